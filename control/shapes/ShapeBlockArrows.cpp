/*
 * Builds the outlines of the block-arrow shapes from their point list. Points 0 and 1 make a
 * ShapeBox, and an optional third point acts as a handle that moves the head base and shaft width.
 * The straight and multi-headed arrows append closed polygons to `out`, one per filled part,
 * choosing the outline by shapeId. The curved arrows instead trace lines and arcs into hdc and
 * close the figure, picking arc directions from the signs of the box's dx and dy. Divisions are
 * integer, so a small box can round parts down to zero width.
 */
#include "control/shapes/ShapeBlockArrows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Dc.h"

namespace {

// Returns b when a is greater than b, since min is applied last.
int Clamp(int v, int a, int b) {
    return std::min(std::max(v, a), b);
}

// The handle point of the list (device units) when it holds exactly three points.
bool Handle(CPointList* pts, POINT& h) {
    // Any count other than three, or a null list, leaves the caller's default proportions.
    if (!pts || pts->GetCount() != 3) return false;
    h = ListPoint(pts, 2);
    return true;
}

// The notch depth: as deep as the head is long when the shaft inset is 0, nothing when the
// shaft fills the half height (or there is no height).
int Notch(int half, int inset, int head) {
    // The 64-bit product keeps (half - inset) * head from overflowing int. Example: half 50, inset
    // 25 and head 40 give 25 * 40 / 50 = 20.
    return half != 0 ? (int)(((int64_t)(half - inset) * head) / half) : 0;
}

}  // namespace

// By default the head base sits a quarter of dx back from the tip at x1, and the shaft edges sit a
// quarter of the height in from Y0 and Y1. A handle's x sets the head base inside X0..X1, and its
// y sets the shaft's top edge between Y0 and CY.
void CShapeRightArrow::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int x0 = b.x0, x1 = b.x1;
    int hx = x1 - b.dx / 4, sy = b.Y0 + b.H / 4, sb = b.Y1 - b.H / 4;
    POINT h;
    const bool handle = Handle(pts, h);
    if (handle) {
        hx = Clamp(h.x, b.X0, b.X1);
        sy = Clamp(h.y, b.Y0, b.CY);
        // The lower edge mirrors the upper one about the centre line: Y0 0, Y1 100 and a handle at
        // y 30 give a shaft from 30 to 70.
        sb = b.Y1 + b.Y0 - sy;
    }
    switch (shapeId) {
    case 0x130F: {
        // The tail notch reaches in by the head length, scaled by how much of the half height the
        // shaft leaves. H 100, a shaft 25 below Y0 and a head of 40 give a notch tip at x0 + 20.
        const int n = Notch(b.H / 2, sy - b.Y0, x1 - hx);
        out.push_back({{x1, b.CY}, {hx, b.Y0}, {hx, sy}, {x0, sy}, {x0 + n, b.CY}, {x0, sb}, {hx, sb}, {hx, b.Y1}});
        break;
    }
    case 0x130D: {
        // u keeps the sign of dx, so the stripes follow the drag direction. For example, dx 300
        // gives stripes x0 to x0+10 and x0+20 to x0+40, with the shaft starting at x0+50.
        const int u = b.dx / 30;
        if (handle) {
            const int au = std::abs(u);
            // Holds the head base between the shaft start x0 + 5|u| and the tip, on whichever side
            // x1 lies, so it cannot overrun the stripes.
            hx =
                x0 < x1 ? std::min(std::max((int)h.x, x0 + 5 * au), x1) : std::max(std::min((int)h.x, x0 - 5 * au), x1);
        }
        out.push_back({{x1, b.CY}, {hx, b.Y0}, {hx, sy}, {x0 + 5 * u, sy}, {x0 + 5 * u, sb}, {hx, sb}, {hx, b.Y1}});
        out.push_back({{x0, sy}, {x0, sb}, {x0 + u, sb}, {x0 + u, sy}});
        out.push_back({{x0 + 2 * u, sy}, {x0 + 2 * u, sb}, {x0 + 4 * u, sb}, {x0 + 4 * u, sy}});
        break;
    }
    // Seven points: the tip, one head corner, the shaft, and the other head corner.
    default: out.push_back({{x1, b.CY}, {hx, b.Y0}, {hx, sy}, {x0, sy}, {x0, sb}, {hx, sb}, {hx, b.Y1}}); break;
    }
}

