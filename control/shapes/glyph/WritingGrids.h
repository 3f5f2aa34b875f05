// The writing-practice grids: the character grid (0x1711), a row of square cells each
// divided by centre lines, snapped to whole cells and one cell high; and the writing lines
// (0x1710), four lines a fixed gap apart. The spacing unit is 30 line units (30 pixels,
// 450 twips, at 96 dpi and zoom 1); a cell is two units square. Only the line colour
// applies; no record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace gridid {
constexpr UINT16 kWritingLines = 0x1710;
constexpr UINT16 kCharacterGrid = 0x1711;
constexpr int kSpacingUnits = 30;
}  // namespace gridid

// A new grid of the id, or null for other ids.
CShapeElement* CreateWritingGrid(UINT16 id, CDocContext* document, CDocElement* parent);

class CWritingGrid : public CLibraryShape {
public:
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

    // The number of cells of a width: rounded to the nearest whole cell, a half rounding up.
    static int CellCount(int width, int halfCell);

protected:
    CWritingGrid(CDocContext* d, CDocElement* p, UINT16 id) : CLibraryShape(d, p, id, 0) {}
    // The spacing unit in twips at the page's zoom (at least one pixel where asked).
    int UnitTwips(bool atLeastOnePixel);
};

class CShapeCharacterGrid : public CWritingGrid {
public:
    CShapeCharacterGrid(CDocContext* d, CDocElement* p) : CWritingGrid(d, p, gridid::kCharacterGrid) {}
};

class CShapeWritingLines : public CWritingGrid {
public:
    CShapeWritingLines(CDocContext* d, CDocElement* p) : CWritingGrid(d, p, gridid::kWritingLines) {}
};
