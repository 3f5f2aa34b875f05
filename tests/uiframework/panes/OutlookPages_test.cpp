// Pages of outlook bars on the move: the animated switch of the stacked look, pages torn off a
// bar and pages dropped onto another bar.
#include <gtest/gtest.h>
#include "tests/support/GdiCount.h"
#include "tests/uiframework/panes/PanesFixture.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/MiniFrameWnd.h"

namespace {

// An outlook bar that says which pages it lets slide and hears the end of each slide.
class CAnimatingOutlookBar : public CRecordingOutlookBar {
public:
    BOOL m_bAnimate = TRUE;
    std::vector<int> activated;
    BOOL CanAnimatePage(int) const override { return m_bAnimate; }
    void OnActivatePage(int iPage) override { activated.push_back(iPage); }
};

struct OutlookPagesTest : OutlookFixture {
    CAnimatingOutlookBar* animating = nullptr;

    // A frame w by h filled by an animating outlook bar of four plain pages.
    void MakeAnimating(int w = 200, int h = 400) {
        animating = new CAnimatingOutlookBar;
        Make(w, h, KvoBarCanResize | KvoBarCanFloat, animating);
        AddPages(4);
    }
    // Three plain pages that may be torn off.
    std::vector<CWnd*> AddDetachablePages() {
        std::vector<CWnd*> plain;
        for (const wchar_t* label : {L"Mail", L"Notes", L"Tasks"}) {
            auto page = std::make_unique<CWnd>();
            EXPECT_TRUE(page->Create(nullptr, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &Tabs(),
                                     3000 + (UINT)pages.size()));
            bar->AddTab(page.get(), label, (UINT)-1, TRUE);
            plain.push_back(page.get());
            pages.push_back(std::move(page));
        }
        return plain;
    }
    void TearDown() override {
        CKvoPOutlookWnd::EnableAnimation(FALSE);
        OutlookFixture::TearDown();
    }
    // A click as the user gives it: the mouse comes over the page button first.
    void ClickPage(int iTab) {
        const CPoint at = ButtonRect(iTab).CenterPoint();
        Tabs().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        Click(&Tabs(), at);
    }
    // The page window's rectangle in the outlook window.
    CRect PageRect(int iTab) { return InParent(Tabs().GetTabWnd(iTab)); }
};

TEST_F(OutlookPagesTest, AClickedPageSlidesInThirtyPixelStepsAndTheBarHearsTheEnd) {
    struct Case {
        int from, to;
    } cases[] = {{0, 2}, {3, 1}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.from);
        MakeAnimating();
        ASSERT_TRUE(Tabs().SetActiveTab(t.from));
        CKvoPOutlookWnd::EnableAnimation(TRUE);
        const CRect page = PageRect(t.from);
        const int steps = page.Height() / CKvoPOutlookWnd::kAnimationStep;
        ASSERT_GT(steps, 1);
        // The buttons that slide: after the old page up to the new one, or after the new one up
        // to the old one.
        const int first = std::min(t.from, t.to) + 1, last = std::max(t.from, t.to);
        const int dy = t.to > t.from ? -CKvoPOutlookWnd::kAnimationStep : CKvoPOutlookWnd::kAnimationStep;
        std::vector<CRect> before;
        for (int i = 0; i < 4; ++i) before.push_back(ButtonRect(i));

        ClickPage(t.to);
        ASSERT_TRUE(Tabs().IsAnimating());
        EXPECT_EQ(Tabs().GetAnimatedTab(), t.to);
        EXPECT_EQ(Tabs().GetActiveTab(), t.from) << "the old page stays until the slide ends";
        EXPECT_FALSE(Tabs().GetStyle() & WS_CLIPCHILDREN);
        EXPECT_TRUE(CKvoPDockManager::s_bLayoutSuspended);
        Tabs().StepAnimation();
        Tabs().StepAnimation();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ButtonRect(i).top, before[i].top + (i >= first && i <= last ? 2 * dy : 0)) << i;
        CRect shrunk = page;
        if (t.to > t.from)
            shrunk.bottom -= 2 * CKvoPOutlookWnd::kAnimationStep;
        else
            shrunk.top += 2 * CKvoPOutlookWnd::kAnimationStep;
        EXPECT_EQ(PageRect(t.from), shrunk) << RectText(PageRect(t.from));
        EXPECT_TRUE(animating->activated.empty());

