/*
 * Builds chemistry structures at the caret of a formula paragraph: subshell items, written-out
 * electron configurations, orbital box diagrams, formula fragments, nuclides, valence marks, atom
 * diagrams and element symbols, and it adds or removes the shells of an atom diagram. Each command
 * turns its command id into data through constant tables indexed by atomic number 0-88, where 0
 * and 57-71 are empty. A Builder is then begun once: it opens the structure insert and reads the
 * caret row, formats and levels. Structures and boxes of character elements are built and inserted
 * at the caret, which moves past each one, and most commands end by laying out the paragraph.
 */
#include "control/formula/ChemistryTemplates.h"

#include <cwchar>

#include "control/base/CharClass.h"
#include "control/base/EditState.h"
#include "control/formula/EqAtomDiagram.h"
#include "control/formula/EqScripts.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/text/CharElement.h"
#include "control/text/Paragraph.h"

namespace {

// The minus sign that replaces '-' in script groups and that a negative valence shows.
constexpr wchar_t kMinus = 0x2212;

// The chemical formula fragments from 42500 on. B_{s}^{p}: the last script group belongs
// to the outer structure; inside the base a letter followed by _{n} is a nested scripts
// structure. '-' stands for the minus sign.
const wchar_t* const kFormulas[] = {L"",
                                    L"Ag^{+}",
                                    L"Ag_{2}",
                                    L"Ag_{3}",
                                    L"Al^{3+}",
                                    L"Al_{2}",
                                    L"Ar^{2-}",
                                    L"As_{2}",
                                    L"B_{4}",
                                    L"Ba^{2+}",
                                    L"Be^{2+}",
                                    L"Bi^{3+}",
                                    L"Br^{-}",
                                    L"Br_{2}",
                                    L"C_{2}",
                                    L"C_{3}",
                                    L"C_{4}",
                                    L"C_{5}",
                                    L"C_{6}",
                                    L"C_{7}",
                                    L"C_{8}",
                                    L"C_{10}",
                                    L"C_{11}",
                                    L"C_{12}",
                                    L"C_{14}",
                                    L"C_{15}",
                                    L"C_{16}",
                                    L"C_{17}",
                                    L"C_{18}",
                                    L"C_{20}",
                                    L"C_{30}",
                                    L"C_{40}",
                                    L"C_{60}",
                                    L"(CH_{2})_{2}",
                                    L"(CH_{2})_{3}",
                                    L"(CH_{2})_{4}",
                                    L"(CH_{2})_{5}",
                                    L"(CH_{2})_{6}",
                                    L"(CH_{2})_{7}",
                                    L"(CH_{2})_{8}",
                                    L"(CH_{2})_{10}",
                                    L"(CH_{2})_{14}",
                                    L"(CH_{2})_{15}",
                                    L"(CH_{2})_{16}",
                                    L"(CH_{2})_{22}",
                                    L"(CH_{3})_{2}",
                                    L"(CH_{3})_{3}",
                                    L"(CH_{3}COO)_{2}",
                                    L"(C_{17}H_{33}COO)_{3}",
                                    L"(C_{17}H_{35}COO)_{3}",
                                    L"(C_{6}H_{5}O)_{6}",
                                    L"(C_{6}H_{10}O_{5})_{n}",
                                    L"(C_{18}H_{35}O_{2})_{2}",
                                    L"(CHOH)_{3}",
                                    L"(CHOH)_{4}",
                                    L"(CN)_{2}",
                                    L"(CN)_{4}",
                                    L"(CN)_{6}",
                                    L"(CN)_{6}^{4-}",
                                    L"(CO_{3})_{3}",
                                    L"(COOH)_{2}",
                                    L"Ca^{2+}",
                                    L"Ca_{3}",
                                    L"Cl_{2}",
                                    L"Cl_{3}",
                                    L"Cl_{4}",
                                    L"Cl_{5}",
                                    L"Cl_{6}",
                                    L"Cl^{-}",
                                    L"(ClO)_{2}",
                                    L"Co^{3+}",
                                    L"Co_{2}",
                                    L"Cr^{3+}",
                                    L"Cr_{2}",
                                    L"Cs^{+}",
                                    L"Cu^{2+}",
                                    L"Cu_{2}",
                                    L"Cu_{3}",
                                    L"F^{-}",
                                    L"F_{2}",
                                    L"F_{3}",
                                    L"F_{4}",
                                    L"F_{6}",
                                    L"Fe^{2+}",
                                    L"Fe^{3+}",
                                    L"Fe_{2}",
                                    L"Fe_{3}",
                                    L"Fe_{4}",
                                    L"H^{+}",
                                    L"H_{4}^{+}",
                                    L"H^{-}",
                                    L"H_{2}",
                                    L"H_{3}",
                                    L"H_{4}",
                                    L"H_{5}",
                                    L"H_{6}",
                                    L"H_{7}",
                                    L"H_{8}",
                                    L"H_{9}",
                                    L"H_{10}",
                                    L"H_{11}",
                                    L"H_{12}",
                                    L"H_{14}",
                                    L"H_{16}",
                                    L"H_{18}",
                                    L"H_{22}",
                                    L"H_{26}",
                                    L"H_{31}",
                                    L"H_{33}",
                                    L"H_{34}",
                                    L"H_{35}",
                                    L"H_{36}",
                                    L"(HCO_{3})_{2}",
                                    L"(H_{2}PO_{4})_{2}",
                                    L"(H_{2}O)_{4}",
                                    L"Hg^{+}",
                                    L"Hg^{2+}",
                                    L"Hg_{2}",
                                    L"I^{-}",
                                    L"I_{2}",
                                    L"K^{+}",
                                    L"K_{2}",
                                    L"K_{3}",
                                    L"K_{4}",
                                    L"Li^{+}",
                                    L"Li_{2}",
                                    L"Mg^{2+}",
                                    L"Mg_{2}",
                                    L"Mg_{3}",
                                    L"Mn^{2+}",
                                    L"Mn_{2}",
                                    L"N^{2+}",
                                    L"N^{-}",
                                    L"N_{2}",
                                    L"(NH_{2})_{2}",
                                    L"(NH_{3})_{2}",
                                    L"(NH_{3})_{4}",
                                    L"(NH_{4})_{2}",
                                    L"(NH_{4})_{3}",
                                    L"(NH_{4})_{4}",
                                    L"(NO_{2})_{3}",
                                    L"(NO_{3})_{2}",
                                    L"(NO_{3})_{3}",
                                    L"Na^{+}",
                                    L"Na_{2}",
                                    L"Na_{3}",
                                    L"Ni_{2}",
                                    L"O_{2}",
                                    L"O_{3}",
                                    L"O_{4}",
                                    L"O_{5}",
                                    L"O_{6}",
                                    L"O_{7}",
                                    L"O_{10}",
                                    L"O_{11}",
                                    L"O_{12}",
                                    L"O^{+}",
                                    L"O^{-}",
                                    L"O^{2-}",
                                    L"O_{2}^{-}",
                                    L"O_{2}^{2-}",
                                    L"O_{3}^{-}",
                                    L"O_{3}^{2-}",
                                    L"O_{4}^{-}",
                                    L"O_{4}^{2-}",
                                    L"O_{4}^{3-}",
                                    L"(OH)^{2+}",
                                    L"(OH)_{2}",
                                    L"(OH)_{3}",
                                    L"(OH)_{4}",
                                    L"(ONC)_{2}",
                                    L"P_{2}",
                                    L"P_{4}",
                                    L"(PO_{4})_{2}",
                                    L"Pb^{2+}",
                                    L"R_{2}",
                                    L"S^{2-}",
                                    L"S_{2}",
                                    L"S_{3}",
                                    L"S_{4}",
                                    L"(SCN)_{2}",
                                    L"(SCN)_{3}",
                                    L"(SCN)_{6}",
                                    L"(SO_{4})_{2}",
                                    L"(SO_{4})_{3}",
                                    L"(S_{2}O_{3})_{2}",
                                    L"Si_{2}",
                                    L"Si_{3}",
                                    L"Si_{4}",
                                    L"Sn^{2+}",
                                    L"Sn^{4+}",
                                    L"V_{2}",
                                    L"Zn^{2+}",
                                    L"C_{n}",
                                    L"H_{2n-6}",
                                    L"H_{2n-2}",
                                    L"H_{2n}",
                                    L"H_{2n+2}",
                                    L"e^{+}",
                                    L"e^{-}",
                                    L"(H_{2}O)_{n}",
                                    L"(HF)_{n}",
                                    L"Ni^{2+}",
                                    L""};
// Entry 0 of kFormulas belongs to this id; ids past the table give the empty entry, so an empty
// scripts structure is inserted.
constexpr UINT kFormulaFirst = kCmdChemFormulaFirst;
// 204 entries cover kFormulaFirst to kFormulaFirst + 203; the first and last entries are empty.
static_assert(std::size(kFormulas) == 204);

// Templates whose nested structures take the Latin face.
bool NestedTakesLatinFace(UINT id) {
    // Unsigned subtraction: an id below kFormulaFirst wraps to a huge k and matches none of the
    // ranges. k 33 is "(CH_{2})_{2}", so its nested CH_{2} count takes the Latin face.
    const UINT k = id - kFormulaFirst;
    return (k >= 33 && k <= 46) || k == 59 || (k >= 134 && k <= 142) || k == 173 || k == 183 || k == 184;
}

// Element symbols by atomic number; index 0 and 57-71 are empty, so those numbers give no
// characters.
const char* const kSymbols[] = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br",
    "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",
    "Xe", "Cs", "Ba", "",   "",   "",   "",   "",   "",   "",   "",   "",   "",   "",   "",   "",   "",   "",
    "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra"};
