// Accents over the letter or glyph after the caret: the accent takes the element in its
// place and gives it back when taken off. Nothing else is wrapped or unwrapped.
#include "control/formula/FormulaBuilder.h"

void CParagraph::InsertFormula38001(int kind) {
    int index = 0;
    CInlineElement* element = GetCaretElement(index);
    CElementRow* row = CaretRow();
    if (!element || !row || kind < 1 || kind > 34) return;
    const WORD code = element->GetCode();
    if (code != 0xFF14 && code != 0xFF1A && code != 0xFF21) return;
    auto* accent = NewStructure<CEqAccent>(row, m_charFormat);
    row->RemoveAt(index);
    element->x = 0;
    element->y = 0;
    accent->Init((uint16_t)kind, element);
    accent->Measure();
    row->InsertAt(index, accent);
    Relayout(0);
}

void CParagraph::InsertFormula38035() {
    int index = 0;
    auto* accent = dynamic_cast<CEqAccent*>(GetCaretElement(index));
    CElementRow* row = CaretRow();
    if (!accent || !row || !accent->child) return;
    CInlineElement* element = accent->child;
    accent->child = nullptr;
    element->SetParent(row);
    row->DeleteChild(accent);
    element->Measure();
    row->InsertAt(index, element);
    Relayout(0);
}
