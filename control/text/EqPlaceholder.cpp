#include "control/text/EqPlaceholder.h"

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/text/ElementRow.h"
#include "platform/Dc.h"

void CEqPlaceholder::Measure() {
    int h = 0, a = 0;
    GetFontMetrics(h, a);
    width = 0;
    height = h;
    ascent = a;
}

void CEqPlaceholder::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CElementRow* row = GetRow();
    if (mode != kDrawScreen || !row || row->GetCount() > 2 || height / 2 == 0) return;
    // The cell of the empty box: half the placeholder's height wide, as high as it, set on
    // the font's ascent as it is now and two pixels lower at the top.
    int fontHeight = 0, fontAscent = 0;
    GetFontMetrics(fontHeight, fontAscent);
    const int top = y + ascent - fontAscent;
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset;
    const int right = TwipsToPixels(pDC, zoom, x + height / 2) + xOffset;
    DrawEmptySlotFrame(pDC, left, TwipsToPixels(pDC, zoom, top) + yOffset + 2, right,
                       TwipsToPixels(pDC, zoom, top + height) + yOffset);
}

void DrawEmptySlotFrame(CDC* pDC, int left, int top, int right, int bottom) {
    CPenSelector pen(pDC, PS_SOLID, 1, kEmptySlotGray);
    CBrushSelector brush(pDC, (FillStyleCode)kFillNone, (COLORREF)0);
    pDC->Rectangle(left, top, right, bottom);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}
