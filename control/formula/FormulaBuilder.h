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
// The first box of a structure (where a new structure takes the caret), null for one
// without boxes.
CElementRow* FirstBoxOf(CInlineElement* structure);
