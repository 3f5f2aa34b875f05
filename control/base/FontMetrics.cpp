/*
 * Measures characters of the structured text for layout. MeasureElement picks a width table from
 * the element's role, keyed by face, size and styles. The table is remembered in a per-level slot,
 * so a run of characters in one font skips the table search. Roles a table cannot serve go to
 * MeasureOne, whose results are cached by character and font. Both tables and single measurements
 * come from the desktop's device context in MM_TEXT, with a font made from the key.
 */
#include "control/base/FontMetrics.h"

#include <cwchar>
#include <string>
#include <unordered_map>

#include "control/base/CharClass.h"
#include "control/base/CharFormat.h"
#include "control/base/FontSize.h"
#include "control/base/Selectors.h"
#include "platform/Dc.h"

namespace {

constexpr WORD kPageBreak = 0xFF10;
constexpr WORD kParagraphMark = 0xFF12;
constexpr WORD kCalcItemFirst = 131;
constexpr WORD kCalcItemLast = 141;
constexpr WORD kCalcItemScript = 144;  // always measured at level 2

// Roles 131 to 141 and 144. Both TableFaceFor and the table branch of MeasureElement use this
// test.
bool IsCalcItem(WORD role) {
    return (role >= kCalcItemFirst && role <= kCalcItemLast) || role == kCalcItemScript;
}

// A negative lfHeight asks for a character height of size device units rather than a cell height.
// The face is cut to LF_FACESIZE - 1 characters, and the zeroed struct keeps the terminator.
LOGFONTW MeasuringFont(const wchar_t* face, int size, int bold, int italic, int underline) {
    LOGFONTW lf{};
    lf.lfHeight = -size;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = static_cast<BYTE>(italic & 0xFF);
    lf.lfUnderline = static_cast<BYTE>(underline & 0xFF);
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face ? face : L"", LF_FACESIZE - 1);
    return lf;
}

// The desktop's device context in MM_TEXT with a measuring font selected.
class MeasuringDC {
public:
    // The initializers run in declaration order, and each one uses the one before it: the window
    // gives the DC, the DC is set to MM_TEXT, and only then is the font selected.
    MeasuringDC(const wchar_t* face, int size, int bold, int italic, int underline)
        : m_hWnd(::GetDesktopWindow()),
          m_hdc(::GetDC(m_hWnd)),
          m_dc(CDC::FromHandle(m_hdc)),
          m_previousMode(m_dc->SetMapMode(MM_TEXT)),
          m_font(m_dc, MeasuringFont(face, size, bold, italic, underline)) {}
    // Undoes the constructor in reverse order: the previous font goes back first, then the map
    // mode, and the DC is released last.
    ~MeasuringDC() {
        m_font.Restore(m_dc);
        m_dc->SetMapMode(m_previousMode);
        ::ReleaseDC(m_hWnd, m_hdc);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

    HDC Get() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
    CDC* m_dc;
    int m_previousMode;
    CFontSelector m_font;
};

// A character measured with a font made for it: its advance, the font's height and ascent.
struct DirectMeasure {
    int width = 0;
    int height = 0;
    int ascent = 0;
};

// Characters measured one by one, kept until the process ends as the width tables are:
// making a font and a device context for each costs far more than the measurement, and
// opening a document measures the same characters again and again.
DirectMeasure MeasureOne(wchar_t ch, const wchar_t* face, int size, int bold, int italic, int underline) {
    // Never cleared, so the map grows by one entry for each distinct character and font.
    static std::unordered_map<std::wstring, DirectMeasure> measured;
    std::wstring key(face ? face : L"");
    // The key is the face, a null, then the raw bytes of size, bold, italic, underline and the
    // character, two wchar_t per int. For "Arial" the key is 6 + 10 = 16 units long.
    key += L'\0';
    for (int v : {size, bold, italic, underline, (int)ch}) key.append((const wchar_t*)&v, sizeof v / sizeof(wchar_t));
    auto found = measured.find(key);
    if (found != measured.end()) return found->second;
    MeasuringDC dc(face, size, bold, italic, underline);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.Get(), &tm);
    // If GetCharWidth32W gives no width, this 0 is cached like any other result.
    INT width = 0;
    ::GetCharWidth32W(dc.Get(), ch, ch, &width);
    const DirectMeasure m{width, tm.tmHeight, tm.tmAscent};
    measured.emplace(std::move(key), m);
    return m;
}

// The order of the tests decides the face. Text and Unicode roles keep the element's face, CJK
// roles get the SimSun table, calc items below kRoleLatin get the Unicode face, and every other
// role gets Times.
const wchar_t* TableFaceFor(const MeasuredChar& element) {
    WORD role = element.role;
    if ((role >= kRoleLatin && role <= kRoleFullStop) || (role >= kRolePinyin && role <= kRoleUnicodeOther))
        return element.face;
    if (role >= kRoleCjk && role <= kRoleCjkClosing) return kSimSunFace;
    if (role < kRoleLatin && IsCalcItem(role)) return kUnicodeFontFace;
    return kTimesFace;
}

}  // namespace

// The face is compared as a CString against the pointer, so case counts; all five values must
// agree.
bool CFontWidthTable::Matches(const wchar_t* faceName, int fontSize, int isBold, int isItalic, int isUnderline) const {
    return face == faceName && size == fontSize && bold == isBold && italic == isItalic && underline == isUnderline;
}

// Characters below U+0020 and at or past the table's end read 0. For example, U+0041 is entry
// 0x21.
int CFontWidthTable::WidthOf(wchar_t ch) const {
    if (ch < kWidthTableFirst || ch - kWidthTableFirst >= kWidthTableSize) return 0;
    return widths[ch - kWidthTableFirst];
}

