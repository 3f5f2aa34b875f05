#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"

namespace {

struct DragFixture : FrameFixture {
    // Puts the cursor at a screen point and tells the bar the mouse moved there.
    void MoveTo(CKvoPControlBar* bar, CPoint screen, UINT message = WM_MOUSEMOVE) {
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        CPoint client = screen;
        bar->ScreenToClient(&client);
        bar->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    CPoint CentreOf(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        return r.CenterPoint();
    }
};

}  // namespace

TEST_F(DragFixture, ImmediateDragKeepsTheRowBelowTwoThirdsAndMakesANewRowBeyond) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* a = NewBar(150, 24, 0xE800);
    CFixedBar* b = NewBar(150, 24, 0xE801);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect beside(kLeft + 150, kTop + 1, kLeft + 300, kTop + 25);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &beside);
    CKvoPDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(top->Rows().size(), 1u);
    b->SetDockingMode(KvoDockImmediate);

    CPoint start = CentreOf(b);
    MoveTo(b, start, WM_LBUTTONDOWN);
    ASSERT_TRUE(b->IsDragging());
    // 10 pixels down: less than two thirds of 24.
    MoveTo(b, start + CPoint(0, 10));
    EXPECT_EQ(top->Rows().size(), 1u);
    EXPECT_EQ(InParent(b).top, 0);
    // 20 pixels down: a row of its own below the old one.
    MoveTo(b, start + CPoint(0, 20));
    ASSERT_EQ(top->Rows().size(), 2u);
    EXPECT_EQ(top->FindRowOfBar(b), top->Rows()[1]);
    EXPECT_EQ(top->FindRowOfBar(a), top->Rows()[0]);
    EXPECT_EQ(InParent(b).top, 24);
    EXPECT_EQ(InParent(top).Height(), 48);
    MoveTo(b, start + CPoint(0, 20), WM_LBUTTONUP);
    EXPECT_FALSE(b->IsDragging());
    EXPECT_EQ(InParent(&pane).top, 48);
}

TEST_F(DragFixture, DraggingAlongTheRowPushesTheNeighbourAndStopsAtTheEnd) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* a = NewBar(100, 24, 0xE800);
    CFixedBar* b = NewBar(100, 24, 0xE801);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect beside(kLeft + 100, kTop + 1, kLeft + 200, kTop + 25);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &beside);
    ASSERT_EQ(InParent(b), CRect(100, 0, 200, 24));
    a->SetDockingMode(KvoDockImmediate);
    CPoint start = CentreOf(a);
    MoveTo(a, start, WM_LBUTTONDOWN);
    MoveTo(a, start + CPoint(30, 0));
    EXPECT_EQ(InParent(a).left, 30);
    EXPECT_EQ(InParent(b).left, 130) << "pushed by the overlap";
    // Towards the end: the neighbour stops at the row's end and the bar before it.
    MoveTo(a, start + CPoint(250, 0));
    EXPECT_EQ(InParent(b).right, 400);
    EXPECT_EQ(InParent(a).right, InParent(b).left);
    MoveTo(a, start + CPoint(250, 0), WM_LBUTTONUP);
}

TEST_F(DragFixture, EscapeEndsADragWithoutDockingOrFloating) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(150, 24, 0xE800);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    CRect before = InParent(bar);
    for (int mode : {KvoDockStandard, KvoDockImmediate}) {
        bar->SetDockingMode(mode);
        CPoint start = CentreOf(bar);
        MoveTo(bar, start, WM_LBUTTONDOWN);
        ASSERT_TRUE(bar->IsDragging()) << mode;
        EXPECT_EQ(::GetCapture(), bar->m_hWnd);
        MoveTo(bar, start + CPoint(40, 120));
        if (mode == KvoDockStandard) EXPECT_TRUE(bar->DragOutline().IsDragging());
        bar->SendMessage(WM_CHAR, VK_ESCAPE, 0);
        EXPECT_FALSE(bar->IsDragging()) << mode;
        EXPECT_FALSE(bar->DragOutline().IsDragging()) << mode;
        EXPECT_NE(::GetCapture(), bar->m_hWnd);
        MoveTo(bar, start + CPoint(40, 120), WM_LBUTTONUP);
        EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP)) << mode;
        EXPECT_EQ(InParent(bar), before) << mode;
    }
    // Cancel mode ends a drag the same way.
    bar->SetDockingMode(KvoDockStandard);
    MoveTo(bar, CentreOf(bar), WM_LBUTTONDOWN);
    bar->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(bar->IsDragging());
}

TEST_F(DragFixture, AFloatingBarDocksWhenTheCursorIsCloseEnoughForItsShare) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(100, 24, 0xE800);
    // The bar is not docked: its window sits left of the frame, the cursor 10 pixels left of
    // the top dock bar.
    CPoint cursor(kLeft - 10, kTop + 5);
    ASSERT_TRUE(::SetCursorPos(cursor.x, cursor.y));
    struct Case {
        int shareRightOfCursor;  // percent of the bar's width
        BOOL docks;
    } cases[] = {{80, TRUE}, {50, FALSE}};
    for (const Case& c : cases) {
        int right = cursor.x + c.shareRightOfCursor;  // width 100: percent = pixels
        CRect screen(right - 100, kTop, right, kTop + 24);
        CRect client = screen;
        frame->ScreenToClient(&client);
        ::MoveWindow(bar->m_hWnd, client.left, client.top, client.Width(), client.Height(), TRUE);
        CKvoPDockBar* target = nullptr;
        EXPECT_EQ(bar->FindDockBarUnderCursor(15, target), c.docks) << c.shareRightOfCursor;
        EXPECT_EQ(target, DockBar(CBRS_ALIGN_TOP));
    }
}
