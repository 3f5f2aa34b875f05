// COleDispatchDriver: a caller's proxy for an automation object's IDispatch.
//
// InvokeHelper calls a member by dispatch id with arguments described by a parameter
// string of VTS_ codes, one code a parameter, in the order of the member's parameters:
//
//     static const BYTE params[] = VTS_I2 VTS_BSTR;
//     BOOL ok = FALSE;
//     driver.InvokeHelper(52, DISPATCH_METHOD, VT_BOOL, &ok, params, (short)3, L"name");
//
// Argument types taken from the variable list: VTS_I2 an int (passed as short), VTS_I4 a
// long, VTS_R8 a double, VTS_BOOL a BOOL, VTS_BSTR a const wchar_t* (copied into a BSTR for the call).
// Result pointers by vtRet: VT_I2 short*, VT_I4 long*, VT_R8 double*, VT_BOOL BOOL*, VT_BSTR CString*,
// VT_EMPTY none (pvRet may be null). A result of another type is converted to vtRet. VT_VARIANT
// takes an initialised VARIANT* and copies the result unconverted (VT_EMPTY when the object gave
// none); the caller clears it.
//
// Failures throw a COleDispatchException*: the object raised an exception (its code and
// description are kept), the call failed with an HRESULT, or the driver holds no object.
// Callers that run inside window procedures catch it and answer FALSE or 0.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "platform/Exceptions.h"
#include "platform/String.h"

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"

class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(HRESULT scError, LPCWSTR description, WORD wCode = 0)
        : m_scError(scError), m_wCode(wCode), m_strDescription(description) {}

    HRESULT m_scError;         // the object's error code, or the failed call's HRESULT
    WORD m_wCode;              // the object's own error number, 0 when it gave none
    CString m_strDescription;  // the object's description, or a text for the HRESULT

protected:
    CString Message() const override { return m_strDescription; }
};

[[noreturn]] void AfxThrowOleDispatchException(HRESULT scError, LPCWSTR description, WORD wCode = 0);

class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    // Holds lpDispatch; with bAutoRelease the driver releases it when it lets go.
    explicit COleDispatchDriver(IDispatch* lpDispatch, BOOL bAutoRelease = TRUE)
        : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}
    ~COleDispatchDriver() { ReleaseDispatch(); }
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // Takes lpDispatch (letting go of the one held before).
    void AttachDispatch(IDispatch* lpDispatch, BOOL bAutoRelease = TRUE);
    // Gives up the object without releasing it and answers it.
    IDispatch* DetachDispatch();
    void ReleaseDispatch();
    // Creates the object of clsid in this process and holds its IDispatch; FALSE on failure.
    BOOL CreateDispatch(REFCLSID clsid);

    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);

    IDispatch* m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// The same call on any IDispatch (used by the driver and by control wrappers).
void AfxInvokeHelperV(IDispatch* lpDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                      const BYTE* pbParamInfo, va_list argList);
