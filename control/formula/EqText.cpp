/*
 * Measures, draws, stores and exports two formula elements without boxes: a run of text and a
 * single enlarged operator glyph. Each measures its glyphs through MeasureOnScreen and draws them
 * through the text context in the same face and size, so the measured extents match the drawn
 * text. The operator's stored code may be translated on load by MapLegacyOperator.
 */
#include "control/formula/EqText.h"

#include "control/base/FontList.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/formula/ScreenFont.h"
#include "control/text/Paragraph.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// Covers the code points U+222B to U+2230 plus U+2232 and U+2233.
bool IsIntegral(uint16_t symbol) {
    return (symbol >= 0x222B && symbol <= 0x2230) || symbol == 0x2232 || symbol == 0x2233;
}

}  // namespace

// Codes 0xFBE0–0xFBE9 index the table in order, so 0xFBE4 gives kOperators[4], 0x222B. 0xFBFA
// gives 0x2210, and any other code gives 0, which Draw then skips.
uint16_t MapLegacyOperator(uint16_t stored) {
    static const uint16_t kOperators[] = {0x2211, 0x220F, 0x2229, 0x222A, 0x222B,
                                          0x222C, 0x222D, 0x222E, 0x222F, 0x2230};
    if (stored >= 0xFBE0 && stored <= 0xFBE9) return kOperators[stored - 0xFBE0];
    return stored == 0xFBFA ? 0x2210 : 0;
}

// --- text run ------------------------------------------------------------------------------

void CEqText::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> text;
}

void CEqText::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << text;
}

void CEqText::ExportRtf(CParagraph* paragraph, FILE* writer, CDocContext* document, CRtfFontTable* fonts,
                        CRtfColorTable* colours, CRtfRunState& state) {
    if (paragraph) paragraph->WriteRtfRun(writer, document, fonts, colours, this, format.face, text, state);
}

// With F = 240 the width gains 240 / 20 = 12 over the text's extent.
void CEqText::Measure() {
    const int f = GetLevelFontSize();
    const ScreenFontMetrics m = MeasureOnScreen(format.face.GetString(), -f, format.bold != 0, text, false);
    width = m.width + f / 20;
    height = m.height;
    ascent = m.ascent;
}

void CEqText::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // Nothing is drawn without a text context to select the font, or for an empty run.
    if (!tc || text.IsEmpty()) return;
    tc->SelectFont(pDC, zoom, format.face, GetLevelFontSize(), format.bold, 0, 0);
    tc->SetTextColor(pDC, format.colour);
    pDC->TextOut(Dx(pDC, zoom, xOffset, x), yOffset + TwipsToPixels(pDC, zoom, y + ascent), text);
}

void CEqText::SetAttribute(CFormatChange change) {
    // Face changes apply only for ANSI fonts, and all other attributes apply directly. Unlike the
    // base class, nothing is passed on, since the run has no boxes.
    if (change.attribute == CFormatChange::kFace && !FontIsAnsi(change.face)) return;
    change.ApplyTo(format);
}

// --- large operator ------------------------------------------------------------------------

void CEqBigOperator::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> symbol;
    // Only file records from the older file version carry the private codes; other sources keep
    // the code as read.
    if (version == kRecordFile && TextFileVersion(m_pDocument) == kFileVersionOld) symbol = MapLegacyOperator(symbol);
}

void CEqBigOperator::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << symbol;
}

void CEqBigOperator::Measure() {
    const ScreenFontMetrics m =
        MeasureOnScreen(kUnicodeFontFace, -GetEnlargedSize(), format.bold != 0, CString((wchar_t)symbol), true);
    width = m.width;
    // The box is shorter than the glyph and its baseline is raised. For a 480-high glyph, an
    // integral is 360 high with its ascent reduced by 60, and other operators are 320 high with
    // their ascent reduced by 80.
    if (IsIntegral(symbol)) {
        height = 9 * m.height / 12;
        ascent = m.ascent - m.height / 8;
    } else {
        height = 8 * m.height / 12;
        ascent = m.ascent - m.height / 6;
    }
}

void CEqBigOperator::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (!tc || !symbol) return;
    tc->SelectFont(pDC, zoom, kUnicodeFontFace, GetEnlargedSize(), format.bold, 0, 0);
    tc->SetTextColor(pDC, format.colour);
    pDC->TextOut(Dx(pDC, zoom, xOffset, x), yOffset + TwipsToPixels(pDC, zoom, y + ascent), CString((wchar_t)symbol));
}
