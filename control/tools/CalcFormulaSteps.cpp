// The formula steps of the result line: the expression once per operation, each time
// with the operation about to be performed in red, then the value.
#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/tools/CalcEvaluator.h"
#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcItem.h"
#include "control/tools/CalcResultRow.h"
#include "control/tools/CalcRowOps.h"

namespace {

// These are the colours for elements inside and outside the step's range on the step's row.
constexpr uint32_t kStepColour = 255;
constexpr uint32_t kPlainColour = 0;
const wchar_t kItemFace[] = L"Lucida Sans Unicode";
// Every step removes an operator, a percent sign or a power item; a line holds far fewer.
constexpr int kMaxSteps = 1000;

// Builds a character item with the target's document and the given code, character and format. The
// target owns it once it is inserted.
CCharElement* NewItem(CElementRow* target, WORD code, wchar_t ch, const CCharFormat& format) {
    auto item = new CCharElement(target->GetDocument(), target);
    item->m_kind = code;
    item->ch = ch;
    item->format = format;
    return item;
}

// Builds an empty box for structure at the target's body level. Callers fill it starting at index
// 1.
CFormulaBox* NewBox(CElementRow* target, CInlineElement* structure, const CCharFormat& format) {
    auto box = new CFormulaBox(target->GetDocument(), structure, target->GetBodyLevel());
    box->InitEmpty(format);
    return box;
}

}  // namespace

// Copies row's elements, except the end mark, into target from pos, advancing pos.index for each
// inserted element. Elements of codes not handled below are not copied. Fractions and fences are
// rebuilt with fresh boxes, and their box contents are copied recursively.
void BuildFormulaResult(CElementRow& row, CElementRow* target, CCharFormat format, CTextPos& pos, const CTextPos& from,
                        const CTextPos& to) {
    // Only the row holding the step is coloured; elements on other rows keep the colour of format.
    const bool stepRow = row.GetPath() == from.path;
    for (int i = row.GetStart(); i < row.GetCount() - 1; ++i) {
        CInlineElement* child = row.GetAt(i);
        CCharFormat f = format;
        if (stepRow) f.colour = i >= from.index && i <= to.index ? kStepColour : kPlainColour;
        const WORD code = child->m_kind;
        const wchar_t ch = static_cast<CCharElement*>(child)->ch;
        CInlineElement* copy = nullptr;
        if ((code >= 131 && code <= 134) || code == 136 || code == 137) {
            copy = NewItem(target, code, ch, f);
        } else if (code == 135) {
            // Pi is written as the four items 3, point, 1 and 4. In the scratch copy, later steps
            // therefore evaluate it as that literal.
            for (wchar_t c : {L'3', L'.', L'1', L'4'})
                target->InsertAt(pos.index++, NewItem(target, c == L'.' ? 133 : 132, c, f));
        } else if (code >= 138 && code <= 141) {
            f.face = kItemFace;
            copy = NewItem(target, code, ch, f);
        } else if (code == kCalcItemPower) {
            auto item = new CCalcItem(row.GetDocument(), target);
            item->ch = ch;
            item->format = f;
            copy = item;
        } else if (code == kCodeFraction) {
            auto source = static_cast<CEqFraction*>(child);
            auto fraction = new CEqFraction(row.GetDocument(), target);
            fraction->format = f;
            fraction->numerator = NewBox(target, fraction, f);
            fraction->denominator = NewBox(target, fraction, f);
            CTextPos n(1, fraction->numerator->GetPath()), d(1, fraction->denominator->GetPath());
            BuildFormulaResult(*source->numerator, fraction->numerator, f, n, from, to);
            BuildFormulaResult(*source->denominator, fraction->denominator, f, d, from, to);
            copy = fraction;
        } else if (code == kCodeFence) {
            auto source = static_cast<CEqFence*>(child);
            auto fence = new CEqFence(row.GetDocument(), target);
            fence->format = f;
            fence->leftKind = source->leftKind;
            fence->rightKind = source->rightKind;
            fence->box = NewBox(target, fence, f);
            CTextPos inner(1, fence->box->GetPath());
            BuildFormulaResult(*source->box, fence->box, f, inner, from, to);
            copy = fence;
        }
        if (copy) target->InsertAt(pos.index++, copy);
    }
}

// For 2+3x4 this writes =2+3x4 with 3x4 coloured, then =2+12 with 2+12 coloured. The third walk
// finds no operation and stops, and the last line is = followed by value.
void CCalcResultRow::WriteFormulaSteps(CCalcInputRow* input, const CCalcNumber& value) {
    const CCharFormat format;
    // work is a scratch copy of the input. Each step replaces one operation in it with its result.
    CCalcResultRow work(m_pFrame, m_pDocument, width, height);
    CTextPos start(0, work.GetPath());
    const CTextPos none(-1, CString());
    BuildFormulaResult(*input, &work, format, start, none, none);
    CTextPos out(0, m_path);
    for (int step = 0; step < kMaxSteps; ++step) {
        CCalcEvaluator ev;
        // Each step walks with a fresh evaluator that starts with the end marker.
        ev.PushOperator(0);
        CTextPos from, to;
        CCalcNumber result;
        if (!EvaluateStep(work, ev, from, to, result)) break;
        InsertCalcChar(*this, out.index, L'=', format);
        BuildFormulaResult(work, this, format, out, from, to);
        InsertCalcChar(*this, out.index, L'\r', format);
        CElementRow* row = work.FindRow(from);
        // The step's range must lie inside one row's elements before its end mark; otherwise the
        // loop stops.
        if (!row || from.index < row->GetStart() || to.index >= row->GetCount() - 1 || to.index < from.index) break;
        // Elements are deleted from the highest index down, so the lower indices stay valid.
        for (int i = to.index; i >= from.index; --i) row->DeleteAt(i);
        work.caret = from;
        // The result number is written where the removed operation began.
        work.WriteNumber(result, false);
    }
    // The final line holds value as passed in, not the last step's result.
    caret = out;
    InsertCalcChar(*this, caret.index, L'\r', format);
    InsertCalcChar(*this, out.index, L'=', format);
    WriteNumber(value, false);
}
