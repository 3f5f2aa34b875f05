/*
 * Keeps the control bars docked along one edge of a frame, arranged in rows stacked across that
 * edge. The rows vector owns its rows. Each row's offset is the sum of the heights of the visible
 * rows before it, and the dock bar's thickness is the sum of all visible row heights. Every change
 * to a row's height or visibility is paired with Move calls on the later rows and a ResizeByDelta
 * of the window, which keeps the offsets contiguous. m_bars lists the docked bars apart from the
 * rows. DockControlBar picks or creates a row, and OnBarDragged moves a bar along its row, between
 * rows or out of the dock bar. Most layout changes end in RecalcParentLayout, which has the parent
 * frame lay out its docking again.
 */
#include "uiframework/frames/DockBar.h"
#include <algorithm>
#include "platform/Dc.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPDockBar, CKvoPBaseControlBar)

BEGIN_MESSAGE_MAP(CKvoPDockBar, CKvoPBaseControlBar)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CKvoPDockBar::~CKvoPDockBar() {
    // Rows belong to the dock bar and are deleted with it. The bars they list are not deleted.
    for (auto* row : m_rows) delete row;
}

BOOL CKvoPDockBar::Create(DWORD dwAlignment, CRect, CWnd* pParentWnd, DWORD dwStyle, CCreateContext* pContext) {
    if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
    // Only the alignment bits are kept. Anything but exactly one side falls to the default case
    // and fails.
    dwAlignment &= CBRS_ALIGN_ANY;
    EnableDocking(m_dwEnabledAlignment | dwAlignment);
    SetCurrentAlignment(dwAlignment);
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    // The window starts with zero thickness on its edge; for example, the left case sets right
    // equal to left. AddRow then grows it one row at a time through ResizeByDelta.
    switch (dwAlignment) {
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left;
        m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top;
        m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right;
        m_nDockBarID = AFX_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom;
        m_nDockBarID = AFX_IDW_DOCKBAR_BOTTOM;
        break;
    default: return FALSE;
    }
    m_dwStyle |= dwStyle;
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    CString cls = KvoRegisterWindowClass(L"KvoPDockBar");
    return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
                          m_nDockBarID, pContext);
}

BOOL CKvoPDockBar::CanAcceptBar(const CKvoPBaseControlBar* pBar) const {
    // A bar that docks to the frame edge itself is refused.
    return pBar && !pBar->DocksToFrameEdge();
}

void CKvoPDockBar::AdjustLayout() {
    for (auto* bar : m_bars) bar->AdjustLayout();
}

BOOL CKvoPDockBar::IsDragMode() const {
    for (auto* bar : m_bars)
        if (auto* cb = DYNAMIC_DOWNCAST(CKvoPControlBar, bar); cb && cb->GetDragModeFlag()) return TRUE;
    return FALSE;
}

int CKvoPDockBar::GetThickness() const {
    int sum = 0;
    for (auto* row : m_rows)
        if (row->IsVisible()) sum += row->GetHeight();
    return sum;
}

CSize CKvoPDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    for (auto* row : m_rows) {
        if (!row->IsVisible()) continue;
        // The row is measured along the dock bar's own orientation, whatever bHorz says.
        CSize size = row->CalcFixedLayout(bStretch, IsHorizontal());
        int thickness = IsHorizontal() ? size.cy : size.cx;
        // A row that measures zero keeps its height. Any other measured thickness becomes the
        // row's height, which grows or shrinks the window without a parent layout.
        if (thickness > 0 && thickness != row->GetHeight()) SetRowHeight(row, thickness, FALSE);
    }
    // Along: the current length; across: the visible rows.
    CRect rect;
    GetWindowRect(&rect);
    (void)bHorz;
    // For example, a horizontal dock bar 800 pixels wide with visible rows of 26 and 30 returns
    // (800, 56).
    return IsHorizontal() ? CSize(rect.Width(), GetThickness()) : CSize(GetThickness(), rect.Height());
}

// --- Rows ---------------------------------------------------------------------------------

CKvoPDockBarRow* CKvoPDockBar::CreateRow(int nOffset, int nHeight) {
    auto* row = new CKvoPDockBarRow(this, nOffset, nHeight);
    // If the row cannot be created it is deleted and null is returned, and the callers stop there.
    if (!row->Create()) {
        delete row;
        return nullptr;
    }
    return row;
}