// The right arrow turned toward y1. The handle's y sets the head base, and its x sets the shaft's
// left edge, which is mirrored about CX.
void CShapeDownArrow::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int y0 = b.y0, y1 = b.y1;
    int hy = y1 - b.dy / 4, sx = b.X0 + b.W / 4, sx2 = b.X1 - b.W / 4;
    POINT h;
    const bool handle = Handle(pts, h);
    if (handle) {
        hy = Clamp(h.y, b.Y0, b.Y1);
        sx = Clamp(h.x, b.X0, b.CX);
        sx2 = b.X1 + b.X0 - sx;
    }
    switch (shapeId) {
    case 0x1310: {
        // The same notch as the right arrow, with widths in place of heights, cut in from the y0
        // end.
        const int n = Notch(b.W / 2, sx - b.X0, y1 - hy);
        out.push_back({{b.CX, y1}, {b.X0, hy}, {sx, hy}, {sx, y0}, {b.CX, y0 + n}, {sx2, y0}, {sx2, hy}, {b.X1, hy}});
        break;
    }
    case 0x130E: {
        // v keeps the sign of dy, as u does across the box, so stripes and shaft start follow the
        // drag.
        const int v = b.dy / 30;
        if (handle) {
            const int av = std::abs(v);
            hy =
                y0 < y1 ? std::min(std::max((int)h.y, y0 + 5 * av), y1) : std::max(std::min((int)h.y, y0 - 5 * av), y1);
        }
        out.push_back({{b.CX, y1}, {b.X0, hy}, {sx, hy}, {sx, y0 + 5 * v}, {sx2, y0 + 5 * v}, {sx2, hy}, {b.X1, hy}});
        out.push_back({{sx, y0}, {sx, y0 + v}, {sx2, y0 + v}, {sx2, y0}});
        out.push_back({{sx, y0 + 2 * v}, {sx, y0 + 4 * v}, {sx2, y0 + 4 * v}, {sx2, y0 + 2 * v}});
        break;
    }
    // Seven points with the tip at (CX, y1).
    default: out.push_back({{b.CX, y1}, {b.X0, hy}, {sx, hy}, {sx, y0}, {sx2, y0}, {sx2, hy}, {b.X1, hy}}); break;
    }
}

// All four values are mirrored about the centre, so one handle moves both heads and both shaft
// edges symmetrically.
void CShapeLeftRightArrow::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    int sx = b.X0 + b.W / 4, sy = b.Y0 + b.H / 4, sx2 = b.X1 - b.W / 4, sy2 = b.Y1 - b.H / 4;
    POINT h;
    if (Handle(pts, h)) {
        sx = Clamp(h.x, b.X0, b.CX);
        sy = Clamp(h.y, b.Y0, b.CY);
        sx2 = b.X1 + b.X0 - sx;
        sy2 = b.Y1 + b.Y0 - sy;
    }
    // For 0x1307 the heads point to X0 and X1, sx and sx2 are head bases, and sy and sy2 are shaft
    // edges. Any other id gives the up-down arrow, where the roles swap: sy and sy2 become head
    // bases and sx and sx2 become shaft edges.
    if (shapeId == 0x1307)
        out.push_back({{b.X0, b.CY},
                       {sx, b.Y1},
                       {sx, sy2},
                       {sx2, sy2},
                       {sx2, b.Y1},
                       {b.X1, b.CY},
                       {sx2, b.Y0},
                       {sx2, sy},
                       {sx, sy},
                       {sx, b.Y0}});
    else
        out.push_back({{b.CX, b.Y0},
                       {b.X0, sy},
                       {sx, sy},
                       {sx, sy2},
                       {b.X0, sy2},
                       {b.CX, b.Y1},
                       {b.X1, sy2},
                       {sx2, sy2},
                       {sx2, sy},
                       {b.X1, sy}});
}

