/*
 * Keeps every COleObjectFactory in a global list in construction order and serves the DLL entry
 * points from it. AfxDllGetClassObject finds a factory by CLSID, and AfxDllCanUnloadNow checks a
 * lock count moved by LockServer and AfxOleLockApp. The rest writes and removes HKEY_CLASSES_ROOT
 * entries for in-process classes, controls, property pages and the type library, naming the module
 * that contains this code.
 */
#include "platform/OleObjectFactory.h"

#include <olectl.h>

namespace {

LONG g_lockCount = 0;
COleObjectFactory* g_firstFactory = nullptr;

// Finds the module containing this function, so a DLL reports its own file rather than the host
// executable's, without changing the module's reference count.
HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// Creates (or opens) HKCR\path and sets its default value or a named string value.
bool SetString(const CString& path, LPCWSTR name, LPCWSTR value) {
    // With a null value, only the key is created, as for the Control marker key. The size counts
    // the terminating null: L"abc" is (3+1)*2 = 8 bytes.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = ERROR_SUCCESS;
    if (value)
        rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            (DWORD)((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool DeleteTree(const CString& path) {
    LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path);
    if (rc == ERROR_SUCCESS) rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, path);
    // A key that is already missing counts as removed, so unregistering twice still succeeds.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool KeyExists(const CString& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool RegisterInproc(const CString& clsidKey, LPCWSTR typeName) {
    CString module = AfxGetModuleFileName();
    // Stops at the first failed write; keys written before it stay.
    return SetString(clsidKey, nullptr, typeName) && SetString(clsidKey + L"\\InprocServer32", nullptr, module) &&
           SetString(clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
}

bool RegisterProgID(LPCWSTR progID, LPCWSTR typeName, const CString& clsidText) {
    // An absent or empty ProgID is not an error; nothing is written.
    if (!progID || !*progID) return true;
    CString key = progID;
    return SetString(key, nullptr, typeName) && SetString(key + L"\\CLSID", nullptr, clsidText);
}

}  // namespace

void AfxOleLockApp() {
    InterlockedIncrement(&g_lockCount);
}

void AfxOleUnlockApp() {
    InterlockedDecrement(&g_lockCount);
}

LONG AfxOleGetLockCount() {
    return g_lockCount;
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, LPCWSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_strProgID(lpszProgID) {
    // Appends at the tail, so the list keeps construction order and lookups find the earliest
    // factory for a CLSID.
    COleObjectFactory** last = &g_firstFactory;
    while (*last) last = &(*last)->m_pNextFactory;
    *last = this;
}

COleObjectFactory::~COleObjectFactory() {
    // Unlinks this factory; a factory not in the list leaves the list unchanged.
    for (COleObjectFactory** p = &g_firstFactory; *p; p = &(*p)->m_pNextFactory) {
        if (*p == this) {
            *p = m_pNextFactory;
            break;
        }
    }
}

COleObjectFactory* COleObjectFactory::GetFirst() {
    return g_firstFactory;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
    BOOL ok = TRUE;
    // Every factory is tried even after a failure, and the result is FALSE if any failed.
    for (COleObjectFactory* f = g_firstFactory; f; f = f->m_pNextFactory)
        if (!f->UpdateRegistry(bRegister)) ok = FALSE;
    return ok;
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    CObject* object = nullptr;
    try {
        // Any exception from creation is reported as out of memory.
        object = m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    auto* creatable = dynamic_cast<COleCreatable*>(object);
    // An object that is not COleCreatable cannot hand out interfaces, so it is deleted.
    if (!creatable) {
        delete object;
        return E_UNEXPECTED;
    }
    HRESULT hr = creatable->ExternalQueryInterface(riid, ppv);
    creatable->ExternalRelease();  // the caller's reference keeps it, or it goes now
    return hr;
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL fLock) {
    if (fLock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}

CString AfxGetModuleFileName() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    // A result of MAX_PATH means the path was truncated, so it yields an empty string, as a
    // failure does.
    return n > 0 && n < MAX_PATH ? CString(path) : CString();
}

CString AfxStringFromGuid(REFGUID guid) {
    wchar_t text[40] = {};
    // A braced GUID needs 39 characters including its null, so 40 is enough.
    StringFromGUID2(guid, text, 40);
    return text;
}

BOOL AfxOleRegisterControlClass(REFCLSID clsid, LPCWSTR pszProgID, LPCWSTR pszTypeName, UINT nIDBitmap,
                                DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor, WORD wVerMinor) {
    CString clsidText = AfxStringFromGuid(clsid);
    CString key = L"CLSID\\" + clsidText;
    CString bitmap, misc, version;
    // Example: the bitmap value is the module path, a comma and the resource number; version 1 and
    // 2 becomes "1.2".
    bitmap.Format(L"%s, %u", AfxGetModuleFileName().GetString(), nIDBitmap);
    misc.Format(L"%lu", (unsigned long)dwMiscStatus);
    version.Format(L"%u.%u", wVerMajor, wVerMinor);
    // Writes stop at the first failure, and keys written earlier are not removed.
    bool ok = RegisterInproc(key, pszTypeName) && (!pszProgID || SetString(key + L"\\ProgID", nullptr, pszProgID)) &&
              SetString(key + L"\\Control", nullptr, nullptr) &&
              SetString(key + L"\\ToolboxBitmap32", nullptr, bitmap) &&
              SetString(key + L"\\MiscStatus", nullptr, misc) && SetString(key + L"\\MiscStatus\\1", nullptr, misc) &&
              SetString(key + L"\\TypeLib", nullptr, AfxStringFromGuid(tlid)) &&
              SetString(key + L"\\Version", nullptr, version) && RegisterProgID(pszProgID, pszTypeName, clsidText);
    return ok ? TRUE : FALSE;
}

BOOL AfxOleRegisterPropertyPageClass(REFCLSID clsid, LPCWSTR pszProgID, LPCWSTR pszTypeName) {
    CString clsidText = AfxStringFromGuid(clsid);
    CString key = L"CLSID\\" + clsidText;
    bool ok = RegisterInproc(key, pszTypeName) && (!pszProgID || SetString(key + L"\\ProgID", nullptr, pszProgID)) &&
              RegisterProgID(pszProgID, pszTypeName, clsidText);
    return ok ? TRUE : FALSE;
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR pszProgID) {
    bool ok = DeleteTree(L"CLSID\\" + AfxStringFromGuid(clsid));
    if (pszProgID && *pszProgID && !DeleteTree(pszProgID)) ok = false;
    return ok ? TRUE : FALSE;
}

BOOL AfxOleRegisterTypeLib() {
    CString path = AfxGetModuleFileName();
    ITypeLib* lib = nullptr;
    if (path.IsEmpty() || FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib))) return FALSE;
    HRESULT hr = RegisterTypeLib(lib, const_cast<LPOLESTR>(path.GetString()), nullptr);
    lib->Release();
    return SUCCEEDED(hr);
}

BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor) {
    CString key;
    key.Format(L"TypeLib\\%s\\%u.%u", AfxStringFromGuid(tlid).GetString(), wVerMajor, wVerMinor);
    // A version with nothing registered counts as success.
    if (!KeyExists(key)) return TRUE;
    // The registration is keyed by the library's locale and platform: take them from the
    // library this module holds when it matches, else the defaults of this build.
    LCID lcid = 0;
    // The defaults are locale 0 and the platform that matches this build's pointer size.
    SYSKIND syskind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
    ITypeLib* lib = nullptr;
    if (SUCCEEDED(LoadTypeLibEx(AfxGetModuleFileName(), REGKIND_NONE, &lib))) {
        TLIBATTR* attr = nullptr;
        if (SUCCEEDED(lib->GetLibAttr(&attr))) {
            // The attributes of a different library in this module are ignored.
            if (attr->guid == tlid) {
                lcid = attr->lcid;
                syskind = attr->syskind;
            }
            lib->ReleaseTLibAttr(attr);
        }
        lib->Release();
    }
    HRESULT hr = UnRegisterTypeLib(tlid, wVerMajor, wVerMinor, lcid, syskind);
    if (FAILED(hr)) return FALSE;
    // Drop the library's key when no other version is left under it.
    CString libKey = L"TypeLib\\" + AfxStringFromGuid(tlid);
    HKEY open = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, libKey, 0, KEY_READ, &open) == ERROR_SUCCESS) {
        DWORD subkeys = 0;
        RegQueryInfoKeyW(open, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(open);
        // Only an empty library key is removed, and the result of that delete is not checked.
        if (subkeys == 0) RegDeleteKeyW(HKEY_CLASSES_ROOT, libKey);
    }
    return TRUE;
}

HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (COleObjectFactory* f = g_firstFactory; f; f = f->GetNext())
        if (f->GetClassID() == rclsid) return f->QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT AfxDllCanUnloadNow() {
    // Only the lock count is consulted.
    return g_lockCount == 0 ? S_OK : S_FALSE;
}
