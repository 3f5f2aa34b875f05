#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control/text/ParaMark.h"
#include "tests/control/text/TextFixture.h"

namespace {

// Lengths of the injected faces: letters 100, spaces 50, CJK 240, lines 240 high.
class LayoutTest : public TextTest {
protected:
    // The characters of each line, lines in order of their tops ("|" for marks).
    static std::vector<std::wstring> Lines(CParagraph& text) {
        std::map<int, std::wstring> lines;
        for (int i = 0; i < text.GetCount(); ++i) {
            CInlineElement* e = text.GetAt(i);
            wchar_t c = IsMarkCode(e->m_kind) ? L'|' : static_cast<CCharElement*>(e)->ch;
            lines[e->lineTop] += c;
        }
        std::vector<std::wstring> result;
        for (auto& [top, chars] : lines) result.push_back(chars);
        return result;
    }
    static std::vector<int> Breaks(CParagraph& text) {
        std::vector<int> flags;
        for (int i = 0; i < text.GetCount(); ++i) flags.push_back(text.GetAt(i)->breakBefore);
        return flags;
    }
};

TEST_F(LayoutTest, BreakOpportunitiesFollowTheClasses) {
    struct Case {
        const wchar_t* text;
        std::vector<int> flags;  // the end mark included
    } cases[] = {
        {L"ab cd", {1, 0, 0, 1, 0, 0}},  // the first space belongs to the word before it
        {L"3.14", {1, 0, 0, 0, 0}},      // a point after a digit continues the number
        {L"a.b", {1, 0, 1, 0}},          // after a letter the point closes: break after it
        {L"(\x4e2d", {1, 0, 0}},         // nothing breaks after an opening mark
        {L"\x4e2d\x4e2d", {1, 1, 0}},    // a CJK character may break before itself
        {L"\x4e2d\x3002", {1, 0, 0}},    // never before closing punctuation
        {L"a   b", {1, 0, 1, 1, 1, 0}},  // the second and third spaces are opportunities
        {L"a)b", {1, 0, 1, 0}},
        {L"x\ry", {1, 0, 1, 0}},  // a mark resets the class
        {L"\x300a"
         L"a",
         {1, 0, 0}},  // a letter after a CJK opening bracket stays with it
    };
    for (const Case& c : cases) {
        auto text = Frame(c.text);
        EXPECT_EQ(Breaks(*text), c.flags) << std::wstring(c.text).size();
    }
}

TEST_F(LayoutTest, WordsFillLinesAndBreakBetweenThem) {
    struct Case {
        const wchar_t* text;
        int width;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"ab cd", 1000, {L"ab cd|"}},
        {L"ab cd", 400, {L"ab ", L"cd|"}},  // 250 + 201 > 400
        {L"ab cd", 451, {L"ab cd|"}},       // a mark adds 1 twip: exactly fits
        {L"ab cd", 450, {L"ab ", L"cd|"}},
        {L"x 3.14", 450, {L"x ", L"3.14|"}},        // the number never breaks
        {L"a (\x4e2d", 400, {L"a ", L"(\x4e2d|"}},  // nor the bracket before the CJK character
        {L"\x4e2d\x4e2d\x4e2d", 500, {L"\x4e2d\x4e2d", L"\x4e2d|"}},
        // a word longer than the line takes elements while they stay strictly below it
        {L"abcdefgh", 300, {L"ab", L"cd", L"ef", L"gh|"}},
        {L"abcdefgh", 301, {L"abc", L"def", L"gh|"}},
        {L"a\rb", 1000, {L"a|", L"b|"}},
    };
    for (const Case& c : cases) {
        auto text = Frame(c.text, c.width);
        EXPECT_EQ(Lines(*text), c.lines) << c.width;
    }
}

