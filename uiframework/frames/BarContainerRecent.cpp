// The panes' memory of the container nodes they left: counted references that keep a node in
// its tree while a pane may come back to it, the freeing of nodes that nobody needs any more,
// and putting a pane back on the side it left.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

namespace {

// Every node that exists, with its number. Never destroyed: nodes released into the list
// below are deleted while the process ends and still look themselves up here.
std::unordered_map<const CKvoPBarContainer*, UINT64>& LiveNodes() {
    static auto* nodes = new std::unordered_map<const CKvoPBarContainer*, UINT64>;
    return *nodes;
}
// Serials start at 1 and only grow, so a node created at a freed node's address gets a different
// number.
UINT64 g_nNextSerial = 1;

// Nodes taken out of their trees stay allocated until the process ends.
struct ReleasedNodes {
    // The list owns the released nodes; each is deleted only when this static list is destroyed at
    // process exit.
    std::vector<std::unique_ptr<CKvoPBarContainer>> nodes;
};
ReleasedNodes& Released() {
    static ReleasedNodes list;
    return list;
}

}  // namespace

// Each node gets a fresh serial and an entry in the live map, the pair that FromSerial checks
// later.
void CKvoPBarContainer::Register(CKvoPBarContainer* pNode) {
    pNode->m_nSerial = g_nNextSerial++;
    LiveNodes()[pNode] = pNode->m_nSerial;
}

void CKvoPBarContainer::Unregister(CKvoPBarContainer* pNode) {
    LiveNodes().erase(pNode);
}

// A stored pointer is honoured only while that address is still registered with the same serial,
// which rejects both unregistered nodes and newer nodes reusing the address; null yields null.
CKvoPBarContainer* CKvoPBarContainer::FromSerial(CKvoPBarContainer* pNode, UINT64 nSerial) {
    if (!pNode) return nullptr;
    auto it = LiveNodes().find(pNode);
    return it != LiveNodes().end() && it->second == nSerial ? pNode : nullptr;
}

// Sums the own counts of this node and of every node below it, recursively.
int CKvoPBarContainer::GetTotalReferenceCount() const {
    return m_nRefCount + (m_pLeftContainer ? m_pLeftContainer->GetTotalReferenceCount() : 0) +
           (m_pRightContainer ? m_pRightContainer->GetTotalReferenceCount() : 0);
}

// The count is clamped at zero, and reaching zero tries to free the node at once.
void CKvoPBarContainer::Release() {
    --m_nRefCount;
    if (m_nRefCount <= 0) {
        m_nRefCount = 0;
        FreeReleasedContainer();
    }
}

// Takes this node out of its tree when nothing refers to it and it holds at most one part, lifting
// that part into the parent's slot. It stays when already released, still referenced, the root (no
// parent), an auto-hide group, holding two or more parts, or owning a default slider. Example: a
// node with only a left pane, held in the parent's right slot, passes that pane to
// parent->SetControlBar(pane, FALSE).
void CKvoPBarContainer::FreeReleasedContainer() {
    if (m_bReleased || m_nRefCount > 0 || !m_pParentContainer || IsAutoHideGroup()) return;
    const int parts = (m_pBarLeftTop ? 1 : 0) + (m_pBarRightBottom ? 1 : 0) + (m_pLeftContainer ? 1 : 0) +
                      (m_pRightContainer ? 1 : 0);
    if (parts >= 2) return;
    if (m_pSlider && m_pSlider->IsDefault()) return;
    // The remaining part (if any) moves up into the parent's slot that held this node.
    CKvoPBarContainer* parent = m_pParentContainer;
    // The parent's slot is cleared before the remaining part is set into it.
    const BOOL left = parent->m_pLeftContainer == this;
    (left ? parent->m_pLeftContainer : parent->m_pRightContainer) = nullptr;
    if (CKvoPDockingControlBar* pane = m_pBarLeftTop ? m_pBarLeftTop : m_pBarRightBottom)
        parent->SetControlBar(pane, left);
    else if (CKvoPBarContainer* node = m_pLeftContainer ? m_pLeftContainer : m_pRightContainer)
        parent->SetContainer(node, left);
    // The links are cleared so the detached node no longer points at parts the parent now holds.
    m_pBarLeftTop = m_pBarRightBottom = nullptr;
    m_pLeftContainer = m_pRightContainer = nullptr;
    m_pParentContainer = nullptr;
    // The slider is unlinked from the node and removed from the manager's list before its window
    // is destroyed.
    if (CKvoPSlider* slider = m_pSlider) {
        m_pSlider = nullptr;
        if (m_pContainerManager) m_pContainerManager->RemoveSlider(slider);
        if (slider->m_hWnd) slider->DestroyWindow();
    }
    m_bReleased = TRUE;
    Released().nodes.emplace_back(this);
    // The parent may have been kept only for this node.
    parent->FreeReleasedContainer();
}

