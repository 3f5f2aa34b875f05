// Shortened menus (rarely used items left out behind the show-all item), palette menus, the
// menu bar's help combo and the accessibility messages of popup menus and the menu bar, on a
// real frame with its menu bar.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/HelpComboBoxButton.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ShowAllButton.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace {

const UINT kFeaturesTestMenu = 910;
// These IDs lie inside the first ON_COMMAND_RANGE (1001-1005), so CUsageFrame records them when
// they run.
const UINT kNew = 1001, kOpen = 1002, kExit = 1005;
// The seven palette commands are 1101..1107, matching the second command range. The palette test
// picks kFirstPaletteId + 5, which is 1106.
const UINT kFirstPaletteId = 1101;

// Frame that records each command it receives and each accessibility request sent to it, so tests
// can check what the menus sent.
class CUsageFrame : public CKvoPFrameWnd {
public:
    std::vector<UINT> commands;
    // Requests are copied by value, so checks made after SendMessage never read through the lParam
    // pointer.
    std::vector<KvoAccessibleRequest> requests;

protected:
    // IDs are appended in arrival order. Tests compare the whole vector, so one click must produce
    // exactly one entry.
    void OnMenuCommand(UINT id) { commands.push_back(id); }
    LRESULT OnGetObject(WPARAM, LPARAM lParam) {
        // lParam of the registered message is read as a KvoAccessibleRequest. Returning 0 is what
        // the WM_GETOBJECT checks expect back from the popup.
        requests.push_back(*reinterpret_cast<const KvoAccessibleRequest*>(lParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Both ranges are inclusive. A command outside them never reaches OnMenuCommand and so never shows
// up in commands.
BEGIN_MESSAGE_MAP(CUsageFrame, CKvoPFrameWnd)
ON_COMMAND_RANGE(1001, 1005, OnMenuCommand)
ON_COMMAND_RANGE(1101, 1107, OnMenuCommand)
ON_REGISTERED_MESSAGE(KVO_M_GETOBGECT, OnGetObject)
END_MESSAGE_MAP()

std::vector<UINT> ItemIds(CKvoPPopupMenu* popup) {
    std::vector<UINT> ids;
    // Separators come out as 0 and sub-menu titles as (UINT)-1, which is how the expected lists
    // below spell them.
    for (int i = 0; i < popup->GetMenuItemCount(); i++) ids.push_back(popup->GetMenuItem(i)->m_nID);
    return ids;
}

// A frame with the test menu on its menu bar, and a usage history in which New is a basic
// command, Exit is used often and Open never: Open is the File menu's rarely used item.
class MenuFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        // The usage counter and basic commands are static and shared by every test, so they are
        // reset first. Ten uses of Exit and New marked as basic leave Open as the only rarely used
        // item.
        CKvoPToolBar::GetUsageCounter().Reset();
        CKvoPToolBar::ResetBasicCommands();
        CKvoPToolBar::AddBasicCommand(kNew);
        for (int i = 0; i < 10; i++) CKvoPToolBar::AddCommandUsage(kExit);
        // Show-all off with recently-used menus on is the state in which popups are shortened.
        CKvoPMenuBar::SetShowAllCommands(FALSE);
        CKvoPMenuBar::SetRecentlyUsedMenus(TRUE);
        frame = new CUsageFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"usage", WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450), nullptr,
                                  MAKEINTRESOURCEW(kFeaturesTestMenu)));
        ASSERT_TRUE(DockNewMenuBar(frame, bar));
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
    }
    void TearDown() override {
        // Any open popup is closed before the bar and frame go. The static settings are then put
        // back so the next test starts from the same state.
        CloseActiveMenu();
        DestroyBarAndFrame(bar, frame);
        CKvoPToolBar::GetUsageCounter().Reset();
        CKvoPToolBar::ResetBasicCommands();
        CKvoPMenuBar::SetShowAllCommands(FALSE);
    }
    CKvoPPopupMenu* OpenFile() { return ClickFirstTitle(bar); }

    CUsageFrame* frame = nullptr;
    CKvoPMenuBar* bar = nullptr;
};

