// A saved layout keeps the panes that were auto-hidden: after a restart they are back on the
// strip of their edge, with the size they slide out to, beside the docked and floating panes.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/Slider.h"

namespace {

// Test fixture for saving and restoring auto-hide layouts. Each test builds the saving frame with
// MakeFrameWithPanes. The frame that loads the state is built the same way in the first and third
// tests. This lets the saved state find panes with the same ids in the new frame.
struct AutoHideLayoutFixture : FrameFixture {
    // Control ids of the four panes. The saved auto-hide record carries a pane's id (the first
    // test checks kIds[2] in it). So the restored frame has to create its panes with these same
    // values.
    static constexpr UINT kIds[4] = {0x2401, 0x2402, 0x2403, 0x2404};
    // A frame with strips on every edge and four panes docked their default way.
    CKvoPFrameWnd* MakeFrameWithPanes(CKvoPDockingControlBar* panes[4]) {
        // Both frames get the same position and the same 700 by 500 size. Restored pane rectangles
        // can then be compared directly with the saved ones.
        auto* made = new CKvoPFrameWnd;
        EXPECT_TRUE(made->Create(nullptr, L"layout", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(kLeft, kTop, kLeft + 700, kTop + 500)));
        made->EnableDocking(CBRS_ALIGN_ANY);
        // Adds an auto-hide dock bar on each edge. The second test shows what happens without
        // them: a restored auto-hide pane stays docked.
        for (DWORD side : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM})
            EXPECT_TRUE(made->GetDockManager()->AddDockBar(side, RUNTIME_CLASS(CKvoPAutoHideDockBar)));
        // All four panes start docked at the left edge. The saved frame and the restored frame
        // begin from this same arrangement, and the layout has to rearrange it.
        for (int i = 0; i < 4; ++i) {
            panes[i] = NewPane(made, 160, 160, kIds[i]);
            panes[i]->DockToFrameWindow(CBRS_ALIGN_LEFT);
        }
        // Lets pending layout messages run so callers read settled rectangles.
        Pump();
        return made;
    }
    // The rectangle a pane fills when slid out. It is used for the auto-hidden pane, whose window
    // is hidden once it has slid in. The tests compare only its size.
    static CRect SlideOutRect(CKvoPDockingControlBar* pane) { return pane->GetFullRect(); }
};

}  // namespace

