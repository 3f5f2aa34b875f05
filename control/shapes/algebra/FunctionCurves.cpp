/*
 * Builds the Algebra page's function curves and draws each one as a polyline with one segment per
 * pixel column (or row) across the box spanned by its first two points. CreateFunctionCurve picks
 * the class by id. SetBoundsFromPoints adds the third point that the sine-to-hyperbola ids need,
 * and RecalcBounds pulls that point back into its allowed band on every recalculation. DrawShape
 * strokes the curve with the shape's pen and then adds dimension or size marks. DrawTrigonometric
 * hands its clamped, preview-scaled box and period back through reference parameters so the marks
 * match the drawn curve.
 */
#include "control/shapes/algebra/FunctionCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/shapes/frame/StandardBodies.h"
#include "platform/Dc.h"

namespace {

// Below this a sine or cosine counts as zero, so the tangent and cotangent skip the columns at
// their poles instead of dividing by it.
constexpr double kNearZero = 1e-8;
// Curve values are brought into this range before they become coordinates, so that a
// steep branch never overflows an integer.
constexpr double kCoordinateLimit = 1e8;

// Clamps v to plus or minus kCoordinateLimit before truncating, so a tangent near its pole yields
// 1e8 rather than an overflowing integer.
int Coordinate(double v) {
    return TruncToInt(std::max(-kCoordinateLimit, std::min(kCoordinateLimit, v)));
}

// Keeps a divisor away from zero: a box of zero width gives h = 1, so k stays finite.
int NonZero(int v) {
    return v == 0 ? 1 : v;
}

// Low is applied before high, so when low exceeds high the result is high: low 3 and high 2 give
// 2.
int Clamp(int v, int low, int high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
}

}  // namespace

// Any id outside the twelve curves returns null, which the caller must check.
CShapeElement* CreateFunctionCurve(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace curveid;
    switch (id) {
    case kParabola: return new CShapeParabola(d, p);
    case kSidewaysParabola: return new CShapeSidewaysParabola(d, p);
    case kHalfParabola: return new CShapeHalfParabola(d, p);
    case kSidewaysHalfParabola: return new CShapeSidewaysHalfParabola(d, p);
    case kCubic: return new CShapeCubicCurve(d, p);
    case kSidewaysCubic: return new CShapeSidewaysCubicCurve(d, p);
    case kSine: return new CShapeSineCurve(d, p);
    case kCosine: return new CShapeCosineCurve(d, p);
    case kTangent: return new CShapeTangentCurve(d, p);
    case kCotangent: return new CShapeCotangentCurve(d, p);
    case kHyperbola: return new CShapeHyperbola(d, p);
    case kVerticalHyperbola: return new CShapeVerticalHyperbola(d, p);
    default: return nullptr;
    }
}

// Only ids from kSine upward, the curves with a third point, get the size capability.
CFunctionCurve::CFunctionCurve(CDocContext* d, CDocElement* p, UINT16 id)
    : CLibraryShape(d, p, id, shapecap::kOutline | shapecap::kRotate | (id >= curveid::kSine ? shapecap::kSize : 0u)) {}

int CFunctionCurve::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    // Parabolas and cubics keep two points. The third point is appended to the list the base call
    // has just rebuilt.
    if (!HasThirdPoint() || points.GetCount() < 2) return 1;
    const CPoint a = points.GetPoint(0), b = points.GetPoint(1);
    // The hyperbola's vertex x is a third of the summed x values: corners (0, 0) and (300, 200)
    // give (100, 100), which RecalcBounds then keeps left of the centre. The vertical hyperbola
    // does the same in y, and the trigonometric curves take standardbody::AddMidpoint.
    if (shapeId == curveid::kHyperbola)
        points.Add((a.x + b.x) / 3, (a.y + b.y) / 2);
    else if (shapeId == curveid::kVerticalHyperbola)
        points.Add((a.x + b.x) / 2, (a.y + b.y) / 3);
    else
        standardbody::AddMidpoint(points);
    return 1;
}

