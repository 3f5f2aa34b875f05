// The text box's drawing: shadow, frame shapes with their tails and leaders, picture and
// gradient fills clipped to the frame, the text, the handles and the caret. Everything is
// drawn in object-local device units inside the rotation.
#include <algorithm>
#include <cmath>

#include "control/base/ColorPaint.h"
#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/EllipseFrame.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

// Paints a text box in object-local device pixels. Draw converts the twip points to device points
// and opens the rotation around the box origin; it then paints a shadow copy, the frame and the
// text, and closes the rotation. DrawSelection follows the same pattern for the tracking box,
// handles and caret. DrawFrameShape chooses how to draw by frameType; TraceOutline only adds
// figures to the current path, so its callers wrap it in BeginPath/EndPath and then stroke, fill
// or clip to the result. Picture and gradient fills go through DrawFilledFrame, which clips to the
// traced outline, fills, and strokes the outline on top.
constexpr double kFullTurn = 6.2831852;
constexpr double kHalfTurn = 3.1415926;
// Half the width of the gap the ellipse tail opens around the tip direction, in radians.
constexpr double kTenDegrees = 0.17453292222222222;

// Each point is shifted by (dx, dy) twips before conversion, which is how the shadow copy lands at
// shadowOffset. `to` is emptied first, so a list can be reused.
void ToDevice(CDC* pDC, double zoom, const CPointList& from, CPointList& to, int dx = 0, int dy = 0) {
    to.RemoveAll();
    for (int i = 0; i < from.GetCount(); ++i) {
        const CPoint p = from.GetPoint(i);
        const CPoint d = PointTwipsToPixels(pDC, zoom, p.x + dx, p.y + dy);
        to.Add(d.x, d.y);
    }
}

// The normalised rectangle spanned by points 0 and 1 in either order; every caller has already
// checked that two points exist.
CRect BoxOf(const CPointList& pts) {
    CRect r(pts.GetPoint(0), pts.GetPoint(1));
    r.NormalizeRect();
    return r;
}

// The two ends of the wedge base on a side: centred on `at`, `width` long, kept within
// [low, high].
void WedgeBase(int at, int width, int low, int high, int& first, int& second) {
    // Example with low 0, high 100 and width 20: at 50 gives 40..60; at 5 gives -5, which is
    // pulled up to 0..20; at 95 gives 85..105, which is pulled down to 80..100.
    first = at - width / 2;
    second = first + width;
    if (first < low) {
        first = low;
        second = low + width;
    }
    if (second > high) {
        second = high;
        first = high - width;
    }
    // When width exceeds high - low, the second clamp pushes first below low; this pulls it back,
    // so the base then spans exactly low..high.
    first = std::max(first, low);
}

}  // namespace

