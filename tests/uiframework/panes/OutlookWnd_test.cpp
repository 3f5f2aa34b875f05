#include "uiframework/panes/OutlookWnd.h"
#include <gtest/gtest.h>
#include "tests/uiframework/panes/PanesFixture.h"
#include "uiframework/core/OutlookResources.h"

using OutlookWndTest = OutlookFixture;

// The stacked look: the buttons of the active page and those before it at the top, the rest
// at the bottom, the active page between them.
TEST_F(OutlookWndTest, StackedLookPutsTheActivePageBetweenTheButtonStacks) {
    Make(200, 400);
    AddPages(4);
    const int h = H();
    ASSERT_GT(h, 0);
    const CRect client = Client(&Tabs());
    struct Case {
        int active;
    } cases[] = {{0}, {2}, {3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        ASSERT_TRUE(Tabs().SetActiveTab(c.active));
        const int after = 3 - c.active;
        for (int i = 0; i < 4; ++i) {
            CRect r = ButtonRect(i);
            EXPECT_EQ(r.Height(), h);
            EXPECT_EQ(r.left, client.left + 1);
            EXPECT_EQ(r.right, client.right);  // one pixel over the inner edge
            if (i <= c.active)
                EXPECT_EQ(r.top, client.top + 1 + i * h) << i;
            else
                EXPECT_EQ(r.top, client.bottom - 1 - h * after + 1 + (i - c.active - 1) * h) << i;
        }
        const CRect area = Tabs().GetPageArea();
        EXPECT_EQ(area.top, ButtonRect(c.active).bottom);
        EXPECT_EQ(area.bottom, client.bottom - 1 - h * after);
        // Only the active page shows, filling the page area.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pages[i]->IsWindowVisible() != FALSE, i == c.active) << i;
        EXPECT_EQ(InParent(pages[c.active].get()), area);
    }
}

TEST_F(OutlookWndTest, AClickOnAPageButtonActivatesItsPage) {
    Make();
    AddPages(3);
    Click(&Tabs(), ButtonRect(2).CenterPoint());
    EXPECT_EQ(Tabs().GetActiveTab(), 2);
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    // Activating the active page again changes nothing.
    EXPECT_TRUE(Tabs().SetActiveTab(2));
    EXPECT_FALSE(Tabs().SetActiveTab(3));
    EXPECT_FALSE(Tabs().SetActiveTab(-1));
    EXPECT_EQ(Tabs().GetActiveTab(), 2);
}

TEST_F(OutlookWndTest, ASinglePageOfAFloatingBarFillsTheWindowWithoutButton) {
    Make(200, 300);
    AddPages(1);
    EXPECT_TRUE(Tabs().IsHideSingleTab());
    EXPECT_TRUE(ButtonRect(0).IsRectEmpty());
    CRect expected = Client(&Tabs());
    expected.DeflateRect(1, 1);
    EXPECT_EQ(Tabs().GetPageArea(), expected);
    EXPECT_EQ(InParent(pages[0].get()), expected);
    // A second page brings the buttons back.
    AddPage(L"Second");
    EXPECT_FALSE(ButtonRect(0).IsRectEmpty());
    EXPECT_FALSE(ButtonRect(1).IsRectEmpty());
}

TEST_F(OutlookWndTest, AWindowWithoutVisiblePagesHidesItselfInTheStackedLook) {
    Make();
    AddPages(2);
    ASSERT_TRUE(Tabs().IsWindowVisible());
    Tabs().ShowTab(0, FALSE);
    EXPECT_TRUE(Tabs().IsWindowVisible());
    Tabs().ShowTab(1, FALSE);
    EXPECT_FALSE(Tabs().IsWindowVisible());
}

TEST_F(OutlookWndTest, TheTabAreaIsTheTwoButtonStacksOnTheScreen) {
    Make(200, 400);
    AddPages(4);
    ASSERT_TRUE(Tabs().SetActiveTab(1));
    CRect top, bottom;
    bar->GetTabArea(top, bottom);
    CRect expectTop(ButtonRect(0).TopLeft(), ButtonRect(1).BottomRight());
    CRect expectBottom(ButtonRect(2).TopLeft(), ButtonRect(3).BottomRight());
    Tabs().ClientToScreen(&expectTop);
    Tabs().ClientToScreen(&expectBottom);
    EXPECT_EQ(top, expectTop) << RectText(top);
    EXPECT_EQ(bottom, expectBottom) << RectText(bottom);
    EXPECT_TRUE(Tabs().IsPtInTabArea(expectBottom.CenterPoint()));
    // Off the buttons the drop target is the bar; on them none.
    EXPECT_EQ(Tabs().FindTargetWnd(expectTop.CenterPoint()), nullptr);
    CPoint page = Tabs().GetPageArea().CenterPoint();
    Tabs().ClientToScreen(&page);
    EXPECT_EQ(Tabs().FindTargetWnd(page), bar);
}

TEST_F(OutlookWndTest, ScrollButtonsStandAtTheRightEndsOfTheButtonsAroundThePage) {
    Make(200, 400);
    AddPages(3);
    ASSERT_TRUE(Tabs().SetActiveTab(1));
    const int h = H();
    const CRect fullActive = ButtonRect(1);
    Tabs().ShowScrollButtons(TRUE, TRUE, FALSE);
    EXPECT_EQ(ButtonRect(1).right, fullActive.right - h);
    EXPECT_EQ(ButtonRect(2).right, fullActive.right - h);
    EXPECT_EQ(ButtonRect(0).right, fullActive.right);
    CKvoPOutlookScrollButton& up = Tabs().GetScrollUpButton();
    CKvoPOutlookScrollButton& down = Tabs().GetScrollDownButton();
    EXPECT_TRUE(up.IsWindowVisible());
    EXPECT_EQ(InParent(&up),
              CRect(ButtonRect(1).right, ButtonRect(1).top, ButtonRect(1).right + h, ButtonRect(1).top + h));
    EXPECT_EQ(InParent(&down).TopLeft(), CPoint(ButtonRect(2).right, ButtonRect(2).top));
    EXPECT_TRUE(up.IsWindowEnabled());
    EXPECT_FALSE(down.IsWindowEnabled());
    // A click on an arrow asks the bar to scroll its page.
    Tabs().SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)up.m_hWnd);
    Tabs().SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)down.m_hWnd);
    EXPECT_EQ(bar->scrolls, (std::vector<int>{0, 1}));

    // The last page active: the down button sits in a strip under the page.
    ASSERT_TRUE(Tabs().SetActiveTab(2));
    const CRect client = Client(&Tabs());
    EXPECT_EQ(InParent(&down).TopLeft(), CPoint(client.right - 1 - h + 1, client.bottom - 1 - h + 1));
    EXPECT_EQ(Tabs().GetPageArea().bottom, client.bottom - 1 - h);

    Tabs().ShowScrollButtons(FALSE, FALSE, FALSE);
    EXPECT_FALSE(up.IsWindowVisible());
    EXPECT_EQ(ButtonRect(2).right, fullActive.right);
}

