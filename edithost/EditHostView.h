// CEditHostView: the editor frame's only child. It holds the whiteboard control over its
// whole client area, in edit mode, passes the frame's shortcut commands to the control's
// shortcut methods and answers the control's events.
#pragma once
#include <windows.h>
#include "edithost/Tavlix50.h"
#include "platform/OleControlSite.h"
#include "platform/Wnd.h"

class CEditHostView : public CWnd, public COleEventSink {
    DECLARE_DYNAMIC(CEditHostView)
public:
    CEditHostView() = default;
    ~CEditHostView() override;

    // The control's proxy; null before the view's creation (the view is not created
    // without its control).
    CTavlix50* GetControl() const { return m_pControl; }

    // The shortcut commands of the frame: each calls one of the control's methods.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The control method a shortcut command calls, 0 for other commands.
    static DISPID AccelMethodOf(UINT nID);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();

    void OnCurrentWindowChange();
    void OnInBoardDialogMode() {}
    void OnBoardExit();

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void DeleteControl();

    CTavlix50* m_pControl = nullptr;
};
