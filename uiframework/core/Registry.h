// Typed registry access for everything the framework keeps between runs.
//
// A CKvoPRegistry serves one load or one save: it starts at its hive's root, opens or
// creates one key, reads or writes values there, and closes the key when destroyed. Each
// typed value has one stored form:
//
//   signed / unsigned number   REG_DWORD, 4 bytes
//   string                     REG_SZ, UTF-16 with its terminating NUL
//   bytes                      REG_BINARY, exactly the bytes given
//   rectangle                  REG_BINARY, 16 bytes: left, top, right, bottom (32-bit signed)
//   point                      REG_BINARY, 22 bytes: the word 5, then x, y, 0, 0, 0 (32-bit),
//                              the archive form of a five-element 32-bit array
//   16-bit array               REG_BINARY, a 32-bit count, then each element as 16 bits
//   serialisable object, object list, byte / 32-bit / string arrays, string list
//                              REG_BINARY, what the object's Serialize writes to an archive
//   object pointer             REG_BINARY, the archive's object record (class and content)
//
// Every failure is answered with FALSE and the registry's status in GetLastResult; nothing
// is thrown and no message is shown. A read-only object refuses writes, key creation and
// key deletion without touching the registry. Reads check what they find: a value of
// another type, or one whose size does not fit its form, is refused and the caller's
// variable keeps its value (numbers) or is emptied (strings, containers).
#pragma once
#include <windows.h>
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"

class CKvoPRegistry : public CObject {
    DECLARE_DYNCREATE(CKvoPRegistry)
public:
    // What the last operation handled (GetLastType).
    enum ValueKind : DWORD { kindNone = 0, kindString = 1, kindPoint = 2, kindBinary = 3, kindNumber = 4 };

    CKvoPRegistry() : CKvoPRegistry(FALSE, FALSE) {}
    // bAdmin: below HKEY_LOCAL_MACHINE instead of HKEY_CURRENT_USER.
    CKvoPRegistry(BOOL bAdmin, BOOL bReadOnly, DWORD dwUserData = 0);
    ~CKvoPRegistry() override;

    // Appends the names of the current key's values; FALSE when the first one cannot be read.
    virtual BOOL GetValueNames(CStringArray& names);
    // TRUE when the key exists below the current key; the current key does not change.
    virtual BOOL VerifyKey(LPCWSTR lpszPath);
    virtual BOOL ValueExists(LPCWSTR lpszValueName);
    // Creates or opens the key below the current key and makes it current.
    virtual BOOL CreateKey(LPCWSTR lpszPath);
    // Opens the key below the current key and makes it current; on failure nothing changes.
    virtual BOOL Open(LPCWSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCWSTR lpszValueName);
    // Deletes the key and everything below it, below HKEY_LOCAL_MACHINE when bAdmin, else
    // below HKEY_CURRENT_USER (whatever this object's own hive).
    virtual BOOL DeleteKey(LPCWSTR lpszPath, BOOL bAdmin = FALSE);

