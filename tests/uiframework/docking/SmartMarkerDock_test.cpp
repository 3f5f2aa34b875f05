// Smart docking decides by the marker under the cursor: the docking utilities answer the
// hot marker's side while the markers are up, and a floating pane of a group frame takes the
// central group, whose side markers put the dragged pane beside it and whose centre makes it
// a tab there.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/OutlineDragFixture.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/SmartDockingManager.h"

namespace {

struct HotMarkerCase {
    int marker;  // -1: the cursor on no marker
    BOOL outer;
    BOOL viaBar;  // no manager given: the bar's own one is asked
    BOOL answer;
    DWORD alignment;
};

using SmartHotMarker = FrameFixture;

TEST_F(SmartHotMarker, WhileTheMarkersAreUpTheHotMarkerAloneDecidesTheAlignment) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* docked = NewPane(frame, 120, 100, 0xE840);
    frame->DockControlBar(docked, AFX_IDW_DOCKBAR_LEFT);
    CKvoPSmartDockingManager* markers = Manager().GetSmartDockingManager();
    ASSERT_NE(markers, nullptr);
    markers->SetOuterRect(CRect(0, 0, 400, 300));
    const CRect over(kLeft + 150, kTop + 100, kLeft + 250, kTop + 200);
    // The middle of a marker on the screen: an outer marker is a window of its own, a central
    // one a part of the central group's window.
    auto markerCentre = [&](int index) {
        if (index >= KvoSDCentralLeft) {
            CKvoPSDCentralGroup* central = markers->GetCentralGroup();
            CKvoPSDCentralGroupMarker* marker = central->GetMarker(index);
            return ScreenRectOf(central->GetWnd()).TopLeft() + marker->GetOffset() +
                   CSize(marker->GetSize().cx / 2, marker->GetSize().cy / 2);
        }
        return ScreenRectOf(markers->GetMarker(index)->GetWnd()).CenterPoint();
    };
    // A point in the top edge zone of the rectangle, where only the top side is enabled: the
    // zone rule would answer the top.
    const CRect rect(kLeft + 20, kTop + 40, kLeft + 120, kTop + 140);
    const CPoint inTopZone(rect.CenterPoint().x, rect.top - 3);
    DWORD alignment = 0;
    ASSERT_TRUE(kvoDockingUtilities.CheckDockAlignment(inTopZone, nullptr, 15, &Manager(), TRUE, alignment,
                                                       CBRS_ALIGN_TOP, &rect));
    ASSERT_EQ(alignment, (DWORD)CBRS_ALIGN_TOP) << "before the drag the zones decide";

    markers->Start(frame);
    markers->PlaceCentralGroup(over, 1, CBRS_ALIGN_ANY);
    markers->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    const HotMarkerCase cases[] = {
        {KvoSDLeft, TRUE, FALSE, TRUE, CBRS_ALIGN_LEFT},
        {KvoSDRight, TRUE, TRUE, TRUE, CBRS_ALIGN_RIGHT},
        {KvoSDTop, TRUE, FALSE, TRUE, CBRS_ALIGN_TOP},
        {KvoSDBottom, TRUE, FALSE, TRUE, CBRS_ALIGN_BOTTOM},
        {KvoSDCentralLeft, FALSE, FALSE, TRUE, CBRS_ALIGN_LEFT},
        {KvoSDCentralRight, FALSE, FALSE, TRUE, CBRS_ALIGN_RIGHT},
        {KvoSDCentralTop, FALSE, TRUE, TRUE, CBRS_ALIGN_TOP},
        {KvoSDCentralBottom, FALSE, FALSE, TRUE, CBRS_ALIGN_BOTTOM},
        // An outer marker asked for an inner side, a central one for an outer side, the
        // centre and no marker at all: no side.
        {KvoSDRight, FALSE, FALSE, FALSE, 0},
        {KvoSDCentralBottom, TRUE, FALSE, FALSE, 0},
        {KvoSDCentre, FALSE, FALSE, FALSE, 0},
        {KvoSDCentre, TRUE, FALSE, FALSE, 0},
        {-1, TRUE, TRUE, FALSE, 0},
    };
    for (const HotMarkerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "marker " << c.marker << (c.outer ? " outer" : " inner"));
        markers->OnMouseMove(c.marker < 0 ? CPoint(kLeft + 60, kTop + 250) : markerCentre(c.marker));
        ASSERT_EQ(markers->GetHotMarker(), c.marker);
        alignment = 0xFFFF;
        const BOOL answer = c.viaBar
                                ? kvoDockingUtilities.CheckDockAlignment(inTopZone, docked, 15, nullptr, c.outer,
                                                                         alignment, CBRS_ALIGN_TOP, &rect)
                                : kvoDockingUtilities.CheckDockAlignment(inTopZone, nullptr, 15, &Manager(), c.outer,
                                                                         alignment, CBRS_ALIGN_TOP, &rect);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(alignment, c.alignment);
    }
    markers->Stop();
}

