// A pane that comes back beside its recent neighbour takes its exact former place: the sliders
// of its group move back to where they lay when it left, outer splits first.
#include <algorithm>
#include <functional>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Slider.h"

// Snapshots every visible pane in this pane's slider group: its HWND and window rectangle, in the
// parent's client coordinates. The list is cleared first, so it stays empty when there is no
// slider, manager or parent.
void CKvoPDockingControlBar::StoreRecentGroupRects() {
    m_recentGroupRects.clear();
    CKvoPSlider* slider = GetDefaultSlider();
    CKvoPBarContainerManager* manager = slider ? slider->GetContainerManager() : nullptr;
    CWnd* site = GetParent();
    if (!manager || !site) return;
    for (CKvoPDockingControlBar* pane : manager->Bars()) {
        if (!pane->m_hWnd || !(pane->GetStyle() & WS_VISIBLE)) continue;
        CRect rect;
        pane->GetWindowRect(&rect);
        site->ScreenToClient(&rect);
        m_recentGroupRects.emplace_back(pane->m_hWnd, rect);
    }
}

// Walks the container tree from the root. For each visible slider, it takes the farthest recorded
// edge of the panes on its left side (bottom for a horizontal slider, right for a vertical one)
// and moves the slider so its top or left lands there. Example: recorded left-side bottoms of 150
// and 200 give edge 200; with the slider's top now at 180 the offset is 20, and it moves down 20.
// A slider with no recorded panes on its left side stays put.
void CKvoPDockingControlBar::RestoreRecentGroupRects() {
    CKvoPSlider* group = GetDefaultSlider();
    CKvoPBarContainerManager* manager = group ? group->GetContainerManager() : nullptr;
    CWnd* site = GetParent();
    if (!manager || !site || m_recentGroupRects.empty()) return;
    // Linear lookup by HWND; a pane with no snapshot returns false and adds nothing to an edge.
    auto recorded = [this](const CKvoPDockingControlBar* pane, CRect& rect) {
        for (const auto& [hwnd, stored] : m_recentGroupRects)
            if (hwnd == pane->m_hWnd) {
                rect = stored;
                return true;
            }
        return false;
    };
    // The far edge (right or bottom) the panes of a subtree reached when this pane left.
    std::function<bool(const CKvoPBarContainer*, bool, int&)> farEdge = [&](const CKvoPBarContainer* node, bool horz,
                                                                            int& edge) {
        if (!node) return false;
        bool any = false;
        for (const CKvoPDockingControlBar* pane : {node->GetLeftBar(), node->GetRightBar()}) {
            CRect rect;
            if (pane && recorded(pane, rect)) {
                edge = std::max(edge, (int)(horz ? rect.bottom : rect.right));
                any = true;
            }
        }
        for (const CKvoPBarContainer* sub : {node->GetLeftContainer(), node->GetRightContainer()})
            any = farEdge(sub, horz, edge) || any;
        return any;
    };
    auto leftFarEdge = [&](const CKvoPBarContainer* node, bool horz, int& edge) {
        // Starting at INT_MIN lets any recorded edge win, even a negative one.
        edge = INT_MIN;
        CRect rect;
        bool any = false;
        if (const CKvoPDockingControlBar* pane = node->GetLeftBar(); pane && recorded(pane, rect)) {
            edge = horz ? rect.bottom : rect.right;
            any = true;
        }
        return farEdge(node->GetLeftContainer(), horz, edge) || any;
    };
    std::function<void(const CKvoPBarContainer*)> place = [&](const CKvoPBarContainer* node) {
        if (!node) return;
        if (CKvoPSlider* slider = node->GetSlider(); slider && slider->m_hWnd && (slider->GetStyle() & WS_VISIBLE)) {
            const bool horz = slider->IsHorizontal() != FALSE;
            int edge = 0;
            if (leftFarEdge(node, horz, edge)) {
                CRect now;
                slider->GetWindowRect(&now);
                site->ScreenToClient(&now);
                // A zero offset skips the move, so an unchanged split is left alone.
                const int offset = edge - (horz ? now.top : now.left);
                if (offset) slider->Move(horz ? CPoint(0, offset) : CPoint(offset, 0));
            }
        }
        place(node->GetLeftContainer());
        place(node->GetRightContainer());
    };
    place(manager->GetRoot());
}

// Remembers the HWNDs of every pane in the neighbouring subtree except this one. Fewer than two
// leaves the list empty, so a lone neighbour is never stored as a group.
void CKvoPDockingControlBar::StoreRecentNeighbourGroup(const CKvoPBarContainer* pNeighbour) {
    m_recentNeighbourGroup.clear();
    std::function<void(const CKvoPBarContainer*)> collect = [&](const CKvoPBarContainer* node) {
        if (!node) return;
        for (const CKvoPDockingControlBar* pane : {node->GetLeftBar(), node->GetRightBar()})
            if (pane && pane != this && pane->m_hWnd) m_recentNeighbourGroup.push_back(pane->m_hWnd);
        collect(node->GetLeftContainer());
        collect(node->GetRightContainer());
    };
    collect(pNeighbour);
    if (m_recentNeighbourGroup.size() < 2) m_recentNeighbourGroup.clear();
}

// Docks this pane back beside its recent neighbour group, on the side in m_dwRecentSide. It
// returns FALSE when there is no side or group, or none of the panes survive. With one survivor it
// docks beside that pane. With more, it inserts this pane beside their common container, unless
// that container is the root.
BOOL CKvoPDockingControlBar::DockBesideRecentNeighbourGroup() {
    if (!m_dwRecentSide || m_recentNeighbourGroup.empty()) return FALSE;
    // The panes of the recent neighbouring subtree that are still docked in one group (an
    // auto-hidden or floating one has no place there now).
    std::vector<CKvoPDockingControlBar*> group;
    CKvoPSlider* slider = nullptr;
    for (HWND hwnd : m_recentNeighbourGroup) {
        auto* pane =
            ::IsWindow(hwnd) ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(hwnd)) : nullptr;
        if (!pane || pane == this || pane->IsAutoHideMode() || pane->IsFloating() || !pane->GetDefaultSlider())
            continue;
        // The first surviving pane picks the slider; panes docked under a different slider are
        // left out of the group.
        if (!slider) slider = pane->GetDefaultSlider();
        if (pane->GetDefaultSlider() == slider) group.push_back(pane);
    }
    CKvoPBarContainerManager* manager = slider ? slider->GetContainerManager() : nullptr;
    if (!manager || group.empty()) return FALSE;
    const DWORD side = m_dwRecentSide;
    if (group.size() == 1) return DockToWindow(group.front(), side);  // one left: beside it
    CKvoPBarContainer* node = manager->FindCommonContainer(group);
    if (!node || node == manager->GetRoot()) return FALSE;
    return JoinGroup(slider, group.front(), [&] {
        const BOOL done = manager->InsertControlBarBeside(this, node, side);
        // Visibility of the slider is rechecked after the insertion, inside the join.
        slider->CheckVisibility();
        return done;
    });
}
