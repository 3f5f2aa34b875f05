// Smart docking over a pane that floats alone: in a group frame of its own (a pane that may
// float with others floats in one), the central group stands on it when the dragged pane may
// float with others and docks to the same sides, a side marker puts the dragged pane beside it
// in that frame and the centre makes a tab; a pane alone in a plain floating frame takes no bar.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/OutlineDragFixture.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/SmartDockingManager.h"

namespace {

// The plain pane, which may float with others, floats alone in its group frame, right of the
// view and below where the dragged frame starts.
struct SmartLonePaneFixture : TabPreviewFixture {
    CKvoPMiniFrameWnd* lone = nullptr;

    void SetUp() override {
        TabPreviewFixture::SetUp();
        plain->SetBarStyle(plain->GetBarStyle() | CBRS_FLOAT_MULTI);
        FloatAlone(plain);
    }
    void FloatAlone(CKvoPDockingControlBar* pane) {
        ASSERT_TRUE(pane->FloatControlBar(CRect(820, 300, 1000, 500), KvoDockByMenu, true));
        lone = pane->GetParentMiniFrame();
        ASSERT_NE(lone, nullptr);
        lone->SetWindowPos(nullptr, 820, 300, 180, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        if (!(pane->GetBarStyle() & CBRS_FLOAT_MULTI))
            ASSERT_EQ(DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, lone), nullptr) << "a frame of its own";
    }
    // A new pane docked at the bottom, to be dragged next.
    void NewDragged(UINT id, BOOL floatMulti) {
        dragged = Pane(id, L"Dragged");
        if (floatMulti) dragged->SetBarStyle(dragged->GetBarStyle() | CBRS_FLOAT_MULTI);
        frame->DockControlBar(dragged, AFX_IDW_DOCKBAR_BOTTOM);
        Pump();
    }
    // The dragged pane (a new one, id given) and a second pane below it float as a group.
    void FloatGroupOfTwo(UINT id, CKvoPDockingControlBar*& second, CKvoPMultiMiniFrameWnd*& group) {
        NewDragged(id, TRUE);
        second = Pane(id + 1, L"Second");
        second->SetBarStyle(second->GetBarStyle() | CBRS_FLOAT_MULTI);
        frame->DockControlBar(second, AFX_IDW_DOCKBAR_BOTTOM);
        ASSERT_TRUE(dragged->FloatControlBar(CRect(820, 80, 1000, 280), KvoDockByMenu, true));
        group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, dragged->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->DockPaneBeside(second, dragged, CBRS_ALIGN_BOTTOM));
    }
    // A point on a pane clear of the central group standing on its middle.
    static CPoint InPane(const CRect& rect) { return CPoint(rect.left + 12, rect.bottom - 12); }
    CKvoPSDCentralGroup* Central() { return Markers()->GetCentralGroup(); }
    BOOL CentralShown() { return ::IsWindowVisible(Central()->GetWnd()->m_hWnd); }
};

TEST_F(SmartLonePaneFixture, TheCentralGroupStandsOnALonePaneOnlyForAPaneThatMayJoinIt) {
    struct Case {
        BOOL targetFloatMulti;
        BOOL floatMulti;
        DWORD loneSides;
        BOOL central;
    };
    const Case cases[] = {
        {TRUE, TRUE, CBRS_ALIGN_ANY, TRUE},
        {FALSE, TRUE, CBRS_ALIGN_ANY, FALSE},                     // alone in a plain frame: it takes no bar
        {TRUE, FALSE, CBRS_ALIGN_ANY, FALSE},                     // the dragged pane may not float with others
        {TRUE, TRUE, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, FALSE},  // they dock to different sides
    };
    UINT id = 320;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target float multi " << c.targetFloatMulti << " float multi "
                                        << c.floatMulti << " sides " << std::hex << c.loneSides);
        lone->ShowWindow(SW_HIDE);  // the last round's target, out of the way
        plain = Pane(++id, L"Lone");
        if (c.targetFloatMulti) plain->SetBarStyle(plain->GetBarStyle() | CBRS_FLOAT_MULTI);
        plain->EnableDocking(c.loneSides);
        frame->DockControlBar(plain, AFX_IDW_DOCKBAR_RIGHT);
        ASSERT_NO_FATAL_FAILURE(FloatAlone(plain));
        ASSERT_EQ(DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, lone) != nullptr, c.targetFloatMulti);
        NewDragged(++id, c.floatMulti);
        CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_NE(mini, nullptr);
        ASSERT_TRUE(Markers() && Markers()->IsStarted());
        const CRect target = ScreenRectOf(plain);
        Mouse(InPane(target), WM_MOUSEMOVE);
        EXPECT_EQ(CentralShown(), c.central);
        if (c.central) {
            EXPECT_EQ(ScreenRectOf(Central()->GetWnd()).CenterPoint(), target.CenterPoint()) << "centred on the pane";
            EXPECT_TRUE(Central()->IsCentreOn());
        }
        // Dropped on no marker, both stay where they are.
        Mouse(InPane(target), WM_LBUTTONUP);
        Pump();
        EXPECT_FALSE(Markers()->IsStarted());
        EXPECT_EQ(plain->GetParentMiniFrame(), lone);
        EXPECT_TRUE(dragged->IsFloating());
        EXPECT_NE(dragged->GetParentMiniFrame(), lone);
    }
}

