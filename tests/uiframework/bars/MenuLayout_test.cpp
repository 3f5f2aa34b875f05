// How menus lay out and draw on screen: a docked menu bar spans its row, so when its frame
// grows the titles that were wrapped onto further rows of a narrow frame come back onto one
// row at once; a popup menu's separator is a line across its column; a popup item shows its
// whole text and a sub-menu's arrow is a triangle drawn without any font.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "platform/Frame.h"
#include <vector>
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace {

const UINT kLayoutTestMenu = 910;
const UINT kLongMenu = 911;

// A visible framework frame of the given width with the test menu in a menu bar docked at
// its top; both are destroyed with the object.
struct MenuFrame {
    explicit MenuFrame(int width, UINT menu = kLayoutTestMenu) {
        frame = new CKvoPFrameWnd;
        if (!frame->Create(nullptr, L"menus", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 300), nullptr,
                           MAKEINTRESOURCEW(menu))) {
            frame = nullptr;  // a frame that fails to open deletes itself
            return;
        }
        frame->EnableDocking(CBRS_ALIGN_ANY);
        created = bar.CreateEx(frame);
        if (!created) return;
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        Pump();
    }
    ~MenuFrame() {
        if (bar.GetSafeHwnd()) bar.DestroyWindow();
        if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
        Pump();
    }
    CKvoPFrameWnd* frame = nullptr;  // deletes itself with its window
    CKvoPMenuBar bar;
    bool created = false;
};

TEST(MenuLayout, AGrowingFrameUnwrapsTheTitlesInOneLayout) {
    MenuFrame menus(40);
    ASSERT_TRUE(menus.created);
    CKvoPFrameWnd* frame = menus.frame;
    CKvoPMenuBar* bar = &menus.bar;
    ASSERT_EQ(bar->GetCount(), 2);
    const CRect narrowBar = [&] {
        CRect r;
        bar->GetWindowRect(&r);
        return r;
    }();
    ASSERT_GT(bar->GetItemRect(1).top, bar->GetItemRect(0).top) << "a narrow frame wraps the titles";

    frame->SetWindowPos(nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(bar->GetItemRect(1).top, bar->GetItemRect(0).top) << "one row once the frame is wide";
    CRect wideBar;
    bar->GetWindowRect(&wideBar);
    EXPECT_LT(wideBar.Height(), narrowBar.Height());
    EXPECT_EQ(wideBar.Width(), 600);
}

TEST(MenuLayout, APopupSeparatorIsALineAcrossTheColumn) {
    MenuFrame menus(400);
    ASSERT_TRUE(menus.created);
    CKvoPMenuBar* bar = &menus.bar;
    auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->OpenPopupMenu(bar));
    ASSERT_TRUE(PumpUntil([&] {
        CKvoPPopupMenu* popup = file->GetPopupMenu();
        return popup && popup->IsWindowVisible() && popup->GetMenuBar()->IsWindowVisible();
    }));
    Pump();
    CKvoPPopupMenuBar* items = file->GetPopupMenu()->GetMenuBar();
    items->UpdateWindow();
    // The File menu: New, Open, Recent, a separator, Exit.
    CKvoPToolbarButton* separator = items->GetButton(3);
    ASSERT_TRUE(separator && (separator->m_nStyle & TBBS_SEPARATOR));
    CRect rect = items->GetItemRect(3);
    items->ClientToScreen(&rect);

    // The row of the separator that differs most from the menu's background: a line across
    // the column has most of its pixels set, a short upright tick only one or two.
    HDC screen = ::GetDC(nullptr);
    const COLORREF background = ::GetPixel(screen, rect.right - 3, rect.top);
    int longest = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        int set = 0;
        for (int x = rect.left; x < rect.right; ++x)
            if (::GetPixel(screen, x, y) != background) ++set;
        longest = std::max(longest, set);
    }
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(longest, rect.Width() / 2);

    file->GetPopupMenu()->SendMessage(WM_CLOSE);
    Pump();
}

