/*
 * Creates the optics shapes by id and draws them: light rays with arrows at inner points, lenses,
 * mirrors and lens symbols laid out along the axis from point 0 to point 1, the light source and
 * the wave source. The curve helpers in the anonymous namespace build control points in an Axis
 * frame. Drawing and AddOutlinePath feed them a thickness scaled to pixels. CAxisFigure::BoxPoints
 * feeds them the same unit counts converted with LineUnitsTwips, so the bounds cover the figure as
 * drawn. The light ray and the wave source add their extra points when a two-point drag is
 * settled, and they draw those points from defaults until they exist.
 */
#include "control/shapes/optics/OpticsShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/shapes/optics/LightPath.h"

namespace {

using namespace opticsid;

// The light source draws twelve rays, the i-th at i times this angle from angle 0, so the rays do
// not turn with point 1.
constexpr double kSixthTurn = 0.5235987666666667;  // the light source's ray spacing
// Used both when SetBoundsFromPoints places point 2 and when DrawShape runs with only two points,
// so the preview matches the placed figure.
constexpr double kThirdTurn = 2.094395066666667;   // the wave source's default span
constexpr double kOneDegree = 0.017453292222222222;
// Caps the walk in CShapeWaveSource::RecalcBounds, one step per degree, so it ends even if the end
// angle is never reached within a degree.
constexpr int kMaxDegreeSteps = 361;
// Unit counts for each figure's thickness, chosen by ThicknessUnits.
constexpr int kLensUnits = 30;
constexpr int kBandUnits = 40;
constexpr int kSymbolUnits = 6;
constexpr int kWaveUnits = 10;
// The source dot's radius is in device pixels and does not follow the zoom.
constexpr int kSourceDotPixels = 2;

POINT Pt(const CPoint& p) {
    return POINT{p.x, p.y};
}

// Integer division truncates, e.g. (0,0) and (3,5) give (1,2).
POINT Mid(POINT a, POINT b) {
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The frame of an axis from P0 to P1: F(a, b) is P1 moved a along P0 -> P1 and b across it
// (clockwise side positive), G(a, b) the same from P0 along P1 -> P0.
struct Axis {
    POINT p0, p1;
    int L;
    // L is the integer distance, so F(-L, 0) is p0, F(0, 0) is p1 and F(-L / 2, 0) is the
    // midpoint.
    Axis(POINT a, POINT b) : p0(a), p1(b), L(PointDistance(a.x, a.y, b.x, b.y)) {}
    POINT F(int a, int b) const { return Pt(RotateOffset(p0.x, p0.y, p1.x, p1.y, a, b)); }
    POINT G(int a, int b) const { return Pt(RotateOffset(p1.x, p1.y, p0.x, p0.y, a, b)); }
};

// The points of the lenses' and mirrors' outlines on the axis; e is the thickness of the
// figure in the measure of the points.
struct ConvexLensCurve {
    POINT c[4];  // the upper curve's control points, then the lower curve's
    ConvexLensCurve(const Axis& x, int g) {
        // For L = 100: h = -50, a1 = -75 and a2 = -25. The control points sit a quarter and three
        // quarters of the way along, at g / 2 to either side. The upper curve runs p0 to p1 over
        // c[0], c[1], and the lower one runs back over c[2], c[3].
        const int h = x.L / -2, a1 = (h - x.L) / 2, a2 = h / 2;
        c[0] = x.F(a1, g / 2);
        c[1] = x.F(a2, g / 2);
        c[2] = x.F(a2, -(g / 2));
        c[3] = x.F(a1, -(g / 2));
    }
};

// The crescent of the meniscus lens and the mirrors: curve A from P0 over a0, a1 to P1,
// curve B from C1 over b0, b1 to C0, e/4 to the anticlockwise side.
struct Band {
    POINT a0, a1, b0, b1, c0, c1;
    Band(const Axis& x, int e) {
        // For e = 40: curve A's controls are 20 across, curve B's are 10 across, and both of B's
        // ends are 10 to the other side. The two curves enclose a crescent.
        const int h = x.L / -2, k1 = (h - x.L) / 2, k2 = h / 2, f = e / 2, k = e / 2 - e / 4;
        a0 = x.F(k1, f);
        a1 = x.F(k2, f);
        b0 = x.F(k2, k);
        b1 = x.F(k1, k);
        c1 = x.F(0, e / -4);
        c0 = x.F(-x.L, e / -4);
    }
};

struct ConcaveLensFigure {
    POINT ends[4];  // F(-L, m), F(0, m), F(0, -m), F(-L, -m)
    POINT c[4];     // control points of the upper curve, then of the lower one
    explicit ConcaveLensFigure(const Axis& x) {
        // For L = 100 the straight ends are 20 either side of the axis, and the curves bow in to 5
        // at the quarter points, which gives the waisted outline.
        const int L = x.L, m = L / 5, n = L / 20;
        ends[0] = x.F(-L, m);
        ends[1] = x.F(0, m);
        ends[2] = x.F(0, -m);
        ends[3] = x.F(-L, -m);
        c[0] = x.F((-3 * L) / 4, n);
        c[1] = x.F(L / -4, n);
        c[2] = x.F(L / -4, -n);
        c[3] = x.F((-3 * L) / 4, -n);
    }
};

// Traces curve A from p0 to p1, steps across to C1, returns along curve B to C0, and CloseFigure
// joins C0 back to p0.
void AddBandPath(HDC hdc, const Axis& x, const Band& b) {
    MoveToEx(hdc, x.p0.x, x.p0.y, nullptr);
    BezierTo(hdc, b.a0.x, b.a0.y, b.a1.x, b.a1.y, x.p1.x, x.p1.y);
    LineTo(hdc, b.c1.x, b.c1.y);
    BezierTo(hdc, b.b0.x, b.b0.y, b.b1.x, b.b1.y, b.c0.x, b.c0.y);
    CloseFigure(hdc);
}

void Line(HDC hdc, POINT a, POINT b) {
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
}

// The figure of a two-point id as a closed path, for the lenses and the meniscus.
void AddLensPath(HDC hdc, UINT16 id, const Axis& x, int thickness) {
    // Any id other than the two lenses gets the band, which covers the meniscus and also the
    // mirrors.
    if (id == kConvexLens) {
        const ConvexLensCurve c(x, thickness);
        MoveToEx(hdc, x.p0.x, x.p0.y, nullptr);
        BezierTo(hdc, c.c[0].x, c.c[0].y, c.c[1].x, c.c[1].y, x.p1.x, x.p1.y);
        BezierTo(hdc, c.c[2].x, c.c[2].y, c.c[3].x, c.c[3].y, x.p0.x, x.p0.y);
        CloseFigure(hdc);
    } else if (id == kConcaveLens) {
        const ConcaveLensFigure f(x);
        MoveToEx(hdc, f.ends[0].x, f.ends[0].y, nullptr);
        BezierTo(hdc, f.c[0].x, f.c[0].y, f.c[1].x, f.c[1].y, f.ends[1].x, f.ends[1].y);
        LineTo(hdc, f.ends[2].x, f.ends[2].y);
        BezierTo(hdc, f.c[2].x, f.c[2].y, f.c[3].x, f.c[3].y, f.ends[3].x, f.ends[3].y);
        CloseFigure(hdc);
    } else {
        AddBandPath(hdc, x, Band(x, thickness));
    }
}

// The thickness unit count of each figure.
int ThicknessUnits(UINT16 id) {
    switch (id) {
    case kConvexLens: return kLensUnits;
    case kConvexLensSymbol:
    case kConcaveLensSymbol: return kSymbolUnits;
    default: return kBandUnits;
    }
}

}  // namespace

CShapeElement* CreateOpticsShape(UINT16 id, CDocContext* d, CDocElement* p) {
    // Ids not listed here get null.
    switch (id) {
    case kLightRay:
    case kLightRayTwoArrows:
    case kRayBackExtension:
    case kRayForwardExtension: return new CShapeLightRay(d, p, id);
    case kLightPath: return new CShapeLightPath(d, p);
    case kConvexLens:
    case kMeniscusLens:
    case kConvexSphericalMirror:
    case kConcaveSphericalMirror:
    case kConvexLensSymbol:
    case kConcaveLensSymbol:
    case kConcaveLens: return new CAxisFigure(d, p, id);
    case kLightSource: return new CShapeLightSource(d, p);
    case kWaveSource: return new CShapeWaveSource(d, p);
    default: return nullptr;
    }
}

// --- light rays -------------------------------------------------------------------------------

void CShapeLightRay::DefaultLabels() {
    SetLetterLabels(*this, L"AB");
}

// For p0 = (0,0) and p1 = (100,0) the two-arrow ray gets (25,0) and (75,0), the back extension
// gets (50,0) and (75,0), the forward extension gets (25,0) and (50,0), and the plain ray gets
// (50,0).
std::vector<POINT> CShapeLightRay::DefaultInnerPoints(UINT16 id, POINT p0, POINT p1) {
    const POINT M = Mid(p0, p1);
    switch (id) {
    case kLightRayTwoArrows: return {Mid(p0, M), Mid(M, p1)};
    case kRayBackExtension: return {M, Mid(p1, M)};
    case kRayForwardExtension: return {Mid(p0, M), M};
    default: return {M};
    }
}

int CShapeLightRay::SetBoundsFromPoints(CPointList* screenPoints) {
    // Only a fresh two-point list gets the inner points; a list that already holds them is passed
    // on unchanged.
    if (screenPoints && screenPoints->GetCount() == 2)
        for (POINT p : DefaultInnerPoints(shapeId, ListPoint(screenPoints, 0), ListPoint(screenPoints, 1)))
            screenPoints->Add(p.x, p.y);
    return CShapeElement::SetBoundsFromPoints(screenPoints);
}

void CShapeLightRay::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    const POINT P0 = p[0], P1 = p[1];
    // While only the drag's points exist (and on a short list) the inner points take their
    // creation defaults.
    const std::vector<POINT> defaults = DefaultInnerPoints(shapeId, P0, P1);
    // Stored inner points are kept and missing ones take defaults. Any points beyond the id's
    // count are dropped from the drawing.
    p.resize(2 + defaults.size(), POINT{});
    for (size_t i = 0; i < defaults.size(); ++i)
        if ((int)(2 + i) >= pts->GetCount()) p[2 + i] = defaults[i];
    // A single-arrow id has no point 3, so P3 repeats P2.
    const POINT P2 = p[2], P3 = p.size() > 3 ? p[3] : P2;
    auto foot = [&](POINT q) { return Pt(PerpendicularFoot(P0.x, P0.y, P1.x, P1.y, q.x, q.y)); };

