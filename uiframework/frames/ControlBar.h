// CKvoPControlBar: a bar that docks in dock-bar rows (toolbars, the menu bar) or floats
// alone in a mini frame; the base of docking panes too. It keeps its full
// ("virtual") rectangle so that a row can shrink it and give the length back, drags itself
// in immediate mode (the window follows the mouse) or standard mode (an outline follows),
// finds the dock bar under the cursor, docks, and remembers its recent places.
#pragma once
#include <windows.h>
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/DockingUtilities.h"

class CKvoPControlBar : public CKvoPBaseControlBar {
    DECLARE_DYNAMIC(CKvoPControlBar)
public:
    CKvoPControlBar() = default;
    ~CKvoPControlBar() override = default;

    virtual BOOL GetDragModeFlag() const { return m_bDragMode; }
    virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
    virtual int GetResizeStep() const { return 10; }
    virtual int GetRowPreference() const { return -1; }
    // How much the bar is short of its full length (0 when it is at least that long).
    virtual int GetAvailableExpandSize() const;
    // Current length less the minimum length.
    virtual int GetAvailableStretchSize() const;
    virtual BOOL IsRowFlagClear() const { return !m_bRowFlag; }
    void CopyState(CKvoPBaseControlBar* pOrgBar) override;
    // The recent dock record "<path>KvoPControlBar-<id>[<sub id>]" of the "KvoControlBars"
    // section ("ID", "RectRecentFloat", "RectRecentDocked", "RecentFrameAlignment",
    // "RecentRowIndex", "IsFloating", "MRUWidth", "PinState"), then the visibility record.
    // A dock key that cannot be read answers FALSE and leaves the visibility as it was.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // While a saved layout is re-created: the floating state last loaded or saved.
    BOOL IsFloating() const override;
    BOOL GetRecentFloatingState() const { return m_bRecentFloatingState; }
    virtual BOOL IsListedInBarsMenu() const { return TRUE; }
    virtual void GetBarText(CString& strText) const;
    virtual void SetActiveInGroup(BOOL bActive) { m_bActiveInGroup = bActive; }
    virtual void SetRowFlag(BOOL bFlag) { m_bRowFlag = bFlag; }
    virtual BOOL GetRowFlag() const { return m_bRowFlag; }
    virtual void AttachToDockBar(CKvoPDockBar* pDockBar, int nMethod);
    virtual BOOL DockToBarByMouse(CKvoPDockBar* pDockBar) {
        return DockToBar((CKvoPBaseControlBar*)pDockBar, nullptr, KvoDockByMouse);
    }
    virtual CSize CalcSizeForRow(BOOL) { return CSize(0, 0); }
    // Moves the window to the rectangle (parent coordinates); a side below the minimum is
    // raised to it unless bKeepTooSmall. Answers the width and height changes.
    virtual CSize ResizeToRect(CRect rect, BOOL bKeepTooSmall = FALSE);
    // Moves the right (bottom) edge by delta, limited to what the bar may grow or shrink;
    // answers the delta applied.
    virtual int StretchBar(int nDelta, HDWP& hdwp);
    int StretchBar(int nDelta) {
        HDWP none = nullptr;
        return StretchBar(nDelta, none);
    }
    // The bar that docked at the drop point and whether one did; the base docks nothing.
    virtual CKvoPBaseControlBar* DockAtDropPoint(BOOL& bDocked) {
        bDocked = FALSE;
        return this;
    }
    // TRUE when the bar should leave its dock bar (or, floating, join pDockBar).
    virtual BOOL FindDockBarUnderCursor(int nSensitivity, CKvoPDockBar*& pDockBar);
    virtual BOOL DockAtRecentPos(CKvoPDockManager* pManager);
    // Docks the bar (by the mouse) onto another dock bar under the cursor that takes it;
    // FALSE when there is none or Ctrl is held.
    BOOL DockIntoBarUnderCursor();
    virtual void EndDrag();
    virtual BOOL OnBeforeFloat(CRect&, int) { return TRUE; }
    virtual void OnAfterFloat();
    virtual BOOL Create(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        DWORD dwKvoStyle = KvoBarAll);
    BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, DWORD dwKvoStyle = KvoBarAll,
                  CCreateContext* pContext = nullptr) override;
    virtual CSize CalcResize(CRect rect) const;
    virtual void FitToFixedLayout(BOOL bNotify);
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual void ToggleAutoHide() {}
    // A floating bar's frame closes (when it may); a docked bar is left as it is.
    virtual void OnPressCloseButton();

    // --- The bar's own context menu (ControlBarMenu.cpp) ---
    // Its commands and the framework strings of their texts.
    static constexpr UINT kMenuFloat = (UINT)-102, kMenuDock = (UINT)-103, kMenuAutoHide = (UINT)-104,
                          kMenuHide = (UINT)-105;
    static constexpr UINT kIdsMenuFloat = 17039, kIdsMenuDock = 17040, kIdsMenuAutoHide = 17041, kIdsMenuHide = 17042;
    // Float, dock, auto-hide and hide at a screen point, each enabled and checked by the bar's
    // state, tracked through the context-menu manager; FALSE (nothing shown) without that
    // manager or for a bar that may neither dock nor float.
    virtual BOOL OnShowControlBarMenu(CPoint point);
    // The menu is about to show: FALSE cancels it.
    virtual BOOL OnBeforeShowControlBarMenu(HMENU) { return TRUE; }
    // A command was chosen: FALSE keeps its own action from running.
    virtual BOOL OnControlBarMenuCommand(UINT) { return TRUE; }
    // The menu with its items' states, as OnShowControlBarMenu shows it; the caller destroys it.
    HMENU BuildControlBarMenu();
    // Carries out a command of the menu.
    void RunControlBarMenuCommand(UINT nID);
    virtual BOOL OnBeforeDock(CKvoPBaseControlBar**, CRect*, int) { return TRUE; }
    virtual void OnAfterDock(CKvoPBaseControlBar*, CRect*, int) {}
    virtual void OnBeforeStretch(int&) {}
    virtual void OnAfterStretch(int) {}
    virtual void ChangeParent(CWnd* pNewParent, int nMethod);
    virtual void SetDragModeFlag(BOOL bFlag) { m_bDragMode = bFlag; }
    virtual BOOL Dock(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod);
    virtual BOOL EnterDragMode(BOOL bChangeHotPoint);
    virtual void StoreRecentDockInfo();
    virtual BOOL EnterDragModeDefault() { return EnterDragMode(FALSE); }

    // Base operations this class gives its own answer.
    BOOL IsTabbed() const override;
    BOOL CanBeDocked(CKvoPBaseControlBar* pDockBar) const override;
    BOOL DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    // Moves the bar into a new floating frame at rect (screen coordinates, kept on the
    // monitor). TRUE also when the bar may not float or is already floating (nothing
    // changes); FALSE when no floating frame could be made (the bar keeps its place).
    BOOL FloatControlBar(CRect rect, int nMethod = KvoDockByMenu, bool bShow = true) override;
    CKvoPMiniFrameWnd* CreateFloatingFrame(CRect rect) override;
    // A floating frame of that class (a kind of CKvoPMiniFrameWnd) over the dock site, titled
    // as the bar; null when it cannot be made.
    CKvoPMiniFrameWnd* CreateFloatingFrameOf(CRuntimeClass* pFrameClass, CRect rect);
    void RecalcLayout() override;
    void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    void OnAfterChangeParent(CWnd* pWndOldParent) override;
    void UndockControlBar(BOOL bDelay = FALSE) override;
    BOOL DocksToFrameEdge() const override { return FALSE; }

    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    // Shrinks the rectangle by the borders (and the gripper of a docked bar).
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Moves the window across rows and the virtual rectangle with it.
    void MoveByAlignment(DWORD dwAlignment, int nOffset);
    // TRUE when the point lies before the bar's start along its dock bar (always without one).
    BOOL IsLeftOf(CPoint pt, BOOL bWindowCoords = TRUE) const;
    void UpdateVirtualRect();
    void UpdateVirtualRect(CSize sizeNew);
    void UpdateVirtualRect(CPoint ptOffset);
    void OffsetVirtualRect(int dx, int dy);
    // In the dock bar's client coordinates (the parent's).
    CRect GetVirtualRectClient() const { return m_rectVirtual; }
    // In screen coordinates.
    void GetVirtualRect(CRect& rect) const;

    CKvoPRecentPlacement& RecentPlacement() { return m_recentDockInfo; }
    const CKvoPDragOutline& DragOutline() const { return m_dragOutline; }
    BOOL IsDragging() const { return m_bCaptured; }
    CPoint GetGrabPoint() const { return m_ptHot; }
    void SetGrabPoint(CPoint pt) { m_ptHot = pt; }

    // The row's work rectangle while lengths are redistributed.
    CRect m_rectWork;
    BOOL m_bFirstInGroup = TRUE, m_bLastInGroup = TRUE, m_bActiveInGroup = TRUE;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    // Ends a drag without docking or floating.
    void CancelDrag();

    int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 2, m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;
    int m_nMRUWidth = 32767;
    CRect m_rectVirtual;  // parent client coordinates
    CRect m_rectDrag;
    BOOL m_bCaptured = FALSE;
    UINT m_nID = 0;
    BOOL m_bDragEnded = FALSE;
    BOOL m_bDragMode = FALSE;
    CKvoPDragOutline m_dragOutline;
    BOOL m_bRowFlag = FALSE;
    int m_nPinState = 0;
    CSize m_sizeMin{1, 1};
    CKvoPRecentPlacement m_recentDockInfo;
    BOOL m_bRecentFloatingState = FALSE;
    CPoint m_ptHot;
    CPoint m_ptClientHotSpot;
    CPoint m_ptLast;

    DECLARE_MESSAGE_MAP()
};
