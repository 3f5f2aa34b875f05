/*
 * Maps every formula command id to its conditions and its action. A question about an id becomes a
 * Request that is put to seven families in turn: palettes, scripts, operators, layouts, grids,
 * diagrams and chemistry. Each family tries its id runs with Request::On, and the first run that
 * holds the id answers and ends the || chain. The public functions differ only in the question
 * they ask: whether the command is offered, whether it can run, whether it has a builder, to build
 * it, whether it asks a layout dialog, or to open a palette or dialog through the host. An id that
 * no run holds answers false to every question.
 */
#include "control/formula/FormulaCommands.h"

#include <iterator>
#include <type_traits>
#include "control/base/FontSize.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaCaret.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/formula/FormulaTemplates.h"
#include "control/text/Paragraph.h"

namespace {

// No builder: the command's values come from elsewhere (a palette the frame opens, a layout
// dialog it asks first, an orbital box glyph the page types).
struct NoBuilder {};
// Passed as the Build argument. On recognises it by its type, so it is never called and the
// command reports no builder.
constexpr NoBuilder kNoBuilder;

// A question about one command id, put to the families in turn. Each family lists its runs
// of ids with their can-run and builder; the run that holds the id answers, and only its
// can-run is asked (the others stay uncalled).
struct Request {
    // Offered honours alwaysOffered and CanRun does not. Builds and AsksDialog never read the
    // text, which is why they can be asked with a null text. Only Opens uses the host.
    enum What { kOffered, kCanRun, kBuilds, kBuild, kAsksDialog, kOpens };
    CParagraph* text;
    UINT id;
    What what;
    // The frame that opens a palette or asks a layout dialog (kOpens).
    CFormulaPaletteHost* host = nullptr;
    // Stays false when no run holds the id. Answer reads it only after Ask has reported that some
    // run held the id.
    bool answer = false;

    template <class CanRun, class Build>
    bool On(UINT first, UINT last, CanRun canRun, Build build, bool alwaysOffered = false) {
        if (id < first || id > last) return false;
        // When Build is NoBuilder, if constexpr below discards the call, so NoBuilder does not
        // need to be callable.
        constexpr bool hasBuilder = !std::is_same_v<Build, NoBuilder>;
        switch (what) {
        // alwaysOffered short-circuits, so canRun is not called for commands that are always
        // offered.
        case kOffered: answer = alwaysOffered || canRun(text, id); break;
        case kCanRun: answer = canRun(text, id); break;
        case kBuilds: answer = hasBuilder; break;
        case kBuild:
            // canRun is not asked here; the builder runs on the text as it stands.
            if constexpr (hasBuilder) build(*text, id);
            answer = hasBuilder;
            break;
        case kAsksDialog:
        // Dialog and Palette overwrite these two answers after On returns; a plain builder run
        // stays false for both.
        case kOpens: answer = false; break;
        }
        return true;
    }
    // A command the frame asks a layout dialog for first, where it can run; the page builds
    // it from the answers.
    template <class CanRun>
    bool Dialog(UINT id, CanRun canRun, void (CFormulaPaletteHost::*ask)()) {
        // A dialog id has no builder, so Builds answers false and Build does nothing and answers
        // false.
        if (!On(id, id, canRun, kNoBuilder)) return false;
        // A dialog command asks its dialog wherever it is, whatever the caret; the caret only
        // decides in Opens whether the dialog is shown.
        if (what == kAsksDialog) answer = true;
        // The id counts as handled even where canRun fails; the host is only called where canRun
        // holds.
        if (what == kOpens) Open(canRun(text, id), ask);
        return true;
    }
    // A palette: offered where it can open; the frame opens it there.
    template <class CanOpen>
    bool Palette(UINT id, CanOpen canOpen, void (CFormulaPaletteHost::*open)(), bool alwaysOffered = false) {
        // An always-offered palette opens even without a text, because canOpen is then never
        // called.
        if (!On(id, id, canOpen, kNoBuilder, alwaysOffered)) return false;
        if (what == kOpens) Open(alwaysOffered || canOpen(text, id), open);
        return true;
    }
    // The frame's part: it opens the palette or dialog where it may.
    void Open(bool where, void (CFormulaPaletteHost::*open)()) {
        // Setting answer true tells the frame that the id was a palette or dialog, whether or not
        // anything opened. host is set only by OpenFormulaPaletteOrDialog, which passes its
        // reference.
        answer = true;
        if (where) (host->*open)();
    }
};

// These adapters give the caret questions the (text, id) shape that On calls; the id is ignored.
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
    // Offsets 0, 1 and 2 of each triple mean upper, lower and both. Offset 0 gives upper only, 1
    // gives lower only and 2 gives both; for example, 36007 has offset 5, 5 % 3 = 2, so both.
    return (id - first) % 3 != 1;
}
bool Lower(UINT id, UINT first) {
    return (id - first) % 3 != 0;
}

