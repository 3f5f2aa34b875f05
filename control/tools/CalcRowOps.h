// The operations of calculator lines on element rows whose characters are calculator items
// (CharElement.h): items from typed characters, the check that runs before a line is
// evaluated with its colour marks, the copy into ordinary text, and the evaluations.
#pragma once
#include <windows.h>
#include "control/base/CharFormat.h"

class CCalcEvaluator;
class CCalcNumber;
class CCalcResultRow;
class CCharElement;
class CElementRow;
class CTextPos;

// An item of the row's document with the row as parent, not inserted: the item code by
// character, face "Lucida Sans Unicode".
CCharElement* CreateCalcChar(CElementRow& row, wchar_t c, CCharFormat format);
// Tab: four items; CR or LF: a paragraph mark; other control characters nothing; else one
// item. Inserted at the index, which advances; the result is the count inserted.
int InsertCalcChar(CElementRow& row, int& index, wchar_t c, CCharFormat format);
// Every character up to the NUL; CR directly followed by LF is one break.
int InsertCalcText(CElementRow& row, int& index, const wchar_t* text, CCharFormat format);
// Colour 0 for every element from the start to the end mark, in fraction and fence boxes
// too.
void ClearEvaluation(CElementRow& row);
// Colour 255 (red) for the elements from..to, both included.
void MarkError(CElementRow& row, int from, int to);
// Every content element is a digit item; true for an empty row.
bool IsAllDigits(CElementRow& row);
// The check before a line is evaluated: false after marking the faulty part red.
bool ValidateExpression(CElementRow& row);
// The line's content as ordinary text and formula elements at pos (which advances): a power
// item raises the digits before it in a script structure.
void CopyCalcToText(CElementRow& row, CElementRow* target, CTextPos& pos);

// Evaluates the row into the evaluator (which holds the end marker): true with the value
// left as its single operand; false with the calculator's error state telling why.
bool EvaluateRow(CElementRow& row, CCalcEvaluator& ev);
// Performs only the first operation the evaluation would perform: true with its element
// range and value; false when the row is a single value.
bool EvaluateStep(CElementRow& row, CCalcEvaluator& ev, CTextPos& from, CTextPos& to, CCalcNumber& result);
// EvaluateRow, building the result line's calculation tree on the way; write tells whether
// number literals go into the tree.
bool EvaluateInto(CElementRow& row, CCalcEvaluator& ev, CCalcResultRow* out, bool write);
// Copies the row's content into the target from pos.index on for the formula steps: the
// elements of the step range from..to red, the others of the row black.
void BuildFormulaResult(CElementRow& row, CElementRow* target, CCharFormat format, CTextPos& pos, const CTextPos& from,
                        const CTextPos& to);
