// The chemistry palettes of the frame. Each palette is a popup grid built on the stack for
// the caret of the current page and filled from the control's bitmap strips; a click on a
// cell sends the cell's command to the frame.
#include <windows.h>
#include <commctrl.h>
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/shell/QivMain.h"
#include "control/symbols/PaletteGrid.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

constexpr int kSmallCell = 24;
constexpr int kLargeCell = 32;

}  // namespace

void CQivMain::OnPaletteChemistry() {
    ShowPaletteTable(this, 20, 12, kSmallCell, ChemistryCells(), CurrentPage()->GetActiveParagraph());
    RestoreFocus();
}

void CQivMain::OnPaletteValence() {
    ShowPaletteTable(this, 8, 2, kSmallCell, ValenceCells(), CurrentPage()->GetActiveParagraph());
    RestoreFocus();
}

void CQivMain::OnPaletteElements() {
    CQivPage* page = CurrentPage();
    // A Chinese system adds the element names and two rows of lanthanide and actinide names,
    // and starts the last row four columns further left.
    const bool chinese = IsChineseSystem();
    const int lastRow = chinese ? 8 : 6, firstColumn = chinese ? 0 : 4;
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kLargeCell);
    {
        CPopupGridDlg popup(18, lastRow + 1, kLargeCell, kLargeCell, this);
        PlaceElementCells(popup, this, strips, PeriodicTableCells(), chinese);
        if (chinese) PlaceElementNameCells(popup, this, SeriesNameCells(), 0, 6);
        PlacePaletteCells(popup, this, strips, BoxGlyphCells(), text, firstColumn, lastRow);
        // The empty diagrams after the glyphs; the shell edits after them, moved right so
        // that they end beside the cell of the second palette, or right after the glyphs.
        const bool empty = page->CanInsertAtCaret();
        const int edits = CountShownPaletteCells(text, ShellEditCells()), shellColumn = firstColumn + 4;
        if (empty) PlacePaletteCells(popup, this, strips, EmptyAtomCells(), text, shellColumn, lastRow);
        PlacePaletteCells(popup, this, strips, ShellEditCells(), text, empty ? shellColumn + 9 - edits : shellColumn,
                          lastRow);
        PlacePaletteCells(popup, this, strips, PeriodicTableEndCells(), text, 0, lastRow);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteElementsMore() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kLargeCell);
    {
        const bool chinese = IsChineseSystem();
        CPopupGridDlg popup(18, chinese ? 13 : 12, kLargeCell, kLargeCell, this);
        PlacePaletteCells(popup, this, strips, BoxGlyphCells(), text);
        // The shell cells end the first row.
        const bool empty = page->CanInsertAtCaret();
        const int edits = CountShownPaletteCells(text, ShellEditCells());
        const int empties = empty ? CountShownPaletteCells(text, EmptyAtomCells()) : 0;
        if (empty) PlacePaletteCells(popup, this, strips, EmptyAtomCells(), text, 18 - edits - empties, 0);
        PlacePaletteCells(popup, this, strips, ShellEditCells(), text, 18 - edits, 0);
        PlacePaletteCells(popup, this, strips, OrbitalTemplateCells(), text);
        PlaceElementCells(popup, this, strips, ElementLineCells(), chinese, 0, 7);
        if (chinese) PlaceElementNameCells(popup, this, SeriesNameCells(), 0, 11);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}
