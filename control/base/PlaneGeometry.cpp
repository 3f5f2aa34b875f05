/*
 * Integer plane geometry in a frame whose y axis points down: distances, angles, intersections and
 * constructed points. Angles lie in [0, 2π) and turn counterclockwise on screen, so a line going
 * up has angle π/2. Results are truncated to int, and vertical or horizontal inputs take separate
 * branches so that Slope never divides by zero.
 */
#include "control/base/PlaneGeometry.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "control/base/Units.h"

namespace {

// Squares of coordinate differences need up to 64 bits each; the extended type holds
// them and their sums exactly for every pair of i32 points.
using Wide = long double;

Wide SquareSum(int x1, int y1, int x2, int y2) {
    // Differences are taken in 64 bits. Example: from INT_MIN to INT_MAX is 2^32 − 1.
    Wide dx = static_cast<Wide>(static_cast<int64_t>(x1) - x2);
    Wide dy = static_cast<Wide>(static_cast<int64_t>(y1) - y2);
    return dx * dx + dy * dy;
}

int TruncSqrt(Wide value) {
    Wide root = std::sqrt(value);
    // Truncates, and caps at INT_MAX.
    return root >= static_cast<Wide>(INT_MAX) ? INT_MAX : static_cast<int>(root);
}

// Callers must ensure x1 ≠ x2.
double Slope(int x1, int y1, int x2, int y2) {
    return static_cast<double>(static_cast<int64_t>(y1) - y2) / static_cast<double>(static_cast<int64_t>(x1) - x2);
}

bool Between(int v, int a, int b) {
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

}  // namespace

double CosQuadrant(double a) {
    // Folds the angle once, so only inputs within one turn of [0, 2π] come out right.
    if (a < 0) a += kTwoPi;
    if (a > kTwoPi) a -= kTwoPi;
    if (a < kHalfPi) return std::cos(a);
    if (a < kPi) return -std::cos(kPi - a);
    if (a < kThreeHalfPi) return -std::cos(a - kPi);
    return std::cos(kTwoPi - a);
}

double SinQuadrant(double a) {
    if (a < 0) a += kTwoPi;
    if (a > kTwoPi) a -= kTwoPi;
    // Sine is negated for the downward y axis. Example: π/2 gives −1, a step up on screen.
    if (a < kHalfPi) return -std::sin(a);
    if (a < kPi) return -std::sin(kPi - a);
    if (a < kThreeHalfPi) return std::sin(a - kPi);
    return std::sin(kTwoPi - a);
}

int PointDistance(int x1, int y1, int x2, int y2) {
    return TruncSqrt(SquareSum(x1, y1, x2, y2));
}

int PointDistance2(POINT a, POINT b) {
    return PointDistance(a.x, a.y, b.x, b.y);
}

double LineAngle(int x1, int y1, int x2, int y2) {
    if (y1 == y2) return x1 < x2 ? 0.0 : kPi;
    if (x1 == x2) return y2 < y1 ? kHalfPi : kThreeHalfPi;
    double dy = std::fabs(static_cast<double>(static_cast<int64_t>(y2) - y1));
    double dx = std::fabs(static_cast<double>(static_cast<int64_t>(x2) - x1));
    double alpha = std::atan(dy / dx);
    // Example: from (0,0) to (1,−1), y2 < y1 and x2 ≥ x1, so the result is atan(1) = π/4.
    if (y2 < y1) return x2 >= x1 ? alpha : kPi - alpha;
    return x2 < x1 ? alpha + kPi : kTwoPi - alpha;
}

double AngleBetween(int x1, int y1, int vx, int vy, int x2, int y2) {
    double a = LineAngle(vx, vy, x1, y1);
    double b = LineAngle(vx, vy, x2, y2);
    // The sweep from the first ray to the second, counterclockwise on screen, in [0, 2π).
    if (b < a) b += kTwoPi;
    return b - a;
}

CPoint RotateOffset(int x1, int y1, int x2, int y2, int dx, int dy) {
    double theta = LineAngle(x1, y1, x2, y2);
    if (theta == 0.0) return CPoint(x2 + dx, y2 + dy);
    if (theta == kPi) return CPoint(x2 - dx, y2 - dy);
    int d = PointDistance(x1, y1, x2, y2);
    // The offset is measured from (x1,y1): d + dx along the segment and dy across it. The result
    // is that vector turned by the segment's angle.
    int length = PointDistance(0, 0, d + dx, dy);
    double psi = LineAngle(0, 0, d + dx, dy) + theta;
    if (psi >= kTwoPi) psi -= kTwoPi;
    if (psi < 0) psi += kTwoPi;
    return CPoint(x1 + TruncToInt(length * CosQuadrant(psi)), y1 + TruncToInt(length * SinQuadrant(psi)));
}

CPoint PointAlongRay(int ax, int ay, int bx, int by, int dx, int dy) {
    double r = static_cast<double>(std::sqrt(SquareSum(ax, ay, bx, by)));
    // A vertical ray has no usable angle, so the point is placed straight up or down at distance
    // |AB|.
    if (ax == dx) return dy < ay ? CPoint(dx, ay - TruncToInt(r)) : CPoint(dx, ay + TruncToInt(r));
    double theta = LineAngle(ax, ay, dx, dy);
    return CPoint(ax + TruncToInt(r * std::cos(theta)), ay - TruncToInt(r * std::sin(theta)));
}

int PointAtDistance(int x1, int y1, int x2, int y2, int y3) {
    Wide leg = static_cast<Wide>(static_cast<int64_t>(y1) - y3);
    Wide radicand = SquareSum(x1, y1, x2, y2) - leg * leg;
    // A leg at least as long as the hypotenuse gives 0.
    if (radicand <= 0) return 0;
    return TruncSqrt(radicand);
}

CPoint LineIntersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const CPoint parallel(x1, y1);
    if (x1 == x2) {
        // Both lines vertical counts as parallel and yields (x1,y1).
        if (x3 == x4) return parallel;
        double k2 = Slope(x3, y3, x4, y4);
        double m2 = y3 - x3 * k2;
        return CPoint(x1, TruncToInt(m2 + k2 * x1));
    }
    double k1 = Slope(x1, y1, x2, y2);
    double m1 = y1 - x1 * k1;
    if (x3 == x4) return CPoint(x3, TruncToInt(m1 + k1 * x3));
    double k2 = Slope(x3, y3, x4, y4);
    double m2 = y3 - x3 * k2;
    if (k1 == k2) return parallel;
    int x = TruncToInt((m2 - m1) / (k1 - k2));
    // y is taken from the flatter line, whose slope multiplies x's truncation error least.
    int y = std::fabs(k2) > std::fabs(k1) ? TruncToInt(m1 + k1 * x) : TruncToInt(m2 + k2 * x);
    return CPoint(x, y);
}

