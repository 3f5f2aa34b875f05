// Column arithmetic (0xFF51): up to 12 rows of digit cells stacked so that digits stand
// in common columns, with a rule under every row whose flag is set. Element 1 of a row is
// its operator sign (or a blank) and shares the first cell with the placeholder.
#pragma once
#include "control/formula/EqStructure.h"

class CEqColumnCalc : public CEqStructure {
public:
    static constexpr int kMaxRows = 12;
    static constexpr int kRowGap = 52;

    CEqColumnCalc(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeColumnCalc) {}
    ~CEqColumnCalc() override;

    // 1 to 12 empty rows and the twelve rule flags (null: none).
    void Init(int count, const uint8_t* flags);
    // An empty row with flag 0 directly after the row; later rows and flags move down.
    // Nothing at 12 rows.
    void InsertRow(int index);
    // Deletes the row and its flag; later rows and flags move up.
    void RemoveRow(int index);
    // The common cell width: the widest element of all rows + 70 (70 without rows).
    int GetCellWidth();
    int IndexOfRow(const CElementRow* box) const;

    // Base record, count (i16), all twelve flags, the rows.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // The baseline lies 52 twips below the first ruled row (below row 1 without rules).
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    uint16_t rowCount = 0;
    CFormulaSlot* rows[kMaxRows] = {};
    uint8_t ruleFlags[kMaxRows] = {};

private:
    int Find(const CElementRow* box) const;
    int m_cell = 0;
};

// The common digit cell of rows: the widest element of any of them + 70 twips.
int DigitCellWidth(CFormulaSlot* const* rows, int count);
