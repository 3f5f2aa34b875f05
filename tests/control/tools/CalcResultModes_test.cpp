// Expressions calculated in the four result modes: decimal, fractional, formula steps with
// the step in red, and the calculation tree; the error lines; numbers that do not fit.
#include "tests/control/tools/CalcFixture.h"

namespace {

class CalcResultModes : public CalcFixture {};

struct ModeCase {
    const wchar_t* keys;
    uint16_t mode;
    const wchar_t* expected;
};

TEST_F(CalcResultModes, DecimalAndFractionalValues) {
    const ModeCase cases[] = {
        {L"2+3*4", kCalcModeDecimal, L"14"},
        {L"2*3+4", kCalcModeDecimal, L"10"},
        {L"8-3-2", kCalcModeDecimal, L"3"},
        {L"12/3/2", kCalcModeDecimal, L"2"},
        {L"7/2", kCalcModeFractional, L"3{1/2}"},
        {L"7/2", kCalcModeDecimal, L"3.5"},
        {L"1/3", kCalcModeFractional, L"{1/3}"},
        {L"1/3", kCalcModeDecimal, L"0.333333"},
        {L"2/3", kCalcModeDecimal, L"0.666667"},
        {L"0.1+0.2", kCalcModeFractional, L"0.3"},
        {L"0.29+{1|2}", kCalcModeFractional, L"{79/100}"},
        {L"0.5/2", kCalcModeFractional, L"{1/4}"},
        {L"p*2", kCalcModeFractional, L"6.28"},
        {L"p*2", kCalcModeDecimal, L"6.28"},
        {L"p", kCalcModeFractional, L"3.14"},
        {L"p^", kCalcModeDecimal, L"9.8596"},
        {L"50%", kCalcModeDecimal, L"0.5"},
        {L"12.5%", kCalcModeDecimal, L"0.125"},
        {L"5^", kCalcModeDecimal, L"25"},
        {L"(1+2)#", kCalcModeDecimal, L"27"},
        {L".5+1", kCalcModeDecimal, L"1.5"},
        {L"{3|4}", kCalcModeFractional, L"{3/4}"},
        {L"2{3|4}", kCalcModeFractional, L"2{3/4}"},
        {L"{1+1|4}", kCalcModeFractional, L"{1/2}"},
        {L"5-5", kCalcModeDecimal, L"0"},
        {L"1{2|3}+4", kCalcModeFractional, L"5{2/3}"},
        {L"1{2|3}+4", kCalcModeDecimal, L"5.666667"},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, c.mode)) << c.keys << " mode " << c.mode;
}

TEST_F(CalcResultModes, FormulaStepsPaintTheNextOperationRed) {
    const ModeCase cases[] = {
        {L"2+3*4", 0, L"=2+\u00AB3\u00D74\u00BB\n=\u00AB2+12\u00BB\n=14\n"},
        {L"5", 0, L"=5\n"},
        {L"(2+3)", 0, L"=(\u00AB2+3\u00BB)\n=5\n"},
        {L"{1|2}+{1|3}", 0, L"=\u00AB{1/2}+{1/3}\u00BB\n={5/6}\n"},
        {L"2{3|4}*2", 0, L"=\u00AB2{3/4}\u00D72\u00BB\n=5{1/2}\n"},
        {L"50%+1", 0, L"=\u00AB50%\u00BB+1\n=\u00AB0.5+1\u00BB\n=1.5\n"},
        {L"5^+1", 0, L"=\u00AB5^2\u00BB+1\n=\u00AB25+1\u00BB\n=26\n"},
        {L"p*2", 0, L"=\u00AB3.14\u00D72\u00BB\n=6.28\n"},
        {L"8-3-2", 0, L"=\u00AB8\u22123\u00BB\u22122\n=\u00AB5\u22122\u00BB\n=3\n"},
        {L"{1+2|4}+1", 0, L"={\u00AB1+2\u00BB/4}+1\n=\u00AB{3/4}+1\u00BB\n=1{3/4}\n"},
    };
    for (const ModeCase& c : cases) EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, kCalcModeFormula, true)) << c.keys;
}

TEST_F(CalcResultModes, DiagramShowsTheTreeOfOperations) {
    const ModeCase cases[] = {
        {L"2+3", 0, L"<2|+|3=5>"},
        {L"1+2+3", 0, L"<<1|+|2=3>|+|3=6>"},
        {L"2+3*4-1", 0, L"<<2|+|<3|\u00D7|4=12>=14>|\u2212|1=13>"},
        {L"5^+1", 0, L"<<5^2=25>|+|1=26>"},
        {L"(1+2)^", 0, L"<<1|+|2=3^2>=9>"},
        {L"({1|2}+{1|4})^", 0, L"<<{1/2}|+|{1/4}={{{3/4}}}^2>={9/16}>"},
        {L"50%", 0, L"<50|%=0.5>"},
        {L"{1+2|4}", 0, L"<<1|+|2=3>|\u2212\u2212|4={3/4}>"},
        {L"1+{2|4}", 0, L"<1|+|{2/4}=1{1/2}>"},
        {L"5", 0, L"5"},
        {L"p", 0, L"3.14"},
    };
    for (const ModeCase& c : cases) EXPECT_EQ(std::wstring(c.expected), Calc(c.keys, kCalcModeDiagram)) << c.keys;
}

