// The ring formulas of the Organic Chemistry page (shape ids 0x1b01-0x1b16): six-membered
// rings standing or lying, five-membered rings, rings with double bonds, benzene and
// aromatic rings with substituent bonds, and naphthalene. One click places the ring centre;
// the bond length is 30 line units at the zoom. Only the line colour applies. No record of
// their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace ringid {
constexpr UINT16 kFirst = 0x1b01;
constexpr UINT16 kRingVertical = 0x1b01;
constexpr UINT16 kRingDoubleBondTop = 0x1b02;
constexpr UINT16 kFiveRing = 0x1b05;
constexpr UINT16 kFiveRingDoubleBond = 0x1b06;
constexpr UINT16 kNaphthalene = 0x1b16;
constexpr UINT16 kLast = 0x1b16;
}  // namespace ringid

// A new ring of the id, or null outside 0x1b01-0x1b16.
CShapeElement* CreateOrganicRing(UINT16 id, CDocContext* document, CDocElement* parent);

// The lengths of a ring: the bond b, h = b / 2, e = trunc(b·sin 45°), the inner offset s
// with v = trunc(s·sin 45°), and w (the offset of 0x1b02's double bond).
struct RingLengths {
    int b = 0, h = 0, e = 0, s = 0, v = 0, w = 0;
    RingLengths(int bond, int inner, int unit);
};

// The strokes of a ring formula around its centre, as polylines in drawing order, and
// whether an inner circle of radius h follows.
struct RingFigure {
    std::vector<std::vector<POINT>> lines;
    bool innerCircle = false;
};
RingFigure BuildRing(UINT16 id, POINT centre, const RingLengths& l);

class COrganicRing : public CLibraryShape {
public:
    COrganicRing(CDocContext* d, CDocElement* p, UINT16 id) : CLibraryShape(d, p, id, 0) {}
    int GetPointsNeeded() override { return 1; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    // Keeps only the click.
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    // The box over every stroke end.
    int RecalcBounds() override;
};
