// The floating frame's own drag loop: following the cursor, docking by hover delay
// (immediate mode), at the drop (standard mode) or on the marker under the cursor (smart
// mode), Esc and cancel, and the placement loop of a toolbar torn off a menu.
#include <algorithm>
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/TopFrame.h"

namespace {

CPoint CursorPos() {
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

BOOL IsImmediate(int mode) {
    return (mode & KvoDockImmediate) != 0;
}

// The markers of a drag in smart mode once they are up; null otherwise.
CKvoPSmartDockingManager* LiveMarkers(CKvoPDockManager* manager, int mode) {
    if (!(mode & KvoDockSmart) || !manager || !manager->smartDocking) return nullptr;
    CKvoPSmartDockingManager* markers = manager->smartDocking.get();
    return markers->IsCreated() && markers->IsStarted() ? markers : nullptr;
}

// Where a bar of the given size lands at a side of the area (screen coordinates).
CRect PlaceAtSide(CRect area, DWORD side, CSize size) {
    const int across = std::min(size.cx, size.cy);
    switch (side) {
    case CBRS_ALIGN_LEFT: area.right = area.left + across; break;
    case CBRS_ALIGN_RIGHT: area.left = area.right - across; break;
    case CBRS_ALIGN_TOP: area.bottom = area.top + across; break;
    default: area.top = area.bottom - across; break;
    }
    return area;
}

// The group frame a pane floats in; null for a docked pane and for a lone floating one.
CKvoPMultiMiniFrameWnd* GroupFrameOf(CKvoPDockingControlBar* pane) {
    return pane ? DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, pane->GetParentMiniFrame()) : nullptr;
}

// The tree of panes and sliders that holds a pane: its edge group's, or its group frame's.
CKvoPBarContainerManager* ContainersOf(CKvoPDockingControlBar* pane) {
    if (CKvoPMultiMiniFrameWnd* group = GroupFrameOf(pane)) return &group->GetContainerManager();
    CKvoPSlider* slider = pane ? pane->GetDefaultSlider() : nullptr;
    return slider ? slider->GetContainerManager() : nullptr;
}

// The pane of another floating frame whose caption is under the cursor, when the dragged
// frame may become its tab there: both can be tabs, the dragged frame may dock to that pane,
// its bar may float with others and both dock to the same sides. A group being dragged
// becomes tabs of docked panes only, so it takes no caption.
CKvoPDockingControlBar* CaptionTabTarget(CKvoPDockManager* manager, CKvoPMiniFrameWnd* dragged,
                                         CKvoPBaseControlBar* bar, CPoint point) {
    CKvoPMiniFrameWnd* other = manager->FindMiniFrameAtPoint(point, dragged);
    auto* pane = other ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, other->GetFirstBar()) : nullptr;
    if (!pane || !pane->CanBeAttached() || !bar->CanBeAttached() || dragged->GetBarCount() != 1 ||
        !dragged->CanDockTo(pane) || !kvoDockingUtilities.IsFloatMulti(dragged))
        return nullptr;
    if ((pane->GetEnabledAlignment() & CBRS_ALIGN_ANY) != (bar->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return nullptr;
    CRect caption, window;
    other->GetCaptionRect(caption);
    other->GetWindowRect(&window);
    caption.OffsetRect(window.TopLeft());
    return caption.PtInRect(point) ? pane : nullptr;
}

CRect ClientToScreenRect(CWnd* wnd, CRect rect) {
    if (wnd && wnd->m_hWnd) wnd->ClientToScreen(&rect);
    return rect;
}

}  // namespace

void CKvoPMiniFrameWnd::StartDockTimer(UINT nElapse) {
    if (!m_hWnd) return;
    m_nDockTimerId = SetTimer(kDockTimer, nElapse, nullptr);
}

void CKvoPMiniFrameWnd::StopDockTimer() {
    if (m_nDockTimerId && m_hWnd) KillTimer(kDockTimer);
    m_nDockTimerId = 0;
}

void CKvoPMiniFrameWnd::EnterDragMode(HWND hWndCompanion) {
    if (m_bMoving) return;
    SetCapture();
    if (!m_hWndCompanion) m_hWndCompanion = hWndCompanion;
    m_bMoving = TRUE;
    OnCapture(TRUE);
    const CPoint cursor = CursorPos();
    m_ptLastCursor = cursor;
    m_ptPress = cursor;
    kvoDockingUtilities.floatingDrag = TRUE;
    const int mode = GetDockingMode();
    if (IsImmediate(mode) && !(mode & KvoDockSmart)) ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    m_dragOutline.Init(this, GetDockManager());
    m_dragOutline.Reset();
    m_dragOutline.lastPoint = cursor;
    if (CKvoPDockManager* manager = GetDockManager()) manager->ResortMiniFramesForZOrder();
}

void CKvoPMiniFrameWnd::EndMoving() {
    m_bMoved = FALSE;
    const BOOL wasMoving = m_bMoving;
    m_bMoving = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (wasMoving) OnCapture(FALSE);
    StopDockTimer();
    if (CKvoPDockManager* manager = GetDockManager()) manager->ClearPendingDock();
    kvoDockingUtilities.floatingDrag = FALSE;
}

void CKvoPMiniFrameWnd::OnCapture(BOOL bCaptured) {
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar())) bar->SetDragModeFlag(bCaptured);
    if (!bCaptured && m_hWndCompanion) {
        if (::IsWindow(m_hWndCompanion)) ::DestroyWindow(m_hWndCompanion);
        m_hWndCompanion = nullptr;
    }
}

