// Decorations over and under a slot: empty ones at the caret, ones that take the selection
// or the element after the caret into their slot, and the braced count of the
// decoration palette's Chinese cells. Every decoration is one recipe of the common
// template builder.
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaTemplates.h"

namespace {

constexpr uint16_t kBraceKind = 10;
constexpr wchar_t kCountLabel[] = L"n\u4E2A";  // "n" and the measure word for items

TemplateRecipe Decoration(WORD code, int kind) {
    return {code, {L""}, (uint16_t)kind};
}

}  // namespace

void InsertFormula36101(CParagraph& text, int kind) {
    InsertTemplate(&text, Decoration(kCodeOverDecoration, kind));
}

void InsertFormula36141(CParagraph& text, int kind) {
    InsertTemplate(&text, Decoration(kCodeUnderDecoration, kind));
}

void InsertFormula36121(CParagraph& text, int kind) {
    if (WrapInTemplate(&text, Decoration(kCodeOverDecoration, kind), 0)) text.Relayout(0);
}

void InsertFormula36161(CParagraph& text, int kind) {
    if (WrapInTemplate(&text, Decoration(kCodeUnderDecoration, kind), 0)) text.Relayout(0);
}

void InsertFormula36181(CParagraph& text, int id) {
    if (id != int(kCmdBracedCountAbove) && id != int(kCmdBracedCountBelow)) return;
    const bool above = id == int(kCmdBracedCountAbove);
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    // Limits with the count as upper (lower) limit round a brace over (under) an empty slot.
    auto* limits = static_cast<CEqScriptFamily*>(
        BuildTemplate(row, text.GetCurrentCharFormat(),
                      {kCodeLimits, {L"", above ? kCountLabel : nullptr, above ? nullptr : kCountLabel}}));
    CInlineElement* brace = BuildTemplate(limits->base, text.GetCurrentCharFormat(),
                                          Decoration(above ? kCodeOverDecoration : kCodeUnderDecoration, kBraceKind));
    brace->Measure();
    AppendElement(limits->base, brace);
    text.InsertStructure(limits, FirstEmptySlot(limits));
}
