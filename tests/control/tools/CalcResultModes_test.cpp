// Expressions calculated in the four result modes: decimal, fractional, formula steps with
#include "control/tools/CalcRowOps.h"
// the step in red, and the calculation tree; the error lines; numbers that do not fit.
#include "control/tools/CalcRowOps.h"
#include "tests/control/tools/CalcFixture.h"
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
namespace {
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// Calc takes a key string and a mode and returns the result row described as text. Recalculate
// does the same for the line already in the input row.
class CalcResultModes : public CalcFixture {};
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// Holds one key string, its result mode and the expected description. The formula and diagram
// tables leave mode at 0 because their loops pass the mode themselves.
struct ModeCase {
#include "control/tools/CalcRowOps.h"
    const wchar_t* keys;
#include "control/tools/CalcRowOps.h"
    uint16_t mode;
#include "control/tools/CalcRowOps.h"
    const wchar_t* expected;
#include "control/tools/CalcRowOps.h"
};
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// In these key strings a brace pair split by a bar enters a fraction, ^ squares and # cubes: {3|4}
// gives {3/4}, 5^ gives 25 and (1+2)# gives 27. Multiplication binds before addition, and equal
// operators go left to right: 8−3−2 is 5−2 = 3, and 12/3/2 is 4/2 = 2.
TEST_F(CalcResultModes, DecimalAndFractionalValues) {
#include "control/tools/CalcRowOps.h"
    // Fractional mode keeps exact quotients as mixed numbers, 7/2 as 3{1/2}. Decimal mode rounds
    // to six places, 2/3 as 0.666667. Decimal input and pi stay reals in either mode: 0.1+0.2
    // shows 0.3 and p^ shows 3.14² = 9.8596, yet 0.29 + 1/2 becomes 79/100.
    const ModeCase cases[] = {
#include "control/tools/CalcRowOps.h"
        {L"2+3*4", kCalcModeDecimal, L"14"},
#include "control/tools/CalcRowOps.h"
        {L"2*3+4", kCalcModeDecimal, L"10"},
#include "control/tools/CalcRowOps.h"
        {L"8-3-2", kCalcModeDecimal, L"3"},
#include "control/tools/CalcRowOps.h"
        {L"12/3/2", kCalcModeDecimal, L"2"},
#include "control/tools/CalcRowOps.h"
        {L"7/2", kCalcModeFractional, L"3{1/2}"},
#include "control/tools/CalcRowOps.h"
        {L"7/2", kCalcModeDecimal, L"3.5"},
#include "control/tools/CalcRowOps.h"
        {L"1/3", kCalcModeFractional, L"{1/3}"},
#include "control/tools/CalcRowOps.h"
        {L"1/3", kCalcModeDecimal, L"0.333333"},
#include "control/tools/CalcRowOps.h"
        {L"2/3", kCalcModeDecimal, L"0.666667"},
#include "control/tools/CalcRowOps.h"
        {L"0.1+0.2", kCalcModeFractional, L"0.3"},
#include "control/tools/CalcRowOps.h"
        {L"0.29+{1|2}", kCalcModeFractional, L"{79/100}"},
#include "control/tools/CalcRowOps.h"
        {L"0.5/2", kCalcModeFractional, L"{1/4}"},
#include "control/tools/CalcRowOps.h"
        {L"p*2", kCalcModeFractional, L"6.28"},
#include "control/tools/CalcRowOps.h"
        {L"p*2", kCalcModeDecimal, L"6.28"},
#include "control/tools/CalcRowOps.h"
        {L"p", kCalcModeFractional, L"3.14"},
#include "control/tools/CalcRowOps.h"
        {L"p^", kCalcModeDecimal, L"9.8596"},
#include "control/tools/CalcRowOps.h"
        {L"50%", kCalcModeDecimal, L"0.5"},
#include "control/tools/CalcRowOps.h"
        {L"12.5%", kCalcModeDecimal, L"0.125"},
#include "control/tools/CalcRowOps.h"
        {L"5^", kCalcModeDecimal, L"25"},
#include "control/tools/CalcRowOps.h"
        {L"(1+2)#", kCalcModeDecimal, L"27"},
#include "control/tools/CalcRowOps.h"
        {L".5+1", kCalcModeDecimal, L"1.5"},
#include "control/tools/CalcRowOps.h"
        {L"{3|4}", kCalcModeFractional, L"{3/4}"},
#include "control/tools/CalcRowOps.h"
        {L"2{3|4}", kCalcModeFractional, L"2{3/4}"},
#include "control/tools/CalcRowOps.h"
        {L"{1+1|4}", kCalcModeFractional, L"{1/2}"},
#include "control/tools/CalcRowOps.h"
        {L"5-5", kCalcModeDecimal, L"0"},
#include "control/tools/CalcRowOps.h"
        {L"1{2|3}+4", kCalcModeFractional, L"5{2/3}"},
#include "control/tools/CalcRowOps.h"
        {L"1{2|3}+4", kCalcModeDecimal, L"5.666667"},
#include "control/tools/CalcRowOps.h"
    };
#include "control/tools/CalcRowOps.h"
    for (const ModeCase& c : cases)
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, c.mode)) << c.keys << " mode " << c.mode;
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// With true, the expected text wraps the operation done next in the marker pair. Each line starts
// with = and ends with a newline, and the last line holds the result.
TEST_F(CalcResultModes, FormulaStepsPaintTheNextOperationRed) {
#include "control/tools/CalcRowOps.h"
    // Worked: 2+3*4 marks 3×4 first, then 2+12, then shows 14, while in 8-3-2 the left subtraction
    // is marked first. Parentheses are dropped once their content is a single value, and a
    // numerator is calculated inside its fraction before the fraction takes part.
    const ModeCase cases[] = {
#include "control/tools/CalcRowOps.h"
        {L"2+3*4", 0, L"=2+\u00AB3\u00D74\u00BB\n=\u00AB2+12\u00BB\n=14\n"},
#include "control/tools/CalcRowOps.h"
        {L"5", 0, L"=5\n"},
#include "control/tools/CalcRowOps.h"
        {L"(2+3)", 0, L"=(\u00AB2+3\u00BB)\n=5\n"},
#include "control/tools/CalcRowOps.h"
        {L"{1|2}+{1|3}", 0, L"=\u00AB{1/2}+{1/3}\u00BB\n={5/6}\n"},
#include "control/tools/CalcRowOps.h"
        {L"2{3|4}*2", 0, L"=\u00AB2{3/4}\u00D72\u00BB\n=5{1/2}\n"},
#include "control/tools/CalcRowOps.h"
        {L"50%+1", 0, L"=\u00AB50%\u00BB+1\n=\u00AB0.5+1\u00BB\n=1.5\n"},
#include "control/tools/CalcRowOps.h"
        {L"5^+1", 0, L"=\u00AB5^2\u00BB+1\n=\u00AB25+1\u00BB\n=26\n"},
#include "control/tools/CalcRowOps.h"
        {L"p*2", 0, L"=\u00AB3.14\u00D72\u00BB\n=6.28\n"},
#include "control/tools/CalcRowOps.h"
        {L"8-3-2", 0, L"=\u00AB8\u22123\u00BB\u22122\n=\u00AB5\u22122\u00BB\n=3\n"},
#include "control/tools/CalcRowOps.h"
        {L"{1+2|4}+1", 0, L"={\u00AB1+2\u00BB/4}+1\n=\u00AB{3/4}+1\u00BB\n=1{3/4}\n"},
#include "control/tools/CalcRowOps.h"
    };
#include "control/tools/CalcRowOps.h"
    for (const ModeCase& c : cases) EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, kCalcModeFormula, true)) << c.keys;
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// Each operation is a node <left|operator|right=value> whose operands may be nested nodes, so
// 1+2+3 nests the first sum on the left. A square or percent node has one operand, as in <5^2=25>
// and <50|%=0.5>, and a lone number or pi is just its value.
TEST_F(CalcResultModes, DiagramShowsTheTreeOfOperations) {
#include "control/tools/CalcRowOps.h"
    // A fraction whose numerator needs calculating becomes a node with a double minus sign as its
    // operator, so {1+2|4} gives the value {3/4}. A fraction of plain numbers stays an operand as
    // typed, {2/4} in 1+{2/4}, and only the node's value is reduced, to 1{1/2}.
    const ModeCase cases[] = {
#include "control/tools/CalcRowOps.h"
        {L"2+3", 0, L"<2|+|3=5>"},
#include "control/tools/CalcRowOps.h"
        {L"1+2+3", 0, L"<<1|+|2=3>|+|3=6>"},
#include "control/tools/CalcRowOps.h"
        {L"2+3*4-1", 0, L"<<2|+|<3|\u00D7|4=12>=14>|\u2212|1=13>"},
#include "control/tools/CalcRowOps.h"
        {L"5^+1", 0, L"<<5^2=25>|+|1=26>"},
#include "control/tools/CalcRowOps.h"
        {L"(1+2)^", 0, L"<<1|+|2=3^2>=9>"},
#include "control/tools/CalcRowOps.h"
        {L"({1|2}+{1|4})^", 0, L"<<{1/2}|+|{1/4}={{{3/4}}}^2>={9/16}>"},
#include "control/tools/CalcRowOps.h"
        {L"50%", 0, L"<50|%=0.5>"},
#include "control/tools/CalcRowOps.h"
        {L"{1+2|4}", 0, L"<<1|+|2=3>|\u2212\u2212|4={3/4}>"},
#include "control/tools/CalcRowOps.h"
        {L"1+{2|4}", 0, L"<1|+|{2/4}=1{1/2}>"},
#include "control/tools/CalcRowOps.h"
        {L"5", 0, L"5"},
#include "control/tools/CalcRowOps.h"
        {L"p", 0, L"3.14"},
#include "control/tools/CalcRowOps.h"
    };
#include "control/tools/CalcRowOps.h"
    for (const ModeCase& c : cases) EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, kCalcModeDiagram)) << c.keys;
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// Each refused operation gives the same line in all four modes: a heading, four dashes and the
// operands. 7-9 and {1|2}-1 would go below 0, 1/(2-2) divides by a calculated 0, and {3|0} has a
// zero denominator.
TEST_F(CalcResultModes, RefusedOperationsWriteTheirErrorLines) {
#include "control/tools/CalcRowOps.h"
    const wchar_t* negative = L"Error:Subtraction less than 0----7-9";
#include "control/tools/CalcRowOps.h"
    const wchar_t* division = L"Error:Invalid Division----Dividend(1); Divisor(0)";
#include "control/tools/CalcRowOps.h"
    const wchar_t* fraction = L"Error:Invalid Fractional----numerator(3); denominator(0)";
#include "control/tools/CalcRowOps.h"
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFractional, kCalcModeFormula, kCalcModeDiagram}) {
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(negative, Calc(L"7-9", mode)) << mode;
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(division, Calc(L"1/(2-2)", mode)) << mode;
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(fraction, Calc(L"{3|0}", mode)) << mode;
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(std::wstring(L"Error:Subtraction less than 0----{1/2}-1"), Calc(L"{1|2}-1", mode)) << mode;
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(std::wstring(L"Error:Invalid Division----Dividend(4); Divisor(0)"), Calc(L"4/0", mode)) << mode;
#include "control/tools/CalcRowOps.h"
    }
