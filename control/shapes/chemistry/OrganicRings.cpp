/*
 * Builds each ring formula as a list of polylines around one centre point, then draws or bounds
 * the shape from that list. A per-id table gives the ring's outline, its inner double-bond set and
 * its substituent bonds. BuildRing turns that kind plus a set of lengths into strokes. DrawShape
 * feeds it lengths scaled to the device at the current zoom, while RecalcBounds feeds it lengths
 * in twips, so the bounds come from the same geometry as the drawing.
 */
#include "control/shapes/chemistry/OrganicRings.h"

#include <cmath>

#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

// Lengths in line units: the bond, and the inset of the inner double-bond strokes.
constexpr int kBondUnits = 30;
constexpr int kInnerUnits = 5;
constexpr double kSin45 = 0.7071067811865475;  // sin(0.78539815)

// Substituent bonds of a ring (bits, in drawing order).
enum Bond : unsigned {
    // Each set bit adds one stroke from a point outside the ring to one of its vertices. BuildRing
    // tests the bits in the listed order.
    kTop = 1,
    kUpperLeft = 2,
    kBottom = 4,
    kUpperRight = 8,
    kLowerLeft = 16,
    kLowerRight = 32,
    kLeft = 64,
    kRight = 128,
};

enum class Ring { kVertical, kHorizontal, kFive, kNaphthalene };
enum class Inner { kNone, kVerticalSet, kHorizontalSet, kFiveLower, kWestSouthWest, kCircle };

// One table row: the outline, the inner strokes and the substituent bits.
struct RingKind {
    Ring ring;
    Inner inner;
    unsigned bonds;
};

RingKind KindOf(UINT16 id) {
    static const RingKind kinds[] = {
        {Ring::kVertical, Inner::kNone, 0},                                                 // 0x1b01
        {Ring::kVertical, Inner::kNone, 0},                                                 // 0x1b02 (its double bond)
        {Ring::kVertical, Inner::kNone, kUpperRight},                                       // 0x1b03
        {Ring::kHorizontal, Inner::kNone, 0},                                               // 0x1b04
        {Ring::kFive, Inner::kNone, 0},                                                     // 0x1b05
        {Ring::kFive, Inner::kFiveLower, 0},                                                // 0x1b06
        {Ring::kHorizontal, Inner::kNone, kLeft | kRight},                                  // 0x1b07
        {Ring::kHorizontal, Inner::kWestSouthWest, kLeft | kRight},                         // 0x1b08
        {Ring::kVertical, Inner::kVerticalSet, 0},                                          // 0x1b09
        {Ring::kVertical, Inner::kVerticalSet, kTop},                                       // 0x1b0a
        {Ring::kVertical, Inner::kVerticalSet, kTop | kUpperLeft | kBottom | kUpperRight},  // 0x1b0b
        {Ring::kVertical, Inner::kVerticalSet, kUpperRight},                                // 0x1b0c
        {Ring::kVertical, Inner::kVerticalSet, kTop | kLowerLeft | kLowerRight},            // 0x1b0d
        {Ring::kVertical, Inner::kVerticalSet, kTop | kBottom},                             // 0x1b0e
        {Ring::kHorizontal, Inner::kHorizontalSet, 0},                                      // 0x1b0f
        {Ring::kHorizontal, Inner::kHorizontalSet, kLeft | kRight},                         // 0x1b10
        {Ring::kHorizontal, Inner::kHorizontalSet, kLeft},                                  // 0x1b11
        {Ring::kVertical, Inner::kCircle, 0},                                               // 0x1b12
        {Ring::kVertical, Inner::kCircle, kTop},                                            // 0x1b13
        {Ring::kHorizontal, Inner::kCircle, 0},                                             // 0x1b14
        {Ring::kHorizontal, Inner::kCircle, kLeft | kRight},                                // 0x1b15
        {Ring::kNaphthalene, Inner::kNone, 0},                                              // 0x1b16
    };
    // Indexed by the offset from the first id, so the rows must stay in id order. The caller must
    // reject ids outside the range first, as BuildRing does.
    return kinds[id - ringid::kFirst];
}

}  // namespace

RingLengths::RingLengths(int bond, int inner, int unit) : b(bond), s(inner), w(unit) {
    // Example: bond 30 and inset 5 give h 15, e 21 (30 × 0.7071 truncated) and v 3.
    h = b / 2;
    e = (int)(b * kSin45);
    v = (int)(s * kSin45);
}