// Picks the box side through which the line from the box centre toward `toward` leaves, and
// returns where it crosses that edge: 0 is the right edge, 1 the top, 2 the left, 3 the bottom.
// beta, the centre's angle to the top-right corner, and its mirrors π−beta, π+beta and 2π−beta
// split the ray angles among the four sides.
int CTextBoxObject::FacingSide(const CRect& box, CPoint toward, CPoint& crossing) {
    const CPoint c((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const double alpha = LineAngle(c.x, c.y, toward.x, toward.y);
    const double beta = LineAngle(c.x, c.y, box.right, box.top);
    int side;
    // A ray exactly at beta or π−beta counts as the top side, and one exactly at π+beta as the
    // bottom.
    if (alpha < beta || alpha >= kFullTurn - beta)
        side = 0;
    else if (alpha >= beta && alpha <= kHalfTurn - beta)
        side = 1;
    else if (alpha > kHalfTurn - beta && alpha < kHalfTurn + beta)
        side = 2;
    else
        side = 3;
    switch (side) {
    case 0: crossing = LineIntersection(c.x, c.y, toward.x, toward.y, box.right, box.top, box.right, box.bottom); break;
    case 1: crossing = LineIntersection(c.x, c.y, toward.x, toward.y, box.left, box.top, box.right, box.top); break;
    case 2: crossing = LineIntersection(c.x, c.y, toward.x, toward.y, box.left, box.top, box.left, box.bottom); break;
    default:
        crossing = LineIntersection(c.x, c.y, toward.x, toward.y, box.left, box.bottom, box.right, box.bottom);
        break;
    }
    return side;
}

// Strokes and fills a closed polygon as one path, using the given pen and brush. Fewer than two
// points draw nothing.
void CTextBoxObject::FillOutline(CDC* pDC, double zoom, UINT16 style, COLORREF lineColourValue, UINT16 fill,
                                 COLORREF fillColourValue, const POINT* pts, int count) {
    if (count < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)style, lineColourValue, CPenSelector::Corners::sharp);
    CBrushSelector brush(pDC, (FillStyleCode)fill, fillColourValue);
    // WINDING fills every enclosed part even where the outline crosses itself; the previous mode
    // is restored once the path is painted.
    const int oldMode = ::SetPolyFillMode(hdc, WINDING);
    ::BeginPath(hdc);
    ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    ::PolylineTo(hdc, pts + 1, count - 1);
    ::CloseFigure(hdc);
    ::EndPath(hdc);
    ::StrokeAndFillPath(hdc);
    ::SetPolyFillMode(hdc, oldMode);
}

// The closed outline of the frame shape, traced once; for the tail types with the wedge.
static void TraceOutline(HDC hdc, UINT16 type, const CPointList& pts, double zoom, CDC* pDC) {
    const CRect box = BoxOf(pts);
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int w = R - L, h = B - T;
    switch (type) {
    // Rectangular outlines, including the types that add a leader or a dot outside the box: their
    // figure is the box itself.
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        ::MoveToEx(hdc, L, T, nullptr);
        ::LineTo(hdc, R, T);
        ::LineTo(hdc, R, B);
        ::LineTo(hdc, L, B);
        ::CloseFigure(hdc);
        break;
    // The corner ellipse is a sixth of the shorter side, the same as the RoundRect in
    // DrawFrameShape.
    case 3: {
        const int e = std::min(w, h) / 6;
        ::RoundRect(hdc, L, T, R, B, e, e);
        break;
    }
    case 5: ::Ellipse(hdc, L, T, R, B); break;
    case 7: {
        const POINT d[4] = {{(L + R) / 2, T}, {R, (T + B) / 2}, {(L + R) / 2, B}, {L, (T + B) / 2}};
        ::MoveToEx(hdc, d[0].x, d[0].y, nullptr);
        ::PolylineTo(hdc, d + 1, 3);
        ::CloseFigure(hdc);
        break;
    }
    // Only the inner rectangle, inset by a sixth of the shorter side, is traced. DrawFilledFrame
    // clips its fill to it and paints the bevel ring separately with DrawBevel.
    case 8: {
        const int e = std::min(w, h) / 6;
        ::MoveToEx(hdc, L + e, T + e, nullptr);
        ::LineTo(hdc, R - e, T + e);
        ::LineTo(hdc, R - e, B - e);
        ::LineTo(hdc, L + e, B - e);
        ::CloseFigure(hdc);
        break;
    }
    case 2:
    case 4: {
        // Without a tip point no figure is added.
        if (pts.GetCount() < 3) break;
        const CPoint tip = pts.GetPoint(2);
        CPoint at;
        int side = 0;
        {
            // This is the same side choice as FacingSide: `at` is where the centre-to-tip line
            // meets the facing edge.
            const CPoint c((L + R) / 2, (T + B) / 2);
            const double alpha = LineAngle(c.x, c.y, tip.x, tip.y);
            const double beta = LineAngle(c.x, c.y, R, T);
            if (alpha < beta || alpha >= kFullTurn - beta)
                side = 0;
            else if (alpha <= kHalfTurn - beta)
                side = 1;
            else if (alpha < kHalfTurn + beta)
                side = 2;
            else
                side = 3;
            switch (side) {
            case 0: at = LineIntersection(c.x, c.y, tip.x, tip.y, R, T, R, B); break;
            case 1: at = LineIntersection(c.x, c.y, tip.x, tip.y, L, T, R, T); break;
            case 2: at = LineIntersection(c.x, c.y, tip.x, tip.y, L, T, L, B); break;
            default: at = LineIntersection(c.x, c.y, tip.x, tip.y, L, B, R, B); break;
            }
        }
        // Type 4 rounds the corners with a radius of a twelfth of the shorter side, and type 2
        // keeps them square; the wedge base is kept between the arcs. Example: w 1200 and h 600
        // give radius 50, and a base 240 long on the top or bottom or 120 long on a side.
        const int radius = type == 4 ? std::min(w, h) / 12 : 0;
        const bool horizontal = side == 1 || side == 3;
        int b1, b2;
        if (horizontal)
            WedgeBase(at.x, w / 5, L + radius, R - radius, b1, b2);
        else
            WedgeBase(at.y, h / 5, T + radius, B - radius, b1, b2);
        // Clockwise arcs follow the clockwise walk. The old direction is restored at the end, so
        // the DC is left as it was found.
        const int oldDirection = ::SetArcDirection(hdc, AD_CLOCKWISE);
        const int d = 2 * radius;
        // Clockwise from the top-left corner.
        ::MoveToEx(hdc, L + radius, T, nullptr);
        // The wedge is spliced into the edge it faces: a line to the near base end, out to the
        // tip, then back to the far end.
        if (side == 1) {
            ::LineTo(hdc, b1, T);
            ::LineTo(hdc, tip.x, tip.y);
            ::LineTo(hdc, b2, T);
        }
        ::LineTo(hdc, R - radius, T);
        if (radius) ::ArcTo(hdc, R - d, T, R, T + d, R - radius, T, R, T + radius);
        if (side == 0) {
            ::LineTo(hdc, R, b1);
            ::LineTo(hdc, tip.x, tip.y);
            ::LineTo(hdc, R, b2);
        }
        ::LineTo(hdc, R, B - radius);
        if (radius) ::ArcTo(hdc, R - d, B - d, R, B, R, B - radius, R - radius, B);
        // The bottom and left edges are walked in reverse, so their base ends come in the order
        // b2, then b1.
        if (side == 3) {
            ::LineTo(hdc, b2, B);
            ::LineTo(hdc, tip.x, tip.y);
            ::LineTo(hdc, b1, B);
        }
        ::LineTo(hdc, L + radius, B);
        if (radius) ::ArcTo(hdc, L, B - d, L + d, B, L + radius, B, L, B - radius);
        if (side == 2) {
            ::LineTo(hdc, L, b2);
            ::LineTo(hdc, tip.x, tip.y);
            ::LineTo(hdc, L, b1);
        }
        ::LineTo(hdc, L, T + radius);
        if (radius) ::ArcTo(hdc, L, T, L + d, T + d, L, T + radius, L + radius, T);
        ::CloseFigure(hdc);
        ::SetArcDirection(hdc, oldDirection);
        break;
    }
    // An ellipse with a pointed tail: a 20-degree gap is left in the ellipse around the tip
    // direction and closed through the tip. Without a tip point it is a plain ellipse.
    case 6: {
        if (pts.GetCount() < 3) {
            ::Ellipse(hdc, L, T, R, B);
            break;
        }
        const CPoint tip = pts.GetPoint(2);
        const double cxm = (L + R) / 2, cym = (T + B) / 2;
        const double alpha = LineAngle((L + R) / 2, (T + B) / 2, tip.x, tip.y);
        const double a = w / 2.0, b = h / 2.0;
        double t1 = alpha + kTenDegrees;
        if (t1 > kFullTurn) t1 -= kFullTurn;
        double t2 = alpha - kTenDegrees;
        if (t2 < 0) t2 += kFullTurn;
        // p1 and p2 are points on the ellipse at t1 and t2; sine is subtracted because device y
        // grows downward.
        const POINT p1{(LONG)(cxm + a * std::cos(t1)), (LONG)(cym - b * std::sin(t1))};
        const POINT p2{(LONG)(cxm + a * std::cos(t2)), (LONG)(cym - b * std::sin(t2))};
        // Going counterclockwise from p1 at alpha + 10 degrees round to p2 at alpha − 10 degrees
        // takes the long way, 340 degrees, so the gap faces the tip.
        const int oldDirection = ::SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
        ::MoveToEx(hdc, p1.x, p1.y, nullptr);
        ::ArcTo(hdc, L, T, R, B, p1.x, p1.y, p2.x, p2.y);
        ::LineTo(hdc, tip.x, tip.y);
        ::LineTo(hdc, p1.x, p1.y);
        ::CloseFigure(hdc);
        ::SetArcDirection(hdc, oldDirection);
        break;
    }
    default: break;
    }
    (void)zoom;
    (void)pDC;
}

// Adds the current frame type's outline to an open path; with fewer than two points nothing is
// added.
void CTextBoxObject::AddFrameShapePath(CDC* pDC, double zoom, const CPointList& pts) {
    if (!pDC || pts.GetCount() < 2) return;
    TraceOutline(pDC->GetSafeHdc(), frameType, pts, zoom, pDC);
}

// Draws the frame of the current frameType on the box of pts with the given line style, document
// colour code and fill. Depending on the type this is a plain GDI shape, a path-built outline with
// a tail, a bevel, or a fill-only box with a leader or a dot.
void CTextBoxObject::DrawFrameShape(CDC* pDC, double zoom, const CPointList& pts, UINT16 style, DWORD lineColourCode,
                                    UINT16 fill, COLORREF fillColourValue) {
    if (!pDC || pts.GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    // Only the line colour arrives as a document code and is resolved here; fillColourValue is
    // already a COLORREF.
    const COLORREF line = ResolveDocColor(m_pDocument, lineColourCode);
    const CRect box = BoxOf(pts);
    const int w = box.Width(), h = box.Height();
    switch (frameType) {
    case 1:
    case 3:
    case 5:
    case 10:
    case 11:
    case 12: {
        // Only the rectangles have corners to keep sharp.
        const bool rectangle = frameType == 1 || frameType >= 10;
        CPenSelector pen(pDC, zoom, (int)style, line,
                         rectangle ? CPenSelector::Corners::sharp : CPenSelector::Corners::round);
        CBrushSelector brush(pDC, (FillStyleCode)fill, fillColourValue);
        if (rectangle)
            ::Rectangle(hdc, box.left, box.top, box.right, box.bottom);
        else if (frameType == 3)
            ::RoundRect(hdc, box.left, box.top, box.right, box.bottom, std::min(w, h) / 6, std::min(w, h) / 6);
        else
            DrawEllipseFrame(hdc, box.left, box.top, box.right, box.bottom);
        // The frame's pen and brush are restored before the leader, which selects a pen of its
        // own.
        pen.RestoreSelection(pDC);
        brush.RestoreSelection(pDC);
        // Types 10 to 12 add a leader without the accent bar.
        if (frameType >= 10) DrawLeader(pDC, zoom, pts, box, style, line, false);
        break;
    }
    case 7: {
        const POINT d[4] = {{(box.left + box.right) / 2, box.top},
                            {box.right, (box.top + box.bottom) / 2},
                            {(box.left + box.right) / 2, box.bottom},
                            {box.left, (box.top + box.bottom) / 2}};
        FillOutline(pDC, zoom, style, line, fill, fillColourValue, d, 4);
        break;
    }
    case 8: {
        const int e = std::min(w, h) / 6;
        // The bevel ring uses the line colour unless its RGB part is zero, as it is for black; in
        // that case it uses the fill colour.
        DrawBevel(pDC, box.left, box.top, box.right, box.bottom, (line & 0xFFFFFF) ? line : fillColourValue, e);
        const POINT inner[4] = {{box.left + e, box.top + e},
                                {box.right - e, box.top + e},
                                {box.right - e, box.bottom - e},
                                {box.left + e, box.bottom - e}};
        FillOutline(pDC, zoom, style, line, fill, fillColourValue, inner, 4);
        break;
    }
    case 2:
    case 4:
    case 6: {
        CPenSelector pen(pDC, zoom, (int)style, line);
        CBrushSelector brush(pDC, (FillStyleCode)fill, fillColourValue);
        const int oldMode = ::SetPolyFillMode(hdc, WINDING);
        ::BeginPath(hdc);
        // A tail shape is traced as one path, so its tail and body stroke and fill as a single
        // outline.
        TraceOutline(hdc, frameType, pts, zoom, pDC);
        ::EndPath(hdc);
        ::StrokeAndFillPath(hdc);
        ::SetPolyFillMode(hdc, oldMode);
        break;
    }
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
        {
            // These types fill the box with no outline, because FillPath fills with the brush and
            // strokes nothing. The brush is restored when this block ends, before the dot or
            // leader is drawn.
            CBrushSelector brush(pDC, (FillStyleCode)fill, fillColourValue);
            ::BeginPath(hdc);
            ::Rectangle(hdc, box.left, box.top, box.right, box.bottom);
            ::EndPath(hdc);
            ::FillPath(hdc);
        }
        if (frameType == kTextBoxBorderless) {
            if (pts.GetCount() >= 3) {
                const CPoint dot = pts.GetPoint(2);
                // The dot is centred on point 2 and filled in the line colour. Its radius is the
                // scaled width of 4, at least one pixel.
                const int r = std::max(1, ScaleLineWidth(pDC, zoom, 4));
                CPenSelector pen(pDC, zoom, 2, line);
                CBrushSelector brush(pDC, line);
                ::Ellipse(hdc, dot.x - r, dot.y - r, dot.x + r, dot.y + r);
            }
        } else {
            // Leader types up to 15 also draw the accent bar along the facing side.
            DrawLeader(pDC, zoom, pts, box, style, line, frameType <= 15);
        }
        break;
    }
    default: break;
    }
}

// Draws a leader from the box edge through points 2 onward, optionally with a bar along the facing
// side, and then its start and end decorations.
void CTextBoxObject::DrawLeader(CDC* pDC, double zoom, const CPointList& pts, const CRect& box, UINT16 style,
                                COLORREF colour, bool accentBar) {
    if (pts.GetCount() < 3) return;
    HDC hdc = pDC->GetSafeHdc();
    CPoint s;
    // s is where the line from the box centre to point 2 crosses the facing side; the leader
    // starts there rather than at the centre.
    const int side = FacingSide(box, pts.GetPoint(2), s);
    CPenSelector pen(pDC, zoom, (int)style, colour);
    if (accentBar) {
        switch (side) {
        case 0:
            ::MoveToEx(hdc, box.right, box.top, nullptr);
            ::LineTo(hdc, box.right, box.bottom);
            break;
        case 1:
            ::MoveToEx(hdc, box.left, box.top, nullptr);
            ::LineTo(hdc, box.right, box.top);
            break;
        case 2:
            ::MoveToEx(hdc, box.left, box.top, nullptr);
            ::LineTo(hdc, box.left, box.bottom);
            break;
        default:
            ::MoveToEx(hdc, box.left, box.bottom, nullptr);
            ::LineTo(hdc, box.right, box.bottom);
            break;
        }
    }
    ::MoveToEx(hdc, s.x, s.y, nullptr);
    for (int i = 2; i < pts.GetCount(); ++i) ::LineTo(hdc, pts.GetPoint(i).x, pts.GetPoint(i).y);
    // The pen width is read before the pen is restored, so the decorations scale with the drawn
    // line.
    const int width = pen.GetWidth();
    pen.RestoreSelection(pDC);
    const bool styled = style >= 2 && style <= 6;
    // For line styles 2 to 6, decoration kinds 2 to 4 are one pixel larger. Example: a 1-pixel
    // styled line with a filled-circle start gets size 2, which gives a circle of radius 4.
    const int startSize = styled && startKind >= 2 && startKind <= 4 ? width + 1 : width;
    const int endSize = styled && endKind >= 2 && endKind <= 4 ? width + 1 : width;
    const CPoint second = pts.GetPoint(2);
    // The start decoration is aimed along the first leg, from point 2 back to s.
    DrawLeaderStart(pDC, s.x, s.y, second.x, second.y, startKind, colour, startSize);
    const int last = pts.GetCount() - 1;
    // The end decoration is aimed along the last leg. With a single leader point that leg starts
    // at s, so three points give before = s and end = point 2.
    const CPoint before = last >= 3 ? pts.GetPoint(last - 1) : s;
    const CPoint end = pts.GetPoint(last);
    DrawLeaderEnd(pDC, before.x, before.y, end.x, end.y, endKind, colour, endSize);
}

// Draws one leader-end decoration at (ex, ey), oriented by (fromX, fromY), with s at least one
// pixel. Kinds outside 2 to 5 draw nothing, and kind 5 draws nothing at the start.
static void Decoration(CDC* pDC, CTextBoxObject* box, int fromX, int fromY, int ex, int ey, int kind, COLORREF colour,
                       int s, bool farEnd) {
    HDC hdc = pDC->GetSafeHdc();
    s = std::max(s, 1);
    switch (kind) {
    // An open circle of radius 2s, outlined with a pen s wide and filled white.
    case 2: {
        CPenSelector pen(pDC, PS_SOLID, s, colour);
        CBrushSelector brush(pDC, kColourWhite);
        ::Ellipse(hdc, ex - 2 * s, ey - 2 * s, ex + 2 * s, ey + 2 * s);
        break;
    }
    // A filled circle of the same radius with a hairline edge.
    case 3: {
        CPenSelector pen(pDC, PS_SOLID, 1, colour);
        CBrushSelector brush(pDC, colour);
        ::Ellipse(hdc, ex - 2 * s, ey - 2 * s, ex + 2 * s, ey + 2 * s);
        break;
    }
    // An arrowhead: RotateOffset places the tip at offset (s, 0) and the base corners at (−4s,
    // ±2s), and FillOutline fills the triangle solid at zoom 1.
    case 4: {
        const CPoint a = RotateOffset(fromX, fromY, ex, ey, s, 0);
        const CPoint b = RotateOffset(fromX, fromY, ex, ey, -4 * s, -2 * s);
        const CPoint c = RotateOffset(fromX, fromY, ex, ey, -4 * s, 2 * s);
        const POINT tri[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
        box->FillOutline(pDC, 1.0, 2, colour, kFillSolid, colour, tri, 3);
        break;
    }
    // A closed four-sided figure through the end point and the offsets (−6s, 0), (−6s, −6s) and
    // (0, −6s), drawn only at the far end.
    case 5: {
        if (!farEnd) break;
        CPenSelector pen(pDC, PS_SOLID, s, colour);
        const CPoint a = RotateOffset(fromX, fromY, ex, ey, -6 * s, 0);
        const CPoint b = RotateOffset(fromX, fromY, ex, ey, -6 * s, -6 * s);
        const CPoint c = RotateOffset(fromX, fromY, ex, ey, 0, -6 * s);
        ::MoveToEx(hdc, ex, ey, nullptr);
        ::LineTo(hdc, a.x, a.y);
        ::LineTo(hdc, b.x, b.y);
        ::LineTo(hdc, c.x, c.y);
        ::LineTo(hdc, ex, ey);
        break;
    }
    default: break;
    }
}

// The ends are swapped so that Decoration decorates s and takes point 2 as its direction. A
// zero-length first leg gives the arrowhead no direction, so it is skipped.
void CTextBoxObject::DrawLeaderStart(CDC* pDC, int x0, int y0, int x1, int y1, int kind, COLORREF colour, int size) {
    if (!pDC || (x0 == x1 && y0 == y1 && kind == 4)) return;
    Decoration(pDC, this, x1, y1, x0, y0, kind, colour, size, false);
}

// Decorates the last point, directed from the point before it. A zero-length leg skips the
// arrowhead and kind 5, since both need a direction.
void CTextBoxObject::DrawLeaderEnd(CDC* pDC, int x0, int y0, int x1, int y1, int kind, COLORREF colour, int size) {
    if (!pDC || (x0 == x1 && y0 == y1 && (kind == 4 || kind == 5))) return;
    Decoration(pDC, this, x0, y0, x1, y1, kind, colour, size, true);
}

// Fills the frame with a picture or gradient clipped to the frame outline, then strokes the
// outline without fill. w and h are the object's device width and height; the fill covers 0,0 to
// w,h in object-local space.
void CTextBoxObject::DrawFilledFrame(CDC* pDC, double zoom, const CPointList& pts, int w, int h, COLORREF line,
                                     COLORREF fill) {
    HDC hdc = pDC->GetSafeHdc();
    // The bevel ring is painted before clipping, because this type's clip path is only the inner
    // rectangle.
    if (frameType == kTextBoxBevel) {
        const CRect box = BoxOf(pts);
        DrawBevel(pDC, box.left, box.top, box.right, box.bottom, (line & 0xFFFFFF) ? line : fill,
                  std::min(box.Width(), box.Height()) / 6);
    }
    ::BeginPath(hdc);
    AddFrameShapePath(pDC, zoom, pts);
    ::EndPath(hdc);
    ::SelectClipPath(hdc, RGN_COPY);
    if (fillStyle == kFillPicture) {
        CMediaList* media = GetMediaList();
        // An empty key skips the lookup entirely.
        CEmbeddedFile* file = media && !fillPictureKey.IsEmpty() ? media->Find(fillPictureKey) : nullptr;
        CPicture* picture = file ? file->GetPicture() : nullptr;
        // A fill picture the store does not have leaves the frame empty.
        if (picture && !picture->IsEmpty() && w > 0 && h > 0)
            picture->DrawTransparentPart(pDC, 0, 0, w, h, mirrorX ? 1 : 0, mirrorY ? 1 : 0, mirrorX ? 0 : 1,
                                         mirrorY ? 0 : 1, false);
    } else {
        // Gradient styles are numbered from kFillGradientFirst, so the offset from it selects the
        // gradient, blended between fillColour and fillColour2.
        GradientFill(m_pDocument, pDC, 0, 0, w, h, fillStyle - kFillGradientFirst, fillColour, fillColour2);
    }
    ::SelectClipRgn(hdc, nullptr);
    // The outline is stroked after the fill so it stays on top, and kFillNone keeps it from
    // painting over the picture or gradient. The bevel type is skipped because DrawBevel already
    // drew its frame.
    if (frameType != kTextBoxBevel) DrawFrameShape(pDC, zoom, pts, lineStyle, lineColour, kFillNone, fill);
}

// Draws the box at page position (x, y) plus the offsets. Everything between BeginRotation and
// EndRotation is in object-local device coordinates turned by angle, so the shadow, frame and text
// rotate together.
void CTextBoxObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC || points.GetCount() < 2) return;
    const int px = TwipsToPixels(pDC, zoom, x) + xOffset;
    const int py = TwipsToPixels(pDC, zoom, y) + yOffset;
    const COLORREF line = ResolveDocColor(m_pDocument, lineColour);
    const COLORREF fill = ResolveDocColor(m_pDocument, fillColour);
    BeginRotation(pDC, px, py);
    // The shadow is painted first so the frame covers it. An unfilled frame gets an outline-only
    // shadow, and a filled frame gets a solid one, both in the shadow colour.
    if (HasShadow()) {
        CPointList shadow;
        ToDevice(pDC, zoom, points, shadow, shadowOffset.x, shadowOffset.y);
        if (fillStyle == kFillNone) {
            const COLORREF colour = ResolveShadowColor(m_pDocument, shadowColour, line);
            DrawFrameShape(pDC, zoom, shadow, lineStyle, colour, kFillNone, colour);
        } else {
            const COLORREF colour = ResolveShadowColor(m_pDocument, shadowColour, fill);
            DrawFrameShape(pDC, zoom, shadow, lineStyle, colour, kFillSolid, colour);
        }
    }
    CPointList device;
    ToDevice(pDC, zoom, points, device);
    // Picture and gradient styles form one range, and both need the clipped fill.
    if (fillStyle >= kFillPicture && fillStyle <= kFillGradientLast)
        DrawFilledFrame(pDC, zoom, device, TwipsToPixels(pDC, zoom, cx), TwipsToPixels(pDC, zoom, cy), line, fill);
    else
        DrawFrameShape(pDC, zoom, device, lineStyle, lineColour, fillStyle, fill);
    // The text is drawn last, on top of the fill, at textOrigin converted to device units.
    if (m_text) {
        const CPoint t = PointTwipsToPixels(pDC, zoom, textOrigin.x, textOrigin.y);
        m_text->Draw(pDC, zoom, t.x, t.y, flag, tc);
    }
    EndRotation(pDC);
}