void CKvoPMiniFrameWnd::OnMouseMove(CPoint) {
    if (m_bSkipNextMove) {
        m_bSkipNextMove = FALSE;
        return;
    }
    const CPoint cursor = CursorPos();
    if (!m_bMoving) {
        OnTrackCaptionButtons(cursor);
        return;
    }
    if (!m_bMoved) {
        // A press and release without moving never moves or docks the frame.
        if (cursor == m_ptPress) return;
        m_bMoved = TRUE;
        StartMarkers();
    }
    s_bFloatingFrameMoving = TRUE;
    const int mode = GetDockingMode();
    CKvoPSmartDockingManager* markers = LiveMarkers(GetDockManager(), mode);
    if (markers) markers->OnMouseMove(cursor);
    if (!IsImmediate(mode)) {
        m_dragOutline.TrackOutline();
    } else if (markers && TrackMarkers(markers, cursor)) {
        m_ptLastCursor = cursor;  // a hot marker shows the place; the frame stays
    } else {
        // The dock manager docks the frame here once it has rested on a dock bar long
        // enough, and then answers FALSE: the frame does not move any more.
        auto* owner = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetOwnerFrame());
        if (owner && owner->OnMoveMiniFrame(this) && GetFirstBar()) {
            CRect window;
            GetWindowRect(&window);
            window.OffsetRect(cursor - m_ptLastCursor);
            ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        }
        m_ptLastCursor = cursor;
    }
    if (!(mode & KvoDockSmart)) ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    s_bFloatingFrameMoving = FALSE;
}

