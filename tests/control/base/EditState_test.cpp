/*
 * Tests CEditState: its defaults and corner-button bitmap, the byte record that Store and Load
 * write and read in mode 2, how SetActiveObject copies formats from a text, and how it owns a
 * pending creation tracker. FillUndoFields gives every recorded field a value that differs from
 * the default, so a field that is skipped or misplaced shows up. RecordBuilder builds the expected
 * bytes field by field, and StoredBytes gives the bytes Store actually writes. LoadFromBytes
 * returns how many bytes Load consumed, which shows whether the reader stops exactly at the end of
 * the record.
 */
#include <gtest/gtest.h>

#include "control/base/DocElement.h"
#include "control/base/EditState.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TableCell.h"
#include "tests/support/TestDocument.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

// The drawing layer's creation tracker, reporting its destruction; it owns the element it
// creates.
class CountingTracker : public CCreateTracker {
public:
    // The first argument to the base tracker is null; the test only needs the element that
    // IsPendingKind asks about.
    CountingTracker(CBoardElement* element, int* destroyed)
        : CCreateTracker(nullptr, element), m_destroyed(destroyed) {}
    // Counting destructions lets the tests see when CEditState deletes a tracker it was handed.
    ~CountingTracker() override { ++*m_destroyed; }

private:
    // Points to a counter declared outside the state's scope, so it is still valid when the
    // state's destructor deletes the last tracker.
    int* m_destroyed;
};

// A state whose every undo field differs from the default.
void FillUndoFields(CEditState& s) {
    s.charFormat.face = L"SimSun";
    s.charFormat.size = 420;
    s.charFormat.bold = 1;
    s.charFormat.colour = 0x00FF0000;
    s.paraFormat.alignment = kAlignCentre;
    s.paraFormat.lineSpacing = 2;
    s.paraFormat.firstIndent = 420;
    s.paraFormat.leftIndent = 210;
    s.paraFormat.rightIndent = 105;
    s.currentCell = CCellCoord(3, 4);
    s.anchorCell = CCellCoord(5, 6);
    s.verticalAlign = 7;
    s.zoom = 1.5;
    s.savedScroll = CPoint(11, 12);
    s.keptFlag = 13;
    s.keptValue = 14;
    s.scroll = CPoint(15, 16);
    // The text is 36 characters long, which gives the 4 + 2 * 36 bytes of field 11 in the undo
    // record.
    s.lastPastedId = L"0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3";
    s.pasteOffset = CSize(400, 600);
}

TEST(EditState, DefaultsAndTheCornerButton) {
    CEditState s;
    EXPECT_EQ(s.tracking, 0);
    EXPECT_EQ(s.hitCode, 0);
    EXPECT_EQ(s.targetElement, nullptr);
    // Compared with a default-constructed format rather than field by field, so a new format field
    // needs no change here.
    EXPECT_TRUE(s.charFormat == CCharFormat());
    EXPECT_EQ(s.latinFace, CString(L"Times New Roman"));
    EXPECT_EQ(s.cjkFace, CString(L"SimSun"));
    EXPECT_TRUE(s.paraFormat == CParaFormat());
    // 32 is also the alignment that SetActiveObject leaves alone for a text that is neither a
    // frame nor a text box.
    EXPECT_EQ(s.verticalAlign, 32);
    EXPECT_EQ(s.GetActiveObject(), nullptr);
    EXPECT_EQ(s.GetPendingObject(), nullptr);
    EXPECT_TRUE(s.currentCell == CCellCoord(0, 0));
    EXPECT_TRUE(s.anchorCell == CCellCoord(0, 0));
    EXPECT_EQ(s.guideLineShown, 0);
    EXPECT_EQ(s.zoom, 1.0);
    EXPECT_EQ(s.keptFlag, 1);
    EXPECT_EQ(s.keptValue, 0);
    EXPECT_TRUE(s.lastPastedId.IsEmpty());
    EXPECT_TRUE(s.pasteOffset == CSize(200, 200));

    // The corner button: 19 x 19 pixels, 4 bits per pixel, from the control's resources.
    const CDib& button = s.GetCornerButton();
    // ASSERT rather than EXPECT, so the size and header checks never run on an empty bitmap.
    ASSERT_FALSE(button.IsEmpty());
    EXPECT_EQ(button.GetWidth(), 19);
    EXPECT_EQ(button.GetHeight(), 19);
    // The DIB's memory starts with its BITMAPINFOHEADER, so locking the handle gives the header,
    // and from it the bit count.
    auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(button.GetMemory()));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biBitCount, 4);
    GlobalUnlock(button.GetMemory());
}

