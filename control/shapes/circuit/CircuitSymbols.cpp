/*
 * Draws the circuit symbols as shapes spanned by two points, or three for the stepped wires and
 * the current arrow. CCircuitShape::DrawShape copies the points and lets the subclass snap them.
 * It then orders them into a CircuitSegment through Ends and hands the subclass's Body a Pen
 * bundle: device context, zoom, colours, segment and pen width. RecalcBounds snaps the stored
 * points in place and asks Figure for the extreme points in twips. Bodies place everything with
 * CircuitSegment::F, as offsets along and across the segment, so one drawing serves both
 * horizontal and vertical wires; CreateCircuitSymbol picks the class for each id.
 */
#include "control/shapes/circuit/CircuitSymbols.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "control/base/Cp936.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"

namespace {

constexpr int kSymbolPen = 7;  // solid, 2 units
constexpr int kDottedPen = 4;
constexpr int kHeavyPen = 8;  // solid, 4 units
constexpr double kPi = 3.1415926;
constexpr int kBendRoom = 60;   // twips a dragged bend keeps from the wire's ends
constexpr int kArrowRoom = 10;  // twips the current arrow keeps from the wire's ends

// Copies a CPoint returned by the geometry helpers into a plain POINT.
POINT CircuitPt(CPoint p) {
    return POINT{p.x, p.y};
}

// A half turn of radius r from `from` to `to` (opposite ends of a diameter), drawn
// anticlockwise on the screen: it bulges to the left of the direction from -> to.
void HalfTurn(HDC hdc, POINT from, POINT to) {
    // Example: from (0, 0) to (12, 0) gives radius 6 and the box (0, -6)-(12, 6). The arc's start
    // and end are the two points themselves. The previous arc direction is restored afterwards, so
    // later drawing on the same context is unaffected.
    const int l = std::min(from.x, to.x), r = std::max(from.x, to.x);
    const int t = std::min(from.y, to.y), b = std::max(from.y, to.y);
    const int rad = std::max(r - l, b - t) / 2;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const int old = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    Arc(hdc, cx - rad, cy - rad, cx + rad, cy + rad, from.x, from.y, to.x, to.y);
    SetArcDirection(hdc, old);
}

void Line(HDC hdc, POINT a, POINT b) {
    // Leaves the current position at b.
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
}

}  // namespace

void SnapSegment(POINT p0, POINT& p1) {
    // The larger of the two offsets decides. (0, 0) and (10, 4) make point 1 (10, 0); a tie such
    // as (5, 5) counts as vertical and gives (0, 5).
    if (std::abs(p0.y - p1.y) < std::abs(p0.x - p1.x))
        p1.y = p0.y;
    else
        p1.x = p0.x;
}

CircuitSegment::CircuitSegment(POINT a, POINT b) : A(a), B(b) {
    // A zero-length segment counts as horizontal, as does any segment with equal y.
    L = PointDistance(a.x, a.y, b.x, b.y);
    horizontal = a.y == b.y;
}

POINT CircuitSegment::F(int a, int b) const {
    // As the bodies use it, F(a, 0) lies on the axis with a = 0 at B and a = -L at A, so -L / 2 is
    // the middle. b offsets across the axis, measured relative to the segment's direction.
    return CircuitPt(RotateOffset(A.x, A.y, B.x, B.y, a, b));
}

POINT CircuitSegment::FromA(int a, int b) const {
    // The mirror of F, measured from A toward B. Measure pairs F(-L, k) with FromA(-L, -k) to get
    // two points on the same side of the wire.
    return CircuitPt(RotateOffset(B.x, B.y, A.x, A.y, a, b));
}

// The frame ---------------------------------------------------------------------------

int CCircuitShape::Pen::S(int n) const {
    // Scales a length in line units to device units at the zoom, the way pen widths are scaled.
    // Every symbol dimension goes through it, so symbols grow with the zoom.
    return ScaleLineWidth(dc, zoom, n);
}

void CCircuitShape::Pen::Line(POINT a, POINT b) const {
    ::Line(dc->GetSafeHdc(), a, b);
}

void CCircuitShape::Pen::Poly(std::initializer_list<POINT> pts) const {
    // The first point only moves the pen; an empty list draws nothing.
    HDC hdc = dc->GetSafeHdc();
    bool first = true;
    for (POINT p : pts) {
        if (first)
            MoveToEx(hdc, p.x, p.y, nullptr);
        else
            LineTo(hdc, p.x, p.y);
        first = false;
    }
}

void CCircuitShape::Pen::StartEnd(POINT q) const {
    // The shape's start mark sits at A, aimed along the direction from A to q (usually the inner
    // end of the lead), at width w.
    shape->DrawLineEnd(dc, zoom, seg.A.x, seg.A.y, q.x, q.y, shape->startEnd, colour, w);
}

void CCircuitShape::Pen::EndEnd(POINT q) const {
    // The end mark sits at B, aimed from q toward B.
    shape->DrawLineEndEx(dc, zoom, q.x, q.y, seg.B.x, seg.B.y, shape->endEnd, colour, w);
}

void CCircuitShape::Pen::Label(POINT c, int gap, bool opposite, int index) const {
    const CString& text = shape->labels[index];
    // Labels with empty text are skipped. The text is measured so it can be centred on c along the
    // wire and kept gap away across it.
    if (text.IsEmpty()) return;
    CSize size;
    shape->MeasureLabel(size, dc, zoom, text);
    const int tw = size.cx, th = size.cy;
    POINT at;
    // Horizontal wires put the label at greater y than c, or at smaller y when opposite. Vertical
    // wires put it left of c, or right when opposite. Example: c (100, 50), gap 2 and text 20 × 10
    // give (90, 52) by default and (90, 38) opposite.
    if (seg.horizontal)
        at = opposite ? POINT{c.x - tw / 2, c.y - gap - th} : POINT{c.x - tw / 2, c.y + gap};
    else
        at = opposite ? POINT{c.x + gap, c.y - th / 2} : POINT{c.x - gap - tw, c.y - th / 2};
    shape->DrawLabel(dc, at.x, at.y, zoom, text, colour);
}

void CCircuitShape::Pen::Measure(int k) const {
    // Draws nothing unless the shape is measuring. The dimension runs the whole length of the
    // wire, k across it.
    if (!shape->Measuring()) return;
    const POINT a = seg.F(-seg.L, k), b = seg.FromA(-seg.L, -k);
    shape->DrawDimension(dc, zoom, a.x, a.y, b.x, b.y, 0);
}

void CCircuitShape::Pen::Thickened(int code, std::initializer_list<std::pair<POINT, POINT>> plates) const {
    CPenSelector pen(dc, zoom, code, colour);
    // Each plate is drawn (3w)/2 times, shifted one device unit further along the wire on each
    // pass, so plates look heavier than the leads. w 2 gives three passes at offsets 0, 1 and 2; w
    // 1 gives one pass.
    const int passes = (3 * w) / 2;
    for (int i = 0; i < passes; ++i)
        for (const auto& [a, b] : plates) {
            const int dx = seg.horizontal ? i : 0, dy = seg.horizontal ? 0 : i;
            Line(POINT{a.x + dx, a.y + dy}, POINT{b.x + dx, b.y + dy});
        }
    pen.RestoreSelection(dc);
}

void CCircuitShape::DefaultLabels() {
    CShapeElement::DefaultLabels();
    // A symbol with a letter shows it as its only label; a null letter keeps whatever the base
    // class set.
    if (!m_letter) return;
    labels[0] = m_letter;
    labelCount = 1;
}

CircuitSegment CCircuitShape::Ends(POINT p0, POINT p1) {
    // With ordering on, A becomes the end with smaller x, or smaller y when x is equal, so
    // dragging either way gives the same drawing: (100, 0) to (0, 0) yields A (0, 0).
    if (m_ordered && (p1.x < p0.x || (p1.x == p0.x && p1.y < p0.y))) std::swap(p0, p1);
    return CircuitSegment(p0, p1);
}

