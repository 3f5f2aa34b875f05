/*
 * Checks the spotlight tool window: its starting shade and hole, the layered region that leaves
 * the hole clear, the shade and shape commands and their menu, dragging to move or resize the
 * hole, and the frozen-desktop tool that hosts it. Shade and hole shape are process-wide settings
 * on CSpotlightWnd, read through S::GetSheetAlpha and S::IsEllipticHole and changed by WM_COMMAND.
 * Each test therefore wraps its window in Spot, which puts back what it found. Mouse input is sent
 * straight to the window in client coordinates. These equal screen coordinates because the window
 * spans the desktop.
 */
#include <gtest/gtest.h>
#include "control/base/LangBinding.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/tools/ScreenFocusWnd.h"
#include "control/tools/ScreenTools.h"
#include "control/tools/SpotlightWnd.h"
#include "tests/control/tools/ToolsTestSupport.h"

namespace {

using S = CSpotlightWnd;

// The desktop window's client rectangle, so left and top are 0 and right and bottom are the
// screen's size. The tests use it both as the spotlight's bounds and as the limits the hole is
// clamped to.
CRect ScreenRect() {
    CRect r;
    ::GetClientRect(::GetDesktopWindow(), &r);
    return r;
}

// Integer halves round down. Example: a hole from x 480 to x 1440 has its centre at x 960.
CPoint Centre(const CRect& r) {
    return CPoint(r.left + r.Width() / 2, r.top + r.Height() / 2);
}

// Button-down and move carry MK_LBUTTON in wParam, as they would while the button is held;
// button-up carries none. The point is packed into lParam in client coordinates.
void Mouse(CWnd& wnd, UINT message, CPoint point) {
    wnd.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// One complete press, move and release, so the window acts on the move and also gives up its mouse
// capture.
void Drag(CWnd& wnd, CPoint from, CPoint to) {
    Mouse(wnd, WM_LBUTTONDOWN, from);
    Mouse(wnd, WM_MOUSEMOVE, to);
    Mouse(wnd, WM_LBUTTONUP, to);
}

// Reads the layered window's opacity. The two expectations fail the test if the window is not
// layered or if its attributes carry no alpha; in that case alpha stays 0.
BYTE SheetAlpha(HWND wnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    EXPECT_TRUE(::GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    return alpha;
}

// The window's region holds the point (the sheet is there, not the hole).
bool SheetAt(HWND wnd, CPoint point) {
    // An empty region that receives a copy of the window region. GetWindowRgn returns ERROR when
    // the window has no region, and the point then counts as not on the sheet.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    bool has = ::GetWindowRgn(wnd, region) != ERROR && ::PtInRegion(region, point.x, point.y);
    ::DeleteObject(region);
    return has;
}

// A spotlight over the screen; the shade and shape it found are restored at the end, so
// the process-wide settings do not leak into later tests.
struct Spot {
    // Members are initialised in declaration order. The saved shade and shape are read before wnd
    // is built, and screen must be declared before wnd because wnd's constructor takes its
    // corners.
    BYTE alpha = S::GetSheetAlpha();
    bool elliptic = S::IsEllipticHole();
    CRect screen = ScreenRect();
    CSpotlightWnd wnd{screen.left, screen.top, screen.right, screen.bottom};
    // The shade ids are walked as one contiguous range, and the id whose alpha equals the saved
    // value is sent. A saved alpha that matches no shade sends no shade command; the shape is
    // always sent back.
    ~Spot() {
        for (UINT id = ID_SHADE_OPAQUE; id <= ID_SHADE_TRANSPARENT; ++id)
            if (S::AlphaOfShade(id) == alpha) wnd.SendMessage(WM_COMMAND, id);
        wnd.SendMessage(WM_COMMAND, elliptic ? ID_SHADE_ELLIPSE : ID_SHADE_RECTANGLE);
    }
};

}  // namespace

// Runs first in this file: the process's own starting settings.
TEST(Spotlight, FirstSpotlightOfTheProcessIsAMiddleShadeWithAnEllipticHole) {
    EXPECT_EQ(S::GetSheetAlpha(), 192);
    EXPECT_TRUE(S::IsEllipticHole());
    Spot s;
    EXPECT_EQ(SheetAlpha(s.wnd.m_hWnd), 192);
}

// Example on a 1920 by 1080 screen: the hole is (480, 135)-(1440, 405), the close button (1450,
// 135)-(1470, 155) and the menu button (1450, 175)-(1470, 195).
TEST(Spotlight, TheFirstHoleSitsInTheMiddleUpperQuarter) {
    Spot s;
    const int w = s.screen.Width(), h = s.screen.Height();
    const CRect hole(w / 4, h / 8, w / 4 + w / 2, h / 8 + h / 4);
    EXPECT_EQ(s.wnd.GetHoleRect(), hole);
    EXPECT_EQ(s.wnd.GetCloseButtonRect(), CRect(hole.right + 10, hole.top, hole.right + 30, hole.top + 20));
    EXPECT_EQ(s.wnd.GetMenuButtonRect(), CRect(hole.right + 10, hole.top + 40, hole.right + 30, hole.top + 60));

    const DWORD ex = s.wnd.GetExStyle();
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(s.wnd.GetStyle() & WS_POPUP);
    EXPECT_TRUE(s.wnd.IsWindowVisible());

    // The region is the sheet without the hole (5 pixels inside the hole's line).
    EXPECT_FALSE(SheetAt(s.wnd.m_hWnd, Centre(hole)));
    EXPECT_TRUE(SheetAt(s.wnd.m_hWnd, CPoint(2, 2)));
    // This point and the next bracket the inset: 2 pixels inside the hole's left edge is still
    // sheet, while 8 pixels inside is clear.
    EXPECT_TRUE(SheetAt(s.wnd.m_hWnd, CPoint(hole.left + 2, Centre(hole).y)));
    EXPECT_FALSE(SheetAt(s.wnd.m_hWnd, CPoint(hole.left + 8, Centre(hole).y)));
}

TEST(Spotlight, ShadeAndShapeAreRememberedForTheNextSpotlight) {
    // The starting settings are kept so the second spotlight can hand them back through its Spot
    // when the test ends.
    const BYTE startAlpha = S::GetSheetAlpha();
    const bool startElliptic = S::IsEllipticHole();
    {
        Spot s;
        s.wnd.SendMessage(WM_COMMAND, ID_SHADE_PARTIAL_TRANSPARENT);
        s.wnd.SendMessage(WM_COMMAND, ID_SHADE_RECTANGLE);
        // 160 is the alpha that the partial-transparent command sets, as
        // ShadeCommandsSetTheFiveAlphaLevels also lists.
        EXPECT_EQ(SheetAlpha(s.wnd.m_hWnd), 160);
        s.alpha = 160;  // keep the new settings when this one goes
        s.elliptic = false;
    }
    {
        // A new window, so any shade or shape it shows can only come from the process-wide
        // settings left by the first one.
        Spot s;
        EXPECT_EQ(SheetAlpha(s.wnd.m_hWnd), 160) << "the next spotlight keeps the shade";
        EXPECT_FALSE(S::IsEllipticHole());
        const CRect hole = s.wnd.GetHoleRect();
        // A rectangular hole is clear right up to its corner.
        EXPECT_FALSE(SheetAt(s.wnd.m_hWnd, CPoint(hole.left + 7, hole.top + 7)));

        // The menu is built on demand, so its check marks must follow the carried-over settings:
        // partial transparency and the rectangle are the only checked entries.
        HMENU menu = s.wnd.CreateShadeMenu();
        ASSERT_EQ(::GetMenuItemCount(menu), 8);
        const struct {
            UINT id;
            UINT text;
            bool checked;
        } items[] = {
            {ID_SHADE_OPAQUE, IDS_SHADE_OPAQUE, false},
            {ID_SHADE_PARTIAL_OPAQUE, IDS_SHADE_PARTIAL_OPAQUE, false},
            {ID_SHADE_MIDDLE, IDS_SHADE_MIDDLE, false},
            {ID_SHADE_PARTIAL_TRANSPARENT, IDS_SHADE_PARTIAL_TRANSPARENT, true},
            {ID_SHADE_TRANSPARENT, IDS_SHADE_TRANSPARENT, false},
            {0, 0, false},
            {ID_SHADE_RECTANGLE, IDS_SHADE_RECTANGLE, true},
            {ID_SHADE_ELLIPSE, IDS_SHADE_ELLIPSE, false},
        };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            // Position 5 is a separator with no id, so only its state is checked.
            if (items[i].id == 0) {
                EXPECT_TRUE(::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR);
                continue;
            }
            EXPECT_EQ(::GetMenuItemID(menu, i), items[i].id);
            wchar_t text[64] = {};
            ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
            EXPECT_STREQ(text, LoadLangString(items[i].text));
            // Guards against the string lookup and the menu both yielding empty text, which would
            // still compare equal.
            EXPECT_NE(text[0], 0);
            EXPECT_EQ((::GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0, items[i].checked);
        }
        ::DestroyMenu(menu);

        // "Ellipse Style" redraws the same bounding rectangle as an ellipse.
        s.wnd.SendMessage(WM_COMMAND, ID_SHADE_ELLIPSE);
        EXPECT_EQ(s.wnd.GetHoleRect(), hole);
        // With the ellipse, the same corner point, 7 pixels in on both axes, falls outside the
        // curve and is sheet again.
        EXPECT_TRUE(SheetAt(s.wnd.m_hWnd, CPoint(hole.left + 7, hole.top + 7)));
        // Hands the test's starting settings to this Spot's destructor, so the rectangle and alpha
        // 160 do not carry into later tests.
        s.alpha = startAlpha;
        s.elliptic = startElliptic;
    }
}

TEST(Spotlight, ShadeCommandsSetTheFiveAlphaLevels) {
    Spot s;
    // Indexed by offset from ID_SHADE_OPAQUE. This relies on the five shade ids being consecutive,
    // as Spot's destructor also does.
    const BYTE levels[] = {255, 224, 192, 160, 128};
    for (UINT i = 0; i < 5; ++i) {
        s.wnd.SendMessage(WM_COMMAND, ID_SHADE_OPAQUE + i);
        EXPECT_EQ(SheetAlpha(s.wnd.m_hWnd), levels[i]);
        EXPECT_EQ(S::GetSheetAlpha(), levels[i]);
    }
}

// The outer Spot switches to a rectangular hole. Because the shape is process-wide, each case's
// fresh Spot t also starts rectangular. Each t puts the rectangle back when it ends, before s
// restores the original shape.
TEST(Spotlight, TheHoleNeverGetsSmallerThanTwentyPixelsAndThePointerIsPinned) {
    Spot s;
    s.wnd.SendMessage(WM_COMMAND, ID_SHADE_RECTANGLE);
    const CRect hole = s.wnd.GetHoleRect();
    // Each case grabs a handle and pulls it 5000 pixels past the opposite side. Example: grabbing
    // the bottom-right corner of a hole at (480, 135) and pulling up and left leaves (480,
    // 135)-(500, 155), with the pointer moved to (500, 155). The fourth case grabs 5 pixels right
    // of the hole, still within the right handle's band.
    const struct {
        CPoint grab;
        CSize pull;
        CRect expected;
        CPoint pointer;
    } cases[] = {
        {{hole.right, hole.bottom},
         {-5000, -5000},
         {hole.left, hole.top, hole.left + 20, hole.top + 20},
         {hole.left + 20, hole.top + 20}},
        {{hole.left, hole.top},
         {5000, 5000},
         {hole.right - 20, hole.bottom - 20, hole.right, hole.bottom},
         {hole.right - 20, hole.bottom - 20}},
        {{Centre(hole).x, hole.top},
         {0, 5000},
         {hole.left, hole.bottom - 20, hole.right, hole.bottom},
         {Centre(hole).x, hole.bottom - 20}},
        {{hole.right + 5, Centre(hole).y},
         {-5000, 0},
         {hole.left, hole.top, hole.left + 20, hole.bottom},
         {hole.left + 20, Centre(hole).y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grab " << c.grab.x << "," << c.grab.y);
        Spot t;
        // Stops at the first grab point that hits no handle, since the expectations after it would
        // be meaningless.
        ASSERT_NE(t.wnd.DragModeAt(c.grab), S::kNoDrag);
        Mouse(t.wnd, WM_LBUTTONDOWN, c.grab);
        Mouse(t.wnd, WM_MOUSEMOVE, c.grab + c.pull);
        EXPECT_EQ(t.wnd.GetHoleRect(), c.expected);
        CPoint pointer;
        ::GetCursorPos(&pointer);
        // The window moves the real cursor, so GetCursorPos shows where the pointer was pinned.
        EXPECT_EQ(pointer, c.pointer);
        Mouse(t.wnd, WM_LBUTTONUP, c.grab + c.pull);
        // Releasing the button must end the capture taken on the press.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST(Spotlight, MovingTheHoleStopsAtEveryScreenEdge) {
    Spot s;
    const CRect hole = s.wnd.GetHoleRect();
    const CPoint centre = Centre(hole);
    ASSERT_EQ(s.wnd.DragModeAt(centre), S::kMove);
    Drag(s.wnd, centre, centre + CPoint(-5000, -5000));
    // A pull of -5000 on both axes stops at the screen's top-left with the hole keeping its size.
    // The second drag starts from the moved hole's centre so that it is still a move.
    EXPECT_EQ(s.wnd.GetHoleRect(), CRect(0, 0, hole.Width(), hole.Height()));
    const CPoint moved = Centre(s.wnd.GetHoleRect());
    Drag(s.wnd, moved, moved + CPoint(5000, 5000));
    EXPECT_EQ(s.wnd.GetHoleRect(),
              CRect(s.screen.right - hole.Width(), s.screen.bottom - hole.Height(), s.screen.right, s.screen.bottom));
}

TEST(Spotlight, DragModesOfAnEllipticHoleFollowTheCompass) {
    Spot s;
    s.wnd.SendMessage(WM_COMMAND, ID_SHADE_ELLIPSE);
    const CRect h = s.wnd.GetHoleRect();
    const CPoint c = Centre(h);
    // The diagonal cases and the corner case below need a hole wider than it is tall.
    ASSERT_GT(h.Width(), h.Height());
    // Offsets of d on both axes, 4 pixels short of half the height, keep the point inside the
    // bounding rectangle and exactly on a 45-degree line from the centre.
    const int d = h.Height() / 2 - 4;
    // The point 3 pixels in from the right and 2 below the top is a rectangle corner, yet it reads
    // as kRight. Its angle from the centre is atan((H/2 - 2) / (W/2 - 3)), which is under 45
    // degrees because the width exceeds the height. A point just past the right edge gives kNoDrag
    // here, unlike the rectangular hole.
    const struct {
        CPoint point;
        int mode;
    } cases[] = {
        {c, S::kMove},
        {{h.right - 2, c.y}, S::kRight},
        {{h.left + 1, c.y}, S::kLeft},
        {{c.x, h.top + 1}, S::kTop},
        {{c.x, h.bottom - 2}, S::kBottom},
        // The angle is taken around the centre, not scaled to the hole's shape: the
        // diagonals are at 45 degrees.
        {c + CPoint(d, -d), S::kTopRight},
        {c + CPoint(-d, -d), S::kTopLeft},
        {c + CPoint(-d, d), S::kBottomLeft},
        {c + CPoint(d, d), S::kBottomRight},
        {{h.right - 3, h.top + 2}, S::kRight},
        {{h.right + 3, c.y}, S::kNoDrag},
    };
    for (const auto& k : cases) EXPECT_EQ(s.wnd.DragModeAt(k.point), k.mode) << k.point.x << "," << k.point.y;
}

TEST(Spotlight, DragModesOfARectangularHole) {
    Spot s;
    s.wnd.SendMessage(WM_COMMAND, ID_SHADE_RECTANGLE);
    const CRect h = s.wnd.GetHoleRect();
    const CPoint c = Centre(h);
    // The handle bands reach 10 pixels beyond the left and top edges and 19 beyond the right and
    // bottom. So top - 10 is still kTop while top - 11 is no drag, and right + 19 is kRight while
    // right + 20 is no drag.
    const struct {
        CPoint point;
        int mode;
    } cases[] = {
        {{h.left + 5, h.top + 5}, S::kMove},       {{h.left - 10, h.top - 10}, S::kTopLeft},
        {{h.right + 9, h.top - 10}, S::kTopRight}, {{h.left, h.bottom + 9}, S::kBottomLeft},
        {{h.right, h.bottom}, S::kBottomRight},    {{c.x, h.top - 10}, S::kTop},
        {{c.x, h.bottom + 19}, S::kBottom},        {{h.left - 10, c.y}, S::kLeft},
        {{h.right + 19, c.y}, S::kRight},          {{c.x, h.top - 11}, S::kNoDrag},
        {{h.right + 20, c.y}, S::kNoDrag},
    };
    for (const auto& k : cases) EXPECT_EQ(s.wnd.DragModeAt(k.point), k.mode) << k.point.x << "," << k.point.y;
}

TEST(ScreenFocus, APressInTheHoleReachesTheSpotlightThroughTheFrozenDesktop) {
    // The drag is sent to the full-screen focus window, not to the spotlight. The hole moving by
    // (30, 20) shows that the input was passed on.
    CScreenFocusWnd focus;
    ASSERT_TRUE(::IsWindow(focus.m_hWnd));
    CSpotlightWnd* spot = focus.GetSpotlight();
    ASSERT_NE(spot, nullptr);
    CRect window;
    focus.GetWindowRect(&window);
    EXPECT_EQ(window, ScreenRect());
    EXPECT_TRUE(focus.GetStyle() & WS_CHILD);

    const CRect hole = spot->GetHoleRect();
    const CPoint centre = Centre(hole);
    Drag(focus, centre, centre + CPoint(30, 20));
    EXPECT_EQ(spot->GetHoleRect(), hole + CPoint(30, 20));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(ScreenFocus, OnlyTheCloseButtonEndsItNoKeyDoes) {
    HWND sheet = nullptr;
    bool survivedKey = false;
    // These timers fire while ScreenFocus runs its own message loop. After 100 ms the Escape key
    // and character are posted. 150 ms later the test records whether the spotlight still runs,
    // then presses its close button.
    AfterDelay(100, [&] {
        auto* focus = FindScreenTool<CScreenFocusWnd>();
        ASSERT_NE(focus, nullptr) << "the frozen desktop is up";
        // The sheet's handle is kept so the test's end can check that the window was destroyed.
        sheet = focus->GetSpotlight()->m_hWnd;
        focus->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        focus->PostMessage(WM_CHAR, 27, 0);
        AfterDelay(150, [focus, &survivedKey] {
            survivedKey = focus->GetSpotlight()->IsRunning();
            const CPoint close = Centre(focus->GetSpotlight()->GetCloseButtonRect());
            focus->GetSpotlight()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.x, close.y));
        });
    });
    // If the close press never arrives, the default deadline ends ScreenFocus with WM_QUIT after
    // 8000 ms. Expired stays false only when the tool ended by itself.
    CDeadline deadline;
    EXPECT_TRUE(ScreenFocus());
    EXPECT_FALSE(deadline.Expired()) << "the close button ended the tool";
    EXPECT_TRUE(survivedKey);
    EXPECT_FALSE(::IsWindow(sheet)) << "the sheet went with the tool";
}
