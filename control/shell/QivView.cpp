/*
 * Places and scrolls a page canvas inside a scroll view whose background is painted plain grey,
 * and finds the document, current page, edit state and control through the main frame.
 * LayoutCanvas centres the canvas and clamps the current page's scroll position. ZoomAtCursor and
 * DragScroll change that position, then ask the canvas to redraw. The zoom and scroll they change
 * live in the current page's edit state, so each call works on whichever page is current at that
 * moment.
 */
#include "control/shell/QivView.h"
#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/widgets/PointerLoop.h"
#include "control/shell/QivCanvas.h"
#include "control/shell/QivMain.h"
#include "platform/Dc.h"

IMPLEMENT_DYNCREATE(CQivView, CScrollView)

BEGIN_MESSAGE_MAP(CQivView, CScrollView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The scroll position limited so that the canvas (w x h) shows only the content (cw x ch).
int ClampScroll(int position, int visible, int content) {
    // Clamping to the far edge comes second, so when visible exceeds content the result is content
    // - visible, which is negative.
    if (position < 0) position = 0;
    if (position + visible > content) position = content - visible;
    return position;
}

}  // namespace

BOOL CQivView::PreCreateWindow(CREATESTRUCT& cs) {
    // Both clip styles keep the grey erase and the view's painting off the canvas and ruler child
    // windows.
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CScrollView::PreCreateWindow(cs);
}

BOOL CQivView::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kColourGrey);
    // TRUE reports the background as erased, so nothing else paints over the grey.
    return TRUE;
}

void CQivView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}

CQivMain* CQivView::GetMainFrame() const {
    return dynamic_cast<CQivMain*>(GetParentFrame());
}

CQivDoc* CQivView::GetDocument() const {
    // The main frame's document comes first; m_pDocument is used only when there is no CQivMain
    // parent.
    if (CQivMain* frame = GetMainFrame()) return frame->GetDocument();
    return dynamic_cast<CQivDoc*>(m_pDocument);
}

bool CQivView::IsBoardMode() const {
    const CQivDoc* document = GetDocument();
    // With no document, the process-wide mode from the global ::IsBoardMode() decides.
    return document ? document->IsBoardMode() : ::IsBoardMode() != 0;
}

CQivPage* CQivView::GetCurrentPage() const {
    CQivDoc* document = GetDocument();
    return document ? document->GetCurrentPage() : nullptr;
}

CEditState* CQivView::GetEditState() const {
    CQivPage* page = GetCurrentPage();
    return page ? page->GetEditState() : nullptr;
}

CTavlix50Ctrl* CQivView::GetControl() const {
    CQivMain* frame = GetMainFrame();
    return frame ? frame->GetControl() : nullptr;
}

double CQivView::NextZoomStep(double zoom) {
    // The zoom is compared in whole thousandths, so 0.75 becomes 750 and matches its case, while
    // 1.2 becomes 1200, falls to the default and returns 1.2.
    const int m = (int)(zoom * 1000);
    switch (m) {
    case 250: return 0.5;
    case 500: return 0.75;
    case 750: return 1.0;
    case 1000: return 1.5;
    case 1500: return 2.0;
    case 2000: return 2.5;
    case 2500: return 3.0;
    case 3000: return 3.5;
    case 3500:
    case 4000: return 4.0;
    default: return m * 0.001;
    }
}

void CQivView::LayoutCanvas() {
    CQivCanvas* canvas = GetCanvas();
    CEditState* state = GetEditState();
    CRect client;
    GetClientRect(&client);
    CSize content;
    GetContentSize(content);
    // Example: client 800 x 600 and content 1000 x 400 give w 800, h 400, x 0 and y 100; the flag
    // is set because 800 < 1000.
    const int w = std::min<int>(content.cx, client.Width());
    const int h = std::min<int>(content.cy, client.Height());
    const int x = std::max(0, (client.Width() - w) / 2);
    const int y = std::max(0, (client.Height() - h) / 2);
    if (canvas) canvas->SetCanvasRect(x, y, w, h);
    m_bContentLarger = w < content.cx || h < content.cy;
    if (state) {
        state->scroll.x = ClampScroll(state->scroll.x, w, content.cx);
        state->scroll.y = ClampScroll(state->scroll.y, h, content.cy);
    }
}

void CQivView::ZoomAtCursor() {
    CEditState* state = GetEditState();
    CQivCanvas* canvas = GetCanvas();
    if (!state || !canvas) return;
    // A zero or negative zoom counts as 1.0, so the ratio below never divides by zero.
    const double z0 = state->zoom > 0 ? state->zoom : 1.0;
    // The scroll is copied before LayoutCanvas, which may clamp it for the new zoom.
    const CPoint scroll = state->scroll;
    const double z1 = NextZoomStep(z0);
    state->zoom = z1;
    LayoutCanvas();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The page point under the cursor is scaled by z1 / z0. Example: scroll 100, cursor 200, z0
    // 1.0 and z1 1.5 give px 450; with a page width of 400 the new scroll is 250 before clamping.
    const int px = (int)((scroll.x + cursor.x) * z1 / z0);
    const int py = (int)((scroll.y + cursor.y) * z1 / z0);
    CSize content;
    GetContentSize(content);
    CRect page;
    canvas->GetPageRect(page);
    state->scroll.x = ClampScroll(px - page.Width() / 2, page.Width(), content.cx);
    state->scroll.y = ClampScroll(py - page.Height() / 2, page.Height(), content.cy);
    canvas->Redraw();
}

void CQivView::DragScroll() {
    CEditState* state = GetEditState();
    CQivCanvas* canvas = GetCanvas();
    if (!state || !canvas) return;
    CSize content;
    GetContentSize(content);
    CRect page;
    canvas->GetPageRect(page);
    CPoint last;
    ::GetCursorPos(&last);
    ScreenToClient(&last);
    SetCapture();
    CPointerLoop loop(m_hWnd, m_hWnd, true);
    MSG msg;
    while (loop.Next(msg)) {
        // The button-up ends the loop before dispatch, so the view never receives it.
        if (msg.message == WM_LBUTTONUP) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        if (msg.message != WM_MOUSEMOVE) continue;
        CPoint now;
        ::GetCursorPos(&now);
        ScreenToClient(&now);
        if (now == last) continue;
        // The scroll moves opposite to the pointer. A move from x 300 to 310 lowers scroll.x by
        // 10, so the page follows the pointer.
        state->scroll.x = ClampScroll(state->scroll.x + last.x - now.x, page.Width(), content.cx);
        state->scroll.y = ClampScroll(state->scroll.y + last.y - now.y, page.Height(), content.cy);
        last = now;
        canvas->Redraw();
    }
    // Capture is released only if this window still holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}
