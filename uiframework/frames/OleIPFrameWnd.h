// The framework's in-place frame and the wrapper of the container's frame: while a server
// built on the framework is active in place, its bars dock on the container's frame through
// CKvoPOleCntrFrameWnd, which carries a dock manager of its own.
//
// One in-place frame is the active one per process (GetActiveInPlaceFrame); each remembers the
// one that was active before it, so that deactivating the second of two frames activated one
// after the other makes the first the active one again. While one is active it stands for the
// top-level frame everywhere the framework looks one up (KvoGetTopFrame, TopFrame.h).
//
// The border space the server's bars take on the container's frame is renegotiated by the
// in-place frame's active document (COleServerDoc::OnResizeBorder) whenever the bars there
// change or the container's frame is resized.
#pragma once
#include <windows.h>
#include "platform/OleIPFrame.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameImpl.h"

class CKvoPBaseControlBar;
class CKvoPDockingControlBar;

class CKvoPOleIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CKvoPOleIPFrameWnd)
public:
    CKvoPOleIPFrameWnd();
    ~CKvoPOleIPFrameWnd() override;

    // --- Hooks, in their fixed order ---
    virtual void ShowAllBars(BOOL bShow = TRUE);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr) { m_dockManager.AdjustDockingLayout(hdwp); }
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }
    virtual BOOL OnShowPopupMenu(CWnd*) { return TRUE; }
    virtual BOOL OnShowCustomizePane(CWnd* pMenuPopup, UINT uiToolbarID);
    virtual void OnClosePopupMenu(CWnd* pMenuPopup);
    virtual BOOL OnDrawMenuImage(CDC*, CObject*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject*, void*) { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CObject*, CString&) { return FALSE; }
    virtual void OnDrawMenuLogo(CDC*, CWnd*, const CRect&) {}
    virtual BOOL OnTearOffMenu(CWnd*, CWnd*) { return TRUE; }
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CKvoPDockingControlBar*) { return TRUE; }

    // --- Docking, forwarded to the frame's own dock manager ---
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
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) {
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    }
    CKvoPBaseControlBar* GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }
    CKvoPDockManager* GetDockManager() { return &m_dockManager; }

    // --- Overrides ---
    // The container's frame gets a framework wrapper with a dock manager (it keeps 20 pixels
    // free at the bottom of the container's client area); bars created afterwards with it as
    // dock site dock on the container's frame.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // Names the frame's resource to its menu bar and reads the toolbars' stored parameters;
    // no saved placement is restored.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // What the frame's own routing leaves goes to the commands of the bars' context menu.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys (but a plain F1), mouse moves and clicks go to the frame implementation object
    // first; the system keys and the context-menu key are left to the container.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The context-help routine as the frame window runs it; no command of the frame's map
    // starts it.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void OnContextHelp() override;

    // The active in-place frame; null when none is.
    static CFrameWnd* GetActiveInPlaceFrame() { return s_pActiveFrame; }
    HWND GetPreviousActiveFrame() const { return m_hwndLastActiveFrame; }

    CKvoPFrameImpl m_Impl{this};

protected:
    // No placement is restored for an in-place frame.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // An accelerator's command closes an open popup menu instead of running, and runs as a
    // user tool when it is one; in customization mode no command runs.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    // The floating bars and, on the container's frame, its bars get their update-UI too.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarPopupMenu(WPARAM, LPARAM) { return 1; }
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnBarCheck(UINT nID);
    // This frame stops being the active one: the one before it (when it still lives) takes over.
    void RestorePreviousActiveFrame();
    // Whether deactivation also runs the frame implementation object's deactivation while the
    // toolbars are being customized.
    virtual BOOL DeactivatesWhileCustomizing() const { return FALSE; }

    CKvoPDockManager m_dockManager;
    CKvoPContextHelp m_contextHelp;
    HWND m_hwndLastActiveFrame = nullptr;
    static CFrameWnd* s_pActiveFrame;

    DECLARE_MESSAGE_MAP()
};

// The in-place frame of a document-centred server: the same frame, whose deactivation also
// runs while the toolbars are being customized.
class CKvoPOleDocIPFrameWnd : public CKvoPOleIPFrameWnd {
    DECLARE_DYNCREATE(CKvoPOleDocIPFrameWnd)

protected:
    BOOL DeactivatesWhileCustomizing() const override { return TRUE; }
};

class CKvoPOleCntrFrameWnd : public COleCntrFrameWnd {
    DECLARE_DYNAMIC(CKvoPOleCntrFrameWnd)
public:
    explicit CKvoPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    // The framework bars on the container's window are destroyed; the container's own windows
    // stay.
    ~CKvoPOleCntrFrameWnd() override;

    virtual void ShowAllBars(BOOL bShow = TRUE);
    // Asks the in-place frame's document to renegotiate the server's border space on the
    // container's frame.
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

    BOOL AddControlBar(CKvoPBaseControlBar* pBar, BOOL bTail = TRUE) {
        return m_dockManager.AddDockedBar(pBar, bTail, FALSE, FALSE);
    }
    BOOL InsertControlBar(CKvoPBaseControlBar* pBar, CKvoPBaseControlBar* pTarget, BOOL bAfter = TRUE) {
        return m_dockManager.InsertDockedBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBarFromDockManager(CKvoPBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE);
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CKvoPDockManager* GetDockManager() { return &m_dockManager; }
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // borderGet: the rectangle the docked bars leave free.
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    // Brings the bars on the container's frame (docked and floating) up to date.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    CKvoPDockManager m_dockManager;

    DECLARE_MESSAGE_MAP()
};
