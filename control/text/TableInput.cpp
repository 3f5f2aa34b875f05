// Mouse and caret-key input of tables: parts under a point, clicks and drags in cells,
// margin selection of rows and columns, border drags, double clicks, and the caret keys
// that move from cell to cell.
#include <algorithm>

#include "control/base/EditState.h"
#include "control/text/TableElement.h"

namespace {

// The index of the first size whose range [edge, edge + size) holds the coordinate;
// before the first range 0, after the last the last index.
int IndexAt(const std::vector<int32_t>& sizes, int value) {
    // With sizes {100, 50}, a value 120 past kTableMargin gives 1, one 200 past gives the last
    // index 1, and any value below kTableMargin gives 0.
    int32_t edge = kTableMargin;
    if (value < edge) return 0;
    for (int i = 0; i < (int)sizes.size(); ++i) {
        if (value >= edge && value < edge + sizes[i]) return i;
        edge += sizes[i];
    }
    return sizes.empty() ? 0 : (int)sizes.size() - 1;
}

}  // namespace

// Clamped into the grid's rows, so any y gives an index; an empty grid gives 0.
int CTableElement::RowAt(int y) const {
    return IndexAt(GetRowHeights(), y);
}

int CTableElement::ColumnAt(int x) const {
    return IndexAt(GetColumnWidths(), x);
}

// Finds the cell's origin slot, collapses the range there and activates the cell; a cell not in
// this table changes nothing.
void CTableElement::SelectCellObject(CTableCell* cell) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c) == cell && cell->IsOriginAt(r, c)) {
                CurrentCell() = CCellCoord(r, c);
                AnchorCell() = CurrentCell();
                if (CEditState* state = GetEditState()) state->SetActiveObject(cell);
                return;
            }
}

bool CTableElement::HasTextSelection() {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsOriginAt(r, c) && GetCell(r, c)->HasSelection()) return true;
    return false;
}

// Row boundaries are tried first: boundary b lies below row b - 1, and a y within kTableBorderGrab
// of it is a border hit only when some cell in row b - 1 spans that row alone. The first near row
// boundary decides, so column boundaries are tried only when none is near.
uint32_t CTableElement::BorderTest(int x, int y, int* boundary) const {
    const std::vector<int32_t> heights = GetRowHeights();
    int32_t edge = kTableMargin;
    for (int b = 1; b <= rowCount; ++b) {
        edge += heights[b - 1];
        if (std::abs(edge - y) >= kTableBorderGrab) continue;
        for (int c = 0; c < columnCount; ++c) {
            const CTableCell* cell = GetCell(b - 1, c);
            // When every cell in row b - 1 also spans other rows, the point counts as a cell hit.
            if (cell->firstRow == b - 1 && cell->lastRow == b - 1) {
                if (boundary) *boundary = b;
                return kTableHitRowBorder;
            }
        }
        return kTableHitCell;
    }
    const std::vector<int32_t> widths = GetColumnWidths();
    edge = kTableMargin;
    for (int b = 1; b <= columnCount; ++b) {
        edge += widths[b - 1];
        if (std::abs(edge - x) >= kTableBorderGrab) continue;
        for (int r = 0; r < rowCount; ++r) {
            const CTableCell* cell = GetCell(r, b - 1);
            if (cell->firstColumn == b - 1 && cell->lastColumn == b - 1) {
                if (boundary) *boundary = b;
                return kTableHitColumnBorder;
            }
        }
        return kTableHitCell;
    }
    return kTableHitCell;
}

// 0 for an empty table; outside the cell area a point must lie in a margin band, so the corners
// give 0.
uint32_t CTableElement::HitTest(int x, int y) {
    if (rowCount < 1 || columnCount < 1) return 0;
    const int32_t W = width, H = height;
    if (IsInCellArea(x, y)) return BorderTest(x, y, nullptr);
    const bool rowBand = y > kTableMargin && y < H - kTableMargin;
    const bool columnBand = x > kTableMargin && x < W - kTableMargin;
    if (x < kTableMargin && rowBand) return kTableHitLeftMargin;
    if (x > W - kTableMargin && rowBand) return kTableHitRightMargin;
    if (y < kTableMargin && columnBand) return kTableHitTopMargin;
    if (y > H - kTableMargin && columnBand) return kTableHitBottomMargin;
    return 0;
}

