/*
 * Builds and paints the small top-most smart docking windows. Each marker either loads a custom
 * bitmap from the resource id in kvoSmartDockingParams or draws a built-in one, keeps a copy faded
 * toward white, and turns the image's visible pixels into a region. That region serves for
 * hit-testing and, without layered windows, as the window's shape. Outer markers each own a popup,
 * while the five central markers are painted by the group's window together with a diamond between
 * them. The highlight window shows the landing place as a rectangle or as a rectangle with a tab.
 */
#include "uiframework/frames/SmartDockingMarker.h"
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/looks/VisualManager.h"

// Read by every marker, the group and the highlight when they are created; CreateInGroup also
// writes the central group size and margin back into it.
KvoSmartDockingParams kvoSmartDockingParams;

IMPLEMENT_DYNCREATE(CKvoPSmartDockingMarker, CObject)
IMPLEMENT_DYNCREATE(CKvoPSDCentralGroup, CObject)

namespace {

const COLORREF kHotOutline = RGB(65, 113, 202);
const COLORREF kHighlightBlue = RGB(47, 103, 190);
const COLORREF kShadeFirst = RGB(198, 198, 198), kShadeSecond = RGB(206, 206, 206);
const int kBuiltInSize = 29;

// Layered windows are used only when the platform entry point was found.
BOOL LayeredWindowsAvailable() {
    return kvoGlobalData.m_pfSetLayeredWindowAttributes != nullptr;
}

// 0 selects the look's fill colour; any other value selects its outline colour.
COLORREF SmartDockingColour(int which) {
    COLORREF fill = 0, outline = 0;
    CKvoPVisualManager::GetInstance()->GetSmartDockingHighlightColors(fill, outline);
    return which == 0 ? fill : outline;
}

// The built-in picture of an image kind: an arrow toward its side on a light square, a
// square for the centre.
void DrawBuiltInImage(CBitmap& bitmap, int kind) {
    // The picture is 29 pixels square. With m = 14, the left arrow has its tip at (6,14) and its
    // base from (14,7) to (14,21), and the centre square spans (8,8) to (21,21).
    CWindowDC screen(nullptr);
    bitmap.CreateCompatibleBitmap(&screen, kBuiltInSize, kBuiltInSize);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    const int n = kBuiltInSize, m = n / 2;
    dc.FillSolidRect(0, 0, n, n, RGB(240, 240, 240));
    CBrush blue(kHighlightBlue);
    CPen pen(PS_SOLID, 1, kHighlightBlue);
    CBrush* oldBrush = dc.SelectObject(&blue);
    CPen* oldPen = dc.SelectObject(&pen);
    if (kind == 4) {
        dc.Rectangle(8, 8, n - 8, n - 8);
    } else {
        POINT arrow[3];
        switch (kind) {
        case 0:
            arrow[0] = {6, m};
            arrow[1] = {m, 7};
            arrow[2] = {m, n - 8};
            break;
        case 1:
            arrow[0] = {n - 7, m};
            arrow[1] = {m, 7};
            arrow[2] = {m, n - 8};
            break;
        case 2:
            arrow[0] = {m, 6};
            arrow[1] = {7, m};
            arrow[2] = {n - 8, m};
            break;
        default:
            arrow[0] = {m, n - 7};
            arrow[1] = {7, m};
            arrow[2] = {n - 8, m};
            break;
        }
        dc.Polygon(arrow, 3);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

// A copy of the image half-way toward white, keeping the transparent colour.
void MakeFaded(CBitmap& image, CBitmap& faded, COLORREF clrTransparent) {
    BITMAP bm{};
    // Without a usable image, no faded bitmap is made, and callers then fall back to the image
    // itself.
    if (!image.m_hObject || !image.GetObject(sizeof bm, &bm)) return;
    CWindowDC screen(nullptr);
    CDC src, dst;
    src.CreateCompatibleDC(&screen);
    dst.CreateCompatibleDC(&screen);
    faded.CreateCompatibleBitmap(&screen, bm.bmWidth, bm.bmHeight);
    CBitmap* oldSrc = src.SelectObject(&image);
    CBitmap* oldDst = dst.SelectObject(&faded);
    // Each pixel is read and written one by one; pixels in the key colour stay exact so that the
    // colour key and the region still match.
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF c = src.GetPixel(x, y);
            dst.SetPixelV(x, y, c == clrTransparent ? c : CKvoPDrawManager::MixColors(c, RGB(255, 255, 255), 50));
        }
    src.SelectObject(oldSrc);
    dst.SelectObject(oldDst);
}

void DrawShading(CDC* pDC, CRect box, BOOL bAlongLeft) {
    // Draws two grey lines just inside the box: down the left edge for vertical markers, otherwise
    // along the top edge.
    box.DeflateRect(1, 1);
    for (int i = 0; i < 2; ++i) {
        CPen pen(PS_SOLID, 1, i == 0 ? kShadeFirst : kShadeSecond);
        CPen* old = pDC->SelectObject(&pen);
        if (bAlongLeft) {
            pDC->MoveTo(box.left + i, box.top);
            pDC->LineTo(box.left + i, box.bottom);
        } else {
            pDC->MoveTo(box.left, box.top + i);
            pDC->LineTo(box.right, box.top + i);
        }
        pDC->SelectObject(old);
    }
}

}  // namespace

LPCWSTR KvoSmartDockingWindowClass() {
    static const wchar_t kName[] = L"KvoSmartDockingWnd";
    WNDCLASSW wc{};
    // The class is registered only when the lookup fails, so repeated calls reuse it.
    if (!::GetClassInfoW(AfxGetInstanceHandle(), kName, &wc)) {
        wc = WNDCLASSW{};
        // CS_SAVEBITS lets the system restore what a marker covered when it hides.
        wc.style = CS_SAVEBITS | CS_OWNDC;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kName;
        ::RegisterClassW(&wc);
    }
    return kName;
}

// --- outer markers -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPSDMarkerWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CKvoPSDMarkerWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The bitmap is drawn at the client size.
    if (m_hBitmap)
        ::DrawStateW(dc.m_hDC, nullptr, nullptr, (LPARAM)m_hBitmap, 0, 0, 0, client.Width(), client.Height(),
                     DST_BITMAP);
    if (!m_bDrawFrame) return;
    // Frames are drawn only around built-in images; a hot marker's frame uses the hot outline
    // colour.
    const COLORREF frame = m_bHighlighted ? kHotOutline : m_clrFrame;
    dc.Draw3dRect(&client, frame, frame);
    DrawShading(&dc, client, m_bVertical);
}

