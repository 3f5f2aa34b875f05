/*
 * Exercises the property sheet and the control wrappers against real windows. A logging page
 * records each activation, leave, apply and reset that the sheet asks of it, and moves one member
 * through data exchange, choosing its control by template id. The modal tests drive the open sheet
 * from a hook set with AfxSetPropertySheetHook. The hook reads and edits page controls, switches
 * pages and ends the dialog, and the fixture clears it after each test. Further tests cover failed
 * creation, a modeless sheet whose pages change while it is open, and the edit, list, combo, list
 * view, tree, spin and tooltip wrappers.
 */
#include "platform/PropertySheet.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Controls.h"

namespace {

// The templates in PropertySheet_test.rc.
constexpr UINT IDD_NAME_PAGE = 940, IDD_NUMBER_PAGE = 941, IDD_MISSING_PAGE = 949;
// IDS_PENS is a string resource used as a page caption; the first test expects that page's tab to
// read "Pens".
constexpr UINT IDS_PENS = 942;
// The name page template holds IDC_NAME and the number page template holds IDC_NUMBER.
constexpr int IDC_NAME = 1101, IDC_NUMBER = 1102, IDC_LIST = 1103;

// A page that keeps one member through data exchange and logs what the sheet asked of it.
class CLoggingPage : public CPropertyPage {
public:
    // The log is held by reference, so it must outlive the page, and name prefixes each entry, as
    // in "number:apply". A nonzero caption is a string id that replaces the tab text, as IDS_PENS
    // shows.
    CLoggingPage(UINT id, std::vector<std::string>& log, const char* name, UINT caption = 0)
        : CPropertyPage(id, caption), m_log(log), m_name(name) {}

    CString text;
    int number = 0;
    // When set, OnKillActive answers FALSE, and the sheet must treat that as a refusal to leave
    // this page.
    bool refuseLeave = false;