// Walks children first, so each node tests itself only after its children have collapsed into it.
// The direct test runs only for nodes with a grandparent; children of the root are tested only
// through the call a freed child makes on its parent.
void CKvoPBarContainer::ReleaseEmptyContainers() {
    if (m_pLeftContainer) m_pLeftContainer->ReleaseEmptyContainers();
    if (m_pRightContainer) m_pRightContainer->ReleaseEmptyContainers();
    if (m_pParentContainer && m_pParentContainer->m_pParentContainer) FreeReleasedContainer();
}

// Records in the pane where it sits in this node so it can come back. A pane with no floating
// frame keeps a docked record; a floating pane keeps a floating record and its frame's window
// handle. Null panes and released nodes record nothing.
void CKvoPBarContainer::StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar) {
    if (!pBar || m_bReleased) return;
    CKvoPMiniFrameWnd* frame = pBar->GetParentMiniFrame();
    if (!frame) {
        // A pane of an auto-hide group comes back to its place docked, not to this node.
        if (IsAutoHideGroup()) return;
        pBar->RecentPlacement().docked.StorePlacement(this, pBar);
        return;
    }
    // A frame that this pane leaves empty goes with it: there is nothing to come back to.
    if (!m_pContainerManager || m_pContainerManager->Bars().size() < 2) return;
    CKvoPRecentPlacement& recent = pBar->RecentPlacement();
    recent.floating.StorePlacement(this, pBar);
    recent.recentMiniFrameWnd = frame->m_hWnd;
}

// A side can take a pane back only when the node has a live slider window, that side holds neither
// pane nor sub-node, and the other side is not empty.
BOOL CKvoPBarContainer::CanTakeBack(BOOL bLeft) const {
    if (m_bReleased || !m_pSlider || !m_pSlider->m_hWnd) return FALSE;
    if (bLeft ? (m_pBarLeftTop || m_pLeftContainer) : (m_pBarRightBottom || m_pRightContainer)) return FALSE;
    return bLeft ? !IsRightPartEmpty() : !IsLeftPartEmpty();
}

