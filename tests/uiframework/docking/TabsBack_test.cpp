// Tabs that leave a tabbed pane: "Float" in the bar menu takes only the active tab out, and a
// tab double-clicked in a tabbed pane of a group frame goes back to where it was docked.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/TabbedControlBar.h"

namespace {

struct TabsBackFixture : FrameFixture {
    CKvoPDockingControlBar *a = nullptr, *b = nullptr, *c = nullptr;
    CKvoPTabbedControlBar* tabbed = nullptr;
    void SetUp() override {
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        a = NewPane(frame, 200, 300, 0x2500);
        b = NewPane(frame, 200, 300, 0x2501);
        c = NewPane(frame, 200, 300, 0x2502);
        for (CKvoPDockingControlBar* pane : {a, b, c}) pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        CKvoPDockingControlBar* made = nullptr;
        ASSERT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &made), b);
        ASSERT_EQ(c->AttachToTabWnd(a, KvoDockByMouse, TRUE), c);
        tabbed = DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, made);
        ASSERT_NE(tabbed, nullptr);
        Pump();
    }
};

}  // namespace

TEST_F(TabsBackFixture, FloatFromTheBarMenuTakesOnlyTheActiveTabOut) {
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    tabs->SetActiveTab(1);
    ASSERT_EQ(tabs->GetTabWnd(1), b);
    tabbed->RunControlBarMenuCommand(CKvoPControlBar::kMenuFloat);
    Pump();
    EXPECT_NE(b->GetParentMiniFrame(), nullptr) << "the active tab floats";
    EXPECT_FALSE(b->IsTabbed());
    EXPECT_EQ(tabbed->GetParentMiniFrame(), nullptr) << "the tabbed pane stays docked";
    EXPECT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_TRUE(tabbed->IsWindowVisible());
}

TEST_F(TabsBackFixture, ATabDoubleClickedInAGroupFrameDocksBack) {
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(350, 150, 600, 450), KvoDockByMenu, true));
    Pump();
    ASSERT_NE(DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, tabbed->GetParentMiniFrame()), nullptr);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    ASSERT_EQ(tabs->GetTabWnd(0), a);
    tabs->SetActiveTab(0);  // a double click takes the active tab
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    tabs->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(tab.CenterPoint().x, tab.CenterPoint().y));
    Pump();
    EXPECT_EQ(a->GetParentMiniFrame(), nullptr) << "not floated again";
    EXPECT_NE(a->GetDefaultSlider(), nullptr) << "docked";
    EXPECT_EQ(a->GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_TRUE(a->IsWindowVisible());
    EXPECT_EQ(tabs->GetTabsNum(), 2);
}
