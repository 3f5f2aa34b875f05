// CKvoPBarContainer: one node of the tree that arranges a group of docking panes. A node
// splits its rectangle in two along one axis: a left (top) side, an inner slider and a
// right (bottom) side; each side holds one pane or one sub-container. The node shares space
// by percentages and keeps every part at least at its minimum size.
//
// A node owns its sub-containers and destroys its inner slider window; panes are not owned.
// "Counted" parts are the visible ones (all present ones in an auto-hide group).
#pragma once
#include <windows.h>
#include <vector>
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

    // --- The panes' memory of this node (BarContainerRecent.cpp) ---
    // A pane that left this node and may come back holds a reference on it. A node that
    // nobody needs any more (fewer than two parts and no reference) leaves its tree: its
    // remaining part moves up into its parent's slot and its inner slider is destroyed; the
    // root stays, and so do the nodes of an auto-hide group.
    void AddRef() { ++m_nRefCount; }
    void Release();
    void FreeReleasedContainer();
    // Frees every node of the subtree that is no longer needed, deepest first.
    void ReleaseEmptyContainers();
    int GetRefCount() const { return m_nRefCount; }
    int GetTotalReferenceCount() const;
    BOOL IsReleased() const { return m_bReleased; }
    // Every node gets a number of its own: a recorded (node, number) pair names this node only
    // while it exists (FromSerial answers null afterwards).
    UINT64 GetSerial() const { return m_nSerial; }
    static CKvoPBarContainer* FromSerial(CKvoPBarContainer* pNode, UINT64 nSerial);
    // Whether a pane can go back into this node on the side given: that side is empty, the
    // other holds something and the inner slider is still there.
    BOOL CanTakeBack(BOOL bLeft) const;
    // Puts a pane back on the side it left, with its recent share of the node (100 or 0
    // counting as 50); the slider shows again between the two sides. rect: the pane's
    // recent rectangle (site client coordinates), used when the node has no extent.
    BOOL AddControlBarToRecentContainer(CKvoPDockingControlBar* pBar, BOOL bLeft, int nPercent, const CRect& rect);
    // The left side's share of the node, in percent, as the panes lie now; the parts record it.
    void CalcRecentBarPercent();
    // Splits a rectangle along one axis (y when bVertStack) into a part of the given length at
    // its start (bPartFirst) or end, the slider of the given width beside it and the rest.
    static void SplitAlong(const CRect& whole, BOOL bVertStack, BOOL bPartFirst, int nLength, int nSliderWidth,
                           CRect& part, CRect& slider, CRect& rest);

    // --- Copies and loaded trees (BarContainerCopy.cpp) ---
    // A copy of the subtree's visible part under a new parent: visible panes and a visible
    // slider move to the copy (the node remembers the slider's style, place and orientation,
    // so that a pane coming back gets a slider again); hidden ones stay here.
    CKvoPBarContainer* Copy(CKvoPBarContainer* pNewParent);
    // A node read with a layout names its panes by id until they are bound: the first node
    // (depth first) that saved the id on one side takes the pane there.
    BOOL SetUpByID(int nID, CKvoPDockingControlBar* pBar);
    // The pane standing on the side whose loaded tab list holds the id, depth first.
    CKvoPDockingControlBar* FindTabbedBar(int nID) const;
    // The loaded tab ids of the side the pane is on here, or null.
    const std::vector<int>* GetTabbedBarIDList(const CKvoPDockingControlBar* pBar) const;
    // Clears, through the tree, every side whose pane the manager no longer considers valid.
    void RemoveNonValidBars();
    // What a layout read for this node: the panes' ids (0: none; -1: a tabbed pane whose tab
    // ids follow) and the slider's.
    void SetLoadedIDs(int nLeftID, int nRightID, const std::vector<int>& leftTabs, const std::vector<int>& rightTabs);
    DWORD GetSavedSliderStyle() const { return m_dwSavedSliderStyle; }
    CRect GetSavedSliderRect() const { return m_rectSavedSlider; }
    void ForgetSavedSlider() { m_dwSavedSliderStyle = 0; }
    void SetSlider(CKvoPSlider* pSlider) { m_pSlider = pSlider; }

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
    static void Register(CKvoPBarContainer* pNode);
    static void Unregister(CKvoPBarContainer* pNode);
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
    DWORD m_dwSavedSliderStyle = 0;
    CRect m_rectSavedSlider;
    int m_nLeftBarID = -1;
    int m_nRightBarID = -1;
    std::vector<int> m_lstLeftTabIDs;
    std::vector<int> m_lstRightTabIDs;
    int m_nRefCount = 0;
    BOOL m_bReleased = FALSE;
    UINT64 m_nSerial = 0;
};
