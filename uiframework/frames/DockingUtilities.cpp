/*
 * Shared docking helpers and the outline drawn during a standard drag. A global helper finds a
 * window's dock manager, decides which side a point docks to, keeps rectangles on a monitor and
 * works out where a dragged pane would land beside or into another pane. CKvoPDragOutline runs on
 * each mouse move through TrackOutline. Each call asks the dock manager for the expected
 * rectangle, then either draws a rubber-band rectangle on the desktop or shows a tab preview. That
 * preview is a placeholder tab added to the target's tab control, or a tab-shaped outline.
 * EndOutline erases the drawing and records the last target. previewTabIndex, outlineOnly,
 * tabTarget and m_hTabTarget carry the preview state between the show and remove calls. Init must
 * run before tracking.
 */
#include "uiframework/frames/DockingUtilities.h"
#include <commctrl.h>
#include "platform/Dc.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DragPlaceholderBar.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/TabbedControlBar.h"
#include "uiframework/frames/TopFrame.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/OleIPFrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include <cstring>

// The single shared helper instance used across the framework.
CKvoPDockingUtilities kvoDockingUtilities;

// Walks up the parent chain and skips windows without a permanent framework object. The first
// known frame type returns its dock manager. A dialog or property sheet sets hostedInDialog and
// returns nullptr, and so does any other frame window, which stops the walk.
CKvoPDockManager* CKvoPDockingUtilities::GetDockManager(CWnd* pWnd) {
    for (HWND h = pWnd ? pWnd->m_hWnd : nullptr; h; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (!w) continue;
        if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, w)) return frame->GetDockManager();
        if (auto* mdiFrame = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, w)) return mdiFrame->GetDockManager();
        if (auto* inPlace = DYNAMIC_DOWNCAST(CKvoPOleIPFrameWnd, w)) return inPlace->GetDockManager();
        if (auto* container = DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, w)) return container->GetDockManager();
        if (auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, w)) return child->GetDockManager();
        if (w->IsKindOf(RUNTIME_CLASS(CDialog)) || w->IsKindOf(RUNTIME_CLASS(CPropertySheet))) {
            hostedInDialog = TRUE;
            return nullptr;
        }
        if (w->IsFrameWnd()) return nullptr;
    }
    return nullptr;
}

// Says which side a point docks to, relative to pBar or lpRect. While smart docking markers are
// up, only the hot marker counts. Otherwise it checks four zones, each only if its side is
// enabled, and picks the first that contains the point.
BOOL CKvoPDockingUtilities::CheckDockAlignment(CPoint point, CKvoPBaseControlBar* pBar, int nSensitivity,
                                               CKvoPDockManager* pManager, BOOL bOuter, DWORD& dwAlignment,
                                               DWORD dwEnabledAlignment, LPCRECT lpRect) const {
    dwAlignment = 0;
    if (!pManager && pBar && pBar->m_hWnd) pManager = pBar->GetDockManager();
    // While the markers of smart docking are up, the marker under the cursor decides alone:
    // the outer markers stand for the frame's edges, the central side markers for the sides
    // of what the central group stands over.
    if (CKvoPSmartDockingManager* markers = pManager ? pManager->smartDocking.get() : nullptr;
        markers && markers->IsCreated() && markers->IsStarted()) {
        const int first = bOuter ? KvoSDLeft : KvoSDCentralLeft;
        const int hot = markers->GetHotMarker();
        // The hot marker must be one of the four starting at first; for example, with bOuter only
        // KvoSDLeft to KvoSDLeft + 3 count.
        if (hot < first || hot > first + 3) return FALSE;
        dwAlignment = KvoSmartMarkerSide(hot);
        return TRUE;
    }
    CRect rect;
    if (lpRect)
        rect = *lpRect;
    else if (pBar && pBar->m_hWnd)
        pBar->GetWindowRect(&rect);
    else
        return FALSE;
    int c = 0, t = 0;
    // Caption height widens the inner top zone only when the rectangle came from the bar itself.
    if (pBar && !lpRect) c = pBar->GetCaptionHeight();
    const int s = nSensitivity;
    const LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    struct Zone {
        CRect r;
        DWORD alignment;
    };
    Zone zones[4];
    // Outer zones are bands s pixels wide just outside each edge; inner zones straddle the edge.
    // Example: rect (100,100,300,400), s = 10. The outer top zone is (90,90,310,100); with a 20 px
    // caption, the inner top zone is (90,90,310,130).
    if (bOuter) {
        zones[0] = {CRect(L - s, T - s, R + s, T), CBRS_ALIGN_TOP};
        zones[1] = {CRect(L - s, T - s, L, B + s), CBRS_ALIGN_LEFT};
        zones[2] = {CRect(L - s, B, R + s, B + s), CBRS_ALIGN_BOTTOM};
        zones[3] = {CRect(R, T - s, R + s, B + s), CBRS_ALIGN_RIGHT};
    } else {
        zones[0] = {CRect(L - s, T - s, R + s, T + c + s), CBRS_ALIGN_TOP};
        zones[1] = {CRect(L - s, T - s, L + s, B + s), CBRS_ALIGN_LEFT};
        zones[2] = {CRect(L - s, B - t - s, R + s, B + s), CBRS_ALIGN_BOTTOM};
        zones[3] = {CRect(R - s, T - s, R + s, B + s), CBRS_ALIGN_RIGHT};
    }
    // Zones are tried in the order top, left, bottom, right, so a corner covered by two enabled
    // zones goes to the earlier one. Example: the point (95,95) above lands in both the outer top
    // and left bands, and top wins.
    for (const Zone& zone : zones) {
        if (!(zone.alignment & dwEnabledAlignment)) continue;
        if (zone.r.PtInRect(point)) {
            dwAlignment = zone.alignment;
            return TRUE;
        }
    }
    return FALSE;
}

