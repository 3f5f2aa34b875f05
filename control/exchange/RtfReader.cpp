/*
 * Parses RTF bytes, taken either from a file read whole into memory or from a caller's buffer, and
 * drives an import sink with text, character and paragraph formatting, page settings, tables,
 * pictures, fields and footnotes. Parse reads one byte at a time through Get, and Step routes each
 * byte to the control-word handler, a group push or pop, or a text byte; DoControlWord then
 * dispatches on the word. Group state (bold, italic, underline, colour, font, size, Unicode
 * fallback) is saved on a stack at '{' and restored at '}'. Paragraph settings, the font and
 * colour tables and the open fields live on the reader itself. Text bytes are decoded through the
 * current font's code page, gathering multi-byte characters, and are either sent to the sink or
 * captured as the shown text of a date or hyperlink field.
 */
#include "control/exchange/RtfReader.h"

#include <climits>
#include <cstdio>
#include "control/base/Cp936.h"
#include "control/base/FontSize.h"
#include "control/exchange/ImportSink.h"

namespace {

// The face and size that \plain resets to; the size is in the same unit as \fs values after their
// tenfold scaling.
const wchar_t kPlainFace[] = L"Times New Roman";
constexpr int kPlainSize = 210;

bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// One byte of a single-byte character set as UTF-16 through the system's code page.
wchar_t FromCodePage(UINT codePage, uint8_t byte) {
    wchar_t out = 0;
    char in = static_cast<char>(byte);
    // A byte the code page cannot convert comes back unchanged as its own value.
    if (::MultiByteToWideChar(codePage, 0, &in, 1, &out, 1) != 1) return byte;
    return out;
}

// Text bytes of a face or a character pair through a code page (936 by the shared table).
std::wstring Decode(UINT codePage, const std::string& bytes) {
    // Empty input gives an empty string without calling the system, and code page 936 uses the
    // shared converter rather than the system's.
    if (bytes.empty()) return {};
    if (codePage == 936) return Cp936ToWide(bytes.c_str()).str();
    // The first call measures the UTF-16 length and the second fills the buffer; a failed measure
    // gives an empty string.
    int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out((size_t)n, L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), out.data(), n);
    return out;
}

// Only the four double-byte sets have their own code page here; any other set falls to CP_ACP, the
// system's ANSI page.
UINT CodePageOfCharset(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    default: return CP_ACP;
    }
}

// The code page of a single-byte character set, or 0 when the system has none for it.
UINT SingleByteCodePage(int charset) {
    // MAC_CHARSET and values outside a byte give 0. So does a set TranslateCharsetInfo does not
    // know, or one whose code page is not installed; with TCI_SRCCHARSET the set value itself
    // travels in the pointer argument.
    CHARSETINFO info = {};
    if (charset < 0 || charset > 255 || charset == MAC_CHARSET ||
        !::TranslateCharsetInfo(reinterpret_cast<DWORD*>((uintptr_t)charset), &info, TCI_SRCCHARSET) ||
        !::IsValidCodePage(info.ciACP))
        return 0;
    return info.ciACP;
}

// A single byte of character set 0 (western), 2 (symbol), 177, 204, 186, 161 or another
// single-byte set with a code page; false for a set the reader does not decode. Hebrew,
// Cyrillic, Baltic and Greek bytes that the sets' short tables leave alone (accented
// Greek, the Hebrew letters, Cyrillic punctuation) come through the set's code page.
bool DecodeSingle(int charset, uint8_t b, wchar_t& out) {
    // out starts as the byte itself, so a byte no case changes passes through as the same code
    // point.
    out = b;
    switch (charset) {
    // Sets 0 and DEFAULT_CHARSET return below without the code-page step, so only the listed bytes
    // change.
    case 0:
    case DEFAULT_CHARSET:
        switch (b) {
        case 0x83: out = 0x0192; break;
        case 0x85: out = 0x2026; break;
        case 0x86: out = 0x2020; break;
        case 0x87: out = 0x2021; break;
        case 0x89: out = 0x2030; break;
        case 0x93: out = 0x201C; break;
        case 0x94: out = 0x201D; break;
        case 0x99: out = 0x2122; break;
        case 0x9B: out = 0x203A; break;
        default: break;
        }
        return true;
    // The symbol set maps only 'l' and also returns before the code-page step.
    case 2:
        if (b == 'l') out = 0x25CF;
        return true;
    case 177:
        if (b == 0xA4) out = 0x20AA;
        break;
    case 204:
        // Bytes from 0xC0 up map in one run: 0xC0 gives 0x0410 and 0xC5 gives 0x0415.
        if (b >= 0xC0) out = static_cast<wchar_t>(0x0410 + (b - 0xC0));
        break;
    case 186:
        switch (b) {
        case 0xE2: out = 0x0101; break;
        case 0xE7: out = 0x0113; break;
        case 0xEE: out = 0x012B; break;
        case 0xF4: out = 0x014D; break;
        case 0xFB: out = 0x016B; break;
        default: break;
        }
        break;
    case 161:
        // Two runs shift by 720: 0xC1 (193) becomes 913 (0x391). Bytes outside the runs are left
        // for the code page.
        if ((b >= 0xC1 && b <= 0xD9) || (b >= 0xE1 && b <= 0xF9)) out = static_cast<wchar_t>(b + 720);
        break;
    default: break;
    }
    // Other single-byte sets (Central European 238, Turkish 162, Baltic, Thai, ...), and the
    // bytes above, through their own code page.
    const UINT codePage = SingleByteCodePage(charset);
    // With no system code page, the four sets that have their own tables still count as decoded.
    // Other sets are refused, and EmitByte then drops the byte.
    if (codePage == 0) return charset == 177 || charset == 204 || charset == 186 || charset == 161;
    // Only high bytes the switch left unchanged go through the code page, so the table entries
    // above take precedence.
    if (b >= 0x80 && out == b) out = FromCodePage(codePage, b);
    return true;
}

