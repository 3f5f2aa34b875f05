/*
 * Builds the closed shapes drawn in the box of their first two points, either as polygons returned
 * to the base class or as GDI path calls. Shapes with a handle read the third point, clamp it into
 * the box and turn it into one size (slant, corner, cap height, depth or hole size), falling back
 * to a fraction of the box when the point is absent. The cylinder, cube and ring share small
 * helpers, so the measured dimensions match what is drawn. Dimension and angle marks are drawn
 * only while measuring.
 */
#include "control/shapes/ShapeBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "control/base/ColorPaint.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Dc.h"

namespace {

// The square root of 3: the ratio of rise to depth for an edge receding at 60 degrees.
constexpr double kSqrt3 = 1.7320508075688772;

// The x of the handle point (the third), or `none` when there is no handle.
bool HandleX(CPointList* pts, int& x) {
    // Fewer than three points means the shape has no handle yet; callers then keep their default
    // size.
    if (!pts || pts->GetCount() < 3) return false;
    x = ListPoint(pts, 2).x;
    return true;
}

}  // namespace

void CShapeRectangle::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    Rectangle(hdc, b.X0, b.Y0, b.X1, b.Y1);
}

void CShapeRoundedRectangle::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    // The corner ellipse is a sixth of the shorter side: a 120 by 60 box gives 10 by 10 corner
    // ellipses.
    const int r = std::min(b.W, b.H) / 6;
    RoundRect(hdc, b.X0, b.Y0, b.X1, b.Y1, r, r);
}

void CShapeEllipse::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    Ellipse(hdc, b.X0, b.Y0, b.X1, b.Y1);
}

void CShapeDiamond::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The vertices are the midpoints of the box's four sides, in the order top, left, bottom,
    // right.
    out.push_back({{b.CX, b.Y0}, {b.X0, b.CY}, {b.CX, b.Y1}, {b.X1, b.CY}});
}

void CShapeDiamond::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons&) {
    if (!Measuring()) return;
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // Width 20 units above the top edge, height along the left edge, then the angle at the left
    // corner.
    DrawDimension(pDC, zoom, b.X0, b.Y0 - 20, b.X1, b.Y0 - 20, 0);
    DrawDimension(pDC, zoom, b.X0, b.Y0, b.X0, b.Y1, 0);
    DrawAngleMark(pDC, b.CX, b.Y0, b.X0, b.CY, b.CX, b.Y1);
}

void CShapePentagon::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The shoulders sit a third of the way down and the base is inset a fifth of the width on each
    // side: a 100 by 90 box puts them at Y0 + 30 with the base running from X0 + 20 to X1 - 20.
    const int t = b.Y0 + b.H / 3, s = b.W / 5;
    out.push_back({{b.CX, b.Y0}, {b.X0, t}, {b.X0 + s, b.Y1}, {b.X1 - s, b.Y1}, {b.X1, t}});
}

// The length of every edge and the angle at every corner of the first polygon.
static void DrawPolygonMarks(CPresetShape* shape, CDC* pDC, double zoom, const std::vector<POINT>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo wraps the first and last vertices, so every vertex gets its outgoing edge and
        // the angle between its two neighbours.
        const POINT a = p[i], b = p[(i + 1) % n], prev = p[(i + n - 1) % n];
        shape->DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 0);
        shape->DrawAngleMark(pDC, prev.x, prev.y, a.x, a.y, b.x, b.y);
    }
}

void CShapePentagon::DrawMarks(CDC* pDC, double zoom, CPointList*, const Polygons& polygons) {
    if (!Measuring() || polygons.empty()) return;
    DrawPolygonMarks(this, pDC, zoom, polygons[0]);
}

void CShapeHexagon::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    int h = b.W / 4, hx;
    if (HandleX(pts, hx)) {
        // The handle is clamped into the left half of the box: for X0 = 0 and X1 = 100, hx = 70
        // gives h = 50 and collapses the top and bottom edges to points, hx = 20 gives h = 20, and
        // any hx left of the box gives h = 0, which is a rectangle.
        if (hx < b.X0) hx = b.X0;
        h = std::min((b.X0 + b.X1) / 2, hx) - b.X0;
    }
    out.push_back({{b.X0 + h, b.Y0}, {b.X0, b.CY}, {b.X0 + h, b.Y1}, {b.X1 - h, b.Y1}, {b.X1, b.CY}, {b.X1 - h, b.Y0}});
}

