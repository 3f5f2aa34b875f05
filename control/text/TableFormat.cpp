// Formatting the texts of table cells and editing the border lines of selected cells.
#include "control/base/EditState.h"
#include "control/text/TableElement.h"
#include "control/base/DocContext.h"
#include "control/base/UserPort.h"

namespace {

// A missing line reads as a default-constructed CBorderLine.
CBorderLine ValueOf(const CBorderLine* line) {
    return line ? *line : CBorderLine();
}

// Writes only where the line exists.
void Take(CBorderLine* line, const CBorderLine& value) {
    if (line) *line = value;
}

}  // namespace

// With all, every cell once at its origin slot; a single-cell selection gives just the current
// cell, or nothing outside the grid; a range gives the cells whose origin lies inside it, so a
// cell reaching in from above or the left is left out.
std::vector<std::pair<CCellCoord, CTableCell*>> CTableElement::TargetCells(bool all) {
    std::vector<std::pair<CCellCoord, CTableCell*>> targets;
    CCellCoord tl(0, 0), br(rowCount - 1, columnCount - 1);
    if (!all) {
        if (CurrentCell() == AnchorCell()) {
            if (IsInGrid(CurrentCell())) targets.emplace_back(CurrentCell(), GetCellAt(CurrentCell()));
            return targets;
        }
        GetSelectionRange(tl, br);
    }
    for (int r = tl.row; r <= br.row; ++r)
        for (int c = tl.column; c <= br.column; ++c)
            if (GetCell(r, c)->IsOriginAt(r, c)) targets.emplace_back(CCellCoord(r, c), GetCell(r, c));
    return targets;
}

template <class Change>
void CTableElement::ApplyToTargets(bool all, Change change) {
    // A lone current cell changes only its own text selection and is fitted with FitCellAt.
    const bool single = !all && CurrentCell() == AnchorCell();
    for (auto& [at, cell] : TargetCells(all)) {
        if (single) {
            change(cell, false);
            FitCellAt(at);
            continue;
        }
        CTextPos caret, anchor;
        cell->GetSelection(caret, anchor);
        // Every other target is changed as a whole by selecting it end to start; its caret and
        // anchor are put back afterwards, so the selection inside it is kept.
        cell->SetSelection(cell->GetEndPos(), cell->GetStartPos());
        change(cell, true);
        cell->SetSelection(caret, anchor);
        FitCell(at.row, at.column, 0);
    }
    // One layout pass for all targets.
    RecalcLayout(0);
}

// The three wrappers differ only in the cell call they hand to ApplyToTargets.
void CTableElement::ApplyFormatChange(bool all, CFormatChange change) {
    ApplyToTargets(all, [&](CTableCell* cell, bool whole) { cell->ApplyFormatChange(whole, change); });
}

void CTableElement::SetLineSpacing(bool all, uint8_t step) {
    ApplyToTargets(all, [&](CTableCell* cell, bool whole) { cell->SetLineSpacing(whole, step); });
}

void CTableElement::SetAlignment(bool all, uint8_t alignment) {
    ApplyToTargets(all, [&](CTableCell* cell, bool whole) { cell->SetAlignment(whole, alignment); });
}

// Unlike ApplyToTargets, no fitting or table layout follows; each cell is only moved to its own
// position.
void CTableElement::SetVerticalAlign(bool all, uint8_t value) {
    for (auto& target : TargetCells(all)) {
        CTableCell* cell = target.second;
        cell->verticalAlign = value;
        cell->MoveTo(cell->x, cell->y);
    }
}

// True when any target reports a line colour; cells are asked with true, the flag ApplyToTargets
// passes for whole-cell changes.
bool CTableElement::CellsHaveLineColor(bool all) {
    for (auto& target : TargetCells(all))
        if (target.second->SelectionHasLineColor(true)) return true;
    return false;
}

void CTableElement::ApplyLineColor(bool all, uint32_t colour) {
    for (auto& target : TargetCells(all)) target.second->ApplyLineColor(true, colour);
}

bool CTableElement::CellsHaveLineStyle(bool all) {
    for (auto& target : TargetCells(all))
        if (target.second->SelectionHasLineStyle(true)) return true;
    return false;
}

void CTableElement::ApplyLineStyle(bool all, int style) {
    for (auto& target : TargetCells(all)) target.second->ApplyLineStyle(true, style);
}