// No handle is read here; every proportion comes from the box. a and bb keep the signs of dx and
// dy.
void CShapeMultiArrow::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    const int a = b.dx / 4, bb = b.dy / 4;
    const int X0 = b.X0, X1 = b.X1, Y0 = b.Y0, Y1 = b.Y1, CX = b.CX, CY = b.CY;
    switch (shapeId) {
    case 0x1309: {
        // A right arrow to (x1, CY) with head half height e and shaft half width e2. It joins a
        // two-headed vertical bar at x0 + a whose heads are g deep and whose shaft half width is
        // a3.
        const int a3 = a / 3, e = b.H / 5, e2 = e / 2, g = b.H / 6;
        out.push_back({{x1, CY},
                       {x1 - a, CY - e},
                       {x1 - a, CY - e2},
                       {x0 + a + a3, CY - e2},
                       {x0 + a + a3, Y0 + g},
                       {x0 + 2 * a, Y0 + g},
                       {x0 + a, Y0},
                       {x0, Y0 + g},
                       {x0 + a - a3, Y0 + g},
                       {x0 + a - a3, Y1 - g},
                       {x0, Y1 - g},
                       {x0 + a, Y1},
                       {x0 + 2 * a, Y1 - g},
                       {x0 + a + a3, Y1 - g},
                       {x0 + a + a3, CY + e2},
                       {x1 - a, CY + e2},
                       {x1 - a, CY + e}});
        break;
    }
    case 0x130A: {
        // The same figure turned: a down arrow to (CX, y1) rising from a two-headed horizontal bar
        // at y0 + bb, with heads k long.
        const int b3 = bb / 3, c = b.W / 5, c10 = b.W / 10, k = b.W / 6;
        out.push_back({{CX, y1},
                       {CX + c, y1 - bb},
                       {CX + c10, y1 - bb},
                       {CX + c10, y0 + bb + b3},
                       {X1 - k, y0 + bb + b3},
                       {X1 - k, y0 + 2 * bb},
                       {X1, y0 + bb},
                       {X1 - k, y0},
                       {X1 - k, y0 + bb - b3},
                       {X0 + k, y0 + bb - b3},
                       {X0 + k, y0},
                       {X0, y0 + bb},
                       {X0 + k, y0 + 2 * bb},
                       {X0 + k, y0 + bb + b3},
                       {CX - c10, y0 + bb + b3},
                       {CX - c10, y1 - bb},
                       {CX - c, y1 - bb}});
        break;
    }
    case 0x130B: {
        // An L-shaped arrow with a head at each end, one tip at (x0 + a, y0) and the other at (x1,
        // y1 - bb). a2 and b2 are the half widths of the two legs.
        const int a2 = a / 2, b2 = bb / 2;
        out.push_back({{x0 + a, y0},
                       {x0, y0 + bb},
                       {x0 + a - a2, y0 + bb},
                       {x0 + a - a2, y1 - bb + b2},
                       {x1 - a, y1 - bb + b2},
                       {x1 - a, y1},
                       {x1, y1 - bb},
                       {x1 - a, y1 - 2 * bb},
                       {x1 - a, y1 - bb - b2},
                       {x0 + a + a2, y1 - bb - b2},
                       {x0 + a + a2, y0 + bb},
                       {x0 + 2 * a, y0 + bb}});
        break;
    }
    case 0x130C: {
        const int a2 = a / 2, b2 = bb / 2;
        (void)a2;
        // A bent arrow with one head. It starts square at (x0, y0), runs down a leg a wide, then
        // turns across to the tip at (x1, y1 - bb).
        out.push_back({{x0, y0},
                       {x0, y1 - bb + b2},
                       {x1 - a, y1 - bb + b2},
                       {x1 - a, y1},
                       {x1, y1 - bb},
                       {x1 - a, y1 - 2 * bb},
                       {x1 - a, y1 - bb - b2},
                       {x0 + a, y1 - bb - b2},
                       {x0 + a, y0}});
        break;
    }
    case 0x1319: {
        // A tiny box is drawn in a box of 10 by 10 from its top-left corner.
        int qx1 = X1, qy1 = Y1;
        if (qx1 - X0 < 10) qx1 = X0 + 10;
        if (qy1 - Y0 < 10) qy1 = Y0 + 10;
        // Both sides are now at least 10, so W and H are never zero in the divisions below.
        const int W = qx1 - X0, H = qy1 - Y0, cx = (X0 + qx1) / 2, cy = (Y0 + qy1) / 2;
        // u and k rescale the shaft half width and head length through the box's aspect, so all
        // four arms keep the same proportions. Example: W 100 and H 60 give m 10, v 20, l 10, u 6,
        // B 12 and k 16.
        const int m = W / 10, v = 2 * m, l = H / 6, u = (int)((int64_t)m * H / W), B = 2 * u;
        const int k = (int)((int64_t)l * W / H);
        out.push_back({{cx, Y0},          {cx - v, Y0 + l},  {cx - m, Y0 + l},  {cx - m, cy - u},  {X0 + k, cy - u},
                       {X0 + k, cy - B},  {X0, cy},          {X0 + k, cy + B},  {X0 + k, cy + u},  {cx - m, cy + u},
                       {cx - m, qy1 - l}, {cx - v, qy1 - l}, {cx, qy1},         {cx + v, qy1 - l}, {cx + m, qy1 - l},
                       {cx + m, cy + u},  {qx1 - k, cy + u}, {qx1 - k, cy + B}, {qx1, cy},         {qx1 - k, cy - B},
                       {qx1 - k, cy - u}, {cx + m, cy - u},  {cx + m, Y0 + l},  {cx + v, Y0 + l}});
        break;
    }
    // Other ids add no polygon.
    default: break;
    }
}

