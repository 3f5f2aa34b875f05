// CMDIFrameWnd and CMDIChildWnd: a frame whose client pane is the system's MDI client window
// (class "MDICLIENT", child id AFX_IDW_PANE_FIRST, so the frame's layout places it like any
// client pane), and the document frames that live inside that client.
//
// The frame passes what its handlers leave to DefFrameProc and the child to DefMDIChildProc,
// as the system's MDI machinery needs. The frame's Window menu (the pop-up of its menu that
// holds an id from ID_WINDOW_NEW to ID_WINDOW_NEW + 15) gets one item per child, with ids
// from AFX_IDM_FIRST_MDICHILD up. Commands go to the active child first, then to the frame.
//
// A child is created with new and deletes itself when its window goes, like every frame;
// DestroyWindow of a child goes through the MDI client (WM_MDIDESTROY) so that the client
// hears of it. While a child is active the frame shows the child's shared menu
// (m_hMenuShared, not owned by the child), otherwise its own default menu.
#pragma once
#include <windows.h>
#include "platform/Frame.h"

class CMDIChildWnd;

// Commands of the Window menu.
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
// The first id the MDI client gives the Window-menu items of its children; the ninth child's
// item is the overflow item ("More Windows...") once there are more than nine.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    // Creates the MDI client as the frame's client pane; pWindowMenu is the pop-up the client
    // lists its children in (may be null). Called by OnCreateClient.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu);
    // The pop-up of hMenuBar that holds a Window command (ID_WINDOW_NEW .. +15), or null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // --- The MDI client's operations ---
    // The active child (null when there is none or it is no framework child); pbMaximized,
    // when given, tells whether it is maximized.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
    void MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade(int nType = 0) { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0); }
    void MDITile(int nType = MDITILE_HORIZONTAL) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
    void MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
    // Shows hMenu as the frame's menu with hWindowMenu as the pop-up listing the children.
    HMENU MDISetMenu(HMENU hMenu, HMENU hWindowMenu);

    // Opens another window on the active child's document. The base opens none and answers
    // null; applications override it.
    virtual CMDIChildWnd* OnWindowNew() { return nullptr; }

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The MDI system keys (Ctrl+F4, Ctrl+F6) of the active child first, then the frame's.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active child's shared menu, or the frame's default menu, goes up with the Window
    // menu found in it.
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The Window-menu items of the children go to the MDI client, which activates the child.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMDIWindowCmd(UINT nID);
    void OnMDIWindowCmdRange(UINT nID) { OnMDIWindowCmd(nID); }
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnWindowNewCmd() { OnWindowNew(); }

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // Creates the child inside pParentWnd's MDI client; FALSE (and the object deleted) on
    // failure. A null class name takes the framework's frame class.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Creates the child in the main window's MDI client (or pParentWnd's) with the title of the
    // resource id. A child made by a multi-document template (pContext->m_pNewDocTemplate)
    // shows the template's shared menu and uses its accelerators, which stay the template's.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // The frame whose MDI client holds this child.
    CMDIFrameWnd* GetMDIFrame() const;

    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Shows the child (-1: as it is, else the show command) and makes it the active one.
    virtual void ActivateFrame(int nCmdShow = -1);

    BOOL DestroyWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HMENU m_hMenuShared = nullptr;  // shown by the frame while this child is active; not owned

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    // WM_MDIACTIVATE: pActivate is the child being activated, pDeactivate the one losing it.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    LRESULT OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
