// The written division layouts of arithmetic, rows of digit cells that line up in
// columns: long division (0xFF52: quotient over a ruled dividend with a curved bracket
// after the divisor, then product and remainder rows) and the short-division ladder
// (0xFF53: number lines, each with its divisor to the left and an L-shaped rule).
#pragma once
#include "control/formula/EqStructure.h"

class CEqLongDivision : public CEqStructure {
public:
    static constexpr int kMaxRows = 12;

    CEqLongDivision(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeLongDivision) {}
    ~CEqLongDivision() override;

    // Row count 1 or an even number 4-12; the digit layout only matters with one row.
    void Init(int16_t count, uint8_t digitLayout);
    // Appends (deletes) a pair of product and remainder rows; the callers keep 4-12 rows.
    void AddRows();
    void RemoveRows();

    // Base record, count (i16), digit layout (byte), the rows, the divisor.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // The rows top down, then the divisor.
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;
    // The subtraction rules drawn: under rows 2, 4, ..., n - 2 for an even count.
    int SubtractionRuleCount() const;

    int16_t rowCount = 0;
    uint8_t digitLayout = 0;
    CFormulaSlot* rows[kMaxRows] = {};
    CFormulaBox* divisor = nullptr;

private:
    int Find(const CElementRow* box) const;
    int CellWidth();
    bool Digits() const { return rowCount > 1 || digitLayout; }
    int DividendIndex() const { return rowCount == 1 ? 0 : 1; }
    int m_cell = 0;
    int m_b = 0;   // the dividend line's ascent
    int m_l1 = 0;  // the dividend line's height (several rows)
};

class CEqShortDivision : public CEqStructure {
public:
    static constexpr int kMaxLines = 12;
    static constexpr int kColumnGap = 105;

    CEqShortDivision(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeShortDivision) {}
    ~CEqShortDivision() override;

    // n number lines and n - 1 divisors.
    void Init(int16_t count);
    // An empty number line and divisor at line + 1 (for the last line: appended, the new
    // divisor going to the old last line). The callers keep 2-12 lines.
    void AddRow(int line);
    // Deletes number line and divisor at line (for the last line, the divisor above).
    void RemoveRow(int line);
    // The index of a number line, else of a divisor, else 0.
    int IndexOfBox(const CElementRow* box) const;
    // The widest number of every line (gw) and the column step gw + 105.
    void GetColumnParams(int& gw, int& gap);

    // Base record, count (i16), the number lines, the divisors.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    int16_t lineCount = 0;
    CFormulaSlot* lines[kMaxLines] = {};
    CFormulaBox* divisors[kMaxLines - 1] = {};

private:
    int LineOf(const CElementRow* box) const;
    int DivisorOf(const CElementRow* box) const;
    int StepAscent(int i) const;
    int StepHeight(int i) const;
    int m_gw = 0, m_gap = 0, m_indent = 0;
};
