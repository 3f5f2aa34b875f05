// Whole groups in a container tree: another group's tree taken in beside a pane, a pane put
// beside a subtree, and the subtree that holds a set of panes.
#include <algorithm>
#include <functional>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/Slider.h"

namespace {

// The panes of a subtree, depth first.
void CollectPanes(const CKvoPBarContainer* node, std::vector<CKvoPDockingControlBar*>& panes) {
    // Visits the left pane, the left subtree, the right pane, then the right subtree; a null node
    // adds nothing, which ends the recursion.
    if (!node) return;
    if (node->GetLeftBar()) panes.push_back(node->GetLeftBar());
    CollectPanes(node->GetLeftContainer(), panes);
    if (node->GetRightBar()) panes.push_back(node->GetRightBar());
    CollectPanes(node->GetRightContainer(), panes);
}

// The sliders of a subtree.
void CollectSliders(const CKvoPBarContainer* node, std::vector<CKvoPSlider*>& sliders) {
    // A node's own slider comes before those of its left and right subtrees; a null node gives
    // nothing.
    if (!node) return;
    if (node->GetSlider()) sliders.push_back(node->GetSlider());
    CollectSliders(node->GetLeftContainer(), sliders);
    CollectSliders(node->GetRightContainer(), sliders);
}

}  // namespace

CKvoPBarContainer* CKvoPBarContainerManager::FindCommonContainer(
    const std::vector<CKvoPDockingControlBar*>& panes) const {
    // Panes not listed in this group are dropped first; if none remains, or there is no tree, the
    // answer is null.
    std::vector<CKvoPDockingControlBar*> present;
    for (CKvoPDockingControlBar* pane : panes)
        if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pane) != m_lstControlBars.end())
            present.push_back(pane);
    if (present.empty() || !m_pRootContainer) return nullptr;
    // The deepest node whose subtree holds all of them.
    std::function<CKvoPBarContainer*(CKvoPBarContainer*)> deepest = [&](CKvoPBarContainer* node) {
        // A node fails as soon as one wanted pane is missing from its subtree. Otherwise the left
        // child is tried, then the right one, and the node itself answers only when neither child
        // holds them all. Example: with A under the left child and B under the right, both
        // children fail and the node is returned.
        if (!node) return (CKvoPBarContainer*)nullptr;
        std::vector<CKvoPDockingControlBar*> held;
        CollectPanes(node, held);
        for (CKvoPDockingControlBar* pane : present)
            if (std::find(held.begin(), held.end(), pane) == held.end()) return (CKvoPBarContainer*)nullptr;
        if (CKvoPBarContainer* inner = deepest(node->GetLeftContainer())) return inner;
        if (CKvoPBarContainer* inner = deepest(node->GetRightContainer())) return inner;
        return node;
    };
    return deepest(m_pRootContainer);
}

BOOL CKvoPBarContainerManager::InsertControlBarBeside(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pTarget,
                                                      DWORD dwAlignment) {
    if (!pBar || !pTarget || !m_pRootContainer || !m_pRootContainer->FindSubContainer(pTarget, 3)) return FALSE;
    CRect rect;
    pBar->GetWindowRect(&rect);
    CSize min;
    pBar->GetMinSize(min);
    // Each axis takes the larger of the pane's current and minimum size: a 120x300 window with a
    // 150x50 minimum asks for 150x300.
    const CSize size(std::max((int)rect.Width(), (int)min.cx), std::max((int)rect.Height(), (int)min.cy));
    return InsertPartBeside(nullptr, pTarget, pBar, nullptr, {pBar}, size, dwAlignment);
}

BOOL CKvoPBarContainerManager::RootPart(CKvoPBarContainerManager* pOther, CKvoPDockingControlBar*& pBar,
                                        CKvoPBarContainer*& pNode) {
    // Both outputs are cleared first, so a caller sees nulls when the answer is FALSE.
    pBar = nullptr;
    pNode = nullptr;
    if (!pOther || !pOther->m_pRootContainer || pOther->IsEmpty()) return FALSE;
    // The other tree's root holds one part: a pane alone, or the subtree of the whole group.
    CKvoPBarContainer* root = pOther->m_pRootContainer;
    // A left pane wins over a right one; the subtree slots, left first, are looked at only when
    // the root holds no pane.
    pBar = root->GetLeftBar() ? root->GetLeftBar() : root->GetRightBar();
    if (!pBar) pNode = root->GetLeftContainer() ? root->GetLeftContainer() : root->GetRightContainer();
    return pBar || pNode;
}

