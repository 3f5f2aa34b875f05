// COleObjectFactory: the class factories of an in-process COM server, and the server's
// entry points built on them.
//
// Each factory is a static object of the server: it creates objects of one run-time class
// for one class id, and writes and removes that class's registry entries. Factories put
// themselves on a list when constructed; AfxDllGetClassObject looks a class id up there.
//
// Lock counting: every object a server hands out that keeps the server loaded calls
// AfxOleLockApp when made and AfxOleUnlockApp when gone; IClassFactory::LockServer counts
// the same way. AfxDllCanUnloadNow answers S_OK only when the count is zero.
#pragma once
#include <windows.h>
#include <ole2.h>
#include "platform/Object.h"
#include "platform/String.h"

void AfxOleLockApp();
void AfxOleUnlockApp();
LONG AfxOleGetLockCount();

class COleObjectFactory : public IClassFactory {
public:
    // pRuntimeClass must have dynamic creation and derive from a class that answers
    // GetInterface (COleControl, COlePropertyPage); lpszProgID may be null.
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, LPCWSTR lpszProgID);
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Writes (bRegister) or removes the class's registry entries; FALSE when the registry
    // refused. Removing entries that are not there succeeds.
    virtual BOOL UpdateRegistry(BOOL bRegister) = 0;

    // The factories of this module, in order of construction.
    static COleObjectFactory* GetFirst();
    COleObjectFactory* GetNext() const { return m_pNextFactory; }
    // Every factory's UpdateRegistry; FALSE when one failed (the rest still run).
    static BOOL UpdateRegistryAll(BOOL bRegister);

    REFCLSID GetClassID() const { return m_clsid; }
    LPCWSTR GetProgID() const { return m_strProgID; }

    // --- IClassFactory (the factory is static: reference counts do not free it) ---
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL fLock) override;

protected:
    CLSID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    CString m_strProgID;

private:
    COleObjectFactory* m_pNextFactory = nullptr;
};

// The object a factory creates answers its interfaces through this base.
class COleCreatable {
public:
    virtual ~COleCreatable() = default;
    // QueryInterface of the new object.
    virtual HRESULT ExternalQueryInterface(REFIID riid, void** ppv) = 0;
    // Drops the creator's own reference (objects start with one).
    virtual ULONG ExternalRelease() = 0;
};

// --- Registry helpers for servers -------------------------------------------------------

// The full path of the module holding this code.
CString AfxGetModuleFileName();
// "{XXXXXXXX-...}" for a GUID.
CString AfxStringFromGuid(REFGUID guid);

// Writes HKCR\CLSID\{clsid} for an in-process control: type name, InprocServer32 (this
// module, apartment threading), ProgID, Control, ToolboxBitmap32 (bitmap nIDBitmap of this
// module), MiscStatus (default and aspect 1), TypeLib and Version "major.minor"; and
// HKCR\<progid> with its CLSID. Existing values are rewritten.
BOOL AfxOleRegisterControlClass(REFCLSID clsid, LPCWSTR pszProgID, LPCWSTR pszTypeName, UINT nIDBitmap,
                                DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor, WORD wVerMinor);
// Writes HKCR\CLSID\{clsid} for an in-process property page (type name, InprocServer32
// with apartment threading) and HKCR\<progid> when one is given.
BOOL AfxOleRegisterPropertyPageClass(REFCLSID clsid, LPCWSTR pszProgID, LPCWSTR pszTypeName);
// Removes HKCR\CLSID\{clsid} and HKCR\<progid> (when given) with everything below them.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR pszProgID);

// Registers the type library held as resource TYPELIB 1 of this module.
BOOL AfxOleRegisterTypeLib();
// Removes the registration of type library tlid, version major.minor (done when it is
// not registered).
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor);

// The standard server entry points over the module's factories.
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
HRESULT AfxDllCanUnloadNow();
