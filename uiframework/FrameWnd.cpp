/*
 * Main frame window that owns a dock manager for its control bars and a frame impl for menus, keys
 * and toolbars. Its view gets the rectangle the dock manager leaves free. Size, activation and
 * preview messages rerun the docking layout. Keys and clicks go first, in PreTranslateMessage, to
 * full screen, to a floating frame or slider holding capture, to open popup menus and to the impl.
 * PreCreateWindow runs before the window exists: it gives the dock manager its site and registers
 * the toolbar popup message that the message map reads.
 */
#include "uiframework/FrameWnd.h"
#include "uiframework/FrameHandlers.h"
#include "uiframework/MiniFrameWnd.h"
#include <vector>
#include "uiframework/BaseControlBar.h"
#include "uiframework/Managers.h"
#include "uiframework/MenuBar.h"
#include "uiframework/PopupMenu.h"
#include "platform/Splitter.h"
#include "uiframework/Slider.h"
#include "uiframework/ToolBar.h"
#include "uiframework/Workspace.h"
#include "uiframework/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPFrameWnd, CFrameWnd)

namespace {
// Stays 0 until KvoGetToolbarPopupMenuMessage registers the message.
UINT g_toolbarPopupMenuMessage = 0;
}

UINT KvoGetToolbarPopupMenuMessage() {
    // Registration happens on the first call only; later calls answer the cached id.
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
    // The dock site is set before the window and its bars are created.
    m_dockManager.SetDockSite(this);
    m_Impl.RestorePosition(cs);
    KvoGetToolbarPopupMenuMessage();  // the message map reads the id
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CKvoPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // The resource id and toolbar parameters are set before creation. Workspace state is loaded
    // only once creation has succeeded.
    m_Impl.SetDefaultResId(nIDResource);
    m_Impl.LoadToolbarParameters();
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    if (CKvoPWorkspace* workspace = KvoGetWorkspace()) workspace->LoadState(nullptr, &m_Impl);
    return TRUE;
}

// --- Layout -----------------------------------------------------------------------------

void CKvoPFrameWnd::RecalcLayout(BOOL bNotify) {
    // Skipped while already laying out or minimized. In print preview or with every bar hidden,
    // the flag is cleared before the base layout runs, not after it as on the docking path.
    if (m_bInRecalcLayout || m_bIsMinimized) return;
    m_bInRecalcLayout = TRUE;
    if (m_dockManager.printPreview || m_dockManager.allBarsHidden) {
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
    // Skipped while the dock manager is already laying out. With all bars hidden, the frame falls
    // back to its full RecalcLayout.
    if (m_dockManager.inDockingLayout) return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    if (m_dockManager.allBarsHidden) RecalcLayout(TRUE);
}

void CKvoPFrameWnd::AdjustClientArea() {
    // The view fills the dock manager's client rect, shrunk by m_rectBorder. A client rect of (0,
    // 0, 800, 600) with a left border of 2 gives (2, 0, 800, 600). A splitter does not get
    // WS_CLIPCHILDREN. HWND_BOTTOM keeps the view under the bars.
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!pane || !pane->m_hWnd) return;
    CRect rect = m_dockManager.clientRect;
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    DWORD clip = pane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    pane->ModifyStyle(0, clip);
    ::SetWindowPos(pane->m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

BOOL CKvoPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case borderGet:
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        // The base answer is replaced by the dock manager's client rect; commands other than get
        // and set answer TRUE.
        if (lpRectBorder) *lpRectBorder = m_dockManager.clientRect;
        return TRUE;
    case borderSet: return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default: return TRUE;
    }
}

void CKvoPFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout();
}

void CKvoPFrameWnd::ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (pBar) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

// --- Sizing -----------------------------------------------------------------------------

void CKvoPFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // Floating frames are passed FALSE only on minimize. A plain resize lays out with
    // layoutDisabled set. Maximizing, or restoring from maximized, runs the full RecalcLayout, and
    // m_bWasMaximized tracks which case came last.
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.HideFloatingFrames(nType != SIZE_MINIMIZED);
    if (!m_bIsMinimized && nType != SIZE_MAXIMIZED && !m_bWasMaximized) {
        m_dockManager.layoutDisabled = TRUE;
        CFrameWnd::OnSize(nType, cx, cy);
        AdjustDockingLayout();
        m_dockManager.layoutDisabled = FALSE;
        // A bar that spans its row (the menu bar) measured the row before its dock bar took
        // the new size: once the dock bars have it, the bars are laid out again, so a menu
        // bar wrapped in a narrow frame comes back onto one row when the frame grows.
        if (cx != m_nLastLayoutWidth) {
            // Example: a resize from width 600 to 900 finds 600 stored, stores 900 and lays the
            // bars out again.
            m_nLastLayoutWidth = cx;
            m_dockManager.AdjustBarsLayout();
        }
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized)) RecalcLayout(TRUE);
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
}

LRESULT CKvoPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM) {
    // A character the menu bar or a toolbar takes as an access key is handled here.
    if (m_Impl.ProcessMnemonic((TCHAR)LOWORD(wParam))) return MAKELRESULT(MNC_EXECUTE, 0xFFFF);
    return Default();
}

LRESULT CKvoPFrameWnd::OnSizing(WPARAM, LPARAM) {
    // The default handling runs first, then the docking layout follows the frame while it is being
    // dragged to a new size.
    LRESULT result = Default();
    AdjustDockingLayout();
    return result;
}

// --- Activation, closing, destruction ---------------------------------------------------

void CKvoPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // Deactivation goes to the impl; a click activation repaints at once.
    if (nState == WA_INACTIVE) m_Impl.OnDeactivate();
    if (nState == WA_CLICKACTIVE) UpdateWindow();
}