void CKvoPDockBar::ResizeByDelta(int nDelta, BOOL bAdjustLayout) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    // The window grows toward the inside of the frame, so it stays flush with its edge. Left and
    // top move the far edge outward, while right and bottom move the near edge back. For example,
    // a right-aligned bar whose left edge is at 900 moves it to 874 for a delta of 26.
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT: rect.right += nDelta; break;
    case CBRS_ALIGN_TOP: rect.bottom += nDelta; break;
    case CBRS_ALIGN_RIGHT: rect.left -= nDelta; break;
    case CBRS_ALIGN_BOTTOM: rect.top -= nDelta; break;
    }
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (bAdjustLayout) RecalcParentLayout();
}

CKvoPDockBarRow* CKvoPDockBar::AddRow(int nPos, int nHeight) {
    // A position out of range, such as -1, appends the row.
    if (nPos < 0 || nPos > (int)m_rows.size()) nPos = (int)m_rows.size();
    int offset = 0;
    // For example, with rows of height 26 (visible) and 30 (hidden), inserting at position 2 gives
    // offset 26.
    for (int i = 0; i < nPos; ++i)
        if (m_rows[i]->IsVisible()) offset += m_rows[i]->GetHeight();
    // The window grows by the new row's height before the row exists.
    ResizeByDelta(nHeight, TRUE);
    CKvoPDockBarRow* row = CreateRow(offset, nHeight);
    if (!row) return nullptr;
    m_rows.insert(m_rows.begin() + nPos, row);
    // Rows after the inserted one shift outward by its height. An appended row moves nothing.
    if (nPos + 1 < (int)m_rows.size()) OnInsertRow(nPos);
    return row;
}

void CKvoPDockBar::OnInsertRow(size_t nPos) {
    if (nPos >= m_rows.size()) return;
    int height = m_rows[nPos]->GetHeight();
    for (size_t i = nPos + 1; i < m_rows.size(); ++i) m_rows[i]->Move(height);
}

int CKvoPDockBar::OnRemoveRow(size_t nPos, BOOL bForce) {
    if (nPos >= m_rows.size()) return 0;
    CKvoPDockBarRow* row = m_rows[nPos];
    // An unforced call on a hidden row moves nothing and returns 0, because its height was never
    // counted. The result is the height that the later rows moved back by.
    if (!row->IsVisible() && !bForce) return 0;
    int height = row->GetHeight();
    for (size_t i = nPos + 1; i < m_rows.size(); ++i) m_rows[i]->Move(-height);
    return height;
}

void CKvoPDockBar::RemoveRow(CKvoPDockBarRow* pRow) {
    auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
    if (it == m_rows.end()) return;
    size_t pos = (size_t)(it - m_rows.begin());
    // Only a visible row's height is part of the window's thickness, so only a visible row shrinks
    // it.
    if (pRow->IsVisible()) ResizeByDelta(-pRow->GetHeight(), TRUE);
    OnRemoveRow(pos, FALSE);
    m_rows.erase(m_rows.begin() + (std::ptrdiff_t)pos);
    delete pRow;
}

int CKvoPDockBar::ResizeRow(CKvoPDockBarRow* pRow, int nDelta, BOOL) {
    auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
    if (it == m_rows.end()) return 0;
    // The row is resized even while hidden, but only a visible row pushes the later rows and
    // reports the delta.
    pRow->Resize(nDelta);
    if (!pRow->IsVisible()) return 0;
    for (auto next = it + 1; next != m_rows.end(); ++next) (*next)->Move(nDelta);
    return nDelta;
}

int CKvoPDockBar::SetRowHeight(CKvoPDockBarRow* pRow, int nHeight, BOOL bAdjustLayout) {
    int diff = nHeight - pRow->GetHeight();
    if (diff == 0) return 0;
    // A non-empty row cannot shrink below what its bars need. For example, for a 30-pixel row
    // whose bars need 26, a request for 24 returns 0, while 26 is applied and returns -4.
    if (diff < 0 && !pRow->IsEmpty()) {
        CSize size = pRow->CalcFixedLayout(FALSE, IsHorizontal());
        int needed = IsHorizontal() ? size.cy : size.cx;
        if (nHeight < needed) return 0;
    }
    int applied = ResizeRow(pRow, diff);
    if (applied) ResizeByDelta(applied, bAdjustLayout);
    return diff;
}

