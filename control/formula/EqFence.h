// A fence (0xFF4F): one box between a left and a right delimiter drawn with lines and
// curves that stretch to the box's height. Kinds: 0 none, 1 braces, 2 square brackets,
// 3 parentheses, 4 ceiling, 5 floor, 6 bars, 7 angle brackets, 8 double bars, 9 reversed
// brackets, 10 white square brackets.
#pragma once
#include "control/formula/EqStructure.h"

class CEqFence : public CEqStructure {
public:
    enum : int16_t { kNone = 0, kBraces = 1, kSquare = 2, kParentheses = 3 };

    CEqFence(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeFence) {}
    ~CEqFence() override;

    // Sets both kinds and makes the box at the body level.
    void Init(int16_t left, int16_t right);

    // The box plus a margin on each side: 131 twips with a delimiter, 13 without.
    // Base record, left and right kind (i16 each; one kind for both in version 1 of a
    // file of version 3), the box's row record.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    // The code inside the box; the fence's own code is not tested.
    bool HasCode(WORD code) override;

    int16_t leftKind = kNone;
    int16_t rightKind = kNone;
    CFormulaBox* box = nullptr;
};

// A curly brace drawn with Bezier curves between the levels top and bottom (device
// units, either order): its tip at x = tip on the middle level, its arms ending at x = arm.
void DrawCurlyBrace(CDC* dc, int tip, int arm, int top, int bottom);
