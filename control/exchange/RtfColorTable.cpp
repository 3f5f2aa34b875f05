/*
 * Keeps the distinct colours a writer will use, in the order first added, and writes them as an
 * RTF colour table. A colour is then referred to by its 1-based place, since the table's leading
 * ';' leaves place 0 to the automatic colour. The table owns its entries and deletes them in
 * RemoveAll.
 */
#include "control/exchange/RtfColorTable.h"

void CRtfColorEntry::Write(FILE* stream) const {
    std::fprintf(stream, "\\red%d\\green%d\\blue%d;", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
}

CRtfColorTable::~CRtfColorTable() {
    RemoveAll();
}

void CRtfColorTable::RemoveAll() {
    for (CRtfColorEntry* entry : m_entries) delete entry;
    m_entries.clear();
}

int CRtfColorTable::RefOf(COLORREF color) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->Matches(color)) return static_cast<int>(i) + 1;
    return 0;
}

void CRtfColorTable::AddColor(COLORREF color) {
    if (RefOf(color) == 0) m_entries.push_back(new CRtfColorEntry(color));
}

void CRtfColorTable::Write(FILE* stream) const {
    std::fputs("{\\colortbl;", stream);
    for (const CRtfColorEntry* entry : m_entries) entry->Write(stream);
    std::fputs("}\n", stream);
}

void CRtfColorTable::WriteColorRef(FILE* stream, COLORREF color) const {
    std::fprintf(stream, "\\cf%d", RefOf(color));
}
