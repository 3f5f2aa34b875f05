/*
 * Tests the formatting and insertion commands of a paragraph built by the fixture's Frame helper:
 * character format changes, paragraph alignment, spacing and indents, structure, date field and
 * picture insertion, and the line colour and style commands of framed elements. Each test builds a
 * fresh frame, places the caret or a selection, runs one command, then reads back element formats,
 * paragraph marks and the fixture document's editState, which the commands update alongside the
 * text. Inserted element classes are replaced by probe classes through RegisterTextElementClass,
 * and a ClassesGuard registers nullptr for those codes again when the test ends. Probe statics
 * outlive a test, so each test resets them before use.
 */
#include <gtest/gtest.h>

#include "control/res/CommandIds.h"
#include "control/text/ParaMark.h"
#include "tests/control/text/TextFixture.h"

namespace {

class EditTest : public TextTest {
protected:
    // Pairs an index with the row's own path, so one helper addresses the top-level paragraph or
    // any box inside a structure, as in At(s->base, 1).
    static CTextPos At(CElementRow* row, int index) { return CTextPos(index, row->GetPath()); }
    // Sets only the selector; the caller then fills the one value field that selector names, such
    // as size for kSize.
    static CFormatChange Change(int attribute) {
        CFormatChange c;
        c.attribute = attribute;
        return c;
    }
    // Casts without a check, so callers pass only indices that hold marks: 2, 5 and 8 in
    // "ab\rcd\ref", or 9 and 12 in the indent text.
    static CParaMark* Mark(CParagraph& text, int index) { return static_cast<CParaMark*>(text.GetAt(index)); }
};

// With the caret at 1 and no selection, a non-whole change reaches no existing element. It sets
// the current character format and editState.charFormat instead, and each later InsertText that
// passes GetCurrentCharFormat carries it, so "ab" becomes "axyb" with only x and y bold.
TEST_F(EditTest, BoldWithoutSelectionChangesOnlyWhatIsTypedNext) {
    auto text = Frame(L"ab");
    text->SetCaretPos(At(text.get(), 1));
    CFormatChange bold = Change(CFormatChange::kBold);
    bold.bold = 1;
    text->ApplyFormatChange(false, bold);
    EXPECT_EQ(text->GetAt(0)->format.bold, 0);
    EXPECT_EQ(text->GetAt(1)->format.bold, 0);
    EXPECT_EQ(text->GetCurrentCharFormat().bold, 1);
    EXPECT_EQ(m_doc.editState.charFormat.bold, 1);
    // the page collapses the selection onto the caret after typing
    text->InsertText(L"x", text->GetCurrentCharFormat(), L"SimSun", kTestLatin);
    // Without this, InsertText leaves the typed x selected, and the next insertion would replace
    // it instead of following it.
    text->SetCaretPos(text->GetCaretPos());
    text->InsertText(L"y", text->GetCurrentCharFormat(), L"SimSun", kTestLatin);
    EXPECT_EQ(text->GetText(0, text->GetCount()), CString(L"axyb"));
    EXPECT_EQ(text->GetAt(1)->format.bold, 1);
    EXPECT_EQ(text->GetAt(2)->format.bold, 1);
    EXPECT_EQ(text->GetAt(3)->format.bold, 0);
}

// Case one selects indices 1 to 3, which covers b and c. Case two is a bare caret, which changes
// no element. Case three passes whole, which reaches all three letters wherever the caret is.
// Unreached elements keep size 200, and the current format takes 300 in all three cases.
TEST_F(EditTest, FormatChangesReachTheSelectionOrTheWholeText) {
    struct Case {
        bool whole;
        int caret, anchor;
        std::vector<int> sizes;  // of a b c afterwards
    } cases[] = {
        {false, 1, 3, {200, 300, 300}},
        {false, 2, 2, {200, 200, 200}},
        {true, 2, 2, {300, 300, 300}},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"abc");
        text->SetSelection(At(text.get(), c.caret), At(text.get(), c.anchor));
        CFormatChange size = Change(CFormatChange::kSize);
        size.size = 300;
        text->ApplyFormatChange(c.whole, size);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(text->GetAt(i)->format.size, c.sizes[i]) << c.whole << i;
        EXPECT_EQ(text->GetCurrentCharFormat().size, 300);
    }
}

