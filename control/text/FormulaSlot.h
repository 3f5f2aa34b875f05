// A formula box with the fixed-column layouts of column arithmetic, long and short
// division: digits in cells of one width, or groups separated by spaces and right-aligned
// at fixed steps.
#pragma once
#include "control/text/FormulaBox.h"

class CFormulaSlot : public CFormulaBox {
public:
    CFormulaSlot(CDocContext* document, CDocElement* parent, uint8_t level) : CFormulaBox(document, parent, level) {}

    // The largest child width (half the placeholder's text height when that is 0).
    int GetCellWidth();
    // One cell of width c per element between placeholder and end mark; a width of 0
    // becomes the placeholder's full text height.
    void MeasureDigits(int c);
    // Children 0 and 1 at x, each further one a cell to the right.
    void PlaceDigits(int px, int py, int c);
    // Sum of the widths from the index up to the next space or end mark; the index moves
    // past that separator.
    int ScanGroup(int& index);
    int GetGroupWidth();
    // first width + gap x (groups - 1).
    void MeasureGroups(int firstWidth, int gap);
    // Right edge of group k (from 1) at x + first gap + gap x (k - 1); each group is
    // right-aligned there.
    void PlaceGroups(int px, int py, int firstGap, int gap);
    int GetFirstNonSpaceX();
    int GetLastNonSpaceX();
    // Children from index 1 (not the placeholder); an empty slot shows a gray rectangle on
    // screen.
    void DrawCells(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc);
    // On screen a slot holding only spaces shows the gray rectangle instead; otherwise the
    // slot draws as a row in mode 1.
    void DrawOrFrame(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc);

private:
    void DrawEmptyFrame(CDC* pDC, double zoom, int xOffset, int yOffset);
};
