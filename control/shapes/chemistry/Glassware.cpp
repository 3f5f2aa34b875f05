/*
 * Draws chemistry glassware along an axis from the open end P0 (first point) to the bottom P1
 * (second point), with an optional liquid level as the third point. Every id is one CGlassware
 * whose shapeId selects the figure. Axis turns along-and-across offsets into points, and Figure
 * and Closed trace GDI paths from them. DrawShape paints the liquid, strokes the glass over it,
 * and then fills the rod, tube end or thermometer column; AddOutlinePath adds the same liquid or
 * polygon to a path. RecalcBounds takes bounds from outline corners in twips, and MoveVertex keeps
 * a dragged level on the axis within each vessel's limits.
 */
#include "control/shapes/chemistry/Glassware.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"

namespace {

// These are pen codes for CPenSelector. The glass pen outlines every vessel, and the no-line pen
// lets the liquid be filled without an edge of its own.
constexpr int kGlassPen = 2;   // solid, 1 unit
constexpr int kNoLinePen = 1;  // draws no line
// The least distance MoveVertex keeps between a dragged level and the bottom; it is also the plain
// test tube's least distance from P0.
constexpr int kBottomRoom = 60;
// The fill style that means no liquid: DrawShape then skips the liquid and the thermometer column.
constexpr UINT16 kHollowFill = 1000;

POINT Pt(CPoint p) {
    return POINT{p.x, p.y};
}

// The axis from P0 to P1: A(t, s) is t along it from P0 and s across (clockwise side).
struct Axis {
    POINT p0, p1;
    int L;
    Axis(POINT a, POINT b) : p0(a), p1(b), L(PointDistance(a.x, a.y, b.x, b.y)) {}
    POINT A(int t, int s) const { return Pt(RotateOffset(p0.x, p0.y, p1.x, p1.y, t - L, s)); }
};

// Steps of a figure: drawn into a path (closed) or stroked directly.
struct Figure {
    HDC hdc;
    void Move(POINT p) const { MoveToEx(hdc, p.x, p.y, nullptr); }
    void Line(POINT p) const { LineTo(hdc, p.x, p.y); }
    void Lines(std::initializer_list<POINT> pts) const {
        for (POINT p : pts) Line(p);
    }
    // A line to the circle's point on the ray through x, then the arc counter-clockwise to
    // the ray through y.
    void Arc(POINT c, int r, POINT x, POINT y) const {
        ArcTo(hdc, c.x - r, c.y - r, c.x + r, c.y + r, x.x, x.y, y.x, y.y);
    }
};

// The figure's steps closed, stroked and filled with the selected pen and brush.
void Closed(HDC hdc, const std::function<void(const Figure&)>& steps, POINT first) {
    Figure f{hdc};
    // The path bracket makes the figure one closed region whose inside the caller's fill mode
    // decides; it is stroked and filled with whatever pen and brush are selected.
    BeginPath(hdc);
    f.Move(first);
    steps(f);
    f.Line(first);
    EndPath(hdc);
    StrokeAndFillPath(hdc);
    AbortPath(hdc);
}

// The sizes of a vessel in device pixels (drawing) or twips (bounds).
using Units = std::function<int(int)>;

}  // namespace

// Any id outside the ten vessels returns null.
CShapeElement* CreateGlassware(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case glassid::kTestTube:
    case glassid::kSideArmTestTube:
    case glassid::kSideArmTestTubeNarrow:
    case glassid::kBeaker:
    case glassid::kRoundBottomFlask:
    case glassid::kFlatBottomFlask:
    case glassid::kReagentBottle:
    case glassid::kGlassTube:
    case glassid::kThermometer:
    case glassid::kGlassRod: return new CGlassware(d, p, id);
    default: return nullptr;
    }
}

// Only these six keep a liquid level as a third point and track it while dragging; the flasks,
// tube and rod keep two points.
bool CGlassware::HasLevel() const {
    switch (shapeId) {
    case glassid::kTestTube:
    case glassid::kSideArmTestTube:
    case glassid::kSideArmTestTubeNarrow:
    case glassid::kBeaker:
    case glassid::kReagentBottle:
    case glassid::kThermometer: return true;
    default: return false;
    }
}

