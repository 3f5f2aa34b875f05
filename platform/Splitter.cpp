/*
 * Lays out a fixed grid of pane windows, each a child whose control ID encodes its row and column,
 * with splitter bars in the gaps between shown columns and rows. Sizes come from per-row and
 * per-column records: LayoutAxis turns ideal and minimum sizes into current sizes, and
 * RecalcLayout moves the panes to match. The bar rectangles used for painting, hit testing and
 * dragging are all derived from those current sizes, so they hold only until the next layout. A
 * drag runs OnLButtonDown, OnMouseMove and StopTracking in turn; the drop rewrites the tracked
 * item's ideal size and lays the grid out again.
 */
#include "platform/Splitter.h"
#include <algorithm>
#include <functional>
#include "platform/Dc.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    // The row and column counts are fixed here. Counts outside 1..maxRows and 1..maxCols, or a
    // window that already exists, make nothing.
    if (m_hWnd || nRows < 1 || nRows > maxRows || nCols < 1 || nCols > maxCols) return FALSE;
    m_rows.assign(nRows, CRowColInfo{});
    m_cols.assign(nCols, CRowColInfo{});
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!cls) return FALSE;
    CRect rect;
    // The splitter starts at the parent's client size; without a parent window, rect is not filled
    // here.
    if (pParentWnd && pParentWnd->m_hWnd) pParentWnd->GetClientRect(&rect);
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Each cell takes one pane. An out-of-range or occupied cell, or a class that does not derive from
// CWnd, is refused. sizeInit becomes the ideal width of the column and the ideal height of the
// row, so the last call for a column or row sets them.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
    if (!m_hWnd || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return FALSE;
    if (GetPane(row, col) || !pViewClass || !pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))) return FALSE;
    CObject* object = pViewClass->CreateObject();
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, object);
    // The created object is deleted when it is not a window.
    if (!pWnd) {
        delete object;
        return FALSE;
    }
    m_cols[col].nIdealSize = sizeInit.cx;
    m_rows[row].nIdealSize = sizeInit.cy;
    // A pane made in a hidden column starts invisible, as HideColumn left the other panes of that
    // column.
    DWORD style = WS_CHILD | (m_cols[col].bHidden ? 0 : WS_VISIBLE);
    CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    if (!pWnd->Create(nullptr, nullptr, style, rect, this, IdFromRowCol(row, col), pContext)) return FALSE;
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (!m_hWnd || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return nullptr;
    // Panes are found only through their control IDs within the splitter.
    HWND h = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return h ? CWnd::FromHandle(h) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const {
    if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd) return FALSE;
    // The control ID's offset encodes the cell as row * 16 + col, so offset 33 is row 2, column 1.
    // IDs below the first pane ID, and rows or columns past the grid, are rejected.
    int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    int row = id / 16, col = id % 16;
    if (id < 0 || row >= GetRowCount() || col >= GetColumnCount()) return FALSE;
    if (pRow) *pRow = row;
    if (pCol) *pCol = col;
    return TRUE;
}

// Negative sizes are clamped to 0. The layout is not redone here; the next RecalcLayout applies
// the new values.
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    if (col < 0 || col >= GetColumnCount()) return;
    m_cols[col].nIdealSize = std::max(0, cxIdeal);
    m_cols[col].nMinSize = std::max(0, cxMin);
}

// An out-of-range column reports 0 for both values.
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    cxCur = cxMin = 0;
    if (col < 0 || col >= GetColumnCount()) return;
    cxCur = m_cols[col].nCurSize;
    cxMin = m_cols[col].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    if (row < 0 || row >= GetRowCount()) return;
    m_rows[row].nIdealSize = std::max(0, cyIdeal);
    m_rows[row].nMinSize = std::max(0, cyMin);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    cyCur = cyMin = 0;
    if (row < 0 || row >= GetRowCount()) return;
    cyCur = m_rows[row].nCurSize;
    cyMin = m_rows[row].nMinSize;
}

void CSplitterWnd::HideColumn(int col) {
    if (col < 0 || col >= GetColumnCount() || m_cols[col].bHidden) return;
    // The last shown column stays.
    int shown = 0;
    for (auto& c : m_cols) shown += !c.bHidden;
    if (shown <= 1) return;
    m_cols[col].bHidden = TRUE;
    for (int row = 0; row < GetRowCount(); ++row)
        if (CWnd* pane = GetPane(row, col)) pane->ShowWindow(SW_HIDE);
    RecalcLayout();
}

