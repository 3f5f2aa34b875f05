// The glue between the Word reader's reports and the import sink. All state lives in one
// import object made for each file, so nothing of one import reaches the next.
#include "control/exchange/WordImport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>
#include "control/base/ByteReader.h"
#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/Cp936.h"
#include "control/base/FontSize.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/PptPictures.h"
#include "control/exchange/OfficeDrawingRecords.h"

namespace {

constexpr int kDefaultPageWidth = 12240, kDefaultPageHeight = 15840;
constexpr int kDefaultMarginX = 1800, kDefaultMarginY = 1440;
constexpr int kFootnoteSize = 158;
constexpr int kFieldTextLimit = 1023;
// The place holders of a list level's text: the numbers of the levels 0 to 8.
constexpr wchar_t kListLevelPlaces = 9;
constexpr int kFieldDepthLimit = 8;
constexpr int kBoundaryGap = 6;  // boundaries closer than this (and one more) count as one
constexpr int kMaxPictures = 1024;
constexpr uint64_t kMaxPictureBytes = 512ull * 1024 * 1024;
constexpr wchar_t kBullet[] = L"\x25CF  ";

enum : uint16_t { kFieldBegin = 19, kFieldSeparator = 20, kFieldEnd = 21 };

// Word's standard 16 colours, by colour index 1 to 16.
constexpr COLORREF kPalette[16] = {
    kColourBlack,   kColourBlue,      RGB(0, 255, 255), kColourGreen,     kColourMagenta, kColourRed,
    kColourYellow,  kColourWhite,     RGB(0, 0, 128),   RGB(0, 128, 128), RGB(0, 128, 0), RGB(128, 0, 128),
    RGB(128, 0, 0), RGB(128, 128, 0), kColourGrey,      kColourSilver,
};

constexpr UINT kWesternCodePage = 1252;
constexpr UINT kChineseCodePage = 936;

// The code page of a character set that names a script; 0 for the sets that do not
// (ANSI, default, symbol, OEM, Macintosh) and for unknown ones.
UINT CodePageOfFontCharset(uint8_t charset) {
    switch (charset) {
    case ANSI_CHARSET:
    case DEFAULT_CHARSET:
    case SYMBOL_CHARSET:
    case OEM_CHARSET:
    case MAC_CHARSET: return 0;
    default: break;
    }
    CHARSETINFO info = {};
    if (!::TranslateCharsetInfo(reinterpret_cast<DWORD*>((uintptr_t)charset), &info, TCI_SRCCHARSET)) return 0;
    return info.ciACP;
}

// The ANSI code page of a language id; 0 when it has none.
UINT CodePageOfLanguage(uint16_t language) {
    if (!language) return 0;
    DWORD codePage = 0;
    if (!::GetLocaleInfoW(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t)))
        return 0;
    return ::IsValidCodePage(codePage) ? codePage : 0;
}

// The Unicode character of a code of the Symbol font (its letters are Greek ones, most of
// its other codes mathematical signs); 0 for codes that have none here.
wchar_t FromSymbolFont(uint8_t code) {
    static const wchar_t kLetters[2][26] = {
        {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
         0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396},
        {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
         0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6},
    };
    if (code >= 'A' && code <= 'Z') return kLetters[0][code - 'A'];
    if (code >= 'a' && code <= 'z') return kLetters[1][code - 'a'];
    switch (code) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x7E: return 0x223C;
    case 0xA3: return 0x2264;
    case 0xA5: return 0x221E;
    case 0xAB: return 0x2194;
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB0: return 0x00B0;
    case 0xB1: return 0x00B1;
    case 0xB3: return 0x2265;
    case 0xB4: return 0x00D7;
    case 0xB6: return 0x2202;
    case 0xB7: return 0x2022;
    case 0xB8: return 0x00F7;
    case 0xB9: return 0x2260;
    case 0xBA: return 0x2261;
    case 0xBB: return 0x2248;
    case 0xBC: return 0x2026;
    case 0xC6: return 0x2205;
    case 0xC7: return 0x2229;
    case 0xC8: return 0x222A;
    case 0xCE: return 0x2208;
    case 0xCF: return 0x2209;
    case 0xD0: return 0x2220;
    case 0xD1: return 0x2207;
    case 0xD6: return 0x221A;
    case 0xD7: return 0x22C5;
    case 0xD8: return 0x00AC;
    case 0xDB: return 0x21D4;
    case 0xDE: return 0x21D2;
    case 0xE5: return 0x2211;
    case 0xF2: return 0x222B;
    default: break;
    }
    return code >= 0x20 && code < 0x7F ? (wchar_t)code : 0;
}

