// Colour conversions, lightness scaling, the eighteen gradients and the frames, checked on
// the pixels of a 24-bit DIB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "DrawCanvas.h"
#include "tests/support/TestDocument.h"
#include "control/base/ColorPaint.h"
#include "control/base/DocColor.h"

namespace {

// GradientFill fills the rectangle with this colour for an unknown kind: both out-of-range cases
// below paint all 50 pixels with it. Finding it inside a known kind's rectangle therefore means a
// pixel the gradient missed.
constexpr COLORREF kUnpainted = 0xFEFEFE;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Red alone is enough because callers use this only on grey pixels; the gradient test checks that
// the three channels are equal.
int Grey(COLORREF c) {
    return GetRValue(c);
}

// Lightness is (max + min) / 2 on the 0 to 240 scale, truncated: for 100,50,50 it is 75 x 240/255
// = 70.6, giving 70, and for 1,1,1 it is 0.94, giving 0. Saturation for 100,50,50 is 50/150 of
// 240, which is 80. Hue for 255,128,0 is 128/255 of 40, which is 20.08, giving 20.
TEST(ColorPaint, RgbToHslTakesTheSixSectorsAndTheGreys) {
    struct Case {
        BYTE r, g, b;
        int hue, saturation, lightness;
    } cases[] = {
        {255, 0, 0, 0, 240, 120},                                    // 127.5 x 240/255 is 120.0 in double precision
        {255, 255, 0, 40, 240, 120},                                 // red largest wins over green, blue smallest
        {0, 255, 0, 80, 240, 120},    {0, 255, 255, 120, 240, 120},  // blue largest is tested before green
        {0, 0, 255, 160, 240, 120},   {255, 0, 255, 200, 240, 120},
        {255, 128, 0, 20, 240, 120},  {100, 50, 50, 0, 80, 70},  // dark: saturation over L'
        {255, 200, 200, 0, 240, 214},                            // light: saturation over 255 - L'
        {128, 128, 128, 0, 0, 120},   {255, 255, 255, 0, 0, 240},
        {0, 0, 0, 0, 0, 0},           {1, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes the test fail if any output goes unwritten.
        int h = -1, s = -1, l = -1;
        RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.hue) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(s, c.saturation) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(l, c.lightness) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// Lightness beyond 0 to 240 clamps, even at the extremes of int; the grey results show red rounded
// one way and green and blue the other.
TEST(ColorPaint, HslToRgbRoundsAndClamps) {
    struct Case {
        int hue, saturation, lightness;
        COLORREF rgb;
    } cases[] = {
        {0, 0, 8, RGB(9, 8, 8)},  // a grey whose red is one higher
        {0, 0, 120, RGB(128, 127, 127)},
        {0, 240, 120, RGB(255, 0, 0)},
        {20, 240, 120, RGB(255, 128, 0)},
        {160, 240, 120, RGB(0, 0, 255)},
        {0, 240, 60, RGB(127, 0, 0)},
        {0, 0, 240, kWhite},
        {0, 0, 0, kBlack},
        {240, 0, 120, RGB(128, 128, 128)},  // hue out of range: a grey of the larger value
        {300, 240, 120, RGB(255, 255, 255)},
        {0, 0, 250, kWhite},  // beyond 240 clamps to white
        {0, 0, -30, kBlack},
        {0, 0, 0x7FFFFFFF, kWhite},
        {0, 0, -0x7FFFFFFF, kBlack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HslToRgb(c.hue, c.saturation, c.lightness), c.rgb)
            << c.hue << "," << c.saturation << "," << c.lightness;
}

// The results match the HslToRgb table. White at 0.5 goes from lightness 240 to 120, giving
// 128,127,127; red at 0.5 goes from 120 to 60, giving 127,0,0.
TEST(ColorPaint, ScaleLightnessGoesThroughBothConversions) {
    struct Case {
        COLORREF colour;
        double factor;
        COLORREF result;
    } cases[] = {
        {kWhite, 0.5, RGB(128, 127, 127)},
        {RGB(255, 0, 0), 0.5, RGB(127, 0, 0)},
        {RGB(128, 128, 128), 1.0, RGB(128, 127, 127)},  // factor 1 still rounds
        {kWhite, 1.0, kWhite},
        {RGB(128, 128, 128), 2.0, kWhite},
        {kWhite, 3.0, kWhite},  // no limit on the lightness, clamped
        {RGB(255, 0, 0), 0.0, kBlack},
        {RGB(255, 0, 0), -1.0, kBlack},
        {RGB(255, 0, 0), 1e300, kWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleLightness(c.colour, c.factor), c.result) << std::hex << c.colour << " x " << c.factor;
}

// Paints a gradient from black to white over the whole of a w x h canvas.
struct Gradient {
    // The canvas starts as RGB(1,2,3). A null document makes GradientFill use c1 and c2 as plain
    // colours, and w and h are passed as the right and bottom edges because left and top are 0.
    Gradient(int kind, int w, int h, COLORREF c1 = kBlack, COLORREF c2 = kWhite) : canvas(w, h, RGB(1, 2, 3)) {
        GradientFill(nullptr, canvas.dc(), 0, 0, w, h, kind, c1, c2);
    }
    COLORREF At(int x, int y) const { return canvas.Pixel(x, y); }
    DrawCanvas canvas;
};

// Each row gets 255 * y / 4, truncated: 0, 63.75 becomes 63, 127.5 becomes 127, and 191.25 becomes
// 191. So the last row never reaches the second colour.
TEST(ColorPaint, GradientRowsTruncateTowardTheFirstColour) {
    Gradient down(kGradientTopToBottom, 3, 4);
    const int rows[] = {0, 63, 127, 191};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(down.At(x, y), RGB(rows[y], rows[y], rows[y])) << x << "," << y;
    Gradient up(kGradientBottomToTop, 3, 4);
    // Bottom to top mirrors the rows, so row 0 is the second colour exactly and row 3 gets 63.
    EXPECT_EQ(up.At(1, 0), kWhite) << "row 0 is exactly the second colour";
    EXPECT_EQ(Grey(up.At(1, 3)), 63);
    // Per component, in either direction.
    Gradient mixed(kGradientLeftToRight, 4, 2, RGB(200, 0, 100), RGB(0, 200, 100));
    EXPECT_EQ(mixed.At(0, 0), RGB(200, 0, 100));
    // Over 4 columns red runs from 200 down by 50 a column and green from 0 up by 50, while blue
    // stays 100 because both ends share it.
    EXPECT_EQ(mixed.At(1, 1), RGB(150, 50, 100));
    EXPECT_EQ(mixed.At(3, 0), RGB(50, 150, 100));
}

// Where each kind puts its two colours, on a rectangle wider than high, one higher than
// wide and a square. The diagonals run at 45 degrees, so the kinds that name two opposite
// corners reach them only on a square.
TEST(ColorPaint, EveryKindFacesItsWayAndCoversTheRectangle) {
    // MidRow and MidCol both sample the centre pixel; the names only say which axis the kind
    // varies along.
    enum Place { TL, TR, BL, BR, Top, Bottom, Left, Right, Centre, MidRow, MidCol };
    struct Probe {
        Place place;
        bool nearFirst;  // darkest (near the first colour) or lightest
    };
    struct Case {
        int kind;
        std::vector<Probe> probes;
        // For these kinds the corner probes are checked only on the square, as the comment above
        // the test explains.
        bool squareOnly = false;
    } cases[] = {
        {0, {{Top, true}, {Bottom, false}}},
        {1, {{Top, false}, {Bottom, true}}},
        {2, {{Top, true}, {Bottom, true}, {MidRow, false}}},
        {3, {{Top, false}, {Bottom, false}, {MidRow, true}}},
        {4, {{Left, true}, {Right, false}}},
        {5, {{Left, false}, {Right, true}}},
        {6, {{Left, true}, {Right, true}, {MidCol, false}}},
        {7, {{Left, false}, {Right, false}, {MidCol, true}}},
        {8, {{TL, true}, {BR, false}}},
        {9, {{TL, false}, {BR, true}}},
        {10, {{TL, true}, {BR, true}, {TR, false}, {BL, false}}, true},
        {11, {{TL, false}, {BR, false}, {TR, true}, {BL, true}}, true},
        {12, {{BL, true}, {TR, false}}},
        {13, {{BL, false}, {TR, true}}},
        {14, {{BL, true}, {TR, true}, {TL, false}, {BR, false}}, true},
        {15, {{BL, false}, {TR, false}, {TL, true}, {BR, true}}, true},
        {16, {{Centre, true}, {TL, false}, {TR, false}, {BL, false}, {BR, false}}},
        {17, {{Centre, false}, {TL, true}, {TR, true}, {BL, true}, {BR, true}}},
    };
    // One rectangle wider than high, one higher than wide and an odd-sized square.
    for (auto [w, h] : {std::pair{64, 40}, std::pair{40, 64}, std::pair{33, 33}}) {
        for (const auto& c : cases) {
            Gradient g(c.kind, w, h);
            int darkest = 255, lightest = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    COLORREF p = g.At(x, y);
                    // Every pixel must be painted, on every kind and every shape.
                    ASSERT_NE(p, kUnpainted) << "kind " << c.kind << " " << w << "x" << h << " left " << x << "," << y;
                    // The ends are black and white, so every pixel of the gradient must be grey.
                    ASSERT_TRUE(GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p));
                    darkest = std::min(darkest, Grey(p));
                    lightest = std::max(lightest, Grey(p));
                }
            // A spread of more than 100 grey levels shows the kind really varies across the
            // rectangle.
            EXPECT_GT(lightest - darkest, 100) << "kind " << c.kind;
            if (c.squareOnly && w != h) continue;
            for (const Probe& probe : c.probes) {
                int x = 0, y = 0;
                switch (probe.place) {
                case TL: break;
                case TR: x = w - 1; break;
                case BL: y = h - 1; break;
                case BR: x = w - 1, y = h - 1; break;
                case Top: x = w / 2; break;
                case Bottom: x = w / 2, y = h - 1; break;
                case Left: y = h / 2; break;
                case Right: x = w - 1, y = h / 2; break;
                case Centre: x = w / 2, y = h / 2; break;
                case MidRow: x = w / 2, y = h / 2; break;
                case MidCol: x = w / 2, y = h / 2; break;
                }
                int v = Grey(g.At(x, y));
                // Within a fifth of the range of the end it should be near.
                int margin = (lightest - darkest) / 5 + 1;
                if (probe.nearFirst)
                    EXPECT_LE(v - darkest, margin)
                        << "kind " << c.kind << " " << w << "x" << h << " at " << x << "," << y;
                else
                    EXPECT_LE(lightest - v, margin)
                        << "kind " << c.kind << " " << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

// The diagonal kinds paint the left column in the colour of the diagonal it ends.
TEST(ColorPaint, DiagonalKindsPaintTheLeftColumn) {
    for (int kind = 8; kind <= 11; ++kind) {
        Gradient g(kind, 20, 12);
        // Pixel (0, y) equals the one a step right and a step up, so the left column continues the
        // 45-degree bands that end there.
        for (int y = 1; y < 12; ++y) EXPECT_EQ(g.At(0, y), g.At(1, y - 1)) << "kind " << kind << " row " << y;
    }
}

// The circles are centred in the rectangle, also when it is not square.
TEST(ColorPaint, RadialKindsCentreInTheRectangle) {
    // For the outward radial kind the lightest pixel must lie within one pixel of the centre,
    // whatever the shape.
    for (auto [w, h] : {std::pair{80, 20}, std::pair{20, 80}, std::pair{50, 50}}) {
        Gradient g(kGradientRadialOut, w, h);
        int best = -1, bx = 0, by = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Grey(g.At(x, y)) > best) best = Grey(g.At(x, y)), bx = x, by = y;
        EXPECT_LE(std::abs(bx - w / 2), 1) << w << "x" << h;
        EXPECT_LE(std::abs(by - h / 2), 1) << w << "x" << h;
        // Mirror images left to right and top to bottom, to the unit.
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 3) {
                // Eight grey levels allow for the rounding on each side of the centre line.
                EXPECT_LE(std::abs(Grey(g.At(x, y)) - Grey(g.At(w - 1 - x, y))), 8) << x << "," << y;
                EXPECT_LE(std::abs(Grey(g.At(x, y)) - Grey(g.At(x, h - 1 - y))), 8) << x << "," << y;
            }
    }
}

// GradientFill takes right and bottom edges, not sizes. A 10 by 5 rectangle is 50 pixels, and an
// empty or inverted rectangle paints nothing, so the edges are not swapped into order.
TEST(ColorPaint, GradientStaysInItsRectangle) {
    struct Case {
        const char* name;
        int left, top, right, bottom, kind;
        int painted;      // pixels changed
        COLORREF inside;  // at the top-left corner when painted
    } cases[] = {
        {"offset rectangle", 10, 10, 20, 15, kGradientTopToBottom, 50, kBlack},
        {"kind above the range", 10, 10, 20, 15, 18, 50, kUnpainted},
        {"negative kind", 10, 10, 20, 15, -1, 50, kUnpainted},
        {"empty", 10, 10, 10, 15, kGradientTopToBottom, 0, 0},
        {"inverted", 20, 15, 10, 10, kGradientRadialIn, 0, 0},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(30, 30, RGB(1, 2, 3));
        GradientFill(nullptr, canvas.dc(), c.left, c.top, c.right, c.bottom, c.kind, kBlack, kWhite);
        // Pixels no longer in the canvas colour are the ones the call changed.
        EXPECT_EQ(30 * 30 - canvas.Count(RGB(1, 2, 3)), c.painted) << c.name;
        if (c.painted) {
            EXPECT_EQ(canvas.Pixel(c.left, c.top), c.inside) << c.name;
            // None of the canvas colour may be left inside the rectangle.
            EXPECT_EQ(canvas.Count(RGB(1, 2, 3), c.left, c.top, c.right, c.bottom), 0) << c.name;
        }
    }
}

// Only with a document does kColourAutoForeground become that document's automatic foreground,
// here 200,0,0. At row 4 of 8, halfway, red has dropped to 100 and blue risen to 100.
TEST(ColorPaint, GradientResolvesColourCodesOnlyWithADocument) {
    CTestDocument red;
    red.SetAutoColours(RGB(200, 0, 0), RGB(255, 255, 255));
    const CQivDoc* document = &red;
    DrawCanvas canvas(8, 8);
    GradientFill(document, canvas.dc(), 0, 0, 8, 8, kGradientTopToBottom, kColourAutoForeground, RGB(0, 0, 200));
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(200, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 4), RGB(100, 0, 100));
    // With equal end colours and no document, every row is that colour.
    GradientFill(nullptr, canvas.dc(), 0, 0, 8, 8, kGradientTopToBottom, RGB(0, 200, 0), RGB(0, 200, 0));
    EXPECT_EQ(canvas.Pixel(3, 4), RGB(0, 200, 0));
}

// The border is 20 wide on a rectangle from 10,10 to 110,90. Each probe sits 5 pixels inside a
// border piece: left at x 15, top at y 15, bottom at y 85 and right at x 105. The face is probed
// at the middle.
TEST(ColorPaint, BevelPiecesAreShadedFromTheColour) {
    const COLORREF colour = RGB(40, 120, 200);
    struct Piece {
        const char* name;
        int x, y;
        COLORREF expected;
    } pieces[] = {
        {"left", 15, 50, ScaleLightness(colour, 0.9)},
        {"top", 60, 15, ScaleLightness(colour, 0.8)},
        {"bottom", 60, 85, ScaleLightness(colour, 0.6)},
        {"right", 105, 50, ScaleLightness(colour, 0.5)},
        {"face", 60, 50, colour},
    };
    // The four shades differ from each other and from the face.
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) ASSERT_NE(pieces[i].expected, pieces[j].expected);
    // Given either way round, the rectangle is normalised.
    for (CRect r : {CRect(10, 10, 110, 90), CRect(110, 90, 10, 10)}) {
        DrawCanvas canvas(120, 100);
        DrawBevel(canvas.dc(), r.left, r.top, r.right, r.bottom, colour, 20);
        for (const auto& p : pieces) EXPECT_EQ(canvas.Pixel(p.x, p.y), p.expected) << p.name;
        EXPECT_EQ(canvas.Pixel(5, 5), kWhite) << "outside";
        EXPECT_EQ(canvas.Pixel(10, 50), colour) << "outlined in the colour";
        // The call must leave the DC in WINDING fill mode.
        EXPECT_EQ(canvas.dc()->GetPolyFillMode(), WINDING);
    }
}

TEST(ColorPaint, FrameKindsDrawWhereTheyShould) {
    const COLORREF colour = RGB(0, 0, 160);
    {
        DrawCanvas canvas(40, 30);
        // Kind rectangle with width 0 draws only the outline.
        DrawFrame(canvas.dc(), kFrameRectangle, CRect(5, 5, 35, 25), colour, 0, 0, 0, 0, 0);
        EXPECT_EQ(canvas.Pixel(5, 5), colour);
        EXPECT_EQ(canvas.Pixel(34, 24), colour);
        // The outline covers 30 pixels on the top and bottom rows and 25 - 5 - 2 = 18 on each side
        // between them.
        EXPECT_EQ(canvas.Count(colour), 2 * 30 + 2 * 18) << "the outline only";
    }
    {
        DrawCanvas canvas(40, 30);
        // The underline is drawn at y2 = 20 from x1 = 5 to x2 = 35, so it does not reach x 37; y1
        // is passed as 3 and not used.
        DrawFrame(canvas.dc(), kFrameUnderline, CRect(0, 0, 40, 30), colour, 5, 3, 35, 20, 0);
        EXPECT_EQ(canvas.Pixel(20, 20), colour);
        EXPECT_EQ(canvas.Count(colour, 0, 0, 40, 18), 0) << "line y1 is not used";
        EXPECT_GE(canvas.Count(colour, 0, 19, 40, 22), 2 * 29) << "two pixels wide";
        EXPECT_EQ(canvas.Pixel(37, 20), kWhite);
    }
    // The system frames change the border of the rectangle and nothing outside it.
    for (int kind : {kFrameFocus, kFramePushButton, kFrameBump, kFrameRaised, kFrameSunken}) {
        DrawCanvas canvas(40, 30);
        DrawFrame(canvas.dc(), kind, CRect(5, 5, 35, 25), colour, 0, 0, 0, 0, 0);
        EXPECT_LT(canvas.Count(kWhite, 5, 5, 35, 6), 30) << "kind " << kind;
        EXPECT_EQ(canvas.Count(kWhite, 0, 0, 40, 5), 40 * 5) << "kind " << kind;
        EXPECT_EQ(canvas.Count(kWhite, 0, 25, 40, 30), 40 * 5) << "kind " << kind;
    }
    // Kinds 0, 9 and -1 draw nothing, even with a width and line coordinates given.
    for (int kind : {0, 9, -1}) {
        DrawCanvas canvas(40, 30);
        DrawFrame(canvas.dc(), kind, CRect(5, 5, 35, 25), colour, 5, 5, 35, 20, 4);
        EXPECT_EQ(canvas.Count(kWhite), 40 * 30) << "kind " << kind;
    }
}

}  // namespace
