/*
 * Exercises the framework's menu bar, popup menus and context-menu manager through a frame built
 * from menu resource kTestMenu, whose File menu holds New, Open, a Recent sub-menu, a separator
 * and Exit, and whose second title is Edit. Each MenuTest makes the frame, docks a menu bar that
 * takes over the frame's menu, and pumps messages before the test starts. Input is fed as the user
 * gives it: mouse messages at item centres, keys through PreTranslateMessage and the frame's
 * keyboard handling, and timer steps while a tracked menu runs its own loop. Registry values the
 * tests change (bar layouts, the desktop show delay) are put back before each test ends.
 */
#include <gtest/gtest.h>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include <functional>
#include <vector>
#include "platform/Frame.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// Resource id of the frame's menu; it is also what SetDefaultMenuResId is given, and so the id the
// reset message carries.
const UINT kTestMenu = 910;
// Command ids of the test menu: File holds kNew, kOpen and kExit, and the tests expect kSecond at
// index 1 of the Recent sub-menu.
const UINT kNew = 1001, kOpen = 1002, kFirst = 1003, kSecond = 1004, kExit = 1005;

// A framework frame that records its commands.
class CMenuFrame : public TMenuResetFrame<CKvoPFrameWnd> {
public:
    // Every command routed to the frame, in arrival order; tests compare the whole vector, so a
    // command run twice or not at all shows.
    std::vector<UINT> commands;

protected:
    void OnMenuCommand(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

// The two ranges send kNew to kExit and the Edit menu's first item, 0xE122, to OnMenuCommand, so
// running any of them is recorded; other ids are not.
BEGIN_MESSAGE_MAP(CMenuFrame, TMenuResetFrame<CKvoPFrameWnd>)
ON_COMMAND_RANGE(1001, 1005, OnMenuCommand)
ON_COMMAND_RANGE(0xE122, 0xE122, OnMenuCommand)
END_MESSAGE_MAP()

CKvoPPopupMenu* Active() {
    // Null while no framework popup is open; tests poll it to see every level close.
    return CKvoPPopupMenu::GetActiveMenu();
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CMenuFrame;
        // The frame loads kTestMenu as its window menu; it must be there before DockNewMenuBar,
        // whose bar builds its titles from it and removes it from the frame.
        ASSERT_TRUE(frame->Create(nullptr, L"menus", WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450), nullptr,
                                  MAKEINTRESOURCEW(kTestMenu)));
        ASSERT_NE(frame->GetMenu(), nullptr);
        ASSERT_TRUE(DockNewMenuBar(frame, bar));
        // Lets docking and layout messages run so the bar has its final size and item rects before
        // a test clicks them.
        Pump();
    }
    void TearDown() override {
        // A popup opened from the bar's titles is closed and its messages pumped before the bar
        // and frame are destroyed.
        CloseActiveMenu();
        DestroyBarAndFrame(bar, frame);
        // The show delay is cached; resetting it makes the next test read the desktop setting
        // again, since ShowDelay changes it.
        CKvoPPopupMenuBar::ResetMenuShowDelay();
    }
    // Opens the File menu with a click on its title.
    CKvoPPopupMenu* OpenFile() { return ClickFirstTitle(bar); }
    // Answers client coordinates of the popup's item bar, not of the popup window, so callers
    // convert through GetMenuBar() before using it as a screen point.
    CPoint ItemCentre(CKvoPPopupMenu* popup, int index) {
        return popup->GetMenuBar()->GetItemRect(index).CenterPoint();
    }

    CMenuFrame* frame = nullptr;
    CKvoPMenuBar* bar = nullptr;
};

TEST_F(MenuTest, TheMenuBarTakesOverTheFramesMenu) {
    // DockNewMenuBar took the frame's menu away; the framework keeps it as the default menu
    // instead.
    EXPECT_EQ(frame->GetMenu(), nullptr) << "the frame's own menu is removed";
    EXPECT_NE(frame->m_Impl.GetDefaultMenu(), nullptr);
    EXPECT_EQ(frame->m_Impl.GetMenuBar(), bar);
    EXPECT_EQ(CKvoPFrameImpl::FromFrame(frame), &frame->m_Impl);
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_STREQ(bar->GetButtonText(0).GetString(), L"&File");
    EXPECT_STREQ(bar->GetButtonText(1).GetString(), L"&Edit");
    auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(file, nullptr);
    // Five, one per File item, the sub-menu and the separator counted.
    EXPECT_EQ(file->GetCommands().size(), 5u);
    CRect window;
    bar->GetWindowRect(&window);
    // The frame is 600 px wide (50 to 650), so more than 500 means the docked bar stretches across
    // it rather than just fitting its two titles.
    EXPECT_GT(window.Width(), 500) << "the menu bar spans the frame";
}

