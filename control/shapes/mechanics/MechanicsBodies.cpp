/*
 * Draws and bounds the nine Mechanics bodies that CreateMechanicsBody builds. The mechanicsbody
 * functions build vertex lists from the points alone. DrawShape and AddOutlinePath call them with
 * device lengths from ScaleLineWidth, and RecalcBounds calls them with LineUnitsTwips lengths, so
 * the drawn figure and its bounds come from the same geometry. Shapes laid along a segment place
 * their vertices with Q relative to p1. Shapes that fill a dragged box read it through Box. Each
 * RecalcBounds override falls back to CShapeElement::RecalcBounds when there are too few points;
 * otherwise it passes the figure's extents to ShiftPointsToBox and then SettleAtBox.
 */
#include "control/shapes/mechanics/MechanicsBodies.h"

#include <algorithm>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

// Q(s, t): p1 moved by s along the direction p0 -> p1 and by t across it, to its right on
// the screen.
POINT Q(POINT p0, POINT p1, int s, int t) {
    // A negative s walks back toward p0. With D the p0-p1 distance, Q(p0, p1, -D, 0) lands on p0,
    // which is how the figures below reach the p0 end.
    const CPoint q = RotateOffset(p0.x, p0.y, p1.x, p1.y, s, t);
    return POINT{q.x, q.y};
}

int BodyDistance(POINT p0, POINT p1) {
    return PointDistance(p0.x, p0.y, p1.x, p1.y);
}

void BodyLine(HDC hdc, POINT a, POINT b) {
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
}

// The box of the two first device points.
struct Box {
    int L, T, R, B, W, H;
    explicit Box(CPointList* pts) {
        const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
        // L and T take the minima and R and B the maxima, so W and H are never negative and the
        // drag may go in any direction.
        L = std::min(p0.x, p1.x), R = std::max(p0.x, p1.x);
        T = std::min(p0.y, p1.y), B = std::max(p0.y, p1.y);
        W = R - L, H = B - T;
    }
};

// The bucket's measures of its box: the opening's overhang e, its centre c and half-width l,
// and the bottom curve's depth yb.
struct Bucket {
    int e, c, l, yb;
    // Worked: L=0, R=100, T=0, B=100 gives W=100 and e=20. The opening spans L to R+e=120, so c=60
    // and l=60, and yb=100+(100-20)/2=140.
    explicit Bucket(const Box& b) : e(b.W / 5), c((b.R + b.W / 5 + b.L) / 2), l((b.R + b.W / 5 - b.L) / 2) {
        yb = b.B + (b.W - e) / 2;
    }
};

// The filled figure of the bucket: a side down, the curved bottom, the other side up and
// the far half of the rim back to the start.
void AddBucketFigure(HDC hdc, const Box& b, const Bucket& k) {
    MoveToEx(hdc, b.L, b.T, nullptr);
    // The bottom spans L+e to R (W-e wide) while the rim spans L to R+e, so the bucket narrows
    // downward.
    LineTo(hdc, b.L + k.e, b.B);
    // Both control points sit halfway between B and yb. With the example numbers the curve bottoms
    // out at (100+3·120+3·120+100)/8 = 115, below the straight sides' ends.
    BezierTo(hdc, (b.L + k.e + k.c) / 2, (b.B + k.yb) / 2, (k.c + b.R) / 2, (b.B + k.yb) / 2, b.R, b.B);
    LineTo(hdc, b.R + k.e, b.T);
    // The far rim's controls sit l/2 above T (T-30 in the example), so it bows upward and closes
    // the figure at its start point. The near rim, stroked separately in DrawShape, bows the other
    // way.
    BezierTo(hdc, (k.c + b.R + k.e) / 2, (2 * b.T - k.l) / 2, (b.L + k.c) / 2, (2 * b.T - k.l) / 2, b.L, b.T);
}

}  // namespace

