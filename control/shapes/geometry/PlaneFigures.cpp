/*
 * Draws, hit-tests and sizes the plane figures of the geometry page, whose classes
 * CreatePlaneFigure picks by id. The lettered polygons describe their outlines in BuildPolygons;
 * CLetteredPolygon::DrawShape fills the polygons GetPolygons returns, letters the corners of the
 * first and then calls each class's DrawMarks for its measuring marks. Figures with a derived
 * point (the arc end, the equilateral rim point, the right-angle vertex) rewrite the stored point
 * list in SetBoundsFromPoints or RecalcBounds, so later drawing starts from the settled points.
 * Each AddOutlinePath traces the same shape as the drawing, and each arc drawing restores the DC's
 * arc direction afterwards.
 */
#include "control/shapes/geometry/PlaneFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/shapes/frame/StandardBodies.h"
#include "platform/Dc.h"

namespace {

// One degree in radians: the step at which ArcBox samples the circle and the tolerance for
// reaching the start angle.
constexpr double kDegree = 0.017453292222222222;
constexpr int kMaxArcSteps = 361;  // one turn in whole degrees, and the step that closes it

// Used to turn the two dragged corners into the figure's three defining points.
void ReplacePoints(CPointList& points, std::initializer_list<POINT> pts) {
    points.RemoveAll();
    for (POINT p : pts) points.Add(p.x, p.y);
}

// Reflects the corner in the vertical through the apex: apex (100, 0) and corner (60, 80) give
// (140, 80).
POINT MirrorInVertical(POINT apex, POINT corner) {
    return POINT{2 * apex.x - corner.x, corner.y};
}

}  // namespace

// --- shared ------------------------------------------------------------------------------------------

void CLetteredPolygon::DefaultLabels() {
    SetLetterLabels(*this, m_letters);
}

void CLetteredPolygon::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                 UINT16 fillStyle, COLORREF fillColour) {
    // An empty point list draws nothing, not even marks.
    if (!pDC || !pts || pts->GetCount() == 0) return;
    Polygons polygons;
    GetPolygons(pDC, zoom, pts, polygons);
    for (const auto& polygon : polygons)
        FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, polygon.data(), (int)polygon.size());
    if (!polygons.empty()) {
        const auto& v = polygons[0];
        // Letters go on only when their count matches the first polygon's corners, three or four;
        // any other pairing is drawn unlettered.
        const size_t corners = std::wcslen(m_letters);
        if (v.size() == 3 && corners == 3)
            DrawTriangleLabels(pDC, zoom, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, lineColour);
        else if (v.size() == 4 && corners == 4)
            DrawQuadLabels(pDC, zoom, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, v[3].x, v[3].y, lineColour);
    }
    // Runs even when no polygon came back; each DrawMarks checks for that itself.
    DrawMarks(pDC, zoom, pts, polygons);
}

CShapeElement* CreatePlaneFigure(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace planefigure;
    // Ids outside these sixteen answer null, which CreateTeachingShape passes on.
    switch (id) {
    case kCircle: return new CShapeCircle(d, p);
    case kAnnulus: return new CShapeAnnulus(d, p);
    case kEllipse: return new CShapeGeometryEllipse(d, p);
    case kHalfDashedEllipse: return new CShapeHalfDashedEllipse(d, p);
    case kSector: return new CShapeSector(d, p);
    case kCircularArc: return new CShapeCircularArc(d, p);
    case kAngle: return new CShapeAngle(d, p);
    case kRectangle: return new CShapeGeometryRectangle(d, p);
    case kTrapezoid: return new CShapeGeometryTrapezoid(d, p);
    case kParallelogram: return new CShapeGeometryParallelogram(d, p);
    case kQuadrilateral: return new CShapeQuadrilateral(d, p);
    case kRhombus: return new CShapeRhombus(d, p);
    case kFreeTriangle: return new CShapeFreeTriangle(d, p);
    case kIsoscelesTriangle: return new CShapeIsoscelesTriangle(d, p);
    case kEquilateralTriangle: return new CShapeEquilateralTriangle(d, p);
    case kRightTriangle: return new CShapeGeometryRightTriangle(d, p);
    default: return nullptr;
    }
}

// --- circle ------------------------------------------------------------------------------------------

void CShapeCircle::DefaultLabels() {
    SetLetterLabels(*this, L"O");
}