bool IsDoubleByteCharset(int charset) {
    return charset == 134 || charset == 136 || charset == 128 || charset == 129;
}

bool IsMultiByteCodePage(UINT codePage) {
    // UTF-8 and 936 count as multi-byte without asking the system; other pages are judged by their
    // CPINFO maximum character size.
    if (codePage == CP_UTF8 || codePage == 936) return true;
    CPINFO info = {};
    return ::GetCPInfo(codePage, &info) && info.MaxCharSize > 1;
}

// The number of bytes of the character that starts with lead in codePage (1 for a byte
// that stands alone).
int SequenceLength(UINT codePage, uint8_t lead) {
    if (lead < 0x80) return 1;
    // For example, 0xE4 gives 3 and 0xC3 gives 2, while 0x80 to 0xC1 stand alone.
    if (codePage == CP_UTF8) return lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    // Code page 936 takes every high byte as a lead byte, as the shared table does.
    if (codePage == 936 || ::IsDBCSLeadByteEx(codePage, lead)) return 2;
    return 1;
}

}  // namespace

// Gives the value of one hex digit in either case, or -1, which its callers treat as malformed
// input.
int RtfHexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// --- Input ---------------------------------------------------------------------------------

int CRtfReader::Get() {
    if (m_pos >= m_length) {
        ++m_pos;  // so that Unget after the end stays at the end
        return -1;
    }
    return m_data[m_pos++];
}

int CRtfReader::GetText() {
    int c;
    do {
        // Line breaks carry no text in RTF, so text reads pass over them.
        c = Get();
    } while (c == '\r' || c == '\n');
    return c;
}

void CRtfReader::Unget() {
    if (m_pos > 0) --m_pos;
}

