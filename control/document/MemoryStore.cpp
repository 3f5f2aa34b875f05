#include "control/document/MemoryStore.h"

#include "platform/Archive.h"
#include "platform/File.h"

CStoredRecords StoreRecordsToMemory(const std::function<void(CArchive&)>& store) {
    // Steps of 64 KB: a lesson's pages take megabytes, and the block at least doubles anyway.
    CMemFile file(64 * 1024);
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    CStoredRecords records;
    records.m_size = (size_t)file.GetLength();
    // The memory file's block comes from malloc, and Detach hands it over.
    records.m_block.reset(file.Detach());
    return records;
}