void CShapeCircle::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                             UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT c = ListPoint(pts, 0), rim = ListPoint(pts, 1);
    // The distance from the centre to the rim point is the radius.
    const int r = PointDistance2(c, rim);
    CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    Ellipse(hdc, c.x - r, c.y - r, c.x + r, c.y + r);
    // The pen width is read before the pen is restored, because the centre dot is sized from it.
    const int w = pen.GetWidth();
    pen.RestoreSelection(pDC);
    brush.RestoreSelection(pDC);
    if (!labels[0].IsEmpty()) {
        // The dot's radius is the pen width, at least 3, scaled; the letter sits left of the
        // centre and below the dot, its right edge at the centre.
        const int d = ScaleLineWidth(pDC, zoom, std::max(w, 3));
        CPenSelector dotPen(pDC, zoom, 7, lineColour);
        CBrushSelector dotBrush(pDC, lineColour);
        Ellipse(hdc, c.x - d, c.y - d, c.x + d, c.y + d);
        CSize size;
        MeasureLabel(size, pDC, zoom, labels[0]);
        DrawLabel(pDC, c.x - size.cx, c.y + d, zoom, labels[0], lineColour);
        dotBrush.RestoreSelection(pDC);
        dotPen.RestoreSelection(pDC);
    }
    // The measured radius runs from the centre to the rim point.
    if (Measuring()) DrawDimension(pDC, zoom, c.x, c.y, rim.x, rim.y, 0);
}

void CShapeCircle::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT c = ListPoint(pts, 0);
    const int r = PointDistance2(c, ListPoint(pts, 1));
    // The same circle as the drawing, so the outline and the drawn shape agree.
    Ellipse(pDC->GetSafeHdc(), c.x - r, c.y - r, c.x + r, c.y + r);
}

int CShapeCircle::SetBoundsFromPoints(CPointList* screenPoints) {
    TakeScreenPoints(screenPoints);
    // The hit mask is built at once, so a new circle is hittable and boxed like the rest.
    return RecalcCircleBounds();
}

// --- annulus and ellipses -------------------------------------------------------------------------------

void CShapeAnnulus::InnerRadii(const std::vector<POINT>& pts, int& rx, int& ry) {
    // Without a third point the hole's radii are half the outer ones: a box 200 wide gives rx 50.
    const ShapeBox b(At(pts, 0), At(pts, 1));
    if (pts.size() < 3) {
        rx = (b.CX - b.X0) / 2;
        ry = (b.CY - b.Y0) / 2;
        return;
    }
    // The third point's x is clamped between the left edge and the centre, and only its distance
    // from the centre counts.
    const int u = std::min(std::max((int)pts[2].x, b.X0), b.CX);
    // At least 1, so a box of zero width never divides by zero.
    const int hw = std::max(b.W / 2, 1);
    rx = std::abs(u - b.CX);
    // The height follows the box's proportions: in a box 200 by 100 a third point at x 40 gives rx
    // 60 and ry 60 * 50 / 100 = 30.
    ry = rx * (b.H / 2) / hw;
}

void CShapeAnnulus::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    int rx = 0, ry = 0;
    InnerRadii(pts, rx, ry);
    // The outer ellipse counter-clockwise and the inner one clockwise: the winding rule
    // leaves the hole unfilled.
    SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    // Start and end on the same ray make the arc a whole ellipse.
    MoveToEx(hdc, b.X1, b.CY, nullptr);
    ArcOn(hdc, b.X0, b.Y0, b.X1, b.Y1, b.X1, b.CY, b.X1, b.CY);
    CloseFigure(hdc);
    // A hole with a zero radius is left out, and the figure becomes a plain ellipse.
    if (rx > 0 && ry > 0) {
        SetArcDirection(hdc, AD_CLOCKWISE);
        MoveToEx(hdc, b.CX + rx, b.CY, nullptr);
        ArcOn(hdc, b.CX - rx, b.CY - ry, b.CX + rx, b.CY + ry, b.CX + rx, b.CY, b.CX + rx, b.CY);
        CloseFigure(hdc);
    }
}

void CShapeGeometryEllipse::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    Ellipse(hdc, b.X0, b.Y0, b.X1, b.Y1);
}

