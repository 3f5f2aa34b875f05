// The frame's large-operator, arrow and function palettes.
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include "control/base/LangBinding.h"
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

constexpr int kCell = 24;
constexpr int kFunctionImage = 48;

// Icon cells along a row: count commands from the first, images from the first, from the
// column on.
struct OperatorIconRun {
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
void SetIcons(Grid& popup, CWnd* owner, HIMAGELIST images, std::initializer_list<OperatorIconRun> runs) {
    for (const OperatorIconRun& run : runs)
        for (int i = 0; i < run.count; ++i)
            SetIcon(popup, owner, (int)run.command + i, images, run.image + i, run.column + i, run.row);
}

}  // namespace

void CQivMain::OnPaletteLargeOperators() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_LARGE_OPERATORS, kCell);
    {
        CPopupGridDlg popup(15, 4, kCell, kCell, this);
        SetIcons(popup, this, images,
                 {{kCmdLargeOperatorFirst + 6, 15, 0, 0, 0},
                  {kCmdLargeOperatorFirst + 21, 5, 15, 0, 1},
                  {kCmdLargeOperatorFirst, 3, 20, 5, 1},
                  {kCmdLargeOperatorFirst + 4, 2, 23, 8, 1},
                  {kCmdLargeOperatorFirst + 3, 1, 25, 10, 1},
                  {kCmdEvalBar, 2, 48, 13, 1},
                  {kCmdLargeOperatorFirst + 26, 3, 26, 0, 2},
                  {kCmdLargeOperatorFirst + 30, 2, 29, 3, 2},
                  {kCmdLargeOperatorFirst + 29, 1, 31, 5, 2},
                  {kCmdLargeOperatorFirst + 32, 7, 32, 6, 2},
                  {kCmdLargeOperatorFirst + 39, 9, 39, 0, 3},
                  {kCmdLargeOperatorFirst + 48, 6, 50, 9, 3}});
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
