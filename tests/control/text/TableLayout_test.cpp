#include <gtest/gtest.h>

#include "control/base/TextContext.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/text/TableFixture.h"

namespace {

class TableLayoutTest : public TableFixture {};

TEST_F(TableLayoutTest, WidthsAndHeightsComeFromTheCells) {
    auto t = Table(3, 4);
    for (int r = 0; r < 3; ++r) t->Join(r, 2, r, 3);  // every cell of column 2 continues into column 3
    EXPECT_EQ(Widths(*t), (std::vector<int32_t>{900, 900, 0, 1800}));
    EXPECT_EQ(Heights(*t), (std::vector<int32_t>{400, 400, 400}));
    t->Join(0, 0, 1, 0);
    EXPECT_EQ(Heights(*t), (std::vector<int32_t>{400, 400, 400}));  // column 1 still ends row 0
    t->RecalcLayout(0);
    EXPECT_EQ(t->width, 105 + 3600 + 105);
    EXPECT_EQ(t->height, 105 + 1200 + 105);
}

TEST_F(TableLayoutTest, AWideWordWidensItsColumnAndNeverNarrowsIt) {
    auto t = Table(2, 3);
    // One element 1000 wide (a structure holding ten letters) needs a 1080-wide cell; a
    // long word of letters would wrap instead, letter by letter.
    CTableCell* cell = t->GetCell(0, 0);
    CTestStructure* wide = InsertStructure(*cell, 0);
    int at = 1;
    wide->top->InsertText(at, L"aaaaaaaaaa", TestFormat(), L"SimSun", kTestLatin);
    t->FitCell(0, 0, 0);
    EXPECT_EQ(Widths(*t), (std::vector<int32_t>{1080, 900, 900}));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(t->GetCell(r, 0)->cellWidth, 1080);
        EXPECT_EQ(t->GetCell(r, 1)->x, 105 + 1080);
        EXPECT_EQ(t->GetCell(r, 2)->x, 105 + 1980);
        EXPECT_EQ(t->GetCell(r, 2)->textX, 105 + 1980 + 40);
    }
    EXPECT_EQ(t->width, 105 + 2880 + 105);
    t->GetCell(0, 0)->ClearText();
    t->RecalcLayout(1);
    EXPECT_EQ(Widths(*t), (std::vector<int32_t>{1080, 900, 900}));
}

TEST_F(TableLayoutTest, RowsGrowToTheirTextAndShrinkOnlyWithForce) {
    auto t = Table(3, 2);
    // Four words of 400 in an 820 frame: two lines; the row grows to 2 lines + 80.
    TypeInto(*t, 1, 0, L"aaaa bbbb cccc dddd");
    const int32_t twoLines = t->GetCell(1, 0)->cellTextHeight;
    EXPECT_GT(twoLines, OneLine());
    EXPECT_EQ(Heights(*t), (std::vector<int32_t>{400, twoLines + 80, 400}));
    EXPECT_EQ(t->GetCell(1, 1)->cellHeight, twoLines + 80);
    EXPECT_EQ(t->GetCell(2, 1)->y, 105 + 400 + twoLines + 80);
    EXPECT_EQ(t->height, 105 + 800 + twoLines + 80 + 105);

    // A row taller than its text stays with force 0 and shrinks to text + 80 with force 1.
    t->ResizeRow(400, 1000, 0, 0);
    EXPECT_EQ(Heights(*t)[0], 1000);
    t->RecalcLayout(0);
    EXPECT_EQ(Heights(*t)[0], 1000);
    t->FitCell(0, 0, 1);
    EXPECT_EQ(Heights(*t)[0], OneLine() + 80);
    EXPECT_EQ(t->GetCell(1, 0)->y, 105 + OneLine() + 80);

    // A change that would give a cell of the row a negative height changes nothing.
    const auto before = Heights(*t);
    t->ResizeRow(400, -1000, 2, 0);
    EXPECT_EQ(Heights(*t), before);
}

TEST_F(TableLayoutTest, MergedCellsGrowAcrossTheirRows) {
    auto t = Table(2, 2);
    t->Join(0, 0, 1, 0);             // 800 high
    TypeInto(*t, 0, 0, L"a b c d");  // one line: fits the two rows
    EXPECT_EQ(Heights(*t), (std::vector<int32_t>{400, 400}));
    // Eight lines need more than the two rows hold: the last row of the cell grows.
    TypeInto(*t, 0, 0, L"\r\r\r\r\r\r\r");
    const int32_t need = t->GetCell(0, 0)->cellTextHeight + 80;
    EXPECT_GT(need, 800);
    t->RecalcLayout(0);
    EXPECT_EQ(t->GetCell(0, 0)->cellHeight, need);
    EXPECT_EQ(Heights(*t)[0] + Heights(*t)[1], need);
    EXPECT_EQ(t->height, 105 + need + 105);
}

TEST_F(TableLayoutTest, BorderLinesLieFiveTwipsOutsideTheCellsAndSkipMergedInsides) {
    // At zoom 15 one twip is one pixel (96 dpi); dashed lines are one pixel wide.
    const double zoom = 15.0;
    const COLORREF red = RGB(255, 0, 0);
    auto t = Table(2, 3);
    for (int r = 0; r < kTableLineRows; ++r)
        for (int c = 0; c < kTableLineColumns; ++c)
            for (CBorderLine* line : {t->GetHorizontalLine(r, c), t->GetVerticalLine(r, c)})
                if (line) *line = CBorderLine(3, red);
    t->Join(1, 1, 1, 2);                            // no line between columns 1 and 2 in row 1
    t->GetVerticalLine(0, 0)->style = kBorderNone;  // a gap at the left of row 0
    DrawCanvas canvas(t->width + 10, t->height + 10);
    if (GetDeviceCaps(canvas.dc()->GetSafeHdc(), LOGPIXELSY) != 96) GTEST_SKIP() << "needs a 96-dpi device";
    CTextContext tc(m_doc.doc(), canvas.dc());
    t->Draw(canvas.dc(), zoom, 0, 0, kDrawExport, &tc);
    tc.Restore(canvas.dc());
    auto column = [&](int x, int y0, int y1) { return canvas.Count(red, x, y0, x + 1, y1); };
    auto row = [&](int y, int x0, int x1) { return canvas.Count(red, x0, y, x1, y + 1); };
    // Vertical lines at 100, 1000, 1900, 2800; cells start 5 twips further.
    EXPECT_EQ(column(100, 110, 490), 0);  // style 1 in row 0
    EXPECT_GT(column(100, 510, 890), 0);
    EXPECT_GT(column(1000, 110, 490), 0);
    EXPECT_EQ(column(1005, 110, 490), 0);
    EXPECT_EQ(column(999, 110, 490), 0);
    EXPECT_GT(column(1900, 110, 490), 0);  // row 0 keeps its boundary
    EXPECT_EQ(column(1900, 510, 890), 0);  // inside the merged cell of row 1
    EXPECT_GT(column(2800, 510, 890), 0);
    // Horizontal lines at 100, 500, 900.
    EXPECT_GT(row(100, 110, 990), 0);
    EXPECT_GT(row(500, 110, 990), 0);
    EXPECT_GT(row(500, 1910, 2790), 0);  // the top of the merged cell
    EXPECT_GT(row(900, 110, 990), 0);
    EXPECT_EQ(row(505, 110, 990), 0);
    EXPECT_GT(row(500, 1010, 1890), 0);
    // The hidden segment is still in the grid.
    ASSERT_NE(t->GetVerticalLine(1, 2), nullptr);
}

}  // namespace
