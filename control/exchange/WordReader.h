// CWordReader: reads the binary documents of the word processor's Word 6, 95 and 97
// generations from their compound file and reports their main text and footnotes in the
// order of their character positions: section set-up, paragraph begins and ends with
// their properties, character runs with their properties, characters, and the special
// characters that stand for pictures, footnote references, drawn objects and fields.
//
// Word 97 files are read fully: the piece table (fast-saved files included, 8-bit and
// 16-bit pieces), the style sheet, character and paragraph property pages, the first
// section's page set-up, table rows, list levels, inline pictures and the pictures of drawn
// objects. Word 6 and 95 files are read through the same paths: their one-byte property
// codes are translated into the Word 97 codes when a property list is first read, their
// older style sheet, font table and property pages are read in their own layout, their
// automatically numbered paragraphs become lists of the same model, and their inline
// metafile pictures are given as picture records. Drawn objects are read from Word 97
// files only.
//
// The file is untrusted: every offset and count is checked against its stream before it is
// used, style chains and record nesting are bounded, and a damaged structure gives the
// defaults (or the text read so far) instead of failing. Only what makes the text
// unreachable (no compound file, no document stream, a broken header or piece table) or an
// encrypted file makes Open fail.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/String.h"

enum class WordVersion { word6, word95, word97 };

enum class WordOpenResult { ok, cannotOpen, encrypted };

// Character properties of a run, resolved through the styles.
struct WordChp {
    uint16_t ftcAscii = 0;
    uint16_t ftcFarEast = 0;
    uint16_t hps = 20;  // half-points
    bool bold = false;
    bool italic = false;
    uint8_t underline = 0;  // Word's underline kind, 0 none
    uint8_t ico = 0;        // Word's colour index, 0 automatic
    bool special = false;   // the run's characters 1, 2, 8, 19-21 are marks, not text
    bool ole2 = false;      // the picture mark stands for an embedded object
    bool data = false;
    uint32_t picLocation = 0;  // offset of the picture in the data stream
    uint16_t istd = 10;        // character style
    // A character chosen from a symbol font: the text holds a mark in its place.
    uint16_t symbolFont = 0;
    uint16_t symbolChar = 0;

    bool SameLook(const WordChp& o) const {
        return ftcAscii == o.ftcAscii && ftcFarEast == o.ftcFarEast && hps == o.hps && bold == o.bold &&
               italic == o.italic && underline == o.underline && ico == o.ico;
    }
};

// One table cell's descriptor.
struct WordTc {
    bool merged = false;  // merged into the cell before it in the row
    bool vertMerge = false;
    bool vertRestart = false;
    uint8_t vertAlign = 0;  // 0 top, 1 centre, 2 bottom
};

// One table row: its cell boundaries (one more than its cells) in twips.
struct WordRow {
    std::vector<int> boundaries;
    std::vector<WordTc> cells;
};

struct WordTable {
    std::vector<WordRow> rows;
};

// Paragraph properties, resolved through the styles; the reader adds where a table
// paragraph stands in its table.
struct WordPap {
    uint16_t istd = 0;
    uint8_t jc = 0;  // 0 left, 1 centre, 2 right, 3 justified, others as Word has them
    int dxaLeft = 0, dxaRight = 0, dxaLeft1 = 0;
    bool inTable = false;
    bool ttp = false;  // the row-end paragraph
    int itap = 0;      // table depth; above 1 the paragraph is in a nested table
    bool innerCell = false, innerTtp = false;
    uint16_t ilfo = 0;  // list override, 1-based; 0 not numbered
    uint8_t ilvl = 0;
    bool dropCap = false;  // the paragraph holds a dropped capital of the paragraph after it
    // The automatic numbering of Word 6 and 95: 0 none, 1-9 an outline level, 10 and 11 a
    // numbered or bulleted paragraph; the numbering's form when the paragraph carries it.
    // The reader turns them into a list and level (ilfo, ilvl) before it reports the
    // paragraph.
    uint8_t nLvlAnm = 0;
    bool hasAnld = false;
    uint8_t anldNfc = 0;
    int16_t anldStartAt = 1;
    bool anldPrevious = false;  // the numbers of the levels above come first
    std::wstring anldBefore, anldAfter;
    WordRow rowDef;  // the row definition a row-end paragraph carries

    // Filled for paragraphs of a table: the table, the row and cell, and whether the
    // paragraph ends its cell or is the row-end mark.
    const WordTable* table = nullptr;
    int row = 0;
    int cell = 0;
    bool cellEnd = false;
    bool rowEnd = false;
};

