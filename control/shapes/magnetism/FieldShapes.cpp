/*
 * Draws the magnetism symbols: field patterns that fill a dragged box, charge and current marks on
 * a circle around one point, and a curved arrow. Each class reads its geometry from the point list
 * passed to DrawShape and scales unit counts to device pixels, while the bounds are kept in twips.
 * Each pen or brush is restored before the next one is selected.
 */
#include "control/shapes/magnetism/FieldShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

constexpr int kSymbolPen = 7;  // solid, 2 units
constexpr int kBarUnits = 5;   // half length of the + and - bars

void Line(HDC hdc, int x0, int y0, int x1, int y1) {
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

}  // namespace

// Ids not listed here give null.
CShapeElement* CreateFieldShape(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace fieldid;
    switch (id) {
    case kFieldIntoPage:
    case kFieldOutOfPage:
    case kFieldLinesRight:
    case kFieldLinesDown:
    case kGrid: return new CFieldPattern(d, p, id);
    case kPositiveCharge:
    case kNegativeCharge:
    case kCurrentIntoPage: return new CChargeSymbol(d, p, id);
    case kCircularArrow: return new CShapeCircularArrow(d, p);
    default: return nullptr;
    }
}

void CFieldPattern::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                              COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = pts->GetPoint(0), p1 = pts->GetPoint(1);
    // The corners are ordered so the drag may run either way; the original order of p0 and p1
    // still picks the arrow ends below.
    const int L = std::min(p0.x, p1.x), T = std::min(p0.y, p1.y);
    const int W = std::abs(p1.x - p0.x), H = std::abs(p1.y - p0.y);
    // d is at least one pixel, so no division is by zero. n and m count whole cells and are at
    // least one each, so with d = 100 a width of 250 gives n = 2, and a width of 50 still draws
    // one 100-wide cell.
    const int d = std::max(ScaleLineWidth(pDC, zoom, fieldid::kSpacingUnits), 1);
    const int n = std::max(W / d, 1), m = std::max(H / d, 1);
    if (shapeId == fieldid::kGrid) {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        // The lines stop at n * d and m * d, so any leftover part of the box under one cell stays
        // empty.
        for (int c = 0; c <= n; ++c) Line(hdc, L + c * d, T, L + c * d, T + m * d);
        for (int r = 0; r <= m; ++r) Line(hdc, L, T + r * d, L + n * d, T + r * d);
        pen.RestoreSelection(pDC);
        return;
    }
    CPenSelector thin(pDC, zoom, kThinLine, lineColour);
    // Kept at least 1, so the dots still have a size with a zero-width pen.
    const int pw = std::max(thin.GetWidth(), 1);
    switch (shapeId) {
    case fieldid::kFieldIntoPage: {
        // Each cell holds a cross d / 3 on a side at its top-left corner.
        const int t = d / 3;
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < n; ++c) {
                const int x = L + c * d, y = T + r * d;
                Line(hdc, x, y, x + t, y + t);
                Line(hdc, x + t, y, x, y + t);
            }
        break;
    }
    case fieldid::kFieldOutOfPage: {
        CBrushSelector brush(pDC, lineColour);
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < n; ++c) {
                const int x = L + c * d, y = T + r * d;
                // Each dot is 3pw wide and 2pw high, filled in the line colour.
                Ellipse(hdc, x, y, x + 3 * pw, y + 2 * pw);
            }
        brush.RestoreSelection(pDC);
        break;
    }
    case fieldid::kFieldLinesRight: {
        const int lines = std::max(H / d, 1), R = L + W;
        for (int i = 0; i < lines; ++i) {
            const int y = T + i * d;
            Line(hdc, L, y, R, y);
            // The drag direction chooses between DrawLineEndEx and DrawLineEnd for end style 4 on
            // each line.
            if (p0.x < p1.x)
                DrawLineEndEx(pDC, zoom, L, y, R, y, 4, lineColour, pw);
            else
                DrawLineEnd(pDC, zoom, L, y, R, y, 4, lineColour, pw);
        }
        break;
    }
    // The factory sends only the downward field lines here: vertical lines d apart across the
    // width.
    default: {
        const int lines = std::max(W / d, 1), B = T + H;
        for (int i = 0; i < lines; ++i) {
            const int x = L + i * d;
            Line(hdc, x, T, x, B);
            if (p0.y < p1.y)
                DrawLineEndEx(pDC, zoom, x, T, x, B, 4, lineColour, pw);
            else
                DrawLineEnd(pDC, zoom, x, T, x, B, 4, lineColour, pw);
        }
        break;
    }
    }
    thin.RestoreSelection(pDC);
    DrawSizeMarks(pDC, zoom, pts);
}