// In "a\x4e2d" index 0 is Latin and index 1 is CJK, and a whole-text face change goes only to the
// element of its own script: the CJK face leaves a at kTestLatin, and "Other Latin" leaves the CJK
// character's face alone. editState records a Latin face in latinFace and charFormat.face, a CJK
// face in cjkFace and charFormat.face, and the third face in neither. The current format takes
// each face as given.
TEST_F(EditTest, FaceChangesAndTheEditState) {
    struct Case {
        const wchar_t* face;
        const wchar_t* latinAfter;  // face of a
        const wchar_t* cjkAfter;    // face of the CJK character
        const wchar_t* stateLatin;
        const wchar_t* stateCjk;
        const wchar_t* stateFace;
    } cases[] = {
        {kTestCjk, kTestLatin, kTestCjk, L"Latin Before", kTestCjk, kTestCjk},
        {L"Other Latin", L"Other Latin", L"SimSun", L"Other Latin", L"Cjk Before", L"Other Latin"},
        // the Unicode face reaches the text but not the edit state
        {L"Lucida Sans Unicode", L"Lucida Sans Unicode", L"SimSun", L"Latin Before", L"Cjk Before", L"State Face"},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"a\x4e2d");
        // Distinct markers go into the three state fields before each change, so each expectation
        // shows which of them the change overwrote.
        m_doc.editState.latinFace = L"Latin Before";
        m_doc.editState.cjkFace = L"Cjk Before";
        m_doc.editState.charFormat.face = L"State Face";
        CFormatChange face = Change(CFormatChange::kFace);
        face.face = c.face;
        text->ApplyFormatChange(true, face);
        EXPECT_EQ(text->GetAt(0)->format.face, CString(c.latinAfter)) << c.face;
        EXPECT_EQ(text->GetAt(1)->format.face, CString(c.cjkAfter)) << c.face;
        EXPECT_EQ(text->GetCurrentCharFormat().face, CString(c.face));
        EXPECT_EQ(m_doc.editState.latinFace, CString(c.stateLatin)) << c.face;
        EXPECT_EQ(m_doc.editState.cjkFace, CString(c.stateCjk)) << c.face;
        EXPECT_EQ(m_doc.editState.charFormat.face, CString(c.stateFace)) << c.face;
    }
    // Any other attribute: the edit state takes the format but keeps its face.
    auto text = Frame(L"a");
    // Set after Frame, so the marker is what editState holds when the colour change runs.
    m_doc.editState.charFormat.face = L"State Face";
    CFormatChange colour = Change(CFormatChange::kColour);
    colour.colour = 0x00FF00;
    text->ApplyFormatChange(false, colour);
    EXPECT_EQ(m_doc.editState.charFormat.colour, 0x00FF00u);
    EXPECT_EQ(m_doc.editState.charFormat.face, CString(L"State Face"));
    EXPECT_EQ(m_doc.editState.charFormat.size, kTestSize);
}

