// The page's formula templates and the caret predicates the palettes and the formula tool
// window ask before they offer a template.
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/EqRadical.h"
#include "control/formula/EqScripts.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/formula/PinyinElement.h"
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

// The climb from an element to the structure of the code around it: the element itself
// when it has the code (unless the climb starts from its row), else the structure owning
// each formula row on the way up. The row of the found structure that held the climb goes
// to box (null when the element itself was the structure). Body text ends the climb.
CInlineElement* Climb(CInlineElement* element, WORD code, bool fromRow, CElementRow** box) {
    CElementRow* held = nullptr;
    for (CInlineElement* e = element; e;) {
        if (!(fromRow && e == element) && e->GetCode() == code) {
            if (box) *box = held;
            return e;
        }
        auto* row = dynamic_cast<CElementRow*>(e->GetParent());
        if (!row || !row->IsFormulaRow()) return nullptr;
        held = row;
        e = dynamic_cast<CInlineElement*>(row->GetParent());
    }
    return nullptr;
}

// The caret element when it is a script structure of the code, else null.
CEqScriptFamily* ScriptsAtCaret(const CaretPlace& place, WORD code) {
    if (place.selection || !place.next || place.next->GetCode() != code) return nullptr;
    return dynamic_cast<CEqScriptFamily*>(place.next);
}

// Adding the upper or lower slot (both for the pair) to a structure of the code.
bool CanAddScriptSlot(CQivPage* page, WORD code, bool upper, bool lower) {
    CaretPlace place;
    if (!FindCaret(page, place)) return false;
    if (place.selection) return true;
    if (IsMarkOrPlaceholder(place.next)) return false;
    CEqScriptFamily* family = ScriptsAtCaret(place, code);
    if (!family) return true;
    if (upper && lower) return false;
    return upper ? !family->upper : !family->lower;
}

bool CanRemoveScriptSlot(CQivPage* page, WORD code, bool upper, bool lower) {
    CaretPlace place;
    if (!FindCaret(page, place)) return false;
    CEqScriptFamily* family = ScriptsAtCaret(place, code);
    return family && (!upper || family->upper) && (!lower || family->lower);
}

// A row command of the structure around the caret, never with a selection.
bool CanRunRowCommand(CQivPage* page, FormulaRowCommand command) {
    CaretPlace place;
    return FindCaret(page, place) && !place.selection && CanRunFormulaRowCommand(place.text, command);
}

}  // namespace

CInlineElement* CQivPage::FindEnclosingStructure(WORD code) {
    CaretPlace place;
    if (!FindCaret(this, place) || place.selection) return nullptr;
    return Climb(place.next, code, false, nullptr);
}

CInlineElement* CQivPage::FindStructureAroundCaret(WORD code) {
    CaretPlace place;
    if (!FindCaret(this, place) || place.selection) return nullptr;
    return Climb(place.next, code, true, nullptr);
}

bool CQivPage::IsCaretOffMarks() {
    CaretPlace place;
    return FindCaret(this, place) && (place.selection || !IsMarkOrPlaceholder(place.next));
}

bool CQivPage::IsCaretInFraction() {
    return CaretBefore(this, kCodeFraction);
}

bool CQivPage::IsCaretInRadical() {
    return CaretBefore(this, kCodeRadical);
}

bool CQivPage::IsCaretInRadicalWithIndex() {
    CaretPlace place;
    if (!FindCaret(this, place) || place.selection) return false;
    auto* radical = dynamic_cast<CEqRadical*>(place.next);
    return radical && radical->index;
}

// clang-format off
bool CQivPage::CanAddPreSuperscript() { return CanAddScriptSlot(this, kCodePreScripts, true, false); }
bool CQivPage::CanAddPreSubscript() { return CanAddScriptSlot(this, kCodePreScripts, false, true); }
bool CQivPage::CanAddPreScripts() { return CanAddScriptSlot(this, kCodePreScripts, true, true); }
bool CQivPage::CanAddSuperscript() { return CanAddScriptSlot(this, kCodeScripts, true, false); }
bool CQivPage::CanAddSubscript() { return CanAddScriptSlot(this, kCodeScripts, false, true); }
bool CQivPage::CanAddScripts() { return CanAddScriptSlot(this, kCodeScripts, true, true); }
bool CQivPage::CanAddUpperLimit() { return CanAddScriptSlot(this, kCodeLimits, true, false); }
bool CQivPage::CanAddLowerLimit() { return CanAddScriptSlot(this, kCodeLimits, false, true); }
bool CQivPage::CanAddLimits() { return CanAddScriptSlot(this, kCodeLimits, true, true); }
bool CQivPage::CanRemovePreSuperscript() { return CanRemoveScriptSlot(this, kCodePreScripts, true, false); }
bool CQivPage::CanRemovePreSubscript() { return CanRemoveScriptSlot(this, kCodePreScripts, false, true); }
bool CQivPage::CanRemovePreScripts() { return CanRemoveScriptSlot(this, kCodePreScripts, true, true); }
bool CQivPage::CanRemoveSuperscript() { return CanRemoveScriptSlot(this, kCodeScripts, true, false); }
bool CQivPage::CanRemoveSubscript() { return CanRemoveScriptSlot(this, kCodeScripts, false, true); }
bool CQivPage::CanRemoveScripts() { return CanRemoveScriptSlot(this, kCodeScripts, true, true); }
bool CQivPage::CanRemoveUpperLimit() { return CanRemoveScriptSlot(this, kCodeLimits, true, false); }
bool CQivPage::CanRemoveLowerLimit() { return CanRemoveScriptSlot(this, kCodeLimits, false, true); }
bool CQivPage::CanRemoveLimits() { return CanRemoveScriptSlot(this, kCodeLimits, true, true); }

