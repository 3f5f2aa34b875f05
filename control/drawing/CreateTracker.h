// CCreateTracker: turns the press, drag and release that place a new drawing object into
// that object's geometry. The element is made first (by an insert command or the canvas);
// the tracker collects the gesture's points in canvas pixels (after the view's scroll
// offset), shows feedback through the element's DrawTracking, applies the Shift
// constraints and, on Finish, converts the points to twips with the owner document's
// conversion at the current zoom. Some tools are replaced on Finish by the polyline they
// stand for (arc, radial star, burst, freehand line and shape), so callers read the
// element back with DetachElement after Finish, never before.
//
// Call order (the canvas): construction and Begin on the press; Move and Draw while the
// mouse moves; AddPoint on release (and on a double click); when AddPoint answers true,
// Finish, then DetachElement. The page's edit state holds the tracker as its pending
// object meanwhile. A tracker deleted while it still holds its element deletes it, so a
// cancelled creation leaves nothing behind.
#pragma once
#include <windows.h>
#include <vector>
#include "control/drawing/PointList.h"
#include "platform/Geometry.h"

class CBoardElement;
class CDC;
class CDocElement;
class CDocContext;
class CShapeElement;

// Shape ids the tracker treats by name.
namespace trackershape {
constexpr UINT16 kStrokeCharacter = 0x001b;
constexpr UINT16 kPolyline = 0x1102;
constexpr UINT16 kClosedPolyline = 0x1103;
constexpr UINT16 kArc = 0x1105;
constexpr UINT16 kFreehandLine = 0x1107;
constexpr UINT16 kFreehandShape = 0x1109;
constexpr UINT16 kTextGlyph = 0x1701;
constexpr UINT16 kSymbolGlyph = 0x1702;
constexpr UINT16 kTextPath = 0x1705;
constexpr UINT16 kSpacedTextPath = 0x1706;
constexpr UINT16 kRadialStar = 0x3012;
constexpr UINT16 kExplosion = 0x3013;
constexpr UINT16 kScaledPolygon = 0x3014;
}  // namespace trackershape

// Table size limits of the table model: a drag never asks for more.
constexpr int kTrackerMaxTableRows = 60;
constexpr int kTrackerMaxTableColumns = 40;

class CCreateTracker {
public:
    // Takes the element (owned until DetachElement); empty point list, inactive.
    CCreateTracker(CDocContext* document, CBoardElement* element);
    CCreateTracker(const CCreateTracker&) = delete;
    CCreateTracker& operator=(const CCreateTracker&) = delete;
    // Deletes an element it still holds.
    virtual ~CCreateTracker();

    // The first point: start = current = (x, y); active. Copies the control's drawing
    // style into a text box and into shapes other than the glyph, text-outline, stroke
    // character and scaled-polygon tools.
    void Begin(int x, int y);
    // While active: current = Constrain(x, y), answers 1. Inactive: 0.
    int Move(int x, int y);
    // Adds the release point; true when the element has all its points (never for an
    // element of any number of points, which ends on a second click on the last point).
    bool AddPoint(int x, int y);
    // Turns the points into the element's geometry; nothing while inactive. Ends the
    // active state.
    void Finish();
    // Feedback: the points and then the current point, moved by the offsets, drawn by the
    // element's DrawTracking at the edit state's zoom.
    void Draw(CDC* pDC, int xOffset, int yOffset);

    int GetPointsNeeded();
    CBoardElement* GetElement() const { return m_pElement; }
    // The element; the caller owns it from now on.
    CBoardElement* DetachElement();

    bool IsActive() const { return m_active != 0; }
    const CPointList& GetPoints() const { return m_points; }
    CPoint GetStart() const { return m_start; }
    CPoint GetCurrent() const { return m_current; }

    // The Shift constraints (and the picture's kept proportions) applied to a mouse point.
    CPoint Constrain(int x, int y);

private:
    int ToTwips(int pixels);
    CRect NormalizedTwips(CPoint a, CPoint b);
    // The current point moved 10 pixels from the start on each axis when both lie within
    // 10 pixels of it.
    CPoint AtLeastTenPixels(CPoint point) const;
    void FinishPicture();
    void FinishTextBox();
    void FinishTable();
    void FinishShape(CShapeElement* shape);
    // Makes the polyline that replaces the tool shape; null when none can be made.
    CShapeElement* MakeReplacement(CShapeElement* tool, bool closed);

    int32_t m_active = 0;
    CPointList m_points;
    CPoint m_start{0, 0};
    CPoint m_current{0, 0};
    CBoardElement* m_pElement;  // owned
    CDocContext* m_pDocument;
};
