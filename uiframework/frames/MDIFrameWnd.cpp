/*
 * Routes the MDI frame's messages through three objects that the handlers share: m_Impl (menu bar,
 * placement, input filtering), m_dockManager (docked bars and floating frames) and m_wndClientArea
 * (the subclassed MDI client and its tabs). PreCreateWindow fills the two registered message ids
 * that the message map names before the window exists. LoadFrame hands m_Impl the resource id and
 * toolbar parameters before the window is created, and loads the workspace state after it. Each
 * layout path lets the dock manager place the bars first; then AdjustClientArea fits the MDI
 * client into the rectangle left over. The Window popup recorded by GetWindowMenuPopup is what
 * ShowPopupMenu later copies into the menu bar's Window menu.
 */
#include "uiframework/frames/MDIFrameWnd.h"
#include <vector>
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/core/MDITabIds.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/WindowListDlg.h"
#include "uiframework/frames/Workspace.h"

IMPLEMENT_DYNCREATE(CKvoPMDIFrameWnd, CMDIFrameWnd)

namespace {
UINT g_changeActiveTabMessage = 0;
UINT g_toolbarPopupMenu = 0;
}  // namespace

BEGIN_MESSAGE_MAP(CKvoPMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_MENUCHAR, OnMenuChar)
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
ON_REGISTERED_MESSAGE(g_toolbarPopupMenu, OnToolbarPopupMenu)
ON_KVO_USER_TOOLBAR_MESSAGES()
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_REGISTERED_MESSAGE(g_changeActiveTabMessage, OnChangeActiveTab)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNewKvo)
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(ID_KVOP_MDI_NEW_GROUP_BESIDE, ID_KVOP_MDI_MOVE_TO_NEXT_GROUP, OnTabGroupCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_KVOP_MDI_NEW_GROUP_BESIDE, ID_KVOP_MDI_MOVE_TO_NEXT_GROUP, OnUpdateTabGroupCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheckCommand)
ON_COMMAND_RANGE(ID_VIEW_REBAR, ID_VIEW_REBAR, OnBarCheckCommand)
END_MESSAGE_MAP()

// --- Creation -------------------------------------------------------------------------------

BOOL CKvoPMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    g_toolbarPopupMenu = KvoGetToolbarPopupMenuMessage();
    g_changeActiveTabMessage = KvoGetTabMessages().changeActiveTab;
    // Lets the frame implementation put a stored placement into cs before the base class finishes
    // the creation parameters.
    m_Impl.RestorePosition(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CKvoPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // The base creation builds the MDI client through OnCreateClient; only a frame that was
    // created becomes the dock manager's site.
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    m_dockManager.SetDockSite(this);
    return 0;
}

BOOL CKvoPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext)) return FALSE;
    // With m_bDoSubclass cleared, m_wndClientArea never gets a window, so AdjustClientArea returns
    // early and does nothing.
    if (m_bDoSubclass) m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

BOOL CKvoPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // Set before the base LoadFrame because that call creates the window, and the creation
    // handlers run inside it.
    m_Impl.SetDefaultResId(nIDResource);
    m_Impl.LoadToolbarParameters();
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    // The workspace state is loaded only once the frame exists; without a workspace this step is
    // skipped.
    if (CKvoPWorkspace* workspace = KvoGetWorkspace()) workspace->LoadState(nullptr, &m_Impl);
    // With a menu bar, the bar's default menu replaces MFC's default menu handle, so going back to
    // the default menu gives the bar's menu.
    if (m_Impl.GetMenuBar() && m_Impl.GetDefaultMenu()) m_hMenuDefault = m_Impl.GetDefaultMenu();
    return TRUE;
}

