/*
 * Exercises the draw manager's pixel operations by drawing onto in-memory DibCanvas bitmaps and
 * reading the pixels back: straight gradients with optional flat ends, angled gradients,
 * highlighting and greying of rects with a transparent colour and tolerance, drop shadows saved
 * into and repainted from strip bitmaps, and gradient rings. It also checks the static colour
 * arithmetic: scaling, mixing and the HLS and HSV conversions. The anonymous-namespace helpers
 * work out expected colours independently of the code under test. Band rebuilds one of 64 gradient
 * steps, Near compares channels within a tolerance, and DepthOverride changes the global
 * bits-per-pixel for one scope. Expected highlight, grey and palette results are read from
 * kvoGlobalData, so those tests follow whatever the global data holds.
 */
#include "uiframework/looks/DrawManager.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"

namespace {

using DM = CKvoPDrawManager;

// Prints the raw COLORREF value for failure messages; COLORREF keeps red in the low byte, so the
// six digits read blue, green, red.
std::string Hex(COLORREF c) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%06lx", (unsigned long)c);
    return buf;
}

// Colour of gradient step k out of 64: each channel is (64a + k(z - a)) >> 6, which equals (64 -
// k)a + kz and so is never negative for k from 0 to 64. For example, green from 200 to 8 at k = 32
// gives (12800 - 6144) >> 6 = 104.
COLORREF Band(COLORREF s, COLORREF f, int k) {
    auto b = [k](int a, int z) { return (64 * a + k * (z - a)) >> 6; };
    return RGB(b(GetRValue(s), GetRValue(f)), b(GetGValue(s), GetGValue(f)), b(GetBValue(s), GetBValue(f)));
}

// True only when every channel differs by at most the tolerance, inclusive.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Sets the colour depth the pixel operations see, and puts it back.
struct DepthOverride {
    // The member initializer runs before the constructor body, so the old depth is captured before
    // it is overwritten and is put back by the destructor even when an assertion leaves the test
    // early.
    int saved = kvoGlobalData.m_nBitsPerPixel;
    explicit DepthOverride(int bpp) { kvoGlobalData.m_nBitsPerPixel = bpp; }
    ~DepthOverride() { kvoGlobalData.m_nBitsPerPixel = saved; }
};

}  // namespace

TEST(DrawManager, GradientBandsRunFromStartToFinish) {
    const COLORREF start = RGB(0, 200, 10), finish = RGB(252, 8, 138);
    // Vertical, one band per pixel: start at the left.
    {
        // A 64-wide rect gives exactly one of the 64 bands per column; the rect starts at x = 1,
        // so column x shows band x - 1.
        DibCanvas canvas(66, 6);
        DM dm(canvas.dc);
        dm.FillGradient(CRect(1, 1, 65, 5), start, finish, FALSE);
        for (int x = 1; x < 65; ++x)
            for (int y = 1; y < 5; ++y) ASSERT_EQ(canvas.At(x, y), Band(start, finish, x - 1)) << x << "," << y;
        // The row above and the column right of the rect must still hold the canvas's white.
        EXPECT_EQ(canvas.CountOther(CRect(0, 0, 66, 1), RGB(255, 255, 255)), 0) << "nothing outside the rect";
        EXPECT_EQ(canvas.CountOther(CRect(65, 0, 66, 6), RGB(255, 255, 255)), 0);
    }
    // Horizontal: start at the bottom, finish at the top.
    {
        DibCanvas canvas(4, 64);
        DM dm(canvas.dc);
        dm.FillGradient(CRect(0, 0, 4, 64), start, finish, TRUE);
        // Row y shows band 63 - y, so the start colour is at the bottom.
        for (int y = 0; y < 64; ++y) ASSERT_EQ(canvas.At(2, y), Band(start, finish, 63 - y)) << "row " << y;
    }
    // Ten pixels wide: the empty bands are skipped, each column shows the last band that covers it.
    {
        DibCanvas canvas(10, 2);
        DM dm(canvas.dc);
        dm.FillGradient(CRect(0, 0, 10, 2), start, finish, FALSE);
        std::set<COLORREF> colours;
        for (int x = 0; x < 10; ++x) colours.insert(canvas.At(x, 0));
        // All ten columns differ, so each column is covered by a different last band.
        EXPECT_EQ(colours.size(), 10u);
        EXPECT_EQ(canvas.At(0, 0), Band(start, finish, 6)) << "bands 0-6 all start at column 0";
        EXPECT_EQ(canvas.At(9, 0), Band(start, finish, 63));
    }
    // Equal colours: one solid fill.
    {
        DibCanvas canvas(20, 20);
        DM dm(canvas.dc);
        // The two trailing arguments ask for flat parts too, yet equal colours must still give a
        // single solid fill.
        dm.FillGradient(CRect(2, 3, 12, 13), RGB(9, 9, 9), RGB(9, 9, 9), TRUE, 30, 30);
        EXPECT_TRUE(canvas.Is(CRect(2, 3, 12, 13), RGB(9, 9, 9), RGB(255, 255, 255)));
    }
}

