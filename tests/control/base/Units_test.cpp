/*
 * Checks conversions between twips, pixels and millimetres, fitting a picture into a box,
 * selection handle sizes and a few helpers. Each conversion has a form that takes the resolution
 * and zoom directly, tested on hand-worked tables. Other forms read the resolution from a device
 * context, or from the screen when given a null window, and are checked against the live
 * LOGPIXELSY. Results truncate toward zero, so a value just short of a whole unit drops to the
 * lower one. The board-mode flag is process-wide, and the handle test sets it and restores it.
 */
#include <gtest/gtest.h>

#include "control/base/Units.h"
#include "platform/Dc.h"

namespace {

// One row serves both directions: at dpi and zoom, twips converts to pixels and pixels back to
// twips.
struct ConversionCase {
    int dpi;
    double zoom;
    int twips;
    int pixels;
};

// Truncation toward zero, never rounding, at several resolutions and zooms.
TEST(Units, TwipsToPixelsTruncatesTowardZero) {
    // Each row is twips * dpi * zoom / 1440 truncated: at 96 dpi, 15 twips is exactly 1 pixel, 14
    // is 0.93 and gives 0, and -14 gives 0 rather than -1; at 144 dpi, 1439 is 143.9 and gives
    // 143.
    const ConversionCase cases[] = {
        {96, 1.0, 1440, 96}, {96, 1.0, 15, 1},     {96, 1.0, 14, 0},       {96, 1.0, -14, 0},     {96, 1.0, -15, -1},
        {120, 1.0, 15, 1},   {120, 1.0, 11, 0},    {120, 1.0, 12, 1},      {96, 2.0, 15, 2},      {96, 0.5, 29, 0},
        {96, 0.5, 30, 1},    {96, 1.5, 1000, 100}, {96, 0.25, -1440, -24}, {144, 1.0, 1439, 143},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsToPixelsAt(c.dpi, c.zoom, c.twips), c.pixels)
            << "dpi " << c.dpi << " zoom " << c.zoom << " twips " << c.twips;
    }
}

TEST(Units, PixelsToTwipsTruncatesTowardZero) {
    // The inverse, pixels * 1440 / (dpi * zoom): 1 pixel at 96 dpi and zoom 2 is 7.5 twips, kept
    // as 7, and at zoom 3 it is exactly 5.
    const ConversionCase cases[] = {
        {96, 1.0, 15, 1},  {96, 1.0, 1440, 96}, {96, 2.0, 7, 1}, {96, 0.5, 30, 1},
        {120, 1.0, 12, 1}, {96, 1.0, -15, -1},  {96, 3.0, 5, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelsToTwipsAt(c.dpi, c.zoom, c.pixels), c.twips)
            << "dpi " << c.dpi << " zoom " << c.zoom << " pixels " << c.pixels;
    }
}

// The rows agree with width * dpi * zoom / 96 truncated: 2 at 120 dpi is 2.5 and gives 2, 1 at
// zoom 0.5 gives 0, and 12 at zoom 0.1 is 1.2 and gives 1.
TEST(Units, ScaleLineWidthAtTheExactFactor) {
    struct Case {
        int dpi;
        double zoom;
        int width;
        int device;
    } const cases[] = {
        {96, 2.0, 3, 6}, {96, 1.0, 1, 1},  {96, 1.0, 16, 16}, {96, 0.5, 16, 8},
        {96, 0.5, 1, 0}, {120, 1.0, 2, 2}, {96, 1.0, 3, 3},   {96, 0.1, 12, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncToInt(ScaleLineWidthAt(c.dpi, c.zoom, c.width)), c.device)
            << "dpi " << c.dpi << " zoom " << c.zoom << " width " << c.width;
    }
    // The double is returned unrounded, so width 1 at half zoom is exactly 0.5.
    EXPECT_DOUBLE_EQ(ScaleLineWidthAt(96, 1.0, 3), 3.0);
    EXPECT_DOUBLE_EQ(ScaleLineWidthAt(96, 0.5, 1), 0.5);
}