TEST_F(SmartLonePaneFixture, EachMarkerShowsWhereTheDropPutsThePane) {
    const int markers[] = {KvoSDCentralLeft, KvoSDCentralRight, KvoSDCentralTop, KvoSDCentralBottom, KvoSDCentre};
    UINT id = 330;
    for (int marker : markers) {
        SCOPED_TRACE(testing::Message() << "marker " << marker);
        // Every round drops a new pane that may float with others onto a pane floating alone.
        if (marker != KvoSDCentralLeft) {
            plain = Pane(++id, L"Lone");
            plain->SetBarStyle(plain->GetBarStyle() | CBRS_FLOAT_MULTI);
            frame->DockControlBar(plain, AFX_IDW_DOCKBAR_RIGHT);
            FloatAlone(plain);
        }
        NewDragged(++id, TRUE);
        const HWND loneWnd = lone->m_hWnd;
        const CRect loneRect = ScreenRectOf(lone);
        CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_NE(mini, nullptr);
        const HWND miniWnd = mini->m_hWnd;
        const CRect target = ScreenRectOf(plain);
        Mouse(InPane(target), WM_MOUSEMOVE);
        ASSERT_TRUE(CentralShown());
        CRect place;
        ASSERT_NO_FATAL_FAILURE(DropOnCentralMarker(marker, place));
        EXPECT_FALSE(::IsWindow(miniWnd) && ::IsWindowVisible(miniWnd)) << "the emptied frame goes";
        if (marker == KvoSDCentre) {
            ASSERT_TRUE(dragged->IsTabbed()) << "the centre makes the tab";
            EXPECT_EQ(dragged->GetParentTabbedBar(), plain->GetParentTabbedBar());
            EXPECT_EQ(dragged->GetParentTabbedBar()->GetParentMiniFrame(), lone) << "in the lone pane's frame";
            EXPECT_EQ(ScreenRectOf(lone), loneRect);
            continue;
        }
        // The lone pane's group frame holds both, the dragged pane where the highlight showed
        // it, the lone pane the rest.
        auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, plain->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->m_hWnd, loneWnd) << "in the lone pane's frame";
        EXPECT_EQ(dragged->GetParentMiniFrame(), group);
        EXPECT_EQ(group->GetBarCount(), 2);
        EXPECT_TRUE(::IsWindowVisible(group->m_hWnd));
        EXPECT_EQ(ScreenRectOf(group), loneRect);
        const CRect now = ScreenRectOf(dragged);
        EXPECT_EQ(now, place) << RectText(now) << " " << RectText(place);
        const CRect rest = ScreenRectOf(plain);
        switch (marker) {
        case KvoSDCentralLeft:
            EXPECT_EQ(place.left, target.left);
            EXPECT_LT(place.right, rest.left);
            break;
        case KvoSDCentralRight:
            EXPECT_EQ(place.right, target.right);
            EXPECT_GT(place.left, rest.right);
            break;
        case KvoSDCentralTop:
            EXPECT_EQ(place.top, target.top);
            EXPECT_LT(place.bottom, rest.top);
            break;
        default:
            EXPECT_EQ(place.bottom, target.bottom);
            EXPECT_GT(place.top, rest.bottom);
            break;
        }
        CRect both;
        both.UnionRect(rest, now);
        EXPECT_EQ(both, target) << "the two share the lone pane's place";
    }
}

