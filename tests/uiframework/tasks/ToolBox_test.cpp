// The toolbox on real windows: page layout in both modes, the height a page needs, clicks that
// post the toolbox's command, tooltips, scrolling by rows in the outlook form and one selection
// across the pages of the tasks-pane form.
#include "uiframework/panes/ToolBox.h"
#include <gtest/gtest.h>
#include "tests/uiframework/tasks/TasksFixture.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/panes/OutlookWnd.h"

namespace {

constexpr int kImage = 16;
constexpr int kCell = kImage + 12;

// A strip of n cells of the image size.
HBITMAP Strip(int n) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kImage * n, kImage);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

struct ToolBoxTest : TasksFrameFixture {
    std::unique_ptr<CKvoPToolBox> box;
    std::unique_ptr<CKvoPToolBoxEx> boxEx;
    HBITMAP strip = nullptr;

    void SetUp() override {
        MakeFrame();
        strip = Strip(4);
    }
    void TearDown() override {
        TasksFrameFixture::TearDown();
        box.reset();
        boxEx.reset();
        ::DeleteObject(strip);
    }
    void MakeBox(int w, int h) {
        box = std::make_unique<CKvoPToolBox>();
        CreatePane(*box, w, h, 0x4001);
    }
    void MakeBoxEx(int w, int h) {
        boxEx = std::make_unique<CKvoPToolBoxEx>();
        CreatePane(*boxEx, w, h, 0x4002);
    }
    CKvoPToolBoxPage* Page(int buttons, int mode, const wchar_t* name = L"Tools") {
        CKvoPToolBoxPage* page = nullptr;
        if (boxEx) {
            page = boxEx->AddToolsPage(name, mode);
        } else if (box) {
            page = box->AddToolsPage(name, mode);
        } else {
            // A page of no toolbox: a child window that dies with its parent.
            page = new CKvoPToolBoxPage;
            EXPECT_TRUE(page->Create(&owner, 0x4100, mode));
        }
        EXPECT_NE(page, nullptr);
        page->SetImages(strip, CSize(kImage, kImage));
        for (int i = 0; i < buttons; ++i) page->AddButton((L"Tool " + std::to_wstring(i)).c_str(), i % 4);
        return page;
    }
    static void Resize(CWnd* wnd, int w, int h) {
        wnd->SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    static int ListRow() { return std::max(kImage, (int)kvoGlobalData.m_nTextHeightHorz) + 4; }
    // A tooltip's text request as the page's tooltip control sends it.
    static CString AskTip(CKvoPToolBoxPage* page, UINT_PTR id, HWND from = nullptr) {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = from ? from : page->GetToolTip().m_hWnd;
        info.hdr.idFrom = id;
        info.hdr.code = TTN_NEEDTEXTW;
        page->SendMessage(WM_NOTIFY, id, (LPARAM)&info);
        return info.lpszText ? CString(info.lpszText) : CString();
    }
};

}  // namespace

TEST_F(ToolBoxTest, AGridPageFillsRowsOfWholeCellsAndCountsTheRowsBelow) {
    CKvoPToolBoxPage* page = Page(9, CKvoPToolBoxPage::ModeGrid);
    // Four columns of 28 in 120 pixels; rows of 28 from y = 4; the third row (y 60..88) is cut
    // by the bottom edge at 80 and not drawn.
    Resize(page, 120, 80);
    for (int i = 0; i < 9; ++i) {
        const CRect cell(i % 4 * kCell, 4 + i / 4 * kCell, i % 4 * kCell + kCell, 4 + i / 4 * kCell + kCell);
        const CRect expected = cell.bottom > 80 ? CRect() : cell;
        EXPECT_EQ(page->GetButton(i)->m_Rect, expected) << i;
    }
    // The cut row is below: scrolling down reaches it.
    EXPECT_EQ(page->GetRowsBelow(), 1);
    // Scrolled one row, the first row is above the top and not drawn either.
    page->SetScrollOffset(1);
    page->AdjustLayout();
    EXPECT_TRUE(page->GetButton(0)->m_Rect.IsRectEmpty());
    EXPECT_EQ(page->GetButton(4)->m_Rect.top, 4);
}

TEST_F(ToolBoxTest, TheHeightAPageNeedsFollowsItsModeAndWidth) {
    struct Case {
        int buttons, mode, width, height;
    };
    const int row = ListRow();
    const Case cases[] = {
        {0, CKvoPToolBoxPage::ModeList, 100, 8},
        {0, CKvoPToolBoxPage::ModeGrid, 100, 8},
        {5, CKvoPToolBoxPage::ModeList, 100, 5 * row + 8},
        {5, CKvoPToolBoxPage::ModeGrid, 120, 2 * kCell + 8},  // four columns
        {3, CKvoPToolBoxPage::ModeGrid, 10, kCell + 8},       // narrower than a column: one row
    };
    for (const Case& c : cases) {
        CKvoPToolBoxPage* page = Page(c.buttons, c.mode);
        Resize(page, c.width, 200);
        EXPECT_EQ(page->GetMaxHeight(), c.height) << c.buttons << " " << c.mode << " " << c.width;
    }
}