void CChargeSymbol::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                              UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT c = pts->GetPoint(0);
    // rho is the circle radius and a is the half-length of the bars, both in device pixels.
    const int rho = ScaleLineWidth(pDC, zoom, fieldid::kCircleUnits), a = ScaleLineWidth(pDC, zoom, kBarUnits);
    {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        Ellipse(hdc, c.x - rho, c.y - rho, c.x + rho, c.y + rho);
        pen.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
    }
    CPenSelector symbol(pDC, zoom, kSymbolPen, lineColour);
    const int pw = symbol.GetWidth();
    if (shapeId == fieldid::kCurrentIntoPage) {
        // f = a / √2 makes each diagonal 2a long, as long as a bar. For example, a = 10 gives f =
        // 7.
        const int f = (int)(a / std::sqrt(2.0));
        Line(hdc, c.x - f, c.y - f, c.x + f, c.y + f);
        Line(hdc, c.x - f, c.y + f, c.x + f, c.y - f);
    } else {
        // The bar ends half a pen width short on the right. With a = 10 and pw = 4 it runs from
        // c.x - 10 to c.x + 8. The vertical bar is shortened the same way at its bottom.
        Line(hdc, c.x - a, c.y, c.x + a - pw / 2, c.y);
        if (shapeId == fieldid::kPositiveCharge) Line(hdc, c.x, c.y - a, c.x, c.y + a - pw / 2);
    }
    symbol.RestoreSelection(pDC);
}

// The outline is the circle alone, without the sign inside it.
void CChargeSymbol::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    const POINT c = pts->GetPoint(0);
    const int rho = ScaleLineWidth(pDC, zoom, fieldid::kCircleUnits);
    Ellipse(pDC->GetSafeHdc(), c.x - rho, c.y - rho, c.x + rho, c.y + rho);
}

int CChargeSymbol::RecalcBounds() {
    if (points.GetCount() < 1) return CShapeElement::RecalcBounds();
    const POINT p = points.GetPoint(0);
    // The bounds are a square 2r on a side, centred on the first point.
    const int r = LineUnitsTwips(fieldid::kCircleUnits);
    return SettleAtBox(ShiftPointsToBox({POINT{p.x - r, p.y - r}, POINT{p.x + r, p.y + r}}, false));
}

std::vector<POINT> CShapeCircularArrow::CurveOf(POINT p0, POINT p1) {
    // These are the Bézier control points. Going from (0, 0) to (300, 600) gives (0, 0), (0, 300),
    // (100, 300) and (300, 600), so the curve leaves p0 vertically.
    const int ym = (p0.y + p1.y) / 2, xq = (p1.x + 2 * p0.x) / 3;
    return {p0, POINT{p0.x, ym}, POINT{xq, ym}, p1};
}

void CShapeCircularArrow::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                    UINT16, COLORREF) {
    // Two or three points (creation, or a short list read from a file) give the two-point
    // curve of the first two; fewer draw nothing; no more than four are read.
    if (!pDC || !pts || pts->GetCount() < 2) return;
    std::vector<POINT> q = ListPoints(pts);
    q = q.size() < 4 ? CurveOf(q[0], q[1]) : std::vector<POINT>(q.begin(), q.begin() + 4);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int pw = pen.GetWidth();
    PolyBezier(pDC->GetSafeHdc(), q.data(), 4);
    // Each arrow end takes its direction from the first or the last control segment. It is drawn
    // one unit wider when that end has an arrow.
    DrawLineEnd(pDC, zoom, q[0].x, q[0].y, q[1].x, q[1].y, startEnd, lineColour, HasStartArrow() ? pw + 1 : pw);
    DrawLineEndEx(pDC, zoom, q[2].x, q[2].y, q[3].x, q[3].y, endEnd, lineColour, HasEndArrow() ? pw + 1 : pw);
    pen.RestoreSelection(pDC);
}

int CShapeCircularArrow::SetBoundsFromPoints(CPointList* screenPoints) {
    if (!screenPoints || screenPoints->GetCount() < 2) return CShapeElement::SetBoundsFromPoints(screenPoints);
    CPointList curve;
    // The bounds come from the four control points of the curve rather than from the two dragged
    // points.
    for (POINT q : CurveOf(screenPoints->GetPoint(0), screenPoints->GetPoint(1))) curve.Add(q.x, q.y);
    return CShapeElement::SetBoundsFromPoints(&curve);
}