void CShapeHalfDashedEllipse::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour,
                                        UINT16 fillStyle, COLORREF fillColour) {
    // lineStyle is not used; the outline comes from pen styles 4 and 2 below.
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector none(pDC, zoom, 1, lineColour);
        // This pass fills the body; the outline is drawn over it in two halves.
        Ellipse(hdc, b.X0, b.Y0, b.X1, b.Y1);
        none.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
    }
    // The old direction is kept so that the DC is handed back as it came.
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    {
        CPenSelector dotted(pDC, zoom, 4, lineColour);
        MoveToEx(hdc, b.X1, b.CY, nullptr);
        // First half, from the right end to the left end, in pen style 4.
        ArcOn(hdc, b.X0, b.Y0, b.X1, b.Y1, b.X1, b.CY, b.X0, b.CY);
        dotted.RestoreSelection(pDC);
    }
    {
        CPenSelector solid(pDC, zoom, 2, lineColour);
        // The other half, from the left end back to the right, in pen style 2.
        ArcOn(hdc, b.X0, b.Y0, b.X1, b.Y1, b.X0, b.CY, b.X1, b.CY);
        solid.RestoreSelection(pDC);
    }
    SetArcDirection(hdc, oldDirection);
    DrawSizeMarks(pDC, zoom, pts);
}

void CShapeHalfDashedEllipse::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    Ellipse(pDC->GetSafeHdc(), b.X0, b.Y0, b.X1, b.Y1);
}

// --- sector, arc and angle -------------------------------------------------------------------------------

CRect CArcFigure::ArcBox(POINT c, POINT s, POINT e) {
    // The box starts as the centre, so a sector's point is always inside it.
    CRect box(c.x, c.y, c.x, c.y);
    const double r = PointDistance2(c, s);
    const double a1 = LineAngle(c.x, c.y, s.x, s.y), a2 = LineAngle(c.x, c.y, e.x, e.y);
    // The arc runs counterclockwise from the end's angle up to the start's. Within a degree
    // short of a turn it is a mere step; with start and end on one ray GDI draws the whole
    // circle, and with the end a hair past the start almost all of it.
    const double sweep = std::fmod(a1 - a2 + kTwoPi, kTwoPi);
    if (sweep > 0.0 && sweep <= kDegree) return box;
    const bool whole = sweep == 0.0;
    double t = a2;
    // Sampled a degree at a time from the end angle: a sweep from 0 to 90 degrees stops after
    // about ninety samples, and a whole circle runs all 361.
    for (int step = 0; step < kMaxArcSteps; ++step) {
        const int x = c.x + TruncToInt(CosQuadrant(t) * r), y = c.y + TruncToInt(SinQuadrant(t) * r);
        box.left = std::min(box.left, (LONG)x);
        box.right = std::max(box.right, (LONG)x);
        box.top = std::min(box.top, (LONG)y);
        box.bottom = std::max(box.bottom, (LONG)y);
        t += kDegree;
        // Wrapping keeps t comparable with a1 when the arc crosses angle 0.
        if (t >= kTwoPi) t -= kTwoPi;
        if (!whole && std::fabs(t - a1) <= kDegree) break;
    }
    return box;
}

int CArcFigure::SettleArc() {
    // Until the third point exists the figure is a plain radius, boxed by its points.
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const POINT c = ListPoint(&points, 0), s = ListPoint(&points, 1), p2 = ListPoint(&points, 2);
    // The stored end point is replaced by PointAlongRay's point, so later drawing and bounds use
    // the settled end.
    const POINT e = PointAlongRay(c.x, c.y, s.x, s.y, p2.x, p2.y);
    *points.GetPointRef(2) = e;
    const CRect box = ArcBox(c, s, e);
    // The bounds come from the sampled arc and its centre, not from the raw points.
    return SettleAtBox(ShiftPointsToBox({box.TopLeft(), box.BottomRight()}, false));
}

int CArcFigure::SetBoundsFromPoints(CPointList* screenPoints) {
    TakeScreenPoints(screenPoints);
    return SettleArc();
}

int CArcFigure::RecalcBounds() {
    return SettleArc();
}

