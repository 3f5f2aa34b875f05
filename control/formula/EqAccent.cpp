/*
 * Lays out an accent as its child with a symbol-font glyph over or under it. Measure reserves a
 * quarter of the glyph height above the child and takes the wider of child and glyph. Place
 * centres the child under that room, and Draw paints the child first, then the glyph at a baseline
 * chosen from the kind and the child. Store always writes a child record, so Load can always read
 * one back.
 */
#include "control/formula/EqAccent.h"

#include <algorithm>

#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/formula/FormulaRecords.h"
#include "control/formula/ScreenFont.h"
#include "control/text/CharElement.h"
#include "control/text/ElementFactory.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

struct GlyphSize {
    int h = 0, w = 0;
};

// Measure, Place and Draw all size the glyph through this one call, so their numbers agree.
GlyphSize MeasureGlyph(int kind, int size) {
    const ScreenFontMetrics m = MeasureOnScreen(kSymbolFontFace, size, false, CString(AccentGlyph(kind)), true);
    return {m.height, m.width};
}

// Kinds outside 1-34 still take room in Measure (with the 0x3C glyph) but draw nothing.
bool DrawsGlyph(int kind) {
    return kind >= 1 && kind <= 34;
}

}  // namespace

wchar_t AccentGlyph(int kind) {
    // Kinds 1-20 run in order from character 58: kind 1 gives 58 (0x3A), kind 20 gives 77.
    if (kind >= 1 && kind <= 20) return (wchar_t)(kind + 57);
    switch (kind) {
    case 21:
    case 25: return 0x39;
    case 22: return 0x3A;
    case 23: return 0x3B;
    case 26: return 0x3F;
    case 27: return 0x41;
    case 28: return 0x44;
    case 29: return 0x45;
    case 30: return 0x43;
    case 31: return 0x42;
    case 32: return 0x46;
    case 33: return 0x48;
    case 34: return 0x47;
    default: return 0x3C;
    }
}

CEqAccent::~CEqAccent() {
    delete child;
    child = nullptr;
}

void CEqAccent::Init(uint16_t accentKind, CInlineElement* accented) {
    kind = accentKind;
    child = accented;
}

void CEqAccent::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    WORD code = 0;
    ar >> kind >> code;
    child = LoadChildElement(ar, version, this, code);
}

void CEqAccent::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << kind << (WORD)(child ? child->m_kind : kRoleLatin);
    if (child) {
        child->Store(ar, version);
    } else {
        // An accent always carries a child; one built without stores an empty letter.
        CCharElement empty(m_pDocument, GetRow());
        // The letter takes the accent's own format and the Latin code that was just written.
        empty.m_kind = kRoleLatin;
        empty.format = format;
        empty.Store(ar, version);
    }
}

void CEqAccent::RegisterFormat(int version) {
    CEqStructure::RegisterFormat(version);
    if (child) child->RegisterFormat(version);
}

void CEqAccent::Measure() {
    const GlyphSize g = MeasureGlyph(kind, GetLevelFontSize());
    int cw = 0, ch = 0, ca = 0;
    if (child) {
        child->Measure();
        cw = child->width;
        ch = child->height;
        ca = child->ascent;
    }
    // Example: a child 200 wide, a glyph 240 wide and text height 300 give 240 + 30 = 270.
    width = std::max(cw, g.w) + GetTextHeight() / 10;
    height = ch + g.h / 4;
    ascent = ca + g.h / 4;
}

void CEqAccent::Place(int px, int py) {
    x = px;
    y = py;
    if (!child) return;
    const GlyphSize g = MeasureGlyph(kind, GetLevelFontSize());
    child->lineTop = lineTop;
    child->lineHeight = lineHeight;
    // The accent places its child itself, so the child takes the accent's line metrics and an
    // advance of its own width.
    child->advance = (uint16_t)child->width;
    // In the example above the child moves (240 - 200) / 2 = 20 to the right.
    child->Place(px + (std::max<int>(child->width, g.w) - child->width) / 2, py + g.h / 4);
}

void CEqAccent::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (child) child->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    if (!DrawsGlyph(kind) || !tc) return;
    const int size = GetLevelFontSize();
    const GlyphSize g = MeasureGlyph(kind, size);
    const int X = Dx(pDC, zoom, xOffset, x) + TwipsToPixels(pDC, zoom, width - g.w) / 2;
    int baseline;
    // Kinds 22 and up sit below: the baseline is the child's height plus half a glyph height under
    // the top.
    if (kind >= 22) {
        baseline = y + g.h / 2 + (child ? child->height : 0);
    } else {
        int t = g.h / 8;
        auto* letter = dynamic_cast<CCharElement*>(child);
        if (letter && child->m_kind == kRoleLatin && letter->ch < 0x80 && iswalpha(letter->ch)) {
            const wchar_t c = (wchar_t)towlower(letter->ch);
            const bool low = c == L'a' || c == L'c' || c == L'e' || c == L'g' || (c >= L'm' && c <= L'z');
            // Lowercase a, c, e, g and m-z put the glyph 6/16 of its height down; their capitals
            // and other letters put it 3/16 down.
            t = low && letter->ch == c ? 6 * g.h / 16 : 3 * g.h / 16;
        } else if (child && child->m_kind >= kRoleCjk && child->m_kind <= kRoleCjkClosing) {
            // CJK children lift the glyph a sixteenth of its height.
            t = -(g.h / 16);
        }
        baseline = y + t + 5 * g.h / 16;
    }
    tc->DrawChar(pDC, zoom, X, yOffset + TwipsToPixels(pDC, zoom, baseline), AccentGlyph(kind), size, kSymbolFontFace,
                 format.italic, format.underline, format);
}

void CEqAccent::SetAttribute(CFormatChange change) {
    CInlineElement::SetAttribute(change);
    if (child) child->SetAttribute(change);
}
