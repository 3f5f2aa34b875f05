/*
 * Implements the drawing helpers of CPresetShape with plain GDI calls. Where a helper selects a
 * pen, brush or font, it does so through a selector object and puts the previous one back before
 * returning. Line ends place their points with RotateOffset relative to the line and fill through
 * FillPolygon. Labels are measured first and their box is centred about half its diagonal from a
 * vertex. The measuring marks draw only while the document's host reports the drawing ruler on,
 * and they turn pixel lengths into millimetres from the horizontal resolution and the zoom.
 */
#include "control/drawing/PresetShape.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/base/DocContext.h"
#include "platform/Dc.h"

namespace {

constexpr int kLabelHeightTwips = 210;
constexpr int kMeasureFontHeight = 16;  // pixels
constexpr COLORREF kStripFill = 0xFFF1D6;
constexpr COLORREF kLengthColour = kColourBlue;
constexpr COLORREF kAngleColour = kColourRed;
constexpr double kDegreesPerRadian = 57.295780490442965;
// Multiplied by the dots per inch and the zoom, this gives device pixels per millimetre (q in
// DrawDimension); at 96 dpi and zoom 1 that is about 3.78.
constexpr double kMmPerInch = 0.03937007874015748;
constexpr double kQuadLimit = 6.7831852;  // 2 pi + 0.5

LOGFONTW MakeFont(int height, const wchar_t* face) {
    // The zeroed structure keeps the face name terminated when it is cut at LF_FACESIZE - 1
    // characters.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

LOGFONTW LabelFont(CDC* pDC, double zoom) {
    // The negative height asks GDI for the character height, not the cell height: 210 twips
    // converted at the zoom.
    return MakeFont(-TwipsToPixels(pDC, zoom, kLabelHeightTwips), L"Times New Roman");
}

// Text in the measuring font, transparent, left-top aligned; the device context's text
// colour, alignment, background mode and font come back afterwards.
void MeasureText(CDC* pDC, int x, int y, const CString& text, COLORREF colour, bool leftOfX = false) {
    HDC hdc = pDC->GetSafeHdc();
    CFontSelector font(pDC, MakeFont(kMeasureFontHeight, L"Arial"));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    const COLORREF oldColour = SetTextColor(hdc, colour);
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, text, text.GetLength(), &size);
    // To the left of x the text ends 10 pixels before x and is centred vertically on y.
    if (leftOfX) {
        x -= size.cx + 10;
        y -= size.cy / 2;
    }
    TextOutW(hdc, x, y, text, text.GetLength());
    SetTextColor(hdc, oldColour);
    SetTextAlign(hdc, oldAlign);
    SetBkMode(hdc, oldMode);
    font.Restore(pDC);
}

// Half the diagonal of a w x h text box, as the labels keep their distance.
int LabelRadius(int w, int h) {
    // The integer halves put about (w² + h²) / 4 under the root, so the result is about half the
    // diagonal; e.g. w 40 and h 20 give sqrt(400 + 100) = 22.
    return (int)std::sqrt((double)(h * (h / 2) / 2 + w * (w / 2) / 2));
}

}  // namespace

// --- line ends -----------------------------------------------------------------------------------

bool CPresetShape::HasStartArrow() const {
    // Ends count only on line styles 2 to 6, and only for the kinds that DrawLineEnd draws.
    return lineStyle >= 2 && lineStyle <= 6 && startEnd >= 2 && startEnd <= 4;
}

bool CPresetShape::HasEndArrow() const {
    return lineStyle >= 2 && lineStyle <= 6 && endEnd >= 2 && endEnd <= 4;
}

void CPresetShape::DrawLineEnd(CDC* pDC, double zoom, int ex, int ey, int ox, int oy, int kind, COLORREF colour,
                               int size) {
    // Other kinds, including the square and the set-back arrow, draw nothing here; the call passes
    // O before E, as DrawLineEndEx expects.
    if (kind < 2 || kind > 4) return;
    DrawLineEndEx(pDC, zoom, ox, oy, ex, ey, kind, colour, size);
}