int CRtfReader::ParseFile(const wchar_t* path) {
    // The file is opened in binary mode so line ends and high bytes reach the parser unchanged.
    FILE* f = _wfopen(path, L"rb");
    if (!f) return 0;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // A file that would exceed kMaxFileBytes is refused whole rather than cut short.
        if (bytes.size() + got > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A read error or an oversize file returns 0 before the sink is touched.
    if (failed || tooLarge) return 0;
    m_fileMode = true;
    // File imports start from these page settings, which \paperw, \paperh and the margin words may
    // then override.
    m_sink.ImportSetPageSetup(12240, 15840, 1800, 1800, 1440, 1440);
    // m_data points into the local vector, so it is cleared after parsing, before the vector goes
    // away.
    m_data = bytes.data();
    m_length = bytes.size();
    m_pos = 0;
    int result = ParseAndAddFootnotes();
    m_data = nullptr;
    return result;
}

int CRtfReader::ParseMemory(const void* data, size_t length) {
    m_fileMode = false;
    m_data = static_cast<const uint8_t*>(data);
    // A null buffer is parsed as empty whatever length was passed. Margin words are ignored in
    // this mode.
    m_length = data ? length : 0;
    m_pos = 0;
    int result = ParseAndAddFootnotes();
    m_data = nullptr;
    return result;
}

int CRtfReader::ParseAndAddFootnotes() {
    // Footnotes gathered during Parse are inserted only after the whole body succeeded; a failed
    // parse inserts none.
    m_footnotes.clear();
    m_rowSkip = 0;
    if (!Parse()) return 0;
    return InsertFootnotes();
}

// --- Tokens and groups -----------------------------------------------------------------

bool CRtfReader::ReadControlWord(ControlWord& cw) {
    // A non-letter after the backslash is a one-character control symbol, such as \' or \*, and
    // takes no parameter.
    cw = ControlWord();
    int c = Get();
    if (c < 0) return false;
    if (!IsLetter(c)) {
        cw.word.assign(1, static_cast<char>(c));
        return true;
    }
    while (IsLetter(c)) {
        // A word longer than kMaxWordLetters fails the parse.
        if ((int)cw.word.size() >= kMaxWordLetters) return false;
        cw.word += static_cast<char>(c);
        c = Get();
    }
    bool negative = false;
    if (c == '-') {
        negative = true;
        c = Get();
    }
    if (IsDigit(c)) {
        long long value = 0;
        int digits = 0;
        while (IsDigit(c)) {
            if (++digits > kMaxNumberDigits) return false;
            // Accumulation stops once the value reaches INT_MAX. The long long absorbs the last
            // multiplication and the clamp below brings it back, so 3000000000 becomes 2147483647,
            // or -2147483647 with a minus.
            if (value < INT_MAX) value = value * 10 + (c - '0');
            c = Get();
        }
        if (value > INT_MAX) value = INT_MAX;
        cw.hasParam = true;
        cw.param = negative ? -static_cast<int>(value) : static_cast<int>(value);
    }
    // A space, CR or LF ends the word and is consumed; any other character belongs to what follows
    // and is put back. At the end of input the Unget only undoes Get's extra step.
    if (c != ' ' && c != '\r' && c != '\n') Unget();
    return true;
}

bool CRtfReader::PushState() {
    // Nesting deeper than kMaxGroupDepth fails the parse.
    if ((int)m_stack.size() >= kMaxGroupDepth) return false;
    m_stack.push_back(m_state);
    m_state.hexPending = 0;
    m_state.fallback = 0;
    m_state.skip = 0;
    return true;
}

void CRtfReader::PopState() {
    // An unmatched '}' is ignored.
    if (m_stack.empty()) return;
    const GroupState outer = m_stack.back();
    m_stack.pop_back();
    const GroupState inner = m_state;
    m_state = outer;
    // Fallback counts and pending skips never carry out of a group.
    m_state.fallback = 0;
    m_state.skip = 0;
    // The enclosing group's size and face apply again.
    if (inner.size != outer.size) m_sink.ImportSetFontSize(outer.size);
    if (inner.font != outer.font && outer.font >= 0) m_sink.ImportSetFontFace(m_fonts[outer.font].face.c_str());
    // Closing a group may end a field's result or the field itself.
    if (!m_fields.empty()) CloseFields();
}

void CRtfReader::SkipGroup() {
    // Depth starts at 1 because the group's '{' was consumed before the destination word. An
    // escaped character is skipped together with its backslash, so \{ and \} do not change the
    // depth.
    int depth = 1;
    for (;;) {
        int c = Get();
        // Input that ends inside the group simply stops the skip.
        if (c < 0) return;
        if (c == '\\') {
            Get();
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}' && --depth < 1) {
            Unget();  // the main loop closes the group itself
            return;
        }
    }
}

int CRtfReader::Parse() {
    m_stack.clear();
    m_state = GroupState();
    m_fonts.clear();
    m_colors.clear();
    m_fields.clear();
    // Each parse starts with a lead byte expected, no partial character and no document code page.
    m_expectLead = 1;
    m_pendingBytes.clear();
    m_codePage = 0;
    for (;;) {
        int c = GetText();
        if (c < 0) break;
        // Any handler returning 0 aborts the whole parse with 0.
        if (!Step(c, [this](const ControlWord& cw) { return DoControlWord(cw); })) return 0;
    }
    // Fields still open at the end of the input keep what they showed.
    for (auto field = m_fields.rbegin(); field != m_fields.rend(); ++field)
        if (!field->placed && field->resultDepth != 0) PlaceField(*field);
    m_fields.clear();
    return 1;
}

// Taking the handlers as arguments lets a caller route control words its own way and act right
// after a group opens.
int CRtfReader::Step(int c, const std::function<int(const ControlWord&)>& onWord, const std::function<void()>& onOpen) {
    if (c == '\\') {
        ControlWord cw;
        if (!ReadControlWord(cw)) return 0;
        return onWord(cw);
    }
    if (c == '{') {
        if (!PushState()) return 0;
        if (onOpen) onOpen();
        return 1;
    }
    if (c == '}') {
        PopState();
        return 1;
    }
    // Any other byte is text, or the second digit pair of a \' escape.
    return TakeTextByte(c) ? 1 : 0;
}

bool CRtfReader::SkipBinary(const ControlWord& cw) {
    if (cw.word != "bin") return false;
    // Binary data: skipped as it stands, never read as RTF.
    const size_t count = cw.hasParam && cw.param > 0 ? (size_t)cw.param : 0;
    m_pos = std::min(m_length, m_pos + count);
    return true;
}

bool CRtfReader::TakeTextByte(int c) {
    if (!m_state.hexPending) {
        EmitByte(c);
        return true;
    }
    // c is the first hex digit and the second is read here, so \'e9 yields 14*16+9 = 233. A bad
    // digit fails the parse.
    int high = RtfHexValue(c);
    int low = RtfHexValue(GetText());
    if (high < 0 || low < 0) return false;
    m_state.hexPending = 0;
    EmitByte(high * 16 + low);
    return true;
}

