// CKvoPBarContainerManager: one group of resizable docking panes: the tree of containers
// that arranges them, the list of the panes and of the inner sliders it made, and the link
// to the group's default slider. Adding, inserting, removing and showing panes, moving
// sliders and laying the tree out go through it.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Geometry.h"
#include "platform/Object.h"

class CWnd;
class CKvoPBarContainer;
class CKvoPDockingControlBar;
class CKvoPSlider;
class CKvoPSitePlacement;

class CKvoPBarContainerManager : public CObject {
    DECLARE_DYNCREATE(CKvoPBarContainerManager)
public:
    CKvoPBarContainerManager() = default;
    ~CKvoPBarContainerManager() override;
    CKvoPBarContainerManager(const CKvoPBarContainerManager&) = delete;
    CKvoPBarContainerManager& operator=(const CKvoPBarContainerManager&) = delete;

    // Margin kept free at the far side of the docking area when a default slider is dragged.
    static constexpr int kDockAreaMargin = 4;

    virtual BOOL Create(CWnd* pParentWnd, CKvoPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC = nullptr);
    virtual void AddControlBar(CKvoPDockingControlBar* pBar);
    // Inserts the pane beside the target (left, top, right or bottom of it). A slider that
    // cannot be made leaves everything as it was: FALSE.
    virtual BOOL InsertControlBar(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment);
    // The rectangle (screen coordinates) the pane would take if it were inserted beside the
    // target on the side given; FALSE, with an empty rectangle, when it cannot be.
    BOOL CalcRectBeside(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment,
                        CRect& rect) const;
    virtual void OnSliderMove(CKvoPSlider* pSlider, UINT uFlags, int nOffset, HDWP& hdwp);
    virtual void GetWindowRect(CRect& rect) const;
    virtual BOOL RemoveControlBarFromContainer(CKvoPDockingControlBar* pBar);
    // rect: dock-site client coordinates.
    virtual void ResizeBarContainers(CRect rect, HDWP& hdwp);
    // Grows (bExpand) or shrinks the group by nAmount at its far edge: along x for edge
    // codes 1 and 2, along y otherwise.
    virtual void StretchBarContainers(int nEdge, BOOL bExpand, int nAmount, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CKvoPDockingControlBar* pBarOld, CKvoPDockingControlBar* pBarNew);
    virtual void GetMinMaxOffset(CKvoPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep);
    virtual BOOL OnShowControlBar(CKvoPDockingControlBar* pBar, BOOL bShow);
    virtual BOOL IsRootContainerVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void EnableGrippers(BOOL bEnable);
    virtual BOOL DoesContainFloatingBar() const;
    virtual BOOL CanBeTornOff() const;
    virtual CKvoPDockingControlBar* GetFirstControlBar() const {
        return m_lstControlBars.empty() ? nullptr : m_lstControlBars.front();
    }
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual void NotifyAboutSliderDrag(BOOL bDragging);
    virtual void RemoveSlider(CKvoPSlider* pSlider);
    virtual void StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar);
    virtual CKvoPBarContainer* FindContainer(CKvoPDockingControlBar* pBar, BOOL& bLeftBar) const;
    // Every visible pane of the other group becomes a tab of the target (of the tabbed pane
    // the target is or becomes); FALSE when the target is not in this group.
    virtual BOOL AddContainerManagerToTabWnd(CKvoPDockingControlBar* pTargetBar, CKvoPBarContainerManager* pOther);
    // The pane a drag at a screen point aims at: one whose tab area (bTabArea) or caption
    // (bAsTab) holds the point, or whose edge zone of nSensitivity pixels does; without
    // bExactBar, else the first pane whose rectangle grown by nSensitivity holds it. Hidden
    // panes are never answered.
    virtual CKvoPDockingControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar, BOOL& bTabArea,
                                                        BOOL& bAsTab) const;
    // The group's rectangle less the union of its panes and sliders (screen coordinates),
    // shrunk only where the union covers a whole side.
    virtual void GetAvailableSpace(CRect& rect) const;
    virtual void HideAll();
    // In a group frame that shows at most one pane, a point on the frame's caption stands
    // for that pane's caption: TRUE with the pane.
    virtual BOOL CheckForMiniFrameAndCaption(CPoint point, CKvoPDockingControlBar*& pBar) const;
    virtual CKvoPDockingControlBar* GetFirstVisibleBar() const;
    // Whether every pane may be tabbed with others (TRUE for an empty group).
    virtual BOOL CanBeAttached() const;
    // A pane is valid when it is a window with an id of its own, or a tabbed pane with tabs;
    // an invalid pane leaves the list (FALSE).
    BOOL IsBarValid(CKvoPDockingControlBar* pBar);
    // The pane a loaded tree names by a tab id.
    CKvoPDockingControlBar* FindTabbedBar(int nID) const;
    // The place of a part inserted beside a target (screen or client coordinates alike): the
    // part, widened to its minimum, takes up to half of the target at the side given, the
    // slider lies between, the target keeps the rest. The slider's style comes back.
    static void CalcInsertRects(CRect& rectTarget, CRect& rectNew, CRect& rectSlider, DWORD& dwSliderStyle,
                                DWORD dwAlignment, int nMinWidth, int nMinHeight);

    // --- Where panes come back to (BarContainerRecent.cpp) ---
    // Frees the nodes that hold fewer than two parts and that no pane waits to come back to.
    void ReleaseEmptyContainers();
    // Whether the node is in this group's tree.
    BOOL HoldsContainer(const CKvoPBarContainer* pNode) const;
    // Puts a pane back into the node it left, on the side its record names; FALSE, with
    // nothing changed, when the node is not here or that side is taken.
    BOOL AddControlBarToRecentContainer(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pNode,
                                        const CKvoPSitePlacement& place);

    // A new inner slider (rectangle in dock-site client coordinates); id -1: the next free id.
    CKvoPSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID = -1);
    BOOL IsEmpty() const { return m_lstControlBars.empty(); }
    void AddControlBarToList(CKvoPDockingControlBar* pBar) { m_lstControlBars.push_back(pBar); }
    int GetNodeCount() const;
    CKvoPBarContainer* GetRoot() const { return m_pRootContainer; }
    CKvoPSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    const std::vector<CKvoPDockingControlBar*>& Bars() const { return m_lstControlBars; }
    const std::vector<CKvoPSlider*>& Sliders() const { return m_lstSliders; }
    CKvoPBarContainer* NewContainer(CKvoPDockingControlBar* pLeft, CKvoPDockingControlBar* pRight,
                                    CKvoPSlider* pSlider);

    // --- Whole groups (BarContainerGroups.cpp) ---
    // Takes another group's whole tree beside the target pane, on the side given (left, top,
    // right or bottom of it): its panes and sliders become children of this group's dock site
    // and the other manager is left empty. FALSE, with nothing changed, when the target is
    // not here, the other group is empty or no slider can be made.
    // bCopy: only the other group's visible part moves (a copy of its tree); its hidden
    // panes stay there.
    BOOL InsertContainerManager(CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment, CKvoPBarContainerManager* pOther,
                                BOOL bCopy = FALSE);
    // An empty group (a new edge group) takes the visible part of another group's tree as it
    // is; the other group keeps its hidden panes and the sliders beside them. FALSE, with
    // nothing changed, when this group is not empty, its dock site has no dock manager or the
    // other shows no pane.
    BOOL AddContainerManager(CKvoPBarContainerManager* pOther);
    // The panes of the list whose windows are shown, in list order.
    std::vector<CKvoPDockingControlBar*> GetVisibleBars() const;
    // Inserts a pane beside a whole subtree of this group (a pair of panes, say).
    BOOL InsertControlBarBeside(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pTarget, DWORD dwAlignment);
    // The smallest subtree that holds every pane given that is still in this group; null
    // when none of them is.
    CKvoPBarContainer* FindCommonContainer(const std::vector<CKvoPDockingControlBar*>& panes) const;

