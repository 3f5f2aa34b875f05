// The plane figures of the Geometry page (shape ids 0x1901-0x1911, no 0x1908): circle with
// its centre, annulus, two ellipses, sector, circular arc, angle, rectangle, trapezoid,
// parallelogram, quadrilateral, rhombus and four triangles. They carry vertex letters
// (the shape's labels) and show their sides and angles in the measuring mode.
//
// Stored points (twips): the circle centre and rim point; the annulus two box corners and
// the inner-radius point; the ellipses and rhombus two box corners; the arc family centre,
// start and end (the end kept on the circle through the start); the rectangle two box
// corners; the trapezoid and parallelogram V0, V1, V2 (V3 implied, V1-V2 kept level); the
// quadrilateral and free triangle their clicks; the isosceles triangle apex and one base
// corner; the equilateral triangle centre and lower-right vertex; the right triangle the
// hypotenuse ends and the right-angle corner (kept on the circle over the hypotenuse).
// None stores data of its own after the shape record.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace planefigure {
constexpr UINT16 kCircle = 0x1901;
constexpr UINT16 kAnnulus = 0x1902;
constexpr UINT16 kEllipse = 0x1903;
constexpr UINT16 kHalfDashedEllipse = 0x1904;
constexpr UINT16 kSector = 0x1905;
constexpr UINT16 kCircularArc = 0x1906;
constexpr UINT16 kAngle = 0x1907;
constexpr UINT16 kRectangle = 0x1909;
constexpr UINT16 kTrapezoid = 0x190a;
constexpr UINT16 kParallelogram = 0x190b;
constexpr UINT16 kQuadrilateral = 0x190c;
constexpr UINT16 kRhombus = 0x190d;
constexpr UINT16 kFreeTriangle = 0x190e;
constexpr UINT16 kIsoscelesTriangle = 0x190f;
constexpr UINT16 kEquilateralTriangle = 0x1910;
constexpr UINT16 kRightTriangle = 0x1911;

constexpr unsigned kFigure = shapecap::kFill | shapecap::kOutline | shapecap::kRotate;
constexpr unsigned kScaled = kFigure | shapecap::kSize;
}  // namespace planefigure

// A new plane figure of the shape id, or null for an id outside 0x1901-0x1911 (and 0x1908).
CShapeElement* CreatePlaneFigure(UINT16 id, CDocContext* document, CDocElement* parent);

// A figure drawn as one filled polygon with a letter at each vertex once the polygon has
// its full count of corners. `letters` are the default labels in vertex order.
class CLetteredPolygon : public CPolygonShape {
public:
    CLetteredPolygon(CDocContext* d, CDocElement* p, UINT16 id, unsigned caps, const wchar_t* letters)
        : CPolygonShape(d, p, id, caps), m_letters(letters) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

protected:
    const wchar_t* m_letters;
};

class CShapeCircle : public CLibraryShape {
public:
    CShapeCircle(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, planefigure::kCircle, shapecap::kFill | shapecap::kOutline) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override { return RecalcCircleBounds(); }
};

// The ring between the box's ellipse and an inner one of the same proportions whose
// half-width the third point sets (between the left edge and the centre, at mid-height).
class CShapeAnnulus : public CWithHandle<CPathShape> {
public:
    CShapeAnnulus(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, planefigure::kAnnulus, planefigure::kScaled | shapecap::kKeepAspect, HandleRule::kDonut) {}

    // The inner radii for the (previewed) device points.
    static void InnerRadii(const std::vector<POINT>& pts, int& rx, int& ry);

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

class CShapeGeometryEllipse : public CPathShape {
public:
    CShapeGeometryEllipse(CDocContext* d, CDocElement* p)
        : CPathShape(d, p, planefigure::kEllipse, planefigure::kFigure | shapecap::kKeepAspect) {}

protected:
    void BuildPath(HDC hdc, const std::vector<POINT>& pts) override;
};

// An ellipse whose upper half is dotted and lower half thin and solid; the line style
// does not apply.
class CShapeHalfDashedEllipse : public CLibraryShape {
public:
    CShapeHalfDashedEllipse(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, planefigure::kHalfDashedEllipse,
                        shapecap::kFill | shapecap::kRotate | shapecap::kKeepAspect) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
};

// Sector, circular arc and angle: centre C, start S (the radius) and the end direction.
// The arc runs clockwise on the screen from the ray toward S to the ray toward point 2.
class CArcFigure : public CLibraryShape {
public:
    CArcFigure(CDocContext* d, CDocElement* p, UINT16 id, unsigned caps) : CLibraryShape(d, p, id, caps) {}
    int GetPointsNeeded() override { return 3; }
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    // The box of the centre and the arc from E back to S, sampled by whole degrees (at
    // most 361 steps); the centre alone for an arc of at most one degree.
    static CRect ArcBox(POINT c, POINT s, POINT e);

protected:
    // The figure of three device points (E already on the circle).
    virtual void DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r, UINT16 lineStyle,
                               COLORREF lineColour, UINT16 fillStyle, COLORREF fillColour) = 0;
    // The arc's letter on the bisector: inside at rho when rho > 3 half-diagonals, else
    // outside at rhoOut.
    void DrawArcLetter(CDC* pDC, double zoom, POINT c, POINT s, POINT p2, int rho, int rhoOut, COLORREF colour);
    // End point 2 put back on the circle through point 1, then the arc box made relative.
    int SettleArc();
};

