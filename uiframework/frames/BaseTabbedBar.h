// CKvoPBaseTabbedBar: a docking pane whose whole client area is a tab window holding other
// panes as tabs. It docks, floats and saves like any pane and hands its members back when
// they are dragged out, floated, docked to their recent places or auto-hidden. The concrete
// class makes the tab window (CKvoPTabbedControlBar).
//
// Members stay owned by whoever created them: the tab window never destroys them, and each
// member removes its tab when it is destroyed.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/DockingControlBar.h"

class CKvoPBaseTabWnd;

class CKvoPBaseTabbedBar : public CKvoPDockingControlBar {
    DECLARE_DYNAMIC(CKvoPBaseTabbedBar)
public:
    explicit CKvoPBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CKvoPBaseTabbedBar() override;

    virtual CKvoPBaseTabWnd* GetTabControl() const { return m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    // TRUE: an emptied tabbed pane is destroyed rather than hidden.
    virtual BOOL DestroyWhenEmpty() const { return TRUE; }
    // Adds a window as a tab. Another tabbed pane gives all its members instead (each keeps
    // its visible and detachable flags) and is destroyed; that answers FALSE.
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    // Takes the tab out and floats its pane at its recent floating place (method 2 may
    // dock it back into its recent multi-pane frame instead). FALSE for a window that is
    // not a control bar; then nothing changes.
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE);
    virtual BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE);
    // Removes the window's tab. FALSE when it had none, or when the emptied pane was
    // destroyed (then this object may be gone).
    virtual BOOL RemoveControlBar(CWnd* pBar);
    virtual BOOL ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindBarByID(UINT uBarID);
    // With bUnwrap, the window inside a wrapper pane.
    virtual CWnd* GetTabWnd(int nTab, BOOL bUnwrap = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual void ApplyRestoredTabInfo(BOOL bReorder = FALSE);
    virtual void SerializeTabWindow(CArchive& ar);
    // Storing only: int32 tab count, then the control id of each tab's window.
    virtual void SaveSiblingBarIDs(CArchive& ar);
    virtual void SetCaptionFollowsTab(BOOL bFlag) { m_bCaptionFollowsTab = bFlag; }
    virtual BOOL IsCaptionFollowsTab() const { return m_bCaptionFollowsTab; }
    virtual void OnActiveTabChanged(int) {}
    // Loading only: appends the ids SaveSiblingBarIDs wrote. Throws on short data.
    static void LoadSiblingBarIDs(CArchive& ar, std::vector<UINT>& ids);

    void Serialize(CArchive& ar) override;
    HICON GetIcon(BOOL bBig = TRUE) const override;
    BOOL FloatControlBar(CRect rect, int nMethod = KvoDockByMenu, bool bShow = true) override;
    void RecalcLayout() override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL Dock(CKvoPBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) override;
    void StoreRecentDockInfo() override;
    // Entering: every visible detachable member auto-hides on its own strip, the strips
    // forming one group; the tabbed pane keeps the rest (and auto-hides with them when one of
    // them is visible). Answers the last strip involved.
    CKvoPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CKvoPAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                          BOOL bUseTimer = TRUE) override;

    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    // Before creation: the object deletes itself after its window is destroyed.
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }
    // The member panes in tab order.
    std::vector<CKvoPBaseControlBar*> Members() const;

protected:
    // A tab double-clicked out of this tabbed pane: back to its docked place when this pane
    // floats in a group frame, else into the group frame it last left; FALSE otherwise.
    BOOL DockTabBack(CKvoPDockingControlBar* pPane);

    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    // A member leaves the tab window for pNewParent (gripper on, tab-related place stored).
    void TakeOutMember(int iTab, CKvoPDockingControlBar* pMember);

    BOOL m_bAutoDestroy;
    CKvoPBaseTabWnd* m_pTabWnd = nullptr;
    BOOL m_bCaptionFollowsTab = TRUE;

    DECLARE_MESSAGE_MAP()
};
