/*
 * Sizes and draws the two writing grids from their two stored points. RecalcBounds rewrites those
 * points so the character grid spans whole cells and is one cell high, and the writing lines span
 * three spacing units. DrawShape takes the spacing again from the device, not from the box height.
 * The one 30-unit spacing is turned into twips for the bounds and into device pixels for drawing.
 */
#include "control/shapes/glyph/WritingGrids.h"

#include <algorithm>

#include "control/base/EditState.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Dc.h"

namespace {

// Pen codes for CPenSelector: the frame pen draws the outer edges, and the thinner centre pen
// draws the lines that divide each cell.
constexpr int kFramePenCode = 7;   // solid, 2 units
constexpr int kCentrePenCode = 2;  // solid, 1 unit
constexpr int kMarkGap = 22;       // the width mark's distance above the top edge

}  // namespace

CShapeElement* CreateWritingGrid(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case gridid::kCharacterGrid: return new CShapeCharacterGrid(d, p);
    case gridid::kWritingLines: return new CShapeWritingLines(d, p);
    default: return nullptr;
    }
}

// Adding half a cell before the division rounds to the nearest cell. With halfCell 450, a width of
// 1300 gives 1750 / 900 = 1 and 1350 gives 1800 / 900 = 2. A half cell of zero or less gives 0
// instead of dividing by zero.
int CWritingGrid::CellCount(int width, int halfCell) {
    if (halfCell <= 0) return 0;
    return (halfCell + width) / (2 * halfCell);
}

int CWritingGrid::UnitTwips(bool atLeastOnePixel) {
    CEditState* state = GetEditState();
    // With no edit state, or a zoom of zero or less, zoom 1 is used.
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    HDC screen = ::GetDC(nullptr);
    CDC dc;
    // The screen DC is borrowed only for the scaling. It is detached from the CDC before release,
    // so the CDC does not free it as well.
    dc.Attach(screen);
    int pixels = ScaleLineWidth(&dc, zoom, gridid::kSpacingUnits);
    dc.Detach();
    ::ReleaseDC(nullptr, screen);
    if (atLeastOnePixel) pixels = std::max(pixels, 1);
    return DocPixelsToTwips(pixels);
}

int CWritingGrid::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    // The box is read before the points are overwritten; the origin becomes its top-left corner.
    const ShapeBox b(ListPoint(&points, 0), ListPoint(&points, 1));
    POINT* p0 = points.GetPointRef(0);
    POINT* p1 = points.GetPointRef(1);
    if (shapeId == gridid::kCharacterGrid) {
        // h is one unit, which is half a cell, so the grid becomes n cells of 2h and one cell
        // high. A drag under half a cell wide gives n = 0 and a box of no width.
        const int h = UnitTwips(true);
        const int n = CellCount(b.W, h);
        *p0 = POINT{b.X0, b.Y0};
        *p1 = POINT{b.X0 + 2 * h * n, b.Y0 + 2 * h};
    } else {
        // The lines keep the dragged width, and the height is three gaps for the four lines.
        const int s = UnitTwips(false);
        *p0 = POINT{b.X0, b.Y0};
        *p1 = POINT{b.X1, b.Y0 + 3 * s};
    }
    return CShapeElement::RecalcBounds();
}

void CWritingGrid::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int L = b.X0, T = b.Y0, R = b.X1;
    // f is the unit in device pixels, at least 1, so g = 2f is a cell side. The height comes from
    // f, not from the box.
    const int f = std::max(ScaleLineWidth(pDC, zoom, gridid::kSpacingUnits), 1);
    auto line = [&](int x0, int y0, int x1, int y1) {
        MoveToEx(hdc, x0, y0, nullptr);
        LineTo(hdc, x1, y1);
    };
    int right = R;
    if (shapeId == gridid::kCharacterGrid) {
        const int g = 2 * f, n = CellCount(R - L, f);
        right = L + 2 * f * n;
        const int bottom = T + g;
        {
            CPenSelector frame(pDC, zoom, kFramePenCode, lineColour);
            line(L, T, right, T);
            line(L, bottom, right, bottom);
            // n + 1 verticals close both ends of n cells.
            for (int k = 0; k <= n; ++k) line(L + k * g, T, L + k * g, bottom);
            frame.RestoreSelection(pDC);
        }
        CPenSelector centre(pDC, zoom, kCentrePenCode, lineColour);
        line(L, T + f, right, T + f);
        // The midline at T + f and the verticals at L + f + k * g cross in the centre of each
        // cell.
        for (int k = 0; k < n; ++k) line(L + f + k * g, T, L + f + k * g, bottom);
        centre.RestoreSelection(pDC);
    } else {
        CPenSelector frame(pDC, zoom, kFramePenCode, lineColour);
        // Four lines f apart, from T to T + 3f, match the three-unit height that RecalcBounds
        // sets.
        for (int i = 0; i < 4; ++i) line(L, T + i * f, R, T + i * f);
        frame.RestoreSelection(pDC);
    }
    // The width mark reaches right, which for the grid is the snapped edge of the last cell rather
    // than the dragged edge.
    if (Measuring()) DrawDimension(pDC, zoom, L, T - kMarkGap, right, T - kMarkGap, 0);
}
