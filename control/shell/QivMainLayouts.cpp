// The frame's fence, matrix, column-calculation, brace-group, mapping and set palettes, and
// the layout dialogs their More cells ask before the template is built (Cancel inserts
// nothing).
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include "control/base/LangBinding.h"
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shell/FormulaLayoutDlgs.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"

namespace {

constexpr int kSmall = 24;
constexpr int kLarge = 32;

bool CanRunDiagram(CQivPage* page, DiagramCommand command) {
    CParagraph* text = page->GetActiveParagraph();
    return text && !text->HasSelection() && CanRunDiagramCommand(text, command);
}

// count cells of the commands and images from the first ones, from the column on.
void SetRun(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST images, UINT first, int count, int image, int column,
            int row) {
    for (int i = 0; i < count; ++i)
        popup.SetIconCell(owner, (int)(first + (UINT)i), images, image + i, column + i, row, 0, 0);
}

void SetMore(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST more, UINT id, int column, int row) {
    popup.SetIconCell(owner, (int)id, more, 0, column, row, 0, 1);
}

// The cells of the condition-true entries packed from the column on.
struct Optional {
    UINT id;
    int image;
    bool shown;
};
void Pack(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST images, std::initializer_list<Optional> cells, int column,
          int row) {
    for (const Optional& cell : cells)
        if (cell.shown) popup.SetIconCell(owner, (int)cell.id, images, cell.image, column++, row, 0, 0);
}

}  // namespace

