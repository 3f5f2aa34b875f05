// The ready-made script templates of the scripts palette: powers and indices, double
// indices, angles, and single marks as a superscript or an upper prescript. Each family is a
// table of what its commands build; the common template builder makes and inserts it.
#include "control/formula/FormulaBuilder.h"

namespace {

constexpr wchar_t kDegree = TemplateSymbol(0x21);
constexpr wchar_t kPrime = TemplateSymbol(0x22);
constexpr wchar_t kDoublePrime = TemplateSymbol(0x23);
constexpr wchar_t kTriplePrime = TemplateSymbol(0x24);
constexpr wchar_t kReversedPrime = TemplateSymbol(0x25);

// Powers and indices: id = 40000 + 13 x block + k; the block gives the subscript, k the
// superscript (k 12: the primed quantity of k 9, squared).
constexpr int kPowerBlockSize = 13;
constexpr int kPowerNested = 12;
const wchar_t* const kPowerSubscripts[] = {nullptr, L"0", L"1", L"2", L"3", L"4", L"n"};
const wchar_t kPrimeText[] = {kPrime, 0};
const wchar_t kDoublePrimeText[] = {kDoublePrime, 0};
const wchar_t kTriplePrimeText[] = {kTriplePrime, 0};
const wchar_t* const kPowerSuperscripts[] = {
    nullptr,     L"2",        L"3", L"4",       L"m\u22121",      L"m",
    L"n\u22122", L"n\u22121", L"n", kPrimeText, kDoublePrimeText, kTriplePrimeText,
};

// Double indices: id = 40100 + 6 x first + second.
const wchar_t* const kFirstIndices[] = {L"1", L"2", L"3", L"4", L"m", L"n"};
const wchar_t* const kSecondIndices[] = {L"1", L"2", L"3", L"4", L"(n\u22121)", L"n"};

// Angles: the base digits of 40210-40221 (40200-40209, 40230-40239 and 40240-40249 take
// the one digit of their place).
const wchar_t* const kAngleBases[] = {L"30",  L"45",  L"60",  L"90",  L"120", L"135",
                                      L"150", L"180", L"225", L"270", L"315", L"360"};

// The element after the caret when it is a structure of class T and there is no selection.
template <class T>
T* ScriptsAtCaret(CParagraph* text) {
    int index = 0;
    return text->HasSelection() ? nullptr : dynamic_cast<T*>(text->GetCaretElement(index));
}

// A new empty script slot of the structure, at the script level of the caret's row.
CFormulaBox* AddScriptSlot(CParagraph* text, CEqScriptFamily* structure, CFormulaBox*& slot) {
    CElementRow* row = text->FindRow(text->GetCaretPos());
    slot = new CFormulaBox(structure->GetDocument(), structure, row ? row->GetScriptLevel() : 2);
    slot->InitEmpty(text->GetCurrentCharFormat());
    return slot;
}

// Scripts of class T around the selection or the element after the caret, or the missing
// slot added to the structure of class T after the caret; the caret goes into the new
// upper slot, else the new lower one.
template <class T>
void WrapInScripts(CParagraph* text, WORD kind, bool upper, bool lower) {
    if (T* existing = ScriptsAtCaret<T>(text)) {
        CFormulaBox*& slot = upper ? existing->upper : existing->lower;
        if (slot) return;
        text->SetCaretPos(CTextPos(1, AddScriptSlot(text, existing, slot)->GetPath()));
        existing->Measure();
    } else {
        auto* structure =
            static_cast<T*>(WrapInTemplate(text, {kind, {L"", upper ? L"" : nullptr, lower ? L"" : nullptr}}, 0));
        if (!structure) return;
        CFormulaBox* slot = upper ? structure->upper : structure->lower;
        if (slot) text->SetCaretPos(CTextPos(1, slot->GetPath()));
    }
    text->Relayout(0);
}

// A mark as the upper slot of the selection or of the element after the caret, or as the
// missing upper slot of the structure of class T there; the caret stays.
template <class T>
void MarkAbove(CParagraph* text, WORD kind, wchar_t mark) {
    const wchar_t upper[] = {mark, 0};
    if (T* existing = ScriptsAtCaret<T>(text)) {
        if (existing->upper) return;
        AppendTemplateText(AddScriptSlot(text, existing, existing->upper), upper, text->GetCurrentCharFormat());
        existing->Measure();
    } else if (!WrapInTemplate(text, {kind, {L"", upper, nullptr}}, 0)) {
        return;
    }
    text->Relayout(0);
}

}  // namespace

