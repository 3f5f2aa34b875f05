/*
 * Frame of the windowed editor: a maximized window without a menu, whose view fills the client
 * area and gets focus and commands before the frame does. The title is set once at creation from
 * the control's current document. Every close, including the exit command, goes through OnClose,
 * which first lets the control close its documents.
 */
#include "edithost/QivMain.h"

#include "edithost/res/EditHostIds.h"

IMPLEMENT_DYNCREATE(CQivMain, CFrameWnd)

BEGIN_MESSAGE_MAP(CQivMain, CFrameWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_CLOSE()
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CString CQivMain::FormatTitle(const CString& documentTitle) {
    CString title;
    // With no control the title is the format with an empty document name.
    title.Format(EDIT_TITLE_FORMAT, (LPCWSTR)documentTitle);
    return title;
}

BOOL CQivMain::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    cs.hMenu = nullptr;
    return cs.lpszClass != nullptr;
}

int CQivMain::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    // The zero rectangle is enough: the pane id lets the frame's layout size the view to its
    // client area.
    if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                          AFX_IDW_PANE_FIRST, nullptr))
        return -1;
    CTavlix50* control = m_wndView.GetControl();
    SetWindowText(FormatTitle(control ? control->GetCurrentWindowTitle() : CString()));
    return 0;
}

void CQivMain::OnSetFocus(CWnd*) {
    if (m_wndView.m_hWnd) m_wndView.SetFocus();
}

BOOL CQivMain::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_wndView.m_hWnd && m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CQivMain::OnClose() {
    CTavlix50* control = m_wndView.GetControl();
    if (control && control->InBoardDialog()) return;
    // A document kept by its save prompt keeps the program open.
    if (control && !control->FileExit()) return;
    CFrameWnd::OnClose();
}

void CQivMain::OnAppExit() {
    SendMessage(WM_CLOSE);
}
