/*
 * Implements the grid's geometry, hit testing, layout and buffered painting, built on CScrollView
 * and the three virtuals a subclass supplies. The column count is recomputed from the client width
 * on every call, so cell origins, hit tests and painting agree after any resize. Only the scroll
 * extent and the laid-out count m_nLaidOut are stored. Refresh lays out again only when the count
 * has changed; both sizing and scrolling end in a Refresh.
 */
#include "control/sidepane/WsThumbGrid.h"

#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"

IMPLEMENT_DYNAMIC(CWsThumbGrid, CScrollView)

BEGIN_MESSAGE_MAP(CWsThumbGrid, CScrollView)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CWsThumbGrid::GetColumns() const {
    CRect client;
    GetClientRect(&client);
    const int cell = GetCellSize().cx;
    // For example, a width of 250 with 120-pixel cells gives 2 columns, and a width of 100 still
    // gives 1. A zero cell width also gives 1, which avoids a division by zero.
    return cell > 0 ? std::max(1, (int)client.Width() / cell) : 1;
}

CPoint CWsThumbGrid::CellOrigin(int index) const {
    const int columns = GetColumns();
    const CSize cell = GetCellSize();
    // This returns content coordinates. For example, with 3 columns of 120 x 150 cells, index 4
    // lies at (120, 150).
    return CPoint((index % columns) * cell.cx, (index / columns) * cell.cy);
}

CRect CWsThumbGrid::GetCellRect(int index) const {
    return CRect(CellOrigin(index), GetCellSize());
}

int CWsThumbGrid::HitCell(CPoint client) const {
    const CPoint content = client + GetScrollPosition();
    const CSize cell = GetCellSize();
    // Points left of or above the content, or any point when a cell has no size, hit nothing.
    if (content.x < 0 || content.y < 0 || cell.cx <= 0 || cell.cy <= 0) return -1;
    const int columns = GetColumns();
    const int column = content.x / cell.cx, row = content.y / cell.cy;
    // The spare width to the right of the last whole column hits nothing.
    if (column >= columns) return -1;
    const int index = row * columns + column;
    // Empty cells in the last row, and every cell while the count is -1, give -1.
    return index < GetItemCount() ? index : -1;
}

void CWsThumbGrid::UpdateLayout() {
    m_nLaidOut = std::max(0, GetItemCount());
    const int columns = GetColumns();
    // This is a rounded-up division: 7 items in 3 columns give 3 rows. A content width of 1 keeps
    // horizontal scrolling off.
    const int rows = (m_nLaidOut + columns - 1) / columns;
    SetScrollSizes(MM_TEXT, CSize(1, rows * GetCellSize().cy));
}

void CWsThumbGrid::Refresh() {
    if (!m_hWnd) return;
    const int count = GetItemCount();
    // A count of -1 keeps the old layout but still repaints. Invalidate(FALSE) skips erasing,
    // because painting covers the whole client.
    if (count >= 0 && count != m_nLaidOut) UpdateLayout();
    Invalidate(FALSE);
}

void CWsThumbGrid::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    if (!CanLayOut()) return;
    // The second pass sees the scroll bar the first one may have added or removed.
    UpdateLayout();
    UpdateLayout();
    Refresh();
}

void CWsThumbGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    // The whole client is invalidated after each scroll, so rows brought into view are painted
    // through OnDraw.
    Refresh();
}

void CWsThumbGrid::OnDraw(CDC* pDC) {
    const int count = GetItemCount();
    // A hidden grid, or one with nothing to list, paints nothing.
    if (count < 0 || !IsWindowVisible()) return;
    const CSize cell = GetCellSize();
    if (cell.cx <= 0 || cell.cy <= 0) return;
    CRect client;
    GetClientRect(&client);
    const int columns = GetColumns();
    const CPoint scroll = GetScrollPosition();
    const int visibleRows = (client.Height() + cell.cy - 1) / cell.cy;
    // This picks the first item of the topmost, partly shown row. For example, with scroll 200,
    // 150-pixel cells and 3 columns, first is 3. last adds one more row, for a row cut at both
    // edges, and is capped at the count.
    const int first = columns * (scroll.y / cell.cy);
    const int last = std::min(first + columns * visibleRows + columns, count);
    // The buffer is at least 1 x 1 and starts near white, so cells left unpainted show that
    // background.
    CMemDC memory(pDC, std::max(1, (int)client.Width()), std::max(1, (int)client.Height()), kColourNearWhite);
    for (int i = first; i < last; ++i) {
        CRect r = GetCellRect(i);
        r.OffsetRect(0, -scroll.y);
        // When DrawCell returns false the loop stops, but the cells drawn so far are still copied.
        if (!DrawCell(pDC, memory, i, r)) break;
    }
    // CScrollView's OnPrepareDC has moved the DC origin by the scroll position, so destination y
    // scroll.y lands at the client's top.
    pDC->BitBlt(0, scroll.y, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}