CKvoPSmartDockingMarker::~CKvoPSmartDockingMarker() {
    Destroy();
}

int CKvoPSmartDockingMarker::ImageKind(int nIndex) {
    // Central side markers reuse the outer kinds; for example, index 5 (central right) gives 5 % 4
    // = 1, the right arrow.
    return nIndex == KvoSDCentre ? 4 : nIndex % 4;
}

void CKvoPSmartDockingMarker::InitImages(const KvoSmartDockingParams& params) {
    // Earlier images are dropped first, so a second call rebuilds them from the given parameters.
    m_bmpImage.DeleteObject();
    m_bmpFaded.DeleteObject();
    if (m_nIndex < 0 || m_nIndex > KvoSDCentre) return;
    const int kind = ImageKind(m_nIndex);
    const UINT id = params.uiBitmapIds[kind];
    // A resource id of 0 selects the built-in picture.
    m_bBuiltIn = id == 0;
    if (!m_bBuiltIn) {
        HBITMAP loaded = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                               LR_CREATEDIBSECTION);
        if (loaded)
            m_bmpImage.Attach(loaded);
        else
            m_bBuiltIn = TRUE;  // a missing custom picture falls back to the built-in one
    }
    if (m_bBuiltIn) DrawBuiltInImage(m_bmpImage, kind);
    MakeFaded(m_bmpImage, m_bmpFaded, params.clrTransparent);
    if (m_wnd.m_hWnd) {
        // An idle marker shows the faded copy when there is one.
        m_wnd.m_hBitmap = (HBITMAP)(m_bmpFaded.m_hObject ? m_bmpFaded.m_hObject : m_bmpImage.m_hObject);
        m_wnd.Invalidate();
        // The key is set again so a rebuilt image is keyed against the current transparent colour.
        if (m_bLayered) kvoGlobalData.SetLayeredAttributes(m_wnd.m_hWnd, params.clrTransparent, 0, LWA_COLORKEY);
    }
}

