/*
 * Lays out, draws and moves the caret through a radical: a radicand box under the sign and an
 * optional index box in the sign's hook. Measure must run before Place, and Place before Draw.
 * Place reads the measured sizes through Rise and Overhang, and Draw reads the positions Place
 * set. Caret moves only pass between the index and the radicand; every other move returns false so
 * the caret leaves the structure.
 */
#include "control/formula/EqRadical.h"

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr int kExtraHeight = 40;
constexpr int kSignWidth = 270;
constexpr int kRadicandLeft = 240;
constexpr int kRadicandTop = 30;
constexpr int kIndexRoom = 117;

}  // namespace

CEqRadical::~CEqRadical() {
    DeleteBox(radicand);
    DeleteBox(index);
}

void CEqRadical::Init(bool withIndex) {
    radicand = NewBox(BodyLevel());
    if (withIndex) index = NewBox(ScriptLevel());
}

void CEqRadical::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    radicand = LoadBox(ar, version, BodyLevel());
    index = LoadOptionalBox(ar, version, ScriptLevel());
}

void CEqRadical::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    radicand->Store(ar, version);
    StoreOptionalBox(ar, version, index);
}

void CEqRadical::GetBoxes(std::vector<CElementRow*>& boxes) {
    if (radicand) boxes.push_back(radicand);
    if (index) boxes.push_back(index);
}

// The index's bottom sits at the middle of the sign, whose height is radicand height + 40. Only
// the part of the index above that middle raises the structure. Example: radicand 200 and index
// 150 give b = 240, half 120, rise 30.
int CEqRadical::Rise() const {
    if (!index) return 0;
    const int b = radicand->height + kExtraHeight;
    return index->height > b / 2 ? index->height - b / 2 : 0;
}

// The width of the index beyond the 117 twips the hook leaves free. Example: an index 150 wide
// gives 33 and one 100 wide gives 0.
int CEqRadical::Overhang() const {
    return index && index->width > kIndexRoom ? index->width - kIndexRoom : 0;
}

void CEqRadical::Measure() {
    radicand->Measure();
    if (index) index->Measure();
    const int c = Rise();
    width = radicand->width + Overhang() + kSignWidth;
    height = radicand->height + kExtraHeight + c;
    ascent = radicand->ascent + c + 20;
}

void CEqRadical::Place(int px, int py) {
    x = px;
    y = py;
    const int c = Rise(), d = Overhang();
    // The radicand sits 240 twips right of the sign's left edge and 30 below the overline, both
    // moved by the overhang and the rise.
    radicand->Place(px + d + kRadicandLeft, py + c + kRadicandTop);
    if (!index) return;
    // Half the sign's height, the same midpoint Rise uses, so the index's bottom lands on the
    // sign's middle.
    const int m = (radicand->height + kExtraHeight) / 2;
    // With an overhang, the index ends 92 twips left of the radicand. Otherwise it starts 20 twips
    // in plus two thirds of the hook room it leaves unused. Example: an index 60 wide starts 20 +
    // 2*57/3 = 58 twips right of px.
    const int left = d ? radicand->x - index->width - 92 : px + 20 + 2 * (kIndexRoom - index->width) / 3;
    index->Place(left, radicand->y + m - index->height);
}

void CEqRadical::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    // Sign vertices in device pixels. y1 is the overline, 30 twips above the radicand. xb/yb is
    // the foot of the long stroke, 105 twips left of x1 and 20 above the structure's bottom. xc/yc
    // is the top of the short stroke, 70 twips further left and two fifths of the radicand's
    // height up.
    const int x1 = Dx(pDC, zoom, xOffset, radicand->x - 30);
    const int y1 = yOffset + TwipsToPixels(pDC, zoom, radicand->y - 30);
    const int xb = x1 - TwipsToPixels(pDC, zoom, 105);
    const int yb = yOffset + TwipsToPixels(pDC, zoom, y + height - 20);
    const int xc = xb - TwipsToPixels(pDC, zoom, 70);
    const int yc = yb - (2 * TwipsToPixels(pDC, zoom, radicand->height)) / 5;
    const int serif = TwipsToPixels(pDC, zoom, 35);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    // One path runs from 20 twips past the radicand's right edge along the overline, down the long
    // stroke, up the short one and back. The second path adds a serif running down-left from xc.
    pDC->MoveTo(Dx(pDC, zoom, xOffset, radicand->x + radicand->width + 20), y1);
    pDC->LineTo(x1, y1);
    pDC->LineTo(xb, yb);
    pDC->LineTo(xc, yc);
    pDC->LineTo(xb - 1, yb);
    pDC->MoveTo(xc, yc);
    pDC->LineTo(xc - serif, yc + serif);
    pen.RestoreSelection(pDC);
}

bool CEqRadical::HitTestPos(int px, int py, CTextPos& pos) {
    // The index is tested first, then the radicand by rectangle.
    if (Inside(index, px, py)) return ResolveIn(index, px, py, pos);
    if (radicand->HitTest(px, py, pos)) return true;
    // The left four fifths of the span from the structure's left to the radicand, where the sign
    // is drawn, is a miss.
    if (px >= x && px < x + 4 * (radicand->x - x) / 5) return false;
    const int right = x + width;
    // The right four fifths of the span between the radicand's right edge and the structure's
    // right edge is also a miss. Any other point snaps to the nearest position in the radicand.
    if (px >= right + 4 * (radicand->x + radicand->width - right) / 5 && px < right) return false;
    return radicand->HitTestNearest(px, py, pos) != 0;
}

bool CEqRadical::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    // Only a move from the radicand into an existing index can succeed; Up reuses this.
    return index && box == radicand && EnterEnd(caret, index);
}

bool CEqRadical::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    return index && box == index && EnterStart(caret, radicand);
}

bool CEqRadical::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    return CaretLeftFrom(caret, box);
}

bool CEqRadical::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    return CaretRightFrom(caret, box);
}
