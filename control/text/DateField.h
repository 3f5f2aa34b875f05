// A date field (0xFF61): the current date in one of the language module's date formats.
// The text is asked of the language module at every use (drawing, measuring, export, the
// row's text), so a field shows today's date without being edited.
#pragma once
#include "control/text/InlineElement.h"

class CDateField : public CInlineElement {
public:
    CDateField(CDocContext* document, CDocElement* parent);

    // The inline record, then the date format (u16); version 5 adds the current text,
    // which is read back and dropped. Version 1 of a document of file version 3 numbered
    // the formats differently: 1, 2, 3 and 4 are read as 8, 4, 5 and 1.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void ExportRtf(CParagraph* paragraph, FILE* writer, CDocContext* document, CRtfFontTable* fonts,
                   CRtfColorTable* colours, CRtfRunState& state) override;
    // The text in the format's face at the level's size, weight from the format, never
    // italic or underlined, left end at x, baseline at y + ascent.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // The text's extent and the font's height and ascent, measured on the desktop with the
    // level's size as pixel height (so the numbers are twips).
    void Measure() override;

    // The language module's text of the date format; empty without a module.
    CString GetText() const;
    CString GetFieldText() override { return GetText(); }
    void SetDateFormat(int choice) override { dateFormat = (uint16_t)choice; }

    uint16_t dateFormat = 1;
};

// The format number of an older document for the number stored.
uint16_t DateFormatOfOldDocument(uint16_t stored);
