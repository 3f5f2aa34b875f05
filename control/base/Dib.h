// CDib: one device-independent bitmap held as a packed DIB (header, colour table and
// bottom-up pixel rows in one block of movable global memory) with a palette made from
// its colour table. It keeps the control's own bitmap resources and pictures taken from
// memory or a device context, and draws them stretched, at natural size, tiled, ANDed or
// with a transparent key colour.
//
// The header is the 40-byte (or longer) information header or the older 12-byte core
// header. Blocks that come from outside (resources, memory) are checked before use: a
// header, colour table or pixel data that does not fit the block is refused, and the DIB
// keeps what it had.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/String.h"

class CDib {
public:
    CDib() = default;
    ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Free();

    // From a bitmap resource of the module that currently supplies resources
    // (AfxGetResourceHandle); false, and the DIB unchanged, when it is missing or damaged.
    bool LoadResource(const wchar_t* name);
    // The same by number; the name is not changed.
    bool LoadResourceId(UINT id);
    // Copies a packed DIB. An RLE8-compressed one is expanded to uncompressed 8-bit rows
    // of its true width (rows padded to 4 bytes); a malformed code stream ends the
    // expansion where it goes wrong.
    bool LoadFromMemory(const void* data, size_t size);
    // A DIB of the bitmap's pixels with a 40-byte header and no colour table (24 and
    // 32-bit bitmaps as they are, other depths converted to 24 bits).
    bool FromBitmap(CBitmap* pBitmap);
    // A DIB of the bitmap selected in the device context. Answers 1.
    int FromDC(CDC* pDC);

    // Stretched to width x height at (x, y), or copied unstretched when that is the DIB's
    // own size. 0 when empty, else the GDI result (scan lines drawn).
    int Draw(CDC* pDC, int x, int y, int width, int height);
    int DrawRect(CDC* pDC, int left, int top, int right, int bottom) {
        return Draw(pDC, left, top, right - left, bottom - top);
    }
    int DrawAt(CDC* pDC, int x, int y) { return Draw(pDC, x, y, m_width, AbsHeight()); }
    // The DIB copied to (0, 0) at natural size, without its palette.
    int DrawAtOrigin(CDC* pDC);
    // Stretched and combined with the target by AND. 1, or 0 when empty.
    int DrawAnd(CDC* pDC, int x, int y, int width, int height);
    // Tiles the rectangle. The first tile is drawn at the DC's (0, 0) corner (ORed for
    // DrawTiled, copied for DrawTiledCopy) and copied from there to every tile position,
    // so the rectangle is expected to start at (0, 0) of a memory DC. 1, or 0 when empty.
    int DrawTiled(CDC* pDC, int left, int top, int right, int bottom);
    int DrawTiledCopy(CDC* pDC, int left, int top, int right, int bottom);
    // Scaled to width x height at (x, y), every pixel of the key colour left transparent.
    bool DrawTransparent(CDC* pDC, int x, int y, int width, int height, COLORREF key);

    // (Re)creates the palette from the colour table; false when there are no colours.
    bool CreatePalette();

    bool IsEmpty() const { return m_hMem == nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const CString& GetName() const { return m_name; }
    HGLOBAL GetMemory() const { return m_hMem; }
    CPalette* GetPalette() const { return m_pPalette; }

    // Header operations on a packed DIB (information or core header).
    static int ColorCount(const BITMAPINFOHEADER* header);
    static int ColorTableSize(const BITMAPINFOHEADER* header);
    static const BYTE* BitsOf(const BITMAPINFOHEADER* header);
    static int HeaderWidth(const BITMAPINFOHEADER* header);
    static int HeaderHeight(const BITMAPINFOHEADER* header);

    // Draws bitmap b at (x, y) of the target with every pixel of the key colour left
    // transparent, selecting the palette (when given) meanwhile. Answers 1.
    static int KeyColourBlt(CDC* pDC, HBITMAP hBitmap, int x, int y, CPalette* pPalette, COLORREF key);

private:
    bool LoadBitmapResource(const wchar_t* name);
    void TakeBlock(HGLOBAL hMem);
    int DrawTiledWith(CDC* pDC, int left, int top, int right, int bottom, DWORD firstTileRop);
    int AbsHeight() const { return m_height < 0 ? -m_height : m_height; }

    HGLOBAL m_hMem = nullptr;
    CPalette* m_pPalette = nullptr;
    int m_width = 0;
    int m_height = 0;
    CString m_name;
};
