#include <gtest/gtest.h>

#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/ParaMark.h"
#include "platform/Wnd.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/text/TextFixture.h"

namespace {

// A frame "a S b" whose element 1 is a test structure with "x" in its top box and "y" in its
// bottom box.
class ParagraphTest : public StructureTextTest {
protected:
    std::unique_ptr<CTextFrame> WithStructure(CTestStructure*& s, const wchar_t* text = L"ab", int at = 1) {
        auto frame = Frame(text);
        s = InsertStructure(*frame, at);
        int i = 1;
        s->top->InsertText(i, L"x", TestFormat(), L"SimSun", kTestLatin);
        i = 1;
        s->bottom->InsertText(i, L"y", TestFormat(), L"SimSun", kTestLatin);
        frame->Relayout(1);
        return frame;
    }
    static CTextPos In(CElementRow* row, int index) { return CTextPos(index, row->GetPath()); }
};

TEST_F(ParagraphTest, NewTextTakesTheDocumentsSize) {
    for (bool show : {false, true}) {
        m_doc.show = show;
        CParagraph text(m_doc.doc(), nullptr);
        EXPECT_EQ(text.GetCurrentCharFormat().size, show ? 420 : 210);
        EXPECT_EQ(text.GetCurrentParaFormat(), CParaFormat());
        EXPECT_EQ(text.GetCount(), 0);
        EXPECT_EQ(text.GetCaretPos(), CTextPos());
    }
    m_doc.show = false;
    CParagraph loose(nullptr, nullptr);
    EXPECT_EQ(loose.GetCurrentCharFormat().size, 210);
}

TEST_F(ParagraphTest, SelectionRangeWithAndWithoutSelection) {
    auto text = Frame(L"abcd");
    int from = -1, to = -1;
    text->GetSelectionRange(from, to);
    EXPECT_FALSE(text->HasSelection());
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);  // the element at the caret alone
    text->SetSelection(In(text.get(), 3), In(text.get(), 1));
    EXPECT_TRUE(text->HasSelection());
    text->GetSelectionRange(from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    // paths are not compared
    text->SetSelection(CTextPos(2, L"elsewhere"), In(text.get(), 2));
    EXPECT_FALSE(text->HasSelection());
    EXPECT_TRUE(text->IsEmpty() == false);
    EXPECT_TRUE(text->HasElementCount(4));
}

TEST_F(ParagraphTest, LiftingPositionsOutOfBoxes) {
    CTestStructure* s = nullptr;
    auto text = WithStructure(s);
    CTextPos pos = In(s->top, 1);
    text->ToTopLevelPos(pos);
    EXPECT_EQ(pos, In(text.get(), 1));  // before the structure
    text->SetCaretPos(In(s->bottom, 2));
    EXPECT_EQ(text->GetTopLevelCaret(), In(text.get(), 2));  // after it
    // a top-level position and one whose row is unknown stay as they are
    pos = In(text.get(), 3);
    text->ToTopLevelPos(pos);
    EXPECT_EQ(pos, In(text.get(), 3));
    pos = CTextPos(5, L"no such row");
    text->ToTopLevelPos(pos);
    EXPECT_EQ(pos, CTextPos(5, L"no such row"));
    EXPECT_TRUE(text->IsAncestorRow(text.get(), s->top));
    EXPECT_FALSE(text->IsAncestorRow(s->top, text.get()));
    EXPECT_FALSE(text->IsAncestorRow(s->bottom, s->top));
}

TEST_F(ParagraphTest, NormalisedSelectionsCoverWholeStructures) {
    CTestStructure* s = nullptr;
    auto text = WithStructure(s);  // a S b, end mark at 3
    struct Case {
        const char* what;
        CTextPos caret, anchor;
        int caretIndex, anchorIndex;
    } cases[] = {
        {"two boxes of one structure", In(s->bottom, 1), In(s->top, 2), 2, 1},
        {"box to the text after", In(text.get(), 3), In(s->top, 1), 3, 1},
        {"box to the text before", In(text.get(), 0), In(s->top, 1), 0, 2},
        {"text before to a box", In(s->top, 1), In(text.get(), 0), 2, 0},
        {"text after to a box", In(s->bottom, 2), In(text.get(), 3), 1, 3},
        {"same row", In(text.get(), 2), In(text.get(), 0), 2, 0},
    };
    for (const Case& c : cases) {
        text->SetSelectionNormalized(c.caret, c.anchor);
        CTextPos caret, anchor;
        text->GetSelection(caret, anchor);
        EXPECT_EQ(caret, In(text.get(), c.caretIndex)) << c.what;
        EXPECT_EQ(anchor, In(text.get(), c.anchorIndex)) << c.what;
    }
    // Within one box nothing is lifted.
    text->SetSelectionNormalized(In(s->top, 2), In(s->top, 1));
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret, In(s->top, 2));
    EXPECT_EQ(anchor, In(s->top, 1));
    // An anchor in no row: the anchor joins the caret as it was.
    text->SetCaretPos(In(text.get(), 1));
    text->SetSelectionNormalized(In(s->top, 1), CTextPos(0, L"gone"));
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret, In(text.get(), 1));
    EXPECT_EQ(anchor, In(text.get(), 1));
}

