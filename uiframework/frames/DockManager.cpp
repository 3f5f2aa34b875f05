/*
 * Keeps one frame's docking layout in an ordered list of docked bars (m_bars), with auto-hide
 * sliders in a separate list. It creates the edge dock bars, docks bars by id or edge, finds the
 * bar, floating frame or edge under a screen point while something is dragged, and works out where
 * a drop would land. AdjustDockingLayout walks m_bars in order, and each bar that takes part cuts
 * its strip off the remaining work rectangle. It leaves outerRect and clientRect in client
 * coordinates, and IsPointNearDockSite, CalcExpectedDockedRect and LimitBarToClientArea read them
 * later. The list edits themselves never lay out, except where the caller asks for it through
 * EnableDocking, FixupDockBars, AdjustBarsLayout or RemoveDockedBar's bAdjustLayout.
 */
#include "uiframework/frames/DockManager.h"
#include <algorithm>
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"

int CKvoPDockManager::s_nDockSensitivity = 15;
int CKvoPDockManager::s_nDockBarWaitMs = 200;
int CKvoPDockManager::s_nPaneWaitMs = 220;
// While set, AdjustDockingLayout and AdjustBarsLayout return at once without touching any window
// or rectangle.
BOOL CKvoPDockManager::s_bLayoutSuspended = FALSE;
BOOL CKvoPDockManager::s_bRestoring = FALSE;
int CKvoPDockManager::s_nDockMode = KvoDockStandard;

namespace {

// A linear search by pointer, so AddDockedBar and InsertDockedBar can refuse a bar that is already
// listed.
bool Contains(const std::vector<CKvoPBaseControlBar*>& list, const CKvoPBaseControlBar* bar) {
    return std::find(list.begin(), list.end(), bar) != list.end();
}

// The dock bar id → style table of programmatic docking.
DWORD StyleOfDockBarId(UINT id) {
    // Any other id gives 0. DockControlBar then finds no enabled side in it and returns without
    // docking the bar.
    switch (id) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
    default: return 0;
    }
}

}  // namespace

CKvoPDockManager::CKvoPDockManager() = default;
CKvoPDockManager::~CKvoPDockManager() {
    // The update lock is system-wide, so a manager destroyed while holding it releases it here.
    // Otherwise every window's painting would stay frozen.
    if (m_bHoldsUpdateLock) ::LockWindowUpdate(nullptr);
}

// --- Lists ----------------------------------------------------------------------------------

BOOL CKvoPDockManager::EnableDocking(DWORD dwAlignment) {
    // Sides are added top, bottom, left, right, whatever the order of the bits. A side already in
    // enabledAlignment is skipped, so a second call adds no second dock bar for it. If one
    // AddDockBar fails, the sides added before it stay enabled and no layout runs.
    static const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD side : order) {
        if (!(dwAlignment & side) || (enabledAlignment & side)) continue;
        if (!AddDockBar(side, RUNTIME_CLASS(CKvoPDockBar))) return FALSE;
        enabledAlignment |= side;
    }
    AdjustDockingLayout();
    return TRUE;
}

BOOL CKvoPDockManager::AddDockBar(DWORD dwAlignment, CRuntimeClass* pRTC, CKvoPDockBar** ppDockBar) {
    if (ppDockBar) *ppDockBar = nullptr;
    // A dock site must be set first, since the dock bar is created as its child.
    if (!m_pDockSite || !pRTC) return FALSE;
    CObject* object = pRTC->CreateObject();
    // A runtime class that does not derive from CKvoPDockBar makes an object that is deleted here
    // and answers FALSE.
    auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, object);
    if (!dockBar) {
        delete object;
        return FALSE;
    }
    if (!dockBar->Create(dwAlignment, CRect(), m_pDockSite, 0)) {
        // The window never existed, so the object does not delete itself.
        if (!dockBar->m_hWnd) delete dockBar;
        return FALSE;
    }
    // Appended at the tail, so this dock bar takes its strip from whatever space the bars listed
    // before it left.
    m_bars.push_back(dockBar);
    if (ppDockBar) *ppDockBar = dockBar;
    return TRUE;
}

