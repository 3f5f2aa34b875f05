// CPresetShape: the class every library shape derives from. It is a CShapeElement and
// adds the drawing routines the library classes call from DrawShape and AddOutlinePath:
// line-end decorations, filled and outlined polygons, closed outline paths, dots, vertex
// labels placed outside a figure, and the measuring marks (ruler strips with millimetre
// ticks, lengths, direction and vertex angles) shown while the drawing ruler is on.
//
// Coordinates are device units; the zoom is the view's zoom factor.
//
// Line-end kinds (s = size in device units): 0 and 1 none; 2 hollow circle of radius 2s,
// outline s wide, white inside; 3 filled circle of radius 2s; 4 arrowhead with its tip s
// beyond the end and its base 4s behind it, 4s wide; only DrawLineEndEx: 5 square outline
// of side 6s lying back along the line to its left, 6 arrowhead set back 2s, 5s long, 3s
// wide.
#pragma once
#include <windows.h>
#include "control/drawing/ShapeElement.h"
#include "platform/String.h"

class CPresetShape : public CShapeElement {
public:
    CPresetShape(CDocContext* document, CDocElement* parent, UINT16 id) : CShapeElement(document, parent, id) {}

    // Line style 2 to 6 and the start (end) kind 2 to 4.
    bool HasStartArrow() const;
    bool HasEndArrow() const;

    // The decoration of the kind (0 to 4) at the end point E of the line coming from O.
    void DrawLineEnd(CDC* pDC, double zoom, int ex, int ey, int ox, int oy, int kind, COLORREF colour, int size);
    // The decoration of the kind (0 to 6) at E; note the other point comes first here.
    void DrawLineEndEx(CDC* pDC, double zoom, int ox, int oy, int ex, int ey, int kind, COLORREF colour, int size);
    // A filled circle of radius r around (x, y), its pen r pixels wide.
    void DrawDot(CDC* pDC, int x, int y, COLORREF colour, int r);

    // The closed polygon filled with the fill style and outlined with the line style (fill
    // mode WINDING). A fill style the brush selector does not know fills with the brush
    // the device context has.
    void FillPolygon(CDC* pDC, double zoom, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                     COLORREF fillColour, const POINT* pts, int count);
    void FillTriangle(CDC* pDC, double zoom, COLORREF colour, const POINT* pts, int count);
    void FillPointList(CDC* pDC, double zoom, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                       COLORREF fillColour, CPointList* list);
    // Adds the closed polygon to the open path (fill mode WINDING for the time of the call).
    void AddClosedPath(CDC* pDC, double zoom, CPointList* list);
    // Adds the closed polygon to the open path; the fill mode is left as it is.
    void AddPolylinePath(CDC* pDC, double zoom, const POINT* pts, int count);

    // Labels: "Times New Roman", 210 twips at the zoom.
    void MeasureLabel(CSize& size, CDC* pDC, double zoom, const CString& text);
    // The text with its top-left at (x, y), transparent background (which stays set).
    void DrawLabel(CDC* pDC, int x, int y, double zoom, const CString& text, COLORREF colour);
    // The text outside the angle at the vertex V between the rays to F and S, centred about
    // half its diagonal from V opposite the bisector of the counter-clockwise sweep from F
    // to S. Nothing for an empty text.
    void DrawAngleLabel(CDC* pDC, int fx, int fy, int vx, int vy, int sx, int sy, double zoom, const CString& text,
                        COLORREF colour);
    // The text just beyond B on the continuation of the line from A. Nothing when empty.
    void DrawRayLabel(CDC* pDC, int ax, int ay, int bx, int by, double zoom, const CString& text, COLORREF colour);
    // The texts at the vertices of a triangle or quadrilateral face, each outside it.
    void DrawFaceLabels(CDC* pDC, double zoom, const POINT* vertices, int count, const CString* texts, COLORREF colour);
    // Labels 0 to 2 (0 to 3) at the vertices, each outside the figure.
    void DrawTriangleLabels(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int x3, int y3, COLORREF colour);
    void DrawQuadLabels(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                        COLORREF colour);

    // Spacing of the measuring marks in pixels.
    static int LabelOffset() { return 20; }
    // The measuring marks draw only while the frame's drawing ruler is on.
    bool IsRulerOn() const;
    // A ruler strip along P1-P2 with millimetre ticks and the length, and with the flag the
    // two direction angles.
    void DrawDimension(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int flag);
    // Only the two direction angles, 40 pixels beyond P1.
    void DrawDimension2(CDC* pDC, int x1, int y1, int x2, int y2);
    // The angle at V in degrees, left of V.
    void DrawAngleMark(CDC* pDC, int x1, int y1, int vx, int vy, int x2, int y2);
    // Width and height rulers of the box of points 0 and 1, while a vertex is dragged.
    void DrawSizeMarks(CDC* pDC, double zoom, CPointList* list);
    // The three side rulers and vertex angles of a triangle, while a vertex is dragged.
    void DrawTriangleMarks(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int x3, int y3);

    // The texts of the marks: "%.1f" of a length in millimetres, "%.1f; %.1f" of the two
    // direction angles of a segment in degrees.
    static CString LengthText(int length, double pixelsPerMm);
    static CString DirectionText(int x1, int y1, int x2, int y2);
};