// --- scripts, fractions, roots, accents and functions --------------------------------------------

bool Scripts(Request& r) {
    // New pre-scripts, scripts and limits around an empty base.
    return r.On(kCmdNewPreScriptsFirst, kCmdNewScriptStructuresLast, HasText,
                [](CParagraph& t, UINT id) {
                    // The offset is counted from the first pre-scripts id across all nine
                    // commands. This works because each family starts on a multiple of 3: 36005
                    // has offset 3, which is scripts upper.
                    const bool upper = Upper(id, kCmdNewPreScriptsFirst), lower = Lower(id, kCmdNewPreScriptsFirst);
                    if (id < kCmdNewScriptsFirst)
                        t.InsertFormula36002(upper, lower);
                    else if (id < kCmdNewLimitsFirst)
                        t.InsertFormula36005(upper, lower);
                    else
                        t.InsertFormula36008(upper, lower);
                })
           // The script slots of what is written, added and taken off.
           || r.On(
                  kCmdWrapPreScriptsFirst, kCmdWrapScriptsLast,
                  [](CParagraph* t, UINT id) { return t && CanAddScriptSlot(t, int(id - kCmdWrapPreScriptsFirst)); },
                  [](CParagraph& t, UINT id) {
                      // The can-run test uses id - first as k, so the nine wrap ids follow the
                      // order of the kScriptSlots table in FormulaCaret.
                      const bool upper = Upper(id, kCmdWrapPreScriptsFirst), lower = Lower(id, kCmdWrapPreScriptsFirst);
                      if (id < kCmdWrapScriptsFirst)
                          InsertFormula36011(t, upper, lower);
                      else if (id < kCmdWrapLimitsFirst)
                          InsertFormula36014(t, upper, lower);
                      else
                          InsertFormula36017(t, upper, lower);
                  }) ||
           r.On(
               kCmdRemovePreScriptsFirst, kCmdRemoveScriptsLast,
               [](CParagraph* t, UINT id) { return t && CanRemoveScriptSlot(t, int(id - kCmdRemovePreScriptsFirst)); },
               [](CParagraph& t, UINT id) {
                   // Only the upper and lower flags reach the remover; the family part of the id
                   // is not passed on.
                   InsertFormula36021(t, Upper(id, kCmdRemovePreScriptsFirst), Lower(id, kCmdRemovePreScriptsFirst));
               }) ||
           r.On(kCmdFractionEmpty, kCmdFractionEmpty, HasText, [](CParagraph& t, UINT) { InsertFormula36201(t); }) ||
           r.On(kCmdFractionWrapDenominator, kCmdFractionWrapDenominator, OffMarks,
                [](CParagraph& t, UINT) { InsertFormula36202(t); }) ||
           r.On(kCmdFractionWrapNumerator, kCmdFractionWrapNumerator, OffMarks,
                [](CParagraph& t, UINT) { InsertFormula36203(t); }) ||
           r.On(kCmdFractionKeepDenominator, kCmdFractionKeepDenominator, InFraction,
                [](CParagraph& t, UINT) { InsertFormula36137(t); }) ||
           r.On(kCmdFractionKeepNumerator, kCmdFractionKeepNumerator, InFraction,
                [](CParagraph& t, UINT) { InsertFormula36205(t); }) ||
           r.On(kCmdFractionValueFirst, kCmdFractionValueLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36210(t, (int)id); }) ||
           r.On(kCmdRadicalEmpty, kCmdRadicalWithIndex, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36241(t, id == kCmdRadicalWithIndex); }) ||
           r.On(kCmdRadicalWrap, kCmdRadicalWrapWithIndex, OffMarks,
                [](CParagraph& t, UINT id) { InsertFormula36243(t, id == kCmdRadicalWrapWithIndex); }) ||
           r.On(
               kCmdRadicalKeepRadicand, kCmdRadicalKeepRadicand,
               [](CParagraph* t, UINT) { return IsCaretInRadical(t); },
               [](CParagraph& t, UINT) { InsertFormula36205(t); }) ||
           r.On(
               kCmdRadicalRemoveIndex, kCmdRadicalRemoveIndex,
               [](CParagraph* t, UINT) { return IsCaretInRadicalWithIndex(t); },
               [](CParagraph& t, UINT) { InsertFormula36246(t); }) ||
           r.On(kCmdRootValueFirst, kCmdRootValueLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36250(t, (int)id); }) ||
           r.On(
               kCmdAccentFirst, kCmdAccentLast, [](CParagraph* t, UINT) { return IsCaretOnGlyph(t); },
               [](CParagraph& t, UINT id) { InsertFormula38001(t, int(id - kCmdAccentFirst) + 1); }) ||
           r.On(
               kCmdAccentRemove, kCmdAccentRemove, [](CParagraph* t, UINT) { return IsCaretInAccent(t); },
               [](CParagraph& t, UINT) { InsertFormula38035(t); }) ||
           r.On(kCmdFunctionTemplateFirst, kCmdFunctionTemplateLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36471(t, (int)id); })
           // The ready-made script templates and the marks above what is written.
           || r.On(kCmdPowerTemplateFirst + 1, kCmdPowerTemplateLast, HasText,
                   [](CParagraph& t, UINT id) { InsertFormula40000(t, (int)id); }) ||
           r.On(kCmdDoubleIndexFirst, kCmdDoubleIndexLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40100(t, (int)id); }) ||
           r.On(kCmdAngleFirst, kCmdAngleDegreesLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40200(t, (int)id); }) ||
           r.On(kCmdAngleMinutesFirst, kCmdAngleLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40200(t, (int)id); }) ||
           r.On(kCmdScriptMarkFirst, kCmdScriptMarkLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40261(t, (int)id); }) ||
           r.On(kCmdPreScriptMarkFirst, kCmdPreScriptMarkLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40271(t, (int)id); }) ||
           r.On(
               kCmdMarkAboveFirst, kCmdMarkBeforeFirst - 1, [](CParagraph* t, UINT) { return CanAddScriptSlot(t, 3); },
               [](CParagraph& t, UINT id) { InsertFormula40281(t, (int)id); }) ||
           r.On(
               kCmdMarkBeforeFirst, kCmdMarkBeforeLast, [](CParagraph* t, UINT) { return CanAddScriptSlot(t, 0); },
               [](CParagraph& t, UINT id) { InsertFormula40285(t, (int)id); });
}

