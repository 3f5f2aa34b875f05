/*
 * Tests the smart docking markers: the outer markers and the central group built from built-in
 * images, which markers a drag may show, which one is hot under the cursor (central markers win
 * over outer ones), and the highlight that shows the drop place only while a drag is started and a
 * marker is hot. The first fixture saves the global parameters, creates a manager on a 400x300
 * frame and, on teardown, destroys it before restoring them, so no test leaves changed markers or
 * parameters behind. The second fixture checks that the frame's dock manager makes the markers on
 * demand and makes them again after the look changes.
 */
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/TabbedControlBar.h"

namespace {

class SmartDocking : public FrameFixture {
protected:
    void SetUp() override {
        // Saved before anything is created, so TearDown restores the parameters whatever creation
        // or the test changed.
        saved = kvoSmartDockingParams;
        MakeFrame(400, 300);
        manager.Create(frame);
        // The outer rectangle is the whole 400x300 frame; the marker tests below measure positions
        // against it at kLeft, kTop on the screen.
        manager.SetOuterRect(CRect(0, 0, 400, 300));
    }
    void TearDown() override {
        // The markers go first, while the frame they were created for still exists; the parameters
        // are put back only after that.
        manager.Destroy();
        kvoSmartDockingParams = saved;
        FrameFixture::TearDown();
    }
    // A null window counts as hidden, so a missing marker fails the check instead of crashing.
    static bool Visible(CWnd* wnd) { return wnd && ::IsWindowVisible(wnd->m_hWnd); }
    static CRect WindowRect(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        return r;
    }
    // The screen centre of a marker's window, the point that makes that marker hot in OnMouseMove.
    CPoint CentreOf(int marker) { return WindowRect(manager.GetMarker(marker)->GetWnd()).CenterPoint(); }

    KvoSmartDockingParams saved;
    CKvoPSmartDockingManager manager;
};

TEST_F(SmartDocking, BuiltInImagesMakeAnEightyEightPixelGroup) {
    ASSERT_TRUE(manager.IsCreated());
    CKvoPSDCentralGroup* group = manager.GetCentralGroup();
    ASSERT_NE(group, nullptr);
    const CRect window = WindowRect(group->GetWnd());
    EXPECT_EQ(window.Width(), 88);
    EXPECT_EQ(window.Height(), 88);
    EXPECT_EQ(kvoSmartDockingParams.nCentralGroupMargin, 9);
    CRect diamond;
    group->Diamond().GetRgnBox(&diamond);
    // The diamond spans the box inset by 9 (a polygon region leaves out its top point).
    EXPECT_EQ(diamond.left, 9);
    EXPECT_GE(diamond.top, 9);
    EXPECT_LE(diamond.top, 10);
    EXPECT_LE(diamond.right, 79);
    EXPECT_LE(diamond.bottom, 79);
    for (int i = KvoSDCentralLeft; i <= KvoSDCentre; ++i) {
        EXPECT_EQ(manager.GetMarker(i), group->GetMarker(i)) << i;
        EXPECT_TRUE(manager.GetMarker(i)->IsBuiltInImage());
    }
    // The right and bottom markers sit at mirrored offsets, (59, 29) and (29, 59), across the
    // group's diagonal.
    EXPECT_EQ(group->GetMarker(KvoSDCentralRight)->GetOffset(), CPoint(59, 29));
    EXPECT_EQ(group->GetMarker(KvoSDCentralBottom)->GetOffset(), CPoint(29, 59));
    // Index 3 gives no central marker.
    EXPECT_EQ(group->GetMarker(3), nullptr);
    EXPECT_FALSE(Visible(group->GetWnd())) << "hidden until a drag";
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDLeft)->GetWnd()));
}

