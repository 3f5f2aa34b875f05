// Locking the dock site's window updates while a drag outline is on the screen: the outline
// is drawn inverted on the desktop, and a window that repaints under it would leave pieces
// of it behind.
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/DockManager.h"

void CKvoPDockManager::FreezeUpdates(BOOL bLock) {
    if (bLock && smartDocking && smartDocking->IsCreated() && smartDocking->IsStarted()) return;
    updatesLocked = bLock;
    if (!bLock) {
        // Only our own lock is released: another window's stays as it was.
        if (m_bHoldsUpdateLock) ::LockWindowUpdate(nullptr);
        m_bHoldsUpdateLock = FALSE;
        return;
    }
    if (m_bHoldsUpdateLock || !m_pDockSite || !m_pDockSite->m_hWnd) return;
    // Whatever waits to be painted is painted now, before the outline covers it.
    auto paintOut = [](HWND hwnd) {
        if (!::IsWindow(hwnd)) return;
        ::ValidateRect(hwnd, nullptr);
        ::UpdateWindow(hwnd);
    };
    for (CWnd* frame : m_miniFrames) paintOut(frame->m_hWnd);
    for (CKvoPBaseControlBar* bar : m_bars) paintOut(bar->m_hWnd);
    // The system keeps one lock at a time; the dock site's covers its docked bars too.
    m_bHoldsUpdateLock = ::LockWindowUpdate(m_pDockSite->m_hWnd) != FALSE;
}
