// The property sheet's pane of page buttons: the message that shows the active page's button
// checks it and scrolls it into view one button at a time.
#include "uiframework/panes/PropertySheetNavigationPane.h"
#include <gtest/gtest.h>
#include <string>
#include "tests/uiframework/tasks/TasksFixture.h"
#include "uiframework/panes/FrameworkPropertySheet.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarPane.h"

namespace {

// An outlook bar 120×200 with one pane of 12 page buttons (commands 5000 to 5011). There are more
// buttons than fit, so the later ones start below the visible area.
struct NavigationPaneTest : TasksFrameFixture {
    std::unique_ptr<CKvoPOutlookBar> bar;
    std::unique_ptr<CKvoPOutlookBarPane> pane;

    void SetUp() override {
        MakeFrame(300, 400);
        bar = std::make_unique<CKvoPOutlookBar>();
        ASSERT_TRUE(
            bar->Create(L"Pages", frame, CRect(0, 0, 120, 200), 0x2001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        bar->SetWindowPos(nullptr, 0, 0, 120, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        pane = std::make_unique<CKvoPOutlookBarPane>();
        ASSERT_TRUE(pane->Create(bar->GetUnderlinedWindow(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0x2101));
        for (int i = 0; i < 12; ++i) pane->AddButton(-1, (L"Page " + std::to_wstring(i)).c_str(), 5000 + i);
        bar->AddTab(pane.get(), L"Pages", (UINT)-1, FALSE);
    }
    // Lets the base destroy the frame first, then frees the pane and bar objects.
    void TearDown() override {
        TasksFrameFixture::TearDown();
        pane.reset();
        bar.reset();
    }
    // TRUE when button i's rectangle lies within the pane's client rectangle from top to bottom.
    BOOL Inside(int i) {
        CRect client;
        pane->GetClientRect(&client);
        const CRect r = pane->GetButton(i)->Rect();
        return r.top >= client.top && r.bottom <= client.bottom;
    }
};

}  // namespace

// Button 10 starts out of view. Showing it checks it and scrolls down, giving an offset above 0.
// Showing button 0 scrolls back to 0. An index of -1 or a null pane returns 0 and changes neither
// the offset nor any check.
TEST_F(NavigationPaneTest, TheActiveButtonIsCheckedAndScrolledIntoViewEitherWay) {
    ASSERT_FALSE(Inside(10));
    KvoShowActivePageButton(pane.get(), 10);
    EXPECT_TRUE(pane->GetButtonStyle(10) & TBBS_CHECKED);
    EXPECT_TRUE(Inside(10));
    EXPECT_GT(pane->GetScrollOffset(), 0);
    KvoShowActivePageButton(pane.get(), 0);
    EXPECT_TRUE(Inside(0));
    EXPECT_EQ(pane->GetScrollOffset(), 0);
    // No active button, or no pane: nothing happens.
    const int offset = pane->GetScrollOffset();
    EXPECT_EQ(KvoShowActivePageButton(pane.get(), -1), 0);
    EXPECT_EQ(KvoShowActivePageButton(nullptr, 3), 0);
    EXPECT_EQ(pane->GetScrollOffset(), offset);
    EXPECT_FALSE(pane->GetButtonStyle(3) & TBBS_CHECKED);
}

// The sheet handles KVO_MSG_SHOW_ACTIVE_PAGE_BUTTON by showing the button set with
// SetActivePageButton in its navigation pane, and returns 0.
TEST_F(NavigationPaneTest, TheSheetAnswersTheMessageForItsPane) {
    CKvoPPropertySheet sheet(L"Sheet");
    ASSERT_TRUE(sheet.CreateEx(0, nullptr, L"sheet", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    sheet.SetNavigationPane(pane.get());
    sheet.SetActivePageButton(11);
    EXPECT_EQ(sheet.SendMessage(KVO_MSG_SHOW_ACTIVE_PAGE_BUTTON), 0);
    EXPECT_TRUE(pane->GetButtonStyle(11) & TBBS_CHECKED);
    EXPECT_TRUE(Inside(11));
    sheet.DestroyWindow();
}
