/*
 * Writes calculator values and error messages into the result line's element rows. WriteCalcValue
 * is the one writer shared with the calculation tree. It advances the row index past each item it
 * writes: integers and reals as text, fractions as a sign, whole digits and a fraction structure.
 * The line's own methods write at the caret of the current caret row, which moves the caret index
 * on, then lay the line out again.
 */
#include "control/tools/CalcResultRow.h"

#include "control/base/LangBinding.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/res/StringIds.h"
#include "control/tools/CalcEvaluator.h"
#include "control/tools/CalcRowOps.h"

namespace {

constexpr wchar_t kResultMinusSign = 0x2212;

// Each box gets its digits at index 1 after InitEmpty. The fraction is measured before insertion,
// and index then points past it.
void InsertFractionAt(CElementRow* row, int& index, int64_t numerator, int64_t denominator) {
    auto fraction = new CEqFraction(row->GetDocument(), row);
    int64_t parts[2] = {numerator, denominator};
    CFormulaBox** boxes[2] = {&fraction->numerator, &fraction->denominator};
    for (int k = 0; k < 2; ++k) {
        auto box = new CFormulaBox(row->GetDocument(), fraction, row->GetBodyLevel());
        box->InitEmpty(CCharFormat());
        int at = 1;
        InsertCalcText(*box, at, CCalcNumber::FormatInteger(parts[k]).GetString(), CCharFormat());
        *boxes[k] = box;
    }
    fraction->Measure();
    row->InsertAt(index++, fraction);
}

}  // namespace

void WriteCalcValue(CElementRow* row, int& index, const CCalcNumber& value, bool asReal) {
    const CCharFormat format;
    switch (value.kind) {
    case CCalcNumber::kInteger:
        InsertCalcText(*row, index, CCalcNumber::FormatInteger(value.integer).GetString(), format);
        break;
    case CCalcNumber::kReal:
    case CCalcNumber::kPiReal:
        InsertCalcText(*row, index, CCalcNumber::FormatReal(value.real).GetString(), format);
        break;
    case CCalcNumber::kFraction:
        // ToReal ignores the sign, so a negative fraction always starts with this character.
        // Example: -7/3 writes the sign, then "2" and 1/3, or "2.333333" as a real.
        if (value.sign == -1) InsertCalcChar(*row, index, kResultMinusSign, format);
        if (asReal) {
            InsertCalcText(*row, index, CCalcNumber::FormatReal(CCalcNumber::ToReal(value)).GetString(), format);
            break;
        }
        if (value.whole != 0) InsertCalcText(*row, index, CCalcNumber::FormatInteger(value.whole).GetString(), format);
        InsertFractionAt(row, index, value.numerator, value.denominator);
        break;
    default: break;
    }
}

CCalcResultRow::CCalcResultRow(CCalcMain* frame, CDocContext* document, int32_t width, int32_t height)
    : CCalcRow(frame, document, width, height) {}

// Frees any calculation-tree scaffold still held.
CCalcResultRow::~CCalcResultRow() {
    DeleteScaffold();
}

void CCalcResultRow::InsertFraction(int64_t numerator, int64_t denominator) {
    if (CElementRow* row = GetCaretRow()) InsertFractionAt(row, caret.index, numerator, denominator);
    Layout();
}

void CCalcResultRow::WriteNumber(const CCalcNumber& value, bool asReal) {
    if (CElementRow* row = GetCaretRow()) WriteCalcValue(row, caret.index, value, asReal);
    Layout();
}

// Operands of the error are written as exact values (asReal false), each after its language label.
void CCalcResultRow::WriteError() {
    const CalcErrorState& error = GetCalcError();
    InsertText(LoadLangString(IDS_CALC_ERROR));
    switch (error.kind) {
    case kCalcErrorZeroDenominator:
        InsertText(LoadLangString(IDS_CALC_INVALID_FRACTION));
        InsertText(LoadLangString(IDS_CALC_NUMERATOR));
        WriteNumber(error.first, false);
        InsertText(L"); ");
        InsertText(LoadLangString(IDS_CALC_DENOMINATOR));
        WriteNumber(error.second, false);
        InsertText(L")");
        break;
    case kCalcErrorNegative:
        InsertText(LoadLangString(IDS_CALC_NEGATIVE_DIFFERENCE));
        WriteNumber(error.first, false);
        InsertText(L"-");
        WriteNumber(error.second, false);
        break;
    case kCalcErrorDivision:
        InsertText(LoadLangString(IDS_CALC_INVALID_DIVISION));
        InsertText(LoadLangString(IDS_CALC_DIVIDEND));
        WriteNumber(error.first, false);
        InsertText(L"); ");
        InsertText(LoadLangString(IDS_CALC_DIVISOR));
        WriteNumber(error.second, false);
        InsertText(L")");
        break;
    default: break;
    }
}
