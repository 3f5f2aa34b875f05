// The frame's fence, matrix, column-calculation, brace-group, mapping and set palettes and
// the templates their cells issue: presets turn into the values of one page operation, the
// More cells ask a layout dialog for them first (Cancel inserts nothing).
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include "control/base/LangBinding.h"
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shell/FormulaLayoutDlgs.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"

namespace {

constexpr int kSmall = 24;
constexpr int kLarge = 32;

// The delimiter kinds (left, right) of fence i, for 37100 + i and 37140 + i.
constexpr int16_t kFencePairs[32][2] = {
    {3, 3}, {2, 2}, {1, 1}, {7, 7}, {6, 6},   {8, 8}, {5, 5},  {4, 4},  {2, 3}, {3, 2}, {6, 7},
    {7, 6}, {2, 9}, {9, 2}, {9, 9}, {10, 10}, {3, 0}, {0, 3},  {2, 0},  {0, 2}, {1, 0}, {0, 1},
    {7, 0}, {0, 7}, {6, 0}, {0, 6}, {8, 0},   {0, 8}, {10, 0}, {0, 10}, {9, 0}, {0, 9},
};

// The bracket kind, rows and columns of the matrix presets 36371-36389.
constexpr int kMatrixPresets[19][3] = {
    {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 2, 2}, {0, 3, 2}, {0, 2, 3}, {0, 3, 3}, {0, 4, 4}, {2, 2, 2}, {2, 3, 2},
    {2, 2, 3}, {2, 3, 3}, {3, 2, 2}, {3, 3, 2}, {3, 2, 3}, {3, 3, 3}, {6, 2, 2}, {6, 3, 3}, {6, 4, 4},
};

bool In(UINT id, UINT first, UINT last) {
    return id >= first && id <= last;
}

CParagraph* ActiveText(CQivPage* page) {
    return page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
}

bool CanRunDiagram(CQivPage* page, DiagramCommand command) {
    CParagraph* text = ActiveText(page);
    return text && !text->HasSelection() && CanRunDiagramCommand(text, command);
}

// Whether the template can go where the page's caret stands.
bool CanInsertLayout(CQivPage* page, UINT id) {
    if (!page) return false;
    if (In(id, kCmdFenceWrapFirst, kCmdFenceWrapLast)) return page->CanStartElementAtCaret();
    if (id == kCmdFenceDissolve) return page->CanInsertAtCaret() && page->IsCaretInFence();
    return page->CanInsertAtCaret();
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
    const bool addRow = page->CanAddMatrixRow(), deleteRow = page->CanDeleteMatrixRow(),
               addColumn = page->CanAddMatrixColumn(), deleteColumn = page->CanDeleteMatrixColumn();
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
            {kCmdColumnCalcAddRow, 20, page->CanAddColumnCalcRow()},
            {kCmdColumnCalcDeleteRow, 21, page->CanRemoveColumnCalcRow()},
            {kCmdColumnCalcAddRule, 22, page->CanAddColumnCalcRule()},
            {kCmdColumnCalcRemoveRule, 23, page->CanRemoveColumnCalcRule()},
            {kCmdLongDivisionAddRows, 24, page->CanAddLongDivisionRows()},
            {kCmdLongDivisionDeleteRows, 25, page->CanRemoveLongDivisionRows()},
        };
        int place = 0;
        for (const Optional& cell : edits)
            if (cell.shown && place < 4) {
                popup.SetIconCell(this, (int)cell.id, images, cell.image, 6 + place % 2, 1 + place / 2, 0, 0);
                ++place;
            }
        const bool addStep = page->CanAddShortDivisionRow();
        if (addStep) popup.SetIconCell(this, (int)kCmdShortDivisionAddRow, images, 26, 6, 2, 0, 0);
        if (page->CanRemoveShortDivisionRow())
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
        if (page->CanAddBraceGroupRow()) SetRun(popup, this, images, kCmdBraceGroupAddRow, 1, 40, 9, 2);
        if (page->CanRemoveBraceGroupRow()) SetRun(popup, this, images, kCmdBraceGroupDeleteRow, 1, 41, 10, 2);
        // The mixed row: kind 5 with 3 rows and kind 3 with 3 and 4 rows, for each side.
        const UINT mixed[] = {36738, 36720, 36721, 36741, 36723, 36724, 36744, 36726, 36727};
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
        const UINT plain[4][4] = {{36852, 36802, 36803, 36804},
                                  {36814, 36815, 36809, 36821},
                                  {36851, 36805, 36806, 36807},
                                  {36817, 36818, 36812, 36824}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const UINT off = plain[row][column];
                const UINT on = off >= 36851 ? off + 2 : off + 24;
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

void CQivMain::OnUpdateLayoutPalette(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    bool enable = page && page->CanInsertAtCaret();
    if (page && pCmdUI->m_nID == kCmdPaletteFences) enable = enable || page->CanStartElementAtCaret();
    if (page && pCmdUI->m_nID == kCmdPaletteMatrices)
        enable = enable || page->CanAddMatrixRow() || page->CanDeleteMatrixRow() || page->CanAddMatrixColumn() ||
                 page->CanDeleteMatrixColumn();
    pCmdUI->Enable(enable);
}

void CQivMain::OnUpdateLayoutTemplate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanInsertLayout(CurrentPage(), pCmdUI->m_nID));
}

