// Merging a block of table cells into one and splitting a cell into pieces.
#include <algorithm>

#include "control/text/TableElement.h"
#include "control/base/UserPort.h"

namespace {

// These are the floors for each new row's height and each new column's width when a one-wide cell
// is split.
constexpr int32_t kSplitMinHeight = 400;
constexpr int32_t kSplitMinWidth = 290;

// Always returns a new heap line, a copy or a default one for null, so each grid slot it fills
// owns its own object.
CBorderLine* CopyOf(const CBorderLine* line) {
    return line ? new CBorderLine(*line) : new CBorderLine;
}

// A run of rows or columns, first to last inclusive, that forms one side of a split piece,
// together with its total size.
struct Group {
    int first = 0;
    int last = 0;
    int32_t size = 0;
};

}  // namespace

// A merge may not cut a cell: every cell in the rectangle must lie wholly inside it, so selecting
// rows 0 to 1 while a cell spans rows 1 to 2 is refused. Selecting the whole table is refused too.
bool CTableElement::CanMergeCells() {
    if (CurrentCell() == AnchorCell() || !IsInGrid(CurrentCell()) || !IsInGrid(AnchorCell())) return false;
    // Two ends in one merged cell select that cell only: nothing to merge.
    if (GetCellAt(CurrentCell()) == GetCellAt(AnchorCell())) return false;
    CCellCoord tl, br;
    GetSelectionRange(tl, br);
    for (int r = tl.row; r <= br.row; ++r)
        for (int c = tl.column; c <= br.column; ++c) {
            const CTableCell* cell = GetCell(r, c);
            if (cell->firstRow < tl.row || cell->firstColumn < tl.column || cell->lastRow > br.row ||
                cell->lastColumn > br.column)
                return false;
        }
    return !(tl == CCellCoord(0, 0) && br == CCellCoord(rowCount - 1, columnCount - 1));
}

bool CTableElement::MergeCells() {
    if (!CanMergeCells()) return false;
    CCellCoord tl, br;
    GetSelectionRange(tl, br);
    CTableCell* m = GetCellAt(tl);
    const CTableCell* last = GetCellAt(br);
    const int32_t right = last->Right(), bottom = last->Bottom();
    m->firstRow = tl.row;
    m->firstColumn = tl.column;
    m->lastRow = br.row;
    m->lastColumn = br.column;
    m->SetSize(right - m->x, bottom - m->y);
    ClearTouched(0);
    m->touched = 1;
    // Each absorbed cell's slots are pointed at m before that cell is deleted, so its later slots
    // yield m, which is touched and skipped. As a result, each cell's text is appended once and no
    // slot keeps a freed cell.
    for (int r = tl.row; r <= br.row; ++r)
        for (int c = tl.column; c <= br.column; ++c) {
            CTableCell* p = GetCell(r, c);
            if (p->touched) continue;
            m->AppendTextOf(p);
            for (int i = p->firstRow; i <= p->lastRow; ++i)
                for (int k = p->firstColumn; k <= p->lastColumn; ++k) CellRef(i, k) = m;
            DeleteCell(p);
        }
    m->touched = 0;
    FitCellAt(tl);
    CurrentCell() = tl;
    AnchorCell() = tl;
    ActivateCurrentCell();
    m->SetCaretPos(m->GetStartPos());
    // Folds rows or columns that no longer hold a boundary, then lays the table out again.
    NormaliseGrid();
    RecalcLayout(0);
    return true;
}

bool CTableElement::CanSplitCell() {
    if (CurrentCell() != AnchorCell() || !IsInGrid(CurrentCell())) return false;
    // Refused only when both axes are full; one full axis still allows a split along the other.
    return !(rowCount + 1 >= kTableMaxRows && columnCount + 1 >= kTableMaxColumns);
}

// A one-wide cell may split into 1 to room pieces; a wider one only into divisors of its span, so
// its grid rows or columns share out evenly. Span 6 gives {1, 2, 3, 6}; span 1 with room 3 gives
// {1, 2, 3}.
int CTableElement::BuildSplitChoices(int span, int room, std::vector<uint16_t>& choices) {
    choices.clear();
    if (span <= 1) {
        for (int n = 1; n <= room; ++n) choices.push_back((uint16_t)n);
    } else {
        for (int n = 1; n <= span; ++n)
            if (span % n == 0) choices.push_back((uint16_t)n);
    }
    return (int)choices.size();
}

bool CTableElement::SplitCell() {
    return SplitCell(GetUserPort());
}

