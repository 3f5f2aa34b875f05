// The page's commands on its active text: the predicates the palettes ask for every cell
// (what stands at the caret, a selection, the structure around the caret) and the frame
// every command runs in (one undo step, the document modified).
#include <gtest/gtest.h>
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaCommands.h"
#include "tests/support/TestFrame.h"

namespace {

class PageTextCommandsTest : public ::testing::Test {
protected:
    CTestFrame frame;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();

    void SetUp() override {
        doc.SetHost(&frame);
        // The text goes in with the page's current character format and two font names, so the
        // body holds "a" at index 0 and "b" at index 1 before any test moves the caret.
        page->InsertText(L"ab", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }
    void TearDown() override { doc.SetHost(nullptr); }

    // The index is taken in the page's own path, the body text, so this always leaves a slot or
    // cell; a structure counts as a single index, and the paragraph's end mark follows the last
    // one.
    void Caret(int index) { page->SetCaretPos(CTextPos(index, page->GetPath())); }
    // A structure built at the page's caret (the caret ends in the box given).
    template <class T>
    T* Build(const std::function<void(T*)>& init, const std::function<CElementRow*(T*)>& box) {
        // The structure is made in the row that BeginStructureInsert hands back and is filled by
        // init before InsertStructure places it, so a structure built while the caret sits in a
        // slot nests inside that slot.
        CElementRow* row = page->BeginStructureInsert();
        T* structure = NewStructure<T>(row, page->GetCurrentCharFormat());
        init(structure);
        page->InsertStructure(structure, box(structure));
        return structure;
    }
};

// The nine add and nine remove predicates, in the order pre-scripts, scripts, limits and
// upper, lower, both.
struct ScriptPredicates {
    bool add[9];
    bool remove[9];
};

// Each call goes to the page for its current caret or selection, so the record has to be taken
// again after every SetSelection.
ScriptPredicates AskScriptPredicates(CQivPage* page) {
    return {{page->CanAddPreSuperscript(), page->CanAddPreSubscript(), page->CanAddPreScripts(),
             page->CanAddSuperscript(), page->CanAddSubscript(), page->CanAddScripts(), page->CanAddUpperLimit(),
             page->CanAddLowerLimit(), page->CanAddLimits()},
            {page->CanRemovePreSuperscript(), page->CanRemovePreSubscript(), page->CanRemovePreScripts(),
             page->CanRemoveSuperscript(), page->CanRemoveSubscript(), page->CanRemoveScripts(),
             page->CanRemoveUpperLimit(), page->CanRemoveLowerLimit(), page->CanRemoveLimits()}};
}

}  // namespace

// Worked case: with "ab" and superscript-only scripts at index 2, the caret before the scripts
// gives add "111010111". Pre-scripts, subscript and limits can be added, superscript and both
// scripts cannot, and only the superscript can be removed.
TEST_F(PageTextCommandsTest, ScriptSlotPredicatesFollowTheCaretElementAndTheSelection) {
    // "ab" then scripts with only a superscript: caret 2 stands before the scripts.
    Caret(2);
    Build<CEqScripts>([](CEqScripts* s) { s->Init(true, false); }, [](CEqScripts*) { return nullptr; });
    struct Case {
        const char* name;
        int caret, anchor;
        // Character i answers predicate i, in the order ScriptPredicates keeps.
        const char* add;  // '1' true, per predicate
        const char* remove;
        bool offMarks;
    } cases[] = {
        {"before a letter", 0, 0, "111111111", "000000000", true},
        {"before scripts with an upper slot", 2, 2, "111010111", "000100000", true},
        {"on the paragraph's end mark", 3, 3, "000000000", "000000000", false},
        {"a selection", 0, 2, "111111111", "000000000", true},
    };
    for (const Case& c : cases) {
        // Equal caret and anchor make a plain caret; the last case selects "ab" from 0 to 2.
        page->SetSelection(CTextPos(c.caret, page->GetPath()), CTextPos(c.anchor, page->GetPath()));
        const ScriptPredicates asked = AskScriptPredicates(page);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(c.add[i] == '1', asked.add[i]) << c.name << " add " << i;
            EXPECT_EQ(c.remove[i] == '1', asked.remove[i]) << c.name << " remove " << i;
        }
        EXPECT_EQ(c.offMarks, page->IsCaretOffMarks()) << c.name;
        // Adding a script box follows IsCaretOffMarks in every case, while removing one is allowed
        // only with a bare caret directly before the scripts.
        EXPECT_EQ(c.offMarks, page->CanAddScriptBox()) << c.name;
        EXPECT_EQ(c.caret == 2 && c.anchor == 2, page->CanRemoveScriptBox()) << c.name;
    }
}

