/*
 * Tests CScreenCurtainWnd, a topmost window covering the screen that shows a panel with a drag
 * handle centred on each edge and a close area beside each handle. Expected geometry is computed
 * from the desktop client rect, using 67-by-19 handles, a 2-pixel gap before each close area and a
 * 110-pixel minimum panel size. Dragging is driven by sending mouse messages straight to the
 * window, outside any modal loop. The modal loop itself runs through RunModalLoop or
 * ScreenCurtain, with AfterDelay callbacks acting while it runs.
 */
#include <gtest/gtest.h>
#include "control/tools/ScreenCurtainWnd.h"
#include "control/tools/ScreenTools.h"
#include "tests/control/tools/ToolsTestSupport.h"

namespace {

using H = CScreenCurtainWnd;

// Sent synchronously. Every message except button-up carries MK_LBUTTON, as it would while the
// left button is held. The point is in client coordinates, which match screen coordinates because
// the window covers the screen from (0,0).
void Mouse(CWnd& wnd, UINT message, CPoint point) {
    wnd.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// Integer halving rounds down: a handle spanning 0..19 has its centre at 9.
CPoint Centre(const CRect& r) {
    return CPoint(r.left + r.Width() / 2, r.top + r.Height() / 2);
}

// The desktop's client rect starts at (0,0) and is the size of the primary screen.
CRect ScreenRect() {
    CRect r;
    ::GetClientRect(::GetDesktopWindow(), &r);
    return r;
}

}  // namespace

TEST(ScreenCurtain, CoversTheScreenWithHandlesAndCloseAreasBesideThem) {
    CScreenCurtainWnd curtain;
    ASSERT_TRUE(::IsWindow(curtain.m_hWnd));
    const CRect screen = ScreenRect();
    EXPECT_EQ(curtain.GetCurtainRect(), screen);
    CRect window;
    curtain.GetWindowRect(&window);
    EXPECT_EQ(window, screen);
    EXPECT_TRUE(curtain.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(curtain.IsWindowVisible());

    // Handles are centred along their edge. For a width of 1920, midX = (1920-67)/2 = 926, so the
    // handle spans 926..993 and the close area 995..1062, which is the same width after a 2-pixel
    // gap.
    const int midX = screen.left + (screen.Width() - 67) / 2;
    const int midY = screen.top + (screen.Height() - 67) / 2;
    const struct {
        int handle;
        CRect rect;
        CRect close;
    } cases[] = {
        {H::kTop, {midX, 0, midX + 67, 19}, {midX + 69, 0, midX + 136, 19}},
        {H::kBottom,
         {midX, screen.bottom - 19, midX + 67, screen.bottom},
         {midX + 69, screen.bottom - 19, midX + 136, screen.bottom}},
        {H::kLeft, {0, midY, 19, midY + 67}, {0, midY + 69, 19, midY + 136}},
        {H::kRight,
         {screen.right - 19, midY, screen.right, midY + 67},
         {screen.right - 19, midY + 69, screen.right, midY + 136}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(curtain.GetHandleRect(c.handle), c.rect) << "handle " << c.handle;
        EXPECT_EQ(curtain.GetCloseRect(c.handle), c.close)
            << "close area of handle " << c.handle << ": as large as the handle";
        EXPECT_EQ(curtain.HandleAt(Centre(c.rect)), c.handle);
        // The test point sits 2 pixels inside the far corner of the close area, so the whole area
        // must count, not just its centre.
        EXPECT_TRUE(curtain.IsInCloseArea(CPoint(c.close.right - 2, c.close.bottom - 2)));
    }

    // The panel is painted in the curtain colour.
    curtain.UpdateWindow();
    HDC dc = ::GetDC(curtain.m_hWnd);
    const CPoint centre = Centre(screen);
    // GetNearestColor allows for a display that cannot show the exact system colour.
    EXPECT_EQ(::GetPixel(dc, centre.x, centre.y), ::GetNearestColor(dc, ::GetSysColor(COLOR_ACTIVEBORDER)));
    ::ReleaseDC(curtain.m_hWnd, dc);
}

TEST(ScreenCurtain, EachEdgeStopsAtTheMinimumSizeWithThePointerOnTheEdge) {
    const CRect screen = ScreenRect();
    const struct {
        int handle;
        CSize pull;  // far past the opposite edge
        CRect expected;
    } cases[] = {
        {H::kTop, {0, 5000}, {0, screen.bottom - 110, screen.right, screen.bottom}},
        {H::kBottom, {0, -5000}, {0, 0, screen.right, 110}},
        {H::kLeft, {5000, 0}, {screen.right - 110, 0, screen.right, screen.bottom}},
        {H::kRight, {-5000, 0}, {0, 0, 110, screen.bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        // A new curtain for each case, so every drag starts from the full screen.
        CScreenCurtainWnd curtain;
        const CPoint start = Centre(curtain.GetHandleRect(c.handle));
        Mouse(curtain, WM_LBUTTONDOWN, start);
        EXPECT_EQ(::GetCapture(), curtain.m_hWnd);
        Mouse(curtain, WM_MOUSEMOVE, start + c.pull);
        EXPECT_EQ(curtain.GetCurtainRect(), c.expected);

        CPoint pointer;
        ::GetCursorPos(&pointer);
        // A vertical pull is checked on y and a horizontal pull on x. The cursor must sit on the
        // clamped edge, for example at bottom - 110 after pulling the top handle down.
        if (c.pull.cy)
            EXPECT_EQ(pointer.y, c.handle == H::kTop ? c.expected.top : c.expected.bottom);
        else
            EXPECT_EQ(pointer.x, c.handle == H::kLeft ? c.expected.left : c.expected.right);

        // The mouse keeps going: the edge stays.
        Mouse(curtain, WM_MOUSEMOVE, start + c.pull + c.pull);
        EXPECT_EQ(curtain.GetCurtainRect(), c.expected);
        Mouse(curtain, WM_LBUTTONUP, start + c.pull);
        // Button-up ends the drag and releases capture.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST(ScreenCurtain, DraggingAnEdgeFollowsTheMouse) {
    CScreenCurtainWnd curtain;
    const CRect screen = ScreenRect();
    const CPoint start = Centre(curtain.GetHandleRect(H::kTop));
    Mouse(curtain, WM_LBUTTONDOWN, start);
    // The top handle's centre is at y = 9. The edge ends at 65, the pointer's absolute y, rather
    // than 65 - 9 = 56, so the edge follows the pointer's position. The 3-pixel sideways drift is
    // ignored.
    Mouse(curtain, WM_MOUSEMOVE, start + CPoint(3, 40));
    Mouse(curtain, WM_MOUSEMOVE, CPoint(start.x + 3, 40 + 25));
    Mouse(curtain, WM_LBUTTONUP, CPoint(start.x + 3, 65));
    EXPECT_EQ(curtain.GetCurtainRect(), CRect(0, 65, screen.right, screen.bottom));
    // The handles follow the panel.
    EXPECT_EQ(curtain.GetHandleRect(H::kTop).top, 65);
    // The left handle is re-centred on the new panel height. For a screen height of 1080: 65 +
    // (1080-65-67)/2 = 65 + 474 = 539.
    EXPECT_EQ(curtain.GetHandleRect(H::kLeft).top, 65 + (screen.bottom - 65 - 67) / 2);
}

TEST(ScreenCurtain, OnlyACloseAreaEndsIt) {
    CScreenCurtainWnd curtain;
    const CRect before = curtain.GetCurtainRect();
    // The point is offset from the centre so that it lands on bare panel; the assertion confirms
    // it is not on a handle.
    const CPoint panel = Centre(before) + CPoint(33, 41);
    ASSERT_EQ(curtain.HandleAt(panel), H::kNoHandle);

    const CPoint close = Centre(curtain.GetCloseRect(H::kRight));
    bool keyDelivered = false;
    AfterDelay(100, [&] {
        EXPECT_TRUE(curtain.IsRunning());
        // A click on the panel and a key change nothing.
        Mouse(curtain, WM_LBUTTONDOWN, panel);
        Mouse(curtain, WM_LBUTTONUP, panel);
        curtain.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        // True only if the curtain is still running after Escape and the panel click left no
        // capture behind.
        keyDelivered = curtain.IsRunning() && ::GetCapture() == nullptr;
        // Posted, so the click on the close area is handled by RunModalLoop after this callback
        // returns, which ends the loop.
        curtain.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.x, close.y));
    });
    CDeadline deadline;
    curtain.RunModalLoop();
    EXPECT_FALSE(deadline.Expired()) << "the close area ended the curtain";
    EXPECT_TRUE(keyDelivered);
    // The panel click changed neither edge.
    EXPECT_EQ(curtain.GetCurtainRect(), before);
    EXPECT_FALSE(curtain.IsRunning());
}

TEST(ScreenCurtain, ScreenCurtainRunsTheToolAndRemovesItsWindow) {
    HWND seen = nullptr;
    AfterDelay(100, [&] {
        auto* curtain = FindScreenTool<CScreenCurtainWnd>();
        ASSERT_NE(curtain, nullptr) << "the curtain is up";
        seen = curtain->m_hWnd;
        const CPoint close = Centre(curtain->GetCloseRect(H::kTop));
        curtain->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.x, close.y));
    });
    CDeadline deadline;
    EXPECT_TRUE(ScreenCurtain());
    EXPECT_FALSE(deadline.Expired());
    // After ScreenCurtain returns, the tool's window handle is no longer valid.
    EXPECT_FALSE(::IsWindow(seen));
}
