/*
 * Holds the calculator's input line: checking and evaluating the expression in the current mode,
 * moving the caret, and editing. The caret is either in the top-level text row or in a box of a
 * fraction or fence; it climbs between them by taking a row's parent structure and that
 * structure's own row (RowOf). Structure boxes keep their first caret position at index 1 and
 * their last at GetCount() - 1, so caret movement leaves a box at those ends. Every edit ends with
 * Layout(), and the caller re-checks the line afterwards.
 */
#include "control/tools/CalcInputRow.h"

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/tools/CalcEvaluator.h"
#include "control/tools/CalcItem.h"
#include "control/tools/CalcResultRow.h"

namespace {

// The row that holds a fraction or fence, or null when there is no structure.
CElementRow* RowOf(CInlineElement* structure) {
    return structure ? structure->GetRow() : nullptr;
}

}  // namespace

bool CCalcInputRow::IsReady() {
    // Error marks from the last check are always cleared, even when the mode makes the line not
    // ready.
    ClearEvaluation(*this);
    // Mode None (0) and any value outside 1-4 are never ready.
    if (mode < kCalcModeDecimal || mode > kCalcModeDiagram) return false;
    return ValidateExpression(*this);
}

void CCalcInputRow::Calculate(CCalcResultRow* result) {
    ResetCalcError();
    CCalcEvaluator ev;
    // Operator 0 goes onto the stack before any term of the line is evaluated.
    ev.PushOperator(0);
    CCalcNumber value;
    // Diagram mode builds a tree in the result line while evaluating, so a failed evaluation
    // abandons the partial tree instead of writing an error.
    if (mode == kCalcModeDiagram) {
        result->ResetTree();
        if (EvaluateInto(*this, ev, result, true)) {
            ev.PopOperand(value);
            result->FinishTree(value);
        } else {
            result->AbandonTree();
        }
        return;
    }
    // The other modes share one evaluation and differ only in how the value is written; Fractional
    // is WriteNumber with the flag false.
    if (!EvaluateRow(*this, ev)) {
        result->WriteError();
        return;
    }
    ev.PopOperand(value);
    if (mode == kCalcModeFormula)
        result->WriteFormulaSteps(this, value);
    else
        result->WriteNumber(value, mode == kCalcModeDecimal);
}

// --- caret movement ---------------------------------------------------------------------

CInlineElement* CCalcInputRow::GetCaretStructure() {
    CElementRow* row = GetCaretRow();
    return row ? dynamic_cast<CInlineElement*>(row->GetParent()) : nullptr;
}

// Counts the structure levels between the caret's row and the top-level text row. For example, a
// caret in the numerator of a fraction that sits inside a fence's box gives 1 for the numerator, 2
// for the fence box, and then stops at the text row: depth 2.
int CCalcInputRow::GetCaretNesting() {
    int depth = 0;
    for (CElementRow* row = GetCaretRow(); row && !row->IsTextRow(); ++depth) {
        auto* structure = dynamic_cast<CInlineElement*>(row->GetParent());
        row = RowOf(structure);
    }
    return depth;
}

// Puts the caret in the top-level row just before the outermost structure that contains it. A
// caret already in the text row keeps its index. If the chain breaks (no outer row), the caret is
// left unchanged.
void CCalcInputRow::MoveCaretToTopLine() {
    CElementRow* row = GetCaretRow();
    if (!row) return;
    int index = caret.index;
    while (row && !row->IsTextRow()) {
        auto* structure = dynamic_cast<CInlineElement*>(row->GetParent());
        CElementRow* outer = RowOf(structure);
        if (!outer) return;
        index = outer->IndexOf(structure);
        row = outer;
    }
    if (row) caret = CTextPos(index, row->GetPath());
}

void CCalcInputRow::MoveHome() {
    MoveCaretToTopLine();
    caret.index = 0;
}

void CCalcInputRow::MoveEnd() {
    MoveCaretToTopLine();
    // The last position of the top-level row, before its final element.
    caret.index = GetCount() - 1;
}

void CCalcInputRow::EnterBox(CElementRow* box, bool atEnd) {
    // Entering at the start uses index 1, the first position MoveLeft keeps inside a box.
    caret = CTextPos(atEnd ? box->GetCount() - 1 : 1, box->GetPath());
}

void CCalcInputRow::StepLeft(CElementRow* row) {
    CInlineElement* before = row->GetAt(caret.index - 1);
    // Stepping left over a fraction lands at the end of its numerator, not its denominator.
    if (before->m_kind == kCodeFraction)
        EnterBox(static_cast<CEqFraction*>(before)->numerator, true);
    else if (before->m_kind == kCodeFence)
        EnterBox(static_cast<CEqFence*>(before)->box, true);
    else
        --caret.index;
}

void CCalcInputRow::StepRight(CElementRow* row) {
    CInlineElement* at = row->GetAt(caret.index);
    if (at->m_kind == kCodeFraction)
        EnterBox(static_cast<CEqFraction*>(at)->numerator, false);
    else if (at->m_kind == kCodeFence)
        EnterBox(static_cast<CEqFence*>(at)->box, false);
    else
        ++caret.index;
}

void CCalcInputRow::MoveLeft() {
    CElementRow* row = GetCaretRow();
    if (!row) return;
    if (row->IsTextRow()) {
        if (caret.index > 0) StepLeft(row);
        return;
    }
    // Inside a box, index 1 is the left edge. From there the caret leaves to just before the
    // structure in the outer row.
    if (caret.index >= 2) {
        StepLeft(row);
        return;
    }
    CInlineElement* structure = GetCaretStructure();
    if (CElementRow* outer = RowOf(structure)) caret = CTextPos(outer->IndexOf(structure), outer->GetPath());
}

