/*
 * Builds the pages of the symbol palette: each page is a fixed grid of codes with, per cell, a
 * kind that picks the font face used to draw it. The page tables are written as rows of runs (one
 * code, an inclusive range, or empty cells), which MakePage lays out left to right into row-major
 * arrays that CSymbolPage copies; out-of-range indexes answer 0. CSymbolPageSet builds the common
 * pages always and the Chinese pages only on a Simplified or Traditional Chinese system, leaving
 * those slots null otherwise, so GetPage can give null for an index in range.
 */
#include "control/symbols/SymbolPage.h"

#include <initializer_list>
#include "control/base/FontSize.h"
#include "control/base/SymbolGlyph.h"

namespace {

// One run of a page row: a single code, a run of consecutive codes, or empty cells.
struct Run {
    // A first code of 0 marks a gap, so code 0 can never be placed in a cell.
    uint16_t first;
    uint16_t last;  // the count of empty cells when first is 0
    uint8_t kind;   // kDefaultKind: the page's kind
};
// Stands for the page's own kind, so no real kind may take this value.
constexpr uint8_t kDefaultKind = 0xFF;

// The kind, when given, overrides the page's kind for this one cell, so it is drawn in another
// face.
constexpr Run S(uint16_t code, uint8_t kind = kDefaultKind) {
    return {code, code, kind};
}
// Inclusive at both ends: R(a, a + 2) fills three cells.
constexpr Run R(uint16_t first, uint16_t last) {
    return {first, last, kDefaultKind};
}
// Skipped cells keep code 0 and kind 0.
constexpr Run Gap(uint16_t cells) {
    return {0, cells, kDefaultKind};
}

using Rows = std::initializer_list<std::initializer_list<Run>>;

// The page of the rows from row 0 on; a row runs past its 20 cells never (the tables are
// fixed), but a cell beyond the page would be dropped.
std::unique_ptr<CSymbolPage> MakePage(uint8_t pageKind, Rows rows) {
    // Zero-filled, so cells no run reaches stay empty and GetEntryCount leaves them out.
    uint16_t codes[CSymbolPage::kEntries] = {};
    uint8_t kinds[CSymbolPage::kEntries] = {};
    int row = 0;
    for (const auto& runs : rows) {
        int column = 0;
        for (const Run& run : runs) {
            if (run.first == 0) {
                column += run.last;
                continue;
            }
            // A 32-bit counter, so a range ending at 0xFFFF still stops instead of wrapping round.
            for (uint32_t code = run.first; code <= run.last; ++code, ++column) {
                // A cell past the last column or row is dropped but still moves the column on;
                // nothing wraps to the next row.
                if (column >= CSymbolPage::kColumns || row >= CSymbolPage::kRows) continue;
                // Row-major: row 1, column 3 is kColumns + 3.
                const int i = row * CSymbolPage::kColumns + column;
                codes[i] = (uint16_t)code;
                kinds[i] = run.kind == kDefaultKind ? pageKind : run.kind;
            }
        }
        // Each inner list is one row even when it fills fewer cells, so an empty list leaves a
        // blank row.
        ++row;
    }
    return std::make_unique<CSymbolPage>(codes, kinds);
}

std::unique_ptr<CSymbolPage> MakeCommonPage(int index) {
    // Any index other than 0 to 8 builds the phonetic page.
    switch (index) {
    case 0:  // operators
        return MakePage(kSymbolUnicode,
                        {{S(0x2B),   S(0x2212), S(0xD7),   S(0xF7),   S(0xB1),   S(0x2213), S(0x2214),
                          S(0x22C5), S(0x2217), S(0x2216), S(0x2227), S(0x2228), S(0x22C9), S(0x22CA),
                          S(0x22BB), S(0x22BC), S(0x2206), S(0x2207), S(0x22B2), S(0x22B3)},
                         {S(0x22B4), S(0x22B5), R(0x2295, 0x2299), S(0x2218), S(0x229D), S(0x229A), S(0x229B),
                          S(0x203B), R(0x229E, 0x22A1), S(0x2218), S(0x22C4), S(0x2240)},
                         {S(0x22CB), S(0x22CC), S(0x22CE), S(0x22CF), S(0x22C6), S(0x22BA), S(0x22A5), S(0x2229),
                          S(0x222A), S(0x2293), S(0x2294), S(0x220F), S(0x2210), S(0x228D), S(0x228E), S(0x2211)}});
    case 1:  // angles, geometry and shapes
        // S with a second argument gives a single cell a kind of its own, so it draws in another
        // face than its neighbours.
        return MakePage(
            kSymbolUnicode,
            {{R(0x2220, 0x2222), S(0x22BE), S(0x22A5), S(0x2225, kSymbolSimSun), S(0x2226), S(0xB0), S(0x2032),
              S(0x2033), S(0x25B3), S(0x22BF), S(0x25B1), S(0x25AD), S(0x25A1), S(0x25C7), S(0x25CA), S(0x2299)},
             {S(0x25E0), S(0x25E1), R(0x22BB, 0x22BD), S(0x225A), S(0x2306), S(0x2297), S(0x03C3), S(0x223E), S(0x2243),
              S(0x2248), S(0x224C), S(0x21D0), S(0x21D2), S(0x21D4)},
             {S(0x2235), S(0x2234), S(0x22EF), S(0x22EE), S(0x22F1), S(0x22F0), R(0x22B6, 0x22B8), S(0x2284), S(0x2286),
              S(0x2288), S(0x228A), S(0x2229), S(0x222A)},
             {S(0x25B2), S(0x25BC), S(0x25C0), S(0x25B6), R(0x25E2, 0x25E5), S(0x25C6), S(0x25A0), S(0x25CF),
              R(0x25E7, 0x25EA), S(0x25EE)},
             {S(0x25D3), R(0x25D0, 0x25D2), S(0x2642), S(0x2640), S(0x22D5)}});
    case 2:  // logic, integrals and sets
        return MakePage(
            kSymbolUnicode,
            {{S(0x2235), S(0x2234), S(0x2237), S(0x2254), S(0x2227), S(0x2228), S(0x21D2), S(0x21D4), S(0x2200),
              S(0x2203), S(0xAC), S(0x2039), S(0x203A)},
             {R(0x222B, 0x2233), S(0x2201), S(0x2102), S(0x2115), S(0x211A), S(0x211D), S(0x2124), S(0x212C)},
             {S(0x2205), S(0x2259), S(0x225D), S(0x22A2), S(0x22A3), S(0x22A5), S(0x22A4), S(0x2214), S(0xD7),
              S(0x223C), S(0x22A8), S(0x2206), S(0x2207), S(0x221D), S(0x221E), S(0x227A), S(0x227C), S(0x2216)},
             {S(0x22A6), S(0x2192), S(0x2211), S(0x22C2), S(0x22C3), S(0x2229), S(0x222A), S(0x2208), S(0x220B),
              S(0x2209), S(0x220C), S(0x2286), S(0x2287), S(0x2284), S(0x2285), S(0x2288), S(0x2289), S(0x2203),
              S(0x2204)}});
    case 3:  // relations
        return MakePage(
            kSymbolUnicode,
            {{S(0x3D), S(0x2261), S(0x2263), S(0x2250), S(0x2252), S(0x2253), S(0x2251), S(0x2256), S(0x2245),
              S(0x224D), S(0x3C), S(0x3E), S(0x22B0), S(0x22B1), S(0x2264, kSymbolSimSun), S(0x2265, kSymbolSimSun),
              R(0x2266, 0x2267), S(0x22DE), S(0x22DF)},
             {S(0x227C), S(0x227D), S(0x226A), S(0x226B), S(0x22D8), S(0x22D9), S(0x22DC), S(0x22DD), S(0x2272),
              S(0x2273), S(0x227E), S(0x227F), S(0x22D6), S(0x22D7), S(0x2276), S(0x2277), S(0x22DA), S(0x22DB)},
             {S(0x2235), S(0x2234), S(0x228F), S(0x2290), S(0x2282), S(0x2283), S(0x220A), S(0x220D), S(0x2286),
              S(0x2287), S(0x2291), S(0x2292), R(0x22D0, 0x22D3), S(0x22B3), S(0x22B2), S(0x22B5), S(0x22B4)},
             {S(0x22A2), S(0x22A3), S(0x22AA), S(0x22A8), S(0x2223), S(0x2225), S(0x221D), S(0x225C), S(0x2322),
              S(0x220B), S(0x22D4)}});
    case 4:  // negated relations
        return MakePage(
            kSymbolUnicode,
            {{S(0x2260), S(0x2262), S(0x2249), S(0x226D), S(0x2241), S(0x2244), S(0x2246), S(0x2270), S(0x2271),
              S(0x2268), S(0x2269), R(0x22E6, 0x22E9), S(0x2280), S(0x2281), S(0x226E), S(0x226F)},
             {S(0x22E0), S(0x22E1), S(0x2274), S(0x2275), S(0x2278), S(0x2279), S(0x22EB),
              S(0x22EA), S(0x22ED), S(0x22EC), S(0x2209), S(0x220C), S(0x2284), S(0x2285),
              S(0x2288), S(0x2289), S(0x22E2), S(0x22E3), S(0x228A), S(0x228B)},
             {S(0x22E5), S(0x22E4), S(0x22AC), S(0x22AD), S(0x2224), S(0x2226), S(0x226C)}});
    case 5:  // Greek letters
        // Ranges fill rows: 0x391 to 0x39D is 13 cells, and rows 1 and 3 skip one code by
        // splitting into two ranges of 4 and 7.
        return MakePage(kSymbolUnicode, {{R(0x391, 0x39D)},
                                         {R(0x39E, 0x3A1), R(0x3A3, 0x3A9)},
                                         {R(0x3B1, 0x3BD)},
                                         {R(0x3BE, 0x3C1), R(0x3C3, 0x3C9)}});
    case 6:  // letterlike symbols
        return MakePage(kSymbolUnicode, {{R(0x212B, 0x212D), S(0x2102), S(0x2201), S(0x2103), R(0x212E, 0x2131),
                                          S(0x192), S(0x2132), S(0x2109), S(0x210A)},
                                         {R(0x210B, 0x2111), S(0x212A), R(0x2112, 0x2114), S(0x2133), S(0x2115)},
                                         {S(0x2134), R(0x2118, 0x211F), S(0x2124)},
                                         {S(0x2126), S(0x2127), S(0xB5), S(0x2202), R(0x2135, 0x2138)}});
    case 7:  // arrows
        return MakePage(
            kSymbolUnicode,
            {{S(0x2190), S(0x2192), S(0x2194), S(0x2191), S(0x2193), R(0x2195, 0x2199), S(0x21BD), S(0x21BC), S(0x21C0),
              S(0x21C1), S(0x21CC), S(0x21CB), S(0x21BE), S(0x21BF), S(0x21C2), S(0x21C3)},
             {S(0x21C4), S(0x21C6), S(0x21C5), S(0x21C7), S(0x21C9), S(0x21C8), S(0x21CA), S(0x21D0), S(0x21D2),
              S(0x21D1), R(0x21D3, 0x21D9), S(0x21DB), S(0x21DA), S(0x21EA)},
             {S(0x21E8), S(0x21E6), S(0x21E7), S(0x21E9), S(0x21CF), S(0x21CD), S(0x21CE), R(0x21B1, 0x21B3), S(0x21B0),
              S(0x21B4), S(0x21B5), R(0x21A2, 0x21A4), S(0x21A6), S(0x21A5), S(0x21A7), S(0x21DF)},
             {S(0x21DE), S(0x21DD), S(0x21DC), S(0x21A8), S(0x21E4), S(0x21E5), S(0x21E2),
              S(0x21E0), S(0x21E1), S(0x21E3), S(0x21A1), S(0x219F), S(0x219C), S(0x219D),
              S(0x21AB), S(0x21AC), S(0x219E), S(0x21A0), S(0x21AD), S(0x21AE)},
             {S(0x219A), S(0x219B), S(0x21A9), S(0x21AA), R(0x21B8, 0x21BB), S(0x21B6), S(0x21B7), S(0x21AF)}});
    case 8:  // currency, shapes, marks, music and units
        return MakePage(
            kSymbolUnicode,
            {{S(0xA2), S(0xA3), S(0xA5), S(0xA4), R(0x20A0, 0x20AA), S(0x20AC)},
             {S(0x2218), S(0x2219), S(0x25B3), S(0x25B2), S(0x25A1), S(0x25A0), S(0x25C7), S(0x25C6), S(0x25CB),
              S(0x25CE), S(0x25CF), S(0x2020, kSymbolTimes), S(0x2021, kSymbolTimes)},
             {S(0x22C6), S(0x2217), S(0x22C7), S(0x203B), S(0x2042), S(0xB6), S(0xA7), S(0x2116), S(0x266B), S(0x266D),
              S(0x266A), S(0x266E), S(0x266F), S(0x2642), S(0x2640)},
             {S(0x25), S(0x2030), S(0x2031), S(0x2122, kSymbolTimes), S(0x2120), S(0x2121), S(0xAE, kSymbolTimes),
              S(0xA9), S(0x2117), S(0x2103), S(0x2109), S(0x2665), S(0x2660), S(0x2666), S(0x2663)}});
    default:  // 9: phonetic symbols, codes of the symbol-code mapping's phonetic range
        // These are codes of the glyph-code kind, not Unicode values; GetFaceName gives that kind
        // the symbol font face. The Gap(1) leaves one blank cell in row 1.
        return MakePage(kSymbolGlyphCode,
                        {{S(0x149), S(0x140), S(0x151), S(0x156), S(0x141), S(0x169), S(0x132), S(0x14C), S(0x171),
                          S(0x16F), S(0x175), S(0x155), S(0x161), S(0x165), S(0x145)},
                         {S(0x14B), S(0x159), S(0x150), S(0x139), S(0x146), S(0x142), S(0x152), S(0x138), S(0x135),
                          S(0x14F), S(0x14D), Gap(1), S(0x14A)},
                         {S(0x170), S(0x174), S(0x16B), S(0x166), S(0x173), S(0x15A), S(0x154), S(0x143), S(0x168),
                          S(0x148), S(0x157)},
                         {S(0x162), S(0x164), S(0x167), S(0x176), S(0x17A), S(0x153), S(0x147), S(0x144), S(0x123),
                          S(0x16D), S(0x16E), S(0x14E), S(0x16C), S(0x172), S(0x177), S(0x16A)},
                         {S(0x15B), S(0x15D), S(0x128), S(0x129), S(0x13A), S(0x127), S(0x160), S(0x12C), S(0x13B),
                          S(0x17C), S(0x12D)}});
    }
}

std::unique_ptr<CSymbolPage> MakeChinesePage(int index) {
    // Called only for a Chinese system; an index other than 10 to 12 builds the radicals page.
    switch (index) {
    case 10:  // pinyin letters
        // Gaps of two cells split each row into groups; everything draws in the page's CJK kind.
        return MakePage(kSymbolCjk,
                        {{S(0x251), S(0x101), S(0xE1), S(0x1CE), S(0xE0), Gap(2), S(0x6F), S(0x14D), S(0xF3), S(0x1D2),
                          S(0xF2), Gap(2), S(0x65), S(0x113), S(0xE9), S(0x11B), S(0xE8), S(0xEA)},
                         {S(0x69), S(0x12B), S(0xED), S(0x1D0), S(0xEC), Gap(2), S(0x75), S(0x16B), S(0xFA), S(0x1D4),
                          S(0xF9), Gap(2), S(0xFC), S(0x1D6), S(0x1D8), S(0x1DA), S(0x1DC)},
                         {S(0x62), S(0x70), S(0x6D), S(0xE7C7), S(0x66), Gap(2), S(0x64), S(0x74), S(0x6E), S(0x144),
                          S(0x148), S(0x6C)},
                         {S(0x261), S(0x6B), S(0x68), S(0x6A), S(0x71), S(0x78), Gap(1), S(0x7A), S(0x63), S(0x73),
                          S(0x72), S(0x77), S(0x79)}});
    case 11:  // Chinese punctuation and brackets
        return MakePage(
            kSymbolSimSun,
            {{S(0xFF0C), S(0x3002), S(0xB7), S(0x3001), S(0xFF1A), S(0xFF1B), S(0xFF01), S(0xFF1F), S(0x2018),
              S(0x2019), S(0x201C), S(0x201D)},
             {S(0xA8), S(0x2026), S(0x2C9), S(0x2014), S(0xFF5E), S(0x2C7), S(0x3003), S(0x3005), S(0x2016), S(0x3013)},
             {S(0xFF08), S(0xFF09), S(0xFF3B), S(0xFF3D), S(0xFF5B), S(0xFF5D), S(0x3014), S(0x3015), R(0x3008, 0x300B),
              S(0x3010), S(0x3011), S(0x3016), S(0x3017), R(0x300C, 0x300F)}});
    case 12:  // numbered symbols
        // Each row is exactly 20 cells: 10 + 10 in rows 0 and 3, and 0x2488 to 0x249B is 0x13 + 1
        // = 20.
        return MakePage(kSymbolSimSun, {{R(0x3220, 0x3229), R(0x2460, 0x2469)},
                                        {R(0x2488, 0x249B)},
                                        {R(0x2474, 0x2487)},
                                        {R(0x2160, 0x2169), R(0x2170, 0x2179)}});
    default:  // 13: Chinese radicals
        return MakePage(kSymbolSimSun, {{S(0x4E00), S(0x4E28), S(0x4E3F), S(0x4E36), S(0x4E85), S(0x4E5B), S(0x4E41),
                                         S(0x4EA0), S(0x4E06), S(0x51AB), S(0x5196), S(0x8BA0), S(0x531A), S(0x5202),
                                         S(0x5182), S(0x4EBB), S(0x52F9), S(0x5EF4), S(0x53B6)},
                                        {S(0x5369), S(0x961D), S(0x51F5), S(0x6C35), S(0x5FC4), S(0x5B80), S(0x4E2C),
                                         S(0x8FB6), S(0x8279), S(0x5EFE), S(0x5C22), S(0x5F0B), S(0x624C), S(0x56D7),
                                         S(0x5F73), S(0x5F61), S(0x5902), S(0x72AD), S(0x9963)},
                                        {S(0x5F50), S(0x5C6E), S(0x5E7A), S(0x7E9F), S(0x5DDB), S(0x706C), S(0x793B),
                                         S(0x6534), S(0x6BB3), S(0x8080), S(0x723F), S(0x7592), S(0x8864), S(0x9485),
                                         S(0x826E), S(0x758B), S(0x8012), S(0x864D), S(0x7F36)},
                                        {S(0x807F), S(0x7CF8), S(0x8C55), S(0x8C78), S(0x9EFE), S(0x96B9), S(0x9ADF)}});
    }
}

}  // namespace

