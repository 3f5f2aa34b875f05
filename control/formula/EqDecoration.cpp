/*
 * Draws line and curve decorations above or below one box. The base class owns the box and its
 * kind, stores them and provides helpers: SpanOf turns the horizontal extent into device pixels,
 * DrawLineKind renders kinds 0 to 6 the same way on either side, Inset narrows brackets to the
 * content, and RoundedBracket draws curved brackets with an optional cusp. Each subclass reserves
 * room on its own side in Measure and positions the box in Place. Its Draw tries DrawLineKind
 * first and then handles its own kinds; unknown kinds draw nothing.
 */
#include "control/formula/EqDecoration.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/Selectors.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// Twips reserved below the box and the least width of an under-decoration, fixed whatever the font
// size.
constexpr int kUnderRoom = 210;
constexpr int kUnderMinWidth = 105;

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void Bezier(CDC* dc, POINT a, POINT b, POINT c, POINT d) {
    const POINT p[] = {a, b, c, d};
    ::PolyBezier(dc->GetSafeHdc(), p, 4);
}

}  // namespace

uint16_t MapLegacyUnderKind(uint16_t stored) {
    static const uint16_t kMap[] = {0, 1, 4, 5, 6, 7, 8, 9, 10};
    // A table lookup for stored values below 9; anything larger becomes kind 0.
    return stored < 9 ? kMap[stored] : 0;
}

CEqDecoration::~CEqDecoration() {
    DeleteBox(box);
}

void CEqDecoration::Init(uint16_t decorationKind) {
    kind = decorationKind;
    box = NewBox(BodyLevel());
}

void CEqDecoration::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> kind;
    box = LoadBox(ar, version, BodyLevel());
}

void CEqDecoration::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << kind;
    box->Store(ar, version);
}

void CEqDecoration::GetBoxes(std::vector<CElementRow*>& boxes) {
    // A structure without a box contributes nothing.
    if (box) boxes.push_back(box);
}

bool CEqDecoration::HitTestPos(int px, int py, CTextPos& pos) {
    // There are no dead bands here, so any point resolves into the box.
    return ResolveIn(box, px, py, pos);
}

CEqDecoration::Span CEqDecoration::SpanOf(CDC* pDC, double zoom, int xOffset) const {
    Span s;
    s.X = Dx(pDC, zoom, xOffset, x);
    s.Xr = s.X + TwipsToPixels(pDC, zoom, width);
    s.mid = (s.X + s.Xr) / 2;
    // quarter and threeQuarter are the midpoints of each half; X = 100 and Xr = 300 give mid 200,
    // quarter 150 and threeQuarter 250. u is one line width at this zoom.
    s.quarter = (s.X + s.mid) / 2;
    s.threeQuarter = (s.mid + s.Xr) / 2;
    s.u = ScaleLineWidth(pDC, zoom, 1);
    return s;
}

void CEqDecoration::Inset(CDC* pDC, double zoom, int& left, int& right, int lastNumerator, int lastDenominator) const {
    const int count = box->GetCount();
    // With fewer than four elements the span stays as it is.
    if (count < 4) return;
    left += TwipsToPixels(pDC, zoom, box->GetAt(1)->width / 2);
    // The right end moves in by the given share of the element at count - 2; 3/4 of a 200-twip
    // element is 150 twips.
    right -= TwipsToPixels(pDC, zoom, lastNumerator * box->GetAt(count - 2)->width / lastDenominator);
}

bool CEqDecoration::DrawLineKind(CDC* pDC, double zoom, CTextContext* tc, const Span& s, int Yl, int barbX, int barbY,
                                 COLORREF colour) const {
    switch (kind) {
    case 0: Line(pDC, s.X, Yl, s.Xr, Yl); return true;
    case 1:
        // The double line lies one line width above and below Yl.
        Line(pDC, s.X, Yl - s.u, s.Xr, Yl - s.u);
        Line(pDC, s.X, Yl + s.u, s.Xr, Yl + s.u);
        return true;
    case 2:
        Line(pDC, s.X, Yl, s.Xr, Yl);
        // barbY is negative over the box and positive under it, so the barb points away from the
        // content.
        Line(pDC, s.Xr, Yl, s.Xr - barbX, Yl + barbY);
        return true;
    case 3:
        Line(pDC, s.X, Yl, s.Xr, Yl);
        Line(pDC, s.X, Yl, s.X + barbX, Yl + barbY);
        return true;
    case 4:
    case 5:
    case 6:
        Line(pDC, s.X, Yl, s.Xr, Yl);
        // Kind 4 draws only the first head, 5 only the second and 6 both; without a text context
        // only the line is drawn.
        if (tc && kind != 5) tc->DrawArrowHead(pDC, zoom, s.X, Yl, s.Xr, Yl, colour);
        if (tc && kind != 4) tc->DrawArrowHead(pDC, zoom, s.Xr, Yl, s.X, Yl, colour);
        return true;
    // False lets the caller draw its own kinds.
    default: return false;
    }
}