// Returns the liquid depth measured from the bottom P1. With no level, the default is a third of
// the length for side-arm tubes and half for the rest. A level's distance to the bottom is capped
// at L for the test tube, 2L/3 for side-arm tubes and 4L/5 otherwise: a beaker with L 300 and a
// level 250 from the bottom gives min(250, 240) = 240.
int CGlassware::Depth(int L, const POINT* level, POINT bottom) const {
    const bool sideArm = shapeId == glassid::kSideArmTestTube || shapeId == glassid::kSideArmTestTubeNarrow;
    const int cap = shapeId == glassid::kTestTube ? L : sideArm ? (2 * L) / 3 : (4 * L) / 5;
    const int byDefault = sideArm ? L / 3 : L / 2;
    if (!level) return byDefault;
    return std::min(PointDistance(level->x, level->y, bottom.x, bottom.y), cap);
}

namespace {

// The liquid of the tubes, beaker and bottle, the flasks' fixed liquid, and the filled part
// of the rod, tube and thermometer, as a closed figure; false when the vessel has none.
bool Liquid(UINT16 id, const Axis& ax, int tv, const Units& S, const Figure& f, POINT& first,
            std::function<void(const Figure&)>& steps) {
    const int L = ax.L;
    auto A = [&](int t, int s) { return ax.A(t, s); };
    switch (id) {
    case glassid::kTestTube:
    case glassid::kSideArmTestTube:
    case glassid::kSideArmTestTubeNarrow: {
        // a is the outer half width, w the lip and r the inner radius. The liquid stays one pixel
        // inside the glass (r - 1) and runs from the level tv down and around the bottom arc
        // centred at L - r + 1.
        const int a = S(id == glassid::kSideArmTestTubeNarrow ? 12 : 20), w = S(3), r = a - w;
        first = A(tv, -(r - 1));
        steps = [=](const Figure& g) {
            g.Line(ax.A(tv, r - 1));
            g.Line(ax.A(L - r + 1, r - 1));
            g.Arc(ax.A(L - r + 1, 0), r - 1, ax.A(L - r + 1, r - 1), ax.A(L - r + 1, -(r - 1)));
            g.Line(ax.A(L - r + 1, -(r - 1)));
        };
        return true;
    }
    case glassid::kBeaker:
    case glassid::kReagentBottle: {
        // The width is two thirds of the length and the corner radius a tenth of the width; the
        // liquid is the rounded rectangle from the level to the bottom, matching the glass drawn
        // later.
        const int W = (2 * L) / 3, h = W / 2, r = W / 10;
        first = A(tv, h);
        steps = [=](const Figure& g) {
            g.Line(ax.A(L - r, h));
            g.Arc(ax.A(L - r, h - r), r, ax.A(L - r, h), ax.A(L, h - r));
            g.Lines({ax.A(L, h - r), ax.A(L, -(h - r))});
            g.Arc(ax.A(L - r, -(h - r)), r, ax.A(L, -(h - r)), ax.A(L - r, -h));
            g.Lines({ax.A(L - r, -h), ax.A(tv, -h)});
        };
        return true;
    }
    case glassid::kRoundBottomFlask: {
        // The round-bottom flask ignores tv: its liquid is the part of the bulb (radius L / 3,
        // centre L - R) beyond a fixed chord at tc with half width c.
        const int R = L / 3;
        const double alpha = 1.25663704;
        const int tc = L - (int)(R - std::cos(alpha) * (L / 3.0)), c = (int)(std::sin(alpha) * (L / 3.0));
        first = A(tc, -c);
        steps = [=](const Figure& g) {
            g.Line(ax.A(tc, c));
            g.Arc(ax.A(L - R, 0), R, ax.A(tc, c), ax.A(tc, -c));
        };
        return true;
    }
    case glassid::kFlatBottomFlask: {
        // B is the bulb radius, fl the half width of the flat base and hc the distance from the
        // circle centre C to the base, so the arcs meet the base at (L, plus or minus fl). The
        // liquid line tl sits fixed at 2B/3 above the base.
        const int B = (3 * L) / 8, fl = L / 5, hc = (int)std::sqrt(std::max(0.0, (double)B * B - (double)fl * fl));
        const int tl = L - (2 * B) / 3;
        const POINT C = A(L - hc, 0);
        first = A(tl, -B);
        steps = [=](const Figure& g) {
            g.Line(ax.A(tl, B));
            g.Arc(C, B, ax.A(tl, B), ax.A(L, fl));
            g.Lines({ax.A(L, fl), ax.A(L, -fl)});
            g.Arc(C, B, ax.A(L, -fl), ax.A(tl, -B));
        };
        return true;
    }
    default: return false;
    }
    (void)f;
}

// The filled polygon of the rod, the tube's end piece and the thermometer's column.
std::vector<POINT> FilledPolygon(UINT16 id, const Axis& ax, int tv, const Units& S) {
    const int L = ax.L;
    switch (id) {
    case glassid::kGlassRod:
        // The rod is a hexagon S(3) wide on each side, tapering to a point over S(6) at each end.
        return {ax.p0, ax.A(S(6), S(3)), ax.A(L - S(6), S(3)), ax.p1, ax.A(L - S(6), -S(3)), ax.A(S(6), -S(3))};
    // The tube's end piece is a rectangle S(15) long at P0.
    case glassid::kGlassTube: return {ax.A(0, -S(3)), ax.A(0, S(3)), ax.A(S(15), S(3)), ax.A(S(15), -S(3))};
    case glassid::kThermometer: {
        // The column runs from the level tv to a point at the bulb centre A(L - b, 0), S(3) wide
        // on each side.
        const int b = S(4), w = S(3);
        return {ax.A(tv, -w), ax.A(tv, w), ax.A(L - S(6) - b, w), ax.A(L - b, 0), ax.A(L - S(6) - b, -w)};
    }
    default: return {};
    }
}

}  // namespace