CShapeElement* CreateMechanicsBody(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace mechanicsid;
    switch (id) {
    case kPointedBlock: return new CShapePointedBlock(d, p);
    case kBucket: return new CShapeBucket(d, p);
    case kBullet: return new CShapeBullet(d, p);
    case kMassBall: return new CShapeMassBall(d, p);
    case kHookedBox: return new CShapeHookedBox(d, p);
    case kDoubleHookedBox: return new CShapeDoubleHookedBox(d, p);
    case kHangingBox: return new CShapeHangingBox(d, p);
    case kRuler: return new CShapeRuler(d, p);
    case kFixedSurface: return new CShapeFixedSurface(d, p);
    // Any other id gives null, which lets CreateMechanicsShape go on to the figure ids.
    default: return nullptr;
    }
}

// --- figures -------------------------------------------------------------------------------------------

std::vector<POINT> mechanicsbody::PointedBlock(POINT p0, POINT p1, int g) {
    const int D = BodyDistance(p0, p1);
    // Every vertex is placed from p1 with Q, so -D reaches p0. Worked with g=10 and D=100: the tip
    // is p0, the sides start 30 from p0 at ±10 across, run to 5 short of p1, and bevel to ±5 at
    // p1.
    return {Q(p0, p1, -D, 0),       Q(p0, p1, 3 * g - D, g), Q(p0, p1, -(g / 2), g),  Q(p0, p1, 0, g / 2),
            Q(p0, p1, 0, -(g / 2)), Q(p0, p1, -(g / 2), -g), Q(p0, p1, 3 * g - D, -g)};
}

int mechanicsbody::RulerWidth(POINT p0, POINT p1, int least) {
    // Worked: a length of 500 gives 50. A length of 200 gives 20, so `least` wins there.
    return std::max(BodyDistance(p0, p1) / 10, least);
}

std::vector<POINT> mechanicsbody::RulerBody(POINT p0, POINT p1, int h) {
    const int D = BodyDistance(p0, p1);
    // p0 and p1 form one long edge and the other two corners are the same ends moved h across.
    // Tick marks drawn from the p0-p1 edge with positive offsets therefore land on the body.
    return {p0, Q(p0, p1, -D, h), Q(p0, p1, 0, h), p1};
}

std::vector<POINT> mechanicsbody::Bullet(POINT c, int a) {
    // The figure is axis-aligned around c. The body runs from 2a left of c to a right of it and is
    // 2a high, and the nose ends 2a right of c. With a=3 that is x from c-6 to c+3 and a tip at
    // c+6.
    return {{c.x - 2 * a, c.y - a}, {c.x - 2 * a, c.y + a}, {c.x + a, c.y + a}, {c.x + 2 * a, c.y}, {c.x + a, c.y - a}};
}

std::vector<POINT> mechanicsbody::BoxBody(POINT p0, POINT p1, bool twoHooks) {
    // The two points are copied into a CPointList only to reuse Box, so the drag's direction does
    // not matter.
    CPointList pts;
    pts.Add(p0.x, p0.y);
    pts.Add(p1.x, p1.y);
    const Box b(&pts);
    // Worked with H=90: one hook gives a body from T+30 down to B. Two hooks stop it at B-30,
    // leaving the bottom third for the lower hook.
    const int bottom = twoHooks ? b.B - b.H / 3 : b.B;
    return {{b.L, b.T + b.H / 3}, {b.L, bottom}, {b.R, bottom}, {b.R, b.T + b.H / 3}};
}

// --- pointed block ---------------------------------------------------------------------------------------

void CShapePointedBlock::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                   UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    // g is in device units for drawing. RecalcBounds builds the same vertices with the twips
    // length, so the bounds match.
    const int g = ScaleLineWidth(pDC, zoom, mechanicsid::kBlockUnits);
    const std::vector<POINT> v = mechanicsbody::PointedBlock(p0, p1, g);
    FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, v.data(), (int)v.size());
    if (Measuring()) {
        const int D = BodyDistance(p0, p1);
        // b walks back from p0 along p1->p0, whose right-hand side is the opposite of p0->p1's.
        // The negated offset therefore puts both ends g+1 beyond the same side of the block.
        const POINT a = Q(p0, p1, -D, g + 1), b = Q(p1, p0, -D, -(g + 1));
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

void CShapePointedBlock::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const std::vector<POINT> v = mechanicsbody::PointedBlock(ListPoint(pts, 0), ListPoint(pts, 1),
                                                             ScaleLineWidth(pDC, zoom, mechanicsid::kBlockUnits));
    AddPolylinePath(pDC, zoom, v.data(), (int)v.size());
}

