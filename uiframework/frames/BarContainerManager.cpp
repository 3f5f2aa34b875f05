/*
 * Manages one group of docking panes: a root container, a flat list of the group's panes, and the
 * inner sliders it made. Create must run first, since many methods do nothing or return FALSE
 * while there is no root. Panes enter through AddControlBar (the root's left part) or
 * InsertControlBar, which works out the split rectangles, makes a slider, moves both windows and
 * hangs a new two-part node under the root. A slider drag goes one of two ways: an inner slider
 * goes to the node that owns it, while the default slider resizes the whole root, clamped to its
 * minimum size.
 */
#include "uiframework/frames/BarContainerManager.h"
#include <algorithm>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Slider.h"

IMPLEMENT_DYNCREATE(CKvoPBarContainerManager, CObject)

int CKvoPBarContainerManager::s_nNextSliderID = 1;

// With m_bDestroyRootContainer FALSE nothing is touched. Otherwise each slider's back link is
// cleared before the tree is deleted, so no slider still names this manager afterwards.
CKvoPBarContainerManager::~CKvoPBarContainerManager() {
    if (!m_bDestroyRootContainer) return;
    for (CKvoPSlider* slider : m_lstSliders) slider->SetContainerManager(nullptr);
    delete m_pRootContainer;
}

// With a container class given to Create, an object of that class is made and wired through
// setters. Without one, or when the object is no CKvoPBarContainer, a plain container is built by
// its constructor.
CKvoPBarContainer* CKvoPBarContainerManager::NewContainer(CKvoPDockingControlBar* pLeft, CKvoPDockingControlBar* pRight,
                                                          CKvoPSlider* pSlider) {
    CKvoPBarContainer* node = nullptr;
    if (m_pContainerRTC) node = DYNAMIC_DOWNCAST(CKvoPBarContainer, m_pContainerRTC->CreateObject());
    if (!node) return new CKvoPBarContainer(this, pLeft, pRight, pSlider);
    node->SetContainerManager(this);
    node->SetControlBar(pLeft, TRUE);
    node->SetControlBar(pRight, FALSE);
    return node;
}

// m_pContainerRTC must be set before NewContainer so that the root already uses the custom class;
// the root starts with no panes.
BOOL CKvoPBarContainerManager::Create(CWnd* pParentWnd, CKvoPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC) {
    m_pDockSite = pParentWnd;
    m_pContainerRTC = pContainerRTC;
    m_pRootContainer = NewContainer(nullptr, nullptr, nullptr);
    m_pDefaultSlider = pDefaultSlider;
    return TRUE;
}

// Before Create the pane is ignored, not even listed. Otherwise it goes into the root's left slot
// and is appended to the list.
void CKvoPBarContainerManager::AddControlBar(CKvoPDockingControlBar* pBar) {
    if (!m_pRootContainer) return;
    m_pRootContainer->SetControlBar(pBar, TRUE);
    m_lstControlBars.push_back(pBar);
}

// The class comes from CKvoPSlider::s_pSliderRTC. With no class, or an object that is not a
// slider, null is returned after the object is deleted.
CKvoPSlider* CKvoPBarContainerManager::CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID) {
    CObject* object = CKvoPSlider::s_pSliderRTC ? CKvoPSlider::s_pSliderRTC->CreateObject() : nullptr;
    auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, object);
    if (!slider) {
        delete object;
        return nullptr;
    }
    // With the counter at 5: id -1 takes 5 and leaves 6; id 9 stays 9 and leaves 10; id 3 stays 3
    // and leaves the counter at 5.
    if (nSliderID == -1) {
        nSliderID = s_nNextSliderID++;
    } else if (nSliderID >= s_nNextSliderID) {
        s_nNextSliderID = nSliderID + 1;
    }
    // An id already used by one of this manager's sliders is replaced by the next counter value.
    for (CKvoPSlider* other : m_lstSliders)
        if (other->GetDlgCtrlID() == nSliderID) nSliderID = s_nNextSliderID++;
    if (!slider->CreateEx(0, dwSliderStyle | WS_VISIBLE, rectSlider, m_pDockSite, (UINT)nSliderID)) {
        // A failed creation has already deleted the object (it deletes itself with its window).
        return nullptr;
    }
    slider->ShowWindow(SW_SHOW);
    // Linked and listed only after the window exists, so a failed slider leaves both unchanged.
    slider->SetContainerManager(this);
    m_lstSliders.push_back(slider);
    return slider;
}

