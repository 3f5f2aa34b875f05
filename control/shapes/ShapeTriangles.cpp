/*
 * Turns each shape's stored vertices into its one polygon and its measurement marks.
 * SetBoundsFromPoints turns the dragged box into the defining vertices, and BuildPolygons rebuilds
 * the full polygon from device points on every draw. RecalcBounds derives the unstored corner so
 * the frame covers it; for the right triangle it moves the stored R back onto its circle.
 * DrawMarks reads the built polygon or the points and draws dimension and angle marks.
 */
#include "control/shapes/ShapeTriangles.h"

#include <algorithm>
#include <cmath>

#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"

namespace {

// Reflects B across the vertical line through A, keeping B's height. For example, A=(100,0) and
// B=(60,80) give (140,80), the isosceles triangle's third corner.
POINT Mirror(POINT a, POINT b) {
    return POINT{2 * a.x - b.x, b.y};
}

// Replaces the points by the list.
void SetPoints(CPointList& points, std::initializer_list<POINT> pts) {
    points.RemoveAll();
    for (POINT p : pts) points.Add(p.x, p.y);
}

}  // namespace

// --- isosceles triangle ------------------------------------------------------------------------------

int CShapeTriangle::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    return RecalcBounds();
}

int CShapeTriangle::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    // The mirrored corner C is passed as a derived point so the frame covers all three corners,
    // although only A and B are stored.
    return RecalcWithDerived({Mirror(ListPoint(&points, 0), ListPoint(&points, 1))});
}

void CShapeTriangle::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    out.push_back({a, b, Mirror(a, b)});
}

void CShapeTriangle::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons&) {
    if (!Measuring()) return;
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1), c = Mirror(a, b);
    const int left = std::min(b.x, c.x), right = std::max(b.x, c.x);
    DrawDimension(pDC, zoom, left, std::min(a.y, b.y), left, std::max(a.y, b.y), 0);
    // The base dimension lies on the base when the apex is above it or level with it. It is raised
    // 20 device units when the apex is below.
    const int u = a.y <= b.y ? 0 : 20;
    DrawDimension(pDC, zoom, left, b.y - u, right, b.y - u, 0);
    // Both branches pass C as the middle point and swap A and B. The order is chosen from whether
    // the apex is above the base and on which side of B the point C lies.
    if ((a.y >= b.y && c.x >= b.x) || (a.y < b.y && c.x < b.x))
        DrawAngleMark(pDC, a.x, a.y, c.x, c.y, b.x, b.y);
    else
        DrawAngleMark(pDC, b.x, b.y, c.x, c.y, a.x, a.y);
}

// --- right triangle ------------------------------------------------------------------------------------

POINT CShapeRightTriangle::ProjectRightAngle(POINT a, POINT b, POINT r) {
    // M and the radius are truncated to integers. For example, A=(0,0) and B=(100,0) give M=(50,0)
    // and radius 50.
    const POINT m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double radius = std::sqrt((double)(a.x - m.x) * (a.x - m.x) + (double)(a.y - m.y) * (a.y - m.y));
    // When R is directly above or below M, including R equal to M, no angle is taken and R moves
    // straight along the vertical. For example, R=(50,30) gives (50,50).
    if (r.x == m.x) return POINT{m.x, r.y >= m.y ? m.y + TruncToInt(radius) : m.y - TruncToInt(radius)};
    const double theta = LineAngle(m.x, m.y, r.x, r.y);
    // Otherwise R is placed one radius from M at the angle LineAngle gives. The sine is subtracted
    // from y to match that angle's convention.
    return POINT{m.x + TruncToInt(radius * std::cos(theta)), m.y - TruncToInt(radius * std::sin(theta))};
}

int CShapeRightTriangle::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT a = ListPoint(&points, 0), b = ListPoint(&points, 1);
    // R starts at the box corner (A.x, B.y), which already makes a right angle. For example,
    // A=(0,0) and B=(100,80) give R=(0,80), with legs (0,-80) and (100,0).
    SetPoints(points, {a, b, POINT{a.x, b.y}});
    return RecalcBounds();
}

int CShapeRightTriangle::RecalcBounds() {
    // R is snapped back onto the circle in place, so dragging R cannot break the right angle. A
    // and B are not moved.
    if (points.GetCount() >= 3)
        *points.GetPointRef(2) = ProjectRightAngle(ListPoint(&points, 0), ListPoint(&points, 1), ListPoint(&points, 2));
    return CShapeElement::RecalcBounds();
}

void CShapeRightTriangle::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    // Without a third point, the same box corner that SetBoundsFromPoints stores is used.
    const POINT r = pts->GetCount() >= 3 ? ProjectRightAngle(a, b, ListPoint(pts, 2)) : POINT{a.x, b.y};
    out.push_back({a, b, r});
}

void CShapeRightTriangle::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (polygons.empty() || polygons[0].size() < 3) return;
    const auto& p = polygons[0];
    DrawTriangleMarks(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
}

// --- trapezoid and parallelogram -------------------------------------------------------------------------

