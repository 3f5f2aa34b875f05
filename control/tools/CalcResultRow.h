// The calculator's result line: the value of the last calculation written as calculator
// items and fraction structures, its error text, the formula steps or the calculation
// tree, depending on the result mode.
#pragma once
#include "control/tools/CalcNumber.h"
#include "control/tools/CalcRow.h"

class CCalcInputRow;
class CEqOneToManyMap;
class CFramedBox;

class CCalcResultRow : public CCalcRow {
public:
    CCalcResultRow(CCalcMain* frame, CDocContext* document, int32_t width, int32_t height);
    ~CCalcResultRow() override;

    // --- values and errors (at the caret) ----------------------------------------------
    // A fraction structure with the two numbers' digits in its boxes; the caret passes it.
    void InsertFraction(int64_t numerator, int64_t denominator);
    // An integer as digits, a real as its text, a fraction as a minus sign when negative,
    // then the real text of its value (asReal) or the whole part's digits (when not 0)
    // and a fraction structure. Other kinds write nothing.
    void WriteNumber(const CCalcNumber& value, bool asReal);
    // The error text of the calculator's error state.
    void WriteError();

    // --- formula steps -----------------------------------------------------------------
    // One line per operation, each starting with "=" and showing the expression before the
    // operation with that operation red, then "=" and the value, closed by a paragraph mark.
    void WriteFormulaSteps(CCalcInputRow* input, const CCalcNumber& value);

    // --- calculation tree ----------------------------------------------------------------
    void ResetTree();
    // Into a new branch (operand) or a root (the result of an operation).
    void WriteTreeValue(const CCalcNumber& value);
    // The current node becomes the first branch of a new node for the operator; the
    // operator's branch becomes current.
    void AddOperatorNode(int op);
    void SetEvaluated() { m_resultNext = 1; }
    void AddPowerNode(int e, const CCalcNumber& result);
    // Moves the finished tree into the line (an expression without an operation shows its
    // value alone).
    void FinishTree(const CCalcNumber& value);
    // The error text; the partial tree is discarded.
    void AbandonTree();

private:
    CFramedBox* MakeNode();
    // The box that holds the operation whose root the node is, and that box's map: the
    // left operand of a following operation.
    bool LeaveRoot(CFramedBox*& node, CEqOneToManyMap*& map);
    // Puts a fresh node box in node's branch slot of map and a new map inside it with
    // node as its first branch.
    CEqOneToManyMap* WrapInNewNode(CFramedBox* node, CEqOneToManyMap* map, int freshBranches);
    void DeleteScaffold();

    int32_t m_resultNext = 0;
    CEqOneToManyMap* m_pScaffold = nullptr;
    CFramedBox* m_pCurrent = nullptr;
};

// Writes the value into the row at the index (which advances): the shared writer of the
// result line and of its tree's nodes.
void WriteCalcValue(CElementRow* row, int& index, const CCalcNumber& value, bool asReal);
