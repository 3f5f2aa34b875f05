#include "control/formula/FormulaCommands.h"

#include <iterator>
#include <span>
#include "control/base/FontSize.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaCaret.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/text/Paragraph.h"

namespace {

using Row = FormulaCommandRow;

bool HasText(CParagraph* text, UINT) {
    return text != nullptr;
}
bool AtCaret(CParagraph* text, UINT) {
    return CanInsertAtCaret(text);
}
bool AroundElement(CParagraph* text, UINT) {
    return CanInsertElementAtCaret(text);
}
bool OffMarks(CParagraph* text, UINT) {
    return IsCaretOffMarks(text);
}
bool InFraction(CParagraph* text, UINT) {
    return IsCaretInFraction(text);
}

// Commands that come in threes, upper, lower and both, counted from the first of a run.
bool Upper(UINT id, UINT first) {
    return (id - first) % 3 != 1;
}
bool Lower(UINT id, UINT first) {
    return (id - first) % 3 != 0;
}

// --- scripts, fractions, roots, accents and functions --------------------------------------------

const Row kScriptRows[] = {
    // New pre-scripts, scripts and limits around an empty base.
    {kCmdNewPreScriptsFirst, kCmdNewScriptStructuresLast, HasText,
     [](CParagraph& t, UINT id) {
         const bool upper = Upper(id, kCmdNewPreScriptsFirst), lower = Lower(id, kCmdNewPreScriptsFirst);
         if (id < kCmdNewScriptsFirst)
             t.InsertFormula36002(upper, lower);
         else if (id < kCmdNewLimitsFirst)
             t.InsertFormula36005(upper, lower);
         else
             t.InsertFormula36008(upper, lower);
     }},
    // The script slots of what is written, added and taken off.
    {kCmdWrapPreScriptsFirst, kCmdWrapScriptsLast,
     [](CParagraph* t, UINT id) { return t && CanAddScriptSlot(t, int(id - kCmdWrapPreScriptsFirst)); },
     [](CParagraph& t, UINT id) {
         const bool upper = Upper(id, kCmdWrapPreScriptsFirst), lower = Lower(id, kCmdWrapPreScriptsFirst);
         if (id < kCmdWrapScriptsFirst)
             InsertFormula36011(t, upper, lower);
         else if (id < kCmdWrapLimitsFirst)
             InsertFormula36014(t, upper, lower);
         else
             InsertFormula36017(t, upper, lower);
     }},
    {kCmdRemovePreScriptsFirst, kCmdRemoveScriptsLast,
     [](CParagraph* t, UINT id) { return t && CanRemoveScriptSlot(t, int(id - kCmdRemovePreScriptsFirst)); },
     [](CParagraph& t, UINT id) {
         InsertFormula36021(t, Upper(id, kCmdRemovePreScriptsFirst), Lower(id, kCmdRemovePreScriptsFirst));
     }},
    {kCmdFractionEmpty, kCmdFractionEmpty, HasText, [](CParagraph& t, UINT) { InsertFormula36201(t); }},
    {kCmdFractionWrapDenominator, kCmdFractionWrapDenominator, OffMarks,
     [](CParagraph& t, UINT) { InsertFormula36202(t); }},
    {kCmdFractionWrapNumerator, kCmdFractionWrapNumerator, OffMarks,
     [](CParagraph& t, UINT) { InsertFormula36203(t); }},
    {kCmdFractionKeepDenominator, kCmdFractionKeepDenominator, InFraction,
     [](CParagraph& t, UINT) { InsertFormula36137(t); }},
    {kCmdFractionKeepNumerator, kCmdFractionKeepNumerator, InFraction,
     [](CParagraph& t, UINT) { InsertFormula36205(t); }},
    {kCmdFractionValueFirst, kCmdFractionValueLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula36210(t, (int)id); }},
    {kCmdRadicalEmpty, kCmdRadicalWithIndex, HasText,
     [](CParagraph& t, UINT id) { InsertFormula36241(t, id == kCmdRadicalWithIndex); }},
    {kCmdRadicalWrap, kCmdRadicalWrapWithIndex, OffMarks,
     [](CParagraph& t, UINT id) { InsertFormula36243(t, id == kCmdRadicalWrapWithIndex); }},
    {kCmdRadicalKeepRadicand, kCmdRadicalKeepRadicand, [](CParagraph* t, UINT) { return IsCaretInRadical(t); },
     [](CParagraph& t, UINT) { InsertFormula36205(t); }},
    {kCmdRadicalRemoveIndex, kCmdRadicalRemoveIndex, [](CParagraph* t, UINT) { return IsCaretInRadicalWithIndex(t); },
     [](CParagraph& t, UINT) { InsertFormula36246(t); }},
    {kCmdRootValueFirst, kCmdRootValueLast, HasText, [](CParagraph& t, UINT id) { InsertFormula36250(t, (int)id); }},
    {kCmdAccentFirst, kCmdAccentLast, [](CParagraph* t, UINT) { return IsCaretOnGlyph(t); },
     [](CParagraph& t, UINT id) { InsertFormula38001(t, int(id - kCmdAccentFirst) + 1); }},
    {kCmdAccentRemove, kCmdAccentRemove, [](CParagraph* t, UINT) { return IsCaretInAccent(t); },
     [](CParagraph& t, UINT) { InsertFormula38035(t); }},
    {kCmdFunctionTemplateFirst, kCmdFunctionTemplateLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula36471(t, (int)id); }},
    // The ready-made script templates and the marks above what is written.
    {kCmdPowerTemplateFirst + 1, kCmdPowerTemplateLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula40000(t, (int)id); }},
    {kCmdDoubleIndexFirst, kCmdDoubleIndexLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula40100(t, (int)id); }},
    {kCmdAngleFirst, kCmdAngleDegreesLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40200(t, (int)id); }},
    {kCmdAngleMinutesFirst, kCmdAngleLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40200(t, (int)id); }},
    {kCmdScriptMarkFirst, kCmdScriptMarkLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40261(t, (int)id); }},
    {kCmdPreScriptMarkFirst, kCmdPreScriptMarkLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula40271(t, (int)id); }},
    {kCmdMarkAboveFirst, kCmdMarkBeforeFirst - 1, [](CParagraph* t, UINT) { return CanAddScriptSlot(t, 3); },
     [](CParagraph& t, UINT id) { InsertFormula40281(t, (int)id); }},
    {kCmdMarkBeforeFirst, kCmdMarkBeforeLast, [](CParagraph* t, UINT) { return CanAddScriptSlot(t, 0); },
     [](CParagraph& t, UINT id) { InsertFormula40285(t, (int)id); }},
};

