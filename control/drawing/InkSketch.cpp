/*
 * Derives the polygons the shape recogniser measures from the points of a sketch's strokes.
 * GetConvexHull picks a pivot, orders the points by PseudoAngle around it, keeps only left turns
 * with a stack pass and then drops points closer than kHullMinStep, caching the closed result in
 * m_hull. The bounding box, largest triangle, largest quadrilateral and enclosing rectangle each
 * read a copy of the hull's points through HullPoints and cache their own closed polygon. The
 * inner triangle and its hit count are rebuilt from the largest triangle on every call.
 */
#include "control/drawing/InkSketch.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "control/base/Units.h"

namespace {

// Hull points closer than this to their predecessor are dropped.
constexpr double kHullMinStep = 5.0;
// Half a turn, as the rectangle search turns an edge's direction by a quarter.
constexpr double kQuarterTurn = 1.5707963267948966;

// The hull is closed, so its last point repeats the first and callers' n counts that repeat: a
// triangular hull gives four points.
std::vector<CInkPoint> HullPoints(CInkSketch& sketch) {
    return sketch.GetConvexHull().Points().Items();
}

std::unique_ptr<CInkPolygon> PolygonOf(std::initializer_list<CInkPoint> points) {
    auto poly = std::make_unique<CInkPolygon>();
    for (const CInkPoint& p : points) poly->Append(p);
    return poly;
}

// Copies the hull and pads it with its first point up to count points.
std::unique_ptr<CInkPolygon> PaddedCopy(const std::vector<CInkPoint>& h, int count) {
    auto poly = std::make_unique<CInkPolygon>();
    if (h.empty()) return poly;
    // Example: a two-point hull p, q padded to 4 becomes p, q, p, p.
    for (const CInkPoint& p : h) poly->Append(p);
    while (poly->GetCount() < count) poly->Append(h[0]);
    return poly;
}

// Advances k while the triangle (i, j, k) grows strictly; answers the best area and
// leaves bestK at the last improving k (the start k when none improves).
double ClimbTriangle(const std::vector<CInkPoint>& h, int i, int j, int k, int& bestK) {
    const int n = (int)h.size();
    double best = 0.0;
    bestK = k;
    // The climb stops before n - 1, the repeated closing point; when the start k is already there
    // or its area is 0, the result is 0 with bestK at the start k.
    while (k < n - 1) {
        double a = TriangleArea(h[i], h[j], h[k]);
        if (a <= best) break;
        best = a;
        bestK = k;
        ++k;
    }
    return best;
}

// Same climb as ClimbTriangle, advancing the fourth vertex l with i, j and k fixed.
double ClimbQuad(const std::vector<CInkPoint>& h, int i, int j, int k, int l, int& bestL) {
    const int n = (int)h.size();
    double best = 0.0;
    bestL = l;
    while (l < n - 1) {
        double a = QuadArea(h[i], h[j], h[k], h[l]);
        if (a <= best) break;
        best = a;
        bestL = l;
        ++l;
    }
    return best;
}

// The anchored first phase shared by the triangle and the quadrilateral: the best
// triangle with its first vertex at 0 (the earliest j on ties).
void AnchoredTriangle(const std::vector<CInkPoint>& h, int& j1, int& k1, double& area) {
    const int n = (int)h.size();
    // Starting below 0 lets the first j set j1 and k1 even when its area is 0.
    area = -1.0;
    j1 = 1;
    k1 = 2;
    for (int j = 1; j <= n - 2; ++j) {
        int k;
        // k starts just after j; for j = n - 2 that is n - 1 and the climb answers 0. A closed
        // hull of five points tries j = 1, 2, 3.
        double a = ClimbTriangle(h, 0, j, j < 2 ? 2 : j + 1, k);
        if (a > area) {
            area = a;
            j1 = j;
            k1 = k;
        }
    }
}

}  // namespace

void CInkStroke::AddPoint(int x, int y) {
    CInkPoint p{x, y};
    if (!m_points.IsEmpty()) m_length += InkDistance(m_last, p);
    m_points.Append(p);
    m_last = p;
}

void CInkSketch::AddStroke(const CInkStroke* stroke) {
    if (!stroke) return;
    m_strokes.Append(stroke);
    m_totalLength += stroke->GetLength();
}

