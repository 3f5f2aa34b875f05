#include "control/shell/QivMain.h"

#include "control/document/ShowDoc.h"
#include "control/res/CommandIds.h"
#include "control/shell/Tavlix50Ctrl.h"

IMPLEMENT_DYNAMIC(CQivMain, CKvoPFrameWnd)

BEGIN_MESSAGE_MAP(CQivMain, CKvoPFrameWnd)
    ON_WM_TIMER()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CQivMain::~CQivMain() {
    if (m_pDocument && m_pDocument->GetMainFrame() == this) m_pDocument->SetMainFrame(nullptr);
    if (m_bOwnsDocument) delete m_pDocument;
}

void CQivMain::AttachDocument(CQivDoc* document) {
    if (m_bOwnsDocument && m_pDocument != document) delete m_pDocument;
    m_pDocument = document;
    m_bOwnsDocument = document != nullptr;
    if (document) document->SetMainFrame(this);
}

BOOL CQivMain::Create(UINT nIDResource) {
    return LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr);
}

BOOL CQivMain::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CKvoPFrameWnd::PreCreateWindow(cs)) return FALSE;
    // A borderless tool popup in place of the overlapped window asked for.
    cs.style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.dwExStyle = WS_EX_TOOLWINDOW;
    // The menu goes into the frame's menu bar, never onto the window itself.
    cs.hMenu = nullptr;
    return TRUE;
}

bool CQivMain::IsControlCommand(UINT nID) {
    switch (nID) {
    case ID_FILE_NEW_DOCUMENT:
    case ID_FILE_NEW_PRESENTATION:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_EXIT:
        return true;
    default:
        return nID >= ID_WINDOW_DESKTOP_CAPTURE && nID <= ID_WINDOW_SHOW_LAST;
    }
}

BOOL CQivMain::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) <= 1 && lParam == 0 && IsControlCommand(nID) && m_pControl &&
        m_pControl->GetSafeHwnd()) {
        m_pControl->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        return TRUE;
    }
    return CKvoPFrameWnd::OnCommand(wParam, lParam);
}

void CQivMain::StartRefreshTimer() {
    if (m_hWnd && SetTimer(kRefreshTimer, kRefreshPeriod, nullptr)) m_bTimerRunning = true;
}

void CQivMain::StopRefreshTimer() {
    if (m_hWnd && m_bTimerRunning) KillTimer(kRefreshTimer);
    m_bTimerRunning = false;
}

void CQivMain::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRefreshTimer) {
        CKvoPFrameWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_pControl) m_pControl->RefreshCalculator();
}

void CQivMain::OnClose() {
    // Frames are closed by the control (close, exit, victims), never by the window itself.
}

BOOL CQivMain::CanGoToPreviousPage() const {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    return show && show->GetCurrentPageIndex() > 0;
}

void CQivMain::GoToPreviousPage() {
    if (CanGoToPreviousPage()) static_cast<CShowDoc*>(m_pDocument)->GoToPreviousPage();
}

BOOL CQivMain::CanGoToNextPage() const {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    return show && show->HasNextPage();
}

void CQivMain::GoToNextPage() {
    if (CanGoToNextPage()) static_cast<CShowDoc*>(m_pDocument)->GoToNextPage();
}

void CQivMain::RestoreFocus() {
    if (m_pControl) m_pControl->ActivateAndFocus();
}