// These checks keep the three tables in step: each must hold exactly the numbers 0-88.
static_assert(std::size(kSymbols) == 89);

// Electrons per shell; the fourth shell of 72-88 holds its full 32 so that the shells add
// up to the nucleus charge.
const char* const kShells[] = {"",
                               "1",
                               "2",
                               "2,1",
                               "2,2",
                               "2,3",
                               "2,4",
                               "2,5",
                               "2,6",
                               "2,7",
                               "2,8",
                               "2,8,1",
                               "2,8,2",
                               "2,8,3",
                               "2,8,4",
                               "2,8,5",
                               "2,8,6",
                               "2,8,7",
                               "2,8,8",
                               "2,8,8,1",
                               "2,8,8,2",
                               "2,8,9,2",
                               "2,8,10,2",
                               "2,8,11,2",
                               "2,8,13,1",
                               "2,8,13,2",
                               "2,8,14,2",
                               "2,8,15,2",
                               "2,8,16,2",
                               "2,8,18,1",
                               "2,8,18,2",
                               "2,8,18,3",
                               "2,8,18,4",
                               "2,8,18,5",
                               "2,8,18,6",
                               "2,8,18,7",
                               "2,8,18,8",
                               "2,8,18,8,1",
                               "2,8,18,8,2",
                               "2,8,18,9,2",
                               "2,8,18,10,2",
                               "2,8,18,12,1",
                               "2,8,18,13,1",
                               "2,8,18,13,2",
                               "2,8,18,15,1",
                               "2,8,18,16,1",
                               "2,8,18,18",
                               "2,8,18,18,1",
                               "2,8,18,18,2",
                               "2,8,18,18,3",
                               "2,8,18,18,4",
                               "2,8,18,18,5",
                               "2,8,18,18,6",
                               "2,8,18,18,7",
                               "2,8,18,18,8",
                               "2,8,18,18,8,1",
                               "2,8,18,18,8,2",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "",
                               "2,8,18,32,10,2",
                               "2,8,18,32,11,2",
                               "2,8,18,32,12,2",
                               "2,8,18,32,13,2",
                               "2,8,18,32,14,2",
                               "2,8,18,32,15,2",
                               "2,8,18,32,17,1",
                               "2,8,18,32,18,1",
                               "2,8,18,32,18,2",
                               "2,8,18,32,18,3",
                               "2,8,18,32,18,4",
                               "2,8,18,32,18,5",
                               "2,8,18,32,18,6",
                               "2,8,18,32,18,7",
                               "2,8,18,32,18,8",
                               "2,8,18,32,18,8,1",
                               "2,8,18,32,18,8,2"};