TEST(DrawManager, GradientFlatPartsComeFirst) {
    const COLORREF start = RGB(0, 0, 255), finish = RGB(255, 0, 0), bg = RGB(255, 255, 255);
    // p and q are the percentages for the flat parts. In the first case the start part is 25% of
    // 64 = 16 pixels and the end part is 25% of the 48 left = 12. In the third case 10% of 64
    // gives 6 and 95% of the remaining 58 gives 55; with p + q above 100 the middle keeps the
    // background.
    struct Case {
        BOOL horz;
        int p, q;
        int flatStart, flatEnd;  // pixels of the first and last flat part
        bool gradient;
    } cases[] = {
        {TRUE, 25, 25, 16, 12, true},  // 64 high: top 16, then 25% of the remaining 48
        {FALSE, 25, 25, 16, 12, true},
        {TRUE, 10, 95, 6, 55, false},  // above 100 together: only the flat parts
        {FALSE, 0, 50, 0, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horz ? "horizontal " : "vertical ") << c.p << "/" << c.q);
        DibCanvas canvas(64, 64, bg);
        DM dm(canvas.dc);
        dm.FillGradient(CRect(0, 0, 64, 64), start, finish, c.horz, c.p, c.q);
        // Position along the gradient's axis, counted from where the first flat part lies.
        auto at = [&](int i) { return c.horz ? canvas.At(10, i) : canvas.At(i, 10); };
        // A horizontal gradient begins at the bottom, so its first flat part, at the top, shows
        // the finish colour; a vertical one shows the start colour at the left.
        COLORREF firstFlat = c.horz ? finish : start, lastFlat = c.horz ? start : finish;
        for (int i = 0; i < c.flatStart; ++i) ASSERT_EQ(at(i), firstFlat) << i;
        for (int i = 64 - c.flatEnd; i < 64; ++i) ASSERT_EQ(at(i), lastFlat) << i;
        for (int i = c.flatStart; i < 64 - c.flatEnd; ++i) {
            if (c.gradient) {
                // Only checks that the middle was painted, not which band landed where.
                ASSERT_NE(at(i), bg) << i;
            } else {
                ASSERT_EQ(at(i), bg) << "no gradient between the flat parts at " << i;
            }
        }
    }
}