// The hit code goes into the edit state so OnMouseMove and OnMouseUp continue the same gesture; a
// border press also stores its boundary there.
uint32_t CTableElement::OnMouseDown(int x, int y, bool shift) {
    const uint32_t code = HitTest(x, y);
    CEditState* state = GetEditState();
    if (state) state->hitCode = (int32_t)code;
    switch (code) {
    case kTableHitCell: ClickCell(x, y, shift); break;
    case kTableHitRowBorder:
    case kTableHitColumnBorder: {
        int boundary = 0;
        BorderTest(x, y, &boundary);
        if (state) state->dragBoundary = boundary;
        break;
    }
    case kTableHitLeftMargin:
    case kTableHitRightMargin: SelectRowAt(x, y); break;
    case kTableHitTopMargin:
    case kTableHitBottomMargin: SelectColumnAt(x, y); break;
    default: break;
    }
    return code;
}

// Shift onto a cell other than the anchor's extends the cell range; otherwise the press goes to
// the cell's paragraph in its text coordinates and the range collapses to that cell.
void CTableElement::ClickCell(int x, int y, bool shift) {
    const int r = RowAt(y), c = ColumnAt(x);
    CTableCell* cell = GetCell(r, c);
    if (shift && IsInGrid(AnchorCell()) && !cell->SameSpan(*GetCellAt(AnchorCell()))) {
        // The range runs from the anchor cell to the cell pressed; no cell takes the keys.
        CurrentCell() = CCellCoord(r, c);
        if (CEditState* state = GetEditState()) state->SetActiveObject(nullptr);
        return;
    }
    UINT32 unused = 0;
    cell->CParagraph::OnMouseDown(x - cell->textX, y - cell->textY, unused);
    CurrentCell() = CCellCoord(r, c);
    AnchorCell() = CurrentCell();
    ActivateCurrentCell();
}

// The current cell sits at the side pressed, column 0 for the left margin and the last column for
// the right, with the anchor at the other end; OnMouseMove then moves only the current row.
void CTableElement::SelectRowAt(int x, int y) {
    const int r = RowAt(y);
    if (x > width - kTableMargin) {
        AnchorCell() = CCellCoord(r, 0);
        CurrentCell() = CCellCoord(r, columnCount - 1);
    } else {
        CurrentCell() = CCellCoord(r, 0);
        AnchorCell() = CCellCoord(r, columnCount - 1);
    }
    ActivateCurrentCell();
}

// As SelectRowAt for columns: the current cell is at the pressed edge, row 0 from the top margin
// and the last row from the bottom.
void CTableElement::SelectColumnAt(int x, int y) {
    const int c = ColumnAt(x);
    if (y > height - kTableMargin) {
        CurrentCell() = CCellCoord(rowCount - 1, c);
        AnchorCell() = CCellCoord(0, c);
    } else {
        CurrentCell() = CCellCoord(0, c);
        AnchorCell() = CCellCoord(rowCount - 1, c);
    }
    ActivateCurrentCell();
}

// Over a cell other than the anchor's, the range runs from the anchor to it with no active cell;
// over the anchor's own cell the drag becomes a text selection inside it.
void CTableElement::ExtendCellSelection(int x, int y) {
    const CCellCoord under(RowAt(y), ColumnAt(x));
    // With no anchor in the grid, the range starts at the cell under the pointer.
    if (!IsInGrid(AnchorCell())) AnchorCell() = under;
    CTableCell* q = GetCellAt(under);
    CTableCell* s = GetCellAt(AnchorCell());
    if (!q->SameSpan(*s)) {
        CurrentCell() = under;
        if (CEditState* state = GetEditState()) state->SetActiveObject(nullptr);
        return;
    }
    CurrentCell() = AnchorCell();
    q->CParagraph::OnMouseMove(x - q->textX, y - q->textY, 0);
    ActivateCurrentCell();
}

// Acts on the hit code stored at mouse-down; margin drags change only the current cell's row or
// column, so the selection grows by whole rows or columns. Nothing happens without an edit state.
void CTableElement::OnMouseMove(int x, int y) {
    CEditState* state = GetEditState();
    const uint32_t code = state ? (uint32_t)state->hitCode : 0;
    switch (code) {
    case kTableHitLeftMargin:
    case kTableHitRightMargin:
        CurrentCell().row = RowAt(y);
        ActivateCurrentCell();
        break;
    case kTableHitTopMargin:
    case kTableHitBottomMargin:
        CurrentCell().column = ColumnAt(x);
        ActivateCurrentCell();
        break;
    case kTableHitCell: ExtendCellSelection(x, y); break;
    default: break;
    }
}