// Uses the monitor under the rectangle's top-left corner, or under the cursor during a floating
// drag, falling back to the system work area. The rectangle moves only when it lies wholly past an
// edge (plus margin). Example: work.left 0, margin 20, rect right -50: since -50 <= 20, it shifts
// by 70 so its right edge sits at 20.
void CKvoPDockingUtilities::KeepRectOnMonitor(CRect& rect, LPCRECT lpMargins) const {
    POINT probe = rect.TopLeft();
    if (floatingDrag) ::GetCursorPos(&probe);
    CRect work;
    MONITORINFO info{sizeof(info)};
    HMONITOR monitor = ::MonitorFromPoint(probe, MONITOR_DEFAULTTONEAREST);
    if (monitor && ::GetMonitorInfoW(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect m = lpMargins ? CRect(*lpMargins) : CRect(0, 0, 0, 0);
    if (rect.right <= work.left + m.left) rect.OffsetRect(work.left + m.left - rect.right, 0);
    if (rect.left >= work.right - m.right) rect.OffsetRect(work.right - m.right - rect.left, 0);
    if (rect.top >= work.bottom - m.bottom) rect.OffsetRect(0, work.bottom - m.bottom - rect.top);
    if (rect.bottom < work.top + m.top) rect.OffsetRect(0, work.top + m.top - rect.bottom);
}

// Permutes the coordinates for ±90 and 180 degrees; any other angle leaves the rectangle as is.
// Example at 90: (10,20,30,40) becomes CRect(40,10,20,30).
void CKvoPDockingUtilities::RotateRect(CRect& rect, int nAngle) {
    CRect r = rect;
    switch (nAngle) {
    case 90: rect = CRect(r.bottom, r.left, r.top, r.right); break;
    case 180: rect = CRect(r.left, r.bottom, r.right, r.top); break;
    case -90: rect = CRect(r.top, r.right, r.bottom, r.left); break;
    default: break;
    }
}

namespace {
// The bar a dragged window carries: itself, or a floating frame's first visible bar.
CKvoPBaseControlBar* DraggedBarOf(CWnd* pDragged) {
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pDragged)) {
        for (CKvoPBaseControlBar* bar : frame->GetBars())
            if (bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE)) return bar;
        // With no visible bar, the frame's first bar is still returned.
        return frame->GetFirstBar();
    }
    return DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pDragged);
}

