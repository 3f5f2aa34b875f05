// The frame's fence, matrix, column-calculation, brace-group, mapping and set palettes, and
// the layout dialogs their More cells ask before the template is built (Cancel inserts
// nothing).
#include <windows.h>
#include <commctrl.h>
#include "control/base/LangBinding.h"
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shell/FormulaLayoutDlgs.h"
#include "control/symbols/PaletteGrid.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"

namespace {

// Cell width and height of most palettes here and of their strips; kLarge is used by the set
// palette and by the matrix palette when it shows only its edit cells.
constexpr int kSmall = 24;
constexpr int kLarge = 32;

}  // namespace

// Depends on a current page and its active paragraph, whose state decides which cells show.
void CQivMain::OnPaletteFences() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    const bool p1 = page->CanInsertAtCaret(), p2 = page->CanStartElementAtCaret();
    PaletteStrips strips(kSmall);
    {
        // The grid has 11 columns and up to 7 rows: four rows of fence cells when the caret takes
        // an insert, three rows of wrapping cells when an element can start there. With only
        // wrapping allowed it has 3 rows; with neither it has none.
        CPopupGridDlg popup(11, 7 - (p1 ? 0 : 4) - (p2 ? 0 : 3), kSmall, kSmall, this);
        if (p1) PlacePaletteCells(popup, this, strips, FenceCells(), text);
        // The wrapping cells move down four rows when the fence cells take the top, matching the
        // row count above.
        if (p2) PlacePaletteCells(popup, this, strips, FenceWrapCells(), text, 0, p1 ? 4 : 0);
        popup.ShowAt(0, 0);
    }
    // The popup's scope has closed by now, so focus comes back only after the grid is destroyed.
    RestoreFocus();
}

