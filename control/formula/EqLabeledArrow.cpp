/*
 * Draws an arrow with optional script-level labels above and below it. Kinds 0 to 17 are built
 * from a left glyph, a repeated shaft glyph and a right glyph taken from kPieces. Higher kinds
 * below kKindCount go to DrawLines, which strokes kinds 18 to 21. Measure chooses width, height
 * and ascent by which labels exist, and Place centres the labels horizontally. Load and Store keep
 * the order kind, upper, lower.
 */
#include "control/formula/EqLabeledArrow.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr int kGlyphKinds = 18;

const ArrowPieces kPieces[kGlyphKinds] = {
    {0x54, 0x56, 0x56}, {0x56, 0x56, 0x55}, {0x57, 0x59, 0x58}, {0x5A, 0x59, 0x5B}, {0x5C, 0x56, 0x56},
    {0x5E, 0x56, 0x56}, {0x56, 0x56, 0x5D}, {0x56, 0x56, 0x5F}, {0x70, 0x59, 0x71}, {0x73, 0x59, 0x74},
    {0x75, 0x77, 0x77}, {0x77, 0x77, 0x76}, {0x75, 0x77, 0x76}, {0x54, 0x56, 0x55}, {0x78, 0x7A, 0x79},
    {0x7B, 0x7A, 0x7C}, {0x78, 0x7A, 0x7C}, {0x7A, 0x7A, 0x7A}};

int CharWidth(CDC* pDC, wchar_t ch) {
    INT w = 0;
    ::GetCharWidth32W(pDC->GetSafeHdc(), ch, ch, &w);
    return w;
}

}  // namespace

ArrowPieces ArrowPiecesOf(int kind) {
    // Kinds outside the glyph table give three zero characters.
    return kind >= 0 && kind < kGlyphKinds ? kPieces[kind] : ArrowPieces{0, 0, 0};
}

CEqLabeledArrow::~CEqLabeledArrow() {
    DeleteBox(upper);
    DeleteBox(lower);
}

void CEqLabeledArrow::Init(int16_t arrowKind, bool withUpper, bool withLower) {
    kind = arrowKind;
    if (withUpper) upper = NewBox(ScriptLevel());
    if (withLower) lower = NewBox(ScriptLevel());
}

void CEqLabeledArrow::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> kind;
    upper = LoadOptionalBox(ar, version, ScriptLevel());
    lower = LoadOptionalBox(ar, version, ScriptLevel());
}

void CEqLabeledArrow::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << kind;
    StoreOptionalBox(ar, version, upper);
    StoreOptionalBox(ar, version, lower);
}

void CEqLabeledArrow::GetBoxes(std::vector<CElementRow*>& boxes) {
    if (upper) boxes.push_back(upper);
    if (lower) boxes.push_back(lower);
}

void CEqLabeledArrow::Measure() {
    int h = 0, a = 0;
    GetFontMetrics(h, a);
    if (upper) upper->Measure();
    if (lower) lower->Measure();
    // Example with font height 240, ascent 180 and an upper label 200 high: the ascent is 290, the
    // height adds 120 for the arrow band, and with no labels the structure is 300 wide.
    if (upper && lower) {
        width = std::max<int>(upper->width, lower->width) + h;
        height = upper->height + lower->height + h / 2;
        ascent = upper->height + a / 2;
    } else if (upper) {
        width = upper->width + h;
        height = upper->height + h / 2;
        ascent = upper->height + a / 2;
    } else if (lower) {
        width = lower->width + h;
        height = lower->height + h;
        ascent = a;
    } else {
        width = h + h / 4;
        height = h;
        ascent = a;
    }
}

void CEqLabeledArrow::Place(int px, int py) {
    x = px;
    y = py;
    int h = 0, a = 0;
    GetFontMetrics(h, a);
    // The upper label ends h/2 above the baseline and the lower label starts at the baseline.
    if (upper) upper->Place(px + (width - upper->width) / 2, py + ascent - h / 2 - upper->height);
    if (lower) lower->Place(px + (width - lower->width) / 2, py + ascent);
}

void CEqLabeledArrow::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    if (kind >= 0 && kind < kGlyphKinds)
        DrawGlyphs(pDC, zoom, xOffset, yOffset, tc);
    else if (kind < kKindCount)
        DrawLines(pDC, zoom, xOffset, yOffset, tc);
}