void CCalcInputRow::MoveRight() {
    CElementRow* row = GetCaretRow();
    if (!row) return;
    const int endMark = row->GetCount() - 1;
    if (row->IsTextRow()) {
        if (caret.index < endMark) StepRight(row);
        return;
    }
    // At the box's last position the caret leaves to just after the structure (its index + 1).
    if (caret.index < endMark) {
        StepRight(row);
        return;
    }
    CInlineElement* structure = GetCaretStructure();
    if (CElementRow* outer = RowOf(structure)) caret = CTextPos(outer->IndexOf(structure) + 1, outer->GetPath());
}

void CCalcInputRow::MoveUp() {
    // From either box of a fraction the caret goes to the start of that box's counterpart row.
    // Outside a fraction nothing happens.
    if (auto* fraction = dynamic_cast<CEqFraction*>(GetCaretStructure())) EnterBox(fraction->numerator, false);
}

void CCalcInputRow::MoveDown() {
    if (auto* fraction = dynamic_cast<CEqFraction*>(GetCaretStructure())) EnterBox(fraction->denominator, false);
}

bool CCalcInputRow::CanMoveHome() {
    CElementRow* row = GetCaretRow();
    // Inside a box Home is always possible, because it climbs to the top line.
    return row && (!row->IsTextRow() || caret.index != 0);
}

bool CCalcInputRow::CanMoveEnd() {
    CElementRow* row = GetCaretRow();
    return row && (!row->IsTextRow() || caret.index < row->GetCount() - 1);
}

bool CCalcInputRow::CanMoveUp() {
    auto* fraction = dynamic_cast<CEqFraction*>(GetCaretStructure());
    return fraction && GetCaretRow() == fraction->denominator;
}

bool CCalcInputRow::CanMoveDown() {
    auto* fraction = dynamic_cast<CEqFraction*>(GetCaretStructure());
    return fraction && GetCaretRow() == fraction->numerator;
}

// --- editing ----------------------------------------------------------------------------

bool CCalcInputRow::CanDelete() {
    CElementRow* row = GetCaretRow();
    // The row's final end-mark element is never deletable.
    return row && caret.index >= 0 && caret.index < row->GetCount() && row->GetAt(caret.index)->m_kind != kCodeEndMark;
}

void CCalcInputRow::Delete() {
    if (CanDelete()) GetCaretRow()->DeleteAt(caret.index);
    // Layout runs even when nothing was deleted.
    Layout();
}

bool CCalcInputRow::CanBack() {
    CElementRow* row = GetCaretRow();
    if (!row) return false;
    // Index 1 alone is allowed only when the element at 0 is no placeholder.
    return caret.index > 1 || (caret.index == 1 && row->GetAt(0)->m_kind != kCodePlaceholder);
}

void CCalcInputRow::Back() {
    CElementRow* row = GetCaretRow();
    // The caret must have an element to its left and must not be past the end mark.
    if (row && caret.index > 0 && caret.index <= row->GetCount() - 1) {
        --caret.index;
        // A placeholder is stepped back over, not deleted, so the caret returns to where it was.
        if (row->GetAt(caret.index)->m_kind == kCodePlaceholder)
            ++caret.index;
        else
            row->DeleteAt(caret.index);
    }
    Layout();
}

bool CCalcInputRow::CanInsertStructure() {
    return GetCaretRow() && GetCaretNesting() < kMaxNesting;
}

bool CCalcInputRow::CanInsertFraction() {
    // Only the directly enclosing structure counts: a fraction inside a fence inside a fraction is
    // allowed.
    return CanInsertStructure() && !dynamic_cast<CEqFraction*>(GetCaretStructure());
}

bool CCalcInputRow::CanInsertPower() {
    CElementRow* row = GetCaretRow();
    if (!row || caret.index <= 0 || caret.index > row->GetCount() - 1) return false;
    const WORD code = row->GetAt(caret.index - 1)->m_kind;
    // A power may follow only an element of kind 132 or 135, or a fence.
    return code == 132 || code == 135 || code == kCodeFence;
}

void CCalcInputRow::InsertBrackets(int kind) {
    if (!CanInsertStructure()) return;
    CElementRow* row = GetCaretRow();
    auto fence = new CEqFence(m_pDocument, row);
    fence->box = new CFormulaBox(m_pDocument, fence, row->GetBodyLevel());
    fence->box->InitEmpty(CCharFormat());
    // Any kind other than 1 gives square brackets on both sides.
    fence->leftKind = fence->rightKind = kind == 1 ? CEqFence::kParentheses : CEqFence::kSquare;
    // The fence is measured before it is inserted, then the caret goes into its empty box.
    fence->Measure();
    row->InsertAt(caret.index, fence);
    EnterBox(fence->box, false);
    Layout();
}

void CCalcInputRow::InsertFraction() {
    if (!CanInsertStructure()) return;
    CElementRow* row = GetCaretRow();
    auto fraction = new CEqFraction(m_pDocument, row);
    fraction->numerator = new CFormulaBox(m_pDocument, fraction, row->GetBodyLevel());
    fraction->numerator->InitEmpty(CCharFormat());
    fraction->denominator = new CFormulaBox(m_pDocument, fraction, row->GetBodyLevel());
    fraction->denominator->InitEmpty(CCharFormat());
    fraction->Measure();
    row->InsertAt(caret.index, fraction);
    EnterBox(fraction->numerator, false);
    Layout();
}

// There is no nesting check here. The caret ends just after the new item.
void CCalcInputRow::InsertPower(wchar_t ch) {
    CElementRow* row = GetCaretRow();
    if (!row) return;
    auto item = new CCalcItem(m_pDocument, row);
    item->ch = ch;
    row->InsertAt(caret.index++, item);
    Layout();
}