void CSplitterWnd::ShowColumn(int col) {
    if (col < 0 || col >= GetColumnCount() || !m_cols[col].bHidden) return;
    m_cols[col].bHidden = FALSE;
    for (int row = 0; row < GetRowCount(); ++row)
        if (CWnd* pane = GetPane(row, col)) pane->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

BOOL CSplitterWnd::IsColumnHidden(int col) const {
    return col >= 0 && col < GetColumnCount() && m_cols[col].bHidden;
}

// --- Layout -----------------------------------------------------------------------------

void CSplitterWnd::LayoutAxis(std::vector<CRowColInfo>& items, int total, int gap) {
    std::vector<int> shown;
    for (int i = 0; i < (int)items.size(); ++i) {
        items[i].nCurSize = 0;
        if (!items[i].bHidden) shown.push_back(i);
    }
    if (shown.empty()) return;
    int left = total - gap * ((int)shown.size() - 1);
    for (size_t k = 0; k < shown.size(); ++k) {
        CRowColInfo& item = items[shown[k]];
        if (k + 1 == shown.size()) {
            item.nCurSize = std::max(0, left);
            break;
        }
        // What the shown items after this one need at least.
        int needAfter = 0;
        for (size_t j = k + 1; j < shown.size(); ++j) needAfter += items[shown[j]].nMinSize;
        int size = std::max(item.nIdealSize, item.nMinSize);
        // If what remains after the later minimums is below this item's minimum, the minimum still
        // wins here, and the clamp below then limits it to what is left.
        size = std::min(size, std::max(item.nMinSize, left - needAfter));
        size = std::clamp(size, 0, std::max(0, left));
        item.nCurSize = size;
        left -= size;
    }
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    LayoutAxis(m_cols, client.Width(), m_cxSplitterGap);
    LayoutAxis(m_rows, client.Height(), m_cySplitterGap);
    // All panes are moved in one batch. If DeferWindowPos fails, the handle becomes null and the
    // remaining panes keep their places.
    HDWP hdwp = ::BeginDeferWindowPos(GetRowCount() * GetColumnCount());
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = 0;
        for (int col = 0; col < GetColumnCount(); ++col) {
            // A hidden column adds no width, so the columns after it close up.
            if (m_cols[col].bHidden) continue;
            if (CWnd* pane = GetPane(row, col)) {
                CRect cell(x, y, x + m_cols[col].nCurSize, y + m_rows[row].nCurSize);
                // Each pane sits inside its cell, inset by the border sizes, and is never given a
                // negative size.
                cell.DeflateRect(m_cxBorder, m_cyBorder);
                if (cell.right < cell.left) cell.right = cell.left;
                if (cell.bottom < cell.top) cell.bottom = cell.top;
                if (hdwp)
                    hdwp = ::DeferWindowPos(hdwp, pane->m_hWnd, nullptr, cell.left, cell.top, cell.Width(),
                                            cell.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            x += m_cols[col].nCurSize + m_cxSplitterGap;
        }
        // A hidden row likewise adds no height.
        if (!m_rows[row].bHidden) y += m_rows[row].nCurSize + m_cySplitterGap;
    }
    if (hdwp) ::EndDeferWindowPos(hdwp);
    // The whole client area is redrawn so that bars and borders follow the new sizes.
    Invalidate(TRUE);
}

// The bar after column col is the gap-wide strip following the shown columns up to col, and it
// spans the full height. With columns of 100 and 150 and a gap of 6, column 0's bar runs from x
// 100 to 106.
CRect CSplitterWnd::ColumnBarRect(int col) const {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    int x = 0;
    for (int c = 0; c <= col && c < GetColumnCount(); ++c)
        if (!m_cols[c].bHidden) x += m_cols[c].nCurSize + m_cxSplitterGap;
    return CRect(x - m_cxSplitterGap, 0, x, client.bottom);
}

CRect CSplitterWnd::RowBarRect(int row) const {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    int y = 0;
    for (int r = 0; r <= row && r < GetRowCount(); ++r)
        if (!m_rows[r].bHidden) y += m_rows[r].nCurSize + m_cySplitterGap;
    return CRect(0, y - m_cySplitterGap, client.right, y);
}

// A bar follows every shown column that has a shown column after it.
static int HitBar(const std::vector<bool>& hidden, const std::function<CRect(int)>& barRect, CPoint pt) {
    // The last shown item has no bar after it, so only earlier shown items are tested; with one
    // shown item, nothing is ever hit.
    int lastShown = -1;
    for (int i = (int)hidden.size() - 1; i >= 0; --i)
        if (!hidden[i]) {
            lastShown = i;
            break;
        }
    for (int i = 0; i < lastShown; ++i)
        if (!hidden[i] && barRect(i).PtInRect(pt)) return i;
    return -1;
}

int CSplitterWnd::HitColumnBar(CPoint pt) const {
    std::vector<bool> hidden;
    for (auto& c : m_cols) hidden.push_back(c.bHidden);
    return HitBar(
        hidden, [this](int i) { return ColumnBarRect(i); }, pt);
}

int CSplitterWnd::HitRowBar(CPoint pt) const {
    std::vector<bool> hidden;
    for (auto& r : m_rows) hidden.push_back(r.bHidden);
    return HitBar(
        hidden, [this](int i) { return RowBarRect(i); }, pt);
}

// --- Painting ---------------------------------------------------------------------------

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) {
    // Without a DC the rectangle is only invalidated, so it is painted on the next WM_PAINT.
    if (!pDC) {
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect r = rect;
    switch (nType) {
    // A border is a double sunken frame with no fill, so the pane inside it is not painted over.
    case splitBorder:
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE));
        return;
    // A box is a double raised frame that is then filled; bars, intersections and any other kind
    // are only filled.
    case splitBox:
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOWFRAME));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        r.DeflateRect(1, 1);
        break;
    default: break;
    }
    pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
}