TEST_F(AutoHideLayoutFixture, DockedFloatingAndAutoHiddenPanesAreWhereTheyWereAfterARestart) {
    CKvoPDockingControlBar* saved[4];
    CKvoPFrameWnd* first = MakeFrameWithPanes(saved);
    // a | b at the left edge, c auto-hidden at the bottom, d floating.
    ASSERT_TRUE(saved[1]->DockToWindow(saved[0], CBRS_ALIGN_RIGHT));
    // c is docked at the bottom before it is unpinned, so its auto-hide edge and its docked edge
    // are both the bottom.
    ASSERT_TRUE(saved[2]->DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    ::SetWindowPos(saved[2]->m_hWnd, nullptr, 0, 0, 700, 140, SWP_NOMOVE | SWP_NOZORDER);
    // SetAutoHideMode answers the strip, or null when the pane cannot auto-hide. With FALSE as the
    // last argument the pane slides in at once instead of by timer steps.
    ASSERT_NE(saved[2]->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
    ASSERT_TRUE(saved[3]->FloatControlBar(CRect(420, 200, 600, 420), KvoDockByMenu, true));
    Pump();
    // Reference rectangles, taken after the final Pump. a and b are in parent coordinates. c uses
    // its slide-out rectangle because its window is hidden. d uses the mini frame's screen
    // rectangle.
    const CRect a = InParent(saved[0]), b = InParent(saved[1]), c = SlideOutRect(saved[2]);
    const CRect d = ScreenRectOf(saved[3]->GetParentMiniFrame());
    const std::vector<BYTE> bytes = first->GetDockManager()->SaveLayout();
    // The last section holds one auto-hide record: id, edge, visibility, no ids, rectangle, flags.
    INT32 words[12];
    // Guards the memcpy below against reading before the start of a buffer shorter than 48 bytes
    // (12 words of 4 bytes).
    ASSERT_GE(bytes.size(), sizeof words);
    // Copies the last 48 bytes into aligned words rather than casting into the vector. Only the
    // first five words are checked here.
    std::memcpy(words, bytes.data() + bytes.size() - sizeof words, sizeof words);
    EXPECT_EQ(words[0], 1) << "one auto-hidden pane";
    EXPECT_EQ(words[1], (INT32)kIds[2]);
    EXPECT_EQ(words[2], (INT32)CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(words[3], 1) << "visible";
    EXPECT_EQ(words[4], 0) << "no tabbed ids";
    // Only the bytes survive into the second frame, which is built from scratch like the first.
    first->DestroyWindow();
    Pump();

    // The restart: the same panes, docked their default way, then the layout.
    CKvoPDockingControlBar* restored[4];
    // The restored frame goes into the fixture's frame member, the same member MakeFrame fills in
    // the second test.
    frame = MakeFrameWithPanes(restored);
    CKvoPDockManager& manager = *frame->GetDockManager();
    // LoadLayout takes the bytes and SetDockState applies them. All checks follow both calls and a
    // Pump.
    ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
    manager.SetDockState();
    Pump();
    EXPECT_EQ(InParent(restored[0]), a) << RectText(InParent(restored[0])) << " not " << RectText(a);
    EXPECT_EQ(InParent(restored[1]), b) << RectText(InParent(restored[1])) << " not " << RectText(b);
    // A shared default slider means a and b are side by side in one container again, as they were
    // when saved.
    EXPECT_EQ(restored[0]->GetDefaultSlider(), restored[1]->GetDefaultSlider());
    EXPECT_FALSE(restored[0]->IsAutoHideMode());
    ASSERT_TRUE(restored[2]->IsAutoHideMode()) << "auto-hidden again";
    EXPECT_EQ(restored[2]->GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_BOTTOM);
    ASSERT_NE(restored[2]->GetAutoHideToolBar(), nullptr);
    // The strip must sit on this new frame's bottom auto-hide dock bar, not merely exist.
    EXPECT_EQ(restored[2]->GetAutoHideToolBar()->GetParentDockBar(), manager.FindAutoHideDockBar(CBRS_ALIGN_BOTTOM));
    // A restored auto-hidden pane starts slid in behind its strip.
    EXPECT_FALSE(restored[2]->IsWindowVisible()) << "slid in";
    EXPECT_EQ(SlideOutRect(restored[2]).Size(), c.Size()) << RectText(SlideOutRect(restored[2]));
    ASSERT_NE(restored[3]->GetParentMiniFrame(), nullptr) << "floating";
    EXPECT_EQ(ScreenRectOf(restored[3]->GetParentMiniFrame()), d);

    // Unpinned, the pane docks at the bottom edge with that size.
    restored[2]->SetAutoHideMode(FALSE, CBRS_ALIGN_BOTTOM);
    Pump();
    EXPECT_FALSE(restored[2]->IsAutoHideMode());
    EXPECT_EQ(restored[2]->GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_BOTTOM);
    // The height the pane slid out to becomes its docked height once it is pinned again.
    EXPECT_EQ(InParent(restored[2]).Height(), c.Height());
}

TEST_F(AutoHideLayoutFixture, WithoutAStripOnItsEdgeARestoredAutoHidePaneStaysDocked) {
    CKvoPDockingControlBar* saved[4];
    CKvoPFrameWnd* first = MakeFrameWithPanes(saved);
    // The layout is saved straight after unpinning, with the pane on the left strip.
    ASSERT_NE(saved[2]->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    const std::vector<BYTE> bytes = first->GetDockManager()->SaveLayout();
    first->DestroyWindow();
    Pump();
    // A frame without auto-hide dock bars.
    MakeFrame(700, 500);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // Only the pane with id kIds[2] exists here. The layout's records for the other ids have no
    // pane to act on.
    CKvoPDockingControlBar* p = NewPane(frame, 160, 160, kIds[2]);
    p->DockToFrameWindow(CBRS_ALIGN_RIGHT);
    CKvoPDockManager& manager = *frame->GetDockManager();
    ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
    manager.SetDockState();
    Pump();
    // With no left strip to go to, the pane stays docked, visible and in a slider container.
    EXPECT_FALSE(p->IsAutoHideMode());
    EXPECT_TRUE(p->IsWindowVisible());
    EXPECT_NE(p->GetDefaultSlider(), nullptr);
}

TEST_F(AutoHideLayoutFixture, EveryPaneIsWhereItWasAfterARestartThroughTheRegistry) {
    // The registry key the state is written under. The test deletes it at its end.
    const wchar_t profile[] = L"Software\\TavlixDockRestartTests\\";
    CKvoPDockingControlBar* saved[4];
    CKvoPFrameWnd* first = MakeFrameWithPanes(saved);
    // A fifth pane whose id lies outside kIds. The restored frame creates it again with the same
    // id before loading.
    CKvoPDockingControlBar* e = NewPane(first, 160, 160, 0x2405);
    e->DockToFrameWindow(CBRS_ALIGN_RIGHT);
    // a | b at the left edge with e tabbed with b, c auto-hidden at the bottom, d floating.
    ASSERT_TRUE(saved[1]->DockToWindow(saved[0], CBRS_ALIGN_RIGHT));
    // Drags the first slider of a's container 25 pixels to the right. a's width then differs from
    // the default, so a matching width after the restart must come from the saved state.
    saved[0]->GetDefaultSlider()->GetContainerManager()->Sliders().front()->Move(CPoint(25, 0));
    CKvoPDockingControlBar* tabbed = nullptr;
    // AttachToTabWnd answers the attached pane and writes the new tabbed bar that now holds b and
    // e into tabbed.
    ASSERT_EQ(e->AttachToTabWnd(saved[1], KvoDockByMouse, TRUE, &tabbed), e);
    ASSERT_NE(tabbed, nullptr);
    ASSERT_TRUE(saved[2]->DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    ASSERT_NE(saved[2]->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
    ASSERT_TRUE(saved[3]->FloatControlBar(CRect(420, 200, 600, 420), KvoDockByMenu, true));
    Pump();
    const CRect a = InParent(saved[0]), t = InParent(tabbed), c = SlideOutRect(saved[2]);
    const CRect d = ScreenRectOf(saved[3]->GetParentMiniFrame());
    ASSERT_TRUE(first->GetDockManager()->SaveBarsState(profile, 0));
    first->DestroyWindow();
    Pump();

    CKvoPDockingControlBar* restored[4];
    frame = MakeFrameWithPanes(restored);
    CKvoPDockingControlBar* e2 = NewPane(frame, 160, 160, 0x2405);
    e2->DockToFrameWindow(CBRS_ALIGN_RIGHT);
    Pump();
    // Unlike the first test, LoadBarsState alone reads the key and applies the layout, with no
    // separate SetDockState.
    ASSERT_TRUE(Manager().LoadBarsState(profile, 0));
    Pump();
    EXPECT_EQ(InParent(restored[0]), a) << RectText(InParent(restored[0])) << " not " << RectText(a);
    // b's parent tabbed bar is a new object, so the test checks that e2 shares it and that it has
    // the saved place.
    CKvoPBaseTabbedBar* back = restored[1]->GetParentTabbedBar();
    ASSERT_NE(back, nullptr) << "b and e tabbed again";
    EXPECT_EQ(e2->GetParentTabbedBar(), back);
    EXPECT_EQ(InParent(back), t) << RectText(InParent(back)) << " not " << RectText(t);
    // The tabbed bar shares a's slider, so the a | b split is restored.
    EXPECT_EQ(back->GetDefaultSlider(), restored[0]->GetDefaultSlider());
    ASSERT_TRUE(restored[2]->IsAutoHideMode()) << "auto-hidden again";
    EXPECT_EQ(restored[2]->GetCurrentAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(SlideOutRect(restored[2]).Size(), c.Size());
    ASSERT_NE(restored[3]->GetParentMiniFrame(), nullptr) << "floating";
    EXPECT_EQ(ScreenRectOf(restored[3]->GetParentMiniFrame()), d);
    // Removes the whole test key, so a run leaves no stored state behind for the next one.
    CKvoPRegistry registry(FALSE, FALSE);
    registry.DeleteKey(L"Software\\TavlixDockRestartTests");
}
