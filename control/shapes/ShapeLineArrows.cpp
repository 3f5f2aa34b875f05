/*
 * Draws the line-style arrows of the arrow page from their first two points. All distances are
 * multiples of a width: the selected pen's width for the equilibrium strokes, or three line units
 * scaled by zoom for the filled double-stroke arrows. The arrows therefore thicken and lengthen
 * with the line style and zoom, not with the box. The elbow arrow draws a three-segment path and
 * leaves its end decorations to DrawLineEnds.
 */
#include "control/shapes/ShapeLineArrows.h"

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Dc.h"

namespace {
// Converts a CPoint to a plain POINT, so that RotateOffset results can go straight into the POINT
// polygon lists.
POINT P(const CPoint& p) {
    return POINT{p.x, p.y};
}
}  // namespace

void CShapeEquilibriumArrow::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                       UINT16, COLORREF) {
    // Only a missing DC or an empty list stops the drawing. A single point is repeated by
    // ListPoint, so L is 0 and the strokes collapse around that point.
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int w = pen.GetWidth();
    // All offsets below are taken from the axis of length L. The strokes lie 3w to each side of
    // it, and the barbs reach 9w across and 12w along. For example, with w = 2 that gives 6, 18
    // and 24 units.
    const int L = PointDistance(p0.x, p0.y, p1.x, p1.y);
    const CPoint q1 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, -3 * w);
    const CPoint q2 = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, 3 * w);
    const CPoint q4 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, 3 * w);
    const CPoint q6 = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, -3 * w);
    // Both branches draw the same two parallel strokes, but the barbs hang off different corners.
    // In the first branch they are at q2 and q4, and in the other at q1 and q6.
    if (shapeId == 0x1301) {
        const CPoint q3 = RotateOffset(p1.x, p1.y, p0.x, p0.y, 12 * w - L, 9 * w);
        const CPoint q5 = RotateOffset(p0.x, p0.y, p1.x, p1.y, 12 * w - L, 9 * w);
        MoveToEx(hdc, q1.x, q1.y, nullptr);
        LineTo(hdc, q2.x, q2.y);
        LineTo(hdc, q3.x, q3.y);
        MoveToEx(hdc, q5.x, q5.y, nullptr);
        LineTo(hdc, q4.x, q4.y);
        LineTo(hdc, q6.x, q6.y);
    } else {
        const CPoint q3 = RotateOffset(p1.x, p1.y, p0.x, p0.y, -12 * w, 9 * w);
        const CPoint q5 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -12 * w, 9 * w);
        MoveToEx(hdc, q3.x, q3.y, nullptr);
        LineTo(hdc, q1.x, q1.y);
        LineTo(hdc, q2.x, q2.y);
        MoveToEx(hdc, q5.x, q5.y, nullptr);
        LineTo(hdc, q6.x, q6.y);
        LineTo(hdc, q4.x, q4.y);
    }
    pen.RestoreSelection(pDC);
    // The dimension runs parallel to the axis for its full length L, set 9w to the side, where the
    // barb tips reach.
    if (Measuring()) {
        const CPoint a = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, 9 * w);
        const CPoint b = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, -9 * w);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

// Without a DC the unit s falls back to 3, so geometry built without a DC is unscaled. The shaft
// is 2s wide, each head is 6s wide and 6s long. For example, with s = 3 that gives 6, 18 and 18.
// Each polygon starts at p1.
void CShapeDoubleStrokeArrow::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int s = pDC ? ScaleLineWidth(pDC, zoom, 3) : 3;
    const int L = PointDistance(p0.x, p0.y, p1.x, p1.y);
    auto fromTail = [&](int along, int across) { return P(RotateOffset(p1.x, p1.y, p0.x, p0.y, along, across)); };
    auto fromTip = [&](int along, int across) { return P(RotateOffset(p0.x, p0.y, p1.x, p1.y, along, across)); };
    // Id 0x1303 gives one head at p1 with a square tail. Any other id adds a second head at p0.
    if (shapeId == 0x1303) {
        out.push_back({p1, fromTail(6 * s - L, 3 * s), fromTail(6 * s - L, s), fromTail(0, s), fromTail(0, -s),
                       fromTail(6 * s - L, -s), fromTail(6 * s - L, -3 * s)});
    } else {
        out.push_back({p1, fromTail(6 * s - L, 3 * s), fromTail(6 * s - L, s), fromTip(6 * s - L, -s),
                       fromTip(6 * s - L, -3 * s), p0, fromTip(6 * s - L, 3 * s), fromTip(6 * s - L, s),
                       fromTail(6 * s - L, -s), fromTail(6 * s - L, -3 * s)});
    }
}

void CShapeDoubleStrokeArrow::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons&) {
    if (!Measuring()) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int s = ScaleLineWidth(pDC, zoom, 3);
    const int L = PointDistance(p0.x, p0.y, p1.x, p1.y);
    // The dimension sits 3s to the side of the axis, level with the outer head corners.
    const CPoint a = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, 3 * s);
    const CPoint b = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, -3 * s);
    DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
}

// Only the outline and rotate capabilities are set: no fill, no size handle, and two points. The
// decoration codes 1 and 4 are set for the start and end.
CShapeElbowArrowRightDown::CShapeElbowArrowRightDown(CDocContext* d, CDocElement* p, UINT16 id)
    : CLibraryShape(d, p, id, shapecap::kOutline | shapecap::kRotate) {
    startEnd = 1;
    endEnd = 4;
}

void CShapeElbowArrowRightDown::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                          UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    POINT path[4];
    // For p0 = (0,0) and p1 = (100,50), id 0x131F runs (0,50), (0,0), (100,0), (100,50), and the
    // other id runs (100,0), (0,0), (0,50), (100,50).
    if (shapeId == 0x131F)
        path[0] = {p0.x, p1.y}, path[1] = p0, path[2] = {p1.x, p0.y}, path[3] = p1;
    else
        path[0] = {p1.x, p0.y}, path[1] = p0, path[2] = {p0.x, p1.y}, path[3] = p1;
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    // The width is read while the shape's pen is still selected, and DrawLineEnds uses it to size
    // the decorations.
    const int w = pen.GetWidth();
    MoveToEx(hdc, path[0].x, path[0].y, nullptr);
    for (int i = 1; i < 4; ++i) LineTo(hdc, path[i].x, path[i].y);
    pen.RestoreSelection(pDC);
    // The start decoration faces away from path[1] and the end decoration away from path[2], so
    // both point out along the first and last segments.
    DrawLineEnds(pDC, zoom, path[0], path[1], path[2], path[3], lineColour, w);
    DrawSizeMarks(pDC, zoom, pts);
}
