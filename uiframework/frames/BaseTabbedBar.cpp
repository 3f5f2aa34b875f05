/*
 * Implements a docking pane that hosts other panes as tabs in a tab window it owns through
 * m_pTabWnd. Queries, sizing, focus and layout are passed on to that tab window. Adding a pane
 * reparents it into the tab window. Taking a pane out (floating, detaching, auto-hiding,
 * double-click docking) stores its tab-related place before its tab is removed. Most methods check
 * m_pTabWnd for null and answer FALSE, zero or null when it is absent. Saving, loading and
 * recent-dock bookkeeping run on this pane first and then on each pane from Members().
 */
#include "uiframework/frames/BaseTabbedBar.h"
#include "platform/Archive.h"
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

IMPLEMENT_DYNAMIC(CKvoPBaseTabbedBar, CKvoPDockingControlBar)

BEGIN_MESSAGE_MAP(CKvoPBaseTabbedBar, CKvoPDockingControlBar)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_MESSAGE(KvoGetTabMessages().changeActiveTab, OnChangeActiveTab)
END_MESSAGE_MAP()

CKvoPBaseTabbedBar::CKvoPBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy) {
    // Any edge is allowed for docking.
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

// PostNcDestroy has already deleted and nulled the tab window when the window was destroyed, so
// this delete only acts when the object dies before its window.
CKvoPBaseTabbedBar::~CKvoPBaseTabbedBar() {
    delete m_pTabWnd;
}

void CKvoPBaseTabbedBar::PostNcDestroy() {
    // The tab window's own window went with its parent's children.
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
    CKvoPDockingControlBar::PostNcDestroy();
    // Self-deletion comes last, since no member of this object may be touched after it.
    if (m_bAutoDestroy) delete this;
}

// --- Queries --------------------------------------------------------------------------------

int CKvoPBaseTabbedBar::GetTabsNum() const {
    return m_pTabWnd ? m_pTabWnd->GetTabsNum() : 0;
}

int CKvoPBaseTabbedBar::GetVisibleTabsNum() const {
    return m_pTabWnd ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CKvoPBaseTabbedBar::IsHideSingleTab() const {
    return m_pTabWnd ? m_pTabWnd->IsHideSingleTab() : FALSE;
}

CWnd* CKvoPBaseTabbedBar::FindBarByID(UINT uBarID) {
    // Matches each tab window's control id; the first match in tab order wins, and a tab whose
    // window has no handle is skipped.
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* wnd = m_pTabWnd->GetTabWnd(i);
        if (wnd && wnd->m_hWnd && (UINT)::GetDlgCtrlID(wnd->m_hWnd) == uBarID) return wnd;
    }
    return nullptr;
}

CWnd* CKvoPBaseTabbedBar::GetTabWnd(int nTab, BOOL bUnwrap) const {
    if (!m_pTabWnd) return nullptr;
    CWnd* wnd = m_pTabWnd->GetTabWnd(nTab);
    // When bUnwrap is set but the tab is not a wrapper, the tab's own window is returned.
    if (bUnwrap)
        if (auto* wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, wnd)) return wrapper->GetWrappedWnd();
    return wnd;
}

CWnd* CKvoPBaseTabbedBar::GetFirstVisibleTab(int& iTabNum) {
    // Reset first so it stays -1 when there is no tab window; otherwise the tab window's search
    // from tab 0 sets it.
    iTabNum = -1;
    return m_pTabWnd ? m_pTabWnd->GetFirstVisibleTab(0, iTabNum) : nullptr;
}

std::vector<CKvoPBaseControlBar*> CKvoPBaseTabbedBar::Members() const {
    std::vector<CKvoPBaseControlBar*> members;
    // Tabs whose window is not a control bar are left out, so the result may be shorter than
    // GetTabsNum().
    for (int i = 0; i < GetTabsNum(); ++i)
        if (auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, m_pTabWnd->GetTabWnd(i))) members.push_back(bar);
    return members;
}