// --- Control words ---------------------------------------------------------------------

int CRtfReader::DoControlWord(const ControlWord& cw) {
    const std::string& w = cw.word;
    const int n = cw.param;
    auto is = [&](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (w == word) return true;
        return false;
    };

    if (w == "'") {
        // The two hex digits arrive as ordinary characters, and TakeTextByte joins them.
        m_state.hexPending = 1;
    } else if (w == "*") {
        // Only a \* followed by a control word starts an ignorable destination; anything else is
        // put back.
        int c = GetText();
        if (c == '\\') {
            ControlWord destination;
            if (!ReadControlWord(destination)) return 0;
            if (destination.word == "fldinst") return ReadFieldInstruction();
            // A destination this reader knows is read even when marked as one that readers
            // without it may skip: current writers mark their footnotes so.
            if (destination.word == "footnote") return DoControlWord(destination);
            // Other ignorable destinations are passed over up to their closing brace.
            SkipGroup();
        } else {
            Unget();
        }
    } else if (w == "\\" || w == "{" || w == "}") {
        // Escaped delimiters are literal text.
        EmitByte(w[0]);
    } else if (w == "_") {
        EmitByte('-');
    } else if (w == "ansicpg") {
        // Text of fonts that name no character set of their own is in this code page; one
        // the system does not have leaves the fonts' own sets in charge.
        m_codePage = cw.hasParam && n > 0 && (n == 936 || ::IsValidCodePage((UINT)n)) ? (UINT)n : 0;
    } else if (w == "b") {
        // \b or \i with no number turns the style on, \b0 turns it off, and any other number is
        // stored as given.
        m_state.bold = cw.hasParam ? n : 1;
    } else if (w == "i") {
        m_state.italic = cw.hasParam ? n : 1;
    } else if (w == "ul") {
        // Underline kinds are 0 none, 1 single, 2 for the next group of words and 3 for the group
        // before it.
        m_state.underline = (cw.hasParam && n == 0) ? 0 : 1;
    } else if (is({"uld", "uldash", "uldashd", "uldashdd"})) {
        m_state.underline = 3;
    } else if (is({"uldb", "ulwave", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                   "ululdbwave"})) {
        m_state.underline = 2;
    } else if (is({"ulldash", "ulw"})) {
        m_state.underline = 1;
    } else if (w == "ulnone") {
        m_state.underline = 0;
    } else if (w == "cf") {
        const int index = cw.hasParam ? n : 0;
        // An index outside the colour table, including one read before \colortbl, gives colour 0.
        m_state.colour = (index >= 0 && index < (int)m_colors.size()) ? m_colors[index] : 0;
    } else if (w == "f") {
        // \f names a font by its table number, not its place. An unknown number leaves no font,
        // and EnsureFont later takes the entry numbered 0.
        m_state.font = -1;
        for (size_t i = 0; i < m_fonts.size() && cw.hasParam; ++i) {
            if (m_fonts[i].number == n) {
                m_state.font = (int)i;
                m_sink.ImportSetFontFace(m_fonts[i].face.c_str());
                break;
            }
        }
    } else if (w == "fs") {
        // Half-points are clamped to 0..32767 and scaled by ten before snapping, so \fs24 gives
        // SnapFontSize(240).
        const int halfPoints = cw.hasParam ? std::min(std::max(n, 0), 32767) : 0;
        m_state.size = SnapFontSize(halfPoints * 10);
        m_sink.ImportSetFontSize(m_state.size);
    } else if (w == "plain") {
        // Resets the sink and the group's styles together, but leaves the current font index and
        // the Unicode fallback as they are.
        m_sink.ImportSetCharFormat(kPlainFace, kPlainSize, 0, 0, 0, 0);
        m_state.bold = m_state.italic = m_state.underline = 0;
        m_state.colour = 0;
        m_state.size = kPlainSize;
    } else if (w == "fi") {
        // Indents reach the sink only at the next paragraph end, through m_paraPending.
        m_firstIndent = n;
        m_paraPending = 1;
    } else if (w == "li") {
        m_leftIndent = n;
        m_paraPending = 1;
    } else if (w == "ri") {
        m_rightIndent = n;
        m_paraPending = 1;
    } else if (w == "ql") {
        m_alignment = 1;
    } else if (w == "qr") {
        m_alignment = 2;
    } else if (w == "qc") {
        m_alignment = 3;
    } else if (w == "qj") {
        m_alignment = 4;
    } else if (w == "pard") {
        // \pard clears the pending flag and the first and left indents; the right indent and the
        // alignment stay.
        m_paraPending = 0;
        m_firstIndent = 0;
        m_leftIndent = 0;
    } else if (w == "par" || w == "line" || w == "nestcell") {
        // The cells of a table inside a cell come in as paragraphs of the outer cell.
        EndParagraph();
    } else if (w == "page") {
        // \page ends the paragraph without applying pending paragraph settings.
        m_sink.ImportEndParagraph();
    } else if (w == "tab") {
        EmitByte(9);
    } else if (w == "bullet") {
        InsertString(L"\x2022");
    } else if (w == "~") {
        // A non-breaking space still parts the words around it.
        InsertString(L"\x00A0");
    } else if (is({"lquote", "rquote", "ldblquote", "rdblquote"})) {
        const wchar_t ch = w == "lquote" ? 0x2018 : w == "rquote" ? 0x2019 : w == "ldblquote" ? 0x201C : 0x201D;
        const wchar_t text[2] = {ch, 0};
        InsertString(text);
        // An inserted character ends any half-read multi-byte character.
        m_expectLead = 1;
    } else if (w == "emdash") {
        InsertString(L"\xFF0D");
        m_expectLead = 1;
    } else if (w == "endash") {
        EmitByte('-');
    } else if (w == "emspace" || w == "enspace") {
        EmitByte(' ');
    } else if (w == "u") {
        const wchar_t text[2] = {static_cast<wchar_t>(static_cast<uint16_t>(n)), 0};
        InsertString(text);
        if (m_state.fallback == 0) m_state.fallback = 1;
        m_state.skip = m_state.fallback;
    } else if (w == "uc") {
        m_state.fallback = std::max(n, 0);
    } else if (w == "paperw") {
        m_sink.ImportSetPageWidth(n);
    } else if (w == "paperh") {
        m_sink.ImportSetPageHeight(n);
    } else if (is({"margl", "margr", "margt", "margb"})) {
        // Margins are taken only in file mode.
        if (m_fileMode) {
            if (w == "margl")
                m_sink.ImportSetMarginLeft(n);
            else if (w == "margr")
                m_sink.ImportSetMarginRight(n);
            else if (w == "margt")
                m_sink.ImportSetMarginTop(n);
            else
                m_sink.ImportSetMarginBottom(n);
        }
    } else if (w == "fonttbl") {
        return ReadFontTable();
    } else if (w == "colortbl") {
        return ReadColorTable();
    } else if (is({"stylesheet", "info", "header", "headerl", "headerr", "footer", "footerl", "footerr", "listtable",
                   "pntxta", "pntxtb", "fchars", "lchars"})) {
        SkipGroup();
    } else if (w == "trowd") {
        // While m_rowSkip is positive, a \trowd only counts it down. Otherwise a table that
        // ScanTable accepts is read by ReadTable, and a failure there fails the parse.
        if (m_rowSkip > 0) {
            --m_rowSkip;
        } else if (ScanTable() && !ReadTable()) {
            return 0;
        }
        // Every \trowd leaves justified alignment set.
        m_alignment = 4;
    } else if (w == "pict") {
        return ReadPicture(false, 0, 0, 0, 0);
    } else if (w == "object") {
        return ReadObject();
    } else if (w == "shp") {
        return ReadShape();
    } else if (w == "footnote") {
        return ReadFootnote();
    } else if (w == "field") {
        // Fields beyond kMaxFieldNesting are not tracked.
        if ((int)m_fields.size() < kMaxFieldNesting) {
            Field field;
            // This is the group depth at \field, inside the field's own group; CloseFields and the
            // result and instruction checks compare against it.
            field.depth = m_stack.size();
            m_fields.push_back(field);
        }
    } else if (w == "fldinst") {
        return ReadFieldInstruction();
    } else if (w == "fldrslt") {
        // Only the first \fldrslt sitting directly inside the innermost field's group marks where
        // its shown text starts.
        if (!m_fields.empty() && m_fields.back().resultDepth == 0 && m_stack.size() == m_fields.back().depth + 1)
            m_fields.back().resultDepth = m_stack.size();
    } else if (w == "dn") {
        m_pictureDrop = cw.hasParam ? n : 0;
    } else {
        // Unknown words are ignored, except that \bin's binary bytes are skipped.
        SkipBinary(cw);
    }
    return 1;
}

