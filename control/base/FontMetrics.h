// Measurement of the characters of the structured text through cached per-font width
// tables: one table per (face, size, bold, italic, underline) holds the advance widths of
// U+0020 .. U+0500 and the font's height and ascent; tables are built on first use on
// the desktop's device context and kept until the process ends. Characters outside the
// table, symbol glyphs and the Unicode-face roles are measured one by one, and each such
// measurement is kept as long.
#pragma once
#include <windows.h>
#include <vector>
#include "control/base/SymbolGlyph.h"
#include "platform/Geometry.h"
#include "platform/String.h"

constexpr int kWidthTableSize = 1280;  // entries, indexed by character - 0x20
constexpr wchar_t kWidthTableFirst = 0x0020;
constexpr wchar_t kWidthTableLast = 0x0500;  // the last measured character

class CFontWidthTable {
public:
    bool Matches(const wchar_t* face, int size, int bold, int italic, int underline) const;
    // The advance width of a character of the table's range; characters below U+0020
    // (control characters) have no width.
    int WidthOf(wchar_t ch) const;

    CString face;
    int size = 0;  // font height in device units (used negated as lfHeight)
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int squareWidth = 0;  // the advance of full-width CJK characters: tmHeight
    int height = 0;       // tmHeight
    int ascent = 0;       // tmAscent
    int widths[kWidthTableSize] = {};
    int rowHeight = 0;  // tmHeight
};

// What the measurement needs of a character element of the structured text.
struct MeasuredChar {
    WORD role = 0;   // the element code
    wchar_t ch = 0;  // the character (a symbol code for role 0xFF21)
    CString face;
    int size = 0;  // the level-scaled font size in device units
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int level = 0;  // the level of the element's parent row
};

class CFontMetrics {
public:
    CFontMetrics() = default;
    ~CFontMetrics();
    CFontMetrics(const CFontMetrics&) = delete;
    CFontMetrics& operator=(const CFontMetrics&) = delete;

    // The advance width and height in device pixels of the desktop, and the ascent.
    // Element codes without a measurement leave the outputs unchanged.
    void MeasureElement(const MeasuredChar& element, CSize& size, int& ascent);
    // The table with exactly this key (face compared case-sensitively), built and
    // appended when missing.
    CFontWidthTable* GetWidthTable(const wchar_t* face, int size, int bold, int italic, int underline);
    // Adds a table measured elsewhere (the list owns it); a later GetWidthTable of its
    // key finds it instead of measuring the font.
    void AddTable(CFontWidthTable* table);
    int GetCount() const { return static_cast<int>(m_tables.size()); }

private:
    std::vector<CFontWidthTable*> m_tables;
    // Most recently used tables: row levels 0 and 1, level 2, level 3.
    CFontWidthTable* m_recent[3] = {};
};

// The process-wide metrics.
CFontMetrics& GetFontMetrics();

void MeasureCharElement(const MeasuredChar& element, CSize& size, int& ascent);
// One character with a font of its own (made for the first measurement of that character
// in that font, which is then kept).
void MeasureCharDirect(wchar_t ch, const wchar_t* face, int size, int bold, int italic, int underline, CSize& out,
                       int& ascent);
// The characters of a glyph side by side: the width is their sum, the height and ascent
// those of the last character's font. A glyph without characters leaves height and
// ascent unchanged and the width 0.
void MeasureSymbolGlyph(const SymbolGlyph& glyph, int size, int bold, int underline, CSize& out, int& ascent);
