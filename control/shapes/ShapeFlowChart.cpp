/*
 * Draws the flow-chart symbols inside the sorted box of points 0 and 1, so the corner where the
 * drag started does not matter. Straight-edged symbols become corner lists for the polygon base.
 * Curved ones are traced into the open GDI path by BuildPath, which the path base then fills and
 * strokes. DrawAfterFill adds strokes on top that the fill must not cover.
 */
#include "control/shapes/ShapeFlowChart.h"

#include <cmath>

#include "platform/Dc.h"

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kSqrt5 = 2.23606797749979;
}  // namespace

void CShapeFlowPolygon::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int X0 = b.X0, X1 = b.X1, Y0 = b.Y0, Y1 = b.Y1, CX = b.CX, CY = b.CY, W = b.W, H = b.H;
    switch (shapeId) {
    case 0x1506:
        // Slanted symbols set their corners in by W/5 or H/5: for W = 500, the hexagon's points
        // lie 100 in from each side.
        out.push_back({{X0, CY}, {X0 + W / 5, Y1}, {X1 - W / 5, Y1}, {X1, CY}, {X1 - W / 5, Y0}, {X0 + W / 5, Y0}});
        break;
    case 0x1507: out.push_back({{X0, Y0 + H / 5}, {X0, Y1}, {X1, Y1}, {X1, Y0}}); break;
    case 0x1508: out.push_back({{X0, Y0}, {X0 + W / 5, Y1}, {X1 - W / 5, Y1}, {X1, Y0}}); break;
    case 0x1509: out.push_back({{X0, Y0}, {X0, Y1 - H / 5}, {CX, Y1}, {X1, Y1 - H / 5}, {X1, Y0}}); break;
    case 0x150A: out.push_back({{X0, Y0 + H / 5}, {X0, Y1}, {X1, Y1}, {X1, Y0}, {X0 + W / 5, Y0}}); break;
    // Two triangles meet at the centre; sort splits a diamond along CY instead.
    case 0x150E:
        out.push_back({{X0, Y0}, {CX, CY}, {X1, Y0}});
        out.push_back({{CX, CY}, {X0, Y1}, {X1, Y1}});
        break;
    case 0x150F:
        out.push_back({{CX, Y0}, {X0, CY}, {X1, CY}});
        out.push_back({{X0, CY}, {CX, Y1}, {X1, CY}});
        break;
    case 0x1510: out.push_back({{CX, Y0}, {X0, Y1}, {X1, Y1}}); break;
    case 0x1511: out.push_back({{X0, Y0}, {CX, Y1}, {X1, Y0}}); break;
    default: break;
    }
}

