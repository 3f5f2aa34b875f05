// The shapes of the Magnetic page (shape ids 0x1f01-0x1f09): magnetic fields into and out of
// the page, field lines to the right and down, a square grid, the positive and negative
// charges, a current into the page and a curved arrow. The patterns repeat every 15 line
// units from the box's top-left corner; the circle symbols are placed by one click at a
// fixed size. No record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace fieldid {
constexpr UINT16 kFieldIntoPage = 0x1f01;
constexpr UINT16 kFieldOutOfPage = 0x1f02;
constexpr UINT16 kFieldLinesRight = 0x1f03;
constexpr UINT16 kFieldLinesDown = 0x1f04;
constexpr UINT16 kGrid = 0x1f05;
constexpr UINT16 kPositiveCharge = 0x1f06;
constexpr UINT16 kNegativeCharge = 0x1f07;
constexpr UINT16 kCurrentIntoPage = 0x1f08;
constexpr UINT16 kCircularArrow = 0x1f09;
constexpr int kSpacingUnits = 15;
constexpr int kCircleUnits = 8;  // radius of the circle symbols
}  // namespace fieldid

// A new shape of the id, or null outside 0x1f01-0x1f09.
CShapeElement* CreateFieldShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The field patterns and the grid over the dragged box.
class CFieldPattern : public CLibraryShape {
public:
    CFieldPattern(CDocContext* d, CDocElement* p, UINT16 id)
        : CLibraryShape(d, p, id,
                        shapecap::kRotate | shapecap::kKeepAspect | (id == fieldid::kGrid ? shapecap::kOutline : 0u)) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

// The charges and the current into the page: a circle of 8 line units around the click.
class CChargeSymbol : public CLibraryShape {
public:
    CChargeSymbol(CDocContext* d, CDocElement* p, UINT16 id)
        : CLibraryShape(d, p, id, shapecap::kFill | shapecap::kOutline) {}
    int GetPointsNeeded() override { return 1; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    // Keeps only the click.
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetClickAndRecalc(screenPoints); }
    // The square box of the circle around the click.
    int RecalcBounds() override;
};

// One cubic Bezier of four points with its line ends; a new arrow bends a quarter turn.
class CShapeCircularArrow : public CLibraryShape {
public:
    CShapeCircularArrow(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, fieldid::kCircularArrow, shapecap::kOutline | shapecap::kRotate) {
        startEnd = endEnd = 1;
    }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    // The four curve points of two dragged points.
    static std::vector<POINT> CurveOf(POINT p0, POINT p1);
};
