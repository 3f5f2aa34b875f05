/*
 * Runs the user tools page inside a property sheet that is never shown, and drives its list and
 * fields the way a user would. Each test builds a CKvoPUserToolsManager over a command id range,
 * sometimes with tools already made, then RunPage adds the page to a CHostSheet and runs the body
 * while the page is live. The host sheet records each callback the page makes in calls. Hooks set
 * before the run and cleared after it answer message boxes and menu tracking without a user.
 * Afterwards the tests check the manager's tools, the recorded calls and the page's controls.
 */
#include "uiframework/frames/UserToolsPage.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <memory>
#include <vector>
#include "platform/MsgBox.h"
#include "platform/PropertySheet.h"
#include "tests/support/InputPlayer.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/UserTool.h"
#include "tests/uiframework/customize/SheetRunner.h"

namespace {

// Test resources (Customize_test.rc): a menu of argument macros and its strings.
const UINT IDR_TEST_ARGUMENT_MACROS = 945;
// Loaded as a string in MacroIsTypedAtTheCaret, which compares the arguments against that loaded
// text rather than a literal.
const UINT ID_TEST_MACRO_FILE = 946;

// A sheet that answers the tools page, as the customization sheet does.
class CHostSheet : public CPropertySheet, public IKvoPCustomizePageHost {
public:
    CHostSheet() : CPropertySheet(L"Customize") {}
    // One entry per host callback, in the order the page makes them, such as "init" or "validate
    // 1".
    std::vector<std::string> calls;
    // ValidateTools returns this value. FALSE refuses the tool list, which keeps the page active.
    BOOL accept = TRUE;
    void OnToolsPageInit() override { calls.push_back("init"); }
    BOOL ValidateTools(const std::vector<CKvoPUserTool*>& tools) override {
        calls.push_back("validate " + std::to_string(tools.size()));
        return accept;
    }
    void OnToolSelectionChanging(CKvoPUserTool* p) override {
        calls.push_back(p ? "changing " + Label(p) : "changing -");
    }
    void OnToolSelectionChanged(CKvoPUserTool* p) override { calls.push_back(p ? "changed " + Label(p) : "changed -"); }
    // Narrows each wide character with a plain cast. This is enough for the ASCII labels these
    // tests use.
    static std::string Label(CKvoPUserTool* p) {
        std::string s;
        for (int i = 0; i < p->m_strLabel.GetLength(); ++i) s += (char)p->m_strLabel[i];
        return s;
    }
};

void Pump(HWND top) {
    // Routes each message through the pre-translate chain of the root window, so keys such as
    // Enter are handled the way a sheet's own loop would handle them.
    inputplayer::Pump(nullptr, 40, [top](MSG* m) { return CWnd::WalkPreTranslateTree(top, m) != FALSE; });
}

// Runs the sheet with the page (never shown); body drives the page.
void RunPage(CHostSheet& sheet, CKvoPUserToolsPage& page, const std::function<void(CKvoPUserToolsPage&)>& body) {
    // The page must be added before the sheet runs, because the sheet only creates the pages it
    // already holds.
    sheet.AddPage(&page);
    RunHiddenSheet(sheet, [&] { body(page); });
}

// Adds an entry through the list as a user does: Insert, a label, Enter.
void AddEntry(CKvoPUserToolsPage& page, LPCWSTR label) {
    CKvoPToolsEditList& list = page.GetToolsList();
    HWND top = ::GetAncestor(page.m_hWnd, GA_ROOT);
    list.SetFocus();
    // Starts a new entry and opens its in-place label editor, which LVM_GETEDITCONTROL then hands
    // back.
    list.OnToolButton(0);  // the new button
    HWND edit = (HWND)::SendMessageW(list.GetListWindow(), LVM_GETEDITCONTROL, 0, 0);
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(edit, label);
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    // Lets the commit caused by Enter finish before the caller reads the manager.
    Pump(top);
}

std::vector<CString> Labels(CKvoPUserToolsManager& manager) {
    std::vector<CString> labels;
    for (CKvoPUserTool* t : manager.GetUserTools()) labels.push_back(t->m_strLabel);
    return labels;
}

}  // namespace

