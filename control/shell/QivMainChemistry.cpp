// The chemistry palettes of the frame and the chemistry templates their cells issue. Each
// palette is a popup grid built on the stack for the caret of the current page and filled
// from the control's bitmap strips; a click on a cell sends the cell's command here.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "control/base/FontSize.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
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

// The element cell of atomic number z: its orbital diagram, configuration, atom diagram
// and symbol, chosen by the zone of the cell that is clicked.
void SetElementCell(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST elements, int z, int column, int row) {
    popup.SetImageCell(owner, elements, z, (int)kCmdChemOrbitalElementFirst + z, (int)kCmdChemConfigurationFirst + z,
                       (int)kCmdChemAtomFirst + z, (int)kCmdChemSymbolFirst + z, column, row);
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
    if (page->CanAddAtomShell()) ids.push_back(kCmdChemAddShell);
    if (page->CanRemoveAtomShell()) ids.push_back(kCmdChemRemoveShell);
    return ids;
}

void SetShellCell(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST shells, UINT id, int column, int row) {
    popup.SetIconCell(owner, (int)id, shells, int(id - kCmdChemEmptyAtomFirst), column, row, 0, 0);
}

}  // namespace

void CQivMain::OnUpdatePaletteChemistry(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->HasActiveText());
}

void CQivMain::OnUpdatePaletteElements(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && (page->CanInsertAtCaret() || page->CanAddAtomShell() || page->CanRemoveAtomShell()));
}

