/*
 * Builds and draws the Mechanics figures that are not bodies: force diagrams, the inclined plane,
 * the mass block and cart, three springs and two pulleys. CreateMechanicsShape asks
 * CreateMechanicsBody first and falls back to CreateMechanicsFigure, so one call serves both id
 * groups. The force figures keep three points. SetBoundsFromPoints turns a two-point drag into
 * three with AddMiddleOnRow, and ForcePoints rebuilds that same middle point when only two are
 * present. The inclined plane keeps a third point for its block, which MoveVertex holds on the
 * slope while vertices are dragged. Figures along a segment place points with F from p1, negative
 * offsets reaching back toward p0.
 */
#include "control/shapes/mechanics/MechanicsFigures.h"

#include <algorithm>
#include <cstdint>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/shapes/mechanics/MechanicsBodies.h"

namespace {

constexpr int kDottedPen = 4;    // dots
constexpr int kFilledArrow = 4;  // filled arrowhead beyond the end
constexpr int kNarrowArrow = 6;
constexpr int kDot = 3;
// These sizes are in line units and are converted with ScaleLineWidth for drawing and, for the
// hanging wheel, with LineUnitsTwips for bounds.
constexpr int kWheelUnits = 8;
constexpr int kCartAxleUnits = 2;
constexpr int kPulleyBarUnits = 3;
constexpr int kHangingWheelUnits = 20;
constexpr int kSpringPitchUnits = 6;

void FigureLine(HDC hdc, POINT a, POINT b) {
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
}

// F(p0 -> p1; a, b): p1 moved a along the direction and b across it, clockwise side.
POINT F(POINT p0, POINT p1, int a, int b) {
    // A negative a walks back toward p0, so a equal to minus the p0-p1 distance lands on p0.
    const CPoint q = RotateOffset(p0.x, p0.y, p1.x, p1.y, a, b);
    return POINT{q.x, q.y};
}

void Disc(CDC* pDC, double zoom, POINT c, int r, COLORREF colour) {
    // The disc is solid: the brush and the thin pen share the colour, and both are restored before
    // returning.
    CBrushSelector brush(pDC, colour);
    CPenSelector pen(pDC, zoom, kThinLine, colour);
    Ellipse(pDC->GetSafeHdc(), c.x - r, c.y - r, c.x + r, c.y + r);
    pen.RestoreSelection(pDC);
    brush.RestoreSelection(pDC);
}

}  // namespace

CShapeElement* CreateMechanicsShape(UINT16 id, CDocContext* d, CDocElement* p) {
    // Body ids are tried first and a null result passes the id on, so an id known to neither gives
    // null.
    if (CShapeElement* body = CreateMechanicsBody(id, d, p)) return body;
    return CreateMechanicsFigure(id, d, p);
}

CShapeElement* CreateMechanicsFigure(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace mechanicsid;
    switch (id) {
    case kOrthogonalDecomposition: return new CShapeOrthogonalDecomposition(d, p);
    case kForceDecomposition: return new CShapeForceDecomposition(d, p);
    case kForceParallelogram: return new CShapeForceParallelogram(d, p);
    case kForceTriangle: return new CShapeForceTriangle(d, p);
    case kInclinedPlane: return new CShapeInclinedPlane(d, p);
    case kMassBlock: return new CShapeMassBlock(d, p);
    case kCart: return new CShapeCart(d, p);
    case kCoilSpring:
    case kCoilSpringEnds:
    // The three spring ids share one class, which keeps the id to choose the plain coil, the coil
    // with leads or the zigzag.
    case kZigzagSpring: return new CShapeSpring(d, p, id);
    case kPulleyWithAxle: return new CShapePulleyWithAxle(d, p);
    case kHangingPulley: return new CShapeHangingPulley(d, p);
    default: return nullptr;
    }
}

// --- force figures -----------------------------------------------------------------------------------------

