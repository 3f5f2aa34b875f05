// Closed shapes of the Shapes page that keep defining vertices and derive the last corner:
// the isosceles triangle (apex A, base corner B; C mirrors B), the right triangle (A, B and
// the right-angle corner R, kept on the circle over A-B), the symmetric trapezoid and the
// parallelogram (Q0 top-left, Q1 bottom-left, Q2 bottom-right; Q3 derived).
#pragma once
#include "control/shapes/ShapeKit.h"

class CShapeTriangle : public CPolygonShape {
public:
    CShapeTriangle(CDocContext* d, CDocElement* p)
        : CPolygonShape(d, p, 0x3009,
                        shapecap::kFill | shapecap::kOutline | shapecap::kRotate | shapecap::kKeepAspect) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapeRightTriangle : public CPolygonShape {
public:
    CShapeRightTriangle(CDocContext* d, CDocElement* p)
        : CPolygonShape(d, p, 0x300f, shapecap::kFill | shapecap::kOutline | shapecap::kRotate | shapecap::kSize) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

    // R moved onto the circle whose diameter is A-B (Thales), along the ray from its centre.
    static POINT ProjectRightAngle(POINT a, POINT b, POINT r);

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

// The trapezoid; the parallelogram shares its vertex dragging, which keeps the bottom edge
// level.
class CShapeTrapezoid : public CPolygonShape {
public:
    CShapeTrapezoid(CDocContext* d, CDocElement* p) : CShapeTrapezoid(d, p, 0x300d) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;

protected:
    CShapeTrapezoid(CDocContext* d, CDocElement* p, UINT16 id)
        : CPolygonShape(d, p, id, shapecap::kFill | shapecap::kOutline | shapecap::kRotate | shapecap::kSize) {}
    // The four corners Q0..Q3 of the (device) points.
    virtual std::vector<POINT> Corners(const std::vector<POINT>& p);
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
    // The marks of top edge, height and angle at Q1; the trapezoid adds its base.
    void DrawQuadMarks(CDC* pDC, double zoom, const std::vector<POINT>& q, bool base);
};

class CShapeParallelogram : public CShapeTrapezoid {
public:
    CShapeParallelogram(CDocContext* d, CDocElement* p) : CShapeTrapezoid(d, p, 0x300b) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

protected:
    std::vector<POINT> Corners(const std::vector<POINT>& p) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};
