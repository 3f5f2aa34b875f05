/*
 * Wraps one open registry key. It starts at HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, and Open and
 * CreateKey replace it with a subkey, so later reads and writes go there. Calls that reach the
 * registry record Win32 results in m_nLastResult, and typed reads and writes record a kind and
 * size. Values are stored either as raw REG_* data or as archive records in REG_BINARY values, and
 * they are read back by checking type and size before converting. CKvoPRegistrySP creates a
 * registry on demand, and the free functions build the key paths under which framework state is
 * kept.
 */
#include "uiframework/core/Registry.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include "platform/App.h"
#include "platform/Archive.h"
#include "platform/File.h"

IMPLEMENT_DYNCREATE(CKvoPRegistry, CObject)

namespace {

constexpr REGSAM kAllAccess = KEY_ALL_ACCESS;                                          // 0xF003F
constexpr REGSAM kReadAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;  // 0x19
// Buffer length, in characters, for each name returned by the enumerations.
constexpr int kNameBuffer = 2048;

// The path without one trailing backslash.
CString KeyPath(LPCWSTR path) {
    CString p(path ? path : L"");
    int n = p.GetLength();
    if (n > 0 && p[n - 1] == L'\\') p = p.Left(n - 1);
    return p;
}

// The two roots are predefined handles that this class never closes; every other handle it holds
// came from RegOpenKeyExW or RegCreateKeyExW.
bool IsPredefined(HKEY key) {
    return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

}  // namespace

// Starts on a root key itself, the machine hive for bAdmin and the user's hive otherwise; nothing
// is opened yet.
CKvoPRegistry::CKvoPRegistry(BOOL bAdmin, BOOL bReadOnly, DWORD dwUserData)
    : m_hKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER),
      m_bAdmin(bAdmin),
      m_bReadOnly(bReadOnly),
      m_dwUserData(dwUserData) {}

CKvoPRegistry::~CKvoPRegistry() {
    Close();
}

void CKvoPRegistry::ReplaceKey(HKEY key) {
    // The old owned handle is released before the new one is kept, so at most one opened handle is
    // held at a time.
    if (m_hKey && !IsPredefined(m_hKey)) ::RegCloseKey(m_hKey);
    m_hKey = key;
}

void CKvoPRegistry::Close() {
    if (m_hKey && !IsPredefined(m_hKey)) ::RegCloseKey(m_hKey);
    // Afterwards every call that needs m_hKey fails, because Open and CreateKey open relative to
    // it.
    m_hKey = nullptr;
}

BOOL CKvoPRegistry::VerifyKey(LPCWSTR lpszPath) {
    if (!m_hKey) return FALSE;
    HKEY key = nullptr;
    // Opens with the same rights Open would ask for, only as a test, then closes; the current key
    // is unchanged.
    m_nLastResult = ::RegOpenKeyExW(m_hKey, KeyPath(lpszPath), 0, m_bReadOnly ? kReadAccess : kAllAccess, &key);
    m_nLastType = kindNone;
    m_nLastSize = 0;
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    ::RegCloseKey(key);
    return TRUE;
}

BOOL CKvoPRegistry::ValueExists(LPCWSTR lpszValueName) {
    if (!m_hKey) return FALSE;
    // No buffers are given, so only the value's presence is queried.
    m_nLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, nullptr, nullptr, nullptr);
    return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKvoPRegistry::CreateKey(LPCWSTR lpszPath) {
    // Opens or creates relative to the current key with full access, and the new handle becomes
    // current, so CreateKey("A") followed by CreateKey("B") ends on A\B.
    if (m_bReadOnly || !m_hKey) return FALSE;
    HKEY key = nullptr;
    m_nLastResult = ::RegCreateKeyExW(m_hKey, KeyPath(lpszPath), 0, nullptr, REG_OPTION_NON_VOLATILE, kAllAccess,
                                      nullptr, &key, nullptr);
    m_nLastType = kindNone;
    m_nLastSize = 0;
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    ReplaceKey(key);
    return TRUE;
}

BOOL CKvoPRegistry::Open(LPCWSTR lpszPath) {
    // The path is remembered even when the open fails.
    m_strPath = lpszPath ? lpszPath : L"";
    if (!m_hKey) return FALSE;
    HKEY key = nullptr;
    // A read-only instance asks only for query, enumerate and notify rights.
    m_nLastResult = ::RegOpenKeyExW(m_hKey, KeyPath(lpszPath), 0, m_bReadOnly ? kReadAccess : kAllAccess, &key);
    m_nLastType = kindNone;
    m_nLastSize = 0;
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    ReplaceKey(key);
    return TRUE;
}

