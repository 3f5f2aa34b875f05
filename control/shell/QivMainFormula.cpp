// The frame's formula commands: the script, fraction, root and decoration palettes, and the
// routing of the formula block to the palettes, the layout dialogs and the current page.
// A palette offers only cells whose command inserts something.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include "control/base/FontSize.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/formula/FormulaCaret.h"
#include "control/formula/FormulaCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/symbols/PaletteGrid.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"
#include "platform/Module.h"

namespace {

constexpr int kPaletteCell = 24;

}  // namespace

void CQivMain::OnPaletteScripts() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    const bool edit = page->CanEditText();
    const bool editRow = page->CanAddScriptBox() || page->CanRemoveScriptBox();
    const bool lastRow = AnyPaletteCellShows(text, ScriptMarkCells());
    PaletteStrips strips(kPaletteCell);
    {
        CPopupGridDlg popup(9, 3 + (edit ? 1 : 0) + (editRow ? 1 : 0) + (lastRow ? 1 : 0), kPaletteCell, kPaletteCell,
                            this);
        int row = 0;
        if (edit) PlacePaletteCells(popup, this, strips, NewScriptCells(), text, 0, row++);
        if (editRow) PlacePaletteCells(popup, this, strips, ScriptSlotCells(), text, 0, row++);
        PlacePaletteCells(popup, this, strips, ScriptTemplateCells(), text, 0, row);
        row += 3;
        PlacePaletteCells(popup, this, strips, ScriptMarkCells(), text, 0, row);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteScriptsMore() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kPaletteCell);
    {
        CPopupGridDlg popup(19, 12, kPaletteCell, kPaletteCell, this);
        if (page->CanEditText()) PlacePaletteCells(popup, this, strips, MoreNewScriptCells(), text);
        PlacePaletteCells(popup, this, strips, MoreScriptSlotCells(), text);
        PlacePaletteCells(popup, this, strips, MoreScriptTemplateCells(), text);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteFractions() {
    ShowPaletteTable(this, 8, 3, kPaletteCell, FractionCells(), CurrentPage()->GetActiveParagraph());
    RestoreFocus();
}

void CQivMain::OnPaletteRadicals() {
    ShowPaletteTable(this, 5, 2, kPaletteCell, RadicalCells(), CurrentPage()->GetActiveParagraph(), RadicalEditCells());
    RestoreFocus();
}

void CQivMain::OnPaletteDecorations() {
    CQivPage* page = CurrentPage();
    const bool p1 = page->CanInsertAtCaret(), p2 = page->CanInsertElementAtCaret(),
               over = page->IsCaretInOverDecoration(), under = page->IsCaretInUnderDecoration(),
               glyph = page->IsCaretOnGlyph();
    // Rows from the top, a row whose condition fails left out: over-decorations, those of
    // the element, under-decorations, those of the element, two rows of accents.
    int rows = 0;
    const int overRow = p1 ? rows++ : -1;
    const int overElementRow = p2 || over ? rows++ : -1;
    const int underRow = p1 ? rows++ : -1;
    const int underElementRow = p2 || under ? rows++ : -1;
    // The single cells go to the last row before the accents; without one they get a row.
    const int lastRow = rows > 0 ? rows - 1 : rows++;
    const int accentRow = glyph ? rows : -1;
    rows += glyph ? 2 : 0;
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kPaletteCell);
    {
        CPopupGridDlg popup(16, rows, kPaletteCell, kPaletteCell, this);
        if (p1) PlacePaletteCells(popup, this, strips, OverDecorationCells(), text, 0, overRow);
        if (p2) PlacePaletteCells(popup, this, strips, OverDecorationWrapCells(), text, 0, overElementRow);
        // The removal moves two columns left when it falls into the row the braced counts of a
        // Chinese system end.
        const int removeRow = std::min(overElementRow + 1, rows - 1);
        const bool bracedCounts = p1 && IsChineseSystem();
        PlacePaletteCells(popup, this, strips, OverDecorationRemovalCells(), text,
                          bracedCounts && removeRow == underRow ? -2 : 0, removeRow);
        if (p1) PlacePaletteCells(popup, this, strips, UnderDecorationCells(), text, 0, underRow);
        if (p2) PlacePaletteCells(popup, this, strips, UnderDecorationWrapCells(), text, 0, underElementRow);
        PlacePaletteCells(popup, this, strips, DecorationEndCells(), text, 0, lastRow);
        if (glyph) PlacePaletteCells(popup, this, strips, AccentCells(), text, 0, accentRow);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnFormulaCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || OpenFormulaPaletteOrDialog(page->GetActiveParagraph(), nID, *this)) return;
    page->RunFormulaCommand(nID);
}

void CQivMain::OnUpdateFormulaCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(IsFormulaCommandOffered(page ? page->GetActiveParagraph() : nullptr, pCmdUI->m_nID));
}

namespace {

// The function name of the command where a text is edited; empty otherwise.
CString FunctionNameAt(CQivPage* page, UINT id) {
    return page && page->CanEditText() ? CMathFuncTable::NameOfCommand(id) : CString();
}

}  // namespace

void CQivMain::OnFunctionName(UINT nID) {
    CQivPage* page = CurrentPage();
    const CString name = FunctionNameAt(page, nID);
    if (!name.IsEmpty()) page->RunTextCommand([&](CParagraph* text) { InsertFormula45000(*text, name); });
}

void CQivMain::OnUpdateFunctionName(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!FunctionNameAt(CurrentPage(), pCmdUI->m_nID).IsEmpty());
}