BOOL CKvoPDockManager::AddDockedBar(CKvoPBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide, BOOL bBeforeFirstTearable) {
    // Auto-hide bars go to m_autoHideSliders, which AdjustDockingLayout never walks. A bar already
    // in the chosen list answers FALSE and its dock site is not changed.
    auto& list = bAutoHide ? m_autoHideSliders : m_bars;
    if (!pBar || Contains(list, pBar)) return FALSE;
    if (bTail) {
        list.push_back(pBar);
    } else if (bBeforeFirstTearable) {
        // The bar goes in front of the first bar that can be torn off. When none can, find_if
        // yields end() and the bar is appended. bTail takes precedence over this flag.
        auto it = std::find_if(list.begin(), list.end(), [](CKvoPBaseControlBar* b) { return b->CanBeTornOff(); });
        list.insert(it, pBar);
    } else {
        list.insert(list.begin(), pBar);
    }
    pBar->SetDockSite(m_pDockSite);
    return TRUE;
}

BOOL CKvoPDockManager::InsertDockedBar(CKvoPBaseControlBar* pBar, CKvoPBaseControlBar* pExisting, BOOL bAfter) {
    if (!pBar || Contains(m_bars, pBar)) return FALSE;
    auto it = std::find(m_bars.begin(), m_bars.end(), pExisting);
    if (it == m_bars.end()) return FALSE;
    // For example, with [A, B], pExisting B and bAfter TRUE, the list becomes [A, B, P]. An
    // unlisted pExisting answers FALSE and leaves pBar out of every list.
    m_bars.insert(bAfter ? it + 1 : it, pBar);
    pBar->SetDockSite(m_pDockSite);
    return TRUE;
}

void CKvoPDockManager::RemoveDockedBar(CKvoPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide) {
    auto& list = bAutoHide ? m_autoHideSliders : m_bars;
    auto it = std::find(list.begin(), list.end(), pBar);
    // A bar missing from the chosen list is neither destroyed nor followed by a layout.
    if (it == list.end()) return;
    list.erase(it);
    if (bDestroy) pBar->DestroyWindow();
    if (bAdjustLayout) AdjustDockingLayout();
}

// --- Finding --------------------------------------------------------------------------------

CKvoPBaseControlBar* CKvoPDockManager::ControlBarFromPoint(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                           CRuntimeClass* pRTCBarType,
                                                           const CKvoPBaseControlBar* pExclude) {
    // dwAlignment is cleared first. A bar is returned only when its window holds the point and
    // CheckDockAlignment reports an alignment for it. The first such bar in list order wins.
    dwAlignment = 0;
    for (auto* bar : m_bars) {
        if (bar == pExclude || (pRTCBarType && !bar->IsKindOf(pRTCBarType))) continue;
        CRect rect;
        bar->GetWindowRect(&rect);
        if (!rect.PtInRect(point)) continue;
        if (kvoDockingUtilities.CheckDockAlignment(point, bar, nSensitivity, this, FALSE, dwAlignment, CBRS_ALIGN_ANY))
            return bar;
    }
    return nullptr;
}

CKvoPBaseControlBar* CKvoPDockManager::FindBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                      CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                                                      const CKvoPBaseControlBar* pExclude) {
    // A point on one of the four outer markers belongs to the marker.
    if (smartDocking && smartDocking->GetHotMarker() >= KvoSDLeft && smartDocking->GetHotMarker() <= KvoSDBottom)
        return nullptr;
    // Floating frames lie above the docked bars.
    const CWnd* excludedFrame = pExclude ? pExclude->GetParentMiniFrame() : nullptr;
    if (CKvoPMiniFrameWnd* miniFrame = FindMiniFrameAtPoint(point, excludedFrame)) {
        // The floating frame's bar counts only if it passes the exclusion and type filters.
        // Otherwise the search goes on among the docked bars beneath the frame.
        CKvoPBaseControlBar* bar = miniFrame->BarFromPoint(point, nSensitivity, bVisibleOnly);
        if (bar && bar != pExclude && (!pRTCBarType || bar->IsKindOf(pRTCBarType))) return bar;
    }
    for (auto* bar : m_bars) {
        if (pRTCBarType && !bar->IsKindOf(pRTCBarType)) continue;
        if (bVisibleOnly && !(bar->GetStyle() & WS_VISIBLE)) continue;
        if (bar == pExclude) continue;
        CRect rect;
        bar->GetWindowRect(&rect);
        // The test area grows by the sensitivity on every side. A bar spanning x 0..100 with
        // sensitivity 15 is hit from x -15 up to 114, since PtInRect excludes the right edge.
        if (!bExactBar) rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(point)) return bar;
    }
    return nullptr;
}

