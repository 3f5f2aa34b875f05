/*
 * Tests a rebar that holds two bands, a plain static window as band 0 and a toolbar as band 1,
 * under a frame that counts its layouts. The fixture builds the frame first, then the rebar on it,
 * then both children with the rebar as their parent, and adds them as bands in that order. The
 * tests check that showing a band shows its window, which notices lay the docking out again, and
 * that the client area leaves out the bar's insets.
 */
#include "uiframework/frames/ReBar.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolBar.h"

namespace {

// Counts every docking layout and still runs the base one, so the rebar behaves as usual while
// counted.
class CCountingReBar : public CKvoPReBar {
public:
    int layouts = 0;
    void AdjustDockingLayout(HDWP hdwp = nullptr) override {
        layouts++;
        CKvoPReBar::AdjustDockingLayout(hdwp);
    }
};

// Counts the frame's layouts; the WM_RECALCPARENT check reads the count before and after.
class CCountingFrame : public CKvoPFrameWnd {
public:
    int layouts = 0;
    void RecalcLayout(BOOL bNotify = TRUE) override {
        layouts++;
        CKvoPFrameWnd::RecalcLayout(bNotify);
    }
};

class ReBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CCountingFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"rebar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(rebar.Create(frame));
        ASSERT_TRUE(plain.Create(L"STATIC", L"plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &rebar, 10));
        // Created with a 1 by 1 rectangle and then sized to 100 by 26 before it is added as a
        // band.
        ASSERT_TRUE(toolbar.CreateEx(&rebar, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                                     AFX_IDW_TOOLBAR + 5));
        toolbar.SetWindowPos(nullptr, 0, 0, 100, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(rebar.AddBar(&plain, L"Plain"));
        ASSERT_TRUE(rebar.AddBar(&toolbar));
    }
    // Children are destroyed before the rebar, and the rebar before the frame that parents it.
    void TearDown() override {
        toolbar.DestroyWindow();
        plain.DestroyWindow();
        rebar.DestroyWindow();
        frame->DestroyWindow();
        Pump();
    }
    CCountingFrame* frame = nullptr;
    CCountingReBar rebar;
    CWnd plain;
    CKvoPToolBar toolbar;
};

TEST_F(ReBarTest, ShowingAndHidingABandShowsAndHidesItsWindow) {
    ASSERT_EQ(rebar.GetBandCount(), 2);
    struct Case {
        int band;
        BOOL show;
    } cases[] = {{0, FALSE}, {1, FALSE}, {0, TRUE}, {1, TRUE}};
    for (const Case& c : cases) {
        EXPECT_TRUE(rebar.SendMessage(RB_SHOWBAND, c.band, c.show));
        // The cast gives both branches of the conditional the one type CWnd&.
        CWnd& child = c.band == 0 ? plain : static_cast<CWnd&>(toolbar);
        EXPECT_EQ((child.GetStyle() & WS_VISIBLE) != 0, c.show != FALSE) << "band " << c.band;
    }
    // The last case showed band 1 again, so the toolbar reads as visible.
    EXPECT_TRUE(toolbar.IsVisible());
    // Only bands 0 and 1 exist.
    EXPECT_FALSE(rebar.SendMessage(RB_SHOWBAND, 7, FALSE)) << "no such band";
}

TEST_F(ReBarTest, HeightChangesAndEndedDragsLayTheDockingOutAgainAndRecalcParentTheFrame) {
    // Adding the bands changed the rebar's height already: its own notices came back to it.
    EXPECT_GT(rebar.layouts, 0);
    rebar.layouts = 0;
    // Three codes are sent, but only the first two should lay the docking out, hence the expected
    // count of 2.
    for (UINT code : {(UINT)RBN_HEIGHTCHANGE, (UINT)RBN_ENDDRAG, (UINT)RBN_BEGINDRAG}) {
        // The rebar tells its owner, the frame, which hands the notice back to the bar.
        NMHDR header{rebar.m_hWnd, (UINT_PTR)rebar.GetDlgCtrlID(), code};
        frame->SendMessage(WM_NOTIFY, header.idFrom, (LPARAM)&header);
    }
    EXPECT_EQ(rebar.layouts, 2) << "height changes and ended drags only";
    const int before = frame->layouts;
    // One WM_RECALCPARENT must add exactly one frame layout.
    rebar.SendMessage(WM_RECALCPARENT);
    EXPECT_EQ(frame->layouts, before + 1);
}

TEST_F(ReBarTest, TheClientAreaLeavesTheBarsInsetsOut) {
    CRect window, client;
    rebar.GetWindowRect(&window);
    rebar.GetClientRect(&client);
    CRect inside(0, 0, 1000, 1000);
    // The 1000 by 1000 rectangle shrinks by the insets; if it became (2, 2, 998, 998), left + 1000
    // - right is 4, which must equal the window's width minus the client's.
    rebar.CalcInsideRect(inside, TRUE);
    EXPECT_EQ(window.Width() - client.Width(), inside.left + 1000 - inside.right);
    EXPECT_EQ(window.Height() - client.Height(), inside.top + 1000 - inside.bottom);
}

}  // namespace
