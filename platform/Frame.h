// CFrameWnd: a top-level (or child) window that frames a client pane, control bars along its
// edges and, through the active view, routes commands to the document's views.
//
// LoadFrame takes the frame's menu, accelerator table, icon and title from the resources of
// the current resource module under one id (the title is the first line of the string of
// that id). The frame keeps the menu and accelerators it loaded as its defaults and destroys
// them with the window.
//
// Layout: RecalcLayout asks each child with an id in the bar range to take its share of the
// client area (WM_SIZEPARENT) and puts the client pane (AFX_IDW_PANE_FIRST) in what is left,
// less m_rectBorder. Derived frames that lay their bars out themselves override RecalcLayout.
//
// Lifetime: a frame deletes itself when its window is destroyed (PostNcDestroy); create it
// with new. A frame that is the application's main window ends the message loop when it goes.
//
// Floating windows owned by a frame (with the style MFS_SYNCACTIVE) are told with
// WM_FLOATSTATUS when the frame is activated, deactivated, enabled or disabled, so that
// their captions follow the frame's; the frame keeps its own caption active while one of
// them is the active window.
#pragma once
#include <windows.h>
#include "platform/Wnd.h"

class CDC;
class CBrush;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// Child window ids of a frame.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

// Commands of the frame's view menu and of print preview.
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_VIEW_REBAR 0xE804
#define ID_CONTEXT_HELP 0xE145
#define ID_WINDOW_NEW 0xE130
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_IDS_IDLEMESSAGE 0xE001

// More private messages of the framework.
#define WM_SIZEPARENT 0x0361  // lParam: AFX_SIZEPARENTPARAMS*
#define WM_HELPHITTEST 0x0366
#define WM_INITIALUPDATE 0x0364  // sent to views once their frame is complete
#define WM_FLOATSTATUS 0x036D    // wParam: FS_* flags; sent to owned floating windows

// wParam of WM_FLOATSTATUS.
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// Window style bits of floating (mini) frames.
#define MFS_SYNCACTIVE 0x00000100L  // caption active together with the owner frame
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// Frame styles: the title shows the document's title.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00040000L

// What a bar answering WM_SIZEPARENT works on: rect is the space still free (client
// coordinates); a bar takes its part off it and, when hDWP is set, moves itself through it.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP = nullptr;
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};

// What a frame creates its client with.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;  // the template making the frame, or null
};

// The state a frame keeps while it shows a print preview.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    DWORD dwStates = 0;  // one bit per bar that was visible
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;  // CW_USEDEFAULT position and size

    // Creates the frame with the menu, accelerators, icon and title of nIDResource from the
    // current resource module; a missing menu, icon or title is simply left out. FALSE when
    // the window could not be created (the object is then deleted, as after destruction).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Creates the frame; lpszMenuName names a menu resource of the current resource module.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    BOOL IsFrameWnd() const override { return TRUE; }

    // --- Layout ---
    // Lays out the bars and the client pane; nothing while a layout is already running.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Border-space negotiation of in-place tools: borderGet gives the free client rectangle,
    // borderRequest asks whether the space fits, borderSet takes it into m_rectBorder.
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    // Lets the children with ids from nIDFirst to nIDLast take their share of the client
    // area (WM_SIZEPARENT) and puts the child nIDLeftOver in what is left. With
    // reposQuery nothing moves and the free rectangle is written to lpRectParam; with
    // reposExtra lpRectParam holds extra borders the left-over child keeps free.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // --- Views and commands ---
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes pViewNew the view that gets commands first (and, with bNotify, the focus).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual CDocument* GetActiveDocument();
    // Sends WM_INITIALUPDATE to the frame's views, makes the first one active and, with
    // bMakeVisible, shows the frame.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Creates a view of pContext->m_pNewViewClass as child nID; null on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Commands go to the active view, then to the frame, then to the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys are translated with the frame's accelerator table.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual HACCEL GetDefaultAccelerator();

    // --- Menus, help and preview hooks ---
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    virtual BOOL CanEnterHelpMode() { return TRUE; }
    // The system has no help file: the base does nothing (derived frames show their help).
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // Help mode for one request; the base has no help to pick from and asks for the contents.
    virtual void OnContextHelp();
    BOOL m_bHelpMode = FALSE;

    // Tells the owned floating windows (FS_* flags).
    void NotifyFloatingWindows(DWORD dwFlags);

    // --- The message bar: the status bar child (AFX_IDW_STATUS_BAR) shows command prompts,
    // menu prompts and the idle message (WM_SETMESSAGESTRING, WM_MENUSELECT) as its text.
    virtual CWnd* GetMessageBar();
    // The prompt of a command: its string up to the first newline (empty without one).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCWSTR lpszText);
    void SetMessageText(UINT nID);
    UINT GetLastMessageId() const { return m_nIDLastMessage; }

    // The frame's own state, read by derived frames.
    CRect m_rectBorder;  // border space given to in-place tools
    BOOL m_bInRecalcLayout = FALSE;
    HACCEL m_hAccelTable = nullptr;  // loaded by LoadFrame; destroyed with the window
    HMENU m_hMenuDefault = nullptr;  // the menu LoadFrame or Create set
    UINT m_nIDHelp = 0;              // the resource id of LoadFrame
    BOOL m_bAutoMenuEnable = TRUE;   // menu items without handlers are disabled
    CString m_strTitle;

protected:
    // Creates the client: a view when pContext names a view class.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSetFocus(CWnd* pOldWnd);
    void OnClose();
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    // wParam a string id (0: none) or lParam a text; answers the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);

    CView* m_pViewActive = nullptr;
    UINT m_nIDLastMessage = 0;

private:
    BOOL m_bKeepCaptionActive = FALSE;  // an owned floating window is the active one
    HICON m_hIconLoaded = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The frame a window lives in: the nearest frame among its parents (not itself).
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);
// The top-level frame of a window (itself when it is a top-level frame); null when there is none.
CFrameWnd* AfxGetTopLevelFrame(const CWnd* pWnd);

// Draws (and, with lpRectLast, first erases) a drag outline: a frame of the given thickness
// inverted with a half-tone brush, so that drawing it twice restores the pixels. With size
// zero it erases the last one only.
void AfxDrawDragRect(CDC* pDC, LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                     CBrush* pBrushLast = nullptr);
// The 50 % grey brush the outlines use (a process-wide object; do not delete it).
CBrush* AfxGetHalftoneBrush();
