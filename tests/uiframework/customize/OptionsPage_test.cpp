/*
 * Tests the options page of the customization sheet. Each check box writes its process-wide
 * toolbar, menu bar or look setting the moment it is clicked. The sheet's flags, the frame's menu
 * bar and whether basic commands exist decide which parts are shown. Resetting the usage data asks
 * first. Every test keeps a SavedSettings object whose destructor puts the settings back and
 * clears the basic commands, since these outlive the page.
 */
#include "uiframework/frames/OptionsPage.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include "platform/MsgBox.h"
#include "platform/PropertySheet.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"
#include "tests/uiframework/customize/SheetRunner.h"

namespace {

// A sheet that is also the page host, reporting whatever flags the test gives it.
class CFlagsSheet : public CPropertySheet, public IKvoPCustomizePageHost {
public:
    explicit CFlagsSheet(UINT flags) : CPropertySheet(L"Customize"), m_flags(flags) {}
    UINT GetCustomizeFlags() const override { return m_flags; }
    UINT m_flags;
};

// The process-wide settings the page writes, put back after each test.
struct SavedSettings {
    // Each member captures its setting while the object is built, before the test changes
    // anything.
    BOOL tips = CKvoPToolBar::IsShowTooltips(), keys = CKvoPToolBar::IsShowShortcutKeys(),
         recent = CKvoPMenuBar::IsRecentlyUsedMenus(), delay = CKvoPMenuBar::IsShowAllCommandsDelay(),
         large = CKvoPToolBar::IsLargeIcons();
    int look = CKvoPVisualManager::GetInstance()->GetLookOption();
    // Puts every captured setting back and empties the basic-command list the tests fill.
    ~SavedSettings() {
        CKvoPToolBar::SetShowTooltips(tips);
        CKvoPToolBar::SetShowShortcutKeys(keys);
        CKvoPMenuBar::SetRecentlyUsedMenus(recent);
        CKvoPMenuBar::SetShowAllCommandsDelay(delay);
        CKvoPToolBar::SetLargeIcons(large);
        CKvoPVisualManager::GetInstance()->SetLookOption(look);
        CKvoPToolBar::ResetBasicCommands();
    }
};

// The menuBar argument goes to the page; with FALSE the tests expect the menus group hidden.
void RunPage(UINT flags, BOOL menuBar, const std::function<void(CKvoPOptionsPage&)>& body) {
    CFlagsSheet sheet(flags);
    CKvoPOptionsPage page(menuBar);
    sheet.AddPage(&page);
    RunHiddenSheet(sheet, [&] { body(page); });
}

HWND OptionItem(CWnd& page, UINT id) {
    return ::GetDlgItem(page.m_hWnd, id);
}

// Not hidden by the page (the sheet itself is never shown).
BOOL Shown(CWnd& page, UINT id) {
    return (::GetWindowLongW(OptionItem(page, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// BM_CLICK toggles the box and sends the page the notification a real click would.
void Click(CWnd& page, UINT id) {
    ::SendMessageW(OptionItem(page, id), BM_CLICK, 0, 0);
}

}  // namespace

TEST(OptionsPage, EachCheckBoxChangesItsSettingAtOnce) {
    SavedSettings saved;
    // The "all" case of the next test shows that flags 0x04, a menu bar and one basic command make
    // every box tested here appear.
    CKvoPToolBar::AddBasicCommand(1000);
    CKvoPToolBar::SetShowTooltips(TRUE);
    CKvoPToolBar::SetShowShortcutKeys(TRUE);
    // Tooltips and recently used menus start on, so one click later turns each off.
    CKvoPMenuBar::SetRecentlyUsedMenus(TRUE);
    CKvoPMenuBar::SetShowAllCommandsDelay(TRUE);
    RunPage(0x04, TRUE, [&](CKvoPOptionsPage& p) {
        const struct {
            UINT id;
            std::function<BOOL()> setting;
        } boxes[] = {
            {IDC_KVOP_OPT_SHORTCUTS, [] { return CKvoPToolBar::IsShowShortcutKeys(); }},
            {IDC_KVOP_OPT_FULL_MENUS_DELAY, [] { return CKvoPMenuBar::IsShowAllCommandsDelay(); }},
            {IDC_KVOP_OPT_LOOK, [] { return (BOOL)(CKvoPVisualManager::GetInstance()->GetLookOption() != 0); }},
            {IDC_KVOP_OPT_LARGE_ICONS, [] { return CKvoPToolBar::IsLargeIcons(); }},
        };
        // Each box is clicked twice: its setting must flip at once and flip back, leaving it as
        // found.
        for (const auto& b : boxes) {
            ASSERT_TRUE(Shown(p, b.id)) << b.id;
            const BOOL before = b.setting();
            Click(p, b.id);
            EXPECT_EQ(b.setting(), !before) << b.id;
            Click(p, b.id);
            EXPECT_EQ(b.setting(), before) << b.id;
        }
        // Tooltips off disables the shortcut box and leaves its setting.
        Click(p, IDC_KVOP_OPT_TOOLTIPS);
        EXPECT_FALSE(CKvoPToolBar::IsShowTooltips());
        EXPECT_FALSE(::IsWindowEnabled(OptionItem(p, IDC_KVOP_OPT_SHORTCUTS)));
        // Only the box is disabled; the shortcut setting keeps its value.
        EXPECT_TRUE(CKvoPToolBar::IsShowShortcutKeys());
        // Recently used menus off disables the delay box.
        Click(p, IDC_KVOP_OPT_RECENT_MENUS);
        EXPECT_FALSE(CKvoPMenuBar::IsRecentlyUsedMenus());
        EXPECT_FALSE(::IsWindowEnabled(OptionItem(p, IDC_KVOP_OPT_FULL_MENUS_DELAY)));
        // Likewise the delay setting survives while its box is disabled.
        EXPECT_TRUE(CKvoPMenuBar::IsShowAllCommandsDelay());
        EXPECT_FALSE(Shown(p, IDC_KVOP_OPT_HIDDEN));
    });
    // The sheet is destroyed without any apply step, and the tooltip change made on the page
    // remains.
    EXPECT_FALSE(CKvoPToolBar::IsShowTooltips()) << "Cancel undoes nothing";
}

TEST(OptionsPage, FlagsAndTheFrameHideParts) {
    SavedSettings saved;
    struct Case {
        const char* what;
        UINT flags;
        BOOL menuBar;
        BOOL basic;
        BOOL menus, look, large;
    };
    // The expected parts per case: with no menu bar the menus group hides; with flags 0 and no
    // basic commands both the menus group and the look box hide; with 0x200 the look and
    // large-icons boxes hide.
    const Case cases[] = {
        {"all", 0x04, TRUE, TRUE, TRUE, TRUE, TRUE},
        {"no menu bar", 0x04, FALSE, TRUE, FALSE, TRUE, TRUE},
        {"no basic commands", 0, TRUE, FALSE, FALSE, FALSE, TRUE},
        {"no large icons", 0x200, TRUE, TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty basic-command list with large icons on.
        CKvoPToolBar::ResetBasicCommands();
        if (c.basic) CKvoPToolBar::AddBasicCommand(1000);
        CKvoPToolBar::SetLargeIcons(TRUE);
        RunPage(c.flags, c.menuBar, [&](CKvoPOptionsPage& p) {
            for (UINT id : {IDC_KVOP_OPT_RECENT_MENUS, IDC_KVOP_OPT_RESET_USAGE, IDC_KVOP_OPT_MENUS_GROUP,
                            IDC_KVOP_OPT_MENUS_LABEL, IDC_KVOP_OPT_FULL_MENUS_DELAY})
                EXPECT_EQ(Shown(p, id) != FALSE, c.menus != FALSE) << id;
            EXPECT_EQ(Shown(p, IDC_KVOP_OPT_LOOK) != FALSE, c.look != FALSE);
            EXPECT_EQ(Shown(p, IDC_KVOP_OPT_LARGE_ICONS) != FALSE, c.large != FALSE);
            // A hidden large-icons box leaves the page's member off, while the global setting
            // stays on.
            if (!c.large) EXPECT_FALSE(p.m_bLargeIcons);
        });
        EXPECT_TRUE(CKvoPToolBar::IsLargeIcons()) << "hiding the box changes no setting";
    }
}

TEST(OptionsPage, ResetOfTheUsageDataAsksFirst) {
    SavedSettings saved;
    CKvoPToolBar::AddBasicCommand(1000);
    // Each round starts from a cleared counter with one recorded use, so the total is 1 after IDNO
    // and 0 after IDYES.
    for (int answer : {IDNO, IDYES}) {
        CKvoPToolBar::GetUsageCounter().Reset();
        CKvoPToolBar::AddCommandUsage(2000);
        CString asked;
        // The comma operator stores the question text and then yields the round's answer.
        AfxSetMessageBoxHook([&](const CString& text, UINT) { return asked = text, answer; });
        RunPage(0, TRUE, [&](CKvoPOptionsPage& p) { Click(p, IDC_KVOP_OPT_RESET_USAGE); });
        // Cleared here, before asked and answer go out of scope.
        AfxSetMessageBoxHook({});
        CString want;
        want.LoadString(IDS_KVOP_RESET_USAGE);
        EXPECT_EQ(asked, want);
        EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetTotal(), answer == IDYES ? 0u : 1u);
    }
    // Leaves the counter empty for later tests.
    CKvoPToolBar::GetUsageCounter().Reset();
}
