// Structures that attach small boxes to a base box, sharing one record shape, one raise
// and drop rule (the size sheet's script factors) and one hit-testing rule:
// scripts (0xFF46) right of the base, pre-scripts (0xFF45) left of it, limits (0xFF47)
// centred above and below it, and the evaluation bar (0xFF58), an expression followed by
// a vertical bar that carries an upper and a lower limit.
#pragma once
#include "control/formula/EqStructure.h"

class CEqScriptFamily : public CEqStructure {
public:
    CEqScriptFamily(CDocContext* document, CDocElement* parent, WORD code) : CEqStructure(document, parent, code) {}
    ~CEqScriptFamily() override;

    // Makes the base at the body level and the scripts asked for at the script level.
    void Init(bool withUpper, bool withLower);

    // Base record, the base box, then for each script an i32 presence flag and its box
    // (the evaluation bar stores both scripts without flags).
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // Upper, then lower, then base by rectangle; otherwise the nearest box (upper wins
    // every tie, lower wins a tie with the base). A point on the structure always lands
    // in a box.
    bool HitTestPos(int px, int py, CTextPos& pos) override;

    // Takes the three boxes of a new structure (either script may be null).
    bool SetScriptBoxes(CFormulaBox* newBase, CFormulaBox* newUpper, CFormulaBox* newLower) override;

    CFormulaBox* base = nullptr;
    CFormulaBox* upper = nullptr;  // may be null
    CFormulaBox* lower = nullptr;  // may be null

protected:
    virtual bool ScriptsAlwaysPresent() const { return false; }
    // How far the upper box reaches above the base (the height form counts a small one
    // as h - 3h/4), and how far the lower box reaches below it.
    int Raise(bool forHeight) const;
    int Drop() const;
    // Height and ascent from the base and the raise and drop.
    void MeasureStacked();
    // The top of the lower box placed right of (or left of) a base already placed.
    int LowerTop() const;
    // The widest script, 0 for absent ones.
    int ScriptWidth() const;
    int m_baseWidening = 0;  // the evaluation bar widens the base's hit rectangle
};

class CEqScripts : public CEqScriptFamily {
public:
    CEqScripts(CDocContext* document, CDocElement* parent) : CEqScriptFamily(document, parent, kCodeScripts) {}
    // The scripts take the script level of the base's level on every measure. Width
    // B.w + max(P.w, Q.w) + H/20.
    void Measure() override;
    void Place(int px, int py) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;
};

class CEqPreScripts : public CEqScriptFamily {
public:
    CEqPreScripts(CDocContext* document, CDocElement* parent) : CEqScriptFamily(document, parent, kCodePreScripts) {}
    // Width B.w + max(P.w, Q.w) + H/10; the scripts right-aligned against the base.
    void Measure() override;
    void Place(int px, int py) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;
};

class CEqLimits : public CEqScriptFamily {
public:
    CEqLimits(CDocContext* document, CDocElement* parent) : CEqScriptFamily(document, parent, kCodeLimits) {}
    // Every box centred; the limits overlap the base by trunc(0.1 H) above and
    // trunc(0.2 H) below.
    void Measure() override;
    void Place(int px, int py) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

private:
    int UpperPart() const;
    int LowerPart() const;
};

class CEqEvalBar : public CEqScriptFamily {
public:
    CEqEvalBar(CDocContext* document, CDocElement* parent) : CEqScriptFamily(document, parent, kCodeEvalBar) {
        m_baseWidening = 1;
    }
    // Width B.w + max(P.w, Q.w) + H/2 + H/20; the bar H/4 right of the expression.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

protected:
    bool ScriptsAlwaysPresent() const override { return true; }
};
