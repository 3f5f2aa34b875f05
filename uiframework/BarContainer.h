// CKvoPBarContainer: one node of the tree that arranges a group of docking panes. A node
// splits its rectangle in two along one axis: a left (top) side, an inner slider and a
// right (bottom) side; each side holds one pane or one sub-container. The node shares space
// by percentages and keeps every part at least at its minimum size.
//
// A node owns its sub-containers and destroys its inner slider window; panes are not owned.
// "Counted" parts are the visible ones (all present ones in an auto-hide group).
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/Object.h"

class CWnd;
class CKvoPBarContainerManager;
class CKvoPDockingControlBar;
class CKvoPSlider;

class CKvoPBarContainer : public CObject {
    DECLARE_DYNCREATE(CKvoPBarContainer)
public:
    CKvoPBarContainer(CKvoPBarContainerManager* pManager = nullptr, CKvoPDockingControlBar* pLeftBar = nullptr,
                      CKvoPDockingControlBar* pRightBar = nullptr, CKvoPSlider* pSlider = nullptr);
    ~CKvoPBarContainer() override;
    CKvoPBarContainer(const CKvoPBarContainer&) = delete;
    CKvoPBarContainer& operator=(const CKvoPBarContainer&) = delete;

    // Union of the counted parts' window rectangles (screen coordinates).
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    virtual int GetResizeStep() const;
    // Hiding a pane gives the node's whole rectangle to its other side.
    virtual void OnShowControlBar(CKvoPDockingControlBar* pBar, BOOL bShow);
    virtual CKvoPBarContainer* RemoveControlBar(CKvoPDockingControlBar* pBar);
    virtual void DeleteControlBar(CKvoPDockingControlBar* pBar, int nSide);
    virtual void StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar);
    virtual void Move(CPoint ptNewLeftTop);

    void SetControlBar(CKvoPDockingControlBar* pBar, BOOL bLeft);
    void SetContainer(CKvoPBarContainer* pContainer, BOOL bLeft);
    // mode 0: left pane is p; 1: right pane; 2: slider; 3: the node itself.
    CKvoPBarContainer* FindSubContainer(const CObject* p, int nMode);
    // The pane already in the tree is the new node's left pane (bLeftIsOld) or right pane;
    // the node holding it hands that slot to the new node.
    BOOL AddSubContainer(CKvoPBarContainer* pNew, BOOL bLeftIsOld);
    // Lays the node out in the rectangle (dock-site client coordinates).
    void ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw = FALSE);
    int OnMoveInternalSlider(int nOffset, HDWP& hdwp);
    // Grows (or shrinks) the subtree at one edge: along x or y, at its far (right, bottom)
    // or near edge; a positive offset moves the edge right or down. The node keeps its
    // minimum size; the answer is the amount applied. A side alone in the node takes the
    // whole change, so that the freed or claimed space is always covered.
    int StretchContainer(int nOffset, BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp);
    void CheckSliderVisibility();
    BOOL IsContainerEmpty() const;
    BOOL IsContainerVisible() const;
    BOOL IsLeftPartEmpty(BOOL bCheckVisibility = FALSE) const;
    BOOL IsRightPartEmpty(BOOL bCheckVisibility = FALSE) const;
    BOOL IsLeftBar(const CKvoPDockingControlBar* pBar) const { return pBar == m_pBarLeftTop; }
    BOOL IsHorizontal() const;
    int GetNodeCount() const;

    CKvoPDockingControlBar* GetLeftBar() const { return m_pBarLeftTop; }
    CKvoPDockingControlBar* GetRightBar() const { return m_pBarRightBottom; }
    CKvoPBarContainer* GetLeftContainer() const { return m_pLeftContainer; }
    CKvoPBarContainer* GetRightContainer() const { return m_pRightContainer; }
    CKvoPSlider* GetSlider() const { return m_pSlider; }
    void ForgetSlider() { m_pSlider = nullptr; }
    CKvoPBarContainer* GetParentContainer() const { return m_pParentContainer; }
    void SetContainerManager(CKvoPBarContainerManager* pManager, BOOL bDeep = FALSE);

    int m_nPercent = 50;

protected:
    BOOL Counts(const CKvoPDockingControlBar* pBar) const;
    BOOL CountsContainer(const CKvoPBarContainer* pContainer) const;
    BOOL IsAutoHideGroup() const;
    CRect ClientRectOf(CWnd* pWnd) const;  // in the dock site's client coordinates
    int SliderWidth() const;
    // The larger of a side's pane and container minimums (counted parts only).
    void MinSizeOfSide(const CKvoPDockingControlBar* pBar, const CKvoPBarContainer* pContainer, CSize& size) const;
    void StretchSide(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pContainer, int nOffset, BOOL bAlongX,
                     BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp);

    CKvoPDockingControlBar* m_pBarLeftTop = nullptr;
    CKvoPDockingControlBar* m_pBarRightBottom = nullptr;
    CKvoPSlider* m_pSlider = nullptr;
    CKvoPBarContainer* m_pLeftContainer = nullptr;
    CKvoPBarContainer* m_pRightContainer = nullptr;
    CKvoPBarContainer* m_pParentContainer = nullptr;
    CKvoPBarContainerManager* m_pContainerManager = nullptr;
    BOOL m_bSavedSliderHorz = FALSE;
};
