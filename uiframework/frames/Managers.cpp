/*
 * Builds, measures, splits, joins and frees shell item identifier lists. Each item in a list
 * starts with its own byte count, and a two-byte zero ends the list. The file also wraps the
 * system folder picker. Every list made here comes from CoTaskMemAlloc and goes back through
 * FreeItem. The picker receives the manager itself as its callback data, so the initial folder can
 * be selected when the dialog starts; that folder is held in a member only for the length of the
 * call.
 */
#include "uiframework/frames/Managers.h"
#include <cstring>
#include "platform/Wnd.h"

CKvoPShellManager* kvoShellManager = nullptr;

CKvoPShellManager::CKvoPShellManager() {
    kvoShellManager = this;
}
CKvoPShellManager::~CKvoPShellManager() {
    // Clears the global only while it still points here, so destroying a manager that a later one
    // replaced leaves the newer registration in place.
    if (kvoShellManager == this) kvoShellManager = nullptr;
}

// The bytes of the items before the terminating zero.
static UINT ItemBytes(LPCITEMIDLIST pidl) {
    UINT size = 0;
    // Steps item by item by each item's own cb until one reads zero; a null list gives 0. Example:
    // items of 10 and 14 bytes give 24.
    for (auto p = (const BYTE*)pidl; p && ((LPCITEMIDLIST)p)->mkid.cb; p += ((LPCITEMIDLIST)p)->mkid.cb)
        size += ((LPCITEMIDLIST)p)->mkid.cb;
    return size;
}

UINT CKvoPShellManager::GetItemSize(LPCITEMIDLIST pidl) {
    // Adds the two-byte terminator, so the 24-byte example gives 26.
    return pidl ? ItemBytes(pidl) + sizeof(USHORT) : 0;
}

UINT CKvoPShellManager::GetItemCount(LPCITEMIDLIST pidl) {
    UINT count = 0;
    for (auto p = (const BYTE*)pidl; p && ((LPCITEMIDLIST)p)->mkid.cb; p += ((LPCITEMIDLIST)p)->mkid.cb) ++count;
    return count;
}

LPITEMIDLIST CKvoPShellManager::CreateItem(UINT cbSize) {
    auto* item = (BYTE*)::CoTaskMemAlloc(cbSize);
    // Zero-filling makes a buffer of just sizeof(USHORT) bytes the empty list, which GetParentItem
    // relies on for the desktop.
    if (item) memset(item, 0, cbSize);
    return (LPITEMIDLIST)item;
}

int CKvoPShellManager::GetParentItem(LPCITEMIDLIST lpidl, LPITEMIDLIST& lpidlParent) {
    lpidlParent = nullptr;
    const UINT count = GetItemCount(lpidl);
    if (count == 0) return -1;
    if (count == 1) {
        lpidlParent = CreateItem(sizeof(USHORT));  // the desktop
        return 0;
    }
    // All but the last item, then the terminating zero.
    UINT bytes = 0;
    auto p = (const BYTE*)lpidl;
    // Stops before the last item. Example: items of 10, 14 and 8 bytes copy 24 bytes into a
    // 26-byte buffer whose zero-filled tail ends the list, and 2 is returned.
    for (UINT i = 0; i + 1 < count; ++i) {
        bytes += ((LPCITEMIDLIST)p)->mkid.cb;
        p += ((LPCITEMIDLIST)p)->mkid.cb;
    }
    lpidlParent = CreateItem(bytes + sizeof(USHORT));
    if (!lpidlParent) return -1;
    memcpy(lpidlParent, lpidl, bytes);
    return (int)count - 1;
}

HRESULT CKvoPShellManager::ItemFromPath(LPCWSTR lpszPath, LPITEMIDLIST& pidl) {
    pidl = nullptr;
    // The copy below goes into a MAX_PATH buffer, so the length plus its terminator must fit.
    if (!lpszPath || wcslen(lpszPath) >= MAX_PATH) return E_INVALIDARG;
    IShellFolder* desktop = nullptr;
    HRESULT hr = ::SHGetDesktopFolder(&desktop);
    if (FAILED(hr)) return hr;
    wchar_t path[MAX_PATH];
    // ParseDisplayName takes a non-const string, hence the local copy.
    wcscpy(path, lpszPath);
    hr = desktop->ParseDisplayName(nullptr, nullptr, path, nullptr, &pidl, nullptr);
    desktop->Release();
    return hr;
}

int CALLBACK CKvoPShellManager::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData) {
    auto* manager = reinterpret_cast<CKvoPShellManager*>(lpData);
    if (uMsg == BFFM_INITIALIZED && manager && manager->m_lpszInitialPath)
        ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, (LPARAM)manager->m_lpszInitialPath);
    return 0;
}

BOOL CKvoPShellManager::BrowseForFolder(CString& strOutFolder, CWnd* pWndParent, LPCWSTR lpszInitialFolder,
                                        LPCWSTR lpszTitle, UINT ulFlags, LPINT piFolderImage) {
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = lpszTitle ? lpszTitle : L"";
    info.ulFlags = ulFlags;
    info.lpfn = &BrowseCallbackProc;
    info.lParam = (LPARAM)this;
    // Set only for the modal call: BrowseCallbackProc finds it through lParam on BFFM_INITIALIZED,
    // and clearing it afterwards keeps a later call without an initial folder from selecting a
    // stale one.
    m_lpszInitialPath = lpszInitialFolder;
    LPITEMIDLIST chosen = ::SHBrowseForFolderW(&info);
    m_lpszInitialPath = nullptr;
    if (!chosen) return FALSE;
    if (piFolderImage) *piFolderImage = info.iImage;
    wchar_t path[MAX_PATH] = {};
    const BOOL found = ::SHGetPathFromIDListW(chosen, path);
    // The chosen list is freed whether or not it has a file-system path.
    FreeItem(chosen);
    if (!found) return FALSE;
    strOutFolder = path;
    return TRUE;
}

LPITEMIDLIST CKvoPShellManager::ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    // A null list counts 0 bytes, so either part may be missing; the terminator is written on its
    // own after both copies.
    const UINT size1 = ItemBytes(pidl1), size2 = ItemBytes(pidl2);
    auto* result = (BYTE*)::CoTaskMemAlloc(size1 + size2 + sizeof(USHORT));
    if (!result) return nullptr;
    if (size1) memcpy(result, pidl1, size1);
    if (size2) memcpy(result + size1, pidl2, size2);
    memset(result + size1 + size2, 0, sizeof(USHORT));
    return (LPITEMIDLIST)result;
}

LPITEMIDLIST CKvoPShellManager::CopyItem(LPCITEMIDLIST pidl) {
    return ConcatenateItem(pidl, nullptr);
}

void CKvoPShellManager::FreeItem(LPITEMIDLIST pidl) {
    if (pidl) ::CoTaskMemFree(pidl);
}