void CCircuitShape::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                              COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    POINT p0 = pts->GetPoint(0), p1 = pts->GetPoint(1);
    // Snaps the copies only; the stored points change in RecalcBounds.
    Snap(p0, p1);
    Pen pen{this, pDC, zoom, lineColour, fillColour, Ends(p0, p1)};
    // Every symbol draws with kSymbolPen in the line colour; the line-style and fill-style
    // arguments are not used.
    CPenSelector symbol(pDC, zoom, kSymbolPen, lineColour);
    // Kept at least 1, so pass counts and gaps built from multiples of w never drop to zero at
    // small zooms.
    pen.w = std::max(symbol.GetWidth(), 1);
    Body(pen);
    symbol.RestoreSelection(pDC);
}

int CCircuitShape::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    POINT* p0 = points.GetPointRef(0);
    POINT* p1 = points.GetPointRef(1);
    // Unlike DrawShape, this snaps the stored points in place, so point 1 is kept in its snapped
    // position.
    Snap(*p0, *p1);
    std::vector<POINT> figure;
    // Figure gets the stored points in their stored order, not in Ends' order, with lengths
    // converted to twips so the bounds do not depend on the zoom. The points it returns go to
    // RecalcWithDerived.
    Figure(
        CircuitSegment(*p0, *p1), [this](int n) { return LineUnitsTwips(n); }, figure);
    return RecalcWithDerived(figure);
}

// Ground, antenna, bell, switches, capacitors, cells, batteries and coils ---------------------

namespace {

// Ground and antenna stand vertical whatever the drag.
class CVerticalSymbol : public CCircuitShape {
protected:
    using CCircuitShape::CCircuitShape;
    // Point 1 takes point 0's x, whatever the drag's horizontal extent.
    void Snap(POINT p0, POINT& p1) override { p1.x = p0.x; }
    // A is the upper end and B the lower, both on point 0's x, whichever way the drag ran.
    CircuitSegment Ends(POINT p0, POINT p1) override {
        return CircuitSegment(POINT{p0.x, std::min(p0.y, p1.y)}, POINT{p0.x, std::max(p0.y, p1.y)});
    }
};

}  // namespace

class CShapeGround : public CVerticalSymbol {
public:
    CShapeGround(CDocContext* d, CDocElement* p) : CVerticalSymbol(d, p, circuitid::kGround, nullptr, 1, 0) {}

protected:
    void Body(Pen& g) override {
        const int x = g.seg.A.x, top = g.seg.A.y, bottom = g.seg.B.y;
        const int s8 = g.S(8), s5 = g.S(5), s2 = g.S(2), w = g.w;
        // A stem runs from the top down to yb, then three bars follow, each 2·S(2) below the last,
        // with half-widths S(8), S(5) and S(2). Each bar starts w further left than it ends right.
        // With S(2) = 2, yb is 10 above the bottom and the bars lie 10, 6 and 2 above it.
        const int yb = bottom - 5 * s2;
        g.Line({x, top}, {x, yb});
        g.Line({x - w - s8, yb}, {x + s8, yb});
        g.Line({x - w - s5, yb + 2 * s2}, {x + s5, yb + 2 * s2});
        g.Line({x - w - s2, yb + 4 * s2}, {x + s2, yb + 4 * s2});
        // The start mark sits at the top, aimed down the stem.
        DrawLineEnd(g.dc, g.zoom, x, top, x, yb, startEnd, g.colour, w);
        if (Measuring()) {
            const int l = PointDistance(x, top, x, yb);
            // The dimension spans the stem only, S(8) to the side.
            const CPoint a = RotateOffset(x, top, x, yb, -l, s8), b = RotateOffset(x, yb, x, top, -l, -s8);
            DrawDimension(g.dc, g.zoom, a.x, a.y, b.x, b.y, 0);
        }
    }
    void Figure(const CircuitSegment& s, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        // Adds only the widest bar's reach, at point 0's height, with 20 more twips on the left.
        out = {{s.A.x - t(8) - 20, s.A.y}, {s.A.x + t(8), s.A.y}};
    }
};

class CShapeAntenna : public CVerticalSymbol {
public:
    CShapeAntenna(CDocContext* d, CDocElement* p) : CVerticalSymbol(d, p, circuitid::kAntenna, nullptr, 0, 1) {}

protected:
    void Body(Pen& g) override {
        const int x = g.seg.A.x, top = g.seg.A.y, bottom = g.seg.B.y;
        // d is S(10) divided by √2 and truncated: S(10) = 10 gives d = 7.
        const int s = g.S(10), d = (int)(s / std::sqrt(2.0));
        g.Line({x, top}, {x, bottom});
        // The two arms meet the mast S(10) below the top and rise by d outward on each side; the
        // left arm reaches w further out.
        g.Poly({{x - g.w - d, top + s - d}, {x, top + s}, {x + d, top + s - d}});
        // The end mark goes at the bottom, aimed from the top.
        DrawLineEndEx(g.dc, g.zoom, x, top, x, bottom, endEnd, g.colour, g.w);
        if (Measuring()) DrawDimension(g.dc, g.zoom, x - d, top, x - d, bottom, 0);
    }
    void Figure(const CircuitSegment& s, const std::function<int(int)>& u, std::vector<POINT>& out) override {
        // Takes the smaller y as the top, since the stored points reach Figure unordered.
        const int x = s.A.x, top = std::min(s.A.y, s.B.y), t = u(10), e = (int)(t / std::sqrt(2.0));
        out = {{x - e - 20, top + t - e}, {x, top + t}, {x + e, top + t - e}};
    }
};

// The bell and the loudspeaker: two bent leads and a figure on the bar between them.
class CShapeBellOrSpeaker : public CCircuitShape {
public:
    CShapeBellOrSpeaker(CDocContext* d, CDocElement* p, UINT16 id)
        : CCircuitShape(d, p, id, id == circuitid::kElectricBell ? L"A" : L"Y", 1, 1, true) {}

protected:
    // lo and hi are where the leads turn across. a1 and a2 bound the figure, q wider on each side.
    // h is how far the leads run across the axis.
    struct Units {
        int lo, hi, a1, a2, h;
    };
    static Units Of(int L, int h, int q, int s) {
        // Example: L 100, s 8 and q 4 give lo -54, hi -46, a1 -58 and a2 -42, all measured from B,
        // so the figure is centred on the wire's middle.
        const int lo = -L / 2 - s / 2, hi = -L / 2 + s / 2;
        return {lo, hi, lo - q, hi + q, h};
    }
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        const Units u = Of(f.L, g.S(5), g.S(4), g.S(8));
        const int h = u.h;
        // Each lead runs from its end along the axis to lo or hi, then turns h across.
        g.Poly({f.A, f.F(u.lo, 0), f.F(u.lo, -h)});
        g.Poly({f.B, f.F(u.hi, 0), f.F(u.hi, -h)});
        g.StartEnd(f.F(u.lo, 0));
        g.EndEnd(f.F(u.hi, 0));
        if (shapeId == circuitid::kElectricBell) {
            // The bell is half a circle of radius r, centred on the figure's base between a1 and
            // a2; with a1 -58 and a2 -42, r is 8. The four points below are the corners of its
            // square, gathered into a left-top-right-bottom box whatever the segment's direction.
            const int r = (u.a2 - u.a1) / 2;
            const POINT c[4] = {f.F(u.a1, -h + r), f.F(u.a1, -h - r), f.F(u.a2, -h - r), f.F(u.a2, -h + r)};
            int l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
            for (POINT p : c)
                l = std::min(l, (int)p.x), t = std::min(t, (int)p.y), rr = std::max(rr, (int)p.x),
                b = std::max(b, (int)p.y);
            HDC hdc = g.dc->GetSafeHdc();
            const int old = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
            const POINT from = f.F(u.a2, -h), to = f.F(u.a1, -h);
            // Drawing anticlockwise from a2's end to a1's end picks which half is drawn; the
            // straight line after it closes the half circle.
            Arc(hdc, l, t, rr, b, from.x, from.y, to.x, to.y);
            SetArcDirection(hdc, old);
            g.Line(f.F(u.a1, -h), f.F(u.a2, -h));
        } else {
            // The loudspeaker: a box from h to 2h across, between a1 and a2, then a cone flaring h
            // past each side out to 3h.
            g.Poly({f.F(u.a1, -h), f.F(u.a1, -2 * h), f.F(u.a2, -2 * h), f.F(u.a2, -h), f.F(u.a1, -h)});
            g.Poly({f.F(u.a1, -2 * h), f.F(u.a1 - h, -3 * h), f.F(u.a2 + h, -3 * h), f.F(u.a2, -2 * h)});
        }
        g.Label(f.M(), g.S(2));
        g.Measure(2);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const Units u = Of(f.L, t(5), t(4), t(8));
        const int h = u.h;
        // The same points as Body, in twips: the leads' turns, the base ends, and either the
        // bell's square or the loudspeaker's box and cone.
        out = {f.F(u.lo, -h), f.F(u.hi, -h), f.F(u.lo, 0), f.F(u.hi, 0), f.F(u.a1, -h), f.F(u.a2, -h)};
        if (shapeId == circuitid::kElectricBell) {
            const int r = (u.a2 - u.a1) / 2;
            for (POINT p : {f.F(u.a1, -h + r), f.F(u.a1, -h - r), f.F(u.a2, -h - r), f.F(u.a2, -h + r)})
                out.push_back(p);
        } else {
            for (POINT p : {f.F(u.a1, -2 * h), f.F(u.a2, -2 * h), f.F(u.a1 - h, -3 * h), f.F(u.a2 + h, -3 * h)})
                out.push_back(p);
        }
    }
};

