// The frame's large-operator, arrow and function palettes, and the decoration, arrow,
// operator and notation templates their cells (and those of the decoration and script
// palettes) issue. Each template command is greyed where the caret does not take it.
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include "control/base/LangBinding.h"
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

constexpr int kCell = 24;
constexpr int kFunctionImage = 48;

bool In(UINT id, UINT first, UINT last) {
    return id >= first && id <= last;
}

// Whether the template command can act where the page's caret stands.
bool CanRunTemplate(CQivPage* page, UINT id) {
    if (!page || !page->CanEditText()) return false;
    if (In(id, kCmdOverDecorationFirst, kCmdOverDecorationLast) ||
        In(id, kCmdUnderDecorationFirst, kCmdUnderDecorationLast))
        return page->CanInsertAtCaret();
    if (In(id, kCmdOverDecorationWrapFirst, kCmdOverDecorationWrapLast) ||
        In(id, kCmdUnderDecorationWrapFirst, kCmdUnderDecorationWrapLast))
        return page->CanInsertElementAtCaret();
    if (id == kCmdOverDecorationRemove) return page->IsCaretInOverDecoration();
    if (id == kCmdUnderDecorationRemove) return page->IsCaretInUnderDecoration();
    if (In(id, kCmdBracedCountAbove, kCmdBracedCountBelow)) return page->CanInsertAtCaret() && IsChineseSystem();
    if (In(id, kCmdArrowFirst, kCmdArrowLast) || In(id, kCmdHeatArrowFirst, kCmdHeatArrowLast) ||
        In(id, kCmdConditionArrowFirst, kCmdConditionArrowLast))
        return page->CanInsertAtCaret();
    return In(id, kCmdLargeOperatorFirst, kCmdLargeOperatorLast) || In(id, kCmdEvalBar, kCmdEvalBarParentheses) ||
           In(id, kCmdFunctionMarkFirst, kCmdFunctionMarkLast) || In(id, kCmdNumberSetFirst, kCmdNumberSetLast) ||
           In(id, kCmdEmptyBasePowerFirst, kCmdEmptyBasePowerLast) || In(id, kCmdUnitFirst, kCmdUnitLast);
}

// Icon cells along a row: count commands from the first, images from the first, from the
// column on.
struct IconRun {
    UINT command;
    int count;
    int image;
    int column;
    int row;
};

void SetIcon(CPopupGridDlg& popup, CWnd* owner, int command, HIMAGELIST images, int image, int column, int row) {
    popup.SetIconCell(owner, command, images, image, column, row, 0, 0);
}
void SetIcon(CPopupGridDlg2& popup, CWnd* owner, int command, HIMAGELIST images, int image, int column, int row) {
    popup.SetIconCell(owner, command, images, image, column, row, 0);
}

template <class Grid>
void SetIcons(Grid& popup, CWnd* owner, HIMAGELIST images, std::initializer_list<IconRun> runs) {
    for (const IconRun& run : runs)
        for (int i = 0; i < run.count; ++i)
            SetIcon(popup, owner, (int)run.command + i, images, run.image + i, run.column + i, run.row);
}

}  // namespace

void CQivMain::OnFormulaTemplate(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!CanRunTemplate(page, nID)) return;
    const int id = (int)nID;
    if (In(nID, kCmdOverDecorationFirst, kCmdOverDecorationLast))
        page->InsertFormula36101(id - (int)kCmdOverDecorationFirst);
    else if (In(nID, kCmdOverDecorationWrapFirst, kCmdOverDecorationWrapLast))
        page->InsertFormula36121(id - (int)kCmdOverDecorationWrapFirst);
    else if (In(nID, kCmdUnderDecorationFirst, kCmdUnderDecorationLast))
        page->InsertFormula36141(id - (int)kCmdUnderDecorationFirst);
    else if (In(nID, kCmdUnderDecorationWrapFirst, kCmdUnderDecorationWrapLast))
        page->InsertFormula36161(id - (int)kCmdUnderDecorationWrapFirst);
    else if (nID == kCmdOverDecorationRemove || nID == kCmdUnderDecorationRemove)
        page->InsertFormula36137();
    else if (In(nID, kCmdBracedCountAbove, kCmdBracedCountBelow))
        page->InsertFormula36181(id);
    else if (In(nID, kCmdArrowFirst, kCmdArrowLast)) {
        // Blocks of 22 kinds: no box, above, below, both.
        const int block = (id - (int)kCmdArrowFirst) / (int)kCmdArrowKinds;
        page->InsertFormula36501(block == 1 || block == 3, block >= 2,
                                 (id - (int)kCmdArrowFirst) % (int)kCmdArrowKinds);
    } else if (In(nID, kCmdHeatArrowFirst, kCmdHeatArrowLast))
        page->InsertFormula36590(id);
    else if (In(nID, kCmdConditionArrowFirst, kCmdConditionArrowLast))
        page->InsertFormula36600(id);
    else if (In(nID, kCmdLargeOperatorFirst, kCmdLargeOperatorLast))
        page->InsertFormula36401(id);
    else if (In(nID, kCmdEvalBar, kCmdEvalBarParentheses))
        page->InsertFormula36460(id);
    else if (In(nID, kCmdFunctionMarkFirst, kCmdFunctionMarkLast))
        page->InsertFormula40300(id);
    else if (In(nID, kCmdNumberSetFirst, kCmdNumberSetLast))
        page->InsertFormula40320(id);
    else if (In(nID, kCmdEmptyBasePowerFirst, kCmdEmptyBasePowerLast))
        page->InsertFormula40350(id);
    else
        page->InsertFormula40360(id);
}

