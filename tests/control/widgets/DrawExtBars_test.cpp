// The control's thin bars: the tab window's colours and the pen bar's docking.
#include <gtest/gtest.h>
#include "control/res/CommandIds.h"
#include "control/widgets/DrawExtBars.h"

// The active tab moves 1, 2, 0, and after each move the test checks that the new tab is dark and
// the tab it left turned light again, so a colour must follow the active state and not stick once
// set.
TEST(DrawExtTabWnd, TheActiveTabIsDarkAndTabsLeftBehindStayLight) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"tabs", WS_POPUP, CRect(0, 0, 420, 300), nullptr, 0));
    // It is created as a child of parent, so parent.DestroyWindow() at the end takes the tab
    // window and its pages down with it.
    auto* tabs = new CDrawExtTabWnd;
    ASSERT_TRUE(tabs->Create(CKvoPTabWnd::STYLE_3D, CRect(0, 0, 400, 200), &parent, 100));
    CWnd pages[3];
    for (int i = 0; i < 3; ++i) {
        // Each page is a child of the tab window, with IDs 10, 11 and 12, and all three get the
        // same label.
        ASSERT_TRUE(pages[i].Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), tabs, 10 + i));
        tabs->AddTab(&pages[i], L"Page");
    }
    // These are the same top and bottom colours that CDrawExtDialog::ColorAt gives for heights 0
    // and 200.
    const COLORREF dark = RGB(187, 208, 238), light = RGB(234, 239, 245);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_EQ(tabs->GetTabBkColor(1), dark);
    ASSERT_TRUE(tabs->SetActiveTab(2));
    EXPECT_EQ(tabs->GetTabBkColor(2), dark);
    EXPECT_EQ(tabs->GetTabBkColor(1), light) << "left behind";
    ASSERT_TRUE(tabs->SetActiveTab(0));
    EXPECT_EQ(tabs->GetTabBkColor(0), dark);
    EXPECT_EQ(tabs->GetTabBkColor(2), light);
    parent.DestroyWindow();
}

TEST(DrawExtPenBar, WithAnOwnerFrameDockingHidesTheBarInstead) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CDrawExtPenBar bar;
    EXPECT_FALSE(bar.HasOwnerFrame());
    bar.SetOwnerFrame(&owner);
    EXPECT_TRUE(bar.HasOwnerFrame());
    // With an owner frame set, DockToBar returns true even for null arguments: it stands in for a
    // finished dock.
    EXPECT_TRUE(bar.DockToBar(nullptr, nullptr, 0)) << "counts as done";
    MSG msg;
    // PeekMessage only finds posted messages in the queue, so this shows the command was posted to
    // the owner and not sent; PM_REMOVE takes it off the queue so nothing handles it later.
    ASSERT_TRUE(::PeekMessageW(&msg, owner.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), ID_PEN_MODE) << "the pen-bar command hides it";
    owner.DestroyWindow();
}
