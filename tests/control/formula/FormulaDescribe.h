// A structure written out for comparison in tests: a letter for its kind (F fraction,
// R radical, S scripts, P pre-scripts, L limits, E evaluation bar; an accent A, an over or
// under decoration O or U and a labelled arrow W with its kind; a large operator B with its
// sign in hex; other characters beyond ASCII as u and their hex code;
// a text run as its text in braces; arrows ">", infinity "oo", capital delta "D"), then its slots in brackets separated
// by
// "|", each slot's characters as themselves (symbol-font codes as #hex) and nested
// structures written the same way; a slot left out is "~". The caret's slot, when it is one of them, is marked "^".
#pragma once
#include <string>
#include "control/formula/FormulaBuilder.h"
#include "control/text/CharElement.h"

namespace formulatest {

inline char KindLetter(WORD code) {
    switch (code) {
    case kCodeFraction: return 'F';
    case kCodeRadical: return 'R';
    case kCodeScripts: return 'S';
    case kCodePreScripts: return 'P';
    case kCodeLimits: return 'L';
    case kCodeAccent: return 'A';
    case kCodeEqText: return 'T';
    case kCodeOverDecoration: return 'O';
    case kCodeUnderDecoration: return 'U';
    case kCodeLabeledArrow: return 'W';
    case kCodeBigOperator: return 'B';
    case kCodeEvalBar: return 'E';
    default: return '?';
    }
}

inline std::string Describe(CInlineElement* structure, const CElementRow* caretRow = nullptr) {
    std::string out(1, KindLetter(structure->GetCode()));
    // A text run: its text in braces.
    if (auto* run = dynamic_cast<CEqText*>(structure)) {
        std::string text;
        for (const wchar_t* c = run->text; *c; ++c) text += (char)*c;
        return "{" + text + "}";
    }
    // An accent: its kind and the character it decorates.
    if (auto* accent = dynamic_cast<CEqAccent*>(structure)) {
        auto* c = dynamic_cast<CCharElement*>(accent->child);
        return out + std::to_string(accent->kind) + "(" + std::string(1, c ? (char)c->ch : '?') + ")";
    }
    // A large operator: its sign in hex.
    if (auto* op = dynamic_cast<CEqBigOperator*>(structure)) {
        char hex[8];
        snprintf(hex, sizeof hex, "%x", (unsigned)op->symbol);
        return out + hex;
    }
    // Decorations and labelled arrows: their kind first.
    if (auto* decoration = dynamic_cast<CEqDecoration*>(structure)) out += std::to_string(decoration->kind);
    auto* arrow = dynamic_cast<CEqLabeledArrow*>(structure);
    if (arrow) out += std::to_string(arrow->kind);
    // Scripts, roots and arrows list their optional slots, null ones too.
    std::vector<CElementRow*> boxes;
    if (auto* family = dynamic_cast<CEqScriptFamily*>(structure))
        boxes = {family->base, family->upper, family->lower};
    else if (auto* radical = dynamic_cast<CEqRadical*>(structure))
        boxes = {radical->radicand, radical->index};
    else if (arrow)
        boxes = {arrow->upper, arrow->lower};
    else
        structure->GetBoxes(boxes);
    out += "(";
    for (size_t b = 0; b < boxes.size(); ++b) {
        if (b) out += "|";
        if (!boxes[b]) {
            out += "~";
            continue;
        }
        if (boxes[b] == caretRow) out += "^";
        for (int i = 0; i < boxes[b]->GetCount(); ++i) {
            CInlineElement* e = boxes[b]->GetAt(i);
            const WORD code = e->GetCode();
            if (code == kCodePlaceholder || code == kCodeEndMark) continue;
            if (auto* c = dynamic_cast<CCharElement*>(e)) {
                char hex[8];
                if (code == 0xFF21)
                    snprintf(hex, sizeof hex, "#%x", (unsigned)c->ch);
                else if (c->ch == 0x2212)
                    snprintf(hex, sizeof hex, "-");
                else if (c->ch == 0x03C0)
                    snprintf(hex, sizeof hex, "pi");
                else if (c->ch == 0x2192)
                    snprintf(hex, sizeof hex, ">");
                else if (c->ch == 0x221E)
                    snprintf(hex, sizeof hex, "oo");
                else if (c->ch == 0x0394)
                    snprintf(hex, sizeof hex, "D");
                else if (c->ch >= 0x80)
                    snprintf(hex, sizeof hex, "u%x", (unsigned)c->ch);
                else
                    snprintf(hex, sizeof hex, "%c", (char)c->ch);
                out += hex;
            } else {
                out += "[" + Describe(e, caretRow) + "]";
            }
        }
    }
    return out + ")";
}

}  // namespace formulatest
