/*
 * Implements a floating frame that holds several docking panes in a tree managed by
 * m_barContainerManager, which is created once the window exists. The base frame tracks one bar of
 * its own, so this frame keeps it pointed at a pane still in the tree as panes leave. Each change
 * of membership or visibility is followed by UpdatePaneCaptions, ArrangeBars and a non-client
 * repaint. When exactly one pane is visible it hides its gripper and lends the frame its caption.
 * An emptied or all-hidden frame is handled through the check-empty message, which is often posted
 * so it runs after the current call.
 */
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include <vector>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"

IMPLEMENT_DYNCREATE(CKvoPMultiMiniFrameWnd, CKvoPMiniFrameWnd)

CKvoPMultiMiniFrameWnd::CKvoPMultiMiniFrameWnd() {
    m_bHoldsToolbar = FALSE;  // system sizing borders all round
}

// The group can dock to a target when at least one of its panes and the target accept each other.
BOOL CKvoPMultiMiniFrameWnd::CanDockTo(CKvoPBaseControlBar* pTarget) {
    if (!pTarget) return FALSE;
    for (CKvoPDockingControlBar* pane : m_barContainerManager.Bars())
        if (pTarget->CanAcceptBar(pane) && pane->CanAcceptBar(pTarget)) return TRUE;
    return FALSE;
}

// Hidden panes are counted too; GetVisibleBarCount counts only the shown ones.
int CKvoPMultiMiniFrameWnd::GetBarCount() const {
    return (int)m_barContainerManager.Bars().size();
}

int CKvoPMultiMiniFrameWnd::GetVisibleBarCount() const {
    return m_barContainerManager.GetVisibleBarCount();
}

// Preference order: the bar the base frame holds, then the first visible pane, then any pane.
CKvoPBaseControlBar* CKvoPMultiMiniFrameWnd::GetFirstBar() const {
    if (CKvoPBaseControlBar* held = CKvoPMiniFrameWnd::GetFirstBar()) return held;
    if (CKvoPBaseControlBar* visible = GetFirstVisibleBar()) return visible;
    return m_barContainerManager.GetFirstControlBar();
}

std::vector<CKvoPBaseControlBar*> CKvoPMultiMiniFrameWnd::GetBars() const {
    std::vector<CKvoPBaseControlBar*> bars;
    for (CKvoPDockingControlBar* pane : m_barContainerManager.Bars())
        if (pane->m_hWnd) bars.push_back(pane);
    return bars;
}

void CKvoPMultiMiniFrameWnd::OnShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow) {
    if (!m_hWnd) return;
    if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pBar))
        m_barContainerManager.OnShowControlBar(pane, bShow);
    // When no pane is visible the frame hides, and captions and layout are skipped.
    if (GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        return;
    }
    UpdatePaneCaptions();
    ArrangeBars();
    // A newly shown pane brings back a hidden frame without activating it.
    if (bShow && !IsWindowVisible()) ShowWindow(SW_SHOWNA);
    SendMessage(WM_NCPAINT);
}

CKvoPBaseControlBar* CKvoPMultiMiniFrameWnd::GetFirstVisibleBar() const {
    return m_barContainerManager.GetFirstVisibleBar();
}

void CKvoPMultiMiniFrameWnd::OnCheckEmpty() {
    // Without panes the base frame decides. With panes that are all hidden, the frame only hides,
    // so those panes keep their places in it.
    if (GetBarCount() == 0) {
        CKvoPMiniFrameWnd::OnCheckEmpty();
        return;
    }
    if (GetVisibleBarCount() != 0) return;
    if (IsMoving()) EndMoving();
    ShowWindow(SW_HIDE);
}

BOOL CKvoPMultiMiniFrameWnd::CanBeAttached() const {
    return m_barContainerManager.CanBeAttached();
}

void CKvoPMultiMiniFrameWnd::CloseFrame() {
    // Panes are hidden, not removed, so the group can be shown again with them.
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

void CKvoPMultiMiniFrameWnd::RemoveInvalidBars() {
    CKvoPMiniFrameWnd::RemoveInvalidBars();
    if (CKvoPBarContainer* root = m_barContainerManager.GetRoot()) root->RemoveNonValidBars();
}

void CKvoPMultiMiniFrameWnd::GetCaptionText(CString& strText) const {
    strText.Empty();
    // With zero or two or more visible panes the frame caption is empty; each pane shows its own
    // gripper then.
    if (GetVisibleBarCount() != 1) return;
    if (CKvoPBaseControlBar* pane = GetFirstVisibleBar()) pane->GetWindowText(strText);
}

void CKvoPMultiMiniFrameWnd::AddControlBar(CKvoPBaseControlBar* pBar) {
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pBar);
    if (!pane) return;
    // Only a first pane enters this way. Later panes come through DockPaneBeside,
    // AddRecentControlBar or whole-group docking, and for them only the timer restarts.
    if (m_barContainerManager.IsEmpty()) {
        m_barContainerManager.AddControlBar(pane);
        CKvoPMiniFrameWnd::AddControlBar(pane);
        UpdatePaneCaptions();
    }
    StartRollUpTimer();
}

