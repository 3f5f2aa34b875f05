// Points and polygons of the shape recogniser, in plain integer coordinates (the
// recogniser is given device pixels). Intermediate results are doubles; every conversion
// back to an integer truncates toward zero. Products of coordinates are taken in 64 bits,
// so no coordinate the recogniser accepts can overflow them.
#pragma once
#include <cstdint>
#include <memory>
#include "control/drawing/InkList.h"

struct CInkPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CInkPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CInkPoint& o) const { return !(*this == o); }
};

// A segment from start to end; its direction is end - start.
struct CInkSegment {
    CInkPoint start;
    CInkPoint end;
};

double InkDistance(CInkPoint p, CInkPoint q);
// |shoelace sum| x 0.5.
double TriangleArea(CInkPoint p0, CInkPoint p1, CInkPoint p2);
double QuadArea(CInkPoint p0, CInkPoint p1, CInkPoint p2, CInkPoint p3);
// (x2 - x1)(y3 - y1) - (y2 - y1)(x3 - x1) > 0.
bool IsLeftTurn(CInkPoint p1, CInkPoint p2, CInkPoint p3);
// atan2(q.y - p.y, q.x - p.x).
double PointAngle(CInkPoint p, CInkPoint q);
double SegmentLength(const CInkSegment& s);
// Signed angle from the direction of s1 to the direction of s2.
double SegmentAngle(const CInkSegment& s1, const CInkSegment& s2);
// A cheap monotonic stand-in for the angle of p seen from the pivot, in degrees 0-360,
// growing from the positive x axis towards the positive y axis.
double PseudoAngle(CInkPoint pivot, CInkPoint p);
// Foot of the perpendicular from s on the infinite line through q and r.
CInkPoint InkPerpendicularFoot(CInkPoint q, CInkPoint r, CInkPoint s);

// An ordered list of points; a closed polygon repeats its first point at the end. Area
// and perimeter are computed on first request and kept. Neither is ever 0: an empty
// result is floored to 1e-30 so that ratios of them stay finite.
class CInkPolygon {
public:
    void Append(CInkPoint p) { m_points.Append(p); }
    int GetCount() const { return m_points.GetCount(); }
    // Index must be in range; an index outside gives the point (0, 0).
    CInkPoint At(int index) const {
        const CInkPoint* p = m_points.At(index);
        return p ? *p : CInkPoint{};
    }
    const CInkList<CInkPoint>& Points() const { return m_points; }

    // Absolute shoelace area; 1e-30 with fewer than three points or a zero area.
    double GetArea();
    // Sum of the edge lengths; 1e-30 when 0; doubled with fewer than three points
    // (a segment counts there and back).
    double GetPerimeter();

private:
    CInkList<CInkPoint> m_points;
    double m_area = 0.0;
    double m_perimeter = 0.0;
};

// The polygon of the ellipse inscribed in an enclosing rectangle P0, P1, P2, P3 (P0-P1
// one side, P1-P2 the next), built from one quadrant of the midpoint method and placed
// along the rectangle. It holds four quadrants of n points each and does not repeat its
// first point. The quadrant grows with the ellipse; there is no size limit.
std::unique_ptr<CInkPolygon> EllipseQuadrant(CInkPoint p0, CInkPoint p1, CInkPoint p2, CInkPoint p3);