static_assert(std::size(kShells) == 89);

// Ground-state configurations: a noble-gas core in brackets stands for its own
// configuration written out.
const char* const kConfigurations[] = {"",
                                       "1s1",
                                       "1s2",
                                       "[He]2s1",
                                       "[He]2s2",
                                       "[He]2s2 2p1",
                                       "[He]2s2 2p2",
                                       "[He]2s2 2p3",
                                       "[He]2s2 2p4",
                                       "[He]2s2 2p5",
                                       "[He]2s2 2p6",
                                       "[Ne]3s1",
                                       "[Ne]3s2",
                                       "[Ne]3s2 3p1",
                                       "[Ne]3s2 3p2",
                                       "[Ne]3s2 3p3",
                                       "[Ne]3s2 3p4",
                                       "[Ne]3s2 3p5",
                                       "[Ne]3s2 3p6",
                                       "[Ar]4s1",
                                       "[Ar]4s2",
                                       "[Ar]3d1 4s2",
                                       "[Ar]3d2 4s2",
                                       "[Ar]3d3 4s2",
                                       "[Ar]3d5 4s1",
                                       "[Ar]3d5 4s2",
                                       "[Ar]3d6 4s2",
                                       "[Ar]3d7 4s2",
                                       "[Ar]3d8 4s2",
                                       "[Ar]3d10 4s1",
                                       "[Ar]3d10 4s2",
                                       "[Ar]3d10 4s2 4p1",
                                       "[Ar]3d10 4s2 4p2",
                                       "[Ar]3d10 4s2 4p3",
                                       "[Ar]3d10 4s2 4p4",
                                       "[Ar]3d10 4s2 4p5",
                                       "[Ar]3d10 4s2 4p6",
                                       "[Kr]5s1",
                                       "[Kr]5s2",
                                       "[Kr]4d1 5s2",
                                       "[Kr]4d2 5s2",
                                       "[Kr]4d4 5s1",
                                       "[Kr]4d5 5s1",
                                       "[Kr]4d5 5s2",
                                       "[Kr]4d7 5s1",
                                       "[Kr]4d8 5s1",
                                       "[Kr]4d10",
                                       "[Kr]4d10 5s1",
                                       "[Kr]4d10 5s2",
                                       "[Kr]4d10 5s2 5p1",
                                       "[Kr]4d10 5s2 5p2",
                                       "[Kr]4d10 5s2 5p3",
                                       "[Kr]4d10 5s2 5p4",
                                       "[Kr]4d10 5s2 5p5",
                                       "[Kr]4d10 5s2 5p6",
                                       "[Xe]6s1",
                                       "[Xe]6s2",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "[Xe]5d2 6s2",
                                       "[Xe]5d3 6s2",
                                       "[Xe]5d4 6s2",
                                       "[Xe]5d5 6s2",
                                       "[Xe]5d6 6s2",
                                       "[Xe]5d7 6s2",
                                       "[Xe]5d9 6s1",
                                       "[Xe]5d10 6s1",
                                       "[Xe]5d10 6s2",
                                       "[Xe]5d10 6s2 6p1",
                                       "[Xe]5d10 6s2 6p2",
                                       "[Xe]5d10 6s2 6p3",
                                       "[Xe]5d10 6s2 6p4",
                                       "[Xe]5d10 6s2 6p5",
                                       "[Xe]5d10 6s2 6p6",
                                       "[Rn]7s1",
                                       "[Rn]7s2"};
static_assert(std::size(kConfigurations) == 89);