int CFunctionCurve::RecalcBounds() {
    // Runs on every recalculation, so a dragged third point is pulled back into its band before
    // the bounds are taken.
    if (HasThirdPoint() && points.GetCount() >= 3) {
        const CPoint a = points.GetPoint(0), b = points.GetPoint(1);
        POINT* v = points.GetPointRef(2);
        const int loX = std::min(a.x, b.x), hiX = std::max(a.x, b.x);
        const int loY = std::min(a.y, b.y);
        if (shapeId == curveid::kHyperbola) {
            // The vertex keeps 3 pixels from the left edge and from the centre and stays on the
            // middle line; for x from 0 to 400 it ranges over 3..197.
            v->x = Clamp(v->x, loX + 3, (a.x + b.x) / 2 - 3);
            v->y = (a.y + b.y) / 2;
        } else if (shapeId == curveid::kVerticalHyperbola) {
            v->y = Clamp(v->y, loY + 3, (a.y + b.y) / 2 - 3);
            v->x = (a.x + b.x) / 2;
        } else {
            // The period point stays between a twentieth of the width (at least 1) and the right
            // edge: for x 0..400 that is 20..400.
            v->x = Clamp(v->x, loX + std::max((hiX - loX) / 20, 1), hiX);
            v->y = (a.y + b.y) / 2;
        }
    }
    return CShapeElement::RecalcBounds();
}

void CFunctionCurve::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                               COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const ShapeBox b(p0, p1);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    // Only DrawTrigonometric fills these; the other cases never read them.
    int left = 0, top = 0, centre = 0;
    double period = 0;
    switch (shapeId) {
    case curveid::kSine:
    case curveid::kCosine:
    case curveid::kTangent:
    case curveid::kCotangent: DrawTrigonometric(hdc, pts, left, top, centre, period); break;
    case curveid::kHyperbola:
    case curveid::kVerticalHyperbola: DrawHyperbola(hdc, pts); break;
    default: DrawParabolas(hdc, p0, p1); break;
    }
    pen.RestoreSelection(pDC);

    switch (shapeId) {
    case curveid::kParabola:
        // The parabola's height is marked on its left edge, then half its width, LabelOffset above
        // p0 when p0 is the upper point, else at p0's own level.
        if (Measuring()) {
            const int xm = (b.X0 + b.X1) / 2;
            DrawDimension(pDC, zoom, b.X0, std::min(p0.y, p1.y), b.X0, std::max(p0.y, p1.y), 0);
            const int m = p0.y < p1.y ? p0.y - LabelOffset() : p0.y;
            DrawDimension(pDC, zoom, b.X0, m, xm, m, 0);
        }
        break;
    case curveid::kSidewaysParabola:
        if (Measuring()) {
            const int ym = (b.Y0 + b.Y1) / 2;
            // The full width is marked LabelOffset above the top, then the half height at p0's x,
            // shifted right by LabelOffset when p0 is at or right of p1.
            DrawDimension(pDC, zoom, std::min(p0.x, p1.x), b.Y0 - LabelOffset(), std::max(p0.x, p1.x),
                          b.Y0 - LabelOffset(), 0);
            const int c = p0.x >= p1.x ? p0.x + LabelOffset() : p0.x;
            DrawDimension(pDC, zoom, c, b.Y0, c, ym, 0);
        }
        break;
    case curveid::kSine:
    case curveid::kCosine:
    case curveid::kTangent:
    case curveid::kCotangent:
        if (Measuring()) {
            // The amplitude is marked from the top to the centre line at the left edge, then one
            // period along the top, lifted by LabelOffset.
            DrawDimension(pDC, zoom, left, top, left, centre, 0);
            DrawDimension(pDC, zoom, left, top - LabelOffset(), TruncToInt(left + period), top - LabelOffset(), 0);
        }
        break;
    default: DrawSizeMarks(pDC, zoom, pts); break;
    }
}

