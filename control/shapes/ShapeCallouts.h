// Pentagons and chevrons (process steps) pointing right or down, whose point begins at the
// handle point, and the arrow callouts: boxes with one, two or four arrows attached.
#pragma once
#include "control/shapes/ShapeBlockArrows.h"

// 0x1311 pentagon and 0x1313 chevron pointing to x1.
class CShapePentagonRight : public CWithHandle<CPolygonShape> {
public:
    CShapePentagonRight(CDocContext* d, CDocElement* p) : CShapePentagonRight(d, p, 0x1311) {}

protected:
    CShapePentagonRight(CDocContext* d, CDocElement* p, UINT16 id)
        : CWithHandle(d, p, id, blockarrow::kHandleCaps, HandleRule::kRightPoint) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeChevronRight : public CShapePentagonRight {
public:
    CShapeChevronRight(CDocContext* d, CDocElement* p) : CShapePentagonRight(d, p, 0x1313) {}
};

// 0x1312 pentagon and 0x1314 chevron pointing to y1.
class CShapePentagonDown : public CWithHandle<CPolygonShape> {
public:
    CShapePentagonDown(CDocContext* d, CDocElement* p) : CShapePentagonDown(d, p, 0x1312) {}

protected:
    CShapePentagonDown(CDocContext* d, CDocElement* p, UINT16 id)
        : CWithHandle(d, p, id, blockarrow::kHandleCaps, HandleRule::kDownPoint) {}
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeChevronDown : public CShapePentagonDown {
public:
    CShapeChevronDown(CDocContext* d, CDocElement* p) : CShapePentagonDown(d, p, 0x1314) {}
};

// The callouts 0x1315-0x1318 and 0x131A.
class CShapeArrowCallout : public CPolygonShape {
public:
    CShapeArrowCallout(CDocContext* d, CDocElement* p, UINT16 id)
        : CPolygonShape(d, p, id, blockarrow::kCaps | (id == 0x131A ? shapecap::kKeepAspect : 0u)) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};
class CShapeRightArrowCallout : public CShapeArrowCallout {
public:
    CShapeRightArrowCallout(CDocContext* d, CDocElement* p) : CShapeArrowCallout(d, p, 0x1315) {}
};
class CShapeDownArrowCallout : public CShapeArrowCallout {
public:
    CShapeDownArrowCallout(CDocContext* d, CDocElement* p) : CShapeArrowCallout(d, p, 0x1316) {}
};
class CShapeLeftRightArrowCallout : public CShapeArrowCallout {
public:
    CShapeLeftRightArrowCallout(CDocContext* d, CDocElement* p) : CShapeArrowCallout(d, p, 0x1317) {}
};
class CShapeUpDownArrowCallout : public CShapeArrowCallout {
public:
    CShapeUpDownArrowCallout(CDocContext* d, CDocElement* p) : CShapeArrowCallout(d, p, 0x1318) {}
};
class CShapeQuadArrowCallout : public CShapeArrowCallout {
public:
    CShapeQuadArrowCallout(CDocContext* d, CDocElement* p) : CShapeArrowCallout(d, p, 0x131A) {}
};