// --- decorations, large operators, arrows and notation ---------------------------------------

bool Operators(Request& r) {
    // A decoration kind is the id minus its run's first id: 36101 gives kind 0 and 36116 gives
    // kind 15. New decorations need only a full-size caret row, while wrapping also needs a
    // selection or a real element after the caret. Both removal ids, like the fence dissolve and
    // keep-denominator commands, call the same builder.
    return r.On(kCmdOverDecorationFirst, kCmdOverDecorationLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36101(t, int(id - kCmdOverDecorationFirst)); }) ||
           r.On(kCmdOverDecorationWrapFirst, kCmdOverDecorationWrapLast, AroundElement,
                [](CParagraph& t, UINT id) { InsertFormula36121(t, int(id - kCmdOverDecorationWrapFirst)); }) ||
           r.On(kCmdUnderDecorationFirst, kCmdUnderDecorationLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36141(t, int(id - kCmdUnderDecorationFirst)); }) ||
           r.On(kCmdUnderDecorationWrapFirst, kCmdUnderDecorationWrapLast, AroundElement,
                [](CParagraph& t, UINT id) { InsertFormula36161(t, int(id - kCmdUnderDecorationWrapFirst)); }) ||
           r.On(
               kCmdOverDecorationRemove, kCmdOverDecorationRemove,
               [](CParagraph* t, UINT) { return IsCaretInOverDecoration(t); },
               [](CParagraph& t, UINT) { InsertFormula36137(t); }) ||
           r.On(
               kCmdUnderDecorationRemove, kCmdUnderDecorationRemove,
               [](CParagraph* t, UINT) { return IsCaretInUnderDecoration(t); },
               [](CParagraph& t, UINT) { InsertFormula36137(t); })
           // The braced counts belong to Chinese systems.
           || r.On(
                  kCmdBracedCountAbove, kCmdBracedCountBelow,
                  [](CParagraph* t, UINT) { return CanInsertAtCaret(t) && IsChineseSystem(); },
                  [](CParagraph& t, UINT id) { InsertFormula36181(t, (int)id); })
           // Blocks of kinds: no box, a box above, below, both.
           || r.On(kCmdArrowFirst, kCmdArrowLast, AtCaret,
                   [](CParagraph& t, UINT id) {
                       // Blocks of 22 ids: 1 and 3 add the box above, 2 and 3 the box below. For
                       // example, 36572 has offset 71, so block 71 / 22 = 3 (both boxes) and kind
                       // 71 % 22 = 5.
                       const int block = int(id - kCmdArrowFirst) / (int)kCmdArrowKinds;
                       InsertFormula36501(t, block == 1 || block == 3, block >= 2,
                                          int(id - kCmdArrowFirst) % (int)kCmdArrowKinds);
                   }) ||
           r.On(kCmdHeatArrowFirst, kCmdHeatArrowLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36590(t, (int)id); }) ||
           r.On(kCmdConditionArrowFirst, kCmdConditionArrowLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36600(t, (int)id); }) ||
           r.On(kCmdLargeOperatorFirst, kCmdLargeOperatorLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36401(t, (int)id); }) ||
           r.On(kCmdEvalBar, kCmdEvalBarParentheses, HasText,
                [](CParagraph& t, UINT id) { InsertFormula36460(t, (int)id); }) ||
           r.On(kCmdFunctionMarkFirst, kCmdFunctionMarkLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40300(t, (int)id); }) ||
           r.On(kCmdNumberSetFirst, kCmdNumberSetLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40320(t, (int)id); }) ||
           r.On(kCmdEmptyBasePowerFirst, kCmdEmptyBasePowerLast, HasText,
                [](CParagraph& t, UINT id) { InsertFormula40350(t, (int)id); }) ||
           r.On(kCmdUnitFirst, kCmdUnitLast, HasText, [](CParagraph& t, UINT id) { InsertFormula40360(t, (int)id); });
}