        for (int i = 2; i < steps; ++i) Tabs().StepAnimation();
        EXPECT_FALSE(Tabs().IsAnimating());
        EXPECT_EQ(Tabs().GetActiveTab(), t.to);
        EXPECT_EQ(animating->activated, std::vector<int>{t.to});
        EXPECT_TRUE(Tabs().GetStyle() & WS_CLIPCHILDREN);
        EXPECT_FALSE(CKvoPDockManager::s_bLayoutSuspended);
        EXPECT_TRUE(Tabs().GetTabWnd(t.to)->IsWindowVisible());
        EXPECT_FALSE(Tabs().GetTabWnd(t.from)->IsWindowVisible());
        EXPECT_EQ(PageRect(t.to), Tabs().GetPageArea());
        TearDown();
    }
}

TEST_F(OutlookPagesTest, OnlyAClickInTheStackedLookOnABarThatAgreesSlides) {
    struct Case {
        const char* name;
        BOOL enabled, click, mode2003, barAgrees;
    } cases[] = {
        {"switched off", FALSE, TRUE, FALSE, TRUE},
        {"not a click", TRUE, FALSE, FALSE, TRUE},
        {"the 2003 look", TRUE, TRUE, TRUE, TRUE},
        {"the bar refuses", TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        MakeAnimating();
        animating->m_bAnimate = t.barAgrees;
        if (t.mode2003) animating->SetMode2003(TRUE);
        CKvoPOutlookWnd::EnableAnimation(t.enabled);
        if (t.click)
            ClickPage(1);
        else
            ASSERT_TRUE(Tabs().SetActiveTab(1));
        EXPECT_FALSE(Tabs().IsAnimating());
        EXPECT_EQ(Tabs().GetActiveTab(), 1);
        EXPECT_TRUE(animating->activated.empty()) << "only a slide tells the bar";
        TearDown();
    }
}

TEST_F(OutlookPagesTest, ASecondSwitchEndsTheSlideAndAClosedWindowLeavesTheDockManagerAsItWas) {
    MakeAnimating();
    CKvoPOutlookWnd::EnableAnimation(TRUE);
    ClickPage(2);
    ASSERT_TRUE(Tabs().IsAnimating());
    ASSERT_TRUE(Tabs().SetActiveTab(3));
    EXPECT_FALSE(Tabs().IsAnimating());
    EXPECT_EQ(Tabs().GetActiveTab(), 3);
    EXPECT_EQ(animating->activated, std::vector<int>{2});

    ClickPage(0);
    ASSERT_TRUE(Tabs().IsAnimating());
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_FALSE(CKvoPDockManager::s_bLayoutSuspended);
}

TEST_F(OutlookPagesTest, APageIsTornOffWhileAnotherStaysAndDroppedOntoAnotherOutlookBar) {
    auto round = [this] {
        Make(200, 400);
        const std::vector<CWnd*> plain = AddDetachablePages();
        // Each detachable plain page is held by an outlook docking pane.
        std::vector<CKvoPOutlookBarDockingPane*> wrappers;
        for (int i = 0; i < 3; ++i) {
            wrappers.push_back(DYNAMIC_DOWNCAST(CKvoPOutlookBarDockingPane, Tabs().GetTabWnd(i)));
            ASSERT_NE(wrappers.back(), nullptr);
            EXPECT_EQ(wrappers.back()->GetWrappedWnd(), plain[i]);
        }

        ASSERT_TRUE(Tabs().DetachTab(2, 0));
        EXPECT_NE(wrappers[0]->GetParentMiniFrame(), nullptr) << "a torn-off page floats";
        ASSERT_TRUE(Tabs().DetachTab(2, 0));
        EXPECT_EQ(Tabs().GetTabsNum(), 1);
        EXPECT_NE(wrappers[0]->GetParentMiniFrame(), nullptr) << "a torn-off page floats";
        EXPECT_FALSE(Tabs().DetachTab(2, 0)) << "the last page stays";
        EXPECT_FALSE(bar->CanDetachPage(0));
        EXPECT_EQ(Tabs().GetTabsNum(), 1);

        // A page dropped onto a torn-off page makes an outlook bar of the two.
        ASSERT_NE(wrappers[1]->AttachToTabWnd(wrappers[0], KvoDockByMouse), nullptr);
        auto* made = DYNAMIC_DOWNCAST(CKvoPOutlookBar, wrappers[0]->GetParentTabbedBar());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made, wrappers[1]->GetParentTabbedBar());
        EXPECT_EQ(made->GetTabsNum(), 2);

        // A page of that bar dropped onto the first bar joins it as its active page.
        ASSERT_NE(wrappers[1]->AttachToTabWnd(bar, KvoDockByMouse), nullptr);
        EXPECT_EQ(Tabs().GetTabsNum(), 2);
        EXPECT_EQ(bar->GetTabWnd(Tabs().GetActiveTab(), TRUE), plain[1]);
        CString label;
        Tabs().GetTabLabel(Tabs().GetActiveTab(), label);
        EXPECT_EQ(label, L"Notes");
        TearDown();
    };
    round();
    const int before = GdiObjects();
    round();
    EXPECT_EQ(GdiObjects(), before);
}

