/*
 * Provides point-list helpers for a midpoint, a circle box, a parallelogram box and a drag that
 * keeps one edge level. Each helper checks the list length first and returns false or moves
 * nothing when the list is too short.
 */
#include "control/shapes/frame/StandardBodies.h"

#include <algorithm>

#include "control/base/PlaneGeometry.h"

namespace standardbody {

bool AddMidpoint(CPointList& points) {
    if (points.GetCount() < 2) return false;
    const CPoint a = points.GetPoint(0), b = points.GetPoint(1);
    points.Add((a.x + b.x) / 2, (a.y + b.y) / 2);
    return true;
}

bool CircleBox(const CPointList& points, CRect& box) {
    if (points.GetCount() < 2) return false;
    const CPoint c = points.GetPoint(0), rim = points.GetPoint(1);
    const int r = PointDistance(c.x, c.y, rim.x, rim.y);
    box = CRect(c.x - r, c.y - r, c.x + r, c.y + r);
    return true;
}

POINT ParallelogramCorner(POINT p0, POINT p1, POINT p2) {
    // For example, p0 (0,0), p1 (10,50) and p2 (60,50) give D = (50,0), at the same height as p0.
    return POINT{p0.x + p2.x - p1.x, p0.y};
}

bool ParallelogramBox(const CPointList& points, CRect& box) {
    if (points.GetCount() < 3) return false;
    const POINT p[4] = {points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                        ParallelogramCorner(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2))};
    // The box starts from p0 rather than from zero, so it does not always take in the origin.
    box = CRect(p[0].x, p[0].y, p[0].x, p[0].y);
    for (const POINT& q : p) {
        box.left = std::min(box.left, q.x);
        box.top = std::min(box.top, q.y);
        box.right = std::max(box.right, q.x);
        box.bottom = std::max(box.bottom, q.y);
    }
    return true;
}

void MoveKeepingLevelEdge(CPointList& points, int index, POINT local) {
    if (index < 0 || index >= points.GetCount()) return;
    *points.GetPointRef(index) = local;
    if (points.GetCount() < 3) return;
    // Only points 1 and 2 are tied together; moving point 0 leaves the others where they are.
    if (index == 1) points.GetPointRef(2)->y = local.y;
    if (index == 2) points.GetPointRef(1)->y = local.y;
}

}  // namespace standardbody
