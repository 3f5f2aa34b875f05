// The page's formula commands and the caret predicates the palettes and the formula tool
// window ask before they offer a template.
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/FormulaCaret.h"
#include "control/formula/FormulaCommands.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/formula/PinyinElement.h"
#include "control/formula/PinyinTemplates.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementRow.h"
#include "control/text/InlineElement.h"
#include "control/text/Paragraph.h"

// Casts the page's active text to a paragraph, so it is null when nothing is active or the active
// text is another kind; every caret predicate and text command below starts from this result.
CParagraph* CQivPage::GetActiveParagraph() {
    return dynamic_cast<CParagraph*>(GetActiveText());
}

// clang-format off
bool CQivPage::CanInsertAtCaret() { return ::CanInsertAtCaret(GetActiveParagraph()); }
bool CQivPage::CanInsertElementAtCaret() { return ::CanInsertElementAtCaret(GetActiveParagraph()); }
bool CQivPage::CanStartElementAtCaret() { return ::CanStartElementAtCaret(GetActiveParagraph()); }
bool CQivPage::IsCaretInFence() { return ::IsCaretInFence(GetActiveParagraph()); }
bool CQivPage::IsCaretInOverDecoration() { return ::IsCaretInOverDecoration(GetActiveParagraph()); }
bool CQivPage::IsCaretInUnderDecoration() { return ::IsCaretInUnderDecoration(GetActiveParagraph()); }
bool CQivPage::IsCaretInAccent() { return ::IsCaretInAccent(GetActiveParagraph()); }
bool CQivPage::IsCaretOnGlyph() { return ::IsCaretOnGlyph(GetActiveParagraph()); }
bool CQivPage::IsCaretOffMarks() { return ::IsCaretOffMarks(GetActiveParagraph()); }

// The adders and removers pass the same slot numbers, 0 to 8, each method its own, so an adder and
// its remover ask about one slot.
bool CQivPage::CanAddPreSuperscript() { return CanAddScriptSlot(GetActiveParagraph(), 0); }
bool CQivPage::CanAddPreSubscript() { return CanAddScriptSlot(GetActiveParagraph(), 1); }
bool CQivPage::CanAddPreScripts() { return CanAddScriptSlot(GetActiveParagraph(), 2); }
bool CQivPage::CanAddSuperscript() { return CanAddScriptSlot(GetActiveParagraph(), 3); }
bool CQivPage::CanAddSubscript() { return CanAddScriptSlot(GetActiveParagraph(), 4); }
bool CQivPage::CanAddScripts() { return CanAddScriptSlot(GetActiveParagraph(), 5); }
bool CQivPage::CanAddUpperLimit() { return CanAddScriptSlot(GetActiveParagraph(), 6); }
bool CQivPage::CanAddLowerLimit() { return CanAddScriptSlot(GetActiveParagraph(), 7); }
bool CQivPage::CanAddLimits() { return CanAddScriptSlot(GetActiveParagraph(), 8); }
bool CQivPage::CanRemovePreSuperscript() { return CanRemoveScriptSlot(GetActiveParagraph(), 0); }
bool CQivPage::CanRemovePreSubscript() { return CanRemoveScriptSlot(GetActiveParagraph(), 1); }
bool CQivPage::CanRemovePreScripts() { return CanRemoveScriptSlot(GetActiveParagraph(), 2); }
bool CQivPage::CanRemoveSuperscript() { return CanRemoveScriptSlot(GetActiveParagraph(), 3); }
bool CQivPage::CanRemoveSubscript() { return CanRemoveScriptSlot(GetActiveParagraph(), 4); }
bool CQivPage::CanRemoveScripts() { return CanRemoveScriptSlot(GetActiveParagraph(), 5); }
bool CQivPage::CanRemoveUpperLimit() { return CanRemoveScriptSlot(GetActiveParagraph(), 6); }
bool CQivPage::CanRemoveLowerLimit() { return CanRemoveScriptSlot(GetActiveParagraph(), 7); }
bool CQivPage::CanRemoveLimits() { return CanRemoveScriptSlot(GetActiveParagraph(), 8); }
// The box forms ask about no single slot: whether any slot can be added or removed.
bool CQivPage::CanAddScriptBox() { return CanAddAnyScriptSlot(GetActiveParagraph()); }
bool CQivPage::CanRemoveScriptBox() { return CanRemoveAnyScriptSlot(GetActiveParagraph()); }
// clang-format on

namespace {

// The climb from an element to the structure of the code around it: the element itself
// when it has the code (unless the climb starts from its row), else the structure owning
// each formula row on the way up. Body text ends the climb.
CInlineElement* Climb(CInlineElement* element, WORD code, bool fromRow) {
    // Example: the caret's next element x sits in a formula row owned by structure S with code c.
    // Climb(x, c, false) finds that x's code is not c, goes up to S through the row and returns S.
    // With fromRow true, a start at S itself is skipped, and the climb goes on to whatever owns
    // S's row.
    for (CInlineElement* e = element; e;) {
        // The skip only applies to the starting element; every element met higher up is tested.
        if (!(fromRow && e == element) && e->GetCode() == code) return e;
        auto* row = dynamic_cast<CElementRow*>(e->GetParent());
        // A parent that is not a row, or a row that is not a formula row (body text), ends the
        // climb with null.
        if (!row || !row->IsFormulaRow()) return nullptr;
        // When the row's owner is not an inline element, the cast yields null and the loop ends
        // with null.
        e = dynamic_cast<CInlineElement*>(row->GetParent());
    }
    return nullptr;
}

}  // namespace

