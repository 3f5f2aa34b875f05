// The formula commands as tables of rows, one table a family: scripts, fractions and roots;
// decorations, operators, arrows and notation; layouts; row commands; diagrams; chemistry;
// the palettes. A row names a run of command ids, when they can run at a text's caret and
// what they build there. The page runs a row inside one undo step (CQivPage::
// RunFormulaCommand); the frame routes the whole formula block to the page, opening the
// palettes and asking the layout dialogs itself.
//
// A new template is one row in its family's table and its builder (FormulaTemplates.h).
#pragma once
#include <windows.h>

class CParagraph;

struct FormulaCommandRow {
    UINT first;
    UINT last;
    // Whether the command can run at the text's caret; text is null without an active text.
    bool (*canRun)(CParagraph* text, UINT id);
    // Builds it at the caret (the page has taken the undo step). Null for the commands
    // whose values come from elsewhere: the palettes the frame opens, the layout dialogs it
    // asks first, the orbital box glyphs the page types (FormulaCommandGlyph).
    void (*run)(CParagraph& text, UINT id);
    // Offered everywhere, even where it cannot run (menus and palettes never grey it).
    bool alwaysOffered = false;
};

// The row of the command; null for an id without one.
const FormulaCommandRow* FindFormulaCommand(UINT id);
// Whether menus and palettes offer the command at the text's caret (null: no active text);
// false for an id without a row.
bool IsFormulaCommandOffered(CParagraph* text, UINT id);
// Whether it can run there; false for an id without a row.
bool CanRunFormulaCommandAt(CParagraph* text, UINT id);
// The symbol glyph an orbital box command types at the caret; false for other commands.
bool FormulaCommandGlyph(UINT id, wchar_t& glyph);
// The commands the frame asks a layout dialog for before the page builds them.
bool IsFormulaDialogCommand(UINT id);