// --- fences, matrices, divisions, brace groups and maps -----------------------------------------

// The delimiter kinds (left, right) of the fences, in command order.
constexpr int16_t kFencePairs[kCmdFenceLast - kCmdFenceFirst + 1][2] = {
    {3, 3}, {2, 2}, {1, 1}, {7, 7}, {6, 6},   {8, 8}, {5, 5},  {4, 4},  {2, 3}, {3, 2}, {6, 7},
    {7, 6}, {2, 9}, {9, 2}, {9, 9}, {10, 10}, {3, 0}, {0, 3},  {2, 0},  {0, 2}, {1, 0}, {0, 1},
    {7, 0}, {0, 7}, {6, 0}, {0, 6}, {8, 0},   {0, 8}, {10, 0}, {0, 10}, {9, 0}, {0, 9},
};
// The wrapping fences index the same kFencePairs table by their own offset, and this check keeps
// that index inside the table.
static_assert(kCmdFenceWrapLast - kCmdFenceWrapFirst == kCmdFenceLast - kCmdFenceFirst);

// The bracket kind, rows and columns of the matrix presets.
constexpr int kMatrixPresets[kCmdMatrixPresetLast - kCmdMatrixPresetFirst + 1][3] = {
    {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 2, 2}, {0, 3, 2}, {0, 2, 3}, {0, 3, 3}, {0, 4, 4}, {2, 2, 2}, {2, 3, 2},
    {2, 2, 3}, {2, 3, 3}, {3, 2, 2}, {3, 3, 2}, {3, 2, 3}, {3, 3, 3}, {6, 2, 2}, {6, 3, 3}, {6, 4, 4},
};