HMENU CKvoPMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    // Kept so that ShowPopupMenu can read the child-window items the MDI client keeps in this
    // popup.
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPMDIFrameWnd::RecalcLayout(BOOL bNotify) {
    // Guards against re-entry; a minimized frame lays nothing out.
    if (m_bInRecalcLayout || m_bIsMinimized) return;
    m_bInRecalcLayout = TRUE;
    // In print preview or with every bar hidden, the base layout runs. The guard is released
    // first, so layout calls made during the base layout are not dropped.
    if (m_dockManager.printPreview || m_dockManager.allBarsHidden) {
        m_bInRecalcLayout = FALSE;
        CMDIFrameWnd::RecalcLayout(bNotify);
        AdjustClientArea();
        return;
    }
    // The normal path keeps the guard held while the dock manager places the bars and the client
    // takes the rest, so any nested RecalcLayout returns at once.
    m_dockManager.AdjustBarsLayout(bNotify);
    AdjustClientArea();
    m_bInRecalcLayout = FALSE;
}

void CKvoPMDIFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    // Ignored while the dock manager is already running its docking layout.
    if (m_dockManager.inDockingLayout) return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
}

void CKvoPMDIFrameWnd::AdjustClientArea() {
    if (!m_wndClientArea.m_hWnd) return;
    // Example: a clientRect of (0,0,800,600) and a border of 2 on each side give (2,2,798,598),
    // which is handed to the client area's CalcWindowRect.
    CRect rect = m_dockManager.clientRect;
    rect.DeflateRect(m_rectBorder.left, m_rectBorder.top, m_rectBorder.right, m_rectBorder.bottom);
    m_wndClientArea.CalcWindowRect(rect, 0);
}

BOOL CKvoPMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    // Border negotiation shares the dock manager's clientRect, which is the rectangle
    // AdjustClientArea starts from.
    return KvoFrameNegotiateBorderSpace(this, m_dockManager.clientRect, nBorderCmd, lpRectBorder);
}

void CKvoPMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    // The frame and its bars change first, then the client area's tabs; the two layouts that
    // follow refill the space that was freed or taken.
    KvoFrameSetPreviewMode(this, m_dockManager, bPreview, pState);
    m_wndClientArea.SetPreviewMode(bPreview);
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}

LRESULT CKvoPMDIFrameWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    // In full-screen mode the full-screen state fills the MINMAXINFO and the default handling is
    // skipped.
    if (m_Impl.GetFullScreenState().GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam))) return 0;
    return Default();
}

void CKvoPMDIFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    // Showing or hiding the bars changes the free space, so the docking layout runs again.
    AdjustDockingLayout();
}

void CKvoPMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // While closing, sizing gets only default handling, so no layout runs over bars that are going
    // away.
    if (m_bClosing) {
        Default();
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    // Floating frames are hidden while the frame is minimized and shown in every other size state.
    m_dockManager.HideFloatingFrames(nType != SIZE_MINIMIZED);
    // A plain restored resize (not leaving maximized): docking layout is disabled while the
    // default handler resizes; afterwards the bars and the client are laid out again.
    if (!m_bIsMinimized && nType != SIZE_MAXIMIZED && !m_bWasMaximized) {
        m_dockManager.layoutDisabled = TRUE;
        AdjustDockingLayout();
        Default();
        m_dockManager.layoutDisabled = FALSE;
        // Starts TRUE, so a failed query counts as full-window dragging and skips the extra
        // RecalcLayout.
        BOOL fullDrag = TRUE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
        if (!fullDrag) RecalcLayout(TRUE);
        m_dockManager.AdjustBarsLayout();
        AdjustClientArea();
        return;
    }
    Default();
    // Example: SIZE_RESTORED after SIZE_MAXIMIZED finds m_bWasMaximized TRUE, takes this path,
    // runs RecalcLayout and then clears the flag.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized)) RecalcLayout(TRUE);
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
}

LRESULT CKvoPMDIFrameWnd::OnExitSizeMove(WPARAM, LPARAM) {
    // When a move or resize ends, the dock bars are fixed up before default handling.
    m_dockManager.FixupDockBars();
    return Default();
}

// --- Menus ----------------------------------------------------------------------------------