// One cell reads the lines on its four edges; a range reads top and left at the top-left cell's
// origin, bottom below q at column p->firstColumn and right at row p->firstRow, so a range ending
// in a cell on row 3 reads its bottom at boundary 4.
CCellBorders CTableElement::GetSelectionBorders() {
    CCellBorders b;
    // Both inner flags stay 0 for a single cell and for a selection outside the grid.
    b.hasInnerHorizontal = 0;
    b.hasInnerVertical = 0;
    if (!IsInGrid(CurrentCell()) || !IsInGrid(AnchorCell())) return b;
    if (CurrentCell() == AnchorCell()) {
        const CTableCell* c = GetCellAt(CurrentCell());
        b.top = ValueOf(GetHorizontalLine(c->firstRow, c->firstColumn));
        b.bottom = ValueOf(GetHorizontalLine(c->lastRow + 1, c->firstColumn));
        b.left = ValueOf(GetVerticalLine(c->firstRow, c->firstColumn));
        b.right = ValueOf(GetVerticalLine(c->firstRow, c->lastColumn + 1));
        return b;
    }
    CCellCoord tl, br;
    GetSelectionRange(tl, br);
    const CTableCell* p = GetCellAt(tl);
    const CTableCell* q = GetCellAt(br);
    b.top = ValueOf(GetHorizontalLine(p->firstRow, p->firstColumn));
    b.left = ValueOf(GetVerticalLine(p->firstRow, p->firstColumn));
    b.bottom = ValueOf(GetHorizontalLine(q->lastRow + 1, p->firstColumn));
    b.right = ValueOf(GetVerticalLine(p->firstRow, q->lastColumn + 1));
    // The inner line reported is at the first row boundary inside the range where some cell
    // begins; rows covered wholly by cells spanning from above give none.
    for (int r = tl.row + 1; r <= br.row && !b.hasInnerHorizontal; ++r)
        for (int c = tl.column; c <= br.column; ++c)
            if (GetCell(r, c)->IsOriginAt(r, c)) {
                b.hasInnerHorizontal = 1;
                b.innerHorizontal = ValueOf(GetHorizontalLine(r, c));
                break;
            }
    for (int c = tl.column + 1; c <= br.column && !b.hasInnerVertical; ++c)
        for (int r = tl.row; r <= br.row; ++r)
            if (GetCell(r, c)->IsOriginAt(r, c)) {
                b.hasInnerVertical = 1;
                b.innerVertical = ValueOf(GetVerticalLine(r, c));
                break;
            }
    return b;
}

// Outer lines are written along every slot of the edges; inner lines only when flagged, over every
// boundary inside the range, also ones within spanning cells.
void CTableElement::SetSelectionBorders(const CCellBorders& b) {
    if (!IsInGrid(CurrentCell()) || !IsInGrid(AnchorCell())) return;
    if (CurrentCell() == AnchorCell()) {
        const CTableCell* c = GetCellAt(CurrentCell());
        for (int i = c->firstColumn; i <= c->lastColumn; ++i) {
            Take(GetHorizontalLine(c->firstRow, i), b.top);
            Take(GetHorizontalLine(c->lastRow + 1, i), b.bottom);
        }
        for (int r = c->firstRow; r <= c->lastRow; ++r) {
            Take(GetVerticalLine(r, c->firstColumn), b.left);
            Take(GetVerticalLine(r, c->lastColumn + 1), b.right);
        }
        return;
    }
    CCellCoord tl, br;
    GetSelectionRange(tl, br);
    const CTableCell* p = GetCellAt(tl);
    const CTableCell* q = GetCellAt(br);
    for (int i = tl.column; i <= br.column; ++i) {
        Take(GetHorizontalLine(p->firstRow, i), b.top);
        Take(GetHorizontalLine(q->lastRow + 1, i), b.bottom);
    }
    for (int r = tl.row; r <= br.row; ++r) {
        Take(GetVerticalLine(r, p->firstColumn), b.left);
        Take(GetVerticalLine(r, q->lastColumn + 1), b.right);
    }
    if (b.hasInnerHorizontal)
        for (int r = tl.row + 1; r <= br.row; ++r)
            for (int i = tl.column; i <= br.column; ++i) Take(GetHorizontalLine(r, i), b.innerHorizontal);
    if (b.hasInnerVertical)
        for (int i = tl.column + 1; i <= br.column; ++i)
            for (int r = tl.row; r <= br.row; ++r) Take(GetVerticalLine(r, i), b.innerVertical);
}

// Returns false when the dialog is cancelled or hands back the same borders it was given.
bool CTableElement::EditBorders() {
    const CCellBorders before = GetSelectionBorders();
    CCellBorders chosen = before;
    if (!GetUserPort().EditCellBorders(chosen)) return false;
    // Only operator!= is used; an unchanged choice leaves the undo stack alone.
    if (!(chosen != before)) return false;
    // A confirmed change is one undo step of its page.
    if (m_pDocument) m_pDocument->PushPageUndo();
    // What the dialog could not offer stays as it was.
    chosen.hasInnerHorizontal = before.hasInnerHorizontal;
    chosen.hasInnerVertical = before.hasInnerVertical;
    SetSelectionBorders(chosen);
    return true;
}