CInkPolygon& CInkSketch::GetConvexHull() {
    // Built once: strokes added later change neither the hull nor any polygon derived from it.
    if (m_hull) return *m_hull;
    m_hull = std::make_unique<CInkPolygon>();

    bool any = false;
    CInkPoint pivot;
    ForEachPoint([&](CInkPoint p) {
        if (!any || p.y < pivot.y || (p.y == pivot.y && p.x > pivot.x)) pivot = p;
        any = true;
    });
    if (!any) return *m_hull;

    // Angular order around the pivot; of the points in one direction only the farthest
    // stays (on a tie the one met first).
    CKeyedInkList<CInkPoint> order(false);
    // The pivot goes in first with key 0, so it sorts to the front and becomes s[0].
    order.InsertSorted(pivot, 0.0);
    ForEachPoint([&](CInkPoint p) {
        if (CInkPoint* stored = order.InsertSorted(p, PseudoAngle(pivot, p))) {
            if (InkDistance(pivot, *stored) < InkDistance(pivot, p)) *stored = p;
        }
    });

    const int m = order.GetCount();
    std::vector<CInkPoint> s(m);
    for (int i = 0; i < m; ++i) s[i] = *order.At(i);

    std::vector<CInkPoint> hull;
    if (m == 1) {
        hull = {s[0], s[0]};
    } else {
        // Seeding with the last point in angle order gives the first turn test two predecessors;
        // the scan pushes s[m-1] again at its end, so the hull comes out closed. With m == 2 no
        // scan runs.
        hull = {s[m - 1], s[0]};
        if (m > 2) {
            int i = 1;
            while (i < m) {
                size_t top = hull.size();
                // Collinear points fail the strict left-turn test and are popped; a pop does not
                // advance i, so s[i] is tested again against the new top.
                if (top < 2 || IsLeftTurn(hull[top - 2], hull[top - 1], s[i])) {
                    hull.push_back(s[i]);
                    ++i;
                } else {
                    hull.pop_back();
                }
            }
        }
    }
    for (const CInkPoint& p : hull) m_hull->Append(p);
    CleanHull(*m_hull);
    return *m_hull;
}

void CInkSketch::CleanHull(CInkPolygon& hull) {
    const auto& h = hull.Points().Items();
    if (h.empty()) return;
    auto cleaned = std::make_unique<CInkPolygon>();
    cleaned->Append(h[0]);
    CInkPoint last = h[0];
    bool lastDropped = false;
    for (size_t i = 1; i < h.size(); ++i) {
        // A step of exactly kHullMinStep counts as too short; after the loop only the final
        // point's outcome matters.
        lastDropped = !(InkDistance(last, h[i]) > kHullMinStep);
        if (!lastDropped) {
            cleaned->Append(h[i]);
            last = h[i];
        }
    }
    // If the closing point was dropped, the first point is appended so the polygon stays closed; a
    // single-point hull p, p stays p, p this way.
    if (lastDropped) cleaned->Append(h[0]);
    // h still reads the old polygon, so the swap must follow the loop; GetConvexHull then returns
    // the cleaned one.
    m_hull = std::move(cleaned);
}

