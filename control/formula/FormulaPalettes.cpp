/*
 * Holds, as constexpr tables, where each formula palette places its command cells. A row of
 * PaletteCells names a run of count consecutive command ids starting at command, the bitmap strip
 * and first picture they draw from, the grid column and row of the first cell, and when the cells
 * show. The accessors near the end hand these arrays out as spans. ArrowPaletteCellAt and
 * MapPaletteCellAt instead compute their cells from small grids of kinds or ids, and the element
 * tables place atomic numbers rather than command ids. Whether a cell shows is decided per id by
 * PaletteCellShows, which consults CanRunFormulaCommandAt for every row not marked kAlways.
 */
#include "control/formula/FormulaPalettes.h"

#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaCommands.h"
#include "control/res/ModuleBitmapIds.h"

// A row marked kAlways shows whatever the caret. Every other mode, kPacked and kCentred included,
// falls to CanRunFormulaCommandAt, so its cells show only where the command can run at the text's
// caret.
bool PaletteCellShows(CParagraph* text, const PaletteCells& cells, UINT id) {
    return cells.shows == CellShows::kAlways || CanRunFormulaCommandAt(text, id);
}

// Expands every row into its count ids, command, command + 1 and so on, and counts those that
// show. For example, the radical edits' first row, kCmdRadicalWrap with count 2, tests
// kCmdRadicalWrap and kCmdRadicalWrap + 1. An empty table, or rows with a count of zero, add
// nothing and give 0.
int CountShownPaletteCells(CParagraph* text, std::span<const PaletteCells> table) {
    int shown = 0;
    for (const PaletteCells& cells : table)
        for (int i = 0; i < cells.count; ++i) shown += PaletteCellShows(text, cells, cells.command + (UINT)i) ? 1 : 0;
    return shown;
}

// Counts the whole table rather than stopping at the first shown cell, so it costs as much as
// CountShownPaletteCells; an empty table gives false.
bool AnyPaletteCellShows(CParagraph* text, std::span<const PaletteCells> table) {
    return CountShownPaletteCells(text, table) > 0;
}