void CQivMain::OnUpdateFormulaTemplate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanRunTemplate(CurrentPage(), pCmdUI->m_nID));
}

void CQivMain::OnPaletteLargeOperators() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_LARGE_OPERATORS, kCell);
    {
        CPopupGridDlg popup(15, 4, kCell, kCell, this);
        SetIcons(popup, this, images,
                 {{36407, 15, 0, 0, 0},
                  {36422, 5, 15, 0, 1},
                  {36401, 3, 20, 5, 1},
                  {36405, 2, 23, 8, 1},
                  {36404, 1, 25, 10, 1},
                  {kCmdEvalBar, 2, 48, 13, 1},
                  {36427, 3, 26, 0, 2},
                  {36431, 2, 29, 3, 2},
                  {36430, 1, 31, 5, 2},
                  {36433, 7, 32, 6, 2},
                  {36440, 9, 39, 0, 3},
                  {36449, 6, 50, 9, 3}});
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteArrows() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanInsertAtCaret()) return;
    const bool chinese = IsChineseSystem();
    PaletteImages lists;
    HIMAGELIST arrows = lists.Load(IDB_PALETTE_ARROWS_A, kCell);
    HIMAGELIST conditions = chinese ? lists.Load(IDB_PALETTE_ARROWS_B, kCell) : nullptr;
    {
        CPopupGridDlg2 popup(11, chinese ? 4 : 3, kCell, kCell, this);
        // Each arrow cell sends the command of the box toggles: none, above, below, both.
        static const int kKinds[2][11] = {{0, 1, 2, 3, 17, 4, 5, 6, 7, 18, 19},
                                          {8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21}};
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 11; ++column) {
                const int k = kKinds[row][column];
                int commands[4], images[4];
                for (int v = 0; v < 4; ++v) {
                    commands[v] = (int)kCmdArrowFirst + v * (int)kCmdArrowKinds + k;
                    images[v] = 4 * k + v;
                }
                popup.SetImageCell4(this, commands, arrows, images, column, row);
            }
        }
        if (chinese) {
            SetIcons(popup, this, conditions,
                     {{kCmdConditionArrowFirst, 9, 0, 0, 2}, {kCmdConditionArrowFirst + 9, 9, 9, 0, 3}});
            popup.SetTextCell(1, LoadLangString(IDS_UP), 10, 2, 0);
            popup.SetTextCell(2, LoadLangString(IDS_DOWN), 10, 3, 0);
        } else {
            SetIcons(popup, this, arrows, {{kCmdHeatArrowFirst, 4, 88, 0, 2}});
            popup.SetTextCell(1, LoadLangString(IDS_UP), 9, 2, 0);
            popup.SetTextCell(2, LoadLangString(IDS_DOWN), 10, 2, 0);
        }
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteFunctions() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    PaletteImages lists;
    HIMAGELIST numberSets = lists.Load(IDB_PALETTE_FUNCTIONS_C, kFunctionImage);
    HIMAGELIST namedPowers = lists.Load(IDB_PALETTE_FUNCTIONS_D, kFunctionImage);
    {
        CMathFuncTable table;
        const FunctionPaletteGeometry grid = GetFunctionPaletteGeometry(table);
        CPopupGridDlg popup(grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, this);
        FillFunctionPalette(popup, table, this, numberSets, namedPowers);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}