void CKvoPDockBar::ShowRow(CKvoPDockBarRow* pRow, BOOL bShow, BOOL) {
    auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
    if (it == m_rows.end()) return;
    size_t pos = (size_t)(it - m_rows.begin());
    // ShowRow only moves the later rows out or back; it leaves the window size as it is. Hiding
    // forces the move, because the row may still count as visible at this point.
    if (bShow)
        OnInsertRow(pos);
    else
        OnRemoveRow(pos, TRUE);
}

void CKvoPDockBar::ShowRowOf(CKvoPDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout) {
    ShowRow(pRow, bShow, bAdjustLayout);
    // The window then grows or shrinks by the row's height to match.
    ResizeByDelta(bShow ? pRow->GetHeight() : -pRow->GetHeight(), bAdjustLayout);
}

void CKvoPDockBar::SwapRows(CKvoPDockBarRow* pFirst, CKvoPDockBarRow* pSecond) {
    int i1 = GetRowIndex(pFirst), i2 = GetRowIndex(pSecond);
    if (i1 < 0 || i2 < 0) return;
    // Only neighbouring visible rows swap, and hidden rows in between are skipped. For example, a
    // first row at offset 0 with height 26 and a second at 26 with height 30 end up as second at 0
    // and first at 30.
    if (StepToVisibleRow(i1, TRUE) == i2) {
        pSecond->Move(-pFirst->GetHeight());
        pFirst->Move(pSecond->GetHeight());
    } else if (StepToVisibleRow(i1, FALSE) == i2) {
        pFirst->Move(-pSecond->GetHeight());
        pSecond->Move(pFirst->GetHeight());
    } else {
        // Rows that are not neighbours stay where they are.
        return;
    }
    std::swap(m_rows[i1], m_rows[i2]);
    // The visible bars take their virtual rectangles again from the rows' new offsets.
    RefreshVirtualRects();
}

int CKvoPDockBar::StepToVisibleRow(int nPos, BOOL bForward) const {
    int n = (int)m_rows.size();
    if (n == 0) return -1;
    // A negative position starts the walk before the first row (forward) or after the last
    // (backward). For example, StepToVisibleRow(-1, TRUE) gives the first visible row. The result
    // is -1 when no visible row is found.
    int i = nPos < 0 ? (bForward ? -1 : n) : nPos;
    for (i += bForward ? 1 : -1; i >= 0 && i < n; i += bForward ? 1 : -1)
        if (m_rows[i]->IsVisible()) return i;
    return -1;
}

CKvoPDockBarRow* CKvoPDockBar::FindRowAtPoint(CPoint ptScreen, BOOL& bBeforeAll) const {
    bBeforeAll = FALSE;
    for (auto* row : m_rows)
        if (row->IsVisible() && row->GetRowScreenRect().PtInRect(ptScreen)) return row;
    CRect window;
    GetWindowRect(&window);
    // bBeforeAll tells a point above the dock bar (horizontal) or to its left (vertical) from one
    // past its far side.
    bBeforeAll = IsHorizontal() ? ptScreen.y < window.top : ptScreen.x < window.left;
    return nullptr;
}

CKvoPDockBarRow* CKvoPDockBar::FindRowOfBar(const CKvoPBaseControlBar* pBar) const {
    for (auto* row : m_rows)
        for (auto* bar : row->Bars())
            if ((const CKvoPBaseControlBar*)bar == pBar) return row;
    return nullptr;
}

int CKvoPDockBar::GetRowIndex(const CKvoPDockBarRow* pRow) const {
    auto it = std::find(m_rows.begin(), m_rows.end(), pRow);
    return it == m_rows.end() ? -1 : (int)(it - m_rows.begin());
}

void CKvoPDockBar::RefreshVirtualRects() {
    for (auto* row : m_rows)
        for (auto* bar : row->Bars())
            if (bar->GetStyle() & WS_VISIBLE) bar->UpdateVirtualRect();
}