void CEqLabeledArrow::DrawGlyphs(CDC* pDC, double zoom, int xOffset, int yOffset, CTextContext* tc) {
    // No glyph is drawn without a text context, because the symbol font is selected through it.
    if (!tc) return;
    int h = 0, a = 0;
    GetFontMetrics(h, a);
    const ArrowPieces p = kPieces[kind];
    tc->SelectFont(pDC, zoom, kSymbolFontFace, GetLevelFontSize(), 0, 0, 0);
    tc->SetTextColor(pDC, format.colour);
    // The shaft width is kept at 1 or more so the count below never divides by zero.
    const int wA = CharWidth(pDC, p.left), wB = std::max(1, CharWidth(pDC, p.shaft)), wC = CharWidth(pDC, p.right);
    const int xL = Dx(pDC, zoom, xOffset, x + h / 16);
    const int yB = yOffset + TwipsToPixels(pDC, zoom, y + ascent);
    const int xR = Dx(pDC, zoom, xOffset, x + width - h / 16) - wC;
    pDC->TextOut(xL, yB, &p.left, 1);
    pDC->TextOut(xR, yB, &p.right, 1);
    int o = wA / 2;
    if (kind == 14 || kind == 16) o += o / 4;
    // Shafts start half a left-glyph width in (a quarter more for kinds 14 and 16) and step by
    // their own width, with the count rounded to nearest. Example: xL 10, xR 110, wA 20, wB 8 give
    // o 10 and n = (110 − 10 − 10 + 4) / 8 = 11, so shafts are drawn at 20 to 100.
    const int n = (xR - xL - o + wB / 2) / wB;
    for (int k = 0; k < n; ++k) pDC->TextOut(xL + o + k * wB, yB, &p.shaft, 1);
    // One more shaft, drawn three quarters of the right glyph's width before xR, covers what the
    // stepped run leaves short; it is skipped when the two end glyphs nearly touch.
    if (xR > xL + wA) pDC->TextOut(xR - 3 * wC / 4, yB, &p.shaft, 1);
}

void CEqLabeledArrow::DrawLines(CDC* pDC, double zoom, int xOffset, int yOffset, CTextContext* tc) {
    const int f = GetLevelFontSize();
    const int xL = Dx(pDC, zoom, xOffset, x + f / 8), xR = Dx(pDC, zoom, xOffset, x + width - f / 8);
    // The two rails centre on yM, which lies f/8 under the upper label, or 7f/12 below the top
    // without one. The rails sit t1 above and below yM, and t2 is how far a shortened rail is cut
    // at each end.
    const int yM = yOffset + TwipsToPixels(pDC, zoom, upper ? y + upper->height + f / 8 : y + 7 * f / 12);
    const int t1 = std::max(2, TwipsToPixels(pDC, zoom, f / 6)), t2 = std::max(2, TwipsToPixels(pDC, zoom, f / 4));
    const int up = yM - t1, down = yM + t1;
    const double lineZoom = format.size * zoom / 240.0;
    const int s = std::max(2, ScaleLineWidth(pDC, lineZoom, 4));
    const COLORREF colour = StrokeColour();
    CPenSelector pen(pDC, lineZoom, kThinLine, colour);
    auto line = [&](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    };
    auto head = [&](int fromX, int y1, int tipX) {
        if (tc) tc->DrawArrowHead(pDC, lineZoom, fromX, y1, tipX, y1, colour);
    };
    switch (kind) {
    // Kinds 18 and 19 pair a rightward upper arrow with a leftward lower one; the shortened rail
    // is the lower one in 18 and the upper one in 19.
    case 18:
        line(xL, up, xR, up);
        head(xL, up, xR);
        line(xL + t2, down, xR - t2, down);
        head(xR - t2, down, xL + t2);
        break;
    case 19:
        line(xL + t2, up, xR - t2, up);
        head(xL + t2, up, xR - t2);
        line(xL, down, xR, down);
        head(xR, down, xL);
        break;
    // Kinds 20 and 21 draw half-heads: a barb of s pixels slanting back and up from the upper
    // rail's right end, and back and down from the lower rail's left end.
    case 20:
        line(xL, up, xR, up);
        line(xR, up, xR - s, up - s);
        line(xL + t2, down, xR - t2, down);
        line(xL + t2, down, xL + t2 + s, down + s);
        break;
    case 21:
        line(xL + t2, up, xR - t2, up);
        line(xR - t2, up, xR - t2 - s, up - s);
        line(xL, down, xR, down);
        line(xL, down, xL + s, down + s);
        break;
    default: break;
    }
    pen.RestoreSelection(pDC);
}

bool CEqLabeledArrow::HitTestPos(int px, int py, CTextPos& pos) {
    const int h = GetTextHeight();
    // The outer h/2 strips at both ends belong to the arrow and never hit a label.
    if ((px >= x && px < x + h / 2) || (px >= x + width - h / 2 && px < x + width)) return false;
    if (upper && lower) {
        if (Inside(upper, px, py)) return ResolveIn(upper, px, py, pos);
        if (Inside(lower, px, py)) return ResolveIn(lower, px, py, pos);
        // With two labels, a point in neither goes to the nearer one; with one label, that label
        // takes every remaining point.
        return ResolveIn(NearestBox({upper, lower}, px, py), px, py, pos);
    }
    if (upper) return ResolveIn(upper, px, py, pos);
    if (lower) return ResolveIn(lower, px, py, pos);
    return false;
}

bool CEqLabeledArrow::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    // Up enters the upper label from any box but itself; CaretDownFrom mirrors this for the lower
    // label.
    return upper && box != upper && EnterStart(caret, upper);
}

bool CEqLabeledArrow::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    return lower && box != lower && EnterStart(caret, lower);
}
