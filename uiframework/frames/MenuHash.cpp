/*
 * Keeps each saved bar record in an open, delete-on-close temporary file, mapped by menu handle.
 * SaveMenuBar serializes the bar into a new file and only then puts it in place of the menu's old
 * one. LoadMenuBar rewinds the kept handle and reads the record back through LoadRecord.
 * RemoveMenu and CleanUp close handles, which deletes the files. Reads and writes both run inside
 * an ActiveScope, so IsActive is TRUE exactly while the bar's serialization code runs.
 */
#include "uiframework/frames/MenuHash.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/ToolBar.h"

BOOL CKvoPMenuHash::s_bActive = FALSE;

namespace {

void CleanUpMenuHash() {
    KvoGetMenuHash().CleanUp();
}

// Marks the cache active for one read or write.
struct ActiveScope {
    // The destructor clears the flag even when serialization throws.
    explicit ActiveScope(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~ActiveScope() { m_flag = FALSE; }
    BOOL& m_flag;
};

}  // namespace

CKvoPMenuHash& KvoGetMenuHash() {
    static CKvoPMenuHash hash;
    // The cleanup handler is registered once, on the first call.
    static const bool registered = (KvoAddCleanUpHandler(CleanUpMenuHash), true);
    (void)registered;
    return hash;
}

CKvoPMenuHash::~CKvoPMenuHash() {
    CleanUp();
}

BOOL CKvoPMenuHash::SaveMenuBar(HMENU hMenu, CKvoPToolBar* pBar) {
    if (!pBar || pBar->GetCount() == 0) return FALSE;
    wchar_t folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW returns more than the buffer size when the path does not fit; GetTempFileNameW
    // with 0 creates the file it names.
    if (length == 0 || length > MAX_PATH || !::GetTempFileNameW(folder, L"Kvo", 0, name)) return FALSE;
    HANDLE file = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ::DeleteFileW(name);
        return FALSE;
    }
    try {
        ActiveScope active(s_bActive);
        CFile wrapper(file);
        CArchive ar(&wrapper, CArchive::store);
        pBar->Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        ::CloseHandle(file);
        return FALSE;
    }
    // The new file is complete: only now does the old one go.
    auto it = m_StoredMenus.find(hMenu);
    if (it != m_StoredMenus.end()) {
        ::CloseHandle(it->second);
        it->second = file;
    } else {
        m_StoredMenus[hMenu] = file;
    }
    return TRUE;
}

BOOL CKvoPMenuHash::LoadMenuBar(HMENU hMenu, CKvoPToolBar* pBar) const {
    auto it = m_StoredMenus.find(hMenu);
    if (!pBar || it == m_StoredMenus.end()) return FALSE;
    // Each read or write leaves the pointer further on, so every load starts from the beginning.
    if (::SetFilePointer(it->second, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return FALSE;
    try {
        ActiveScope active(s_bActive);
        CFile wrapper(it->second);
        CArchive ar(&wrapper, CArchive::load);
        const BOOL loaded = pBar->LoadRecord(ar);
        ar.Close();
        return loaded;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CKvoPMenuHash::RemoveMenu(HMENU hMenu) {
    auto it = m_StoredMenus.find(hMenu);
    if (it == m_StoredMenus.end()) return FALSE;
    ::CloseHandle(it->second);
    m_StoredMenus.erase(it);
    return TRUE;
}

void CKvoPMenuHash::CleanUp() {
    for (auto& entry : m_StoredMenus) ::CloseHandle(entry.second);
    m_StoredMenus.clear();
}

CString CKvoPMenuHash::GetFilePath(HMENU hMenu) const {
    auto it = m_StoredMenus.find(hMenu);
    if (it == m_StoredMenus.end()) return CString();
    wchar_t path[MAX_PATH + 1] = {};
    // The returned length exceeds the buffer size when the path does not fit, which gives an empty
    // result.
    const DWORD length = ::GetFinalPathNameByHandleW(it->second, path, MAX_PATH, FILE_NAME_NORMALIZED);
    if (length == 0 || length > MAX_PATH) return CString();
    // Without the "\\?\" prefix, so that the path can be handed to any file function.
    const wchar_t* start = wcsncmp(path, L"\\\\?\\", 4) == 0 ? path + 4 : path;
    return CString(start);
}
