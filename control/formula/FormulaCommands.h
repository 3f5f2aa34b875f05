// The formula commands, one list a family: scripts, fractions and roots; decorations,
// operators, arrows and notation; layouts; row commands; diagrams; chemistry; the palettes.
// Each entry of a list names a run of command ids, when they can run at a text's caret and
// what they build there, and is called directly. The page builds a command inside one undo
// step (CQivPage::RunFormulaCommand); the frame routes the whole formula block to the page,
// but for the palettes and layout dialogs the lists name, which it opens itself
// (OpenFormulaPaletteOrDialog).
//
// A new template is one entry in its family's list and its builder (FormulaTemplates.h), and
// its palette cell one row in its palette's table (FormulaPalettes.h).
#pragma once
#include <windows.h>

class CParagraph;

// Whether the command builds at the caret itself; false for the commands whose values come
// from elsewhere (the palettes the frame opens, the layout dialogs it asks first, the orbital
// box glyphs the page types: FormulaCommandGlyph) and for an id no family has.
bool FormulaCommandBuilds(UINT id);
// Builds it at the text's caret; the caller has asked CanRunFormulaCommandAt and taken the
// undo step.
void BuildFormulaCommand(CParagraph& text, UINT id);
// Whether menus and palettes offer the command at the text's caret (null: no active text);
// false for an id no family has.
bool IsFormulaCommandOffered(CParagraph* text, UINT id);
// Whether it can run there; false for an id no family has.
bool CanRunFormulaCommandAt(CParagraph* text, UINT id);
// The symbol glyph an orbital box command types at the caret; false for other commands.
bool FormulaCommandGlyph(UINT id, wchar_t& glyph);
// The commands the frame asks a layout dialog for before the page builds them.
bool IsFormulaDialogCommand(UINT id);

// The palettes and the layout dialogs of the lists, which the frame opens for the caret of its
// current page: each entry names the command, where it opens and which of these opens it. A
// dialog's answers are built at the caret as one undo step; Cancel builds nothing.
class CFormulaPaletteHost {
public:
    virtual ~CFormulaPaletteHost() = default;
    virtual void OnPaletteScripts() = 0;
    virtual void OnPaletteScriptsMore() = 0;
    virtual void OnPaletteDecorations() = 0;
    virtual void OnPaletteFractions() = 0;
    virtual void OnPaletteRadicals() = 0;
    virtual void OnPaletteLargeOperators() = 0;
    virtual void OnPaletteFunctions() = 0;
    virtual void OnPaletteArrows() = 0;
    virtual void OnPaletteFences() = 0;
    virtual void OnPaletteMatrices() = 0;
    virtual void OnPaletteDivision() = 0;
    virtual void OnPaletteBraces() = 0;
    virtual void OnPaletteMappings() = 0;
    virtual void OnPaletteSets() = 0;
    virtual void OnPaletteChemistry() = 0;
    virtual void OnPaletteValence() = 0;
    virtual void OnPaletteElements() = 0;
    virtual void OnPaletteElementsMore() = 0;
    virtual void AskMatrixLayout() = 0;
    virtual void AskColumnCalcLayout() = 0;
    virtual void AskBraceGroupLayout() = 0;
    virtual void AskMapLayout() = 0;
    virtual void AskSetLayout() = 0;
};

// Whether the command opens a palette or a layout dialog; if so, opens it through the host
// where the list offers the palette (IsFormulaCommandOffered) or the command can run
// (CanRunFormulaCommandAt) at the text's caret, and leaves it closed elsewhere.
bool OpenFormulaPaletteOrDialog(CParagraph* text, UINT id, CFormulaPaletteHost& host);
