// Tables and the outside: pasting clipboard blocks of cells, building a table from an
// import, RTF rows and the document search.
#include <algorithm>

#include "control/base/EditState.h"
#include "control/text/TableElement.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"

namespace {

// The least a text frame record can take: three sizes, the paragraph's formats and
// positions and an empty row.
constexpr int kMinFrameRecordBytes = 24;

}  // namespace

// Reads rows * columns cell records in row-major order into the cells from the current one on; a
// bad count or a throw from CheckRecordCount fails before any cell is cleared.
bool CTableElement::PasteCells(CArchive& ar, int rows, int columns) {
    if (rows < 1 || rows > kTableMaxRows || columns < 1 || columns > kTableMaxColumns) return false;
    try {
        CheckRecordCount(ar, rows * columns, kMinFrameRecordBytes);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    const CCellCoord from = CurrentCell();
    bool complete = true;
    for (int i = 0; i < rows && complete; ++i)
        for (int j = 0; j < columns && complete; ++j) {
            const CCellCoord at(from.row + i, from.column + j);
            CTableCell* target = IsInGrid(at) ? GetCellAt(at) : nullptr;
            // Records for slots past the grid's edge go into this throwaway cell so the archive
            // stays in step: a 3 by 3 block pasted at the last row puts its second and third block
            // rows here.
            CTableCell discarded(m_pDocument, this);
            CTableCell* cell = target ? target : &discarded;
            const int32_t frameWidth = cell->width, frameHeight = cell->height;
            cell->DeleteAll();
            try {
                // CTextFrame's own Load, in clipboard layout; a throw leaves this cell emptied and
                // stops both loops, so later records stay unread and later cells keep their text.
                cell->CTextFrame::Load(ar, kRecordClipboard);
            } catch (CException* e) {
                e->Delete();
                complete = false;
            }
            if (target) {
                // The copied cell's frame size came with the record; the text belongs to
                // this cell and wraps in its frame.
                cell->width = frameWidth;
                cell->height = frameHeight;
                cell->EnsureEndMark(cell->GetCurrentCharFormat());
                cell->SetCaretPos(cell->GetStartPos());
                cell->Relayout(1);
            }
        }
    // One layout pass follows the block, also after a failed record, since the cells before it are
    // already changed.
    RecalcLayout(0);
    return complete;
}

// Inserts up to rows rows at the current cell, pastes the block from (R + 1, 0) and selects
// through the last column of the last inserted row.
bool CTableElement::PasteRows(CArchive& ar, int rows, int columns) {
    if (rows < 1 || rows > kTableMaxRows || columns < 1 || columns > kTableMaxColumns) return false;
    if (rowCount + 1 >= kTableMaxRows || !IsInGrid(CurrentCell())) return false;
    const CCellCoord at = CurrentCell();
    const int R = at.row;
    int inserted = 0;
    // Stops at the block's row count, at the row limit or at the first failing InsertRow; block
    // rows beyond those inserted land in the rows that already follow.
    while (inserted < rows && rowCount + 1 < kTableMaxRows) {
        CurrentCell() = at;
        if (!InsertRow()) break;
        ++inserted;
    }
    CurrentCell() = CCellCoord(R + 1, 0);
    const bool ok = PasteCells(ar, rows, columns);
    // R = 2 with three rows inserted gives the anchor (5, columnCount - 1); the max keeps row R +
    // 1 when none went in.
    AnchorCell() = CCellCoord(R + std::max(inserted, 1), columnCount - 1);
    if (CEditState* state = GetEditState()) state->SetActiveObject(nullptr);
    return ok;
}

// Column form of PasteRows: pastes from (0, C + 1) and anchors at (rowCount - 1, C + inserted), at
// least C + 1.
bool CTableElement::PasteColumns(CArchive& ar, int rows, int columns) {
    if (rows < 1 || rows > kTableMaxRows || columns < 1 || columns > kTableMaxColumns) return false;
    if (columnCount + 1 >= kTableMaxColumns || !IsInGrid(CurrentCell())) return false;
    const CCellCoord at = CurrentCell();
    const int C = at.column;
    int inserted = 0;
    while (inserted < columns && columnCount + 1 < kTableMaxColumns) {
        CurrentCell() = at;
        if (!InsertColumn()) break;
        ++inserted;
    }
    CurrentCell() = CCellCoord(0, C + 1);
    const bool ok = PasteCells(ar, rows, columns);
    AnchorCell() = CCellCoord(rowCount - 1, C + std::max(inserted, 1));
    if (CEditState* state = GetEditState()) state->SetActiveObject(nullptr);
    return ok;
}

// Merges the cell at (row, i) into its left neighbour for each nonzero flags[i], i from 1; flags
// needs columnCount entries. Going left to right, flags {0, 1, 1} make columns 0 to 2 one cell, as
// the left cell at i = 2 is the one already widened.
void CTableElement::MergeRowCells(int row, const uint8_t* flags) {
    if (row < 0 || row >= rowCount || !flags) return;
    for (int i = 1; i < columnCount; ++i) {
        if (!flags[i]) continue;
        CTableCell* left = GetCell(row, i - 1);
        CTableCell* right = GetCell(row, i);
        // Skipped when both slots already share a cell, when the right cell starts further left,
        // or when the two span different rows.
        if (left == right || right->firstColumn != i || right->firstRow != left->firstRow ||
            right->lastRow != left->lastRow)
            continue;
        left->lastColumn = right->lastColumn;
        left->SetSize(right->Right() - left->x, right->Bottom() - left->y);
        for (int r = right->firstRow; r <= right->lastRow; ++r)
            for (int c = right->firstColumn; c <= right->lastColumn; ++c) CellRef(r, c) = left;
        DeleteCell(right);
    }
}

// With mergeUp, joins the cell into the one above when both cover the same columns and meet at
// this row, returning the joined cell; otherwise applies the alignments. Null outside the grid.
CTableCell* CTableElement::SelectCell(int row, int column, uint8_t alignment, uint8_t verticalAlign, int mergeUp) {
    if (!IsInGrid(CCellCoord(row, column))) return nullptr;
    CTableCell* lower = GetCell(row, column);
    if (mergeUp && row > 0) {
        CTableCell* upper = GetCell(row - 1, column);
        // Already one cell over both rows: it is returned without the alignments being applied.
        if (upper == lower) return upper;
        if (upper->firstColumn == lower->firstColumn && upper->lastColumn == lower->lastColumn &&
            lower->firstRow == row && upper->lastRow == row - 1) {
            upper->lastRow = lower->lastRow;
            upper->SetSize(lower->Right() - upper->x, lower->Bottom() - upper->y);
            for (int r = lower->firstRow; r <= lower->lastRow; ++r)
                for (int c = upper->firstColumn; c <= upper->lastColumn; ++c) CellRef(r, c) = upper;
            DeleteCell(lower);
            return upper;
        }
    }
    if (alignment >= kAlignLeft && alignment <= kAlignJustify) lower->SetAlignment(true, alignment);
    lower->verticalAlign = verticalAlign;
    lower->MoveTo(lower->x, lower->y);
    return lower;
}

// Cells are asked only at slots where IsAnchorAt holds; CollectRtfColors walks the grid the same
// way.
void CTableElement::CollectRtfFonts(CRtfFontTable* fonts) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) GetCell(r, c)->CollectRtfFonts(fonts);
}

