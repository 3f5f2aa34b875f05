// The chemistry templates: ready-made formulas built at the caret of a text by one common
// rule. The selection is deleted first; every structure is made for the caret row (base
// boxes at its body level, scripts at its script level) in the text's current format, and
// its characters take that format with the edit state's Latin face. Each command inserts
// at the caret, leaves the caret after what it inserted (unless noted) and lays the text
// out once. A text whose caret names no row is left unchanged.
#pragma once
#include <windows.h>

class CParagraph;

// 42000-42018: one subshell with its electron count, such as p⁶ (42000 gives d¹).
void InsertFormula42000(CParagraph* text, UINT id, bool relayout = true);
// 42100 + Z: the ground-state electron configuration of element Z, a digit and a subshell
// item per subshell. Nothing for Z = 0 and 57-71 and ids outside the range.
void InsertFormula42100(CParagraph* text, UINT id);
// 42210-42223, 42230-42259, 42300-42329: one orbital-box diagram of an s, p or d subshell
// with a number of electrons, the label above. Other ids do nothing.
void InsertFormula42210(CParagraph* text, UINT id, bool relayout = true);
// 42400 + Z: the orbital-box diagram of element Z, one subshell diagram per subshell of its
// configuration, with a blank before, between and after them.
void InsertFormula42400(CParagraph* text, UINT id);
// 42501-42702: one chemical formula fragment as a single scripts structure (nested
// scripts for counted atoms inside its base); 42500, 42703 and other ids an empty one.
void InsertFormula42500(CParagraph* text, UINT id);
// 42800-42828: a nuclide symbol; the text's current face becomes "Times New Roman".
void InsertFormula42800(CParagraph* text, UINT id);
// 42850-42864: an empty element box under a valence from -7 to +7; the caret goes into the
// empty box.
void InsertFormula42850(CParagraph* text, UINT id);
// 43000 + Z: the atomic structure diagram of element Z (nucleus charge and electrons per
// shell). Nothing for Z = 0 and 57-71, which have no shell data.
void InsertFormula43000(CParagraph* text, UINT id);
// 43100 + Z: the symbol of element Z with its atomic number lower left and an empty box
// upper left that takes the caret (for the mass number).
void InsertFormula43100(CParagraph* text, UINT id);
// An empty atomic structure diagram of 1 to 7 shells; the caret goes into the nucleus.
void InsertFormula43222(CParagraph* text, int shellCount);
// Adds a shell to, or removes one from, the diagram at the caret (the one right after the
// caret, or the innermost holding it): after or of the shell whose box holds the caret,
// the outermost from the nucleus or from before the diagram. Diagrams keep 1 to 7 shells.
void InsertFormula43229(CParagraph* text);
void InsertFormula43230(CParagraph* text);
bool CanAddAtomShell(CParagraph* text);
bool CanRemoveAtomShell(CParagraph* text);

// The shells of element Z (innermost first), 0 for elements without shell data.
int AtomShells(int z, int shells[7]);
// Subshells of element Z's configuration in writing order: principal number, letter
// ('s', 'p', 'd') and electrons. 0 for Z without a configuration.
struct Subshell {
    int n = 0;
    wchar_t letter = 0;
    int electrons = 0;
};
int ElectronConfiguration(int z, Subshell out[20]);
