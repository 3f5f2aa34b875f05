// The colour table of an RTF header. Colours are referred to by their 1-based place in
// the table (\cf1, \cf2, ...); \cf0 is the automatic colour, also used for a colour that
// was never added.
#pragma once
#include <windows.h>
#include <cstdio>
#include <vector>

class CRtfColorEntry {
public:
    explicit CRtfColorEntry(COLORREF color) : m_color(color) {}
    virtual ~CRtfColorEntry() = default;

    bool Matches(COLORREF color) const { return m_color == color; }
    // "\red<r>\green<g>\blue<b>;"
    void Write(FILE* stream) const;
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
};

class CRtfColorTable {
public:
    CRtfColorTable() = default;
    ~CRtfColorTable();
    CRtfColorTable(const CRtfColorTable&) = delete;
    CRtfColorTable& operator=(const CRtfColorTable&) = delete;

    // Appends the colour unless an equal one is there.
    void AddColor(COLORREF color);
    // "{\colortbl;" then one entry per colour, then "}" and a line end.
    void Write(FILE* stream) const;
    // "\cf<place>" of the colour; "\cf0" for a colour never added.
    void WriteColorRef(FILE* stream, COLORREF color) const;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The colour's 1-based place; 0 when it was never added.
    int RefOf(COLORREF color) const;
    void RemoveAll();

private:
    std::vector<CRtfColorEntry*> m_entries;
};