bool CQivPage::CanAddMatrixRow() { return CanRunRowCommand(this, FormulaRowCommand::kMatrixAddRow); }
bool CQivPage::CanDeleteMatrixRow() { return CanRunRowCommand(this, FormulaRowCommand::kMatrixRemoveRow); }
bool CQivPage::CanAddMatrixColumn() { return CanRunRowCommand(this, FormulaRowCommand::kMatrixAddColumn); }
bool CQivPage::CanDeleteMatrixColumn() { return CanRunRowCommand(this, FormulaRowCommand::kMatrixRemoveColumn); }
bool CQivPage::CanAddColumnCalcRow() { return CanRunRowCommand(this, FormulaRowCommand::kColumnCalcAddRow); }
bool CQivPage::CanRemoveColumnCalcRow() { return CanRunRowCommand(this, FormulaRowCommand::kColumnCalcRemoveRow); }
bool CQivPage::CanAddLongDivisionRows() { return CanRunRowCommand(this, FormulaRowCommand::kLongDivisionAddRows); }
bool CQivPage::CanRemoveLongDivisionRows() { return CanRunRowCommand(this, FormulaRowCommand::kLongDivisionRemoveRows); }
bool CQivPage::CanAddShortDivisionRow() { return CanRunRowCommand(this, FormulaRowCommand::kShortDivisionAddRow); }
bool CQivPage::CanRemoveShortDivisionRow() { return CanRunRowCommand(this, FormulaRowCommand::kShortDivisionRemoveRow); }
bool CQivPage::CanAddBraceGroupRow() { return CanRunRowCommand(this, FormulaRowCommand::kBraceGroupAddRow); }
bool CQivPage::CanRemoveBraceGroupRow() { return CanRunRowCommand(this, FormulaRowCommand::kBraceGroupRemoveRow); }
// clang-format on

bool CQivPage::CanAddScriptBox() {
    return CanAddPreSuperscript() || CanAddPreSubscript() || CanAddPreScripts() || CanAddSuperscript() ||
           CanAddSubscript() || CanAddScripts() || CanAddUpperLimit() || CanAddLowerLimit() || CanAddLimits();
}

bool CQivPage::CanRemoveScriptBox() {
    return CanRemovePreSuperscript() || CanRemovePreSubscript() || CanRemovePreScripts() || CanRemoveSuperscript() ||
           CanRemoveSubscript() || CanRemoveScripts() || CanRemoveUpperLimit() || CanRemoveLowerLimit() ||
           CanRemoveLimits();
}

bool CQivPage::CanAddColumnCalcRule() {
    return CanRunRowCommand(this, FormulaRowCommand::kColumnCalcAddRule);
}

bool CQivPage::CanRemoveColumnCalcRule() {
    return CanRunRowCommand(this, FormulaRowCommand::kColumnCalcRemoveRule);
}

void CQivPage::InsertDateField(int style) {
    RunTextCommand([&](CParagraph* text) { text->InsertDateField(style); });
}

namespace {

bool IsCjkCharacter(const CInlineElement* element) {
    return element && element->GetCode() == kRoleCjk;
}

// Without a selection: the element at the caret is annotated (shown: -1 either way, else
// whether its character must be shown or hidden).
bool CaretOnAnnotated(const CaretPlace& place, int shown) {
    auto* annotated = dynamic_cast<CPinyinElement*>(place.next);
    return annotated && (shown < 0 || (annotated->characterShown != 0) == (shown != 0));
}

}  // namespace

bool CQivPage::CanAddPinyin() {
    CaretPlace place;
    if (!FindCaret(this, place) || !FullSizeRow(place.row)) return false;
    return place.selection ? place.text->CanAddPinyin() : CPinyinElement::IsChineseCharacter(place.next);
}

bool CQivPage::CanRemovePinyin() {
    CaretPlace place;
    if (!FindCaret(this, place)) return false;
    return place.selection ? place.text->CanRemovePinyin() : CaretOnAnnotated(place, -1);
}

