/*
 * Checks the sketch geometry on exact point sequences: a sketch is built from one stroke of given
 * points, and each polygon it derives (hull, largest triangle and quad, enclosing rectangle,
 * bounding box, inner triangle) is compared as a vector with its closing point. Free point
 * functions, the ellipse quadrant outline, trapezoid membership and the keyed ink list are checked
 * on their own with worked values, including empty, single-point, collinear, NaN and out-of-range
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "control/drawing/InkList.h"
#include "control/drawing/InkSketch.h"
#include "control/drawing/ShapeRule.h"

// Lets failure messages and the `<< p` streams below print points as (x, y).
static std::ostream& operator<<(std::ostream& os, const CInkPoint& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

using Pts = std::vector<CInkPoint>;

// Copies the polygon's points, closing repeat included, so whole sequences compare with ==.
Pts PointsOf(const CInkPolygon& poly) {
    return poly.Points().Items();
}

// Keeps the stroke in the same object as the sketch that is handed its address, so the stroke
// lives as long as that sketch.
struct SketchOf {
    explicit SketchOf(const Pts& pts) {
        for (const CInkPoint& p : pts) stroke.AddPoint(p.x, p.y);
        sketch.AddStroke(&stroke);
    }
    CInkStroke stroke;
    CInkSketch sketch;
};

TEST(InkSketch, DegenerateSketches) {
    const CInkPoint p{40, 70};
    {
        SCOPED_TRACE("one point");
        SketchOf s({p});
        // A polygon is closed by repeating its first point, so one point yields a hull of two
        // entries, a triangle of four and a quad or rectangle of five, all equal.
        EXPECT_EQ(PointsOf(s.sketch.GetConvexHull()), (Pts{p, p}));
        // A degenerate hull reports these tiny non-zero values instead of zero, and the test pins
        // them exactly.
        EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetPerimeter(), 2e-30);
        EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetArea(), 1e-30);
        EXPECT_EQ(PointsOf(s.sketch.GetLargestTriangle()), (Pts{p, p, p, p}));
        EXPECT_EQ(PointsOf(s.sketch.GetLargestQuad()), (Pts{p, p, p, p, p}));
        EXPECT_EQ(PointsOf(s.sketch.GetEnclosingRect()), (Pts{p, p, p, p, p}));
        EXPECT_EQ(s.sketch.CountInnerTriangleHits(), 0);
    }
    {
        SCOPED_TRACE("two points more than 5 apart: the hull is the far one, then the pivot");
        const CInkPoint q{140, 70};
        SketchOf s({p, q});
        EXPECT_EQ(PointsOf(s.sketch.GetConvexHull()), (Pts{p, q}));
        EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetPerimeter(), 200.0);
        // Two points give a flat rectangle p, q, q, p, p whose area is the same tiny value.
        EXPECT_EQ(PointsOf(s.sketch.GetEnclosingRect()), (Pts{p, q, q, p, p}));
        EXPECT_DOUBLE_EQ(s.sketch.GetEnclosingRect().GetArea(), 1e-30);
    }
    {
        SCOPED_TRACE("collinear points keep only the farthest per direction");
        SketchOf s({{0, 0}, {10, 10}, {20, 20}, {30, 30}, {15, 15}});
        // Of five points on one line only the two ends remain, the far end first.
        EXPECT_EQ(PointsOf(s.sketch.GetConvexHull()), (Pts{{30, 30}, {0, 0}}));
    }
    {
        SCOPED_TRACE("no points at all");
        CInkSketch empty;
        EXPECT_EQ(empty.GetConvexHull().GetCount(), 0);
        EXPECT_EQ(empty.GetLargestTriangle().GetCount(), 0);
        EXPECT_EQ(empty.GetLargestQuad().GetCount(), 0);
        EXPECT_EQ(empty.GetEnclosingRect().GetCount(), 0);
        EXPECT_EQ(empty.CountInnerTriangleHits(), 0);
    }
}

TEST(InkSketch, HullDropsPointsCloserThanFiveAndStaysClosed) {
    // (104, 3) lies 5 from the pivot (100, 0); the closing (0, 0) lies 3.6 from (-2, 3).
    SketchOf s({{100, 0}, {104, 3}, {100, 100}, {3, 100}, {0, 100}, {-2, 3}, {0, 0}});
    Pts hull = PointsOf(s.sketch.GetConvexHull());
    ASSERT_GE(hull.size(), 4u);
    EXPECT_EQ(hull.front(), hull.back());
    // The loop stops before the closing pair, which may be closer than 5: here (-2, 3) and (0, 0)
    // are 3.6 apart.
    for (size_t i = 1; i + 1 < hull.size(); ++i) EXPECT_GT(InkDistance(hull[i - 1], hull[i]), 5.0) << i;
    EXPECT_EQ(std::count(hull.begin(), hull.end(), CInkPoint{104, 3}), 0);
    // (3, 100) lies on the line from (100, 100) to (0, 100).
    EXPECT_EQ(std::count(hull.begin(), hull.end(), CInkPoint{3, 100}), 0) << "collinear with its neighbours";
}

TEST(InkSketch, TriangleHullIsItsOwnLargestTriangle) {
    SketchOf s({{0, 0}, {100, 0}, {50, 80}, {0, 0}});
    Pts hull = PointsOf(s.sketch.GetConvexHull());
    // Three corners plus the closing repeat.
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_EQ(PointsOf(s.sketch.GetLargestTriangle()), hull);
    Pts quad = hull;
    quad.push_back(hull[0]);
    // The largest quad of a triangle is the triangle with its first point repeated once more.
    EXPECT_EQ(PointsOf(s.sketch.GetLargestQuad()), quad);
    // 100 wide and 80 high: 100 * 80 / 2 = 4000.
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestTriangle().GetArea(), 4000.0);
}

TEST(InkSketch, PolygonsOfAnAxisAlignedRectangle) {
    // A 200 x 100 rectangle with points along its sides and one point well inside.
    Pts pts;
    for (int x = 0; x <= 200; x += 20) pts.push_back({x, 0});
    for (int y = 0; y <= 100; y += 20) pts.push_back({200, y});
    for (int x = 200; x >= 0; x -= 20) pts.push_back({x, 100});
    for (int y = 100; y >= 0; y -= 20) pts.push_back({0, y});
    pts.push_back({100, 50});
    SketchOf s(pts);
    // 200 * 100 = 20000 and 2 * (200 + 100) = 600; the largest triangle is half the rectangle.
    EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetArea(), 20000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetPerimeter(), 600.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestQuad().GetArea(), 20000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestTriangle().GetArea(), 10000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetEnclosingRect().GetArea(), 20000.0);
    // The bounding box starts at the top-left corner and runs right, then down.
    EXPECT_EQ(PointsOf(s.sketch.GetBoundingBox()), (Pts{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(s.sketch.CountInnerTriangleHits(), 0) << "the centre lies outside the triangle's inner triangle";
}

TEST(InkSketch, InnerTriangleHitsCountPointsAroundTheCentroid) {
    struct Case {
        Pts inside;
        int hits;
    } cases[] = {{{}, 0}, {{{150, 100}}, 1}, {{{150, 100}, {140, 110}, {160, 90}}, 3}, {{{150, 20}}, 0}};
    for (const Case& c : cases) {
        Pts pts{{0, 0}, {300, 0}, {150, 300}, {0, 0}};
        pts.insert(pts.end(), c.inside.begin(), c.inside.end());
        SketchOf s(pts);
        // The inner triangle is the outer one shrunk to 0.4 about its centroid (150, 100): (0, 0)
        // maps to 150 - 0.4 * 150 = 90 and 100 - 0.4 * 100 = 60.
        EXPECT_EQ(PointsOf(*s.sketch.GetInnerTriangle()), (Pts{{90, 60}, {210, 60}, {150, 180}, {90, 60}}));
        // Only the extra points count, never the triangle's corners; (150, 20) lies above the
        // inner triangle's top edge at y = 60.
        EXPECT_EQ(s.sketch.CountInnerTriangleHits(), c.hits) << c.inside.size();
    }
}

TEST(InkSketch, EllipseQuadrantGrowsWithTheEllipse) {
    struct Case {
        int w, h;
    } cases[] = {{40, 20}, {2000, 1600}, {9000, 7000}};
    for (const Case& c : cases) {
        // Corners P0..P3 of an axis-aligned rectangle, P0-P1 vertical so that the angle of
        // P0 -> P3 is 0: a = half the width, b = half the height.
        CInkPoint p0{0, c.h}, p1{0, 0}, p2{c.w, 0}, p3{c.w, c.h};
        auto poly = EllipseQuadrant(p0, p1, p2, p3);
        const double a = c.w / 2.0, b = c.h / 2.0;
        ASSERT_EQ(poly->GetCount() % 4, 0);
        // For 40 x 20, a = 20 and b = 10, so sqrt(500) = 22.4 and each quadrant needs at least 20
        // points.
        EXPECT_GE(poly->GetCount() / 4, (int)std::sqrt(a * a + b * b) - 2) << "about sqrt(a^2 + b^2) per quadrant";
        for (const CInkPoint& p : poly->Points().Items()) {
            double u = (p.x - a) / a, v = (p.y - b) / b;
            // In units of the half-axes each point lies within 2.5 / min(a, b) of the unit circle,
            // about 2.5 pixels along the short axis (0.25 for 40 x 20).
            ASSERT_NEAR(std::sqrt(u * u + v * v), 1.0, 2.5 / std::min(a, b)) << p;
        }
    }
}

TEST(InkGeometry, PointFunctionsFollowTheScreenAxes) {
    // Angles grow from the positive x axis towards the positive y axis (downwards).
    struct AngleCase {
        CInkPoint p;
        double pseudo;
    } angles[] = {
        {{10, 0}, 0},    {{10, 10}, 45},    {{10, 30}, 67.5}, {{0, 10}, 90},    {{-10, 10}, 135},
        {{-10, 0}, 180}, {{-10, -10}, 225}, {{0, -10}, 270},  {{10, -10}, 315}, {{0, 0}, 0},
    };
    // Exact at multiples of 45 degrees, but (10, 30) gives 67.5 where the true angle is about
    // 71.6; the origin itself gives 0.
    for (const AngleCase& c : angles) EXPECT_DOUBLE_EQ(PseudoAngle({0, 0}, c.p), c.pseudo) << c.p;
    EXPECT_DOUBLE_EQ(PseudoAngle({100, 50}, {110, 60}), 45) << "seen from the pivot";

    const double halfPi = std::acos(0.0);
    const CInkSegment east{{0, 0}, {10, 0}};
    // The angle is signed: a segment pointing up the screen (negative y) gives minus a quarter
    // turn, the reverse direction a half turn.
    EXPECT_DOUBLE_EQ(SegmentAngle(east, {{5, 5}, {5, 15}}), halfPi);
    EXPECT_DOUBLE_EQ(SegmentAngle(east, {{0, 0}, {0, -10}}), -halfPi);
    EXPECT_DOUBLE_EQ(SegmentAngle(east, {{0, 0}, {-3, 0}}), 2 * halfPi);
    // A turn towards positive y counts as a left turn.
    EXPECT_TRUE(IsLeftTurn({0, 0}, {10, 0}, {10, 10}));
    EXPECT_FALSE(IsLeftTurn({0, 0}, {10, 0}, {10, -10}));
    EXPECT_FALSE(IsLeftTurn({0, 0}, {10, 0}, {20, 0})) << "collinear";
    EXPECT_DOUBLE_EQ(TriangleArea({0, 0}, {10, 0}, {0, 7}), 35);
    // The area comes out positive whichever way the corners run.
    EXPECT_DOUBLE_EQ(QuadArea({0, 0}, {0, 7}, {10, 7}, {10, 0}), 70) << "either orientation";

    // Feet of perpendiculars, truncated toward zero.
    struct FootCase {
        CInkPoint q, r, s, foot;
    } feet[] = {
        {{0, 0}, {10, 0}, {5, 7}, {5, 0}},      // horizontal line
        {{3, 0}, {3, 10}, {8, 4}, {3, 4}},      // vertical line
        {{0, 0}, {10, 10}, {10, 0}, {5, 5}},    // slope 1
        {{0, 0}, {1, 2}, {5, 0}, {1, 2}},       // slope 2
        {{0, 0}, {10, 10}, {3, 0}, {1, 1}},     // (1.5, 1.5) truncated
        {{0, 0}, {-10, 10}, {-3, 0}, {-1, 1}},  // (-1.5, 1.5) truncated toward zero
        {{2, 3}, {9, 7}, {9, 7}, {9, 7}},       // the point on an end of the line
    };
    // The foot is truncated toward zero, so (1.5, 1.5) becomes (1, 1) and (-1.5, 1.5) becomes (-1,
    // 1).
    for (const FootCase& c : feet) EXPECT_EQ(InkPerpendicularFoot(c.q, c.r, c.s), c.foot) << c.q << c.r << c.s;
}

TEST(InkSketch, LargestTriangleAndQuadOfAnOctagon) {
    // The searches advance their last vertex only while the area grows; on a convex
    // octagon they still find what trying every combination of hull points finds.
    Pts octagon{{100, 0}, {200, 0}, {300, 100}, {300, 200}, {200, 300}, {100, 300}, {0, 200}, {0, 100}, {100, 0}};
    SketchOf s(octagon);
    Pts hull = PointsOf(s.sketch.GetConvexHull());
    ASSERT_EQ(hull.size(), 9u);
    double bestTriangle = 0, bestQuad = 0;
    // Indices 0 to 7 cover the eight distinct corners; hull[8] is the closing repeat.
    for (size_t a = 0; a < 8; ++a)
        for (size_t b = a + 1; b < 8; ++b)
            for (size_t c = b + 1; c < 8; ++c) {
                bestTriangle = std::max(bestTriangle, TriangleArea(hull[a], hull[b], hull[c]));
                for (size_t d = c + 1; d < 8; ++d)
                    bestQuad = std::max(bestQuad, QuadArea(hull[a], hull[b], hull[c], hull[d]));
            }
    Pts tri = PointsOf(s.sketch.GetLargestTriangle());
    ASSERT_EQ(tri.size(), 4u);
    EXPECT_EQ(tri.front(), tri.back());
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestTriangle().GetArea(), bestTriangle);
    Pts quad = PointsOf(s.sketch.GetLargestQuad());
    ASSERT_EQ(quad.size(), 5u);
    EXPECT_EQ(quad.front(), quad.back());
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestQuad().GetArea(), bestQuad);
    // Every corner found must be a hull point, not an interpolated one.
    for (const CInkPoint& p : tri) EXPECT_NE(std::find(hull.begin(), hull.end(), p), hull.end()) << p;
    for (const CInkPoint& p : quad) EXPECT_NE(std::find(hull.begin(), hull.end(), p), hull.end()) << p;
}

TEST(InkSketch, EllipseQuadrantsMeetWithAStepBack) {
    // A 40 x 20 rectangle with P0 -> P3 along the x axis: a = 20, b = 10, no turn. Each
    // quadrant runs from an axis end to one unit past the other axis (y = -1 in the
    // quadrant), so the side points repeat with a step of two pixels across the axis,
    // while the top and bottom points are met twice.
    auto poly = EllipseQuadrant({0, 20}, {0, 0}, {40, 0}, {40, 20});
    Pts p = PointsOf(*poly);
    ASSERT_EQ(p.size() % 4, 0u);
    const size_t n = p.size() / 4;
    // The quadrant ends meet on the axis ends, so the bottom point (20, 20) and top point (20, 0)
    // each appear twice in a row.
    EXPECT_EQ(p[n - 1], (CInkPoint{20, 20}));
    EXPECT_EQ(p[n], (CInkPoint{20, 20}));
    EXPECT_EQ(p[3 * n - 1], (CInkPoint{20, 0}));
    EXPECT_EQ(p[3 * n], (CInkPoint{20, 0}));
    EXPECT_EQ(p[2 * n - 1].y, 9);
    EXPECT_EQ(p[2 * n].y, 11);
    EXPECT_EQ(p[2 * n - 1].x, p[2 * n].x);
    EXPECT_NEAR(p[2 * n].x, 40, 1);
    EXPECT_EQ(p[0].y, 9);
    EXPECT_EQ(p[4 * n - 1].y, 11);
    EXPECT_EQ(p[0].x, p[4 * n - 1].x);
    EXPECT_NEAR(p[0].x, 0, 1);
    // The outline is open: it ends one step short of its first point.
    EXPECT_NE(p.front(), p.back()) << "the first point is not repeated";
}

TEST(ShapeRule, TrapezoidMembership) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, c, d, x, want;
    } cases[] = {
        {0.67, 0.77, 1, 1, 0.60, 0.0},
        {0.67, 0.77, 1, 1, 0.72, 0.5},
        {0.67, 0.77, 1, 1, 0.77, 1.0},
        {0.67, 0.77, 1, 1, 1.0, 1.0},
        {0.67, 0.77, 1, 1, 1.01, 0.0},
        {13.2, 13.5, 19, 30, 24.5, 0.5},
        {0, 0, 0, 0, 0, 1.0},
        {0, 0, 0, 0, 1, 0.0},
        {0, 0, 1, 1, 1, 1.0},
        {0, 0, 1, 1, 2, 0.0},
        {0.83, 0.93, 1e30, 1e30, 1e31, 0.0},
        {0.83, 0.93, 1e30, 1e30, nan, 0.0},
        {1, 0.5, 2, 3, 1.0, 0.0} /* corners out of order */,
    };
    for (const Case& c : cases) {
        CTrapezoidSet set(c.a, c.b, c.c, c.d);
        // Membership rises from a to b, is 1 from b to c, and falls from c to d; 0.72 is halfway
        // from 0.67 to 0.77 and 24.5 halfway from 19 to 30, so both give 0.5. Zero widths give 1
        // exactly on the corner, and x past d, NaN or corners out of order give 0.
        EXPECT_NEAR(set.Membership(c.x), c.want, 1e-9) << c.a << " " << c.b << " " << c.c << " " << c.d << " x=" << c.x;
    }
}

TEST(InkList, KeyedInsertionAndBounds) {
    // true allows repeated keys; entries stay in ascending key order.
    CKeyedInkList<int> equal(true);
    equal.InsertSorted(1, 0.5);
    equal.InsertSorted(2, 0.2);
    equal.InsertSorted(3, 0.5);
    equal.InsertSorted(4, 0.9);
    std::vector<int> order;
    for (int i = 0; i < equal.GetCount(); ++i) order.push_back(*equal.At(i));
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4})) << "a new entry goes before the entries of its key";

    CKeyedInkList<int> unique(false);
    // A new key returns nullptr; a repeated key is refused and returns the entry already stored
    // under it.
    EXPECT_EQ(unique.InsertSorted(1, 0.5), nullptr);
    int* stored = unique.InsertSorted(2, 0.5);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, 1);
    EXPECT_EQ(unique.GetCount(), 1);

    CInkList<int> list;
    list.Append(7);
    // Out-of-range indices on either side return nullptr, and PopBack on an empty list returns
    // false.
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(1), nullptr);
    EXPECT_TRUE(list.PopBack());
    EXPECT_FALSE(list.PopBack());
}

}  // namespace
