// The document's table of distinct character formats. In document files every inline
// element stores an index into it instead of its whole format; the list is written ahead
// of the pages and read before them.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>
#include "control/base/CharFormat.h"

class CCharFormatList {
public:
    CCharFormatList() = default;
    CCharFormatList(const CCharFormatList&) = delete;
    CCharFormatList& operator=(const CCharFormatList&) = delete;
    ~CCharFormatList() { DeleteAll(); }

    // Appends a copy unless an equal format is already there.
    void Add(const CCharFormat& format);
    // The index of the equal format. A format that is not yet in the list is registered
    // (appended) first, so an element's format is never stored as someone else's index 0.
    // A writer that stores the pages after the list must let every element register first
    // (or store the pages into a buffer before writing the list), since an index added
    // after the list was written cannot reach the file.
    int IndexOf(const CCharFormat& format);
    // The index of the equal format, -1 when there is none; changes nothing.
    int Find(const CCharFormat& format) const;

    int GetCount() const { return (int)m_formats.size(); }
    // Index in range; not checked. Read only: the list finds formats by their values.
    const CCharFormat* GetAt(int index) const { return m_formats[index]; }
    // The format at an index read from a file: an index that is negative or not in the
    // list gives the default format.
    CCharFormat GetFormatOrDefault(int index) const;

    // Deletes every format from the last to the first and empties the list.
    void DeleteAll();

    // Record: i32 count, then the formats in index order with the list's record version.
    // Loading does not empty the list first (the document does); a count below 1 reads
    // nothing more. Each format read is registered with Add (equal formats are kept once),
    // except in version 1 of a file of file version 3, where every format is appended as
    // it is so that the stored indexes keep pointing at their formats.
    void Load(CArchive& ar, int version, int documentFileVersion);
    template <class Document>
    void Load(CArchive& ar, int version, const Document* document) {
        Load(ar, version, document ? (int)document->GetFileVersion() : CCharFormat::kCurrentFileVersion);
    }
    void Store(CArchive& ar, int version) const;
    // Exchanges the formats of the two lists.
    void Swap(CCharFormatList& other) {
        m_formats.swap(other.m_formats);
        m_byHash.swap(other.m_byHash);
        std::swap(m_lastFound, other.m_lastFound);
    }

private:
    void Append(const CCharFormat& format);
    // A hash of the fields equality compares.
    static size_t HashOf(const CCharFormat& format);

    std::vector<CCharFormat*> m_formats;
    // The indexes of the formats by their hash, so that finding one does not walk the list.
    std::unordered_multimap<size_t, int> m_byHash;
    // The index Find answered last: the characters of a text mostly share their neighbour's
    // format, so it is tried before the hash. Formats are only appended, so the first of
    // equal formats stays first.
    mutable int m_lastFound = -1;
};