// Fences, the bra-ket, matrices, column calculations, divisions, brace groups, equation systems
// and the nested maps, together with the four layout dialogs (matrix, column calculation, brace
// group and map/set). Every command except wrapping and dissolving a fence needs only a full-size
// caret row.
bool Layouts(Request& r) {
    return r.On(kCmdFenceFirst, kCmdFenceLast, AtCaret,
                [](CParagraph& t, UINT id) {
                    // For example, 37100 takes {3, 3} and 37108 takes {2, 3}, passed as the left
                    // and right delimiter kinds.
                    const int16_t* pair = kFencePairs[id - kCmdFenceFirst];
                    InsertFormula37100(t, pair[0], pair[1]);
                }) ||
           r.On(
               kCmdFenceWrapFirst, kCmdFenceWrapLast, [](CParagraph* t, UINT) { return CanStartElementAtCaret(t); },
               [](CParagraph& t, UINT id) {
                   const int16_t* pair = kFencePairs[id - kCmdFenceWrapFirst];
                   InsertFormula37140(t, pair[0], pair[1]);
               }) ||
           r.On(kCmdFencePowerFirst, kCmdFencePowerLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula37330(t, (int)id); }) ||
           r.On(
               kCmdFenceDissolve, kCmdFenceDissolve,
               [](CParagraph* t, UINT) { return CanInsertAtCaret(t) && IsCaretInFence(t); },
               [](CParagraph& t, UINT) { InsertFormula36137(t); }) ||
           r.On(kCmdBraKet, kCmdBraKet, AtCaret, [](CParagraph& t, UINT) { InsertFormula36394(t); }) ||
           r.On(kCmdMatrixPresetFirst, kCmdMatrixPresetLast, AtCaret,
                [](CParagraph& t, UINT id) {
                    // For example, 36374 has offset 3 and gives {0, 2, 2}: bracket kind 0, 2 rows
                    // and 2 columns, with the last two arguments passed as 0.
                    const int* preset = kMatrixPresets[id - kCmdMatrixPresetFirst];
                    InsertFormula36370(t, preset[0], preset[1], preset[2], 0, 0);
                }) ||
           r.Dialog(kCmdMatrixDialog, AtCaret, &CFormulaPaletteHost::AskMatrixLayout) ||
           r.On(kCmdDeterminantFirst, kCmdDeterminantLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36391(t, (int)id); }) ||
           r.Dialog(kCmdColumnCalcDialog, AtCaret, &CFormulaPaletteHost::AskColumnCalcLayout) ||
           r.On(kCmdColumnCalcFirst, kCmdColumnCalcLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36632(t, (int)id); }) ||
           r.On(kCmdLongDivisionFirst, kCmdLongDivisionLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36651(t, (int)id); }) ||
           r.On(kCmdShortDivisionFirst, kCmdShortDivisionLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36661(t, (int)id); })
           // first + 9(kind - 1) + 3 side + (rows - 2), side 0 left, 1 right, 2 both.
           || r.On(kCmdBraceGroupFirst, kCmdBraceGroupLast, AtCaret,
                   [](CParagraph& t, UINT id) {
                       // For example, 36725 has code 24, so kind 24 / 9 + 1 = 3, side 24 % 9 / 3 =
                       // 2 (both) and rows 24 % 3 + 2 = 2. A right-side group passes 0 as the left
                       // kind, and a left-side group passes 0 as the right kind.
                       const int code = int(id - kCmdBraceGroupFirst), kind = code / 9 + 1, side = code % 9 / 3;
                       InsertFormula36701(t, code % 3 + 2, side == 1 ? 0 : kind, side == 0 ? 0 : kind);
                   }) ||
           r.Dialog(kCmdBraceGroupDialog, AtCaret, &CFormulaPaletteHost::AskBraceGroupLayout) ||
           r.On(kCmdEquationsFirst, kCmdEquationsLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36750(t, (int)id); }) ||
           r.Dialog(kCmdMapDialog, AtCaret, &CFormulaPaletteHost::AskMapLayout) ||
           r.On(kCmdNestedMapFirst, kCmdNestedMapLast, AtCaret,
                [](CParagraph& t, UINT id) { InsertFormula36860(t, (int)id); }) ||
           r.Dialog(kCmdSetDialog, AtCaret, &CFormulaPaletteHost::AskSetLayout);
}