void CShapeCurvedArrow::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    // Reads only the first two points through At; no handle is used.
    const ShapeBox box(At(pts, 0), At(pts, 1));
    const int x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1, dx = box.dx, dy = box.dy;
    // Boxes whose dx and dy share a sign trace the outer arc clockwise, the others
    // counterclockwise. With the Win32 values 1 and 2, 3 - d swaps the two directions.
    const bool same = (dx > 0 && dy > 0) || (dx <= 0 && dy <= 0);
    int d1 = same ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE;
    // 0x131B takes the opposite direction from the other ids for the same box.
    if (shapeId == 0x131B) d1 = 3 - d1;
    // The inner arc runs the other way, so the band's outline returns along itself and closes.
    const int d2 = 3 - d1;
    switch (shapeId) {
    case 0x131E: {
        // A U-turn. The band leaves x1 along y1, turns through the left arc, and ends in a head
        // spanning y0 to y0 + 2b whose tip is at x0 + 2dx/3. The inner arc then brings it back to
        // x1 at y1 - b; g is half the band height b.
        const int a3 = dx / 3, b = dy / 4, g = b / 2, f = dx / 5;
        MoveToEx(hdc, x1, y1, nullptr);
        LineTo(hdc, x0 + a3, y1);
        SetArcDirection(hdc, d1);
        ArcOn(hdc, x0, y0 + b - g, x0 + 2 * a3, y1, x0 + a3, y1, x0 + a3, y0 + b - g);
        LineTo(hdc, x0 + a3, y0);
        LineTo(hdc, x0 + (2 * dx) / 3, y0 + b);
        LineTo(hdc, x0 + a3, y0 + 2 * b);
        LineTo(hdc, x0 + a3, y0 + b + g);
        SetArcDirection(hdc, d2);
        ArcOn(hdc, x0 + f, y0 + b + g, x0 + 2 * a3 - f, y1 - b, x0 + a3, y0 + b + g, x0 + a3, y1 - b);
        LineTo(hdc, x0 + a3, y1 - b);
        LineTo(hdc, x1, y1 - b);
        break;
    }
    case 0x131D: {
        // The band runs from x0 along y0 to x1 - 2a and curves down to a head with its tip at (x1
        // - a, y1). It returns by the inner arc; h is half of a.
        const int a = dx / 4, b = dy / 4, h = a / 2;
        MoveToEx(hdc, x0, y0, nullptr);
        LineTo(hdc, x0, y0 + b);
        LineTo(hdc, x1 - 2 * a, y0 + b);
        SetArcDirection(hdc, d1);
        ArcOn(hdc, x1 - 3 * a + h, y0 + b, x1 - a - h, 2 * y1 - y0 - 3 * b, x1 - 2 * a, y0 + b, x1 - a - h, y1 - b);
        LineTo(hdc, x1 - 2 * a, y1 - b);
        LineTo(hdc, x1 - a, y1);
        LineTo(hdc, x1, y1 - b);
        LineTo(hdc, x1 - a + h, y1 - b);
        SetArcDirection(hdc, d2);
        ArcOn(hdc, x1 - 3 * a - h, y0, x1 - a + h, 2 * y1 - y0 - 2 * b, x1 - a + h, y1 - b, x1 - 2 * a, y0);
        LineTo(hdc, x1 - 2 * a, y0);
        LineTo(hdc, x0, y0);
        break;
    }
    case 0x131C: {
        // An arch. It rises from (x0, y1), curves over to a downward head with its tip at (x0 + c,
        // y0 + 2dy/3), and returns by the inner arc to the leg at x0 + a.
        const int a = dx / 4, h = a / 2, c = (3 * dx) / 4, t = dy / 3, t2 = (2 * dy) / 3, f = dy / 5;
        MoveToEx(hdc, x0, y1, nullptr);
        LineTo(hdc, x0, y0 + t);
        SetArcDirection(hdc, d1);
        ArcOn(hdc, x0, y0, x0 + c + h, y0 + 2 * t, x0, y0 + t, x0 + c + h, y0 + t);
        LineTo(hdc, x0 + c + a, y0 + t);
        LineTo(hdc, x0 + c, y0 + t2);
        LineTo(hdc, x0 + c - a, y0 + t);
        LineTo(hdc, x0 + c - h, y0 + t);
        SetArcDirection(hdc, d2);
        ArcOn(hdc, x0 + a, y0 + f, x0 + c - h, y0 + 2 * t - f, x0 + c - h, y0 + t, x0 + a, y0 + t);
        LineTo(hdc, x0 + a, y0 + t);
        LineTo(hdc, x0 + a, y1);
        break;
    }
    case 0x131B: {
        // Descends from (x0, y0), curves round to a head with its tip at (x1, y1 - b), and climbs
        // back by the inner arc to x0 + a.
        const int a = dx / 4, b = dy / 4, g = b / 2;
        MoveToEx(hdc, x0, y0, nullptr);
        LineTo(hdc, x0, y1 - 2 * b);
        SetArcDirection(hdc, d1);
        ArcOn(hdc, x0, y1 - 3 * b - g, 2 * x1 - x0 - 2 * a, y1 - b + g, x0, y1 - 2 * b, x1 - a, y1 - b + g);
        LineTo(hdc, x1 - a, y1);
        LineTo(hdc, x1, y1 - b);
        LineTo(hdc, x1 - a, y1 - 2 * b);
        LineTo(hdc, x1 - a, y1 - b - g);
        SetArcDirection(hdc, d2);
        ArcOn(hdc, x0 + a, y1 - 3 * b + g, 2 * x1 - x0 - 3 * a, y1 - b - g, x1 - a, y1 - b - g, x0 + a, y1 - 2 * b);
        LineTo(hdc, x0 + a, y0);
        break;
    }
    // An unknown id returns here, so it adds nothing to the path and no figure is closed.
    default: return;
    }
    CloseFigure(hdc);
}