void CPresetShape::DrawLineEndEx(CDC* pDC, double zoom, int ox, int oy, int ex, int ey, int kind, COLORREF colour,
                                 int size) {
    if (!pDC) return;
    const int s = size;
    HDC hdc = pDC->GetSafeHdc();
    // at() turns an offset measured from E along the line (positive beyond E) and across it into
    // device coordinates.
    auto at = [&](int dx, int dy) { return RotateOffset(ox, oy, ex, ey, dx, dy); };
    switch (kind) {
    case 2:
    case 3: {
        // Kind 2 is a white disc with an outline s wide; kind 3 is a disc in the colour with a
        // 1-pixel outline. Both span 4s, e.g. 12 pixels for s = 3.
        CPenSelector pen(pDC, PS_SOLID, kind == 2 ? s : 1, colour);
        CBrushSelector brush(pDC, kind == 2 ? kColourWhite : colour);
        Ellipse(hdc, ex - 2 * s, ey - 2 * s, ex + 2 * s, ey + 2 * s);
        brush.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
        break;
    }
    case 4: {
        const POINT tri[3] = {at(s, 0), at(-4 * s, -2 * s), at(-4 * s, 2 * s)};
        FillTriangle(pDC, zoom, colour, tri, 3);
        break;
    }
    case 5: {
        CPenSelector pen(pDC, PS_SOLID, s, colour);
        // The square's corners are E, 6s back along the line, 6s across from that, and 6s across
        // from E; it is drawn as one closed outline starting at E.
        const CPoint a = at(-6 * s, 0), b = at(-6 * s, -6 * s), c = at(0, -6 * s);
        MoveToEx(hdc, ex, ey, nullptr);
        LineTo(hdc, a.x, a.y);
        LineTo(hdc, b.x, b.y);
        LineTo(hdc, c.x, c.y);
        LineTo(hdc, ex, ey);
        pen.RestoreSelection(pDC);
        break;
    }
    case 6: {
        // The half width is an integer: s = 3 gives 4, so the base is 8 pixels wide rather than 9.
        const int half = 3 * s / 2;
        const POINT tri[3] = {at(-2 * s, 0), at(-7 * s, -half), at(-7 * s, half)};
        FillTriangle(pDC, zoom, colour, tri, 3);
        break;
    }
    default: break;
    }
}

void CPresetShape::DrawDot(CDC* pDC, int x, int y, COLORREF colour, int r) {
    if (!pDC) return;
    CPenSelector pen(pDC, PS_SOLID, r, colour);
    CBrushSelector brush(pDC, colour);
    Ellipse(pDC->GetSafeHdc(), x - r, y - r, x + r, y + r);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

// --- polygons and paths ----------------------------------------------------------------------------

void CPresetShape::FillPolygon(CDC* pDC, double zoom, UINT16 style, COLORREF line, UINT16 fill, COLORREF fillCol,
                               const POINT* pts, int count) {
    // Nothing is drawn for a null DC, no points or a count of zero or less.
    if (!pDC || !pts || count <= 0) return;
    HDC hdc = pDC->GetSafeHdc();
    CBrushSelector brush(pDC, (FillStyleCode)fill, fillCol);
    CPenSelector pen(pDC, zoom, (int)style, line, CPenSelector::Corners::sharp);
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    // The outline goes into a path, so one figure is both stroked with the pen and filled with the
    // brush; CloseFigure joins the last point to the first.
    BeginPath(hdc);
    MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, pts[i].x, pts[i].y);
    CloseFigure(hdc);
    EndPath(hdc);
    StrokeAndFillPath(hdc);
    AbortPath(hdc);
    SetPolyFillMode(hdc, oldMode);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

void CPresetShape::FillTriangle(CDC* pDC, double zoom, COLORREF colour, const POINT* pts, int count) {
    // Line style 2 and a solid fill, both in the one colour, so the outline and the inside match.
    FillPolygon(pDC, zoom, 2, colour, kFillSolid, colour, pts, count);
}

void CPresetShape::FillPointList(CDC* pDC, double zoom, UINT16 style, COLORREF line, UINT16 fill, COLORREF fillCol,
                                 CPointList* list) {
    if (!list || list->GetCount() == 0) return;
    // The list's points are copied into a contiguous array for the polygon calls.
    std::vector<POINT> pts((size_t)list->GetCount());
    for (int i = 0; i < list->GetCount(); ++i) list->GetPoint(pts[(size_t)i], i);
    FillPolygon(pDC, zoom, style, line, fill, fillCol, pts.data(), (int)pts.size());
}

void CPresetShape::AddClosedPath(CDC* pDC, double zoom, CPointList* list) {
    if (!pDC || !list || list->GetCount() == 0) return;
    HDC hdc = pDC->GetSafeHdc();
    // WINDING is set only while the lines are added and the caller's mode is put back right after.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    std::vector<POINT> pts((size_t)list->GetCount());
    for (int i = 0; i < list->GetCount(); ++i) list->GetPoint(pts[(size_t)i], i);
    AddPolylinePath(pDC, zoom, pts.data(), (int)pts.size());
    SetPolyFillMode(hdc, oldMode);
}

void CPresetShape::AddPolylinePath(CDC* pDC, double, const POINT* pts, int count) {
    if (!pDC || !pts || count <= 0) return;
    HDC hdc = pDC->GetSafeHdc();
    // This only adds lines: a path must already be open on the DC (BeginPath) for them to join it,
    // otherwise GDI draws them at once. The last LineTo returns to the first point instead of
    // closing the figure.
    MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, pts[i].x, pts[i].y);
    LineTo(hdc, pts[0].x, pts[0].y);
}