LRESULT CKvoPFrameWnd::OnActivateApp(WPARAM wParam, LPARAM) {
    // Nonzero wParam means the application is activated, the same flag sense OnSize passes when
    // not minimized.
    m_dockManager.HideFloatingFrames((BOOL)wParam);
    return Default();
}

void CKvoPFrameWnd::OnClose() {
    // While print preview is open, closing ends the preview and keeps the frame.
    if (m_pPrintPreviewFrame) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    m_Impl.OnClosingMainFrame();
    CFrameWnd::OnClose();
}

void CKvoPFrameWnd::OnDestroy() {
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    // The child list is taken before any child is destroyed, since destroying changes the sibling
    // chain. Each child is checked again because destroying one can destroy or reparent another.
    m_dockManager.enabled = FALSE;
    std::vector<HWND> children;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
    for (HWND child : children)
        if (::IsWindow(child) && ::GetParent(child) == m_hWnd) ::DestroyWindow(child);
    CFrameWnd::OnDestroy();
}

// --- Commands ---------------------------------------------------------------------------

BOOL CKvoPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands the base routing leaves unhandled go to the dock manager.
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKvoPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    BOOL answer = FALSE;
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
    // Floating frames get the idle update through the dock manager; the frame answers 0.
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

LRESULT CKvoPFrameWnd::OnToolbarPopupMenu(WPARAM, LPARAM) {
    // The toolbar popup message is answered with 1 and nothing more.
    return 1;
}

// --- Keys, help and preview -------------------------------------------------------------

BOOL CKvoPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Full screen is left on Escape, and checking goes on. A floating frame or slider holding
        // capture then gets the Escape, and the key stops there.
        if (m_fullScreen.IsActive()) m_fullScreen.Restore(this);
        // Escape cancels a slider drag, and the drag of a floating frame (which does not have
        // the keyboard focus while it moves).
        if (auto* mini = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, CWnd::FromHandlePermanent(::GetCapture()));
            mini && mini->IsMoving()) {
            mini->SendMessage(WM_CHAR, VK_ESCAPE);
            return TRUE;
        }
        if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, CWnd::FromHandlePermanent(::GetCapture()))) {
            slider->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    // Open menus, toolbars and the menu bar see keys and clicks before the frame does.
    switch (pMsg->message) {
    case WM_SYSKEYUP:
        if (OnMenuKeyUp(pMsg)) return TRUE;
        break;
    case WM_SYSKEYDOWN:
        // Alt pressed while a menu is open closes it (its release then moves the focus).
        if (pMsg->wParam == VK_MENU) {
            CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu();
            if (popup && ::IsWindow(popup->GetSafeHwnd())) {
                popup->SendMessage(WM_CLOSE);
                return TRUE;
            }
        }
        [[fallthrough]];
    case WM_KEYDOWN: {
        BOOL bProcessAccel = TRUE;
        if (m_Impl.ProcessKeyboard((int)pMsg->wParam, &bProcessAccel)) return TRUE;
        if (!bProcessAccel) return FALSE;
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        // Client-area messages carry client coordinates and are made screen coordinates; the
        // non-client ones already carry screen coordinates. The short casts keep negative
        // positions on monitors left of or above the primary one.
        if (pMsg->message < WM_NCLBUTTONDOWN || pMsg->message > WM_NCMBUTTONDOWN) ::ClientToScreen(pMsg->hwnd, &pt);
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd)) return TRUE;
        break;
    }
    case WM_MOUSEMOVE: {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (m_Impl.ProcessMouseMove(pt)) return TRUE;
        break;
    }
    default: break;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKvoPFrameWnd::OnMenuKeyUp(const MSG* pMsg) {
    CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu();
    const BOOL popupOpen = popup && ::IsWindow(popup->GetSafeHwnd());
    CKvoPMenuBar* menuBar = m_Impl.GetMenuBar();
    // The menu key is Alt, or F10 with Ctrl and Shift both up (GetKeyState is negative while a key
    // is down). Other keys are swallowed only while a popup is open.
    const BOOL menuKey = pMsg->wParam == VK_MENU ||
                         (pMsg->wParam == VK_F10 && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0);
    if (!menuKey || !menuBar || !::IsWindow(menuBar->GetSafeHwnd())) return popupOpen;
    if (::GetFocus() == menuBar->GetSafeHwnd()) {
        // Back to where the focus was before the menu bar took it, else to the frame.
        menuBar->Deactivate();
        if (::GetFocus() == menuBar->GetSafeHwnd()) SetFocus();
    } else if (!(pMsg->lParam & (1 << 29))) {
        // The context bit is set when the key went up together with another one (Alt+key):
        // that release is not a press of the menu key on its own.
        menuBar->SetFocus();
    }
    return TRUE;
}

LRESULT CKvoPFrameWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    // The full-screen mode fills the size limits itself when it answers TRUE.
    if (m_fullScreen.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam))) return 0;
    return Default();
}

void CKvoPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (!m_contextHelp.TakeWinHelp(this, dwData)) CFrameWnd::WinHelp(dwData, nCmd);
}

void CKvoPFrameWnd::OnContextHelp() {
    m_contextHelp.Run(this);
}

void CKvoPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    // The top frame remembers the preview frame so that its OnClose can end the preview.
    if (auto* top = DYNAMIC_DOWNCAST(CKvoPFrameWnd, KvoGetTopFrame(this)))
        top->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    m_dockManager.OnPrintPreviewChange(bPreview);
    // The caller's dwStates is put back after the base call, undoing what the base changed.
    DWORD saved = pState ? pState->dwStates : 0;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState) pState->dwStates = saved;
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}
