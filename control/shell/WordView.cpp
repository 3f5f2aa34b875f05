/*
 * Manages a word document's scrollable view: it creates the page canvas and the text ruler, sizes
 * the scroll range, centres the canvas over the view, and turns zoom, ruler and wheel commands
 * into new layouts and scroll positions. Outside board mode, vertical scroll positions are page
 * pixels divided by a scale, so that a tall page fits a scroll range capped near 30000 units;
 * GetScrollOrigin and GetContentSize multiply back to pixels. In board mode the edit state's
 * scroll point takes the place of the scroll bars, and the canvas is laid out inside the view.
 * Layout must follow any change of zoom, ruler or page size, and RecalcLayout keeps the relative
 * scroll position across it.
 */
#include "control/shell/WordView.h"
#include <algorithm>
#include "control/base/EditState.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Rulers.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/WordCanvas.h"

IMPLEMENT_DYNCREATE(CWordView, CQivView)

BEGIN_MESSAGE_MAP(CWordView, CQivView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_COMMAND_RANGE(ID_VIEW_ZOOM_400, ID_VIEW_ZOOM_25, OnViewMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM_400, ID_VIEW_ZOOM_25, OnUpdateViewMode)
ON_COMMAND(ID_VIEW_RULER, OnToggleRuler)
ON_UPDATE_COMMAND_UI(ID_VIEW_RULER, OnUpdateToggleRuler)
END_MESSAGE_MAP()

namespace {

// The largest page height in pixels that still scrolls one unit per pixel; taller pages get a
// scroll scale above 1.
constexpr int kScrollCap = 30000;
constexpr int kRulerHeight = 20;
// How far the caret keeps from the window's edges, pixels.
constexpr int kCaretMargin = 32;

// Keeps position within 0 to content - visible, giving 0 when the content is smaller than the
// visible span; for example, position 900 with visible 300 and content 1000 gives 700.
int Clamp(int position, int visible, int content) {
    if (position < 0) position = 0;
    if (position + visible > content) position = std::max(0, content - visible);
    return position;
}

}  // namespace

// The view owns the canvas and ruler it made in OnCreate.
CWordView::~CWordView() {
    delete m_pCanvas;
    delete m_pRuler;
}

CQivCanvas* CWordView::GetCanvas() {
    return m_pCanvas;
}

CWnd* CWordView::GetRuler() {
    return m_pRuler;
}

int CWordView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CQivView::OnCreate(lpcs) == -1) return -1;
    m_pCanvas = new CWordCanvas(this);
    m_pRuler = new CTextRuler(this);
    // In board mode the view lays the canvas out inside itself and hides the ruler.
    CWnd* parent = IsBoardMode() ? this : GetParent();
    // Returning -1 cancels the view's creation when either child window fails.
    if (!m_pCanvas->Create(parent, kCanvasId)) return -1;
    // The ruler starts visible only outside board mode and only when the control has it switched
    // on.
    if (!m_pRuler->Create(parent, kRulerId, !IsBoardMode() && RulerShown())) return -1;
    return 0;
}

void CWordView::OnInitialUpdate() {
    CQivView::OnInitialUpdate();
    // A provisional 100 by 100 range gives the scroll view valid sizes; Layout runs here only if
    // the client area already has a size, otherwise OnSize lays it out later.
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    ScrollToPosition(CPoint(0, 0));
    CRect client;
    GetClientRect(&client);
    if (!client.IsRectEmpty()) Layout();
}

bool CWordView::RulerShown() const {
    CTavlix50Ctrl* control = GetControl();
    // Without a control the ruler counts as shown.
    return control ? control->IsRulerOn() != FALSE : true;
}

int CWordView::GetRulerHeight() const {
    return RulerShown() ? kRulerHeight : 0;
}

// --- scale and sizes -------------------------------------------------------------------------

int CWordView::ScrollScaleFor(int pageHeight) {
    // Ceiling of pageHeight / kScrollCap, at least 1: 30000 gives 1, 30001 gives 2, 75000 gives 3.
    return std::max(1, (pageHeight + kScrollCap - 1) / kScrollCap);
}

int CWordView::ScrollTotalHeight(int clientHeight, int rulerHeight, int pageHeight, int scale) {
    // Chosen so that the largest scroll position (total minus client height) times scale is about
    // the page height minus the area under the ruler. Example: client 600, ruler 20, page 75000,
    // scale 3 gives 20 + (580 * 2 + 75000) / 3 = 25406, so the largest position is 24806, or 74418
    // pixels.
    return rulerHeight + ((clientHeight - rulerHeight) * (scale - 1) + pageHeight) / scale;
}

