// The frame's formula palettes and the templates their cells issue. A palette is built for
// the caret of the current page, run modally and destroyed within its command; each cell
// is set only where its template can go. Cells whose templates are not part of the control
// yet are left out, so a palette offers only what inserts something.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <initializer_list>
#include <vector>
#include "control/base/FontSize.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"
#include "platform/Module.h"

namespace {

constexpr int kPaletteCell = 24;

bool RowCommandOf(UINT id, FormulaRowCommand& command) {
    switch (id) {
    case kCmdMatrixAddRow: command = FormulaRowCommand::kMatrixAddRow; return true;
    case kCmdMatrixAddRow + 1: command = FormulaRowCommand::kMatrixRemoveRow; return true;
    case kCmdMatrixAddRow + 2: command = FormulaRowCommand::kMatrixAddColumn; return true;
    case kCmdMatrixDeleteColumn: command = FormulaRowCommand::kMatrixRemoveColumn; return true;
    case kCmdColumnCalcAddRow: command = FormulaRowCommand::kColumnCalcAddRow; return true;
    case kCmdColumnCalcDeleteRow: command = FormulaRowCommand::kColumnCalcRemoveRow; return true;
    case kCmdColumnCalcAddRule: command = FormulaRowCommand::kColumnCalcAddRule; return true;
    case kCmdColumnCalcRemoveRule: command = FormulaRowCommand::kColumnCalcRemoveRule; return true;
    case kCmdLongDivisionAddRows: command = FormulaRowCommand::kLongDivisionAddRows; return true;
    case kCmdLongDivisionDeleteRows: command = FormulaRowCommand::kLongDivisionRemoveRows; return true;
    case kCmdShortDivisionAddRow: command = FormulaRowCommand::kShortDivisionAddRow; return true;
    case kCmdShortDivisionDeleteRow: command = FormulaRowCommand::kShortDivisionRemoveRow; return true;
    case kCmdBraceGroupAddRow: command = FormulaRowCommand::kBraceGroupAddRow; return true;
    case kCmdBraceGroupDeleteRow: command = FormulaRowCommand::kBraceGroupRemoveRow; return true;
    default: return false;
    }
}

// Whether the template command can go where the page's caret stands: false for ids
// without a template and without an active text.
bool CanInsertTemplate(CQivPage* page, UINT id) {
    if (!page || !page->CanEditText()) return false;
    switch (id) {
    case kCmdWrapPreScriptsFirst: return page->CanAddPreSuperscript();
    case kCmdWrapPreScriptsFirst + 1: return page->CanAddPreSubscript();
    case kCmdWrapPreScriptsFirst + 2: return page->CanAddPreScripts();
    case kCmdWrapScriptsFirst: return page->CanAddSuperscript();
    case kCmdWrapScriptsFirst + 1: return page->CanAddSubscript();
    case kCmdWrapScriptsFirst + 2: return page->CanAddScripts();
    case kCmdWrapLimitsFirst: return page->CanAddUpperLimit();
    case kCmdWrapLimitsFirst + 1: return page->CanAddLowerLimit();
    case kCmdWrapScriptsLast: return page->CanAddLimits();
    case kCmdRemovePreScriptsFirst: return page->CanRemovePreSuperscript();
    case kCmdRemovePreScriptsFirst + 1: return page->CanRemovePreSubscript();
    case kCmdRemovePreScriptsFirst + 2: return page->CanRemovePreScripts();
    case kCmdRemovePreScriptsFirst + 3: return page->CanRemoveSuperscript();
    case kCmdRemovePreScriptsFirst + 4: return page->CanRemoveSubscript();
    case kCmdRemovePreScriptsFirst + 5: return page->CanRemoveScripts();
    case kCmdRemovePreScriptsFirst + 6: return page->CanRemoveUpperLimit();
    case kCmdRemovePreScriptsFirst + 7: return page->CanRemoveLowerLimit();
    case kCmdRemoveScriptsLast: return page->CanRemoveLimits();
    case kCmdFractionWrapDenominator:
    case kCmdFractionWrapNumerator:
    case kCmdRadicalWrap:
    case kCmdRadicalWrapWithIndex: return page->IsCaretOffMarks();
    case kCmdFractionKeepDenominator:
    case kCmdFractionKeepNumerator: return page->IsCaretInFraction();
    case kCmdRadicalKeepRadicand: return page->IsCaretInRadical();
    case kCmdRadicalRemoveIndex: return page->IsCaretInRadicalWithIndex();
    case kCmdAccentRemove: return page->IsCaretInAccent();
    case kCmdFractionEmpty:
    case kCmdRadicalEmpty:
    case kCmdRadicalWithIndex: return true;
    default: break;
    }
    auto in = [id](UINT first, UINT last) { return id >= first && id <= last; };
    if (in(kCmdMarkAboveFirst, kCmdMarkBeforeFirst - 1)) return page->CanAddSuperscript();
    if (in(kCmdAccentFirst, kCmdAccentLast)) return page->IsCaretOnGlyph();
    if (in(kCmdFunctionNameFirst, kCmdFunctionNameLast)) return !CMathFuncTable::NameOfCommand(id).IsEmpty();
    if (in(kCmdMarkBeforeFirst, kCmdMarkBeforeLast)) return page->CanAddPreSuperscript();
    return in(kCmdNewPreScriptsFirst, kCmdNewScriptStructuresLast) ||
           in(kCmdPowerTemplateFirst + 1, kCmdPowerTemplateLast) || in(kCmdDoubleIndexFirst, kCmdDoubleIndexLast) ||
           in(kCmdAngleFirst, kCmdAngleDegreesLast) || in(kCmdAngleMinutesFirst, kCmdAngleLast) ||
           in(kCmdScriptMarkFirst, kCmdScriptMarkLast) || in(kCmdPreScriptMarkFirst, kCmdPreScriptMarkLast) ||
           in(kCmdFractionValueFirst, kCmdFractionValueLast) || in(kCmdRootValueFirst, kCmdRootValueLast) ||
           in(kCmdFunctionTemplateFirst, kCmdFunctionTemplateLast);
}

}  // namespace

