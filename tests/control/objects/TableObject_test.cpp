/*
 * Tests the table object through the fixture's helpers: AddTable places a table on the page's
 * list, Type fills a cell and Select sets the current and anchor cells. The record tests store the
 * list, load the bytes into a fresh list on the same document and compare. The mouse tests send
 * presses through either the list or the object and then read the shared selection state. The
 * clipboard tests build blocks of a kind byte and two u32 counts, either through the system
 * clipboard or as raw bytes, and check that a bad block leaves the target's stored bytes
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/drawing/CreateTracker.h"
#include "control/base/HitCodes.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

// Adds nothing to ObjectTest; it only gives these tests their own suite name.
class TableObjectTest : public ObjectTest {};

// Stores every element of the list in the given record mode, so the bytes include the list's own
// framing around the table's record.
Bytes StoreObject(CBoardElementList& list, int mode) {
    return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
}

// Sets the board-mode flag for its lifetime.
class BoardModeOn {
public:
    // The earlier flag is saved before it is set to 1, so the destructor puts back whatever was
    // there rather than clearing it, and a board mode already on stays on.
    BoardModeOn() : m_saved(IsBoardMode()) { SetBoardModeFlag(1); }
    ~BoardModeOn() { SetBoardModeFlag(m_saved); }

private:
    int m_saved;
};

}  // namespace

// --- records ------------------------------------------------------------------------------------

TEST_F(TableObjectTest, RecordsLoadThroughTheFactoryAndStoreTheSameBytes) {
    CTableObject* object = AddTable(3, 2);
    Type(object, 0, 0, L"ab");
    Type(object, 2, 1, L"xyz");
    object->SetCaption(L"Cap", 1);
    object->wrap = 2;
    // Modes 1 and 2 must store back to identical bytes; mode 3 is checked only for size and a new
    // id, because its load renumbers.
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoreObject(*m_list, mode);
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        ASSERT_EQ(copy.GetCount(), 1);
        auto* loaded = dynamic_cast<CTableObject*>(copy.GetElement(0));
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->GetTable(), nullptr);
        // The table inside must point back at the loaded object, not at the object the bytes came
        // from.
        EXPECT_EQ(loaded->GetTable()->GetParent(), loaded);
        EXPECT_EQ(loaded->layer, 8);
        EXPECT_EQ(loaded->GetTable()->rowCount, 3);
        EXPECT_EQ(TextOf(loaded, 2, 1), CString(L"xyz"));
        EXPECT_EQ(loaded->GetCaption(), CString(L"Cap"));
        const Bytes second = StoreObject(copy, mode);
        if (mode == 3) {
            // A clipboard load makes new ids for the object and for every text row.
            EXPECT_EQ(second.size(), first.size());
            EXPECT_NE(loaded->id, object->id);
        } else {
            EXPECT_EQ(second, first);
        }
        // Frees the loaded copy before the next mode, so each round starts from an empty list and
        // the count check of one element holds.
        copy.DeleteAll();
    }
}

TEST_F(TableObjectTest, DamagedRecordsAreRefusedAndLeaveNothingBehind) {
    CTableObject* object = AddTable(2, 2);
    Type(object, 1, 1, L"q");
    const Bytes good = StoreObject(*m_list, 1);
    // Taken as the offset where the table's own data starts in the list's bytes; the cases below
    // read the row count 8 bytes past it and the column count 12 bytes past it.
    const size_t baseBytes = 6 + StoredBytes([&](CArchive& ar) { object->CBoardElement::Store(ar, 1); }).size();
    auto withI32 = [&](size_t at, int32_t value) { return WithValueAt(good, at, value); };
    // Each case either cuts the good bytes short or overwrites one count: 61 rows and 41 columns
    // are one past the largest accepted, and zero or negative counts are refused too.
    ExpectListLoadsRefused(
        {
            {"cut inside the base record", Bytes(good.begin(), good.begin() + 40)},
            {"cut before the table", Bytes(good.begin(), good.begin() + baseBytes)},
            {"cut inside the border lines", Bytes(good.begin(), good.begin() + baseBytes + 30)},
            {"cut inside the last cell", Bytes(good.begin(), good.end() - 3)},
            {"61 rows", withI32(baseBytes + 8, 61)},
            {"no rows", withI32(baseBytes + 8, 0)},
            {"41 columns", withI32(baseBytes + 12, 41)},
            {"negative columns", withI32(baseBytes + 12, -5)},
        },
        1);
}

// --- hit test and mouse ---------------------------------------------------------------------------

TEST_F(TableObjectTest, HitTestFindsCornerGripAndTableParts) {
    // The table's top-left corner is at (1440, 1440). The grip square reaches 80 twips each way
    // from that corner, so (1520, 1520) and (1360, 1390) hit it while (1359, 1440) misses.
    CTableObject* object = AddTable(2, 2, 1440, 1440);
    const CPoint cell = CellCentre(object, 1, 0);
    const int right = object->x + object->cx;
    struct Case {
        const char* what;
        bool board;
        CPoint at;
        UINT32 code;
    };
    const Case cases[] = {
        {"top-left corner", false, CPoint(1440, 1440), hit::kTableGrip},
        {"grip square's far corner", false, CPoint(1440 + 80, 1440 + 80), hit::kTableGrip},
        {"grip square outside the object", false, CPoint(1440 - 80, 1440 - 50), hit::kTableGrip},
        {"just off the grip, outside", false, CPoint(1440 - 81, 1440), hit::kNone},
        {"a cell", false, cell, kTableHitCell},
        {"left margin", false, CPoint(1440 + 50, cell.y), kTableHitLeftMargin},
        {"below the object", false, CPoint(cell.x, object->y + object->cy + 10), hit::kNone},
        {"corner button in board mode", true, CPoint(right + 100, 1440 - 100), hit::kTableCorner},
        {"same point, not board mode", false, CPoint(right + 100, 1440 - 100), hit::kNone},
    };
    // The case's board flag decides whether the corner button beyond the right edge can be hit at
    // all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectHit(object, c.at, c.board, c.code);
    }
}

TEST_F(TableObjectTest, PressDragAndReleaseRouteIntoTheTable) {
    CTableObject* other = AddTable(1, 1, 9000, 6000);
    CTableObject* object = AddTable(3, 3);
    // The other table is selected first so the test can show that a press in this table clears it.
    other->selected = 1;
    Type(object, 1, 1, L"abc");

    // A press in a cell through the page's list: the object alone is selected and the
    // cell has the caret.
    const CPoint a = CellCentre(object, 1, 1);
    UINT32 code = 0;
    EXPECT_EQ(m_list->OnMouseDown(a.x, a.y, code), object);
    EXPECT_EQ(code, kTableHitCell);
    EXPECT_EQ(other->selected, 0);
    EXPECT_EQ(object->selected, 1);
    EXPECT_EQ(State().currentCell, CCellCoord(1, 1));
    EXPECT_EQ(State().anchorCell, CCellCoord(1, 1));
    EXPECT_EQ(State().GetActiveObject(), object->GetTable()->GetCell(1, 1));
    EXPECT_EQ(object->IsEditingText(), 1);

    // Dragging into another cell selects the block; no text has the caret.
    const CPoint b = CellCentre(object, 2, 2);
    EXPECT_EQ(object->OnMouseMove(b.x, b.y, code), 1);
    EXPECT_EQ(object->OnMouseUp(b.x, b.y, code), 1);
    EXPECT_EQ(State().anchorCell, CCellCoord(1, 1));
    EXPECT_EQ(State().currentCell, CCellCoord(2, 2));
    EXPECT_EQ(State().GetActiveObject(), nullptr);
    EXPECT_EQ(object->IsEditingText(), 0);

    // The grip selects every cell and moves the object with the drag.
    code = 0;
    // A point 10 twips inside the top-left corner falls in the grip. A grip press selects from
    // (0,0) to (2,2) and leaves no cell editing text.
    EXPECT_EQ(object->OnMouseDown(object->x + 10, object->y + 10, code), object);
    EXPECT_EQ(code, hit::kTableGrip);
    EXPECT_EQ(State().anchorCell, CCellCoord(0, 0));
    EXPECT_EQ(State().currentCell, CCellCoord(2, 2));
    EXPECT_EQ(State().GetActiveObject(), nullptr);
    // The pointer moves 300 and 200 twips from the press, and the object follows by the same
    // amounts: 1440 + 300 and 1440 + 200.
    object->OnMouseMove(object->x + 310, object->y + 210, code);
    EXPECT_EQ(object->x, 1440 + 300);
    EXPECT_EQ(object->y, 1440 + 200);
}

TEST_F(TableObjectTest, ColumnBorderDragResizesTableObjectAndCaption) {
    CTableObject* object = AddTable(2, 2);
    object->SetCaption(L"Cap", 1);
    const int oldWidth = object->cx;
    ASSERT_EQ(object->GetTable()->width, oldWidth);
    CTableCell* first = object->GetTable()->GetCell(0, 0);
    // The border is the first cell's right edge in page twips: the object's x, plus the cell's x
    // inside the table, plus its width.
    const int border = object->x + first->x + first->cellWidth;
    const int y = CellCentre(object, 0, 0).y;

    UINT32 code = 0;
    EXPECT_EQ(m_list->OnMouseDown(border, y, code), object);
    EXPECT_EQ(code, kTableHitColumnBorder);
    EXPECT_TRUE(object->IsDraggingBorder());
    // While dragging, only the shared drag point follows the pointer; the widths change at the
    // release.
    object->OnMouseMove(border + 300, y, code);
    EXPECT_EQ(State().dragPoint, CPoint(border + 300, y));
    EXPECT_EQ(object->cx, oldWidth) << "the border moves at the release";
    // On release, the 300-twip move is added to the table's width, the object's cx and the caption
    // frame's width together.
    object->OnMouseUp(border + 300, y, code);
    EXPECT_FALSE(object->IsDraggingBorder());
    EXPECT_EQ(object->GetTable()->width, oldWidth + 300);
    EXPECT_EQ(object->cx, oldWidth + 300);
    ASSERT_NE(object->GetCaptionFrame(), nullptr);
    EXPECT_EQ(object->GetCaptionFrame()->width, oldWidth + 300);
}

TEST_F(TableObjectTest, ClipAndDeleteKindsFollowTheSelection) {
    CTableObject* object = AddTable(3, 3);
    Type(object, 0, 0, L"ab");
    struct Case {
        const char* what;
        CCellCoord current, anchor;
        int clip, remove, backspace;
    };
    // Expected CanCopy, CanDelete and CanBackspace values for each selection. Cell (0,0) holds
    // "ab", so a caret there can delete while a caret in an empty cell can do nothing.
    const Case cases[] = {
        {"caret before text", {0, 0}, {0, 0}, 0, 1, 0},
        {"caret in an empty cell", {1, 1}, {1, 1}, 0, 0, 0},
        {"every cell", {2, 2}, {0, 0}, 4, 2, 0},
        {"every row of one column", {2, 1}, {0, 1}, 3, 3, 0},
        {"every column of one row", {1, 0}, {1, 2}, 3, 3, 0},
        {"a block", {0, 0}, {1, 1}, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(object, c.current, c.anchor);
        EXPECT_EQ(object->CanCopy(), c.clip);
        EXPECT_EQ(object->CanDelete(), c.remove);
        EXPECT_EQ(object->CanBackspace(), c.backspace);
    }
    // A text selection in the current cell copies as text.
    Select(object, {0, 0}, {0, 0});
    CTableCell* cell = object->GetTable()->GetCell(0, 0);
    // Selecting the whole cell text from end to start gives a text selection in the current cell,
    // which makes copy and backspace possible.
    cell->SetSelection(cell->GetEndPos(), cell->GetStartPos());
    EXPECT_EQ(object->CanCopy(), 1);
    EXPECT_EQ(object->CanBackspace(), 1);

    // Clearing a block empties its cells only.
    Type(object, 2, 2, L"keep");
    // The block from (0,0) to (1,1) is cleared, and cell (2,2) lies outside it, so its "keep"
    // survives.
    Select(object, {1, 1}, {0, 0});
    object->DeleteContent();
    EXPECT_EQ(TextOf(object, 0, 0), CString(L""));
    EXPECT_EQ(TextOf(object, 2, 2), CString(L"keep"));
}

// --- clipboard block --------------------------------------------------------------------------------

namespace {

// Layout of a copied block's header: the kind in byte 0, rows in bytes 1 to 4 and columns in bytes
// 5 to 8. The struct's own padding does not matter, because HeaderOf copies each field from its
// fixed offset.
struct BlockHeader {
    BYTE kind;
    uint32_t rows, columns;
};

// Locks the block only long enough to copy its nine header bytes; the block must hold at least
// that many.
BlockHeader HeaderOf(HGLOBAL block) {
    BlockHeader h{};
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    h.kind = p[0];
    memcpy(&h.rows, p + 1, 4);
    memcpy(&h.columns, p + 5, 4);
    GlobalUnlock(block);
    return h;
}

// Copies the whole allocation, as GlobalSize reports it, so tests can edit the bytes and feed them
// back.
Bytes BytesOf(HGLOBAL block) {
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    Bytes b(p, p + GlobalSize(block));
    GlobalUnlock(block);
    return b;
}

}  // namespace

TEST_F(TableObjectTest, CopiedBlockKindFollowsTheRange) {
    CTableObject* object = AddTable(4, 3);
    struct Case {
        const char* what;
        CCellCoord current, anchor;
        BlockHeader header;
    };
    // A range that spans every row is written as whole columns, even when it also spans every
    // column. For example, anchor (3,2) with current (0,1) covers all 4 rows of columns 1 and 2,
    // so the block is columns with counts 4 and 2.
    const Case cases[] = {
        {"every cell", {3, 2}, {0, 0}, {kTableBlockColumns, 4, 3}},
        {"whole columns", {0, 1}, {3, 2}, {kTableBlockColumns, 4, 2}},
        {"whole rows", {1, 0}, {2, 2}, {kTableBlockRows, 2, 3}},
        {"a block", {1, 1}, {2, 2}, {kTableBlockCells, 2, 2}},
        {"one cell", {2, 1}, {2, 1}, {kTableBlockCells, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(object, c.current, c.anchor);
        HGLOBAL block = object->CopyToGlobal();
        ASSERT_NE(block, nullptr);
        const BlockHeader h = HeaderOf(block);
        EXPECT_EQ(h.kind, c.header.kind);
        EXPECT_EQ(h.rows, c.header.rows);
        EXPECT_EQ(h.columns, c.header.columns);
        GlobalFree(block);
    }
}

TEST_F(TableObjectTest, BlockRoundTripThroughTheClipboardPastesCellsAtTheCurrentCell) {
    CTableObject* source = AddTable(3, 3);
    Type(source, 0, 0, L"a");
    Type(source, 0, 1, L"b");
    Type(source, 1, 0, L"c");
    Type(source, 1, 1, L"d");
    Select(source, {1, 1}, {0, 0});
    HGLOBAL block = source->CopyContent();
    ASSERT_NE(block, nullptr);

    // Through the system's clipboard under the private format, as the page does.
    const UINT format = RegisterClipboardFormatW(kTableClipboardFormat);
    ASSERT_NE(format, 0u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once SetClipboardData succeeds, the system owns the block, which is why the test never frees
    // it.
    ASSERT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();

    CTableObject* target = AddTable(3, 3, 6000, 1440);
    // The pasted block's top-left lands at the current cell (1,1), so "a" goes to (1,1) and "d" to
    // (2,2).
    Select(target, {1, 1}, {1, 1});
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The returned handle belongs to the clipboard, so it is used before CloseClipboard.
    HGLOBAL pasted = GetClipboardData(format);
    ASSERT_NE(pasted, nullptr);
    target->PasteContent(pasted);
    CloseClipboard();

    const wchar_t* expected[3][3] = {{L"", L"", L""}, {L"", L"a", L"b"}, {L"", L"c", L"d"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(TextOf(target, r, c), CString(expected[r][c])) << r << "," << c;
}

TEST_F(TableObjectTest, MalformedBlocksChangeNothing) {
    CTableObject* source = AddTable(2, 2);
    Type(source, 0, 0, L"a");
    Type(source, 1, 1, L"b");
    Select(source, {1, 1}, {0, 0});
    HGLOBAL block = source->CopyToGlobal();
    const Bytes good = BytesOf(block);
    GlobalFree(block);

    auto header = [&](BYTE kind, uint32_t rows, uint32_t columns) {
        Bytes b = good;
        b[0] = kind;
        memcpy(&b[1], &rows, 4);
        memcpy(&b[5], &columns, 4);
        return b;
    };
    // Keeps the nine-byte header and sets every record byte after it to 0xFF.
    Bytes garbled = good;
    for (size_t i = 9; i < garbled.size(); ++i) garbled[i] = 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // "more cells than records" claims 3 x 2 = 6 cells when the 2 x 2 source wrote only 4. "counts
    // that overflow" multiplies to more than 32 bits can hold.
    const std::vector<Case> cases = {
        {"empty", Bytes()},
        {"shorter than its header", Bytes(good.begin(), good.begin() + 8)},
        {"unknown kind", header(7, 2, 2)},
        {"kind 0", header(0, 2, 2)},
        {"no rows", header(kTableBlockCells, 0, 2)},
        {"61 rows", header(kTableBlockCells, 61, 1)},
        {"41 columns", header(kTableBlockCells, 1, 41)},
        {"counts that overflow", header(kTableBlockCells, 0xFFFFFFFFu, 0xFFFFFFFFu)},
        {"more cells than records", header(kTableBlockCells, 3, 2)},
        {"last record cut", Bytes(good.begin(), good.end() - 2)},
        {"garbled records", garbled},
    };
    CTableObject* target = AddTable(3, 3, 6000, 1440);
    Type(target, 1, 1, L"old");
    Type(target, 2, 2, L"kept");
    Select(target, {1, 1}, {1, 1});
    // The target's bytes are stored once before any case, so a paste that changed even part of the
    // table shows up as a difference.
    const Bytes before = StoredBytes([&](CArchive& ar) { target->Store(ar, 2); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(target->PasteBlock(c.bytes.data(), c.bytes.size()));
        // An empty case still gets a one-byte allocation, so PasteContent receives a real handle;
        // the same bytes go through both PasteBlock and PasteContent.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, c.bytes.empty() ? 1 : c.bytes.size());
        if (!c.bytes.empty()) {
            memcpy(GlobalLock(memory), c.bytes.data(), c.bytes.size());
            GlobalUnlock(memory);
        }
        target->PasteContent(memory);
        GlobalFree(memory);
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { target->Store(ar, 2); }), before);
    }
}

TEST_F(TableObjectTest, RowsPastedIntoAFullTableInsertNothing) {
    CTableObject* source = AddTable(2, 1);
    Select(source, {1, 0}, {0, 0});
    HGLOBAL block = source->CopyToGlobal();
    // A source that spans every row is copied as whole columns, and the kind byte is then
    // rewritten so the same two cells paste as two rows.
    ASSERT_EQ(HeaderOf(block).kind, kTableBlockColumns);
    // The same cells as whole rows.
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    p[0] = kTableBlockRows;
    GlobalUnlock(block);

    // Inserting two rows into 59 would give 61, one more than a table may have, so nothing is
    // inserted. The 2-row table below grows to 4.
    CTableObject* full = AddTable(59, 1, 6000, 0);
    Select(full, {0, 0}, {0, 0});
    full->PasteContent(block);
    EXPECT_EQ(full->GetTable()->rowCount, 59);

    CTableObject* roomy = AddTable(2, 1, 9000, 0);
    Select(roomy, {0, 0}, {0, 0});
    roomy->PasteContent(block);
    EXPECT_EQ(roomy->GetTable()->rowCount, 4);
    GlobalFree(block);
}

// --- creation -----------------------------------------------------------------------------------

TEST_F(TableObjectTest, CreationTrackerBuildsTheGridOfTheDrag) {
    CDC screen;
    screen.Attach(GetDC(nullptr));
    // The screen's vertical dpi turns twips into pixels as twips * dpi / 1440; at 96 dpi, 4500
    // twips is 300 pixels.
    const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    ReleaseDC(nullptr, screen.Detach());
    auto pixels = [&](int twips) { return twips * dpi / 1440; };
    struct Case {
        const char* what;
        double zoom;
        int dx, dy;
        int rows, columns;
    };
    // The drag counts at least 100 pixels each way.
    const Case cases[] = {
        {"a small drag", 1.0, 20, 20, 1500 / 400, 1},
        {"one cell at twice the size gives 3 x 3", 2.0, 20, 20, 3, 3},
        {"five columns and seven rows", 1.0, pixels(4500) + 1, pixels(3000) + 1, 7, 5},
        {"a wide drag", 1.0, pixels(9000) + 1, 10, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zoom is set on the shared state before the tracker is made, and the tracker reads it
        // when it sizes the grid.
        State().zoom = c.zoom;
        CCreateTracker tracker(m_doc.doc(), CreateBoardElement(kKindTable, m_list));
        tracker.Begin(100, 100);
        tracker.Move(100 + c.dx, 100 + c.dy);
        ASSERT_TRUE(tracker.AddPoint(100 + c.dx, 100 + c.dy));
        tracker.Finish();
        // Taking the detached element frees each case's table, because the tracker no longer owns
        // it.
        std::unique_ptr<CBoardElement> made(tracker.DetachElement());
        auto* object = dynamic_cast<CTableObject*>(made.get());
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetTable(), nullptr);
        EXPECT_EQ(object->GetTable()->rowCount, c.rows);
        EXPECT_EQ(object->GetTable()->columnCount, c.columns);
        EXPECT_EQ(object->cx, object->GetTable()->width);
        EXPECT_EQ(object->cy, object->GetTable()->height);
    }
}

TEST_F(TableObjectTest, CellTextsKnowTheirPageOffset) {
    CTableObject* object = AddTable(2, 2, 2000, 3000);
    CTableCell* cell = object->GetTable()->GetCell(1, 1);
    EXPECT_EQ(TableObjectOfCellText(cell), object);
    EXPECT_EQ(TableObjectOfCellText(object->GetTable()), nullptr);
    // A cell's text offset in the page is the object's position (2000, 3000) plus the text's place
    // inside the table.
    EXPECT_EQ(TextOffsetInPage(cell), CPoint(2000 + cell->textX, 3000 + cell->textY));
    int rows = 0, columns = 0;
    EXPECT_TRUE(TableObjectGrid(object, rows, columns));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
}

TEST_F(TableObjectTest, RtfExportWritesTableRowsInPlaceOfAPicture) {
    CTableObject* object = AddTable(2, 3);
    Type(object, 1, 2, L"z");
    for (int shape : {0, 1}) {
        SCOPED_TRACE(shape);
        FILE* file = tmpfile();
        ASSERT_NE(file, nullptr);
        // Both export paths must write the table as real rows: one "\row" marker per table row, no
        // picture or shape group, and the cell text kept.
        EXPECT_EQ(shape ? object->ExportRtfShape(file, 0, 0, 0, 0) : object->ExportRtfPicture(file, 0, 0), 1);
        std::string text;
        // tmpfile's file is removed by fclose, so nothing is left on disk.
        rewind(file);
        for (int c; (c = fgetc(file)) != EOF;) text += (char)c;
        fclose(file);
        size_t rows = 0;
        for (size_t at = text.find("\\row\n"); at != std::string::npos; at = text.find("\\row\n", at + 1)) ++rows;
        EXPECT_EQ(rows, 2u);
        EXPECT_EQ(text.find("\\pict"), std::string::npos);
        EXPECT_EQ(text.find("\\shp"), std::string::npos);
        EXPECT_NE(text.find("z"), std::string::npos);
    }
}
