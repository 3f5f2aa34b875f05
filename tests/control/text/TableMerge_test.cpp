/*
 * Exercises merging and splitting of table cells. Each test builds a fixture table, selects a
 * block through its current and anchor cells, then runs MergeCells, SplitCell with a faked dialog,
 * or SplitCellInto. It then checks the spans, sizes, border lines, selection and active object.
 * Spans lists each cell as first row,column dash last row,column, so one string pins down the
 * whole grid. Two randomized runs check GridIsSound and CellsFollowTheGrid after every step of
 * hundreds of mixed edits.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/control/text/TableFixture.h"

namespace {

class TableMergeTest : public TableFixture {
protected:
    // Passes current, then anchor, straight to SetCellSelection; the selection is the block
    // between the two cells.
    void Select(CTableElement& t, CCellCoord current, CCellCoord anchor) { t.SetCellSelection(current, anchor); }
};

TEST_F(TableMergeTest, MergingJoinsTheTextsInReadingOrder) {
    // The texts a, b, c and d go into the upper-left 2x2 block. Merging that block must join them
    // row by row and leave the caret at index 0. The merged cell, two 900-wide columns by two
    // 400-high rows, must become the current, anchor and active cell.
    auto t = Table(3, 3);
    const wchar_t* texts[2][2] = {{L"a", L"b"}, {L"c", L"d"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) TypeInto(*t, r, c, texts[r][c]);
    Select(*t, CCellCoord(1, 1), CCellCoord(0, 0));
    ASSERT_TRUE(t->CanMergeCells());
    ASSERT_TRUE(t->MergeCells());
    CTableCell* m = t->GetCell(0, 0);
    EXPECT_EQ(TextOf(*t, 0, 0), CString(L"abcd"));
    EXPECT_EQ(m->GetCaretPos().index, 0);
    EXPECT_EQ(Spans(*t), "0,0-1,1 0,2-0,2 1,2-1,2 2,0-2,0 2,1-2,1 2,2-2,2");
    EXPECT_EQ(CRect(m->x, m->y, m->Right(), m->Bottom()), CRect(105, 105, 1905, 905));
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(0, 0));
    EXPECT_EQ(t->GetAnchorCell(), CCellCoord(0, 0));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), m);
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_TRUE(CellsFollowTheGrid(*t));
    // The inner lines stay in the grids.
    EXPECT_NE(t->GetHorizontalLine(1, 0), nullptr);
    EXPECT_NE(t->GetVerticalLine(0, 1), nullptr);
}

TEST_F(TableMergeTest, WhatCanBeMerged) {
    struct Case {
        const char* what;
        CCellCoord current, anchor;
        bool ok;
    } cases[] = {
        {"one cell", {1, 1}, {1, 1}, false},
        {"two cells", {0, 0}, {0, 1}, true},
        {"both ends in the merged cell", {1, 1}, {2, 1}, false},
        {"a merged cell in the middle reaching outside", {1, 0}, {1, 2}, false},
        {"a block holding the whole merged cell", {1, 0}, {2, 2}, true},
        {"the whole table", {0, 0}, {2, 2}, false},
    };
    // Each case starts from a fresh 3x3 table with (1,1) and (2,1) joined, so any selection
    // touching that merged cell is tested against it. MergeCells must agree with CanMergeCells,
    // and a refused merge must still leave the grid sound.
    for (const Case& c : cases) {
        auto t = Table(3, 3);
        t->Join(1, 1, 2, 1);
        Select(*t, c.current, c.anchor);
        EXPECT_EQ(t->CanMergeCells(), c.ok) << c.what;
        EXPECT_EQ(t->MergeCells(), c.ok) << c.what;
        EXPECT_TRUE(GridIsSound(*t)) << c.what;
    }
}

TEST_F(TableMergeTest, MergingFoldsWhatLosesItsBoundaries) {
    struct Case {
        int rows, columns;
        CCellCoord current, anchor;
        int wantRows, wantColumns;
        std::string spans;
    } cases[] = {
        // one row of two: the other row keeps its boundaries
        {2, 3, {0, 0}, {0, 2}, 2, 3, "0,0-0,2 1,0-1,0 1,1-1,1 1,2-1,2"},
        // columns 1 and 2 in every row: one column
        {2, 3, {0, 1}, {1, 2}, 2, 2, "0,0-0,0 0,1-1,1 1,0-1,0"},
        // rows 0 and 1 in every column but the first ... and the first: one row
        {3, 2, {0, 0}, {1, 1}, 2, 1, "0,0-0,0 1,0-1,0"},
    };
    for (const Case& c : cases) {
        auto t = Table(c.rows, c.columns);
        // The three-row case joins rows 0-1 across both columns first and then selects row 2.
        // After the merge no row keeps a boundary between the columns, and rows 0 and 1 share
        // every boundary, so the table folds to two rows of one column.
        if (c.rows == 3) {
            t->Join(0, 0, 1, 1);                             // already one cell over rows 0-1 ...
            Select(*t, CCellCoord(2, 0), CCellCoord(2, 1));  // ... and the last row merged too
        } else {
            Select(*t, c.current, c.anchor);
        }
        ASSERT_TRUE(t->MergeCells());
        EXPECT_EQ(t->rowCount, c.wantRows);
        EXPECT_EQ(t->columnCount, c.wantColumns);
        EXPECT_EQ(Spans(*t), c.spans);
        EXPECT_TRUE(GridIsSound(*t));
        EXPECT_TRUE(CellsFollowTheGrid(*t));
    }
}

TEST_F(TableMergeTest, SplitChoices) {
    struct Case {
        int span, room;
        std::vector<uint16_t> want;
    } cases[] = {
        {6, 0, {1, 2, 3, 6}}, {1, 61 - 58, {1, 2, 3}}, {1, 0, {}}, {1, 1, {1}}, {7, 50, {1, 7}}, {1, 61 - 1, {}},
    };
    // The last case expects every count from 1 to 60, so its list is filled here rather than
    // written inline.
    cases[5].want.clear();
    for (int n = 1; n <= 60; ++n) cases[5].want.push_back((uint16_t)n);
    // A span of 6 with no room yields its divisors 1, 2, 3 and 6; one cell with room 3 yields 1 to
    // 3; one cell with room 0 yields nothing; a span of 7 with room 50 yields only 1 and 7.
    for (const Case& c : cases) {
        // The output starts with a stray 99, so each case also shows that the vector is replaced
        // and that the returned count equals its size.
        std::vector<uint16_t> got{99};
        EXPECT_EQ(CTableElement::BuildSplitChoices(c.span, c.room, got), (int)c.want.size());
        EXPECT_EQ(got, c.want) << c.span << " " << c.room;
    }
}

TEST_F(TableMergeTest, SplittingThroughTheDialog) {
    struct Case {
        int rows, columns;  // chosen
        std::vector<int32_t> wantWidths, wantHeights;
        int32_t wantTableWidth, wantTableHeight;
    } cases[] = {
        {1, 3, {300, 300, 300, 900}, {400, 400}, 2010, 1010},
        {1, 4, {290, 290, 290, 290, 900}, {400, 400}, 2270, 1010},
        {2, 1, {900, 900}, {400, 400, 400}, 2010, 1410},
        {2, 2, {450, 450, 900}, {400, 400, 400}, 2010, 1410},
    };
    // Cell (0,0) of a 2x2 table of 900 by 400 cells is split through the faked dialog, which
    // records the offered counts and answers with the case's rows and columns.
    for (const Case& c : cases) {
        auto t = Table(2, 2);
        TypeInto(*t, 0, 0, L"k");
        t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
        std::vector<uint16_t> offeredRows, offeredColumns;
        CFakeDialogs links;
        links.splitCell = [&](const std::vector<uint16_t>& r, const std::vector<uint16_t>& col, int& rows,
                              int& columns) {
            offeredRows = r;
            offeredColumns = col;
            rows = c.rows;
            columns = c.columns;
            return true;
        };
        CScopedDialogs scoped(links);
        ASSERT_TRUE(t->CanSplitCell());
        ASSERT_TRUE(t->SplitCell());
        EXPECT_EQ(offeredRows.size(), 59u);
        EXPECT_EQ(offeredColumns.size(), 39u);
        // Column 0 is divided among the new columns. Three pieces of 300 fill its 900, but four
        // pieces come out 290 each, so the column grows to 1160 and the table to 105 + 1160 + 900
        // + 105 = 2270.
        EXPECT_EQ(Widths(*t), c.wantWidths) << c.rows << "x" << c.columns;
        EXPECT_EQ(Heights(*t), c.wantHeights);
        EXPECT_EQ(t->width, c.wantTableWidth);
        EXPECT_EQ(t->height, c.wantTableHeight);
        EXPECT_TRUE(GridIsSound(*t));
        EXPECT_TRUE(CellsFollowTheGrid(*t));
        EXPECT_EQ(TextOf(*t, 0, 0), CString(L"k"));
        EXPECT_EQ(t->GetCell(0, 0)->lastRow, 0);
        EXPECT_EQ(t->GetCell(0, 0)->lastColumn, 0);
        EXPECT_EQ(m_doc.editState.GetActiveObject(), t->GetCell(0, 0));
        // The other cells of the split row (column) now span the new rows (columns).
        if (c.rows == 2) EXPECT_EQ(t->GetCell(0, c.columns)->lastRow, 1);
        if (c.columns > 1) EXPECT_EQ(t->GetCell(c.rows, 0)->lastColumn, c.columns - 1);
    }
}

TEST_F(TableMergeTest, SplittingAMergedCellAlongItsGridLines) {
    auto t = Table(2, 4);
    t->Join(0, 0, 1, 3);
    // other rows keep the grid: add a row below with boundaries
    t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    // The single cell joined over the whole 2x4 table already has grid lines at every row and
    // column. A 2 by 2 split therefore only redistributes spans, two columns of one row per piece,
    // and adds no rows or columns.
    ASSERT_TRUE(t->SplitCellInto(2, 2));
    EXPECT_EQ(t->rowCount, 2);
    EXPECT_EQ(t->columnCount, 4);
    EXPECT_EQ(Spans(*t), "0,0-0,1 0,2-0,3 1,0-1,1 1,2-1,3");
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_TRUE(CellsFollowTheGrid(*t));
    // A number that does not divide the span is not offered and changes nothing.
    EXPECT_FALSE(t->SplitCellInto(1, 3));
    EXPECT_EQ(Spans(*t), "0,0-0,1 0,2-0,3 1,0-1,1 1,2-1,3");
}

TEST_F(TableMergeTest, NothingHappensWithoutAChoice) {
    struct Case {
        const char* what;
        bool ok;
        int rows, columns;
    } cases[] = {{"cancel", false, 2, 2}, {"one by one", true, 1, 1}, {"not offered", true, 99, 1}};
    // Cancelling, answering one by one, or giving a count that was not offered must each make
    // SplitCell fail and leave the four single cells as they were.
    for (const Case& c : cases) {
        auto t = Table(2, 2);
        CFakeDialogs links;
        links.splitCell = [&](const std::vector<uint16_t>&, const std::vector<uint16_t>&, int& rows, int& columns) {
            rows = c.rows;
            columns = c.columns;
            return c.ok;
        };
        CScopedDialogs scoped(links);
        t->SetCellSelection(CCellCoord(1, 1), CCellCoord(1, 1));
        EXPECT_FALSE(t->SplitCell()) << c.what;
        EXPECT_EQ(Spans(*t), "0,0-0,0 0,1-0,1 1,0-1,0 1,1-1,1");
    }
    auto t = Table(2, 2);
    t->SetCellSelection(CCellCoord(1, 1), CCellCoord(1, 1));
    EXPECT_FALSE(t->SplitCell());  // no dialog installed: as if cancelled
    // Enable test: one cell, and room on some axis.
    EXPECT_TRUE(t->CanSplitCell());
    t->SetCellSelection(CCellCoord(1, 1), CCellCoord(0, 0));
    EXPECT_FALSE(t->CanSplitCell());
    // A 59x39 table has no room on either axis, so CanSplitCell is false; a 59x2 table still has
    // room for columns, so it is true.
    auto full = Table(59, 39);
    full->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    EXPECT_FALSE(full->CanSplitCell());
    auto tall = Table(59, 2);
    tall->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    EXPECT_TRUE(tall->CanSplitCell());
}

TEST_F(TableMergeTest, LinesMoveWithTheirRowsWhenASplitAddsRows) {
    auto t = Table(3, 2);
    t->GetHorizontalLine(2, 0)->style = 7;      // between rows 1 and 2
    t->GetHorizontalLine(1, 0)->colour = 0xFF;  // under row 0
    t->GetVerticalLine(1, 2)->style = 9;        // right edge of row 1
    t->GetVerticalLine(0, 1)->style = 5;        // between the cells of row 0
    t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    // Splitting row 0 into three inserts two rows after it, so the table grows from 3 to 5 rows.
    // Every line below row 0 moves down two indices: horizontal 2 becomes 4, horizontal 1 becomes
    // 3, and vertical (1,2) becomes (3,2).
    ASSERT_TRUE(t->SplitCellInto(3, 1));
    EXPECT_EQ(t->rowCount, 5);
    EXPECT_TRUE(GridIsSound(*t));
    EXPECT_EQ(t->GetHorizontalLine(4, 0)->style, 7);  // still between the old rows 1 and 2
    EXPECT_EQ(t->GetHorizontalLine(3, 0)->colour, 0xFFu);
    EXPECT_EQ(t->GetVerticalLine(3, 2)->style, 9);
    // The lines between the pieces copy the line under the split row; their side lines
    // copy the row's own.
    EXPECT_EQ(t->GetHorizontalLine(1, 0)->colour, 0xFFu);
    EXPECT_EQ(t->GetHorizontalLine(2, 0)->colour, 0xFFu);
    EXPECT_EQ(t->GetVerticalLine(1, 1)->style, 5);
    EXPECT_EQ(t->GetVerticalLine(2, 1)->style, 5);
}

TEST_F(TableMergeTest, LongRunsOfMergesSplitsAndEditsKeepTheGridSound) {
    // The fixed seed makes the sequence of edits repeatable, so a reported step number always
    // names the same edit.
    std::mt19937 random(744);
    auto t = Table(4, 5);
    auto any = [&](int n) { return (int)(random() % (unsigned)n); };
    for (int step = 0; step < 400; ++step) {
        const CCellCoord a(any(t->rowCount), any(t->columnCount));
        const CCellCoord b(any(t->rowCount), any(t->columnCount));
        const int op = any(6);
        t->SetCellSelection(a, op == 0 ? b : a);
        switch (op) {
        case 0: t->MergeCells(); break;
        case 1:
        case 2: {
            const CTableCell* cell = t->GetCellAt(a);
            std::vector<uint16_t> rows, columns;
            // Split counts come from BuildSplitChoices with the cell's span and the room left
            // below kTableLineRows or kTableLineColumns.
            CTableElement::BuildSplitChoices(cell->lastRow - cell->firstRow + 1, kTableLineRows - t->rowCount, rows);
            CTableElement::BuildSplitChoices(cell->lastColumn - cell->firstColumn + 1,
                                             kTableLineColumns - t->columnCount, columns);
            // Splits run only while the table is under 30 rows and 20 columns, which bounds its
            // growth over 400 steps. Each split picks one of the first three choices on each axis.
            if (!rows.empty() && !columns.empty() && t->rowCount < 30 && t->columnCount < 20)
                t->SplitCellInto(rows[any(std::min<int>(3, (int)rows.size()))],
                                 columns[any(std::min<int>(3, (int)columns.size()))]);
            break;
        }
        case 3: t->InsertRow(); break;
        case 4:
            if (t->rowCount > 1) t->DeleteRow();
            break;
        case 5:
            if (t->columnCount > 1) t->DeleteColumn();
            break;
        }
        std::string why;
        // ASSERT stops at the first broken step and reports its number and operation;
        // CellsFollowTheGrid also fills why with its reason.
        ASSERT_TRUE(GridIsSound(*t)) << "step " << step << " op " << op;
        ASSERT_TRUE(CellsFollowTheGrid(*t, &why)) << "step " << step << " op " << op << " " << why;
    }
}

}  // namespace