TEST_F(SmartDocking, OnlyTheAllowedOuterMarkersShow) {
    // Only the left and right sides are allowed, so the top and bottom markers stay hidden.
    manager.Start(frame, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    ASSERT_TRUE(manager.IsStarted());
    EXPECT_TRUE(Visible(manager.GetMarker(KvoSDLeft)->GetWnd()));
    EXPECT_TRUE(Visible(manager.GetMarker(KvoSDRight)->GetWnd()));
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDTop)->GetWnd()));
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDBottom)->GetWnd()));
    // 16 pixels inside the docking area, centred on the edge.
    const CSize size = manager.GetMarker(KvoSDLeft)->GetSize();
    const CRect outer(kLeft, kTop, kLeft + 400, kTop + 300);
    // The left marker's top-left is 16 pixels in from the left edge and vertically centred: (kLeft
    // + 16, kTop + 150 - cy / 2).
    EXPECT_EQ(WindowRect(manager.GetMarker(KvoSDLeft)->GetWnd()).TopLeft(),
              CPoint(outer.left + 16, outer.CenterPoint().y - size.cy / 2));
    // The right marker is mirrored: its right edge lies 16 pixels inside the right edge.
    EXPECT_EQ(WindowRect(manager.GetMarker(KvoSDRight)->GetWnd()).left, outer.right - size.cx - 16);

    // The cursor over a marker makes it hot; elsewhere none is.
    manager.OnMouseMove(CentreOf(KvoSDRight));
    EXPECT_EQ(manager.GetHotMarker(), KvoSDRight);
    EXPECT_TRUE(manager.GetMarker(KvoSDRight)->IsHighlighted());
    manager.OnMouseMove(outer.CenterPoint());
    EXPECT_EQ(manager.GetHotMarker(), -1);
    EXPECT_FALSE(manager.GetMarker(KvoSDRight)->IsHighlighted());

    // Ctrl held: every marker hides; released: they come back without a new start.
    manager.ShowMarkers(FALSE);
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDLeft)->GetWnd()));
    manager.ShowMarkers(TRUE);
    EXPECT_TRUE(Visible(manager.GetMarker(KvoSDLeft)->GetWnd()));
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDTop)->GetWnd()));
    EXPECT_TRUE(manager.IsStarted());

    manager.Stop();
    EXPECT_FALSE(Visible(manager.GetMarker(KvoSDLeft)->GetWnd()));
    // After Stop, moving the mouse over a marker no longer updates the hot marker.
    manager.OnMouseMove(CentreOf(KvoSDRight));
    EXPECT_EQ(manager.GetHotMarker(), -1) << "no tracking after the drag";
}

TEST_F(SmartDocking, CentralMarkersWinOverOuterOnes) {
    manager.Start(frame);
    const CRect left = WindowRect(manager.GetMarker(KvoSDLeft)->GetWnd());
    // Put the group so that its left marker lies exactly over the outer left marker.
    const CPoint leftOffset = manager.GetCentralGroup()->GetMarker(KvoSDCentralLeft)->GetOffset();
    // The group's top-left is chosen so that its left marker covers the outer left marker exactly,
    // so one point lies in both.
    const CPoint groupTopLeft(left.left - leftOffset.x, left.top - leftOffset.y);
    const CRect target(groupTopLeft, CSize(88, 88));
    // Placed with 0, which leaves the centre marker off; ShowAt with 1 below turns it on.
    manager.PlaceCentralGroup(target, 0, CBRS_ALIGN_ANY);
    manager.ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    EXPECT_EQ(WindowRect(manager.GetCentralGroup()->GetWnd()), target);
    manager.OnMouseMove(left.CenterPoint());
    EXPECT_EQ(manager.GetHotMarker(), KvoSDCentralLeft);
    EXPECT_FALSE(manager.GetMarker(KvoSDLeft)->IsHighlighted());

    // With the centre marker off the middle of the diamond makes no marker hot; on, it does,
    // and placing the group where it already is keeps the hot marker.
    manager.OnMouseMove(target.CenterPoint());
    EXPECT_EQ(manager.GetHotMarker(), -1);
    manager.GetCentralGroup()->ShowAt(target, 1);
    manager.OnMouseMove(target.CenterPoint());
    EXPECT_EQ(manager.GetHotMarker(), KvoSDCentre);
    // Showing the group again at the rectangle it already holds reports no move.
    EXPECT_FALSE(manager.GetCentralGroup()->ShowAt(target, -1)) << "no move";
    // The rectangle is widened by 10 on each side, so its centre is unchanged; the group stays
    // where it is and the hot marker survives.
    manager.PlaceCentralGroup(CRect(target.left - 10, target.top, target.right + 10, target.bottom), 1, CBRS_ALIGN_ANY);
    EXPECT_EQ(manager.GetHotMarker(), KvoSDCentre);

    // Side markers follow the pane's alignments.
    manager.PlaceCentralGroup(CRect(0, 0, 300, 300), 1, CBRS_ALIGN_TOP);
    EXPECT_EQ(manager.GetHotMarker(), -1) << "the group moved";
    EXPECT_FALSE(manager.GetCentralGroup()->GetMarker(KvoSDCentralLeft)->IsVisible());
    EXPECT_TRUE(manager.GetCentralGroup()->GetMarker(KvoSDCentralTop)->IsVisible());
}

