// The Insert Date command through the frame: the dialog shows today's date in each of the
// language module's nine styles, inserts a self-refreshing date field or today's date as
// typed text, and the field renders in the format of whichever language module is bound.
#include <gtest/gtest.h>

#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/text/DateField.h"
#include "control/text/ElementCodes.h"
#include "control/text/Paragraph.h"
#include "tests/control/shell/ControlWindowTest.h"
#include "tests/control/shell/DialogDriver.h"

using namespace controltest;

namespace {

class FrameDateTest : public ControlWindowTest {
protected:
    void Type(const wchar_t* text) {
        CWnd* canvas = m_frame->GetDocument()->GetCanvas();
        for (const wchar_t* c = text; *c; ++c) canvas->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    // The row's text from the caret back over `count` elements.
    CString TextBeforeCaret(int count) {
        CParagraph* text = Text();
        const int caret = text->GetCaretPos().index;
        return text->GetText(caret - count, caret);
    }
    static CString ItemText(HWND dialog, int id) {
        wchar_t buffer[128] = {};
        ::GetDlgItemTextW(dialog, id, buffer, 128);
        return buffer;
    }
};

}  // namespace

TEST_F(FrameDateTest, DialogInsertsAFieldOrTodaysText) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"ab");
    ASSERT_TRUE(Enabled(ID_INSERT_DATE));

    // Opened and confirmed at once: style 1 as text. Every radio shows today's date.
    std::vector<CString> captions;
    int checkedStyle = 0;
    bool autoChecked = true;
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        for (int k = 0; k < 9; ++k) {
            captions.push_back(ItemText(dialog, IDC_DATE_FIRST_STYLE + k));
            if (::IsDlgButtonChecked(dialog, IDC_DATE_FIRST_STYLE + k) == BST_CHECKED) checkedStyle = k + 1;
        }
        autoChecked = ::IsDlgButtonChecked(dialog, IDC_DATE_AUTO_REFRESH) == BST_CHECKED;
        dialogdriver::Click(dialog, IDOK);
    });
    Command(ID_INSERT_DATE);
    AfxSetDialogHook(nullptr);
    ASSERT_EQ(captions.size(), 9u);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(captions[k], CString(LoadLangDate(k + 1))) << k;
    EXPECT_EQ(checkedStyle, 1);
    EXPECT_FALSE(autoChecked);
    const CString today1 = LoadLangDate(1);
    ASSERT_FALSE(today1.IsEmpty());
    EXPECT_EQ(TextBeforeCaret(today1.GetLength()), today1);
    EXPECT_NE(Text()->GetAt(Text()->GetCaretPos().index - 1)->GetCode(), kCodeDateField);

    // Style 5 with Auto Refresh (clicked three times: on) inserts one date field.
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        dialogdriver::Click(dialog, IDC_DATE_FIRST_STYLE + 4);
        for (int i = 0; i < 3; ++i) dialogdriver::Click(dialog, IDC_DATE_AUTO_REFRESH);
        dialogdriver::Click(dialog, IDOK);
    });
    Command(ID_INSERT_DATE);
    AfxSetDialogHook(nullptr);
    auto* field = dynamic_cast<CDateField*>(Text()->GetAt(Text()->GetCaretPos().index - 1));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dateFormat, 5);
    EXPECT_EQ(field->GetText(), CString(LoadLangDate(5)));

    // Cancel inserts nothing; undo takes the field back in one step.
    const int count = Text()->GetCount();
    AfxSetDialogHook([&](CDialog& d) { dialogdriver::Click(d.GetSafeHwnd(), IDCANCEL); });
    Command(ID_INSERT_DATE);
    AfxSetDialogHook(nullptr);
    EXPECT_EQ(Text()->GetCount(), count);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text()->GetCount(), count - 1);

    // The field renders in the bound module's format: a Chinese module writes the year
    // with 年 in some style where the English one does not.
    for (LANGID language :
         {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL),
          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}) {
        if (!BindResourceModuleFrom(language, GetProgramDir())) {
            ADD_FAILURE() << "no language module for " << language;
            continue;
        }
        CDateField probe(nullptr, nullptr);
        bool year = false;
        for (int style = 1; style <= 9; ++style) {
            probe.dateFormat = (uint16_t)style;
            EXPECT_EQ(probe.GetText(), CString(LoadLangDate(style))) << language << " " << style;
            year = year || probe.GetText().Find(L'\u5E74') >= 0;
        }
        EXPECT_EQ(year, PRIMARYLANGID(language) == LANG_CHINESE) << language;
    }
    // Back to the English module, which the frame's resources come from.
    ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
    UseModuleResources();
}

TEST_F(FrameDateTest, GreyedWithoutEditedText) {
    Open(ID_FILE_NEW_PRESENTATION);
    ASSERT_FALSE(Page()->HasActiveText());
    EXPECT_FALSE(Enabled(ID_INSERT_DATE));
    // The stroke animation's command needs no text: its dialog stands behind it while the
    // stroke dictionary is there.
    EXPECT_TRUE(Enabled(ID_INSERT_STROKE_ANIMATION));
}
