/*
 * Lays out a fence: Measure sizes the one box and adds a margin per side chosen by that side's
 * kind, Place shifts the box right by the left margin, and Draw paints the box and then both
 * delimiters. Draw builds a Side for each edge whose P mirrors inward offsets, so one
 * DrawDelimiter serves left and right. Measure must run before Place and Draw, which read width
 * and height.
 */
#include "control/formula/EqFence.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "control/base/DocColor.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/formula/FormulaRecords.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr int kDelimiterMargin = 131;
constexpr int kEmptyMargin = 13;
constexpr int kBandDelimiter = 65;
constexpr int kBandEmpty = 6;

// Any non-zero kind takes the delimiter margin, including a kind that DrawDelimiter leaves
// undrawn.
int Margin(int kind) {
    return kind ? kDelimiterMargin : kEmptyMargin;
}

// One side's geometry in device units: P(k) is the x that lies k twips inward from the
// side's outer edge.
struct Side {
    CDC* dc;
    double zoom;
    int outer;      // twips, the outer edge
    int direction;  // +1 on the left side, -1 on the right
    int xOffset;
    int P(double k) const { return xOffset + TwipsToPixelsD(dc, zoom, outer + direction * k); }
};

void Polyline(CDC* dc, std::initializer_list<POINT> points) {
    std::vector<POINT> p(points);
    ::Polyline(dc->GetSafeHdc(), p.data(), (int)p.size());
}

// T and B are the stroke ends, already inset by the line width; top and bottom bound the
// parenthesis ellipse; height, in twips, picks the brace size.
void DrawDelimiter(CDC* dc, const Side& s, int kind, int T, int B, int top, int bottom, int height) {
    const int M = (T + B) / 2;
    switch (kind) {
    case 1:
        // Boxes 420 twips or taller get a brace whose tip and arms lie 78.75 twips apart instead
        // of 52.5.
        if (height >= 420)
            DrawCurlyBrace(dc, s.P(13.125), s.P(91.875), T, B);
        else
            DrawCurlyBrace(dc, s.P(26.25), s.P(78.75), T, B);
        break;
    case 2: Polyline(dc, {{s.P(105), T}, {s.P(39), T}, {s.P(39), B}, {s.P(105), B}}); break;
    case 3: {
        const int a = s.P(39.375), b = s.P(91.875);
        // The ellipse is four times the a-to-b gap wide and starts at a, extending inward, so only
        // its outer flank between the radials through b at top and bottom is drawn.
        const int span = 4 * std::abs(b - a);
        const int left = s.direction > 0 ? a : a - span;
        // The endpoints swap per side so that the counterclockwise sweep passes the ellipse's
        // outer extreme. The previous direction is restored so that later Arc calls on this DC are
        // not affected.
        const int previous = ::SetArcDirection(dc->GetSafeHdc(), AD_COUNTERCLOCKWISE);
        if (s.direction > 0)
            ::Arc(dc->GetSafeHdc(), left, top, left + span, bottom, b, top, b, bottom);
        else
            ::Arc(dc->GetSafeHdc(), left, top, left + span, bottom, b, bottom, b, top);
        ::SetArcDirection(dc->GetSafeHdc(), previous);
        break;
    }
    case 4: Polyline(dc, {{s.P(118), T}, {s.P(52), T}, {s.P(52), B}}); break;
    case 5: Polyline(dc, {{s.P(52), T}, {s.P(52), B}, {s.P(118), B}}); break;
    case 6: Polyline(dc, {{s.P(65), T}, {s.P(65), B}}); break;
    case 7: Polyline(dc, {{s.P(105), T}, {s.P(39), M}, {s.P(105), B}}); break;
    case 8:
        Polyline(dc, {{s.P(39), T}, {s.P(39), B}});
        Polyline(dc, {{s.P(79), T}, {s.P(79), B}});
        break;
    case 9: Polyline(dc, {{s.P(26), T}, {s.P(79), T}, {s.P(79), B}, {s.P(26), B}}); break;
    case 10: {
        Polyline(dc, {{s.P(105), T}, {s.P(39), T}, {s.P(39), B}, {s.P(105), B}});
        const int c = (s.P(39) + s.P(105)) / 2;
        Polyline(dc, {{c, T}, {c, B}});
        break;
    }
    default: break;
    }
}

}  // namespace

