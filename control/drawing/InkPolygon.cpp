/*
 * Geometry for ink strokes on integer points: distances, shoelace areas in 64-bit cross products,
 * turn and angle tests, perpendicular feet, and a polygon's area and perimeter computed once and
 * cached. EllipseQuadrant builds an ellipse polygon by tracing one quadrant with the midpoint
 * method, then mirroring it into four quarters and rotating them into place about a corner point.
 */
#include "control/drawing/InkPolygon.h"

#include <cmath>
#include <vector>
#include "control/base/Units.h"

namespace {

// Stored in place of a zero area or perimeter, because the caches below treat 0.0 as not yet
// computed; this keeps a degenerate shape from being measured again.
constexpr double kAreaFloor = 1e-30;

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    return ax * by - ay * bx;
}

}  // namespace

double InkDistance(CInkPoint p, CInkPoint q) {
    double dx = (double)q.x - p.x, dy = (double)q.y - p.y;
    return std::sqrt(dy * dy + dx * dx);
}

// Shoelace formula in 64-bit integers, so products of two int coordinates fit before summing;
// (0,0),(2,0),(0,2) sums 0+4+0 and gives 2.
double TriangleArea(CInkPoint p0, CInkPoint p1, CInkPoint p2) {
    int64_t s = Cross(p0.x, p0.y, p1.x, p1.y) + Cross(p1.x, p1.y, p2.x, p2.y) + Cross(p2.x, p2.y, p0.x, p0.y);
    return std::fabs((double)s) * 0.5;
}

double QuadArea(CInkPoint p0, CInkPoint p1, CInkPoint p2, CInkPoint p3) {
    int64_t s = Cross(p0.x, p0.y, p1.x, p1.y) + Cross(p1.x, p1.y, p2.x, p2.y) + Cross(p2.x, p2.y, p3.x, p3.y) +
                Cross(p3.x, p3.y, p0.x, p0.y);
    return std::fabs((double)s) * 0.5;
}

// True only for a positive cross product of p2-p1 and p3-p1, so collinear points give false.
bool IsLeftTurn(CInkPoint p1, CInkPoint p2, CInkPoint p3) {
    return Cross((int64_t)p2.x - p1.x, (int64_t)p2.y - p1.y, (int64_t)p3.x - p1.x, (int64_t)p3.y - p1.y) > 0;
}

double PointAngle(CInkPoint p, CInkPoint q) {
    return std::atan2((double)q.y - p.y, (double)q.x - p.x);
}

double SegmentLength(const CInkSegment& s) {
    return InkDistance(s.start, s.end);
}

// Signed angle in radians from s1's direction to s2's, taken as atan2 of their cross and dot
// products.
double SegmentAngle(const CInkSegment& s1, const CInkSegment& s2) {
    int64_t d1x = (int64_t)s1.end.x - s1.start.x, d1y = (int64_t)s1.end.y - s1.start.y;
    int64_t d2x = (int64_t)s2.end.x - s2.start.x, d2y = (int64_t)s2.end.y - s2.start.y;
    return std::atan2((double)(d1x * d2y - d1y * d2x), (double)(d1x * d2x + d1y * d2y));
}

// Orders points by angle around pivot without trigonometry, in degrees from 0 up to 360: offset
// (1,1) gives 45, (-1,0) gives 180, (0,-1) gives 270, and p equal to pivot gives 0.
double PseudoAngle(CInkPoint pivot, CInkPoint p) {
    double dx = (double)p.x - pivot.x, dy = (double)p.y - pivot.y;
    double t = std::fabs(dx) + std::fabs(dy);
    double r = t == 0.0 ? 0.0 : dy / t;
    if (dx < 0) return (2.0 - r) * 90.0;
    if (dy < 0) return (r + 4.0) * 90.0;
    return r * 90.0;
}

// Intersects the line y = m x + c through q and r with its normal through s; q(0,0), r(2,2),
// s(2,0) gives m 1, c 0, x 1, so (1,1). Vertical and horizontal lines return early, before
// dividing by the x difference or by m.
CInkPoint InkPerpendicularFoot(CInkPoint q, CInkPoint r, CInkPoint s) {
    if (q.x == r.x) return {q.x, s.y};
    if (s == q || s == r) return s;
    double m = ((double)r.y - q.y) / ((double)r.x - q.x);
    if (m == 0.0) return {s.x, q.y};
    double c = r.y - m * r.x;
    double x = (s.x / m + s.y - c) / (m + 1.0 / m);
    return {TruncToInt(x), TruncToInt(c + m * x)};
}

