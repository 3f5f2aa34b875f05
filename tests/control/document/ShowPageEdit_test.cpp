// Delete, Backspace and Select All on a show page.
#include <gtest/gtest.h>
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "tests/support/TestFrame.h"

namespace {

// A table object as far as the page sees one: a table of 2 x 5 cells, laid out to 4321 x
// 1234 twips; Delete clears its selected cells.
class CCellsTable : public CBoardElement {
public:
    // Drives the Delete, Backspace and Select All commands of CShowPage against a page's object
    // list, and checks the undo step, modified flag and frame calls each one leaves. CCellsTable
    // is a table object whose CanDelete result the test sets: 3 makes Delete clear its cells
    // through DeleteContent and keep the object, and 2 makes Delete remove it. CTextHolder is an
    // object that accepts Backspace, so the text set as the active object receives it. The fixture
    // attaches the frame before taking the current page and its list. Tests that set tracking to
    // check the held-button refusal clear it again before going on.
    CCellsTable(CDocContext* doc, CDocElement* parent) : CBoardElement(doc, parent), table(doc, nullptr) {
        m_kind = kKindTable;
        table.Create(2, 5, nullptr);
    }
    bool IsTable() const override { return true; }
    CTableElement* GetTable() const override { return const_cast<CTableElement*>(&table); }
    // The page copies the size reported here into the object's cx and cy, as the table Delete test
    // checks.
    bool RelayoutTable(int, CSize& size) override {
        size = CSize(4321, 1234);
        return true;
    }
    CTableElement table;
    int CanDelete() override { return deleteKind; }
    void DeleteContent() override { ++cleared; }
    int deleteKind = 3;
    // Counts DeleteContent calls, so the test can see that the cells were cleared exactly once.
    int cleared = 0;
};

class ShowPageEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is set first so that edits report caret updates and redraws to the frame.
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
        list = page->GetObjectList();
    }
    CComponentElement* AddGroup(bool selected) {
        auto* g = new CComponentElement(&doc, list);
        g->SetRect(100, 100, 600, 600);
        g->selected = selected;
        list->Add(g);
        return g;
    }
    CTestFrame frame;
    CShowDoc doc;
    CShowPage* page = nullptr;
    CBoardElementList* list = nullptr;
};

TEST_F(ShowPageEditTest, DeleteRemovesTheSelectedObjectsAsOneUndoStep) {
    // An empty page has nothing to delete: CanDelete is false and Delete returns 0.
    EXPECT_FALSE(page->CanDelete());
    EXPECT_EQ(page->Delete(), 0);
    CComponentElement* kept = AddGroup(false);
    AddGroup(true);
    AddGroup(true);
    EXPECT_TRUE(page->CanDelete());
    page->GetEditState()->tracking = 1;
    EXPECT_FALSE(page->CanDelete()) << "refused while the mouse button is held";
    // A Delete called anyway while tracking changes nothing.
    EXPECT_EQ(page->Delete(), 0);
    EXPECT_EQ(list->GetCount(), 3);
    page->GetEditState()->tracking = 0;

    // Delete returns 1 after removing the two selected groups, leaving only the unselected one.
    EXPECT_EQ(page->Delete(), 1);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetElement(0), kept);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(frame.caretUpdates, 0);
    // One Undo brings back both groups, still selected, so the two removals formed one step.
    page->Undo();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetSelectedCount(), 2);
}

TEST_F(ShowPageEditTest, DeleteOnATableWithSelectedCellsClearsThemAndKeepsTheTable) {
    auto* table = new CCellsTable(&doc, list);
    table->selected = 1;
    list->Add(table);
    // With deleteKind 3, Delete clears the cells once and keeps the object, resized to the
    // relayout size of 4321 x 1234.
    EXPECT_EQ(page->Delete(), 1);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(table->cleared, 1);
    EXPECT_EQ(table->cx, 4321) << "the object follows its table's new size";
    EXPECT_EQ(table->cy, 1234);
    table->deleteKind = 2;
    // With deleteKind 2, the same call removes the object itself.
    EXPECT_EQ(page->Delete(), 1);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ShowPageEditTest, BackspaceNeedsOneObjectThatTakesIt) {
    AddGroup(true);
    EXPECT_FALSE(page->CanBackspace()) << "a group has no text to delete";
    page->Backspace();
    EXPECT_EQ(list->GetCount(), 1);
    // A refused Backspace pushes no undo step.
    EXPECT_FALSE(page->CanUndo());
}

// An object with text inside, as a text box holding a caret is: Backspace acts in it.
class CTextHolder : public CComponentElement {
public:
    using CComponentElement::CComponentElement;
    int CanBackspace() override { return 1; }
};

TEST_F(ShowPageEditTest, BackspaceDeletesBackInTheActiveTextAsOneUndoStep) {
    auto* holder = new CTextHolder(&doc, list);
    holder->SetRect(100, 100, 600, 600);
    holder->selected = 1;
    list->Add(holder);
    CTextFrame text(&doc, nullptr, kKindTextBoxParagraph, 3000, 1000, 1);
    text.InsertText(L"abc", text.GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    // The caret is placed after the third character, so Backspace removes the c.
    text.SetCaretPos(CTextPos(3, text.GetPath()));
    page->GetEditState()->SetActiveObject(&text);
    ASSERT_TRUE(page->CanBackspace());

    page->GetEditState()->tracking = 1;
    EXPECT_FALSE(page->CanBackspace()) << "refused while the mouse button is held";
    page->Backspace();
    // Backspace is refused while tracking: the text and the undo state stay as they were.
    EXPECT_EQ(text.GetText(0, text.GetCount()), CString(L"abc"));
    EXPECT_FALSE(page->CanUndo());
    page->GetEditState()->tracking = 0;

    frame.Reset();
    page->Backspace();
    EXPECT_EQ(text.GetText(0, text.GetCount()), CString(L"ab"));
    EXPECT_TRUE(page->CanUndo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(frame.caretUpdates, 0);
    // The active text alone is not enough: Backspace also needs a selected object that accepts it.
    holder->selected = 0;
    EXPECT_FALSE(page->CanBackspace()) << "nothing selected";
}

TEST_F(ShowPageEditTest, SelectAllSelectsEveryObjectOrEveryCellOfTheOnlyTable) {
    EXPECT_FALSE(page->CanSelectAll());
    CTextFrame text(&doc, nullptr, kKindTextBoxParagraph, 3000, 1000, 1);
    page->GetEditState()->SetActiveObject(&text);
    AddGroup(false);
    AddGroup(false);
    ASSERT_TRUE(page->CanSelectAll());
    // Selects both groups and ends text editing, so the active text becomes null.
    page->SelectAll();
    EXPECT_EQ(list->GetSelectedCount(), 2);
    EXPECT_EQ(page->GetActiveText(), nullptr);
    EXPECT_GT(frame.redraws, 0);
    EXPECT_GT(frame.sidePaneRefreshes, 0);

    list->DeleteAll();
    auto* table = new CCellsTable(&doc, list);
    list->Add(table);
    page->SelectAll();
    EXPECT_EQ(table->selected, 1);
    // For a sole table, SelectAll selects the object and spans its cells: the current cell is {0,
    // 0} and the anchor is {1, 4}, the last cell of the 2 x 5 table.
    EXPECT_EQ(page->GetEditState()->currentCell, (CCellCoord{0, 0}));
    EXPECT_EQ(page->GetEditState()->anchorCell, (CCellCoord{1, 4}));
}

}  // namespace