BOOL CKvoPMultiMiniFrameWnd::DockPaneBeside(CKvoPDockingControlBar* pPane, CKvoPDockingControlBar* pTarget,
                                            DWORD dwAlignment) {
    if (!pPane || !pTarget || pPane == pTarget || pTarget->GetParentMiniFrame() != this) return FALSE;
    // The pane leaves where it is: its group or floating frame.
    CKvoPMiniFrameWnd* holder = pPane->GetParentMiniFrame();
    // A pane already in this frame has no other holder to leave.
    if (holder == this) holder = nullptr;
    // Read before removal, which changes the holder's count.
    const BOOL aloneThere = holder && holder->GetBarCount() == 1;
    if (holder)
        holder->RemoveControlBar(pPane);
    else if (pPane->GetDefaultSlider())
        pPane->UndockControlBar(FALSE);
    const HWND oldParent = ::GetParent(pPane->m_hWnd);
    pPane->SetParent(this);
    // On failure the old parent comes back. Only a pane that was alone in its frame is put back
    // there, since a group frame it left has already rearranged without it.
    if (!m_barContainerManager.InsertControlBar(pPane, pTarget, dwAlignment)) {
        ::SetParent(pPane->m_hWnd, oldParent);
        // A pane that floated alone goes back into its frame, which stays.
        if (aloneThere && ::IsWindow(holder->m_hWnd)) holder->AddControlBar(pPane);
        return FALSE;
    }
    pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOATING);
    // The recorded floating containers are released, now that the pane has a new place in this
    // frame.
    pPane->RecentPlacement().floating.ReleaseContainers();
    AddRemoveBarFromGlobalList(pPane, TRUE);
    UpdatePaneCaptions();
    ArrangeBars();
    SendMessage(WM_NCPAINT);
    return TRUE;
}

BOOL CKvoPMultiMiniFrameWnd::AddRecentControlBar(CKvoPDockingControlBar* pPane) {
    if (!pPane || !m_hWnd || pPane->GetParentMiniFrame() == this) return FALSE;
    // A copy: leaving another group frame records that place in the pane's record.
    const CKvoPSitePlacement place = pPane->RecentPlacement().floating;
    CKvoPBarContainer* node = place.GetContainer();
    // The recorded container must still belong to this frame's tree and accept the pane back on
    // the recorded side.
    if (!m_barContainerManager.HoldsContainer(node) || !node->CanTakeBack(place.isFirst)) return FALSE;
    // The pane leaves where it is now (its docked group, or another floating frame).
    if (pPane->GetDefaultSlider()) {
        // The docked place is stored before undocking, so the pane can later return to it.
        pPane->StoreRecentDockInfo();
        pPane->UndockControlBar(FALSE);
    } else if (CKvoPMiniFrameWnd* holder = pPane->GetParentMiniFrame()) {
        holder->RemoveControlBar(pPane);
    }
    const HWND oldParent = ::GetParent(pPane->m_hWnd);
    pPane->SetParent(this);
    if (!m_barContainerManager.AddControlBarToRecentContainer(pPane, node, place)) {
        ::SetParent(pPane->m_hWnd, oldParent);
        // A pane the container refuses is docked to the frame at its recent alignment instead of
        // being left without a place.
        pPane->DockToFrameWindow(pPane->RecentPlacement().recentAlignment, nullptr, KvoDockByRect);
        return FALSE;
    }
    pPane->RecentPlacement().floating.ReleaseContainers();
    pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOATING);
    AddRemoveBarFromGlobalList(pPane, TRUE);
    pPane->ShowWindow(SW_SHOWNOACTIVATE);
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNA);
    UpdatePaneCaptions();
    ArrangeBars();
    SendMessage(WM_NCPAINT);
    return TRUE;
}

