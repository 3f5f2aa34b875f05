// CKvoPTabWnd: the concrete tab window: the strip's geometry in eight styles (flat, 3D and
// slanted variants), every tab's rectangle, shrinking tabs that do not fit (or scrolling
// them), activation, painting through the active look, and keyboard switching with
// Ctrl+PgUp and Ctrl+PgDn. The flat style with a shared scroll bar shows the active window's
// horizontal scroll bar in the strip, beside the tabs, with a splitter between them.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Gdi.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/controls/Button.h"
#include "uiframework/looks/VisualManager.h"

// One of the small buttons of a tab strip (scroll, first, last, close): background and
// border come from the look, the face is a menu glyph.
class CKvoPTabButton : public CKvoPButton {
public:
    int m_nGlyph = -1;
    int m_nGlyphDisabled = -1;
    int m_nTint = 0;

protected:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
};

// The registered messages a tab window sends its parent while a group edge or, in MDI tab
// groups, a tab is dragged.
struct KvoTabDragMessages {
    UINT getDragBounds;      // "KvoM_GETDRAGBOUNDS": wParam tab window, lParam RECT* to fill (screen)
    UINT dragComplete;       // "KvoM_ON_DRAGCOMPLETE": wParam tab window, lParam new RECT* (screen)
    UINT tabGroupMouseMove;  // "KvoM_ON_TABGROUPMOUSEMOVE": wParam key flags, lParam client point
    UINT moveTabComplete;    // "KvoM_ON_MOVETABCOMPLETE": wParam tab window, lParam client point
    UINT cancelTabMove;      // "KvoM_ON_CANCELTABMOVE"
};
const KvoTabDragMessages& KvoGetTabDragMessages();

class CKvoPTabWnd : public CKvoPBaseTabWnd {
    DECLARE_DYNCREATE(CKvoPTabWnd)
public:
    enum Style {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3,
        STYLE_3D_ONENOTE = 4,
        STYLE_3D_VS2005 = 5,
        STYLE_3D_ROUNDED = 6,
        STYLE_3D_ROUNDED_SCROLL = 7,
    };
    static constexpr int TAB_TEXT_MARGIN = 4;
    static constexpr int TAB_IMAGE_MARGIN = 4;

