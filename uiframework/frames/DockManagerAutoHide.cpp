// The dock manager's part in auto-hide: which edges offer it, the strips that stand for
// auto-hidden panes, and where such a pane lies while it slides.
#include <algorithm>
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Slider.h"

// Finds and lays out the auto-hide side of docking: the dock bars that make an edge offer
// auto-hide, the strips placed on them for hidden panes, and where a hidden pane and its slider
// sit behind that edge's strip. FindAutoHideDockBar and GetAutoHideAlignments both scan m_bars for
// auto-hide dock bars; the first returns the one on a given side and the second ORs every side
// into a mask. PutBarInAutoHide adds a pane to a new or given strip on that edge's dock bar and
// re-arranges the strips, and AlignAutoHideBar positions the pane against the same dock bar.
// HideAutoHideBars walks m_autoHideSliders and calls StartSlide(FALSE, TRUE) on each visible
// auto-hidden pane except one, and BringBarsToTop raises the dock bars.
CKvoPAutoHideDockBar* CKvoPDockManager::FindAutoHideDockBar(DWORD dwAlignment) const {
    // Only the side bits are compared, so other style flags in dwAlignment do not stop a match;
    // the first dock bar found on that side wins.
    const DWORD side = dwAlignment & CBRS_ALIGN_ANY;
    for (auto* bar : m_bars)
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, bar))
            if (dockBar->GetCurrentAlignment() == side) return dockBar;
    return nullptr;
}

DWORD CKvoPDockManager::GetAutoHideAlignments() const {
    DWORD sides = 0;
    for (auto* bar : m_bars)
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, bar)) sides |= dockBar->GetCurrentAlignment();
    return sides;
}

CKvoPAutoHideToolBar* CKvoPDockManager::PutBarInAutoHide(CKvoPDockingControlBar* pBar, DWORD dwAlignment,
                                                         CKvoPAutoHideToolBar* pCurrBar) {
    CKvoPAutoHideDockBar* dockBar = FindAutoHideDockBar(dwAlignment);
    // Nothing is created when there is no pane or when the edge has no auto-hide dock bar.
    if (!pBar || !dockBar) return nullptr;
    CKvoPAutoHideToolBar* strip = pCurrBar;
    if (!strip) {
        strip = new CKvoPAutoHideToolBar;
        // The side bits become the strip's style, so it lies along that edge; without WS_VISIBLE
        // it starts hidden.
        const DWORD style = WS_CHILD | (dwAlignment & CBRS_ALIGN_ANY);
        if (!strip->Create(nullptr, style, CRect(0, 0, 0, 0), dockBar, (UINT)-1, 0)) {
            // No window: the object does not delete itself.
            delete strip;
            return nullptr;
        }
        strip->SetDockSite(m_pDockSite);
    }
    if (!strip->AddAutoHideWindow(pBar, dwAlignment)) {
        // A strip made by this call is taken down again, while a strip passed in stays as it was.
        if (!pCurrBar) strip->DestroyWindow();
        return nullptr;
    }
    // Only a newly made strip is docked; a passed-in strip is just re-arranged with the rest.
    if (!pCurrBar) dockBar->DockControlBar(strip, KvoDockByRect);
    dockBar->ArrangeStrips();
    return strip;
}

void CKvoPDockManager::AlignAutoHideBar(CKvoPDockingControlBar* pPane) {
    if (!pPane || !m_pDockSite) return;
    const DWORD side = pPane->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    CKvoPAutoHideDockBar* dockBar = FindAutoHideDockBar(side);
    CKvoPSlider* slider = pPane->GetDefaultSlider();
    if (!dockBar) return;
    CRect edge;
    dockBar->GetWindowRect(&edge);
    m_pDockSite->ScreenToClient(&edge);
    // Along the edge the pane covers what the other docked bars leave; across it keeps its
    // own size and lies behind the strips, ready to slide out.
    CRect area = clientRect;
    CRect pane;
    pPane->GetWindowRect(&pane);
    const int width = pane.Width(), height = pane.Height();
    // Without a slider the thickness is 0 and the slider rectangle is never used.
    const int sw = slider ? CKvoPSlider::s_nDefaultWidth : 0;
    CRect sliderRect;
    switch (side) {
    case CBRS_ALIGN_LEFT:
        // Example: strip right edge at 24 and pane width 200 give a pane from -176 to 24, so it
        // ends under the strip and the slider starts at 24.
        pane = CRect(edge.right - width, area.top, edge.right, area.bottom);
        sliderRect = CRect(pane.right, pane.top, pane.right + sw, pane.bottom);
        break;
    case CBRS_ALIGN_RIGHT:
        pane = CRect(edge.left, area.top, edge.left + width, area.bottom);
        sliderRect = CRect(pane.left - sw, pane.top, pane.left, pane.bottom);
        break;
    case CBRS_ALIGN_TOP:
        pane = CRect(area.left, edge.bottom - height, area.right, edge.bottom);
        sliderRect = CRect(pane.left, pane.bottom, pane.right, pane.bottom + sw);
        break;
    // The bottom edge, and any side value not matched above.
    default:
        pane = CRect(area.left, edge.top, area.right, edge.top + height);
        sliderRect = CRect(pane.left, pane.top - sw, pane.right, pane.top);
        break;
    }
    ::SetWindowPos(pPane->m_hWnd, nullptr, pane.left, pane.top, pane.Width(), pane.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (slider)
        ::SetWindowPos(slider->m_hWnd, nullptr, sliderRect.left, sliderRect.top, sliderRect.Width(),
                       sliderRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvoPDockManager::HideAutoHideBars(CKvoPDockingControlBar* pExcept) {
    // The loop walks a copy, so a slide that changes m_autoHideSliders cannot disturb it.
    const std::vector<CKvoPBaseControlBar*> sliders = m_autoHideSliders;
    for (auto* bar : sliders) {
        auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar);
        CKvoPDockingControlBar* pane = slider ? slider->GetFirstControlBar() : nullptr;
        if (pane && pane != pExcept && pane->IsAutoHideMode() && pane->IsWindowVisible()) pane->StartSlide(FALSE, TRUE);
    }
}

void CKvoPDockManager::BringBarsToTop() {
    // IsKindOf also matches classes derived from the dock bar. Each one is raised without being
    // moved, sized or activated.
    for (auto* bar : m_bars)
        if (bar->IsKindOf(RUNTIME_CLASS(CKvoPDockBar)))
            ::SetWindowPos(bar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