// --- row commands of the grid structures ----------------------------------------------------------

bool RowCommandOf(UINT id, FormulaRowCommand& command) {
    // The four matrix ids are consecutive from 36361: add row, remove row, add column, remove
    // column. The other ids are listed one by one. An id not listed returns false and leaves
    // command unset.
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

// A null text is refused before the row command is looked up or asked.
bool CanRunRowCommand(CParagraph* text, UINT id) {
    FormulaRowCommand command;
    return text && RowCommandOf(id, command) && CanRunFormulaRowCommand(text, command);
}

void RunRowCommand(CParagraph& text, UINT id) {
    FormulaRowCommand command;
    if (RowCommandOf(id, command)) RunFormulaRowCommand(&text, command);
}

// Each run spans exactly the ids that RowCommandOf lists, so inside these runs the id lookup never
// fails. The rule pair 36641-36642 is a separate run because the column-calculation add and delete
// row ids stop at 36640.
bool Grids(Request& r) {
    return r.On(kCmdMatrixAddRow, kCmdMatrixDeleteColumn, CanRunRowCommand, RunRowCommand) ||
           r.On(kCmdColumnCalcAddRow, kCmdColumnCalcDeleteRow, CanRunRowCommand, RunRowCommand) ||
           r.On(kCmdColumnCalcAddRule, kCmdColumnCalcRemoveRule, CanRunRowCommand, RunRowCommand) ||
           r.On(kCmdLongDivisionAddRows, kCmdLongDivisionDeleteRows, CanRunRowCommand, RunRowCommand) ||
           r.On(kCmdShortDivisionAddRow, kCmdShortDivisionDeleteRow, CanRunRowCommand, RunRowCommand) ||
           r.On(kCmdBraceGroupAddRow, kCmdBraceGroupDeleteRow, CanRunRowCommand, RunRowCommand);
}

// --- diagrams -----------------------------------------------------------------------------------

bool DiagramCommandOf(UINT id, DiagramCommand& command) {
    // The mapping ids 36933 to 36938 map onto consecutive DiagramCommand values counted from
    // kMappingAddElement, so the enum must keep that order. For example, 36935 becomes
    // kMappingAddElement + 2.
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

bool CanRunDiagram(CParagraph* text, UINT id) {
    DiagramCommand command;
    return text && DiagramCommandOf(id, command) && CanRunDiagramCommand(text, command);
}

void RunDiagram(CParagraph& text, UINT id) {
    DiagramCommand command;
    if (DiagramCommandOf(id, command)) RunDiagramCommand(&text, command);
}

// A new-diagram id must also be one that IsDiagramTemplate knows.
bool CanInsertDiagram(CParagraph* text, UINT id) {
    return text && IsDiagramTemplate(id);
}

void InsertDiagram(CParagraph& text, UINT id) {
    InsertDiagramTemplate(&text, id);
}

// New diagrams are offered everywhere; they build only in a text.
bool Diagrams(Request& r) {
    // The new-map ids are split around 36850, which the layout family claims earlier as the map
    // dialog. Always offered means Offered is true even with a null text, but CanRun still asks
    // CanInsertDiagram. The editing commands are offered only where they can run.
    return r.On(kCmdNewMapFirst, kCmdNewMapLayoutLast, CanInsertDiagram, InsertDiagram, true) ||
           r.On(kCmdNewMapSingleFirst, kCmdNewMapLast, CanInsertDiagram, InsertDiagram, true) ||
           r.On(kCmdNewSetFirst, kCmdNewSetLast, CanInsertDiagram, InsertDiagram, true) ||
           r.On(kCmdNewMappingFirst, kCmdNewMappingLast, CanInsertDiagram, InsertDiagram, true) ||
           r.On(kCmdMapAddBranch, kCmdMapRemoveBranch, CanRunDiagram, RunDiagram) ||
           r.On(kCmdSetAddElement, kCmdSetRemoveElement, CanRunDiagram, RunDiagram) ||
           r.On(kCmdMappingAddRow, kCmdMappingClearLabels, CanRunDiagram, RunDiagram);
}

// --- chemistry ------------------------------------------------------------------------------------

// The chemistry templates are offered everywhere; they build only in a text.
bool Chemistry(Request& r) {
    // Every run here is always offered. The box-glyph run has no builder, so Build does nothing
    // for it and FormulaCommandGlyph supplies its character instead. The empty atoms take 1 to 7
    // shells from their offset, so 43222 gives 1 and 43228 gives 7.
    return r.On(
               kCmdChemSubshellFirst, kCmdChemSubshellLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42000(&t, id, true); }, true) ||
           r.On(
               kCmdChemConfigurationFirst, kCmdChemConfigurationLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42100(&t, id); }, true) ||
           r.On(kCmdChemBoxGlyphFirst, kCmdChemBoxGlyphLast, HasText, kNoBuilder, true) ||
           r.On(
               kCmdChemOrbitalFirst, kCmdChemOrbitalLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42210(&t, id, true); }, true) ||
           r.On(
               kCmdChemOrbitalElementFirst, kCmdChemOrbitalElementLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42400(&t, id); }, true) ||
           r.On(
               kCmdChemFormulaFirst, kCmdChemFormulaLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42500(&t, id); }, true) ||
           r.On(
               kCmdChemNuclideFirst, kCmdChemNuclideLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42800(&t, id); }, true) ||
           r.On(
               kCmdChemValenceFirst, kCmdChemValenceLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula42850(&t, id); }, true) ||
           r.On(
               kCmdChemAtomFirst, kCmdChemAtomLast, HasText, [](CParagraph& t, UINT id) { InsertFormula43000(&t, id); },
               true) ||
           r.On(
               kCmdChemSymbolFirst, kCmdChemSymbolLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula43100(&t, id); }, true) ||
           r.On(
               kCmdChemEmptyAtomFirst, kCmdChemEmptyAtomLast, HasText,
               [](CParagraph& t, UINT id) { InsertFormula43222(&t, int(id - kCmdChemEmptyAtomFirst) + 1); }, true) ||
           r.On(
               kCmdChemAddShell, kCmdChemAddShell, [](CParagraph* t, UINT) { return t && CanAddAtomShell(t); },
               [](CParagraph& t, UINT) { InsertFormula43229(&t); }, true) ||
           r.On(
               kCmdChemRemoveShell, kCmdChemRemoveShell, [](CParagraph* t, UINT) { return t && CanRemoveAtomShell(t); },
               [](CParagraph& t, UINT) { InsertFormula43230(&t); }, true);
}

