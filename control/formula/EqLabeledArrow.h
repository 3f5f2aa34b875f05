// A labelled arrow (0xFF4E): a horizontal arrow of one of 22 kinds with an optional label
// box above and below it, as for reaction conditions. Kinds 0-17 are joined from pieces
// of the symbol font and stretch to the longer label; kinds 18-21 are pairs of arrows or
// harpoons drawn with lines.
#pragma once
#include "control/formula/EqStructure.h"

class CEqLabeledArrow : public CEqStructure {
public:
    static constexpr int kKindCount = 22;

    CEqLabeledArrow(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeLabeledArrow) {}
    ~CEqLabeledArrow() override;

    // Sets the kind and makes the labels asked for at the script level.
    void Init(int16_t arrowKind, bool withUpper, bool withLower);

    // Base record, kind (i16), then for each label an i32 presence flag and its box.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    // Up enters the upper label (Down the lower one) from anywhere else in the arrow.
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    int16_t kind = 0;
    CFormulaBox* upper = nullptr;
    CFormulaBox* lower = nullptr;

private:
    void DrawGlyphs(CDC* pDC, double zoom, int xOffset, int yOffset, CTextContext* tc);
    void DrawLines(CDC* pDC, double zoom, int xOffset, int yOffset, CTextContext* tc);
};

// The symbol-font pieces of a glyph kind 0-17: left end, shaft, right end.
struct ArrowPieces {
    wchar_t left, shaft, right;
};
ArrowPieces ArrowPiecesOf(int kind);
