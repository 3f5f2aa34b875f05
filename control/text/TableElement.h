// CTableElement: the table of the text model (kind 3), a grid of text cells with a border
// line on every cell edge. The board's table object owns one and is its parent; it draws
// the table, routes the mouse to it and stores it after its own record.
//
// Grid invariants: every position inside rowCount x columnCount holds a cell; a merged cell
// fills every position of its span rectangle; spans never overlap. A cell is visited once
// in reading order at its origin (firstRow, firstColumn) and is kept (stored, deleted) once,
// at its storage anchor (lastRow, lastColumn). horizontalLines (r, c) is the top edge of
// row r over column c (r = rowCount is the bottom edge); verticalLines (r, c) is the left
// edge of column c in row r (c = columnCount is the right edge). Segments inside merged
// cells stay in the grids and are not drawn.
//
// Lengths are twips in table coordinates; a margin of 105 twips surrounds the cells. Column
// widths and row heights are not kept: they are read back from the cells.
//
// The cell selection (currentCell, anchorCell) lives in the page's edit state; a table
// whose document has no current page (one being built by an import) keeps its own pair.
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>
#include "control/base/DocElement.h"
#include "control/base/CharFormat.h"
#include "control/base/HitCodes.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/base/TableValues.h"

class CUserPort;

class CArchive;
class CDC;
class CPenRun;
class CTextContext;

constexpr int kTableMaxRows = 60;
constexpr int kTableMaxColumns = 40;
constexpr int kTableLineRows = 61;
constexpr int kTableLineColumns = 41;
constexpr int32_t kTableMargin = 105;
constexpr int32_t kNewColumnWidth = 900;
constexpr int32_t kNewRowHeight = 400;
// Line coordinates lie 5 twips above and left of the cell edges.
constexpr int32_t kTableLineOrigin = 100;
// A press this close to a row or column boundary grabs the border.
constexpr int32_t kTableBorderGrab = 60;

// Hit codes of the table's own parts (group 4 of the board's hit codes; the table object
// adds its grip). Margins are the 105-twip bands around the cells.
constexpr uint32_t kTableHitLeftMargin = hit::kTableLeftMargin;
constexpr uint32_t kTableHitRightMargin = hit::kTableRightMargin;
constexpr uint32_t kTableHitTopMargin = hit::kTableTopMargin;
constexpr uint32_t kTableHitBottomMargin = hit::kTableBottomMargin;
constexpr uint32_t kTableHitRowBorder = hit::kTableRowBorder;
constexpr uint32_t kTableHitColumnBorder = hit::kTableColumnBorder;
constexpr uint32_t kTableHitCell = hit::kTableCell;

class CTableElement : public CDocElement {
public:
    CTableElement(CDocContext* document, CDocElement* parent);
    ~CTableElement() override;

    // --- grid and storage --------------------------------------------------------------
    // Deletes every cell (once, at its anchor) and every line; leaves all entries null. A
    // cell that was the page's active text is no longer active.
    void ClearGrid();
    // A fresh grid of new 400-twip rows; columnWidths holds `columns` widths or is null
    // (900 each); a negative width counts as 0 and an absurdly large one is cut down.
    // Columns then widen to their text and rows grow to it. False, and the table unchanged,
    // for counts outside 1..60 rows or 1..40 columns.
    bool Create(int rows, int columns, const int32_t* columnWidths);
    // The table record; mode is the record mode of the enclosing store, handed on to the
    // cells. Load expects a fresh table. A record whose counts lie outside 1..60 rows and
    // 1..40 columns, whose cells are not written at their anchors, or whose spans leave the
    // grid, overlap or leave positions uncovered is damaged: Load throws the archive's
    // exception (as it does for a short record) and leaves the table empty (0 x 0).
    void Load(CArchive& ar, int mode);
    void Store(CArchive& ar, int mode);
    // Each cell once, at its anchor; both answer rowCount.
    int RegisterFormats(int mode);
    int CollectMedia(int mode);

    // Positions are not checked: callers stay inside the 60 x 40 grid.
    CTableCell* GetCell(int row, int column) const { return GridAt(m_cells, row * kTableMaxColumns + column); }
    CTableCell* GetCellAt(CCellCoord coord) const { return GetCell(coord.row, coord.column); }
    CBorderLine* GetHorizontalLine(int row, int column) const {
        return GridAt(m_hLines, row * kTableLineColumns + column);
    }
    CBorderLine* GetVerticalLine(int row, int column) const {
        return GridAt(m_vLines, row * kTableLineColumns + column);
    }

