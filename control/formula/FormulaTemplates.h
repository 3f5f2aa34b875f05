// The formula templates of the palettes, each a builder on a paragraph: it works at the
// paragraph's caret, without an undo step of its own. The page runs them inside one undo
// step through the command tables (FormulaCommands.h), the frame with the values of a
// layout dialog.
#pragma once
#include <cstdint>
#include "control/text/Paragraph.h"

// The ready-made script templates (control/formula/ScriptTemplates.cpp), each for its
// run of command ids: powers and indices, double indices, angles, a mark as superscript,
// a mark as upper prescript. Ids without a template change nothing.
void InsertFormula40000(CParagraph& text, int id);
void InsertFormula40100(CParagraph& text, int id);
void InsertFormula40200(CParagraph& text, int id);
void InsertFormula40261(CParagraph& text, int id);
void InsertFormula40271(CParagraph& text, int id);
// Scripts around what is written (control/formula/ScriptTemplates.cpp): the selection, or
// the element after the caret, becomes the base of new pre-scripts, scripts or limits
// with the flagged empty slots; when that element already is such a structure it gains
// the missing slot. The caret goes to the upper slot when flagged, else the lower one.
void InsertFormula36011(CParagraph& text, bool upper, bool lower);
void InsertFormula36014(CParagraph& text, bool upper, bool lower);
void InsertFormula36017(CParagraph& text, bool upper, bool lower);
// Fractions and roots (control/formula/FractionTemplates.cpp): the empty fraction, the
// ready-made fractions by id, a root with or without an index, the ready-made roots by
// id, and the removal of the index of the root after the caret.
void InsertFormula36201(CParagraph& text);
// The selection, or the element after the caret, as the denominator or numerator of a
// new fraction, as the radicand of a new root without or with an index; the caret stays
// before the new structure.
void InsertFormula36202(CParagraph& text);
void InsertFormula36203(CParagraph& text);
void InsertFormula36243(CParagraph& text, bool withIndex);
// A prime or degree mark as superscript (by id 40281-40284), a reversed prime as upper
// prescript (40285-40287), of the selection or the element after the caret; a script
// structure there gains the mark as its missing upper slot instead.
void InsertFormula40281(CParagraph& text, int id);
void InsertFormula40285(CParagraph& text, int id);
// Takes the flagged script slots off the pre-scripts, scripts or limits after the caret;
// without scripts left the structure gives way to its base's content.
void InsertFormula36021(CParagraph& text, bool upper, bool lower);
// Decorations (control/formula/DecorationTemplates.cpp): an empty over-decoration
// (36101) or under-decoration (36141) of the kind; the selection, or the element after
// the caret, under a new over-decoration (36121) or over an under-decoration (36161),
// the caret before it; by id 36181-36182 the braced count "n个" above or below a slot.
void InsertFormula36101(CParagraph& text, int kind);
void InsertFormula36121(CParagraph& text, int kind);
void InsertFormula36141(CParagraph& text, int kind);
void InsertFormula36161(CParagraph& text, int kind);
void InsertFormula36181(CParagraph& text, int id);
// Labelled arrows (control/formula/ArrowTemplates.cpp): an arrow of the kind (0-21) with
// an empty box above and below as asked; by id 36590-36593 the heat sign arrows and by
// id 36600-36617 the arrows of the usual reaction conditions.
void InsertFormula36501(CParagraph& text, bool above, bool below, int kind);
void InsertFormula36590(CParagraph& text, int id);
void InsertFormula36600(CParagraph& text, int id);
// Large operators alone, with limits or with scripts (by id 36401-36454; the caret ends
// after them), and the evaluation bar, empty or round a pair of parentheses (36460-36461)
// (control/formula/OperatorTemplates.cpp).
void InsertFormula36401(CParagraph& text, int id);
void InsertFormula36460(CParagraph& text, int id);
// Small pieces of notation by id (control/formula/NotationTemplates.cpp): function and
// variable marks (40300-40312), number sets and the complement (40320-40343), powers of
// an empty base (40350-40353), square and cubic units (40361-40366). Ids without a
// template change nothing.
void InsertFormula40300(CParagraph& text, int id);
void InsertFormula40320(CParagraph& text, int id);
void InsertFormula40350(CParagraph& text, int id);
void InsertFormula40360(CParagraph& text, int id);
// Dissolve the structure after the caret, keeping the content of its main slot (the
// denominator of a fraction), or of its other slot (a fraction's numerator, a root's
// radicand); the caret ends after the kept content.
void InsertFormula36137(CParagraph& text);
void InsertFormula36205(CParagraph& text);
// An accent of the kind (1-34) put over the letter or glyph after the caret, and taken
// off the accent after the caret again (control/formula/AccentTemplates.cpp); the caret
// stays.
void InsertFormula38001(CParagraph& text, int kind);
void InsertFormula38035(CParagraph& text);
// A function name as a text run at the caret, and the ready-made function templates
// by id 36471-36482: squared trigonometric functions, logarithms with a base, limits
// with their condition (control/formula/FunctionTemplates.cpp). The caret ends after.
void InsertFormula45000(CParagraph& text, const CString& name);
void InsertFormula36471(CParagraph& text, int id);
void InsertFormula36210(CParagraph& text, int id);
void InsertFormula36241(CParagraph& text, bool withIndex);
void InsertFormula36246(CParagraph& text);
void InsertFormula36250(CParagraph& text, int id);
// Fences, matrices, column calculations, divisions, brace groups, systems of equations
// and nested maps (control/formula/LayoutTemplates.cpp). A new fence of the two
// delimiter kinds, or one around the selection or the element after the caret (the
// caret before it); fences raised to a power by id 37330-37339; the empty bra-ket (the
// caret after it).
void InsertFormula37100(CParagraph& text, int left, int right);
void InsertFormula37140(CParagraph& text, int left, int right);
void InsertFormula37330(CParagraph& text, int id);
void InsertFormula36394(CParagraph& text);
// An empty matrix of the bracket kind, size, column alignment and same-width flag (1-10
// rows and columns), and the filled determinants by id 36391-36393; the caret after.
void InsertFormula36370(CParagraph& text, int bracket, int rows, int columns, int alignment, int sameWidth);
void InsertFormula36391(CParagraph& text, int id);
// Column calculation of 2-12 rows with a rule under each flagged row (the caret after),
// the ready-made additions, subtractions and multiplications by id 36632-36638 (the
// caret after the space of the first row), long divisions by id 36651-36656 (the caret
// in the divisor) and short divisions of 2-7 steps by id 36661-36666 (the caret in
// the first divisor).
void InsertFormula36631(CParagraph& text, int rows, const uint8_t* ruleFlags);
void InsertFormula36632(CParagraph& text, int id);
void InsertFormula36651(CParagraph& text, int id);
void InsertFormula36661(CParagraph& text, int id);
// A brace group of 2-10 empty rows with its two connector kinds (the caret in the
// first row); the filled systems of equations by id 36750-36752 (the caret after);
// the maps of three branches by id 36860-36862, two of them holding a second map in a
// branch (the caret in the outer root).
void InsertFormula36701(CParagraph& text, int rows, int left, int right);
void InsertFormula36750(CParagraph& text, int id);
void InsertFormula36860(CParagraph& text, int id);
