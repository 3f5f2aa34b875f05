/*
 * Packs a VTS_ code string and variadic arguments into DISPPARAMS, calls IDispatch::Invoke, and
 * converts the result into the caller's typed pointer. Failures are raised as thrown
 * COleDispatchException pointers. ArgList and the catch blocks free the argument and result
 * variants as the call ends. The driver methods only hold or release one IDispatch and forward to
 * AfxInvokeHelperV.
 */
#include "platform/OleDispatchDriver.h"

#include <cstdarg>
#include <vector>

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

void AfxThrowOleDispatchException(HRESULT scError, LPCWSTR description, WORD wCode) {
    throw new COleDispatchException(scError, description, wCode);
}

namespace {

CString HresultText(HRESULT hr) {
    CString text;
    // The cast prints negative HRESULTs as eight hex digits, e.g. E_FAIL as 0x80004005.
    text.Format(L"The automation call failed (0x%08X).", (unsigned)hr);
    return text;
}

// Frees the argument variants however the call ends.
struct ArgList {
    std::vector<VARIANT> args;
    // resize zero-fills the vector, which is VT_EMPTY, so clearing slots the loop never reached is
    // harmless when a bad code throws midway.
    ~ArgList() {
        for (VARIANT& v : args) VariantClear(&v);
    }
};

void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
    if (vtRet == VT_EMPTY || !pvRet) return;
    if (vtRet == VT_VARIANT) {
        // The result as the object gave it, VT_EMPTY when it gave none.
        HRESULT hr = VariantCopy(static_cast<VARIANT*>(pvRet), &result);
        if (FAILED(hr)) AfxThrowOleDispatchException(hr, HresultText(hr));
        return;
    }
    // Converts in place; a failed conversion throws and the caller's catch clears the variant.
    HRESULT hr = result.vt == vtRet ? S_OK : VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) AfxThrowOleDispatchException(hr, HresultText(hr));
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = result.lVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE; break;
    // A null BSTR, the automation form of an empty string, becomes an empty CString.
    case VT_BSTR: *static_cast<CString*>(pvRet) = result.bstrVal ? result.bstrVal : L""; break;
    default: AfxThrowOleDispatchException(DISP_E_BADVARTYPE, HresultText(DISP_E_BADVARTYPE));
    }
}

}  // namespace

void AfxInvokeHelperV(IDispatch* lpDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                      const BYTE* pbParamInfo, va_list argList) {
    if (!lpDispatch) AfxThrowOleDispatchException(E_POINTER, L"There is no automation object.");

    ArgList list;
    // The code string is NUL-terminated, one byte per argument; VTS_NONE or null gives no
    // arguments.
    size_t count = pbParamInfo ? strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
    list.args.resize(count);
    // DISPPARAMS holds the arguments last first.
    for (size_t i = 0; i < count; ++i) {
        // Example: VTS_I2 VTS_BSTR puts the short in args[1] and the string in args[0].
        VARIANT& v = list.args[count - 1 - i];
        VariantInit(&v);
        switch (pbParamInfo[i]) {
        case VT_I2:
            v.vt = VT_I2;
            // A short passed through the variable list arrives promoted to int, so it is read as
            // int and narrowed.
            v.iVal = (short)va_arg(argList, int);
            break;
        case VT_I4:
            v.vt = VT_I4;
            v.lVal = va_arg(argList, long);
            break;
        case VT_R8:
            v.vt = VT_R8;
            v.dblVal = va_arg(argList, double);
            break;
        case VT_BOOL:
            v.vt = VT_BOOL;
            v.boolVal = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_BSTR: {
            const wchar_t* text = va_arg(argList, const wchar_t*);
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocString(text ? text : L"");
            break;
        }
        // Earlier BSTRs are freed by ArgList's destructor as the exception leaves.
        default: AfxThrowOleDispatchException(DISP_E_BADVARTYPE, HresultText(DISP_E_BADVARTYPE));
        }
    }

    DISPPARAMS params{list.args.data(), nullptr, (UINT)count, 0};
    DISPID named = DISPID_PROPERTYPUT;
    // A property put must name its value argument DISPID_PROPERTYPUT; that argument is args[0],
    // the last code in the string.
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info{};
    UINT argErr = 0;
    HRESULT hr = lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                    vtRet == VT_EMPTY ? nullptr : &result, &info, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        // The object may defer filling the details until asked; the EXCEPINFO strings belong to
        // the caller and are freed here after the description is copied.
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        CString description = info.bstrDescription ? CString(info.bstrDescription) : HresultText(hr);
        // A zero scode falls back to DISP_E_EXCEPTION itself.
        HRESULT code = info.scode ? info.scode : hr;
        WORD wCode = info.wCode;
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        VariantClear(&result);
        AfxThrowOleDispatchException(code, description, wCode);
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        AfxThrowOleDispatchException(hr, HresultText(hr));
    }
    try {
        StoreResult(result, vtRet, pvRet);
    } catch (...) {
        VariantClear(&result);
        throw;
    }
    VariantClear(&result);
}

void COleDispatchDriver::AttachDispatch(IDispatch* lpDispatch, BOOL bAutoRelease) {
    // Releases the previous object first, according to its own auto-release flag.
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

IDispatch* COleDispatchDriver::DetachDispatch() {
    IDispatch* dispatch = m_lpDispatch;
    m_lpDispatch = nullptr;
    return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
    if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid) {
    IDispatch* dispatch = nullptr;
    // In-process servers only; on failure the object held before is kept.
    if (FAILED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return FALSE;
    AttachDispatch(dispatch, TRUE);
    return TRUE;
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                                      ...) {
    va_list args;
    va_start(args, pbParamInfo);
    // AfxInvokeHelperV throws on failure, so va_end must run on both paths.
    try {
        AfxInvokeHelperV(m_lpDispatch, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList) {
    AfxInvokeHelperV(m_lpDispatch, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
}
