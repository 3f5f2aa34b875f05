// Test helpers of tables: cells and tables whose texts use the injected test faces, so
// heights and widths do not depend on the machine's fonts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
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

// A table whose grid a test may shape directly.
class TestTable : public CTableElement {
public:
    using CTableElement::CTableElement;
    // Joins the whole cells of the rectangle into the cell at its top-left, as a merge
    // leaves the grid, without moving any text.
    void Join(int r0, int c0, int r1, int c1) {
        CTableCell* m = GetCell(r0, c0);
        const CTableCell* last = GetCell(r1, c1);
        const int32_t right = last->Right(), bottom = last->Bottom();
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                CTableCell* p = GetCell(r, c);
                if (p != m && p->IsAnchorAt(r, c)) delete p;
            }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) CellRef(r, c) = m;
        m->lastRow = r1;
        m->lastColumn = c1;
        m->SetSize(right - m->x, bottom - m->y);
    }
    using CTableElement::CellRef;
    using CTableElement::HLineRef;
    using CTableElement::VLineRef;
};

class TableFixture : public TableTest {
protected:
    // A new table whose cells type in the test format.
    std::unique_ptr<TestTable> Table(int rows, int columns, const int32_t* widths = nullptr) {
        auto table = std::make_unique<TestTable>(m_doc.doc(), nullptr);
        EXPECT_TRUE(table->Create(rows, columns, widths));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (table->GetCell(r, c)->IsAnchorAt(r, c)) UseTestFormat(*table->GetCell(r, c));
        table->RecalcLayout(0);
        return table;
    }
    // Types at the end of the cell's text and fits the cell.
    static void TypeInto(CTableElement& table, int row, int column, const wchar_t* text) {
        Type(*table.GetCell(row, column), text);
        table.FitCell(row, column, 0);
    }
    static CString TextOf(CTableElement& table, int row, int column) {
        CTableCell* cell = table.GetCell(row, column);
        return cell->GetText(0, cell->GetCount() - 1);
    }
    // Every cell once at its origin: "r,c-r,c" spans in reading order.
    static std::string Spans(const CTableElement& table) {
        std::string out;
        for (int r = 0; r < table.rowCount; ++r)
            for (int c = 0; c < table.columnCount; ++c) {
                const CTableCell* cell = table.GetCell(r, c);
                if (!cell->IsOriginAt(r, c)) continue;
                if (!out.empty()) out += " ";
                out += std::to_string(cell->firstRow) + "," + std::to_string(cell->firstColumn) + "-" +
                       std::to_string(cell->lastRow) + "," + std::to_string(cell->lastColumn);
            }
        return out;
    }
    // True when every used position holds a cell whose span contains it, every other
    // position is null, and the line grids hold exactly their used entries.
    static bool GridIsSound(const CTableElement& t) {
        for (int r = 0; r < kTableMaxRows; ++r)
            for (int c = 0; c < kTableMaxColumns; ++c) {
                const CTableCell* cell = t.GetCell(r, c);
                const bool used = r < t.rowCount && c < t.columnCount;
                if (used != (cell != nullptr)) return false;
                if (cell && (r < cell->firstRow || r > cell->lastRow || c < cell->firstColumn || c > cell->lastColumn ||
                             t.GetCell(cell->firstRow, cell->firstColumn) != cell ||
                             t.GetCell(cell->lastRow, cell->lastColumn) != cell))
                    return false;
            }
        for (int r = 0; r < kTableLineRows; ++r)
            for (int c = 0; c < kTableLineColumns; ++c) {
                const bool h = r <= t.rowCount && c < t.columnCount;
                const bool v = r < t.rowCount && c <= t.columnCount;
                if (h != (t.GetHorizontalLine(r, c) != nullptr) || v != (t.GetVerticalLine(r, c) != nullptr))
                    return false;
            }
        return true;
    }
    static std::vector<int32_t> Widths(const CTableElement& t) { return t.GetColumnWidths(); }
    static std::vector<int32_t> Heights(const CTableElement& t) { return t.GetRowHeights(); }
};

// Every cell's rectangle starts and ends on the grid lines the derived widths and heights
// give.
inline bool CellsFollowTheGrid(const CTableElement& t, std::string* why = nullptr) {
    const auto widths = t.GetColumnWidths();
    const auto heights = t.GetRowHeights();
    auto edge = [](const std::vector<int32_t>& sizes, int index) {
        int32_t e = kTableMargin;
        for (int i = 0; i < index; ++i) e += sizes[i];
        return e;
    };
    for (int r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < t.columnCount; ++c) {
            const CTableCell* cell = t.GetCell(r, c);
            if (!cell->IsOriginAt(r, c)) continue;
            if (cell->x != edge(widths, cell->firstColumn) || cell->Right() != edge(widths, cell->lastColumn + 1) ||
                cell->y != edge(heights, cell->firstRow) || cell->Bottom() != edge(heights, cell->lastRow + 1)) {
                if (why) *why = "cell at " + std::to_string(r) + "," + std::to_string(c);
                return false;
            }
        }
    return true;
}

#include "tests/support/FakeDialogs.h"
