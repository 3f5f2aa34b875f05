/*
 * Tests the layout and storage of formula boxes, framed boxes, digit slots, text frames and
 * caption frames. BoxTest fills each box through InitEmpty and then InsertText at index 1, so the
 * content sits between a placeholder at 0 and an end mark. Measure must run before Place: until
 * Place runs, positions are relative to the box. Storage checks write a record with Store and
 * require Load to use exactly that many bytes. The last test edits one frame and relays a second
 * frame whole after the same edits, and requires both to end with identical layout fields.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "control/text/EqPlaceholder.h"
#include "control/text/FormulaSlot.h"
#include "control/text/FramedBox.h"
#include "control/text/ParaMark.h"
#include "tests/control/text/TextFixture.h"

namespace {

class BoxTest : public TextTest {
protected:
    template <class Box>
    std::unique_ptr<Box> Filled(std::unique_ptr<Box> box, const wchar_t* text) {
        box->InitEmpty(TestFormat());
        // Index 1 puts the text after the placeholder that InitEmpty leaves at 0 and before the
        // end mark that follows it.
        int i = 1;
        box->InsertText(i, text, TestFormat(), L"SimSun", kTestLatin);
        return box;
    }
    // The level is narrowed to uint8_t, so only small values pass through unchanged.
    std::unique_ptr<CFormulaBox> Box(const wchar_t* text, int level = 1) {
        return Filled(std::make_unique<CFormulaBox>(m_doc.doc(), nullptr, (uint8_t)level), text);
    }
    std::unique_ptr<CFormulaSlot> Slot(const wchar_t* text) {
        return Filled(std::make_unique<CFormulaSlot>(m_doc.doc(), nullptr, 1), text);
    }
    // A nonzero frame pads the box around its content; the test below measures that padding.
    std::unique_ptr<CFramedBox> Framed(const wchar_t* text, uint8_t frame) {
        return Filled(std::make_unique<CFramedBox>(m_doc.doc(), nullptr, frame, 1), text);
    }
    // The placeholder's font decides the box's top part; the test faces the rest.
    static void ExpectedExtent(CFormulaBox& box, int32_t& height, int32_t& ascent) {
        // Starts from zero and folds in each element's height and ascent through MergeExtent, from
        // the placeholder at 0 through the end mark. The result is what the box's own height and
        // ascent must equal.
        height = ascent = 0;
        for (int i = 0; i < box.GetCount(); ++i)
            MergeExtent(height, ascent, box.GetAt(i)->height, box.GetAt(i)->ascent);
    }
};

TEST_F(BoxTest, NewBoxesAndTheirSizes) {
    // An empty box holds only the placeholder and the end mark, and the placeholder takes the test
    // format.
    auto empty = Box(L"");
    EXPECT_EQ(Codes(*empty), (std::vector<WORD>{kCodePlaceholder, kCodeEndMark}));
    EXPECT_EQ(empty->GetAt(0)->format, TestFormat());
    // Width and height fields are read only after Measure has set them.
    empty->Measure();
    const int textHeight = empty->GetAt(0)->GetTextHeight();
    EXPECT_GT(textHeight, 0);
    EXPECT_EQ(empty->GetAt(0)->width, 0);
    EXPECT_EQ(empty->width, textHeight / 2);  // nothing wide: half the placeholder's height

    auto box = Box(L"ab");
    box->Measure();
    // The placeholder has no width here, so the box is exactly the two letters.
    EXPECT_EQ(box->width, 2 * kLetterWidth);
    int32_t h, a;
    ExpectedExtent(*box, h, a);
    EXPECT_EQ(box->height, h);
    EXPECT_EQ(box->ascent, a);
    EXPECT_GE(box->ascent, kLineAscent);
    // positions relative to the box until it is placed
    EXPECT_EQ(box->GetAt(2)->x, kLetterWidth);
    EXPECT_EQ(box->GetAt(1)->y, box->ascent - kLineAscent);
    // Place turns the relative positions into absolute ones and gives every element the box's line
    // top and line height.
    box->Place(1000, 2000);
    for (int i = 0; i < box->GetCount(); ++i) {
        CInlineElement* e = box->GetAt(i);
        EXPECT_EQ(e->lineTop, 2000);
        EXPECT_EQ(e->lineHeight, box->height);
        EXPECT_EQ(e->advance, e->width);
        EXPECT_EQ(e->y + e->ascent, 2000 + box->ascent);  // one baseline
    }
    EXPECT_EQ(box->GetAt(1)->x, 1000);
    // kLetterWidth is 100, since 'b' sat at kLetterWidth before placing. The letters and the end
    // mark therefore step by 100 from 1000.
    EXPECT_EQ(box->GetAt(2)->x, 1100);
    EXPECT_EQ(box->GetAt(3)->x, 1200);
}

TEST_F(BoxTest, CjkPunctuationInABox) {
    // Each case lists the measured widths of the two characters after the placeholder. The same
    // character measures 240 or 120 depending on its neighbour, and the box width is the sum of
    // the two.
    struct Case {
        const wchar_t* text;
        std::vector<int> widths;  // of the content
    } cases[] = {
        {L"\x300a\x300a", {240, 120}},
        {L"\x300b\x300b", {120, 240}},
        {L"\x300a\x300b", {240, 240}},
    };
    for (const Case& c : cases) {
        auto box = Box(c.text);
        box->Measure();
        // The offset 1 skips the placeholder.
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(box->GetAt(1 + (int)i)->width, c.widths[i]) << i;
        EXPECT_EQ(box->width, c.widths[0] + c.widths[1]);
    }
}

TEST_F(BoxTest, FramedBoxesArePaddedWithoutANestedMap) {
    auto content = Box(L"abc");
    content->Measure();
    // Frame 0 adds nothing; frame 1 adds 420 to the width, 105 to the height and 52 to the ascent
    // around the same content.
    for (uint8_t frame : {0, 1}) {
        auto box = Framed(L"abc", frame);
        box->Measure();
        EXPECT_EQ(box->width, content->width + (frame ? 420 : 0));
        EXPECT_EQ(box->height, content->height + (frame ? 105 : 0));
        EXPECT_EQ(box->ascent, content->ascent + (frame ? 52 : 0));
        box->Place(1000, 500);
        EXPECT_EQ(box->x, 1000);
        // With frame 1 the content starts 210 in, half of the 420 of padding.
        EXPECT_EQ(box->GetAt(1)->x, frame ? 1210 : 1000);
        EXPECT_EQ(box->GetAt(1)->y + box->GetAt(1)->ascent, 500 + box->ascent);
        // The anchor is the middle of the box. The left extent takes the rounded-down half and the
        // right extent the rest, so an odd width of 721 splits into 360 and 361.
        EXPECT_EQ(box->GetAnchorX(), 1000 + box->width / 2);
        EXPECT_EQ(box->GetLeftExtent(), box->width / 2);
        EXPECT_EQ(box->GetRightExtent(), box->width - box->width / 2);
    }
    // With a nested map the box is exactly its content and anchors at the map's root.
    static CFramedBox* root;
    auto rootBox = Framed(L"r", 1);
    // Geometry is set by hand without Measure, so the expected anchor is 300 + 800 / 2 = 700.
    rootBox->x = 300;
    rootBox->width = 800;
    root = rootBox.get();
    // A map whose root node is that box.
    struct Map : CInlineElement {
        using CInlineElement::CInlineElement;
        CFramedBox* GetMapRootNode() override { return root; }
    };
    auto box = Framed(L"abc", 1);
    // The map is put among the content at index 2, and FindChildMap must find it there.
    auto map = new Map(m_doc.doc(), box.get());
    map->m_kind = kCodeOneToManyMap;
    box->InsertAt(2, map);
    EXPECT_EQ(box->FindChildMap(), map);
    box->Measure();
    // With a map inside, the frame-1 box loses its padding and is only as large as its content.
    EXPECT_EQ(box->width, content->width);
    EXPECT_EQ(box->height, content->height);
    EXPECT_EQ(box->GetAnchorX(), 700);
    box->DeleteChildMap();
    EXPECT_EQ(box->FindChildMap(), nullptr);
    // Deleting the map leaves the placeholder, the three letters and the end mark, which makes 5.
    EXPECT_EQ(box->GetCount(), 5);
}

TEST_F(BoxTest, FramedBoxRecordsBeginWithTheFlag) {
    auto box = Framed(L"ab", 1);
    // In the version 2 record, the frame flag is the first byte.
    Bytes bytes = StoredBytes([&](CArchive& ar) { box->Store(ar, 2); });
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 1);
    // The copy starts with frame 0, so a loaded flag of 1 can only come from the record.
    CFramedBox loaded(m_doc.doc(), nullptr, 0, 1);
    // LoadFromBytes returns the bytes consumed; matching the size shows the reader stays in step
    // with the writer.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 2); }), bytes.size());
    EXPECT_EQ(loaded.frameFlag, 1);
    EXPECT_EQ(loaded.GetText(0, loaded.GetCount()), CString(L"ab"));
    EXPECT_EQ(loaded.GetPath(), box->GetPath());
    // version 5 adds the geometry
    box->Measure();
    // Placing at 7 makes x differ from the default, so copy.x proves that the version 5 record
    // carries it.
    box->Place(7, 9);
    Bytes full = StoredBytes([&](CArchive& ar) { box->Store(ar, 5); });
    CFramedBox copy(m_doc.doc(), nullptr, 0, 1);
    EXPECT_EQ(LoadFromBytes(full, [&](CArchive& ar) { copy.Load(ar, 5); }), full.size());
    EXPECT_EQ(copy.x, 7);
    EXPECT_EQ(copy.width, box->width);
}

TEST_F(BoxTest, DigitSlotsStandInColumns) {
    auto slot = Slot(L"123");
    // Before any column width is given, the cell is one letter wide.
    EXPECT_EQ(slot->GetCellWidth(), kLetterWidth);
    // Three digits in columns of 300 give a width of 900.
    slot->MeasureDigits(300);
    EXPECT_EQ(slot->width, 900);
    slot->PlaceDigits(1000, 50, 300);
    // The placeholder at 0 and the first digit both start at 1000; the digits then step by 300,
    // and the end mark lands at 1900.
    const int xs[] = {1000, 1000, 1300, 1600, 1900};
    for (int i = 0; i < slot->GetCount(); ++i) {
        EXPECT_EQ(slot->GetAt(i)->x, xs[i]) << i;
        EXPECT_EQ(slot->GetAt(i)->advance, 300);
        EXPECT_EQ(slot->GetAt(i)->lineTop, 50);
    }
    // An empty slot is as wide as the placeholder's text height, and its cell is half of that.
    auto empty = Slot(L"");
    empty->MeasureDigits(300);
    EXPECT_EQ(empty->width, empty->GetAt(0)->GetTextHeight());
    EXPECT_EQ(empty->GetCellWidth(), empty->GetAt(0)->GetTextHeight() / 2);
}

TEST_F(BoxTest, GroupSlotsAreRightAligned) {
    auto slot = Slot(L"12 345");
    int index = 1;
    // Elements are the placeholder, '1', '2', space, '3', '4', '5' and the end mark. Before
    // MeasureChildren every width is 0, so the group sums to 0.
    EXPECT_EQ(slot->ScanGroup(index), 0);  // nothing measured yet
    slot->MeasureChildren();
    index = 1;
    // ScanGroup sums a run of letters and moves the index past the separator that ends it. "12"
    // gives 200 and moves from 1 to 4; "345" gives 300 and moves to 8, past the end mark at 7.
    EXPECT_EQ(slot->ScanGroup(index), 200);
    EXPECT_EQ(index, 4);  // past the space
    EXPECT_EQ(slot->ScanGroup(index), 300);
    EXPECT_EQ(index, 8);  // past the end mark
    EXPECT_EQ(slot->GetGroupWidth(), 300);
    // Columns of 600 and 400 make a width of 1000.
    slot->MeasureGroups(600, 400);
    EXPECT_EQ(slot->width, 1000);
    // Each group is right-aligned in its column. "12" ends at 1000 + 600, so '1' is at 1400. The
    // second column starts at 1600 with the space, and "345" ends at 2000, so '3' is at 1700. The
    // placeholder stays at 1000 with no advance.
    slot->PlaceGroups(1000, 0, 600, 400);
    struct Case {
        int index, x;
    } cases[] = {{0, 1000}, {1, 1400}, {2, 1500}, {3, 1600}, {4, 1700}, {5, 1800}, {6, 1900}, {7, 2000}};
    for (const Case& c : cases) EXPECT_EQ(slot->GetAt(c.index)->x, c.x) << c.index;
    EXPECT_EQ(slot->GetAt(0)->advance, 0);

    auto spaced = Slot(L" 12 ");
    spaced->MeasureDigits(100);
    spaced->PlaceDigits(0, 0, 100);
    // In " 12 ", element 1 is a space, so the first non-space is element 2 and the last is element
    // 3, before the trailing space at 4.
    EXPECT_EQ(spaced->GetFirstNonSpaceX(), spaced->GetAt(2)->x);
    EXPECT_EQ(spaced->GetLastNonSpaceX(), spaced->GetAt(3)->x + spaced->GetAt(3)->width);
    auto blank = Slot(L"  ");
    blank->MeasureDigits(100);
    blank->PlaceDigits(0, 0, 100);
    // With only spaces, the first x falls back to the placeholder and the last to the right edge
    // of the last space, element 2.
    EXPECT_EQ(blank->GetFirstNonSpaceX(), blank->GetAt(0)->x);
    EXPECT_EQ(blank->GetLastNonSpaceX(), blank->GetAt(2)->x + blank->GetAt(2)->width);
    auto empty = Slot(L"");
    empty->MeasureDigits(100);
    empty->PlaceDigits(40, 0, 100);
    // An empty slot ends half a text height after its placement x of 40.
    EXPECT_EQ(empty->GetLastNonSpaceX(), 40 + empty->GetAt(0)->GetTextHeight() / 2);
}

class FrameTest : public TextTest {};

TEST_F(FrameTest, NewFramesGetTheirEndMarkAndCaret) {
    CTextFrame frame(m_doc.doc(), nullptr, kKindTextBoxParagraph, 3000, 1000, kAlignCentre);
    EXPECT_EQ(frame.m_kind, kKindTextBoxParagraph);
    // A text-box paragraph frame starts with one end mark carrying the given alignment and a line
    // spacing of 1.
    ASSERT_EQ(frame.GetCount(), 1);
    auto* end = static_cast<CParaMark*>(frame.GetAt(0));
    EXPECT_EQ(end->m_kind, kCodeEndMark);
    EXPECT_EQ(end->paraFormat.alignment, kAlignCentre);
    EXPECT_EQ(end->paraFormat.lineSpacing, 1);
    EXPECT_EQ(frame.GetCurrentParaFormat().alignment, kAlignCentre);
    // The caret starts at index 0 in the frame's own path.
    EXPECT_EQ(frame.GetCaretPos(), CTextPos(0, frame.GetPath()));
    EXPECT_EQ(frame.textHeight, 35 + end->height + 35);  // laid out: half gaps above and below
    EXPECT_TRUE(frame.IsEmpty());

    // A kKindTextFrame starts with no elements and no caret, and InsertText adds nothing to it.
    CTextFrame cell(m_doc.doc(), nullptr, kKindTextFrame, 0, 0, kAlignLeft);
    EXPECT_EQ(cell.GetCount(), 0);  // filled by its creator
    EXPECT_EQ(cell.GetCaretPos(), CTextPos());
    cell.InsertText(L"ignored", TestFormat(), L"SimSun", kTestLatin);
    EXPECT_EQ(cell.GetCount(), 0);
}

TEST_F(FrameTest, TypingIntoANewFrame) {
    CTextFrame frame(m_doc.doc(), nullptr, kKindTextBoxParagraph, 3000, 1000, kAlignLeft);
    // 'a', four spaces for the tab, 'b', one break for "\r\n", and 'c' make eight elements. \x02
    // adds none, and the caret ends at 8, before the end mark.
    EXPECT_EQ(frame.InsertText(L"a\tb\r\nc\x02", TestFormat(), L"SimSun", kTestLatin), 8);
    EXPECT_EQ(Codes(frame), (std::vector<WORD>{kRoleLatin, kRoleSpace, kRoleSpace, kRoleSpace, kRoleSpace, kRoleLatin,
                                               kCodeParaBreak, kRoleLatin, kCodeEndMark}));
    EXPECT_EQ(frame.GetCaretPos().index, 8);
    EXPECT_EQ(frame.GetCurrentCharFormat(), TestFormat());
    // laid out: the second paragraph lies below the first
    EXPECT_GT(frame.GetAt(7)->lineTop, frame.GetAt(0)->lineTop);
    // The text height runs to the bottom of the last line, plus a gap of 35.
    EXPECT_EQ(frame.textHeight, frame.GetAt(7)->lineTop + kLineHeight + 35);
}

TEST_F(FrameTest, CaptionsAreCentredTimesNewRomanAndSimSun) {
    CLabelFrame label(m_doc.doc(), nullptr, L"Test \x4e2d", 3000, 600, kAlignCentre);
    EXPECT_EQ(label.m_kind, kKindLabelFrame);
    // Six characters and the end mark.
    ASSERT_EQ(label.GetCount(), 7);
    // The five Latin characters take Times New Roman at size 210; the last character takes SimSun.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(label.GetAt(i)->format.face, CString(L"Times New Roman")) << i;
        EXPECT_EQ(label.GetAt(i)->format.size, 210);
    }
    EXPECT_EQ(label.GetAt(5)->format.face, CString(L"SimSun"));
    EXPECT_EQ(label.GetParaFormatAt(0).alignment, kAlignCentre);
    // centred: as much room on the left as on the right of the visible text
    CInlineElement* last = label.GetAt(5);
    // The frame starts at 0, so the first x is the gap on the left, and the right gap is what
    // remains of the 3000 after the last visible character.
    const int left = label.GetAt(0)->x;
    const int right = 3000 - (last->x + last->width);
    EXPECT_LE(std::abs(left - right), 2);  // the end mark adds a twip to the line

    // Stored and loaded into a new caption, it comes back the same.
    Bytes bytes = StoredBytes([&](CArchive& ar) { label.Store(ar, 1); });
    CLabelFrame loaded(m_doc.doc(), nullptr, L"", 0, 0, kAlignCentre);
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 1); }), bytes.size());
    EXPECT_EQ(loaded.GetText(0, loaded.GetCount()), CString(L"Test \x4e2d"));
    EXPECT_EQ(loaded.width, 3000);
    EXPECT_EQ(loaded.height, 600);
    EXPECT_EQ(loaded.textHeight, label.textHeight);
    EXPECT_EQ(loaded.GetAt(0)->format.face, CString(L"Times New Roman"));
    EXPECT_EQ(loaded.GetParaFormatAt(0).alignment, kAlignCentre);
    // A whole relayout of the loaded caption puts its first character where the original had it.
    loaded.Relayout(1);
    EXPECT_EQ(loaded.GetAt(0)->x, left);
}

}  // namespace

// Every layout field of every element, and the text height.
std::vector<int32_t> LayoutOf(CTextFrame& frame) {
    // Text height comes first, then the same eleven fields for each element. A difference in any
    // field, or in the element count, makes the vectors unequal.
    std::vector<int32_t> fields{frame.textHeight};
    for (int i = 0; i < frame.GetCount(); ++i) {
        const CInlineElement* e = frame.GetAt(i);
        fields.insert(fields.end(), {e->x, e->y, e->width, e->height, e->ascent, e->lineTop, e->lineHeight, e->advance,
                                     e->breakBefore, e->format.size, e->format.bold});
    }
    return fields;
}

TEST_F(FrameTest, EditsLayOutAsAWholePassWould) {
    // Centred paragraphs of several lines in a narrow frame; `edited` lays out as the edits
    // do, `whole` repeats each edit and is then laid out whole. Centring takes the width of
    // spaces at line ends: the last paragraph, moved by the edits, fills its first line
    // differently unless it is measured again.
    const wchar_t* text =
        L"one two three four five six seven eight\rnine ten eleven twelve\r\rthirteen fourteen fifteen sixteen\r"
        L"seventeen eighteen nineteen twenty\rtwenty-one twenty-two\rtwenty-three\raaaaaaaa bbbbbbbb c d";
    // A caret or anchor of -1 stands for the last index, the end mark, of each frame.
    struct Edit {
        const char* name;
        int caret, anchor;  // before the edit
        std::function<void(CTextFrame&)> apply;
        int breaks;  // paragraph breaks the edit adds (removes when negative)
    };
    // Returns an edit that types the string at the selection with the test format.
    auto type = [](const wchar_t* s) {
        return [s](CTextFrame& f) { f.InsertText(s, TestFormat(), L"SimSun", kTestLatin); };
    };
    // Sets size 300 on the selection and lays out with Relayout(0). The whole frame is relaid with
    // 1 after each edit anyway.
    auto bigger = [](CTextFrame& f) {
        CFormatChange change;
        change.attribute = CFormatChange::kSize;
        change.size = 300;
        f.ApplyFormatChange(false, change);
        f.Relayout(0);
    };
    const Edit edits[] = {
        {"a letter mid-paragraph", 5, 5, type(L"x"), 0},
        {"a word that adds a line", 60, 60, type(L"longer and longer words"), 0},
        {"Enter mid-paragraph", 100, 100, type(L"\r"), 1},
        {"Enter at a paragraph start", 0, 0, type(L"\r"), 1},
        {"Backspace joining two paragraphs", 42, 42, [](CTextFrame& f) { f.DeleteBackward(); }, -1},
        {"Delete joining two paragraphs", 100, 100, [](CTextFrame& f) { f.DeleteForward(); }, -1},
        {"typing over a selection across paragraphs", 30, 90, type(L"yz"), -2},
        {"a larger size on a selection", 10, 20, bigger, 0},
        {"a paragraph set right", 50, 50,
         [](CTextFrame& f) {
             f.SetAlignment(false, kAlignRight);
             f.Relayout(0);
         },
         0},
        {"typing at the end", -1, -1, type(L" end"), 0},
        {"Backspace joining the typed-over paragraph", 64, 64, [](CTextFrame& f) { f.DeleteBackward(); }, -1},
        {"a paragraph of many lines typed", 20, 20, type(L"\ra b c d e f g h i j k l m n o p q r s t u v w x y z\r"),
         2},
    };
    auto breaks = [](CTextFrame& f) {
        int n = 0;
        for (int i = 0; i < f.GetCount(); ++i) n += f.GetAt(i)->m_kind == kCodeParaBreak;
        return n;
    };
    // Both frames start from the same text at width 1800, centred, and must match before any edit.
    auto edited = Frame(text, 1800, kAlignCentre);
    auto whole = Frame(text, 1800, kAlignCentre);
    ASSERT_EQ(LayoutOf(*edited), LayoutOf(*whole));
    for (const Edit& e : edits) {
        const int breaksBefore = breaks(*edited);
        // The edit runs on both frames with the same selection; their texts match, so the same
        // indices mean the same places.
        for (CTextFrame* f : {edited.get(), whole.get()}) {
            const int last = f->GetCount() - 1;
            const CTextPos caret(e.caret < 0 ? last : e.caret, f->GetPath());
            const CTextPos anchor(e.anchor < 0 ? last : e.anchor, f->GetPath());
            f->SetSelection(caret, anchor);
            e.apply(*f);
        }
        // The partial layout is captured before the whole frame is relaid.
        const std::vector<int32_t> partial = LayoutOf(*edited);
        whole->Relayout(1);
        EXPECT_EQ(partial, LayoutOf(*whole)) << e.name;
        EXPECT_EQ(edited->GetText(0, edited->GetCount()), whole->GetText(0, whole->GetCount())) << e.name;
        // Each edit's declared change in paragraph breaks is checked against a count of
        // kCodeParaBreak elements.
        EXPECT_EQ(breaks(*edited), breaksBefore + e.breaks) << e.name;
    }
    // The edits moved the text below them: the comparison covered paragraphs laid out anew.
    EXPECT_GT(whole->textHeight, 10 * kLineHeight);
}