TEST_F(LayoutTest, LineSpacingStepsAndHalfGaps) {
    struct Case {
        uint8_t step;
        int firstTop, secondTop;
    } cases[] = {
        {0, 0, 240},
        {1, 35, 35 + 240 + 70},
        {3, 105, 105 + 240 + 210},  // 210 between the lines, the first 105 below the top
        {5, 210, 210 + 240 + 420},
        {9, 0, 240},  // beyond the table: as step 0
    };
    for (const Case& c : cases) {
        auto text = Frame(L"ab cd", 400);
        text->SetLineSpacing(true, c.step);
        text->Relayout(1);
        EXPECT_EQ(text->GetAt(0)->lineTop, c.firstTop) << (int)c.step;
        EXPECT_EQ(text->GetAt(3)->lineTop, c.secondTop) << (int)c.step;
        EXPECT_EQ(text->GetAt(0)->y, c.firstTop);  // one baseline: same ascent, same top
        EXPECT_EQ(text->textHeight, c.secondTop + 240 + LineGapForStep(c.step) / 2) << (int)c.step;
    }
}

TEST_F(LayoutTest, ParagraphsStepByHalfTheOldAndHalfTheNewGap) {
    auto text = Frame(L"a\rb", 1000);
    auto* first = static_cast<CParaMark*>(text->GetAt(1));
    first->paraFormat.alignment = kAlignLeft;
    first->paraFormat.lineSpacing = 3;  // gap 210
    text->Relayout(1);
    // the second paragraph keeps step 1 (gap 70) from its end mark
    EXPECT_EQ(text->GetAt(0)->lineTop, 105);
    EXPECT_EQ(text->GetAt(2)->lineTop, 105 + 240 + 105 + 35);
}

TEST_F(LayoutTest, JustifiedLinesEndExactlyAtTheWidth) {
    for (int width : {1000, 1003, 1007, 1111}) {
        auto text = Frame(L"aa aa aa aa aa aa aa", width, kAlignJustify);
        auto lines = Lines(*text);
        ASSERT_GE(lines.size(), 2u) << width;
        int lastLineTop = text->GetAt(text->GetCount() - 1)->lineTop;
        for (int i = 0; i < text->GetCount(); ++i) {
            CInlineElement* e = text->GetAt(i);
            const bool lastVisible = i + 1 < text->GetCount() && e->m_kind == kRoleLatin &&
                                     text->GetAt(i + 1)->m_kind == kRoleSpace && e->lineTop != lastLineTop &&
                                     (i + 2 >= text->GetCount() || text->GetAt(i + 2)->lineTop != e->lineTop);
            if (lastVisible) {
                EXPECT_EQ(e->x + e->advance, width) << width << " at " << i;
                EXPECT_EQ(e->advance, e->width);
                EXPECT_EQ(text->GetAt(i + 1)->width, 0);  // the trailing space is dropped
            }
            if (e->lineTop == lastLineTop && e->m_kind == kRoleLatin) {
                EXPECT_EQ(e->advance, e->width) << "the last line is set left";
            }
        }
        // the last line starts at the left edge with natural widths
        int firstOfLast = text->GetCount() - 1;
        while (firstOfLast > 0 && text->GetAt(firstOfLast - 1)->lineTop == lastLineTop) --firstOfLast;
        EXPECT_EQ(text->GetAt(firstOfLast)->x, 0);
        EXPECT_EQ(text->GetAt(firstOfLast + 1)->x, 100);
    }
}

TEST_F(LayoutTest, AlignmentPlacesTheLastVisibleElementAtTheEdge) {
    struct Case {
        const wchar_t* text;
        uint8_t alignment;
        bool underlined;
        int firstX;
        int trailingWidth;  // of the last space
    } cases[] = {
        {L"ab", kAlignRight, false, 1000 - 201, -1},
        {L"ab  ", kAlignRight, false, 1000 - 201, 0},  // trailing spaces are dropped
        {L"ab  ", kAlignRight, true, 1000 - 301, 50},  // unless underlined
        {L"ab", kAlignCentre, false, (1000 - 201) / 2, -1},
        {L"ab  ", kAlignCentre, false, (1000 - 301) / 2 + 25 + 25, 0},
        {L"ab  ", kAlignLeft, false, 0, 50},
    };
    for (const Case& c : cases) {
        auto text = Frame(c.text, 1000, c.alignment);
        if (c.underlined) {
            for (int i = 0; i < text->GetCount(); ++i)
                if (text->GetAt(i)->m_kind == kRoleSpace) text->GetAt(i)->format.underline = kUnderlineSingle;
            text->Relayout(1);
        }
        EXPECT_EQ(text->GetAt(0)->x, c.firstX) << (int)c.alignment << c.underlined;
        if (c.trailingWidth >= 0) {
            EXPECT_EQ(text->GetAt(text->GetCount() - 2)->width, c.trailingWidth) << (int)c.alignment;
        }
    }
}