// Opens the first popup of the menu bar and answers its item bar once it is on screen.
CKvoPPopupMenuBar* OpenFirstPopup(CKvoPMenuBar* bar) {
    auto* title = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    if (!title || !title->OpenPopupMenu(bar)) return nullptr;
    if (!PumpUntil([&] {
            CKvoPPopupMenu* popup = title->GetPopupMenu();
            return popup && popup->IsWindowVisible() && popup->GetMenuBar()->IsWindowVisible();
        }))
        return nullptr;
    Pump();
    CKvoPPopupMenuBar* items = title->GetPopupMenu()->GetMenuBar();
    items->UpdateWindow();
    return items;
}

// The pixels of rect (client coordinates of wnd) as they are on screen, by column.
struct Shot {
    Shot(CWnd* wnd, CRect rect) : width(rect.Width()), height(rect.Height()) {
        wnd->ClientToScreen(&rect);
        HDC screen = ::GetDC(nullptr);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) pixels.push_back(::GetPixel(screen, x, y));
        ::ReleaseDC(nullptr, screen);
    }
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
    // How many pixels of column x differ from the background.
    int Marked(int x, COLORREF background) const {
        int n = 0;
        for (int y = 0; y < height; ++y) n += At(x, y) != background;
        return n;
    }
    int width, height;
    std::vector<COLORREF> pixels;
};

TEST(MenuLayout, APopupItemShowsItsWholeText) {
    MenuFrame menus(400, kLongMenu);
    ASSERT_TRUE(menus.created);
    CKvoPPopupMenuBar* items = OpenFirstPopup(&menus.bar);
    ASSERT_NE(items, nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ oldFont = ::SelectObject(dc, kvoGlobalData.m_fontRegular.GetSafeHandle());
    for (int i : {0, 1}) {
        // The text ends where its last letter ends; between there and the arrow room at the
        // right the item shows only background, and the letters have not been cut before it.
        const CString text = items->GetButton(i)->m_strText;
        CString shown = text;
        shown.Remove(L'&');
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, shown.GetString(), shown.GetLength(), &extent);
        const CRect rect = items->GetItemRect(i);
        const Shot shot(items, rect);
        const COLORREF background = shot.At(rect.Width() - 2, 1);
        // Columns with some pixels of the letters; a column painted from top to bottom is the
        // image column's shade, not text.
        int first = -1, last = -1;
        for (int x = 0; x < shot.width - 2; ++x) {
            const int marked = shot.Marked(x, background);
            if (marked == 0 || marked == shot.height) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "item " << i;
        EXPECT_GE(last - first, extent.cx - 3) << "item " << i << " is cut off";
        EXPECT_LT(last, shot.width - 9) << "room is kept for the arrow";
    }
    ::SelectObject(dc, oldFont);
    items->GetParent()->SendMessage(WM_CLOSE);
    Pump();
}

TEST(MenuLayout, ASubMenuArrowIsATrianglePointingRight) {
    MenuFrame menus(400, kLongMenu);
    ASSERT_TRUE(menus.created);
    CKvoPPopupMenuBar* items = OpenFirstPopup(&menus.bar);
    ASSERT_NE(items, nullptr);
    // The sub-menu's arrow sits in the last dozen pixels of its item: its columns shrink from
    // a tall base at the left to a point at the right (a digit would have a stroke at the right).
    CRect rect = items->GetItemRect(2);
    rect.left = rect.right - 14;
    const Shot shot(items, rect);
    const COLORREF background = shot.At(0, 0);
    std::vector<int> columns;
    for (int x = 0; x < shot.width; ++x)
        if (const int n = shot.Marked(x, background)) columns.push_back(n);
    ASSERT_GE(columns.size(), 3u);
    EXPECT_GE(columns.front(), 5);
    for (size_t i = 1; i < columns.size(); ++i) EXPECT_LT(columns[i], columns[i - 1]) << "column " << i;
    EXPECT_EQ(columns.back(), 1);
    items->GetParent()->SendMessage(WM_CLOSE);
    Pump();
}

}  // namespace
