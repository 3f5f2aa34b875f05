// Accents over the letter or glyph after the caret: the accent takes the element in its
// place and gives it back when taken off. Nothing else is wrapped or unwrapped.
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaTemplates.h"

void InsertFormula38001(CParagraph& text, int kind) {
    int index = 0;
    CInlineElement* element = text.GetCaretElement(index);
    CElementRow* row = CaretRowOf(text);
    if (!element || !row || kind < 1 || kind > 34) return;
    const WORD code = element->GetCode();
    if (code != 0xFF14 && code != 0xFF1A && code != 0xFF21) return;
    auto* accent = NewStructure<CEqAccent>(row, text.GetCurrentCharFormat());
    row->RemoveAt(index);
    element->x = 0;
    element->y = 0;
    accent->Init((uint16_t)kind, element);
    accent->Measure();
    row->InsertAt(index, accent);
    text.Relayout(0);
}

void InsertFormula38035(CParagraph& text) {
    int index = 0;
    auto* accent = dynamic_cast<CEqAccent*>(text.GetCaretElement(index));
    CElementRow* row = CaretRowOf(text);
    if (!accent || !row || !accent->child) return;
    CInlineElement* element = accent->child;
    accent->child = nullptr;
    element->SetParent(row);
    row->DeleteChild(accent);
    element->Measure();
    row->InsertAt(index, element);
    text.Relayout(0);
}
