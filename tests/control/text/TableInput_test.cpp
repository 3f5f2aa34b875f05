#include <gtest/gtest.h>

#include "tests/control/text/TableFixture.h"

namespace {

class TableInputTest : public TableFixture {
protected:
    void At(CTableElement& t, int row, int column, int caret = 0) {
        t.SetCellSelection(CCellCoord(row, column), CCellCoord(row, column));
        CTableCell* cell = t.GetCell(row, column);
        cell->SetCaretPos(CTextPos(caret, cell->GetPath()));
        t.ActivateCurrentCell();
    }
    CDocElement* Active() { return m_doc.editState.GetActiveObject(); }
    CCellCoord Cur(CTableElement& t) { return t.GetCurrentCell(); }
    CCellCoord Anc(CTableElement& t) { return t.GetAnchorCell(); }
};

TEST_F(TableInputTest, PartsUnderAPoint) {
    auto t = Table(3, 3);  // 2910 x 1410; boundaries at x 1005, 1905, 2805 and y 505, 905, 1305
    ASSERT_EQ(t->width, 2910);
    struct Case {
        int x, y;
        uint32_t code;
    } cases[] = {
        {50, 300, kTableHitLeftMargin},
        {104, 300, kTableHitLeftMargin},
        {2900, 300, kTableHitRightMargin},
        {500, 50, kTableHitTopMargin},
        {500, 1400, kTableHitBottomMargin},
        {50, 50, 0},
        {2900, 1400, 0},
        {105, 50, 0},
        {500, 300, kTableHitCell},
        {500, 535, kTableHitRowBorder},
        {500, 446, kTableHitRowBorder},
        {500, 445, kTableHitCell},
        {1050, 300, kTableHitColumnBorder},
        {1005, 505, kTableHitRowBorder},  // near both: the row wins
        {2805, 300, kTableHitColumnBorder},
        {500, 1305, kTableHitRowBorder},  // the outer edges too
        {105, 300, kTableHitCell},
    };
    for (const Case& c : cases) EXPECT_EQ(t->HitTest(c.x, c.y), c.code) << c.x << "," << c.y;
    // A boundary under a row whose cells all continue from the row above is no border.
    auto m = Table(3, 2);
    m->Join(0, 0, 1, 0);
    m->Join(0, 1, 1, 1);
    EXPECT_EQ(m->HitTest(500, 905), kTableHitCell);
    EXPECT_EQ(m->HitTest(500, 505), kTableHitCell);  // inside the merged cells
    EXPECT_EQ(m->HitTest(500, 1305), kTableHitRowBorder);
}

TEST_F(TableInputTest, AShiftPressOnAnotherCellExtendsTheRangeFromTheAnchor) {
    auto t = Table(3, 3);
    t->OnMouseDown(300, 300);  // cell (0, 0)
    ASSERT_EQ(Anc(*t), CCellCoord(0, 0));
    const struct {
        int x, y;
        CCellCoord current;
        bool cellActive;
    } cases[] = {
        {1980, 700, CCellCoord(1, 2), false},  // another cell: the block (0, 0)-(1, 2)
        {300, 1100, CCellCoord(2, 0), false},  // a second press moves the far corner only
        {300, 300, CCellCoord(0, 0), true},    // back in the anchor cell: its text again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(t->OnMouseDown(c.x, c.y, true), kTableHitCell);
        EXPECT_EQ(Cur(*t), c.current);
        EXPECT_EQ(Anc(*t), CCellCoord(0, 0)) << "the anchor stays";
        EXPECT_EQ(Active(), c.cellActive ? t->GetCell(0, 0) : nullptr);
    }
    // Without shift a press starts again at the cell pressed.
    t->OnMouseDown(1980, 700);
    EXPECT_EQ(Anc(*t), CCellCoord(1, 2));
}

TEST_F(TableInputTest, RowsAndColumnsUnderAPointAreClamped) {
    auto t = Table(3, 3);
    struct Case {
        int value, row, column;
    } cases[] = {{0, 0, 0},    {104, 0, 0},  {105, 0, 0},  {504, 0, 0},  {505, 1, 0},
                 {1005, 2, 1}, {1304, 2, 1}, {1305, 2, 1}, {2805, 2, 2}, {99999, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(t->RowAt(c.value), c.row) << c.value;
        EXPECT_EQ(t->ColumnAt(c.value), c.column) << c.value;
    }
}

TEST_F(TableInputTest, ClicksAndDragsSelectCellsAndBlocks) {
    auto t = Table(3, 3);
    TypeInto(*t, 1, 2, L"abc");
    EXPECT_EQ(t->OnMouseDown(1980, 700), kTableHitCell);  // before the text's first letter
    EXPECT_EQ(m_doc.editState.hitCode, (int32_t)kTableHitCell);
    EXPECT_EQ(Cur(*t), CCellCoord(1, 2));
    EXPECT_EQ(Anc(*t), CCellCoord(1, 2));
    EXPECT_EQ(Active(), t->GetCell(1, 2));
    // Moving inside the anchor cell keeps one cell and extends its text selection.
    t->OnMouseMove(2700, 700);
    EXPECT_EQ(Cur(*t), CCellCoord(1, 2));
    EXPECT_EQ(Active(), t->GetCell(1, 2));
    EXPECT_TRUE(t->HasTextSelection());
    // Into another cell: a block, no active text.
    t->OnMouseMove(300, 1100);
    EXPECT_EQ(Cur(*t), CCellCoord(2, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(1, 2));
    EXPECT_EQ(Active(), nullptr);
    CCellCoord tl, br;
    t->GetSelectionRange(tl, br);
    EXPECT_EQ(tl, CCellCoord(1, 0));
    EXPECT_EQ(br, CCellCoord(2, 2));
    t->OnMouseUp(2300, 700);  // back in the anchor cell at the release
    EXPECT_EQ(Cur(*t), CCellCoord(1, 2));
    EXPECT_EQ(Active(), t->GetCell(1, 2));

    // Only the two end cells widen the block.
    t->Join(0, 0, 1, 0);
    t->SetCellSelection(CCellCoord(1, 0), CCellCoord(2, 1));
    t->GetSelectionRange(tl, br);
    EXPECT_EQ(tl, CCellCoord(0, 0));
    EXPECT_EQ(br, CCellCoord(2, 1));
}

TEST_F(TableInputTest, MarginsSelectRowsAndColumns) {
    auto t = Table(3, 3);
    struct Case {
        int x, y;
        uint32_t code;
        CCellCoord current, anchor;
    } cases[] = {
        {50, 700, kTableHitLeftMargin, {1, 0}, {1, 2}},
        {2880, 700, kTableHitRightMargin, {1, 2}, {1, 0}},
        {1500, 50, kTableHitTopMargin, {0, 1}, {2, 1}},
        {1500, 1380, kTableHitBottomMargin, {2, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t->OnMouseDown(c.x, c.y), c.code);
        EXPECT_EQ(Cur(*t), c.current) << c.x << "," << c.y;
        EXPECT_EQ(Anc(*t), c.anchor);
        EXPECT_EQ(Active(), nullptr);
    }
    // Dragging along the left margin moves the current end's row.
    t->OnMouseDown(50, 300);
    t->OnMouseMove(50, 1200);
    EXPECT_EQ(Cur(*t), CCellCoord(2, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 2));
    // In a one-column table a row is one cell: it becomes the active text.
    auto one = Table(2, 1);
    one->OnMouseDown(50, 700);
    EXPECT_EQ(Active(), one->GetCell(1, 0));
}

TEST_F(TableInputTest, BorderDragsChangeSizesAtTheRelease) {
    struct Case {
        bool row;
        int release;
        int32_t want;  // the new size of row 0 / column 0
    } cases[] = {
        {true, 805, 700},    {true, 505, 400},  {true, 205, 0},  // stops at the text height + 80
        {false, 1505, 1400}, {false, 305, 290},                  // stops at the widest element (at least 210) + 80
    };
    for (const Case& c : cases) {
        auto t = Table(3, 3);
        const uint32_t code = c.row ? t->OnMouseDown(500, 520) : t->OnMouseDown(990, 300);
        EXPECT_EQ(code, c.row ? kTableHitRowBorder : kTableHitColumnBorder);
        EXPECT_EQ(m_doc.editState.dragBoundary, 1);
        t->OnMouseMove(c.release, c.release);  // the drag itself changes nothing
        EXPECT_EQ(Heights(*t)[0], 400);
        EXPECT_EQ(Widths(*t)[0], 900);
        t->OnMouseUp(c.release, c.release);
        const int32_t want = c.want ? c.want : OneLine() + 80;
        EXPECT_EQ(c.row ? Heights(*t)[0] : Widths(*t)[0], want) << c.release;
        EXPECT_TRUE(CellsFollowTheGrid(*t));
        EXPECT_EQ(t->width, 105 + Widths(*t)[0] + 1800 + 105);
        EXPECT_EQ(t->height, 105 + Heights(*t)[0] + 800 + 105);
    }
    // A narrower column wraps its text, and the row grows to hold it.
    auto t = Table(2, 2);
    TypeInto(*t, 0, 0, L"aaa bbb");  // 650 wide: one line in 820, two in 420
    EXPECT_EQ(Heights(*t)[0], 400);
    t->OnMouseDown(1000, 300);
    t->OnMouseUp(605, 300);
    EXPECT_EQ(Widths(*t)[0], 500);
    EXPECT_EQ(Heights(*t)[0], t->GetCell(0, 0)->cellTextHeight + 80);
    EXPECT_GT(Heights(*t)[0], 400);
}

TEST_F(TableInputTest, DoubleClicks) {
    auto t = Table(3, 3);
    TypeInto(*t, 2, 2, L"xy");
    EXPECT_EQ(t->OnDblClick(2300, 1100), 0);  // the text placed its caret
    EXPECT_EQ(Cur(*t), CCellCoord(2, 2));
    EXPECT_EQ(Active(), t->GetCell(2, 2));
    EXPECT_EQ(t->OnDblClick(50, 300), 1);
    EXPECT_EQ(Cur(*t), CCellCoord(0, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 2));
    EXPECT_EQ(t->OnDblClick(1500, 1390), 1);
    EXPECT_EQ(Cur(*t), CCellCoord(2, 1));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 1));
    EXPECT_EQ(t->OnDblClick(20, 20), 1);  // a corner: nothing else
    EXPECT_EQ(Cur(*t), CCellCoord(2, 1));
}

TEST_F(TableInputTest, CaretKeysCrossCells) {
    enum Key { L, R, U, D };
    struct Case {
        Key key;
        CCellCoord from;
        int caret;
        CCellCoord to;
        int wantCaret;
    } cases[] = {
        {L, {0, 0}, 0, {0, 0}, 2},                             // the first cell: the caret goes to its end
        {L, {1, 0}, 0, {0, 1}, 2}, {L, {0, 1}, 1, {0, 1}, 0},  // inside the cell
        {L, {1, 1}, 0, {1, 0}, 2}, {R, {0, 0}, 2, {0, 1}, 0}, {R, {0, 1}, 2, {1, 0}, 0},
        {R, {1, 1}, 2, {1, 1}, 0},  // past the last cell: stays in it
        {R, {0, 0}, 1, {0, 0}, 2}, {U, {1, 1}, 1, {0, 1}, 2}, {U, {0, 1}, 0, {1, 0}, 2},
        {U, {0, 0}, 1, {0, 0}, 2}, {D, {0, 0}, 1, {1, 0}, 0}, {D, {1, 0}, 0, {0, 1}, 0},
        {D, {1, 1}, 1, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        auto t = Table(2, 2);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col) TypeInto(*t, r, col, L"ab");
        At(*t, c.from.row, c.from.column, c.caret);
        switch (c.key) {
        case L: t->MoveCaretLeft(false); break;
        case R: t->MoveCaretRight(false); break;
        case U: t->MoveCaretUp(false); break;
        case D: t->MoveCaretDown(false); break;
        }
        EXPECT_EQ(Cur(*t), c.to) << c.key << " from " << c.from.row << "," << c.from.column;
        EXPECT_EQ(Anc(*t), c.to);
        EXPECT_EQ(Active(), t->GetCellAt(c.to));
        EXPECT_EQ(t->GetCellAt(c.to)->GetCaretPos().index, c.wantCaret)
            << c.key << " from " << c.from.row << "," << c.from.column;
    }
}

TEST_F(TableInputTest, ShiftMakesBlocksAndPlainKeysCollapseThem) {
    auto t = Table(3, 1);
    At(*t, 0, 0);
    t->MoveCaretDown(true);
    EXPECT_EQ(Cur(*t), CCellCoord(1, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 0));
    EXPECT_EQ(Active(), nullptr);
    // Shift+Up back onto the anchor: one cell again, its text anchor kept.
    CTableCell* first = t->GetCell(0, 0);
    t->MoveCaretUp(true);
    EXPECT_EQ(Cur(*t), CCellCoord(0, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 0));
    EXPECT_EQ(Active(), first);
    // A block collapses onto the next cell without Shift.
    At(*t, 0, 0);
    t->MoveCaretDown(true);
    t->MoveCaretDown(false);
    EXPECT_EQ(Cur(*t), CCellCoord(2, 0));
    EXPECT_EQ(Anc(*t), CCellCoord(2, 0));
    EXPECT_EQ(Active(), t->GetCell(2, 0));
    // Home and End collapse a block onto the current cell.
    t->SetCellSelection(CCellCoord(1, 0), CCellCoord(0, 0));
    t->CellMoveToEnd(false);
    EXPECT_EQ(Anc(*t), CCellCoord(1, 0));
    EXPECT_EQ(Active(), t->GetCell(1, 0));
}

TEST_F(TableInputTest, SelectingACellObject) {
    auto t = Table(2, 3);
    t->Join(0, 1, 1, 2);
    t->SelectCellObject(t->GetCell(1, 2));
    EXPECT_EQ(Cur(*t), CCellCoord(0, 1));
    EXPECT_EQ(Anc(*t), CCellCoord(0, 1));
    EXPECT_EQ(Active(), t->GetCell(0, 1));
    CTableCell stranger(m_doc.doc(), nullptr);
    t->SelectCellObject(&stranger);
    EXPECT_EQ(Cur(*t), CCellCoord(0, 1));
}

}  // namespace
