// Building formulas in code: the one way templates, palettes, the calculator and tests
// make a structure.
//
//   CElementRow* row = text->BeginStructureInsert();            // the caret row
//   auto* f = NewStructure<CEqFraction>(row, text->GetCurrentCharFormat());
//   f->Init();                                                    // empty boxes at the row's levels
//   AppendText(f->numerator, L"1");
//   auto* r = NewStructure<CEqRadical>(f->denominator, f->format); // nested: built for its box
//   r->Init(false);
//   AppendElement(f->denominator, r);
//   text->InsertStructure(f, f->numerator);                       // caret at index 1 of the box
//
// A structure is always made for the row that will hold it, because its boxes take their
// size levels from that row (body level for main boxes, script level for scripts, labels
// and indexes). Each class's Init (MakeEmpty for the bra-ket) makes its boxes empty:
// placeholder and end mark in the structure's format.
#pragma once
#include <functional>
#include "control/formula/EqAccent.h"
#include "control/formula/EqAtomDiagram.h"
#include "control/formula/EqBraKet.h"
#include "control/formula/EqBraceGroup.h"
#include "control/formula/EqColumnCalc.h"
#include "control/formula/EqDecoration.h"
#include "control/formula/EqDivision.h"
#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqLabeledArrow.h"
#include "control/formula/EqMatrix.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/EqRadical.h"
#include "control/formula/EqScripts.h"
#include "control/formula/EqSetMapping.h"
#include "control/formula/EqText.h"
#include "control/text/Paragraph.h"

// A new structure of class T for the row, in the format, not yet inserted and without
// boxes (call its Init).
template <class T>
T* NewStructure(CElementRow* row, const CCharFormat& format) {
    auto* structure = new T(row ? row->GetDocument() : nullptr, row);
    structure->format = format;
    return structure;
}

// Inserts the element before the row's end mark; the element must have been made for the
// row.
void AppendElement(CElementRow* row, CInlineElement* element);
// Inserts the characters before the row's end mark in the format (the format's face for
// Latin text, "SimSun" for Chinese).
void AppendText(CElementRow* row, const wchar_t* text, const CCharFormat& format);
// A text run (function name, unit) or a large operator for the row.
CEqText* NewTextRun(CElementRow* row, const CCharFormat& format, const wchar_t* text);
CEqBigOperator* NewBigOperator(CElementRow* row, const CCharFormat& format, uint16_t symbol);
// An accent over a new character element of the letter.
CEqAccent* NewAccent(CElementRow* row, const CCharFormat& format, uint16_t kind, wchar_t letter);
// The row that holds the text's caret; null when it is not found.
inline CElementRow* CaretRowOf(CParagraph& text) {
    return text.FindRow(text.GetCaretPos());
}
// The first box of a structure (where a new structure takes the caret), null for one
// without boxes.
CElementRow* FirstBoxOf(CInlineElement* structure);

// --- templates ----------------------------------------------------------------------------
// The ready-made characters of a template slot are written as a string, one element a
// character, each given its element code by what it is: digits 0xFF17; Latin letters and
// the letters U+0192, U+03C0, U+0394 0xFF14; "(" 0xFF16; ")" 0xFF15; a space 0xFF13; CJK
// characters 0xFF1A (in the edit state's CJK face); operators and other symbols 0xFF22. A
// code of the symbol fonts is written as TemplateSymbol(code) and becomes an 0xFF21
// element. Every element takes the format with the edit state's Latin face.
constexpr wchar_t kTemplateSymbolBase = 0xF000;
constexpr wchar_t TemplateSymbol(int code) {
    return (wchar_t)(kTemplateSymbolBase + code);
}
void AppendTemplateText(CElementRow* slot, const wchar_t* text, const CCharFormat& format);
// One ready-made character for the row (written as for AppendTemplateText), not inserted.
CInlineElement* NewTemplateChar(CElementRow* row, wchar_t c, const CCharFormat& format);

// What one template builds: a structure of the element code whose slots, in the order the
// structure lists them (GetBoxes), hold the strings; a null string leaves an optional slot
// (script, limit, index) out, an empty one leaves the slot empty. Kinds: pre-scripts,
// scripts, limits and the evaluation bar (base, upper, lower), fraction (numerator,
// denominator), radical (radicand, index), over and under decorations (the slot; variant:
// the decoration kind), labelled arrow (above, below; variant: the arrow kind).
struct TemplateRecipe {
    WORD kind = 0;
    const wchar_t* slots[3] = {};
    uint16_t variant = 0;
};
// The structure for the row, not yet inserted; null for a kind it does not know.
CInlineElement* BuildTemplate(CElementRow* row, const CCharFormat& format, const TemplateRecipe& recipe);
// Where a new template puts the caret: the first slot that holds nothing, the slots taken
// in the structure's order and a nested structure's slots before its outer one's; null when
// every slot holds something.
CElementRow* FirstEmptySlot(CInlineElement* structure);
// Builds the template at the text's caret (a selection is deleted first) and moves the caret
// into its first empty slot, or after it.
void InsertTemplate(CParagraph* text, const TemplateRecipe& recipe);
// Wrapping: builds the template and moves the selection, or the element after the caret,
// into its slot of that index (in the structure's order, from 0) after the placeholder;
// the structure stands where the wrapped text began, the caret just before it. Null, with
// nothing changed, when there is nothing to wrap. The text is not laid out again.
CInlineElement* WrapInTemplate(CParagraph* text, const TemplateRecipe& recipe, int slot);
// The same for a structure that make builds, with its boxes, for the caret row in the
// text's format.
using StructureMaker = std::function<CInlineElement*(CElementRow* row, const CCharFormat& format)>;
CInlineElement* WrapInStructure(CParagraph* text, const StructureMaker& make, int slot);
// Dissolving: the content of the kept slot of the structure after the caret takes the
// structure's place (placeholders and end marks dropped) and the structure goes; the caret
// ends after the kept content. The text is not laid out again.
void DissolveAtCaret(CParagraph* text, CElementRow* kept);
