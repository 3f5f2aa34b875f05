// A sink that records what the Word import glue tells it, and the byte helpers that the
// hand-built Word documents of the tests use.
#pragma once
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "control/exchange/ImportSink.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/SuiteWords.h"

namespace exchange_test {

// Keeps code units below 0x80 as single bytes and writes every other unit as "<XXXX>" in four
// upper-case hex digits. For example, L"é" (0xE9) becomes "<00E9>". A null pointer gives an empty
// string. The 12-byte buffer holds the six characters of "<FFFF>" plus the terminator.
inline std::string Utf8(const wchar_t* text) {
    std::string s;
    for (; text && *text; ++text) {
        const unsigned c = (unsigned)*text;
        if (c < 0x80) {
            s += (char)c;
        } else {
            char hex[12];
            std::snprintf(hex, sizeof hex, "<%04X>", c);
            s += hex;
        }
    }
    return s;
}

// Records what the glue tells the sink: the text with "|" for paragraph marks and the
// table calls in brackets, the runs with their formats, and the paragraph formats.
class CWordSink : public CImportSink {
public:
    std::string text;
    std::vector<std::string> runs;        // "[face size biu colour]text"
    std::vector<std::string> paragraphs;  // "first left right alignment"
    // Six numbers separated by spaces, in the order width, height, left, right, top, bottom. Each
    // ImportSetPageSetup call overwrites the previous value.
    std::string setup;
    std::vector<std::string> pictures;  // "extension width height" or "floating extension ..."
    // Returned by ImportBeginTable, so a test can set it to false and make the sink refuse a
    // table.
    bool acceptTables = true;
    // The text as it reads: paragraphs and cells on lines of their own, a link as its display
    // text, a date field as any date (suite_words::kAnyDate).
    std::wstring reading;

