// Find and replace on a word page: the page text, then the table cells and text boxes in
// list order; starting again from the top when asked; Replace All as one undo step.
#include <gtest/gtest.h>
#include "control/base/LangBinding.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/StringIds.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "tests/support/TestFrame.h"

namespace {

// Fixture for find and replace: a word document hosted by a test frame, its page, and a
// CBoxAnswers whose `shown` list gathers the message boxes and whose `Queue` gives the answer for
// the next one. The table and box pointers stay null until AddObjects runs.
class WordPageFindTest : public ::testing::Test {
protected:
    CTestFrame frame;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    CBoxAnswers boxes;
    CTableObject* table = nullptr;
    CTextBoxObject* box = nullptr;

    // The host is set inside each test's lifetime, and TearDown detaches it before any member is
    // destroyed.
    void SetUp() override { doc.SetHost(&frame); }
    void TearDown() override { doc.SetHost(nullptr); }

    // The caret goes back to the start after the insert, so a search that begins at the caret
    // starts at position 0 rather than after the inserted words.
    static void Put(CParagraph* text, const wchar_t* words) {
        text->SetCaretPos(text->GetStartPos());
        text->InsertText(words, text->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
        text->SetCaretPos(text->GetStartPos());
    }
    // Reads through the table made by AddObjects, so it needs AddObjects to have run first.
    CTableCell* Cell(int r, int c) { return table->GetTable()->GetCell(r, c); }
    // Adds one 2 x 2 table with two 1500-twip columns and text in cell (1, 0), then one text box,
    // to the object list in that order. That list order is the order in which a search visits the
    // objects after the page text, and the page is laid out again once both are in.
    void AddObjects(const wchar_t* cellText, const wchar_t* boxText) {
        CBoardElementList* list = page->GetObjectList();
        table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        ASSERT_NE(table, nullptr);
        auto* model = new CTableElement(&doc, table);
        const int32_t widths[2] = {1500, 1500};
        ASSERT_TRUE(model->Create(2, 2, widths));
        table->SetTable(model);
        table->x = 2000;
        table->y = 6000;
        Put(Cell(1, 0), cellText);
        table->FollowTableSize(1);
        list->Add(table);
        box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        ASSERT_NE(box, nullptr);
        // The rectangle 6000,6000-9000,7000 is 3000 x 1000, and the two points span that same size
        // from the box's own corner (0,0 to 3000,1000).
        box->SetRect(6000, 6000, 9000, 7000);
        box->points.Add(0, 0);
        box->points.Add(3000, 1000);
        box->EnsureText();
        Put(box->GetText(), boxText);
        box->PlaceText();
        list->Add(box);
        page->RelayoutIfWordDoc();
    }
    // Reads the whole paragraph. A paragraph break typed as "\r\n" reads back as a single "\n".
    CString Text(CParagraph* text) { return text->GetText(0, text->GetCount()); }
};

// "one sun, two suns" holds two hits, the table cell "sunny cell" a third, and the box text none.
// After the third hit comes the end-of-search question.
TEST_F(WordPageFindTest, FindsInTheTextThenInTablesAndAsksAtTheEnd) {
    Put(page, L"one sun, two suns");
    AddObjects(L"sunny cell", L"no match");
    EXPECT_TRUE(page->CanFind());
    EXPECT_TRUE(page->CanReplace());
    CFindState state;
    state.text = L"sun";
    // InitFindState points the state at the page as the first paragraph to search.
    page->InitFindState(state);
    EXPECT_EQ(state.paragraph, page);
    ASSERT_TRUE(page->FindNext(state));
    EXPECT_EQ(page->GetSelectionText(), CString(L"sun"));
    int from = 0, to = 0;
    page->GetSelectionRange(from, to);
    // "one " is four characters, so the first "sun" starts at 4. The second starts at 13, after
    // "one sun, two ".
    EXPECT_EQ(from, 4);
    ASSERT_TRUE(page->FindNext(state));
    page->GetSelectionRange(from, to);
    EXPECT_EQ(from, 13);
    // Only the table holds another: the table object becomes the selection.
    ASSERT_TRUE(page->FindNext(state));
    EXPECT_EQ(page->GetObjectList()->GetSelectedCount(), 1);
    EXPECT_EQ(page->GetObjectList()->GetSelectedAt(0), table);
    // While hits remain, no message box is shown.
    EXPECT_TRUE(boxes.shown.empty());

    // At the end: No keeps everything as it is; Yes starts again from the top.
    boxes.Queue(IDNO);
    // The box that was answered No leaves the table selected, and FindNext reports no hit.
    EXPECT_FALSE(page->FindNext(state));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], CString(LoadLangString(IDS_SEARCH_AT_END)));
    EXPECT_EQ(page->GetObjectList()->GetSelectedAt(0), table);
    boxes.Queue(IDYES);
    // Yes wraps to the top: the object selection is cleared, the page text is active again, and
    // the first hit at 4 is found again.
    ASSERT_TRUE(page->FindNext(state));
    EXPECT_EQ(page->GetObjectList()->GetSelectedCount(), 0);
    EXPECT_EQ(page->GetActiveText(), page);
    page->GetSelectionRange(from, to);
    EXPECT_EQ(from, 4);

