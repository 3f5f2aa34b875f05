// The font and colour tables of an RTF export, and the run state the paragraph writer
// carries from run to run. A writer first adds the faces and colours of everything it
// will write, writes both tables into the RTF header, then refers to them by number.
//
// A font's number is its 0-based index in the table; a colour's number is its 1-based
// index, 0 being the automatic colour. A face or colour that was never added is written
// as number 0, and so is every reference through a null table.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "platform/String.h"

struct CRtfFontEntry {
    CString face;
    int32_t latin = 1;  // non-zero: written with a Latin character set; zero: a Chinese face

    bool Matches(const CString& other) const { return face == other; }
    // One line of the font table: family and character set by the flag and the face.
    void Write(FILE* file, int index) const;
};

class CRtfFontTable {
public:
    // Appends the face unless exactly the same face is present (which keeps its flag).
    void AddFont(const CString& face, bool latin);
    // "{\fonttbl", one line per face in order, "}".
    void Write(FILE* file) const;
    // "\f<index>" of the first equal face, "\f0" when there is none.
    void WriteFontRef(FILE* file, const CString& face) const;
    int GetCount() const { return (int)m_entries.size(); }
    const CRtfFontEntry& GetAt(int index) const { return m_entries[index]; }
    int IndexOf(const CString& face) const;

private:
    std::vector<CRtfFontEntry> m_entries;
};

class CRtfColorTable {
public:
    // Appends the colour unless an equal one is present.
    void AddColor(uint32_t colour);
    // "{\colortbl;" and "\red..\green..\blue..;" per colour, then "}" and a line feed.
    void Write(FILE* file) const;
    // "\cf<position>" of the first equal colour, "\cf0" when there is none.
    void WriteColorRef(FILE* file, uint32_t colour) const;
    int GetCount() const { return (int)m_colours.size(); }
    uint32_t GetAt(int index) const { return m_colours[index]; }
    // 1-based position, 0 when absent.
    int PositionOf(uint32_t colour) const;

private:
    std::vector<uint32_t> m_colours;
};

// Null tables write the references of empty tables.
void WriteRtfFontRef(const CRtfFontTable* fonts, FILE* file, const CString& face);
void WriteRtfColorRef(const CRtfColorTable* colours, FILE* file, uint32_t colour);

// What the last run of an export set, so that the next run writes only what changed.
struct CRtfRunState {
    CString face;
    int32_t size = 0;  // twentieths of a point
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t colour = 0;  // resolved to RGB
};
