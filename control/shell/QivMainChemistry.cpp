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
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

constexpr int kSmallCell = 24;
constexpr int kLargeCell = 32;

// A run of icon cells along a row: commands from the list (first-last pairs), images from
// the first one on.
struct Span {
    UINT first, last;
};
struct IconRun {
    int row, column;
    UINT strip;
    int image;
    std::vector<Span> spans;
};

void PlaceRuns(CPopupGridDlg& popup, CWnd* owner, PaletteImages& strips, const std::vector<IconRun>& runs, int size) {
    for (const IconRun& run : runs) {
        HIMAGELIST images = strips.Load(run.strip, size);
        int column = run.column, image = run.image;
        for (const Span& span : run.spans)
            for (UINT id = span.first; id <= span.last; ++id)
                popup.SetIconCell(owner, (int)id, images, image++, column++, run.row, 0, 0);
    }
}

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

// The orbital glyph templates in the order of their images: 42200, 42201, 42203, 42202.
void SetGlyphCells(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST templates, int firstColumn, int row) {
    const int images[] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        popup.SetIconCell(owner, (int)kCmdChemBoxGlyphFirst + images[i], templates, images[i], firstColumn + i, row, 0,
                          0);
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
    const UINT s0 = IDB_CHEM_FORMULAS_FIRST;
    // The formula fragments and nuclides counted from their first commands.
    constexpr UINT fragment = kCmdChemFormulaFirst, nuclide = kCmdChemNuclideFirst;
    const std::vector<IconRun> runs = {
        {0, 0, s0, 0, {{fragment + 1, fragment + 13}}},
        {0, 13, s0 + 2, 28, {{fragment + 61, fragment + 62}, {nuclide + 4, nuclide + 5}}},
        {1, 0, s0 + 1, 0, {{fragment + 14, fragment + 32}, {fragment + 193, fragment + 193}}},
        {2, 0, s0 + 1, 20, {{nuclide + 1, nuclide + 3}}},
        {2, 3, s0 + 2, 0, {{fragment + 33, fragment + 49}}},
        {3, 0, s0 + 2, 17, {{fragment + 50, fragment + 60}}},
        {3, 11, s0 + 2, 32, {{fragment + 63, fragment + 69}, {nuclide + 6, nuclide + 7}}},
        {4, 0, s0 + 2, 41, {{fragment + 70, fragment + 77}}},
        {4, 8, s0 + 3, 0, {{fragment + 198, fragment + 199}, {fragment + 78, fragment + 87}}},
        {5, 0, s0 + 4, 25, {{fragment + 88, fragment + 90}}},
        {5, 3, s0 + 4, 0, {{fragment + 91, fragment + 107}}},
        {6, 0, s0 + 4, 17, {{fragment + 108, fragment + 111}, {fragment + 194, fragment + 197}}},
        {6,
         8,
         s0 + 4,
         28,
         {{nuclide + 8, nuclide + 10},
          {fragment + 112, fragment + 114},
          {fragment + 200, fragment + 201},
          {fragment + 115, fragment + 117}}},
        {7,
         0,
         s0 + 5,
         0,
         {{fragment + 118, fragment + 123},
          {nuclide + 11, nuclide + 12},
          {fragment + 124, fragment + 125},
          {nuclide + 13, nuclide + 14},
          {fragment + 126, fragment + 128},
          {nuclide + 15, nuclide + 17},
          {fragment + 129, fragment + 130}}},
        {8, 0, s0 + 6, 0, {{fragment + 131, fragment + 133}, {nuclide + 18, nuclide + 19}}},
        {8, 5, s0 + 6, 8, {{fragment + 134, fragment + 139}}},
        {8, 11, s0 + 6, 5, {{fragment + 140, fragment + 142}}},
        {8,
         14,
         s0 + 6,
         14,
         {{fragment + 143, fragment + 145},
          {nuclide + 21, nuclide + 21},
          {fragment + 202, fragment + 202},
          {fragment + 146, fragment + 146}}},
        {9, 0, s0 + 7, 0, {{fragment + 147, fragment + 165}}},
        {10, 0, s0 + 7, 19, {{nuclide + 22, nuclide + 25}, {fragment + 166, fragment + 170}}},
        {10, 9, s0 + 8, 0, {{fragment + 171, fragment + 175}}},
        {11, 0, s0 + 9, 0, {{fragment + 176, fragment + 190}}},
        {11, 15, s0 + 10, 0, {{nuclide + 26, nuclide + 28}, {fragment + 191, fragment + 192}}},
    };
    PaletteImages strips;
    {
        CPopupGridDlg popup(20, 12, kSmallCell, kSmallCell, this);
        PlaceRuns(popup, this, strips, runs, kSmallCell);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteValence() {
    CQivPage* page = CurrentPage();
    if (!page || !page->HasActiveText()) return;
    PaletteImages strips;
    {
        CPopupGridDlg popup(8, 2, kSmallCell, kSmallCell, this);
        HIMAGELIST images = strips.Load(IDB_CHEM_VALENCE, kSmallCell);
        // Row 0 from -7 to 0; row 1 from +7 down to +1.
        for (int i = 0; i < 8; ++i) popup.SetIconCell(this, (int)kCmdChemValenceFirst + i, images, i, i, 0, 0, 0);
        for (int i = 0; i < 7; ++i) popup.SetIconCell(this, (int)kCmdChemValenceLast - i, images, 8 + i, i, 1, 0, 0);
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
    PaletteImages strips;
    {
        CPopupGridDlg popup(18, lastRow + 1, kLargeCell, kLargeCell, this);
        HIMAGELIST elements = strips.Load(chinese ? IDB_CHEM_ELEMENTS_CN : IDB_CHEM_ELEMENTS, kLargeCell);
        for (const ElementPlace& p : PeriodicPlaces())
            SetElementCell(popup, this, elements, p.z, p.column, p.row, chinese);
        if (chinese) SetSeriesNameCells(popup, this, 6);
        SetGlyphCells(popup, this, strips.Load(IDB_CHEM_TEMPLATES, kLargeCell), firstColumn, lastRow);
        HIMAGELIST shells = strips.Load(IDB_CHEM_SHELLS, kLargeCell);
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
        popup.SetIconCell(this, (int)kCmdPaletteElementsMore, strips.LoadNamed(L"IDB_MORE32", kLargeCell), 0, 17,
                          lastRow, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteElementsMore() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    PaletteImages strips;
    {
        const bool chinese = IsChineseSystem();
        CPopupGridDlg popup(18, chinese ? 13 : 12, kLargeCell, kLargeCell, this);
        SetGlyphCells(popup, this, strips.Load(IDB_CHEM_TEMPLATES, kLargeCell), 0, 0);
        HIMAGELIST shells = strips.Load(IDB_CHEM_SHELLS, kLargeCell);
        const std::vector<UINT> shellIds = ShellCommands(page);
        int column = 18 - (int)shellIds.size();
        for (UINT id : shellIds) SetShellCell(popup, this, shells, id, column++, 0);
        // The orbital templates of the s, p and d subshells shell by shell, images 4 on in
        // this order, and the subshells.
        constexpr UINT sBoxes = kCmdChemOrbitalFirst, pBoxes = kCmdChemOrbitalPFirst, dBoxes = kCmdChemOrbitalDFirst;
        const std::vector<IconRun> runs = {
            {1, 0, IDB_CHEM_TEMPLATES, 4, {{sBoxes, sBoxes + 3}, {pBoxes, pBoxes + 5}}},
            {2, 0, IDB_CHEM_TEMPLATES, 14, {{sBoxes + 4, sBoxes + 5}, {pBoxes + 6, pBoxes + 11}, {dBoxes, dBoxes + 9}}},
            {3,
             0,
             IDB_CHEM_TEMPLATES,
             32,
             {{sBoxes + 6, sBoxes + 7}, {pBoxes + 12, pBoxes + 17}, {dBoxes + 10, dBoxes + 19}}},
            {4,
             0,
             IDB_CHEM_TEMPLATES,
             50,
             {{sBoxes + 8, sBoxes + 9}, {pBoxes + 18, pBoxes + 23}, {dBoxes + 20, dBoxes + 29}}},
            {5, 0, IDB_CHEM_TEMPLATES, 68, {{sBoxes + 10, sBoxes + 11}, {pBoxes + 24, pBoxes + 29}}},
            {5, 16, IDB_CHEM_TEMPLATES, 76, {{sBoxes + 12, sBoxes + 13}}},
            {6, 0, IDB_CHEM_TEMPLATES_2, 0, {{kCmdChemSubshellS, kCmdChemSubshellLast}}},
        };
        PlaceRuns(popup, this, strips, runs, kLargeCell);
        HIMAGELIST elements = strips.Load(chinese ? IDB_CHEM_ELEMENTS_CN : IDB_CHEM_ELEMENTS, kLargeCell);
        for (const ElementPlace& p : LinearPlaces(7))
            SetElementCell(popup, this, elements, p.z, p.column, p.row, chinese);
        if (chinese) SetSeriesNameCells(popup, this, 11);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}
