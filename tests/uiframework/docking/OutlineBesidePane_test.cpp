// The outline of a pane dragged over an inner edge of another pane shows the place the drop
// gives it beside that pane (not the frame's edge), both for a pane docked in a group and for
// a pane floating in a group frame, and the drop puts it there.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/OutlineDragFixture.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"

namespace {

// A point inside the pane, 5 pixels from the given side (below the caption at the top).
CPoint NearSide(CKvoPDockingControlBar* pane, DWORD side) {
    const CRect w = ScreenRectOf(pane);
    const CPoint middle(w.CenterPoint().x, (w.top + pane->GetCaptionHeight() + w.bottom) / 2);
    switch (side) {
    case CBRS_ALIGN_LEFT: return CPoint(w.left + 5, middle.y);
    case CBRS_ALIGN_RIGHT: return CPoint(w.right - 5, middle.y);
    case CBRS_ALIGN_TOP: return CPoint(middle.x, w.top + pane->GetCaptionHeight() + 5);
    default: return CPoint(middle.x, w.bottom - 5);
    }
}

// The outline's rectangle lies in the target, against its side, across its whole length.
void ExpectAgainstSide(const CRect& dock, const CRect& target, DWORD side, const char* name) {
    ASSERT_FALSE(dock.IsRectEmpty()) << name;
    CRect inside;
    inside.IntersectRect(dock, target);
    EXPECT_EQ(inside, dock) << name << " " << RectText(dock) << " in " << RectText(target);
    const BOOL across = side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT;
    EXPECT_EQ(across ? dock.Height() : dock.Width(), across ? target.Height() : target.Width()) << name;
    switch (side) {
    case CBRS_ALIGN_LEFT: EXPECT_EQ(dock.left, target.left) << name; break;
    case CBRS_ALIGN_RIGHT: EXPECT_EQ(dock.right, target.right) << name; break;
    case CBRS_ALIGN_TOP: EXPECT_EQ(dock.top, target.top) << name; break;
    default: EXPECT_EQ(dock.bottom, target.bottom) << name; break;
    }
}

struct Side {
    const char* name;
    DWORD side;
};
const Side kSides[] = {
    {"left", CBRS_ALIGN_LEFT}, {"right", CBRS_ALIGN_RIGHT}, {"top", CBRS_ALIGN_TOP}, {"bottom", CBRS_ALIGN_BOTTOM}};

using OutlineBesidePaneFixture = TabPreviewFixture;

TEST_F(OutlineBesidePaneFixture, BesideADockedPaneTheOutlineShowsWhereTheDropPutsThePane) {
    // The pane comes floating, so that leaving its place changes nothing around the target.
    for (const Side& side : kSides) {
        CKvoPMiniFrameWnd* mini = StartFrameDrag();
        ASSERT_NE(mini, nullptr) << side.name;
        const CRect target = ScreenRectOf(plain);
        const CPoint at = NearSide(plain, side.side);
        Mouse(at, WM_MOUSEMOVE);
        const CRect dock = mini->DragOutline().dockRect;
        EXPECT_EQ(mini->DragOutline().currentTarget, nullptr) << side.name << ": no tab";
        ExpectAgainstSide(dock, target, side.side, side.name);
        Mouse(at, WM_LBUTTONUP);
        Pump();
        EXPECT_FALSE(dragged->IsFloating()) << side.name;
        EXPECT_EQ(dragged->GetDefaultSlider(), plain->GetDefaultSlider()) << side.name << ": docked in plain's group";
        EXPECT_EQ(ScreenRectOf(dragged), dock)
            << side.name << " " << RectText(ScreenRectOf(dragged)) << " outline " << RectText(dock);
    }
}

TEST_F(OutlineBesidePaneFixture, AGroupFrameWorksOutThePlaceInItsOwnTree) {
    for (CKvoPDockingControlBar* pane : {plain, dragged}) pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
    ASSERT_TRUE(plain->FloatControlBar(CRect(820, 100, 1020, 300), KvoDockByMenu, true));
    Pump();
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, plain->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    const CRect target = ScreenRectOf(plain);
    const CPoint at = NearSide(plain, CBRS_ALIGN_RIGHT);
    StartDrag();
    Mouse(at, WM_MOUSEMOVE);
    const CRect dock = Outline().dockRect;
    ExpectAgainstSide(dock, target, CBRS_ALIGN_RIGHT, "right");
    CRect rect;
    BOOL tab = FALSE;
    group->CalcExpectedDockedRect(dragged, at, rect, tab, nullptr);
    EXPECT_EQ(rect, dock) << "the frame's own answer";
    Mouse(at, WM_LBUTTONUP);
    Pump();
    EXPECT_EQ(dragged->GetParentMiniFrame(), group) << "the drop joins the group";
    EXPECT_EQ(group->GetBarCount(), 2);
    const CRect joined = ScreenRectOf(dragged);
    EXPECT_EQ(joined.right, target.right);
    EXPECT_GT(joined.left, ScreenRectOf(plain).left) << "beside plain, at its right";
}

}  // namespace
