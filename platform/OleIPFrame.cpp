/*
 * BeginInPlace wraps the container's windows in COleCntrFrameWnd objects that the frame owns. In
 * the interface form, it also keeps one reference to each container interface, and EndInPlace
 * undoes both.
 */
#include "platform/OleIPFrame.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleIPFrameWnd::~COleIPFrameWnd() {
    // Ends any in-place session so wrappers and references do not outlive the frame.
    EndInPlace();
}

BOOL COleIPFrameWnd::BeginInPlace(HWND hwndContainerFrame, HWND hwndContainerDoc) {
    // Fails when a session is already running or a window is invalid.
    if (m_pMainFrame || !::IsWindow(hwndContainerFrame) || (hwndContainerDoc && !::IsWindow(hwndContainerDoc)))
        return FALSE;
    m_pMainFrame = new COleCntrFrameWnd(this);
    if (!m_pMainFrame->Attach(hwndContainerFrame)) {
        // Every failure calls EndInPlace, so no wrapper stays behind.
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

BOOL COleIPFrameWnd::BeginInPlace(LPOLEINPLACEFRAME lpFrame, LPOLEINPLACEUIWINDOW lpDocFrame) {
    HWND hwndFrame = nullptr, hwndDoc = nullptr;
    if (!lpFrame || m_pMainFrame || FAILED(lpFrame->GetWindow(&hwndFrame))) return FALSE;
    if (lpDocFrame && FAILED(lpDocFrame->GetWindow(&hwndDoc))) return FALSE;
    // Kept before the frame makes its bars: their first layout renegotiates through them.
    m_lpFrame = lpFrame;
    m_lpFrame->AddRef();
    m_lpDocFrame = lpDocFrame;
    if (m_lpDocFrame) m_lpDocFrame->AddRef();
    // The inner call has already run EndInPlace on failure; running it again is harmless because
    // it nulls every member.
    if (!BeginInPlace(hwndFrame, hwndDoc)) {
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
    if (m_lpDocFrame) m_lpDocFrame->Release();
    m_lpDocFrame = nullptr;
    if (m_lpFrame) m_lpFrame->Release();
    m_lpFrame = nullptr;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    return TRUE;
}

COleCntrFrameWnd::~COleCntrFrameWnd() {
    // Detaches so the container's window survives the wrapper.
    if (m_hWnd) Detach();
}