CKvoPBaseControlBar* CKvoPDockManager::FindBarByID(UINT nID, BOOL bSearchFloating) {
    // The bar itself, or a pane among the tabs of a tabbed pane.
    auto match = [nID](CKvoPBaseControlBar* bar) -> CKvoPBaseControlBar* {
        if ((UINT)bar->GetDlgCtrlID() == nID) return bar;
        if (auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, bar))
            return DYNAMIC_DOWNCAST(CKvoPBaseControlBar, tabbed->FindBarByID(nID));
        return nullptr;
    };
    // Auto-hide sliders match by their own id only, not by their tabs. After them come docked bars
    // and their tabs, then the bars inside dock bars, then floating frames when asked. The first
    // match wins, so a duplicate id resolves to the earliest.
    for (auto* bar : m_autoHideSliders)
        if ((UINT)bar->GetDlgCtrlID() == nID) return bar;
    for (auto* bar : m_bars) {
        if (CKvoPBaseControlBar* found = match(bar)) return found;
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar))
            if (CKvoPControlBar* found = dockBar->FindBarByID(nID)) return found;
    }
    if (bSearchFloating)
        for (CWnd* wnd : m_miniFrames)
            for (CKvoPBaseControlBar* bar : static_cast<CKvoPMiniFrameWnd*>(wnd)->GetBars())
                if (CKvoPBaseControlBar* found = match(bar)) return found;
    return nullptr;
}

CKvoPDockBar* CKvoPDockManager::FindDockBar(DWORD dwAlignment, BOOL bOuter) {
    // Only the edge bits are compared, and exactly. A combined value such as left|top matches no
    // dock bar.
    DWORD side = dwAlignment & CBRS_ALIGN_ANY;
    auto match = [side](CKvoPBaseControlBar* bar) {
        auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar);
        return dockBar && dockBar->GetCurrentAlignment() == side;
    };
    // Earlier bars lie outside later ones, so the first match is the outermost dock bar of that
    // edge and the last match is the innermost.
    if (bOuter) {
        auto it = std::find_if(m_bars.begin(), m_bars.end(), match);
        return it == m_bars.end() ? nullptr : static_cast<CKvoPDockBar*>(*it);
    }
    auto it = std::find_if(m_bars.rbegin(), m_bars.rend(), match);
    return it == m_bars.rend() ? nullptr : static_cast<CKvoPDockBar*>(*it);
}

CKvoPDockBar* CKvoPDockManager::FindDockBarOfBar(CKvoPBaseControlBar* pBar) {
    for (auto* bar : m_bars)
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar))
            if ((CKvoPBaseControlBar*)dockBar->FindBarByID((UINT)pBar->GetDlgCtrlID()) == pBar) return dockBar;
    return nullptr;
}

void CKvoPDockManager::FixupDockBars() {
    for (auto* bar : m_bars)
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar)) dockBar->RefreshVirtualRects();
    AdjustDockingLayout();
}

BOOL CKvoPDockManager::IsPointNearDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuter) {
    dwAlignment = 0;
    bOuter = FALSE;
    if (!m_pDockSite) return FALSE;
    // outerRect and clientRect are in client coordinates and the point is in screen coordinates,
    // so each is converted before the test. The outer test runs first, and the inner one only when
    // it fails. Both accept only the edges in enabledAlignment.
    CRect outer = outerRect;
    m_pDockSite->ClientToScreen(&outer);
    if (kvoDockingUtilities.CheckDockAlignment(point, nullptr, s_nDockSensitivity, this, TRUE, dwAlignment,
                                               enabledAlignment, &outer)) {
        bOuter = TRUE;
        return TRUE;
    }
    CRect client = clientRect;
    m_pDockSite->ClientToScreen(&client);
    return kvoDockingUtilities.CheckDockAlignment(point, nullptr, s_nDockSensitivity, this, FALSE, dwAlignment,
                                                  enabledAlignment, &client);
}