void CQivMain::OnPaletteMatrices() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    // The edit row is counted only when at least one matrix edit cell would show for the active
    // paragraph.
    const bool p1 = page->CanInsertAtCaret(), edit = AnyPaletteCellShows(text, MatrixEditCells());
    PaletteStrips strips(kSmall);
    {
        // Without room for a new matrix only the edit cells, in larger cells.
        const int size = p1 ? kSmall : kLarge;
        // With room for a new matrix, 8 columns of matrix cells in three rows plus an edit row
        // below when any edit shows. Without room, a single row of 4 large cells for the edits
        // alone.
        CPopupGridDlg popup(p1 ? 8 : 4, p1 ? 3 + (edit ? 1 : 0) : 1, size, size, this);
        if (p1) PlacePaletteCells(popup, this, strips, MatrixCells(), text);
        PlacePaletteCells(popup, this, strips, MatrixEditCells(), text, 0, p1 ? 3 : 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteDivision() {
    CQivPage* page = CurrentPage();
    CParagraph* text = page->GetActiveParagraph();
    PaletteStrips strips(kSmall);
    {
        // A fixed 8 by 3 grid; the division cells keep their own positions.
        CPopupGridDlg popup(8, 3, kSmall, kSmall, this);
        PlacePaletteCells(popup, this, strips, DivisionCells(), text);
        // The edits fill the block of two columns and two rows in reading order.
        int place = 0;
        // Hidden edits leave no gap, and at most four are placed. Example: the third edit shown
        // has place 2, so it goes to its own column plus 0 and its own row plus 1.
        for (const PaletteCells& edit : DivisionEditCells())
            if (PaletteCellShows(text, edit, edit.command) && place < 4) {
                popup.SetIconCell(this, (int)edit.command, strips.Get(edit.strip), edit.picture,
                                  edit.column + place % 2, edit.row + place / 2, 0, 0);
                ++place;
            }
        // The short edits keep the positions their table gives them.
        PlacePaletteCells(popup, this, strips, ShortDivisionEditCells(), text);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteBraces() {
    // An 11 by 4 table of brace-group cells for the active paragraph.
    ShowPaletteTable(this, 11, 4, kSmall, BraceCells(), CurrentPage()->GetActiveParagraph());
    RestoreFocus();
}

void CQivMain::OnPaletteMappings() {
    CQivPage* page = CurrentPage();
    PaletteStrips strips(kSmall);
    // One strip serves every map cell, the plain and the framed pictures alike.
    HIMAGELIST images = strips.Get(IDB_PALETTE_MAPPINGS);
    {
        CPopupGridDlg2 popup(6, 4, kSmall, kSmall, this);
        // Text cell with id 1 at column 4, row 1; it switches the map cells between their plain
        // and framed commands.
        popup.SetTextCell(1, LoadLangString(IDS_BORDER), 4, 1, 0);
        // Each cell: the plain map, and its framed twin while "Border" is on.
        for (int row = 0; row < kMapPaletteRows; ++row)
            for (int column = 0; column < kMapPaletteColumns; ++column) {
                const MapPaletteCell cell = MapPaletteCellAt(column, row);
                // Each map's framed picture follows its plain one in the strip, hence picture and
                // picture + 1.
                popup.SetImageCell(this, (int)cell.plain, (int)cell.framed, images, cell.picture, cell.picture + 1,
                                   column, row);
            }
        PlacePaletteCells(popup, this, strips, MapCells(), page->GetActiveParagraph());
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteSets() {
    // A 6 by 4 grid of large cells: the set cells, then the set edit cells.
    ShowPaletteTable(this, 6, 4, kLarge, SetCells(), CurrentPage()->GetActiveParagraph(), SetEditCells());
    RestoreFocus();
}

namespace {

// Runs the layout dialog bracketed by the control's dialog state; true on OK.
template <class Dialog>
bool AskLayout(CQivMain* frame, Dialog& dialog) {
    // Dialog state 0 is sent before the modal loop and 1 after it, whether the dialog ends with OK
    // or Cancel.
    frame->NotifyDialogState(0);
    const bool ok = dialog.DoModal() == IDOK;
    frame->NotifyDialogState(1);
    return ok;
}

// Builds at the caret of the page as one undo step.
template <class Build>
void BuildAtCaret(CQivPage* page, Build build) {
    // The builder receives the paragraph that the page's text command passes it.
    page->RunTextCommand([&](CParagraph* text) { build(*text); });
}

}  // namespace

void CQivMain::AskMatrixLayout() {
    CInsertMatrixDlg dialog;
    if (AskLayout(this, dialog))
        BuildAtCaret(CurrentPage(), [&](CParagraph& text) {
            // Only an accepted dialog gets here, so the fields hold the user's choices.
            InsertFormula36370(text, dialog.m_bracket, dialog.m_rows, dialog.m_columns, dialog.m_alignment,
                               dialog.m_sameWidth);
        });
}

void CQivMain::AskColumnCalcLayout() {
    // The text takes its column calculation while the dialog state still holds.
    NotifyDialogState(0);
    CMathFunctionDlg dialog;
    if (dialog.DoModal() == IDOK)
        BuildAtCaret(CurrentPage(),
                     [&](CParagraph& text) { InsertFormula36631(text, dialog.m_lineCount, dialog.m_ruleFlags); });
    // State 1 is sent whether or not the dialog was accepted.
    NotifyDialogState(1);
}

void CQivMain::AskBraceGroupLayout() {
    CRowMappingDlg dialog;
    if (AskLayout(this, dialog))
        BuildAtCaret(CurrentPage(), [&](CParagraph& text) {
            InsertFormula36701(text, dialog.m_rows, dialog.m_leftKind, dialog.m_rightKind);
        });
}

void CQivMain::AskMapLayout() {
    CColumnMappingDlg dialog;
    if (AskLayout(this, dialog))
        BuildAtCaret(CurrentPage(), [&](CParagraph& text) {
            // Unlike the other builders, InsertNewMap takes the paragraph by pointer.
            InsertNewMap(&text, dialog.m_columns, dialog.m_upperKind, dialog.m_lowerKind, dialog.m_rectBox);
        });
}

void CQivMain::AskSetLayout() {
    CMultiMappingDlg dialog;
    if (AskLayout(this, dialog))
        BuildAtCaret(CurrentPage(), [&](CParagraph& text) {
            // The set diagram is built from the column counts of its two groups.
            InsertNewSetDiagram(&text, dialog.m_firstColumns, dialog.m_secondColumns);
        });
}