void CGlassware::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16 fillStyle,
                           COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const Axis ax(pts->GetPoint(0), pts->GetPoint(1));
    const int L = ax.L;
    // The level counts only when there are exactly three points.
    const POINT level = pts->GetCount() == 3 ? (POINT)pts->GetPoint(2) : POINT{};
    // tv is the level's distance from P0 along the axis.
    const int tv = L - Depth(L, pts->GetCount() == 3 ? &level : nullptr, ax.p1);
    // Sizes in line units become device pixels at this zoom, so the glass keeps its thickness when
    // zoomed.
    const Units S = [&](int n) { return ScaleLineWidth(pDC, zoom, n); };
    auto A = [&](int t, int s) { return ax.A(t, s); };
    // Figure::Arc and Closed rely on winding fill and counter-clockwise arcs; both old modes are
    // restored at the end.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    const bool liquid = fillStyle != kHollowFill;

    // The liquid first, the glass over it (the thermometer's column comes after its glass).
    POINT first{};
    std::function<void(const Figure&)> steps;
    // The liquid goes first so the glass outline covers its edge.
    if (liquid && Liquid(shapeId, ax, tv, S, Figure{hdc}, first, steps)) {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector none(pDC, zoom, kNoLinePen, lineColour);
        Closed(hdc, steps, first);
        none.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
    }
    {
        // The hollow brush keeps the closed glass figures from painting over the liquid.
        CBrushSelector hollow(pDC, (FillStyleCode)kHollowFill, fillColour);
        CPenSelector glass(pDC, zoom, kGlassPen, lineColour);
        const Figure g{hdc};
        switch (shapeId) {
        case glassid::kTestTube:
        case glassid::kSideArmTestTube:
        case glassid::kSideArmTestTubeNarrow: {
            // The outline runs from the lip at P0 inward by w to the inner width, down to the
            // bottom arc and back. The side arm leaves the -r side at a quarter of the length, v
            // wide and L / 3 long.
            const int a = S(shapeId == glassid::kSideArmTestTubeNarrow ? 12 : 20), w = S(3), r = a - w, v = S(4);
            const bool arm = shapeId != glassid::kTestTube;
            Closed(
                hdc,
                [&](const Figure& f) {
                    f.Lines({A(0, a), A(w, r), A(L - r, r)});
                    f.Arc(A(L - r, 0), r, A(L - r, r), A(L - r, -r));
                    if (arm)
                        f.Lines({A(L - r, -r), A(L / 4 + v, -r), A(L / 4 + v, -r - L / 3), A(L / 4, -r - L / 3),
                                 A(L / 4, -r)});
                    f.Line(A(w, -r));
                },
                A(0, -a));
            break;
        }
        case glassid::kBeaker: {
            // q is a twentieth of the width: the lip flares q beyond the top side, and the spout
            // bends 2q out past the bottom side near P0.
            const int W = (2 * L) / 3, h = W / 2, r = W / 10, q = W / 20;
            Closed(
                hdc,
                [&](const Figure& f) {
                    f.Lines({A(q, h), A(L - r, h)});
                    f.Arc(A(L - r, h - r), r, A(L - r, h), A(L, h - r));
                    f.Lines({A(L, h - r), A(L, -(h - r))});
                    f.Arc(A(L - r, -(h - r)), r, A(L, -(h - r)), A(L - r, -h));
                    f.Lines({A(L - r, -h), A(2 * q, -h), A(q, -h - 2 * q), A(0, -h)});
                },
                A(0, h + q));
            break;
        }
        case glassid::kReagentBottle: {
            // q is both the neck's inset and the shoulder radius: the neck is h - q wide on each
            // side, joined to the body by quarter arcs centred at 2q.
            const int W = (2 * L) / 3, h = W / 2, q = W / 4, r = W / 10;
            Closed(
                hdc,
                [&](const Figure& f) {
                    f.Lines({A(r, h - q), A(q, h - q)});
                    f.Arc(A(2 * q, h - q), q, A(q, h - q), A(2 * q, h));
                    f.Lines({A(2 * q, h), A(L - r, h)});
                    f.Arc(A(L - r, h - r), r, A(L - r, h), A(L, h - r));
                    f.Lines({A(L, h - r), A(L, -(h - r))});
                    f.Arc(A(L - r, -(h - r)), r, A(L, -(h - r)), A(L - r, -h));
                    f.Lines({A(L - r, -h), A(2 * q, -h)});
                    f.Arc(A(2 * q, -(h - q)), q, A(2 * q, -h), A(q, -(h - q)));
                    f.Lines({A(q, -(h - q)), A(r, -(h - q)), A(0, -(h - q + r))});
                },
                A(0, h - q + r));
            break;
        }
        case glassid::kRoundBottomFlask: {
            // This flask is stroked as an open line and arc, not a closed path. tn is where the
            // neck's inner line at s = a - w meets the bulb circle of radius L / 3: L 300 with
            // S(3) = 3 gives a 30, under 10000 - 729 = 9271, and tn = 300 - 100 - 96 = 104.
            const int a = L / 10, w = S(3), R = L / 3;
            const double under = (double)L * L * (1.0 / 9.0) - (double)(a - w) * (a - w);
            const int tn = L - R - (int)std::sqrt(std::max(0.0, under));
            g.Move(A(0, -a));
            g.Lines({A(0, a), A(w, a - w), A(tn, a - w)});
            g.Arc(A(L - R, 0), R, A(tn, a - w), A(tn, -(a - w)));
            g.Lines({A(w, -(a - w)), A(0, -a)});
            break;
        }
        case glassid::kFlatBottomFlask: {
            const int a = L / 10, w = S(3), B = (3 * L) / 8, fl = L / 5;
            const int hc = (int)std::sqrt(std::max(0.0, (double)B * B - (double)fl * fl));
            // tn is where the neck line at a - w meets the bulb circle of radius B around C, which
            // lies hc before the base.
            const int tn = L - hc - (int)std::sqrt(std::max(0.0, (double)B * B - (double)(a - w) * (a - w)));
            const POINT C = A(L - hc, 0);
            g.Move(A(0, -a));
            g.Lines({A(0, a), A(w, a - w), A(tn, a - w)});
            g.Arc(C, B, A(tn, a - w), A(L, fl));
            g.Lines({A(L, fl), A(L, -fl)});
            g.Arc(C, B, A(L, -fl), A(tn, -(a - w)));
            g.Lines({A(tn, -(a - w)), A(w, -(a - w)), A(0, -a)});
            break;
        }
        case glassid::kGlassTube:
            // Only the glass beyond the end piece is outlined, S(2) on each side and closed at P1;
            // the end piece is filled afterwards.
            g.Move(A(S(15), S(2)));
            g.Lines({A(L, S(2)), A(L, -S(2)), A(S(15), -S(2))});
            break;
        case glassid::kThermometer: {
            const int e = S(5), b = S(4), w = S(3);
            const POINT c0 = A(e, 0), c1 = A(L - b, 0);
            // Two circles: a top cap of radius e at P0 and the bulb of radius b at P1.
            Ellipse(hdc, c0.x - e, c0.y - e, c0.x + e, c0.y + e);
            Ellipse(hdc, c1.x - b, c1.y - b, c1.x + b, c1.y + b);
            g.Move(A(e, 0));
            g.Lines({A(e + S(6), w), A(L - S(6) - b, w), A(L - b, 0), A(L - S(6) - b, -w), A(e + S(6), -w), A(e, 0)});
            // Ticks fall every step pixels between the caps: with S(6) = 6, b 4, e 5 and L 200, n
            // = (200 - 30) / 6 = 28.
            const int step = std::max(S(6), 1), n = (L - 2 * (step + b + e)) / step;
            for (int k = 1; k <= n; ++k) {
                g.Move(A(2 * e + k * step, S(1)));
                g.Line(A(2 * e + k * step, w));
            }
            break;
        }
        default: break;
        }
        glass.RestoreSelection(pDC);
        hollow.RestoreSelection(pDC);
    }
    // These fills come after the glass so they lie over it; the thermometer column is left out
    // when the fill is hollow.
    const std::vector<POINT> polygon = FilledPolygon(shapeId, ax, tv, S);
    if (!polygon.empty() && (shapeId != glassid::kThermometer || liquid))
        FillPolygon(pDC, zoom, 2, lineColour, fillStyle, fillColour, polygon.data(), (int)polygon.size());
    if (shapeId == glassid::kGlassRod) {
        CPenSelector glass(pDC, zoom, kGlassPen, lineColour);
        // A highlight line along the rod, S(1) off the axis and S(12) short of each end.
        Figure{hdc}.Move(A(S(12), S(1)));
        Figure{hdc}.Line(A(L - S(12), S(1)));
        glass.RestoreSelection(pDC);
    }
    SetArcDirection(hdc, oldDirection);
    SetPolyFillMode(hdc, oldMode);
}

