/*
 * Wraps a GDI device context: CDC owns one HDC, registers itself as that handle's permanent
 * wrapper in a process-wide map so FromHandle can find it, and forwards drawing calls to the
 * system. Attach and Detach keep the map, m_hDC and the kept resolution in step; each Create
 * method first deletes the current DC, then attaches the new one. The window DC classes attach a
 * DC obtained from the window in their constructors. Their destructors detach it and hand it back
 * with EndPaint or ReleaseDC, so the base destructor finds nothing to delete.
 */
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/HandleMap.h"
#include "platform/Wnd.h"
#include <vector>

namespace {

// Never destroyed, so DCs in static storage may still unregister while the process ends.
CHandleMap<HDC, CDC>& DcMap() {
    // The two callbacks let the map set or clear m_hDC on wrappers it manages.
    static auto* map =
        new CHandleMap<HDC, CDC>([](CDC& dc, HDC h) { dc.m_hDC = h; }, [](CDC& dc) { dc.m_hDC = nullptr; });
    return *map;
}

// A null wrapper gives a null HDC, which CreateCompatibleDC takes as the screen and the blits take
// as "no source".
HDC SourceHdc(CDC* pDC) {
    return pDC ? pDC->m_hDC : nullptr;
}

}  // namespace

// Detach runs before DeleteDC so the map never keeps a pointer to this destroyed object.
CDC::~CDC() {
    if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
    return DcMap().FromHandle(hDC);
}

BOOL CDC::Attach(HDC hDC) {
    if (!hDC) return FALSE;
    // Attaching the same handle again is a no-op, so it is not deleted and re-registered.
    if (m_hDC == hDC) return TRUE;
    // Deleting first keeps the rule that a CDC owns at most one HDC.
    if (m_hDC) DeleteDC();
    m_hDC = hDC;
    DcMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    // The entry is removed only when this object is the registered wrapper, so detaching one
    // wrapper cannot unregister another that holds the same handle.
    if (h && DcMap().LookupPermanent(h) == this) DcMap().RemoveHandle(h);
    m_hDC = nullptr;
    // Forgetting the kept resolution makes the next GetDeviceCaps ask again, even if a later DC
    // reuses the same handle value.
    m_resolutionOf = nullptr;
    return h;
}

int CDC::GetDeviceCaps(int nIndex) const {
    // Only the two resolution indexes are kept; every other index goes straight to the system.
    if (nIndex != LOGPIXELSX && nIndex != LOGPIXELSY) return ::GetDeviceCaps(m_hDC, nIndex);
    // A different HDC since the last query resets both kept values, e.g. after Attach of a printer
    // DC.
    if (m_resolutionOf != m_hDC) {
        m_resolutionOf = m_hDC;
        m_logPixelsX = m_logPixelsY = 0;
    }
    int& kept = nIndex == LOGPIXELSX ? m_logPixelsX : m_logPixelsY;
    // Zero marks "not asked", so a system answer of 0 is asked again on each call; 96 is asked
    // once and returned thereafter.
    if (kept == 0) kept = ::GetDeviceCaps(m_hDC, nIndex);
    return kept;
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const DEVMODEW* lpInitData) {
    // If creation fails, Attach gets null and answers FALSE, leaving this object with no DC.
    DeleteDC();
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const DEVMODEW* lpInitData) {
    DeleteDC();
    return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    DeleteDC();
    return Attach(::CreateCompatibleDC(SourceHdc(pDC)));
}

BOOL CDC::DeleteDC() {
    // With no DC there is nothing to delete; Detach then clears the map entry before the handle is
    // destroyed.
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

// ---- selected objects ----

CPen* CDC::SelectObject(CPen* pPen) {
    // A null object answers null without touching the DC; otherwise the previous object comes back
    // wrapped by FromHandle.
    if (!pPen) return nullptr;
    return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush) return nullptr;
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush->m_hObject));
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!pFont) return nullptr;
    return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont->m_hObject));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!pBitmap) return nullptr;
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap->m_hObject));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (!pObject) return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

