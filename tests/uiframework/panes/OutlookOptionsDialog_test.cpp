/*
 * Tests the outlook options dialog by opening it through an outlook window's options command and
 * working it from inside its modal run. A dialog hook hands the live dialog to a test body, which
 * must end it with EndDialog, OK or Cancel. Helpers send the same WM_COMMAND notifications that
 * the dialog's controls would send. Items writes each list entry as its text plus "+" or "-" for
 * its check, and Pages writes each tab label the same way for visibility, so the list and the tabs
 * compare directly.
 */
#include "uiframework/panes/OutlookOptionsDialog.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "tests/uiframework/panes/PanesFixture.h"
#include "uiframework/core/OutlookResources.h"

namespace {

struct OptionsTest : OutlookFixture {
    // Opens the dialog through the outlook window's options command; body runs on the open
    // dialog and ends it.
    void RunOptions(CKvoPOutlookWnd& tabs, const std::function<void(COutlookOptionsDialog&)>& body) {
        bool ran = false;
        // The hook is set before sending because the modal dialog runs inside SendMessage and
        // returns only once it is ended. It is cleared afterwards so later dialogs run normally,
        // and ran fails the test if no dialog opened.
        AfxSetDialogHook([&](CDialog& d) {
            ran = true;
            body(static_cast<COutlookOptionsDialog&>(d));
        });
        tabs.SendMessage(WM_COMMAND, ID_KVO_OUTLOOK_OPTIONS);
        AfxSetDialogHook({});
        EXPECT_TRUE(ran);
    }
    static void Press(CDialog& d, int id, int code = BN_CLICKED) {
        // The lParam carries the control's own window handle, as a real control notification does.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(d.m_hWnd, id));
    }
    static void Select(COutlookOptionsDialog& d, int item) {
        // SetCurSel sends no LBN_SELCHANGE, so Select sends it itself to let the dialog update its
        // move buttons.
        d.GetPageList().SetCurSel(item);
        Press(d, IDC_KVO_OUTLOOK_PAGES, LBN_SELCHANGE);
    }
    static BOOL Enabled(CDialog& d, int id) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, id)); }
    static std::vector<CString> Items(COutlookOptionsDialog& d) {
        std::vector<CString> items;
        for (int i = 0; i < d.GetPageList().GetCount(); ++i) {
            CString text;
            d.GetPageList().GetText(i, text);
            items.push_back(text + (d.GetPageList().GetCheck(i) ? L"+" : L"-"));
        }
        return items;
    }
    std::vector<CString> Pages() {
        std::vector<CString> labels;
        for (int i = 0; i < Tabs().GetTabsNum(); ++i) {
            CString label;
            Tabs().GetTabLabel(i, label);
            labels.push_back(label + (Tabs().IsTabVisible(i) ? L"+" : L"-"));
        }
        return labels;
    }
};

}  // namespace

TEST_F(OptionsTest, TheListShowsThePagesWithTheirVisibilityAndTheMoveButtonsFollowTheSelection) {
    Make();
    AddPages(3);
    Tabs().ShowTab(1, FALSE);
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        EXPECT_EQ(Items(d), (std::vector<CString>{L"Page 0+", L"Page 1-", L"Page 2+"}));
        // The item data holds the tab index, 2 for the third entry.
        EXPECT_EQ(d.GetPageList().GetItemData(2), 2u);
        EXPECT_EQ(d.GetPageList().GetCurSel(), 0);
        // With the first entry selected only Move down is enabled; with the last, checked below,
        // only Move up is.
        EXPECT_FALSE(Enabled(d, IDC_KVO_OUTLOOK_MOVE_UP));
        EXPECT_TRUE(Enabled(d, IDC_KVO_OUTLOOK_MOVE_DOWN));
        Select(d, 2);
        EXPECT_TRUE(Enabled(d, IDC_KVO_OUTLOOK_MOVE_UP));
        EXPECT_FALSE(Enabled(d, IDC_KVO_OUTLOOK_MOVE_DOWN));
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(d.m_hWnd, IDC_KVO_OUTLOOK_RESET), GWL_STYLE) & WS_VISIBLE);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(OptionsTest, OkAppliesTheNewOrderAndVisibilityAndCancelNothing) {
    Make();
    AddPages(3);
    const std::vector<CString> before = Pages();
    // Trace: the list starts as Page 0, 1, 2. Two moves down carry Page 0 to index 2, and the
    // selection follows it. Selecting index 0, now Page 1, and double-clicking it clears its
    // check.
    auto edit = [&](COutlookOptionsDialog& d) {
        Select(d, 0);
        Press(d, IDC_KVO_OUTLOOK_MOVE_DOWN);
        Press(d, IDC_KVO_OUTLOOK_MOVE_DOWN);
        EXPECT_EQ(d.GetPageList().GetCurSel(), 2);
        Select(d, 0);
        Press(d, IDC_KVO_OUTLOOK_PAGES, LBN_DBLCLK);  // a double click toggles the check
        EXPECT_EQ(Items(d), (std::vector<CString>{L"Page 1-", L"Page 2+", L"Page 0+"}));
    };
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        edit(d);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Pages(), before);
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        edit(d);
        Press(d, IDOK);
    });
    EXPECT_EQ(Pages(), (std::vector<CString>{L"Page 1-", L"Page 2+", L"Page 0+"}));
    // After OK, the window that was tab 0 sits at tab 2.
    EXPECT_EQ(Tabs().GetTabWnd(2), pages[0].get());
}

