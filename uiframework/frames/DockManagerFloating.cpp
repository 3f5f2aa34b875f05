// The dock manager's floating frames: their list, the search under a point, and the docking
// decision while one of them moves.
#include <algorithm>
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/MiniFrameWnd.h"

BOOL CKvoPDockManager::AddMiniFrame(CKvoPMiniFrameWnd* pFrame) {
    if (!pFrame || std::find(m_miniFrames.begin(), m_miniFrames.end(), pFrame) != m_miniFrames.end()) return FALSE;
    m_miniFrames.push_back(pFrame);
    return TRUE;
}

BOOL CKvoPDockManager::RemoveMiniFrame(CKvoPMiniFrameWnd* pFrame) {
    auto it = std::find(m_miniFrames.begin(), m_miniFrames.end(), pFrame);
    if (it == m_miniFrames.end()) return FALSE;
    m_miniFrames.erase(it);
    if (pFrame->m_hWnd) {
        auto hidden = std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), pFrame->m_hWnd);
        if (hidden != m_hiddenWindows.end()) m_hiddenWindows.erase(hidden);
        std::erase(m_hiddenMiniFrames, pFrame->m_hWnd);
    }
    return TRUE;
}

void CKvoPDockManager::HideFloatingFrames(BOOL bShow) {
    if (!m_pDockSite) return;
    if (bShow) {
        for (HWND hwnd : m_hiddenMiniFrames) {
            auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, CWnd::FromHandlePermanent(hwnd));
            if (::IsWindow(hwnd) && frame && frame->GetBarCount() > 0) ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        }
        m_hiddenMiniFrames.clear();
        return;
    }
    // The floating frames of an MDI child all hide; those of other frames only when they hold
    // a toolbar.
    const BOOL everyFrame = KvoIsKindOfName(m_pDockSite, "CKvoPMDIChildWnd");
    for (CWnd* wnd : m_miniFrames) {
        if (!wnd->m_hWnd || !wnd->IsWindowVisible()) continue;
        if (!everyFrame && !KvoIsKindOfName(static_cast<CKvoPMiniFrameWnd*>(wnd)->GetFirstBar(), "CKvoPBaseToolBar"))
            continue;
        wnd->ShowWindow(SW_HIDE);
        if (std::find(m_hiddenMiniFrames.begin(), m_hiddenMiniFrames.end(), wnd->m_hWnd) == m_hiddenMiniFrames.end())
            m_hiddenMiniFrames.push_back(wnd->m_hWnd);
    }
}

CKvoPMiniFrameWnd* CKvoPDockManager::FindMiniFrameAtPoint(CPoint point, const CWnd* pExclude) {
    for (CWnd* wnd : m_miniFrames) {
        if (wnd == pExclude || !wnd->m_hWnd || !wnd->IsWindowVisible()) continue;
        CRect rect;
        wnd->GetWindowRect(&rect);
        if (rect.PtInRect(point)) return static_cast<CKvoPMiniFrameWnd*>(wnd);
    }
    return nullptr;
}

BOOL CKvoPDockManager::BroadcastToFloatingFrames(UINT message, WPARAM wParam, LPARAM lParam) {
    // A frame may go away while it handles the message: walk a copy.
    std::vector<CWnd*> frames = m_miniFrames;
    for (CWnd* wnd : frames)
        if (std::find(m_miniFrames.begin(), m_miniFrames.end(), wnd) != m_miniFrames.end() && wnd->m_hWnd)
            wnd->SendMessage(message, wParam, lParam);
    return TRUE;
}

void CKvoPDockManager::ResortMiniFramesForZOrder() {
    if (m_miniFrames.size() < 2) return;
    std::vector<CWnd*> sorted;
    for (HWND hwnd = ::GetTopWindow(nullptr); hwnd; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        auto it =
            std::find_if(m_miniFrames.begin(), m_miniFrames.end(), [hwnd](CWnd* wnd) { return wnd->m_hWnd == hwnd; });
        if (it != m_miniFrames.end()) sorted.push_back(*it);
    }
    // Frames the walk did not meet keep their place at the end.
    for (CWnd* wnd : m_miniFrames)
        if (std::find(sorted.begin(), sorted.end(), wnd) == sorted.end()) sorted.push_back(wnd);
    m_miniFrames = sorted;
}

void CKvoPDockManager::ClearPendingDock() {
    m_pPendingTarget = nullptr;
    m_nPendingKind = 0;
    m_dwPendingSince = ::GetTickCount();
}

