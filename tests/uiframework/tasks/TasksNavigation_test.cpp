// The tasks pane's navigation on real windows: the toolbar across the top, its commands and
// history lists through the pane's command map, the pages menu, the caption buttons of a docked
// pane and the floating frame whose caption carries them.
#include <gtest/gtest.h>
#include "tests/uiframework/tasks/TasksFixture.h"
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/core/TasksPaneIds.h"
#include "uiframework/panes/TasksPaneMiniFrameWnd.h"

namespace {

// A pane whose "item last chosen in a menu" the test sets.
class CChoosingPane : public CKvoPTasksPane {
public:
    // -1 until a test picks an item.
    int chosen = -1;

protected:
    // Replaces the pane's real menu choice, so the history and pages commands can be driven
    // without opening a menu.
    int GetChosenMenuIndex() const override { return chosen; }
};

struct TasksNavigationTest : TasksFrameFixture {
    CChoosingPane pane;

    // The toolbar and history-button switches are set before CreatePane creates the window.
    void Make(BOOL toolbar, BOOL historyButtons = FALSE, int w = 240, int h = 360) {
        MakeFrame();
        pane.EnableNavigationToolbar(toolbar);
        pane.EnableHistoryMenuButtons(historyButtons);
        CreatePane(pane, w, h);
    }
    // Sends the command with lParam 0, as from no control, so it goes through the pane's command
    // map.
    void Command(UINT id) { pane.SendMessage(WM_COMMAND, id, 0); }
    // The texts of the menu button's sub-items, in their order.
    std::vector<CString> SubItems(CKvoPToolbarMenuButton* button) {
        std::vector<CString> names;
        for (CKvoPToolbarButton* item : button->GetCommands()) names.push_back(item->m_strText);
        return names;
    }
};

}  // namespace

// The toolbar exists from the start but only shows once there is more than one page. Until then
// its area is empty and the tasks begin at y 0.
TEST_F(TasksNavigationTest, TheToolbarStandsAboveTheTasksOnlyWithSeveralPages) {
    Make(TRUE);
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    ASSERT_TRUE(::IsWindow(bar.m_hWnd));
    // Back, forward, home, a separator, the pages menu and close, in that order.
    const UINT ids[] = {ID_KVO_TASKS_BACK, ID_KVO_TASKS_FORWARD, ID_KVO_TASKS_HOME, 0, (UINT)-1, ID_KVO_TASKS_CLOSE};
    ASSERT_EQ(bar.GetCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.GetButton(i)->m_nID, ids[i]) << i;
    EXPECT_TRUE(bar.GetButton(4)->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)));
    // One page: no toolbar, the tasks start at the top.
    EXPECT_TRUE(pane.GetToolbarArea().IsRectEmpty());
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(pane.GetTasksArea().top, 0);

    // Adds pages 1 and 2 to page 0, making three pages.
    AddPages(pane, 2);
    pane.RecalcAndRedraw(TRUE);
    const CRect area = pane.GetToolbarArea();
    EXPECT_EQ(area.top, 0);
    EXPECT_GT(area.Height(), 0);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(pane.GetTasksArea().top, area.bottom);
    // The pages button fills the row up to the close button at the right edge, and says
    // which page is shown.
    CRect client;
    bar.GetClientRect(&client);
    const CRect menu = bar.GetButton(4)->Rect();
    const CRect close = bar.GetButton(5)->Rect();
    EXPECT_EQ(close.left, menu.right);
    // The close button ends one pixel short of the toolbar's right edge.
    EXPECT_EQ(close.right, client.right - 1);
    EXPECT_TRUE(bar.GetButton(5)->IsVisible());
    // Page 0 is named after the pane's caption, "Tasks".
    EXPECT_EQ(bar.GetButton(4)->m_strText, CString(L"Tasks"));
    pane.SetActivePage(2);
    EXPECT_EQ(bar.GetButton(4)->m_strText, CString(L"Page 2"));
}

