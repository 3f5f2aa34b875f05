// Small finished pieces of notation: derivative and inverse marks on a function letter,
// marked variables, the number sets with their star and sign marks, the complement, powers
// of an empty base and square and cubic units. Each is a small tree of recipes of the
// common template builder: a node builds its structure, a text run or an accented letter,
// and its inner node goes into one of its slots.
#include <iterator>
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/base/EditState.h"
#include "control/formula/FormulaBuilder.h"

namespace {

constexpr wchar_t kPrime[] = {TemplateSymbol(0x22), 0};
constexpr wchar_t kDoublePrime[] = {TemplateSymbol(0x23), 0};
constexpr wchar_t kTriplePrime[] = {TemplateSymbol(0x24), 0};
constexpr wchar_t kFunctionLetter[] = L"\u0192";
constexpr uint16_t kBarAccent = 6;
constexpr uint16_t kCloseLine = 12;

// A node: kCodeAccent puts the accent of the variant over the first character of
// slots[0]; kCodeEqText makes a text run of slots[0] in the Latin face; any other kind is
// a template recipe. The inner node is appended to the slot of that index.
struct Notation {
    TemplateRecipe recipe;
    const Notation* inner = nullptr;
    int innerSlot = 0;
    // The ready-made characters of the upper slot written as letters (0xFF14).
    bool upperAsLetters = false;
};

CInlineElement* Build(CElementRow* row, const CCharFormat& format, const Notation& node) {
    if (node.recipe.kind == kCodeAccent) {
        auto* accent = NewStructure<CEqAccent>(row, format);
        accent->Init(node.recipe.variant, NewTemplateChar(row, node.recipe.slots[0][0], format));
        return accent;
    }
    if (node.recipe.kind == kCodeEqText) {
        CCharFormat latin = format;
        if (CEditState* state = row->GetEditState()) latin.face = state->latinFace;
        return NewTextRun(row, latin, node.recipe.slots[0]);
    }
    CInlineElement* structure = BuildTemplate(row, format, node.recipe);
    if (!structure) return nullptr;
    auto* family = dynamic_cast<CEqScriptFamily*>(structure);
    if (node.upperAsLetters && family && family->upper)
        for (int i = 0; i < family->upper->GetCount(); ++i)
            if (family->upper->GetAt(i)->GetCode() == 0xFF17) family->upper->GetAt(i)->m_kind = 0xFF14;
    if (node.inner) {
        std::vector<CElementRow*> boxes;
        structure->GetBoxes(boxes);
        CElementRow* slot = boxes.at(node.innerSlot);
        CInlineElement* inner = Build(slot, format, *node.inner);
        inner->Measure();
        AppendElement(slot, inner);
    }
    return structure;
}

void InsertNotation(CParagraph* text, const Notation& node) {
    CElementRow* row = text->BeginStructureInsert();
    if (!row) return;
    CInlineElement* built = Build(row, text->GetCurrentCharFormat(), node);
    text->InsertStructure(built, FirstEmptySlot(built));
}

Notation Sup(const wchar_t* base, const wchar_t* upper) {
    return {{kCodeScripts, {base, upper, nullptr}}};
}
Notation Sup(const Notation* base, const wchar_t* upper, bool upperAsLetters = false) {
    return {{kCodeScripts, {L"", upper, nullptr}}, base, 0, upperAsLetters};
}
Notation Line(const Notation* slot) {
    return {{kCodeOverDecoration, {L""}, kCloseLine}, slot, 0};
}

const Notation kBarX = {{kCodeAccent, {L"x"}, kBarAccent}};
const Notation kXPrime = Sup(L"x", kPrime);
const Notation kXPrimeSquared = Sup(&kXPrime, L"2", true);
const Notation kXSquared = Sup(L"x", L"2");
const Notation kXSquaredAsLetters = {kXSquared.recipe, nullptr, 0, true};
const Notation kLineXPrime = Line(&kXPrime);

// 40300-40312.
const Notation kMarks[] = {
    Sup(kFunctionLetter, kPrime),
    Sup(kFunctionLetter, kDoublePrime),
    Sup(kFunctionLetter, kTriplePrime),
    Sup(kFunctionLetter, L"\u22121"),
    kBarX,
    Sup(&kBarX, kPrime),
    kXPrime,
    Line(&kXPrime),
    Line(&kXSquaredAsLetters),
    Line(&kXPrimeSquared),
    Sup(&kBarX, L"2"),
    Sup(&kLineXPrime, L"2"),
    {{kCodeAccent, {L"v"}, kBarAccent}},
};

// 40350-40353 (the fraction of 40352 goes into the superscript).
const Notation kHalf = {{kCodeFraction, {L"1", L"2"}}};
const Notation kPowers[] = {
    Sup(L"", L""),
    Sup(L"", L"x"),
    {{kCodeScripts, {L"", L"", nullptr}}, &kHalf, 1},
    Sup(L"", L"\u22121"),
};

// 40361-40366: the unit and its power.
const wchar_t* const kUnits[][2] = {{L"km", L"2"}, {L"km", L"3"}, {L"m", L"2"},
                                    {L"m", L"3"},  {L"mm", L"2"}, {L"mm", L"3"}};

// The number sets: their letters and first ids (the letter alone), then one mark each:
// superscript asterisk, superscript "+", subscript "+", superscript and subscript minus.
const struct {
    const wchar_t* letter;
    int first;
    int marks;
} kSets[] = {{L"N", int(kCmdNumberSetFirst), 3},
             {L"Z", (int(kCmdNumberSetFirst) + 4), 5},
             {L"Q", (int(kCmdNumberSetFirst) + 10), 5},
             {L"R", (int(kCmdNumberSetFirst) + 16), 5},
             {L"C", (int(kCmdNumberSetFirst) + 22), 0}};
const struct {
    const wchar_t* sign;
    bool upper;
} kSetMarks[] = {{L"\u2217", true}, {L"+", true}, {L"+", false}, {L"\u2212", true}, {L"\u2212", false}};
constexpr int kComplement = int(kCmdNumberSetLast);

}  // namespace

void InsertFormula40300(CParagraph& text, int id) {
    const int n = id - int(kCmdFunctionMarkFirst);
    if (n >= 0 && n < (int)std::size(kMarks)) InsertNotation(&text, kMarks[n]);
}

void InsertFormula40320(CParagraph& text, int id) {
    if (id == kComplement) {
        InsertNotation(&text, {{kCodeScripts, {L"\u2201", nullptr, L"U"}}});
        return;
    }
    for (const auto& set : kSets) {
        const int n = id - set.first;
        if (n < 0 || n > set.marks) continue;
        const Notation letter = {{kCodeEqText, {set.letter}}};
        if (n == 0) {
            InsertNotation(&text, letter);
        } else {
            const auto& mark = kSetMarks[n - 1];
            InsertNotation(
                &text,
                {{kCodeScripts, {L"", mark.upper ? mark.sign : nullptr, mark.upper ? nullptr : mark.sign}}, &letter});
        }
        return;
    }
}

void InsertFormula40350(CParagraph& text, int id) {
    const int n = id - int(kCmdEmptyBasePowerFirst);
    if (n >= 0 && n < (int)std::size(kPowers)) InsertNotation(&text, kPowers[n]);
}

void InsertFormula40360(CParagraph& text, int id) {
    const int n = id - int(kCmdUnitFirst);
    if (n < 0 || n >= (int)std::size(kUnits)) return;
    const Notation unit = {{kCodeEqText, {kUnits[n][0]}}};
    InsertNotation(&text, Sup(&unit, kUnits[n][1]));
}