class CShapeSector : public CArcFigure {
public:
    CShapeSector(CDocContext* d, CDocElement* p) : CArcFigure(d, p, planefigure::kSector, planefigure::kFigure) {}
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

protected:
    void DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r, UINT16 lineStyle,
                       COLORREF lineColour, UINT16 fillStyle, COLORREF fillColour) override;
};

class CShapeCircularArc : public CArcFigure {
public:
    CShapeCircularArc(CDocContext* d, CDocElement* p)
        : CArcFigure(d, p, planefigure::kCircularArc, shapecap::kOutline | shapecap::kRotate) {}
    void DefaultLabels() override;

protected:
    void DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r, UINT16 lineStyle,
                       COLORREF lineColour, UINT16 fillStyle, COLORREF fillColour) override;
};

class CShapeAngle : public CArcFigure {
public:
    CShapeAngle(CDocContext* d, CDocElement* p)
        : CArcFigure(d, p, planefigure::kAngle, shapecap::kOutline | shapecap::kRotate) {}
    void DefaultLabels() override;

protected:
    void DrawArcFigure(CDC* pDC, double zoom, POINT c, POINT s, POINT e, POINT p2, int r, UINT16 lineStyle,
                       COLORREF lineColour, UINT16 fillStyle, COLORREF fillColour) override;
};

// "A" top left, "B" bottom left, "C" bottom right, "D" top right, whatever the drag.
class CShapeGeometryRectangle : public CLetteredPolygon {
public:
    CShapeGeometryRectangle(CDocContext* d, CDocElement* p)
        : CLetteredPolygon(d, p, planefigure::kRectangle, planefigure::kFigure | shapecap::kKeepAspect, L"ABCD") {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
};

class CShapeRhombus : public CLetteredPolygon {
public:
    CShapeRhombus(CDocContext* d, CDocElement* p)
        : CLetteredPolygon(d, p, planefigure::kRhombus, planefigure::kFigure, L"ABCD") {}

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

// The parallelogram and the isosceles trapezoid: level top edge V3-V0 and bottom edge
// V1-V2; dragged as a box, then three stored vertices.
class CShapeGeometryTrapezoid : public CLetteredPolygon {
public:
    CShapeGeometryTrapezoid(CDocContext* d, CDocElement* p) : CShapeGeometryTrapezoid(d, p, planefigure::kTrapezoid) {}
    int OnMouseMove(int x, int y, UINT32 hitCode) override { return TrackWithLevelEdge(x, y, hitCode); }
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

    // V0-V3 of the device points (two while the box is dragged, else three).
    virtual std::vector<POINT> Vertices(const std::vector<POINT>& p);

protected:
    CShapeGeometryTrapezoid(CDocContext* d, CDocElement* p, UINT16 id)
        : CLetteredPolygon(d, p, id, planefigure::kScaled, L"ABCD") {}
    bool IsParallelogram() const { return shapeId == planefigure::kParallelogram; }
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

class CShapeGeometryParallelogram : public CShapeGeometryTrapezoid {
public:
    CShapeGeometryParallelogram(CDocContext* d, CDocElement* p)
        : CShapeGeometryTrapezoid(d, p, planefigure::kParallelogram) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override { return RecalcParallelogramBounds(); }
    std::vector<POINT> Vertices(const std::vector<POINT>& p) override;
};

// Four clicks (the quadrilateral) or three (the free triangle), drawn as clicked.
class CClickedPolygon : public CLetteredPolygon {
public:
    CClickedPolygon(CDocContext* d, CDocElement* p, UINT16 id, int corners, const wchar_t* letters)
        : CLetteredPolygon(d, p, id, planefigure::kScaled, letters), m_corners(corners) {}
    int GetPointsNeeded() override { return m_corners; }

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;

    int m_corners;
};

class CShapeQuadrilateral : public CClickedPolygon {
public:
    CShapeQuadrilateral(CDocContext* d, CDocElement* p)
        : CClickedPolygon(d, p, planefigure::kQuadrilateral, 4, L"ABCD") {}
};

class CShapeFreeTriangle : public CClickedPolygon {
public:
    CShapeFreeTriangle(CDocContext* d, CDocElement* p) : CClickedPolygon(d, p, planefigure::kFreeTriangle, 3, L"ABC") {}
};

// Apex P0 and base corner P1; the other corner mirrors P1 in the vertical through the apex.
class CShapeIsoscelesTriangle : public CLetteredPolygon {
public:
    CShapeIsoscelesTriangle(CDocContext* d, CDocElement* p)
        : CLetteredPolygon(d, p, planefigure::kIsoscelesTriangle, planefigure::kFigure, L"ACB") {}
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

// Centre P0, circumradius |P0 P1|; apex up on a level base. Point 1 is kept on the
// lower-right vertex.
class CShapeEquilateralTriangle : public CLetteredPolygon {
public:
    CShapeEquilateralTriangle(CDocContext* d, CDocElement* p)
        : CLetteredPolygon(d, p, planefigure::kEquilateralTriangle, planefigure::kFigure, L"ABC") {}
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

    static std::vector<POINT> Vertices(POINT centre, POINT rim);

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};

// Hypotenuse P0-P1; the right angle at the third vertex on the circle over it.
class CShapeGeometryRightTriangle : public CLetteredPolygon {
public:
    CShapeGeometryRightTriangle(CDocContext* d, CDocElement* p)
        : CLetteredPolygon(d, p, planefigure::kRightTriangle, planefigure::kScaled, L"ABC") {}
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

    // The third vertex put on the circle over P0-P1 along the ray from its midpoint.
    static POINT RightAngleVertex(POINT p0, POINT p1, POINT p2);

protected:
    void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) override;
    void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons) override;
};