// --- decorations, large operators, arrows and notation ---------------------------------------

const Row kOperatorRows[] = {
    {kCmdOverDecorationFirst, kCmdOverDecorationLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36101(t, int(id - kCmdOverDecorationFirst)); }},
    {kCmdOverDecorationWrapFirst, kCmdOverDecorationWrapLast, AroundElement,
     [](CParagraph& t, UINT id) { InsertFormula36121(t, int(id - kCmdOverDecorationWrapFirst)); }},
    {kCmdUnderDecorationFirst, kCmdUnderDecorationLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36141(t, int(id - kCmdUnderDecorationFirst)); }},
    {kCmdUnderDecorationWrapFirst, kCmdUnderDecorationWrapLast, AroundElement,
     [](CParagraph& t, UINT id) { InsertFormula36161(t, int(id - kCmdUnderDecorationWrapFirst)); }},
    {kCmdOverDecorationRemove, kCmdOverDecorationRemove, [](CParagraph* t, UINT) { return IsCaretInOverDecoration(t); },
     [](CParagraph& t, UINT) { InsertFormula36137(t); }},
    {kCmdUnderDecorationRemove, kCmdUnderDecorationRemove,
     [](CParagraph* t, UINT) { return IsCaretInUnderDecoration(t); },
     [](CParagraph& t, UINT) { InsertFormula36137(t); }},
    // The braced counts belong to Chinese systems.
    {kCmdBracedCountAbove, kCmdBracedCountBelow,
     [](CParagraph* t, UINT) { return CanInsertAtCaret(t) && IsChineseSystem(); },
     [](CParagraph& t, UINT id) { InsertFormula36181(t, (int)id); }},
    // Blocks of kinds: no box, a box above, below, both.
    {kCmdArrowFirst, kCmdArrowLast, AtCaret,
     [](CParagraph& t, UINT id) {
         const int block = int(id - kCmdArrowFirst) / (int)kCmdArrowKinds;
         InsertFormula36501(t, block == 1 || block == 3, block >= 2, int(id - kCmdArrowFirst) % (int)kCmdArrowKinds);
     }},
    {kCmdHeatArrowFirst, kCmdHeatArrowLast, AtCaret, [](CParagraph& t, UINT id) { InsertFormula36590(t, (int)id); }},
    {kCmdConditionArrowFirst, kCmdConditionArrowLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36600(t, (int)id); }},
    {kCmdLargeOperatorFirst, kCmdLargeOperatorLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula36401(t, (int)id); }},
    {kCmdEvalBar, kCmdEvalBarParentheses, HasText, [](CParagraph& t, UINT id) { InsertFormula36460(t, (int)id); }},
    {kCmdFunctionMarkFirst, kCmdFunctionMarkLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula40300(t, (int)id); }},
    {kCmdNumberSetFirst, kCmdNumberSetLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40320(t, (int)id); }},
    {kCmdEmptyBasePowerFirst, kCmdEmptyBasePowerLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula40350(t, (int)id); }},
    {kCmdUnitFirst, kCmdUnitLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40360(t, (int)id); }},
};

