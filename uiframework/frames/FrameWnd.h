// CKvoPFrameWnd: the framework's single-document frame. It owns a dock manager, lets the
// dock manager lay out its docked bars and puts its client pane (AFX_IDW_PANE_FIRST) in the
// rectangle the bars leave free. Docking requests of the bars inside it go to the dock
// manager through it.
//
// Hooks that the menu and toolbar machinery ask of the frame are virtual with fixed
// defaults (see each); derived frames override them.
#pragma once
#include <windows.h>
#include "platform/Frame.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FullScreenState.h"

class CKvoPBaseControlBar;
class CKvoPDockingControlBar;

class CKvoPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CKvoPFrameWnd)
public:
    CKvoPFrameWnd() = default;
    ~CKvoPFrameWnd() override = default;

    // --- Hooks, in their fixed order ---
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }
    virtual void AdjustClientArea();
    virtual CObject* GetActiveOleItem() { return nullptr; }
    virtual BOOL OnShowPopupMenu(CWnd*) { return TRUE; }
    // Adds the toolbar's missing original buttons to its add-or-remove-buttons menu.
    virtual BOOL OnShowCustomizePane(CWnd* pMenuPopup, UINT uiToolbarID);
    virtual void OnClosePopupMenu(CWnd*) {}
    virtual BOOL OnDrawMenuImage(CDC*, CObject*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject*, void*) { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CObject*, CString&) { return FALSE; }
    virtual void OnDrawMenuLogo(CDC*, CWnd*, const CRect&) {}
    virtual BOOL OnTearOffMenu(CWnd*, CWnd*) { return TRUE; }
    virtual void ShowAllBars(BOOL bShow = TRUE);
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CKvoPDockingControlBar*) { return TRUE; }

    // --- Docking, forwarded to the dock manager ---
    BOOL EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); }
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) {
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    }
    void ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    BOOL AddControlBar(CKvoPBaseControlBar* pBar, BOOL bTail = TRUE) {
        return m_dockManager.AddDockedBar(pBar, bTail, FALSE, FALSE);
    }
    BOOL InsertControlBar(CKvoPBaseControlBar* pBar, CKvoPBaseControlBar* pTarget, BOOL bAfter = TRUE) {
        return m_dockManager.InsertDockedBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBarFromDockManager(CKvoPBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE) {
        m_dockManager.RemoveDockedBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
    }
    CKvoPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType) {
        return m_dockManager.FindBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, nullptr);
    }
    BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
        return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
    }
    CKvoPBaseControlBar* GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }
    CKvoPDockManager* GetDockManager() { return &m_dockManager; }

    // --- Overrides of the frame ---
    // Names the frame's resource to its menu bar and reads the toolbars' stored parameters
    // before the frame is made.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void OnContextHelp() override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

    BOOL IsMinimizedState() const { return m_bIsMinimized; }
    // The frame's full-screen record, held by the frame implementation object.
    CKvoPFullScreenState& FullScreenState() { return m_Impl.GetFullScreenState(); }
    // The frame in print preview under this one (recorded by that frame), or null.
    CFrameWnd* GetPreviewFrame() const { return m_pPrintPreviewFrame; }
    void SetPreviewFrame(CFrameWnd* pFrame) { m_pPrintPreviewFrame = pFrame; }

    // The menu bar, window placement and input filtering while menus are open.
    CKvoPFrameImpl m_Impl{this};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnClose();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnActivateApp(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarPopupMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);
    void OnBarCheckCommand(UINT nID) { OnBarCheck(nID); }

    CKvoPDockManager m_dockManager;
    CKvoPContextHelp m_contextHelp;
    BOOL m_bWasMaximized = FALSE;
    int m_nLastLayoutWidth = -1;  // client width of the last sizing that laid the bars out again
    BOOL m_bIsMinimized = FALSE;
    CFrameWnd* m_pPrintPreviewFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The registered message a bar sends its parent before the bars menu opens
// ("KvoTOOLBAR_POPUPMENU"); answering nonzero lets the menu open.
UINT KvoGetToolbarPopupMenuMessage();
