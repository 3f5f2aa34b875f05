// CRtfReader: reads Rich Text Format from a file or from memory into an import sink.
// It knows a fixed set of control words (character and paragraph formatting, special
// characters, Unicode escapes, page setup, font and colour tables) and ignores every
// other; a set of destinations (style sheet, document information, headers, footers,
// lists) and every \* destination it does not know are skipped whole. Tables are measured
// in a first pass and then filled cell by cell; pictures (\pict hex or \bin data, also
// inside objects and shapes) are written to temporary files and handed to the sink;
// footnotes leave a reference "(n)" in the text and their text is added at the end of the
// document. Fields become date fields (DATE, TIME) and links (HYPERLINK to an address) in
// place of the text they showed; the shown text of any other field, and of links inside
// the document, stays ordinary text. Text bytes are decoded by the current font's
// character set, double-byte sets through their code pages; fonts that name no set of
// their own (and Western fonts of a UTF-8 document) follow the document's \ansicpg, which
// may be any code page the system has.
//
// Character formatting belongs to groups: a group starts with its enclosing group's
// formatting and gives it back at its end. The input is read exactly as it stands
// (bytes 0x1A included); line breaks are no text. Numbers saturate instead of
// overflowing, \bin data is skipped, groups nest at most 2048 deep.
//
// A parse fails (answers 0) for a file that cannot be read, a control word of more than
// 254 letters, a bad hex escape, groups nested too deep and a malformed font or colour
// table. What was imported before the failure stays in the document.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "control/exchange/ImportFields.h"

class CImportSink;

// The value of a hexadecimal digit (either case), -1 for any other byte.
int RtfHexValue(int c);

struct CRtfFontDef {
    int number = 0;
    int family = 0;   // 0 \fnil, 1 \froman, 2 \fswiss, 3 \fmodern, 4 \fscript, 5 \fdecor, 6 \ftech, 7 \fbidi
    int charset = 0;  // \fcharset
    bool charsetGiven = false;
    std::wstring face;
};

// The result of one table scan: the rows of the table ahead, their column edges and the
// cells of each row as the RTF words describe them. The reader keeps at most one.
class CRtfTableScan {
public:
    static constexpr int kSlots = 100;  // rows and cells recorded per table

    struct Cell {
        int alignment = 4;
        int verticalAlignment = 32;
        int verticalMerge = 0;
        int left = 0;  // twips: the \cellx of the cell before it
    };
    struct Row {
        Cell cells[kSlots];
        int count = 0;  // \cell words of the row
    };

    int rows = 0;
    std::vector<int> edges{0};
    std::vector<Row> rowData = std::vector<Row>(kSlots);
    size_t end = 0;
    const Cell& GetCell(int row, int cell) const;
    int CellCount(int row) const;
    // One byte per column: 1 where the column continues the cell to its left.
    std::vector<unsigned char> MergeFlags(int row) const;
    // The column at which the cell starts (0 when none).
    int ColumnOf(int row, int cell) const;
};

class CRtfReader {
public:
    static constexpr int kMaxGroupDepth = 2048;
    static constexpr int kMaxWordLetters = 254;
    static constexpr int kMaxNumberDigits = 255;
    // Files larger than this are not read.
    static constexpr size_t kMaxFileBytes = 256u << 20;

    explicit CRtfReader(CImportSink& sink) : m_sink(sink) {}

    // Sends the default page setup (US Letter, margins 1800/1800/1440/1440), then reads
    // the file. 1 on success, 0 on failure.
    int ParseFile(const wchar_t* path);
    // Reads RTF from memory (a paste): no page setup; margin words are ignored.
    int ParseMemory(const void* data, size_t length);

    static constexpr int kMaxTableSlots = CRtfTableScan::kSlots;
    static constexpr int kMaxTableEdges = 99;  // column edges, edge 0 included
    static constexpr int kMaxFootnotes = 100;
    static constexpr int kMaxFieldNesting = 8;

