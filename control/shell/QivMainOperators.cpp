// The frame's large-operator, arrow and function palettes.
#include <windows.h>
#include <commctrl.h>
#include "control/base/LangBinding.h"
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/res/StringIds.h"
#include "control/symbols/PaletteGrid.h"
#include "control/shell/QivMain.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

// kCell is the cell size of the large-operator and arrow palettes. kFunctionImage is the picture
// size of the function strips; the function grid takes its cell size from its geometry.
constexpr int kCell = 24;
constexpr int kFunctionImage = 48;

}  // namespace

void CQivMain::OnPaletteLargeOperators() {
    // A 15 by 4 table of large-operator cells.
    ShowPaletteTable(this, 15, 4, kCell, LargeOperatorCells(), CurrentPage()->GetActiveParagraph());
    RestoreFocus();
}

void CQivMain::OnPaletteArrows() {
    CQivPage* page = CurrentPage();
    const bool chinese = IsChineseSystem();
    PaletteStrips strips(kCell);
    {
        // 11 columns. On a Chinese system a fourth row holds the condition arrows, with Up and
        // Down stacked in column 10, rows 2 and 3. Otherwise the heat arrows are placed instead,
        // and Up and Down sit side by side in columns 9 and 10 of row 2.
        CPopupGridDlg2 popup(11, chinese ? 4 : 3, kCell, kCell, this);
        // Each arrow cell sends the command of the box toggles: none, above, below, both.
        for (int row = 0; row < kArrowPaletteRows; ++row)
            for (int column = 0; column < kArrowPaletteColumns; ++column) {
                const ArrowPaletteCell cell = ArrowPaletteCellAt(column, row);
                // One cell carries four commands and four pictures, one for each box toggle.
                popup.SetImageCell4(this, cell.commands, strips.Get(cell.strip), cell.pictures, column, row);
            }
        CParagraph* text = page->GetActiveParagraph();
        if (chinese) {
            PlacePaletteCells(popup, this, strips, ConditionArrowCells(), text);
            popup.SetTextCell(1, LoadLangString(IDS_UP), 10, 2, 0);
            popup.SetTextCell(2, LoadLangString(IDS_DOWN), 10, 3, 0);
        } else {
            PlacePaletteCells(popup, this, strips, HeatArrowCells(), text);
            popup.SetTextCell(1, LoadLangString(IDS_UP), 9, 2, 0);
            popup.SetTextCell(2, LoadLangString(IDS_DOWN), 10, 2, 0);
        }
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteFunctions() {
    PaletteStrips strips(kFunctionImage);
    {
        CMathFuncTable table;
        // Columns, rows and cell size all come from the table's contents, not from constants.
        const FunctionPaletteGeometry grid = GetFunctionPaletteGeometry(table);
        CPopupGridDlg popup(grid.columns, grid.rows, grid.cellWidth, grid.cellHeight, this);
        // The cells are filled from the same table the geometry was measured from.
        FillFunctionPalette(popup, table, this, strips);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}
