// The cells of the formula palettes: one table of rows a palette (or a part of one the
// frame places where the caret allows it), beside the command lists they offer
// (FormulaCommands.h). A new template's cell is one row here next to its command's entry
// there. The frame opens a palette, loads the strips its rows name and places the rows.
#pragma once
#include <windows.h>
#include <span>

class CParagraph;

// When the cells of a row show.
enum class CellShows {
    kAlways,
    // Each only when its command can run at the caret, at its place.
    kWhenItRuns,
    // Each only when its command can run at the caret; the shown ones of a table follow
    // one another along the row from the column of the first.
    kPackedWhenItRuns,
    // Each only when its command can run at the caret; the shown ones of a table follow one
    // another, centred in the columns the whole table takes from the column of the first.
    kCentredWhenItRuns,
};

// The More arrow, in place of a strip: a cell that opens a further palette or asks a
// layout dialog.
constexpr UINT kMorePicture = 0;

// A run of cells along a row. The rows of a table are placed in order: a later cell at the
// place of an earlier one takes it. The cells of the layout dialog commands
// (IsFormulaDialogCommand) stand raised.
struct PaletteCells {
    // The first command of the run; the others follow it.
    UINT command;
    int count = 1;
    // The bitmap holding the pictures (kMorePicture: the More arrow) and the picture of the
    // first command in it; the others follow.
    UINT strip;
    int picture;
    // Where the first cell goes; the others follow it along the row.
    int column;
    int row;
    CellShows shows = CellShows::kAlways;
};

// Whether the cell of the run's command `id` shows at the text's caret (null: no text).
bool PaletteCellShows(CParagraph* text, const PaletteCells& cells, UINT id);
// How many cells of the table show there; whether any does.
int CountShownPaletteCells(CParagraph* text, std::span<const PaletteCells> table);
bool AnyPaletteCellShows(CParagraph* text, std::span<const PaletteCells> table);

// --- scripts ----------------------------------------------------------------------------------

// The first palette: new pre-scripts, scripts and limits around an empty base (where a text
// is edited); the slots the structure or text at the caret can take or give up; then the
// templates, three rows; then the marks before and above what is written.
std::span<const PaletteCells> NewScriptCells();
std::span<const PaletteCells> ScriptSlotCells();
std::span<const PaletteCells> ScriptTemplateCells();
std::span<const PaletteCells> ScriptMarkCells();
// The second, larger one: the same new scripts (where a text is edited) and slots in its
// first row, then the templates and the marks.
std::span<const PaletteCells> MoreNewScriptCells();
std::span<const PaletteCells> MoreScriptSlotCells();
std::span<const PaletteCells> MoreScriptTemplateCells();

// --- fractions and roots ------------------------------------------------------------------------

// The fractions, with the wrapping and dissolving cells beside the empty one.
std::span<const PaletteCells> FractionCells();
std::span<const PaletteCells> RadicalCells();
// The editing row under them, packed from the left.
std::span<const PaletteCells> RadicalEditCells();

// --- decorations and accents ---------------------------------------------------------------------

// One row each, where the caret allows it: the over-decorations, those around the element at
// the caret, the removal of the over-decoration at the caret (in the row after those), the
// under-decorations, those around the element; the cells that end the last of these rows; two
// rows of accents for the glyph at the caret.
std::span<const PaletteCells> OverDecorationCells();
std::span<const PaletteCells> OverDecorationWrapCells();
std::span<const PaletteCells> OverDecorationRemovalCells();
std::span<const PaletteCells> UnderDecorationCells();
std::span<const PaletteCells> UnderDecorationWrapCells();
std::span<const PaletteCells> DecorationEndCells();
std::span<const PaletteCells> AccentCells();

// --- large operators ------------------------------------------------------------------------------

std::span<const PaletteCells> LargeOperatorCells();

// --- arrows -------------------------------------------------------------------------------------

