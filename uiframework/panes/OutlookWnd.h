// CKvoPOutlookWnd: the tab window of an outlook bar. Instead of a strip of tabs it shows one
// full-width button per page, in one of two looks chosen by the parent bar:
//
// - stacked: the buttons of the active page and of the pages before it at the top, those of
//   the pages after it at the bottom, the active page between them; two small scroll buttons
//   may stand at the right ends of the buttons around the page;
// - 2003: a caption with the active page's name, the page, a splitter, a stack of as many
//   page buttons as the user chose, and a toolbar with an icon for every page that did not
//   fit, ending in a customize button (show more or fewer buttons, options).
//
// The pages are the base tab window's tabs; the window hides itself in the stacked look when
// no page is visible.
//
// With the animation switched on (EnableAnimation; off by default), a click on a page button in
// the stacked look slides the buttons between the old and the new page over the old page, 30
// pixels a step on a 10 ms timer, before the new page shows; the bar is told
// (CKvoPOutlookBar::OnActivatePage) when such a switch ends.
#pragma once
#include <windows.h>
#include <map>
#include <memory>
#include "platform/OleDragDrop.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/controls/Button.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/ToolBar.h"

class CKvoPOutlookBar;
class CKvoPOutlookWnd;

// The small arrow buttons of outlook windows and outlook panes: a menu glyph on the face of a
// page button.
class CKvoPOutlookScrollButton : public CKvoPButton {
public:
    int m_nGlyph = -1;
    BOOL m_bPageButtonFace = TRUE;  // FALSE: the plain button face (outlook panes)

protected:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
};

// The button at the end of the page toolbar: the customize button's menu followed by show
// more buttons, show fewer buttons and options.
class COutlookCustomizeButton : public CCustomizeButton {
    DECLARE_SERIAL(COutlookCustomizeButton)
public:
    COutlookCustomizeButton() = default;
    HMENU CreateMenu() const override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
};

// The page toolbar of the 2003 look: one check button per page that has no room in the stack.
class COutlookToolBar : public CKvoPToolBar {
public:
    COutlookToolBar() = default;

    // The toolbar keeps no state of its own.
    BOOL LoadState(LPCWSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
    BOOL SaveState(LPCWSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
    // Each page button is checked exactly when its page is active.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const override;
    // Right-aligned buttons that overlap by 2 pixels; the last ones that do not fit move to
    // the customize button's list.
    void AdjustLocations() override;
    // The command of a page button (its click posts it to the outlook window): activates the
    // page and tells the frame. FALSE for a command of no page button.
    BOOL ActivatePageOf(UINT uiCmd);

    // The customize button becomes an outlook customize button, a copy of the one it had.
    void UseOutlookCustomizeButton();
    // The toolbar draws from its own image strip with its own sizes.
    void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }

    std::map<int, int> m_TabButtons;  // button index -> tab index
    CKvoPOutlookWnd* m_pParentBar = nullptr;

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT OnNcCalcSizeOutlook(WPARAM, LPARAM) { return 0; }

    DECLARE_MESSAGE_MAP()
};

class CKvoPOutlookWnd : public CKvoPBaseTabWnd {
    DECLARE_DYNCREATE(CKvoPOutlookWnd)
public:
    CKvoPOutlookWnd();
    ~CKvoPOutlookWnd() override;

    virtual BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);