TEST_F(MenuFeatures, AShortenedMenuEndsWithTheShowAllItemWhichBringsBackTheRest) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    // New, Recent (a sub-menu), separator, Exit, and the show-all item; Open is left out.
    EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, (UINT)-1, 0, kExit, 0}));
    EXPECT_FALSE(file->GetMenuBar()->AreAllCommandsShown());
    // Index of the show-all item, the last entry of the shortened menu.
    const int last = file->GetMenuItemCount() - 1;
    auto* showAll = DYNAMIC_DOWNCAST(CKvoPShowAllButton, file->GetMenuItem(last));
    ASSERT_NE(showAll, nullptr);
    // The shortened menu holds no rare item, so there is nothing to highlight.
    EXPECT_TRUE(file->GetMenuBar()->GetRarelyUsedRuns().empty()) << "nothing rare is shown yet";

    // 50 pixels wide whatever the menu; laid out over the whole column like every item.
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // The reported width of 50 is smaller than the laid-out width checked two lines down, so
    // layout stretches the item to the column.
    EXPECT_EQ(CSize(showAll->OnCalculateSize(&dc, CSize(23, 22), TRUE)).cx, 50);
    EXPECT_EQ(showAll->Rect().Width(), file->GetMenuItem(0)->Rect().Width());
    EXPECT_GT(showAll->Rect().Width(), 50);
    // Its tooltip names the key that does the same.
    CString tip;
    ASSERT_TRUE(showAll->GetCustomToolTipText(tip));
    // Find returns -1 when the text is absent, so a result of 0 or more means the tip contains
    // "+Down".
    EXPECT_GE(tip.Find(L"+Down"), 0) << tip.GetString();

    // A click: the same popup shows every item, the rarely used Open highlighted as a run.
    ClickMenuItem(file, last);
    Pump();
    ASSERT_TRUE(::IsWindow(file->GetSafeHwnd())) << "the popup stays open";
    // Open now sits second and the show-all item is gone, so the count stays at five.
    EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}));
    EXPECT_TRUE(file->GetMenuBar()->AreAllCommandsShown());
    EXPECT_TRUE(CKvoPMenuBar::IsShowAllCommands());
    // Exactly one run, covering just Open at index 1.
    const std::vector<CRect> runs = file->GetMenuBar()->GetRarelyUsedRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], file->GetMenuItem(1)->Rect());
    EXPECT_TRUE(frame->commands.empty()) << "showing all runs no command";
}

TEST_F(MenuFeatures, KeysReachLeftOutItemsAndCtrlDownShowsThem) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    // GetHiddenItemCommand maps a key letter to the command of a left-out item. It gives 0 when
    // the letter's item is already on show.
    EXPECT_EQ(file->GetMenuBar()->GetHiddenItemCommand(L'O'), kOpen);
    EXPECT_EQ(file->GetMenuBar()->GetHiddenItemCommand(L'N'), 0u) << "shown items keep their own keys";

    // Ctrl+Down shows every item.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // Ctrl is faked by setting the high bit of its entry in the thread's keyboard state around the
    // synchronous SendMessage. The old byte is then restored so later keys are not read as
    // Ctrl-held.
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    file->SendMessage(WM_KEYDOWN, VK_DOWN);
    keys[VK_CONTROL] = control;
    ::SetKeyboardState(keys);
    EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}));
    file->SendMessage(WM_CLOSE);
    Pump();

    // Shortened again once the menus have closed and the bar let go: the left-out item's key
    // still runs it.
    CKvoPMenuBar::SetShowAllCommands(FALSE);
    file = OpenFile();
    ASSERT_NE(file, nullptr);
    ASSERT_FALSE(file->GetMenuBar()->AreAllCommandsShown());
    // The key of the hidden Open item runs Open from the shortened popup, and it is run exactly
    // once.
    file->SendMessage(WM_KEYDOWN, 'O');
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOpen});
}

