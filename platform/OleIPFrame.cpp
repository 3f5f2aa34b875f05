#include "platform/OleIPFrame.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleIPFrameWnd::~COleIPFrameWnd() {
    EndInPlace();
}

BOOL COleIPFrameWnd::BeginInPlace(HWND hwndContainerFrame, HWND hwndContainerDoc) {
    if (m_pMainFrame || !::IsWindow(hwndContainerFrame) || (hwndContainerDoc && !::IsWindow(hwndContainerDoc)))
        return FALSE;
    m_pMainFrame = new COleCntrFrameWnd(this);
    if (!m_pMainFrame->Attach(hwndContainerFrame)) {
        EndInPlace();
        return FALSE;
    }
    if (hwndContainerDoc) {
        m_pDocFrame = new COleCntrFrameWnd(this);
        if (!m_pDocFrame->Attach(hwndContainerDoc)) {
            EndInPlace();
            return FALSE;
        }
    }
    // The frame may replace the wrapper objects; it is asked with the ones it keeps.
    if (!OnCreateControlBars(m_pMainFrame, m_pDocFrame)) {
        EndInPlace();
        return FALSE;
    }
    return TRUE;
}

void COleIPFrameWnd::EndInPlace() {
    delete m_pDocFrame;
    m_pDocFrame = nullptr;
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    return TRUE;
}

void COleIPFrameWnd::OnResizeBorder(LPCRECT, HWND, BOOL) {}

COleCntrFrameWnd::~COleCntrFrameWnd() {
    if (m_hWnd) Detach();
}
