// The pinyin dictionary "QivChinese.dic" beside the control: the readings (pinyin or
// bopomofo) of Chinese characters, loaded whole into memory and searched linearly.
//
// File layout (little-endian, no header): 18-byte records up to the end of the file. A
// record is the u16 code-page-936 code of the character (lead byte in the high half, so
// the trail byte comes first in the file) and 16 bytes of UTF-16 reading: the units up to
// the first NUL, or all 8 when there is none. A character may have several records, one
// per reading, in the order they are offered; records with an empty reading are kept but
// never returned. Bytes after the last complete record are ignored.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/String.h"

constexpr int kPinyinRecordSize = 18;
constexpr int kPinyinReadingUnits = 8;

struct CPinyinEntry {
    int32_t code = 0;  // code-page-936 code, lead byte in bits 8-15; only the low 16 bits count
    CString reading;
};

// An owned list of entries: the dictionary's contents and the results of a lookup.
class CPinyinEntryList {
public:
    CPinyinEntryList() = default;
    CPinyinEntryList(const CPinyinEntryList&) = delete;
    CPinyinEntryList& operator=(const CPinyinEntryList&) = delete;
    virtual ~CPinyinEntryList() { RemoveAll(); }

    int GetCount() const { return (int)m_entries.size(); }
    // No bounds check: callers keep the index in range.
    CPinyinEntry* GetAt(int index) const { return m_entries[index].get(); }
    void Add(int32_t code, const CString& reading);
    // Deletes the entries, the last first.
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CPinyinEntry>> m_entries;
};

class CPinyinDict : public CPinyinEntryList {
public:
    // Empty; reads the file at GetPath when load is set.
    explicit CPinyinDict(bool load);

    // Reads the file at GetPath again, replacing what was loaded. A file that is missing
    // or cannot be opened leaves the dictionary empty, which answers every lookup with
    // nothing.
    void Load();
    // The same from the file at the path.
    void LoadFile(const wchar_t* path);
    // The control's folder followed by "\QivChinese.dic".
    static CString GetPath();

    // Appends the character's non-empty readings, in file order, to the list; answers the
    // list's count afterwards (entries that were already in it included).
    int Lookup(wchar_t ch, CPinyinEntryList& out) const;
};
