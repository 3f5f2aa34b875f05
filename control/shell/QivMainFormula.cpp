// The frame's formula palettes and the templates their cells issue. A palette is built for
// the caret of the current page, run modally and destroyed within its command; each cell
// is set only where its template can go. Cells whose templates are not part of the control
// yet are left out, so a palette offers only what inserts something.
#include <windows.h>
#include <commctrl.h>
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"
#include "platform/Module.h"

namespace {

constexpr int kPaletteCell = 24;
constexpr COLORREF kPaletteMask = RGB(254, 254, 254);

bool RowCommandOf(UINT id, FormulaRowCommand& command) {
    switch (id) {
    case kCmdMatrixAddRow: command = FormulaRowCommand::kMatrixAddRow; return true;
    case kCmdMatrixAddRow + 1: command = FormulaRowCommand::kMatrixRemoveRow; return true;
    case kCmdMatrixAddRow + 2: command = FormulaRowCommand::kMatrixAddColumn; return true;
    case kCmdMatrixDeleteColumn: command = FormulaRowCommand::kMatrixRemoveColumn; return true;
    case kCmdColumnCalcAddRow: command = FormulaRowCommand::kColumnCalcAddRow; return true;
    case kCmdColumnCalcDeleteRow: command = FormulaRowCommand::kColumnCalcRemoveRow; return true;
    case kCmdLongDivisionAddRows: command = FormulaRowCommand::kLongDivisionAddRows; return true;
    case kCmdLongDivisionDeleteRows: command = FormulaRowCommand::kLongDivisionRemoveRows; return true;
    case kCmdShortDivisionAddRow: command = FormulaRowCommand::kShortDivisionAddRow; return true;
    case kCmdShortDivisionDeleteRow: command = FormulaRowCommand::kShortDivisionRemoveRow; return true;
    case kCmdBraceGroupAddRow: command = FormulaRowCommand::kBraceGroupAddRow; return true;
    case kCmdBraceGroupDeleteRow: command = FormulaRowCommand::kBraceGroupRemoveRow; return true;
    default: return false;
    }
}

// Whether the template command can go where the page's caret stands: false for ids
// without a template and without an active text.
bool CanInsertTemplate(CQivPage* page, UINT id) {
    if (!page || !page->CanEditText()) return false;
    switch (id) {
    case kCmdWrapPreScriptsFirst: return page->CanAddPreSuperscript();
    case kCmdWrapPreScriptsFirst + 1: return page->CanAddPreSubscript();
    case kCmdWrapPreScriptsFirst + 2: return page->CanAddPreScripts();
    case kCmdWrapScriptsFirst: return page->CanAddSuperscript();
    case kCmdWrapScriptsFirst + 1: return page->CanAddSubscript();
    case kCmdWrapScriptsFirst + 2: return page->CanAddScripts();
    case kCmdWrapLimitsFirst: return page->CanAddUpperLimit();
    case kCmdWrapLimitsFirst + 1: return page->CanAddLowerLimit();
    case kCmdWrapScriptsLast: return page->CanAddLimits();
    case kCmdRadicalRemoveIndex: return page->IsCaretInRadicalWithIndex();
    case kCmdFractionEmpty:
    case kCmdRadicalEmpty:
    case kCmdRadicalWithIndex: return true;
    default: break;
    }
    auto in = [id](UINT first, UINT last) { return id >= first && id <= last; };
    return in(kCmdNewPreScriptsFirst, kCmdNewScriptStructuresLast) ||
           in(kCmdPowerTemplateFirst + 1, kCmdPowerTemplateLast) || in(kCmdDoubleIndexFirst, kCmdDoubleIndexLast) ||
           in(kCmdAngleFirst, kCmdAngleDegreesLast) || in(kCmdAngleMinutesFirst, kCmdAngleLast) ||
           in(kCmdScriptMarkFirst, kCmdScriptMarkLast) || in(kCmdPreScriptMarkFirst, kCmdPreScriptMarkLast) ||
           in(kCmdFractionValueFirst, kCmdFractionValueLast) || in(kCmdRootValueFirst, kCmdRootValueLast);
}

HIMAGELIST LoadPaletteImages(UINT bitmap, int size) {
    return ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmap), size, 1, kPaletteMask, IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
}

}  // namespace

