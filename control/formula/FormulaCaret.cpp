/*
 * Answers the caret questions that the formula commands and palettes ask before they offer or run
 * a template. Each question fills a fresh FormulaCaret through FindFormulaCaret: the caret row,
 * the element after the caret and whether there is a selection. It then tests the row's size
 * level, the next element's code or, for the script slots, the script structure after the caret
 * against a table of nine slot kinds. Nothing here changes the text, and no question depends on
 * another having been asked first.
 */
#include "control/formula/FormulaCaret.h"

#include "control/formula/EqRadical.h"
#include "control/formula/EqScripts.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementRow.h"
#include "control/text/InlineElement.h"
#include "control/text/Paragraph.h"

namespace {

// A null element counts as a mark, so a caret with nothing after it is treated like one before a
// page break, end mark, paragraph break or placeholder: there is nothing to wrap or decorate.
bool IsMarkOrPlaceholder(const CInlineElement* element) {
    if (!element) return true;
    const WORD code = element->GetCode();
    return code == kCodePageBreak || code == kCodeEndMark || code == kCodeParaBreak || code == kCodePlaceholder;
}

// No selection and the element after the caret has the code.
bool CaretBefore(CParagraph* text, WORD code) {
    FormulaCaret caret;
    return FindFormulaCaret(text, caret) && !caret.selection && caret.next && caret.next->GetCode() == code;
}

// The caret element when it is a script structure of the code, else null.
CEqScriptFamily* ScriptsAtCaret(const FormulaCaret& caret, WORD code) {
    // A selection rules out a structure at the caret. An element with the right code that is not a
    // CEqScriptFamily gives null from the cast, so callers then treat it as any other element.
    if (caret.selection || !caret.next || caret.next->GetCode() != code) return nullptr;
    return dynamic_cast<CEqScriptFamily*>(caret.next);
}

// The structure code a slot kind acts on and which of its upper and lower slots the kind means;
// the "both" kinds set the two flags.
struct ScriptSlot {
    WORD code;
    bool upper, lower;
};
// The index is the k of CanAddScriptSlot and CanRemoveScriptSlot and must keep palette order. For
// example, k = 3 is scripts upper and k = 0 is pre-scripts upper.
constexpr ScriptSlot kScriptSlots[kScriptSlotKinds] = {
    {kCodePreScripts, true, false}, {kCodePreScripts, false, true}, {kCodePreScripts, true, true},
    {kCodeScripts, true, false},    {kCodeScripts, false, true},    {kCodeScripts, true, true},
    {kCodeLimits, true, false},     {kCodeLimits, false, true},     {kCodeLimits, true, true},
};

}  // namespace

// The text is stored in the caret even when the search fails, so callers can still read which text
// was asked about.
bool FindFormulaCaret(CParagraph* text, FormulaCaret& caret) {
    caret.text = text;
    if (!text) return false;
    caret.row = text->FindRow(text->GetCaretPos());
    if (!caret.row) return false;
    int index = 0;
    // Only the element is kept; the index the call fills is discarded.
    caret.next = text->GetCaretElement(index);
    caret.selection = text->HasSelection();
    return true;
}

// Levels 0 and 1 count as full size, and any higher level, such as a script box, does not.
bool IsFullSizeRow(const CElementRow* row) {
    return row->GetLevel() <= 1;
}

bool CanInsertAtCaret(CParagraph* text) {
    FormulaCaret caret;
    return FindFormulaCaret(text, caret) && IsFullSizeRow(caret.row);
}

bool CanInsertElementAtCaret(CParagraph* text) {
    FormulaCaret caret;
    return FindFormulaCaret(text, caret) && IsFullSizeRow(caret.row) &&
           (caret.selection || !IsMarkOrPlaceholder(caret.next));
}

