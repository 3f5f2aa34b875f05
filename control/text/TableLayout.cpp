// Layout and drawing of tables: sizes derived from the cells, fitting cells to their text,
// and the border lines.
#include "control/base/DocColor.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/text/TableElement.h"
#include "platform/Dc.h"

// A column's width is the right edge of the first cell (scanning rows downward) whose lastColumn
// is that column, minus a running left edge that starts at kTableMargin. For example, right edges
// at margin + 500 and margin + 1300 give widths 500 and 800. A column where no cell ends gets 0.
std::vector<int32_t> CTableElement::GetColumnWidths() const {
    std::vector<int32_t> widths(columnCount > 0 ? columnCount : 0, 0);
    int32_t left = kTableMargin;
    for (int c = 0; c < columnCount; ++c) {
        for (int r = 0; r < rowCount; ++r) {
            const CTableCell* cell = GetCell(r, c);
            if (cell && cell->lastColumn == c) {
                widths[c] = cell->x + cell->cellWidth - left;
                break;
            }
        }
        left += widths[c];
    }
    return widths;
}

// Row heights follow the same scheme: the bottom edges of cells whose lastRow is r, minus a
// running top that starts at kTableMargin.
std::vector<int32_t> CTableElement::GetRowHeights() const {
    std::vector<int32_t> heights(rowCount > 0 ? rowCount : 0, 0);
    int32_t top = kTableMargin;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const CTableCell* cell = GetCell(r, c);
            if (cell && cell->lastRow == r) {
                heights[r] = cell->y + cell->cellHeight - top;
                break;
            }
        }
        top += heights[r];
    }
    return heights;
}

// Returns the position of the line before entry index: kTableMargin plus the first index sizes,
// stopping at the end of the vector. For example, sizes {500, 300} with index 1 give margin + 500.
int32_t CTableElement::EdgeOf(const std::vector<int32_t>& sizes, int index) {
    int32_t edge = kTableMargin;
    for (int i = 0; i < index && i < (int)sizes.size(); ++i) edge += sizes[i];
    return edge;
}

// Takes the size from the far corner of the bottom-right slot's cell, plus a trailing margin; an
// empty grid keeps the old size.
void CTableElement::UpdateSize() {
    if (rowCount < 1 || columnCount < 1) return;
    const CTableCell* last = GetCell(rowCount - 1, columnCount - 1);
    width = last->x + last->cellWidth + kTableMargin;
    height = last->y + last->cellHeight + kTableMargin;
}

// A cell that spans several slots is reached once per slot, so the passes below mark it touched on
// the first visit and skip it afterwards; each pass must start from a cleared grid.
void CTableElement::ClearTouched(int flag) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (CTableCell* cell = GetCell(r, c)) cell->touched = flag;
}

// The ranges are half-open: endRow and endColumn are excluded.
void CTableElement::SetTouchedRange(int flag, int firstRow, int firstColumn, int endRow, int endColumn) {
    for (int r = firstRow; r < endRow; ++r)
        for (int c = firstColumn; c < endColumn; ++c)
            if (CTableCell* cell = GetCell(r, c)) cell->touched = flag;
}

// Needs a cell at the slot. The width only ever grows, but with force set the row is resized to
// exactly text height plus inset, so it can also shrink. Without force, text 600 high in a
// 500-high cell grows the row by 100 plus the inset.
void CTableElement::FitCell(int row, int column, int force) {
    CTableCell* cell = GetCell(row, column);
    cell->Relayout(1);
    int32_t minWidth = 0, unused = 0;
    cell->GetMinWidth(minWidth, unused);
    minWidth += kCellFrameInset;
    if (minWidth > cell->cellWidth) WidenColumn(cell->cellWidth, minWidth, row, column);
    const int32_t needed = cell->cellTextHeight + kCellFrameInset;
    if (needed > cell->cellHeight || force) ResizeRow(cell->cellHeight, needed, row, column);
    UpdateSize();
}

// Every cell in this column grows by the difference and every cell to its right moves by it, each
// only once thanks to touched. A cell that spans this column and later ones is met in its own slot
// first, so it widens and is not also moved.
void CTableElement::WidenColumn(int32_t oldWidth, int32_t newWidth, int row, int column) {
    const int32_t d = newWidth - oldWidth;
    ClearTouched(0);
    for (int r = 0; r < rowCount; ++r) {
        CTableCell* cell = GetCell(r, column);
        if (!cell->touched) {
            cell->touched = 1;
            cell->SetSize(cell->cellWidth + d, cell->cellHeight);
        }
        cell->MoveTo(cell->x, cell->y);
        for (int c = column + 1; c < columnCount; ++c) {
            CTableCell* right = GetCell(r, c);
            if (!right->touched) {
                right->touched = 1;
                right->MoveTo(right->x + d, right->y);
            }
        }
    }
}

