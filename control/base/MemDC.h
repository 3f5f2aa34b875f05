// Off-screen device contexts: CMemDC has its own bitmap filled with one colour when it is
// made (0xFFFFFF for masks and hit tests, 0xFEFEFE for gradients and exported pictures,
// so that drawn white stays distinguishable); CMaskDC holds a monochrome bitmap, all
// black at first, for transparency masks. MaskedBlt is a masked copy built from plain
// copies, for where the system's own masked copy fails.
#pragma once
#include <windows.h>
#include "platform/Dc.h"

class CMemDC : public CDC {
public:
    // A memory DC compatible with the reference DC, with a compatible bitmap of
    // width x height selected and filled with the colour (which also becomes the DC's
    // background colour).
    CMemDC(CDC* pRefDC, int width, int height, COLORREF fill);
    // The same with the desktop window's DC as reference; that DC is given back by Release.
    CMemDC(int width, int height, COLORREF fill);
    ~CMemDC() override;

    // The owned bitmap; null after DetachBitmap.
    CBitmap* GetBitmap() const { return m_pBitmap; }
    // Gives up the bitmap: it stays selected until the DC goes away and then belongs to
    // the caller, who deletes it.
    CBitmap* DetachBitmap();
    // Selects the previous bitmap back, when one is remembered, and forgets it.
    void DeselectBitmap();
    // Deletes the DC and the owned bitmap and gives back the desktop DC; the destructor
    // calls it, later calls do nothing.
    void Release();

protected:
    CMemDC() = default;
    void SelectOwnBitmap(CBitmap* pBitmap);

    HWND m_hDesktop = nullptr;
    HDC m_hDesktopDC = nullptr;
    CBitmap* m_pBitmap = nullptr;
    HGDIOBJ m_hPrevBitmap = nullptr;

private:
    void Create(CDC* pRefDC, int width, int height, COLORREF fill);
};

// The same over a 32-bit top-down DIB section (a compatible bitmap when the system refuses
// one): stroke masks are laid into such a bitmap by plain copies of its rows.
class CDibMemDC : public CMemDC {
public:
    CDibMemDC(CDC* pRefDC, int width, int height, COLORREF fill);
};

class CMaskDC : public CMemDC {
public:
    // A memory DC compatible with the reference with a monochrome width x height bitmap,
    // all 0 (black). Callers give a width that is a multiple of 8.
    CMaskDC(CDC* pRefDC, int width, int height);
    ~CMaskDC() override;

private:
    BYTE* m_pBits = nullptr;
};

// A memory DC to copy from a bitmap made compatible with the target (select it, copy, select
// the previous bitmap back), kept for the thread and used again: making a DC for each copy
// costs more than copying a small bitmap. Screen targets share it; for a printer or a
// metafile the answer is null and the caller makes its own.
HDC SharedSourceDC(HDC target);

// Copies the source rectangle onto the destination through a monochrome mask: where a
// mask bit is 1 the foreground operation (the low 24 bits of rop) applies, where it is 0
// the background operation (the high byte, as an operation index). Without a mask it is
// a plain copy with the foreground operation. Answers true.
bool MaskedBlt(CDC* pDestDC, int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, CBitmap* pMask,
               int xMask, int yMask, DWORD rop);
