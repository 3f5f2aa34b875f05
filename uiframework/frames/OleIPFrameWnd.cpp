/*
 * Runs the framework's in-place frame and the wrapper it puts on the container's frame. The
 * in-place frame passes keys, mouse clicks, menu characters, commands and help first to its frame
 * implementation object, its dock manager and its context-help helper, and falls back to
 * COleIPFrameWnd for whatever they leave. When the server's bars are created, the container
 * frame's MFC object is replaced by a CKvoPOleCntrFrameWnd on the same window handle. That wrapper
 * lays out its own dock manager's bars and answers borderGet with the space they leave. On a
 * resize or a change of its bars, it asks the server document to renegotiate borders. The static
 * s_pActiveFrame, with each frame's remembered predecessor handle, tracks which in-place frame is
 * active.
 */
#include "uiframework/frames/OleIPFrameWnd.h"
#include <vector>
#include "platform/OleServerDoc.h"
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"

IMPLEMENT_DYNCREATE(CKvoPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CKvoPOleDocIPFrameWnd, CKvoPOleIPFrameWnd)
IMPLEMENT_DYNAMIC(CKvoPOleCntrFrameWnd, COleCntrFrameWnd)

CFrameWnd* CKvoPOleIPFrameWnd::s_pActiveFrame = nullptr;

namespace {
// The message map's registered-message entry reads this variable, so the id is fetched once during
// static initialization, before any message can arrive.
const UINT g_toolbarPopupMenu = KvoGetToolbarPopupMenuMessage();
}  // namespace

BEGIN_MESSAGE_MAP(CKvoPOleIPFrameWnd, COleIPFrameWnd)
ON_MESSAGE(WM_MENUCHAR, OnMenuChar)
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_KVO_USER_TOOLBAR_MESSAGES()
ON_REGISTERED_MESSAGE(g_toolbarPopupMenu, OnToolbarPopupMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_COMMAND_RANGE(ID_VIEW_REBAR, ID_VIEW_REBAR, OnBarCheck)
END_MESSAGE_MAP()

CKvoPOleIPFrameWnd::CKvoPOleIPFrameWnd() {
    // The dock site is set in the constructor, before the window exists, so bars created with this
    // frame as parent find their manager ready.
    m_dockManager.SetDockSite(this);
}

CKvoPOleIPFrameWnd::~CKvoPOleIPFrameWnd() {
    // Clearing the static here keeps GetActiveInPlaceFrame from handing out a frame that no longer
    // exists.
    if (s_pActiveFrame == this) s_pActiveFrame = nullptr;
}

BOOL CKvoPOleIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return COleIPFrameWnd::PreCreateWindow(cs);
}

BOOL CKvoPOleIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // Both calls run before the base LoadFrame creates the window and its children.
    m_Impl.SetDefaultResId(nIDResource);
    m_Impl.LoadToolbarParameters();
    return COleIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CKvoPOleIPFrameWnd::OnShowCustomizePane(CWnd* pMenuPopup, UINT uiToolbarID) {
    return m_Impl.OnShowCustomizePane(DYNAMIC_DOWNCAST(CKvoPPopupMenu, pMenuPopup), uiToolbarID);
}

void CKvoPOleIPFrameWnd::OnClosePopupMenu(CWnd* pMenuPopup) {
    if (pMenuPopup && CKvoPPopupMenu::GetActiveMenu() == pMenuPopup) CKvoPPopupMenu::SetActiveMenu(nullptr);
    m_dockManager.OnBarsMenuClosed();
}

void CKvoPOleIPFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout(nullptr);
}

BOOL CKvoPOleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    // A second call finds the wrapper already installed and leaves it and its dock manager
    // untouched.
    if (DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, m_pMainFrame)) return TRUE;
    auto* wrapper = new CKvoPOleCntrFrameWnd(this);
    if (m_pMainFrame) {
        // Detach takes the handle out of the object the base class made, so deleting that object
        // leaves the container's window alive. The wrapper then attaches to the same handle.
        const HWND container = m_pMainFrame->Detach();
        delete m_pMainFrame;
        wrapper->Attach(container);
    }
    // Without a main frame the wrapper is still installed, just without a window of its own.
    m_pMainFrame = wrapper;
    wrapper->GetDockManager()->SetDockSite(wrapper);
    // No window is created on the attach path, so the dock site is set here rather than left to
    // the wrapper's PreCreateWindow.
    wrapper->GetDockManager()->bottomReserve = TRUE;
    return TRUE;
}

void CKvoPOleIPFrameWnd::RecalcLayout(BOOL bNotify) {
    // The base layout always runs. The flag only stops the dock manager's pass from re-entering
    // when its own layout calls RecalcLayout again.
    COleIPFrameWnd::RecalcLayout(bNotify);
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.AdjustBarsLayout(bNotify);
    m_bInRecalcLayout = FALSE;
}

void CKvoPOleIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.OnPrintPreviewChange(bPreview);
    // The caller's preview state flags are saved before the base call and written back after it,
    // so whatever the base stores in dwStates during the switch is replaced by the caller's value.
    const DWORD states = pState ? pState->dwStates : 0;
    COleIPFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState) pState->dwStates = states;
    // The bars shown or hidden by OnPrintPreviewChange get their places only through this layout
    // pass.
    RecalcLayout(TRUE);
}

void CKvoPOleIPFrameWnd::RestorePreviousActiveFrame() {
    // Only the active frame hands the role back. Deactivating or destroying any other frame leaves
    // s_pActiveFrame as it is.
    if (s_pActiveFrame != this) return;
    // FromHandlePermanent yields null for a handle without a permanent MFC object, and the
    // downcast yields null for a non-frame window. In either case no frame is left active.
    CWnd* previous = m_hwndLastActiveFrame ? CWnd::FromHandlePermanent(m_hwndLastActiveFrame) : nullptr;
    s_pActiveFrame = DYNAMIC_DOWNCAST(CFrameWnd, previous);
}

void CKvoPOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) {
        // While toolbars are being customized the implementation object's deactivation is skipped,
        // unless DeactivatesWhileCustomizing says otherwise, as CKvoPOleDocIPFrameWnd does.
        if (!CKvoPToolBar::IsCustomizeMode() || DeactivatesWhileCustomizing()) m_Impl.OnDeactivate();
        // An open popup menu is closed when the frame loses activation, so it does not stay on
        // screen for an inactive frame.
        if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu(); popup && popup->GetSafeHwnd())
            popup->SendMessage(WM_CLOSE);
        RestorePreviousActiveFrame();
        return;
    }
    if (nState == WA_CLICKACTIVE) UpdateWindow();
    // Reactivating the frame that is already active must not record its own handle as the previous
    // one. Example: A is active, then B activates and remembers A. B deactivates, and A is active
    // again.
    if (s_pActiveFrame == this) return;
    m_hwndLastActiveFrame = s_pActiveFrame ? s_pActiveFrame->GetSafeHwnd() : nullptr;
    s_pActiveFrame = this;
}

void CKvoPOleIPFrameWnd::OnClose() {
    // The placement is stored before the base OnClose, which can destroy the window.
    m_Impl.StoreWindowPlacement();
    COleIPFrameWnd::OnClose();
}

// --- commands and input

BOOL CKvoPOleIPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The bars' context-menu commands are tried only for commands the frame's own routing did not
    // handle.
    if (COleIPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKvoPOleIPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    BOOL answer = FALSE;
    // When KvoFrameCommandEnds reports the command finished, its answer is returned and the base
    // never sees the command.
    if (KvoFrameCommandEnds(m_Impl, wParam, answer)) return answer;
    return COleIPFrameWnd::OnCommand(wParam, lParam);
}

void CKvoPOleIPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // The base WinHelp runs only when the context-help helper declines the call.
    if (!m_contextHelp.TakeWinHelp(this, dwData)) COleIPFrameWnd::WinHelp(dwData, nCmd);
}

void CKvoPOleIPFrameWnd::OnContextHelp() {
    m_contextHelp.Run(this);
}

BOOL CKvoPOleIPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // The coordinates are unpacked as signed shorts so points on monitors left of or above the
    // primary one stay negative. For key messages they are ignored.
    POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
    switch (pMsg->message) {
    case WM_KEYDOWN: {
        // A plain first press of F1 is the container's help key.
        const BOOL plainF1 = pMsg->wParam == VK_F1 && !(pMsg->lParam & (1 << 30)) && ::GetKeyState(VK_SHIFT) >= 0 &&
                             ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
        // Bit 30 of lParam is set on auto-repeat, so a held F1 is not plain and goes to the
        // implementation object. GetKeyState is negative while Shift, Ctrl or Alt is down.
        if (!plainF1 && m_Impl.ProcessKeyboard((int)pMsg->wParam)) return TRUE;
        break;
    }
    case WM_MOUSEMOVE:
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (m_Impl.ProcessMouseMove(pt)) return TRUE;
        break;
    // Non-client mouse messages already carry screen coordinates, so pt is passed on without
    // conversion.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd)) return TRUE;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        ::ClientToScreen(pMsg->hwnd, &pt);
        // When handling the click destroyed the target window, the message is swallowed so it is
        // not dispatched to a dead handle.
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd) || !::IsWindow(pMsg->hwnd)) return TRUE;
        break;
    default: break;
    }
    return COleIPFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPOleIPFrameWnd::OnMenuChar(WPARAM wParam, LPARAM) {
    if (m_Impl.ProcessMnemonic((TCHAR)LOWORD(wParam))) return MAKELRESULT(MNC_EXECUTE, 0xFFFF);
    return Default();
}

LRESULT CKvoPOleIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Floating frames and, through the wrapper, the bars on the container's frame get the
    // update-UI pass. The message is then answered with 0.
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    if (auto* container = DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, m_pMainFrame))
        container->OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

void CKvoPOleIPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    // The bar is looked up by command id in this frame's own dock manager.
    KvoUpdateBarMenuItem(GetControlBar(pCmdUI->m_nID), pCmdUI);
}

void CKvoPOleIPFrameWnd::OnBarCheck(UINT nID) {
    KvoToggleBar(GetControlBar(nID));
}

void CKvoPOleIPFrameWnd::OnDestroy() {
    // On destruction the frame closes an open popup first, then gives up the active role, then
    // runs deactivation, all before the base OnDestroy.
    if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu(); popup && popup->GetSafeHwnd())
        popup->SendMessage(WM_CLOSE);
    RestorePreviousActiveFrame();
    m_Impl.OnDeactivate();
    COleIPFrameWnd::OnDestroy();
}

// --- the container's frame

BEGIN_MESSAGE_MAP(CKvoPOleCntrFrameWnd, COleCntrFrameWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_SIZING, OnSizing)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CKvoPOleCntrFrameWnd::CKvoPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {}

CKvoPOleCntrFrameWnd::~CKvoPOleCntrFrameWnd() {
    // A wrapper that never got a window has no children to destroy.
    if (!m_hWnd) return;
    std::vector<HWND> bars;
    // Children are collected first and destroyed afterwards, because destroying a window while
    // walking siblings with GW_HWNDNEXT would cut the chain. Only windows with a permanent
    // framework bar object are taken.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CKvoPBaseControlBar, CWnd::FromHandlePermanent(child))) bars.push_back(child);
    for (HWND bar : bars) ::DestroyWindow(bar);
}

BOOL CKvoPOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // This only runs when the wrapper creates its own window. The Detach/Attach path in
    // OnCreateControlBars sets the site itself.
    m_dockManager.SetDockSite(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CKvoPOleCntrFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout(nullptr);
}

void CKvoPOleCntrFrameWnd::AdjustDockingLayout(HDWP) {
    // Without a live in-place frame, or without a server document, there is nothing to
    // renegotiate.
    if (!m_pInPlaceFrame || !::IsWindow(m_pInPlaceFrame->GetSafeHwnd())) return;
    if (auto* doc = DYNAMIC_DOWNCAST(COleServerDoc, m_pInPlaceFrame->GetActiveDocument()))
        doc->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpFrame, TRUE);
}

BOOL CKvoPOleCntrFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    // Only borderGet is answered from the dock manager. Requests and sets go to the base class.
    if (nBorderCmd != borderGet) return COleCntrFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    // The bars are placed first, so that the space they leave is the one they now take.
    if (!m_dockManager.inDockingLayout) m_dockManager.AdjustDockingLayout(nullptr);
    // The client rectangle the dock manager computed is the area its bars leave free, and that is
    // what the caller gets.
    if (lpRectBorder) *lpRectBorder = m_dockManager.clientRect;
    return TRUE;
}

void CKvoPOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy) {
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area to lay bars out in.
    if (nType != SIZE_MINIMIZED) AdjustDockingLayout(nullptr);
}

LRESULT CKvoPOleCntrFrameWnd::OnSizing(WPARAM, LPARAM lParam) {
    // The default handling runs first. The layout is renegotiated only when the proposed size
    // differs from the current one. Example: a window of 800×600 dragged to another place stays
    // 800×600, so nothing happens; at 820×600 the layout is adjusted.
    const LRESULT result = Default();
    CRect window;
    GetWindowRect(&window);
    const auto* proposed = reinterpret_cast<const RECT*>(lParam);
    if (proposed &&
        (proposed->right - proposed->left != window.Width() || proposed->bottom - proposed->top != window.Height()))
        AdjustDockingLayout(nullptr);
    return result;
}

LRESULT CKvoPOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    for (CKvoPBaseControlBar* bar : m_dockManager.Bars()) {
        // A bar whose window is gone is skipped, even though the dock manager still lists it.
        if (!::IsWindow(bar->GetSafeHwnd())) continue;
        // Each bar and every descendant with a permanent MFC object gets the update message with
        // wParam TRUE.
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        bar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return 0;
}

void CKvoPOleCntrFrameWnd::RemoveControlBarFromDockManager(CKvoPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                           BOOL bAutoHide) {
    m_dockManager.RemoveDockedBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
    // Removing a docked bar changes the space the server takes, so the border is renegotiated
    // after every removal.
    AdjustDockingLayout(nullptr);
}

void CKvoPOleCntrFrameWnd::DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustDockingLayout(nullptr);
}

// The border is renegotiated first, then the docked bars are placed in the space that results, and
// last the in-place frame lays itself out.
void CKvoPOleCntrFrameWnd::RecalcLayout(BOOL bNotify) {
    AdjustDockingLayout(nullptr);
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.AdjustBarsLayout(bNotify);
    if (m_pInPlaceFrame) m_pInPlaceFrame->RecalcLayout(bNotify);
}
