/*
 * Tests CKvoPAppBarWnd, a window that either floats or docks at a screen edge as a shell
 * application bar. They cover its state saved to and loaded from the registry under the
 * RegistryTest fixture, hit testing of its borders while floating, dragging to float or dock it,
 * and auto-hide. Drags are sent to the window directly as mouse messages rather than as real
 * input. Tests that depend on the shell accepting an application bar return early or skip when it
 * refuses.
 */
#include "uiframework/controls/AppBarWnd.h"
#include <gtest/gtest.h>
#include <windows.h>
#include "tests/uiframework/RegistryFixture.h"
#include "uiframework/core/Registry.h"

namespace {

// Changes only this thread's keyboard state as GetKeyState reports it. TearDown releases Ctrl, so
// a test that stops early does not leave it held for the next one.
void SetCtrl(bool down) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class AppBarTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The float rectangle is set before the window exists and matches the creation rectangle
        // (200,150, 300 by 200). The first test therefore reads the float rectangle back as
        // (200,150)-(500,350).
        bar.SetFloatRect(CRect(200, 150, 500, 350));
        ASSERT_TRUE(bar.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"bar", WS_POPUP, 200, 150, 300, 200, nullptr, nullptr));
        // Shown without activation: Wine takes seconds to destroy an active window.
        bar.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        SetCtrl(false);
        if (bar.m_hWnd) bar.DestroyWindow();
        RegistryTest::TearDown();
    }
    CRect Window() {
        CRect rect;
        bar.GetWindowRect(&rect);
        return rect;
    }
    // A drag of the bar's caption to a screen point.
    void DragTo(CPoint screen) {
        CRect window = Window();
        // Presses at client (width/2, 2) near the top middle of the bar. The move and the release
        // carry the target converted to client coordinates; a target outside the bar gives
        // negative or large values, which MAKELPARAM packs into 16 bits each.
        CPoint grab(window.Width() / 2, 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
        CPoint client = screen;
        bar.ScreenToClient(&client);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    CKvoPAppBarWnd bar;
};

// A new bar wants the top edge, with default docked sizes of 60 for the top and 80 for the left.
// State saved under index 3 is read back by a second object that has no window. Index 4 was never
// saved, so loading it fails, and the bottom size, never set, stays at 60.
TEST_F(AppBarTest, NewBarWantsTheTopEdgeAndKeepsSideAndSizesInTheRegistry) {
    EXPECT_EQ(bar.GetSide(), (UINT)ABE_TOP);
    EXPECT_EQ(bar.GetDockedSize(ABE_TOP), 60);
    EXPECT_EQ(bar.GetDockedSize(ABE_LEFT), 80);
    bar.SetDockedSize(ABE_RIGHT, 120);
    EXPECT_TRUE(bar.SaveState(nullptr, 3));

    CKvoPAppBarWnd loaded;  // no window: only the values are read
    EXPECT_FALSE(loaded.LoadState(nullptr, 4));
    ASSERT_TRUE(loaded.LoadState(nullptr, 3));
    EXPECT_EQ(loaded.GetSide(), (UINT)ABE_TOP);
    EXPECT_EQ(loaded.GetDockedSize(ABE_RIGHT), 120);
    EXPECT_EQ(loaded.GetDockedSize(ABE_BOTTOM), 60);
    EXPECT_EQ(loaded.GetFloatRect(), CRect(200, 150, 500, 350));

    // A damaged side floats.
    CString key = KvoGetRegistryPath(L"KvoPAppBars", nullptr) + L"KvoPAppBar-3";
    // 9 lies outside the four ABE_ edge values (0 to 3), so reading it as the side makes the bar
    // float.
    int bad = 9;
    Plant(key, L"Side", REG_DWORD, &bad, sizeof(bad));
    ASSERT_TRUE(loaded.LoadState(nullptr, 3));
    EXPECT_EQ(loaded.GetSide(), CKvoPAppBarWnd::kSideFloat);
}

// While floating, the bar has a sizing border of system frame width on every side. Each case
// probes a corner, an edge, the caption just inside the top border, or the interior, using right -
// 1 and bottom - 1 because a rectangle's right and bottom are exclusive. A point 5 pixels right of
// the window answers 0.
TEST_F(AppBarTest, FloatingBarSizesFromItsCornersAndBorders) {
    ASSERT_TRUE(bar.Float());
    ASSERT_TRUE(bar.IsFloating());
    const CRect w = Window();
    CRect borders;
    bar.GetBorderSizes(borders);
    EXPECT_EQ(borders, CRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME),
                             ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)));
    struct Case {
        CPoint pt;
        UINT code;
    };
    const int mid = (w.left + w.right) / 2;
    const Case cases[] = {
        {{w.left, w.top}, HTTOPLEFT},
        {{mid, w.top}, HTTOP},
        {{w.right - 1, w.top}, HTTOPRIGHT},
        {{w.right - 1, (w.top + w.bottom) / 2}, HTRIGHT},
        {{w.right - 1, w.bottom - 1}, HTBOTTOMRIGHT},
        {{mid, w.bottom - 1}, HTBOTTOM},
        {{w.left, w.bottom - 1}, HTBOTTOMLEFT},
        {{w.left, (w.top + w.bottom) / 2}, HTLEFT},
        {{mid, w.top + borders.top + 2}, HTCAPTION},
        {{mid, (w.top + w.bottom) / 2}, HTCLIENT},
        {{w.right + 5, w.top}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bar.HitTest(c.pt, TRUE), c.code) << c.pt.x << "," << c.pt.y;
    // With FALSE as the second argument, the same caption point answers HTCLIENT, so caption
    // detection depends on that flag.
    EXPECT_EQ(bar.HitTest(CPoint(mid, w.top + borders.top + 2), FALSE), (UINT)HTCLIENT);
    CString caption;
    bar.GetCaptionText(caption);
    // The caption text is "SideBar" even though the window was created with the text "bar".
    EXPECT_EQ(caption, CString(L"SideBar"));
}

