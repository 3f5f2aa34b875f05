// Where a page sends keys and presses: a single selected table first, then the active
// text, then the selected objects.
#include <gtest/gtest.h>
#include <vector>
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/HitCodes.h"
#include "control/res/CommandIds.h"
#include "control/text/TextFrame.h"
#include "tests/control/document/TestFrame.h"

namespace {

// A table object as far as the page sees one: its rectangle answers the table's move
// handle.
class CTestTable : public CBoardElement {
public:
    CTestTable(CQivDoc* doc, CDocElement* parent) : CBoardElement(doc, parent) { m_kind = kKindTable; }
    bool IsTable() const override { return true; }
    CDocElement* HitTest(int px, int py, UINT32& hitCode) override {
        if (px >= x && px < x + cx && py >= y && py < y + cy) {
            hitCode = hit::kTableGrip;
            return this;
        }
        return nullptr;
    }
};

struct TableKey {
    CBoardElement* table;
    PageKey key;
    bool shift;
};
std::vector<TableKey> g_tableKeys;

class PageRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
        list = page->GetObjectList();
        g_tableKeys.clear();
        PageObjectLinks links;
        links.tableKey = [](CBoardElement* t, PageKey k, bool s) { g_tableKeys.push_back({t, k, s}); };
        links.tableGrid = [](CBoardElement*, int& rows, int& columns) {
            rows = 3;
            columns = 4;
            return true;
        };
        SetPageObjectLinks(links);
        text = std::make_unique<CTextFrame>(&doc, nullptr, kKindTextBoxParagraph, 6000, 2000, 1);
        text->InsertText(L"abcd", text->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }
    void TearDown() override { SetPageObjectLinks(PageObjectLinks()); }

    CComponentElement* AddGroup(int x, int y, int cx, int cy, bool selected) {
        auto* g = new CComponentElement(&doc, list);
        g->SetRect(x, y, x + cx, y + cy);
        g->selected = selected ? 1 : 0;
        list->Add(g);
        return g;
    }
    CTestTable* AddTable(bool selected) {
        auto* t = new CTestTable(&doc, list);
        t->SetRect(3000, 3000, 5000, 4000);
        t->selected = selected ? 1 : 0;
        list->Add(t);
        return t;
    }
    int Caret() { return text->GetCaretPos().index; }
    void Press(PageKey key, bool shift) {
        switch (key) {
        case PageKey::CtrlHome: page->OnKeyCtrlHome(shift); break;
        case PageKey::CtrlEnd: page->OnKeyCtrlEnd(shift); break;
        case PageKey::Home: page->OnKeyHome(shift); break;
        case PageKey::End: page->OnKeyEnd(shift); break;
        case PageKey::Left: page->OnKeyLeft(shift); break;
        case PageKey::Right: page->OnKeyRight(shift); break;
        case PageKey::Up: page->OnKeyUp(shift); break;
        case PageKey::Down: page->OnKeyDown(shift); break;
        case PageKey::PageUp: page->OnKeyPageUp(shift, 3000); break;
        case PageKey::PageDown: page->OnKeyPageDown(shift, 3000); break;
        }
    }

    CTestFrame frame;
    CShowDoc doc;
    CShowPage* page = nullptr;
    CBoardElementList* list = nullptr;
    std::unique_ptr<CTextFrame> text;
};

const PageKey kCaretKeys[] = {PageKey::CtrlHome, PageKey::CtrlEnd, PageKey::Home, PageKey::End,
                              PageKey::Left,     PageKey::Right,   PageKey::Up,   PageKey::Down};

TEST_F(PageRoutingTest, ASingleSelectedTableTakesCaretKeysBeforeTheActiveText) {
    CTestTable* table = AddTable(true);
    page->GetEditState()->SetActiveObject(text.get());
    int caret = Caret();
    for (PageKey key : kCaretKeys)
        for (bool shift : {false, true}) {
            g_tableKeys.clear();
            frame.Reset();
            Press(key, shift);
            ASSERT_EQ(g_tableKeys.size(), 1u);
            EXPECT_EQ(g_tableKeys[0].table, table);
            EXPECT_EQ(g_tableKeys[0].key, key);
            EXPECT_EQ(g_tableKeys[0].shift, shift);
            EXPECT_EQ(frame.redraws, 1);
            EXPECT_EQ(frame.rulerRefreshes, 1);
        }
    EXPECT_EQ(Caret(), caret);
    // Page keys are the text's alone.
    g_tableKeys.clear();
    Press(PageKey::PageUp, false);
    EXPECT_TRUE(g_tableKeys.empty());
}

