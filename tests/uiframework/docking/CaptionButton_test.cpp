/*
 * Checks that a caption button picks its glyph from its hit id, its orientation and whether its
 * bar is maximized, and that hiding it clears its size and rectangle. Also checks that a bar whose
 * non-client area is sized by a control-bar helper leaves room for its borders and gripper once
 * docked.
 */
#include "uiframework/frames/CaptionButton.h"
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/looks/GlobalData.h"

TEST(CaptionButton, GlyphsFollowTheHitIdAndHiddenButtonsTakeNoRoom) {
    // Each case gives the glyph expected for one hit id and state; an id the button does not know,
    // here 99, yields -1.
    struct Case {
        UINT hit;
        BOOL horz, maximized;
        int glyph;
    } cases[] = {{KvoHitMenu, TRUE, TRUE, 9},   {KvoHitMenu, TRUE, FALSE, 1},
                 {KvoHitMenu, FALSE, TRUE, 13}, {KvoHitMenu, FALSE, FALSE, 7},
                 {KvoHitPin, TRUE, TRUE, 15},   {KvoHitPin, TRUE, FALSE, 16},
                 {KvoHitClose, TRUE, TRUE, 5},  {KvoHitCloseFloating, FALSE, FALSE, 5},
                 {23, TRUE, TRUE, 27},          {24, TRUE, TRUE, 28},
                 {25, TRUE, TRUE, 13},          {99, TRUE, TRUE, -1}};
    for (const Case& c : cases) {
        CKvoPCaptionButton button(c.hit, FALSE);
        EXPECT_EQ(button.GetIconID(c.horz, c.maximized), c.glyph) << c.hit;
    }
    CKvoPCaptionButton close(KvoHitClose, FALSE);
    CSize size;
    KvoGetCaptionButtonSize(size);
    EXPECT_EQ(close.GetSize(), size);
    // Move with TRUE as the second argument hides the button: its size drops from the standard
    // caption-button size to zero and its rectangle empties.
    close.Move(CPoint(5, 6), TRUE);
    EXPECT_EQ(close.GetSize(), CSize(0, 0));
    EXPECT_TRUE(close.GetRect().IsRectEmpty());
}

namespace {

// A bar whose non-client area holds its borders and gripper.
class CNcBar : public CFixedBar {
public:
    CNcBar() : CFixedBar(100, 24), impl(this) {}
    CKvoPControlBarImpl impl;
    // Lets the helper shrink the proposed window rectangle so the borders and gripper fall outside
    // the client area; returning 0 keeps the shrunken rectangle as the client area.
    LRESULT OnNcCalcSize(WPARAM, LPARAM lParam) {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        impl.CalcNcSize(rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNcBar, CFixedBar)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
END_MESSAGE_MAP()

}  // namespace

using ControlBarImplTest = FrameFixture;

TEST_F(ControlBarImplTest, GripperStripLiesBeforeTheClientArea) {
    MakeFrame(300, 200);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CNcBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, CRect(0, 0, 100, 24), frame,
                           0xE800));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    CRect gripper;
    bar.impl.GetGripperRect(gripper);
    EXPECT_TRUE(gripper.IsRectEmpty()) << "not docked";
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    // SWP_FRAMECHANGED makes the bar recompute its non-client area through WM_NCCALCSIZE now that
    // it is docked.
    bar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect client;
    bar.GetClientRect(&client);
    // Trace: 100 wide, minus 14 on the gripper side and 7 on the other, leaves a client width of
    // 79.
    EXPECT_EQ(client.Width(), 100 - (1 + 6 + 7) - (1 + 6));
    bar.impl.GetGripperRect(gripper);
    EXPECT_EQ(gripper, CRect(0, 0, 1 + 6 + 7 - 1, 24));
    bar.impl.DrawNcArea();  // paints through the look without complaint
    frame->DestroyWindow();
    frame = nullptr;
}
