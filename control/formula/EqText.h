// Structures without boxes that draw text themselves: a text run (0xFF44: a function
// name, a unit, a word, drawn upright in one go) and a large operator (0xFF43: one
// enlarged symbol such as a sum or an integral). The caret passes each in one step.
#pragma once
#include "control/formula/EqStructure.h"

class CEqText : public CEqStructure {
public:
    CEqText(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeEqText) {}

    // Base record, the text (string).
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // The run is written as one text run in its format.
    void ExportRtf(CParagraph* paragraph, FILE* writer, CDocContext* document, CRtfFontTable* fonts,
                   CRtfColorTable* colours, CRtfRunState& state) override;
    // The text an export writes for the run.
    CString GetFieldText() override { return text; }
    // Width the text's extent + F/20 in its face, bold as the format, never italic.
    void Measure() override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // A face change reaches the run only for a face of the ANSI fonts of the font list.
    void SetAttribute(CFormatChange change) override;

    CString text;
};

class CEqBigOperator : public CEqStructure {
public:
    CEqBigOperator(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeBigOperator) {}

    // Base record, the symbol (u16). Version 1 of a file of version 3 holds an older
    // private code, mapped on load.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // "Lucida Sans Unicode" at the enlarged size; the element's box is shorter than the
    // glyph (9/12 of the font height for integrals, 8/12 for the others).
    void Measure() override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;

    uint16_t symbol = 0;
};

// The operator of an older document's private code (0 for unknown codes).
uint16_t MapLegacyOperator(uint16_t stored);
