/*
 * Tests the symbol glyph code: MapSymbolCode turns a symbol code into up to three characters with
 * a face name and flags, and SymbolCodeOf rewrites older two-byte element codes into a role, a
 * character and a face. One test chains the two, feeding every converted code from the older rows
 * back into MapSymbolCode. IsSymbolFontName is checked for case-insensitive matching and for empty
 * and null names.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/base/SymbolGlyph.h"

namespace {

std::wstring Chars(const SymbolGlyph& g) {
    // Builds the string from chars and CharCount, so only the counted characters are compared.
    return std::wstring(g.chars, g.CharCount());
}

TEST(SymbolGlyph, MapSymbolCodeByRange) {
    // By these cases, 0x20 to 0xFF map to themselves in QivSymbol, the listed 0x1xx codes give
    // Lucida Sans Unicode sequences, and 0x241 maps to 0xF041 in Symbol. 0x341 and 0x4FF take
    // their low byte in Wingdings and Webdings. Codes outside the mapped ranges give no characters
    // and an empty face.
    struct Case {
        WORD code;
        const wchar_t* chars;
        const wchar_t* face;
        BYTE symbolFont;
        BYTE sequence;
    } const cases[] = {
        {0x41, L"A", L"QivSymbol", 1, 0},
        {0x20, L" ", L"QivSymbol", 1, 0},
        {0xFF, L"\x00FF", L"QivSymbol", 1, 0},
        {0x14A, L"ju:", L"Lucida Sans Unicode", 0, 1},
        {0x132, L"\x0259", L"Lucida Sans Unicode", 0, 1},
        {0x157, L"hw", L"Lucida Sans Unicode", 0, 1},
        {0x171, L"\x0254", L"Lucida Sans Unicode", 0, 1},
        {0x162, L"b", L"Lucida Sans Unicode", 0, 1},  // plain ASCII of the range
        {0x241, L"\xF041", L"Symbol", 0, 0},
        {0x27F, L"\xF07F", L"Symbol", 0, 0},
        {0x341, L"A", L"Wingdings", 0, 0},
        {0x4FF, L"\x00FF", L"Webdings", 0, 0},
        {0x100, L"", L"", 0, 0},
        {0x500, L"", L"", 0, 0},
        {0x1F, L"", L"", 0, 0},
        {0x180, L"", L"", 0, 0},
        {0x21F, L"", L"", 0, 0},
    };
    for (const auto& c : cases) {
        SymbolGlyph g = MapSymbolCode(c.code);
        EXPECT_EQ(Chars(g), c.chars) << std::hex << c.code;
        EXPECT_STREQ(g.face, c.face) << std::hex << c.code;
        EXPECT_EQ(g.isSymbolFont, c.symbolFont) << std::hex << c.code;
        EXPECT_EQ(g.isSequence, c.sequence) << std::hex << c.code;
    }
}

TEST(SymbolGlyph, PhoneticItalicFlagsPerCharacter) {
    // italic holds one flag per character of a sequence, so a code can mark its first character,
    // its second, or none.
    struct Case {
        WORD code;
        BYTE italic[3];
    } const cases[] = {
        {0x148, {1, 0, 0}}, {0x14C, {1, 0, 0}}, {0x14D, {0, 1, 0}},
        {0x155, {1, 0, 0}}, {0x157, {1, 0, 0}}, {0x14A, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SymbolGlyph g = MapSymbolCode(c.code);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.italic[i], c.italic[i]) << std::hex << c.code << " character " << i;
    }
}

// A role and two bytes passed to SymbolCodeOf, with the role, character and face it should leave.
struct LegacyCase {
    WORD role;
    BYTE b0, b1;
    WORD wantRole;
    wchar_t wantChar;
    const wchar_t* wantFace;
};

TEST(SymbolGlyph, SymbolCodeOfConvertsOlderCodes) {
    // Role 0xFF19 with leads 0xF8 to 0xFE and trails 0xA1 to 0xFE is rewritten to other roles,
    // while unmatched bytes leave the '?' and "old" set before the call. Role 0xFF17 reads the
    // lead as a signed char, so 0xE9 becomes 0xFFE9.
    const LegacyCase cases[] = {
        {0xFF19, 0xF8, 0xBE, 0xFF19, L'?', L"old"},  // no conversion
        {0xFF19, 0xFC, 0xA1, 0xFF21, 0x0221, L"QivSymbol"},
        {0xFF19, 0xFC, 0xFE, 0xFF21, 0x027E, L"QivSymbol"},
        {0xFF19, 0xFE, 0xA1, 0xFF21, 0x0121, L"QivSymbol"},
        {0xFF19, 0xF8, 0xA1, 0xFF21, 0x0021, L"QivSymbol"},
        {0xFF19, 0xF8, 0xAB, 0xFF22, 0x222B, L"Lucida Sans Unicode"},
        {0xFF19, 0xF8, 0xFE, 0xFF22, 0x21B5, L"Lucida Sans Unicode"},
        {0xFF19, 0xF9, 0xFE, 0xFF22, 0x25BD, L"Lucida Sans Unicode"},
        {0xFF19, 0xFA, 0xB2, 0xFF14, 0x2264, L"Times New Roman"},
        {0xFF19, 0xFA, 0xC1, 0xFF14, 0x002C, L"Times New Roman"},
        {0xFF19, 0xFA, 0xE0, 0xFF14, 0x0192, L"Times New Roman"},
        {0xFF19, 0xFA, 0xE1, 0xFF19, L'?', L"old"},
        {0xFF19, 0xFB, 0xC4, 0xFF21, 0x0054, L"QivSymbol"},
        {0xFF19, 0xFB, 0xFE, 0xFF22, 0x25BC, L"Lucida Sans Unicode"},
        {0xFF19, 0xFD, 0xA3, 0xFF20, 0x0101, L"SimSun"},
        {0xFF19, 0xFD, 0xFD, 0xFF20, 0xE7C7, L"SimSun"},
        {0xFF19, 0xFD, 0xFE, 0xFF21, 0x007E, L"QivSymbol"},
        {0xFF19, 0xF7, 0xA1, 0xFF19, L'?', L"old"},  // lead byte without a table
        {0xFF19, 0xF8, 0xA0, 0xFF19, L'?', L"old"},  // trail byte below the rows
        {0xFF19, 0xF8, 0xFF, 0xFF19, L'?', L"old"},
        {0xFF13, 0x41, 0x00, 0xFF13, L' ', L"old"},
        {0xFF14, 0x41, 0x99, 0xFF14, L'A', L"old"},
        {0xFF17, 0xE9, 0x00, 0xFF17, 0xFFE9, L"old"},  // sign-extended
        {0xFF1A, 0xD6, 0xD0, 0xFF1A, 0x4E2D, L"old"},  // code page 936
        {0xFF22, 0xD6, 0xD0, 0xFF22, L'?', L"old"},    // other roles unchanged
    };
    for (const auto& c : cases) {
        CharElementCode element;
        element.role = c.role;
        element.ch = L'?';
        element.face = L"old";
        // SymbolCodeOf returns 1 in every case here, whether or not it converts.
        EXPECT_EQ(SymbolCodeOf(element, c.b0, c.b1), 1);
        EXPECT_EQ(element.role, c.wantRole) << std::hex << int(c.b0) << int(c.b1);
        EXPECT_EQ(element.ch, c.wantChar) << std::hex << int(c.b0) << int(c.b1);
        EXPECT_EQ(element.face, CString(c.wantFace)) << std::hex << int(c.b0) << int(c.b1);
    }
}

// Every converted symbol code of the older rows names a glyph that MapSymbolCode draws.
TEST(SymbolGlyph, ConvertedSymbolCodesMapToGlyphs) {
    // Walks every lead from 0xF8 to 0xFE and every trail from 0xA1 to 0xFE. Only results with role
    // 0xFF21 are symbol codes for MapSymbolCode; the others carry characters for named fonts.
    for (int lead = 0xF8; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            CharElementCode element;
            element.role = 0xFF19;
            SymbolCodeOf(element, static_cast<BYTE>(lead), static_cast<BYTE>(trail));
            if (element.role == 0xFF21) {
                EXPECT_GT(MapSymbolCode(element.ch).CharCount(), 0) << std::hex << lead << trail;
            }
        }
    }
}

TEST(SymbolGlyph, SymbolFontNamesIgnoreCase) {
    EXPECT_TRUE(IsSymbolFontName(L"sym phonetic"));
    EXPECT_TRUE(IsSymbolFontName(L"SYM SYLLABARY"));
    EXPECT_TRUE(IsSymbolFontName(L"Sym CodeExt B"));
    EXPECT_TRUE(IsSymbolFontName(L"qivsymbol"));
    // Matching ignores case but needs the whole name, so plain Symbol and a different suffix are
    // rejected, and null returns false.
    EXPECT_FALSE(IsSymbolFontName(L"Symbol"));
    EXPECT_FALSE(IsSymbolFontName(L"Sym CodeExt C"));
    EXPECT_FALSE(IsSymbolFontName(L""));
    EXPECT_FALSE(IsSymbolFontName(nullptr));
}

}  // namespace
