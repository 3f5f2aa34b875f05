/*
 * Builds the corner lists of the pentagon and chevron process steps and of the arrow callouts from
 * a shape's stored points, and the polygon base fills and outlines whatever lists are left in out.
 * Points 0 and 1 give the box, and the optional third point of a pentagon or chevron sets where
 * its point begins. The one-way shapes read the signed drag values x0/x1 or y0/y1, so the drag
 * direction picks which way they point. The two-way and four-way callouts use only the sorted
 * edges.
 */
#include "control/shapes/ShapeCallouts.h"

#include <algorithm>

namespace {
// Limits v to a..b; when a exceeds b the result is b.
int ClampTo(int v, int a, int b) {
    return std::min(std::max(v, a), b);
}
}  // namespace

void CShapePentagonRight::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // A stored handle is clamped into the box. Without one, the point starts a quarter of the
    // signed drag back from x1. Example: x0 = 0, x1 = 400 gives hx = 300. Dragged from 400 to 0,
    // dx = -400 and hx = 100, so the tip sits at x = 0.
    const int hx = pts->GetCount() == 3 ? ClampTo(ListPoint(pts, 2).x, b.X0, b.X1) : b.x1 - b.dx / 4;
    // The chevron adds a notch in the back edge as deep as the point: with x0 = 0, x1 = 400 and hx
    // = 300, the notch lies at 0 + 400 - 300 = 100.
    if (shapeId == 0x1311)
        out.push_back({{b.x1, b.CY}, {hx, b.Y0}, {b.x0, b.Y0}, {b.x0, b.Y1}, {hx, b.Y1}});
    else
        out.push_back({{b.x1, b.CY}, {hx, b.Y0}, {b.x0, b.Y0}, {b.x0 + b.x1 - hx, b.CY}, {b.x0, b.Y1}, {hx, b.Y1}});
}

void CShapePentagonDown::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The same rule turned down: the handle's y is clamped into Y0..Y1, and the default is a
    // quarter of dy back from y1, so an upward drag points the shape up.
    const int hy = pts->GetCount() == 3 ? ClampTo(ListPoint(pts, 2).y, b.Y0, b.Y1) : b.y1 - b.dy / 4;
    if (shapeId == 0x1312)
        out.push_back({{b.CX, b.y1}, {b.X0, hy}, {b.X0, b.y0}, {b.X1, b.y0}, {b.X1, hy}});
    else
        out.push_back({{b.CX, b.y1}, {b.X0, hy}, {b.X0, b.y0}, {b.CX, b.y0 + b.y1 - hy}, {b.X1, b.y0}, {b.X1, hy}});
}