TEST_F(OptionsTest, UncheckingEveryPageHidesThemAllAndTheWindowWithThem) {
    Make();
    AddPages(2);
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        for (int i = 0; i < 2; ++i) d.GetPageList().SetCheck(i, FALSE);
        Press(d, IDOK);
    });
    EXPECT_EQ(Pages(), (std::vector<CString>{L"Page 0-", L"Page 1-"}));
    EXPECT_FALSE(Tabs().IsWindowVisible());
}

TEST_F(OptionsTest, ResetRestoresTheBarsDefaultOrderUnlessAPageOfItIsGone) {
    Make();
    AddPages(3);
    // The call records the current order 0, 1, 2 as the default; the move and hide that follow
    // depart from it.
    bar->GetDefaultTabsOrder();  // taken from the pages as they are now
    Tabs().MoveTab(0, 2);
    Tabs().ShowTab(0, FALSE);
    const std::vector<CString> moved = Pages();
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        Press(d, IDC_KVO_OUTLOOK_RESET);
        EXPECT_EQ(Items(d), (std::vector<CString>{L"Page 0+", L"Page 1+", L"Page 2+"}));
        EXPECT_EQ(d.GetPageList().GetCurSel(), 0);
        d.EndDialog(IDCANCEL);
    });
    // Reset changed only the dialog's list, and Cancel discarded it, so the tabs keep the moved
    // order.
    EXPECT_EQ(Pages(), moved);

    // A page of the default order removed: the list stays as it was.
    Tabs().RemoveTab(2);
    RunOptions(Tabs(), [&](COutlookOptionsDialog& d) {
        const std::vector<CString> listed = Items(d);
        Press(d, IDC_KVO_OUTLOOK_RESET);
        EXPECT_EQ(Items(d), listed);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(OptionsTest, AnOutlookWindowOutsideABarHasNoResetButton) {
    Make();
    CKvoPOutlookWnd loose;
    // The loose window belongs to no bar, so its dialog shows Reset hidden and disabled.
    ASSERT_TRUE(loose.Create(CRect(0, 0, 150, 200), frame, 0x2100));
    CWnd page;
    ASSERT_TRUE(page.Create(nullptr, L"p", WS_CHILD, CRect(0, 0, 10, 10), &loose, 0x2101));
    loose.AddTab(&page, L"Alone", (UINT)-1, FALSE);
    RunOptions(loose, [&](COutlookOptionsDialog& d) {
        HWND reset = ::GetDlgItem(d.m_hWnd, IDC_KVO_OUTLOOK_RESET);
        EXPECT_FALSE(::GetWindowLongW(reset, GWL_STYLE) & WS_VISIBLE);
        EXPECT_FALSE(::IsWindowEnabled(reset));
        EXPECT_EQ(Items(d), (std::vector<CString>{L"Alone+"}));
        d.EndDialog(IDCANCEL);
    });
    loose.DestroyWindow();
}
