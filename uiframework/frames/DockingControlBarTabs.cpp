// Docking panes joining tabbed panes: tabbing one pane onto another, making the tabbed pane
// that takes a pane's place, and remembering the tab a pane left.
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/TabbedControlBar.h"

// A pane counts as a tab only when its parent is a tab window and that window's parent is a tabbed
// bar. If either link is missing, the result is nullptr. Both lookups use FromHandlePermanent, so
// a window with no framework object attached never matches.
CKvoPBaseTabbedBar* CKvoPDockingControlBar::GetParentTabbedBar() const {
    if (!m_hWnd) return nullptr;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent || !DYNAMIC_DOWNCAST(CKvoPBaseTabWnd, CWnd::FromHandlePermanent(parent))) return nullptr;
    return DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, CWnd::FromHandlePermanent(::GetParent(parent)));
}

// Records the tabbed bar's HWND and this pane's tab index so the pane can return there later. The
// index is -1 when the bar has no tab control. It then copies either the floating fields or the
// docked fields of the bar's recent placement, depending on whether the bar floats now. The other
// set of fields keeps its earlier values.
void CKvoPDockingControlBar::StoreRecentTabRelatedInfo() {
    CKvoPBaseTabbedBar* tabbed = GetParentTabbedBar();
    if (!tabbed) return;
    m_hRecentTabbedBar = tabbed->m_hWnd;
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    m_nRecentTabIndex = tabs ? tabs->GetTabFromHwnd(m_hWnd) : -1;
    // Where the tabbed pane is, the member was too.
    const CKvoPRecentPlacement& place = tabbed->RecentPlacement();
    if (tabbed->IsFloating()) {
        m_recentDockInfo.recentFloatingRect = place.recentFloatingRect;
        m_recentDockInfo.recentMiniFrameWnd = place.recentMiniFrameWnd;
    } else {
        m_recentDockInfo.recentAlignment = place.recentAlignment;
        m_recentDockInfo.recentSliderWnd = place.recentSliderWnd;
        m_recentDockInfo.dockedRect = place.dockedRect;
    }
}

// Builds the tabbed bar that will take this pane's place. It uses m_pTabbedControlBarRTC when that
// is set, else CKvoPTabbedControlBar, and rejects any class not derived from CKvoPBaseTabbedBar.
// The new bar is created over this pane's rectangle, converted to the parent's client coordinates.
// It returns nullptr when there is no parent or creation fails.
CKvoPBaseTabbedBar* CKvoPDockingControlBar::CreateTabbedControlBar() {
    CRuntimeClass* rtc = m_pTabbedControlBarRTC ? m_pTabbedControlBarRTC : RUNTIME_CLASS(CKvoPTabbedControlBar);
    if (!rtc->IsDerivedFrom(RUNTIME_CLASS(CKvoPBaseTabbedBar))) return nullptr;
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, rtc->CreateObject());
    if (!tabbed) return nullptr;
    tabbed->SetAutoDestroy(TRUE);
    CRect rect;
    GetWindowRect(&rect);
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(&rect);
    // Only the low word of this pane's style carries over. For example, a style of 0x00401001
    // contributes 0x1001, and CBRS_FLOAT_MULTI is always added.
    const DWORD style = WS_CHILD | WS_VISIBLE | (m_dwStyle & 0xFFFF) | CBRS_FLOAT_MULTI;
    if (!parent || !tabbed->Create(L"", parent, rect, TRUE, (UINT)-1, style, 0x20, KvoBarAll)) {
        // Nothing was made: the object never had a window to delete it.
        delete tabbed;
        return nullptr;
    }
    // The new bar inherits the dock site and the pane's remembered rectangles, so later floating
    // or docking of the group starts from where the pane would have gone.
    tabbed->SetDockSite(GetDockSite());
    tabbed->RecentPlacement().recentFloatingRect = m_recentDockInfo.recentFloatingRect;
    tabbed->RecentPlacement().dockedRect = m_recentDockInfo.dockedRect;
    tabbed->RecentPlacement().floatingRect = m_recentDockInfo.floatingRect;
    return tabbed;
}

// Swaps this pane for pBarToReplaceWith in whatever holds it. For a floating pane, its mini frame
// does the swap and TRUE is returned. For a docked pane, the default slider must succeed; only
// then does this pane leave the dock manager. The replacement registers with the dock manager only
// when bRegister is set.
BOOL CKvoPDockingControlBar::ReplaceControlBar(CKvoPDockingControlBar* pBarToReplaceWith, int, BOOL bRegister) {
    if (!pBarToReplaceWith) return FALSE;
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        frame->ReplaceControlBar(this, pBarToReplaceWith);
        return TRUE;
    }
    CKvoPSlider* slider = GetDefaultSlider();
    if (!slider || !slider->ReplaceControlBar(this, pBarToReplaceWith)) return FALSE;
    // The slider now holds the replacement, so this pane drops its handle to it before leaving the
    // dock manager.
    m_hDefaultSlider = nullptr;
    RemoveFromDockManager(FALSE, FALSE, FALSE);
    if (bRegister) pBarToReplaceWith->RegisterWithDockManager();
    return TRUE;
}