TEST_F(ParagraphTest, NestedStructuresAreSelectedWhole) {
    CTestStructure* outer = nullptr;
    auto text = WithStructure(outer);
    CTestStructure* inner = InsertStructure(*outer->top, 1);
    // caret in the inner structure's box, anchor in the outer's other box
    text->SetSelectionNormalized(In(inner->bottom, 1), In(outer->bottom, 1));
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    EXPECT_EQ(anchor, In(text.get(), 1));
    EXPECT_EQ(caret, In(text.get(), 2));
    // inner box to the outer box that holds the inner structure: the inner structure
    text->SetSelectionNormalized(In(outer->top, 3), In(inner->top, 1));
    text->GetSelection(caret, anchor);
    EXPECT_EQ(anchor, In(outer->top, 1));
    EXPECT_EQ(caret, In(outer->top, 3));
}

TEST_F(ParagraphTest, FormatsFollowTheCaretIntoTheEditState) {
    CTestStructure* s = nullptr;
    auto text = WithStructure(s,
                              L"a\x4e2d"
                              L"b",
                              2);  // a CJK S b
    text->GetAt(1)->format.face = kTestCjk;
    text->GetAt(0)->format.face = L"Latin One";
    CCharFormat boxFormat = TestFormat();
    boxFormat.bold = 1;
    s->top->GetAt(1)->format = boxFormat;
    auto* end = static_cast<CParaMark*>(text->GetAt(text->GetCount() - 1));
    end->paraFormat.alignment = kAlignRight;
    end->paraFormat.leftIndent = 210;

    CEditState& state = m_doc.editState;
    text->SetCaretPos(In(s->top, 1));
    text->SyncFormatsAtCaret(true);
    EXPECT_EQ(text->GetCurrentCharFormat(), boxFormat);
    EXPECT_EQ(state.charFormat, boxFormat);
    // The box holds no CJK character: the face comes from the enclosing row.
    EXPECT_EQ(state.cjkFace, CString(kTestCjk));
    EXPECT_EQ(state.latinFace, CString(kTestLatin));  // x in the box itself
    EXPECT_EQ(state.paraFormat.alignment, kAlignRight);
    EXPECT_EQ(text->GetCurrentParaFormat().leftIndent, 210);

    // At the start of the text nothing precedes: a non-Chinese CJK face becomes SimSun and a
    // Chinese Latin face Times New Roman; element 0 counts only for a caret at 0.
    state.cjkFace = L"Arial";
    state.latinFace = kTestCjk;
    text->SetCaretPos(In(text.get(), 1));
    text->SyncFormatsAtCaret(true);
    EXPECT_EQ(state.cjkFace, CString(kTestCjk));  // the element at the caret itself
    state.cjkFace = L"Arial";
    text->SetCaretPos(In(text.get(), 0));
    text->SyncFormatsAtCaret(true);
    EXPECT_EQ(state.cjkFace, CString(L"SimSun"));
    EXPECT_EQ(state.latinFace, CString(L"Latin One"));
    state.latinFace = kTestCjk;
    text->DeleteAt(0);  // now: CJK S b
    text->SetCaretPos(In(text.get(), 0));
    text->SyncFormatsAtCaret(true);
    EXPECT_EQ(state.latinFace, CString(L"Times New Roman"));
    // Without the character flag only the paragraph format is taken.
    state.charFormat = CCharFormat();
    text->SyncFormatsAtCaret(false);
    EXPECT_EQ(state.charFormat, CCharFormat());
}