BOOL CKvoPRegistry::DeleteValue(LPCWSTR lpszValueName) {
    if (!m_hKey) return FALSE;
    m_nLastResult = ::RegDeleteValueW(m_hKey, lpszValueName);
    return m_nLastResult == ERROR_SUCCESS;
}

// Works from the root chosen by bAdmin, not from the current key, and a read-only instance
// refuses.
BOOL CKvoPRegistry::DeleteKey(LPCWSTR lpszPath, BOOL bAdmin) {
    if (m_bReadOnly) return FALSE;
    const CString path = KeyPath(lpszPath);
    if (path.IsEmpty()) return FALSE;  // never the whole hive
    const HKEY root = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    m_nLastResult = ::RegOpenKeyExW(root, path, 0, kAllAccess, &key);
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    // Deletes depth first because RegDeleteKeyW removes only a key with no subkeys. Each pass
    // takes child 0, deletes it recursively by its full path from the root, and asks again; always
    // taking index 0 keeps the index valid as children disappear.
    for (;;) {
        DWORD subKeys = 0, longest = 0;
        m_nLastResult = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr);
        if (m_nLastResult != ERROR_SUCCESS) {
            ::RegCloseKey(key);
            return FALSE;
        }
        if (subKeys == 0) break;
        // The longest subkey length is in characters without the terminator, hence the + 1.
        std::wstring buffer(longest + 1, L'\0');
        DWORD length = longest + 1;
        m_nLastResult = ::RegEnumKeyExW(key, 0, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (m_nLastResult != ERROR_SUCCESS) {
            ::RegCloseKey(key);
            return FALSE;
        }
        CString child = path + L"\\" + CString(buffer.c_str());
        if (!DeleteKey(child, bAdmin)) {
            ::RegCloseKey(key);
            return FALSE;
        }
    }
    ::RegCloseKey(key);
    m_nLastResult = ::RegDeleteKeyW(root, path);
    return m_nLastResult == ERROR_SUCCESS;
}

// ---------------------------------------------------------------- writes

BOOL CKvoPRegistry::WriteValue(LPCWSTR lpszValueName, DWORD type, const void* data, DWORD size) {
    // All typed writes end here; a read-only or closed instance writes nothing and leaves
    // m_nLastResult as it was.
    if (m_bReadOnly || !m_hKey) return FALSE;
    m_nLastResult = ::RegSetValueExW(m_hKey, lpszValueName, 0, type, static_cast<const BYTE*>(data), size);
    return m_nLastResult == ERROR_SUCCESS;
}