void CRtfReader::EndParagraph() {
    // A field whose shown text runs on into another paragraph is placed before the mark;
    // the rest of its text stays ordinary text.
    if (FieldCapture()) PlaceField(m_fields.back());
    if (m_paraPending) {
        // The first-line indent goes to the sink as an absolute position, so \li720\fi-360 gives
        // 360 and 720.
        m_sink.ImportSetParagraphFormat(m_leftIndent + m_firstIndent, m_leftIndent, m_rightIndent, m_alignment);
        m_paraPending = 0;
    }
    m_sink.ImportEndParagraph();
}

// --- Text ----------------------------------------------------------------------------------

UINT CRtfReader::TextCodePage(const CRtfFontDef& font) const {
    // A font without a set of its own (or the default set) follows the document's code page,
    // and so does every Western font of a document written in UTF-8.
    const bool documentsOwn =
        !font.charsetGiven || font.charset == DEFAULT_CHARSET || (font.charset == 0 && m_codePage == CP_UTF8);
    // A font that defers to the document uses \ansicpg when one was given; without it, the font's
    // own set decides.
    if (documentsOwn && m_codePage) return m_codePage;
    if (IsDoubleByteCharset(font.charset)) return CodePageOfCharset(font.charset);
    // 0 means the byte is decoded by the font's character set alone.
    return 0;
}

