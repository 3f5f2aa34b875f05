#include "host/Tavlix50.h"

#include <oleauto.h>

const CLSID CLSID_Tavlix50 = {0x5C3E9A71, 0x2B84, 0x4F0D, {0x9E, 0x61, 0x7A, 0x2C, 0x48, 0xD0, 0xB3, 0xF5}};

IMPLEMENT_DYNCREATE(CTavlix50, CWnd)

namespace {

VARIANT Long(long value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT Short(short value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

}  // namespace

CTavlix50::~CTavlix50() { AttachDispatch(nullptr); }

BOOL CTavlix50::Create(LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) {
    // Containment of the control arrives with the framework's OLE layer; until then the
    // proxy has no control and every call is a no-op.
    return FALSE;
}

void CTavlix50::PostNcDestroy() { AttachDispatch(nullptr); }

void CTavlix50::AttachDispatch(IDispatch* pDispatch) {
    if (pDispatch) pDispatch->AddRef();
    if (m_pDispatch) m_pDispatch->Release();
    m_pDispatch = pDispatch;
}

bool CTavlix50::Invoke(DISPID dispid, VARIANT* args, UINT argCount, VARIANT* pResult) {
    ::VariantInit(pResult);
    if (!m_pDispatch) return false;
    // The dispatch convention takes the arguments last first.
    VARIANT reversed[4];
    if (argCount > 4) return false;
    for (UINT i = 0; i < argCount; ++i) reversed[i] = args[argCount - 1 - i];
    DISPPARAMS params{argCount ? reversed : nullptr, nullptr, argCount, 0};
    EXCEPINFO excep{};
    UINT argErr = 0;
    HRESULT hr = m_pDispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                     pResult, &excep, &argErr);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    if (FAILED(hr)) {
        ::VariantClear(pResult);
        return false;
    }
    return true;
}

void CTavlix50::CallVoid(DISPID dispid, VARIANT* args, UINT argCount) {
    VARIANT result;
    Invoke(dispid, args, argCount, &result);
    ::VariantClear(&result);
}

BOOL CTavlix50::CallBool(DISPID dispid, VARIANT* args, UINT argCount) {
    VARIANT result;
    if (!Invoke(dispid, args, argCount, &result)) return FALSE;
    BOOL answer = FALSE;
    if (SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_BOOL))) answer = result.boolVal != VARIANT_FALSE;
    ::VariantClear(&result);
    return answer;
}

CString CTavlix50::CallString(DISPID dispid, VARIANT* args, UINT argCount) {
    VARIANT result;
    CString text;
    if (!Invoke(dispid, args, argCount, &result)) return text;
    if (SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_BSTR)) && result.bstrVal)
        text = CString(result.bstrVal, (int)::SysStringLen(result.bstrVal));
    ::VariantClear(&result);
    return text;
}

BOOL CTavlix50::SetBoardPenStyle(long kind, long width, long colour) {
    VARIANT args[3] = {Long(kind), Long(width), Long(colour)};
    return CallBool(kDispSetBoardPenStyle, args, 3);
}

BOOL CTavlix50::SetBoardPenRecognize(long flag) {
    VARIANT arg = Long(flag);
    return CallBool(kDispSetBoardPenRecognize, &arg, 1);
}

BOOL CTavlix50::SetBoardDrawMode(long mode) {
    VARIANT arg = Long(mode);
    return CallBool(kDispSetBoardDrawMode, &arg, 1);
}

BOOL CTavlix50::SetViewRatio(short ratio) {
    VARIANT arg = Short(ratio);
    return CallBool(kDispSetViewRatio, &arg, 1);
}

short CTavlix50::GetViewRatio() {
    VARIANT result;
    if (!Invoke(kDispGetViewRatio, nullptr, 0, &result)) return 0;
    short answer = 0;
    if (SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I2))) answer = result.iVal;
    ::VariantClear(&result);
    return answer;
}

BOOL CTavlix50::SetBoardDocBkgd(long colour) {
    VARIANT arg = Long(colour);
    return CallBool(kDispSetBoardDocBkgd, &arg, 1);
}

CString CTavlix50::GetWordWindowTitle(short slot) {
    VARIANT arg = Short(slot);
    return CallString(kDispGetWordWindowTitle, &arg, 1);
}

BOOL CTavlix50::IsWordWindowActive(short slot) {
    VARIANT arg = Short(slot);
    return CallBool(kDispIsWordWindowActive, &arg, 1);
}

BOOL CTavlix50::ActiveWordWindow(short slot) {
    VARIANT arg = Short(slot);
    return CallBool(kDispActiveWordWindow, &arg, 1);
}

CString CTavlix50::GetShowWindowTitle(short slot) {
    VARIANT arg = Short(slot);
    return CallString(kDispGetShowWindowTitle, &arg, 1);
}

BOOL CTavlix50::IsShowWindowActive(short slot) {
    VARIANT arg = Short(slot);
    return CallBool(kDispIsShowWindowActive, &arg, 1);
}

BOOL CTavlix50::ActiveShowWindow(short slot) {
    VARIANT arg = Short(slot);
    return CallBool(kDispActiveShowWindow, &arg, 1);
}

void CTavlix50::Accel(DISPID dispid) {
    if (dispid < kDispAccelFirst || dispid > kDispAccelLast) return;
    CallVoid(dispid);
}

BOOL CTavlix50::RecordAvi(LPCWSTR path, long framesPerSecond, long audioKind) {
    VARIANT args[3] = {{}, Long(framesPerSecond), Long(audioKind)};
    ::VariantInit(&args[0]);
    args[0].vt = VT_BSTR;
    args[0].bstrVal = ::SysAllocString(path ? path : L"");
    const BOOL answer = CallBool(kDispRecordAvi, args, 3);
    ::VariantClear(&args[0]);
    return answer;
}
