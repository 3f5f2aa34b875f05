// Decorations over and under a slot: empty ones at the caret, ones that take the selection
// or the element after the caret into their slot, and the braced count of the
// decoration palette's Chinese cells. Every decoration is one recipe of the common
// template builder.
#include "control/formula/FormulaBuilder.h"

namespace {

constexpr uint16_t kBraceKind = 10;
constexpr wchar_t kCountLabel[] = L"n\u4E2A";  // "n" and the measure word for items

TemplateRecipe Decoration(WORD code, int kind) {
    return {code, {L""}, (uint16_t)kind};
}

}  // namespace

void CParagraph::InsertFormula36101(int kind) {
    InsertTemplate(this, Decoration(kCodeOverDecoration, kind));
}

void CParagraph::InsertFormula36141(int kind) {
    InsertTemplate(this, Decoration(kCodeUnderDecoration, kind));
}

void CParagraph::InsertFormula36121(int kind) {
    if (WrapInTemplate(this, Decoration(kCodeOverDecoration, kind), 0)) Relayout(0);
}

void CParagraph::InsertFormula36161(int kind) {
    if (WrapInTemplate(this, Decoration(kCodeUnderDecoration, kind), 0)) Relayout(0);
}

void CParagraph::InsertFormula36181(int id) {
    if (id != 36181 && id != 36182) return;
    const bool above = id == 36181;
    CElementRow* row = BeginStructureInsert();
    if (!row) return;
    // Limits with the count as upper (lower) limit round a brace over (under) an empty slot.
    auto* limits = static_cast<CEqScriptFamily*>(BuildTemplate(
        row, m_charFormat, {kCodeLimits, {L"", above ? kCountLabel : nullptr, above ? nullptr : kCountLabel}}));
    CInlineElement* brace = BuildTemplate(limits->base, m_charFormat,
                                          Decoration(above ? kCodeOverDecoration : kCodeUnderDecoration, kBraceKind));
    brace->Measure();
    AppendElement(limits->base, brace);
    InsertStructure(limits, FirstEmptySlot(limits));
}