// --- Docking --------------------------------------------------------------------------------

void CKvoPDockManager::DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    // An empty list means docking was never enabled, so nothing happens. The bar is undocked
    // before any new place is tried.
    if (m_bars.empty() || !pBar) return;
    pBar->UndockControlBar(TRUE);
    // A bar that can neither resize nor float is only appended to the list. No dock bar receives
    // it.
    if (!pBar->CanBeResized() && !pBar->CanFloat()) {
        AddDockedBar(pBar);
        return;
    }
    if (!pBar->DocksToFrameEdge()) {
        // Dock bars are tried in list order, each filtered by id when one is given and accepted by
        // both sides. The first successful DockToBar ends the search. If none succeeds, the bar
        // stays undocked.
        for (auto* bar : m_bars) {
            auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar);
            if (!dockBar) continue;
            if (nDockBarID && dockBar->GetDockBarID() != nDockBarID) continue;
            if (!pBar->CanBeDocked(dockBar) || !dockBar->CanAcceptBar(pBar)) continue;
            if (pBar->DockToBar(dockBar, lpRect, KvoDockByRect)) {
                pBar->Invalidate();
                return;
            }
        }
        return;
    }
    // Without an id, the bar docks at the edge of its current alignment. With an id, the edge must
    // be one the bar enables.
    DWORD style = nDockBarID ? StyleOfDockBarId(nDockBarID) : pBar->GetCurrentAlignment();
    if (nDockBarID && !(pBar->GetEnabledAlignment() & style & CBRS_ALIGN_ANY)) return;
    pBar->DockToFrameWindow(style & CBRS_ALIGN_ANY, lpRect, KvoDockByMouse);
}

void CKvoPDockManager::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                              CKvoPDockingControlBar** ppTargetBar) {
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTargetBar) *ppTargetBar = nullptr;
    // While Ctrl is held the result stays empty, so no drop place is shown.
    if (::GetKeyState(VK_CONTROL) < 0 || !m_pDockSite) return;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pWndToDock);
    // A floating frame is judged by its first bar, for alignment and acceptance checks.
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pWndToDock)) bar = miniFrame->GetFirstBar();
    // A docked pane whose caption or tab area is under the cursor takes the drop as a tab,
    // when both panes may be tabs and dock to the same edges.
    if (CKvoPDockingControlBar* pane = FindTabDropTarget(bar, ptMouse)) {
        if (ppTargetBar) *ppTargetBar = pane;
        bDrawTab = TRUE;
        return;
    }
    // A group floating frame under the cursor works out the place in its own tree.
    const CWnd* ownFrame = bar ? bar->GetParentMiniFrame() : nullptr;
    // The floating frame's answer is used only if it is non-empty. Otherwise the outputs are reset
    // so the next attempt starts clean.
    if (CKvoPMiniFrameWnd* miniFrame = FindMiniFrameAtPoint(ptMouse, pWndToDock); miniFrame && miniFrame != ownFrame) {
        miniFrame->CalcExpectedDockedRect(pWndToDock, ptMouse, rectResult, bDrawTab, ppTargetBar);
        if (!rectResult.IsRectEmpty()) return;
        bDrawTab = FALSE;
        if (ppTargetBar) *ppTargetBar = nullptr;
    }
    // A pane docked in a group: the place beside it.
    if (auto* pane = DYNAMIC_DOWNCAST(
            CKvoPDockingControlBar,
            FindBarAtPoint(ptMouse, s_nDockSensitivity, TRUE, RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, bar))) {
        CKvoPSlider* slider = pane->IsFloating() ? nullptr : pane->GetDefaultSlider();
        if (slider && slider->GetContainerManager() && (!bar || pane->CanAcceptBar(bar))) {
            kvoDockingUtilities.CalcDockRectBesidePane(slider->GetContainerManager(), pWndToDock, ptMouse, rectResult,
                                                       bDrawTab, ppTargetBar);
            // As with floating frames, an empty answer falls through to the frame edges with the
            // outputs cleared.
            if (!rectResult.IsRectEmpty()) return;
            bDrawTab = FALSE;
            if (ppTargetBar) *ppTargetBar = nullptr;
        }
    }
    DWORD alignment = 0;
    BOOL outer = FALSE;
    if (!IsPointNearDockSite(ptMouse, alignment, outer)) return;
    if (bar && !(bar->GetEnabledAlignment() & alignment)) return;
    // The dragged window's width or height cuts the rectangle against its edge. For example,
    // clientRect (0,0,800,600), a left edge and a window 200 wide give (0,0,200,600);
    // right-to-left layout mirrors this to (600,0,800,600). The result is then capped and
    // converted to screen coordinates.
    CRect rect = outer ? outerRect : clientRect;
    CRect window;
    pWndToDock->GetWindowRect(&window);
    BOOL rtl = (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    switch (alignment) {
    case CBRS_ALIGN_LEFT:
        if (rtl)
            rect.left = rect.right - window.Width();
        else
            rect.right = rect.left + window.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        if (rtl)
            rect.right = rect.left + window.Width();
        else
            rect.left = rect.right - window.Width();
        break;
    case CBRS_ALIGN_TOP: rect.bottom = rect.top + window.Height(); break;
    case CBRS_ALIGN_BOTTOM: rect.top = rect.bottom - window.Height(); break;
    }
    LimitBarToClientArea(rect, alignment);
    m_pDockSite->ClientToScreen(&rect);
    rectResult = rect;
}