TEST(DrawManager, AngledGradientMatchesTheStraightOnesAndSlants) {
    const COLORREF start = RGB(10, 20, 30), finish = RGB(250, 128, 0);
    struct Case {
        int angle;
        BOOL horz;
        bool swapped;
    } cases[] = {{0, FALSE, false}, {360, FALSE, false}, {90, TRUE, false}, {180, FALSE, true}, {270, TRUE, true}};
    // Angles 0 and 360 must equal the vertical fill, 90 the horizontal one, and 180 and 270 the
    // same fills with start and finish swapped. The comparison runs over every pixel of both
    // canvases, including those outside the rect.
    for (const Case& c : cases) {
        DibCanvas a(40, 30), b(40, 30);
        DM(a.dc).FillGradient2(CRect(3, 2, 37, 28), start, finish, c.angle);
        DM(b.dc).FillGradient(CRect(3, 2, 37, 28), c.swapped ? finish : start, c.swapped ? start : finish, c.horz);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << "angle " << c.angle << " at " << x << "," << y;
    }
    // 45 degrees: bands lean, so colour is constant along the slant and runs start to finish.
    DibCanvas canvas(60, 48);
    DM(canvas.dc).FillGradient2(CRect(10, 4, 50, 44), start, finish, 45);
    // One band step is at most 4 per channel here; polygon edges may fall either side.
    EXPECT_TRUE(Near(canvas.At(10, 4), start, 8)) << "top-left corner starts: " << Hex(canvas.At(10, 4));
    EXPECT_TRUE(Near(canvas.At(49, 43), finish, 8)) << "bottom-right corner finishes: " << Hex(canvas.At(49, 43));
    // Nothing is drawn above the rect or to the right of it.
    EXPECT_EQ(canvas.CountOther(CRect(0, 0, 60, 4), RGB(255, 255, 255)), 0);
    EXPECT_EQ(canvas.CountOther(CRect(50, 0, 60, 48), RGB(255, 255, 255)), 0);
    // slant = cos(225 deg) x 40 = -28: the colour at (x + 28, top) reappears at (x, bottom).
    EXPECT_TRUE(Near(canvas.At(40, 4), canvas.At(12, 43), 8));
    EXPECT_FALSE(Near(canvas.At(40, 4), canvas.At(40, 43), 8)) << "but not straight down";
}

TEST(DrawManager, HighlightChangesOnlyTheChosenPixels) {
    const COLORREF face = RGB(30, 60, 90), key = RGB(255, 0, 255);
    const COLORREF hi = kvoGlobalData.m_clrBtnHilite;
    // Integer mean weighted one part highlight to two parts current channel, so each channel moves
    // a third of the way toward the highlight.
    auto third = [&](int h, int c) { return (h + 2 * c) / 3; };
    struct Case {
        const char* name;
        int percent;
        COLORREF transparent;
        int tolerance;
        COLORREF blend;
        COLORREF wantFace;  // what a face pixel becomes
        COLORREF wantKey;   // what a pixel of the key colour becomes
        BOOL result;
    } cases[] = {
        {"percent -1 moves a third to the highlight", -1, (COLORREF)-1, 0, (COLORREF)-1,
         RGB(third(GetRValue(hi), 30), third(GetGValue(hi), 60), third(GetBValue(hi), 90)),
         RGB(third(GetRValue(hi), 255), third(GetGValue(hi), 0), third(GetBValue(hi), 255)), TRUE},
        {"scaled, zero channel lifted", 120, key, 0, (COLORREF)-1, RGB(36, 72, 108), key, TRUE},
        {"blend half-way", 50, key, 0, RGB(0, 0, 255), RGB(15, 30, 173), key, TRUE},
        {"100 percent changes nothing", 100, (COLORREF)-1, 0, (COLORREF)-1, face, key, TRUE},
        {"blend above 100 refused", 150, (COLORREF)-1, 0, RGB(0, 0, 0), face, key, FALSE},
        {"tolerance spares near colours", 50, RGB(40, 70, 100), 11, (COLORREF)-1, face, RGB(128, 0, 128), TRUE},
        {"tolerance reached in one channel", 50, RGB(40, 60, 90), 10, (COLORREF)-1, RGB(15, 30, 45), RGB(128, 0, 128),
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The highlight rect (1, 1, 11, 9) excludes its right and bottom edges, so pixels (0, 0)
        // and (11, 9) lie outside it and must keep the face colour.
        DibCanvas canvas(12, 10, face);
        CRect keyRect(2, 2, 4, 4);
        canvas.dc.FillSolidRect(keyRect, key);
        DM dm(canvas.dc);
        EXPECT_EQ(dm.HighlightRect(CRect(1, 1, 11, 9), c.percent, c.transparent, c.tolerance, c.blend), c.result);
        EXPECT_EQ(canvas.At(5, 5), c.wantFace) << Hex(canvas.At(5, 5)) << " want " << Hex(c.wantFace);
        EXPECT_EQ(canvas.At(2, 2), c.wantKey) << Hex(canvas.At(2, 2)) << " want " << Hex(c.wantKey);
        EXPECT_EQ(canvas.At(0, 0), face) << "outside the rect";
        EXPECT_EQ(canvas.At(11, 9), face);
    }
    // An empty rect is done at once.
    DibCanvas canvas(4, 4, face);
    // A zero-width rect returns TRUE and changes no pixel.
    EXPECT_TRUE(DM(canvas.dc).HighlightRect(CRect(2, 2, 2, 4), 50));
    EXPECT_EQ(canvas.CountOther(CRect(0, 0, 4, 4), face), 0);
}

TEST(DrawManager, PalettizedScreenFillsWithTheLightBrush) {
    DibCanvas reference(10, 10, RGB(1, 2, 3));
    reference.dc.FillRect(CRect(2, 2, 8, 8), &kvoGlobalData.m_brLight);
    // At 8 bits per pixel, each percent, including -1 and 150, must give exactly the light-brush
    // fill; the reference is built before the depth changes, because FillRect does not depend on
    // it.
    DepthOverride depth(8);
    for (int percent : {-1, 50, 150}) {
        DibCanvas canvas(10, 10, RGB(1, 2, 3));
        EXPECT_TRUE(DM(canvas.dc).HighlightRect(CRect(2, 2, 8, 8), percent));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.At(x, y), reference.At(x, y)) << percent;
    }
    DibCanvas canvas(10, 10, RGB(1, 2, 3));
    EXPECT_TRUE(DM(canvas.dc).GrayRect(CRect(2, 2, 8, 8)));
    EXPECT_EQ(canvas.At(5, 5), reference.At(5, 5));
}