protected:
    // A pane inserted beside a target: its rectangle, the slider's and what the target keeps
    // (dock-site client coordinates); paneFirst: the pane lies left of or above the target.
    struct SplitBeside {
        CRect pane, slider, rest;
        BOOL paneFirst = FALSE;
    };
    SplitBeside CalcSplitBeside(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar,
                                DWORD dwAlignment) const;
    // Splits the target (a pane or a subtree) to take the incoming part (a pane or a
    // subtree) on the side given; incoming lists the panes that come with it.
    BOOL InsertPartBeside(CKvoPDockingControlBar* pTargetBar, CKvoPBarContainer* pTargetNode,
                          CKvoPDockingControlBar* pNewBar, CKvoPBarContainer* pNewNode,
                          const std::vector<CKvoPDockingControlBar*>& incoming, CSize sizeNew, DWORD dwAlignment);

    // The part another group's root holds (a pane alone or a subtree); FALSE when empty.
    static BOOL RootPart(CKvoPBarContainerManager* pOther, CKvoPDockingControlBar*& pBar, CKvoPBarContainer*& pNode);
    // Moves the windows of another group's panes and sliders onto this group's dock site
    // (the old parents are kept for a way back).
    std::vector<std::pair<HWND, HWND>> ReparentTree(const std::vector<CKvoPDockingControlBar*>& panes,
                                                    CKvoPBarContainer* pNode);
    // InsertContainerManager with its copy flag: the other group's visible part goes in.
    BOOL InsertVisibleCopy(CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment, CKvoPBarContainerManager* pOther,
                           CSize sizeNew);
    // A copy of the visible part of another group's tree, given to this manager: a pane alone
    // (pNewBar, null answered) or a subtree.
    CKvoPBarContainer* CopyVisiblePart(CKvoPBarContainerManager* pOther, CKvoPDockingControlBar*& pNewBar);
    // After a copied part went into this tree: its panes leave the other group's list and its
    // sliders are ours.
    void TakeVisiblePart(CKvoPBarContainerManager* pOther, const std::vector<CKvoPDockingControlBar*>& incoming,
                         CKvoPBarContainer* pNode);
    // After its part went into this tree: the other group is left empty, its sliders are ours.
    void FinishTakingTree(CKvoPBarContainerManager* pOther, CKvoPBarContainer* pNode);
    // The sliders of a subtree that came from another group are ours, and so is the subtree.
    void TakeSubtree(CKvoPBarContainerManager* pOther, CKvoPBarContainer* pNode);

    std::vector<CKvoPDockingControlBar*> m_lstControlBars;
    std::vector<CKvoPSlider*> m_lstSliders;
    CKvoPBarContainer* m_pRootContainer = nullptr;
    CRuntimeClass* m_pContainerRTC = nullptr;
    CKvoPSlider* m_pDefaultSlider = nullptr;
    BOOL m_bDestroyRootContainer = TRUE;
    CWnd* m_pDockSite = nullptr;

    static int s_nNextSliderID;
};