    CPenSelector thin(pDC, zoom, kThinPen, lineColour);
    const int s = ScaleLineWidth(pDC, zoom, 1) + thin.GetWidth();
    // The arrowhead is drawn at `to`, pointing away from P0.
    auto arrow = [&](POINT to) { DrawLineEndEx(pDC, zoom, P0.x, P0.y, to.x, to.y, kArrow, lineColour, s); };
    auto dotted = [&](POINT a, POINT b) {
        CPenSelector dots(pDC, zoom, kDottedPen, lineColour);
        Line(hdc, a, b);
        dots.RestoreSelection(pDC);
    };
    switch (shapeId) {
    case kLightRayTwoArrows:
        Line(hdc, P0, P1);
        arrow(foot(P2));
        arrow(foot(P3));
        break;
    case kRayBackExtension:
        // The back extension is dotted from P0 to P2 and solid from P2 on. Its arrow stands at P3
        // itself, not projected onto the line.
        dotted(P0, P2);
        Line(hdc, P2, P1);
        arrow(P3);
        break;
    case kRayForwardExtension: {
        // The forward extension is solid up to the foot of P3 and dotted beyond it to P1.
        const POINT F3 = foot(P3);
        Line(hdc, P0, F3);
        dotted(F3, P1);
        arrow(foot(P2));
        break;
    }
    default:
        Line(hdc, P0, P1);
        arrow(P2);
        break;
    }
    thin.RestoreSelection(pDC);
    if (labelCount > 0) DrawRayLabel(pDC, P1.x, P1.y, P0.x, P0.y, zoom, labels[0], lineColour);
    if (labelCount > 1) DrawRayLabel(pDC, P0.x, P0.y, P1.x, P1.y, zoom, labels[1], lineColour);
    if (Measuring()) {
        const Axis x(P0, P1);
        // The two G offsets flip side against the F offsets, so both ends sit 2s on the same
        // clockwise side of P0 -> P1.
        const POINT a = x.F(-x.L, 2 * s), b = x.G(-x.L, -2 * s);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

void CShapeLightRay::MoveVertex(std::vector<POINT>& p, int i, POINT q) {
    if (p.size() < 2 || i < 0 || i >= (int)p.size()) return;
    // The ray's length, floored at kRayEndRoom so that the ratios below never divide by zero.
    const int c = std::max(PointDistance2(p[0], p[1]), kRayEndRoom);
    std::vector<int> k(p.size(), 0);
    // Each inner point's distance from P0 before the move. Entries 0 and 1 stay unused.
    for (size_t j = 2; j < p.size(); ++j) k[j] = PointDistance2(p[0], p[j]);
    // The point at distance t from `from` toward `to`.
    auto along = [](POINT from, POINT to, long long t) {
        // RotateOffset moves its second point along the first-to-second direction; with -t it
        // moves `from` t toward `to`.
        return Pt(RotateOffset(to.x, to.y, from.x, from.y, (int)-t, 0));
    };
    p[i] = q;
    // Moving an end keeps each inner point's share of the length. For example, an inner point 25
    // along a 100-long ray lands 50 along once the ray is 200 long.
    if (i == 0) {
        const int g = PointDistance2(q, p[1]);
        for (size_t j = 2; j < p.size(); ++j) p[j] = along(q, p[1], (long long)k[j] * g / c);
    } else if (i == 1) {
        const int g = PointDistance2(p[0], q);
        for (size_t j = 2; j < p.size(); ++j) p[j] = along(p[0], q, (long long)k[j] * g / c);
    } else {
        // An inner vertex is pulled back onto the line. Its distance from P0 is taken from
        // whichever end q is nearer and clamped so that it stays kRayEndRoom away from both ends.
        const int f = PointDistance2(p[0], q), l = PointDistance2(p[1], q);
        const int t = l < f ? std::min(f, c - kRayEndRoom) : std::max(c - l, kRayEndRoom);
        p[i] = along(p[0], p[1], t);
    }
}

int CShapeLightRay::OnMouseMove(int x, int y, UINT32 hitCode) {
    // Each drag step is applied through MoveVertex.
    return TrackVertices(x, y, hitCode, 2, [](std::vector<POINT>& p, int i, POINT q) { MoveVertex(p, i, q); });
}

// --- lenses, mirrors and lens symbols --------------------------------------------------------

CAxisFigure::CAxisFigure(CDocContext* d, CDocElement* p, UINT16 id)
    : CLibraryShape(d, p, id,
                    id == kConvexLens || id == kMeniscusLens || id == kConcaveLens
                        ? shapecap::kFill | shapecap::kOutline | shapecap::kSnapAngle
                        : shapecap::kSnapAngle) {}

// Units converts a unit count into the measure of p0 and p1. The returned points are ends and
// Bezier control points, and since each curve lies inside its control points the box covers the
// outline.
template <class Units>
std::vector<POINT> CAxisFigure::BoxPoints(UINT16 id, POINT p0, POINT p1, Units units) {
    const Axis x(p0, p1);
    const int L = x.L;
    switch (id) {
    case kConvexLens: {
        const ConvexLensCurve c(x, units(kLensUnits));
        return {p1, p0, c.c[0], c.c[1], c.c[2], c.c[3]};
    }
    case kConcaveLens: {
        const ConcaveLensFigure f(x);
        return {f.ends[0], f.ends[1], f.ends[2], f.ends[3], f.c[0], f.c[1], f.c[2], f.c[3]};
    }
    case kConvexLensSymbol:
    case kConcaveLensSymbol: {
        const int r = units(kSymbolUnits);
        // The symbols' points are their arrowheads' corners at r from the ends, plus the dotted
        // mark's ends, L / 5 either side of the middle.
        std::vector<POINT> box =
            id == kConvexLensSymbol
                ? std::vector<POINT>{x.F(r - L, r), x.F(r - L, -r), x.F(-r, r), x.F(-r, -r)}
                : std::vector<POINT>{x.F(-L, r), x.F(-L, -r), x.F(r - L, 0), x.F(0, r), x.F(0, -r), x.F(-r, 0)};
        box.push_back(x.F(L / -2, L / 5));
        box.push_back(x.F(L / -2, -(L / 5)));
        return box;
    }
    // The convex mirror also leaves out C1, so it gives six points where the meniscus and the
    // concave mirror give seven.
    default: {  // the meniscus and the mirrors: the band without point 0
        const Band b(x, units(kBandUnits));
        std::vector<POINT> box = {b.a0, b.a1, p1, b.b0, b.b1, b.c0};
        if (id != kConvexSphericalMirror) box.push_back(b.c1);
        return box;
    }
    }
}

int CAxisFigure::RecalcBounds() {
    // With fewer than two points there is no axis, so the base bounds are used.
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const std::vector<POINT> box =
        BoxPoints(shapeId, ListPoint(&points, 0), ListPoint(&points, 1), [this](int n) { return LineUnitsTwips(n); });
    return SettleAtBox(ShiftPointsToBox(box, false));
}

void CAxisFigure::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    // Only the filled figures add an outline; the others add nothing.
    if (!pDC || !pts || pts->GetCount() < 2 || !FillApplies()) return;
    const Axis x(ListPoint(pts, 0), ListPoint(pts, 1));
    AddLensPath(pDC->GetSafeHdc(), shapeId, x, ScaleLineWidth(pDC, zoom, ThicknessUnits(shapeId)));
}

void CAxisFigure::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                            UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const Axis x(ListPoint(pts, 0), ListPoint(pts, 1));
    const int L = x.L, t = ScaleLineWidth(pDC, zoom, ThicknessUnits(shapeId));
    // The half-thickness at which the measurement runs beside the figure.
    int across = t / 2;
    switch (shapeId) {
    case kConvexLens:
    case kMeniscusLens:
    case kConcaveLens:
        StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour,
                            [&](HDC h) { AddLensPath(h, shapeId, x, t); });
        // The concave lens's ends stand L / 5 from the axis, so its measurement runs at that
        // distance and clears them.
        if (shapeId == kConcaveLens) across = L / 5;
        break;
    case kConvexSphericalMirror:
    case kConcaveSphericalMirror: {
        const Band b(x, t);
        {
            // The mirror's crescent is filled with the diagonal hatch in the line colour. FillPath
            // consumes the path, and the old fill mode is put back after.
            CBrushSelector hatch(pDC, (FillStyleCode)(kFillHatchFirst + HS_BDIAGONAL), lineColour);
            const int oldMode = SetPolyFillMode(hdc, WINDING);
            BeginPath(hdc);
            AddBandPath(hdc, x, b);
            EndPath(hdc);
            FillPath(hdc);
            AbortPath(hdc);
            SetPolyFillMode(hdc, oldMode);
            hatch.RestoreSelection(pDC);
        }
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        // Only the reflecting curve is stroked over the hatch: curve A for the convex mirror and
        // curve B for the concave one.
        if (shapeId == kConvexSphericalMirror) {
            MoveToEx(hdc, x.p0.x, x.p0.y, nullptr);
            BezierTo(hdc, b.a0.x, b.a0.y, b.a1.x, b.a1.y, x.p1.x, x.p1.y);
        } else {
            MoveToEx(hdc, b.c1.x, b.c1.y, nullptr);
            BezierTo(hdc, b.b0.x, b.b0.y, b.b1.x, b.b1.y, b.c0.x, b.c0.y);
        }
        pen.RestoreSelection(pDC);
        break;
    }
    default: {  // the lens symbols
        const int d = t;
        {
            CPenSelector thin(pDC, zoom, kThinPen, lineColour);
            // The convex symbol is the full axis with an arrowhead at each end, each tip pointing
            // outward at the end point.
            if (shapeId == kConvexLensSymbol) {
                Line(hdc, x.p0, x.p1);
                const POINT ends[][3] = {{x.F(d - L, d), x.p0, x.F(d - L, -d)}, {x.F(-d, d), x.p1, x.F(-d, -d)}};
                for (const auto& e : ends) Polyline(hdc, e, 3);
            } else {
                // In the concave symbol the arrowheads' tips point inward at a and b, d from the
                // ends, and the axis line runs only between them.
                const POINT a = x.F(d - L, 0), b = x.F(-d, 0);
                Line(hdc, a, b);
                for (POINT from : {x.F(-L, d), x.F(-L, -d)}) Line(hdc, from, a);
                for (POINT from : {x.F(0, d), x.F(0, -d)}) Line(hdc, from, b);
            }
            thin.RestoreSelection(pDC);
        }
        CPenSelector dots(pDC, zoom, kDottedPen, lineColour);
        // The dotted mark across the middle is 2L / 5 long and grows with the figure.
        Line(hdc, x.F(L / -2, L / 5), x.F(L / -2, -(L / 5)));
        dots.RestoreSelection(pDC);
        across = d;
        break;
    }
    }
    if (Measuring()) {
        // Both ends of the measurement lie `across` on the clockwise side of the axis.
        const POINT a = x.F(-L, across), b = x.G(-L, -across);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

// --- light source -----------------------------------------------------------------------------

void CShapeLightSource::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                  UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT P0 = ListPoint(pts, 0), P1 = ListPoint(pts, 1);
    // For f = 100 the disc has radius 50 and each ray runs from 70 to 100, leaving a gap of 20
    // beyond the disc.
    const int f = PointDistance(P0.x, P0.y, P1.x, P1.y), g = f / 2, inner = f / 2 + f / 5;
    {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kSixthTurn, c = std::cos(a), s = std::sin(a);
            Line(hdc, POINT{P0.x + (int)(c * f), P0.y + (int)(s * f)},
                 POINT{P0.x + (int)(c * inner), P0.y + (int)(s * inner)});
        }
        pen.RestoreSelection(pDC);
    }
    // The disc is drawn after the rays, over them.
    StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour,
                        [&](HDC h) { Ellipse(h, P0.x - g, P0.y - g, P0.x + g, P0.y + g); });
    if (Measuring()) DrawDimension(pDC, zoom, P0.x, P0.y, P1.x, P1.y, 0);
}