// The written configuration of a noble-gas core named by its two letters. Cores nest: "Ne" gives
// "[He]2s2 2p6", which the caller expands again down to "1s2". An unknown pair gives "", which
// adds nothing.
const char* CoreOf(char first, char second) {
    struct Core {
        char a, b;
        const char* text;
    };
    static const Core cores[] = {{'H', 'e', "1s2"},
                                 {'N', 'e', "[He]2s2 2p6"},
                                 {'A', 'r', "[Ne]3s2 3p6"},
                                 {'K', 'r', "[Ar]3d10 4s2 4p6"},
                                 {'X', 'e', "[Kr]4d10 5s2 5p6"},
                                 {'R', 'n', "[Xe]5d10 6s2 6p6"}};
    for (const Core& c : cores)
        if (c.a == first && c.b == second) return c.text;
    return "";
}

// Appends the subshells of a configuration string to out. A "[Xx]" core is expanded first by
// recursion and then skipped as four characters. A subshell is one shell digit, a letter and a
// decimal count, so "3d10" gives n 3, 'd', 10. Spaces and other characters are skipped. Past 20
// subshells the rest are dropped but still parsed. Example: boron's "[He]2s2 2p1" gives 1s2, 2s2,
// 2p1, count 3. Radium, the deepest chain, gives 15.
void ExpandConfiguration(const char* text, Subshell out[20], int& count) {
    for (const char* p = text; *p;) {
        if (*p == '[') {
            ExpandConfiguration(CoreOf(p[1], p[2]), out, count);
            p += 4;
        } else if (*p >= '1' && *p <= '9') {
            Subshell s;
            s.n = *p++ - '0';
            s.letter = (wchar_t)*p++;
            while (*p >= '0' && *p <= '9') s.electrons = s.electrons * 10 + (*p++ - '0');
            if (count < 20) out[count++] = s;
        } else {
            ++p;
        }
    }
}

// The row, levels and formats of the common rule, read once per command after the
// selection is deleted.
struct Builder {
    // The paragraph being edited; set by Begin and used afterwards for the caret.
    CParagraph* text = nullptr;
    // The caret row that BeginStructureInsert returns; every structure built here is parented to
    // it.
    CElementRow* row = nullptr;
    CCharFormat format;
    CCharFormat latin;  // the format with the edit state's Latin face, for characters
    // Box levels for bases and for scripts; Begin replaces these defaults with the caret row's own
    // levels.
    uint8_t body = 1;
    uint8_t script = 2;

    // Must succeed before any other member is used. Every command returns without doing anything
    // when it fails.
    bool Begin(CParagraph* paragraph) {
        text = paragraph;
        row = text->BeginStructureInsert();
        if (!row) return false;
        format = text->GetCurrentCharFormat();
        latin = format;
        CEditState* state = text->GetEditState();
        // Without an edit state the Latin face falls back to Times New Roman.
        latin.face = state ? state->latinFace : CString(L"Times New Roman");
        body = row->GetBodyLevel();
        script = row->GetScriptLevel();
        return true;
    }

    // A new empty box owned by the structure at the given level. Its empty content takes the
    // paragraph's format, not the Latin one.
    CFormulaBox* Box(CInlineElement* structure, uint8_t level) const {
        auto* box = new CFormulaBox(structure->GetDocument(), structure, level);
        box->InitEmpty(format);
        return box;
    }

    // A character element of the class at the end of the box (before its end mark).
    void Char(CElementRow* box, WORD code, wchar_t ch) const {
        // Characters take the Latin format whatever role code they carry. Successive calls append
        // in call order.
        auto* element = new CCharElement(box->GetDocument(), box);
        element->m_kind = code;
        element->ch = ch;
        element->format = latin;
        box->InsertAt(box->GetCount() - 1, element);
    }

    // Twelve wide characters hold any int with its sign and terminator. Each digit becomes its own
    // element, so 26 gives '2' then '6', all with the given role.
    void Number(CElementRow* box, int value, WORD code = kRoleDigit) const {
        wchar_t digits[12];
        std::swprintf(digits, 12, L"%d", value);
        for (const wchar_t* d = digits; *d; ++d) Char(box, code, *d);
    }

    template <class T>
    T* Structure() const {
        // Parented to the caret row but not yet inserted; Insert puts it in place.
        auto* structure = new T(row->GetDocument(), row);
        structure->format = format;
        return structure;
    }

    // A scripts family structure with the boxes asked for, each empty.
    template <class T>
    T* Scripts(bool upper, bool lower) const {
        // The base is at body level and the scripts at script level. A script box not asked for
        // stays null, which callers test before filling.
        T* s = Structure<T>();
        s->SetScriptBoxes(Box(s, body), upper ? Box(s, script) : nullptr, lower ? Box(s, script) : nullptr);
        return s;
    }

    // Inserts a built structure at the caret and moves the caret past it (or to index 1 of
    // the box), without laying out.
    void Insert(CInlineElement* structure, CElementRow* caretBox = nullptr) const {
        // Measured before it joins the row. The caret is read on each call, so successive inserts
        // line up left to right in call order.
        structure->Measure();
        CTextPos caret = text->GetCaretPos();
        row->InsertAt(caret.index, structure);
        text->SetCaretPos(caretBox ? CTextPos(1, caretBox->GetPath()) : CTextPos(caret.index + 1, row->GetPath()));
    }