namespace {

// The tables keep one row a line.
// clang-format off

constexpr CellShows kWhenItRuns = CellShows::kWhenItRuns;
// For showing, PaletteCellShows treats kPacked and kCentred like kWhenItRuns, because only kAlways
// skips the run test; only their distinct enum values set these rows apart from plain kWhenItRuns
// rows.
constexpr CellShows kPacked = CellShows::kPackedWhenItRuns;
constexpr CellShows kCentred = CellShows::kCentredWhenItRuns;

// --- scripts ----------------------------------------------------------------------------------

constexpr UINT kScripts = IDB_PALETTE_SCRIPTS;
// Offsets below are from the first power template id. The short palette takes offsets 1-3, 8, 13,
// 26, 39, 52 and 78. The five from 13 on are the first ids of rows 2, 3, 4, 5 and 7 of the full
// palette's blocks of 13, which leaves kPowers + 65 only in the full palette.
constexpr UINT kPowers = kCmdPowerTemplateFirst;

// Nine consecutive ids from kCmdNewPreScriptsFirst, drawn from pictures 0-8 of the scripts strip
// across row 0.
constexpr PaletteCells kNewScripts[] = {
    {.command = kCmdNewPreScriptsFirst, .count = 9, .strip = kScripts, .picture = 0, .column = 0, .row = 0},
};

// A slot that can be added shows its addition, placed over its removal.
constexpr PaletteCells kScriptPaletteSlots[] = {
    {.command = kCmdRemovePreScriptsFirst, .count = 9, .strip = kScripts, .picture = 18, .column = 0, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdWrapPreScriptsFirst, .count = 9, .strip = kScripts, .picture = 9, .column = 0, .row = 0, .shows = kWhenItRuns},
};

// Row 0 starts with kPowers + 1 to + 3, whose pictures 27-29 and columns 0-2 lie before the next
// row's picture 30 and column 3. From there, picture and column each step by one per row, up to
// picture 35 in column 8. Row 2 ends with kCmdPaletteScriptsMore, drawn from kMorePicture, a
// palette command that the frame opens rather than one built at the caret.
constexpr PaletteCells kScriptTemplates[] = {
    {.command = kPowers + 1, .count = 3, .strip = kScripts, .picture = 27, .column = 0, .row = 0},
    {.command = kPowers + 8, .strip = kScripts, .picture = 30, .column = 3, .row = 0},
    {.command = kPowers + 13, .strip = kScripts, .picture = 31, .column = 4, .row = 0},
    {.command = kPowers + 26, .strip = kScripts, .picture = 32, .column = 5, .row = 0},
    {.command = kPowers + 39, .strip = kScripts, .picture = 33, .column = 6, .row = 0},
    {.command = kPowers + 52, .strip = kScripts, .picture = 34, .column = 7, .row = 0},
    {.command = kPowers + 78, .strip = kScripts, .picture = 35, .column = 8, .row = 0},
    // Units and function marks.
    {.command = kCmdUnitFirst, .count = 6, .strip = kScripts, .picture = 50, .column = 0, .row = 1},
    {.command = kCmdFunctionMarkFirst, .count = 3, .strip = kScripts, .picture = 56, .column = 6, .row = 1},
    {.command = kCmdPreScriptMarkFirst, .count = 3, .strip = kScripts, .picture = 36, .column = 0, .row = 2},
    {.command = kCmdScriptMarkFirst, .count = 4, .strip = kScripts, .picture = 42, .column = 3, .row = 2},
    {.command = kCmdFunctionMarkFirst + 3, .strip = kScripts, .picture = 59, .column = 7, .row = 2},
    {.command = kCmdPaletteScriptsMore, .strip = kMorePicture, .picture = 0, .column = 8, .row = 2},
};

// Marks before and above what is written.
constexpr PaletteCells kScriptMarks[] = {
    {.command = kCmdMarkBeforeFirst, .count = 3, .strip = kScripts, .picture = 39, .column = 0, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdMarkAboveFirst, .count = 4, .strip = kScripts, .picture = 46, .column = 3, .row = 0, .shows = kWhenItRuns},
};

// Two strips: the first holds the power and double index pictures, the second the new-script,
// slot, angle and mark pictures of the fuller palette.
constexpr UINT kMoreScripts1 = IDB_PALETTE_SCRIPTS_MORE_1, kMoreScripts2 = IDB_PALETTE_SCRIPTS_MORE_2;

// Same ids as the short palette's new scripts, but drawn from the second strip.
constexpr PaletteCells kMoreNewScripts[] = {
    {.command = kCmdNewPreScriptsFirst, .count = 9, .strip = kMoreScripts2, .picture = 0, .column = 0, .row = 0},
};

// The slot rows start at column 9 of row 0, right after the nine new-script cells in columns 0-8.
// They use the same picture numbers as in the short palette, but in the second strip.
constexpr PaletteCells kMoreScriptSlots[] = {
    {.command = kCmdRemovePreScriptsFirst, .count = 9, .strip = kMoreScripts2, .picture = 18, .column = 9, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdWrapPreScriptsFirst, .count = 9, .strip = kMoreScripts2, .picture = 9, .column = 9, .row = 0, .shows = kWhenItRuns},
};

// In the power rows the picture number equals the offset from kPowers; for example, kPowers + 40
// is picture 40 in row 4, column 1. The double indices take pictures 91-126 for ids 0-35, six a
// row from column 13. In rows 8-10, columns 1-10 hold angles 0-9 and minutes 0-19 on pictures
// 27-56, and columns 11-14 hold angles 10-21 on pictures 57-68. Column 0 of rows 8-11 holds the
// four script marks, on pictures 108-111.
constexpr PaletteCells kMoreScriptTemplates[] = {
    // Powers and indices: the first twelve in row 1, then a block of 13 a row.
    {.command = kPowers + 1, .count = 12, .strip = kMoreScripts1, .picture = 1, .column = 1, .row = 1},
    {.command = kPowers + 13, .count = 13, .strip = kMoreScripts1, .picture = 13, .column = 0, .row = 2},
    {.command = kPowers + 26, .count = 13, .strip = kMoreScripts1, .picture = 26, .column = 0, .row = 3},
    {.command = kPowers + 39, .count = 13, .strip = kMoreScripts1, .picture = 39, .column = 0, .row = 4},
    {.command = kPowers + 52, .count = 13, .strip = kMoreScripts1, .picture = 52, .column = 0, .row = 5},
    {.command = kPowers + 65, .count = 13, .strip = kMoreScripts1, .picture = 65, .column = 0, .row = 6},
    {.command = kPowers + 78, .count = 13, .strip = kMoreScripts1, .picture = 78, .column = 0, .row = 7},
    // Double indices: six a row right of them.
    {.command = kCmdDoubleIndexFirst, .count = 6, .strip = kMoreScripts1, .picture = 91, .column = 13, .row = 1},
    {.command = kCmdDoubleIndexFirst + 6, .count = 6, .strip = kMoreScripts1, .picture = 97, .column = 13, .row = 2},
    {.command = kCmdDoubleIndexFirst + 12, .count = 6, .strip = kMoreScripts1, .picture = 103, .column = 13, .row = 3},
    {.command = kCmdDoubleIndexFirst + 18, .count = 6, .strip = kMoreScripts1, .picture = 109, .column = 13, .row = 4},
    {.command = kCmdDoubleIndexFirst + 24, .count = 6, .strip = kMoreScripts1, .picture = 115, .column = 13, .row = 5},
    {.command = kCmdDoubleIndexFirst + 30, .count = 6, .strip = kMoreScripts1, .picture = 121, .column = 13, .row = 6},
    // Marks and angles.
    {.command = kCmdScriptMarkFirst, .strip = kMoreScripts2, .picture = 108, .column = 0, .row = 8},
    {.command = kCmdAngleFirst, .count = 10, .strip = kMoreScripts2, .picture = 27, .column = 1, .row = 8},
    {.command = kCmdAngleFirst + 10, .count = 4, .strip = kMoreScripts2, .picture = 57, .column = 11, .row = 8},
    {.command = kCmdScriptMarkFirst + 1, .strip = kMoreScripts2, .picture = 109, .column = 0, .row = 9},
    {.command = kCmdAngleMinutesFirst, .count = 10, .strip = kMoreScripts2, .picture = 37, .column = 1, .row = 9},
    {.command = kCmdAngleFirst + 14, .count = 4, .strip = kMoreScripts2, .picture = 61, .column = 11, .row = 9},
    {.command = kCmdScriptMarkFirst + 2, .strip = kMoreScripts2, .picture = 110, .column = 0, .row = 10},
    {.command = kCmdAngleMinutesFirst + 10, .count = 10, .strip = kMoreScripts2, .picture = 47, .column = 1, .row = 10},
    {.command = kCmdAngleFirst + 18, .count = 4, .strip = kMoreScripts2, .picture = 65, .column = 11, .row = 10},
    {.command = kCmdScriptMarkFirst + 3, .strip = kMoreScripts2, .picture = 111, .column = 0, .row = 11},
    {.command = kCmdPreScriptMarkFirst, .count = 3, .strip = kMoreScripts2, .picture = 102, .column = 1, .row = 11},
    // Powers of an empty base; function and variable marks.
    {.command = kCmdEmptyBasePowerFirst + 1, .count = 3, .strip = kMoreScripts2, .picture = 93, .column = 15, .row = 7},
    {.command = kCmdFunctionMarkFirst + 4, .count = 4, .strip = kMoreScripts2, .picture = 116, .column = 15, .row = 8},
    {.command = kCmdFunctionMarkFirst + 8, .count = 4, .strip = kMoreScripts2, .picture = 120, .column = 15, .row = 9},
    {.command = kCmdFunctionMarkFirst, .count = 4, .strip = kMoreScripts2, .picture = 124, .column = 15, .row = 10},
    // Marks before and above what is written.
    {.command = kCmdMarkBeforeFirst, .count = 3, .strip = kMoreScripts2, .picture = 105, .column = 4, .row = 11, .shows = kWhenItRuns},
    {.command = kCmdMarkAboveFirst, .count = 4, .strip = kMoreScripts2, .picture = 112, .column = 7, .row = 11, .shows = kWhenItRuns},
};

// --- fractions and roots ------------------------------------------------------------------------

constexpr UINT kFractions = IDB_PALETTE_FRACTIONS;

// The wrapping and dissolving cells follow the empty fraction, centred in its row.
constexpr PaletteCells kFractionCells[] = {
    {.command = kCmdFractionEmpty, .strip = kFractions, .picture = 16, .column = 0, .row = 0},
    {.command = kCmdFractionValueFirst, .count = 8, .strip = kFractions, .picture = 0, .column = 0, .row = 1},
    {.command = kCmdFractionValueFirst + 8, .count = 8, .strip = kFractions, .picture = 8, .column = 0, .row = 2},
    {.command = kCmdFractionWrapDenominator, .count = 2, .strip = kFractions, .picture = 17, .column = 1, .row = 0, .shows = kCentred},
    {.command = kCmdFractionKeepDenominator, .count = 2, .strip = kFractions, .picture = 19, .column = 1, .row = 0, .shows = kCentred},
};

constexpr UINT kRadicals = IDB_PALETTE_RADICALS;

// The empty radical and the radical with an index head rows 0 and 1, on pictures 8 and 9. Each is
// followed by four root values whose pictures 0-7 equal their offset from kCmdRootValueFirst.
constexpr PaletteCells kRadicalCells[] = {
    {.command = kCmdRadicalEmpty, .strip = kRadicals, .picture = 8, .column = 0, .row = 0},
    {.command = kCmdRootValueFirst, .count = 4, .strip = kRadicals, .picture = 0, .column = 1, .row = 0},
    {.command = kCmdRadicalWithIndex, .strip = kRadicals, .picture = 9, .column = 0, .row = 1},
    {.command = kCmdRootValueFirst + 4, .count = 4, .strip = kRadicals, .picture = 4, .column = 1, .row = 1},
};

// Four edit ids on pictures 10-13, every row starting at column 0 of row 0 as a packed row.
// Wrapping takes two ids, kCmdRadicalWrap and the next; keeping the radicand and removing the
// index take one each.
constexpr PaletteCells kRadicalEdits[] = {
    {.command = kCmdRadicalWrap, .count = 2, .strip = kRadicals, .picture = 10, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdRadicalKeepRadicand, .strip = kRadicals, .picture = 12, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdRadicalRemoveIndex, .strip = kRadicals, .picture = 13, .column = 0, .row = 0, .shows = kPacked},
};

// --- decorations and accents ---------------------------------------------------------------------

constexpr UINT kDecorationsA = IDB_PALETTE_DECORATIONS_A, kDecorationsB = IDB_PALETTE_DECORATIONS_B,
               kDecorationsC = IDB_PALETTE_DECORATIONS_C;

// The over-decorations in palette order: kinds 0, 12, 1-11, 13, 15, 14.
constexpr PaletteCells kOverDecorations[] = {
    {.command = kCmdOverDecorationFirst, .strip = kDecorationsA, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdOverDecorationFirst + 12, .strip = kDecorationsA, .picture = 1, .column = 1, .row = 0},
    {.command = kCmdOverDecorationFirst + 1, .count = 11, .strip = kDecorationsA, .picture = 2, .column = 2, .row = 0},
    {.command = kCmdOverDecorationFirst + 13, .strip = kDecorationsA, .picture = 13, .column = 13, .row = 0},
    {.command = kCmdOverDecorationFirst + 15, .strip = kDecorationsA, .picture = 15, .column = 14, .row = 0},
    {.command = kCmdOverDecorationFirst + 14, .strip = kDecorationsA, .picture = 14, .column = 15, .row = 0},
};

// Same order and placement as the over-decorations, with each picture 16 past its plain twin. For
// example, kind 12 uses picture 17 against 1, and kinds 15 and 14 use 31 and 30 against 15 and 14.
constexpr PaletteCells kOverDecorationWraps[] = {
    {.command = kCmdOverDecorationWrapFirst, .strip = kDecorationsA, .picture = 16, .column = 0, .row = 0},
    {.command = kCmdOverDecorationWrapFirst + 12, .strip = kDecorationsA, .picture = 17, .column = 1, .row = 0},
    {.command = kCmdOverDecorationWrapFirst + 1, .count = 11, .strip = kDecorationsA, .picture = 18, .column = 2, .row = 0},
    {.command = kCmdOverDecorationWrapFirst + 13, .strip = kDecorationsA, .picture = 29, .column = 13, .row = 0},
    {.command = kCmdOverDecorationWrapFirst + 15, .strip = kDecorationsA, .picture = 31, .column = 14, .row = 0},
    {.command = kCmdOverDecorationWrapFirst + 14, .strip = kDecorationsA, .picture = 30, .column = 15, .row = 0},
};

// Names column 15 of row 0, the column the last over-decoration row, kind 14, also takes; it shows
// only where the removal can run at the caret.
constexpr PaletteCells kOverDecorationRemoval[] = {
    {.command = kCmdOverDecorationRemove, .strip = kDecorationsA, .picture = 32, .column = 15, .row = 0, .shows = kWhenItRuns},
};

// The two braced counts of a Chinese system end the row.
constexpr PaletteCells kUnderDecorations[] = {
    {.command = kCmdUnderDecorationFirst, .count = 13, .strip = kDecorationsB, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdBracedCountAbove, .count = 2, .strip = kDecorationsB, .picture = 27, .column = 14, .row = 0, .shows = kWhenItRuns},
};

// The thirteen wrapping under-decorations draw pictures 13-25, just after the plain ones' 0-12, in
// the same columns.
constexpr PaletteCells kUnderDecorationWraps[] = {
    {.command = kCmdUnderDecorationWrapFirst, .count = 13, .strip = kDecorationsB, .picture = 13, .column = 0, .row = 0},
};

// The two last accents take the place of the removal of an accent when both show.
constexpr PaletteCells kDecorationEnds[] = {
    {.command = kCmdUnderDecorationRemove, .strip = kDecorationsB, .picture = 26, .column = 15, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdAccentRemove, .strip = kDecorationsC, .picture = 0, .column = 15, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdAccentFirst + 32, .count = 2, .strip = kDecorationsC, .picture = 33, .column = 14, .row = 0, .shows = kWhenItRuns},
};

// Every accent picture is one past the accent's offset from kCmdAccentFirst, since picture 0 of
// that strip is the accent removal in kDecorationEnds. So accent 20, placed in column 3 after
// accents 0-2, is picture 21, and accents 32 and 33 in kDecorationEnds are pictures 33 and 34.
// Every row here shows only where the accent can run.
constexpr PaletteCells kAccents[] = {
    {.command = kCmdAccentFirst, .count = 3, .strip = kDecorationsC, .picture = 1, .column = 0, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdAccentFirst + 20, .strip = kDecorationsC, .picture = 21, .column = 3, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdAccentFirst + 3, .count = 12, .strip = kDecorationsC, .picture = 4, .column = 4, .row = 0, .shows = kWhenItRuns},
    {.command = kCmdAccentFirst + 15, .count = 5, .strip = kDecorationsC, .picture = 16, .column = 0, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdAccentFirst + 21, .count = 11, .strip = kDecorationsC, .picture = 22, .column = 5, .row = 1, .shows = kWhenItRuns},
};

// --- large operators ------------------------------------------------------------------------------

constexpr UINT kOperators = IDB_PALETTE_LARGE_OPERATORS;
// Offsets below are from kCmdLargeOperatorFirst.
constexpr UINT kLarge = kCmdLargeOperatorFirst;

// Rows 0 and 1 begin with offsets 6-25 on pictures 0-19, then place offsets 0-2, 4-5 and 3 on
// pictures 20-25. From offset 26 on, each picture equals its offset, with two exceptions. Offset
// 29 is drawn from picture 31 and offsets 30-31 from 29-30. Offsets 48-53 take pictures 50-55,
// because pictures 48-49 belong to the two evaluation bars in columns 13-14 of row 1.
constexpr PaletteCells kLargeOperators[] = {
    {.command = kLarge + 6, .count = 15, .strip = kOperators, .picture = 0, .column = 0, .row = 0},
    {.command = kLarge + 21, .count = 5, .strip = kOperators, .picture = 15, .column = 0, .row = 1},
    {.command = kLarge, .count = 3, .strip = kOperators, .picture = 20, .column = 5, .row = 1},
    {.command = kLarge + 4, .count = 2, .strip = kOperators, .picture = 23, .column = 8, .row = 1},
    {.command = kLarge + 3, .strip = kOperators, .picture = 25, .column = 10, .row = 1},
    {.command = kCmdEvalBar, .count = 2, .strip = kOperators, .picture = 48, .column = 13, .row = 1},
    {.command = kLarge + 26, .count = 3, .strip = kOperators, .picture = 26, .column = 0, .row = 2},
    {.command = kLarge + 30, .count = 2, .strip = kOperators, .picture = 29, .column = 3, .row = 2},
    {.command = kLarge + 29, .strip = kOperators, .picture = 31, .column = 5, .row = 2},
    {.command = kLarge + 32, .count = 7, .strip = kOperators, .picture = 32, .column = 6, .row = 2},
    {.command = kLarge + 39, .count = 9, .strip = kOperators, .picture = 39, .column = 0, .row = 3},
    {.command = kLarge + 48, .count = 6, .strip = kOperators, .picture = 50, .column = 9, .row = 3},
};

// --- arrows -------------------------------------------------------------------------------------

// The arrow kinds of the two rows of arrow cells.
constexpr int kArrowKinds[kArrowPaletteRows][kArrowPaletteColumns] = {{0, 1, 2, 3, 17, 4, 5, 6, 7, 18, 19},
                                                                      {8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21}};

// The four heat arrows on strip A start at picture 88, right after the 88 pictures of the 22 arrow
// kinds, in row 2 below the two rows of arrow cells.
constexpr PaletteCells kHeatArrows[] = {
    {.command = kCmdHeatArrowFirst, .count = 4, .strip = IDB_PALETTE_ARROWS_A, .picture = 88, .column = 0, .row = 2},
};

// Eighteen condition arrows in two rows of nine, rows 2 and 3, on pictures 0-17 of strip B.
constexpr PaletteCells kConditionArrows[] = {
    {.command = kCmdConditionArrowFirst, .count = 9, .strip = IDB_PALETTE_ARROWS_B, .picture = 0, .column = 0, .row = 2},
    {.command = kCmdConditionArrowFirst + 9, .count = 9, .strip = IDB_PALETTE_ARROWS_B, .picture = 9, .column = 0, .row = 3},
};

// --- function names --------------------------------------------------------------------------

constexpr UINT kNumberSets = kCmdNumberSetFirst;

// Row 0: pictures 0-11 of the number sets; row 1: the next twelve; row 2: the named powers.
constexpr PaletteCells kFunctionIcons[] = {
    {.command = kNumberSets + 4, .count = 6, .strip = IDB_PALETTE_FUNCTIONS_C, .picture = 0, .column = 0, .row = 0},
    {.command = kNumberSets, .count = 4, .strip = IDB_PALETTE_FUNCTIONS_C, .picture = 6, .column = 6, .row = 0},
    {.command = kNumberSets + 22, .count = 2, .strip = IDB_PALETTE_FUNCTIONS_C, .picture = 10, .column = 10, .row = 0},
    {.command = kNumberSets + 10, .count = 12, .strip = IDB_PALETTE_FUNCTIONS_C, .picture = 12, .column = 0, .row = 1},
    {.command = kCmdFunctionTemplateFirst, .count = 12, .strip = IDB_PALETTE_FUNCTIONS_D, .picture = 0, .column = 0, .row = 2},
};

// --- fences, matrices, divisions, brace groups and diagrams ------------------------------------

constexpr UINT kFences = IDB_PALETTE_FENCES;

// The 32 fences fill rows 0-2 as 11, 11 and 10 on pictures 0-31, and the bra-ket takes the
// eleventh cell of row 2. Row 3 holds fence powers 0-7, then 9 before 8, then the dissolving cell
// in column 10, which shows only where a fence can be dissolved at the caret.
constexpr PaletteCells kFenceCells[] = {
    {.command = kCmdFenceFirst, .count = 11, .strip = kFences, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdFenceFirst + 11, .count = 11, .strip = kFences, .picture = 11, .column = 0, .row = 1},
    {.command = kCmdFenceFirst + 22, .count = 10, .strip = kFences, .picture = 22, .column = 0, .row = 2},
    {.command = kCmdBraKet, .strip = kFences, .picture = 75, .column = 10, .row = 2},
    {.command = kCmdFencePowerFirst, .count = 8, .strip = kFences, .picture = 64, .column = 0, .row = 3},
    {.command = kCmdFencePowerFirst + 9, .strip = kFences, .picture = 72, .column = 8, .row = 3},
    {.command = kCmdFencePowerFirst + 8, .strip = kFences, .picture = 73, .column = 9, .row = 3},
    {.command = kCmdFenceDissolve, .strip = kFences, .picture = 74, .column = 10, .row = 3, .shows = kWhenItRuns},
};

// The wrapping fences repeat the plain fences' layout with each picture 32 further on, on pictures
// 32-63.
constexpr PaletteCells kFenceWraps[] = {
    {.command = kCmdFenceWrapFirst, .count = 11, .strip = kFences, .picture = 32, .column = 0, .row = 0},
    {.command = kCmdFenceWrapFirst + 11, .count = 11, .strip = kFences, .picture = 43, .column = 0, .row = 1},
    {.command = kCmdFenceWrapFirst + 22, .count = 10, .strip = kFences, .picture = 54, .column = 0, .row = 2},
};

constexpr UINT kMatrices = IDB_PALETTE_MATRICES;

// Nineteen presets on pictures 0-18, eight, eight and three a row. Three determinants follow from
// column 4 of row 2 on pictures 20-22, then the layout dialog cell in column 7, drawn from
// kMorePicture.
constexpr PaletteCells kMatrixCells[] = {
    {.command = kCmdMatrixPresetFirst, .count = 8, .strip = kMatrices, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdMatrixPresetFirst + 8, .count = 8, .strip = kMatrices, .picture = 8, .column = 0, .row = 1},
    {.command = kCmdMatrixPresetFirst + 16, .count = 3, .strip = kMatrices, .picture = 16, .column = 0, .row = 2},
    {.command = kCmdDeterminantFirst, .count = 3, .strip = kMatrices, .picture = 20, .column = 4, .row = 2},
    {.command = kCmdMatrixDialog, .strip = kMorePicture, .picture = 0, .column = 7, .row = 2},
};

// Add a row, remove one, add a column, remove one.
constexpr PaletteCells kMatrixEdits[] = {
    {.command = kCmdMatrixAddRow, .count = 3, .strip = kMatrices, .picture = 23, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdMatrixDeleteColumn, .strip = kMatrices, .picture = 26, .column = 0, .row = 0, .shows = kPacked},
};

constexpr UINT kDivision = IDB_PALETTE_DIVISION;

// Seven column calculations on pictures 0-6, with their layout dialog in column 7. Six long
// divisions on pictures 8-13 and six short divisions on 14-19 follow, each family in its own row
// from column 0.
constexpr PaletteCells kDivisionCells[] = {
    {.command = kCmdColumnCalcFirst, .count = 7, .strip = kDivision, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdColumnCalcDialog, .strip = kMorePicture, .picture = 0, .column = 7, .row = 0},
    {.command = kCmdLongDivisionFirst, .count = 6, .strip = kDivision, .picture = 8, .column = 0, .row = 1},
    {.command = kCmdShortDivisionFirst, .count = 6, .strip = kDivision, .picture = 14, .column = 0, .row = 2},
};

// The edits of the column calculation and the long division at the caret, filling the block
// of two columns and two rows from their place in reading order; those of the short
// division, packed in its row.
constexpr PaletteCells kDivisionEdits[] = {
    {.command = kCmdColumnCalcAddRow, .strip = kDivision, .picture = 20, .column = 6, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdColumnCalcDeleteRow, .strip = kDivision, .picture = 21, .column = 6, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdColumnCalcAddRule, .strip = kDivision, .picture = 22, .column = 6, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdColumnCalcRemoveRule, .strip = kDivision, .picture = 23, .column = 6, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdLongDivisionAddRows, .strip = kDivision, .picture = 24, .column = 6, .row = 1, .shows = kWhenItRuns},
    {.command = kCmdLongDivisionDeleteRows, .strip = kDivision, .picture = 25, .column = 6, .row = 1, .shows = kWhenItRuns},
};

// Both short division edits are packed from column 6 of row 2, right of the six short divisions in
// columns 0-5, on pictures 26-27 after the other edits' 20-25.
constexpr PaletteCells kShortDivisionEdits[] = {
    {.command = kCmdShortDivisionAddRow, .strip = kDivision, .picture = 26, .column = 6, .row = 2, .shows = kPacked},
    {.command = kCmdShortDivisionDeleteRow, .strip = kDivision, .picture = 27, .column = 6, .row = 2, .shows = kPacked},
};

constexpr UINT kBraces = IDB_PALETTE_BRACES;
// Offsets below are from kCmdBraceGroupFirst.
constexpr UINT kGroups = kCmdBraceGroupFirst;

// Rows 0-2 hold group offsets 0-8, 9-17 and 27-35 on pictures 0-26, with the equation systems, the
// layout dialog and the row edits to their right. In the mixed row, pictures 27-35 run in column
// order while the offsets alternate between 37, 40, 43 and the pairs 19-20, 22-23, 25-26. The row
// edits show only where they can run at the caret.
constexpr PaletteCells kBraceCells[] = {
    {.command = kGroups, .count = 9, .strip = kBraces, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdEquationsFirst, .count = 2, .strip = kBraces, .picture = 36, .column = 9, .row = 0},
    {.command = kGroups + 9, .count = 9, .strip = kBraces, .picture = 9, .column = 0, .row = 1},
    {.command = kCmdEquationsLast, .strip = kBraces, .picture = 38, .column = 9, .row = 1},
    {.command = kCmdBraceGroupDialog, .strip = kMorePicture, .picture = 0, .column = 10, .row = 1},
    {.command = kGroups + 27, .count = 9, .strip = kBraces, .picture = 18, .column = 0, .row = 2},
    {.command = kCmdBraceGroupAddRow, .strip = kBraces, .picture = 40, .column = 9, .row = 2, .shows = kWhenItRuns},
    {.command = kCmdBraceGroupDeleteRow, .strip = kBraces, .picture = 41, .column = 10, .row = 2, .shows = kWhenItRuns},
    // The mixed row: kind 5 with 3 rows and kind 3 with 3 and 4 rows, for each side.
    {.command = kGroups + 37, .strip = kBraces, .picture = 27, .column = 0, .row = 3},
    {.command = kGroups + 19, .count = 2, .strip = kBraces, .picture = 28, .column = 1, .row = 3},
    {.command = kGroups + 40, .strip = kBraces, .picture = 30, .column = 3, .row = 3},
    {.command = kGroups + 22, .count = 2, .strip = kBraces, .picture = 31, .column = 4, .row = 3},
    {.command = kGroups + 43, .strip = kBraces, .picture = 33, .column = 6, .row = 3},
    {.command = kGroups + 25, .count = 2, .strip = kBraces, .picture = 34, .column = 7, .row = 3},
};

constexpr UINT kMappings = IDB_PALETTE_MAPPINGS;

// The new maps of the four rows of map cells, each with its framed twin after it in the strip.
constexpr UINT kMapCellMaps[kMapPaletteRows][kMapPaletteColumns] = {
    {kCmdNewMapSingleFirst + 1, kCmdNewMapFirst, kCmdNewMapFirst + 1, kCmdNewMapFirst + 2},
    {kCmdNewMapFirst + 12, kCmdNewMapFirst + 13, kCmdNewMapFirst + 7, kCmdNewMapFirst + 19},
    {kCmdNewMapSingleFirst, kCmdNewMapFirst + 3, kCmdNewMapFirst + 4, kCmdNewMapFirst + 5},
    {kCmdNewMapFirst + 15, kCmdNewMapFirst + 16, kCmdNewMapFirst + 10, kCmdNewMapFirst + 22}};

// These sit beside the four columns of map cells. The two nested maps take pictures 32-33, right
// after the 32 pictures of the 16 plain and framed map cells; the layout dialog and the branch
// edits follow, the edits showing only where they can run.
constexpr PaletteCells kMapCells[] = {
    {.command = kCmdNestedMapFirst, .count = 2, .strip = kMappings, .picture = 32, .column = 4, .row = 0},
    {.command = kCmdMapDialog, .strip = kMorePicture, .picture = 0, .column = 5, .row = 1},
    {.command = kCmdMapAddBranch, .strip = kMappings, .picture = 35, .column = 4, .row = 2, .shows = kWhenItRuns},
    {.command = kCmdMapRemoveBranch, .strip = kMappings, .picture = 36, .column = 5, .row = 2, .shows = kWhenItRuns},
};

constexpr UINT kSets = IDB_PALETTE_SETS;

// Ten new sets on pictures 0-9, in two rows of five, with the set dialog in column 5 of row 0.
// Rows 2 and 3 hold the twelve new mappings on pictures 10-21, offsets 0-2 and 6-8 above 3-5 and
// 9-11.
constexpr PaletteCells kSetCells[] = {
    {.command = kCmdNewSetFirst, .count = 5, .strip = kSets, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdSetDialog, .strip = kMorePicture, .picture = 0, .column = 5, .row = 0},
    {.command = kCmdNewSetFirst + 5, .count = 5, .strip = kSets, .picture = 5, .column = 0, .row = 1},
    {.command = kCmdNewMappingFirst, .count = 3, .strip = kSets, .picture = 10, .column = 0, .row = 2},
    {.command = kCmdNewMappingFirst + 6, .count = 3, .strip = kSets, .picture = 13, .column = 3, .row = 2},
    {.command = kCmdNewMappingFirst + 3, .count = 3, .strip = kSets, .picture = 16, .column = 0, .row = 3},
    {.command = kCmdNewMappingFirst + 9, .count = 3, .strip = kSets, .picture = 19, .column = 3, .row = 3},
};

// Add an element to a set, remove one; add an element to a mapping, remove one, add a set,
// remove one, label the arrows, clear the labels.
constexpr PaletteCells kSetEdits[] = {
    {.command = kCmdSetAddElement, .strip = kSets, .picture = 22, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdSetRemoveElement, .strip = kSets, .picture = 23, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdMappingAddRow, .count = 5, .strip = kSets, .picture = 24, .column = 0, .row = 0, .shows = kPacked},
    {.command = kCmdMappingClearLabels, .strip = kSets, .picture = 29, .column = 0, .row = 0, .shows = kPacked},
};

// --- chemistry ------------------------------------------------------------------------------------

constexpr UINT kChemFormulas = IDB_CHEM_FORMULAS_FIRST;

// The formula fragments and nuclides, eleven strips.
constexpr PaletteCells kChemistryCells[] = {
    {.command = kCmdChemFormulaFirst + 1, .count = 13, .strip = kChemFormulas, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdChemFormulaFirst + 61, .count = 2, .strip = kChemFormulas + 2, .picture = 28, .column = 13, .row = 0},
    {.command = kCmdChemNuclideFirst + 4, .count = 2, .strip = kChemFormulas + 2, .picture = 30, .column = 15, .row = 0},
    {.command = kCmdChemFormulaFirst + 14, .count = 19, .strip = kChemFormulas + 1, .picture = 0, .column = 0, .row = 1},
    {.command = kCmdChemFormulaFirst + 193, .count = 1, .strip = kChemFormulas + 1, .picture = 19, .column = 19, .row = 1},
    {.command = kCmdChemNuclideFirst + 1, .count = 3, .strip = kChemFormulas + 1, .picture = 20, .column = 0, .row = 2},
    {.command = kCmdChemFormulaFirst + 33, .count = 17, .strip = kChemFormulas + 2, .picture = 0, .column = 3, .row = 2},
    {.command = kCmdChemFormulaFirst + 50, .count = 11, .strip = kChemFormulas + 2, .picture = 17, .column = 0, .row = 3},
    {.command = kCmdChemFormulaFirst + 63, .count = 7, .strip = kChemFormulas + 2, .picture = 32, .column = 11, .row = 3},
    {.command = kCmdChemNuclideFirst + 6, .count = 2, .strip = kChemFormulas + 2, .picture = 39, .column = 18, .row = 3},
    {.command = kCmdChemFormulaFirst + 70, .count = 8, .strip = kChemFormulas + 2, .picture = 41, .column = 0, .row = 4},
    {.command = kCmdChemFormulaFirst + 198, .count = 2, .strip = kChemFormulas + 3, .picture = 0, .column = 8, .row = 4},
    {.command = kCmdChemFormulaFirst + 78, .count = 10, .strip = kChemFormulas + 3, .picture = 2, .column = 10, .row = 4},
    {.command = kCmdChemFormulaFirst + 88, .count = 3, .strip = kChemFormulas + 4, .picture = 25, .column = 0, .row = 5},
    {.command = kCmdChemFormulaFirst + 91, .count = 17, .strip = kChemFormulas + 4, .picture = 0, .column = 3, .row = 5},
    {.command = kCmdChemFormulaFirst + 108, .count = 4, .strip = kChemFormulas + 4, .picture = 17, .column = 0, .row = 6},
    {.command = kCmdChemFormulaFirst + 194, .count = 4, .strip = kChemFormulas + 4, .picture = 21, .column = 4, .row = 6},
    {.command = kCmdChemNuclideFirst + 8, .count = 3, .strip = kChemFormulas + 4, .picture = 28, .column = 8, .row = 6},
    {.command = kCmdChemFormulaFirst + 112, .count = 3, .strip = kChemFormulas + 4, .picture = 31, .column = 11, .row = 6},
    {.command = kCmdChemFormulaFirst + 200, .count = 2, .strip = kChemFormulas + 4, .picture = 34, .column = 14, .row = 6},
    {.command = kCmdChemFormulaFirst + 115, .count = 3, .strip = kChemFormulas + 4, .picture = 36, .column = 16, .row = 6},
    {.command = kCmdChemFormulaFirst + 118, .count = 6, .strip = kChemFormulas + 5, .picture = 0, .column = 0, .row = 7},
    {.command = kCmdChemNuclideFirst + 11, .count = 2, .strip = kChemFormulas + 5, .picture = 6, .column = 6, .row = 7},
    {.command = kCmdChemFormulaFirst + 124, .count = 2, .strip = kChemFormulas + 5, .picture = 8, .column = 8, .row = 7},
    {.command = kCmdChemNuclideFirst + 13, .count = 2, .strip = kChemFormulas + 5, .picture = 10, .column = 10, .row = 7},
    {.command = kCmdChemFormulaFirst + 126, .count = 3, .strip = kChemFormulas + 5, .picture = 12, .column = 12, .row = 7},
    {.command = kCmdChemNuclideFirst + 15, .count = 3, .strip = kChemFormulas + 5, .picture = 15, .column = 15, .row = 7},
    {.command = kCmdChemFormulaFirst + 129, .count = 2, .strip = kChemFormulas + 5, .picture = 18, .column = 18, .row = 7},
    {.command = kCmdChemFormulaFirst + 131, .count = 3, .strip = kChemFormulas + 6, .picture = 0, .column = 0, .row = 8},
    {.command = kCmdChemNuclideFirst + 18, .count = 2, .strip = kChemFormulas + 6, .picture = 3, .column = 3, .row = 8},
    {.command = kCmdChemFormulaFirst + 134, .count = 6, .strip = kChemFormulas + 6, .picture = 8, .column = 5, .row = 8},
    {.command = kCmdChemFormulaFirst + 140, .count = 3, .strip = kChemFormulas + 6, .picture = 5, .column = 11, .row = 8},
    {.command = kCmdChemFormulaFirst + 143, .count = 3, .strip = kChemFormulas + 6, .picture = 14, .column = 14, .row = 8},
    {.command = kCmdChemNuclideFirst + 21, .count = 1, .strip = kChemFormulas + 6, .picture = 17, .column = 17, .row = 8},
    {.command = kCmdChemFormulaFirst + 202, .count = 1, .strip = kChemFormulas + 6, .picture = 18, .column = 18, .row = 8},
    {.command = kCmdChemFormulaFirst + 146, .count = 1, .strip = kChemFormulas + 6, .picture = 19, .column = 19, .row = 8},
    {.command = kCmdChemFormulaFirst + 147, .count = 19, .strip = kChemFormulas + 7, .picture = 0, .column = 0, .row = 9},
    {.command = kCmdChemNuclideFirst + 22, .count = 4, .strip = kChemFormulas + 7, .picture = 19, .column = 0, .row = 10},
    {.command = kCmdChemFormulaFirst + 166, .count = 5, .strip = kChemFormulas + 7, .picture = 23, .column = 4, .row = 10},
    {.command = kCmdChemFormulaFirst + 171, .count = 5, .strip = kChemFormulas + 8, .picture = 0, .column = 9, .row = 10},
    {.command = kCmdChemFormulaFirst + 176, .count = 15, .strip = kChemFormulas + 9, .picture = 0, .column = 0, .row = 11},
    {.command = kCmdChemNuclideFirst + 26, .count = 3, .strip = kChemFormulas + 10, .picture = 0, .column = 15, .row = 11},
    {.command = kCmdChemFormulaFirst + 191, .count = 2, .strip = kChemFormulas + 10, .picture = 3, .column = 18, .row = 11},
};

// Row 0 from -7 to 0; row 1 from +7 down to +1.
constexpr PaletteCells kValenceCells[] = {
    {.command = kCmdChemValenceFirst, .count = 8, .strip = IDB_CHEM_VALENCE, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdChemValenceLast, .strip = IDB_CHEM_VALENCE, .picture = 8, .column = 0, .row = 1},
    {.command = kCmdChemValenceLast - 1, .strip = IDB_CHEM_VALENCE, .picture = 9, .column = 1, .row = 1},
    {.command = kCmdChemValenceLast - 2, .strip = IDB_CHEM_VALENCE, .picture = 10, .column = 2, .row = 1},
    {.command = kCmdChemValenceLast - 3, .strip = IDB_CHEM_VALENCE, .picture = 11, .column = 3, .row = 1},
    {.command = kCmdChemValenceLast - 4, .strip = IDB_CHEM_VALENCE, .picture = 12, .column = 4, .row = 1},
    {.command = kCmdChemValenceLast - 5, .strip = IDB_CHEM_VALENCE, .picture = 13, .column = 5, .row = 1},
    {.command = kCmdChemValenceLast - 6, .strip = IDB_CHEM_VALENCE, .picture = 14, .column = 6, .row = 1},
};

// In the order of their pictures: the first, the second, the fourth, the third.
constexpr PaletteCells kBoxGlyphCells[] = {
    {.command = kCmdChemBoxGlyphFirst, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 0, .column = 0, .row = 0},
    {.command = kCmdChemBoxGlyphFirst + 3, .strip = IDB_CHEM_TEMPLATES, .picture = 3, .column = 2, .row = 0},
    {.command = kCmdChemBoxGlyphFirst + 2, .strip = IDB_CHEM_TEMPLATES, .picture = 2, .column = 3, .row = 0},
};

// The count covers kCmdChemEmptyAtomFirst to kCmdChemEmptyAtomLast inclusive, so picture k of the
// shells strip belongs to the id kCmdChemEmptyAtomFirst + k.
constexpr PaletteCells kEmptyAtomCells[] = {
    {.command = kCmdChemEmptyAtomFirst, .count = kCmdChemEmptyAtomLast - kCmdChemEmptyAtomFirst + 1, .strip = IDB_CHEM_SHELLS, .picture = 0, .column = 0, .row = 0},
};

// Their pictures follow those of the empty diagrams.
constexpr PaletteCells kShellEditCells[] = {
    {.command = kCmdChemAddShell, .count = 2, .strip = IDB_CHEM_SHELLS, .picture = kCmdChemAddShell - kCmdChemEmptyAtomFirst, .column = 0, .row = 0, .shows = kPacked},
};
// The count of 2 in kShellEditCells relies on removing a shell being the id right after adding
// one. Its pictures, kCmdChemAddShell - kCmdChemEmptyAtomFirst and one more, follow the empty
// atoms' pictures only when adding a shell is numbered just after kCmdChemEmptyAtomLast. For
// example, were adding a shell ten past kCmdChemEmptyAtomFirst, its picture would be 10 and the
// removal's 11.
static_assert(kCmdChemRemoveShell == kCmdChemAddShell + 1);

// The cell that opens the fuller elements palette sits at column 17 of row 0, the column and row
// helium takes in kPeriodicTable.
constexpr PaletteCells kPeriodicTableEndCells[] = {
    {.command = kCmdPaletteElementsMore, .strip = kMorePicture, .picture = 0, .column = 17, .row = 0},
};

// Pictures 4-77 of the templates strip run on without a gap in table order, after the box glyphs'
// 0-3. Orbital ids come in pairs from row 2 on, p-orbitals six a row from column 2 and d-orbitals
// ten a row from column 8. Row 5 ends with orbitals 12-13 in columns 16-17. Row 6 takes every
// subshell from kCmdChemSubshellS to kCmdChemSubshellLast, on the second strip.
constexpr PaletteCells kOrbitalTemplateCells[] = {
    {.command = kCmdChemOrbitalFirst, .count = 4, .strip = IDB_CHEM_TEMPLATES, .picture = 4, .column = 0, .row = 1},
    {.command = kCmdChemOrbitalPFirst, .count = 6, .strip = IDB_CHEM_TEMPLATES, .picture = 8, .column = 4, .row = 1},
    {.command = kCmdChemOrbitalFirst + 4, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 14, .column = 0, .row = 2},
    {.command = kCmdChemOrbitalPFirst + 6, .count = 6, .strip = IDB_CHEM_TEMPLATES, .picture = 16, .column = 2, .row = 2},
    {.command = kCmdChemOrbitalDFirst, .count = 10, .strip = IDB_CHEM_TEMPLATES, .picture = 22, .column = 8, .row = 2},
    {.command = kCmdChemOrbitalFirst + 6, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 32, .column = 0, .row = 3},
    {.command = kCmdChemOrbitalPFirst + 12, .count = 6, .strip = IDB_CHEM_TEMPLATES, .picture = 34, .column = 2, .row = 3},
    {.command = kCmdChemOrbitalDFirst + 10, .count = 10, .strip = IDB_CHEM_TEMPLATES, .picture = 40, .column = 8, .row = 3},
    {.command = kCmdChemOrbitalFirst + 8, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 50, .column = 0, .row = 4},
    {.command = kCmdChemOrbitalPFirst + 18, .count = 6, .strip = IDB_CHEM_TEMPLATES, .picture = 52, .column = 2, .row = 4},
    {.command = kCmdChemOrbitalDFirst + 20, .count = 10, .strip = IDB_CHEM_TEMPLATES, .picture = 58, .column = 8, .row = 4},
    {.command = kCmdChemOrbitalFirst + 10, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 68, .column = 0, .row = 5},
    {.command = kCmdChemOrbitalPFirst + 24, .count = 6, .strip = IDB_CHEM_TEMPLATES, .picture = 70, .column = 2, .row = 5},
    {.command = kCmdChemOrbitalFirst + 12, .count = 2, .strip = IDB_CHEM_TEMPLATES, .picture = 76, .column = 16, .row = 5},
    {.command = kCmdChemSubshellS, .count = kCmdChemSubshellLast - kCmdChemSubshellS + 1, .strip = IDB_CHEM_TEMPLATES_2, .picture = 0, .column = 0, .row = 6},
};

// --- elements -------------------------------------------------------------------------------------

// The Chinese names of the elements 1-103, one character each, as code-page 936 codes.
constexpr WORD kElementNames[] = {
    0xC7E2, 0xBAA4, 0xEFAE, 0xEEEB, 0xC5F0, 0xCCBC, 0xB5AA, 0xD1F5, 0xB7FA, 0xC4CA, 0xC4C6, 0xC3BE, 0xC2C1,
    0xB9E8, 0xC1D7, 0xC1F2, 0xC2C8, 0xEBB2, 0xBCD8, 0xB8C6, 0xEED6, 0xEED1, 0xB7B0, 0xB8F5, 0xC3CC, 0xCCFA,
    0xEEDC, 0xC4F8, 0xCDAD, 0xD0BF, 0xEFD8, 0xD5E0, 0xC9E9, 0xCEF8, 0xE4E5, 0xEBB4, 0xEFA8, 0xEFC8, 0xEEC6,
    0xEFAF, 0xEEEA, 0xEEE2, 0xEFBD, 0xEEC9, 0xEEEE, 0xEED9, 0xD2F8, 0xEFD3, 0xEEF7, 0xCEFD, 0xCCE0, 0xEDDA,
    0xB5E2, 0xEBAF, 0xEFA4, 0xB1B5, 0xEFE7, 0xEEE6, 0xEFE8, 0xEECF, 0xEEDE, 0xEECC, 0xEEF0, 0xEEC5, 0xEFAB,
    0xEFE1, 0xEED8, 0xEEEF, 0xEEFB, 0xEFEE, 0xEFE5, 0xEEFE, 0xEEE3, 0xCED9, 0xEFAA, 0xEFB0, 0xD2BF, 0xB2AC,
    0xBDF0, 0xB9AF, 0xEEE8, 0xC7A6, 0xEEE9, 0xEEC7, 0xEDC1, 0xEBB1, 0xEED5, 0xC0D8, 0xEFB9, 0xEECA, 0xEFE4,
    0xD3CB, 0xEFD5, 0xEED0, 0xEFD1, 0xEFB8, 0xEFC2, 0xEFB4, 0xEFCD, 0xEFD0, 0xEECD, 0xEFBB, 0xEFA9};

// The two series rows start at lanthanum and actinium and take 15 elements each, 57-71 and 89-103.
// Together with kPeriodicTable's 1-56 and 72-88, every element from 1 to 103 has exactly one cell,
// 103 being the length of kElementNames. In kPeriodicTable, row 5 holds 55-56 in columns 0-1 and
// 72-86 in columns 3-17.
constexpr int kLanthanum = 57, kActinium = 89, kSeriesLength = 15;

// Hydrogen and helium at the ends of the first row; the s-block pairs at the left, the p-block
// at the right from column 12; the transition metals of the fourth and fifth periods fill
// their rows; the sixth goes on after barium from hafnium in column 3.
constexpr ElementCells kPeriodicTable[] = {
    {.first = 1, .column = 0, .row = 0},
    {.first = 2, .column = 17, .row = 0},
    {.first = 3, .count = 2, .column = 0, .row = 1},
    {.first = 5, .count = 6, .column = 12, .row = 1},
    {.first = 11, .count = 2, .column = 0, .row = 2},
    {.first = 13, .count = 6, .column = 12, .row = 2},
    {.first = 19, .count = 18, .column = 0, .row = 3},
    {.first = 37, .count = 18, .column = 0, .row = 4},
    {.first = 55, .count = 2, .column = 0, .row = 5},
    {.first = 72, .count = 15, .column = 3, .row = 5},
    {.first = 87, .count = 2, .column = 0, .row = 6},
};

// The same elements in lines of up to 18. Row 0 runs 1-18 straight through, and row 3 holds 55-56
// in columns 0-1 and 72-86 in columns 2-16; 57-71 and 89-103 are again left to the series rows.
constexpr ElementCells kElementLines[] = {
    {.first = 1, .count = 18, .column = 0, .row = 0},
    {.first = 19, .count = 18, .column = 0, .row = 1},
    {.first = 37, .count = 18, .column = 0, .row = 2},
    {.first = 55, .count = 2, .column = 0, .row = 3},
    {.first = 72, .count = 15, .column = 2, .row = 3},
    {.first = 87, .count = 2, .column = 0, .row = 4},
};

// Each series takes one row of its own from column 3.
constexpr ElementCells kSeriesNames[] = {
    {.first = kLanthanum, .count = kSeriesLength, .column = 3, .row = 0},
    {.first = kActinium, .count = kSeriesLength, .column = 3, .row = 1},
};
// clang-format on

}  // namespace