bool CRtfReader::EnsureFont() {
    // A font set by \f stays. Otherwise the first entry numbered 0 becomes current, and with no
    // such entry the text is dropped.
    if (m_state.font >= 0) return true;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].number == 0) {
            m_state.font = (int)i;
            m_sink.ImportSetFontFace(m_fonts[i].face.c_str());
            return true;
        }
    }
    return false;
}

void CRtfReader::InsertString(const wchar_t* text) {
    if (!EnsureFont()) return;
    // Inside a date or hyperlink result, the text is kept for the field instead of reaching the
    // sink.
    if (std::wstring* shown = FieldCapture()) {
        *shown += text;
        return;
    }
    const wchar_t* face = m_fonts[m_state.font].face.c_str();
    m_sink.ImportInsertText(face, face, text);
}

void CRtfReader::EmitByte(int value) {
    if (m_state.skip > 0) {
        --m_state.skip;
        return;
    }
    const uint8_t b = static_cast<uint8_t>(value);
    // Control bytes are dropped except 8, 9, 10 and 13.
    if (b <= 7 || b == 11 || b == 12 || (b >= 14 && b <= 31)) return;
    // Character formatting goes to the sink with every byte that passes the filter, before the
    // font check.
    m_sink.ImportSetBold(m_state.bold);
    m_sink.ImportSetItalic(m_state.italic);
    m_sink.ImportSetUnderline(m_state.underline);
    m_sink.ImportSetColor(m_state.colour);
    if (!EnsureFont()) return;
    const CRtfFontDef& font = m_fonts[m_state.font];
    std::wstring text;
    const UINT codePage = TextCodePage(font);
    if (codePage && IsMultiByteCodePage(codePage)) {
        // A character of several bytes is gathered until its last byte.
        if (m_expectLead) m_pendingBytes.clear();
        if (m_pendingBytes.empty()) {
            // Under 936 a lead byte 0xD6 gives length 2, so the next byte completes the character;
            // under UTF-8, 0xE4 waits for two more bytes.
            const int length = SequenceLength(codePage, b);
            if (length > 1) {
                m_pendingBytes.assign(1, static_cast<char>(b));
                m_pendingLength = length;
                m_expectLead = 0;
                return;
            }
            if (b < 0x80)
                text.assign(1, static_cast<wchar_t>(b));
            else
                text = Decode(codePage, std::string(1, static_cast<char>(b)));
        } else {
            m_pendingBytes += static_cast<char>(b);
            if ((int)m_pendingBytes.size() < m_pendingLength) return;
            text = Decode(codePage, m_pendingBytes);
            // At most two UTF-16 units are kept, which is enough for one surrogate pair.
            if (text.size() > 2) text.resize(2);
            m_pendingBytes.clear();
            m_expectLead = 1;
        }
    } else if (codePage && codePage != 1252) {
        text.assign(1, b < 0x80 ? static_cast<wchar_t>(b) : FromCodePage(codePage, b));
    } else {
        wchar_t ch;
        // 1252 and fonts with no code page use the built-in tables, with 1252 decoded as set 0. A
        // set that DecodeSingle refuses drops the byte.
        if (!DecodeSingle(codePage == 1252 ? 0 : font.charset, b, ch)) return;
        text.assign(1, ch);
    }
    if (text.empty()) return;
    if (std::wstring* shown = FieldCapture())
        *shown += text;
    else
        m_sink.ImportInsertText(font.face.c_str(), font.face.c_str(), text.c_str());
}

// --- Fields --------------------------------------------------------------------------------