int CWordView::GetScrollScale() const {
    CEditState* state = GetEditState();
    // UpdateScrollSizes stores the scale in the edit state; a missing state or a non-positive
    // scale means 1.
    return state && state->scrollScale > 0 ? state->scrollScale : 1;
}

CPoint CWordView::ToScrollUnits(int x, int y) const {
    // Only y is scaled; horizontal scroll units are pixels.
    return CPoint(x, y / GetScrollScale());
}

CSize CWordView::VisibleToScrollUnits(int w, int h) const {
    return CSize(w, h / GetScrollScale());
}

void CWordView::ScrollToPos(int x, int y) {
    if (IsBoardMode()) return;
    // Board mode has no scroll position of this kind; ScrollToShow moves the edit state's scroll
    // point instead.
    ScrollToPosition(ToScrollUnits(x, y));
}

CSize CWordView::PagePixelSize() const {
    auto* document = dynamic_cast<CWordDoc*>(GetDocument());
    CWordPage* page = document ? document->GetWordPage() : nullptr;
    // Without a word page the size is 1 by 1.
    if (!page) return CSize(1, 1);
    CSize twips;
    page->GetUsedSize(twips);
    CPoint pixels;
    document->TwipsToPixelsPair(pixels, twips.cx, twips.cy);
    return CSize(pixels.x, pixels.y);
}

void CWordView::GetScrollOrigin(CPoint& origin) {
    CEditState* state = GetEditState();
    if (IsBoardMode()) {
        origin = state ? state->scroll : CPoint(0, 0);
        return;
    }
    const CPoint position = GetScrollPosition();
    // Example: scroll position 1000 at scale 3 gives a pixel origin of 3000.
    origin = CPoint(position.x, position.y * GetScrollScale());
}

void CWordView::GetContentSize(CSize& size) {
    if (IsBoardMode()) {
        size = PagePixelSize();
        return;
    }
    const CSize total = GetTotalSize();
    size = CSize(total.cx, total.cy * GetScrollScale());
}

// --- layout ------------------------------------------------------------------------------------

void CWordView::UpdateScrollSizes() {
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    const int r = GetRulerHeight();
    const CSize page = PagePixelSize();
    const int scale = ScrollScaleFor(page.cy);
    if (CEditState* state = GetEditState()) state->scrollScale = scale;
    const int total = ScrollTotalHeight(H, r, page.cy, scale);
    // The page step is the client area minus the ruler, each at least 1, and a line step is 10
    // units.
    SetScrollSizes(MM_TEXT, CSize(page.cx, total), CSize(std::max(1, W), std::max(1, H - r)), CSize(10, 10));
}

