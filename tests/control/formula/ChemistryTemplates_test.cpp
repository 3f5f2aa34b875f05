// The chemistry templates at a text's caret: the trees they build (classes, boxes, levels
// and faces), the caret they leave, the element data behind configurations, orbital
// diagrams and atom diagrams, and the shell commands.
#include <gtest/gtest.h>

#include <string>

#include "control/base/CharClass.h"
#include "control/base/EditState.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaRecords.h"
#include "control/text/CharElement.h"
#include "control/text/TextFrame.h"
#include "tests/support/TestDocument.h"

namespace {

// Declared ahead because DescribeElement and Describe call each other for nested boxes.
std::wstring Describe(CElementRow* row);

// A structure in the table notation: B_{s}^{p} for scripts, pre(upper,lower,base),
// lim(base:upper), atom(nucleus;shells); '-' for the minus sign, '#' for a placeholder.
std::wstring DescribeElement(CInlineElement* e) {
    // Each character is written as itself, except code 0x2212, which becomes '-' as the notation
    // above says.
    if (auto* c = dynamic_cast<CCharElement*>(e)) return std::wstring(1, c->ch == 0x2212 ? L'-' : c->ch);
    // Base first, then lower, then upper; an absent script adds no braces at all, so "Al^{3+}" is
    // a structure with only an upper box.
    if (auto* s = dynamic_cast<CEqScripts*>(e)) {
        std::wstring text = Describe(s->base);
        if (s->lower) text += L"_{" + Describe(s->lower) + L"}";
        if (s->upper) text += L"^{" + Describe(s->upper) + L"}";
        return text;
    }
    // Upper, lower, base in that order; an absent box reads "none" while a present but empty one
    // reads as nothing, so "pre(18,none,O)" lacks a lower box and "pre(,,)" has three empty ones.
    if (auto* s = dynamic_cast<CEqPreScripts*>(e))
        return L"pre(" + (s->upper ? Describe(s->upper) : L"none") + L"," + (s->lower ? Describe(s->lower) : L"none") +
               L"," + Describe(s->base) + L")";
    // Only the upper box's content is written; a present lower box adds just '!', and a missing
    // upper reads the same as an empty one, so "lim(:-7)" has an empty base and upper "-7".
    if (auto* s = dynamic_cast<CEqLimits*>(e))
        return L"lim(" + Describe(s->base) + L":" + (s->upper ? Describe(s->upper) : L"") + (s->lower ? L"!" : L"") +
               L")";
    // Shells 1 to shellCount follow the nucleus, joined by commas, so "atom(+11;2,8,1)" is nucleus
    // "+11" with three shells and an empty shell shows as nothing between commas.
    if (auto* a = dynamic_cast<CEqAtomDiagram*>(e)) {
        std::wstring text = L"atom(" + Describe(a->Nucleus()) + L";";
        for (int k = 1; k <= a->shellCount; ++k) text += (k > 1 ? L"," : L"") + Describe(a->Shell(k));
        return text + L")";
    }
    // Any other element kind yields "?", so an unexpected structure makes the comparison fail
    // instead of disappearing.
    return L"?";
}

std::wstring Describe(CElementRow* row) {
    std::wstring text;
    for (int i = 0; i < row->GetCount(); ++i) {
        CInlineElement* e = row->GetAt(i);
        const WORD code = e->GetCode();
        // Placeholders, the end mark and paragraph breaks are skipped, so an empty box reads ""
        // and the text's own closing element never appears.
        if (code == kCodePlaceholder || code == kCodeEndMark || code == kCodeParaBreak) continue;
        text += DescribeElement(e);
    }
    return text;
}

// Each test works on one text frame in a test document, with a current format of size 240 and face
// SimSun and the caret at the start.
class ChemistryTest : public ::testing::Test {
protected:
    ChemistryTest() : text(&doc, nullptr, kKindTextBoxParagraph, 100000, 10000, kAlignLeft) {
        InstallFormulaClasses();
        CCharFormat f;
        f.size = 240;
        // Later checks expect structures to keep this face while their characters take the
        // document's Latin face.
        f.face = L"SimSun";
        text.SetCurrentCharFormat(f);
        text.SetCaretPos(CTextPos(0, text.GetPath()));
    }
    // What one command put into the empty text.
    std::wstring Run(std::function<void()> command) {
        text.SetCaretPos(CTextPos(0, text.GetPath()));
        while (text.GetCount() > 1) text.DeleteAt(0);
        text.SetCaretPos(CTextPos(0, text.GetPath()));
        command();
        return Describe(&text);
    }
    // The row holding the caret, used to check which box a command leaves it in.
    CElementRow* CaretRow() { return text.FindRow(text.GetCaretPos()); }

