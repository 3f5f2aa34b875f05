/*
 * Measures and draws the calculator's raised power character at script size in the Unicode font.
 * Its ascent is borrowed from the element before it, so it shares that element's baseline.
 */
#include "control/tools/CalcItem.h"

#include "control/base/FontMetrics.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/ElementRow.h"
#include "platform/Dc.h"

namespace {

constexpr int kScriptLevel = 2;
constexpr int kRaisePixels = 8;  // the baseline this far below the cell's top

}  // namespace

void CCalcItem::Measure() {
    // This runs first, so that a first element in its row keeps the shared ascent that
    // MeasureAsChar sets.
    MeasureAsChar(ch);  // the shared metrics give the ascent of a first element
    CSize size;
    int itemAscent = 0;
    MeasureCharDirect(ch, kUnicodeFontFace, ScaleSizeForLevel(kScriptLevel), format.bold ? 1 : 0, format.italic, 0,
                      size, itemAscent);
    width = size.cx;
    height = size.cy;
    if (CElementRow* row = GetRow()) {
        const int index = row->IndexOf(this);
        // Copying the neighbour's ascent aligns the item's top with that element rather than
        // raising it by its own metrics.
        if (index > 0) ascent = row->GetAt(index - 1)->ascent;
    }
}

void CCalcItem::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (!tc) return;
    const int px = TwipsToPixels(pDC, zoom, x) + xOffset;
    // The raise is added after the zoom conversion, so it stays 8 pixels at every zoom.
    const int py = TwipsToPixels(pDC, zoom, y) + yOffset + kRaisePixels;
    tc->DrawChar(pDC, zoom, px, py, ch, ScaleSizeForLevel(kScriptLevel), kUnicodeFontFace, format.italic, 0, format);
}
