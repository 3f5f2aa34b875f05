/*
 * Checks the plain table values: the defaults of CCellCoord, CBorderLine and CCellBorders, which
 * fields their equality operators compare, and their archive records. The records are built byte
 * by byte with RecordBuilder and compared with what Store writes and Load reads back.
 */
#include <gtest/gtest.h>

#include "control/base/TableValues.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

TEST(TableValues, Defaults) {
    CCellCoord cell;
    EXPECT_EQ(cell.row, 0);
    EXPECT_EQ(cell.column, 0);
    CBorderLine line;
    EXPECT_EQ(line.style, 2);
    EXPECT_EQ(line.colour, 0x80000001u);
    CCellBorders borders;
    for (const CBorderLine* l : {&borders.top, &borders.innerHorizontal, &borders.bottom, &borders.left,
                                 &borders.innerVertical, &borders.right})
        EXPECT_TRUE(*l == CBorderLine());
    EXPECT_EQ(borders.hasInnerHorizontal, 1);
    EXPECT_EQ(borders.hasInnerVertical, 1);
}

TEST(TableValues, ComparisonsUseTheRightFields) {
    EXPECT_TRUE(CCellCoord(3, 4) == CCellCoord(3, 4));
    EXPECT_TRUE(CCellCoord(3, 4) != CCellCoord(4, 3));
    EXPECT_TRUE(CCellCoord(3, 4) != CCellCoord(3, 5));
    EXPECT_TRUE(CBorderLine(2, 0) != CBorderLine(3, 0));
    EXPECT_TRUE(CBorderLine(2, 0) != CBorderLine(2, 1));
    EXPECT_FALSE(CBorderLine(5, 0xFF) != CBorderLine(5, 0xFF));

    CCellBorders a, b;
    b.hasInnerHorizontal = 0;
    b.hasInnerVertical = 0;
    EXPECT_FALSE(a != b);  // the flags take no part
    // Member pointers let each of the six lines be changed alone, first in colour and then in
    // style, showing that every one takes part in the comparison.
    CBorderLine CCellBorders::*lines[] = {&CCellBorders::top,  &CCellBorders::innerHorizontal, &CCellBorders::bottom,
                                          &CCellBorders::left, &CCellBorders::innerVertical,   &CCellBorders::right};
    for (auto member : lines) {
        CCellBorders c;
        (c.*member).colour = 0x00FF00;
        EXPECT_TRUE(a != c);
        CCellBorders d;
        (d.*member).style = kBorderNone;
        EXPECT_TRUE(a != d);
    }
}

TEST(TableValues, RecordsAreEightBytesWhateverTheLine) {
    struct Case {
        CBorderLine line;
    } cases[] = {{CBorderLine()}, {CBorderLine(kBorderNone, 0x80000001u)}, {CBorderLine(13, 0x00ABCDEF)}};
    for (const Case& c : cases) {
        // A border line record is its style as a 32-bit signed value followed by its colour as a
        // 32-bit unsigned value.
        RecordBuilder want;
        want.i32(c.line.style).u32(c.line.colour);
        Bytes got = StoredBytes([&](CArchive& ar) { c.line.Store(ar); });
        EXPECT_EQ(got, want.bytes);
        // Loading consumes exactly 8 bytes even with more behind.
        Bytes longer = got;
        longer.insert(longer.end(), {1, 2, 3, 4});
        // Starting from (7, 7) shows that Load overwrites both fields.
        CBorderLine back(7, 7);
        EXPECT_EQ(LoadFromBytes(longer, [&](CArchive& ar) { back.Load(ar); }), 8u);
        EXPECT_TRUE(back == c.line);
    }
    // A coordinate is stored as row then column, each a 32-bit signed value, and is read back from
    // exactly those 8 bytes.
    CCellCoord cell(59, 39);
    RecordBuilder want;
    want.i32(59).i32(39);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { cell.Store(ar); }), want.bytes);
    CCellCoord back;
    EXPECT_EQ(LoadFromBytes(want.bytes, [&](CArchive& ar) { back.Load(ar); }), 8u);
    EXPECT_TRUE(back == cell);
}

}  // namespace