void CFunctionCurve::DrawParabolas(HDC hdc, POINT p0, POINT p1) {
    const ShapeBox b(p0, p1);
    const int L = b.X0, R = b.X1, T = b.Y0, B = b.Y1;
    switch (shapeId) {
    // y = k(x - xm)^2 + p1.y meets p0.y at both side edges and has its vertex at (xm, p1.y). For a
    // box 0..200 with p0.y 0 and p1.y 100: xm 100, h -100, k -0.01, and x 50 gives y 75. h is
    // 64-bit so h * h cannot overflow.
    case curveid::kParabola: {
        const int xm = (L + R) / 2;
        const int64_t h = NonZero(L - xm);
        const double k = (double)(p0.y - p1.y) / (double)(h * h);
        MoveToEx(hdc, L, p0.y, nullptr);
        for (int x = L; x < R; ++x) LineTo(hdc, x, Coordinate((double)(x - xm) * (x - xm) * k + p1.y));
        LineTo(hdc, R, p0.y);
        break;
    }
    case curveid::kSidewaysParabola: {
        const int ym = (T + B) / 2;
        // The same fit on its side: x depends on y, equals p0.x at top and bottom, and has its
        // vertex at (p1.x, ym).
        const int64_t h = NonZero(T - ym);
        const double k = (double)(p0.x - p1.x) / (double)(h * h);
        MoveToEx(hdc, p0.x, T, nullptr);
        for (int y = T; y < B; ++y) LineTo(hdc, Coordinate((double)(y - ym) * (y - ym) * k + p1.x), y);
        LineTo(hdc, p0.x, B);
        break;
    }
    case curveid::kHalfParabola: {
        // The vertex is at p0 and the curve passes through p1, since k = (p1.y - p0.y) / (p1.x -
        // p0.x)^2.
        const int64_t d = NonZero(p1.x - p0.x);
        const double k = (double)(p1.y - p0.y) / (double)(d * d);
        // The ends take the y of whichever point has its x on that edge, so they join the drawn
        // corners whichever way round the points were given.
        MoveToEx(hdc, L, p0.x == L ? p0.y : p1.y, nullptr);
        for (int x = L; x < R; ++x) LineTo(hdc, x, Coordinate((double)(x - p0.x) * (x - p0.x) * k + p0.y));
        LineTo(hdc, R, p1.x == R ? p1.y : p0.y);
        break;
    }
    case curveid::kSidewaysHalfParabola: {
        const int64_t d = NonZero(p1.y - p0.y);
        const double k = (double)(p1.x - p0.x) / (double)(d * d);
        MoveToEx(hdc, p0.y == T ? p0.x : p1.x, T, nullptr);
        for (int y = T; y < B; ++y) LineTo(hdc, Coordinate((double)(y - p0.y) * (y - p0.y) * k + p0.x), y);
        LineTo(hdc, p1.y == B ? p1.x : p0.x, B);
        break;
    }
    case curveid::kCubic: {
        // The cubic is point-symmetric about (xm, ym): u = d gives d^3 k + ym = p0.y, and u = -d
        // gives the mirrored height. d is a double so its cube cannot overflow an int.
        const int xm = (L + R) / 2, ym = (p0.y + p1.y) / 2;
        const double d = NonZero(p0.x - xm);
        const double k = (double)(p0.y - ym) / (d * d * d);
        MoveToEx(hdc, L, p0.x == L ? p0.y : p1.y, nullptr);
        for (int x = L; x < R; ++x) {
            const double u = x - xm;
            LineTo(hdc, x, Coordinate(u * u * u * k + ym));
        }
        LineTo(hdc, R, p1.x == R ? p1.y : p0.y);
        break;
    }
    case curveid::kSidewaysCubic: {
        const int ym = (T + B) / 2, xm = (p0.x + p1.x) / 2;
        const double d = NonZero(p0.y - ym);
        const double k = (double)(p0.x - xm) / (d * d * d);
        MoveToEx(hdc, p0.y == T ? p0.x : p1.x, T, nullptr);
        for (int y = T; y < B; ++y) {
            const double u = y - ym;
            LineTo(hdc, Coordinate(u * u * u * k + xm), y);
        }
        LineTo(hdc, p1.y == B ? p1.x : p0.x, B);
        break;
    }
    default: break;
    }
}