TEST(DrawManager, GreyKeepsLightnessAndLeavesTheTransparentColour) {
    const COLORREF key = RGB(0, 255, 0);
    struct Case {
        COLORREF pixel;
        int percent;
        COLORREF disabled;
    } cases[] = {
        {RGB(200, 100, 50), -1, RGB(255, 255, 255)},
        {RGB(200, 100, 50), -1, RGB(0, 0, 0)},
        {RGB(10, 20, 240), 50, (COLORREF)-1},
        {RGB(255, 255, 255), 150, (COLORREF)-1},
        {RGB(0, 0, 0), -1, (COLORREF)-1},
    };
    for (const Case& c : cases) {
        double h, l, s;
        DM::RgbToHls(c.pixel, &h, &l, &s);
        // Expected grey level is lightness times 255, truncated.
        int grey = (int)(l * 255);
        COLORREF dis = c.disabled == (COLORREF)-1 ? kvoGlobalData.m_clrBtnHilite : c.disabled;
        COLORREF want;
        if (c.percent == -1) {
            // For percent -1 the grey moves halfway toward the disabled colour, capped at 255;
            // integer division truncates toward zero, so a darker disabled colour pulls the grey
            // down. When no disabled colour is given, the button highlight is used.
            auto half = [grey](int d) { return std::min(255, grey + (d - grey) / 2); };
            want = RGB(half(GetRValue(dis)), half(GetGValue(dis)), half(GetBValue(dis)));
        } else {
            want = DM::ScaleRgb(RGB(grey, grey, grey), c.percent * 0.01, c.percent * 0.01, c.percent * 0.01);
        }
        DibCanvas canvas(8, 8, c.pixel);
        canvas.dc.FillSolidRect(CRect(0, 0, 2, 2), key);
        EXPECT_TRUE(DM(canvas.dc).GrayRect(CRect(0, 0, 8, 8), c.percent, key, c.disabled));
        EXPECT_EQ(canvas.At(5, 5), want) << Hex(c.pixel) << " -> " << Hex(canvas.At(5, 5)) << " want " << Hex(want);
        // The transparent-colour corner must come out unchanged.
        EXPECT_EQ(canvas.At(1, 1), key);
    }
}

