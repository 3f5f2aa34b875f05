// The Format menu's character and paragraph commands and the text insertions on a real
// presentation page with real text boxes and tables: each command reaches the text the
// selection names (the selection of a text being typed in, all of a text box's text, a
// table's selected cells or all of them), is one undo step that gives the page back byte
// for byte, and leaves the edit state's formats where the caret says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/base/CharClass.h"
#include "control/base/DocColor.h"
#include "control/base/RecordMode.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/PresetShape.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/CharElement.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/support/TestFrame.h"

namespace {

// The face used for every typed format. Type also passes it, alongside SimSun, to InsertText.
const wchar_t kFace[] = L"Arial";

// Wraps BlackFormat with the shared face.
CCharFormat Format(int16_t size, bool bold = false) {
    return BlackFormat(kFace, size, bold);
}

// A plain outlined shape: an object that takes no text formatting.
class CPlainShape : public CPresetShape {
public:
    CPlainShape(CDocContext* doc, CDocElement* parent) : CPresetShape(doc, parent, 0x7f01) {}
    // Draws by filling its point list and outlines as a closed path. It carries no text, so text
    // formatting has nothing to reach in it.
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
};

// Fixture whose builders add selected text boxes, tables and shapes to one list without clearing
// the selection, so everything a case adds is selected together.
class PageTextCommandsTest : public ShowPageTest {
public:
    // Both the current format and the end mark get the format before the words go in at the end.
    // The caret is then put back at the start and the frame is laid out again.
    static void Type(CTextFrame* text, const wchar_t* words, const CCharFormat& format) {
        text->SetCurrentCharFormat(format);
        text->GetAt(text->GetCount() - 1)->format = format;
        text->SetCaretPos(text->GetEndPos());
        text->InsertText(words, format, L"SimSun", kFace);
        text->SetCaretPos(text->GetStartPos());
        text->Relayout(1);
    }
    // A selected text box holding the words.
    CTextBoxObject* AddBox(const wchar_t* words, int x = 1000, int width = 4000) {
        // The points run from (0,0) to (width, 2000), which matches the rect's size. The text is
        // created and fitted to the width before typing and placed after it.
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        EXPECT_NE(box, nullptr);
        box->SetRect(x, 1000, x + width, 3000);
        box->points.Add(0, 0);
        box->points.Add(width, 2000);
        box->EnsureText();
        box->FitTextWidth();
        Type(box->GetText(), words, Format(240));
        box->PlaceText();
        box->selected = 1;
        list->Add(box);
        return box;
    }
    // A selected table object of rows x columns, "rc" typed into every cell.
    CTableObject* AddTable(int rows, int columns, int y = 5000) {
        // Each cell holds its row digit followed by its column digit, so cell (1,0) reads "10".
        // Each cell is fitted after typing, and FollowTableSize then gives the object the table's
        // size. No cell selection is set here.
        auto* object = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        EXPECT_NE(object, nullptr);
        EXPECT_TRUE(object->CreateTable(rows, columns));
        object->x = 1500;
        object->y = y;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Single digits hold only for up to ten rows and ten columns.
                const wchar_t words[3] = {wchar_t(L'0' + r), wchar_t(L'0' + c), 0};
                Type(object->GetTable()->GetCell(r, c), words, Format(240));
                object->GetTable()->FitCell(r, c, 0);
            }
        object->FollowTableSize(1);
        object->selected = 1;
        list->Add(object);
        return object;
    }
    CPlainShape* AddShape() {
        // The shape is built directly rather than through the factory: a 1000-unit square placed
        // at (200, 200).
        auto* s = new CPlainShape(&doc, list);
        s->points.Add(0, 0);
        s->points.Add(1000, 0);
        s->points.Add(1000, 1000);
        s->points.Add(0, 1000);
        s->SetRect(200, 200, 1200, 1200);
        s->selected = 1;
        list->Add(s);
        return s;
    }
    void SelectCells(CCellCoord current, CCellCoord anchor) {
        page->GetEditState()->currentCell = current;
        page->GetEditState()->anchorCell = anchor;
    }
    // The box's text is being typed in with [from, to) selected.
    void TypeIn(CTextBoxObject* box, int from, int to) {
        CTextFrame* text = box->GetText();
        page->GetEditState()->SetActiveObject(text);
        text->SetSelection(CTextPos(to, text->GetStartPos().path), CTextPos(from, text->GetStartPos().path));
    }
    // Every character of the text (not the end mark) answers the question.
    template <class Test>
    static bool AllChars(CParagraph* text, Test test) {
        // `i + 1 < GetCount()` skips the last element, the end mark. A text holding only the end
        // mark passes any test.
        for (int i = 0; i + 1 < text->GetCount(); ++i)
            if (!test(text->GetAt(i)->format)) return false;
        return true;
    }
    // The text without its end mark.
    static CString TextOf(CParagraph* text) { return text->GetText(0, text->GetCount() - 1); }
    // The objects of the page after an undo, which rebuilds them.
    template <class T>
    T* Find(int n = 0) {
        // The n-th object of type T on the page, found again after an undo.
        return FindOnPage<T>(page, n);
    }
};

