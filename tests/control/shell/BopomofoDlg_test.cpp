// The reading choice dialog with the readings the shipped dictionary gives: every reading of
// a character with several is offered as "%c(%s)" in the dictionary's order, the first
// preselected; OK hands back the selected one, Cancel ends with 2.
#include <gtest/gtest.h>

#include <vector>

#include "control/res/DialogIds.h"
#include "control/shell/BopomofoDlg.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/control/widgets/EnglishDialogTest.h"

using namespace dialogdriver;

namespace {

class BopomofoDlgTest : public EnglishModuleTest {};

std::vector<CString> Items(HWND dialog) {
    HWND list = ::GetDlgItem(dialog, IDC_BOPOMOFO_LIST);
    std::vector<CString> out;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t buffer[64] = {};
        ::SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)buffer);
        out.push_back(buffer);
    }
    return out;
}

}  // namespace

TEST_F(BopomofoDlgTest, OffersEveryReadingOfTheCharacterAndReturnsTheChosenOne) {
    const CPinyinDict dict(true);
    CPinyinEntryList candidates;
    ASSERT_GE(dict.Lookup(L'\u884C', candidates), 3);  // 行: xíng, háng, hàng, ...

    std::vector<CString> expected;
    for (int i = 0; i < candidates.GetCount(); ++i)
        expected.push_back(CString(L"\u884C(") + candidates.GetAt(i)->reading + L")");
    EXPECT_EQ(expected[0], CString(L"\u884C(x\u00EDng)"));

    // Opened and confirmed at once: the first reading.
    CBopomofoDlg first;
    first.m_candidates = &candidates;
    std::vector<CString> shown;
    LRESULT selected = -1;
    EXPECT_EQ(RunDialog(first,
                        [&](HWND d) {
                            shown = Items(d);
                            selected = ::SendDlgItemMessageW(d, IDC_BOPOMOFO_LIST, LB_GETCURSEL, 0, 0);
                            Click(d, IDOK);
                        }),
              IDOK);
    EXPECT_EQ(shown, expected) << "every reading, in the dictionary's order";
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(first.m_chosen, 0);

    // The second item chosen.
    CBopomofoDlg second;
    second.m_candidates = &candidates;
    EXPECT_EQ(RunDialog(second,
                        [&](HWND d) {
                            ::SendDlgItemMessageW(d, IDC_BOPOMOFO_LIST, LB_SETCURSEL, 1, 0);
                            Click(d, IDOK);
                        }),
              IDOK);
    EXPECT_EQ(second.m_chosen, 1);

    CBopomofoDlg cancelled;
    cancelled.m_candidates = &candidates;
    EXPECT_EQ(RunDialog(cancelled, [&](HWND d) { Click(d, IDCANCEL); }), IDCANCEL);
}
