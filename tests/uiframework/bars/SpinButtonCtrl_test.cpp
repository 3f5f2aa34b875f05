/*
 * Tests the spin control's draw state as mouse messages reach it, on a 16 by 40 control in a
 * hidden popup parent, with range 0 to 100 and position 50. Each message is sent straight to the
 * control through Send, which packs the point as mouse messages carry it. The tests mask the state
 * with 3 where only the pressed arrow is compared.
 */
#include "uiframework/calendar/SpinButtonCtrl.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "tests/support/GdiCount.h"

namespace {

class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"spin", WS_POPUP, CRect(50, 50, 250, 250), nullptr, 0));
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 26, 50), &parent, 5));
        spin.SetRange(0, 100);
        spin.SetPos(50);
    }
    void TearDown() override {
        spin.DestroyWindow();
        parent.DestroyWindow();
        Pump();
    }
    // Keys go in wParam and the point in lParam; x defaults to 8, the middle of the 16-pixel
    // width.
    void Send(UINT message, int y, WPARAM keys = 0, int x = 8) { spin.SendMessage(message, keys, MAKELPARAM(x, y)); }
    CWnd parent;
    CKvoPSpinButtonCtrl spin;
};

TEST_F(SpinTest, APressAtTheMiddleLineCountsAsTheLowerArrow) {
    // The client is 40 pixels high: rows 0-19 are the up arrow, 20 and below the down arrow.
    struct Case {
        int y;
        int state;
    } cases[] = {{0, CKvoPSpinButtonCtrl::UpPressed},
                 {19, CKvoPSpinButtonCtrl::UpPressed},
                 {20, CKvoPSpinButtonCtrl::DownPressed},
                 {39, CKvoPSpinButtonCtrl::DownPressed}};
    for (const Case& c : cases) {
        Send(WM_LBUTTONDOWN, c.y, MK_LBUTTON);
        EXPECT_EQ(spin.GetDrawState() & 3, c.state) << "y " << c.y;
        Send(WM_LBUTTONUP, c.y);
        EXPECT_EQ(spin.GetDrawState(), 0);
    }
    const int before = spin.GetPos();
    Send(WM_LBUTTONDOWN, 5, MK_LBUTTON);
    Send(WM_LBUTTONUP, 5);
    // A press at y 5 lies on the up arrow, so the position goes from 50 to 51.
    EXPECT_EQ(spin.GetPos(), before + 1) << "the system control still steps";
}

TEST_F(SpinTest, HotArrowsFollowTheMouseAndAHeldPressOutlivesLeavingTheControl) {
    Send(WM_MOUSEMOVE, 5);
    EXPECT_EQ(spin.GetDrawState(), CKvoPSpinButtonCtrl::UpHighlighted);
    Send(WM_MOUSEMOVE, 30);
    EXPECT_EQ(spin.GetDrawState(), CKvoPSpinButtonCtrl::DownHighlighted);
    Send(WM_LBUTTONDOWN, 30, MK_LBUTTON);
    // x 60 lies outside the 16-pixel control while the button is still held.
    Send(WM_MOUSEMOVE, 30, MK_LBUTTON, 60);
    spin.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(spin.GetDrawState(), CKvoPSpinButtonCtrl::DownPressed) << "leaving clears only the hot arrow";
    Send(WM_LBUTTONUP, 30, 0, 60);
    EXPECT_EQ(spin.GetDrawState(), 0);
    // Disabling replaces any hot or pressed state with Disabled.
    spin.EnableWindow(FALSE);
    EXPECT_EQ(spin.GetDrawState(), CKvoPSpinButtonCtrl::Disabled);
}

TEST_F(SpinTest, PaintingLeaksNoGdiObjects) {
    // The parent is shown so that the redraws paint; the count is taken after one paint, so what
    // the first paint creates and keeps is not counted.
    parent.ShowWindow(SW_SHOWNA);
    spin.RedrawWindow();
    const int before = GdiObjects();
    for (int i = 0; i < 3; i++) {
        // Alternates the hot arrow: down at y 30, up at y 5, down again.
        Send(WM_MOUSEMOVE, i % 2 ? 5 : 30);
        spin.RedrawWindow();
    }
    EXPECT_EQ(GdiObjects(), before);
}

}  // namespace
