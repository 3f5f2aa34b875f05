/*
 * Lays out a fraction from two boxes. Measure sizes both boxes and derives width, height and
 * baseline from the text height, and Place then centres each box using those values. Draw paints
 * both boxes before the bar, and Load and Store keep the numerator-then-denominator order.
 */
#include "control/formula/EqFraction.h"

#include <algorithm>

#include "control/base/DocColor.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/formula/FormulaRecords.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

bool HitBox(CFormulaBox* box, int px, int py, CTextPos& pos) {
    if (box->HitTest(px, py, pos)) return true;
    return box->HitTestNearest(px, py, pos) != 0;
}

}  // namespace

CEqFraction::~CEqFraction() {
    delete numerator;
    delete denominator;
}

void CEqFraction::Measure() {
    const int h = GetTextHeight();
    numerator->Measure();
    denominator->Measure();
    // Example with text height 240: the width is the wider box plus 120, the gap between the boxes
    // is 60, and the ascent is the numerator height plus 90.
    width = std::max(numerator->width, denominator->width) + h / 2;
    height = numerator->height + h / 4 + denominator->height;
    ascent = numerator->height + h / 4 + h / 8;
}

void CEqFraction::Place(int px, int py) {
    const int h = GetTextHeight();
    x = px;
    y = py;
    // These offsets cancel the ascent terms, so the numerator's top lands on py and the
    // denominator's top lands on py + numerator height + H/4; the two boxes and the gap exactly
    // fill the height.
    numerator->Place(px + (width - numerator->width) / 2, py + ascent - numerator->height - h / 4 - h / 8);
    denominator->Place(px + (width - denominator->width) / 2, py + ascent - h / 4 + h / 8);
}

void CEqFraction::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    numerator->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    denominator->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    const int h = GetTextHeight();
    // The bar lies H/8 into the gap below the numerator and is inset H/8 at both ends.
    const int barY = TwipsToPixels(pDC, zoom, y + numerator->height + h / 8) + yOffset;
    CPenSelector pen(pDC, zoom, kThinLine, ResolveDocColor(m_pDocument, format.colour));
    pDC->MoveTo(TwipsToPixels(pDC, zoom, x + h / 8) + xOffset, barY);
    pDC->LineTo(TwipsToPixels(pDC, zoom, x + width - h / 8) + xOffset, barY);
    pen.RestoreSelection(pDC);
}

void CEqFraction::Init() {
    numerator = NewBox(BodyLevel());
    denominator = NewBox(BodyLevel());
}

void CEqFraction::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (CFormulaBox* box : {numerator, denominator})
        if (box) boxes.push_back(box);
}

bool CEqFraction::HitTestPos(int px, int py, CTextPos& pos) {
    const int margin = GetTextHeight() / 4;
    // Points within H/4 of either side miss the fraction entirely.
    if (px < x + margin || px >= x + width - margin) return false;
    for (CFormulaBox* box : {numerator, denominator})
        if (px >= box->x && px < box->x + box->width && py >= box->y && py < box->y + box->height)
            return HitBox(box, px, py, pos);
    const CPoint point(px, py);
    const CPoint n(numerator->x + numerator->width / 2, numerator->y + numerator->height / 2);
    const CPoint d(denominator->x + denominator->width / 2, denominator->y + denominator->height / 2);
    // A point outside both boxes goes to the box whose centre is nearer by squared distance; a tie
    // goes to the numerator.
    CFormulaBox* nearer = PointDistance2(d, point) < PointDistance2(n, point) ? denominator : numerator;
    return nearer->HitTestNearest(px, py, pos) != 0;
}

bool CEqFraction::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    // Only a caret in the denominator moves up, to position 1 of the numerator's path. Any other
    // box returns false and leaves the caret unchanged.
    if (box != denominator) return false;
    caret = CTextPos(1, numerator->GetPath());
    return true;
}

bool CEqFraction::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box != numerator) return false;
    caret = CTextPos(1, denominator->GetPath());
    return true;
}

bool CEqFraction::HasCode(WORD code) {
    return numerator->HasCode(code) || denominator->HasCode(code);
}

void CEqFraction::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    numerator = LoadBox(ar, version, BodyLevel());
    denominator = LoadBox(ar, version, BodyLevel());
}

void CEqFraction::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    numerator->Store(ar, version);
    denominator->Store(ar, version);
}
