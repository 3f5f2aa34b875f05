// The ready-made fractions and roots of the fraction and radical palettes. Each family is a
// table of what its commands build; the common template builder makes and inserts it.
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaTemplates.h"

namespace {

constexpr wchar_t kPi[] = L"\u03C0";

// 36210-36221: numerator, denominator (empty strings stay empty slots).
const wchar_t* const kFractionTexts[][2] = {
    {L"1", L"2"}, {L"1", L"3"}, {L"1", L"4"}, {L"1", L"5"}, {L"", L"2"}, {L"", L"3"},
    {L"", L"4"},  {L"", L"5"},  {L"1", L""},  {kPi, L""},   {kPi, L"2"}, {kPi, L"4"},
};
// 36222-36225: the square root in the numerator and the denominator.
const wchar_t* const kRootFractions[][2] = {{L"2", L""}, {L"3", L""}, {L"2", L"2"}, {L"3", L"2"}};
// The four rows of kRootFractions take the ids that follow the twelve rows of kFractionTexts, so
// the id of the first fraction plus 12 reads kRootFractions[0] and the ids run up to
// kLastFraction.
constexpr int kFirstRootFraction = (int(kCmdFractionValueFirst) + 12);
constexpr int kLastFraction = int(kCmdFractionValueLast);

// 36250-36257: radicand and index (null: a square root).
const wchar_t* const kRoots[][2] = {{L"2", nullptr}, {L"3", nullptr}, {L"5", nullptr}, {L"6", nullptr},
                                    {L"", L"3"},     {L"", L"4"},     {L"", L"5"},     {L"", L"n"}};

}  // namespace

void InsertFormula36201(CParagraph& text) {
    InsertTemplate(&text, {kCodeFraction, {L"", L""}});
}

void InsertFormula36210(CParagraph& text, int id) {
    // Ids outside the fraction range are ignored, so both tables are only indexed with offsets
    // from 0 upward.
    if (id < int(kCmdFractionValueFirst) || id > kLastFraction) return;
    // Plain fractions come straight from kFractionTexts; for example, the first id plus 10 gives
    // kPi over "2".
    if (id < kFirstRootFraction) {
        InsertTemplate(&text, {kCodeFraction,
                               {kFractionTexts[id - int(kCmdFractionValueFirst)][0],
                                kFractionTexts[id - int(kCmdFractionValueFirst)][1]}});
        return;
    }
    // For example, the first id plus 14 reads {"2", "2"}, which builds the square root of 2 over
    // 2.
    const auto& cell = kRootFractions[id - kFirstRootFraction];
    // A null row means nothing can be inserted at the caret, so nothing is built.
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* fraction =
        static_cast<CEqFraction*>(BuildTemplate(row, text.GetCurrentCharFormat(), {kCodeFraction, {L"", cell[1]}}));
    CInlineElement* root =
        BuildTemplate(fraction->numerator, text.GetCurrentCharFormat(), {kCodeRadical, {cell[0], nullptr}});
    root->Measure();
    AppendElement(fraction->numerator, root);
    // The caret goes to the fraction's first empty slot, such as the empty denominator of {"2",
    // ""}.
    text.InsertStructure(fraction, FirstEmptySlot(fraction));
}

void InsertFormula36241(CParagraph& text, bool withIndex) {
    // An empty string gives the radical an empty index slot, and nullptr gives it no index slot at
    // all.
    InsertTemplate(&text, {kCodeRadical, {L"", withIndex ? L"" : nullptr}});
}

void InsertFormula36246(CParagraph& text) {
    int index = 0;
    auto* radical = dynamic_cast<CEqRadical*>(text.GetCaretElement(index));
    // Only a radical that has an index is changed; any other element, or none, returns without a
    // relayout.
    if (!radical || !radical->index) return;
    DeleteBox(radical->index);
    // The radical is measured again after its index is deleted, and only then is the paragraph
    // laid out.
    radical->Measure();
    text.Relayout(0);
}

void InsertFormula36250(CParagraph& text, int id) {
    if (id < int(kCmdRootValueFirst) || id > int(kCmdRootValueLast)) return;
    InsertTemplate(&text,
                   {kCodeRadical, {kRoots[id - int(kCmdRootValueFirst)][0], kRoots[id - int(kCmdRootValueFirst)][1]}});
}

void InsertFormula36202(CParagraph& text) {
    // This differs from 36203 only in the last argument of WrapInTemplate (1 here, 0 there), and
    // it relays out only when the wrap succeeds.
    if (WrapInTemplate(&text, {kCodeFraction, {L"", L""}}, 1)) text.Relayout(0);
}

void InsertFormula36203(CParagraph& text) {
    if (WrapInTemplate(&text, {kCodeFraction, {L"", L""}}, 0)) text.Relayout(0);
}

void InsertFormula36243(CParagraph& text, bool withIndex) {
    if (WrapInTemplate(&text, {kCodeRadical, {L"", withIndex ? L"" : nullptr}}, 0)) text.Relayout(0);
}

void InsertFormula36137(CParagraph& text) {
    int index = 0;
    CInlineElement* structure = text.GetCaretElement(index);
    if (!structure) return;
    // A fraction keeps its denominator; decorations and fences their one slot.
    auto* fraction = dynamic_cast<CEqFraction*>(structure);
    // With no fraction at the caret, the structure's first box is the one kept.
    DissolveAtCaret(&text, fraction ? fraction->denominator : FirstBoxOf(structure));
    text.Relayout(0);
}

void InsertFormula36205(CParagraph& text) {
    int index = 0;
    CInlineElement* structure = text.GetCaretElement(index);
    // A fraction keeps its numerator and a radical its radicand; any other element, or none,
    // returns before the relayout.
    if (auto* fraction = dynamic_cast<CEqFraction*>(structure))
        DissolveAtCaret(&text, fraction->numerator);
    else if (auto* radical = dynamic_cast<CEqRadical*>(structure))
        DissolveAtCaret(&text, radical->radicand);
    else
        return;
    text.Relayout(0);
}