TEST_F(MenuTest, ASwitchBackToAMenuShowsItsLayoutAsItWasLeft) {
    HMENU other = ::CreateMenu();
    ::AppendMenuW(other, MF_STRING, kNew, L"&Only");
    // The menu the bar shows now, which after SetUp is the frame's menu.
    HMENU frameMenu = bar->GetMenu();
    ASSERT_TRUE(bar->RemoveButton(1)) << "the user took Edit away";
    // Switching away stores the bar's current layout of frameMenu, one title after the removal, in
    // the menu hash under frameMenu's handle.
    bar->CreateFromMenu(other);
    ASSERT_EQ(bar->GetCount(), 1);
    EXPECT_STREQ(bar->GetButtonText(0).GetString(), L"&Only");
    bar->CreateFromMenu(frameMenu);
    // The switch back takes the stored layout, so Edit stays removed though frameMenu still has
    // two titles.
    ASSERT_EQ(bar->GetCount(), 1) << "the cached layout, not the menu's two titles";
    EXPECT_STREQ(bar->GetButtonText(0).GetString(), L"&File");
    EXPECT_EQ(bar->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_TOP);
    EXPECT_NE(OpenFile(), nullptr) << "the cached title still opens its menu";
    Active()->SendMessage(WM_CLOSE);
    Pump();
    // The third argument forces a rebuild from the menu, ignoring the stored layout; leaving other
    // here stores other's layout, which HasMenu then finds.
    bar->CreateFromMenu(frameMenu, FALSE, TRUE);
    EXPECT_EQ(bar->GetCount(), 2) << "forced: built from the menu again";
    EXPECT_TRUE(KvoGetMenuHash().HasMenu(other));

    // A menu bar that goes takes the layouts it left with it: a menu handle may be reused.
    HMENU third = ::CreateMenu();
    ::AppendMenuW(third, MF_STRING, kOpen, L"&Third");
    {
        // A bar with no window: CreateFromMenu works on it too, and its destructor removes from
        // the hash the layouts it stored.
        CKvoPMenuBar loose;
        loose.CreateFromMenu(third);
        // Switching away from third stores third's layout, so the hash holds it until loose is
        // destroyed.
        loose.CreateFromMenu(other, FALSE, TRUE);
        EXPECT_TRUE(KvoGetMenuHash().HasMenu(third));
    }
    // Gone with loose, so a later menu that gets third's reused handle picks up no stale layout.
    EXPECT_FALSE(KvoGetMenuHash().HasMenu(third));
    // The entry for other came from the test's bar, which lives until tear-down, so it is removed
    // by hand before the handle is destroyed.
    KvoGetMenuHash().RemoveMenu(other);
    ::DestroyMenu(third);
    ::DestroyMenu(other);
}

TEST_F(MenuTest, TheDefaultMenusLayoutIsStoredAndAMissingOneResetsTheMenu) {
    // Root under which SaveState and LoadState keep the layout; the tree is deleted first so
    // nothing from an earlier run is found.
    const wchar_t profile[] = L"Software\\TavlixUiTests\\MenuBarState\\";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixUiTests\\MenuBarState");
    // Tells the bar which resource its default menu comes from; this id goes with the reset
    // message.
    bar->SetDefaultMenuResId(kTestMenu);

    // Nothing stored: the bar is built from the menu and the frame hears of it.
    EXPECT_FALSE(bar->LoadState(profile, 4));
    // TMenuResetFrame records the KVO_TOOLBAR_RESETMENU a failed load sends, with the menu id as
    // its WPARAM.
    EXPECT_EQ(frame->menuResets, std::vector<UINT>{kTestMenu});
    EXPECT_EQ(bar->GetCount(), 2);

    // The user's layout (Edit taken away) comes back after the bar was rebuilt.
    ASSERT_TRUE(bar->RemoveButton(1));
    // 4 is the bar's index in the profile; with the default menu's sub-id 0 the key becomes
    // KvoToolBar-40, checked just below.
    ASSERT_TRUE(bar->SaveState(profile, 4));
    HKEY key;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TavlixUiTests\\MenuBarState\\KvoToolBar-40", 0, KEY_READ, &key),
        ERROR_SUCCESS)
        << "the default menu's sub-id is 0";
    ::RegCloseKey(key);
    EXPECT_EQ(bar->GetCount(), 1) << "saving keeps what is shown";
    // A forced rebuild brings Edit back, so a count of 1 after LoadState can only come from the
    // stored layout.
    bar->CreateFromMenu(bar->GetMenu(), TRUE, TRUE);
    ASSERT_EQ(bar->GetCount(), 2);
    frame->menuResets.clear();
    EXPECT_TRUE(bar->LoadState(profile, 4));
    // A layout that was found sends no reset.
    EXPECT_TRUE(frame->menuResets.empty());
    ASSERT_EQ(bar->GetCount(), 1);
    EXPECT_STREQ(bar->GetButtonText(0).GetString(), L"&File");
    // The loaded title is a working menu button, not only a text.
    EXPECT_NE(OpenFile(), nullptr);
    Active()->SendMessage(WM_CLOSE);
    Pump();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixUiTests\\MenuBarState");
}