// "ab\rcd\ref": marks at 2 and 5, the end mark at 8.
TEST_F(EditTest, AlignmentReachesTheMarksOfTheSelectedParagraphs) {
    // Each case runs twice, once with SetLineSpacing and once with SetAlignment, and both must
    // reach the same marks. A paragraph changes when the selection touches any of its elements.
    // Caret 4 with anchor 0 covers a, b, mark 2 and c, so marks 2 and 5 change. The range 0 to 2
    // covers only a and b, yet mark 2 still changes. A caret at 6 in "ef" reaches the end mark at
    // 8, which closes the last paragraph.
    struct Case {
        const char* what;
        bool whole;
        int caret, anchor;
        std::vector<bool> changed;  // marks 2, 5, 8
    } cases[] = {
        {"caret in the first paragraph", false, 1, 1, {true, false, false}},
        {"caret in the last paragraph", false, 6, 6, {false, false, true}},
        {"selection ending mid-paragraph", false, 4, 0, {true, true, false}},
        {"selection from the middle", false, 4, 7, {false, true, true}},
        {"selection ending before a mark", false, 0, 2, {true, false, false}},
        {"whole text", true, 0, 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        for (bool spacing : {false, true}) {
            auto text = Frame(L"ab\rcd\ref");
            text->SetSelection(At(text.get(), c.caret), At(text.get(), c.anchor));
            if (spacing)
                text->SetLineSpacing(c.whole, 4);
            else
                text->SetAlignment(c.whole, kAlignCentre);
            const int marks[] = {2, 5, 8};
            for (int k = 0; k < 3; ++k) {
                CParaFormat& f = Mark(*text, marks[k])->paraFormat;
                // Compares one bool per mark, so a new value on a mark outside the selection fails
                // just as a missing value on a chosen mark does.
                EXPECT_EQ(spacing ? f.lineSpacing == 4 : f.alignment == kAlignCentre, c.changed[k])
                    << c.what << " mark " << marks[k];
            }
            // editState's paragraph format takes the value in every case, including a bare caret
            // and the whole text.
            EXPECT_EQ(spacing ? m_doc.editState.paraFormat.lineSpacing : m_doc.editState.paraFormat.alignment,
                      spacing ? 4 : kAlignCentre);
        }
    }
}

// SetIndents has no whole flag: it writes all three indents onto the marks of the paragraphs the
// selection touches. With caret 7 and anchor 5, the selection starts on the second paragraph's own
// mark and ends inside "ef", so marks 5 and 8 change and mark 2 does not.
TEST_F(EditTest, IndentsReachTheMarksOfTheSelectedParagraphs) {
    struct Case {
        const char* what;
        int caret, anchor;
        std::vector<bool> changed;  // marks 2, 5, 8 of "ab\rcd\ref"
    } cases[] = {
        {"caret only", 4, 4, {false, true, false}},
        {"selection ending mid-paragraph", 4, 0, {true, true, false}},
        {"selection ending at a mark", 7, 5, {false, true, true}},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"ab\rcd\ref");
        text->SetSelection(At(text.get(), c.caret), At(text.get(), c.anchor));
        text->SetIndents(420, 210, 105);
        const int marks[] = {2, 5, 8};
        for (int k = 0; k < 3; ++k) {
            const CParaFormat& f = Mark(*text, marks[k])->paraFormat;
            EXPECT_EQ(f.firstIndent == 420 && f.leftIndent == 210 && f.rightIndent == 105, c.changed[k])
                << c.what << " mark " << marks[k];
        }
        // The current paragraph format and editState both take the new indents in every case.
        EXPECT_EQ(text->GetCurrentParaFormat().leftIndent, 210);
        EXPECT_EQ(m_doc.editState.paraFormat.rightIndent, 105);
    }
}

// At 600 twips, elements 0 to 4 ("aaaa" and its space) stay on the first line and 5 to 8 wrap. The
// mark at 9 ends the paragraph, and "cc" at 10 and 11 starts a second one that ends at 12. The
// cases show that the space at 4 still counts as the first line, the mark at 9 counts as the
// wrapped line, and 10 and 11 count as the next paragraph's first line.
TEST_F(EditTest, IndentsAndTheFirstLine) {
    // "aaaa bbbb" in 600 twips: the second word wraps; then a second paragraph
    auto text = Frame(L"aaaa bbbb\rcc", 600);
    // Guards the wrap: without it, every first-line case below would test the wrong layout.
    ASSERT_NE(text->GetAt(0)->lineTop, text->GetAt(5)->lineTop);
    struct Case {
        int caret;
        bool firstLine;
    } cases[] = {{0, true}, {3, true}, {4, true}, {5, false}, {8, false}, {9, false}, {10, true}, {11, true}};
    for (const Case& c : cases) {
        text->SetCaretPos(At(text.get(), c.caret));
        EXPECT_EQ(text->IsCaretOnFirstLine(), c.firstLine) << c.caret;
    }

    // Steps run in order on one text, each starting from the previous step's indents, with 2000 as
    // the width limit and 420 as the step. The header indent is capped: from 1260 with a right
    // indent of 420, one more step would give 1680 but stops at 1370. The left-indent commands
    // move the first-line indent by 420 along with the left indent, which stays at 0 when lowered
    // from 0. ID_FORMAT_INDENT_INC and _DEC move only the left indent.
    struct Step {
        int caret;
        UINT command;
        int first, left, right;
    } steps[] = {
        {0, 34080, 420, 0, 0},    // increase on a first line: only the first-line indent
        {5, 34080, 420, 420, 0},  // on a later line: the left indent
        {5, 34081, 420, 0, 0},
        {5, 34081, 420, 0, 0},  // stops at 0
        {0, ID_FORMAT_HEADER_INDENT_INC, 840, 0, 0},
        // the first-line indent stops at the width less the right indent less 210
        {0, ID_FORMAT_HEADER_INDENT_INC, 1260, 0, 0},
        {0, ID_FORMAT_RIGHT_INDENT_INC, 1260, 0, 420},
        {0, ID_FORMAT_HEADER_INDENT_INC, 1370, 0, 420},  // 2000 - 420 - 210
        {0, ID_FORMAT_RIGHT_INDENT_INC, 1370, 0, 420},   // 2000 - 1370 - 210 = 420
        {0, ID_FORMAT_LEFT_INDENT_DEC, 950, 0, 420},
        {0, ID_FORMAT_INDENT_INC, 950, 420, 420},
        {0, ID_FORMAT_LEFT_INDENT_INC, 1370, 840, 420},
        {0, ID_FORMAT_RIGHT_INDENT_DEC, 1370, 840, 0},
        {0, ID_FORMAT_INDENT_DEC, 1370, 420, 0},
    };
    for (const Step& s : steps) {
        text->SetCaretPos(At(text.get(), s.caret));
        // Each listed command reports true, including those that leave the indents unchanged at a
        // limit.
        EXPECT_TRUE(text->ApplyIndentCommand(s.command, 2000));
        CParaFormat f = Mark(*text, 9)->paraFormat;
        EXPECT_EQ(f.firstIndent, s.first) << s.command;
        EXPECT_EQ(f.leftIndent, s.left) << s.command;
        EXPECT_EQ(f.rightIndent, s.right) << s.command;
        EXPECT_EQ(Mark(*text, 12)->paraFormat.firstIndent, 0);  // the next paragraph keeps its own
        // editState's first-line indent follows the mark after each step.
        EXPECT_EQ(m_doc.editState.paraFormat.firstIndent, s.first);
    }
    // A command number outside the steps above, 34090, reports false.
    EXPECT_FALSE(text->ApplyIndentCommand(34090, 2000));
}

