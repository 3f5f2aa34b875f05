// The flat tab window with a shared scroll bar: the bar sits in the strip right of the tabs
// behind a splitter, takes the active window's horizontal range and position (hiding the
// window's own bar), scrolls that window and tells the parent, and the splitter resizes it.
#include <gtest/gtest.h>
#include <vector>
#include "uiframework/frames/TabWnd.h"

namespace {

// A tab page with a horizontal scroll range that records the scroll messages it gets.
class CScrolledPage : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> scrolls;  // code, position
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HSCROLL) {
            scrolls.push_back({LOWORD(wParam), HIWORD(wParam)});
            if (LOWORD(wParam) == SB_THUMBPOSITION) ::SetScrollPos(m_hWnd, SB_HORZ, HIWORD(wParam), FALSE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CScrollParent : public CWnd {
public:
    std::vector<WPARAM> hscrolls;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KvoGetTabMessages().hscroll) {
            hscrolls.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct TabScrollFixture : ::testing::Test {
    CScrollParent parent;
    CKvoPTabWnd* tabs = nullptr;
    std::vector<CScrolledPage*> pages;
    static constexpr int kWidth = 600;

    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth + 20, 300), nullptr, 0));
        tabs = new CKvoPTabWnd;
        ASSERT_TRUE(tabs->Create(CKvoPTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CRect(0, 0, kWidth, 200), &parent, 100));
    }
    // A page; with a range it scrolls horizontally (0..range, page 100, at pos).
    CScrolledPage* AddPage(const wchar_t* label, int range, int pos = 0) {
        auto* page = new CScrolledPage;
        pages.push_back(page);
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | (range ? WS_HSCROLL : 0),
                                 CRect(0, 0, 10, 10), tabs, 1000 + (int)pages.size()));
        if (range) {
            SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, range, 100, pos, 0};
            ::SetScrollInfo(page->m_hWnd, SB_HORZ, &info, FALSE);
        }
        tabs->AddTab(page, label);
        return page;
    }
    SCROLLINFO BarInfo() const {
        SCROLLINFO info = {sizeof info, SIF_ALL};
        ::GetScrollInfo(tabs->GetSharedScrollBar(), SB_CTL, &info);
        return info;
    }
    static CRect InParent(HWND hwnd) {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, ::GetParent(hwnd), (LPPOINT)&r, 2);
        return r;
    }
    void TearDown() override {
        if (parent.m_hWnd) parent.DestroyWindow();
        delete tabs;
        for (auto* page : pages) delete page;
    }
};

}  // namespace

