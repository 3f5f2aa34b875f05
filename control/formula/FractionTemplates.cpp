// The ready-made fractions and roots of the fraction and radical palettes. Each family is a
// table of what its commands build; the common template builder makes and inserts it.
#include "control/formula/FormulaBuilder.h"

namespace {

constexpr wchar_t kPi[] = L"\u03C0";

// 36210-36221: numerator, denominator (empty strings stay empty slots).
const wchar_t* const kFractions[][2] = {
    {L"1", L"2"}, {L"1", L"3"}, {L"1", L"4"}, {L"1", L"5"}, {L"", L"2"}, {L"", L"3"},
    {L"", L"4"},  {L"", L"5"},  {L"1", L""},  {kPi, L""},   {kPi, L"2"}, {kPi, L"4"},
};
// 36222-36225: the square root in the numerator and the denominator.
const wchar_t* const kRootFractions[][2] = {{L"2", L""}, {L"3", L""}, {L"2", L"2"}, {L"3", L"2"}};
constexpr int kFirstRootFraction = 36222;
constexpr int kLastFraction = 36225;

// 36250-36257: radicand and index (null: a square root).
const wchar_t* const kRoots[][2] = {{L"2", nullptr}, {L"3", nullptr}, {L"5", nullptr}, {L"6", nullptr},
                                    {L"", L"3"},     {L"", L"4"},     {L"", L"5"},     {L"", L"n"}};

}  // namespace

void CParagraph::InsertFormula36201() {
    InsertTemplate(this, {kCodeFraction, {L"", L""}});
}

void CParagraph::InsertFormula36210(int id) {
    if (id < 36210 || id > kLastFraction) return;
    if (id < kFirstRootFraction) {
        InsertTemplate(this, {kCodeFraction, {kFractions[id - 36210][0], kFractions[id - 36210][1]}});
        return;
    }
    const auto& cell = kRootFractions[id - kFirstRootFraction];
    CElementRow* row = BeginStructureInsert();
    if (!row) return;
    auto* fraction = static_cast<CEqFraction*>(BuildTemplate(row, m_charFormat, {kCodeFraction, {L"", cell[1]}}));
    CInlineElement* root = BuildTemplate(fraction->numerator, m_charFormat, {kCodeRadical, {cell[0], nullptr}});
    root->Measure();
    AppendElement(fraction->numerator, root);
    InsertStructure(fraction, FirstEmptySlot(fraction));
}

void CParagraph::InsertFormula36241(bool withIndex) {
    InsertTemplate(this, {kCodeRadical, {L"", withIndex ? L"" : nullptr}});
}

void CParagraph::InsertFormula36246() {
    int index = 0;
    auto* radical = dynamic_cast<CEqRadical*>(GetCaretElement(index));
    if (!radical || !radical->index) return;
    DeleteBox(radical->index);
    radical->Measure();
    Relayout(0);
}

void CParagraph::InsertFormula36250(int id) {
    if (id < 36250 || id > 36257) return;
    InsertTemplate(this, {kCodeRadical, {kRoots[id - 36250][0], kRoots[id - 36250][1]}});
}

void CParagraph::InsertFormula36202() {
    if (WrapInTemplate(this, {kCodeFraction, {L"", L""}}, 1)) Relayout(0);
}

void CParagraph::InsertFormula36203() {
    if (WrapInTemplate(this, {kCodeFraction, {L"", L""}}, 0)) Relayout(0);
}

void CParagraph::InsertFormula36243(bool withIndex) {
    if (WrapInTemplate(this, {kCodeRadical, {L"", withIndex ? L"" : nullptr}}, 0)) Relayout(0);
}

void CParagraph::InsertFormula36137() {
    int index = 0;
    CInlineElement* structure = GetCaretElement(index);
    if (!structure) return;
    // A fraction keeps its denominator; decorations and fences their one slot.
    auto* fraction = dynamic_cast<CEqFraction*>(structure);
    DissolveAtCaret(this, fraction ? fraction->denominator : FirstBoxOf(structure));
    Relayout(0);
}

void CParagraph::InsertFormula36205() {
    int index = 0;
    CInlineElement* structure = GetCaretElement(index);
    if (auto* fraction = dynamic_cast<CEqFraction*>(structure))
        DissolveAtCaret(this, fraction->numerator);
    else if (auto* radical = dynamic_cast<CEqRadical*>(structure))
        DissolveAtCaret(this, radical->radicand);
    else
        return;
    Relayout(0);
}
