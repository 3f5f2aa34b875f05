// Docking panes that float: a double click on the caption floats a pane into a mini frame at
// its recent floating place, a double click on the frame's caption docks it back (beside the
// pane it left, or at its edge), an outline drop docks a floating pane at an edge unless Ctrl
// is held, and in immediate mode a caption drag floats the pane and resting at an edge docks it.
// Input goes through SendInput, so the drag loops read the real cursor and key state.
#include <gtest/gtest.h>
#include "tests/support/InputPlayer.h"
#include "tests/uiframework/docking/PlayedInputFixture.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

using inputplayer::Step;

namespace {

struct FloatingPaneFixture : PlayedInputFixture {
    // The frame in front with the focus and docking enabled.
    void MakeActiveFrame(int w, int h) { PlayedInputFixture::MakeActiveFrame(w, h, true); }
    CKvoPDockingControlBar* NewPane(int cx, int cy, UINT id, int mode = KvoDockStandard) {
        CKvoPDockingControlBar* pane = FrameFixture::NewPane(frame, cx, cy, id);
        pane->SetDockingMode(mode);
        return pane;
    }
    static CRect WindowOf(CWnd* wnd) { return ScreenRectOf(wnd); }
    static CPoint OnFrameCaption(CKvoPMiniFrameWnd* mini) { return OnMiniFrameCaption(mini); }
    static CPoint OnPaneCaption(CKvoPDockingControlBar* pane) {
        CRect w = WindowOf(pane);
        return CPoint(w.left + 30, w.top + pane->GetCaptionHeight() / 2);
    }
};

}  // namespace