std::vector<std::pair<HWND, HWND>> CKvoPBarContainerManager::ReparentTree(
    const std::vector<CKvoPDockingControlBar*>& panes, CKvoPBarContainer* pNode) {
    std::vector<CKvoPSlider*> sliders;
    CollectSliders(pNode, sliders);
    std::vector<std::pair<HWND, HWND>> oldParents;
    // Every window's current parent is recorded, even one already on the dock site, so the
    // returned list can undo the move. Only windows that sit elsewhere are reparented. With a null
    // node, only the panes are handled.
    for (CKvoPDockingControlBar* pane : panes) oldParents.emplace_back(pane->m_hWnd, ::GetParent(pane->m_hWnd));
    for (CKvoPSlider* slider : sliders) oldParents.emplace_back(slider->m_hWnd, ::GetParent(slider->m_hWnd));
    for (auto& [hwnd, parent] : oldParents)
        if (parent != m_pDockSite->m_hWnd) ::SetParent(hwnd, m_pDockSite->m_hWnd);
    return oldParents;
}

void CKvoPBarContainerManager::FinishTakingTree(CKvoPBarContainerManager* pOther, CKvoPBarContainer* pNode) {
    CKvoPBarContainer* otherRoot = pOther->m_pRootContainer;
    // The other root gives up both pane slots and the slot that held the moved subtree. That slot
    // is the left one only when the left child is that subtree. The root's pane list is emptied,
    // since every pane came over.
    otherRoot->SetControlBar(nullptr, TRUE);
    otherRoot->SetControlBar(nullptr, FALSE);
    if (pNode) otherRoot->SetContainer(nullptr, otherRoot->GetLeftContainer() == pNode);
    pOther->m_lstControlBars.clear();
    TakeSubtree(pOther, pNode);
}

void CKvoPBarContainerManager::TakeSubtree(CKvoPBarContainerManager* pOther, CKvoPBarContainer* pNode) {
    std::vector<CKvoPSlider*> sliders;
    CollectSliders(pNode, sliders);
    // Each slider leaves the other group's list if it is there, points to this manager and joins
    // this list; the subtree's nodes follow, deep.
    for (CKvoPSlider* slider : sliders) {
        auto it = std::find(pOther->m_lstSliders.begin(), pOther->m_lstSliders.end(), slider);
        if (it != pOther->m_lstSliders.end()) pOther->m_lstSliders.erase(it);
        slider->SetContainerManager(this);
        m_lstSliders.push_back(slider);
    }
    if (pNode) pNode->SetContainerManager(this, TRUE);
}

BOOL CKvoPBarContainerManager::AddContainerManager(CKvoPBarContainerManager* pOther) {
    // Only an empty group with a root, a dock site and a dock manager for that site takes another
    // group in.
    if (!pOther || pOther == this || !pOther->m_pRootContainer || !m_pRootContainer || !m_pDockSite || !IsEmpty() ||
        !kvoDockingUtilities.GetDockManager(m_pDockSite))
        return FALSE;
    // Only the shown part comes; hidden panes wait in the other group for their place there.
    const std::vector<CKvoPDockingControlBar*> incoming = pOther->GetVisibleBars();
    if (incoming.empty()) return FALSE;
    CRect rect;
    pOther->GetWindowRect(rect);
    CKvoPDockingControlBar* newBar = nullptr;
    CKvoPBarContainer* newNode = CopyVisiblePart(pOther, newBar);
    ReparentTree(incoming, newNode);
    // This group was empty, so its list becomes exactly the incoming panes, in the other group's
    // order.
    m_lstControlBars = incoming;
    // A single copied pane goes straight into the root's left slot; otherwise the copied subtree
    // does.
    if (newBar)
        m_pRootContainer->SetControlBar(newBar, TRUE);
    else
        m_pRootContainer->SetContainer(newNode, TRUE);
    TakeVisiblePart(pOther, incoming, newNode);
    // The tree keeps its size; the dock manager places it at its edge.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    // Only the size of the other group's screen rectangle is used; the layout starts at the
    // origin.
    ResizeBarContainers(CRect(CPoint(0, 0), rect.Size()), hdwp);
    if (hdwp) ::EndDeferWindowPos(hdwp);
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->CalcRecentBarPercent();
    return TRUE;
}

