/*
 * Thin automation wrappers: every call goes through Call, which turns a missing control or a
 * raised exception into a false result.
 */
#include "edithost/Tavlix50.h"

IMPLEMENT_DYNAMIC(CTavlix50, COleControlWnd)

BOOL CTavlix50::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(CLSID_Tavlix50, nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CTavlix50::Call(DISPID dispid, VARTYPE vtRet, void* pvRet) {
    if (!HasControl()) return false;
    try {
        InvokeHelper(dispid, DISPATCH_METHOD, vtRet, pvRet, (const BYTE*)VTS_NONE);
        return true;
    } catch (CException* e) {
        // The framework's exception objects are heap objects that the catcher must delete.
        e->Delete();
        return false;
    }
}

CString CTavlix50::GetCurrentWindowTitle() {
    CString title;
    if (!Call(DISPID_GetCurrentWindowTitle, VT_BSTR, &title)) title.Empty();
    return title;
}

BOOL CTavlix50::FileExit() {
    VARIANT result;
    VariantInit(&result);
    Call(DISPID_FileExit, VT_VARIANT, &result);
    // Only an explicit boolean false counts as kept. A failed call leaves the variant empty, so it
    // reports the documents as closed.
    const bool kept = result.vt == VT_BOOL && result.boolVal == VARIANT_FALSE;
    VariantClear(&result);
    return kept ? FALSE : TRUE;
}

BOOL CTavlix50::InBoardDialog() {
    BOOL answer = FALSE;
    return Call(DISPID_InBoardDialog, VT_BOOL, &answer) && answer;
}

void CTavlix50::Accel(DISPID dispid) {
    // Ids outside the shortcut range are dropped without a call.
    if (dispid < DISPID_AccelEditCut || dispid > DISPID_AccelPagePrev) return;
    Call(dispid, VT_EMPTY, nullptr);
}
