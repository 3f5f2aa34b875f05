#include "control/drawing/StrokeRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/drawing/InkSketch.h"
#include "control/drawing/PointList.h"
#include "control/drawing/RecognizerEngine.h"

namespace {

// Inputs are device pixels; anything farther out is not a stroke on a screen, and would
// only make the figure polygons needlessly large.
constexpr int kCoordinateLimit = 1000000;
// A triangle whose ends are closer than this is drawn closed.
constexpr int kClosedTriangleGap = 50;
// The apex of an open triangle must lie farther than this from both ends.
constexpr int kApexClearance = 10;
// Degrees to radians with the shortened pi of the angle routines.
constexpr double kDegree = 0.017453292222222222;

int Distance(CInkPoint a, CInkPoint b) {
    return PointDistance2(POINT{a.x, a.y}, POINT{b.x, b.y});
}

bool IsNamed(const CShapeClassifier* c, const char* name) {
    return std::strcmp(c->GetName(), name) == 0;
}

// The open two-segment figure first, apex, last, the apex taken from the triangle.
void AppendOpenTriangle(CPointList& out, CInkPoint first, CInkPoint last, const CTriangleClassifier& tri) {
    CInkPoint apex = first;
    for (const CInkPoint& v : tri.m_v) {
        if (Distance(v, first) > kApexClearance && Distance(v, last) > kApexClearance) {
            apex = v;
            break;
        }
    }
    out.Add(first.x, first.y);
    out.Add(apex.x, apex.y);
    out.Add(last.x, last.y);
}

}  // namespace

bool CStrokeRecognizer::Recognize(const CPointList& input, CPointList& output) {
    const int n = input.GetCount();
    if (n == 0) return false;
    const int before = output.GetCount();
    for (int i = 0; i < n; ++i) {
        CPoint p = input.GetPoint(i);
        if (p.x > kCoordinateLimit || p.x < -kCoordinateLimit || p.y > kCoordinateLimit || p.y < -kCoordinateLimit)
            return false;
    }

    static CRecognizerEngine engine;

    CInkStroke stroke;
    for (int i = 0; i < n; ++i) {
        CPoint p = input.GetPoint(i);
        stroke.AddPoint(p.x, p.y);
    }
    CInkSketch sketch;
    sketch.AddStroke(&stroke);

    const CInkPoint first{input.GetPoint(0).x, input.GetPoint(0).y};
    const CInkPoint last{input.GetPoint(n - 1).x, input.GetPoint(n - 1).y};

    CRankedClassifiers ranked = engine.Classify(sketch);
    CShapeClassifier* best = *ranked.At(0);

    if (IsNamed(best, "Line")) {
        output.Add(first.x, first.y);
        output.Add(last.x, last.y);
    } else if (IsNamed(best, "Triangle")) {
        const auto& tri = static_cast<const CTriangleClassifier&>(*best);
        if (Distance(first, last) < kClosedTriangleGap) {
            for (int i = 0; i < 4; ++i) output.Add(tri.m_v[i % 3].x, tri.m_v[i % 3].y);
        } else {
            AppendOpenTriangle(output, first, last, tri);
        }
    } else if (IsNamed(best, "Rectangle")) {
        const auto& rect = static_cast<const CRectangleClassifier&>(*best);
        for (int i = 0; i < 5; ++i) output.Add(rect.m_r[i % 4].x, rect.m_r[i % 4].y);
    } else if (IsNamed(best, "Diamond")) {
        CPoint p0 = input.GetPoint(0);
        int minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
        for (int i = 1; i < n; ++i) {
            CPoint p = input.GetPoint(i);
            minX = std::min<int>(minX, p.x);
            maxX = std::max<int>(maxX, p.x);
            minY = std::min<int>(minY, p.y);
            maxY = std::max<int>(maxY, p.y);
        }
        int mx = (minX + maxX) / 2, my = (minY + maxY) / 2;
        output.Add(minX, my);
        output.Add(mx, maxY);
        output.Add(maxX, my);
        output.Add(mx, minY);
        output.Add(minX, my);
    } else if (IsNamed(best, "Circle")) {
        const auto& c = static_cast<const CCircleClassifier&>(*best);
        for (int t = 0; t <= 360; t += 10) {
            output.Add(TruncToInt(c.m_cx + c.m_radius * std::sin(t * kDegree)),
                       TruncToInt(c.m_cy + c.m_radius * std::cos(t * kDegree)));
        }
    } else if (IsNamed(best, "Ellipse")) {
        const auto& e = static_cast<const CEllipseClassifier&>(*best);
        if (e.m_polygon)
            for (const CInkPoint& p : e.m_polygon->Points().Items()) output.Add(p.x, p.y);
    } else {
        // An open V or L may be a triangle drawn without its closing side: close it and
        // ask once more.
        stroke.AddPoint(first.x, first.y);
        CInkSketch closed;
        closed.AddStroke(&stroke);
        CRankedClassifiers again = engine.Classify(closed);
        CShapeClassifier* second = *again.At(0);
        if (IsNamed(second, "Triangle"))
            AppendOpenTriangle(output, first, last, static_cast<const CTriangleClassifier&>(*second));
    }
    return output.GetCount() > before;
}