// Both rectangles are taken in dock-site client coordinates. The style CalcInsertRects returns is
// dropped, because callers choose the slider style themselves.
CKvoPBarContainerManager::SplitBeside CKvoPBarContainerManager::CalcSplitBeside(CKvoPDockingControlBar* pBar,
                                                                                CKvoPDockingControlBar* pTargetBar,
                                                                                DWORD dwAlignment) const {
    SplitBeside split;
    CRect targetRect, barRect;
    pTargetBar->GetWindowRect(&targetRect);
    pBar->GetWindowRect(&barRect);
    m_pDockSite->ScreenToClient(&targetRect);
    m_pDockSite->ScreenToClient(&barRect);
    CSize minBar;
    pBar->GetMinSize(minBar);
    const BOOL vertStack = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    const BOOL rtl = m_pDockSite && (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL);
    // Under a mirrored layout, client x runs right to left, so left and right swap before
    // paneFirst is decided. Top and bottom keep their meaning.
    if (rtl && !vertStack) dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    split.paneFirst = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_LEFT;
    split.pane = barRect;
    split.rest = targetRect;
    DWORD style = 0;
    CalcInsertRects(split.rest, split.pane, split.slider, style, dwAlignment, minBar.cx, minBar.cy);
    return split;
}

// Masking with CBRS_ALIGN_ANY drops non-side bits first. Only a single side is accepted, so a
// combined value such as left|top gives FALSE. On every FALSE the rectangle stays empty.
BOOL CKvoPBarContainerManager::CalcRectBeside(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar,
                                              DWORD dwAlignment, CRect& rect) const {
    rect.SetRectEmpty();
    dwAlignment &= CBRS_ALIGN_ANY;
    if (!pBar || !pTargetBar || !m_pDockSite || !m_pDockSite->m_hWnd || !m_pRootContainer) return FALSE;
    if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar) == m_lstControlBars.end()) return FALSE;
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_TOP && dwAlignment != CBRS_ALIGN_RIGHT &&
        dwAlignment != CBRS_ALIGN_BOTTOM)
        return FALSE;
    // The pane rectangle comes back in client coordinates and is turned into screen coordinates
    // for the caller.
    rect = CalcSplitBeside(pBar, pTargetBar, dwAlignment).pane;
    m_pDockSite->ClientToScreen(&rect);
    return TRUE;
}