    const std::vector<CRtfFontDef>& GetFonts() const { return m_fonts; }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }

private:
    struct GroupState {
        int hexPending = 0;
        int fallback = 0;  // \uc; 0 means 1
        int skip = 0;      // text bytes still to drop after \u
        // Character formatting of the group.
        int bold = 0;
        int italic = 0;
        int underline = 0;
        COLORREF colour = 0;
        int font = -1;  // index into m_fonts
        int size = 210;
    };
    struct ControlWord {
        std::string word;
        bool hasParam = false;
        int param = 0;
    };

    using TableCell = CRtfTableScan::Cell;
    struct Field {
        size_t depth = 0;        // groups open inside the field's own group
        size_t resultDepth = 0;  // the same inside its result; 0 before the result
        ImportField what;
        std::wstring shown;  // the result text of a date field or link
        bool placed = false;
    };
    struct Footnote {
        size_t start = 0;
        size_t end = 0;
        int size = 180;
    };

    int Parse();
    int ParseAndAddFootnotes();
    bool ScanTable();
    int ReadTable();
    int ReadPicture(bool floating, int width, int height, int wrap, int left);
    int WritePictureFile(int kind, bool floating, int width, int height, int wrap, int left, size_t binaryBytes);
    int ReadObject();
    int ReadShape();
    int ReadFootnote();
    int InsertFootnotes();
    // Reads the instruction of the field whose \fldinst group is open, up to the group's
    // end (left for the main loop to close).
    int ReadFieldInstruction();
    // The text of the innermost field's result while it is taken instead of inserted.
    std::wstring* FieldCapture();
    void PlaceField(Field& field);
    // Places and forgets the fields whose groups closed.
    void CloseFields();
    // One step of reading text at byte c: a control word goes to onWord, braces open and
    // close groups (onOpen runs after a group opened), any other byte is text. 0 when the
    // input is bad or onWord answers 0.
    int Step(int c, const std::function<int(const ControlWord&)>& onWord,
             const std::function<void()>& onOpen = nullptr);
    // Skips the raw data of a \bin word; false for any other word.
    bool SkipBinary(const ControlWord& cw);
    // A text byte of the main loop: a hex digit while an escape is pending, else text.
    // False for a bad hex digit.
    bool TakeTextByte(int c);
    int Get();      // next byte as it stands, -1 at the end
    int GetText();  // next byte that is no line break
    void Unget();
    bool ReadControlWord(ControlWord& cw);
    int DoControlWord(const ControlWord& cw);
    bool PushState();
    void PopState();
    void SkipGroup();
    void EmitByte(int byte);
    void InsertString(const wchar_t* text);
    bool EnsureFont();
    // The code page that decodes the font's text as a whole; 0 where the font's own
    // character set decodes single bytes.
    UINT TextCodePage(const CRtfFontDef& font) const;
    int ReadFontTable();
    int ReadFontEntry(bool braced);
    int ReadColorTable();
    void EndParagraph();

    CImportSink& m_sink;
    const uint8_t* m_data = nullptr;
    size_t m_length = 0;
    size_t m_pos = 0;
    bool m_fileMode = false;

    std::vector<GroupState> m_stack;
    GroupState m_state;
    std::vector<CRtfFontDef> m_fonts;
    std::vector<COLORREF> m_colors;

    int m_paraPending = 0;
    int m_firstIndent = 0;
    int m_leftIndent = 0;
    int m_rightIndent = 0;
    int m_alignment = 1;
    int m_pictureDrop = 0;

    CRtfTableScan m_table;
    int m_rowSkip = 0;
    std::vector<Footnote> m_footnotes;
    std::vector<Field> m_fields;

    // The bytes of a character of several bytes read so far, and how many it has.
    std::string m_pendingBytes;
    int m_pendingLength = 0;
    int m_expectLead = 1;
    UINT m_codePage = 0;  // \ansicpg, 0 when none or one the system does not have
};
