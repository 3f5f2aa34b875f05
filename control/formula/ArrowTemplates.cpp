// Labelled arrows of chemical equations and mappings: the 22 arrow kinds with empty boxes
// above and below, and the arrows already labelled with the usual reaction conditions.
// Each is one recipe of the common template builder; the caret goes to the first empty
// box, or after the arrow.
#include <iterator>
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaBuilder.h"

namespace {

constexpr wchar_t kHeat[] = L"\u2206";
constexpr wchar_t kElectrolysis[] = L"\u7535\u89E3";
constexpr wchar_t kHighTemperature[] = L"\u9AD8\u6E29";
constexpr wchar_t kIgnition[] = L"\u70B9\u71C3";
constexpr wchar_t kIllumination[] = L"\u5149\u7167";
constexpr wchar_t kCombustion[] = L"\u71C3\u70E7";
constexpr wchar_t kMolten[] = L"\u7194\u878D";
constexpr wchar_t kCatalyst[] = L"\u50AC\u5316\u5242";
// Written "Mn" above the arrow, followed by O with the subscript 2.
constexpr wchar_t kManganeseDioxide[] = L"Mn";

struct LabelledArrow {
    int kind;
    const wchar_t* above;  // null: no box; empty: an empty box
    const wchar_t* below;
};

// 36590-36593.
const LabelledArrow kHeatArrows[] = {{17, kHeat, nullptr}, {17, L"", kHeat}, {1, kHeat, nullptr}, {1, L"", kHeat}};
// 36600-36617.
const LabelledArrow kConditionArrows[] = {
    {17, kHeat, nullptr},
    {17, kElectrolysis, nullptr},
    {17, kElectrolysis, L""},
    {17, kHighTemperature, nullptr},
    {17, kIgnition, nullptr},
    {17, kIllumination, nullptr},
    {17, kCombustion, nullptr},
    {17, kMolten, nullptr},
    {17, kCatalyst, nullptr},
    {17, kCatalyst, kHeat},
    {17, kManganeseDioxide, kHeat},
    {17, L"", kHeat},
    {9, kCatalyst, nullptr},
    {9, kCatalyst, kHeat},
    {1, kHeat, nullptr},
    {1, L"", kHeat},
    {1, kCatalyst, nullptr},
    {1, kCatalyst, kHeat},
};

void InsertArrow(CParagraph* text, const LabelledArrow& arrow, bool dioxide) {
    CElementRow* row = text->BeginStructureInsert();
    if (!row) return;
    auto* built = static_cast<CEqLabeledArrow*>(BuildTemplate(
        row, text->GetCurrentCharFormat(), {kCodeLabeledArrow, {arrow.above, arrow.below}, (uint16_t)arrow.kind}));
    if (dioxide) {
        CInlineElement* oxide =
            BuildTemplate(built->upper, text->GetCurrentCharFormat(), {kCodeScripts, {L"O", nullptr, L"2"}});
        oxide->Measure();
        AppendElement(built->upper, oxide);
    }
    text->InsertStructure(built, FirstEmptySlot(built));
}

}  // namespace

void InsertFormula36501(CParagraph& text, bool above, bool below, int kind) {
    if (kind < 0 || kind > 21) return;
    InsertArrow(&text, {kind, above ? L"" : nullptr, below ? L"" : nullptr}, false);
}

void InsertFormula36590(CParagraph& text, int id) {
    const int n = id - int(kCmdHeatArrowFirst);
    if (n < 0 || n >= (int)std::size(kHeatArrows)) return;
    InsertArrow(&text, kHeatArrows[n], false);
}

void InsertFormula36600(CParagraph& text, int id) {
    const int n = id - int(kCmdConditionArrowFirst);
    if (n < 0 || n >= (int)std::size(kConditionArrows)) return;
    InsertArrow(&text, kConditionArrows[n], kConditionArrows[n].above == kManganeseDioxide);
}
