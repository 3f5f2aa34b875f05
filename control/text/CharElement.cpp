/*
 * Reads, writes, draws and measures one character element, whose code in m_kind decides how its
 * character ch is drawn. Loading reads the inline record and then the character, converting an
 * older two-byte code when the document's file version calls for it. Drawing places the glyph
 * through the text context at the element's position, converted from twips to pixels.
 */
#include "control/text/CharElement.h"

#include "control/base/CharFormat.h"
#include "control/base/FontMetrics.h"
#include "control/base/FontSize.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"

void CCharElement::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    // SymbolCodeOf starts from the current role, character and face and turns the two bytes into
    // all three together.
    if (version == kRecordFile && TextFileVersion(m_pDocument) == kFileVersionOld) {
        BYTE b0 = 0, b1 = 0;
        ar >> b0 >> b1;
        CharElementCode code;
        code.role = m_kind;
        code.ch = ch;
        code.face = format.face;
        SymbolCodeOf(code, b0, b1);
        m_kind = code.role;
        ch = code.ch;
        format.face = code.face;
        // For roles from kRoleSpace to kRoleFullStop, a set second face replaces the face, and the
        // second face is cleared either way.
        if (m_kind >= kRoleSpace && m_kind <= kRoleFullStop) {
            if (!format.secondFace.IsEmpty()) format.face = format.secondFace;
            format.secondFace.Empty();
        }
        // No character word follows the two bytes, so reading stops here.
        return;
    }
    WORD c = 0;
    ar >> c;
    ch = (wchar_t)c;
}

void CCharElement::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    // Always the newer layout, so a record loaded from an old file is saved in the new form.
    ar << (WORD)ch;
}

void CCharElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (!tc) return;
    const WORD code = m_kind;
    int px = TwipsToPixels(pDC, zoom, x) + xOffset;
    // py is the baseline: the element's top plus its ascent.
    const int py = TwipsToPixels(pDC, zoom, y + ascent) + yOffset;
    const int size = GetLevelFontSize();
    if (IsCalcItemCode(code)) {
        // The power item draws nothing here; the other calculator items use the Unicode face.
        if (code != kCalcItemPower)
            tc->DrawChar(pDC, zoom, px, py, ch, size, kUnicodeFontFace, format.italic, 0, format);
        return;
    }
    switch (code) {
    case kRoleLatin: {
        // Every character is italic when the format is, and ASCII letters alone are when
        // letterItalic is set.
        int italic = format.italic || (IsAsciiLetter(ch) && format.letterItalic) ? 1 : 0;
        tc->DrawChar(pDC, zoom, px, py, ch, size, format.face, italic, 0, format);
        break;
    }
    case kRoleCjkOpening:
        // A half-width opening mark, whose width is half its height, is drawn one width further
        // left.
        if (width == height / 2) px = TwipsToPixels(pDC, zoom, x - width) + xOffset;
        tc->DrawChar(pDC, zoom, px, py, ch, size, format.face, format.italic, 0, format);
        break;
    case kRoleLatinClosing:
    case kRoleLatinOpening:
    case kRoleDigit:
    case kRoleFullStop:
    case kRoleCjk:
    case kRoleCjkPercent:
    case kRoleCjkCurrency:
    case kRoleCjkClosing:
    case kRolePinyin: tc->DrawChar(pDC, zoom, px, py, ch, size, format.face, format.italic, 0, format); break;
    case kRoleSymbolCode: tc->DrawChars(pDC, zoom, px, py, MapSymbolCode((WORD)ch), size, 0, format); break;
    case kRoleUnicode:
    case kRoleUnicodeUnit:
    case kRoleUnicodeOther: {
        // On a Chinese system these three code points are drawn in SimSun instead of the Unicode
        // face.
        const bool simSun = IsChineseSystem() && (ch == 0x2225 || ch == 0x2264 || ch == 0x2265);
        tc->DrawChar(pDC, zoom, px, py, ch, size, simSun ? kSimSunFace : kUnicodeFontFace, format.italic, 0, format);
        break;
    }
    // Any other code draws nothing.
    default: break;
    }
}

void CCharElement::Measure() {
    MeasureAsChar(ch);
}
