// The destinations of CRtfReader that are more than a run of text: tables, pictures,
// objects, shapes and footnotes.
#include <algorithm>
#include <cstdio>
#include "control/base/FileUtil.h"
#include "control/base/FontSize.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/RtfReader.h"

namespace {

// Picture kinds of \pict.
constexpr int kPictPng = 1;
constexpr int kPictJpeg = 2;
constexpr int kPictWmf = 4;
constexpr int kPictEmf = 5;

// Tables the sink takes: fewer rows and edges than these.
constexpr int kTableRowLimit = 60;
constexpr int kTableEdgeLimit = 40;

// Font size set while each footnote's leading number is inserted in InsertFootnotes; the note's
// own size is set again right after the number.
constexpr int kFootnoteNumberSize = 158;

// A null answer for any other kind makes WritePictureFile open no file: the picture's data is
// still read past, but nothing reaches the sink.
const wchar_t* ExtensionOf(int kind) {
    switch (kind) {
    case kPictPng: return L".png";
    case kPictJpeg: return L".jpg";
    case kPictWmf: return L".wmf";
    case kPictEmf: return L".emf";
    default: return nullptr;
    }
}

// Appends v as two bytes, low byte first; bits above 16 are dropped.
void PutU16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// The 22-byte header of a placeable metafile of width x height (clamped to 16 bits) at
// 2540 units per inch, with its checksum.
std::string PlaceableHeader(int width, int height) {
    // Negative sizes become 0 and sizes above 32767 become 32767, so each fits a signed 16-bit
    // word; for example 40000 gives 32767 and -5 gives 0.
    auto clamp = [](int v) { return static_cast<unsigned>(std::min(std::max(v, 0), 32767)); };
    // Ten 16-bit words: width and height fill the bounding box's right and bottom words (left and
    // top stay 0), followed by the 2540 units per inch and two zero words.
    const unsigned words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, clamp(width), clamp(height), 2540, 0, 0};
    // The checksum is the XOR of all ten words. It is written as an eleventh word, making 22 bytes
    // in all.
    unsigned checksum = 0;
    std::string s;
    for (unsigned w : words) {
        checksum ^= w;
        PutU16(s, w);
    }
    PutU16(s, checksum);
    return s;
}

// Footnotes are numbered from 1, so index 0 gives "(1)".
CString FootnoteNumber(size_t index) {
    CString text;
    text.Format(L"(%d)", static_cast<int>(index + 1));
    return text;
}

}  // namespace

// --- Tables ----------------------------------------------------------------------------------

const CRtfTableScan::Cell& CRtfTableScan::GetCell(int row, int cell) const {
    // Out-of-range requests get this default cell (alignment 4, vertical alignment 32, no merge,
    // left 0) instead of reading past the slots.
    static const Cell none;
    if (row < 0 || row >= kSlots || cell < 0 || cell >= kSlots) return none;
    return rowData[row].cells[cell];
}

// Rows outside the recorded slots have no cells.
int CRtfTableScan::CellCount(int row) const {
    return (row >= 0 && row < kSlots) ? rowData[row].count : 0;
}

// Walks the columns and the row's cells together: a column whose left edge equals the next cell's
// left starts that cell (flag 0), and every other column keeps flag 1. For example, edges
// {0,1000,2000,3000} and cells with left 0 and 2000 give {0,1,0}.
std::vector<unsigned char> CRtfTableScan::MergeFlags(int row) const {
    const int columns = static_cast<int>(edges.size()) - 1;
    std::vector<unsigned char> flags(std::max(columns, 0), 1);
    int next = 0;
    for (int i = 0; i < columns; ++i) {
        if (next < CellCount(row) && edges[i] == GetCell(row, next).left) {
            flags[i] = 0;
            ++next;
        }
    }
    return flags;
}

// Uses the same walk as MergeFlags; with the example there, cell 1 answers column 2. A cell that
// never matches answers 0.
int CRtfTableScan::ColumnOf(int row, int cell) const {
    const int columns = static_cast<int>(edges.size()) - 1;
    int next = 0;
    for (int i = 0; i < columns; ++i) {
        if (next < CellCount(row) && edges[i] == GetCell(row, next).left) {
            if (next == cell) return i;
            ++next;
        }
    }
    return 0;
}