// A drop at the screen centre floats the bar and leaves it unregistered with the shell. With Ctrl
// held, a drop 2 pixels below the top of the screen floats it too.
TEST_F(AppBarTest, DraggingToTheCentreOrWithCtrlFloatsTheBar) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    DragTo(CPoint(cx / 2, cy / 2));
    EXPECT_EQ(bar.GetSide(), CKvoPAppBarWnd::kSideFloat);
    EXPECT_FALSE(bar.IsRegistered());
    EXPECT_FALSE(bar.IsDragging());
    // The floating window has moved under the drop point.
    EXPECT_TRUE(Window().PtInRect(CPoint(cx / 2, cy / 2)));

    SetCtrl(true);
    DragTo(CPoint(cx / 2, 2));
    EXPECT_EQ(bar.GetSide(), CKvoPAppBarWnd::kSideFloat);
    EXPECT_FALSE(bar.IsRegistered());
}

// When the shell accepts the top edge, the bar spans the full screen width at its default top size
// of 60.
TEST_F(AppBarTest, DockingAtAnEdgeReservesItOrStaysFloatingWhenTheShellRefuses) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    if (!bar.SetSide(ABE_TOP)) {
        // A system without a taskbar refuses application bars: the bar floats on.
        EXPECT_FALSE(bar.IsRegistered());
        EXPECT_TRUE(bar.IsFloating());
        return;
    }
    ASSERT_TRUE(bar.IsRegistered());
    const CRect w = Window();
    EXPECT_EQ(w.Width(), cx);
    EXPECT_EQ(w.Height(), 60);
    // Docked at the top, only the bottom border sizes the bar.
    CPoint bottom((w.left + w.right) / 2, w.bottom - 1);
    // WM_NCHITTEST takes screen coordinates, so window-rectangle points are sent unchanged. Docked
    // at the top, the bottom edge sizes the bar while the left edge is plain client area.
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(bottom.x, bottom.y)), HTBOTTOM);
    CPoint left(w.left, (w.top + w.bottom) / 2);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(left.x, left.y)), HTCLIENT);
    // A drag cancelled half-way comes back.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2));
    CPoint away(cx / 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
    bar.ScreenToClient(&away);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(bar.GetSide(), (UINT)ABE_TOP);
    EXPECT_EQ(Window(), w);
    // Floating unregisters the bar, releasing the reserved edge before TearDown.
    EXPECT_TRUE(bar.Float());
    EXPECT_FALSE(bar.IsRegistered());
}

TEST_F(AppBarTest, DragToAnEdgeDocksAndAutoHideJumpsWithoutFullWindowDrag) {
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    // A drop 2 pixels from the left edge docks the bar at ABE_LEFT: 80 wide (its default left
    // size) and the full screen height.
    DragTo(CPoint(2, cy / 2));
    if (!bar.IsRegistered()) GTEST_SKIP() << "the shell refuses application bars here";
    EXPECT_EQ(bar.GetSide(), (UINT)ABE_LEFT);
    EXPECT_EQ(Window().Width(), 80);
    EXPECT_EQ(Window().Height(), cy);

    // Full-window dragging is a system-wide setting. It is turned off for the auto-hide checks and
    // restored to its previous value afterwards.
    BOOL fullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    ASSERT_TRUE(bar.SetAutoHide(TRUE));
    // Auto-hide can be accepted without becoming active; in that case the hide and show checks are
    // skipped.
    if (bar.IsAutoHideActive()) {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) / 2, cy / 2);
        // With the cursor at the screen centre, a tick of timer id 1 shrinks the bar to a 2-pixel
        // strip. A non-client mouse move over it brings back the full 80-pixel width.
        bar.SendMessage(WM_TIMER, 1);
        EXPECT_TRUE(bar.IsHidden());
        EXPECT_EQ(Window().Width(), 2);
        bar.SendMessage(WM_NCMOUSEMOVE, HTCLIENT, 0);
        EXPECT_FALSE(bar.IsHidden());
        EXPECT_EQ(Window().Width(), 80);
        EXPECT_TRUE(bar.SetAutoHide(FALSE));
        // The bar lets go of auto-hide only when the shell names it the edge's auto-hide bar.
        if (bar.AppBarGetAutoHideBar(ABE_LEFT) == bar.m_hWnd) EXPECT_FALSE(bar.IsAutoHideActive());
    }
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
    EXPECT_TRUE(bar.Float());
}

}  // namespace