void CEqDecoration::RoundedBracket(CDC* pDC, const Span& s, int ye, int yf, bool cusp, int yc) {
    // The corner radius is the gap between the two levels, and the corners never pass the quarter
    // points; with X = 0, Xr = 400 and r = 60, x1 = 60 and x4 = 340.
    const int r = std::abs(ye - yf);
    const int x1 = std::min(s.quarter, s.X + r), x4 = std::max(s.threeQuarter, s.Xr - r);
    Bezier(pDC, {s.X, ye}, {s.X, (ye + yf) / 2}, {(s.X + x1) / 2, yf}, {x1, yf});
    if (cusp) {
        // The cusp's shoulders are kept between the quarter points and reach the flat level within
        // r of the middle.
        const int x2 = std::max(s.quarter, s.mid - r), x3 = std::min(s.threeQuarter, s.mid + r);
        Line(pDC, x1, yf, x2, yf);
        Bezier(pDC, {x2, yf}, {(s.mid + x2) / 2, yf}, {s.mid, (yf + yc) / 2}, {s.mid, yc});
        Bezier(pDC, {s.mid, yc}, {s.mid, (yf + yc) / 2}, {(s.mid + x3) / 2, yf}, {x3, yf});
        Line(pDC, x3, yf, x4, yf);
    } else {
        Line(pDC, x1, yf, x4, yf);
    }
    Bezier(pDC, {x4, yf}, {(x4 + s.Xr) / 2, yf}, {s.Xr, (yf + ye) / 2}, {s.Xr, ye});
}

// --- over ----------------------------------------------------------------------------------

int CEqOverDecoration::Room() const {
    const int h = GetTextHeight();
    // Kind 12 reserves H/4 above the box, every other kind H/2.
    return kind == 12 ? h / 4 : h / 2;
}

void CEqOverDecoration::Measure() {
    box->Measure();
    const int g = Room();
    // Width is at least H/2, and Place centres a narrower box.
    width = std::max<int>(box->width, GetTextHeight() / 2);
    height = box->height + g;
    ascent = box->ascent + g;
}

void CEqOverDecoration::Place(int px, int py) {
    x = px;
    y = py;
    box->Place(px + (width - box->width) / 2, py + Room());
}

void CEqOverDecoration::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    Span s = SpanOf(pDC, zoom, xOffset);
    // Q is half the text height in pixels, and the line kinds sit 3Q/4 below the top.
    const int Q = TwipsToPixels(pDC, zoom, GetTextHeight()) / 2;
    const int Yt = yOffset + TwipsToPixels(pDC, zoom, y);
    const int Yl = Yt + 3 * Q / 4;
    const int u = s.u;
    const COLORREF colour = StrokeColour();
    CPenSelector pen(pDC, zoom, kThinLine, colour);
    // Barbs reach 4u in and 2u upwards.
    if (DrawLineKind(pDC, zoom, tc, s, Yl, 4 * u, -2 * u, colour)) {
        pen.RestoreSelection(pDC);
        return;
    }
    switch (kind) {
    case 7:
    case 8:
    case 13: {
        int left = s.X, right = s.Xr;
        // Kinds 7, 8 and 13 draw a square bracket from Yt + Q up to Yt, inset by 3/4 of the last
        // element; 7 adds an arrowhead at the right end, 8 at the left, and 13 has none.
        Inset(pDC, zoom, left, right, 3, 4);
        const POINT p[] = {{left, Yt + Q}, {left, Yt}, {right, Yt}, {right, Yt + Q}};
        ::Polyline(pDC->GetSafeHdc(), p, 4);
        if (tc && kind == 7) tc->DrawVArrowHead(pDC, zoom, right, Yt, right, Yt + Q, colour);
        if (tc && kind == 8) tc->DrawVArrowHead(pDC, zoom, left, Yt, left, Yt + Q, colour);
        break;
    }
    // Both rounded brackets have their ends at Yt + Q and the flat part at Yt + Q/2; kind 10 adds
    // a cusp up to Yt.
    case 9: RoundedBracket(pDC, s, Yt + Q, Yt + Q / 2, false, 0); break;
    case 10: RoundedBracket(pDC, s, Yt + Q, (Yt + Yt + Q) / 2, true, Yt); break;
    case 11: {
        int left = s.X, right = s.Xr;
        // The hat peaks over the middle of the inset span, inset by half of the last element.
        Inset(pDC, zoom, left, right, 1, 2);
        const POINT p[] = {{left, Yt + Q}, {(left + right) / 2, Yt}, {right, Yt + Q}};
        ::Polyline(pDC->GetSafeHdc(), p, 3);
        break;
    }
    case 12: Line(pDC, s.X, Yl, s.Xr - u, Yl); break;
    case 14: {
        const int W = TwipsToPixels(pDC, zoom, width);
        // A tilde at Yt + Q/2 whose control points lie Q above and Q below that level, a quarter
        // of the width in from each end.
        Bezier(pDC, {s.X, Yt + Q / 2}, {s.X + W / 4, Yt - Q / 2}, {s.Xr - W / 4, Yt + 3 * Q / 2}, {s.Xr, Yt + Q / 2});
        break;
    }
    case 15: {
        // e is about 2Q/3, the rise of each slope, so the slopes are at 45 degrees and never run
        // past the middle.
        const int e = (Yt + Q) - (Yt + Q / 3);
        const POINT p[] = {{s.X, Yt + Q},
                           {std::min(s.mid, s.X + e), Yt + Q / 3},
                           {std::max(s.Xr - e, s.mid), Yt + Q / 3},
                           {s.Xr, Yt + Q}};
        ::Polyline(pDC->GetSafeHdc(), p, 4);
        break;
    }
    default: break;
    }
    pen.RestoreSelection(pDC);
}