// --- fences, matrices, divisions, brace groups and maps -----------------------------------------

// The delimiter kinds (left, right) of the fences, in command order.
constexpr int16_t kFencePairs[kCmdFenceLast - kCmdFenceFirst + 1][2] = {
    {3, 3}, {2, 2}, {1, 1}, {7, 7}, {6, 6},   {8, 8}, {5, 5},  {4, 4},  {2, 3}, {3, 2}, {6, 7},
    {7, 6}, {2, 9}, {9, 2}, {9, 9}, {10, 10}, {3, 0}, {0, 3},  {2, 0},  {0, 2}, {1, 0}, {0, 1},
    {7, 0}, {0, 7}, {6, 0}, {0, 6}, {8, 0},   {0, 8}, {10, 0}, {0, 10}, {9, 0}, {0, 9},
};
static_assert(kCmdFenceWrapLast - kCmdFenceWrapFirst == kCmdFenceLast - kCmdFenceFirst);

// The bracket kind, rows and columns of the matrix presets.
constexpr int kMatrixPresets[kCmdMatrixPresetLast - kCmdMatrixPresetFirst + 1][3] = {
    {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 2, 2}, {0, 3, 2}, {0, 2, 3}, {0, 3, 3}, {0, 4, 4}, {2, 2, 2}, {2, 3, 2},
    {2, 2, 3}, {2, 3, 3}, {3, 2, 2}, {3, 3, 2}, {3, 2, 3}, {3, 3, 3}, {6, 2, 2}, {6, 3, 3}, {6, 4, 4},
};