TEST(DrawManager, ShadowFadesOutwardAndRepaintsFromTheSavedStrips) {
    const CRect rect(10, 10, 40, 30);
    // The right edge's four columns run 65, 73, 81 and 89 percent, and grey(65) is 200 x 65 / 100
    // = 130.
    const int d = 4;  // brightness 65 near the rect to 100: straight 65 73 81 89, corners 97 89 81 73
    DibCanvas canvas(60, 50, RGB(200, 200, 200));
    canvas.dc.FillSolidRect(rect, RGB(0, 0, 255));
    CBitmap bottom, right;
    DM dm(canvas.dc);
    ASSERT_TRUE(dm.DrawShadow(rect, d, 100, 65, &bottom, &right));
    auto grey = [](int percent) {
        int v = 200 * percent / 100;
        return RGB(v, v, v);
    };
    struct Pixel {
        int x, y;
        COLORREF want;
    } pixels[] = {
        {40, 20, grey(65)},           {41, 20, grey(73)},           {42, 20, grey(81)},
        {43, 20, grey(89)},  // right edge
        {44, 20, RGB(200, 200, 200)}, {25, 30, grey(73)},           {25, 31, grey(81)},
        {25, 32, grey(89)},           {25, 33, RGB(200, 200, 200)},  // bottom edge
        {40, 13, grey(97)},           {40, 10, RGB(200, 200, 200)},  // top-right corner fades in
        {14, 31, grey(97)},           {10, 31, RGB(200, 200, 200)},  // bottom-left corner
        {20, 20, RGB(0, 0, 255)},                                    // inside the rect: untouched
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(canvas.At(p.x, p.y), p.want) << p.x << "," << p.y << " is " << Hex(canvas.At(p.x, p.y));
    ASSERT_NE(right.m_hObject, nullptr);
    ASSERT_NE(bottom.m_hObject, nullptr);
    BITMAP bm;
    right.GetBitmap(&bm);
    // The saved right strip is d + 1 wide and reaches d below the rect; the bottom strip is d + 1
    // high and reaches d past its right edge.
    EXPECT_EQ(bm.bmWidth, d + 1);
    EXPECT_EQ(bm.bmHeight, rect.Height() + d);
    bottom.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, rect.Width() + d);
    EXPECT_EQ(bm.bmHeight, d + 1);

    // Repainting over a fresh background from the saved strips gives the same pixels, not darker ones.
    DibCanvas again(60, 50, RGB(200, 200, 200));
    again.dc.FillSolidRect(rect, RGB(0, 0, 255));
    // With the strips already filled, drawing on a fresh canvas must reproduce the first canvas
    // everywhere outside the rect.
    ASSERT_TRUE(DM(again.dc).DrawShadow(rect, d, 100, 65, &bottom, &right));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            if (!rect.PtInRect(CPoint(x, y))) ASSERT_EQ(again.At(x, y), canvas.At(x, y)) << x << "," << y;
    // Drawn a second time on the same canvas it does not darken further either.
    ASSERT_TRUE(dm.DrawShadow(rect, d, 100, 65, &bottom, &right));
    EXPECT_EQ(canvas.At(40, 20), grey(65));
}

TEST(DrawManager, ShadowWithBaseColourAndOnTheLeft) {
    const CRect rect(20, 10, 40, 30);
    DibCanvas canvas(60, 50, RGB(200, 200, 200));
    ASSERT_TRUE(DM(canvas.dc).DrawShadow(rect, 4, 100, 65, nullptr, nullptr, RGB(0, 0, 255)));
    // 65% of 200 = 130, then (3 x 130 + base) / 4.
    EXPECT_EQ(canvas.At(40, 20), RGB(97, 97, 161));

    DibCanvas left(60, 50, RGB(200, 200, 200));
    // FALSE puts the shadow on the left: column left - i gets 65 + 8i percent of the background.
    ASSERT_TRUE(DM(left.dc).DrawShadow(rect, 4, 100, 65, nullptr, nullptr, (COLORREF)-1, FALSE));
    // Mirrored across the rect: right edge column right + i appears at left - i.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(left.At(rect.left - i, 20),
                  RGB(200 * (65 + 8 * i) / 100, 200 * (65 + 8 * i) / 100, 200 * (65 + 8 * i) / 100))
            << i;
    EXPECT_EQ(left.At(45, 20), RGB(200, 200, 200)) << "nothing on the right";
    // An empty rect and a zero depth both return TRUE without drawing.
    EXPECT_TRUE(DM(left.dc).DrawShadow(CRect(5, 5, 5, 9), 4)) << "empty rect: done";
    EXPECT_TRUE(DM(left.dc).DrawShadow(rect, 0)) << "no depth: done";
}