    // --- layout and drawing ------------------------------------------------------------
    // Column c's width: from the left edge of c to the right edge of the first cell, from
    // the top, that ends in c; 0 when every cell of c continues to the right. Rows alike.
    std::vector<int32_t> GetColumnWidths() const;
    std::vector<int32_t> GetRowHeights() const;
    // width and height from the cell at the last row and column, plus the margin.
    void UpdateSize();
    void ClearTouched(int flag);
    // Rows firstRow up to but not including endRow, columns likewise.
    void SetTouchedRange(int flag, int firstRow, int firstColumn, int endRow, int endColumn);
    // Makes the cell at the position large enough for its text: the given column widens,
    // the given row grows (with force it may also shrink).
    void FitCell(int row, int column, int force);
    void FitCellAt(CCellCoord coord) { FitCell(coord.row, coord.column, 0); }
    void WidenColumn(int32_t oldWidth, int32_t newWidth, int row, int column);
    // Nothing changes when a cell of the row would get a negative height.
    void ResizeRow(int32_t oldHeight, int32_t newHeight, int row, int column);
    // Grows the row above the boundary (1 to rowCount) so its cells hold their text.
    void GrowRowToFit(int boundary);
    // Fits every cell, grows every row to its text, updates the size. Rows shrink only
    // with force.
    void RecalcLayout(int force);
    // Cell texts and border lines, the table's top-left corner at (originX, originY) in
    // pixels. No backgrounds; the selection and drag feedback are the table object's.
    void Draw(CDC* pDC, double zoom, int originX, int originY, int mode, CTextContext* tc);
    // Nothing for a missing line or a line of style 1. The pen stays selected for the
    // next line; the caller releases it.
    void DrawBorderLine(CDC* pDC, double zoom, int x1, int y1, int x2, int y2, const CBorderLine* line, int originX,
                        int originY, CPenRun& pen);

    // --- rows and columns, at the edit state's currentCell -------------------------------
    // A row below (a column right of) the current cell: 400 high (900 wide), crossing
    // merged cells grow, border lines copied from their neighbours. Refused (false) from
    // 59 rows (39 columns), which leaves the grid its spare row (column) for the shift.
    bool InsertRow();
    bool InsertColumn();
    // Deletes the current row (column); merged cells that cross it shrink. Then the grid
    // is folded, the selection collapses onto the current cell, clamped to the grid, and
    // the table is laid out again. Refused (false) for a table of one row (column).
    bool DeleteRow();
    bool DeleteColumn();
    // Folds columns and rows that carry no cell boundary of their own (they lie inside
    // merged cells only) into their neighbour; no cell rectangle changes.
    void NormaliseGrid();

    // --- merging and splitting -----------------------------------------------------------
    // A block of at least two whole cells that is not the whole table.
    bool CanMergeCells();
    // One cell over the block holding the texts of its cells in reading order, the caret
    // at its start; then the grid is folded and laid out again. False (nothing changed)
    // when CanMergeCells is false.
    bool MergeCells();
    // A single cell, and room for one more row or one more column.
    bool CanSplitCell();
    // Asks the Split Cell dialog for the numbers of rows and columns, then splits (see
    // SplitCellInto). False when nothing changed.
    bool SplitCell(CUserPort& port);
    bool SplitCell();  // through the installed user port
    // Splits the current cell into rows x columns pieces: a merged cell along the grid lines
    // it spans (the number must divide its span), a single row or column by adding grid
    // rows or columns below or right of it (pieces at least 400 high, 290 wide; the line
    // grids shift with their rows and columns). The cell keeps its text as the top-left
    // piece. False, and nothing changed, for numbers BuildSplitChoices does not offer.
    bool SplitCellInto(int rows, int columns);
    // The numbers offered for one axis: 1 to room for a span of 1 (none when room is 0 or
    // less), the divisors of the span otherwise.
    static int BuildSplitChoices(int span, int room, std::vector<uint16_t>& choices);
    // A default line at every used position of both grids that holds none.
    void FillMissingBorders();