// The pane the markers stand over goes away before the drop: the drop docks nowhere (not
// beside the view, whose side the marker would name without a pane).
TEST_F(SmartLonePaneFixture, APaneGoneBeforeTheDropTakesNothing) {
    NewDragged(340, TRUE);
    CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
    ASSERT_NE(mini, nullptr);
    Mouse(InPane(ScreenRectOf(plain)), WM_MOUSEMOVE);
    ASSERT_TRUE(CentralShown());
    Mouse(CentralMarker(KvoSDCentralLeft), WM_MOUSEMOVE);
    ASSERT_EQ(Markers()->GetHotMarker(), KvoSDCentralLeft);
    lone->DestroyWindow();
    Mouse(CentralMarker(KvoSDCentralLeft), WM_LBUTTONUP);
    Pump();
    EXPECT_FALSE(Markers()->IsStarted());
    EXPECT_TRUE(dragged->IsFloating());
    EXPECT_EQ(dragged->GetParentMiniFrame(), mini);
    EXPECT_TRUE(::IsWindowVisible(mini->m_hWnd));
}

// A group of two dropped beside a lone pane: the three share the lone pane's group frame, the
// group's two panes in the place the highlight showed.
TEST_F(SmartLonePaneFixture, AGroupDroppedBesideALonePaneJoinsItAsAWhole) {
    CKvoPDockingControlBar* second = nullptr;
    CKvoPMultiMiniFrameWnd* draggedGroup = nullptr;
    ASSERT_NO_FATAL_FAILURE(FloatGroupOfTwo(350, second, draggedGroup));
    const HWND draggedGroupWnd = draggedGroup->m_hWnd;
    const HWND loneWnd = lone->m_hWnd;
    const CRect loneRect = ScreenRectOf(lone);
    CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
    ASSERT_EQ(mini, draggedGroup);
    const CRect target = ScreenRectOf(plain);
    Mouse(InPane(target), WM_MOUSEMOVE);
    ASSERT_TRUE(CentralShown());
    CRect place;
    ASSERT_NO_FATAL_FAILURE(DropOnCentralMarker(KvoSDCentralRight, place));
    auto* joined = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, plain->GetParentMiniFrame());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->m_hWnd, loneWnd) << "in the lone pane's frame";
    EXPECT_EQ(joined->GetBarCount(), 3);
    EXPECT_EQ(dragged->GetParentMiniFrame(), joined);
    EXPECT_EQ(second->GetParentMiniFrame(), joined);
    EXPECT_EQ(ScreenRectOf(joined), loneRect);
    EXPECT_FALSE(::IsWindow(draggedGroupWnd));
    CRect group;
    group.UnionRect(ScreenRectOf(dragged), ScreenRectOf(second));
    EXPECT_EQ(group, place) << RectText(group) << " " << RectText(place);
    EXPECT_EQ(ScreenRectOf(dragged).left, ScreenRectOf(second).left) << "the group keeps its tree";
    EXPECT_LT(ScreenRectOf(plain).right, place.left);
}