Bytes StoreText(CParagraph& text, int version) {
    return StoredBytes([&](CArchive& ar) { text.Store(ar, version); });
}

TEST_F(ParagraphTest, RecordsRoundTripInEveryVersion) {
    FixedGuids guids;
    for (int version : {1, 2, 3, 4, 5}) {
        CTestStructure* s = nullptr;
        auto text = WithStructure(s, L"ab\rc");
        // documents always load with the caret at the start
        if (version != 1) text->SetSelection(In(text.get(), 3), In(text.get(), 1));
        Bytes first = StoreText(*text, version);
        CTextFrame loaded(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
        EXPECT_EQ(LoadFromBytes(first, [&](CArchive& ar) { loaded.Load(ar, version); }), first.size()) << version;
        EXPECT_EQ(Codes(loaded), Codes(*text)) << version;
        EXPECT_EQ(loaded.width, text->width);
        EXPECT_EQ(loaded.textHeight, text->textHeight);
        EXPECT_EQ(loaded.GetCurrentCharFormat(), text->GetCurrentCharFormat());
        EXPECT_EQ(StoreText(loaded, version), first) << version;
    }
}

TEST_F(ParagraphTest, LoadingPlacesTheCaretByVersion) {
    for (int version : {1, 2, 3, 5}) {
        auto text = Frame(L"abc");
        text->SetSelection(In(text.get(), 3), In(text.get(), 1));
        Bytes bytes = StoreText(*text, version);
        CTextFrame loaded(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
        const CString ownPath = loaded.GetPath();
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, version); });
        CTextPos caret, anchor;
        loaded.GetSelection(caret, anchor);
        switch (version) {
        case 1:  // a document always opens with the caret at the start
            EXPECT_EQ(caret, In(text.get(), 0));
            EXPECT_EQ(anchor, caret);
            break;
        case 3:  // clipboard: at the start of this row, with its own path
            EXPECT_EQ(caret, CTextPos(0, ownPath));
            EXPECT_EQ(anchor, caret);
            break;
        default:  // undo and self-contained copies keep the positions
            EXPECT_EQ(caret, In(text.get(), 3));
            EXPECT_EQ(anchor, In(text.get(), 1));
        }
    }
}

