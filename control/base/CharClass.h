// Character classes of the structured text. A typed character becomes a character
// element whose code is its class (role); the role decides the face that draws it, how
// it is measured and how lines break around it. The font kind tells which of the
// paragraph's faces a character prefers.
#pragma once
#include <windows.h>

// Role codes carried by character elements.
enum CharRoleCode : WORD {
    kRoleSpace = 0xFF13,
    kRoleLatin = 0xFF14,
    kRoleLatinClosing = 0xFF15,
    kRoleLatinOpening = 0xFF16,
    kRoleDigit = 0xFF17,
    kRoleFullStop = 0xFF18,
    kRoleLegacyCode = 0xFF19,  // older two-byte code not yet converted (version-3 files)
    kRoleCjk = 0xFF1A,
    kRoleCjkPercent = 0xFF1B,
    kRoleCjkCurrency = 0xFF1C,
    kRoleCjkOpening = 0xFF1D,
    kRoleCjkClosing = 0xFF1E,
    kRolePinyin = 0xFF20,
    kRoleSymbolCode = 0xFF21,  // the character field holds a symbol code (MapSymbolCode)
    kRoleUnicode = 0xFF22,
    kRoleUnicodeUnit = 0xFF23,
    kRoleUnicodeOther = 0xFF24,
};

// Font kinds returned with a role.
enum CharFontKind : int {
    kFontKindLatin = 1,
    kFontKindUnicode = 2,
    kFontKindCjk = 4,
};

// The role and font kind of a typed character; always answers 1.
int CharRole(wchar_t ch, int& fontKind, int& role);

// A symbol face (Symbol, Wingdings, ...) holds its code c as the private-use character
// 0xF000 + c.
constexpr wchar_t kSymbolPrivateFirst = 0xF000;
constexpr wchar_t kSymbolPrivateLast = 0xF0FF;
inline bool IsSymbolPrivateUse(wchar_t ch) {
    return ch >= kSymbolPrivateFirst && ch <= kSymbolPrivateLast;
}

// The 31 pinyin letters with tone marks (including the private-use U+E7C7 of code page 936).
bool IsAccentedLatin(wchar_t ch);
bool IsAsciiLetter(wchar_t ch);
// Every code above U+4DFF.
bool IsCjkIdeograph(wchar_t ch);
