// Records written into memory first, to be copied into the file afterwards.
#pragma once
#include <windows.h>
#include <cstdlib>
#include <functional>
#include <memory>

class CArchive;

// The bytes a store wrote, in the block the memory file grew them in (no further copy).
class CStoredRecords {
public:
    const BYTE* data() const { return m_block.get(); }
    size_t size() const { return m_size; }

private:
    friend CStoredRecords StoreRecordsToMemory(const std::function<void(CArchive&)>& store);
    struct Free {
        void operator()(BYTE* block) const { std::free(block); }
    };
    std::unique_ptr<BYTE, Free> m_block;
    size_t m_size = 0;
};

// What the store writes, as bytes. The document bodies write their pages this way before
// their format list: an element stores its format as an index into the list, and a
// format first met while the pages are written (one the registration pass missed) still
// reaches the list that precedes them instead of loading as index 0.
CStoredRecords StoreRecordsToMemory(const std::function<void(CArchive&)>& store);