void CShapeArrowCallout::BuildPolygons(CDC*, double, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int X0 = b.X0, X1 = b.X1, Y0 = b.Y0, Y1 = b.Y1, CX = b.CX, CY = b.CY;
    switch (shapeId) {
    case 0x1315: {
        // e is the head's half height and e2 the shaft's; s6 and s3 carry the sign of dx, so the
        // arrow grows toward x1. Example: x0 = 0, x1 = 600, H = 300 gives a box from 0 to 400, a
        // shaft of half height 30 out to 500, and a head of half height 60 ending at the tip at
        // 600.
        const int e = b.H / 5, e2 = e / 2, x1 = b.x1, s6 = b.dx / 6, s3 = b.dx / 3;
        out.push_back({{x1, CY},
                       {x1 - s6, CY - e},
                       {x1 - s6, CY - e2},
                       {x1 - s3, CY - e2},
                       {x1 - s3, Y0},
                       {b.x0, Y0},
                       {b.x0, Y1},
                       {x1 - s3, Y1},
                       {x1 - s3, CY + e2},
                       {x1 - s6, CY + e2},
                       {x1 - s6, CY + e}});
        break;
    }
    case 0x1316: {
        // The right callout turned down: c and c2 are half widths taken from W, and the box stops
        // a third of dy short of y1.
        const int c = b.W / 5, c2 = c / 2, y1 = b.y1, s6 = b.dy / 6, s3 = b.dy / 3;
        out.push_back({{CX, y1},
                       {CX + c, y1 - s6},
                       {CX + c2, y1 - s6},
                       {CX + c2, y1 - s3},
                       {X1, y1 - s3},
                       {X1, b.y0},
                       {X0, b.y0},
                       {X0, y1 - s3},
                       {CX - c2, y1 - s3},
                       {CX - c2, y1 - s6},
                       {CX - c, y1 - s6}});
        break;
    }
    case 0x1317: {
        // Symmetric in x, so only sorted edges are used: each head is W/8 long and the box spans
        // the middle half of the width.
        const int a = b.W / 8, q = b.W / 4, e = b.H / 5, e2 = e / 2;
        out.push_back({{X0, CY},
                       {X0 + a, CY + e},
                       {X0 + a, CY + e2},
                       {X0 + q, CY + e2},
                       {X0 + q, Y1},
                       {X1 - q, Y1},
                       {X1 - q, CY + e2},
                       {X1 - a, CY + e2},
                       {X1 - a, CY + e},
                       {X1, CY},
                       {X1 - a, CY - e},
                       {X1 - a, CY - e2},
                       {X1 - q, CY - e2},
                       {X1 - q, Y0},
                       {X0 + q, Y0},
                       {X0 + q, CY - e2},
                       {X0 + a, CY - e2},
                       {X0 + a, CY - e}});
        break;
    }
    case 0x1318: {
        // Heads are H/8 long and W/5 half wide; the box spans Y0 + H/4 to Y1 - H/4 across the full
        // width.
        const int c = b.W / 5, c2 = c / 2, bb = b.H / 8, q = b.H / 4;
        out.push_back({{CX, Y0},
                       {CX - c, Y0 + bb},
                       {CX - c2, Y0 + bb},
                       {CX - c2, Y0 + q},
                       {X0, Y0 + q},
                       {X0, Y1 - q},
                       {CX - c2, Y1 - q},
                       {CX - c2, Y1 - bb},
                       {CX - c, Y1 - bb},
                       {CX, Y1},
                       {CX + c, Y1 - bb},
                       {CX + c2, Y1 - bb},
                       {CX + c2, Y1 - q},
                       {X1, Y1 - q},
                       {X1, Y0 + q},
                       {CX + c2, Y0 + q},
                       {CX + c2, Y0 + bb},
                       {CX + c, Y0 + bb}});
        break;
    }
    case 0x131A: {
        // Each arm's head is an eighth of the box along its own direction, and its shaft is half
        // as wide as the head. The central box is inset by two head lengths on every side. The
        // constructor gives this id kKeepAspect.
        const int a = b.W / 8, bb = b.H / 8, a2 = a / 2, b2 = bb / 2;
        out.push_back({{CX, Y0},
                       {CX - a, Y0 + bb},
                       {CX - a2, Y0 + bb},
                       {CX - a2, Y0 + 2 * bb},
                       {X0 + 2 * a, Y0 + 2 * bb},
                       {X0 + 2 * a, CY - b2},
                       {X0 + a, CY - b2},
                       {X0 + a, CY - bb},
                       {X0, CY},
                       {X0 + a, CY + bb},
                       {X0 + a, CY + b2},
                       {X0 + 2 * a, CY + b2},
                       {X0 + 2 * a, Y1 - 2 * bb},
                       {CX - a2, Y1 - 2 * bb},
                       {CX - a2, Y1 - bb},
                       {CX - a, Y1 - bb},
                       {CX, Y1},
                       {CX + a, Y1 - bb},
                       {CX + a2, Y1 - bb},
                       {CX + a2, Y1 - 2 * bb},
                       {X1 - 2 * a, Y1 - 2 * bb},
                       {X1 - 2 * a, CY + b2},
                       {X1 - a, CY + b2},
                       {X1 - a, CY + bb},
                       {X1, CY},
                       {X1 - a, CY - bb},
                       {X1 - a, CY - b2},
                       {X1 - 2 * a, CY - b2},
                       {X1 - 2 * a, Y0 + 2 * bb},
                       {CX + a2, Y0 + 2 * bb},
                       {CX + a2, Y0 + bb},
                       {CX + a, Y0 + bb}});
        break;
    }
    // Any other id leaves out empty, so nothing is drawn.
    default: break;
    }
}