// Adds the rod, tube or thermometer polygon to the caller's path, otherwise the liquid figure, so
// every id contributes a shape whatever its fill style.
void CGlassware::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const Axis ax(pts->GetPoint(0), pts->GetPoint(1));
    const POINT level = pts->GetCount() == 3 ? (POINT)pts->GetPoint(2) : POINT{};
    const int tv = ax.L - Depth(ax.L, pts->GetCount() == 3 ? &level : nullptr, ax.p1);
    const Units S = [&](int n) { return ScaleLineWidth(pDC, zoom, n); };
    const std::vector<POINT> polygon = FilledPolygon(shapeId, ax, tv, S);
    if (!polygon.empty()) {
        AddPolylinePath(pDC, zoom, polygon.data(), (int)polygon.size());
        return;
    }
    POINT first{};
    std::function<void(const Figure&)> steps;
    // ArcTo follows the arc direction, so the same counter-clockwise setting as in DrawShape makes
    // the path match the drawing.
    if (!Liquid(shapeId, ax, tv, S, Figure{hdc}, first, steps)) return;
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    const Figure f{hdc};
    f.Move(first);
    steps(f);
    f.Line(first);
    CloseFigure(hdc);
    SetArcDirection(hdc, oldDirection);
    SetPolyFillMode(hdc, oldMode);
}