TEST_F(LayoutTest, LeadingSpaces) {
    // At the start of a paragraph of a word document a space is as wide as it is high.
    for (bool word : {false, true}) {
        m_doc.word = word;
        auto text = Frame(L"  ab\r b  c", 100000);
        const int leading = word ? kLineHeight : kSpaceWidth;
        EXPECT_EQ(text->GetAt(0)->width, leading);
        EXPECT_EQ(text->GetAt(1)->width, leading);
        EXPECT_EQ(text->GetAt(5)->width, leading);      // after the paragraph break
        EXPECT_EQ(text->GetAt(7)->width, kSpaceWidth);  // after a letter
        EXPECT_EQ(text->GetAt(2)->x, 2 * leading);
    }
    m_doc.word = false;
}

TEST_F(LayoutTest, ContinuationLinesDropLeadingSpacesOfLeftAlignedText) {
    struct Case {
        uint8_t alignment;
        int bX;  // of the first b on the second line
    } cases[] = {
        {kAlignLeft, 0},
        {kAlignJustify, 0},
        {kAlignInherit, 50},  // no format of its own: set left, the spaces keep their width
    };
    for (const Case& c : cases) {
        auto text = Frame(L"aaaa   bbbb", 500, c.alignment);
        auto lines = Lines(*text);
        ASSERT_EQ(lines.size(), 2u) << (int)c.alignment;
        EXPECT_EQ(lines[1], L" bbbb|");
        EXPECT_EQ(text->GetAt(7)->x, c.bX) << (int)c.alignment;
        EXPECT_EQ(text->GetAt(6)->width, c.bX == 0 ? 0 : kSpaceWidth);
    }
}

TEST_F(LayoutTest, IndentsShapeTheLines) {
    auto text = Frame(L"aaaa bbbb cccc", 1200);
    text->SetCaretPos(CTextPos(0, text->GetPath()));
    text->SetIndents(420, 210, 100);
    text->Relayout(1);
    // available: 1200 - 100 - 420 = 680 on the first line, 1200 - 210 - 100 = 890 after
    EXPECT_EQ(Lines(*text), (std::vector<std::wstring>{L"aaaa ", L"bbbb cccc|"}));
    EXPECT_EQ(text->GetAt(0)->x, 420);
    EXPECT_EQ(text->GetAt(5)->x, 210);
}

TEST_F(LayoutTest, CjkPunctuationInARowIsCompressed) {
    struct Case {
        const wchar_t* text;
        std::vector<int> widths;
    } cases[] = {
        {L"\x300a\x300a\x4e2d", {240, 120, 240}},  // the second opening bracket
        {L"\x4e2d\x300b\x300b", {240, 120, 240}},  // the first closing mark
        {L"\x300a\x4e2d\x300b", {240, 240, 240}},
    };
    for (const Case& c : cases) {
        auto text = Frame(c.text);
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(text->GetAt((int)i)->width, c.widths[i]) << i;
    }
    // A compressed frame is restored by the next measuring pass.
    auto text = Frame(L"\x300a\x300a");
    text->DeleteAt(0);
    text->Relayout(1);
    EXPECT_EQ(text->GetAt(0)->width, 240);
}