// Reads ahead from m_pos without sending anything to the sink, and always puts m_pos back to where
// it started. It records sorted column edges and, for each row, its cells' left edges, alignments
// and merges, plus the point where the table ends. Brace depth is not tracked: a group opening or
// closing ends the scan only under the conditions below.
bool CRtfReader::ScanTable() {
    const size_t start = m_pos;
    m_table = CRtfTableScan();
    m_rowSkip = 0;
    int currentRow = 0, currentCell = 0, cellx = 0;
    int alignment = 4;
    bool pardSeen = false, intblSeen = false, lastRowSeen = false, stop = false;
    int rowWords = 0;  // every \trowd after the first
    auto cell = [&](int row, int index) -> TableCell* {
        if (row < 0 || row >= kMaxTableSlots || index < 0 || index >= kMaxTableSlots) return nullptr;
        return &m_table.rowData[row].cells[index];
    };

    for (;;) {
        const int c = GetText();
        // When the input ends, at least one complete \row is enough to accept the table.
        if (c < 0) {
            // A table that runs to the end of the input is still a table once a row ended.
            if (m_table.rows >= 1) break;
            m_pos = start;
            m_rowSkip = rowWords;
            return false;
        }
        if (c == '{') {
            // The scan stops at a brace when exactly one of \pard and \intbl has been seen since
            // the last \row.
            if (intblSeen != pardSeen) {
                Unget();  // a paragraph outside the table has begun
                break;
            }
            continue;
        }
        // A closing brace ends the scan only after a \row that followed \lastrow.
        if (c == '}') {
            if (stop) break;
            continue;
        }
        if (c != '\\') continue;
        ControlWord cw;
        if (!ReadControlWord(cw)) {
            m_pos = start;
            m_rowSkip = rowWords;
            return false;
        }
        const std::string& w = cw.word;
        // \cellx adds its position to the edges once, keeping them sorted, and becomes the left
        // edge of the row's next cell; cellx counts the row's \cellx words. For example, edges
        // {0,2000} with \cellx1000 become {0,1000,2000}.
        if (w == "cellx") {
            auto& edges = m_table.edges;
            if (std::find(edges.begin(), edges.end(), cw.param) == edges.end() && (int)edges.size() < kMaxTableEdges)
                edges.insert(std::upper_bound(edges.begin(), edges.end(), cw.param), cw.param);
            if (TableCell* next = cell(currentRow, cellx + 1)) next->left = cw.param;
            ++cellx;
        } else if (w == "clvmrg") {
            // Cell properties come before their \cellx, so they belong to the cell at index cellx,
            // the one whose \cellx is still to come.
            if (TableCell* current = cell(currentRow, cellx)) current->verticalMerge = 1;
        } else if (w == "clvertalt" || w == "clvertalc" || w == "clvertalb") {
            if (TableCell* current = cell(currentRow, cellx))
                current->verticalAlignment = w == "clvertalt" ? 16 : w == "clvertalc" ? 32 : 64;
        } else if (w == "ql" || w == "qr" || w == "qc" || w == "qj") {
            // Maps left, right, centre and justified to 1 to 4. The last such word before a \cell
            // is the one stored in that cell.
            alignment = w == "ql" ? 1 : w == "qr" ? 2 : w == "qc" ? 3 : 4;
        } else if (w == "cell") {
            // Cells past the 100 slots still advance currentCell but are neither stored nor
            // counted.
            if (TableCell* current = cell(currentRow, currentCell)) {
                current->alignment = alignment;
                ++m_table.rowData[currentRow].count;
            }
            ++currentCell;
        } else if (w == "pard") {
            // A new paragraph starts from the default alignment, as \pard says.
            pardSeen = true;
            alignment = 4;
        } else if (w == "intbl") {
            intblSeen = true;
        } else if (w == "trowd") {
            ++m_rowSkip;
            ++rowWords;
        } else if (w == "irow") {
            currentRow = cw.param;
            currentCell = 0;
            cellx = 0;
            lastRowSeen = false;
        } else if (w == "lastrow") {
            lastRowSeen = true;
        } else if (w == "row") {
            ++m_table.rows;
            ++currentRow;
            currentCell = 0;
            cellx = 0;
            pardSeen = intblSeen = false;
            m_rowSkip = 0;
            if (lastRowSeen) stop = true;
        } else {
            // Unknown words still skip their \bin data, so raw bytes are not taken for braces.
            SkipBinary(cw);
        }
    }
    m_table.end = std::min(m_pos, m_length);
    m_pos = start;
    const int edges = static_cast<int>(m_table.edges.size());
    // A table is accepted with 1 to 59 rows and fewer than 40 edges, except a single row with no
    // \cellx (edges {0}).
    const bool accepted = m_table.rows >= 1 && m_table.rows < kTableRowLimit && edges < kTableEdgeLimit &&
                          !(m_table.rows == 1 && edges == 1);
    // The rows of a refused table are read as text; none of them starts another scan.
    m_rowSkip = accepted ? 0 : rowWords;
    return accepted;
}