// The list owns every table, whether built or added, and frees them from last to first.
CFontMetrics::~CFontMetrics() {
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) delete *it;
}

CFontMetrics& GetFontMetrics() {
    static CFontMetrics metrics;
    return metrics;
}

void CFontMetrics::AddTable(CFontWidthTable* table) {
    m_tables.push_back(table);
}

// A linear search over every table. On a miss the font is measured once, and the new table is kept
// for the life of the process.
CFontWidthTable* CFontMetrics::GetWidthTable(const wchar_t* face, int size, int bold, int italic, int underline) {
    for (CFontWidthTable* table : m_tables) {
        if (table->Matches(face, size, bold, italic, underline)) return table;
    }
    auto table = new CFontWidthTable;
    table->face = face;
    table->size = size;
    table->bold = bold;
    table->italic = italic;
    table->underline = underline;
    {
        // The scope releases the desktop DC before the table is stored.
        MeasuringDC dc(face, size, bold, italic, underline);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.Get(), &tm);
        // CJK characters are laid out as squares as wide as the font's height.
        table->squareWidth = tm.tmHeight;
        table->height = tm.tmHeight;
        table->ascent = tm.tmAscent;
        table->rowHeight = tm.tmHeight;
        ::GetCharWidth32W(dc.Get(), kWidthTableFirst, kWidthTableLast, table->widths);
    }
    m_tables.push_back(table);
    return table;
}

void CFontMetrics::MeasureElement(const MeasuredChar& element, CSize& size, int& ascent) {
    const WORD role = element.role;
    // The script calc item always uses the level-2 slot, whatever level its row has.
    int level = role == kCalcItemScript ? 2 : element.level;
    // Levels 0 and 1 share slot 0, level 2 uses slot 1, and level 3 and above use slot 2. Because
    // this is a reference, the reassignment below updates the slot itself.
    CFontWidthTable*& recent = m_recent[level <= 1 ? 0 : level == 2 ? 1 : 2];
    const wchar_t* face = TableFaceFor(element);
    // Only a mismatch with the slot's current table costs a search in GetWidthTable.
    if (!recent || !recent->Matches(face, element.size, element.bold, element.italic, element.underline))
        recent = GetWidthTable(face, element.size, element.bold, element.italic, element.underline);
    const CFontWidthTable& table = *recent;

    auto direct = [&](wchar_t ch, const wchar_t* directFace) {
        MeasureCharDirect(ch, directFace, element.size, element.bold, element.italic, element.underline, size, ascent);
    };

    // Codes 0xFF10 through 0xFF12 take no width but the font's full height, so a line holding only
    // a mark keeps its height.
    if (role >= kPageBreak && role <= kParagraphMark) {
        size = CSize(0, table.height);
        ascent = table.ascent;
    } else if (role == kRoleSpace) {
        size = CSize(table.WidthOf(L' '), table.rowHeight);
        ascent = table.ascent;
    } else if ((role >= kRoleLatin && role <= kRoleFullStop) || IsCalcItem(role)) {
        // Characters from U+0500 on, U+0500 included, are measured one by one in the element's own
        // face rather than the table's face.
        if (element.ch < kWidthTableLast) {
            size = CSize(table.WidthOf(element.ch), table.rowHeight);
            ascent = table.ascent;
        } else {
            direct(element.ch, element.face);
        }
    } else if (role >= kRoleCjk && role <= kRoleCjkClosing) {
        size = CSize(table.squareWidth, table.height);
        ascent = table.ascent;
    } else if (role == kRolePinyin) {
        direct(element.ch, element.face);
    } else if (role == kRoleSymbolCode) {
        // A sequence glyph sums the widths of its characters; a single glyph is measured in the
        // glyph's own face.
        SymbolGlyph glyph = MapSymbolCode(element.ch);
        if (glyph.isSequence)
            MeasureSymbolGlyph(glyph, element.size, element.bold, element.underline, size, ascent);
        else
            direct(glyph.chars[0], glyph.face);
    } else if (role >= kRoleUnicode && role <= kRoleUnicodeOther) {
        // On a simplified-Chinese system these three characters take the table's full-width
        // square, as CJK characters do.
        if (IsChineseSystem() && (element.ch == 0x2225 || element.ch == 0x2264 || element.ch == 0x2265)) {
            size = CSize(table.squareWidth, table.height);
            ascent = table.ascent;
        } else {
            direct(element.ch, kUnicodeFontFace);
        }
    }
}

void MeasureCharElement(const MeasuredChar& element, CSize& size, int& ascent) {
    GetFontMetrics().MeasureElement(element, size, ascent);
}

void MeasureCharDirect(wchar_t ch, const wchar_t* face, int size, int bold, int italic, int underline, CSize& out,
                       int& ascent) {
    const DirectMeasure m = MeasureOne(ch, face, size, bold, italic, underline);
    out = CSize(m.width, m.height);
    ascent = m.ascent;
}

void MeasureSymbolGlyph(const SymbolGlyph& glyph, int size, int bold, int underline, CSize& out, int& ascent) {
    out.cx = 0;
    const int count = glyph.CharCount();
    for (int i = 0; i < count; ++i) {
        // Each character takes its italic flag from the glyph, not from the element's style.
        const DirectMeasure m = MeasureOne(glyph.chars[i], glyph.face, size, bold, glyph.italic[i], underline);
        out.cy = m.height;
        ascent = m.ascent;
        out.cx += m.width;
    }
}