int CGlassware::SetBoundsFromPoints(CPointList* screenPoints) {
    // Vessels without a level, and lists shorter than two points, keep their points as given.
    if (!HasLevel() || !screenPoints || screenPoints->GetCount() < 2) return SetPointsAndRecalc(screenPoints);
    if (shapeId == glassid::kSideArmTestTube || shapeId == glassid::kSideArmTestTubeNarrow) {
        const POINT p0 = screenPoints->GetPoint(0), p1 = screenPoints->GetPoint(1);
        CPointList with;
        with.Add(p0.x, p0.y);
        with.Add(p1.x, p1.y);
        // Side-arm tubes start with the level two thirds of the way toward P1 in y: P0 (0, 0) and
        // P1 (0, 300) give (0, 200), a depth of 100 = L / 3, the same as Depth's default.
        with.Add((p0.x + p1.x) / 2, (p0.y + 2 * p1.y) / 3);
        return SetPointsAndRecalc(&with);
    }
    return SetPointsAddMidpoint(screenPoints);
}

int CGlassware::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const Axis ax(points.GetPoint(0), points.GetPoint(1));
    const int L = ax.L;
    auto A = [&](int t, int s) { return ax.A(t, s); };
    // Bounds are in twips, so sizes in line units go through LineUnitsTwips here rather than the
    // device scaling used for drawing.
    auto T = [&](int n) { return LineUnitsTwips(n); };
    std::vector<POINT> box;
    switch (shapeId) {
    case glassid::kGlassRod:
    case glassid::kGlassTube:
    // The thin shapes get a band T(3) on each side of the axis.
    case glassid::kThermometer: box = {A(0, T(3)), A(0, -T(3)), A(L, T(3)), A(L, -T(3))}; break;
    case glassid::kRoundBottomFlask:
    // The flasks get the L / 3 bulb radius on each side.
    case glassid::kFlatBottomFlask: box = {A(0, L / 3), A(0, -(L / 3)), A(L, L / 3), A(L, -(L / 3))}; break;
    case glassid::kBeaker: {
        const int W = (2 * L) / 3, h = W / 2, r = W / 10, q = W / 20;
        box = {A(0, h + q),     A(q, h),      A(L - r, h),      A(L, h - r), A(L, -(h - r)),
               A(L - r, h - r), A(2 * q, -h), A(q, -h - 2 * q), A(0, -h)};
        break;
    }
    case glassid::kReagentBottle: {
        const int W = (2 * L) / 3, h = W / 2, q = W / 4, r = W / 10;
        box = {A(0, h - q + r),    A(r, h - q),    A(q, h - q),    A(2 * q, h),        A(2 * q, h - q),
               A(0, -(h - q + r)), A(r, -(h - q)), A(q, -(h - q)), A(2 * q, -(h - q)), A(L - r, h),
               A(L, h - r),        A(L, -(h - r)), A(L - r, -h),   A(L - r, h - r)};
        break;
    }
    default: {  // the test tubes
        const int a = T(shapeId == glassid::kSideArmTestTubeNarrow ? 12 : 20), w = T(3), r = a - w;
        // The bottom arc turns with the axis, so its whole axis-aligned square around c is added.
        const POINT c = A(L - r, 0);
        box = {A(0, a),
               A(0, -a),
               A(w, r),
               A(w, -r),
               A(L - r, r),
               A(L - r, -r),
               POINT{c.x - r, c.y - r},
               POINT{c.x + r, c.y + r}};
        if (shapeId != glassid::kTestTube) {
            const int v = T(4);
            for (POINT p : {A(L / 4, -r - L / 3), A(L / 4, -r), A(L / 4 + v, -r - L / 3), A(L / 4 + v, -r)})
                box.push_back(p);
        }
        break;
    }
    }
    return RecalcWithDerived(box);
}