// Column widths are the gaps between edges; for example, edges {0,1000,3000} give widths
// {1000,2000}. The text up to the scan's end is then stepped through, with each \cell moving the
// selection to the next recorded cell.
int CRtfReader::ReadTable() {
    const int columns = static_cast<int>(m_table.edges.size()) - 1;
    std::vector<int> widths(std::max(columns, 0));
    for (int i = 0; i < columns; ++i) widths[i] = m_table.edges[i + 1] - m_table.edges[i];
    m_sink.ImportBeginTable(m_table.rows, columns, widths.data());
    auto select = [&](int row, int cellIndex) {
        const TableCell& c = m_table.GetCell(row, cellIndex);
        m_sink.ImportSelectCell(row, m_table.ColumnOf(row, cellIndex), c.alignment, c.verticalAlignment,
                                c.verticalMerge);
    };
    // Row 0's merges and cell 0 must be selected before any text, because \cell only selects the
    // cell after it.
    m_sink.ImportMergeRowCells(0, m_table.MergeFlags(0).data());
    select(0, 0);

    int row = 0, cellIndex = 0;
    bool ended = false;
    // After the last cell of a row, the next row's merge flags are sent. After the last row, the
    // table is ended and later \cell words are ignored. For 2 rows of 2 cells, the four \cell
    // words select (0,1), (1,0) and (1,1), then end the table.
    auto onWord = [&](const ControlWord& cw) -> int {
        if (cw.word == "trowd" || cw.word == "row") return 1;
        if (cw.word != "cell") return DoControlWord(cw);
        if (ended) return 1;
        ++cellIndex;
        if (cellIndex >= m_table.CellCount(row)) {
            ++row;
            if (row >= m_table.rows) {
                m_sink.ImportEndTable();
                ended = true;
                return 1;
            }
            m_sink.ImportMergeRowCells(row, m_table.MergeFlags(row).data());
            cellIndex = 0;
        }
        select(row, cellIndex);
        return 1;
    };
    // The loop is bounded by the position found by ScanTable, not by group depth.
    while (m_pos < m_table.end) {
        const int c = GetText();
        if (c < 0) break;
        if (!Step(c, onWord)) return 0;
    }
    // A table whose cells did not all close is placed all the same, so that the text
    // after it goes into the page again.
    if (!ended) m_sink.ImportEndTable();
    return 1;
}

// --- Pictures, objects and shapes ----------------------------------------------------------

int CRtfReader::ReadPicture(bool floating, int width, int height, int wrap, int left) {
    // Inline pictures take their size from \picw and \pich scaled by percent, computed when the
    // data starts, so scale words after the data have no effect. For example, picw 2000 with
    // picscalex 50 gives 1000. Floating pictures keep the shape's size.
    int pictureWidth = 0, pictureHeight = 0, scaleX = 100, scaleY = 100, kind = 0;
    bool placed = false;
    for (;;) {
        const int c = GetText();
        if (c < 0) return 0;
        if (c == '\\') {
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            const std::string& w = cw.word;
            if (w == "pngblip")
                kind = kPictPng;
            else if (w == "jpegblip")
                kind = kPictJpeg;
            else if (w == "wmetafile")
                kind = kPictWmf;
            else if (w == "emfblip")
                kind = kPictEmf;
            else if (w == "picw")
                pictureWidth = cw.param;
            else if (w == "pich")
                pictureHeight = cw.param;
            else if (w == "picscalex")
                scaleX = cw.param;
            else if (w == "picscaley")
                scaleY = cw.param;
            else if (w == "bin" && !placed) {
                // The data as raw bytes instead of hex digits.
                const size_t count = cw.hasParam && cw.param > 0 ? (size_t)cw.param : 0;
                if (!floating) {
                    width = (int)((long long)scaleX * pictureWidth / 100);
                    height = (int)((long long)scaleY * pictureHeight / 100);
                }
                const int written = WritePictureFile(kind, floating, width, height, wrap, left, count);
                if (written < 0) return 0;
                placed = true;
            } else {
                SkipBinary(cw);
            }
            continue;
        }
        if (c == '{') {
            SkipGroup();
            Get();  // the nested group's own brace
            continue;
        }
        // This is the picture group's closing brace, left for the caller. A group that closes
        // before any data answers 0.
        if (c == '}') {
            if (!placed) return 0;
            Unget();
            return 1;
        }
        // Only the first run of data becomes a picture.
        if (placed) continue;  // text after the data
        // The first byte that is neither a brace nor a control word starts the hex data, so it is
        // put back for WritePictureFile to read.
        Unget();
        if (!floating) {
            width = (int)((long long)scaleX * pictureWidth / 100);
            height = (int)((long long)scaleY * pictureHeight / 100);
        }
        const int written = WritePictureFile(kind, floating, width, height, wrap, left, 0);
        if (written < 0) return 0;
        if (written == 0) SkipGroup();
        placed = true;
    }
}

