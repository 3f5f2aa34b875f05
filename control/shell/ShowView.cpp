/*
 * Draws a presentation or whiteboard page on a child canvas and sizes that canvas inside the view.
 * In board mode the view's LayoutCanvas and the page's scroll position place the page, and the
 * canvas draws it shifted by that scroll. Otherwise the actual-size and best-fit commands size the
 * canvas and the scroll bars, and each resize re-issues whichever matches the current zoom. The
 * mouse wheel over the canvas or the view turns pages, except while an object is being created or
 * tracked.
 */
#include "control/shell/ShowView.h"
#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/base/MemDC.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/PenStroke.h"
#include "control/shell/Rulers.h"
#include "platform/Dc.h"

namespace {

bool IsShowOrBoard(CQivDoc* document) {
    // Only IsShowDoc is checked; board documents count when they report true.
    return document && document->IsShowDoc();
}

}  // namespace

// --- CShowCanvas --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CShowCanvas, CQivCanvas)

BEGIN_MESSAGE_MAP(CShowCanvas, CQivCanvas)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CShowCanvas::CShowCanvas(CShowView* view) : CQivCanvas(view) {}

void CShowCanvas::GetPageRect(CRect& rect) {
    // In board mode the page rect starts at 0,0 with the size of the rect given to SetCanvasRect;
    // otherwise it is the canvas's client area.
    if (IsBoardMode())
        rect.SetRect(0, 0, m_canvasRect.Width(), m_canvasRect.Height());
    else
        GetClientRect(&rect);
}

void CShowCanvas::ClientToPage(CPoint& out, int x, int y) {
    out = CPoint(x, y);
    if (!IsBoardMode() || !m_pView) return;
    CPoint origin;
    m_pView->GetScrollOrigin(origin);
    // Only in board mode is the scroll origin added to turn canvas points into page points.
    out.Offset(origin.x, origin.y);
}

void CShowCanvas::Redraw() {
    InvalidateCanvas();
}

void CShowCanvas::RefreshSidePane() {
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->RefreshSidePane();
}

void CShowCanvas::DrawPage(CDC*, CDC* pTargetDC, int left, int top, int right, int bottom, BOOL withStrokes) {
    CQivDoc* document = GetDocument();
    auto* page = dynamic_cast<CShowPage*>(GetCurrentPage());
    if (!document || !page) return;
    CRect area(left, top, right, bottom);
    if (!IsBoardMode()) {
        const int d = kShadowDepth;
        // Outside board mode: a black shadow offset by kShadowDepth, the white page over it, and
        // two grey squares that cut the shadow's corners. The drawing area then shrinks by the
        // shadow.
        pTargetDC->FillSolidRect(CRect(left + d, top + d, right, bottom), kColourBlack);
        pTargetDC->FillSolidRect(CRect(left, top, right - d, bottom - d), kColourWhite);
        pTargetDC->FillSolidRect(CRect(right - d, top, right, top + d), kColourGrey);
        pTargetDC->FillSolidRect(CRect(left, bottom - d, left + d, bottom), kColourGrey);
        area.SetRect(left, top, right - d, bottom - d);
    }
    CPoint offset(0, 0);
    if (IsBoardMode() && m_pView) {
        m_pView->GetScrollOrigin(offset);
        // The page is drawn shifted left and up by the scroll, so the scrolled part shows at the
        // canvas's origin.
        offset = CPoint(-offset.x, -offset.y);
    }
    const double zoom = page->GetEditState()->zoom;
    page->DrawBackground(pTargetDC, area, offset.x, offset.y, 0);
    // Background, content and then the page's own drawing, each over the previous one.
    page->DrawContent(pTargetDC, zoom, offset.x, offset.y, 1, withStrokes ? 1 : 0);
    page->Draw(pTargetDC, zoom, offset.x, offset.y);
}

void CShowCanvas::OnPaint() {
    CPaintDC dc(this);
    // Documents that fail IsShowOrBoard get no page painting.
    if (IsShowOrBoard(GetDocument())) PaintPage(dc, kInkOffscreenFill);
}

BOOL CShowCanvas::OnMouseWheel(UINT, short zDelta, CPoint) {
    // The wheel is not passed on to the view as well: that would turn a second page.
    if (auto* view = dynamic_cast<CShowView*>(m_pView)) view->FlipPage(zDelta);
    return TRUE;
}

// --- CShowView ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CShowView, CQivView)

BEGIN_MESSAGE_MAP(CShowView, CQivView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_COMMAND(kCmdActualSize, OnActualSize)
ON_COMMAND(kCmdBestFit, OnBestFit)
ON_UPDATE_COMMAND_UI(kCmdActualSize, OnUpdateActualSize)
ON_UPDATE_COMMAND_UI(kCmdBestFit, OnUpdateBestFit)
END_MESSAGE_MAP()

CShowView::~CShowView() {
    // The canvas is created with new in OnCreate and owned by the view.
    delete m_pCanvas;
}

int CShowView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CQivView::OnCreate(lpcs) == -1) return -1;
    SetScrollSizes(MM_TEXT, CSize(10, 10));
    m_pCanvas = new CShowCanvas(this);
    // If the canvas window cannot be created, the view's creation fails.
    if (!m_pCanvas->Create(this, kCanvasId)) return -1;
    return 0;
}

void CShowView::OnInitialUpdate() {
    CQivView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(10, 10));
}

void CShowView::GetScrollOrigin(CPoint& origin) {
    CEditState* state = GetEditState();
    // Outside board mode, the origin is always 0,0.
    origin = IsBoardMode() && state ? state->scroll : CPoint(0, 0);
}

