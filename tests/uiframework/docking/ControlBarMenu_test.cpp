// A bar's own context menu: a right-click on the bar offers float, dock, auto-hide and hide,
// each enabled and checked by the bar's state, and the item chosen moves or hides the bar.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"

namespace {

// Clicks the item at a position of the open menu, as the mouse does.
void ClickItem(int position) {
    if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu()) ClickMenuItem(popup, position);
}

void Escape() {
    if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu()) popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
}

// The states of the four items, as the menu of the bar has them.
struct ItemStates {
    UINT floatItem, dockItem, autoHideItem, hideItem;
};
ItemStates StatesOf(CKvoPControlBar* bar) {
    HMENU menu = bar->BuildControlBarMenu();
    auto state = [menu](UINT id) { return ::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED); };
    ItemStates states{state(CKvoPControlBar::kMenuFloat), state(CKvoPControlBar::kMenuDock),
                      state(CKvoPControlBar::kMenuAutoHide), state(CKvoPControlBar::kMenuHide)};
    ::DestroyMenu(menu);
    return states;
}

struct BarMenuFixture : FrameFixture {
    CKvoPContextMenuManager manager;
    void SetUp() override {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    // A right-click on the bar with the steps run while its menu is open.
    void RightClick(CKvoPControlBar* bar, std::vector<std::function<void()>> steps) {
        CRect rect;
        bar->GetWindowRect(&rect);
        RunWithSteps(30, std::move(steps), [&] {
            bar->SendMessage(WM_CONTEXTMENU, (WPARAM)bar->m_hWnd, MAKELPARAM(rect.left + 10, rect.top + 10));
        });
        Pump();
    }
};

}  // namespace

// Which items are offered, for bars of each kind and place.
TEST_F(BarMenuFixture, TheItemsFollowWhatTheBarMayDoAndWhereItIs) {
    CFixedBar* all = NewBar(120, 24, 0xE820);
    CFixedBar* fixed = NewBar(120, 24, 0xE821, 0, KvoBarCanResize);
    CFixedBar* floating = NewBar(120, 24, 0xE822);
    CKvoPDockingControlBar* pane = NewPane(frame, 150, 200, 0xE823);
    frame->DockControlBar(all, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(fixed, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(floating, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(floating->FloatControlBar(CRect(400, 300, 520, 324), KvoDockByMenu, true));
    Pump();
    const UINT on = 0, grey = MF_GRAYED, checked = MF_CHECKED;
    struct Case {
        const char* what;
        CKvoPControlBar* bar;
        ItemStates want;
    } cases[] = {
        // No side of this frame has an auto-hide strip: auto-hide is never offered.
        {"docked, may do all", all, {on, checked, grey, on}},
        {"may neither float nor close", fixed, {grey, checked, grey, grey}},
        {"floating", floating, {checked, on, grey, on}},
        {"a docked pane", pane, {on, checked, grey, on}},
    };
    for (const Case& c : cases) {
        const ItemStates got = StatesOf(c.bar);
        EXPECT_EQ(got.floatItem, c.want.floatItem) << c.what;
        EXPECT_EQ(got.dockItem, c.want.dockItem) << c.what;
        EXPECT_EQ(got.autoHideItem, c.want.autoHideItem) << c.what;
        EXPECT_EQ(got.hideItem, c.want.hideItem) << c.what;
    }
}

// Float, dock and hide chosen from the menu of a right-click; without a context-menu manager
// the bar shows no menu of its own.
TEST_F(BarMenuFixture, ChosenItemsFloatDockAndHideTheBar) {
    CFixedBar* bar = NewBar(120, 24, 0xE824);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    Pump();
    bar->RecentPlacement().recentFloatingRect = CRect(420, 320, 540, 344);

    RightClick(bar, {[] { ClickItem(0); }});
    ASSERT_NE(bar->GetParentMiniFrame(), nullptr) << "Float";
    CRect floatingRect;
    bar->GetParentMiniFrame()->GetWindowRect(&floatingRect);
    EXPECT_EQ(floatingRect.TopLeft(), CPoint(420, 320));

    RightClick(bar, {[] { ClickItem(1); }});
    EXPECT_EQ(bar->GetParentMiniFrame(), nullptr) << "Dock";
    EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));

    RightClick(bar, {[] { ClickItem(2); }, [] { Escape(); }});
    EXPECT_TRUE(bar->IsWindowVisible()) << "auto-hide is greyed: the click does nothing";
    EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));

    RightClick(bar, {[] { ClickItem(3); }});
    EXPECT_FALSE(bar->IsWindowVisible()) << "Hide";

    CKvoPContextMenuManager* saved = kvoContextMenuManager;
    kvoContextMenuManager = nullptr;
    EXPECT_FALSE(bar->OnShowControlBarMenu(CPoint(10, 10)));
    kvoContextMenuManager = saved;
}
