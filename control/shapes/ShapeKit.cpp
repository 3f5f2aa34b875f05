/*
 * Holds the helpers and base classes shared by the library shapes. ShapeBox turns two stored
 * points into signed and sorted box values, and ListPoint and ListPoints read point lists.
 * CLibraryShape keeps its stored points local: ShiftPointsToBox moves them so their box starts at
 * the origin, and SettleAtBox moves the element by the same amount. It also scales points for the
 * live size preview. CPolygonShape fills the corner lists from BuildPolygons, CPathShape fills and
 * strokes the GDI path built by BuildPath, and AddHandlePoint and ClampHandlePoint place and bound
 * the third point.
 */
#include "control/shapes/ShapeKit.h"

#include <algorithm>
#include <cwchar>

#include "control/base/EditState.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "control/shapes/frame/StandardBodies.h"
#include "platform/Dc.h"

// x0..y1 keep drag order and dx, dy are signed; X0..Y1 are sorted, so W and H are never negative.
// Example: p0 = (300, 50) and p1 = (100, 250) give X0 = 100, W = 200, CX = 200 and dx = -200.
ShapeBox::ShapeBox(POINT p0, POINT p1)
    : x0(p0.x),
      y0(p0.y),
      x1(p1.x),
      y1(p1.y),
      X0(std::min(p0.x, p1.x)),
      Y0(std::min(p0.y, p1.y)),
      X1(std::max(p0.x, p1.x)),
      Y1(std::max(p0.y, p1.y)) {
    W = X1 - X0;
    H = Y1 - Y0;
    CX = (X0 + X1) / 2;
    CY = (Y0 + Y1) / 2;
    dx = x1 - x0;
    dy = y1 - y0;
}

POINT ListPoint(CPointList* list, int index) {
    POINT p{0, 0};
    if (!list || list->GetCount() == 0) return p;
    // An index past the end reads the last point; a null or empty list gives (0, 0).
    list->GetPoint(p, std::min(index, list->GetCount() - 1));
    return p;
}

std::vector<POINT> ListPoints(CPointList* list) {
    std::vector<POINT> pts;
    if (!list) return pts;
    pts.resize((size_t)list->GetCount());
    for (int i = 0; i < list->GetCount(); ++i) list->GetPoint(pts[(size_t)i], i);
    return pts;
}

void ArcOn(HDC hdc, int l, int t, int r, int b, int ax, int ay, int bx, int by) {
    // Normalising lets callers pass the box corners in either order.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (l == r || t == b) {
        // An ellipse without width or height is its centre line: the arc shrinks to a step
        // to the centre of its box.
        LineTo(hdc, (l + r) / 2, (t + b) / 2);
        return;
    }
    // ArcTo draws a line from the current position to the arc's start, then the arc, and leaves
    // the current position at the arc's end. The callers' following LineTo calls continue from
    // there.
    ArcTo(hdc, l, t, r, b, ax, ay, bx, by);
}

void BezierTo(HDC hdc, int c1x, int c1y, int c2x, int c2y, int ex, int ey) {
    const POINT pts[3] = {{c1x, c1y}, {c2x, c2y}, {ex, ey}};
    PolyBezierTo(hdc, pts, 3);
}

// --- the library base --------------------------------------------------------------------------

bool CLibraryShape::PreviewScale(double& sx, double& sy) {
    sx = sy = 1.0;
    if (!HasSizeHandle()) return false;
    CEditState* state = GetEditState();
    // A preview scale is given only while this element is being resized through its size hit code.
    if (!state || !state->tracking || (UINT32)state->hitCode != hit::kShapeSize || state->targetElement != this)
        return false;
    if (cx == 0 || cy == 0) return false;
    // The scale is the tracked size over the stored size: cx = 400 and trackOffset.x = 600 give sx
    // = 1.5. A zero size returns false before the division.
    sx = (double)state->trackOffset.x / cx;
    sy = (double)state->trackOffset.y / cy;
    return true;
}

void CLibraryShape::ApplyPreview(std::vector<POINT>& pts) {
    double sx, sy;
    if (!PreviewScale(sx, sy)) return;
    for (POINT& p : pts) {
        // Scales about the local origin, which ShiftPointsToBox keeps at the box's top-left.
        p.x = TruncToInt(p.x * sx);
        p.y = TruncToInt(p.y * sy);
    }
}

void CLibraryShape::DrawLineEnds(CDC* pDC, double zoom, POINT start, POINT afterStart, POINT beforeEnd, POINT end,
                                 COLORREF colour, int penWidth) {
    // The pen is one unit wider at an end that reports an arrow.
    DrawLineEnd(pDC, zoom, start.x, start.y, afterStart.x, afterStart.y, startEnd, colour,
                penWidth + (HasStartArrow() ? 1 : 0));
    DrawLineEndEx(pDC, zoom, beforeEnd.x, beforeEnd.y, end.x, end.y, endEnd, colour,
                  penWidth + (HasEndArrow() ? 1 : 0));
}

