// Symbol codes: the character of a symbol-code element (role 0xFF21) is not a Unicode
// character but a code that names a glyph: 0x20-0xFF a glyph of the control's own
// symbol font, 0x120-0x17F a phonetic symbol of up to three characters, 0x220-0x27F the
// "Symbol" font, 0x300-0x3FF "Wingdings", 0x400-0x4FF "Webdings".
#pragma once
#include <windows.h>
#include "platform/String.h"

extern const wchar_t kSymbolFontFace[];   // "QivSymbol"
extern const wchar_t kUnicodeFontFace[];  // "Lucida Sans Unicode"

struct SymbolGlyph {
    wchar_t chars[4] = {};  // up to three characters; empty positions 0
    BYTE italic[4] = {};    // one flag per character
    wchar_t face[32] = {};
    BYTE isSymbolFont = 0;  // drawn in the control's symbol font
    BYTE isSequence = 0;    // a phonetic symbol, drawn character by character

    int CharCount() const;
};

// The glyph of a symbol code; any code outside the ranges gives the empty glyph (no
// characters, empty face).
SymbolGlyph MapSymbolCode(WORD code);

// The parts of a character element that an older two-byte character code decides.
struct CharElementCode {
    WORD role = 0;
    wchar_t ch = 0;
    CString face;
};

// Converts the older two-byte code (b0 high, b1 low) read from a document of version 3
// into the element's role, character and face, by the element's role; codes without a
// conversion leave the element unchanged. Always answers 1.
int SymbolCodeOf(CharElementCode& element, BYTE b0, BYTE b1);

// The symbol fonts of older documents and the control's own, compared without case.
bool IsSymbolFontName(const wchar_t* face);