void CShapeLightSource::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT P0 = ListPoint(pts, 0), P1 = ListPoint(pts, 1);
    // The outline has the same radius as the drawn disc, half the distance from point 0 to point
    // 1.
    const int r = PointDistance(P0.x, P0.y, P1.x, P1.y) / 2;
    Ellipse(pDC->GetSafeHdc(), P0.x - r, P0.y - r, P0.x + r, P0.y + r);
}

// --- wave source ------------------------------------------------------------------------------

namespace {

POINT OnCircle(POINT c, int r, double angle) {
    return POINT{c.x + (int)(r * CosQuadrant(angle)), c.y + (int)(r * SinQuadrant(angle))};
}

}  // namespace

void CShapeWaveSource::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                 COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT P0 = ListPoint(pts, 0), P1 = ListPoint(pts, 1);
    // The ring spacing is at least one pixel, so that L / d cannot divide by zero.
    const int d = std::max(ScaleLineWidth(pDC, zoom, kWaveUnits), 1);
    const int L = PointDistance(P0.x, P0.y, P1.x, P1.y), N = std::max(L / d, 1);
    const double t1 = LineAngle(P0.x, P0.y, P1.x, P1.y);
    // Without point 2 the span runs a third turn from point 1's angle. For L = 95 and d = 10 there
    // are nine arcs, at radii 10 to 90.
    double t2 = t1 + kThirdTurn;
    if (pts->GetCount() >= 3) {
        const POINT P2 = ListPoint(pts, 2);
        t2 = LineAngle(P0.x, P0.y, P2.x, P2.y);
    }
    CPenSelector thin(pDC, zoom, kThinPen, lineColour);
    // Every arc runs counterclockwise from point 1's angle to the span's end, and the previous
    // direction is restored after the loop.
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    for (int k = 1; k <= N; ++k) {
        const int o = k * d;
        const POINT a = OnCircle(P0, o, t1), b = OnCircle(P0, o, t2);
        Arc(hdc, P0.x - o, P0.y - o, P0.x + o, P0.y + o, a.x, a.y, b.x, b.y);
    }
    SetArcDirection(hdc, oldDirection);
    {
        // The hollow brush draws the source dot as a ring.
        CBrushSelector hollow(pDC, kFillNone, lineColour);
        Ellipse(hdc, P0.x - kSourceDotPixels, P0.y - kSourceDotPixels, P0.x + kSourceDotPixels,
                P0.y + kSourceDotPixels);
        hollow.RestoreSelection(pDC);
    }
    thin.RestoreSelection(pDC);
    if (Measuring()) {
        DrawDimension(pDC, zoom, P0.x, P0.y, P1.x, P1.y, 0);
        // The angle mark uses the span's end at the full radius L, whatever point 2's distance is.
        const POINT e = OnCircle(P0, L, t2);
        DrawAngleMark(pDC, e.x, e.y, P0.x, P0.y, P1.x, P1.y);
    }
}

