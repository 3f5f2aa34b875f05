// A radical (0xFF48): a radicand under the radical sign, with an optional index in the
// sign's hook. The layout constants are twips and do not scale with the font.
#pragma once
#include "control/formula/EqStructure.h"

class CEqRadical : public CEqStructure {
public:
    CEqRadical(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeRadical) {}
    ~CEqRadical() override;

    // Makes the radicand at the body level and, when asked, the index at the script level.
    void Init(bool withIndex);

    // Base record, the radicand, an i32 presence flag and the index when present.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // Width radicand + 270 (+ the index's excess over 117), height radicand + 40 (+ the
    // index's excess over half of that).
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    // With an index: Left and Up from the radicand enter the index at its end, Right and
    // Down from the index enter the radicand at its start. Without one every move leaves.
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    CFormulaBox* radicand = nullptr;
    CFormulaBox* index = nullptr;  // may be null

private:
    int Rise() const;
    int Overhang() const;
};
