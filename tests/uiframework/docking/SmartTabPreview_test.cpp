// A floating pane dragged with smart docking over another pane's caption: the markers make
// way, the dragged frame hides and the highlight takes the shape of the tab the drop would
// make (a tabbed pane that shows its tabs gets the placeholder tab instead); moving away
// brings back the frame, the markers and the plain highlight; the drop makes the tab; Esc and
// cancel leave no preview behind.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/OutlineDragFixture.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/SmartDockingManager.h"

namespace {

struct SmartTabPreviewFixture : TabPreviewFixture {
    CKvoPMiniFrameWnd* mini = nullptr;

    // The dragged pane floats and its frame is dragged with smart docking (the frame follows
    // the cursor) until the markers are up.
    void StartSmartDrag() {
        mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_NE(mini, nullptr);
        ASSERT_NE(Markers(), nullptr);
        ASSERT_TRUE(Markers()->IsStarted());
        ASSERT_TRUE(::IsWindowVisible(mini->m_hWnd));
    }
    CKvoPSDHighlightWnd& Highlight() { return Markers()->GetHighlight(); }
};

TEST_F(SmartTabPreviewFixture, OverAPlainPanesCaptionTheFrameHidesAndTheHighlightIsTabShaped) {
    StartSmartDrag();
    const HWND miniWnd = mini->m_hWnd;
    for (int pass = 0; pass < 2; ++pass) {
        Mouse(OnCaption(plain), WM_MOUSEMOVE);
        EXPECT_FALSE(::IsWindowVisible(miniWnd)) << "the dragged frame makes way";
        EXPECT_FALSE(Markers()->AreMarkersShown());
        ASSERT_TRUE(Highlight().IsShown());
        EXPECT_TRUE(Highlight().IsTabShaped());
        // The body less a text line on the tabs' side, the tab 10 to 50 pixels in on it.
        const CRect w = ScreenRectOf(plain);
        const int strip = kvoGlobalData.m_nTextHeightHorz;
        const BOOL onTop = CKvoPTabbedControlBar::s_tabLocation == CKvoPBaseTabWnd::LOCATION_TOP;
        const CRect body =
            onTop ? CRect(w.left, w.top + strip, w.right, w.bottom) : CRect(w.left, w.top, w.right, w.bottom - strip);
        const CRect tab = onTop ? CRect(w.left + 10, w.top, w.left + 50, w.top + strip)
                                : CRect(w.left + 10, w.bottom - strip, w.left + 50, w.bottom);
        EXPECT_EQ(Highlight().GetRect(), body) << RectText(Highlight().GetRect());
        EXPECT_EQ(Highlight().GetTabRect(), tab) << RectText(Highlight().GetTabRect());
        EXPECT_EQ(ScreenRectOf(&Highlight()), w) << "body and tab cover the pane";
        EXPECT_EQ(mini->DragOutline().currentTarget, plain);
        EXPECT_EQ(Tabs()->GetTabsNum(), 2) << "no other tab window is touched";

        Mouse(Away(), WM_MOUSEMOVE);
        EXPECT_TRUE(::IsWindowVisible(miniWnd)) << pass;
        EXPECT_TRUE(Markers()->AreMarkersShown());
        EXPECT_FALSE(Highlight().IsShown() && Highlight().IsTabShaped());
        EXPECT_EQ(mini->DragOutline().currentTarget, nullptr);
    }
    Mouse(OnCaption(plain), WM_MOUSEMOVE);
    Mouse(OnCaption(plain), WM_LBUTTONUP);
    Pump();
    ASSERT_TRUE(dragged->IsTabbed()) << "the drop makes the tab";
    CKvoPBaseTabbedBar* made = dragged->GetParentTabbedBar();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetTabControl()->GetTabsNum(), 2);
    EXPECT_EQ(made->GetTabControl()->GetTabWnd(0), plain);
    EXPECT_EQ(made->GetTabControl()->GetTabWnd(1), dragged);
    EXPECT_FALSE(Markers()->IsStarted());
    EXPECT_FALSE(Highlight().IsShown());
    EXPECT_FALSE(::IsWindow(miniWnd) && ::IsWindowVisible(miniWnd)) << "the emptied frame does not come back";
}

TEST_F(SmartTabPreviewFixture, OverATabbedPaneThePlaceholderTabStandsForTheDrop) {
    StartSmartDrag();
    const HWND miniWnd = mini->m_hWnd;
    Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
    ASSERT_EQ(Tabs()->GetTabsNum(), 3);
    EXPECT_EQ(Tabs()->GetTabWnd(2), mini->DragOutline().placeholder);
    EXPECT_FALSE(::IsWindowVisible(miniWnd));
    EXPECT_FALSE(Markers()->AreMarkersShown());
    Mouse(Away(), WM_MOUSEMOVE);
    EXPECT_EQ(Tabs()->GetTabsNum(), 2);
    EXPECT_TRUE(::IsWindowVisible(miniWnd));
    Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
    Mouse(OnCaption(tabbed), WM_LBUTTONUP);
    Pump();
    ASSERT_EQ(Tabs()->GetTabsNum(), 3);
    EXPECT_EQ(Tabs()->GetTabWnd(2), dragged) << "the real tab in the placeholder's place";
    EXPECT_FALSE(HasPlaceholderTab());
}

