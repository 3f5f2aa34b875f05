#include <gtest/gtest.h>

#include "tests/control/text/TableFixture.h"

namespace {

class TableFormatTest : public TableFixture {
protected:
    static CFormatChange Bold() {
        CFormatChange change;
        change.attribute = CFormatChange::kBold;
        change.bold = 1;
        return change;
    }
    static bool AllBold(CTableCell& cell, int from, int to) {
        for (int i = from; i < to; ++i)
            if (!cell.GetAt(i)->format.bold) return false;
        return true;
    }
    static bool NoneBold(CTableCell& cell) {
        for (int i = 0; i + 1 < cell.GetCount(); ++i)
            if (cell.GetAt(i)->format.bold) return false;
        return true;
    }
    // A 3 x 3 table with "abc" in every cell.
    std::unique_ptr<TestTable> Filled() {
        auto t = Table(3, 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) TypeInto(*t, r, c, L"abc");
        return t;
    }
};

TEST_F(TableFormatTest, FormatChangesReachTheirTargets) {
    // Every cell, keeping each cell's own caret and selection.
    auto t = Filled();
    auto u = Filled();
    CTableCell* kept = t->GetCell(2, 1);
    kept->SetSelection(CTextPos(2, kept->GetPath()), CTextPos(1, kept->GetPath()));
    for (auto* table : {t.get(), u.get()}) table->ApplyFormatChange(true, Bold());
    for (auto* table : {t.get(), u.get()})
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_TRUE(AllBold(*table->GetCell(r, c), 0, 3)) << r << "," << c;
    CTextPos caret, anchor;
    kept->GetSelection(caret, anchor);
    EXPECT_EQ(caret.index, 2);
    EXPECT_EQ(anchor.index, 1);

    // A block: its cells' whole texts only.
    auto b = Filled();
    b->SetCellSelection(CCellCoord(1, 2), CCellCoord(0, 1));
    b->ApplyFormatChange(false, Bold());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const bool inBlock = r <= 1 && c >= 1;
            EXPECT_EQ(AllBold(*b->GetCell(r, c), 0, 3), inBlock) << r << "," << c;
            EXPECT_EQ(NoneBold(*b->GetCell(r, c)), !inBlock) << r << "," << c;
        }

    // One cell: only its selection.
    auto s = Filled();
    s->SetCellSelection(CCellCoord(1, 1), CCellCoord(1, 1));
    CTableCell* one = s->GetCell(1, 1);
    one->SetSelection(CTextPos(2, one->GetPath()), CTextPos(1, one->GetPath()));
    s->ApplyFormatChange(false, Bold());
    EXPECT_FALSE(one->GetAt(0)->format.bold);
    EXPECT_TRUE(one->GetAt(1)->format.bold);
    EXPECT_FALSE(one->GetAt(2)->format.bold);
    EXPECT_TRUE(NoneBold(*s->GetCell(1, 0)));
}

TEST_F(TableFormatTest, AlignmentSpacingAndVerticalPlacement) {
    auto t = Filled();
    t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 1));
    t->SetAlignment(false, kAlignCentre);
    EXPECT_EQ(t->GetCell(0, 0)->GetParaFormatAt(0).alignment, kAlignCentre);
    EXPECT_EQ(t->GetCell(0, 1)->GetParaFormatAt(0).alignment, kAlignCentre);
    EXPECT_EQ(t->GetCell(0, 2)->GetParaFormatAt(0).alignment, kAlignLeft);

    // A wider line gap makes taller texts; the rows grow to hold them.
    t->SetLineSpacing(true, 5);
    const int32_t tall = t->GetCell(2, 2)->cellTextHeight;
    EXPECT_GT(tall, OneLine());
    EXPECT_EQ(Heights(*t), (std::vector<int32_t>(3, std::max(400, tall + 80))));

    // Bottom alignment moves only the text.
    auto v = Filled();
    v->SetCellSelection(CCellCoord(1, 1), CCellCoord(1, 1));
    CTableCell* cell = v->GetCell(1, 1);
    const CRect rect(cell->x, cell->y, cell->Right(), cell->Bottom());
    v->SetVerticalAlign(false, kCellAlignBottom);
    EXPECT_EQ(cell->verticalAlign, kCellAlignBottom);
    EXPECT_EQ(cell->textY, cell->y + 320 - OneLine());
    EXPECT_EQ(CRect(cell->x, cell->y, cell->Right(), cell->Bottom()), rect);
    EXPECT_EQ(Heights(*v), (std::vector<int32_t>{400, 400, 400}));
    EXPECT_EQ(v->GetCell(1, 0)->verticalAlign, kCellAlignCentre);
    EXPECT_FALSE(v->CellsHaveLineColor(true));
    EXPECT_FALSE(v->CellsHaveLineStyle(false));
}