#include "control/tools/CalcRowOps.h"
    // GetCalcError holds the last refusal, here the 4/0 that ends the final loop pass.
    EXPECT_EQ(kCalcErrorDivision, GetCalcError().kind);
#include "control/tools/CalcRowOps.h"
    // Every character of an error line is an item of code 131 or a value: Copy treats it
#include "control/tools/CalcRowOps.h"
    // as an error line.
#include "control/tools/CalcRowOps.h"
    Calc(L"4/0", kCalcModeDecimal);
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(131, result()->GetAt(0)->m_kind);
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// A 20-digit literal passes the line check but does not fit the exact type; a divisor
#include "control/tools/CalcRowOps.h"
// too small for six decimals cannot become a decimal fraction; nesting beyond the
#include "control/tools/CalcRowOps.h"
// evaluator's depth is refused: each gives the error line's heading, never a wrapped or
#include "control/tools/CalcRowOps.h"
// lost value.
#include "control/tools/CalcRowOps.h"
// Worked: 3037000500² = 9223372037000250000, just above INT64_MAX = 9223372036854775807.
// 5/0.00001% divides by 0.0000001, whose six-decimal text is 0. These show only the heading,
// without the operand detail of refused operations.
TEST_F(CalcResultModes, NumbersThatDoNotFitGiveAnErrorLine) {
#include "control/tools/CalcRowOps.h"
    const wchar_t* cases[] = {
#include "control/tools/CalcRowOps.h"
        L"12345678901234567890", L"9223372036854775807+1", L"5/0.00000001",          L"5/0.00001%",
#include "control/tools/CalcRowOps.h"
        L"0.0000001*{1|2}",      L"3037000500*3037000500", L"99999999999999999999%",
#include "control/tools/CalcRowOps.h"
    };
#include "control/tools/CalcRowOps.h"
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFractional, kCalcModeFormula, kCalcModeDiagram})
#include "control/tools/CalcRowOps.h"
        for (const wchar_t* keys : cases)