TEST(EditState, UndoRecordHoldsTwelveFieldsInOrder) {
    CEditState s;
    FillUndoFields(s);
    RecordBuilder want;
    want.append(StoredBytes([&](CArchive& ar) { s.charFormat.Store(ar, 2); }));  // 1
    // Alignment and line spacing take one byte each and the three indents four bytes each, 14
    // bytes in all.
    want.u8(kAlignCentre).u8(2).i32(420).i32(210).i32(105);                      // 2
    want.i32(3).i32(4);                                                          // 3 currentCell
    want.i32(5).i32(6);                                                          // 4 anchorCell
    want.u8(7);                                                                  // 5 vertical alignment
    want.f64(1.5);                                                               // 6 zoom
    want.i32(11).i32(12);                                                        // 7 saved scroll
    want.i32(13);                                                                // 8 kept flag
    want.i32(14);                                                                // 9 kept value
    want.i32(15).i32(16);                                                        // 10 scroll
    want.str(L"0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3");                           // 11
    want.i32(400).i32(600);                                                      // 12 paste offset
    // The character format of an undo snapshot is the short one: no reserved values.
    EXPECT_EQ(want.bytes.size(), (4u + 2 * 6 + 10) + 14 + 8 + 8 + 1 + 8 + 8 + 4 + 4 + 8 + (4 + 2 * 36) + 8);
    // Mode 2 must give exactly these bytes in this order; any field added, dropped or reordered
    // changes the record.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { s.Store(ar, 2); }), want.bytes);
}

TEST(EditState, ReloadKeepsTheUndoFieldsButNotTheTracking) {
    CEditState s;
    FillUndoFields(s);
    Bytes bytes = StoredBytes([&](CArchive& ar) { s.Store(ar, 2); });

    // The transient fields are set before loading, so the checks below show that Load leaves them
    // as they were.
    CEditState back;
    CDocElement active(nullptr, nullptr);
    back.SetActiveObject(&active);
    back.hitCode = 0x2000001;
    back.dragBoundary = 3;
    back.tracking = 1;
    // Load must consume the whole record and nothing beyond it.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back.Load(ar, 2); }), bytes.size());
    EXPECT_TRUE(back.charFormat == s.charFormat);
    EXPECT_TRUE(back.paraFormat == s.paraFormat);
    EXPECT_TRUE(back.currentCell == s.currentCell);
    EXPECT_TRUE(back.anchorCell == s.anchorCell);
    EXPECT_EQ(back.verticalAlign, 7);
    EXPECT_EQ(back.zoom, 1.5);
    EXPECT_TRUE(back.savedScroll == s.savedScroll);
    EXPECT_EQ(back.keptFlag, 13);
    EXPECT_EQ(back.keptValue, 14);
    EXPECT_TRUE(back.scroll == s.scroll);
    EXPECT_EQ(back.lastPastedId, s.lastPastedId);
    EXPECT_TRUE(back.pasteOffset == s.pasteOffset);
    // Transient editing state is not part of the record.
    EXPECT_EQ(back.GetActiveObject(), &active);
    EXPECT_EQ(back.hitCode, 0x2000001);
    EXPECT_EQ(back.dragBoundary, 3);
    EXPECT_EQ(back.tracking, 1);
    // Storing the reloaded state again must reproduce the same bytes, so the round trip loses
    // nothing.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { back.Store(ar, 2); }), bytes);
}

TEST(EditState, OtherModesWriteAndReadNothing) {
    CEditState s;
    FillUndoFields(s);
    Bytes snapshot = StoredBytes([&](CArchive& ar) { s.Store(ar, 2); });
    // Only mode 2 carries the record; each of these other modes must be a no-op on both the write
    // side and the read side.
    for (int mode : {1, 3, 4, 5}) {
        EXPECT_TRUE(StoredBytes([&](CArchive& ar) { s.Store(ar, mode); }).empty()) << mode;
        CEditState other;
        // Reading in another mode from a non-empty snapshot consumes zero bytes, and zoom keeping
        // its default of 1.0 shows that no field was loaded.
        EXPECT_EQ(LoadFromBytes(snapshot, [&](CArchive& ar) { other.Load(ar, mode); }), 0u) << mode;
        EXPECT_EQ(other.zoom, 1.0);
    }
}

