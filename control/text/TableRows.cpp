// Inserting and deleting rows and columns of tables, and the fold of rows and columns that
// no longer carry a cell boundary.
#include "control/text/TableElement.h"

namespace {

// Always returns a new heap line, a copy or a default one for null, so the slot it fills owns its
// own object.
CBorderLine* CopyOfBorder(const CBorderLine* line) {
    return line ? new CBorderLine(*line) : new CBorderLine;
}

}  // namespace

// Adds a row of new one-slot cells, kNewRowHeight high, below the current row R.
bool CTableElement::InsertRow() {
    const CCellCoord cur = CurrentCell();
    if (rowCount + 1 >= kTableMaxRows || !IsInGrid(cur)) return false;
    const int R = cur.row;
    const std::vector<int32_t> heights = GetRowHeights();
    const std::vector<int32_t> widths = GetColumnWidths();
    // The bottom edge of row R: of its first cell that ends there, else from the heights.
    int32_t y0 = EdgeOf(heights, R + 1);
    for (int c = 0; c < columnCount; ++c)
        if (GetCell(R, c)->lastRow == R) {
            y0 = GetCell(R, c)->Bottom();
            break;
        }
    // Cells reaching below R, each once (at its last row and first column): those below
    // move down, those crossing the new row grow.
    for (int r = R + 1; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            CTableCell* cell = GetCell(r, c);
            // A cell's slot at its last row and first column belongs to it alone, so this loop
            // handles each cell once without touched flags. Cells starting at or above R grow
            // across the new row.
            if (cell->lastRow != r || cell->firstColumn != c) continue;
            if (cell->firstRow > R) {
                cell->firstRow += 1;
                cell->MoveTo(cell->x, cell->y + kNewRowHeight);
            } else {
                cell->SetSize(cell->cellWidth, cell->cellHeight + kNewRowHeight);
            }
            cell->lastRow += 1;
        }
    // Slots shift down bottom-up so that each is copied before being overwritten; row R + 1 keeps
    // its old pointers.
    for (int r = rowCount - 1; r >= R + 1; --r)
        for (int c = 0; c < columnCount; ++c) CellRef(r + 1, c) = GetCell(r, c);
    int32_t x = kTableMargin;
    for (int c = 0; c < columnCount; ++c) {
        CTableCell* cell = GetCell(R + 1, c);
        // Row R + 1 keeps a cell that grew across it, and gets a new cell where the slot is empty
        // or holds a cell that now starts at R + 2.
        if (!cell || cell->firstRow == R + 2)
            CellRef(R + 1, c) = new CTableCell(m_pDocument, this, R + 1, c, R + 1, c, x, y0, widths[c], kNewRowHeight);
        x += widths[c];
    }
    // Line grids: the rows below shift down; the new row copies its neighbours' lines.
    for (int c = 0; c < columnCount; ++c) {
        for (int r = rowCount; r >= R + 2; --r) HLineRef(r + 1, c) = GetHorizontalLine(r, c);
        // After the shift, index R + 1 is the line between row R and the new row; the new row's
        // bottom line is a copy of it.
        HLineRef(R + 2, c) = CopyOfBorder(GetHorizontalLine(R + 1, c));
    }
    for (int c = 0; c <= columnCount; ++c) {
        for (int r = rowCount - 1; r >= R + 1; --r) VLineRef(r + 1, c) = GetVerticalLine(r, c);
        // The new row's side lines copy those of row R.
        VLineRef(R + 1, c) = CopyOfBorder(GetVerticalLine(R, c));
    }
    ++rowCount;
    for (int r = R + 1; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) FitCell(r, c, 0);
    return true;
}

