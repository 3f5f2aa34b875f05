// Chinese reading annotation through a word document's frame: the enable rules of the four
// commands, the choice dialog for a character of several readings, the readings drawn
// above the characters, hiding and showing the characters, removal, undo, and a save and
// reopen that keeps the readings. The readings come from the dictionary the build
// generates beside the control.
#include <gtest/gtest.h>

#include "control/base/EditState.h"
#include "control/base/MemDC.h"
#include "control/base/PinyinDict.h"
#include "control/base/Units.h"
#include "control/document/WordPage.h"
#include "control/formula/PinyinElement.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/shell/BopomofoDlg.h"
#include "control/text/Paragraph.h"
#include "tests/control/shell/ControlWindowTest.h"
#include "tests/control/shell/DialogDriver.h"

using namespace controltest;

namespace {

class FramePinyinTest : public ControlWindowTest {
protected:
    // Typed text at the caret, as the edit commands insert it.
    void Type(const wchar_t* text) {
        const CEditState* state = Page()->GetEditState();
        Page()->InsertTypedText(text, state->cjkFace, state->latinFace, state->charFormat);
        Pump();
    }
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    void Select(int from, int to) {
        CParagraph* text = Text();
        text->SetSelection(CTextPos(to, text->GetCaretPos().path), CTextPos(from, text->GetCaretPos().path));
    }
    CPinyinElement* Annotated(int index) { return dynamic_cast<CPinyinElement*>(Text()->GetAt(index)); }
    static CString ReadingOf(CPinyinElement* p) { return p->reading->GetText(1, p->reading->GetCount() - 1); }
    // Inked pixels of a rectangle (twips of the page) in a drawing of the page's content.
    int Ink(const CRect& twips) {
        auto* page = dynamic_cast<CWordPage*>(Page());
        CMemDC probe(1, 1, RGB(255, 255, 255));
        const CRect r(TwipsToPixels(&probe, 1.0, twips.left), TwipsToPixels(&probe, 1.0, twips.top),
                      TwipsToPixels(&probe, 1.0, twips.right), TwipsToPixels(&probe, 1.0, twips.bottom));
        CMemDC dc(r.right + 2, r.bottom + 2, RGB(255, 255, 255));
        page->DrawContent(&dc, 1.0, 0, 0, kDrawExport, CRect(0, 0, 1000000, 1000000), 0);
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) count += ::GetPixel(dc.GetSafeHdc(), x, y) != RGB(255, 255, 255);
        return count;
    }
    static CRect ReadingRect(CPinyinElement* p) {
        return CRect(p->reading->x, p->reading->y, p->reading->x + p->reading->width,
                     p->reading->y + p->reading->height);
    }
    static CRect CharacterRect(CPinyinElement* p) { return p->character->GetRect(); }
    struct Commands {
        BOOL add, remove, show, hide;
        bool operator==(const Commands&) const = default;
    };
    Commands Offered() {
        return {Enabled(ID_PINYIN_ADD), Enabled(ID_PINYIN_REMOVE), Enabled(ID_PINYIN_SHOW), Enabled(ID_PINYIN_HIDE)};
    }
};

}  // namespace