DWORD EnabledSides(const CKvoPBaseControlBar* bar) {
    return bar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
}
}  // namespace

// A bar floats with others when its frame is a multi mini frame, or when its own style has
// CBRS_FLOAT_MULTI.
BOOL CKvoPDockingUtilities::IsFloatMulti(CWnd* pWnd) {
    auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pWnd);
    CKvoPBaseControlBar* bar = frame ? frame->GetFirstBar() : DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pWnd);
    if (!bar) return FALSE;
    if (DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, bar->GetParentMiniFrame())) return TRUE;
    return (bar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
}

// Scans the manager's visible panes that contain the point, in the manager's order. A target kind
// of 3 means a tab drop. Kind 2 docks only if an inner edge zone on an allowed side holds the
// point. Any other result moves on to the next pane.
BOOL CKvoPDockingUtilities::FindDockTargetInContainer(CKvoPBarContainerManager* pManager, CPoint point, DWORD dwEnabled,
                                                      CKvoPDockingControlBar*& pTarget, DWORD& dwAlignment,
                                                      BOOL& bTabDrop) const {
    pTarget = nullptr;
    dwAlignment = 0;
    bTabDrop = FALSE;
    if (!pManager) return FALSE;
    const int s = CKvoPDockManager::s_nDockSensitivity;
    for (CKvoPDockingControlBar* pane : pManager->Bars()) {
        if (!pane->m_hWnd || !pane->IsWindowVisible()) continue;
        CRect window;
        pane->GetWindowRect(&window);
        if (!window.PtInRect(point)) continue;
        // The caption or a tab strip takes the drop as a tab; an inner edge zone beside it.
        const int kind = pane->DetermineDockTarget(point, s);
        if (kind == 3) {
            pTarget = pane;
            bTabDrop = TRUE;
            return TRUE;
        }
        if (kind == 2 && CheckDockAlignment(point, pane, s, nullptr, FALSE, dwAlignment, dwEnabled)) {
            pTarget = pane;
            return TRUE;
        }
    }
    return FALSE;
}

void CKvoPDockingUtilities::CalcDockRectBesidePane(CKvoPBarContainerManager* pManager, CWnd* pDragged, CPoint point,
                                                   CRect& rect, BOOL& bDropAsTab,
                                                   CKvoPDockingControlBar** ppTarget) const {
    rect.SetRectEmpty();
    bDropAsTab = FALSE;
    if (ppTarget) *ppTarget = nullptr;
    CKvoPBaseControlBar* bar = DraggedBarOf(pDragged);
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar);
    // Holding Ctrl suppresses docking beside a pane, and only docking panes can do it.
    if (::GetKeyState(VK_CONTROL) < 0 || !pane) return;
    CKvoPDockingControlBar* target = nullptr;
    DWORD side = 0;
    BOOL tab = FALSE;
    if (!FindDockTargetInContainer(pManager, point, EnabledSides(pane), target, side, tab) || target == pane) return;
    const BOOL floating = target->IsFloating();
    // A floating target must allow exactly the same sides as the dragged pane. A docked target's
    // current side must be one the dragged pane may take.
    if (floating ? EnabledSides(target) != EnabledSides(pane) : !(target->GetCurrentAlignment() & EnabledSides(pane)))
        return;
    if (tab) {
        // Tabbing needs both panes attachable and the same allowed sides.
        if (!target->CanBeAttached() || !pane->CanBeAttached() || EnabledSides(target) != EnabledSides(pane)) return;
        bDropAsTab = TRUE;
        if (ppTarget) *ppTarget = target;
        return;
    }
    // Beside a floating target only a multi-float drag may land, and the target must accept the
    // pane.
    if ((floating && !IsFloatMulti(pDragged)) || !target->CanAcceptBar(pane)) return;
    // A pane never docks beside itself, or beside a pane inside the frame being dragged.
    if (pDragged == target || pDragged == target->GetParentMiniFrame()) return;
    if (pManager->CalcRectBeside(pane, target, side, rect) && ppTarget) *ppTarget = target;
}

// --- Drag outline -----------------------------------------------------------------------