void CKvoPSmartDockingMarker::MakeRegion(COLORREF clrTransparent) {
    m_rgn.DeleteObject();
    HRGN region = KvoCreateRegionFromBitmap((HBITMAP)m_bmpImage.m_hObject, clrTransparent);
    // Falls back to an empty region, so m_rgn is always valid and the size becomes 0×0.
    if (!region) region = ::CreateRectRgn(0, 0, 0, 0);
    m_rgn.Attach(region);
    CRect box;
    m_rgn.GetRgnBox(&box);
    m_cx = box.Width();
    m_cy = box.Height();
}

BOOL CKvoPSmartDockingMarker::Create(int nIndex, CWnd* pOwner) {
    m_nIndex = nIndex;
    const KvoSmartDockingParams& params = kvoSmartDockingParams;
    // Images and region come first because the region's size sets the window size below.
    InitImages(params);
    MakeRegion(params.clrTransparent);
    m_bLayered = LayeredWindowsAvailable();
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (m_bLayered ? WS_EX_LAYERED : 0);
    m_wnd.m_hBitmap = (HBITMAP)(m_bmpFaded.m_hObject ? m_bmpFaded.m_hObject : m_bmpImage.m_hObject);
    m_wnd.m_bDrawFrame = m_bBuiltIn;
    m_wnd.m_bVertical = nIndex == KvoSDTop || nIndex == KvoSDBottom;
    m_wnd.m_clrFrame = SmartDockingColour(1);
    // The window starts at (0,0); AdjustPos places it later.
    if (!m_wnd.CreateEx(exStyle, KvoSmartDockingWindowClass(), L"", WS_POPUP, CRect(0, 0, m_cx, m_cy), pOwner, 0))
        return FALSE;
    if (m_bLayered) {
        kvoGlobalData.SetLayeredAttributes(m_wnd.m_hWnd, params.clrTransparent, 0, LWA_COLORKEY);
    } else {
        // A copy is given away because the system takes over the region passed to SetWindowRgn,
        // while m_rgn is still needed for hit-testing.
        CRgn copy;
        copy.CreateRectRgn(0, 0, 0, 0);
        copy.CopyRgn(&m_rgn);
        ::SetWindowRgn(m_wnd.m_hWnd, (HRGN)copy.Detach(), FALSE);
    }
    return TRUE;
}

void CKvoPSmartDockingMarker::Destroy() {
    if (m_wnd.m_hWnd) m_wnd.DestroyWindow();
}

