// The saved layout of a frame of panes floating together: its record carries its tree, and
// after a layout was read the frame builds the same tree again from the panes that exist.
#include <functional>
#include <map>
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

CKvoPMiniFrameWnd* CKvoPMiniFrameWnd::NewForRecord(const KvoMiniFrameRecord& record) {
    return record.group ? new CKvoPMultiMiniFrameWnd : new CKvoPMiniFrameWnd;
}

KvoMiniFrameRecord CKvoPMultiMiniFrameWnd::MakeRecord() const {
    KvoMiniFrameRecord record = CKvoPMiniFrameWnd::MakeRecord();
    record.group = std::make_shared<KvoSliderRecord>();
    CKvoPSlider::MakeTreeRecord(m_barContainerManager, *record.group);
    return record;
}

BOOL CKvoPMultiMiniFrameWnd::CreateFromRecord(const KvoMiniFrameRecord& record, CWnd* pOwnerFrame) {
    m_pSavedGroup = record.group;
    return CKvoPMiniFrameWnd::CreateFromRecord(record, pOwnerFrame);
}

BOOL CKvoPMultiMiniFrameWnd::SetDockState(CKvoPDockManager* pDockManager) {
    const std::shared_ptr<KvoSliderRecord> group = std::move(m_pSavedGroup);
    if (group && group->root && pDockManager) {
        KvoPickTabbedStandIns(*group, [pDockManager](int id) {
            return id > 0 && DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pDockManager->FindBarByID((UINT)id, TRUE));
        });
        return RestoreGroup(pDockManager, *group);
    }
    const BOOL taken = CKvoPMiniFrameWnd::SetDockState(pDockManager);
    if (taken) UpdatePaneCaptions();
    return taken;
}

BOOL CKvoPMultiMiniFrameWnd::RestoreGroup(CKvoPDockManager* pDockManager, const KvoSliderRecord& group) {
    // The panes are looked up once, before any of them moves into this frame.
    std::map<int, CKvoPDockingControlBar*> panes;
    for (int id : group.paneIds) {
        auto* pane =
            id > 0 ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pDockManager->FindBarByID((UINT)id, TRUE)) : nullptr;
        if (pane && pane->m_hWnd && pane->CanFloat()) panes[id] = pane;
    }
    auto paneById = [&panes](int id) -> CKvoPDockingControlBar* {
        auto it = panes.find(id);
        return it == panes.end() ? nullptr : it->second;
    };
    // The first pane of a subtree that still exists.
    std::function<CKvoPDockingControlBar*(const KvoSliderRecord::Node*)> firstPane =
        [&](const KvoSliderRecord::Node* node) -> CKvoPDockingControlBar* {
        if (!node) return nullptr;
        if (CKvoPDockingControlBar* pane = paneById(node->leftId)) return pane;
        if (CKvoPDockingControlBar* pane = firstPane(node->left.get())) return pane;
        if (CKvoPDockingControlBar* pane = paneById(node->rightId)) return pane;
        return firstPane(node->right.get());
    };
    CKvoPDockingControlBar* first = firstPane(group.root.get());
    // The frame takes its first pane as a frame of one pane would; without one it goes.
    m_nSavedBarId = first ? first->GetDlgCtrlID() : 0;
    CRect window;
    GetWindowRect(&window);
    if (!CKvoPMiniFrameWnd::SetDockState(pDockManager)) return FALSE;
    // Each node's right side goes beside its left side's first pane; the sides' own
    // subtrees then divide the place of their first pane.
    std::vector<std::pair<CKvoPSlider*, CRect>> sliders;
    std::function<void(const KvoSliderRecord::Node*)> expand = [&](const KvoSliderRecord::Node* node) {
        if (!node) return;
        CKvoPDockingControlBar* left = node->leftId ? paneById(node->leftId) : firstPane(node->left.get());
        CKvoPDockingControlBar* right = node->rightId ? paneById(node->rightId) : firstPane(node->right.get());
        if (left && right && left != right && node->slider && left->GetParentMiniFrame() == this) {
            const BOOL horz = (node->slider->style & KvoSliderHorz) != 0;
            const size_t before = m_barContainerManager.Sliders().size();
            if (DockPaneBeside(right, left, horz ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT) &&
                m_barContainerManager.Sliders().size() > before)
                sliders.emplace_back(m_barContainerManager.Sliders().back(), node->slider->rect);
        }
        expand(node->left.get());
        expand(node->right.get());
    };
    expand(group.root.get());
    // The frame keeps its saved size, not the first pane's.
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeBars();
    // Sizes: the inner sliders go back to their stored places, outer splits first.
    for (auto& [slider, stored] : sliders) {
        if (!slider->m_hWnd) continue;
        CRect now;
        slider->GetWindowRect(&now);
        ScreenToClient(&now);
        slider->Move(slider->IsHorizontal() ? CPoint(0, stored.top - now.top) : CPoint(stored.left - now.left, 0));
    }
    // The panes standing where tabbed panes were take their tabs back.
    KvoForEachTabbedSide(group.root.get(), [&](int id, const KvoTabbedRecord& tabs) {
        if (CKvoPDockingControlBar* pane = paneById(id); pane && pane->GetParentMiniFrame() == this)
            KvoRestoreTabbedPane(pDockManager, pane, tabs);
    });
    for (CKvoPDockingControlBar* pane : m_barContainerManager.Bars())
        if (pane != first && pane->IsRestoredFromRegistry() && !pane->GetRecentVisibleState())
            pane->ShowControlBar(FALSE, TRUE, FALSE);
    UpdatePaneCaptions();
    SendMessage(WM_NCPAINT);
    return TRUE;
}
