// The axes of the Algebra page: number line (0x1801), coordinate axes (0x1802), space axes
// (0x1803), interval ray (0x1804), interval (0x1805) and coordinate grid (0x1812).
//
// The number line and the plane axes keep an origin point (third point). Their labels
// are the origin text and the tick steps: label 0 is drawn at the origin (on the number
// line its number also starts the count), label 1 the step of the x axis (number line),
// label 2 the step of the y axis; an empty step draws no ticks. No record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace axisid {
constexpr UINT16 kNumberLine = 0x1801;
constexpr UINT16 kCoordinateAxes = 0x1802;
constexpr UINT16 kSpaceAxes = 0x1803;
constexpr UINT16 kIntervalRay = 0x1804;
constexpr UINT16 kInterval = 0x1805;
constexpr UINT16 kCoordinateGrid = 0x1812;
}  // namespace axisid

// A new axis shape of the id, or null for other ids.
CShapeElement* CreateAxisShape(UINT16 id, CDocContext* document, CDocElement* parent);
// The Algebra page's family: an axis, else a function curve.
CShapeElement* CreateAlgebraShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The tick numbers of an axis side: k = distance / step ticks less the last, so the
// position next to the end stays free; the value of tick i (1-based) is start + i * delta,
// computed in 64 bits.
int TickCount(int distance, int step);
int64_t TickValue(int64_t start, int64_t delta, int i);

class CShapeNumberLine : public CLibraryShape {
public:
    CShapeNumberLine(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, axisid::kNumberLine, shapecap::kRotate | shapecap::kSize) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
};

// The plane axes, and with the grid flag the grid through every tick.
class CShapeCoordinateAxes : public CLibraryShape {
public:
    CShapeCoordinateAxes(CDocContext* d, CDocElement* p) : CShapeCoordinateAxes(d, p, axisid::kCoordinateAxes) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

protected:
    CShapeCoordinateAxes(CDocContext* d, CDocElement* p, UINT16 id)
        : CLibraryShape(d, p, id, shapecap::kRotate | shapecap::kSize) {}
};

class CShapeCoordinateGrid : public CShapeCoordinateAxes {
public:
    CShapeCoordinateGrid(CDocContext* d, CDocElement* p) : CShapeCoordinateAxes(d, p, axisid::kCoordinateGrid) {}
};

// Three axes from the lower-left corner; the third runs at 45 degrees out of the box.
class CShapeSpaceAxes : public CLibraryShape {
public:
    CShapeSpaceAxes(CDocContext* d, CDocElement* p) : CLibraryShape(d, p, axisid::kSpaceAxes, shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
};

// The interval's arch from foot x0 to foot x1 over the base line y1 (top at y0), and the
// ray's bent line from its far end P0 to the foot P1. Both start without a fill.
class CIntervalMark : public CLibraryShape {
public:
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

protected:
    CIntervalMark(CDocContext* d, CDocElement* p, UINT16 id);
    bool IsRay() const { return shapeId == axisid::kIntervalRay; }
    // The closed outline of the fill, e pixels short of the base line.
    void AddFillFigure(HDC hdc, POINT p0, POINT p1, int e);
};

class CShapeIntervalRay : public CIntervalMark {
public:
    CShapeIntervalRay(CDocContext* d, CDocElement* p) : CIntervalMark(d, p, axisid::kIntervalRay) {}
};

class CShapeInterval : public CIntervalMark {
public:
    CShapeInterval(CDocContext* d, CDocElement* p) : CIntervalMark(d, p, axisid::kInterval) {}
};
