// The filled arrows of the Arrow page: straight block arrows with one, two, three or four
// heads, striped and notched ones, L-shaped ones and four curved ones made of elliptic
// arcs. The right, down and double families carry a handle point (the third point) that
// sets head length and shaft width. Formulas that use the dragged corners rather than the
// box mirror the figure with the drag direction.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace blockarrow {
constexpr unsigned kCaps = shapecap::kFill | shapecap::kOutline | shapecap::kRotate;
constexpr unsigned kHandleCaps = kCaps | shapecap::kSize;
}  // namespace blockarrow

// 0x1305 and its striped (0x130D) and notched (0x130F) forms; the head points to x1.
class CShapeRightArrow : public CWithHandle<CPolygonShape> {
public:
    CShapeRightArrow(CDocContext* d, CDocElement* p) : CShapeRightArrow(d, p, 0x1305) {}

protected:
    CShapeRightArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CWithHandle(d, p, id, blockarrow::kHandleCaps, HandleRule::kRightArrow) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeStripedRightArrow : public CShapeRightArrow {
public:
    CShapeStripedRightArrow(CDocContext* d, CDocElement* p) : CShapeRightArrow(d, p, 0x130D) {}
};
class CShapeNotchedRightArrow : public CShapeRightArrow {
public:
    CShapeNotchedRightArrow(CDocContext* d, CDocElement* p) : CShapeRightArrow(d, p, 0x130F) {}
};

// 0x1306 and its striped (0x130E) and notched (0x1310) forms; the head points to y1.
class CShapeDownArrow : public CWithHandle<CPolygonShape> {
public:
    CShapeDownArrow(CDocContext* d, CDocElement* p) : CShapeDownArrow(d, p, 0x1306) {}

protected:
    CShapeDownArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CWithHandle(d, p, id, blockarrow::kHandleCaps, HandleRule::kDownArrow) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeStripedDownArrow : public CShapeDownArrow {
public:
    CShapeStripedDownArrow(CDocContext* d, CDocElement* p) : CShapeDownArrow(d, p, 0x130E) {}
};
class CShapeNotchedDownArrow : public CShapeDownArrow {
public:
    CShapeNotchedDownArrow(CDocContext* d, CDocElement* p) : CShapeDownArrow(d, p, 0x1310) {}
};

// 0x1307 left-right and 0x1308 up-down, in the box whatever the drag direction.
class CShapeLeftRightArrow : public CWithHandle<CPolygonShape> {
public:
    CShapeLeftRightArrow(CDocContext* d, CDocElement* p) : CShapeLeftRightArrow(d, p, 0x1307) {}

protected:
    CShapeLeftRightArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CWithHandle(d, p, id, blockarrow::kHandleCaps, HandleRule::kDoubleArrow) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeUpDownArrow : public CShapeLeftRightArrow {
public:
    CShapeUpDownArrow(CDocContext* d, CDocElement* p) : CShapeLeftRightArrow(d, p, 0x1308) {}
};

// The three-headed and L-shaped arrows (0x1309-0x130C) and the quad arrow (0x1319), without
// handle.
class CShapeMultiArrow : public CPolygonShape {
public:
    CShapeMultiArrow(CDocContext* d, CDocElement* p, UINT16 id)
        : CPolygonShape(d, p, id, blockarrow::kCaps | (id == 0x1319 ? shapecap::kKeepAspect : 0u)) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeUpDownRightArrow : public CShapeMultiArrow {
public:
    CShapeUpDownRightArrow(CDocContext* d, CDocElement* p) : CShapeMultiArrow(d, p, 0x1309) {}
};
class CShapeLeftRightDownArrow : public CShapeMultiArrow {
public:
    CShapeLeftRightDownArrow(CDocContext* d, CDocElement* p) : CShapeMultiArrow(d, p, 0x130A) {}
};
class CShapeUpRightArrow : public CShapeMultiArrow {
public:
    CShapeUpRightArrow(CDocContext* d, CDocElement* p) : CShapeMultiArrow(d, p, 0x130B) {}
};
class CShapeBentArrow : public CShapeMultiArrow {
public:
    CShapeBentArrow(CDocContext* d, CDocElement* p) : CShapeMultiArrow(d, p, 0x130C) {}
};
class CShapeQuadArrow : public CShapeMultiArrow {
public:
    CShapeQuadArrow(CDocContext* d, CDocElement* p) : CShapeMultiArrow(d, p, 0x1319) {}
};

// The curved arrows (0x131B-0x131E): their arcs turn with the signs of the drag.
class CShapeCurvedArrow : public CPathShape {
public:
    CShapeCurvedArrow(CDocContext* d, CDocElement* p, UINT16 id) : CPathShape(d, p, id, blockarrow::kCaps) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};
class CShapeRoundedBentArrow : public CShapeCurvedArrow {
public:
    CShapeRoundedBentArrow(CDocContext* d, CDocElement* p) : CShapeCurvedArrow(d, p, 0x131B) {}
};
class CShapeUTurnArrow : public CShapeCurvedArrow {
public:
    CShapeUTurnArrow(CDocContext* d, CDocElement* p) : CShapeCurvedArrow(d, p, 0x131C) {}
};
class CShapeRoundedBentDownArrow : public CShapeCurvedArrow {
public:
    CShapeRoundedBentDownArrow(CDocContext* d, CDocElement* p) : CShapeCurvedArrow(d, p, 0x131D) {}
};
class CShapeCurlArrow : public CShapeCurvedArrow {
public:
    CShapeCurlArrow(CDocContext* d, CDocElement* p) : CShapeCurvedArrow(d, p, 0x131E) {}
};
