// A fraction (0xFF49): a numerator box over a denominator box with a bar between them.
// Both boxes are made by the creator at the body level of the holding row and are owned
// by the fraction from then on.
#pragma once
#include "control/formula/EqStructure.h"

class CEqFraction : public CEqStructure {
public:
    CEqFraction(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeFraction) {}
    ~CEqFraction() override;

    // Makes both boxes at the body level.
    void Init();

    // Width: the wider box + H/2; height: both boxes + H/4; the baseline H/4 + H/8 below
    // the numerator (H the fraction's text height).
    // Base record, the numerator's row record, the denominator's.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void Measure() override;
    // Both boxes centred, the numerator on top.
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;
    // The code inside either box; the fraction's own code is not tested.
    bool HasCode(WORD code) override;

    CFormulaBox* numerator = nullptr;
    CFormulaBox* denominator = nullptr;
};
