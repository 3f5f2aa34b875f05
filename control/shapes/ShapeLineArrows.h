// Arrows of the Arrow page drawn along the line between their two points: the equilibrium
// arrows of chemistry (two opposite half-headed arrows), two slim block arrows whose head
// and shaft keep a fixed physical size, and two right-angled connectors that carry the
// shape's line-end decorations (start plain, end an arrowhead by default).
#pragma once
#include "control/shapes/ShapeKit.h"

// 0x1301 (barbs at the tips) and 0x1302 (barbs at the tails).
class CShapeEquilibriumArrow : public CLibraryShape {
public:
    CShapeEquilibriumArrow(CDocContext* d, CDocElement* p) : CShapeEquilibriumArrow(d, p, 0x1301) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

protected:
    CShapeEquilibriumArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CLibraryShape(d, p, id, shapecap::kOutline | shapecap::kSnapAngle) {}
};

class CShapeReverseEquilibriumArrow : public CShapeEquilibriumArrow {
public:
    CShapeReverseEquilibriumArrow(CDocContext* d, CDocElement* p) : CShapeEquilibriumArrow(d, p, 0x1302) {}
};

// 0x1303 (one head at the second point) and 0x1304 (heads at both ends): shaft 2s wide and
// heads 6s by 6s, s being 3/96 inch at the zoom.
class CShapeDoubleStrokeArrow : public CPolygonShape {
public:
    CShapeDoubleStrokeArrow(CDocContext* d, CDocElement* p) : CShapeDoubleStrokeArrow(d, p, 0x1303) {}

protected:
    CShapeDoubleStrokeArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CPolygonShape(d, p, id, shapecap::kFill | shapecap::kOutline | shapecap::kSnapAngle) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapeDoubleStrokeBothArrow : public CShapeDoubleStrokeArrow {
public:
    CShapeDoubleStrokeBothArrow(CDocContext* d, CDocElement* p) : CShapeDoubleStrokeArrow(d, p, 0x1304) {}
};

// 0x131F runs across the top and down the right; 0x1320 down the left and across the bottom.
class CShapeElbowArrowRightDown : public CLibraryShape {
public:
    CShapeElbowArrowRightDown(CDocContext* d, CDocElement* p) : CShapeElbowArrowRightDown(d, p, 0x131F) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

protected:
    CShapeElbowArrowRightDown(CDocContext* d, CDocElement* p, UINT16 id);
};

class CShapeElbowArrowUpRight : public CShapeElbowArrowRightDown {
public:
    CShapeElbowArrowUpRight(CDocContext* d, CDocElement* p) : CShapeElbowArrowRightDown(d, p, 0x1320) {}
};
