// A bra-ket (0xFF59): two boxes side by side between angle brackets, separated by a bar.
#pragma once
#include "control/formula/EqStructure.h"

class CEqBraKet : public CEqStructure {
public:
    CEqBraKet(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeBraKet) {}
    ~CEqBraKet() override;

    // Makes both boxes at the body level.
    void MakeEmpty();

    // Base record, the bra box, the ket box. Loading replaces boxes the element has.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // Width bra + ket + 3H/2; the bar H/4 right of the bra box.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;

    CFormulaBox* bra = nullptr;
    CFormulaBox* ket = nullptr;
};
