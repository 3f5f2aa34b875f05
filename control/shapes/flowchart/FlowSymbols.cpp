/*
 * Builds and draws the five flow-chart symbols. CreateFlowSymbol maps an id to its class, and
 * DrawShape and AddOutlinePath each build a ShapeBox from stored points 0 and 1 and choose the
 * figure by shapeId. AddDocumentFigure and AddTerminatorFigure only add moves, lines, curves and
 * arcs to the DC, so the same figure serves both the stroked-and-filled drawing and the clipping
 * outline. The two boxed symbols fill their rectangle as a polygon and then draw their inner rules
 * with the line pen.
 */
#include "control/shapes/flowchart/FlowSymbols.h"

#include "control/base/Colours.h"
#include "control/base/Selectors.h"
#include "platform/Dc.h"

namespace {

// The corners run (X0,Y0), (X0,Y1), (X1,Y1), (X1,Y0), one closed loop that serves both the filled
// polygon and the outline path.
std::vector<POINT> Rectangle4(const ShapeBox& b) {
    return {{b.X0, b.Y0}, {b.X0, b.Y1}, {b.X1, b.Y1}, {b.X1, b.Y0}};
}

}  // namespace

// Any other id returns null, so callers must check the result before using it.
CShapeElement* CreateFlowSymbol(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case flowsymbol::kPredefinedProcess: return new CShapeFlowPredefinedProcess(d, p);
    case flowsymbol::kInternalStorage: return new CShapeFlowInternalStorage(d, p);
    case flowsymbol::kDocument: return new CShapeFlowDocument(d, p);
    case flowsymbol::kMultidocument: return new CShapeFlowMultidocument(d, p);
    case flowsymbol::kTerminator: return new CShapeFlowTerminator(d, p);
    default: return nullptr;
    }
}

// The depths are integer fractions of the height. With t = 0 and b = 100 the left edge ends at 90,
// the curve's first control point dips to 110 at the middle, and the curve ends at (r, 80). The
// last LineTo closes the figure back to (l, t).
void AddDocumentFigure(HDC hdc, int l, int t, int r, int b) {
    const int h = b - t;
    const int e = h / 10, d = h / 5, m = (l + r) / 2;
    MoveToEx(hdc, l, t, nullptr);
    LineTo(hdc, l, b - e);
    BezierTo(hdc, m, b + e, m, b - d, r, b - d);
    LineTo(hdc, r, t);
    LineTo(hdc, l, t);
}

// The radius is a fifth of the width, so a box 100 wide gets caps of radius 20, and a width under
// 5 gives radius 0. The arc direction is restored at the end, so the caller's DC setting is
// unchanged.
void AddTerminatorFigure(HDC hdc, int l, int t, int r, int b) {
    const int radius = (r - l) / 5;
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    MoveToEx(hdc, l + radius, t, nullptr);
    // The left cap joins the top point (l + radius, t) to the bottom point, and the bottom edge
    // then leads to the right cap.
    ArcOn(hdc, l, t, l + 2 * radius, b, l + radius, t, l + radius, b);
    LineTo(hdc, l + radius, b);
    LineTo(hdc, r - radius, b);
    ArcOn(hdc, r - 2 * radius, t, r, b, r - radius, b, r - radius, t);
    LineTo(hdc, r - radius, t);
    LineTo(hdc, l + radius, t);
    SetArcDirection(hdc, oldDirection);
}

void CFlowSymbol::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                            UINT16 fillStyle, COLORREF fillColour) {
    // With fewer than two points nothing is drawn, and the size marks are skipped as well.
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    switch (shapeId) {
    case flowsymbol::kPredefinedProcess:
    case flowsymbol::kInternalStorage: {
        const std::vector<POINT> box = Rectangle4(b);
        // The rectangle is filled and outlined first. The inner rules are then drawn over it with
        // a pen that is deselected before the case ends.
        FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, box.data(), 4);
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        if (shapeId == flowsymbol::kPredefinedProcess) {
            // Each vertical sits a tenth of the width inside its side: with W = 200 they fall at
            // X0 + 20 and X1 - 20.
            const int e = b.W / 10;
            MoveToEx(hdc, b.X0 + e, b.Y0, nullptr);
            LineTo(hdc, b.X0 + e, b.Y1);
            MoveToEx(hdc, b.X1 - e, b.Y0, nullptr);
            LineTo(hdc, b.X1 - e, b.Y1);
        } else {
            // Internal storage has one vertical a fifth of the width from the left and one
            // horizontal a fifth of the height from the top.
            MoveToEx(hdc, b.X0 + b.W / 5, b.Y0, nullptr);
            LineTo(hdc, b.X0 + b.W / 5, b.Y1);
            MoveToEx(hdc, b.X0, b.Y0 + b.H / 5, nullptr);
            LineTo(hdc, b.X1, b.Y0 + b.H / 5);
        }
        pen.RestoreSelection(pDC);
        break;
    }
    case flowsymbol::kDocument:
        StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour,
                            [&](HDC h) { AddDocumentFigure(h, b.X0, b.Y0, b.X1, b.Y1); });
        break;
    case flowsymbol::kMultidocument: {
        // Hollow pages are filled white so that the front pages hide the ones behind.
        const bool hollow = fillStyle == kFillNone;
        const UINT16 pageFill = hollow ? kFillSolid : fillStyle;
        const COLORREF pageColour = hollow ? kColourWhite : fillColour;
        // Each page is the box shrunk by two tenth-steps, shifted one step per page. The back page
        // hugs the top-right corner and the front page the bottom-left. They are drawn back to
        // front, so the front page is painted last.
        const int a = b.W / 10, c = b.H / 10;
        const RECT pages[3] = {{b.X0 + 2 * a, b.Y0, b.X1, b.Y1 - 2 * c},
                               {b.X0 + a, b.Y0 + c, b.X1 - a, b.Y1 - c},
                               {b.X0, b.Y0 + 2 * c, b.X1 - 2 * a, b.Y1}};
        for (const RECT& page : pages)
            StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, pageFill, pageColour,
                                [&](HDC h) { AddDocumentFigure(h, page.left, page.top, page.right, page.bottom); });
        break;
    }
    case flowsymbol::kTerminator:
        StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour,
                            [&](HDC h) { AddTerminatorFigure(h, b.X0, b.Y0, b.X1, b.Y1); });
        break;
    default: break;
    }
    // The size marks are drawn after the figure, so they stay on top.
    DrawSizeMarks(pDC, zoom, pts);
}

void CFlowSymbol::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    // The fill mode is set to WINDING for the figure and restored afterwards, leaving the caller's
    // mode as it was.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    switch (shapeId) {
    case flowsymbol::kDocument: AddDocumentFigure(hdc, b.X0, b.Y0, b.X1, b.Y1); break;
    case flowsymbol::kMultidocument:
        // Only the front page forms the outline; its box repeats the last page box used in
        // DrawShape.
        AddDocumentFigure(hdc, b.X0, b.Y0 + 2 * (b.H / 10), b.X1 - 2 * (b.W / 10), b.Y1);
        break;
    case flowsymbol::kTerminator: AddTerminatorFigure(hdc, b.X0, b.Y0, b.X1, b.Y1); break;
    // The two boxed symbols, and any other id, outline as the plain rectangle.
    default: {
        const std::vector<POINT> box = Rectangle4(b);
        AddPolylinePath(pDC, zoom, box.data(), 4);
        break;
    }
    }
    SetPolyFillMode(hdc, oldMode);
}