// Border drags take effect only here, at the boundary stored on mouse-down.
void CTableElement::OnMouseUp(int x, int y) {
    CEditState* state = GetEditState();
    if (!state) return;
    switch ((uint32_t)state->hitCode) {
    case kTableHitRowBorder: DragRowBorder(y, state->dragBoundary); break;
    case kTableHitColumnBorder: DragColumnBorder(x, state->dragBoundary); break;
    case kTableHitCell: ExtendCellSelection(x, y); break;
    default: break;
    }
}

// Moves boundary b to y: every cell in row b - 1 is resized by d and every cell below is moved by
// d; the touched marks, cleared first, keep a spanning cell from being sized or moved twice.
void CTableElement::DragRowBorder(int y, int b) {
    if (b < 1 || b > rowCount) return;
    int32_t d = y - EdgeOf(GetRowHeights(), b);
    // Shrinking is limited so each cell keeps its text height plus kCellFrameInset: height 60,
    // text 40 and an inset of 4 stop d at -16.
    if (d < 0)
        for (int c = 0; c < columnCount; ++c) {
            const CTableCell* cell = GetCell(b - 1, c);
            if (cell->cellHeight + d < cell->cellTextHeight + kCellFrameInset)
                d = cell->cellTextHeight + kCellFrameInset - cell->cellHeight;
        }
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        CTableCell* cell = GetCell(b - 1, c);
        if (!cell->touched) {
            cell->touched = 1;
            cell->SetSize(cell->cellWidth, cell->cellHeight + d);
        }
        // A cell spanning down from row b - 1 is already touched, so it grows but is not moved.
        for (int r = b; r < rowCount; ++r) {
            CTableCell* below = GetCell(r, c);
            if (!below->touched) {
                below->touched = 1;
                below->MoveTo(below->x, below->y + d);
            }
        }
    }
    UpdateSize();
}

// Column form of DragRowBorder; the least width is the cell's GetMinWidth plus kCellFrameInset,
// and a table layout runs before UpdateSize.
void CTableElement::DragColumnBorder(int x, int b) {
    if (b < 1 || b > columnCount) return;
    int32_t d = x - EdgeOf(GetColumnWidths(), b);
    if (d < 0)
        for (int r = 0; r < rowCount; ++r) {
            const CTableCell* cell = GetCell(r, b - 1);
            const int32_t least = cell->GetMinWidth() + kCellFrameInset;
            if (cell->cellWidth + d < least) d = least - cell->cellWidth;
        }
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r) {
        CTableCell* cell = GetCell(r, b - 1);
        if (!cell->touched) {
            cell->touched = 1;
            cell->SetSize(cell->cellWidth + d, cell->cellHeight);
        }
        for (int c = b; c < columnCount; ++c) {
            CTableCell* right = GetCell(r, c);
            if (!right->touched) {
                right->touched = 1;
                right->MoveTo(right->x + d, right->y);
            }
        }
    }
    RecalcLayout(0);
    UpdateSize();
}

// In the cell area the cell's paragraph gets the double click, and the cell itself is selected
// when the paragraph takes nothing; returns 1 only if it took it. Outside, the row band is tried
// before the column band, and 1 is returned.
int CTableElement::OnDblClick(int x, int y) {
    if (rowCount < 1 || columnCount < 1) return 0;
    if (IsInCellArea(x, y)) {
        CTableCell* cell = GetCell(RowAt(y), ColumnAt(x));
        UINT32 unused = 0;
        CDocElement* taken = cell->CParagraph::OnDblClick(x - cell->textX, y - cell->textY, unused);
        if (!taken) SelectCellObject(cell);
        return taken ? 1 : 0;
    }
    if (y > kTableMargin && y < height - kTableMargin) {
        SelectRowAt(x, y);
        // OnMouseUp acts on the hit code stored by the preceding mouse-down.
        OnMouseUp(x, y);
    } else if (x > kTableMargin && x < width - kTableMargin) {
        SelectColumnAt(x, y);
        OnMouseUp(x, y);
    }
    return 1;
}

// --- caret keys ---------------------------------------------------------------------------

