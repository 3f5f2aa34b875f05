// The side pane in real frames: its tabs in the board and editing layouts for the three
// kinds of frame, the accessors of each layout, and the pane toggle of the frame's splitter
// (the view alone in the client area, then the pane back at its width with its ids).
#include <string>
#include <vector>
#include "tests/control/sidepane/SidePaneFixture.h"

using namespace sidepanetest;

namespace {

enum class Kind { presentation, whiteboard, word };

struct TabCase {
    const char* name;
    Kind kind;
    bool board;
    std::vector<std::wstring> tabs;  // without a favourites folder
    int localIndex;
};

CQivDoc* NewDoc(Kind kind) {
    switch (kind) {
    case Kind::presentation: return new CShowDoc;
    case Kind::whiteboard: return new CScreenDoc;
    default: return new CWordDoc;
    }
}

}  // namespace

TEST_F(SidePaneTest, TabsFollowTheFrameAndTheLayoutItWasMadeIn) {
    if (CQivCat::FavoritesFolderExists()) GTEST_SKIP() << "a favourites folder beside the control adds a tab";
    const TabCase cases[] = {
        {"presentation, editing", Kind::presentation, false, {L"Content", L"Math", L"Drawing", L"Local"}, 3},
        {"presentation, board", Kind::presentation, true, {L"Content", L"Drawing", L"Local"}, 2},
        {"whiteboard, editing", Kind::whiteboard, false, {L"Content", L"Math", L"Drawing", L"Local"}, 3},
        {"whiteboard, board", Kind::whiteboard, true, {L"Content", L"Drawing", L"Local"}, 2},
        {"word, editing", Kind::word, false, {L"Math", L"Drawing", L"Local"}, 2},
        {"word, board", Kind::word, true, {L"Drawing", L"Local"}, 1},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQivMain* frame = MakeFrame(NewDoc(c.kind), c.board);
        ASSERT_NE(frame, nullptr);
        CQivCat* cat = frame->GetCatPane();
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->IsKindOf(RUNTIME_CLASS(CWordCat)), c.kind == Kind::word);
        EXPECT_EQ(cat->IsBoardLayout(), c.board);
        CDrawExtTabWnd& tabs = cat->GetTabWnd();
        ASSERT_EQ(tabs.GetTabsNum(), (int)c.tabs.size());
        for (int i = 0; i < tabs.GetTabsNum(); ++i) {
            CString label;
            ASSERT_TRUE(tabs.GetTabLabel(i, label));
            EXPECT_EQ(std::wstring(label), c.tabs[i]) << "tab " << i;
            EXPECT_EQ(tabs.GetTabBkColor(i), i == 0 ? RGB(187, 208, 238) : RGB(234, 239, 245)) << "tab " << i;
        }
        EXPECT_EQ(tabs.GetActiveTab(), 0);
        tabs.SetActiveTab(c.localIndex);
        EXPECT_TRUE(cat->IsLocalTabActive()) << "the Local tab sits at " << c.localIndex;
        EXPECT_FALSE(cat->IsCollectTabActive());
        // The accessors of the layout; the other layout's windows are null.
        EXPECT_EQ(cat->GetGraphView() != nullptr, c.board);
        EXPECT_EQ(cat->GetLocalView() != nullptr, c.board);
        // The trees and grids exist in both layouts; in board mode inside the combined views.
        ASSERT_NE(cat->GetLocalList(), nullptr);
        ASSERT_NE(cat->GetLocalTree(), nullptr);
        ASSERT_NE(cat->GetGraphList(), nullptr);
        EXPECT_TRUE(cat->GetGraphList()->IsKindOf(RUNTIME_CLASS(CWsGraphList)));
        if (c.board) {
            EXPECT_EQ(cat->GetGraphList()->GetParent()->GetParent(), cat->GetGraphView());
            EXPECT_EQ(cat->GetLocalList()->GetParent()->GetParent(), cat->GetLocalView());
            EXPECT_EQ(cat->GetLocalTree()->GetParent()->GetParent(), cat->GetLocalView());
        }
        if (auto* show = DYNAMIC_DOWNCAST(CShowCat, cat)) {
            EXPECT_NE(show->GetPageList(), nullptr);
            EXPECT_EQ(show->GetPageView() != nullptr, c.board);
            EXPECT_EQ(show->GetBlockList() != nullptr, !c.board);
        }
        EXPECT_TRUE(frame->HasPageList() == (c.kind != Kind::word));
        // The board-mode tab splitters keep one visible column: the empty second one is hidden.
        if (c.board) {
            auto* drawing = DYNAMIC_DOWNCAST(CWsSplitterWnd, cat->GetGraphView()->GetParent());
            ASSERT_NE(drawing, nullptr);
            EXPECT_FALSE(drawing->IsColumnShown(1));
            EXPECT_EQ(drawing->GetColumnCount(), 1);
            CRect inner, view;
            drawing->GetClientRect(&inner);
            cat->GetGraphView()->GetWindowRect(&view);
            EXPECT_EQ(view.Width(), inner.Width() - 2 * drawing->m_cxBorder) << "column 0 fills the tab";
        }
        // Layout recorded at creation: the flag changing later does not change the answers.
        SetBoardModeFlag(c.board ? 0 : 1);
        EXPECT_EQ(cat->GetGraphView() != nullptr, c.board);
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

TEST_F(SidePaneTest, TheToggleHidesThePaneAndBringsItBackAtItsWidthAndIds) {
    CShowDoc* doc = MakeShow(2);
    ASSERT_NE(m_frame, nullptr);
    (void)doc;
    CWsSplitterWnd& splitter = m_frame->GetSplitter();
    CQivCat* cat = m_frame->GetCatPane();
    CWnd* view = m_frame->GetPageView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(m_frame->IsPanelShown());
    EXPECT_EQ(cat->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
    // The user made the pane wider.
    splitter.SetColumnInfo(0, 260, 10);
    splitter.RecalcLayout();
    CRect paneBefore, viewBefore, client;
    cat->GetWindowRect(&paneBefore);
    view->GetWindowRect(&viewBefore);
    ASSERT_EQ(paneBefore.Width(), 260);

    m_frame->SendMessage(WM_COMMAND, ID_VIEW_RESOURCE_BROWSER);
    EXPECT_FALSE(m_frame->IsPanelShown());
    EXPECT_FALSE(cat->IsWindowVisible());
    EXPECT_EQ(cat->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16) << "outside the grid's ids";
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST) << "the view moved to column 0";
    EXPECT_EQ(m_frame->GetActiveView(), view);
    CRect alone;
    view->GetWindowRect(&alone);
    splitter.GetClientRect(&client);
    splitter.ClientToScreen(&client);
    EXPECT_EQ(alone, client) << "the view takes the whole client area";

    m_frame->SendMessage(WM_COMMAND, ID_VIEW_RESOURCE_BROWSER);
    EXPECT_TRUE(m_frame->IsPanelShown());
    EXPECT_TRUE(cat->IsWindowVisible());
    EXPECT_EQ(cat->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
    CRect paneAfter, viewAfter;
    cat->GetWindowRect(&paneAfter);
    view->GetWindowRect(&viewAfter);
    EXPECT_EQ(paneAfter, paneBefore) << "back at its old width";
    EXPECT_EQ(viewAfter, viewBefore);

    // Hiding the column that holds the active view activates the column after it.
    m_frame->SetActiveView(cat, FALSE);
    splitter.TogglePane(0);
    EXPECT_EQ(m_frame->GetActiveView(), view);
    splitter.TogglePane(0);
    EXPECT_TRUE(m_frame->IsPanelShown());

    // The pane's close button hides it through the frame.
    cat->SendMessage(WM_COMMAND, ID_VIEW_CLOSE_SIDE_PANE);
    EXPECT_FALSE(m_frame->IsPanelShown());
    m_frame->ShowPanel();
    EXPECT_TRUE(m_frame->IsPanelShown());

    // Hidden while the frame was too narrow for it (as a frame is while it is being sized),
    // the pane comes back at its own width once the frame is wide again.
    CRect frameRect;
    m_frame->GetWindowRect(&frameRect);
    m_frame->SetWindowPos(nullptr, 0, 0, 40, frameRect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame->HidePanel();
    m_frame->SetWindowPos(nullptr, 0, 0, frameRect.Width(), frameRect.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame->ShowPanel();
    CRect paneWide;
    cat->GetWindowRect(&paneWide);
    EXPECT_EQ(paneWide.Width(), 260);
}

TEST_F(SidePaneTest, TheHeaderIsTheDarkBlueWithAGripAndTheSplitterBarsFollow) {
    MakeShow(1);
    CQivCat* cat = m_frame->GetCatPane();
    Shot shot = TakeShot(cat, L"side_pane_header");
    CRect client;
    cat->GetClientRect(&client);
    const int mid = cat->GetHeaderHeight() / 2;
    EXPECT_EQ(shot.At(1, 2), RGB(187, 208, 238)) << "header";
    EXPECT_EQ(shot.At(10, mid - 4), RGB(255, 255, 255)) << "white grip line";
    EXPECT_EQ(shot.At(10, mid - 3), RGB(128, 128, 128)) << "grey grip line";
    EXPECT_EQ(shot.At(1, mid - 4), RGB(187, 208, 238)) << "the grip starts 2 pixels in";
    EXPECT_EQ(shot.At(client.right - 12, 12), RGB(0, 0, 0)) << "the cross of the close button at the right";
    // The bar between the pane and the view.
    CRect pane;
    cat->GetWindowRect(&pane);
    m_frame->GetSplitter().ScreenToClient(&pane);
    Shot bars = TakeShot(&m_frame->GetSplitter(), L"side_pane_splitter");
    EXPECT_EQ(bars.At(pane.right + 2, 50), RGB(187, 208, 238)) << "splitter bar";
}

TEST_F(SidePaneTest, TheBoardContentViewHasThePageListOverThreeButtons) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeFrame(doc, true), nullptr);
    CWsPageView* view = Cat()->GetPageView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Pages(), view->GetPageList());
    CRect client, list;
    view->GetClientRect(&client);
    Pages()->GetParent()->GetWindowRect(&list);
    EXPECT_EQ(list.Height(), client.Height() - CWsPageView::kStripHeight) << "the list's splitter over the strip";
    const int gap = (client.Width() - 108) / 4;
    const UINT commands[3] = {60000, 60001, 60002};
    for (int i = 0; i < 3; ++i) {
        CRect button;
        view->GetButton(i).GetWindowRect(&button);
        view->ScreenToClient(&button);
        EXPECT_EQ(button, CRect(CPoint((i + 1) * gap + 36 * i, client.Height() - 68), CSize(36, 36))) << i;
        EXPECT_EQ((UINT)view->GetButton(i).GetDlgCtrlID(), commands[i]);
    }
    // Delete follows the document: a single blank page cannot be deleted.
    view->UpdateButtons();
    EXPECT_FALSE(view->GetButton(1).IsWindowEnabled());
    doc->InsertPageAfterCurrent();
    view->UpdateButtons();
    EXPECT_TRUE(view->GetButton(1).IsWindowEnabled());
    view->SendMessage(WM_COMMAND, 60001);
    EXPECT_EQ(doc->GetPageCount(), 1) << "the Delete button deletes the current page";

    // Save menu: a presentation ends with Close, a modified title carries "*" in the Insert menu.
    std::vector<CWsPageView::MenuItem> save = view->BuildSaveMenu();
    ASSERT_EQ(save.size(), 7u);
    EXPECT_EQ(save.back().command, (UINT)ID_FILE_CLOSE);
    EXPECT_EQ(save[5].command, 0u);
    std::vector<CWsPageView::MenuItem> insert = view->BuildInsertMenu();
    ASSERT_EQ(insert.size(), 5u) << "without a control only the fixed items";
    EXPECT_EQ(insert[4].command, (UINT)ID_FILE_OPEN);

    Shot shot = TakeShot(view, L"board_content_view");
    EXPECT_EQ(shot.At(2, client.Height() - 100), RGB(255, 255, 255)) << "white line over the strip";
    EXPECT_EQ(shot.At(2, client.Height() - 99), RGB(128, 128, 128));
    EXPECT_EQ(shot.At(2, client.Height() - 20), RGB(187, 208, 238));
    m_frame->DestroyWindow();
    m_frame = nullptr;
    MakeFrame(new CScreenDoc, true);
    save = Cat()->GetPageView()->BuildSaveMenu();
    ASSERT_EQ(save.size(), 5u) << "the whiteboard has no Close";
    EXPECT_EQ(save.back().command, (UINT)ID_FILE_EXPORT_PDF);
}
