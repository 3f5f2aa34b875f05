// The chemistry palettes of the frame. Each palette is a popup grid built on the stack for
// the caret of the current page and filled from the control's bitmap strips; a click on a
// cell sends the cell's command to the frame.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/PaletteGrid.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

constexpr int kSmallCell = 24;
constexpr int kLargeCell = 32;

// The Chinese names of the elements 1-103, one character each, as code-page 936 codes.
const WORD kElementNames[] = {
    0xC7E2, 0xBAA4, 0xEFAE, 0xEEEB, 0xC5F0, 0xCCBC, 0xB5AA, 0xD1F5, 0xB7FA, 0xC4CA, 0xC4C6, 0xC3BE, 0xC2C1,
    0xB9E8, 0xC1D7, 0xC1F2, 0xC2C8, 0xEBB2, 0xBCD8, 0xB8C6, 0xEED6, 0xEED1, 0xB7B0, 0xB8F5, 0xC3CC, 0xCCFA,
    0xEEDC, 0xC4F8, 0xCDAD, 0xD0BF, 0xEFD8, 0xD5E0, 0xC9E9, 0xCEF8, 0xE4E5, 0xEBB4, 0xEFA8, 0xEFC8, 0xEEC6,
    0xEFAF, 0xEEEA, 0xEEE2, 0xEFBD, 0xEEC9, 0xEEEE, 0xEED9, 0xD2F8, 0xEFD3, 0xEEF7, 0xCEFD, 0xCCE0, 0xEDDA,
    0xB5E2, 0xEBAF, 0xEFA4, 0xB1B5, 0xEFE7, 0xEEE6, 0xEFE8, 0xEECF, 0xEEDE, 0xEECC, 0xEEF0, 0xEEC5, 0xEFAB,
    0xEFE1, 0xEED8, 0xEEEF, 0xEEFB, 0xEFEE, 0xEFE5, 0xEEFE, 0xEEE3, 0xCED9, 0xEFAA, 0xEFB0, 0xD2BF, 0xB2AC,
    0xBDF0, 0xB9AF, 0xEEE8, 0xC7A6, 0xEEE9, 0xEEC7, 0xEDC1, 0xEBB1, 0xEED5, 0xC0D8, 0xEFB9, 0xEECA, 0xEFE4,
    0xD3CB, 0xEFD5, 0xEED0, 0xEFD1, 0xEFB8, 0xEFC2, 0xEFB4, 0xEFCD, 0xEFD0, 0xEECD, 0xEFBB, 0xEFA9};
constexpr int kLanthanum = 57, kActinium = 89, kSeriesLength = 15;

// The element cell of atomic number z: its orbital diagram, configuration, atom diagram
// and symbol, chosen by the zone of the cell that is clicked; on a Chinese system also the
// element's name, inserted by a click on the cell's upper right part.
void SetElementCell(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST elements, int z, int column, int row, bool chinese) {
    const int commands[] = {(int)kCmdChemOrbitalElementFirst + z, (int)kCmdChemConfigurationFirst + z,
                            (int)kCmdChemAtomFirst + z, (int)kCmdChemSymbolFirst + z};
    if (chinese)
        popup.SetImageCharCell(owner, elements, z, commands[0], commands[1], commands[2], commands[3],
                               kElementNames[z - 1], column, row);
    else
        popup.SetImageCell(owner, elements, z, commands[0], commands[1], commands[2], commands[3], column, row);
}

// The name cells of the lanthanides and the actinides, two rows from the row on, columns
// 3-17.
void SetSeriesNameCells(CPopupGridDlg& popup, CWnd* owner, int row) {
    for (int i = 0; i < kSeriesLength; ++i) {
        popup.SetCharCell(owner, kElementNames[kLanthanum - 1 + i], 3 + i, row);
        popup.SetCharCell(owner, kElementNames[kActinium - 1 + i], 3 + i, row + 1);
    }
}

// The element cells of a periodic table: the atomic numbers with a cell and where it is.
struct ElementPlace {
    int z, column, row;
};
std::vector<ElementPlace> PeriodicPlaces() {
    std::vector<ElementPlace> places = {{1, 0, 0}, {2, 17, 0}};
    auto period = [&](int row, int first) {
        places.push_back({first, 0, row});
        places.push_back({first + 1, 1, row});
    };
    period(1, 3);
    for (int z = 5; z <= 10; ++z) places.push_back({z, 12 + z - 5, 1});
    period(2, 11);
    for (int z = 13; z <= 18; ++z) places.push_back({z, 12 + z - 13, 2});
    for (int z = 19; z <= 54; ++z) places.push_back({z, (z - 19) % 18, 3 + (z - 19) / 18});
    period(5, 55);
    for (int z = 72; z <= 86; ++z) places.push_back({z, 3 + z - 72, 5});
    period(6, 87);
    return places;
}