int CShapePointedBlock::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    // The bounds come from the seven vertices rather than the two dragged points, so the tip and
    // both sides lie inside.
    return SettleAtBox(ShiftPointsToBox(mechanicsbody::PointedBlock(ListPoint(&points, 0), ListPoint(&points, 1),
                                                                    LineUnitsTwips(mechanicsid::kBlockUnits)),
                                        false));
}

// --- bucket ----------------------------------------------------------------------------------------------

void CShapeBucket::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16 fillStyle,
                             COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const Box b(pts);
    const Bucket k(b);
    // The filled figure always uses the thin line; the line-style argument is not read. Only the
    // far rim closes the fill, so the near rim and the handle are stroked afterwards and stay
    // outside it.
    StrokeAndFillFigure(pDC, zoom, kThinLine, lineColour, fillStyle, fillColour,
                        [&](HDC h) { AddBucketFigure(h, b, k); });
    CPenSelector pen(pDC, zoom, kThinLine, lineColour);
    MoveToEx(hdc, b.L, b.T, nullptr);
    // The near half of the rim, then the handle arching above the opening.
    BezierTo(hdc, (b.L + k.c) / 2, (2 * b.T + k.l) / 2, (k.c + b.R + k.e) / 2, (2 * b.T + k.l) / 2, b.R + k.e, b.T);
    // The handle's controls rise 3l/2 above T (T-90 in the example), and the curve returns to
    // (L,T).
    BezierTo(hdc, (k.c + b.R + k.e) / 2, (2 * b.T - 3 * k.l) / 2, (b.L + k.c) / 2, (2 * b.T - 3 * k.l) / 2, b.L, b.T);
    pen.RestoreSelection(pDC);
}

void CShapeBucket::AddOutlinePath(CDC* pDC, double, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const Box b(pts);
    // The winding mode is set only while the figure is added, and the caller's mode is restored
    // right after.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    AddBucketFigure(hdc, b, Bucket(b));
    SetPolyFillMode(hdc, oldMode);
}

int CShapeBucket::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const Box b(&points);
    const Bucket k(b);
    return SettleAtBox(
        ShiftPointsToBox({POINT{b.L, b.T - k.l}, POINT{b.R + k.e, ((b.W - k.e) / 2 + 2 * b.B) / 2}}, false));
}

// --- bullet and ball -------------------------------------------------------------------------------------

void CShapeBullet::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                             UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    const std::vector<POINT> v =
        mechanicsbody::Bullet(ListPoint(pts, 0), ScaleLineWidth(pDC, zoom, mechanicsid::kBulletUnits));
    FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, v.data(), (int)v.size());
}

void CShapeBullet::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    const std::vector<POINT> v =
        mechanicsbody::Bullet(ListPoint(pts, 0), ScaleLineWidth(pDC, zoom, mechanicsid::kBulletUnits));
    AddPolylinePath(pDC, zoom, v.data(), (int)v.size());
}

int CShapeBullet::RecalcBounds() {
    if (points.GetCount() < 1) return CShapeElement::RecalcBounds();
    return SettleAtBox(ShiftPointsToBox(
        mechanicsbody::Bullet(ListPoint(&points, 0), LineUnitsTwips(mechanicsid::kBulletUnits)), false));
}

void CShapeMassBall::DefaultLabels() {
    SetLetterLabels(*this, L"M");
}

void CShapeMassBall::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                               UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT c = ListPoint(pts, 0);
    // r is the fixed radius in device units, and the label is centred on the click whatever the
    // ball's size.
    const int r = ScaleLineWidth(pDC, zoom, mechanicsid::kBallUnits);
    {
        // The brush and pen live in their own block, so both are restored before the label is
        // drawn.
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        Ellipse(hdc, c.x - r, c.y - r, c.x + r, c.y + r);
        pen.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
    }
    // An empty first label leaves just the ball.
    if (!labels[0].IsEmpty()) {
        CSize size;
        MeasureLabel(size, pDC, zoom, labels[0]);
        DrawLabel(pDC, c.x - size.cx / 2, c.y - size.cy / 2, zoom, labels[0], lineColour);
    }
}