HICON CKvoPBaseTabbedBar::GetIcon(BOOL bBig) const {
    if (HICON icon = CKvoPDockingControlBar::GetIcon(bBig)) return icon;
    // No icon set on this pane: the active tab's window is asked for its icon, big or small as
    // requested.
    CWnd* active = m_pTabWnd ? m_pTabWnd->GetActiveWnd() : nullptr;
    return active && active->m_hWnd ? (HICON)active->SendMessage(WM_GETICON, bBig ? ICON_BIG : ICON_SMALL, 0) : nullptr;
}

// --- Windows --------------------------------------------------------------------------------

void CKvoPBaseTabbedBar::OnSize(UINT, int cx, int cy) {
    // Default lets the base pane handle the size first; the tab window then fills the client area
    // at 0,0 with the new width and height, without redrawing.
    Default();
    if (m_pTabWnd && m_pTabWnd->m_hWnd)
        ::SetWindowPos(m_pTabWnd->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CKvoPBaseTabbedBar::OnSetFocus(CWnd*) {
    Default();
    // Focus goes straight on to the tab window, so keyboard input reaches the tabs rather than
    // this frame.
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->SetFocus();
}

LRESULT CKvoPBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM) {
    // wParam carries the new tab index. A failed label lookup leaves the caption alone, but
    // OnActiveTabChanged runs in either case.
    const int iTab = (int)wParam;
    CString label;
    if (m_bCaptionFollowsTab && m_pTabWnd && m_pTabWnd->GetTabLabel(iTab, label)) {
        SetWindowText(label);
        // The caption lies in the non-client area.
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    OnActiveTabChanged(iTab);
    return 0;
}

void CKvoPBaseTabbedBar::RecalcLayout() {
    CKvoPDockingControlBar::RecalcLayout();
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->RecalcLayout();
}

// --- Members --------------------------------------------------------------------------------

BOOL CKvoPBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
    // A null window, or no tab window yet: nothing is added.
    if (!pNewBar || !m_pTabWnd) return FALSE;
    // Merging another tabbed pane: its members are re-added one by one through this same AddTab.
    // Each visible member is also made active, so the last visible one ends up active.
    if (auto* other = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, pNewBar)) {
        if (other == this) return FALSE;
        CKvoPBaseTabWnd* otherTabs = other->GetTabControl();
        // Whether this pane floats decides how much of the source pane's recent placement each
        // moved member copies: only the floating rectangle when floating, all of it when docked.
        const BOOL floating = IsFloating();
        for (int i = 0; otherTabs && i < otherTabs->GetTabsNum(); ++i) {
            auto* member = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, otherTabs->GetTabWnd(i));
            if (!member) continue;
            member->EnableGripper(FALSE);
            const BOOL visible = otherTabs->IsTabVisible(i);
            AddTab(member, visible, visible, otherTabs->IsTabDetachable(i));
            if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, member)) {
                // The member keeps the recent places of the pane it came from.
                CKvoPRecentPlacement& mine = pane->RecentPlacement();
                const CKvoPRecentPlacement& from = other->RecentPlacement();
                if (floating)
                    mine.recentFloatingRect = from.recentFloatingRect;
                else
                    mine = from;
            }
        }
        // Once its tabs are cleared, the source leaves the dock manager and its slider before its
        // window is destroyed.
        if (otherTabs) otherTabs->RemoveAllTabs();
        other->RemoveFromDockManager(FALSE, FALSE, FALSE);
        if (CKvoPSlider* slider = other->GetDefaultSlider()) slider->RemoveControlBar(other);
        other->DestroyWindow();
        return FALSE;
    }
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, pNewBar)) {
        // The before and after hooks bracket the SetParent call; only a docking pane gets its
        // gripper turned off.
        CWnd* old = bar->GetParent();
        bar->OnBeforeChangeParent(m_pTabWnd, TRUE);
        ::SetParent(bar->m_hWnd, m_pTabWnd->m_hWnd);
        bar->OnAfterChangeParent(old);
        if (DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar)) bar->EnableGripper(FALSE);
    }
    CString label;
    // The tab label is the window's text; it stays empty when the window has no handle yet.
    if (pNewBar->m_hWnd) pNewBar->GetWindowText(label);
    m_pTabWnd->AddTab(pNewBar, label, (UINT)-1, bDetachable);
    // The new tab is the last one. With three tabs before it, it gets index 3.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    if (pNewBar->m_hWnd) {
        if (HICON icon = (HICON)pNewBar->SendMessage(WM_GETICON, ICON_SMALL, 0)) m_pTabWnd->SetTabHicon(iTab, icon);
    }
    m_pTabWnd->EnableTabDetach(iTab, bDetachable);
    // A hidden tab is never made active, even when bSetActive is set.
    if (!bVisible)
        m_pTabWnd->ShowTab(iTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    return TRUE;
}

