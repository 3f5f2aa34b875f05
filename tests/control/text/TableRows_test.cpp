/*
 * Checks row and column insertion and deletion on fixture tables. At places a one-cell selection,
 * then InsertRow, InsertColumn, DeleteRow or DeleteColumn runs. The spans, cell sizes and
 * positions, moved text, border lines, selection and active object are compared with worked
 * values. Join sets up merged cells that the edits cross or border, and a randomized run repeats
 * the edits, checking GridIsSound and CellsFollowTheGrid after each.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/control/text/TableFixture.h"

namespace {

class TableRowsTest : public TableFixture {
protected:
    // Current and anchor are the same cell, so the selection is that one cell.
    void At(CTableElement& t, int row, int column) {
        t.SetCellSelection(CCellCoord(row, column), CCellCoord(row, column));
    }
};

TEST_F(TableRowsTest, InsertRowBelowACellMergedWithTheRowBeneath) {
    auto t = Table(3, 2);
    t->Join(0, 0, 1, 0);
    t->GetHorizontalLine(1, 1)->style = 5;    // under row 0, column 1
    t->GetVerticalLine(0, 2)->colour = 0xFF;  // right edge of row 0
    CBorderLine* oldRow1Right = t->GetVerticalLine(1, 2);
    CTableCell* oldBelow = t->GetCell(1, 1);
    // With the caret in the cell merged over rows 0 and 1, the new row goes in at index 1. The
    // merged cell grows to rows 0-2 and 1200 high, the old cell (1,1) moves to row 2 at y 905, and
    // the table becomes 105 + 1600 + 105.
    At(*t, 0, 0);
    ASSERT_TRUE(t->InsertRow());
    EXPECT_EQ(t->rowCount, 4);
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_TRUE(CellsFollowTheGrid(*t));
    EXPECT_EQ(Spans(*t), "0,0-2,0 0,1-0,1 1,1-1,1 2,1-2,1 3,0-3,0 3,1-3,1");
    CTableCell* merged = t->GetCell(0, 0);
    EXPECT_EQ(merged->cellHeight, 1200);
    EXPECT_EQ(t->GetCell(1, 0), merged);
    EXPECT_EQ(CRect(t->GetCell(1, 1)->x, t->GetCell(1, 1)->y, t->GetCell(1, 1)->Right(), t->GetCell(1, 1)->Bottom()),
              CRect(1005, 505, 1905, 905));
    EXPECT_EQ(t->GetCell(2, 1), oldBelow);
    EXPECT_EQ(oldBelow->y, 905);
    EXPECT_EQ(t->height, 105 + 1600 + 105);
    // The new row's lines copy their neighbours: bottom from the line above, sides from
    // row R; the old lines moved down with their rows.
    EXPECT_EQ(t->GetHorizontalLine(2, 1)->style, 5);
    // The copied line must be a separate object, not the same pointer as the line above.
    EXPECT_NE(t->GetHorizontalLine(2, 1), t->GetHorizontalLine(1, 1));
    EXPECT_EQ(t->GetVerticalLine(1, 2)->colour, 0xFFu);
    EXPECT_EQ(t->GetVerticalLine(2, 2), oldRow1Right);
}

TEST_F(TableRowsTest, InsertColumnRightOfTheLastMovesNothing) {
    auto t = Table(2, 2);
    for (int r = 0; r < 2; ++r) t->GetVerticalLine(r, 2)->style = 4;  // right edge
    for (int r = 0; r <= 2; ++r) t->GetHorizontalLine(r, 1)->colour = 0x00FF00;
    // Adding a column right of the last one leaves every existing cell in place. The new column is
    // 900 wide, giving 105 + 2700 + 105 = 2910.
    At(*t, 1, 1);
    ASSERT_TRUE(t->InsertColumn());
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_TRUE(CellsFollowTheGrid(*t));
    EXPECT_EQ(Widths(*t), (std::vector<int32_t>{900, 900, 900}));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(t->GetCell(r, 1)->x, 1005);
        EXPECT_EQ(t->GetCell(r, 2)->x, 1905);
        EXPECT_EQ(t->GetVerticalLine(r, 3)->style, 4);  // the new right edge copies the old
    }
    for (int r = 0; r <= 2; ++r) EXPECT_EQ(t->GetHorizontalLine(r, 2)->colour, 0x00FF00u);
    EXPECT_EQ(t->width, 2910);
}

TEST_F(TableRowsTest, InsertColumnInsideGrowsCrossingCellsAndMovesTheRest) {
    auto t = Table(2, 3);
    t->Join(0, 0, 0, 1);
    TypeInto(*t, 1, 2, L"z");
    // With the caret in column 0 of row 1, the new column goes in at index 1. The row-0 cell
    // joined over columns 0-1 crosses it and widens to 2700, and z moves from column 2 to column 3
    // at x 105 + 2700.
    At(*t, 1, 0);
    ASSERT_TRUE(t->InsertColumn());
    EXPECT_EQ(Spans(*t), "0,0-0,2 0,3-0,3 1,0-1,0 1,1-1,1 1,2-1,2 1,3-1,3");
    EXPECT_EQ(t->GetCell(0, 0)->cellWidth, 2700);
    EXPECT_EQ(TextOf(*t, 1, 3), CString(L"z"));
    EXPECT_EQ(t->GetCell(1, 3)->x, 105 + 2700);
    EXPECT_TRUE(CellsFollowTheGrid(*t));
}

TEST_F(TableRowsTest, InsertionsStopBeforeTheGridIsFull) {
    struct Case {
        int rows, columns;
        bool rowOk, columnOk;
    } cases[] = {{58, 2, true, true}, {59, 2, false, true}, {2, 38, true, true}, {2, 39, true, false}};
    // 58 rows and 38 columns still accept one more; 59 rows or 39 columns refuse it on that axis.
    // A 1x1 table refuses both deletions.
    for (const Case& c : cases) {
        auto t = Table(c.rows, c.columns);
        At(*t, c.rows - 1, c.columns - 1);
        EXPECT_EQ(t->InsertRow(), c.rowOk) << c.rows;
        EXPECT_EQ(t->InsertColumn(), c.columnOk) << c.columns;
        EXPECT_TRUE(GridIsSound(*t));
    }
    auto one = Table(1, 1);
    EXPECT_FALSE(one->DeleteRow());
    EXPECT_FALSE(one->DeleteColumn());
    EXPECT_TRUE(GridIsSound(*one));
}

TEST_F(TableRowsTest, DeletingAMiddleRowShrinksACellMergedOverIt) {
    auto t = Table(3, 2);
    t->Join(0, 0, 2, 0);
    TypeInto(*t, 2, 1, L"q");
    // Deleting row 1 removes the middle of the cell merged down column 0, which shrinks from three
    // rows to two, 800 high; q moves from row 2 to row 1 at y 505.
    At(*t, 1, 1);
    ASSERT_TRUE(t->DeleteRow());
    EXPECT_EQ(t->rowCount, 2);
    EXPECT_EQ(t->columnCount, 2);  // column 1 keeps its boundary: no fold
    EXPECT_EQ(Spans(*t), "0,0-1,0 0,1-0,1 1,1-1,1");
    EXPECT_EQ(t->GetCell(0, 0)->cellHeight, 800);
    EXPECT_EQ(TextOf(*t, 1, 1), CString(L"q"));
    EXPECT_EQ(t->GetCell(1, 1)->y, 505);
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_TRUE(CellsFollowTheGrid(*t));
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(1, 1));
    EXPECT_EQ(t->GetAnchorCell(), CCellCoord(1, 1));
}

TEST_F(TableRowsTest, DeletionsFoldWhatNoLongerCarriesABoundary) {
    // Row 0 one merged cell; deleting row 1 leaves two columns without a boundary.
    auto t = Table(2, 2);
    t->Join(0, 0, 0, 1);
    TypeInto(*t, 0, 0, L"top");
    At(*t, 1, 0);
    // Only the merged row remains, so the two 900-wide columns become one cell 1800 wide that
    // keeps its text and becomes current and active.
    ASSERT_TRUE(t->DeleteRow());
    EXPECT_EQ(t->rowCount, 1);
    EXPECT_EQ(t->columnCount, 1);
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_EQ(Spans(*t), "0,0-0,0");
    EXPECT_EQ(t->GetCell(0, 0)->cellWidth, 1800);
    EXPECT_EQ(TextOf(*t, 0, 0), CString(L"top"));
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(0, 0));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), t->GetCell(0, 0));

    // The same with the axes exchanged.
    auto u = Table(2, 2);
    u->Join(0, 0, 1, 0);
    At(*u, 0, 1);
    ASSERT_TRUE(u->DeleteColumn());
    EXPECT_EQ(u->rowCount, 1);
    EXPECT_EQ(u->columnCount, 1);
    EXPECT_TRUE(GridIsSound(*u));
    EXPECT_EQ(u->GetCell(0, 0)->cellHeight, 800);
}

TEST_F(TableRowsTest, DeletingTheLastRowOrColumnMovesTheSelectionBack) {
    auto t = Table(3, 3);
    // From (2,2), deleting a row moves the selection up to (1,2), and deleting a column then moves
    // it left to (1,1), leaving 2x2 cells of 1800 by 800 in all.
    At(*t, 2, 2);
    ASSERT_TRUE(t->DeleteRow());
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(1, 2));
    EXPECT_EQ(t->GetAnchorCell(), CCellCoord(1, 2));
    ASSERT_TRUE(t->DeleteColumn());
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(1, 1));
    EXPECT_EQ(t->GetAnchorCell(), CCellCoord(1, 1));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), t->GetCell(1, 1));
    EXPECT_EQ(t->width, 105 + 1800 + 105);
    EXPECT_EQ(t->height, 105 + 800 + 105);
}

TEST_F(TableRowsTest, LongRunsOfEditsKeepTheGridSound) {
    // The fixed seed keeps the run repeatable. The three merged cells at the start make the random
    // edits cross and border merged spans.
    std::mt19937 random(51);
    auto t = Table(4, 4);
    t->Join(0, 0, 1, 1);
    t->Join(2, 2, 3, 2);
    t->Join(1, 3, 3, 3);
    for (int step = 0; step < 300; ++step) {
        const int op = (int)(random() % 4);
        At(*t, (int)(random() % t->rowCount), (int)(random() % t->columnCount));
        const int rows = t->rowCount, columns = t->columnCount;
        bool done = false;
        switch (op) {
        case 0: done = t->InsertRow(); break;
        case 1: done = t->InsertColumn(); break;
        case 2: done = rows > 1 && t->DeleteRow(); break;
        case 3: done = columns > 1 && t->DeleteColumn(); break;
        }
        std::string why;
        ASSERT_TRUE(GridIsSound(*t)) << "step " << step << " op " << op;
        ASSERT_TRUE(CellsFollowTheGrid(*t, &why)) << "step " << step << " op " << op << " " << why;
        // A successful insertion must add exactly one row or one column. Deletions are only tried
        // while more than one row or column is left.
        if (done && op < 2) ASSERT_EQ(t->rowCount + t->columnCount, rows + columns + 1);
        ASSERT_GE(t->rowCount, 1);
        ASSERT_GE(t->columnCount, 1);
    }
}

}  // namespace