// At 60 pixels wide the pages button still keeps at least three times its height in width, and the
// close button stays visible right after it.
TEST_F(TasksNavigationTest, AToolbarTooNarrowKeepsTheMenuButtonWideAndTheCloseButtonShown) {
    Make(TRUE, FALSE, 60, 300);
    AddPages(pane, 2);
    pane.RecalcAndRedraw(TRUE);
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    const CRect menu = bar.GetButton(4)->Rect();
    EXPECT_GE(menu.Width(), 3 * menu.Height());
    EXPECT_TRUE(bar.GetButton(5)->IsVisible());
    EXPECT_EQ(bar.GetButton(5)->Rect().left, menu.right);
}

// Visiting pages 1 to 3 gives history {0,1,2,3} at position 3. Back twice reaches page 1, and
// forward reaches page 2. Home then drops the entry after position 2 and appends 0, giving
// {0,1,2,0}.
TEST_F(TasksNavigationTest, BackForwardAndHomeMoveThroughTheHistoryAndAreEnabledByIt) {
    Make(TRUE);
    AddPages(pane, 3);
    pane.SetActivePage(1);
    pane.SetActivePage(2);
    pane.SetActivePage(3);
    EXPECT_EQ(CProbeCmdUI::EnabledOf(&pane, ID_KVO_TASKS_BACK), 1);
    EXPECT_EQ(CProbeCmdUI::EnabledOf(&pane, ID_KVO_TASKS_FORWARD), 0);
    Command(ID_KVO_TASKS_BACK);
    Command(ID_KVO_TASKS_BACK);
    EXPECT_EQ(pane.GetActivePage(), 1);
    EXPECT_EQ(CProbeCmdUI::EnabledOf(&pane, ID_KVO_TASKS_FORWARD), 1);
    Command(ID_KVO_TASKS_FORWARD);
    EXPECT_EQ(pane.GetActivePage(), 2);
    // Home records page 0 and cuts off the forward part.
    Command(ID_KVO_TASKS_HOME);
    EXPECT_EQ(pane.GetActivePage(), 0);
    EXPECT_EQ(pane.GetHistory(), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(CProbeCmdUI::EnabledOf(&pane, ID_KVO_TASKS_FORWARD), 0);
    // Close hides the pane.
    Command(ID_KVO_TASKS_CLOSE);
    EXPECT_FALSE(pane.IsWindowVisible());
}

// Visiting pages 1 to 4 gives history {0,1,2,3,4} at position 4. Traced through the cases: back
// with index 2 moves to 1. Forward with index 1 moves to 3. Forward with index 7, beyond the
// single entry ahead, moves one step to 4. Back with -1 moves one step to 3.
TEST_F(TasksNavigationTest, TheHistoryButtonsListThePagesAndJumpSeveralSteps) {
    Make(TRUE, TRUE);
    AddPages(pane, 4);
    for (int page = 1; page <= 4; ++page) pane.SetActivePage(page);
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    ASSERT_NE(bar.m_pBtnBack, nullptr);
    ASSERT_NE(bar.m_pBtnForward, nullptr);
    // Nearest first behind, in order ahead.
    EXPECT_EQ(SubItems(bar.m_pBtnBack), (std::vector<CString>{L"Page 3", L"Page 2", L"Page 1", L"Tasks"}));
    EXPECT_TRUE(SubItems(bar.m_pBtnForward).empty());

    struct Case {
        CTasksPaneHistoryButton* button;
        UINT command;
        int chosen;
        int position;
    };
    // At position 4 the third item behind (index 2) is position 1; an index out of the
    // steps falls back to one step.
    const Case cases[] = {{bar.m_pBtnBack, ID_KVO_TASKS_BACK, 2, 1},
                          {bar.m_pBtnForward, ID_KVO_TASKS_FORWARD, 1, 3},
                          {bar.m_pBtnForward, ID_KVO_TASKS_FORWARD, 7, 4},
                          {bar.m_pBtnBack, ID_KVO_TASKS_BACK, -1, 3}};
    for (const Case& c : cases) {
        // Makes the command count as a choice from the button's menu, so the chosen index is used.
        c.button->m_bClickedOnMenu = TRUE;
        pane.chosen = c.chosen;
        Command(c.command);
        EXPECT_EQ(pane.GetHistoryPosition(), c.position) << c.chosen;
    }
    // Moving through the history does not change it: still five entries.
    EXPECT_EQ(pane.GetHistory().size(), 5u);
    EXPECT_EQ(SubItems(bar.m_pBtnForward), (std::vector<CString>{L"Page 4"}));
}

// With three pages the menu has three items, all carrying ID_KVO_TASKS_OTHER and told apart by
// position. Only the active page, 1, is checked. Choosing item 2 shows page 2 and appends it to
// the history.
TEST_F(TasksNavigationTest, ThePagesMenuListsEveryPageAndShowsTheOneChosen) {
    Make(FALSE);
    AddPages(pane, 2);
    pane.SetActivePage(1);
    HMENU menu = pane.BuildPagesMenu();
    ASSERT_EQ(::GetMenuItemCount(menu), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(::GetMenuItemID(menu, i), (UINT)ID_KVO_TASKS_OTHER);
        EXPECT_EQ((::GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0, i == 1) << i;
    }
    ::DestroyMenu(menu);
    pane.chosen = 2;
    Command(ID_KVO_TASKS_OTHER);
    EXPECT_EQ(pane.GetActivePage(), 2);
    EXPECT_EQ(pane.GetHistory(), (std::vector<int>{0, 1, 2}));
}

// The caption buttons exist from creation. Back and forward align left and pages aligns right.
// They stay hidden while there is a single page.
TEST_F(TasksNavigationTest, TheCaptionButtonsShowWithSeveralPagesAndNavigate) {
    Make(FALSE);
    CKvoPCaptionButton* back = pane.FindButton(KVO_HIT_TASKS_BACK);
    CKvoPCaptionButton* forward = pane.FindButton(KVO_HIT_TASKS_FORWARD);
    CKvoPCaptionButton* pages = pane.FindButton(KVO_HIT_TASKS_PAGES);
    ASSERT_TRUE(back && forward && pages);
    EXPECT_TRUE(back->m_bLeftAlign && forward->m_bLeftAlign && !pages->m_bLeftAlign);
    // One page: hidden, and no toolbar either.
    pane.UpdateNavigationCaptionButtons();
    EXPECT_TRUE(back->m_bHidden && forward->m_bHidden && pages->m_bHidden);
    EXPECT_TRUE(pane.GetToolbarArea().IsRectEmpty());

    AddPages(pane, 2);
    // SWP_FRAMECHANGED makes the pane recompute its non-client area now that there are several
    // pages.
    pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pane.UpdateNavigationCaptionButtons();
    EXPECT_FALSE(back->m_bHidden || forward->m_bHidden || pages->m_bHidden);
    // Only page 0 has been shown, so there is no history to move through yet.
    EXPECT_FALSE(back->m_bEnabled);
    EXPECT_FALSE(forward->m_bEnabled);
    EXPECT_TRUE(pane.GetToolbarArea().IsRectEmpty());
    pane.SetActivePage(2);
    EXPECT_TRUE(back->m_bEnabled);
    // The window text is the pane's caption while several pages can be shown.
    CString text;
    pane.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Tasks"));

    // Back returns to page 0, which enables forward; forward then returns to page 2.
    pane.OnPressButtons(KVO_HIT_TASKS_BACK);
    EXPECT_EQ(pane.GetActivePage(), 0);
    EXPECT_TRUE(forward->m_bEnabled);
    pane.OnPressButtons(KVO_HIT_TASKS_FORWARD);
    EXPECT_EQ(pane.GetActivePage(), 2);
}

// With the toolbar enabled, the caption buttons stay hidden even with several pages.
TEST_F(TasksNavigationTest, AForcedToolbarKeepsTheCaptionButtonsHidden) {
    Make(TRUE);
    AddPages(pane, 2);
    pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pane.UpdateNavigationCaptionButtons();
    EXPECT_TRUE(pane.FindButton(KVO_HIT_TASKS_BACK)->m_bHidden);
    EXPECT_TRUE(pane.FindButton(KVO_HIT_TASKS_PAGES)->m_bHidden);
}

// A pane floated alone, without CBRS_FLOAT_MULTI, gets a tasks-pane mini frame with a 3-pixel
// border. Its caption carries back, forward and pages, and they are updated when the frame's
// non-client area is painted.
TEST_F(TasksNavigationTest, FloatingAlonePutsTheNavigationOnTheFramesCaption) {
    Make(FALSE);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    pane.FloatControlBar(CRect(300, 200, 520, 500), KvoDockByMenu, true);
    auto* mini = DYNAMIC_DOWNCAST(CKvoPTaskPaneMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetTasksPane(), &pane);
    CRect border;
    mini->CalcBorderSize(border);
    EXPECT_EQ(border, CRect(3, 3, 3, 3));
    EXPECT_EQ(mini->GetCaptionButtons() & 0x70u, 0x70u);
    CKvoPCaptionButton* back = mini->FindButton(KVO_HIT_TASKS_BACK);
    CKvoPCaptionButton* forward = mini->FindButton(KVO_HIT_TASKS_FORWARD);
    CKvoPCaptionButton* pages = mini->FindButton(KVO_HIT_TASKS_PAGES);
    ASSERT_TRUE(back && forward && pages);
    EXPECT_TRUE(back->m_bHidden && pages->m_bHidden);

    // A second page: the next paint shows them, back and forward disabled without history.
    AddPages(pane, 1);
    mini->SendMessage(WM_NCPAINT);
    EXPECT_FALSE(back->m_bHidden || forward->m_bHidden || pages->m_bHidden);
    EXPECT_FALSE(back->m_bEnabled || forward->m_bEnabled);
    // The caption carries them: no toolbar in this frame.
    pane.RecalcAndRedraw(TRUE);
    EXPECT_TRUE(pane.GetToolbarArea().IsRectEmpty());

    pane.SetActivePage(1);
    mini->SendMessage(WM_NCPAINT);
    EXPECT_TRUE(back->m_bEnabled);
    mini->OnPressButton(KVO_HIT_TASKS_BACK);
    EXPECT_EQ(pane.GetActivePage(), 0);
    mini->SendMessage(WM_NCPAINT);
    EXPECT_TRUE(forward->m_bEnabled);
    mini->OnPressButton(KVO_HIT_TASKS_FORWARD);
    EXPECT_EQ(pane.GetActivePage(), 1);
}

// With CBRS_FLOAT_MULTI the pane floats in a plain mini frame, so the pane lays out its own
// toolbar.
TEST_F(TasksNavigationTest, AMultiBarFloatingFrameGetsTheToolbarInstead) {
    MakeFrame();
    CreatePane(pane, 240, 360, 0x3001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI);
    AddPages(pane, 1);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    pane.FloatControlBar(CRect(300, 200, 520, 500), KvoDockByMenu, true);
    CKvoPMiniFrameWnd* mini = pane.GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(mini->IsKindOf(RUNTIME_CLASS(CKvoPTaskPaneMiniFrameWnd)));
    pane.RecalcAndRedraw(TRUE);
    EXPECT_FALSE(pane.GetToolbarArea().IsRectEmpty());
}

TEST_F(TasksNavigationTest, TheToolbarTakesItsStatesFromThePaneAndNamesItsButtons) {
    Make(TRUE);
    AddPages(pane, 2);
    pane.RecalcAndRedraw(TRUE);
    CTasksPaneToolBar& bar = pane.GetNavigationToolbar();
    const auto disabled = [&](int i) { return (bar.GetButton(i)->m_nStyle & TBBS_DISABLED) != 0; };
    // Makes the toolbar take each button's enabled state from the pane's update handlers. On page
    // 0, with no history, back and forward are disabled. After page 1, back and home are enabled
    // and forward is not.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(disabled(0));
    EXPECT_TRUE(disabled(1));
    pane.SetActivePage(1);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(disabled(0));
    EXPECT_TRUE(disabled(1));
    EXPECT_FALSE(disabled(2));

    struct Case {
        int button;
        const wchar_t* tip;
    };
    // Index 3 is the separator and has no tip.
    for (const Case c :
         {Case{0, L"Back"}, Case{1, L"Forward"}, Case{2, L"Home"}, Case{4, L"Other Tasks Pane"}, Case{5, L"Close"}}) {
        CString tip;
        EXPECT_TRUE(bar.OnUserToolTip(bar.GetButton(c.button), tip));
        EXPECT_EQ(tip, CString(c.tip)) << c.button;
    }
}