#include "control/tools/CalcRowOps.h"
            EXPECT_EQ(std::wstring(L"Error:"), Calc(keys, mode)) << keys << " mode " << mode;
#include "control/tools/CalcRowOps.h"
    // The last case calculated, 99999999999999999999% in diagram mode, leaves the range error.
    EXPECT_EQ(kCalcErrorRange, GetCalcError().kind);
#include "control/tools/CalcRowOps.h"
    // INT64_MAX itself still fits and prints unchanged; only going one past it is refused.
    EXPECT_EQ(std::wstring(L"9223372036854775807"), Calc(L"9223372036854775807", kCalcModeDecimal));
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
TEST_F(CalcResultModes, DeepNestingGivesAnErrorLine) {
#include "control/tools/CalcRowOps.h"
    // Built by hand: the editor stops inserting brackets at its own limit.
#include "control/tools/CalcRowOps.h"
    // row walks inward: it starts at the input row and after each pass becomes the new fence's
    // box, so each fence sits inside the one before.
    CElementRow* row = input();
#include "control/tools/CalcRowOps.h"
    input()->Clear();
#include "control/tools/CalcRowOps.h"
    for (int i = 0; i < 40; ++i) {
#include "control/tools/CalcRowOps.h"
        auto fence = new CEqFence(m_doc.get(), row);
#include "control/tools/CalcRowOps.h"
        fence->leftKind = fence->rightKind = CEqFence::kParentheses;
#include "control/tools/CalcRowOps.h"
        fence->box = new CFormulaBox(m_doc.get(), fence, 1);
#include "control/tools/CalcRowOps.h"
        fence->box->InitEmpty(CCharFormat());
#include "control/tools/CalcRowOps.h"
        // Inserting before the row's last item keeps that final item after the fence, both in the
        // input row and in each freshly emptied box.
        row->InsertAt(row->GetCount() - 1, fence);
#include "control/tools/CalcRowOps.h"
        row = fence->box;
#include "control/tools/CalcRowOps.h"
    }
#include "control/tools/CalcRowOps.h"
    int at = 1;
#include "control/tools/CalcRowOps.h"
    InsertCalcText(*row, at, L"1+1", CCharFormat());
#include "control/tools/CalcRowOps.h"
    input()->Layout();
#include "control/tools/CalcRowOps.h"
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFormula, kCalcModeDiagram}) {
#include "control/tools/CalcRowOps.h"
        // Forty levels exceed the evaluator's depth in each mode tried, so only the heading comes
        // back and the error kind is nesting.
        EXPECT_EQ(std::wstring(L"Error:"), Recalculate(mode)) << mode;
#include "control/tools/CalcRowOps.h"
        EXPECT_EQ(kCalcErrorNesting, GetCalcError().kind);
#include "control/tools/CalcRowOps.h"
    }
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
    input()->Clear();
