#include "control/text/EqPlaceholder.h"

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/text/FormulaBox.h"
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
    if (mode != kDrawScreen || !row || row->GetCount() > 2) return;
    auto* box = dynamic_cast<CFormulaBox*>(row);
    const int w = box ? box->width : height / 2;
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset;
    const int top = TwipsToPixels(pDC, zoom, y) + yOffset;
    const int right = TwipsToPixels(pDC, zoom, x + w) + xOffset;
    const int bottom = TwipsToPixels(pDC, zoom, y + height) + yOffset;
    DrawEmptySlotFrame(pDC, left, top, right, bottom);
}

void DrawEmptySlotFrame(CDC* pDC, int left, int top, int right, int bottom) {
    CPenSelector pen(pDC, PS_SOLID, 1, kEmptySlotGray);
    CBrushSelector brush(pDC, (FillStyleCode)kFillNone, (COLORREF)0);
    pDC->Rectangle(left, top, right, bottom);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}