void CKvoPMiniFrameWnd::OnLButtonUp(CPoint) {
    if (!m_bMoving) {
        const UINT hit = m_nPressedHit && m_nPressedHit == m_nHotHit ? m_nPressedHit : 0;
        StopCaptionButtonsTracking();
        if (hit == KvoMiniHitPin) {
            m_bPinned = !m_bPinned;
            SendMessage(WM_NCPAINT);
        } else if (hit == KvoMiniHitClose) {
            if (CanClose()) CloseFrame();
        } else if (hit && !CKvoPToolBar::IsCustomizeMode()) {
            OnPressButton(hit);
        }
        return;
    }
    EndMoving();
    BOOL docked = FALSE;
    DockFrame(docked);
    m_dragOutline.Reset();
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::DockFrame(BOOL& bDocked) {
    bDocked = FALSE;
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, GetFirstBar());
    CKvoPDockManager* manager = GetDockManager();
    if (!manager) return nullptr;
    if (CKvoPSmartDockingManager* markers = LiveMarkers(manager, GetDockingMode())) {
        // The marker under the cursor decides; on none the frame stays where it was dropped.
        const BOOL shown = m_dragOutline.IsDragging();
        const CRect last = m_dragOutline.dragRect;
        // A tab preview stood for the drop: the drop makes the tab (the frame, hidden for
        // the preview, stays hidden while it is emptied).
        CKvoPDockingControlBar* tabTarget = IsCtrlDown() ? nullptr : m_dragOutline.currentTarget;
        const HWND hwndTarget = tabTarget ? tabTarget->m_hWnd : nullptr;
        if (!IsImmediate(GetDockingMode())) m_dragOutline.EndOutline(FALSE);
        m_dragOutline.RemoveTabPreview(nullptr, FALSE);
        CKvoPBaseControlBar* result = nullptr;
        if (hwndTarget && ::IsWindow(hwndTarget)) {
            markers->Stop();
            bDocked = DockAsTabOf(tabTarget);
            result = bDocked ? tabTarget : nullptr;
        } else {
            result = DockByMarker(markers, bDocked);
        }
        if (auto* owner = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetOwnerFrame())) owner->AdjustDockingLayout();
        if (bDocked) return result;
        if (m_hWnd && !IsWindowVisible() && GetVisibleBarCount()) ShowWindow(SW_SHOWNA);
        if (shown && !last.IsRectEmpty())
            ::SetWindowPos(m_hWnd, nullptr, last.left, last.top, last.Width(), last.Height(),
                           SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
        return pane;
    }
    if (IsImmediate(GetDockingMode())) {
        // Immediate mode docked (or not) while moving: the dock manager docks the bar
        // itself once the frame has rested over a target.
        m_nDockKind = 0;
        m_pDockTarget = nullptr;
        return pane;
    }
    // Standard mode: the outline decides. Without an outline (the cursor never left the drag
    // distance) nothing moves and nothing docks.
    const BOOL shown = m_dragOutline.IsDragging();
    const CRect last = m_dragOutline.dragRect;
    m_dragOutline.EndOutline(FALSE);
    // A tab preview stood for the drop until here; the drop makes the real tab.
    m_dragOutline.RemoveTabPreview(nullptr);
    if (!shown || last.IsRectEmpty()) {
        // A frame hidden for the drag (a tab dragged out) shows where it was made.
        if (!IsWindowVisible() && GetVisibleBarCount()) ShowWindow(SW_SHOWNA);
        return pane;
    }
    // The frame goes where it was dropped first, so that the docking rule sees the bar where
    // the user left it; a frame that docks is emptied and closes anyway.
    ::SetWindowPos(m_hWnd, nullptr, last.left, last.top, last.Width(), last.Height(),
                   SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
    CKvoPBaseControlBar* result = DockByMouse(bDocked);
    if (auto* owner = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetOwnerFrame())) owner->AdjustDockingLayout();
    if (bDocked) return result;
    if (!IsWindowVisible() && GetVisibleBarCount()) ShowWindow(SW_SHOWNA);
    return nullptr;
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::DockByMouse(BOOL& bDocked) {
    bDocked = FALSE;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    if (!bar || IsCtrlDown()) return nullptr;
    if (bar->DocksToFrameEdge()) {
        // A pane docks at a frame edge or beside another pane, by its own rule.
        CKvoPBaseControlBar* result = bar->DockAtDropPoint(bDocked);
        return bDocked ? result : nullptr;
    }
    CKvoPDockManager* manager = GetDockManager();
    if (!manager) return nullptr;
    // The dock bar the drop point is over, by the rule immediate mode uses while moving; else
    // the outer dock bar of the edge whose docked outline was shown.
    CKvoPDockBar* target = nullptr;
    if (!bar->FindDockBarUnderCursor(CKvoPDockManager::s_nDockSensitivity, target)) target = nullptr;
    if (!target && CanDockUnderCursor()) {
        DWORD alignment = 0;
        BOOL outer = FALSE;
        if (manager->IsPointNearDockSite(CursorPos(), alignment, outer) && (bar->GetEnabledAlignment() & alignment))
            target = manager->FindDockBar(alignment, TRUE);
    }
    if (!target || !bar->DockToBarByMouse(target)) return nullptr;
    bDocked = TRUE;
    return bar;
}

void CKvoPMiniFrameWnd::StartMarkers() {
    if (!(GetDockingMode() & KvoDockSmart)) return;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    CKvoPDockManager* manager = GetDockManager();
    if (!bar || !manager || !(bar->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return;
    CKvoPSmartDockingManager* markers = manager->GetSmartDockingManager();
    if (!markers) return;
    markers->SetOuterRect(manager->outerRect);
    markers->Start(this, bar->GetEnabledAlignment());
}

BOOL CKvoPMiniFrameWnd::TrackMarkers(CKvoPSmartDockingManager* pMarkers, CPoint ptCursor) {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    CKvoPDockManager* manager = GetDockManager();
    if (!bar || !manager) return FALSE;
    if (IsCtrlDown()) {
        // Ctrl held never docks: no markers, no preview, the frame just moves.
        m_dragOutline.RemoveTabPreview(nullptr);
        m_dragOutline.currentTarget = nullptr;
        pMarkers->ShowMarkers(FALSE);
        pMarkers->HidePlace();
        return FALSE;
    }
    // A floating frame's caption, or a docked pane whose caption or tab area is under the
    // cursor, takes the drop as a tab: the markers make way, this frame hides and the
    // highlight shows the tab the drop makes.
    CKvoPDockingControlBar* tabTarget = CaptionTabTarget(manager, this, bar, ptCursor);
    if (!tabTarget) tabTarget = manager->FindTabDropTarget(bar, ptCursor);
    if (tabTarget) {
        ShowTabDrop(tabTarget);
        pMarkers->ShowMarkers(FALSE);
        return TRUE;
    }
    pMarkers->ShowMarkers(TRUE);
    const DWORD allowed = bar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
    // The central group stands over a docked pane of a group the bar may join, or over a pane
    // floating in a group frame when the bar may float with others and docks to the same
    // sides (its centre marker on when the bar may become that pane's tab), else over the
    // area left to the view while the cursor is in it. A pane alone in a frame of its own
    // takes no bar.
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar,
                                  manager->FindBarAtPoint(ptCursor, CKvoPDockManager::s_nDockSensitivity, TRUE,
                                                          RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, bar));
    if (pane) {
        const BOOL sameSides = (pane->GetEnabledAlignment() & CBRS_ALIGN_ANY) == allowed;
        const BOOL docked = !pane->IsFloating() && pane->GetDefaultSlider() && (pane->GetCurrentAlignment() & allowed);
        const BOOL grouped = GroupFrameOf(pane) && sameSides && kvoDockingUtilities.IsFloatMulti(this);
        if (!(docked || grouped) || !pane->CanAcceptBar(bar)) pane = nullptr;
    }
    m_hMarkerPane = pane ? pane->m_hWnd : nullptr;
    const CRect client = ClientToScreenRect(manager->GetDockSite(), manager->clientRect);
    if (pane) {
        const BOOL asTab =
            bar->CanBeAttached() && pane->CanBeAttached() && (pane->GetEnabledAlignment() & CBRS_ALIGN_ANY) == allowed;
        CRect paneRect;
        pane->GetWindowRect(&paneRect);
        pMarkers->PlaceCentralGroup(paneRect, asTab ? 1 : 0, allowed);
        pMarkers->ShowCentralGroup(TRUE, allowed);
    } else if (client.PtInRect(ptCursor)) {
        pMarkers->PlaceCentralGroup(client, FALSE, allowed);
        pMarkers->ShowCentralGroup(TRUE, allowed);
    } else if (pMarkers->GetHotMarker() < KvoSDLeft || pMarkers->GetHotMarker() > KvoSDBottom) {
        pMarkers->ShowCentralGroup(FALSE, allowed);
    }
    const int hot = pMarkers->GetHotMarker();
    // The centre marker over a pane: the drop makes the bar its tab.
    ShowTabDrop(hot == KvoSDCentre && pane ? pane : nullptr);
    if (m_dragOutline.currentTarget) return TRUE;
    const DWORD side = KvoSmartMarkerSide(hot) & allowed;
    if (!side) {
        pMarkers->HidePlace();
        return FALSE;
    }
    CRect window;
    bar->GetWindowRect(&window);
    CRect place;
    CKvoPBarContainerManager* containers = ContainersOf(pane);
    auto* dragged = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar);
    if (hot >= KvoSDCentralLeft && containers && dragged) {
        // A central side marker over a pane: the place beside that pane.
        if (!containers->CalcRectBeside(dragged, pane, side, place)) place.SetRectEmpty();
    } else {
        const CRect area = hot <= KvoSDBottom ? ClientToScreenRect(manager->GetDockSite(), manager->outerRect) : client;
        place = PlaceAtSide(area, side, window.Size());
    }
    if (place.IsRectEmpty()) {
        pMarkers->HidePlace();
        return FALSE;
    }
    pMarkers->ShowPlace(place);
    return TRUE;
}

void CKvoPMiniFrameWnd::ShowTabDrop(CKvoPDockingControlBar* pTarget) {
    if (m_dragOutline.currentTarget != pTarget) {
        m_dragOutline.RemoveTabPreview(nullptr);
        m_dragOutline.currentTarget = nullptr;
    }
    if (pTarget) m_dragOutline.ShowDropIntoPane(pTarget);
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::DockByMarker(CKvoPSmartDockingManager* pMarkers, BOOL& bDocked) {
    bDocked = FALSE;
    const int hot = IsCtrlDown() ? -1 : pMarkers->GetHotMarker();
    pMarkers->Stop();
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    CKvoPDockManager* manager = GetDockManager();
    const DWORD side = bar ? KvoSmartMarkerSide(hot) & bar->GetEnabledAlignment() : 0;
    if (!side || !manager) return nullptr;
    // A central marker over a pane docks beside that pane.
    auto* pane = hot >= KvoSDCentralLeft && ::IsWindow(m_hMarkerPane)
                     ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(m_hMarkerPane))
                     : nullptr;
    // The pane the markers stood over went away meanwhile: the drop docks nowhere.
    if (hot >= KvoSDCentralLeft && m_hMarkerPane && !pane) return nullptr;
    if (pane) {
        bDocked = DockBesidePane(pane, side);
        return bDocked ? pane : nullptr;
    }
    // An outer marker docks at the frame's edge, a central one next to the view.
    bDocked = DockAtFrameSide(side, hot <= KvoSDBottom);
    return bDocked ? bar : nullptr;
}

BOOL CKvoPMiniFrameWnd::DockBesidePane(CKvoPDockingControlBar* pTarget, DWORD dwSide) {
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, GetFirstBar());
    if (!pane || pane == pTarget) return FALSE;
    // A pane floating in a group frame takes the bar into that frame.
    if (CKvoPMultiMiniFrameWnd* group = GroupFrameOf(pTarget)) return group->DockPaneBeside(pane, pTarget, dwSide);
    return pane->DockToWindow(pTarget, dwSide);
}