void CShowView::GetContentSize(CSize& size) {
    CQivDoc* document = GetDocument();
    if (!IsBoardMode() || !document || !document->GetCurrentPage()) {
        size = CSize(1, 1);
        return;
    }
    int w = 0, h = 0;
    document->GetPageSize(w, h);
    // The page size goes from millimetres to twips, then to pixels through the document's
    // conversion; without board mode or a current page the size is 1 x 1.
    const CPoint twips = MmPairToTwips(w, h);
    CPoint pixels;
    document->TwipsToPixelsPair(pixels, twips.x, twips.y);
    size = CSize(pixels.x, pixels.y);
}

CSize CShowView::PagePixelSize() {
    CQivDoc* document = GetDocument();
    if (!document) return CSize(1, 1);
    int w = 0, h = 0;
    document->GetPageSize(w, h);
    const CPoint twips = MmPairToTwips(w, h);
    CClientDC dc(this);
    // Converts through the view's client DC rather than the document's conversion.
    return CSize(TwipsToPixels(&dc, 1.0, twips.x), TwipsToPixels(&dc, 1.0, twips.y));
}

void CShowView::OnSize(UINT nType, int cx, int cy) {
    CQivView::OnSize(nType, cx, cy);
    // A zero width or height, such as when minimised, skips the refit.
    if (cx && cy) RefitOnSize();
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->RestoreFocus();
}

void CShowView::RefitOnSize() {
    if (IsBoardMode()) {
        LayoutCanvas();
        return;
    }
    CEditState* state = GetEditState();
    // A zoom of exactly 1.0 re-applies actual size; any other zoom re-applies best fit.
    SendMessage(WM_COMMAND, state && state->zoom == 1.0 ? kCmdActualSize : kCmdBestFit);
}

void CShowView::OnActualSize() {
    CEditState* state = GetEditState();
    if (!state || !m_pCanvas) return;
    state->zoom = 1.0;
    if (IsBoardMode()) {
        LayoutCanvas();
        return;
    }
    const CSize page = PagePixelSize();
    CRect client;
    GetClientRect(&client);
    int W = client.Width(), H = client.Height();
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // Where the page exceeds the client area, a scroll bar will take room, so SM_CXVSCROLL is
    // subtracted from that side (for both sides).
    if (W < page.cx) W -= bar;
    if (H < page.cy) H -= bar;
    ScrollToPosition(CPoint(0, 0));
    // Example: client 800 x 600 and page 1000 x 500 place the canvas at x 0 and y 50; page and
    // line steps are half the client area and 10 pixels.
    SetScrollSizes(MM_TEXT, page, CSize(W / 2, H / 2), CSize(10, 10));
    m_pCanvas->SetCanvasRect(std::max(0, (W - (int)page.cx) / 2), std::max(0, (H - (int)page.cy) / 2), page.cx,
                             page.cy);
}

void CShowView::OnBestFit() {
    CEditState* state = GetEditState();
    if (!state || !m_pCanvas) return;
    // Shrinking the scroll sizes first clears the scroll bars, so the client rect below is the
    // full area.
    SetScrollSizes(MM_TEXT, CSize(10, 10));
    SetScrollSizes(MM_TEXT, CSize(10, 10));
    const CSize page = PagePixelSize();
    if (page.cx <= 0 || page.cy <= 0) return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    int w, h;
    // The side with the smaller ratio limits the fit. Example: client 800 x 600 and page 1000 x
    // 500 give ratios 1.2 and 0.8, so w is 800, h is 400, the canvas sits at 0,100 and the zoom is
    // 0.8. The products use long long to avoid overflow.
    if ((double)H / page.cy > (double)W / page.cx) {
        w = W;
        h = (int)((long long)page.cy * W / page.cx);
    } else {
        h = H;
        w = (int)((long long)page.cx * H / page.cy);
    }
    m_pCanvas->SetCanvasRect((W - w) / 2, (H - h) / 2, w, h);
    state->zoom = (double)w / page.cx;
}

void CShowView::OnUpdateActualSize(CCmdUI* pCmdUI) {
    CEditState* state = GetEditState();
    // Actual size is checked at zoom exactly 1.0 and best fit at any other, so at most one is
    // checked.
    pCmdUI->SetCheck(state && state->zoom == 1.0);
}

void CShowView::OnUpdateBestFit(CCmdUI* pCmdUI) {
    if (IsBoardMode()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CEditState* state = GetEditState();
    pCmdUI->SetCheck(state && state->zoom != 1.0);
}

bool CShowView::FlipPage(short zDelta) {
    CEditState* state = GetEditState();
    auto* document = dynamic_cast<CShowDoc*>(GetDocument());
    if (!state || !document) return false;
    // During a pending creation or tracking the wheel is consumed without turning a page.
    if (state->GetPendingObject() || state->tracking) return true;
    const int index = document->GetCurrentPageIndex();
    // A positive delta goes back one page and a negative one forward; nothing happens at the first
    // or last page.
    if (zDelta > 0) {
        if (index > 0) document->GoToPreviousPage();
    } else if (index < document->GetPageCount() - 1) {
        document->GoToNextPage();
    }
    return true;
}

BOOL CShowView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    CEditState* state = GetEditState();
    if (state && (state->GetPendingObject() || state->tracking)) return TRUE;
    FlipPage(zDelta);
    // After the flip, the wheel also goes to the base scroll view.
    return CQivView::OnMouseWheel(nFlags, zDelta, pt);
}