TEST_F(MenuFeatures, RestingOnTheShowAllItemShowsEverythingAfterADelay) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    const int last = file->GetMenuItemCount() - 1;
    CKvoPPopupMenuBar* items = file->GetMenuBar();
    const CPoint at = items->GetItemRect(last).CenterPoint();
    SendMouse(items, WM_MOUSEMOVE, at);
    // Two moves inside the item. After them the bar holds the show-all item as its delayed-open
    // item, which is checked next.
    SendMouse(items, WM_MOUSEMOVE, at + CPoint(1, 0));
    EXPECT_EQ(items->GetDelayedOpenItem(), file->GetMenuItem(last));
    // Waits for the delayed opening. The condition needs both all five items and the all-shown
    // state.
    ASSERT_TRUE(PumpUntil([&] { return file->GetMenuItemCount() == 5 && items->AreAllCommandsShown(); }));
    EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}));
}

TEST_F(MenuFeatures, ADoubleClickOnAMenuTitleOpensTheWholeMenu) {
    const CPoint at = bar->GetItemRect(0).CenterPoint();
    SendMouse(bar, WM_MOUSEMOVE, at);
    bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump();
    // A double click on a title turns on the static show-all flag as well as opening the full
    // menu.
    EXPECT_TRUE(CKvoPMenuBar::IsShowAllCommands());
    auto* title = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(title, nullptr);
    CKvoPPopupMenu* file = title->GetPopupMenu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}));
}

TEST_F(MenuFeatures, NothingIsLeftOutWhenTheMenusShowAllOrNotRecentlyUsedOnes) {
    // With show-all on, or recently-used menus off, nothing is left out. Runs appear only when
    // recently used is on, so {TRUE, TRUE} gives a run and {FALSE, FALSE} gives none.
    const struct { BOOL showAll, recentlyUsed; } cases[] = {{TRUE, TRUE}, {FALSE, FALSE}};
    for (const auto& c : cases) {
        CKvoPMenuBar::SetShowAllCommands(c.showAll);
        CKvoPMenuBar::SetRecentlyUsedMenus(c.recentlyUsed);
        CKvoPPopupMenu* file = OpenFile();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ItemIds(file), (std::vector<UINT>{kNew, kOpen, (UINT)-1, 0, kExit}))
            << c.showAll << " " << c.recentlyUsed;
        EXPECT_EQ(file->GetMenuBar()->GetRarelyUsedRuns().empty(), !c.recentlyUsed)
            << "rare items are highlighted only in recently-used menus";
        file->SendMessage(WM_CLOSE);
        Pump();
    }
    // TearDown does not restore this setting, so the test puts it back itself.
    CKvoPMenuBar::SetRecentlyUsedMenus(TRUE);
}

TEST_F(MenuFeatures, PopupsAnswerTheAccessibilityMessages) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    CKvoPPopupMenuBar* items = file->GetMenuBar();
    CPoint second = items->GetItemRect(1).CenterPoint();
    items->ClientToScreen(&second);
    // The hit test takes screen coordinates in lParam and answers an item index. The centre of
    // item 1 gives 1, and a point 20 pixels beyond the popup's bottom-right corner gives -1.
    EXPECT_EQ(file->SendMessage(KVO_M_ACCHITTEST, 0, MAKELPARAM(second.x, second.y)), 1);
    CRect window;
    file->GetWindowRect(&window);
    EXPECT_EQ(file->SendMessage(KVO_M_ACCHITTEST, 0, MAKELPARAM(window.right + 20, window.bottom + 20)), -1);
    // In the shortened menu index 3 is Exit and index 2 the separator. The state answered is the
    // item's m_nStyle, and an index out of range (99 or -1) gives -1.
    EXPECT_EQ(file->SendMessage(KVO_M_ACCGETSTATE, 3), (LRESULT)file->GetMenuItem(3)->m_nStyle);
    EXPECT_NE(file->SendMessage(KVO_M_ACCGETSTATE, 2) & TBBS_SEPARATOR, 0);
    EXPECT_EQ(file->SendMessage(KVO_M_ACCGETSTATE, 99), -1);
    EXPECT_EQ(file->SendMessage(KVO_M_ACCGETSTATE, (WPARAM)-1), -1);

    // A client's request goes to the frame with what it needs to answer.
    ASSERT_TRUE(file->CreateMenuHandle());
    // CreateMenuHandle builds an owned HMENU with one entry per item.
    EXPECT_EQ(::GetMenuItemCount(file->GetOwnedMenu()), file->GetMenuItemCount());
    // WM_GETOBJECT for the client object is passed to the frame as a request carrying the popup,
    // wParam, object id, dwKind 1 and the owned menu. The popup returns the frame's answer, here
    // 0.
    EXPECT_EQ(file->SendMessage(WM_GETOBJECT, 7, OBJID_CLIENT), 0);
    ASSERT_EQ(frame->requests.size(), 1u);
    EXPECT_EQ(frame->requests[0].pWnd, file);
    EXPECT_EQ(frame->requests[0].wParam, 7u);
    EXPECT_EQ(frame->requests[0].lObjectId, OBJID_CLIENT);
    EXPECT_EQ(frame->requests[0].dwKind, 1u);
    EXPECT_EQ(frame->requests[0].hOwnedMenu, file->GetOwnedMenu());
    EXPECT_EQ(file->SendMessage(WM_GETOBJECT, 0, OBJID_WINDOW), 0);
    EXPECT_EQ(frame->requests.size(), 1u) << "only the client object is asked for";
}