    // A character straight into the caret row at the caret.
    void RowChar(WORD code, wchar_t ch) const {
        // Advances the caret like Insert, so a digit put here is followed by whatever is inserted
        // next.
        auto* element = new CCharElement(row->GetDocument(), row);
        element->m_kind = code;
        element->ch = ch;
        element->format = latin;
        CTextPos caret = text->GetCaretPos();
        row->InsertAt(caret.index, element);
        text->SetCaretPos(CTextPos(caret.index + 1, row->GetPath()));
    }
};

// The role code of a formula character. Digits, the two brackets and the plus and minus signs have
// roles of their own; every other character is a Latin letter.
WORD ClassOf(wchar_t c) {
    if (c >= L'0' && c <= L'9') return kRoleDigit;
    if (c == L'(') return kRoleLatinOpening;
    if (c == L')') return kRoleLatinClosing;
    if (c == L'+' || c == kMinus) return kRoleUnicode;
    return kRoleLatin;
}

// The characters of a script group "{...}" into the box; p is left after the '}'.
void ScriptGroup(const Builder& b, CElementRow* box, const wchar_t*& p) {
    // Missing braces are tolerated: without '{' the characters are read from p, and reading stops
    // at '}' or at the string's end. "2-" gives a digit and the minus sign.
    if (*p == L'{') ++p;
    for (; *p && *p != L'}'; ++p) {
        const wchar_t c = *p == L'-' ? kMinus : *p;
        b.Char(box, ClassOf(c), c);
    }
    if (*p == L'}') ++p;
}

// Expands one kFormulas entry into the outer scripts structure, whose base box the caller must
// already have made. An id outside the table gives an empty base and no scripts.
void BuildFormula(const Builder& b, UINT id, CEqScripts* outer) {
    const wchar_t* text =
        id >= kFormulaFirst && id < kFormulaFirst + std::size(kFormulas) ? kFormulas[id - kFormulaFirst] : L"";
    // The outer script groups are the trailing ones: find where they start.
    const size_t length = std::wcslen(text);
    // Up to two trailing groups are taken from the end, each a "_{...}" or "^{...}" right before
    // baseEnd. Example "O_{2}^{2-}": the '}' at 9 closes the '{' at 6 after '^', so sup starts at
    // 6 and baseEnd becomes 5. Then the '{' at 2 after '_' gives sub and baseEnd 1, leaving the
    // base "O".
    size_t baseEnd = length;
    const wchar_t* sub = nullptr;
    const wchar_t* sup = nullptr;
    for (int group = 0; group < 2 && baseEnd > 0 && text[baseEnd - 1] == L'}'; ++group) {
        size_t open = baseEnd - 1;
        while (open > 0 && text[open] != L'{') --open;
        // A brace at the start, or a group not preceded by '_' or '^', ends the search; what is
        // left stays in the base.
        if (open == 0 || (text[open - 1] != L'_' && text[open - 1] != L'^')) break;
        (text[open - 1] == L'_' ? sub : sup) = text + open;
        baseEnd = open - 1;
    }
    // The outer script boxes exist only when a trailing group was found, so "Ag_{2}" has a lower
    // box and no upper one.
    if (sub) {
        outer->lower = b.Box(outer, b.script);
        ScriptGroup(b, outer->lower, sub);
    }
    if (sup) {
        outer->upper = b.Box(outer, b.script);
        ScriptGroup(b, outer->upper, sup);
    }
    // Only the base part is scanned. An underscore counts as a nested count only when it lies
    // inside the base. In "(CH_{2})_{2}" (baseEnd 8), 'H' at 2 takes the nested "{2}", while the
    // '_' at 8 after ')' is outside the base, so ')' stays a plain character.
    for (const wchar_t* p = text; p < text + baseEnd;) {
        const wchar_t c = *p++;
        if (p[0] == L'_' && p < text + baseEnd) {
            // A counted atom: a nested scripts structure of the letter and its count.
            auto* nested = new CEqScripts(outer->GetDocument(), outer->base);
            nested->format = b.format;
            if (NestedTakesLatinFace(id)) nested->format.face = b.latin.face;
            nested->SetScriptBoxes(b.Box(nested, b.body), nullptr, b.Box(nested, b.script));
            b.Char(nested->base, ClassOf(c), c);
            // Skips the '_'; ScriptGroup then reads "{n}" and leaves p past the '}', where the
            // scan resumes.
            ++p;
            ScriptGroup(b, nested->lower, p);
            outer->base->InsertAt(outer->base->GetCount() - 1, nested);
        } else {
            b.Char(outer->base, ClassOf(c), c);
        }
    }
}

// The subshell item: the letter with its electron count above.
void SubshellItem(const Builder& b, wchar_t letter, int electrons) {
    // Only the upper box is made. The letter goes into the base and the electron count above it,
    // then the item is inserted at the caret.
    auto* s = b.Scripts<CEqScripts>(true, false);
    b.Char(s->base, kRoleLatin, letter);
    b.Number(s->upper, electrons);
    b.Insert(s);
}