void CShapeMassBall::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 1) return;
    const POINT c = ListPoint(pts, 0);
    const int r = ScaleLineWidth(pDC, zoom, mechanicsid::kBallUnits);
    Ellipse(pDC->GetSafeHdc(), c.x - r, c.y - r, c.x + r, c.y + r);
}

int CShapeMassBall::RecalcBounds() {
    if (points.GetCount() < 1) return CShapeElement::RecalcBounds();
    const POINT c = ListPoint(&points, 0);
    const int r = LineUnitsTwips(mechanicsid::kBallUnits);
    return SettleAtBox(ShiftPointsToBox({POINT{c.x - r, c.y - r}, POINT{c.x + r, c.y + r}}, false));
}

// --- boxes -----------------------------------------------------------------------------------------------

void CShapeHookedBox::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    // All three box ids share this class, and shapeId picks the hook layout.
    const bool twoHooks = shapeId == mechanicsid::kDoubleHookedBox;
    const std::vector<POINT> body = mechanicsbody::BoxBody(ListPoint(pts, 0), ListPoint(pts, 1), twoHooks);
    FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, body.data(), (int)body.size());
    const Box b(pts);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int oldDirection = GetArcDirection(hdc);
    // The hanging box draws two strings from H/9 down to the body's top at H/3, spreading outward,
    // and then a hanger above them.
    if (shapeId == mechanicsid::kHangingBox) {
        BodyLine(hdc, {b.L + b.W * 3 / 8, b.T + b.H / 9}, {b.L + b.W / 3, b.T + b.H / 3});
        BodyLine(hdc, {b.L + b.W * 5 / 8, b.T + b.H / 9}, {b.L + b.W * 2 / 3, b.T + b.H / 3});
        SetArcDirection(hdc, AD_CLOCKWISE);
        MoveToEx(hdc, b.L + b.W / 4, b.T + b.H / 9, nullptr);
        // The arc's box is the top 2H/9 of the frame between W/4 and 3W/4. Both of its ends lie at
        // that box's middle height H/9, so the arc is half of that ellipse. The line back to W/4
        // then closes the hanger with a straight bar.
        ArcTo(hdc, b.L + b.W / 4, b.T, b.L + b.W * 3 / 4, b.T + 2 * b.H / 9, b.L + b.W / 4, b.T + b.H / 9,
              b.L + b.W * 3 / 4, b.T + b.H / 9);
        LineTo(hdc, b.L + b.W * 3 / 4, b.T + b.H / 9);
        LineTo(hdc, b.L + b.W / 4, b.T + b.H / 9);
    } else {
        // Worked with H=90: h3=30 and h9=10. The stem rises from the body's top at T+30 to T+20,
        // and the hook's ellipse fills T to T+20 between W/3 and 2W/3.
        const int h3 = b.H / 3, h9 = b.H / 9, xc = b.L + b.W / 2;
        SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
        MoveToEx(hdc, xc, b.T + h3, nullptr);
        LineTo(hdc, xc, b.T + h3 - h9);
        // The arc starts at the stem's top, which is the bottom of that ellipse. It runs
        // counterclockwise to the direction of (W/3, T+10), the ellipse's left middle.
        ArcTo(hdc, b.L + b.W / 3, b.T, b.L + b.W * 2 / 3, b.T + 2 * h3 / 3, xc, b.T + h3 - h9, b.L + b.W / 3,
              b.T + h3 - 2 * h9);
        if (twoHooks) {
            // The lower hook mirrors the upper one. A stem runs from the body's bottom at B-30
            // down to B-20, then an arc in the ellipse filling B-20 to B ends toward that
            // ellipse's right middle.
            MoveToEx(hdc, xc, b.B - h3, nullptr);
            LineTo(hdc, xc, b.B - 2 * h3 / 3);
            ArcTo(hdc, b.L + b.W / 3, b.B - 2 * h3 / 3, b.L + b.W * 2 / 3, b.B, xc, b.B - 2 * h3 / 3, b.L + b.W * 2 / 3,
                  b.B - h9);
        }
    }
    // The saved arc direction and then the pen are put back before the size marks are drawn.
    SetArcDirection(hdc, oldDirection);
    pen.RestoreSelection(pDC);
    DrawSizeMarks(pDC, zoom, pts);
}

