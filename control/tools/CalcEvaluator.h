// The operator and operand stacks of the calculator's operator-precedence evaluation, and
// the calculator's error state: one for the process, reset before every calculation, set
// by the evaluation when it refuses an operation and read by the error text.
//
// The evaluation itself is an operation of element rows (CalcRowOps.h: EvaluateRow,
// EvaluateStep, EvaluateInto): a bracket or a fraction box is evaluated with a fresh
// evaluator one level deeper; beyond kMaxNesting levels the evaluation is refused.
#pragma once
#include "control/tools/CalcNumber.h"

class CCalcEvaluator {
public:
    static constexpr int kSlots = 20;       // slot 0 is never filled: 19 usable entries
    static constexpr int kMaxNesting = 32;  // brackets and fractions inside each other

    explicit CCalcEvaluator(int depth = 0) : m_depth(depth) {}
    virtual ~CCalcEvaluator() = default;

    // False when the stack already holds 19 entries (nothing changes).
    bool PushOperator(int op);
    // The top entry, the stack going down by one; 0 (the end marker) when empty.
    int PopOperator();
    int TopOperator() const { return m_operators[m_operatorTop]; }
    bool PushOperand(const CCalcNumber& value);
    // The top operand, the stack going down by one; the invalid value when empty.
    void PopOperand(CCalcNumber& out);
    int GetOperandCount() const { return m_operandTop; }
    int GetDepth() const { return m_depth; }

private:
    int m_operators[kSlots] = {};
    int m_operatorTop = 0;
    CCalcNumber m_operands[kSlots];
    int m_operandTop = 0;
    int m_depth;
};

// Why the last evaluation failed.
enum CalcErrorKind : int32_t {
    kCalcErrorNone = 0,             // or an element without meaning
    kCalcErrorZeroDenominator = 1,  // values: numerator, denominator
    kCalcErrorNegative = 2,         // values: minuend, subtrahend
    kCalcErrorDivision = 3,         // values: dividend, divisor
    kCalcErrorRange = 4,            // a number the exact type cannot hold
    kCalcErrorNesting = 5,          // brackets and fractions nested too deeply
};

struct CalcErrorState {
    int32_t kind = kCalcErrorNone;
    CCalcNumber first;
    CCalcNumber second;
};

const CalcErrorState& GetCalcError();
void ResetCalcError();
void SetCalcError(int32_t kind, const CCalcNumber& first, const CCalcNumber& second);
