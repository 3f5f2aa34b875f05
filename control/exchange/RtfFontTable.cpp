/*
 * Writes an RTF font table from faces gathered in insertion order and refers to them by their
 * 0-based index. AddFont ignores a face already present and IndexOf finds it by exact comparison.
 * Write numbers each line with its place, so the \f<index> from WriteFontRef points at that line.
 * The table owns its entries and deletes them in RemoveAll, which the destructor calls.
 */
#include "control/exchange/RtfFontTable.h"

#include <string>
#include "control/base/Cp936.h"

namespace {

// The face's code page 936 bytes with RTF's delimiters escaped.
std::string FaceBytes(const CString& face) {
    std::string bytes = WideToCp936(face);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Only these four bytes are escaped. A ';' in a face becomes \'3b, so it cannot end the
        // entry early.
        if (c == '\\' || c == '{' || c == '}' || c == ';') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\'%02x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void CRtfFontEntry::Write(FILE* stream, int index) const {
    std::string face = FaceBytes(m_face);
    const char* format;
    // The Latin flag is tested first, so a non-Latin face is written with set 134 whatever its
    // name.
    if (!m_latin) format = "{\\f%d\\fnil\\fcharset134\\fprq2 %s;}\n";
    else if (m_face.str().find(L"Arial") != std::wstring::npos) format = "{\\f%d\\fswiss\\fprq6\\fcharset0 %s;}\n";
    else if (m_face.str().find(L"Courier") != std::wstring::npos) format = "{\\f%d\\fmodern\\fprq2\\fcharset0 %s;}\n";
    else format = "{\\f%d\\froman\\fprq2\\fcharset0 %s;}\n";
    std::fprintf(stream, format, index, face.c_str());
}

CRtfFontTable::~CRtfFontTable() {
    RemoveAll();
}

void CRtfFontTable::RemoveAll() {
    for (CRtfFontEntry* entry : m_entries) delete entry;
    m_entries.clear();
}

int CRtfFontTable::IndexOf(const wchar_t* face) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->Matches(face)) return static_cast<int>(i);
    return -1;
}

void CRtfFontTable::AddFont(const wchar_t* face, int latin) {
    if (IndexOf(face) < 0) m_entries.push_back(new CRtfFontEntry(face, latin));
}

void CRtfFontTable::Write(FILE* stream) const {
    std::fputs("{\\fonttbl\n", stream);
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i]->Write(stream, static_cast<int>(i));
    std::fputs("}\n", stream);
}

void CRtfFontTable::WriteFontRef(FILE* stream, const wchar_t* face) const {
    int index = IndexOf(face);
    // A face never added maps from -1 to 0.
    std::fprintf(stream, "\\f%d", index < 0 ? 0 : index);
}