ShapeBox CLibraryShape::StoredBox() {
    return ShapeBox(ListPoint(&points, 0), ListPoint(&points, 1));
}

int CLibraryShape::RecalcWithDerived(const std::vector<POINT>& derived) {
    if (points.GetCount() == 0) return 1;
    return SettleAtBox(ShiftPointsToBox(derived, true));
}

// Finds the box of corners, plus the stored points when asked, then shifts every stored point by
// that box's top-left. The corners themselves are not moved, and the returned box keeps the old
// coordinates. Example: stored points (50, 80) and (250, 180) with corner (20, 100) give the box
// (20, 80, 250, 180) and move the points to (30, 0) and (230, 100).
CRect CLibraryShape::ShiftPointsToBox(const std::vector<POINT>& corners, bool withStoredPoints) {
    bool any = false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    auto take = [&](POINT p) {
        minX = any ? std::min(minX, (int)p.x) : (int)p.x;
        maxX = any ? std::max(maxX, (int)p.x) : (int)p.x;
        minY = any ? std::min(minY, (int)p.y) : (int)p.y;
        maxY = any ? std::max(maxY, (int)p.y) : (int)p.y;
        any = true;
    };
    if (withStoredPoints)
        for (int i = 0; i < points.GetCount(); ++i) take(ListPoint(&points, i));
    for (POINT p : corners) take(p);
    for (int i = 0; i < points.GetCount(); ++i) {
        POINT* pt = points.GetPointRef(i);
        pt->x -= minX;
        pt->y -= minY;
    }
    return CRect(minX, minY, maxX, maxY);
}

int CLibraryShape::SettleAtBox(const CRect& box, int margin) {
    CPoint move;
    // Moving the element by the box's old top-left, in page terms, puts the shifted points back
    // where they were on the page.
    LocalToPage(move, box.left, box.top);
    Offset(move.x, move.y);
    // The size is at least 4 in each direction.
    cx = std::max(4, (int)box.Width());
    cy = std::max(4, (int)box.Height());
    FitBoundsToDrawing(margin);
    return 1;
}

bool CLibraryShape::IsVertexCode(UINT32 hitCode) {
    return hit::Group(hitCode) == hit::kShapeVertexBase;
}

int CLibraryShape::LineUnitsTwips(int n, bool atLeastOnePixel) {
    CEditState* state = GetEditState();
    // The width is measured on a screen DC at the edit zoom, or at 1.0 when there is no positive
    // zoom.
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    HDC screen = ::GetDC(nullptr);
    CDC dc;
    dc.Attach(screen);
    int pixels = ScaleLineWidth(&dc, zoom, n);
    // The CDC is detached before ReleaseDC so it no longer holds the released handle.
    dc.Detach();
    ::ReleaseDC(nullptr, screen);
    if (atLeastOnePixel) pixels = std::max(pixels, 1);
    return DocPixelsToTwips(pixels);
}

void SetLetterLabels(CShapeElement& shape, const wchar_t* letters) {
    // The qualified call runs the base defaults, not an override. Then up to four letters each
    // become a one-letter label, and labelCount is set to their number (0 for null).
    shape.CShapeElement::DefaultLabels();
    const size_t n = std::min<size_t>(letters ? std::wcslen(letters) : 0, 4);
    for (size_t i = 0; i < n; ++i) {
        const wchar_t one[2] = {letters[i], 0};
        shape.labels[i] = one;
    }
    shape.labelCount = (uint32_t)n;
}