void CForceFigure::ForcePoints(CPointList* pts, int row, POINT& A, POINT& B, POINT& C) {
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    A = At(p, 0);
    C = p.size() >= 3 ? p[2] : At(p, 1);
    // With only two points, B is rebuilt as AddMiddleOnRow would store it: x halfway, and y from A
    // on row 0 or from C on row 1. Worked: A=(0,0) and C=(100,60) give B=(50,0) or B=(50,60).
    B = p.size() >= 3 ? p[1] : POINT{(A.x + C.x) / 2, row == 0 ? A.y : C.y};
}

bool CForceFigure::AddMiddleOnRow(CPointList& points, int row) {
    if (points.GetCount() < 2) return false;
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1);
    // Any points past the first two are dropped, and the list becomes start, middle, end.
    points.RemoveAll();
    points.Add(p0.x, p0.y);
    points.Add((p0.x + p1.x) / 2, row == 0 ? p0.y : p1.y);
    points.Add(p1.x, p1.y);
    return true;
}

void CShapeOrthogonalDecomposition::DefaultLabels() {
    SetLetterLabels(*this, L"ABCD");
}

void CShapeOrthogonalDecomposition::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour,
                                              UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    // A and C are opposite corners. B takes C's x and A's y, and D the reverse, so the four form
    // an axis-aligned rectangle.
    const POINT A = ListPoint(pts, 0), C = ListPoint(pts, 1), B{C.x, A.y}, D{A.x, C.y};
    {
        // The far sides D-C-B are dotted, while the components and the resultant all leave A as
        // arrows.
        CPenSelector dotted(pDC, zoom, kDottedPen, lineColour);
        MoveToEx(hdc, D.x, D.y, nullptr);
        LineTo(hdc, C.x, C.y);
        LineTo(hdc, B.x, B.y);
        dotted.RestoreSelection(pDC);
    }
    CPenSelector thin(pDC, zoom, kThinLine, lineColour);
    // s, one scaled unit plus the pen width, sizes each arrowhead.
    const int s = ScaleLineWidth(pDC, zoom, 1) + thin.GetWidth();
    for (POINT to : {B, D, C}) {
        FigureLine(hdc, A, to);
        DrawLineEndEx(pDC, zoom, A.x, A.y, to.x, to.y, kFilledArrow, lineColour, s);
    }
    thin.RestoreSelection(pDC);
    DrawQuadLabels(pDC, zoom, A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y, lineColour);
    DrawSizeMarks(pDC, zoom, pts);
}

void CShapeForceParallelogram::DefaultLabels() {
    SetLetterLabels(*this, L"ADCB");
}