TEST_F(LayoutTest, WordMetrics) {
    auto text = Frame(L"ab  cd\r");
    LayoutWord word;
    EXPECT_EQ(text->MeasureWord(0, word), 3);  // a b and the first space
    EXPECT_EQ(word.width, 250);
    EXPECT_EQ(word.nonSpaces, 2);
    EXPECT_EQ(word.spaces, 1);
    EXPECT_EQ(word.endKind, 3);
    EXPECT_EQ(word.height, kLineHeight);
    EXPECT_EQ(word.ascent, kLineAscent);
    EXPECT_EQ(text->MeasureWord(3, word), 4);  // the second space alone
    EXPECT_EQ(text->MeasureWord(4, word), 7);  // c d and the paragraph break
    EXPECT_EQ(word.width, 201);
    EXPECT_EQ(word.endKind, 1);
    EXPECT_EQ(text->MeasureWord(7, word), 8);  // the end mark
    EXPECT_EQ(word.endKind, 0);
    EXPECT_EQ(word.width, 1);

    // FitElements takes the first element even when it does not fit, and flags the break.
    EXPECT_EQ(text->FitElements(0, word, 50), 1);
    EXPECT_EQ(word.width, 100);
    EXPECT_EQ(text->GetAt(1)->breakBefore, 1);
    EXPECT_EQ(text->FitElements(0, word, 10000), 6);  // stops at the mark
    EXPECT_EQ(word.width, 500);
}

// A word is measured only as far as the widest line it could go on: a word without spaces
// costs the length of a line for each of its lines, not the rest of the word for each. A
// word that fits to the twip is taken whole, and a very long one fills line after line.
TEST_F(LayoutTest, AWordIsMeasuredOnlyAsFarAsTheLineReaches) {
    auto text = Frame(L"abcdefgh");
    LayoutWord word;
    EXPECT_EQ(text->MeasureWord(0, word, 250), 3) << "stops once past 250";
    EXPECT_EQ(word.width, 300);
    EXPECT_EQ(word.endKind, 3);
    EXPECT_EQ(text->MeasureWord(0, word, 801), 9) << "exactly fits: the whole word and its mark";
    EXPECT_EQ(word.endKind, 0);

    const std::wstring letters(30000, L'a');
    auto longWord = Frame(letters.c_str(), 1001);
    const std::vector<std::wstring> lines = Lines(*longWord);
    ASSERT_EQ(lines.size(), 3000u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i], std::wstring(10, L'a')) << i;
    EXPECT_EQ(lines.back(), std::wstring(10, L'a') + L"|");
}

TEST_F(LayoutTest, PlaceLineStopsWhereTheLineIsAlreadyInPlace) {
    auto text = Frame(L"ab\rcd");
    const int x = text->GetAt(3)->x, top = text->GetAt(3)->lineTop;
    // incremental pass, first line of a paragraph beyond the stop index, unchanged
    EXPECT_EQ(text->PlaceLine(0, 3, 3, 6, 201, 240, 190, 0, 2, 0, 1, x, top, kAlignLeft, 1000), 1);
    EXPECT_EQ(text->PlaceLine(0, 4, 3, 6, 201, 240, 190, 0, 2, 0, 1, x, top, kAlignLeft, 1000), 0);
    EXPECT_EQ(text->PlaceLine(1, 3, 3, 6, 201, 240, 190, 0, 2, 0, 1, x, top, kAlignLeft, 1000), 0);
    EXPECT_EQ(text->PlaceLine(0, 3, 3, 6, 201, 240, 190, 0, 2, 0, 1, x, top + 1, kAlignLeft, 1000), 0);
}

TEST_F(LayoutTest, RelayoutRangeAroundAnEdit) {
    auto text = Frame(L"a\rb\rc\rd\re");  // marks at 1, 3, 5, 7
    struct Case {
        int index;
        int start, end;
    } cases[] = {
        {8, 4, 10},             // the end mark is no break: to the end
        {6, 2, 10},             // breaks before: 5, 3, 1
        {4, 0, 8},              // only two breaks before; the second after 5 is 7
        {0, 0, 4},  {1, 0, 6},  // walking forward starts after the index
    };
    for (const Case& c : cases) {
        CTextPos pos(c.index, text->GetPath());
        EXPECT_EQ(text->GetRelayoutStart(pos), c.start) << c.index;
        EXPECT_EQ(text->GetRelayoutEnd(pos), c.end) << c.index;
    }
}

}  // namespace