void CShapeHexagon::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) {
    if (!Measuring() || polygons.empty()) return;
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    DrawDimension(pDC, zoom, b.X0 - 1, b.Y0 - 21, b.X1, b.Y0 - 21, 0);
    DrawDimension(pDC, zoom, b.X0 - 1, b.Y0, b.X0 - 1, b.Y1, 0);
    const auto& p = polygons[0];
    // The angle is marked at the left point, between the top-left and bottom-left vertices.
    DrawAngleMark(pDC, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
}

void CShapeOctagon::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    int h = std::min(b.W / 4, b.H / 4), hx;
    if (HandleX(pts, hx)) {
        if (hx < b.X0) hx = b.X0 + 1;
        // The corner cut is also capped at half the height so the vertical sides keep a length of
        // zero or more: a 100 by 40 box with hx = X0 + 50 gives h = 20.
        h = std::min(std::min((b.X0 + b.X1) / 2, hx) - b.X0, b.H / 2);
    }
    out.push_back({{b.X0 + h, b.Y0},
                   {b.X0, b.Y0 + h},
                   {b.X0, b.Y1 - h},
                   {b.X0 + h, b.Y1},
                   {b.X1 - h, b.Y1},
                   {b.X1, b.Y1 - h},
                   {b.X1, b.Y0 + h},
                   {b.X1 - h, b.Y0}});
}

void CShapeCross::BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    int g = std::min(b.W / 4, b.H / 4), hx;
    if (HandleX(pts, hx)) {
        if (hx < b.X0) hx = b.X0;
        // g is both the arm inset and the corner notch, limited like the octagon's cut; with g = 0
        // the outline is the plain box.
        g = std::min(std::min((b.X0 + b.X1) / 2, hx) - b.X0, b.H / 2);
    }
    const int l = b.X0, t = b.Y0, r = b.X1, bo = b.Y1;
    out.push_back({{l + g, t},
                   {l + g, t + g},
                   {l, t + g},
                   {l, bo - g},
                   {l + g, bo - g},
                   {l + g, bo},
                   {r - g, bo},
                   {r - g, bo - g},
                   {r, bo - g},
                   {r, t + g},
                   {r - g, t + g},
                   {r - g, t}});
}

void CShapePlaque::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    int g = std::min(b.W / 4, b.H / 4);
    if (pts.size() >= 3) {
        int hx = pts[2].x;
        if (hx < b.X0) hx = b.X0 + 1;
        g = std::min(std::min((b.X0 + b.X1) / 2, hx) - b.X0, b.H / 2);
    }
    const int l = b.X0, t = b.Y0, r = b.X1, bo = b.Y1;
    // Each corner arc is set in a square of side 2g centred on that box corner, so clockwise arcs
    // bow inward and give the concave corners.
    SetArcDirection(hdc, AD_CLOCKWISE);
    MoveToEx(hdc, l + g, t, nullptr);
    ArcOn(hdc, l - g, t - g, l + g, t + g, l + g, t, l, t + g);
    LineTo(hdc, l, bo - g);
    ArcOn(hdc, l - g, bo - g, l + g, bo + g, l, bo - g, l + g, bo);
    LineTo(hdc, r - g, bo);
    ArcOn(hdc, r - g, bo - g, r + g, bo + g, r - g, bo, r, bo - g);
    LineTo(hdc, r, t + g);
    ArcOn(hdc, r - g, t - g, r + g, t + g, r, t + g, r - g, t);
    LineTo(hdc, l + g, t);
    CloseFigure(hdc);
}

namespace {
// The cap height of a cylinder of the (scaled) points.
int CapHeight(const std::vector<POINT>& pts, const ShapeBox& b) {
    // Without a handle the cap is a quarter of the height; with one, the cap reaches down to the
    // handle's y, kept between Y0 + 2 and the vertical midpoint and never negative.
    if (pts.size() < 3) return b.H / 4;
    int hy = pts[2].y;
    if (hy < b.Y0 + 2) hy = b.Y0 + 2;
    return std::max(0, std::min((b.Y0 + b.Y1) / 2, hy) - b.Y0);
}
}  // namespace