// --- under ---------------------------------------------------------------------------------

void CEqUnderDecoration::Load(CArchive& ar, int version) {
    CEqDecoration::Load(ar, version);
    // The remap applies only to a record of kRecordFile in a document of the old file version.
    if (version == kRecordFile && TextFileVersion(m_pDocument) == kFileVersionOld) kind = MapLegacyUnderKind(kind);
}

void CEqUnderDecoration::Measure() {
    box->Measure();
    width = std::max<int>(box->width, kUnderMinWidth);
    // The ascent stays the box's, so the baseline is unchanged and all the room hangs below.
    height = box->height + kUnderRoom;
    ascent = box->ascent;
}

void CEqUnderDecoration::Place(int px, int py) {
    x = px;
    y = py;
    box->Place(px + (width - box->width) / 2, py);
}

void CEqUnderDecoration::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    Span s = SpanOf(pDC, zoom, xOffset);
    // D is half the reserved room in pixels, Yb the box's bottom, and the line kinds lie D/4 below
    // it.
    const int D = TwipsToPixels(pDC, zoom, kUnderRoom) / 2;
    const int Yb = yOffset + TwipsToPixels(pDC, zoom, y + box->height);
    const int Yl = Yb + D / 4;
    const int u = s.u;
    const COLORREF colour = StrokeColour();
    CPenSelector pen(pDC, zoom, kThinLine, colour);
    // Barbs reach 6u in and 4u downwards.
    if (DrawLineKind(pDC, zoom, tc, s, Yl, 6 * u, 4 * u, colour)) {
        pen.RestoreSelection(pDC);
        return;
    }
    switch (kind) {
    case 7:
    case 8:
    case 11: {
        int left = s.X, right = s.Xr;
        // Kinds 7, 8 and 11 draw a square bracket from Yb down to Yb + D, with arrowheads as in
        // the over variant and none for 11.
        Inset(pDC, zoom, left, right, 3, 4);
        const POINT p[] = {{left, Yb}, {left, Yb + D}, {right, Yb + D}, {right, Yb}};
        ::Polyline(pDC->GetSafeHdc(), p, 4);
        if (tc && kind == 7) tc->DrawVArrowHead(pDC, zoom, right, Yb + D, right, Yb, colour);
        if (tc && kind == 8) tc->DrawVArrowHead(pDC, zoom, left, Yb + D, left, Yb, colour);
        break;
    }
    case 9: RoundedBracket(pDC, s, Yb, Yb + D / 2, false, 0); break;
    // Kind 10's cusp points down to Yb + D.
    case 10: RoundedBracket(pDC, s, Yb, (Yb + Yb + D) / 2, true, Yb + D); break;
    case 12: {
        // A trapezoid with 45-degree slopes of depth D, clamped at the middle.
        const POINT p[] = {
            {s.X, Yb}, {std::min(s.mid, s.X + D), Yb + D}, {std::max(s.Xr - D, s.mid), Yb + D}, {s.Xr, Yb}};
        ::Polyline(pDC->GetSafeHdc(), p, 4);
        break;
    }
    default: break;
    }
    pen.RestoreSelection(pDC);
}
