// The calculator's power item (code 144): the raised "2" or "3" of the square and cube
// keys, drawn at two thirds of its size at the top of its cell.
#pragma once
#include "control/text/CharElement.h"

class CCalcItem : public CCharElement {
public:
    CCalcItem(CDocContext* document, CDocElement* parent) : CCharElement(document, parent) { m_kind = kCalcItemPower; }

    // Height and width of the character at two thirds of the size in "Lucida Sans
    // Unicode"; the ascent of the element before it in its row (the shared metrics for
    // the first element).
    void Measure() override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
};
