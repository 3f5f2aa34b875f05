// A floating group of panes docks as a whole: beside a docked pane (joining its edge), beside
// a pane of another group frame (joining that frame), or as tabs of a docked pane.
#include <vector>
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

// When bVisibleOnly is set, a hidden frame yields null.
CKvoPBaseControlBar* CKvoPMultiMiniFrameWnd::BarFromPoint(CPoint point, int nSensitivity, BOOL bVisibleOnly) {
    if (bVisibleOnly && !IsWindowVisible()) return nullptr;
    // With one pane shown, the frame's caption is that pane's caption.
    CKvoPDockingControlBar* pane = nullptr;
    if (m_barContainerManager.CheckForMiniFrameAndCaption(point, pane)) return pane;
    BOOL tabArea = FALSE, asTab = FALSE;
    // The tab-area flags are filled by the manager but not used here.
    return m_barContainerManager.ControlBarFromPoint(point, nSensitivity, FALSE, tabArea, asTab);
}

void CKvoPMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint point, CRect& rect, BOOL& bDrawTab,
                                                    CKvoPDockingControlBar** ppTarget) {
    // The base result stands for a rolled-up frame. Otherwise the utility may replace it with a
    // place beside one of this frame's panes.
    CKvoPMiniFrameWnd::CalcExpectedDockedRect(pWndToDock, point, rect, bDrawTab, ppTarget);
    if (IsRolledUp()) return;
    kvoDockingUtilities.CalcDockRectBesidePane(&m_barContainerManager, pWndToDock, point, rect, bDrawTab, ppTarget);
}

// Posting rather than sending lets the emptiness check run after the current docking call has
// returned.
void CKvoPMultiMiniFrameWnd::GroupLeft() {
    m_hWndBar = nullptr;
    if (IsMoving()) EndMoving();
    PostMessage(GetCheckEmptyMessage());
}

BOOL CKvoPMultiMiniFrameWnd::DockFrameInto(CKvoPMultiMiniFrameWnd* pOther, CKvoPDockingControlBar* pTarget,
                                           DWORD dwAlignment) {
    // The target must be a pane of this frame, and the other frame must be a different, non-null
    // frame.
    if (!pOther || pOther == this || !pTarget || pTarget->GetParentMiniFrame() != this) return FALSE;
    // The other frame's visible panes come; its hidden ones stay there.
    const std::vector<CKvoPDockingControlBar*> panes = pOther->m_barContainerManager.GetVisibleBars();
    // With no visible panes, or a failed insert, nothing has moved and both frames stay as they
    // were.
    if (panes.empty() ||
        !m_barContainerManager.InsertContainerManager(pTarget, dwAlignment, &pOther->m_barContainerManager, TRUE))
        return FALSE;
    for (CKvoPDockingControlBar* pane : panes) {
        // The moved panes float in this frame and join its global list.
        pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOATING);
        AddRemoveBarFromGlobalList(pane, TRUE);
    }
    // The other frame has given up its panes and now checks itself for emptiness.
    pOther->GroupLeft();
    UpdatePaneCaptions();
    ArrangeBars();
    SendMessage(WM_NCPAINT);
    StartRollUpTimer();
    return TRUE;
}

// An empty group, or a target in this same frame, is refused.
BOOL CKvoPMultiMiniFrameWnd::DockGroupBeside(CKvoPDockingControlBar* pTarget, DWORD dwAlignment) {
    if (!pTarget || m_barContainerManager.IsEmpty()) return FALSE;
    CKvoPMiniFrameWnd* holder = pTarget->GetParentMiniFrame();
    if (holder == this) return FALSE;
    if (holder) {
        auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, holder);
        // A target floating in a plain single-pane frame fails the downcast, so the group does not
        // dock beside it.
        return group && group->DockFrameInto(this, pTarget, dwAlignment);
    }
    // A docked target, with no frame holding it, takes the whole container tree into its own
    // docked group.
    if (!pTarget->DockContainer(m_barContainerManager, dwAlignment)) return FALSE;
    GroupLeft();
    return TRUE;
}