CEqFence::~CEqFence() {
    delete box;
}

void CEqFence::Measure() {
    box->Measure();
    width = box->width + Margin(leftKind) + Margin(rightKind);
    height = box->height;
    ascent = box->ascent;
}

void CEqFence::Place(int px, int py) {
    x = px;
    y = py;
    box->Place(px + Margin(leftKind), py);
}

void CEqFence::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    box->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    // The delimiters' T and B are pulled in by this width so their strokes stay inside the fence's
    // vertical span.
    const int s = ScaleLineWidth(pDC, zoom, 2);
    const int top = yOffset + TwipsToPixels(pDC, zoom, y);
    const int bottom = yOffset + TwipsToPixels(pDC, zoom, y + height);
    CPenSelector pen(pDC, zoom, kThinLine, ResolveDocColor(m_pDocument, format.colour));
    DrawDelimiter(pDC, Side{pDC, zoom, x, 1, xOffset}, leftKind, top + s, bottom - s, top, bottom, height);
    DrawDelimiter(pDC, Side{pDC, zoom, x + width, -1, xOffset}, rightKind, top + s, bottom - s, top, bottom, height);
    pen.RestoreSelection(pDC);
}

void CEqFence::Init(int16_t left, int16_t right) {
    leftKind = left;
    rightKind = right;
    box = NewBox(BodyLevel());
}

void CEqFence::GetBoxes(std::vector<CElementRow*>& boxes) {
    if (box) boxes.push_back(box);
}

bool CEqFence::HitTestPos(int px, int py, CTextPos& pos) {
    // The hit band reaches 65 twips past the box beside a delimiter and 6 beside none, over the
    // fence's full height. A point in the band but outside the box snaps to the box's nearest
    // position.
    const int left = box->x - (leftKind ? kBandDelimiter : kBandEmpty);
    const int right = box->x + box->width + (rightKind ? kBandDelimiter : kBandEmpty);
    if (px < left || px >= right || py < y || py >= y + height) return false;
    if (box->HitTest(px, py, pos)) return true;
    return box->HitTestNearest(px, py, pos) != 0;
}

bool CEqFence::HasCode(WORD code) {
    return box->HasCode(code);
}

void CEqFence::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> leftKind;
    // Only one kind is stored in this format, so the right side copies the left.
    if (version == kRecordFile && TextFileVersion(m_pDocument) == kFileVersionOld)
        rightKind = leftKind;
    else
        ar >> rightKind;
    box = LoadBox(ar, version, BodyLevel());
}

void CEqFence::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << leftKind << rightKind;
    box->Store(ar, version);
}

void DrawCurlyBrace(CDC* dc, int t, int e, int T, int B) {
    if (T > B) std::swap(T, B);
    // d is the brace's horizontal half-width. The corners a1 to a4 sit d from each end and from
    // the middle, clamped to the quarter levels so a short brace's curves do not cross. Example: T
    // 0, B 100, tip 0, arm 20 gives M 50, m 10, d 10 and a1 10, a2 40, a3 60, a4 90.
    const int M = (T + B) / 2, m = (t + e) / 2, q1 = (T + M) / 2, q3 = (M + B) / 2, d = std::abs(e - m);
    const int a1 = std::min(T + d, q1), a2 = std::max(M - d, q1), a3 = std::min(M + d, q3), a4 = std::max(B - d, q3);
    // The 19 points are a start point plus six cubic segments: arm to upper corner, straight run
    // down, curve into the tip, then mirrored below.
    const POINT p[] = {{e, T},  {(m + e) / 2, T},  {m, (T + a1) / 2}, {m, a1}, {m, a1},           {m, a2},
                       {m, a2}, {m, (a2 + M) / 2}, {(t + m) / 2, M},  {t, M},  {(t + m) / 2, M},  {m, (M + a3) / 2},
                       {m, a3}, {m, a3},           {m, a4},           {m, a4}, {m, (a4 + B) / 2}, {(m + e) / 2, B},
                       {e, B}};
    ::PolyBezier(dc->GetSafeHdc(), p, 19);
}