// The column form of InsertRow: cells are handled once at their first row and last column, and new
// cells kNewColumnWidth wide go to the right of column C.
bool CTableElement::InsertColumn() {
    const CCellCoord cur = CurrentCell();
    if (columnCount + 1 >= kTableMaxColumns || !IsInGrid(cur)) return false;
    const int C = cur.column;
    const std::vector<int32_t> heights = GetRowHeights();
    const std::vector<int32_t> widths = GetColumnWidths();
    // x0, the right edge of column C, comes from its first cell that ends there, else from the
    // derived widths.
    int32_t x0 = EdgeOf(widths, C + 1);
    for (int r = 0; r < rowCount; ++r)
        if (GetCell(r, C)->lastColumn == C) {
            x0 = GetCell(r, C)->Right();
            break;
        }
    for (int c = C + 1; c < columnCount; ++c)
        for (int r = 0; r < rowCount; ++r) {
            CTableCell* cell = GetCell(r, c);
            if (cell->lastColumn != c || cell->firstRow != r) continue;
            if (cell->firstColumn > C) {
                cell->firstColumn += 1;
                cell->MoveTo(cell->x + kNewColumnWidth, cell->y);
            } else {
                cell->SetSize(cell->cellWidth + kNewColumnWidth, cell->cellHeight);
            }
            cell->lastColumn += 1;
        }
    for (int c = columnCount - 1; c >= C + 1; --c)
        for (int r = 0; r < rowCount; ++r) CellRef(r, c + 1) = GetCell(r, c);
    int32_t y = kTableMargin;
    for (int r = 0; r < rowCount; ++r) {
        CTableCell* cell = GetCell(r, C + 1);
        // As in InsertRow, a slot holding a cell that widened across the new column keeps it.
        if (!cell || cell->firstColumn == C + 2)
            CellRef(r, C + 1) =
                new CTableCell(m_pDocument, this, r, C + 1, r, C + 1, x0, y, kNewColumnWidth, heights[r]);
        y += heights[r];
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int c = columnCount; c >= C + 2; --c) VLineRef(r, c + 1) = GetVerticalLine(r, c);
        VLineRef(r, C + 2) = CopyOfBorder(GetVerticalLine(r, C + 1));
    }
    for (int r = 0; r <= rowCount; ++r) {
        for (int c = columnCount - 1; c >= C + 1; --c) HLineRef(r, c + 1) = GetHorizontalLine(r, c);
        HLineRef(r, C + 1) = CopyOfBorder(GetHorizontalLine(r, C));
    }
    ++columnCount;
    for (int c = C + 1; c < columnCount; ++c)
        for (int r = 0; r < rowCount; ++r)
            if (GetCell(r, c)->IsAnchorAt(r, c)) FitCell(r, c, 0);
    return true;
}

// Removes the current row R and refuses on a one-row table; d is the row's derived height.
bool CTableElement::DeleteRow() {
    CCellCoord& cur = CurrentCell();
    if (rowCount < 2 || !IsInGrid(cur)) return false;
    const int R = cur.row;
    const int32_t d = GetRowHeights()[R];
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        CTableCell* p = GetCell(R, c);
        if (p && p->firstColumn == c) {
            if (p->firstRow < R || p->lastRow > R) {
                // Crossing the row (from above, or starting in it and going on below): it
                // keeps its top and loses the row's height.
                p->lastRow -= 1;
                p->SetSize(p->cellWidth, p->cellHeight - d);
                p->touched = 1;
            } else {
                // Every slot of p in row R is nulled before p is freed, so the later columns of
                // this row read null instead of a deleted cell.
                for (int k = p->firstColumn; k <= p->lastColumn; ++k) CellRef(R, k) = nullptr;
                DeleteCell(p);
            }
        }
        // Slots below shift up. A cell is renumbered and moved up by d only on its first visit,
        // while a crossing cell, already touched, keeps its place.
        for (int r = R; r < rowCount - 1; ++r) {
            CTableCell* moved = GetCell(r + 1, c);
            CellRef(r, c) = moved;
            if (moved && !moved->touched) {
                moved->firstRow -= 1;
                moved->lastRow -= 1;
                moved->MoveTo(moved->x, moved->y - d);
                moved->touched = 1;
            }
        }
        CellRef(rowCount - 1, c) = nullptr;
    }
    for (int c = 0; c < columnCount; ++c) {
        // The line under row R is freed; the line above it stays as the boundary between the rows
        // that now meet.
        delete GetHorizontalLine(R + 1, c);
        for (int r = R + 1; r < rowCount; ++r) HLineRef(r, c) = GetHorizontalLine(r + 1, c);
        HLineRef(rowCount, c) = nullptr;
    }
    for (int c = 0; c <= columnCount; ++c) {
        delete GetVerticalLine(R, c);
        for (int r = R; r < rowCount - 1; ++r) VLineRef(r, c) = GetVerticalLine(r + 1, c);
        VLineRef(rowCount - 1, c) = nullptr;
    }
    --rowCount;
    // Deleting the last row moves the current row onto the new last row.
    if (R == rowCount) cur.row -= 1;
    for (int r = cur.row; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) FitCell(r, c, 0);
    // Folding may shrink the grid again, so the current cell is clamped before the selection
    // collapses onto it.
    NormaliseGrid();
    CCellCoord& current = CurrentCell();
    current.row = std::min(current.row, rowCount - 1);
    current.column = std::min(current.column, columnCount - 1);
    AnchorCell() = current;
    ActivateCurrentCell();
    RecalcLayout(0);
    return true;
}

