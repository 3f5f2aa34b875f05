// A pane floated out of a group of three docks back into exactly the place it left.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/MiniFrameWnd.h"

namespace {

struct RecentPlaceFixture : FrameFixture {
    void SetUp() override {
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
};

}  // namespace

TEST_F(RecentPlaceFixture, EachPaneOfAGroupOfThreeComesBackToItsOwnPlace) {
    struct Arrangement {
        const char* what;
        // Docks b and c given a docked at the left edge.
        std::function<void(CKvoPDockingControlBar*, CKvoPDockingControlBar*, CKvoPDockingControlBar*)> arrange;
        // The panes floated and docked back, one at a time: one beside a pair of panes
        // comes back beside the whole pair, not beside one of its panes.
        std::vector<int> moves;
    } arrangements[] = {
        {"side by side",
         [](auto* a, auto* b, auto* c) {
             b->DockToWindow(a, CBRS_ALIGN_RIGHT);
             c->DockToWindow(b, CBRS_ALIGN_RIGHT);
         },
         {0, 1, 2}},
        {"one beside two stacked",
         [](auto* a, auto* b, auto* c) {
             b->DockToWindow(a, CBRS_ALIGN_RIGHT);
             c->DockToWindow(b, CBRS_ALIGN_BOTTOM);
         },
         {0, 1, 2}},
        {"three stacked",
         [](auto* a, auto* b, auto* c) {
             b->DockToWindow(a, CBRS_ALIGN_BOTTOM);
             c->DockToWindow(b, CBRS_ALIGN_BOTTOM);
         },
         {0, 1, 2}},
        {"two stacked beside one",
         [](auto* a, auto* b, auto* c) {
             b->DockToWindow(a, CBRS_ALIGN_BOTTOM);
             c->DockToWindow(a, CBRS_ALIGN_RIGHT);
         },
         {0, 1, 2}},
    };
    UINT id = 0x2100;
    for (const Arrangement& arrangement : arrangements) {
        for (int moved : arrangement.moves) {
            CKvoPDockingControlBar* panes[3];
            for (auto*& pane : panes) pane = NewPane(frame, 240, 300, id++);
            frame->DockControlBar(panes[0], AFX_IDW_DOCKBAR_LEFT);
            arrangement.arrange(panes[0], panes[1], panes[2]);
            Pump();
            CRect before[3];
            for (int i = 0; i < 3; ++i) before[i] = InParent(panes[i]);
            CKvoPDockingControlBar* pane = panes[moved];
            ASSERT_TRUE(pane->FloatControlBar(CRect(450, 150, 600, 350), KvoDockByMenu, true));
            Pump();
            ASSERT_NE(pane->GetParentMiniFrame(), nullptr);
            pane->GetParentMiniFrame()->DockToRecentPos();
            Pump();
            EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(InParent(panes[i]), before[i])
                    << arrangement.what << ": pane " << moved << " floated, pane " << i << " at "
                    << RectText(InParent(panes[i])) << " not " << RectText(before[i]);
            for (auto* each : panes) each->DestroyWindow();
            Pump();
        }
    }
}
