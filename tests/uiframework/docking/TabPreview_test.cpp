// The outline drag's tab preview on real windows: a docked pane dragged in outline mode over
// another pane's caption shows the tab the drop would make (a placeholder tab on a tabbed
// pane, a tab-shaped outline on a plain one), takes it away when the cursor leaves, makes the
// tab on the drop and leaves nothing behind when the drag is cancelled.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/OutlineDragFixture.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/DragPlaceholderBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/TabbedControlBar.h"

// Runs the preview twice within one drag. That shows the placeholder tab comes and goes as the
// cursor moves, and that a later drop on the same caption puts the real pane where the placeholder
// stood.
TEST_F(TabPreviewFixture, APlaceholderTabFollowsTheCursorOverATabbedPaneAndTheDropMakesTheTab) {
    StartDrag();
    for (int pass = 0; pass < 2; ++pass) {
        Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
        // The tabbed pane holds two tabs, a and b, so the preview adds a third tab at index 2. The
        // pass number streamed with it tells the two rounds apart.
        ASSERT_EQ(Tabs()->GetTabsNum(), 3) << pass;
        EXPECT_EQ(Outline().previewTabIndex, 2);
        EXPECT_FALSE(Outline().outlineOnly);
        EXPECT_EQ(Outline().currentTarget, tabbed);
        CWnd* placeholder = Tabs()->GetTabWnd(2);
        EXPECT_EQ(placeholder, Outline().placeholder);
        CString label;
        Tabs()->GetTabLabel(2, label);
        EXPECT_EQ(label, CString(L"Dragged")) << "the placeholder tab carries the dragged pane's caption";
        // The placeholder is added without being activated: index 1 (b) stays the active tab.
        EXPECT_EQ(Tabs()->GetActiveTab(), 1) << "the shown member stays shown";
        // The placeholder pane: hidden, id -2, under the top-level frame, of its own class.
        EXPECT_TRUE(placeholder->IsKindOf(RUNTIME_CLASS(CKvoPDragPlaceholderBar)));
        EXPECT_EQ(placeholder->GetDlgCtrlID(), (int)kvoPlaceholderBarId);
        EXPECT_FALSE(placeholder->GetStyle() & WS_VISIBLE);
        // Its parent is the fixture's frame, not the tab window it is shown in.
        EXPECT_EQ(placeholder->GetParent(), frame);
        EXPECT_EQ(placeholder->SendMessage(WM_ERASEBKGND), 0) << "it never erases its background";
        // While a tab preview is shown, the plain dock rectangle stays empty.
        EXPECT_TRUE(Outline().dockRect.IsRectEmpty());

        // Leaving the caption removes the tab and clears both the index and the target, so the
        // next pass starts from the same state.
        Mouse(Away(), WM_MOUSEMOVE);
        EXPECT_EQ(Tabs()->GetTabsNum(), 2) << "moving away takes the placeholder away";
        EXPECT_FALSE(HasPlaceholderTab());
        EXPECT_EQ(Outline().previewTabIndex, -1);
        EXPECT_EQ(Outline().currentTarget, nullptr);
    }
    // The same placeholder serves every preview of the drag.
    CKvoPDockingControlBar* placeholder = Outline().placeholder;
    // A new preview after two removals still uses the placeholder captured above.
    Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
    EXPECT_EQ(Outline().placeholder, placeholder);
    // The button release over the caption drops there, and Pump runs before the result is read.
    Mouse(OnCaption(tabbed), WM_LBUTTONUP);
    Pump();
    EXPECT_FALSE(dragged->IsDragging());
    ASSERT_EQ(Tabs()->GetTabsNum(), 3);
    EXPECT_EQ(Tabs()->GetTabWnd(0), a);
    EXPECT_EQ(Tabs()->GetTabWnd(1), b);
    // The dragged pane takes index 2, the slot the placeholder held, after a and b.
    EXPECT_EQ(Tabs()->GetTabWnd(2), dragged) << "the drop made the real tab in the placeholder's place";
    EXPECT_FALSE(HasPlaceholderTab());
    EXPECT_TRUE(dragged->IsTabbed());
    EXPECT_EQ(Outline().previewTabIndex, -1);
    // After the drop no preview remains kept, and the last target is still remembered as the
    // tabbed pane.
    EXPECT_FALSE(Outline().tabPreviewKept);
    EXPECT_EQ(Outline().lastTarget, tabbed);
    EXPECT_TRUE(Outline().dragRect.IsRectEmpty());
}