// One targeting case: build the selection, run the command, and check which text it reached.
struct TargetCase {
    const char* name;
    std::function<void(PageTextCommandsTest*)> arrange;
    std::function<void(CQivPage*)> command;
    std::function<void(PageTextCommandsTest*)> check;
};

TEST_F(PageTextCommandsTest, EachCommandReachesTheTextTheSelectionNamesInOneUndoStep) {
    const TargetCase cases[] = {
        {"bold: only the selection of the text being typed in",
         [](PageTextCommandsTest* t) { t->TypeIn(t->AddBox(L"Hello world"), 0, 5); },
         [](CQivPage* p) { p->SetBold(1); },
         [](PageTextCommandsTest* t) {
             CTextFrame* text = t->Find<CTextBoxObject>()->GetText();
             // "Hello world" with [0, 5) selected: "Hello" turns bold, and the space and "world"
             // stay plain.
             for (int i = 0; i < 5; ++i) EXPECT_EQ(text->GetAt(i)->format.bold, 1) << i;
             for (int i = 5; i < 11; ++i) EXPECT_EQ(text->GetAt(i)->format.bold, 0) << i;
         }},
        {"double underline: all of a text box not typed in", [](PageTextCommandsTest* t) { t->AddBox(L"Hello world"); },
         [](CQivPage* p) { p->SetUnderline(2); },
         [](PageTextCommandsTest* t) {
             EXPECT_TRUE(
                 AllChars(t->Find<CTextBoxObject>()->GetText(), [](const CCharFormat& f) { return f.underline == 2; }));
         }},
        {"bold: a text box and a shape together, the shape left alone",
         [](PageTextCommandsTest* t) {
             // The shape is added first, so it is the first selected object. The box's own
             // selection of two characters is then set.
             t->AddShape();
             t->TypeIn(t->AddBox(L"Hello world"), 0, 2);
         },
         [](CQivPage* p) { p->SetBold(1); },
         [](PageTextCommandsTest* t) {
             EXPECT_TRUE(AllChars(t->Find<CTextBoxObject>()->GetText(), [](const CCharFormat& f) {
                 return f.bold == 1;
             })) << "with several objects the whole text changes";
         }},
        {"italic: the block of cells selected in one table",
         [](PageTextCommandsTest* t) {
             t->AddTable(2, 2);
             // Current cell (0,1) and anchor (1,1) span column 1 in both rows. Column 0 must keep
             // italic off.
             t->SelectCells({0, 1}, {1, 1});
         },
         [](CQivPage* p) { p->SetItalic(1); },
         [](PageTextCommandsTest* t) {
             CTableElement* table = t->Find<CTableObject>()->GetTable();
             for (int r = 0; r < 2; ++r) {
                 EXPECT_TRUE(AllChars(table->GetCell(r, 1), [](const CCharFormat& f) { return f.italic == 1; })) << r;
                 EXPECT_TRUE(AllChars(table->GetCell(r, 0), [](const CCharFormat& f) { return f.italic == 0; })) << r;
             }
         }},
        {"underline: every cell of a table selected with its corner, the object as large as the table",
         [](PageTextCommandsTest* t) {
             t->AddTable(2, 3);
             // The corners (0,0) and (1,2) span every cell of the 2 x 3 grid.
             t->SelectCells({0, 0}, {1, 2});
         },
         [](CQivPage* p) { p->SetUnderline(1); },
         [](PageTextCommandsTest* t) {
             CTableObject* object = t->Find<CTableObject>();
             CTableElement* table = object->GetTable();
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 3; ++c)
                     EXPECT_TRUE(AllChars(table->GetCell(r, c), [](const CCharFormat& f) { return f.underline == 1; }));
             // The object must follow the table's size after the underline.
             EXPECT_EQ(object->cx, table->width);
             EXPECT_EQ(object->cy, table->height);
         }},
        {"colour: a text box and a table together, all of both",
         [](PageTextCommandsTest* t) {
             t->AddBox(L"Sun");
             t->AddTable(2, 2);
             // A single-cell selection; with two objects selected, every cell of the table changes
             // anyway.
             t->SelectCells({0, 0}, {0, 0});
         },
         [](CQivPage* p) { p->SetTextColor(RGB(200, 0, 0)); },
         [](PageTextCommandsTest* t) {
             auto red = [](const CCharFormat& f) { return f.colour == RGB(200, 0, 0); };
             EXPECT_TRUE(AllChars(t->Find<CTextBoxObject>()->GetText(), red));
             CTableElement* table = t->Find<CTableObject>()->GetTable();
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 2; ++c) EXPECT_TRUE(AllChars(table->GetCell(r, c), red)) << r << c;
         }},
        {"font: face, size, bold, italic and underline, colour and letter form kept",
         [](PageTextCommandsTest* t) { t->AddBox(L"Moon"); },
         [](CQivPage* p) {
             FontChoice choice;
             choice.face = L"Courier New";
             choice.size = 480;
             choice.bold = 1;
             choice.italic = 1;
             choice.underline = 3;
             p->ApplyFontChange(choice);
         },
         [](PageTextCommandsTest* t) {
             EXPECT_TRUE(AllChars(t->Find<CTextBoxObject>()->GetText(), [](const CCharFormat& f) {
                 // The font change touches only face, size, bold, italic and underline. The colour
                 // and letterItalic left by Format must survive.
                 return f.face == L"Courier New" && f.size == 480 && f.bold == 1 && f.italic == 1 && f.underline == 3 &&
                        f.colour == 0 && f.letterItalic == 0;
             }));
         }},
        {"centre alignment and one and a half lines: all paragraphs of a text box",
         [](PageTextCommandsTest* t) { t->AddBox(L"one\rtwo"); },
         [](CQivPage* p) {
             // Two commands, so this case records two undo steps.
             p->SetAlignment(3);
             p->SetLineSpacing(5);
         },
         [](PageTextCommandsTest* t) {
             CTextFrame* text = t->Find<CTextBoxObject>()->GetText();
             // In "one\rtwo", index 0 lies in the first paragraph and index 5 in the second ("t"
             // is at 4).
             for (int i : {0, 5}) {
                 EXPECT_EQ(text->GetParaFormatAt(i).alignment, 3) << i;
                 EXPECT_EQ(text->GetParaFormatAt(i).lineSpacing, 5) << i;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The active text is dropped before the list is emptied, so no frame from the previous
        // case stays active.
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        c.arrange(this);
        StartClean();
        const Bytes before = PageContentBytes();
        // The step count is chosen by case name: only the alignment case runs two commands.
        const int steps = std::string(c.name).find("alignment") != std::string::npos ? 2 : 1;
        c.command(page);
        c.check(this);
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_GT(frame.caretUpdates, 0);
        EXPECT_NE(PageContentBytes(), before);
        // The test's own shape class is not one an undo snapshot can rebuild.
        if (std::string(c.name).find("shape") != std::string::npos) continue;
        // One undo per recorded step.
        for (int i = 0; i < steps; ++i) page->Undo();
        EXPECT_EQ(PageContentBytes(), before) << "undo gives the page back";
    }
}

TEST_F(PageTextCommandsTest, AShapeAloneTakesNoFormattingButTheStepIsTaken) {
    // A shape alone still records a step and marks the document modified, though no text changes.
    // The test never undoes, so the shape keeps its place at index 0 as the same object.
    CPlainShape* shape = AddShape();
    StartClean();
    EXPECT_FALSE(page->IsEditingText());
    EXPECT_FALSE(page->CanSetVerticalAlign());
    page->SetBold(1);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(list->GetElement(0), shape);
}

struct TextEnableCase {
    const char* name;
    bool box, table, shape;
    bool editing, vertical;
};

TEST_F(PageTextCommandsTest, FormattingIsEnabledByWhatIsSelected) {
    // A table enables text formatting even alongside a shape, while a shape alone does not.
    const TextEnableCase cases[] = {
        {"nothing selected", false, false, false, false, false},
        {"a text box", true, false, false, true, true},
        {"a table", false, true, false, true, true},
        {"a shape", false, false, true, false, false},
        {"a shape and a table", false, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        if (c.box) AddBox(L"a");
        if (c.table) AddTable(1, 1);
        if (c.shape) AddShape();
        EXPECT_EQ(page->IsEditingText(), c.editing);
        EXPECT_EQ(page->CanSetVerticalAlign(), c.vertical);
    }
}

TEST_F(PageTextCommandsTest, VerticalAlignmentReachesBoxesAndTheCellsTheSelectionNames) {
    // One table: its selected cells only.
    CTableObject* first = AddTable(2, 2);
    // Current and anchor both at (0,1): only that cell takes the vertical alignment.
    SelectCells({0, 1}, {0, 1});
    StartClean();
    const Bytes before = PageContentBytes();
    page->SetVerticalAlign(64);
    EXPECT_EQ(first->GetTable()->GetCell(0, 1)->verticalAlign, 64);
    // Cell (1,0) lies outside the selection and must keep its old value.
    EXPECT_NE(first->GetTable()->GetCell(1, 0)->verticalAlign, 64);
    EXPECT_EQ(page->GetEditState()->verticalAlign, 64) << "text boxes made later start with it";
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_GT(frame.redraws, 0);
    page->Undo();
    EXPECT_EQ(PageContentBytes(), before);

    // Two tables and a text box: every cell of both, and the box.
    list->DeleteAll();
    AddTable(2, 2);
    // The second table sits at y = 9000, below the first one at 5000.
    AddTable(1, 2, 9000);
    CTextBoxObject* box = AddBox(L"Sun");
    // Only one cell is named, but with several objects selected, every cell of both tables is
    // reached.
    SelectCells({0, 0}, {0, 0});
    // The box's text origin before the change, compared after it.
    const int originTop = box->textOrigin.y;
    page->SetVerticalAlign(16);
    for (int n = 0; n < 2; ++n) {
        CTableElement* table = Find<CTableObject>(n)->GetTable();
        for (int r = 0; r < table->rowCount; ++r)
            for (int c = 0; c < table->columnCount; ++c) EXPECT_EQ(table->GetCell(r, c)->verticalAlign, 16);
    }
    EXPECT_EQ(box->verticalAlign, 16);
    EXPECT_LT(box->textOrigin.y, originTop) << "the text moves to the top of the box";
}

// --- text at the caret ---------------------------------------------------------------------

TEST_F(PageTextCommandsTest, TypedTextReplacesTheSelectionAndTheEditStateFollows) {
    struct TypedCase {
        const char* name;
        const wchar_t* typed;
        const wchar_t* result;
        int caret;
    };
    // Each case types over "bc" in "abcdef" (selection [1, 3)). "X" gives "aXdef" with the caret
    // at 2. A carriage return splits the paragraph and reads back through GetText as "\n". Escape
    // inserts nothing but still removes the selection, leaving the caret at 1. The two CJK
    // characters leave the caret at 3.
    const TypedCase cases[] = {
        {"a letter over a selection", L"X", L"aXdef", 2},
        {"carriage return breaks the paragraph", L"\r", L"a\ndef", 2},
        {"escape inserts nothing", L"\x1b", L"adef", 1},
        {"CJK text", L"\x4e2d\x6587",
         L"a\x4e2d\x6587"
         L"def",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        CTextBoxObject* box = AddBox(L"abcdef");
        TypeIn(box, 1, 3);
        StartClean();
        const Bytes before = PageContentBytes();
        // The typed format is 480 bold. The edit state must then report the text's current size.
        CCharFormat typed = Format(480, true);
        page->InsertTypedText(c.typed, L"SimSun", kFace, typed);
        CTextFrame* text = box->GetText();
        EXPECT_EQ(TextOf(text), CString(c.result));
        CTextPos caret, anchor;
        text->GetSelection(caret, anchor);
        EXPECT_EQ(caret.index, c.caret);
        EXPECT_EQ(anchor, caret);
        EXPECT_EQ(page->GetEditState()->charFormat.size, text->GetCurrentCharFormat().size);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_GT(frame.caretUpdates, 0);
        page->Undo();
        EXPECT_EQ(PageContentBytes(), before);
    }
}

// Each key typed into a long text is its own undo step, and each undo gives back the page
// exactly as it was before that key, and each redo as it was after it: keys in the middle,
// a new paragraph, a selection over three paragraphs typed over, keys at the start and at
// the end of the text. The steps hold only the paragraphs around the key, not the text.
TEST_F(PageTextCommandsTest, EveryTypedKeyIsAStepThatUndoesExactly) {
    std::wstring words;
    // Twelve paragraphs: the first eleven end in " words\r" and the last in " end".
    for (int p = 0; p < 12; ++p) words += L"paragraph " + std::to_wstring(p) + (p < 11 ? L" words\r" : L" end");
    CTextBoxObject* box = AddBox(words.c_str(), 1000, 6000);
    CTextFrame* text = box->GetText();
    // The index just after the n-th paragraph's number.
    auto at = [&](int paragraph) { return (int)words.find(L"paragraph " + std::to_wstring(paragraph)) + 11; };
    TypeIn(box, at(6), at(6));
    StartClean();
    // The path is kept as a value, so it stays usable after undo rebuilds the box.
    const CString path = text->GetStartPos().path;

    struct Key {
        const wchar_t* typed;
        int from, to;  // the selection to type over; -1 keeps the caret where it is
    };
    // Keys a, b, a carriage return and c go in at the caret. X types over at(5)..at(8), across
    // several paragraph breaks. Q goes in at the start, and Z, marked -2, at the end.
    const Key keys[] = {
        {L"a", -1, -1},       {L"b", -1, -1}, {L"\r", -1, -1}, {L"c", -1, -1},
        {L"X", at(5), at(8)}, {L"Q", 0, 0},   {L"Z", -2, -2},  // at the end of the text
    };
    std::vector<Bytes> states;
    for (const Key& key : keys) {
        CTextFrame* now = Find<CTextBoxObject>()->GetText();
        if (key.from == -2) now->SetSelection(now->GetEndPos(), now->GetEndPos());
        if (key.from >= 0) now->SetSelection(CTextPos(key.to, path), CTextPos(key.from, path));
        // states[k] holds the page just before key k, and after the loop states[n] holds it after
        // the last key.
        states.push_back(PageContentBytes());
        page->InsertTypedText(key.typed, L"SimSun", kFace, Format(240));
        const CUndoRing& ring = page->GetUndoRing();
        // A key at a caret keeps five of the twelve paragraphs at most.
        if (key.from == key.to)
            EXPECT_LT(ring.GetSnapshot(ring.GetIndex())->GetLength(), states.back().size() / 2)
                << "key " << states.size();
    }
    states.push_back(PageContentBytes());
    const int n = (int)std::size(keys);
    ASSERT_EQ(UndoSteps(), n);
    // Q went in at index 0, in front of the first paragraph.
    EXPECT_NE(TextOf(Find<CTextBoxObject>()->GetText()).Find(L"Qparagraph 0"), -1);

    // Walking back, each undo must reach exactly the page from before that key, until nothing is
    // left to undo.
    for (int k = n - 1; k >= 0; --k) {
        ASSERT_TRUE(page->CanUndo());
        page->Undo();
        EXPECT_EQ(PageContentBytes(), states[k]) << "undo back to before key " << k;
    }
    EXPECT_FALSE(page->CanUndo());
    // Redo walks forward: after redo k the page matches states[k], the page after key k - 1.
    for (int k = 1; k <= n; ++k) {
        ASSERT_TRUE(page->CanRedo());
        page->Redo();
        EXPECT_EQ(PageContentBytes(), states[k]) << "redo to after key " << k - 1;
    }
    EXPECT_FALSE(page->CanRedo());
    // Back once more, then a new key: its step undoes exactly too.
    page->Undo();
    page->Undo();
    EXPECT_EQ(PageContentBytes(), states[n - 2]);
    // A new key drops what could be redone, and its own step undoes exactly too.
    page->InsertTypedText(L"y", L"SimSun", kFace, Format(240));
    EXPECT_FALSE(page->CanRedo());
    page->Undo();
    EXPECT_EQ(PageContentBytes(), states[n - 2]);
}

// A typing step whose text box is gone from the page (a change that took no step of its
// own) is passed over: undo never brings back a box holding only the paragraphs around
// the key.
TEST_F(PageTextCommandsTest, ATypingStepWithoutItsTextBoxIsPassedOver) {
    std::wstring words;
    for (int p = 0; p < 12; ++p) words += L"paragraph " + std::to_wstring(p) + L"\r";
    CTextBoxObject* box = AddBox(words.c_str(), 1000, 6000);
    // The caret sits at index 100, inside the text, with nothing selected.
    TypeIn(box, 100, 100);
    StartClean();
    page->InsertTypedText(L"a", L"SimSun", kFace, Format(240));
    page->InsertTypedText(L"b", L"SimSun", kFace, Format(240));
    // The active text is cleared and the box is deleted without a step of its own, so the two
    // typing steps now name a box that is gone.
    page->GetEditState()->SetActiveObject(nullptr);
    list->DeleteAll();
    const Bytes before = PageContentBytes();
    // The undo passes over both typing steps: the list stays empty, the bytes stay unchanged, and
    // nothing is left to undo.
    page->Undo();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(PageContentBytes(), before);
    EXPECT_FALSE(page->CanUndo());
}

TEST_F(PageTextCommandsTest, TheEditStateShowsTheFormatOfTheCharacterJustTyped) {
    CTextBoxObject* box = AddBox(L"abc");
    TypeIn(box, 3, 3);
    // The edit state starts at size 240, not bold, so any change to it comes from the inserted
    // character.
    page->GetEditState()->charFormat = Format(240);
    CCharFormat symbol = Format(600, true);
    symbol.face = L"Courier New";
    // The character comes in with its own format: Courier New, size 600, bold. The edit state
    // takes its size and bold.
    page->InsertSymbolChar(L'Q', symbol);
    CTextFrame* text = box->GetText();
    EXPECT_EQ(TextOf(text), CString(L"abcQ"));
    EXPECT_EQ(text->GetAt(3)->format.face, CString(L"Courier New")) << "the format's own face";
    EXPECT_EQ(page->GetEditState()->charFormat.size, 600);
    EXPECT_EQ(page->GetEditState()->charFormat.bold, 1);
}

struct SymbolCase {
    const char* name;
    bool cjk;
    wchar_t character;
    WORD code;
    const wchar_t* face;  // null: the text's current face
};

TEST_F(PageTextCommandsTest, SymbolsReplaceTheSelectionAndLeaveTheEditStateAlone) {
    // With a null face, the symbol keeps the text's current face, kFace.
    const SymbolCase cases[] = {
        {"symbol font glyph", false, 0x61, kRoleSymbolCode, nullptr},
        {"CJK symbol in SimSun whatever the face", true, 0x3001, kRolePinyin, L"SimSun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        CTextBoxObject* box = AddBox(L"abcdef");
        // Selecting [1, 4) removes "bcd", so the text becomes a, the symbol, e, f and the end
        // mark.
        TypeIn(box, 1, 4);
        // The edit state's size of 720 must be the same after the insertion.
        page->GetEditState()->charFormat = Format(720);
        StartClean();
        const Bytes before = PageContentBytes();
        if (c.cjk)
            page->InsertCjkSymbol(c.character);
        else
            page->InsertSymbolGlyph(c.character);
        CTextFrame* text = box->GetText();
        ASSERT_EQ(text->GetCount(), 5) << "a, the symbol, e, f and the end mark";
        auto* symbol = dynamic_cast<CCharElement*>(text->GetAt(1));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->m_kind, c.code);
        EXPECT_EQ(symbol->ch, c.character);
        EXPECT_EQ(symbol->format.face, CString(c.face ? c.face : kFace));
        CTextPos caret, anchor;
        text->GetSelection(caret, anchor);
        // The caret lands just after the symbol, at index 2.
        EXPECT_EQ(caret.index, 2);
        EXPECT_EQ(anchor, caret);
        EXPECT_EQ(page->GetEditState()->charFormat.size, 720);
        EXPECT_EQ(UndoSteps(), 1);
        page->Undo();
        EXPECT_EQ(PageContentBytes(), before);
    }
}

TEST_F(PageTextCommandsTest, TextPastedInRunsIsOneStepWithEachRunInItsFormat) {
    CTextBoxObject* box = AddBox(L"abXYcd");
    // [2, 4) selects "XY", which the pasted runs replace.
    TypeIn(box, 2, 4);
    StartClean();
    const Bytes before = PageContentBytes();
    // The begin and end calls bracket both runs into one undo step.
    page->BeginTextPaste(true);
    page->InsertFormattedText(L"big", L"SimSun", kFace, Format(480));
    page->InsertFormattedText(L"bold", L"SimSun", kFace, Format(240, true));
    page->EndTextPaste();
    CTextFrame* text = box->GetText();
    // "ab" + "big" + "bold" + "cd". Index 2 is the b of "big", at size 480. Index 5 is the b of
    // "bold", which is bold. Index 9 is the c, which is not bold. The caret lands after the seven
    // pasted characters, at 9.
    EXPECT_EQ(TextOf(text), CString(L"abbigboldcd"));
    EXPECT_EQ(text->GetAt(2)->format.size, 480);
    EXPECT_EQ(text->GetAt(5)->format.bold, 1);
    EXPECT_EQ(text->GetAt(9)->format.bold, 0);
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret.index, 9);
    EXPECT_EQ(anchor, caret);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    page->Undo();
    EXPECT_EQ(PageContentBytes(), before);
}

TEST_F(PageTextCommandsTest, ATextBlockPastesAtTheCaretAsOneStep) {
    // The source box at x = 6000 has its whole word selected, [0, 6), and is copied to a global
    // block.
    CTextBoxObject* source = AddBox(L"copied", 6000);
    CTextFrame* from = source->GetText();
    from->SetSelection(CTextPos(6, from->GetStartPos().path), CTextPos(0, from->GetStartPos().path));
    HGLOBAL block = from->CopyToGlobal();
    ASSERT_NE(block, nullptr);
    CTextBoxObject* box = AddBox(L"ab");
    TypeIn(box, 1, 1);
    StartClean();
    const Bytes before = PageContentBytes();
    page->PasteTextBlock(block, 3);
    // The six copied letters go in at index 1, so the caret ends at 1 + 6 = 7.
    EXPECT_EQ(TextOf(box->GetText()), CString(L"acopiedb"));
    CTextPos caret, anchor;
    box->GetText()->GetSelection(caret, anchor);
    EXPECT_EQ(caret.index, 7);
    EXPECT_EQ(anchor, caret);
    EXPECT_EQ(UndoSteps(), 1);
    page->Undo();
    EXPECT_EQ(PageContentBytes(), before);
    // The test owns the block and frees it after the undo.
    GlobalFree(block);
}

TEST_F(PageTextCommandsTest, WithoutAnActiveTextNothingIsInsertedAndNoStepTaken) {
    // The box is selected but no text is active, so none of the insertions has anywhere to go and
    // none records a step.
    AddBox(L"ab");
    StartClean();
    CCharFormat f = Format(240);
    page->InsertTypedText(L"x", L"SimSun", kFace, f);
    page->InsertSymbolGlyph(0x61);
    page->InsertCjkSymbol(0x3001);
    page->BeginTextPaste(true);
    page->InsertFormattedText(L"x", L"SimSun", kFace, f);
    page->EndTextPaste();
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// --- indents ----------------------------------------------------------------------------

struct IndentRun {
    const char* name;
    std::function<void(CQivPage*)> command;
    int32_t first, left, right;               // before the first command
    std::vector<std::vector<int32_t>> after;  // first, left, right after each command
};

TEST_F(PageTextCommandsTest, IndentCommandsStepInsideTheTextArea) {
    // The cases show the rules: each step is 420, and a decrease stops at 0. An increase stops
    // where the larger of the first-line and left indents plus the right indent reaches 1790 in
    // the 2000-wide area. So left and first-line stop at 1790 with right at 0, right stops at 950
    // with first-line at 840, and left stops at 1590 with right at 200.
    const IndentRun runs[] = {
        {"first-line and left together, increase",
         [](CQivPage* p) { p->ChangeLeftIndent(true); },
         0,
         0,
         0,
         {{420, 420, 0}, {840, 840, 0}, {1260, 1260, 0}, {1680, 1680, 0}, {1790, 1790, 0}, {1790, 1790, 0}}},
        {"right, increase",
         [](CQivPage* p) { p->ChangeRightIndent(true); },
         840,
         420,
         0,
         {{840, 420, 420}, {840, 420, 840}, {840, 420, 950}, {840, 420, 950}}},
        {"first-line, decrease",
         [](CQivPage* p) { p->ChangeHeaderIndent(false); },
         500,
         0,
         100,
         {{80, 0, 100}, {0, 0, 100}}},
        {"left, decrease", [](CQivPage* p) { p->ChangeParagraphIndent(false); }, 0, 300, 0, {{0, 0, 0}, {0, 0, 0}}},
        {"right, decrease", [](CQivPage* p) { p->ChangeRightIndent(false); }, 0, 0, 430, {{0, 0, 10}, {0, 0, 0}}},
        {"left, increase, held by the right indent",
         [](CQivPage* p) { p->ChangeParagraphIndent(true); },
         0,
         1400,
         200,
         {{0, 1590, 200}, {0, 1590, 200}}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        // A box 2160 wide gives a text area 2000 wide, starting 80 in from the box's x.
        CTextBoxObject* box = AddBox(L"indented words", 1000, 2160);
        TypeIn(box, 3, 3);
        CRect area;
        int32_t first = -1, left = -1, right = -1;
        ASSERT_TRUE(page->GetCaretParagraphIndents(area, first, left, right));
        ASSERT_EQ(area.Width(), 2000);
        EXPECT_EQ(area.left, box->x + 80) << "the area lies where the box is";
        // The starting indents are set before StartClean, so setting them is not counted as a
        // step.
        page->SetParagraphIndents(run.first, run.left, run.right);
        StartClean();
        for (const auto& expected : run.after) {
            run.command(page);
            // The paragraph holding the caret, at index 3.
            const CParaFormat at = box->GetText()->GetParaFormatAt(3);
            EXPECT_EQ(std::vector<int32_t>({at.firstIndent, at.leftIndent, at.rightIndent}), expected);
            ASSERT_TRUE(page->GetCaretParagraphIndents(area, first, left, right));
            EXPECT_EQ(std::vector<int32_t>({first, left, right}), expected) << "the edit state follows";
        }
        // Every command records a step, even a repeat that leaves the indents at their limit.
        EXPECT_EQ(UndoSteps(), (int)run.after.size());
        EXPECT_GT(frame.rulerRefreshes, 0);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(PageTextCommandsTest, TabIndentMovesTheFirstLineAtAParagraphStartAndTheLeftIndentElsewhere) {
    struct TabCase {
        const char* name;
        int caret;
        int32_t first, left;
    };
    // In "one\rtwo", index 4 starts the second paragraph, 5 lies inside it, and 0 starts the text.
    const TabCase cases[] = {
        {"start of the second paragraph", 4, 420, 0},
        {"inside the second paragraph", 5, 0, 420},
        {"start of the text", 0, 420, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        CTextBoxObject* box = AddBox(L"one\rtwo", 1000, 2160);
        TypeIn(box, c.caret, c.caret);
        // The edit state's paragraph format is synced to the caret's paragraph before the command
        // reads it.
        page->GetEditState()->paraFormat = box->GetText()->GetParaFormatAt(c.caret);
        StartClean();
        const Bytes before = PageContentBytes();
        page->ChangeIndentByTab(true);
        const CParaFormat at = box->GetText()->GetParaFormatAt(c.caret);
        EXPECT_EQ(at.firstIndent, c.first);
        EXPECT_EQ(at.leftIndent, c.left);
        EXPECT_EQ(UndoSteps(), 1);
        page->Undo();
        EXPECT_EQ(PageContentBytes(), before) << "undo gives the page back";
    }
}

TEST_F(PageTextCommandsTest, IndentsInATableCellLetTheObjectFollowTheTable) {
    CTableObject* object = AddTable(2, 2);
    SelectCells({1, 1}, {1, 1});
    CTableCell* cell = object->GetTable()->GetCell(1, 1);
    // The cell itself becomes the active text, with the caret at its start.
    page->GetEditState()->SetActiveObject(cell);
    cell->SetCaretPos(cell->GetStartPos());
    CRect area;
    int32_t first = 0, left = 0, right = 0;
    ASSERT_TRUE(page->GetCaretParagraphIndents(area, first, left, right));
    EXPECT_EQ(area.Width(), cell->GetTextRect().Width());
    StartClean();
    const Bytes before = PageContentBytes();
    // A 600 left indent in cell (1,1). The object must still match the table's width and height
    // afterwards.
    page->SetParagraphIndents(0, 600, 0);
    EXPECT_EQ(cell->GetParaFormatAt(0).leftIndent, 600);
    EXPECT_EQ(object->cx, object->GetTable()->width);
    EXPECT_EQ(object->cy, object->GetTable()->height);
    EXPECT_EQ(UndoSteps(), 1);
    page->Undo();
    EXPECT_EQ(PageContentBytes(), before);
}

TEST_F(PageTextCommandsTest, IndentCommandsWithoutATextAreaChangeNothing) {
    // The shape is added before the box, so the first selected object has no text area to step
    // indents in.
    AddShape();
    CTextBoxObject* box = AddBox(L"ab");
    TypeIn(box, 1, 1);
    StartClean();
    page->ChangeLeftIndent(true);
    EXPECT_EQ(UndoSteps(), 0) << "the first selected object is a shape: no area to step in";
    EXPECT_EQ(box->GetText()->GetParaFormatAt(1).leftIndent, 0);
}

}  // namespace