    virtual BOOL Write(LPCWSTR lpszValueName, CObject* pObject);  // object pointer, with its class
    virtual BOOL Write(LPCWSTR lpszValueName, CObject& obj);
    virtual BOOL Write(LPCWSTR lpszValueName, CObList& list);
    virtual BOOL Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes);
    virtual BOOL Write(LPCWSTR lpszValueName, const CPoint& point);
    virtual BOOL Write(LPCWSTR lpszValueName, const CRect& rect);
    virtual BOOL Write(LPCWSTR lpszValueName, const CWordArray& array);
    virtual BOOL Write(LPCWSTR lpszValueName, CByteArray& array);
    virtual BOOL Write(LPCWSTR lpszValueName, CDWordArray& array);
    virtual BOOL Write(LPCWSTR lpszValueName, CStringArray& array);
    virtual BOOL Write(LPCWSTR lpszValueName, CStringList& list);
    virtual BOOL Write(LPCWSTR lpszValueName, LPCWSTR lpszValue);
    virtual BOOL Write(LPCWSTR lpszValueName, DWORD dwValue);
    virtual BOOL Write(LPCWSTR lpszValueName, int nValue);

    // A new object of the class recorded in the value; the caller deletes it.
    virtual BOOL Read(LPCWSTR lpszValueName, CObject*& pObject);
    virtual BOOL Read(LPCWSTR lpszValueName, CObject& obj);
    // Empties the list (deleting its objects) first.
    virtual BOOL Read(LPCWSTR lpszValueName, CObList& list);
    // *ppData is a new[] buffer the caller delete[]s; null with length 0 for an empty value
    // and on failure.
    virtual BOOL Read(LPCWSTR lpszValueName, BYTE** ppData, UINT* pBytes);
    virtual BOOL Read(LPCWSTR lpszValueName, CRect& rect);
    virtual BOOL Read(LPCWSTR lpszValueName, CPoint& point);
    // The containers are emptied first.
    virtual BOOL Read(LPCWSTR lpszValueName, CByteArray& array);
    virtual BOOL Read(LPCWSTR lpszValueName, CWordArray& array);
    virtual BOOL Read(LPCWSTR lpszValueName, CDWordArray& array);
    virtual BOOL Read(LPCWSTR lpszValueName, CStringArray& array);
    virtual BOOL Read(LPCWSTR lpszValueName, CStringList& list);
    // A missing value gives an empty string and FALSE; an empty one an empty string and TRUE.
    virtual BOOL Read(LPCWSTR lpszValueName, CString& value);
    // Only REG_DWORD values are numbers; otherwise the variable keeps the caller's default.
    virtual BOOL Read(LPCWSTR lpszValueName, DWORD& dwValue);
    virtual BOOL Read(LPCWSTR lpszValueName, int& nValue);

    // Appends the names of the current key's sub-keys; FALSE when it has none.
    virtual BOOL GetKeyNames(CStringArray& names);

    LONG GetLastResult() const { return m_nLastResult; }
    DWORD GetLastType() const { return m_nLastType; }
    DWORD GetLastSize() const { return m_nLastSize; }
    HKEY GetCurrentKey() const { return m_hKey; }
    CString GetPath() const { return m_strPath; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsAdmin() const { return m_bAdmin; }

protected:
    HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    // The value's bytes when it has the given type (any type with REG_NONE); FALSE and an
    // empty buffer when it is missing or of another type.
    BOOL ReadRaw(LPCWSTR lpszValueName, DWORD wantType, CByteArray& bytes);
    BOOL WriteValue(LPCWSTR lpszValueName, DWORD type, const void* data, DWORD size);
    template <class F>
    BOOL WriteArchived(LPCWSTR lpszValueName, F&& store);
    template <class F>
    BOOL ReadArchived(LPCWSTR lpszValueName, F&& load);
    void ReplaceKey(HKEY key);

    LONG m_nLastResult = ERROR_SUCCESS;
    DWORD m_nLastType = kindNone;
    DWORD m_nLastSize = 0;
    HKEY m_hKey;
    BOOL m_bAdmin;
    CString m_strPath;
    BOOL m_bReadOnly;
    DWORD m_dwUserData;
};

// The owner of a registry object for one load or save, on the caller's stack.
class CKvoPRegistrySP {
public:
    explicit CKvoPRegistrySP(DWORD dwUserData = 0) : m_dwUserData(dwUserData) {}
    ~CKvoPRegistrySP() { delete m_pRegistry; }
    CKvoPRegistrySP(const CKvoPRegistrySP&) = delete;
    CKvoPRegistrySP& operator=(const CKvoPRegistrySP&) = delete;

    // The owned object, made on the first call with these arguments; later calls answer the
    // same object and ignore theirs.
    CKvoPRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    CKvoPRegistry* m_pRegistry = nullptr;
    DWORD m_dwUserData;
};

// The key path of a section: the profile path itself when one is given, else
// "SOFTWARE\<registry key>\<profile name>\<section>\" of the application (the key part
// left out when the application has no registry key).
CString KvoGetRegistryPath(LPCWSTR lpszSection, LPCWSTR lpszProfilePath = nullptr);
// The key of a bar's record: the section's path, the record name, "-" and the id, with the sub
// id appended in hexadecimal unless it is -1.
CString KvoGetBarStateKey(LPCWSTR lpszSection, LPCWSTR lpszRecord, LPCWSTR lpszProfileName, int nIndex, UINT uiID);