// An untabbed pane gets no placeholder. Instead three rectangles outline where the new tabs would
// go, and the drop builds a new tabbed bar holding both panes.
TEST_F(TabPreviewFixture, APlainPaneGetsATabShapedOutlineAndTheDropTabsBoth) {
    StartDrag();
    Mouse(OnCaption(plain), WM_MOUSEMOVE);
    // A plain pane would become tab 0 of a new strip, so the dragged pane's preview is tab 1.
    EXPECT_EQ(Outline().previewTabIndex, 1);
    EXPECT_TRUE(Outline().outlineOnly);
    EXPECT_EQ(Outline().currentTarget, plain);
    EXPECT_EQ(Tabs()->GetTabsNum(), 2) << "no tab window of another pane is touched";
    // Body less a text line for the strip, a tab from 10 to 50 pixels on the strip, and the
    // junction of the two.
    const CRect w = ScreenRectOf(plain);
    // The strip is one line of horizontal text high. Its side follows the tabbed bars' shared
    // location setting.
    const int strip = kvoGlobalData.m_nTextHeightHorz;
    const BOOL onTop = CKvoPTabbedControlBar::s_tabLocation == CKvoPBaseTabWnd::LOCATION_TOP;
    // For example, with a window top of 100, a strip of 16 and tabs on top, the junction is at
    // 116. The body then runs from 116 to the bottom, and the tab spans left+10 to left+50 between
    // 100 and 116.
    const int junction = onTop ? w.top + strip : w.bottom - strip;
    const CRect body = onTop ? CRect(w.left, junction, w.right, w.bottom) : CRect(w.left, w.top, w.right, junction);
    const CRect tab =
        onTop ? CRect(w.left + 10, w.top, w.left + 50, junction) : CRect(w.left + 10, junction, w.left + 50, w.bottom);
    EXPECT_EQ(Outline().tabOutline[0], body) << RectText(Outline().tabOutline[0]);
    EXPECT_EQ(Outline().tabOutline[1], tab) << RectText(Outline().tabOutline[1]);
    // The third rectangle straddles the junction 3 pixels each way and is inset 3 from the tab's
    // sides. In the example above it is left+13 to left+47 and 113 to 119.
    EXPECT_EQ(Outline().tabOutline[2], CRect(tab.left + 3, junction - 3, tab.right - 3, junction + 3));

    Mouse(Away(), WM_MOUSEMOVE);
    EXPECT_EQ(Outline().previewTabIndex, -1);
    EXPECT_FALSE(Outline().outlineOnly);
    // Every rectangle of the outline is emptied once the cursor leaves.
    for (const CRect& r : Outline().tabOutline) EXPECT_TRUE(r.IsRectEmpty()) << "the tab outline is erased";

    Mouse(OnCaption(plain), WM_MOUSEMOVE);
    Mouse(OnCaption(plain), WM_LBUTTONUP);
    Pump();
    ASSERT_TRUE(dragged->IsTabbed());
    // The drop wraps both panes in a tabbed bar other than the existing one, with the plain pane
    // first and the dragged pane second.
    CKvoPBaseTabbedBar* made = dragged->GetParentTabbedBar();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, (CKvoPBaseTabbedBar*)tabbed);
    ASSERT_EQ(made->GetTabControl()->GetTabsNum(), 2);
    EXPECT_EQ(made->GetTabControl()->GetTabWnd(0), plain);
    EXPECT_EQ(made->GetTabControl()->GetTabWnd(1), dragged);
    for (const CRect& r : Outline().tabOutline) EXPECT_TRUE(r.IsRectEmpty());
}