void CShapeHookedBox::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const std::vector<POINT> body =
        mechanicsbody::BoxBody(ListPoint(pts, 0), ListPoint(pts, 1), shapeId == mechanicsid::kDoubleHookedBox);
    AddPolylinePath(pDC, zoom, body.data(), (int)body.size());
}

// --- ruler -----------------------------------------------------------------------------------------------

void CShapeRuler::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                            UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    // h is at least the scaled kRulerUnits and grows to a tenth of the length.
    const int h = mechanicsbody::RulerWidth(p0, p1, ScaleLineWidth(pDC, zoom, mechanicsid::kRulerUnits));
    const std::vector<POINT> body = mechanicsbody::RulerBody(p0, p1, h);
    FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, body.data(), (int)body.size());
    CPenSelector pen(pDC, zoom, kThinLine, lineColour);
    const int D = BodyDistance(p0, p1);
    // o is the tick spacing: the tick pen's width plus two scaled line units.
    const int o = pen.GetWidth() + ScaleLineWidth(pDC, zoom, 2);
    // c ticks fit in the length less one width h. The o > 0 test keeps a zero spacing out of the
    // division.
    const int c = o > 0 ? (D - h) / o : 0;
    const int a = 2 * h / 5, b = 2 * a / 3, s = a * 4 / 9;
    // s0 = -(D + o·c)/2 centres the ticks. Worked: D=300, h=30 and o=3 give c=90 and s0=-285, so
    // the ticks run from 15 past p0 to 18 short of p1.
    const int s0 = (o * c - D) / 2 - o * c;
    for (int i = 0; i < c; ++i) {
        // Every tenth tick is the longest (a=2h/5), each fifth between them gets b=2a/3, and the
        // rest get s=4a/9. With h=30 those lengths are 12, 8 and 5.
        const int length = i % 10 == 0 ? a : (i % 10 == 5 ? b : s);
        BodyLine(hdc, Q(p0, p1, s0 + i * o, 0), Q(p0, p1, s0 + i * o, length));
    }
    pen.RestoreSelection(pDC);
}

void CShapeRuler::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int h = mechanicsbody::RulerWidth(p0, p1, ScaleLineWidth(pDC, zoom, mechanicsid::kRulerUnits));
    const std::vector<POINT> body = mechanicsbody::RulerBody(p0, p1, h);
    AddPolylinePath(pDC, zoom, body.data(), (int)body.size());
}

int CShapeRuler::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1);
    // The bounds use the twips length, so the rectangle matches what DrawShape builds from device
    // lengths.
    const int h = mechanicsbody::RulerWidth(p0, p1, LineUnitsTwips(mechanicsid::kRulerUnits));
    return SettleAtBox(ShiftPointsToBox(mechanicsbody::RulerBody(p0, p1, h), false));
}

// --- fixed surface ---------------------------------------------------------------------------------------

void CShapeFixedSurface::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                   UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    BodyLine(hdc, p0, p1);
    // The stroke pitch scales with the pen: eight pen widths, or eight units for a zero-width pen.
    const int step = 8 * std::max(pen.GetWidth(), 1);
    // Worked: D=100 with a 1-unit pen gives step 8 and c=12 strokes, covering 96 of the line and
    // leaving the last 4 bare.
    const int D = BodyDistance(p0, p1), c = D / step, len = ScaleLineWidth(pDC, zoom, mechanicsid::kHatchUnits);
    // Stroke i starts on the line i·step from p0 and slants one step further toward p1 while
    // moving len across.
    for (int i = 0; i < c; ++i) BodyLine(hdc, Q(p0, p1, -i * step, 0), Q(p0, p1, -(i + 1) * step, len));
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        // Both dimension ends sit step across on the strokes' side, using the same
        // reversed-direction trick as the pointed block's measure.
        const POINT a = Q(p0, p1, -D, step), b = Q(p1, p0, -D, -step);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}