int CDC::SelectObject(CRgn* pRgn) {
    // ERROR is returned for a null region, the same value the system uses for a failed region
    // selection.
    if (!pRgn) return ERROR;
    // For a region SelectObject answers the region type, not a handle.
    return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->m_hObject);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ stock = ::GetStockObject(nIndex);
    // An unknown stock index selects nothing and answers null.
    if (!stock) return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    if (!pPalette) return nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->m_hObject, bForceBackground));
}

// ---- coordinates ----

CPoint CDC::GetViewportOrg() const {
    // Each coordinate accessor zero-initialises its out value, so a failed call answers (0, 0);
    // the Set and Offset forms answer the previous value.
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetViewportOrg(int x, int y) {
    POINT p{};
    ::SetViewportOrgEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT p{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &p);
    return p;
}
CPoint CDC::GetWindowOrg() const {
    POINT p{};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT p{};
    ::SetWindowOrgEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    POINT p{};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &p);
    return p;
}
CSize CDC::GetViewportExt() const {
    SIZE s{};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
}
CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE s{};
    ::SetViewportExtEx(m_hDC, cx, cy, &s);
    return s;
}
CSize CDC::GetWindowExt() const {
    SIZE s{};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
}
CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE s{};
    ::SetWindowExtEx(m_hDC, cx, cy, &s);
    return s;
}
CPoint CDC::GetBrushOrg() const {
    POINT p{};
    ::GetBrushOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetBrushOrg(int x, int y) {
    POINT p{};
    ::SetBrushOrgEx(m_hDC, x, y, &p);
    return p;
}

// ---- lines ----

CPoint CDC::MoveTo(int x, int y) {
    POINT p{};
    ::MoveToEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::GetCurrentPosition() const {
    POINT p{};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}

// ---- fills and copies ----

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // Size becomes an exclusive right and bottom: x 10, cx 5 gives left 10, right 15.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // Converts to origin and size; a rectangle 0,0,4,3 becomes cx 4, cy 3.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // With cx 4 and cy 3: the top fills columns 0 to 2 of row 0, and the left fills rows 0 to 1 of
    // column 0. The right fills column 3 for rows 0 to 2, and the bottom fills row 2 for columns 0
    // to 3. The last fill leaves the background colour at clrBottomRight.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CBrush* CDC::GetHalftoneBrush() {
    // The static initialiser runs once; the brush and bitmap are never freed.
    static CBrush* brush = [] {
        auto* b = new CBrush;
        // Rows of a monochrome bitmap are padded to 16 bits.
        static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        auto* bitmap = new CBitmap;
        // If the bitmap cannot be created, the brush is left without a pattern.
        if (bitmap->CreateBitmap(8, 8, 1, 1, pattern)) b->CreatePatternBrush(bitmap);
        return b;
    }();
    return brush;
}

namespace {

// The frame between the rectangle and the rectangle deflated by the border sizes, in
// device units of hdc.
HRGN FrameRegion(HDC hdc, const RECT& rect, SIZE size) {
    // Regions are in device units, so both rectangles are converted with the DC's mapping.
    RECT outer = rect;
    ::LPtoDP(hdc, reinterpret_cast<POINT*>(&outer), 2);
    // The rectangle is deflated before conversion, so the border widths are logical units: rect
    // 0,0,10,10 with size 2,2 gives inner 2,2,8,8.
    RECT inner = rect;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::LPtoDP(hdc, reinterpret_cast<POINT*>(&inner), 2);
    HRGN frame = ::CreateRectRgnIndirect(&outer);
    RECT cut{};
    // When the borders meet or cross, there is no hole and the whole rectangle is the frame.
    if (::IntersectRect(&cut, &inner, &outer)) {
        HRGN hole = ::CreateRectRgnIndirect(&cut);
        ::CombineRgn(frame, frame, hole, RGN_DIFF);
        ::DeleteObject(hole);
    }
    return frame;
}

void InvertRegion(HDC hdc, HRGN region, HBRUSH brush) {
    // SaveDC and RestoreDC undo both the narrowed clip and the brush selection.
    int saved = ::SaveDC(hdc);
    ::ExtSelectClipRgn(hdc, region, RGN_AND);
    RECT box{};
    ::GetClipBox(hdc, &box);
    ::SelectObject(hdc, brush);
    ::PatBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::RestoreDC(hdc, saved);
}

}  // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
    // Defaults: the halftone brush, and for the old outline the new brush.
    if (!pBrush) pBrush = GetHalftoneBrush();
    if (!pBrushLast) pBrushLast = pBrush;
    HRGN now = FrameRegion(m_hDC, *lpRect, size);
    if (lpRectLast) {
        HRGN last = FrameRegion(m_hDC, *lpRectLast, sizeLast);
        // Comparing handles, not wrappers, treats two wrappers of one brush as the same brush.
        if (pBrushLast->m_hObject == pBrush->m_hObject) {
            // Inverting only where the two outlines differ leaves the overlap untouched,
            // so a slowly moving outline does not flicker.
            ::CombineRgn(now, now, last, RGN_XOR);
        } else {
            // With different brushes, the old outline is erased on its own with its own brush
            // before the new one is drawn.
            InvertRegion(m_hDC, last, (HBRUSH)pBrushLast->m_hObject);
        }
        ::DeleteObject(last);
    }
    InvertRegion(m_hDC, now, (HBRUSH)pBrush->m_hObject);
    ::DeleteObject(now);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    // Arguments pass straight through; only the source is unwrapped.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SourceHdc(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, SourceHdc(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop) {
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, SourceHdc(pSrcDC), xSrc, ySrc, (HBITMAP)maskBitmap.m_hObject, xMask,
                     yMask, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
    // Unlike the other blits, a null source answers FALSE here.
    if (!pSrcDC) return FALSE;
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    // DST_BITMAP is ORed in, so callers pass only DSS_ state flags.
    return ::DrawStateW(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush) {
    if (!pBitmap) return FALSE;
    return DrawState(pt, size, (HBITMAP)pBitmap->m_hObject, nFlags, pBrush ? (HBRUSH)pBrush->m_hObject : nullptr);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush) {
    if (!lpszText) return FALSE;
    // A length of zero or less means the whole null-terminated string.
    if (nTextLen <= 0) nTextLen = lstrlenW(lpszText);
    return ::DrawStateW(m_hDC, hBrush, nullptr, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

// ---- text ----

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
    SIZE s{0, 0};
    // A null string or a count of zero or less answers 0 x 0 without a system call.
    if (lpszString && nCount > 0) ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &s);
    return s;
}

int CDC::GetTextFace(CString& rString) const {
    // A zero-sized buffer asks for the name's length first; the buffer gets one extra slot for the
    // terminator.
    int length = ::GetTextFaceW(m_hDC, 0, nullptr);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    std::vector<wchar_t> buffer(length + 1);
    int copied = ::GetTextFaceW(m_hDC, length + 1, buffer.data());
    rString = CString(buffer.data());
    return copied;
}

// ---- window DCs ----

namespace {
HWND SafeHwnd(CWnd* pWnd) {
    // A null window gives a null HWND, which GetDC and GetWindowDC take as the screen.
    return pWnd ? pWnd->GetSafeHwnd() : nullptr;
}
}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd)) {
    // m_hWnd is set in the initialiser list before BeginPaint uses it; Attach refuses a null DC,
    // which turns into the exception.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // Detach clears m_hDC so ~CDC does not delete a DC that belongs to the window; EndPaint comes
    // first while m_ps is still valid.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd)) {
    // A DC from GetDC must go back through ReleaseDC, which the destructor does after detaching.
    if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd)) {
    if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