// Windows-1252 characters of 8-bit text that have their own UTF-16 units.
wchar_t FromCodePage1252(uint16_t code) {
    switch (code) {
    case 131: return 0x0192;
    case 133: return 0x2026;
    case 134: return 0x2020;
    case 135: return 0x2021;
    case 137: return 0x2030;
    case 145: return 0x2018;
    case 146: return 0x2019;
    case 147: return 0x201C;
    case 148: return 0x201D;
    case 150: return 0x002D;
    case 151: return 0x2014;
    case 153: return 0x2122;
    case 155: return 0x203A;
    default: return (wchar_t)code;
    }
}

int AlignmentOf(uint8_t jc) {
    switch (jc) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 4;
    }
}

int UnderlineOf(uint8_t kul) {
    switch (kul) {
    case 0: return 0;
    case 3:
    case 6: return 2;
    case 4: return 3;
    default: return 1;
    }
}

struct FieldLevel {
    CString code, result;
    bool inResult = false;
};

struct ListEntry {
    int32_t id = 0;
    std::array<int, 9> counters{};
};

class CWordImport : public CWordReaderEvents {
public:
    CWordImport(CImportSink& sink, CWordReader& reader) : m_sink(sink), m_reader(reader) {
        m_limit = (int64_t)reader.GetMainLength() + reader.GetFootnoteLength();
    }

    void Finish() {
        Flush();
        ListNumberNow();
        if (m_pTable) EndTable();  // a table at the very end keeps its content
    }

    void OnSectionBegin(const WordSep& sep) override {
        if (m_pageSet) return;
        m_pageSet = true;
        auto or_ = [](int v, int d) { return v ? v : d; };
        m_sink.ImportSetPageSetup(or_(sep.xaPage, kDefaultPageWidth), or_(sep.yaPage, kDefaultPageHeight),
                                  or_(sep.dxaLeft, kDefaultMarginX), or_(sep.dxaRight, kDefaultMarginX),
                                  or_(sep.dyaTop, kDefaultMarginY), or_(sep.dyaBottom, kDefaultMarginY));
    }

    void OnParagraphBegin(const WordPap& pap) override {
        Flush();
        ListNumberNow();
        m_skipParagraph = false;
        m_dropCap = pap.dropCap;
        m_leadByte = 0;  // a lead byte never pairs across a paragraph mark
        if (!pap.table) {
            if (m_pTable) EndTable();
            m_pRefused = nullptr;
            m_sink.ImportSetParagraphFormat(pap.dxaLeft + pap.dxaLeft1, pap.dxaLeft, pap.dxaRight, AlignmentOf(pap.jc));
            ListNumberLater(pap);
            return;
        }
        if (pap.table != m_pTable) {
            if (m_pTable) EndTable();
            if (pap.table != m_pRefused && !BeginTable(*pap.table)) m_pRefused = pap.table;
        }
        if (pap.table == m_pRefused) {
            // A refused table's text flows on as paragraphs in the previous format.
            if (pap.rowEnd) m_skipParagraph = true;
            ListNumberLater(pap);
            return;
        }
        if (pap.rowEnd) {
            m_skipParagraph = true;  // the row-end mark holds nothing to show
            return;
        }
        if (pap.row != m_row) {
            m_row = pap.row;
            m_cell = -1;
            RowMerges(m_row);
        }
        if (pap.cell != m_cell) {
            m_cell = pap.cell;
            CellSelect(pap);
        } else {
            m_sink.ImportEndParagraph();  // a further paragraph of the same cell
        }
        ListNumberLater(pap);
    }