void CKvoPBaseTabbedBar::TakeOutMember(int iTab, CKvoPDockingControlBar* pMember) {
    // The place is stored while the pane is still a tab. RemoveTab gets FALSE here, where FloatTab
    // and RemoveControlBar pass TRUE.
    pMember->StoreRecentTabRelatedInfo();
    m_pTabWnd->RemoveTab(iTab, FALSE);
    pMember->EnableGripper(TRUE);
}

BOOL CKvoPBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide) {
    // Only a control bar can float: any other window keeps its tab.
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, pBar);
    if (!bar || !m_pTabWnd) return FALSE;
    CString caption;
    bar->GetWindowText(caption);
    // An untitled pane takes its tab label as its caption, so the floating pane shows the tab's
    // name.
    if (caption.IsEmpty()) {
        CString label;
        if (m_pTabWnd->GetTabLabel(nTabID, label)) bar->SetWindowText(label);
    }
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar);
    // The tab-related place is noted while the pane still is a tab.
    if (pane) pane->StoreRecentTabRelatedInfo();
    m_pTabWnd->RemoveTab(nTabID, TRUE);
    if (nMethod == 1) m_pTabWnd->SendMessage(WM_LBUTTONUP);
    // Double-click floating first tries DockTabBack. Only when that fails does the pane float at
    // its recent floating rectangle, shown unless bHide is set.
    if (pane && nMethod == KvoDockByDblClick && DockTabBack(pane)) return TRUE;
    CRect rect = bar->RecentPlacement().recentFloatingRect;
    bar->FloatControlBar(rect, nMethod, !bHide);
    return TRUE;
}

BOOL CKvoPBaseTabbedBar::DockTabBack(CKvoPDockingControlBar* pPane) {
    // A tab of a tabbed pane in a group frame goes back to where it was docked.
    if (DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, GetParentMiniFrame())) {
        CFrameWnd* site = pPane->GetDockSite();
        if (!site || !site->m_hWnd) return FALSE;
        ::SetParent(pPane->m_hWnd, site->m_hWnd);
        pPane->EnableGripper(TRUE);
        // If docking fails, the pane goes back under the tab window and FALSE is returned.
        if (pPane->DockToBar(nullptr, nullptr, KvoDockByDblClick)) return TRUE;
        ::SetParent(pPane->m_hWnd, m_pTabWnd->m_hWnd);
        return FALSE;
    }
    // Else the group frame it last left takes it back, when it still holds its place.
    const HWND recent = pPane->RecentPlacement().recentMiniFrameWnd;
    // The recorded handle may be stale, so it is checked with IsWindow and must map to a permanent
    // group-frame object. The current parent frame is excluded, so the pane is not re-added to the
    // frame it already floats in.
    auto* group = recent && ::IsWindow(recent)
                      ? DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, CWnd::FromHandlePermanent(recent))
                      : nullptr;
    return group && group != GetParentMiniFrame() && group->AddRecentControlBar(pPane);
}