TEST_F(PageTextCommandsTest, ACaretInAScriptSlotCannotTakeFullSizeTemplates) {
    Caret(1);
    auto* scripts =
        Build<CEqScripts>([](CEqScripts* s) { s->Init(true, true); }, [](CEqScripts* s) { return s->upper; });
    // The checks below are meant for a caret inside the upper slot, so they stop here if Build
    // left it elsewhere.
    ASSERT_EQ(page->FindRow(page->GetCaretPos()), scripts->upper);
    EXPECT_TRUE(page->CanEditText());
    EXPECT_FALSE(page->CanInsertAtCaret());
    EXPECT_FALSE(page->IsCaretOnGlyph());
    EXPECT_FALSE(page->IsCaretOffMarks()) << "the caret stands on the slot's end mark";
    // Caret always measures in body text, so this brings the caret back before "a", where
    // full-size templates are allowed again.
    Caret(0);
    EXPECT_TRUE(page->CanInsertAtCaret());
    EXPECT_TRUE(page->IsCaretOnGlyph());
}

TEST_F(PageTextCommandsTest, TheClimbFindsTheInnermostStructureAndStopsAtBodyText) {
    Caret(1);
    auto* matrix =
        Build<CEqMatrix>([](CEqMatrix* m) { m->Init(2, 2, 2, 0, 0, 0); }, [](CEqMatrix* m) { return m->Cell(1, 1); });
    // A fraction inside the cell; the caret in its numerator.
    auto* fraction = Build<CEqFraction>([](CEqFraction* f) { f->Init(); }, [](CEqFraction* f) { return f->numerator; });
    EXPECT_EQ(matrix, page->FindEnclosingStructure(kCodeMatrix));
    EXPECT_EQ(fraction, page->FindEnclosingStructure(kCodeFraction));
    EXPECT_EQ(nullptr, page->FindEnclosingStructure(kCodeBraceGroup));
    EXPECT_TRUE(page->CanAddMatrixRow());
    // The same caret lets columns be deleted but not rows.
    EXPECT_FALSE(page->CanDeleteMatrixRow()) << "two rows at least";
    EXPECT_TRUE(page->CanDeleteMatrixColumn());
    EXPECT_FALSE(page->CanAddBraceGroupRow());
    // Before the matrix in the body text the caret element is the matrix itself.
    Caret(1);
    EXPECT_EQ(matrix, page->FindEnclosingStructure(kCodeMatrix));
    EXPECT_EQ(nullptr, page->FindStructureAroundCaret(kCodeMatrix)) << "the row climb starts above it";
    Caret(0);
    EXPECT_EQ(nullptr, page->FindEnclosingStructure(kCodeMatrix));
    EXPECT_FALSE(page->CanAddMatrixRow());
    // A selection answers no structure question.
    page->SetSelection(CTextPos(2, page->GetPath()), CTextPos(1, page->GetPath()));
    EXPECT_EQ(nullptr, page->FindEnclosingStructure(kCodeMatrix));
}

TEST_F(PageTextCommandsTest, ColumnCalculationRulesFollowTheCaretsRow) {
    Caret(1);
    // Row 0 has flag 0 and row 1 has flag 1; the remaining entries up to kMaxRows are zero. A row
    // with flag 0 can take a rule, and a row with flag 1 can have its rule removed.
    const uint8_t flags[CEqColumnCalc::kMaxRows] = {0, 1};
    auto* calc =
        Build<CEqColumnCalc>([&](CEqColumnCalc* c) { c->Init(2, flags); }, [](CEqColumnCalc* c) { return c->rows[0]; });
    EXPECT_TRUE(page->CanAddColumnCalcRule());
    EXPECT_FALSE(page->CanRemoveColumnCalcRule());
    // The position is measured in the second row's own path, not in the body text.
    page->SetCaretPos(CTextPos(1, calc->rows[1]->GetPath()));
    EXPECT_FALSE(page->CanAddColumnCalcRule());
    EXPECT_TRUE(page->CanRemoveColumnCalcRule());
    Caret(1);  // on the structure itself: its last row's rule
    EXPECT_TRUE(page->CanRemoveColumnCalcRule());
    Caret(0);
    EXPECT_FALSE(page->CanAddColumnCalcRule());
    EXPECT_FALSE(page->CanRemoveColumnCalcRule());
}