TEST_F(MenuTest, ATearOffMenuHasACaptionAndBuildsItsBarFromTheMenu) {
    // Tear-off id, which the torn-off bar also takes as its control id.
    const UINT tearOffId = 0xE990;
    auto* fileTitle = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(fileTitle, nullptr);
    // Set before opening, so the popup is built with a tear-off caption.
    fileTitle->SetTearOff(tearOffId);
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    const CRect caption = file->GetTearOffCaptionRect();
    // The caption is 10 px high at the top of the popup's client area.
    EXPECT_EQ(caption.Height(), 10);
    CRect items;
    file->GetMenuBar()->GetWindowRect(&items);
    // The item bar's window rect in popup client coordinates, the same space as the caption rect.
    file->ScreenToClient(&items);
    EXPECT_GE(items.top, caption.bottom) << "the items lie below the caption";
    // HitTest takes screen points: the caption centre is converted from the popup's client space,
    // the item centre from the item bar's.
    CPoint captionScreen = caption.CenterPoint(), itemScreen = ItemCentre(file, 0);
    file->ClientToScreen(&captionScreen);
    file->GetMenuBar()->ClientToScreen(&itemScreen);
    EXPECT_EQ(file->HitTest(captionScreen), CKvoPPopupMenu::TEAROFF_CAPTION);
    EXPECT_EQ(file->HitTest(itemScreen), CKvoPPopupMenu::MENU_AREA);

    // The torn-off bar: one button per item, sub-menus included, texts up to the tab.
    CKvoPToolBar* torn = file->CreateTearOffBar(frame, tearOffId, L"File");
    ASSERT_NE(torn, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < torn->GetCount(); i++) ids.push_back(torn->GetItemID(i));
    // A sub-menu button has id -1 and a separator id 0, as in the popup's own item bar.
    EXPECT_EQ(ids, (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}));
    EXPECT_STREQ(torn->GetButtonText(0).GetString(), L"&New");
    EXPECT_EQ(torn->GetDlgCtrlID(), (int)tearOffId);
    torn->DestroyWindow();
    delete torn;

    // Dragging out of the caption tears the menu off: the new bar follows the mouse until Esc
    // (waiting in the queue here) cancels it; the menu then shows again and no bar is left.
    const CPoint press = caption.CenterPoint();
    // A press in the caption starts the tear-off, and the popup captures the mouse.
    file->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_EQ(::GetCapture(), file->m_hWnd) << "the caption holds the mouse while pressed";
    ::PostMessageW(file->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // The Esc must already be queued: a 40 px move with the button down starts the drag loop,
    // which reads the queue while the new bar follows the mouse, and SendMessage returns only
    // after the Esc ends it.
    file->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y + 40));
    // The cancelled bar is destroyed rather than kept in the frame's list of torn-off bars.
    EXPECT_TRUE(frame->m_Impl.GetTearOffBars().empty()) << "a cancelled tear-off leaves no bar";
    ASSERT_TRUE(::IsWindow(file->GetSafeHwnd()));
    EXPECT_TRUE(file->IsWindowVisible()) << "the menu shows again";
    EXPECT_EQ(::GetCapture(), nullptr);
    file->SendMessage(WM_CLOSE);
    Pump();

    // Recent files, window and system commands and high ids stay off; no separator ends it.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kNew, L"&New");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Four ids the comment above names as left off; they follow the separator, so once they are
    // dropped the separator would end the bar.
    for (UINT skipped : {57616u, 57880u, 0xF060u, 0xFF10u}) ::AppendMenuW(menu, MF_STRING, skipped, L"x");
    CKvoPContextMenuManager manager;
    // A context popup at screen point (30, 30) owned by the frame; it has no tear-off caption but
    // can still build a bar.
    CKvoPPopupMenu* popup = manager.ShowPopupMenu(menu, 30, 30, frame);
    ASSERT_NE(popup, nullptr);
    torn = popup->CreateTearOffBar(frame, tearOffId + 1, L"Context");
    ASSERT_NE(torn, nullptr);
    // Only New is left: the filtered items and the separator that would now end the bar are
    // dropped.
    ASSERT_EQ(torn->GetCount(), 1);
    EXPECT_EQ(torn->GetItemID(0), kNew);
    torn->DestroyWindow();
    delete torn;
    popup->SendMessage(WM_CLOSE);
    Pump();
    ::DestroyMenu(menu);
}