void CLibraryShape::DrawPathMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) {
    if (!Measuring() || p.size() < 2) return;
    // Two points give one dimension with last argument 1. Longer paths give one dimension per
    // segment with 0, plus an angle mark at each inner vertex, so four points draw three
    // dimensions and two angle marks.
    if (p.size() == 2) {
        DrawDimension(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, 1);
        return;
    }
    for (size_t i = 1; i < p.size(); ++i) DrawDimension(pDC, zoom, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, 0);
    for (size_t i = 1; i + 1 < p.size(); ++i)
        DrawAngleMark(pDC, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
}

int CLibraryShape::DocTwipsToPixels(int twips) {
    // The pixels of a long run give the scale without the truncation of a short one.
    constexpr int kProbe = 144000;
    const int probeTwips = DocPixelsToTwips(kProbe);
    // Inverts DocPixelsToTwips by its ratio: if 144000 pixels came to 2160000 twips, 300 twips
    // would give 20 pixels. A non-positive probe yields 0.
    return probeTwips > 0 ? TruncToInt((double)twips * kProbe / probeTwips) : 0;
}

int CLibraryShape::SetPointsAndRecalc(CPointList* screenPoints) {
    // The qualified base conversion runs first, then the virtual RecalcBounds of the actual shape.
    CShapeElement::SetBoundsFromPoints(screenPoints);
    return RecalcBounds();
}

int CLibraryShape::SetClickAndRecalc(CPointList* screenPoints) {
    CPointList click;
    // Only the first point is kept; a null or empty list passes on an empty one.
    if (screenPoints && screenPoints->GetCount() > 0) {
        const POINT p = screenPoints->GetPoint(0);
        click.Add(p.x, p.y);
    }
    return SetPointsAndRecalc(&click);
}

int CLibraryShape::SetPointsAddMidpoint(CPointList* screenPoints) {
    // AddMidpoint changes the caller's list before it is converted.
    if (screenPoints) standardbody::AddMidpoint(*screenPoints);
    return SetPointsAndRecalc(screenPoints);
}

int CLibraryShape::TrackWithLevelEdge(int x, int y, UINT32 hitCode) {
    if (hit::Group(hitCode) != hit::kShapeVertexBase) return CShapeElement::OnMouseMove(x, y, hitCode);
    CPoint local;
    ToLocal(local, x, y);
    // The low 24 bits of the hit code give the index of the vertex being dragged.
    standardbody::MoveKeepingLevelEdge(points, (int)(hitCode & 0xFFFFFFu), local);
    return 1;
}

void CLibraryShape::TakeScreenPoints(CPointList* screenPoints) {
    if (!screenPoints) return;
    for (int i = 0; i < screenPoints->GetCount(); ++i) {
        const CPoint p = screenPoints->GetPoint(i);
        // Points are appended to those already stored, and the rectangle stays a 4 by 4
        // placeholder until the bounds are recalculated.
        points.Add(DocPixelsToTwips(p.x), DocPixelsToTwips(p.y));
    }
    SetRect(0, 0, 4, 4);
}

int CLibraryShape::RecalcCircleBounds() {
    CRect box;
    if (!standardbody::CircleBox(points, box)) return CShapeElement::RecalcBounds();
    // Only the computed box sets the bounds here. When standardbody finds no box, the base
    // recalculation runs instead.
    return SettleAtBox(ShiftPointsToBox({box.TopLeft(), box.BottomRight()}, false));
}

int CLibraryShape::RecalcParallelogramBounds() {
    CRect box;
    if (!standardbody::ParallelogramBox(points, box)) return CShapeElement::RecalcBounds();
    return SettleAtBox(ShiftPointsToBox({box.TopLeft(), box.BottomRight()}, false));
}

// --- polygon shapes ------------------------------------------------------------------------------

void CPolygonShape::GetPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) {
    out.clear();
    BuildPolygons(pDC, zoom, pts, out);
    if (!HasSizeHandle()) return;
    for (auto& polygon : out) ApplyPreview(polygon);
}

void CPolygonShape::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                              UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts) return;
    Polygons polygons;
    GetPolygons(pDC, zoom, pts, polygons);
    // Each polygon is filled and outlined on its own; then the marks are drawn using the previewed
    // polygons.
    for (const auto& polygon : polygons)
        FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, polygon.data(), (int)polygon.size());
    DrawMarks(pDC, zoom, pts, polygons);
}

void CPolygonShape::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts) return;
    Polygons polygons;
    GetPolygons(pDC, zoom, pts, polygons);
    // Adds to the path the caller has opened; no BeginPath is done here.
    for (const auto& polygon : polygons) AddPolylinePath(pDC, zoom, polygon.data(), (int)polygon.size());
}

void CPolygonShape::DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons&) {
    DrawSizeMarks(pDC, zoom, pts);
}

// --- path shapes -----------------------------------------------------------------------------------

void CPathShape::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                           UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    HDC hdc = pDC->GetSafeHdc();
    // The brush is selected before the path is built. The pen is selected afterwards, because
    // CornersOfPath reads the finished path.
    CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    // Counterclockwise is the direction every BuildPath starts from.
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    BeginPath(hdc);
    BuildPath(hdc, p);
    EndPath(hdc);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour, CPenSelector::CornersOfPath(hdc));
    StrokeAndFillPath(hdc);
    AbortPath(hdc);
    // Reset because BuildPath may leave the clockwise direction (stored data does), so
    // DrawAfterFill always starts counterclockwise.
    SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    DrawAfterFill(hdc, p);
    SetArcDirection(hdc, oldDirection);
    SetPolyFillMode(hdc, oldMode);
    // Selections are restored only after the extra strokes, so DrawAfterFill still draws with the
    // shape's pen.
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
    DrawMarks(pDC, zoom, pts);
}

void CPathShape::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    HDC hdc = pDC->GetSafeHdc();
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    // Appends to the caller's open path; the fill mode and arc direction are restored afterwards.
    BuildPath(hdc, p);
    SetArcDirection(hdc, oldDirection);
    SetPolyFillMode(hdc, oldMode);
}

