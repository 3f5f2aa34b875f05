// One character of structured text. The element code is the character's class
// (control/base/CharClass.h) or, for the calculator's items, an item code 131-141 or 144;
// the character is the UTF-16 code unit (a symbol code for class 0xFF21).
#pragma once
#include "control/text/InlineElement.h"

class CCharElement : public CInlineElement {
public:
    // Character 0; the creator sets the code and the character.
    CCharElement(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {}

    // The inline record, then the character (u16). Version 1 of a document of file
    // version 3 holds an older two-byte code instead, converted on reading; Latin classes
    // then take the format's second face (older formats listed the CJK face first).
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Only the glyph; the row draws underlines.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // Through the shared width tables (MeasureCharElement); codes without a measurement
    // keep their size.
    void Measure() override;

    wchar_t ch = 0;
};

// Calculator items: character elements the calculator makes, never read from a record.
constexpr WORD kCalcItemFirst = 131;
constexpr WORD kCalcItemLast = 141;
constexpr WORD kCalcItemPower = 144;
inline bool IsCalcItemCode(WORD code) {
    return (code >= kCalcItemFirst && code <= kCalcItemLast) || code == kCalcItemPower;
}
