// Wrappers of GDI drawing objects: pens, brushes, fonts, bitmaps, palettes and regions.
//
// Ownership: a wrapper owns the object it created (Create..., the throwing constructors)
// or was handed with Attach, and deletes it when it is destroyed or DeleteObject is
// called. Detach gives the handle up without deleting it. FromHandle answers the
// permanent wrapper of a handle when there is one, else a temporary wrapper that never
// deletes the handle and lives only until AfxDeleteTempMaps (see platform/HandleMap.h).
// Creating into a wrapper that already holds an object deletes that object first.
//
// Never delete a GDI object while it is selected into a device context: select the
// previous object back first.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

// <windowsx.h> defines CopyRgn as a function-like macro; the member below keeps its name.
#ifdef CopyRgn
#undef CopyRgn
#endif

class CDC;

class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    // Must be called on a real object; callers holding a possibly null pointer test it.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);

    // Takes ownership of the handle and registers this wrapper as its permanent one.
    // FALSE for a null handle (the wrapper is left unchanged).
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the owned object; FALSE when there is none.
    BOOL DeleteObject();

    // Wraps one of the system's stock objects (NULL_BRUSH, WHITE_PEN, ...); deleting a
    // stock object is harmless.
    BOOL CreateStockObject(int nIndex);

    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

protected:
    // Deletes what the wrapper holds and takes the new handle; a null handle (a failed
    // creation) leaves the wrapper empty and answers FALSE.
    BOOL Replace(HGDIOBJ hObject);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // These constructors throw CResourceException when the pen cannot be made.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);

    operator HPEN() const { return (HPEN)m_hObject; }
    static CPen* FromHandle(HPEN hPen);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // An extended pen (PS_GEOMETRIC or PS_COSMETIC in the style) drawn with a brush,
    // with the end cap and join bits of the style and an optional user dash pattern.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);

    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
    // An extended pen's description without its dash pattern.
    int GetExtLogPen(EXTLOGPEN* pLogPen) const { return GetObject(sizeof(EXTLOGPEN), pLogPen); }
};

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // These constructors throw CResourceException when the brush cannot be made.
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);  // hatch brush, nIndex = HS_...
    explicit CBrush(CBitmap* pBitmap);     // pattern brush

    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH hBrush);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    // Keep the bitmap until the brush is deleted. A monochrome bitmap paints its 0 bits
    // in the DC's text colour and its 1 bits in its background colour.
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);

    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return (HFONT)m_hObject; }
    static CFont* FromHandle(HFONT hFont);

    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename);
    // nPointSize is in tenths of a point; the height is converted to logical units of
    // pDC (the screen when null) and given as a character height (negative lfHeight).
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC = nullptr);
    // As CreatePointFont, with lfHeight of the description in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC = nullptr);

    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP hBitmap);

    // From the current resource module (AfxGetResourceHandle).
    BOOL LoadBitmap(LPCWSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    // A system bitmap (OBM_...).
    BOOL LoadOEMBitmap(UINT nIDBitmap);

    // A device-dependent bitmap; 1 plane and 1 bit per pixel make a monochrome bitmap.
    // lpBits, when given, holds rows padded to 16 bits, top row first.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
    // A bitmap in the format of pDC's device. On a memory DC this is the format of the
    // bitmap selected into it (monochrome for a fresh memory DC).
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // A top-down DIB section (row 0 is the top row) of 1, 4, 8, 16, 24 or 32 bits per
    // pixel, rows padded to 32 bits; *ppBits (when ppBits is given) receives the pixels.
    // Palette-sized formats get a grey ramp. The pixels start zeroed (black).
    BOOL CreateDIBSection(int nWidth, int nHeight, WORD nBitCount, void** ppBits = nullptr);

    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
        return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits);
    }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) {
        return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
    }
    // The dimension is a value the application stores with the bitmap (0.1 mm); GDI
    // does not use it.
    CSize GetBitmapDimension() const;
    CSize SetBitmapDimension(int nWidth, int nHeight);
};

class CPalette : public CGdiObject {
public:
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    static CPalette* FromHandle(HPALETTE hPalette);

    BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);

    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
        return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
        return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const {
        return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
    }
};

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return (HRGN)m_hObject; }
    static CRgn* FromHandle(HRGN hRgn);

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const RECT* lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(const RECT* lpRect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode);
    // The region of the path closed in pDC; the path is consumed.
    BOOL CreateFromPath(CDC* pDC);
    // A region from region data, optionally transformed.
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData);

    // This region becomes the combination of the two (RGN_AND, RGN_OR, RGN_XOR,
    // RGN_DIFF, RGN_COPY); it must already exist. Answers the region type or ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int(CopyRgn)(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->m_hObject); }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
    void SetRectRgn(const RECT* lpRect) {
        ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }

    int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
    BOOL RectInRegion(const RECT* lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
    // Size in bytes of the region data when lpRgnData is null.
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
        return (int)::GetRegionData((HRGN)m_hObject, (DWORD)nCount, lpRgnData);
    }
};
