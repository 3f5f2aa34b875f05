/*
 * Implements the GDI wrappers. Every Create... method, every Load... method and CreateStockObject
 * ends in Replace, which deletes any object the wrapper holds and then Attaches the new handle,
 * registering the wrapper as that handle's permanent one in a map shared by all classes.
 * DeleteObject and Detach remove that registration before the handle is freed or handed back.
 * FromHandle looks for a permanent wrapper of the asked-for class first and otherwise makes a
 * temporary wrapper in a separate map for that class. The throwing constructors turn a FALSE from
 * their Create... method into a resource exception.
 */
#include "platform/Gdi.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/HandleMap.h"
#include "platform/Module.h"
#include <cstdlib>
#include <vector>

namespace {

// One map per wrapper class for the temporaries; the map of CGdiObject also holds the
// permanent wrappers of every class. The maps are never destroyed, so wrappers in static
// storage may still unregister themselves while the process ends.
template <class T>
CHandleMap<HGDIOBJ, T>& TempMap() {
    // The two lambdas let the map fill in and clear m_hObject of the wrappers it makes, because
    // the wrappers are built without a handle.
    static auto* map = new CHandleMap<HGDIOBJ, T>([](T& obj, HGDIOBJ h) { obj.m_hObject = h; },
                                                  [](T& obj) { obj.m_hObject = nullptr; });
    return *map;
}

// Permanent is the very same map as TempMap<CGdiObject>, so CGdiObject::FromHandle works in the
// map that holds the permanent registrations.
CHandleMap<HGDIOBJ, CGdiObject>& Permanent() {
    return TempMap<CGdiObject>();
}

// A permanent wrapper of another class, for example a CBrush looked up through CPen::FromHandle,
// fails the dynamic_cast, and a temporary T is answered instead.
template <class T>
T* TypedFromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    if (T* p = dynamic_cast<T*>(Permanent().LookupPermanent(h))) return p;
    return TempMap<T>().FromHandle(h);
}

// Only the constructors use this; the Create... methods themselves report failure as FALSE.
void ThrowIfFailed(BOOL ok) {
    if (!ok) AfxThrowResourceException();
}

// A null pDC gives a null HDC, which CreateHalftonePalette receives as it is.
HDC ScreenOr(CDC* pDC) {
    return pDC ? pDC->m_hDC : nullptr;
}

}  // namespace

// ---- CGdiObject ----

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return Permanent().FromHandle(hObject);
}

// Giving the handle already held returns TRUE at once, without deleting or re-registering it. Any
// other handle first frees the current object.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    if (m_hObject == hObject) return TRUE;
    if (m_hObject) DeleteObject();
    m_hObject = hObject;
    Permanent().SetPermanent(hObject, this);
    return TRUE;
}

// The registration is removed only when it points at this wrapper. Detaching a temporary, or a
// wrapper whose handle was since attached to another wrapper, leaves that registration alone.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h && Permanent().LookupPermanent(h) == this) Permanent().RemoveHandle(h);
    m_hObject = nullptr;
    return h;
}

// Detaching before the delete keeps the map from ever holding a handle that has already been
// deleted.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

// When the new handle is null, Attach returns FALSE after DeleteObject has already run, so a
// failed creation leaves the wrapper empty.
BOOL CGdiObject::Replace(HGDIOBJ hObject) {
    DeleteObject();
    return Attach(hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Replace(::GetStockObject(nIndex));
}

// ---- CPen ----

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    ThrowIfFailed(CreatePen(nPenStyle, nWidth, crColor));
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    ThrowIfFailed(CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}

CPen* CPen::FromHandle(HPEN hPen) {
    return TypedFromHandle<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Replace(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    // A missing description empties the wrapper, as a failed creation would, so the result does
    // not depend on what was held before.
    if (!pLogBrush) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
    if (!lpLogPen) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreatePenIndirect(lpLogPen));
}

// ---- CBrush ----

CBrush::CBrush(COLORREF crColor) {
    ThrowIfFailed(CreateSolidBrush(crColor));
}
CBrush::CBrush(int nIndex, COLORREF crColor) {
    ThrowIfFailed(CreateHatchBrush(nIndex, crColor));
}
CBrush::CBrush(CBitmap* pBitmap) {
    ThrowIfFailed(CreatePatternBrush(pBitmap));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return TypedFromHandle<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Replace(::CreateSolidBrush(crColor));
}
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return Replace(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    // A bitmap wrapper without a handle is refused the same way as a null pointer.
    if (!pBitmap || !pBitmap->m_hObject) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    if (!lpLogBrush) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
    return Replace(::GetSysColorBrush(nIndex));
}

// ---- CFont ----

CFont* CFont::FromHandle(HFONT hFont) {
    return TypedFromHandle<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
    if (!lpLogFont) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename) {
    return Replace(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                 nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

// lfHeight carries tenths of a point into CreatePointFontIndirect. The face name is cut to
// LF_FACESIZE characters including the terminator.
BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName) lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC) {
    if (!lpLogFont) {
        DeleteObject();
        return FALSE;
    }
    // Without pDC the screen DC is borrowed here and given back before the font is made.
    HDC hdc = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    if (!hdc) {
        DeleteObject();
        return FALSE;
    }
    // Tenths of a point to device pixels, then to the DC's logical units.
    POINT size{0, ::MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), lpLogFont->lfHeight, 720)};
    POINT origin{0, 0};
    ::DPtoLP(hdc, &size, 1);
    ::DPtoLP(hdc, &origin, 1);
    if (!pDC) ::ReleaseDC(nullptr, hdc);
    LOGFONTW lf = *lpLogFont;
    // Both the height and the origin go through DPtoLP, so their difference is a length,
    // unaffected by the window origin. Example: at 96 dpi, 120 tenths gives MulDiv(96, 120, 720) =
    // 16 pixels; in MM_TEXT that is 16 units, so lfHeight becomes -16, a character height.
    lf.lfHeight = -std::abs(size.y - origin.y);
    return CreateFontIndirect(&lf);
}

