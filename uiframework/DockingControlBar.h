// CKvoPDockingControlBar: the resizable docking pane: a window with a caption and caption
// buttons (close, pin, menu) that docks to an edge of the frame next to a default slider and
// beside other panes, and floats alone in a mini frame (by a double click on its caption, a
// drag or a call) until it is docked again. Tabbing and auto-hide come later: its pin
// button stays hidden (no side of the frame offers auto-hide).
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/CaptionButton.h"
#include "uiframework/ControlBar.h"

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
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual void FitToSlider(CKvoPSlider* pDefaultSlider);
    virtual void SetCaptionButtons();
    virtual void OnPressButtons(UINT) {}

    BOOL CanAcceptBar(const CKvoPBaseControlBar* pBar) const override;
    BOOL CanBeAttached() const override { return TRUE; }
    BOOL DocksToFrameEdge() const override { return TRUE; }
    // Floating alone the pane has no caption (its frame's is its own); in a group it has.
    int GetCaptionHeight() const override;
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

    CKvoPSlider* GetDefaultSlider() const;
    void SetDefaultSlider(HWND hSliderWnd);
    CKvoPCaptionButton* FindButton(UINT nHit) const;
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
    void RedrawButton(const CKvoPCaptionButton* pButton);
    // Back to the recent place: beside the recent neighbour when it is still docked, else
    // at the recent edge with the recent size.
    BOOL DockAtRecentPlace(LPCRECT lpRect);
    // A floating pane leaves its mini frame (which closes itself once empty).
    void LeaveFloatingFrame();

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
    // Where every pane of the group lay (dock-site client coordinates) when this one left it
    // (DockingRecentPlace.cpp): back beside its neighbour, the group's sliders return there.
    std::vector<std::pair<HWND, CRect>> m_recentGroupRects;
    void StoreRecentGroupRects();
    void RestoreRecentGroupRects();
    CPoint m_ptPress;  // screen point of the press that may start a drag

    DECLARE_MESSAGE_MAP()
};

// "KvoM_ON_PRESS_CLOSE_BUTTON": sent to the pane's frame (lParam = the pane) before a close
// button hides the pane; a nonzero answer means the frame handled it.
UINT KvoGetPressCloseButtonMessage();