// The dragged pane and two others may float together; the two float in a group frame at the
// right of the view.
struct SmartGroupFrameFixture : TabPreviewFixture {
    CKvoPDockingControlBar* extra = nullptr;
    CKvoPMultiMiniFrameWnd* group = nullptr;

    void SetUp() override {
        TabPreviewFixture::SetUp();
        extra = Pane(304, L"Extra");
        frame->DockControlBar(extra, AFX_IDW_DOCKBAR_RIGHT);
        for (CKvoPDockingControlBar* pane : {plain, extra, dragged})
            pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        ASSERT_TRUE(plain->FloatControlBar(CRect(600, 110, 780, 510), KvoDockByMenu, true));
        group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, plain->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->DockPaneBeside(extra, plain, CBRS_ALIGN_BOTTOM));
        group->SetWindowPos(nullptr, 600, 110, 180, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
};

TEST_F(SmartGroupFrameFixture, OverAPaneOfAGroupFrameTheCentralGroupDocksBesideItOrMakesItsTab) {
    const int cases[] = {KvoSDCentralLeft, KvoSDCentralBottom, KvoSDCentre};
    for (int marker : cases) {
        SCOPED_TRACE(testing::Message() << "marker " << marker);
        // Every round drags a pane that floats on its own.
        if (dragged->GetParentMiniFrame() == group) {
            dragged = Pane(310 + marker, L"Next");
            dragged->SetBarStyle(dragged->GetBarStyle() | CBRS_FLOAT_MULTI);
            frame->DockControlBar(dragged, AFX_IDW_DOCKBAR_BOTTOM);
        }
        CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_NE(mini, nullptr);
        ASSERT_NE(Markers(), nullptr);
        ASSERT_TRUE(Markers()->IsStarted());

        const CRect target = ScreenRectOf(plain);
        Mouse(CPoint(target.CenterPoint().x, (target.top + plain->GetCaptionHeight() + target.bottom) / 2),
              WM_MOUSEMOVE);
        CKvoPSDCentralGroup* central = Markers()->GetCentralGroup();
        ASSERT_TRUE(::IsWindowVisible(central->GetWnd()->m_hWnd));
        EXPECT_EQ(ScreenRectOf(central->GetWnd()).CenterPoint(), target.CenterPoint()) << "centred on the pane";
        EXPECT_TRUE(central->IsCentreOn());
        CRect place;
        ASSERT_NO_FATAL_FAILURE(DropOnCentralMarker(marker, place));
        if (marker == KvoSDCentre) {
            ASSERT_TRUE(dragged->IsTabbed()) << "the centre makes the tab";
            EXPECT_EQ(dragged->GetParentTabbedBar(), plain->GetParentTabbedBar());
            EXPECT_EQ(dragged->GetParentMiniFrame(), group);
            continue;
        }
        // The side marker's place is where the drop puts the pane, in the same group frame.
        EXPECT_EQ(dragged->GetParentMiniFrame(), group);
        EXPECT_EQ(ScreenRectOf(dragged), place) << RectText(ScreenRectOf(dragged)) << " " << RectText(place);
        if (marker == KvoSDCentralLeft) {
            EXPECT_EQ(place.left, target.left);
            EXPECT_EQ(place.top, target.top);
            EXPECT_LT(place.right, target.right);
        } else {
            EXPECT_EQ(place.bottom, target.bottom);
            EXPECT_GT(place.top, target.top);
        }
    }
}

}  // namespace

namespace {

// Smart docking in outline mode: the outline shows a docked place only while an outer marker
// is hot, at that marker's edge; an edge zone without a marker shows the floating outline.
TEST_F(TabPreviewFixture, InOutlineModeTheHotMarkerDecidesTheOutline) {
    CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockStandard);
    ASSERT_NE(mini, nullptr);
    CKvoPSmartDockingManager* markers = Manager().smartDocking.get();
    ASSERT_TRUE(markers && markers->IsStarted());
    CRect outer = Manager().outerRect;
    frame->ClientToScreen(&outer);

    Mouse(CPoint(outer.left + 4, outer.top + 20), WM_MOUSEMOVE);
    ASSERT_EQ(markers->GetHotMarker(), -1);
    EXPECT_TRUE(mini->DragOutline().dockRect.IsRectEmpty()) << RectText(mini->DragOutline().dockRect);

    Mouse(ScreenRectOf(markers->GetMarker(KvoSDRight)->GetWnd()).CenterPoint(), WM_MOUSEMOVE);
    ASSERT_EQ(markers->GetHotMarker(), KvoSDRight);
    const CRect place = mini->DragOutline().dockRect;
    EXPECT_EQ(place.right, outer.right) << RectText(place);
    EXPECT_EQ(place.top, outer.top);
    EXPECT_EQ(place.bottom, outer.bottom);
    EXPECT_LT(place.left, outer.right);
    Mouse(ScreenRectOf(markers->GetMarker(KvoSDRight)->GetWnd()).CenterPoint(), WM_LBUTTONUP);
    Pump();
    EXPECT_FALSE(dragged->IsFloating());
    EXPECT_EQ(dragged->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
}

}  // namespace