// --- labels ------------------------------------------------------------------------------------------

void CPresetShape::MeasureLabel(CSize& size, CDC* pDC, double zoom, const CString& text) {
    // The size stays zero when there is no DC.
    size = CSize(0, 0);
    if (!pDC) return;
    CFontSelector font(pDC, LabelFont(pDC, zoom));
    SIZE s{0, 0};
    GetTextExtentPoint32W(pDC->GetSafeHdc(), text, text.GetLength(), &s);
    font.Restore(pDC);
    size = CSize(s.cx, s.cy);
}

void CPresetShape::DrawLabel(CDC* pDC, int x, int y, double zoom, const CString& text, COLORREF colour) {
    if (!pDC) return;
    HDC hdc = pDC->GetSafeHdc();
    CFontSelector font(pDC, LabelFont(pDC, zoom));
    const COLORREF oldColour = SetTextColor(hdc, colour);
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SetBkMode(hdc, TRANSPARENT);
    TextOutW(hdc, x, y, text, text.GetLength());
    SetTextAlign(hdc, oldAlign);
    SetTextColor(hdc, oldColour);
    font.Restore(pDC);
}

void CPresetShape::DrawAngleLabel(CDC* pDC, int fx, int fy, int vx, int vy, int sx, int sy, double zoom,
                                  const CString& text, COLORREF colour) {
    if (text.IsEmpty()) return;
    const double a1 = LineAngle(vx, vy, fx, fy);
    double a2 = LineAngle(vx, vy, sx, sy);
    // Raising a2 by a full turn keeps the bisector inside the counter-clockwise sweep from F to S;
    // e.g. a1 = 6.0 and a2 = 0.5 give a2 = 6.78 and a bisector of 6.39 rather than 3.25.
    if (a2 < a1) a2 += kTwoPi;
    const double bisector = (a1 + a2) / 2;
    CSize size;
    MeasureLabel(size, pDC, zoom, text);
    const int r = LabelRadius(size.cx, size.cy);
    // The text's centre lies r from V on the side opposite the bisector; subtracting half the size
    // moves the top-left corner there.
    DrawLabel(pDC, TruncToInt(vx - r * CosQuadrant(bisector)) - size.cx / 2,
              TruncToInt(vy - r * SinQuadrant(bisector)) - size.cy / 2, zoom, text, colour);
}

void CPresetShape::DrawRayLabel(CDC* pDC, int ax, int ay, int bx, int by, double zoom, const CString& text,
                                COLORREF colour) {
    if (text.IsEmpty()) return;
    // This is the angle from B toward A; stepping r against it puts the label beyond B, away from
    // A.
    const double theta = LineAngle(bx, by, ax, ay);
    CSize size;
    MeasureLabel(size, pDC, zoom, text);
    const int r = LabelRadius(size.cx, size.cy);
    DrawLabel(pDC, TruncToInt(bx - r * CosQuadrant(theta)) - size.cx / 2,
              TruncToInt(by - r * SinQuadrant(theta)) - size.cy / 2, zoom, text, colour);
}

void CPresetShape::DrawFaceLabels(CDC* pDC, double zoom, const POINT* v, int n, const CString* texts, COLORREF colour) {
    // Only triangles and quadrilaterals are labelled; texts holds one string per vertex, in vertex
    // order.
    if (!v || !texts || (n != 3 && n != 4)) return;
    // The face turns the other way when a triangle has an angle beyond pi, or the four
    // angles of a quadrilateral add up to more than one turn: then the neighbours swap so
    // that every letter stays outside.
    bool turned = false;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const POINT next = v[(i + 1) % n], prev = v[(i + n - 1) % n];
        // a is the angle at vertex i between its next and previous neighbours.
        const double a = AngleBetween(next.x, next.y, v[i].x, v[i].y, prev.x, prev.y);
        sum += a;
        if (n == 3 && a > kPi) turned = true;
    }
    // A triangle counts as turned when any single angle exceeds pi; a quadrilateral only when its
    // sum exceeds 2 pi plus a margin of 0.5.
    if (n == 4) turned = sum > kQuadLimit;
    for (int i = 0; i < n; ++i) {
        const POINT next = v[(i + 1) % n], prev = v[(i + n - 1) % n];
        // Swapping the neighbours reverses the sweep, so the bisector and the label opposite it
        // stay on the outside.
        const POINT first = turned ? prev : next, second = turned ? next : prev;
        DrawAngleLabel(pDC, first.x, first.y, v[i].x, v[i].y, second.x, second.y, zoom, texts[i], colour);
    }
}

