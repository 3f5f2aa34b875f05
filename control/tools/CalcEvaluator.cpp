/*
 * Evaluates a calculator row by operator precedence, using one walk for three modes. The plain
 * mode gives the value. The step mode stops at the first operation and reports the elements it
 * covers and its result. The tree mode gives the value while writing the evaluation tree into a
 * result row. WalkRow reads the row from left to right: literals, postfix items, pi, brackets and
 * fractions push operands, while each operator either waits on the stack or makes the operators
 * above it run through Operate. Boxes recurse through WalkBox with a deeper evaluator. The caller
 * pushes the end marker 0 first, and every refusal records its reason in the process-wide error
 * state.
 */
#include "control/tools/CalcEvaluator.h"

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/text/ElementRow.h"
#include "control/tools/CalcResultRow.h"
#include "control/tools/CalcRowOps.h"

namespace {

CalcErrorState g_error;

// Operator numbers: 0 the end marker, 1 +, 2 -, 3 x, 4 /; their priorities in the stack
// and arriving. Equal operators associate to the left.
constexpr int kInStack[] = {0, 3, 3, 5, 5};
// For 2+3x4 and its end mark, + (incoming 2) and x (incoming 4) both outrank what is on the stack
// and wait there. The end mark (incoming 0) first runs x to give 12, then + to give 14, and
// finally meets the marker 0 and ends. For 2-3+1, the + arrives at priority 2 below the in-stack 3
// of -, so 2-3 runs first.
constexpr int kIncoming[] = {0, 2, 2, 4, 4};
constexpr int kOperatorFraction = 10;  // the bar of a fraction whose boxes hold operations
constexpr int kOperatorPercent = 12;

int OperatorOf(WORD code) {
    switch (code) {
    case 138: return 1;
    case 139: return 2;
    case 140: return 3;
    case 141: return 4;
    case kCodeEndMark:
    case kCodeParaBreak: return 0;
    default: return -1;
    }
}

// kStep means the step mode found its one operation, and every caller returns it at once. kDone
// means the row reached its end marker.
enum class Outcome { kFail, kDone, kStep };

// One evaluation: the plain value, the first step only, or the value with the tree.
struct Walk {
    enum Mode { kPlain, kStep, kTree } mode = kPlain;
    CCalcResultRow* out = nullptr;
    // This applies in tree mode only. It tells whether values are written, and the boxes of a
    // fraction of plain digits are walked with it off.
    bool write = false;
    // from, to and result are set only in step mode, by Operate and Postfix.
    CTextPos* from = nullptr;
    CTextPos* to = nullptr;
    CCalcNumber* result = nullptr;