CKvoPDragOutline::~CKvoPDragOutline() {
    // The preview is removed first, while the placeholder may still sit in a target's tab control;
    // only then is the placeholder destroyed and freed.
    RemoveTabPreview(nullptr);
    if (placeholder && placeholder->m_hWnd) placeholder->DestroyWindow();
    delete placeholder;
}

// Only stores the pointers; the drag state is cleared by Reset.
void CKvoPDragOutline::Init(CWnd* pDragged, CKvoPDockManager* pManager) {
    m_pDragged = pDragged;
    m_pManager = pManager;
}

// (-1,-1) marks "no point yet" for TrackOutline. Reset leaves dragging, the placeholder and the
// shown rectangle as they are.
void CKvoPDragOutline::Reset() {
    lastPoint = CPoint(-1, -1);
    dragRect.SetRectEmpty();
    dockRect.SetRectEmpty();
    previewTabIndex = -1;
    currentTarget = nullptr;
    tabTarget = nullptr;
    m_hTabTarget = nullptr;
    tabPreviewKept = FALSE;
    outlineOnly = FALSE;
}

// The placeholder stays null when there is no top frame or creation fails; every user checks for
// that.
void CKvoPDragOutline::CreatePlaceholder() {
    CFrameWnd* top = KvoGetTopFrame(m_pDragged);
    if (!top) return;
    auto* pane = new CKvoPDragPlaceholderBar;
    if (!pane->CreatePlaceholder(top)) {
        delete pane;
        return;
    }
    placeholder = pane;
}

namespace {
// A tabbed pane shows its tab strip: two visible tabs when single tabs are hidden, else one.
BOOL ShowsTabStrip(CKvoPBaseTabbedBar* pTabbed) {
    const int visible = pTabbed->GetVisibleTabsNum();
    // Example: with single tabs hidden, one visible tab means no strip; otherwise one is enough.
    return pTabbed->IsHideSingleTab() ? visible > 1 : visible > 0;
}
}  // namespace