TEST(UserToolsPage, EntriesMakeMoveAndRemoveTools) {
    // The range 40000 to 40002 has room for 40002 - 40000 + 1 = 3 tools.
    CKvoPUserToolsManager manager(40000, 40002);
    CKvoPUserTool* first = manager.CreateNewTool();
    first->m_strLabel = L"Notes";
    first->SetCommand(L"notepad.exe");
    CHostSheet sheet;
    CKvoPUserToolsPage page;
    std::vector<CString> messages;
    // The comma expression records the text and then answers IDOK.
    AfxSetMessageBoxHook([&](const CString& text, UINT) { return messages.push_back(text), IDOK; });
    RunPage(sheet, page, [&](CKvoPUserToolsPage& p) {
        CKvoPToolsEditList& list = p.GetToolsList();
        ASSERT_EQ(list.CountEntries(), 1);
        EXPECT_EQ(p.GetSelectedTool(), first);
        wchar_t text[64] = {};
        ::GetDlgItemTextW(p.m_hWnd, IDC_KVOP_TOOLS_COMMAND, text, 64);
        EXPECT_STREQ(text, L"notepad.exe");

        AddEntry(p, L"Calc");
        AddEntry(p, L"");  // an empty label makes no tool
        AddEntry(p, L"Paint");
        EXPECT_EQ(Labels(manager), (std::vector<CString>{L"Notes", L"Calc", L"Paint"}));
        // The range holds three tools: a fourth is refused with the message.
        AddEntry(p, L"More");
        EXPECT_EQ(list.CountEntries(), 3);
        EXPECT_EQ(manager.GetUserTools().size(), 3u);

        // The selected tool follows the edits at once.
        list.SelectEntry(1);
        EXPECT_EQ(p.GetSelectedTool(), manager.GetUserTools()[1]);
        ::SetDlgItemTextW(p.m_hWnd, IDC_KVOP_TOOLS_ARGUMENTS, L"-x");
        ::SetDlgItemTextW(p.m_hWnd, IDC_KVOP_TOOLS_COMMAND, L"notepad.exe");
        EXPECT_EQ(manager.GetUserTools()[1]->GetCommand(), L"notepad.exe");
        EXPECT_EQ(manager.GetUserTools()[1]->m_strArguments, L"-x");
        EXPECT_NE(manager.GetUserTools()[1]->GetIcon(), nullptr) << "the program's icon";

        // Moving and deleting act on the manager.
        list.OnToolButton(2);  // up
        EXPECT_EQ(Labels(manager), (std::vector<CString>{L"Calc", L"Notes", L"Paint"}));
        list.OnToolButton(1);  // delete the selected Calc
        EXPECT_EQ(Labels(manager), (std::vector<CString>{L"Notes", L"Paint"}));
        EXPECT_EQ(p.GetSelectedTool(), manager.GetUserTools()[0]) << "the next entry is selected";
    });
    AfxSetMessageBoxHook({});
    CString full;
    full.LoadString(IDS_KVOP_TOOLS_FULL);
    CString want;
    // The expected message is the resource's format string filled in with the capacity of 3.
    // Exactly one refusal should have been shown.
    want.Format(full, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], want);
    // The page reports its initialisation to the host before any other callback.
    EXPECT_EQ(sheet.calls.front(), "init");
}