TEST_F(SmartDocking, HighlightShowsThePlaceOnlyDuringADragWithAHotMarker) {
    CKvoPSDHighlightWnd& highlight = manager.GetHighlight();
    manager.Start(frame);
    // Ignored: a place is shown only while some marker is hot.
    manager.ShowPlace(CRect(10, 10, 110, 60));
    EXPECT_FALSE(highlight.IsShown()) << "no hot marker";
    manager.OnMouseMove(CentreOf(KvoSDTop));
    ASSERT_EQ(manager.GetHotMarker(), KvoSDTop);
    manager.ShowPlace(CRect(10, 10, 110, 60));
    EXPECT_TRUE(highlight.IsShown());
    EXPECT_EQ(WindowRect(&highlight), CRect(10, 10, 110, 60));

    // A tab-shaped place, the tab on the side where tabbed panes put their tabs (above the
    // rectangle, or below it), then a plain one.
    const CKvoPBaseTabWnd::Location location = CKvoPTabbedControlBar::s_tabLocation;
    CKvoPTabbedControlBar::s_tabLocation = CKvoPBaseTabWnd::LOCATION_TOP;
    // Worked example: rectangle (10, 40, 110, 90) with a tab at offset 5, width 30, height 12. The
    // tab is (15, 28, 45, 40) and the window grows 12 upward, to a top of 28.
    manager.ShowTabbedPlace(CRect(10, 40, 110, 90), 5, 30, 12);
    EXPECT_TRUE(highlight.IsTabShaped());
    EXPECT_EQ(WindowRect(&highlight), CRect(10, 28, 110, 90));
    EXPECT_EQ(highlight.GetTabRect(), CRect(15, 28, 45, 40));
    CKvoPTabbedControlBar::s_tabLocation = CKvoPBaseTabWnd::LOCATION_BOTTOM;
    // With the tabs at the bottom, the window instead grows 12 downward, from 90 to 102.
    manager.ShowTabbedPlace(CRect(10, 40, 110, 90), 5, 30, 12);
    EXPECT_TRUE(highlight.IsTabShaped());
    EXPECT_EQ(WindowRect(&highlight), CRect(10, 40, 110, 102));
    // The static tab location is shared by every tabbed pane, so it is put back for later tests.
    CKvoPTabbedControlBar::s_tabLocation = location;
    manager.ShowPlace(CRect(10, 10, 110, 60));
    EXPECT_FALSE(highlight.IsTabShaped());

    manager.HidePlace();
    EXPECT_FALSE(highlight.IsShown());
    manager.Stop();
    manager.ShowPlace(CRect(10, 10, 110, 60));
    EXPECT_FALSE(highlight.IsShown()) << "after Stop nothing shows";
}

TEST_F(SmartDocking, ANewCreateMakesFreshMarkers) {
    // The handle is kept so the test can check that re-creating the manager destroys this window.
    HWND first = manager.GetMarker(KvoSDLeft)->GetWnd()->m_hWnd;
    manager.Start(frame);
    manager.Create(frame);
    EXPECT_FALSE(manager.IsStarted()) << "re-creating stops the drag";
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(::IsWindow(manager.GetMarker(KvoSDLeft)->GetWnd()->m_hWnd));
    manager.Destroy();
    EXPECT_FALSE(manager.IsCreated());
    EXPECT_EQ(manager.GetMarker(KvoSDLeft), nullptr);
    // With no markers created, Start leaves the manager stopped.
    manager.Start(frame);
    EXPECT_FALSE(manager.IsStarted()) << "nothing starts without markers";
}

}  // namespace

namespace {

using SmartDockingOfAFrame = FrameFixture;

TEST_F(SmartDockingOfAFrame, TheDockManagerMakesTheMarkersOnDemandAndAgainAfterALookSwitch) {
    const KvoSmartDockingParams saved = kvoSmartDockingParams;
    MakeFrame(300, 200);
    // The first call creates the markers; later calls return the same manager while the look
    // stays.
    CKvoPSmartDockingManager* first = Manager().GetSmartDockingManager();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(Manager().GetSmartDockingManager(), first) << "kept while the look stays";
    HWND marker = first->GetMarker(KvoSDLeft)->GetWnd()->m_hWnd;
    // Resetting the default visual manager counts as a look switch, so the next call builds fresh
    // markers and drops the old windows.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPSmartDockingManager* second = Manager().GetSmartDockingManager();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(::IsWindow(marker)) << "the old markers are gone";
    EXPECT_TRUE(::IsWindow(second->GetMarker(KvoSDLeft)->GetWnd()->m_hWnd));
    // The look switch may rebuild the marker parameters, so the saved copy is restored.
    kvoSmartDockingParams = saved;
}

}  // namespace