    state.text = L"moon";
    // InitFindState is called again because the search text changed. With "moon" found nowhere,
    // the last box shown is the not-found message with the search text filled in.
    page->InitFindState(state);
    boxes.Queue(IDYES);
    EXPECT_FALSE(page->FindNext(state));
    CString notFound;
    notFound.Format(LoadLangString(IDS_SEARCH_NOT_FOUND), L"moon");
    EXPECT_EQ(boxes.shown.back(), notFound);
}

// A single ReplaceAll reaches the page text, the table cell and the text box. One Undo then
// restores both the text and the cell.
TEST_F(WordPageFindTest, ReplaceAllReachesTextCellsAndBoxesAsOneUndoStep) {
    // Seven paragraph breaks lie between the two hits in the page text, and each reads back as
    // "\n".
    Put(page, L"red\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nred end");
    AddObjects(L"red cell", L"red box");
    // The caret is put after the last character, yet the first "red" is still replaced. ReplaceAll
    // therefore covers the whole text and does not start from the caret.
    page->SetCaretPos(CTextPos(page->GetCount() - 1, page->GetPath()));
    // The bold, coloured format put into the edit state is what the inserted replacement text
    // receives, as checked on element 0 below.
    CCharFormat format = page->GetEditState()->charFormat;
    format.bold = 1;
    format.colour = 0x0000FF;
    page->GetEditState()->charFormat = format;
    CFindState state;
    state.text = L"red";
    page->InitFindState(state);
    page->ReplaceAll(state, L"blue");
    EXPECT_EQ(Text(page), CString(L"blue\n1\n2\n3\n4\n5\n6\nblue end"));
    EXPECT_EQ(Text(Cell(1, 0)), CString(L"blue cell"));
    EXPECT_EQ(Text(box->GetText()), CString(L"blue box"));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back(), CString(LoadLangString(IDS_REPLACE_FINISHED)));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(page->GetAt(0)->format.bold, 1) << "the replacement takes the edit state's format";
    EXPECT_EQ(page->GetAt(0)->format.colour, 0x0000FFu);

    page->Undo();
    EXPECT_EQ(Text(page), CString(L"red\n1\n2\n3\n4\n5\n6\nred end")) << "every replacement in the text comes back";
    CBoardElementList* list = page->GetObjectList();
    ASSERT_EQ(list->GetCount(), 2);
    // The table is looked up again in the list instead of through the fixture's pointer, because
    // undo can make objects again from its snapshot.
    auto* t = dynamic_cast<CTableObject*>(list->GetElement(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Text(t->GetTable()->GetCell(1, 0)), CString(L"red cell"));
}

// When nothing is found, ReplaceAll still leaves an undo step but does not mark the document
// modified. It shows exactly one not-found box.
TEST_F(WordPageFindTest, ReplaceAllWithNothingFoundStillTakesAnUndoStep) {
    Put(page, L"nothing here");
    // The flag is cleared after Put so that IsModified afterwards reflects only what ReplaceAll
    // did.
    doc.SetModifiedFlag(FALSE);
    CFindState state;
    state.text = L"absent";
    page->InitFindState(state);
    page->ReplaceAll(state, L"x");
    EXPECT_TRUE(page->CanUndo());
    EXPECT_FALSE(doc.IsModified());
    CString text;
    text.Format(LoadLangString(IDS_REPLACE_NOT_FOUND), L"absent");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], text);

    // An empty search text could only loop: it is refused.
    state.text = L"";
    // With an empty search text, no second box is shown, the text is unchanged, and FindNext
    // returns false.
    page->ReplaceAll(state, L"x");
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(Text(page), CString(L"nothing here"));
    EXPECT_FALSE(page->FindNext(state));
}

}  // namespace

namespace {

// The page is driven through a CQivPage pointer, the way the dialogs reach it. FindNextInPage
// returns 1 on a hit, and ReplaceAllInPage takes its replacement from the state rather than from
// an argument.
TEST_F(WordPageFindTest, TheDialogsReachThePageThroughItsFindSteps) {
    Put(page, L"old text, old words");
    CQivPage* any = page;
    CFindState state;
    state.SetSearchText(L"old");
    state.SetReplaceText(L"new");
    any->InitFindState(state);
    ASSERT_EQ(any->FindNextInPage(state), 1);
    EXPECT_EQ(page->GetSelectionText(), CString(L"old"));
    any->ReplaceAllInPage(state);
    EXPECT_EQ(Text(page), CString(L"new text, new words"));
}

}  // namespace
