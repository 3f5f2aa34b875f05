// The closed shapes of the Shapes page drawn in the box of their two points: rectangle,
// rounded rectangle, ellipse, diamond, pentagon, and the seven with a handle point
// (hexagon slant, octagon and cross corner, plaque radius, cylinder cap, cube depth, ring
// width). Their record is the plain shape record; the handle is the third point.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace boxshape {
constexpr unsigned kBox = shapecap::kFill | shapecap::kOutline | shapecap::kRotate;
constexpr unsigned kSquare = kBox | shapecap::kKeepAspect;
constexpr unsigned kHandle = kBox | shapecap::kSize;
}  // namespace boxshape

class CShapeRectangle : public CPathShape {
public:
    CShapeRectangle(CDocContext* d, CDocElement* p) : CPathShape(d, p, 0x300c, boxshape::kSquare) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

// Corner ellipses of min(W, H) / 6 each way.
class CShapeRoundedRectangle : public CPathShape {
public:
    CShapeRoundedRectangle(CDocContext* d, CDocElement* p) : CPathShape(d, p, 0x1201, boxshape::kSquare) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

class CShapeEllipse : public CPathShape {
public:
    CShapeEllipse(CDocContext* d, CDocElement* p) : CPathShape(d, p, 0x300a, boxshape::kSquare) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

class CShapeDiamond : public CPolygonShape {
public:
    CShapeDiamond(CDocContext* d, CDocElement* p) : CPolygonShape(d, p, 0x3008, boxshape::kSquare) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapePentagon : public CPolygonShape {
public:
    CShapePentagon(CDocContext* d, CDocElement* p) : CPolygonShape(d, p, 0x1207, boxshape::kSquare) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapeHexagon : public CWithHandle<CPolygonShape> {
public:
    CShapeHexagon(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x1204, boxshape::kHandle | shapecap::kKeepAspect, HandleRule::kHexagon) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapeOctagon : public CWithHandle<CPolygonShape> {
public:
    CShapeOctagon(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x1205, boxshape::kHandle | shapecap::kKeepAspect, HandleRule::kPlaque) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};

class CShapeCross : public CWithHandle<CPolygonShape> {
public:
    CShapeCross(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x1206, boxshape::kHandle | shapecap::kKeepAspect, HandleRule::kPlaque) {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};

class CShapePlaque : public CWithHandle<CPathShape> {
public:
    CShapePlaque(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x120b, boxshape::kHandle | shapecap::kKeepAspect, HandleRule::kPlaque) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

class CShapeCylinder : public CWithHandle<CPathShape> {
public:
    CShapeCylinder(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x1208, boxshape::kHandle, HandleRule::kCylinder) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
    void DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts) override;
};

// Oblique view with receding edges at 60 degrees; the side face is a darker shade of the
// fill colour, even without a fill.
class CShapeCube : public CWithHandle<CLibraryShape> {
public:
    CShapeCube(CDocContext* d, CDocElement* p) : CWithHandle(d, p, 0x1209, boxshape::kHandle, HandleRule::kCube) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

    // The depth g and rise v of the (scaled) points.
    struct Geometry {
        int left, top, right, bottom, g, v;
    };
    Geometry Measure(std::vector<POINT> pts);
};

// A ring: the box's ellipse with an inner ellipse as its hole.
class CShapeDonut : public CWithHandle<CPathShape> {
public:
    CShapeDonut(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, 0x300e, boxshape::kHandle | shapecap::kKeepAspect, HandleRule::kDonut) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts) override;
};