BOOL CKvoPMultiMiniFrameWnd::DockGroupAtEdge(DWORD dwAlignment, BOOL bOuterEdge) {
    CKvoPDockManager* manager = GetDockManager();
    CWnd* site = manager ? manager->GetDockSite() : nullptr;
    // Only the alignment bits count. A value with none of them set fails below.
    dwAlignment &= CBRS_ALIGN_ANY;
    // The shown panes go; hidden ones stay in this frame, which hides while it holds only them.
    const std::vector<CKvoPDockingControlBar*> panes = m_barContainerManager.GetVisibleBars();
    if (!site || panes.empty() || !dwAlignment) return FALSE;
    // Every visible pane must allow the side, or nothing is done.
    for (CKvoPDockingControlBar* pane : panes)
        if (!(pane->GetEnabledAlignment() & dwAlignment)) return FALSE;
    CKvoPSlider* slider = CKvoPDockingControlBar::CreateDefaultSlider(dwAlignment, site);
    CKvoPBarContainerManager* group = slider ? slider->GetContainerManager() : nullptr;
    // A slider whose manager cannot take this frame's tree is destroyed again, so no empty slider
    // is left on the site.
    if (!group || !group->AddContainerManager(&m_barContainerManager)) {
        if (slider) slider->DestroyWindow();
        return FALSE;
    }
    slider->SetCurrentAlignment(dwAlignment);
    // The dock manager's list: the panes, then their slider, at the head or the tail.
    if (bOuterEdge) {
        manager->AddDockedBar(slider, FALSE);
        for (auto it = panes.rbegin(); it != panes.rend(); ++it) manager->AddDockedBar(*it, FALSE);
    } else {
        for (CKvoPDockingControlBar* pane : panes) manager->AddDockedBar(pane, TRUE);
        manager->AddDockedBar(slider, TRUE);
    }
    for (CKvoPDockingControlBar* pane : panes) {
        // Each pane leaves this frame's global list, drops its floating style and hangs from the
        // new slider. SWP_FRAMECHANGED makes it recompute its non-client area for the gripper.
        AddRemoveBarFromGlobalList(pane, FALSE);
        pane->SetBarStyle(pane->GetBarStyle() & ~CBRS_FLOATING);
        pane->SetDefaultSlider(slider->m_hWnd);
        pane->SetCurrentAlignment(dwAlignment);
        pane->EnableGripper(TRUE);
        ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    slider->CheckVisibility();
    // The frame keeps only its hidden panes, if any, and checks itself afterwards.
    GroupLeft();
    // One layout pass through the first pane covers the whole new docked group.
    panes.front()->AdjustDockingLayout();
    for (CKvoPDockingControlBar* pane : panes) pane->OnAfterDock(nullptr, nullptr, KvoDockByRect);
    return TRUE;
}

BOOL CKvoPMultiMiniFrameWnd::DockGroupAsTabs(CKvoPDockingControlBar* pTarget) {
    // A floating target takes the tabs where it floats (its own frame, or its group frame).
    if (!pTarget || pTarget->GetParentMiniFrame() == this || !pTarget->CanBeAttached()) return FALSE;
    CKvoPBarContainerManager* targetGroup = nullptr;
    // The tabs join the target's group frame, or the docked group of its slider.
    if (auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, pTarget->GetParentMiniFrame()))
        targetGroup = &group->m_barContainerManager;
    else if (CKvoPSlider* slider = pTarget->GetDefaultSlider())
        targetGroup = slider->GetContainerManager();
    // This stack manager lives only for this call; the add below moves this frame's tree in beside
    // the lone target.
    CKvoPBarContainerManager alone;  // a target floating by itself is a group of one
    if (!targetGroup) {
        alone.Create(pTarget->GetParent(), nullptr);
        alone.AddControlBar(pTarget);
        targetGroup = &alone;
    }
    const int before = GetVisibleBarCount();
    if (!targetGroup->AddContainerManagerToTabWnd(pTarget, &m_barContainerManager)) return FALSE;
    // Success is judged by this frame losing visible panes. A frame whose window is already gone
    // counts as success too.
    const BOOL any = !m_hWnd || GetVisibleBarCount() < before;
    if (any && m_hWnd) PostMessage(GetCheckEmptyMessage());
    return any;
}

CKvoPBaseControlBar* CKvoPMultiMiniFrameWnd::DockByMouse(BOOL& bDocked) {
    bDocked = FALSE;
    CKvoPDockManager* manager = GetDockManager();
    auto* first = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, GetFirstVisibleBar());
    // With fewer than two panes, no manager, no visible docking pane, or Ctrl held down, the frame
    // docks as a single-pane frame.
    if (GetBarCount() < 2 || !manager || !first || ::GetKeyState(VK_CONTROL) < 0)
        return CKvoPMiniFrameWnd::DockByMouse(bDocked);
    CPoint pt;
    ::GetCursorPos(&pt);
    const int s = CKvoPDockManager::s_nDockSensitivity;
    auto* target =
        DYNAMIC_DOWNCAST(CKvoPDockingControlBar,
                         manager->FindBarAtPoint(pt, s, TRUE, RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, first));
    if (target && target->GetParentMiniFrame() != this) {
        // A value of 3 leads to tabbing and 2 to docking beside; any other value falls through to
        // the dock-site check.
        const int kind = target->DetermineDockTarget(pt, s);
        // A floating target is not joined as tabs by mouse; the site edge is tried instead.
        if (kind == 3 && !target->IsFloating()) {
            bDocked = DockGroupAsTabs(target);
            return bDocked ? target : nullptr;
        }
        DWORD side = 0;
        if (kind == 2 && kvoDockingUtilities.CheckDockAlignment(pt, target, s, manager, FALSE, side)) {
            bDocked = DockGroupBeside(target, side);
            return bDocked ? target : nullptr;
        }
    }
    DWORD alignment = 0;
    BOOL outer = FALSE;
    if (manager->IsPointNearDockSite(pt, alignment, outer)) {
        bDocked = DockGroupAtEdge(alignment, outer);
        // Docking at an edge reports the group's first visible pane as the docked bar.
        return bDocked ? first : nullptr;
    }
    return nullptr;
}

BOOL CKvoPMultiMiniFrameWnd::DockAtFrameSide(DWORD dwSide, BOOL bOuterEdge) {
    // These three entry points use single-pane behaviour below two panes, and group behaviour
    // otherwise.
    if (GetBarCount() < 2) return CKvoPMiniFrameWnd::DockAtFrameSide(dwSide, bOuterEdge);
    return DockGroupAtEdge(dwSide, bOuterEdge);
}

BOOL CKvoPMultiMiniFrameWnd::DockAsTabOf(CKvoPDockingControlBar* pTarget) {
    if (GetBarCount() < 2) return CKvoPMiniFrameWnd::DockAsTabOf(pTarget);
    return DockGroupAsTabs(pTarget);
}

BOOL CKvoPMultiMiniFrameWnd::DockBesidePane(CKvoPDockingControlBar* pTarget, DWORD dwSide) {
    if (GetBarCount() < 2) return CKvoPMiniFrameWnd::DockBesidePane(pTarget, dwSide);
    return DockGroupBeside(pTarget, dwSide);
}