void CArcFigure::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                           UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT c = ListPoint(pts, 0), s = ListPoint(pts, 1);
    // Two points: while the second leg is not yet placed, only the radius is drawn and measured.
    if (pts->GetCount() == 2) {
        HDC hdc = pDC->GetSafeHdc();
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        MoveToEx(hdc, c.x, c.y, nullptr);
        LineTo(hdc, s.x, s.y);
        pen.RestoreSelection(pDC);
        if (Measuring()) DrawDimension(pDC, zoom, c.x, c.y, s.x, s.y, 1);
        return;
    }
    const POINT p2 = ListPoint(pts, 2);
    const POINT e = PointAlongRay(c.x, c.y, s.x, s.y, p2.x, p2.y);
    // The radius is the distance from the centre to the start point; the third point only gives
    // the direction of the end.
    DrawArcFigure(pDC, zoom, c, s, e, p2, PointDistance2(c, s), lineStyle, lineColour, fillStyle, fillColour);
    if (Measuring()) {
        DrawDimension(pDC, zoom, c.x, c.y, e.x, e.y, 0);
        DrawAngleMark(pDC, s.x, s.y, c.x, c.y, p2.x, p2.y);
    }
}

void CArcFigure::DrawArcLetter(CDC* pDC, double zoom, POINT c, POINT s, POINT p2, int rho, int rhoOut,
                               COLORREF colour) {
    if (labels[0].IsEmpty()) return;
    CSize size;
    MeasureLabel(size, pDC, zoom, labels[0]);
    // h is half the diagonal of the letter's box.
    const int h = TruncToInt(std::sqrt((double)size.cx * size.cx + (double)size.cy * size.cy) * 0.5);
    const int g = ScaleLineWidth(pDC, zoom, 2);
    // The letter sits inside the arc when the radius is more than three h, otherwise outside: with
    // h 10 and g 2, a radius of 50 gives q 38, and a radius of 25 gives rhoOut + 12.
    const int q = rho > 3 * h ? rho - h - g : rhoOut + h + g;
    // Half the angle, added to the direction of the third point, puts the letter on the bisector
    // of the figure.
    const double theta = AngleBetween(p2.x, p2.y, c.x, c.y, s.x, s.y) * 0.5;
    const double alpha = LineAngle(c.x, c.y, p2.x, p2.y);
    const int x = c.x + TruncToInt(q * std::cos(alpha + theta)) - size.cx / 2;
    const int y = c.y - TruncToInt(q * std::sin(alpha + theta)) - size.cy / 2;
    DrawLabel(pDC, x, y, zoom, labels[0], colour);
}

void CShapeSector::DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT, int r, UINT16 lineStyle,
                                 COLORREF lineColour, UINT16 fillStyle, COLORREF fillColour) {
    // A clockwise arc from the start to the end, closed through the centre, is both filled and
    // stroked.
    StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, [&](HDC hdc) {
        const int oldDirection = SetArcDirection(hdc, AD_CLOCKWISE);
        MoveToEx(hdc, c.x, c.y, nullptr);
        LineTo(hdc, s.x, s.y);
        ArcOn(hdc, c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
        LineTo(hdc, e.x, e.y);
        LineTo(hdc, c.x, c.y);
        SetArcDirection(hdc, oldDirection);
    });
}

// Repeats the drawing's path exactly, so the outline and the fill agree.
void CShapeSector::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 3) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT c = ListPoint(pts, 0), s = ListPoint(pts, 1), p2 = ListPoint(pts, 2);
    const POINT e = PointAlongRay(c.x, c.y, s.x, s.y, p2.x, p2.y);
    const int r = PointDistance2(c, s);
    const int oldDirection = SetArcDirection(hdc, AD_CLOCKWISE);
    MoveToEx(hdc, c.x, c.y, nullptr);
    LineTo(hdc, s.x, s.y);
    ArcOn(hdc, c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
    LineTo(hdc, e.x, e.y);
    LineTo(hdc, c.x, c.y);
    SetArcDirection(hdc, oldDirection);
}

void CShapeCircularArc::DefaultLabels() {
    SetLetterLabels(*this, L"a");
}