TEST_F(PageTextCommandsTest, ACommandIsOneUndoStepAndMarksTheDocument) {
    // With an empty undo history and the flag cleared, whatever undo step and modified mark follow
    // can only come from this one command.
    page->ClearUndo();
    doc.SetModifiedFlag(false);
    Caret(1);
    page->RunTextCommand(
        [](CParagraph* text) { text->InsertText(L"xy", text->GetCurrentCharFormat(), L"SimSun", L"Times New Roman"); });
    EXPECT_EQ(CString(L"axyb"), page->GetText(0, page->GetCount()));
    EXPECT_TRUE(doc.IsModified());
    // A single Undo brings back "ab" and leaves nothing more to undo, which shows that the insert
    // of "xy" at index 1 was recorded as one step.
    page->Undo();
    EXPECT_EQ(CString(L"ab"), page->GetText(0, page->GetCount()));
    EXPECT_FALSE(page->CanUndo());
}

// Offered, runnable and changing are separate answers. A palette or dialog id is offered and can
// run but changes no text, so it leaves no undo step and does not mark the document.
TEST_F(PageTextCommandsTest, AFormulaCommandRunsAsOneUndoStepOnlyWhereItCanRun) {
    // The page holds "ab"; each command runs with the caret before "a".
    struct Case {
        const char* name;
        UINT id;
        bool offered;  // menus and palettes enable it
        bool canRun;
        bool runs;      // it changes the text, as one undo step
        WORD inserted;  // the code of the element then at the caret's old place
    } cases[] = {
        {"an empty fraction", kCmdFractionEmpty, true, true, true, kCodeFraction},
        {"an accent over the letter", kCmdAccentFirst + 2, true, true, true, kCodeAccent},
        {"an orbital box glyph, typed", kCmdChemBoxGlyphFirst, true, true, true, kRoleSymbolCode},
        {"a shell without an atom diagram", kCmdChemAddShell, true, false, false, 0},
        {"taking off a decoration that is not there", kCmdOverDecorationRemove, false, false, false, 0},
        {"a palette, opened by the frame", kCmdPaletteScripts, true, true, false, 0},
        {"a layout dialog, asked by the frame", kCmdMatrixDialog, true, true, false, 0},
        {"an id between two families", kCmdWrapScriptsLast + 1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Caret(0);
        page->ClearUndo();
        doc.SetModifiedFlag(false);
        // These two values detect a change either way: the element count shifts, or the code of
        // the first element shifts, as when an accent takes the place of "a" at index 0.
        const int count = page->GetCount();
        const WORD first = page->GetAt(0)->GetCode();
        EXPECT_EQ(c.offered, IsFormulaCommandOffered(page->GetActiveParagraph(), c.id)) << c.name;
        EXPECT_EQ(c.canRun, page->CanRunFormulaCommand(c.id)) << c.name;
        page->RunFormulaCommand(c.id);
        EXPECT_EQ(c.runs, page->GetCount() != count || page->GetAt(0)->GetCode() != first) << c.name;
        EXPECT_EQ(c.runs, page->CanUndo()) << c.name;
        EXPECT_EQ(c.runs, doc.IsModified()) << c.name;
        if (c.runs) {
            EXPECT_EQ(c.inserted, page->GetAt(0)->GetCode()) << c.name;
            // Undoing each command that ran puts "ab" back, so the next case starts from the same
            // text.
            page->Undo();
            EXPECT_EQ(CString(L"ab"), page->GetText(0, page->GetCount())) << c.name;
        }
    }
}

// A null paragraph stands for a page with no active text; in that state, of the ids listed, only
// the chemistry formula, new set and extra elements palette ids are offered.
TEST_F(PageTextCommandsTest, WithoutAnActiveTextOnlyTheChemistryAndNewDiagramsAreOffered) {
    struct Case {
        UINT id;
        bool offered;
    } cases[] = {
        {kCmdChemFormulaFirst + 1, true}, {kCmdNewSetFirst, true},     {kCmdPaletteElementsMore, true},
        {kCmdFractionEmpty, false},       {kCmdPaletteScripts, false}, {kCmdFenceFirst, false},
        {kCmdMatrixAddRow, false},        {kCmdMapAddBranch, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.offered, IsFormulaCommandOffered(nullptr, c.id)) << c.id;
}
