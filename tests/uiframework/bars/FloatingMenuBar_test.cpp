// A floating menu bar opens its popups beside the bar: the last title of a row to the right,
// the first to the left, the others of the first row upwards.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace {

const UINT kTestMenu = 910;  // two titles

}  // namespace

TEST(FloatingMenuBar, PopupsOpenBesideAFloatingBar) {
    auto* frame = new CKvoPFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, L"menus", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr,
                              MAKEINTRESOURCEW(kTestMenu)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPMenuBar bar;
    ASSERT_TRUE(bar.CreateEx(frame));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();
    ASSERT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetFloatingPopupDirection(bar.GetButton(0)), -1) << "docked";

    ASSERT_TRUE(bar.FloatControlBar(CRect(150, 120, 400, 160), KvoDockByMenu, true));
    Pump();
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetFloatingPopupDirection(bar.GetButton(0)), (int)CKvoPPopupMenu::DROP_LEFT);
    EXPECT_EQ(bar.GetFloatingPopupDirection(bar.GetButton(1)), (int)CKvoPPopupMenu::DROP_RIGHT);
    CKvoPToolbarButton stranger;
    EXPECT_EQ(bar.GetFloatingPopupDirection(&stranger), -1);

    // The last title's popup opens right of its button, level with it.
    auto* last = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar.GetButton(1));
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->OpenPopupMenu(&bar));
    ASSERT_TRUE(PumpUntil([&] { return last->GetPopupMenu() && last->GetPopupMenu()->IsWindowVisible(); }));
    CRect button = last->Rect();
    bar.ClientToScreen(&button);
    CRect popup;
    last->GetPopupMenu()->GetWindowRect(&popup);
    EXPECT_EQ(popup.left, button.right);
    EXPECT_LE(std::abs(popup.top - button.top), 2) << "popup " << popup.top << " button " << button.top;
    EXPECT_EQ(last->GetPopupMenu()->GetDropDirection(), (int)CKvoPPopupMenu::DROP_RIGHT);
    last->GetPopupMenu()->SendMessage(WM_CLOSE);
    Pump();
    bar.DestroyWindow();
    frame->DestroyWindow();
    Pump();
}