TEST(UserToolsPage, NothingSelectedDisablesTheFields) {
    CKvoPUserToolsManager manager(40000, 40009);
    // A folder-macro menu id of 0 means the initial-folder menu button is hidden.
    manager.SetPageResources(IDR_TEST_ARGUMENT_MACROS, 0, L"Programs|*.exe||", L"exe");
    CHostSheet sheet;
    CKvoPUserToolsPage page;
    RunPage(sheet, page, [&](CKvoPUserToolsPage& p) {
        EXPECT_EQ(p.GetSelectedTool(), nullptr);
        for (UINT id : {IDC_KVOP_TOOLS_COMMAND, IDC_KVOP_TOOLS_ARGUMENTS, IDC_KVOP_TOOLS_INITIAL_DIR,
                        IDC_KVOP_TOOLS_BROWSE, IDC_KVOP_TOOLS_ARGUMENTS_MENU})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(p.m_hWnd, id))) << id;
        // The argument-macro button stays visible while it is disabled. Only a missing menu hides
        // a button.
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(p.m_hWnd, IDC_KVOP_TOOLS_ARGUMENTS_MENU), GWL_STYLE) & WS_VISIBLE);
        EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(p.m_hWnd, IDC_KVOP_TOOLS_INITIAL_DIR_MENU), GWL_STYLE) & WS_VISIBLE)
            << "the manager has no folder macros";
        AddEntry(p, L"Tool");
        for (UINT id : {IDC_KVOP_TOOLS_COMMAND, IDC_KVOP_TOOLS_ARGUMENTS, IDC_KVOP_TOOLS_ARGUMENTS_MENU})
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(p.m_hWnd, id))) << id;
    });
}

TEST(UserToolsPage, MacroIsTypedAtTheCaret) {
    CKvoPUserToolsManager manager(40000, 40009);
    manager.SetPageResources(IDR_TEST_ARGUMENT_MACROS, 0, nullptr, nullptr);
    CKvoPUserTool* tool = manager.CreateNewTool();
    tool->m_strLabel = L"Edit";
    tool->m_strArguments = L"-a -b";
    CHostSheet sheet;
    CKvoPUserToolsPage page;
    // Stands in for the popup by choosing the menu's first item, as if the user had clicked it.
    KvoSetMenuButtonTrackHook([](HMENU menu, CPoint, CWnd*) { return ::GetMenuItemID(menu, 0); });
    RunPage(sheet, page, [&](CKvoPUserToolsPage& p) {
        HWND args = ::GetDlgItem(p.m_hWnd, IDC_KVOP_TOOLS_ARGUMENTS);
        ::SendMessageW(args, EM_SETSEL, 3, 3);
        auto* button = static_cast<CKvoPMenuButton*>(
            CWnd::FromHandlePermanent(::GetDlgItem(p.m_hWnd, IDC_KVOP_TOOLS_ARGUMENTS_MENU)));
        ASSERT_NE(button, nullptr);
        button->OnShowMenu();
    });
    KvoSetMenuButtonTrackHook({});
    CString macro;
    macro.LoadString(ID_TEST_MACRO_FILE);
    EXPECT_EQ(tool->m_strArguments, CString(L"-a ") + macro + L"-b");
}

TEST(UserToolsPage, RefusedToolListKeepsThePage) {
    CKvoPUserToolsManager manager(40000, 40009);
    manager.CreateNewTool()->m_strLabel = L"One";
    // FALSE refuses the tool list when the page is left. TRUE lets the sheet switch pages.
    for (BOOL accept : {FALSE, TRUE}) {
        CHostSheet sheet;
        sheet.accept = accept;
        CKvoPUserToolsPage page;
        CPropertyPage other(IDD_KVOP_USER_TOOLS_PAGE);
        // Added before RunPage adds the tools page, so the other page is index 0 and the tools
        // page is index 1.
        sheet.AddPage(&other);
        int activeAfter = -1;
        RunPage(sheet, page, [&](CKvoPUserToolsPage&) {
            sheet.SetActivePage(1);
            sheet.SetActivePage(0);
            activeAfter = sheet.GetActiveIndex();
        });
        // A refusal leaves the sheet on the tools page, index 1. Acceptance lets it move to index
        // 0.
        EXPECT_EQ(activeAfter, accept ? 0 : 1) << accept;
        // Both runs validate the single tool the manager holds.
        EXPECT_NE(std::find(sheet.calls.begin(), sheet.calls.end(), "validate 1"), sheet.calls.end());
    }
}