const Row kLayoutRows[] = {
    {kCmdFenceFirst, kCmdFenceLast, AtCaret,
     [](CParagraph& t, UINT id) {
         const int16_t* pair = kFencePairs[id - kCmdFenceFirst];
         InsertFormula37100(t, pair[0], pair[1]);
     }},
    {kCmdFenceWrapFirst, kCmdFenceWrapLast, [](CParagraph* t, UINT) { return CanStartElementAtCaret(t); },
     [](CParagraph& t, UINT id) {
         const int16_t* pair = kFencePairs[id - kCmdFenceWrapFirst];
         InsertFormula37140(t, pair[0], pair[1]);
     }},
    {kCmdFencePowerFirst, kCmdFencePowerLast, AtCaret, [](CParagraph& t, UINT id) { InsertFormula37330(t, (int)id); }},
    {kCmdFenceDissolve, kCmdFenceDissolve, [](CParagraph* t, UINT) { return CanInsertAtCaret(t) && IsCaretInFence(t); },
     [](CParagraph& t, UINT) { InsertFormula36137(t); }},
    {kCmdBraKet, kCmdBraKet, AtCaret, [](CParagraph& t, UINT) { InsertFormula36394(t); }},
    {kCmdMatrixPresetFirst, kCmdMatrixPresetLast, AtCaret,
     [](CParagraph& t, UINT id) {
         const int* preset = kMatrixPresets[id - kCmdMatrixPresetFirst];
         InsertFormula36370(t, preset[0], preset[1], preset[2], 0, 0);
     }},
    {kCmdMatrixDialog, kCmdMatrixDialog, AtCaret, nullptr},
    {kCmdDeterminantFirst, kCmdDeterminantLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36391(t, (int)id); }},
    {kCmdColumnCalcDialog, kCmdColumnCalcDialog, AtCaret, nullptr},
    {kCmdColumnCalcFirst, kCmdColumnCalcLast, AtCaret, [](CParagraph& t, UINT id) { InsertFormula36632(t, (int)id); }},
    {kCmdLongDivisionFirst, kCmdLongDivisionLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36651(t, (int)id); }},
    {kCmdShortDivisionFirst, kCmdShortDivisionLast, AtCaret,
     [](CParagraph& t, UINT id) { InsertFormula36661(t, (int)id); }},
    // first + 9(kind - 1) + 3 side + (rows - 2), side 0 left, 1 right, 2 both.
    {kCmdBraceGroupFirst, kCmdBraceGroupLast, AtCaret,
     [](CParagraph& t, UINT id) {
         const int code = int(id - kCmdBraceGroupFirst), kind = code / 9 + 1, side = code % 9 / 3;
         InsertFormula36701(t, code % 3 + 2, side == 1 ? 0 : kind, side == 0 ? 0 : kind);
     }},
    {kCmdBraceGroupDialog, kCmdBraceGroupDialog, AtCaret, nullptr},
    {kCmdEquationsFirst, kCmdEquationsLast, AtCaret, [](CParagraph& t, UINT id) { InsertFormula36750(t, (int)id); }},
    {kCmdMapDialog, kCmdMapDialog, AtCaret, nullptr},
    {kCmdNestedMapFirst, kCmdNestedMapLast, AtCaret, [](CParagraph& t, UINT id) { InsertFormula36860(t, (int)id); }},
    {kCmdSetDialog, kCmdSetDialog, AtCaret, nullptr},
};

// --- row commands of the grid structures ----------------------------------------------------------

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

// The can-run and run of a family whose ids name the values of an enum of commands.
template <class Command, bool (*CommandOf)(UINT, Command&), bool (*CanRun)(CParagraph*, Command)>
bool CanRunNamed(CParagraph* text, UINT id) {
    Command command;
    return text && CommandOf(id, command) && CanRun(text, command);
}
template <class Command, bool (*CommandOf)(UINT, Command&), bool (*Run)(CParagraph*, Command)>
void RunNamed(CParagraph& text, UINT id) {
    Command command;
    if (CommandOf(id, command)) Run(&text, command);
}

constexpr auto CanRunRowCommand = CanRunNamed<FormulaRowCommand, RowCommandOf, CanRunFormulaRowCommand>;
constexpr auto RunRowCommand = RunNamed<FormulaRowCommand, RowCommandOf, RunFormulaRowCommand>;

const Row kGridRows[] = {
    {kCmdMatrixAddRow, kCmdMatrixDeleteColumn, CanRunRowCommand, RunRowCommand},
    {kCmdColumnCalcAddRow, kCmdColumnCalcDeleteRow, CanRunRowCommand, RunRowCommand},
    {kCmdColumnCalcAddRule, kCmdColumnCalcRemoveRule, CanRunRowCommand, RunRowCommand},
    {kCmdLongDivisionAddRows, kCmdLongDivisionDeleteRows, CanRunRowCommand, RunRowCommand},
    {kCmdShortDivisionAddRow, kCmdShortDivisionDeleteRow, CanRunRowCommand, RunRowCommand},
    {kCmdBraceGroupAddRow, kCmdBraceGroupDeleteRow, CanRunRowCommand, RunRowCommand},
};

// --- diagrams -----------------------------------------------------------------------------------

