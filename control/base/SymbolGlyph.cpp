/*
 * Turns symbol codes and older two-byte character codes into the characters and faces that text
 * drawing uses. MapSymbolCode chooses by the range of the code and takes phonetic sequences from
 * kPhonetics. SymbolCodeOf decides an element's character by its role; the legacy role goes
 * through ConvertLegacyCode, which either shifts the code itself or looks the trail byte up among
 * the space-separated tokens of its lead byte's row.
 */
#include "control/base/SymbolGlyph.h"

#include <cwchar>

#include "control/base/CharClass.h"
#include "control/base/Cp936.h"

// These are defined here for the header's extern declarations; ApplyToken, ConvertLegacyCode and
// MapSymbolCode assign these names as faces.
const wchar_t kSymbolFontFace[] = L"QivSymbol";
const wchar_t kUnicodeFontFace[] = L"Lucida Sans Unicode";

namespace {

// low is matched against the low byte of a code. chars holds up to three characters, padded with
// 0. italic holds one flag for each position.
struct Phonetic {
    BYTE low;
    wchar_t chars[3];
    BYTE italic[3];
};

// The phonetic symbols of the range 0x120-0x17F that are not plain ASCII characters.
const Phonetic kPhonetics[] = {
    {0x23, {0x02A3}, {}},
    {0x32, {0x0259}, {}},
    {0x35, {0x0075, 0x0259}, {}},
    {0x38, {0x0254, 0x0259}, {}},
    {0x39, {0x0259, 0x0075}, {}},
    {0x40, {0x0259, 0x003A}, {}},
    {0x41, {0x0251, 0x003A}, {}},
    {0x42, {0x0069, 0x0259}, {}},
    {0x43, {0x02A7}, {}},
    {0x44, {0x02A4}, {}},
    {0x45, {0x00E6}, {}},
    {0x46, {0x0061, 0x0075}, {}},
    {0x47, {0x0292}, {}},
    {0x48, {0x0068}, {1}},
    {0x49, {0x0069, 0x003A}, {}},
    {0x4A, {0x006A, 0x0075, 0x003A}, {}},
    {0x4B, {0x0065, 0x0069}, {}},
    {0x4C, {0x0259}, {1}},
    {0x4D, {0x006F, 0x0075}, {0, 1}},
    {0x4E, {0x014B}, {}},
    {0x4F, {0x006F, 0x0075}, {}},
    {0x50, {0x0254, 0x0069}, {}},
    {0x51, {0x0254, 0x003A}, {}},
    {0x52, {0x025B, 0x0259}, {}},
    {0x53, {0x00F0}, {}},
    {0x54, {0x0283}, {}},
    {0x55, {0x0075}, {1}},
    {0x56, {0x0075, 0x003A}, {}},
    {0x57, {0x0068, 0x0077}, {1, 0}},
    {0x59, {0x0061, 0x0069}, {}},
    {0x5A, {0x03B8}, {}},
    {0x60, {0x02CC}, {}},
    {0x61, {0x028C}, {}},
    {0x67, {0x0261}, {}},
    {0x71, {0x0254}, {}},
};

// At most 31 characters are copied and face[31] is always set to the terminator, so a longer name
// is cut short instead of running past the array.
void SetFace(SymbolGlyph& glyph, const wchar_t* face) {
    wcsncpy(glyph.face, face, 31);
    glyph.face[31] = 0;
}

// Conversion tables of the older two-byte codes, one row per lead byte F8-FB and FD,
// 94 entries for the trail bytes A1-FE. "Sxx" a glyph of the symbol font, "Uxxxx" a
// character of the Unicode face, "Lxxxx" a Latin character in "Times New Roman", "Cxxxx"
// a pinyin letter in "SimSun", "-" no conversion.
const char* const kLegacyRowF8 =
    "S21 S22 S23 S24 S25 S26 S27 S28 S29 S2A U222B U222C U222D U222E U222F U2230 U00B0 U2032 "
    "U2033 U2034 U2035 U2036 U2037 U2221 U2222 S3A S3B S3C S3D - - S40 S41 S42 S43 S44 S45 S46 "
    "S47 S48 S49 S4A S4B S4C S4D U2217 S4F S50 S51 S52 S2E U2227 U2228 S2B U225D U00AC U220D "
    "U2203 U2204 U2200 U22A2 U22A7 U25A1 U002B U2212 U00D7 U22C5 U00F7 U2215 U00B1 U2213 S2F "
    "S30 U25B1 S31 - - - - - U2295 S32 U2297 U2296 U2308 U2309 U230A U230B U2259 U225C U2210 "
    "S33 S34 U21B5";
const char* const kLegacyRowF9 =
    "- - - - - - U2282 U2283 U2286 U2287 U2284 U2285 U2288 U2289 S35 S36 S37 S38 U2205 U22EF "
    "U22F1 S4E U003D U2260 U2261 U2262 - U2201 U2224 S53 U2208 U2209 U220B U220C U226A U226B "
    "U2276 U2277 U2266 U2267 S60 S61 U227A U227B U227C U227D U2278 U2279 U2272 U2273 U2280 "
    "U2281 S62 S63 S64 U2249 U2250 U2241 U2243 U2244 U2245 U22EE U22F0 U212C S65 U2130 U2131 "
    "U2202 U210F U2135 U2111 U211B U2118 - U2190 U2192 U2191 U2193 S2C S2D U2115 U211D U2124 "
    "U2102 U211A U2206 U2207 U2127 U2264 U2265 U25C1 U25B7 U25B3 U25BD";
const char* const kLegacyRowFA =
    "U25B3 U25A1 U2299 U2220 U22A5 U2225 U2016 U224C U223D U2234 U2235 U2236 U2237 U2211 "
    "U220F U222A U2229 L2264 L2265 U226E U226F U221D U221E U0025 U2030 U003C U003E U2248 "
    "U223C - - - L002C L002E L003A L003B "
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - L0192 "
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const char* const kLegacyRowFB =
    "U2190 U2192 U2191 U2193 U2196 U2197 U2198 U2199 U2194 U21C6 U21C4 U21C5 S66 U21BC U21C0 "
    "U21BD U21C1 U21CB U21CC U21D0 U21D2 U21D1 U21D3 U21D4 U21D6 U21D7 U21D8 U21D9 U21CD "
    "U21CF U21CE U21E6 U21E8 U21E7 U21E9 S54 S55 S56 S57 S58 S59 S5A S5B S5C S5D S5E S5F S70 "
    "S71 S72 S73 S74 S75 S76 S77 S78 S79 S7A S7B S7C - - - U2211 U220F U2229 U222A U222B "
    "U222C U222D U222E U222F U2230 U005F U2195 U21D5 S67 S68 S69 S6A S6B S6C U21A6 SA1 SA2 "
    "SA3 SA4 SA5 SA6 U2210 U25C0 U25B6 U25B2 U25BC";
const char* const kLegacyRowFD =
    "C0021 C0022 C0101 C00E1 C01CE C00E0 C014D C0028 C0029 C00F3 C01D2 C002C C00F2 C002E "
    "C0113 C00E9 C011B C00E8 C00EA C012B C00ED C01D0 C00EC C016B C00FA C003A C003B C01D4 "
    "C00F9 C00FC C003F C01D6 C0041 C0042 C0043 C0044 C0045 C0046 C0047 C0048 C0049 C004A "
    "C004B C004C C004D C004E C004F C0050 C0051 C0052 C0053 C0054 C0055 C0056 C0057 C0058 "
    "C0059 C005A C005B C01D8 C005D C01DA C01DC C0144 C0251 C0062 C0063 C0064 C0065 C0066 "
    "C0261 C0068 C0069 C006A C006B C006C C006D C006E C006F C0070 C0071 C0072 C0073 C0074 "
    "C0075 C0076 C0077 C0078 C0079 C007A C0148 CE7C8 CE7C7 S7E";

// The index-th space-separated token of a row; false past its end.
bool RowToken(const char* row, int index, const char*& start, int& length) {
    // Tokens are counted from the start on every call, and any run of spaces is skipped. Each
    // literal piece of a row ends in a space, so the joined pieces keep their tokens apart.
    // Example: for row "S21 S22" with index 1, the first pass skips "S21" and the second answers
    // "S22" with length 3.
    const char* p = row;
    for (int i = 0;; ++i) {
        while (*p == ' ') ++p;
        if (!*p) return false;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        if (i == index) {
            start = p;
            length = static_cast<int>(end - p);
            return true;
        }
        p = end;
    }
}

// Only the digits 0-9 and the capitals A-F count after the letter. A lone letter, a "-" or any
// other character refuses the token. The element is written only once the letter has also passed,
// so a refused token leaves it as it was. Example: "U222B" gives kRoleUnicode, the Unicode face
// and ch 0x222B.
bool ApplyToken(CharElementCode& element, const char* token, int length) {
    if (length < 2 || token[0] == '-') return false;
    unsigned value = 0;
    for (int i = 1; i < length; ++i) {
        char c = token[i];
        unsigned digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 16;
        if (digit > 15) return false;
        value = value * 16 + digit;
    }
    switch (token[0]) {
    case 'S':
        element.role = kRoleSymbolCode;
        element.face = kSymbolFontFace;
        break;
    case 'U':
        element.role = kRoleUnicode;
        element.face = kUnicodeFontFace;
        break;
    case 'L':
        element.role = kRoleLatin;
        element.face = L"Times New Roman";
        break;
    case 'C':
        element.role = kRolePinyin;
        element.face = L"SimSun";
        break;
    default: return false;
    }
    element.ch = static_cast<wchar_t>(value);
    return true;
}

// Once the trail byte is inside A1-FE, trail - 0xA1 is the token index in its lead byte's row, so
// A1 takes the first token.
void ConvertLegacyCode(CharElementCode& element, BYTE lead, BYTE trail) {
    if (trail < 0xA1 || trail > 0xFE) return;
    WORD code = static_cast<WORD>((lead << 8) | trail);
    const char* row = nullptr;
    switch (lead) {
    case 0xF8: row = kLegacyRowF8; break;
    case 0xF9: row = kLegacyRowF9; break;
    case 0xFA: row = kLegacyRowFA; break;
    case 0xFB: row = kLegacyRowFB; break;
    case 0xFD: row = kLegacyRowFD; break;
    // FC and FE need no table: the code plus 0x580 or 0x280, cut to 16 bits, is the symbol code.
    // Example: 0xFCA1 + 0x580 = 0x10021, which is kept as 0x0021; FE A1 gives 0x0121.
    case 0xFC:
    case 0xFE:
        element.role = kRoleSymbolCode;
        element.face = kSymbolFontFace;
        element.ch = static_cast<wchar_t>(static_cast<WORD>(code + (lead == 0xFC ? 0x580 : 0x280)));
        return;
    default: return;
    }
    const char* token = nullptr;
    int length = 0;
    // A row with too few tokens, or a "-" token, leaves the element unchanged.
    if (RowToken(row, trail - 0xA1, token, length)) ApplyToken(element, token, length);
}

}  // namespace