BOOL CKvoPMDIFrameWnd::OnSetMenu(HMENU hMenu) {
    CKvoPMenuBar* menuBar = m_Impl.GetMenuBar();
    CObject* item = GetActiveOleItem();
    // Returning FALSE leaves the menu to the MDI client: an active OLE item, or no live menu bar
    // window.
    if (item || !menuBar || !::IsWindow(menuBar->GetSafeHwnd())) return FALSE;
    // Detaches any menu from the frame window so that only the menu bar shows it.
    if (::GetMenu(m_hWnd)) ::SetMenu(m_hWnd, nullptr);
    // The bar shows the menu already: asking it again would move the focus while the MDI
    // client is activating a child.
    HMENU menu = hMenu ? hMenu : m_Impl.GetDefaultMenu();
    if (menu != menuBar->GetMenu()) menuBar->CreateFromMenu(menu, FALSE, FALSE);
    // A menu change comes with a child activation, so the bar's maximize buttons are brought in
    // step.
    UpdateMaximizeMode();
    return TRUE;
}

void CKvoPMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
}

void CKvoPMDIFrameWnd::UpdateMaximizeMode() {
    CKvoPMenuBar* menuBar = m_Impl.GetMenuBar();
    if (!menuBar || !::IsWindow(menuBar->GetSafeHwnd())) return;
    BOOL maximized = FALSE;
    // WM_MDIGETACTIVE writes the child's maximized state into the BOOL that lParam points to;
    // without an MDI client there is no active child.
    HWND active =
        m_hWndMDIClient ? (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized) : nullptr;
    // A child on its way out is not shown on the menu bar.
    if (auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(active));
        child && child->m_bToBeDestroyed)
        active = nullptr;
    // Example: a maximized child that is being destroyed gives active == null, so the bar leaves
    // maximize mode with no window.
    menuBar->SetMaximizeMode(active && maximized, active ? CWnd::FromHandle(active) : nullptr);
}

LRESULT CKvoPMDIFrameWnd::OnWindowPosChanged(WPARAM, LPARAM) {
    // Default handling runs first so the new position is final before the maximize mode is read.
    LRESULT result = Default();
    UpdateMaximizeMode();
    return result;
}

LRESULT CKvoPMDIFrameWnd::OnMenuChar(WPARAM wParam, LPARAM) {
    // A mnemonic that the frame implementation handles gets this answer; any other key goes to
    // default handling.
    if (m_Impl.ProcessMnemonic((TCHAR)LOWORD(wParam))) return MAKELRESULT(MNC_EXECUTE, 0xFFFF);
    return Default();
}

// --- Activation, closing, destruction -------------------------------------------------------

void CKvoPMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // Deactivation is passed on to the implementation; activation by a click repaints the frame at
    // once.
    if (nState == WA_INACTIVE) m_Impl.OnDeactivate();
    if (nState == WA_CLICKACTIVE) UpdateWindow();
}

LRESULT CKvoPMDIFrameWnd::OnActivateApp(WPARAM wParam, LPARAM lParam) {
    // The dock manager sees application activation before default handling.
    KvoFrameActivateApp(m_dockManager, wParam, lParam);
    return Default();
}

void CKvoPMDIFrameWnd::OnClose() {
    if (CFrameWnd* preview = m_pPrintPreviewFrame) {
        // Closing during print preview closes only the preview: a child in preview takes the
        // close as the end of its preview; this frame ends its own with the preview's command.
        m_pPrintPreviewFrame = nullptr;
        if (preview == this)
            SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        else if (::IsWindow(preview->GetSafeHwnd()))
            preview->SendMessage(WM_CLOSE);
        return;
    }
    // Set before the base close so that any OnSize during the close takes the Default-only path.
    m_bClosing = TRUE;
    m_Impl.OnClosingMainFrame();
    CMDIFrameWnd::OnClose();
}