int CRtfReader::ReadFieldInstruction() {
    std::wstring instruction;
    int depth = 1;
    int skip = 0;  // fallback bytes after a \u
    auto take = [&](wchar_t ch) {
        if (skip > 0)
            --skip;
        else
            instruction += ch;
    };
    // Collects the instruction up to the closing brace of its group. Text inside nested groups and
    // escaped characters are kept, and other control words are dropped.
    for (;;) {
        const int c = GetText();
        if (c < 0) break;
        if (c == '\\') {
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            if (cw.word == "\\" || cw.word == "{" || cw.word == "}") {
                take((wchar_t)cw.word[0]);
            } else if (cw.word == "'") {
                const int high = RtfHexValue(GetText());
                const int low = RtfHexValue(GetText());
                if (high < 0 || low < 0) return 0;
                // Hex escapes in an instruction are read through the system ANSI code page, not
                // the font's.
                take(FromCodePage(CP_ACP, (uint8_t)(high * 16 + low)));
            } else if (cw.word == "u") {
                take((wchar_t)(uint16_t)cw.param);
                skip = m_state.fallback > 0 ? m_state.fallback : 1;
            } else {
                SkipBinary(cw);
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                Unget();  // the main loop closes the group
                break;
            }
        } else {
            take((wchar_t)(uint8_t)c);
        }
    }
    // Only the instruction of the field whose group holds it directly counts.
    if (!m_fields.empty() && m_stack.size() == m_fields.back().depth + 1)
        m_fields.back().what = ClassifyImportField(instruction);
    return 1;
}

std::wstring* CRtfReader::FieldCapture() {
    if (m_fields.empty()) return nullptr;
    Field& field = m_fields.back();
    // Capture covers the \fldrslt group and anything nested in it, until the field is placed.
    if (field.placed || field.resultDepth == 0 || m_stack.size() < field.resultDepth) return nullptr;
    // Only date and hyperlink fields are replaced; the results of other fields pass through as
    // text.
    if (field.what.kind != ImportFieldKind::date && field.what.kind != ImportFieldKind::hyperlink) return nullptr;
    return &field.shown;
}

void CRtfReader::PlaceField(Field& field) {
    // The field is marked placed first so it is placed at most once; other kinds simply stop
    // capturing.
    field.placed = true;
    if (field.what.kind == ImportFieldKind::date) {
        m_sink.ImportInsertDateField();
    } else if (field.what.kind == ImportFieldKind::hyperlink) {
        // A link that showed nothing shows its address.
        const std::wstring& shown = field.shown.empty() ? field.what.address : field.shown;
        m_sink.ImportInsertHyperlink(shown.c_str(), field.what.address.c_str());
    }
}

void CRtfReader::CloseFields() {
    while (!m_fields.empty()) {
        Field& field = m_fields.back();
        // Leaving the result places the field. Leaving the field's own group also pops it, and the
        // loop then checks the next outer field.
        const bool resultClosed = field.resultDepth != 0 && m_stack.size() < field.resultDepth;
        const bool fieldClosed = m_stack.size() < field.depth;
        if (!resultClosed && !fieldClosed) return;
        if (!field.placed) PlaceField(field);
        if (!fieldClosed) return;
        m_fields.pop_back();
    }
}

// --- Font and colour tables ---------------------------------------------------------------

int CRtfReader::ReadFontTable() {
    // The first entry may follow \fonttbl directly, without braces of its own.
    int c = GetText();
    if (c == '\\') {
        Unget();
        if (!ReadFontEntry(false)) return 0;
    } else {
        Unget();
    }
    for (;;) {
        c = GetText();
        if (c < 0) return 1;
        if (c == '}') {
            Unget();  // the main loop closes the table's group
            return 1;
        }
        // Characters between entries other than braces are ignored.
        if (c == '{' && !ReadFontEntry(true)) return 0;
    }
}