void CPresetShape::DrawTriangleLabels(CDC* pDC, double zoom, int ax, int ay, int bx, int by, int cx3, int cy3,
                                      COLORREF colour) {
    const POINT v[3] = {{ax, ay}, {bx, by}, {cx3, cy3}};
    // labels[0] to labels[2] go to the vertices in the order passed.
    DrawFaceLabels(pDC, zoom, v, 3, labels, colour);
}

void CPresetShape::DrawQuadLabels(CDC* pDC, double zoom, int ax, int ay, int bx, int by, int cx3, int cy3, int dx,
                                  int dy, COLORREF colour) {
    const POINT v[4] = {{ax, ay}, {bx, by}, {cx3, cy3}, {dx, dy}};
    // labels[0] to labels[3] go to the vertices in the order passed.
    DrawFaceLabels(pDC, zoom, v, 4, labels, colour);
}

// --- measuring marks ---------------------------------------------------------------------------------

bool CPresetShape::IsRulerOn() const {
    // False when there is no document or the document has no host.
    CDocumentHost* host = m_pDocument ? m_pDocument->GetHost() : nullptr;
    return host && host->IsDrawingRulerOn();
}

CString CPresetShape::LengthText(int length, double pixelsPerMm) {
    CString text;
    // A resolution of zero or less shows 0.0; e.g. 189 pixels at 3.78 pixels per millimetre gives
    // 50.0.
    text.Format(L"%.1f", pixelsPerMm > 0 ? length / pixelsPerMm : 0.0);
    return text;
}

CString CPresetShape::DirectionText(int x1, int y1, int x2, int y2) {
    CString text;
    // Both directions in degrees, P1 to P2 first and then P2 to P1, separated by a semicolon.
    text.Format(L"%.1f; %.1f", LineAngle(x1, y1, x2, y2) * kDegreesPerRadian,
                LineAngle(x2, y2, x1, y1) * kDegreesPerRadian);
    return text;
}

void CPresetShape::DrawDimension(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int flag) {
    if (!pDC || !IsRulerOn()) return;
    const int length = PointDistance(x1, y1, x2, y2);
    // With the flag the strip starts 40 pixels further out, leaving room for the direction text
    // drawn at a.
    const int g = flag ? 40 : 0;
    const int off = LabelOffset();
    // Offsets are taken from P1 along the direction from P2 to P1, positive beyond P1. The strip
    // therefore reaches from g beyond P1 to 40 pixels beyond P2, and b and d lie LabelOffset()
    // pixels to one side.
    const CPoint a = RotateOffset(x2, y2, x1, y1, g, 0);
    const CPoint b = RotateOffset(x2, y2, x1, y1, g, -off);
    const CPoint d = RotateOffset(x2, y2, x1, y1, -length - 40, -off);
    const CPoint c = RotateOffset(x2, y2, x1, y1, -length - 40, 0);
    const POINT strip[4] = {a, b, d, c};
    FillPolygon(pDC, 1.0, 2, kColourBlack, kFillSolid, kStripFill, strip, 4);

    // q is device pixels per millimetre; if the resolution or the zoom gives zero, no ticks are
    // drawn and the length reads 0.0.
    const double q = pDC->GetDeviceCaps(LOGPIXELSX) * zoom * kMmPerInch;
    if (q > 0) {
        // With LabelOffset() at 20, long ticks are 8 pixels, medium ticks 5 and short ticks 3.
        const int longTick = 2 * off / 5;
        const int shortTick = longTick * 4 / 9;
        const int mediumTick = 2 * longTick / 3;
        // This is length / q rounded up; e.g. 100 pixels at q = 3.78 gives 27 ticks.
        const int n = TruncToInt((length + q - 1) / q);
        HDC hdc = pDC->GetSafeHdc();
        CPenSelector pen(pDC, 1.0, 2, kColourBlack);
        for (int i = 0; i < n; ++i) {
            // Every tenth tick is long and every fifth tick between them is medium.
            const int t = i % 10 == 0 ? longTick : i % 10 == 5 ? mediumTick : shortTick;
            // Tick i lies i millimetres from P1 toward P2, measured back from P2 by the whole
            // length.
            const int along = TruncToInt(i * q) - length;
            const CPoint from = RotateOffset(x1, y1, x2, y2, along, 0);
            const CPoint to = RotateOffset(x1, y1, x2, y2, along, t);
            MoveToEx(hdc, from.x, from.y, nullptr);
            LineTo(hdc, to.x, to.y);
        }
        pen.RestoreSelection(pDC);
    }
    if (flag) MeasureText(pDC, a.x, a.y, DirectionText(x1, y1, x2, y2), kAngleColour);
    // The length text goes at c, the end of the strip 40 pixels beyond P2; the direction text,
    // when flagged, goes at a.
    MeasureText(pDC, c.x, c.y, LengthText(length, q), kLengthColour);
}

