// The Polygon page: regular polygons and stars drawn from their centre C (the first point)
// and first corner T (the second), and the two creation tools that become closed
// polylines when the drag ends: the radial star and the burst (explosion).
//
// Polygons and stars store N after the shape record (i32). A stored N outside 3..1000 is
// brought into that range when read, so no record can make a figure without corners or
// ask for millions of them.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace polygonshape {
constexpr UINT16 kRegularPolygon = 0x3010;
constexpr UINT16 kStar = 0x3011;
constexpr UINT16 kRadialStar = 0x3012;
constexpr UINT16 kExplosion = 0x3013;
constexpr int kMinCorners = 3;
constexpr int kMaxCorners = 1000;
}  // namespace polygonshape

// The N corners (or tips) of the figure of centre C and first corner T, counter-clockwise
// on the screen from T.
std::vector<POINT> RegularCorners(POINT c, POINT t, int n);
// The 2N outline points P0, X0, P1, X1, ... of the star of the N tips: Xi is where the
// chord Pi-P(i+2) meets the chord P(i+1)-P(i-1).
std::vector<POINT> StarOutline(const std::vector<POINT>& tips);

class CShapeRegularPolygon : public CLibraryShape {
public:
    CShapeRegularPolygon(CDocContext* document, CDocElement* parent, int corners)
        : CShapeRegularPolygon(document, parent, polygonshape::kRegularPolygon, corners) {}

    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    // Stores C and T (twips) and fits the box of the corners (the centre is not part of it).
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    // Insert adds a corner and Remove takes one away (not below the floor), whichever
    // vertex was clicked.
    void EditVertex(VertexEdit edit, int index) override;

    void AddCorner();
    void RemoveCorner();
    virtual bool CanRemoveCorner() const { return corners > polygonshape::kMinCorners; }

    int32_t corners;

protected:
    CShapeRegularPolygon(CDocContext* document, CDocElement* parent, UINT16 id, int n)
        : CLibraryShape(document, parent, id, shapecap::kFill | shapecap::kOutline), corners(n) {}
    // The outline of the (device) points: the corners, or the star's 2N points.
    virtual std::vector<POINT> Outline(POINT c, POINT t);
    int Corners() const;
};

class CShapeStar : public CShapeRegularPolygon {
public:
    CShapeStar(CDocContext* document, CDocElement* parent, int tips)
        : CShapeRegularPolygon(document, parent, polygonshape::kStar, tips) {}
    bool CanRemoveCorner() const override { return corners > 5; }

protected:
    CShapeStar(CDocContext* document, CDocElement* parent, UINT16 id, int tips)
        : CShapeRegularPolygon(document, parent, id, tips) {}
    // Empty while the tip lies within 10 units (x + y) of the centre.
    std::vector<POINT> Outline(POINT c, POINT t) override;
};

// The star tool: drawn as a star while dragged; the creation tracker then replaces it by a
// closed polyline of its 2N points. Never stored.
class CShapeRadialStar : public CShapeStar {
public:
    CShapeRadialStar(CDocContext* document, CDocElement* parent, int tips)
        : CShapeStar(document, parent, polygonshape::kRadialStar, tips) {}
    int GetStarCorners() override { return Corners(); }
};

// The burst tool of kind 1, 2 or 3: the design outline fitted to the box of the two points;
// the creation tracker replaces it by a closed polyline of that outline. Never stored.
class CShapeExplosion : public CLibraryShape {
public:
    CShapeExplosion(CDocContext* document, CDocElement* parent, int kind)
        : CLibraryShape(document, parent, polygonshape::kExplosion, 0), kind(kind) {}

    // Fills the list with the burst fitted to the box from (x0, y0) to (x1, y1), mirrored
    // when dragged leftward or upward; 1, or 0 leaving the list alone for another kind.
    int BuildExplosionPoints(CPointList* list, int x0, int y0, int x1, int y1);
    void GetBurstOutline(POINT a, POINT b, CPointList* outline) override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    int32_t kind;
};
