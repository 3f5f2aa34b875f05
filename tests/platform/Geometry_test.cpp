/*
 * Checks the rectangle and point helpers: normalizing swaps inverted corners, intersection and
 * union follow a table of cases, hit tests exclude the right and bottom edges, and a point built
 * from a mouse LPARAM sign-extends each 16-bit half.
 */
#include "platform/Geometry.h"
#include <gtest/gtest.h>

TEST(Geometry, RectNormalizeIntersectUnion) {
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));

    struct Case {
        CRect a, b, meet, join;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 10, 10}, false},
    };
    for (const Case& c : cases) {
        CRect meet, join;
        EXPECT_EQ(meet.IntersectRect(c.a, c.b), c.overlaps);
        EXPECT_EQ(meet, c.meet);
        join.UnionRect(c.a, c.b);
        EXPECT_EQ(join, c.join);
    }
}

TEST(Geometry, PtInRectExcludesRightAndBottomEdges) {
    CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(5, 10)));
}

TEST(Geometry, PointFromMouseLParamKeepsSign) {
    // (WORD)-5 is 0xFFFB in the low word; read back as a signed 16-bit value it gives x = -5, not
    // 65531.
    CPoint p((LPARAM)MAKELONG((WORD)-5, (WORD)7));
    EXPECT_EQ(p, CPoint(-5, 7));
}