int CShapeTrapezoid::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT p = ListPoint(&points, 0), q = ListPoint(&points, 1);
    // From a drag P to Q: Q0 sits a quarter of the width in from P, Q1 below P, and Q2 at Q. For
    // example, P=(0,0) and Q=(100,60) give Q0=(25,0), Q1=(0,60) and Q2=(100,60). This method
    // returns without calling RecalcBounds.
    SetPoints(points, {POINT{p.x + (q.x - p.x) / 4, p.y}, POINT{p.x, q.y}, POINT{q.x, q.y}});
    return 1;
}

std::vector<POINT> CShapeTrapezoid::Corners(const std::vector<POINT>& p) {
    if (p.size() < 3) {
        const POINT a = At(p, 0), q = At(p, 1);
        return {{a.x + (q.x - a.x) / 4, a.y}, {a.x, q.y}, q, {q.x - (q.x - a.x) / 4, a.y}};
    }
    const POINT q0 = p[0], q1 = p[1], q2 = p[2];
    // Q3 mirrors Q0 about the middle of the base, so both sides have equal slope. For example,
    // Q0=(25,0), Q1=(0,60) and Q2=(100,60) give (75,0).
    return {q0, q1, q2, {q1.x + q2.x - q0.x, q0.y}};
}

int CShapeTrapezoid::RecalcBounds() {
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const std::vector<POINT> q = Corners(ListPoints(&points));
    return RecalcWithDerived({q[3]});
}

void CShapeTrapezoid::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    std::vector<POINT> p = ListPoints(pts);
    // The bottom edge is drawn level even when a stored record says otherwise.
    if (p.size() >= 3) p[2].y = p[1].y;
    out.push_back(Corners(p));
}

int CShapeTrapezoid::OnMouseMove(int x, int y, UINT32 hitCode) {
    return TrackWithLevelEdge(x, y, hitCode);
}

void CShapeTrapezoid::DrawQuadMarks(CDC* pDC, double zoom, const std::vector<POINT>& q, bool base) {
    if (!Measuring() || q.size() < 4) return;
    int minY = q[0].y, maxY = q[0].y;
    for (POINT p : q) {
        minY = std::min(minY, (int)p.y);
        maxY = std::max(maxY, (int)p.y);
    }
    // The top dimension goes 21 units above Q0 when that edge is highest, and 1 unit below
    // otherwise. The base dimension follows the same rule.
    const int topY = q[0].y == minY ? q[0].y - 21 : q[0].y + 1;
    DrawDimension(pDC, zoom, std::min(q[0].x, q[3].x), topY, std::max(q[0].x, q[3].x), topY, 0);
    if (base) {
        const int baseY = q[1].y == minY ? q[1].y - 21 : q[1].y + 1;
        DrawDimension(pDC, zoom, std::min(q[1].x, q[2].x), baseY, std::max(q[1].x, q[2].x), baseY, 0);
    }
    // The height line stands at the right end of the left side when the top edge runs rightward
    // from Q0. Otherwise it stands at the right of Q3 and Q2.
    const int hx = q[0].x < q[3].x ? std::max(q[1].x, q[0].x) : std::max(q[3].x, q[2].x);
    DrawDimension(pDC, zoom, hx, minY, hx, maxY, 0);
    if ((q[0].y >= q[1].y && q[1].x >= q[2].x) || (q[0].y < q[1].y && q[1].x < q[2].x))
        DrawAngleMark(pDC, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y);
    else
        DrawAngleMark(pDC, q[2].x, q[2].y, q[1].x, q[1].y, q[0].x, q[0].y);
}

void CShapeTrapezoid::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!polygons.empty()) DrawQuadMarks(pDC, zoom, polygons[0], true);
}

int CShapeParallelogram::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT p = ListPoint(&points, 0), q = ListPoint(&points, 1);
    // For example, P=(0,0) and Q=(100,60) give d=25, so Q0=(25,0), Q1=(0,60) and Q2=(75,60).
    // Corners then derives Q3=(100,0).
    const int d = (q.x - p.x) / 4;
    SetPoints(points, {POINT{p.x + d, p.y}, POINT{p.x, q.y}, POINT{q.x - d, q.y}});
    return RecalcBounds();
}

int CShapeParallelogram::RecalcBounds() {
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const std::vector<POINT> q = Corners(ListPoints(&points));
    return RecalcWithDerived({q[3]});
}

std::vector<POINT> CShapeParallelogram::Corners(const std::vector<POINT>& p) {
    if (p.size() < 3) {
        const POINT a = At(p, 0), q = At(p, 1);
        const int d = (q.x - a.x) / 4;
        return {{a.x + d, a.y}, {a.x, q.y}, {q.x - d, q.y}, {q.x, a.y}};
    }
    const POINT q0 = p[0], q1 = p[1];
    // Q2 is forced level with Q1, so a stored record with a tilted base still draws a
    // parallelogram.
    const POINT q2{p[2].x, p[1].y};
    // Q3 is Q0 shifted by Q2 minus Q1 along Q0's line, which makes the top edge as long as the
    // base.
    return {q0, q1, q2, {q0.x + q2.x - q1.x, q0.y}};
}

void CShapeParallelogram::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!polygons.empty()) DrawQuadMarks(pDC, zoom, polygons[0], false);
}
