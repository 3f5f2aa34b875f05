// Copies of a subtree's visible part, and the ids a tree read with a layout keeps until its
// panes are bound to it.
#include <algorithm>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Slider.h"

namespace {

// True only for an object that has a window handle and whose own WS_VISIBLE bit is set; a null
// pointer or an object with no handle counts as hidden.
BOOL IsShown(const CWnd* pWnd) {
    return pWnd && pWnd->m_hWnd && (pWnd->GetStyle() & WS_VISIBLE);
}

}  // namespace

CKvoPBarContainer* CKvoPBarContainer::Copy(CKvoPBarContainer* pNewParent) {
    // The copy starts with no parts. It comes from the manager when this node has one; otherwise
    // it is made directly, with no manager.
    CKvoPBarContainer* copy = m_pContainerManager ? m_pContainerManager->NewContainer(nullptr, nullptr, nullptr)
                                                  : new CKvoPBarContainer(nullptr, nullptr, nullptr, nullptr);
    copy->m_pParentContainer = pNewParent;
    copy->m_nPercent = m_nPercent;
    copy->m_bSavedSliderHorz = IsHorizontal();
    // Visible panes go with the copy; hidden ones wait here.
    if (IsShown(m_pBarLeftTop)) std::swap(copy->m_pBarLeftTop, m_pBarLeftTop);
    if (IsShown(m_pBarRightBottom)) std::swap(copy->m_pBarRightBottom, m_pBarRightBottom);
    // A visible child is copied recursively and the copy hangs under the new node. The original
    // child stays linked here, with whatever hidden parts it keeps.
    if (m_pLeftContainer && m_pLeftContainer->IsContainerVisible())
        copy->SetContainer(m_pLeftContainer->Copy(copy), TRUE);
    if (m_pRightContainer && m_pRightContainer->IsContainerVisible())
        copy->SetContainer(m_pRightContainer->Copy(copy), FALSE);
    // The slider's style, orientation and place are recorded on this node before the pointer
    // passes to the copy, so this node can still describe the slider it had.
    if (IsShown(m_pSlider)) {
        m_dwSavedSliderStyle = m_pSlider->GetSliderStyle();
        m_bSavedSliderHorz = m_pSlider->IsHorizontal();
        m_rectSavedSlider = ClientRectOf(m_pSlider);
        copy->m_pSlider = m_pSlider;
        m_pSlider = nullptr;
    }
    return copy;
}

void CKvoPBarContainer::SetLoadedIDs(int nLeftID, int nRightID, const std::vector<int>& leftTabs,
                                     const std::vector<int>& rightTabs) {
    m_nLeftBarID = nLeftID;
    m_nRightBarID = nRightID;
    m_lstLeftTabIDs = leftTabs;
    m_lstRightTabIDs = rightTabs;
}

// Checks this node's two ids before descending, the left subtree before the right, and stops at
// the first match. A match overwrites whatever pane the side held, and the id stays recorded.
BOOL CKvoPBarContainer::SetUpByID(int nID, CKvoPDockingControlBar* pBar) {
    if (m_nLeftBarID == nID) {
        m_pBarLeftTop = pBar;
        return TRUE;
    }
    if (m_nRightBarID == nID) {
        m_pBarRightBottom = pBar;
        return TRUE;
    }
    return (m_pLeftContainer && m_pLeftContainer->SetUpByID(nID, pBar)) ||
           (m_pRightContainer && m_pRightContainer->SetUpByID(nID, pBar));
}

// Searches this node's left list, then its right list, then the left subtree and the right
// subtree. The pane returned is null when the side holding the id is unbound.
CKvoPDockingControlBar* CKvoPBarContainer::FindTabbedBar(int nID) const {
    auto holds = [nID](const std::vector<int>& ids) { return std::find(ids.begin(), ids.end(), nID) != ids.end(); };
    if (holds(m_lstLeftTabIDs)) return m_pBarLeftTop;
    if (holds(m_lstRightTabIDs)) return m_pBarRightBottom;
    if (m_pLeftContainer)
        if (CKvoPDockingControlBar* found = m_pLeftContainer->FindTabbedBar(nID)) return found;
    return m_pRightContainer ? m_pRightContainer->FindTabbedBar(nID) : nullptr;
}

// Looks at this node only, never its subtrees.
const std::vector<int>* CKvoPBarContainer::GetTabbedBarIDList(const CKvoPDockingControlBar* pBar) const {
    if (!pBar) return nullptr;
    if (pBar == m_pBarLeftTop) return &m_lstLeftTabIDs;
    if (pBar == m_pBarRightBottom) return &m_lstRightTabIDs;
    return nullptr;
}

// Only pane pointers are cleared. Both subtrees are always visited, even when this node has no
// manager to ask.
void CKvoPBarContainer::RemoveNonValidBars() {
    if (m_pContainerManager) {
        if (m_pBarLeftTop && !m_pContainerManager->IsBarValid(m_pBarLeftTop)) m_pBarLeftTop = nullptr;
        if (m_pBarRightBottom && !m_pContainerManager->IsBarValid(m_pBarRightBottom)) m_pBarRightBottom = nullptr;
    }
    if (m_pLeftContainer) m_pLeftContainer->RemoveNonValidBars();
    if (m_pRightContainer) m_pRightContainer->RemoveNonValidBars();
}
