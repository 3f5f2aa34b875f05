// A formula box with an optional frame: the node of one-to-many mapping diagrams. It may
// hold a nested map (0xFF55) among its children; a framed box without one is padded
// around its content.
#pragma once
#include "control/text/FormulaBox.h"

class CFramedBox : public CFormulaBox {
public:
    CFramedBox(CDocContext* document, CDocElement* parent, uint8_t frame, uint8_t level)
        : CFormulaBox(document, parent, level), frameFlag(frame) {}

    // The frame flag (byte), then the box's record.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Framed and without a nested map: 420 wider, 105 taller, baseline 52 lower.
    void Measure() override;
    // Framed and without a nested map: the content starts 210 right of x.
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;

    CInlineElement* FindChildMap();
    void DeleteChildMap();
    // The horizontal connection point: the middle of the box, or of the root node of its
    // nested map.
    int GetAnchorX();
    // Places the box at (0, 0) and answers GetAnchorX.
    int GetLeftExtent();
    int GetRightExtent() { return width - GetLeftExtent(); }

    uint8_t frameFlag = 0;

private:
    bool IsPadded() { return frameFlag && !FindChildMap(); }
};
