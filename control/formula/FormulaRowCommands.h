// The row and column commands of the grid structures at a text's caret: rows and
// columns of matrices, rows of brace groups, the row pairs of long divisions, the steps
// of short divisions and the rows of column arithmetic. Each command acts on the
// structure of its class directly after the caret (its last row or column; the caret
// stays), else on the innermost one whose box holds the caret; none is taken from the
// body text around a formula. The rule commands set or clear the rule under the row of a
// column calculation.
// Commands that remove the caret's box put the caret where a teacher continues.
//
// The page records the undo step and asks CanRunFormulaRowCommand for enabling.
#pragma once

class CParagraph;

enum class FormulaRowCommand {
    kMatrixAddRow,
    kMatrixRemoveRow,
    kMatrixAddColumn,
    kMatrixRemoveColumn,
    kBraceGroupAddRow,
    kBraceGroupRemoveRow,
    kLongDivisionAddRows,
    kLongDivisionRemoveRows,
    kShortDivisionAddRow,
    kShortDivisionRemoveRow,
    kColumnCalcAddRow,
    kColumnCalcRemoveRow,
    kColumnCalcAddRule,
    kColumnCalcRemoveRule,
};

// Whether the command finds its structure and the structure's limits allow it: matrices
// of 2-10 rows and 1-10 columns and never with the dotted row, brace groups of 2-10 rows,
// long divisions of 4-12 rows, short divisions of 2-12 lines, column arithmetic of 2-12
// rows; a rule is added only where the row has none and removed only where it has one.
// Never with a selection: the commands act on the caret's structure.
bool CanRunFormulaRowCommand(CParagraph* text, FormulaRowCommand command);
// Runs it and lays the text out again; false (nothing changed) when it cannot run.
bool RunFormulaRowCommand(CParagraph* text, FormulaRowCommand command);