void CTableElement::MoveCaretKey(CaretKey key, bool shift) {
    // Inside a single selected cell the caret moves within the text until it stands at the edge in
    // the key's direction; only then does the key move to a neighbouring cell.
    CCellCoord cur = CurrentCell();
    const CCellCoord anc = AnchorCell();
    if (!IsInGrid(cur)) return;
    CTableCell* cell = GetCellAt(cur);
    const bool single = cur == anc;
    if (single) {
        bool inside = false;
        switch (key) {
        case CaretKey::Left: inside = cell->IsCaretAfterStart(); break;
        case CaretKey::Right: inside = cell->IsCaretBeforeEnd(); break;
        case CaretKey::Up: inside = cell->IsCaretBelowFirstLine(); break;
        case CaretKey::Down: inside = cell->IsCaretAboveLastLine(); break;
        }
        if (inside) {
            switch (key) {
            case CaretKey::Left: cell->MoveLeft(shift); break;
            case CaretKey::Right: cell->MoveRight(shift); break;
            case CaretKey::Up: cell->MoveUp(shift); break;
            case CaretKey::Down: cell->MoveDown(shift); break;
            }
            ActivateCurrentCell();
            return;
        }
    }
    const CCellCoord last(rowCount - 1, columnCount - 1);
    CCellCoord n;
    bool atEnd = false;  // where the caret goes in the new cell
    // Left and Up wrap back and put the caret at the end, Right and Down wrap forward to the
    // start: in a 3 by 3 table Left from (1, 0) goes to (0, 2) and Up from (0, 1) to (2, 0); (0,
    // 0) and the last cell stay put.
    switch (key) {
    case CaretKey::Left:
        if (cell->firstColumn > 0)
            n = CCellCoord(cur.row, cell->firstColumn - 1);
        else
            n = cur.row > 0 ? CCellCoord(cur.row - 1, columnCount - 1) : CCellCoord(0, 0);
        atEnd = true;
        break;
    case CaretKey::Right:
        if (cell->lastColumn + 1 < columnCount)
            n = CCellCoord(cur.row, cell->lastColumn + 1);
        else
            n = cur.row + 1 < rowCount ? CCellCoord(cur.row + 1, 0) : last;
        break;
    case CaretKey::Up:
        if (cell->firstRow > 0)
            n = CCellCoord(cell->firstRow - 1, cur.column);
        else
            n = cur.column > 0 ? CCellCoord(rowCount - 1, cur.column - 1) : CCellCoord(0, 0);
        atEnd = true;
        break;
    case CaretKey::Down:
        if (cell->lastRow + 1 < rowCount)
            n = CCellCoord(cell->lastRow + 1, cur.column);
        else
            n = cur.column + 1 < columnCount ? CCellCoord(0, cur.column + 1) : last;
        break;
    }
    CTableCell* target = GetCellAt(n);
    const CTextPos edge = atEnd ? target->GetEndPos() : target->GetStartPos();
    // From one cell, shift starts a range anchored there and leaves the new cell's caret alone;
    // without shift both ends move and the caret goes to the edge.
    if (single) {
        if (shift) {
            AnchorCell() = cur;
            CurrentCell() = n;
        } else {
            CurrentCell() = n;
            AnchorCell() = n;
            target->SetCaretPos(edge);
        }
    } else if (n == anc) {
        CurrentCell() = n;
        if (shift) {
            CTextPos caret, anchor;
            target->GetSelection(caret, anchor);
            target->SetSelection(edge, anchor);
        } else {
            AnchorCell() = n;
            target->SetCaretPos(edge);
        }
    } else {
        // Otherwise the range's end moves, and without shift the range collapses to the new cell.
        CurrentCell() = n;
        if (!shift) {
            target->SetCaretPos(edge);
            AnchorCell() = n;
        }
    }
    ActivateCurrentCell();
}

void CTableElement::MoveCaretLeft(bool shift) {
    MoveCaretKey(CaretKey::Left, shift);
}
void CTableElement::MoveCaretRight(bool shift) {
    MoveCaretKey(CaretKey::Right, shift);
}
void CTableElement::MoveCaretUp(bool shift) {
    MoveCaretKey(CaretKey::Up, shift);
}
void CTableElement::MoveCaretDown(bool shift) {
    MoveCaretKey(CaretKey::Down, shift);
}

// The cell range collapses to the current cell first, so shift selects within that cell only; the
// four wrappers below pass CParagraph move members.
void CTableElement::MoveInCurrentCell(void (CParagraph::*move)(bool), bool shift) {
    if (!IsInGrid(CurrentCell())) return;
    AnchorCell() = CurrentCell();
    (GetCellAt(CurrentCell())->*move)(shift);
    ActivateCurrentCell();
}
void CTableElement::CellMoveToStart(bool shift) {
    MoveInCurrentCell(&CParagraph::MoveToStart, shift);
}
void CTableElement::CellMoveToEnd(bool shift) {
    MoveInCurrentCell(&CParagraph::MoveToEnd, shift);
}
void CTableElement::CellMoveToLineStart(bool shift) {
    MoveInCurrentCell(&CParagraph::MoveToLineStart, shift);
}
void CTableElement::CellMoveToLineEnd(bool shift) {
    MoveInCurrentCell(&CParagraph::MoveToLineEnd, shift);
}