void CKvoPSmartDockingMarker::Show(BOOL bShow) {
    if (m_wnd.m_hWnd) m_wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CKvoPSmartDockingMarker::AdjustPos(CRect r) {
    if (!m_wnd.m_hWnd) return;
    int x = 0, y = 0;
    switch (m_nIndex) {
    case KvoSDLeft:
        // For outer rect (100,50,900,650) and a 29×29 marker: left gives x = 116, y = 350 − 14 =
        // 336; right gives x = 900 − 29 − 16 = 855.
        x = r.left + 16;
        y = ((r.top + r.bottom) >> 1) - (m_cy >> 1);
        break;
    case KvoSDRight:
        x = r.right - m_cx - 16;
        y = ((r.top + r.bottom) >> 1) - (m_cy >> 1);
        break;
    case KvoSDTop:
        x = ((r.left + r.right) >> 1) - (m_cx >> 1);
        y = r.top + 16;
        break;
    case KvoSDBottom:
        x = ((r.left + r.right) >> 1) - (m_cx >> 1);
        y = r.bottom - m_cy - 16;
        break;
    // Central indices have no position of their own and are left where they are.
    default: return;
    }
    m_wnd.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKvoPSmartDockingMarker::Highlight(BOOL bOn) {
    if (m_bHighlighted == bOn) return;
    m_bHighlighted = bOn;
    m_wnd.m_bHighlighted = bOn;
    // Custom images switch between the full image when hot and the faded one when idle; built-in
    // ones only recolour their frame.
    if (!m_bBuiltIn) {
        CBitmap& faded = m_bmpFaded.m_hObject ? m_bmpFaded : m_bmpImage;
        m_wnd.m_hBitmap = (HBITMAP)(bOn ? m_bmpImage.m_hObject : faded.m_hObject);
    }
    if (m_wnd.m_hWnd) m_wnd.RedrawWindow();
}

BOOL CKvoPSmartDockingMarker::IsPtIn(CPoint pt) const {
    if (!m_wnd.m_hWnd || !::IsWindowVisible(m_wnd.m_hWnd)) return FALSE;
    CRect window;
    ::GetWindowRect(m_wnd.m_hWnd, &window);
    // The region is in window coordinates, so the screen point is made relative to the window;
    // hidden windows never hit.
    return ::PtInRegion((HRGN)m_rgn.m_hObject, pt.x - window.left, pt.y - window.top);
}

// --- markers of the central group --------------------------------------------------------

void CKvoPSDCentralGroupMarker::CreateInGroup(int nIndex, CKvoPSDCentralGroupWnd* pGroupWnd) {
    m_nIndex = nIndex;
    m_pGroupWnd = pGroupWnd;
    KvoSmartDockingParams& params = kvoSmartDockingParams;
    InitImages(params);
    if (m_bBuiltIn) {
        // Built-in images fix the group at 88×88 with a 9-pixel margin. This changes the global
        // parameters that the group's Create reads afterwards.
        params.nCentralGroupWidth = params.nCentralGroupHeight = 88;
        params.nCentralGroupMargin = 9;
    }
    m_penNormal.DeleteObject();
    m_penHot.DeleteObject();
    m_penNormal.CreatePen(PS_SOLID, 1, SmartDockingColour(1));
    m_penHot.CreatePen(PS_SOLID, 1, kHotOutline);
    MakeRegion(params.clrTransparent);
    // For built-in images, c = d = 88 − 29 = 59, so the offsets are left (0,29), right (59,29),
    // top (29,0), bottom (29,59) and centre (29,29).
    const int c = params.nCentralGroupWidth - m_cx, d = params.nCentralGroupHeight - m_cy;
    switch (nIndex) {
    case KvoSDCentralLeft:
        m_nOffsetX = 0;
        m_nOffsetY = d / 2;
        break;
    case KvoSDCentralRight:
        m_nOffsetX = c;
        m_nOffsetY = d / 2;
        break;
    case KvoSDCentralTop:
        m_nOffsetX = c / 2;
        m_nOffsetY = 0;
        break;
    case KvoSDCentralBottom:
        m_nOffsetX = c / 2;
        m_nOffsetY = d;
        break;
    default:
        m_nOffsetX = c / 2;
        m_nOffsetY = d / 2;
        break;
    }
    // The region is moved into group window coordinates, where hit-testing and drawing use it.
    m_rgn.OffsetRgn(m_nOffsetX, m_nOffsetY);
}

void CKvoPSDCentralGroupMarker::DestroyInGroup() {
    m_rgn.DeleteObject();
}

void CKvoPSDCentralGroupMarker::SetVisible(BOOL bVisible, BOOL bRedraw) {
    m_bVisible = bVisible;
    // With bRedraw FALSE the new visibility only shows at the group's next paint.
    if (bRedraw && m_pGroupWnd && m_pGroupWnd->m_hWnd) m_pGroupWnd->RedrawWindow();
}

void CKvoPSDCentralGroupMarker::Highlight(BOOL bOn) {
    if (m_bHighlighted == bOn) return;
    m_bHighlighted = bOn;
    if (m_pGroupWnd && m_pGroupWnd->m_hWnd) m_pGroupWnd->RedrawWindow();
}

BOOL CKvoPSDCentralGroupMarker::IsPtIn(CPoint pt) const {
    if (!m_bVisible || !m_pGroupWnd || !m_pGroupWnd->m_hWnd || !::IsWindowVisible(m_pGroupWnd->m_hWnd)) return FALSE;
    ::ScreenToClient(m_pGroupWnd->m_hWnd, &pt);
    return ::PtInRegion((HRGN)m_rgn.m_hObject, pt.x, pt.y);
}

void CKvoPSDCentralGroupMarker::Draw(CDC* pDC) {
    // Only custom images fade while idle; built-in ones mark the hot state through the outline
    // pen.
    const bool faded = !m_bHighlighted && !m_bBuiltIn && m_bmpFaded.m_hObject;
    HBITMAP image = (HBITMAP)(faded ? m_bmpFaded.m_hObject : m_bmpImage.m_hObject);
    if (image)
        ::DrawStateW(pDC->m_hDC, nullptr, nullptr, (LPARAM)image, 0, m_nOffsetX, m_nOffsetY, m_cx, m_cy, DST_BITMAP);
    // Custom images and the centre get no outline.
    if (!m_bBuiltIn || m_nIndex == KvoSDCentre) return;
    CRect box;
    m_rgn.GetRgnBox(&box);
    const int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    POINT outline[4];
    switch (m_nIndex) {
    case KvoSDCentralLeft:
        // The outline leaves open the side facing the group's centre, and its two adjoining edges
        // stop 7 pixels short of it.
        outline[0] = {r - 7, t};
        outline[1] = {l, t};
        outline[2] = {l, b};
        outline[3] = {r - 7, b};
        break;
    case KvoSDCentralRight:
        outline[0] = {l + 7, t};
        outline[1] = {r, t};
        outline[2] = {r, b};
        outline[3] = {l + 7, b};
        break;
    case KvoSDCentralTop:
        outline[0] = {l, b - 7};
        outline[1] = {l, t};
        outline[2] = {r, t};
        outline[3] = {r, b - 7};
        break;
    default:
        outline[0] = {l, t + 7};
        outline[1] = {l, b};
        outline[2] = {r, b};
        outline[3] = {r, t + 7};
        break;
    }
    CPen* old = pDC->SelectObject(m_bHighlighted ? &m_penHot : &m_penNormal);
    pDC->Polyline(outline, 4);
    pDC->SelectObject(old);
    DrawShading(pDC, box, m_nIndex == KvoSDCentralTop || m_nIndex == KvoSDCentralBottom);
}

// --- the central group -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPSDCentralGroupWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CKvoPSDCentralGroupWnd::CKvoPSDCentralGroupWnd() {
    const KvoSmartDockingParams& params = kvoSmartDockingParams;
    // A value of -1 takes the look's smart docking colours.
    m_brFill.CreateSolidBrush(params.clrFill == (COLORREF)-1 ? SmartDockingColour(0) : params.clrFill);
    m_brOutline.CreateSolidBrush(params.clrOutline == (COLORREF)-1 ? SmartDockingColour(1) : params.clrOutline);
}

void CKvoPSDCentralGroupWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_pGroup) return;
    // Composed off screen and copied once.
    CDC mem;
    CBitmap bitmap;
    // If the memory DC or bitmap cannot be made, the group paints straight onto the screen.
    if (mem.CreateCompatibleDC(&dc) && bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        CBitmap* old = mem.SelectObject(&bitmap);
        m_pGroup->Paint(&mem, client);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    } else {
        m_pGroup->Paint(&dc, client);
    }
}