void CTableElement::CollectRtfColors(CRtfColorTable* colours) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) GetCell(r, c)->CollectRtfColors(colours);
}

int CTableElement::WriteRtf(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours) {
    return WriteRtfRows(file, fonts, colours, CCellCoord(0, 0), CCellCoord(rowCount - 1, columnCount - 1));
}

// Each row is written as a row definition, one cell definition per cell starting in that column,
// the cell texts and \row; always returns 1.
int CTableElement::WriteRtfRows(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours, CCellCoord tl,
                                CCellCoord br) {
    tl.row = std::max(tl.row, 0);
    tl.column = std::max(tl.column, 0);
    br.row = std::min(br.row, rowCount - 1);
    br.column = std::min(br.column, columnCount - 1);
    for (int i = tl.row; i <= br.row; ++i) {
        fputs("\\trowd \n", file);
        // The \cellx edges add up cellWidth from 0 at the range's left: widths 100 and 150 give
        // \cellx100, then \cellx250.
        int32_t x = 0;
        for (int j = tl.column; j <= br.column; ++j) {
            const CTableCell* q = GetCell(i, j);
            // A cell that starts left of tl.column is left out of a partial range.
            if (q->firstColumn != j) continue;
            if (q->firstRow != q->lastRow) fputs(i == q->firstRow ? "\\clvmgf \n" : "\\clvmrg \n", file);
            switch (q->verticalAlign) {
            case kCellAlignTop: fputs("\\clvertalt \n", file); break;
            case kCellAlignCentre: fputs("\\clvertalc \n", file); break;
            case kCellAlignBottom: fputs("\\clvertalb \n", file); break;
            default: break;
            }
            fputs("\\clbrdrt\\brdrs\\brdrw10 \n", file);
            fputs("\\clbrdrl\\brdrs\\brdrw10 \n", file);
            fputs("\\clbrdrb\\brdrs\\brdrw10 \n", file);
            fputs("\\clbrdrr\\brdrs\\brdrw10 \n", file);
            x += q->cellWidth;
            fprintf(file, "\\cellx%d\n", (int)x);
        }
        fputs("\\pard\\qj\\li0\\ri0\\nowidctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\n", file);
        fputs("{\n", file);
        for (int j = tl.column; j <= br.column; ++j) {
            CTableCell* q = GetCell(i, j);
            if (q->firstColumn != j) continue;
            // The text goes out on the cell's first row; the rows below get a bare \cell.
            if (i == q->firstRow)
                q->WriteRtfText(file, fonts, colours);
            else
                fputs("\\cell\n", file);
        }
        fputs("}\n", file);
        fputs("\\row\n", file);
    }
    // Without \intbl and with \itap0 this paragraph lies outside the table.
    fputs("\\pard \\qj \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \n", file);
    fputs("{\\par}", file);
    return 1;
}

// Searches cells in row-major order of their origin slots and selects the first one that reports a
// match.
bool CTableElement::FindNext(CFindState& state) {
    std::vector<CTableCell*> cells;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsOriginAt(r, c)) cells.push_back(GetCell(r, c));
    // A search that already stands in a cell of this table goes on from there, so the
    // cells before it are not searched again.
    size_t first = 0;
    // The current cell is itself searched again; a paragraph outside this table leaves first at 0.
    if (state.started)
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == state.paragraph) {
                first = i;
                break;
            }
    for (size_t i = first; i < cells.size(); ++i)
        if (cells[i]->FindNext(state)) {
            SelectCellObject(cells[i]);
            return true;
        }
    return false;
}