TEST_F(MenuTest, AMenuOpensNestsAndRunsACommandByMouse) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Active(), file);
    CKvoPPopupMenuBar* items = file->GetMenuBar();
    ASSERT_EQ(items->GetCount(), 5);
    EXPECT_EQ(items->GetItemID(2), (UINT)-1) << "Recent is a sub-menu";
    EXPECT_EQ(items->GetButtonStyle(3), (UINT)TBBS_SEPARATOR);
    CRect popupRect, titleRect = bar->GetItemRect(0);
    file->GetWindowRect(&popupRect);
    bar->ClientToScreen(&titleRect);
    EXPECT_EQ(popupRect.left, titleRect.left);
    // The popup starts at the title's left edge and one pixel above its bottom, overlapping the
    // title by one row.
    EXPECT_EQ(popupRect.top, titleRect.bottom - 1) << "opens below the title";

    // Hovering Recent opens its sub-menu after the show delay.
    const CPoint recent = ItemCentre(file, 2);
    SendMouse(items, WM_MOUSEMOVE, recent);  // the first move after opening is ignored
    // The second move, one pixel on, is the one that hovers Recent and starts the show-delay
    // timer.
    SendMouse(items, WM_MOUSEMOVE, recent + CPoint(1, 0));
    auto* recentItem = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, items->GetButton(2));
    ASSERT_NE(recentItem, nullptr);
    // Checked right after the move, before any message is pumped, so the delay timer cannot have
    // fired.
    EXPECT_EQ(recentItem->GetPopupMenu(), nullptr) << "not before the delay";
    // PumpUntil runs messages, letting the delay timer fire and open the sub-menu.
    ASSERT_TRUE(PumpUntil([&] { return recentItem->GetPopupMenu() != nullptr; }));
    CKvoPPopupMenu* sub = recentItem->GetPopupMenu();
    EXPECT_EQ(sub->GetParentPopupMenu(), file);
    // A sub-menu of a vertical popup opens to its right; Active() then answers the deepest level.
    EXPECT_EQ(sub->GetDropDirection(), CKvoPPopupMenu::DROP_RIGHT);
    EXPECT_EQ(Active(), sub);

    // A click on Second runs it and closes every level.
    CKvoPPopupMenuBar* subItems = sub->GetMenuBar();
    const CPoint second = ItemCentre(sub, 1);
    SendMouse(subItems, WM_MOUSEMOVE, second);
    SendMouse(subItems, WM_MOUSEMOVE, second + CPoint(1, 0));
    SendMouse(subItems, WM_LBUTTONDOWN, second);
    SendMouse(subItems, WM_LBUTTONUP, second);
    // The command is sent as the menus close; waiting until both the active popup and the bar's
    // dropped-down menu are gone ensures it has arrived.
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr && !bar->GetDroppedDownMenu(); }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSecond});
}

TEST_F(MenuTest, KeysWalkTheMenusAndEscapeClosesOneLevel) {
    bar->SetFocus();
    MSG down{bar->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    // TRUE means the bar used the key; with the focus its first title is hot, so Down opens File.
    ASSERT_TRUE(bar->PreTranslateMessage(&down)) << "Down opens the hot title's menu";
    CKvoPPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 0) << "the first item is selected";

    // ProcessKeyboard hands a key to the open popup chain and answers whether a menu took it; two
    // Downs move from item 0 to item 2, Recent.
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 2);
    // Right on a sub-menu item opens it with its first item selected.
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RIGHT));
    CKvoPPopupMenu* sub = Active();
    ASSERT_NE(sub, file);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuBar()->GetHotIndex(), 0);

    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE));
    // Lets the closed level's window go before Active() is checked.
    Pump();
    EXPECT_EQ(Active(), file) << "Escape closed the sub-menu only";
    EXPECT_TRUE(::IsWindow(file->GetSafeHwnd()));

    // Up from Recent (2) reaches Open (1).
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_UP));
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 1);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RETURN));

    // Enter runs Open and closes every level; the command is there once Active() is null.
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr; }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOpen});

    // Wrapping: Up from the first item reaches Exit; a disabled item is passed over by Enter.
    ASSERT_TRUE(frame->m_Impl.ProcessMnemonic(L'E')) << "the Edit title's access key";
    CKvoPPopupMenu* edit = Active();
    ASSERT_NE(edit, nullptr);
    // The Edit menu's first item has the id the message map routes, so a run of it would be
    // recorded.
    EXPECT_EQ(edit->GetMenuBar()->GetItemID(0), (UINT)0xE122);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    // Down moves to item 1, and Enter on it runs nothing because it is disabled.
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RETURN));
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOpen}) << "Paste is disabled";
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE));
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr; }));
    // Escape is answered FALSE when nothing is open, leaving it to the frame.
    EXPECT_FALSE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE)) << "no menu open";

    // The menu character the system sends reaches the same access keys.
    EXPECT_EQ((DWORD)frame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'E', MF_POPUP), 0), 0xFFFF0002u);
    ASSERT_NE(Active(), nullptr) << "the Edit menu opened";
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE));
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr; }));
    // For a letter no title uses, the high word differs from the one a match gives.
    EXPECT_NE(HIWORD(frame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'Q', MF_POPUP), 0)), 0xFFFF) << "no such access key";
}