// The slider is made before anything else changes, so its failure leaves the list and windows
// untouched. The target iterator stays valid across CreateSlider, which only touches the slider
// list.
BOOL CKvoPBarContainerManager::InsertControlBar(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar,
                                                DWORD dwAlignment) {
    if (!pTargetBar || !m_pRootContainer) return FALSE;
    auto target = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
    if (target == m_lstControlBars.end()) return FALSE;
    dwAlignment &= CBRS_ALIGN_ANY;
    BOOL before = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    BOOL after = dwAlignment == CBRS_ALIGN_RIGHT || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (!before && !after) return FALSE;
    const BOOL vertStack = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // Panes stacked top and bottom are split by a horizontal slider; panes side by side are split
    // by a vertical one.
    const DWORD style = vertStack ? KvoSliderHorz : KvoSliderVert;
    const SplitBeside split = CalcSplitBeside(pBar, pTargetBar, dwAlignment);
    const CRect &paneRect = split.pane, &sliderRect = split.slider, &targetRect = split.rest;
    const BOOL paneIsLeft = split.paneFirst;
    CKvoPSlider* slider = CreateSlider(sliderRect, style, -1);
    if (!slider) return FALSE;  // nothing moved and nothing was listed
    // Left and top go before the target in the list; right and bottom go after it.
    m_lstControlBars.insert(before ? target : target + 1, pBar);
    pTargetBar->SetWindowPos(nullptr, targetRect.left, targetRect.top, targetRect.Width(), targetRect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SetWindowPos(nullptr, paneRect.left, paneRect.top, paneRect.Width(), paneRect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    // The node's order follows paneFirst, which reflects the mirrored-layout swap, not the before
    // flag, so on a mirrored site a right insert can become the node's left part.
    CKvoPBarContainer* node =
        paneIsLeft ? NewContainer(pBar, pTargetBar, slider) : NewContainer(pTargetBar, pBar, slider);
    if (!m_pRootContainer->AddSubContainer(node, !paneIsLeft)) {
        delete node;  // destroys the slider window too
        // The insert above invalidated iterators, so the pane is looked up again.
        m_lstControlBars.erase(std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar));
        return FALSE;
    }
    return TRUE;
}

// An inner slider is found by search key 2 and moved by its node. Only the default slider resizes
// the root's edge.
void CKvoPBarContainerManager::OnSliderMove(CKvoPSlider* pSlider, UINT, int nOffset, HDWP& hdwp) {
    if (!m_pRootContainer) return;
    if (pSlider != m_pDefaultSlider) {
        if (CKvoPBarContainer* node = m_pRootContainer->FindSubContainer(pSlider, 2))
            node->OnMoveInternalSlider(nOffset, hdwp);
        return;
    }
    CRect root;
    m_pRootContainer->GetWindowRect(root);
    m_pDockSite->ScreenToClient(&root);
    CSize min;
    m_pRootContainer->GetMinSize(min);
    BOOL rtl = m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL;
    // Example: left-to-right layout, left-aligned group, root 0..200 wide, min.cx 120, offset
    // -100. The right edge becomes 100, the width 100 is below 120, so the right edge is set to
    // 120. Under a mirrored layout the left and right cases move the opposite edge.
    switch (pSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        if (rtl) {
            root.left += nOffset;
            if (root.Width() < min.cx) root.left = root.right - min.cx;
        } else {
            root.right += nOffset;
            if (root.Width() < min.cx) root.right = root.left + min.cx;
        }
        break;
    case CBRS_ALIGN_TOP:
        root.bottom += nOffset;
        if (root.Height() < min.cy) root.bottom = root.top + min.cy;
        break;
    case CBRS_ALIGN_RIGHT:
        if (rtl) {
            root.right += nOffset;
            if (root.Width() < min.cx) root.right = root.left + min.cx;
        } else {
            root.left += nOffset;
            if (root.Width() < min.cx) root.left = root.right - min.cx;
        }
        break;
    case CBRS_ALIGN_BOTTOM:
        root.top += nOffset;
        if (root.Height() < min.cy) root.top = root.bottom - min.cy;
        break;
    }
    ResizeBarContainers(root, hdwp);
}

void CKvoPBarContainerManager::GetWindowRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (m_pRootContainer) m_pRootContainer->GetWindowRect(rect);
}

// The return record is stored before the pane leaves the node, so the pane can come back to that
// side later.
BOOL CKvoPBarContainerManager::RemoveControlBarFromContainer(CKvoPDockingControlBar* pBar) {
    BOOL left = FALSE;
    CKvoPBarContainer* node = FindContainer(pBar, left);
    if (!node) return FALSE;
    // The pane remembers the node, which stays while the pane may come back to it.
    node->StoreRecentDockSiteInfo(pBar);
    node->DeleteControlBar(pBar, left ? 0 : 1);
    // Slider visibility is recomputed for the whole tree, then the node's own slider is hidden,
    // since one part of it is gone.
    m_pRootContainer->CheckSliderVisibility();
    if (CKvoPSlider* slider = node->GetSlider(); slider && slider->m_hWnd) slider->ShowWindow(SW_HIDE);
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it != m_lstControlBars.end()) m_lstControlBars.erase(it);
    // Called last, after the list no longer holds the pane.
    node->FreeReleasedContainer();  // when nobody waits for it
    return TRUE;
}

