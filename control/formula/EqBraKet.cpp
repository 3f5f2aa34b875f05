/*
 * Lays out a bra-ket: two body-level boxes on a shared baseline, drawn between a left angle, a
 * vertical bar in the gap between them and a right angle. Measure sets the sizes that Place and
 * Draw both rely on.
 */
#include "control/formula/EqBraKet.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

CEqBraKet::~CEqBraKet() {
    DeleteBox(bra);
    DeleteBox(ket);
}

void CEqBraKet::MakeEmpty() {
    bra = NewBox(BodyLevel());
    ket = NewBox(BodyLevel());
}

void CEqBraKet::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    // Any boxes made earlier, for example by MakeEmpty, are freed before the loaded ones replace
    // them.
    DeleteBox(bra);
    DeleteBox(ket);
    bra = LoadBox(ar, version, BodyLevel());
    ket = LoadBox(ar, version, BodyLevel());
}

void CEqBraKet::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    bra->Store(ar, version);
    ket->Store(ar, version);
}

void CEqBraKet::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (CFormulaBox* box : {bra, ket})
        if (box) boxes.push_back(box);
}

void CEqBraKet::Measure() {
    bra->Measure();
    ket->Measure();
    const int h = GetTextHeight();
    const int a = std::max<int>(bra->ascent, ket->ascent);
    // Both boxes hang from the larger ascent, so the height is that ascent plus the deeper
    // descent.
    height = std::max<int>(a + bra->height - bra->ascent, a + ket->height - ket->ascent);
    // The 3h/2 is three half-h spaces: the left angle, the gap for the bar and the right angle.
    width = bra->width + ket->width + h * 3 / 2;
    // The middle of the structure sits h/3 above the baseline; for example h = 300 and height 400
    // give an ascent of 300.
    ascent = h / 3 + height / 2;
}

void CEqBraKet::Place(int px, int py) {
    x = px;
    y = py;
    const int h = GetTextHeight();
    // Both boxes put their baselines on the structure's baseline at py + ascent.
    bra->Place(px + h / 2 + h / 16, py + ascent - bra->ascent);
    ket->Place(bra->x + bra->width + h / 2, py + ascent - ket->ascent);
}

void CEqBraKet::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    const int h = GetTextHeight(), f = h / 8;
    auto X = [&](int twips) { return Dx(pDC, zoom, xOffset, twips); };
    const int t = yOffset + TwipsToPixels(pDC, zoom, y), b = yOffset + TwipsToPixels(pDC, zoom, y + height);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    const HDC dc = pDC->GetSafeHdc();
    // The angle runs from the top and bottom edges, f = h/8 in from its strip, to a point at the
    // middle height.
    const POINT left[] = {{X(x + h / 2 - f), t}, {X(x + f), (t + b) / 2}, {X(x + h / 2 - f), b}};
    ::Polyline(dc, left, 3);
    const int bar = X(x + h / 2 + bra->width + h / 4);
    pDC->MoveTo(bar, t);
    pDC->LineTo(bar, b);
    const POINT right[] = {
        {X(x + width + f - h / 2), t}, {X(x + width - f), (t + b) / 2}, {X(x + width + f - h / 2), b}};
    ::Polyline(dc, right, 3);
    pen.RestoreSelection(pDC);
}

bool CEqBraKet::HitTestPos(int px, int py, CTextPos& pos) {
    const int h = GetTextHeight();
    // The h/2 strips that hold the angles give no position.
    if ((px >= x && px < x + h / 2) || (px >= x + width - h / 2 && px < x + width)) return false;
    if (Inside(bra, px, py)) return ResolveIn(bra, px, py, pos);
    if (Inside(ket, px, py)) return ResolveIn(ket, px, py, pos);
    return ResolveIn(NearestBox({bra, ket}, px, py), px, py, pos);
}

bool CEqBraKet::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    // The caret moves only between the two boxes; from the outer side of either one it does not
    // move.
    return box == ket && EnterEnd(caret, bra);
}

bool CEqBraKet::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    return box == bra && EnterStart(caret, ket);
}
