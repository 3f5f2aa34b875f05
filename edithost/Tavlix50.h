// CTavlix50: the editor's proxy of the whiteboard control. The control is a child window
// created by class id; each method is one automation call by dispatch id.
//
// A call that fails (no control, or the control raised an exception) answers FALSE or an
// empty text: nothing is thrown through the window procedures that call these.
#pragma once
#include <windows.h>
#include "platform/OleControlSite.h"
#include "platform/String.h"

// The control's class id and the dispatch ids of its methods and events.
#include "control/shell/Tavlix50Ids.h"

class CTavlix50 : public COleControlWnd {
    DECLARE_DYNAMIC(CTavlix50)
public:
    // Creates the control as a child of pParentWnd with the given id; FALSE when it could
    // not be created (every method is then a no-op).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    bool HasControl() const { return GetControlDispatch() != nullptr; }

    void SetEditMode() { Call(DISPID_SetEditMode, VT_EMPTY, nullptr); }
    // Closes every document after its save prompt. FALSE only when the control answers that
    // a document stayed open (a prompt closed without Yes or No).
    BOOL FileExit();
    CString GetCurrentWindowTitle();
    BOOL InBoardDialog();
    // One of the shortcut methods 60-76 (no arguments, no result); other ids are ignored.
    void Accel(DISPID dispid);

private:
    // One method call without arguments; false when there is no control or it failed.
    bool Call(DISPID dispid, VARTYPE vtRet, void* pvRet);
};