// --- handle points -----------------------------------------------------------------------------------

namespace {
// When low exceeds high, high wins.
int RaiseLower(int v, int low, int high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
}
}  // namespace

void AddHandlePoint(CPointList& points, HandleRule rule) {
    if (points.GetCount() < 2) return;
    CPointItem dropped;
    while (points.GetCount() > 2) points.RemoveAt(dropped, points.GetCount() - 1);
    const ShapeBox b(ListPoint(&points, 0), ListPoint(&points, 1));
    // The default position is the bottom-left corner. kRightPoint uses the same formula as the
    // pentagon's default: x0 = 0 and x1 = 400 place it at x = 300 on the bottom edge.
    POINT h{b.X0, b.Y1};
    switch (rule) {
    case HandleRule::kPlaque: h = {b.X0 + std::min(b.W / 4, b.H / 4), b.Y1}; break;
    case HandleRule::kHexagon: h = {b.X0 + b.W / 4, b.Y1}; break;
    case HandleRule::kCylinder: h = {b.CX, b.Y0 + b.H / 4}; break;
    case HandleRule::kCube:
        // The cube restores its box as sorted top-left and bottom-right before the handle goes on
        // the top edge.
        points.RemoveAll();
        points.Add(b.X0, b.Y0);
        points.Add(b.X1, b.Y1);
        h = {b.X0 + std::min(b.W / 4, b.H / 4), b.Y0};
        break;
    case HandleRule::kDonut: h = {(b.X0 + b.CX) / 2, b.CY}; break;
    case HandleRule::kRightArrow: h = {b.x1 - b.dx / 4, b.Y0 + b.H / 4}; break;
    case HandleRule::kDownArrow: h = {b.X0 + b.W / 4, b.y1 - b.dy / 4}; break;
    case HandleRule::kDoubleArrow: h = {b.X0 + b.W / 4, b.Y0 + b.H / 4}; break;
    case HandleRule::kRightPoint: h = {b.x1 - b.dx / 4, b.Y1}; break;
    case HandleRule::kDownPoint: h = {b.X1, b.y1 - b.dy / 4}; break;
    }
    points.Add(h.x, h.y);
}

void ClampHandlePoint(CPointList& points, HandleRule rule) {
    // Without a handle nothing is clamped. Most rules keep the handle 10 from an edge and pin one
    // coordinate to an edge or a centre line.
    if (points.GetCount() < 3) return;
    const ShapeBox b(ListPoint(&points, 0), ListPoint(&points, 1));
    POINT* h = points.GetPointRef(2);
    switch (rule) {
    case HandleRule::kPlaque:
        h->x = RaiseLower(h->x, b.X0 + 10, b.X0 + b.W / 2);
        h->y = b.Y1;
        break;
    case HandleRule::kHexagon:
        h->x = RaiseLower(h->x, b.X0 + 10, (b.X0 + b.X1) / 2);
        h->y = b.Y1;
        break;
    case HandleRule::kCylinder:
        h->x = b.CX;
        h->y = RaiseLower(h->y, b.Y0 + 10, (b.Y0 + b.Y1) / 2);
        break;
    case HandleRule::kCube:
        // Outside the box the handle moves one unit inside; within the box, x stays as dragged.
        if (h->x < b.X0) h->x = b.X0 + 1;
        if (h->x > b.X1) h->x = b.X1 - 1;
        h->y = b.Y0;
        break;
    case HandleRule::kDonut:
        // The donut's handle ranges from the left edge to the centre along the middle line.
        h->x = RaiseLower(h->x, b.X0, b.CX);
        h->y = b.CY;
        break;
    case HandleRule::kRightArrow:
        h->x = RaiseLower(h->x, b.X0 + 10, b.X1 - 10);
        h->y = RaiseLower(h->y, b.Y0 + 10, b.Y0 + b.H / 2 - 10);
        break;
    case HandleRule::kDownArrow:
        h->x = RaiseLower(h->x, b.X0 + 10, b.X0 + b.W / 2 - 10);
        h->y = RaiseLower(h->y, b.Y0 + 10, b.Y1 - 10);
        break;
    case HandleRule::kDoubleArrow:
        h->x = RaiseLower(h->x, b.X0 + 10, b.X0 + b.W / 2 - 10);
        h->y = RaiseLower(h->y, b.Y0 + 10, b.Y0 + b.H / 2 - 10);
        break;
    case HandleRule::kRightPoint:
        h->x = RaiseLower(h->x, b.X0 + 10, b.X1 - 10);
        h->y = b.Y1;
        break;
    case HandleRule::kDownPoint:
        h->y = RaiseLower(h->y, b.Y0 + 10, b.Y1 - 10);
        h->x = b.X1;
        break;
    }
}