bool CTableElement::SplitCell(CUserPort& port) {
    if (!CanSplitCell()) return false;
    const CTableCell* cell = GetCellAt(CurrentCell());
    std::vector<uint16_t> rowChoices, columnChoices;
    BuildSplitChoices(cell->lastRow - cell->firstRow + 1, kTableLineRows - rowCount, rowChoices);
    BuildSplitChoices(cell->lastColumn - cell->firstColumn + 1, kTableLineColumns - columnCount, columnChoices);
    int rows = 1, columns = 1;
    if (!port.ChooseCellSplit(rowChoices, columnChoices, rows, columns)) return false;
    if (!SplitCellInto(rows, columns)) return false;
    // The selection collapses onto the current cell only after a completed split.
    AnchorCell() = CurrentCell();
    ActivateCurrentCell();
    return true;
}

// The counts are checked again against the same lists the dialog offers, and 1 by 1 is refused, so
// every caller is held to those lists.
bool CTableElement::SplitCellInto(int o, int t) {
    if (!IsInGrid(CurrentCell())) return false;
    CTableCell* cell = GetCellAt(CurrentCell());
    const int rowSpan = cell->lastRow - cell->firstRow + 1;
    const int colSpan = cell->lastColumn - cell->firstColumn + 1;
    std::vector<uint16_t> rowChoices, columnChoices;
    BuildSplitChoices(rowSpan, kTableLineRows - rowCount, rowChoices);
    BuildSplitChoices(colSpan, kTableLineColumns - columnCount, columnChoices);
    auto offered = [](const std::vector<uint16_t>& list, int n) {
        return std::find(list.begin(), list.end(), (uint16_t)n) != list.end();
    };
    if (!offered(rowChoices, o) || !offered(columnChoices, t) || (o == 1 && t == 1)) return false;

    const int R0 = cell->firstRow, C0 = cell->firstColumn;
    // The top-left slot keeps the original cell and its text, so the current cell and the caret
    // move there.
    CurrentCell() = CCellCoord(R0, C0);
    cell->SetCaretPos(cell->GetStartPos());
    bool added = false;

    std::vector<Group> rowGroups;
    if (o > 1 && rowSpan > 1) {
        const std::vector<int32_t> heights = GetRowHeights();
        // o divides rowSpan, so each group is g existing rows, sized by their summed heights. For
        // example, rowSpan 6 with o 3 gives three groups of two rows.
        const int g = rowSpan / o;
        for (int i = 0; i < o; ++i) {
            Group group{R0 + i * g, R0 + (i + 1) * g - 1, 0};
            for (int r = group.first; r <= group.last; ++r) group.size += heights[r];
            rowGroups.push_back(group);
        }
    } else if (o > 1) {
        // A one-row cell gets o - 1 new grid rows. Each piece is the height divided by o, rounded
        // up and at least kSplitMinHeight, and the grid grows by the excess. Height 1000 with o 3:
        // 334 rises to 400, adding 200.
        const int32_t piece = std::max((cell->cellHeight + o - 1) / o, kSplitMinHeight);
        AddGridRows(R0, o - 1, o * piece - cell->cellHeight);
        added = true;
        for (int i = 0; i < o; ++i) rowGroups.push_back(Group{R0 + i, R0 + i, piece});
    }

    std::vector<Group> columnGroups;
    if (t > 1 && colSpan > 1) {
        const std::vector<int32_t> widths = GetColumnWidths();
        const int g = colSpan / t;
        for (int j = 0; j < t; ++j) {
            Group group{C0 + j * g, C0 + (j + 1) * g - 1, 0};
            for (int c = group.first; c <= group.last; ++c) group.size += widths[c];
            columnGroups.push_back(group);
        }
    } else if (t > 1) {
        // For example, width 500 with t 2: 250 rises to 290, adding 80.
        const int32_t piece = std::max((cell->cellWidth + t - 1) / t, kSplitMinWidth);
        AddGridColumns(C0, t - 1, t * piece - cell->cellWidth);
        added = true;
        for (int j = 0; j < t; ++j) columnGroups.push_back(Group{C0 + j, C0 + j, piece});
    }
    // An axis left whole is one group: the cell as it now stands.
    if (rowGroups.empty()) rowGroups.push_back(Group{cell->firstRow, cell->lastRow, cell->cellHeight});
    if (columnGroups.empty()) columnGroups.push_back(Group{cell->firstColumn, cell->lastColumn, cell->cellWidth});

    // The first piece reuses the original cell; the others are new cells at the running offsets.
    // Every slot of each group is pointed at its piece.
    const int32_t x0 = cell->x, y0 = cell->y;
    int32_t y = y0;
    for (size_t i = 0; i < rowGroups.size(); ++i) {
        const Group& rg = rowGroups[i];
        int32_t x = x0;
        for (size_t j = 0; j < columnGroups.size(); ++j) {
            const Group& cg = columnGroups[j];
            CTableCell* piece = cell;
            if (i == 0 && j == 0) {
                cell->firstRow = rg.first;
                cell->lastRow = rg.last;
                cell->firstColumn = cg.first;
                cell->lastColumn = cg.last;
                cell->SetSize(cg.size, rg.size);
            } else {
                piece = new CTableCell(m_pDocument, this, rg.first, cg.first, rg.last, cg.last, x, y, cg.size, rg.size);
            }
            for (int r = rg.first; r <= rg.last; ++r)
                for (int c = cg.first; c <= cg.last; ++c) CellRef(r, c) = piece;
            x += cg.size;
        }
        y += rg.size;
    }
    // Empty line slots get a default line only when grid rows or columns were added.
    if (added) FillMissingBorders();
    FitCellAt(CurrentCell());
    return true;
}

