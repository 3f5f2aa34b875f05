// The bounds and track bodies that several teaching-shape families share, as plain
// functions over the stored points (twips in the shape's unrotated frame) so that they can
// be checked without a shape. The members of CLibraryShape that apply them to a shape
// (RecalcCircleBounds, RecalcParallelogramBounds, SetPointsAddMidpoint, TrackWithLevelEdge)
// settle the shape at the box and refit it around its drawing.
//
// None of them reads a point the list does not hold: a list that is too short for the
// body gives an empty result (false, or an empty box) and the caller falls back to the
// plain bounding box.
#pragma once
#include <windows.h>

#include "control/drawing/PointList.h"
#include "platform/Geometry.h"

namespace standardbody {

// Appends ((x0 + x1) / 2, (y0 + y1) / 2) as point 2 (halves truncated toward zero); false,
// and nothing appended, with fewer than two points.
bool AddMidpoint(CPointList& points);

// The box of a circle given by centre p0 and rim point p1: r = PointDistance(p0, p1), the
// box [x0 - r, x0 + r] by [y0 - r, y0 + r]. False with fewer than two points.
bool CircleBox(const CPointList& points, CRect& box);

// The implied fourth corner D = (x0 + x2 - x1, y0) of three stored corners.
POINT ParallelogramCorner(POINT p0, POINT p1, POINT p2);
// The box over p0, p1, p2 and D. False with fewer than three points.
bool ParallelogramBox(const CPointList& points, CRect& box);

// Moves vertex `index` to the local point; dragging vertex 1 carries point 2 to the same
// height and dragging vertex 2 carries point 1, so the edge from point 1 to point 2 stays
// level. An index outside the list moves nothing.
void MoveKeepingLevelEdge(CPointList& points, int index, POINT local);

}  // namespace standardbody