// A toolbar button whose menu opens as a palette of seven commands in two rows.
TEST_F(MenuFeatures, APaletteLaysItsItemsInRowsAndTakesTheChosenCommand) {
    HMENU palette = ::CreatePopupMenu();
    // Seven entries with the same text. The menu is destroyed right after the button is built, yet
    // the button still lays out all seven, so it keeps its own items.
    for (UINT i = 0; i < 7; i++) ::AppendMenuW(palette, MF_STRING, kFirstPaletteId + i, L"&Colour");
    CKvoPToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
    CKvoPToolbarMenuButton button(kFirstPaletteId, palette, -1, L"Colours");
    button.m_bMenuPaletteMode = TRUE;
    button.m_nPaletteRows = 2;
    ::DestroyMenu(palette);
    // The button is inserted as the toolbar's first, at index 0.
    ASSERT_EQ(toolbar.InsertButton(button), 0);
    frame->DockControlBar(&toolbar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    auto* onBar = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, toolbar.GetButton(0));
    ASSERT_NE(onBar, nullptr);
    ASSERT_TRUE(onBar->OpenPopupMenu(&toolbar));
    Pump();
    CKvoPPopupMenu* popup = onBar->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    EXPECT_TRUE(items->IsPaletteMode());
    ASSERT_EQ(items->GetCount(), 7);
    // 7 / 2 rounds to 4 items in the first row, 3 in the second.
    std::vector<int> rowTops;
    for (int i = 0; i < 7; i++) rowTops.push_back(items->GetItemRect(i).top);
    for (int i = 1; i < 4; i++) EXPECT_EQ(rowTops[i], rowTops[0]) << i;
    for (int i = 5; i < 7; i++) EXPECT_EQ(rowTops[i], rowTops[4]) << i;
    EXPECT_GT(rowTops[4], rowTops[0]);
    // The second row starts at the same x as the first, and items run rightwards within a row.
    EXPECT_EQ(items->GetItemRect(4).left, items->GetItemRect(0).left);
    EXPECT_GT(items->GetItemRect(1).left, items->GetItemRect(0).left);

    // Torn off, the palette floats in its two rows.
    CKvoPToolBar* torn = popup->CreateTearOffBar(frame, 0xE990, L"Colours");
    ASSERT_NE(torn, nullptr);
    // Floated at a 10 x 10 rectangle. KvoWrapFloatingPalette then re-wraps the torn-off bar into 2
    // rows, again 4 items then 3.
    ASSERT_TRUE(torn->FloatControlBar(CRect(300, 300, 310, 310), KvoDockByRect));
    KvoWrapFloatingPalette(torn, 2);
    std::vector<int> tornTops;
    for (int i = 0; i < torn->GetCount(); i++) tornTops.push_back(torn->GetItemRect(i).top);
    ASSERT_EQ(tornTops.size(), 7u);
    for (int i = 1; i < 4; i++) EXPECT_EQ(tornTops[i], tornTops[0]) << i;
    for (int i = 5; i < 7; i++) EXPECT_EQ(tornTops[i], tornTops[4]) << i;
    EXPECT_GT(tornTops[4], tornTops[0]);
    torn->DestroyWindow();
    // The torn-off bar comes back on the heap and the test owns it, so it destroys the window and
    // then deletes the object.
    delete torn;

    // The chosen command becomes the button's own and runs.
    ClickMenuItem(popup, 5);
    Pump();
    // Item 5 is command 1106. The button takes it as its own ID, and the frame receives it exactly
    // once.
    EXPECT_EQ(onBar->m_nID, kFirstPaletteId + 5);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kFirstPaletteId + 5});
    toolbar.DestroyWindow();
}