class CShapeSwitch : public CCircuitShape {
public:
    CShapeSwitch(CDocContext* d, CDocElement* p, UINT16 id) : CCircuitShape(d, p, id, L"K", 1, 1, true) {}

protected:
    POINT BladeEnd(const CircuitSegment& f, int s, int c1) const {
        // The blade rises from the hinge at angle theta and is s long; the open switch's angle is
        // the larger, so its blade stands higher.
        const double theta = shapeId == circuitid::kSwitchOpen ? 0.5235987666666667 : 0.20943950666666666;
        return f.F(c1 + (int)(s * std::cos(theta)), -(int)(s * std::sin(theta)));
    }
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // The hinge c1 and the contact c2 are s = S(30) apart, centred on the wire's middle.
        const int s = g.S(30), w = g.w, c1 = -f.L / 2 - s / 2, c2 = -f.L / 2 + s / 2;
        const POINT e = BladeEnd(f, s, c1);
        // The leads stop 2w before the hinge and w after the contact, leaving room for the marks
        // drawn there.
        g.Line(f.A, f.F(c1 - 2 * w, 0));
        g.Line(f.F(c2 + w, 0), f.B);
        g.StartEnd(f.F(c1 - 2 * w, 0));
        g.EndEnd(f.F(c2 + w, 0));
        // The blade starts w along and w across from the hinge.
        g.Line(f.F(c1 + w, -w), e);
        const POINT hinge = f.F(c1, 0), contact = f.F(c2, 0);
        // Mark style 2 goes at the hinge, aimed from the blade's tip, and at the contact, aimed
        // from B.
        DrawLineEndEx(g.dc, g.zoom, e.x, e.y, hinge.x, hinge.y, 2, g.colour, w);
        DrawLineEndEx(g.dc, g.zoom, f.B.x, f.B.y, contact.x, contact.y, 2, g.colour, w);
        g.Label(f.M(), g.S(2));
        g.Measure(2 * w);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        // The bounds take the stored ends as they are, not ordered.
        const int s = t(30), c1 = -f.L / 2 - s / 2;
        out = {f.F(c1, 0), BladeEnd(f, s, c1), f.F(0, -t(5)), f.F(0, t(5))};
    }
};

class CShapeChangeoverSwitch : public CCircuitShape {
public:
    CShapeChangeoverSwitch(CDocContext* d, CDocElement* p, UINT16 id) : CCircuitShape(d, p, id, L"K", 1, 1, true) {}

protected:
    CircuitSegment Ends(POINT p0, POINT p1) override {
        // Only a horizontal right-to-left drag is reversed. A vertical switch keeps its drag
        // order, so which side the first terminal lies on follows the drag.
        if (p0.y == p1.y && p1.x < p0.x) std::swap(p0, p1);
        return CircuitSegment(p0, p1);
    }
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        const int s = g.S(30), w = g.w;
        // c1 is the hinge, s before B; t1 and t2 are the two terminals at B, s/2 to either side.
        const POINT c1 = f.F(-s, 0), t1 = f.F(0, -(s / 2)), t2 = f.F(0, s / 2);
        // The blade ends at the first terminal, at the second, or straight at B for the between
        // position.
        const POINT e = shapeId == circuitid::kChangeoverFirst    ? t1
                        : shapeId == circuitid::kChangeoverSecond ? t2
                                                                  : f.B;
        g.Line(f.A, f.F(-s - 2 * w, 0));
        g.StartEnd(f.F(-s - 2 * w, 0));
        g.Line(f.F(-s + w, -w), e);
        DrawLineEndEx(g.dc, g.zoom, e.x, e.y, c1.x, c1.y, 2, g.colour, w);
        // The terminal marks get a zero-length direction: the same point twice.
        DrawLineEndEx(g.dc, g.zoom, t1.x, t1.y, t1.x, t1.y, 2, g.colour, w);
        DrawLineEndEx(g.dc, g.zoom, t2.x, t2.y, t2.x, t2.y, 2, g.colour, w);
        g.Label(f.F(-(s / 2), 0), g.S(2));
        g.Measure(s / 2 + w);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        // The bounds reach S(20) to either side of B, covering both terminals.
        out = {f.F(0, -t(20)), f.F(0, t(20))};
    }
};

// The capacitor and what shares its plates and bounds.
class CCapacitorLike : public CCircuitShape {
protected:
    CCapacitorLike(CDocContext* d, CDocElement* p, UINT16 id, const wchar_t* letter)
        : CCircuitShape(d, p, id, letter, 1, 1) {}
    static void PlateEnds(const CircuitSegment& f, int t, std::vector<POINT>& out) {
        // Two plates t apart, centred on the wire's middle, each reaching t to either side.
        for (POINT p :
             {f.F(-f.L / 2 - t / 2, -t), f.F(-f.L / 2 - t / 2, t), f.F(-f.L / 2 + t / 2, -t), f.F(-f.L / 2 + t / 2, t)})
            out.push_back(p);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        PlateEnds(f, t(10), out);
    }
    // Leads to the plates a1 and a2 with their terminals.
    static void Leads(Pen& g, int a1, int a2) {
        const CircuitSegment& f = g.seg;
        g.Line(f.A, f.F(a1, 0));
        g.Line(f.F(a2, 0), f.B);
        g.StartEnd(f.F(a1, 0));
        g.EndEnd(f.F(a2, 0));
    }
};

class CShapeCapacitor : public CCapacitorLike {
public:
    CShapeCapacitor(CDocContext* d, CDocElement* p, UINT16 id = circuitid::kCapacitor)
        : CCapacitorLike(d, p, id, L"C") {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // Plates are gap = S(10) apart and reach gap across; L 100 and gap 10 put them at -55 and
        // -45.
        const int gap = g.S(10), a1 = -f.L / 2 - gap / 2, a2 = -f.L / 2 + gap / 2;
        Leads(g, a1, a2);
        if (shapeId == circuitid::kCapacitor) {
            g.Thickened(kThinLine, {{f.F(a1, -gap), f.F(a1, gap)}, {f.F(a2, -gap), f.F(a2, gap)}});
        } else {
            // The slanting stroke of the variable and trimmer capacitors spans a box from 1.5·gap
            // before the first plate, on one side, to 1.5·gap after the second, on the other.
            const POINT d1 = f.F(a1 - (3 * gap) / 2, -gap), d2 = f.F(a2 + (3 * gap) / 2, gap);
            const int x0 = std::min(d1.x, d2.x), x1 = std::max(d1.x, d2.x);
            const int y0 = std::min(d1.y, d2.y), y1 = std::max(d1.y, d2.y);
            // The stroke's ends are chosen by screen position. A horizontal wire runs it from the
            // smallest x and y to the largest; a vertical wire runs it from the smallest x with
            // the largest y to the largest x with the smallest y.
            const POINT start = f.horizontal ? POINT{x0, y0} : POINT{x0, y1};
            if (shapeId == circuitid::kVariableCapacitor) {
                const POINT end = f.horizontal ? POINT{x1, y1} : POINT{x1, y0};
                g.Line(start, end);
                // Arrow mark style 4 goes at the stroke's end, aimed from its start.
                DrawLineEndEx(g.dc, g.zoom, start.x, start.y, end.x, end.y, 4, g.colour, g.w);
                g.Thickened(kSymbolPen, {{f.F(a1, -gap), f.F(a1, gap)}, {f.F(a2, -gap), f.F(a2, gap)}});
            } else {
                // The trimmer's stroke stops t = S(2) short of the box corner. A bar reaching S(4)
                // to each side crosses it t/2 past its end.
                const int t = g.S(2);
                const POINT e = f.horizontal ? POINT{x1 - t, y1 - t} : POINT{x1 - t / 2, y0 - t};
                g.Line(start, e);
                g.Line(CircuitPt(RotateOffset(start.x, start.y, e.x, e.y, t / 2, -g.S(4))),
                       CircuitPt(RotateOffset(start.x, start.y, e.x, e.y, t / 2, g.S(4))));
                g.Thickened(kThinLine, {{f.F(a1, -gap), f.F(a1, gap)}, {f.F(a2, -gap), f.F(a2, gap)}});
            }
        }
        g.Label(f.M(), gap);
        g.Measure(gap);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& u, std::vector<POINT>& out) override {
        // Plain capacitors need only the plate ends; the other two add the slanting stroke's box
        // corners.
        const int t = u(10);
        PlateEnds(f, t, out);
        if (shapeId == circuitid::kCapacitor) return;
        const int a1 = -f.L / 2 - t / 2, a2 = -f.L / 2 + t / 2;
        out.push_back(f.F(a1 - (3 * t) / 2, -t));
        out.push_back(f.F(a2 + (3 * t) / 2, t));
    }
};