struct WordSep {
    int xaPage = 0, yaPage = 0;
    int dxaLeft = 0, dxaRight = 0, dyaTop = 0, dyaBottom = 0;
};

// One list level as the list table gives it.
// The number format of a list level that shows no number.
constexpr uint8_t kWordNumberFormatNone = 255;

struct WordListLevel {
    int32_t startAt = 1;
    uint8_t nfc = 0;    // number format
    std::wstring text;  // level text; units 0-8 stand for the numbers of the levels
};

// A list paragraph's list: the list's id and the levels. A list override that gives some
// levels start numbers of their own (a restarted list) makes a list instance of its own:
// its paragraphs count apart from the other paragraphs of the list's id.
struct WordList {
    int32_t id = 0;
    int32_t instance = 0;  // 0: counts with every paragraph of its id; else its override, 1-based
    std::vector<WordListLevel> levels;
};

// A picture found in the file: the record type and instance of its picture record and
// the record's body (the first 16 bytes are the picture's id). The body lies in the
// reader's copy of the file and lives as long as the reader.
struct WordBlip {
    uint16_t type = 0;
    uint16_t instance = 0;
    const uint8_t* body = nullptr;
    uint32_t length = 0;
};

struct WordInlinePicture {
    WordBlip blip;
    int goalWidth = 0, goalHeight = 0;  // twips
    int scaleX = 1000, scaleY = 1000;   // per mille
};

struct WordAnchor {
    int left = 0, top = 0, right = 0, bottom = 0;  // twips
    uint16_t flags = 0;
};

// What the reader reports, in order.
class CWordReaderEvents {
public:
    virtual ~CWordReaderEvents() = default;
    virtual void OnSectionBegin(const WordSep& sep) {}
    virtual void OnParagraphBegin(const WordPap& pap) {}
    virtual void OnParagraphEnd() {}
    virtual void OnCharFormat(const WordChp& chp) {}
    // Characters: a byte of an 8-bit piece, or a UTF-16 unit of a 16-bit piece.
    virtual void OnChar(uint16_t code) {}
    virtual void OnSpecialChar(uint16_t code, const WordChp& chp) {}
    // A character of a symbol font (its index in the font table and its code, 0xF0xx or
    // 8-bit), standing in the text as a special "(".
    virtual void OnSymbolChar(uint16_t font, uint16_t code) {}
};

// The text character that stands for a symbol font's character.
constexpr uint16_t kSymbolMark = 0x28;

// The largest stream the reader takes into memory.
constexpr uint32_t kWordMaxStreamBytes = 256u * 1024 * 1024;

class CWordReader {
public:
    CWordReader();
    ~CWordReader();
    CWordReader(const CWordReader&) = delete;
    CWordReader& operator=(const CWordReader&) = delete;

    // Reads the compound file's streams and checks the header and the piece table; no
    // temporary file stays behind, whatever the result.
    WordOpenResult Open(const wchar_t* path);
    WordVersion GetVersion() const { return m_version; }
    bool IsComplex() const { return m_complex; }
    int32_t GetMainLength() const { return m_ccpText; }
    int32_t GetFootnoteLength() const { return m_ccpFtn; }
    // The character position of the character being reported.
    int32_t GetPosition() const { return m_position; }

    // Reports the main text and the footnotes.
    void Decode(CWordReaderEvents& events);

    // The font's name at the index of the font table; empty when there is none.
    CString GetFontName(uint16_t index) const;
    // The font's character set at the index of the font table; DEFAULT_CHARSET when there
    // is none.
    uint8_t GetFontCharset(uint16_t index) const;
    // The language id that a Word 6/95 file declares for itself; 0 for Word 97 files.
    uint16_t GetLanguage() const;
    // The list and level of a numbered paragraph; null when the paragraph's list is not
    // in the list table.
    const WordList* GetList(const WordPap& pap) const;
    // The picture that a picture mark with these properties stands for.
    bool ReadInlinePicture(const WordChp& chp, WordInlinePicture& picture) const;
    // The anchor and picture of the drawn object whose mark stands at the position.
    bool ReadDrawnObject(int32_t position, WordAnchor& anchor, WordBlip& blip) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    WordVersion m_version = WordVersion::word97;
    bool m_complex = false;
    int32_t m_ccpText = 0;
    int32_t m_ccpFtn = 0;
    int32_t m_position = 0;
};
