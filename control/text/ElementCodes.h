// Element codes of the structured text and the record versions of its stores.
//
// A character element's code is its character class (control/base/CharClass.h); the other
// codes name marks, formula structures and embedded objects. The factory (ElementFactory.h)
// makes an element from its code.
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>
#include <cstdint>
#include "control/base/CharClass.h"

// Marks.
constexpr WORD kCodePageBreak = 0xFF10;
constexpr WORD kCodeEndMark = 0xFF11;    // the last element of every row and box
constexpr WORD kCodeParaBreak = 0xFF12;  // typed Enter

// Formula structures and embedded objects.
constexpr WORD kCodePlaceholder = 0xFF41;  // empty-box marker at index 0 of every formula box
constexpr WORD kCodeAccent = 0xFF42;
constexpr WORD kCodeBigOperator = 0xFF43;
constexpr WORD kCodeEqText = 0xFF44;
constexpr WORD kCodePreScripts = 0xFF45;
constexpr WORD kCodeScripts = 0xFF46;
constexpr WORD kCodeLimits = 0xFF47;
constexpr WORD kCodeRadical = 0xFF48;
constexpr WORD kCodeFraction = 0xFF49;
constexpr WORD kCodeOverDecoration = 0xFF4A;
constexpr WORD kCodeUnderDecoration = 0xFF4B;
constexpr WORD kCodeLabeledArrow = 0xFF4E;
constexpr WORD kCodeFence = 0xFF4F;
constexpr WORD kCodeMatrix = 0xFF50;
constexpr WORD kCodeColumnCalc = 0xFF51;
constexpr WORD kCodeLongDivision = 0xFF52;
constexpr WORD kCodeShortDivision = 0xFF53;
constexpr WORD kCodeBraceGroup = 0xFF54;
constexpr WORD kCodeOneToManyMap = 0xFF55;
constexpr WORD kCodeSetDiagram = 0xFF56;
constexpr WORD kCodeSetMapping = 0xFF57;
constexpr WORD kCodeEvalBar = 0xFF58;
constexpr WORD kCodeBraKet = 0xFF59;
constexpr WORD kCodePinyin = 0xFF60;
constexpr WORD kCodeDateField = 0xFF61;
constexpr WORD kCodeAtomDiagram = 0xFF62;
constexpr WORD kCodePicture = 0xFF63;
constexpr WORD kCodeHyperlink = 0xFF65;

// Record versions: the record mode of the enclosing store.
constexpr int kRecordFile = 1;           // document file
constexpr int kRecordUndo = 2;           // page snapshot for undo and redo
constexpr int kRecordClipboard = 3;      // clipboard
constexpr int kRecordClipboardAlt = 4;   // read like 3, never written
constexpr int kRecordSelfContained = 5;  // self-contained copy

// The file version of documents this system writes; 3 marks older files.

inline bool IsMarkCode(WORD code) {
    return code >= kCodePageBreak && code <= kCodeParaBreak;
}
// Paragraph and page breaks: the marks that end a paragraph but not the text.
inline bool IsBreakCode(WORD code) {
    return code == kCodePageBreak || code == kCodeParaBreak;
}
// The classes whose element carries a character of its own in the text (GetText, search).
inline bool IsTextCharCode(WORD code) {
    return (code >= kRoleSpace && code <= kRoleFullStop) || (code >= kRoleCjk && code <= kRoleCjkClosing) ||
           code == kRolePinyin || (code >= kRoleUnicode && code <= kRoleUnicodeOther);
}
// Every class a character element can carry.
inline bool IsCharClassCode(WORD code) {
    return (code >= kRoleSpace && code <= kRoleCjkClosing) || (code >= kRolePinyin && code <= kRoleUnicodeOther);
}