class CShapeElectrolyticCapacitor : public CCapacitorLike {
public:
    CShapeElectrolyticCapacitor(CDocContext* d, CDocElement* p)
        : CCapacitorLike(d, p, circuitid::kElectrolyticCapacitor, L"C") {}

protected:
    // Bounds come from the inherited plate ends of CCapacitorLike, using S(10).
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // The open plate is a box from b1 to b2 and the heavy plate a line at b3; with q 4 and L
        // 100 they sit at -58, -52 and -46.
        const int gap = g.S(9), q = g.S(4), b1 = -f.L / 2 - 2 * q, b2 = b1 + (3 * q) / 2, b3 = -f.L / 2 + q;
        Leads(g, b1, b3);
        g.Poly({f.F(b1, -gap), f.F(b1, gap), f.F(b2, gap), f.F(b2, -gap), f.F(b1, -gap)});
        {
            // The heavy pen is selected only for the second plate and restored before the label is
            // drawn.
            CPenSelector heavy(g.dc, g.zoom, kHeavyPen, g.colour);
            g.Line(f.F(b3, -gap), f.F(b3, gap));
            heavy.RestoreSelection(g.dc);
        }
        g.Label(f.M(), gap);
        g.Measure(gap);
    }
};

class CShapeCell : public CCapacitorLike {
public:
    CShapeCell(CDocContext* d, CDocElement* p) : CCapacitorLike(d, p, circuitid::kCell, L"E") {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // The long plate at p reaches gap across, the short one at q only n. Gap 10 gives m 4,
        // plates at -L/2 - 4 and -L/2 + 4, and n 4.
        const int gap = g.S(10), m = (2 * gap) / 5, p = -f.L / 2 - m, q = m - f.L / 2, n = gap - (3 * gap) / 5;
        Leads(g, p, q);
        g.Thickened(kThinLine, {{f.F(p, -gap), f.F(p, gap)}, {f.F(q, -n), f.F(q, n)}});
        g.Label(f.M(), gap);
        g.Measure(gap);
    }
};

class CShapeBattery : public CCapacitorLike {
public:
    CShapeBattery(CDocContext* d, CDocElement* p) : CCapacitorLike(d, p, circuitid::kBattery, L"E") {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        const int gap = g.S(10), h = g.S(5), e = g.S(6), s = g.S(30);
        // Four plates within s = S(30): long at p1 and p3, short at p2 and p4, with e = S(6)
        // between each pair.
        const int p1 = -f.L / 2 - s / 2, p2 = p1 + e, p4 = -f.L / 2 + s / 2, p3 = p4 - e;
        Leads(g, p1, p1 + s);
        {
            // The dotted pen is selected only for the line between the inner plates and restored
            // before the plates are drawn.
            CPenSelector dotted(g.dc, g.zoom, kDottedPen, g.colour);
            g.Line(f.F(p2, 0), f.F(p3, 0));
            dotted.RestoreSelection(g.dc);
        }
        g.Thickened(kThinLine, {{f.F(p1, -gap), f.F(p1, gap)},
                                {f.F(p2, -h), f.F(p2, h)},
                                {f.F(p3, -gap), f.F(p3, gap)},
                                {f.F(p4, -h), f.F(p4, h)}});
        g.Label(f.M(), gap);
        g.Measure(gap);
    }
};

class CShapeShadedResistor : public CCircuitShape {
public:
    CShapeShadedResistor(CDocContext* d, CDocElement* p)
        : CCircuitShape(d, p, circuitid::kShadedResistor, L"S", 1, 1) {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // A box s = S(30) long and s/5 to each side of the axis, centred on the wire's middle;
        // S(30) = 30 gives h 6.
        const int s = g.S(30), h = s / 5, lo = -f.L / 2 - s / 2, hi = -f.L / 2 + s / 2;
        // The brush in the line colour fills the shaded part; it stays selected until the end of
        // Body.
        CBrushSelector brush(g.dc, g.colour);
        g.Line(f.A, f.F(lo, 0));
        g.Line(f.F(hi, 0), f.B);
        g.StartEnd(f.F(lo, 0));
        g.EndEnd(f.F(hi, 0));
        g.Poly({f.F(lo, -h), f.F(lo, h), f.F(hi, h), f.F(hi, -h), f.F(lo, -h)});
        HDC hdc = g.dc->GetSafeHdc();
        // The triangle through three of the box's corners is built as a path and filled, shading
        // the half of the box on one side of its diagonal.
        BeginPath(hdc);
        g.Poly({f.F(lo, -h), f.F(lo, h), f.F(hi, -h), f.F(lo, -h)});
        EndPath(hdc);
        FillPath(hdc);
        AbortPath(hdc);
        g.Label(f.M(), h);
        g.Measure(h);
        brush.RestoreSelection(g.dc);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const int s = t(30), h = s / 5, lo = -f.L / 2 - s / 2, hi = -f.L / 2 + s / 2;
        out = {f.F(lo, -h), f.F(lo, h), f.F(hi, h), f.F(hi, -h)};
    }
};

class CShapeCoil : public CCircuitShape {
public:
    CShapeCoil(CDocContext* d, CDocElement* p, UINT16 id) : CCircuitShape(d, p, id, L"L", 0, 0) {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // Half turns of diameter D = 2r fill the wire from B toward A, and what is left over at A
        // stays bare. L 100 and S(6) 6 give D 12 and n 8 half turns covering 96, leaving 4.
        const int r = std::max(g.S(6), 1), D = 2 * r, n = f.L / D;
        for (int k = 0; k < n; ++k) HalfTurn(g.dc->GetSafeHdc(), f.F(-k * D, 0), f.F(-(k + 1) * D, 0));
        if (shapeId == circuitid::kCoilWithCore) g.Line(f.F(-n * D, -2 * r), f.F(0, -2 * r));
        const CString& text = labels[0];
        if (!text.IsEmpty()) {
            CSize size;
            MeasureLabel(size, g.dc, g.zoom, text);
            // The label centres on the middle of the turns, not on the middle of the wire.
            const POINT c = f.F(-((n * D) / 2), 0);
            const int s2 = g.S(2);
            POINT at;
            // The label's side depends on whether A comes before B along the wire.
            if (f.horizontal)
                at = f.A.x < f.B.x ? POINT{c.x - size.cx / 2, c.y + s2} : POINT{c.x - size.cx / 2, c.y - s2 - size.cy};
            else
                at = f.A.y < f.B.y ? POINT{c.x - s2 - size.cx, c.y - size.cy / 2} : POINT{c.x + s2, c.y - size.cy / 2};
            DrawLabel(g.dc, at.x, at.y, g.zoom, text, g.colour);
        }
        g.Measure(r);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const int r = std::max(t(6), 1), D = 2 * r, n = f.L / D;
        // Only the core line's ends, which lie as far across as the turns reach.
        out = {f.F(-n * D, -2 * r), f.F(0, -2 * r)};
    }
};

