// The Find and Replace dialogs of the English language module, driven by messages, on a page
// that searches its text boxes in list order; and the frame's Find and Replace commands with
// the control's remembered texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/base/ControlCodes.h"
#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/document/ScreenDoc.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/shell/FindDlg.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/text/TextFrame.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/support/TextBoxes.h"
#include "tests/control/widgets/EnglishDialogTest.h"
#include "tests/support/TestDocument.h"

using namespace dialogdriver;

namespace {

// Searches the text of its text boxes in list order, from the state's place; the end of
// the page is the end of the search (no question to start again).
class CSearchPage : public CTestPage {
public:
    using CTestPage::CTestPage;
    // Both answers follow the one flag, so clearing searchable turns off Find and Replace
    // together, as the frame tests rely on.
    bool CanFind() override { return searchable; }
    bool CanReplace() override { return searchable; }
    // Counts each placing; after two Enters in one dialog it is still 1, so the second search went
    // on from the state's place.
    void InitFindState(CFindState& state) override {
        ++placements;
        // Only an active paragraph gives a start; with none the state has a null paragraph and
        // index 0, which FindNextInPage counts as a search from no place.
        state.paragraph = dynamic_cast<CParagraph*>(GetActiveText());
        CTextPos caret, anchor;
        if (state.paragraph) state.paragraph->GetSelection(caret, anchor);
        // The caret, not the anchor, is the start; AddBox collapses both to one point, so here
        // they agree.
        state.index = state.paragraph ? caret.index : 0;
        state.started = 0;
    }
    int FindNextInPage(CFindState& state) override {
        ++searches;
        // The bool adds as 0 or 1, so this counts the searches made with a null paragraph.
        searchedWithoutPlace += state.paragraph == nullptr;
        // Each object is asked in list order, and the first that reports a match ends the search
        // with 1; running out of objects returns 0 without wrapping to the first.
        for (int i = 0; i < objects.GetCount(); ++i)
            if (objects.GetElement(i)->FindNext(&state)) return 1;
        return 0;
    }
    // Records the texts instead of editing, so a Replace All test can check what reached the page
    // while the box text stays as typed.
    void ReplaceAllInPage(CFindState& state) override {
        ++replaceAlls;
        replacedWith = state.replaceText;
        // A null search text is kept as empty, so the wstring is never built from null.
        replacedText = state.text ? state.text : L"";
    }

    bool searchable = true;
    int placements = 0;
    int searches = 0;
    int searchedWithoutPlace = 0;
    int replaceAlls = 0;
    std::wstring replacedWith;
    std::wstring replacedText;
};

class FindDialogTest : public EnglishDialogTest {
protected:
    void SetUp() override {
        // The document owns the page after UsePage; the raw pointer stays valid as long as doc, a
        // member, lives.
        auto searchPage = std::make_unique<CSearchPage>(&doc);
        page = searchPage.get();
        doc.UsePage(std::move(searchPage));
    }
    void TearDown() override {
        // Runs before the base teardown, so the edit state no longer points at a box while the
        // rest is torn down.
        page->GetEditState()->SetActiveObject(nullptr);
        EnglishDialogTest::TearDown();
    }

    // A text box with the words, typed in with the caret at `caret`.
    CTextFrame* AddBox(const wchar_t* words, int caret = 0) {
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, &doc.objects()));
        EXPECT_NE(box, nullptr);
        // The offset grows with the length of the object list, so successive boxes are placed 2500
        // units apart.
        CTextFrame* text = PlaceTextBox(box, &doc.objects(), words, 1000 + 2500 * doc.objects().GetCount());
        // The new box becomes the active text with an empty selection at caret, which is where
        // InitFindState later starts.
        page->GetEditState()->SetActiveObject(text);
        text->SetSelection(CTextPos(caret, text->GetStartPos().path), CTextPos(caret, text->GetStartPos().path));
        return text;
    }
    static CString TextOf(CParagraph* text) { return text->GetText(0, text->GetCount() - 1); }
    // The selection as [from, to).
    static std::pair<int, int> Selected(CParagraph* text) {
        int from = 0, to = 0;
        text->GetSelectionRange(from, to);
        return {from, to};
    }

    CTestDocument doc;
    CSearchPage* page = nullptr;
};

using Range = std::pair<int, int>;

}  // namespace