BOOL CKvoPBaseTabbedBar::DetachControlBar(CWnd* pBar, BOOL bHide) {
    if (!m_pTabWnd || !pBar) return FALSE;
    // Tabs are found by window handle; a window that is not a tab gives FALSE.
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->m_hWnd);
    if (iTab < 0) return FALSE;
    return m_pTabWnd->DetachTab(0, iTab, bHide);
}

BOOL CKvoPBaseTabbedBar::RemoveControlBar(CWnd* pBar) {
    if (!m_pTabWnd || !pBar || !pBar->m_hWnd) return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->m_hWnd);
    if (iTab < 0) return FALSE;
    m_pTabWnd->RemoveTab(iTab, TRUE);
    // Emptying the last tab either hides the tab window, when DestroyWhenEmpty answers FALSE, or
    // takes this pane out of its mini-frame or dock and destroys it.
    if (m_pTabWnd->GetTabsNum() > 0) return TRUE;
    if (!DestroyWhenEmpty()) {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame())
        frame->RemoveControlBar(this);
    else
        UndockControlBar(FALSE);
    // With auto-destroy on, this object is deleted inside DestroyWindow, so only the return
    // follows.
    DestroyWindow();
    return FALSE;
}

BOOL CKvoPBaseTabbedBar::ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (!m_pTabWnd || !pBar) return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->m_hWnd);
    if (iTab < 0) return FALSE;
    m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
    // The pane itself is shown while at least one tab is visible and hidden once none is; the tab
    // window is reshown when a tab becomes visible again.
    const BOOL any = m_pTabWnd->GetVisibleTabsNum() > 0;
    if (any && !m_pTabWnd->IsWindowVisible()) m_pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
    CKvoPDockingControlBar::ShowControlBar(any, bDelay, bActivate);
    return TRUE;
}

// --- Floating, docking, saving ---------------------------------------------------------------

BOOL CKvoPBaseTabbedBar::FloatControlBar(CRect rect, int nMethod, bool bShow) {
    if (!CKvoPDockingControlBar::FloatControlBar(rect, nMethod, bShow)) return FALSE;
    // After the base floats the pane, its mini-frame takes the active tab's small icon; without an
    // active tab the frame's icon is left as it is.
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        CWnd* active = m_pTabWnd ? m_pTabWnd->GetActiveWnd() : nullptr;
        if (active && active->m_hWnd)
            frame->SendMessage(WM_SETICON, ICON_SMALL, active->SendMessage(WM_GETICON, ICON_SMALL, 0));
    }
    return TRUE;
}

void CKvoPBaseTabbedBar::StoreRecentDockInfo() {
    // The members take their places from this pane's, so this pane's comes first.
    CKvoPDockingControlBar::StoreRecentDockInfo();
    for (CKvoPBaseControlBar* member : Members())
        if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, member)) pane->StoreRecentTabRelatedInfo();
}