void CKvoPMDIFrameWnd::OnDestroy() {
    // The handle is cleared after destruction so that no later code uses the destroyed table.
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    m_bClosing = TRUE;
    // The dock manager is switched off before the bars it manages are destroyed.
    m_dockManager.enabled = FALSE;
    // The bars go first; the MDI client takes its children with it.
    std::vector<HWND> children;
    // The handles are collected first, because destroying windows during the GW_HWNDNEXT walk
    // would change the chain being walked.
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != m_hWndMDIClient) children.push_back(child);
    for (HWND child : children)
        if (::IsWindow(child) && ::GetParent(child) == m_hWnd) ::DestroyWindow(child);
    CMDIFrameWnd::OnDestroy();
}

// --- Commands -------------------------------------------------------------------------------

BOOL CKvoPMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    BOOL answer = FALSE;
    // When KvoFrameCommandEnds takes the command, its answer is returned and the base routing
    // never runs.
    if (KvoFrameCommandEnds(m_Impl, wParam, answer)) return answer;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

void CKvoPMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (!m_contextHelp.TakeWinHelp(this, dwData)) CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CKvoPMDIFrameWnd::OnContextHelp() {
    m_contextHelp.Run(this);
}

BOOL CKvoPMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The windows-dialog command is handled only here. The update enables it; it runs only when
    // executed, not when pHandlerInfo asks for a handler. Any other code still returns TRUE.
    if (m_uiWindowsDlgMenuId != 0 && nID == m_uiWindowsDlgMenuId) {
        if (nCode == (int)CN_UPDATE_COMMAND_UI) {
            if (pExtra) static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        } else if (nCode == CN_COMMAND && !pHandlerInfo) {
            ShowWindowsDialog();
        }
        return TRUE;
    }
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands that nobody handled go to the dock manager's bar-menu commands.
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

void CKvoPMDIFrameWnd::EnableWindowsDialog(UINT uiMenuId, LPCWSTR lpszMenuText, BOOL bShowAlways) {
    m_uiWindowsDlgMenuId = uiMenuId;
    // Null text is stored as an empty string.
    m_strWindowsDlgMenuText = lpszMenuText ? lpszMenuText : L"";
    m_bShowWindowsDlgAlways = bShowAlways;
}

void CKvoPMDIFrameWnd::ShowWindowsDialog() {
    CKvoPWindowListDlg dialog(this);
    dialog.DoModal();
}

BOOL CKvoPMDIFrameWnd::ShowPopupMenu(CKvoPPopupMenu* pPopupMenu) {
    if (!pPopupMenu) return TRUE;
    BOOL isWindowMenu = FALSE, merged = FALSE;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); i++) {
        const CKvoPToolbarButton* item = pPopupMenu->GetMenuItem(i);
        if (!item) continue;
        // A popup counts as a Window menu when any item id lies in ID_WINDOW_NEW through
        // ID_WINDOW_NEW + 15.
        if (item->m_nID >= ID_WINDOW_NEW && item->m_nID <= ID_WINDOW_NEW + 15) isWindowMenu = TRUE;
        // A popup shown again already holds the windows.
        if ((item->m_nID >= AFX_IDM_FIRST_MDICHILD && item->m_nID != (UINT)-1) ||
            (m_uiWindowsDlgMenuId != 0 && item->m_nID == m_uiWindowsDlgMenuId))
            merged = TRUE;
    }
    // Items are copied only into a Window menu that does not hold them yet, outside customize
    // mode, and only from a live recorded Window popup.
    if (isWindowMenu && !merged && !CKvoPToolBar::IsCustomizeMode() && m_hmenuWindow && ::IsMenu(m_hmenuWindow)) {
        ::SendMessageW(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
        BOOL separator = FALSE, overflow = FALSE;
        const int count = ::GetMenuItemCount(m_hmenuWindow);
        for (int i = 0; i < count; i++) {
            const UINT id = ::GetMenuItemID(m_hmenuWindow, i);
            // Separators (id -1) and items below the first child id are not copied.
            if (id < AFX_IDM_FIRST_MDICHILD || id == (UINT)-1) continue;
            // Example: with a dialog command set, the items at first-child ids +0 through +8 are
            // copied, +9 is skipped and sets overflow, and the dialog item is added at the end.
            if (m_uiWindowsDlgMenuId != 0 && id == AFX_IDM_FIRST_MDICHILD + 9) {
                overflow = TRUE;  // the window list takes the overflow item's place
                continue;
            }
            // Only one separator is added, before the first copied item.
            if (!separator) pPopupMenu->InsertSeparator();
            separator = TRUE;
            wchar_t text[260] = {};
            ::GetMenuStringW(m_hmenuWindow, i, text, 259, MF_BYPOSITION);
            CKvoPToolbarMenuButton item(id, nullptr, -1, text);
            // The checked mark on a child item is carried over as TBBS_CHECKED.
            if (::GetMenuState(m_hmenuWindow, i, MF_BYPOSITION) & MF_CHECKED) item.m_nStyle |= TBBS_CHECKED;
            pPopupMenu->InsertItem(item);
        }
        if (m_uiWindowsDlgMenuId != 0 && (overflow || m_bShowWindowsDlgAlways)) {
            pPopupMenu->InsertItem(CKvoPToolbarMenuButton(m_uiWindowsDlgMenuId, nullptr, -1, m_strWindowsDlgMenuText));
            if (CKvoPToolBar::HasBasicCommands()) CKvoPToolBar::AddBasicCommand(m_uiWindowsDlgMenuId);
        }
    }
    // OnShowPopupMenu decides in every case, whether or not items were added.
    return OnShowPopupMenu(pPopupMenu);
}