// A structure standing in for the script structures: it only keeps the boxes it is given.
struct ScriptsProbe : CInlineElement {
    using CInlineElement::CInlineElement;
    // The probe owns the boxes it was given and deletes them with itself; a box that was not
    // supplied stays null, which delete ignores.
    ~ScriptsProbe() override {
        delete base;
        delete upper;
        delete lower;
    }
    // Searches base, upper and lower in that order, skipping null boxes, and returns the first row
    // that holds the position, so a position such as At(s->base, 1) resolves to the base box's
    // row.
    CElementRow* FindRow(CTextPos pos) override {
        for (CFormulaBox* box : {base, upper, lower})
            if (CElementRow* row = box ? box->FindRow(pos) : nullptr) return row;
        return nullptr;
    }
    // Fixed metrics, so the layout around the probe does not depend on what is typed into its
    // boxes.
    void Measure() override {
        width = 300;
        height = 240;
        ascent = 190;
    }
    // Keeps whatever boxes the insertion built and reports success; the test later checks which of
    // upper and lower are null.
    bool SetScriptBoxes(CFormulaBox* b, CFormulaBox* u, CFormulaBox* l) override {
        base = b;
        upper = u;
        lower = l;
        return true;
    }
    CFormulaBox* base = nullptr;
    CFormulaBox* upper = nullptr;
    CFormulaBox* lower = nullptr;
};

// Takes registrations back when the test ends, however it ends.
struct ClassesGuard {
    std::vector<WORD> codes;
    // Registers nullptr for each listed code. As a destructor it also runs when an ASSERT returns
    // from the test early, so no probe factory stays registered for later tests.
    ~ClassesGuard() {
        for (WORD code : codes) RegisterTextElementClass(code, nullptr);
    }
};

// A date field that shows the format choice in its width.
struct DateProbe : CInlineElement {
    using CInlineElement::CInlineElement;
    // InsertDateField(3) therefore shows up as width 1003.
    void SetDateFormat(int choice) override { width = 1000 + choice; }
};

// A picture element that keeps what it was made from.
struct PictureProbe : CInlineElement {
    using CInlineElement::CInlineElement;
    // Copies the description into the static field, where the test can read it after the element
    // belongs to the text, and takes its width so the layout reflects the picture.
    void SetPicture(const PictureDescription& d) override {
        given = d;
        width = d.width;
    }
    // Static, so it persists across tests; the picture test resets it before registering the
    // probe.
    static inline PictureDescription given;
};

// A framed element (its frame flag kept in its height) that records the line colours and
// styles it is given.
struct LineProbe : CInlineElement {
    using CInlineElement::CInlineElement;
    // Only an element whose height is 1 reports that its line colour counts.
    bool LineColourCounts() override { return height == 1; }
    // Colour and style calls append to the same list as (element, value) pairs, so a test sees
    // which elements were reached and in what order.
    void SetLineColour(uint32_t colour) override { lines.push_back({this, colour}); }
    void SetLineStyle(int style) override { lines.push_back({this, (uint32_t)style}); }
    static inline std::vector<std::pair<CInlineElement*, uint32_t>> lines;
};

