/*
 * Runs or tests the row and column edits of matrices, brace groups, long and short divisions and
 * column calculations at a paragraph's caret. Dispatch sends each command to its structure's
 * handler. Each handler uses FindAtCaret to find the structure and the box holding the caret,
 * checks the structure's size limits, and changes it only when run is true. So
 * CanRunFormulaRowCommand and RunFormulaRowCommand share the same checks. A removal that deletes
 * the caret's box moves the caret into a remaining box.
 */
#include "control/formula/FormulaRowCommands.h"

#include "control/formula/EqBraceGroup.h"
#include "control/formula/EqColumnCalc.h"
#include "control/formula/EqDivision.h"
#include "control/formula/EqMatrix.h"
#include "control/text/Paragraph.h"

namespace {

// The structure of class T that a command acts on: the element directly after the caret
// when it is one (box null: the command takes its last row), else the innermost one with
// a box that holds the caret (box set to that box). The climb never leaves the formula.
template <class T>
T* FindAtCaret(CParagraph* text, CElementRow*& box) {
    // The box is cleared first, so that finding the structure directly after the caret, or finding
    // nothing, leaves it null.
    box = nullptr;
    const CTextPos caret = text->GetCaretPos();
    CElementRow* row = text->FindRow(caret);
    if (!row) return nullptr;
    // A caret at the end of its row (index equal to the count) has no element after it, so only
    // the climb can find a structure.
    if (caret.index >= 0 && caret.index < row->GetCount())
        if (auto* after = dynamic_cast<T*>(row->GetAt(caret.index))) return after;
    // The climb stops at the first row that is not a formula row, so a structure is never found by
    // climbing out into body text.
    while (row && row->IsFormulaRow()) {
        auto* owner = dynamic_cast<CInlineElement*>(row->GetParent());
        if (!owner) return nullptr;
        if (auto* found = dynamic_cast<T*>(owner)) {
            box = row;
            return found;
        }
        // Each pass moves one structure outward: to the row that holds the owner.
        row = owner->GetRow();
    }
    return nullptr;
}

void PutCaret(CParagraph* text, CElementRow* box) {
    // A null box means the caret stood after the structure and still stands there, so it is left
    // alone.
    if (box) text->SetCaretPos(CTextPos(1, box->GetPath()));
}

// Where the caret stood: the structure's box that held it, null when the caret stood
// after the structure.
struct Target {
    CElementRow* box = nullptr;
    bool inside() const { return box != nullptr; }
};

bool MatrixCommand(CParagraph* text, FormulaRowCommand command, bool run) {
    Target t;
    CEqMatrix* m = FindAtCaret<CEqMatrix>(text, t.box);
    // A matrix with the dotted row accepts none of these commands.
    if (!m || m->dottedRow) return false;
    // With the caret after the matrix, edits act on the last row and column; for example, in a 3
    // by 4 matrix they use row 2 and column 3.
    const int row = t.inside() ? m->GetRowOfBox(t.box) : m->rows - 1;
    const int column = t.inside() ? m->GetColumnOfBox(t.box) : m->columns - 1;
    switch (command) {
    case FormulaRowCommand::kMatrixAddRow:
        if (m->rows >= CEqMatrix::kMaxSize) return false;
        if (run) m->AddRow(row);
        return true;
    case FormulaRowCommand::kMatrixRemoveRow:
        if (m->rows <= 2) return false;
        if (run) {
            m->RemoveRow(row);
            // The removed row held the caret's box, so the caret goes to the same column of the
            // row that took its place, or of the new last row. For example, removing row 2 of 3
            // leaves 2 rows, and the caret lands in row 1.
            if (t.inside()) PutCaret(text, m->Cell(row < m->rows ? row : m->rows - 1, column));
        }
        return true;
    case FormulaRowCommand::kMatrixAddColumn:
        if (m->columns >= CEqMatrix::kMaxSize) return false;
        if (run) m->AddColumn(column);
        return true;
    case FormulaRowCommand::kMatrixRemoveColumn:
        if (m->columns <= 1) return false;
        if (run) {
            m->RemoveColumn(column);
            if (t.inside()) PutCaret(text, m->Cell(row, column < m->columns ? column : m->columns - 1));
        }
        return true;
    default: return false;
    }
}

bool BraceGroupCommand(CParagraph* text, FormulaRowCommand command, bool run) {
    Target t;
    CEqBraceGroup* g = FindAtCaret<CEqBraceGroup>(text, t.box);
    if (!g) return false;
    const int row = t.inside() ? g->IndexOfRow(t.box) : g->rowCount - 1;
    if (command == FormulaRowCommand::kBraceGroupAddRow) {
        if (g->rowCount >= CEqBraceGroup::kMaxRows) return false;
        if (run) g->AddRow(row);
        return true;
    }
    // Any command other than the add reaches this point as a removal, which must leave at least
    // two rows.
    if (g->rowCount <= 2) return false;
    if (run) {
        g->RemoveRow(row);
        if (t.inside()) PutCaret(text, g->rows[row < g->rowCount ? row : g->rowCount - 1]);
    }
    return true;
}

bool LongDivisionCommand(CParagraph* text, FormulaRowCommand command, bool run) {
    Target t;
    CEqLongDivision* d = FindAtCaret<CEqLongDivision>(text, t.box);
    if (!d) return false;
    if (command == FormulaRowCommand::kLongDivisionAddRows) {
        // Rows are added two at a time, so the limit is checked against the count plus two; a
        // division with fewer than four rows is refused.
        if (d->rowCount < 4 || d->rowCount + 2 > CEqLongDivision::kMaxRows) return false;
        if (run) d->AddRows();
        return true;
    }
    if (d->rowCount <= 4) return false;
    if (run) {
        // RemoveRows takes no position, so the caret does not choose which rows go; a caret that
        // was inside is always put in rows[1].
        d->RemoveRows();
        if (t.inside()) PutCaret(text, d->rows[1]);
    }
    return true;
}

bool ShortDivisionCommand(CParagraph* text, FormulaRowCommand command, bool run) {
    Target t;
    CEqShortDivision* d = FindAtCaret<CEqShortDivision>(text, t.box);
    if (!d) return false;
    // With the caret after the division, a step is added or removed at the last line.
    const int line = t.inside() ? d->IndexOfBox(t.box) : d->lineCount - 1;
    if (command == FormulaRowCommand::kShortDivisionAddRow) {
        if (d->lineCount >= CEqShortDivision::kMaxLines) return false;
        if (run) d->AddRow(line);
        return true;
    }
    if (d->lineCount <= 2) return false;
    if (run) {
        d->RemoveRow(line);
        // After a removal, a caret that was inside always goes to the first line, whichever line
        // was removed.
        if (t.inside()) PutCaret(text, d->lines[0]);
    }
    return true;
}

bool ColumnCalcCommand(CParagraph* text, FormulaRowCommand command, bool run) {
    Target t;
    CEqColumnCalc* c = FindAtCaret<CEqColumnCalc>(text, t.box);
    if (!c) return false;
    const int row = t.inside() ? c->IndexOfRow(t.box) : c->rowCount - 1;
    if (command == FormulaRowCommand::kColumnCalcAddRule || command == FormulaRowCommand::kColumnCalcRemoveRule) {
        const uint8_t rule = command == FormulaRowCommand::kColumnCalcAddRule ? 1 : 0;
        // Refused when the row's flag already matches the request. For example, adding a rule
        // where ruleFlags[row] is 1 gives true == true and returns false.
        if (row < 0 || row >= c->rowCount || (c->ruleFlags[row] != 0) == (rule != 0)) return false;
        if (run) c->ruleFlags[row] = rule;
        return true;
    }
    if (command == FormulaRowCommand::kColumnCalcAddRow) {
        if (c->rowCount >= CEqColumnCalc::kMaxRows) return false;
        if (run) c->InsertRow(row);
        return true;
    }
    if (c->rowCount <= 2) return false;
    if (run) {
        c->RemoveRow(row);
        // As with the matrix, the caret stays at the removed row's index, or moves to the new last
        // row.
        if (t.inside()) PutCaret(text, c->rows[row < c->rowCount ? row : c->rowCount - 1]);
    }
    return true;
}

bool Dispatch(CParagraph* text, FormulaRowCommand command, bool run) {
    // Every handler reads the caret, so a null paragraph is refused here for every command.
    if (!text) return false;
    switch (command) {
    case FormulaRowCommand::kMatrixAddRow:
    case FormulaRowCommand::kMatrixRemoveRow:
    case FormulaRowCommand::kMatrixAddColumn:
    case FormulaRowCommand::kMatrixRemoveColumn: return MatrixCommand(text, command, run);
    case FormulaRowCommand::kBraceGroupAddRow:
    case FormulaRowCommand::kBraceGroupRemoveRow: return BraceGroupCommand(text, command, run);
    case FormulaRowCommand::kLongDivisionAddRows:
    case FormulaRowCommand::kLongDivisionRemoveRows: return LongDivisionCommand(text, command, run);
    case FormulaRowCommand::kShortDivisionAddRow:
    case FormulaRowCommand::kShortDivisionRemoveRow: return ShortDivisionCommand(text, command, run);
    case FormulaRowCommand::kColumnCalcAddRow:
    case FormulaRowCommand::kColumnCalcRemoveRow:
    case FormulaRowCommand::kColumnCalcAddRule:
    case FormulaRowCommand::kColumnCalcRemoveRule: return ColumnCalcCommand(text, command, run);
    }
    return false;
}

}  // namespace

bool CanRunFormulaRowCommand(CParagraph* text, FormulaRowCommand command) {
    // Selection is checked only here; the test calls the handlers with run false, so nothing
    // changes.
    return text && !text->HasSelection() && Dispatch(text, command, false);
}

bool RunFormulaRowCommand(CParagraph* text, FormulaRowCommand command) {
    // Relayout runs only after a change; a refused command returns before touching the layout.
    if (!Dispatch(text, command, true)) return false;
    text->Relayout(0);
    return true;
}