CKvoPDockingControlBar* CKvoPDockManager::FindTabDropTarget(CKvoPBaseControlBar* pDragged, CPoint point) {
    // Both the dragged bar and the pane under the point must allow attaching, the pane must be
    // docked and accept the bar, and both must enable the same set of edges.
    if (!pDragged || !pDragged->CanBeAttached()) return nullptr;
    const int s = s_nDockSensitivity;
    auto* pane = DYNAMIC_DOWNCAST(
        CKvoPDockingControlBar, FindBarAtPoint(point, s, TRUE, RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, pDragged));
    if (!pane || pane->IsFloating() || !pane->CanBeAttached() || !pane->CanAcceptBar(pDragged)) return nullptr;
    if ((pane->GetEnabledAlignment() & CBRS_ALIGN_ANY) != (pDragged->GetEnabledAlignment() & CBRS_ALIGN_ANY))
        return nullptr;
    return pane->DetermineDockTarget(point, s) == 3 ? pane : nullptr;
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPDockManager::AlignRect(CRect& rect, const CRect& work, DWORD dwAlignment, BOOL bDocksToFrameEdge) {
    // First the rectangle is stretched along the whole edge of the work area while keeping its own
    // thickness. Then, for edge-docking bars only, the thickness is capped to the work area: a top
    // rect 700 high in work (0,0,800,600) becomes (0,0,800,600).
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: rect = CRect(work.left, work.top, work.left + rect.Width(), work.bottom); break;
    case CBRS_ALIGN_RIGHT: rect = CRect(work.right - rect.Width(), work.top, work.right, work.bottom); break;
    case CBRS_ALIGN_TOP: rect = CRect(work.left, work.top, work.right, work.top + rect.Height()); break;
    case CBRS_ALIGN_BOTTOM: rect = CRect(work.left, work.bottom - rect.Height(), work.right, work.bottom); break;
    }
    if (!bDocksToFrameEdge) return;
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        if (rect.Height() > work.Height()) rect.bottom = rect.top + work.Height();
        break;
    case CBRS_ALIGN_BOTTOM:
        if (rect.Height() > work.Height()) rect.top = rect.bottom - work.Height();
        break;
    case CBRS_ALIGN_LEFT:
        if (rect.Width() > work.Width()) rect.right = rect.left + work.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        if (rect.Width() > work.Width()) rect.left = rect.right - work.Width();
        break;
    }
}