// ---- CBitmap ----

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return TypedFromHandle<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
    return Replace(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap) {
    return Replace(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Replace(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
    if (!lpBitmap) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    HDC hdc = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    // When no DC can be had, h stays null and Replace leaves the wrapper empty and returns FALSE.
    HBITMAP h = hdc ? ::CreateCompatibleBitmap(hdc, nWidth, nHeight) : nullptr;
    if (!pDC && hdc) ::ReleaseDC(nullptr, hdc);
    return Replace(h);
}

BOOL CBitmap::CreateDIBSection(int nWidth, int nHeight, WORD nBitCount, void** ppBits) {
    // *ppBits is cleared first, so every failure path leaves it null.
    if (ppBits) *ppBits = nullptr;
    switch (nBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: DeleteObject(); return FALSE;
    }
    if (nWidth <= 0 || nHeight <= 0) {
        DeleteObject();
        return FALSE;
    }
    // Only 1, 4 and 8 bits per pixel get a colour table, of 2, 16 or 256 entries; 16 bits and more
    // get none (colors 0).
    int colors = nBitCount <= 8 ? 1 << nBitCount : 0;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = nWidth;
    // A negative height makes the DIB top-down.
    bmi->bmiHeader.biHeight = -nHeight;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = nBitCount;
    bmi->bmiHeader.biCompression = BI_RGB;
    bmi->bmiHeader.biClrUsed = (DWORD)colors;
    for (int i = 0; i < colors; ++i) {
        // The ramp spreads 0 to 255 evenly. With 4 bits, colors is 16 and entry i is i*17, so
        // entry 1 is 17 and entry 15 is 255. Because colors is at least 2 inside the loop, the
        // divisor is never zero.
        BYTE v = (BYTE)(i * 255 / (colors - 1));
        bmi->bmiColors[i] = RGBQUAD{v, v, v, 0};
    }
    void* bits = nullptr;
    HBITMAP h = ::CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The pixel pointer is handed out only when the section was created.
    if (ppBits && h) *ppBits = bits;
    return Replace(h);
}

CSize CBitmap::GetBitmapDimension() const {
    // When the call fails, the size stays (0, 0).
    SIZE size{0, 0};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return CSize(size);
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
    SIZE old{0, 0};
    ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &old);
    return CSize(old);
}

// ---- CPalette ----

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
    return TypedFromHandle<CPalette>(hPalette);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) {
    if (!lpLogPalette) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) {
    return Replace(::CreateHalftonePalette(ScreenOr(pDC)));
}

int CPalette::GetEntryCount() const {
    WORD count = 0;
    // GetObject on a palette writes a WORD holding its entry count. The count is 0 when there is
    // no palette or the call fails.
    if (!m_hObject || !GetObject(sizeof(count), &count)) return 0;
    return count;
}

// ---- CRgn ----

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return TypedFromHandle<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Replace(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* lpRect) {
    if (!lpRect) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return Replace(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* lpRect) {
    if (!lpRect) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Replace(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
    // An empty or missing point list is refused before GDI is called, and the wrapper is emptied.
    if (!lpPoints || nCount <= 0) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode) {
    if (!lpPoints || !lpPolyCounts || nCount <= 0) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateFromPath(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::PathToRegion(pDC->m_hDC));
}

BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
    // nCount is the byte size of the region data, passed on as a DWORD.
    if (!pRgnData || nCount <= 0) {
        DeleteObject();
        return FALSE;
    }
    return Replace(::ExtCreateRegion(lpXForm, (DWORD)nCount, pRgnData));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    // ERROR comes back without any call when this region or pRgn1 is missing. A null pRgn2 becomes
    // a null handle, which RGN_COPY does not read.
    if (!m_hObject || !pRgn1) return ERROR;
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->m_hObject, pRgn2 ? (HRGN)pRgn2->m_hObject : nullptr,
                        nCombineMode);
}
