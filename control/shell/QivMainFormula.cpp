// The frame's formula commands: the script, fraction, root and decoration palettes, and the
// routing of the formula block to the palettes, the layout dialogs and the current page.
// A palette offers only cells whose command inserts something.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <initializer_list>
#include <vector>
#include "control/base/FontSize.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/formula/FormulaCaret.h"
#include "control/formula/FormulaCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"
#include "platform/Module.h"

namespace {

constexpr int kPaletteCell = 24;

// A run of cells: count commands from the first, images from the first, placed in one row
// from the column on.
struct CellRun {
    UINT command;
    int count;
    int image;
    int column;
    int row;
};

void SetRuns(CPopupGridDlg& popup, CWnd* owner, HIMAGELIST images, std::initializer_list<CellRun> runs) {
    for (const CellRun& run : runs)
        for (int i = 0; i < run.count; ++i)
            popup.SetIconCell(owner, (int)run.command + i, images, run.image + i, run.column + i, run.row, 0, 0);
}

// The nine script-slot additions and removals where the caret allows them, in the order
// pre-scripts, scripts, limits and upper, lower, both.
void ScriptSlotEdits(CQivPage* page, bool add[kScriptSlotKinds], bool remove[kScriptSlotKinds]) {
    CParagraph* text = page->GetActiveParagraph();
    for (int k = 0; k < kScriptSlotKinds; ++k) {
        add[k] = CanAddScriptSlot(text, k);
        remove[k] = CanRemoveScriptSlot(text, k);
    }
}

}  // namespace

