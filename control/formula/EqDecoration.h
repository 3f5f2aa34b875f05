// Decorations drawn with lines and curves over (0xFF4A) or under (0xFF4B) one box: bars,
// arrows, harpoons, brackets, braces, a hat and a tilde. The caret leaves the box in
// every direction to beside the structure.
#pragma once
#include "control/formula/EqStructure.h"

class CEqDecoration : public CEqStructure {
public:
    CEqDecoration(CDocContext* document, CDocElement* parent, WORD code) : CEqStructure(document, parent, code) {}
    ~CEqDecoration() override;

    // Sets the kind and makes the box at the body level.
    void Init(uint16_t decorationKind);

    // Base record, the kind (u16), the box.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // A point on the decoration always lands in its box.
    bool HitTestPos(int px, int py, CTextPos& pos) override;

    uint16_t kind = 0;
    CFormulaBox* box = nullptr;

protected:
    // Device geometry of a drawing pass.
    struct Span {
        int X, Xr, mid, quarter, threeQuarter, u;
    };
    Span SpanOf(CDC* pDC, double zoom, int xOffset) const;
    // How far a bracket is inset: right from X by half the first content element, left
    // from Xr by the given share of the last (only with two or more content elements).
    void Inset(CDC* pDC, double zoom, int& left, int& right, int lastNumerator, int lastDenominator) const;
    // Kinds 0-6, alike over and under the box: a line at Yl, a double line, a line with a
    // barb at the right (2) or left (3) end reaching barbX in and barbY down, a line with
    // an arrowhead at the right (4), left (5) or both ends (6). False for other kinds.
    bool DrawLineKind(CDC* pDC, double zoom, CTextContext* tc, const Span& s, int Yl, int barbX, int barbY,
                      COLORREF colour) const;
    // A bracket whose ends at level ye are joined to the flat level yf by rounded corners;
    // with a cusp, the flat part has a point at the middle reaching to yc.
    static void RoundedBracket(CDC* pDC, const Span& s, int ye, int yf, bool cusp, int yc);
};

class CEqOverDecoration : public CEqDecoration {
public:
    CEqOverDecoration(CDocContext* document, CDocElement* parent)
        : CEqDecoration(document, parent, kCodeOverDecoration) {}
    // Width at least H/2; H/4 above the box for kind 12, H/2 for every other kind.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;

private:
    int Room() const;
};

class CEqUnderDecoration : public CEqDecoration {
public:
    CEqUnderDecoration(CDocContext* document, CDocElement* parent)
        : CEqDecoration(document, parent, kCodeUnderDecoration) {}
    // Version 1 of a file of version 3 stores the older kind numbers, mapped on load.
    void Load(CArchive& ar, int version) override;
    // Width at least 105; always 210 twips below the box whatever the font size.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
};

// The under-decoration kind of an older document's stored kind (0 for unknown ones).
uint16_t MapLegacyUnderKind(uint16_t stored);
