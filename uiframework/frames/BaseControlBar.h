// CKvoPBaseControlBar: the root of every window that takes part in docking (dock bars,
// sliders, control bars, docking panes). It holds how the bar docks (bar style with its
// alignment, the alignments it may dock to, its permission flags, its docking mode), where
// it is (dock site, dock bar, row), paints its background through the active look and
// forwards registration and layout requests to the dock manager of its dock site.
//
// A bar without a dock site (in a dialog) can be shown, moved and painted; every dock-manager
// request is then a no-op.
#pragma once
#include <windows.h>
#include "platform/Frame.h"
#include "uiframework/frames/DockingDefs.h"

class CKvoPDockBar;
class CKvoPDockBarRow;
class CKvoPDockManager;
class CKvoPMiniFrameWnd;

class CKvoPBaseControlBar : public CWnd {
    DECLARE_DYNAMIC(CKvoPBaseControlBar)
public:
    CKvoPBaseControlBar() = default;

    // --- Queries ---
    virtual BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // FALSE only while the bar sits in a floating frame.
    virtual BOOL IsDocked() const;
    // TRUE while the bar is a tab of a tab window.
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const { return !IsDocked(); }
    // TRUE for bars that dock to the frame's edge themselves (panes, dock bars); control
    // bars answer FALSE and dock into dock-bar rows.
    virtual BOOL DocksToFrameEdge() const { return TRUE; }
    // While a saved layout is restored the remembered state; else the WS_VISIBLE bit.
    virtual BOOL IsVisible() const;
    virtual BOOL CanBeTornOff() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CKvoPBaseControlBar*) const { return FALSE; }
    virtual BOOL CanBeDocked(CKvoPBaseControlBar*) const { return FALSE; }
    virtual BOOL CanBeAttached() const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual CFrameWnd* GetDockSite();
    virtual CKvoPDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    virtual BOOL IsRestoredFromRegistry() const { return m_bIsRestoredFromRegistry; }
    virtual void SetRestoredFromRegistry(BOOL bState) { m_bIsRestoredFromRegistry = bState; }
    // The bar's own mode, else the process default.
    virtual int GetDockingMode() const;
    virtual DWORD GetBarStyle() const { return m_dwStyle; }
    virtual DWORD GetKvoStyle() const { return m_dwKvoStyle; }
    virtual BOOL CanBeClosed() const { return (m_dwKvoStyle & KvoBarCanClose) != 0; }
    virtual BOOL CanFloat() const { return (m_dwKvoStyle & KvoBarCanFloat) != 0; }
    virtual BOOL CanBeResized() const { return (m_dwKvoStyle & KvoBarCanResize) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwKvoStyle & KvoBarCanAutoHide) != 0; }
    virtual BOOL CanFocus() const { return TRUE; }
    // The window's icon (WM_GETICON), or null.
    virtual HICON GetIcon(BOOL bBig = TRUE) const;

    // --- Settings ---
    // Replaces bits 12-15 of the bar style only.
    virtual void SetCurrentAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwNewStyle) { m_dwStyle = dwNewStyle; }
    virtual void SetKvoStyle(DWORD dwNewStyle) { m_dwKvoStyle = dwNewStyle; }
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment & CBRS_ALIGN_ANY; }
    virtual void EnableGripper(BOOL) {}
    void SetDockingMode(int nMode) { m_nDockingMode = nMode; }
    void SetDockSite(CFrameWnd* pFrame) { m_pDockSite = pFrame; }
    void SetParentDockBar(CKvoPDockBar* pBar) { m_pParentDockBar = pBar; }
    CKvoPDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CKvoPDockBarRow* pRow) { m_pDockBarRow = pRow; }

    // --- Docking (hooks with fixed defaults) ---
    virtual BOOL DockToBar(CKvoPBaseControlBar*, LPCRECT, int /*KvoDockMethod*/) { return FALSE; }
    // The base bar cannot float: it fails and changes nothing (control bars float).
    virtual BOOL FloatControlBar(CRect, int /*KvoDockMethod*/ = KvoDockByMenu, bool /*bShow*/ = true) { return FALSE; }
    virtual BOOL DockToFrameWindow(DWORD, LPCRECT = nullptr, int = KvoDockByRect, CKvoPBaseControlBar* = nullptr,
                                   int = -1, BOOL = FALSE) {
        return FALSE;
    }
    virtual CSize CalcSizeHook(BOOL, BOOL) { return CSize(0, 0); }
    virtual void AdjustLayout() {}
    virtual void RecalcLayout() {}
    virtual CKvoPMiniFrameWnd* CreateFloatingFrame(CRect) { return nullptr; }
    virtual void OnBeforeChangeParent(CWnd*, BOOL = FALSE) {}
    virtual void OnAfterChangeParent(CWnd*) {}
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // The floating frame the bar sits in, or null.
    virtual CKvoPMiniFrameWnd* GetParentMiniFrame(BOOL = FALSE) const;
    // Moves the window (through hdwp when given); nothing happens when it is already there.
    virtual HDWP MoveWindow(CRect& rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
    virtual HDWP SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                              HDWP hdwp = nullptr);
    virtual void CopyState(CKvoPBaseControlBar* pOrgBar);
    // The visibility record "<path>KvoPBaseControlBar-<id>[<sub id>]" ("IsVisible") of the
    // "KvoPBaseControlBars" section; id -1 is the window's control id. Loading answers FALSE
    // when the key cannot be opened and then changes nothing; it sets the recent visible
    // state and marks the bar restored. Saving always answers TRUE.
    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    // The start of every bar's archive record: the alignment bits and the visible flag.
    void Serialize(CArchive& ar) override;
    virtual void UndockControlBar(BOOL = FALSE) {}
    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
    virtual void OnBarContextMenu(CWnd* pParentFrame, CPoint point);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwKvoStyle = KvoBarAll,
                          CCreateContext* pContext = nullptr);
    // (32767, 0) stretched horizontally, (0, 32767) stretched vertically, else (0, 0).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    // Inside a floating frame the frame lays out; else the dock site's docking layout.
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);

    // --- Dock-manager requests (no-ops without a dock site) ---
    void RegisterWithDockManager();
    void RemoveFromDockManager(BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
    CKvoPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar, CRuntimeClass* pRTCBarType,
                                             const CKvoPBaseControlBar* pExclude = nullptr);
    BOOL InsertControlBar(CKvoPBaseControlBar* pControlBar, CKvoPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void DockToDefaultPlace();
    // The dock manager of the dock site, or null.
    CKvoPDockManager* GetDockManager();

    // The facts the look's painters read.
    KvoBarFacts GetFacts() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Process-wide: TRUE while a saved layout is re-created.
    static BOOL s_bLayoutRestoring;
    // Process-wide: set when a bar without a frame found a dialog parent.
    static BOOL s_bHostedOutsideFrame;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);

    DWORD m_dwEnabledAlignment = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwKvoStyle = 0;
    BOOL m_bRecentVisibleState = FALSE;
    BOOL m_bIsRestoredFromRegistry = FALSE;
    CKvoPDockBar* m_pParentDockBar = nullptr;
    CKvoPDockBarRow* m_pDockBarRow = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    int m_nDockingMode = 0;
    BOOL m_bDialogParent = FALSE;
    // When set (by a derived bar before creation), the window is built from this dialog
    // template of the resource module, as a child with the creation style; its size then is
    // the template's.
    LPCWSTR m_lpszBarTemplateName = nullptr;
    CSize m_sizeDialog;

    DECLARE_MESSAGE_MAP()
};
