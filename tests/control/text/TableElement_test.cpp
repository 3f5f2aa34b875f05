/*
 * Checks a table element's grid: Create must lay out cells and border lines from row and column
 * counts, Store must write a fixed byte layout, and Load must read that layout back or refuse it.
 * The tests build tables through the fixture, store them with Stored, and read raw 32-bit fields
 * at computed offsets. CellsOffset gives where cell entries begin, after the header and line
 * records. Merged cells are round-tripped through every record mode. Damaged or cut copies of
 * stored bytes must be refused and leave an empty, sound grid.
 */
#include <gtest/gtest.h>

#include "tests/control/text/TableFixture.h"

namespace {

class TableGridTest : public TableFixture {
protected:
    // Offset of the first cell entry of a table record.
    static size_t CellsOffset(int rows, int columns) {
        // The 16 header bytes hold width, height, row count and column count. Each line record is
        // 8 bytes, with (rows + 1) x columns horizontal and rows x (columns + 1) vertical lines.
        // For 3 x 2 that is 16 + 8 x (8 + 9) = 152.
        return 16 + 8 * (size_t)((rows + 1) * columns + rows * (columns + 1));
    }
    static int32_t I32At(const Bytes& b, size_t offset) {
        // Reading through memcpy means offsets need no alignment, and the value comes out in host
        // byte order.
        int32_t v;
        memcpy(&v, b.data() + offset, 4);
        return v;
    }
    static void SetI32At(Bytes& b, size_t offset, int32_t v) { memcpy(b.data() + offset, &v, 4); }
    // Defaults to file mode; callers pass kRecordUndo or kRecordClipboard to compare the other
    // modes.
    Bytes Stored(CTableElement& t, int mode = kRecordFile) {
        return StoredBytes([&](CArchive& ar) { t.Store(ar, mode); });
    }
};

TEST_F(TableGridTest, CreateBuildsCellsAndLines) {
    // Expected sizes follow 900 per default column, 400 per row and a margin of 105 on each side.
    // For 3 x 3 that is 3 x 900 + 210 = 2910 by 3 x 400 + 210 = 1410, and the mixed widths give
    // 500 + 1200 + 300 + 210 = 2210. The 60 x 40 case is the largest grid Create accepts.
    const int32_t mixed[] = {500, 1200, 300};
    struct Case {
        int rows, columns;
        const int32_t* widths;
        int32_t wantWidth, wantHeight;
    } cases[] = {
        {3, 3, nullptr, 2910, 1410},
        {1, 1, nullptr, 1110, 610},
        {2, 3, mixed, 2210, 1010},
        {60, 40, nullptr, 40 * 900 + 210, 60 * 400 + 210},
    };
    for (const Case& c : cases) {
        auto t = Table(c.rows, c.columns, c.widths);
        EXPECT_EQ(t->m_kind, kKindTableElement);
        EXPECT_EQ(t->rowCount, c.rows);
        EXPECT_EQ(t->columnCount, c.columns);
        EXPECT_EQ(t->width, c.wantWidth) << c.rows << "x" << c.columns;
        EXPECT_EQ(t->height, c.wantHeight);
        EXPECT_TRUE(GridIsSound(*t));
        // Cells start inside the 105 margin and tile with no gaps, so x advances by each column's
        // width and y by 400 per row.
        int32_t x = 105;
        for (int col = 0; col < c.columns; ++col) {
            const int32_t w = c.widths ? c.widths[col] : 900;
            for (int r = 0; r < c.rows; ++r) {
                const CTableCell* cell = t->GetCell(r, col);
                EXPECT_EQ(cell->GetParent(), t.get());
                EXPECT_EQ(cell->m_kind, kKindTextFrame);
                // Unmerged, each cell is both origin and anchor of its own one-position span.
                EXPECT_TRUE(cell->IsOriginAt(r, col) && cell->IsAnchorAt(r, col));
                EXPECT_EQ(CRect(cell->x, cell->y, cell->Right(), cell->Bottom()),
                          CRect(x, 105 + 400 * r, x + w, 105 + 400 * r + 400));
            }
            x += w;
        }
        // A fresh table's border lines equal a default CBorderLine.
        EXPECT_EQ(*t->GetHorizontalLine(0, 0), CBorderLine());
    }
    // Imported widths that make no sense: a narrow column widens to its text, a huge one is
    // cut down so the layout's sums stay in range.
    const int32_t odd[] = {-500, 0, 2000000000};
    auto w = Table(1, 3, odd);
    EXPECT_EQ(Widths(*w)[0], 290);
    EXPECT_EQ(Widths(*w)[1], 290);
    EXPECT_GT(Widths(*w)[2], 0);
    // With this cap, 40 such columns stay within 1 << 24 in total. Both nonpositive widths come
    // out as 290.
    EXPECT_LE(Widths(*w)[2], (1 << 24) / 40);
    EXPECT_TRUE(CellsFollowTheGrid(*w));
    // Building the grid again leaves no active text pointing at a deleted cell.
    auto again = Table(2, 2);
    m_doc.editState.SetActiveObject(again->GetCell(1, 1));
    // Recreating replaces the cells, so an active object that pointed into the old grid must be
    // reset to null.
    ASSERT_TRUE(again->Create(1, 1, nullptr));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), nullptr);
    // Counts outside the grid are refused and leave the table as it was.
    auto t = Table(2, 2);
    // Rows must be 1 to 60 and columns 1 to 40, and each refused pair keeps the 2 x 2 grid.
    for (auto bad : {std::pair{0, 1}, {61, 1}, {1, 0}, {1, 41}, {-3, 5}}) {
        EXPECT_FALSE(t->Create(bad.first, bad.second, nullptr));
        EXPECT_EQ(t->rowCount, 2);
        EXPECT_EQ(t->columnCount, 2);
        EXPECT_TRUE(GridIsSound(*t));
    }
}