// 1 when the picture went to the sink, 0 when it was skipped (unknown kind, no file, odd
// hex data), -1 when the input ended inside it. binaryBytes: raw data of \bin, else the
// data is hex digits up to the group's '}'.
int CRtfReader::WritePictureFile(int kind, bool floating, int width, int height, int wrap, int left,
                                 size_t binaryBytes) {
    const wchar_t* extension = ExtensionOf(kind);
    CString path;
    FILE* file = nullptr;
    if (extension && MakeTempPath(path)) {
        path += extension;
        file = _wfopen(path, L"w+b");
    }
    std::string data;
    // WMF data is prefixed with a placeable header built from the picture's size.
    if (kind == kPictWmf) data = PlaceableHeader(width, height);
    bool good = true;
    if (binaryBytes > 0) {
        // The \bin count is clamped to the bytes left; for example, 500 requested with 200 left
        // reads 200.
        const size_t count = std::min(binaryBytes, m_length - std::min(m_pos, m_length));
        data.append(reinterpret_cast<const char*>(m_data + std::min(m_pos, m_length)), count);
        m_pos += count;
    } else {
        int high = -1;
        // Bytes that are not hex digits, such as line breaks and spaces, are ignored. Digits pair
        // high then low, so "4a" gives byte 0x4A.
        for (;;) {
            const int c = GetText();
            if (c < 0) {
                if (file) std::fclose(file);
                if (file) ::DeleteFileW(path);
                return -1;
            }
            if (c == '}') {
                Unget();          // the picture's own brace ends it
                good = high < 0;  // an odd digit count: the data is damaged
                break;
            }
            const int v = RtfHexValue(c);
            if (v < 0) continue;
            if (high < 0) {
                high = v;
            } else {
                data += static_cast<char>(high * 16 + v);
                high = -1;
            }
        }
    }
    if (!file) return 0;
    // The file is always closed. A failed write or close deletes it, and the picture is skipped.
    good = good && std::fwrite(data.data(), 1, data.size(), file) == data.size();
    good = std::fclose(file) == 0 && good;
    if (!good) {
        ::DeleteFileW(path);
        return 0;
    }
    // An inline picture uses the drop set by \dn in an object, and resets it so the drop applies
    // to that picture only.
    if (floating) {
        m_sink.ImportInsertFloatingPicture(path, width, height, wrap, left);
    } else {
        m_sink.ImportInsertPicture(path, m_pictureDrop, 0, 0, 1000, 1000);
        m_pictureDrop = 0;
    }
    return 1;
}

// Tracks nested groups against the stack depth at entry. The first \pict is read as an inline
// picture; any later picture's words do nothing, and its hex bytes fall through as ignored text.
int CRtfReader::ReadObject() {
    const size_t level = m_stack.size();
    bool pictured = false;
    for (;;) {
        const int c = GetText();
        if (c < 0) return 0;
        if (c == '{') {
            if (!PushState()) return 0;
        } else if (c == '}') {
            if (m_stack.size() <= level) {
                Unget();  // the object's own group: the main loop closes it
                return 1;
            }
            PopState();
        } else if (c == '\\') {
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            if (cw.word == "dn") {
                m_pictureDrop = cw.hasParam ? cw.param : 0;
            } else if (cw.word == "pict" && !pictured) {
                pictured = true;
                if (!ReadPicture(false, 0, 0, 0, 0)) return 0;
            } else {
                SkipBinary(cw);
            }
        }
    }
}

