#include "control/text/TableElement.h"

#include <algorithm>

#include "control/base/EditState.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// A record that cannot describe a table of this grid: nothing after it can be trusted.
[[noreturn]] void ThrowDamaged() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// No table length reaches this (about 280 metres); a record that holds more is damaged.
constexpr INT32 kMaxTableLength = 1 << 24;

}  // namespace

CTableElement::CTableElement(CDocContext* document, CDocElement* parent) : CDocElement(document, parent) {
    m_kind = kKindTableElement;
}

CTableElement::~CTableElement() {
    // The page may be going away with its objects: the edit state is not consulted here.
    FreeGrid(false);
}

void CTableElement::ClearGrid() {
    FreeGrid(true);
}

void CTableElement::FreeGrid(bool releaseActive) {
    for (int r = 0; r < kTableMaxRows; ++r)
        for (int c = 0; c < kTableMaxColumns; ++c) {
            CTableCell* cell = GetCell(r, c);
            if (cell && cell->IsAnchorAt(r, c)) {
                if (releaseActive)
                    DeleteCell(cell);
                else
                    delete cell;
            }
        }
    m_cells.clear();
    for (auto* grid : {&m_hLines, &m_vLines}) {
        for (CBorderLine* line : *grid) delete line;
        grid->clear();
    }
}

bool CTableElement::Create(int rows, int columns, const int32_t* columnWidths) {
    if (rows < 1 || rows > kTableMaxRows || columns < 1 || columns > kTableMaxColumns) return false;
    ClearGrid();
    rowCount = rows;
    columnCount = columns;
    // Widths from an import may be anything: they are kept between 0 and the longest
    // length a table may have (the layout widens a narrow column to its text).
    auto columnWidth = [&](int c) {
        return columnWidths ? std::clamp<int32_t>(columnWidths[c], 0, kMaxTableLength / kTableMaxColumns)
                            : kNewColumnWidth;
    };
    int32_t total = 0;
    for (int c = 0; c < columns; ++c) total += columnWidth(c);
    width = total + 2 * kTableMargin;
    height = rows * kNewRowHeight + 2 * kTableMargin;
    for (int r = 0; r < rows; ++r) {
        int32_t x = kTableMargin;
        for (int c = 0; c < columns; ++c) {
            CellRef(r, c) = new CTableCell(m_pDocument, this, r, c, r, c, x, kTableMargin + kNewRowHeight * r,
                                           columnWidth(c), kNewRowHeight);
            x += columnWidth(c);
        }
    }
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) HLineRef(r, c) = new CBorderLine;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= columns; ++c) VLineRef(r, c) = new CBorderLine;
    RecalcLayout(0);
    return true;
}

void CTableElement::Store(CArchive& ar, int mode) {
    ar << (INT32)width << (INT32)height << (INT32)rowCount << (INT32)columnCount;
    for (int r = 0; r <= rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) GetHorizontalLine(r, c)->Store(ar);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c <= columnCount; ++c) GetVerticalLine(r, c)->Store(ar);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            CTableCell* cell = GetCell(r, c);
            if (!cell->IsAnchorAt(r, c)) {
                ar << (INT32)0;
                continue;
            }
            ar << (INT32)1 << (INT32)cell->firstRow << (INT32)cell->firstColumn << (INT32)cell->lastRow
               << (INT32)cell->lastColumn << (INT32)cell->x << (INT32)cell->y << (INT32)cell->cellWidth
               << (INT32)cell->cellHeight << (INT32)cell->textX << (INT32)cell->textY << (INT32)cell->textWidth
               << (INT32)cell->cellTextHeight << (BYTE)cell->verticalAlign;
            cell->CTextFrame::Store(ar, mode);
        }
}

void CTableElement::Load(CArchive& ar, int mode) {
    // Whatever fails, the table is left empty and consistent (every cell deleted once).
    auto fail = [this]() {
        ClearGrid();
        rowCount = columnCount = 0;
        width = height = 0;
    };
    try {
        INT32 w = 0, h = 0, rows = 0, columns = 0;
        ar >> w >> h >> rows >> columns;
        if (rows < 1 || rows > kTableMaxRows || columns < 1 || columns > kTableMaxColumns) ThrowDamaged();
        width = w;
        height = h;
        rowCount = rows;
        columnCount = columns;
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < columns; ++c) {
                HLineRef(r, c) = new CBorderLine;
                GetHorizontalLine(r, c)->Load(ar);
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                VLineRef(r, c) = new CBorderLine;
                GetVerticalLine(r, c)->Load(ar);
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                INT32 present = 0;
                ar >> present;
                if (present == 0) continue;
                INT32 r0, c0, r1, c1, x, y, cw, ch, tx, ty, tw, th;
                BYTE align;
                ar >> r0 >> c0 >> r1 >> c1 >> x >> y >> cw >> ch >> tx >> ty >> tw >> th >> align;
                // A cell is written at its anchor; its span lies in the grid and covers only
                // positions no other cell has taken.
                if (r1 != r || c1 != c || r0 < 0 || c0 < 0 || r0 > r1 || c0 > c1) ThrowDamaged();
                // Geometry far beyond any page would overflow the layout's sums.
                for (INT32 v : {x, y, cw, ch})
                    if (v < 0 || v > kMaxTableLength) ThrowDamaged();
                for (int i = r0; i <= r1; ++i)
                    for (int k = c0; k <= c1; ++k)
                        if (GetCell(i, k)) ThrowDamaged();
                auto cell = new CTableCell(m_pDocument, this);
                cell->firstRow = r0;
                cell->firstColumn = c0;
                cell->lastRow = r1;
                cell->lastColumn = c1;
                cell->x = x;
                cell->y = y;
                cell->cellWidth = cw;
                cell->cellHeight = ch;
                cell->textX = tx;
                cell->textY = ty;
                cell->textWidth = tw;
                cell->cellTextHeight = th;
                cell->verticalAlign = align;
                // Held by the grid before its text is read, so a failure deletes it once.
                for (int i = r0; i <= r1; ++i)
                    for (int k = c0; k <= c1; ++k) CellRef(i, k) = cell;
                cell->CTextFrame::Load(ar, mode);
                cell->Relayout(1);
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (!GetCell(r, c)) ThrowDamaged();
    } catch (...) {
        fail();
        throw;
    }
}

int CTableElement::RegisterFormats(int mode) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) GetCell(r, c)->RegisterFormats(mode);
    return rowCount;
}

int CTableElement::CollectMedia(int mode) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsAnchorAt(r, c)) GetCell(r, c)->CollectMedia(mode);
    return rowCount;
}