// The column form of DeleteRow: the vertical line to the right of C and the horizontal segments
// over C are freed.
bool CTableElement::DeleteColumn() {
    CCellCoord& cur = CurrentCell();
    if (columnCount < 2 || !IsInGrid(cur)) return false;
    const int C = cur.column;
    const int32_t d = GetColumnWidths()[C];
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r) {
        CTableCell* p = GetCell(r, C);
        if (p && p->firstRow == r) {
            if (p->firstColumn < C || p->lastColumn > C) {
                p->lastColumn -= 1;
                p->SetSize(p->cellWidth - d, p->cellHeight);
                p->touched = 1;
            } else {
                for (int k = p->firstRow; k <= p->lastRow; ++k) CellRef(k, C) = nullptr;
                DeleteCell(p);
            }
        }
        for (int c = C; c < columnCount - 1; ++c) {
            CTableCell* moved = GetCell(r, c + 1);
            CellRef(r, c) = moved;
            if (moved && !moved->touched) {
                moved->firstColumn -= 1;
                moved->lastColumn -= 1;
                moved->MoveTo(moved->x - d, moved->y);
                moved->touched = 1;
            }
        }
        CellRef(r, columnCount - 1) = nullptr;
    }
    for (int r = 0; r < rowCount; ++r) {
        delete GetVerticalLine(r, C + 1);
        for (int c = C + 1; c < columnCount; ++c) VLineRef(r, c) = GetVerticalLine(r, c + 1);
        VLineRef(r, columnCount) = nullptr;
    }
    for (int r = 0; r <= rowCount; ++r) {
        delete GetHorizontalLine(r, C);
        for (int c = C; c < columnCount - 1; ++c) HLineRef(r, c) = GetHorizontalLine(r, c + 1);
        HLineRef(r, columnCount - 1) = nullptr;
    }
    --columnCount;
    if (C == columnCount) cur.column -= 1;
    for (int c = cur.column; c < columnCount; ++c)
        for (int r = 0; r < rowCount; ++r)
            if (GetCell(r, c)->IsAnchorAt(r, c)) FitCell(r, c, 0);
    NormaliseGrid();
    CCellCoord& current = CurrentCell();
    current.row = std::min(current.row, rowCount - 1);
    current.column = std::min(current.column, columnCount - 1);
    AnchorCell() = current;
    ActivateCurrentCell();
    RecalcLayout(0);
    return true;
}

