// Undo and redo on a word page: typing, formatting and object moves, the stretch of text a
// snapshot holds, the page set-up, and a snapshot whose stretch is gone from the text.
#include <gtest/gtest.h>
#include <string>
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "tests/support/TestFrame.h"

namespace {

// A text box at 3000, 3000 - 5000, 4000: an object the factories make again from a snapshot.
CBoardElement* NewBox(CQivDoc* doc, CBoardElementList* list) {
    // Its rectangle and its points both span 2000 x 1000. A text is ensured and placed, so the box
    // carries a paragraph like one made again by the factories.
    auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
    EXPECT_NE(box, nullptr);
    box->SetRect(3000, 3000, 5000, 4000);
    box->points.Add(0, 0);
    box->points.Add(2000, 1000);
    box->EnsureText();
    box->PlaceText();
    return box;
}

// Same host set-up as the find tests, with a CBoxAnswers to catch any message box.
class WordPageUndoTest : public ::testing::Test {
protected:
    CTestFrame frame;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    CBoxAnswers boxes;

    void SetUp() override { doc.SetHost(&frame); }
    void TearDown() override { doc.SetHost(nullptr); }

    CString Text() { return page->GetText(0, page->GetCount()); }
    // Types through InsertTypedText with the edit state's faces and format. Unlike the InsertText
    // path used by Paragraphs, this path leaves an undo step, as the first test shows.
    void TypeTyped(const wchar_t* text) {
        CEditState* state = page->GetEditState();
        page->InsertTypedText(text, state->cjkFace, state->latinFace, state->charFormat);
    }
    void Caret(int index) { page->SetCaretPos(CTextPos(index, page->GetPath())); }
    // Paragraphs "p0" ... without an undo step.
    void Paragraphs(int n) {
        std::wstring text;
        // For n = 3 this builds "p0\r\np1\r\np2", with no break after the last paragraph.
        for (int i = 0; i < n; ++i) text += L"p" + std::to_wstring(i) + (i + 1 < n ? L"\r\n" : L"");
        page->InsertText(text.c_str(), page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
        Caret(0);
    }
};

// Each of the two typed inserts is its own undo step. After both are undone, the document still
// counts as modified, and a new edit after an undo ends the redo steps.
TEST_F(WordPageUndoTest, TypingUndoesAndRedoes) {
    EXPECT_FALSE(page->CanUndo());
    TypeTyped(L"Hello");
    TypeTyped(L" world");
    ASSERT_EQ(Text(), CString(L"Hello world"));
    ASSERT_TRUE(page->CanUndo());
    page->Undo();
    EXPECT_EQ(Text(), CString(L"Hello"));
    page->Undo();
    EXPECT_EQ(Text(), CString(L""));
    EXPECT_FALSE(page->CanUndo());
    EXPECT_TRUE(doc.IsModified());
    page->Redo();
    EXPECT_EQ(Text(), CString(L"Hello"));
    page->Redo();
    EXPECT_EQ(Text(), CString(L"Hello world"));
    EXPECT_FALSE(page->CanRedo()) << "back at the newest state";
    page->Undo();
    TypeTyped(L"!");
    EXPECT_FALSE(page->CanRedo()) << "an edit after an undo ends the redo steps";
    EXPECT_EQ(Text(), CString(L"Hello!"));
    // The text is laid out again after every step.
    EXPECT_EQ(page->GetAt(0)->lineTop, 1333 + 70);
}

TEST_F(WordPageUndoTest, FormattingUndoesAndRedoes) {
    page->InsertText(L"bold me", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    page->SelectAll();
    const uint8_t before = page->GetAt(0)->format.bold;
    // The bold value is flipped relative to what the text had, so the test holds whatever the
    // default format is. Elements 0 and 6 are the first and last letters of "bold me".
    page->SetBold(before ? 0 : 1);
    const uint8_t after = page->GetAt(0)->format.bold;
    ASSERT_NE(after, before);
    page->Undo();
    EXPECT_EQ(page->GetAt(0)->format.bold, before);
    EXPECT_EQ(page->GetAt(6)->format.bold, before);
    page->Redo();
    EXPECT_EQ(page->GetAt(0)->format.bold, after);
}

TEST_F(WordPageUndoTest, ObjectMovesAndPageSetUpComeBack) {
    CBoardElement* object = NewBox(&doc, page->GetObjectList());
    page->GetObjectList()->Add(object);
    page->RelayoutIfWordDoc();
    const int regions = page->GetRegionCount();
    // A single PushUndo taken before the move and the margin change lets one Undo restore both.
    page->PushUndo();
    // Moving the box from y 3000 to 23000 puts it past page 0's paper, which ends at 16470, so the
    // page count becomes 2.
    object->Offset(500, 20000);
    doc.SetMargins(CRect(30, 30, 30, 30));
    page->RelayoutIfWordDoc();
    ASSERT_EQ(page->GetPageCount(), 2);
    page->Undo();
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    CBoardElement* restored = page->GetObjectList()->GetElement(0);
    EXPECT_EQ(restored->GetRect(), CRect(3000, 3000, 5000, 4000));
    EXPECT_EQ(doc.GetMargins(), CRect(20, 20, 20, 20));
    EXPECT_EQ(page->GetRegionCount(), regions) << "the regions follow the restored object";
    EXPECT_EQ(page->GetPageCount(), 1);
    page->Redo();
    EXPECT_EQ(page->GetObjectList()->GetElement(0)->GetRect(), CRect(3500, 23000, 5500, 24000));
    EXPECT_EQ(doc.GetMargins(), CRect(30, 30, 30, 30));
}

// The snapshot starts two paragraphs before the caret's paragraph: from p4 when the caret is in
// p6, giving the five paragraphs p4 to p8. Only changes inside that stretch are taken back.
TEST_F(WordPageUndoTest, ASnapshotHoldsFiveParagraphsAroundTheSelection) {
    Paragraphs(12);
    // "p6" is searched for in the whole text. It cannot match earlier, because "p1" is followed by
    // "\n" and not by "6".
    Caret(page->GetText(0, page->GetCount()).Find(L"p6"));
    EXPECT_EQ(page->GetRangeStart(page->GetCaretPos()), page->GetText(0, page->GetCount()).Find(L"p4"))
        << "from the paragraph two before";
    page->PushUndo();
    // One change inside the stretch, one far outside it, both without undo steps.
    auto change = [&](const wchar_t* at, const wchar_t* text) {
        Caret(page->GetText(0, page->GetCount()).Find(at));
        page->InsertText(text, page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    };
    change(L"p7", L"x");
    change(L"p11", L"z");
    page->Undo();
    EXPECT_EQ(Text(), CString(L"p0\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10\nzp11"))
        << "the change near the selection is taken back, one far after it stays";
    page->Redo();
    EXPECT_EQ(Text(), CString(L"p0\np1\np2\np3\np4\np5\np6\nxp7\np8\np9\np10\nzp11"));
}

TEST_F(WordPageUndoTest, ASnapshotWhoseStretchIsGoneLeavesTheTextAlone) {
    Paragraphs(8);
    CBoardElement* object = NewBox(&doc, page->GetObjectList());
    page->GetObjectList()->Add(object);
    Caret(1);
    page->PushUndo();
    object->Offset(100, 0);
    // The text loses the marks that closed the snapshot's stretch.
    page->SetSelection(CTextPos(page->GetCount() - 1, page->GetPath()), CTextPos(0, page->GetPath()));
    page->DeleteSelection();
    page->InsertText(L"new", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    const CString now = Text();
    page->Undo();
    EXPECT_EQ(Text(), now) << "no text is deleted past what the snapshot held";
    // The box's position is part of the snapshot, so undoing the Offset(100, 0) puts x back at
    // 3000.
    EXPECT_EQ(page->GetObjectList()->GetElement(0)->x, 3000) << "the rest of the snapshot is restored";
}

// 101 typed steps fill the ring, and only the newest 100 can be undone. The oldest "a" therefore
// stays.
TEST_F(WordPageUndoTest, TheRingKeepsAHundredSteps) {
    for (int i = 0; i < 101; ++i) TypeTyped(L"a");
    int undone = 0;
    while (page->CanUndo()) {
        page->Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(Text(), CString(L"a"));
}

}  // namespace