TEST_F(ToolBoxTest, AClickSelectsTheToolAndPostsTheToolboxCommand) {
    MakeBox(200, 300);
    CKvoPToolBoxPage* page = Page(3, CKvoPToolBoxPage::ModeList);
    Resize(page, 150, 200);
    // List mode: a whole row per button.
    EXPECT_EQ(page->GetButton(1)->m_Rect, CRect(0, 4 + ListRow(), 150, 4 + 2 * ListRow()));
    Click(*page, page->GetButton(1)->m_Rect.CenterPoint());
    EXPECT_EQ(page->GetSelected(), 1);
    EXPECT_TRUE(page->GetButton(1)->m_bIsChecked);
    Pump();
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], std::make_pair((UINT)0x4001, box->m_hWnd));
    // Below the last row: nothing changes, nothing is posted.
    Click(*page, CPoint(20, 190));
    Pump();
    EXPECT_EQ(page->GetSelected(), 1);
    EXPECT_EQ(owner.commands.size(), 1u);
    // From outside: the old one is unchecked; beyond the count is refused.
    EXPECT_TRUE(page->SetSelected(2));
    EXPECT_FALSE(page->GetButton(1)->m_bIsChecked);
    EXPECT_FALSE(page->SetSelected(3));
    EXPECT_EQ(page->GetSelected(), 2);
}

TEST_F(ToolBoxTest, TooltipsNameTheGridButtonsOnly) {
    CKvoPToolBoxPage* grid = Page(3, CKvoPToolBoxPage::ModeGrid);
    EXPECT_EQ(grid->GetToolTip().GetToolCount(), 3);
    struct Case {
        UINT_PTR id;
        const wchar_t* text;
    };
    for (const Case c : {Case{1, L"Tool 0"}, Case{3, L"Tool 2"}, Case{0, L""}, Case{4, L""}})
        EXPECT_EQ(AskTip(grid, c.id), CString(c.text)) << c.id;
    // Another control's request, or a list page's, gets nothing.
    EXPECT_EQ(AskTip(grid, 1, owner.m_hWnd), CString());
    CKvoPToolBoxPage* list = Page(3, CKvoPToolBoxPage::ModeList);
    EXPECT_EQ(AskTip(list, 1), CString());
}

TEST_F(ToolBoxTest, TheOutlookFormScrollsTheActivePageByRows) {
    MakeBox(160, 240);
    CKvoPToolBoxPage* page = Page(20, CKvoPToolBoxPage::ModeList);
    Page(2, CKvoPToolBoxPage::ModeList, L"More");
    EXPECT_EQ(box->GetPageCount(), 2);
    EXPECT_EQ(box->GetPageNumber(page), 0);
    EXPECT_EQ(box->GetActivePage(), 0);
    CKvoPOutlookWnd* tabs = box->GetOutlookBar().GetUnderlinedWindow();
    ASSERT_NE(tabs, nullptr);
    page->AdjustLayout();
    ASSERT_GT(page->GetRowsBelow(), 0);
    EXPECT_TRUE(tabs->AreScrollButtonsShown());
    EXPECT_FALSE(tabs->GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(tabs->GetScrollDownButton().IsWindowEnabled());
    const int top = page->GetButton(1)->m_Rect.top;
    box->ScrollActivePage(TRUE);
    EXPECT_EQ(page->GetScrollOffset(), 1);
    EXPECT_TRUE(page->GetButton(0)->m_Rect.IsRectEmpty());
    EXPECT_EQ(page->GetButton(2)->m_Rect.top, top);
    EXPECT_TRUE(tabs->GetScrollUpButton().IsWindowEnabled());
    box->ScrollActivePage(FALSE);
    EXPECT_EQ(page->GetScrollOffset(), 0);
    EXPECT_FALSE(tabs->GetScrollUpButton().IsWindowEnabled());
}

TEST_F(ToolBoxTest, TheTasksPaneFormKeepsOneSelectionAcrossItsPages) {
    MakeBoxEx(200, 400);
    EXPECT_TRUE(boxEx->IsToolBox());
    EXPECT_EQ(boxEx->GetStoredMetric(KvoTasksVertMargin), 0);
    EXPECT_EQ(boxEx->GetStoredMetric(KvoTasksGroupCaptionVertOffset), 0);
    CKvoPToolBoxPage* first = Page(6, CKvoPToolBoxPage::ModeGrid, L"First");
    CKvoPToolBoxPage* second = Page(3, CKvoPToolBoxPage::ModeList, L"Second");
    Resize(boxEx.get(), 200, 401);
    EXPECT_EQ(boxEx->GetPageNumber(second), 1);
    // Each page's window is as tall as its buttons need.
    CRect rect;
    second->GetClientRect(&rect);
    EXPECT_EQ(rect.Height(), second->GetMaxHeight());
    first->GetClientRect(&rect);
    EXPECT_EQ(rect.Height(), first->GetMaxHeight());

    Click(*first, first->GetButton(2)->m_Rect.CenterPoint());
    EXPECT_EQ(first->GetSelected(), 2);
    Click(*second, second->GetButton(0)->m_Rect.CenterPoint());
    EXPECT_EQ(second->GetSelected(), 0);
    EXPECT_EQ(first->GetSelected(), -1);
    Pump();
    ASSERT_EQ(owner.commands.size(), 2u);
    EXPECT_EQ(owner.commands[1], std::make_pair((UINT)0x4002, boxEx->m_hWnd));
}

TEST_F(ToolBoxTest, PagesGoWithTheirToolbox) {
    MakeBox(200, 300);
    MakeBoxEx(200, 300);
    const HWND page = box->AddToolsPage(L"Box", CKvoPToolBoxPage::ModeGrid)->m_hWnd;
    const HWND pageEx = boxEx->AddToolsPage(L"BoxEx", CKvoPToolBoxPage::ModeGrid)->m_hWnd;
    box->DestroyWindow();
    boxEx->DestroyWindow();
    EXPECT_FALSE(::IsWindow(page));
    EXPECT_FALSE(::IsWindow(pageEx));
}