    void OnParagraphEnd() override {
        Flush();
        ListNumberNow();
        if (m_skipParagraph) return;
        if (m_pTable) return;   // cells end without a mark; further paragraphs add theirs
        if (m_dropCap) return;  // a dropped capital begins the word that the next paragraph ends
        if (m_reader.GetPosition() <= m_limit) m_sink.ImportEndParagraph();
    }

    void OnCharFormat(const WordChp& chp) override {
        Flush();
        m_codePage = OldTextCodePage(chp);
        m_latin = m_reader.GetFontName(chp.ftcAscii);
        m_cjk = m_reader.GetFontName(chp.ftcFarEast);
        if (m_cjk.IsEmpty()) m_cjk = m_latin;
        const int size = SnapFontSize((int)chp.hps * 10);
        const COLORREF colour = chp.ico >= 1 && chp.ico <= 16 ? kPalette[chp.ico - 1] : kColourAutoForeground;
        m_sink.ImportSetCharFormat(m_latin, size, chp.bold ? 1 : 0, chp.italic ? 1 : 0, UnderlineOf(chp.underline),
                                   colour);
        m_lastSize = size;
        ListNumberNow();
    }

    void OnChar(uint16_t code) override {
        if (code == 11 || code == 12) {
            Flush();
            m_sink.ImportEndParagraph();
            return;
        }
        if (code == kFieldBegin || code == kFieldSeparator || code == kFieldEnd) {
            FieldChar(code);
            return;
        }
        if (m_fieldDepth > 0) {
            // A field's code and result are Word 95 text too: a link's Chinese display text
            // pairs its bytes as the running text does.
            if (const wchar_t ch = Character(code)) CollectFieldChar(ch);
            return;
        }
        if (code <= 8 || code == 10 || (code >= 13 && code <= 18) || (code >= 22 && code <= 31)) return;
        if (m_reader.GetPosition() >= m_limit) return;
        if (const wchar_t ch = Character(code)) m_text += ch;
    }

    void OnSymbolChar(uint16_t font, uint16_t code) override {
        if (m_reader.GetPosition() >= m_limit && m_fieldDepth == 0) return;
        const CString face = m_reader.GetFontName(font);
        const uint8_t low = (uint8_t)(code & 0xFF);
        // The Symbol font's characters have Unicode ones, shown in the run's own face.
        const wchar_t ch = face.CompareNoCase(L"Symbol") == 0 ? FromSymbolFont(low) : 0;
        if (m_fieldDepth > 0) {
            if (ch) CollectFieldChar(ch);
            return;
        }
        if (ch) {
            m_text += ch;
            return;
        }
        if (face.IsEmpty()) return;
        // Another symbol font: its character in that face.
        Flush();
        m_sink.ImportSetFontFace(face);
        const wchar_t glyph[2] = {(wchar_t)(0xF000 | low), 0};
        m_sink.ImportInsertText(face, face, glyph);
        m_sink.ImportSetFontFace(m_latin);
    }