void CShapeForceParallelogram::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                         COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    POINT A, B, C;
    ForcePoints(pts, 1, A, B, C);
    // D completes the parallelogram opposite B. Worked: A=(0,0), B=(50,60) and C=(100,60) give
    // D=(50,0).
    const POINT D{A.x + C.x - B.x, A.y + C.y - B.y};
    // The decomposition id is drawn by this code too. shapeId switches between the dotted
    // decomposition and the head-to-tail sum.
    const bool decomposition = shapeId == mechanicsid::kForceDecomposition;
    if (decomposition) {
        CPenSelector dotted(pDC, zoom, kDottedPen, lineColour);
        MoveToEx(hdc, D.x, D.y, nullptr);
        LineTo(hdc, C.x, C.y);
        LineTo(hdc, B.x, B.y);
        dotted.RestoreSelection(pDC);
    }
    CPenSelector thin(pDC, zoom, kThinLine, lineColour);
    const int s = ScaleLineWidth(pDC, zoom, 1) + thin.GetWidth();
    auto arrow = [&](POINT from, POINT to, int kind) {
        FigureLine(hdc, from, to);
        DrawLineEndEx(pDC, zoom, from.x, from.y, to.x, to.y, kind, lineColour, s);
    };
    if (decomposition) {
        for (POINT to : {B, D, C}) arrow(A, to, kFilledArrow);
    } else {
        // The two forces leave A with filled heads, B-C and D-C close the parallelogram with
        // narrow heads, and the diagonal A-C is the resultant.
        arrow(A, B, kFilledArrow);
        arrow(B, C, kNarrowArrow);
        arrow(A, D, kFilledArrow);
        arrow(D, C, kNarrowArrow);
        arrow(A, C, kNarrowArrow);
    }
    thin.RestoreSelection(pDC);
    DrawQuadLabels(pDC, zoom, A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y, lineColour);
    if (!Measuring()) return;
    // The width dimension spans A and D in x. It sits just above A when A is above B, and one unit
    // below A's row otherwise.
    const int y = A.y < B.y ? A.y - LabelOffset() - 1 : A.y + 1;
    DrawDimension(pDC, zoom, std::min(A.x, D.x), y, std::max(A.x, D.x), y, 0);
    DrawDimension(pDC, zoom, A.x, A.y, C.x, C.y, 0);
    // onSide holds when D is right of A with A above B, or when D is not right of A with A not
    // above B. In that case AB is measured directly and the angle is marked from A's side.
    const bool onSide = (A.y < B.y && A.x < D.x) || (A.y >= B.y && A.x >= D.x);
    if (onSide) {
        DrawDimension(pDC, zoom, A.x, A.y, B.x, B.y, 0);
        DrawAngleMark(pDC, A.x, A.y, B.x, B.y, C.x, C.y);
    } else {
        const int ab = PointDistance(A.x, A.y, B.x, B.y);
        // Otherwise the AB dimension is offset by LabelOffset. b walks back from A along B->A,
        // whose sides swap, so the negated offset puts both ends on the same side.
        const POINT a = F(A, B, -ab, -LabelOffset()), b = F(B, A, -ab, LabelOffset());
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 0);
        DrawAngleMark(pDC, C.x, C.y, B.x, B.y, A.x, A.y);
    }
}

int CShapeForceParallelogram::SetBoundsFromPoints(CPointList* screenPoints) {
    // The base class stores the drag first. With fewer than two points the method returns 1
    // without recomputing bounds.
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (!AddMiddleOnRow(points, 1)) return 1;
    // This goes through the virtual RecalcBounds, unlike the triangle, which calls CShapeElement's
    // directly.
    return RecalcBounds();
}

void CShapeForceTriangle::DefaultLabels() {
    SetLetterLabels(*this, L"ABC");
}

void CShapeForceTriangle::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                    COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    POINT A, B, C;
    // Row 0 puts the default B level with A.
    ForcePoints(pts, 0, A, B, C);
    CPenSelector thin(pDC, zoom, kThinLine, lineColour);
    const int s = ScaleLineWidth(pDC, zoom, 1) + thin.GetWidth();
    // A-B gets the filled head, and A-C and B-C take the narrow one.
    FigureLine(hdc, A, B);
    DrawLineEndEx(pDC, zoom, A.x, A.y, B.x, B.y, kFilledArrow, lineColour, s);
    FigureLine(hdc, A, C);
    DrawLineEndEx(pDC, zoom, A.x, A.y, C.x, C.y, kNarrowArrow, lineColour, s);
    FigureLine(hdc, B, C);
    DrawLineEndEx(pDC, zoom, B.x, B.y, C.x, C.y, kNarrowArrow, lineColour, s);
    thin.RestoreSelection(pDC);
    DrawTriangleLabels(pDC, zoom, A.x, A.y, B.x, B.y, C.x, C.y, lineColour);
    DrawTriangleMarks(pDC, zoom, A.x, A.y, B.x, B.y, C.x, C.y);
}

int CShapeForceTriangle::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (!AddMiddleOnRow(points, 0)) return 1;
    // The bounds come straight from CShapeElement, bypassing any override.
    return CShapeElement::RecalcBounds();
}

// --- inclined plane ---------------------------------------------------------------------------------------