void CKvoPDockManager::AdjustDockingLayout(HDWP hdwp) {
    // inDockingLayout stops re-entry from window moves made during the layout.
    if (s_bLayoutSuspended || inDockingLayout || !m_pDockSite || !m_pDockSite->m_hWnd) return;
    // clientRect is refreshed to the whole client area even when the layout stops at the next
    // checks.
    m_pDockSite->GetClientRect(&clientRect);
    if (!enabled || m_bars.empty()) return;
    // While the top-level window is minimized, its client size is not meaningful, so no bar moves.
    if (CWnd* top = m_pDockSite->GetTopLevelParent(); top && ::IsIconic(top->m_hWnd)) return;
    CRect oldOuter = outerRect;
    inDockingLayout = TRUE;
    // A batch of deferred moves is opened only when the caller gave none and print preview is off.
    // It is then closed here at the end.
    BOOL ownBatch = !hdwp && !printPreview;
    if (ownBatch) hdwp = ::BeginDeferWindowPos((int)m_bars.size());

    CRect work;
    m_pDockSite->GetClientRect(&work);
    m_pDockSite->ClientToScreen(&work);
    // bottomReserve keeps 20 pixels free at the bottom of the work area.
    if (bottomReserve) work.bottom -= 20;

    // boundary is the index just past the last dock bar. outerRect is captured once that bar has
    // taken its strip. With [top dock, bottom dock, left dock, right dock, toolbar], it is
    // captured after index 3.
    size_t boundary = m_bars.size();
    for (size_t i = m_bars.size(); i-- > 0;) {
        if (m_bars[i]->IsKindOf(RUNTIME_CLASS(CKvoPDockBar))) {
            boundary = i + 1;
            break;
        }
    }
    BOOL outerStored = FALSE;
    for (size_t i = 0; i < m_bars.size(); ++i) {
        CKvoPBaseControlBar* bar = m_bars[i];
        BOOL visible = (bar->GetStyle() & WS_VISIBLE) != 0;
        BOOL isDockBar = bar->IsKindOf(RUNTIME_CLASS(CKvoPDockBar));
        BOOL takesPart = visible;
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar);
        // A hidden dock bar still takes its space, unless in print preview or with all bars
        // hidden. A hidden control bar or slider takes none, and any other hidden bar does.
        if (pane && pane->GetDefaultSlider())
            takesPart = FALSE;  // its slider places it
        else if (!visible) {
            if (isDockBar)
                takesPart = !printPreview && !allBarsHidden;
            else if (bar->IsKindOf(RUNTIME_CLASS(CKvoPControlBar)) || bar->IsKindOf(RUNTIME_CLASS(CKvoPSlider)))
                takesPart = FALSE;
            else
                takesPart = TRUE;
        }
        if (takesPart) {
            CRect rect;
            bar->GetWindowRect(&rect);
            DWORD alignment = bar->GetCurrentAlignment();
            BOOL horz = bar->IsHorizontal();
            // The thickness comes from CalcFixedLayout, kept against the edge the bar currently
            // faces. AlignRect then moves it onto the work area's edge.
            CSize size = bar->CalcFixedLayout(FALSE, horz);
            if (horz) {
                if (alignment & CBRS_ALIGN_TOP)
                    rect.bottom = rect.top + size.cy;
                else
                    rect.top = rect.bottom - size.cy;
            } else {
                if (alignment & CBRS_ALIGN_LEFT)
                    rect.right = rect.left + size.cx;
                else
                    rect.left = rect.right - size.cx;
            }
            AlignRect(rect, work, alignment, bar->DocksToFrameEdge());
            if (isDockBar && (horz ? rect.Width() : rect.Height()) > 0)
                static_cast<CKvoPDockBar*>(bar)->FitRowsToNewSize(CRect(0, 0, rect.Width(), rect.Height()));
            CRect client = rect;
            m_pDockSite->ScreenToClient(&client);
            // A slider receives the screen rectangle and moves its own bars. Other bars are moved
            // in client coordinates.
            if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar))
                hdwp = slider->RepositionBars(rect, hdwp);
            else
                hdwp = bar->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
            // The work area shrinks by the strip's thickness; a 30-high top bar moves work.top
            // from 0 to 30. Any alignment without a left, top or bottom edge is taken from the
            // right.
            switch (alignment & CBRS_ALIGN_ANY) {
            case CBRS_ALIGN_TOP: work.top += rect.Height(); break;
            case CBRS_ALIGN_BOTTOM: work.bottom -= rect.Height(); break;
            case CBRS_ALIGN_LEFT: work.left += rect.Width(); break;
            default: work.right -= rect.Width(); break;
            }
            // Oversized bars could invert the work area, so it is clamped to zero size instead.
            if (work.bottom < work.top) work.bottom = work.top;
            if (work.right < work.left) work.right = work.left;
        }
        if (i + 1 == boundary) {
            outerRect = work;
            outerStored = TRUE;
        }
    }
    clientRect = work;
    // outerRect falls back to the final work area when it came out empty or all bars are hidden.
    if (!outerStored || outerRect.IsRectEmpty() || allBarsHidden) outerRect = work;
    if (outerStored) {
        m_pDockSite->ScreenToClient(&outerRect);
    } else {
        m_pDockSite->ScreenToClient(&outerRect);
    }
    m_pDockSite->ScreenToClient(&clientRect);
    (void)oldOuter;
    if (ownBatch && hdwp) ::EndDeferWindowPos(hdwp);
    inDockingLayout = FALSE;
}