    void OnSpecialChar(uint16_t code, const WordChp& chp) override {
        switch (code) {
        case 1: InlinePicture(chp); break;
        case 2: FootnoteReference(); break;
        case 8:
            if (m_reader.GetVersion() == WordVersion::word97) DrawnObject();
            break;
        case kFieldBegin:
        case kFieldSeparator:
        case kFieldEnd: FieldChar(code); break;
        default: break;
        }
    }

private:
    // The code page of a Word 6/95 run's 8-bit text: that of its font's character set
    // when the set names a script, else that of the language the file declares, else
    // code page 936 for Word 95 and the Western one for Word 6.
    UINT OldTextCodePage(const WordChp& chp) const {
        if (m_reader.GetVersion() == WordVersion::word97) return kWesternCodePage;
        for (uint16_t font : {chp.ftcAscii, chp.ftcFarEast})
            if (const UINT codePage = CodePageOfFontCharset(m_reader.GetFontCharset(font))) return codePage;
        if (const UINT codePage = CodePageOfLanguage(m_reader.GetLanguage())) return codePage;
        return m_reader.GetVersion() == WordVersion::word95 ? kChineseCodePage : kWesternCodePage;
    }

    // The character a text code stands for; 0 while the lead byte of a double-byte
    // character waits for its second byte, or when a pair does not convert.
    wchar_t Character(uint16_t code) {
        if (!m_codePage) m_codePage = OldTextCodePage(WordChp());
        if (code >= 0x100 || m_codePage == kWesternCodePage) return FromCodePage1252(code);
        char bytes[2] = {(char)m_leadByte, (char)code};
        wchar_t ch = 0;
        if (m_leadByte) {
            m_leadByte = 0;
            if (m_codePage == kChineseCodePage) return DbcsToWideChar((WORD)(((uint8_t)bytes[0] << 8) | code));
            return ::MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, bytes, 2, &ch, 1) == 1 ? ch : 0;
        }
        if (code < 0x80) return (wchar_t)code;
        // In code page 936 every byte with its high bit set leads a pair.
        if (m_codePage == kChineseCodePage || ::IsDBCSLeadByteEx(m_codePage, (BYTE)code)) {
            m_leadByte = (uint8_t)code;
            return 0;
        }
        return ::MultiByteToWideChar(m_codePage, 0, bytes + 1, 1, &ch, 1) == 1 ? ch : (wchar_t)code;
    }

    void Flush() {
        if (m_text.empty()) return;
        const std::wstring text = std::move(m_text);
        m_text.clear();
        m_sink.ImportInsertText(m_cjk, m_latin, text.c_str());
    }

    void InsertText(const CString& text) {
        Flush();
        m_sink.ImportInsertText(m_cjk, m_latin, text);
    }

    // --- tables ----------------------------------------------------------------------------

    bool BeginTable(const WordTable& table) {
        // Every row's boundaries, left to right; one further right than 6 twips of the
        // last accepted one starts a new column.
        std::vector<int> all;
        for (const WordRow& row : table.rows) all.insert(all.end(), row.boundaries.begin(), row.boundaries.end());
        std::sort(all.begin(), all.end());
        m_columns.clear();
        for (int b : all)
            if (m_columns.empty() || b > m_columns.back() + kBoundaryGap) m_columns.push_back(b);
        if (m_columns.size() < 2) return false;
        std::vector<int> widths;
        for (size_t i = 1; i < m_columns.size(); ++i) widths.push_back(m_columns[i] - m_columns[i - 1]);
        if (!m_sink.ImportBeginTable((int)table.rows.size(), (int)widths.size(), widths.data())) return false;
        m_pTable = &table;
        m_row = -1;
        m_cell = -1;
        return true;
    }

    void EndTable() {
        Flush();
        m_sink.ImportEndTable();
        m_pTable = nullptr;
        m_columns.clear();
    }

    // The table column whose left boundary is the row boundary; -1 when none is.
    int ColumnAt(int boundary) const {
        for (size_t c = 0; c + 1 < m_columns.size(); ++c)
            if (std::abs(m_columns[c] - boundary) <= kBoundaryGap) return (int)c;
        return -1;
    }

    void RowMerges(int row) {
        if (!m_pTable || row < 0 || row >= (int)m_pTable->rows.size()) return;
        const WordRow& def = m_pTable->rows[row];
        std::vector<unsigned char> flags(m_columns.size() - 1, 1);
        flags[0] = 0;
        for (size_t b = 0; b + 1 < def.boundaries.size(); ++b) {
            const int c = ColumnAt(def.boundaries[b]);
            if (c >= 0 && !(b < def.cells.size() && def.cells[b].merged)) flags[c] = 0;
        }
        m_sink.ImportMergeRowCells(row, flags.data());
    }

    void CellSelect(const WordPap& pap) {
        int column = 0;
        int vertical = 32;
        int continues = 0;
        if (m_pTable && pap.row < (int)m_pTable->rows.size()) {
            const WordRow& def = m_pTable->rows[pap.row];
            // A cell merged into the one before it has no cell of its own: its text goes on
            // in the cell selected last, the first of the merge.
            if (pap.cell > 0 && pap.cell < (int)def.cells.size() && def.cells[pap.cell].merged) return;
            if (pap.cell + 1 < (int)def.boundaries.size()) column = std::max(0, ColumnAt(def.boundaries[pap.cell]));
            if (pap.cell < (int)def.cells.size()) {
                const WordTc& tc = def.cells[pap.cell];
                vertical = tc.vertAlign == 0 ? 16 : tc.vertAlign == 2 ? 64 : 32;
                continues = tc.vertMerge && !tc.vertRestart ? 1 : 0;
            }
        }
        m_sink.ImportSelectCell(pap.row, column, AlignmentOf(pap.jc), vertical, continues);
    }

    // --- lists -----------------------------------------------------------------------------

    // A paragraph's number or bullet goes in with the format of its first run, which the
    // reader gives with the run's first character: not in the size of the paragraph before.
    void ListNumberLater(const WordPap& pap) {
        m_listPap = pap;
        m_listPending = true;
    }
    void ListNumberNow() {
        if (!m_listPending) return;
        m_listPending = false;
        ListNumber(m_listPap);
    }

    void ListNumber(const WordPap& pap) {
        const WordList* list = m_reader.GetList(pap);
        if (!list) return;
        const int k = pap.ilvl;
        const WordListLevel& level = list->levels[k];
        if (level.nfc == 23 || (level.nfc == 0 && level.startAt == 0 && !level.text.empty())) {
            if (m_reader.GetPosition() < m_limit) InsertText(kBullet);
            return;
        }
        // Paragraphs of a restarted list (an override with start numbers of its own) count
        // apart from the list's other paragraphs.
        const int64_t key = ((int64_t)list->instance << 32) | (uint32_t)list->id;
        ListEntry* entry = FindList(key);
        if (!entry) {
            entry = &m_lists[key];
            entry->id = list->id;
            entry->counters[k] = level.startAt - 1;
        }
        if (k > m_previousLevel) {
            if (ListEntry* previous = m_hasPrevious ? FindList(m_previousList) : nullptr; previous && previous != entry)
                for (int l = 1; l <= m_previousLevel && l < 9; ++l) entry->counters[l] = previous->counters[l];
            for (int l = std::max(m_previousLevel + 1, 0); l <= k; ++l) entry->counters[l] = 0;
        }
        m_previousList = key;
        m_previousLevel = k;
        m_hasPrevious = true;
        // A level of the format "none", or whose text has no place for a number (headings
        // linked to an outline list that shows nothing), counts on but shows only its text.
        const bool showsNumber =
            level.nfc != kWordNumberFormatNone &&
            std::any_of(level.text.begin(), level.text.end(), [](wchar_t c) { return c < kListLevelPlaces; });
        if (!showsNumber) {
            entry->counters[k] += 1;
            CString literal;
            for (wchar_t c : level.text)
                if (c >= kListLevelPlaces) literal += c;
            if (!literal.IsEmpty()) InsertText(literal + L"  ");
            return;
        }
        // The level text as it stands, each place of a level's number filled with that
        // number: the levels above show the number they last gave (their counters already
        // count on to the next one); places of deeper levels show nothing.
        CString text;
        for (wchar_t c : level.text) {
            if (c >= kListLevelPlaces) {
                text += c;
            } else if ((int)c <= k) {
                const uint8_t nfc = c < list->levels.size() ? list->levels[c].nfc : 0;
                text += FormatListNumber(nfc, entry->counters[c] - ((int)c < k ? 1 : 0));
            }
        }
        entry->counters[k] += 1;
        text += L"  ";
        InsertText(text);
    }

    ListEntry* FindList(int64_t key) {
        auto it = m_lists.find(key);
        return it == m_lists.end() ? nullptr : &it->second;
    }

    // --- fields ----------------------------------------------------------------------------

    void FieldChar(uint16_t code) {
        Flush();
        m_leadByte = 0;  // a lead byte never pairs across a field mark
        if (code == kFieldBegin) {
            ++m_fieldDepth;
            if (m_fieldDepth <= kFieldDepthLimit) {
                FieldLevel level;
                level.code = (wchar_t)kFieldBegin;
                m_fields.push_back(level);
            }
        } else if (code == kFieldSeparator) {
            if (m_fieldDepth > 0 && m_fieldDepth <= kFieldDepthLimit) m_fields.back().inResult = true;
        } else if (m_fieldDepth > 0) {
            if (m_fieldDepth <= kFieldDepthLimit) {
                const FieldLevel level = m_fields.back();
                m_fields.pop_back();
                --m_fieldDepth;
                ProcessField(level.code, level.result);
            } else {
                --m_fieldDepth;
            }
        }
    }

    void CollectFieldChar(wchar_t ch) {
        if (m_fieldDepth > kFieldDepthLimit || m_fields.empty()) return;
        FieldLevel& level = m_fields.back();
        CString& text = level.inResult ? level.result : level.code;
        if (text.GetLength() < kFieldTextLimit) text += ch;
    }

    void ProcessField(const CString& code, const CString& result) {
        if (code.IsEmpty() || code[0] != (wchar_t)kFieldBegin) return;
        std::vector<CString> pieces = Split(code, L"\t, ");
        for (size_t i = 1; i < pieces.size(); ++i) {
            const int name = FindFieldName(pieces[i]);
            if (name == 1) {
                m_sink.ImportInsertDateField();
                return;
            }
            if (name == 3) {
                std::vector<CString> address;
                if (i + 1 < pieces.size()) address = Split(pieces[i + 1], L"\" ");
                const CString target = address.empty() ? CString() : address[0];
                if (target == L"\\l")
                    InsertText(result);
                else
                    m_sink.ImportInsertHyperlink(result, target);
                return;
            }
        }
    }

    static std::vector<CString> Split(const CString& text, const wchar_t* separators) {
        std::vector<CString> pieces;
        CString piece;
        for (int i = 0; i < text.GetLength(); ++i) {
            if (std::wcschr(separators, text[i])) {
                if (!piece.IsEmpty()) pieces.push_back(piece);
                piece.Empty();
            } else {
                piece += text[i];
            }
        }
        if (!piece.IsEmpty()) pieces.push_back(piece);
        return pieces;
    }

    // --- footnotes and pictures -----------------------------------------------------------

    void FootnoteReference() {
        if (!m_footnoteRestarted && m_reader.GetPosition() >= m_reader.GetMainLength()) {
            m_footnoteRestarted = true;
            m_footnote = 0;
        }
        CString text;
        text.Format(L"(%d)", ++m_footnote);
        Flush();
        m_sink.ImportSetFontSize(kFootnoteSize);
        InsertText(text);
        m_sink.ImportSetFontSize(m_lastSize);
    }

    // The picture as a temporary file; empty when there is nothing to place.
    CString WritePictureFile(const WordBlip& blip, bool floating) {
        const bool metafile = blip.type == kMsoPicEmf || blip.type == kMsoPicWmf || blip.type == kMsoPicPict;
        if (metafile) {
            PptPictureId id{};
            if (blip.body) std::memcpy(id.data(), blip.body, std::min<size_t>(16, blip.length));
            if (floating)
                m_floatingIds.insert(id);
            else if (m_floatingIds.count(id))
                return CString();  // already placed as a floating picture
        }
        // A damaged file may name one large picture many times: the pictures of one import
        // are bounded in number and bytes.
        const uint64_t cost = PictureCost(blip);
        if (m_pictureCount >= kMaxPictures || cost > kMaxPictureBytes - m_pictureBytes) return CString();
        ++m_pictureCount;
        m_pictureBytes += cost;
        return WritePptPicture(blip.type, blip.instance, blip.body, blip.length);
    }

    // The bytes a picture may take when written: its record, or what a metafile inflates
    // to, or what a device-independent bitmap becomes.
    static uint64_t PictureCost(const WordBlip& blip) {
        const uint32_t idBytes = (blip.instance & 1) ? 32 : 16;
        const CByteSpan body(blip.body, blip.length);
        auto get32 = [&](uint32_t at) -> uint64_t { return body.U32(at); };
        uint64_t cost = blip.length;
        if (blip.type == kMsoPicEmf || blip.type == kMsoPicWmf || blip.type == kMsoPicPict)
            cost = std::max(cost, get32(idBytes));
        if (blip.type == kMsoPicDib) {
            const int64_t w = (int32_t)get32(idBytes + 1 + 4), h = (int32_t)get32(idBytes + 1 + 8);
            cost = std::max<uint64_t>(cost, (uint64_t)std::llabs(w) * (uint64_t)std::llabs(h) * 4);
        }
        return cost;
    }

    void InlinePicture(const WordChp& chp) {
        if (chp.ole2 || chp.data) return;  // an embedded object, or a field's data mark
        WordInlinePicture picture;
        if (!m_reader.ReadInlinePicture(chp, picture)) return;
        const CString path = WritePictureFile(picture.blip, false);
        if (path.IsEmpty()) return;
        Flush();
        m_sink.ImportInsertPicture(path, 0, picture.goalWidth, picture.goalHeight, picture.scaleX, picture.scaleY);
    }

    void DrawnObject() {
        WordAnchor anchor;
        WordBlip blip;
        if (!m_reader.ReadDrawnObject(m_reader.GetPosition(), anchor, blip)) return;
        const CString path = WritePictureFile(blip, true);
        if (path.IsEmpty()) return;
        Flush();
        m_sink.ImportInsertFloatingPicture(path, anchor.right - anchor.left, anchor.bottom - anchor.top,
                                           FloatingWrapOf(anchor.flags), anchor.left);
    }

    CImportSink& m_sink;
    CWordReader& m_reader;
    int64_t m_limit = 0;
    bool m_pageSet = false;
    std::wstring m_text;
    CString m_latin, m_cjk;
    int m_lastSize = 210;
    uint8_t m_leadByte = 0;
    UINT m_codePage = 0;  // of the 8-bit text of older files; 0 until the first run
    bool m_skipParagraph = false;
    bool m_dropCap = false;
    WordPap m_listPap;  // the paragraph whose number waits for its first run
    bool m_listPending = false;

    const WordTable* m_pTable = nullptr;
    const WordTable* m_pRefused = nullptr;
    std::vector<int> m_columns;
    int m_row = -1, m_cell = -1;

    std::map<int64_t, ListEntry> m_lists;  // running numbers of the list instances met so far
    bool m_hasPrevious = false;
    int64_t m_previousList = 0;
    int m_previousLevel = 0;

    std::vector<FieldLevel> m_fields;
    int m_fieldDepth = 0;

    bool m_footnoteRestarted = false;
    int m_footnote = 0;
    std::set<PptPictureId> m_floatingIds;
    int m_pictureCount = 0;
    uint64_t m_pictureBytes = 0;
};

}  // namespace