// --- palettes -------------------------------------------------------------------------------------

// A palette is offered where one of its cells can act; the frame opens it.
bool CanEditMatrix(CParagraph* text) {
    // Tries the four matrix row and column ids and answers true as soon as one of them can run at
    // the caret.
    FormulaCaret caret;
    if (!FindFormulaCaret(text, caret)) return false;
    for (UINT id = kCmdMatrixAddRow; id <= kCmdMatrixDeleteColumn; ++id)
        if (CanRunRowCommand(text, id)) return true;
    return false;
}

// The decorations palette is offered where any kind of its cells can act: new, wrapping, removal,
// or adding or removing an accent.
bool DecorationCellsAct(CParagraph* t, UINT) {
    return CanInsertAtCaret(t) || CanInsertElementAtCaret(t) || IsCaretInOverDecoration(t) ||
           IsCaretInUnderDecoration(t) || IsCaretOnGlyph(t) || IsCaretInAccent(t);
}
bool FenceCellsAct(CParagraph* t, UINT) {
    return CanInsertAtCaret(t) || CanStartElementAtCaret(t);
}
bool MatrixCellsAct(CParagraph* t, UINT) {
    return CanInsertAtCaret(t) || CanEditMatrix(t);
}
// The elements palette is also offered where an atom diagram at the caret can gain or lose a
// shell.
bool ElementCellsAct(CParagraph* t, UINT) {
    return CanInsertAtCaret(t) || (t && (CanAddAtomShell(t) || CanRemoveAtomShell(t)));
}