void CWordView::Layout() {
    if (IsBoardMode()) {
        LayoutCanvas();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty() || !m_pCanvas) return;
    const int r = GetRulerHeight();
    UpdateScrollSizes();
    const CSize page = PagePixelSize();
    GetClientRect(&client);  // the scroll bars may have come or gone
    const int W = client.Width(), H = client.Height();
    // The canvas is at most the client width, and its height is limited to the area below the
    // ruler.
    const int w = std::min<int>(W, page.cx);
    const int h = std::max(0, std::min<int>(H - r, page.cy));
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // s is the vertical bar's width when the page is taller than the canvas and its negative
    // otherwise; it shifts the horizontal centring and the ruler's width.
    const int s = h < page.cy ? bar : -bar;
    // Centred in the client area but never above the ruler; for example, W 800, s 17 and w 600
    // give x = 91.
    CPoint at(std::max(0, (W - s - w) / 2), std::max((H - h) / 2, r));
    CWnd* parent = GetParent();
    CPoint origin(0, 0);
    // Canvas and ruler are children of the view's parent, so both points move into the parent's
    // coordinates; origin becomes the view's top left, where the ruler goes.
    if (parent) {
        ::MapWindowPoints(m_hWnd, parent->m_hWnd, &at, 1);
        ::MapWindowPoints(m_hWnd, parent->m_hWnd, &origin, 1);
    }
    m_pCanvas->SetCanvasRect(at.x, at.y, w, h);
    // Siblings made after the view lie below it: bring them above.
    ::SetWindowPos(m_pCanvas->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_pRuler && m_pRuler->m_hWnd) {
        m_pRuler->MoveWindow(origin.x, origin.y, std::max(0, W - s), kRulerHeight, TRUE);
        ::SetWindowPos(m_pRuler->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CWordView::RecalcLayout() {
    if (IsBoardMode()) {
        LayoutCanvas();
        return;
    }
    // The content size is taken before the layout so that the scroll origin can be carried over in
    // proportion.
    CSize before;
    GetContentSize(before);
    if (before.cx == 0 || before.cy == 0) {
        // No sizes yet: nothing to keep, only the layout to make.
        Layout();
        return;
    }
    CPoint origin;
    GetScrollOrigin(origin);
    Layout();
    CRect client;
    GetClientRect(&client);
    // When the whole page fits below the ruler, the vertical position goes back to the top.
    if (PagePixelSize().cy <= client.Height() - GetRulerHeight()) origin.y = 0;
    CSize after;
    GetContentSize(after);
    // The origin scales by the size ratio; for example, y 2500 of 10000 becomes 5000 of 20000. The
    // wide arithmetic keeps the products from overflowing int.
    ScrollToPos((int)((long long)after.cx * origin.x / before.cx), (int)((double)after.cy * origin.y / before.cy));
}

void CWordView::OnSize(UINT nType, int cx, int cy) {
    CQivView::OnSize(nType, cx, cy);
    // A zero width or height, such as when minimised, leaves the layout as it is.
    if (cx > 0 && cy > 0) RecalcLayout();
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->RestoreFocus();
}

// --- zoom and ruler --------------------------------------------------------------------------

void CWordView::OnViewMode(UINT nID) {
    CEditState* state = GetEditState();
    if (!state) return;
    const double zoom = CQivMain::ZoomStepFactor(nID);
    // A step id with no positive factor falls back to zoom 1.0.
    state->zoom = zoom > 0 ? zoom : 1.0;
    Layout();
    // The second pass computes scroll sizes from the client area as the first left it, after
    // scroll bars have come or gone.
    Layout();
    if (m_pRuler && m_pRuler->m_hWnd) m_pRuler->Invalidate();
    // The caret is brought back into sight at the new zoom.
    if (m_pCanvas) m_pCanvas->UpdateCaret();
}

void CWordView::ReapplyZoom(double zoom) {
    // The zoom comes back exactly as the snapshot had it, step or not.
    CEditState* state = GetEditState();
    // A non-positive zoom is ignored and the state is left unchanged.
    if (!state || zoom <= 0) return;
    state->zoom = zoom;
    Layout();
    Layout();
    if (m_pRuler && m_pRuler->m_hWnd) m_pRuler->Invalidate();
    if (m_pCanvas) m_pCanvas->UpdateCaret();
}

void CWordView::OnUpdateViewMode(CCmdUI* pCmdUI) {
    CEditState* state = GetEditState();
    pCmdUI->Enable(state != nullptr);
    // The comparison is exact, so a restored zoom that matches no step leaves every step
    // unchecked.
    pCmdUI->SetCheck(state && state->zoom == CQivMain::ZoomStepFactor(pCmdUI->m_nID));
}

void CWordView::OnToggleRuler() {
    CTavlix50Ctrl* control = GetControl();
    if (control) control->SetRulerOn(!control->IsRulerOn());
    // Ruler visibility changes only outside board mode; the layout is redone because the ruler's
    // height changes the scroll area.
    if (m_pRuler && m_pRuler->m_hWnd && !IsBoardMode()) m_pRuler->ShowWindow(RulerShown() ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

void CWordView::OnUpdateToggleRuler(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!IsBoardMode());
    pCmdUI->SetCheck(RulerShown());
}

// --- scrolling --------------------------------------------------------------------------------

int CWordView::WheelTarget(int current, int delta, int maximum) {
    // A positive (upward) delta lowers the position; for example, current 500 and delta 120 give
    // 380. A negative maximum clamps to 0.
    return std::clamp(current - delta, 0, std::max(0, maximum));
}

BOOL CWordView::OnMouseWheel(UINT, short zDelta, CPoint) {
    if (IsBoardMode()) {
        CEditState* state = GetEditState();
        if (!state || !m_pCanvas) return TRUE;
        CSize content;
        GetContentSize(content);
        CRect page;
        m_pCanvas->GetPageRect(page);
        // In board mode the wheel moves the edit state's vertical scroll directly, clamped to the
        // content.
        state->scroll.y = Clamp(state->scroll.y - zDelta, page.Height(), content.cy);
        m_pCanvas->Redraw();
        return TRUE;
    }
    CRect client;
    GetClientRect(&client);
    // This maximum is in scroll units and the delta is subtracted unscaled, so at scale 3 one
    // notch of 120 moves 360 pixels.
    const int maximum = GetTotalSize().cy - client.Height();
    const int target = WheelTarget(GetScrollPosition().y, zDelta, maximum);
    // The thumb-track, thumb-position and end sequence is taken through ScrollBar's thumb path as
    // a drag to the target, and OnVScroll redraws the canvas each time.
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, target), 0);
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, target), 0);
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return TRUE;
}

