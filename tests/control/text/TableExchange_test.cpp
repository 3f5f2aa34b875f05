/*
 * Tests how a table exchanges its contents: pasting clipboard blocks of cells, rows and columns,
 * checking foreign blocks before reading them, joining cells during import, writing RTF rows and
 * searching across cells. Block stores source cells in row-major order as clipboard records.
 * LoadFromBytes feeds those bytes to a paste and returns how many were consumed. That count shows
 * whether a paste read the whole block, read none of it, or stopped partway.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/control/text/TableFixture.h"
#include "tests/support/WrittenText.h"

namespace {

class TableExchangeTest : public TableFixture {
protected:
    // A clipboard block body: the frame records of wide source cells holding the texts.
    Bytes Block(const std::vector<std::wstring>& texts) {
        return StoredBytes([&](CArchive& ar) {
            for (const std::wstring& text : texts) {
                // The source cells are 4000 wide, far wider than the 900-wide target columns, so
                // the tests can tell which cell's width the pasted text takes.
                CTableCell source(m_doc.doc(), nullptr, 0, 0, 0, 0, 105, 105, 4000, 400);
                UseTestFormat(source);
                Type(source, text.c_str());
                source.Store(ar, kRecordClipboard);
            }
        });
    }
    static std::string Rtf(const std::function<void(FILE*)>& write) { return WrittenText(write); }
};

TEST_F(TableExchangeTest, APastedBlockFillsTheCellsItMeetsAndDiscardsTheRest) {
    auto t = Table(3, 3);
    t->SetCellSelection(CCellCoord(0, 1), CCellCoord(0, 1));
    const Bytes block = Block({L"a", L"b", L"c", L"d", L"e", L"f"});
    bool ok = false;
    // The block is 2 rows by 3 columns pasted at (0,1). Row 0 gets a and b in columns 1 and 2, and
    // c has no column. Row 1 gets d and e, and f is dropped. Every byte is still consumed, so the
    // records that do not fit are read and discarded rather than left in the stream.
    EXPECT_EQ(LoadFromBytes(block, [&](CArchive& ar) { ok = t->PasteCells(ar, 2, 3); }), block.size());
    EXPECT_TRUE(ok);
    const wchar_t* want[3][3] = {{L"", L"a", L"b"}, {L"", L"d", L"e"}, {L"", L"", L""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(TextOf(*t, r, c), CString(want[r][c])) << r << "," << c;
    // The pasted text wraps in its own cell, not in the wider copied one.
    EXPECT_EQ(t->GetCell(0, 1)->width, 820);
    EXPECT_EQ(Widths(*t), (std::vector<int32_t>{900, 900, 900}));
    EXPECT_TRUE(GridIsSound(*t));
}

TEST_F(TableExchangeTest, PastedRowsStopAtTheGridAndStillReadTheWholeBlock) {
    auto t = Table(57, 2);
    t->SetCellSelection(CCellCoord(56, 1), CCellCoord(56, 1));
    std::vector<std::wstring> texts;
    for (int i = 0; i < 10; ++i) texts.push_back(std::wstring(1, (wchar_t)(L'a' + i)));
    const Bytes block = Block(texts);
    // Rows are added after row 56. Only 59 - 57 = 2 of the 5 rows fit: a,b go in row 57 and c,d in
    // row 58. The remaining six records are read and discarded. The pasted block becomes a cell
    // selection with no active text.
    EXPECT_EQ(LoadFromBytes(block, [&](CArchive& ar) { t->PasteRows(ar, 5, 2); }), block.size());
    EXPECT_EQ(t->rowCount, 59);
    EXPECT_EQ(TextOf(*t, 57, 0), CString(L"a"));
    EXPECT_EQ(TextOf(*t, 58, 1), CString(L"d"));
    EXPECT_EQ(t->GetCurrentCell(), CCellCoord(57, 0));
    EXPECT_EQ(t->GetAnchorCell(), CCellCoord(58, 1));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), nullptr);
    EXPECT_TRUE(GridIsSound(*t));

    auto u = Table(2, 2);
    u->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    const Bytes two = Block({L"x", L"y"});
    // The new column goes after column 0. It takes x and y, one per row, and the anchor ends at
    // the block's bottom-right corner.
    EXPECT_EQ(LoadFromBytes(two, [&](CArchive& ar) { u->PasteColumns(ar, 2, 1); }), two.size());
    EXPECT_EQ(u->columnCount, 3);
    EXPECT_EQ(TextOf(*u, 0, 1), CString(L"x"));
    EXPECT_EQ(TextOf(*u, 1, 1), CString(L"y"));
    EXPECT_EQ(u->GetAnchorCell(), CCellCoord(1, 1));
    // A full table takes no rows.
    auto full = Table(59, 1);
    full->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    // Nothing is read from a table already at 59 rows, so the stream is left untouched.
    EXPECT_EQ(LoadFromBytes(two, [&](CArchive& ar) { EXPECT_FALSE(full->PasteRows(ar, 2, 1)); }), 0u);
}

TEST_F(TableExchangeTest, ForeignBlocksAreCheckedBeforeTheyAreRead) {
    const Bytes two = Block({L"x", L"y"});
    struct Case {
        const char* what;
        int rows, columns;
    } cases[] = {{"61 rows", 61, 1},
                 {"no columns", 1, 0},
                 {"negative", -2, -1},
                 {"41 columns", 1, 41},
                 {"more records than bytes", 60, 40}};
    for (const Case& c : cases) {
        auto t = Table(2, 2);
        t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
        bool ok = true;
        // Each bad shape is refused before any byte is read, and the cell keeps its empty text.
        // The last case passes the size limits but asks for more records than the two-record block
        // holds.
        EXPECT_EQ(LoadFromBytes(two, [&](CArchive& ar) { ok = t->PasteCells(ar, c.rows, c.columns); }), 0u) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(TextOf(*t, 0, 0), CString(L""));
    }
    // A damaged record ends the paste; the cells before it keep their new text.
    Bytes damaged = Block({L"x", L"y"});
    const size_t one = Block({L"x"}).size();
    // The second record is cut 30 bytes in, so the paste fails partway through it.
    damaged.resize(one + 30);
    auto t = Table(2, 2);
    t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    bool ok = true;
    LoadFromBytes(damaged, [&](CArchive& ar) { ok = t->PasteCells(ar, 1, 2); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextOf(*t, 0, 0), CString(L"x"));
    // The cell the damaged record was meant for still ends in its end mark.
    EXPECT_EQ(t->GetCell(0, 1)->GetAt(t->GetCell(0, 1)->GetCount() - 1)->m_kind, kCodeEndMark);
    EXPECT_TRUE(GridIsSound(*t));
}

TEST_F(TableExchangeTest, ImportJoinsCellsAcrossAndDown) {
    auto t = Table(3, 3);
    const uint8_t flags[] = {0, 1, 1};
    // A flag of 1 joins that column's cell to the one on its left. Columns 1 and 2 therefore fold
    // into (0,0), giving 3 × 900 = 2700.
    t->MergeRowCells(0, flags);
    EXPECT_EQ(Spans(*t), "0,0-0,2 1,0-1,0 1,1-1,1 1,2-1,2 2,0-2,0 2,1-2,1 2,2-2,2");
    EXPECT_EQ(t->GetCell(0, 0)->cellWidth, 2700);
    const uint8_t column0Only[] = {1, 0, 0};
    t->MergeRowCells(1, column0Only);  // the flag of column 0 means nothing
    EXPECT_EQ(t->GetCell(1, 0)->lastColumn, 0);

    // Row 0: no cell above to join; the alignments are set.
    CTableCell* first = t->SelectCell(0, 1, kAlignRight, kCellAlignBottom, 1);
    EXPECT_EQ(first, t->GetCell(0, 0));
    EXPECT_EQ(first->verticalAlign, kCellAlignBottom);
    EXPECT_EQ(first->GetCurrentParaFormat().alignment, kAlignRight);
    // A cell under a cell of the same columns joins it.
    CTableCell* upper = t->GetCell(1, 1);
    // The last argument asks for a join with the cell above. (1,1) spans exactly column 1, so
    // (2,1) becomes part of it: rows 1–2, 2 × 400 = 800 high.
    EXPECT_EQ(t->SelectCell(2, 1, kAlignLeft, kCellAlignTop, 1), upper);
    EXPECT_EQ(t->GetCell(2, 1), upper);
    EXPECT_EQ(upper->lastRow, 2);
    EXPECT_EQ(upper->cellHeight, 800);
    // Under a cell of other columns it stays apart (the grid would break otherwise).
    const uint8_t across[] = {0, 0, 1};
    // Column 2 would join (1,1), but (1,1) now spans rows 1–2 while (1,2) spans only row 1, so the
    // join is refused.
    t->MergeRowCells(1, across);  // (1,1) is merged down: stays
    EXPECT_EQ(t->GetCell(1, 2)->firstColumn, 2);
    EXPECT_TRUE(GridIsSound(*t));
    auto u = Table(2, 2);
    const uint8_t both[] = {0, 1};
    u->MergeRowCells(0, both);
    CTableCell* below = u->GetCell(1, 1);
    // The cell above spans columns 0–1 while (1,1) spans only column 1, so (1,1) keeps its own
    // cell.
    EXPECT_EQ(u->SelectCell(1, 1, kAlignLeft, kCellAlignCentre, 1), below);
    EXPECT_TRUE(GridIsSound(*u));
    // A row outside the table yields no cell.
    EXPECT_EQ(u->SelectCell(5, 0, kAlignLeft, kCellAlignCentre, 0), nullptr);
}

TEST_F(TableExchangeTest, RtfRowsWriteEachCellOnceAtItsFirstColumn) {
    auto t = Table(2, 2);
    t->Join(0, 0, 0, 1);
    TypeInto(*t, 0, 0, L"a{b}");
    TypeInto(*t, 1, 0, L"c");
    const std::string cellDefs =
        "\\clvertalc \n\\clbrdrt\\brdrs\\brdrw10 \n\\clbrdrl\\brdrs\\brdrw10 \n"
        "\\clbrdrb\\brdrs\\brdrw10 \n\\clbrdrr\\brdrs\\brdrw10 \n";
    const std::string pard =
        "\\pard\\qj\\li0\\ri0\\nowidctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\n";
    const std::string end =
        "\\pard \\qj \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \n{\\par}";
    // Each cell's text as the paragraph writer writes it.
    const std::string text = "\\ql\\fi0\\li0\\ri0\\sl262\n\\f0\\cf0\\fs20 \\b0 \\i0 \\ul0 ";
    // Row 0 has one merged cell ending at 1800, and row 1 has two cells ending at 900 and 1800.
    // Braces in the text are escaped, and the empty cell (1,1) writes only its paragraph prefix.
    const std::string want = "\\trowd \n" + cellDefs + "\\cellx1800\n" + pard + "{\n" + text +
                             "a\\{b\\}\n\\cell\n}\n\\row\n" + "\\trowd \n" + cellDefs + "\\cellx900\n" + cellDefs +
                             "\\cellx1800\n" + pard + "{\n" + text + "c\n\\cell\n" + text + "\n\\cell\n}\n\\row\n" +
                             end;
    EXPECT_EQ(Rtf([&](FILE* f) { EXPECT_EQ(t->WriteRtf(f, nullptr, nullptr), 1); }), want);

    // A cell merged down: the first row opens it, the next continues it without text.
    auto v = Table(2, 2);
    v->Join(0, 0, 1, 0);
    TypeInto(*v, 0, 0, L"m");
    v->GetCell(0, 1)->verticalAlign = kCellAlignTop;
    const std::string rtf = Rtf([&](FILE* f) { v->WriteRtf(f, nullptr, nullptr); });
    const size_t row1 = rtf.find("\\row\n");
    ASSERT_NE(row1, std::string::npos);
    // \clvmgf opens the merged cell in row 0, while (0,1) writes its own top alignment as
    // \clvertalt.
    EXPECT_NE(rtf.substr(0, row1).find("\\clvmgf \n\\clvertalc"), std::string::npos);
    EXPECT_NE(rtf.substr(0, row1).find("\\clvertalt"), std::string::npos);
    // The continuation row writes \clvmrg and an empty cell body, and never repeats the text "m".
    EXPECT_NE(rtf.substr(row1).find("\\clvmrg \n"), std::string::npos);
    EXPECT_NE(rtf.substr(row1).find("{\n\\cell\n" + text + "\n\\cell\n}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.substr(row1).find("m\n"), std::string::npos);

    // A block leaves out cells that start left of it; x restarts at 0 in every row.
    auto b = Table(2, 3);
    b->Join(0, 0, 0, 1);
    const std::string part =
        Rtf([&](FILE* f) { b->WriteRtfRows(f, nullptr, nullptr, CCellCoord(0, 1), CCellCoord(1, 2)); });
    const size_t split = part.find("\\row\n");
    ASSERT_NE(split, std::string::npos);
    const std::string first = part.substr(0, split), second = part.substr(split);
    // The merged cell (0,0)–(0,1) starts at column 0, left of the block, so row 0 writes only
    // column 2. Its edge is 900 because x counts from the block's left edge.
    EXPECT_EQ(first.find("\\cellx"), first.rfind("\\cellx"));  // one cell: column 2
    EXPECT_NE(first.find("\\cellx900\n"), std::string::npos);
    EXPECT_NE(second.find("\\cellx900\n"), std::string::npos);
    EXPECT_NE(second.find("\\cellx1800\n"), std::string::npos);
}

TEST_F(TableExchangeTest, SearchGoesThroughTheCellsOnce) {
    auto t = Table(2, 2);
    TypeInto(*t, 0, 0, L"xab");
    TypeInto(*t, 0, 1, L"ab ab");
    TypeInto(*t, 1, 1, L"q");
    CFindState state;
    state.paragraph = t->GetCell(0, 0);
    state.text = L"ab";
    std::vector<std::pair<CCellCoord, int>> found;
    // Each FindNext leaves the caret at the end of the match: 3 in "xab", then 2 and 5 in "ab ab".
    // The empty (1,1) ends the search with no wrap back to the first cell.
    for (int step = 0; step < 10 && t->FindNext(state); ++step)  // bounded: a loop would show
        found.emplace_back(t->GetCurrentCell(), t->GetCellAt(t->GetCurrentCell())->GetCaretPos().index);
    const std::vector<std::pair<CCellCoord, int>> want{{{0, 0}, 3}, {{0, 1}, 2}, {{0, 1}, 5}};
    EXPECT_EQ(found, want);
    // The cell holding the last match stays the active text.
    EXPECT_EQ(m_doc.editState.GetActiveObject(), t->GetCell(0, 1));
}

}  // namespace