// Each palette is one id. The two "more" palettes are always offered, so Opens calls the host for
// them even without a text.
bool Palettes(Request& r) {
    using Host = CFormulaPaletteHost;
    return r.Palette(kCmdPaletteScripts, HasText, &Host::OnPaletteScripts) ||
           r.Palette(kCmdPaletteScriptsMore, HasText, &Host::OnPaletteScriptsMore, true) ||
           r.Palette(kCmdPaletteDecorations, DecorationCellsAct, &Host::OnPaletteDecorations) ||
           r.Palette(kCmdPaletteFractions, HasText, &Host::OnPaletteFractions) ||
           r.Palette(kCmdPaletteRadicals, HasText, &Host::OnPaletteRadicals) ||
           r.Palette(kCmdPaletteLargeOperators, HasText, &Host::OnPaletteLargeOperators) ||
           r.Palette(kCmdPaletteFunctions, HasText, &Host::OnPaletteFunctions) ||
           r.Palette(kCmdPaletteArrows, AtCaret, &Host::OnPaletteArrows) ||
           r.Palette(kCmdPaletteFences, FenceCellsAct, &Host::OnPaletteFences) ||
           r.Palette(kCmdPaletteMatrices, MatrixCellsAct, &Host::OnPaletteMatrices) ||
           r.Palette(kCmdPaletteDivision, AtCaret, &Host::OnPaletteDivision) ||
           r.Palette(kCmdPaletteBraces, AtCaret, &Host::OnPaletteBraces) ||
           r.Palette(kCmdPaletteMappings, AtCaret, &Host::OnPaletteMappings) ||
           r.Palette(kCmdPaletteSets, AtCaret, &Host::OnPaletteSets) ||
           r.Palette(kCmdPaletteChemistry, HasText, &Host::OnPaletteChemistry) ||
           r.Palette(kCmdPaletteChemistryLimits, HasText, &Host::OnPaletteValence) ||
           r.Palette(kCmdPaletteElements, ElementCellsAct, &Host::OnPaletteElements) ||
           r.Palette(kCmdPaletteElementsMore, HasText, &Host::OnPaletteElementsMore, true);
}

// Puts the request to the families in turn; false when no family has the id.
bool Ask(Request& r) {
    // The first family with a run holding the id ends the search, so an id claimed by two runs is
    // answered only by the earlier one.
    return Palettes(r) || Scripts(r) || Operators(r) || Layouts(r) || Grids(r) || Diagrams(r) || Chemistry(r);
}

// The answer is read only when some run held the id, so an unknown id is false.
bool Answer(CParagraph* text, UINT id, Request::What what) {
    Request r{text, id, what};
    return Ask(r) && r.answer;
}

}  // namespace

bool IsFormulaCommandOffered(CParagraph* text, UINT id) {
    return Answer(text, id, Request::kOffered);
}

bool CanRunFormulaCommandAt(CParagraph* text, UINT id) {
    return Answer(text, id, Request::kCanRun);
}

// A null text is enough here, because the Builds question calls neither canRun nor a builder.
bool FormulaCommandBuilds(UINT id) {
    return Answer(nullptr, id, Request::kBuilds);
}

// canRun is not consulted and the result is discarded; a palette, dialog or glyph id builds
// nothing.
void BuildFormulaCommand(CParagraph& text, UINT id) {
    Answer(&text, id, Request::kBuild);
}

// Maps the four box-glyph ids to the characters 40, 41, 42 and 46 in order, so 42200 gives 40 and
// 42203 gives 46. The assertion ties the table's size to the id run, and any other id returns
// false with glyph untouched.
bool FormulaCommandGlyph(UINT id, wchar_t& glyph) {
    static constexpr wchar_t kBoxGlyphs[] = {40, 41, 42, 46};
    static_assert(std::size(kBoxGlyphs) == kCmdChemBoxGlyphLast - kCmdChemBoxGlyphFirst + 1);
    if (id < kCmdChemBoxGlyphFirst || id > kCmdChemBoxGlyphLast) return false;
    glyph = kBoxGlyphs[id - kCmdChemBoxGlyphFirst];
    return true;
}

// Only the ids registered through Dialog answer true; palettes and builders answer false.
bool IsFormulaDialogCommand(UINT id) {
    return Answer(nullptr, id, Request::kAsksDialog);
}

// True for a palette or dialog id even when the caret kept the host from being called; false for
// builder ids and unknown ids.
bool OpenFormulaPaletteOrDialog(CParagraph* text, UINT id, CFormulaPaletteHost& host) {
    Request r{text, id, Request::kOpens, &host};
    return Ask(r) && r.answer;
}
