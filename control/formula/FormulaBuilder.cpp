#include "control/formula/FormulaBuilder.h"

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

CElementRow* FirstBoxOf(CInlineElement* structure) {
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    return boxes.empty() ? nullptr : boxes[0];
}