// Paints in three passes: first the cell borders, then a bar after each shown column and row that
// has a shown one after it, and last the crossings of column and row bars.
void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (m_rows[row].bHidden) continue;
        int x = 0;
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (m_cols[col].bHidden) continue;
            CRect cell(x, y, x + m_cols[col].nCurSize, y + m_rows[row].nCurSize);
            // Borders are drawn only when both border sizes are positive and the cell has area.
            if (m_cxBorder > 0 && m_cyBorder > 0 && !cell.IsRectEmpty()) OnDrawSplitter(&dc, splitBorder, cell);
            x += m_cols[col].nCurSize + m_cxSplitterGap;
        }
        y += m_rows[row].nCurSize + m_cySplitterGap;
    }
    std::vector<bool> hiddenCols, hiddenRows;
    for (auto& c : m_cols) hiddenCols.push_back(c.bHidden);
    for (auto& r : m_rows) hiddenRows.push_back(r.bHidden);
    auto lastShown = [](const std::vector<bool>& hidden) {
        for (int i = (int)hidden.size() - 1; i >= 0; --i)
            if (!hidden[i]) return i;
        return -1;
    };
    int lastCol = lastShown(hiddenCols), lastRow = lastShown(hiddenRows);
    for (int col = 0; col < lastCol; ++col)
        if (!m_cols[col].bHidden) OnDrawSplitter(&dc, splitBar, ColumnBarRect(col));
    for (int row = 0; row < lastRow; ++row)
        if (!m_rows[row].bHidden) OnDrawSplitter(&dc, splitBar, RowBarRect(row));
    for (int col = 0; col < lastCol; ++col) {
        if (m_cols[col].bHidden) continue;
        for (int row = 0; row < lastRow; ++row) {
            if (m_rows[row].bHidden) continue;
            CRect both;
            CRect a = ColumnBarRect(col), b = RowBarRect(row);
            if (both.IntersectRect(a, b)) OnDrawSplitter(&dc, splitIntersection, both);
        }
    }
}

