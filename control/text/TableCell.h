// CTableCell: one cell of a table. A text frame (kind 25) that also knows the grid span it
// covers, its rectangle in table twips and how its text sits vertically inside it.
//
// The text keeps a margin of 40 twips on the left and right and starts 40 twips below the
// top: the frame is 80 twips narrower and 80 twips lower than the cell. The frame's own
// width, height and text height (CTextFrame) are the text's; the cell's rectangle is kept
// in the fields below.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include "control/base/EditState.h"
#include "control/text/TextFrame.h"

class CTextContext;
class CRtfFontTable;
class CRtfColorTable;

enum : uint8_t { kCellAlignTop = 16, kCellAlignCentre = 32, kCellAlignBottom = 64 };

constexpr int32_t kCellTextMargin = 40;     // left, right and top margin of a cell's text
constexpr int32_t kCellFrameInset = 80;     // frame size = cell size - this
constexpr int32_t kCellMinTextWidth = 210;  // the narrowest text a cell is given room for

class CTableCell : public CTextFrame {
public:
    // Empty (no end mark) for a reader that fills span, geometry and text itself.
    CTableCell(CDocContext* document, CDocElement* parent);
    // A new cell with its end mark, laid out, the text centred vertically.
    CTableCell(CDocContext* document, CDocElement* parent, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
               int32_t lastColumn, int32_t x, int32_t y, int32_t width, int32_t height);

    // The text at the cell's text position, (originX, originY) being the table's top-left
    // corner in pixels; borders and selection are drawn by the table and its object.
    void Draw(CDC* pDC, double zoom, int originX, int originY, int mode, CTextContext* tc) override;
    // Lays the text out with the frame width (as CTextFrame does), then places it (MoveTo).
    void Relayout(int full) override;

    // Sets the cell size and the frame size from it, then lays the text out again.
    void SetSize(int32_t cellWidth, int32_t cellHeight);
    // Moves the cell and places the text by the vertical alignment; no new layout. An
    // alignment other than top, centre and bottom leaves the text where it was.
    void MoveTo(int32_t cellX, int32_t cellY);

    CRect GetTextRect() const { return CRect(textX, textY, textX + textWidth, textY + cellTextHeight); }
    CSize GetTextSize() const { return CSize(textWidth, cellTextHeight); }
    // minWidth: the widest element of the text, at least 210; maxHeight: the tallest one.
    void GetMinWidth(int32_t& minWidth, int32_t& maxHeight) const;
    int32_t GetMinWidth() const;
    // Moves the other cell's text (all but its end mark) to the end of this one, before
    // this cell's end mark, without a separator; the other keeps its end mark only, with
    // its caret at the start.
    void AppendTextOf(CTableCell* other);
    // Leaves only the end mark, with caret and anchor at its start.
    void ClearText();
    bool IsCaretAfterStart() const { return m_caret.index > 0; }
    bool IsCaretBeforeEnd() const { return m_caret.index < GetCount() - 1; }
    bool IsCaretBelowFirstLine();
    bool IsCaretAboveLastLine();
    // The whole text as RTF, ending with a line feed, "\cell" and a line feed.
    void WriteRtfText(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours);

    bool IsAnchorAt(int row, int column) const { return row == lastRow && column == lastColumn; }
    bool IsOriginAt(int row, int column) const { return row == firstRow && column == firstColumn; }
    bool IsMerged() const { return firstRow != lastRow || firstColumn != lastColumn; }
    bool SameSpan(const CTableCell& other) const {
        return firstRow == other.firstRow && firstColumn == other.firstColumn && lastRow == other.lastRow &&
               lastColumn == other.lastColumn;
    }
    int32_t Right() const { return x + cellWidth; }
    int32_t Bottom() const { return y + cellHeight; }

    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cellWidth = 0;   // the cell's own width (the frame's is `width`)
    int32_t cellHeight = 0;  // the cell's own height (the frame's is `height`)
    int32_t touched = 0;     // scratch mark of the table's editing passes; 0 between them
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t textWidth = 0;       // the frame width at the last layout
    int32_t cellTextHeight = 0;  // the content height at the last layout
    uint8_t verticalAlign = kCellAlignCentre;
    uint8_t GetTextVerticalAlign() const override { return verticalAlign; }

private:
    // The top of the line that holds the caret (at the text's top level); false in an
    // empty text or with the caret outside it.
    bool CaretLineTop(int32_t& top);
};

// The vertical alignment byte of a table cell (kind 25), for the edit state's mirror of the
// active text; 32 (centre) for any other element.
uint8_t TableCellVerticalAlign(CDocElement* frame);