struct Outlook2003Test : OutlookFixture {
    void Make2003(int pages, int height) {
        Make(200, height);
        bar->SetMode2003();
        AddPages(pages);
    }
    COutlookToolBar& ToolBar() { return Tabs().GetPageToolBar(); }
    // The page buttons of the toolbar (the customize button is the last button).
    int ToolbarPages() { return (int)ToolBar().m_TabButtons.size(); }
    int Stacked() {
        int n = 0;
        for (int i = 0; i < Tabs().GetTabsNum(); ++i) n += ButtonRect(i).IsRectEmpty() ? 0 : 1;
        return n;
    }
};

TEST_F(Outlook2003Test, PagesThatFindNoRoomInTheStackStandOnTheToolbar) {
    // Room for three buttons: (height - h - toolbar) / 2h = 3.
    const int h = kvoGlobalData.m_nTextHeightHorz + 5;
    const int toolbar = 16 + 12;
    Make2003(10, 2 + h + toolbar + 2 * h * 3 + h / 2);
    ASSERT_EQ(H(), h);
    EXPECT_EQ(Tabs().GetMaxVisibleButtons(), 3);
    EXPECT_EQ(Stacked(), 3);
    EXPECT_EQ(ToolbarPages(), 7);
    EXPECT_FALSE(Tabs().CanShowMoreButtons());
    EXPECT_TRUE(Tabs().CanShowFewerButtons());
    EXPECT_TRUE(ToolBar().IsWindowVisible());
    // The caption shows the active page; the splitter lies over the stack.
    EXPECT_FALSE(Tabs().GetCaptionArea().IsRectEmpty());
    EXPECT_EQ(Tabs().GetSplitterArea().bottom, ButtonRect(0).top);
    EXPECT_EQ(Tabs().GetPageArea().bottom, Tabs().GetSplitterArea().top);

    // Fewer buttons through the customize menu's command.
    Tabs().SendMessage(WM_COMMAND, ID_KVO_OUTLOOK_FEWER_BUTTONS);
    EXPECT_EQ(Stacked(), 2);
    EXPECT_EQ(ToolbarPages(), 8);
    EXPECT_TRUE(Tabs().CanShowMoreButtons());
    Tabs().SendMessage(WM_COMMAND, ID_KVO_OUTLOOK_MORE_BUTTONS);
    EXPECT_EQ(Stacked(), 3);

    // A new page resets the stack to all pages, cut to what fits.
    Tabs().ShowFewerButtons();
    Tabs().ShowFewerButtons();
    EXPECT_EQ(Stacked(), 1);
    AddPage(L"Eleventh");
    EXPECT_EQ(Stacked(), 3);
    EXPECT_EQ(ToolbarPages(), 8);
}