int CRtfReader::ReadFontEntry(bool braced) {
    // Tokens: skip spaces and line breaks; a control word, a brace or a text character.
    struct Token {
        enum Kind { End, Open, Close, Word, Char } kind = End;
        ControlWord cw;
        int ch = 0;
    };
    auto next = [&](Token& t) -> bool {
        t = Token();
        int c;
        do {
            c = GetText();
        } while (c == ' ' || c == '\t');
        if (c < 0) return true;
        if (c == '{')
            t.kind = Token::Open;
        else if (c == '}')
            t.kind = Token::Close;
        else if (c == '\\') {
            t.kind = Token::Word;
            return ReadControlWord(t.cw);
        } else {
            t.kind = Token::Char;
            t.ch = c;
        }
        return true;
    };
    static const char* const kFamilies[] = {"fnil",    "froman", "fswiss", "fmodern",
                                            "fscript", "fdecor", "ftech",  "fbidi"};

    CRtfFontDef font;
    Token t;
    // Theme fonts name their role (\flomajor, \fhiminor, ...) before their number.
    do {
        // Words before \f<n> are passed over; reaching a non-word or the end first fails the
        // entry.
        if (!next(t) || t.kind != Token::Word) return 0;
    } while (t.cw.word != "f" || !t.cw.hasParam);
    font.number = t.cw.param;

    int depth = 0;
    if (!next(t)) return 0;
    // Only the first word after the number is checked against the families, and it is consumed
    // either way; \froman sets family 1.
    if (t.kind == Token::Word) {
        for (int i = 0; i < 8; ++i)
            if (t.cw.word == kFamilies[i]) font.family = i;
        if (!next(t)) return 0;
    }
    for (;;) {
        // Input that ends before the face fails the entry.
        if (t.kind == Token::End) return 0;
        if (t.kind == Token::Open) {
            // Nested groups raise the depth, so their text is passed over; a face starts only at
            // depth 0.
            ++depth;
        } else if (t.kind == Token::Close) {
            if (--depth < 0) return 0;  // the entry ended without a face
        } else if (t.kind == Token::Word) {
            if (t.cw.word == "fcharset") {
                font.charset = t.cw.param;
                font.charsetGiven = true;
            } else if (t.cw.word == "panose") {
                // \panose carries twenty hex digits, which are read off so they are not taken as
                // the face; only spaces may sit between them.
                for (int digits = 0; digits < 20;) {
                    int c = GetText();
                    if (c < 0) return 0;
                    if (RtfHexValue(c) >= 0)
                        ++digits;
                    else if (c != ' ')
                        return 0;
                }
            } else if (t.cw.word == "'" && depth <= 0) {
                break;  // a face that starts with an escaped byte
            }
        } else if (t.kind == Token::Char && depth <= 0) {
            break;
        }
        if (!next(t)) return 0;
    }

    // The face up to ';', '}' or '{'.
    std::string bytes;
    auto take = [&](int byte) {
        // Face bytes past 255 are dropped.
        if (bytes.size() < 255) bytes += static_cast<char>(byte);
    };
    auto hexByte = [&]() -> int {
        int high = RtfHexValue(GetText());
        int low = RtfHexValue(GetText());
        return (high < 0 || low < 0) ? -1 : high * 16 + low;
    };
    int end = 0;
    if (t.kind == Token::Char) {
        if (t.ch == ';')
            end = ';';  // an entry without a face
        else
            take(t.ch);
    } else {
        int byte = hexByte();
        if (byte < 0) return 0;
        take(byte);
    }
    while (!end) {
        int c = GetText();
        if (c < 0) return 0;
        if (c == ';' || c == '}' || c == '{') {
            end = c;
            break;
        }
        if (c == '\\') {
            int d = Get();
            if (d == '\'') {
                int byte = hexByte();
                if (byte < 0) return 0;
                take(byte);
            } else if (d >= 0) {
                take(d);  // the backslash is dropped
            }
            continue;
        }
        take(c);
    }

    // The rest of the entry, through its own closing brace.
    int level = depth + (end == '{' ? 1 : end == '}' ? -1 : 0);
    if (braced) {
        while (level >= 0) {
            int c = Get();
            if (c < 0) return 0;
            if (c == '\\') {
                Get();
                continue;
            }
            if (c == '{') ++level;
            if (c == '}') --level;
        }
    } else if (end == '}') {
        Unget();  // the table's own brace
    }

    const UINT faceCodePage = TextCodePage(font);
    // The face is decoded with the code page its text uses, else with its set's code page, falling
    // back to CP_ACP.
    font.face = Decode(faceCodePage ? faceCodePage : CodePageOfCharset(font.charset), bytes);
    // Faces are kept to 256 UTF-16 units.
    if (font.face.size() > 256) font.face.resize(256);
    // Entries stay in table order, and \f looks them up by number.
    m_fonts.push_back(font);
    return 1;
}

int CRtfReader::ReadColorTable() {
    for (;;) {
        int c = GetText();
        if (c < 0) return 0;
        if (c == ' ') continue;
        if (c == ';') {
            // A bare ';' is an automatic entry stored as 0, so with the usual leading ';' the
            // first real colour is \cf1.
            m_colors.push_back(0);
            continue;
        }
        if (c == '}') {
            Unget();
            return 1;
        }
        // Anything else between entries fails the table.
        if (c != '\\') return 0;
        // An entry: its red, green and blue once each, ended by ';'. Other words in it
        // (theme colours, tints and shades that newer writers add) are passed over.
        int rgb[3] = {-1, -1, -1};
        int found = 0;
        for (;;) {
            ControlWord cw;
            if (!ReadControlWord(cw)) return 0;
            const int slot = cw.word == "red" ? 0 : cw.word == "green" ? 1 : cw.word == "blue" ? 2 : -1;
            if (slot >= 0) {
                // A channel without a value, or one given twice, fails the table.
                if (!cw.hasParam || rgb[slot] >= 0) return 0;
                // Values are clamped to 0..255, so \red300 gives 255.
                rgb[slot] = std::min(std::max(cw.param, 0), 255);
                ++found;
            }
            int after = GetText();
            while (after == ' ') after = GetText();
            if (after == ';') break;
            if (after != '\\') return 0;
        }
        if (found == 0) {
            m_colors.push_back(0);  // the automatic colour, under a theme's name
            continue;
        }
        // An entry with some but not all three channels fails the table.
        if (found != 3) return 0;
        m_colors.push_back(RGB(rgb[0], rgb[1], rgb[2]));
    }
}