template <class F>
BOOL CKvoPRegistry::WriteArchived(LPCWSTR lpszValueName, F&& store) {
    if (m_bReadOnly || !m_hKey) return FALSE;
    BYTE* bytes = nullptr;
    UINT length = 0;
    try {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            store(ar);
            ar.Close();
        }
        // The archive was closed in its own scope, so its buffer is in the file before the length
        // is taken and the buffer is detached.
        length = (UINT)file.GetLength();
        // Detach gives the buffer to this code, which frees it with free after the write.
        bytes = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // The bytes go through the binary Write, which also records kindBinary and the size.
    BOOL ok = Write(lpszValueName, bytes, length);
    std::free(bytes);
    return ok;
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CObject* pObject) {
    // ar << pObject writes the class information before the object, so Read(CObject*&) can create
    // an object of the stored class.
    return WriteArchived(lpszValueName, [pObject](CArchive& ar) { ar << pObject; });
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CObject& obj) {
    // Only the object's own data is stored, so reading it back needs an object of the matching
    // class.
    return WriteArchived(lpszValueName, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CObList& list) {
    // The collection overloads store through Serialize, as the CObject& overload does.
    return Write(lpszValueName, (CObject&)list);
}
BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CByteArray& array) {
    return Write(lpszValueName, (CObject&)array);
}
BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CDWordArray& array) {
    return Write(lpszValueName, (CObject&)array);
}
BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CStringArray& array) {
    return Write(lpszValueName, (CObject&)array);
}
BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, CStringList& list) {
    return Write(lpszValueName, (CObject&)list);
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes) {
    if (m_bReadOnly) return FALSE;
    m_nLastType = kindBinary;
    m_nLastSize = nBytes;
    return WriteValue(lpszValueName, REG_BINARY, pData, nBytes);
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, const CPoint& point) {
    if (m_bReadOnly) return FALSE;
    // The archive form of a five-element 32-bit array: count word, then x, y, 0, 0, 0.
    BYTE data[22] = {5, 0};
    INT32 values[5] = {(INT32)point.x, (INT32)point.y, 0, 0, 0};
    std::memcpy(data + 2, values, sizeof values);
    // 22 bytes in all: the two-byte count word, then five four-byte values; the kind and size are
    // set whatever the write's result.
    BOOL ok = WriteValue(lpszValueName, REG_BINARY, data, sizeof data);
    m_nLastType = kindPoint;
    m_nLastSize = sizeof(POINT);
    return ok;
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, const CRect& rect) {
    // A rectangle is 16 raw bytes (left, top, right, bottom) with no archive header, and
    // Read(CRect&) checks for exactly that size.
    INT32 values[4] = {(INT32)rect.left, (INT32)rect.top, (INT32)rect.right, (INT32)rect.bottom};
    return Write(lpszValueName, reinterpret_cast<const BYTE*>(values), (UINT)sizeof values);
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, const CWordArray& array) {
    // Laid out as a DWORD count and then each WORD, so three items take 4 + 3 * 2 = 10 bytes;
    // Read(CWordArray&) expects this layout.
    return WriteArchived(lpszValueName, [&array](CArchive& ar) {
        ar << (DWORD)array.GetSize();
        for (INT_PTR i = 0; i < array.GetSize(); ++i) ar << array[i];
    });
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, LPCWSTR lpszValue) {
    if (m_bReadOnly) return FALSE;
    const wchar_t* text = lpszValue ? lpszValue : L"";
    // The size includes the terminating NUL, so "ab" is 3 characters and 6 bytes; a null pointer
    // is stored as an empty string.
    DWORD chars = (DWORD)std::wcslen(text) + 1;
    m_nLastType = kindString;
    m_nLastSize = chars;
    return WriteValue(lpszValueName, REG_SZ, text, chars * sizeof(wchar_t));
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, DWORD dwValue) {
    if (m_bReadOnly) return FALSE;
    m_nLastType = kindNumber;
    m_nLastSize = sizeof dwValue;
    return WriteValue(lpszValueName, REG_DWORD, &dwValue, sizeof dwValue);
}

BOOL CKvoPRegistry::Write(LPCWSTR lpszValueName, int nValue) {
    // Stored by bit pattern, so -1 becomes 0xFFFFFFFF and reads back as -1 through Read(int&).
    return Write(lpszValueName, (DWORD)nValue);
}

// ---------------------------------------------------------------- reads