CKvoPAutoHideToolBar* CKvoPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CKvoPAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer) {
    CKvoPDockManager* manager = GetDockManager();
    CFrameWnd* site = GetDockSite();
    // Leaving auto-hide, a missing tab window, manager or dock site, or an edge the manager does
    // not allow all fall back to the base behaviour, which moves the pane as a whole.
    if (!bMode || !m_pTabWnd || !manager || !site ||
        !(manager->GetAutoHideAlignments() & (dwAlignment & CBRS_ALIGN_ANY)))
        return CKvoPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    CWnd* active = m_pTabWnd->GetActiveWnd();
    CKvoPDockingControlBar::StoreRecentDockInfo();
    ShowControlBar(FALSE, TRUE, FALSE);
    std::vector<CKvoPDockingControlBar*> collected;
    // Walking backwards keeps lower indices valid while tabs are removed, and inserting at the
    // front keeps collected in tab order. For example, tabs 0, 1 and 2 are taken out as 2, 1, 0
    // and collected as 0, 1, 2.
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (!pane || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) continue;
        CRect rect;
        // Each member gets this pane's current screen rectangle, converted to dock-site client
        // coordinates, as its position after reparenting.
        GetWindowRect(&rect);
        TakeOutMember(i, pane);
        CWnd* old = pane->GetParent();
        pane->OnBeforeChangeParent(site, FALSE);
        ::SetParent(pane->m_hWnd, site->m_hWnd);
        pane->SetOwner(site);
        pane->OnAfterChangeParent(old);
        site->ScreenToClient(&rect);
        ::SetWindowPos(pane->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        collected.insert(collected.begin(), pane);
    }
    std::vector<CKvoPAutoHideToolBar*> strips;
    // Only the member that was the active tab auto-hides with the timer.
    for (CKvoPDockingControlBar* pane : collected) {
        pane->ShowWindow(SW_SHOWNOACTIVATE);
        if (CKvoPAutoHideToolBar* strip =
                pane->SetAutoHideMode(TRUE, dwAlignment, nullptr, bUseTimer && pane == active))
            strips.push_back(strip);
    }
    BOOL activeFound = FALSE;
    // The strips form one group. The first and last are marked by position, and a strip is active
    // when its first window was the active tab. If none was, the last strip becomes active: with
    // three strips, strips[2].
    for (size_t i = 0; i < strips.size(); ++i) {
        strips[i]->m_bFirstInGroup = i == 0;
        strips[i]->m_bLastInGroup = i + 1 == strips.size();
        const BOOL isActive = strips[i]->GetFirstAutoHideWindow() == active;
        strips[i]->m_bActiveInGroup = isActive;
        activeFound |= isActive;
    }
    if (!activeFound && !strips.empty()) strips.back()->m_bActiveInGroup = TRUE;
    if (auto* dockBar = manager->FindAutoHideDockBar(dwAlignment)) dockBar->ArrangeStrips();
    CKvoPAutoHideToolBar* last = strips.empty() ? nullptr : strips.back();
    // Members that stayed, being hidden or not detachable, keep this pane. It auto-hides too only
    // when one of them is visible, after making sure some tab is active, and its strip then
    // becomes the answer.
    if (GetTabsNum() > 0 && GetVisibleTabsNum() > 0) {
        if (m_pTabWnd->GetActiveTab() < 0) m_pTabWnd->SetActiveTab(m_pTabWnd->GetFirstVisibleTabNum());
        m_pTabWnd->RecalcLayout();
        ShowControlBar(TRUE, TRUE, FALSE);
        if (CKvoPAutoHideToolBar* own =
                CKvoPDockingControlBar::SetAutoHideMode(TRUE, dwAlignment, pCurrAutoHideBar, bUseTimer))
            last = own;
    }
    if (last) last->Invalidate();
    return last;
}

namespace {
// Whether a pane has a docked place to go back to: it was docked in a group or a tabbed
// pane before (a group that is gone since is made again at the recent edge).
BOOL HasRecentDockedPlace(CKvoPDockingControlBar* pane) {
    return pane->RecentPlacement().recentSliderWnd != nullptr || pane->GetRecentTabbedBar() != nullptr;
}
}  // namespace