void CPresetShape::DrawDimension2(CDC* pDC, int x1, int y1, int x2, int y2) {
    if (!pDC || !IsRulerOn()) return;
    const CPoint at = RotateOffset(x2, y2, x1, y1, 40, 0);
    MeasureText(pDC, at.x, at.y, DirectionText(x1, y1, x2, y2), kAngleColour);
}

void CPresetShape::DrawAngleMark(CDC* pDC, int x1, int y1, int vx, int vy, int x2, int y2) {
    if (!pDC || !IsRulerOn()) return;
    CString text;
    // AngleBetween(P2, V, P1) in degrees, drawn to the left of V.
    text.Format(L"%.1f", AngleBetween(x2, y2, vx, vy, x1, y1) * kDegreesPerRadian);
    MeasureText(pDC, vx, vy, text, kAngleColour, true);
}

void CPresetShape::DrawSizeMarks(CDC* pDC, double zoom, CPointList* list) {
    // Marks draw only while a vertex is dragged (vertexHit), the ruler is on and the list has at
    // least two points.
    if (!pDC || !list || list->GetCount() < 2 || !vertexHit || !IsRulerOn()) return;
    const CPoint p0 = list->GetPoint(0), p1 = list->GetPoint(1);
    const int minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
    const int minY = std::min(p0.y, p1.y), maxY = std::max(p0.y, p1.y);
    // The rulers sit LabelOffset() + 1 pixels outside the box. E.g. points (10, 50) and (110, 20)
    // give a width ruler from (9, -1) to (110, -1) and a height ruler from (9, 19) to (9, 50).
    const int above = LabelOffset() + 1;
    DrawDimension(pDC, zoom, minX - 1, minY - above, maxX, minY - above, 0);
    DrawDimension(pDC, zoom, minX - 1, minY - 1, minX - 1, maxY, 0);
}

void CPresetShape::DrawTriangleMarks(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!pDC || !vertexHit || !IsRulerOn()) return;
    POINT pts[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    int top = 0;
    // The top vertex is the one with the smallest y, the leftmost on a tie.
    for (int i = 1; i < 3; ++i) {
        if (pts[i].y < pts[top].y || (pts[i].y == pts[top].y && pts[i].x < pts[top].x)) top = i;
    }
    const POINT t = pts[top];
    // p and q are the other two vertices in index order.
    POINT p = pts[top == 0 ? 1 : 0];
    POINT q = pts[top == 2 ? 1 : 2];
    // p and q swap when the angle at t from AngleBetween(q, t, p) exceeds 180 degrees; the sides
    // then run p to t, t to q and q to p.
    if (AngleBetween(q.x, q.y, t.x, t.y, p.x, p.y) * kDegreesPerRadian > 180.0) std::swap(p, q);
    DrawDimension(pDC, zoom, p.x, p.y, t.x, t.y, 0);
    DrawDimension(pDC, zoom, t.x, t.y, q.x, q.y, 0);
    DrawDimension(pDC, zoom, q.x, q.y, p.x, p.y, 0);
    // The angles at t, q and p, each passed with its two neighbours in the order of the sides.
    DrawAngleMark(pDC, p.x, p.y, t.x, t.y, q.x, q.y);
    DrawAngleMark(pDC, t.x, t.y, q.x, q.y, p.x, p.y);
    DrawAngleMark(pDC, q.x, q.y, p.x, p.y, t.x, t.y);
}