CInkPolygon& CInkSketch::GetBoundingBox() {
    if (m_boundingBox) return *m_boundingBox;
    std::vector<CInkPoint> h = HullPoints(*this);
    if (h.empty()) {
        m_boundingBox = std::make_unique<CInkPolygon>();
        return *m_boundingBox;
    }
    int minX = h[0].x, maxX = h[0].x, minY = h[0].y, maxY = h[0].y;
    for (const CInkPoint& p : h) {
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    m_boundingBox = PolygonOf({{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}, {minX, minY}});
    return *m_boundingBox;
}

CInkPolygon& CInkSketch::GetLargestTriangle() {
    if (m_triangle) return *m_triangle;
    std::vector<CInkPoint> h = HullPoints(*this);
    const int n = (int)h.size();
    // n <= 3 means at most two distinct points; padding to four keeps the shape of a closed
    // triangle.
    if (n <= 3) {
        m_triangle = PaddedCopy(h, 4);
        return *m_triangle;
    }

    int j1, k1;
    double best;
    AnchoredTriangle(h, j1, k1, best);
    int bi = 0, bj = j1, bk = k1;

    // Each later first vertex searches j between j1 and k1 and climbs k from k1; it replaces the
    // anchored result only when strictly larger.
    for (int i = 1; i <= j1; ++i) {
        double bestI = -1.0;
        int tj = 0, tk = 0;
        for (int j = (j1 == i ? j1 + 1 : j1); j <= k1; ++j) {
            int k;
            double a = ClimbTriangle(h, i, j, k1 == j ? k1 + 1 : k1, k);
            if (a > bestI) {
                bestI = a;
                tj = j;
                tk = k;
            }
        }
        if (bestI > best) {
            best = bestI;
            bi = i;
            bj = tj;
            bk = tk;
        }
    }
    m_triangle = PolygonOf({h[bi], h[bj], h[bk], h[bi]});
    return *m_triangle;
}

CInkPolygon& CInkSketch::GetLargestQuad() {
    if (m_quad) return *m_quad;
    std::vector<CInkPoint> h = HullPoints(*this);
    const int n = (int)h.size();
    // At most three distinct points; padding to five keeps the shape of a closed quadrilateral.
    if (n <= 4) {
        m_quad = PaddedCopy(h, 5);
        return *m_quad;
    }

    int j1, k1;
    double area1;
    AnchoredTriangle(h, j1, k1, area1);

    // Phase A: first vertex 0, the others within the ranges of the anchored triangle.
    double best = -1.0;
    int j2 = 1, k2 = 2, l2 = 3;
    for (int j = 1; j <= j1; ++j) {
        for (int k = (j1 == j ? j1 + 1 : j1); k <= k1; ++k) {
            int l;
            double a = ClimbQuad(h, 0, j, k, k1 == k ? k1 + 1 : k1, l);
            if (a > best) {
                best = a;
                j2 = j;
                k2 = k;
                l2 = l;
            }
        }
    }
    int bi = 0, bj = j2, bk = k2, bl = l2;

    // Phase B: every first vertex up to j2.
    for (int i = 1; i <= j2; ++i) {
        double bestI = -1.0;
        int tj = 0, tk = 0, tl = 0;
        // When a range would start on the previous vertex's index it moves one on, so no two
        // vertices share an index.
        for (int j = (j2 == i ? j2 + 1 : j2); j <= k2; ++j) {
            for (int k = (k2 == j ? k2 + 1 : k2); k <= l2; ++k) {
                int l;
                double a = ClimbQuad(h, i, j, k, l2 == k ? l2 + 1 : l2, l);
                if (a > bestI) {
                    bestI = a;
                    tj = j;
                    tk = k;
                    tl = l;
                }
            }
        }
        if (bestI > best) {
            best = bestI;
            bi = i;
            bj = tj;
            bk = tk;
            bl = tl;
        }
    }
    m_quad = PolygonOf({h[bi], h[bj], h[bk], h[bl], h[bi]});
    return *m_quad;
}

CInkPolygon& CInkSketch::GetEnclosingRect() {
    if (m_enclosingRect) return *m_enclosingRect;
    std::vector<CInkPoint> h = HullPoints(*this);
    const int n = (int)h.size();
    if (n == 0) {
        m_enclosingRect = std::make_unique<CInkPolygon>();
        return *m_enclosingRect;
    }
    // With at most two hull points the rectangle degenerates to the segment traced h0, h1, h1, h0,
    // h0.
    if (n <= 2) {
        CInkPoint h0 = h[0], h1 = h[n - 1];
        m_enclosingRect = PolygonOf({h0, h1, h1, h0, h0});
        return *m_enclosingRect;
    }

    bool have = false;
    double bestArea = 0.0;
    CInkPoint best[4];
    // Each hull edge in turn is tried as one side of the rectangle.
    for (int t = 0; t + 1 < n; ++t) {
        const CInkSegment e{h[t], h[t + 1]};
        int minProj = 0, maxProj = 0, maxOff = 0;
        double minP = 0.0, maxP = 0.0, maxO = 0.0;
        for (int m = 0; m < n; ++m) {
            const CInkSegment g{h[t], h[m]};
            double alpha = SegmentAngle(e, g);
            double len = SegmentLength(g);
            // proj is h[m]'s distance along the edge from h[t], off its signed distance across it.
            double proj = len * std::cos(alpha), off = len * std::sin(alpha);
            if (m == 0) {
                minP = maxP = proj;
                maxO = off;
                continue;
            }
            if (proj < minP) {
                minP = proj;
                minProj = m;
            }
            if (proj > maxP) {
                maxP = proj;
                maxProj = m;
            }
            if (off > maxO) {
                maxO = off;
                maxOff = m;
            }
        }
        CInkPoint v = InkPerpendicularFoot(h[t], h[t + 1], h[minProj]);
        CInkPoint w = InkPerpendicularFoot(h[t], h[t + 1], h[maxProj]);

        // phi is the edge's angle to the x axis; turning it by kQuarterTurn and stepping 100 units
        // gives second points on the perpendiculars through v and w.
        double phi = SegmentAngle(CInkSegment{h[t], {h[t].x + 100, h[t].y}}, e);
        double dx = 100.0 * std::cos(phi + kQuarterTurn), dy = 100.0 * std::sin(phi + kQuarterTurn);
        CInkPoint v2{TruncToInt(v.x + dx), TruncToInt(v.y + dy)};
        CInkPoint w2{TruncToInt(w.x + dx), TruncToInt(w.y + dy)};
        // Example: square hull (0,0), (10,0), (10,10), (0,10), (0,0), t = 0: dx truncates to 0, v
        // (0,0), w (10,0), c3 (10,10), c4 (0,10), area 100.
        CInkPoint c3 = InkPerpendicularFoot(w, w2, h[maxOff]);
        CInkPoint c4 = InkPerpendicularFoot(v, v2, h[maxOff]);

        double area = QuadArea(v, w, c3, c4);
        // Only a strictly smaller area replaces the first edge's rectangle, so ties keep the
        // earlier edge.
        if (!have || area < bestArea) {
            have = true;
            bestArea = area;
            best[0] = v;
            best[1] = w;
            best[2] = c3;
            best[3] = c4;
        }
    }
    m_enclosingRect = PolygonOf({best[0], best[1], best[2], best[3], best[0]});
    return *m_enclosingRect;
}

std::unique_ptr<CInkPolygon> CInkSketch::GetInnerTriangle() {
    CInkPolygon& tri = GetLargestTriangle();
    if (tri.GetCount() < 3) return std::make_unique<CInkPolygon>();
    CInkPoint a = tri.At(0), b = tri.At(1), c = tri.At(2);
    // mid halves the difference in integers, truncating toward zero: (0,0) and (5,0) give (2,0).
    auto mid = [](CInkPoint p, CInkPoint q) { return CInkPoint{p.x + (q.x - p.x) / 2, p.y + (q.y - p.y) / 2}; };
    auto toward = [](CInkPoint from, CInkPoint to) {
        return CInkPoint{TruncToInt(from.x + 0.6 * ((double)to.x - from.x)),
                         TruncToInt(from.y + 0.6 * ((double)to.y - from.y))};
    };
    // Example: a (0,0), b (10,0), c (0,10): mid(b, c) is (5,5), and 0.6 of the way to a gives
    // (2,2).
    CInkPoint v1 = toward(mid(b, c), a);
    CInkPoint v2 = toward(mid(c, a), b);
    CInkPoint v3 = toward(mid(a, b), c);
    return PolygonOf({v1, v2, v3, v1});
}

int CInkSketch::CountInnerTriangleHits() {
    std::unique_ptr<CInkPolygon> inner = GetInnerTriangle();
    if (inner->GetCount() < 3) return 0;
    const CInkPoint t[3] = {inner->At(0), inner->At(1), inner->At(2)};
    int minX = t[0].x, maxX = t[0].x, minY = t[0].y, maxY = t[0].y;
    double slope[3];
    for (int k = 0; k < 3; ++k) {
        minX = std::min<int>(minX, t[k].x);
        maxX = std::max<int>(maxX, t[k].x);
        minY = std::min<int>(minY, t[k].y);
        maxY = std::max<int>(maxY, t[k].y);
        const CInkPoint& p = t[k];
        const CInkPoint& q = t[(k + 1) % 3];
        // A vertical edge is marked with slope 1e30 instead of dividing by zero.
        slope[k] = p.x == q.x ? 1e30 : ((double)p.y - q.y) / ((double)p.x - q.x);
    }

    int hits = 0;
    ForEachPoint([&](CInkPoint g) {
        // Points on or outside the strict bounding box are rejected before any edge is tested.
        if (!(g.x > minX && g.x < maxX && g.y > minY && g.y < maxY)) return;
        int crossed = 0;
        for (int k = 0; k < 3; ++k) {
            const CInkPoint& p = t[k];
            const CInkPoint& q = t[(k + 1) % 3];
            double m = slope[k];
            if (m == 0.0) continue;
            if (m >= 1e30) {
                if (p.x >= g.x) ++crossed;
                continue;
            }
            // x is where the edge's line meets the horizontal through g; it counts when at or
            // right of g and left of the edge's right end. An odd count means inside.
            double x = (((double)g.y - p.y) + p.x * m) / m;
            if (x >= g.x && x < std::max(p.x, q.x)) ++crossed;
        }
        if (crossed % 2 == 1) ++hits;
    });
    return hits;
}
