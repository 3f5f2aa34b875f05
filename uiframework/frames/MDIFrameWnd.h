// CKvoPMDIFrameWnd: the framework's multiple-document frame. Like CKvoPFrameWnd it owns a
// dock manager and a frame implementation object (menu bar, placement, input filtering);
// in addition its client area object subclasses the MDI client and shows MDI tabs on
// request, and its menu bar shows the system-menu icon and the minimize, restore and close
// buttons of a maximized child.
//
// With a menu bar the frame has no Windows menu: a child's menu goes to the menu bar
// (OnSetMenu) instead.
#pragma once
#include <windows.h>
#include "platform/Mdi.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/MainClientAreaWnd.h"

class CKvoPBaseControlBar;
class CKvoPDockingControlBar;
class CKvoPMDIChildWnd;
class CKvoPPopupMenu;

class CKvoPMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CKvoPMDIFrameWnd)
public:
    CKvoPMDIFrameWnd() = default;
    ~CKvoPMDIFrameWnd() override = default;

    // --- Hooks, in their fixed order ---
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }
    virtual BOOL OnShowMDITabContextMenu(CPoint, DWORD, BOOL) { return FALSE; }
    // A child's menu (null: the default menu) goes to the menu bar; FALSE when the frame has
    // no menu bar, so that the MDI client changes the Windows menu itself.
    virtual BOOL OnSetMenu(HMENU hMenu);
    virtual BOOL OnShowPopupMenu(CWnd*) { return TRUE; }
    virtual BOOL OnShowCustomizePane(CWnd*, UINT) { return TRUE; }
    virtual void OnClosePopupMenu(CWnd*) {}
    virtual BOOL OnDrawMenuImage(CDC*, CObject*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject*, void*) { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CObject*, CString&) { return FALSE; }
    // FALSE: the MDI client erases itself.
    virtual BOOL OnEraseMDIClientBackground(CDC*) { return FALSE; }
    virtual void OnDrawMenuLogo(CDC*, CWnd*, const CRect&) {}
    virtual BOOL OnTearOffMenu(CWnd*, CWnd*) { return TRUE; }
    virtual void ShowAllBars(BOOL bShow = TRUE);
    virtual void AdjustClientArea();
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CKvoPDockingControlBar*) { return TRUE; }
    // The client area's saved state under the MDI state id.
    virtual BOOL LoadMDIState(LPCWSTR lpszProfile) { return m_wndClientArea.LoadState(lpszProfile, m_nFrameID); }
    virtual BOOL SaveMDIState(LPCWSTR lpszProfile) { return m_wndClientArea.SaveState(lpszProfile, m_nFrameID); }
    // Re-opens a saved window's document and returns its child; the application decides how
    // (the base opens nothing). pObj is the object GetDocumentName handed over, or null.
    virtual CMDIChildWnd* CreateDocumentWindow(LPCWSTR, CObject*) { return nullptr; }
    // A further window of a document already re-opened: the New Window command, answering the
    // new active child when it is a framework one.
    virtual CMDIChildWnd* CreateNewWindow(LPCWSTR lpszDocName, CObject* pObj);
    virtual CObject* GetActiveOleItem() { return nullptr; }

    // --- MDI tabs ---
    void EnableMDITabs(BOOL bEnable = TRUE, const KvoMDITabParams& params = KvoMDITabParams()) {
        m_wndClientArea.EnableMDITabs(bEnable, params);
    }
    BOOL AreMDITabs() const { return m_wndClientArea.AreMDITabs(); }
    // MDI tab groups: the client area split into tab windows side by side or one above the
    // other; tabs move between them by dragging or through the tab context menu's commands
    // (ids in MDITabIds.h), which this frame runs and greys as the client area allows.
    void EnableMDITabbedGroups(BOOL bEnable = TRUE, const KvoMDITabParams& params = KvoMDITabParams()) {
        m_wndClientArea.EnableMDITabbedGroups(bEnable, params);
    }
    BOOL IsMDITabbedGroup() const { return m_wndClientArea.IsMDITabbedGroup(); }
    CKvoPMainClientAreaWnd& GetClientArea() { return m_wndClientArea; }
    // Tells the menu bar whether the active child is maximized (its buttons follow).
    void UpdateMaximizeMode();
    // A popup menu is about to show: a Window menu gets the child windows' items (and the
    // windows-dialog item); then OnShowPopupMenu decides. FALSE: the popup does not show.
    BOOL ShowPopupMenu(CKvoPPopupMenu* pPopupMenu);
    // Adds an item with this command and text to the Window menu that opens the window list
    // dialog: always, or only once the Window menu has its overflow item.
    void EnableWindowsDialog(UINT uiMenuId, LPCWSTR lpszMenuText, BOOL bShowAlways = FALSE);
    // Runs the window list dialog over this frame.
    void ShowWindowsDialog();

    // --- Docking, forwarded to the dock manager ---
    BOOL EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); }
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) {
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    }
    BOOL AddControlBar(CKvoPBaseControlBar* pBar, BOOL bTail = TRUE) {
        return m_dockManager.AddDockedBar(pBar, bTail, FALSE, FALSE);
    }
    CKvoPBaseControlBar* GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }
    CKvoPDockManager* GetDockManager() { return &m_dockManager; }

    // --- Overrides of the frame ---
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    // Entering print preview hides the bars and the MDI tabs; leaving it shows them again.
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // The frame in print preview under this one (recorded by that frame), or null.
    CFrameWnd* GetPreviewFrame() const { return m_pPrintPreviewFrame; }
    void SetPreviewFrame(CFrameWnd* pFrame) { m_pPrintPreviewFrame = pFrame; }
    // The context-help routine; the Context Help command (ID_CONTEXT_HELP) starts it.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void OnContextHelp() override;

    // The menu bar, window placement and input filtering while menus are open.
    CKvoPFrameImpl m_Impl{this};
    BOOL IsClosing() const { return m_bClosing; }
    HMENU GetWindowMenu() const { return m_hmenuWindow; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // An accelerator's command closes an open popup menu instead of running, and runs as a
    // user tool when it is one; in customization mode no command runs.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnActivateApp(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarPopupMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnBarCheckCommand(UINT nID);
    void OnWindowNewKvo();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnTabGroupCommand(UINT nID);
    void OnUpdateTabGroupCommand(CCmdUI* pCmdUI);

    CKvoPMainClientAreaWnd m_wndClientArea;
    HMENU m_hmenuWindow = nullptr;
    CKvoPDockManager m_dockManager;
    CKvoPContextHelp m_contextHelp;
    BOOL m_bDoSubclass = TRUE;
    UINT m_uiWindowsDlgMenuId = 0;
    CString m_strWindowsDlgMenuText;
    BOOL m_bShowWindowsDlgAlways = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    int m_nFrameID = 0;
    CFrameWnd* m_pPrintPreviewFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};