void CGlassware::MoveVertex(std::vector<POINT>& p, int index, POINT local) const {
    // Needs three points and an index from 0 to 2; otherwise p is left unchanged.
    if (p.size() < 3 || index < 0 || index > 2) return;
    // c is the axis value before the move, floored at 10 because it is a divisor, and e is the
    // level's value from P0. onAxis(d) places a point d from P0 toward P1.
    const int c = std::max(PointDistance2(p[0], p[1]), 10), e = PointDistance2(p[0], p[2]);
    auto onAxis = [&](int distance) { return Pt(RotateOffset(p[1].x, p[1].y, p[0].x, p[0].y, -distance, 0)); };
    if (index != 2) {
        p[index] = local;
        const int g = PointDistance2(p[0], p[1]);
        // Moving an end scales the level by the new value g over c, in 64 bits: c 300, e 150 and g
        // 400 give onAxis(200).
        p[2] = onAxis((int)(((long long)e * g) / c));
        return;
    }
    // For a dragged level, f and l are the mouse's distances to P0 and P1.
    const int f = PointDistance2(p[0], local), l = PointDistance2(p[1], local);
    int low = kBottomRoom;
    // low is the least distance from P0 for each vessel: c/5 for the beaker and thermometer, 5c/16
    // for the bottle, c/3 for side-arm tubes, and kBottomRoom otherwise.
    switch (shapeId) {
    case glassid::kThermometer:
    case glassid::kBeaker: low = c / 5; break;
    case glassid::kReagentBottle: low = (5 * c) / 16; break;
    case glassid::kSideArmTestTube:
    case glassid::kSideArmTestTubeNarrow: low = c / 3; break;
    default: break;
    }
    // Nearer the bottom, the level follows f but stays kBottomRoom short of the bottom; nearer the
    // top, it follows c - l but stays at least low from P0. A beaker with c 300 and the mouse 20
    // from P0 and 280 from P1 gives max(20, 60) = 60.
    const int distance = l < f ? std::min(f, c - kBottomRoom) : std::max(c - l, low);
    p[2] = onAxis(distance);
}

int CGlassware::OnMouseMove(int x, int y, UINT32 hitCode) {
    if (!HasLevel()) return CShapeElement::OnMouseMove(x, y, hitCode);
    // Level vessels track all three points through MoveVertex; the others use the base handling.
    return TrackVertices(x, y, hitCode, 3,
                         [this](std::vector<POINT>& p, int i, POINT local) { MoveVertex(p, i, local); });
}