// The coil with leads: a U whose open side the drag direction picks; no snap.
class CShapeCoilWithLeads : public CCircuitShape {
public:
    CShapeCoilWithLeads(CDocContext* d, CDocElement* p, UINT16 id) : CCircuitShape(d, p, id, L"L", 0, 0) {}

    struct Layout {
        bool vertical;
        POINT start, end;  // the coil's axis
        int n;
        POINT bulge;  // unit step to the bulging side
        POINT lead1a, lead1b, lead2a, lead2b;
    };
    // Three layouts, chosen by drag direction. A downward drag gives a vertical coil on point 1's
    // x, a rightward drag a horizontal coil on point 1's y, and any other drag a horizontal coil
    // on point 0's y. The bulge always points away from the side the leads come from. Example: p0
    // (0, 0), p1 (50, 100) and D 12 give n 8, a coil from (50, 0) to (50, 96) bulging to +x, and
    // leads from x 0 to 50 at y 0 and 96.
    static Layout Lay(POINT p0, POINT p1, int D) {
        Layout l{};
        const int x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
        if (y0 < y1) {
            l.vertical = true;
            l.n = PointDistance(x1, y0, x1, y1) / D;
            const int ye = y0 + l.n * D;
            l.start = {x1, y0};
            l.end = {x1, ye};
            l.bulge = {x0 < x1 ? 1 : -1, 0};
            l.lead1a = {x0, y0}, l.lead1b = {x1, y0}, l.lead2a = {x0, ye}, l.lead2b = {x1, ye};
        } else if (x0 < x1) {
            // The turn count is truncated, so the coil can stop short of the drag's far end.
            l.n = (x1 - x0) / D;
            const int xe = x0 + l.n * D;
            l.start = {x0, y1};
            l.end = {xe, y1};
            l.bulge = {0, -1};
            l.lead1a = {x0, y0}, l.lead1b = {x0, y1}, l.lead2a = {xe, y0}, l.lead2b = {xe, y1};
        } else {
            l.n = (x0 - x1) / D;
            const int xe = x1 + l.n * D;
            l.start = {x1, y0};
            l.end = {xe, y0};
            l.bulge = {0, 1};
            l.lead1a = {xe, y1}, l.lead1b = {xe, y0}, l.lead2a = {x1, y1}, l.lead2b = {x1, y0};
        }
        return l;
    }

protected:
    // No snapping: the drag's corner decides the layout, so point 1 keeps both coordinates.
    void Snap(POINT, POINT&) override {}
    void Body(Pen& g) override {
        const POINT p0 = g.seg.A, p1 = g.seg.B;
        const int r = std::max(g.S(6), 1), D = 2 * r;
        const Layout l = Lay(p0, p1, D);
        HDC hdc = g.dc->GetSafeHdc();
        g.Line(l.lead1a, l.lead1b);
        g.Line(l.lead2a, l.lead2b);
        const POINT step = l.vertical ? POINT{0, D} : POINT{D, 0};
        for (int k = 0; k < l.n; ++k) {
            const POINT a{l.start.x + k * step.x, l.start.y + k * step.y};
            const POINT b{a.x + step.x, a.y + step.y};
            // Anticlockwise turns bulge to the left of their direction.
            const bool leftOfForward = l.vertical ? l.bulge.x > 0 : l.bulge.y > 0;
            if (leftOfForward)
                HalfTurn(hdc, a, b);
            else
                HalfTurn(hdc, b, a);
        }
        // The core lies 2r to the bulging side, r beyond the half turns' reach.
        if (shapeId == circuitid::kCoilWithLeadsCore)
            g.Line({l.start.x + 2 * r * l.bulge.x, l.start.y + 2 * r * l.bulge.y},
                   {l.end.x + 2 * r * l.bulge.x, l.end.y + 2 * r * l.bulge.y});
        const CString& text = labels[0];
        const int s2 = g.S(2);
        if (!text.IsEmpty()) {
            CSize size;
            MeasureLabel(size, g.dc, g.zoom, text);
            POINT at;
            // The label sits S(2) from the coil on the side the leads come from.
            if (l.vertical) {
                const POINT c{p1.x, p0.y + (l.n * D) / 2};
                at = p0.x < p1.x ? POINT{c.x - s2 - size.cx, c.y - size.cy / 2} : POINT{c.x + s2, c.y - size.cy / 2};
            } else {
                const int cx = l.start.x + (l.n * D) / 2;
                at = p0.x < p1.x ? POINT{cx - size.cx / 2, p1.y + s2} : POINT{cx - size.cx / 2, p0.y - s2 - size.cy};
            }
            DrawLabel(g.dc, at.x, at.y, g.zoom, text, g.colour);
        }
        // The dimension measures the coil's length along its axis, on point 0's side.
        if (Measuring()) {
            if (l.vertical)
                p0.x < p1.x ? DrawDimension(g.dc, g.zoom, p0.x, p0.y, p0.x, l.end.y, 0)
                            : DrawDimension(g.dc, g.zoom, p0.x, l.end.y, p0.x, p0.y, 0);
            else
                p0.x < p1.x ? DrawDimension(g.dc, g.zoom, p0.x, p0.y, l.end.x, p0.y, 0)
                            : DrawDimension(g.dc, g.zoom, l.end.x, p1.y, p1.x, p1.y, 0);
        }
    }
    CircuitSegment Ends(POINT p0, POINT p1) override {
        // Keeps the drag order, so Lay sees the points as dragged; horizontal is forced true.
        CircuitSegment s(p0, p1);
        s.horizontal = true;
        return s;
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        // The core line's ends on the bulging side, as far out as anything the coil draws.
        const int r = std::max(t(6), 1);
        const Layout l = Lay(f.A, f.B, 2 * r);
        out = {{l.start.x + 2 * r * l.bulge.x, l.start.y + 2 * r * l.bulge.y},
               {l.end.x + 2 * r * l.bulge.x, l.end.y + 2 * r * l.bulge.y}};
    }
};

// Wires, resistors, round meters, transistors and diodes ----------------------------------

class CShapeWire : public CCircuitShape {
public:
    CShapeWire(CDocContext* d, CDocElement* p) : CCircuitShape(d, p, circuitid::kWire, nullptr, 1, 1) {}
    // The box of the two points once point 1 is snapped.
    int RecalcBounds() override {
        // Snaps the stored point 1 in place, so a saved wire stays level or upright.
        if (points.GetCount() >= 2) SnapSegment(points.GetPoint(0), *points.GetPointRef(1));
        return CShapeElement::RecalcBounds();
    }

protected:
    void Body(Pen& g) override {
        // The start mark at A and the end mark at B both face along the whole wire.
        g.Line(g.seg.A, g.seg.B);
        g.StartEnd(g.seg.B);
        g.EndEnd(g.seg.A);
        g.Measure(2 * g.w);
    }
    // Adds nothing; the wire's RecalcBounds above never calls Figure.
    void Figure(const CircuitSegment&, const std::function<int(int)>&, std::vector<POINT>&) override {}
};

