#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "control/drawing/InkList.h"
#include "control/drawing/InkSketch.h"
#include "control/drawing/ShapeRule.h"

static std::ostream& operator<<(std::ostream& os, const CInkPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Pts = std::vector<CInkPoint>;

Pts PointsOf(const CInkPolygon& poly) { return poly.Points().Items(); }

struct SketchOf {
    explicit SketchOf(const Pts& pts)
    {
        for (const CInkPoint& p : pts) stroke.AddPoint(p.x, p.y);
        sketch.AddStroke(&stroke);
    }
    CInkStroke stroke;
    CInkSketch sketch;
};

TEST(InkSketch, DegenerateSketches)
{
    const CInkPoint p{40, 70};
    {
        SCOPED_TRACE("one point");
        SketchOf s({p});
        EXPECT_EQ(PointsOf(s.sketch.GetConvexHull()), (Pts{p, p}));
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
        EXPECT_EQ(PointsOf(s.sketch.GetEnclosingRect()), (Pts{p, q, q, p, p}));
        EXPECT_DOUBLE_EQ(s.sketch.GetEnclosingRect().GetArea(), 1e-30);
    }
    {
        SCOPED_TRACE("collinear points keep only the farthest per direction");
        SketchOf s({{0, 0}, {10, 10}, {20, 20}, {30, 30}, {15, 15}});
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

TEST(InkSketch, HullDropsPointsCloserThanFiveAndStaysClosed)
{
    // (104, 3) lies 5 from the pivot (100, 0); the closing (0, 0) lies 3.6 from (-2, 3).
    SketchOf s({{100, 0}, {104, 3}, {100, 100}, {3, 100}, {0, 100}, {-2, 3}, {0, 0}});
    Pts hull = PointsOf(s.sketch.GetConvexHull());
    ASSERT_GE(hull.size(), 4u);
    EXPECT_EQ(hull.front(), hull.back());
    for (size_t i = 1; i + 1 < hull.size(); ++i) EXPECT_GT(InkDistance(hull[i - 1], hull[i]), 5.0) << i;
    EXPECT_EQ(std::count(hull.begin(), hull.end(), CInkPoint{104, 3}), 0);
    EXPECT_EQ(std::count(hull.begin(), hull.end(), CInkPoint{3, 100}), 0) << "collinear with its neighbours";
}

TEST(InkSketch, TriangleHullIsItsOwnLargestTriangle)
{
    SketchOf s({{0, 0}, {100, 0}, {50, 80}, {0, 0}});
    Pts hull = PointsOf(s.sketch.GetConvexHull());
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_EQ(PointsOf(s.sketch.GetLargestTriangle()), hull);
    Pts quad = hull;
    quad.push_back(hull[0]);
    EXPECT_EQ(PointsOf(s.sketch.GetLargestQuad()), quad);
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestTriangle().GetArea(), 4000.0);
}

TEST(InkSketch, PolygonsOfAnAxisAlignedRectangle)
{
    // A 200 x 100 rectangle with points along its sides and one point well inside.
    Pts pts;
    for (int x = 0; x <= 200; x += 20) pts.push_back({x, 0});
    for (int y = 0; y <= 100; y += 20) pts.push_back({200, y});
    for (int x = 200; x >= 0; x -= 20) pts.push_back({x, 100});
    for (int y = 100; y >= 0; y -= 20) pts.push_back({0, y});
    pts.push_back({100, 50});
    SketchOf s(pts);
    EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetArea(), 20000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetConvexHull().GetPerimeter(), 600.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestQuad().GetArea(), 20000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetLargestTriangle().GetArea(), 10000.0);
    EXPECT_DOUBLE_EQ(s.sketch.GetEnclosingRect().GetArea(), 20000.0);
    EXPECT_EQ(PointsOf(s.sketch.GetBoundingBox()), (Pts{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(s.sketch.CountInnerTriangleHits(), 0) << "the centre lies outside the triangle's inner triangle";
}

TEST(InkSketch, InnerTriangleHitsCountPointsAroundTheCentroid)
{
    struct Case {
        Pts inside;
        int hits;
    } cases[] = {{{}, 0}, {{{150, 100}}, 1}, {{{150, 100}, {140, 110}, {160, 90}}, 3}, {{{150, 20}}, 0}};
    for (const Case& c : cases) {
        Pts pts{{0, 0}, {300, 0}, {150, 300}, {0, 0}};
        pts.insert(pts.end(), c.inside.begin(), c.inside.end());
        SketchOf s(pts);
        EXPECT_EQ(PointsOf(*s.sketch.GetInnerTriangle()), (Pts{{90, 60}, {210, 60}, {150, 180}, {90, 60}}));
        EXPECT_EQ(s.sketch.CountInnerTriangleHits(), c.hits) << c.inside.size();
    }
}

TEST(InkSketch, EllipseQuadrantGrowsWithTheEllipse)
{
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
        EXPECT_GE(poly->GetCount() / 4, (int)std::sqrt(a * a + b * b) - 2) << "about sqrt(a^2 + b^2) per quadrant";
        for (const CInkPoint& p : poly->Points().Items()) {
            double u = (p.x - a) / a, v = (p.y - b) / b;
            ASSERT_NEAR(std::sqrt(u * u + v * v), 1.0, 2.5 / std::min(a, b)) << p;
        }
    }
}

TEST(ShapeRule, TrapezoidMembership)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, c, d, x, want;
    } cases[] = {
        {0.67, 0.77, 1, 1, 0.60, 0.0},      {0.67, 0.77, 1, 1, 0.72, 0.5},   {0.67, 0.77, 1, 1, 0.77, 1.0},
        {0.67, 0.77, 1, 1, 1.0, 1.0},       {0.67, 0.77, 1, 1, 1.01, 0.0},   {13.2, 13.5, 19, 30, 24.5, 0.5},
        {0, 0, 0, 0, 0, 1.0},               {0, 0, 0, 0, 1, 0.0},            {0, 0, 1, 1, 1, 1.0},
        {0, 0, 1, 1, 2, 0.0},               {0.83, 0.93, 1e30, 1e30, 1e31, 0.0},
        {0.83, 0.93, 1e30, 1e30, nan, 0.0}, {1, 0.5, 2, 3, 1.0, 0.0} /* corners out of order */,
    };
    for (const Case& c : cases) {
        CTrapezoidSet set(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(set.Membership(c.x), c.want, 1e-9) << c.a << " " << c.b << " " << c.c << " " << c.d << " x=" << c.x;
    }
}

TEST(InkList, KeyedInsertionAndBounds)
{
    CKeyedInkList<int> equal(true);
    equal.InsertSorted(1, 0.5);
    equal.InsertSorted(2, 0.2);
    equal.InsertSorted(3, 0.5);
    equal.InsertSorted(4, 0.9);
    std::vector<int> order;
    for (int i = 0; i < equal.GetCount(); ++i) order.push_back(*equal.At(i));
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4})) << "a new entry goes before the entries of its key";

    CKeyedInkList<int> unique(false);
    EXPECT_EQ(unique.InsertSorted(1, 0.5), nullptr);
    int* stored = unique.InsertSorted(2, 0.5);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, 1);
    EXPECT_EQ(unique.GetCount(), 1);

    CInkList<int> list;
    list.Append(7);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(1), nullptr);
    EXPECT_TRUE(list.PopBack());
    EXPECT_FALSE(list.PopBack());
}

} // namespace
