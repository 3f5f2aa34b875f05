/*
 * Runs the frozen desktop. The constructor snapshots the desktop, creates a visible topmost window
 * that paints the snapshot, and then creates the spotlight over the same screen rectangle. All
 * tool state lives in the spotlight: its running flag ends the loop, and presses, moves and
 * releases on this window are forwarded to it unchanged.
 */
#include "control/tools/ScreenFocusWnd.h"

#include "control/base/MemDC.h"
#include "control/tools/ScreenTools.h"
#include "control/tools/SpotlightWnd.h"
#include "platform/Dc.h"

BEGIN_MESSAGE_MAP(CScreenFocusWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CScreenFocusWnd::CScreenFocusWnd() {
    RECT screen;
    // The snapshot is taken before the window exists, so the picture does not include it.
    m_pSnapshot = SnapshotDesktop(screen);
    m_rcScreen = screen;
    if (CreateScreenToolWindow(this, m_rcScreen, WS_VISIBLE)) ::SetForegroundWindow(m_hWnd);
    m_pSpotlight = new CSpotlightWnd(m_rcScreen.left, m_rcScreen.top, m_rcScreen.right, m_rcScreen.bottom);
}

CScreenFocusWnd::~CScreenFocusWnd() {
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    delete m_pSpotlight;
    m_pSpotlight = nullptr;
    if (m_hWnd) DestroyWindow();
}

void CScreenFocusWnd::RunModalLoop() {
    // Nothing runs unless both this window and the spotlight's window exist.
    if (!m_hWnd || !m_pSpotlight->m_hWnd) return;
    m_pSpotlight->SetRunning(TRUE);
    MSG msg;
    while (m_pSpotlight->IsRunning() && GetScreenToolMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_pSpotlight->SetRunning(FALSE);
}

void CScreenFocusWnd::OnPaint() {
    CPaintDC dc(this);
    // Nothing but the snapshot is drawn here, and erasing is skipped.
    if (m_pSnapshot) dc.BitBlt(0, 0, m_rcScreen.Width(), m_rcScreen.Height(), m_pSnapshot, 0, 0, SRCCOPY);
}

BOOL CScreenFocusWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CScreenFocusWnd::OnLButtonDown(UINT, CPoint point) {
    m_pSpotlight->Press(point);
}

void CScreenFocusWnd::OnMouseMove(UINT, CPoint point) {
    m_pSpotlight->MoveTo(point);
}

void CScreenFocusWnd::OnLButtonUp(UINT, CPoint) {
    m_pSpotlight->Release();
}
