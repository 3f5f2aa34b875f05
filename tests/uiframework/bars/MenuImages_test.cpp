/*
 * Tests the menu glyph drawer by drawing onto DibCanvas bitmaps filled with kBg and counting the
 * pixels that differ from it. The glyph strips are static and shared between tests. CleanUp drops
 * them, and so does a system colour update through kvoGlobalData. The next Draw then rebuilds them
 * with whatever toolbar mirror mode is set at that moment. Each test therefore leaves mirror mode
 * off and the strips cleaned, so later draws come out unmirrored.
 */
#include "uiframework/looks/MenuImages.h"
#include <gtest/gtest.h>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/ToolBarImages.h"

namespace {

// Every pixel that is not exactly this colour counts as drawn, so it must differ from every colour
// a tint can give.
const COLORREF kBg = RGB(10, 200, 30);

// The glyph's pixels (not background) of a 9 x 9 drawing at (0, 0).
std::vector<POINT> GlyphPixels(const DibCanvas& canvas) {
    std::vector<POINT> pts;
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++)
            if (canvas.At(x, y) != kBg) pts.push_back({x, y});
    return pts;
}

TEST(MenuImages, TintsPickTheStripsColour) {
    // Starts from freshly built strips, so state left by another test (such as mirrored strips)
    // cannot leak in.
    CKvoPMenuImages::CleanUp();
    EXPECT_EQ(CKvoPMenuImages::Size(), CSize(9, 9));
    struct Case {
        int tint;
        COLORREF want;
    } cases[] = {
        {CKvoPMenuImages::Black, kvoGlobalData.m_clrBtnText},
        {CKvoPMenuImages::DarkGray, RGB(0x48, 0x48, 0x48)},
        {CKvoPMenuImages::White, kvoGlobalData.m_clrBtnHilite},
        {7, kvoGlobalData.m_clrBtnHilite},  // any other value draws white
    };
    // Each glyph pixel must equal the wanted colour exactly, with no blended edge pixels. More
    // than 10 of them are required, so an empty drawing fails.
    for (const auto& t : cases) {
        DibCanvas canvas(9, 9, kBg);
        EXPECT_TRUE(CKvoPMenuImages::Draw(&canvas.dc, CKvoPMenuImages::Close, CPoint(0, 0), t.tint));
        const auto pts = GlyphPixels(canvas);
        ASSERT_GT(pts.size(), 10u) << "tint " << t.tint;
        for (const auto& p : pts) ASSERT_EQ(canvas.At(p.x, p.y), t.want) << "tint " << t.tint;
    }
    DibCanvas big(20, 20, kBg);
    // Drawn from (1, 1) at 18 x 18, the glyph reaches the lower-right quarter (10..19) that a 9 x
    // 9 drawing would never touch. Row 0 stays background because drawing starts at y = 1.
    EXPECT_TRUE(CKvoPMenuImages::Draw(&big.dc, CKvoPMenuImages::Close, CPoint(1, 1), 0, CSize(18, 18)));
    EXPECT_GT(big.CountOther(CRect(10, 10, 19, 19), kBg), 0) << "stretched to 18 x 18";
    EXPECT_EQ(big.CountOther(CRect(0, 0, 20, 1), kBg), 0);
}

TEST(MenuImages, CleanUpRebuildsAndMirrorModeMirrorsEveryGlyph) {
    DibCanvas plain(9, 9, kBg);
    ASSERT_TRUE(CKvoPMenuImages::Draw(&plain.dc, CKvoPMenuImages::RightArrow, CPoint(0, 0), 0));
    // A system colour change drops the strips; the next use rebuilds them, mirrored now.
    CKvoPToolBarImages::SetMirrorMode(TRUE);
    kvoGlobalData.UpdateSysColors();
    DibCanvas mirrored(9, 9, kBg);
    EXPECT_TRUE(CKvoPMenuImages::Draw(&mirrored.dc, CKvoPMenuImages::RightArrow, CPoint(0, 0), 0));
    // Mirror mode is switched off and the strips dropped, so the next draw anywhere rebuilds them
    // unmirrored.
    CKvoPToolBarImages::SetMirrorMode(FALSE);
    CKvoPMenuImages::CleanUp();
    int compared = 0;
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++) {
            // Horizontal mirror: column x of the plain arrow matches column 8 - x of the mirrored
            // one, e.g. x = 0 against x = 8.
            EXPECT_EQ(plain.At(x, y), mirrored.At(8 - x, y)) << x << "," << y;
            // Counts glyph pixels so that two blank drawings, which would trivially match, cannot
            // pass.
            compared += plain.At(x, y) != kBg;
        }
    EXPECT_GT(compared, 3);
}

TEST(MenuImages, IconsAreCentredAndShrunkToSmallRectangles) {
    HICON icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    DibCanvas canvas(30, 30, kBg);
    // The rectangle is 10 x 10 at (5, 5). Nothing may appear above y = 5 or right of x = 15, so
    // the icon is fitted into the rectangle rather than drawn at its own size.
    EXPECT_TRUE(CKvoPMenuImages::DrawIconCentered(&canvas.dc, CRect(5, 5, 15, 15), icon));
    EXPECT_EQ(canvas.CountOther(CRect(0, 0, 30, 5), kBg), 0);
    EXPECT_EQ(canvas.CountOther(CRect(15, 0, 30, 30), kBg), 0) << "drawn at 10 x 10";
    EXPECT_GT(canvas.CountOther(CRect(5, 5, 15, 15), kBg), 0);
    // A null icon is refused and Draw reports false.
    EXPECT_FALSE(CKvoPMenuImages::DrawIconCentered(&canvas.dc, CRect(0, 0, 10, 10), nullptr));
}

}  // namespace