    CKvoPTabWnd();
    ~CKvoPTabWnd() override = default;

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
                BOOL bCloseBtn = FALSE);
    void ModifyTabStyle(Style style);

    // --- Geometry ---
    BOOL IsPtInTabArea(CPoint point) const override { return m_rectTabsArea.PtInRect(point); }
    void GetTabsRect(CRect& rect) const override { rect = m_rectTabsArea; }
    void GetWndArea(CRect& rect) const { rect = m_rectWndArea; }
    BOOL SetImageList(HIMAGELIST hImageList) override;
    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255)) override;
    void SetTabsHeight() override;
    // 0 while the strip is hidden (one tab with hide single tab, none with hide when empty).
    int GetTabsHeight() const override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int iTab) override;
    int GetTabFromPoint(CPoint& pt) const override;
    BOOL EnsureVisible(int iTab) override;
    CWnd* FindTargetWnd(const CPoint& pt) override;
    void SwapTabs(int nFisrtTabID, int nSecondTabID) override;
    void MoveTab(int nSource, int nDest) override;
    BOOL IsFlatTab() const override { return m_bFlat; }
    BOOL IsTabStyle4() const override { return m_bIsStyle4; }
    BOOL IsTabStyle5() const override { return m_bIsStyle5; }
    BOOL IsTabStyle6Or7() const override { return m_bIsStyle6Or7; }
    BOOL IsFlatFrame() const override { return m_bFlatFrame; }
    int GetFirstShownTab() const override { return m_nFirstVisibleTab; }
    void HideSingleTab(BOOL bHide = TRUE) override;
    BOOL IsSlanted() const { return m_bIsStyle4 || m_bIsStyle5 || m_bIsStyle6Or7; }

    virtual void AdjustTabs();
    virtual void AdjustTabsScroll();
    // Shows a menu of all visible tabs at a screen point (needs the context-menu manager).
    virtual void ShowTabsMenu(CPoint point);

    void HideNoTabs(BOOL bHide = TRUE);
    // A 5-pixel strip at the right edge (1) or the bottom edge (2) lets the user resize the
    // tab window; 0 turns it off. The parent gives the bounds ("KvoM_GETDRAGBOUNDS") and
    // hears the new rectangle ("KvoM_ON_DRAGCOMPLETE").
    void SetResizeMode(int nResizeEdge);
    CRect GetResizeStrip() const { return m_rectResize; }
    int GetResizeMode() const { return m_nResizeEdge; }
    BOOL IsResizing() const { return m_bResize; }
    CRect GetResizeDragRect() const { return m_rectResizeDrag; }
    void SetActiveTabBoldFont(BOOL bIsBold = TRUE);
    // A tab group of MDI tabs: the parent is the MDI frame's client area. Such a window
    // reports drags of its tabs to the parent and activates the MDI child of a clicked tab.
    BOOL IsMDITab() const;
    // The active MDI tab group draws its active tab bold; the others do not.
    void SetIsActiveInMDITabGroup(BOOL bActive) { m_bIsActiveInMDITabGroup = bActive; }
    BOOL IsActiveInMDITabGroup() const { return m_bIsActiveInMDITabGroup; }
    // Activates the tab's MDI child through the parent MDI client (-1: the active tab).
    void ActivateMDIChild(int iTab = -1);
    void SetDrawFrame(BOOL bDraw = TRUE) { m_bDrawFrame = bDraw; }
    void EnableTabsMenu(BOOL bEnable = TRUE);
    int GetScrollOffset() const { return m_nTabsHorzOffset; }
    void SetScrollOffset(int nOffset);
    int GetMaxScrollOffset() const { return m_nTabsHorzOffsetMax; }
    // The text of a tab's item in the tabs menu: every single "&" doubled, "&&" kept.
    static CString MenuItemText(const CString& label);

    // Ctrl+PgUp and Ctrl+PgDn switch to the previous and next visible tab (wrapping).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bScroll = FALSE;  // the strip scrolls instead of shrinking its tabs

    // --- The shared scroll bar (flat style 2) ---
    // Takes the active window's horizontal scroll range, page and position (or those given),
    // and hides the window's own bar; disabled when the window has nothing to scroll.
    void SyncScrollBar(const SCROLLINFO* pScrollInfo = nullptr);
    void AdjustWndScroll();
    HWND GetSharedScrollBar() const { return m_hWndScroll; }
    CRect GetScrollBarSplitter() const { return m_rectTabSplitter; }
    int GetScrollBarWidth() const { return m_nHorzScrollWidth; }
    BOOL IsTrackingSplitter() const { return m_bTrackSplitter; }

    // The strip's buttons (null when the style has none).
    CKvoPTabButton* GetScrollLeftButton() { return m_bScroll ? &m_btnScrollLeft : nullptr; }
    CKvoPTabButton* GetScrollRightButton() { return m_bScroll ? &m_btnScrollRight : nullptr; }
    CKvoPTabButton* GetCloseButton() { return m_bScroll ? &m_btnClose : nullptr; }
    // Does what a click on the button does.
    void OnButton(CKvoPTabButton* pButton);
    // Glyphs, tints and repeat of the strip buttons for the current style and menu mode.
    void SetScrollButtonImages();
    // The tabs-menu button's glyph while tabs are hidden: the glyph strip has no such cell,
    // so the button then shows no glyph.
    static constexpr int kTabsHiddenGlyph = 33;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void HideWndScrollBar();
    void StopSplitterTracking();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    void StopResize(BOOL bCancel);
    void DrawResizeDragRect(const CRect* pNew, const CRect* pOld);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateScrollButtons();
    void RepositionButtons(int x, int y, int size, BOOL bHide);
    // The facts the look reads while it paints a tab.
    KvoTabFacts TabFacts(int iTab) const;
    // What the looks read of the window itself, for the strip and frame painters.
    KvoTabFacts WindowFacts() const;
    void DrawTab(CDC* pDC, int iTab, BOOL bActive);

    BOOL m_bFlat = FALSE;
    BOOL m_bIsStyle4 = FALSE, m_bIsStyle5 = FALSE, m_bIsStyle6Or7 = FALSE;
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    int m_nFirstVisibleTab = 0;
    BOOL m_bFlatFrame = TRUE;
    BOOL m_bResizeTabWindows = TRUE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bIsActiveTabBold = FALSE;
    BOOL m_bIsActiveInMDITabGroup = FALSE;
    BOOL m_bTabsMenu = FALSE;
    BOOL m_bHiddenTabs = FALSE;
    int m_nTabMaxWidth = 0;
    CFont m_fntTabs, m_fntTabsBold;
    CKvoPTabButton m_btnScrollLeft, m_btnScrollRight, m_btnScrollFirst, m_btnScrollLast, m_btnClose;
    std::vector<CKvoPTabButton*> m_lstButtons;  // in creation order
    int m_nResizeEdge = 0;
    CRect m_rectResize;
    CRect m_rectResizeDrag;
    CRect m_rectResizeBounds;
    BOOL m_bResize = FALSE;
    HWND m_hWndScroll = nullptr;  // the shared scroll bar
    int m_nHorzScrollWidth = 0;
    int m_nScrollBarRight = 0;  // right end available to the shared scroll bar
    CRect m_rectTabSplitter;
    BOOL m_bTrackSplitter = FALSE;

    DECLARE_MESSAGE_MAP()
};
