/*
 * Keeps owned copies of character formats in index order, with a multimap from each format's hash
 * to its index, so a format can be found by value and written as a small index. Append is the only
 * step that grows the list, and it fills the vector and the multimap together, so Find, Add and
 * IndexOf see the same indexes. DeleteAll empties both and resets the last-found cache. Load
 * registers each format through Add or Append, depending on the record version. Store writes the
 * formats back in index order.
 */
#include "control/text/CharFormatList.h"

#include <functional>
#include <string_view>

#include "platform/Archive.h"

size_t CCharFormatList::HashOf(const CCharFormat& format) {
    // The face is hashed over its stored length, so it does not depend on a terminator.
    size_t h = std::hash<std::wstring_view>()(std::wstring_view(format.face.GetString(), format.face.GetLength()));
    // The remaining fields are packed into one word so they can be hashed with one call. Fields
    // wider than 8 bits may overlap, but that only costs a collision, because Find still compares
    // the formats for equality.
    const uint64_t rest = (uint64_t)(uint16_t)format.size | (uint64_t)format.letterItalic << 16 |
                          (uint64_t)format.bold << 24 | (uint64_t)format.italic << 32 |
                          (uint64_t)format.underline << 40;
    for (uint64_t v : {rest, (uint64_t)format.colour})
        h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

void CCharFormatList::Append(const CCharFormat& format) {
    m_formats.push_back(new CCharFormat(format));
    m_byHash.emplace(HashOf(format), (int)m_formats.size() - 1);
}

void CCharFormatList::Add(const CCharFormat& format) {
    if (Find(format) < 0) Append(format);
}

int CCharFormatList::Find(const CCharFormat& format) const {
    if (m_lastFound >= 0 && *m_formats[m_lastFound] == format) return m_lastFound;
    // Older documents may hold equal formats more than once: the first of them counts.
    int found = -1;
    auto range = m_byHash.equal_range(HashOf(format));
    for (auto it = range.first; it != range.second; ++it)
        if ((found < 0 || it->second < found) && *m_formats[it->second] == format) found = it->second;
    if (found >= 0) m_lastFound = found;
    return found;
}

int CCharFormatList::IndexOf(const CCharFormat& format) {
    int index = Find(format);
    if (index >= 0) return index;
    Append(format);
    return (int)m_formats.size() - 1;
}

CCharFormat CCharFormatList::GetFormatOrDefault(int index) const {
    if (index < 0 || index >= GetCount()) return CCharFormat();
    return *m_formats[index];
}

void CCharFormatList::DeleteAll() {
    while (!m_formats.empty()) {
        delete m_formats.back();
        m_formats.pop_back();
    }
    m_byHash.clear();
    m_lastFound = -1;
}

void CCharFormatList::Load(CArchive& ar, int version, int documentFileVersion) {
    INT32 count = 0;
    ar >> count;
    bool keepDuplicates = version == 1 && documentFileVersion == 3;
    for (INT32 i = 0; i < count; ++i) {
        CCharFormat format;
        format.Load(ar, version, documentFileVersion);
        if (keepDuplicates)
            Append(format);
        else
            Add(format);
    }
}

void CCharFormatList::Store(CArchive& ar, int version) const {
    ar << (INT32)m_formats.size();
    for (const CCharFormat* format : m_formats) format->Store(ar, version);
}
