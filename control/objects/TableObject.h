// CTableObject: a free-standing table on a page (board object kind 21). The table itself,
// its grid, cells, borders, layout and text editing, is a CTableElement of the text model
// that the object owns and parents; the object places it on the page, routes presses,
// drags and releases into it at table coordinates, draws the cell-range highlight, the
// caret of the current cell and the guide of a border drag, and exchanges blocks of cells,
// whole rows or whole columns with the clipboard.
//
// The selection of cells lives in the page's edit state (current and anchor cell); equal
// ends put the caret in one cell, different ends select the block between them.
//
// Record: the base record of every board object, then the table's record in the same
// record mode. A record whose table record is damaged is refused with the archive's
// exception and leaves the object without a table.
//
// Clipboard block (private format "ORVANTICA40-UNIT"), little-endian: kind (byte: 1 a
// block of cells, 2 whole rows, 3 whole columns), rows (u32), columns (u32), then rows x
// columns text frame records of the cells in row order, in record mode 3.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/drawing/BoardElement.h"
#include "control/base/TableValues.h"

class CTableElement;
class CTableCell;

inline constexpr wchar_t kTableClipboardFormat[] = L"ORVANTICA40-UNIT";

// Kinds of the clipboard block.
enum : BYTE {
    kTableBlockCells = 1,
    kTableBlockRows = 2,
    kTableBlockColumns = 3,
};

// What the clipboard may do with the selection (CanCopy); delete answers a DeleteKind.
enum : int {
    kTableClipText = 1,  // the current cell's text selection
    kTableClipNone = 0,
    kTableClipRange = 3,  // a block of cells
    kTableClipWhole = 4,  // every cell
};

class CTableObject : public CBoardElement {
public:
    // No table until one is loaded, created or handed over; layer 8, wrap 0.
    CTableObject(CDocContext* document, CDocElement* parent);
    ~CTableObject() override;

    CTableElement* GetTable() const override { return m_table; }
    bool GetHeldTextOffset(const CDocElement* text, int& x, int& y) override;
    void MoveTableCaret(PageKey key, bool shift) override;
    bool RelayoutTable(int flag, CSize& size) override;
    bool MakeTableModel(int rows, int columns, CSize& size) override;
    // Takes the table (its parent becomes the object); the old one is deleted. The
    // object's size follows the table's laid-out size.
    void SetTable(CTableElement* table);
    // A new table of rows x columns with the default widths, laid out; false (and no
    // table change) for counts outside the table's limits.
    bool CreateTable(int rows, int columns);
    void SelectWholeTable(CEditState* state) override;
    // Lays the table out again (force: rows may shrink) and gives the object its size;
    // true when the size changed.
    bool FollowTableSize(int force);

    // --- hit test and mouse (page twips) ---------------------------------------------------
    // In this order: the corner button (board mode), the move grip (+-80 twips around the
    // top-left corner), nothing outside the rectangle, the table's own hit code.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    // The grip selects the object with every cell; a press on the table selects the object and
    // hands the press to the table. Other codes: null.
    CDocElement* OnMouseDown(int x, int y, UINT32& hitCode) override;
    // The grip moves the object; a border drag moves its guide; other parts extend the
    // selection in the table. Always 1.
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    // Ends the drag: a border drag changes the widths or heights and the object takes the
    // table's new size; a cell drag leaves the current cell active unless a block is
    // selected. Always 1.
    int OnMouseUp(int x, int y, UINT32 hitCode) override;
    // A double click on a cell or a margin goes to the table; the object when it was taken.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    // --- the board object's operations -------------------------------------------------------
    void ReleaseContent() override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void RegisterFormats(int value) override;
    void MarkMediaUsed(int mode) override;
    bool IsTable() const override { return true; }
    int GetPointsNeeded() override { return 2; }
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    // The drag preview: the grid of 900 x 400 twip cells that fit the dragged rectangle,
    // then the tracker outline.
    void DrawTracking(CDC* pDC, double zoom, CPointList* points) override;
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    int CanCopy() override;
    HGLOBAL CopyContent() override;
    void PasteContent(HGLOBAL block) override;
    int CanDelete() override;
    void DeleteContent() override;
    int CanBackspace() override;
    int HasTextSelection() override;
    int FindNext(CFindState* state) override;
    int IsEditingText() override;
    int IsTextTarget() override { return selected; }
    bool EditProperties() override;
    // The table as RTF rows in place of a picture.
    int ExportRtfPicture(FILE* file, int unused1, int unused2) override;
    int ExportRtfShape(FILE* file, int xOrigin, int yOrigin, int unused1, int unused2) override;

    // --- clipboard block -----------------------------------------------------------------------
    // The block of the selected range: whole columns when it spans every row, else whole
    // rows when it spans every column, else a block of cells. Null without a table or when
    // memory runs out.
    HGLOBAL CopyToGlobal();
    // Reads a block and lets the table paste it at the current cell. A block that is too
    // short, of an unknown kind, with counts outside the table's limits or with a damaged
    // cell record changes nothing (false).
    bool PasteFromGlobal(HGLOBAL block);
    // The same over bytes already in memory.
    bool PasteBlock(const BYTE* bytes, size_t size);
    // Whether PasteBlock would read the block: a whole, well-formed block within the
    // table's limits. The table is not changed.
    bool CheckBlock(const BYTE* bytes, size_t size);

    // True while a row or column border is being dragged.
    bool IsDraggingBorder() const { return m_borderDrag; }

private:
    bool ReadBlockHeader(const BYTE* bytes, size_t size, BYTE& kind, DWORD& rows, DWORD& columns);
    bool GetRange(CCellCoord& topLeft, CCellCoord& bottomRight);
    bool IsSingleCell();
    bool CoversWholeTable();
    CTableCell* CurrentCellOf();

    CTableElement* m_table = nullptr;  // owned
    bool m_borderDrag = false;
};