void CWordView::ScrollBar(int bar, UINT code, int position) {
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        // The message's own position: a real thumb drag and the view's own scrolling alike.
        const CPoint now = GetScrollPosition();
        // Scrolls by the difference between the message's position and the current one, so it
        // works the same for a real drag and for positions sent by this view.
        OnScrollBy(bar == SB_HORZ ? CSize(position - now.x, 0) : CSize(0, position - now.y), TRUE);
        return;
    }
    // Line, page, top and bottom codes go to the base scroll handling.
    if (bar == SB_HORZ)
        CQivView::OnHScroll(code, position, nullptr);
    else
        CQivView::OnVScroll(code, position, nullptr);
}

void CWordView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    if (m_pCanvas) m_pCanvas->Redraw();
    // Only horizontal scrolling invalidates the ruler.
    if (m_pRuler && m_pRuler->m_hWnd) m_pRuler->Invalidate();
    ScrollBar(SB_HORZ, nSBCode, (int)nPos);
}

void CWordView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    if (m_pCanvas) m_pCanvas->Redraw();
    ScrollBar(SB_VERT, nSBCode, (int)nPos);
}

// py, sy, vh and ph are the caret, scroll position, visible height and page height in scroll
// units; m is the margin. Example: m 32, sy 1000, vh 500, py 1480: since 1500 < 1544, the view
// scrolls to 1044.
CWordView::AxisMove CWordView::VerticalMove(int py, int sy, int vh, int ph, int m) {
    if (py < 2 * m) return sy == 0 ? AxisMove{} : AxisMove{AxisMove::kStart, 0};
    if (py < sy || py - m < sy) return {AxisMove::kTo, py - m};
    if (py + 2 * m >= ph) return {AxisMove::kEnd, 0};
    if (sy + vh < py + 2 * m) return {AxisMove::kTo, py + 2 * m - vh};
    return {};
}

// Works like VerticalMove but in pixels, with the fixed margin and a first test of px <= m.
CWordView::AxisMove CWordView::HorizontalMove(int px, int sx, int vw, int pw) {
    const int m = kCaretMargin;
    if (px <= m) return sx == 0 ? AxisMove{} : AxisMove{AxisMove::kStart, 0};
    if (px < sx || px - m < sx) return {AxisMove::kTo, px - m};
    if (px + 2 * m >= pw) return {AxisMove::kEnd, 0};
    if (sx + vw < px + 2 * m) return {AxisMove::kTo, px + 2 * m - vw};
    return {};
}

void CWordView::Move(int bar, const AxisMove& move) {
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    switch (move.kind) {
    case AxisMove::kNone: return;
    case AxisMove::kStart: SendMessage(message, MAKEWPARAM(SB_TOP, 0), 0); break;
    case AxisMove::kEnd: SendMessage(message, MAKEWPARAM(SB_BOTTOM, 0), 0); break;
    case AxisMove::kTo: {
        // The position travels in a 16-bit WORD of the WPARAM, so it is clamped to 0 to 65535
        // first.
        const WORD position = (WORD)std::clamp(move.position, 0, 0xFFFF);
        SendMessage(message, MAKEWPARAM(SB_THUMBTRACK, position), 0);
        SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
        break;
    }
    }
    // Every move, other than none, ends with SB_ENDSCROLL.
    SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void CWordView::ScrollToShow(int x, int y) {
    CEditState* state = GetEditState();
    if (!state || !m_pCanvas) return;
    CSize content;
    GetContentSize(content);
    CRect page;
    m_pCanvas->GetPageRect(page);
    const int w = page.Width(), h = page.Height();
    // A point outside the visible span is centred on each axis, and the result is then clamped to
    // the content.
    if (x < state->scroll.x || x > state->scroll.x + w) state->scroll.x = x - w / 2;
    state->scroll.x = Clamp(state->scroll.x, w, content.cx);
    if (y < state->scroll.y || y > state->scroll.y + h) state->scroll.y = y - h / 2;
    state->scroll.y = Clamp(state->scroll.y, h, content.cy);
    m_pCanvas->Redraw();
}

void CWordView::ScrollIntoView(int x, int y) {
    if (IsBoardMode()) {
        ScrollToShow(x, y);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int scale = GetScrollScale();
    const CSize visible = VisibleToScrollUnits(client.Width(), client.Height());
    const CPoint now = GetScrollPosition();
    const CSize page = PagePixelSize();
    // The margin in scroll units; at scale 3 the 32-pixel margin becomes 10.
    const int m = kCaretMargin / scale;
    const CPoint p = ToScrollUnits(x, y);
    // The page's height in scroll units, like everything else compared here.
    Move(SB_VERT, VerticalMove(p.y, now.y, visible.cy, page.cy / scale, m));
    // The horizontal axis compares plain pixels, since only y is scaled.
    Move(SB_HORZ, HorizontalMove(p.x, now.x, visible.cx, page.cx));
    if (m_pCanvas) m_pCanvas->Redraw();
    // The host takes back the focus after the scroll messages.
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->RestoreFocus();
}
