#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/MiniFrameWnd.h"

namespace {

struct DragFixture : FrameFixture {
    // Puts the cursor at a screen point and tells the bar the mouse moved there.
    void MoveTo(CKvoPControlBar* bar, CPoint screen, UINT message = WM_MOUSEMOVE) {
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        CPoint client = screen;
        bar->ScreenToClient(&client);
        bar->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    // The same, told to whichever window holds the mouse (a floating frame takes over the
    // drag of a bar that floated), else to the bar.
    void MoveCaptured(CKvoPControlBar* bar, CPoint screen, UINT message = WM_MOUSEMOVE) {
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        HWND target = ::GetCapture() ? ::GetCapture() : bar->m_hWnd;
        CPoint client = screen;
        ::ScreenToClient(target, &client);
        ::SendMessageW(target, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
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
    auto [a, b] = DockTwoOnTop(150, 24, 150);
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
    auto [a, b] = DockTwoOnTop(100, 24, 100);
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
        // In immediate mode the bar has left its dock bar: it floats, and its floating frame
        // runs the drag; Escape goes to whoever holds the mouse.
        if (mode == KvoDockImmediate) EXPECT_NE(bar->GetParentMiniFrame(), nullptr);
        ::SendMessageW(::GetCapture(), WM_CHAR, VK_ESCAPE, 0);
        EXPECT_FALSE(bar->IsDragging()) << mode;
        EXPECT_FALSE(bar->DragOutline().IsDragging()) << mode;
        EXPECT_EQ(::GetCapture(), nullptr);
        MoveTo(bar, start + CPoint(40, 120), WM_LBUTTONUP);
        Pump();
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

TEST_F(DragFixture, ADraggedBarJumpsOverANeighbourPastItsPlace) {
    MakeFrame(600, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* a = NewBar(100, 24, 0xE800);
    CFixedBar* b = NewBar(100, 24, 0xE801);
    CFixedBar* c = NewBar(100, 24, 0xE802);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect at(kLeft + 100, kTop + 1, kLeft + 200, kTop + 25);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &at);
    at.OffsetRect(100, 0);
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP, &at);
    ASSERT_EQ(InParent(b).left, 100);
    ASSERT_EQ(InParent(c).left, 200);
    CKvoPDockBarRow* row = DockBar(CBRS_ALIGN_TOP)->FindRowOfBar(b);
    ASSERT_NE(row, nullptr);
    b->SetDockingMode(KvoDockImmediate);
    CPoint start = CentreOf(b);
    MoveTo(b, start, WM_LBUTTONDOWN);
    // 10-pixel steps: C is pushed ahead while B's start has not passed C's place (200)
    // at the beginning of a step.
    int x = 0;
    for (int step = 1; step <= 11; ++step) {
        x += 10;
        MoveTo(b, start + CPoint(x, 0));
        EXPECT_EQ(InParent(b).left, 100 + x) << step;
        EXPECT_EQ(InParent(c).left, 200 + x) << step;
    }
    // B now starts at 210, past C's place: this step makes C jump before B.
    x += 10;
    MoveTo(b, start + CPoint(x, 0));
    EXPECT_EQ(InParent(b).left, 220);
    EXPECT_EQ(InParent(c).right, 220) << "C sits right before B";
    ASSERT_EQ(row->Bars().size(), 3u);
    EXPECT_EQ(row->Bars()[1], c) << "and comes before it in the row";
    EXPECT_EQ(row->Bars()[2], b);
    MoveTo(b, start + CPoint(x, 0), WM_LBUTTONUP);
}

TEST_F(DragFixture, DockingBesideAnotherBarLeavesTenPixels) {
    MakeFrame(600, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* existing = NewBar(100, 24, 0xE800);
    CRect at(kLeft + 300, kTop + 1, kLeft + 400, kTop + 25);
    frame->DockControlBar(existing, AFX_IDW_DOCKBAR_TOP, &at);
    ASSERT_EQ(InParent(existing).left, 300);
    CFixedBar* bar = NewBar(100, 24, 0xE801);
    ASSERT_TRUE(DockBar(CBRS_ALIGN_TOP)->DockBesideBar(bar, existing));
    EXPECT_EQ(InParent(bar).right, 290);
    EXPECT_EQ(DockBar(CBRS_ALIGN_TOP)->FindRowOfBar(bar), DockBar(CBRS_ALIGN_TOP)->FindRowOfBar(existing));
}

TEST_F(DragFixture, ABarDraggedToAnotherDockBarDocksThere) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    for (int mode : {KvoDockImmediate, KvoDockStandard}) {
        CFixedBar* bar = NewBar(120, 24, 0xE800 + mode);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        bar->SetDockingMode(mode);
        CPoint start = CentreOf(bar);
        MoveTo(bar, start, WM_LBUTTONDOWN);
        // Down to the bottom edge of the frame: over the bottom dock bar.
        CPoint bottom(kLeft + 60, kTop + 300 - 5);
        MoveCaptured(bar, CPoint(start.x, start.y + 60));
        if (mode == KvoDockImmediate) {
            // Off its dock bar the bar floats, its frame follows the mouse and docks once it
            // has rested on the bottom dock bar for the hover delay.
            EXPECT_NE(bar->GetParentMiniFrame(), nullptr);
            MoveCaptured(bar, bottom);
            MoveCaptured(bar, bottom);
            EXPECT_NE(bar->GetParentMiniFrame(), nullptr) << "not before the wait";
            ::Sleep(CKvoPDockManager::s_nDockBarWaitMs + 50);
        }
        MoveCaptured(bar, bottom);
        MoveCaptured(bar, bottom, WM_LBUTTONUP);
        Pump();
        EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_BOTTOM)) << mode;
        EXPECT_EQ(bar->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM) << mode;
        EXPECT_TRUE(DockBar(CBRS_ALIGN_TOP)->Rows().empty()) << mode;
        bar->UndockControlBar();
    }
}