void CQivMain::OnPaletteScripts() {
    CQivPage* page = CurrentPage();
    // The wrap row: new pre-scripts, scripts and limits (upper, lower, both) in columns 0-8,
    // offered while a text is being edited.
    if (!page || !page->CanEditText()) return;
    HIMAGELIST images = LoadPaletteImages(IDB_PALETTE_SCRIPTS, kPaletteCell);
    {
        CPopupGridDlg popup(9, 1, kPaletteCell, kPaletteCell, this);
        for (int column = 0; column < 9; ++column)
            popup.SetIconCell(this, (int)kCmdNewPreScriptsFirst + column, images, column, column, 0, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
    if (images) ImageList_Destroy(images);
}

void CQivMain::OnNewScriptStructure(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || nID < kCmdNewPreScriptsFirst || nID > kCmdNewScriptStructuresLast) return;
    // Each family of three: upper, lower, both.
    const int family = (int)(nID - kCmdNewPreScriptsFirst) / 3;
    const int member = (int)(nID - kCmdNewPreScriptsFirst) % 3;
    const bool upper = member != 1, lower = member != 0;
    switch (family) {
    case 0: page->InsertFormula36002(upper, lower); break;
    case 1: page->InsertFormula36005(upper, lower); break;
    default: page->InsertFormula36008(upper, lower); break;
    }
}

void CQivMain::OnScriptTemplate(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!CanInsertTemplate(page, nID)) return;
    const int id = (int)nID;
    // The wrapping commands come in threes: upper, lower, both.
    const bool upper = (nID - kCmdWrapPreScriptsFirst) % 3 != 1, lower = (nID - kCmdWrapPreScriptsFirst) % 3 != 0;
    if (nID <= kCmdWrapPreScriptsFirst + 2)
        page->InsertFormula36011(upper, lower);
    else if (nID < kCmdWrapLimitsFirst)
        page->InsertFormula36014(upper, lower);
    else if (nID <= kCmdWrapScriptsLast)
        page->InsertFormula36017(upper, lower);
    else if (nID == kCmdFractionEmpty)
        page->InsertFormula36201();
    else if (nID <= kCmdFractionValueLast)
        page->InsertFormula36210(id);
    else if (nID <= kCmdRadicalWithIndex)
        page->InsertFormula36241(nID == kCmdRadicalWithIndex);
    else if (nID == kCmdRadicalRemoveIndex)
        page->InsertFormula36246();
    else if (nID <= kCmdRootValueLast)
        page->InsertFormula36250(id);
    else if (nID <= kCmdPowerTemplateLast)
        page->InsertFormula40000(id);
    else if (nID <= kCmdDoubleIndexLast)
        page->InsertFormula40100(id);
    else if (nID <= kCmdAngleLast)
        page->InsertFormula40200(id);
    else if (nID <= kCmdScriptMarkLast)
        page->InsertFormula40261(id);
    else
        page->InsertFormula40271(id);
}

void CQivMain::OnUpdateTemplate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanInsertTemplate(CurrentPage(), pCmdUI->m_nID));
}

void CQivMain::OnFormulaRowCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    FormulaRowCommand command;
    if (!text || !RowCommandOf(nID, command) || !CanRunFormulaRowCommand(text, command)) return;
    page->PushUndo();
    RunFormulaRowCommand(text, command);
    page->RelayoutActiveOwner(text, 0);
    if (CQivDoc* document = page->GetDoc()) document->SetModifiedFlag();
    if (CDocumentHost* host = page->GetHost()) host->UpdateCaret();
}

void CQivMain::OnUpdateFormulaRowCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    FormulaRowCommand command;
    pCmdUI->Enable(text && RowCommandOf(pCmdUI->m_nID, command) && CanRunFormulaRowCommand(text, command));
}
