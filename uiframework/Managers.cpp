/*
 * Keeps the one shell manager reachable through kvoShellManager and builds item identifier lists:
 * sizes come from walking the cb-prefixed items to the zero terminator, and each new list is one
 * CoTaskMem block that FreeItem releases.
 */
#include "uiframework/Managers.h"
#include <cstring>
#include "platform/Wnd.h"

CKvoPShellManager* kvoShellManager = nullptr;

CKvoPShellManager::CKvoPShellManager() {
    kvoShellManager = this;
}
CKvoPShellManager::~CKvoPShellManager() {
    if (kvoShellManager == this) kvoShellManager = nullptr;
}

UINT CKvoPShellManager::GetItemSize(LPCITEMIDLIST pidl) {
    UINT size = 0;
    // Items of 10 and 6 bytes give 16; the walk stops at the first cb of zero, and a null list
    // gives 0.
    for (auto p = (const BYTE*)pidl; p && ((LPCITEMIDLIST)p)->mkid.cb; p += ((LPCITEMIDLIST)p)->mkid.cb)
        size += ((LPCITEMIDLIST)p)->mkid.cb;
    return size;
}

LPITEMIDLIST CKvoPShellManager::ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    const UINT size1 = GetItemSize(pidl1), size2 = GetItemSize(pidl2);
    auto* result = (BYTE*)::CoTaskMemAlloc(size1 + size2 + sizeof(USHORT));
    if (!result) return nullptr;
    if (size1) memcpy(result, pidl1, size1);
    if (size2) memcpy(result + size1, pidl2, size2);
    // Two zero bytes after the copied items end the new list.
    memset(result + size1 + size2, 0, sizeof(USHORT));
    return (LPITEMIDLIST)result;
}

LPITEMIDLIST CKvoPShellManager::CopyItem(LPCITEMIDLIST pidl) {
    return ConcatenateItem(pidl, nullptr);
}

void CKvoPShellManager::FreeItem(LPITEMIDLIST pidl) {
    if (pidl) ::CoTaskMemFree(pidl);
}