TEST_F(CalcResultModes, RefusedOperationsWriteTheirErrorLines) {
    const wchar_t* negative = L"Error:Subtraction less than 0----7-9";
    const wchar_t* division = L"Error:Invalid Division----Dividend(1); Divisor(0)";
    const wchar_t* fraction = L"Error:Invalid Fractional----numerator(3); denominator(0)";
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFractional, kCalcModeFormula, kCalcModeDiagram}) {
        EXPECT_EQ(negative, Calc(L"7-9", mode)) << mode;
        EXPECT_EQ(division, Calc(L"1/(2-2)", mode)) << mode;
        EXPECT_EQ(fraction, Calc(L"{3|0}", mode)) << mode;
        EXPECT_EQ(std::wstring(L"Error:Subtraction less than 0----{1/2}-1"), Calc(L"{1|2}-1", mode)) << mode;
        EXPECT_EQ(std::wstring(L"Error:Invalid Division----Dividend(4); Divisor(0)"), Calc(L"4/0", mode)) << mode;
    }
    EXPECT_EQ(kCalcErrorDivision, GetCalcError().kind);
    // Every character of an error line is an item of code 131 or a value: Copy treats it
    // as an error line.
    Calc(L"4/0", kCalcModeDecimal);
    EXPECT_EQ(131, result()->GetAt(0)->m_kind);
}

// A 20-digit literal passes the line check but does not fit the exact type; a divisor
// too small for six decimals cannot become a decimal fraction; nesting beyond the
// evaluator's depth is refused: each gives the error line's heading, never a wrapped or
// lost value.
TEST_F(CalcResultModes, NumbersThatDoNotFitGiveAnErrorLine) {
    const wchar_t* cases[] = {
        L"12345678901234567890", L"9223372036854775807+1", L"5/0.00000001",          L"5/0.00001%",
        L"0.0000001*{1|2}",      L"3037000500*3037000500", L"99999999999999999999%",
    };
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFractional, kCalcModeFormula, kCalcModeDiagram})
        for (const wchar_t* keys : cases)
            EXPECT_EQ(std::wstring(L"Error:"), Calc(keys, mode)) << keys << " mode " << mode;
    EXPECT_EQ(kCalcErrorRange, GetCalcError().kind);
    EXPECT_EQ(std::wstring(L"9223372036854775807"), Calc(L"9223372036854775807", kCalcModeDecimal));
}

TEST_F(CalcResultModes, DeepNestingGivesAnErrorLine) {
    // Built by hand: the editor stops inserting brackets at its own limit.
    CElementRow* row = input();
    input()->Clear();
    for (int i = 0; i < 40; ++i) {
        auto fence = new CEqFence(m_doc.get(), row);
        fence->leftKind = fence->rightKind = CEqFence::kParentheses;
        fence->box = new CFormulaBox(m_doc.get(), fence, 1);
        fence->box->InitEmpty(CCharFormat());
        row->InsertAt(row->GetCount() - 1, fence);
        row = fence->box;
    }
    int at = 1;
    row->InsertCalcText(at, L"1+1", CCharFormat());
    input()->Layout();
    for (uint16_t mode : {kCalcModeDecimal, kCalcModeFormula, kCalcModeDiagram}) {
        EXPECT_EQ(std::wstring(L"Error:"), Recalculate(mode)) << mode;
        EXPECT_EQ(kCalcErrorNesting, GetCalcError().kind);
    }

    input()->Clear();
    for (int i = 0; i < 40; ++i) TypeInto(input(), L"(");
    TypeInto(input(), L"2");
    EXPECT_EQ(std::wstring(CCalcInputRow::kMaxNesting, L'(') + L"2" + std::wstring(CCalcInputRow::kMaxNesting, L')'),
              Describe(input()));
    EXPECT_EQ(std::wstring(L"2"), Recalculate(kCalcModeDecimal));
}

TEST_F(CalcResultModes, SwitchingTheModeRecalculatesTheSameLine) {
    EXPECT_EQ(std::wstring(L"5{2/3}"), Calc(L"1{2|3}+4", kCalcModeFractional));
    EXPECT_EQ(std::wstring(L"5.666667"), Recalculate(kCalcModeDecimal));
    EXPECT_EQ(std::wstring(L"=\u00AB1{2/3}+4\u00BB\n=5{2/3}\n"), Recalculate(kCalcModeFormula, true));
    EXPECT_EQ(std::wstring(L"(not ready)"), Recalculate(kCalcModeNone));
}

}  // namespace