// Updates the outline for the current cursor position. Until dragging starts, moves smaller than
// the system drag threshold on both axes are ignored. Example: with SM_CXDRAG 4 and SM_CYDRAG 4, a
// move of 3 by 2 px does nothing. Once dragging is set, every call redraws and keeps dock manager
// updates frozen until EndOutline.
void CKvoPDragOutline::TrackOutline(BOOL bForce) {
    lastTarget = nullptr;
    if (!m_pDragged || !m_pManager) return;
    if (!placeholder) CreatePlaceholder();
    CPoint pt;
    ::GetCursorPos(&pt);
    if (!bForce && !dragging && lastPoint != CPoint(-1, -1)) {
        if (std::abs(pt.x - lastPoint.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(pt.y - lastPoint.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
    }
    if (lastPoint == CPoint(-1, -1)) lastPoint = pt;
    dragging = TRUE;
    m_pManager->FreezeUpdates(TRUE);
    if (dragRect.IsRectEmpty()) {
        m_pDragged->GetWindowRect(&dragRect);
        // A docked bar's outline has the size it would float with; a floating frame's is the
        // frame itself.
        if (auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, m_pDragged)) {
            const CRect& floating = bar->RecentPlacement().recentFloatingRect;
            dragRect = CRect(dragRect.TopLeft(), floating.Size());
            // If the resized outline no longer holds the cursor, it slides so its left edge sits 5
            // px left of the cursor. Example: lastPoint.x 500 and left 100 give an offset of 395,
            // so left becomes 495.
            if (!dragRect.PtInRect(lastPoint)) dragRect.OffsetRect(lastPoint.x - 5 - dragRect.left, 0);
        }
    }
    CRect expected;
    BOOL drawTab = FALSE;
    CKvoPDockingControlBar* target = nullptr;
    m_pManager->CalcExpectedDockedRect(m_pDragged, pt, expected, drawTab, &target);
    // A standing preview goes away when the target changes or the point stops being a tab drop.
    if (previewTabIndex != -1 && (target != tabTarget || !drawTab)) RemoveTabPreview(nullptr);
    // The floating position follows the cursor even while a preview stands for the drop.
    dragRect.OffsetRect(pt.x - lastPoint.x, pt.y - lastPoint.y);
    lastPoint = pt;
    CKvoPBaseControlBar* dragged = DraggedBarOf(m_pDragged);
    currentTarget = drawTab && dragged && dragged->CanBeAttached() ? target : nullptr;
    // A tab drop shows the preview instead of a rectangle, and dockRect stays empty.
    if (currentTarget) {
        dockRect.SetRectEmpty();
        ShowDropIntoPane(currentTarget);
        return;
    }
    dockRect = expected;
    // An empty expected rectangle means floating. The floating rectangle is drawn with the float
    // thickness, and the dock rectangle with the dock thickness.
    CRect show = dockRect.IsRectEmpty() ? dragRect : dockRect;
    int width =
        dockRect.IsRectEmpty() ? kvoGlobalData.m_nDragFrameThicknessFloat : kvoGlobalData.m_nDragFrameThicknessDock;
    // The old rectangle and width go in too, so it is erased and the new one drawn in one call;
    // bFirst is set when nothing is on screen.
    DrawOutlineRect(m_rectShown, show, m_rectShown.IsRectEmpty(), width, m_nShownWidth);
    m_rectShown = show;
    m_nShownWidth = width;
    lineWidth = width;
}

// Ends a tracking pass. tabPreviewKept records whether a preview was standing. On a drop, the
// preview and rectangles are cleared and currentTarget moves to lastTarget, which TrackOutline
// clears again. Without a drop, the preview stays.
void CKvoPDragOutline::EndOutline(BOOL bDropped) {
    EraseOutlineRect();
    tabPreviewKept = previewTabIndex != -1;
    if (bDropped) {
        RemoveTabPreview(nullptr);
        dragRect.SetRectEmpty();
        dockRect.SetRectEmpty();
        lastTarget = currentTarget;
        currentTarget = nullptr;
    }
    dragging = FALSE;
    if (m_pManager) m_pManager->FreezeUpdates(FALSE);
}

CKvoPSmartDockingManager* CKvoPDragOutline::LiveSmartDocking() const {
    CKvoPSmartDockingManager* markers = m_pManager ? m_pManager->smartDocking.get() : nullptr;
    return markers && markers->IsCreated() && markers->IsStarted() ? markers : nullptr;
}

// Lifts the dock manager's freeze around a tab control change, so the change is drawn, and then
// restores it; nothing changes when not dragging or not frozen.
void CKvoPDragOutline::WithUpdatesUnlocked(const std::function<void()>& change) {
    const BOOL locked = dragging && m_pManager && m_pManager->updatesLocked;
    if (locked) m_pManager->FreezeUpdates(FALSE);
    change();
    if (locked) m_pManager->FreezeUpdates(TRUE);
}

// Shows the drop-as-tab preview once per target. It uses a placeholder tab when the target is a
// tabbed bar showing its strip, else a tab-shaped outline. For the outline, previewTabIndex is set
// to 1 only to mark a preview as standing. outlineOnly keeps RemoveTabPreview from treating that 1
// as a tab index.
void CKvoPDragOutline::ShowDropIntoPane(CKvoPDockingControlBar* pTarget) {
    if (!pTarget || !pTarget->m_hWnd || previewTabIndex != -1) return;
    currentTarget = pTarget;
    EraseOutlineRect();
    if (!placeholder) CreatePlaceholder();
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, pTarget);
    if (tabbed && ShowsTabStrip(tabbed)) ShowTabPreview(tabbed, TRUE);
    if (previewTabIndex == -1) {
        DrawTabOutline(pTarget, FALSE);
        previewTabIndex = 1;
    }
    // With smart docking a dragged floating frame makes way for the preview.
    if (LiveSmartDocking() && DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, m_pDragged) && m_pDragged->m_hWnd &&
        m_pDragged->IsWindowVisible()) {
        // The handle is kept so RemoveTabPreview can show the frame again.
        m_hDraggedHidden = m_pDragged->m_hWnd;
        ::ShowWindow(m_hDraggedHidden, SW_HIDE);
    }
}