#include "control/tools/CalcRowOps.h"
    // Forty '(' are typed, but the editor stops adding at kMaxNesting. Each one also brings a
    // matching ')', which the expected text below counts, though none is typed.
    for (int i = 0; i < 40; ++i) TypeInto(input(), L"(");
#include "control/tools/CalcRowOps.h"
    TypeInto(input(), L"2");
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(std::wstring(CCalcInputRow::kMaxNesting, L'(') + L"2" + std::wstring(CCalcInputRow::kMaxNesting, L')'),
#include "control/tools/CalcRowOps.h"
              Describe(input()));
#include "control/tools/CalcRowOps.h"
    // The deepest line the editor allows stays within the evaluator's depth and gives 2.
    EXPECT_EQ(std::wstring(L"2"), Recalculate(kCalcModeDecimal));
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
// Recalculate reuses the line Calc typed, so each call only changes how the same value 5 2/3 is
// shown. Mode none calculates nothing and shows (not ready).
TEST_F(CalcResultModes, SwitchingTheModeRecalculatesTheSameLine) {
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(std::wstring(L"5{2/3}"), Calc(L"1{2|3}+4", kCalcModeFractional));
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(std::wstring(L"5.666667"), Recalculate(kCalcModeDecimal));
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(std::wstring(L"=\u00AB1{2/3}+4\u00BB\n=5{2/3}\n"), Recalculate(kCalcModeFormula, true));
#include "control/tools/CalcRowOps.h"
    EXPECT_EQ(std::wstring(L"(not ready)"), Recalculate(kCalcModeNone));
#include "control/tools/CalcRowOps.h"
}
#include "control/tools/CalcRowOps.h"

#include "control/tools/CalcRowOps.h"
}  // namespace
#include "control/tools/CalcRowOps.h"
