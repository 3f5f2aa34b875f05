// Scripts (0xFF46): a base box with an optional superscript and an optional subscript to
// its right. The script boxes take the script level of the base's level on every measure.
#pragma once
#include "control/text/FormulaBox.h"

class CEqScripts : public CInlineElement {
public:
    CEqScripts(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) { m_kind = kCodeScripts; }
    ~CEqScripts() override;

    // Base record, the base box, then for each script an i32 presence flag and its box.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void Measure() override;
    // The superscript at the base's right edge on top, the base lowered by the raise, the
    // subscript below the base's middle.
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void SetAttribute(CFormatChange change) override;
    CElementRow* FindRow(CTextPos pos) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;

    // Takes the three boxes of a new scripts structure (either script may be null).
    bool SetScriptBoxes(CFormulaBox* newBase, CFormulaBox* newUpper, CFormulaBox* newLower) override {
        base = newBase;
        upper = newUpper;
        lower = newLower;
        return true;
    }

    CFormulaBox* base = nullptr;
    CFormulaBox* upper = nullptr;  // may be null
    CFormulaBox* lower = nullptr;  // may be null

private:
    int Raise(bool forHeight) const;
    int Drop() const;
};