// Makes this pane a tab of pTarget's tabbed bar. When pTarget is a plain pane, it first creates a
// tabbed bar in pTarget's place and tabs pTarget into it. The result is this pane on success, the
// tabbed bar if AddTab refused this pane, or nullptr if refused outright. *ppTabbed receives the
// tabbed bar.
CKvoPDockingControlBar* CKvoPDockingControlBar::AttachToTabWnd(CKvoPDockingControlBar* pTarget, int nMethod,
                                                               BOOL bSetActive, CKvoPDockingControlBar** ppTabbed) {
    if (ppTabbed) *ppTabbed = nullptr;
    if (!pTarget || pTarget == this || !pTarget->CanBeAttached() || !CanBeAttached()) return nullptr;
    CKvoPBaseTabbedBar* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, pTarget);
    if (!tabbed) tabbed = pTarget->GetParentTabbedBar();
    // When pTarget is already a tab of this pane, this pane is the tabbed bar, and it cannot
    // become a tab of itself.
    if (tabbed == this) return nullptr;
    BOOL created = FALSE;
    CRect noted;
    if (!tabbed) {
        // pTarget's place and rectangle are noted before ReplaceControlBar and undocking move it;
        // the rectangle is reapplied after the join.
        pTarget->StoreRecentDockInfo();
        pTarget->GetWindowRect(&noted);
        if (CWnd* parent = pTarget->GetParent()) parent->ScreenToClient(&noted);
        tabbed = pTarget->CreateTabbedControlBar();
        if (!tabbed) return nullptr;
        InsertControlBar(tabbed, pTarget, TRUE);
        // If the swap fails, the new bar is taken back out of the dock manager (docked case only)
        // and destroyed, and nothing is attached.
        if (!pTarget->ReplaceControlBar(tabbed, nMethod, FALSE)) {
            if (!pTarget->IsFloating()) tabbed->RemoveFromDockManager(FALSE, FALSE, FALSE);
            tabbed->DestroyWindow();
            return nullptr;
        }
        created = TRUE;
        // The new tabbed bar adopts pTarget's allowed and current sides, then pTarget leaves its
        // slider group and becomes the first tab without a gripper.
        tabbed->EnableDocking(pTarget->GetEnabledAlignment());
        tabbed->SetCurrentAlignment(pTarget->GetCurrentAlignment());
        if (pTarget->GetDefaultSlider()) pTarget->UndockControlBar(TRUE);
        tabbed->AddTab(pTarget, TRUE, TRUE, TRUE);
        pTarget->EnableGripper(FALSE);
    }
    if (ppTabbed) *ppTabbed = tabbed;
    // A member of another tabbed pane leaves it first (which may destroy that one).
    if (CKvoPBaseTabbedBar* old = GetParentTabbedBar(); old && old != tabbed) {
        // The tab index is recorded while the pane is still in the old tabbed bar; after
        // RemoveControlBar it could no longer be read.
        StoreRecentTabRelatedInfo();
        old->RemoveControlBar(this);
    }
    EnableGripper(FALSE);
    CKvoPBaseControlBar* dockTo = tabbed;
    OnBeforeDock(&dockTo, nullptr, nMethod);
    // A docked pane leaves its group first; a floating one leaves its frame.
    if (GetDefaultSlider()) UndockControlBar(TRUE);
    CWnd* oldParent = GetParent();
    OnBeforeChangeParent(tabbed, TRUE);
    ChangeParent(tabbed, nMethod);
    // As a tab the pane is a child of the tabbed bar, so it must not keep the floating style bit.
    m_dwStyle &= ~CBRS_FLOATING;
    const BOOL added = tabbed->AddTab(this, TRUE, bSetActive, TRUE);
    // The after-parent and after-dock hooks run only when the tab was really added.
    if (added) {
        OnAfterChangeParent(oldParent);
        OnAfterDock(tabbed, nullptr, nMethod);
    }
    // A newly made tabbed bar is put back on pTarget's former rectangle, which the swap and
    // undocking may have changed.
    if (created) {
        ::SetWindowPos(tabbed->m_hWnd, nullptr, noted.left, noted.top, noted.Width(), noted.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        if (added) tabbed->AdjustDockingLayout();
    }
    tabbed->RecalcLayout();
    return added ? this : tabbed;
}

// Moves this pane into pTarget's tabbed bar. It returns nullptr when the pane is already a tab
// there. Otherwise it first leaves its current tabbed bar (gripper back on, window shown without
// activation) and any floating frame. Because of that, AttachToTabWnd finds no old tabbed bar to
// leave.
CKvoPDockingControlBar* CKvoPDockingControlBar::JoinTabsOf(CKvoPDockingControlBar* pTarget, int nMethod,
                                                           BOOL bSetActive, CKvoPDockingControlBar** ppTabbed) {
    if (ppTabbed) *ppTabbed = nullptr;
    if (!pTarget || pTarget == this) return nullptr;
    CKvoPBaseTabbedBar* into = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, pTarget);
    if (!into) into = pTarget->GetParentTabbedBar();
    if (CKvoPBaseTabbedBar* other = GetParentTabbedBar()) {
        if (other == into) return nullptr;  // a tab there already
        other->RemoveControlBar(this);
        EnableGripper(TRUE);
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) frame->RemoveControlBar(this);
    return AttachToTabWnd(pTarget, nMethod, bSetActive, ppTabbed);
}