TEST_F(FramePinyinTest, AnnotatesWithTheChosenReadingsAndRemovesThemAsOneStepEach) {
    const CPinyinDict dictionary(true);
    CPinyinEntryList zhong, xing, hao;
    dictionary.Lookup(L'中', zhong);
    dictionary.Lookup(L'行', xing);
    dictionary.Lookup(L'好', hao);
    ASSERT_GT(zhong.GetCount(), 0) << "the generated dictionary beside the control";
    EXPECT_EQ(zhong.GetAt(0)->reading, CString(L"zhōng")) << "the most common reading first";
    ASSERT_GT(xing.GetCount(), 1);
    ASSERT_GT(hao.GetCount(), 1);

    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a中行好");
    const int end = Text()->GetCaretPos().index;
    const int first = end - 3;
    ASSERT_EQ(Text()->GetText(first - 1, end), CString(L"a中行好"));
    // At the end of the text, and over a Latin letter, nothing is offered.
    EXPECT_EQ(Offered(), (Commands{FALSE, FALSE, FALSE, FALSE}));
    Select(first - 1, first);
    EXPECT_EQ(Offered(), (Commands{FALSE, FALSE, FALSE, FALSE}));

    // Add over the three characters: the dialog offers every reading of a character that
    // has several, the first selected. OK takes the first for 中 and the second for 行; for
    // 好 Cancel stops there.
    Select(first - 1, end);
    EXPECT_EQ(Offered(), (Commands{TRUE, FALSE, FALSE, FALSE}));
    std::vector<std::vector<CString>> offered;
    std::vector<LRESULT> preselected;
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        HWND list = ::GetDlgItem(dialog, IDC_BOPOMOFO_LIST);
        offered.emplace_back();
        const int count = (int)::SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            wchar_t item[64] = {};
            ::SendMessageW(list, LB_GETTEXT, i, (LPARAM)item);
            offered.back().push_back(item);
        }
        preselected.push_back(::SendMessageW(list, LB_GETCURSEL, 0, 0));
        const wchar_t character = count ? offered.back()[0][0] : 0;
        if (character == L'行') ::SendMessageW(list, LB_SETCURSEL, 1, 0);
        dialogdriver::Click(dialog, character == L'好' ? IDCANCEL : IDOK);
    });
    Command(ID_PINYIN_ADD);
    AfxSetDialogHook(nullptr);
    const size_t several = zhong.GetCount() > 1 ? 1 : 0;
    ASSERT_EQ(offered.size(), several + 2);
    std::vector<CString> expected;
    for (int i = 0; i < xing.GetCount(); ++i) expected.push_back(CBopomofoDlg::ItemText(*xing.GetAt(i)));
    EXPECT_EQ(offered[several], expected);
    EXPECT_EQ(offered[several + 1].size(), (size_t)hao.GetCount());
    EXPECT_EQ(preselected, std::vector<LRESULT>(offered.size(), 0));
    ASSERT_NE(Annotated(first), nullptr);
    ASSERT_NE(Annotated(first + 1), nullptr);
    EXPECT_EQ(Annotated(first + 2), nullptr) << "cancelled";
    EXPECT_EQ(ReadingOf(Annotated(first)), CString(L"zhōng"));
    EXPECT_EQ(ReadingOf(Annotated(first + 1)), xing.GetAt(1)->reading);
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());

    // The reading is drawn above its character, both inked.
    CPinyinElement* p = Annotated(first);
    EXPECT_LE(p->reading->y + p->reading->height, p->character->y);
    EXPECT_GT(Ink(ReadingRect(p)), 0);
    EXPECT_GT(Ink(CharacterRect(p)), 0);

    // Hide leaves the reading alone over an empty place; Show brings the character back.
    Select(first, end);
    EXPECT_EQ(Offered(), (Commands{TRUE, TRUE, FALSE, TRUE}));
    Command(ID_PINYIN_HIDE);
    EXPECT_EQ(Offered(), (Commands{TRUE, TRUE, TRUE, FALSE}));
    EXPECT_GT(Ink(ReadingRect(p)), 0);
    EXPECT_EQ(Ink(CharacterRect(p)), 0);
    Command(ID_PINYIN_SHOW);
    EXPECT_GT(Ink(CharacterRect(p)), 0);

    // Without a selection the element at the caret counts.
    Text()->SetCaretPos(CTextPos(first + 1, Text()->GetCaretPos().path));
    EXPECT_EQ(Offered(), (Commands{FALSE, TRUE, FALSE, TRUE}));

    // Remove over plain and annotated characters, then undo: each one step.
    Select(first - 1, end);
    const int count = Text()->GetCount();
    Command(ID_PINYIN_REMOVE);
    EXPECT_EQ(Text()->GetCount(), count);
    for (int i = first; i < end; ++i) EXPECT_EQ(Annotated(i), nullptr) << i;
    Command(ID_EDIT_UNDO);
    ASSERT_NE(Annotated(first + 1), nullptr);
    EXPECT_EQ(ReadingOf(Annotated(first + 1)), xing.GetAt(1)->reading);
    // Back over Show and Hide: the characters hidden, then shown; then before Add.
    Command(ID_EDIT_UNDO);
    ASSERT_NE(Annotated(first), nullptr);
    EXPECT_EQ(Annotated(first)->characterShown, 0);
    Command(ID_EDIT_UNDO);
    ASSERT_NE(Annotated(first), nullptr);
    EXPECT_EQ(Annotated(first)->characterShown, 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Annotated(first), nullptr) << "the annotation was one step";
    EXPECT_EQ(Annotated(first + 1), nullptr);
    Command(ID_EDIT_REDO);
    ASSERT_NE(Annotated(first), nullptr);

    // Saved and opened again, the readings stay.
    const CString path = GetTempDir() + L"\\pinyin_frame.qiv";
    ASSERT_TRUE(m_frame->GetDocument()->WriteFile(path));
    m_paths->openPath = [&](CString& chosen) {
        chosen = path;
        return true;
    };
    EXPECT_TRUE(m_ctrl->FileOpen());
    m_frame = m_ctrl->GetCurrentFrame();
    ASSERT_NE(m_frame, nullptr);
    std::vector<CString> readings;
    auto* row = static_cast<CElementRow*>(Page());
    for (int i = 0; i < row->GetCount(); ++i)
        if (auto* annotated = dynamic_cast<CPinyinElement*>(row->GetAt(i))) readings.push_back(ReadingOf(annotated));
    EXPECT_EQ(readings, (std::vector<CString>{L"zhōng", xing.GetAt(1)->reading}));
    ::DeleteFileW(path);
}

// Without readings (the dictionary missing or empty) Add is greyed, and the command adds
// no undo step of its own: the next undo takes back the typing.
TEST_F(FramePinyinTest, AddIsGreyedAndRecordsNothingWithoutReadings) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"中");
    const int end = Text()->GetCaretPos().index;
    Select(end - 1, end);
    EXPECT_TRUE(Enabled(ID_PINYIN_ADD));
    m_ctrl->GetPinyinDict()->RemoveAll();
    EXPECT_FALSE(Enabled(ID_PINYIN_ADD));
    Command(ID_PINYIN_ADD);
    EXPECT_EQ(Text()->GetText(end - 1, end), CString(L"中"));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text()->GetText(0, Text()->GetCount()).Find(L'中'), -1) << "the typing was the last step";
    m_ctrl->GetPinyinDict()->Load();
}