TEST_F(Outlook2003Test, AToolbarButtonActivatesItsPageAndIsCheckedWhileItIsActive) {
    Make2003(6, 260);
    ASSERT_GT(ToolbarPages(), 0);
    const auto [button, tab] = *ToolBar().m_TabButtons.begin();
    ASSERT_TRUE(ButtonRect(tab).IsRectEmpty());
    CKvoPToolbarButton* item = ToolBar().GetButton(button);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_nID, (UINT)ID_KVO_OUTLOOK_PAGE_FIRST);
    CString label;
    Tabs().GetTabLabel(tab, label);
    EXPECT_EQ(item->m_strText, label);
    EXPECT_FALSE(item->m_nStyle & TBBS_CHECKED);
    ASSERT_FALSE(item->Rect().IsRectEmpty());
    Click(&ToolBar(), item->Rect().CenterPoint());
    Pump();
    EXPECT_EQ(Tabs().GetActiveTab(), tab);
    EXPECT_TRUE(ToolBar().GetButton(button)->m_nStyle & TBBS_CHECKED);
    // The bar's caption follows the active page in the 2003 look.
    CString caption;
    bar->GetWindowText(caption);
    EXPECT_EQ(caption, label);
    // Its tooltip is the page's name.
    CString tip;
    EXPECT_TRUE(ToolBar().OnUserToolTip(ToolBar().GetButton(button), tip));
    EXPECT_EQ(tip, label);
}

TEST_F(Outlook2003Test, DraggingTheSplitterChangesTheStackByWholeButtons) {
    Make2003(5, 400);
    const int h = H();
    ASSERT_EQ(Stacked(), 5);
    Tabs().ShowFewerButtons();
    Tabs().ShowFewerButtons();
    ASSERT_EQ(Stacked(), 3);
    CPoint press = Tabs().GetSplitterArea().CenterPoint();
    Tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_TRUE(Tabs().IsSplitterDragging());
    // Less than a button's height: nothing.
    Tabs().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, Tabs().GetSplitterArea().top - h / 2));
    EXPECT_EQ(Stacked(), 3);
    // Up by one button: one more.
    Tabs().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, Tabs().GetSplitterArea().top - h));
    EXPECT_EQ(Stacked(), 4);
    // Far down: none, never below 0.
    Tabs().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, Tabs().GetSplitterArea().top + 10 * h));
    EXPECT_EQ(Stacked(), 0);
    Tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    EXPECT_FALSE(Tabs().IsSplitterDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Outlook2003Test, PagesCannotBeDraggedOutAndNothingDocksIntoTheBar) {
    Make2003(3, 300);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tabs().IsTabDetachable(i));
    CKvoPOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(frame, WS_CHILD | CBRS_ALIGN_TOP, 0xF010));
    EXPECT_FALSE(bar->CanAcceptBar(&pane));
    pane.DestroyWindow();
}