BOOL CKvoPBarContainerManager::InsertContainerManager(CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                                      CKvoPBarContainerManager* pOther, BOOL bCopy) {
    CKvoPDockingControlBar* newBar = nullptr;
    CKvoPBarContainer* newNode = nullptr;
    // RootPart refuses a null, rootless or empty group, so pOther is usable after this line.
    if (pOther == this || !m_pDockSite || !RootPart(pOther, newBar, newNode)) return FALSE;
    if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar) == m_lstControlBars.end()) return FALSE;
    CRect rect;
    pOther->GetWindowRect(rect);
    if (bCopy) return InsertVisibleCopy(pTargetBar, dwAlignment, pOther, rect.Size());
    // Outside copy mode the whole tree comes over, hidden panes included.
    const std::vector<CKvoPDockingControlBar*> incoming = pOther->m_lstControlBars;
    // The panes and sliders live on this group's dock site from now on.
    const auto oldParents = ReparentTree(incoming, newNode);
    // InsertPartBeside returns FALSE only before it changes the tree or the list. Putting the
    // windows back under their old parents therefore restores the earlier state.
    if (!InsertPartBeside(pTargetBar, nullptr, newBar, newNode, incoming, rect.Size(), dwAlignment)) {
        for (auto& [hwnd, parent] : oldParents) ::SetParent(hwnd, parent);
        return FALSE;
    }
    // Only after a successful insert is the subtree detached from the other group and its sliders
    // moved here.
    FinishTakingTree(pOther, newNode);
    return TRUE;
}

std::vector<CKvoPDockingControlBar*> CKvoPBarContainerManager::GetVisibleBars() const {
    std::vector<CKvoPDockingControlBar*> shown;
    for (CKvoPDockingControlBar* pane : m_lstControlBars)
        if (pane->m_hWnd && (pane->GetStyle() & WS_VISIBLE)) shown.push_back(pane);
    return shown;
}

CKvoPBarContainer* CKvoPBarContainerManager::CopyVisiblePart(CKvoPBarContainerManager* pOther,
                                                             CKvoPDockingControlBar*& pNewBar) {
    // The copy holds the visible panes and sliders; the hidden ones stay in the other tree,
    // which remembers where its sliders were.
    CKvoPBarContainer* copy = pOther->m_pRootContainer->Copy(nullptr);
    // Copy has already moved the visible panes and slider pointers out of the other tree; the
    // copied nodes now answer to this manager.
    copy->SetContainerManager(this, TRUE);
    pNewBar = nullptr;
    const int parts = (copy->GetLeftBar() ? 1 : 0) + (copy->GetRightBar() ? 1 : 0) +
                      (copy->GetLeftContainer() ? 1 : 0) + (copy->GetRightContainer() ? 1 : 0);
    // A copy with several parts, or one with a slider, is returned whole and becomes a subtree
    // here.
    if (parts != 1 || copy->GetSlider()) return copy;
    // A copied root holds one part: that part goes in, the copied root itself does not.
    pNewBar = copy->GetLeftBar() ? copy->GetLeftBar() : copy->GetRightBar();
    // Example: a root holding only a visible left subtree gives one part and no slider, so the
    // copied subtree is returned and the empty shell is deleted. A lone pane yields a null node,
    // and the pane comes back through pNewBar.
    CKvoPBarContainer* part = copy->GetLeftContainer() ? copy->GetLeftContainer() : copy->GetRightContainer();
    // All four slots are cleared before the delete, since a node owns its sub-containers and would
    // otherwise destroy the part being returned.
    copy->SetControlBar(nullptr, TRUE);
    copy->SetControlBar(nullptr, FALSE);
    copy->SetContainer(nullptr, TRUE);
    copy->SetContainer(nullptr, FALSE);
    delete copy;
    return part;
}

void CKvoPBarContainerManager::TakeVisiblePart(CKvoPBarContainerManager* pOther,
                                               const std::vector<CKvoPDockingControlBar*>& incoming,
                                               CKvoPBarContainer* pNode) {
    auto& otherBars = pOther->m_lstControlBars;
    // Each incoming pane came from the other group's visible list, so each is found there.
    for (CKvoPDockingControlBar* pane : incoming) otherBars.erase(std::find(otherBars.begin(), otherBars.end(), pane));
    TakeSubtree(pOther, pNode);
}

BOOL CKvoPBarContainerManager::InsertVisibleCopy(CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                                 CKvoPBarContainerManager* pOther, CSize sizeNew) {
    const std::vector<CKvoPDockingControlBar*> incoming = pOther->GetVisibleBars();
    if (incoming.empty()) return FALSE;
    CKvoPDockingControlBar* newBar = nullptr;
    CKvoPBarContainer* newNode = CopyVisiblePart(pOther, newBar);
    const auto oldParents = ReparentTree(incoming, newNode);
    if (!InsertPartBeside(pTargetBar, nullptr, newBar, newNode, incoming, sizeNew, dwAlignment)) {
        for (auto& [hwnd, parent] : oldParents) ::SetParent(hwnd, parent);
        return FALSE;
    }
    // The visible panes and sliders leave the other group's lists.
    TakeVisiblePart(pOther, incoming, newNode);
    m_pRootContainer->CalcRecentBarPercent();
    return TRUE;
}

