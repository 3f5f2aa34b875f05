#include "control/document/MemoryStore.h"

#include "platform/Archive.h"
#include "platform/File.h"

std::vector<BYTE> StoreRecordsToMemory(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
