// Ink of every pen kind along a 1000-point line of handwriting across the screen, drawn
// while the pen moves and drawn again as a finished stroke, gives exactly the pixels the
// earlier drawing code gave (hashes of the 1920 x 1080 renders, made by that code on this
// machine class). Faster drawing must not move a pixel.
#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "control/drawing/InkCanvas.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/SpeedPenStroke.h"
#include "platform/Dc.h"
#include "tests/control/drawing/InkTestCanvas.h"
#include "tests/support/ControlFonts.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A white screen-sized page of pixels.
class ScreenCanvas : public CInkCanvas {
    CInkTestCanvas m_pixels{kWidth, kHeight};

public:
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, kWidth, kHeight); }
    CPoint GetScrollPosition() override { return CPoint(0, 0); }

    // FNV-1a over the pixel bytes.
    uint64_t Hash() const {
        ::GdiFlush();
        uint64_t h = 14695981039346656037ull;
        const BYTE* bits = m_pixels.Bits();
        const size_t size = (size_t)m_pixels.Stride() * kHeight;
        for (size_t i = 0; i < size; ++i) {
            h ^= bits[i];
            h *= 1099511628211ull;
        }
        return h;
    }

    CDC& dc = m_pixels.dc;
};

// The benchmark's line of handwriting: loops moving to the right.
CPoint PenAt(int i) {
    const double t = i * 0.12;
    return CPoint(80 + (int)std::lround(i * 1.7 + 22.0 * std::cos(t)),
                  540 + (int)std::lround(60.0 * std::sin(t) + 90.0 * std::sin(i / 170.0)));
}

struct Expected {
    int kind;
    uint64_t moving;    // drawn segment by segment while the pen moves
    uint64_t finished;  // the finished stroke drawn at once
};

// Kind 11 stamps the star of "wingdings", which the control's stand-in draws where the
// system lacks the face (the prefix's substitute); kind 12 stamps the smiling face of "Lucida
// Sans Unicode", which the prefix draws with DejaVu Sans.
const Expected kExpected[] = {
    {1, 0x6c879d0369771921ull, 0x62875fa14beec400ull},  {2, 0xe6c3ffdb597a303aull, 0x1b6f93c84da7a869ull},
    {3, 0xe0ab59fe18a6c272ull, 0xe0ab59fe18a6c272ull},  {4, 0x688ce41428043947ull, 0x688ce41428043947ull},
    {5, 0x17a2c51a8100570dull, 0x17a2c51a8100570dull},  {6, 0x7a5ea3218efed449ull, 0x7a5ea3218efed449ull},
    {7, 0x95a4e4321aef5b14ull, 0x95a4e4321aef5b14ull},  {8, 0xfa179d060b78abeull, 0xfa179d060b78abeull},
    {9, 0x2a141ad6d764be7eull, 0x2a141ad6d764be7eull},  {10, 0x8da8635847d124f4ull, 0x8da8635847d124f4ull},
    {11, 0x50242dda78d22e5bull, 0x50242dda78d22e5bull}, {12, 0x4c34834c603bc63eull, 0x4c34834c603bc63eull},
};

class InkReferenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&s_token, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }
    static ULONG_PTR s_token;
};
ULONG_PTR InkReferenceTest::s_token = 0;

TEST_F(InkReferenceTest, EveryKindDrawsThePixelsItDrewBefore) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.kind);
        auto stroke = CreatePenStroke(e.kind, 4, RGB(200, 30, 30), 1, 1, 0, CString());
        // The brush and speed pens read a clock while the pen moves: a pen moving at an
        // even pace.
        uint32_t clock = 0;
        if (auto* speed = dynamic_cast<CSpeedPenStroke*>(stroke.get()))
            speed->SetClock([&clock] { return clock += 8; });
        ScreenCanvas moving;
        CPoint last = PenAt(0);
        stroke->AddPoint(CPointItem(last.x * 15, last.y * 15, 0));
        stroke->BeginDraw(&moving.dc, 1.0, last.x, last.y, &moving);
        for (int i = 1, n = 1; n < 1000; ++i) {
            const CPoint at = PenAt(i);
            if (at == last) continue;
            stroke->AddPoint(CPointItem(at.x * 15, at.y * 15, i * 8));
            stroke->DrawSegment(&moving.dc, at.x, at.y);
            last = at;
            ++n;
        }
        stroke->EndDraw(&moving.dc);
        ScreenCanvas finished;
        stroke->Draw(&finished.dc, 1.0, 0, 0, 0);
        EXPECT_EQ(moving.Hash(), e.moving) << std::hex << "0x" << moving.Hash();
        EXPECT_EQ(finished.Hash(), e.finished) << std::hex << "0x" << finished.Hash();
    }
}

}  // namespace

namespace {

// A stroke drawn tile by tile, each tile clipped, gives the pixels of the stroke drawn at
// once: the three-colour pen leaves out only what cannot reach the clip box, also where
// the stroke crosses itself, at another zoom and with an offset.
TEST_F(InkReferenceTest, ThreeColourStrokeDrawnInClippedTilesEqualsTheWholeStroke) {
    auto stroke = CreatePenStroke(PenThreeColor, 4, RGB(0, 0, 0), 1, 1, 0, CString());
    for (int i = 0; i < 600; ++i) {
        const double t = i * 0.05;
        stroke->AddPoint(CPointItem((int)(15 * (900 + (250 + i / 3) * std::cos(t))),
                                    (int)(15 * (520 + (200 + i / 4) * std::sin(1.3 * t))), 0));
    }
    const struct {
        double zoom;
        int dx, dy;
    } views[] = {{1.0, 0, 0}, {0.5, 300, -40}, {1.5, -500, -300}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.zoom);
        ScreenCanvas whole, tiled;
        stroke->Draw(&whole.dc, v.zoom, v.dx, v.dy, 0);
        for (int y = 0; y < kHeight; y += 97)
            for (int x = 0; x < kWidth; x += 131) {
                const int saved = tiled.dc.SaveDC();
                tiled.dc.IntersectClipRect(x, y, x + 131, y + 97);
                stroke->Draw(&tiled.dc, v.zoom, v.dx, v.dy, 0);
                tiled.dc.RestoreDC(saved);
            }
        EXPECT_EQ(tiled.Hash(), whole.Hash());
    }
}

}  // namespace