// A text frame (a table cell, kind 25) and the text of a text box (kind 48) with current
// formats and vertical alignments of their own.
class ActiveObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        chars.face = L"Arial";
        chars.size = 480;
        para.alignment = kAlignRight;
        // The two alignments differ from each other and from the default of 32, so each case shows
        // which byte was copied.
        cell.verticalAlign = kKindTextFrame + 100;
        box.verticalAlign = 14 + 100;
        // Both texts get the same formats, so only the alignment tells the cases apart.
        for (CParagraph* text : {(CParagraph*)&cell, (CParagraph*)box.EnsureText()}) {
            text->SetCurrentCharFormat(chars);
            text->GetCurrentParaFormat() = para;
        }
    }

    CTestDocument doc;
    CCharFormat chars;
    CParaFormat para;
    CTableCell cell{&doc, nullptr};
    CTextBoxObject box{&doc, nullptr};
};

TEST_F(ActiveObjectTest, CopiesFormatsAndTheAlignmentOfFramesAndTextBoxes) {
    CParagraph other(&doc, &box);  // a text of another kind
    other.SetCurrentCharFormat(chars);
    other.GetCurrentParaFormat() = para;
    // A kind that is neither a frame nor a text box.
    other.m_kind = 0xFF12;
    struct Case {
        CParagraph* text;
        uint8_t alignment;  // expected afterwards
    } cases[] = {
        {&cell, kKindTextFrame + 100},  // the frame's own byte
        {box.GetText(), 14 + 100},      // the text box's byte
        {&other, 32},                   // other text: alignment untouched
    };
    // A fresh state for each case, so no value is carried over from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text->m_kind);
        CEditState s;
        s.SetActiveObject(c.text);
        EXPECT_EQ(s.GetActiveObject(), c.text);
        EXPECT_TRUE(s.charFormat == chars);
        EXPECT_TRUE(s.paraFormat == para);
        EXPECT_EQ(s.verticalAlign, c.alignment);
    }
}

// Passing null must not reset the copied formats; the values changed after activation survive.
TEST_F(ActiveObjectTest, NullOnlyClearsThePointer) {
    CEditState s;
    s.SetActiveObject(&cell);
    s.charFormat.size = 999;
    s.verticalAlign = 5;
    s.SetActiveObject(nullptr);
    EXPECT_EQ(s.GetActiveObject(), nullptr);
    EXPECT_EQ(s.charFormat.size, 999);
    EXPECT_EQ(s.verticalAlign, 5);
}

TEST(EditState, PendingCreationIsOwnedAndAskedForItsKind) {
    int destroyed = 0;
    {
        CEditState s;
        // With nothing pending, no kind matches, whether zero, small or the largest value.
        for (uint16_t kind : {0, 1, 21, 0xFFFF}) EXPECT_FALSE(s.IsPendingKind(kind)) << kind;  // nothing pending

        auto* element = new CBoardElement(nullptr, nullptr);
        element->m_kind = 21;
        s.SetPendingObject(new CountingTracker(element, &destroyed));
        EXPECT_NE(s.GetPendingObject(), nullptr);
        EXPECT_TRUE(s.IsPendingKind(21));
        EXPECT_FALSE(s.IsPendingKind(22));

        // A new pending creation replaces (and deletes) the old one.
        auto* other = new CBoardElement(nullptr, nullptr);
        other->m_kind = 3;
        s.SetPendingObject(new CountingTracker(other, &destroyed));
        // The first tracker was deleted when the second replaced it, so the counter reads 1.
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(s.IsPendingKind(3));

        s.DropPendingObject();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(s.GetPendingObject(), nullptr);
        EXPECT_FALSE(s.IsPendingKind(3));
        // Dropping when nothing is pending deletes nothing more.
        s.DropPendingObject();
        EXPECT_EQ(destroyed, 2);

        // A tracker whose element was handed over has no kind.
        s.SetPendingObject(new CountingTracker(nullptr, &destroyed));
        EXPECT_FALSE(s.IsPendingKind(0));
    }
    // The third tracker is deleted along with the state.
    EXPECT_EQ(destroyed, 3);  // destroying the state drops the pending creation
}

}  // namespace
