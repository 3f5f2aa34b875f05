// CKvoPDockingControlBar: the resizable docking pane: a window with a caption and caption
// buttons (close, pin, menu) that docks to an edge of the frame next to a default slider and
// beside other panes. Floating, tabbing and auto-hide come later: a pane cannot float yet
// and its pin button stays hidden (no side of the frame offers auto-hide).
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
    int GetCaptionHeight() const override { return IsFloating() ? 0 : m_nCaptionHeight; }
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
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnDestroy();
    void TrackCaptionButtons(CPoint ptScreen);
    void StopCaptionButtonsTracking();
    void RedrawButton(const CKvoPCaptionButton* pButton);

    BOOL m_bHasCaption = FALSE;
    int m_nCaptionHeight = 0;
    BOOL m_bActive = FALSE;
    CRect m_rectFull;
    std::vector<CKvoPCaptionButton*> m_arrButtons;
    HWND m_hDefaultSlider = nullptr;
    UINT m_nHotButton = 0;
    UINT m_nPressedButton = 0;
    BOOL m_bCaptionButtonsCaptured = FALSE;

    DECLARE_MESSAGE_MAP()
};

// "KvoM_ON_PRESS_CLOSE_BUTTON": sent to the pane's frame (lParam = the pane) before a close
// button hides the pane; a nonzero answer means the frame handled it.
UINT KvoGetPressCloseButtonMessage();