// Unlike CanInsertElementAtCaret, a selection passes here without the row-level check, so a
// selection inside a script row still qualifies.
bool CanStartElementAtCaret(CParagraph* text) {
    FormulaCaret caret;
    return FindFormulaCaret(text, caret) &&
           (caret.selection || (!IsMarkOrPlaceholder(caret.next) && IsFullSizeRow(caret.row)));
}

bool IsCaretInFence(CParagraph* text) {
    return CaretBefore(text, kCodeFence);
}

bool IsCaretInOverDecoration(CParagraph* text) {
    return CaretBefore(text, kCodeOverDecoration);
}

bool IsCaretInUnderDecoration(CParagraph* text) {
    return CaretBefore(text, kCodeUnderDecoration);
}

bool IsCaretInAccent(CParagraph* text) {
    return CaretBefore(text, kCodeAccent);
}

// These are the element codes that the template rules give to Latin letters (0xFF14), CJK
// characters (0xFF1A) and symbol-font codes (0xFF21); digits and operators do not count.
bool IsCaretOnGlyph(CParagraph* text) {
    FormulaCaret caret;
    if (!FindFormulaCaret(text, caret) || caret.selection || !caret.next || !IsFullSizeRow(caret.row)) return false;
    const WORD code = caret.next->GetCode();
    return code == 0xFF14 || code == 0xFF1A || code == 0xFF21;
}

// The same test as CanInsertElementAtCaret but without the full-size row check.
bool IsCaretOffMarks(CParagraph* text) {
    FormulaCaret caret;
    return FindFormulaCaret(text, caret) && (caret.selection || !IsMarkOrPlaceholder(caret.next));
}

bool IsCaretInFraction(CParagraph* text) {
    return CaretBefore(text, kCodeFraction);
}

bool IsCaretInRadical(CParagraph* text) {
    return CaretBefore(text, kCodeRadical);
}

bool IsCaretInRadicalWithIndex(CParagraph* text) {
    FormulaCaret caret;
    if (!FindFormulaCaret(text, caret) || caret.selection) return false;
    auto* radical = dynamic_cast<CEqRadical*>(caret.next);
    return radical && radical->index;
}

// With no selection, a real element that is not a structure of the slot's family gets a new
// structure around it, so the answer is true. Before a scripts structure that has only a lower
// slot, k = 3 (upper) gives true and k = 5 (both) gives false, because a "both" kind is never
// added to an existing structure.
bool CanAddScriptSlot(CParagraph* text, int k) {
    FormulaCaret caret;
    if (k < 0 || k >= kScriptSlotKinds || !FindFormulaCaret(text, caret)) return false;
    if (caret.selection) return true;
    if (IsMarkOrPlaceholder(caret.next)) return false;
    const ScriptSlot& slot = kScriptSlots[k];
    CEqScriptFamily* family = ScriptsAtCaret(caret, slot.code);
    if (!family) return true;
    if (slot.upper && slot.lower) return false;
    return slot.upper ? !family->upper : !family->lower;
}

// A selection makes ScriptsAtCaret return null, so the answer is false. For k = 8 (limits, both),
// the limits structure must hold both its upper and its lower slot.
bool CanRemoveScriptSlot(CParagraph* text, int k) {
    FormulaCaret caret;
    if (k < 0 || k >= kScriptSlotKinds || !FindFormulaCaret(text, caret)) return false;
    const ScriptSlot& slot = kScriptSlots[k];
    CEqScriptFamily* family = ScriptsAtCaret(caret, slot.code);
    return family && (!slot.upper || family->upper) && (!slot.lower || family->lower);
}

// Stops at the first of the nine kinds that can be added.
bool CanAddAnyScriptSlot(CParagraph* text) {
    for (int k = 0; k < kScriptSlotKinds; ++k)
        if (CanAddScriptSlot(text, k)) return true;
    return false;
}

bool CanRemoveAnyScriptSlot(CParagraph* text) {
    for (int k = 0; k < kScriptSlotKinds; ++k)
        if (CanRemoveScriptSlot(text, k)) return true;
    return false;
}
