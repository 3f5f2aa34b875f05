// The flow-chart symbols 0x1506-0x1516: filled symbols drawn in the box of their two
// points whichever corner the drag started from. Polygon symbols, path symbols (curves
// and arcs) and the two ellipse symbols with a cross.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace flowshape {
constexpr unsigned kCaps = shapecap::kFill | shapecap::kOutline | shapecap::kRotate;
}

// Preparation (hexagon), manual input and operation, off-page connector, card, collate,
// sort, extract and merge.
class CShapeFlowPolygon : public CPolygonShape {
public:
    CShapeFlowPolygon(CDocContext* d, CDocElement* p, UINT16 id) : CPolygonShape(d, p, id, flowshape::kCaps) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};

// Punched tape, stored data, delay, sequential and direct access storage, display.
class CShapeFlowPath : public CPathShape {
public:
    CShapeFlowPath(CDocContext* d, CDocElement* p, UINT16 id) : CPathShape(d, p, id, flowshape::kCaps) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
    void DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) override;
};

// Summing junction (diagonal cross) and or (upright cross); Shift keeps them round.
class CShapeFlowCircle : public CPathShape {
public:
    CShapeFlowCircle(CDocContext* d, CDocElement* p, UINT16 id)
        : CPathShape(d, p, id, flowshape::kCaps | shapecap::kKeepAspect) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
    void DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) override;
};

#define TAVLIX_FLOW_CLASS(Name, Base, id)                        \
    class Name : public Base {                                   \
    public:                                                      \
        Name(CDocContext* d, CDocElement* p) : Base(d, p, id) {} \
    }
TAVLIX_FLOW_CLASS(CShapeFlowPreparation, CShapeFlowPolygon, 0x1506);
TAVLIX_FLOW_CLASS(CShapeFlowManualInput, CShapeFlowPolygon, 0x1507);
TAVLIX_FLOW_CLASS(CShapeFlowManualOperation, CShapeFlowPolygon, 0x1508);
TAVLIX_FLOW_CLASS(CShapeFlowOffPageConnector, CShapeFlowPolygon, 0x1509);
TAVLIX_FLOW_CLASS(CShapeFlowCard, CShapeFlowPolygon, 0x150A);
TAVLIX_FLOW_CLASS(CShapeFlowPunchedTape, CShapeFlowPath, 0x150B);
TAVLIX_FLOW_CLASS(CShapeFlowSummingJunction, CShapeFlowCircle, 0x150C);
TAVLIX_FLOW_CLASS(CShapeFlowOr, CShapeFlowCircle, 0x150D);
TAVLIX_FLOW_CLASS(CShapeFlowCollate, CShapeFlowPolygon, 0x150E);
TAVLIX_FLOW_CLASS(CShapeFlowSort, CShapeFlowPolygon, 0x150F);
TAVLIX_FLOW_CLASS(CShapeFlowExtract, CShapeFlowPolygon, 0x1510);
TAVLIX_FLOW_CLASS(CShapeFlowMerge, CShapeFlowPolygon, 0x1511);
TAVLIX_FLOW_CLASS(CShapeFlowStoredData, CShapeFlowPath, 0x1512);
TAVLIX_FLOW_CLASS(CShapeFlowDelay, CShapeFlowPath, 0x1513);
TAVLIX_FLOW_CLASS(CShapeFlowSequentialStorage, CShapeFlowPath, 0x1514);
TAVLIX_FLOW_CLASS(CShapeFlowDirectStorage, CShapeFlowPath, 0x1515);
TAVLIX_FLOW_CLASS(CShapeFlowDisplay, CShapeFlowPath, 0x1516);
#undef TAVLIX_FLOW_CLASS