void CShapeCylinder::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    const int u = CapHeight(pts, b);
    const int l = b.X0, t = b.Y0, r = b.X1, bo = b.Y1;
    // The sides run between the middles of the two caps: for Y0 = 0, Y1 = 100 and u = 30, from y =
    // 15 to y = 85.
    MoveToEx(hdc, l, t + u / 2, nullptr);
    LineTo(hdc, l, bo - u / 2);
    ArcOn(hdc, l, bo - u, r, bo, l, bo - u / 2, r, bo - u / 2);
    LineTo(hdc, r, bo - u / 2);
    LineTo(hdc, r, t + u / 2);
    ArcOn(hdc, l, t, r, t + u, r, t + u / 2, l, t + u / 2);
    CloseFigure(hdc);
}

void CShapeCylinder::DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    const int u = CapHeight(pts, b);
    MoveToEx(hdc, b.X0, b.Y0 + u / 2, nullptr);
    // The same top ellipse is traced from left to right, the opposite way from the path's top arc,
    // so it strokes over the fill the half that the outline leaves out.
    ArcOn(hdc, b.X0, b.Y0, b.X1, b.Y0 + u, b.X0, b.Y0 + u / 2, b.X1, b.Y0 + u / 2);
}

void CShapeCylinder::DrawMarks(CDC* pDC, double zoom, CPointList* pts) {
    if (!Measuring()) return;
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    const ShapeBox b(At(p, 0), At(p, 1));
    const int u = CapHeight(p, b);
    // The horizontal dimension spans only from the left edge to the middle, that is, the radius;
    // the vertical one spans the straight side between the caps.
    DrawDimension(pDC, zoom, b.X0, b.Y0 - 21, (b.X0 + b.X1) / 2, b.Y0 - 21, 0);
    DrawDimension(pDC, zoom, b.X0 - 1, b.Y0 + u / 2, b.X0 - 1, b.Y1 - u / 2, 0);
}

CShapeCube::Geometry CShapeCube::Measure(std::vector<POINT> pts) {
    // The points come by value because the preview is applied to this copy and the stored list
    // stays unchanged.
    ApplyPreview(pts);
    const ShapeBox b(At(pts, 0), At(pts, 1));
    // Capping g at H divided by the square root of 3 keeps the rise v within the height: for H =
    // 173 the limit is 99, so hx = X0 + 120 yields g = 99 and v = 171.
    const int limit = (int)(b.H / kSqrt3);
    int g = std::min(b.W / 4, b.H / 4);
    if (pts.size() >= 3) {
        int hx = pts[2].x;
        if (hx < b.X0) hx = b.X0 + 1;
        if (hx > b.X1) hx = b.X1 - 1;
        g = std::min(hx - b.X0, limit);
    }
    g = std::max(0, g);
    return Geometry{b.X0, b.Y0, b.X1, b.Y1, g, (int)(g * kSqrt3)};
}

void CShapeCube::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const Geometry c = Measure(ListPoints(pts));
    HDC hdc = pDC->GetSafeHdc();
    // Three sub-paths are added: the front face with the top face, the side face, and the edge
    // between top and front; winding mode is set for them and the earlier mode is restored
    // afterwards.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    MoveToEx(hdc, c.left + c.g, c.top, nullptr);
    LineTo(hdc, c.left, c.top + c.v);
    LineTo(hdc, c.left, c.bottom);
    LineTo(hdc, c.right - c.g, c.bottom);
    LineTo(hdc, c.right - c.g, c.top + c.v);
    LineTo(hdc, c.right, c.top);
    LineTo(hdc, c.left + c.g, c.top);
    MoveToEx(hdc, c.right, c.top, nullptr);
    LineTo(hdc, c.right - c.g, c.top + c.v);
    LineTo(hdc, c.right - c.g, c.bottom);
    LineTo(hdc, c.right, c.bottom - c.v);
    LineTo(hdc, c.right, c.top);
    MoveToEx(hdc, c.left, c.top + c.v, nullptr);
    LineTo(hdc, c.right - c.g, c.top + c.v);
    SetPolyFillMode(hdc, oldMode);
}

