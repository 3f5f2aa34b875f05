// The font table of an RTF header. A writer adds the face of everything it will write,
// writes the table into the header and then refers to faces by their index (\f0, \f1,
// ...). Latin faces are written with character set 0 and a family chosen from the name
// (Arial: swiss, Courier: modern, others: roman); Chinese faces with character set 134
// as their code page 936 bytes.
//
// A face holding RTF's own delimiters ('\', '{', '}', ';') has them written as \'xx
// escapes, so the table stays well formed for any name.
#pragma once
#include <cstdio>
#include <vector>
#include "platform/String.h"

class CRtfFontEntry {
public:
    CRtfFontEntry(const wchar_t* face, int latin) : m_face(face), m_latin(latin) {}
    virtual ~CRtfFontEntry() = default;

    bool Matches(const wchar_t* face) const { return m_face == face; }
    // The entry's table line, as index `index`.
    void Write(FILE* stream, int index) const;

    const CString& GetFace() const { return m_face; }
    int IsLatin() const { return m_latin; }

private:
    CString m_face;
    int m_latin = 0;
};

class CRtfFontTable {
public:
    CRtfFontTable() = default;
    ~CRtfFontTable();
    CRtfFontTable(const CRtfFontTable&) = delete;
    CRtfFontTable& operator=(const CRtfFontTable&) = delete;

    // Appends the face unless it is already there (the first entry keeps its flag).
    void AddFont(const wchar_t* face, int latin);
    // "{\fonttbl" and one line per face in the order added, then "}".
    void Write(FILE* stream) const;
    // "\f<index>" of the face; "\f0" for a face never added.
    void WriteFontRef(FILE* stream, const wchar_t* face) const;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The face's index; -1 when it was never added.
    int IndexOf(const wchar_t* face) const;
    void RemoveAll();

private:
    std::vector<CRtfFontEntry*> m_entries;
};