TEST_F(MenuTest, AltAndF10MoveTheFocusToTheMenuBarAndBack) {
    // Key releases as the system reports them: a lone Alt or F10, and Alt let go with a letter.
    const LPARAM lone = (LPARAM)0xC0380001, withOther = lone | (1 << 29);
    // Feeds a WM_SYSKEYUP through the frame's PreTranslateMessage and answers whether it was
    // eaten.
    auto release = [&](WPARAM key, LPARAM lParam) {
        MSG msg{frame->GetSafeHwnd(), WM_SYSKEYUP, key, lParam};
        return frame->PreTranslateMessage(&msg) != FALSE;
    };
    frame->SetFocus();
    ASSERT_EQ(::GetFocus(), frame->GetSafeHwnd());

    EXPECT_TRUE(release(VK_MENU, lone));
    EXPECT_EQ(::GetFocus(), bar->GetSafeHwnd()) << "Alt gives the menu bar the focus";
    EXPECT_EQ(bar->GetHotIndex(), 0) << "with its first title selected";
    EXPECT_TRUE(release(VK_MENU, lone));
    EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd()) << "the same again gives it back";
    // -1: no title is hot once the focus has gone back.
    EXPECT_EQ(bar->GetHotIndex(), -1);

    EXPECT_TRUE(release(VK_MENU, withOther)) << "eaten, but Alt with another key moves nothing";
    EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd());

    // F10 counts only without Ctrl and Shift.
    BYTE keys[256];
    // Edits the thread's keyboard state so key-state checks see Shift down; the saved byte goes
    // back so later steps and tests do not see Shift held.
    ASSERT_TRUE(::GetKeyboardState(keys));
    const BYTE saved = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_FALSE(release(VK_F10, lone)) << "Shift+F10 is left to the frame";
    EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd());
    keys[VK_SHIFT] = saved;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(release(VK_F10, lone));
    EXPECT_EQ(::GetFocus(), bar->GetSafeHwnd());
    EXPECT_TRUE(release(VK_F10, lone));
    EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd());
    // A plain letter released passes through while no menu is open.
    EXPECT_FALSE(release('F', withOther)) << "other releases pass while no menu is open";

    // Alt pressed with a menu open closes the whole chain; other releases are eaten meanwhile.
    ASSERT_TRUE(release(VK_MENU, lone));
    MSG down{bar->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    ASSERT_TRUE(bar->PreTranslateMessage(&down));
    CKvoPPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RIGHT));
    ASSERT_NE(Active(), file) << "the Recent sub-menu is open";
    // With a menu open, even other releases are eaten.
    EXPECT_TRUE(release('F', withOther));
    // The context bit is set, as for any Alt press.
    MSG altDown{frame->GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU, 0x20380001};
    EXPECT_TRUE(frame->PreTranslateMessage(&altDown));
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr && !bar->GetDroppedDownMenu(); }));
    // Closing by Alt runs no command.
    EXPECT_TRUE(frame->commands.empty());
}

}  // namespace

namespace {

// A menu built in code: count commands from firstId on.
HMENU MakeMenu(int count, UINT firstId) {
    // A popup menu with texts "Item 0" onward and ids firstId to firstId + count - 1; the caller
    // destroys it.
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < count; i++) {
        // 32 wide characters hold "Item " and any int.
        wchar_t text[32];
        swprintf(text, 32, L"Item %d", i);
        ::AppendMenuW(menu, MF_STRING, firstId + i, text);
    }
    return menu;
}

// Tracks the menu with the steps run from a timer while the context-menu manager's loop pumps
// messages; answers what tracking answers.
UINT TrackWith(CKvoPContextMenuManager& manager, HMENU menu, CWnd* owner, std::vector<std::function<void()>> steps) {
    // Written inside the lambda, which runs within RunWithSteps.
    UINT result = 0;
    // 20 ms between steps gives the tracking loop time to show the menu before the first step.
    RunWithSteps(20, std::move(steps), [&] { result = manager.TrackPopupMenu(menu, 100, 100, owner); });
    return result;
}

void Key(UINT vk) {
    // Sends the key to whichever level is active; with none it does nothing, so a step after the
    // menu closed is harmless.
    if (CKvoPPopupMenu* popup = Active()) popup->SendMessage(WM_KEYDOWN, vk);
}

TEST_F(MenuTest, AContextMenuAnswersTheChosenIdAndZeroOnEscape) {
    CKvoPContextMenuManager manager;
    // A constructed manager registers itself in the global kvoContextMenuManager.
    EXPECT_EQ(kvoContextMenuManager, &manager);
    HMENU menu = MakeMenu(4, 2001);
    frame->commands.clear();
    // Trace: the first Down selects Item 0, the second Item 1, and Return chooses it: 2001 + 1 =
    // 2002.
    EXPECT_EQ(TrackWith(manager, menu, frame, {[] { Key(VK_DOWN); }, [] { Key(VK_DOWN); }, [] { Key(VK_RETURN); }}),
              2002u);
    Pump();
    // The chosen id is answered, not sent to the owner as a command.
    EXPECT_TRUE(frame->commands.empty()) << "a tracked menu reports its command instead of sending it";
    EXPECT_EQ(TrackWith(manager, menu, frame, {[] { Key(VK_ESCAPE); }}), 0u);
    EXPECT_EQ(Active(), nullptr);

    // A click on an item answers it too.
    EXPECT_EQ(TrackWith(manager, menu, frame, {[] { ClickMenuItem(Active(), 3); }}), 2004u);
    // A WM_QUIT ends tracking with 0 and stays queued.
    EXPECT_EQ(TrackWith(manager, menu, frame, {[] { ::PostQuitMessage(7); }}), 0u);
    // Tracking ended on WM_QUIT but left it queued; it is taken out here so later pumping does not
    // see it.
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    Pump();
    ::DestroyMenu(menu);

    // Empty tables: nothing to show by id, nothing to load or save.
    EXPECT_FALSE(manager.ShowPopupMenu(123u, 0, 0, frame));
    EXPECT_TRUE(manager.LoadState());
    EXPECT_TRUE(manager.SaveState());
    EXPECT_TRUE(manager.ResetState());
    UINT id = 99;
    EXPECT_EQ(manager.GetMenuByName(L"none", &id), nullptr);
    EXPECT_EQ(id, 99u) << "the id is set only when the name is found";
}

