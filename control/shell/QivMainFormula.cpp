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