CMDIChildWnd* CKvoPMDIFrameWnd::CreateNewWindow(LPCWSTR, CObject*) {
    // The name and object are not used; the result is null when the new active child is not a
    // CKvoPMDIChildWnd.
    OnWindowNewKvo();
    return DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, MDIGetActive());
}

void CKvoPMDIFrameWnd::OnWindowNewKvo() {
    BOOL maximized = FALSE;
    CMDIChildWnd* active = MDIGetActive(&maximized);
    // A maximized active child is restored before the new window opens; the new child is maximized
    // afterwards, so the maximized look stays.
    if (active && maximized) active->MDIRestore();
    OnWindowNew();
    if (maximized)
        if (CMDIChildWnd* created = MDIGetActive()) created->MDIMaximize();
}

void CKvoPMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CKvoPBaseControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        // With no bar for this id, routing goes on so another handler can update the command.
        pCmdUI->m_bContinueRouting = TRUE;
        return;
    }
    pCmdUI->SetCheck(bar->IsWindowVisible());
}

void CKvoPMDIFrameWnd::OnBarCheckCommand(UINT nID) {
    // Toggles the bar; ids with no bar do nothing.
    if (CKvoPBaseControlBar* bar = GetControlBar(nID)) bar->ShowControlBar(!bar->IsWindowVisible(), FALSE, FALSE);
}

LRESULT CKvoPMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Floating frames get the idle update; default handling is not called.
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

LRESULT CKvoPMDIFrameWnd::OnToolbarPopupMenu(WPARAM, LPARAM) {
    // A non-zero answer is what lets OnContextMenu show the bars' context menu over the MDI
    // client.
    return 1;
}

LRESULT CKvoPMDIFrameWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam) {
    // A tab clicked in the MDI tab window activates its child.
    CKvoPMDITabWnd& tabs = m_wndClientArea.GetMDITabs();
    // Accepts lParam as either the tab window's handle or the tab object's address; any other
    // sender is ignored.
    if ((HWND)lParam != tabs.m_hWnd && lParam != (LPARAM)&tabs) return 0;
    CWnd* child = tabs.GetTabWnd((int)wParam);
    // Activates the child only when it is not already the active one.
    if (child && child->m_hWnd && (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) != child->m_hWnd)
        MDIActivate(child);
    return 0;
}

// --- Tab groups -----------------------------------------------------------------------------