TEST_F(OutlookPagesTest, ATornOffPageLetGoOverThePageButtonsComesBackAsAPage) {
    Make(200, 400);
    const std::vector<CWnd*> plain = AddDetachablePages();
    auto* torn = DYNAMIC_DOWNCAST(CKvoPOutlookBarDockingPane, Tabs().GetTabWnd(0));
    ASSERT_NE(torn, nullptr);
    ASSERT_TRUE(Tabs().DetachTab(2, 0));
    ASSERT_NE(torn->GetParentMiniFrame(), nullptr);
    CRect top, bottom;
    bar->GetTabArea(top, bottom);
    ASSERT_FALSE(top.IsRectEmpty());
    // Over the page buttons it docks as a page; over the page itself it does not.
    EXPECT_EQ(bar->DetermineDockTarget(top.CenterPoint(), CKvoPDockManager::s_nDockSensitivity), 3);
    CRect page = Tabs().GetPageArea();
    Tabs().ClientToScreen(&page);
    EXPECT_NE(bar->DetermineDockTarget(page.CenterPoint(), CKvoPDockManager::s_nDockSensitivity), 3);
    ASSERT_EQ(torn->AttachToTabWnd(bar, KvoDockByMouse), torn);
    EXPECT_EQ(Tabs().GetTabsNum(), 3);
    EXPECT_EQ(torn->GetParentTabbedBar(), bar);
    EXPECT_EQ(torn->GetWrappedWnd(), plain[0]);
}

TEST_F(OutlookPagesTest, ABarThatCannotFloatTakesOutlookPagesAndPanesOnly) {
    Make(200, 400, KvoBarCanResize);
    // A docking pane around a page deletes itself with its window.
    auto* page = new CKvoPOutlookBarDockingPane;
    ASSERT_TRUE(page->Create(L"Page", frame, CRect(0, 0, 100, 100), TRUE, 0x2005, WS_CHILD));
    CKvoPDockingControlBar plain;
    ASSERT_TRUE(plain.Create(L"Plain", frame, CRect(0, 0, 100, 100), TRUE, 0x2006, WS_CHILD));
    EXPECT_TRUE(bar->CanAcceptBar(page));
    EXPECT_FALSE(bar->CanAcceptBar(&plain));
    bar->SetMode2003(TRUE);
    EXPECT_FALSE(bar->CanAcceptBar(page)) << "nothing docks into the 2003 look";
    page->DestroyWindow();
    plain.DestroyWindow();
}

}  // namespace