// The two rows of arrow cells: each offers its arrow kind without a box, with a box above,
// below and both, chosen by the Up and Down toggles, with a picture each.
constexpr int kArrowPaletteRows = 2, kArrowPaletteColumns = 11;
struct ArrowPaletteCell {
    int commands[4];
    UINT strip;
    int pictures[4];
};
ArrowPaletteCell ArrowPaletteCellAt(int column, int row);
// The row under them: the heat arrows, or on a Chinese system two rows of condition arrows.
std::span<const PaletteCells> HeatArrowCells();
std::span<const PaletteCells> ConditionArrowCells();

// --- function names --------------------------------------------------------------------------

// The three rows above the names (control/symbols/MathFuncTable.h): the number sets and their
// kin, two rows, and the named powers, logarithms and limits.
std::span<const PaletteCells> FunctionIconCells();

// --- fences, matrices, divisions, brace groups and diagrams ------------------------------------

// The new fences, four rows; those around the element at the caret, three rows.
std::span<const PaletteCells> FenceCells();
std::span<const PaletteCells> FenceWrapCells();
// The new matrices, three rows; the edits of the matrix at the caret, packed in a row.
std::span<const PaletteCells> MatrixCells();
std::span<const PaletteCells> MatrixEditCells();
std::span<const PaletteCells> DivisionCells();
// The edits of the column calculation and the long division at the caret: the first four that
// show fill the block of two columns and two rows from their place, in reading order. Those of
// the short division follow, packed in the block's second row.
std::span<const PaletteCells> DivisionEditCells();
std::span<const PaletteCells> ShortDivisionEditCells();
std::span<const PaletteCells> BraceCells();
// The four rows of map cells: each sends its plain map, or the framed twin while the
// palette's Border toggle is on; the pictures of both stand side by side in the strip.
constexpr int kMapPaletteRows = 4, kMapPaletteColumns = 4;
struct MapPaletteCell {
    UINT plain, framed;
    int picture;
};
MapPaletteCell MapPaletteCellAt(int column, int row);
// The nested maps, the map dialog and the branch edits beside the maps.
std::span<const PaletteCells> MapCells();
// The new sets and mappings, four rows; the edits of the diagram at the caret, packed in
// the row under them.
std::span<const PaletteCells> SetCells();
std::span<const PaletteCells> SetEditCells();

// --- chemistry ------------------------------------------------------------------------------------

std::span<const PaletteCells> ChemistryCells();
std::span<const PaletteCells> ValenceCells();
// The four orbital box glyphs, in one row.
std::span<const PaletteCells> BoxGlyphCells();
// The orbital templates of the s, p and d subshells shell by shell, and the subshells.
std::span<const PaletteCells> OrbitalTemplateCells();
// The seven empty atom diagrams, of one to seven shells, which the frame places where a
// structure can go at the caret; adding and removing a shell of the diagram at the caret,
// packed.
std::span<const PaletteCells> EmptyAtomCells();
std::span<const PaletteCells> ShellEditCells();
// The More cell that ends the periodic table's last row.
std::span<const PaletteCells> PeriodicTableEndCells();

// --- elements -------------------------------------------------------------------------------------

// A run of element cells along a row, by atomic number from the first. A cell shows the
// element's picture in the strip of the system (ElementCellStrip; the picture's index is the
// atomic number) and offers its orbital diagram, configuration, atom diagram and symbol,
// chosen by the zone of the cell that is clicked; on a Chinese system also its name, inserted
// by a click on the cell's upper right part. A run of name cells shows the names alone.
struct ElementCells {
    int first;
    int count = 1;
    int column;
    int row;
};
struct ElementCommands {
    UINT orbital, configuration, atom, symbol;
};
ElementCommands ElementCellCommands(int z);
UINT ElementCellStrip(bool chinese);
// The Chinese name of the element, one character as its code-page 936 code.
WORD ElementName(int z);
// The periodic table, seven rows.
std::span<const ElementCells> PeriodicTableCells();
// The elements in rows of 18 as far as radium, without the lanthanides and the actinides:
// five rows.
std::span<const ElementCells> ElementLineCells();
// The names of the lanthanides and the actinides, two rows of name cells (Chinese systems).
std::span<const ElementCells> SeriesNameCells();