    CTestDocument doc;
    CTextFrame text;
};

TEST_F(ChemistryTest, TemplatesBuildTheirTrees) {
    const struct {
        UINT id;
        const wchar_t* tree;
    } cases[] = {
        {42558, L"(CN)_{6}^{4-}"},
        {42533, L"(CH_{2})_{2}"},
        {42548, L"(C_{17}H_{33}COO)_{3}"},
        {42551, L"(C_{6}H_{10}O_{5})_{n}"},
        {42504, L"Al^{3+}"},
        {42589, L"H_{4}^{+}"},
        {42694, L"H_{2n-6}"},
        {42699, L"e^{-}"},
        {42702, L"Ni^{2+}"},
        {42500, L""},
        {42703, L""},
        {42801, L"pre(12,6,C)"},
        {42825, L"pre(18,none,O)"},
        {42826, L"pre(234,92,U)"},
        {42800, L"pre(,,)"},
        {42850, L"lim(:-7)"},
        {42857, L"lim(:0)"},
        {42864, L"lim(:+7)"},
        {43106, L"pre(,6,C)"},
        {43146, L"pre(,46,Pd)"},
        {43011, L"atom(+11;2,8,1)"},
        {43005, L"atom(+5;2,3)"},
        {43046, L"atom(+46;2,8,18,18)"},
        {43080, L"atom(+80;2,8,18,32,18,2)"},
        {43000, L""},
        {43057, L""},
        {42018, L"d^{10}"},
        {42000, L"d^{1}"},
        {42111, L"1s^{2}2s^{2}2p^{6}3s^{1}"},
        {42124, L"1s^{2}2s^{2}2p^{6}3s^{2}3p^{6}3d^{5}4s^{1}"},
        {42157, L""},
        {42230, L"lim()((:2p)"},
        {42233, L"lim(*)):2p)"},
        {42305, L"lim(*)))):3d)"},
        {42211, L"lim(*:1s)"},
        {42403, L" lim(*:1s) lim():2s) "},
    };
    // Each id goes to the inserter whose range holds it: 42558 lies in [42500, 42800) and so runs
    // InsertFormula42500, while 42211, 42230 and 42305 all fall in [42200, 42400) and run
    // InsertFormula42210.
    for (const auto& c : cases) {
        const std::wstring tree = Run([&] {
            const UINT id = c.id;
            if (id < 42100)
                InsertFormula42000(&text, id);
            else if (id < 42200)
                InsertFormula42100(&text, id);
            else if (id < 42400)
                InsertFormula42210(&text, id);
            else if (id < 42500)
                InsertFormula42400(&text, id);
            else if (id < 42800)
                InsertFormula42500(&text, id);
            else if (id < 42850)
                InsertFormula42800(&text, id);
            else if (id < 43000)
                InsertFormula42850(&text, id);
            else if (id < 43100)
                InsertFormula43000(&text, id);
            else
                InsertFormula43100(&text, id);
        });
        // The id is streamed so a failing row names its command; an empty expected tree means
        // nothing Describe writes was inserted.
        EXPECT_EQ(std::wstring(c.tree), tree) << c.id;
    }
}

TEST_F(ChemistryTest, ClassesFacesLevelsAndCarets) {
    // A Latin face different from the current SimSun lets the checks tell character faces from
    // structure faces.
    doc.editState().latinFace = L"Arial";
    Run([&] { InsertFormula42500(&text, 42558); });
    // The structure plus the one element Run leaves in the text.
    ASSERT_EQ(2, text.GetCount());
    auto* s = dynamic_cast<CEqScripts*>(text.GetAt(0));
    ASSERT_NE(nullptr, s);
    // The structure sits at index 0, so the caret is expected just after it at index 1 of the
    // text's own row.
    EXPECT_EQ(CTextPos(1, text.GetPath()).index, text.GetCaretPos().index) << "the caret after the structure";
    EXPECT_EQ(text.GetPath(), text.GetCaretPos().path);
    EXPECT_EQ(L"SimSun", s->format.face) << "the structure keeps the current face";
    const struct {
        CElementRow* box;
        int index;
        WORD code;
    } chars[] = {{s->base, 1, kRoleLatinOpening}, {s->base, 2, kRoleLatin},  {s->base, 4, kRoleLatinClosing},
                 {s->lower, 1, kRoleDigit},       {s->upper, 1, kRoleDigit}, {s->upper, 2, kRoleUnicode}};
    for (const auto& c : chars) {
        auto* e = dynamic_cast<CCharElement*>(c.box->GetAt(c.index));
        ASSERT_NE(nullptr, e);
        // The character is cast to char only to name it in a failure message.
        EXPECT_EQ(c.code, e->GetCode()) << (char)e->ch;
        EXPECT_EQ(L"Arial", e->format.face) << "characters take the Latin face";
    }
    // At the top level a base is at level 1 and its scripts one deeper.
    EXPECT_EQ(1, s->base->GetLevel());
    EXPECT_EQ(2, s->lower->GetLevel());

    // Nested structures take the Latin face in some templates and keep the face in others.
    Run([&] { InsertFormula42500(&text, 42533); });
    // In "(CH_{2})_{2}" the base holds '(' at 1, 'C' at 2 and the nested H_{2} at 3; the outer
    // cast assumes element 0 is a scripts structure.
    auto* nested = dynamic_cast<CEqScripts*>(static_cast<CEqScripts*>(text.GetAt(0))->base->GetAt(3));
    ASSERT_NE(nullptr, nested);
    EXPECT_EQ(L"Arial", nested->format.face);
    Run([&] { InsertFormula42500(&text, 42547); });
    nested = dynamic_cast<CEqScripts*>(static_cast<CEqScripts*>(text.GetAt(0))->base->GetAt(3));
    ASSERT_NE(nullptr, nested);
    EXPECT_EQ(L"SimSun", nested->format.face);

    // Inside a level-2 box: bases at level 2, scripts at level 3.
    Run([&] { InsertFormula42500(&text, 42502); });
    auto* outer = static_cast<CEqScripts*>(text.GetAt(0));
    // The caret goes after the first element of the outer lower box, a level-2 box.
    text.SetCaretPos(CTextPos(1, outer->lower->GetPath()));
    InsertFormula42500(&text, 42589);
    auto* inner = dynamic_cast<CEqScripts*>(outer->lower->GetAt(1));
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(2, inner->base->GetLevel());
    EXPECT_EQ(3, inner->lower->GetLevel());
    EXPECT_EQ(3, inner->upper->GetLevel());
    // The inner structure lands at index 1 of that lower box and the caret stays in the same box,
    // just after it at index 2.
    EXPECT_EQ(outer->lower, CaretRow());
    EXPECT_EQ(2, text.GetCaretPos().index);

    // Where the caret goes: into the element box under a valence, the mass-number box of
    // a symbol, the nucleus of an empty diagram; past a configuration of eight items.
    Run([&] { InsertFormula42850(&text, 42860); });
    EXPECT_EQ(static_cast<CEqLimits*>(text.GetAt(0))->base, CaretRow());
    EXPECT_EQ(1, text.GetCaretPos().index);
    Run([&] { InsertFormula43100(&text, 43106); });
    EXPECT_EQ(static_cast<CEqPreScripts*>(text.GetAt(0))->upper, CaretRow());
    // The argument is the shell count; the diagram starts with its caret in the nucleus.
    Run([&] { InsertFormula43222(&text, 4); });
    auto* atom = dynamic_cast<CEqAtomDiagram*>(text.GetAt(0));
    ASSERT_NE(nullptr, atom);
    EXPECT_EQ(4, atom->shellCount);
    EXPECT_EQ(atom->Nucleus(), CaretRow());
    EXPECT_EQ(2, atom->Shell(1)->GetLevel()) << "atom boxes at the script level";
    // "1s^{2}2s^{2}2p^{6}3s^{1}" is eight items, each leading digit a character and each letter a
    // scripts structure, so the caret ends at index 8 and the text holds nine elements with the
    // last one.
    Run([&] { InsertFormula42100(&text, 42111); });
    EXPECT_EQ(8, text.GetCaretPos().index);
    EXPECT_EQ(9, text.GetCount());

    // Element diagrams write their digits as letters; nuclides switch the face.
    Run([&] { InsertFormula43000(&text, 43011); });
    atom = static_cast<CEqAtomDiagram*>(text.GetAt(0));
    // In the nucleus "+11" the sign has the Unicode role and the digit '1' the Latin role rather
    // than the digit role; shell 2's '8' is likewise Latin.
    EXPECT_EQ(kRoleUnicode, atom->Nucleus()->GetAt(1)->GetCode());
    EXPECT_EQ(kRoleLatin, atom->Nucleus()->GetAt(2)->GetCode());
    EXPECT_EQ(kRoleLatin, atom->Shell(2)->GetAt(1)->GetCode());
    Run([&] { InsertFormula42800(&text, 42801); });
    // Run never resets the current format, so this face stays on the text for the steps after it.
    EXPECT_EQ(L"Times New Roman", text.GetCurrentCharFormat().face);

    // A selection is replaced.
    Run([&] { InsertFormula42500(&text, 42502); });
    // The selection spans the structure at index 0; inserting replaces it, so only the new
    // structure remains.
    text.SetSelection(CTextPos(1, text.GetPath()), CTextPos(0, text.GetPath()));
    InsertFormula42500(&text, 42699);
    EXPECT_EQ(L"e^{-}", Describe(&text));
}

TEST_F(ChemistryTest, ShellsAreAddedAndRemovedWhereTheCaretIs) {
    // The field comment below maps caretBox 0 to the nucleus and k to shell k, both indexing
    // atom->boxes.
    Run([&] { InsertFormula43000(&text, 43013); });  // 2, 8, 3
    auto* atom = static_cast<CEqAtomDiagram*>(text.GetAt(0));
    const struct {
        int caretBox;  // -1 before the diagram, 0 the nucleus, k a shell
        bool add;
        const wchar_t* after;
        int caretAfter;  // the box holding the caret afterwards, -1 the text row
    } steps[] = {
        {2, true, L"atom(+13;2,8,,3)", 2},   {0, true, L"atom(+13;2,8,,3,)", 0}, {-1, true, L"atom(+13;2,8,,3,,)", -1},
        {3, false, L"atom(+13;2,8,3,,)", 3}, {0, false, L"atom(+13;2,8,3,)", 4}, {-1, false, L"atom(+13;2,8,3)", -1},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        // A negative box puts the caret at the start of the text row; otherwise at index 1 of that
        // box.
        auto put = [&](int box) {
            if (box < 0)
                text.SetCaretPos(CTextPos(0, text.GetPath()));
            else
                text.SetCaretPos(CTextPos(1, atom->boxes[box]->GetPath()));
        };
        put(s.caretBox);
        if (s.add) {
            ASSERT_TRUE(CanAddAtomShell(&text));
            InsertFormula43229(&text);
        } else {
            ASSERT_TRUE(CanRemoveAtomShell(&text));
            InsertFormula43230(&text);
        }
        EXPECT_EQ(std::wstring(s.after), Describe(&text));
        // A caretAfter of -1 compares against the text frame itself as a row.
        EXPECT_EQ(s.caretAfter < 0 ? static_cast<CElementRow*>(&text) : atom->boxes[s.caretAfter], CaretRow());
    }
    // Limits: seven shells take no more, one shell keeps it; outside a diagram nothing.
    Run([&] { InsertFormula43222(&text, 7); });
    EXPECT_FALSE(CanAddAtomShell(&text));
    Run([&] { InsertFormula43222(&text, 1); });
    EXPECT_FALSE(CanRemoveAtomShell(&text));
    EXPECT_TRUE(CanAddAtomShell(&text));
    // With the caret beside a scripts structure, neither shell command is offered.
    Run([&] { InsertFormula42500(&text, 42502); });
    EXPECT_FALSE(CanAddAtomShell(&text));
    EXPECT_FALSE(CanRemoveAtomShell(&text));
}

TEST(ChemistryData, ShellsAndConfigurationsAddUpToTheNucleus) {
    for (int z = 1; z <= 88; ++z) {
        int shells[7];
        Subshell items[20];
        // Each call fills its array and returns how many entries it wrote.
        const int count = AtomShells(z, shells);
        const int subshells = ElectronConfiguration(z, items);
        // For atomic numbers 57 to 71 both functions return no entries at all.
        if (z >= 57 && z <= 71) {
            EXPECT_EQ(0, count) << z;
            EXPECT_EQ(0, subshells) << z;
            continue;
        }
        int sum = 0;
        for (int k = 0; k < count; ++k) sum += shells[k];
        EXPECT_EQ(z, sum) << z;
        int electrons = 0;
        for (int i = 0; i < subshells; ++i) electrons += items[i].electrons;
        // Without f subshells the heavy elements miss their 14 f electrons.
        EXPECT_EQ(z >= 72 ? z - 14 : z, electrons) << z;
    }
    Subshell pd[20];
    const int n = ElectronConfiguration(46, pd);
    // Element 46 ends in 4d with ten electrons, so no 5s item follows it.
    EXPECT_EQ(4, pd[n - 1].n);
    EXPECT_EQ(L'd', pd[n - 1].letter);
    EXPECT_EQ(10, pd[n - 1].electrons);
}

}  // namespace
