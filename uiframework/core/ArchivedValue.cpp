/*
 * Moves archive records between byte vectors and binary registry values. A storing archive over a
 * growable memory file yields bytes, which are written under a key; loading reads a value's bytes
 * and replays them through a loading archive. Failures come back as FALSE rather than exceptions,
 * and byte outputs are cleared first so that a failure leaves them empty.
 */
#include "uiframework/core/ArchivedValue.h"
#include <memory>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "uiframework/core/Registry.h"

BOOL KvoArchiveToBytes(std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& fill) {
    bytes.clear();
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store);
            fill(ar);
            // Close flushes the archive's buffer into the file, and the inner scope ends the
            // archive before the length is taken; skipping either would lose the last bytes.
            ar.Close();
        }
        const UINT size = (UINT)file.GetLength();
        // Detach hands over the memory file's buffer, and the unique_ptr frees it with free on the
        // way out.
        std::unique_ptr<BYTE, decltype(&free)> data(file.Detach(), &free);
        if (size) bytes.assign(data.get(), data.get() + size);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        bytes.clear();
        return FALSE;
    }
}

BOOL KvoStoreArchivedValue(const CString& key, LPCWSTR lpszValue, const std::function<void(CArchive&)>& fill) {
    std::vector<BYTE> bytes;
    if (!KvoArchiveToBytes(bytes, fill)) return FALSE;
    CKvoPRegistrySP registrySP;
    CKvoPRegistry& registry = registrySP.Create(FALSE, FALSE);
    return registry.CreateKey(key) && registry.Write(lpszValue, bytes.data(), (UINT)bytes.size());
}

BOOL KvoLoadValueBytes(const CString& key, LPCWSTR lpszValue, std::vector<BYTE>& bytes) {
    bytes.clear();
    CKvoPRegistrySP registrySP;
    CKvoPRegistry& registry = registrySP.Create(FALSE, TRUE);
    if (!registry.Open(key)) return FALSE;
    BYTE* raw = nullptr;
    UINT size = 0;
    if (!registry.Read(lpszValue, &raw, &size)) return FALSE;
    // Registry Read allocates with new[], so owned frees the buffer once it has been copied.
    std::unique_ptr<BYTE[]> owned(raw);
    if (raw) bytes.assign(raw, raw + size);
    return TRUE;
}

BOOL KvoReadWhole(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
    if (bytes.empty()) return FALSE;
    try {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        read(ar);
        // Unread trailing bytes make the record not whole; for example, a 12-byte value that the
        // reader consumes only 8 bytes of gives FALSE.
        const BOOL whole = ar.GetBytesLeft() == 0;
        ar.Close();
        return whole;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}