TEST(FindState, TextsAreCutTo1023UnitsAndACopyKeepsItsOwnText) {
    CFindState state;
    EXPECT_EQ(state.text, nullptr);
    // 1100 units, more than the 1023 the state keeps, so both setters must cut it.
    std::wstring longText(1100, L'x');
    state.SetSearchText(longText.c_str());
    // The search setter points text at the state's own buffer; the copy below must point its text
    // at its own buffer, not at the source's.
    EXPECT_EQ(state.text, state.searchText);
    EXPECT_EQ(wcslen(state.searchText), 1023u);
    state.SetReplaceText(longText.c_str());
    EXPECT_EQ(wcslen(state.replaceText), 1023u);
    state.SetReplaceText(nullptr);
    EXPECT_EQ(state.replaceText[0], 0) << "null is empty";

    state.SetSearchText(L"abc");
    CFindState copy(state);
    EXPECT_EQ(copy.text, copy.searchText) << "the copy points at its own text";
    EXPECT_STREQ(copy.text, L"abc");
    CFindState other;
    // This pointer lies outside any state, so assigning other copies the pointer itself instead of
    // moving it into copy's buffer.
    other.text = L"outside";
    copy = other;
    EXPECT_STREQ(copy.text, L"outside") << "a text outside the state is shared";
}

TEST_F(FindDialogTest, EnterFindsTheFirstMatchAfterTheCaretAndThenTheNext) {
    // Matches of two start at 0, 8 and 16; the caret at 4 is already past the first, so the search
    // must begin by finding 8.
    CTextFrame* text = AddBox(L"two one two one two", 4);
    CFindDlg dialog(L"two", &doc);
    EXPECT_TRUE(GetToolState().IsCaretEnabled()) << "the caret stays visible while the dialog is open";
    Range first, second;
    bool findEnabled = false;
    CString shown;
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        findEnabled = IsEnabled(d, IDC_FIND_NEXT);
        wchar_t buffer[64] = {};
        ::GetDlgItemTextW(d, IDC_FIND_TEXT, buffer, 64);
        shown = buffer;
        ::SetFocus(::GetDlgItem(d, IDC_FIND_TEXT));
        PostKey(d, VK_RETURN);
        Pump(d);
        first = Selected(text);
        PostKey(d, VK_RETURN);
        Pump(d);
        second = Selected(text);
        PostKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, CString(L"two"));
    EXPECT_TRUE(findEnabled);
    EXPECT_EQ(first, Range(8, 11)) << "the match behind the caret, not the one before it";
    EXPECT_EQ(second, Range(16, 19));
    // The second Enter went on from the first match without placing the state again.
    EXPECT_EQ(page->placements, 1);
    EXPECT_EQ(dialog.GetSearchText(), CString(L"two"));
}

