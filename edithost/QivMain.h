// CQivMain: the windowed editor's frame. A maximized window without a menu bar whose only
// child is the view holding the control; its title follows the control's current document.
// Closing asks the control first: while one of the control's dialogs is open the request is
// ignored, otherwise the control closes its documents (with their save prompts) and the
// program ends.
#pragma once
#include <windows.h>
#include "edithost/EditHostView.h"
#include "platform/Frame.h"
#include "platform/String.h"

class CQivMain : public CFrameWnd {
    DECLARE_DYNCREATE(CQivMain)
public:
    CQivMain() = default;

    // "Tavlix V5.1 -- " followed by the document title.
    static CString FormatTitle(const CString& documentTitle);

    CEditHostView& View() { return m_wndView; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSetFocus(CWnd* pOldWnd);
    void OnClose();
    void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    CEditHostView m_wndView;
};
