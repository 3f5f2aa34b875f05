/*
 * Tests of the frame window: which clip styles the client area gets for a plain pane versus a
 * splitter, the context-help routine re-running once when help is asked for inside it, full-screen
 * size limits and the Escape key restoring the saved window, and Escape cancelling a slider drag.
 */
#include <gtest/gtest.h>
#include "platform/Splitter.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/FullScreenState.h"
#include "uiframework/frames/Slider.h"

using FrameWndTest = FrameFixture;

TEST_F(FrameWndTest, TheClientPaneClipsAsItsKindNeeds) {
    MakeFrame(300, 200);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->RecalcLayout();
    // The fixture's default client pane must clip both its siblings and its children.
    EXPECT_EQ(pane.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), (DWORD)(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    pane.DestroyWindow();
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(frame, 1, 2));
    frame->RecalcLayout();
    EXPECT_TRUE(splitter.GetStyle() & WS_CLIPSIBLINGS);
    EXPECT_FALSE(splitter.GetStyle() & WS_CLIPCHILDREN) << "a splitter draws its tracker over its panes";
    CRect border;
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &border));
    // The border space the frame hands out equals the dock manager's client rectangle.
    EXPECT_EQ(border, Manager().clientRect);
    splitter.DestroyWindow();
}

namespace {
// Counts how often the context-help routine runs; its help request comes without data.
struct CHelpFrame : CKvoPFrameWnd {
    // Static, so the count can be read through the class wherever the frame is made; the test
    // resets it before counting.
    static int runs;
    void OnContextHelp() override {
        ++runs;
        CKvoPFrameWnd::OnContextHelp();
    }
};
int CHelpFrame::runs = 0;
}  // namespace

TEST_F(FrameWndTest, AHelpRequestFromInsideTheContextHelpRunsItOnceMore) {
    // MakeFrame builds whatever this factory returns, so the frame is a CHelpFrame and every run
    // is counted.
    makeFrame = [] { return (CKvoPFrameWnd*)new CHelpFrame; };
    MakeFrame(300, 200);
    CHelpFrame::runs = 0;
    // One call gives two runs: the routine's own help request runs it a second time, and no more.
    frame->OnContextHelp();
    EXPECT_EQ(CHelpFrame::runs, 2) << "re-run once, never in a loop";
    frame->WinHelp(0);
    EXPECT_EQ(CHelpFrame::runs, 2) << "outside the routine a request goes to the window's help";
}

TEST_F(FrameWndTest, FullScreenSizesAndTheWayBack) {
    MakeFrame(300, 200);
    CKvoPFullScreenState& state = frame->FullScreenState();
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {1, 2};
    // Before any set-up it returns false and leaves mmi as it was, so ptMaxSize.x stays 1.
    EXPECT_FALSE(state.GetMinMaxInfo(&mmi));
    EXPECT_EQ(mmi.ptMaxSize.x, 1);
    CRect before;
    frame->GetWindowRect(&before);
    state.Restore(frame);  // never set up: nothing
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);

    // The fields are set directly to make an active full screen of 800x600 with a saved rectangle
    // to return to.
    state.m_nSetUpId = 1;
    state.m_bActive = TRUE;
    state.m_rectFullScreen = CRect(0, 0, 800, 600);
    state.m_rectSaved = CRect(20, 30, 220, 180);
    EXPECT_TRUE(state.GetMinMaxInfo(&mmi));
    EXPECT_EQ(mmi.ptMaxSize.x, 800);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, 600);
    MSG escape{frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // Escape leaves full screen and moves the window back to m_rectSaved.
    frame->PreTranslateMessage(&escape);
    EXPECT_FALSE(state.IsActive());
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, CRect(20, 30, 220, 180));
}

TEST_F(FrameWndTest, EscapeCancelsASliderDrag) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar paneBar;
    ASSERT_TRUE(
        paneBar.Create(L"Pane", frame, CRect(0, 0, 200, 300), TRUE, 0x1001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    paneBar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&paneBar, AFX_IDW_DOCKBAR_LEFT);
    CKvoPSlider* slider = paneBar.GetDefaultSlider();
    ASSERT_NE(slider, nullptr);
    CRect r;
    slider->GetWindowRect(&r);
    ::SetCursorPos(r.CenterPoint().x, r.CenterPoint().y);
    // The press goes straight to the slider at client point (1,5), after the cursor was put on its
    // centre.
    slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
    ASSERT_TRUE(slider->IsDragging());
    MSG escape{slider->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // The frame consumes the Escape, the drag ends, and the pane keeps its docked width of 200.
    EXPECT_TRUE(frame->PreTranslateMessage(&escape));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(InParent(&paneBar).Width(), 200);
    // The frame goes while the local paneBar is still in scope, and frame is cleared afterwards.
    frame->DestroyWindow();
    frame = nullptr;
}
