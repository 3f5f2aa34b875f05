// Function names at the caret and the ready-made function templates of the function-name
// palette: each name is one text run in the edit state's Latin face.
#include "control/base/EditState.h"
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaBuilder.h"
#include "control/text/CharElement.h"

namespace {

// The text's format with the edit state's Latin face, for a function name.
CCharFormat NameFormat(CParagraph* text) {
    CCharFormat format = text->GetCurrentCharFormat();
    if (CEditState* state = text->GetEditState()) format.face = state->latinFace;
    return format;
}

// The characters of the slot from the index on drawn italic where they are letters.
void ItalicLetters(CElementRow* slot) {
    for (int i = 1; i < slot->GetCount(); ++i)
        if (auto* c = dynamic_cast<CCharElement*>(slot->GetAt(i)); c && c->GetCode() == 0xFF14 && c->ch < 0x80)
            c->format.letterItalic = 1;
}

struct FunctionTemplate {
    WORD kind;
    const wchar_t* name;
    const wchar_t* upper;  // null: no upper slot
    const wchar_t* lower;  // null: no lower slot
};

// 36471-36482 in order; the limits' letters are drawn italic, and the last two add a
// one-sided approach to zero after their arrow.
const FunctionTemplate kFunctionTemplates[] = {
    {kCodeScripts, L"sin", L"2", nullptr},
    {kCodeScripts, L"cos", L"2", nullptr},
    {kCodeScripts, L"tan", L"2", nullptr},
    {kCodeScripts, L"tg", L"2", nullptr},
    {kCodeScripts, L"cot", L"2", nullptr},
    {kCodeScripts, L"sec", L"2", nullptr},
    {kCodeScripts, L"csc", L"2", nullptr},
    {kCodeScripts, L"log", nullptr, L"2"},
    {kCodeScripts, L"log", nullptr, L"a"},
    {kCodeLimits, L"lim", nullptr, L"n\u2192\u221E"},
    {kCodeLimits, L"lim", nullptr, L"\u0394x\u2192"},
    {kCodeLimits, L"lim", nullptr, L"\u0394x\u2192"},
};
constexpr int kFirstFunctionTemplate = int(kCmdFunctionTemplateFirst);
constexpr int kOneSidedFirst = (int(kCmdFunctionTemplateFirst) + 10);

}  // namespace

void InsertFormula45000(CParagraph& text, const CString& name) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row || name.IsEmpty()) return;
    text.InsertStructure(NewTextRun(row, NameFormat(&text), name), nullptr);
}

void InsertFormula36471(CParagraph& text, int id) {
    const int n = id - kFirstFunctionTemplate;
    if (n < 0 || n >= (int)(sizeof kFunctionTemplates / sizeof kFunctionTemplates[0])) return;
    const FunctionTemplate& t = kFunctionTemplates[n];
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* structure = static_cast<CEqScriptFamily*>(
        BuildTemplate(row, text.GetCurrentCharFormat(), {t.kind, {L"", t.upper, t.lower}}));
    AppendElement(structure->base, NewTextRun(structure->base, NameFormat(&text), t.name));
    if (t.kind == kCodeLimits) ItalicLetters(structure->lower);
    if (id >= kOneSidedFirst) {
        // 0 with a "+" or a minus sign above it.
        const wchar_t* side = id == kOneSidedFirst ? L"+" : L"\u2212";
        CInlineElement* zero =
            BuildTemplate(structure->lower, text.GetCurrentCharFormat(), {kCodeScripts, {L"0", side, nullptr}});
        zero->Measure();
        AppendElement(structure->lower, zero);
    }
    text.InsertStructure(structure, nullptr);
}
