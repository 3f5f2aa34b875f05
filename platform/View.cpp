/*
 * Implements CView and CScrollView. A view joins its document's view list when WM_CREATE brings a
 * CCreateContext, and leaves that list on WM_DESTROY. Painting runs OnPrepareDC and then OnDraw,
 * document changes arrive as OnUpdate, and commands the view does not handle fall through to its
 * document. CScrollView keeps its total, page and line sizes in device units. Its scroll position
 * lives only in the window's own scroll bars, and it shifts the paint DC's origin by that
 * position. UpdateBars sizes the bars after a resize, and every scroll request goes through
 * OnScrollBy.
 */
#include "platform/View.h"
#include <algorithm>
#include "platform/Dc.h"
#include "platform/Document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class the caller supplies is kept. Otherwise a class that redraws whole on horizontal or
    // vertical resize, with the window-colour background, is registered or reused.
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1));
        // A null name means registration failed, and creation stops here.
        if (!cs.lpszClass) return FALSE;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // lpCreateParams is read as a CCreateContext; without one the view keeps whatever m_pDocument
    // it already had.
    if (auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams)) m_pDocument = pContext->m_pCurrentDoc;
    // The view joins the document's list here; OnDestroy takes it off again.
    if (m_pDocument) m_pDocument->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // The frame must not go on holding a view whose window is being destroyed.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    // A template's document may go with its last view.
    if (CDocument* document = m_pDocument) {
        // The member is cleared before RemoveView, and the local copy carries the call. A document
        // without a template stays set on the view.
        if (document->GetDocTemplate()) m_pDocument = nullptr;
        document->RemoveView(this);
    }
    // Default passes WM_DESTROY on to the window's previous procedure.
    Default();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // OnPrepareDC runs before OnDraw so that a derived view, such as CScrollView, can move the
    // origin first.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM) {
    LRESULT result = Default();
    // When the default answer refuses activation, the frame's active view is left as it was.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    // No sender and no hint: unless OnUpdate is overridden, this means a full repaint.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (!bActivate) return;
    CWnd* top = GetTopLevelParent();
    // Focus moves only when the view's top-level window is the active window, so a view in an
    // inactive window does not take the focus. The GetFocus test skips a SetFocus that would
    // change nothing.
    if (top && ::GetActiveWindow() == top->m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The document sees the command only when the view's own map did not handle it; with no
    // document the result is FALSE.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- CScrollView ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const CSize CScrollView::sizeDefault(0, 0);

BOOL CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    // A negative total is refused before any member changes.
    if (nMapMode != MM_TEXT || sizeTotal.cx < 0 || sizeTotal.cy < 0) return FALSE;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_pageDev = sizePage;
    // A zero or negative page or line (sizeDefault is 0,0) is derived. A total of 1000 by 250
    // gives a page of 100 by 25 and a line of 10 by 2. A total of 5 still gives a page of 1.
    if (m_pageDev.cx <= 0) m_pageDev.cx = std::max(1, (int)sizeTotal.cx / 10);
    if (m_pageDev.cy <= 0) m_pageDev.cy = std::max(1, (int)sizeTotal.cy / 10);
    m_lineDev = sizeLine;
    if (m_lineDev.cx <= 0) m_lineDev.cx = std::max(1, (int)m_pageDev.cx / 10);
    if (m_lineDev.cy <= 0) m_lineDev.cy = std::max(1, (int)m_pageDev.cy / 10);
    // Before the window exists only the sizes are stored; UpdateBars lays out the bars later, from
    // OnSize.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
    return TRUE;
}

