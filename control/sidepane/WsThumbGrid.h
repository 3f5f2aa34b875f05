// CWsThumbGrid: the scrolling grid of cells under the side pane's thumbnail lists (pages,
// page objects, file entries). Cells of one size are wrapped into as many columns as the
// client width takes (at least one) and scroll vertically; the view is one pixel wide in
// content, so it never scrolls sideways.
//
// A grid supplies its item count, its cell size and the painting of one cell. Painting
// goes through a memory DC of the client's size and covers only the rows in view.
#pragma once
#include "platform/View.h"

class CMemDC;

class CWsThumbGrid : public CScrollView {
    DECLARE_DYNAMIC(CWsThumbGrid)
public:
    // Lays out again when the item count changed, then repaints.
    void Refresh();
    // The columns that fit the client width, and the scroll extent of the items' rows.
    void UpdateLayout();
    int GetColumns() const;
    // The cell origin of an item in content coordinates, and its whole cell.
    CPoint CellOrigin(int index) const;
    CRect GetCellRect(int index) const;
    // The item under a client point, -1 for none.
    int HitCell(CPoint client) const;

    virtual CSize GetCellSize() const = 0;

    void OnDraw(CDC* pDC) override;

protected:
    CWsThumbGrid() = default;
    // The items to show; -1 when there is nothing to list (no document), which leaves
    // the layout as it is and paints nothing.
    virtual int GetItemCount() const = 0;
    // Whether a new size lays the grid out (the grid is bound to what it lists).
    virtual bool CanLayOut() const { return GetItemCount() >= 0; }
    // Paints item `index` into `cell` of the memory DC (client coordinates); `target` is
    // the view's own DC. False stops the painting (the items changed meanwhile).
    virtual bool DrawCell(CDC* target, CMemDC& memory, int index, const CRect& cell) = 0;

    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    int m_nLaidOut = 0;

    DECLARE_MESSAGE_MAP()
};
