/*
 * Checks what a tab window tells the XP look while it paints. CProbeLook becomes the active look,
 * records the arguments of each tab draw and strip erase, and then forwards to the XP base class
 * so painting still happens. The test makes three tabs with the second one active. After a forced
 * synchronous repaint it checks, for each tab, whether the tab is active, whether the next tab is
 * active, whether it is the last visible tab, and whether tabs are on top. It also checks that the
 * strip erase gets a non-empty rectangle and the rectangular shape.
 */
#include <gtest/gtest.h>
#include <vector>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/TabWnd.h"
#include "uiframework/looks/VisualManagerXP.h"

namespace {

// The XP look as the active one, noting what a tab window tells it.
class CProbeLook : public CKvoPVisualManagerXP {
public:
    // One record for each OnDrawTab call: the tab's index, whether it is active, and the facts the
    // window computed for it.
    struct Drawn {
        int iTab;
        BOOL active;
        KvoTabFacts facts;
    };
    std::vector<Drawn> tabs;
    // The facts passed with each strip erase. Only the last one is checked.
    std::vector<KvoTabFacts> strips;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, const KvoTabFacts& tab) override {
        tabs.push_back({iTab, bIsActive, tab});
        CKvoPVisualManagerXP::OnDrawTab(pDC, rect, iTab, bIsActive, tab);
    }
    void OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) override {
        strips.push_back(tab);
        CKvoPVisualManagerXP::OnEraseTabsAreaOf(pDC, rect, tab);
    }
};

TEST(TabLook, TabWindowsTellTheLookTheirNeighboursAndStrip) {
    CKvoPVisualManager::DestroyInstance();
    auto* look = new CProbeLook;
    ASSERT_EQ(CKvoPVisualManager::GetInstance(), look);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 300), nullptr, 0));
    auto* tabs = new CKvoPTabWnd;
    ASSERT_TRUE(
        tabs->Create(CKvoPTabWnd::STYLE_3D, CRect(0, 0, 400, 200), &parent, 100, CKvoPBaseTabWnd::LOCATION_TOP));
    std::vector<CWnd*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* page = new CWnd;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs, 1000 + i));
        pages.push_back(page);
        tabs->AddTab(page, i == 0 ? L"One" : i == 1 ? L"Two" : L"Three");
    }
    // The records are cleared only after activation, so they hold nothing but the RedrawWindow
    // pass. RDW_UPDATENOW paints before the call returns.
    tabs->SetActiveTab(1);
    look->tabs.clear();
    look->strips.clear();
    tabs->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    // Exactly one draw for each of the three tabs.
    ASSERT_EQ(look->tabs.size(), 3u);
    for (const auto& d : look->tabs) {
        EXPECT_EQ(d.active, d.iTab == 1);
        // Only tab 0 comes right before the active tab 1, so only tab 0 has an active neighbour
        // next to it.
        EXPECT_EQ(d.facts.bNextIsActive, d.iTab == 0) << d.iTab;
        // All three tabs are visible, so only index 2 is the last visible one.
        EXPECT_EQ(d.facts.bLastVisible, d.iTab == 2) << d.iTab;
        EXPECT_TRUE(d.facts.bTabsOnTop);
    }
    ASSERT_FALSE(look->strips.empty());
    EXPECT_FALSE(look->strips.back().rectStrip.IsRectEmpty());
    // The STYLE_3D window, with its tabs on top, reports a rectangular strip.
    EXPECT_EQ(look->strips.back().shape, KvoTabFacts::Rectangular);

    parent.DestroyWindow();
    delete tabs;
    for (auto* page : pages) delete page;
    // Called again at the end, as every test here calls it first, so no later test finds this look
    // as the instance.
    CKvoPVisualManager::DestroyInstance();
}

}  // namespace
