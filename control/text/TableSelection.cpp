// The cell selection of tables: the block between the current and the anchor cell and the
// active text it gives.
#include <algorithm>

#include "control/base/EditState.h"
#include "control/text/TableElement.h"

CCellCoord& CTableElement::CurrentCell() {
    if (CEditState* state = GetEditState()) return state->currentCell;
    return m_ownCurrent;
}

CCellCoord& CTableElement::AnchorCell() {
    if (CEditState* state = GetEditState()) return state->anchorCell;
    return m_ownAnchor;
}

void CTableElement::DeleteCell(CTableCell* cell) {
    if (CEditState* state = GetEditState())
        if (state->GetActiveObject() == cell) state->SetActiveObject(nullptr);
    delete cell;
}

void CTableElement::GetSelectionRange(CCellCoord& topLeft, CCellCoord& bottomRight) {
    const CTableCell* a = IsInGrid(CurrentCell()) ? GetCellAt(CurrentCell()) : nullptr;
    const CTableCell* b = IsInGrid(AnchorCell()) ? GetCellAt(AnchorCell()) : nullptr;
    if (!a || !b) {
        // A selection left from another table or grid: the first cell.
        a = b = GetCell(0, 0);
        if (!a) {
            topLeft = bottomRight = CCellCoord();
            return;
        }
    }
    topLeft = CCellCoord(std::min(a->firstRow, b->firstRow), std::min(a->firstColumn, b->firstColumn));
    bottomRight = CCellCoord(std::max(a->lastRow, b->lastRow), std::max(a->lastColumn, b->lastColumn));
}

void CTableElement::ActivateCurrentCell() {
    CEditState* state = GetEditState();
    if (!state) return;
    if (state->currentCell == state->anchorCell && IsInGrid(state->currentCell))
        state->SetActiveObject(GetCellAt(state->currentCell));
    else
        state->SetActiveObject(nullptr);
}
