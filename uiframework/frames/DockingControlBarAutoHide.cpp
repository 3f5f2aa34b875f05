// Docking panes in auto-hide mode: leaving the docked place for a button on an edge strip,
// sliding out over the frame and back in, and coming back to the recent place.
#include <algorithm>
#include "uiframework/frames/AutoHideButton.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Slider.h"

// StartSlide divides the slide length by this to get the pixels moved per timer tick, with a floor
// of 1. For example, a pane 240 pixels wide moves 20 pixels a tick, and one 8 pixels wide moves 1.
int CKvoPDockingControlBar::s_nSlideSteps = 12;
int CKvoPDockingControlBar::s_nDefaultSlideMode = 1;
// When set, StartSlide makes one step as long as the whole pane, so a timed slide ends on its
// first tick. A remote session has the same effect.
BOOL CKvoPDockingControlBar::s_bDisableAnimation = FALSE;
// Read only by IsVisible, which reports an auto-hidden pane as hidden unless this is set.
BOOL CKvoPDockingControlBar::s_bHideInAutoHideMode = FALSE;

namespace {
// The ids are kept apart from the timers other code of the framework sets on bars.
constexpr UINT_PTR kSlideInTimer = CKvoPDockingControlBar::kSlideInTimer;
constexpr UINT_PTR kSlideOutTimer = CKvoPDockingControlBar::kSlideOutTimer;
constexpr UINT_PTR kCheckTimer = CKvoPDockingControlBar::kAutoHideCheckTimer;
// Interval at which CheckAutoHideCondition polls while the pane is slid out.
constexpr UINT kCheckMs = 700;

// Gives the window rectangle in the site's client coordinates, or in screen coordinates when no
// site is given.
CRect InSite(CWnd* wnd, CWnd* site) {
    CRect rect;
    wnd->GetWindowRect(&rect);
    if (site) site->ScreenToClient(&rect);
    return rect;
}
// Turns a visible window's redrawing off for a scope and back on, with a full repaint, however
// the scope ends. Some systems take WS_VISIBLE away with the redrawing and give it back with
// it, so a hidden window is left alone (turning its redrawing on would show it), and a window
// that comes out without WS_VISIBLE is shown again.
class RedrawSuspended {
public:
    // Redrawing is turned off only for a window that is visible now, and the destructor uses
    // m_bSuspended to know whether to turn it back on.
    explicit RedrawSuspended(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) {
        m_bSuspended = m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE);
        if (m_bSuspended) ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    }
    // If the window was destroyed inside the scope, nothing is done. Otherwise the full repaint
    // happens even when redrawing was never suspended.
    ~RedrawSuspended() {
        if (!::IsWindow(m_hWnd)) return;
        if (m_bSuspended) {
            ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
            if (!(::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_SHOWNA);
        }
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // Copying is forbidden so that one suspension is never ended twice.
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    HWND m_hWnd;
    bool m_bSuspended = false;
};

}  // namespace

// In auto-hide mode the answer no longer comes from the base class: it is FALSE unless
// s_bHideInAutoHideMode is set, and then it follows whether the pane's strip window exists and has
// WS_VISIBLE.
BOOL CKvoPDockingControlBar::IsVisible() const {
    if (!m_bAutoHideMode) return CKvoPControlBar::IsVisible();
    if (!s_bHideInAutoHideMode) return FALSE;
    return m_pAutoHideBar && m_pAutoHideBar->m_hWnd && (m_pAutoHideBar->GetStyle() & WS_VISIBLE) != 0;
}

// The pane goes to the edge its default slider is aligned to now. A pane without a slider, or one
// that cannot auto-hide, is left as it is.
void CKvoPDockingControlBar::ToggleAutoHide() {
    CKvoPSlider* slider = GetDefaultSlider();
    if (!CanAutoHide() || !slider) return;
    SetAutoHideMode(!m_bAutoHideMode, slider->GetCurrentAlignment(), nullptr, TRUE);
}

// Acts on the whole group at once. A hidden pane asks its strip's dock bar to bring panes back,
// passing nullptr where SetAutoHideMode(FALSE) passes this pane's strip. A docked pane sends every
// member of its group that allows it to the same edge.
void CKvoPDockingControlBar::ToggleAutoHideAll() {
    CFrameWnd* site = GetDockSite();
    if (!site) return;
    // The frame shows the whole change at once, repainted, when the panes have all moved.
    RedrawSuspended redraw(site);
    if (m_bAutoHideMode) {
        auto* dockBar =
            m_pAutoHideBar ? DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar()) : nullptr;
        if (dockBar) dockBar->UnSetAutoHideMode(nullptr);
    } else if (CKvoPSlider* slider = GetDefaultSlider(); slider && slider->GetContainerManager() && CanAutoHide()) {
        const DWORD alignment = slider->GetCurrentAlignment();
        // Handles are gathered before anything moves, because each pane that leaves changes the
        // container's list and may destroy the slider. Looking each one up again by handle means a
        // pane destroyed along the way comes back null and is skipped.
        std::vector<HWND> group;
        for (CKvoPDockingControlBar* pane : slider->GetContainerManager()->Bars())
            if (pane->m_bEnableAutoHideAll && pane->CanAutoHide()) group.push_back(pane->m_hWnd);
        // The panes share one strip; each leaving pane may take the group slider with it.
        CKvoPAutoHideToolBar* strip = nullptr;
        for (HWND hwnd : group) {
            auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(hwnd));
            if (!pane || pane->IsAutoHideMode()) continue;
            // The first pane that succeeds creates or picks the strip, and later panes get that
            // strip so their buttons line up on it. A pane that fails returns nullptr and leaves
            // the strip as it was.
            if (CKvoPAutoHideToolBar* used = pane->SetAutoHideMode(TRUE, alignment, strip, TRUE)) strip = used;
        }
    }
}