namespace {

// The point t from x toward y (x itself when they coincide).
POINT Along(POINT x, POINT y, int t) {
    const int d = PointDistance(x.x, x.y, y.x, y.y);
    // Stepping from x toward y by t-d moves back from y by d-t, which leaves the point t from x.
    // Worked: d=100 and t=30 give a point 70 back from y.
    return d == 0 ? x : F(x, y, t - d, 0);
}

int FigureDistance(POINT a, POINT b) {
    return PointDistance(a.x, a.y, b.x, b.y);
}

}  // namespace

void CShapeInclinedPlane::Figure(const std::vector<POINT>& p, POINT& U, POINT& L, POINT block[4]) {
    const POINT p0 = At(p, 0), p1 = At(p, 1);
    // U is the higher point on screen (smaller y) and L the lower. On a tie p0 becomes U.
    U = p1.y < p0.y ? p1 : p0;
    L = p1.y < p0.y ? p0 : p1;
    const int c = FigureDistance(U, L);
    // d is the block's distance from L: the third point's distance, or half the slope when there
    // is no third point.
    const int d = p.size() >= 3 ? FigureDistance(p[2], L) : c / 2;
    // h is a sixth of the slope, measured across it. Its sign flips with the slope's direction, so
    // mirroring the slope mirrors the block.
    const int h = (c / -6) * (U.x < L.x ? 1 : -1);
    // F(U, L, -x, …) steps x back from L, so G and H sit d+c/8 and d-c/8 from L. The block is
    // therefore c/4 long and c/6 high, centred d from L. Worked: c=240 and d=120 put G 150 and H
    // 90 from L, with h=40 across.
    block[0] = F(U, L, -d - c / 8, h);  // E
    block[1] = F(U, L, -d - c / 8, 0);  // G
    block[2] = F(U, L, c / 8 - d, 0);   // H
    block[3] = F(U, L, c / 8 - d, h);   // I
}

void CShapeInclinedPlane::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                    UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    POINT U, L, block[4];
    Figure(p, U, L, block);
    // The right angle sits directly below U at L's height.
    const POINT corner{U.x, L.y};
    {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        const POINT slope[] = {U, corner, L, U};
        Polyline(hdc, slope, 4);
        pen.RestoreSelection(pDC);
    }
    // The block's hatch code flips with the slope's direction, and the block is filled in the line
    // colour.
    const FillStyleCode hatch = (FillStyleCode)(U.x < L.x ? 3 : 2);
    StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, hatch, lineColour, [&](HDC h) {
        MoveToEx(h, block[0].x, block[0].y, nullptr);
        for (int i : {1, 2, 3, 0}) LineTo(h, block[i].x, block[i].y);
    });
    if (!Measuring()) return;
    // The measures are the base one unit below L, the height one unit outside U's vertical side,
    // and an angle mark over the corner, L and U, in an order that flips with the slope's
    // direction.
    if (U.x < L.x) {
        DrawDimension(pDC, zoom, U.x, L.y + 1, L.x, L.y + 1, 0);
        DrawDimension(pDC, zoom, U.x - 1, U.y, U.x - 1, L.y, 0);
        DrawAngleMark(pDC, corner.x, corner.y, L.x, L.y, U.x, U.y);
    } else {
        DrawDimension(pDC, zoom, L.x, L.y + 1, U.x, L.y + 1, 0);
        DrawDimension(pDC, zoom, U.x + 1, L.y + 1, U.x + 1, U.y, 0);
        DrawAngleMark(pDC, U.x, U.y, L.x, L.y, corner.x, corner.y);
    }
}

