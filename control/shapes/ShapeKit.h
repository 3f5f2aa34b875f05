// What the general shape library's classes share: their capability answers, the resize
// preview, the box of two points, and two drawing bases (one for shapes made of filled
// polygons, one for shapes drawn as a GDI path of lines, curves and arcs).
//
// Coordinates in DrawShape and AddOutlinePath are device units relative to the shape's
// origin; all divisions truncate toward zero and run in the order the formulas are written.
#pragma once
#include <windows.h>
#include <vector>
#include "control/base/Selectors.h"
#include "control/drawing/PresetShape.h"
#include "platform/Dc.h"

// Capability answers of a library class (bits).
namespace shapecap {
enum : unsigned {
    kFill = 1,         // closed outline: fills, fill colour, shadow colour
    kOutline = 2,      // the line style commands apply
    kRotate = 4,       // rotation handle
    kSize = 8,         // size handle; its drag is previewed
    kSnapAngle = 16,   // Shift snaps the direction of the two points to 15 degrees
    kKeepAspect = 32,  // Shift keeps the box square
    kAnyPoints = 64,   // any number of points
};
}

// The box of the two first points: x0..y1 as dragged, X0..Y1 the limits.
struct ShapeBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    int W = 0, H = 0, CX = 0, CY = 0;
    int dx = 0, dy = 0;

    ShapeBox() = default;
    ShapeBox(POINT p0, POINT p1);
};

// Points 0 and 1 of the list; a list with fewer points repeats what it has ((0, 0) when
// empty), so degenerate lists still draw something harmless.
POINT ListPoint(CPointList* list, int index);
std::vector<POINT> ListPoints(CPointList* list);
// Point i of the array, the last one when there are fewer, (0, 0) when empty.
inline POINT At(const std::vector<POINT>& pts, size_t i) {
    if (pts.empty()) return POINT{0, 0};
    return pts[i < pts.size() ? i : pts.size() - 1];
}

// An arc on the ellipse inscribed in l, t, r, b (either order) from the radial through
// (ax, ay) to the radial through (bx, by) in the arc direction in force; the current point
// is taken to be A already.
void ArcOn(HDC hdc, int l, int t, int r, int b, int ax, int ay, int bx, int by);
// A cubic Bezier from the current point with control points c1, c2 to e.
void BezierTo(HDC hdc, int c1x, int c1y, int c2x, int c2y, int ex, int ey);

// Strokes and fills, in the winding fill mode, the closed figure that build(hdc) adds to a
// path, with the pen and brush of the styles; pen, brush, fill mode and path come back as
// they were.
template <class Build>
void StrokeAndFillFigure(CDC* pDC, double zoom, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                         COLORREF fillColour, Build build) {
    HDC hdc = pDC->GetSafeHdc();
    CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    BeginPath(hdc);
    build(hdc);
    EndPath(hdc);
    StrokeAndFillPath(hdc);
    AbortPath(hdc);
    SetPolyFillMode(hdc, oldMode);
    pen.RestoreSelection(pDC);
    brush.RestoreSelection(pDC);
}

// The shape's labels become the letters of the text, one each (at most four).
void SetLetterLabels(CShapeElement& shape, const wchar_t* letters);

class CLibraryShape : public CPresetShape {
public:
    CLibraryShape(CDocContext* document, CDocElement* parent, UINT16 id, unsigned caps)
        : CPresetShape(document, parent, id), m_caps(caps) {}

    bool FillApplies() override { return (m_caps & shapecap::kFill) != 0; }
    bool LineStyleApplies() override { return (m_caps & shapecap::kOutline) != 0; }
    bool HasRotateHandle() override { return (m_caps & shapecap::kRotate) != 0; }
    bool HasSizeHandle() override { return (m_caps & shapecap::kSize) != 0; }
    bool ShiftSnapsAngle() override { return (m_caps & shapecap::kSnapAngle) != 0; }
    bool ShiftKeepsAspect() override { return (m_caps & shapecap::kKeepAspect) != 0; }
    int GetPointsNeeded() override { return (m_caps & shapecap::kAnyPoints) ? 0 : 2; }

