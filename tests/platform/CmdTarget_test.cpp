/*
 * Tests command routing and update UI. A CCmdTarget subclass and a CWnd subclass declare command
 * and update handlers in message maps. The tests drive them four ways: through OnCmdMsg, through
 * CCmdUI::DoUpdate on real popup menus, through WM_COMMAND messages and through
 * UpdateDialogControls on child buttons. Each test creates its own menu or window with Win32
 * calls. The menu state test runs every item twice, once with disable-if-no-handler on and once
 * off, and rebuilds the menu between passes so both passes start from the same flags.
 */
#include "platform/CmdTarget.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Wnd.h"

namespace {

enum : UINT {
    ID_ENABLE_CHECK = 2001,  // update handler enables and checks
    ID_DISABLE = 2002,       // update handler disables; also has a command handler
    ID_COMMAND_ONLY = 2003,  // command handler, no update handler
    ID_NOTHING = 2004,       // no handler at all
    ID_RADIO = 2005,         // update handler sets the radio mark
    ID_TEXT = 2006,          // update handler renames the item
    ID_PASS_ON = 2007,       // update handler lets routing go on
    // The range is inclusive, so IDs 2100 to 2109 (ten items) all reach OnUpdateShape, which tells
    // them apart by ui->m_nID.
    ID_SHAPE_FIRST = 2100,   // a range with one update handler
    ID_SHAPE_LAST = 2109,
};

// A command target that is not a window, as documents and applications are.
class CTarget : public CCmdTarget {
public:
    std::vector<std::string> log;
    // Set to 2102, so among the shape items only ID_SHAPE_FIRST + 2 ends up checked.
    UINT checkedShape = ID_SHAPE_FIRST + 2;

protected:
    void OnUpdateEnableCheck(CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnDisabled() { log.push_back("Disabled ran"); }
    void OnCommandOnly() { log.push_back("CommandOnly"); }
    void OnUpdateRadio(CCmdUI* ui) { ui->SetRadio(TRUE); }
    void OnUpdateText(CCmdUI* ui) { ui->SetText(L"Zoom 150%"); }
    // The menu test expects DoUpdate to answer FALSE for this item even though this handler ran,
    // because routing was told to go on.
    void OnUpdatePassOn(CCmdUI* ui) { ui->m_bContinueRouting = TRUE; }
    // SetCheck gets 1 only for the one matching ID; every other shape item in the range is
    // unchecked, which is how ID_SHAPE_FIRST + 1 loses its initial MF_CHECKED.
    void OnUpdateShape(CCmdUI* ui) { ui->SetCheck(ui->m_nID == checkedShape); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
ON_UPDATE_COMMAND_UI(ID_ENABLE_CHECK, OnUpdateEnableCheck)
ON_UPDATE_COMMAND_UI(ID_DISABLE, OnUpdateDisable)
ON_COMMAND(ID_DISABLE, OnDisabled)
ON_COMMAND(ID_COMMAND_ONLY, OnCommandOnly)
ON_UPDATE_COMMAND_UI(ID_RADIO, OnUpdateRadio)
ON_UPDATE_COMMAND_UI(ID_TEXT, OnUpdateText)
ON_UPDATE_COMMAND_UI(ID_PASS_ON, OnUpdatePassOn)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHAPE_FIRST, ID_SHAPE_LAST, OnUpdateShape)
END_MESSAGE_MAP()

std::wstring MenuText(HMENU menu, UINT index) {
    // The buffer is zero-filled and cch stays one below its size, so a failed lookup returns an
    // empty string and a long name still ends in a terminator.
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 63;
    ::GetMenuItemInfoW(menu, index, TRUE, &info);
    return text;
}

TEST(CmdTargetTest, OnCmdMsgFindsCommandAndUpdateEntries) {
    CTarget target;
    // With no handler-info pointer, OnCmdMsg runs the matching ON_COMMAND handler and reports
    // TRUE; an ID with no command entry reports FALSE.
    EXPECT_TRUE(target.OnCmdMsg(ID_COMMAND_ONLY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.log, std::vector<std::string>{"CommandOnly"});
    EXPECT_FALSE(target.OnCmdMsg(ID_NOTHING, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_ENABLE_CHECK, CN_COMMAND, nullptr, nullptr))
        << "an update entry is not a command handler";

    // Asking for the handler finds it without running it.
    target.log.clear();
    // Passing an AFX_CMDHANDLERINFO turns the call into a query: it fills in the target and the
    // map entry instead of calling the handler, as the empty log shows.
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(target.OnCmdMsg(ID_COMMAND_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, (UINT)ID_COMMAND_ONLY);
    EXPECT_TRUE(target.log.empty());
}

TEST(CmdTargetTest, UpdateHandlersSetMenuItemStates) {
    CTarget target;
    HMENU menu = ::CreatePopupMenu();
    struct Item {
        UINT id;
        UINT initialFlags;
        UINT wantedWithDisable;     // MF_GRAYED | MF_CHECKED bits after DoUpdate(TRUE)
        UINT wantedWithoutDisable;  // ... after DoUpdate(FALSE)
        BOOL handled;               // what DoUpdate answers
    };
    // Worked case: ID_COMMAND_ONLY starts grayed and has no update handler. With disabling on, it
    // is enabled because a command handler exists. With disabling off, it is left grayed. DoUpdate
    // answers FALSE both times.
    const Item items[] = {
        {ID_ENABLE_CHECK, MF_GRAYED, MF_CHECKED, MF_CHECKED, TRUE},
        {ID_DISABLE, MF_CHECKED, MF_GRAYED | MF_CHECKED, MF_GRAYED | MF_CHECKED, TRUE},
        {ID_COMMAND_ONLY, MF_GRAYED, 0, MF_GRAYED, FALSE},
        {ID_NOTHING, 0, MF_GRAYED, 0, FALSE},
        {ID_RADIO, 0, MF_GRAYED | MF_CHECKED, MF_CHECKED, TRUE},  // no command handler
        {ID_PASS_ON, 0, MF_GRAYED, 0, FALSE},
        {ID_SHAPE_FIRST + 1, MF_CHECKED, MF_GRAYED, 0, TRUE},
        {ID_SHAPE_FIRST + 2, 0, MF_GRAYED | MF_CHECKED, MF_CHECKED, TRUE},
    };
    for (BOOL disableIfNoHandler : {TRUE, FALSE}) {
        while (::GetMenuItemCount(menu) > 0) ::DeleteMenu(menu, 0, MF_BYPOSITION);
        for (const auto& item : items) ::AppendMenuW(menu, MF_STRING | item.initialFlags, item.id, L"item");
        UINT count = (UINT)::GetMenuItemCount(menu);
        for (UINT i = 0; i < count; ++i) {
            // The CCmdUI is aimed at one menu item by position; m_nIndexMax is the item count of
            // the menu being walked.
            CCmdUI ui;
            ui.m_hMenu = menu;
            ui.m_nIndex = i;
            ui.m_nIndexMax = count;
            ui.m_nID = ::GetMenuItemID(menu, (int)i);
            EXPECT_EQ(ui.DoUpdate(&target, disableIfNoHandler), items[i].handled) << items[i].id;
            // Only the gray and check bits are compared, so other state bits never make a row
            // fail.
            UINT state = ::GetMenuState(menu, i, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
            UINT wanted = disableIfNoHandler ? items[i].wantedWithDisable : items[i].wantedWithoutDisable;
            EXPECT_EQ(state, wanted) << "item " << items[i].id << " disable-if-no-handler " << disableIfNoHandler;
        }
    }
    // The item is looked up by command ID (FALSE), checking that SetRadio changed the item type to
    // a radio check, not just the check state.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, ID_RADIO, FALSE, &info);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    ::DestroyMenu(menu);
}

TEST(CmdTargetTest, UpdateHandlerRenamesMenuItemButNotItsCommand) {
    CTarget target;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_TEXT, L"Zoom");
    CCmdUI ui;
    ui.m_hMenu = menu;
    ui.m_nID = ID_TEXT;
    // The update handler's SetText swaps the item's string; the later check shows the command ID
    // survives the rename.
    ui.DoUpdate(&target, FALSE);
    EXPECT_EQ(MenuText(menu, 0), L"Zoom 150%");
    EXPECT_EQ(::GetMenuItemID(menu, 0), (UINT)ID_TEXT);
    ::DestroyMenu(menu);
}

// The same target as a window: its controls and its commands.
class CTargetWnd : public CWnd {
public:
    std::vector<std::string> log;

protected:
    void OnUpdateEnableCheck(CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnDisabled() { log.push_back("Disabled ran"); }
    void OnEnabled() { log.push_back("Enabled ran"); }

    DECLARE_MESSAGE_MAP()
};

// Unlike CTarget, ID_ENABLE_CHECK here also has a command handler, so it can be run as well as
// updated.
BEGIN_MESSAGE_MAP(CTargetWnd, CWnd)
ON_UPDATE_COMMAND_UI(ID_ENABLE_CHECK, OnUpdateEnableCheck)
ON_COMMAND(ID_ENABLE_CHECK, OnEnabled)
ON_UPDATE_COMMAND_UI(ID_DISABLE, OnUpdateDisable)
ON_COMMAND(ID_DISABLE, OnDisabled)
END_MESSAGE_MAP()

TEST(CmdTargetTest, DisabledCommandFromMenuOrAcceleratorIsNotRun) {
    CTargetWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The high word of wParam is 0 for a menu and 1 for an accelerator. The test expects both to
    // be refused, because the update handler reports ID_DISABLE as disabled before the command
    // would run.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLE, 0));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLE, 1));
    EXPECT_TRUE(wnd.log.empty());
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ENABLE_CHECK, 1));
    EXPECT_EQ(wnd.log, std::vector<std::string>{"Enabled ran"});
}

TEST(CmdTargetTest, UpdateDialogControlsSetsButtonStates) {
    CTargetWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    auto makeButton = [&](UINT id, DWORD style) {
        // The control ID is passed through the HMENU argument, as child windows take it, so
        // UpdateDialogControls can match it to the map entries.
        return ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | style, 0, 0, 50, 20, wnd.m_hWnd, (HMENU)(UINT_PTR)id,
                                 nullptr, nullptr);
    };
    // BS_CHECKBOX is not an auto checkbox, so BST_CHECKED afterwards can only come from the update
    // handler's SetCheck; WS_DISABLED lets the test see Enable(TRUE) take effect.
    HWND check = makeButton(ID_ENABLE_CHECK, BS_CHECKBOX | WS_DISABLED);
    HWND disabled = makeButton(ID_DISABLE, BS_PUSHBUTTON);
    HWND orphan = makeButton(ID_NOTHING, BS_PUSHBUTTON);
    HWND label = ::CreateWindowExW(0, L"STATIC", L"label", WS_CHILD, 0, 0, 50, 20, wnd.m_hWnd,
                                   (HMENU)(UINT_PTR)ID_COMMAND_ONLY, nullptr, nullptr);
    // TRUE turns on disable-if-no-handler, which is why the ID_NOTHING button ends up disabled
    // while the static control with an unhandled ID stays enabled.
    wnd.UpdateDialogControls(&wnd, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(check));
    EXPECT_EQ(::SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(disabled));
    EXPECT_FALSE(::IsWindowEnabled(orphan)) << "no handler";
    EXPECT_TRUE(::IsWindowEnabled(label)) << "labels are left alone";
}

}  // namespace
