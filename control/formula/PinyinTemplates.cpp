// Chinese reading annotation: a CJK character gives way to an annotated character that
// takes it over with its reading from the pinyin dictionary, and comes back when the
// annotation is removed. Each replacement keeps the row's element count.
#include <algorithm>
#include "control/formula/PinyinTemplates.h"

#include "control/base/PinyinDict.h"
#include "control/base/UserPort.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/PinyinElement.h"

namespace {

// The elements a reading command acts on: the selected ones of the caret's row, or the
// one at the caret; (row null when the caret's row is not found).
struct Targets {
    // Null when the caret's row is not found; each loop over targets checks it.
    CElementRow* row = nullptr;
    // Half-open range of element indices in row.
    int from = 0, to = 0;
};

Targets TargetsOf(CParagraph* text, CElementRow* row) {
    Targets targets;
    targets.row = row;
    if (!row) return targets;
    // Clamped to the row: a range of -1 to 7 in a row of 5 elements becomes 0 to 5.
    text->GetSelectionRange(targets.from, targets.to);
    targets.from = std::max(targets.from, 0);
    targets.to = std::min(targets.to, row->GetCount());
    return targets;
}

template <class Test>
bool AnyTarget(CParagraph* text, CElementRow* row, Test test) {
    const Targets t = TargetsOf(text, row);
    // A null row ends the loop at once, so the answer is false.
    for (int i = t.from; t.row && i < t.to; ++i)
        if (test(t.row->GetAt(i))) return true;
    return false;
}

template <class Apply>
void ForEachAnnotated(CParagraph* text, CElementRow* row, Apply apply) {
    const Targets t = TargetsOf(text, row);
    for (int i = t.from; t.row && i < t.to; ++i)
        if (auto* element = dynamic_cast<CPinyinElement*>(t.row->GetAt(i))) apply(t.row, i, element);
}

void Annotate(CElementRow* row, int index, const CCharFormat& format, const CString& reading) {
    // The new element takes the caret's format; SetReading uses the character's own format for the
    // reading.
    auto* annotated = NewStructure<CPinyinElement>(row, format);
    // The character leaves the row and the annotation takes its slot at the same index, so the
    // count and the caller's loop bounds stay valid.
    CInlineElement* character = row->RemoveAt(index);
    annotated->Init(character);
    annotated->SetReading(reading);
    annotated->Measure();
    row->InsertAt(index, annotated);
}

}  // namespace

bool CanAddPinyin(CParagraph& text) {
    // Each check needs a selection, although the commands themselves also act on the caret's
    // element without one.
    return text.HasSelection() && AnyTarget(&text, CaretRowOf(text), CPinyinElement::IsChineseCharacter);
}

bool CanRemovePinyin(CParagraph& text) {
    return text.HasSelection() &&
           AnyTarget(&text, CaretRowOf(text), [](CInlineElement* e) { return e->m_kind == kCodePinyin; });
}

bool CanShowPinyin(CParagraph& text) {
    return text.HasSelection() && AnyTarget(&text, CaretRowOf(text), [](CInlineElement* e) {
               auto* annotated = dynamic_cast<CPinyinElement*>(e);
               return annotated && !annotated->characterShown;
           });
}

bool CanHidePinyin(CParagraph& text) {
    return text.HasSelection() && AnyTarget(&text, CaretRowOf(text), [](CInlineElement* e) {
               auto* annotated = dynamic_cast<CPinyinElement*>(e);
               return annotated && annotated->characterShown;
           });
}

void AddPinyin(CParagraph& text, const CPinyinDict* dictionary) {
    const Targets t = TargetsOf(&text, CaretRowOf(text));
    if (!t.row || !dictionary) return;
    const bool selection = text.HasSelection();
    for (int i = t.from; i < t.to; ++i) {
        CInlineElement* element = t.row->GetAt(i);
        // Only CJK character elements with at least one reading are annotated; the rest are passed
        // over.
        if (element->m_kind != kRoleCjk) continue;
        auto* character = dynamic_cast<CCharElement*>(element);
        if (!character) continue;
        CPinyinEntryList readings;
        const int count = dictionary->Lookup(character->ch, readings);
        if (count == 0) continue;
        int chosen = 0;
        if (count > 1) {
            // The annotations made so far show while the user chooses.
            if (selection) text.Relayout(0);
            // Cancel leaves the loop, but the Relayout after it still runs for what was already
            // annotated.
            if (!GetUserPort().ChooseReading(readings, chosen)) break;
            // An index outside the list falls back to the first reading.
            if (chosen < 0 || chosen >= count) chosen = 0;
        }
        Annotate(t.row, i, text.GetCurrentCharFormat(), readings.GetAt(chosen)->reading);
    }
    text.Relayout(0);
}

void RemovePinyin(CParagraph& text) {
    ForEachAnnotated(&text, CaretRowOf(text), [](CElementRow* row, int index, CPinyinElement* annotated) {
        // Released first, because deleting the annotation would otherwise delete the character
        // too.
        CInlineElement* character = annotated->ReleaseCharacter();
        if (!character) return;
        // Reparented to the row before the annotation is removed and deleted, then measured and
        // put back at the same index.
        character->SetParent(row);
        row->RemoveAt(index);
        delete annotated;
        character->Measure();
        row->InsertAt(index, character);
    });
    text.Relayout(0);
}

void ShowPinyin(CParagraph& text) {
    ForEachAnnotated(&text, CaretRowOf(text),
                     [](CElementRow*, int, CPinyinElement* annotated) { annotated->characterShown = 1; });
    text.Relayout(0);
}

void HidePinyin(CParagraph& text) {
    ForEachAnnotated(&text, CaretRowOf(text),
                     [](CElementRow*, int, CPinyinElement* annotated) { annotated->characterShown = 0; });
    text.Relayout(0);
}
