// The Optical page's shapes besides the light path (shape ids 0x1d01-0x1d04, 0x1d06-0x1d0e):
// light rays with one or two arrows and with dotted extensions, convex, meniscus and concave
// lenses, two spherical mirrors with hatched backs, the line symbols of a convex and a
// concave lens, a light source and a wave source. Each is dragged as two points; the rays
// and the wave source add derived points of their own. The rays and lens symbols draw with
// the thin pen in the line colour; the lenses, mirrors and light source with the shape's
// pen. No record of their own.
#pragma once
#include <vector>

#include "control/shapes/ShapeKit.h"

namespace opticsid {
constexpr UINT16 kLightRay = 0x1d01;
constexpr UINT16 kLightRayTwoArrows = 0x1d02;
constexpr UINT16 kRayBackExtension = 0x1d03;
constexpr UINT16 kRayForwardExtension = 0x1d04;
constexpr UINT16 kLightPath = 0x1d05;
constexpr UINT16 kConvexLens = 0x1d06;
constexpr UINT16 kMeniscusLens = 0x1d07;
constexpr UINT16 kConvexSphericalMirror = 0x1d08;
constexpr UINT16 kConcaveSphericalMirror = 0x1d09;
constexpr UINT16 kConvexLensSymbol = 0x1d0a;
constexpr UINT16 kConcaveLensSymbol = 0x1d0b;
constexpr UINT16 kConcaveLens = 0x1d0c;
constexpr UINT16 kLightSource = 0x1d0d;
constexpr UINT16 kWaveSource = 0x1d0e;

constexpr int kThinPen = 2;    // line style code of the solid 1-unit pen
constexpr int kDottedPen = 4;  // line style code of the dotted pen
constexpr int kArrow = 4;      // line-end kind of the filled arrowhead
// The least distance (twips) of a ray's inner point from either end, and the least length
// a ray counts with.
constexpr int kRayEndRoom = 10;
}  // namespace opticsid

// A new shape of the Optical page's id (the light path included), or null for other ids.
CShapeElement* CreateOpticsShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The four light rays: the ray from point 0 to point 1 with its arrow and extension points
// (2 and 3). Creation appends those points at their defaults; dragging an end keeps their
// share of the ray, and a dragged inner point stays on the ray 10 twips inside either end.
class CShapeLightRay : public CLibraryShape {
public:
    CShapeLightRay(CDocContext* d, CDocElement* p, UINT16 id = opticsid::kLightRay)
        : CLibraryShape(d, p, id, shapecap::kSnapAngle) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;

    // The inner points of the ray of id from P0 to P1 at their creation defaults.
    static std::vector<POINT> DefaultInnerPoints(UINT16 id, POINT p0, POINT p1);
    // The points after vertex i moved to q (any units).
    static void MoveVertex(std::vector<POINT>& p, int i, POINT q);
};

// The figures symmetric about the axis from point 0 to point 1 (lenses, mirrors, lens
// symbols): their outline and marks are in DrawShape; the box is that of the figure's
// corners and control points, measured in twips on the stored points.
class CAxisFigure : public CLibraryShape {
public:
    CAxisFigure(CDocContext* d, CDocElement* p, UINT16 id);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

    // The points whose box the figure of id on the axis P0-P1 fills, where `units(n)` gives
    // n line units in the points' own measure.
    template <class Units>
    static std::vector<POINT> BoxPoints(UINT16 id, POINT p0, POINT p1, Units units);
};

// Twelve rays about point 0 reaching as far as point 1, around a disc of half that radius.
class CShapeLightSource : public CLibraryShape {
public:
    CShapeLightSource(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, opticsid::kLightSource, shapecap::kFill | shapecap::kOutline) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override { return RecalcCircleBounds(); }
};

// Concentric arcs about point 0, 10 units apart, out to the distance of point 1, spanning
// anticlockwise from the direction of point 1 to that of point 2 (120 degrees when made).
// Point 2 is kept on the circle through point 1.
class CShapeWaveSource : public CLibraryShape {
public:
    CShapeWaveSource(CDocContext* d, CDocElement* p) : CLibraryShape(d, p, opticsid::kWaveSource, 0) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
};
