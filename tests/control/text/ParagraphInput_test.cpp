/*
 * Tests a paragraph's input handling: mouse clicks and drags, caret keys, deletion, copy and paste
 * through global memory blocks and the clipboard, search, and double clicks. The fixture's
 * InsertStructure adds an element with top and bottom boxes. Tests read results back as (caret,
 * anchor) index pairs through Sel, or as full positions when the caret may be inside a box.
 * Layout-dependent tests build text narrow enough to wrap and assert the wrap before relying on
 * it. Shift for clicks comes from the thread's keyboard state, which ShiftKey sets and restores.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "control/text/ParaMark.h"
#include "tests/control/text/TextFixture.h"

namespace {

// Holds the Shift key down for this thread while it lives.
class ShiftKey {
public:
    // Sets the key-down bit for both shift entries on construction and clears it on destruction,
    // so Shift is held only within the block that holds the object.
    ShiftKey() { Set(0x80); }
    ~ShiftKey() { Set(0); }

private:
    // Reads the whole 256-entry keyboard state and writes it back with only the two shift entries
    // changed, so other keys keep the thread's state; 0x80 is the high bit Windows reads as
    // pressed.
    static void Set(BYTE state) {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = state;
        keys[VK_LSHIFT] = state;
        ::SetKeyboardState(keys);
    }
};

class InputTest : public StructureTextTest {
protected:
    static CTextPos At(CElementRow* row, int index) { return CTextPos(index, row->GetPath()); }
    static CString Text(CParagraph& text) { return text.GetText(0, text.GetCount()); }
    // Returns (caret, anchor) as plain indices, so it is meaningful only when both lie in the
    // top-level row.
    static std::pair<int, int> Sel(CParagraph& text) {
        CTextPos caret, anchor;
        text.GetSelection(caret, anchor);
        return {caret.index, anchor.index};
    }
    // The middle of the element's line, at a horizontal offset into it.
    static POINT Into(CParagraph& text, int index, int dx) {
        // dx is measured from the element's left edge, so a dx past half the element's width lands
        // in its right half, which the tests use to hit the position after the element.
        CInlineElement* e = text.GetAt(index);
        return POINT{e->x + dx, e->lineTop + e->lineHeight / 2};
    }
};

// A press at the left of c puts the caret at 2. With Shift held, clicks extend from that caret:
// the right half of d gives caret 4, and a later click on a moves the caret to 0 with the anchor
// still at 2. Once ShiftKey is gone, a press on b restarts at 1. A move to the right half of e
// drags the caret to 5, with OnMouseMove answering 1, and the release over a's left edge ends the
// selection at 0.
TEST_F(InputTest, ClicksAndShiftClicks) {
    auto text = Frame(L"abcdef");
    UINT32 hit = 0;
    POINT p = Into(*text, 2, 10);
    // For a press on its own text, OnMouseDown answers the paragraph itself.
    EXPECT_EQ(text->OnMouseDown(p.x, p.y, hit), text.get());
    EXPECT_EQ(Sel(*text), std::make_pair(2, 2));
    {
        ShiftKey shift;
        p = Into(*text, 3, 60);  // right half of d
        text->OnMouseDown(p.x, p.y, hit);
        EXPECT_EQ(Sel(*text), std::make_pair(4, 2));  // from the old caret
        p = Into(*text, 0, 10);
        text->OnMouseDown(p.x, p.y, hit);
        EXPECT_EQ(Sel(*text), std::make_pair(0, 2));  // the same anchor
    }
    // A drag extends from where the press was.
    p = Into(*text, 1, 10);
    text->OnMouseDown(p.x, p.y, hit);
    p = Into(*text, 4, 80);
    EXPECT_EQ(text->OnMouseMove(p.x, p.y, 0), 1);
    EXPECT_EQ(Sel(*text), std::make_pair(5, 1));
    p = Into(*text, 0, 0);
    text->OnMouseUp(p.x, p.y, 0);
    EXPECT_EQ(Sel(*text), std::make_pair(0, 1));
}

// A press on x puts the caret inside the top box. Dragging out over b widens the selection to the
// whole structure: the anchor moves to 1, before it, and the caret to 3, after b. Dragging back
// over a flips the anchor to 2, after the structure, so the structure stays wholly selected.
TEST_F(InputTest, DraggingOutOfAFormulaBoxSelectsTheWholeFormula) {
    auto text = Frame(L"ab");
    CTestStructure* s = InsertStructure(*text, 1);  // a S b
    int i = 1;
    // Index 1 is after the top box's placeholder at 0.
    s->top->InsertText(i, L"x", TestFormat(), L"SimSun", kTestLatin);
    // Lays out again, so x has coordinates before the click aims at it.
    text->Relayout(1);
    UINT32 hit = 0;
    CInlineElement* x = s->top->GetAt(1);
    text->OnMouseDown(x->x + 10, x->y + 10, hit);
    EXPECT_EQ(text->GetCaretPos(), At(s->top, 1));
    POINT p = Into(*text, 2, 80);  // right half of b
    text->OnMouseMove(p.x, p.y, 0);
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    EXPECT_EQ(anchor, At(text.get(), 1));
    EXPECT_EQ(caret, At(text.get(), 3));
    // and backwards over a
    p = Into(*text, 0, 10);
    text->OnMouseMove(p.x, p.y, 0);
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret, At(text.get(), 0));
    EXPECT_EQ(anchor, At(text.get(), 2));
}

// "ab cd ef" in 400 twips: lines "ab ", "cd ", "ef" (a0 b1 sp2 c3 d4 sp5 e6 f7 end8).
TEST_F(InputTest, HomeAndEndOnWrappedLines) {
    // Lines start at 0, 3 and 6. Home goes to the start of the caret's line. End stops at 5,
    // before the trailing space of "cd ", unless Shift is held, in which case it takes the space
    // and stops at 6. On the last line End reaches the end mark at 8.
    struct Case {
        const char* what;
        int caret;
        void (CParagraph::*move)(bool);
        bool shift;
        int newCaret;
    } cases[] = {
        {"Home on a wrapped line's first element", 3, &CParagraph::MoveToLineStart, false, 0},
        {"Home inside a line", 4, &CParagraph::MoveToLineStart, false, 3},
        {"Home at the start of the text", 0, &CParagraph::MoveToLineStart, false, 0},
        {"End stops before the trailing space", 3, &CParagraph::MoveToLineEnd, false, 5},
        {"Shift+End takes it", 3, &CParagraph::MoveToLineEnd, true, 6},
        {"End on the last line", 6, &CParagraph::MoveToLineEnd, false, 8},
        {"Shift+End at the end of the text", 6, &CParagraph::MoveToLineEnd, true, 8},
        {"End at the line end stays", 5, &CParagraph::MoveToLineEnd, false, 5},
        {"Ctrl+Home", 7, &CParagraph::MoveToStart, false, 0},
        {"Ctrl+End", 1, &CParagraph::MoveToEnd, false, 8},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"ab cd ef", 400);
        // Guards the wrap the cases rely on: c through the space at 5 share one line, and the
        // space at 2 ends the line before.
        ASSERT_EQ(text->GetAt(3)->lineTop, text->GetAt(5)->lineTop);
        ASSERT_NE(text->GetAt(2)->lineTop, text->GetAt(3)->lineTop);
        text->SetCaretPos(At(text.get(), c.caret));
        (text.get()->*c.move)(c.shift);
        EXPECT_EQ(text->GetCaretPos().index, c.newCaret) << c.what;
        // A selection exists only when Shift was held and the caret actually moved.
        EXPECT_EQ(text->GetSelectionText().IsEmpty(), !c.shift || c.newCaret == c.caret) << c.what;
    }
    // End then Home comes back to the start of the line.
    auto text = Frame(L"ab cd ef", 400);
    // End from inside the second line lands at 5, before the space, and Home from there still
    // finds the line start at 3.
    text->SetCaretPos(At(text.get(), 4));
    text->MoveToLineEnd(false);
    EXPECT_EQ(text->GetCaretPos().index, 5);
    text->MoveToLineStart(false);
    EXPECT_EQ(text->GetCaretPos().index, 3);
}

// End from 0 stops at 2, before the mark; Shift+End goes past it to 3, and the selected mark reads
// as a newline.
TEST_F(InputTest, EndStopsBeforeTheParagraphMark) {
    auto text = Frame(L"ab\rcd");
    text->SetCaretPos(At(text.get(), 0));
    text->MoveToLineEnd(false);
    EXPECT_EQ(Sel(*text), std::make_pair(2, 2));
    text->SetCaretPos(At(text.get(), 0));
    text->MoveToLineEnd(true);
    EXPECT_EQ(Sel(*text), std::make_pair(3, 0));  // the mark is selected
    EXPECT_EQ(text->GetSelectionText(), CString(L"ab\n"));
}

// Right-aligned at 400 twips, the spaces at 2, 3 and 4 end the first line with zero width. The
// cases show that horizontal moves skip them in one step: left from 4 lands at 1, and right from 2
// lands at 5. At 0 and at the end mark 7 the caret stays put.
TEST_F(InputTest, ArrowsSkipDroppedSpacesAndLeaveBoxes) {
    // right-aligned: the three spaces at the end of the first line have no width
    auto text = Frame(L"ab   cd", 400, kAlignRight);
    // Guards the zero width that the cases depend on.
    ASSERT_EQ(text->GetAt(2)->width, 0);
    struct Case {
        int caret;
        bool right;
        int newCaret;
    } cases[] = {
        {5, false, 4},                               // from c to the line before
        {4, false, 1},                               // over the dropped spaces in one step
        {1, true, 2},  {2, true, 5}, {0, false, 0},  // nothing to the left
        {7, true, 7},                                // nothing to the right of the end mark
    };
    for (const Case& c : cases) {
        text->SetCaretPos(At(text.get(), c.caret));
        if (c.right)
            text->MoveRight(false);
        else
            text->MoveLeft(false);
        EXPECT_EQ(text->GetCaretPos().index, c.newCaret) << c.caret << c.right;
    }

    auto boxed = Frame(L"ab");
    CTestStructure* s = InsertStructure(*boxed, 1);
    int i = 1;
    s->top->InsertText(i, L"xy", TestFormat(), L"SimSun", kTestLatin);
    boxed->Relayout(1);
    // In a S b, left and right moves stay inside the top box while it has elements to pass. At its
    // edge the structure declines, and the caret steps out to the row: to 1, before S, going left,
    // and to 2, after S, going right.
    boxed->SetCaretPos(At(s->top, 2));
    boxed->MoveLeft(false);
    EXPECT_EQ(boxed->GetCaretPos(), At(s->top, 1));
    boxed->MoveLeft(false);  // the structure declines: the caret stands before it
    EXPECT_EQ(boxed->GetCaretPos(), At(boxed.get(), 1));
    boxed->SetCaretPos(At(s->top, 2));
    boxed->MoveRight(false);
    EXPECT_EQ(boxed->GetCaretPos(), At(s->top, 3));
    boxed->MoveRight(false);  // after the structure
    EXPECT_EQ(boxed->GetCaretPos(), At(boxed.get(), 2));
    // Shift keeps the anchor and the selection is normalised
    boxed->SetCaretPos(At(boxed.get(), 0));
    // Two Shift+Right presses from 0 pass a and then the whole structure, so the anchor stays at 0
    // and the caret ends at 2.
    boxed->MoveRight(true);
    boxed->MoveRight(true);
    EXPECT_EQ(Sel(*boxed), std::make_pair(2, 0));
}

// Lines "ab ", "cd " and "ef" start at 0, 3 and 6, so each up or down move keeps the offset within
// the line: 4 goes up to 1 and down to 7, and 6 goes up to 3. On the first line up stays put, on
// the last line down stays put, and a plain move leaves no selection.
TEST_F(InputTest, UpAndDownKeepTheColumn) {
    auto text = Frame(L"ab cd ef", 400);  // lines "ab ", "cd ", "ef"
    struct Case {
        int caret;
        bool up;
        int newCaret;
    } cases[] = {
        {4, true, 1}, {1, false, 4}, {4, false, 7}, {7, false, 7}, {1, true, 1}, {6, true, 3},
    };
    for (const Case& c : cases) {
        text->SetCaretPos(At(text.get(), c.caret));
        if (c.up)
            text->MoveUp(false);
        else
            text->MoveDown(false);
        EXPECT_EQ(text->GetCaretPos().index, c.newCaret) << c.caret << c.up;
        EXPECT_FALSE(text->HasSelection());
    }
    text->SetCaretPos(At(text.get(), 1));
    // A page height of 1000 from the first line reaches the last line at the same column, 7, and
    // Shift keeps the anchor at 1. PageUp by 330 without Shift then lands on the middle line at 4
    // and collapses the selection.
    text->PageDown(true, 1000);
    EXPECT_EQ(Sel(*text), std::make_pair(7, 1));
    text->PageUp(false, 330);
    EXPECT_EQ(Sel(*text), std::make_pair(4, 4));
}

// The structure sits at 3, at the start of the second line. Up and down move between its boxes at
// the same index. Up from the top box leaves the structure for the line above and lands at 0. When
// the anchor is in the paragraph itself, the move skips the boxes and goes straight to that line.
// Each move leaves no selection.
TEST_F(InputTest, UpAndDownMoveBetweenTheBoxesOfAStructure) {
    auto text = Frame(L"ab cd", 400);               // lines "ab ", "cd"
    CTestStructure* s = InsertStructure(*text, 3);  // at the start of the second line
    // Lays out again, so the structure has a position before vertical moves measure from it.
    text->Relayout(1);
    struct Case {
        const char* what;
        CTextPos caret, anchor;
        bool up;
        CTextPos newCaret;
    } cases[] = {
        {"up from the bottom box", At(s->bottom, 1), At(s->bottom, 1), true, At(s->top, 1)},
        {"down from the top box", At(s->top, 1), At(s->top, 1), false, At(s->bottom, 1)},
        // the structure declines: the caret leaves it for the line above
        {"up from the top box", At(s->top, 1), At(s->top, 1), true, At(text.get(), 0)},
        // with the anchor in the text the structure is not asked
        {"anchor outside", At(s->bottom, 1), At(text.get(), 5), true, At(text.get(), 0)},
    };
    for (const Case& c : cases) {
        text->SetSelection(c.caret, c.anchor);
        if (c.up)
            text->MoveUp(false);
        else
            text->MoveDown(false);
        CTextPos caret, anchor;
        text->GetSelection(caret, anchor);
        EXPECT_EQ(caret, c.newCaret) << c.what;
        EXPECT_EQ(anchor, caret) << c.what;
    }
}

// CanDeleteForward and CanDeleteBackward predict whether the text changes, which is why they are
// compared with the result differing from "abc". A selection is removed in either direction. A
// selection from 1 to 4 reaches past the end mark at 3 but takes only b and c. The last element is
// the end mark in every case, and the caret ends collapsed at the reported index.
TEST_F(InputTest, DeletionNeverRemovesTheEndMark) {
    struct Case {
        const char* what;
        int caret, anchor;
        bool forward;
        const wchar_t* result;
        int newCaret;
    } cases[] = {
        {"Delete", 1, 1, true, L"ac", 1},
        {"Backspace", 1, 1, false, L"bc", 0},
        {"Delete at the end mark", 3, 3, true, L"abc", 3},
        {"Backspace at the start", 0, 0, false, L"abc", 0},
        {"a selection", 2, 0, true, L"c", 0},
        {"a selection backwards", 0, 2, false, L"c", 0},
        {"a selection reaching over the end mark", 1, 4, true, L"a", 1},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"abc");
        text->SetSelection(At(text.get(), c.caret), At(text.get(), c.anchor));
        EXPECT_EQ(c.forward ? text->CanDeleteForward() : text->CanDeleteBackward(), std::wcscmp(c.result, L"abc") != 0)
            << c.what;
        if (c.forward)
            text->DeleteForward();
        else
            text->DeleteBackward();
        EXPECT_EQ(Text(*text), CString(c.result)) << c.what;
        EXPECT_EQ(Sel(*text), std::make_pair(c.newCaret, c.newCaret)) << c.what;
        EXPECT_EQ(text->GetAt(text->GetCount() - 1)->m_kind, kCodeEndMark) << c.what;
    }
}

// In a S b the top box starts as a placeholder plus its end mark. Backspace right after the
// placeholder is refused and leaves both, and forward delete before the end mark is refused too.
// Once x is typed after the placeholder, backspace removes x, and the box is back to two elements
// with the caret at 1.
TEST_F(InputTest, BackspaceAfterAnEmptySlotDoesNothing) {
    auto text = Frame(L"ab");
    CTestStructure* s = InsertStructure(*text, 1);
    text->SetCaretPos(At(s->top, 1));
    EXPECT_FALSE(text->CanDeleteBackward());
    text->DeleteBackward();
    EXPECT_EQ(s->top->GetCount(), 2);
    EXPECT_EQ(s->top->GetAt(0)->m_kind, kCodePlaceholder);
    EXPECT_EQ(text->GetCaretPos(), At(s->top, 1));
    EXPECT_FALSE(text->CanDeleteForward());  // before the box's end mark
    int i = 1;
    s->top->InsertText(i, L"x", TestFormat(), L"SimSun", kTestLatin);
    text->SetCaretPos(At(s->top, 2));
    EXPECT_TRUE(text->CanDeleteBackward());
    text->DeleteBackward();
    EXPECT_EQ(s->top->GetCount(), 2);
    EXPECT_EQ(text->GetCaretPos(), At(s->top, 1));
}

TEST_F(InputTest, CopyAndPasteReinsertIdenticalElements) {
    // The source's c is red and italic, and Relayout gives the following mark that format too.
    // Copying b, c and the mark and pasting over y gives "xbc\nz" with the caret at 4, after the
    // pasted mark. Each pasted element matches its source in kind and format and belongs to the
    // target.
    auto source = Frame(L"abc\rd");
    CCharFormat red = TestFormat();
    red.colour = 0x0000FF;
    red.italic = 1;
    source->GetAt(2)->format = red;
    source->Relayout(1);                         // the mark takes the format of the text before it
    EXPECT_EQ(source->CopyToGlobal(), nullptr);  // nothing selected, nothing copied
    source->SetSelection(At(source.get(), 1), At(source.get(), 4));
    EXPECT_EQ(source->GetSelectionText(), CString(L"bc\n"));
    HGLOBAL block = source->CopyToGlobal();
    ASSERT_NE(block, nullptr);

    auto target = Frame(L"xyz");
    target->SetSelection(At(target.get(), 2), At(target.get(), 1));  // replaces y
    EXPECT_TRUE(target->PasteText(block, 3));
    EXPECT_EQ(Text(*target), CString(L"xbc\nz"));
    EXPECT_EQ(target->GetCaretPos().index, 4);
    for (int i = 0; i < 3; ++i) {
        CInlineElement* pasted = target->GetAt(1 + i);
        CInlineElement* original = source->GetAt(1 + i);
        EXPECT_EQ(pasted->m_kind, original->m_kind);
        EXPECT_EQ(pasted->format, original->format);
        EXPECT_EQ(pasted->GetParent(), target.get());
    }
    EXPECT_EQ(target->GetAt(2)->format, red);
    ::GlobalFree(block);
}

// The block goes through the system clipboard under the private format and comes back
// as the same elements.
TEST_F(InputTest, CopiedTextTravelsThroughTheClipboard) {
    // Registers the private format by name; the same name yields the same id in any process, and 0
    // means failure.
    const UINT format = ::RegisterClipboardFormatW(kTextClipboardFormat);
    ASSERT_NE(format, 0u);
    // A hidden popup window owns the clipboard while the test writes to it and reads from it.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    auto source = Frame(
        L"x\x4e2d"
        L"y z");
    // Element 2, y, is made bold, so the round trip must keep per-element formats. The selection
    // from 0 to 4 copies x, the CJK character, y and the space.
    source->GetAt(2)->format.bold = 1;
    source->SetSelection(At(source.get(), 4), At(source.get(), 0));
    HGLOBAL block = source->CopyToGlobal();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(format, block), nullptr);  // the clipboard owns it now
    ::CloseClipboard();

    auto target = Frame(L"ab");
    target->SetCaretPos(At(target.get(), 1));
    ASSERT_TRUE(::OpenClipboard(owner));
    // The returned handle still belongs to the clipboard, so the test only closes the clipboard
    // and never frees it.
    HGLOBAL data = ::GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(target->PasteText(data, 3));
    ::CloseClipboard();
    ::DestroyWindow(owner);
    // The four copied elements land after a, ahead of b.
    EXPECT_EQ(target->GetText(0, target->GetCount()), CString(L"ax\x4e2dy b"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(target->GetAt(1 + i)->m_kind, source->GetAt(i)->m_kind);
        EXPECT_EQ(target->GetAt(1 + i)->format, source->GetAt(i)->format);
    }
}

// Copies the bytes into a new moveable, zero-filled global block for PasteText to read; an empty
// list still gets one zero byte.
HGLOBAL Block(const Bytes& bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
    void* p = ::GlobalLock(block);
    if (!bytes.empty()) memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    return block;
}

// Each block is a 32-bit element count followed by records, and each record is a 16-bit role, a
// stored character format and a 16-bit character, as letter writes them. A sound block pastes both
// letters. An unknown code stops the paste after the letters before it but still succeeds, and so
// does a block cut inside a format. A count that is huge, negative or shorter than four bytes
// fails with nothing pasted.
TEST_F(InputTest, DamagedClipboardBlocksAreRefusedSafely) {
    auto letter = [](RecordBuilder& r, wchar_t c) {
        CCharFormat f = TestFormat();
        r.i16((int16_t)kRoleLatin).append(StoredBytes([&](CArchive& ar) { f.Store(ar, 3); })).i16((int16_t)c);
    };
    struct Case {
        const char* what;
        Bytes bytes;
        bool result;
        const wchar_t* text;
    };
    std::vector<Case> cases;
    {
        RecordBuilder r;
        r.i32(2);
        letter(r, L'p');
        letter(r, L'q');
        cases.push_back({"sound", r.bytes, true, L"apqz"});
    }
    {
        RecordBuilder r;
        r.i32(3);
        letter(r, L'p');
        r.i16((int16_t)0xFF64);  // no class: stop there
        letter(r, L'q');
        cases.push_back({"unknown code", r.bytes, true, L"apz"});
    }
    {
        RecordBuilder r;
        r.i32(0x40000000);  // claims more than the block holds
        letter(r, L'p');
        cases.push_back({"huge count", r.bytes, false, L"az"});
    }
    {
        RecordBuilder r;
        r.i32(-1);
        cases.push_back({"negative count", r.bytes, false, L"az"});
    }
    {
        RecordBuilder r;
        r.i32(2);
        letter(r, L'p');
        r.i16((int16_t)kRoleLatin).u8(0xFF).u8(0xFE);  // cut inside a format
        cases.push_back({"cut short", r.bytes, true, L"apz"});
    }
    cases.push_back({"three bytes", Bytes{1, 0, 0}, false, L"az"});
    for (const Case& c : cases) {
        auto text = Frame(L"az");
        text->SetCaretPos(At(text.get(), 1));
        HGLOBAL block = Block(c.bytes);
        EXPECT_EQ(text->PasteText(block, 3), c.result) << c.what;
        ::GlobalFree(block);
        EXPECT_EQ(Text(*text), CString(c.text)) << c.what;
        // The caret index equals the length of the resulting text less one, which is the position
        // right before z.
        EXPECT_EQ(text->GetCaretPos().index, (int)wcslen(c.text) - 1) << c.what;
        EXPECT_EQ(text->GetAt(text->GetCount() - 1)->m_kind, kCodeEndMark);
    }
    auto text = Frame(L"az");
    EXPECT_FALSE(text->PasteText(nullptr, 3));
}

// The search starts from the caret at 0 and is case-sensitive. An end mark or a legacy code
// between a and b is passed over and included in the match, so the selection runs from 0 to 3. A
// paragraph break or a symbol glyph ends the candidate. After the attempt at 0 in "aab" fails, the
// search retries at 1. A miss returns 0 and leaves the caret at 0; a hit selects the match with
// the caret at its end and stores that end in state.index.
TEST_F(InputTest, SearchIsCaseSensitiveAndStopsAtBreaks) {
    // Builds a frame from before, inserts one element of the given code ahead of the end mark,
    // then types after behind it. A mark code gets a real CParaMark, and the unused CCharElement
    // is deleted.
    auto odd = [&](const wchar_t* before, WORD code, const wchar_t* after) {
        auto text = Frame(before);
        auto e = new CCharElement(m_doc.doc(), text.get());
        e->m_kind = code;
        e->ch = L'#';
        if (IsMarkCode(code)) {
            auto mark = new CParaMark(m_doc.doc(), text.get(), code);
            text->InsertAt(text->GetCount() - 1, mark);
            delete e;
        } else {
            text->InsertAt(text->GetCount() - 1, e);
        }
        int i = text->GetCount() - 1;
        text->InsertText(i, after, TestFormat(), L"SimSun", kTestLatin);
        return text;
    };
    struct Case {
        const char* what;
        // The unique_ptr makes Case move-only, so cases are pushed as temporaries and the loop
        // takes them by reference.
        std::unique_ptr<CTextFrame> text;
        const wchar_t* find;
        int found;
        int anchor, caret;
    };
    std::vector<Case> cases;
    cases.push_back({"plain", Frame(L"xabz"), L"ab", 1, 1, 3});
    cases.push_back({"case-sensitive", Frame(L"xABz"), L"ab", 0, 0, 0});
    cases.push_back({"across an end mark", odd(L"a", kCodeEndMark, L"b"), L"ab", 1, 0, 3});
    cases.push_back({"across a legacy code", odd(L"a", kRoleLegacyCode, L"b"), L"ab", 1, 0, 3});
    cases.push_back({"not across a paragraph break", Frame(L"a\rb"), L"ab", 0, 0, 0});
    cases.push_back({"not across a symbol glyph", odd(L"a", kRoleSymbolCode, L"b"), L"ab", 0, 0, 0});
    cases.push_back({"after a break", Frame(L"a\rab"), L"ab", 1, 2, 4});
    cases.push_back({"longer than the text", Frame(L"ab"), L"abc", 0, 0, 0});
    cases.push_back({"the second try", Frame(L"aab"), L"ab", 1, 1, 3});
    for (Case& c : cases) {
        c.text->SetCaretPos(At(c.text.get(), 0));
        // A fresh state per case names the searched paragraph as the start.
        CFindState state;
        state.paragraph = c.text.get();
        state.text = c.find;
        EXPECT_EQ(c.text->FindNext(state), c.found) << c.what;
        EXPECT_EQ(Sel(*c.text), std::make_pair(c.caret, c.anchor)) << c.what;
        if (c.found) {
            EXPECT_EQ(state.index, c.caret) << c.what;
        }
    }
}

TEST_F(InputTest, SearchGoesFromParagraphToParagraph) {
    // state.paragraph names where the search starts. A paragraph other than the start answers 0
    // until the start has been searched, which sets started to 1. Repeated calls on the start
    // continue after the last match, 0 to 2 and then 3 to 5, and answer 0 when none is left. The
    // next paragraph then searches from its beginning and becomes state.paragraph.
    auto first = Frame(L"ab ab");
    auto second = Frame(L"xab");
    CFindState state;
    state.paragraph = first.get();
    state.text = L"ab";
    // A paragraph other than the start answers nothing until the start was reached.
    EXPECT_EQ(second->FindNext(state), 0);
    EXPECT_EQ(first->FindNext(state), 1);
    EXPECT_EQ(state.started, 1);
    EXPECT_EQ(Sel(*first), std::make_pair(2, 0));
    EXPECT_EQ(first->FindNext(state), 1);
    EXPECT_EQ(Sel(*first), std::make_pair(5, 3));
    EXPECT_EQ(first->FindNext(state), 0);
    // the next paragraph starts from its beginning
    EXPECT_EQ(second->FindNext(state), 1);
    EXPECT_EQ(state.paragraph, second.get());
    EXPECT_EQ(Sel(*second), std::make_pair(3, 1));
}

// An element that takes double clicks, like a picture.
struct ClickTaker : CInlineElement {
    using CInlineElement::CInlineElement;
    // Claims double clicks and reports that no point falls in its text.
    bool HandlesDblClick() override { return true; }
    bool IsPointInText(int, int, UINT) override { return false; }
};

TEST_F(InputTest, DoubleClicksAndPointsInText) {
    // The taker is inserted after c at index 3 and laid out. A double click on it returns the
    // paragraph and leaves no active object. A double click on b's right half returns null, puts
    // the caret at 2 and makes the paragraph the active object. IsPointInText is true over b,
    // false over the taker and false far outside the text.
    auto text = Frame(L"abc");
    auto taker = new ClickTaker(m_doc.doc(), text.get());
    taker->m_kind = kCodePicture;
    taker->width = 500;
    taker->height = 240;
    taker->ascent = 240;
    text->InsertAt(3, taker);
    text->Relayout(1);
    UINT32 hit = 0;
    EXPECT_EQ(text->OnDblClick(taker->x + 10, taker->y + 10, hit), text.get());
    EXPECT_EQ(m_doc.editState.GetActiveObject(), nullptr);
    POINT p = Into(*text, 1, 60);
    EXPECT_EQ(text->OnDblClick(p.x, p.y, hit), nullptr);
    EXPECT_EQ(Sel(*text), std::make_pair(2, 2));
    EXPECT_EQ(m_doc.editState.GetActiveObject(), text.get());
    m_doc.editState.SetActiveObject(nullptr);

    EXPECT_TRUE(text->IsPointInText(p.x, p.y, 0));
    EXPECT_FALSE(text->IsPointInText(taker->x + 10, taker->y + 10, 0));
    EXPECT_FALSE(text->IsPointInText(-500, -500, 0));
}

// A text frame its creator has not filled yet holds no element at all.
TEST_F(InputTest, AnUnfilledTextIgnoresEveryKey) {
    // Constructed directly, the frame holds zero elements, not even an end mark. Each movement
    // with and without Shift, each deletion, copy, search, format command and mouse event must
    // return without adding anything, so the count is still 0 at the end. The caret counts as on
    // the first line, and copy gives null.
    CTextFrame cell(m_doc.doc(), nullptr, kKindTextFrame, 0, 0, kAlignLeft);
    for (bool shift : {false, true}) {
        cell.MoveToStart(shift);
        cell.MoveToEnd(shift);
        cell.MoveToLineStart(shift);
        cell.MoveToLineEnd(shift);
        cell.MoveLeft(shift);
        cell.MoveRight(shift);
        cell.MoveUp(shift);
        cell.MoveDown(shift);
        cell.PageUp(shift, 1000);
        cell.PageDown(shift, 1000);
    }
    EXPECT_FALSE(cell.CanDeleteForward());
    EXPECT_FALSE(cell.CanDeleteBackward());
    cell.DeleteForward();
    cell.DeleteBackward();
    cell.DeleteSelection();
    EXPECT_EQ(cell.CopyToGlobal(), nullptr);
    CFindState state;
    state.paragraph = &cell;
    state.text = L"a";
    EXPECT_EQ(cell.FindNext(state), 0);
    cell.SetAlignment(false, kAlignRight);
    cell.SetIndents(420, 0, 0);
    EXPECT_TRUE(cell.IsCaretOnFirstLine());
    UINT32 hit = 0;
    cell.OnMouseDown(10, 10, hit);
    cell.OnMouseMove(20, 20, 0);
    EXPECT_EQ(cell.OnDblClick(10, 10, hit), nullptr);
    // Clears any active object the double click may have set, since the local frame is destroyed
    // while editState lives on in the fixture.
    m_doc.editState.SetActiveObject(nullptr);
    EXPECT_EQ(cell.GetCount(), 0);
}

}  // namespace