// The signed shoelace sum runs over consecutive stored points only; its absolute value is
// returned.
double CInkPolygon::GetArea() {
    if (m_area == 0.0) {
        const auto& p = m_points.Items();
        if (p.size() < 3) {
            m_area = kAreaFloor;
        } else {
            double sum = 0.0;
            for (size_t i = 0; i + 1 < p.size(); ++i) sum += (double)Cross(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
            m_area = sum * 0.5;
            if (m_area == 0.0) m_area = kAreaFloor;
        }
    }
    return std::fabs(m_area);
}

double CInkPolygon::GetPerimeter() {
    if (m_perimeter == 0.0) {
        const auto& p = m_points.Items();
        double sum = 0.0;
        for (size_t i = 0; i + 1 < p.size(); ++i) sum += InkDistance(p[i], p[i + 1]);
        if (sum == 0.0) sum = kAreaFloor;
        // A shape of fewer than three points counts as a path out and back: two points 5 apart
        // give 10.
        if (p.size() < 3) sum *= 2.0;
        m_perimeter = sum;
    }
    return m_perimeter;
}

namespace {

// One quadrant of an ellipse with half-axes a (along x) and b (along y) by the midpoint
// method, from (0, b) down to one unit past the x axis (y = -1).
std::vector<CInkPoint> QuadrantPoints(double a, double b) {
    std::vector<CInkPoint> q;
    const double a2 = a * a, b2 = b * b;
    int x = 0;
    int y = TruncToInt(b);
    q.push_back({x, y});

    double d = b2 - a2 * b + a2 / 4.0;
    int k = 3;
    int m = 2 - 2 * y;
    // First region, while the slope is shallower than 1: x steps every time, y only when d is not
    // negative; k and m carry the odd increments of d.
    while ((x + 1) * b2 < y * a2) {
        if (d < 0) {
            x += 1;
            d += k * b2;
        } else {
            x += 1;
            y -= 1;
            d += k * b2 + m * a2;
            m += 2;
        }
        k += 2;
        q.push_back({x, y});
    }

    // Second region restarts d below the current point; y steps every time, x only when d is
    // negative. With a 2 and b 1 the result is (0,1),(1,1),(2,0),(2,-1).
    d = b2 * (double)x * x + a2 * (double)(y - 1) * (y - 1) - a2 * b2;
    k = 2 * x + 2;
    m = 3 - 2 * y;
    while (y >= -1) {
        if (d < 0) {
            x += 1;
            d += k * b2 + m * a2;
            k += 2;
        } else {
            d += m * a2;
        }
        y -= 1;
        q.push_back({x, y});
        m += 2;
    }
    q.pop_back();  // the point with y = -2
    return q;
}

// Each quadrant point gives four, mirrored about the centre (a, b) in a frame at p1 turned by
// theta; Q walks q backwards so the four quarters follow each other around the curve.
std::unique_ptr<CInkPolygon> EllipsePolygon(const std::vector<CInkPoint>& q, CInkPoint p1, double theta, double a,
                                            double b) {
    const double c = std::cos(theta), s = std::sin(theta);
    auto map = [&](double u, double v) {
        return CInkPoint{TruncToInt(p1.x + u * c - v * s), TruncToInt(p1.y + u * s + v * c)};
    };
    const int n = (int)q.size();
    std::vector<CInkPoint> out(4 * (size_t)n);
    for (int i = 0; i < n; ++i) {
        const CInkPoint& Q = q[n - 1 - i];
        const CInkPoint& R = q[i];
        out[i] = map(a - Q.x, b + Q.y);
        out[n + i] = map(a + R.x, b + R.y);
        out[2 * n + i] = map(a + Q.x, b - Q.y);
        out[3 * n + i] = map(a - R.x, b - R.y);
    }
    auto poly = std::make_unique<CInkPolygon>();
    for (const CInkPoint& p : out) poly->Append(p);
    return poly;
}

}  // namespace

// The distance from p1 to p2 is the full width along the direction from p0 to p3, and the distance
// from p0 to p1 is the full height across it.
std::unique_ptr<CInkPolygon> EllipseQuadrant(CInkPoint p0, CInkPoint p1, CInkPoint p2, CInkPoint p3) {
    double theta = PointAngle(p0, p3);
    double a = InkDistance(p1, p2) / 2.0;
    double b = InkDistance(p0, p1) / 2.0;
    return EllipsePolygon(QuadrantPoints(a, b), p1, theta, a, b);
}