TEST_F(PageRoutingTest, TheActiveTextTakesKeysWhenNoTableIsSelected) {
    AddGroup(100, 100, 500, 500, true);
    page->GetEditState()->SetActiveObject(text.get());
    struct Case {
        PageKey key;
        bool shift;
        int caret;
        bool selection;
    } cases[] = {
        {PageKey::Left, false, 3, false},
        {PageKey::Left, true, 2, true},
        {PageKey::CtrlHome, false, 0, false},
        {PageKey::Right, false, 1, false},
        {PageKey::CtrlEnd, true, 4, true},
    };
    for (const auto& c : cases) {
        Press(c.key, c.shift);
        EXPECT_EQ(Caret(), c.caret);
        EXPECT_EQ(text->HasSelection(), c.selection);
    }
    EXPECT_EQ(list->GetElement(0)->x, 100) << "the selected object did not move";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageRoutingTest, WithoutTableOrTextKeysArrangeTheSelection) {
    constexpr int kPixel = 15;  // twips of one pixel at 96 dpi and zoom 1.0
    struct Case {
        const char* name;
        PageKey key;
        bool shift;
        int selectedGroups;
        int x0, y0, layer0;  // the first group afterwards
        int x1;              // the second group afterwards
        bool undoable;
    } cases[] = {
        {"nudge left", PageKey::Left, false, 1, 1000 - kPixel, 1000, 7, 3000, false},
        {"nudge down", PageKey::Down, false, 2, 1000, 1000 + kPixel, 7, 3000, false},
        {"align left of one", PageKey::Left, true, 1, 1000, 1000, 7, 3000, false},
        {"align left of two", PageKey::Left, true, 2, 1000, 1000, 7, 1000, true},
        {"align right of two", PageKey::Right, true, 2, 3000, 1000, 7, 3000, true},
        {"bring forward", PageKey::Home, false, 1, 1000, 1000, 8, 3000, true},
        {"send backward", PageKey::End, false, 1, 1000, 1000, 6, 3000, true},
        {"bring to top", PageKey::CtrlHome, false, 1, 1000, 1000, 14, 3000, true},
        {"send to bottom", PageKey::CtrlEnd, false, 1, 1000, 1000, 0, 3000, true},
        {"page down moves nothing", PageKey::PageDown, false, 1, 1000, 1000, 7, 3000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        CComponentElement* a = AddGroup(1000, 1000, 500, 500, true);
        CComponentElement* b = AddGroup(3000, 2000, 500, 500, c.selectedGroups > 1);
        Press(c.key, c.shift);
        EXPECT_EQ(a->x, c.x0);
        EXPECT_EQ(a->y, c.y0);
        EXPECT_EQ(a->layer, c.layer0);
        EXPECT_EQ(b->x, c.x1);
        EXPECT_EQ(page->CanUndo(), c.undoable);
    }
}

TEST_F(PageRoutingTest, NothingSelectedAndNoTextIsNothingToDo) {
    CComponentElement* a = AddGroup(1000, 1000, 500, 500, false);
    for (PageKey key : kCaretKeys)
        for (bool shift : {false, true}) Press(key, shift);
    EXPECT_EQ(a->x, 1000);
    EXPECT_EQ(a->y, 1000);
    EXPECT_EQ(a->layer, 7);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(page->CanUndo());
}

TEST_F(PageRoutingTest, NudgeStopsAtThePageEdges) {
    CRect pageRect;
    page->GetPageRect(pageRect);
    CComponentElement* right = AddGroup(pageRect.right - 500, 1000, 500, 500, true);
    page->OnKeyRight(false);
    EXPECT_EQ(right->x, pageRect.right - 500);
    right->SetRect(5, 5, 505, 505);
    page->OnKeyLeft(false);
    page->OnKeyUp(false);
    EXPECT_EQ(right->x, 0);
    EXPECT_EQ(right->y, 0);
}

TEST_F(PageRoutingTest, PressesSelectObjectsOrClearTheSelection) {
    CComponentElement* a = AddGroup(1000, 1000, 500, 500, true);
    page->GetEditState()->SetActiveObject(text.get());
    // Empty space: the selection goes, the active text stays, nothing is returned.
    UINT32 code = 0;
    EXPECT_EQ(page->OnLButtonDown(8000, 8000, code), nullptr);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(page->GetActiveText(), text.get());
    // On the group: it is selected and returned.
    code = 0;
    EXPECT_EQ(page->OnLButtonDown(1200, 1200, code), a);
    EXPECT_EQ(a->selected, 1);
    EXPECT_NE(code, 0u);
}

TEST_F(PageRoutingTest, PressOnTheMoveHandleOfTheOnlyTableSelectsEveryCell) {
    CTestTable* table = AddTable(false);
    UINT32 code = 0;
    EXPECT_EQ(page->OnLButtonDown(3100, 3100, code), table);
    EXPECT_EQ(code, hit::kTableGrip);
    EXPECT_EQ(table->selected, 1);
    EXPECT_EQ(page->GetEditState()->currentCell, (CCellCoord{0, 0}));
    EXPECT_EQ(page->GetEditState()->anchorCell, (CCellCoord{2, 3}));
}

TEST_F(PageRoutingTest, DoubleClickOnAnObjectOpensItsProperties) {
    CComponentElement* a = AddGroup(1000, 1000, 500, 500, false);
    CComponentElement* b = AddGroup(3000, 3000, 500, 500, true);
    EXPECT_EQ(page->OnLButtonDblClk(1200, 1200), 1);
    EXPECT_EQ(frame.frameCommands, std::vector<UINT>{ID_OBJECT_PROPERTIES});
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 0);
    frame.Reset();
    EXPECT_EQ(page->OnLButtonDblClk(9000, 9000), 0);
    EXPECT_TRUE(frame.frameCommands.empty());
}

}  // namespace