TEST_F(FloatingPaneFixture, ADoubleClickFloatsAPaneAndADoubleClickOnTheFrameCaptionDocksItBack) {
    MakeActiveFrame(600, 400);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    const CRect floating(420, 300, 660, 560);
    pane->RecentPlacement().recentFloatingRect = floating;
    HWND sliderWnd = pane->GetDefaultSlider()->m_hWnd;

    inputplayer::Play(inputplayer::DoubleClick(OnPaneCaption(pane)));
    EXPECT_TRUE(PumpUntil([&] { return pane->GetParentMiniFrame() != nullptr; })) << "the pane did not float";
    CKvoPMiniFrameWnd* mini = pane->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr) << "the double click floats the pane";
    EXPECT_TRUE(pane->IsFloating());
    EXPECT_EQ(pane->GetDefaultSlider(), nullptr);
    EXPECT_FALSE(::IsWindow(sliderWnd)) << "the emptied group's slider went";
    EXPECT_EQ(InParent(&this->pane), CRect(0, 0, 600, 400)) << RectText(InParent(&this->pane));
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_FALSE(mini->HoldsToolbar());
    EXPECT_EQ(WindowOf(mini), floating) << RectText(WindowOf(mini));
    // System frame borders around the caption and the pane, which fills the client area and
    // shows no caption of its own.
    CRect client;
    mini->GetClientRect(&client);
    mini->ClientToScreen(&client);
    EXPECT_EQ(client.left - floating.left, ::GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(WindowOf(pane), client);
    EXPECT_EQ(pane->GetCaptionHeight(), 0);
    CString text;
    mini->GetWindowText(text);
    EXPECT_STREQ(text, L"Pane");
    EXPECT_EQ(Manager().FindBarByID(0x1001, FALSE), nullptr) << "no longer docked";

    // Resizing the frame resizes the pane with it.
    ::SetWindowPos(mini->m_hWnd, nullptr, 0, 0, floating.Width() + 40, floating.Height() + 20,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    mini->GetClientRect(&client);
    mini->ClientToScreen(&client);
    EXPECT_EQ(WindowOf(pane), client);
    const CRect resized = WindowOf(mini);
    // Hidden and shown, the pane takes its frame with it.
    pane->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(mini->IsWindowVisible());
    pane->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_TRUE(pane->IsWindowVisible());

    HWND miniWnd = mini->m_hWnd;
    inputplayer::Play(inputplayer::DoubleClick(OnFrameCaption(mini)));
    EXPECT_TRUE(PumpUntil([&] { return pane->GetParentMiniFrame() == nullptr && !::IsWindow(miniWnd); }))
        << "the pane did not dock back and close its frame";
    inputplayer::Pump(nullptr, 50);
    EXPECT_EQ(pane->GetParentMiniFrame(), nullptr) << "docked back";
    ASSERT_NE(pane->GetDefaultSlider(), nullptr);
    EXPECT_EQ(pane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_EQ(InParent(pane), CRect(0, 0, 200, 400)) << "at its edge with its docked width";
    EXPECT_EQ(InParent(&this->pane), CRect(204, 0, 600, 400));
    EXPECT_GT(pane->GetCaptionHeight(), 0);
    EXPECT_FALSE(::IsWindow(miniWnd)) << "the emptied frame closed itself";
    EXPECT_EQ(pane->RecentPlacement().recentFloatingRect, resized) << "the floating place is remembered";
}

TEST_F(FloatingPaneFixture, APaneComesBackBesideItsNeighbourOrAtItsEdgeWhenTheNeighbourIsGone) {
    for (bool neighbourGone : {false, true}) {
        SCOPED_TRACE(neighbourGone ? "neighbour destroyed" : "neighbour docked");
        MakeActiveFrame(600, 400);
        CKvoPDockingControlBar* a = NewPane(300, 300, 0x1001);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        CKvoPDockingControlBar* b = NewPane(200, 300, 0x1002);
        ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_RIGHT));
        ASSERT_EQ(InParent(b), CRect(150, 0, 300, 400));

        // Floated by a call, the pane leaves the group and its neighbour takes the group.
        ASSERT_TRUE(b->FloatControlBar(CRect(400, 300, 600, 500), KvoDockByMenu, true));
        ASSERT_NE(b->GetParentMiniFrame(), nullptr);
        EXPECT_EQ(b->GetRecentNeighbour(), a);
        EXPECT_EQ(InParent(a), CRect(0, 0, 300, 400));
        EXPECT_EQ(a->GetDefaultSlider()->GetContainerManager()->Bars().size(), 1u);
        if (neighbourGone) {
            a->DestroyWindow();
            frame->RecalcLayout();
        }

        ASSERT_TRUE(b->DockToBar(nullptr, nullptr, KvoDockByDblClick));
        inputplayer::Pump(nullptr, 30);
        EXPECT_EQ(b->GetParentMiniFrame(), nullptr);
        ASSERT_NE(b->GetDefaultSlider(), nullptr);
        if (neighbourGone) {
            EXPECT_EQ(InParent(b), CRect(0, 0, 150, 400)) << RectText(InParent(b));
        } else {
            EXPECT_EQ(b->GetDefaultSlider(), a->GetDefaultSlider()) << "back in the neighbour's group";
            EXPECT_EQ(InParent(a), CRect(0, 0, 146, 400));
            EXPECT_EQ(InParent(b), CRect(150, 0, 300, 400)) << "on the right of it again";
        }
        frame->DestroyWindow();
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

TEST_F(FloatingPaneFixture, AnOutlineDropDocksAFloatingPaneAtAnEdgeUnlessCtrlIsHeld) {
    for (bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl ? "Ctrl held" : "plain drop");
        MakeActiveFrame(600, 400);
        CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001);
        ASSERT_TRUE(pane->FloatControlBar(CRect(800, 300, 1000, 500), KvoDockByMenu, true));
        CKvoPMiniFrameWnd* mini = pane->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
        HWND miniWnd = mini->m_hWnd;
        const CRect before = WindowOf(mini);
        const CPoint from = OnFrameCaption(mini);
        const CPoint to(kLeft + 596, kTop + 200);  // on the frame's right edge
        std::vector<Step> steps = inputplayer::DragLine(from, to);
        if (ctrl) {
            steps.insert(steps.end() - 1, {{Step::Pause}, {Step::CtrlDown}});
            steps.push_back({Step::CtrlUp});
        }
        inputplayer::Play(steps);
        inputplayer::Pump(nullptr, 30);
        if (ctrl) {
            ASSERT_EQ(pane->GetParentMiniFrame(), mini) << "Ctrl held never docks";
            EXPECT_EQ(WindowOf(mini).TopLeft(), before.TopLeft() + (to - from)) << "moved to the drop";
        } else {
            EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
            EXPECT_FALSE(::IsWindow(miniWnd));
            ASSERT_NE(pane->GetDefaultSlider(), nullptr);
            EXPECT_EQ(pane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
            EXPECT_EQ(InParent(pane).right, 600);
            EXPECT_EQ(InParent(&this->pane).right, InParent(pane->GetDefaultSlider()).left);
        }
        frame->DestroyWindow();
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

TEST_F(FloatingPaneFixture, ImmediateModeFloatsBeyondTheDragDistanceAndDocksAfterResting) {
    MakeActiveFrame(600, 400);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001, KvoDockImmediate);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    pane->RecentPlacement().recentFloatingRect = CRect(400, 300, 640, 560);
    const CPoint from = OnPaneCaption(pane);

    // A move within the drag distance leaves the pane docked.
    inputplayer::Play({{Step::Move, from}, {Step::Down}, {Step::Move, CPoint(from.x + 1, from.y + 1)}, {Step::Up}});
    EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
    EXPECT_NE(pane->GetDefaultSlider(), nullptr);
    ::Sleep(::GetDoubleClickTime() + 50);  // the next press is no double click

    // Beyond it the pane floats and its frame follows; resting at the right edge docks it.
    const CPoint away(kLeft + 300, kTop + 200);
    const CPoint edge(kLeft + 596, kTop + 200);
    std::vector<Step> steps = {{Step::Move, from}, {Step::Down}};
    for (const POINT& p : inputplayer::Line(from, away, 6)) steps.push_back({Step::Move, p});
    inputplayer::Play(steps);
    CKvoPMiniFrameWnd* mini = pane->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr) << "floated by the drag";
    EXPECT_TRUE(mini->IsMoving());
    EXPECT_TRUE(WindowOf(mini).PtInRect(away)) << "the frame follows the cursor";
    steps.clear();
    for (const POINT& p : inputplayer::Line(away, edge, 6)) steps.push_back({Step::Move, p});
    for (int i = 0; i < 4; ++i) steps.push_back({Step::Pause});
    steps.push_back({Step::Up});
    inputplayer::Play(steps);
    inputplayer::Pump(nullptr, 30);
    EXPECT_EQ(pane->GetParentMiniFrame(), nullptr) << "docked after the hover delay";
    ASSERT_NE(pane->GetDefaultSlider(), nullptr);
    EXPECT_EQ(pane->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
}

TEST_F(FloatingPaneFixture, AFloatingPaneAtAnEdgeWaitsThePaneDelayNotTheDockBarOne) {
    MakeActiveFrame(600, 400);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001, KvoDockImmediate);
    ASSERT_TRUE(pane->FloatControlBar(CRect(kLeft + 200, kTop + 100, kLeft + 440, kTop + 360), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = pane->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const CPoint from = OnFrameCaption(mini);
    const CPoint edge(kLeft + 596, kTop + 200);
    // Only the dock bars' delay is short: resting at the edge for a while docks nothing.
    const int dockBarWait = CKvoPDockManager::s_nDockBarWaitMs, paneWait = CKvoPDockManager::s_nPaneWaitMs;
    CKvoPDockManager::s_nDockBarWaitMs = 0;
    CKvoPDockManager::s_nPaneWaitMs = 5000;
    inputplayer::Play(inputplayer::DragLine(from, edge, {{Step::Pause}, {Step::Pause}, {Step::Pause}}));
    CKvoPDockManager::s_nDockBarWaitMs = dockBarWait;
    CKvoPDockManager::s_nPaneWaitMs = paneWait;
    EXPECT_EQ(pane->GetParentMiniFrame(), mini) << "still floating";
    EXPECT_EQ(pane->GetDefaultSlider(), nullptr);
}