RingFigure BuildRing(UINT16 id, POINT c, const RingLengths& l) {
    RingFigure f;
    if (id < ringid::kFirst || id > ringid::kLast) return f;
    const RingKind kind = KindOf(id);
    const int x0 = c.x, y0 = c.y, h = l.h, e = l.e, s = l.s, v = l.v, w = l.w;
    auto add = [&](std::vector<POINT> line) { f.lines.push_back(std::move(line)); };
    // The standing hexagon. Each slanted side spans e across and e down, and the upright sides
    // span 2h. With h 15 and e 21 around (0, 0), N is (0, -36) and NW is (-21, -15), so every side
    // is close to the bond length.
    const POINT N{x0, y0 - h - e}, NW{x0 - e, y0 - h}, SW{x0 - e, y0 + h}, S{x0, y0 + h + e}, SE{x0 + e, y0 + h},
        NE{x0 + e, y0 - h};
    // The lying hexagon is the standing one turned a quarter: left and right tips, plus four
    // vertices at y ± e.
    const POINT W{x0 - h - e, y0}, hSW{x0 - h, y0 + e}, hSE{x0 + h, y0 + e}, E{x0 + h + e, y0}, hNE{x0 + h, y0 - e},
        hNW{x0 - h, y0 - e};
    switch (kind.ring) {
    // The outline repeats its first point to close the polyline.
    case Ring::kVertical: add({N, NW, SW, S, SE, NE, N}); break;
    case Ring::kHorizontal: add({W, hSW, hSE, E, hNE, hNW, W}); break;
    case Ring::kFive: {
        // Both five-membered rings set their upright bond back by the inner offset.
        const int xl = x0 - (h + s);
        // With h 15, e 21 and s 5, the left upright sits at x -20 and the right tip at x 36.
        add({{xl, y0 + e}, {x0 + h, y0 + e}, {x0 + h + e, y0}, {x0 + h, y0 - e}, {xl, y0 - e}, {xl, y0 + e}});
        break;
    }
    // Two hexagons share the upright bond at x0. The left ring is closed, while the right ring
    // starts and ends on the shared bond's ends without closing, so that bond is drawn once. The
    // early return skips the inner and bond steps, which the table leaves empty for this id.
    case Ring::kNaphthalene:
        add({{x0 - e, y0 - h - e},
             {x0 - 2 * e, y0 - h},
             {x0 - 2 * e, y0 + h},
             {x0 - e, y0 + h + e},
             {x0, y0 + h},
             {x0, y0 - h},
             {x0 - e, y0 - h - e}});
        add({{x0, y0 - h},
             {x0 + e, y0 - h - e},
             {x0 + 2 * e, y0 - h},
             {x0 + 2 * e, y0 + h},
             {x0 + e, y0 + h + e},
             {x0, y0 + h}});
        // Inner strokes: two on the left ring's slanted sides, one at x0 + v beside the shared
        // bond, and two on the right ring's slanted sides.
        add({{x0 - e, y0 - h - e + s}, {x0 - 2 * e + s, y0 - h}});
        add({{x0 - 2 * e + s, y0 + h}, {x0 - e, y0 + h + e - s}});
        add({{x0 + v, y0 + h}, {x0 + v, y0 - h}});
        add({{x0 + e, y0 - h - e + s}, {x0 + 2 * e - s, y0 - h}});
        add({{x0 + 2 * e - s, y0 + h}, {x0 + e, y0 + h + e - s}});
        return f;
    }
    // Inner strokes lie inside the outline. Slanted ones start s in from a vertex; upright and
    // level ones sit v inside a side.
    switch (kind.inner) {
    case Inner::kVerticalSet:
        add({{x0, y0 - h - e + s}, {x0 - e + s, y0 - h}});
        add({{x0 - e + s, y0 + h}, {x0, y0 + h + e - s}});
        // The inner copy of the right upright, v inside it: with e 21 and v 3 it sits at x 18.
        add({{x0 + e - v, y0 + h}, {x0 + e - v, y0 - h}});
        break;
    case Inner::kHorizontalSet:
        add({{x0 - h, y0 + e - v}, {x0 + h, y0 + e - v}});
        add({{x0 + h + e - s, y0}, {x0 + h, y0 - e + s}});
        add({{x0 - h, y0 - e + s}, {x0 - h - e + s, y0}});
        break;
    case Inner::kFiveLower: add({{x0 - h, y0 + e - v}, {x0 + h, y0 + e - v}}); break;
    case Inner::kWestSouthWest: add({{x0 - h - e + s, y0}, {x0 - h + v, y0 + e + v - s}}); break;
    // Only flagged here; DrawShape adds the circle of radius h. With h 15 that circle stays inside
    // both hexagons, whose sides lie 21 (the uprights) or about 25 (the slants) from the centre.
    case Inner::kCircle: f.innerCircle = true; break;
    case Inner::kNone: break;
    }
    // Two short strokes of length e above the top vertex, w to its left and 2w to its right, form
    // the double bond of 0x1b02.
    if (id == ringid::kRingDoubleBondTop) {
        add({{x0 - w, N.y - e}, {x0 - w, N.y}});
        add({{x0 + 2 * w, N.y - e}, {x0 + 2 * w, N.y}});
    }
    // Each substituent bond runs from its outer end to a vertex. Top and bottom go straight up or
    // down by e; upper-left and upper-right run level by e; lower-left and lower-right slant out
    // by e each way; left and right extend level by e past the lying ring's tips.
    if (kind.bonds & kTop) add({{x0, N.y - e}, N});
    if (kind.bonds & kUpperLeft) add({{x0 - 2 * e, y0 - h}, NW});
    if (kind.bonds & kBottom) add({{x0, S.y + e}, S});
    if (kind.bonds & kUpperRight) add({{x0 + 2 * e, y0 - h}, NE});
    if (kind.bonds & kLowerLeft) add({{x0 - 2 * e, y0 + h + e}, SW});
    if (kind.bonds & kLowerRight) add({{x0 + 2 * e, y0 + h + e}, SE});
    if (kind.bonds & kLeft) add({{W.x - e, y0}, W});
    if (kind.bonds & kRight) add({{E.x + e, y0}, E});
    return f;
}

