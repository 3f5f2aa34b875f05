/*
 * Tests integer-coordinate plane helpers in screen space, where y grows downward, so "up" means
 * negative y and angles turn counter-clockwise as seen on screen. The helpers cover angles,
 * distances, offsets along a line, intersections, perpendicular feet and parallelogram corners.
 * Expectations are written with the seven-decimal constants 3.1415926, 1.5707963, 4.7123889 and
 * 6.2831852. EXPECT_DOUBLE_EQ therefore passes only if the functions build their results from
 * those same rounded values. Distance cases reach past 2^31 to check that square sums do not
 * overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "control/base/PlaneGeometry.h"

namespace {

TEST(PlaneGeometry, LineAngleByQuadrantWithTheRoundedConstants) {
    // An exact arctangent of 1, so each diagonal case checks which quadrant offset is applied. For
    // example, (-10,-10) must give 3.1415926 minus this value.
    const double diag = std::atan(1.0);
    struct Case {
        int x1, y1, x2, y2;
        double angle;
    } const cases[] = {
        {5, 5, 5, 5, 3.1415926},  // equal points
        {0, 0, 10, 0, 0.0},
        {0, 0, -10, 0, 3.1415926},
        {0, 0, 0, -10, 1.5707963},  // straight up on screen
        {0, 0, 0, 10, 4.7123889},   // straight down
        {0, 0, 10, -10, diag},      // up-right
        {0, 0, -10, -10, 3.1415926 - diag},
        {0, 0, -10, 10, diag + 3.1415926},
        {0, 0, 10, 10, 6.2831852 - diag},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LineAngle(c.x1, c.y1, c.x2, c.y2), c.angle)
            << "(" << c.x1 << "," << c.y1 << ")->(" << c.x2 << "," << c.y2 << ")";
    }
}

// The middle point pair is the vertex. The result sweeps counter-clockwise on screen from the
// first ray to the second: right to up gives 1.5707963, and up to right gives the rest of the
// turn.
TEST(PlaneGeometry, AngleBetweenSweepsCounterClockwise) {
    EXPECT_DOUBLE_EQ(AngleBetween(10, 0, 0, 0, 10, 0), 0.0);
    EXPECT_DOUBLE_EQ(AngleBetween(10, 0, 0, 0, 0, -10), 1.5707963);
    EXPECT_DOUBLE_EQ(AngleBetween(0, -10, 0, 0, 10, 0), 6.2831852 - 1.5707963);
    EXPECT_DOUBLE_EQ(AngleBetween(13, 7, 3, 7, 3, 17), 4.7123889);  // vertex away from the origin
}

// The cosine and the negated sine give a unit step in screen coordinates. Angles one turn outside
// the range must wrap to the same direction.
TEST(PlaneGeometry, QuadrantVectorsPointAlongTheScreenAngle) {
    struct Case {
        double angle, dx, dy;
    } const cases[] = {
        {0.0, 1.0, 0.0},
        {1.5707963, 0.0, -1.0},  // up: negative screen y
        {3.1415926, -1.0, 0.0},
        {4.7123889, 0.0, 1.0},               // down
        {-1.5707963, 0.0, 1.0},              // one turn added
        {6.2831852 + 1.5707963, 0.0, -1.0},  // one turn taken off
        {0.5, std::cos(0.5), -std::sin(0.5)},
        {2.5, std::cos(2.5), -std::sin(2.5)},
        {4.0, std::cos(4.0), -std::sin(4.0)},
        {5.5, std::cos(5.5), -std::sin(5.5)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CosQuadrant(c.angle), c.dx, 1e-6) << c.angle;
        EXPECT_NEAR(SinQuadrant(c.angle), c.dy, 1e-6) << c.angle;
    }
}

// The result is truncated, so (1,1)-(2,2) gives 1, not 1.414. For 60000 by 80000 the square sum is
// 10^10, beyond 32 bits. A span of 4e9 cannot fit an int and must come back as INT_MAX.
TEST(PlaneGeometry, DistancesSumSquaresIn64Bits) {
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(PointDistance(1, 1, 2, 2), 1);               // truncated
    EXPECT_EQ(PointDistance(0, 0, 60000, 80000), 100000);  // square sum beyond 2^31
    EXPECT_EQ(PointDistance(-2000000000, 0, 2000000000, 0), INT_MAX);
    EXPECT_EQ(PointDistance2(CPoint(-3, 0), CPoint(0, 4)), 5);
}

// The offset is applied from the second point, along the line and across it. Reversing the line's
// direction flips both components: (10,5) becomes (-10,-5).
TEST(PlaneGeometry, RotateOffsetOnHorizontalLinesIsExact) {
    EXPECT_EQ(RotateOffset(0, 0, 100, 0, 10, 5), CPoint(110, 5));
    EXPECT_EQ(RotateOffset(100, 0, 0, 0, 10, 5), CPoint(-10, -5));
}

// Off the axes the result is P2 + dx*u + dy*v up to the truncations of the algorithm.
TEST(PlaneGeometry, RotateOffsetFollowsTheLineFrame) {
    struct Case {
        int x1, y1, x2, y2, dx, dy;
    } const cases[] = {
        {0, 0, 0, -100, 10, 5},       {0, 0, 0, 100, 10, 5},       {0, 0, 300, -400, -20, 8},
        {50, 50, -250, 450, 30, -12}, {0, 0, 1000, 1000, -40, 40},
    };
    for (const auto& c : cases) {
        double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        double ux = (c.x2 - c.x1) / len, uy = (c.y2 - c.y1) / len;
        double vx = -uy, vy = ux;  // a quarter turn clockwise on screen
        CPoint got = RotateOffset(c.x1, c.y1, c.x2, c.y2, c.dx, c.dy);
        EXPECT_NEAR(got.x, c.x2 + c.dx * ux + c.dy * vx, 2.0) << c.x2 << "," << c.y2;
        EXPECT_NEAR(got.y, c.y2 + c.dx * uy + c.dy * vy, 2.0) << c.x2 << "," << c.y2;
    }
}

// The result lies on the ray from A toward D, at A's distance to B. Here |AB| is 50, so D straight
// up gives (0,-50).
TEST(PlaneGeometry, PointAlongRayTakesTheLengthOfAB) {
    EXPECT_EQ(PointAlongRay(0, 0, 30, 40, 0, -7), CPoint(0, -50));
    EXPECT_EQ(PointAlongRay(0, 0, 30, 40, 0, 7), CPoint(0, 50));
    EXPECT_EQ(PointAlongRay(0, 0, 30, 40, 0, 0), CPoint(0, 50));  // D at A's height
    EXPECT_EQ(PointAlongRay(0, 0, 30, 40, 10, 0), CPoint(50, 0));
    EXPECT_EQ(PointAlongRay(0, 0, 60000, 80000, 0, -1), CPoint(0, -100000));
    // A to B is 100 long, and D lies 45 degrees up-right of A, so each coordinate moves by
    // 100/sqrt(2), about 70.71.
    CPoint diagonal = PointAlongRay(10, 10, 10, 110, 110, -90);  // length 100, up-right
    EXPECT_NEAR(diagonal.x, 10 + 70.71, 1.0);
    EXPECT_NEAR(diagonal.y, 10 - 70.71, 1.0);
}

// The result is sqrt(|AB|^2 - leg^2), truncated. For example, 2500 - 900 = 1600 gives 40. The
// leg's sign is lost in squaring, and a radicand of zero or below gives 0. In the last case 10^10
// - 3.6e9 = 6.4e9 gives 80000.
TEST(PlaneGeometry, PointAtDistanceWithANegativeRadicandIsZero) {
    EXPECT_EQ(PointAtDistance(0, 0, 30, 40, 30), 40);
    EXPECT_EQ(PointAtDistance(0, 0, 30, 40, -30), 40);
    EXPECT_EQ(PointAtDistance(0, 0, 30, 40, 50), 0);  // leg equal to the hypotenuse
    EXPECT_EQ(PointAtDistance(0, 0, 30, 40, 60), 0);  // leg longer: no triangle
    EXPECT_EQ(PointAtDistance(0, 0, 60000, 80000, -60000), 80000);
}

// In the fourth case the lines meet at x = 30/31. That x truncates to 0, and y is then read on the
// line of slope 1/3, giving (0,0). Parallel lines, and two vertical lines, return (x1,y1).
TEST(PlaneGeometry, LineIntersection) {
    struct Case {
        int x1, y1, x2, y2, x3, y3, x4, y4;
        CPoint meet;
    } const cases[] = {
        {0, 0, 10, 10, 0, 10, 10, 0, {5, 5}}, {3, 0, 3, 10, 0, 0, 1, 2, {3, 6}},  // first line vertical
        {0, 0, 10, 5, 4, -3, 4, 9, {4, 2}},                                       // second line vertical
        {0, 0, 3, 1, 0, 10, 1, 0, {0, 0}},     // y taken on the flatter line at the truncated x
        {0, 0, 10, 10, 0, 5, 10, 15, {0, 0}},  // parallel: the first point
        {2, 7, 2, 5, 7, 1, 7, 3, {2, 7}},      // both vertical: the first point
        {-4, 3, 6, 3, 1, 1, 1, 9, {1, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.meet)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") x (" << c.x3 << "," << c.y3 << ")-("
            << c.x4 << "," << c.y4 << ")";
    }
}

// When the foot of P falls on segment AB, ends included, that foot is returned; otherwise the
// midpoint of AB is returned. The midpoint of (-5,-5) and (0,0) is -2.5, which truncates to -2.
TEST(PlaneGeometry, PerpendicularFootOrTheMidpoint) {
    struct Case {
        int ax, ay, bx, by, px, py;
        CPoint foot;
    } const cases[] = {
        {5, 0, 5, 10, 20, 3, {5, 3}},   {5, 0, 5, 10, 20, 12, {5, 5}},  // beyond the end: midpoint
        {5, 10, 5, 0, 20, 10, {5, 10}},                                 // ends in either order, both included
        {0, 0, 10, 0, 4, 9, {4, 0}},    {0, 0, 10, 0, -1, 9, {5, 0}},
        {0, 0, 10, 10, 0, 10, {5, 5}},  {0, 0, 10, 10, 30, 10, {5, 5}},  // foot (20, 20) outside: midpoint
        {-5, -5, 0, 0, 9, 9, {-2, -2}},                                  // midpoint truncated toward zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PerpendicularFoot(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.foot) << "P(" << c.px << "," << c.py << ")";
    }
}

// Every case satisfies D = A - B + C. For example, (0,0), (10,0) and (15,10) give (5,10), the
// fourth corner of ABCD.
TEST(PlaneGeometry, ParallelogramCorner) {
    struct Case {
        int ax, ay, bx, by, cx, cy;
        CPoint d;
    } const cases[] = {
        {0, 0, 10, 0, 15, 10, {5, 10}}, {0, 0, 0, 10, 10, 12, {10, 2}},   {0, 10, 5, 0, 15, 0, {10, 10}},
        {0, 0, 10, 5, 10, 20, {0, 15}}, {0, 0, 10, 10, 20, 0, {10, -10}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParallelogramCorner(c.ax, c.ay, c.bx, c.by, c.cx, c.cy), c.d);
}

}  // namespace
