// A docked menu bar spans its row: when its frame grows, the titles that were wrapped onto
// further rows of a narrow frame come back onto one row at once, and the bar gets thinner.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "platform/Frame.h"
#include "uiframework/FrameWnd.h"
#include "uiframework/MenuBar.h"

namespace {

const UINT kTestMenu = 910;

TEST(MenuBarWidth, AGrowingFrameUnwrapsTheTitlesInOneLayout) {
    auto* frame = new CKvoPFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"narrow", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 300), nullptr,
                              MAKEINTRESOURCEW(kTestMenu)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    auto* bar = new CKvoPMenuBar;
    ASSERT_TRUE(bar->CreateEx(frame));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    ASSERT_EQ(bar->GetCount(), 2);
    const CRect narrowBar = [&] {
        CRect r;
        bar->GetWindowRect(&r);
        return r;
    }();
    ASSERT_GT(bar->GetItemRect(1).top, bar->GetItemRect(0).top) << "a narrow frame wraps the titles";

    frame->SetWindowPos(nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(bar->GetItemRect(1).top, bar->GetItemRect(0).top) << "one row once the frame is wide";
    CRect wideBar;
    bar->GetWindowRect(&wideBar);
    EXPECT_LT(wideBar.Height(), narrowBar.Height());
    EXPECT_EQ(wideBar.Width(), 600);

    bar->DestroyWindow();
    delete bar;
    frame->DestroyWindow();
    Pump();
}

}  // namespace