TEST_F(TableGridTest, RecordWritesLinesRowByRowThenEveryPosition) {
    auto t = Table(3, 2);
    // Tag every line with its place so the order shows in the bytes.
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c < 2; ++c) t->GetHorizontalLine(r, c)->colour = 0x100 + r * 16 + c;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 2; ++c) t->GetVerticalLine(r, c)->colour = 0x200 + r * 16 + c;
    // The colours 0x100 + r x 16 + c and 0x200 + r x 16 + c differ for every line, so each
    // record's second field shows which line was written there.
    Bytes b = Stored(*t);
    EXPECT_EQ(I32At(b, 0), t->width);
    EXPECT_EQ(I32At(b, 4), t->height);
    EXPECT_EQ(I32At(b, 8), 3);
    EXPECT_EQ(I32At(b, 12), 2);
    size_t at = 16;
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c < 2; ++c, at += 8) {
            // The first field of every default line record is 2.
            EXPECT_EQ(I32At(b, at), 2);
            EXPECT_EQ(I32At(b, at + 4), 0x100 + r * 16 + c);
        }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 2; ++c, at += 8) EXPECT_EQ(I32At(b, at + 4), 0x200 + r * 16 + c);
    // After 8 horizontal and 9 vertical records, the cursor must land where CellsOffset says cells
    // begin.
    EXPECT_EQ(at, CellsOffset(3, 2));  // (r + 1) x c + r x (c + 1) line records
    // The first cell entry: flag, span, rectangle, text rectangle, alignment, frame record.
    const CTableCell* cell = t->GetCell(0, 0);
    RecordBuilder entry;
    // Flag 1 marks a stored cell, the span is (0, 0) to (0, 0), and the rectangle is x 105, y 105,
    // width 900, height 400.
    entry.i32(1).i32(0).i32(0).i32(0).i32(0).i32(105).i32(105).i32(900).i32(400);
    entry.i32(cell->textX).i32(cell->textY).i32(820).i32(OneLine()).u8(kCellAlignCentre);
    // Only the fixed fields and the alignment byte are compared; the frame record that follows is
    // not.
    EXPECT_TRUE(std::equal(entry.bytes.begin(), entry.bytes.end(), b.begin() + at));
}

