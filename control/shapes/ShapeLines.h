// The Line page: the straight line (plain or with arrow ends, labelled "A" and "B" by
// default), the open and closed polylines with their smooth flags, the double line, and
// the creation tools that become polylines when the drag ends (arc, freehand line,
// freehand shape).
//
// Polyline record: the shape record, then the smooth flags as u32 count and count bytes,
// one a point (nonzero: the corner is drawn as a curve). An empty array is valid and draws
// straight segments without arrow ends. A record whose flag count differs from its point
// count is read in full and its flags are then cut or padded (with sharp corners) to the
// point count, so nothing reads past the flags.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace lineshape {
constexpr UINT16 kLine = 0x1101;
constexpr UINT16 kPolyline = 0x1102;
constexpr UINT16 kClosedPolyline = 0x1103;
constexpr UINT16 kDoubleLine = 0x1104;
constexpr UINT16 kArc = 0x1105;
constexpr UINT16 kFreehandLine = 0x1107;
constexpr UINT16 kFreehandShape = 0x1109;
constexpr int kInsertedOffset = 60;  // twips right and below the vertex it is inserted at
}  // namespace lineshape

class CShapeLine : public CLibraryShape {
public:
    CShapeLine(CDocContext* document, CDocElement* parent);
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

class CShapePolyline : public CLibraryShape {
public:
    CShapePolyline(CDocContext* document, CDocElement* parent)
        : CShapePolyline(document, parent, lineshape::kPolyline,
                         shapecap::kAnyPoints | shapecap::kOutline | shapecap::kRotate | shapecap::kSize) {}

    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void SetSmoothFlags(const std::vector<BYTE>& flags) override;
    void EditVertex(VertexEdit edit, int index) override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    // A new point 60 twips right and below vertex i, inserted before it with its flag.
    // Nothing for an index that names no vertex.
    void InsertVertex(int index);
    // Removes point i and its flag; nothing for a bad index or when two points are left.
    void RemoveVertex(int index);
    BYTE GetVertexSmooth(int index) const;
    // An empty flag array takes one sharp flag a point first.
    void SetVertexSmooth(int index, BYTE flag);

    std::vector<BYTE> smoothFlags;

protected:
    CShapePolyline(CDocContext* document, CDocElement* parent, UINT16 id, unsigned caps);
    // The measuring marks of a closed figure (an open one takes DrawPathMarks).
    void DrawClosedMarks(CDC* pDC, double zoom, const std::vector<POINT>& p);
};

class CShapeClosedPolyline : public CShapePolyline {
public:
    CShapeClosedPolyline(CDocContext* document, CDocElement* parent)
        : CShapePolyline(
              document, parent, lineshape::kClosedPolyline,
              shapecap::kAnyPoints | shapecap::kFill | shapecap::kOutline | shapecap::kRotate | shapecap::kSize) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

private:
    // The closed outline inside an open path (flags non-empty, three points or more).
    void SmoothOutline(HDC hdc, const std::vector<POINT>& p);
};

// Two strokes along the line, each 2 pen widths to one side of it.
class CShapeDoubleLine : public CLibraryShape {
public:
    CShapeDoubleLine(CDocContext* document, CDocElement* parent)
        : CLibraryShape(document, parent, lineshape::kDoubleLine, shapecap::kOutline | shapecap::kSnapAngle) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

// The arc tool: a chord while dragged, an S-curve polyline of four smooth points after.
class CShapeArc : public CLibraryShape {
public:
    CShapeArc(CDocContext* document, CDocElement* parent);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

// The freehand tools: their points while dragged, a smooth polyline (open or closed) after.
class CShapeFreehandLine : public CLibraryShape {
public:
    CShapeFreehandLine(CDocContext* document, CDocElement* parent)
        : CLibraryShape(document, parent, lineshape::kFreehandLine, shapecap::kAnyPoints | shapecap::kOutline) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

class CShapeFreehandShape : public CLibraryShape {
public:
    CShapeFreehandShape(CDocContext* document, CDocElement* parent)
        : CLibraryShape(document, parent, lineshape::kFreehandShape,
                        shapecap::kAnyPoints | shapecap::kFill | shapecap::kOutline) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
};