// Puts a returning pane on one side and shares the node's rect between it, the slider and the side
// that stayed, by the stored percent. Example with extent 300, slider width 4 and percent 30: on
// the left, length 30*300/100 = 90 gives pane 0..90, slider 90..94, rest 94..300; on the right,
// length 300 - 210 - 4 = 86 gives rest 0..210, slider 210..214, pane 214..300, so the stayed side
// keeps exactly 70 percent.
BOOL CKvoPBarContainer::AddControlBarToRecentContainer(CKvoPDockingControlBar* pBar, BOOL bLeft, int nPercent,
                                                       const CRect& rect) {
    if (!pBar || !CanTakeBack(bLeft)) return FALSE;
    CWnd* site = m_pContainerManager ? m_pContainerManager->GetDockSite() : nullptr;
    if (!site || !site->m_hWnd) return FALSE;
    CRect node;
    // The node's rect comes in screen coordinates and is moved into the dock site's client
    // coordinates; an empty one falls back to the stored rect.
    GetWindowRect(node, TRUE);
    site->ScreenToClient(&node);
    if (node.IsRectEmpty()) node = rect;
    CSize min;
    pBar->GetMinSize(min);
    const BOOL horz = IsHorizontal();
    // Percents of 0 or less and of 100 or more fall back to an even split.
    const int g = (nPercent <= 0 || nPercent >= 100) ? 50 : nPercent;
    const int w = SliderWidth();
    const int extent = horz ? node.Height() : node.Width();
    const int minExtent = horz ? min.cy : min.cx;
    // The returning pane's length along the split axis, the slider beside it, the rest for
    // the side that stayed.
    int length = bLeft ? g * extent / 100 : extent - extent * (100 - g) / 100 - w;
    // The length is raised to the pane's minimum unless that leaves no room beside the slider, and
    // capped at the extent less the slider; with extent 300, width 4 and minimum 120, a length of
    // 90 becomes 120.
    length = std::clamp(length, std::min(minExtent, extent - w), std::max(0, extent - w));
    CRect pane, slider, rest;
    SplitAlong(node, horz, bLeft, length, w, pane, slider, rest);
    SetControlBar(pBar, bLeft);
    // The pane and the stayed side move in one deferred batch; the slider is placed and shown
    // after the batch ends, and the percents are then read back from the new window sizes.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    hdwp = pBar->MoveWindow(pane, FALSE, hdwp);
    if (CKvoPDockingControlBar* other = bLeft ? m_pBarRightBottom : m_pBarLeftTop)
        hdwp = other->MoveWindow(rest, TRUE, hdwp);
    else if (CKvoPBarContainer* sub = bLeft ? m_pRightContainer : m_pLeftContainer)
        sub->ResizeContainer(rest, hdwp, TRUE);
    if (hdwp) ::EndDeferWindowPos(hdwp);
    m_pSlider->SetWindowPos(nullptr, slider.left, slider.top, slider.Width(), slider.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CalcRecentBarPercent();
    return TRUE;
}

// Cuts whole along one axis into part, slider and rest, with the part first (top or left) or last.
// The member pointers pick top/bottom for a vertical stack and left/right otherwise, and the other
// axis is copied from whole. Example with whole 0..300, length 86, width 4, part last: part
// 214..300, slider 210..214, rest 0..210.
void CKvoPBarContainer::SplitAlong(const CRect& whole, BOOL bVertStack, BOOL bPartFirst, int nLength, int nSliderWidth,
                                   CRect& part, CRect& slider, CRect& rest) {
    LONG RECT::*lo = bVertStack ? &RECT::top : &RECT::left;
    LONG RECT::*hi = bVertStack ? &RECT::bottom : &RECT::right;
    part = slider = rest = whole;
    if (bPartFirst) {
        part.*hi = whole.*lo + nLength;
        slider.*lo = part.*hi;
        slider.*hi = slider.*lo + nSliderWidth;
        rest.*lo = slider.*hi;
    } else {
        part.*lo = whole.*hi - nLength;
        slider.*hi = part.*lo;
        slider.*lo = slider.*hi - nSliderWidth;
        rest.*hi = slider.*lo;
    }
}

// Recomputes bottom-up the share each side of every node takes, writing it into the pane's
// m_nContainerPercent or the sub-node's m_nPercent. A node with one side empty gives the present
// side 100; otherwise the share follows the window extents along the split axis, so left 90 and
// right 206 give 9000/296 = 30 and 70.
void CKvoPBarContainer::CalcRecentBarPercent() {
    if (m_pLeftContainer) m_pLeftContainer->CalcRecentBarPercent();
    if (m_pRightContainer) m_pRightContainer->CalcRecentBarPercent();
    auto give = [this](BOOL left, int share) {
        if (CKvoPDockingControlBar* pane = left ? m_pBarLeftTop : m_pBarRightBottom) pane->m_nContainerPercent = share;
        if (CKvoPBarContainer* sub = left ? m_pLeftContainer : m_pRightContainer) sub->m_nPercent = share;
    };
    const BOOL leftThere = !IsLeftPartEmpty(), rightThere = !IsRightPartEmpty();
    if (!leftThere || !rightThere) {
        give(leftThere, 100);
        return;
    }
    auto extentOf = [this](CKvoPDockingControlBar* pane, CKvoPBarContainer* sub) {
        CRect r;
        if (pane && pane->m_hWnd)
            pane->GetWindowRect(&r);
        else if (sub)
            sub->GetWindowRect(r, TRUE);
        return IsHorizontal() ? r.Height() : r.Width();
    };
    const int left = extentOf(m_pBarLeftTop, m_pLeftContainer);
    const int right = extentOf(m_pBarRightBottom, m_pRightContainer);
    const int total = left + right;
    int share = total > 0 ? left * 100 / total : 50;
    // A share that rounds to 0 or 100 becomes 50, so neither side is stored as empty or full.
    if (share == 0 || share == 100) share = 50;
    give(TRUE, share);
    give(FALSE, 100 - share);
}

// --- The panes' records -----------------------------------------------------------------------

CKvoPBarContainer* CKvoPSitePlacement::Live(const Ref& ref) {
    // A reference is live only while its serial still matches and the node is not released.
    CKvoPBarContainer* node = CKvoPBarContainer::FromSerial(ref.node, ref.serial);
    return node && !node->IsReleased() ? node : nullptr;
}

// The new node is counted before the old one is dropped, so holding the same node again never lets
// its count reach zero and free it in between.
void CKvoPSitePlacement::Hold(Ref& ref, CKvoPBarContainer* pNode) {
    Ref old = ref;
    ref = Ref{};
    if (pNode) {
        pNode->AddRef();
        ref = Ref{pNode, pNode->GetSerial()};
    }
    Drop(old);
}

// The record is cleared before Release, which may free the node and its emptied parents; a stale
// reference is cleared without any release.
void CKvoPSitePlacement::Drop(Ref& ref) {
    CKvoPBarContainer* node = CKvoPBarContainer::FromSerial(ref.node, ref.serial);
    ref = Ref{};
    if (node) node->Release();
}

void CKvoPSitePlacement::ReleaseContainers() {
    Drop(m_container);
    Drop(m_tabContainer);
}

CKvoPBarContainer* CKvoPSitePlacement::GetContainer() const {
    return Live(m_container);
}

CKvoPBarContainer* CKvoPSitePlacement::GetTabContainer() const {
    return Live(m_tabContainer);
}

// Takes a counted reference on pNode in the tab slot when the pane sits in a tabbed pane, else in
// the plain slot, dropping what that slot held; isFirst comes from whichever of the two occupies
// the node. rect is refreshed, in the parent's client coordinates, only when the pane has a
// window.
void CKvoPSitePlacement::StorePlacement(CKvoPBarContainer* pNode, CKvoPDockingControlBar* pBar,
                                        CKvoPBaseTabbedBar* pTabbedBar) {
    if (!pNode || !pBar) return;
    CKvoPDockingControlBar* inNode = pTabbedBar ? static_cast<CKvoPDockingControlBar*>(pTabbedBar) : pBar;
    isFirst = pNode->IsLeftBar(inNode);
    if (pTabbedBar) {
        Hold(m_tabContainer, pNode);
    } else {
        Hold(m_container, pNode);
    }
    if (pBar->m_hWnd) {
        CRect window;
        pBar->GetWindowRect(&window);
        if (CWnd* parent = pBar->GetParent()) parent->ScreenToClient(&window);
        rect = window;
    }
    percent = pBar->m_nContainerPercent;
}

// Takes its own references on the other record's nodes, so each record counts separately; a dead
// reference in the other record clears this one.
void CKvoPSitePlacement::CopyFrom(const CKvoPSitePlacement& other) {
    Hold(m_container, Live(other.m_container));
    Hold(m_tabContainer, Live(other.m_tabContainer));
    rect = other.rect;
    percent = other.percent;
    isFirst = other.isFirst;
    tabbedIds = other.tabbedIds;
}

// Copies only the docked half or only the floating half, leaving the other half as it was.
void CKvoPRecentPlacement::CopyFrom(const CKvoPRecentPlacement& other, BOOL bDocked) {
    if (bDocked) {
        recentAlignment = other.recentAlignment;
        recentSliderWnd = other.recentSliderWnd;
        dockedRect = other.dockedRect;
        docked = other.docked;
    } else {
        recentFloatingRect = other.recentFloatingRect;
        recentMiniFrameWnd = other.recentMiniFrameWnd;
        floatingRect = other.floatingRect;
        floating = other.floating;
    }
}

// The slider is kept as a handle, so a destroyed slider yields null rather than an object pointer.
CKvoPSlider* CKvoPRecentPlacement::GetRecentSlider() const {
    return recentSliderWnd && ::IsWindow(recentSliderWnd)
               ? DYNAMIC_DOWNCAST(CKvoPSlider, CWnd::FromHandlePermanent(recentSliderWnd))
               : nullptr;
}

// --- The manager's part -------------------------------------------------------------------------

void CKvoPBarContainerManager::ReleaseEmptyContainers() {
    if (m_pRootContainer) m_pRootContainer->ReleaseEmptyContainers();
}

// A node counts as this manager's when it is not released and the search from the root finds it.
BOOL CKvoPBarContainerManager::HoldsContainer(const CKvoPBarContainer* pNode) const {
    return pNode && m_pRootContainer && !pNode->IsReleased() && m_pRootContainer->FindSubContainer(pNode, 3);
}

// Returns a pane to a node of this manager, refusing panes already in the list and nodes it does
// not hold; the pane joins m_lstControlBars only after the node has accepted it.
BOOL CKvoPBarContainerManager::AddControlBarToRecentContainer(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pNode,
                                                              const CKvoPSitePlacement& place) {
    if (!pBar || !HoldsContainer(pNode) ||
        std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end())
        return FALSE;
    // A node whose slider went with a copy of its visible part gets one again where it was.
    if (!pNode->GetSlider() && pNode->GetSavedSliderStyle() && !pNode->IsContainerEmpty())
        if (CKvoPSlider* slider = CreateSlider(pNode->GetSavedSliderRect(), pNode->GetSavedSliderStyle(), -1)) {
            // The saved slider data is forgotten once a new slider exists, so it is not created
            // again.
            pNode->SetSlider(slider);
            pNode->ForgetSavedSlider();
        }
    if (!pNode->AddControlBarToRecentContainer(pBar, place.isFirst, place.percent, place.rect)) return FALSE;
    m_lstControlBars.push_back(pBar);
    return TRUE;
}