// --- Bars -----------------------------------------------------------------------------------

void CKvoPDockBar::DockControlBar(CKvoPControlBar* pBar, int nMethod, LPCRECT lpRect) {
    // A bar already listed here is not docked twice.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) != m_bars.end()) return;
    CRect rect = lpRect ? CRect(*lpRect) : CRect();
    BOOL horz = IsHorizontal();
    CSize size = pBar->CalcFixedLayout(FALSE, horz);
    // Any new row this call creates gets the bar's thickness across the dock bar.
    int thickness = horz ? size.cy : size.cx;
    CKvoPDockBarRow* row = nullptr;
    BOOL beforeAll = FALSE;
    BOOL methodOneMiss = FALSE;
    // When docking by mouse, a miss is remembered so that a cursor before the dock bar puts the
    // new row first.
    if (nMethod == KvoDockByMouse) {
        CPoint pt;
        ::GetCursorPos(&pt);
        row = FindRowAtPoint(pt, beforeAll);
        methodOneMiss = row == nullptr;
    } else if (nMethod == KvoDockByDblClick || nMethod == KvoDockByRect) {
        CKvoPRecentPlacement& recent = pBar->RecentPlacement();
        // A double-click goes back to the row last recorded for the bar, as long as that row is
        // still in this dock bar.
        if (nMethod == KvoDockByDblClick && recent.recentRow && GetRowIndex(recent.recentRow) >= 0) {
            row = recent.recentRow;
        } else if (CKvoPDockManager::s_bRestoring) {
            // A stored row index is trusted only so far: a damaged one cannot make the
            // dock bar grow without bound.
            int index = std::clamp(recent.recentRowIndex, 0, (int)m_rows.size() + kMaxRestoredExtraRows);
            // Rows are added until the index exists. If AddRow fails the loop stops, no row is
            // chosen, and a new row is appended further down.
            while ((int)m_rows.size() <= index)
                if (!AddRow(-1, thickness)) break;
            if (index < (int)m_rows.size()) row = m_rows[index];
        } else {
            int index = recent.recentRowIndex;
            BOOL exists = index >= 0 && index < (int)m_rows.size();
            CRect recentScreen = recent.dockedRect;
            ClientToScreen(&recentScreen);
            if (nMethod == KvoDockByDblClick && exists) {
                row = m_rows[index];
            } else if (nMethod == KvoDockByDblClick) {
                if (!recent.dockedRect.IsRectEmpty()) row = FindRowAtPoint(recentScreen.TopLeft(), beforeAll);
            } else if (lpRect && !rect.IsRectEmpty()) {
                row = FindRowAtPoint(rect.TopLeft(), beforeAll);
            }
            // A double-click docks the bar at its recorded rectangle, in screen coordinates.
            if (nMethod == KvoDockByDblClick) rect = recentScreen;
        }
    }
    // A new row follows the found row when that row is exclusive, or when the bar's row flag is
    // set and the row already holds bars. An empty, non-exclusive row always takes the bar.
    if (row && !(!row->IsExclusive() && (pBar->IsRowFlagClear() || row->IsEmpty()))) {
        // The row cannot take the bar: a new row right after it.
        row = AddRow(GetRowIndex(row) + 1, thickness);
    } else if (!row) {
        // Without a row, the new one goes first only when a mouse dock missed on the near side;
        // otherwise it is appended.
        row = AddRow(methodOneMiss && beforeAll ? 0 : -1, thickness);
    }
    if (!row) return;
    row->AddControlBar(pBar, nMethod, rect.IsRectEmpty() ? nullptr : &rect);
    CSize after = pBar->CalcFixedLayout(FALSE, horz);
    // If docking changed the bar's layout, the row takes the new thickness.
    if (after != size) SetRowHeight(row, horz ? after.cy : after.cx, TRUE);
    m_bars.push_back(pBar);
    RecalcParentLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
}

