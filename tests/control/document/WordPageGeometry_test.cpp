/*
 * Checks the functions that map a point to a word-document page and give each page's paper
 * rectangle. Pages sit 200 twips in from the left and top and stack downward with a 200-twip gap,
 * so page n's top is n * (h + 200) + 200. Page indexes run from 0 to 500, points in gaps or
 * outside the pages give -1, and rectangles for huge paper are clamped to the int range rather
 * than wrapping.
 */
#include "control/document/WordPageGeometry.h"

#include <gtest/gtest.h>

namespace {

// With h = 16270, the gap below page 0 covers y from h + 200 to h + 399. Page 1 begins at h + 400,
// and page 500 begins at 500 * 16470 + 200.
TEST(WordPageGeometryTest, PointsFindTheirPageOrNone) {
    constexpr int w = 11338, h = 16270;  // the default paper of a word document, twips
    struct Case {
        const char* name;
        int x, y;
        int page;
    } cases[] = {
        {"top-left corner of page 0", 200, 200, 0},
        {"last twip of page 0", w + 199, h + 199, 0},
        {"left of the pages", 199, 5000, -1},
        {"right of the pages", w + 200, 5000, -1},
        {"above the first page", 5000, 199, -1},
        {"in the gap after page 0", 5000, h + 200, -1},
        {"end of the gap", 5000, h + 399, -1},
        {"top of page 1", 5000, h + 400, 1},
        {"inside page 500", 5000, 500 * (h + 200) + 300, 500},
        {"beyond the 501 pages", 5000, 501 * (h + 200) + 300, -1},
        {"far below", 5000, 0x7FFFFFFF, -1},
        {"negative", -5, -5, -1},
    };
    for (const auto& c : cases) {
        // The rectangle is preset to -1 edges, so a call that never writes it fails the
        // comparison.
        CRect rect(-1, -1, -1, -1);
        EXPECT_EQ(WordPageAtPoint(c.x, c.y, w, h, &rect), c.page) << c.name;
        if (c.page >= 0) {
            EXPECT_EQ(rect, WordPagePaperRect(c.page, w, h)) << c.name;
            EXPECT_TRUE(rect.PtInRect(CPoint(c.x, c.y))) << c.name;
        }
    }
    EXPECT_EQ(WordPageAtPoint(500, 500, 0, h), -1) << "paper of no width";
    EXPECT_EQ(WordPageAtPoint(500, 500, w, 0), -1) << "paper of no height";
    // Page 2's top is 2 * 16470 + 200 = 33140, and its bottom is 33140 + 16270 = 49410.
    EXPECT_EQ(WordPagePaperRect(2, w, h), CRect(200, 2 * (h + 200) + 200, w + 200, 2 * (h + 200) + 200 + h));

    // Paper of absurd size (a damaged file) neither wraps around nor loses the point.
    constexpr int huge = 0x7FFFFFF0;
    // With huge paper, 200 + width exceeds INT_MAX. The right edge is clamped, so a point near
    // INT_MAX still lies on page 0.
    EXPECT_EQ(WordPageAtPoint(0x7FFFFFFE, 300, huge, h), 0) << "right edge beyond the int range";
    EXPECT_EQ(WordPageAtPoint(300, 0x7FFFFFFE, w, huge), 0) << "bottom edge beyond the int range";
    EXPECT_EQ(WordPageAtPoint(300, 0x7FFFFFFE, huge, huge), 0);
    // Every sum for page 1 of huge paper passes INT_MAX, so right, top and bottom all clamp to
    // 0x7FFFFFFF while left stays at 200.
    CRect big = WordPagePaperRect(1, huge, huge);
    EXPECT_EQ(big.left, 200);
    EXPECT_EQ(big.right, 0x7FFFFFFF);
    EXPECT_EQ(big.top, 0x7FFFFFFF);
    EXPECT_EQ(big.bottom, 0x7FFFFFFF);
}

}  // namespace