namespace {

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
void ScriptSlotEdits(CQivPage* page, bool add[9], bool remove[9]) {
    remove[0] = page->CanRemovePreSuperscript();
    remove[1] = page->CanRemovePreSubscript();
    remove[2] = page->CanRemovePreScripts();
    remove[3] = page->CanRemoveSuperscript();
    remove[4] = page->CanRemoveSubscript();
    remove[5] = page->CanRemoveScripts();
    remove[6] = page->CanRemoveUpperLimit();
    remove[7] = page->CanRemoveLowerLimit();
    remove[8] = page->CanRemoveLimits();
    add[0] = page->CanAddPreSuperscript();
    add[1] = page->CanAddPreSubscript();
    add[2] = page->CanAddPreScripts();
    add[3] = page->CanAddSuperscript();
    add[4] = page->CanAddSubscript();
    add[5] = page->CanAddScripts();
    add[6] = page->CanAddUpperLimit();
    add[7] = page->CanAddLowerLimit();
    add[8] = page->CanAddLimits();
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
        const bool offMarks = page->IsCaretOffMarks(), inFraction = page->IsCaretInFraction();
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
    const bool edit = page->CanEditText(), offMarks = page->IsCaretOffMarks(), inRadical = page->IsCaretInRadical(),
               removeIndex = page->IsCaretInRadicalWithIndex();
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

void CQivMain::OnUpdatePalette(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    bool enable = page && page->CanEditText();
    if (pCmdUI->m_nID == kCmdPaletteDecorations)
        enable =
            page && (page->CanInsertAtCaret() || page->CanInsertElementAtCaret() || page->IsCaretInOverDecoration() ||
                     page->IsCaretInUnderDecoration() || page->IsCaretOnGlyph() || page->IsCaretInAccent());
    if (pCmdUI->m_nID == kCmdPaletteArrows) enable = page && page->CanInsertAtCaret();
    if (page && pCmdUI->m_nID == kCmdPaletteScripts)
        enable = enable || page->CanAddScriptBox() || page->CanRemoveScriptBox();
    pCmdUI->Enable(enable);
}

void CQivMain::OnNewScriptStructure(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || nID < kCmdNewPreScriptsFirst || nID > kCmdNewScriptStructuresLast) return;
    // Each family of three: upper, lower, both.
    const int family = (int)(nID - kCmdNewPreScriptsFirst) / 3;
    const int member = (int)(nID - kCmdNewPreScriptsFirst) % 3;
    const bool upper = member != 1, lower = member != 0;
    switch (family) {
    case 0: page->InsertFormula36002(upper, lower); break;
    case 1: page->InsertFormula36005(upper, lower); break;
    default: page->InsertFormula36008(upper, lower); break;
    }
}

void CQivMain::OnScriptTemplate(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!CanInsertTemplate(page, nID)) return;
    const int id = (int)nID;
    // The slot commands come in threes: upper, lower, both.
    const UINT member = (nID - (nID > kCmdWrapScriptsLast ? kCmdRemovePreScriptsFirst : kCmdWrapPreScriptsFirst)) % 3;
    const bool upper = member != 1, lower = member != 0;
    if (nID <= kCmdWrapPreScriptsFirst + 2)
        page->InsertFormula36011(upper, lower);
    else if (nID < kCmdWrapLimitsFirst)
        page->InsertFormula36014(upper, lower);
    else if (nID <= kCmdWrapScriptsLast)
        page->InsertFormula36017(upper, lower);
    else if (nID <= kCmdRemoveScriptsLast)
        page->InsertFormula36021(upper, lower);
    else if (nID == kCmdFractionEmpty)
        page->InsertFormula36201();
    else if (nID == kCmdFractionWrapDenominator)
        page->InsertFormula36202();
    else if (nID == kCmdFractionWrapNumerator)
        page->InsertFormula36203();
    else if (nID == kCmdFractionKeepDenominator)
        page->InsertFormula36137();
    else if (nID == kCmdFractionKeepNumerator || nID == kCmdRadicalKeepRadicand)
        page->InsertFormula36205();
    else if (nID <= kCmdFractionValueLast)
        page->InsertFormula36210(id);
    else if (nID <= kCmdRadicalWithIndex)
        page->InsertFormula36241(nID == kCmdRadicalWithIndex);
    else if (nID <= kCmdRadicalWrapWithIndex)
        page->InsertFormula36243(nID == kCmdRadicalWrapWithIndex);
    else if (nID == kCmdRadicalRemoveIndex)
        page->InsertFormula36246();
    else if (nID <= kCmdRootValueLast)
        page->InsertFormula36250(id);
    else if (nID >= kCmdAccentFirst && nID <= kCmdAccentLast)
        page->InsertFormula38001(id - 38000);
    else if (nID == kCmdAccentRemove)
        page->InsertFormula38035();
    else if (nID >= kCmdFunctionTemplateFirst && nID <= kCmdFunctionTemplateLast)
        page->InsertFormula36471(id);
    else if (nID >= kCmdFunctionNameFirst)
        page->InsertFormula45000(CMathFuncTable::NameOfCommand(nID));
    else if (nID <= kCmdPowerTemplateLast)
        page->InsertFormula40000(id);
    else if (nID <= kCmdDoubleIndexLast)
        page->InsertFormula40100(id);
    else if (nID <= kCmdAngleLast)
        page->InsertFormula40200(id);
    else if (nID <= kCmdScriptMarkLast)
        page->InsertFormula40261(id);
    else if (nID <= kCmdPreScriptMarkLast)
        page->InsertFormula40271(id);
    else if (nID < kCmdMarkBeforeFirst)
        page->InsertFormula40281(id);
    else
        page->InsertFormula40285(id);
}

void CQivMain::OnUpdateTemplate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanInsertTemplate(CurrentPage(), pCmdUI->m_nID));
}

void CQivMain::OnFormulaRowCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    FormulaRowCommand command;
    if (!text || !RowCommandOf(nID, command) || !CanRunFormulaRowCommand(text, command)) return;
    page->RunTextCommand([command](CParagraph* active) { RunFormulaRowCommand(active, command); });
}

void CQivMain::OnUpdateFormulaRowCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    FormulaRowCommand command;
    pCmdUI->Enable(text && RowCommandOf(pCmdUI->m_nID, command) && CanRunFormulaRowCommand(text, command));
}