// The bar is placed just before the existing bar, 10 pixels away. For example, in a horizontal
// dock bar an existing left edge of 200 with a width of 80 gives the span 110 to 190.
BOOL CKvoPDockBar::DockBesideBar(CKvoPControlBar* pBar, CKvoPControlBar* pExisting) {
    CKvoPDockBarRow* row = FindRowOfBar(pExisting);
    if (!row) return FALSE;
    CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    CRect existing;
    pExisting->GetWindowRect(&existing);
    CRect rect;
    if (IsHorizontal())
        rect = CRect(existing.left - size.cx - 10, existing.top, existing.left - 10, existing.bottom);
    else
        rect = CRect(existing.left, existing.top - size.cy - 10, existing.right, existing.top - 10);
    pBar->AttachToDockBar(this, KvoDockByRect);
    // The row counts hidden bars only during this one placement.
    row->m_bIncludeHidden = TRUE;
    row->AddControlBar(pBar, KvoDockByRect, &rect);
    row->m_bIncludeHidden = FALSE;
    auto it = std::find(m_bars.begin(), m_bars.end(), (CKvoPBaseControlBar*)pExisting);
    // In m_bars the new bar sits just before the existing one; if the existing bar is not listed,
    // it is appended.
    m_bars.insert(it, pBar);
    RecalcParentLayout();
    RefreshVirtualRects();
    return TRUE;
}

void CKvoPDockBar::RemoveControlBar(CKvoPBaseControlBar* pBar) {
    auto it = std::find(m_bars.begin(), m_bars.end(), pBar);
    if (it != m_bars.end()) m_bars.erase(it);
    // The bar leaves both m_bars and its row. A bar in neither list changes nothing.
    if (CKvoPDockBarRow* row = FindRowOfBar(pBar)) row->RemoveControlBar(static_cast<CKvoPControlBar*>(pBar));
}

BOOL CKvoPDockBar::ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay) {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, pBar);
    CKvoPDockBarRow* row = FindRowOfBar(pBar);
    // Bars that are not CKvoPControlBar, or that no row holds, report FALSE.
    if (!bar || !row) return FALSE;
    return row->ShowControlBar(bar, bShow, bDelay);
}

CKvoPBaseControlBar* CKvoPDockBar::ControlBarFromPoint(CPoint pt) {
    for (auto* bar : m_bars) {
        CRect rect;
        bar->GetWindowRect(&rect);
        // The first bar in m_bars order whose window contains the screen point is returned.
        if (rect.PtInRect(pt)) return bar;
    }
    return nullptr;
}

CKvoPControlBar* CKvoPDockBar::FindBarByID(UINT nID) const {
    for (auto* bar : m_bars)
        if ((UINT)bar->GetDlgCtrlID() == nID) return DYNAMIC_DOWNCAST(CKvoPControlBar, bar);
    return nullptr;
}

void CKvoPDockBar::RecalcParentLayout() {
    // Nothing is laid out unless the parent is a CKvoPFrameWnd.
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetParent())) frame->AdjustDockingLayout();
}

BOOL CKvoPDockBar::MoveBarWindow(CKvoPControlBar* pBar, const CRect& rect, UINT nFlags) {
    return ::SetWindowPos(pBar->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          nFlags | SWP_NOACTIVATE);
}

