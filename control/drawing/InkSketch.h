// Strokes and sketches of the shape recogniser, and the polygons derived from them: the
// convex hull, the axis-aligned bounding box, the largest inscribed triangle and
// quadrilateral, the minimum-area enclosing rectangle and the reduced inner triangle.
//
// Each derived polygon is computed on first request from the cached hull and kept until
// the sketch is destroyed. A sketch without points gives empty polygons.
#pragma once
#include <memory>
#include "control/drawing/InkList.h"
#include "control/drawing/InkPolygon.h"

class CInkStroke {
public:
    virtual ~CInkStroke() = default;

    // Appends the point; from the second point on the length grows by the distance
    // from the last point.
    void AddPoint(int x, int y);
    const CInkList<CInkPoint>& Points() const { return m_points; }
    double GetLength() const { return m_length; }

private:
    CInkList<CInkPoint> m_points;
    double m_length = 0.0;
    CInkPoint m_last;
};

class CInkSketch {
public:
    // The sketch neither owns its strokes nor follows points added to them later: the
    // total length takes the stroke's length at the moment it is added.
    void AddStroke(const CInkStroke* stroke);
    double GetTotalLength() const { return m_totalLength; }
    int GetStrokeCount() const { return m_strokes.GetCount(); }

    CInkPolygon& GetConvexHull();
    CInkPolygon& GetBoundingBox();
    CInkPolygon& GetLargestTriangle();
    CInkPolygon& GetLargestQuad();
    CInkPolygon& GetEnclosingRect();

    // A new triangle 0.6 of the way from each side's midpoint towards the opposite
    // vertex of the largest triangle.
    std::unique_ptr<CInkPolygon> GetInnerTriangle();
    // Number of the sketch's points strictly inside the inner triangle.
    int CountInnerTriangleHits();

    // Calls f(point) for every point of every stroke, strokes and points in order.
    template <class F>
    void ForEachPoint(F&& f) const {
        for (const CInkStroke* s : m_strokes.Items())
            for (const CInkPoint& p : s->Points().Items()) f(p);
    }

private:
    void CleanHull(CInkPolygon& hull);

    double m_totalLength = 0.0;
    CInkList<const CInkStroke*> m_strokes;
    std::unique_ptr<CInkPolygon> m_boundingBox;
    std::unique_ptr<CInkPolygon> m_hull;
    std::unique_ptr<CInkPolygon> m_enclosingRect;
    std::unique_ptr<CInkPolygon> m_triangle;
    std::unique_ptr<CInkPolygon> m_quad;
};
