// The calculator's input line: the expression being typed, its result mode and the
// editing operations the calculator's commands and keys call. The caret is a position in
// the line itself (the top-level line) or in a box of a fraction or bracket inside it.
#pragma once
#include "control/tools/CalcRow.h"

class CCalcResultRow;

// Result modes: 0 none (nothing is calculated), 1 Decimal, 2 Fractional, 3 Formula,
// 4 Diagram.
enum CalcResultMode : uint16_t {
    kCalcModeNone = 0,
    kCalcModeDecimal = 1,
    kCalcModeFractional = 2,
    kCalcModeFormula = 3,
    kCalcModeDiagram = 4,
};

class CCalcInputRow : public CCalcRow {
public:
    // Fractions and brackets are not inserted beyond this depth.
    static constexpr int kMaxNesting = 32;

    CCalcInputRow(CCalcMain* frame, CDocContext* document, int32_t width, int32_t height)
        : CCalcRow(frame, document, width, height) {}

    // Clears the error marks and, in modes 1-4, checks the line (faulty parts red).
    bool IsReady();
    // Evaluates the line and writes the result line in the mode (which the caller
    // cleared first).
    void Calculate(CCalcResultRow* result);

    // --- caret movement -------------------------------------------------------------------
    void MoveCaretToTopLine();
    void MoveHome();
    void MoveEnd();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    bool CanMoveHome();
    bool CanMoveEnd();
    bool CanMoveUp();
    bool CanMoveDown();

    // --- editing ----------------------------------------------------------------------------
    void Delete();
    void Back();
    bool CanDelete();
    bool CanBack();
    // Kind 1 parentheses, 2 square brackets; the caret goes into the new box.
    void InsertBrackets(int kind);
    void InsertFraction();
    void InsertPower(wchar_t ch);
    bool CanInsertFraction();
    bool CanInsertPower();
    bool CanInsertStructure();

    uint16_t mode = kCalcModeFormula;

private:
    // The fraction or fence that owns the caret's row, null in the top-level line.
    CInlineElement* GetCaretStructure();
    int GetCaretNesting();
    void EnterBox(CElementRow* box, bool atEnd);
    // Left and right on the element before / at the caret in the caret's row.
    void StepLeft(CElementRow* row);
    void StepRight(CElementRow* row);
};