TEST_F(TableGridTest, MergedCellsAreStoredAtTheirAnchorAndComeBackShared) {
    FixedGuids guids;
    struct Case {
        int rows, columns;
        int r0, c0, r1, c1;
        std::vector<int> zeroPositions;  // row-major indexes written as a single 0
    } cases[] = {
        {2, 2, 0, 0, 0, 1, {0}},
        {2, 2, 0, 0, 1, 1, {0, 1, 2}},
        {3, 3, 0, 1, 2, 1, {1, 4}},
    };
    // A merged span is stored once, at its last row-major position, and each other position it
    // covers is written as a single 0. Joining (0, 1) to (2, 1) in 3 x 3 covers positions 1, 4 and
    // 7, so 1 and 4 are zeros and 7 holds the entry.
    for (const Case& c : cases) {
        auto t = Table(c.rows, c.columns);
        t->Join(c.r0, c.c0, c.r1, c.c1);
        TypeInto(*t, 0, 0, L"ab");
        // The first and last cells get text, the last a non-ASCII character, so stored text must
        // survive the round trip.
        TypeInto(*t, c.rows - 1, c.columns - 1, L"\x4E2D");
        for (int mode : {kRecordFile, kRecordUndo, kRecordClipboard}) {
            Bytes b = Stored(*t, mode);
            size_t at = CellsOffset(c.rows, c.columns);
            // The first entry is 0 exactly when position 0 is covered by a span but is not its
            // anchor.
            EXPECT_EQ(I32At(b, at), c.zeroPositions[0] == 0 ? 0 : 1);
            TestTable back(m_doc.doc(), nullptr);
            // Load must consume exactly the stored bytes.
            EXPECT_EQ(LoadFromBytes(b, [&](CArchive& ar) { back.Load(ar, mode); }), b.size());
            EXPECT_TRUE(GridIsSound(back));
            EXPECT_EQ(Spans(back), Spans(*t));
            EXPECT_EQ(back.GetCell(c.r0, c.c0), back.GetCell(c.r1, c.c1));
            EXPECT_EQ(TextOf(back, 0, 0), TextOf(*t, 0, 0));
            EXPECT_EQ(back.GetCell(0, 0)->GetParent(), &back);
            // Storing the loaded copy must reproduce the same bytes in each mode.
            EXPECT_EQ(Stored(back, mode), b) << "mode " << mode;
        }
        // The entries written as 0 are exactly the covered positions before the anchor.
        Bytes b = Stored(*t);
        size_t at = CellsOffset(c.rows, c.columns);
        std::vector<int> zeros;
        for (int p = 0; p < c.rows * c.columns; ++p) {
            const int r = p / c.columns, col = p % c.columns;
            if (I32At(b, at) == 0) {
                zeros.push_back(p);
                at += 4;
                continue;
            }
            CTableCell* cell = t->GetCell(r, col);
            // A full entry is a 4-byte flag, twelve 32-bit fields (span, rectangle, text
            // rectangle), one alignment byte and the cell's frame record, whose length is measured
            // by storing that cell alone.
            at += 4 + 12 * 4 + 1 + StoredBytes([&](CArchive& ar) { cell->Store(ar, kRecordFile); }).size();
        }
        EXPECT_EQ(zeros, c.zeroPositions);
        // Reaching the end here shows that nothing follows the cell entries.
        EXPECT_EQ(at, b.size());
    }
}

TEST_F(TableGridTest, DamagedRecordsAreRefusedAndLeaveTheTableEmpty) {
    // Two records to damage: a 1 x 2 table whose cells are merged, and an unmerged one.
    auto merged = Table(1, 2);
    merged->Join(0, 0, 0, 1);
    const Bytes m = Stored(*merged);
    auto plain = Table(1, 2);
    const Bytes p = Stored(*plain);
    const size_t cells = CellsOffset(1, 2);
    // From here the anchor entry's fields lie at fixed offsets: +4 first row, +8 first column, +12
    // last row, +16 last column, +20 x, +24 y, +28 width and +32 height.
    const size_t mergedEntry = cells + 4;  // (0, 0) is the single 0
    const size_t secondEntry =
        cells + 4 + 12 * 4 + 1 + StoredBytes([&](CArchive& ar) { plain->GetCell(0, 0)->Store(ar, 1); }).size();
    struct Case {
        const char* what;
        const Bytes* base;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"61 rows", &m, 8, 61},
        {"no rows", &m, 8, 0},
        {"negative rows", &m, 8, -1},
        {"41 columns", &m, 12, 41},
        {"no columns", &m, 12, 0},
        {"position left uncovered", &m, mergedEntry + 8, 1},     // firstColumn 1
        {"span before the grid", &m, mergedEntry + 8, -1},       // firstColumn -1
        {"entry not at its anchor", &m, mergedEntry + 16, 0},    // lastColumn 0 at (0, 1)
        {"span ends before it starts", &m, mergedEntry + 4, 1},  // firstRow 1 > lastRow 0
        {"overlapping spans", &p, secondEntry + 8, 0},           // (0, 1) claims (0, 0) too
        {"width beyond any page", &m, mergedEntry + 28, 0x7FFFFFF0},
        {"negative height", &m, mergedEntry + 32, -400},
    };
    for (const Case& c : cases) {
        Bytes b = *c.base;
        // Each case changes one field in a copy and leaves the rest valid, so the refusal comes
        // from that field alone.
        SetI32At(b, c.offset, c.value);
        TestTable t(m_doc.doc(), nullptr);
        EXPECT_TRUE(LoadIsRefused(b, [&](CArchive& ar) { t.Load(ar, kRecordFile); })) << c.what;
        // A refused load keeps no partial grid: the counts are 0 and the grid stays consistent.
        EXPECT_EQ(t.rowCount, 0) << c.what;
        EXPECT_EQ(t.columnCount, 0);
        EXPECT_TRUE(GridIsSound(t)) << c.what;
    }
    // Short records: cut in the lines, in an entry and in the last text.
    for (size_t keep : {size_t(10), cells - 3, mergedEntry + 20, m.size() - 2}) {
        Bytes b(m.begin(), m.begin() + keep);
        TestTable t(m_doc.doc(), nullptr);
        EXPECT_TRUE(LoadIsRefused(b, [&](CArchive& ar) { t.Load(ar, kRecordFile); })) << keep;
        EXPECT_EQ(t.rowCount, 0);
        EXPECT_TRUE(GridIsSound(t));
    }
}

}  // namespace
