/*
 * Checks how characters tagged with a role are measured: some roles read cached width tables,
 * others are measured one by one from a font, symbol codes add up their parts, and some codes
 * measure nothing. The suite injects four tables into the global font metrics once, with widths of
 * 1000 plus the index. Any width of 1000 or more therefore came from a table, and anything smaller
 * came from the font. The last test builds a table from a real font and checks each entry against
 * a direct measurement.
 */
#include <gtest/gtest.h>

#include "control/base/CharClass.h"
#include "control/base/FontMetrics.h"
#include "control/base/FontSize.h"

namespace {

constexpr int kSize = 20;  // the injected tables' size; no other test measures it

// A table whose widths tell where a measurement came from: 1000 + index.
CFontWidthTable* InjectTable(const wchar_t* face) {
    auto table = new CFontWidthTable;
    table->face = face;
    table->size = kSize;
    table->squareWidth = 25;
    table->height = 25;
    table->ascent = 19;
    table->rowHeight = 26;
    // Entry i holds 1000 + i, and a character reads entry ch - 0x20, so 'A' (0x41) reads 1000 +
    // 0x21.
    for (int i = 0; i < kWidthTableSize; ++i) table->widths[i] = 1000 + i;
    GetFontMetrics().AddTable(table);
    return table;
}

class FontMetricsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every TEST_F below sees all four tables; the faces are the
    // ones the tested roles pick.
    static void SetUpTestSuite() {
        InjectTable(L"Injected");
        InjectTable(L"Times New Roman");
        InjectTable(L"SimSun");
        InjectTable(L"Lucida Sans Unicode");
    }

    // Every element uses the injected face at kSize, so a table hit returns the recognisable 1000
    // + index widths.
    static MeasuredChar Element(WORD role, wchar_t ch, int level = 0) {
        MeasuredChar e;
        e.role = role;
        e.ch = ch;
        e.face = L"Injected";
        e.size = kSize;
        e.level = level;
        return e;
    }

    // Measures straight from the font at kSize, with the fourth and sixth arguments zero; the
    // one-by-one cases must equal this.
    static CSize Direct(wchar_t ch, const wchar_t* face, int italic = 0) {
        CSize size;
        int ascent = 0;
        MeasureCharDirect(ch, face, kSize, 0, italic, 0, size, ascent);
        return size;
    }
};

TEST_F(FontMetricsTest, TableRolesMeasureFromTheCachedWidths) {
    struct Case {
        WORD role;
        wchar_t ch;
        int level;
        CSize size;
        int ascent;
    } const cases[] = {
        {0xFF14, L'A', 0, {1000 + 0x21, 26}, 19},
        {0xFF17, L'7', 1, {1000 + 0x17, 26}, 19},
        {0xFF18, L'.', 2, {1000 + 0x0E, 26}, 19},
        {0xFF14, 0x04FF, 3, {1000 + 0x4DF, 26}, 19},  // the last table character
        {0xFF14, 0x0009, 0, {0, 26}, 19},             // control characters have no width
        {0xFF13, L' ', 0, {1000, 26}, 19},            // Times New Roman table
        {0xFF10, 0, 0, {0, 25}, 19},
        {0xFF12, 0, 0, {0, 25}, 19},
        {0xFF1A, 0x4E2D, 0, {25, 25}, 19},  // SimSun table: a square
        {0xFF1E, 0x3002, 0, {25, 25}, 19},
        {131, L'+', 0, {1000 + 0x0B, 26}, 19},  // calculator items: Lucida Sans Unicode
        {144, L'x', 0, {1000 + 0x58, 26}, 19},
    };
    // '7' (0x37) gives 1000 + 0x17 and '.' (0x2E) gives 1000 + 0x0E. The first rows take their
    // height from rowHeight 26, the others from height 25. The level never changes an expected
    // value.
    for (const auto& c : cases) {
        // Outputs start at -1, so a role that writes nothing fails the comparison.
        CSize size(-1, -1);
        int ascent = -1;
        MeasureCharElement(Element(c.role, c.ch, c.level), size, ascent);
        EXPECT_EQ(size, c.size) << std::hex << c.role << " U+" << static_cast<int>(c.ch);
        EXPECT_EQ(ascent, c.ascent) << std::hex << c.role;
    }
}