BOOL CKvoPMiniFrameWnd::DockAtFrameSide(DWORD dwSide, BOOL bOuterEdge) {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    CKvoPDockManager* manager = GetDockManager();
    if (!bar || !manager) return FALSE;
    if (bar->DocksToFrameEdge())
        return bar->DockToFrameWindow(dwSide, nullptr, KvoDockByMouse, nullptr, -1, bOuterEdge) != FALSE;
    CKvoPDockBar* target = manager->FindDockBar(dwSide, bOuterEdge);
    return target && bar->DockToBarByMouse(target);
}

BOOL CKvoPMiniFrameWnd::DockAsTabOf(CKvoPDockingControlBar* pTarget) {
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, GetFirstBar());
    if (!pane || !pTarget || pane == pTarget) return FALSE;
    return pane->AttachToTabWnd(pTarget, KvoDockByMouse, TRUE) == pane;
}

BOOL CKvoPMiniFrameWnd::DockToTarget(int nKind, CKvoPBaseControlBar* pTarget, int) {
    if (nKind == 0) return TRUE;
    if (nKind == 2 && (!pTarget || !pTarget->CanBeAttached())) return TRUE;
    if (pTarget && pTarget->IsFloating()) return TRUE;  // never into a floating target
    const BOOL wasMoving = m_bMoving;
    EndMoving();
    m_nDockKind = nKind;
    m_pDockTarget = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pTarget);
    BOOL docked = FALSE;
    CKvoPBaseControlBar* bar = DockFrame(docked);
    if (bar) {
        bar->AdjustDockingLayout();
        if (wasMoving)
            if (auto* controlBar = DYNAMIC_DOWNCAST(CKvoPControlBar, bar)) controlBar->EnterDragMode(FALSE);
    }
    return FALSE;
}

