// An accent (0xFF42): one glyph of the symbol font over (or, for kinds 22-34, under) a
// single child element, as a rule one letter. The caret never enters it: an accented
// letter is edited as one unit.
#pragma once
#include "control/formula/EqStructure.h"

class CEqAccent : public CEqStructure {
public:
    CEqAccent(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeAccent) {}
    ~CEqAccent() override;

    // Sets the kind and takes the child (made with the accent's parent row as parent).
    void Init(uint16_t accentKind, CInlineElement* accented);

    // Base record, kind (u16), the child's code (u16) and its record. A child that is an
    // accent or a pinyin character makes the record damaged.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Its own format and the child's, which a refused face change can leave different.
    void RegisterFormat(int version) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void SetAttribute(CFormatChange change) override;
    CElementRow* FindRow(CTextPos pos) override { return nullptr; }

    uint16_t kind = 0;
    CInlineElement* child = nullptr;
};

// The symbol-font character of an accent kind (0x3C for 0, 24 and kinds above 34).
wchar_t AccentGlyph(int kind);