namespace {
// Maps a tab-group command to its allowed-items bit; unknown ids give 0, which greys the command.
DWORD TabGroupCommandBit(UINT nID) {
    switch (nID) {
    case ID_KVOP_MDI_NEW_GROUP_BESIDE: return KVO_MDI_NEW_GROUP_BESIDE;
    case ID_KVOP_MDI_NEW_GROUP_BELOW: return KVO_MDI_NEW_GROUP_BELOW;
    case ID_KVOP_MDI_MOVE_TO_PREV_GROUP: return KVO_MDI_MOVE_TO_PREV_GROUP;
    case ID_KVOP_MDI_MOVE_TO_NEXT_GROUP: return KVO_MDI_MOVE_TO_NEXT_GROUP;
    default: return 0;
    }
}
}  // namespace

void CKvoPMDIFrameWnd::OnTabGroupCommand(UINT nID) {
    switch (nID) {
    case ID_KVOP_MDI_NEW_GROUP_BESIDE: m_wndClientArea.MoveActiveTabToNewGroup(TRUE); break;
    case ID_KVOP_MDI_NEW_GROUP_BELOW: m_wndClientArea.MoveActiveTabToNewGroup(FALSE); break;
    case ID_KVOP_MDI_MOVE_TO_PREV_GROUP: m_wndClientArea.MoveActiveTabToNeighbourGroup(FALSE); break;
    case ID_KVOP_MDI_MOVE_TO_NEXT_GROUP: m_wndClientArea.MoveActiveTabToNeighbourGroup(TRUE); break;
    default: break;
    }
}

void CKvoPMDIFrameWnd::OnUpdateTabGroupCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable((m_wndClientArea.GetMDITabsContextMenuAllowedItems() & TabGroupCommandBit(pCmdUI->m_nID)) != 0);
}

void CKvoPMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
    CKvoPMDITabWnd& single = m_wndClientArea.GetMDITabs();
    // No tab window, an open popup menu or a held left button: no menu is shown.
    if (!single.m_hWnd || CKvoPPopupMenu::GetActiveMenu() || (::GetKeyState(VK_LBUTTON) & 0x8000)) return;
    HWND hWnd = pWnd ? pWnd->m_hWnd : nullptr;
    // A group is looked up only when tab groups are on.
    CKvoPMDITabWnd* group = m_wndClientArea.IsMDITabbedGroup() ? m_wndClientArea.TabGroupFromPoint(point) : nullptr;
    if (hWnd == m_hWndMDIClient || (group && hWnd == group->m_hWnd)) {
        if (group) {
            // The tab under the point becomes active first.
            CPoint inside = point;
            group->ScreenToClient(&inside);
            const int tab = group->GetTabFromPoint(inside);
            // A right click outside every tab shows nothing.
            if (tab < 0) return;
            group->ActivateMDIChild(tab);
            OnShowMDITabContextMenu(point, m_wndClientArea.GetMDITabsContextMenuAllowedItems(), FALSE);
            return;
        }
        // On the bare MDI client the bars' menu shows only when the registered toolbar-popup
        // message answers non-zero.
        if (SendMessage(g_toolbarPopupMenu, (WPARAM)this, MAKELPARAM(point.x, point.y)))
            m_dockManager.ShowBarsContextMenu(point);
        return;
    }
    if (hWnd == single.m_hWnd) {
        CPoint inside = point;
        single.ScreenToClient(&inside);
        const int tab = single.GetTabFromPoint(inside);
        if (tab < 0) return;
        single.SetActiveTab(tab);
        OnShowMDITabContextMenu(point, m_wndClientArea.GetMDITabsContextMenuAllowedItems(), FALSE);
        return;
    }
    // Clicks on any other window get default handling.
    Default();
}

// --- Keys -----------------------------------------------------------------------------------

BOOL CKvoPMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // As the frame window, but Escape leaves full-screen mode alone and the frame always
    // translates the keys left over, even while a toolbar's control has the focus.
    BOOL answer = FALSE;
    // When the filter takes the message, its answer is returned; otherwise MFC's frame translation
    // runs.
    if (KvoFrameFiltersMessage(this, m_Impl, pMsg, {FALSE, FALSE}, answer)) return answer;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}