// Returns the strip the pane's button went onto, or nullptr when the pane is leaving auto-hide
// mode or could not enter it. With bMode FALSE, the pane's dock bar does the restoring if there is
// one; otherwise the pane redocks itself.
CKvoPAutoHideToolBar* CKvoPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CKvoPAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer) {
    if (!bMode) {
        if (!m_bAutoHideMode) return nullptr;
        auto* dockBar =
            m_pAutoHideBar ? DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, m_pAutoHideBar->GetParentDockBar()) : nullptr;
        if (dockBar)
            dockBar->UnSetAutoHideMode(m_pAutoHideBar);
        else
            UnSetAutoHideMode(nullptr);
        return nullptr;
    }
    // A pane already auto-hidden reports its current strip, so the callers in ToggleAutoHideAll
    // can keep sharing it.
    if (m_bAutoHideMode) return m_pAutoHideBar;
    CFrameWnd* site = GetDockSite();
    CKvoPDockManager* manager = GetDockManager();
    // Only the alignment bits are kept, so other CBRS flags cannot enter the edge test or the
    // sliders' alignment.
    dwAlignment &= CBRS_ALIGN_ANY;
    // Only an edge with an auto-hide dock bar takes the pane; elsewhere nothing changes, so
    // that no pane is ever lost without a button.
    if (!site || !manager || !(manager->GetAutoHideAlignments() & dwAlignment)) return nullptr;

    // The docked size is captured before undocking, because it becomes the full size the pane
    // slides out to.
    m_rectFull = InSite(this, site);
    // The recent dock place must be stored before UndockControlBar, so that a later DockToBar can
    // put the pane back there.
    StoreRecentDockInfo();
    UndockControlBar(TRUE);
    m_bAutoHideMode = TRUE;

    // Each hidden pane gets a slider of its own, created through its runtime class and marked with
    // default mode.
    auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, CKvoPSlider::s_pSliderRTC->CreateObject());
    const DWORD sliderStyle = WS_VISIBLE | ((dwAlignment & CBRS_ORIENT_HORZ) ? KvoSliderHorz : KvoSliderVert);
    if (slider) slider->SetDefaultMode(TRUE);
    // If creating the slider fails, the pane leaves auto-hide mode and is redocked, and the
    // function returns nullptr just as it does when the edge has no strip.
    if (!slider || !slider->CreateEx(0, sliderStyle, CRect(0, 0, 4, 4), site, (UINT)-1)) {
        if (slider && !slider->m_hWnd) delete slider;
        m_bAutoHideMode = FALSE;
        DockToBar(this, nullptr, KvoDockByDblClick);
        return nullptr;
    }
    slider->m_bAutoHideMode = TRUE;
    manager->AddDockedBar(slider, TRUE, TRUE);
    // From here on the pane finds its slider through this handle, and UnSetAutoHideMode clears it.
    m_hDefaultSlider = slider->m_hWnd;
    slider->AddControlBar(this);
    SetCurrentAlignment(dwAlignment);
    slider->SetCurrentAlignment(dwAlignment);
    ::SetWindowPos(m_hWnd, nullptr, m_rectFull.left, m_rectFull.top, m_rectFull.Width(), m_rectFull.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);

    // Puts a button on a strip at the edge, reusing pCurrAutoHideBar when the caller passed one.
    CKvoPAutoHideToolBar* strip = manager->PutBarInAutoHide(this, dwAlignment, pCurrAutoHideBar);
    if (!strip) {
        // No button: the pane goes back rather than be lost.
        m_bAutoHideMode = FALSE;
        m_hDefaultSlider = nullptr;
        slider->RemoveControlBar(this);
        DockToBar(this, nullptr, KvoDockByDblClick);
        return nullptr;
    }
    // The frame's own layout code is preferred, so that the space the pane left is given back to
    // the docked neighbours.
    if (CKvoPFrameWnd* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, site))
        frame->AdjustDockingLayout();
    else
        manager->AdjustDockingLayout();
    // A visible pane has its slider and itself repainted, and so does the frame area it left. A
    // hidden pane is shown first, so the slide-in that follows has something to move.
    if (GetStyle() & WS_VISIBLE) {
        ::RedrawWindow(slider->m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        site->RedrawWindow(&m_rectFull, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    // With the timer, the slide-in is animated and focus goes to the frame. Without it, the pane
    // is put away in one step inside StartSlide.
    if (bUseTimer) {
        m_nAutoHideConditionTimer = SetTimer(kCheckTimer, kCheckMs, nullptr);
        StartSlide(FALSE, TRUE);
        site->SetFocus();
    } else {
        StartSlide(FALSE, FALSE);
    }
    ::SetWindowPos(site->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    return strip;
}

// The timers are killed first so that no slide or check tick reaches the pane while it is being
// redocked. The pane comes back active only if its strip marked it active in its group.
void CKvoPDockingControlBar::UnSetAutoHideMode(CKvoPDockingControlBar* pTabbedBar) {
    if (!m_bAutoHideMode) return;
    m_bAutoHideMode = FALSE;
    KillTimer(kSlideInTimer);
    KillTimer(kSlideOutTimer);
    KillTimer(kCheckTimer);
    m_nSlideTimer = m_nAutoHideConditionTimer = 0;
    m_bIsSliding = FALSE;
    BOOL activate = TRUE;
    // The pointers are cleared before the window is removed, because removing the last button
    // destroys the strip.
    if (CKvoPAutoHideToolBar* strip = m_pAutoHideBar) {
        activate = strip->m_bActiveInGroup;
        m_pAutoHideBar = nullptr;
        m_pAutoHideButton = nullptr;
        strip->RemoveAutoHideWindow(this);  // the last button takes the strip with it
    }
    if (CKvoPSlider* slider = GetDefaultSlider()) {
        m_hDefaultSlider = nullptr;
        slider->RemoveControlBar(this);
    }
    if (pTabbedBar) {
        // If attaching or docking fails, the pane stays unshown and no layout is done.
        if (!AttachToTabWnd(pTabbedBar, KvoDockLeaveAutoHide, activate)) return;
    } else if (!DockToBar(this, nullptr, KvoDockByDblClick)) {
        return;
    }
    ShowControlBar(TRUE, FALSE, activate);
    AdjustDockingLayout();
}

// --- Sliding --------------------------------------------------------------------------------

void CKvoPDockingControlBar::StartSlide(BOOL bSlideOut, BOOL bUseTimer) {
    // Every slide starts from a clean state. Timers of a slide already running are killed, so
    // reversing in the middle starts from the pane's current place.
    if (!m_bAutoHideMode) return;
    KillTimer(kSlideInTimer);
    KillTimer(kSlideOutTimer);
    KillTimer(kCheckTimer);
    m_nSlideTimer = m_nAutoHideConditionTimer = 0;
    CKvoPSlider* slider = GetDefaultSlider();
    CRect window;
    GetWindowRect(&window);
    const BOOL horz = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    const BOOL skip = s_bDisableAnimation || kvoGlobalData.m_bIsRemoteSession;
    // A step as long as the whole pane makes a single SlideStep cover the full distance.
    if (!bUseTimer || skip) m_nSlideStep = horz ? window.Height() : window.Width();
    // Without a timer, one step moves the pane right in and then both windows are hidden.
    if (!bUseTimer) {
        m_rectFull = InSite(this, GetDockSite());
        Slide(FALSE);
        ShowWindow(SW_HIDE);
        if (slider) slider->ShowWindow(SW_HIDE);
        return;
    }
    CKvoPDockManager* manager = GetDockManager();
    // While this pane slides out, the other auto-hidden panes are put away and its strip is
    // aligned.
    if (bSlideOut) {
        if (manager) {
            manager->HideAutoHideBars(this);
            manager->AlignAutoHideBar(this);
        }
        ShowWindow(SW_SHOW);
        if (slider) slider->ShowWindow(SW_SHOW);
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (slider) ::SetWindowPos(slider->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_nSlideMode == 1 && manager) manager->BringBarsToTop();
    m_nSlideTimer = SetTimer(bSlideOut ? kSlideOutTimer : kSlideInTimer, 1, nullptr);
    if (!skip) {
        int length;
        // In mode 1 the whole window travels its own length. In the other mode the window grows
        // toward m_rectFull, which is re-captured only when a slide-in starts from rest, so that
        // an interrupted slide-out never records a partial size as full.
        if (m_nSlideMode == 1) {
            length = horz ? window.Height() : window.Width();
        } else {
            if (!bSlideOut && !m_bIsSliding) m_rectFull = InSite(this, GetDockSite());
            length = horz ? m_rectFull.Height() : m_rectFull.Width();
        }
        // Integer division sets the pixels moved per tick. For example, 100 / 12 gives 8 pixels,
        // so about 13 ticks, while 5 / 12 gives 0 and is raised to 1.
        m_nSlideStep = length / s_nSlideSteps > 0 ? length / s_nSlideSteps : 1;
    }
    m_bIsSliding = TRUE;
    m_bIsSlidingIn = !bSlideOut;
    m_nSlideStepCount = 0;
}

// Each slide tick moves the pane one step and then checks whether it has arrived. Check ticks poll
// until the pane slides in, and any other timer id goes to default handling.
void CKvoPDockingControlBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kSlideInTimer || nIDEvent == kSlideOutTimer) {
        const BOOL out = nIDEvent == kSlideOutTimer;
        m_bIsSlidingIn = !out;
        Slide(out);
        // A finished slide-out repaints and starts polling for the moment to hide the pane again.
        // A finished slide-in hides the pane and its slider.
        if (IsSlideFinished(out)) {
            KillTimer(nIDEvent);
            m_nSlideTimer = 0;
            m_bIsSliding = FALSE;
            m_nSlideStepCount = 0;
            CKvoPSlider* slider = GetDefaultSlider();
            if (out) {
                ::RedrawWindow(m_hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                if (slider) slider->RedrawWindow();
                m_nAutoHideConditionTimer = SetTimer(kCheckTimer, kCheckMs, nullptr);
            } else {
                ShowWindow(SW_HIDE);
                if (slider) slider->ShowWindow(SW_HIDE);
            }
        }
        return;
    }
    if (nIDEvent == kCheckTimer) {
        if (CheckAutoHideCondition()) {
            KillTimer(kCheckTimer);
            m_nAutoHideConditionTimer = 0;
        }
        return;
    }
    Default();
}

void CKvoPDockingControlBar::Slide(BOOL bSlideOut) {
    SlideStep(bSlideOut);
}

// The step runs when either auto-hide mode is on or a slider exists. Only the window positions
// change, and IsSlideFinished decides when to stop.
void CKvoPDockingControlBar::SlideStep(BOOL bSlideOut) {
    CKvoPSlider* slider = GetDefaultSlider();
    if (!m_bAutoHideMode && !slider) return;
    ++m_nSlideStepCount;
    CWnd* site = GetDockSite();
    CRect pane = InSite(this, site);
    CRect bar = slider ? InSite(slider, site) : CRect();
    const DWORD side = GetCurrentAlignment() & CBRS_ALIGN_ANY;
    const BOOL rtl = site && (site->GetExStyle() & WS_EX_LAYOUTRTL);
    const int step = m_nSlideStep;
    // In mode 1 the pane and slider keep their size and move together by one step, away from the
    // strip when going out and toward it when going in.
    if (m_nSlideMode == 1) {
        int dx = 0, dy = 0;
        switch (side) {
        case CBRS_ALIGN_LEFT: dx = bSlideOut ? step : -step; break;
        case CBRS_ALIGN_RIGHT: dx = bSlideOut ? -step : step; break;
        case CBRS_ALIGN_TOP: dy = bSlideOut ? step : -step; break;
        default: dy = bSlideOut ? -step : step; break;
        }
        // In a mirrored (right-to-left) layout the horizontal direction is reversed.
        if (rtl) dx = -dx;
        pane.OffsetRect(dx, dy);
        bar.OffsetRect(dx, dy);
        CKvoPDockManager* manager = GetDockManager();
        CKvoPAutoHideDockBar* dockBar = manager ? manager->FindAutoHideDockBar(side) : nullptr;
        if (bSlideOut && dockBar) {
            // The pane stops exactly at the strips' inner edge.
            const CRect edge = InSite(dockBar, site);
            int back = 0;
            switch (side) {
            // For example, with the strip's right edge at 24 and the pane stepped to a left edge
            // of 18, min(0, 6) gives 0 and nothing changes. With the pane overshooting to a left
            // edge of 30, the result is -6 and the pane is pulled back to 24.
            case CBRS_ALIGN_LEFT: back = std::min(0, (int)(edge.right - pane.left)); break;
            case CBRS_ALIGN_RIGHT: back = std::max(0, (int)(edge.left - pane.right)); break;
            case CBRS_ALIGN_TOP: back = std::min(0, (int)(edge.bottom - pane.top)); break;
            default: back = std::max(0, (int)(edge.top - pane.bottom)); break;
            }
            if (side & CBRS_ORIENT_HORZ) {
                pane.OffsetRect(0, back);
                bar.OffsetRect(0, back);
            } else {
                pane.OffsetRect(back, 0);
                bar.OffsetRect(back, 0);
            }
        }
    } else {
        // In this mode the pane stays put, and the edge away from the strip grows or shrinks
        // within the bounds of m_rectFull while the slider follows that edge. For example, on the
        // left with a right edge of 100, full width 240 and a step of 20, the edge moves to 120
        // and never goes past left + 240.
        switch (side) {
        case CBRS_ALIGN_LEFT:
            pane.right = bSlideOut ? std::min((int)pane.right + step, (int)(pane.left + m_rectFull.Width()))
                                   : std::max((int)pane.right - step, (int)pane.left);
            bar.OffsetRect(pane.right - bar.left, 0);
            break;
        case CBRS_ALIGN_RIGHT:
            pane.left = bSlideOut ? std::max((int)pane.left - step, (int)(pane.right - m_rectFull.Width()))
                                  : std::min((int)pane.left + step, (int)pane.right);
            bar.OffsetRect(pane.left - bar.right, 0);
            break;
        case CBRS_ALIGN_TOP:
            pane.bottom = bSlideOut ? std::min((int)pane.bottom + step, (int)(pane.top + m_rectFull.Height()))
                                    : std::max((int)pane.bottom - step, (int)pane.top);
            bar.OffsetRect(0, pane.bottom - bar.top);
            break;
        default:
            pane.top = bSlideOut ? std::max((int)pane.top - step, (int)(pane.bottom - m_rectFull.Height()))
                                 : std::min((int)pane.top + step, (int)pane.bottom);
            bar.OffsetRect(0, pane.top - bar.bottom);
            break;
        }
    }
    ::SetWindowPos(m_hWnd, nullptr, pane.left, pane.top, pane.Width(), pane.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (slider)
        ::SetWindowPos(slider->m_hWnd, nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

// When the pane has left auto-hide mode, or in mode 1 no dock bar is found for its edge, the slide
// counts as finished, so the timer stops.
BOOL CKvoPDockingControlBar::IsSlideFinished(BOOL bSlideOut) const {
    if (!m_bAutoHideMode) return TRUE;
    CWnd* site = const_cast<CKvoPDockingControlBar*>(this)->GetDockSite();
    const CRect pane = InSite(const_cast<CKvoPDockingControlBar*>(this), site);
    const DWORD side = GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (m_nSlideMode == 1) {
        CKvoPDockManager* manager = const_cast<CKvoPDockingControlBar*>(this)->GetDockManager();
        CKvoPAutoHideDockBar* dockBar = manager ? manager->FindAutoHideDockBar(side) : nullptr;
        if (!dockBar) return TRUE;
        const CRect edge = InSite(dockBar, site);
        switch (side) {
        // Out is finished when the pane's near side has reached the strip's inner edge. In is
        // finished when the whole pane is behind the strip.
        case CBRS_ALIGN_LEFT: return bSlideOut ? pane.left >= edge.right : edge.right >= pane.right;
        case CBRS_ALIGN_RIGHT: return bSlideOut ? pane.right <= edge.left : edge.left <= pane.left;
        case CBRS_ALIGN_TOP: return bSlideOut ? pane.top >= edge.bottom : edge.bottom >= pane.bottom;
        default: return bSlideOut ? pane.bottom <= edge.top : edge.top <= pane.top;
        }
    }
    // In the resizing mode, out is finished at the full size and in is finished once the size
    // falls below 1 pixel.
    if (side & CBRS_ORIENT_HORZ) return bSlideOut ? pane.Height() >= m_rectFull.Height() : pane.Height() < 1;
    return bSlideOut ? pane.Width() >= m_rectFull.Width() : pane.Width() < 1;
}

// Returns TRUE only when it has started the slide-in, which is what makes OnTimer stop polling.
// Activity, suspension, focus inside the pane, or the cursor over the pane, its slider or its
// button all keep the pane out.
BOOL CKvoPDockingControlBar::CheckAutoHideCondition() {
    if (m_bActive || m_bAutoHideSuspended || !m_bAutoHideMode) return FALSE;
    // A popup menu open (the pane's own, say) or the pane's tooltip shown keeps the pane out.
    if (CKvoPPopupMenu::GetActiveMenu()) return FALSE;
    if (m_hToolTip && ::IsWindowVisible(m_hToolTip)) return FALSE;
    HWND focus = ::GetFocus();
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CKvoPSlider* slider = GetDefaultSlider();
    // The windows under the cursor and their parents are checked, so a cursor over any child
    // control of the pane counts as over the pane.
    for (HWND h = ::WindowFromPoint(pt); h; h = ::GetParent(h))
        if (h == m_hWnd || (slider && h == slider->m_hWnd)) return FALSE;
    CRect pane, bar;
    GetWindowRect(&pane);
    if (slider) {
        slider->GetWindowRect(&bar);
        // The union also covers any gap between the pane and its slider, so crossing the gap does
        // not hide the pane.
        pane.UnionRect(pane, bar);
    }
    if (pane.PtInRect(pt)) return FALSE;
    if (m_pAutoHideButton && m_pAutoHideBar && m_pAutoHideBar->m_hWnd) {
        // The button's rectangle is in the strip's client coordinates and is moved to screen
        // coordinates before the cursor test.
        CRect button = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(&button);
        if (button.PtInRect(pt)) return FALSE;
    }
    StartSlide(FALSE, TRUE);
    return TRUE;
}