    void ImportSetPageSetup(int w, int h, int l, int r, int t, int b) override {
        setup = std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(l) + " " + std::to_string(r) + " " +
                std::to_string(t) + " " + std::to_string(b);
    }
    // The single-value page setters record nothing; only the combined ImportSetPageSetup call
    // shows up in setup.
    void ImportSetPageWidth(int) override {}
    void ImportSetPageHeight(int) override {}
    void ImportSetMarginLeft(int) override {}
    void ImportSetMarginRight(int) override {}
    void ImportSetMarginTop(int) override {}
    void ImportSetMarginBottom(int) override {}
    // Stores the current character format, which ImportInsertText reads. The attributes are the
    // three flags written side by side, so b=1, i=0, u=1 gives "101".
    void ImportSetCharFormat(const wchar_t* face, int size, int b, int i, int u, COLORREF c) override {
        m_face = Utf8(face);
        m_size = size;
        m_attributes = std::to_string(b) + std::to_string(i) + std::to_string(u);
        m_colour = c;
    }
    void ImportSetFontFace(const wchar_t* face) override { m_face = Utf8(face); }
    void ImportSetFontSize(int size) override { m_size = size; }
    // The single-flag setters leave m_attributes unchanged, so only ImportSetCharFormat changes
    // the biu part of a run header.
    void ImportSetBold(int) override {}
    void ImportSetItalic(int) override {}
    void ImportSetUnderline(int) override {}
    void ImportSetColor(COLORREF c) override { m_colour = c; }
    void ImportSetParagraphFormat(int first, int left, int right, int align) override {
        paragraphs.push_back(std::to_string(first) + " " + std::to_string(left) + " " + std::to_string(right) + " " +
                             std::to_string(align));
    }
    // Builds the header "[face size biu colour]" from the stored format. The text is appended to
    // the last run when that run starts with the same header; otherwise it starts a new run.
    // Because ImportEndParagraph does not touch runs, text in the same format merges across
    // paragraphs. The colour is the raw COLORREF in six hex digits, so RGB(255,0,0), stored as
    // 0x0000FF, prints as "0000FF".
    void ImportInsertText(const wchar_t*, const wchar_t*, const wchar_t* t) override {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06lX", (unsigned long)m_colour);
        const std::string format =
            "[" + m_face + " " + std::to_string(m_size) + " " + m_attributes + " " + colour + "]";
        if (runs.empty() || runs.back().compare(0, format.size(), format) != 0) runs.push_back(format);
        runs.back() += Utf8(t);
        text += Utf8(t);
        reading += t;
    }
    void ImportEndParagraph() override {
        text += "|";
        reading += L'\n';
    }
    void ImportInsertHyperlink(const wchar_t* t, const wchar_t* address) override {
        text += "[link " + Utf8(address) + " " + Utf8(t) + "]";
        reading += t;
    }
    void ImportInsertDateField() override {
        text += "[date]";
        reading += L" " + suite_words::kAnyDate + L" ";
    }
    // Reads the first columns entries of widths. A call with 2 rows, 3 columns and widths
    // {10,20,30} adds "[table 2x3 10 20 30]". The column count is kept for ImportMergeRowCells, so
    // the table must begin before any merge is recorded.
    bool ImportBeginTable(int rows, int columns, const int* widths) override {
        std::string c = "[table " + std::to_string(rows) + "x" + std::to_string(columns);
        for (int i = 0; i < columns; ++i) c += " " + std::to_string(widths[i]);
        text += c + "]";
        reading += L'\n';
        m_columns = columns;
        return acceptTables;
    }
    // Writes one digit per remembered column, each 1 where the flag is non-zero. For example, row
    // 0 with flags {1,0,1} in a three-column table gives "[merge 0 101]".
    void ImportMergeRowCells(int row, const unsigned char* flags) override {
        std::string c = "[merge " + std::to_string(row) + " ";
        for (int i = 0; i < m_columns; ++i) c += flags[i] ? "1" : "0";
        text += c + "]";
    }
    void ImportSelectCell(int row, int column, int align, int valign, int merge) override {
        text += "[" + std::to_string(row) + "," + std::to_string(column) + " " + std::to_string(align) + " " +
                std::to_string(valign) + " " + std::to_string(merge) + "]";
        reading += L'\n';
    }
    void ImportEndTable() override {
        text += "[end]";
        reading += L'\n';
    }
    // Take reads the picture file into pictureBytes and deletes it. Each entry in pictures
    // therefore has its bytes at the same index in pictureBytes.
    void ImportInsertPicture(const wchar_t* path, int, int w, int h, int sx, int sy) override {
        pictures.push_back(Take(path) + " " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(sx) +
                           " " + std::to_string(sy));
        text += "[picture]";
        reading += L' ';
    }
    void ImportInsertFloatingPicture(const wchar_t* path, int w, int h, int wrap, int left) override {
        pictures.push_back("floating " + Take(path) + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                           std::to_string(wrap) + " " + std::to_string(left));
        text += "[floating]";
        reading += L' ';
    }
    std::vector<std::string> pictureBytes;

private:
    // Returns the extension from the last dot onward, dot included, so a path ending in "x.png"
    // gives ".png". The file is read before it is deleted, because the bytes are all that remain
    // afterwards.
    std::string Take(const wchar_t* path) {
        const std::wstring p(path);
        pictureBytes.push_back(ReadAll(p));
        ::DeleteFileW(path);
        return Utf8(p.substr(p.rfind(L'.')).c_str());
    }
    std::string m_face;
    int m_size = 0;
    std::string m_attributes;
    COLORREF m_colour = 0;
    int m_columns = 0;
};

// Grows the string with zero bytes when the value would end past its size, then copies the value
// in host byte order. For example, Put16 on an empty string at offset 4 with 0x0102 leaves six
// bytes, the last two being 02 01.
inline void Put16(std::string& s, size_t at, uint16_t v) {
    if (s.size() < at + 2) s.resize(at + 2);
    std::memcpy(&s[at], &v, 2);
}
inline void Put32(std::string& s, size_t at, uint32_t v) {
    if (s.size() < at + 4) s.resize(at + 4);
    std::memcpy(&s[at], &v, 4);
}

}  // namespace exchange_test
