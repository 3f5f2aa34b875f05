/*
 * Two preset shapes that draw filled polygons in their line colour. CShapeScaledPolygon stores
 * reference points with a reference size and stretches them into the box of its points 0 and 1
 * each time it draws or outlines. CShapeStrokeCharacter loads one character's strokes from the
 * stroke dictionary when it is constructed and scales each stroke from the stroke grid into its
 * box. GetStrokePolygon turns one stroke into a scaled polygon, placed in the document through
 * CharacterBox, so the polygon can stand on its own.
 */
#include "control/shapes/frame/StrokeCharacter.h"

#include <algorithm>

#include "control/drawing/CreateTracker.h"
#include "platform/Archive.h"

namespace {

// The stroke shapes draw in one colour: filled solid with the line colour.
void UseStrokeStyle(CShapeElement& shape) {
    shape.lineStyle = 2;
    shape.fillStyle = kFillSolid;
    // The fill takes the line colour as it is at the time of the call; a later change to the line
    // colour does not carry over.
    shape.fillColour = shape.lineColour;
}

CRect BoxOf(CPointList* points) {
    // With fewer than two points the box is empty at the origin, so every scaled point falls on
    // (0,0).
    if (!points || points->GetCount() < 2) return CRect(0, 0, 0, 0);
    const CPoint a = points->GetPoint(0), b = points->GetPoint(1);
    // The box is normalized, so it is the same whichever way the two points were dragged.
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

// --- CShapeScaledPolygon ---------------------------------------------------------------------

CShapeScaledPolygon::CShapeScaledPolygon(CDocContext* document, CDocElement* parent)
    : CPresetShape(document, parent, trackershape::kScaledPolygon) {
    UseStrokeStyle(*this);
}

bool CShapeScaledPolygon::ScaledOutline(CPointList* points, CPointList& outline) const {
    // With no reference points, or a zero or negative reference size, there is nothing to scale,
    // and the callers draw or add nothing.
    if (referencePoints.GetCount() == 0 || referenceWidth <= 0 || referenceHeight <= 0) return false;
    const CRect box = BoxOf(points);
    for (int i = 0; i < referencePoints.GetCount(); ++i) {
        const CPoint p = referencePoints.GetPoint(i);
        // The products are taken in 64 bits before dividing. For example, a reference point
        // (50,20) with a 100 x 40 reference size, in a 300 x 120 box at (10,10), lands at
        // (160,70).
        outline.Add(box.left + (int)((long long)box.Width() * p.x / referenceWidth),
                    box.top + (int)((long long)box.Height() * p.y / referenceHeight));
    }
    return true;
}

void CShapeScaledPolygon::DrawShape(CDC* pDC, double zoom, CPointList* points, UINT16 style, COLORREF line, UINT16 fill,
                                    COLORREF fillColour) {
    CPointList outline;
    if (ScaledOutline(points, outline)) FillPointList(pDC, zoom, style, line, fill, fillColour, &outline);
}

void CShapeScaledPolygon::AddOutlinePath(CDC* pDC, double zoom, CPointList* points) {
    CPointList outline;
    if (ScaledOutline(points, outline)) AddClosedPath(pDC, zoom, &outline);
}

void CShapeScaledPolygon::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    // The order here (points, then left, top, width and height) must match Store exactly.
    referencePoints.Load(ar);
    ar >> referenceLeft >> referenceTop >> referenceWidth >> referenceHeight;
}

void CShapeScaledPolygon::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    referencePoints.Store(ar);
    ar << referenceLeft << referenceTop << referenceWidth << referenceHeight;
}

CShapeElement* CreateStrokePolygon(UINT16 id, CDocContext* d, CDocElement* p) {
    return id == trackershape::kScaledPolygon ? new CShapeScaledPolygon(d, p) : nullptr;
}

// --- CShapeStrokeCharacter -------------------------------------------------------------------