void CShapeCircularArc::DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r,
                                      UINT16 lineStyle, COLORREF lineColour, UINT16, COLORREF) {
    // Only the pen is used; a bare arc ignores the fill arguments.
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int oldDirection = SetArcDirection(hdc, AD_CLOCKWISE);
    MoveToEx(hdc, s.x, s.y, nullptr);
    ArcOn(hdc, c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
    SetArcDirection(hdc, oldDirection);
    pen.RestoreSelection(pDC);
    DrawArcLetter(pDC, zoom, c, s, p2, r, r, lineColour);
}

void CShapeAngle::DefaultLabels() {
    SetLetterLabels(*this, L"a");
}

void CShapeAngle::DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r, UINT16 lineStyle,
                                COLORREF lineColour, UINT16, COLORREF) {
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int oldDirection = SetArcDirection(hdc, AD_CLOCKWISE);
    MoveToEx(hdc, s.x, s.y, nullptr);
    ArcOn(hdc, c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
    // The second arc lies a pen width plus a scaled gap of 2 inside the first.
    const int d = pen.GetWidth() + ScaleLineWidth(pDC, zoom, 2);
    const int inner = r - d;
    // With too small a radius the second arc is left out, and a non-positive inner radius sends
    // the letter outside the arc.
    if (inner > 0) {
        const CPoint q1 = RotateOffset(c.x, c.y, s.x, s.y, -d, 0), q2 = RotateOffset(c.x, c.y, e.x, e.y, -d, 0);
        Arc(hdc, c.x - inner, c.y - inner, c.x + inner, c.y + inner, q1.x, q1.y, q2.x, q2.y);
    }
    SetArcDirection(hdc, oldDirection);
    pen.RestoreSelection(pDC);
    DrawArcLetter(pDC, zoom, c, s, p2, inner, r, lineColour);
}

// --- rectangle and rhombus ---------------------------------------------------------------------------------

void CShapeGeometryRectangle::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // Corners in the order top-left, bottom-left, bottom-right, top-right, the order the quad
    // letters follow.
    out.push_back({{b.X0, b.Y0}, {b.X0, b.Y1}, {b.X1, b.Y1}, {b.X1, b.Y0}});
}

void CShapeRhombus::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The edge midpoints: top, left, bottom and right.
    out.push_back({{b.CX, b.Y0}, {b.X0, b.CY}, {b.CX, b.Y1}, {b.X1, b.CY}});
}

void CShapeRhombus::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) {
    if (!Measuring() || polygons.empty()) return;
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const auto& v = polygons[0];
    // The width is measured a label offset above the top, the height along the left edge, and the
    // angle at the left vertex.
    DrawDimension(pDC, zoom, b.X0, b.Y0 - LabelOffset(), b.X1, b.Y0 - LabelOffset(), 0);
    DrawDimension(pDC, zoom, b.X0, b.Y0, b.X0, b.Y1, 0);
    DrawAngleMark(pDC, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
}

// --- trapezoid and parallelogram -----------------------------------------------------------------------------

std::vector<POINT> CShapeGeometryTrapezoid::Vertices(const std::vector<POINT>& p) {
    if (p.size() < 3) {
        const POINT a = At(p, 0), b = At(p, 1);
        const int m = (b.x - a.x) / 4;
        // The short edge is inset a quarter of the width on each side: a (0, 0), b (200, 100) give
        // (50, 0), (0, 100), (200, 100), (150, 0).
        return {{a.x + m, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x - m, a.y}};
    }
    // The fourth corner is inset from point 2 by as much as point 0 is from point 1: p0 (50, 0),
    // p1 (0, 100), p2 (200, 100) give x 0 + 200 - 50 = 150.
    return {p[0], p[1], {p[2].x, p[1].y}, {p[1].x + p[2].x - p[0].x, p[0].y}};
}

std::vector<POINT> CShapeGeometryParallelogram::Vertices(const std::vector<POINT>& p) {
    if (p.size() < 3) {
        const POINT a = At(p, 0), b = At(p, 1);
        const int m = (b.x - a.x) / 4;
        // Both edges shift by a quarter of the width: (50, 0), (0, 100), (150, 100), (200, 0).
        return {{a.x + m, a.y}, {a.x, b.y}, {b.x - m, b.y}, {b.x, a.y}};
    }
    return {p[0], p[1], {p[2].x, p[1].y}, standardbody::ParallelogramCorner(p[0], p[1], p[2])};
}

int CShapeGeometryTrapezoid::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT a = ListPoint(&points, 0), b = ListPoint(&points, 1);
    const int d = (b.x - a.x) / 4;
    // The dragged box becomes three stored points; the fourth corner is always derived.
    ReplacePoints(points, {{a.x + d, a.y}, {a.x, b.y}, {b.x, b.y}});
    return 1;
}