CKvoPSDCentralGroup::CKvoPSDCentralGroup() {
    // Lets the window's OnPaint call back into Paint.
    m_wnd.m_pGroup = this;
}

CKvoPSDCentralGroup::~CKvoPSDCentralGroup() {
    Destroy();
}

BOOL CKvoPSDCentralGroup::Create(CWnd* pOwner) {
    if (m_bCreated) return TRUE;
    CRgn all;
    all.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        // The markers are created before the diamond is computed because CreateInGroup may change
        // the margin used below.
        m_markers[i].CreateInGroup(KvoSDCentralLeft + i, &m_wnd);
        all.CombineRgn(&all, const_cast<CRgn*>(&m_markers[i].Region()), RGN_OR);
    }
    CRect box;
    all.GetRgnBox(&box);
    CRect inner = box;
    // For built-in images the union box is (0,0,88,88), the inner box (9,9,79,79), and the
    // diamond's corners are (9,44), (44,79), (79,44) and (44,9).
    inner.DeflateRect(kvoSmartDockingParams.nCentralGroupMargin, kvoSmartDockingParams.nCentralGroupMargin);
    const int midX = (inner.left + inner.right) / 2, midY = (inner.top + inner.bottom) / 2;
    const POINT diamond[4] = {{inner.left, midY}, {midX, inner.bottom}, {inner.right, midY}, {midX, inner.top}};
    m_rgnDiamond.DeleteObject();
    m_rgnDiamond.CreatePolygonRgn(diamond, 4, ALTERNATE);
    all.CombineRgn(&all, &m_rgnDiamond, RGN_OR);
    all.GetRgnBox(&box);
    m_bLayered = LayeredWindowsAvailable();
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (m_bLayered ? WS_EX_LAYERED : 0);
    // The window is sized to the union of the markers and the diamond; ShowAt moves it into place
    // later.
    if (!m_wnd.CreateEx(exStyle, KvoSmartDockingWindowClass(), L"", WS_POPUP, box, pOwner, 0)) return FALSE;
    if (m_bLayered)
        kvoGlobalData.SetLayeredAttributes(m_wnd.m_hWnd, kvoSmartDockingParams.clrTransparent, 0, LWA_COLORKEY);
    else
        ::SetWindowRgn(m_wnd.m_hWnd, (HRGN)all.Detach(), FALSE);
    m_bCreated = TRUE;
    return TRUE;
}

