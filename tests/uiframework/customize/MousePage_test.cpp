/*
 * Tests the mouse page of the customization sheet. The page lists the mouse manager's views sorted
 * by name and shows, for the selected view, whether a command runs and which one. Each choice goes
 * to the manager at once. Each test registers three views, runs the page on a hidden sheet whose
 * host lists two commands, and sends the page the messages and notifications a user's actions
 * would. A view whose command the host does not list still shows that command's prompt but selects
 * no row.
 */
#include "uiframework/frames/MousePage.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/PropertySheet.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/core/MouseManager.h"
#include "tests/uiframework/customize/SheetRunner.h"

namespace {

// Commands with prompts in the test resources (Customize_test.rc).
const UINT ID_TEST_OPEN = 33010, ID_TEST_SAVE = 33011, ID_TEST_UNLISTED = 33012;

// The host fills the page's command list with Open and Save, each row's item data holding its id;
// ID_TEST_UNLISTED is left out on purpose.
class CCommandsSheet : public CPropertySheet, public IKvoPCustomizePageHost {
public:
    CCommandsSheet() : CPropertySheet(L"Customize") {}
    void ListAllCommands(CListBox* pList) override {
        for (auto [id, name] : {std::pair<UINT, LPCWSTR>{ID_TEST_OPEN, L"Open"}, {ID_TEST_SAVE, L"Save"}})
            pList->SetItemData(pList->AddString(name), id);
    }
};

// Owns the manager the page works on; it must outlive the sheet so the last test can read it
// afterwards.
struct Views {
    CKvoPMouseManager manager;
    Views() {
        // Registered out of order: the page sorts them.
        manager.AddView(7, L"Zoo");
        manager.AddView(3, L"apple");
        manager.AddView(5, L"Board");
        // Board runs Save and apple runs a command missing from the host's list, while Zoo keeps
        // no command.
        manager.SetViewCommand(5, ID_TEST_SAVE);
        manager.SetViewCommand(3, ID_TEST_UNLISTED);
    }
};

// The page is added to a host sheet that is created hidden and destroyed once body returns.
void RunPage(const std::function<void(CKvoPMousePage&)>& body) {
    CCommandsSheet sheet;
    CKvoPMousePage page;
    sheet.AddPage(&page);
    RunHiddenSheet(sheet, [&] { body(page); });
}

HWND Item(CWnd& page, UINT id) {
    return ::GetDlgItem(page.m_hWnd, id);
}

// A list view raises its item-changed notification for a state set by code, so no extra message is
// needed for the page to see the selection.
void SelectView(CWnd& page, int index) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(Item(page, IDC_KVOP_MOUSE_VIEWS), LVM_SETITEMSTATE, index, (LPARAM)&item);
}

// Text longer than 127 characters is cut off.
std::wstring Text(CWnd& page, UINT id) {
    wchar_t buffer[128] = {};
    ::GetWindowTextW(Item(page, id), buffer, 128);
    return buffer;
}

}  // namespace

TEST(MousePage, ViewsAreSortedAndShowTheirCommands) {
    Views views;
    RunPage([&](CKvoPMousePage& p) {
        HWND list = Item(p, IDC_KVOP_MOUSE_VIEWS);
        std::vector<std::wstring> names;
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            wchar_t buffer[32] = {};
            ListView_GetItemText(list, i, 0, buffer, 32);
            names.push_back(buffer);
        }
        // Uppercase initials sort before "apple", as in a comparison of code units, so Zoo comes
        // before apple.
        EXPECT_EQ(names, (std::vector<std::wstring>{L"Board", L"Zoo", L"apple"}));

        struct Case {
            int index;
            int view;
            bool run;
            int listed;  // the command list's selection
            std::wstring description;
        };
        const Case cases[] = {
            {0, 5, true, 1, L"Save the file"}, {1, 7, false, -1, L""}, {2, 3, true, -1, L"Not in the list"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            SelectView(p, c.index);
            EXPECT_EQ(p.GetSelectedView(), c.view);
            EXPECT_EQ(::IsDlgButtonChecked(p.m_hWnd, IDC_KVOP_MOUSE_RUN_COMMAND) == BST_CHECKED, c.run);
            EXPECT_EQ(::IsDlgButtonChecked(p.m_hWnd, IDC_KVOP_MOUSE_NO_ACTION) == BST_CHECKED, !c.run);
            EXPECT_EQ(::IsWindowEnabled(Item(p, IDC_KVOP_MOUSE_COMMANDS)) != FALSE, c.run);
            EXPECT_EQ(::SendMessageW(Item(p, IDC_KVOP_MOUSE_COMMANDS), LB_GETCURSEL, 0, 0), c.listed);
            EXPECT_EQ(Text(p, IDC_KVOP_MOUSE_DESCRIPTION), c.description);
        }
    });
}

TEST(MousePage, ChoicesGoStraightToTheManager) {
    Views views;
    RunPage([&](CKvoPMousePage& p) {
        SelectView(p, 1);  // Zoo, no command
        // Run a command without picking one leaves the view without a command.
        ::SendMessageW(Item(p, IDC_KVOP_MOUSE_RUN_COMMAND), BM_CLICK, 0, 0);
        // Choosing to run a command stores nothing until one is picked, but it enables the list.
        EXPECT_EQ(views.manager.GetViewCommand(7), 0u);
        EXPECT_TRUE(::IsWindowEnabled(Item(p, IDC_KVOP_MOUSE_COMMANDS)));
        // Picking one stores it and shows its prompt.
        HWND commands = Item(p, IDC_KVOP_MOUSE_COMMANDS);
        ::SendMessageW(commands, LB_SETCURSEL, 0, 0);
        // LB_SETCURSEL from code raises no LBN_SELCHANGE, so the notification is sent by hand.
        p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVOP_MOUSE_COMMANDS, LBN_SELCHANGE), (LPARAM)commands);
        EXPECT_EQ(views.manager.GetViewCommand(7), ID_TEST_OPEN);
        EXPECT_EQ(Text(p, IDC_KVOP_MOUSE_DESCRIPTION), L"Open a file");
        // No action clears it.
        SelectView(p, 0);  // Board, Save
        ::SendMessageW(Item(p, IDC_KVOP_MOUSE_NO_ACTION), BM_CLICK, 0, 0);
        // No action clears the stored command, disables the list, drops its selection and empties
        // the description.
        EXPECT_EQ(views.manager.GetViewCommand(5), 0u);
        EXPECT_FALSE(::IsWindowEnabled(commands));
        EXPECT_EQ(::SendMessageW(commands, LB_GETCURSEL, 0, 0), -1);
        EXPECT_EQ(Text(p, IDC_KVOP_MOUSE_DESCRIPTION), L"");
    });
    // There is no apply step: Zoo's command is still in the manager after the sheet is destroyed.
    EXPECT_EQ(views.manager.GetViewCommand(7), ID_TEST_OPEN) << "kept after the sheet closes";
}