// Decodes a subshell command into its letter and electron count. The three ranges are s, p and d,
// each counting electrons from 1 at its first id. kCmdChemSubshellFirst itself is read as the
// first d id, that is d with one electron. Any other id gives false.
bool SubshellOf(UINT id, wchar_t& letter, int& electrons) {
    if (id == kCmdChemSubshellFirst) id = kCmdChemSubshellD;
    if (id >= kCmdChemSubshellS && id < kCmdChemSubshellP) {
        letter = L's';
        electrons = int(id - kCmdChemSubshellS) + 1;
    } else if (id >= kCmdChemSubshellP && id < kCmdChemSubshellD) {
        letter = L'p';
        electrons = int(id - kCmdChemSubshellP) + 1;
    } else if (id >= kCmdChemSubshellD && id <= kCmdChemSubshellLast) {
        letter = L'd';
        electrons = int(id - kCmdChemSubshellD) + 1;
    } else {
        return false;
    }
    return true;
}

// The inverse of SubshellOf for its three ranges. Any letter other than 's' or 'p' is taken as
// 'd'; for example 'p' with 3 electrons gives kCmdChemSubshellP + 2.
UINT SubshellCommand(wchar_t letter, int electrons) {
    return (letter == L's'   ? kCmdChemSubshellS
            : letter == L'p' ? kCmdChemSubshellP
                             : kCmdChemSubshellD) +
           electrons - 1;
}

// The orbital diagram of a subshell: its boxes (0x28 empty, 0x29 one electron, 0x2A a
// pair) with the label above.
void OrbitalItem(const Builder& b, int n, wchar_t letter, int electrons) {
    // Boxes fill one electron each before any pairs. Up to the box count, the first boxes hold one
    // electron and the rest are empty. Beyond it, the first electrons − boxes boxes hold pairs and
    // the rest one each. Example p4: 3 boxes and 4 electrons, so one pair and two singles. d7: two
    // pairs and three singles.
    const int boxes = letter == L's' ? 1 : letter == L'p' ? 3 : 5;
    auto* s = b.Scripts<CEqLimits>(true, false);
    if (electrons <= boxes) {
        for (int i = 0; i < boxes; ++i) b.Char(s->base, kRoleSymbolCode, i < electrons ? 0x29 : 0x28);
    } else {
        for (int i = 0; i < boxes; ++i) b.Char(s->base, kRoleSymbolCode, i < electrons - boxes ? 0x2A : 0x29);
    }
    // The label is the shell digit followed by the letter, so n must be a single digit.
    b.Char(s->upper, kRoleDigit, wchar_t(L'0' + n));
    b.Char(s->upper, kRoleLatin, letter);
    b.Insert(s);
}

// s ids come in pairs per shell, from n 1; p ids in sixes, from n 2; d ids in tens, from n 3.
// Example: s offset 3 gives n 1 + 3/2 = 2 and 1 + 3%2 = 2 electrons, 2s2. An id outside the three
// ranges gives false.
bool OrbitalOf(UINT id, int& n, wchar_t& letter, int& electrons) {
    if (id >= kCmdChemOrbitalFirst && id <= kCmdChemOrbitalSLast) {
        letter = L's';
        n = 1 + int(id - kCmdChemOrbitalFirst) / 2;
        electrons = 1 + int(id - kCmdChemOrbitalFirst) % 2;
    } else if (id >= kCmdChemOrbitalPFirst && id <= kCmdChemOrbitalPLast) {
        letter = L'p';
        n = 2 + int(id - kCmdChemOrbitalPFirst) / 6;
        electrons = 1 + int(id - kCmdChemOrbitalPFirst) % 6;
    } else if (id >= kCmdChemOrbitalDFirst && id <= kCmdChemOrbitalLast) {
        letter = L'd';
        n = 3 + int(id - kCmdChemOrbitalDFirst) / 10;
        electrons = 1 + int(id - kCmdChemOrbitalDFirst) % 10;
    } else {
        return false;
    }
    return true;
}

// The inverse of OrbitalOf; any letter other than 's' or 'p' is taken as 'd'.
UINT OrbitalCommand(int n, wchar_t letter, int electrons) {
    if (letter == L's') return kCmdChemOrbitalFirst + 2 * (n - 1) + (electrons - 1);
    if (letter == L'p') return kCmdChemOrbitalPFirst + 6 * (n - 2) + (electrons - 1);
    return kCmdChemOrbitalDFirst + 10 * (n - 3) + (electrons - 1);
}

// The atomic number 0-88 that an id gives within its command range. Outside it the result is 0,
// which selects the empty table entries. The lower bound is tested first, so the unsigned
// subtraction cannot wrap.
int ElementOf(UINT id, UINT first) {
    return id >= first && id <= first + 88 ? int(id - first) : 0;
}

// The atom diagram that the shell commands act on and the shell the caret names: the
// diagram right after the caret (outermost shell), else the innermost diagram holding the
// caret's row (the shell of the box the climb came through).
CEqAtomDiagram* DiagramAtCaret(CParagraph* text, int& shell, bool& inside) {
    // The element right after the caret comes first; a diagram there names its outermost shell,
    // and inside stays false.
    int index = 0;
    CInlineElement* next = text->GetCaretElement(index);
    inside = false;
    if (auto* diagram = dynamic_cast<CEqAtomDiagram*>(next)) {
        shell = diagram->shellCount;
        return diagram;
    }
    // Otherwise the climb goes through formula rows to each row's owning element. The first
    // diagram found gives the shell of the box the climb came through. It ends with null at a row
    // that is not a formula row, or at an owner that is not an inline element.
    CElementRow* row = text->FindRow(text->GetCaretPos());
    while (row && row->IsFormulaRow()) {
        auto* owner = dynamic_cast<CInlineElement*>(row->GetParent());
        if (!owner) return nullptr;
        if (auto* diagram = dynamic_cast<CEqAtomDiagram*>(owner)) {
            shell = diagram->IndexOfShellBox(row);
            inside = true;
            return diagram;
        }
        row = owner->GetRow();
    }
    return nullptr;
}

}  // namespace

