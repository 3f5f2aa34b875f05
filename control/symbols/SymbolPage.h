// The symbol bar's pages: fourteen fixed tables of up to 100 entries in 5 rows of 20, each
// a 16-bit code and a font kind that names the face that draws it and how it is inserted.
// Pages 0-9 are always there; the Chinese pages 10-13 (pinyin letters, Chinese punctuation,
// numbered symbols, radicals) only on a simplified or traditional Chinese system.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include "platform/String.h"

// How an entry is drawn and inserted.
enum SymbolFontKind : uint8_t {
    kSymbolUnicode = 0,   // "Lucida Sans Unicode", inserted with the page's current format
    kSymbolSimSun = 1,    // "SimSun", as kind 0
    kSymbolTimes = 2,     // "Times New Roman", as kind 0
    kSymbolCjk = 3,       // "SimSun", inserted as a character set in SimSun
    kSymbolGlyphCode = 4  // a symbol code (not Unicode), inserted as a symbol-code element
};

class CSymbolPage {
public:
    static constexpr int kColumns = 20;
    static constexpr int kRows = 5;
    static constexpr int kEntries = kColumns * kRows;

    CSymbolPage(const uint16_t (&codes)[kEntries], const uint8_t (&kinds)[kEntries]);
    virtual ~CSymbolPage() = default;

    // Entry i (0 .. 99) row by row; 0 for an empty cell or an index outside the page.
    uint16_t GetCode(int i) const;
    uint8_t GetKind(int i) const;
    // The face of entry i's kind.
    CString GetFaceName(int i) const;
    bool IsSymbolCode(int i) const { return GetKind(i) == kSymbolGlyphCode; }
    bool IsCjkSymbol(int i) const { return GetKind(i) == kSymbolCjk; }
    int GetEntryCount() const;

private:
    uint16_t m_codes[kEntries];
    uint8_t m_kinds[kEntries];
};

class CSymbolPageSet {
public:
    static constexpr int kPages = 14;
    static constexpr int kCommonPages = 10;

    // Pages 10-13 only on a Chinese system (IsChineseSystem, IsTraditionalChineseSystem).
    CSymbolPageSet();
    virtual ~CSymbolPageSet() = default;

    // The page, or null where it does not exist.
    CSymbolPage* GetPage(int index) const;
    bool HasChinesePages() const { return m_bChinese; }
    int GetPageCount() const { return m_bChinese ? kPages : kCommonPages; }

private:
    std::unique_ptr<CSymbolPage> m_pages[kPages];
    bool m_bChinese = false;
};