WordOpenResult ImportWordDocument(CImportSink& sink, const wchar_t* path) {
    CWordReader reader;
    const WordOpenResult result = reader.Open(path);
    if (result != WordOpenResult::ok) return result;
    CWordImport import(sink, reader);
    reader.Decode(import);
    import.Finish();
    return WordOpenResult::ok;
}

CString WordProtectedText(const wchar_t* path) {
    CString text;
    text.Format(L"%s was protected, open failure.", path ? path : L"");
    return text;
}

int FloatingWrapOf(uint16_t anchorFlags) {
    const int style = (anchorFlags >> 5) & 0x0F, side = (anchorFlags >> 9) & 0x0F;
    if (style == 1) return 0;  // text above and below only: none beside it
    return side == 1 ? 1 : side == 2 ? 2 : 3;
}

CString FormatListNumber(int format, int counter) {
    const int shown = counter + 1;
    const int n = std::clamp(shown, 1, 99);
    const int t = n / 10, u = n % 10;
    CString text;
    switch (format) {
    case 1:
        if (n <= 12) {
            text += (wchar_t)(0x2160 + n - 1);
        } else {
            for (int i = 0; i < t; ++i) text += (wchar_t)0x2169;
            if (u) text += (wchar_t)(0x2160 + u - 1);
        }
        break;
    case 2:
        if (n <= 10) {
            text += (wchar_t)(0x2170 + n - 1);
        } else {
            for (int i = 0; i < t; ++i) text += (wchar_t)0x2179;
            if (u) text += (wchar_t)(0x2170 + u - 1);
        }
        break;
    case 3:
    case 4: {
        const wchar_t a = format == 3 ? L'A' : L'a';
        const int letter = std::max(shown, 1);
        text += letter >= 27 ? (wchar_t)(a + 26) : (wchar_t)(a + letter - 1);
        break;
    }
    case 11:
    case 39: {
        static const wchar_t digits[] = L"\x4E00\x4E8C\x4E09\x56DB\x4E94\x516D\x4E03\x516B\x4E5D";  // 一 to 九
        const wchar_t ten = 0x5341;                                                                 // 十
        if (n < 10) {
            text += digits[n - 1];
        } else if (n == 10) {
            text += ten;
        } else if (n < 20) {
            text += ten;
            text += digits[u - 1];
        } else {
            text += digits[t - 1];
            text += ten;
            if (u) text += digits[u - 1];
        }
        break;
    }
    default: text.Format(L"%d", n); break;
    }
    return text;
}

void SplitListText(const std::wstring& text, CString& prefix, CString& suffix) {
    size_t first = 0;
    while (first < text.size() && text[first] > 8) ++first;
    prefix = CString(text.substr(0, first).c_str());
    if (first >= text.size()) {
        suffix = L".";
        return;
    }
    const std::wstring rest = text.substr(first + 1);
    suffix = rest.size() <= 1 ? CString(rest.c_str()) : CString(L".");
}

bool FieldNameEquals(const wchar_t* name, const CString& piece) {
    if (!name || (int)std::wcslen(name) != piece.GetLength()) return false;
    for (int i = 0; i < piece.GetLength(); ++i)
        if (std::towupper(name[i]) != std::towupper(piece[i])) return false;
    return true;
}

int FindFieldName(const CString& piece) {
    static const wchar_t* const names[] = {L"TIME", L"\\@",     L"HYPERLINK", L"EDITTIME",    L"TOC",
                                           L"\\o",  L"PAGEREF", L"EMBED",     L"SPEICHERDAT", L"DATEINAME"};
    for (int i = 0; i < 10; ++i)
        if (FieldNameEquals(names[i], piece)) return i + 1;
    return 0;
}