int CShapeGeometryParallelogram::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT a = ListPoint(&points, 0), b = ListPoint(&points, 1);
    const int d = (b.x - a.x) / 4;
    // The third point is inset from the right, unlike the trapezoid's.
    ReplacePoints(points, {{a.x + d, a.y}, {a.x, b.y}, {b.x - d, b.y}});
    return RecalcBounds();
}

int CShapeGeometryTrapezoid::RecalcBounds() {
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1), p2 = ListPoint(&points, 2);
    // The derived fourth corner is passed in so the bounds cover it.
    return RecalcWithDerived({{p1.x + p2.x - p0.x, p0.y}});
}

void CShapeGeometryTrapezoid::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    out.push_back(Vertices(ListPoints(pts)));
}

void CShapeGeometryTrapezoid::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const std::vector<POINT> p = ListPoints(pts);
    std::vector<POINT> v = Vertices(p);
    // A trapezoid's outline passes through the stored third point itself rather than through its
    // projection onto the base line.
    if (!IsParallelogram() && p.size() >= 3) v[2] = p[2];
    ApplyPreview(v);
    AddPolylinePath(pDC, zoom, v.data(), (int)v.size());
}

void CShapeGeometryTrapezoid::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!Measuring() || polygons.empty() || polygons[0].size() < 4) return;
    const auto& v = polygons[0];
    int minY = v[0].y, maxY = v[0].y;
    for (const POINT& q : v) {
        minY = std::min(minY, (int)q.y);
        maxY = std::max(maxY, (int)q.y);
    }
    const int gap = LabelOffset() + 1;
    // Each length label goes above its edge when that edge is the upper one, and just below it
    // otherwise.
    const int top = v[0].y == minY ? v[0].y - gap : v[0].y + 1;
    DrawDimension(pDC, zoom, std::min(v[0].x, v[3].x), top, std::max(v[0].x, v[3].x), top, 0);
    if (!IsParallelogram()) {
        const int bottom = v[1].y == minY ? v[1].y - gap : v[1].y + 1;
        DrawDimension(pDC, zoom, std::min(v[1].x, v[2].x), bottom, std::max(v[1].x, v[2].x), bottom, 0);
    }
    // The height is measured at the x of the inset side, where it falls inside the figure.
    const int x = v[0].x < v[3].x ? std::max(v[0].x, v[1].x) : std::max(v[3].x, v[2].x);
    DrawDimension(pDC, zoom, x, minY, x, maxY, 0);
    const bool down = v[0].y < v[1].y;
    const bool forward = IsParallelogram() ? v[0].x < v[3].x : v[1].x < v[2].x;
    // The angle's arms are swapped when the figure is flipped vertically or horizontally, but not
    // both.
    if (down == forward)
        DrawAngleMark(pDC, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    else
        DrawAngleMark(pDC, v[2].x, v[2].y, v[1].x, v[1].y, v[0].x, v[0].y);
}

// --- clicked polygons ------------------------------------------------------------------------------------------

void CClickedPolygon::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    std::vector<POINT> p = ListPoints(pts);
    // Points past the corner count are ignored.
    if ((int)p.size() > m_corners) p.resize((size_t)m_corners);
    out.push_back(p);
}

void CClickedPolygon::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!Measuring() || polygons.empty()) return;
    const auto& p = polygons[0];
    const int n = (int)p.size();
    if (n < 2) return;
    // With only two points the single side is measured, with dimension kind 1.
    if (n == 2) {
        DrawDimension(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, 1);
        return;
    }
    if (m_corners == 3) {
        DrawTriangleMarks(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const POINT a = p[(size_t)i], b = p[(size_t)((i + 1) % n)];
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 0);
    }
    for (int i = 0; i < n; ++i) {
        // The indices wrap, so with n = 4 the first corner's angle uses points 3, 0 and 1.
        const POINT a = p[(size_t)((i - 1 + n) % n)], v = p[(size_t)i], b = p[(size_t)((i + 1) % n)];
        DrawAngleMark(pDC, a.x, a.y, v.x, v.y, b.x, b.y);
    }
}

// --- triangles ------------------------------------------------------------------------------------------------

int CShapeIsoscelesTriangle::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    // The mirrored base corner is passed in so the bounds cover it.
    return RecalcWithDerived({MirrorInVertical(ListPoint(&points, 0), ListPoint(&points, 1))});
}