    // True while this shape's size handle is dragged: the proposed width over the width and
    // the proposed height over the height. Otherwise false and 1, 1.
    bool PreviewScale(double& sx, double& sy);
    // The points multiplied by the preview factors (truncated); unchanged without a preview.
    void ApplyPreview(std::vector<POINT>& pts);
    // Measuring marks show while the shape is created or reshaped with the drawing ruler on.
    bool Measuring() const { return vertexHit && IsRulerOn(); }
    // The start decoration at `start` facing away from `afterStart` and the end decoration
    // at `end` facing away from `beforeEnd`, sized by the pen width (one more for an arrow
    // kind on an arrow line style).
    void DrawLineEnds(CDC* pDC, double zoom, POINT start, POINT afterStart, POINT beforeEnd, POINT end, COLORREF colour,
                      int penWidth);

protected:
    // RecalcBounds of the classes with derived corners: the box of the stored points and
    // the derived ones; the stored points move so that it starts at (0, 0), the element
    // moves to match (turned by the angle), the size is the box (at least 4 twips each way)
    // and the frame is fitted around the drawing.
    int RecalcWithDerived(const std::vector<POINT>& derived);
    // The box of the given points (and of the stored points too when asked), in local twips;
    // the stored points move so that the box starts at (0, 0).
    CRect ShiftPointsToBox(const std::vector<POINT>& corners, bool withStoredPoints);
    // The element moves by the box's top left (turned by the angle), takes its size (at least
    // 4 twips each way) and fits its frame around the drawing (measured with the margin in
    // pixels).
    int SettleAtBox(const CRect& box, int margin = 200);
    // The box of the two first stored points (twips).
    ShapeBox StoredBox();
    // n line units (1/96 inch) in twips at the zoom of the page being edited, measured on the
    // screen (so that the bounds of shapes on hidden pages never need a canvas window).
    // With the flag the pixel count is raised to 1 first.
    int LineUnitsTwips(int n, bool atLeastOnePixel = false);
    // The measuring marks of an open path of device points: one segment's length with its
    // direction angles, or every segment's length and the angle at every inner vertex.
    void DrawPathMarks(CDC* pDC, double zoom, const std::vector<POINT>& p);
    // Twips as screen pixels at the current zoom (the inverse of DocPixelsToTwips).
    int DocTwipsToPixels(int twips);
    // A Track body for the classes that move their points together: a vertex drag hands the
    // stored points, the vertex index and the mouse point in the shape's own frame to `move`
    // (when the list holds at least `needed` points); every other code goes to the frame.
    template <class Move>
    int TrackVertices(int x, int y, UINT32 hitCode, int needed, Move move) {
        if (!IsVertexCode(hitCode) || points.GetCount() < needed) return CShapeElement::OnMouseMove(x, y, hitCode);
        CPoint local;
        ToLocal(local, x, y);
        std::vector<POINT> p = ListPoints(&points);
        move(p, (int)(hitCode & 0xFFFFFFu), POINT{local.x, local.y});
        for (size_t i = 0; i < p.size(); ++i) *points.GetPointRef((int)i) = p[i];
        return 1;
    }
    static bool IsVertexCode(UINT32 hitCode);
    // The third stored point, or null.
    POINT* HandlePoint() { return points.GetCount() >= 3 ? points.GetPointRef(2) : nullptr; }