// ScriptsProbe is registered for the three script codes and DateProbe for the date field, so the
// insert commands build probes whose fields can be inspected. Each case selects b and inserts a
// structure. The count stays 4 (a, structure, c, end mark), the structure takes the fixture
// format, its base box at level 1 holds a placeholder and an end mark, and only the boxes its
// flags ask for exist.
TEST_F(EditTest, InsertionsPlaceTheCaret) {
    ClassesGuard guard{{kCodePreScripts, kCodeScripts, kCodeLimits, kCodeDateField}};
    for (WORD code : {kCodePreScripts, kCodeScripts, kCodeLimits})
        RegisterTextElementClass(
            code, [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new ScriptsProbe(d, p); });
    RegisterTextElementClass(kCodeDateField,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new DateProbe(d, p); });

    struct Case {
        // Pointer to the insert member under test; each is called with its own upper and lower
        // flags.
        void (CParagraph::*insert)(bool, bool);
        WORD code;
        bool upper, lower;
    } cases[] = {
        {&CParagraph::InsertFormula36002, kCodePreScripts, true, false},
        {&CParagraph::InsertFormula36005, kCodeScripts, false, true},
        {&CParagraph::InsertFormula36008, kCodeLimits, true, true},
    };
    for (const Case& c : cases) {
        auto text = Frame(L"abc");
        text->SetSelection(At(text.get(), 2), At(text.get(), 1));  // b is replaced
        (text.get()->*c.insert)(c.upper, c.lower);
        ASSERT_EQ(text->GetCount(), 4);
        auto* s = dynamic_cast<ScriptsProbe*>(text->GetAt(1));
        ASSERT_NE(s, nullptr);
        // An m_kind equal to the registered code shows that the factory for that code built the
        // element.
        EXPECT_EQ(s->m_kind, c.code);
        EXPECT_EQ(s->format, TestFormat());
        ASSERT_NE(s->base, nullptr);
        EXPECT_EQ(s->base->GetLevel(), 1);
        EXPECT_EQ(Codes(*s->base), (std::vector<WORD>{kCodePlaceholder, kCodeEndMark}));
        EXPECT_EQ(s->upper != nullptr, c.upper);
        EXPECT_EQ(s->lower != nullptr, c.lower);
        if (s->upper) {
            EXPECT_EQ(s->upper->GetLevel(), 2);
        }
        // ready to type in the base box
        EXPECT_EQ(text->GetCaretPos(), At(s->base, 1));
        EXPECT_FALSE(text->HasSelection());
        text->InsertText(L"q", TestFormat(), L"SimSun", kTestLatin);
        // Collapses the selection InsertText leaves over q, so the nested insert below goes after
        // q instead of replacing it.
        text->SetCaretPos(text->GetCaretPos());
        EXPECT_EQ(s->base->GetText(0, s->base->GetCount()), CString(L"q"));
        // a structure inside the base box takes the smaller script level
        (text.get()->*c.insert)(true, true);
        // The typed q sits after the placeholder, so the nested structure inserted at the caret is
        // read from index 2 of base.
        auto* inner = dynamic_cast<ScriptsProbe*>(s->base->GetAt(2));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->upper->GetLevel(), 2);
        EXPECT_EQ(inner->base->GetLevel(), 1);
    }

    // A date field inserted at caret 1 lands between a and b with the fixture format, and the
    // caret ends after it at 2.
    auto text = Frame(L"ab");
    text->SetCaretPos(At(text.get(), 1));
    text->InsertDateField(3);
    ASSERT_EQ(text->GetAt(1)->m_kind, kCodeDateField);
    EXPECT_EQ(text->GetAt(1)->format, TestFormat());
    EXPECT_EQ(text->GetAt(1)->width, 1003);
    EXPECT_EQ(text->GetCaretPos(), At(text.get(), 2));
}