    // --- cell formatting and borders ------------------------------------------------------
    // Targets: every cell of the table (all), else the current cell when the selection is
    // one cell, else every cell whose origin lies in the selected block. A single cell
    // changes its own selection (or the format of its next text); every other target
    // changes its whole text and keeps its caret and selection. Cells then fit their text.
    void ApplyFormatChange(bool all, CFormatChange change);
    void SetLineSpacing(bool all, uint8_t step);
    void SetAlignment(bool all, uint8_t alignment);
    // Places the target texts again (16 top, 32 centre, 64 bottom); no cell changes size.
    void SetVerticalAlign(bool all, uint8_t value);
    // The whole texts of the targets: elements that carry a line colour or line style.
    bool CellsHaveLineColor(bool all);
    void ApplyLineColor(bool all, uint32_t colour);
    bool CellsHaveLineStyle(bool all);
    void ApplyLineStyle(bool all, int style);
    // The cell border dialog on the selected cells (an inner line is offered only where the
    // block has a boundary of that direction). After OK with changed lines the page records
    // its undo step once, then the lines are written, hidden segments inside merged cells
    // included; an inner line the dialog did not offer is left as it is. True when lines
    // changed. The caller redraws.
    bool EditBorders();
    // The value the dialog starts from, and writing a value back, for the selection.
    CCellBorders GetSelectionBorders();
    void SetSelectionBorders(const CCellBorders& borders);

    // --- exchange ------------------------------------------------------------------------
    // A block of the clipboard: rows x columns text frame records (mode 3) in row-major
    // order, read into the cells from currentCell on; records that fall outside the table
    // are read into a discarded cell, a merged cell takes the last record that falls on it.
    // Pasted texts keep their cells' own frame width. Counts outside 1..60 rows or 1..40
    // columns, or more records than the archive can hold, are refused before anything is
    // read; a damaged record ends the paste (what was read stays). False then.
    bool PasteCells(CArchive& ar, int rows, int columns);
    // New rows below the current cell (columns right of it), as many as the block has and
    // the grid allows, then the whole block pasted from the first new row (column); the
    // pasted rows (columns) stay selected. Nothing, and false, when the table is full.
    bool PasteRows(CArchive& ar, int rows, int columns);
    bool PasteColumns(CArchive& ar, int rows, int columns);
    // Import: joins the cells of the row whose flag (one byte per column) is nonzero with
    // the cell to their left; column 0's flag is ignored. Cells that do not share the row
    // span of their left neighbour are left apart.
    void MergeRowCells(int row, const uint8_t* flags);
    // Import: the cell that takes the next imported text. With mergeUp (below row 0) the
    // cell joins the cell above when both cover the same columns, and that cell is the
    // answer; otherwise the cell gets the alignment of its text and its vertical alignment.
    // Null for a position outside the table.
    CTableCell* SelectCell(int row, int column, uint8_t alignment, uint8_t verticalAlign, int mergeUp);
    // Each cell once, at its anchor, registers what its text needs in the export's tables.
    void CollectRtfFonts(CRtfFontTable* fonts);
    void CollectRtfColors(CRtfColorTable* colours);
    // The table (the block's rows and columns) as RTF rows; both answer 1.
    int WriteRtf(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours);
    int WriteRtfRows(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours, CCellCoord topLeft,
                     CCellCoord bottomRight);
    // One step of the document's search: the cells in reading order, from the cell where
    // the search stands when it stands in this table. The first cell that matches becomes
    // the current cell, its text selection showing the match.
    bool FindNext(CFindState& state);

    // --- cell selection ------------------------------------------------------------------
    // The block between the cells at currentCell and anchorCell: the smaller first row and
    // column and the larger last row and column of the two cells.
    void GetSelectionRange(CCellCoord& topLeft, CCellCoord& bottomRight);
    // The cell at currentCell becomes the active text when it equals anchorCell, otherwise
    // no text is active.
    void ActivateCurrentCell();
    // The cell becomes the single selected cell (at its origin) and the active text;
    // nothing for a cell that is not in the table.
    void SelectCellObject(CTableCell* cell);
    // Some cell's text has a selection of its own.
    bool HasTextSelection();

    // --- mouse, in table twips (the table object subtracts its position) -----------------
    // The row (column) under the coordinate by the derived sizes; a coordinate before the
    // grid gives the first, one after it the last.
    int RowAt(int y) const;
    int ColumnAt(int x) const;
    using CDocElement::HitTest;
    using CDocElement::OnDblClick;
    using CDocElement::OnMouseDown;
    using CDocElement::OnMouseMove;
    using CDocElement::OnMouseUp;
    // The part under the point, without side effects; 0 in the corners of the margin band.
    uint32_t HitTest(int x, int y);
    // Acts on the part: a cell takes the press (its caret), a margin selects a row or a
    // column, a border press remembers the boundary for the release. The code is also
    // kept in the edit state, where the moves and the release read it. With shift a press
    // on another cell than the anchor cell extends the cell range to it.
    uint32_t OnMouseDown(int x, int y, bool shift = false);
    void OnMouseMove(int x, int y);
    // A border drag changes the border here, at the release, never during the drag.
    void OnMouseUp(int x, int y);
    // Nonzero when the double click was taken (by a margin, a corner, or an element of a
    // cell's text).
    int OnDblClick(int x, int y);
    void ClickCell(int x, int y, bool shift = false);
    void SelectRowAt(int x, int y);
    void SelectColumnAt(int x, int y);
    void ExtendCellSelection(int x, int y);
    // Moves the boundary (1 to rowCount, 1 to columnCount) to the coordinate; a row (a
    // column) shrinks no further than its tallest text (widest element) plus 80.
    void DragRowBorder(int y, int boundary);
    void DragColumnBorder(int x, int boundary);