void CKvoPDragOutline::EraseOutlineRect() {
    if (!m_rectShown.IsRectEmpty()) DrawOutlineRect(m_rectShown, CRect(), FALSE, 0, m_nShownWidth);
    m_rectShown.SetRectEmpty();
}

// Splits a pane rectangle into body, tab and a small joint across their border. Example: pane
// (0,0,200,300), strip 16, tabs on top: body (0,16,200,300), tab (10,0,50,16), joint
// (13,13,47,19). In a 40 px wide pane, the tab's right edge is min(50, 33) = 33.
void CKvoPDragOutline::CalcTabOutlineRects(const CRect& rectPane, BOOL bTabsOnTop, CRect rects[3]) {
    const int strip = kvoGlobalData.m_nTextHeightHorz;
    CRect body = rectPane;
    CRect tab;
    tab.left = rectPane.left + 10;
    tab.right = std::min(rectPane.left + 50, rectPane.right - 7);
    int junction = 0;
    if (bTabsOnTop) {
        body.top += strip;
        tab.top = rectPane.top;
        tab.bottom = body.top;
        junction = body.top;
    } else {
        body.bottom -= strip;
        tab.top = body.bottom;
        tab.bottom = rectPane.bottom;
        junction = body.bottom;
    }
    rects[0] = body;
    rects[1] = tab;
    rects[2] = CRect(tab.left + 3, junction - 3, tab.right - 3, junction + 3);
}

void CKvoPDragOutline::DrawTabOutline(CKvoPDockingControlBar* pPane, BOOL bErase) {
    if (bErase) {
        // With the marker highlight up, it is hidden instead. Drawn rectangles are drawn a second
        // time to take them off the screen.
        if (m_bTabHighlight) {
            if (CKvoPSmartDockingManager* markers = LiveSmartDocking()) markers->HidePlace();
        }
        for (CRect& rect : tabOutline) {
            if (!m_bTabHighlight && !rect.IsRectEmpty()) DrawOutlineRect(CRect(), rect, TRUE, 3, 0);
            rect.SetRectEmpty();
        }
        m_bTabHighlight = FALSE;
        outlineOnly = FALSE;
        return;
    }
    if (!pPane || !pPane->m_hWnd) return;
    // An outline already shown is erased before a new one is drawn.
    if (!tabOutline[0].IsRectEmpty()) DrawTabOutline(nullptr, TRUE);
    CRect window;
    pPane->GetWindowRect(&window);
    CalcTabOutlineRects(window, CKvoPTabbedControlBar::s_tabLocation == CKvoPBaseTabWnd::LOCATION_TOP, tabOutline);
    if (CKvoPSmartDockingManager* markers = LiveSmartDocking()) {
        // The markers' highlight takes the shape: the body with the tab on its strip side.
        const CRect &body = tabOutline[0], &tab = tabOutline[1];
        markers->ShowTabbedPlace(body, tab.left - body.left, tab.Width(), tab.Height());
        m_bTabHighlight = TRUE;
    } else {
        for (const CRect& rect : tabOutline)
            if (!rect.IsRectEmpty()) DrawOutlineRect(CRect(), rect, TRUE, 3, 0);
    }
    outlineOnly = TRUE;
    tabTarget = pPane;
    m_hTabTarget = pPane->m_hWnd;
}

// Adds a placeholder tab, titled with the dragged bar's caption, to the end of the tabbed bar.
void CKvoPDragOutline::ShowTabPreview(CKvoPBaseTabbedBar* pTabbedBar, BOOL bOutlineErased) {
    if (previewTabIndex != -1 || !pTabbedBar || !placeholder || !placeholder->m_hWnd) return;
    CKvoPBaseTabWnd* tabs = pTabbedBar->GetTabControl();
    if (!tabs || !tabs->m_hWnd) return;
    if (!bOutlineErased) EraseOutlineRect();
    CString caption;
    if (CKvoPBaseControlBar* bar = DraggedBarOf(m_pDragged)) bar->GetWindowText(caption);
    placeholder->SetWindowText(caption);
    WithUpdatesUnlocked([&] { tabs->AddTab(placeholder, caption, (UINT)-1, TRUE); });
    // If the placeholder did not land as the last tab, no preview is recorded and previewTabIndex
    // stays -1, so ShowDropIntoPane draws an outline instead.
    if (tabs->GetTabsNum() == 0 || tabs->GetTabWnd(tabs->GetTabsNum() - 1) != placeholder) return;
    previewTabIndex = tabs->GetTabsNum() - 1;
    outlineOnly = FALSE;
    tabTarget = pTabbedBar;
    m_hTabTarget = pTabbedBar->m_hWnd;
}