// Typing over the selection of b and c returns the number of inserted characters and leaves the
// typed XY selected, with the caret after it and the anchor at its start; the current format then
// equals Y's. A picture then replaces X: five elements remain (a, picture, Y, d, end mark), the
// caret collapses right after the picture, and the probe saw the description's media key and frame
// flag.
TEST_F(EditTest, TypingAndPicturesReplaceTheSelection) {
    auto text = Frame(L"abcd");
    text->SetSelection(At(text.get(), 3), At(text.get(), 1));
    CCharFormat bold = TestFormat();
    bold.bold = 1;
    EXPECT_EQ(text->InsertText(L"XY", bold, L"SimSun", kTestLatin), 2);
    EXPECT_EQ(text->GetText(0, text->GetCount()), CString(L"aXYd"));
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret, At(text.get(), 3));
    EXPECT_EQ(anchor, At(text.get(), 1));  // the start of what was typed, for the page to collapse
    EXPECT_EQ(text->GetCurrentCharFormat(), text->GetAt(2)->format);
    EXPECT_EQ(text->GetCurrentCharFormat().bold, 1);

    ClassesGuard guard{{kCodePicture}};
    PictureDescription& given = PictureProbe::given;
    // Reset before registering, since the static may still hold a description from an earlier
    // test.
    given = PictureDescription();
    RegisterTextElementClass(kCodePicture,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new PictureProbe(d, p); });
    PictureDescription description;
    description.mediaKey = L"key-of-the-picture";
    description.width = 1440;
    description.height = 720;
    description.frameFlag = 1;
    text->SetSelection(At(text.get(), 2), At(text.get(), 1));  // replaces X
    text->InsertPicture(description);
    ASSERT_EQ(text->GetCount(), 5);
    CInlineElement* picture = text->GetAt(1);
    EXPECT_EQ(picture->m_kind, kCodePicture);
    EXPECT_EQ(picture->GetParent(), text.get());
    EXPECT_EQ(picture->format, text->GetCurrentCharFormat());
    EXPECT_EQ(picture->width, 1440);
    EXPECT_EQ(given.mediaKey, CString(L"key-of-the-picture"));
    EXPECT_EQ(given.frameFlag, 1);
    text->GetSelection(caret, anchor);
    EXPECT_EQ(caret, At(text.get(), 2));
    EXPECT_EQ(anchor, caret);
}

// No factory is registered here, because the guard lists no codes. Instead, add builds LineProbe
// elements directly and inserts them at an index, with height carrying the frame flag. A selection
// of the plain picture alone does not enable line colour, but one over both pictures does. Even
// so, ApplyLineColor reaches both pictures in order, while ApplyLineStyle reaches neither. A set
// diagram at the caret, with no selection, enables both commands and takes the style.
TEST_F(EditTest, LineColourOfFramedElements) {
    ClassesGuard guard;
    std::vector<std::pair<CInlineElement*, uint32_t>>& coloured = LineProbe::lines;
    // Cleared because the static list survives from earlier tests.
    coloured.clear();
    // the picture counts only with its frame flag, kept here in the element's height
    auto text = Frame(L"abcd");
    auto add = [&](int index, WORD code, int framed) {
        auto e = new LineProbe(m_doc.doc(), text.get());
        e->m_kind = code;
        e->height = framed;
        text->InsertAt(index, e);
        return e;
    };
    CInlineElement* framed = add(1, kCodePicture, 1);
    CInlineElement* plain = add(2, kCodePicture, 0);  // a b P P c d ...
    text->SetSelection(At(text.get(), 3), At(text.get(), 2));
    EXPECT_FALSE(text->SelectionHasLineColor(false));  // only the unframed one
    text->SetSelection(At(text.get(), 4), At(text.get(), 1));
    EXPECT_TRUE(text->SelectionHasLineColor(false));
    EXPECT_FALSE(text->SelectionHasLineStyle(false));
    text->ApplyLineColor(false, 0x123456);
    ASSERT_EQ(coloured.size(), 2u);  // both pictures, though only one enabled the command
    EXPECT_EQ(coloured[0].first, framed);
    EXPECT_EQ(coloured[1].first, plain);
    coloured.clear();
    text->ApplyLineStyle(false, 3);
    EXPECT_TRUE(coloured.empty());

    CInlineElement* set = add(5, kCodeSetDiagram, 0);
    text->SetCaretPos(At(text.get(), 5));  // no selection: the element at the caret
    EXPECT_TRUE(text->SelectionHasLineStyle(false));
    EXPECT_TRUE(text->SelectionHasLineColor(false));
    text->ApplyLineStyle(false, 3);
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_EQ(coloured[0], std::make_pair(set, 3u));
    // At caret 0 the element there is a, and the line-style check answers false unless its
    // argument is true.
    text->SetCaretPos(At(text.get(), 0));
    EXPECT_FALSE(text->SelectionHasLineStyle(false));
    EXPECT_TRUE(text->SelectionHasLineStyle(true));
}

}  // namespace