TEST(DrawManager, GradientRingStaysInsideItsRect) {
    struct Case {
        CRect rect;
        int rings;
        COLORREF face;
    } cases[] = {
        {CRect(10, 10, 30, 30), 3, RGB(0, 0, 255)},  // even square: the outer ring touches x = width
        {CRect(10, 10, 50, 30), 2, RGB(0, 0, 255)},  // horizontal stadium
        {CRect(10, 10, 31, 51), 2, (COLORREF)-1},    // vertical stadium, odd width
    };
    const COLORREF bg = RGB(255, 255, 255), border = RGB(255, 0, 0);
    // For each shape, nothing outside the rect may change, the face colour (when given) must fill
    // the centre, and the border colour must appear on the middle row left of centre and on the
    // middle column above it.
    for (const Case& c : cases) {
        DibCanvas canvas(70, 70, bg);
        ASSERT_TRUE(DM(canvas.dc).DrawGradientRing(c.rect, RGB(0, 0, 0), RGB(0, 255, 0), border, 0, c.rings, c.face));
        // Nothing outside the rect changed.
        int outside = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x)
                if (!c.rect.PtInRect(CPoint(x, y)) && canvas.At(x, y) != bg) ++outside;
        EXPECT_EQ(outside, 0);
        CPoint centre = c.rect.CenterPoint();
        if (c.face != (COLORREF)-1) EXPECT_EQ(canvas.At(centre.x, centre.y), c.face);
        // The outline is closed along the rect's middle row and column.
        int row = centre.y, col = centre.x;
        bool leftHit = false, topHit = false;
        for (int x = c.rect.left; x < centre.x; ++x) leftHit |= canvas.At(x, row) == border;
        for (int y = c.rect.top; y < centre.y; ++y) topHit |= canvas.At(col, y) == border;
        EXPECT_TRUE(leftHit);
        EXPECT_TRUE(topHit);
    }
    DibCanvas small(10, 10);
    // A 4 x 9 rect with one ring returns FALSE and leaves the canvas white.
    EXPECT_FALSE(DM(small.dc).DrawGradientRing(CRect(0, 0, 4, 9), 0, 0xFFFFFF, (COLORREF)-1, 0, 1));
    EXPECT_EQ(small.CountOther(CRect(0, 0, 10, 10), RGB(255, 255, 255)), 0);
}