void CShapeInclinedPlane::MoveVertex(std::vector<POINT>& p, int i, POINT q) {
    // Only vertices 0-2 of a list of at least three points are handled; any other call leaves p
    // unchanged.
    if (p.size() < 3 || i < 0 || i > 2) return;
    // c, at least 10, is the old slope length and k the block's old distance from p0. Both are
    // read before p[i] changes.
    const int c = std::max(FigureDistance(p[0], p[1]), 10), k = FigureDistance(p[0], p[2]);
    p[(size_t)i] = q;
    if (i == 1) {
        // Moving an end keeps the block at the same fraction of the slope, and the product is
        // taken in 64 bits. Worked: c=200, k=50 and a new length of 400 put the block 100 from p0.
        p[2] = Along(p[0], q, (int)((int64_t)k * FigureDistance(p[0], q) / c));
    } else if (i == 0) {
        p[2] = Along(q, p[1], (int)((int64_t)k * FigureDistance(q, p[1]) / c));
    } else {
        // Dragging the block projects it onto the slope by its distance from the nearer end. The
        // result is clamped to m, an eighth of the length, from either end, which is half the
        // block's c/4 length, so the block stays on the slope.
        const int m = FigureDistance(p[0], p[1]) / 8;
        const int t = FigureDistance(q, p[1]) < FigureDistance(q, p[0]) ? std::min(FigureDistance(p[0], q), c - m)
                                                                        : std::max(c - FigureDistance(p[1], q), m);
        p[2] = Along(p[0], p[1], t);
    }
}

int CShapeInclinedPlane::OnMouseMove(int x, int y, UINT32 hitCode) {
    // Three vertices are tracked, and MoveVertex rewrites the block point on each move.
    return TrackVertices(x, y, hitCode, 3, [](std::vector<POINT>& p, int i, POINT q) { MoveVertex(p, i, q); });
}

int CShapeInclinedPlane::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    POINT U, L, block[4];
    Figure(ListPoints(&points), U, L, block);
    // The right-angle corner lies within the box of U and L, so those two points and the block's
    // corners bound the whole figure.
    return SettleAtBox(ShiftPointsToBox({U, L, block[0], block[1], block[2], block[3]}, false));
}

// --- mass block and cart -----------------------------------------------------------------------------------

void CShapeMassBlock::DefaultLabels() {
    SetLetterLabels(*this, L"M");
}

void CShapeMassBlock::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    // The rectangle spans the two dragged corners, and the first label is centred in it.
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        Rectangle(pDC->GetSafeHdc(), b.X0, b.Y0, b.X1, b.Y1);
        pen.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
    }
    if (!labels[0].IsEmpty()) {
        CSize size;
        MeasureLabel(size, pDC, zoom, labels[0]);
        DrawLabel(pDC, (b.X0 + b.X1) / 2 - size.cx / 2, (b.Y0 + b.Y1) / 2 - size.cy / 2, zoom, labels[0], lineColour);
    }
    DrawSizeMarks(pDC, zoom, pts);
}

void CShapeMassBlock::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    Rectangle(pDC->GetSafeHdc(), b.X0, b.Y0, b.X1, b.Y1);
}

int CShapeCart::WheelRadius(int w, int eight) {
    // Worked with eight=8: W=50 gives w/5=10 < 16, so r=5, while W=100 gives 20, so r=8. Since r
    // never exceeds W/10, a wheel centred W/5 in from the edge stays inside the box.
    return w / 5 < 2 * eight ? (w / 5) / 2 : eight;
}

void CShapeCart::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                           COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The wheel centres sit a fifth of the width in from each side, on the bottom edge.
    const int x1 = b.X0 + b.W / 5, x2 = b.X0 + b.W * 4 / 5;
    const int r = WheelRadius(b.W, ScaleLineWidth(pDC, zoom, kWheelUnits));
    {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        // The body outline stops r short of each wheel and the bottom line runs between the
        // wheels, so no line crosses a wheel.
        const POINT body[] = {{x1 - r, b.Y1}, {b.X0, b.Y1}, {b.X0, b.Y0}, {b.X1, b.Y0}, {b.X1, b.Y1}, {x2 + r, b.Y1}};
        Polyline(hdc, body, 6);
        FigureLine(hdc, {x1 + r, b.Y1}, {x2 - r, b.Y1});
        // The hollow brush leaves the wheels unfilled, and the solid axle discs are drawn after
        // them.
        CBrushSelector hollow(pDC, kFillNone, lineColour);
        for (int x : {x1, x2}) Ellipse(hdc, x - r, b.Y1 - r, x + r, b.Y1 + r);
        hollow.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
    }
    const int axle = ScaleLineWidth(pDC, zoom, kCartAxleUnits);
    for (int x : {x1, x2}) Disc(pDC, zoom, {x, b.Y1}, axle, lineColour);
    DrawSizeMarks(pDC, zoom, pts);
}

