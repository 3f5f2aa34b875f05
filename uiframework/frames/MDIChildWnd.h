// CKvoPMDIChildWnd: the framework's document child frame inside a CKvoPMDIFrameWnd. It tells
// the frame's client area its tab text and icon, keeps its tab in step with its text, icon
// and activation, and has a dock manager of its own for bars docked inside it (those never
// float).
//
// A child created without WS_SYSMENU (a child meant for tabs) fills the MDI client at once;
// when it gets WS_SYSMENU back it returns to the rectangle it was created with.
#pragma once
#include <windows.h>
#include "platform/Mdi.h"
#include "uiframework/frames/DockManager.h"

class CKvoPBaseControlBar;
class CKvoPMDIFrameWnd;
class CKvoPTabWnd;

class CKvoPMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CKvoPMDIChildWnd)
public:
    CKvoPMDIChildWnd() = default;
    ~CKvoPMDIChildWnd() override = default;

    // --- Hooks, in their fixed order ---
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }
    virtual BOOL GetToolbarButtonToolTipText(CObject*, CString&) { return FALSE; }
    // The label of the child's tab: its window text.
    virtual CString GetFrameText() const;
    // The icon of the child's tab: its small icon, else its class's small icon.
    virtual HICON GetFrameIcon() const;
    virtual BOOL CanShowOnMDITabs() { return TRUE; }
    // Asked by the window list dialog.
    virtual BOOL CanShowOnWindowsList() { return TRUE; }
    virtual BOOL OnQueryChildState() { return FALSE; }
    // The active document's path name; empty without a document.
    virtual CString GetDocumentName(CObject** ppObj);

    // Bars docked inside the child never float.
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL AddControlBar(CKvoPBaseControlBar* pBar, BOOL bTail = TRUE) {
        return m_dockManager.AddDockedBar(pBar, bTail, FALSE, FALSE);
    }
    CKvoPDockManager* GetDockManager() { return &m_dockManager; }
    CKvoPMDIFrameWnd* GetKvoMDIFrame() const { return m_pMDIFrame; }
    CKvoPTabWnd* GetRelatedTabGroup() const { return m_pRelatedTabGroup; }
    void SetRelatedTabGroup(CKvoPTabWnd* pWnd) { m_pRelatedTabGroup = pWnd; }
    // Set while the client area removes this child's tab: sizing is ignored meanwhile.
    BOOL m_bToBeDestroyed = FALSE;
    // The window list dialog leaves this child's document unsaved.
    BOOL m_bDocumentNotToBeSaved = FALSE;
    const CRect& GetNormalRect() const { return m_rectOriginal; }

    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Entering print preview hides the child's bars and records the child as its MDI frame's
    // frame in preview; leaving it shows the bars again.
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // While on, activating a child redraws the MDI client at once (the default).
    static BOOL s_bMDIRedraw;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    // Closing the child during its print preview ends the preview; the child stays.
    void OnClose();
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIActivateKvo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Sizes the child so that its client area fills the MDI client's.
    void FillMDIClient();
    // The frame shows its children in tab groups.
    BOOL InTabGroups() const;
    // Tells the client area to refresh its tabs.
    void RefreshTabs(BOOL bBringActiveIntoView);

    CKvoPTabWnd* m_pRelatedTabGroup = nullptr;
    CKvoPMDIFrameWnd* m_pMDIFrame = nullptr;
    CKvoPDockManager m_dockManager;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    int m_nLastLayoutWidth = -1;  // client width of the last sizing that laid the bars out again
    CRect m_rectOriginal;

    DECLARE_MESSAGE_MAP()
};
