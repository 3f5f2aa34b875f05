// The marks of structured text: a page break (0xFF10), the end mark that closes every row
// and box (0xFF11) and a paragraph break (0xFF12). A mark carries the paragraph format of
// the paragraph it ends, and the character format of the text before it.
#pragma once
#include "control/text/InlineElement.h"
#include "control/base/ParaFormat.h"
#include "platform/String.h"

class CParaMark : public CInlineElement {
public:
    // A new identifier, a zero paragraph format and the values 4 and 1000.
    CParaMark(CDocContext* document, CDocElement* parent, WORD code);

    // The inline record, then: id (versions 1-5; kept when read in versions 1 and 2,
    // dropped in 3-5 so a pasted mark keeps its new id), two i32 values (versions 1-5;
    // read in 2-5, and in 1 from files of version 4 on), four reserved i32 (version 1,
    // written 0, read from files of version 4 on), the paragraph format (always).
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // The end-of-paragraph bitmap, only on screen, only in body text rows and never in the
    // calculator's document.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void Measure() override;

    CString id;
    CParaFormat paraFormat;
    int32_t value1 = 4;
    int32_t value2 = 1000;
};

// The end-of-paragraph bitmap "IDB_ENDPAR" of the module that currently supplies
// resources, loaded once per module; its size in pixels (0 x 0 when it is missing).
CSize GetEndParBitmapSize();