bool DiagramCommandOf(UINT id, DiagramCommand& command) {
    switch (id) {
    case kCmdMapAddBranch: command = DiagramCommand::kMapAddBranch; return true;
    case kCmdMapRemoveBranch: command = DiagramCommand::kMapRemoveBranch; return true;
    case kCmdSetAddElement: command = DiagramCommand::kSetAddElement; return true;
    case kCmdSetRemoveElement: command = DiagramCommand::kSetRemoveElement; return true;
    default:
        if (id < kCmdMappingAddRow || id > kCmdMappingClearLabels) return false;
        command = DiagramCommand(int(DiagramCommand::kMappingAddElement) + int(id - kCmdMappingAddRow));
        return true;
    }
}

constexpr auto CanRunDiagram = CanRunNamed<DiagramCommand, DiagramCommandOf, CanRunDiagramCommand>;
constexpr auto RunDiagram = RunNamed<DiagramCommand, DiagramCommandOf, RunDiagramCommand>;

bool CanInsertDiagram(CParagraph* text, UINT id) {
    return text && IsDiagramTemplate(id);
}

void InsertDiagram(CParagraph& text, UINT id) {
    InsertDiagramTemplate(&text, id);
}

// New diagrams are offered everywhere; they build only in a text.
const Row kDiagramRows[] = {
    {kCmdNewMapFirst, kCmdNewMapLayoutLast, CanInsertDiagram, InsertDiagram, true},
    {kCmdNewMapSingleFirst, kCmdNewMapLast, CanInsertDiagram, InsertDiagram, true},
    {kCmdNewSetFirst, kCmdNewSetLast, CanInsertDiagram, InsertDiagram, true},
    {kCmdNewMappingFirst, kCmdNewMappingLast, CanInsertDiagram, InsertDiagram, true},
    {kCmdMapAddBranch, kCmdMapRemoveBranch, CanRunDiagram, RunDiagram},
    {kCmdSetAddElement, kCmdSetRemoveElement, CanRunDiagram, RunDiagram},
    {kCmdMappingAddRow, kCmdMappingClearLabels, CanRunDiagram, RunDiagram},
};

// --- chemistry ------------------------------------------------------------------------------------

// The chemistry templates are offered everywhere; they build only in a text.
const Row kChemistryRows[] = {
    {kCmdChemSubshellFirst, kCmdChemSubshellLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula42000(&t, id, true); }, true},
    {kCmdChemConfigurationFirst, kCmdChemConfigurationLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula42100(&t, id); }, true},
    {kCmdChemBoxGlyphFirst, kCmdChemBoxGlyphLast, HasText, nullptr, true},
    {kCmdChemOrbitalFirst, kCmdChemOrbitalLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula42210(&t, id, true); }, true},
    {kCmdChemOrbitalElementFirst, kCmdChemOrbitalElementLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula42400(&t, id); }, true},
    {kCmdChemFormulaFirst, kCmdChemFormulaLast, HasText, [](CParagraph& t, UINT id) { InsertFormula42500(&t, id); },
     true},
    {kCmdChemNuclideFirst, kCmdChemNuclideLast, HasText, [](CParagraph& t, UINT id) { InsertFormula42800(&t, id); },
     true},
    {kCmdChemValenceFirst, kCmdChemValenceLast, HasText, [](CParagraph& t, UINT id) { InsertFormula42850(&t, id); },
     true},
    {kCmdChemAtomFirst, kCmdChemAtomLast, HasText, [](CParagraph& t, UINT id) { InsertFormula43000(&t, id); }, true},
    {kCmdChemSymbolFirst, kCmdChemSymbolLast, HasText, [](CParagraph& t, UINT id) { InsertFormula43100(&t, id); },
     true},
    {kCmdChemEmptyAtomFirst, kCmdChemEmptyAtomLast, HasText,
     [](CParagraph& t, UINT id) { InsertFormula43222(&t, int(id - kCmdChemEmptyAtomFirst) + 1); }, true},
    {kCmdChemAddShell, kCmdChemAddShell, [](CParagraph* t, UINT) { return t && CanAddAtomShell(t); },
     [](CParagraph& t, UINT) { InsertFormula43229(&t); }, true},
    {kCmdChemRemoveShell, kCmdChemRemoveShell, [](CParagraph* t, UINT) { return t && CanRemoveAtomShell(t); },
     [](CParagraph& t, UINT) { InsertFormula43230(&t); }, true},
};