void CKvoPDockManager::AdjustBarsLayout(BOOL) {
    // inBarsLayout guards against re-entry. With all bars hidden, only visible bars lay out and
    // floating frames are left alone.
    if (s_bLayoutSuspended || inBarsLayout || layoutDisabled || !enabled) return;
    inBarsLayout = TRUE;
    for (auto* bar : m_bars)
        if (!allBarsHidden || (bar->GetStyle() & WS_VISIBLE)) bar->AdjustLayout();
    if (!allBarsHidden) {
        // A frame may go away while it lays out: walk a copy.
        const std::vector<CWnd*> frames = m_miniFrames;
        for (CWnd* wnd : frames)
            if (wnd->m_hWnd) static_cast<CKvoPMiniFrameWnd*>(wnd)->RecalcLayout();
    }
    // The docking layout runs last, so it reads the sizes the bars just computed.
    AdjustDockingLayout();
    inBarsLayout = FALSE;
}

BOOL CKvoPDockManager::LimitBarToClientArea(CRect& rect, DWORD dwAlignment) {
    int percent = kvoGlobalData.m_nMaxDockedBarPercent;
    BOOL rtl = m_pDockSite && m_pDockSite->m_hWnd && (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL);
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_BOTTOM: {
        // The cap is a percentage of clientRect. With height 600 and 50 percent, the limit is 300:
        // a 400-high top rect becomes top..top+300 and answers TRUE. A rect of exactly 300 also
        // answers TRUE, unchanged.
        int limit = clientRect.Height() * percent / 100;
        if (rect.Height() < limit) return FALSE;
        if (dwAlignment & CBRS_ALIGN_TOP)
            rect.bottom = rect.top + limit;
        else
            rect.top = rect.bottom - limit;
        return TRUE;
    }
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT: {
        int limit = clientRect.Width() * percent / 100;
        if (rect.Width() < limit) return FALSE;
        // In right-to-left layout the kept side flips: a left-aligned rect keeps its right edge
        // and loses its left part, matching CalcExpectedDockedRect's mirroring.
        BOOL keepLeft = ((dwAlignment & CBRS_ALIGN_LEFT) != 0) != (rtl != FALSE);
        if (keepLeft)
            rect.right = rect.left + limit;
        else
            rect.left = rect.right - limit;
        return TRUE;
    }
    default: return FALSE;
    }
}

void CKvoPDockManager::RefreshBarFrames() {
    for (auto* bar : m_bars)
        bar->SetWindowPos(nullptr, -1, -1, -1, -1,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKvoPDockManager::RaiseBarsOfSide(DWORD dwAlignment, BOOL bSkipTrailing) {
    DWORD side = dwAlignment & CBRS_ALIGN_ANY;
    BOOL skipping = bSkipTrailing;
    // The walk runs from the list's end, raising each bar to the top in turn, so the earliest
    // listed bar of the side ends up topmost. With bSkipTrailing, control bars at the end are
    // passed over until the first bar of another kind. A side of 0 raises every bar.
    for (size_t i = m_bars.size(); i-- > 0;) {
        CKvoPBaseControlBar* bar = m_bars[i];
        if (skipping && bar->IsKindOf(RUNTIME_CLASS(CKvoPControlBar))) continue;
        skipping = FALSE;
        if (!side || bar->GetCurrentAlignment() == side)
            ::SetWindowPos(bar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
