/*
 * Implements the framework's MDI child frame. A docking manager lays out the child's bars, and the
 * view pane gets the client area they leave. A child created without WS_SYSMENU belongs to the
 * frame's MDI tabs: it fills the MDI client and keeps the rectangle it was asked for. Gaining or
 * losing WS_SYSMENU later moves the child between the two modes. Changes to text, icon and
 * activation are passed on to the frame's tabs, and floating bar frames follow the child's
 * activation and idle updates.
 */
#include "uiframework/frames/MDIChildWnd.h"
#include <vector>
#include "platform/Document.h"
#include "platform/PrintPreview.h"
#include "platform/View.h"
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"

IMPLEMENT_DYNCREATE(CKvoPMDIChildWnd, CMDIChildWnd)

BOOL CKvoPMDIChildWnd::s_bMDIRedraw = TRUE;

BEGIN_MESSAGE_MAP(CKvoPMDIChildWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
ON_WM_SIZE()
ON_MESSAGE(WM_SIZING, OnSizing)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateKvo)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_SETICON, OnSetIcon)
ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CKvoPMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // The dock manager gets its site before the window is created.
    m_dockManager.SetDockSite(this);
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CKvoPMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
    HWND client = ::GetParent(m_hWnd);
    // The child's parent is the MDI client, and the client's parent is the frame. The pointer is
    // null when that frame is not a CKvoPMDIFrameWnd with a permanent object.
    m_pMDIFrame = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(client)));
    if (!(lpcs->style & WS_SYSMENU)) {
        // A child meant for tabs: it fills the MDI client from the start and remembers where
        // it was asked to be, for when it gets its caption back.
        ::SendMessageW(client, WM_SETREDRAW, FALSE, 0);
        m_rectOriginal.SetRect(lpcs->x, lpcs->y, lpcs->x + lpcs->cx, lpcs->y + lpcs->cy);
        if (!InTabGroups()) FillMDIClient();
        ::SendMessageW(client, WM_SETREDRAW, TRUE, 0);
    }
    return CMDIChildWnd::OnCreate(lpcs);
}

