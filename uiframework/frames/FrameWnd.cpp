/*
 * Implements a frame window that hands the layout of its bars to its dock manager and puts the
 * client pane in the rectangle the bars leave free. Input passes through m_Impl before the base
 * frame sees it, and closing and activation are reported to m_Impl as well. PreCreateWindow sets
 * the dock site and lets m_Impl restore the placement into the create parameters. LoadFrame
 * records the resource id and reads the toolbar parameters before the window exists, then loads
 * the workspace state once the window and its bars are made. RecalcLayout uses m_bInRecalcLayout
 * to block nested calls.
 */
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include <vector>
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "platform/Splitter.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/Workspace.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPFrameWnd, CFrameWnd)

namespace {
UINT g_toolbarPopupMenuMessage = 0;
}

UINT KvoGetToolbarPopupMenuMessage() {
    // The id is registered on first use and cached; the same string always yields the same id. A
    // failed registration returns 0, and the next call tries again.
    if (!g_toolbarPopupMenuMessage) g_toolbarPopupMenuMessage = ::RegisterWindowMessageW(L"KvoTOOLBAR_POPUPMENU");
    return g_toolbarPopupMenuMessage;
}

BEGIN_MESSAGE_MAP(CKvoPFrameWnd, CFrameWnd)
ON_MESSAGE(WM_MENUCHAR, OnMenuChar)
ON_WM_SIZE()
ON_MESSAGE(WM_SIZING, OnSizing)
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
ON_REGISTERED_MESSAGE(g_toolbarPopupMenuMessage, OnToolbarPopupMenu)
ON_KVO_USER_TOOLBAR_MESSAGES()
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheckCommand)
ON_COMMAND_RANGE(ID_VIEW_REBAR, ID_VIEW_REBAR, OnBarCheckCommand)
END_MESSAGE_MAP()

BOOL CKvoPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    m_dockManager.SetDockSite(this);
    // RestorePosition edits cs before the base class uses it, so the window is created with the
    // values it writes.
    m_Impl.RestorePosition(cs);
    KvoGetToolbarPopupMenuMessage();  // the message map reads the id
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CKvoPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_Impl.SetDefaultResId(nIDResource);
    // The FALSE result is ignored: without a workspace or stored parameters the toolbars keep
    // their defaults.
    m_Impl.LoadToolbarParameters();
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    // The state can only be applied after the base LoadFrame has created the window and its bars;
    // it is skipped when there is no workspace.
    if (CKvoPWorkspace* workspace = KvoGetWorkspace()) workspace->LoadState(nullptr, &m_Impl);
    return TRUE;
}

// --- Layout -----------------------------------------------------------------------------

void CKvoPFrameWnd::RecalcLayout(BOOL bNotify) {
    // Laying out the bars can send sizing messages that call back into this method, so nested
    // calls return at once. A minimized frame is not laid out.
    if (m_bInRecalcLayout || m_bIsMinimized) return;
    m_bInRecalcLayout = TRUE;
    if (m_dockManager.printPreview || m_dockManager.allBarsHidden) {
        // The flag is cleared before the base layout runs, so any call made from inside the base
        // layout is not blocked.
        m_bInRecalcLayout = FALSE;
        CFrameWnd::RecalcLayout(bNotify);
        AdjustClientArea();
        return;
    }
    m_dockManager.AdjustBarsLayout(bNotify);
    AdjustClientArea();
    m_bInRecalcLayout = FALSE;
}

void CKvoPFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    // This call is skipped while the dock manager is already in its own docking layout.
    if (m_dockManager.inDockingLayout) return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    // With every bar hidden, the frame's full layout runs as well.
    if (m_dockManager.allBarsHidden) RecalcLayout(TRUE);
}

void CKvoPFrameWnd::AdjustClientArea() {
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!pane || !pane->m_hWnd) return;
    // The pane gets the dock manager's free rectangle shrunk by the border space. Example:
    // clientRect (0,30,800,600) with 2 on each side gives (2,32,798,598), which is 796 wide.
    CRect rect = m_dockManager.clientRect;
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    // A splitter pane gets only WS_CLIPSIBLINGS; any other pane also gets WS_CLIPCHILDREN.
    // HWND_BOTTOM keeps the pane below its sibling bars in the z-order.
    DWORD clip = pane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    pane->ModifyStyle(0, clip);
    ::SetWindowPos(pane->m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

BOOL CKvoPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    return KvoFrameNegotiateBorderSpace(this, m_dockManager.clientRect, nBorderCmd, lpRectBorder);
}

void CKvoPFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout();
}

void CKvoPFrameWnd::ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    // A null bar is ignored.
    if (pBar) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

// --- Sizing -----------------------------------------------------------------------------

void CKvoPFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // The base handler and the docking layout are passed as callbacks, so KvoFrameSize decides
    // whether each runs and in what order.
    KvoFrameSize(
        this, m_dockManager, {m_bWasMaximized, m_bIsMinimized, m_nLastLayoutWidth}, nType, cx,
        [&] { CFrameWnd::OnSize(nType, cx, cy); }, [&] { AdjustDockingLayout(); });
}

LRESULT CKvoPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM) {
    // A character the menu bar or a toolbar takes as an access key is handled here.
    if (m_Impl.ProcessMnemonic((TCHAR)LOWORD(wParam))) return MAKELRESULT(MNC_EXECUTE, 0xFFFF);
    // Characters that are not access keys get the system's default handling.
    return Default();
}

LRESULT CKvoPFrameWnd::OnSizing(WPARAM, LPARAM) {
    // The system handles the sizing first, and the bars are laid out after it.
    LRESULT result = Default();
    AdjustDockingLayout();
    return result;
}

// --- Activation, closing, destruction ---------------------------------------------------

void CKvoPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // When the frame becomes inactive, m_Impl is notified. Activation by a click repaints the
    // window at once.
    if (nState == WA_INACTIVE) m_Impl.OnDeactivate();
    if (nState == WA_CLICKACTIVE) UpdateWindow();
}

LRESULT CKvoPFrameWnd::OnActivateApp(WPARAM wParam, LPARAM lParam) {
    KvoFrameActivateApp(m_dockManager, wParam, lParam);
    return Default();
}

void CKvoPFrameWnd::OnClose() {
    // While a preview frame is recorded, closing only sends it the preview-close command and
    // forgets it; the frame itself stays open.
    if (m_pPrintPreviewFrame) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    // This runs before the base OnClose, which may destroy the window.
    m_Impl.OnClosingMainFrame();
    CFrameWnd::OnClose();
}

void CKvoPFrameWnd::OnDestroy() {
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    // Docking is switched off before the children go, so they are not handled as docked bars while
    // they are torn down.
    m_dockManager.enabled = FALSE;
    std::vector<HWND> children;
    // Child handles are collected first, because destroying a child during the sibling walk would
    // break GetWindow. Each child is destroyed only if it still exists and is still parented to
    // the frame.
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
    for (HWND child : children)
        if (::IsWindow(child) && ::GetParent(child) == m_hWnd) ::DestroyWindow(child);
    CFrameWnd::OnDestroy();
}

// --- Commands ---------------------------------------------------------------------------

BOOL CKvoPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The dock manager sees only the commands that the base routing did not handle.
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKvoPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    BOOL answer = FALSE;
    // When KvoFrameCommandEnds ends the command, its answer is returned and the base frame never
    // sees it.
    if (KvoFrameCommandEnds(m_Impl, wParam, answer)) return answer;
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CKvoPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    KvoUpdateBarMenuItem(GetControlBar(pCmdUI->m_nID), pCmdUI);
}

BOOL CKvoPFrameWnd::OnBarCheck(UINT nID) {
    return KvoToggleBar(GetControlBar(nID));
}

LRESULT CKvoPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Idle updates are passed on to the floating frames, and the base handler is not called.
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

LRESULT CKvoPFrameWnd::OnToolbarPopupMenu(WPARAM, LPARAM) {
    // A nonzero answer lets the bars menu open.
    return 1;
}

// --- Keys, help and preview -------------------------------------------------------------

BOOL CKvoPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    BOOL answer = FALSE;
    // The filter decides first; when it takes the message, its answer is returned without base
    // translation.
    if (KvoFrameFiltersMessage(this, m_Impl, pMsg, {TRUE, TRUE}, answer)) return answer;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPFrameWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    // When the full-screen record fills in the size limits, 0 is returned. Otherwise the default
    // limits apply.
    if (FullScreenState().GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam))) return 0;
    return Default();
}

void CKvoPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // When the context help does not take the request, the base help runs.
    if (!m_contextHelp.TakeWinHelp(this, dwData)) CFrameWnd::WinHelp(dwData, nCmd);
}

void CKvoPFrameWnd::OnContextHelp() {
    m_contextHelp.Run(this);
}

void CKvoPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    // After the preview mode is switched, the docking layout and then the full layout run again.
    KvoFrameSetPreviewMode(this, m_dockManager, bPreview, pState);
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}
