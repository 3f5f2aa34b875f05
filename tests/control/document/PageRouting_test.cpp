// Where a page sends keys and presses: a single selected table first, then the active
// text, then the selected objects.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/base/HitCodes.h"
#include "control/res/CommandIds.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "tests/support/TestFrame.h"

namespace {

// A table object as far as the page sees one: its rectangle answers the table's move
// handle.
class CTestTable : public CBoardElement {
public:
    // Create(3, 4) makes the table whose last cell (2, 3) the grip test expects as the anchor once
    // every cell is selected.
    CTestTable(CDocContext* doc, CDocElement* parent) : CBoardElement(doc, parent), table(doc, nullptr) {
        m_kind = kKindTable;
        table.Create(3, 4, nullptr);
    }
    bool IsTable() const override { return true; }
    // The page reaches the table through this const accessor, so the cast lets it hand out the
    // member for editing.
    CTableElement* GetTable() const override { return const_cast<CTableElement*>(&table); }
    // Records the caret keys its table is given.
    void MoveTableCaret(PageKey key, bool shift) override;
    CTableElement table;
    // Any point inside the rectangle answers the move handle, so a press at (3100, 3100) on the
    // table at (3000, 3000) is a grip press.
    CDocElement* HitTest(int px, int py, UINT32& hitCode) override {
        if (px >= x && px < x + cx && py >= y && py < y + cy) {
            hitCode = hit::kTableGrip;
            return this;
        }
        return nullptr;
    }
};

// One recorded call: which table got the key, and with what shift state.
struct TableKey {
    CBoardElement* table;
    PageKey key;
    bool shift;
};
// Shared by every CTestTable; SetUp and each loop step empty it, so the counts stay per press.
std::vector<TableKey> g_tableKeys;

void CTestTable::MoveTableCaret(PageKey key, bool shift) {
    g_tableKeys.push_back({this, key, shift});
}

class PageRoutingTest : public ::testing::Test {
protected:
    // The frame is attached first so it can count redraws, ruler refreshes and commands. The text
    // frame is not put in the page's list; inserting "abcd" leaves its caret at 4, which the key
    // cases count from.
    void SetUp() override {
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
        list = page->GetObjectList();
        g_tableKeys.clear();
        text = std::make_unique<CTextFrame>(&doc, nullptr, kKindTextBoxParagraph, 6000, 2000, 1);
        text->InsertText(L"abcd", text->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }

    // Takes a size, not a corner, and turns it into the rectangle (x, y, x + cx, y + cy); selected
    // is set as 1 or 0.
    CComponentElement* AddGroup(int x, int y, int cx, int cy, bool selected) {
        auto* g = new CComponentElement(&doc, list);
        g->SetRect(x, y, x + cx, y + cy);
        g->selected = selected ? 1 : 0;
        list->Add(g);
        return g;
    }
    // Always at 3000, 3000 to 5000, 4000, so presses at (3100, 3100) hit it.
    CTestTable* AddTable(bool selected) {
        auto* t = new CTestTable(&doc, list);
        t->SetRect(3000, 3000, 5000, 4000);
        t->selected = selected ? 1 : 0;
        list->Add(t);
        return t;
    }
    int Caret() { return text->GetCaretPos().index; }
    // Page keys pass 3000 as their step; the other keys take only the shift state.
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

// PageUp and PageDown are left out; the first test shows a table never takes them.
const PageKey kCaretKeys[] = {PageKey::CtrlHome, PageKey::CtrlEnd, PageKey::Home, PageKey::End,
                              PageKey::Left,     PageKey::Right,   PageKey::Up,   PageKey::Down};

// Each of the eight keys, with and without shift, reaches the table exactly once with that key and
// shift, and costs one redraw and one ruler refresh, while the active text's caret stays put.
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

// From the caret at 4: Left gives 3, shift-Left 2 with a selection, Ctrl+Home 0, Right 1, and
// shift-Ctrl+End 4 with a selection; the selected group is not touched.
TEST_F(PageRoutingTest, TheActiveTextTakesKeysWhenNoTableIsSelected) {
    AddGroup(100, 100, 500, 500, true);
    page->GetEditState()->SetActiveObject(text.get());
    struct Case {
        PageKey key;
        bool shift;
        int caret;
        bool selection;
    } cases[] = {
        {PageKey::Left, false, 3, false},  {PageKey::Left, true, 2, true},    {PageKey::CtrlHome, false, 0, false},
        {PageKey::Right, false, 1, false}, {PageKey::CtrlEnd, true, 4, true},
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
    // One pixel, the step every nudge moves.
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
    // Each case starts from an empty list, no undo and an unmodified document, with the first
    // group selected and the second only when two are asked for. Nudges move by one pixel and
    // leave no undo; shift-Left or shift-Right aligns only when two are selected, moving b to 1000
    // or a to 3500 - 500 = 3000, and can be undone. Home and End move the layer from 7 by one,
    // Ctrl+Home to 14, Ctrl+End to 0.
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

// With no table, no active text and nothing selected, no key moves, restacks, modifies or records
// undo.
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

// A group flush with the right edge does not move; one at (5, 5) nudged one pixel left and up
// stops at 0 instead of going to -10.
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

// A press on empty space clears the object selection but keeps the active text and returns null; a
// press on the group selects it, returns it and sets a nonzero hit code.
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

// Pressing the only table's grip selects it and spans every cell, from (0, 0) to the last cell (2,
// 3).
TEST_F(PageRoutingTest, PressOnTheMoveHandleOfTheOnlyTableSelectsEveryCell) {
    CTestTable* table = AddTable(false);
    UINT32 code = 0;
    EXPECT_EQ(page->OnLButtonDown(3100, 3100, code), table);
    EXPECT_EQ(code, hit::kTableGrip);
    EXPECT_EQ(table->selected, 1);
    EXPECT_EQ(page->GetEditState()->currentCell, (CCellCoord{0, 0}));
    EXPECT_EQ(page->GetEditState()->anchorCell, (CCellCoord{2, 3}));
}

// A double click on the unselected group selects only it, sends one properties command and returns
// 1; on empty space it returns 0 and sends nothing.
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

// An object whose every point reports one part; its double-click action accepts or not and
// may leave another code behind.
class CPartObject : public CBoardElement {
public:
    // Every point inside its rectangle reports m_part, so a double click at (1200, 1200) always
    // finds it.
    CPartObject(CDocContext* doc, CDocElement* parent, UINT32 part) : CBoardElement(doc, parent), m_part(part) {}
    CDocElement* HitTest(int px, int py, UINT32& hitCode) override {
        if (px < x || px >= x + cx || py < y || py >= y + cy) return nullptr;
        hitCode = m_part;
        return this;
    }
    // Counts the call, leaves its own code in hitCode and returns itself only when accepts is set.
    CDocElement* OnDblClick(int, int, UINT32& hitCode) override {
        ++doubleClicks;
        hitCode = leaves;
        return accepts ? this : nullptr;
    }
    // Its table is laid out to 2600 x 1300 twips (every cell) or 0 x 1300.
    bool RelayoutTable(int flag, CSize& size) override {
        // Flag 1 gives the every-cell width 2600; any other flag gives 0, so a taken cell that was
        // laid out with flag 1 shows 2600 x 1300.
        size = CSize(flag == 1 ? 2600 : 0, 1300);
        return true;
    }
    UINT32 m_part;
    bool accepts = false;
    UINT32 leaves = 0;
    int doubleClicks = 0;
};

// Text box text: taken returns 1 with no properties; refused with its code left behind opens
// properties; refused with 0 left returns 0 and does nothing. A taken table cell resizes the
// object to its laid-out table. Another table part or a shape body opens properties even when the
// object accepts.
TEST_F(PageRoutingTest, DoubleClickOnTextOrACellGoesToTheObjectFirst) {
    struct Case {
        const char* name;
        UINT32 part;
        bool accepts;
        UINT32 leaves;
        int result;
        bool properties;
        bool tableSize;  // the object took the size its table was laid out to
    } cases[] = {
        {"text box text taken", hit::kTextBoxText, true, hit::kTextBoxText, 1, false, false},
        {"text box text refused", hit::kTextBoxText, false, hit::kTextBoxText, 1, true, false},
        {"text box text refused, nothing left", hit::kTextBoxText, false, 0, 0, false, false},
        {"table cell taken", hit::kTablePartLast, true, hit::kTablePartLast, 1, false, true},
        {"table cell refused", hit::kTablePartLast, false, hit::kTablePartLast, 1, true, false},
        {"another table part", hit::kTablePartFirst, true, 0, 1, true, false},
        {"a shape body", hit::kShapeBody, true, 0, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        frame.Reset();
        CComponentElement* other = AddGroup(8000, 8000, 500, 500, true);
        auto* object = new CPartObject(&doc, list, c.part);
        object->SetRect(1000, 1000, 2000, 1500);
        object->accepts = c.accepts;
        object->leaves = c.leaves;
        list->Add(object);
        EXPECT_EQ(page->OnLButtonDblClk(1200, 1200), c.result);
        EXPECT_EQ(frame.frameCommands.size(), c.properties ? 1u : 0u);
        if (c.properties) {
            EXPECT_EQ(frame.frameCommands[0], (UINT)ID_OBJECT_PROPERTIES);
            EXPECT_EQ(object->selected, 1);
            EXPECT_EQ(other->selected, 0) << "the object alone is selected";
        }
        // Without the table size the object keeps its 1000 x 500 rectangle.
        EXPECT_EQ(object->cx, c.tableSize ? 2600 : 1000);
        EXPECT_EQ(object->cy, c.tableSize ? 1300 : 500);
    }
}

// An object that takes text formatting, as a selected text box or table does.
class CTextTaker : public CComponentElement {
public:
    using CComponentElement::CComponentElement;
    // Returns 1, which is all that makes the page treat it as taking text formatting.
    int IsTextTarget() override { return 1; }
};

// Neither making the page nor the text frame active makes a show page edit text; only a selected
// object that takes text does, whether or not a group is selected beside it.
TEST_F(PageRoutingTest, EditingTextFollowsTheSelectionOnAShowPage) {
    // Without a selection a show page never edits its own text, whatever is active.
    EXPECT_FALSE(page->IsEditingText());
    page->GetEditState()->SetActiveObject(page);
    EXPECT_FALSE(page->IsEditingText());
    page->GetEditState()->SetActiveObject(text.get());
    EXPECT_FALSE(page->IsEditingText());

    CComponentElement* group = AddGroup(100, 100, 500, 500, true);
    EXPECT_FALSE(page->IsEditingText()) << "a group takes no text formatting";
    auto* taker = new CTextTaker(&doc, list);
    taker->SetRect(2000, 2000, 2500, 2500);
    list->Add(taker);
    EXPECT_FALSE(page->IsEditingText()) << "not selected";
    taker->selected = 1;
    EXPECT_TRUE(page->IsEditingText());
    group->selected = 0;
    EXPECT_TRUE(page->IsEditingText());
}

// In board mode keys and presses take the same way: a selected table, the active text,
// the selection; and a double click goes first to the object under it.
TEST_F(PageRoutingTest, BoardModeRoutesAlike) {
    // The board-mode flag is global, so the test turns it back to 0 at its end.
    SetBoardModeFlag(1);
    CTestTable* table = AddTable(true);
    page->GetEditState()->SetActiveObject(text.get());
    page->OnKeyLeft(false);
    ASSERT_EQ(g_tableKeys.size(), 1u);
    EXPECT_EQ(g_tableKeys[0].table, table);
    table->selected = 0;
    int caret = Caret();
    page->OnKeyLeft(false);
    EXPECT_EQ(Caret(), caret - 1);
    page->GetEditState()->SetActiveObject(nullptr);
    CComponentElement* group = AddGroup(1000, 1000, 500, 500, true);
    page->OnKeyRight(false);
    // One pixel right: 1000 + 15.
    EXPECT_EQ(group->x, 1015);

    int extra = 0;
    // The group under the point takes the double click; on empty space the result is 0.
    EXPECT_NE(page->OnBoardDoubleClick(1200, 1200, extra), 0) << "the group under the point takes it";
    EXPECT_EQ(page->OnBoardDoubleClick(9000, 9000, extra), 0) << "nothing there, and a show page has no text";
    SetBoardModeFlag(0);
}

// A word document's page: no object list here, and the page's own text is the active text.
class CRoutingWordDoc : public CQivDoc {
public:
    // The end mark is made before the caret is placed and the text inserted.
    CRoutingWordDoc() {
        page = std::make_unique<CQivPage>(this);
        page->EnsureEndMark(page->GetCurrentCharFormat());
        page->SetCaretPos(CTextPos(0, page->GetPath()));
        page->InsertText(L"abcd", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }
    // The page is released here, so it is gone before the base document's destructor runs.
    ~CRoutingWordDoc() override { page.reset(); }
    bool IsWordDoc() const override { return true; }
    CQivPage* GetCurrentPage() override { return page.get(); }
    std::unique_ptr<CQivPage> page;
};

TEST(WordPageRoutingTest, KeysAndPressesReachThePagesOwnText) {
    CTestFrame frame;
    CRoutingWordDoc doc;
    doc.SetHost(&frame);
    CQivPage* page = doc.page.get();
    ASSERT_EQ(page->GetText(0, page->GetCount()), CString(L"abcd"));
    page->SetCaretPos(CTextPos(4, page->GetPath()));

    // No active text and no objects: the keys have nowhere to go.
    void (CQivPage::*keys[])(bool) = {&CQivPage::OnKeyCtrlHome, &CQivPage::OnKeyCtrlEnd, &CQivPage::OnKeyHome,
                                      &CQivPage::OnKeyEnd,      &CQivPage::OnKeyLeft,    &CQivPage::OnKeyRight,
                                      &CQivPage::OnKeyUp,       &CQivPage::OnKeyDown};
    for (auto key : keys)
        for (bool shift : {false, true}) (page->*key)(shift);
    page->OnKeyPageUp(false, 3000);
    page->OnKeyPageDown(true, 3000);
    EXPECT_EQ(page->GetCaretPos().index, 4);
    EXPECT_FALSE(page->IsEditingText());
    EXPECT_FALSE(doc.IsModified());

    // A press on the page makes its text the active text; keys then move its caret.
    UINT32 code = 7;
    // A press at (0, 0) with no objects makes the page's own text the active text.
    page->OnLButtonDown(0, 0, code);
    EXPECT_EQ(page->GetActiveText(), page);
    EXPECT_TRUE(page->IsEditingText());
    page->SetCaretPos(CTextPos(4, page->GetPath()));
    page->OnKeyCtrlHome(true);
    EXPECT_EQ(page->GetCaretPos().index, 0);
    EXPECT_TRUE(page->HasSelection());
    page->OnKeyCtrlEnd(false);
    EXPECT_EQ(page->GetCaretPos().index, 4);
    EXPECT_FALSE(page->HasSelection());

    // Hit tests and double clicks without objects find the page's text.
    code = 7;
    // With no objects the hit test returns the page itself and clears the code from 7 to 0.
    EXPECT_EQ(page->HitTest(100, 100, code), page);
    EXPECT_EQ(code, 0u);
    // A double click on the page's text returns 0 and opens no properties.
    EXPECT_EQ(page->OnLButtonDblClk(100, 100), 0);
    EXPECT_TRUE(frame.frameCommands.empty());
}

}  // namespace