void CKvoPBarContainerManager::ResizeBarContainers(CRect rect, HDWP& hdwp) {
    if (m_pRootContainer) m_pRootContainer->ResizeContainer(rect, hdwp, FALSE);
}

void CKvoPBarContainerManager::StretchBarContainers(int nEdge, BOOL bExpand, int nAmount, HDWP& hdwp) {
    // The sign comes from bExpand; edge codes 1 and 2 select the x direction.
    if (m_pRootContainer)
        m_pRootContainer->StretchContainer(bExpand ? nAmount : -nAmount, nEdge == 1 || nEdge == 2, TRUE, TRUE, hdwp);
}

// An old pane not in the list just appends the new one and leaves the tree unchanged. Otherwise
// the new pane takes the same node side and list position. The result is always TRUE.
BOOL CKvoPBarContainerManager::ReplaceControlBar(CKvoPDockingControlBar* pBarOld, CKvoPDockingControlBar* pBarNew) {
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBarOld);
    if (it == m_lstControlBars.end()) {
        m_lstControlBars.push_back(pBarNew);
        return TRUE;
    }
    BOOL left = FALSE;
    if (CKvoPBarContainer* node = FindContainer(pBarOld, left)) node->SetControlBar(pBarNew, left);
    *it = pBarNew;
    return TRUE;
}

void CKvoPBarContainerManager::GetMinMaxOffset(CKvoPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep) {
    // These defaults (0, 0, step -1) are what the caller gets on every early return.
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (!m_pRootContainer || !pSlider) return;
    CRect slider;
    pSlider->GetWindowRect(&slider);
    if (pSlider != m_pDefaultSlider) {
        CKvoPBarContainer* node = m_pRootContainer->FindSubContainer(pSlider, 2);
        if (!node) return;
        CRect n;
        node->GetWindowRect(n);
        CSize minLeft, minRight;
        node->GetMinSizeLeft(minLeft);
        node->GetMinSizeRight(minRight);
        // Each side keeps its minimum size. Example: node 100..400, both minimum heights 50,
        // slider 200..204, so the offset range is -49 to 145.
        if (pSlider->IsHorizontal()) {
            nMinOffset = n.top + minLeft.cy - slider.top + 1;
            nMaxOffset = n.bottom - minRight.cy - slider.bottom - 1;
        } else {
            nMinOffset = n.left + minLeft.cx - slider.left;
            nMaxOffset = n.right - minRight.cx - slider.right - 1;
        }
        nStep = node->GetResizeStep();
        return;
    }
    CRect R;
    m_pRootContainer->GetWindowRect(R);
    CSize min;
    m_pRootContainer->GetMinSize(min);
    // R is the root shrunk by its minimum size on every side, so a default-slider drag cannot make
    // the group smaller than its minimum.
    R.DeflateRect(min.cx, min.cy);
    CRect D;
    if (CKvoPDockManager* manager = pSlider->GetDockManager()) {
        D = manager->clientRect;
        if (CFrameWnd* site = manager->GetDockSite()) site->ClientToScreen(&D);
        // The area the group may take: up to the far side of the client area.
        CRect root;
        m_pRootContainer->GetWindowRect(root);
        D.UnionRect(D, root);
    }
    D.DeflateRect(kDockAreaMargin, kDockAreaMargin);
    // Example for a left-aligned group: root 0..300 with min.cx 100 gives R.left 100; with the
    // slider at 300..304 the minimum offset is -199. With D.right at 996 the maximum is 691.
    switch (pSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        nMinOffset = R.left - slider.left + 1;
        nMaxOffset = D.right - slider.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        nMinOffset = R.top - slider.top + 1;
        nMaxOffset = D.bottom - slider.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        nMinOffset = D.left - slider.left + 1;
        nMaxOffset = R.right - slider.right - 1;
        break;
    case CBRS_ALIGN_BOTTOM:
        nMinOffset = D.top - slider.top + 1;
        nMaxOffset = R.bottom - slider.bottom - 1;
        break;
    }
    nStep = m_pRootContainer->GetResizeStep();
}

