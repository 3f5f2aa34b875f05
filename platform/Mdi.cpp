/*
 * Builds the MDI frame and its document children on the system's MDI client window. The frame
 * makes the MDICLIENT child in OnCreateClient and passes unhandled messages to DefFrameProc with
 * that client. It offers commands to the active child before itself and swaps its menu bar between
 * the active child's shared menu and its own default menu. A child is made by sending WM_MDICREATE
 * to the frame's client while the creation hook attaches the object; its creation context rides in
 * the MDI record's lParam and is unpacked again in OnCreate. WM_MDIACTIVATE runs the default
 * handling first, then updates the frame's menu and the view's focus.
 */
#include "platform/Mdi.h"
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include "platform/Module.h"
#include "platform/View.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmdRange)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNewCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
END_MESSAGE_MAP()

// --- The frame ------------------------------------------------------------------------------

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    // The Window pop-up is looked for in the menu the frame has when the client is made; with no
    // menu bar the client lists its children nowhere.
    return CreateClient(lpcs, GetWindowMenuPopup(::GetMenu(m_hWnd)));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, HMENU hWindowMenu) {
    // The client numbers its children's Window-menu items from AFX_IDM_FIRST_MDICHILD, so the
    // third child's item is AFX_IDM_FIRST_MDICHILD + 2.
    CLIENTCREATESTRUCT ccs{hWindowMenu, AFX_IDM_FIRST_MDICHILD};
    // All child styles: children may leave out the caption (tabbed children do).
    m_hWndMDIClient = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES, 0, 0,
        0, 0, m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only menu commands (lParam 0) are left to DefFrameProc; a control notification with a high
    // id still goes through CFrameWnd.
    if (!lParam && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD) return FALSE;  // DefFrameProc takes it
    return CFrameWnd::OnCommand(wParam, lParam);
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar || !::IsMenu(hMenuBar)) return nullptr;
    const int count = ::GetMenuItemCount(hMenuBar);
    for (int i = 0; i < count; i++) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        // Command items of the bar have no sub-menu and are skipped.
        if (!popup) continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; j++) {
            const UINT id = ::GetMenuItemID(popup, j);
            // The first pop-up in bar order holding such an id wins, and the pop-up itself is
            // returned, not the bar.
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_NEW + 15) return popup;
        }
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    BOOL maximized = FALSE;
    HWND active =
        m_hWndMDIClient ? (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized) : nullptr;
    // With no active child the flag is forced FALSE. The pointer is null for a child that has no
    // permanent framework object or is not a CMDIChildWnd.
    if (!active) maximized = FALSE;
    if (pbMaximized) *pbMaximized = maximized;
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    // A null window is ignored rather than sent to the client.
    if (pWndActivate) ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->m_hWnd, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    if (pWnd) ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->m_hWnd, 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    if (pWnd) ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->m_hWnd, 0);
}

HMENU CMDIFrameWnd::MDISetMenu(HMENU hMenu, HMENU hWindowMenu) {
    HMENU old = (HMENU)::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, (LPARAM)hWindowMenu);
    ::DrawMenuBar(m_hWnd);
    return old;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* active = MDIGetActive();
    // With no active child the frame itself counts as the active frame.
    return active ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active child (and through it its view) sees commands before the frame.
    if (CMDIChildWnd* active = MDIGetActive(); active && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // A key taken by the child's accelerator table never reaches TranslateMDISysAccel, and neither
    // reaches the base PreTranslateMessage.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (CMDIChildWnd* active = MDIGetActive()) {
            HACCEL hAccel = active->GetDefaultAccelerator();
            if (hAccel && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg)) return TRUE;
        }
        if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (!m_hWndMDIClient) return;
    HMENU menu = hMenuAlt;
    if (!menu) {
        CMDIChildWnd* active = MDIGetActive();
        // An explicit hMenuAlt wins; otherwise the active child's shared menu, then the frame's
        // default menu.
        menu = active && active->m_hMenuShared ? active->m_hMenuShared : m_hMenuDefault;
    }
    // With no menu at all the bar is left as it is.
    if (menu) MDISetMenu(menu, GetWindowMenuPopup(menu));
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    // The Window commands and ID_WINDOW_NEW are enabled only while a framework child is active.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// --- The child ------------------------------------------------------------------------------