// Resistor, potentiometer and variable resistor: a box S(30) long.
class CShapeResistor : public CCircuitShape {
public:
    CShapeResistor(CDocContext* d, CDocElement* p, UINT16 id = circuitid::kResistor)
        : CCircuitShape(d, p, id, L"R", 1, id == circuitid::kPotentiometer ? 0 : 1) {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // The box is S = S(30) long and S/5 to each side of the axis.
        const int S = g.S(30), s5 = S / 5;
        // The potentiometer's box ends at B, with no lead on that side. A wiper S/2 long comes
        // down onto the box's edge with arrow mark style 4.
        if (shapeId == circuitid::kPotentiometer) {
            g.Line(f.A, f.F(-S, 0));
            g.StartEnd(f.F(-S, 0));
            g.Poly({f.F(-S, -s5), f.F(-S, s5), f.F(0, s5), f.F(0, -s5), f.F(-S, -s5)});
            const POINT a = f.F(-S / 2, -s5 - S / 2), b = f.F(-S / 2, -s5);
            g.Line(a, b);
            DrawLineEndEx(g.dc, g.zoom, a.x, a.y, b.x, b.y, 4, g.colour, g.w);
            // The label moves to the opposite side when A has the larger x, or the larger y on a
            // vertical wire.
            const bool standard = f.horizontal ? f.A.x < f.B.x : f.A.y < f.B.y;
            g.Label(f.F(-S / 2, 0), s5, !standard);
            g.Measure(s5);
            return;
        }
        // Centred on the middle: S 30 and L 100 give -65 and -35.
        const int lo = -f.L / 2 - S / 2, hi = S / 2 - f.L / 2;
        g.Line(f.A, f.F(lo, 0));
        g.Line(f.F(hi, 0), f.B);
        g.StartEnd(f.F(lo, 0));
        g.EndEnd(f.F(hi, 0));
        g.Poly({f.F(lo, -s5), f.F(lo, s5), f.F(hi, s5), f.F(hi, -s5), f.F(lo, -s5)});
        // The variable resistor's slash crosses the box corner to corner, reaching 2·s5 to each
        // side, and its dimension moves out to match.
        if (shapeId == circuitid::kVariableResistor) g.Line(f.F(lo, 2 * s5), f.F(hi, -(2 * s5)));
        g.Label(f.M(), s5);
        g.Measure(shapeId == circuitid::kVariableResistor ? (2 * S) / 5 : s5);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const int S = t(30), s5 = S / 5;
        if (shapeId == circuitid::kPotentiometer) {
            out = {f.F(-S, -s5), f.F(-S, s5), f.F(0, s5), f.F(0, -s5), f.F(-S / 2, -s5 - S / 2), f.F(-S / 2, -s5)};
            return;
        }
        const int lo = -f.L / 2 - S / 2, hi = S / 2 - f.L / 2;
        // The box corners, plus the slash's ends for the variable resistor; the potentiometer
        // above adds its wiper's ends.
        out = {f.F(lo, -s5), f.F(lo, s5), f.F(hi, s5), f.F(hi, -s5)};
        if (shapeId == circuitid::kVariableResistor) {
            out.push_back(f.F(lo, 2 * s5));
            out.push_back(f.F(hi, -(2 * s5)));
        }
    }
};

// Meters, dial meter and lamps: a circle of S(24) on the middle of the segment.
class CShapeRound : public CCircuitShape {
public:
    CShapeRound(CDocContext* d, CDocElement* p, UINT16 id, const wchar_t* letter)
        : CCircuitShape(d, p, id, letter, 1, 1) {}
    void DefaultLabels() override {
        CCircuitShape::DefaultLabels();
        // Lamps get a second label on the opposite side; meters keep the single letter.
        if (shapeId == circuitid::kLamp || shapeId == circuitid::kLitLamp) labelCount = 2;
    }

protected:
    static std::vector<POINT> Corners(const CircuitSegment& f, int r) {
        // The corners of the square around a circle of radius r centred on the wire's middle.
        return {f.F(-f.L / 2 - r, -r), f.F(-f.L / 2 - r, r), f.F(r - f.L / 2, -r), f.F(r - f.L / 2, r)};
    }
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // D = S(24) is the circle's diameter; the leads stop at its rim.
        const int D = g.S(24), r = D / 2;
        g.Line(f.A, f.F(-f.L / 2 - r, 0));
        g.Line(f.F(r - f.L / 2, 0), f.B);
        g.StartEnd(f.F(-f.L / 2 - r, 0));
        g.EndEnd(f.F(r - f.L / 2, 0));
        // The smallest corner coordinates give the ellipse's box, so its placement does not depend
        // on the segment's direction.
        int x0 = INT_MAX, y0 = INT_MAX;
        for (POINT p : Corners(f, r)) x0 = std::min(x0, (int)p.x), y0 = std::min(y0, (int)p.y);
        const bool lamp = shapeId == circuitid::kLamp || shapeId == circuitid::kLitLamp;
        if (shapeId == circuitid::kLitLamp) {
            CPenSelector thin(g.dc, g.zoom, kThinLine, g.colour);
            const int wt = std::max(thin.GetWidth(), 1);
            // Twelve rays at equal angular steps, each from r1 (the rim plus S(3) plus the thin
            // pen's width) out to r2 = r1 + S(5).
            for (int i = 0; i < 12; ++i) {
                const double phi = i * 0.5235987666666667;
                const int r1 = r + g.S(3) + wt, r2 = r1 + g.S(5);
                g.Line(f.F(-f.L / 2 + (int)(r1 * std::cos(phi)), -(int)(r1 * std::sin(phi))),
                       f.F(-f.L / 2 + (int)(r2 * std::cos(phi)), -(int)(r2 * std::sin(phi))));
            }
            thin.RestoreSelection(g.dc);
        }
        {
            // The circle is drawn through the selector named hollow, with fill style 1000 and the
            // fill colour.
            CBrushSelector hollow(g.dc, (FillStyleCode)1000, g.fillColour);
            Ellipse(g.dc->GetSafeHdc(), x0, y0, x0 + D, y0 + D);
            hollow.RestoreSelection(g.dc);
        }
        if (lamp) {
            // The lamp's cross: two diagonals reaching q along and across from the centre, S(1)
            // inside the circle's 45° point. D 24 gives r 12 and q = 8 - S(1).
            const int q = (int)(r * std::sqrt(2.0) * 0.5) - g.S(1);
            g.Line(f.F(-f.L / 2 - q, -q), f.F(-f.L / 2 + q, q));
            g.Line(f.F(-f.L / 2 - q, q), f.F(-f.L / 2 + q, -q));
            const int extra = shapeId == circuitid::kLitLamp ? g.S(7) : 0;
            g.Label(f.M(), r + extra);
            // The second label goes on the opposite side. On a vertical wire it is kept extra +
            // 2D/3 away instead of r + extra.
            g.Label(f.M(), f.horizontal ? r + extra : extra + (2 * D) / 3, true, 1);
        } else if (shapeId == circuitid::kDialMeter) {
            // The dial meter reads its first label as an angle, 90 when it is empty; the factory's
            // letter "90" makes that the default.
            const int theta = labels[0].IsEmpty() ? 90 : AtoiCp936(labels[0].GetString());
            // The needle reaches 3D/8 to each side of the circle's centre; D 24 gives 9.
            const int l = (3 * D) / 8, cx = (x0 + (x0 + D)) / 2, cy = (y0 + (y0 + D)) / 2;
            const double t = theta * 0.017453292222222222;
            const int c = (int)(l * std::cos(t)), s = (int)(l * std::sin(t));
            // At 90 the needle stands upright, from (cx, cy - 9) to (cx, cy + 9). Arrow mark style
            // 4 goes on the (cx + c, cy - s) end.
            g.Line({cx + c, cy - s}, {cx - c, cy + s});
            DrawLineEnd(g.dc, g.zoom, cx + c, cy - s, cx - c, cy + s, 4, g.colour, g.w);
        } else if (!labels[0].IsEmpty()) {
            // Meters show their letter centred in the circle.
            CSize size;
            MeasureLabel(size, g.dc, g.zoom, labels[0]);
            const POINT m = f.M();
            DrawLabel(g.dc, m.x - size.cx / 2, m.y - size.cy / 2, g.zoom, labels[0], g.colour);
        }
        g.Measure(r);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const int D = t(24), r = D / 2;
        out = Corners(f, r);
        int x0 = INT_MAX, y0 = INT_MAX;
        for (POINT p : out) x0 = std::min(x0, (int)p.x), y0 = std::min(y0, (int)p.y);
        // The far corner of the box: the lit lamp's rays need S(36) from the near corner, the
        // others only the circle's own D.
        const int side = shapeId == circuitid::kLitLamp ? t(36) : D;
        out.push_back({x0 + side, y0 + side});
    }
};