TEST_F(TabScrollFixture, TheBarTakesHalfTheSpareWidthBehindASplitterRightOfTheTabs) {
    AddPage(L"One", 1000);
    AddPage(L"Two", 0);
    HWND bar = tabs->GetSharedScrollBar();
    ASSERT_NE(bar, nullptr);
    const int cxv = ::GetSystemMetrics(SM_CXVSCROLL);
    const int spare = kWidth - 2 * tabs->GetTabBorderSize() - 4 * cxv;
    ASSERT_GT(spare / 2, 2 * ::GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_EQ(tabs->GetScrollBarWidth(), spare / 2);
    CRect strip;
    tabs->GetTabsRect(strip);
    const CRect barRect = InParent(bar);
    const CRect splitter = tabs->GetScrollBarSplitter();
    EXPECT_EQ(barRect.Width(), spare / 2);
    EXPECT_EQ(splitter.Width(), 5);
    EXPECT_EQ(splitter.right, barRect.left);
    EXPECT_EQ(strip.right, splitter.left) << "the tabs end at the splitter";
    EXPECT_EQ(barRect.top, strip.top + 1);
    EXPECT_EQ(barRect.bottom, strip.bottom - 2);

    // A narrow window has no room for a bar: no bar and no splitter.
    ::SetWindowPos(tabs->m_hWnd, nullptr, 0, 0, 4 * cxv + 2 * ::GetSystemMetrics(SM_CXHSCROLL), 200,
                   SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(tabs->GetScrollBarWidth(), 0);
    EXPECT_TRUE(tabs->GetScrollBarSplitter().IsRectEmpty());
    EXPECT_EQ(InParent(bar).Width(), 0);
}

TEST_F(TabScrollFixture, TheBarFollowsTheActiveWindowAndScrollsIt) {
    CScrolledPage* wide = AddPage(L"Wide", 1000, 300);
    CScrolledPage* narrow = AddPage(L"Narrow", 0);
    // The first tab is active: the bar shows its range and position, its own bar is gone.
    SCROLLINFO info = BarInfo();
    EXPECT_EQ(info.nMax, 1000);
    EXPECT_EQ((int)info.nPage, 100);
    EXPECT_EQ(info.nPos, 300);
    EXPECT_FALSE(wide->GetStyle() & WS_HSCROLL) << "the window's own bar is hidden";

    // Moving the shared bar scrolls the window and tells the parent once.
    tabs->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), (LPARAM)tabs->GetSharedScrollBar());
    ASSERT_EQ(wide->scrolls.size(), 1u);
    EXPECT_EQ(wide->scrolls[0], std::make_pair((UINT)SB_THUMBPOSITION, 500u));
    EXPECT_EQ(BarInfo().nPos, 500) << "the bar takes the window's new position";
    ASSERT_EQ(parent.hscrolls.size(), 1u);
    EXPECT_EQ(parent.hscrolls[0], MAKEWPARAM(SB_THUMBPOSITION, 500));

    // A window with nothing to scroll disables the bar and gets no scroll messages.
    ASSERT_TRUE(tabs->SetActiveTab(1));
    SCROLLBARINFO bar = {sizeof bar};
    ASSERT_TRUE(::GetScrollBarInfo(tabs->GetSharedScrollBar(), OBJID_CLIENT, &bar));
    EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) << "both arrows disabled";
    ASSERT_TRUE(tabs->SetActiveTab(0));
    ASSERT_TRUE(::GetScrollBarInfo(tabs->GetSharedScrollBar(), OBJID_CLIENT, &bar));
    EXPECT_FALSE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(BarInfo().nPos, 500);
    EXPECT_TRUE(narrow->scrolls.empty());

    // Scroll messages from other bars are not the shared bar's business.
    tabs->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    EXPECT_EQ(wide->scrolls.size(), 1u);
    EXPECT_EQ(parent.hscrolls.size(), 1u);
}

TEST_F(TabScrollFixture, TheSplitterResizesTheBarWithinItsLimits) {
    AddPage(L"One", 1000);
    const CRect splitter = tabs->GetScrollBarSplitter();
    ASSERT_FALSE(splitter.IsRectEmpty());
    const int right = InParent(tabs->GetSharedScrollBar()).right;
    const CPoint press = splitter.CenterPoint();
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(tabs->IsTrackingSplitter());
    struct Case {
        int x;
        int width;
    } cases[] = {
        {right - 300, 300},                                  // anywhere between: to the cursor
        {right - 10, 2 * ::GetSystemMetrics(SM_CXHSCROLL)},  // never narrower than two arrows
        {-100, -1},                                          // never beyond the tabs' start
    };
    for (const Case& c : cases) {
        tabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, press.y));
        CRect strip;
        tabs->GetTabsRect(strip);
        if (c.width >= 0)
            EXPECT_EQ(tabs->GetScrollBarWidth(), c.width) << c.x;
        else
            EXPECT_EQ(tabs->GetScrollBarSplitter().left, strip.left) << "the tabs keep their start";
        EXPECT_EQ(InParent(tabs->GetSharedScrollBar()).right, right) << "the bar keeps its right end";
        EXPECT_EQ(strip.right, tabs->GetScrollBarSplitter().left);
    }
    tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    EXPECT_FALSE(tabs->IsTrackingSplitter());
    EXPECT_EQ(::GetCapture(), nullptr);
}