// --- springs -----------------------------------------------------------------------------------------------

CShapeSpring::CShapeSpring(CDocContext* d, CDocElement* p, UINT16 id)
    : CLibraryShape(d, p, id, shapecap::kOutline | shapecap::kSnapAngle) {
    // The coil with leads and the zigzag start with both line ends set to 1, while the plain coil
    // keeps the default.
    if (id != mechanicsid::kCoilSpring) startEnd = endEnd = 1;
}

int CShapeSpring::Turns(UINT16 id, int length, int pitch) {
    if (pitch <= 0) return 0;
    // Worked with length 300 and pitch 10: the plain coil gets 30 turns and the others 20, which
    // leaves room for their leads.
    return id == mechanicsid::kCoilSpring ? length / pitch : (2 * length) / (3 * pitch);
}

void CShapeSpring::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                             COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int w = pen.GetWidth();
    // The pitch adds twice the pen width to the scaled units and is never below 2.
    const int g = std::max(ScaleLineWidth(pDC, zoom, kSpringPitchUnits) + 2 * w, 2);
    const int L = PointDistance(p0.x, p0.y, p1.x, p1.y);
    const int N = Turns(shapeId, L, g);
    // axis(a) is the point a along the axis from p1, so a=-L is p0.
    auto axis = [&](int a) { return F(p0, p1, a, 0); };
    // One coil turn from position a: two Beziers through Q = a + g back to M = a + g / 2.
    auto turn = [&](int a) {
        // T and U sit 2g on either side of the axis and pull the two halves of each loop apart.
        const POINT P = axis(a), Q = axis(a + g), M = axis(a + g / 2), T = F(p0, p1, a + g / 2, -2 * g);
        const POINT U = F(p0, p1, ((a + g) + (a + g / 2)) / 2, 2 * g);
        const POINT first[3] = {
            {(2 * P.x) / 3 + T.x / 3, (2 * P.y) / 3 + T.y / 3}, {(Q.x + T.x) / 2, (Q.y + T.y) / 2}, Q};
        const POINT second[3] = {
            {(Q.x + U.x) / 2, (Q.y + U.y) / 2}, {(2 * M.x) / 3 + U.x / 3, (2 * M.y) / 3 + U.y / 3}, M};
        PolyBezierTo(hdc, first, 3);
        PolyBezierTo(hdc, second, 3);
    };
    if (shapeId == mechanicsid::kCoilSpring) {
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        // The plain coil starts at p0 and packs N turns from there. Nothing is drawn between the
        // last turn's end and p1.
        for (int i = 0; i < N; ++i) turn(-L + i * g);
    } else {
        // e = (gN - L)/2 is never positive and centres the N pitches. Worked with L=300, g=10 and
        // N=20: e=-50 and a0=-250, so the spring runs from 50 past p0 to 50 short of p1, with
        // straight leads at both ends.
        const int e = (g * N - L) / 2, a0 = e - g * N;
        // A coil turn ends half a pitch back, at a+g/2, so the last one finishes at e-g/2 and the
        // end lead starts there. A zigzag tooth ends at a+g, which for the last tooth is e.
        const int endFrom = shapeId == mechanicsid::kCoilSpringEnds ? e - g / 2 : e;
        FigureLine(hdc, p0, axis(a0));
        FigureLine(hdc, axis(endFrom), p1);
        const POINT start = axis(a0);
        MoveToEx(hdc, start.x, start.y, nullptr);
        for (int i = 0; i < N; ++i) {
            const int a = a0 + i * g;
            if (shapeId == mechanicsid::kCoilSpringEnds) {
                turn(a);
            } else {
                // Each tooth goes g to one side a quarter pitch in, g to the other side at three
                // quarters, and back to the axis at the next pitch.
                const POINT tooth[3] = {F(p0, p1, a + g / 4, g), F(p0, p1, a + (3 * g) / 4, -g), axis(a + g)};
                PolylineTo(hdc, tooth, 3);
            }
        }
        DrawLineEnd(pDC, zoom, p0.x, p0.y, start.x, start.y, startEnd, lineColour, w + HasStartArrow());
        const POINT from = axis(endFrom);
        DrawLineEndEx(pDC, zoom, from.x, from.y, p1.x, p1.y, endEnd, lineColour, w + HasEndArrow());
    }
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        // The dimension runs g across the axis, on the same side at both ends.
        const POINT a = F(p0, p1, -L, g), b = F(p1, p0, -L, -g);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