class CShapeTransistor : public CCircuitShape {
public:
    CShapeTransistor(CDocContext* d, CDocElement* p, UINT16 id) : CCircuitShape(d, p, id, nullptr, 1, 0) {}

protected:
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        // R = S(15) is the radius of the circle around B; the base lead stops R/2 before B.
        const int R = g.S(15);
        CBrushSelector hollow(g.dc, (FillStyleCode)1000, g.fillColour);
        g.Line(f.A, f.F(-(R / 2), 0));
        Ellipse(g.dc->GetSafeHdc(), f.B.x - R, f.B.y - R, f.B.x + R, f.B.y + R);
        g.Line(f.F(-(R / 2), -(R / 2)), f.F(-(R / 2), R / 2));
        // The two slanted legs start on the base bar, R/4 to either side, and end R past B and R
        // across.
        g.Line(f.F(-(R / 2), -(R / 4)), f.F(R, -R));
        g.Line(f.F(-(R / 2), R / 4), f.F(R, R));
        // The PNP arrow sits on the leg's end at the bar, with the leg's far end as its direction
        // point.
        if (shapeId == circuitid::kTransistorPnp) {
            const POINT e = f.F(-(R / 2), R / 4), o = f.F(R, R);
            DrawLineEnd(g.dc, g.zoom, e.x, e.y, o.x, o.y, 4, g.colour, g.w);
        } else if (R >= 1) {  // at tiny zooms the arrow's construction has no direction
            const int o = -(R / 2);
            // gg is the lower leg's slope and e its offset at R/2 along. R 15 gives o -7, gg 12/22
            // and e 10, so the NPN arrow sits at F(7, 10) on the leg, with the leg's bar end as
            // its direction point.
            const double gg = (R / 4 - R) / (double)(o - R);
            const int e = (int)(R / 4 + gg * (R / 2 - o));
            const POINT at = f.F(R / 2, e), from = f.F(-(R / 2), R / 4);
            DrawLineEnd(g.dc, g.zoom, at.x, at.y, from.x, from.y, 4, g.colour, g.w);
        }
        // The start mark sits at A, aimed toward the base bar.
        g.StartEnd(f.F(-(R / 2), 0));
        hollow.RestoreSelection(g.dc);
        g.Measure(R);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        const int R = t(15);
        out = {{f.B.x - R, f.B.y - R},  {f.B.x + R, f.B.y + R},
               f.F(-(R / 2), -(R / 2)), f.F(-(R / 2), R / 2),
               f.F(-(R / 2), -(R / 4)), f.F(R, -R),
               f.F(-(R / 2), R / 4),    f.F(R, R)};
    }
};

class CShapeDiode : public CCircuitShape {
public:
    CShapeDiode(CDocContext* d, CDocElement* p) : CCircuitShape(d, p, circuitid::kDiode, L"D", 1, 1) {}

protected:
    static void Corners(const CircuitSegment& f, int T, std::vector<POINT>& out) {
        // h is the triangle's half-height: T divided by the tangent of the fixed angle. T 20 gives
        // h 11.
        const int h = (int)(T / std::tan(1.0471975333333334));
        out = {f.F(-f.L / 2 - T / 2, -h), f.F(-f.L / 2 - T / 2, h), f.F(T / 2 - f.L / 2, 0), f.F(T / 2 - f.L / 2, -h),
               f.F(T / 2 - f.L / 2, h)};
    }
    void Body(Pen& g) override {
        const CircuitSegment& f = g.seg;
        const int T = g.S(20);
        g.Line(f.A, f.B);
        g.StartEnd(f.B);
        g.EndEnd(f.A);
        std::vector<POINT> c;
        Corners(f, T, c);
        // Points 3 and 4 make the bar across the apex; the first three make the triangle, which is
        // filled.
        g.Line(c[3], c[4]);
        FillTriangle(g.dc, g.zoom, g.colour, c.data(), 3);
        g.Label(f.M(), T / 2);
        g.Measure(T);
    }
    void Figure(const CircuitSegment& f, const std::function<int(int)>& t, std::vector<POINT>& out) override {
        Corners(f, t(20), out);
    }
};

// The bent wires and the current arrow -----------------------------------------------------

std::vector<POINT> CShapeWireBent::Corners(const std::vector<POINT>& p) const {
    const POINT p0 = At(p, 0), p1 = At(p, 1);
    // The corner wire turns once: vertically from point 0, then horizontally to point 1.
    if (shapeId == circuitid::kWireCorner) return {POINT{p0.x, p1.y}};
    // The reversed step runs horizontal, vertical, horizontal, with its upright at the third
    // point's x, or halfway without a third point.
    if (shapeId == circuitid::kWireStepReversed) {
        const int bx = p.size() >= 3 ? p[2].x : (p0.x + p1.x) / 2;
        return {POINT{bx, p0.y}, POINT{bx, p1.y}};
    }
    // The plain step runs vertical, horizontal, vertical, with its level part at the third point's
    // y.
    const int by = p.size() >= 3 ? p[2].y : (p0.y + p1.y) / 2;
    return {POINT{p0.x, by}, POINT{p1.x, by}};
}

void CShapeWireBent::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const std::vector<POINT> p = ListPoints(pts);
    const std::vector<POINT> c = Corners(p);
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, kSymbolPen, lineColour);
    const int w = std::max(pen.GetWidth(), 1);
    // One polyline from point 0 through the corners to point 1.
    MoveToEx(hdc, p[0].x, p[0].y, nullptr);
    for (POINT q : c) LineTo(hdc, q.x, q.y);
    LineTo(hdc, p[1].x, p[1].y);
    // The marks follow the first and last straight pieces, not the line between the two ends.
    DrawLineEnd(pDC, zoom, p[0].x, p[0].y, c.front().x, c.front().y, startEnd, lineColour, w);
    DrawLineEndEx(pDC, zoom, c.back().x, c.back().y, p[1].x, p[1].y, endEnd, lineColour, w);
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        const int x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const int y0 = std::min(p[0].y, p[1].y), y1 = std::max(p[0].y, p[1].y);
        // Two dimensions: the width along the box's smaller y, LabelOffset further out, and the
        // height along its left side.
        DrawDimension(pDC, zoom, x0 - 2, y0 - 2 - LabelOffset(), x1, y0 - 2 - LabelOffset(), 0);
        DrawDimension(pDC, zoom, x0 - 2, y0 - 2, x0 - 2, y1, 0);
    }
}

int CShapeWireBent::SetBoundsFromPoints(CPointList* screenPoints) {
    // The base sets the points first; the steps then get a third point halfway along the bend
    // axis. (0, 0) and (100, 40) give (50, 0) for the reversed step and (0, 20) for the plain one.
    const int result = CShapeElement::SetBoundsFromPoints(screenPoints);
    if (shapeId != circuitid::kWireCorner && points.GetCount() == 2) {
        const POINT p0 = points.GetPoint(0), p1 = points.GetPoint(1);
        if (shapeId == circuitid::kWireStepReversed)
            points.Add((p0.x + p1.x) / 2, p0.y);
        else
            points.Add(p0.x, (p0.y + p1.y) / 2);
        CShapeElement::RecalcBounds();
    }
    return result;
}

void CShapeWireBent::MoveBend(std::vector<POINT>& p, int index, POINT local, bool vertical) {
    // Needs all three points and one of them picked.
    if (p.size() < 3 || index < 0 || index > 2) return;
    // Work along x; the vertical-horizontal-vertical wire swaps the axes.
    auto swap = [&](POINT q) { return vertical ? POINT{q.y, q.x} : q; };
    for (POINT& q : p) q = swap(q);
    local = swap(local);
    const int x0 = (int)p[0].x, x1 = (int)p[1].x;
    // f is the distance between the ends, at least 10 so it can serve as a divisor, and d is the
    // bend's distance from point 0.
    const int f = std::max(std::abs(x0 - x1), 10), d = std::abs(x0 - (int)p[2].x);
    const int h = (int)local.x;
    p[index] = local;
    // Moving an end keeps the bend's share of the span. Ends at 0 and 100 with the bend at 40, and
    // point 0 dragged to 50, give 40 × 50 / 100 = 20 past it, so the bend lands at 70. The bend's
    // other coordinate follows point 0.
    if (index == 0) {
        const int sigma = h < x1 ? 1 : -1;
        p[2] = POINT{h + (int)(((long long)d * std::max(std::abs(h - x1), 10)) / f) * sigma, p[0].y};
    } else if (index == 1) {
        // Moving point 1 keeps the share from point 0: point 1 dragged to 200 puts the bend at 40
        // × 200 / 100 = 80.
        const int sigma = x0 < h ? 1 : -1;
        p[2] = POINT{x0 + (int)(((long long)d * std::max(std::abs(x0 - h), 10)) / f) * sigma, p[0].y};
    } else {
        const int l = std::abs(x1 - h);
        int m = std::abs(x0 - h);
        // The bend keeps kBendRoom from the nearer end. With ends at 0 and 1000, a drag to 950
        // stops at 940 and a drag to 20 stops at 60; a drag to 500 stays at 500.
        m = l < m ? std::min(m, f - kBendRoom) : std::max(f - l, kBendRoom);
        // A wire narrower than the room keeps its bend between the ends.
        m = std::clamp(m, 0, std::abs(x0 - x1));
        const int sigma = x0 < x1 ? 1 : -1;
        p[2] = POINT{x0 + m * sigma, p[0].y};
    }
    // Swaps back after working along x.
    for (POINT& q : p) q = swap(q);
}