// No caret or a selection gives null. The test starts at the element after the caret, which may
// itself be the answer.
CInlineElement* CQivPage::FindEnclosingStructure(WORD code) {
    FormulaCaret caret;
    if (!FindFormulaCaret(GetActiveParagraph(), caret) || caret.selection) return nullptr;
    return Climb(caret.next, code, false);
}

// Differs from FindEnclosingStructure only in skipping the element after the caret, so only
// structures owning its rows can match.
CInlineElement* CQivPage::FindStructureAroundCaret(WORD code) {
    FormulaCaret caret;
    if (!FindFormulaCaret(GetActiveParagraph(), caret) || caret.selection) return nullptr;
    return Climb(caret.next, code, true);
}

// clang-format off
bool CQivPage::CanAddMatrixRow() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kMatrixAddRow); }
bool CQivPage::CanDeleteMatrixRow() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kMatrixRemoveRow); }
bool CQivPage::CanDeleteMatrixColumn() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kMatrixRemoveColumn); }
bool CQivPage::CanAddColumnCalcRule() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kColumnCalcAddRule); }
bool CQivPage::CanRemoveColumnCalcRule() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kColumnCalcRemoveRule); }
bool CQivPage::CanAddBraceGroupRow() { return CanRunFormulaRowCommand(GetActiveParagraph(), FormulaRowCommand::kBraceGroupAddRow); }
// clang-format on

bool CQivPage::CanRunFormulaCommand(UINT id) {
    // The same rule greys the item and is asked again by RunFormulaCommand before it changes
    // anything.
    return CanRunFormulaCommandAt(GetActiveParagraph(), id);
}

// A command with a glyph inserts that symbol. A building command runs through RunTextCommand, so
// it gets an undo step, relayout and the modified flag. A command that is neither does nothing.
void CQivPage::RunFormulaCommand(UINT id) {
    if (!CanRunFormulaCommandAt(GetActiveParagraph(), id)) return;
    wchar_t glyph = 0;
    if (FormulaCommandGlyph(id, glyph))
        InsertSymbolGlyph(glyph);
    else if (FormulaCommandBuilds(id))
        RunTextCommand([&](CParagraph* text) { BuildFormulaCommand(*text, id); });
}

// Goes through RunTextCommand, so a page with no active paragraph gets no field and no undo step.
void CQivPage::InsertDateField(int style) {
    RunTextCommand([&](CParagraph* text) { text->InsertDateField(style); });
}

namespace {

bool IsCjkCharacter(const CInlineElement* element) {
    return element && element->GetCode() == kRoleCjk;
}

// Without a selection: the element at the caret is annotated (shown: -1 either way, else
// whether its character must be shown or hidden).
bool CaretOnAnnotated(const FormulaCaret& place, int shown) {
    // Example: with shown 0 and characterShown 0, (false) == (false) holds, so CanShowPinyin is
    // true for a hidden character. With shown 1 the same element gives false. Any other element at
    // the caret gives false.
    auto* annotated = dynamic_cast<CPinyinElement*>(place.next);
    return annotated && (shown < 0 || (annotated->characterShown != 0) == (shown != 0));
}

}  // namespace

bool CQivPage::CanAddPinyin() {
    FormulaCaret place;
    // Adding also needs the caret in a full-size row. Without a selection, the element after the
    // caret must be a Chinese character.
    if (!FindFormulaCaret(GetActiveParagraph(), place) || !IsFullSizeRow(place.row)) return false;
    return place.selection ? ::CanAddPinyin(*place.text) : CPinyinElement::IsChineseCharacter(place.next);
}

bool CQivPage::CanRemovePinyin() {
    FormulaCaret place;
    if (!FindFormulaCaret(GetActiveParagraph(), place)) return false;
    return place.selection ? ::CanRemovePinyin(*place.text) : CaretOnAnnotated(place, -1);
}

bool CQivPage::CanShowPinyin() {
    FormulaCaret place;
    if (!FindFormulaCaret(GetActiveParagraph(), place)) return false;
    return place.selection ? ::CanShowPinyin(*place.text) : CaretOnAnnotated(place, 0);
}

bool CQivPage::CanHidePinyin() {
    FormulaCaret place;
    if (!FindFormulaCaret(GetActiveParagraph(), place)) return false;
    return place.selection ? ::CanHidePinyin(*place.text) : CaretOnAnnotated(place, 1);
}

void CQivPage::AddPinyin(const CPinyinDict* dictionary) {
    FormulaCaret place;
    if (!FindFormulaCaret(GetActiveParagraph(), place)) return;
    // The rule is checked again here, so a refused add records no undo step. This check tests the
    // kind code for a CJK character and does not look at the row size.
    if (place.selection ? !::CanAddPinyin(*place.text) : !IsCjkCharacter(place.next)) return;
    RunTextCommand([&](CParagraph* text) { ::AddPinyin(*text, dictionary); });
}

void CQivPage::RemovePinyin() {
    // Remove, show and hide do not check again. RunPageCommand asks each command's can-run first
    // and skips the run when it is false.
    RunTextCommand([](CParagraph* text) { ::RemovePinyin(*text); });
}

void CQivPage::ShowPinyin() {
    RunTextCommand([](CParagraph* text) { ::ShowPinyin(*text); });
}

void CQivPage::HidePinyin() {
    RunTextCommand([](CParagraph* text) { ::HidePinyin(*text); });
}

// A missing paragraph returns before PushUndo, so no empty undo step is recorded. The undo step is
// taken before the operation so that it holds the old text. Relayout comes after the change, and
// only then are the document marked modified and the caret updated.
void CQivPage::RunTextCommand(const std::function<void(CParagraph*)>& operation) {
    CParagraph* text = GetActiveParagraph();
    if (!text) return;
    PushUndo();
    operation(text);
    RelayoutActiveOwner(text, 0);
    if (CQivDoc* document = GetDoc()) document->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}