// For column c, n is the largest firstColumn and j the smallest lastColumn of the cells in it. If
// j > n, each row has one cell covering n to j, so no vertical boundary lies inside and those
// columns fold into one; if every cell in column 2 spans 2 to 3, one column goes. Rows follow the
// same rule. The loop bounds re-read the counts, which shrink with each fold.
void CTableElement::NormaliseGrid() {
    for (int c = 0; c + 1 < columnCount; ++c) {
        int n = 0, j = kTableMaxColumns;
        for (int r = 0; r < rowCount; ++r) {
            n = std::max(n, GetCell(r, c)->firstColumn);
            j = std::min(j, GetCell(r, c)->lastColumn);
        }
        if (j > n) FoldColumns(n, j);
    }
    for (int r = 0; r + 1 < rowCount; ++r) {
        int n = 0, j = kTableMaxRows;
        for (int c = 0; c < columnCount; ++c) {
            n = std::max(n, GetCell(r, c)->firstRow);
            j = std::min(j, GetCell(r, c)->lastRow);
        }
        if (j > n) FoldRows(n, j);
    }
}

// Folds columns n to j into n. Column indices beyond n drop by k = j - n, once per cell, so a cell
// spanning n to j now ends at n. Positions and sizes stay the same; only grid indices change.
void CTableElement::FoldColumns(int n, int j) {
    const int k = j - n;
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r)
        for (int c = n; c < columnCount; ++c) {
            CTableCell* cell = GetCell(r, c);
            if (cell->touched) continue;
            cell->touched = 1;
            if (cell->firstColumn > n) cell->firstColumn -= k;
            if (cell->lastColumn > n) cell->lastColumn -= k;
        }
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = j; c < columnCount; ++c) CellRef(r, c - k) = GetCell(r, c);
        // The last k slots are emptied before columnCount shrinks.
        for (int c = columnCount - k; c < columnCount; ++c) CellRef(r, c) = nullptr;
        // Vertical lines inside the span, n + 1 to j, are freed, and those from j + 1 on shift
        // left by k.
        for (int c = n + 1; c <= j; ++c) delete GetVerticalLine(r, c);
        for (int c = j + 1; c <= columnCount; ++c) VLineRef(r, c - k) = GetVerticalLine(r, c);
        for (int c = columnCount + 1 - k; c <= columnCount; ++c) VLineRef(r, c) = nullptr;
    }
    for (int r = 0; r <= rowCount; ++r) {
        // Of the horizontal segments over columns n to j, only column j's survives, moved to n.
        for (int c = n; c < j; ++c) delete GetHorizontalLine(r, c);
        for (int c = j; c < columnCount; ++c) HLineRef(r, c - k) = GetHorizontalLine(r, c);
        for (int c = columnCount - k; c < columnCount; ++c) HLineRef(r, c) = nullptr;
    }
    columnCount -= k;
}

// The row form of FoldColumns: horizontal lines inside the span are freed, and of the vertical
// segments of rows n to j, only row j's survives.
void CTableElement::FoldRows(int n, int j) {
    const int k = j - n;
    ClearTouched(0);
    for (int r = n; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            CTableCell* cell = GetCell(r, c);
            if (cell->touched) continue;
            cell->touched = 1;
            if (cell->firstRow > n) cell->firstRow -= k;
            if (cell->lastRow > n) cell->lastRow -= k;
        }
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        for (int r = j; r < rowCount; ++r) CellRef(r - k, c) = GetCell(r, c);
        for (int r = rowCount - k; r < rowCount; ++r) CellRef(r, c) = nullptr;
    }
    for (int c = 0; c < columnCount; ++c) {
        for (int r = n + 1; r <= j; ++r) delete GetHorizontalLine(r, c);
        for (int r = j + 1; r <= rowCount; ++r) HLineRef(r - k, c) = GetHorizontalLine(r, c);
        for (int r = rowCount + 1 - k; r <= rowCount; ++r) HLineRef(r, c) = nullptr;
    }
    for (int c = 0; c <= columnCount; ++c) {
        for (int r = n; r < j; ++r) delete GetVerticalLine(r, c);
        for (int r = j; r < rowCount; ++r) VLineRef(r - k, c) = GetVerticalLine(r, c);
        for (int r = rowCount - k; r < rowCount; ++r) VLineRef(r, c) = nullptr;
    }
    rowCount -= k;
}