void CShapeFlowPath::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    const int X0 = b.X0, X1 = b.X1, Y0 = b.Y0, Y1 = b.Y1, CX = b.CX, CY = b.CY, W = b.W, H = b.H;
    switch (shapeId) {
    case 0x150B: {
        // t = H/10 insets the straight sides. Each wavy edge is a Bézier with both control points
        // at CX, one 2t outside the edge's end line and one 4t inside it. With controls on
        // opposite sides, the curve becomes an S-wave.
        const int t = H / 10;
        MoveToEx(hdc, X0, Y0 + t, nullptr);
        LineTo(hdc, X0, Y1 - t);
        BezierTo(hdc, CX, Y1 + 2 * t, CX, Y1 - 4 * t, X1, Y1 - t);
        LineTo(hdc, X1, Y0 + t);
        BezierTo(hdc, CX, Y0 - 2 * t, CX, Y0 + 4 * t, X0, Y0 + t);
        break;
    }
    case 0x1512: {
        const int f = W / 5;
        // The two arcs run in opposite directions between reversed end points, so both ends curve
        // the same way. The caller resets the direction left here.
        SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
        MoveToEx(hdc, X0 + f, Y0, nullptr);
        ArcOn(hdc, X0, Y0, X0 + 2 * f, Y1, X0 + f, Y0, X0 + f, Y1);
        LineTo(hdc, X0 + f, Y1);
        LineTo(hdc, X1, Y1);
        SetArcDirection(hdc, AD_CLOCKWISE);
        ArcOn(hdc, X1 - f, Y0, X1 + f, Y1, X1, Y1, X1, Y0);
        LineTo(hdc, X1, Y0);
        LineTo(hdc, X0 + f, Y0);
        break;
    }
    case 0x1513:
        MoveToEx(hdc, X0, Y0, nullptr);
        LineTo(hdc, X0, Y1);
        LineTo(hdc, CX, Y1);
        // Half of the full-box ellipse, from bottom centre to top centre, in the counterclockwise
        // direction the caller set.
        ArcOn(hdc, X0, Y0, X1, Y1, CX, Y1, CX, Y0);
        LineTo(hdc, CX, Y0);
        LineTo(hdc, X0, Y0);
        break;
    case 0x1514: {
        // s lies on the box's ellipse: (kx / (W/2))² + ((H/3) / (H/2))² = 5/9 + 4/9 = 1. The arc
        // therefore starts exactly on the circle, and the tail runs from there to the bottom-right
        // corner.
        const int kx = (int)(W * kSqrt5 * 0.16666666666666666);
        const POINT s{CX + kx, CY + H / 3};
        MoveToEx(hdc, s.x, s.y, nullptr);
        ArcOn(hdc, X0, Y0, X1, Y1, s.x, s.y, CX, Y1);
        LineTo(hdc, CX, Y1);
        LineTo(hdc, X1, Y1);
        LineTo(hdc, X1, CY + H / 3);
        LineTo(hdc, s.x, s.y);
        break;
    }
    case 0x1515: {
        const int k = W / 4, k2 = k / 2;
        MoveToEx(hdc, X0 + k2, Y1, nullptr);
        LineTo(hdc, X1 - k2, Y1);
        // k = W/4 is the width of each end ellipse. This arc is one half of the right end;
        // DrawAfterFill strokes the other half.
        ArcOn(hdc, X1 - k, Y0, X1, Y1, X1 - k2, Y1, X1 - k2, Y0);
        LineTo(hdc, X1 - k2, Y0);
        LineTo(hdc, X0 + k2, Y0);
        ArcOn(hdc, X0, Y0, X0 + k, Y1, X0 + k2, Y0, X0 + k2, Y1);
        break;
    }
    case 0x1516: {
        const int f = W / 5;
        MoveToEx(hdc, X0 + f, Y0, nullptr);
        LineTo(hdc, X0, CY);
        LineTo(hdc, X0 + f, Y1);
        LineTo(hdc, X1 - f, Y1);
        // The right end is an arc of an ellipse 2f wide centred on X1 - f; the left end is a point
        // at (X0, CY).
        ArcOn(hdc, X1 - 2 * f, Y0, X1, Y1, X1 - f, Y1, X1 - f, Y0);
        LineTo(hdc, X1 - f, Y0);
        LineTo(hdc, X0 + f, Y0);
        break;
    }
    default: return;
    }
    // Closes the figure so the stroke joins at the start point. The default case returns before
    // this because it begins no figure.
    CloseFigure(hdc);
}

void CShapeFlowPath::DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) {
    if (shapeId != 0x1515) return;
    // The drum's visible face: the inner half of its right end.
    const ShapeBox b(At(pts, 0), At(pts, 1));
    const int k = b.W / 4, k2 = k / 2;
    MoveToEx(hdc, b.X1 - k2, b.Y0, nullptr);
    ArcOn(hdc, b.X1 - k, b.Y0, b.X1, b.Y1, b.X1 - k2, b.Y0, b.X1 - k2, b.Y1);
}

void CShapeFlowCircle::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    Ellipse(hdc, b.X0, b.Y0, b.X1, b.Y1);
}

void CShapeFlowCircle::DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    if (shapeId == 0x150C) {
        // kx and ky are the half axes divided by √2, which is the 45° point on the ellipse. For W
        // = 200, kx = 70, so the diagonals end on the outline.
        const int kx = (int)(b.W * kSqrt2 * 0.25), ky = (int)(b.H * kSqrt2 * 0.25);
        MoveToEx(hdc, b.CX + kx, b.CY + ky, nullptr);
        LineTo(hdc, b.CX - kx, b.CY - ky);
        MoveToEx(hdc, b.CX - kx, b.CY + ky, nullptr);
        LineTo(hdc, b.CX + kx, b.CY - ky);
    } else {
        MoveToEx(hdc, b.CX, b.Y0, nullptr);
        LineTo(hdc, b.CX, b.Y1);
        MoveToEx(hdc, b.X0, b.CY, nullptr);
        LineTo(hdc, b.X1, b.CY);
    }
}