// Both arguments are ignored; the answer is the root's visibility after the slider check.
BOOL CKvoPBarContainerManager::OnShowControlBar(CKvoPDockingControlBar*, BOOL) {
    if (!m_pRootContainer) return FALSE;
    m_pRootContainer->CheckSliderVisibility();
    return m_pRootContainer->IsContainerVisible();
}

BOOL CKvoPBarContainerManager::IsRootContainerVisible() const {
    return m_pRootContainer && m_pRootContainer->IsContainerVisible();
}

void CKvoPBarContainerManager::GetMinSize(CSize& size) const {
    size = CSize(0, 0);
    if (m_pRootContainer) m_pRootContainer->GetMinSize(size);
}

// Counts by each pane's own WS_VISIBLE bit, not by whether its parents are shown.
int CKvoPBarContainerManager::GetVisibleBarCount() const {
    return (int)std::count_if(m_lstControlBars.begin(), m_lstControlBars.end(),
                              [](CKvoPDockingControlBar* b) { return (b->GetStyle() & WS_VISIBLE) != 0; });
}

void CKvoPBarContainerManager::EnableGrippers(BOOL bEnable) {
    for (auto* bar : m_lstControlBars) bar->EnableGripper(bEnable);
}

BOOL CKvoPBarContainerManager::DoesContainFloatingBar() const {
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(), [](auto* b) { return b->CanFloat(); });
}

BOOL CKvoPBarContainerManager::CanBeTornOff() const {
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(), [](auto* b) { return b->CanBeTornOff(); });
}

void CKvoPBarContainerManager::NotifyAboutSliderDrag(BOOL bDragging) {
    // While a slider of the group is dragged, no pane of it slides in.
    for (CKvoPDockingControlBar* pane : m_lstControlBars) pane->SetAutoHideSuspended(bDragging);
}

// Works whether or not the slider is listed. Its back link is cleared, and a node holding it
// forgets it.
void CKvoPBarContainerManager::RemoveSlider(CKvoPSlider* pSlider) {
    auto it = std::find(m_lstSliders.begin(), m_lstSliders.end(), pSlider);
    if (it != m_lstSliders.end()) m_lstSliders.erase(it);
    pSlider->SetContainerManager(nullptr);
    if (m_pRootContainer)
        if (CKvoPBarContainer* node = m_pRootContainer->FindSubContainer(pSlider, 2)) node->ForgetSlider();
}

void CKvoPBarContainerManager::StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar) {
    BOOL left = FALSE;
    if (CKvoPBarContainer* node = FindContainer(pBar, left)) node->StoreRecentDockSiteInfo(pBar);
}

// The left slot is searched first (key 0), then the right (key 1). bLeftBar is TRUE only for a
// left-slot match. The result is null with no root or no match.
CKvoPBarContainer* CKvoPBarContainerManager::FindContainer(CKvoPDockingControlBar* pBar, BOOL& bLeftBar) const {
    bLeftBar = FALSE;
    if (!m_pRootContainer) return nullptr;
    if (CKvoPBarContainer* node = m_pRootContainer->FindSubContainer(pBar, 0)) {
        bLeftBar = TRUE;
        return node;
    }
    return m_pRootContainer->FindSubContainer(pBar, 1);
}

int CKvoPBarContainerManager::GetNodeCount() const {
    return m_pRootContainer ? m_pRootContainer->GetNodeCount() : 0;
}