int CShapeWaveSource::SetBoundsFromPoints(CPointList* screenPoints) {
    // Only a fresh two-point drag gets point 2, placed at the drag's length and a third turn on
    // from point 1.
    if (screenPoints && screenPoints->GetCount() == 2) {
        const POINT P0 = ListPoint(screenPoints, 0), P1 = ListPoint(screenPoints, 1);
        const int a = PointDistance(P0.x, P0.y, P1.x, P1.y);
        const POINT end = OnCircle(P0, a, LineAngle(P0.x, P0.y, P1.x, P1.y) + kThirdTurn);
        screenPoints->Add(end.x, end.y);
    }
    // The base result is discarded; the bounds come from RecalcBounds, which also adjusts point 2.
    CShapeElement::SetBoundsFromPoints(screenPoints);
    return RecalcBounds();
}

int CShapeWaveSource::RecalcBounds() {
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1);
    // The stored point 2 is rewritten in place through PointAlongRay before the span is measured,
    // so both the box and later drawings use the adjusted point.
    POINT* p2 = points.GetPointRef(2);
    *p2 = Pt(PointAlongRay(p0.x, p0.y, p1.x, p1.y, p2->x, p2->y));
    const int r = PointDistance(p0.x, p0.y, p1.x, p1.y);
    double angle = LineAngle(p0.x, p0.y, p1.x, p1.y);
    const double end = LineAngle(p0.x, p0.y, p2->x, p2->y);
    // The box starts with the centre and adds points on radius r, one per degree. If point 2 lies
    // within a degree of point 1's angle, the box holds the centre only.
    std::vector<POINT> box = {p0};
    // One degree at a time from point 1 round to point 2, never more than a whole turn.
    for (int step = 0; step < kMaxDegreeSteps && std::fabs(angle - end) > kOneDegree; ++step) {
        box.push_back(OnCircle(p0, r, angle));
        angle += kOneDegree;
        // Wrapping at a whole turn lets a span that passes angle zero reach an end angle smaller
        // than its start.
        if (angle >= kTwoPi) angle -= kTwoPi;
    }
    return SettleAtBox(ShiftPointsToBox(box, false));
}