TEST_F(MenuFeatures, TheHelpComboSitsAtTheRightEndAndKeepsItsPrompt) {
    const UINT kAsk = 1201;
    bar->SetHelpCombo(kAsk, 120, L"Type a question");
    // Rebuilding the bar from its menu is what adds the configured combo as the last button.
    bar->CreateFromMenu(bar->GetMenu(), FALSE, TRUE);
    frame->RecalcLayout();
    CHelpComboBoxButton* help = bar->GetHelpCombo();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(bar->ButtonToIndex(help), bar->GetCount() - 1);
    EXPECT_EQ(help->m_nID, kAsk);
    EXPECT_STREQ(help->GetPrompt().GetString(), L"Type a question");
    // The low two bits of the style hold the combo kind, which must be a drop-down.
    EXPECT_EQ(help->m_dwStyle & 3, (DWORD)CBS_DROPDOWN);
    CRect client;
    bar->GetClientRect(&client);
    // The combo sits flush with the client's right edge at exactly the configured width, and the
    // titles stay to its left.
    EXPECT_EQ(help->Rect().right, client.right);
    EXPECT_EQ(help->Rect().Width(), 120);
    EXPECT_LT(bar->GetItemRect(1).right, help->Rect().left) << "the titles stay left of it";
    // Rebuilding the bar adds no second one.
    bar->CreateFromMenu(bar->GetMenu(), FALSE, TRUE);
    int combos = 0;
    for (int i = 0; i < bar->GetCount(); i++)
        combos += DYNAMIC_DOWNCAST(CHelpComboBoxButton, bar->GetButton(i)) != nullptr;
    EXPECT_EQ(combos, 1);

    // Its record is the combo's followed by the prompt.
    CMemFile file;
    {
        // Each archive lives in its own braces, so it is closed and flushed before the file is
        // rewound and read.
        CArchive ar(&file, CArchive::store);
        bar->GetHelpCombo()->Serialize(ar);
    }
    file.SeekToBegin();
    CHelpComboBoxButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_STREQ(loaded.GetPrompt().GetString(), L"Type a question");
    EXPECT_EQ(loaded.GetWidth(), 120);
    CHelpComboBoxButton copy;
    // CopyFrom must carry the prompt along with the rest of the button.
    copy.CopyFrom(loaded);
    EXPECT_STREQ(copy.GetPrompt().GetString(), L"Type a question");

    // Docked on a side the combo takes no room.
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    // On a side dock the combo's rectangle collapses to empty.
    EXPECT_TRUE(bar->GetHelpCombo()->Rect().IsRectEmpty());
}

TEST_F(MenuFeatures, TheMenuBarAnswersTheAccessibilityHitTest) {
    CPoint edit = bar->GetItemRect(1).CenterPoint();
    bar->ClientToScreen(&edit);
    // The hit test answers index 1 for the centre of the second title.
    EXPECT_EQ(bar->SendMessage(KVO_M_ACCHITTEST, 0, MAKELPARAM(edit.x, edit.y)), 1);
    CRect window;
    frame->GetWindowRect(&window);
    // A point 5 pixels inside the frame's bottom-right corner is well below the bar docked at the
    // top, so it hits nothing and gives -1.
    EXPECT_EQ(bar->SendMessage(KVO_M_ACCHITTEST, 0, MAKELPARAM(window.right - 5, window.bottom - 5)), -1);
    EXPECT_EQ(bar->SendMessage(WM_GETOBJECT, 0, OBJID_CLIENT), 0) << "no accessibility hook is set";
}

}  // namespace