void CKvoPMultiMiniFrameWnd::RemoveControlBar(CKvoPBaseControlBar* pBar, BOOL bDestroyNow, BOOL) {
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pBar);
    if (pane) {
        // The gripper is turned back on because the pane may have been this frame's single
        // caption-lending pane.
        m_barContainerManager.RemoveControlBarFromContainer(pane);
        pane->EnableGripper(TRUE);  // wherever it goes, it shows its caption again
    }
    // When the tree is emptied the base frame drops its bar. Otherwise the base frame's bar
    // becomes the first remaining pane, and the removed pane leaves this frame's global list.
    if (m_barContainerManager.IsEmpty()) {
        CKvoPMiniFrameWnd::RemoveControlBar(pBar, FALSE, FALSE);
    } else {
        CKvoPMiniFrameWnd::ReplaceControlBar(pBar, m_barContainerManager.GetFirstControlBar());
        AddRemoveBarFromGlobalList(pBar, FALSE);
    }
    // A destroy request on an emptied frame only posts the check-empty message and skips the
    // layout work.
    if (bDestroyNow && m_barContainerManager.IsEmpty()) {
        PostMessage(GetCheckEmptyMessage());
        StopRollUpTimer();
        return;
    }
    UpdatePaneCaptions();
    ArrangeBars();
    if (m_hWnd) SendMessage(WM_NCPAINT);
    StopRollUpTimer();
}

void CKvoPMultiMiniFrameWnd::ReplaceControlBar(CKvoPBaseControlBar* pBarOrg, CKvoPBaseControlBar* pBarReplaceWith) {
    auto* oldPane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pBarOrg);
    auto* newPane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pBarReplaceWith);
    // The tree is updated only when both are docking panes; the base frame's bar is always
    // replaced.
    if (oldPane && newPane) m_barContainerManager.ReplaceControlBar(oldPane, newPane);
    CKvoPMiniFrameWnd::ReplaceControlBar(pBarOrg, pBarReplaceWith);
}

void CKvoPMultiMiniFrameWnd::UpdatePaneCaptions() {
    if (!m_hWnd) return;
    if (GetVisibleBarCount() == 1) {
        if (CKvoPBaseControlBar* pane = GetFirstVisibleBar()) pane->EnableGripper(FALSE);
    } else {
        m_barContainerManager.EnableGrippers(TRUE);
    }
}

// An empty tree or a frame without a window has nothing to lay out.
void CKvoPMultiMiniFrameWnd::ArrangeBars() {
    if (!m_hWnd || m_barContainerManager.IsEmpty()) return;
    CRect client;
    GetClientRect(&client);
    // 20 is only an initial size for the deferral. If a deferred move fails the handle becomes
    // null and EndDeferWindowPos is skipped.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.ResizeBarContainers(client, hdwp);
    if (hdwp) ::EndDeferWindowPos(hdwp);
}

void CKvoPMultiMiniFrameWnd::DockToRecentPos() {
    // Every visible pane goes back to where it was docked; the emptied frame goes.
    std::vector<HWND> panes;
    // Window handles are collected first because each pane sent back changes Bars(). Only visible
    // panes with some enabled dock alignment go; the others stay.
    for (CKvoPDockingControlBar* pane : m_barContainerManager.Bars())
        if (pane->m_hWnd && (pane->GetStyle() & WS_VISIBLE) && (pane->GetEnabledAlignment() & CBRS_ALIGN_ANY))
            panes.push_back(pane->m_hWnd);
    for (HWND hwnd : panes)
        if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(hwnd))) SendPaneBack(pane);
    // Sent, not posted: the frame hides or goes before this call returns.
    if (m_hWnd) SendMessage(GetCheckEmptyMessage());
}

void CKvoPMultiMiniFrameWnd::SendPaneBack(CKvoPDockingControlBar* pPane) {
    CRect window;
    GetWindowRect(&window);
    // Floating the pane again later puts it where the group frame stood.
    pPane->RecentPlacement().recentFloatingRect = window;
    pPane->EnableGripper(TRUE);
    AddRemoveBarFromGlobalList(pPane, FALSE);
    pPane->DockToBar(nullptr, nullptr, KvoDockByDblClick);
}

void CKvoPMultiMiniFrameWnd::DockPaneToRecentPos(CKvoPDockingControlBar* pPane) {
    if (!pPane || pPane->GetParentMiniFrame() != this) return;
    SendPaneBack(pPane);
    // Sending the pane back can leave this frame without a window, so nothing more is done then.
    if (!m_hWnd) return;
    // The panes that stay close the gap; the last one alone lends the frame its caption.
    UpdatePaneCaptions();
    ArrangeBars();
    SendMessage(GetCheckEmptyMessage());
}

LRESULT CKvoPMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CKvoPMiniFrameWnd::WindowProc(message, wParam, lParam);
        // The tree manager is created only when the base creation succeeded (-1 means failure).
        if (result != -1) m_barContainerManager.Create(this, nullptr);
        return result;
    }
    case WM_LBUTTONDBLCLK: {
        // Anywhere on the caption, its buttons too: the group goes back.
        DockToRecentPos();
        // The message is consumed here and does not reach the base frame.
        return 0;
    }
    default: break;
    }
    return CKvoPMiniFrameWnd::WindowProc(message, wParam, lParam);
}