    BOOL OnSetActive() override {
        m_log.push_back(std::string(m_name) + ":active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        m_log.push_back(std::string(m_name) + ":leave");
        // The entry is logged before the refusal check, so a refused leave still shows in the log.
        // Short-circuiting skips the base call entirely while refusing.
        return !refuseLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        m_log.push_back(std::string(m_name) + ":apply");
        return CPropertyPage::OnApply();
    }
    // Cancelling logs one reset per page, with no base call.
    void OnReset() override { m_log.push_back(std::string(m_name) + ":reset"); }

protected:
    // One class serves both templates: the name page exchanges text with IDC_NAME, and any other
    // template exchanges number with IDC_NUMBER.
    void DoDataExchange(CDataExchange* pDX) override {
        if (GetTemplateId() == IDD_NAME_PAGE)
            DDX_Text(pDX, IDC_NAME, text);
        else
            DDX_Text(pDX, IDC_NUMBER, number);
    }

private:
    std::vector<std::string>& m_log;
    const char* m_name;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // The hook is process-wide and its lambdas capture test locals by reference, so clearing it
    // keeps a finished test's lambda out of the next sheet.
    void TearDown() override { AfxSetPropertySheetHook({}); }
    std::vector<std::string> log;
};

TEST_F(PropertySheetTest, ModalSheetRunsPagesAndAnswersByItsButton) {
    struct Case {
        bool ok;
        INT_PTR result;
    };
    // Each case builds the same sheet and ends it with OK or Cancel; DoModal must return that
    // button's id.
    for (Case c : {Case{true, IDOK}, Case{false, IDCANCEL}}) {
        log.clear();
        // Fresh pages on each pass, so the log and the members start from known values.
        CLoggingPage name(IDD_NAME_PAGE, log, "name"), number(IDD_NUMBER_PAGE, log, "number", IDS_PENS);
        name.text = L"chalk";
        number.number = 3;
        CPropertySheet sheet(L"Settings");
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        std::wstring firstText, secondTab;
        int activeAfterSwitch = -1;
        // Runs while the modal sheet is open with its first page active; what it records is
        // checked after DoModal returns.
        AfxSetPropertySheetHook([&](CPropertySheet& s) {
            // The first page shows what its member held; the second page's tab has the
            // caption string, not the template's.
            wchar_t buffer[64] = {};
            ::GetDlgItemTextW(s.GetActivePage()->m_hWnd, IDC_NAME, buffer, 64);
            firstText = buffer;
            ::SetDlgItemTextW(s.GetActivePage()->m_hWnd, IDC_NAME, L"ink");
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 64;
            ::SendMessageW(s.GetTabControl()->m_hWnd, TCM_GETITEMW, 1, (LPARAM)&item);
            secondTab = buffer;
            // Switching is what logs "name:leave" and then "number:active".
            s.SetActivePage(&number);
            activeAfterSwitch = s.GetActiveIndex();
            ::SetDlgItemTextW(number.m_hWnd, IDC_NUMBER, L"42");
            s.EndDialog(c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.result);
        EXPECT_EQ(firstText, L"chalk");
        EXPECT_EQ(secondTab, L"Pens");
        EXPECT_EQ(activeAfterSwitch, 1);
        // Leaving the first page read its control; OK read the second page too.
        EXPECT_EQ(std::wstring((LPCWSTR)name.text), L"ink");
        // The expression is 42 for OK and 3 for Cancel, because cancelling leaves the member at
        // the value set before the sheet opened.
        EXPECT_EQ(number.number, c.ok ? 42 : 0 + 3);
        // After DoModal returns, neither the page window nor the sheet window exists any more.
        EXPECT_EQ(name.m_hWnd, nullptr);
        EXPECT_EQ(sheet.m_hWnd, nullptr);
        // Both cases share this start. OK then leaves the active page and applies the pages in the
        // order they were added, while Cancel resets each page instead.
        std::vector<std::string> expected = {"name:active", "name:leave", "number:active"};
        if (c.ok) {
            for (const char* e : {"number:leave", "name:apply", "number:apply"}) expected.push_back(e);
        } else {
            for (const char* e : {"name:reset", "number:reset"}) expected.push_back(e);
        }
        EXPECT_EQ(log, expected) << "ok=" << c.ok;
    }
}

// The name page refuses to leave, so neither switching pages nor pressing OK may move the sheet
// off page 0.
TEST_F(PropertySheetTest, PageThatRefusesToBeLeftKeepsTheSheetOnIt) {
    CLoggingPage name(IDD_NAME_PAGE, log, "name"), number(IDD_NUMBER_PAGE, log, "number");
    name.refuseLeave = true;
    CPropertySheet sheet(L"Settings");
    sheet.AddPage(&name);
    sheet.AddPage(&number);
    int activeAfterSwitch = -1, activeAfterOk = -1;
    bool stillOpenAfterOk = false;
    AfxSetPropertySheetHook([&](CPropertySheet& s) {
        // Switching first asks the active page to leave, and its refusal keeps the index at 0.
        s.SetActivePage(1);
        activeAfterSwitch = s.GetActiveIndex();
        // OK also needs the active page to let go, so the sheet must stay open with a current
        // page.
        s.PressButton(PSBTN_OK);
        stillOpenAfterOk = ::IsWindow(s.m_hWnd) && PropSheet_GetCurrentPageHwnd(s.m_hWnd) != nullptr;
        activeAfterOk = s.GetActiveIndex();
        name.refuseLeave = false;
        s.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(activeAfterSwitch, 0);
    EXPECT_TRUE(stillOpenAfterOk);
    EXPECT_EQ(activeAfterOk, 0);
}

// An empty sheet and a page whose template resource is absent both make DoModal return -1. Create
// likewise fails and leaves m_hWnd null.
TEST_F(PropertySheetTest, MissingTemplateOrNoPagesFailsWithoutAWindow) {
    CPropertySheet empty(L"Empty");
    EXPECT_EQ(empty.DoModal(), -1);
    CLoggingPage missing(IDD_MISSING_PAGE, log, "missing");
    CPropertySheet sheet(L"Missing");
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_FALSE(sheet.Create());
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ModelessSheetAddsAndRemovesPagesWhileOpen) {
    CLoggingPage name(IDD_NAME_PAGE, log, "name"), number(IDD_NUMBER_PAGE, log, "number");
    CPropertySheet sheet(L"Tools");
    sheet.AddPage(&name);
    // The style lacks WS_VISIBLE, so the sheet is created hidden, as the next check shows.
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_FALSE(sheet.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    sheet.AddPage(&number);
    // A page added to an open sheet gets its tab at once.
    EXPECT_EQ(TabCtrl_GetItemCount(sheet.GetTabControl()->m_hWnd), 2);
    EXPECT_TRUE(sheet.SetActivePage(&number));
    EXPECT_EQ(sheet.GetActivePage(), &number);
    // Activating the number page creates its window.
    EXPECT_NE(number.m_hWnd, nullptr);
    sheet.RemovePage(&name);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(TabCtrl_GetItemCount(sheet.GetTabControl()->m_hWnd), 1);
    // A removed page no longer points back at its sheet.
    EXPECT_EQ(name.GetSheet(), nullptr);
    sheet.SetTitle(L"Renamed");
    wchar_t title[64] = {};
    ::GetWindowTextW(sheet.m_hWnd, title, 64);
    // Checked as a substring, so other caption text around the title does not fail the test.
    EXPECT_NE(std::wstring(title).find(L"Renamed"), std::wstring::npos);
    EXPECT_TRUE(sheet.DestroyWindow());
    // Destroying the sheet also destroys the page windows and clears their handles.
    EXPECT_EQ(number.m_hWnd, nullptr);
}

// The control wrappers read what their controls hold, through a real parent window.
TEST(ControlsTest, WrappersReadAndWriteTheirControls) {
    // The parent uses the system STATIC class; it only hosts the children and is never shown.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    const RECT rc{0, 0, 200, 100};

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, rc, &parent, 1));
    edit.SetWindowText(L"blackboard");
    // Selects "board", the characters from index 5 up to 10; ReplaceSel then swaps that range for
    // "wall".
    edit.SetSel(5, 10);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10);
    edit.ReplaceSel(L"wall");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring((LPCWSTR)text), L"blackwall");

    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, rc, &parent, 2));
    list.AddString(L"pen");
    list.AddString(L"chalk");
    list.SetItemData(1, 77);
    list.GetText(1, text);
    EXPECT_EQ(std::wstring((LPCWSTR)text), L"chalk");
    // Index 5 is past the two items, and the text comes back empty.
    list.GetText(5, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.GetItemData(1), 77u);
    // A start of -1 searches from the first item, and the match ignores case, so "CHALK" finds
    // "chalk" at index 1.
    EXPECT_EQ(list.FindStringExact(-1, L"CHALK"), 1);

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, rc, &parent, 3));
    combo.AddString(L"red");
    combo.AddString(L"blue");
    // SelectString matches by prefix, so "bl" selects "blue" and returns its index, 1.
    EXPECT_EQ(combo.SelectString(-1, L"bl"), 1);
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(std::wstring((LPCWSTR)text), L"blue");

    CListCtrl listView;
    ASSERT_TRUE(listView.Create(WS_CHILD | LVS_REPORT, rc, &parent, 4));
    listView.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    listView.InsertColumn(1, L"Size", LVCFMT_RIGHT, 60);
    listView.InsertItem(0, L"lesson.tvx");
    listView.SetItemText(0, 1, L"12 KB");
    listView.SetItemData(0, 5);
    // A 600-character item checks that GetItemText returns the full text and not a shortened part.
    std::wstring longName(600, L'x');
    listView.InsertItem(1, longName.c_str());
    EXPECT_EQ(std::wstring((LPCWSTR)listView.GetItemText(0, 1)), L"12 KB");
    EXPECT_EQ(std::wstring((LPCWSTR)listView.GetItemText(1, 0)), longName);
    EXPECT_EQ(listView.GetItemData(0), 5u);
    ASSERT_NE(listView.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(listView.GetHeaderCtrl()->GetItemCount(), 2);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, rc, &parent, 5));
    HTREEITEM root = tree.InsertItem(L"Desktop");
    HTREEITEM child = tree.InsertItem(L"Lessons", root);
    tree.SetItemData(child, 9);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), child);
    EXPECT_EQ(std::wstring((LPCWSTR)tree.GetItemText(child)), L"Lessons");
    EXPECT_EQ(tree.GetItemData(child), 9u);
    EXPECT_EQ(tree.GetCount(), 2u);

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD, rc, &parent, 6));
    // The range has a negative lower bound, and GetRange must return both ends unchanged.
    spin.SetRange(-5, 500);
    spin.SetPos(300);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 500);
    EXPECT_EQ(spin.GetPos(), 300);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    // Tool id 1 on the edit control; DelTool must name the same window and id to remove it.
    EXPECT_TRUE(tips.AddTool(&edit, L"Type here", nullptr, 1));
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.DelTool(&edit, 1);
    EXPECT_EQ(tips.GetToolCount(), 0);

    // Destroying the parent destroys its child windows, which clears the handles held by their
    // wrapper objects.
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(tree.m_hWnd, nullptr);
}

}  // namespace
