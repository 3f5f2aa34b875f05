// The expression line: its check with the faulty part marked red, caret movement into and
// out of fractions and brackets, deleting, the enable tests, and the wrapping layout.
#include "tests/control/tools/CalcFixture.h"

namespace {

class CalcInputRowTest : public CalcFixture {
protected:
    // The line after typing; with the check run, faulty elements are in «».
    std::wstring Checked(const wchar_t* keys, bool* ready = nullptr) {
        input()->Clear();
        TypeInto(input(), keys);
        const bool ok = input()->IsReady();
        if (ready) *ready = ok;
        return DescribeColours(input());
    }
};

TEST_F(CalcInputRowTest, TheCheckMarksTheFaultyPart) {
    struct Case {
        const wchar_t* keys;
        bool ready;
        const wchar_t* marked;
    } cases[] = {
        {L"3+4", true, L"3+4"},
        {L"+3", false, L"\u00AB+\u00BB3"},
        {L"3+", false, L"3\u00AB+\u00BB"},
        {L"3++4", false, L"3+\u00AB+\u00BB4"},
        {L"1.2.3", false, L"\u00AB1.2.\u00BB3"},
        {L"12.", false, L"\u00AB12.\u00BB"},
        {L"123456789012345678901", false, L"\u00AB123456789012345678901\u00BB"},
        {L"12345678901234567890", true, L"12345678901234567890"},
        {L"1234567890123456789012.5", true, L"1234567890123456789012.5"},
        {L"5%", true, L"5%"},
        {L"5%3", false, L"\u00AB5%3\u00BB"},
        {L"%", false, L"\u00AB%\u00BB"},
        {L"2{1+1|3}", false, L"\u00AB2{1+1/3}\u00BB"},
        {L"{|3}", false, L"\u00AB{/3}\u00BB"},
        {L"p2", false, L"\u03C0\u00AB2\u00BB"},
        {L"2p", false, L"2\u00AB\u03C0\u00BB"},
        {L"(1)(2)", false, L"(1)\u00AB(2)\u00BB"},
        {L"p^+(1)#", true, L"\u03C0^2+(1)^3"},
        {L"3=", true, L"3="},
    };
    for (const Case& c : cases) {
        bool ready = false;
        EXPECT_EQ(std::wstring(c.marked), Checked(c.keys, &ready)) << c.keys;
        EXPECT_EQ(c.ready, ready) << c.keys;
    }
    // An "=" item passes the check but has no meaning for the evaluation.
    EXPECT_EQ(std::wstring(L"Error:"), Calc(L"3=", kCalcModeDecimal));
    // The next check clears the marks.
    Checked(L"3+");
    TypeInto(input(), L"4");
    EXPECT_TRUE(input()->IsReady());
    EXPECT_EQ(std::wstring(L"3+4"), DescribeColours(input()));
    input()->Clear();
    EXPECT_FALSE(input()->IsReady());
}

TEST_F(CalcInputRowTest, ArrowsMoveIntoAndOutOfStructures) {
    input()->Clear();
    TypeInto(input(), L"1{2|3}+4");
    EXPECT_EQ(std::wstring(L"1{2/3}+4"), Describe(input()));
    // Right at the end of the denominator left the fraction: the caret is back in the line.
    EXPECT_TRUE(input()->GetCaretRow() == input());
    EXPECT_EQ(4, input()->caret.index);

    TypeInto(input(), L"<<");  // over "4" and "+": now just after the fraction
    EXPECT_EQ(2, input()->caret.index);
    TypeInto(input(), L"<");  // into the numerator at its end
    auto* fraction = static_cast<CEqFraction*>(input()->GetAt(1));
    EXPECT_EQ(fraction->numerator->GetPath(), input()->caret.path);
    EXPECT_EQ(2, input()->caret.index);
    EXPECT_TRUE(input()->CanMoveDown());
    EXPECT_FALSE(input()->CanMoveUp());
    EXPECT_FALSE(input()->CanInsertFraction());
    EXPECT_TRUE(input()->CanInsertPower());
    TypeInto(input(), L"<<");  // to the numerator's start, then out before the fraction
    EXPECT_EQ(input()->GetPath(), input()->caret.path);
    EXPECT_EQ(1, input()->caret.index);

    TypeInto(input(), L">|");  // into the numerator, down into the denominator
    EXPECT_EQ(fraction->denominator->GetPath(), input()->caret.path);
    EXPECT_TRUE(input()->CanMoveUp());
    input()->MoveUp();
    EXPECT_EQ(fraction->numerator->GetPath(), input()->caret.path);
    EXPECT_EQ(1, input()->caret.index);

    // Home from deep inside nested brackets goes to the very start of the line.
    input()->MoveEnd();
    TypeInto(input(), L"+((5");
    EXPECT_TRUE(input()->CanMoveHome());
    input()->MoveHome();
    EXPECT_EQ(input()->GetPath(), input()->caret.path);
    EXPECT_EQ(0, input()->caret.index);
    EXPECT_FALSE(input()->CanMoveHome());
    input()->MoveEnd();
    EXPECT_EQ(input()->GetCount() - 1, input()->caret.index);
    EXPECT_FALSE(input()->CanMoveEnd());
}

TEST_F(CalcInputRowTest, DeletingKeepsEndMarksAndPlaceholders) {
    input()->Clear();
    EXPECT_FALSE(input()->CanDelete());
    EXPECT_FALSE(input()->CanBack());
    TypeInto(input(), L"1+{");
    // Back at index 1 of an empty box does nothing.
    EXPECT_FALSE(input()->CanBack());
    TypeInto(input(), L"~");
    EXPECT_EQ(std::wstring(L"1+{/}"), Describe(input()));
    // Back right after a fraction deletes the whole fraction.
    TypeInto(input(), L"}");
    EXPECT_TRUE(input()->CanBack());
    TypeInto(input(), L"~");
    EXPECT_EQ(std::wstring(L"1+"), Describe(input()));
    input()->MoveHome();
    EXPECT_TRUE(input()->CanDelete());
    input()->Delete();
    input()->Delete();
    EXPECT_EQ(std::wstring(L""), Describe(input()));
    EXPECT_FALSE(input()->CanDelete());
    input()->Delete();
    EXPECT_EQ(1, input()->GetCount());
}

TEST_F(CalcInputRowTest, PowersOnlyFollowDigitsPiAndBrackets) {
    struct Case {
        const wchar_t* keys;
        bool allowed;
    } cases[] = {{L"", false}, {L"5", true}, {L"5+", false}, {L"p", true}, {L"(1+2)", true}, {L"{1|2}", false}};
    for (const Case& c : cases) {
        input()->Clear();
        TypeInto(input(), c.keys);
        EXPECT_EQ(c.allowed, input()->CanInsertPower()) << c.keys;
    }
    input()->Clear();
    TypeInto(input(), L"(1+2)^");
    EXPECT_EQ(std::wstring(L"(1+2)^2"), Describe(input()));
    EXPECT_EQ(std::wstring(L"9"), Recalculate(kCalcModeDecimal));
}

// Lines break before a number, an operator or a structure, never inside a number; the first
// line stands 70 twips below the top, lines are 140 apart, and everything is 18 points.
TEST_F(CalcInputRowTest, LayoutWrapsBetweenNumbersAndOperators) {
    input()->Clear();
    TypeInto(input(), L"12+34");
    input()->Layout();
    for (int i = 0; i < input()->GetCount(); ++i) EXPECT_EQ(CCalcRow::kItemSize, input()->GetAt(i)->format.size) << i;
    const int digit = input()->GetAt(0)->width;
    const int plus = input()->GetAt(2)->width;
    ASSERT_GT(digit, 0);
    EXPECT_EQ(CCalcRow::kTopMargin, input()->GetAt(0)->lineTop);
    const int lineHeight = input()->GetAt(0)->lineHeight;
    EXPECT_EQ(CCalcRow::kTopMargin + lineHeight + CCalcRow::kTopMargin, input()->contentHeight);

    for (int width = 2 * digit + 1; width <= 4 * digit + plus + 1; width += digit / 3 + 1) {
        input()->width = width;
        input()->Layout();
        // "1" and "2" share a line, and so do "3" and "4".
        EXPECT_EQ(input()->GetAt(0)->lineTop, input()->GetAt(1)->lineTop) << width;
        EXPECT_EQ(input()->GetAt(3)->lineTop, input()->GetAt(4)->lineTop) << width;
        EXPECT_EQ(input()->GetAt(0)->x + digit, input()->GetAt(1)->x) << width;
        for (int i = 1; i < 5; ++i) {
            const int top = input()->GetAt(i)->lineTop;
            const int previous = input()->GetAt(i - 1)->lineTop;
            EXPECT_TRUE(top == previous || top == previous + lineHeight + CCalcRow::kLineGap) << width << " " << i;
        }
    }
    input()->width = 2 * digit + 1;
    input()->Layout();
    EXPECT_NE(input()->GetAt(0)->lineTop, input()->GetAt(4)->lineTop);
    // A number wider than the line is cut where the next digit would reach the width.
    input()->Clear();
    TypeInto(input(), L"123456");
    input()->width = 3 * digit + 1;
    input()->Layout();
    EXPECT_EQ(input()->GetAt(0)->lineTop, input()->GetAt(2)->lineTop);
    EXPECT_NE(input()->GetAt(2)->lineTop, input()->GetAt(3)->lineTop);
    // A pane narrower than its margin still lays every element out, the end mark included.
    TypeInto(input(), L"+7");
    input()->width = -100;
    input()->contentHeight = 0;
    input()->Layout();
    EXPECT_GT(input()->contentHeight, input()->GetAt(input()->GetCount() - 1)->lineTop);
    // An empty line is one line as high as its end mark.
    input()->Clear();
    EXPECT_EQ(CCalcRow::kTopMargin, input()->GetAt(0)->lineTop);
    EXPECT_EQ(CCalcRow::kTopMargin + input()->GetAt(0)->lineHeight + CCalcRow::kTopMargin, input()->contentHeight);
}

TEST_F(CalcInputRowTest, ResultLinesStartANewVisualLineAtEachParagraphMark) {
    Calc(L"2+3*4", kCalcModeFormula);
    std::vector<int> tops;
    for (int i = 0; i < result()->GetCount(); ++i)
        if (result()->GetAt(i)->m_kind == kCodeParaBreak) tops.push_back(result()->GetAt(i)->lineTop);
    ASSERT_EQ(3u, tops.size());
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_GT(result()->contentHeight, tops[2]);
}

}  // namespace