// Four drags in all: Escape and WM_CANCELMODE, each against the tabbed pane and against the plain
// pane. Each drag must end with no preview, no new tab and the dragged pane back where it started.
TEST_F(TabPreviewFixture, EscapeOrCancelDuringAPreviewLeavesEveryPaneAsItWas) {
    // The pane's place in its parent is recorded before any drag, for comparison after each
    // cancel.
    const CRect place = InParent(dragged);
    for (UINT how : {(UINT)WM_CHAR, (UINT)WM_CANCELMODE}) {
        for (CKvoPDockingControlBar* target : {(CKvoPDockingControlBar*)tabbed, plain}) {
            StartDrag();
            Mouse(OnCaption(target), WM_MOUSEMOVE);
            // A preview must be showing before the cancel, or the test would prove nothing.
            ASSERT_NE(Outline().previewTabIndex, -1) << how;
            ::SendMessageW(::GetCapture(), how, how == WM_CHAR ? VK_ESCAPE : 0, 0);
            EXPECT_FALSE(dragged->IsDragging()) << how;
            EXPECT_EQ(Outline().previewTabIndex, -1) << how;
            EXPECT_FALSE(Outline().tabPreviewKept) << how;
            for (const CRect& r : Outline().tabOutline) EXPECT_TRUE(r.IsRectEmpty()) << how;
            EXPECT_EQ(Tabs()->GetTabsNum(), 2) << how;
            EXPECT_FALSE(HasPlaceholderTab()) << how;
            // After the cancel, a button release over the same caption must not drop: no pane
            // becomes tabbed.
            Mouse(OnCaption(target), WM_LBUTTONUP);
            Pump();
            EXPECT_FALSE(dragged->IsTabbed()) << how;
            EXPECT_FALSE(plain->IsTabbed()) << how;
            // The pane is still docked at the bottom, at the very rectangle recorded before.
            EXPECT_EQ(dragged->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM) << how;
            EXPECT_EQ(InParent(dragged), place) << how;
        }
    }
}

// The same preview works when the drag starts from a floating mini frame's caption and not from a
// docked pane.
TEST_F(TabPreviewFixture, AFloatingPaneDraggedByItsFrameShowsThePreviewAndDocksAsATab) {
    // Floats the dragged pane at a fixed screen rectangle, so the frame's caption lies away from
    // the docked panes.
    ASSERT_TRUE(dragged->FloatControlBar(CRect(820, 100, 1000, 250), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = dragged->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const HWND miniWnd = mini->m_hWnd;
    // The cursor is put on the frame's caption before drag mode starts, and the frame must then
    // hold the capture.
    const CPoint grab = OnMiniFrameCaption(mini);
    ASSERT_TRUE(::SetCursorPos(grab.x, grab.y));
    mini->EnterDragMode();
    ASSERT_EQ(::GetCapture(), miniWnd);
    // The first move away from the caption gets the outline drag running, as the next assertion
    // requires.
    Mouse(Away(), WM_MOUSEMOVE);
    const CKvoPDragOutline& outline = mini->DragOutline();
    ASSERT_TRUE(outline.IsDragging());
    Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
    ASSERT_EQ(Tabs()->GetTabsNum(), 3);
    CString label;
    Tabs()->GetTabLabel(2, label);
    // The placeholder is labelled with the caption of the pane inside the frame.
    EXPECT_EQ(label, CString(L"Dragged")) << "the frame's pane names the placeholder tab";
    EXPECT_EQ(Tabs()->GetTabWnd(2), outline.placeholder);
    Mouse(Away(), WM_MOUSEMOVE);
    EXPECT_EQ(Tabs()->GetTabsNum(), 2);
    Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
    Mouse(OnCaption(tabbed), WM_LBUTTONUP);
    Pump();
    ASSERT_EQ(Tabs()->GetTabsNum(), 3);
    EXPECT_EQ(Tabs()->GetTabWnd(2), dragged);
    EXPECT_FALSE(HasPlaceholderTab());
    EXPECT_TRUE(dragged->IsTabbed());
    // Once its only pane is docked, the frame window is either destroyed or hidden.
    EXPECT_FALSE(::IsWindow(miniWnd) && ::IsWindowVisible(miniWnd)) << "the emptied frame does not stay";
}