// Each accessor hands out a span over one constexpr array of static storage, so the span stays
// valid for the whole run. Its size is the array's row count, for example 2 for ScriptSlotCells
// and 1 for OverDecorationRemovalCells.
std::span<const PaletteCells> NewScriptCells() {
    return kNewScripts;
}
std::span<const PaletteCells> ScriptSlotCells() {
    return kScriptPaletteSlots;
}
std::span<const PaletteCells> ScriptTemplateCells() {
    return kScriptTemplates;
}
std::span<const PaletteCells> ScriptMarkCells() {
    return kScriptMarks;
}
std::span<const PaletteCells> MoreNewScriptCells() {
    return kMoreNewScripts;
}
std::span<const PaletteCells> MoreScriptSlotCells() {
    return kMoreScriptSlots;
}
std::span<const PaletteCells> MoreScriptTemplateCells() {
    return kMoreScriptTemplates;
}
std::span<const PaletteCells> FractionCells() {
    return kFractionCells;
}
std::span<const PaletteCells> RadicalCells() {
    return kRadicalCells;
}
std::span<const PaletteCells> RadicalEditCells() {
    return kRadicalEdits;
}
std::span<const PaletteCells> OverDecorationCells() {
    return kOverDecorations;
}
std::span<const PaletteCells> OverDecorationWrapCells() {
    return kOverDecorationWraps;
}
std::span<const PaletteCells> OverDecorationRemovalCells() {
    return kOverDecorationRemoval;
}
std::span<const PaletteCells> UnderDecorationCells() {
    return kUnderDecorations;
}
std::span<const PaletteCells> UnderDecorationWrapCells() {
    return kUnderDecorationWraps;
}
std::span<const PaletteCells> DecorationEndCells() {
    return kDecorationEnds;
}
std::span<const PaletteCells> AccentCells() {
    return kAccents;
}
std::span<const PaletteCells> LargeOperatorCells() {
    return kLargeOperators;
}
// Each of the 22 kinds appears once in kArrowKinds, so the cells use pictures 0-87, four per kind,
// and the heat arrows on the same strip begin at picture 88. column and row index the grid
// unchecked and must lie within kArrowPaletteColumns and kArrowPaletteRows.
ArrowPaletteCell ArrowPaletteCellAt(int column, int row) {
    // The four pictures of a kind follow one another in the strip.
    const int kind = kArrowKinds[row][column];
    // Commands and pictures start value-initialized and only the strip is set here; the loop then
    // fills all four slots of both.
    ArrowPaletteCell cell{{}, IDB_PALETTE_ARROWS_A, {}};
    for (int boxes = 0; boxes < 4; ++boxes) {
        // Each box count steps the command by a whole family of kCmdArrowKinds ids. For example,
        // kind 17, at column 4 of row 0, gives kCmdArrowFirst + 17, then kCmdArrowFirst +
        // kCmdArrowKinds + 17, and so on to three families on, with pictures 68-71.
        cell.commands[boxes] = int(kCmdArrowFirst + (UINT)boxes * kCmdArrowKinds) + kind;
        cell.pictures[boxes] = 4 * kind + boxes;
    }
    return cell;
}
std::span<const PaletteCells> FunctionIconCells() {
    return kFunctionIcons;
}
std::span<const PaletteCells> HeatArrowCells() {
    return kHeatArrows;
}
std::span<const PaletteCells> ConditionArrowCells() {
    return kConditionArrows;
}
std::span<const PaletteCells> FenceCells() {
    return kFenceCells;
}
std::span<const PaletteCells> FenceWrapCells() {
    return kFenceWraps;
}
std::span<const PaletteCells> MatrixCells() {
    return kMatrixCells;
}
std::span<const PaletteCells> MatrixEditCells() {
    return kMatrixEdits;
}
std::span<const PaletteCells> DivisionCells() {
    return kDivisionCells;
}
std::span<const PaletteCells> DivisionEditCells() {
    return kDivisionEdits;
}
std::span<const PaletteCells> ShortDivisionEditCells() {
    return kShortDivisionEdits;
}
std::span<const PaletteCells> BraceCells() {
    return kBraceCells;
}
// Every grid cell spends two pictures, plain then framed, so a row of four spends eight, giving 8
// * row + 2 * column. For example, column 1 of row 2 is kCmdNewMapFirst + 3 on picture 20, with
// its framed twin kCmdNewMapFirst + 27. column and row index the grid unchecked.
MapPaletteCell MapPaletteCellAt(int column, int row) {
    // The twin's distance is chosen by comparing with kCmdNewMapSingleFirst, which holds only
    // while the single-map ids are numbered above every other new-map id in the grid.
    // kCmdNewMapSingleFirst + 1 then gets kCmdNewMapSingleFirst + 3 as its twin.
    const UINT plain = kMapCellMaps[row][column];
    // The framed single maps follow the plain ones by two, the others by 24.
    return {plain, plain >= kCmdNewMapSingleFirst ? plain + 2 : plain + 24, 8 * row + 2 * column};
}
std::span<const PaletteCells> MapCells() {
    return kMapCells;
}
std::span<const PaletteCells> SetCells() {
    return kSetCells;
}
std::span<const PaletteCells> SetEditCells() {
    return kSetEdits;
}
std::span<const PaletteCells> ChemistryCells() {
    return kChemistryCells;
}
std::span<const PaletteCells> ValenceCells() {
    return kValenceCells;
}
std::span<const PaletteCells> BoxGlyphCells() {
    return kBoxGlyphCells;
}
std::span<const PaletteCells> OrbitalTemplateCells() {
    return kOrbitalTemplateCells;
}
std::span<const PaletteCells> EmptyAtomCells() {
    return kEmptyAtomCells;
}
std::span<const PaletteCells> ShellEditCells() {
    return kShellEditCells;
}
std::span<const PaletteCells> PeriodicTableEndCells() {
    return kPeriodicTableEndCells;
}
// Each of the four ids is its family's base plus z, with no range check here, so element 1 maps to
// base + 1 and a family's base id itself is never produced for z of 1 or more.
ElementCommands ElementCellCommands(int z) {
    return {kCmdChemOrbitalElementFirst + (UINT)z, kCmdChemConfigurationFirst + (UINT)z, kCmdChemAtomFirst + (UINT)z,
            kCmdChemSymbolFirst + (UINT)z};
}
// Picks IDB_CHEM_ELEMENTS_CN when chinese is true and IDB_CHEM_ELEMENTS otherwise; the element
// tables place cells the same way for both strips.
UINT ElementCellStrip(bool chinese) {
    return chinese ? IDB_CHEM_ELEMENTS_CN : IDB_CHEM_ELEMENTS;
}
// z counts from 1, so element 1's entry is index 0. z must lie between 1 and 103, the table's
// length, since the index is not checked. The result is a code-page 936 code, not a UTF-16 unit.
WORD ElementName(int z) {
    return kElementNames[z - 1];
}
std::span<const ElementCells> PeriodicTableCells() {
    return kPeriodicTable;
}
std::span<const ElementCells> ElementLineCells() {
    return kElementLines;
}
std::span<const ElementCells> SeriesNameCells() {
    return kSeriesNames;
}