TEST_F(MenuTest, ASecondPopupClosesTheFirstAndCornersKeepMenusOnTheWorkArea) {
    CKvoPContextMenuManager manager;
    HMENU menu = MakeMenu(3, 3001);
    CKvoPPopupMenu* first = manager.ShowPopupMenu(menu, 10, 10, frame);
    ASSERT_NE(first, nullptr);
    // The handle is kept because the first popup's object may be gone once it closes; the window
    // check needs no object.
    HWND firstWnd = first->GetSafeHwnd();
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // One pixel inside the work area's bottom-right corner, where a menu opened right and down
    // would not fit.
    CKvoPPopupMenu* second = manager.ShowPopupMenu(menu, work.right - 1, work.bottom - 1, frame);
    ASSERT_NE(second, nullptr);
    Pump();
    EXPECT_FALSE(::IsWindow(firstWnd)) << "one context menu at a time";
    CRect rect;
    second->GetWindowRect(&rect);
    RECT menuArea;
    second->GetMenuBar()->GetWindowRect(&menuArea);
    const int border = CKvoPVisualManager::GetInstance()->GetPopupMenuBorderSize();
    // The menu flips left: its item bar's right edge plus the border lands exactly on the point's
    // x.
    EXPECT_EQ(menuArea.right + border, work.right - 1) << "1 pixel inside the right edge";
    EXPECT_LE(menuArea.bottom + border, (int)work.bottom - 1) << "opens upward from the point";
    // A context popup has no parent item to drop from.
    EXPECT_EQ(second->GetDropDirection(), CKvoPPopupMenu::DROP_NONE);
    second->SendMessage(WM_CLOSE);
    Pump();
    ::DestroyMenu(menu);
}

TEST_F(MenuTest, MenusTallerThanTheWorkAreaScroll) {
    CKvoPContextMenuManager manager;
    // 150 rows, more than the work area can show.
    HMENU menu = MakeMenu(150, 4000);
    CKvoPPopupMenu* popup = manager.ShowPopupMenu(menu, 20, 20, frame);
    ASSERT_NE(popup, nullptr);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect rect;
    popup->GetWindowRect(&rect);
    EXPECT_TRUE(popup->IsScrollable());
    // The window height includes the shadow below the menu, so it is taken off before comparing
    // with the work area.
    EXPECT_LE(rect.Height() - CKvoPVisualManager::GetInstance()->GetMenuShadowDepth(), work.bottom - work.top);
    EXPECT_FALSE(popup->IsScrollUpAvailable()) << "at the first row";
    EXPECT_TRUE(popup->IsScrollDownAvailable());
    // First visible row counts from 0, so three rows down gives 3.
    popup->ScrollRows(3);
    EXPECT_EQ(popup->GetMenuBar()->GetFirstVisibleRow(), 3);
    EXPECT_TRUE(popup->IsScrollUpAvailable());
    popup->ScrollRows(-3);
    EXPECT_FALSE(popup->IsScrollUpAvailable()) << "the scroll-up button goes at the first row";
    // End selects the last item and scrolls it into view.
    popup->SendMessage(WM_KEYDOWN, VK_END);
    // The last of 150 items has index 149.
    EXPECT_EQ(popup->GetMenuBar()->GetHotIndex(), 149);
    EXPECT_GT(popup->GetMenuBar()->GetFirstVisibleRow(), 0);
    EXPECT_FALSE(popup->IsScrollDownAvailable());
    popup->SendMessage(WM_CLOSE);
    Pump();
    ::DestroyMenu(menu);
}

// Sets the popups' animation (and the screen facts it depends on) for one test.
struct AnimationSetting {
    // Saves the global bit depth and remote flag, then sets all three; the defaults give a 24-bit
    // local screen where every animation may run.
    AnimationSetting(CKvoPPopupMenu::AnimationType type, int bitsPerPixel = 24, BOOL remote = FALSE)
        : savedBits(kvoGlobalData.m_nBitsPerPixel), savedRemote(kvoGlobalData.m_bIsRemoteSession) {
        CKvoPPopupMenu::SetAnimationType(type);
        kvoGlobalData.m_nBitsPerPixel = bitsPerPixel;
        kvoGlobalData.m_bIsRemoteSession = remote;
    }
    ~AnimationSetting() {
        // The type is set back to NO_ANIMATION, not to what it was, so later menus open without
        // animation.
        CKvoPPopupMenu::SetAnimationType(CKvoPPopupMenu::NO_ANIMATION);
        kvoGlobalData.m_nBitsPerPixel = savedBits;
        kvoGlobalData.m_bIsRemoteSession = savedRemote;
    }
    int savedBits;
    BOOL savedRemote;
};

