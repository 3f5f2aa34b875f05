/*
 * Implements the framework's in-place server frame and the wrapper it puts around the container's
 * frame. OnCreateControlBars replaces the container's frame object with a CKvoPOleCntrFrameWnd
 * attached to the same window handle, so bars docked there are laid out by the wrapper's dock
 * manager, whose layout step asks the in-place frame to renegotiate border space. Activation keeps
 * the static s_pActiveFrame and each frame's remembered predecessor in step, and both deactivation
 * and destruction close any open popup menu and hand the active role back.
 */
#include "uiframework/OleIPFrameWnd.h"
#include <vector>
#include "uiframework/BaseControlBar.h"
#include "uiframework/PopupMenu.h"
#include "uiframework/ToolBar.h"

IMPLEMENT_DYNCREATE(CKvoPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CKvoPOleDocIPFrameWnd, CKvoPOleIPFrameWnd)
IMPLEMENT_DYNAMIC(CKvoPOleCntrFrameWnd, COleCntrFrameWnd)

CFrameWnd* CKvoPOleIPFrameWnd::s_pActiveFrame = nullptr;

BEGIN_MESSAGE_MAP(CKvoPOleIPFrameWnd, COleIPFrameWnd)
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvoPOleIPFrameWnd::CKvoPOleIPFrameWnd() {
    // Binds the dock manager to this frame, so bars docked through it are laid out against this
    // frame.
    m_dockManager.SetDockSite(this);
}

CKvoPOleIPFrameWnd::~CKvoPOleIPFrameWnd() {
    // A destroyed frame must not stay the active one, or GetActiveInPlaceFrame would return a
    // pointer to a deleted object.
    if (s_pActiveFrame == this) s_pActiveFrame = nullptr;
}

BOOL CKvoPOleIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return COleIPFrameWnd::PreCreateWindow(cs);
}

void CKvoPOleIPFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout(nullptr);
}

BOOL CKvoPOleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    // Already wrapped: a second call keeps the existing wrapper and the bars docked on it.
    if (DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, m_pMainFrame)) return TRUE;
    auto* wrapper = new CKvoPOleCntrFrameWnd(this);
    if (m_pMainFrame) {
        // Detaching first leaves the container's window with no object, so deleting the old object
        // does not touch it and the wrapper can attach the same handle.
        const HWND container = m_pMainFrame->Detach();
        delete m_pMainFrame;
        wrapper->Attach(container);
    }
    m_pMainFrame = wrapper;
    wrapper->GetDockManager()->SetDockSite(wrapper);
    wrapper->GetDockManager()->bottomReserve = TRUE;
    return TRUE;
}

void CKvoPOleIPFrameWnd::RecalcLayout(BOOL bNotify) {
    COleIPFrameWnd::RecalcLayout(bNotify);
    // A nested call, made while the dock manager is laying out bars, runs only the base layout.
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.AdjustBarsLayout(bNotify);
    m_bInRecalcLayout = FALSE;
}

void CKvoPOleIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.OnPrintPreviewChange(bPreview);
    // The base class may rewrite the preview state's flags, so the caller's value is saved here
    // and restored after it.
    const DWORD states = pState ? pState->dwStates : 0;
    COleIPFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState) pState->dwStates = states;
    RecalcLayout(TRUE);
}

void CKvoPOleIPFrameWnd::RestorePreviousActiveFrame() {
    if (s_pActiveFrame != this) return;
    // The remembered handle is looked up among permanent window objects, so a predecessor
    // destroyed since then yields null and no frame becomes active.
    CWnd* previous = m_hwndLastActiveFrame ? CWnd::FromHandlePermanent(m_hwndLastActiveFrame) : nullptr;
    s_pActiveFrame = DYNAMIC_DOWNCAST(CFrameWnd, previous);
}

void CKvoPOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) {
        // While toolbars are being customized, only frames whose DeactivatesWhileCustomizing
        // returns TRUE run the implementation's deactivation.
        if (!CKvoPToolBar::IsCustomizeMode() || DeactivatesWhileCustomizing()) m_Impl.OnDeactivate();
        if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu(); popup && popup->GetSafeHwnd())
            popup->SendMessage(WM_CLOSE);
        RestorePreviousActiveFrame();
        return;
    }
    if (nState == WA_CLICKACTIVE) UpdateWindow();
    // Reactivating the active frame keeps its remembered predecessor; otherwise the current one is
    // remembered, e.g. activating A then B leaves B active with A remembered.
    if (s_pActiveFrame == this) return;
    m_hwndLastActiveFrame = s_pActiveFrame ? s_pActiveFrame->GetSafeHwnd() : nullptr;
    s_pActiveFrame = this;
}

void CKvoPOleIPFrameWnd::OnClose() {
    // The placement is stored before the base close, which may destroy the window.
    m_Impl.StoreWindowPlacement();
    COleIPFrameWnd::OnClose();
}

void CKvoPOleIPFrameWnd::OnDestroy() {
    if (CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu(); popup && popup->GetSafeHwnd())
        popup->SendMessage(WM_CLOSE);
    RestorePreviousActiveFrame();
    m_Impl.OnDeactivate();
    COleIPFrameWnd::OnDestroy();
}

// --- the container's frame

CKvoPOleCntrFrameWnd::CKvoPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {}

CKvoPOleCntrFrameWnd::~CKvoPOleCntrFrameWnd() {
    // Only framework bars among the direct children are destroyed; their handles are collected
    // first, so the sibling walk never steps from a window that is already gone.
    if (!m_hWnd) return;
    std::vector<HWND> bars;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CKvoPBaseControlBar, CWnd::FromHandlePermanent(child))) bars.push_back(child);
    for (HWND bar : bars) ::DestroyWindow(bar);
}

BOOL CKvoPOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    m_dockManager.SetDockSite(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CKvoPOleCntrFrameWnd::ShowAllBars(BOOL bShow) {
    m_dockManager.ShowAllBars(bShow);
    AdjustDockingLayout(nullptr);
}

void CKvoPOleCntrFrameWnd::AdjustDockingLayout(HDWP) {
    // The in-place frame's OnResizeBorder is called with the container's window as the border
    // owner.
    if (m_pInPlaceFrame) m_pInPlaceFrame->OnResizeBorder(nullptr, m_hWnd, TRUE);
}

void CKvoPOleCntrFrameWnd::RemoveControlBarFromDockManager(CKvoPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                           BOOL bAutoHide) {
    m_dockManager.RemoveDockedBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
    AdjustDockingLayout(nullptr);
}

void CKvoPOleCntrFrameWnd::DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustDockingLayout(nullptr);
}

void CKvoPOleCntrFrameWnd::RecalcLayout(BOOL bNotify) {
    // Border space is renegotiated first, then this dock manager lays out its bars, and the
    // server's in-place frame runs its own layout last.
    AdjustDockingLayout(nullptr);
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.AdjustBarsLayout(bNotify);
    if (m_pInPlaceFrame) m_pInPlaceFrame->RecalcLayout(bNotify);
}