BOOL CKvoPDockBar::OnBarDragged(CKvoPControlBar* pBar, int dx, int dy) {
    CKvoPDockBarRow* row = FindRowOfBar(pBar);
    if (!row) return FALSE;
    // The virtual rectangle has followed the mouse (dx, dy are this step's part of it).
    CRect moved;
    pBar->GetVirtualRect(moved);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CKvoPDockBar* under = nullptr;
    // A dock bar under the cursor means the bar is leaving this one.
    if (pBar->FindDockBarUnderCursor(CKvoPDockManager::s_nDockSensitivity, under)) {
        // Leaving the dock bar floats the bar; when it cannot float it stays.
        CRect window;
        pBar->GetWindowRect(&window);
        window.OffsetRect(dx, dy);
        // Success is reported only when the bar floated and no longer has a parent dock bar.
        // Otherwise it tries to dock into the bar under the cursor.
        if (pBar->FloatControlBar(window, KvoDockByMouse, true) && !pBar->GetParentDockBar()) return TRUE;
        return pBar->DockIntoBarUnderCursor();
    }
    CRect rowRect = row->GetRowScreenRect();
    BOOL beforeAll = FALSE;
    CKvoPDockBarRow* centreRow = FindRowAtPoint(moved.CenterPoint(), beforeAll);
    BOOL horz = IsHorizontal();
    int a = horz ? rowRect.bottom - moved.bottom : rowRect.right - moved.right;
    int b = horz ? rowRect.top - moved.top : rowRect.left - moved.left;
    // displacement is whichever edge difference, near or far, has the smaller magnitude. For
    // example, a row from 0 to 26 and a moved rectangle from 20 to 42 give -16 and -20, so -16.
    int displacement = std::abs(a) < std::abs(b) ? a : b;
    CRect window;
    pBar->GetWindowRect(&window);
    int thickness = horz ? window.Height() : window.Width();
    // Two thirds of the bar's thickness; for example, 22 gives 14, so the -16 above counts as a
    // move out of the row.
    int threshold = 2 * thickness / 3;
    if (std::abs(displacement) > threshold) {
        int rowHeight = row->GetHeight();
        // A bar that shares its row with other visible bars gets a new row of its own. A positive
        // displacement puts the new row before the current one, a negative one before the next
        // visible row.
        if (row->GetVisibleBarCount() > 1 && displacement < rowHeight) {
            int pos = GetRowIndex(row);
            int insertAt = pos;
            if (displacement < 0) {
                int next = StepToVisibleRow(pos, TRUE);
                insertAt = next < 0 ? (int)m_rows.size() : next;
            }
            row->RemoveControlBar(pBar);  // the old row stays: it holds the other bars
            CKvoPDockBarRow* newRow = AddRow(insertAt, thickness);
            if (newRow) newRow->AddControlBarAtPosition(pBar, TRUE);
            RecalcParentLayout();
            return FALSE;
        }
        // Otherwise the bar joins the row under its centre. When either row is exclusive, the two
        // rows swap places instead.
        if (centreRow && centreRow != row) {
            if (row->IsExclusive() || centreRow->IsExclusive()) {
                SwapRows(row, centreRow);
            } else {
                row->RemoveControlBar(pBar);  // may delete the old row
                centreRow->AddControlBarAtPosition(pBar, TRUE);
            }
            RecalcParentLayout();
            return FALSE;
        }
    }
    // A displacement of at least the row's height that changed no row leaves the bar where it is.
    // Smaller ones slide it along its row.
    if (std::abs(displacement) >= rowRect.Height()) return FALSE;
    row->DragBarAlongRow(pBar, dx, dy, TRUE);
    return FALSE;
}

void CKvoPDockBar::FitRowsToNewSize(CRect rectNew) {
    CRect client;
    GetClientRect(&client);
    for (auto* row : m_rows) {
        // A row keeps its bars fitted when the size is unchanged. Otherwise it gets the side that
        // changed, whether it grew and by how much; for example, a width going from 800 to 760
        // passes FALSE and 40.
        if (rectNew.Size() == client.Size()) {
            row->FitBarsInRow(nullptr);
        } else if (rectNew.Width() != client.Width()) {
            row->OnDockBarResized(rectNew, 2, rectNew.Width() > client.Width(),
                                  std::abs(rectNew.Width() - client.Width()));
        } else {
            row->OnDockBarResized(rectNew, 6, rectNew.Height() > client.Height(),
                                  std::abs(rectNew.Height() - client.Height()));
        }
    }
}

// --- Messages -------------------------------------------------------------------------------

BOOL CKvoPDockBar::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // The visual manager fills the whole client area, and returning TRUE skips the default erase.
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, GetFacts(), client, client, FALSE);
    return TRUE;
}

void CKvoPDockBar::OnDestroy() {
    // The dock bar is removed from the dock manager before default destruction runs.
    RemoveFromDockManager(FALSE, FALSE, FALSE);
    Default();
}

void CKvoPDockBar::OnContextMenu(CWnd*, CPoint pos) {
    // No context menu appears while any of its bars is being dragged.
    if (IsDragMode()) return;
    CFrameWnd* top = KvoGetTopFrame(this);
    // The menu is offered by the top-level frame; without one nothing is shown.
    if (top) OnBarContextMenu(top, pos);
}
