/*
 * Keeps a grid of cell boxes in a fixed 10 x 10 array whose first rows x columns slots are in use;
 * the row and column edits shift pointers within that block. Measure sizes every cell and then the
 * grid, and Place reuses the same grid metrics from MeasureGrid, so Place must follow Measure.
 * Draw paints the cells, or a line of dots for the dotted row, and then the delimiter at the
 * matrix's outer edges. Hit testing and caret moves both skip the dotted row.
 */
#include "control/formula/EqMatrix.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr wchar_t kMidlineEllipsis = 0x22EF;
// Number of midline ellipses drawn in place of the dotted row's cells.
constexpr int kDotsInRow = 5;

}  // namespace

CEqMatrix::~CEqMatrix() {
    for (auto& row : cells)
        for (CFormulaBox*& cell : row) DeleteBox(cell);
}

void CEqMatrix::Init(int16_t delimiter, int16_t rowCount, int16_t columnCount, int16_t alignment, uint8_t sameWidth,
                     uint8_t dotted) {
    delimiterKind = delimiter;
    // Counts out of range are clamped, so Init always makes at least one row and one column and
    // never overruns the array.
    rows = (int16_t)std::clamp<int>(rowCount, 1, kMaxSize);
    columns = (int16_t)std::clamp<int>(columnCount, 1, kMaxSize);
    columnAlignment = alignment;
    equalWidths = sameWidth;
    dottedRow = dotted;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) cells[i][j] = NewBox(BodyLevel());
}

void CEqMatrix::AddRow(int row) {
    if (rows >= kMaxSize) return;
    // The new row goes after the given one; a negative index gives 0 and an index past the end
    // appends. With 3 rows, AddRow(1) gives at = 2: the old row 2 moves to slot 3 and the new
    // cells fill slot 2.
    const int at = std::clamp(row + 1, 0, (int)rows);
    // Copies from the bottom up so that no row is overwritten before it has been moved.
    for (int i = rows; i > at; --i)
        for (int j = 0; j < columns; ++j) cells[i][j] = cells[i - 1][j];
    for (int j = 0; j < columns; ++j) cells[at][j] = NewBox(BodyLevel());
    ++rows;
}

void CEqMatrix::AddColumn(int column) {
    if (columns >= kMaxSize) return;
    // Same placement rule as AddRow, applied to the column index in each row.
    const int at = std::clamp(column + 1, 0, (int)columns);
    for (int i = 0; i < rows; ++i) {
        for (int j = columns; j > at; --j) cells[i][j] = cells[i][j - 1];
        cells[i][at] = NewBox(BodyLevel());
    }
    ++columns;
}

void CEqMatrix::RemoveRow(int row) {
    // The last remaining row is never removed, and out-of-range indices are ignored.
    if (row < 0 || row >= rows || rows <= 1) return;
    for (int j = 0; j < columns; ++j) delete cells[row][j];
    for (int i = row; i + 1 < rows; ++i)
        for (int j = 0; j < columns; ++j) cells[i][j] = cells[i + 1][j];
    --rows;
    // Clears the freed last slot so that no stale pointer stays beyond the count.
    for (int j = 0; j < kMaxSize; ++j) cells[rows][j] = nullptr;
}

void CEqMatrix::RemoveColumn(int column) {
    if (column < 0 || column >= columns || columns <= 1) return;
    for (int i = 0; i < rows; ++i) {
        delete cells[i][column];
        for (int j = column; j + 1 < columns; ++j) cells[i][j] = cells[i][j + 1];
        // Clears the freed last slot in the row, as RemoveRow does for rows.
        cells[i][columns - 1] = nullptr;
    }
    --columns;
}

// Linear search over the cells in use only; cells past the counts are never matched.
bool CEqMatrix::Locate(const CElementRow* box, int& row, int& column) const {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (cells[i][j] == box) {
                row = i;
                column = j;
                return true;
            }
    return false;
}

int CEqMatrix::GetRowOfBox(const CElementRow* box) const {
    int i = 0, j = 0;
    return Locate(box, i, j) ? i : 0;
}

int CEqMatrix::GetColumnOfBox(const CElementRow* box) const {
    int i = 0, j = 0;
    return Locate(box, i, j) ? j : 0;
}

void CEqMatrix::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    ar >> delimiterKind >> rows >> columns >> columnAlignment >> equalWidths >> dottedRow;
    const int16_t rowCount = rows, columnCount = columns;
    // Until the counts pass their checks and cells are read, the destructor must see an empty grid
    // and walk no unread slot.
    rows = columns = 0;
    CheckCount(rowCount, 1, kMaxSize);
    CheckCount(columnCount, 1, kMaxSize);
    // Columns is set before any cell is read, so the destructor already knows the full width of
    // each partly read row.
    columns = columnCount;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < columnCount; ++j) {
            // Rows counts the row being read so that the destructor deletes what was read
            // when a later cell fails.
            rows = (int16_t)(i + 1);
            cells[i][j] = LoadBox(ar, version, BodyLevel());
        }
    }
}