std::vector<ElementPlace> LinearPlaces(int firstRow) {
    std::vector<ElementPlace> places;
    for (int z = 1; z <= 54; ++z) places.push_back({z, (z - 1) % 18, firstRow + (z - 1) / 18});
    places.push_back({55, 0, firstRow + 3});
    places.push_back({56, 1, firstRow + 3});
    for (int z = 72; z <= 86; ++z) places.push_back({z, 2 + z - 72, firstRow + 3});
    places.push_back({87, 0, firstRow + 4});
    places.push_back({88, 1, firstRow + 4});
    return places;
}

// The shell commands the caret allows: the seven empty diagrams where a structure can go,
// then adding and removing a shell of the diagram at the caret.
std::vector<UINT> ShellCommands(CQivPage* page) {
    std::vector<UINT> ids;
    if (page->CanInsertAtCaret())
        for (UINT id = kCmdChemEmptyAtomFirst; id <= kCmdChemEmptyAtomLast; ++id) ids.push_back(id);
    if (page->CanRunFormulaCommand(kCmdChemAddShell)) ids.push_back(kCmdChemAddShell);
    if (page->CanRunFormulaCommand(kCmdChemRemoveShell)) ids.push_back(kCmdChemRemoveShell);
    return ids;
}

void SetShellCell(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST shells, UINT id, int column, int row) {
    popup.SetIconCell(owner, (int)id, shells, int(id - kCmdChemEmptyAtomFirst), column, row, 0, 0);
}

}  // namespace

void CQivMain::OnPaletteChemistry() {
    CQivPage* page = CurrentPage();
    if (!page || !page->HasActiveText()) return;
    PaletteStrips strips(kSmallCell);
    {
        CPopupGridDlg popup(20, 12, kSmallCell, kSmallCell, this);
        PlacePaletteCells(popup, this, strips, ChemistryCells(), page->GetActiveParagraph());
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteValence() {
    CQivPage* page = CurrentPage();
    if (!page || !page->HasActiveText()) return;
    PaletteStrips strips(kSmallCell);
    {
        CPopupGridDlg popup(8, 2, kSmallCell, kSmallCell, this);
        PlacePaletteCells(popup, this, strips, ValenceCells(), page->GetActiveParagraph());
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteElements() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    // A Chinese system adds the element names and two rows of lanthanide and actinide names,
    // and starts the last row four columns further left.
    const bool chinese = IsChineseSystem();
    const int lastRow = chinese ? 8 : 6, firstColumn = chinese ? 0 : 4;
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kLargeCell);
    {
        CPopupGridDlg popup(18, lastRow + 1, kLargeCell, kLargeCell, this);
        HIMAGELIST elements = strips.Get(chinese ? IDB_CHEM_ELEMENTS_CN : IDB_CHEM_ELEMENTS);
        for (const ElementPlace& p : PeriodicPlaces())
            SetElementCell(popup, this, elements, p.z, p.column, p.row, chinese);
        if (chinese) SetSeriesNameCells(popup, this, 6);
        PlacePaletteCells(popup, this, strips, BoxGlyphCells(), text, firstColumn, lastRow);
        HIMAGELIST shells = strips.Get(IDB_CHEM_SHELLS);
        // The empty diagrams after the glyphs; the shell edits after them, moved right so
        // that they end beside the cell of the second palette, or right after the glyphs.
        const std::vector<UINT> ids = ShellCommands(page);
        const int edits = (int)std::count_if(ids.begin(), ids.end(), [](UINT id) { return id >= kCmdChemAddShell; });
        const int shellColumn = firstColumn + 4;
        int column = shellColumn;
        for (UINT id : ids) {
            if (id >= kCmdChemAddShell && column > shellColumn) column = std::max(column, shellColumn + 9 - edits);
            SetShellCell(popup, this, shells, id, column++, lastRow);
        }
        popup.SetIconCell(this, (int)kCmdPaletteElementsMore, strips.Get(kMorePicture), 0, 17, lastRow, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteElementsMore() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kLargeCell);
    {
        const bool chinese = IsChineseSystem();
        CPopupGridDlg popup(18, chinese ? 13 : 12, kLargeCell, kLargeCell, this);
        PlacePaletteCells(popup, this, strips, BoxGlyphCells(), text);
        HIMAGELIST shells = strips.Get(IDB_CHEM_SHELLS);
        const std::vector<UINT> shellIds = ShellCommands(page);
        int column = 18 - (int)shellIds.size();
        for (UINT id : shellIds) SetShellCell(popup, this, shells, id, column++, 0);
        PlacePaletteCells(popup, this, strips, OrbitalTemplateCells(), text);
        HIMAGELIST elements = strips.Get(chinese ? IDB_CHEM_ELEMENTS_CN : IDB_CHEM_ELEMENTS);
        for (const ElementPlace& p : LinearPlaces(7))
            SetElementCell(popup, this, elements, p.z, p.column, p.row, chinese);
        if (chinese) SetSeriesNameCells(popup, this, 11);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}
