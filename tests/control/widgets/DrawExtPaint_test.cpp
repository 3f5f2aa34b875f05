// The shared painting helpers, drawn into a bitmap and read by pixels.
#include <gtest/gtest.h>
#include "control/widgets/DrawExtPaint.h"
#include "tests/control/shell/TestCanvas.h"

namespace {

// It is the same dark colour as the dialog gradient's top.
constexpr COLORREF kDark = RGB(187, 208, 238);

}  // namespace

// The cases read the outer ring (0 and 19), the inner ring (1 and 18) and the centre: sunken has
// black and grey at the top left and white and silver at the bottom right, and raised puts white
// and the dark colour at the top left and black and grey at the bottom right, with both filled
// dark inside.
TEST(DrawExtPaint, SunkenAndRaisedBoxesSwapTheirLightAndShadow) {
    CTestCanvas sunken(20, 20), raised(20, 20);
    const RECT box{0, 0, 20, 20};
    DrawSunkenBox(sunken.dc(), box);
    DrawRaisedBox(raised.dc(), box);
    struct Case {
        int x, y;
        COLORREF sunken, raised;
    } cases[] = {{0, 5, 0x000000, 0xFFFFFF},  {5, 0, 0x000000, 0xFFFFFF},  {1, 5, 0x808080, kDark},
                 {5, 19, 0xFFFFFF, 0x000000}, {19, 5, 0xFFFFFF, 0x000000}, {5, 18, 0xC0C0C0, 0x808080},
                 {10, 10, kDark, kDark}};
    for (const Case& c : cases) {
        EXPECT_EQ(sunken.At(c.x, c.y), c.sunken) << c.x << "," << c.y;
        EXPECT_EQ(raised.At(c.x, c.y), c.raised) << c.x << "," << c.y;
    }
}

TEST(DrawExtPaint, SwatchesFrameTheirColour) {
    CTestCanvas canvas(40, 20);
    const COLORREF red = RGB(255, 0, 0);
    DrawSelectedSwatch(canvas.dc(), RECT{0, 0, 20, 20}, red);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
    // Red inverted is (0, 255, 255), so the ring at x = 1 shows the swatch colour XORed or
    // inverted, not a fixed colour.
    EXPECT_EQ(canvas.At(1, 10), RGB(0, 255, 255)) << "the inverted ring";
    EXPECT_EQ(canvas.At(10, 10), red);
    DrawFramedSwatch(canvas.dc(), RECT{20, 0, 40, 20}, red);
    // The framed swatch has a silver outer line at x = 20 and black at x = 21 before the colour
    // starts.
    EXPECT_EQ(canvas.At(20, 10), 0xC0C0C0u);
    EXPECT_EQ(canvas.At(21, 10), 0x000000u);
    EXPECT_EQ(canvas.At(30, 10), red);
}

TEST(DrawExtPaint, TextIsClippedToItsRectangle) {
    CTestCanvas canvas(60, 30);
    // Ten W's in 16-point bold Arial are far wider than the 20-pixel box, so any ink outside it
    // would be overflow that was not clipped.
    DrawTextInRect(canvas.dc(), RECT{10, 5, 30, 25}, L"WWWWWWWWWW", L"Arial", 16, TRUE, FALSE, FALSE, FALSE);
    int inside = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 30; ++y) {
            bool ink = canvas.At(x, y) != 0xFFFFFF;
            if (x < 10 || x >= 30 || y < 5 || y >= 25)
                EXPECT_FALSE(ink) << x << "," << y;
            else
                inside += ink;
        }
    // Some ink must land inside too, so the test cannot pass by drawing nothing.
    EXPECT_GT(inside, 0);
}