// A real screen DC (the test prefix runs at 96 dpi) goes through the same arithmetic
// with its vertical resolution, for x and y alike.
TEST(Units, DeviceContextConversionsUseLogPixelsY) {
    // A null window gives the screen's DC.
    CClientDC dc(nullptr);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    ASSERT_GT(dpi, 0);
    // Using one inch, 1440 twips, every result is dpi or a simple fraction of it, whatever the
    // machine's resolution.
    EXPECT_EQ(TwipsToPixels(&dc, 1.0, 1440), dpi);
    EXPECT_EQ(TwipsToPixelsD(&dc, 2.0, 720.0), dpi);
    EXPECT_EQ(PixelsToTwips(&dc, 1.0, dpi), 1440);
    EXPECT_EQ(PointTwipsToPixels(&dc, 1.0, 2880, 1440), CPoint(2 * dpi, dpi));
    EXPECT_EQ(PointPixelsToTwips(&dc, 1.0, dpi, 2 * dpi), CPoint(1440, 2880));
    // At zoom 0.5, 1440 twips is dpi / 2 and 2880 is dpi, and the negative bottom stays negative.
    EXPECT_EQ(RectTwipsToPixels(&dc, 0.5, 0, 1440, 2880, -2880), CRect(0, dpi / 2, dpi, -dpi));
    EXPECT_EQ(ScaleLineWidth(&dc, 1.0, 96), dpi);
    // The window forms with nullptr must give the same results as the screen DC.
    EXPECT_EQ(WndTwipsToPixels(nullptr, 1.0, 1440), dpi);
    EXPECT_EQ(WndPixelsToTwips(nullptr, 1.0, dpi), 1440);
    EXPECT_EQ(WndPointTwipsToPixels(nullptr, 1.0, 1440, 720), CPoint(dpi, dpi / 2));
    EXPECT_EQ(WndPointPixelsToTwips(nullptr, 1.0, dpi, dpi), CPoint(1440, 1440));
    EXPECT_EQ(WndRectTwipsToPixels(nullptr, 1.0, 0, 0, 1440, 1440), CRect(0, 0, dpi, dpi));
}

// MmToTwips truncates mm * 1440 / 25.4: 10 mm is 566.9, kept as 566, and 566 twips back is 9.98,
// so 9; a round trip can lose one millimetre.
TEST(Units, MillimetresLoseAtMostOneOnTheWayBack) {
    struct Case {
        int mm;
        int twips;
    } const toTwips[] = {{10, 566}, {1, 56}, {0, 0}, {-10, -566}, {254, 14400}};
    for (const auto& c : toTwips) EXPECT_EQ(MmToTwips(c.mm), c.twips) << c.mm << " mm";
    struct Back {
        int twips;
        int mm;
    } const toMm[] = {{566, 9}, {1440, 25}, {57, 1}, {56, 0}, {-566, -9}};
    for (const auto& c : toMm) EXPECT_EQ(TwipsToMm(c.twips), c.mm) << c.twips << " twips";
    // The pair and rectangle forms apply the same conversion to each coordinate.
    EXPECT_EQ(MmPairToTwips(10, 1), CPoint(566, 56));
    EXPECT_EQ(MmRectToTwips(1, 10, 254, -10), CRect(56, 566, 14400, -566));
    EXPECT_EQ(TwipsPairToMm(1440, 566), CPoint(25, 9));
}

// A picture of w x h in a box of boxW x boxH, the offset expected on the origin and the size
// expected.
struct FitCase {
    int w, h, boxW, boxH;
    CPoint moved;
    CSize size;
};

// FitRect scales a picture down to the box keeping its proportions, leaves one that fits at its
// size, and centres it by moving origin; 201 x 100 gives 100 * 200 / 201 = 99.5, kept as 99, and
// offset (200 - 99) / 2 = 50.
TEST(Units, FitRectNeverEnlarges) {
    const FitCase cases[] = {
        {100, 50, 200, 200, {50, 75}, {100, 50}},  // fits: centred
        {400, 100, 200, 200, {0, 75}, {200, 50}},  // wider than the box
        {100, 400, 200, 200, {75, 0}, {50, 200}},  // taller than the box
        {400, 400, 200, 200, {0, 0}, {200, 200}},  // same proportions
        {201, 100, 200, 200, {0, 50}, {200, 99}},  // 100 * 200 / 201 truncated
        {200, 200, 200, 200, {0, 0}, {200, 200}},
    };
    for (const auto& c : cases) {
        // A non-zero origin shows the offset is added to it rather than written over it.
        CPoint origin(1000, 2000);
        CSize size;
        FitRect(c.w, c.h, c.boxW, c.boxH, origin, size);
        EXPECT_EQ(origin, CPoint(1000 + c.moved.x, 2000 + c.moved.y)) << c.w << "x" << c.h;
        EXPECT_EQ(size, c.size) << c.w << "x" << c.h;
    }
}

