/*
 * Every public method funnels into Call. Call takes its target from GetDispatch, invokes the
 * method with the given result and parameter codes, and catches the framework's exceptions.
 * m_pDispatch holds its own reference, released when another object is attached and when the
 * window or the object goes.
 */
#include "host/Tavlix50.h"

#include <cstdarg>

#include "platform/OleDispatchDriver.h"

IMPLEMENT_DYNCREATE(CTavlix50, COleControlWnd)

namespace {
// These parameter descriptions tell InvokeHelper what the variadic arguments are: none, one long,
// one short, three longs, or a text followed by two longs.
const BYTE kNoParams[] = VTS_NONE;
const BYTE kLong[] = VTS_I4;
const BYTE kShort[] = VTS_I2;
const BYTE kThreeLongs[] = VTS_I4 VTS_I4 VTS_I4;
const BYTE kRecordParams[] = VTS_BSTR VTS_I4 VTS_I4;
}  // namespace

CTavlix50::~CTavlix50() {
    // Releases any attached object. A second release after PostNcDestroy does nothing, because the
    // pointer is already null.
    AttachDispatch(nullptr);
}

BOOL CTavlix50::Create(LPCWSTR, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
    // The class name is ignored; the control is created from its class id.
    return CreateControl(CLSID_Tavlix50, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CTavlix50::PostNcDestroy() {
    AttachDispatch(nullptr);
    COleControlWnd::PostNcDestroy();
}

void CTavlix50::AttachDispatch(IDispatch* pDispatch) {
    // The new object is AddRef'd before the old one is released, so attaching the object already
    // held never drops its count to zero.
    if (pDispatch) pDispatch->AddRef();
    if (m_pDispatch) m_pDispatch->Release();
    m_pDispatch = pDispatch;
}

IDispatch* CTavlix50::GetDispatch() const {
    return m_pDispatch ? m_pDispatch : GetControlDispatch();
}

bool CTavlix50::Call(DISPID dispid, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...) {
    IDispatch* dispatch = GetDispatch();
    // Without any object the call is skipped, and the caller's result keeps its initial value.
    if (!dispatch) return false;
    va_list args;
    va_start(args, pbParamInfo);
    bool ok = true;
    try {
        AfxInvokeHelperV(dispatch, dispid, DISPATCH_METHOD, vtRet, pvRet, pbParamInfo, args);
    } catch (CException* e) {
        // The control's failure stays here: its callers read FALSE, 0 or an empty text.
        e->Delete();
        ok = false;
    }
    va_end(args);
    return ok;
}

void CTavlix50::CallVoid(DISPID dispid) {
    Call(dispid, VT_EMPTY, nullptr, kNoParams);
}

BOOL CTavlix50::CallBool(DISPID dispid) {
    BOOL result = FALSE;
    return Call(dispid, VT_BOOL, &result, kNoParams) && result ? TRUE : FALSE;
}

CString CTavlix50::CallSlotText(DISPID dispid, short slot) {
    CString text;
    // The short is passed as int, the type it becomes through the ellipsis anyway.
    if (!Call(dispid, VT_BSTR, &text, kShort, (int)slot)) return CString();
    return text;
}

BOOL CTavlix50::CallSlotBool(DISPID dispid, short slot) {
    BOOL result = FALSE;
    return Call(dispid, VT_BOOL, &result, kShort, (int)slot) && result;
}

BOOL CTavlix50::FileExit() {
    VARIANT result;
    VariantInit(&result);
    Call(DISPID_FileExit, VT_VARIANT, &result, kNoParams);
    // FALSE only for an explicit VT_BOOL false. A failed call leaves the VARIANT empty, which
    // answers TRUE.
    const bool kept = result.vt == VT_BOOL && result.boolVal == VARIANT_FALSE;
    VariantClear(&result);
    return kept ? FALSE : TRUE;
}

BOOL CTavlix50::SetBoardPenStyle(long kind, long width, long colour) {
    BOOL result = FALSE;
    return Call(DISPID_SetBoardPenStyle, VT_BOOL, &result, kThreeLongs, kind, width, colour) && result;
}

BOOL CTavlix50::SetBoardPenRecognize(long flag) {
    BOOL result = FALSE;
    return Call(DISPID_SetBoardPenRecognize, VT_BOOL, &result, kLong, flag) && result;
}

BOOL CTavlix50::SetBoardDrawMode(long mode) {
    BOOL result = FALSE;
    return Call(DISPID_SetBoardDrawMode, VT_BOOL, &result, kLong, mode) && result;
}

BOOL CTavlix50::SetViewRatio(short ratio) {
    BOOL result = FALSE;
    return Call(DISPID_SetViewRatio, VT_BOOL, &result, kShort, (int)ratio) && result;
}

short CTavlix50::GetViewRatio() {
    short result = 0;
    // Answers 0 when the call fails.
    return Call(DISPID_GetViewRatio, VT_I2, &result, kNoParams) ? result : 0;
}

BOOL CTavlix50::SetBoardDocBkgd(long colour) {
    BOOL result = FALSE;
    return Call(DISPID_SetBoardDocBkgd, VT_BOOL, &result, kLong, colour) && result;
}

CString CTavlix50::GetBoardWindowTitle() {
    CString title;
    if (!Call(DISPID_GetBoardWindowTitle, VT_BSTR, &title, kNoParams)) return CString();
    return title;
}

CString CTavlix50::GetWordWindowTitle(short slot) {
    return CallSlotText(DISPID_GetWordWindowTitle, slot);
}

BOOL CTavlix50::IsWordWindowActive(short slot) {
    return CallSlotBool(DISPID_IsWordWindowActive, slot);
}

BOOL CTavlix50::ActiveWordWindow(short slot) {
    return CallSlotBool(DISPID_ActiveWordWindow, slot);
}

CString CTavlix50::GetShowWindowTitle(short slot) {
    return CallSlotText(DISPID_GetShowWindowTitle, slot);
}

BOOL CTavlix50::IsShowWindowActive(short slot) {
    return CallSlotBool(DISPID_IsShowWindowActive, slot);
}

BOOL CTavlix50::ActiveShowWindow(short slot) {
    return CallSlotBool(DISPID_ActiveShowWindow, slot);
}

void CTavlix50::Accel(DISPID dispid) {
    // Dispatch ids outside the shortcut range are dropped without any call.
    if (dispid < DISPID_AccelEditCut || dispid > DISPID_AccelPagePrev) return;
    CallVoid(dispid);
}

BOOL CTavlix50::RecordAvi(LPCWSTR path, long framesPerSecond, long audioKind) {
    BOOL result = FALSE;
    // A null path is sent as an empty text.
    return Call(DISPID_RecordAvi, VT_BOOL, &result, kRecordParams, path ? path : L"", framesPerSecond, audioKind) &&
           result;
}