TEST_F(SmartTabPreviewFixture, EscapeOrCancelDuringThePreviewRestoresEverything) {
    for (UINT how : {(UINT)WM_CANCELMODE, (UINT)WM_CHAR}) {
        for (CKvoPDockingControlBar* target : {plain, (CKvoPDockingControlBar*)tabbed}) {
            StartSmartDrag();
            const HWND miniWnd = mini->m_hWnd;
            Mouse(OnCaption(target), WM_MOUSEMOVE);
            ASSERT_FALSE(::IsWindowVisible(miniWnd)) << how;
            ::SendMessageW(::GetCapture(), how, how == WM_CHAR ? VK_ESCAPE : 0, 0);
            Pump();
            EXPECT_FALSE(Markers()->IsStarted()) << how;
            EXPECT_FALSE(Highlight().IsShown()) << how;
            EXPECT_EQ(Tabs()->GetTabsNum(), 2) << how;
            EXPECT_FALSE(HasPlaceholderTab()) << how;
            EXPECT_FALSE(dragged->IsTabbed()) << how;
            EXPECT_FALSE(plain->IsTabbed()) << how;
            if (how == WM_CANCELMODE) {
                EXPECT_TRUE(dragged->IsFloating());
                EXPECT_TRUE(::IsWindowVisible(miniWnd)) << "the frame shows where it was";
            } else {
                // Esc sends the pane back to where it was docked before it floated.
                EXPECT_FALSE(dragged->IsFloating());
                EXPECT_EQ(dragged->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM);
                EXPECT_TRUE(::IsWindowVisible(dragged->m_hWnd));
            }
        }
    }
}

// Over a docked pane of a group the central group stands on the pane: a side marker shows
// and gives the place beside it, the centre marker the tab.
TEST_F(SmartTabPreviewFixture, TheCentralGroupOverAGroupedPaneDocksBesideItOrMakesItsTab) {
    const CRect target = ScreenRectOf(plain);
    const CPoint inside(target.CenterPoint().x, (target.top + plain->GetCaptionHeight() + target.bottom) / 2);

    // The left marker: the highlight shows the place beside the pane, the drop takes it.
    StartSmartDrag();
    Mouse(inside, WM_MOUSEMOVE);
    CKvoPSDCentralGroup* group = Markers()->GetCentralGroup();
    ASSERT_TRUE(::IsWindowVisible(group->GetWnd()->m_hWnd));
    EXPECT_EQ(ScreenRectOf(group->GetWnd()).CenterPoint(), target.CenterPoint()) << "centred on the pane";
    EXPECT_TRUE(group->IsCentreOn()) << "the pane may take the dragged one as a tab";
    Mouse(CentralMarker(KvoSDCentralLeft), WM_MOUSEMOVE);
    ASSERT_EQ(Markers()->GetHotMarker(), KvoSDCentralLeft);
    ASSERT_TRUE(Highlight().IsShown());
    EXPECT_FALSE(Highlight().IsTabShaped());
    const CRect place = Highlight().GetRect();
    EXPECT_EQ(place.left, target.left);
    EXPECT_EQ(place.top, target.top);
    EXPECT_EQ(place.bottom, target.bottom);
    EXPECT_LE(place.right, target.CenterPoint().x) << RectText(place);
    EXPECT_TRUE(::IsWindowVisible(mini->m_hWnd)) << "a side marker does not hide the frame";
    Mouse(CentralMarker(KvoSDCentralLeft), WM_LBUTTONUP);
    Pump();
    EXPECT_FALSE(dragged->IsFloating());
    EXPECT_EQ(dragged->GetDefaultSlider(), plain->GetDefaultSlider()) << "docked in the pane's group";
    EXPECT_EQ(ScreenRectOf(dragged), place);

    // The centre marker: the frame hides, the highlight takes the tab's shape, the drop tabs.
    StartSmartDrag();
    const CRect again = ScreenRectOf(plain);
    Mouse(CPoint(again.CenterPoint().x, (again.top + plain->GetCaptionHeight() + again.bottom) / 2), WM_MOUSEMOVE);
    Mouse(CentralMarker(KvoSDCentre), WM_MOUSEMOVE);
    ASSERT_EQ(Markers()->GetHotMarker(), KvoSDCentre);
    EXPECT_FALSE(::IsWindowVisible(mini->m_hWnd));
    EXPECT_TRUE(Highlight().IsTabShaped());
    EXPECT_EQ(mini->DragOutline().currentTarget, plain);
    Mouse(CentralMarker(KvoSDCentre), WM_LBUTTONUP);
    Pump();
    ASSERT_TRUE(dragged->IsTabbed());
    EXPECT_EQ(dragged->GetParentTabbedBar(), plain->GetParentTabbedBar());
}

}  // namespace
