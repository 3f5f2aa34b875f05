// Test helpers of tables: cells and tables whose texts use the injected test faces, so
// heights and widths do not depend on the machine's fonts.
#pragma once
#include <memory>

#include "control/text/TableCell.h"
#include "tests/control/text/TextFixture.h"

class TableTest : public TextTest {
protected:
    // The cell's end mark and the format of its next text become the test format.
    static void UseTestFormat(CTableCell& cell) {
        cell.SetCurrentCharFormat(TestFormat());
        cell.GetAt(cell.GetCount() - 1)->format = TestFormat();
        cell.Relayout(1);
    }
    // A cell with its text typed in the test format (every letter 100 wide, lines 240 high).
    std::unique_ptr<CTableCell> Cell(const wchar_t* text, int32_t x = 105, int32_t y = 105, int32_t w = 900,
                                     int32_t h = 400, uint8_t align = kCellAlignCentre) {
        auto cell = std::make_unique<CTableCell>(m_doc.doc(), nullptr, 0, 0, 0, 0, x, y, w, h);
        cell->verticalAlign = align;
        UseTestFormat(*cell);
        Type(*cell, text);
        return cell;
    }
    static void Type(CTableCell& cell, const wchar_t* text) {
        cell.SetCaretPos(cell.GetEndPos());
        cell.InsertText(text, TestFormat(), L"SimSun", kTestLatin);
        cell.SetCaretPos(cell.GetStartPos());
        cell.Relayout(1);
    }
    // Height of one line of test text in a cell: the line and the gap of spacing step 1.
    static int32_t OneLine() { return kLineHeight + LineGapForStep(1); }
};
