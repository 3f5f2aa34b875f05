// The page's decoration, arrow, operator and notation templates: each is one undo step on
// the active text through RunTextCommand.
#include "control/document/QivPage.h"
#include "control/text/Paragraph.h"

// Passes kind unchanged to the paragraph operation of the same name. The lambda captures kind by
// reference, so RunTextCommand has to run it before this method returns and must not keep it for
// later.
void CQivPage::InsertFormula36101(int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36101(kind); });
}

void CQivPage::InsertFormula36121(int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36121(kind); });
}

void CQivPage::InsertFormula36141(int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36141(kind); });
}

void CQivPage::InsertFormula36161(int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36161(kind); });
}

// From here the argument is an id rather than a kind. As above, the page checks no range and
// leaves what the value means to the paragraph.
void CQivPage::InsertFormula36181(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36181(id); });
}

// Both flags and the kind reach the paragraph together, inside the one command and so the one undo
// step.
void CQivPage::InsertFormula36501(bool above, bool below, int kind) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36501(above, below, kind); });
}

void CQivPage::InsertFormula36590(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36590(id); });
}

void CQivPage::InsertFormula36600(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36600(id); });
}

void CQivPage::InsertFormula36401(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36401(id); });
}

void CQivPage::InsertFormula36460(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula36460(id); });
}

// The 40300 group follows the same pattern: one argument, forwarded as it is, with no check by the
// page.
void CQivPage::InsertFormula40300(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40300(id); });
}

void CQivPage::InsertFormula40320(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40320(id); });
}

void CQivPage::InsertFormula40350(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40350(id); });
}

void CQivPage::InsertFormula40360(int id) {
    RunTextCommand([&](CParagraph* text) { text->InsertFormula40360(id); });
}
