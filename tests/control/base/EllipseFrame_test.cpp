// Ellipses drawn from the cached regions give the pixels of the system's own Ellipse, for
// every size, pen and brush, wherever they are drawn and however the DC is set up.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "control/base/EllipseFrame.h"
#include "control/base/PaintPass.h"
#include "tests/control/base/DrawCanvas.h"

namespace {

constexpr int kSide = 260;

bool SamePixels(const DrawCanvas& a, const DrawCanvas& b) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

struct DcSetup {
    const char* name;
    int penStyle, penWidth;
    std::function<HBRUSH()> brush;  // null: the hollow stock brush
    std::function<void(HDC)> prepare;
};

TEST(EllipseFrameTest, GivesThePixelsOfTheSystemsEllipse) {
    const DcSetup setups[] = {
        {"2-pixel pen, solid fill", PS_SOLID, 2, [] { return ::CreateSolidBrush(RGB(255, 240, 200)); }, nullptr},
        {"2-pixel pen, hollow", PS_SOLID, 2, nullptr, nullptr},
        {"3-pixel pen", PS_SOLID, 3, [] { return ::CreateSolidBrush(RGB(10, 200, 30)); }, nullptr},
        {"6-pixel pen", PS_SOLID, 6, [] { return ::CreateSolidBrush(RGB(10, 20, 230)); }, nullptr},
        {"1-pixel pen (the system draws)", PS_SOLID, 1, [] { return ::CreateSolidBrush(RGB(9, 9, 9)); }, nullptr},
        {"8-pixel pen (the system draws)", PS_SOLID, 8, [] { return ::CreateSolidBrush(RGB(9, 99, 9)); }, nullptr},
        {"dashed pen (the system draws)", PS_DASH, 1, nullptr, nullptr},
        {"hatched brush (the system draws)", PS_SOLID, 2, [] { return ::CreateHatchBrush(HS_CROSS, RGB(200, 0, 0)); },
         nullptr},
        {"moved window origin", PS_SOLID, 2, [] { return ::CreateSolidBrush(RGB(40, 40, 40)); },
         [](HDC dc) { ::SetWindowOrgEx(dc, -17, 9, nullptr); }},
        {"world transform that moves", PS_SOLID, 2, [] { return ::CreateSolidBrush(RGB(40, 90, 40)); },
         [](HDC dc) {
             ::SetGraphicsMode(dc, GM_ADVANCED);
             XFORM x{1, 0, 0, 1, 13, -5};
             ::SetWorldTransform(dc, &x);
         }},
        {"world transform that scales (the system draws)", PS_SOLID, 2,
         [] { return ::CreateSolidBrush(RGB(140, 90, 40)); },
         [](HDC dc) {
             ::SetGraphicsMode(dc, GM_ADVANCED);
             XFORM x{1.5f, 0, 0, 0.75f, 3, 4};
             ::SetWorldTransform(dc, &x);
         }},
        {"clipped", PS_SOLID, 2, [] { return ::CreateSolidBrush(RGB(0, 140, 140)); },
         [](HDC dc) { ::IntersectClipRect(dc, 40, 30, 150, 120); }},
        {"XOR mode (the system draws)", PS_SOLID, 2, [] { return ::CreateSolidBrush(RGB(0, 140, 140)); },
         [](HDC dc) { ::SetROP2(dc, R2_XORPEN); }},
    };
    // (Boxes narrower than 9 pixels with a wide pen are left out: the system itself does not
    // always draw them the same way twice.)
    const SIZE sizes[] = {{1, 1},   {9, 40},  {10, 10}, {11, 10},   {10, 31},   {37, 12}, {64, 64},
                          {65, 64}, {80, 51}, {121, 7}, {199, 130}, {200, 131}, {57, 190}};
    for (const DcSetup& s : setups) {
        SCOPED_TRACE(s.name);
        for (const SIZE& size : sizes) {
            SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
            // Twice: once making the cached regions, once using them.
            for (int pass = 0; pass < 2; ++pass) {
                DrawCanvas system(kSide, kSide), fast(kSide, kSide);
                for (DrawCanvas* canvas : {&system, &fast}) {
                    HDC dc = canvas->dc()->GetSafeHdc();
                    const int saved = ::SaveDC(dc);
                    if (s.prepare) s.prepare(dc);
                    HPEN pen = ::CreatePen(s.penStyle, s.penWidth, RGB(20, 40, 120));
                    HBRUSH brush = s.brush ? s.brush() : nullptr;
                    ::SelectObject(dc, pen);
                    ::SelectObject(dc, brush ? (HGDIOBJ)brush : ::GetStockObject(HOLLOW_BRUSH));
                    const int left = 20 + pass * 7, top = 25 + pass * 3;
                    if (canvas == &system)
                        ::Ellipse(dc, left, top, left + size.cx, top + size.cy);
                    else {
                        // The context keeps its own clip.
                        HRGN before = ::CreateRectRgn(0, 0, 0, 0), after = ::CreateRectRgn(0, 0, 0, 0);
                        const int hadClip = ::GetClipRgn(dc, before);
                        EXPECT_TRUE(DrawEllipseFrame(dc, left, top, left + size.cx, top + size.cy));
                        EXPECT_EQ(::GetClipRgn(dc, after), hadClip);
                        if (hadClip == 1) EXPECT_TRUE(::EqualRgn(before, after));
                        ::DeleteObject(before);
                        ::DeleteObject(after);
                    }
                    ::RestoreDC(dc, saved);
                    ::DeleteObject(pen);
                    if (brush) ::DeleteObject(brush);
                }
                EXPECT_TRUE(SamePixels(system, fast)) << "pass " << pass;
            }
        }
    }
    ClearEllipseFrameCache();
}

// The cache keeps the usual number of sizes, but all that one paint pass draws (up to the
// most), so that a page with many ovals repaints without making them again.
TEST(EllipseFrameTest, KeepsWhatAPaintPassDrawsBeyondTheUsualNumber) {
    ClearEllipseFrameCache();
    DrawCanvas canvas(80, 80);
    HDC dc = canvas.dc()->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    // Size i of many, each one different.
    auto draw = [dc](int from, int to) {
        for (int i = from; i < to; ++i) DrawEllipseFrame(dc, 0, 0, 10 + i / 40, 10 + i % 40);
    };
    draw(0, 600);
    EXPECT_EQ(EllipseFrameCacheCount(), 512) << "outside a pass";
    ClearEllipseFrameCache();
    {
        const CPaintPass pass;
        draw(0, 600);
        EXPECT_EQ(EllipseFrameCacheCount(), 600) << "one pass's sizes";
        {
            const CPaintPass inner;  // part of the outer pass
            draw(600, 1100);
        }
        EXPECT_EQ(EllipseFrameCacheCount(), 1024) << "the most";
    }
    {
        const CPaintPass next;
        draw(1100, 1101);  // the sizes of the pass before go when a new one needs room
        EXPECT_EQ(EllipseFrameCacheCount(), 512);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ClearEllipseFrameCache();
}

}  // namespace