// Parses the comma list of shell counts, storing at most 7. Example z 26, "2,8,14,2", gives 4
// shells. Atomic numbers outside 1-88 and the empty entries 57-71 give 0.
int AtomShells(int z, int shells[7]) {
    if (z < 1 || z > 88) return 0;
    int count = 0;
    for (const char* p = kShells[z]; *p && count < 7;) {
        int value = 0;
        while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
        shells[count++] = value;
        if (*p == ',') ++p;
    }
    return count;
}

// Expands the element's configuration with its noble-gas cores. The result is 0 for the same
// numbers as AtomShells and at most 20.
int ElectronConfiguration(int z, Subshell out[20]) {
    if (z < 1 || z > 88) return 0;
    int count = 0;
    ExpandConfiguration(kConfigurations[z], out, count);
    return count;
}

// The id is checked before Begin, so an invalid id starts no insert. Callers can skip the layout
// to run several inserts before laying out once.
void InsertFormula42000(CParagraph* text, UINT id, bool relayout) {
    Builder b;
    wchar_t letter = 0;
    int electrons = 0;
    if (!SubshellOf(id, letter, electrons) || !b.Begin(text)) return;
    SubshellItem(b, letter, electrons);
    if (relayout) text->Relayout(0);
}

void InsertFormula42100(CParagraph* text, UINT id) {
    Builder b;
    // Begin runs before the element is checked. An id with no configuration inserts nothing and
    // only lays out.
    if (!b.Begin(text)) return;
    Subshell items[20];
    const int count = ElectronConfiguration(ElementOf(id, kCmdChemConfigurationFirst), items);
    // Each subshell is its shell digit followed by the letter with its count above. Boron gives
    // 1s², 2s², 2p¹ in the expanded order.
    for (int i = 0; i < count; ++i) {
        b.RowChar(kRoleDigit, wchar_t(L'0' + items[i].n));
        SubshellItem(b, items[i].letter, items[i].electrons);
    }
    text->Relayout(0);
}

void InsertFormula42210(CParagraph* text, UINT id, bool relayout) {
    Builder b;
    int n = 0, electrons = 0;
    wchar_t letter = 0;
    // As for subshells, the id is decoded before Begin, and the layout can be left to the caller.
    if (!OrbitalOf(id, n, letter, electrons) || !b.Begin(text)) return;
    OrbitalItem(b, n, letter, electrons);
    if (relayout) text->Relayout(0);
}

void InsertFormula42400(CParagraph* text, UINT id) {
    Builder b;
    if (!b.Begin(text)) return;
    Subshell items[20];
    const int count = ElectronConfiguration(ElementOf(id, kCmdChemOrbitalElementFirst), items);
    // One space precedes the first diagram and one follows each; an element without a
    // configuration adds nothing.
    if (count > 0) b.RowChar(kRoleSpace, L' ');
    for (int i = 0; i < count; ++i) {
        OrbitalItem(b, items[i].n, items[i].letter, items[i].electrons);
        b.RowChar(kRoleSpace, L' ');
    }
    text->Relayout(0);
}

void InsertFormula42500(CParagraph* text, UINT id) {
    Builder b;
    if (!b.Begin(text)) return;
    auto* outer = b.Structure<CEqScripts>();
    // The base box must exist before BuildFormula, which puts nested structures and characters
    // into it.
    outer->base = b.Box(outer, b.body);
    BuildFormula(b, id, outer);
    b.Insert(outer);
    text->Relayout(0);
}

void InsertFormula42800(CParagraph* text, UINT id) {
    struct Nuclide {
        int mass, z;
    };
    // Indexed by id − kCmdChemNuclideFirst, so every id up to kCmdChemNuclideLast must fall within
    // these 29 entries. Entry 0 has no element and gives an empty prescripts structure.
    static const Nuclide nuclides[] = {{0, 0},   {12, 6},  {13, 6},   {14, 6},   {40, 20}, {42, 20}, {35, 17}, {37, 17},
                                       {1, 1},   {2, 1},   {3, 1},    {39, 19},  {40, 19}, {6, 3},   {7, 3},   {24, 12},
                                       {25, 12}, {26, 12}, {14, 7},   {15, 7},   {22, 11}, {23, 11}, {16, 8},  {17, 8},
                                       {18, 8},  {18, 8},  {234, 92}, {235, 92}, {236, 92}};
    // The second oxygen-18 is written without its atomic number.
    constexpr UINT kWithoutNumber = kCmdChemNuclideFirst + 25;
    if (id < kCmdChemNuclideFirst || id > kCmdChemNuclideLast) return;
    // Set before Begin so that the format Begin copies carries this face.
    text->GetCurrentCharFormat().face = L"Times New Roman";
    Builder b;
    if (!b.Begin(text)) return;
    const Nuclide& nuclide = nuclides[id - kCmdChemNuclideFirst];
    // The id without a number gets no lower box, so s->lower is null there and Number is skipped.
    auto* s = b.Scripts<CEqPreScripts>(true, id != kWithoutNumber);
    if (nuclide.z > 0) {
        // kSymbols ends at 88, so uranium's symbol is written here.
        const char* symbol = nuclide.z == 92 ? "U" : kSymbols[nuclide.z];
        for (const char* c = symbol; *c; ++c) b.Char(s->base, kRoleLatin, wchar_t(*c));
        b.Number(s->upper, nuclide.mass);
        if (s->lower) b.Number(s->lower, nuclide.z);
    }
    b.Insert(s);
    text->Relayout(0);
}