void CEqMatrix::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << delimiterKind << rows << columns << columnAlignment << equalWidths << dottedRow;
    // Writes exactly rows x columns cells, row by row, in the order Load reads them.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) cells[i][j]->Store(ar, version);
}

void CEqMatrix::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (cells[i][j]) boxes.push_back(cells[i][j]);
}

CElementRow* CEqMatrix::FindRow(CTextPos pos) {
    for (int i = 0; i < rows; ++i) {
        // Text positions are never searched in the dotted row, so the caret cannot land in it.
        if (IsDottedRow(i)) continue;
        for (int j = 0; j < columns; ++j)
            if (CElementRow* row = cells[i][j]->FindRow(pos)) return row;
    }
    return nullptr;
}

// For each column, cw is the widest cell. For each row, ra is the tallest ascent and rh is the row
// height when all cells share that baseline. For example, cells with ascent 150 / descent 60 and
// ascent 200 / descent 30 give ra 200 and rh max(260, 230) = 260.
CEqMatrix::Grid CEqMatrix::MeasureGrid() const {
    Grid g;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const CFormulaBox* cell = cells[i][j];
            g.cw[j] = std::max<int>(g.cw[j], cell->width);
            g.ra[i] = std::max<int>(g.ra[i], cell->ascent);
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const CFormulaBox* cell = cells[i][j];
            g.rh[i] = std::max<int>(g.rh[i], g.ra[i] + cell->height - cell->ascent);
        }
    return g;
}

void CEqMatrix::Measure() {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) cells[i][j]->Measure();
    const int h = GetTextHeight();
    const Grid g = MeasureGrid();
    int W = 0, V = 0;
    // Each column adds its width plus an h/2 gap, which leaves a trailing h/2. Without a delimiter
    // that trailing half becomes an h/4 margin on each side, matching the h/4 left inset in Place.
    // For example, with h = 240 and columns 100 and 200, W = 540.
    for (int j = 0; j < columns; ++j) W += g.cw[j] + h / 2;
    for (int i = 0; i < rows; ++i) V += g.rh[i] + h / 2;
    // With a delimiter, the trailing gap is traded for h/8 + h, which gives 9h/16 on each side.
    // Place's left inset h/2 + h/16 uses the same value, so the delimiters sit symmetrically. In
    // the example, the width is 540 - 120 + 30 + 240 = 690.
    width = delimiterKind == 0 ? W : W - h / 2 + h / 8 + h;
    // Drops the gap after the last row. The ascent puts the baseline a third of the text height
    // below the vertical centre.
    height = V - h / 2;
    ascent = height / 2 + h / 3;
}

void CEqMatrix::Place(int px, int py) {
    x = px;
    y = py;
    const int h = GetTextHeight();
    const Grid g = MeasureGrid();
    int top = py;
    for (int i = 0; i < rows; ++i) {
        int left = px + (delimiterKind == 0 ? h / 4 : h / 2 + h / 16);
        for (int j = 0; j < columns; ++j) {
            CFormulaBox* cell = cells[i][j];
            int cx = left;
            // Alignment 1 centres the cell in its column and 2 right-aligns it; any other value
            // leaves it left-aligned.
            if (columnAlignment == 1) cx += (g.cw[j] - cell->width) / 2;
            if (columnAlignment == 2) cx += g.cw[j] - cell->width;
            // Cells in a row share the row baseline top + ra[i], so each cell's top is that
            // baseline minus its own ascent.
            cell->Place(cx, top + g.ra[i] - cell->ascent);
            left += g.cw[j] + h / 2;
        }
        top += g.rh[i] + h / 2;
    }
}