BOOL CKvoPDockManager::OnMoveMiniFrame(CWnd* pFrame) {
    if (::GetKeyState(VK_CONTROL) < 0) return TRUE;  // Ctrl held never docks
    auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pFrame);
    if (!frame || !frame->m_hWnd) return TRUE;
    const BOOL smartActive = smartDocking && smartDocking->IsCreated() && smartDocking->IsStarted();

    // The frame stays on its monitor, at least its caption height inside the work area.
    CRect window;
    frame->GetWindowRect(&window);
    const int margin = frame->GetCaptionHeight();
    CRect margins(margin, margin, margin, margin);
    CRect kept = window;
    kvoDockingUtilities.KeepRectOnMonitor(kept, &margins);
    if (kept.TopLeft() != window.TopLeft())
        ::SetWindowPos(frame->m_hWnd, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // With the markers up the drop on a marker decides: passing over a dock bar docks nothing.
    if (smartActive) return TRUE;

    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, frame->GetFirstBar());
    if (!bar || !(bar->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return TRUE;
    if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar)) return OnMovePaneFrame(frame, pane);

    CKvoPDockBar* dockBar = nullptr;
    int kind = bar->FindDockBarUnderCursor(s_nDockSensitivity, dockBar) && dockBar ? 1 : 0;
    CKvoPBaseControlBar* target = kind ? dockBar : nullptr;
    if (target == bar) {
        kind = 0;
        target = nullptr;
    }

    if (target && !smartActive) {
        const int wait = DYNAMIC_DOWNCAST(CKvoPDockBar, target) ? s_nDockBarWaitMs : s_nPaneWaitMs;
        if (target != m_pPendingTarget || kind != m_nPendingKind) {
            m_pPendingTarget = target;
            m_nPendingKind = kind;
            m_dwPendingSince = ::GetTickCount();
            frame->StartDockTimer((UINT)wait);
            return TRUE;
        }
        if (::GetTickCount() - m_dwPendingSince < (DWORD)wait) return TRUE;
    }
    ClearPendingDock();
    frame->StopDockTimer();

    if (kind == 1 && dockBar) {
        frame->DockToTarget(0, nullptr, KvoDockByMouse);
        if (bar->DockToBarByMouse(dockBar)) {
            // A bar may answer a docking request without docking (it hides instead): its
            // frame's drag ends all the same, so that the request is made once.
            if (frame->m_hWnd && bar->GetParentMiniFrame() == frame) frame->EndMoving();
            return FALSE;
        }
    }
    return frame->DockToTarget(0, target, KvoDockByMouse);
}

BOOL CKvoPDockManager::OnMovePaneFrame(CKvoPMiniFrameWnd* pFrame, CKvoPDockingControlBar* pPane) {
    CPoint pt;
    ::GetCursorPos(&pt);
    const int s = s_nDockSensitivity;
    // The target: a docked pane whose border the cursor is on, else the frame edge near it.
    CKvoPBaseControlBar* target = nullptr;
    int kind = 0;
    auto* beside = DYNAMIC_DOWNCAST(CKvoPDockingControlBar,
                                    FindBarAtPoint(pt, s, TRUE, RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, pPane));
    DWORD alignment = 0;
    BOOL outer = FALSE;
    const int paneKind = beside ? beside->DetermineDockTarget(pt, s) : 0;
    if (beside && !beside->IsFloating() && paneKind == 3) {
        target = beside;
        kind = 3;  // onto its caption or tabs: tabbed with it
    } else if (beside && beside->GetDefaultSlider() && paneKind == 2) {
        target = beside;
        kind = 2;
    } else if (IsPointNearDockSite(pt, alignment, outer) && (alignment & pPane->GetEnabledAlignment())) {
        kind = (int)alignment;  // an edge: its alignment tells the waits apart
    }
    if (!kind) {
        ClearPendingDock();
        pFrame->StopDockTimer();
        return TRUE;
    }
    const int wait = s_nPaneWaitMs;  // beside a pane or at a frame edge
    if (target != m_pPendingTarget || kind != m_nPendingKind) {
        m_pPendingTarget = target;
        m_nPendingKind = kind;
        m_dwPendingSince = ::GetTickCount();
        pFrame->StartDockTimer((UINT)wait);
        return TRUE;
    }
    if (::GetTickCount() - m_dwPendingSince < (DWORD)wait) return TRUE;
    ClearPendingDock();
    pFrame->StopDockTimer();
    // The frame docks what it holds as a drop there would: a group of panes as a whole.
    BOOL docked = FALSE;
    pFrame->DockByMouse(docked);
    // Docked, the pane left the frame and its drag ended with it: the frame stays put.
    return !docked;
}