BOOL CKvoPBaseTabbedBar::Dock(CKvoPBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) {
    // Only double-click docking of a floating pane is split up here.
    if (nMethod != KvoDockByDblClick || !IsFloating() || !m_pTabWnd)
        return CKvoPDockingControlBar::Dock(pTargetBar, lpRect, nMethod);
    // If any detachable member, visible or not, has no docked place to return to, or this pane has
    // one itself, the whole tabbed pane docks as usual.
    for (int i = 0; i < GetTabsNum(); ++i) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pane && m_pTabWnd->IsTabDetachable(i) && !HasRecentDockedPlace(pane))
            return CKvoPDockingControlBar::Dock(pTargetBar, lpRect, nMethod);
    }
    if (HasRecentDockedPlace(this)) return CKvoPDockingControlBar::Dock(pTargetBar, lpRect, nMethod);
    // Every detachable member goes back to its own place; the tabbed pane keeps the rest.
    ShowWindow(SW_HIDE);
    // The walk is backwards because members are removed; hidden and non-detachable members stay.
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (!pane || !m_pTabWnd->IsTabDetachable(i) || !m_pTabWnd->IsTabVisible(i)) continue;
        TakeOutMember(i, pane);
        pane->DockToBar(pane, nullptr, KvoDockByDblClick);
    }
    // When every tab has left, the empty pane leaves its mini-frame and is destroyed, answering
    // FALSE. With only hidden tabs left, it answers TRUE without docking.
    if (GetTabsNum() == 0) {
        if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) frame->RemoveControlBar(this);
        DestroyWindow();
        return FALSE;
    }
    if (GetVisibleTabsNum() == 0) return TRUE;
    if (m_pTabWnd->GetActiveTab() < 0) m_pTabWnd->SetActiveTab(m_pTabWnd->GetFirstVisibleTabNum());
    m_pTabWnd->RecalcLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
    return CKvoPDockingControlBar::Dock(pTargetBar, lpRect, nMethod);
}

BOOL CKvoPBaseTabbedBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    BOOL result = CKvoPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    // The base result is returned; the members' load results are ignored.
    for (CKvoPBaseControlBar* member : Members()) member->LoadState(lpszProfileName, nIndex, uiID);
    return result;
}

BOOL CKvoPBaseTabbedBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (!CKvoPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID)) return FALSE;
    // Stops at the first member that fails, leaving later members unsaved.
    for (CKvoPBaseControlBar* member : Members())
        if (!member->SaveState(lpszProfileName, nIndex, uiID)) return FALSE;
    return TRUE;
}

void CKvoPBaseTabbedBar::Serialize(CArchive& ar) {
    CKvoPDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        // Written as an int after the base data. Loading reads it back the same way, and any
        // nonzero value means TRUE.
        ar << (int)m_bAutoDestroy;
    } else {
        int autoDestroy = 0;
        ar >> autoDestroy;
        m_bAutoDestroy = autoDestroy != 0;
    }
}

void CKvoPBaseTabbedBar::SerializeTabWindow(CArchive& ar) {
    if (m_pTabWnd) m_pTabWnd->Serialize(ar);
}

void CKvoPBaseTabbedBar::SaveSiblingBarIDs(CArchive& ar) {
    // Writes nothing when there are no tabs or no tab window. Two tabs with ids 100 and 200 write
    // 2, 100, 200, and a tab window without a handle writes 0.
    if (!ar.IsStoring() || !m_pTabWnd || GetTabsNum() == 0) return;
    ar << (int)GetTabsNum();
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* wnd = m_pTabWnd->GetTabWnd(i);
        ar << (int)(wnd && wnd->m_hWnd ? ::GetDlgCtrlID(wnd->m_hWnd) : 0);
    }
}

void CKvoPBaseTabbedBar::LoadSiblingBarIDs(CArchive& ar, std::vector<UINT>& ids) {
    if (!ar.IsLoading()) return;
    int count = 0;
    ar >> count;
    // Each id is a 4-byte int, so the count is rejected when negative or when fewer than count*4
    // bytes remain; a count of 3 needs 12. Ids are appended to whatever ids already holds.
    if (count < 0 || (ULONGLONG)count * 4 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        ids.push_back((UINT)id);
    }
}

void CKvoPBaseTabbedBar::ApplyRestoredTabInfo(BOOL bReorder) {
    if (m_pTabWnd) m_pTabWnd->ApplyRestoredTabInfo(bReorder);
}