// --- pulleys -----------------------------------------------------------------------------------------------

void CShapePulleyWithAxle::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                     UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT c = ListPoint(pts, 0), rim = ListPoint(pts, 1);
    // R is the distance from the centre click to the rim point, and a is half the bar's width and
    // also the axle's radius.
    const int R = PointDistance(c.x, c.y, rim.x, rim.y), a = ScaleLineWidth(pDC, zoom, kPulleyBarUnits);
    {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        CBrushSelector hollow(pDC, kFillNone, lineColour);
        Ellipse(hdc, c.x - R, c.y - R, c.x + R, c.y + R);
        // The bar is a closed rectangle 2a wide that reaches a past the rim above and below the
        // centre. The hollow brush leaves the wheel unfilled, so the bar shows through it.
        const POINT bar[] = {{c.x - a, c.y - a - R},
                             {c.x - a, c.y + a + R},
                             {c.x + a, c.y + a + R},
                             {c.x + a, c.y - a - R},
                             {c.x - a, c.y - a - R}};
        Polyline(hdc, bar, 5);
        hollow.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
    }
    // The axle disc is drawn last, over the bar.
    Disc(pDC, zoom, c, a, lineColour);
    // The measure is the radius, from the centre to the rim point.
    if (Measuring()) DrawDimension(pDC, zoom, c.x, c.y, rim.x, rim.y, 0);
}

void CShapeHangingPulley::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                    UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int r = ScaleLineWidth(pDC, zoom, kHangingWheelUnits);
    {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        FigureLine(hdc, p0, p1);
        const int s = pen.GetWidth() + HasStartArrow();
        DrawLineEnd(pDC, zoom, p0.x, p0.y, p1.x, p1.y, startEnd, lineColour, s);
        DrawLineEndEx(pDC, zoom, p0.x, p0.y, p1.x, p1.y, kDot, lineColour, s);
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        // The wheel at p1 takes the shape's fill while the pen is still selected, so it is
        // outlined too.
        Ellipse(hdc, p1.x - r, p1.y - r, p1.x + r, p1.y + r);
        brush.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
    }
    if (Measuring()) {
        const int D = PointDistance(p0.x, p0.y, p1.x, p1.y);
        const POINT a = F(p0, p1, -D, r), b = F(p1, p0, -D, -r);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

void CShapeHangingPulley::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    // Only the wheel at p1 forms the outline, not the rope.
    const POINT c = ListPoint(pts, 1);
    const int r = ScaleLineWidth(pDC, zoom, kHangingWheelUnits);
    Ellipse(pDC->GetSafeHdc(), c.x - r, c.y - r, c.x + r, c.y + r);
}

int CShapeHangingPulley::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1);
    const int r = LineUnitsTwips(kHangingWheelUnits);
    // The bounds hold p0 and the wheel's square around p1, using the twips radius.
    return SettleAtBox(ShiftPointsToBox({p0, POINT{p1.x - r, p1.y - r}, POINT{p1.x + r, p1.y + r}}, false));
}