void CQivMain::OnPaletteFences() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const bool p1 = page->CanInsertAtCaret(), p2 = page->CanStartElementAtCaret(), pf = p1 && page->IsCaretInFence();
    if (!p1 && !p2) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_FENCES, kSmall);
    {
        CPopupGridDlg popup(11, 7 - (p1 ? 0 : 4) - (p2 ? 0 : 3), kSmall, kSmall, this);
        int row = 0;
        if (p1) {
            SetRun(popup, this, images, kCmdFenceFirst, 11, 0, 0, 0);
            SetRun(popup, this, images, kCmdFenceFirst + 11, 11, 11, 0, 1);
            SetRun(popup, this, images, kCmdFenceFirst + 22, 10, 22, 0, 2);
            SetRun(popup, this, images, kCmdBraKet, 1, 75, 10, 2);
            SetRun(popup, this, images, kCmdFencePowerFirst, 8, 64, 0, 3);
            SetRun(popup, this, images, kCmdFencePowerFirst + 9, 1, 72, 8, 3);
            SetRun(popup, this, images, kCmdFencePowerFirst + 8, 1, 73, 9, 3);
            if (pf) SetRun(popup, this, images, kCmdFenceDissolve, 1, 74, 10, 3);
            row = 4;
        }
        if (p2) {
            SetRun(popup, this, images, kCmdFenceWrapFirst, 11, 32, 0, row);
            SetRun(popup, this, images, kCmdFenceWrapFirst + 11, 11, 43, 0, row + 1);
            SetRun(popup, this, images, kCmdFenceWrapFirst + 22, 10, 54, 0, row + 2);
        }
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteMatrices() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const bool p1 = page->CanInsertAtCaret();
    const bool addRow = page->CanRunFormulaCommand(kCmdMatrixAddRow),
               deleteRow = page->CanRunFormulaCommand(kCmdMatrixAddRow + 1),
               addColumn = page->CanRunFormulaCommand(kCmdMatrixAddRow + 2),
               deleteColumn = page->CanRunFormulaCommand(kCmdMatrixDeleteColumn);
    const bool edit = addRow || deleteRow || addColumn || deleteColumn;
    if (!p1 && !edit) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_MATRICES, kSmall);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE24", kSmall);
    {
        // Without room for a new matrix only the edit cells, in larger cells.
        const int size = p1 ? kSmall : kLarge;
        CPopupGridDlg popup(p1 ? 8 : 4, p1 ? 3 + (edit ? 1 : 0) : 1, size, size, this);
        if (p1) {
            SetRun(popup, this, images, kCmdMatrixPresetFirst, 8, 0, 0, 0);
            SetRun(popup, this, images, kCmdMatrixPresetFirst + 8, 8, 8, 0, 1);
            SetRun(popup, this, images, kCmdMatrixPresetFirst + 16, 3, 16, 0, 2);
            SetRun(popup, this, images, kCmdDeterminantFirst, 3, 20, 4, 2);
            SetMore(popup, this, more, kCmdMatrixDialog, 7, 2);
        }
        Pack(popup, this, images,
             {{kCmdMatrixAddRow, 23, addRow},
              {kCmdMatrixAddRow + 1, 24, deleteRow},
              {kCmdMatrixAddRow + 2, 25, addColumn},
              {kCmdMatrixDeleteColumn, 26, deleteColumn}},
             0, p1 ? 3 : 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteDivision() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanInsertAtCaret()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_DIVISION, kSmall);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE24", kSmall);
    {
        CPopupGridDlg popup(8, 3, kSmall, kSmall, this);
        SetRun(popup, this, images, kCmdColumnCalcFirst, 7, 0, 0, 0);
        SetMore(popup, this, more, kCmdColumnCalcDialog, 7, 0);
        SetRun(popup, this, images, kCmdLongDivisionFirst, 6, 8, 0, 1);
        SetRun(popup, this, images, kCmdShortDivisionFirst, 6, 14, 0, 2);
        // The editing cells fill the free block of columns 6-7 in rows 1-2 in reading order.
        const Optional edits[] = {
            {kCmdColumnCalcAddRow, 20, page->CanRunFormulaCommand(kCmdColumnCalcAddRow)},
            {kCmdColumnCalcDeleteRow, 21, page->CanRunFormulaCommand(kCmdColumnCalcDeleteRow)},
            {kCmdColumnCalcAddRule, 22, page->CanRunFormulaCommand(kCmdColumnCalcAddRule)},
            {kCmdColumnCalcRemoveRule, 23, page->CanRunFormulaCommand(kCmdColumnCalcRemoveRule)},
            {kCmdLongDivisionAddRows, 24, page->CanRunFormulaCommand(kCmdLongDivisionAddRows)},
            {kCmdLongDivisionDeleteRows, 25, page->CanRunFormulaCommand(kCmdLongDivisionDeleteRows)},
        };
        int place = 0;
        for (const Optional& cell : edits)
            if (cell.shown && place < 4) {
                popup.SetIconCell(this, (int)cell.id, images, cell.image, 6 + place % 2, 1 + place / 2, 0, 0);
                ++place;
            }
        const bool addStep = page->CanRunFormulaCommand(kCmdShortDivisionAddRow);
        if (addStep) popup.SetIconCell(this, (int)kCmdShortDivisionAddRow, images, 26, 6, 2, 0, 0);
        if (page->CanRunFormulaCommand(kCmdShortDivisionDeleteRow))
            popup.SetIconCell(this, (int)kCmdShortDivisionDeleteRow, images, 27, addStep ? 7 : 6, 2, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteBraces() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanInsertAtCaret()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_BRACES, kSmall);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE24", kSmall);
    {
        CPopupGridDlg popup(11, 4, kSmall, kSmall, this);
        SetRun(popup, this, images, kCmdBraceGroupFirst, 9, 0, 0, 0);
        SetRun(popup, this, images, kCmdEquationsFirst, 2, 36, 9, 0);
        SetRun(popup, this, images, kCmdBraceGroupFirst + 9, 9, 9, 0, 1);
        SetRun(popup, this, images, kCmdEquationsLast, 1, 38, 9, 1);
        SetMore(popup, this, more, kCmdBraceGroupDialog, 10, 1);
        SetRun(popup, this, images, kCmdBraceGroupFirst + 27, 9, 18, 0, 2);
        if (page->CanRunFormulaCommand(kCmdBraceGroupAddRow))
            SetRun(popup, this, images, kCmdBraceGroupAddRow, 1, 40, 9, 2);
        if (page->CanRunFormulaCommand(kCmdBraceGroupDeleteRow))
            SetRun(popup, this, images, kCmdBraceGroupDeleteRow, 1, 41, 10, 2);
        // The mixed row: kind 5 with 3 rows and kind 3 with 3 and 4 rows, for each side.
        const UINT mixed[] = {kCmdBraceGroupFirst + 37, kCmdBraceGroupFirst + 19, kCmdBraceGroupFirst + 20,
                              kCmdBraceGroupFirst + 40, kCmdBraceGroupFirst + 22, kCmdBraceGroupFirst + 23,
                              kCmdBraceGroupFirst + 43, kCmdBraceGroupFirst + 25, kCmdBraceGroupFirst + 26};
        for (int i = 0; i < 9; ++i) popup.SetIconCell(this, (int)mixed[i], images, 27 + i, i, 3, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteMappings() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanInsertAtCaret()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_MAPPINGS, kSmall);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE24", kSmall);
    {
        CPopupGridDlg2 popup(6, 4, kSmall, kSmall, this);
        popup.SetTextCell(1, LoadLangString(IDS_BORDER), 4, 1, 0);
        // Each cell: the plain map, and its framed twin while "Border" is on.
        const UINT plain[4][4] = {
            {kCmdNewMapSingleFirst + 1, kCmdNewMapFirst, kCmdNewMapFirst + 1, kCmdNewMapFirst + 2},
            {kCmdNewMapFirst + 12, kCmdNewMapFirst + 13, kCmdNewMapFirst + 7, kCmdNewMapFirst + 19},
            {kCmdNewMapSingleFirst, kCmdNewMapFirst + 3, kCmdNewMapFirst + 4, kCmdNewMapFirst + 5},
            {kCmdNewMapFirst + 15, kCmdNewMapFirst + 16, kCmdNewMapFirst + 10, kCmdNewMapFirst + 22}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const UINT off = plain[row][column];
                const UINT on = off >= kCmdNewMapSingleFirst ? off + 2 : off + 24;
                const int image = 8 * row + 2 * column;
                popup.SetImageCell(this, (int)off, (int)on, images, image, image + 1, column, row);
            }
        popup.SetIconCell(this, (int)kCmdNestedMapFirst, images, 32, 4, 0, 0);
        popup.SetIconCell(this, (int)kCmdNestedMapFirst + 1, images, 33, 5, 0, 0);
        popup.SetIconCell(this, (int)kCmdMapDialog, more, 0, 5, 1, 1);
        if (CanRunDiagram(page, DiagramCommand::kMapAddBranch))
            popup.SetIconCell(this, (int)kCmdMapAddBranch, images, 35, 4, 2, 0);
        if (CanRunDiagram(page, DiagramCommand::kMapRemoveBranch))
            popup.SetIconCell(this, (int)kCmdMapRemoveBranch, images, 36, 5, 2, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteSets() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanInsertAtCaret()) return;
    const Optional edits[] = {
        {kCmdSetAddElement, 22, CanRunDiagram(page, DiagramCommand::kSetAddElement)},
        {kCmdSetRemoveElement, 23, CanRunDiagram(page, DiagramCommand::kSetRemoveElement)},
        {kCmdMappingAddRow, 24, CanRunDiagram(page, DiagramCommand::kMappingAddElement)},
        {kCmdMappingAddRow + 1, 25, CanRunDiagram(page, DiagramCommand::kMappingRemoveElement)},
        {kCmdMappingAddRow + 2, 26, CanRunDiagram(page, DiagramCommand::kMappingAddSet)},
        {kCmdMappingAddRow + 3, 27, CanRunDiagram(page, DiagramCommand::kMappingRemoveSet)},
        {kCmdMappingAddRow + 4, 28, CanRunDiagram(page, DiagramCommand::kMappingSetFlag)},
        {kCmdMappingClearLabels, 29, CanRunDiagram(page, DiagramCommand::kMappingClearFlag)},
    };
    bool edit = false;
    for (const Optional& cell : edits) edit = edit || cell.shown;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_SETS, kLarge);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE32", kLarge);
    {
        CPopupGridDlg popup(6, 4 + (edit ? 1 : 0), kLarge, kLarge, this);
        SetRun(popup, this, images, kCmdNewSetFirst, 5, 0, 0, 0);
        SetMore(popup, this, more, kCmdSetDialog, 5, 0);
        SetRun(popup, this, images, kCmdNewSetFirst + 5, 5, 5, 0, 1);
        SetRun(popup, this, images, kCmdNewMappingFirst, 3, 10, 0, 2);
        SetRun(popup, this, images, kCmdNewMappingFirst + 6, 3, 13, 3, 2);
        SetRun(popup, this, images, kCmdNewMappingFirst + 3, 3, 16, 0, 3);
        SetRun(popup, this, images, kCmdNewMappingFirst + 9, 3, 19, 3, 3);
        int column = 0;
        for (const Optional& cell : edits)
            if (cell.shown) popup.SetIconCell(this, (int)cell.id, images, cell.image, column++, 4, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

namespace {

// Runs the layout dialog bracketed by the control's dialog state; true on OK.
template <class Dialog>
bool AskLayout(CQivMain* frame, Dialog& dialog) {
    frame->NotifyDialogState(0);
    const bool ok = dialog.DoModal() == IDOK;
    frame->NotifyDialogState(1);
    return ok;
}

}  // namespace

void CQivMain::RunLayoutDialog(CQivPage* page, UINT nID) {
    auto insert = [page](auto build) { page->RunTextCommand([&](CParagraph* text) { build(*text); }); };
    if (nID == kCmdMatrixDialog) {
        CInsertMatrixDlg dialog;
        if (AskLayout(this, dialog))
            insert([&](CParagraph& text) {
                InsertFormula36370(text, dialog.m_bracket, dialog.m_rows, dialog.m_columns, dialog.m_alignment,
                                   dialog.m_sameWidth);
            });
    } else if (nID == kCmdColumnCalcDialog) {
        // The text takes its column calculation while the dialog state still holds.
        NotifyDialogState(0);
        CMathFunctionDlg dialog;
        if (dialog.DoModal() == IDOK)
            insert([&](CParagraph& text) { InsertFormula36631(text, dialog.m_lineCount, dialog.m_ruleFlags); });
        NotifyDialogState(1);
    } else if (nID == kCmdBraceGroupDialog) {
        CRowMappingDlg dialog;
        if (AskLayout(this, dialog))
            insert([&](CParagraph& text) {
                InsertFormula36701(text, dialog.m_rows, dialog.m_leftKind, dialog.m_rightKind);
            });
    } else if (nID == kCmdMapDialog) {
        CColumnMappingDlg dialog;
        if (AskLayout(this, dialog))
            insert([&](CParagraph& text) {
                InsertNewMap(&text, dialog.m_columns, dialog.m_upperKind, dialog.m_lowerKind, dialog.m_rectBox);
            });
    } else if (nID == kCmdSetDialog) {
        CMultiMappingDlg dialog;
        if (AskLayout(this, dialog))
            insert(
                [&](CParagraph& text) { InsertNewSetDiagram(&text, dialog.m_firstColumns, dialog.m_secondColumns); });
    }
}