void CFunctionCurve::DrawTrigonometric(HDC hdc, CPointList* pts, int& left, int& top, int& centre, double& period) {
    const ShapeBox box(ListPoint(pts, 0), ListPoint(pts, 1));
    int L = box.X0, R = box.X1, T = box.Y0, B = box.Y1;
    int yc = (T + B) / 2;
    // Without a third point the period is half the width; a stored point is clamped as
    // RecalcBounds clamps it.
    int vx = pts->GetCount() >= 3 ? Clamp(ListPoint(pts, 2).x, L + std::max((R - L) / 20, 1), R) : (L + R) / 2;
    double sx = 1, sy = 1;
    // While previewing, the box, period point and centre line are scaled together so the curve
    // keeps its proportions.
    if (PreviewScale(sx, sy)) {
        L = TruncToInt(L * sx);
        R = TruncToInt(R * sx);
        vx = TruncToInt(vx * sx);
        T = TruncToInt(T * sy);
        B = TruncToInt(B * sy);
        yc = TruncToInt(yc * sy);
    }
    // The scaled period never falls below one pixel.
    const int P = std::max(vx - L, 1);
    // omega maps P pixels to 2 pi; period gives P back as a double for the dimension mark.
    const double omega = kTwoPi / P;
    left = L;
    top = T;
    centre = yc;
    period = kTwoPi / omega;
    // The amplitude is the lower half height, at least 1. Screen y grows downward, so yc minus the
    // value draws positive values upward.
    const int a = std::max(B - yc, 1);
    switch (shapeId) {
    case curveid::kSine:
        MoveToEx(hdc, L, yc, nullptr);
        for (int x = L; x < R; ++x) LineTo(hdc, x, yc - TruncToInt(std::sin((x - L) * omega) * a));
        break;
    case curveid::kCosine:
        // cos(0) = 1, so the cosine starts at the top edge.
        MoveToEx(hdc, L, T, nullptr);
        for (int x = L; x < R; ++x) LineTo(hdc, x, yc - TruncToInt(std::cos((x - L) * omega) * a));
        break;
    case curveid::kTangent: {
        // The tangent is scaled by P / 8, not by the box height: with P 80, a column 10 pixels in
        // (t = pi/4) lies 10 pixels above yc.
        const double A = P * 0.125;
        MoveToEx(hdc, L, yc, nullptr);
        int cx = L, cy = yc;
        // cx and cy track the pen. cy = B means the branch waits below the box, and cy = T - 1
        // means it has left through the top, so nothing more is drawn until the next branch.
        for (int x = L + 1; x < R; ++x) {
            const double t = (x - L) * omega;
            const double c = std::cos(t);
            if (std::fabs(c) < kNearZero) continue;
            const double value = yc - A * std::sin(t) / c;
            if (!std::isfinite(value)) continue;
            const int y = yc - Coordinate(A * std::sin(t) / c);
            // A rise in screen y means the function has jumped past a pole: the old branch is run
            // up to the top at its last column, and the next branch starts on the bottom edge.
            if (y > cy) {
                if (cy != B) LineTo(hdc, cx, T);
                MoveToEx(hdc, x, B, nullptr);
                cx = x;
                cy = B;
            } else if (y <= T) {
                if (cy >= T) {
                    LineTo(hdc, x, T);
                    cx = x;
                    cy = T - 1;
                }
            } else if (y >= B) {
                cx = x;
                cy = B;
            } else {
                if (cy == B) MoveToEx(hdc, cx, B, nullptr);
                LineTo(hdc, x, y);
                cx = x;
                cy = y;
            }
        }
        break;
    }
    case curveid::kCotangent: {
        // Boxes of five pixels or less either way draw no cotangent.
        if (R - L <= 5 || B - T <= 5) break;
        const double A = P * 0.125;
        MoveToEx(hdc, L, T, nullptr);
        int cx = L, cy = T;
        for (int x = L + 1; x < R; ++x) {
            const double t = (x - L) * omega;
            const double s = std::sin(t);
            if (std::fabs(s) < kNearZero) continue;
            const double value = A * std::cos(t) / s;
            if (!std::isfinite(value)) continue;
            const int y = yc - Coordinate(value);
            // This mirrors the tangent. The cotangent falls across each branch, so a drop in
            // screen y marks the pole: the old branch ends at the bottom and the new one starts at
            // the top. cy = B + 1 marks a branch that has left through the bottom.
            if (y < cy) {
                if (cy != T) LineTo(hdc, cx, B);
                MoveToEx(hdc, x, T, nullptr);
                cx = x;
                cy = T;
            } else if (y <= T) {
                cx = x;
                cy = T;
            } else if (y >= B) {
                if (cy <= B) {
                    LineTo(hdc, x, B);
                    cx = x;
                    cy = B + 1;
                }
            } else {
                if (cy == T) MoveToEx(hdc, cx, T, nullptr);
                LineTo(hdc, x, y);
                cx = x;
                cy = y;
            }
        }
        break;
    }
    default: break;
    }
}

