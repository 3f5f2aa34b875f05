// CKvoPDockingControlBar: the resizable docking pane: a window with a caption and caption
// buttons (close, pin, menu) that docks to an edge of the frame next to a default slider and
// beside other panes, and floats alone in a mini frame (by a double click on its caption, a
// drag or a call) until it is docked again. Tabbing and auto-hide come later: its pin
// button stays hidden (no side of the frame offers auto-hide).
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/ControlBar.h"

class CKvoPAutoHideButton;
class CKvoPAutoHideToolBar;
class CKvoPBarContainer;
class CKvoPBarContainerManager;
class CKvoPBaseTabbedBar;
class CKvoPSlider;

class CKvoPDockingControlBar : public CKvoPControlBar {
    DECLARE_DYNCREATE(CKvoPDockingControlBar)
public:
    CKvoPDockingControlBar() = default;
    ~CKvoPDockingControlBar() override;

    static BOOL s_bHideUnusableButtons;  // TRUE: buttons the pane cannot use are hidden

    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle, DWORD dwTabbedStyle = 0, DWORD dwKvoStyle = KvoBarAll,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                          UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0, DWORD dwKvoStyle = KvoBarAll,
                          CCreateContext* pContext = nullptr);
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
        rectTabAreaTop.SetRectEmpty();
        rectTabAreaBottom.SetRectEmpty();
    }
    // Hit id of a caption button, HTCLIENT, HTCAPTION (with bDetectCaption), HTNOWHERE, or -2.
    virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL DockToWindow(CKvoPDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect = nullptr);
    // Takes the shown part of another group's tree (a floating group's, say) beside this docked
    // pane, on the side given: every shown pane of it joins this pane's edge, keeping its place
    // in the tree; hidden panes stay in the other group.
    // FALSE, with nothing changed, when this pane is not docked in a group.
    virtual BOOL DockContainer(CKvoPBarContainerManager& container, DWORD dwAlignment);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    // A docked pane about to show takes the rectangle its group keeps (its shown parts), so
    // that the layout shares it out again; nothing when the group shows nothing.
    virtual void FitToSlider(CKvoPSlider* pDefaultSlider);
    virtual void SetCaptionButtons();
    virtual void OnPressButtons(UINT) {}
    virtual BOOL IsTabLocationBottom() const { return TRUE; }

    // --- Tabbing (DockingControlBarTabs.cpp) ---
    // Adds this pane as a tab of the target: of the target itself when it is a tabbed pane,
    // of the tabbed pane holding it, or of a new tabbed pane that takes a plain target's
    // place and holds both. Answers this pane when it was added, else the tabbed pane (null
    // when refused); ppTabbedBar receives the tabbed pane.
    virtual CKvoPDockingControlBar* AttachToTabWnd(CKvoPDockingControlBar* pTabControlBarAttachTo, int nMethod,
                                                   BOOL bSetActive = TRUE,
                                                   CKvoPDockingControlBar** ppTabbedControlBar = nullptr);
    // As AttachToTabWnd, for a pane that may be anywhere: it leaves another tabbed pane or a
    // floating frame first (a restored layout gathers the tabs of a tabbed pane this way).
    CKvoPDockingControlBar* JoinTabsOf(CKvoPDockingControlBar* pTarget, int nMethod, BOOL bSetActive = FALSE,
                                       CKvoPDockingControlBar** ppTabbedControlBar = nullptr);
    // A new tabbed pane at this pane's place (same parent and rectangle); null on failure.
    virtual CKvoPBaseTabbedBar* CreateTabbedControlBar();
    // Puts another pane in this one's place in its floating frame or group; with bRegister
    // the new pane joins the dock manager's list. FALSE without a group to do it in.
    virtual BOOL ReplaceControlBar(CKvoPDockingControlBar* pBarToReplaceWith, int nMethod,
                                   BOOL bRegisterWithFrame = FALSE);
    // Remembers the tabbed pane the pane was a tab of, and its index there.
    virtual void StoreRecentTabRelatedInfo();
    // The tabbed pane holding this pane (through its tab window), or null.
    CKvoPBaseTabbedBar* GetParentTabbedBar() const;
    HWND GetRecentTabbedBar() const { return m_hRecentTabbedBar; }
    int GetRecentTabIndex() const { return m_nRecentTabIndex; }
    // The class tabbed panes are made of for this pane (default CKvoPTabbedControlBar).
    CRuntimeClass* m_pTabbedControlBarRTC = nullptr;

    // --- Auto-hide and sliding (DockingControlBarAutoHide.cpp) ---
    // Entering: the pane leaves its place for a button on the strip of its edge and slides
    // in; answers the strip (null when the edge has no auto-hide dock bar: the pane then
    // stays where it was). Leaving: the pane docks back at its recent place.
    virtual CKvoPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CKvoPAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                                  BOOL bUseTimer = TRUE);
    // Brought back by its button: joins pTabbedBar as a tab, else its recent place.
    virtual void UnSetAutoHideMode(CKvoPDockingControlBar* pTabbedBar);
    virtual void StartSlide(BOOL bSlideOut, BOOL bUseTimer = TRUE);
    virtual void Slide(BOOL bSlideOut);
    virtual BOOL IsSlideFinished(BOOL bSlideOut) const;
    virtual BOOL CheckAutoHideCondition();
    void SetAutoHideBar(CKvoPAutoHideToolBar* pBar, CKvoPAutoHideButton* pButton) {
        m_pAutoHideBar = pBar;
        m_pAutoHideButton = pButton;
    }
    CKvoPAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
    // The rectangle an auto-hidden pane takes when slid out (dock-site client coordinates).
    CRect GetFullRect() const { return m_rectFull; }
    CKvoPAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    void SetAutoHideSuspended(BOOL bSuspended) { m_bAutoHideSuspended = bSuspended; }
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    void ToggleAutoHide() override;
    // The pin with Ctrl: a docked pane auto-hides every pane of its group that allows it (on
    // one strip, at the group's edge); an auto-hidden one brings back every pane of its edge.
    void ToggleAutoHideAll();
    BOOL m_bEnableAutoHideAll = TRUE;
    BOOL IsVisible() const override;
    BOOL IsSliding() const { return m_bIsSliding; }
    BOOL IsNotSlidingIn() const { return !(m_bIsSliding && m_bIsSlidingIn); }
    int GetSlideStep() const { return m_nSlideStep; }
    int GetSlideStepCount() const { return m_nSlideStepCount; }
    int m_nSlideMode = s_nDefaultSlideMode;

    // The pane's own timers: a step in, a step out, the check whether to slide in.
    static constexpr UINT_PTR kSlideInTimer = 0x4B01;
    static constexpr UINT_PTR kSlideOutTimer = 0x4B02;
    static constexpr UINT_PTR kAutoHideCheckTimer = 0x4B03;
    static int s_nSlideSteps;           // 12
    static int s_nDefaultSlideMode;     // 1: moved out from behind the strip; else resized
    static BOOL s_bDisableAnimation;    // no code sets it
    static BOOL s_bHideInAutoHideMode;  // FALSE

    BOOL CanAcceptBar(const CKvoPBaseControlBar* pBar) const override;
    BOOL CanBeAttached() const override { return TRUE; }
    BOOL DocksToFrameEdge() const override { return TRUE; }
    // Floating alone the pane has no caption (its frame's is its own); in a group it has.
    int GetCaptionHeight() const override;
    // The pane (or the tabbed pane it is a tab of) is the one bar of a floating frame: the
    // frame's caption stands for it. Among the panes of a group frame it is not.
    BOOL IsAloneInFloatingFrame() const;
    // A pane with CBRS_FLOAT_MULTI floats in a frame that more panes can join.
    CKvoPMiniFrameWnd* CreateFloatingFrame(CRect rect) override;
    BOOL CanAutoHide() const override;
    void EnableGripper(BOOL bEnable) override;
    BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect = nullptr, int nMethod = KvoDockByRect,
                           CKvoPBaseControlBar* pTargetBar = nullptr, int nTabIndex = -1,
                           BOOL bOuterEdge = FALSE) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void OnPressCloseButton() override;
    BOOL Dock(CKvoPBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) override;
    // At the end of an outline drag: docks at the frame edge or beside the pane under the
    // cursor; nothing while Ctrl is held. Tabbing into a pane is not available yet.
    CKvoPBaseControlBar* DockAtDropPoint(BOOL& bDocked) override;
    // 3: tab into this pane (caption), 2: dock beside it, 0: neither.
    virtual int DetermineDockTarget(CPoint point, int nSensitivity);
    // Remembers where the docked pane lies: its group's edge, its rectangle and the pane
    // beside it (and on which side), so that it can come back after floating.
    void StoreRecentDockInfo() override;
    // The pane's layout record: alignment and visible flag, the recent floating and docked
    // rectangles and the recently floating flag.
    void Serialize(CArchive& ar) override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterFloat() override;
    // A floating pane fills its frame's client area; the frame arranges it.
    void RecalcLayout() override;
    // The pane that was beside this one when it last left a group, or null.
    CKvoPDockingControlBar* GetRecentNeighbour() const;
    // Docked somewhere: the node the pane last left in a docked group no longer waits for it.
    void OnAfterDock(CKvoPBaseControlBar* pBar, CRect* pRect, int nMethod) override;
    // A docked pane whose recent floating place is a group frame that still holds the node it
    // left goes back into that node; FALSE, with nothing changed, otherwise.
    BOOL ReturnToRecentGroupFrame();

    CKvoPSlider* GetDefaultSlider() const;
    // A new default slider for a group at the frame edge given; null when it cannot be made.
    static CKvoPSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite);
    void SetDefaultSlider(HWND hSliderWnd);
    // A group rebuilt from a saved layout: the pane first leaves wherever it is (auto-hide,
    // a tabbed pane, a floating frame, another group) as a child of the dock site; once the
    // group's tree holds it, it takes the group's default slider and edge.
    void LeaveForLoadedGroup();
    void JoinLoadedGroup(CKvoPSlider* pDefaultSlider);
    CKvoPCaptionButton* FindButton(UINT nHit) const;
    // The tooltip of the caption buttons (DockingControlBarTips.cpp): tools 1 close, 2 pin,
    // 3 menu, over the buttons shown; the pin's text tells what Ctrl would do.
    HWND GetToolTipWnd() const { return m_hToolTip; }
    static CString GetButtonTipText(UINT nToolId);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetMinSize(CSize size) { m_sizeMin = size; }
    int m_nContainerPercent = 100;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    void OnNcPaint();
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnDestroy();
    void TrackCaptionButtons(CPoint ptScreen);
    void StopCaptionButtonsTracking();
    // Lays the tooltip's tools over the shown buttons; the client area's origin is given in
    // window coordinates.
    void UpdateToolTips(CPoint ptClientOrigin);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    HWND m_hToolTip = nullptr;
    void RedrawButton(const CKvoPCaptionButton* pButton);
    // Back to the recent place: beside the recent neighbour when it is still docked, else
    // at the recent edge with the recent size.
    BOOL DockAtRecentPlace(LPCRECT lpRect);
    // A floating pane leaves its mini frame (which closes itself once empty).
    void LeaveFloatingFrame();
    // A pane among the panes of a group frame: pressed, it may be dragged out of the group.
    BOOL IsInGroupFrame() const;
    // Beyond the drag distance from the press: the pane leaves the group and floats on its own.
    void FloatOutOfGroup();

    BOOL m_bHasCaption = FALSE;
    int m_nCaptionHeight = 0;
    BOOL m_bActive = FALSE;
    CRect m_rectFull;
    std::vector<CKvoPCaptionButton*> m_arrButtons;
    HWND m_hDefaultSlider = nullptr;
    UINT m_nHotButton = 0;
    UINT m_nPressedButton = 0;
    BOOL m_bCaptionButtonsCaptured = FALSE;
    HWND m_hRecentNeighbour = nullptr;
    DWORD m_dwRecentSide = 0;  // the side of the neighbour the pane lay on
    // When the neighbour was a subtree (a pair of panes or more): all its panes, so that the
    // pane comes back beside the whole subtree (DockingRecentPlace.cpp).
    std::vector<HWND> m_recentNeighbourGroup;
    void StoreRecentNeighbourGroup(const CKvoPBarContainer* pNeighbour);
    BOOL DockBesideRecentNeighbourGroup();
    // Joins the group of the slider given by the insertion step, as the docking list's
    // neighbour of pAfter; shared by the ways a pane docks beside others.
    BOOL JoinGroup(CKvoPSlider* pSlider, CKvoPDockingControlBar* pAfter, const std::function<BOOL()>& insert);
    CPoint m_ptPress;                 // screen point of the press that may start a drag
    BOOL m_bPreparedInGroup = FALSE;  // pressed in a group frame: a drag takes the pane out
    void OnTimer(UINT_PTR nIDEvent);
    // One step of a slide; both windows in dock-site coordinates.
    void SlideStep(BOOL bSlideOut);
    BOOL m_bAutoHideMode = FALSE;
    BOOL m_bAutoHideSuspended = FALSE;
    BOOL m_bIsSliding = FALSE;
    BOOL m_bIsSlidingIn = FALSE;
    int m_nSlideStep = 0;
    int m_nSlideStepCount = 0;
    UINT_PTR m_nSlideTimer = 0;
    UINT_PTR m_nAutoHideConditionTimer = 0;
    CKvoPAutoHideToolBar* m_pAutoHideBar = nullptr;
    CKvoPAutoHideButton* m_pAutoHideButton = nullptr;
    HWND m_hRecentTabbedBar = nullptr;
    int m_nRecentTabIndex = -1;
    // Where every pane of the group lay (dock-site client coordinates) when this one left it
    // (DockingRecentPlace.cpp): back beside its neighbour, the group's sliders return there.
    std::vector<std::pair<HWND, CRect>> m_recentGroupRects;
    void StoreRecentGroupRects();
    void RestoreRecentGroupRects();

    DECLARE_MESSAGE_MAP()
};

// "KvoM_ON_PRESS_CLOSE_BUTTON": sent to the pane's frame (lParam = the pane) before a close
// button hides the pane; a nonzero answer means the frame handled it.
UINT KvoGetPressCloseButtonMessage();
