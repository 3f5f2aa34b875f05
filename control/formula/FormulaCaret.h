// Where the caret of a text stands, as the formula commands, palettes and the formula tool
// window ask before they offer a template. Each question answers false for a null text
// (no active text) and for a caret whose row is not found.
#pragma once
#include <windows.h>

class CElementRow;
class CInlineElement;
class CParagraph;

// The caret of a text: the row it stands in, the element after it and whether there is a
// selection.
struct FormulaCaret {
    CParagraph* text = nullptr;
    CElementRow* row = nullptr;
    CInlineElement* next = nullptr;
    bool selection = false;
};
// False without a text or without a caret row.
bool FindFormulaCaret(CParagraph* text, FormulaCaret& caret);
// A caret row of full size (body text or a main box, not a script).
bool IsFullSizeRow(const CElementRow* row);

bool CanInsertAtCaret(CParagraph* text);
bool CanInsertElementAtCaret(CParagraph* text);
bool CanStartElementAtCaret(CParagraph* text);
bool IsCaretInFence(CParagraph* text);
bool IsCaretInOverDecoration(CParagraph* text);
bool IsCaretInUnderDecoration(CParagraph* text);
bool IsCaretInAccent(CParagraph* text);
bool IsCaretOnGlyph(CParagraph* text);
bool IsCaretOffMarks(CParagraph* text);
bool IsCaretInFraction(CParagraph* text);
bool IsCaretInRadical(CParagraph* text);
bool IsCaretInRadicalWithIndex(CParagraph* text);

// The nine script slots in palette order: pre-scripts, scripts and limits, each upper,
// lower and both.
constexpr int kScriptSlotKinds = 9;
// Adding slot k: true with a selection; without one the caret element is not a mark or
// placeholder and, when it already is a structure of the family, lacks the slot.
bool CanAddScriptSlot(CParagraph* text, int k);
// Removing slot k: false with a selection; the caret element is a structure of the family
// holding the slot (both slots for the pairs).
bool CanRemoveScriptSlot(CParagraph* text, int k);
// Any of the nine.
bool CanAddAnyScriptSlot(CParagraph* text);
bool CanRemoveAnyScriptSlot(CParagraph* text);