// Characters are counted up to the first 0, with at most four; a shorter phonetic entry ends at
// its padding.
int SymbolGlyph::CharCount() const {
    int n = 0;
    while (n < 4 && chars[n]) ++n;
    return n;
}

// Apart from the Symbol range, which adds 0xF000 (0x241 gives 0xF041), each range keeps only the
// low byte as the character. Codes between the ranges, such as 0x100-0x11F or 0x280-0x2FF, give
// the empty glyph.
SymbolGlyph MapSymbolCode(WORD code) {
    SymbolGlyph glyph;
    BYTE low = static_cast<BYTE>(code & 0xFF);
    if (code >= 0x0020 && code <= 0x00FF) {
        glyph.chars[0] = low;
        SetFace(glyph, kSymbolFontFace);
        glyph.isSymbolFont = 1;
    } else if (code >= 0x0120 && code <= 0x017F) {
        SetFace(glyph, kUnicodeFontFace);
        glyph.isSequence = 1;
        // The low byte stays as the character when kPhonetics has no entry for it. A matching
        // entry replaces all three positions and their italic flags. Example: 0x135 matches the
        // entry for 0x35, which holds two characters, so CharCount answers 2.
        glyph.chars[0] = low;
        for (const Phonetic& p : kPhonetics) {
            if (p.low != low) continue;
            for (int i = 0; i < 3; ++i) {
                glyph.chars[i] = p.chars[i];
                glyph.italic[i] = p.italic[i];
            }
            break;
        }
    } else if (code >= 0x0220 && code <= 0x027F) {
        glyph.chars[0] = static_cast<wchar_t>(0xF000 + low);
        SetFace(glyph, L"Symbol");
    } else if (code >= 0x0300 && code <= 0x03FF) {
        glyph.chars[0] = low;
        SetFace(glyph, L"Wingdings");
    } else if (code >= 0x0400 && code <= 0x04FF) {
        glyph.chars[0] = low;
        SetFace(glyph, L"Webdings");
    }
    return glyph;
}