void CQivMain::OnPaletteScripts() {
    CQivPage* page = CurrentPage();
    if (!page || !(page->CanEditText() || page->CanAddScriptBox() || page->CanRemoveScriptBox())) return;
    const bool edit = page->CanEditText();
    bool add[9], remove[9];
    ScriptSlotEdits(page, add, remove);
    const bool editRow = page->CanAddScriptBox() || page->CanRemoveScriptBox();
    const bool lastRow = add[0] || add[3];
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_SCRIPTS, kPaletteCell);
    HIMAGELIST more = lists.LoadNamed(L"IDB_MORE24", kPaletteCell);
    {
        CPopupGridDlg popup(9, 3 + (edit ? 1 : 0) + (editRow ? 1 : 0) + (lastRow ? 1 : 0), kPaletteCell, kPaletteCell,
                            this);
        int row = 0;
        // New pre-scripts, scripts and limits around an empty base.
        if (edit) SetRuns(popup, this, images, {{kCmdNewPreScriptsFirst, 9, 0, 0, row++}});
        // The slots the structure at the caret, or the text there, can take.
        if (editRow) {
            for (int k = 0; k < 9; ++k) {
                if (add[k])
                    SetRuns(popup, this, images, {{kCmdWrapPreScriptsFirst + k, 1, 9 + k, k, row}});
                else if (remove[k])
                    SetRuns(popup, this, images, {{kCmdRemovePreScriptsFirst + k, 1, 18 + k, k, row}});
            }
            ++row;
        }
        SetRuns(popup, this, images,
                {{kCmdPowerTemplateFirst + 1, 3, 27, 0, row},
                 {kCmdPowerTemplateFirst + 8, 1, 30, 3, row},
                 {kCmdPowerTemplateFirst + 13, 1, 31, 4, row},
                 {kCmdPowerTemplateFirst + 26, 1, 32, 5, row},
                 {kCmdPowerTemplateFirst + 39, 1, 33, 6, row},
                 {kCmdPowerTemplateFirst + 52, 1, 34, 7, row},
                 {kCmdPowerTemplateFirst + 78, 1, 35, 8, row}});
        ++row;
        // Units and function marks.
        SetRuns(popup, this, images, {{kCmdUnitFirst, 6, 50, 0, row}, {kCmdFunctionMarkFirst, 3, 56, 6, row}});
        ++row;
        SetRuns(popup, this, images,
                {{kCmdPreScriptMarkFirst, 3, 36, 0, row},
                 {kCmdScriptMarkFirst, 4, 42, 3, row},
                 {kCmdFunctionMarkFirst + 3, 1, 59, 7, row}});
        popup.SetIconCell(this, (int)kCmdPaletteScriptsMore, more, 0, 8, row++, 0, 0);
        // Marks above what is written.
        if (add[0]) SetRuns(popup, this, images, {{kCmdMarkBeforeFirst, 3, 39, 0, row}});
        if (add[3]) SetRuns(popup, this, images, {{kCmdMarkAboveFirst, 4, 46, 3, row}});
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteScriptsMore() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const bool edit = page->CanEditText();
    bool add[9], remove[9];
    ScriptSlotEdits(page, add, remove);
    PaletteImages lists;
    HIMAGELIST first = lists.Load(IDB_PALETTE_SCRIPTS_MORE_1, kPaletteCell);
    HIMAGELIST second = lists.Load(IDB_PALETTE_SCRIPTS_MORE_2, kPaletteCell);
    {
        CPopupGridDlg popup(19, 12, kPaletteCell, kPaletteCell, this);
        if (edit) SetRuns(popup, this, second, {{kCmdNewPreScriptsFirst, 9, 0, 0, 0}});
        for (int k = 0; k < 9; ++k) {
            if (add[k])
                SetRuns(popup, this, second, {{kCmdWrapPreScriptsFirst + k, 1, 9 + k, 9 + k, 0}});
            else if (remove[k])
                SetRuns(popup, this, second, {{kCmdRemovePreScriptsFirst + k, 1, 18 + k, 9 + k, 0}});
        }
        // Powers and indices: 40001-40012 in row 1, then a block of 13 a row.
        SetRuns(popup, this, first, {{kCmdPowerTemplateFirst + 1, 12, 1, 1, 1}});
        for (int block = 1; block <= 6; ++block)
            SetRuns(popup, this, first, {{kCmdPowerTemplateFirst + 13 * block, 13, 13 * block, 0, block + 1}});
        // Double indices: six a row right of them.
        for (int i = 0; i < 6; ++i)
            SetRuns(popup, this, first, {{kCmdDoubleIndexFirst + 6 * i, 6, 91 + 6 * i, 13, i + 1}});
        // Marks and angles.
        SetRuns(popup, this, second,
                {{kCmdScriptMarkFirst, 1, 108, 0, 8},
                 {kCmdAngleFirst, 10, 27, 1, 8},
                 {kCmdAngleFirst + 10, 4, 57, 11, 8},
                 {kCmdScriptMarkFirst + 1, 1, 109, 0, 9},
                 {kCmdAngleMinutesFirst, 10, 37, 1, 9},
                 {kCmdAngleFirst + 14, 4, 61, 11, 9},
                 {kCmdScriptMarkFirst + 2, 1, 110, 0, 10},
                 {kCmdAngleMinutesFirst + 10, 10, 47, 1, 10},
                 {kCmdAngleFirst + 18, 4, 65, 11, 10},
                 {kCmdScriptMarkFirst + 3, 1, 111, 0, 11},
                 {kCmdPreScriptMarkFirst, 3, 102, 1, 11}});
        // Powers of an empty base; function and variable marks.
        SetRuns(popup, this, second,
                {{kCmdEmptyBasePowerFirst + 1, 3, 93, 15, 7},
                 {kCmdFunctionMarkFirst + 4, 4, 116, 15, 8},
                 {kCmdFunctionMarkFirst + 8, 4, 120, 15, 9},
                 {kCmdFunctionMarkFirst, 4, 124, 15, 10}});
        if (add[0]) SetRuns(popup, this, second, {{kCmdMarkBeforeFirst, 3, 105, 4, 11}});
        if (add[3]) SetRuns(popup, this, second, {{kCmdMarkAboveFirst, 4, 112, 7, 11}});
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteFractions() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_FRACTIONS, kPaletteCell);
    {
        CPopupGridDlg popup(8, 3, kPaletteCell, kPaletteCell, this);
        SetRuns(popup, this, images,
                {{kCmdFractionEmpty, 1, 16, 0, 0},
                 {kCmdFractionValueFirst, 8, 0, 0, 1},
                 {kCmdFractionValueFirst + 8, 8, 8, 0, 2}});
        // Wrapping and dissolving cells packed after the empty fraction.
        const bool offMarks = page->CanRunFormulaCommand(kCmdFractionWrapDenominator),
                   inFraction = page->CanRunFormulaCommand(kCmdFractionKeepDenominator);
        int column = offMarks && inFraction ? 1 : 2;
        if (offMarks) {
            SetRuns(popup, this, images, {{kCmdFractionWrapDenominator, 2, 17, column, 0}});
            column += 2;
        }
        if (inFraction) SetRuns(popup, this, images, {{kCmdFractionKeepDenominator, 2, 19, column, 0}});
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteRadicals() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    const bool edit = page->CanEditText(), offMarks = page->CanRunFormulaCommand(kCmdRadicalWrap),
               inRadical = page->CanRunFormulaCommand(kCmdRadicalKeepRadicand),
               removeIndex = page->CanRunFormulaCommand(kCmdRadicalRemoveIndex);
    const bool editRow = offMarks || inRadical || removeIndex;
    PaletteImages lists;
    HIMAGELIST images = lists.Load(IDB_PALETTE_RADICALS, kPaletteCell);
    {
        CPopupGridDlg popup(5, (edit ? 2 : 0) + (editRow ? 1 : 0), kPaletteCell, kPaletteCell, this);
        int row = 0;
        if (edit) {
            SetRuns(popup, this, images,
                    {{kCmdRadicalEmpty, 1, 8, 0, row},
                     {kCmdRootValueFirst, 4, 0, 1, row},
                     {kCmdRadicalWithIndex, 1, 9, 0, row + 1},
                     {kCmdRootValueFirst + 4, 4, 4, 1, row + 1}});
            row += 2;
        }
        // The edit row packed from the left.
        int column = 0;
        if (offMarks) {
            SetRuns(popup, this, images, {{kCmdRadicalWrap, 2, 10, column, row}});
            column += 2;
        }
        if (inRadical) SetRuns(popup, this, images, {{kCmdRadicalKeepRadicand, 1, 12, column++, row}});
        if (removeIndex) SetRuns(popup, this, images, {{kCmdRadicalRemoveIndex, 1, 13, column, row}});
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnPaletteDecorations() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const bool p1 = page->CanInsertAtCaret(), p2 = page->CanInsertElementAtCaret(),
               over = page->IsCaretInOverDecoration(), under = page->IsCaretInUnderDecoration(),
               glyph = page->IsCaretOnGlyph(), accent = page->IsCaretInAccent();
    if (!p1 && !p2 && !over && !under && !glyph && !accent) return;
    // Rows from the top, a row whose condition fails left out: over-decorations, those of
    // the element, under-decorations, those of the element, two rows of accents.
    int rows = 0;
    const int overRow = p1 ? rows++ : -1;
    const int overElementRow = p2 || over ? rows++ : -1;
    const int underRow = p1 ? rows++ : -1;
    const int underElementRow = p2 || under ? rows++ : -1;
    // The single cells go to the last row before the accents; without one they get a row.
    const int lastRow = rows > 0 ? rows - 1 : rows++;
    const int accentRow = glyph ? rows : -1;
    rows += glyph ? 2 : 0;
    PaletteImages lists;
    HIMAGELIST a = lists.Load(IDB_PALETTE_DECORATIONS_A, kPaletteCell);
    HIMAGELIST b = lists.Load(IDB_PALETTE_DECORATIONS_B, kPaletteCell);
    HIMAGELIST c = lists.Load(IDB_PALETTE_DECORATIONS_C, kPaletteCell);
    {
        CPopupGridDlg popup(16, rows, kPaletteCell, kPaletteCell, this);
        // The over-decoration cells in palette order: kinds 0, 12, 1-11, 13, 15, 14.
        auto overRun = [&](UINT first, int image, int row) {
            SetRuns(popup, this, a,
                    {{first, 1, image, 0, row},
                     {first + 12, 1, image + 1, 1, row},
                     {first + 1, 11, image + 2, 2, row},
                     {first + 13, 1, image + 13, 13, row},
                     {first + 15, 1, image + 15, 14, row},
                     {first + 14, 1, image + 14, 15, row}});
        };
        if (p1) overRun(kCmdOverDecorationFirst, 0, overRow);
        if (p2) overRun(kCmdOverDecorationWrapFirst, 16, overElementRow);
        // The two braced counts of a Chinese system end the under-decoration row, so the
        // removal moves two columns left when it falls into that row.
        const bool bracedCounts = p1 && IsChineseSystem();
        if (over) {
            const int removeRow = std::min(overElementRow + 1, rows - 1);
            const int removeColumn = bracedCounts && removeRow == underRow ? 13 : 15;
            SetRuns(popup, this, a, {{kCmdOverDecorationRemove, 1, 32, removeColumn, removeRow}});
        }
        if (p1) SetRuns(popup, this, b, {{kCmdUnderDecorationFirst, 13, 0, 0, underRow}});
        if (bracedCounts) SetRuns(popup, this, b, {{kCmdBracedCountAbove, 2, 27, 14, underRow}});
        if (p2) SetRuns(popup, this, b, {{kCmdUnderDecorationWrapFirst, 13, 13, 0, underElementRow}});
        if (under) SetRuns(popup, this, b, {{kCmdUnderDecorationRemove, 1, 26, 15, lastRow}});
        if (accent) SetRuns(popup, this, c, {{kCmdAccentRemove, 1, 0, 15, lastRow}});
        if (glyph) {
            SetRuns(popup, this, c,
                    {{kCmdAccentFirst + 32, 2, 33, 14, lastRow},
                     {kCmdAccentFirst, 3, 1, 0, accentRow},
                     {kCmdAccentFirst + 20, 1, 21, 3, accentRow},
                     {kCmdAccentFirst + 3, 12, 4, 4, accentRow},
                     {kCmdAccentFirst + 15, 5, 16, 0, accentRow + 1},
                     {kCmdAccentFirst + 21, 11, 22, 5, accentRow + 1}});
        }
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
}

void CQivMain::OnFormulaCommand(UINT nID) {
    if (OpenFormulaPalette(nID)) return;
    CQivPage* page = CurrentPage();
    if (!page) return;
    if (IsFormulaDialogCommand(nID)) {
        if (page->CanRunFormulaCommand(nID)) RunLayoutDialog(page, nID);
        return;
    }
    page->RunFormulaCommand(nID);
}

void CQivMain::OnUpdateFormulaCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(IsFormulaCommandOffered(page ? page->GetActiveParagraph() : nullptr, pCmdUI->m_nID));
}

bool CQivMain::OpenFormulaPalette(UINT nID) {
    switch (nID) {
    case kCmdPaletteScripts: OnPaletteScripts(); return true;
    case kCmdPaletteScriptsMore: OnPaletteScriptsMore(); return true;
    case kCmdPaletteFractions: OnPaletteFractions(); return true;
    case kCmdPaletteRadicals: OnPaletteRadicals(); return true;
    case kCmdPaletteDecorations: OnPaletteDecorations(); return true;
    case kCmdPaletteLargeOperators: OnPaletteLargeOperators(); return true;
    case kCmdPaletteArrows: OnPaletteArrows(); return true;
    case kCmdPaletteFunctions: OnPaletteFunctions(); return true;
    case kCmdPaletteFences: OnPaletteFences(); return true;
    case kCmdPaletteMatrices: OnPaletteMatrices(); return true;
    case kCmdPaletteDivision: OnPaletteDivision(); return true;
    case kCmdPaletteBraces: OnPaletteBraces(); return true;
    case kCmdPaletteMappings: OnPaletteMappings(); return true;
    case kCmdPaletteSets: OnPaletteSets(); return true;
    case kCmdPaletteChemistry: OnPaletteChemistry(); return true;
    case kCmdPaletteChemistryLimits: OnPaletteValence(); return true;
    case kCmdPaletteElements: OnPaletteElements(); return true;
    case kCmdPaletteElementsMore: OnPaletteElementsMore(); return true;
    default: return false;
    }
}

namespace {

// The function name of the command where a text is edited; empty otherwise.
CString FunctionNameAt(CQivPage* page, UINT id) {
    return page && page->CanEditText() ? CMathFuncTable::NameOfCommand(id) : CString();
}

}  // namespace

void CQivMain::OnFunctionName(UINT nID) {
    CQivPage* page = CurrentPage();
    const CString name = FunctionNameAt(page, nID);
    if (!name.IsEmpty()) page->RunTextCommand([&](CParagraph* text) { InsertFormula45000(*text, name); });
}

void CQivMain::OnUpdateFunctionName(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!FunctionNameAt(CurrentPage(), pCmdUI->m_nID).IsEmpty());
}