// Draws the frame of the box spanned by the first and last given device points. Tails, leaders and
// the borderless dot need a third point, so they are left out, and picture or gradient fills are
// replaced by no fill.
void CTextBoxObject::DrawOutline(CDC* pDC, double zoom, CPointList* devicePoints) {
    if (!pDC || !devicePoints || devicePoints->GetCount() < 2) return;
    CPointList pts;
    const CPoint a = devicePoints->GetPoint(0), b = devicePoints->GetPoint(devicePoints->GetCount() - 1);
    pts.Add(a.x, a.y);
    pts.Add(b.x, b.y);
    const UINT16 fill = fillStyle >= kFillPicture && fillStyle <= kFillGradientLast ? kFillNone : fillStyle;
    DrawFrameShape(pDC, zoom, pts, lineStyle, lineColour, fill, ResolveDocColor(m_pDocument, fillColour));
}

void CTextBoxObject::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC || points.GetCount() < 2) return;
    const int px = TwipsToPixels(pDC, zoom, x) + xOffset;
    const int py = TwipsToPixels(pDC, zoom, y) + yOffset;
    BeginRotation(pDC, px, py);
    CPointList device;
    ToDevice(pDC, zoom, points, device);
    {
        CPointList box;
        box.Add(device.GetPoint(0).x, device.GetPoint(0).y);
        box.Add(device.GetPoint(1).x, device.GetPoint(1).y);
        CBoardElement::DrawTracking(pDC, zoom, &box);
    }
    const bool board = IsBoardMode();
    // The shadow handle is shown only outside board mode, which matches HitTest, which only hits
    // it there.
    if (!board && HasShadow())
        DrawHandle2(pDC, zoom, 0, 0, shadowOffset.x, shadowOffset.y, rotateHandle.x, rotateHandle.y);
    DrawHandle(pDC, zoom, 0, 0, rotateHandle.x, rotateHandle.y);
    DrawMoveGrip(pDC, zoom, 0, 0, points.GetPoint(0).x, points.GetPoint(0).y);
    DrawVertexHandles(pDC, zoom, 0, 0, &points, 1);
    CEditState* state = GetEditState();
    CBoardElementList* list = GetObjectList();
    // The caret is shown only when this text is the active object and this box is the only
    // selection.
    if (m_text && state && state->GetActiveObject() == m_text && list && list->GetSelectedCount() == 1) {
        const CPoint t = PointTwipsToPixels(pDC, zoom, textOrigin.x, textOrigin.y);
        if (m_text->HasSelection()) {
            m_text->DrawWithCaret(pDC, zoom, t.x, t.y);
        } else if (GetToolState().IsCaretEnabled()) {
            int height = 0;
            CPoint at;
            if (m_text->GetCaretInfo(height, at)) {
                const CPoint top = PointTwipsToPixels(pDC, zoom, textOrigin.x + at.x, textOrigin.y + at.y);
                const int bottom = top.y + TwipsToPixels(pDC, zoom, height);
                // The rotated two-pixel caret line, enclosed in an upright caret box.
                const double c = std::cos(angle), s = std::sin(angle);
                const POINT corners[4] = {{top.x, top.y}, {top.x + 2, top.y}, {top.x, bottom}, {top.x + 2, bottom}};
                CRect r;
                for (int i = 0; i < 4; ++i) {
                    const CPoint q(TruncToInt(corners[i].x * c + corners[i].y * s),
                                   TruncToInt(corners[i].y * c - corners[i].x * s));
                    if (i == 0)
                        r = CRect(q, q);
                    else {
                        r.left = std::min(r.left, q.x);
                        r.top = std::min(r.top, q.y);
                        r.right = std::max(r.right, q.x);
                        r.bottom = std::max(r.bottom, q.y);
                    }
                }
                // The old caret is hidden and destroyed before a caret of the new size is created,
                // positioned and shown.
                if (CWnd* canvas = GetCanvas()) {
                    canvas->HideCaret();
                    CWnd::DestroyCaret();
                    canvas->CreateSolidCaret(std::max(1, (int)r.Width()), std::max(1, (int)r.Height()));
                    // The caret position is not rotated, so the rotation origin (px, py) is added
                    // back to the turned box.
                    CWnd::SetCaretPos(CPoint(px + r.left, py + r.top));
                    canvas->ShowCaret();
                }
            }
        }
    }
    // In board mode the corner button is drawn in the large handle rectangle at (cx, 0), the same
    // rectangle HitTest checks for kTextBoxCorner.
    if (board && state) {
        const CRect large = HandleRectLarge(cx, 0);
        const CRect r = RectTwipsToPixels(pDC, zoom, large.left, large.top, large.right, large.bottom);
        const_cast<CDib&>(state->GetCornerButton()).DrawRect(pDC, r.left, r.top, r.right, r.bottom);
    }
    EndRotation(pDC);
}
