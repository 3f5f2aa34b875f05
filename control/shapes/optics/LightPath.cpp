/*
 * Draws the light path and edits its vertex list. DrawShape strokes each segment with the thin pen
 * and puts an arrowhead at that segment's middle. EditVertex sends the canvas menu's insert and
 * remove requests to InsertVertex and RemoveVertex, and each of those changes the stored points
 * and then recomputes the bounds.
 */
#include "control/shapes/optics/LightPath.h"

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

using opticsid::kArrow;
using opticsid::kThinPen;
constexpr int kNewVertexOffset = 60;  // twips

}  // namespace

void CShapeLightPath::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    CPenSelector thin(pDC, zoom, kThinPen, lineColour);
    // The arrowhead size is one scaled unit plus the thin pen's width.
    const int s = ScaleLineWidth(pDC, zoom, 1) + thin.GetWidth();
    for (size_t i = 1; i < p.size(); ++i) {
        const POINT X = p[i - 1], Y = p[i];
        MoveToEx(hdc, X.x, X.y, nullptr);
        LineTo(hdc, Y.x, Y.y);
        // Moving back half the segment's length from Y gives the midpoint. The arrow drawn from X
        // to H therefore ends at the middle and points along the path.
        const CPoint H = RotateOffset(X.x, X.y, Y.x, Y.y, PointDistance(X.x, X.y, Y.x, Y.y) / -2, 0);
        DrawLineEndEx(pDC, zoom, X.x, X.y, H.x, H.y, kArrow, lineColour, s);
    }
    thin.RestoreSelection(pDC);
    DrawPathMarks(pDC, zoom, p);
}

void CShapeLightPath::EditVertex(VertexEdit edit, int index) {
    if (edit == VertexEdit::Insert) InsertVertex(index);
    // The count check is made here; RemoveVertex itself only checks the index.
    if (edit == VertexEdit::Remove && CanRemoveVertex()) RemoveVertex(index);
}

int CShapeLightPath::InsertVertex(int i) {
    // A vertex the list does not hold adds nothing.
    if (i < 0 || i >= points.GetCount()) return 1;
    const CPoint at = points.GetPoint(i);
    // InsertAt at i leaves the copy before vertex i, offset so that the two points do not
    // coincide.
    points.InsertAt(i, at.x + kNewVertexOffset, at.y + kNewVertexOffset);
    return RecalcBounds();
}

int CShapeLightPath::RemoveVertex(int i) {
    if (i < 0 || i >= points.GetCount()) return 1;
    CPointItem removed;
    points.RemoveAt(removed, i);
    return RecalcBounds();
}
