// The symbols of the Electronics page (shape ids 0x2001-0x2027): wires, the current arrow,
// diode, transistors, lamps, meters and resistors, sources, switches, coils, capacitors,
// loudspeaker, bell, antenna and ground.
//
// Every symbol is built on the segment between its two points. The segment snaps
// horizontal or vertical (equal distances make it vertical), the symbol keeps a fixed size
// in whole 1/96-inch units at the zoom in the middle of the segment, and only the leads
// stretch. Pens and brushes are fixed by the class; only the line colour applies. No class
// has a record of its own.
#pragma once
#include <functional>

#include "control/shapes/ShapeKit.h"

namespace circuitid {
constexpr UINT16 kWire = 0x2001;
constexpr UINT16 kWireCorner = 0x2002;
constexpr UINT16 kWireStep = 0x2003;          // vertical, horizontal, vertical
constexpr UINT16 kWireStepReversed = 0x2004;  // horizontal, vertical, horizontal
constexpr UINT16 kCurrentArrow = 0x2005;
constexpr UINT16 kDiode = 0x2006;
constexpr UINT16 kTransistorPnp = 0x2007;
constexpr UINT16 kTransistorNpn = 0x2008;
constexpr UINT16 kLamp = 0x2009;
constexpr UINT16 kLitLamp = 0x200a;
constexpr UINT16 kMeterFirst = 0x200b;  // "A", "mA", "uA", "V", "M"
constexpr UINT16 kMeterLast = 0x200f;
constexpr UINT16 kDialMeter = 0x2010;
constexpr UINT16 kResistor = 0x2011;
constexpr UINT16 kPotentiometer = 0x2012;
constexpr UINT16 kVariableResistor = 0x2013;
constexpr UINT16 kShadedResistor = 0x2014;
constexpr UINT16 kCapacitor = 0x2015;
constexpr UINT16 kElectrolyticCapacitor = 0x2016;
constexpr UINT16 kVariableCapacitor = 0x2017;
constexpr UINT16 kSwitchOpen = 0x2018;
constexpr UINT16 kSwitchClosed = 0x2019;
constexpr UINT16 kChangeoverFirst = 0x201a;  // blade to the first contact
constexpr UINT16 kChangeoverSecond = 0x201b;
constexpr UINT16 kChangeoverBetween = 0x201c;
constexpr UINT16 kCell = 0x201d;
constexpr UINT16 kBattery = 0x201e;
constexpr UINT16 kCoil = 0x201f;
constexpr UINT16 kCoilWithCore = 0x2020;
constexpr UINT16 kCoilWithLeads = 0x2021;
constexpr UINT16 kCoilWithLeadsCore = 0x2022;
constexpr UINT16 kLoudspeaker = 0x2023;
constexpr UINT16 kElectricBell = 0x2024;
constexpr UINT16 kAntenna = 0x2025;
constexpr UINT16 kGround = 0x2026;
constexpr UINT16 kTrimmerCapacitor = 0x2027;
constexpr UINT16 kFirst = kWire;
constexpr UINT16 kLast = kTrimmerCapacitor;
}  // namespace circuitid

// A new symbol of the id, or null outside 0x2001-0x2027.
CShapeElement* CreateCircuitSymbol(UINT16 id, CDocContext* document, CDocElement* parent);

// Moves p1 onto the horizontal or the vertical through p0: horizontal when the vertical
// distance is the smaller, else vertical.
void SnapSegment(POINT p0, POINT& p1);

// The geometry of a symbol's segment: A and B its ends, L its length, F(a, b) the point a
// along the direction A->B from B and b across it (positive on the clockwise side), M the
// middle.
struct CircuitSegment {
    POINT A{}, B{};
    int L = 0;
    bool horizontal = true;
    CircuitSegment(POINT a, POINT b);
    POINT F(int a, int b) const;
    POINT FromA(int a, int b) const;  // the same construction from A with the direction reversed
    POINT M() const { return F(-(L / 2), 0); }
};

// What every symbol shares: the snap, the ends (ordered or as dragged), the fixed pens,
// terminals, the letter beside the symbol, the measuring ruler and the bounds over the
// symbol's figure points.
class CCircuitShape : public CLibraryShape {
public:
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

    // What a body draws with.
    struct Pen {
        CCircuitShape* shape;
        CDC* dc;
        double zoom;
        COLORREF colour, fillColour;
        CircuitSegment seg;
        int w = 1;  // width of the symbol pen
        int S(int n) const;
        void Line(POINT a, POINT b) const;
        void Poly(std::initializer_list<POINT> pts) const;
        // The start decoration at A seen from q; the end decoration on q -> B.
        void StartEnd(POINT q) const;
        void EndEnd(POINT q) const;
        // Label 1 around c with the gap: under (left of) the segment, or above (right of) it.
        void Label(POINT c, int gap, bool opposite = false, int index = 0) const;
        // The ruler along the segment moved k to its clockwise side, while measuring.
        void Measure(int k) const;
        // The strokes drawn (3·w)/2 times, shifted by one more pixel each time along +x
        // (horizontal) or +y (vertical), with the pen of the code.
        void Thickened(int code, std::initializer_list<std::pair<POINT, POINT>> plates) const;
    };

protected:
    CCircuitShape(CDocContext* d, CDocElement* p, UINT16 id, const wchar_t* letter, BYTE startKind, BYTE endKind,
                  bool ordered = false)
        : CLibraryShape(d, p, id, 0), m_letter(letter), m_ordered(ordered) {
        startEnd = startKind;
        endEnd = endKind;
    }
    // Snaps the device copy (and the stored point 1 in RecalcBounds).
    virtual void Snap(POINT p0, POINT& p1) { SnapSegment(p0, p1); }
    virtual CircuitSegment Ends(POINT p0, POINT p1);
    // The symbol with its leads, terminals, label and ruler, the symbol pen selected.
    virtual void Body(Pen& pen) = 0;
    // The figure points of the bounds on the stored segment, n units being unit(n) twips.
    virtual void Figure(const CircuitSegment& seg, const std::function<int(int)>& unit, std::vector<POINT>& out) = 0;

    const wchar_t* m_letter;
    bool m_ordered;
};

// The wires with a corner or two bends: no snap; their size marks show the box. The
// two-bend wires keep the bend as point 2 and keep its share of the width when an end moves.
class CShapeWireBent : public CLibraryShape {
public:
    CShapeWireBent(CDocContext* d, CDocElement* p, UINT16 id) : CLibraryShape(d, p, id, 0) { startEnd = endEnd = 1; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    // The corners of the path between the two ends (one for 0x2002, two for the others).
    std::vector<POINT> Corners(const std::vector<POINT>& p) const;
    // The bend after vertex `index` moved to `local` (twips), kept between the ends.
    static void MoveBend(std::vector<POINT>& p, int index, POINT local, bool vertical);
};

// The wire carrying a current-direction arrow: the arrowhead sits on the wire at the foot of
// point 2, which slides along the wire.
class CShapeCurrentArrow : public CLibraryShape {
public:
    CShapeCurrentArrow(CDocContext* d, CDocElement* p) : CLibraryShape(d, p, circuitid::kCurrentArrow, 0) {
        startEnd = endEnd = 1;
    }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    // The points after vertex `index` moved to `local` (twips).
    static void MoveVertex(std::vector<POINT>& p, int index, POINT local);
};