void CEqMatrix::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    for (int i = 0; i < rows; ++i) {
        if (!IsDottedRow(i)) {
            for (int j = 0; j < columns; ++j) cells[i][j]->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
            continue;
        }
        // Without a text context, the dotted row is left blank.
        if (!tc) continue;
        tc->SelectFont(pDC, zoom, kUnicodeFontFace, GetLevelFontSize(), format.bold, 0, 0);
        tc->SetTextColor(pDC, format.colour);
        const CFormulaBox* first = cells[i][0];
        // The dots start at the first cell's left edge and sit on its baseline, stepping by the
        // measured width of one ellipse.
        int dx = Dx(pDC, zoom, xOffset, first->x);
        const int baseline = yOffset + TwipsToPixels(pDC, zoom, first->y + first->ascent);
        SIZE step{};
        const wchar_t dots[] = {kMidlineEllipsis, 0};
        ::GetTextExtentPoint32W(pDC->GetSafeHdc(), dots, 1, &step);
        for (int k = 0; k < kDotsInRow; ++k, dx += step.cx) pDC->TextOut(dx, baseline, dots, 1);
    }
    const int h = GetTextHeight(), m = h / 16;
    const int top = yOffset + TwipsToPixels(pDC, zoom, y), bottom = yOffset + TwipsToPixels(pDC, zoom, y + height);
    auto X = [&](int twips) { return Dx(pDC, zoom, xOffset, twips); };
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    const HDC dc = pDC->GetSafeHdc();
    switch (delimiterKind) {
    // Kind 2 draws two bracket shapes: a vertical stroke over the full height at h/4 in from each
    // edge, with short serifs h/8 long pointing inward at the top and bottom.
    case 2: {
        const POINT l[] = {{X(x + 3 * h / 8 - m), top},
                           {X(x + h / 4 - m), top},
                           {X(x + h / 4 - m), bottom},
                           {X(x + 3 * h / 8 - m), bottom}};
        const POINT r[] = {{X(x + width - 3 * h / 8 + m), top},
                           {X(x + width - h / 4 + m), top},
                           {X(x + width - h / 4 + m), bottom},
                           {X(x + width - 3 * h / 8 + m), bottom}};
        ::Polyline(dc, l, 4);
        ::Polyline(dc, r, 4);
        break;
    }
    case 3: {
        // Kind 3 draws each side as an arc of an ellipse whose near edge lies at h/4 - h/16 in
        // from the matrix edge. The arc direction is switched for the arcs and restored
        // afterwards.
        const int previous = ::SetArcDirection(dc, AD_COUNTERCLOCKWISE);
        int a = xOffset + TwipsToPixelsD(pDC, zoom, x + 0.25 * h - 0.0625 * h);
        int e = xOffset + TwipsToPixelsD(pDC, zoom, x + 0.5 * h - 0.0625 * h);
        ::Arc(dc, a, top, a + 4 * (e - a), bottom, e, top, e, bottom);
        a = xOffset + TwipsToPixelsD(pDC, zoom, x + width - 0.25 * h + 0.0625 * h);
        e = xOffset + TwipsToPixelsD(pDC, zoom, x + width - 0.5 * h + 0.0625 * h);
        ::Arc(dc, a - 4 * std::abs(e - a), top, a, bottom, e, bottom, e, top);
        ::SetArcDirection(dc, previous);
        break;
    }
    // Kind 6 draws two plain vertical lines (bars). Other kinds draw no delimiter.
    case 6:
        pDC->MoveTo(X(x + h / 4 - m), top);
        pDC->LineTo(X(x + h / 4 - m), bottom);
        pDC->MoveTo(X(x + width - h / 4 + m), top);
        pDC->LineTo(X(x + width - h / 4 + m), bottom);
        break;
    default: break;
    }
    pen.RestoreSelection(pDC);
}

bool CEqMatrix::HitTestPos(int px, int py, CTextPos& pos) {
    const int h = GetTextHeight();
    // Clicks in the edge band, where the delimiter is drawn (h/2 wide with a delimiter, h/4
    // without), resolve to no position. Elsewhere, a containing cell wins, then the nearest
    // non-dotted cell.
    const int band = delimiterKind ? h / 2 : h / 4;
    if ((px >= x && px < x + band) || (px >= x + width - band && px < x + width)) return false;
    std::vector<CFormulaBox*> candidates;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (IsDottedRow(i)) continue;
            if (Inside(cells[i][j], px, py)) return ResolveIn(cells[i][j], px, py, pos);
            candidates.push_back(cells[i][j]);
        }
    CFormulaBox* nearest = NearestBox(candidates, px, py);
    return nearest && ResolveIn(nearest, px, py, pos);
}

bool CEqMatrix::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    int i = 0, j = 0;
    // Left and right moves stay within the row; at the first or last column they answer false and
    // leave the move to the caller.
    return Locate(box, i, j) && j > 0 && EnterEnd(caret, cells[i][j - 1]);
}

bool CEqMatrix::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    int i = 0, j = 0;
    return Locate(box, i, j) && j + 1 < columns && EnterStart(caret, cells[i][j + 1]);
}

bool CEqMatrix::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    int i = 0, j = 0;
    if (!Locate(box, i, j) || i == 0) return false;
    int target = i - 1;
    // Steps over the dotted row. If that would pass row 0, the move fails.
    if (IsDottedRow(target)) --target;
    return target >= 0 && EnterStart(caret, cells[target][j]);
}

bool CEqMatrix::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    int i = 0, j = 0;
    if (!Locate(box, i, j) || i + 1 >= rows) return false;
    int target = i + 1;
    // Steps over the dotted row the same way; going past the last row fails.
    if (IsDottedRow(target)) ++target;
    return target < rows && EnterStart(caret, cells[target][j]);
}
