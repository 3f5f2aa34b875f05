/*
 * Copies a whole file, from its start, into a new movable, zero-filled global block that is
 * returned unlocked for the caller to own. Returns null when allocation or locking fails.
 */
#include "control/base/GlobalBlock.h"

#include "platform/File.h"

HGLOBAL CopyFileToGlobal(CFile& file) {
    const UINT length = (UINT)file.GetLength();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, length);
    if (!memory) return nullptr;
    void* bytes = ::GlobalLock(memory);
    if (!bytes) {
        ::GlobalFree(memory);
        return nullptr;
    }
    file.SeekToBegin();
    file.Read(bytes, length);
    ::GlobalUnlock(memory);
    return memory;
}