TEST_F(MenuTest, AnimationsUncoverThePopupThenShowItsItems) {
    CKvoPContextMenuManager manager;
    HMENU menu = MakeMenu(6, 5001);
    for (auto type : {CKvoPPopupMenu::UNFOLD, CKvoPPopupMenu::SLIDE, CKvoPPopupMenu::FADE}) {
        // Tells which animation failed.
        SCOPED_TRACE(type);
        AnimationSetting setting(type);
        CKvoPPopupMenu* popup = manager.ShowPopupMenu(menu, 100, 100, frame);
        ASSERT_NE(popup, nullptr);
        CKvoPPopupMenuBar* items = popup->GetMenuBar();
        const int shadow = CKvoPVisualManager::GetInstance()->GetMenuShadowDepth();
        // The animation runs up to the final size plus the shadow in both directions.
        const CSize full = popup->GetFinalSize() + CSize(shadow, shadow);
        // Column and row are the step sizes of UNFOLD and SLIDE.
        const int column = items->GetColumnWidth(), row = items->GetRowHeight();
        EXPECT_EQ(popup->GetRunningAnimation(), type);
        EXPECT_FALSE(popup->IsIdle());
        EXPECT_FALSE(items->IsWindowVisible()) << "the items wait for the animation";
        const CSize first = popup->GetAnimationSize();
        // UNFOLD starts one column by one row, SLIDE at full width and one row, FADE at full size.
        switch (type) {
        case CKvoPPopupMenu::UNFOLD: EXPECT_EQ(first, CSize(column, row)); break;
        case CKvoPPopupMenu::SLIDE: EXPECT_EQ(first, CSize(full.cx, row)); break;
        default: EXPECT_EQ(first, full); break;
        }
        popup->UpdateWindow();  // a frame from the pictures
        // One step: UNFOLD grows a column and a row, from column by row to twice each; SLIDE grows
        // a row; FADE reaches 10 percent.
        popup->AnimationStep(1);
        switch (type) {
        case CKvoPPopupMenu::UNFOLD: EXPECT_EQ(popup->GetAnimationSize(), first + CSize(column, row)); break;
        case CKvoPPopupMenu::SLIDE: EXPECT_EQ(popup->GetAnimationSize(), first + CSize(0, row)); break;
        default: EXPECT_EQ(popup->GetFadePercent(), 10); break;
        }
        // The animation timer runs the remaining steps while PumpUntil pumps.
        ASSERT_TRUE(PumpUntil([&] { return popup->IsIdle(); })) << "the timer finishes it";
        EXPECT_EQ(popup->GetRunningAnimation(), CKvoPPopupMenu::NO_ANIMATION);
        EXPECT_TRUE(items->IsWindowVisible());
        EXPECT_EQ(popup->GetAnimationSize(), full);
        popup->SendMessage(WM_CLOSE);
        Pump();
    }

    // No animation where it cannot run: fading on 8 bits per pixel, any on a remote display.
    struct Case {
        CKvoPPopupMenu::AnimationType type;
        int bits;
        BOOL remote;
        CKvoPPopupMenu::AnimationType want;
    } cases[] = {{CKvoPPopupMenu::FADE, 8, FALSE, CKvoPPopupMenu::NO_ANIMATION},
                 {CKvoPPopupMenu::UNFOLD, 8, FALSE, CKvoPPopupMenu::UNFOLD},
                 {CKvoPPopupMenu::SLIDE, 24, TRUE, CKvoPPopupMenu::NO_ANIMATION}};
    // Each case: requested type, bits per pixel, remote flag and the animation expected to run.
    for (const auto& t : cases) {
        AnimationSetting setting(t.type, t.bits, t.remote);
        CKvoPPopupMenu* popup = manager.ShowPopupMenu(menu, 100, 100, frame);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetRunningAnimation(), t.want) << t.type << " at " << t.bits << " bits";
        // The items show at once exactly when no animation runs.
        EXPECT_EQ(popup->GetMenuBar()->IsWindowVisible() != FALSE, t.want == CKvoPPopupMenu::NO_ANIMATION);
        EXPECT_EQ(CKvoPPopupMenu::GetAnimationType(), t.type) << "the choice itself stays";
        popup->SendMessage(WM_CLOSE);
        Pump();
    }

    // Flipped at the bottom-right corner, an unfolding popup grows from there.
    {
        AnimationSetting setting(CKvoPPopupMenu::UNFOLD);
        RECT work;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        CKvoPPopupMenu* popup = manager.ShowPopupMenu(menu, work.right - 1, work.bottom - 1, frame);
        ASSERT_NE(popup, nullptr);
        // At the corner the popup flips left and up, so unfolding grows leftward and upward from
        // the point.
        EXPECT_FALSE(popup->IsAnimatingRightward());
        EXPECT_FALSE(popup->IsAnimatingDownward());
        popup->SendMessage(WM_CLOSE);
        Pump();
    }
    ::DestroyMenu(menu);

    // A sub-menu opened with Right comes at once.
    AnimationSetting setting(CKvoPPopupMenu::SLIDE);
    // The setting stays alive to the test's end, across the keyboard-opened menus.
    bar->SetFocus();
    MSG down{bar->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    ASSERT_TRUE(bar->PreTranslateMessage(&down));
    CKvoPPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    // A top-level menu opened by key still animates.
    EXPECT_EQ(file->GetRunningAnimation(), CKvoPPopupMenu::SLIDE);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RIGHT));
    ASSERT_NE(Active(), file);
    // A sub-menu opened with Right skips the animation, though the chosen type stays SLIDE.
    EXPECT_EQ(Active()->GetRunningAnimation(), CKvoPPopupMenu::NO_ANIMATION);
    EXPECT_EQ(CKvoPPopupMenu::GetAnimationType(), CKvoPPopupMenu::SLIDE);
}