BOOL CMDIChildWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    // Fails with no parent, a parent without an MDI client, or an object that already has a
    // window; PostNcDestroy then deletes the object as on every other failure.
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient || m_hWnd) {
        PostNcDestroy();
        return FALSE;
    }
    if (lpszWindowName) m_strTitle = lpszWindowName;
    // Passing rectDefault lets the system place and size the child.
    const bool byDefault = ::EqualRect(&rect, &rectDefault) != 0;
    CREATESTRUCTW cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    // WS_CHILD is forced on, and the framework's FWS_ADDTOTITLE and FWS_PREFIXTITLE flags are
    // removed before the style reaches the system.
    cs.style = (LONG)((dwStyle | WS_CHILD) & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE));
    cs.dwExStyle = WS_EX_MDICHILD;
    cs.x = byDefault ? CW_USEDEFAULT : rect.left;
    cs.y = byDefault ? CW_USEDEFAULT : rect.top;
    // For example, rect (10,20,310,220) gives x 10, y 20, cx 300, cy 200.
    cs.cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    // The context goes on as mcs.lParam and OnCreate takes it back out.
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    MDICREATESTRUCTW mcs{};
    mcs.szClass = cs.lpszClass;
    // With no title the child gets an empty one.
    mcs.szTitle = cs.lpszName ? cs.lpszName : L"";
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    mcs.style = (DWORD)cs.style;
    mcs.lParam = (LPARAM)cs.lpCreateParams;
    HWND hWnd = nullptr;
    // The send runs inside AfxCreateHooked, so the object is attached to the new window before
    // that window's first messages.
    BOOL attached = AfxCreateHooked(
        this, [&] { hWnd = (HWND)::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs); });
    // Once attached, a failed creation went through WM_NCDESTROY and PostNcDestroy.
    if (!attached) PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // The resource id doubles as the help id.
    m_nIDHelp = nIDResource;
    CString title;
    if (title.LoadString(nIDResource)) {
        const int end = title.Find(L'\n');
        // Only the part before the first newline is the title; "Doc\nDocument" gives "Doc".
        if (end >= 0) title = title.Left(end);
    }
    auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd ? pParentWnd : AfxGetMainWnd());
    auto* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, pContext ? pContext->m_pNewDocTemplate : nullptr);
    // The shared menu is set before Create so that any activation handled while the child is made
    // already finds it.
    if (multi) m_hMenuShared = multi->m_hMenuShared;
    // A child that fails is gone at once (and must not take the template's table with it).
    if (!Create(nullptr, title.GetString(), dwDefaultStyle, rectDefault, frame, pContext)) return FALSE;
    if (multi) m_hAccelTable = multi->m_hAccelTable;
    return TRUE;
}

namespace {
// An accelerator table that a multi-document template owns: its child frames only use it.
bool IsTemplateAccelerator(HACCEL hAccel) {
    if (!hAccel) return false;
    for (CMultiDocTemplate* multi : AfxGetMultiDocTemplates())
        if (multi->m_hAccelTable == hAccel) return true;
    return false;
}
}  // namespace

void CMDIChildWnd::OnDestroy() {
    // Clearing a template's table before CFrameWnd::OnDestroy leaves it with the template, where
    // other children still use it.
    if (IsTemplateAccelerator(m_hAccelTable)) m_hAccelTable = nullptr;
    CFrameWnd::OnDestroy();
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // The creation data of an MDI child is the MDI creation record; the frame reads its own
    // creation context from that record's lParam.
    CREATESTRUCTW cs = *lpcs;
    auto* mcs = static_cast<MDICREATESTRUCTW*>(lpcs->lpCreateParams);
    // With no MDI record the frame sees no creation context.
    cs.lpCreateParams = mcs ? (LPVOID)mcs->lParam : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // A child's parent is the MDI client, whose parent is the frame; any missing step gives null.
    HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(client ? ::GetParent(client) : nullptr));
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND client = ::GetParent(m_hWnd);
    // A child not inside a client is destroyed as a plain frame.
    if (!client) return CFrameWnd::DestroyWindow();
    ::SendMessageW(client, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
    // The client destroys the window, and the child deletes itself when its window goes, so
    // nothing of the object is touched after the send.
    return TRUE;
}

void CMDIChildWnd::MDIDestroy() {
    DestroyWindow();
}

void CMDIChildWnd::MDIActivate() {
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize() {
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore() {
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    // -1 restores a minimized child and otherwise just shows it.
    if (nCmdShow == -1) nCmdShow = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    MDIActivate();
}

LRESULT CMDIChildWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam) {
    // wParam: the child losing activation; lParam: the child gaining it.
    Default();
    // The pointers from FromHandle may be temporaries, valid only while this message is handled.
    OnMDIActivate((HWND)lParam == m_hWnd, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame) return;
    // The frame's menu follows the active child; with no child left it is the frame's own.
    if (bActivate)
        frame->OnUpdateFrameMenu(m_hMenuShared ? m_hMenuShared : frame->m_hMenuDefault);
    else if (!pActivateWnd || !pActivateWnd->m_hWnd)
        frame->OnUpdateFrameMenu(frame->m_hMenuDefault);
    // Focus moves to the child's active view only when that view still has a window.
    if (bActivate && m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
}