BOOL CKvoPBarContainerManager::InsertPartBeside(CKvoPDockingControlBar* pTargetBar, CKvoPBarContainer* pTargetNode,
                                                CKvoPDockingControlBar* pNewBar, CKvoPBarContainer* pNewNode,
                                                const std::vector<CKvoPDockingControlBar*>& incoming, CSize sizeNew,
                                                DWORD dwAlignment) {
    if (!m_pRootContainer || !m_pDockSite || (!pTargetBar && !pTargetNode) || (!pNewBar && !pNewNode)) return FALSE;
    // Only the alignment bits count, and exactly one side must remain; a mix of sides is refused.
    dwAlignment &= CBRS_ALIGN_ANY;
    const BOOL vertStack = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (!vertStack && dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT) return FALSE;
    // On a right-to-left dock site, left and right are swapped, so the new part lands on the
    // requested visual side.
    if (!vertStack && (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL))
        dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    const BOOL newIsLeft = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_LEFT;

    // Where the target lies now, in the dock site's client coordinates.
    CRect targetRect;
    if (pTargetBar)
        pTargetBar->GetWindowRect(&targetRect);
    else
        pTargetNode->GetWindowRect(targetRect);
    m_pDockSite->ScreenToClient(&targetRect);

    // Along the split axis the new part takes up to half of the target at the chosen end.
    CRect newRect(CPoint(0, 0), sizeNew), sliderRect;
    DWORD sliderStyle = 0;
    CalcInsertRects(targetRect, newRect, sliderRect, sliderStyle, dwAlignment, 0, 0);

    // The node that will hold the target's slot: a pane's holder or a subtree's parent.
    CKvoPBarContainer* holder = nullptr;
    BOOL slotLeft = FALSE;
    // A target pane is looked up first as some node's left pane (mode 0), then as a right pane
    // (mode 1); slotLeft is TRUE only in the first case. A target subtree uses its parent, so the
    // root itself has no holder and the call fails.
    if (pTargetBar) {
        holder = m_pRootContainer->FindSubContainer(pTargetBar, 0);
        slotLeft = holder != nullptr;
        if (!holder) holder = m_pRootContainer->FindSubContainer(pTargetBar, 1);
    } else if ((holder = pTargetNode->GetParentContainer()) != nullptr) {
        slotLeft = holder->GetLeftContainer() == pTargetNode;
    }
    if (!holder) return FALSE;

    CKvoPSlider* slider = CreateSlider(sliderRect, sliderStyle, -1);
    if (!slider) return FALSE;  // nothing moved and nothing was listed
    // The new pane and the target pane go on opposite sides, as newIsLeft picks; subtrees are then
    // set on the same sides.
    CKvoPBarContainer* node = NewContainer(newIsLeft ? pNewBar : pTargetBar, newIsLeft ? pTargetBar : pNewBar, slider);
    if (pNewNode) node->SetContainer(pNewNode, newIsLeft);
    if (pTargetNode) node->SetContainer(pTargetNode, !newIsLeft);
    // The holder's slot loses the target pane and takes the new node, so the target now sits one
    // level deeper.
    if (pTargetBar) holder->SetControlBar(nullptr, slotLeft);
    holder->SetContainer(node, slotLeft);

    // The incoming panes are listed beside the target's panes.
    std::vector<CKvoPDockingControlBar*> targetPanes;
    if (pTargetBar)
        targetPanes.push_back(pTargetBar);
    else
        CollectPanes(pTargetNode, targetPanes);
    // With newIsLeft, the insertion point is the first listed target pane; otherwise the scan
    // keeps going and the point ends just after the last one. Example: the list A,T1,B,T2,C with
    // targets T1 and T2 gives index 1 or index 4. If no target pane is listed, the incoming panes
    // are appended.
    auto at = m_lstControlBars.end();
    for (auto it = m_lstControlBars.begin(); it != m_lstControlBars.end(); ++it)
        if (std::find(targetPanes.begin(), targetPanes.end(), *it) != targetPanes.end()) {
            if (newIsLeft) {
                at = it;
                break;
            }
            at = it + 1;
        }
    m_lstControlBars.insert(at, incoming.begin(), incoming.end());

    HDWP hdwp = ::BeginDeferWindowPos(10);
    // Panes move at once through SetWindowPos, while subtrees add their moves to the deferred
    // batch and redraw.
    auto place = [&hdwp](CKvoPDockingControlBar* pane, CKvoPBarContainer* subtree, const CRect& rect) {
        if (pane) {
            pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (subtree) {
            subtree->ResizeContainer(rect, hdwp, TRUE);
        }
    };
    place(pNewBar, pNewNode, newRect);
    place(pTargetBar, pTargetNode, targetRect);
    // The batch is applied only when a handle remains; slider visibility is then settled from the
    // root.
    if (hdwp) ::EndDeferWindowPos(hdwp);
    m_pRootContainer->CheckSliderVisibility();
    return TRUE;
}