// Sizes the child so that its client area covers the MDI client exactly, with the borders outside.
// For example, a 410x310 window with a 400x300 client area and a client origin 5 and 25 pixels
// inside the window, on an 800x600 MDI client, becomes (-5,-25)-(805,585).
void CKvoPMDIChildWnd::FillMDIClient() {
    HWND client = ::GetParent(m_hWnd);
    CRect area, window, inside;
    ::GetClientRect(client, &area);
    GetWindowRect(&window);
    GetClientRect(&inside);
    area.InflateRect(0, 0, window.Width() - inside.Width(), window.Height() - inside.Height());
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    area.OffsetRect(window.left - origin.x, window.top - origin.y);
    ::SetWindowPos(m_hWnd, nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKvoPMDIChildWnd::InTabGroups() const {
    // The frame is also checked with IsWindow, since the child can outlive the frame's window.
    return m_pMDIFrame && ::IsWindow(m_pMDIFrame->m_hWnd) && m_pMDIFrame->IsMDITabbedGroup();
}

void CKvoPMDIChildWnd::OnDestroy() {
    // The floating frames of the child's bars go with it, before its bars' windows.
    const std::vector<CWnd*> floating = m_dockManager.MiniFrames();
    // The list is copied before any frame is destroyed, and handles that are already gone are
    // skipped.
    for (CWnd* wnd : floating)
        if (::IsWindow(wnd->GetSafeHwnd())) wnd->DestroyWindow();
    m_pRelatedTabGroup = nullptr;
    // The frame's preview pointer is cleared, so it does not keep pointing at this child after it
    // is destroyed.
    if (m_pMDIFrame && m_pMDIFrame->GetPreviewFrame() == this) m_pMDIFrame->SetPreviewFrame(nullptr);
    CMDIChildWnd::OnDestroy();
}

void CKvoPMDIChildWnd::OnClose() {
    // Closing during print preview only closes the preview, and the child stays open.
    if (m_dockManager.printPreview) {
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        return;
    }
    CMDIChildWnd::OnClose();
}

void CKvoPMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    KvoFrameSetPreviewMode(this, m_dockManager, bPreview, pState);
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}

// Returning 0 skips the default handling, so the full-screen sizes set by the frame's state stand.
LRESULT CKvoPMDIChildWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    // A full-screen frame lets its children grow as large as itself, unless they are tabbed.
    if (m_pMDIFrame && ::IsWindow(m_pMDIFrame->m_hWnd) && !m_pMDIFrame->AreMDITabs() &&
        !m_pMDIFrame->IsMDITabbedGroup() &&
        m_pMDIFrame->m_Impl.GetFullScreenState().GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
        return 0;
    return Default();
}

// --- Tabs -----------------------------------------------------------------------------------

CString CKvoPMDIChildWnd::GetFrameText() const {
    CString text;
    GetWindowText(text);
    return text;
}

HICON CKvoPMDIChildWnd::GetFrameIcon() const {
    // The window's small icon comes first, and the class small icon is the fallback. The result
    // may be null.
    HICON icon = (HICON)::SendMessageW(m_hWnd, WM_GETICON, ICON_SMALL, 0);
    if (!icon) icon = (HICON)::GetClassLongPtrW(m_hWnd, GCLP_HICONSM);
    return icon;
}

CString CKvoPMDIChildWnd::GetDocumentName(CObject**) {
    CDocument* document = const_cast<CKvoPMDIChildWnd*>(this)->GetActiveDocument();
    // This is empty when there is no active document.
    return document ? document->GetPathName() : CString();
}

void CKvoPMDIChildWnd::RefreshTabs(BOOL bBringActiveIntoView) {
    if (m_pMDIFrame && ::IsWindow(m_pMDIFrame->m_hWnd)) m_pMDIFrame->GetClientArea().UpdateTabs(bBringActiveIntoView);
}

LRESULT CKvoPMDIChildWnd::OnSetText(WPARAM, LPARAM) {
    // The default runs first, so the tabs read the new text. A rename also scrolls the active tab
    // into view.
    LRESULT result = Default();
    RefreshTabs(TRUE);
    return result;
}

LRESULT CKvoPMDIChildWnd::OnSetIcon(WPARAM, LPARAM) {
    LRESULT result = Default();
    RefreshTabs(FALSE);
    return result;
}

// lParam names the child being activated, so the floating frames learn whether this child gains or
// loses activation.
LRESULT CKvoPMDIChildWnd::OnMDIActivateKvo(WPARAM wParam, LPARAM lParam) {
    const BOOL activating = (HWND)lParam == m_hWnd;
    m_dockManager.HideFloatingFrames(activating);
    // The flag is shared by all children. A WM_MDIACTIVATE that arrives while the base handler
    // runs only gets the default handling, which avoids recursion.
    static BOOL s_bInActivation = FALSE;
    if (s_bInActivation) return Default();
    s_bInActivation = TRUE;
    CMDIChildWnd::OnMDIActivateMsg(wParam, lParam);
    s_bInActivation = FALSE;
    if (m_pMDIFrame && ::IsWindow(m_pMDIFrame->m_hWnd)) {
        // The frame's tab selection follows the activated child.
        if (activating) m_pMDIFrame->GetClientArea().SetActiveTab(this);
        m_pMDIFrame->UpdateMaximizeMode();
    }
    return 0;
}

LRESULT CKvoPMDIChildWnd::OnStyleChanged(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    auto* style = reinterpret_cast<STYLESTRUCT*>(lParam);
    // Only a change of WS_SYSMENU in the normal style moves the child between tab mode and its own
    // rectangle.
    if (wParam != (WPARAM)GWL_STYLE || !((style->styleOld ^ style->styleNew) & WS_SYSMENU)) return result;
    HWND client = ::GetParent(m_hWnd);
    if (style->styleNew & WS_SYSMENU) {
        // The child leaves the tabs: the client edge and the child's own rectangle come back.
        if (!m_pMDIFrame || InTabGroups()) return result;
        if (!(::GetWindowLongPtrW(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
            CWnd::FromHandle(client)->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        ::SetWindowPos(m_hWnd, nullptr, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(),
                       m_rectOriginal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The rectangle is saved, in MDI client coordinates, only while the child is neither
        // minimized nor maximized, so a restore brings back a normal size.
        if (!::IsIconic(m_hWnd) && !::IsZoomed(m_hWnd)) {
            GetWindowRect(&m_rectOriginal);
            ::MapWindowPoints(nullptr, client, (LPPOINT)&m_rectOriginal, 2);
        }
        if (::GetWindowLongPtrW(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
            CWnd::FromHandle(client)->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (m_pMDIFrame && !InTabGroups()) FillMDIClient();
    }
    return result;
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    // While the child is being destroyed, size changes are ignored.
    if (m_bToBeDestroyed) return;
    KvoFrameSize(
        this, m_dockManager, {m_bWasMaximized, m_bIsMinimized, m_nLastLayoutWidth}, nType, cx,
        [&] { CMDIChildWnd::OnSize(nType, cx, cy); }, [&] { AdjustDockingLayout(); });
    if (m_pMDIFrame && ::IsWindow(m_pMDIFrame->m_hWnd)) m_pMDIFrame->UpdateMaximizeMode();
}

LRESULT CKvoPMDIChildWnd::OnSizing(WPARAM, LPARAM lParam) {
    LRESULT result = Default();
    CRect window;
    GetWindowRect(&window);
    const CRect proposed(*reinterpret_cast<RECT*>(lParam));
    // The docking layout is redone only when the size changes.
    if (proposed.Size() != window.Size()) AdjustDockingLayout();
    return result;
}

void CKvoPMDIChildWnd::RecalcLayout(BOOL bNotify) {
    // The guard stops the layout from running again while AdjustBarsLayout works.
    if (m_bInRecalcLayout) return;
    if (m_dockManager.printPreview || m_dockManager.allBarsHidden) {
        // The preview's bar takes its share of the child as a plain bar does.
        CMDIChildWnd::RecalcLayout(bNotify);
        AdjustDockingLayout();
        return;
    }
    m_bInRecalcLayout = TRUE;
    m_dockManager.AdjustBarsLayout(bNotify);
    // The flag is cleared before AdjustDockingLayout, which then places the view pane.
    m_bInRecalcLayout = FALSE;
    AdjustDockingLayout();
}

void CKvoPMDIChildWnd::AdjustDockingLayout(HDWP hdwp) {
    if (m_dockManager.inDockingLayout) return;
    m_dockManager.AdjustDockingLayout(hdwp);
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!pane || !pane->m_hWnd) return;
    // The pane takes the dock manager's client rectangle minus m_rectBorder. For example,
    // (0,0,500,400) with borders of 2 gives (2,2,498,398).
    CRect rect = m_dockManager.clientRect;
    rect.DeflateRect(m_rectBorder.left, m_rectBorder.top, m_rectBorder.right, m_rectBorder.bottom);
    // The pane is clipped and kept at the bottom of the Z order, so bars over it are not painted
    // over.
    pane->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    ::SetWindowPos(pane->m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CKvoPMDIChildWnd::DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (!pBar) return;
    // Once the float flag is cleared, only resizable bars go to the dock manager. Other bars are
    // added to the platform's own layout.
    if (pBar->CanFloat()) pBar->SetKvoStyle(pBar->GetKvoStyle() & ~(DWORD)KvoBarCanFloat);  // never floats here
    if (pBar->CanFloat() || pBar->CanBeResized()) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    } else {
        AddControlBar(pBar, TRUE);
    }
}

void CKvoPMDIChildWnd::ActivateFrame(int nCmdShow) {
    // With MDI redraw off, the client is not repainted during activation and is redrawn once at
    // the end. nCmdShow is used unchanged in this case.
    if (!s_bMDIRedraw) {
        HWND client = ::GetParent(m_hWnd);
        ::SendMessageW(client, WM_SETREDRAW, FALSE, 0);
        CMDIChildWnd::ActivateFrame(nCmdShow);
        ::SendMessageW(client, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    // A tabbed child is shown maximized, except in tab groups, where normal display wins because
    // it is checked last.
    if (!(GetStyle() & WS_SYSMENU)) nCmdShow = SW_SHOWMAXIMIZED;
    if (InTabGroups()) nCmdShow = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

BOOL CKvoPMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame) {
        CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu();
        // While a popup menu is open, keys are not translated here, so they reach the menu and not
        // the accelerators.
        if (popup && ::IsWindow(popup->GetSafeHwnd())) return FALSE;
    }
    // Escape ends a tab drag of this child's group.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pRelatedTabGroup && m_pRelatedTabGroup->m_hWnd &&
        ::GetCapture() == m_pRelatedTabGroup->m_hWnd) {
        ::PostMessageW(m_pRelatedTabGroup->m_hWnd, WM_CANCELMODE, 0, 0);
    }
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Idle command-UI updates are passed on to the floating frames of the child's bars.
    m_dockManager.BroadcastToFloatingFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}