    // --- caret keys ----------------------------------------------------------------------
    // Inside the cell while its caret can move, else to the neighbouring cell (Shift makes
    // or changes a block, no Shift collapses it).
    void MoveCaretLeft(bool shift);
    void MoveCaretRight(bool shift);
    void MoveCaretUp(bool shift);
    void MoveCaretDown(bool shift);
    // Collapse the block onto the current cell and move within its text.
    void CellMoveToStart(bool shift);
    void CellMoveToEnd(bool shift);
    void CellMoveToLineStart(bool shift);
    void CellMoveToLineEnd(bool shift);

    CCellCoord GetCurrentCell() { return CurrentCell(); }
    CCellCoord GetAnchorCell() { return AnchorCell(); }
    void SetCellSelection(CCellCoord current, CCellCoord anchor) {
        CurrentCell() = current;
        AnchorCell() = anchor;
    }

    int32_t rowCount = 0;
    int32_t columnCount = 0;
    int32_t width = 0;
    int32_t height = 0;

protected:
    CTableCell*& CellRef(int row, int column) { return GridRef(m_cells, row * kTableMaxColumns + column); }
    CBorderLine*& HLineRef(int row, int column) { return GridRef(m_hLines, row * kTableLineColumns + column); }
    CBorderLine*& VLineRef(int row, int column) { return GridRef(m_vLines, row * kTableLineColumns + column); }
    // Deletes a cell of the table; the page's active text no longer points at it.
    void DeleteCell(CTableCell* cell);
    void FreeGrid(bool releaseActive);
    CCellCoord& CurrentCell();
    CCellCoord& AnchorCell();
    // Collapses the block onto the current cell and runs the caret move in its text.
    void MoveInCurrentCell(void (CParagraph::*move)(bool), bool shift);
    // Left edge of column (top of row) `index` from derived widths (heights).
    static int32_t EdgeOf(const std::vector<int32_t>& sizes, int index);
    bool IsInGrid(CCellCoord coord) const {
        return coord.row >= 0 && coord.row < rowCount && coord.column >= 0 && coord.column < columnCount;
    }
    void FoldColumns(int n, int j);
    void FoldRows(int n, int j);
    // k new grid rows below row r (columns right of column c): cells below move by extra,
    // cells crossing the row grow by it; the line grids shift and the new lines copy
    // their neighbours.
    void AddGridRows(int r, int k, int32_t extra);
    void AddGridColumns(int c, int k, int32_t extra);
    // The formatting targets with the position each is fitted at.
    std::vector<std::pair<CCellCoord, CTableCell*>> TargetCells(bool all);
    template <class Change>
    void ApplyToTargets(bool all, Change change);
    enum class CaretKey { Left, Right, Up, Down };
    void MoveCaretKey(CaretKey key, bool shift);
    // Where a border test leads: a border hit or a cell click.
    uint32_t BorderTest(int x, int y, int* boundary) const;
    bool IsInCellArea(int x, int y) const {
        return x >= kTableMargin && x <= width - kTableMargin && y >= kTableMargin && y <= height - kTableMargin;
    }

    // The grids, row by row at the full grid's stride, hold only as far as the table has
    // reached: a small table takes little memory. A place beyond reads as empty; taking a
    // reference to it makes room, and references to the other places stay valid.
    template <class T>
    static T* GridAt(const std::deque<T*>& grid, int index) {
        return index >= 0 && (size_t)index < grid.size() ? grid[(size_t)index] : nullptr;
    }
    template <class T>
    static T*& GridRef(std::deque<T*>& grid, int index) {
        if ((size_t)index >= grid.size()) grid.resize((size_t)index + 1, nullptr);
        return grid[(size_t)index];
    }
    std::deque<CTableCell*> m_cells;
    std::deque<CBorderLine*> m_hLines;
    std::deque<CBorderLine*> m_vLines;
    CCellCoord m_ownCurrent;
    CCellCoord m_ownAnchor;
};