    bool Writing() const { return mode == kTree && write; }
};

Outcome WalkRow(CElementRow* row, CCalcEvaluator& ev, Walk& w);

// Returning false lets callers record the error and leave in one statement.
bool Fail(int32_t kind, const CCalcNumber& first = CCalcNumber(), const CCalcNumber& second = CCalcNumber()) {
    SetCalcError(kind, first, second);
    return false;
}

// A box with a fresh evaluator one level deeper; on kDone the value is popped.
Outcome WalkBox(CElementRow* box, const CCalcEvaluator& outer, Walk& w, CCalcNumber& value) {
    // The top evaluator has depth 0, so a box nested 32 levels deep is refused before its
    // evaluator is built.
    if (outer.GetDepth() >= CCalcEvaluator::kMaxNesting) {
        Fail(kCalcErrorNesting);
        return Outcome::kFail;
    }
    CCalcEvaluator inner(outer.GetDepth() + 1);
    // The inner end marker is met by the box's own end mark, which ends the inner walk with kDone.
    // On kStep or kFail, value is left untouched.
    inner.PushOperator(0);
    const Outcome outcome = WalkRow(box, inner, w);
    if (outcome == Outcome::kDone) inner.PopOperand(value);
    return outcome;
}

// Numerator and denominator of a fraction that is only a value here (mixed numbers, and
// fractions in the tree's boxes): a zero denominator is refused.
bool FractionParts(CEqFraction* fraction, const CCalcEvaluator& ev, Walk& w, CCalcNumber& n, CCalcNumber& d,
                   bool compound) {
    if (WalkBox(fraction->numerator, ev, w, n) != Outcome::kDone) return false;
    // In a compound fraction, the fraction bar's node is written between the numerator's writes
    // and the denominator's writes.
    if (compound) w.out->AddOperatorNode(kOperatorFraction);
    if (WalkBox(fraction->denominator, ev, w, d) != Outcome::kDone) return false;
    if (CCalcNumber::IsZero(d)) return Fail(kCalcErrorZeroDenominator, n, d);
    return true;
}

// A number literal from index i: digits, a point and a mixed number's fraction. i ends
// on the literal's last element.
bool ReadLiteral(CElementRow* row, int& i, CCalcEvaluator& ev, Walk& w) {
    const int n = row->GetCount();
    const int first = i;
    CCalcNumber literal = CCalcNumber::MakeInteger(0);
    bool point = false, overflow = false, mixed = false;
    double scale = 1.0;
    // The loop stops before the row's last element, the end mark, which WalkRow itself must reach.
    for (; i < n - 1; ++i) {
        CInlineElement* child = row->GetAt(i);
        const WORD code = child->m_kind;
        if (code == 132) {
            const int digit = static_cast<CCharElement*>(child)->ch - L'0';
            if (!point) {
                // The integer and real values are built side by side. For 12.5, the digits 1 and 2
                // give 12 in both, the point sets scale to 10, and the 5 adds 5/10 to the real
                // value, giving 12.5 with scale 100.
                overflow |= __builtin_mul_overflow(literal.integer, (int64_t)10, &literal.integer) ||
                            __builtin_add_overflow(literal.integer, (int64_t)digit, &literal.integer);
                literal.real = literal.real * 10 + digit;
            } else {
                literal.kind = CCalcNumber::kReal;
                literal.real += digit / scale;
                scale *= 10;
            }
        } else if (code == 133) {
            point = true;
            scale *= 10;
        } else if (code == kCodeFraction) {
            // A mixed number whose whole part has already overflowed is refused before its
            // fraction is walked.
            if (overflow) return Fail(kCalcErrorRange);
            Walk parts = w;
            // Step mode becomes plain mode here, so no step is ever taken inside a mixed number's
            // fraction. Writing is switched off because the mixed number is written as one value.
            parts.mode = w.mode == Walk::kTree ? Walk::kTree : Walk::kPlain;
            parts.write = false;
            CCalcNumber num, den;
            if (!FractionParts(static_cast<CEqFraction*>(child), ev, parts, num, den, false)) return false;
            if (w.Writing())
                w.out->WriteTreeValue(CCalcNumber::MakeFraction(literal.integer, num.integer, den.integer));
            literal = CCalcNumber::AddFraction(literal.integer, num, den);
            // Setting mixed stops the literal from being written a second time below.
            mixed = true;
        } else {
            break;
        }
    }
    // Whether the loop broke on a foreign element or ran to the end mark, i now sits on the
    // literal's last element, and WalkRow's ++i moves past it.
    --i;
    // Overflow only matters while the literal is still an integer; once a point has made it real,
    // the real value carries the number.
    if ((overflow && literal.kind == CCalcNumber::kInteger) || !literal.IsValid()) return Fail(kCalcErrorRange);
    literal.SetSource(row->GetPath(), first, i);
    if (!ev.PushOperand(literal)) return false;
    if (w.Writing() && !mixed) w.out->WriteTreeValue(literal);
    return true;
}

// The operation op on the two top operands, with the evaluation's refusals.
bool Operate(int op, CCalcEvaluator& ev, Walk& w) {
    if (w.mode == Walk::kTree) w.out->SetEvaluated();
    ev.PopOperator();
    CCalcNumber a, b, r;
    // The right operand is on top, so it is popped first into b.
    ev.PopOperand(b);
    ev.PopOperand(a);
    switch (op) {
    case 1: r = CCalcNumber::Add(a, b); break;
    case 2:
        // Step mode does not apply this refusal or the zero-divisor refusal below, so a step is
        // reported wherever the result itself is valid.
        if (w.mode != Walk::kStep && CCalcNumber::IsGreater(a, b)) return Fail(kCalcErrorNegative, a, b);
        r = CCalcNumber::Subtract(a, b);
        break;
    case 3: r = CCalcNumber::Multiply(a, b); break;
    default:
        if (w.mode != Walk::kStep && CCalcNumber::IsZero(b)) return Fail(kCalcErrorDivision, a, b);
        r = CCalcNumber::Divide(a, b);
        break;
    }
    if (!r.IsValid()) return Fail(kCalcErrorRange, a, b);
    // The step covers a's first element to b's last element. The result is not pushed, because the
    // walk ends here.
    if (w.mode == Walk::kStep) {
        *w.from = CTextPos(a.firstIndex, a.GetPath());
        *w.to = CTextPos(b.lastIndex, b.GetPath());
        *w.result = r;
        return true;
    }
    if (!ev.PushOperand(r)) return false;
    if (w.mode == Walk::kTree) w.out->WriteTreeValue(r);
    return true;
}

// Percent and power items act on the operand before them.
Outcome Postfix(CElementRow* row, int i, CCalcEvaluator& ev, Walk& w) {
    auto* item = static_cast<CCharElement*>(row->GetAt(i));
    CCalcNumber v;
    ev.PopOperand(v);
    const bool percent = item->m_kind == 134;
    // The exponent is the item's digit character minus '0', so '2' gives 2; it is unused for a
    // percent sign.
    const int exponent = item->ch - L'0';
    const CCalcNumber r = percent ? CCalcNumber::Percent(v) : CCalcNumber::Power(v, exponent);
    if (!r.IsValid()) {
        Fail(kCalcErrorRange, v);
        return Outcome::kFail;
    }
    // The step runs from the operand's first element to the postfix item itself.
    if (w.mode == Walk::kStep) {
        *w.from = CTextPos(v.firstIndex, v.GetPath());
        *w.to = CTextPos(i, v.GetPath());
        *w.result = r;
        return Outcome::kStep;
    }
    if (!ev.PushOperand(r)) return Outcome::kFail;
    if (w.mode == Walk::kTree) {
        if (percent) {
            w.out->AddOperatorNode(kOperatorPercent);
            w.out->SetEvaluated();
            w.out->WriteTreeValue(r);
        } else {
            w.out->AddPowerNode(exponent, r);
        }
    }
    return Outcome::kDone;
}

// A fraction standing alone: its value, or the first step inside one of its boxes.
Outcome Fraction(CEqFraction* fraction, CCalcEvaluator& ev, Walk& w, CCalcNumber& value) {
    CCalcNumber n, d;
    // In step mode the boxes are walked in step mode too, so the first operation in the numerator,
    // or failing that in the denominator, becomes the step. No zero denominator is checked on this
    // path.
    if (w.mode == Walk::kStep) {
        Outcome o = WalkBox(fraction->numerator, ev, w, n);
        if (o != Outcome::kDone) return o;
        o = WalkBox(fraction->denominator, ev, w, d);
        if (o != Outcome::kDone) return o;
        value = CCalcNumber::AddFraction(0, n, d);
        return value.IsValid() ? Outcome::kDone : Outcome::kFail;
    }
    // A fraction is compound only in tree mode and only when a box holds more than digits. A
    // compound fraction has its box operations written and its value written as a number.
    // Otherwise only the n/d fraction form is written.
    const bool compound =
        w.mode == Walk::kTree && (!IsAllDigits(*fraction->numerator) || !IsAllDigits(*fraction->denominator));
    Walk parts = w;
    parts.write = compound;
    if (!FractionParts(fraction, ev, parts, n, d, compound)) return Outcome::kFail;
    if (compound) w.out->SetEvaluated();
    value = CCalcNumber::AddFraction(0, n, d);
    if (!value.IsValid()) {
        Fail(kCalcErrorRange, n, d);
        return Outcome::kFail;
    }
    if (w.Writing()) w.out->WriteTreeValue(compound ? value : CCalcNumber::MakeFraction(0, n.integer, d.integer));
    return Outcome::kDone;
}

Outcome WalkRow(CElementRow* row, CCalcEvaluator& ev, Walk& w) {
    const int n = row->GetCount();
    // The loop includes the last element, the end mark, whose operator 0 is what ends a
    // well-formed walk.
    for (int i = row->GetStart(); i < n; ++i) {
        CInlineElement* child = row->GetAt(i);
        const WORD code = child->m_kind;
        if (code == 132 || code == 133) {
            if (!ReadLiteral(row, i, ev, w)) return Outcome::kFail;
            continue;
        }
        if (code == 134 || code == kCalcItemPower) {
            const Outcome o = Postfix(row, i, ev, w);
            if (o != Outcome::kDone) return o;
            continue;
        }
        if (code == 135 || code == kCodeFence || code == kCodeFraction) {
            CCalcNumber value;
            if (code == 135) {
                value = CCalcNumber::MakePi();
            } else {
                const Outcome o = code == kCodeFence ? WalkBox(static_cast<CEqFence*>(child)->box, ev, w, value)
                                                     : Fraction(static_cast<CEqFraction*>(child), ev, w, value);
                if (o != Outcome::kDone) return o;
            }
            // The whole pi, bracket or fraction element counts as one operand, so a step that uses
            // it covers exactly that element.
            value.SetSource(row->GetPath(), i, i);
            if (!ev.PushOperand(value)) return Outcome::kFail;
            // Only pi is written here; brackets and fractions write themselves through their own
            // walks.
            if (code == 135 && w.Writing()) w.out->WriteTreeValue(value);
            continue;
        }
        const int op = OperatorOf(code);
        // An element that is no operator fails without setting an error kind.
        if (op < 0) return Outcome::kFail;
        for (;;) {
            const int top = ev.TopOperator();
            if (kInStack[top] < kIncoming[op]) {
                if (!ev.PushOperator(op)) return Outcome::kFail;
                if (w.mode == Walk::kTree) w.out->AddOperatorNode(op);
                break;
            }
            // Only the end marker meets the end marker with equal priorities (0 and 0), so this
            // branch ends the row with kDone.
            if (kInStack[top] == kIncoming[op]) {
                ev.PopOperator();
                return Outcome::kDone;
            }
            if (!Operate(top, ev, w)) return Outcome::kFail;
            // Step mode stops right after the first operation it runs.
            if (w.mode == Walk::kStep) return Outcome::kStep;
        }
    }
    return Outcome::kDone;
}

}  // namespace