void CShapeCube::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                           UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const Geometry c = Measure(ListPoints(pts));
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        // The first figure is the front and top faces together as one hexagon, filled with the
        // chosen style and colour.
        BeginPath(hdc);
        MoveToEx(hdc, c.left + c.g, c.top, nullptr);
        LineTo(hdc, c.left, c.top + c.v);
        LineTo(hdc, c.left, c.bottom);
        LineTo(hdc, c.right - c.g, c.bottom);
        LineTo(hdc, c.right - c.g, c.top + c.v);
        LineTo(hdc, c.right, c.top);
        CloseFigure(hdc);
        EndPath(hdc);
        StrokeAndFillPath(hdc);
        brush.RestoreSelection(pDC);
    }
    {
        // The side face uses a solid brush at 0.6 of the fill colour's lightness, whatever the
        // fill style; the top byte of the colour is masked off first.
        CBrushSelector side(pDC, ScaleLightness(fillColour & 0xFFFFFF, 0.6));
        BeginPath(hdc);
        MoveToEx(hdc, c.right, c.top, nullptr);
        LineTo(hdc, c.right - c.g, c.top + c.v);
        LineTo(hdc, c.right - c.g, c.bottom);
        LineTo(hdc, c.right, c.bottom - c.v);
        CloseFigure(hdc);
        EndPath(hdc);
        StrokeAndFillPath(hdc);
        side.RestoreSelection(pDC);
    }
    // The edge between the top and front faces is stroked on its own, because the first figure
    // treats them as one region.
    MoveToEx(hdc, c.left, c.top + c.v, nullptr);
    LineTo(hdc, c.right - c.g, c.top + c.v);
    AbortPath(hdc);
    SetPolyFillMode(hdc, oldMode);
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        // Marks show the top width from the back-left corner, the front height, and the receding
        // edge at the top-left.
        DrawDimension(pDC, zoom, c.left + c.g, c.top - 21, c.right, c.top - 21, 0);
        DrawDimension(pDC, zoom, c.left - 1, c.top + c.v, c.left - 1, c.bottom, 0);
        DrawDimension(pDC, zoom, c.left + c.g - 1, c.top, c.left - 1, c.top + c.v, 0);
    }
}

namespace {
// The inner half-axes of a ring of the (scaled) points.
void RingHole(const std::vector<POINT>& pts, const ShapeBox& b, int& a, int& bb) {
    if (pts.size() < 3) {
        // Without a handle the hole's half-axes are half of the outer ones.
        a = (b.CX - b.X0) / 2;
        bb = (b.CY - b.Y0) / 2;
        return;
    }
    int hx = pts[2].x;
    if (hx < b.X0) hx = b.X0;
    // The handle is clamped between the left edge and the centre; the hole's half-width is its
    // distance to the centre, and the half-height keeps the box's aspect: a 200 by 100 box with hx
    // = X0 + 40 gives a = 60 and bb = 60 * 50 / 100 = 30.
    if (hx > b.CX) hx = b.CX;
    a = std::abs(hx - b.CX);
    // The 64-bit product avoids overflow, and the divisor of at least 1 avoids division by zero
    // for a box of zero width.
    bb = (int)((int64_t)a * ((b.Y1 - b.Y0) / 2) / std::max(1, (b.X1 - b.X0) / 2));
}
}  // namespace

void CShapeDonut::BuildPath(HDC hdc, const std::vector<POINT>& pts) {
    const ShapeBox b(At(pts, 0), At(pts, 1));
    int a = 0, bb = 0;
    RingHole(pts, b, a, bb);
    // A box of zero width or height adds no outer figure.
    if (b.W > 0 && b.H > 0) {
        SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
        MoveToEx(hdc, b.X1, b.CY, nullptr);
        ArcTo(hdc, b.X0, b.Y0, b.X1, b.Y1, b.X1, b.CY, b.X1, b.CY);
        CloseFigure(hdc);
    }
    // The inner ellipse runs the opposite way to the outer one, so the hole stays empty under
    // alternate and winding fill alike; a zero half-axis, with the handle at the centre, adds no
    // hole.
    if (a > 0 && bb > 0) {
        SetArcDirection(hdc, AD_CLOCKWISE);
        MoveToEx(hdc, b.CX + a, b.CY, nullptr);
        ArcTo(hdc, b.CX - a, b.CY - bb, b.CX + a, b.CY + bb, b.CX + a, b.CY, b.CX + a, b.CY);
        CloseFigure(hdc);
    }
}

void CShapeDonut::DrawMarks(CDC* pDC, double zoom, CPointList* pts) {
    if (!Measuring()) return;
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    const ShapeBox b(At(p, 0), At(p, 1));
    // The dimensions show the outer radii, from the centre to the right edge and to the top edge.
    DrawDimension(pDC, zoom, b.CX, b.CY, b.X1, b.CY, 0);
    DrawDimension(pDC, zoom, b.CX, b.CY, b.CX, b.Y0, 0);
}