CPoint PerpendicularFoot(int ax, int ay, int bx, int by, int px, int py) {
    CPoint mid(static_cast<int>((static_cast<int64_t>(ax) + bx) / 2),
               static_cast<int>((static_cast<int64_t>(ay) + by) / 2));
    if (ax == bx) return Between(py, ay, by) ? CPoint(ax, py) : mid;
    if (ay == by) return Between(px, ax, bx) ? CPoint(px, ay) : mid;
    double kp = -1.0 / Slope(ax, ay, bx, by);
    // A second point, 100 to the right on the perpendicular through P, gives LineIntersection two
    // lines.
    int qx = px + 100;
    int qy = TruncToInt(py - px * kp + qx * kp);
    CPoint foot = LineIntersection(ax, ay, bx, by, px, py, qx, qy);
    // A foot outside the segment's bounding box yields the midpoint.
    if (Between(foot.x, ax, bx) && Between(foot.y, ay, by)) return foot;
    return mid;
}

CPoint ParallelogramCorner(int ax, int ay, int bx, int by, int cx, int cy) {
    // The fourth corner is D = A + C − B. Axis-aligned sides give it directly.
    if (ay == by) return CPoint(ax + cx - bx, cy);
    if (ax == bx) return CPoint(cx, ay + cy - by);
    if (by == cy) return CPoint(ax + cx - bx, ay);
    if (bx == cx) return CPoint(ax, ay + cy - by);
    double k1 = Slope(ax, ay, bx, by);
    double k2 = Slope(bx, by, cx, cy);
    int a2x = ax + 100;
    int a2y = TruncToInt(ay - ax * k2 + a2x * k2);
    int c2x = cx + 100;
    int c2y = TruncToInt(cy - cx * k1 + c2x * k1);
    // Otherwise, the line through A parallel to BC is crossed with the line through C parallel to
    // AB.
    return LineIntersection(ax, ay, a2x, a2y, cx, cy, c2x, c2y);
}