int SymbolCodeOf(CharElementCode& element, BYTE b0, BYTE b1) {
    switch (element.role) {
    case kRoleSpace: element.ch = 0x0020; break;
    case kRoleLatin:
    case kRoleLatinClosing:
    case kRoleLatinOpening:
    case kRoleDigit:
    case kRoleFullStop:
        // b0 alone is used, read as a signed byte and widened with its sign: 0x41 gives 0x0041,
        // while 0xE9 gives 0xFFE9.
        element.ch = static_cast<wchar_t>(static_cast<WORD>(static_cast<short>(static_cast<signed char>(b0))));
        break;
    case kRoleCjk:
    case kRoleCjkPercent:
    case kRoleCjkCurrency:
    case kRoleCjkOpening:
    // The two bytes are joined with b0 high: B0 and A1 pass 0xB0A1 to DbcsToWideChar.
    case kRoleCjkClosing: element.ch = DbcsToWideChar(static_cast<WORD>((b0 << 8) | b1)); break;
    case kRoleLegacyCode: ConvertLegacyCode(element, b0, b1); break;
    // Any other role, the symbol-code role included, keeps the element as it was.
    default: break;
    }
    return 1;
}

bool IsSymbolFontName(const wchar_t* face) {
    static const wchar_t* const kNames[] = {
        L"Sym Phonetic",  L"SYM Syllabary", L"Sym CodeExt 8", L"Sym CodeExt 9",
        L"Sym CodeExt A", L"Sym CodeExt B", kSymbolFontFace,
    };
    if (!face) return false;
    for (const wchar_t* name : kNames) {
        // A null face was refused above. The -1 lengths compare whole terminated names and TRUE
        // ignores case, so "qivsymbol" matches but a longer name does not.
        if (::CompareStringOrdinal(face, -1, name, -1, TRUE) == CSTR_EQUAL) return true;
    }
    return false;
}