// The caption of a floating frame takes the drop as a tab of its pane when the dragged pane
// may float with others and the frame's pane may take it (it floats in a group frame).
TEST_F(SmartLonePaneFixture, ADropOnAFloatingFramesCaptionMakesATabOfItsPane) {
    struct Case {
        BOOL targetInGroup;
        BOOL draggedFloatMulti;
        BOOL tab;
    };
    const Case cases[] = {
        {TRUE, TRUE, TRUE},
        {TRUE, FALSE, FALSE},  // the dragged pane may not float with others
        {FALSE, TRUE, FALSE},  // a pane alone in a frame of its own takes no bar there
    };
    UINT id = 360;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.targetInGroup << " float multi " << c.draggedFloatMulti);
        CKvoPDockingControlBar* target = Pane(++id, L"Target");
        if (c.targetInGroup) target->SetBarStyle(target->GetBarStyle() | CBRS_FLOAT_MULTI);
        frame->DockControlBar(target, AFX_IDW_DOCKBAR_RIGHT);
        FloatAlone(target);
        CKvoPMiniFrameWnd* targetFrame = lone;
        NewDragged(++id, c.draggedFloatMulti);
        CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_NE(mini, nullptr);
        const HWND miniWnd = mini->m_hWnd;
        const CPoint caption = OnMiniFrameCaption(targetFrame);
        Mouse(caption, WM_MOUSEMOVE);
        CKvoPSDHighlightWnd& highlight = Markers()->GetHighlight();
        EXPECT_EQ(highlight.IsShown() && highlight.IsTabShaped(), c.tab);
        EXPECT_EQ(::IsWindowVisible(miniWnd), !c.tab) << "the dragged frame makes way for the tab";
        EXPECT_EQ(Markers()->AreMarkersShown(), !c.tab);
        Mouse(caption, WM_LBUTTONUP);
        Pump();
        EXPECT_FALSE(Markers()->IsStarted());
        EXPECT_EQ(dragged->IsTabbed(), c.tab);
        if (c.tab) {
            EXPECT_EQ(dragged->GetParentTabbedBar(), target->GetParentTabbedBar());
            EXPECT_EQ(target->GetParentTabbedBar()->GetParentMiniFrame(), targetFrame);
            EXPECT_FALSE(::IsWindow(miniWnd) && ::IsWindowVisible(miniWnd));
        } else {
            EXPECT_EQ(target->GetParentMiniFrame(), targetFrame);
            EXPECT_FALSE(target->IsTabbed());
            EXPECT_EQ(dragged->GetParentMiniFrame(), mini);
            EXPECT_TRUE(::IsWindowVisible(miniWnd));
        }
        targetFrame->ShowWindow(SW_HIDE);  // out of the next round's way
    }
}

}  // namespace

// A group of two dropped on the centre marker over a floating pane, alone in its frame or in a
// group frame: both become its tabs in its frame, and the emptied group frame goes.
TEST_F(SmartLonePaneFixture, AGroupDroppedOnTheCentreOverAFloatingPaneBecomesItsTabs) {
    UINT id = 370;
    for (const bool targetInGroup : {false, true}) {
        SCOPED_TRACE(targetInGroup ? "in a group frame" : "alone");
        CKvoPDockingControlBar* target = plain;
        if (targetInGroup) {
            lone->ShowWindow(SW_HIDE);  // the last round's frame, out of the way
            target = Pane(++id, L"Host");
            CKvoPDockingControlBar* neighbour = Pane(++id, L"Neighbour");
            for (CKvoPDockingControlBar* pane : {target, neighbour}) {
                pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
                frame->DockControlBar(pane, AFX_IDW_DOCKBAR_RIGHT);
            }
            ASSERT_NO_FATAL_FAILURE(FloatAlone(target));
            auto* hostGroup = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, lone);
            ASSERT_NE(hostGroup, nullptr);
            ASSERT_TRUE(hostGroup->DockPaneBeside(neighbour, target, CBRS_ALIGN_BOTTOM));
            Pump();
        }
        CKvoPDockingControlBar* second = nullptr;
        CKvoPMultiMiniFrameWnd* draggedGroup = nullptr;
        ASSERT_NO_FATAL_FAILURE(FloatGroupOfTwo(++id, second, draggedGroup));
        ++id;
        const HWND draggedGroupWnd = draggedGroup->m_hWnd;
        const CRect loneRect = ScreenRectOf(lone);
        CKvoPMiniFrameWnd* mini = StartFrameDrag(KvoDockSmart | KvoDockImmediate);
        ASSERT_EQ(mini, draggedGroup);
        Mouse(InPane(ScreenRectOf(target)), WM_MOUSEMOVE);
        ASSERT_TRUE(CentralShown());
        CRect place;
        ASSERT_NO_FATAL_FAILURE(DropOnCentralMarker(KvoSDCentre, place));
        CKvoPBaseTabbedBar* tabbed = target->GetParentTabbedBar();
        ASSERT_NE(tabbed, nullptr) << "the centre made tabs";
        EXPECT_EQ(dragged->GetParentTabbedBar(), tabbed);
        EXPECT_EQ(second->GetParentTabbedBar(), tabbed);
        EXPECT_EQ(tabbed->GetTabControl()->GetTabsNum(), 3);
        EXPECT_EQ(tabbed->GetParentMiniFrame(), lone) << "in the floating pane's frame";
        EXPECT_EQ(ScreenRectOf(lone), loneRect);
        EXPECT_TRUE(::IsWindowVisible(lone->m_hWnd));
        EXPECT_FALSE(::IsWindow(draggedGroupWnd)) << "the emptied group frame goes";
    }
}