void CShapeIsoscelesTriangle::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    // Point 0 is the apex and point 1 one base corner; the other base corner is the mirror image
    // of point 1.
    out.push_back({a, b, MirrorInVertical(a, b)});
}

void CShapeIsoscelesTriangle::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!Measuring() || polygons.empty() || polygons[0].size() < 3) return;
    const auto& v = polygons[0];
    const int loY = std::min(v[0].y, v[1].y), hiY = std::max(v[0].y, v[1].y);
    const int loX = std::min(v[1].x, v[2].x), hiX = std::max(v[1].x, v[2].x);
    DrawDimension(pDC, zoom, loX, loY, loX, hiY, 0);
    // The base length goes below the base when the apex is above it, and a label offset above the
    // base otherwise.
    const int y = v[0].y <= v[1].y ? v[1].y + 1 : v[1].y - (LabelOffset() + 1);
    DrawDimension(pDC, zoom, loX, y, hiX, y, 0);
    if ((v[0].y < v[1].y && v[1].x <= v[2].x) || (v[0].y >= v[1].y && v[1].x > v[2].x))
        DrawAngleMark(pDC, v[1].x, v[1].y, v[2].x, v[2].y, v[0].x, v[0].y);
    else
        DrawAngleMark(pDC, v[0].x, v[0].y, v[2].x, v[2].y, v[1].x, v[1].y);
}

std::vector<POINT> CShapeEquilateralTriangle::Vertices(POINT c, POINT rim) {
    const int s = PointDistance2(c, rim);
    // The rim distance is the circumradius: s 100 gives h 86 and vertices (cx, cy - 100), (cx -
    // 86, cy + 50), (cx + 86, cy + 50).
    const int h = TruncToInt(s * (std::sqrt(3.0) * 0.5));
    return {{c.x, c.y - s}, {c.x - h, c.y + s / 2}, {c.x + h, c.y + s / 2}};
}

int CShapeEquilateralTriangle::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const std::vector<POINT> v = Vertices(ListPoint(&points, 0), ListPoint(&points, 1));
    *points.GetPointRef(1) = v[2];
    // The box is taken from the three vertices, not from the centre and rim.
    return SettleAtBox(ShiftPointsToBox(v, false));
}

void CShapeEquilateralTriangle::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    out.push_back(Vertices(ListPoint(pts, 0), ListPoint(pts, 1)));
}

void CShapeEquilateralTriangle::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!Measuring() || polygons.empty() || polygons[0].size() < 3) return;
    const auto& v = polygons[0];
    DrawDimension(pDC, zoom, v[1].x, v[1].y + 1, v[2].x, v[1].y + 1, 0);
}

POINT CShapeGeometryRightTriangle::RightAngleVertex(POINT p0, POINT p1, POINT p2) {
    const POINT m{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    // The vertex is put on the circle whose diameter joins points 0 and 1, toward point 2
    // (PointAlongRay as in the arc figures), so the angle there is right.
    return PointAlongRay(m.x, m.y, p0.x, p0.y, p2.x, p2.y);
}

int CShapeGeometryRightTriangle::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT a = ListPoint(&points, 0), b = ListPoint(&points, 1);
    // The box corner (a.x, b.y) already lies on that circle, so the first settle keeps it.
    ReplacePoints(points, {a, b, {a.x, b.y}});
    return RecalcBounds();
}

int CShapeGeometryRightTriangle::RecalcBounds() {
    if (points.GetCount() >= 3)
        *points.GetPointRef(2) = RightAngleVertex(ListPoint(&points, 0), ListPoint(&points, 1), ListPoint(&points, 2));
    return CShapeElement::RecalcBounds();
}

void CShapeGeometryRightTriangle::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    // Before a third point exists, the box corner stands in for the right-angle vertex.
    const POINT c = pts->GetCount() >= 3 ? RightAngleVertex(a, b, ListPoint(pts, 2)) : POINT{a.x, b.y};
    out.push_back({a, b, c});
}

void CShapeGeometryRightTriangle::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (polygons.empty() || polygons[0].size() < 3) return;
    const auto& v = polygons[0];
    // Unlike the other figures these marks do not wait for Measuring.
    DrawTriangleMarks(pDC, zoom, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
}