bool CCalcEvaluator::PushOperator(int op) {
    if (m_operatorTop >= kSlots - 1) return false;
    m_operators[++m_operatorTop] = op;
    return true;
}

int CCalcEvaluator::PopOperator() {
    if (m_operatorTop == 0) return 0;
    return m_operators[m_operatorTop--];
}

bool CCalcEvaluator::PushOperand(const CCalcNumber& value) {
    if (m_operandTop >= kSlots - 1) return false;
    m_operands[++m_operandTop] = value;
    return true;
}

void CCalcEvaluator::PopOperand(CCalcNumber& out) {
    if (m_operandTop == 0) {
        out = CCalcNumber();
        return;
    }
    out = m_operands[m_operandTop--];
}

const CalcErrorState& GetCalcError() {
    return g_error;
}

void ResetCalcError() {
    g_error = CalcErrorState();
}

void SetCalcError(int32_t kind, const CCalcNumber& first, const CCalcNumber& second) {
    g_error.kind = kind;
    g_error.first = first;
    g_error.second = second;
}

// The caller pushes the end marker first. On true, the value stays as the top operand of ev for
// the caller to pop.
bool EvaluateRow(CElementRow& row, CCalcEvaluator& ev) {
    Walk w;
    return WalkRow(&row, ev, w) == Outcome::kDone;
}

bool EvaluateStep(CElementRow& row, CCalcEvaluator& ev, CTextPos& from, CTextPos& to, CCalcNumber& result) {
    Walk w;
    w.mode = Walk::kStep;
    w.from = &from;
    w.to = &to;
    w.result = &result;
    // A row with no operation left, such as one that is already a single number, gives false.
    return WalkRow(&row, ev, w) == Outcome::kStep;
}

bool EvaluateInto(CElementRow& row, CCalcEvaluator& ev, CCalcResultRow* out, bool write) {
    Walk w;
    w.mode = Walk::kTree;
    w.out = out;
    w.write = write;
    // In tree mode the value also stays on ev's operand stack, after its nodes have been written
    // to out.
    return WalkRow(&row, ev, w) == Outcome::kDone;
}
