/*
 * Tests of table cells made by the fixture's Cell helper, checked against numbers derived from
 * each cell's size: the text frame is the cell less 80 twips each way, starting 40 twips inside
 * the cell's left and top edges. The defaults put the cell at (105, 105) with a 900 x 400 size,
 * giving an 820 x 320 frame. Each test builds fresh cells, so no state is shared between them
 * except the fixture's document.
 */
#include <gtest/gtest.h>

#include "tests/control/text/TableFixture.h"

namespace {

// Adds nothing to the fixture: Cell, Frame, OneLine and m_doc all come from TableTest.
class TableCellTest : public TableTest {};

TEST_F(TableCellTest, NewCellHasItsFrameAndCentredText) {
    auto cell = Cell(L"");
    EXPECT_EQ(cell->m_kind, kKindTextFrame);
    EXPECT_EQ(cell->width, 820);
    EXPECT_EQ(cell->height, 320);
    EXPECT_EQ(cell->GetCount(), 1);
    EXPECT_EQ(cell->GetCurrentParaFormat().alignment, kAlignLeft);
    EXPECT_EQ(cell->verticalAlign, kCellAlignCentre);
    EXPECT_EQ(cell->textWidth, 820);
    EXPECT_EQ(cell->cellTextHeight, cell->textHeight);
    EXPECT_EQ(cell->textHeight, OneLine());
    EXPECT_EQ(cell->textX, 105 + 40);
    // Centred in the 320-twip frame: 105 + 40 puts the frame's top, and half the spare height (320
    // - OneLine()) is added below it.
    EXPECT_EQ(cell->textY, 105 + 40 + (320 - OneLine()) / 2);
    EXPECT_EQ(cell->GetTextRect(), CRect(145, cell->textY, 145 + 820, cell->textY + OneLine()));
    EXPECT_EQ(cell->GetTextSize(), CSize(820, OneLine()));
}

TEST_F(TableCellTest, VerticalAlignmentPlacesTheText) {
    // 900-wide cells at (1000, 2000) holding one line.
    struct Case {
        uint8_t align;
        // Each cell is built 80 taller than this, so the frame height given here is what the
        // alignment works within.
        int32_t frameHeight;  // cell height - 80
        int32_t wantY;
    } cases[] = {
        {kCellAlignTop, 320, 2000 + 40},
        {kCellAlignCentre, 320, 2000 + 40 + (320 - OneLine()) / 2},
        {kCellAlignBottom, 320, 2000 + 320 - OneLine()},
        // exactly as tall as the frame: bottom alignment starts at the cell's top edge
        {kCellAlignBottom, OneLine(), 2000},
        // taller than the frame: centred text starts above the margin (division truncates)
        {kCellAlignCentre, 101, 2000 + 40 + (101 - OneLine()) / 2},
    };
    for (const Case& c : cases) {
        auto cell = Cell(L"ab", 1000, 2000, 900, c.frameHeight + 80, c.align);
        cell->MoveTo(1000, 2000);
        EXPECT_EQ(cell->textX, 1040) << (int)c.align;
        EXPECT_EQ(cell->textY, c.wantY) << (int)c.align << " " << c.frameHeight;
    }
    // Other values leave the text where it was; moving does not lay the text out again.
    auto cell = Cell(L"ab", 1000, 2000);
    const CPoint before(cell->textX, cell->textY);
    cell->verticalAlign = 7;
    cell->MoveTo(5000, 6000);
    EXPECT_EQ(cell->x, 5000);
    EXPECT_EQ(cell->y, 6000);
    EXPECT_EQ(CPoint(cell->textX, cell->textY), before);
}

TEST_F(TableCellTest, SetSizeWrapsTheTextInTheNewFrame) {
    auto cell = Cell(L"aaaa bbbb", 105, 105, 2000, 400, kCellAlignTop);
    EXPECT_EQ(cell->cellTextHeight, OneLine());
    // 600 x 800 less 80 each way is a 520 x 720 frame, too narrow for both words on one line, so
    // the text height doubles and top alignment gives textY = 105 + 40 = 145.
    cell->SetSize(600, 800);  // frame 520: the two words no longer share a line
    EXPECT_EQ(cell->cellWidth, 600);
    EXPECT_EQ(cell->cellHeight, 800);
    EXPECT_EQ(cell->width, 520);
    EXPECT_EQ(cell->height, 720);
    EXPECT_EQ(cell->textWidth, 520);
    EXPECT_EQ(cell->cellTextHeight, 2 * OneLine());
    EXPECT_EQ(cell->textY, 145);
}

TEST_F(TableCellTest, AnActiveCellMirrorsItsVerticalAlignment) {
    auto cell = Cell(L"a", 105, 105, 900, 400, kCellAlignBottom);
    m_doc.editState.verticalAlign = 0;
    // Activating the cell copies its vertical alignment into the edit state, overwriting the 0 set
    // just before; a plain frame is not a cell and reads as centred.
    m_doc.editState.SetActiveObject(cell.get());
    EXPECT_EQ(m_doc.editState.verticalAlign, kCellAlignBottom);
    auto frame = Frame(L"b");
    EXPECT_EQ(TableCellVerticalAlign(frame.get()), kCellAlignCentre);
}

TEST_F(TableCellTest, MinWidthIsTheWidestElementButAtLeast210) {
    // The floor applies: "a" is 100 twips wide and an empty cell has only its end mark, yet both
    // report 210, while the 240-twip CJK character exceeds it.
    EXPECT_EQ(Cell(L"a")->GetMinWidth(), 210);  // 100 wide
    EXPECT_EQ(Cell(L"")->GetMinWidth(), 210);
    EXPECT_EQ(Cell(L"\x4E2D")->GetMinWidth(), 240);  // a CJK character
    auto cell = Cell(L"a");
    int32_t w = 0, h = 0;
    cell->GetMinWidth(w, h);
    EXPECT_EQ(h, kLineHeight);
}

TEST_F(TableCellTest, AppendAndClear) {
    auto a = Cell(L"ab");
    auto b = Cell(L"cd");
    // The elements move rather than copy: a ends with a single end mark and owns every element,
    // and b is left with only its end mark and its caret back at 0.
    a->AppendTextOf(b.get());
    EXPECT_EQ(a->GetText(0, a->GetCount()), CString(L"abcd"));
    EXPECT_EQ(a->GetAt(a->GetCount() - 1)->m_kind, kCodeEndMark);
    for (int i = 0; i < a->GetCount(); ++i) EXPECT_EQ(a->GetAt(i)->GetParent(), a.get());
    EXPECT_EQ(b->GetCount(), 1);
    EXPECT_EQ(b->GetAt(0)->m_kind, kCodeEndMark);
    EXPECT_EQ(b->GetCaretPos().index, 0);

    a->SetCaretPos(CTextPos(3, a->GetPath()));
    // Clearing resets both the caret and the anchor to 0; a second clear on an already empty cell
    // keeps the end mark.
    a->ClearText();
    EXPECT_EQ(a->GetCount(), 1);
    EXPECT_EQ(a->GetCaretPos().index, 0);
    CTextPos caret, anchor;
    a->GetSelection(caret, anchor);
    EXPECT_EQ(anchor.index, 0);
    a->ClearText();  // only the end mark: stays
    EXPECT_EQ(a->GetCount(), 1);
    EXPECT_EQ(a->GetAt(0)->m_kind, kCodeEndMark);
}

TEST_F(TableCellTest, CaretTestsAtTheEndsAndLines) {
    // A 520-twip frame: "aaaa bbbb" breaks into two lines.
    auto cell = Cell(L"aaaa bbbb", 105, 105, 600, 800);
    const int n = cell->GetCount();  // 9 characters and the end mark
    ASSERT_EQ(n, 10);
    struct Case {
        int index;
        bool afterStart, beforeEnd, belowFirst, aboveLast;
    } cases[] = {
        {0, false, true, false, true},
        {2, true, true, false, true},
        {6, true, true, true, false},
        {9, true, false, true, false},  // on the end mark
    };
    for (const Case& c : cases) {
        cell->SetCaretPos(CTextPos(c.index, cell->GetPath()));
        EXPECT_EQ(cell->IsCaretAfterStart(), c.afterStart) << c.index;
        EXPECT_EQ(cell->IsCaretBeforeEnd(), c.beforeEnd) << c.index;
        EXPECT_EQ(cell->IsCaretBelowFirstLine(), c.belowFirst) << c.index;
        EXPECT_EQ(cell->IsCaretAboveLastLine(), c.aboveLast) << c.index;
    }
}

TEST_F(TableCellTest, RecordIsTheTextFrameRecord) {
    FixedGuids guids;
    auto cell = Cell(L"xy");
    Bytes stored = StoredBytes([&](CArchive& ar) { cell->Store(ar, kRecordFile); });
    // The base-class Store called directly must produce the same bytes, so the cell adds nothing
    // to the frame's record.
    Bytes frame = StoredBytes([&](CArchive& ar) { cell->CTextFrame::Store(ar, kRecordFile); });
    EXPECT_EQ(stored, frame);
    RecordBuilder head;
    // The record opens with three int32 values: the frame width 820, height 320 and the height of
    // one line of text.
    head.i32(820).i32(320).i32(OneLine());
    EXPECT_TRUE(std::equal(head.bytes.begin(), head.bytes.end(), stored.begin()));

    CTableCell back(m_doc.doc(), nullptr);
    EXPECT_EQ(back.GetCount(), 0);  // the short constructor leaves the text to the reader
    // Load reports how many bytes it read; matching the stored size shows the whole record was
    // consumed.
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { back.Load(ar, kRecordFile); }), stored.size());
    EXPECT_EQ(back.GetText(0, back.GetCount()), CString(L"xy"));
}

}  // namespace