TEST(DrawManager, ColourScalingAndMixing) {
    struct Case {
        COLORREF got, want;
    } cases[] = {
        {DM::ScaleRgb(RGB(0, 0, 0), 1.2, 1.2, 1.2), RGB(51, 51, 51)},
        {DM::ScaleRgb(RGB(100, 200, 250), 1.2, 1.2, 1.2), RGB(120, 240, 255)},
        {DM::ScaleRgb(RGB(100, 0, 0), 0.5, 2.0, 0.25), RGB(50, 255, 0)},
        {DM::ScaleColor(RGB(200, 100, 51), 65), RGB(130, 65, 33)},
        {DM::ScaleColor(RGB(200, 100, 51), 200), RGB(255, 200, 102)},
        {DM::MixColors(RGB(255, 0, 100), RGB(0, 255, 0), 40), RGB(102, 153, 40)},
        {DM::MixColorsHsv(RGB(1, 2, 3), RGB(4, 5, 6), 1.0, 0, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << Hex(c.got) << " want " << Hex(c.want);
    // Same colour on both sides: the mix is that colour; a light factor below 1 darkens it.
    COLORREF blue = RGB(40, 80, 200);
    EXPECT_TRUE(Near(DM::MixColorsHsv(blue, blue, 1.0, 1, 1), blue, 1));
    double h0, l0, s0, h1, l1, s1;
    DM::RgbToHls(blue, &h0, &l0, &s0);
    DM::RgbToHls(DM::MixColorsHsv(blue, blue, 0.5, 1, 1), &h1, &l1, &s1);
    // A light factor of 0.5 halves the lightness and keeps the hue, each within 0.01.
    EXPECT_NEAR(l1, l0 / 2, 0.01);
    EXPECT_NEAR(h1, h0, 0.01);
}

TEST(DrawManager, HlsAndHsvAtTheEdges) {
    struct Hsv {
        COLORREF c;
        double h, s, v;
    } hsv[] = {
        {RGB(255, 255, 255), 60, 0, 1},
        {RGB(0, 0, 0), -1, 0, 0},
        {RGB(128, 128, 128), 60, 0, 128 / 255.0},
        {RGB(255, 0, 0), 0, 1, 1},
        {RGB(0, 255, 0), 120, 1, 1},
        {RGB(0, 0, 255), 240, 1, 1},
        {RGB(255, 0, 1), 360 - 60.0 / 255, 1, 1},
    };
    for (const Hsv& e : hsv) {
        double h, s, v;
        DM::RgbToHsv(e.c, &h, &s, &v);
        EXPECT_NEAR(h, e.h, 1e-9) << Hex(e.c);
        EXPECT_NEAR(s, e.s, 1e-9) << Hex(e.c);
        EXPECT_NEAR(v, e.v, 1e-9) << Hex(e.c);
    }
    struct Hls {
        COLORREF c;
        double h, l, s;
    } hls[] = {
        {RGB(255, 255, 255), 0, 1, 0},     {RGB(0, 0, 0), 0, 0, 0},           {RGB(255, 0, 0), 0, 0.5, 1},
        {RGB(0, 255, 0), 1.0 / 3, 0.5, 1}, {RGB(0, 0, 255), 2.0 / 3, 0.5, 1},
    };
    for (const Hls& e : hls) {
        double h, l, s;
        DM::RgbToHls(e.c, &h, &l, &s);
        EXPECT_NEAR(h, e.h, 1e-9) << Hex(e.c);
        EXPECT_NEAR(l, e.l, 1e-9) << Hex(e.c);
        EXPECT_NEAR(s, e.s, 1e-9) << Hex(e.c);
        EXPECT_EQ(DM::HlsToRgb(h, l, s), e.c) << "exact at the corners of the cube";
        EXPECT_EQ(DM::HlsToRgbDegrees(h * 360, l, s), e.c) << Hex(e.c);
    }
    // HsvToRgb wraps any hue into 0 to 360, so -120 means 240 and 480 means 120. With saturation 0
    // the hue is ignored and value 0.5 gives 127.5, which rounds to 128.
    EXPECT_EQ(DM::HsvToRgb(360, 1, 1), RGB(255, 0, 0)) << "hue 360 wraps to red";
    EXPECT_EQ(DM::HsvToRgb(-120, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(DM::HsvToRgb(480, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(DM::HsvToRgb(-1, 0, 0.5), RGB(128, 128, 128));
}

TEST(DrawManager, ConversionsRoundTripOverTheColourCube) {
    // Steps of 15, 17 and 51 all divide 255, so each channel hits both 0 and 255: 18 x 16 x 6 =
    // 1728 colours. HSV must come back exactly.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 51) {
                COLORREF c = RGB(r, g, b);
                double h, s, v, l;
                DM::RgbToHsv(c, &h, &s, &v);
                ASSERT_EQ(DM::HsvToRgb(h, s, v), c) << "HSV " << Hex(c);
                DM::RgbToHls(c, &h, &l, &s);
                // HLS truncates on the way back, so a channel may lose one step.
                ASSERT_TRUE(Near(DM::HlsToRgb(h, l, s), c, 1))
                    << "HLS " << Hex(c) << " -> " << Hex(DM::HlsToRgb(h, l, s));
                ASSERT_TRUE(Near(DM::HlsToRgbDegrees(h * 360, l, s), c, 1))
                    << "HLS degrees " << Hex(c) << " -> " << Hex(DM::HlsToRgbDegrees(h * 360, l, s));
            }
}