CPoint CScrollView::GetScrollPosition() const {
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt) {
    CPoint pos = GetScrollPosition();
    OnScrollBy(CSize(pt.x - pos.x, pt.y - pos.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC) {
    CView::OnPrepareDC(pDC);
    CPoint pos = GetScrollPosition();
    pDC->SetViewportOrg(-pos.x, -pos.y);
}

void CScrollView::UpdateBars() {
    // The flag stops re-entry: showing or hiding a bar resizes the client area, which can bring
    // OnSize back into UpdateBars.
    if (m_bInUpdateBars || !m_hWnd) return;
    m_bInUpdateBars = TRUE;
    // Showing one bar narrows the client area, which may call for the other: two rounds.
    for (int round = 0; round < 2; ++round) {
        CRect client;
        GetClientRect(&client);
        const int bars[2] = {SB_HORZ, SB_VERT};
        const int totals[2] = {m_totalLog.cx, m_totalLog.cy};
        const int sizes[2] = {client.Width(), client.Height()};
        for (int i = 0; i < 2; ++i) {
            SCROLLINFO si{sizeof(si), SIF_ALL};
            si.nMin = 0;
            // A bar is needed only when the total exceeds the client extent. With a total of 1000
            // and a client of 300, the range is 0..999, the page is 300 and the largest position
            // is 700.
            if (totals[i] > sizes[i]) {
                si.nMax = totals[i] - 1;
                si.nPage = (UINT)std::max(0, sizes[i]);
                int pos = ::GetScrollPos(m_hWnd, bars[i]);
                si.nPos = std::clamp(pos, 0, totals[i] - sizes[i]);
            } else {
                // When everything fits, the range collapses and the position returns to 0.
                si.nMax = 0;
                si.nPage = 0;
                si.nPos = 0;
            }
            int before = ::GetScrollPos(m_hWnd, bars[i]);
            ::SetScrollInfo(m_hWnd, bars[i], &si, TRUE);
            ::ShowScrollBar(m_hWnd, bars[i], totals[i] > sizes[i]);
            // A position changed here is not scrolled pixel by pixel, so the whole view is
            // repainted.
            if (before != si.nPos) Invalidate(TRUE);
        }
    }
    m_bInUpdateBars = FALSE;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CRect client;
    GetClientRect(&client);
    const int bars[2] = {SB_HORZ, SB_VERT};
    const int totals[2] = {m_totalLog.cx, m_totalLog.cy};
    const int sizes[2] = {client.Width(), client.Height()};
    const int deltas[2] = {sizeScroll.cx, sizeScroll.cy};
    int moved[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int pos = ::GetScrollPos(m_hWnd, bars[i]);
        // Each axis is clamped on its own to 0..max(0, total minus client). moved holds the
        // distance actually travelled, which is zero at an edge. With bDoScroll FALSE, only the
        // answer is computed.
        int limit = std::max(0, totals[i] - sizes[i]);
        int next = std::clamp(pos + deltas[i], 0, limit);
        moved[i] = next - pos;
        if (bDoScroll && moved[i]) ::SetScrollPos(m_hWnd, bars[i], next, TRUE);
    }
    if (!moved[0] && !moved[1]) return FALSE;
    // Pixels move opposite to the position: scrolling down 20 shifts the content up 20. The
    // uncovered strip is invalidated and repainted with the new origin.
    if (bDoScroll)
        ::ScrollWindowEx(m_hWnd, -moved[0], -moved[1], nullptr, nullptr, nullptr, nullptr,
                         SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int, int) {
    Default();
    // The bars are left as they are while the window is minimized.
    if (nType != SIZE_MINIMIZED) UpdateBars();
}

void CScrollView::OnScroll(int bar, UINT nSBCode) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ::GetScrollInfo(m_hWnd, bar, &si);
    int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    int page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    // Each code moves the target and OnScrollBy clamps it, so SB_BOTTOM asking for nMax ends at
    // total minus client. The thumb codes use nTrackPos, the position being dragged. Any other
    // code, such as SB_ENDSCROLL, does nothing.
    int target = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: target -= line; break;
    case SB_LINEDOWN: target += line; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = si.nTrackPos; break;
    default: return;
    }
    int delta = target - si.nPos;
    OnScrollBy(bar == SB_HORZ ? CSize(delta, 0) : CSize(0, delta), TRUE);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar*) {
    OnScroll(SB_HORZ, nSBCode);
}
void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
    OnScroll(SB_VERT, nSBCode);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Integer division turns each full notch into three lines, against the sign of zDelta. A
    // zDelta of 120 gives -3 lines, which scrolls up; a delta under WHEEL_DELTA gives 0.
    int lines = -zDelta / WHEEL_DELTA * 3;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy), TRUE);
}