TEST_F(ParagraphTest, UndoSnapshotsCarryTheActiveFlag) {
    auto text = Frame(L"ab");
    m_doc.editState.SetActiveObject(text.get());
    Bytes active = StoreText(*text, 2);
    m_doc.editState.SetActiveObject(nullptr);
    Bytes inactive = StoreText(*text, 2);
    EXPECT_EQ(active.size(), inactive.size());
    EXPECT_NE(active, inactive);

    CTextFrame loaded(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
    LoadFromBytes(active, [&](CArchive& ar) { loaded.Load(ar, 2); });
    EXPECT_EQ(m_doc.editState.GetActiveObject(), &loaded);
    m_doc.editState.SetActiveObject(nullptr);
    CTextFrame other(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
    LoadFromBytes(inactive, [&](CArchive& ar) { other.Load(ar, 2); });
    EXPECT_EQ(m_doc.editState.GetActiveObject(), nullptr);
}

TEST_F(ParagraphTest, LoadingReplacesTheText) {
    // A frame made with a size already holds an end mark, and here some text too: the
    // loaded record takes their place instead of being appended to them.
    for (int version : {1, 2, 3, 4}) {
        auto source = Frame(L"ab\rc");
        Bytes bytes = StoreText(*source, version);
        auto target = Frame(L"xyz");
        LoadFromBytes(bytes, [&](CArchive& ar) { target->Load(ar, version); });
        EXPECT_EQ(Codes(*target), Codes(*source)) << version;
        EXPECT_EQ(target->GetText(0, target->GetCount()), CString(L"ab\nc")) << version;
        EXPECT_EQ(target->GetCaretPos().index, version == 2 ? source->GetCaretPos().index : 0) << version;
    }
    // Undo: a snapshot loaded back into the text it was taken from restores it exactly.
    auto text = Frame(L"ab");
    text->SetCaretPos(In(text.get(), 1));
    Bytes snapshot = StoreText(*text, 2);
    text->SetCaretPos(In(text.get(), 2));
    text->InsertText(L"cd\re", TestFormat(), L"SimSun", kTestLatin);
    LoadFromBytes(snapshot, [&](CArchive& ar) { text->Load(ar, 2); });
    EXPECT_EQ(StoreText(*text, 2), snapshot);
    EXPECT_EQ(text->GetCaretPos(), In(text.get(), 1));
    // A record too short to reach its text leaves the paragraph as it was.
    Bytes cut(snapshot.begin(), snapshot.begin() + 20);
    auto kept = Frame(L"xyz");
    const bool thrown = LoadIsRefused(cut, [&](CArchive& ar) { kept->Load(ar, 2); });
    EXPECT_TRUE(thrown);
    EXPECT_EQ(kept->GetText(0, kept->GetCount()), CString(L"xyz"));
    EXPECT_EQ(kept->GetCaretPos(), CTextPos(0, kept->GetPath()));
    EXPECT_EQ(kept->GetCurrentCharFormat(), TestFormat());
}

TEST_F(ParagraphTest, PositionsBeyondTheTextAreRepairedOnLoad) {
    auto text = Frame(L"ab");
    text->SetSelection(In(text.get(), 2), In(text.get(), 0));
    Bytes bytes = StoreText(*text, 2);
    // The caret index sits after the frame's three sizes and the two formats: patch it.
    Bytes formats = StoredBytes([&](CArchive& ar) {
        text->GetCurrentCharFormat().Store(ar, 2);
        text->GetCurrentParaFormat().Store(ar, 2);
    });
    const size_t caretAt = 12 + formats.size();
    bytes[caretAt] = 99;
    CTextFrame loaded(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 2); });
    EXPECT_EQ(loaded.GetCaretPos(), CTextPos(0, loaded.GetPath()));
}

TEST_F(ParagraphTest, TruncatedParagraphsNeverCrash) {
    CTestStructure* s = nullptr;
    auto text = WithStructure(s, L"a \x4e2d\r1.5");
    text->SetSelection(In(text.get(), 2), In(text.get(), 0));
    for (int version : {1, 2, 3}) {
        Bytes full = StoreText(*text, version);
        for (size_t n = 0; n < full.size(); ++n) {
            Bytes cut(full.begin(), full.begin() + n);
            CTextFrame loaded(m_doc.doc(), nullptr, kKindTextBoxParagraph, 0, 0, 0);
            const bool thrown = LoadIsRefused(cut, [&](CArchive& ar) { loaded.Load(ar, version); });
            EXPECT_TRUE(thrown) << version << " " << n;
            if (loaded.GetCount() == 0) continue;
            // the text is closed and usable: positions name elements, editing works
            EXPECT_EQ(loaded.GetAt(loaded.GetCount() - 1)->m_kind, kCodeEndMark);
            CTextPos caret = loaded.GetCaretPos();
            if (caret.path == loaded.GetPath()) {
                EXPECT_LT(caret.index, loaded.GetCount());
                EXPECT_GE(caret.index, 0);
            }
            loaded.Relayout(1);
            loaded.MoveToEnd(false);
            loaded.DeleteBackward();
            EXPECT_EQ(loaded.GetAt(loaded.GetCount() - 1)->m_kind, kCodeEndMark);
        }
    }
}