void CQivMain::OnPaletteChemistry() {
    CQivPage* page = CurrentPage();
    if (!page || !page->HasActiveText()) return;
    const UINT s0 = IDB_CHEM_FORMULAS_FIRST;
    const std::vector<IconRun> runs = {
        {0, 0, s0, 0, {{42501, 42513}}},
        {0, 13, s0 + 2, 28, {{42561, 42562}, {42804, 42805}}},
        {1, 0, s0 + 1, 0, {{42514, 42532}, {42693, 42693}}},
        {2, 0, s0 + 1, 20, {{42801, 42803}}},
        {2, 3, s0 + 2, 0, {{42533, 42549}}},
        {3, 0, s0 + 2, 17, {{42550, 42560}, {42563, 42569}, {42806, 42807}}},
        {4, 0, s0 + 2, 41, {{42570, 42577}}},
        {4, 8, s0 + 3, 0, {{42698, 42699}, {42578, 42587}}},
        {5, 0, s0 + 4, 25, {{42588, 42590}}},
        {5, 3, s0 + 4, 0, {{42591, 42607}}},
        {6, 0, s0 + 4, 17, {{42608, 42611}, {42694, 42697}}},
        {6, 8, s0 + 4, 28, {{42808, 42810}, {42612, 42614}, {42700, 42701}, {42615, 42617}}},
        {7,
         0,
         s0 + 5,
         0,
         {{42618, 42623},
          {42811, 42812},
          {42624, 42625},
          {42813, 42814},
          {42626, 42628},
          {42815, 42817},
          {42629, 42630}}},
        {8, 0, s0 + 6, 0, {{42631, 42633}, {42818, 42819}}},
        {8, 5, s0 + 6, 8, {{42634, 42639}}},
        {8, 11, s0 + 6, 5, {{42640, 42642}}},
        {8, 14, s0 + 6, 14, {{42643, 42645}, {42821, 42821}, {42702, 42702}, {42646, 42646}}},
        {9, 0, s0 + 7, 0, {{42647, 42665}}},
        {10, 0, s0 + 7, 19, {{42822, 42825}, {42666, 42670}}},
        {10, 9, s0 + 8, 0, {{42671, 42675}}},
        {11, 0, s0 + 9, 0, {{42676, 42690}}},
        {11, 15, s0 + 10, 0, {{42826, 42828}, {42691, 42692}}},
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
    PaletteImages strips;
    {
        CPopupGridDlg popup(18, 7, kLargeCell, kLargeCell, this);
        HIMAGELIST elements = strips.Load(IDB_CHEM_ELEMENTS, kLargeCell);
        for (const ElementPlace& p : PeriodicPlaces()) SetElementCell(popup, this, elements, p.z, p.column, p.row);
        constexpr int kLastRow = 6;
        SetGlyphCells(popup, this, strips.Load(IDB_CHEM_TEMPLATES, kLargeCell), 4, kLastRow);
        HIMAGELIST shells = strips.Load(IDB_CHEM_SHELLS, kLargeCell);
        // The empty diagrams from column 8; the shell edits after them from column 16 (two
        // of them end there, beside the cell of the second palette), or from column 8.
        const std::vector<UINT> ids = ShellCommands(page);
        const int edits = (int)std::count_if(ids.begin(), ids.end(), [](UINT id) { return id >= kCmdChemAddShell; });
        int column = 8;
        for (UINT id : ids) {
            if (id >= kCmdChemAddShell && column > 8) column = std::max(column, 17 - edits);
            SetShellCell(popup, this, shells, id, column++, kLastRow);
        }
        popup.SetIconCell(this, (int)kCmdPaletteElementsMore, strips.LoadNamed(L"IDB_MORE32", kLargeCell), 0, 17,
                          kLastRow, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteElementsMore() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    PaletteImages strips;
    {
        CPopupGridDlg popup(18, 12, kLargeCell, kLargeCell, this);
        SetGlyphCells(popup, this, strips.Load(IDB_CHEM_TEMPLATES, kLargeCell), 0, 0);
        HIMAGELIST shells = strips.Load(IDB_CHEM_SHELLS, kLargeCell);
        const std::vector<UINT> shellIds = ShellCommands(page);
        int column = 18 - (int)shellIds.size();
        for (UINT id : shellIds) SetShellCell(popup, this, shells, id, column++, 0);
        // The orbital templates, images 4 on in this order.
        const std::vector<IconRun> runs = {
            {1, 0, IDB_CHEM_TEMPLATES, 4, {{42210, 42213}, {42230, 42235}}},
            {2, 0, IDB_CHEM_TEMPLATES, 14, {{42214, 42215}, {42236, 42241}, {42300, 42309}}},
            {3, 0, IDB_CHEM_TEMPLATES, 32, {{42216, 42217}, {42242, 42247}, {42310, 42319}}},
            {4, 0, IDB_CHEM_TEMPLATES, 50, {{42218, 42219}, {42248, 42253}, {42320, 42329}}},
            {5, 0, IDB_CHEM_TEMPLATES, 68, {{42220, 42221}, {42254, 42259}}},
            {5, 16, IDB_CHEM_TEMPLATES, 76, {{42222, 42223}}},
            {6, 0, IDB_CHEM_TEMPLATES_2, 0, {{42001, 42018}}},
        };
        PlaceRuns(popup, this, strips, runs, kLargeCell);
        HIMAGELIST elements = strips.Load(IDB_CHEM_ELEMENTS, kLargeCell);
        for (const ElementPlace& p : LinearPlaces(7)) SetElementCell(popup, this, elements, p.z, p.column, p.row);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnChemistryTemplate(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    auto in = [nID](UINT first, UINT last) { return nID >= first && nID <= last; };
    if (in(kCmdChemSubshellFirst, kCmdChemSubshellLast))
        page->InsertFormula42000(nID);
    else if (in(kCmdChemConfigurationFirst, kCmdChemConfigurationLast))
        page->InsertFormula42100(nID);
    else if (in(kCmdChemBoxGlyphFirst, kCmdChemBoxGlyphLast)) {
        static const wchar_t glyphs[] = {40, 41, 42, 46};
        if (page->HasActiveText()) page->InsertSymbolGlyph(glyphs[nID - kCmdChemBoxGlyphFirst]);
    } else if (in(kCmdChemOrbitalFirst, kCmdChemOrbitalLast))
        page->InsertFormula42210(nID);
    else if (in(kCmdChemOrbitalElementFirst, kCmdChemOrbitalElementLast))
        page->InsertFormula42400(nID);
    else if (in(kCmdChemFormulaFirst, kCmdChemFormulaLast))
        page->InsertFormula42500(nID);
    else if (in(kCmdChemNuclideFirst, kCmdChemNuclideLast))
        page->InsertFormula42800(nID);
    else if (in(kCmdChemValenceFirst, kCmdChemValenceLast))
        page->InsertFormula42850(nID);
    else if (in(kCmdChemAtomFirst, kCmdChemAtomLast))
        page->InsertFormula43000(nID);
    else if (in(kCmdChemSymbolFirst, kCmdChemSymbolLast))
        page->InsertFormula43100(nID);
    else if (in(kCmdChemEmptyAtomFirst, kCmdChemEmptyAtomLast))
        page->InsertFormula43222(int(nID - kCmdChemEmptyAtomFirst) + 1);
    else if (nID == kCmdChemAddShell)
        page->InsertFormula43229();
    else if (nID == kCmdChemRemoveShell)
        page->InsertFormula43230();
}
