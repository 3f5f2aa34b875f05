// Archives in memory for tests: what a writer stores, as bytes, and a reader run over bytes.
#pragma once
#include <functional>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"

namespace archivetest {

using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes out((size_t)file.GetLength());
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), (UINT)out.size());
    return out;
}

inline void Load(Bytes bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The archive cause of the CArchiveException that read throws, or -1.
inline int LoadError(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

}  // namespace archivetest
