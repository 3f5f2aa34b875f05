// A brace group (0xFF54): a column of 2 to 10 row boxes joined on each side by a
// connector (0 none, 1 curly brace, 2 branching bracket, 3 square bracket with a stem,
// 4 fan of lines, 5 angle), as for systems of equations and classifications.
#pragma once
#include "control/formula/EqStructure.h"

class CEqBraceGroup : public CEqStructure {
public:
    static constexpr int kMaxRows = 10;

    CEqBraceGroup(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeBraceGroup) {}
    ~CEqBraceGroup() override;

    // Sets the fields and makes the empty rows at the body level.
    void Init(int16_t count, uint8_t left, uint8_t right);
    // An empty row at index row + 1 (appended from the last row on); the callers keep
    // the count at 10 or below.
    void AddRow(int row);
    // Deletes the row; the later rows move up.
    void RemoveRow(int row);
    // Index of a row box, 0 for any other box.
    int IndexOfRow(const CElementRow* box) const;
    // The width each connector reserves: H/4 for kind 0, H/2 for the brace, else H.
    int GetLeftBand() const { return BandOf(leftConnector); }
    int GetRightBand() const { return BandOf(rightConnector); }

    // Base record, count (i16), left and right connector (bytes), the rows.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // With a brace on either side the ascent is height/2 + H/3; otherwise the axis lies
    // midway between the first and the last row's axes.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;

    int16_t rowCount = 0;
    uint8_t leftConnector = 1;
    uint8_t rightConnector = 1;
    CFormulaBox* rows[kMaxRows] = {};

private:
    int BandOf(int kind) const;
    int Find(const CElementRow* box) const;
    void DrawConnector(CDC* pDC, double zoom, int xOffset, int yOffset, int kind, bool leftSide);
};
