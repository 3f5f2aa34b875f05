// A docked pane takes a group of panes beside it: the shown part of the group's tree joins
// the pane's own group at the pane's edge.
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

BOOL CKvoPDockingControlBar::DockContainer(CKvoPBarContainerManager& container, DWORD dwAlignment) {
    CKvoPSlider* slider = GetDefaultSlider();
    CKvoPBarContainerManager* manager = slider ? slider->GetContainerManager() : nullptr;
    if (!manager || IsFloating() || &container == manager) return FALSE;
    // The group's shown part comes; its hidden panes stay where they are.
    const std::vector<CKvoPDockingControlBar*> panes = container.GetVisibleBars();
    if (panes.empty() || !manager->InsertContainerManager(this, dwAlignment, &container, TRUE)) return FALSE;
    CKvoPDockManager* dockManager = GetDockManager();
    CKvoPDockingControlBar* after = this;
    for (CKvoPDockingControlBar* pane : panes) {
        // Each pane is a docked member of this group now.
        CKvoPMiniFrameWnd::AddRemoveBarFromGlobalList(pane, FALSE);
        pane->m_dwStyle &= ~CBRS_FLOATING;
        pane->m_hDefaultSlider = slider->m_hWnd;
        pane->SetCurrentAlignment(GetCurrentAlignment());
        pane->EnableGripper(TRUE);
        if (dockManager) dockManager->InsertDockedBar(pane, after, TRUE);
        after = pane;
        ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    slider->CheckVisibility();
    AdjustDockingLayout();
    for (CKvoPDockingControlBar* pane : panes) pane->OnAfterDock(nullptr, nullptr, KvoDockByRect);
    return TRUE;
}
