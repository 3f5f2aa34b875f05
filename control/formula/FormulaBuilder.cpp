/*
 * Builds formula structures from recipes and edits the paragraph around them. BuildTemplate
 * creates a structure, sizes it through Init from which recipe slots are present, and fills its
 * boxes with template characters. InsertTemplate hands the result to the paragraph together with
 * its first empty box. WrapInStructure moves existing content into a new structure's box, and
 * DissolveAtCaret moves a box's content back out into the surrounding row. New content goes before
 * a row's trailing end mark, so that mark stays last.
 */
#include "control/formula/FormulaBuilder.h"
#include "control/base/EditState.h"
#include "control/text/CharElement.h"

// In a row ending in an end mark, the element goes just before the mark; an empty row, or a row
// without one, gets it appended.
void AppendElement(CElementRow* row, CInlineElement* element) {
    const int count = row->GetCount();
    const bool endMark = count > 0 && row->GetAt(count - 1)->m_kind == kCodeEndMark;
    row->InsertAt(endMark ? count - 1 : count, element);
}

void AppendText(CElementRow* row, const wchar_t* text, const CCharFormat& format) {
    const int count = row->GetCount();
    int index = count > 0 && row->GetAt(count - 1)->m_kind == kCodeEndMark ? count - 1 : count;
    row->InsertText(index, text, format, CString(), format.face);
}

CEqText* NewTextRun(CElementRow* row, const CCharFormat& format, const wchar_t* text) {
    CEqText* run = NewStructure<CEqText>(row, format);
    run->text = text;
    return run;
}

CEqBigOperator* NewBigOperator(CElementRow* row, const CCharFormat& format, uint16_t symbol) {
    CEqBigOperator* op = NewStructure<CEqBigOperator>(row, format);
    op->symbol = symbol;
    return op;
}

CEqAccent* NewAccent(CElementRow* row, const CCharFormat& format, uint16_t kind, wchar_t letter) {
    CEqAccent* accent = NewStructure<CEqAccent>(row, format);
    accent->Init(kind, row->CreateCharElement(letter, format, CString(), format.face));
    return accent;
}

// Returns null when the structure has no boxes.
CElementRow* FirstBoxOf(CInlineElement* structure) {
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    return boxes.empty() ? nullptr : boxes[0];
}

namespace {

// Digits, letters with the three listed extra letters, each bracket, space and the CJK range
// 0x3400–0x9FFF get their own codes; any other character gets the last code.
WORD TemplateCharCode(wchar_t c) {
    if (c >= L'0' && c <= L'9') return 0xFF17;
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == 0x0192 || c == 0x03C0 || c == 0x0394)
        return 0xFF14;
    if (c == L'(') return 0xFF16;
    if (c == L')') return 0xFF15;
    if (c == L' ') return 0xFF13;
    if (c >= 0x3400 && c < 0xA000) return 0xFF1A;
    return 0xFF22;
}

bool IsEmptySlot(CElementRow* slot) {
    for (int i = 0; i < slot->GetCount(); ++i) {
        const WORD code = slot->GetAt(i)->GetCode();
        if (code != kCodePlaceholder && code != kCodeEndMark) return false;
    }
    return true;
}

}  // namespace

// Characters from kTemplateSymbolBase up to 0x500 past it are stored as that offset under the
// symbol code, so kTemplateSymbolBase + 5 becomes character 5. The format's face is replaced by a
// face from the edit state: the CJK face for CJK code, the Latin face for everything else. Fixed
// faces are used when the row has no edit state.
CInlineElement* NewTemplateChar(CElementRow* row, wchar_t c, const CCharFormat& format) {
    CEditState* state = row->GetEditState();
    auto* element = new CCharElement(row->GetDocument(), row);
    element->format = format;
    if (c >= kTemplateSymbolBase && c < kTemplateSymbolBase + 0x500) {
        element->m_kind = 0xFF21;
        element->ch = (wchar_t)(c - kTemplateSymbolBase);
    } else {
        element->m_kind = TemplateCharCode(c);
        element->ch = c;
    }
    if (element->m_kind == 0xFF1A)
        element->format.face = state ? state->cjkFace : CString(L"SimSun");
    else
        element->format.face = state ? state->latinFace : CString(L"Times New Roman");
    return element;
}

void AppendTemplateText(CElementRow* slot, const wchar_t* text, const CCharFormat& format) {
    for (const wchar_t* c = text; c && *c; ++c) AppendElement(slot, NewTemplateChar(slot, *c, format));
}