BOOL CKvoPRegistry::ReadRaw(LPCWSTR lpszValueName, DWORD wantType, CByteArray& bytes) {
    // First asks for the size with no buffer and checks the type (REG_NONE accepts any), then
    // reads into a buffer of that size.
    bytes.RemoveAll();
    if (!m_hKey) return FALSE;
    DWORD type = 0, size = 0;
    m_nLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    if (wantType != REG_NONE && type != wantType) {
        // A type mismatch is reported as ERROR_INVALID_DATA.
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    try {
        bytes.SetSize(size);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // An empty value succeeds with no bytes.
    if (size == 0) return TRUE;
    DWORD got = size;
    m_nLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, bytes.GetData(), &got);
    // The value can change between the two queries: a changed type is refused, and got trims the
    // array if the value shrank.
    if (m_nLastResult != ERROR_SUCCESS || (wantType != REG_NONE && type != wantType)) {
        bytes.RemoveAll();
        if (m_nLastResult == ERROR_SUCCESS) m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    bytes.SetSize(got);
    return TRUE;
}

template <class F>
BOOL CKvoPRegistry::ReadArchived(LPCWSTR lpszValueName, F&& load) {
    CByteArray bytes;
    if (!ReadRaw(lpszValueName, REG_BINARY, bytes)) return FALSE;
    m_nLastType = kindBinary;
    m_nLastSize = (DWORD)bytes.GetSize();
    try {
        // The memory file works over the array's bytes without copying, and the array outlives the
        // archive.
        CMemFile file(bytes.GetData(), (UINT)bytes.GetSize());
        CArchive ar(&file, CArchive::load);
        load(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // Bytes the loader leaves unread do not make the read fail.
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CObject*& pObject) {
    CObject* read = nullptr;
    // ar >> read creates an object of the stored class; on failure any object made is deleted, and
    // success also needs a non-null object.
    BOOL ok = ReadArchived(lpszValueName, [&read](CArchive& ar) { ar >> read; });
    if (!ok) {
        delete read;
        read = nullptr;
    }
    pObject = read;
    return ok && read != nullptr;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CObject& obj) {
    return ReadArchived(lpszValueName, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CObList& list) {
    while (!list.IsEmpty()) delete list.RemoveHead();
    return Read(lpszValueName, (CObject&)list);
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, BYTE** ppData, UINT* pBytes) {
    // The outputs are reset first, so a failure leaves a null pointer and zero; a value of any
    // type is accepted.
    if (ppData) *ppData = nullptr;
    if (pBytes) *pBytes = 0;
    if (!ppData || !pBytes) return FALSE;
    CByteArray bytes;
    if (!ReadRaw(lpszValueName, REG_NONE, bytes)) return FALSE;
    m_nLastType = kindBinary;
    m_nLastSize = (DWORD)bytes.GetSize();
    if (bytes.GetSize() == 0) return TRUE;
    // The caller owns the buffer and releases it with delete[]; an empty value gives TRUE with a
    // null buffer.
    BYTE* data = new (std::nothrow) BYTE[bytes.GetSize()];
    if (!data) return FALSE;
    std::memcpy(data, bytes.GetData(), (size_t)bytes.GetSize());
    *ppData = data;
    *pBytes = (UINT)bytes.GetSize();
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CRect& rect) {
    CByteArray bytes;
    if (!ReadRaw(lpszValueName, REG_BINARY, bytes)) return FALSE;
    m_nLastType = kindBinary;
    m_nLastSize = (DWORD)bytes.GetSize();
    // Exactly 16 bytes, as Write(CRect) stores; any other size is refused after the kind and size
    // have been recorded.
    if (bytes.GetSize() != 16) return FALSE;
    INT32 v[4];
    std::memcpy(v, bytes.GetData(), sizeof v);
    rect.SetRect(v[0], v[1], v[2], v[3]);
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CPoint& point) {
    CByteArray bytes;
    if (!ReadRaw(lpszValueName, REG_BINARY, bytes)) return FALSE;
    m_nLastType = kindPoint;
    m_nLastSize = sizeof(POINT);
    const BYTE* p = bytes.GetData();
    // Must match the 22-byte layout of Write(CPoint) with a count of 5; the three trailing values
    // are ignored.
    if (bytes.GetSize() != 22 || p[0] != 5 || p[1] != 0) return FALSE;
    INT32 v[2];
    std::memcpy(v, p + 2, sizeof v);
    point.x = v[0];
    point.y = v[1];
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CByteArray& array) {
    // Each collection is emptied first, so on failure it holds at most what was read before the
    // error.
    array.RemoveAll();
    return Read(lpszValueName, (CObject&)array);
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CDWordArray& array) {
    array.RemoveAll();
    return Read(lpszValueName, (CObject&)array);
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CStringArray& array) {
    array.RemoveAll();
    return Read(lpszValueName, (CObject&)array);
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CStringList& list) {
    list.RemoveAll();
    return Read(lpszValueName, (CObject&)list);
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CWordArray& array) {
    array.RemoveAll();
    BOOL ok = ReadArchived(lpszValueName, [&array](CArchive& ar) {
        DWORD count = 0;
        ar >> count;
        // The count must fit the bytes that follow it.
        if ((ULONGLONG)count * 2 + 4 > ar.GetFile()->GetLength())
            AfxThrowArchiveException(CArchiveException::endOfFile);
        // After the check above, SetSize is never asked for more elements than the value can hold;
        // a 10-byte value allows a count of at most 3.
        array.SetSize(count);
        for (DWORD i = 0; i < count; ++i) {
            WORD w;
            ar >> w;
            array[i] = w;
        }
    });
    // A failed read leaves the array empty.
    if (!ok) array.RemoveAll();
    return ok;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, CString& value) {
    value.Empty();
    if (!m_hKey) return FALSE;
    DWORD type = 0, size = 0;
    m_nLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    // The type and byte size are recorded before the type check, so a failed read still reports
    // what was stored.
    m_nLastType = type;
    m_nLastSize = size;
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    // An empty value gives an empty string.
    if (size == 0) return TRUE;
    CByteArray bytes;
    // Read again at full size through ReadRaw, which refuses the value if its type changed in
    // between.
    if (!ReadRaw(lpszValueName, type, bytes)) return FALSE;
    // Up to the first NUL or the end of the value (an odd last byte is dropped).
    const wchar_t* text = reinterpret_cast<const wchar_t*>(bytes.GetData());
    size_t units = (size_t)bytes.GetSize() / sizeof(wchar_t), n = 0;
    while (n < units && text[n]) ++n;
    value = CString(text, (int)n);
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, DWORD& dwValue) {
    if (!m_hKey) return FALSE;
    // Reads straight into a DWORD; a larger value fails the query itself, and any other type or
    // size is refused with ERROR_INVALID_DATA.
    DWORD type = 0, size = sizeof(DWORD), v = 0;
    m_nLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
    m_nLastType = type;
    m_nLastSize = size;
    if (m_nLastResult != ERROR_SUCCESS) return FALSE;
    if (type != REG_DWORD || size != sizeof(DWORD)) {
        m_nLastResult = ERROR_INVALID_DATA;
        return FALSE;
    }
    // dwValue keeps its old value on any failure.
    dwValue = v;
    return TRUE;
}

BOOL CKvoPRegistry::Read(LPCWSTR lpszValueName, int& nValue) {
    DWORD v = 0;
    if (!Read(lpszValueName, v)) return FALSE;
    nValue = (int)v;
    return TRUE;
}

// ---------------------------------------------------------------- enumeration

BOOL CKvoPRegistry::GetValueNames(CStringArray& names) {
    if (!m_hKey) return FALSE;
    // Names are appended, and the array is not emptied first. Enumeration stops at the first
    // failure: FALSE when not one name was read, TRUE once at least one was.
    for (DWORD index = 0;; ++index) {
        wchar_t name[kNameBuffer];
        DWORD length = kNameBuffer;
        LONG result = ::RegEnumValueW(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            if (index == 0) {
                m_nLastResult = result;
                return FALSE;
            }
            return TRUE;
        }
        names.Add(CString(name));
    }
}

BOOL CKvoPRegistry::GetKeyNames(CStringArray& names) {
    if (!m_hKey) return FALSE;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kNameBuffer];
        DWORD length = kNameBuffer;
        LONG result = ::RegEnumKeyExW(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            if (index == 0) m_nLastResult = result;
            // A key with no subkeys gives FALSE; once names have been added, the end of
            // enumeration gives TRUE.
            return !(index == 0 && result == ERROR_NO_MORE_ITEMS);
        }
        names.Add(CString(name));
    }
}

// ---------------------------------------------------------------- owner and path rule

CKvoPRegistry& CKvoPRegistrySP::Create(BOOL bAdmin, BOOL bReadOnly) {
    // The first call fixes the settings; later calls return the same registry and ignore bAdmin
    // and bReadOnly.
    if (!m_pRegistry) m_pRegistry = new CKvoPRegistry(bAdmin, bReadOnly, m_dwUserData);
    return *m_pRegistry;
}

CString KvoGetRegistryPath(LPCWSTR lpszSection, LPCWSTR lpszProfilePath) {
    // A non-empty profile path is used as given, with no trailing backslash added.
    if (lpszProfilePath && *lpszProfilePath) return CString(lpszProfilePath);
    CWinApp* app = AfxGetApp();
    CString path = L"SOFTWARE\\";
    if (app && app->m_pszRegistryKey && *app->m_pszRegistryKey) {
        path += app->m_pszRegistryKey;
        path += L"\\";
    }
    if (app && app->m_pszProfileName && *app->m_pszProfileName) {
        path += app->m_pszProfileName;
        path += L"\\";
    }
    path += lpszSection ? lpszSection : L"";
    path += L"\\";
    return path;
}

CString KvoGetBarStateKey(LPCWSTR lpszSection, LPCWSTR lpszRecord, LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CString key;
    const CString path = KvoGetRegistryPath(lpszSection, lpszProfileName);
    // A uiID of (UINT)-1 leaves the id out; otherwise the id follows the index in hex with no
    // separator, so record "Bar", index 2 and id 0xE800 give "Bar-2e800" after the path.
    if (uiID == (UINT)-1)
        key.Format(L"%s%s-%d", (LPCWSTR)path, lpszRecord, nIndex);
    else
        key.Format(L"%s%s-%d%x", (LPCWSTR)path, lpszRecord, nIndex, uiID);
    return key;
}
