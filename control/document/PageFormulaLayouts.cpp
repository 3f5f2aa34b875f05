// The page's fence, matrix, column-calculation, division, brace-group, equation and map
// templates: each runs its builder on the active text as one undo step.
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/text/Paragraph.h"

// Hands each formula-template request to a builder that works on the active text, and does all of
// it through RunTextCommand. RunTextCommand supplies the CParagraph to act on. Every method builds
// a lambda that captures its arguments by reference and passes it to RunTextCommand. Most methods
// call the paragraph's method of the same name with the arguments unchanged. InsertFormula36802
// and InsertFormula36901 instead pass the paragraph to the page's own InsertNewMap and
// InsertNewSetDiagram. No argument is checked or changed here, so values such as rows, columns or
// the ruleFlags buffer reach the builder exactly as given.
void CQivPage::InsertFormula37100(int left, int right) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula37100(left, right); });
}

void CQivPage::InsertFormula37140(int left, int right) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula37140(left, right); });
}

void CQivPage::InsertFormula37330(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula37330(id); });
}

void CQivPage::InsertFormula36394() {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36394(); });
}

void CQivPage::InsertFormula36370(int bracket, int rows, int columns, int alignment, int sameWidth) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36370(bracket, rows, columns, alignment, sameWidth); });
}

void CQivPage::InsertFormula36391(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36391(id); });
}

void CQivPage::InsertFormula36631(int rows, const uint8_t* ruleFlags) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36631(rows, ruleFlags); });
}

void CQivPage::InsertFormula36632(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36632(id); });
}

void CQivPage::InsertFormula36651(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36651(id); });
}

void CQivPage::InsertFormula36661(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36661(id); });
}

void CQivPage::InsertFormula36701(int rows, int left, int right) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36701(rows, left, right); });
}

void CQivPage::InsertFormula36750(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36750(id); });
}

void CQivPage::InsertFormula36802(int branches, int upper, int lower, int frame) {
    RunTextCommand([&](CParagraph* text) { InsertNewMap(text, branches, upper, lower, frame); });
}

void CQivPage::InsertFormula36860(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36860(id); });
}

void CQivPage::InsertFormula36901(int first, int second) {
    RunTextCommand([&](CParagraph* text) { InsertNewSetDiagram(text, first, second); });
}