// Shows the hidden floating frame again only when bShowDragged is set. The target is found again
// by HWND, and the tab is removed only if the placeholder still sits at the recorded index. All
// preview state is then cleared.
void CKvoPDragOutline::RemoveTabPreview(CKvoPDockingControlBar*, BOOL bShowDragged) {
    if (m_hDraggedHidden) {
        if (bShowDragged && ::IsWindow(m_hDraggedHidden)) ::ShowWindow(m_hDraggedHidden, SW_SHOWNA);
        m_hDraggedHidden = nullptr;
    }
    if (previewTabIndex == -1) return;
    if (outlineOnly) {
        DrawTabOutline(nullptr, TRUE);
    } else if (m_hTabTarget && ::IsWindow(m_hTabTarget)) {
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, CWnd::FromHandlePermanent(m_hTabTarget));
        CKvoPBaseTabWnd* tabs = tabbed ? tabbed->GetTabControl() : nullptr;
        if (tabs && tabs->m_hWnd && previewTabIndex < tabs->GetTabsNum() &&
            tabs->GetTabWnd(previewTabIndex) == placeholder)
            WithUpdatesUnlocked([&] { tabs->RemoveTab(previewTabIndex); });
    }
    previewTabIndex = -1;
    outlineOnly = FALSE;
    tabPreviewKept = FALSE;
    tabTarget = nullptr;
    m_hTabTarget = nullptr;
}

void CKvoPDragOutline::DrawOutlineRect(const CRect& rectOld, const CRect& rectNew, BOOL bFirst, int nNewWidth,
                                       int nOldWidth) {
    // Draws on the desktop's window DC, falling back to the screen DC. An empty new rectangle only
    // erases the old one; a null old rectangle means a first draw.
    HDC hdc = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!hdc) hdc = ::GetDC(nullptr);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    const CRect* last = bFirst || rectOld.IsRectEmpty() ? nullptr : &rectOld;
    AfxDrawDragRect(&dc, rectNew.IsRectEmpty() ? nullptr : &rectNew, CSize(nNewWidth, nNewWidth), last,
                    CSize(nOldWidth, nOldWidth));
    dc.Detach();
    ::ReleaseDC(::GetDesktopWindow(), hdc);
}

// Matches an exact, case-sensitive class name anywhere up the runtime class chain; a null object
// gives FALSE.
BOOL KvoIsKindOfName(const CObject* pObject, LPCSTR lpszClassName) {
    for (const CRuntimeClass* rtc = pObject ? pObject->GetRuntimeClass() : nullptr; rtc; rtc = rtc->m_pBaseClass)
        if (std::strcmp(rtc->m_lpszClassName, lpszClassName) == 0) return TRUE;
    return FALSE;
}

HWND KvoCreateCaptionToolTip(HWND hWndOwner) {
    // A topmost tooltip owned by the window, with TTS_ALWAYSTIP so tips show even when the owner
    // is inactive; it is activated right away.
    HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                 hWndOwner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (tip) ::SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    return tip;
}

// The mouse and key messages a tooltip needs relayed to show and hide its tips.
BOOL KvoIsToolTipRelayMessage(UINT message) {
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return TRUE;
    default: return FALSE;
    }
}

CString KvoLoadFrameworkText(UINT nID, LPCWSTR lpszFallback) {
    CString text;
    // The fallback is used when the resource is missing or empty.
    if (!text.LoadString(nID) || text.IsEmpty()) text = lpszFallback;
    return text;
}