int CShapeWireBent::OnMouseMove(int x, int y, UINT32 hitCode) {
    if (shapeId == circuitid::kWireCorner) return CShapeElement::OnMouseMove(x, y, hitCode);
    // The plain step is the vertical one, so its y is handled as x while moving.
    const bool vertical = shapeId == circuitid::kWireStep;
    // MoveBend receives the points, the vertex index and the local position on each move.
    return TrackVertices(x, y, hitCode, 3,
                         [&](std::vector<POINT>& p, int i, POINT local) { MoveBend(p, i, local, vertical); });
}

void CShapeCurrentArrow::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                   COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    const POINT p0 = pts->GetPoint(0);
    POINT p1 = pts->GetPoint(1);
    SnapSegment(p0, p1);
    // The arrow's reference is the third point, or the middle without one; its foot on the wire
    // places the arrowhead.
    const POINT ref = pts->GetCount() >= 3 ? (POINT)pts->GetPoint(2) : POINT{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const CPoint a = PerpendicularFoot(p0.x, p0.y, p1.x, p1.y, ref.x, ref.y);
    CPenSelector pen(pDC, zoom, kSymbolPen, lineColour);
    const int w = std::max(pen.GetWidth(), 1);
    Line(pDC->GetSafeHdc(), p0, p1);
    // Arrow mark style 4 goes at that foot, aimed from point 0; the shape's own marks then go at
    // both ends.
    DrawLineEndEx(pDC, zoom, p0.x, p0.y, a.x, a.y, 4, lineColour, w);
    DrawLineEnd(pDC, zoom, p0.x, p0.y, p1.x, p1.y, startEnd, lineColour, w);
    DrawLineEndEx(pDC, zoom, p0.x, p0.y, p1.x, p1.y, endEnd, lineColour, w);
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        const CircuitSegment f(p0, p1);
        const POINT s = f.F(-f.L, 2 * w), e = f.FromA(-f.L, -2 * w);
        DrawDimension(pDC, zoom, s.x, s.y, e.x, e.y, 0);
    }
}

int CShapeCurrentArrow::SetBoundsFromPoints(CPointList* screenPoints) {
    // Fewer than two points go to the base unchanged.
    if (!screenPoints || screenPoints->GetCount() < 2) return CShapeElement::SetBoundsFromPoints(screenPoints);
    const POINT p0 = screenPoints->GetPoint(0);
    POINT p1 = screenPoints->GetPoint(1);
    SnapSegment(p0, p1);
    CPointList snapped;
    snapped.Add(p0.x, p0.y);
    snapped.Add(p1.x, p1.y);
    // The third point starts in the middle of the snapped wire.
    if (p0.y == p1.y)
        snapped.Add((p0.x + p1.x) / 2, p0.y);
    else
        snapped.Add(p0.x, (p0.y + p1.y) / 2);
    return CShapeElement::SetBoundsFromPoints(&snapped);
}

void CShapeCurrentArrow::MoveVertex(std::vector<POINT>& p, int index, POINT local) {
    if (p.size() < 3 || index < 0 || index > 2) return;
    // c is the wire's length, at least kArrowRoom so it can serve as a divisor, and d is the
    // arrow's distance from point 0.
    const int c = std::max(PointDistance2(p[0], p[1]), kArrowRoom), d = PointDistance2(p[0], p[2]);
    // Returns the point dist along from `from` toward `to`, or `from` itself on a zero-length
    // wire; the 64-bit products keep large coordinates from overflowing.
    auto along = [](POINT from, POINT to, int dist) {
        const int l = PointDistance2(from, to);
        if (l == 0) return from;
        return POINT{from.x + (int)((long long)(to.x - from.x) * dist / l),
                     from.y + (int)((long long)(to.y - from.y) * dist / l)};
    };
    // Moving point 0 re-snaps point 1 and places the arrow at the same share of the new length: c
    // 200, d 50 and a new length of 400 put it 100 from point 0.
    if (index == 0) {
        const POINT oldP1 = p[1];
        p[0] = local;
        SnapSegment(p[0], p[1]);
        const int l = PointDistance2(p[0], oldP1);
        p[2] = along(p[0], oldP1, (int)(((long long)d * l) / c));
    } else if (index == 1) {
        p[1] = local;
        SnapSegment(p[0], p[1]);
        const int l = PointDistance2(p[0], p[1]);
        // Moving point 1 does the same, measured from point 0.
        p[2] = along(p[0], p[1], (int)(((long long)d * l) / c));
    } else {
        int g = PointDistance2(p[0], local);
        const int h = PointDistance2(p[1], local);
        // The arrow keeps kArrowRoom from the nearer end, as the bend does, and stays on the wire
        // however far off it the cursor is.
        g = h < g ? std::min(g, c - kArrowRoom) : std::max(c - h, kArrowRoom);
        p[2] = along(p[0], p[1], g);
    }
}

int CShapeCurrentArrow::OnMouseMove(int x, int y, UINT32 hitCode) {
    // MoveVertex receives the points, the vertex index and the local position on each move.
    return TrackVertices(x, y, hitCode, 3, MoveVertex);
}

// The factory --------------------------------------------------------------------------------

CShapeElement* CreateCircuitSymbol(UINT16 id, CDocContext* d, CDocElement* p) {
    using namespace circuitid;
    // Indexed by the offset from kMeterFirst, so the meter ids must be consecutive and in this
    // order.
    static const wchar_t* const kMeterLetters[] = {L"A", L"mA", L"uA", L"V", L"M"};
    if (id >= kMeterFirst && id <= kMeterLast) return new CShapeRound(d, p, id, kMeterLetters[id - kMeterFirst]);
    // Every other id maps to one class; lamps, the dial meter and the meters share CShapeRound
    // with different letters.
    switch (id) {
    case kWire: return new CShapeWire(d, p);
    case kWireCorner:
    case kWireStep:
    case kWireStepReversed: return new CShapeWireBent(d, p, id);
    case kCurrentArrow: return new CShapeCurrentArrow(d, p);
    case kDiode: return new CShapeDiode(d, p);
    case kTransistorPnp:
    case kTransistorNpn: return new CShapeTransistor(d, p, id);
    case kLamp:
    case kLitLamp: return new CShapeRound(d, p, id, L"L");
    case kDialMeter: return new CShapeRound(d, p, id, L"90");
    case kResistor:
    case kPotentiometer:
    case kVariableResistor: return new CShapeResistor(d, p, id);
    case kShadedResistor: return new CShapeShadedResistor(d, p);
    case kCapacitor:
    case kVariableCapacitor:
    case kTrimmerCapacitor: return new CShapeCapacitor(d, p, id);
    case kElectrolyticCapacitor: return new CShapeElectrolyticCapacitor(d, p);
    case kSwitchOpen:
    case kSwitchClosed: return new CShapeSwitch(d, p, id);
    case kChangeoverFirst:
    case kChangeoverSecond:
    case kChangeoverBetween: return new CShapeChangeoverSwitch(d, p, id);
    case kCell: return new CShapeCell(d, p);
    case kBattery: return new CShapeBattery(d, p);
    case kCoil:
    case kCoilWithCore: return new CShapeCoil(d, p, id);
    case kCoilWithLeads:
    case kCoilWithLeadsCore: return new CShapeCoilWithLeads(d, p, id);
    case kLoudspeaker:
    case kElectricBell: return new CShapeBellOrSpeaker(d, p, id);
    case kAntenna: return new CShapeAntenna(d, p);
    case kGround: return new CShapeGround(d, p);
    // Unknown ids give null, so a caller can try another family.
    default: return nullptr;
    }
}