    // --- the tab window's operations
    BOOL IsPtInTabArea(CPoint point) const override;  // screen coordinates
    void GetTabArea(CRect& rectTop, CRect& rectBottom) const override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int iTab) override;
    BOOL IsTabDetachable(int iTab) const override;
    void OnChangeTabs() override { m_nVisibleButtons = -1; }
    // -1 names the pressed page button.
    int ResolveTabIndex(int iTab) const override { return iTab == -1 ? m_iPressed : iTab; }
    // The parent window when the point (screen) is on no visible page button, else none.
    CWnd* FindTargetWnd(const CPoint& pt) override;

    // --- the 2003 look's stack of buttons
    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    // The user's count may exceed what fits; more and fewer start from the count in use, so
    // that every step shows.
    virtual BOOL CanShowMoreButtons() const { return m_nVisibleButtons < m_nMaxVisibleButtons; }
    virtual BOOL CanShowFewerButtons() const { return GetStackedButtons() > 0; }
    // The number of buttons in the stack now: the user's count cut to what fits.
    int GetStackedButtons() const;
    virtual void ShowOptionsDialog();
    int GetVisibleButtons() const { return m_nVisibleButtons; }
    int GetMaxVisibleButtons() const { return m_nMaxVisibleButtons; }
    // The stacked count as read back from a saved state (-1: all).
    void SetVisibleButtons(int nCount) { m_nVisibleButtons = nCount; }

    // --- the animated page switch
    static void EnableAnimation(BOOL bEnable = TRUE) { s_bAnimation = bEnable; }
    static BOOL IsAnimationEnabled() { return s_bAnimation; }
    static constexpr UINT_PTR kAnimationTimer = 3;
    static constexpr UINT kAnimationDelay = 10;  // ms between steps
    static constexpr int kAnimationStep = 30;    // pixels a step
    BOOL IsAnimating() const { return m_nAnimSteps > 0; }
    // The page being switched to while animating, else -1.
    int GetAnimatedTab() const { return IsAnimating() ? m_iAnimNew : -1; }
    // One step of a running switch (the timer's work); the last step ends the switch.
    void StepAnimation();
    // Ends a running switch at once, the new page showing.
    void FinishAnimation();

    // --- outlook buttons dragged over the page buttons (while customizing): the page under the
    // point is activated; copy with Ctrl, else move. A drop there puts the button at the end of
    // that page when it is an outlook pane; a page of any other kind takes nothing.
    // The tab window's drop target brings these the buttons dragged while customizing.
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
        return OnDragOver(pDataObject, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // The drop with the keys held (Ctrl copies): the effect it had, none when the page cannot
    // take the button.
    virtual DROPEFFECT DropButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);

    // Shows or hides the two scroll buttons (never in the 2003 look).
    void ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown);
    BOOL AreScrollButtonsShown() const { return m_bScrollButtons; }
    CKvoPOutlookScrollButton& GetScrollUpButton() { return m_btnUp; }
    CKvoPOutlookScrollButton& GetScrollDownButton() { return m_btnDown; }

    // TA_LEFT, TA_RIGHT or centred for any other value.
    void SetPageButtonTextAlign(UINT uiAlign);
    // Icons of the page toolbar; a null list takes the tabs' own icons again.
    void SetToolbarImageList(HIMAGELIST hImages);

    BOOL IsMode2003() const;
    CKvoPOutlookBar* GetOutlookBar() const;
    COutlookToolBar& GetPageToolBar() { return m_wndToolBar; }
    CRect GetPageArea() const { return m_rectWndArea; }
    CRect GetCaptionArea() const { return m_rectCaption; }
    CRect GetSplitterArea() const { return m_rectSplitter; }
    BOOL IsSplitterDragging() const { return m_bIsTracking; }
    void SetBorderSize(int nBorderSize) { m_nBorderSize = nBorderSize; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateMoreButtons(CCmdUI* pCmdUI);
    void OnUpdateFewerButtons(CCmdUI* pCmdUI);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    void DrawPageButton(CDC* pDC, int iTab, BOOL bPressed);
    void RebuildToolBar();
    void StopSplitterTracking();
    // Re-runs the layout after a change the user made (the pages keep their scroll positions).
    void UserRelayout();
    // Whether switching to the page should be animated (a click, in the stacked look, when the
    // bar agrees).
    BOOL ShouldAnimate(int iTab) const;
    void StartAnimation(int iTab);
    // Undoes what the animation changed about the window (clipping, the dock manager's layout,
    // the scroll buttons).
    void EndAnimationState();
    // Shows the new page and tells whoever listens: the end of every switch.
    void CompleteSwitch(int iTab, BOOL bAnimated);

    CRect m_rectWndArea;
    CRect m_rectCaption;
    int m_nBorderSize = 0;
    CRect m_rectSplitter;
    BOOL m_bIsTracking = FALSE;
    COutlookToolBar m_wndToolBar;
    int m_nVisibleButtons = -1;
    int m_nMaxVisibleButtons = 0;
    BOOL m_bScrollButtons = FALSE;
    CKvoPOutlookScrollButton m_btnUp;
    CKvoPOutlookScrollButton m_btnDown;
    UINT m_nPageButtonTextAlign = TA_CENTER;
    HIMAGELIST m_hToolbarImages = nullptr;  // not owned
    CSize m_sizeToolbarImage{0, 0};
    BOOL m_bActivatedOnce = FALSE;
    int m_iAnimOld = -1, m_iAnimNew = -1;
    int m_nAnimStep = 0, m_nAnimSteps = 0;
    BOOL m_bAnimLayoutSuspended = FALSE;  // the dock manager's state before the switch
    BOOL m_bAnimScrollButtons = FALSE;
    BOOL m_bAnimUpEnabled = FALSE, m_bAnimDownEnabled = FALSE;

    static BOOL s_bAnimation;

    DECLARE_MESSAGE_MAP()
};