TEST_F(ParagraphTest, PagePointOfAPosition) {
    // The text of a text box whose text starts at (1000, 2000) of the page.
    CTextBoxObject box(m_doc.doc(), nullptr);
    CTextFrame* text = box.EnsureText();
    box.x = 1000;
    box.y = 2000;
    box.textOrigin = CPoint(0, 0);
    text->SetCurrentCharFormat(TestFormat());
    text->GetAt(text->GetCount() - 1)->format = TestFormat();
    text->InsertText(L"ab", TestFormat(), L"SimSun", kTestLatin);
    CTestStructure* s = InsertStructure(*text, 1);
    int i = 1;
    s->top->InsertText(i, L"x", TestFormat(), L"SimSun", kTestLatin);
    i = 1;
    s->bottom->InsertText(i, L"y", TestFormat(), L"SimSun", kTestLatin);
    text->Relayout(1);
    CPoint p = text->GetPosPoint(In(s->top, 1));
    EXPECT_EQ(p, CPoint(s->x + 1000, s->y + 2000));  // a text box's text: the box's offset added
    CTextFrame cell(m_doc.doc(), nullptr, 31, 1000, 1000, kAlignLeft);
    EXPECT_EQ(cell.GetPosPoint(CTextPos(0, cell.GetPath())), CPoint(0, cell.GetAt(0)->y));
    int h = 0;
    CPoint at;
    text->SetCaretPos(In(text, 2));
    EXPECT_TRUE(text->GetCaretInfo(h, at));
    EXPECT_EQ(h, kLineHeight);
    EXPECT_EQ(at, CPoint(text->GetAt(2)->x, text->GetAt(2)->y));
}

TEST_F(ParagraphTest, CaretIsDrawnAtTheElementOnTheCanvas) {
    CanvasWindow canvas;
    m_doc.frame.canvas = canvas.wnd();
    auto text = Frame(L"abc");
    text->SetCaretPos(In(text.get(), 2));
    DrawCanvas target(100, 100);
    text->DrawWithCaret(target.dc(), 1.0, 10, 20);
    POINT caret{};
    ASSERT_TRUE(::GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 10 + TwipsToPixels(target.dc(), 1.0, 200));
    EXPECT_EQ(caret.y, 20 + TwipsToPixels(target.dc(), 1.0, text->GetAt(2)->y));
    EXPECT_EQ(target.Count(RGB(255, 255, 255)), 100 * 100);  // nothing painted

    // With the caret switch off nothing happens.
    text->SetCaretPos(In(text.get(), 0));
    GetToolState().DisableCaret();
    text->DrawWithCaret(target.dc(), 1.0, 10, 20);
    GetToolState().EnableCaret();
    ::GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 10 + TwipsToPixels(target.dc(), 1.0, 200));
    m_doc.frame.canvas = nullptr;
}

TEST_F(ParagraphTest, SelectionIsInvertedOneBandPerLine) {
    auto text = Frame(L"ab\rcd\ref", 1000);
    DrawCanvas target(200, 200);
    CDC* dc = target.dc();
    auto P = [&](int twips) { return TwipsToPixels(dc, 1.0, twips); };
    const int markWidth = GetEndParBitmapSize().cx;
    ASSERT_GT(markWidth, 0) << "IDB_ENDPAR is in the test's resources";
    text->SetSelection(In(text.get(), 8), In(text.get(), 0));  // everything but the end mark
    text->DrawWithCaret(dc, 1.0, 0, 0);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (int line : {0, 3}) {
        CInlineElement* first = text->GetAt(line);
        CInlineElement* mark = text->GetAt(line + 2);
        const int top = P(first->lineTop), bottom = top + P(first->lineHeight);
        const int right = P(mark->x) + markWidth;  // a selected mark shows the bitmap's width
        EXPECT_EQ(target.Count(black, 0, top, right, bottom), right * (bottom - top)) << line;
        EXPECT_EQ(target.Count(black, right, top, 200, bottom), 0) << line;
    }
    CInlineElement* f = text->GetAt(7);
    const int top = P(f->lineTop), bottom = top + P(f->lineHeight);
    const int right = P(f->x) + P(f->advance);
    EXPECT_EQ(target.Count(black, 0, top, right, bottom), right * (bottom - top));
    EXPECT_EQ(target.Pixel(right, top), white);
    // the gaps between the lines stay white
    EXPECT_EQ(target.Pixel(1, P(text->GetAt(0)->lineTop) - 1), white);
}

}  // namespace