void InsertFormula42850(CParagraph* text, UINT id) {
    if (id < kCmdChemValenceFirst || id > kCmdChemValenceLast) return;
    Builder b;
    if (!b.Begin(text)) return;
    // The valence is signed, counted from kCmdChemValenceZero. Zero shows only "0"; zero + 3 shows
    // "+3" and zero − 2 shows "−2". The caret then goes into the base for the element.
    const int valence = int(id) - int(kCmdChemValenceZero);
    auto* s = b.Scripts<CEqLimits>(true, false);
    if (valence != 0) b.Char(s->upper, kRoleUnicode, valence < 0 ? kMinus : L'+');
    b.Char(s->upper, kRoleDigit, wchar_t(L'0' + (valence < 0 ? -valence : valence)));
    b.Insert(s, s->base);
    text->Relayout(0);
}

void InsertFormula43000(CParagraph* text, UINT id) {
    int shells[7];
    const int z = ElementOf(id, kCmdChemAtomFirst);
    // The element is checked before Begin, so an element without shells inserts nothing.
    const int count = AtomShells(z, shells);
    if (count == 0) return;
    Builder b;
    if (!b.Begin(text)) return;
    auto* diagram = b.Structure<CEqAtomDiagram>();
    diagram->shellCount = count;
    // Box 0 is the nucleus and boxes 1 to count are the shells. Example z 11 gives "+11" and the
    // shells 2, 8 and 1.
    for (int k = 0; k <= count; ++k) diagram->boxes[k] = b.Box(diagram, b.script);
    b.Char(diagram->boxes[0], kRoleUnicode, L'+');
    b.Number(diagram->boxes[0], z, kRoleLatin);
    for (int k = 1; k <= count; ++k) b.Number(diagram->boxes[k], shells[k - 1], kRoleLatin);
    b.Insert(diagram);
    text->Relayout(0);
}

void InsertFormula43100(CParagraph* text, UINT id) {
    // Begin runs before the element is checked; number 0 gives an empty base and no number.
    const int z = ElementOf(id, kCmdChemSymbolFirst);
    Builder b;
    if (!b.Begin(text)) return;
    auto* s = b.Scripts<CEqPreScripts>(true, true);
    for (const char* c = kSymbols[z]; *c; ++c) b.Char(s->base, kRoleLatin, wchar_t(*c));
    if (z > 0) b.Number(s->lower, z);
    // The caret goes into the upper box for the mass number.
    b.Insert(s, s->upper);
    text->Relayout(0);
}

void InsertFormula43222(CParagraph* text, int shellCount) {
    // An empty diagram of the chosen number of shells; the caret goes into the nucleus box.
    if (shellCount < 1 || shellCount > CEqAtomDiagram::kMaxShells) return;
    Builder b;
    if (!b.Begin(text)) return;
    auto* diagram = b.Structure<CEqAtomDiagram>();
    diagram->shellCount = shellCount;
    for (int k = 0; k <= shellCount; ++k) diagram->boxes[k] = b.Box(diagram, b.script);
    b.Insert(diagram, diagram->boxes[0]);
    text->Relayout(0);
}

// The same test as InsertFormula43229 makes, so the command is offered only when it would act.
bool CanAddAtomShell(CParagraph* text) {
    int shell = 0;
    bool inside = false;
    CEqAtomDiagram* diagram = DiagramAtCaret(text, shell, inside);
    return diagram && diagram->shellCount < CEqAtomDiagram::kMaxShells;
}

// The same test as InsertFormula43230 makes.
bool CanRemoveAtomShell(CParagraph* text) {
    int shell = 0;
    bool inside = false;
    CEqAtomDiagram* diagram = DiagramAtCaret(text, shell, inside);
    return diagram && diagram->shellCount > 1;
}

void InsertFormula43229(CParagraph* text) {
    int shell = 0;
    bool inside = false;
    CEqAtomDiagram* diagram = DiagramAtCaret(text, shell, inside);
    if (!diagram || diagram->shellCount >= CEqAtomDiagram::kMaxShells) return;
    // The shell is the one DiagramAtCaret chose: the outermost when the caret is just before the
    // diagram, else the shell box the caret is in.
    diagram->InsertShell(shell);
    text->Relayout(0);
}

void InsertFormula43230(CParagraph* text) {
    int shell = 0;
    bool inside = false;
    CEqAtomDiagram* diagram = DiagramAtCaret(text, shell, inside);
    if (!diagram || diagram->shellCount <= 1) return;
    diagram->RemoveShell(shell);
    // Only when the caret was inside the diagram is it moved to box 1 of a remaining box. The
    // index is clamped to shellCount as it stands after RemoveShell, so the caret moves to a box
    // the diagram still holds.
    if (inside) {
        CFormulaBox* box = diagram->boxes[std::min<int>(shell, diagram->shellCount)];
        text->SetCaretPos(CTextPos(1, box->GetPath()));
    }
    text->Relayout(0);
}