bool CQivPage::CanShowPinyin() {
    CaretPlace place;
    if (!FindCaret(this, place)) return false;
    return place.selection ? place.text->CanShowPinyin() : CaretOnAnnotated(place, 0);
}

bool CQivPage::CanHidePinyin() {
    CaretPlace place;
    if (!FindCaret(this, place)) return false;
    return place.selection ? place.text->CanHidePinyin() : CaretOnAnnotated(place, 1);
}

void CQivPage::AddPinyin(const CPinyinDict* dictionary) {
    CaretPlace place;
    if (!FindCaret(this, place)) return;
    if (place.selection ? !place.text->CanAddPinyin() : !IsCjkCharacter(place.next)) return;
    RunTextCommand([&](CParagraph* text) { text->AddPinyin(dictionary); });
}

void CQivPage::RemovePinyin() {
    RunTextCommand([](CParagraph* text) { text->RemovePinyin(); });
}

void CQivPage::ShowPinyin() {
    RunTextCommand([](CParagraph* text) { text->ShowPinyin(); });
}

void CQivPage::HidePinyin() {
    RunTextCommand([](CParagraph* text) { text->HidePinyin(); });
}

void CQivPage::RunTextCommand(const std::function<void(CParagraph*)>& operation) {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) return;
    PushUndo();
    operation(text);
    RelayoutActiveOwner(text, 0);
    if (CQivDoc* document = GetDoc()) document->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

void CQivPage::InsertFormula36002(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36002(upper, lower); });
}

void CQivPage::InsertFormula36005(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36005(upper, lower); });
}

void CQivPage::InsertFormula36008(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36008(upper, lower); });
}

void CQivPage::InsertFormula40000(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40000(id); });
}

void CQivPage::InsertFormula40100(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40100(id); });
}

void CQivPage::InsertFormula40200(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40200(id); });
}

void CQivPage::InsertFormula40261(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40261(id); });
}

void CQivPage::InsertFormula40271(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40271(id); });
}

void CQivPage::InsertFormula36011(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36011(upper, lower); });
}

void CQivPage::InsertFormula36014(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36014(upper, lower); });
}

void CQivPage::InsertFormula36017(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36017(upper, lower); });
}

void CQivPage::InsertFormula36201() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36201(); });
}

void CQivPage::InsertFormula36210(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36210(id); });
}

void CQivPage::InsertFormula36241(bool withIndex) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36241(withIndex); });
}

void CQivPage::InsertFormula36246() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36246(); });
}

void CQivPage::InsertFormula36250(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36250(id); });
}

void CQivPage::InsertFormula36202() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36202(); });
}

void CQivPage::InsertFormula36203() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36203(); });
}

void CQivPage::InsertFormula36243(bool withIndex) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36243(withIndex); });
}

void CQivPage::InsertFormula40281(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40281(id); });
}

void CQivPage::InsertFormula40285(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40285(id); });
}

void CQivPage::InsertFormula36021(bool upper, bool lower) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36021(upper, lower); });
}

void CQivPage::InsertFormula36137() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36137(); });
}

void CQivPage::InsertFormula36205() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36205(); });
}

void CQivPage::InsertFormula38001(int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula38001(kind); });
}

void CQivPage::InsertFormula38035() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula38035(); });
}

void CQivPage::InsertFormula45000(const CString& name) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula45000(name); });
}

void CQivPage::InsertFormula36471(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36471(id); });
}

void CQivPage::InsertFormula42000(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42000(text, id, true); });
}

void CQivPage::InsertFormula42100(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42100(text, id); });
}

void CQivPage::InsertFormula42210(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42210(text, id, true); });
}

void CQivPage::InsertFormula42400(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42400(text, id); });
}

void CQivPage::InsertFormula42500(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42500(text, id); });
}

void CQivPage::InsertFormula42800(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42800(text, id); });
}

void CQivPage::InsertFormula42850(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula42850(text, id); });
}

void CQivPage::InsertFormula43000(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula43000(text, id); });
}

void CQivPage::InsertFormula43100(UINT id) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula43100(text, id); });
}

void CQivPage::InsertFormula43222(int shellCount) {
    RunTextCommand([&](CParagraph* text) { ::InsertFormula43222(text, shellCount); });
}

void CQivPage::InsertFormula43229() {
    if (CanAddAtomShell()) RunTextCommand([&](CParagraph* text) { ::InsertFormula43229(text); });
}

void CQivPage::InsertFormula43230() {
    if (CanRemoveAtomShell()) RunTextCommand([&](CParagraph* text) { ::InsertFormula43230(text); });
}

bool CQivPage::CanAddAtomShell() {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    return text && ::CanAddAtomShell(text);
}

bool CQivPage::CanRemoveAtomShell() {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    return text && ::CanRemoveAtomShell(text);
}
