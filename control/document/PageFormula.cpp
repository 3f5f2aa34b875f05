// The page's formula templates and the caret predicates the palettes and the formula tool
// window ask before they offer a template.
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementRow.h"
#include "control/text/InlineElement.h"
#include "control/text/Paragraph.h"

namespace {

// The caret of the page's active text: the row it stands in, the element after it and
// whether there is a selection. False without an active text or a row.
struct CaretPlace {
    CParagraph* text = nullptr;
    CElementRow* row = nullptr;
    CInlineElement* next = nullptr;
    bool selection = false;
};

bool FindCaret(CQivPage* page, CaretPlace& place) {
    place.text = dynamic_cast<CParagraph*>(page->GetActiveText());
    if (!place.text) return false;
    place.row = place.text->FindRow(place.text->GetCaretPos());
    if (!place.row) return false;
    int index = 0;
    place.next = place.text->GetCaretElement(index);
    place.selection = place.text->HasSelection();
    return true;
}

bool IsMarkOrPlaceholder(const CInlineElement* element) {
    if (!element) return true;
    const WORD code = element->GetCode();
    return code == kCodePageBreak || code == kCodeEndMark || code == kCodeParaBreak || code == kCodePlaceholder;
}

bool FullSizeRow(const CElementRow* row) {
    return row->GetLevel() <= 1;
}

// No selection and the element after the caret has the code.
bool CaretBefore(CQivPage* page, WORD code) {
    CaretPlace place;
    return FindCaret(page, place) && !place.selection && place.next && place.next->GetCode() == code;
}

}  // namespace

bool CQivPage::CanInsertAtCaret() {
    CaretPlace place;
    return FindCaret(this, place) && FullSizeRow(place.row);
}

bool CQivPage::CanInsertElementAtCaret() {
    CaretPlace place;
    return FindCaret(this, place) && FullSizeRow(place.row) && (place.selection || !IsMarkOrPlaceholder(place.next));
}

bool CQivPage::CanStartElementAtCaret() {
    CaretPlace place;
    return FindCaret(this, place) && (place.selection || (!IsMarkOrPlaceholder(place.next) && FullSizeRow(place.row)));
}

bool CQivPage::IsCaretInFence() {
    return CaretBefore(this, kCodeFence);
}

bool CQivPage::IsCaretInOverDecoration() {
    return CaretBefore(this, kCodeOverDecoration);
}

bool CQivPage::IsCaretInUnderDecoration() {
    return CaretBefore(this, kCodeUnderDecoration);
}

bool CQivPage::IsCaretInAccent() {
    return CaretBefore(this, kCodeAccent);
}

bool CQivPage::IsCaretOnGlyph() {
    CaretPlace place;
    if (!FindCaret(this, place) || place.selection || !place.next || !FullSizeRow(place.row)) return false;
    const WORD code = place.next->GetCode();
    return code == 0xFF14 || code == 0xFF1A || code == 0xFF21;
}

namespace {

template <class Build>
void RunTemplate(CQivPage* page, Build build) {
    auto* text = dynamic_cast<CParagraph*>(page->GetActiveText());
    if (!text) return;
    page->PushUndo();
    build(text);
    page->RelayoutActiveOwner(text, 0);
    if (CQivDoc* document = page->GetDoc()) document->SetModifiedFlag();
    if (CDocumentHost* host = page->GetHost()) host->UpdateCaret();
}

}  // namespace

void CQivPage::InsertFormula36002(bool upper, bool lower) {
    RunTemplate(this, [&](CParagraph* text) { text->InsertFormula36002(upper, lower); });
}

void CQivPage::InsertFormula36005(bool upper, bool lower) {
    RunTemplate(this, [&](CParagraph* text) { text->InsertFormula36005(upper, lower); });
}

void CQivPage::InsertFormula36008(bool upper, bool lower) {
    RunTemplate(this, [&](CParagraph* text) { text->InsertFormula36008(upper, lower); });
}

void CQivPage::InsertFormula42000(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42000(text, id, true); });
}

void CQivPage::InsertFormula42100(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42100(text, id); });
}

void CQivPage::InsertFormula42210(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42210(text, id, true); });
}

void CQivPage::InsertFormula42400(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42400(text, id); });
}

void CQivPage::InsertFormula42500(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42500(text, id); });
}

void CQivPage::InsertFormula42800(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42800(text, id); });
}

void CQivPage::InsertFormula42850(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula42850(text, id); });
}

void CQivPage::InsertFormula43000(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula43000(text, id); });
}

void CQivPage::InsertFormula43100(UINT id) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula43100(text, id); });
}

void CQivPage::InsertFormula43222(int shellCount) {
    RunTemplate(this, [&](CParagraph* text) { ::InsertFormula43222(text, shellCount); });
}

void CQivPage::InsertFormula43229() {
    if (CanAddAtomShell()) RunTemplate(this, [&](CParagraph* text) { ::InsertFormula43229(text); });
}

void CQivPage::InsertFormula43230() {
    if (CanRemoveAtomShell()) RunTemplate(this, [&](CParagraph* text) { ::InsertFormula43230(text); });
}

bool CQivPage::CanAddAtomShell() {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    return text && ::CanAddAtomShell(text);
}

bool CQivPage::CanRemoveAtomShell() {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    return text && ::CanRemoveAtomShell(text);
}