void CKvoPMiniFrameWnd::OnCancelMode() {
    StopCaptionButtonsTracking();
    if (!m_bMoving) return;
    if (!IsImmediate(GetDockingMode())) m_dragOutline.EndOutline(TRUE);
    // A frame hidden for a tab preview shows again.
    m_dragOutline.RemoveTabPreview(nullptr);
    if (CKvoPSmartDockingManager* markers = LiveMarkers(GetDockManager(), GetDockingMode())) markers->Stop();
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    if (m_hWnd && !IsWindowVisible() && bar && bar->GetParent() == this) {
        if (!bar->DockToBar(nullptr, nullptr, KvoDockByDblClick)) return;
        bar->ShowControlBar(TRUE, FALSE, TRUE);
    }
    EndMoving();
}

void CKvoPMiniFrameWnd::OnChar(UINT nChar) {
    if (nChar != VK_ESCAPE || !m_bMoving) return;
    if (!IsImmediate(GetDockingMode())) {
        OnCancelMode();
        return;
    }
    // Immediate mode: the bar goes back to where it was docked before it floated.
    m_dragOutline.RemoveTabPreview(nullptr);
    if (CKvoPSmartDockingManager* markers = LiveMarkers(GetDockManager(), GetDockingMode())) markers->Stop();
    EndMoving();
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    if (!bar || !(bar->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return;
    const CRect floating = bar->RecentPlacement().recentFloatingRect;
    bar->RecentPlacement() = m_restorePlacement;
    bar->RecentPlacement().recentFloatingRect = floating;
    bar->DockToBar(nullptr, nullptr, KvoDockByDblClick);
}

BOOL CKvoPMiniFrameWnd::TrackTearOff(CKvoPMiniFrameWnd* pFrame, CWnd* pWndSource) {
    if (!pFrame || !pFrame->m_hWnd) return FALSE;
    const HWND hwndSource = pWndSource ? pWndSource->GetSafeHwnd() : nullptr;
    if (hwndSource) {
        ::ShowWindow(hwndSource, SW_HIDE);
        // The button the menu was opened from loses its pressed look.
        if (auto* popup = DYNAMIC_DOWNCAST(CKvoPPopupMenu, pWndSource))
            if (CKvoPToolbarMenuButton* button = popup->GetParentButton())
                if (CWnd* parent = button->m_pWndParentBar; parent && ::IsWindow(parent->m_hWnd)) {
                    CRect rect = button->Rect();
                    rect.InflateRect(4, 4);
                    parent->InvalidateRect(&rect);
                }
    }
    CKvoPBaseControlBar* bar = pFrame->GetFirstBar();
    if (!bar) return FALSE;
    MSG msg;
    // Pending paints first, so the frame is drawn before it follows the mouse; bounded, as a
    // window that never validates itself would post WM_PAINT for ever.
    for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageW(&msg);
    // The loop dispatches whatever comes, so anything may be gone when it ends (a frame that
    // closes takes its menus, floating frames and torn-off bars with it): from here on only
    // window handles are trusted, and objects are found again through them.
    const HWND hwndFrame = pFrame->m_hWnd;
    const HWND hwndBar = bar->m_hWnd;
    CWnd* owner = pFrame->GetOwnerFrame();
    CFrameWnd* top = KvoGetTopFrame(owner);
    const HWND hwndTop = top ? top->m_hWnd : nullptr;
    BOOL placed = FALSE;
    if (!::GetCapture()) {
        bar->SetCapture();
        CRect window;
        pFrame->GetWindowRect(&window);
        const CPoint grab(window.Width() / 2, 5);
        ::SetCursorPos(window.left + grab.x, window.top + grab.y);
        BOOL quit = FALSE;
        WPARAM quitCode = 0;
        while (::GetCapture() == hwndBar) {
            if (!::GetMessageW(&msg, nullptr, 0, 0)) {
                quit = TRUE;
                quitCode = msg.wParam;
                break;
            }
            if (msg.message == WM_MOUSEMOVE) {
                const CPoint pt = CursorPos();
                ::SetWindowPos(hwndFrame, nullptr, pt.x - grab.x, pt.y - grab.y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                continue;
            }
            if (msg.message == WM_LBUTTONUP) {
                placed = TRUE;
                break;
            }
            // The press of the placing click belongs to the placement, not to the bar.
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) continue;
            if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
            if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR ||
                msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (::GetCapture() == hwndBar) ::ReleaseCapture();
        if (quit) ::PostQuitMessage((int)quitCode);
    }
    // Another window held the mouse (the loop never ran), or the bar went away meanwhile: the
    // tear-off is cancelled.
    if (placed && !::IsWindow(hwndBar)) placed = FALSE;
    if (hwndSource && ::IsWindow(hwndSource)) {
        if (placed) {
            ::SendMessageW(hwndSource, WM_CLOSE, 0, 0);
            if (::IsWindow(hwndTop)) ::SetFocus(hwndTop);
        } else {
            ::ShowWindow(hwndSource, SW_SHOWNOACTIVATE);
        }
    }
    if (placed) return TRUE;
    // Cancelled: the torn-off bar goes away with its frame. A bar the frame keeps among its
    // torn-off bars is the frame's to delete; any other belongs to its caller.
    auto* toolbar = ::IsWindow(hwndBar) ? DYNAMIC_DOWNCAST(CKvoPToolBar, CWnd::FromHandlePermanent(hwndBar)) : nullptr;
    if (::IsWindow(hwndBar)) ::DestroyWindow(hwndBar);
    if (::IsWindow(hwndFrame)) ::DestroyWindow(hwndFrame);
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hwndTop));
    CKvoPFrameImpl* impl = frame ? CKvoPFrameImpl::FromFrame(frame) : nullptr;
    if (impl && toolbar) {
        const auto& torn = impl->GetTearOffBars();
        if (std::find(torn.begin(), torn.end(), toolbar) != torn.end()) {
            impl->RemoveTearOffBar(toolbar);
            delete toolbar;
        }
    }
    return FALSE;
}