TEST_F(FontMetricsTest, OtherCharactersAreMeasuredOneByOne) {
    struct Case {
        WORD role;
        wchar_t ch;
        const wchar_t* face;
    } const cases[] = {
        {0xFF14, 0x0500, L"Injected"},  // beyond the table: its own font
        {0xFF16, 0x4E2D, L"Injected"},
        {0xFF20, 0x01CE, L"Injected"},
        {0xFF22, 0x2264, L"Lucida Sans Unicode"},
        {0xFF23, 0x2103, L"Lucida Sans Unicode"},
    };
    // 1033 is not a Chinese system, so the relation signs here still take the font measurement.
    OverrideSystemLanguage(1033);
    for (const auto& c : cases) {
        CSize size;
        int ascent = 0;
        MeasureCharElement(Element(c.role, c.ch), size, ascent);
        EXPECT_EQ(size, Direct(c.ch, c.face)) << std::hex << c.role << " U+" << static_cast<int>(c.ch);
        // Table widths are all 1000 or more, so this shows the table was bypassed.
        EXPECT_LT(size.cx, 1000);
    }
    // On a Chinese system three relation signs take the CJK square.
    OverrideSystemLanguage(2052);
    for (wchar_t ch : {L'\x2225', L'\x2264', L'\x2265'}) {
        CSize size;
        int ascent = 0;
        MeasureCharElement(Element(0xFF22, ch), size, ascent);
        EXPECT_EQ(size, CSize(25, 25));
    }
    CSize other;
    int ascent = 0;
    // U+2266 is not one of the three signs, so even on the Chinese system it is measured from the
    // font.
    MeasureCharElement(Element(0xFF22, 0x2266), other, ascent);
    EXPECT_EQ(other, Direct(0x2266, L"Lucida Sans Unicode"));
    // Resetting with 0 keeps the Chinese override from reaching later tests.
    OverrideSystemLanguage(0);
}

TEST_F(FontMetricsTest, SymbolCodes) {
    CSize size;
    int ascent = 0;
    MeasureCharElement(Element(0xFF21, 0x41), size, ascent);
    EXPECT_EQ(size, Direct(L'A', L"QivSymbol"));

    // A phonetic sequence: the widths added, each character in its own italic state.
    MeasureCharElement(Element(0xFF21, 0x157), size, ascent);  // h (italic) w
    CSize h = Direct(L'h', L"Lucida Sans Unicode", 1);
    CSize w = Direct(L'w', L"Lucida Sans Unicode", 0);
    // The sequence's width is the sum of both pieces, each measured with its own italic state, and
    // its height equals w's.
    EXPECT_EQ(size.cx, h.cx + w.cx);
    EXPECT_EQ(size.cy, w.cy);
}

TEST_F(FontMetricsTest, CodesWithoutAMeasurementLeaveTheOutputs) {
    // The outputs hold sentinels, and these survive the call only if the role writes nothing.
    for (WORD role : {0xFF19, 0xFF1F, 0xFF25, 0xFF63, 5, 142}) {
        CSize size(-7, -8);
        int ascent = -9;
        MeasureCharElement(Element(role, L'A'), size, ascent);
        EXPECT_EQ(size, CSize(-7, -8)) << std::hex << role;
        EXPECT_EQ(ascent, -9) << std::hex << role;
    }
    SymbolGlyph empty;
    CSize size(5, 6);
    int ascent = 7;
    // An empty glyph zeroes the width only; the height and the ascent keep what the caller passed.
    MeasureSymbolGlyph(empty, kSize, 0, 0, size, ascent);
    EXPECT_EQ(size, CSize(0, 6));
    EXPECT_EQ(ascent, 7);
}

// A table built from a real font holds its advance widths and metrics, once per key.
TEST(FontMetrics, WidthTablesAreMeasuredOnceAndKept) {
    CFontMetrics& metrics = GetFontMetrics();
    // The metrics object is global and other tests add tables to it, so counts are taken relative
    // to this point.
    const int before = metrics.GetCount();
    CFontWidthTable* table = metrics.GetWidthTable(L"Tahoma", 17, 1, 0, 0);
    EXPECT_EQ(metrics.GetCount(), before + 1);
    EXPECT_EQ(metrics.GetWidthTable(L"Tahoma", 17, 1, 0, 0), table);
    // Face names are compared with case, so "tahoma" makes a new table, and the fourth argument is
    // part of the key as well.
    EXPECT_NE(metrics.GetWidthTable(L"tahoma", 17, 1, 0, 0), table);
    EXPECT_NE(metrics.GetWidthTable(L"Tahoma", 17, 0, 0, 0), table);
    EXPECT_EQ(metrics.GetCount(), before + 3);

    for (wchar_t ch : {L' ', L'i', L'W', L'\x00E9', L'\x0416', L'\x0500'}) {
        CSize size;
        int ascent = 0;
        MeasureCharDirect(ch, L"Tahoma", 17, 1, 0, 0, size, ascent);
        // Indexes start at U+0020, so ' ' is entry 0 and U+0500 is entry 0x4E0.
        EXPECT_EQ(table->widths[ch - 0x20], size.cx) << std::hex << static_cast<int>(ch);
        EXPECT_EQ(table->height, size.cy);
        EXPECT_EQ(table->ascent, ascent);
    }
    EXPECT_EQ(table->squareWidth, table->height);
    EXPECT_EQ(table->rowHeight, table->height);
    EXPECT_EQ(table->widths[0x501 - 0x20], 0);  // only U+0020 .. U+0500 are measured
}

}  // namespace
