// The large operators of the big-operator palette, alone, with limits or with scripts, and
// the evaluation bar. An operator's structure is a recipe of the common template builder
// with the operator as the one element of its base; the caret ends after it, so typing
// goes on beside the operator rather than in its limits.
#include <iterator>
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaBuilder.h"

namespace {

enum class Shape { kAlone, kLower, kLimits, kSubscript, kScripts };

struct OperatorCell {
    wchar_t sign;
    Shape shape;
    const wchar_t* upper = L"";
    const wchar_t* lower = L"";
};

constexpr wchar_t kSum = 0x2211, kProduct = 0x220F, kCoproduct = 0x2210, kIntersection = 0x22C2, kUnion = 0x22C3,
                  kIntegral = 0x222B, kDouble = 0x222C, kTriple = 0x222D, kContour = 0x222E, kSurface = 0x222F,
                  kVolume = 0x2230, kAnticlockwise = 0x2233, kClockwise = 0x2232;
constexpr wchar_t kInfinity[] = L"\u221E";
constexpr wchar_t kPlusInfinity[] = L"+\u221E";
constexpr wchar_t kMinusInfinity[] = L"\u2212\u221E";

// 36401-36454 in order.
const OperatorCell kOperators[] = {
    {kSum, Shape::kAlone},
    {kSum, Shape::kLower},
    {kSum, Shape::kLimits},
    {kSum, Shape::kLimits, kInfinity},
    {kSum, Shape::kSubscript},
    {kSum, Shape::kScripts},
    {kProduct, Shape::kAlone},
    {kProduct, Shape::kLower},
    {kProduct, Shape::kLimits},
    {kProduct, Shape::kSubscript},
    {kProduct, Shape::kScripts},
    {kCoproduct, Shape::kAlone},
    {kCoproduct, Shape::kLower},
    {kCoproduct, Shape::kLimits},
    {kCoproduct, Shape::kSubscript},
    {kCoproduct, Shape::kScripts},
    {kIntersection, Shape::kAlone},
    {kIntersection, Shape::kLower},
    {kIntersection, Shape::kLimits},
    {kIntersection, Shape::kSubscript},
    {kIntersection, Shape::kScripts},
    {kUnion, Shape::kAlone},
    {kUnion, Shape::kLower},
    {kUnion, Shape::kLimits},
    {kUnion, Shape::kSubscript},
    {kUnion, Shape::kScripts},
    {kIntegral, Shape::kAlone},
    {kIntegral, Shape::kLower},
    {kIntegral, Shape::kLimits},
    {kIntegral, Shape::kLimits, kPlusInfinity, kMinusInfinity},
    {kIntegral, Shape::kSubscript},
    {kIntegral, Shape::kScripts},
    {kIntegral, Shape::kScripts, kPlusInfinity, kMinusInfinity},
    {kDouble, Shape::kAlone},
    {kDouble, Shape::kLower},
    {kDouble, Shape::kSubscript},
    {kTriple, Shape::kAlone},
    {kTriple, Shape::kLower},
    {kTriple, Shape::kSubscript},
    {kContour, Shape::kAlone},
    {kContour, Shape::kLower},
    {kContour, Shape::kSubscript},
    {kSurface, Shape::kAlone},
    {kSurface, Shape::kLower},
    {kSurface, Shape::kSubscript},
    {kVolume, Shape::kAlone},
    {kVolume, Shape::kLower},
    {kVolume, Shape::kSubscript},
    {kAnticlockwise, Shape::kAlone},
    {kAnticlockwise, Shape::kLower},
    {kAnticlockwise, Shape::kSubscript},
    {kClockwise, Shape::kAlone},
    {kClockwise, Shape::kLower},
    {kClockwise, Shape::kSubscript},
};
constexpr int kFirstOperator = int(kCmdLargeOperatorFirst);

// The recipe round the operator: limits or scripts, the upper slot left out where the
// shape has none (the ready-made signs and infinity are all symbols, 0xFF22).
TemplateRecipe RecipeOf(const OperatorCell& cell) {
    const bool limits = cell.shape == Shape::kLower || cell.shape == Shape::kLimits;
    const bool withUpper = cell.shape == Shape::kLimits || cell.shape == Shape::kScripts;
    return {limits ? kCodeLimits : kCodeScripts, {L"", withUpper ? cell.upper : nullptr, cell.lower}};
}

}  // namespace

void InsertFormula36401(CParagraph& text, int id) {
    const int n = id - kFirstOperator;
    if (n < 0 || n >= (int)std::size(kOperators)) return;
    const OperatorCell& cell = kOperators[n];
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    if (cell.shape == Shape::kAlone) {
        text.InsertStructure(NewBigOperator(row, text.GetCurrentCharFormat(), cell.sign), nullptr);
        return;
    }
    auto* structure = static_cast<CEqScriptFamily*>(BuildTemplate(row, text.GetCurrentCharFormat(), RecipeOf(cell)));
    AppendElement(structure->base, NewBigOperator(structure->base, text.GetCurrentCharFormat(), cell.sign));
    text.InsertStructure(structure, nullptr);
}

void InsertFormula36460(CParagraph& text, int id) {
    if (id != int(kCmdEvalBar) && id != int(kCmdEvalBarParentheses)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* bar =
        static_cast<CEqScriptFamily*>(BuildTemplate(row, text.GetCurrentCharFormat(), {kCodeEvalBar, {L"", L"", L""}}));
    if (id == int(kCmdEvalBarParentheses)) {
        // Parentheses round the expression.
        auto* fence = NewStructure<CEqFence>(bar->base, text.GetCurrentCharFormat());
        fence->Init(3, 3);
        fence->Measure();
        AppendElement(bar->base, fence);
    }
    text.InsertStructure(bar, FirstEmptySlot(bar));
}
