// The ready-made script templates of the scripts palette: powers and indices, double
// indices, angles, and single marks as a superscript or an upper prescript. Each family is a
// table of what its commands build; the common template builder makes and inserts it.
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaTemplates.h"

namespace {

constexpr wchar_t kDegree = TemplateSymbol(0x21);
constexpr wchar_t kPrimeChar = TemplateSymbol(0x22);
constexpr wchar_t kDoublePrimeChar = TemplateSymbol(0x23);
constexpr wchar_t kTriplePrimeChar = TemplateSymbol(0x24);
constexpr wchar_t kReversedPrime = TemplateSymbol(0x25);

// Powers and indices: id = 40000 + 13 x block + k; the block gives the subscript, k the
// superscript (k 12: the primed quantity of k 9, squared).
constexpr int kPowerBlockSize = 13;
constexpr int kPowerNested = 12;
const wchar_t* const kPowerSubscripts[] = {nullptr, L"0", L"1", L"2", L"3", L"4", L"n"};
const wchar_t kPrimeText[] = {kPrimeChar, 0};
const wchar_t kDoublePrimeText[] = {kDoublePrimeChar, 0};
const wchar_t kTriplePrimeText[] = {kTriplePrimeChar, 0};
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

void InsertFormula36011(CParagraph& text, bool upper, bool lower) {
    WrapInScripts<CEqPreScripts>(&text, kCodePreScripts, upper, lower);
}

void InsertFormula36014(CParagraph& text, bool upper, bool lower) {
    WrapInScripts<CEqScripts>(&text, kCodeScripts, upper, lower);
}

void InsertFormula36017(CParagraph& text, bool upper, bool lower) {
    WrapInScripts<CEqLimits>(&text, kCodeLimits, upper, lower);
}

void InsertFormula40000(CParagraph& text, int id) {
    if (id <= int(kCmdPowerTemplateFirst) || id > int(kCmdPowerTemplateLast)) return;
    const int block = (id - int(kCmdPowerTemplateFirst)) / kPowerBlockSize,
              k = (id - int(kCmdPowerTemplateFirst)) % kPowerBlockSize;
    const wchar_t* subscript = kPowerSubscripts[block];
    if (k != kPowerNested) {
        InsertTemplate(&text, {kCodeScripts, {L"", kPowerSuperscripts[k], subscript}});
        return;
    }
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* outer =
        static_cast<CEqScripts*>(BuildTemplate(row, text.GetCurrentCharFormat(), {kCodeScripts, {L"", L"2", nullptr}}));
    CInlineElement* inner =
        BuildTemplate(outer->base, text.GetCurrentCharFormat(), {kCodeScripts, {L"", kPrimeText, subscript}});
    inner->Measure();
    AppendElement(outer->base, inner);
    text.InsertStructure(outer, FirstEmptySlot(outer));
}

void InsertFormula40100(CParagraph& text, int id) {
    if (id < int(kCmdDoubleIndexFirst) || id > int(kCmdDoubleIndexLast)) return;
    const CString lower = CString(kFirstIndices[(id - int(kCmdDoubleIndexFirst)) / 6]) +
                          kSecondIndices[(id - int(kCmdDoubleIndexFirst)) % 6];
    InsertTemplate(&text, {kCodeScripts, {L"", nullptr, (const wchar_t*)lower}});
}

void InsertFormula40200(CParagraph& text, int id) {
    wchar_t digit[2] = {0, 0};
    const wchar_t* base = digit;
    wchar_t mark = kDegree;
    if (id >= int(kCmdAngleFirst) && id <= (int(kCmdAngleFirst) + 9))
        digit[0] = (wchar_t)(L'0' + id - int(kCmdAngleFirst));
    else if (id >= (int(kCmdAngleFirst) + 10) && id <= int(kCmdAngleDegreesLast))
        base = kAngleBases[id - (int(kCmdAngleFirst) + 10)];
    else if (id >= int(kCmdAngleMinutesFirst) && id <= (int(kCmdAngleMinutesFirst) + 9))
        digit[0] = (wchar_t)(L'0' + id - int(kCmdAngleMinutesFirst)), mark = kPrimeChar;
    else if (id >= (int(kCmdAngleMinutesFirst) + 10) && id <= int(kCmdAngleLast))
        digit[0] = (wchar_t)(L'0' + id - (int(kCmdAngleMinutesFirst) + 10)), mark = kDoublePrimeChar;
    else
        return;
    const wchar_t upper[] = {mark, 0};
    InsertTemplate(&text, {kCodeScripts, {base, upper, nullptr}});
}

void InsertFormula40261(CParagraph& text, int id) {
    if (id < int(kCmdScriptMarkFirst) || id > int(kCmdScriptMarkLast)) return;
    const wchar_t upper[] = {TemplateSymbol(0x21 + id - int(kCmdScriptMarkFirst)), 0};
    InsertTemplate(&text, {kCodeScripts, {L"", upper, nullptr}});
}

void InsertFormula40271(CParagraph& text, int id) {
    if (id < int(kCmdPreScriptMarkFirst) || id > int(kCmdPreScriptMarkLast)) return;
    const wchar_t upper[] = {(wchar_t)(kReversedPrime + id - int(kCmdPreScriptMarkFirst)), 0};
    InsertTemplate(&text, {kCodePreScripts, {L"", upper, nullptr}});
}

void InsertFormula40281(CParagraph& text, int id) {
    if (id < int(kCmdMarkAboveFirst) || id >= int(kCmdMarkBeforeFirst)) return;
    MarkAbove<CEqScripts>(&text, kCodeScripts, TemplateSymbol(0x21 + id - int(kCmdMarkAboveFirst)));
}

void InsertFormula40285(CParagraph& text, int id) {
    if (id < int(kCmdMarkBeforeFirst) || id > int(kCmdMarkBeforeLast)) return;
    MarkAbove<CEqPreScripts>(&text, kCodePreScripts, TemplateSymbol(0x25 + id - int(kCmdMarkBeforeFirst)));
}

void InsertFormula36021(CParagraph& text, bool upper, bool lower) {
    int index = 0;
    auto* structure = dynamic_cast<CEqScriptFamily*>(text.GetCaretElement(index));
    if (structure && (upper || lower)) {
        if (upper) DeleteBox(structure->upper);
        if (lower) DeleteBox(structure->lower);
        if (structure->upper || structure->lower)
            structure->Measure();
        else
            DissolveAtCaret(&text, structure->base);
    }
    text.Relayout(0);
}