void CSplitterWnd::OnSize(UINT nType, int, int) {
    // Default handling runs first. A minimised splitter keeps its previous layout.
    Default();
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// --- Tracking ---------------------------------------------------------------------------

void CSplitterWnd::DrawTracker(const CRect* pRect) {
    HDC hdc = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    CSize thick(pRect ? pRect->Width() : 0, pRect ? pRect->Height() : 0);
    // Takes half the bar's width and height, rounded up, so a 5-pixel bar gives 3.
    thick.cx = (thick.cx + 1) / 2;
    thick.cy = (thick.cy + 1) / 2;
    // Each call inverts: the same rectangle twice leaves the pixels as they were.
    AfxDrawDragRect(&dc, pRect, thick, nullptr, CSize(0, 0));
    dc.Detach();
    ::ReleaseDC(m_hWnd, hdc);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_bTracking) return;
    // Column bars are tested first, so at a crossing the column bar is the one dragged.
    int col = HitColumnBar(point), row = -1;
    if (col < 0) row = HitRowBar(point);
    if (col < 0 && row < 0) return;
    m_bTrackingColumn = col >= 0;
    m_nTrackIndex = col >= 0 ? col : row;
    m_rectTracker = m_bTrackingColumn ? ColumnBarRect(col) : RowBarRect(row);
    // The grab point's offset inside the bar keeps the bar from jumping to the cursor on the first
    // move.
    m_ptTrackOffset = CPoint(point.x - m_rectTracker.left, point.y - m_rectTracker.top);
    // The bar may move between the minimums of the two neighbours.
    GetClientRect(&m_rectLimit);
    auto& items = m_bTrackingColumn ? m_cols : m_rows;
    int start = 0;
    // start is where the tracked item begins: the sizes of the shown items before it plus their
    // gaps.
    for (int i = 0; i < m_nTrackIndex; ++i)
        if (!items[i].bHidden) start += items[i].nCurSize + (m_bTrackingColumn ? m_cxSplitterGap : m_cySplitterGap);
    // HitBar only returns items that have a shown item after them, so next always finds one within
    // the vector.
    int next = m_nTrackIndex + 1;
    while (next < (int)items.size() && items[next].bHidden) ++next;
    int gap = m_bTrackingColumn ? m_cxSplitterGap : m_cySplitterGap;
    // The bar's near edge may not go below the tracked item's minimum, so with start 0 and a
    // minimum of 20 it stops at 20. The upper bound comes from the current sizes of the tracked
    // and next items, less the next item's minimum.
    int low = start + items[m_nTrackIndex].nMinSize;
    int high = start + items[m_nTrackIndex].nCurSize + gap + items[next].nCurSize - items[next].nMinSize;
    // When the minimums leave no room, both bounds are equal and the bar cannot move.
    if (high < low) high = low;
    if (m_bTrackingColumn) {
        m_rectLimit.left = low;
        // The far limit includes the bar's own width, so OnMouseMove subtracts that width when it
        // clamps the near edge.
        m_rectLimit.right = high + gap;
    } else {
        m_rectLimit.top = low;
        m_rectLimit.bottom = high + gap;
    }
    m_bTracking = TRUE;
    // Capture keeps mouse moves arriving when the cursor leaves the bar, and focus lets Escape
    // reach OnKeyDown.
    SetCapture();
    SetFocus();
    // The tracker is drawn inverted over the bar, and StopTracking inverts it once more to remove
    // it.
    DrawTracker(&m_rectTracker);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_bTracking) return;
    CRect rect = m_rectTracker;
    if (m_bTrackingColumn) {
        // The grab offset is taken off the cursor, and the bar's near edge is clamped between the
        // limits; the bar moves only along the dragged axis.
        int x = std::clamp((int)(point.x - m_ptTrackOffset.x), (int)m_rectLimit.left,
                           (int)(m_rectLimit.right - rect.Width()));
        rect.OffsetRect(x - rect.left, 0);
    } else {
        int y = std::clamp((int)(point.y - m_ptTrackOffset.y), (int)m_rectLimit.top,
                           (int)(m_rectLimit.bottom - rect.Height()));
        rect.OffsetRect(0, y - rect.top);
    }
    // Nothing is drawn when the bar did not move. Otherwise the old tracker is erased by inverting
    // it again before the new one is drawn.
    if (rect == m_rectTracker) return;
    DrawTracker(&m_rectTracker);
    m_rectTracker = rect;
    DrawTracker(&m_rectTracker);
}

void CSplitterWnd::StopTracking(BOOL bAccept) {
    if (!m_bTracking) return;
    // The flag is cleared first, so any call made while this one runs returns at once.
    m_bTracking = FALSE;
    DrawTracker(&m_rectTracker);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (!bAccept) return;
    auto& items = m_bTrackingColumn ? m_cols : m_rows;
    int start = 0;
    for (int i = 0; i < m_nTrackIndex; ++i)
        if (!items[i].bHidden) start += items[i].nCurSize + (m_bTrackingColumn ? m_cxSplitterGap : m_cySplitterGap);
    // The new ideal size is the bar's near edge minus the item's start. The items after it are
    // laid out again from their own ideal sizes, and the last takes what is left.
    int pos = m_bTrackingColumn ? m_rectTracker.left : m_rectTracker.top;
    items[m_nTrackIndex].nIdealSize = std::max(0, pos - start);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
    StopTracking(TRUE);
}

// Losing the mouse mode cancels a drag without changing any size.
LRESULT CSplitterWnd::OnCancelMode(WPARAM, LPARAM) {
    StopTracking(FALSE);
    return Default();
}

// Escape cancels a drag and leaves the sizes as they were; other keys get the default handling.
void CSplitterWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    if (m_bTracking && nChar == VK_ESCAPE)
        StopTracking(FALSE);
    else
        Default();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The cursor position is read afresh in client coordinates. During a drag the cursor shows the
    // tracked axis wherever the mouse is.
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (HitColumnBar(pt) >= 0 || (m_bTracking && m_bTrackingColumn)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        if (HitRowBar(pt) >= 0 || m_bTracking) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
            return TRUE;
        }
    }
    return (BOOL)Default();
}