    // The standard bodies of the teaching shapes (control/shapes/frame/StandardBodies.h).
    // SetBoundsFromPoints bodies: the frame's placement, then this class's RecalcBounds;
    // the second first appends the midpoint of the two dragged points as point 2.
    int SetPointsAndRecalc(CPointList* screenPoints);
    // The one-click shapes': the first point only, then as SetPointsAndRecalc.
    int SetClickAndRecalc(CPointList* screenPoints);
    int SetPointsAddMidpoint(CPointList* screenPoints);
    // A Track body: a vertex drag keeps the edge from point 1 to point 2 level; every other
    // code goes to the frame's Track.
    int TrackWithLevelEdge(int x, int y, UINT32 hitCode);
    // RecalcBounds bodies: the box of the circle of centre p0 through p1, or of the three
    // corners with the implied fourth; the plain box when the points are too few.
    int RecalcCircleBounds();
    // Appends the screen points converted to twips as they are (not rebased) and puts the
    // origin at (0, 0), for the bounds bodies that compute their own box next.
    void TakeScreenPoints(CPointList* screenPoints);
    int RecalcParallelogramBounds();

    unsigned m_caps;
};

// A shape made of filled and outlined polygons. With a size handle the preview scales the
// finished vertices.
class CPolygonShape : public CLibraryShape {
public:
    using Polygons = std::vector<std::vector<POINT>>;
    using CLibraryShape::CLibraryShape;

    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

    // The polygons of the points in drawing order, scaled by the preview where it applies.
    void GetPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out);

protected:
    virtual void BuildPolygons(CDC* pDC, double zoom, CPointList* pts, Polygons& out) = 0;
    // The measuring marks; the size marks of the box by default.
    virtual void DrawMarks(CDC* pDC, double zoom, CPointList* pts, const Polygons& polygons);
};

// A shape drawn as one GDI path, filled and stroked together in winding mode. With a size
// handle the preview scales the input points.
class CPathShape : public CLibraryShape {
public:
    using CLibraryShape::CLibraryShape;

    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

protected:
    // Adds the figure to the open path; the fill mode is winding and the arc direction
    // counter-clockwise when it is called, and both come back afterwards.
    virtual void BuildPath(HDC hdc, const std::vector<POINT>& pts) = 0;
    // Strokes drawn with the pen after the filled figure.
    virtual void DrawAfterFill(HDC hdc, const std::vector<POINT>& pts) {}
    virtual void DrawMarks(CDC* pDC, double zoom, CPointList* pts) { DrawSizeMarks(pDC, zoom, pts); }
};

// The handle point (the third point) of the classes with one adjustable proportion: where
// creation puts it and how the end of an edit keeps it inside its range (twips of the
// stored points; "raised to a, then lowered to b", so b wins in a tiny box).
enum class HandleRule {
    kPlaque,       // octagon, cross, plaque: corner cut along the bottom edge
    kHexagon,      // slant along the bottom edge
    kCylinder,     // cap height on the vertical centre line
    kCube,         // depth along the top edge (creation rewrites the two points as well)
    kDonut,        // ring width on the horizontal centre line
    kRightArrow,   // head base and shaft edge of the right-pointing block arrows
    kDownArrow,    // the same for the down-pointing ones
    kDoubleArrow,  // shaft insets of the double arrows
    kRightPoint,   // where the point of a right pentagon or chevron begins (bottom edge)
    kDownPoint,    // the same pointing down (right edge)
};
// Appends the handle to points that hold the two box points (the cube's points are
// rewritten first).
void AddHandlePoint(CPointList& points, HandleRule rule);
// Limits the third point; nothing when there is none.
void ClampHandlePoint(CPointList& points, HandleRule rule);

// A library base with a handle point of the rule.
template <class Base>
class CWithHandle : public Base {
public:
    CWithHandle(CDocContext* document, CDocElement* parent, UINT16 id, unsigned caps, HandleRule rule)
        : Base(document, parent, id, caps), m_rule(rule) {}
    int SetBoundsFromPoints(CPointList* screenPoints) override {
        CShapeElement::SetBoundsFromPoints(screenPoints);
        AddHandlePoint(this->points, m_rule);
        return 1;
    }
    int RecalcBounds() override {
        ClampHandlePoint(this->points, m_rule);
        return CShapeElement::RecalcBounds();
    }

protected:
    HandleRule m_rule;
};