TEST_F(TableFormatTest, TheBorderDialogOffersTheInnerLinesTheBlockHas) {
    struct Case {
        CCellCoord current, anchor;
        int32_t inner, innerV;
    } cases[] = {
        {{1, 1}, {1, 1}, 0, 0},
        {{0, 0}, {0, 2}, 0, 1},
        {{0, 0}, {2, 0}, 1, 0},
        {{1, 1}, {0, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        auto t = Table(3, 3);
        t->SetCellSelection(c.current, c.anchor);
        CCellBorders offered;
        CFakeDialogs links;
        links.editBorders = [&](CCellBorders& b) {
            offered = b;
            return true;
        };
        CScopedDialogs scoped(links);
        EXPECT_FALSE(t->EditBorders());  // OK without a change: nothing to do
        EXPECT_EQ(offered.hasInnerHorizontal, c.inner);
        EXPECT_EQ(offered.hasInnerVertical, c.innerV);
    }
    // Only a merged cell between the rows: no inner horizontal line to offer.
    auto m = Table(2, 2);
    m->Join(0, 0, 1, 0);
    m->SetCellSelection(CCellCoord(0, 0), CCellCoord(1, 0));
    EXPECT_EQ(m->GetSelectionBorders().hasInnerHorizontal, 0);
}

TEST_F(TableFormatTest, BorderEditsRecordOneUndoStepOnlyWhenLinesChange) {
    // The undo steps of the table's page, the document's current page.
    int& undos = m_doc.page().undoSteps;
    undos = 0;
    bool ok = true;
    CCellBorders wanted;
    CFakeDialogs links;
    links.editBorders = [&](CCellBorders& b) {
        b.top = wanted.top;
        b.right = wanted.right;
        return ok;
    };
    CScopedDialogs scoped(links);

    auto t = Table(2, 3);
    t->Join(0, 0, 0, 1);
    t->SetCellSelection(CCellCoord(0, 1), CCellCoord(0, 1));  // a covered position of the merged cell
    // Unchanged lines: no undo.
    EXPECT_FALSE(t->EditBorders());
    EXPECT_EQ(undos, 0);
    // Cancel: no undo, no change.
    ok = false;
    wanted.top = CBorderLine(9, 0xFF);
    EXPECT_FALSE(t->EditBorders());
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(t->GetHorizontalLine(0, 0)->style, 2);
    // OK with a change: one undo, the merged cell's whole edges change.
    ok = true;
    wanted.right = CBorderLine(kBorderNone, 0x80000001u);
    EXPECT_TRUE(t->EditBorders());
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(*t->GetHorizontalLine(0, 0), CBorderLine(9, 0xFF));
    EXPECT_EQ(*t->GetHorizontalLine(0, 1), CBorderLine(9, 0xFF));
    EXPECT_EQ(*t->GetHorizontalLine(0, 2), CBorderLine());
    EXPECT_EQ(t->GetVerticalLine(0, 2)->style, kBorderNone);
    EXPECT_EQ(t->GetVerticalLine(1, 2)->style, 2);
    // Without an editor nothing happens.
    links.editBorders = nullptr;
    EXPECT_FALSE(t->EditBorders());
}

TEST_F(TableFormatTest, InnerLinesOfABlockIncludeTheHiddenSegments) {
    auto t = Table(3, 3);
    t->Join(0, 0, 1, 0);  // hides the segment (1, 0) and nothing vertical
    t->SetCellSelection(CCellCoord(1, 2), CCellCoord(0, 0));
    CFakeDialogs links;
    links.editBorders = [&](CCellBorders& b) {
        b.innerHorizontal = CBorderLine(4, 0x00FF00);
        b.innerVertical = CBorderLine(5, 0x0000FF);
        b.bottom = CBorderLine(11, 0);
        return true;
    };
    CScopedDialogs scoped(links);
    ASSERT_TRUE(t->EditBorders());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(*t->GetHorizontalLine(1, c), CBorderLine(4, 0x00FF00)) << c;  // (1, 0) is hidden
        EXPECT_EQ(t->GetHorizontalLine(2, c)->style, 11);
        EXPECT_EQ(t->GetHorizontalLine(0, c)->style, 2);
        EXPECT_EQ(t->GetHorizontalLine(3, c)->style, 2);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 3; ++c) EXPECT_EQ(*t->GetVerticalLine(r, c), CBorderLine(5, 0x0000FF)) << r << "," << c;
    EXPECT_EQ(t->GetVerticalLine(2, 1)->style, 2);
    // A block whose rows are all one merged cell: the inner line is not offered and its
    // hidden segments stay as they were.
    auto m = Table(2, 2);
    m->Join(0, 0, 1, 0);
    m->GetHorizontalLine(1, 0)->style = 13;
    m->SetCellSelection(CCellCoord(0, 0), CCellCoord(1, 0));
    ASSERT_TRUE(m->EditBorders());
    EXPECT_EQ(m->GetHorizontalLine(1, 0)->style, 13);
}

}  // namespace
