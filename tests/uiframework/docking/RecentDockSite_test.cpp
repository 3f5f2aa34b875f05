// The nodes a pane leaves: kept while the pane may come back, freed with their sliders once
// nobody waits for them; a pane taken out of a group frame goes back into it.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

namespace {

struct RecentSiteFixture : FrameFixture {
    CKvoPDockingControlBar *a = nullptr, *b = nullptr;
    void SetUp() override {
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        a = NewPane(frame, 200, 300, 0x2300);
        b = NewPane(frame, 200, 300, 0x2301);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_RIGHT));
        Pump();
    }
    static CKvoPBarContainerManager* GroupOf(CKvoPDockingControlBar* pane) {
        CKvoPSlider* slider = pane->GetDefaultSlider();
        return slider ? slider->GetContainerManager() : nullptr;
    }
};

}  // namespace

TEST_F(RecentSiteFixture, FloatingAndDockingBackAgainAndAgainKeepsOneNodeAndOneSlider) {
    CKvoPBarContainerManager* group = GroupOf(a);
    ASSERT_NE(group, nullptr);
    const int nodes = group->GetNodeCount();
    const CRect before = InParent(b);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(b->FloatControlBar(CRect(450, 150, 600, 350), KvoDockByMenu, true));
        Pump();
        ASSERT_NE(b->GetParentMiniFrame(), nullptr);
        b->GetParentMiniFrame()->DockToRecentPos();
        Pump();
        ASSERT_EQ(GroupOf(b), group) << "round " << round;
        EXPECT_EQ(group->GetNodeCount(), nodes) << "round " << round;
        EXPECT_EQ(group->Sliders().size(), 1u) << "round " << round;
        EXPECT_EQ(InParent(b), before) << "round " << round;
    }
}

TEST_F(RecentSiteFixture, ANodeIsKeptWhileItsPaneMayComeBackAndFreedWithItsSliderAfter) {
    CKvoPBarContainerManager* group = GroupOf(a);
    ASSERT_EQ(group->Sliders().size(), 1u);
    const HWND slider = group->Sliders().front()->m_hWnd;
    BOOL left = FALSE;
    CKvoPBarContainer* node = group->FindContainer(b, left);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(b->FloatControlBar(CRect(450, 150, 600, 350), KvoDockByMenu, true));
    Pump();
    EXPECT_EQ(b->RecentPlacement().docked.GetContainer(), node) << "the floating pane remembers the node";
    EXPECT_EQ(node->GetRefCount(), 1);
    EXPECT_TRUE(::IsWindow(slider)) << "kept (hidden) while the pane may come back";
    EXPECT_FALSE(::IsWindowVisible(slider));

    // Docked elsewhere: nobody waits for the node; it goes with its slider, and the group is
    // the lone pane it was before.
    ASSERT_TRUE(b->DockToFrameWindow(CBRS_ALIGN_BOTTOM, nullptr, KvoDockByRect));
    Pump();
    EXPECT_EQ(b->RecentPlacement().docked.GetContainer(), nullptr);
    EXPECT_FALSE(::IsWindow(slider));
    EXPECT_TRUE(group->Sliders().empty());
    EXPECT_EQ(group->GetNodeCount(), 1);
    EXPECT_EQ(group->GetRoot()->GetLeftBar(), a);
    EXPECT_EQ(group->GetRoot()->GetTotalReferenceCount(), 0);
}

TEST_F(RecentSiteFixture, ADestroyedPaneLetsGoOfItsNode) {
    CKvoPBarContainerManager* group = GroupOf(a);
    const HWND slider = group->Sliders().front()->m_hWnd;
    ASSERT_TRUE(b->FloatControlBar(CRect(450, 150, 600, 350), KvoDockByMenu, true));
    Pump();
    b->DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(slider));
    EXPECT_EQ(group->GetNodeCount(), 1);
}

TEST_F(RecentSiteFixture, APaneTakenOutOfAGroupFrameGoesBackIntoIt) {
    for (CKvoPDockingControlBar* pane : {a, b}) pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
    // a floats; b joins it below: a group frame of two.
    ASSERT_TRUE(a->FloatControlBar(CRect(300, 150, 500, 450), KvoDockByMenu, true));
    Pump();
    auto* groupFrame = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, a->GetParentMiniFrame());
    ASSERT_NE(groupFrame, nullptr);
    ASSERT_TRUE(groupFrame->DockPaneBeside(b, a, CBRS_ALIGN_BOTTOM));
    Pump();
    CKvoPBarContainerManager& tree = groupFrame->GetContainerManager();
    const int nodes = tree.GetNodeCount();
    const CRect aBefore = InParent(a), bBefore = InParent(b);

    // A double-click on b's caption docks b alone back at its docked place.
    b->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, -b->GetCaptionHeight() / 2));
    Pump();
    ASSERT_EQ(b->GetParentMiniFrame(), nullptr);
    ASSERT_NE(b->GetDefaultSlider(), nullptr) << "docked";
    EXPECT_EQ(InParent(a), CRect(aBefore.left, aBefore.top, aBefore.right, bBefore.bottom))
        << "a fills the frame: " << RectText(InParent(a));

    // A double-click on the docked b: back into the group frame, below a, as before.
    b->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, -b->GetCaptionHeight() / 2));
    Pump();
    EXPECT_EQ(b->GetParentMiniFrame(), groupFrame);
    EXPECT_EQ(b->GetDefaultSlider(), nullptr) << "it left its docked group";
    EXPECT_EQ(tree.GetNodeCount(), nodes);
    EXPECT_EQ(tree.Bars().size(), 2u);
    // The same share of the frame (to the rounding of a percentage).
    const CRect aNow = InParent(a), bNow = InParent(b);
    EXPECT_EQ(aNow.TopLeft(), aBefore.TopLeft());
    EXPECT_NEAR(aNow.bottom, aBefore.bottom, 3) << RectText(aNow);
    EXPECT_EQ(bNow.BottomRight(), bBefore.BottomRight());
    EXPECT_NEAR(bNow.top, bBefore.top, 3) << RectText(bNow);
    EXPECT_EQ(bNow.top - aNow.bottom, bBefore.top - aBefore.bottom) << "the slider between them";
    EXPECT_GT(a->GetCaptionHeight(), 0) << "two panes show their own captions";
}