// --- palettes -------------------------------------------------------------------------------------

// A palette is offered where one of its cells can act; the frame opens it.
bool CanEditMatrix(CParagraph* text) {
    FormulaCaret caret;
    if (!FindFormulaCaret(text, caret)) return false;
    for (UINT id = kCmdMatrixAddRow; id <= kCmdMatrixDeleteColumn; ++id)
        if (CanRunRowCommand(text, id)) return true;
    return false;
}

// A palette's row: offered where it can open; the frame opens it.
constexpr Row Palette(UINT id, bool (*canOpen)(CParagraph*, UINT), bool alwaysOffered = false) {
    return {id, id, canOpen, nullptr, alwaysOffered};
}

const Row kPaletteRows[] = {
    Palette(kCmdPaletteScripts, HasText),
    Palette(kCmdPaletteScriptsMore, HasText, true),
    Palette(kCmdPaletteDecorations,
            [](CParagraph* t, UINT) {
                return CanInsertAtCaret(t) || CanInsertElementAtCaret(t) || IsCaretInOverDecoration(t) ||
                       IsCaretInUnderDecoration(t) || IsCaretOnGlyph(t) || IsCaretInAccent(t);
            }),
    Palette(kCmdPaletteFractions, HasText),
    Palette(kCmdPaletteRadicals, HasText),
    Palette(kCmdPaletteLargeOperators, HasText),
    Palette(kCmdPaletteFunctions, HasText),
    Palette(kCmdPaletteArrows, AtCaret),
    Palette(kCmdPaletteFences, [](CParagraph* t, UINT) { return CanInsertAtCaret(t) || CanStartElementAtCaret(t); }),
    Palette(kCmdPaletteMatrices, [](CParagraph* t, UINT) { return CanInsertAtCaret(t) || CanEditMatrix(t); }),
    Palette(kCmdPaletteDivision, AtCaret),
    Palette(kCmdPaletteBraces, AtCaret),
    Palette(kCmdPaletteMappings, AtCaret),
    Palette(kCmdPaletteSets, AtCaret),
    {kCmdPaletteChemistry, kCmdPaletteChemistryLimits, HasText, nullptr},
    Palette(kCmdPaletteElements,
            [](CParagraph* t, UINT) {
                return CanInsertAtCaret(t) || (t && (CanAddAtomShell(t) || CanRemoveAtomShell(t)));
            }),
    Palette(kCmdPaletteElementsMore, HasText, true),
};

const std::span<const Row> kFamilies[] = {kPaletteRows, kScriptRows,  kOperatorRows, kLayoutRows,
                                          kGridRows,    kDiagramRows, kChemistryRows};

}  // namespace

const FormulaCommandRow* FindFormulaCommand(UINT id) {
    for (std::span<const Row> family : kFamilies)
        for (const Row& row : family)
            if (id >= row.first && id <= row.last) return &row;
    return nullptr;
}

bool IsFormulaCommandOffered(CParagraph* text, UINT id) {
    const FormulaCommandRow* row = FindFormulaCommand(id);
    return row && (row->alwaysOffered || row->canRun(text, id));
}

bool CanRunFormulaCommandAt(CParagraph* text, UINT id) {
    const FormulaCommandRow* row = FindFormulaCommand(id);
    return row && row->canRun(text, id);
}

bool FormulaCommandGlyph(UINT id, wchar_t& glyph) {
    static constexpr wchar_t kBoxGlyphs[] = {40, 41, 42, 46};
    static_assert(std::size(kBoxGlyphs) == kCmdChemBoxGlyphLast - kCmdChemBoxGlyphFirst + 1);
    if (id < kCmdChemBoxGlyphFirst || id > kCmdChemBoxGlyphLast) return false;
    glyph = kBoxGlyphs[id - kCmdChemBoxGlyphFirst];
    return true;
}

bool IsFormulaDialogCommand(UINT id) {
    return id == kCmdMatrixDialog || id == kCmdColumnCalcDialog || id == kCmdBraceGroupDialog || id == kCmdMapDialog ||
           id == kCmdSetDialog;
}