// The first pass only checks: if any cell of the row would end up with a negative height, nothing
// changes, as with a d of -400 against a 300-high cell.
void CTableElement::ResizeRow(int32_t oldHeight, int32_t newHeight, int row, int column) {
    const int32_t d = newHeight - oldHeight;
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        CTableCell* cell = GetCell(row, c);
        if (cell->touched) continue;
        cell->touched = 1;
        if (cell->cellHeight + d < 0) return;
    }
    // Without this clear, the resize pass would find every cell still marked from the check and
    // skip it.
    ClearTouched(0);
    for (int c = 0; c < columnCount; ++c) {
        CTableCell* cell = GetCell(row, c);
        if (!cell->touched) {
            cell->touched = 1;
            cell->SetSize(cell->cellWidth, cell->cellHeight + d);
        }
        cell->MoveTo(cell->x, cell->y);
        for (int r = row + 1; r < rowCount; ++r) {
            CTableCell* below = GetCell(r, c);
            if (!below->touched) {
                below->touched = 1;
                below->MoveTo(below->x, below->y + d);
            }
        }
    }
}

// Grows row boundary - 1 but never shrinks it. d starts at minus the boundary's y and rises to the
// largest shortfall (text height plus inset, minus cell height) among the row's cells. Shortfalls
// of -50 and 50 give d = 50, which grows the row's cells and moves the rows below by 50.
void CTableElement::GrowRowToFit(int boundary) {
    const std::vector<int32_t> heights = GetRowHeights();
    const int32_t top = EdgeOf(heights, boundary);
    int32_t d = 0 - top;
    const int row = boundary - 1;
    for (int c = 0; c < columnCount; ++c) {
        const CTableCell* cell = GetCell(row, c);
        if (d + cell->cellHeight < cell->cellTextHeight + kCellFrameInset)
            d = cell->cellTextHeight + kCellFrameInset - cell->cellHeight;
    }
    if (d > 0) {
        ClearTouched(0);
        for (int c = 0; c < columnCount; ++c) {
            CTableCell* cell = GetCell(row, c);
            if (!cell->touched) {
                cell->SetSize(cell->cellWidth, cell->cellHeight + d);
                cell->touched = 1;
                cell->Relayout(1);
            }
            for (int r = boundary; r < rowCount; ++r) {
                CTableCell* below = GetCell(r, c);
                if (!below->touched) {
                    below->MoveTo(below->x, below->y + d);
                    below->touched = 1;
                }
            }
        }
    }
    UpdateSize();
}

// Row boundaries grow top-down because each call moves the rows below it, and the next call reads
// the heights afresh.
void CTableElement::RecalcLayout(int force) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (GetCell(r, c)->IsOriginAt(r, c)) FitCell(r, c, force);
    for (int b = 1; b <= rowCount; ++b) GrowRowToFit(b);
    UpdateSize();
}

// Lines go only on cells' outer edges: the top at a cell's first row and the left at its first
// column. So no line crosses a merged cell, and each inner boundary is drawn once, by the slot
// after it. The table's bottom and right edges are drawn at the last row and column.
void CTableElement::Draw(CDC* pDC, double zoom, int originX, int originY, int mode, CTextContext* tc) {
    const std::vector<int32_t> widths = GetColumnWidths();
    const std::vector<int32_t> heights = GetRowHeights();
    int32_t y = kTableLineOrigin;
    for (int r = 0; r < rowCount; ++r) {
        int32_t x = kTableLineOrigin;
        for (int c = 0; c < columnCount; ++c) {
            CTableCell* cell = GetCell(r, c);
            if (cell->IsOriginAt(r, c)) cell->Draw(pDC, zoom, originX, originY, mode, tc);
            // The lines of one cell share their pen when they look alike.
            CPenRun pen;
            // Horizontal index r is the top of row r and r + 1 is its bottom; vertical index c is
            // the left of column c and c + 1 is its right.
            if (r == cell->firstRow)
                DrawBorderLine(pDC, zoom, x, y, x + widths[c], y, GetHorizontalLine(r, c), originX, originY, pen);
            if (r == rowCount - 1)
                DrawBorderLine(pDC, zoom, x, y + heights[r], x + widths[c], y + heights[r], GetHorizontalLine(r + 1, c),
                               originX, originY, pen);
            if (c == cell->firstColumn)
                DrawBorderLine(pDC, zoom, x, y, x, y + heights[r], GetVerticalLine(r, c), originX, originY, pen);
            if (c == columnCount - 1)
                DrawBorderLine(pDC, zoom, x + widths[c], y, x + widths[c], y + heights[r], GetVerticalLine(r, c + 1),
                               originX, originY, pen);
            pen.Release(pDC);
            x += widths[c];
        }
        y += heights[r];
    }
}

// A missing line or kBorderNone draws nothing. Coordinates go through TwipsToPixels at the zoom
// and then get the origin offset.
void CTableElement::DrawBorderLine(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, const CBorderLine* line,
                                   int originX, int originY, CPenRun& pen) {
    if (!line || line->style == kBorderNone) return;
    pen.Use(pDC, zoom, (int)line->style, ResolveDocColor(m_pDocument, line->colour));
    pDC->MoveTo(originX + TwipsToPixels(pDC, zoom, x1), originY + TwipsToPixels(pDC, zoom, y1));
    pDC->LineTo(originX + TwipsToPixels(pDC, zoom, x2), originY + TwipsToPixels(pDC, zoom, y2));
}