void CKvoPSDCentralGroup::Destroy() {
    if (!m_bCreated) return;
    for (CKvoPSDCentralGroupMarker& marker : m_markers) marker.DestroyInGroup();
    if (m_wnd.m_hWnd) m_wnd.DestroyWindow();
    m_rgnDiamond.DeleteObject();
    m_bCreated = FALSE;
}

void CKvoPSDCentralGroup::Show(BOOL bShow) {
    if (m_wnd.m_hWnd) m_wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CKvoPSDCentralGroup::ShowAt(CRect rect, int nCentre) {
    // Only 0 and 1 change the centre state; a change repaints, since the centre marker appears or
    // disappears.
    if ((nCentre == 0 || nCentre == 1) && m_bCentreOn != (BOOL)nCentre) {
        m_bCentreOn = nCentre;
        if (m_wnd.m_hWnd) m_wnd.RedrawWindow();
    }
    if (!m_wnd.m_hWnd) return FALSE;
    CRect window;
    m_wnd.GetWindowRect(&window);
    // For rect (200,100,600,400) and an 88×88 window: x = (800 − 88) >> 1 = 356 and y = (500 − 88)
    // >> 1 = 206.
    const int x = (rect.left + rect.right - window.Width()) >> 1, y = (rect.top + rect.bottom - window.Height()) >> 1;
    // FALSE tells the manager that the group did not move, so the hot marker can stay.
    if (x == window.left && y == window.top) return FALSE;
    m_wnd.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

CKvoPSDCentralGroupMarker* CKvoPSDCentralGroup::GetMarker(int nIndex) {
    return nIndex >= KvoSDCentralLeft && nIndex <= KvoSDCentre ? &m_markers[nIndex - KvoSDCentralLeft] : nullptr;
}

void CKvoPSDCentralGroup::Paint(CDC* pDC, const CRect& client) {
    const COLORREF key = kvoSmartDockingParams.clrTransparent;
    // Everything outside the diamond and the markers is left in the key colour, which layered
    // windows make see-through.
    if (m_bLayered) pDC->FillSolidRect(&client, key);
    pDC->FillRgn(&m_rgnDiamond, &m_wnd.m_brFill);
    CKvoPSDCentralGroupMarker& centre = m_markers[4];
    // The hot outline frames the diamond only when the centre marker is on, visible and hot, and
    // uiBitmapIds[0] is 0.
    if (m_bCentreOn && centre.IsVisible() && centre.IsHighlighted() && !kvoSmartDockingParams.uiBitmapIds[0]) {
        CBrush hot(kHotOutline);
        pDC->FrameRgn(&m_rgnDiamond, &hot, 1, 1);
    } else {
        pDC->FrameRgn(&m_rgnDiamond, &m_wnd.m_brOutline, 1, 1);
    }
    // The centre marker, last in the array, is drawn only while the centre is on.
    for (int i = 0; i < (m_bCentreOn ? 5 : 4); ++i)
        if (m_markers[i].IsVisible()) m_markers[i].Draw(pDC);
}

// --- the highlight window ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPSDHighlightWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CKvoPSDHighlightWnd::Create(CWnd* pOwner) {
    m_pOwner = pOwner;
    m_bCaptionColour = kvoSmartDockingParams.bCaptionHighlight;
    // Translucency needs layered windows and more than 8 bits per pixel; otherwise OnPaint inverts
    // the pixels under the window.
    m_bLayered = LayeredWindowsAvailable() && kvoGlobalData.m_nBitsPerPixel > 8;
    const DWORD exStyle = WS_EX_TOOLWINDOW | (m_bLayered ? WS_EX_LAYERED : 0);
    if (!CreateEx(exStyle, KvoSmartDockingWindowClass(), L"", WS_POPUP, CRect(0, 0, 0, 0), pOwner, 0)) return FALSE;
    // A constant alpha of 100 out of 255 lets the panes underneath show through.
    if (m_bLayered) kvoGlobalData.SetLayeredAttributes(m_hWnd, 0, 100, LWA_ALPHA);
    return TRUE;
}

void CKvoPSDHighlightWnd::ShowAt(const CRect& window) {
    SetWindowPos(&CWnd::wndTop, window.left, window.top, window.Width(), window.Height(),
                 SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // m_bShown is set before the forced redraw, because OnPaint draws nothing while it is FALSE.
    m_bShown = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CKvoPSDHighlightWnd::ShowRect(CRect rect) {
    // A plain rectangle already on screen at the same place is not redrawn.
    if (!m_hWnd || (m_bShown && !m_bTabbed && rect == m_rect)) return;
    ShowWindow(SW_HIDE);
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    m_bTabbed = FALSE;
    m_rect = rect;
    m_rectTab.SetRectEmpty();
    ShowAt(rect);
}

void CKvoPSDHighlightWnd::ShowTabbedRect(CRect rect, CRect rectTab, BOOL bTabsOnTop) {
    if (!m_hWnd || (m_bShown && m_bTabbed && rect == m_rect && rectTab == m_rectTab)) return;
    ShowWindow(SW_HIDE);
    const int tabHeight = rectTab.Height();
    // For rect (100,200,400,500) and tab (110,180,170,200) on top: window (100,180,400,500), body
    // (0,20,300,320), tab (10,0,70,20).
    CRect window(rect.left, bTabsOnTop ? rectTab.top : rect.top, rect.right,
                 bTabsOnTop ? rect.bottom : rect.bottom + tabHeight);
    CRect body(0, bTabsOnTop ? tabHeight : 0, rect.Width(), (bTabsOnTop ? tabHeight : 0) + rect.Height());
    CRect tab(rectTab.left - rect.left, bTabsOnTop ? 0 : rect.Height(), rectTab.right - rect.left,
              bTabsOnTop ? tabHeight : rect.Height() + tabHeight);
    HRGN region = ::CreateRectRgnIndirect(&body);
    HRGN tabRegion = ::CreateRectRgnIndirect(&tab);
    ::CombineRgn(region, region, tabRegion, RGN_OR);
    ::DeleteObject(tabRegion);
    ::SetWindowRgn(m_hWnd, region, FALSE);
    m_bTabbed = TRUE;
    m_rect = rect;
    m_rectTab = rectTab;
    ShowAt(window);
}

void CKvoPSDHighlightWnd::Hide() {
    if (!m_bShown) return;
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    // The owner and the dragged frame repaint at once, so the area the highlight covered does not
    // stay stale.
    if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->UpdateWindow();
    if (m_pSecondWnd && m_pSecondWnd->m_hWnd) m_pSecondWnd->UpdateWindow();
    m_rect.SetRectEmpty();
    m_rectTab.SetRectEmpty();
}

void CKvoPSDHighlightWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_bShown) return;
    CRect client;
    GetClientRect(&client);
    // The colour is the active caption colour when the parameters ask for it, otherwise the
    // built-in blue.
    const COLORREF colour = m_bCaptionColour ? kvoGlobalData.m_clrActiveCaption : kHighlightBlue;
    if (m_bLayered) {
        dc.FillSolidRect(&client, CKvoPDrawManager::ScaleColor(colour, 105));
    } else {
        // Without layering, the colour's complement is XOR-ed onto the screen, so the panes
        // underneath stay visible but tinted.
        CBrush brush(CKvoPDrawManager::ScaleColor(
            RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour)), 50));
        CBrush* old = dc.SelectObject(&brush);
        dc.PatBlt(client.left, client.top, client.Width(), client.Height(), PATINVERT);
        dc.SelectObject(old);
    }
}