// Cells starting below R0 move down by extra and are renumbered; cells covering R0 grow by extra.
// All of them get lastRow + k, once each through touched.
void CTableElement::AddGridRows(int R0, int k, int32_t extra) {
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        for (int r = rowCount - 1; r >= R0; --r) {
            CTableCell* p = GetCell(r, c);
            if (p->touched) continue;
            p->touched = 1;
            if (p->firstRow > R0) {
                p->firstRow += k;
                p->MoveTo(p->x, p->y + extra);
            } else {
                p->SetSize(p->cellWidth, p->cellHeight + extra);
            }
            p->lastRow += k;
        }
    }
    // Slots below R0 shift down by k. The new rows take the row-R0 cell of their column, so each
    // cell of row R0 spans them until SplitCellInto re-points the split cell's slots.
    for (int c = 0; c < columnCount; ++c) {
        for (int r = rowCount - 1; r > R0; --r) CellRef(r + k, c) = GetCell(r, c);
        for (int r = R0 + 1; r <= R0 + k; ++r) CellRef(r, c) = GetCell(R0, c);
    }
    // The lines below move down with their rows; the new rows take copies of the line
    // under the split row and of its side lines.
    for (int c = 0; c < columnCount; ++c) {
        for (int r = rowCount; r > R0; --r) HLineRef(r + k, c) = GetHorizontalLine(r, c);
        // Index R0 + k + 1 is read after the shift, so it holds the line that was under row R0.
        for (int r = R0 + 1; r <= R0 + k; ++r) HLineRef(r, c) = CopyOf(GetHorizontalLine(R0 + k + 1, c));
    }
    for (int c = 0; c <= columnCount; ++c) {
        for (int r = rowCount - 1; r > R0; --r) VLineRef(r + k, c) = GetVerticalLine(r, c);
        for (int r = R0 + 1; r <= R0 + k; ++r) VLineRef(r, c) = CopyOf(GetVerticalLine(R0, c));
    }
    // rowCount grows last because every loop above walks the old grid.
    rowCount += k;
    ClearTouched(0);
}

// The column form of AddGridRows: new vertical lines copy the one to the right of column C0, and
// new horizontal segments copy those of column C0.
void CTableElement::AddGridColumns(int C0, int k, int32_t extra) {
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = columnCount - 1; c >= C0; --c) {
            CTableCell* p = GetCell(r, c);
            if (p->touched) continue;
            p->touched = 1;
            if (p->firstColumn > C0) {
                p->firstColumn += k;
                p->MoveTo(p->x + extra, p->y);
            } else {
                p->SetSize(p->cellWidth + extra, p->cellHeight);
            }
            p->lastColumn += k;
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int c = columnCount - 1; c > C0; --c) CellRef(r, c + k) = GetCell(r, c);
        for (int c = C0 + 1; c <= C0 + k; ++c) CellRef(r, c) = GetCell(r, C0);
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int c = columnCount; c > C0; --c) VLineRef(r, c + k) = GetVerticalLine(r, c);
        for (int c = C0 + 1; c <= C0 + k; ++c) VLineRef(r, c) = CopyOf(GetVerticalLine(r, C0 + k + 1));
    }
    for (int r = 0; r <= rowCount; ++r) {
        for (int c = columnCount - 1; c > C0; --c) HLineRef(r, c + k) = GetHorizontalLine(r, c);
        for (int c = C0 + 1; c <= C0 + k; ++c) HLineRef(r, c) = CopyOf(GetHorizontalLine(r, C0));
    }
    columnCount += k;
    ClearTouched(0);
}

// Horizontal lines form rowCount + 1 rows by columnCount columns, and vertical lines rowCount rows
// by columnCount + 1 columns.
void CTableElement::FillMissingBorders() {
    for (int r = 0; r <= rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (!GetHorizontalLine(r, c)) HLineRef(r, c) = new CBorderLine;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c <= columnCount; ++c)
            if (!GetVerticalLine(r, c)) VLineRef(r, c) = new CBorderLine;
}