// The show delay comes from the desktop settings; the test restores what it found.
class ShowDelay {
public:
    // Opens or creates the desktop settings key and saves MenuShowDelay, if present, for the
    // destructor.
    ShowDelay() {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                          nullptr);
        DWORD size = sizeof(m_saved);
        // m_had records whether the value existed; a missing one is deleted again rather than
        // written.
        m_had = ::RegQueryValueExW(m_key, L"MenuShowDelay", nullptr, nullptr, (BYTE*)m_saved, &size) == ERROR_SUCCESS;
    }
    ~ShowDelay() {
        if (m_had)
            ::RegSetValueExW(m_key, L"MenuShowDelay", 0, REG_SZ, (const BYTE*)m_saved,
                             (DWORD)((wcslen(m_saved) + 1) * sizeof(wchar_t)));
        else
            ::RegDeleteValueW(m_key, L"MenuShowDelay");
        ::RegCloseKey(m_key);
        // Drops the cached delay so later reads do not see the test's value.
        CKvoPPopupMenuBar::ResetMenuShowDelay();
    }
    // Writes value, or deletes it for null, drops the cache and answers the delay the popup bar
    // then reads.
    int With(const wchar_t* value) {
        if (value)
            ::RegSetValueExW(m_key, L"MenuShowDelay", 0, REG_SZ, (const BYTE*)value,
                             (DWORD)((wcslen(value) + 1) * sizeof(wchar_t)));
        else
            ::RegDeleteValueW(m_key, L"MenuShowDelay");
        CKvoPPopupMenuBar::ResetMenuShowDelay();
        return CKvoPPopupMenuBar::GetMenuShowDelay();
    }

private:
    HKEY m_key = nullptr;
    wchar_t m_saved[32] = {};
    bool m_had = false;
};

TEST_F(MenuTest, TheShowDelayFollowsTheDesktopSettingWithinLimits) {
    ShowDelay delay;
    // Each case: registry text, or null for none, and the delay expected: 500 when missing, 5000
    // for values above it or negative, others as written, 0 included.
    struct Case {
        const wchar_t* value;
        int want;
    } cases[] = {{nullptr, 500}, {L"9000", 5000}, {L"-3", 5000}, {L"400", 400}, {L"0", 0}};
    for (const auto& t : cases) EXPECT_EQ(delay.With(t.value), t.want) << (t.value ? "value" : "missing");

    // With 300 ms a hovered sub-menu waits that long, and the open one closes 299 ms after the
    // mouse left it.
    delay.With(L"300");
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    CKvoPPopupMenuBar* items = file->GetMenuBar();
    auto* recent = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, items->GetButton(2));
    const CPoint at = ItemCentre(file, 2);
    SendMouse(items, WM_MOUSEMOVE, at);
    // Timed from the second move, the one that hovers Recent and starts the delay.
    const DWORD start = ::GetTickCount();
    SendMouse(items, WM_MOUSEMOVE, at + CPoint(1, 0));
    ASSERT_TRUE(PumpUntil([&] { return recent->GetPopupMenu() != nullptr; }));
    // 250 rather than 300 leaves room for the tick count's coarse resolution.
    EXPECT_GE(::GetTickCount() - start, 250u) << "opened after the delay";
    const CPoint open = ItemCentre(file, 1);
    // Moving to Open leaves Recent, whose popup closes only after a delay.
    SendMouse(items, WM_MOUSEMOVE, open);
    EXPECT_NE(recent->GetPopupMenu(), nullptr) << "still open right after the mouse left";
    // Recent is the item whose close is pending.
    EXPECT_EQ(items->GetDelayedCloseItem(), recent);
    // Pumps until the delayed close fires.
    ASSERT_TRUE(PumpUntil([&] { return recent->GetPopupMenu() == nullptr; }));
}

}  // namespace