// FitRectCentered also enlarges a picture that fits to the largest size that keeps its
// proportions: 10 x 10 in 200 x 100 becomes 100 x 100, moved 50 to the right.
TEST(Units, FitRectCenteredEnlargesAPictureThatFits) {
    const FitCase cases[] = {
        {100, 50, 200, 200, {0, 50}, {200, 100}}, {50, 100, 200, 200, {50, 0}, {100, 200}},
        {10, 10, 200, 100, {50, 0}, {100, 100}},  {100, 100, 200, 200, {0, 0}, {200, 200}},
        {400, 100, 200, 200, {0, 75}, {200, 50}},  // too large: as FitRect
    };
    for (const auto& c : cases) {
        CPoint origin(0, 0);
        CSize size;
        FitRectCentered(c.w, c.h, c.boxW, c.boxH, origin, size);
        EXPECT_EQ(origin, c.moved) << c.w << "x" << c.h;
        EXPECT_EQ(size, c.size) << c.w << "x" << c.h;
    }
}

// Large pictures in twips would overflow 32-bit products.
TEST(Units, FitRectHandlesProductsBeyond32Bits) {
    CPoint origin(0, 0);
    CSize size;
    // 100000 * 50000 is 5e9, beyond INT_MAX, yet the size must come out 50000 x 25000 with offset
    // (50000 - 25000) / 2.
    FitRect(200000, 100000, 50000, 50000, origin, size);
    EXPECT_EQ(size, CSize(50000, 25000));
    EXPECT_EQ(origin, CPoint(0, 12500));
}

// HandleRect spans 60 on each side of the point, 90 in board mode; HitHandle counts the left edge
// in and the right and bottom edges out, and only EXPECT is used so the saved flag is always
// restored.
TEST(Units, HandlesGrowInBoardMode) {
    const int saved = IsBoardMode();
    SetBoardModeFlag(0);
    EXPECT_EQ(HandleRect(1000, 500), CRect(940, 440, 1060, 560));
    EXPECT_TRUE(HitHandle(CPoint(940, 500), 1000, 500));    // left edge inside
    EXPECT_FALSE(HitHandle(CPoint(1060, 500), 1000, 500));  // right edge outside
    EXPECT_FALSE(HitHandle(CPoint(1000, 560), 1000, 500));  // bottom edge outside
    EXPECT_FALSE(HitHandle(CPoint(910, 500), 1000, 500));
    SetBoardModeFlag(1);
    EXPECT_EQ(IsBoardMode(), 1);
    EXPECT_EQ(HandleRect(1000, 500), CRect(910, 410, 1090, 590));
    EXPECT_TRUE(HitHandle(CPoint(910, 500), 1000, 500));
    EXPECT_FALSE(HitHandle(CPoint(1090, 500), 1000, 500));
    // The large handle reaches 135 on each side in board mode.
    EXPECT_EQ(HandleRectLarge(0, 0), CRect(-135, -135, 135, 135));
    SetBoardModeFlag(saved);
}

// GetScreenSize must match the live screen resolution, and a second call must return the same
// size.
TEST(Units, ScreenSizeIsMeasuredOnceAndKept) {
    CSize first = GetScreenSize();
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(first, CSize(::GetDeviceCaps(screen, HORZRES), ::GetDeviceCaps(screen, VERTRES)));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetScreenSize(), first);
}

// TruncToInt truncates toward zero, clamps out-of-range values to the int limits and gives 0 for
// NaN, where a plain cast would be undefined behaviour.
TEST(Units, TruncToIntClampsInsteadOfOverflowing) {
    EXPECT_EQ(TruncToInt(1.9), 1);
    EXPECT_EQ(TruncToInt(-1.9), -1);
    EXPECT_EQ(TruncToInt(1e12), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e12), INT_MIN);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The window is validated and its queue drained first, so a WM_PAINT seen afterwards can only come
// from RefreshWindow, and the update rectangle must cover the whole 50 x 50 client area.
TEST(Units, RefreshWindowPostsAPaintMessage) {
    HWND hWnd =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    MSG msg;
    ::ValidateRect(hWnd, nullptr);
    // Removes the messages from creation; no WM_PAINT is produced here because the window was just
    // validated.
    while (::PeekMessageW(&msg, hWnd, 0, 0, PM_REMOVE)) {}
    RefreshWindow(hWnd);
    // PM_NOREMOVE leaves the message queued; WM_PAINT appears while the update region is not
    // empty, which the next check reads.
    EXPECT_TRUE(::PeekMessageW(&msg, hWnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(hWnd, &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, 50, 50));
    ::DestroyWindow(hWnd);
}

}  // namespace