void CParagraph::InsertFormula36011(bool upper, bool lower) {
    WrapInScripts<CEqPreScripts>(this, kCodePreScripts, upper, lower);
}

void CParagraph::InsertFormula36014(bool upper, bool lower) {
    WrapInScripts<CEqScripts>(this, kCodeScripts, upper, lower);
}

void CParagraph::InsertFormula36017(bool upper, bool lower) {
    WrapInScripts<CEqLimits>(this, kCodeLimits, upper, lower);
}

void CParagraph::InsertFormula40000(int id) {
    if (id <= 40000 || id > 40090) return;
    const int block = (id - 40000) / kPowerBlockSize, k = (id - 40000) % kPowerBlockSize;
    const wchar_t* subscript = kPowerSubscripts[block];
    if (k != kPowerNested) {
        InsertTemplate(this, {kCodeScripts, {L"", kPowerSuperscripts[k], subscript}});
        return;
    }
    CElementRow* row = BeginStructureInsert();
    if (!row) return;
    auto* outer = static_cast<CEqScripts*>(BuildTemplate(row, m_charFormat, {kCodeScripts, {L"", L"2", nullptr}}));
    CInlineElement* inner = BuildTemplate(outer->base, m_charFormat, {kCodeScripts, {L"", kPrimeText, subscript}});
    inner->Measure();
    AppendElement(outer->base, inner);
    InsertStructure(outer, FirstEmptySlot(outer));
}

void CParagraph::InsertFormula40100(int id) {
    if (id < 40100 || id > 40135) return;
    const CString lower = CString(kFirstIndices[(id - 40100) / 6]) + kSecondIndices[(id - 40100) % 6];
    InsertTemplate(this, {kCodeScripts, {L"", nullptr, (const wchar_t*)lower}});
}

void CParagraph::InsertFormula40200(int id) {
    wchar_t digit[2] = {0, 0};
    const wchar_t* base = digit;
    wchar_t mark = kDegree;
    if (id >= 40200 && id <= 40209)
        digit[0] = (wchar_t)(L'0' + id - 40200);
    else if (id >= 40210 && id <= 40221)
        base = kAngleBases[id - 40210];
    else if (id >= 40230 && id <= 40239)
        digit[0] = (wchar_t)(L'0' + id - 40230), mark = kPrime;
    else if (id >= 40240 && id <= 40249)
        digit[0] = (wchar_t)(L'0' + id - 40240), mark = kDoublePrime;
    else
        return;
    const wchar_t upper[] = {mark, 0};
    InsertTemplate(this, {kCodeScripts, {base, upper, nullptr}});
}

void CParagraph::InsertFormula40261(int id) {
    if (id < 40261 || id > 40264) return;
    const wchar_t upper[] = {TemplateSymbol(id - 40228), 0};
    InsertTemplate(this, {kCodeScripts, {L"", upper, nullptr}});
}

void CParagraph::InsertFormula40271(int id) {
    if (id < 40271 || id > 40273) return;
    const wchar_t upper[] = {(wchar_t)(kReversedPrime + id - 40271), 0};
    InsertTemplate(this, {kCodePreScripts, {L"", upper, nullptr}});
}

void CParagraph::InsertFormula40281(int id) {
    if (id < 40281 || id > 40284) return;
    MarkAbove<CEqScripts>(this, kCodeScripts, TemplateSymbol(0x21 + id - 40281));
}

void CParagraph::InsertFormula40285(int id) {
    if (id < 40285 || id > 40287) return;
    MarkAbove<CEqPreScripts>(this, kCodePreScripts, TemplateSymbol(0x25 + id - 40285));
}

void CParagraph::InsertFormula36021(bool upper, bool lower) {
    int index = 0;
    auto* structure = dynamic_cast<CEqScriptFamily*>(GetCaretElement(index));
    if (structure && (upper || lower)) {
        if (upper) DeleteBox(structure->upper);
        if (lower) DeleteBox(structure->lower);
        if (structure->upper || structure->lower)
            structure->Measure();
        else
            DissolveAtCaret(this, structure->base);
    }
    Relayout(0);
}