void CQivMain::OnLayoutTemplate(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!CanInsertLayout(page, nID)) return;
    const int id = (int)nID;
    if (In(nID, kCmdFenceFirst, kCmdFenceLast)) {
        page->InsertFormula37100(kFencePairs[nID - kCmdFenceFirst][0], kFencePairs[nID - kCmdFenceFirst][1]);
    } else if (In(nID, kCmdFenceWrapFirst, kCmdFenceWrapLast)) {
        page->InsertFormula37140(kFencePairs[nID - kCmdFenceWrapFirst][0], kFencePairs[nID - kCmdFenceWrapFirst][1]);
    } else if (In(nID, kCmdFencePowerFirst, kCmdFencePowerLast)) {
        page->InsertFormula37330(id);
    } else if (nID == kCmdFenceDissolve) {
        page->InsertFormula36137();
    } else if (nID == kCmdBraKet) {
        page->InsertFormula36394();
    } else if (In(nID, kCmdMatrixPresetFirst, kCmdMatrixPresetLast)) {
        const int* preset = kMatrixPresets[nID - kCmdMatrixPresetFirst];
        page->InsertFormula36370(preset[0], preset[1], preset[2], 0, 0);
    } else if (nID == kCmdMatrixDialog) {
        NotifyDialogState(0);
        CInsertMatrixDlg dialog;
        const bool ok = dialog.DoModal() == IDOK;
        NotifyDialogState(1);
        if (ok)
            page->InsertFormula36370(dialog.m_bracket, dialog.m_rows, dialog.m_columns, dialog.m_alignment,
                                     dialog.m_sameWidth);
    } else if (In(nID, kCmdDeterminantFirst, kCmdDeterminantLast)) {
        page->InsertFormula36391(id);
    } else if (nID == kCmdColumnCalcDialog) {
        NotifyDialogState(0);
        CMathFunctionDlg dialog;
        const bool ok = dialog.DoModal() == IDOK;
        if (ok) page->InsertFormula36631(dialog.m_lineCount, dialog.m_ruleFlags);
        NotifyDialogState(1);
    } else if (In(nID, kCmdColumnCalcFirst, kCmdColumnCalcLast)) {
        page->InsertFormula36632(id);
    } else if (In(nID, kCmdLongDivisionFirst, kCmdLongDivisionLast)) {
        page->InsertFormula36651(id);
    } else if (In(nID, kCmdShortDivisionFirst, kCmdShortDivisionLast)) {
        page->InsertFormula36661(id);
    } else if (In(nID, kCmdBraceGroupFirst, kCmdBraceGroupLast)) {
        // 36701 + 9(kind - 1) + 3 side + (rows - 2), side 0 left, 1 right, 2 both.
        const int code = id - (int)kCmdBraceGroupFirst, kind = code / 9 + 1, side = code % 9 / 3;
        page->InsertFormula36701(code % 3 + 2, side == 1 ? 0 : kind, side == 0 ? 0 : kind);
    } else if (nID == kCmdBraceGroupDialog) {
        NotifyDialogState(0);
        CRowMappingDlg dialog;
        const bool ok = dialog.DoModal() == IDOK;
        NotifyDialogState(1);
        if (ok) page->InsertFormula36701(dialog.m_rows, dialog.m_leftKind, dialog.m_rightKind);
    } else if (In(nID, kCmdEquationsFirst, kCmdEquationsLast)) {
        page->InsertFormula36750(id);
    } else if (nID == kCmdMapDialog) {
        NotifyDialogState(0);
        CColumnMappingDlg dialog;
        const bool ok = dialog.DoModal() == IDOK;
        NotifyDialogState(1);
        if (ok) page->InsertFormula36802(dialog.m_columns, dialog.m_upperKind, dialog.m_lowerKind, dialog.m_rectBox);
    } else if (In(nID, kCmdNestedMapFirst, kCmdNestedMapLast)) {
        page->InsertFormula36860(id);
    } else if (nID == kCmdSetDialog) {
        NotifyDialogState(0);
        CMultiMappingDlg dialog;
        const bool ok = dialog.DoModal() == IDOK;
        NotifyDialogState(1);
        if (ok) page->InsertFormula36901(dialog.m_firstColumns, dialog.m_secondColumns);
    }
}
