/*
 * Font and colour tables collect unique entries in first-seen order, write them into an RTF
 * header, and later turn a face or colour into its number by an equality lookup. Face names are
 * converted to code page 936 bytes, and any RTF delimiter among those bytes is written as a hex
 * escape.
 */
#include "control/text/RtfTables.h"

#include <string>

#include "control/base/Cp936.h"

namespace {

bool IsRtfDelimiter(char c) {
    return c == '\\' || c == '{' || c == '}' || c == ';';
}

void AppendEscaped(std::string& out, char c) {
    char escape[8];
    snprintf(escape, sizeof escape, "\\'%02x", (unsigned char)c);
    out += escape;
}

// The face's code page 936 bytes with RTF's own delimiters written as \'xx, so that no
// face name can end the entry or the table early. A double-byte character whose second
// byte looks like a delimiter is written escaped as a whole; others stay as they are.
std::string EscapedFace(const CString& face) {
    const std::string bytes = WideToCp936(face);
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A lead byte with a byte after it is taken as a pair. A lead byte at the very end of the
        // string falls through to the single-byte tests.
        if (IsDBCSLeadByteEx(936, (BYTE)c) && i + 1 < bytes.size()) {
            const char trail = bytes[++i];
            // The pair is either escaped in full as \'xx\'xx or copied whole, never split, so a
            // reader still decodes it as one character.
            if (IsRtfDelimiter(trail)) {
                AppendEscaped(out, c);
                AppendEscaped(out, trail);
            } else {
                out += c;
                out += trail;
            }
        } else if (IsRtfDelimiter(c)) {
            AppendEscaped(out, c);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void CRtfFontEntry::Write(FILE* file, int index) const {
    const std::string bytes = EscapedFace(face);
    const char* form;
    // Non-Latin faces get character set 134 and family nil. Latin faces pick their family by
    // whether the name contains Arial or Courier, and all other Latin faces are roman.
    if (!latin)
        form = "{\\f%d\\fnil\\fcharset134\\fprq2 %s;}\n";
    else if (face.Find(L"Arial") >= 0)
        form = "{\\f%d\\fswiss\\fprq6\\fcharset0 %s;}\n";
    else if (face.Find(L"Courier") >= 0)
        form = "{\\f%d\\fmodern\\fprq2\\fcharset0 %s;}\n";
    else
        form = "{\\f%d\\froman\\fprq2\\fcharset0 %s;}\n";
    fprintf(file, form, index, bytes.c_str());
}

void CRtfFontTable::AddFont(const CString& face, bool latin) {
    // An equal face already present keeps its entry and its first flag, whatever flag this call
    // brings.
    if (IndexOf(face) >= 0) return;
    CRtfFontEntry entry;
    entry.face = face;
    entry.latin = latin ? 1 : 0;
    m_entries.push_back(entry);
}

int CRtfFontTable::IndexOf(const CString& face) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Matches(face)) return (int)i;
    return -1;
}

void CRtfFontTable::Write(FILE* file) const {
    fputs("{\\fonttbl\n", file);
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].Write(file, (int)i);
    fputs("}\n", file);
}

void CRtfFontTable::WriteFontRef(FILE* file, const CString& face) const {
    const int index = IndexOf(face);
    // A face that was never added falls back to \f0, whichever face happens to be first in the
    // table.
    fprintf(file, "\\f%d", index < 0 ? 0 : index);
}

void CRtfColorTable::AddColor(uint32_t colour) {
    // Stored positions start at 1, so 0 can only mean absent.
    if (PositionOf(colour) == 0) m_colours.push_back(colour);
}

int CRtfColorTable::PositionOf(uint32_t colour) const {
    for (size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i] == colour) return (int)i + 1;
    return 0;
}

void CRtfColorTable::Write(FILE* file) const {
    // The bare semicolon is entry 0, the automatic colour, which is why positions are 1-based.
    fputs("{\\colortbl;", file);
    for (uint32_t c : m_colours)
        fprintf(file, "\\red%d\\green%d\\blue%d;", (int)(c & 0xFF), (int)((c >> 8) & 0xFF), (int)((c >> 16) & 0xFF));
    fputs("}\n", file);
}

void CRtfColorTable::WriteColorRef(FILE* file, uint32_t colour) const {
    fprintf(file, "\\cf%d", PositionOf(colour));
}

void WriteRtfFontRef(const CRtfFontTable* fonts, FILE* file, const CString& face) {
    if (fonts)
        fonts->WriteFontRef(file, face);
    else
        fputs("\\f0", file);
}

void WriteRtfColorRef(const CRtfColorTable* colours, FILE* file, uint32_t colour) {
    if (colours)
        colours->WriteColorRef(file, colour);
    else
        fputs("\\cf0", file);
}
