// The framework's in-place frame and the wrapper of the container's frame: while a server
// built on the framework is active in place, its bars dock on the container's frame through
// CKvoPOleCntrFrameWnd, which carries a dock manager of its own.
//
// One in-place frame is the active one per process (GetActiveInPlaceFrame); each remembers the
// one that was active before it, so that deactivating the second of two frames activated one
// after the other makes the first the active one again.
#pragma once
#include <windows.h>
#include "platform/OleIPFrame.h"
#include "uiframework/DockManager.h"
#include "uiframework/FrameImpl.h"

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
    virtual BOOL OnShowCustomizePane(CWnd*, UINT) { return TRUE; }
    virtual void OnClosePopupMenu(CWnd*) { m_dockManager.OnBarsMenuClosed(); }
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

    // The active in-place frame; null when none is.
    static CFrameWnd* GetActiveInPlaceFrame() { return s_pActiveFrame; }
    HWND GetPreviousActiveFrame() const { return m_hwndLastActiveFrame; }

    CKvoPFrameImpl m_Impl{this};

protected:
    // No placement is restored for an in-place frame.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    // This frame stops being the active one: the one before it (when it still lives) takes over.
    void RestorePreviousActiveFrame();
    // Whether deactivation also runs the frame implementation object's deactivation while the
    // toolbars are being customized.
    virtual BOOL DeactivatesWhileCustomizing() const { return FALSE; }

    CKvoPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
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
    // Asks the server to renegotiate its border space on the container's frame.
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

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CKvoPDockManager m_dockManager;
};