// Collects the shape's box and wrap words. The first \pict becomes a floating picture, right-left
// wide and bottom-top high (for example, shpleft 100 and shpright 2100 give 2000). After a picture
// or \shprslt, the rest is skipped.
int CRtfReader::ReadShape() {
    const size_t level = m_stack.size();
    int left = 0, top = 0, right = 0, bottom = 0, wr = 0, wrk = 0;
    bool done = false;
    for (;;) {
        // The shape ends with its group, with or without a picture.
        if (m_stack.size() < level) return 1;
        const int c = GetText();
        if (c < 0) return 0;
        if (c == '\\') {
            if (done) {
                SkipGroup();
                continue;
            }
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            const std::string& w = cw.word;
            if (w == "shpleft")
                left = cw.param;
            else if (w == "shptop")
                top = cw.param;
            else if (w == "shpright")
                right = cw.param;
            else if (w == "shpbottom")
                bottom = cw.param;
            else if (w == "shpwr")
                wr = cw.param;
            else if (w == "shpwrk")
                wrk = cw.param;
            else if (w == "pict") {
                // shpwr of 1 or less gives wrap 0. Otherwise shpwrk 1 and 2 give 1 and 2, and any
                // other value gives 3; for example, shpwr 2 with shpwrk 0 gives 3.
                const int wrap = wr <= 1 ? 0 : wrk == 1 ? 1 : wrk == 2 ? 2 : 3;
                if (!ReadPicture(true, right - left, bottom - top, wrap, left)) return 0;
                done = true;
            } else if (w == "sn") {
                SkipGroup();
            } else if (w == "sv") {
                // A property value is dropped up to the next control word or brace, which is left
                // for this loop to handle.
                for (;;) {
                    const int d = GetText();
                    if (d < 0) return 0;
                    if (d == '\\' || d == '{' || d == '}') {
                        Unget();
                        break;
                    }
                }
            } else if (w == "shprslt") {
                done = true;
            } else {
                SkipBinary(cw);
            }
        } else if (c == '{') {
            // Once done, nested groups are skipped together with their brace and are not pushed.
            if (done) {
                SkipGroup();
                Get();
            } else if (!PushState()) {
                return 0;
            }
        } else if (c == '}') {
            if (m_stack.empty()) return 1;
            PopState();
        }
    }
}

// --- Footnotes -------------------------------------------------------------------------------

int CRtfReader::ReadFootnote() {
    // Past 100 footnotes, a note's group is skipped and no number is left. Otherwise only the
    // note's byte range is recorded, to be replayed at the end. The first \fs is clamped to
    // 0..32767, multiplied by 10 and snapped; for example, \fs20 gives SnapFontSize(200).
    if ((int)m_footnotes.size() >= kMaxFootnotes) {
        SkipGroup();
        return 1;
    }
    Footnote note;
    note.start = m_pos;
    const size_t level = m_stack.size();
    bool sized = false;
    for (;;) {
        const int c = GetText();
        if (c < 0) return 0;
        if (c == '\\') {
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            if (cw.word == "fs" && !sized) {
                sized = true;
                note.size = SnapFontSize(std::min(std::max(cw.param, 0), 32767) * 10);
            } else {
                SkipBinary(cw);
            }
        } else if (c == '{') {
            if (!PushState()) return 0;
        } else if (c == '}') {
            // A closing brace at the entry depth ends the note; note.end is that brace's position.
            // With an empty stack the brace is not popped.
            if (m_stack.size() < level || m_stack.empty()) {
                note.end = m_pos - 1;
                break;
            }
            const bool closesNote = m_stack.size() == level;
            PopState();
            if (closesNote) {
                note.end = m_pos - 1;
                break;
            }
        }
    }
    // The reference "(n)" goes into the running text at the footnote's place.
    InsertString(FootnoteNumber(m_footnotes.size()));
    m_footnotes.push_back(note);
    return 1;
}

// Each note's recorded range is replayed through Step as normal text, in a new paragraph.
// hexPending is cleared so that an escape left over from earlier input cannot take the note's
// bytes.
int CRtfReader::InsertFootnotes() {
    for (size_t i = 0; i < m_footnotes.size(); ++i) {
        const Footnote& note = m_footnotes[i];
        m_pos = note.start;
        m_state.hexPending = 0;
        m_sink.ImportEndParagraph();
        const size_t depth = m_stack.size();
        bool first = true;
        // After every control word the note's size is set again, so \fs inside a note does not
        // change its size.
        auto onWord = [&](const ControlWord& cw) -> int {
            if (cw.word == "footnote") return 1;  // no footnotes inside footnotes
            if (!DoControlWord(cw)) return 0;
            m_sink.ImportSetFontSize(note.size);
            return 1;
        };
        // The note's number is inserted at the small size when the first group inside the note's
        // text opens.
        auto onOpen = [&] {
            if (!first) return;
            first = false;
            m_sink.ImportSetFontSize(kFootnoteNumberSize);
            InsertString(FootnoteNumber(i));
            m_sink.ImportSetFontSize(note.size);
        };
        while (m_pos < note.end) {
            const int c = GetText();
            if (c < 0) break;
            if (!Step(c, onWord, onOpen)) return 0;
        }
        while (m_stack.size() > depth) PopState();
    }
    return 1;
}
