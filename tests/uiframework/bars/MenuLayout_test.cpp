// How menus lay out and draw on screen: a docked menu bar spans its row, so when its frame
// grows the titles that were wrapped onto further rows of a narrow frame come back onto one
// row at once; a popup menu's separator is a line across its column.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "platform/Frame.h"
#include "uiframework/FrameWnd.h"
#include "uiframework/MenuBar.h"
#include "uiframework/PopupMenu.h"
#include "uiframework/PopupMenuBar.h"
#include "uiframework/ToolbarMenuButton.h"

namespace {

const UINT kTestMenu = 910;

// A visible framework frame of the given width with the test menu in a menu bar docked at
// its top; both are destroyed with the object.
struct MenuFrame {
    explicit MenuFrame(int width) {
        frame = new CKvoPFrameWnd;
        if (!frame->Create(nullptr, L"menus", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 300), nullptr,
                           MAKEINTRESOURCEW(kTestMenu))) {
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

}  // namespace