void CFunctionCurve::DrawHyperbola(HDC hdc, CPointList* pts) {
    POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    double sx = 1, sy = 1;
    if (PreviewScale(sx, sy)) {
        p0 = {TruncToInt(p0.x * sx), TruncToInt(p0.y * sy)};
        p1 = {TruncToInt(p1.x * sx), TruncToInt(p1.y * sy)};
    }
    const ShapeBox b(p0, p1);
    const int L = b.X0, R = b.X1, T = b.Y0, B = b.Y1;
    const int xc = (L + R) / 2, yc = (T + B) / 2;
    const bool vertical = shapeId == curveid::kVerticalHyperbola;
    int v;
    if (pts->GetCount() >= 3) {
        const POINT p2 = ListPoint(pts, 2);
        // A stored vertex is scaled with the corners; without one, the vertex sits a sixth of the
        // box size inside the centre.
        v = vertical ? TruncToInt(p2.y * sy) : TruncToInt(p2.x * sx);
    } else {
        v = vertical ? yc - std::abs(T - B) / 6 : xc - std::abs(L - R) / 6;
    }
    const int lo = vertical ? T : L, mid = vertical ? yc : xc;
    // The vertex stays strictly between the near edge and the centre, at least 3 pixels from each.
    // a is then the negative distance from the centre to the vertex.
    if (v <= lo)
        v = lo + 3;
    else if (v >= mid)
        v = mid - 3;
    const double a = v - mid;
    // Along the opening axis u runs from the edge to the vertex; across it the branch
    // spreads by d either side of the centre.
    const double edge = vertical ? (double)(T - yc) : (double)(L - xc);
    const double across = vertical ? (double)(L - xc) : (double)(T - yc);
    // From u^2/a^2 - d^2/b2 = 1 with u = edge and d = across, so the branch reaches the other
    // edges exactly at the box edge. For box 0..400 by 0..200 with v 150: a -50, edge -200, across
    // -100, b2 = 10000 / 15, and at the edge d = 100.
    const double b2 = across * across / (edge * edge / (a * a) - 1);
    // Between the vertices the root is of a negative number and gives NaN, and branch skips those
    // columns.
    auto spread = [&](int u) { return std::sqrt(((double)(u - mid) * (u - mid) / (a * a) - 1) * b2); };
    auto at = [&](int u, int offset) { return vertical ? POINT{offset, u} : POINT{u, offset}; };
    const int centreAcross = vertical ? xc : yc;
    // Each branch is one polyline: from a box corner along the near side to the tip, then back
    // along the far-side points in reverse, ending at the other corner of the same edge.
    auto branch = [&](int from, int vertex, int step, int farEdge) {
        std::vector<POINT> kept;
        POINT start = vertical ? POINT{L, from} : POINT{from, T};
        MoveToEx(hdc, start.x, start.y, nullptr);
        for (int u = from + step; step > 0 ? u < vertex : u > vertex; u += step) {
            const double d = spread(u);
            if (!std::isfinite(d)) continue;
            const POINT close = at(u, Coordinate(centreAcross - d));
            LineTo(hdc, close.x, close.y);
            kept.push_back(at(u, Coordinate(centreAcross + d)));
        }
        const POINT tip = at(vertex, centreAcross);
        LineTo(hdc, tip.x, tip.y);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) LineTo(hdc, it->x, it->y);
        const POINT end = vertical ? POINT{R, farEdge} : POINT{farEdge, B};
        LineTo(hdc, end.x, end.y);
    };
    // A degenerate box or vertex leaves b2 infinite or NaN, and then nothing is drawn.
    if (!std::isfinite(b2)) return;
    if (vertical) {
        // The second branch mirrors the vertex through the centre and walks inward from the far
        // edge.
        branch(T, v, 1, T);
        branch(B, 2 * yc - v, -1, B);
    } else {
        branch(L, v, 1, L);
        branch(R, 2 * xc - v, -1, R);
    }
}