TEST_F(FindDialogTest, AFirstFindAfterOpeningEmptyStartsAtTheCaret) {
    // Matches of ab start at 0, 3 and 6; from the caret at 2 the first found runs from 3 to 5.
    CTextFrame* text = AddBox(L"ab ab ab", 2);
    // An empty text keeps Find Next off until something is typed, and the state is not placed
    // until the first search.
    CFindDlg dialog(L"", &doc);
    bool enabledAtStart = true, enabledTyped = false, enabledEmptied = true;
    Range found;
    RunDialog(dialog, [&](HWND d) {
        enabledAtStart = IsEnabled(d, IDC_FIND_NEXT);
        Type(d, IDC_FIND_TEXT, L"ab");
        enabledTyped = IsEnabled(d, IDC_FIND_NEXT);
        Click(d, IDC_FIND_NEXT);
        found = Selected(text);
        Type(d, IDC_FIND_TEXT, L"");
        enabledEmptied = IsEnabled(d, IDC_FIND_NEXT);
        Click(d, IDC_FIND_NEXT);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(enabledAtStart) << "nothing to search";
    EXPECT_TRUE(enabledTyped);
    EXPECT_FALSE(enabledEmptied);
    EXPECT_EQ(page->placements, 1) << "placed once, at the first Find";
    EXPECT_EQ(page->searchedWithoutPlace, 0) << "the page never searched from no paragraph";
    EXPECT_EQ(page->searches, 1) << "the disabled Find searched nothing";
    EXPECT_EQ(found, Range(3, 5)) << "from the caret at 2";
    EXPECT_EQ(dialog.GetSearchText(), CString(L""));
}

TEST_F(FindDialogTest, ReplaceContinuesBehindTheInsertedText) {
    struct ReplaceCase {
        const char* name;
        const wchar_t* text;
        const wchar_t* search;
        const wchar_t* replacement;
        const wchar_t* result;
    };
    // The first two replacements contain the searched letter, so a search restarted inside the
    // inserted text would find it again and never run out; worked: aXa aXa has four a, each
    // becomes abb, giving abbXabb abbXabb. The third shrinks the text: abab abab loses ab to x
    // four times and becomes xx xx.
    const ReplaceCase cases[] = {
        {"longer text beginning with the letter", L"aXa aXa", L"a", L"abb", L"abbXabb abbXabb"},
        {"the letter inside the inserted text", L"aXa aXa", L"a", L"bab", L"babXbab babXbab"},
        {"a shorter text", L"abab abab", L"ab", L"x", L"xx xx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list; the active text is cleared first so it never names
        // a deleted box.
        page->GetEditState()->SetActiveObject(nullptr);
        doc.objects().DeleteAll();
        CTextFrame* text = AddBox(c.text, 0);
        CReplaceDlg dialog(c.search, c.replacement, &doc);
        bool replaceAtStart = true, replaceAfterFind = false, replaceAtEnd = true;
        RunDialog(dialog, [&](HWND d) {
            replaceAtStart = IsEnabled(d, IDC_REPLACE_ONE);
            Click(d, IDC_REPLACE_FIND);
            replaceAfterFind = IsEnabled(d, IDC_REPLACE_ONE);
            // Each Replace changes the selected match and finds the next; ten presses bound the
            // loop if matches never ran out, and the button turning off ends it early.
            for (int i = 0; i < 10 && IsEnabled(d, IDC_REPLACE_ONE); ++i) Click(d, IDC_REPLACE_ONE);
            replaceAtEnd = IsEnabled(d, IDC_REPLACE_ONE);
            Click(d, IDCANCEL);
        });
        EXPECT_FALSE(replaceAtStart);
        EXPECT_TRUE(replaceAfterFind);
        EXPECT_FALSE(replaceAtEnd) << "no match left";
        EXPECT_EQ(TextOf(text), CString(c.result));
    }
}

TEST_F(FindDialogTest, ReplaceIsOfferedOnlyWhileAFoundMatchIsSelected) {
    CTextFrame* text = AddBox(L"one two", 0);
    // The dialog opens with an empty search text and a replacement of 2, so every search button
    // starts off.
    CReplaceDlg dialog(L"", L"2", &doc);
    bool afterOpen = true, findOpen = true, allOpen = true, afterFind = false, afterEdit = true, afterAll = true;
    bool afterMiss = true;
    RunDialog(dialog, [&](HWND d) {
        afterOpen = IsEnabled(d, IDC_REPLACE_ONE);
        findOpen = IsEnabled(d, IDC_REPLACE_FIND);
        allOpen = IsEnabled(d, IDC_REPLACE_ALL);
        Type(d, IDC_REPLACE_FIND_TEXT, L"two");
        Click(d, IDC_REPLACE_FIND);
        afterFind = IsEnabled(d, IDC_REPLACE_ONE);
        Type(d, IDC_REPLACE_FIND_TEXT, L"one");
        afterEdit = IsEnabled(d, IDC_REPLACE_ONE);
        Type(d, IDC_REPLACE_WITH, L"1");
        // Replace All goes to the page's ReplaceAllInPage with the state's texts, here one and 1,
        // and leaves no match selected.
        Click(d, IDC_REPLACE_ALL);
        afterAll = IsEnabled(d, IDC_REPLACE_ONE);
        Type(d, IDC_REPLACE_FIND_TEXT, L"nowhere");
        Click(d, IDC_REPLACE_FIND);
        afterMiss = IsEnabled(d, IDC_REPLACE_ONE);
        PostKey(d, VK_RETURN);
    });
    EXPECT_FALSE(afterOpen);
    EXPECT_FALSE(findOpen) << "nothing to search";
    EXPECT_FALSE(allOpen);
    EXPECT_TRUE(afterFind);
    EXPECT_FALSE(afterEdit) << "an edited search text needs a new Find";
    EXPECT_FALSE(afterAll);
    EXPECT_FALSE(afterMiss);
    EXPECT_EQ(page->replaceAlls, 1);
    EXPECT_EQ(page->replacedText, L"one") << "the page gets the texts in the state";
    EXPECT_EQ(page->replacedWith, L"1");
    EXPECT_EQ(TextOf(text), CString(L"one two")) << "Replace was never pressed";
    EXPECT_EQ(dialog.GetSearchText(), CString(L"nowhere")) << "Enter closed the dialog like Close";
    EXPECT_EQ(dialog.GetReplaceText(), CString(L"1"));
}

// --- the frame's commands ------------------------------------------------------------------

namespace {

// Keeps the last Enable call; it starts TRUE, so a command whose handler never calls Enable reads
// as enabled.
class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    BOOL enabled = TRUE;
};

BOOL EnabledIn(CQivMain& frame, UINT id) {
    CStateUI state;
    state.m_nID = id;
    // DoUpdate routes the update through the frame's handlers; FALSE keeps a command with no
    // handler from being disabled.
    state.DoUpdate(&frame, FALSE);
    return state.enabled;
}

}  // namespace

TEST_F(FindDialogTest, FindAndReplaceAreOfferedOnlyByPagesThatCanBeSearched) {
    CQivMain frame;
    frame.SetDocument(&doc);
    EXPECT_TRUE(EnabledIn(frame, ID_EDIT_FIND));
    EXPECT_TRUE(EnabledIn(frame, ID_EDIT_REPLACE));
    page->searchable = false;
    EXPECT_FALSE(EnabledIn(frame, ID_EDIT_FIND));
    EXPECT_FALSE(EnabledIn(frame, ID_EDIT_REPLACE));

    // A whiteboard document on its first page, which offers neither command.
    CScreenDoc board;
    board.GoToPage(0);
    frame.SetDocument(&board);
    EXPECT_FALSE(EnabledIn(frame, ID_EDIT_FIND)) << "the whiteboard";
    EXPECT_FALSE(EnabledIn(frame, ID_EDIT_REPLACE));
    frame.SetDocument(nullptr);
    EXPECT_FALSE(EnabledIn(frame, ID_EDIT_FIND)) << "no document";
}

TEST_F(FindDialogTest, TheLastTextsPassFromDialogToDialogAcrossFrames) {
    AddBox(L"some text", 0);
    // A second document with its own search page, for a second frame on the same control.
    CTestDocument other;
    auto otherPage = std::make_unique<CSearchPage>(&other);
    other.UsePage(std::move(otherPage));
    // The one control shared by both frames holds the last search and replace texts; the test
    // releases it by hand at the end, after both frames let go.
    CTavlix50Ctrl* control = new CTavlix50Ctrl;
    CQivMain first, second;
    first.SetDocument(&doc);
    first.SetControl(control);
    second.SetDocument(&other);
    second.SetControl(control);

    BOOL freeDuring = TRUE;
    // The hook runs inside the modal dialog once it is up, so the control's dialog state is read
    // while the command is still running.
    AfxSetDialogHook([&](CDialog& d) {
        freeDuring = control->IsDialogFree();
        Type(d.GetSafeHwnd(), IDC_FIND_TEXT, L"text");
        PostKey(d.GetSafeHwnd(), VK_ESCAPE);
    });
    first.OnCmdMsg(ID_EDIT_FIND, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(freeDuring) << "the dialog state is 0 while the dialog runs";
    EXPECT_TRUE(control->IsDialogFree());
    EXPECT_EQ(control->LastSearchText(), CString(L"text")) << "taken back after Cancel too";

    CString offered, offeredReplacement;
    // The second frame's Replace dialog is read as it opens: its search text comes from the
    // control, and its replacement is still empty.
    AfxSetDialogHook([&](CDialog& d) {
        wchar_t buffer[64] = {};
        ::GetDlgItemTextW(d.GetSafeHwnd(), IDC_REPLACE_FIND_TEXT, buffer, 64);
        offered = buffer;
        ::GetDlgItemTextW(d.GetSafeHwnd(), IDC_REPLACE_WITH, buffer, 64);
        offeredReplacement = buffer;
        Type(d.GetSafeHwnd(), IDC_REPLACE_WITH, L"word");
        Click(d.GetSafeHwnd(), IDCANCEL);
    });
    second.OnCmdMsg(ID_EDIT_REPLACE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(offered, CString(L"text")) << "another frame of the same control";
    EXPECT_EQ(offeredReplacement, CString(L""));
    EXPECT_EQ(control->LastReplaceText(), CString(L"word"));

    AfxSetDialogHook([&](CDialog& d) {
        ::GetDlgItemTextW(d.GetSafeHwnd(), IDC_REPLACE_WITH, offeredReplacement.GetBuffer(64), 64);
        offeredReplacement.ReleaseBuffer();
        Click(d.GetSafeHwnd(), IDCANCEL);
    });
    first.OnCmdMsg(ID_EDIT_REPLACE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(offeredReplacement, CString(L"word"));

    // A page that cannot be searched opens no dialog.
    page->searchable = false;
    bool opened = false;
    AfxSetDialogHook([&](CDialog& d) {
        opened = true;
        Click(d.GetSafeHwnd(), IDCANCEL);
    });
    first.OnCmdMsg(ID_EDIT_FIND, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(opened);
    // Cleared so that dialogs in later tests run without the hook.
    AfxSetDialogHook(nullptr);
    // Both frames drop the control before the test's Release.
    first.SetControl(nullptr);
    second.SetControl(nullptr);
    control->Release();
}