// The reference parameters fix both arrays at kEntries at compile time, and both are copied whole.
CSymbolPage::CSymbolPage(const uint16_t (&codes)[kEntries], const uint8_t (&kinds)[kEntries]) {
    for (int i = 0; i < kEntries; ++i) {
        m_codes[i] = codes[i];
        m_kinds[i] = kinds[i];
    }
}

uint16_t CSymbolPage::GetCode(int i) const {
    // An index outside the page gives 0, the same as an empty cell.
    return i >= 0 && i < kEntries ? m_codes[i] : 0;
}

uint8_t CSymbolPage::GetKind(int i) const {
    // Out of range gives kind 0, the same as a gap cell.
    return i >= 0 && i < kEntries ? m_kinds[i] : 0;
}

CString CSymbolPage::GetFaceName(int i) const {
    // The two CJK kinds share one face, the glyph-code kind takes the symbol font face, and any
    // other kind falls to the Unicode font face.
    switch (GetKind(i)) {
    case kSymbolSimSun:
    case kSymbolCjk: return L"SimSun";
    case kSymbolTimes: return L"Times New Roman";
    case kSymbolGlyphCode: return kSymbolFontFace;
    default: return kUnicodeFontFace;
    }
}

int CSymbolPage::GetEntryCount() const {
    int count = 0;
    // Only nonzero codes count, so gaps and unfilled cells do not: the Greek page gives 13 + 11 +
    // 13 + 11 = 48.
    for (uint16_t code : m_codes) count += code != 0;
    return count;
}

// The language test runs once, here; a later change of system language neither adds nor drops
// pages.
CSymbolPageSet::CSymbolPageSet() : m_bChinese(IsChineseSystem() || IsTraditionalChineseSystem()) {
    for (int i = 0; i < kCommonPages; ++i) m_pages[i] = MakeCommonPage(i);
    // Without a Chinese system the slots from kCommonPages on stay null.
    if (m_bChinese)
        for (int i = kCommonPages; i < kPages; ++i) m_pages[i] = MakeChinesePage(i);
}

CSymbolPage* CSymbolPageSet::GetPage(int index) const {
    // Null both for an index out of range and for a Chinese page that was never built.
    return index >= 0 && index < kPages ? m_pages[index].get() : nullptr;
}
