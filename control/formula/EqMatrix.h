// A matrix (0xFF50): a grid of up to 10 x 10 cell boxes in columns of common width and
// rows of common baseline, with optional square brackets, parentheses or bars (a
// determinant). A dotted matrix shows its next-to-last row as a row of dots, which the
// caret and the mouse never reach.
#pragma once
#include "control/formula/EqStructure.h"

class CEqMatrix : public CEqStructure {
public:
    static constexpr int kMaxSize = 10;

    CEqMatrix(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeMatrix) {}
    ~CEqMatrix() override;

    // Sets the fields and makes rows x columns empty cells at the body level.
    void Init(int16_t delimiter, int16_t rowCount, int16_t columnCount, int16_t alignment, uint8_t sameWidth,
              uint8_t dotted);
    // A row (column) of empty cells at index row + 1 (appended from the last one on).
    // The callers keep the counts in range (2-10 rows, 1-10 columns).
    void AddRow(int row);
    void AddColumn(int column);
    // Deletes the row (column); the later ones move up (left).
    void RemoveRow(int row);
    void RemoveColumn(int column);
    // Row or column of a cell in use, 0 for any other box.
    int GetRowOfBox(const CElementRow* box) const;
    int GetColumnOfBox(const CElementRow* box) const;
    CFormulaBox* Cell(int row, int column) const { return cells[row][column]; }

    // Base record, delimiter, rows, columns, alignment (i16 each), equal widths and
    // dotted row (bytes), then the cells row by row.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Every cell in use, the dotted row's included, row by row.
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    CElementRow* FindRow(CTextPos pos) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    int16_t delimiterKind = 0;
    int16_t rows = 0;
    int16_t columns = 0;
    int16_t columnAlignment = 0;
    uint8_t equalWidths = 0;
    uint8_t dottedRow = 0;
    CFormulaBox* cells[kMaxSize][kMaxSize] = {};

private:
    bool IsDottedRow(int row) const { return dottedRow && row == rows - 2; }
    bool Locate(const CElementRow* box, int& row, int& column) const;
    struct Grid {
        int cw[kMaxSize] = {}, ra[kMaxSize] = {}, rh[kMaxSize] = {};
    };
    Grid MeasureGrid() const;
};
