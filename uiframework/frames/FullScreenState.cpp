#include "uiframework/frames/FullScreenState.h"
#include "uiframework/frames/ControlBar.h"

CKvoPFullScreenState::~CKvoPFullScreenState() {
    if (m_pToolbar && m_pToolbar->m_hWnd) m_pToolbar->DestroyWindow();
    delete m_pToolbar;
}

void CKvoPFullScreenState::Restore(CWnd* pFrame) {
    if (m_nSetUpId == -1 || !pFrame || !pFrame->m_hWnd) return;
    if (m_pToolbar) {
        if (m_pToolbar->m_hWnd) m_pToolbar->DestroyWindow();
        delete m_pToolbar;
        m_pToolbar = nullptr;
    }
    m_bActive = FALSE;
    ::SetWindowPos(pFrame->m_hWnd, nullptr, m_rectSaved.left, m_rectSaved.top, m_rectSaved.Width(),
                   m_rectSaved.Height(), SWP_NOZORDER);
    // The docking layout would come back through the workspace's frame hook, which does
    // nothing in this system; the frame is redrawn as a whole.
    pFrame->SendMessage(WM_SETREDRAW, FALSE);
    pFrame->SendMessage(WM_SETREDRAW, TRUE);
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CKvoPFullScreenState::GetMinMaxInfo(MINMAXINFO* pMMI) const {
    if (!m_bActive || !pMMI) return FALSE;
    pMMI->ptMaxSize.x = pMMI->ptMaxTrackSize.x = m_rectFullScreen.Width();
    pMMI->ptMaxSize.y = pMMI->ptMaxTrackSize.y = m_rectFullScreen.Height();
    return TRUE;
}