CShapeElement* CreateOrganicRing(UINT16 id, CDocContext* d, CDocElement* p) {
    // Ids outside 0x1b01–0x1b16 give null, so a caller can try another family.
    if (id < ringid::kFirst || id > ringid::kLast) return nullptr;
    return new COrganicRing(d, p, id);
}

void COrganicRing::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                             COLORREF fillColour) {
    // Needs only the centre point; without it nothing is drawn.
    if (!pDC || !pts || pts->GetCount() < 1) return;
    HDC hdc = pDC->GetSafeHdc();
    // Each length is scaled by ScaleLineWidth at the zoom, the same way pen widths are, so the
    // ring grows with the zoom.
    const RingLengths l(ScaleLineWidth(pDC, zoom, kBondUnits), ScaleLineWidth(pDC, zoom, kInnerUnits),
                        ScaleLineWidth(pDC, zoom, 1));
    const RingFigure f = BuildRing(shapeId, pts->GetPoint(0), l);
    CPenSelector pen(pDC, zoom, kThinLine, lineColour);
    for (const auto& line : f.lines) Polyline(hdc, line.data(), (int)line.size());
    if (f.innerCircle) {
        const POINT c = pts->GetPoint(0);
        // The circle's brush uses fill style code 1000 with the fill colour, through the selector
        // named hollow. The pen selected above draws its rim.
        CBrushSelector hollow(pDC, (FillStyleCode)1000, fillColour);
        Ellipse(hdc, c.x - l.h, c.y - l.h, c.x + l.h, c.y + l.h);
        // The brush is restored before the pen, in reverse order of selection.
        hollow.RestoreSelection(pDC);
    }
    pen.RestoreSelection(pDC);
}

int COrganicRing::SetBoundsFromPoints(CPointList* screenPoints) {
    // Extra drag points are dropped, so the stored list holds at most the click; an empty input
    // gives an empty list.
    CPointList click;
    if (screenPoints && screenPoints->GetCount() > 0) {
        const POINT p = screenPoints->GetPoint(0);
        click.Add(p.x, p.y);
    }
    return SetPointsAndRecalc(&click);
}

int COrganicRing::RecalcBounds() {
    // Without a centre the base bounds apply.
    if (points.GetCount() < 1) return CShapeElement::RecalcBounds();
    // Uses twips instead of device units, so the bounds do not change with the zoom.
    const RingLengths l(LineUnitsTwips(kBondUnits), LineUnitsTwips(kInnerUnits), LineUnitsTwips(1));
    const RingFigure f = BuildRing(shapeId, points.GetPoint(0), l);
    std::vector<POINT> ends;
    // Every vertex of every stroke is collected. The inner circle adds no points, since it lies
    // inside the outline.
    for (const auto& line : f.lines) ends.insert(ends.end(), line.begin(), line.end());
    return RecalcWithDerived(ends);
}