// Unknown recipe kinds return null and build nothing. Present slot strings fill the boxes in
// GetBoxes order, counting only present slots: slots {"x", null, "2"} put x in box 0 and 2 in box
// 1. Strings beyond the box count are dropped.
CInlineElement* BuildTemplate(CElementRow* row, const CCharFormat& format, const TemplateRecipe& recipe) {
    CInlineElement* structure = nullptr;
    switch (recipe.kind) {
    case kCodePreScripts:
    case kCodeScripts:
    case kCodeLimits:
    case kCodeEvalBar: {
        CEqScriptFamily* family = nullptr;
        if (recipe.kind == kCodePreScripts)
            family = NewStructure<CEqPreScripts>(row, format);
        else if (recipe.kind == kCodeScripts)
            family = NewStructure<CEqScripts>(row, format);
        else if (recipe.kind == kCodeLimits)
            family = NewStructure<CEqLimits>(row, format);
        else
            family = NewStructure<CEqEvalBar>(row, format);
        family->Init(recipe.slots[1] != nullptr, recipe.slots[2] != nullptr);
        structure = family;
        break;
    }
    case kCodeFraction: {
        auto* fraction = NewStructure<CEqFraction>(row, format);
        fraction->Init();
        structure = fraction;
        break;
    }
    case kCodeRadical: {
        auto* radical = NewStructure<CEqRadical>(row, format);
        radical->Init(recipe.slots[1] != nullptr);
        structure = radical;
        break;
    }
    case kCodeOverDecoration:
    case kCodeUnderDecoration: {
        CEqDecoration* decoration = nullptr;
        if (recipe.kind == kCodeOverDecoration)
            decoration = NewStructure<CEqOverDecoration>(row, format);
        else
            decoration = NewStructure<CEqUnderDecoration>(row, format);
        decoration->Init(recipe.variant);
        structure = decoration;
        break;
    }
    case kCodeLabeledArrow: {
        auto* arrow = NewStructure<CEqLabeledArrow>(row, format);
        arrow->Init((int16_t)recipe.variant, recipe.slots[0] != nullptr, recipe.slots[1] != nullptr);
        structure = arrow;
        break;
    }
    default: return nullptr;
    }
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    // The slots left out are not listed; the strings skip them the same way.
    size_t box = 0;
    for (const wchar_t* text : recipe.slots) {
        if (!text) continue;
        if (box < boxes.size()) AppendTemplateText(boxes[box], text, format);
        ++box;
    }
    return structure;
}

// Searches depth first: structures inside a box are searched before the box itself, so a nested
// empty box wins over its enclosing box. A box counts as empty when it holds only placeholders and
// end marks, or nothing at all.
CElementRow* FirstEmptySlot(CInlineElement* structure) {
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    for (CElementRow* box : boxes) {
        for (int i = 0; i < box->GetCount(); ++i) {
            std::vector<CElementRow*> inner;
            box->GetAt(i)->GetBoxes(inner);
            if (inner.empty()) continue;
            if (CElementRow* found = FirstEmptySlot(box->GetAt(i))) return found;
        }
        if (IsEmptySlot(box)) return box;
    }
    return nullptr;
}

// Nothing is inserted without a row to insert into, or for a recipe kind BuildTemplate doesn't
// handle.
void InsertTemplate(CParagraph* text, const TemplateRecipe& recipe) {
    CElementRow* row = text->BeginStructureInsert();
    CInlineElement* structure = row ? BuildTemplate(row, text->GetCurrentCharFormat(), recipe) : nullptr;
    if (structure) text->InsertStructure(structure, FirstEmptySlot(structure));
}

CInlineElement* WrapInTemplate(CParagraph* text, const TemplateRecipe& recipe, int slot) {
    return WrapInStructure(
        text, [&](CElementRow* row, const CCharFormat& format) { return BuildTemplate(row, format, recipe); }, slot);
}

// Without a selection, the element after the caret is wrapped, so nothing happens at an end mark
// or past the last element. If slot doesn't name one of the new structure's boxes, the structure
// is deleted and the paragraph stays unchanged. The structure is measured only after the content
// has moved into it, so its size includes that content, and it is then inserted at the caret.
CInlineElement* WrapInStructure(CParagraph* text, const StructureMaker& make, int slot) {
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    CElementRow* row = text->FindRow(caret);
    if (!row) return nullptr;
    const bool selection = text->HasSelection();
    int index = 0;
    CInlineElement* next = text->GetCaretElement(index);
    if (!selection && (!next || next->GetCode() == kCodeEndMark)) return nullptr;
    CInlineElement* structure = make(row, text->GetCurrentCharFormat());
    std::vector<CElementRow*> boxes;
    if (structure) structure->GetBoxes(boxes);
    if (slot < 0 || slot >= (int)boxes.size()) {
        delete structure;
        return nullptr;
    }
    if (selection)
        row->MoveRangeTo(boxes[slot], 1, caret, anchor);
    else
        row->MoveElementTo(boxes[slot], 1, caret);
    structure->Measure();
    row->InsertAt(caret.index, structure);
    text->SetCaretPos(caret);
    return structure;
}

// Does nothing unless the element at the caret is the parent of kept. kept's elements go into the
// surrounding row at the caret before the structure is deleted.
void DissolveAtCaret(CParagraph* text, CElementRow* kept) {
    int index = 0;
    CInlineElement* structure = text->GetCaretElement(index);
    CTextPos caret = text->GetCaretPos();
    CElementRow* row = text->FindRow(caret);
    if (!structure || !row || !kept || kept->GetParent() != structure) return;
    row->TakeElementsFrom(kept, caret);
    row->DeleteChild(structure);
    text->SetCaretPos(caret);
}