CShapeStrokeCharacter::CShapeStrokeCharacter(CDocContext* document, CDocElement* parent, int index)
    : CPresetShape(document, parent, trackershape::kStrokeCharacter),
      m_strokes(std::make_unique<CStrokeChar>()),
      m_index(index) {
    UseStrokeStyle(*this);
    CStrokeDict dict;
    dict.LoadChar(index, *m_strokes);
}

void CShapeStrokeCharacter::DrawShape(CDC* pDC, double zoom, CPointList* points, UINT16 style, COLORREF line,
                                      UINT16 fill, COLORREF fillColour) {
    const CRect box = BoxOf(points);
    for (int k = 0; k < m_strokes->strokeCount; ++k) {
        const CStroke& stroke = m_strokes->strokes[k];
        // Strokes without points are skipped rather than filled as an empty list.
        if (stroke.pointCount <= 0) continue;
        CPointList outline;
        for (int i = 0; i < stroke.pointCount; ++i)
            outline.Add(box.left + box.Width() * stroke.points[i].x / kStrokeGridSize,
                        box.top + stroke.points[i].y * box.Height() / kStrokeGridSize);
        FillPointList(pDC, zoom, style, line, fill, fillColour, &outline);
    }
}

CRect CShapeStrokeCharacter::CharacterBox() const {
    CRect box = BoxOf(const_cast<CPointList*>(&points));
    // The box is moved by the shape's position x, y, so it is in the same frame as SetRect on the
    // polygon.
    box.OffsetRect(x, y);
    return box;
}

void CShapeStrokeCharacter::GetStrokePolygon(int index, CShapeScaledPolygon* polygon) const {
    // An index at or past the stroke count or kMaxCharStrokes leaves the polygon untouched. The
    // point count is clamped to the range 0..kMaxStrokePoints.
    if (!polygon || index < 0 || index >= std::min(m_strokes->strokeCount, kMaxCharStrokes)) return;
    const CStroke& stroke = m_strokes->strokes[index];
    const int n = std::clamp(stroke.pointCount, 0, kMaxStrokePoints);
    polygon->referencePoints.RemoveAll();
    // An empty stroke leaves no reference points and a zero reference size, which ScaledOutline
    // treats as nothing to draw.
    if (n == 0) {
        polygon->referenceLeft = polygon->referenceTop = polygon->referenceWidth = polygon->referenceHeight = 0;
        return;
    }
    // c and e become the stroke's smallest and largest x on the stroke grid, and d and f its
    // smallest and largest y.
    long c = stroke.points[0].x, e = c, d = stroke.points[0].y, f = d;
    for (int i = 1; i < n; ++i) {
        c = std::min(c, stroke.points[i].x);
        e = std::max(e, stroke.points[i].x);
        d = std::min(d, stroke.points[i].y);
        f = std::max(f, stroke.points[i].y);
    }
    // The points are shifted so the stroke's corner is (0,0), and the reference size is the
    // stroke's extent: x from 30 to 90 becomes 0 to 60 with width 60. A stroke that is flat in x
    // or y gets a zero size, and ScaledOutline then draws nothing.
    for (int i = 0; i < n; ++i) polygon->referencePoints.Add(stroke.points[i].x - c, stroke.points[i].y - d);
    polygon->referenceLeft = 0;
    polygon->referenceTop = 0;
    polygon->referenceWidth = e - c;
    polygon->referenceHeight = f - d;

    const CRect box = CharacterBox();
    const int w = box.Width(), h = box.Height();
    // The stroke's extent on the grid is mapped into the character box with the same integer
    // scaling that DrawShape uses.
    const int left = box.left + c * w / kStrokeGridSize, top = box.top + d * h / kStrokeGridSize;
    const int right = box.left + e * w / kStrokeGridSize, bottom = box.top + f * h / kStrokeGridSize;
    polygon->lineColour = lineColour;
    polygon->fillColour = fillColour;
    polygon->points.RemoveAll();
    // The polygon's own points run from (0,0) to the box size, and SetRect places it;
    // ScaledOutline then stretches the reference points across exactly this box.
    polygon->points.Add(0, 0);
    polygon->points.Add(right - left, bottom - top);
    polygon->SetRect(left, top, right, bottom);
}
