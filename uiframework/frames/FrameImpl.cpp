/*
 * The helper object every framework frame embeds, registered in a process-wide map keyed by its
 * frame so FromFrame can find it. It keeps the frame's placement in the workspace, owns the
 * user-defined and tear-off toolbars, and decides input while popup menus are open. All input
 * checks start from the active popup menu, which OnShowPopupMenu and OnClosePopupMenu set and
 * clear; ProcessKeyboard then falls back to the keyboard manager and to menu-bar and toolbar
 * mnemonics. User toolbars take free ids from the configured range and, on deletion, are unhooked
 * from their parent, destroyed and removed from stored state.
 */
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FrameWnd.h"
#include <algorithm>
#include <map>
#include "platform/App.h"
#include "platform/Frame.h"
#include "platform/MsgBox.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/Workspace.h"

// When TRUE, showing a menu gives the focus to the toolbar that opened it (see OnShowPopupMenu).
BOOL CKvoPFrameImpl::s_bSetFocusToOpener = TRUE;

namespace {

// The objects by the frames that embed them.
std::map<const CFrameWnd*, CKvoPFrameImpl*>& Registry() {
    // A function-local static exists before any constructor registers into it, whatever the order
    // of static initialization.
    static std::map<const CFrameWnd*, CKvoPFrameImpl*> registry;
    return registry;
}

// String resource whose format takes the size of the user toolbar id range, shown when no id is
// free.
const UINT kIdsNoToolbarId = 16243;

BOOL IsLive(CKvoPPopupMenu* popup) {
    return popup && ::IsWindow(popup->GetSafeHwnd());
}

}  // namespace

CKvoPFrameImpl::CKvoPFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame) {
    // A null frame is not registered; a second impl for the same frame replaces the first entry.
    if (pFrame) Registry()[pFrame] = this;
}

CKvoPFrameImpl::~CKvoPFrameImpl() {
    // The impl owns both toolbar lists and deletes every bar still in them.
    for (CKvoPToolBar* bar : m_listUserDefinedToolbars) delete bar;
    for (CKvoPToolBar* bar : m_listTearOffToolbars) delete bar;
    auto it = Registry().find(m_pFrame);
    // Erased only while the entry still points here, so destroying a replaced impl does not drop
    // its successor.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
}

CKvoPFrameImpl* CKvoPFrameImpl::FromFrame(const CFrameWnd* pFrame) {
    if (!pFrame) return nullptr;
    auto it = Registry().find(pFrame);
    return it == Registry().end() ? nullptr : it->second;
}

// --- placement

void CKvoPFrameImpl::RestorePosition(CREATESTRUCT& cs) {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    // Without a workspace or an instance handle cs stays as given.
    if (!workspace || !cs.hInstance) return;
    CRect rect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int flags = 0, showCmd = SW_SHOWNORMAL;
    if (!workspace->LoadWindowPlacement(rect, flags, showCmd)) return;
    // Any stored state but maximized becomes normal, so a frame never starts minimized from
    // storage.
    if (showCmd != SW_SHOWMAXIMIZED) showCmd = SW_SHOWNORMAL;
    if (CWinApp* app = AfxGetApp()) {
        const int start = app->m_nCmdShow;
        // A launch command that asks for minimized or maximized wins over the stored one.
        if (start != SW_SHOWMINIMIZED && start != SW_SHOWMAXIMIZED && start != SW_MINIMIZE &&
            start != SW_SHOWMINNOACTIVE)
            app->m_nCmdShow = showCmd;
    }
    const CRect work = KvoGetWorkAreaNear(rect.TopLeft());
    if (showCmd == SW_SHOWMAXIMIZED) {
        cs.x = work.left;
        cs.y = work.top;
        cs.cx = work.Width();
        cs.cy = work.Height();
        return;
    }
    CRect visible;
    // Example: stored (-50,10)-(750,610), work area (0,0)-(1920,1040): the frame moves to (0,10)
    // keeping 800x600; with no overlap cs keeps its default position.
    if (visible.IntersectRect(rect, work)) {
        cs.x = visible.left;
        cs.y = visible.top;
        cs.cx = rect.Width();
        cs.cy = rect.Height();
    }
}

void CKvoPFrameImpl::OnClosingMainFrame() {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    if (!workspace) return;
    // The placement stored is the one the frame had before it went full-screen.
    if (m_pFrame && m_pFrame->m_hWnd && m_fullScreen.IsActive()) m_fullScreen.Restore(m_pFrame);
    workspace->OnClosingMainFrame(this);
    StoreWindowPlacement();
}

void CKvoPFrameImpl::StoreWindowPlacement() {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    if (!workspace || !m_pFrame || !::IsWindow(m_pFrame->GetSafeHwnd())) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(m_pFrame->GetSafeHwnd(), &wp)) return;
    // A minimized frame is stored as normal.
    const int showCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // rcNormalPosition is in workspace coordinates; the primary work area's origin turns it into
    // screen coordinates for RestorePosition.
    CRect rect(wp.rcNormalPosition);
    rect.OffsetRect(work.left, work.top);
    workspace->StoreWindowPlacement(rect, (int)wp.flags, showCmd);
}

// --- menus and toolbars

void CKvoPFrameImpl::SetMenuBar(CKvoPMenuBar* pMenuBar) {
    m_pMenuBar = pMenuBar;
    if (!m_pFrame || !pMenuBar) return;
    // The frame's menu is kept as the default, the bar is built from it, and the frame then shows
    // no menu of its own.
    m_hDefaultMenu = m_pFrame->GetMenu();
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, FALSE);
    m_pFrame->SetMenu(nullptr);
    // Without a default resource id the frame's m_nIDHelp is used.
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource ? m_nIDDefaultResource : m_pFrame->m_nIDHelp);
}

void CKvoPFrameImpl::AddTearOffBar(CKvoPToolBar* pBar) {
    if (pBar) m_listTearOffToolbars.push_back(pBar);
}

void CKvoPFrameImpl::RemoveTearOffBar(CKvoPToolBar* pBar) {
    auto it = std::find(m_listTearOffToolbars.begin(), m_listTearOffToolbars.end(), pBar);
    if (it != m_listTearOffToolbars.end()) m_listTearOffToolbars.erase(it);
}

CKvoPToolBar* CKvoPFrameImpl::OnCreateNewToolbar(LPCWSTR lpszName) {
    UINT id = 0;
    BOOL found = FALSE;
    if (m_uiUserToolbarFirst != (UINT)-1 && m_uiUserToolbarLast != (UINT)-1) {
        // Example: range 100-103 with bars 100 and 101: candidate 102 is the first free id and is
        // taken.
        for (UINT candidate = m_uiUserToolbarFirst; candidate <= m_uiUserToolbarLast && !found; candidate++) {
            found = std::none_of(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(),
                                 [&](CKvoPToolBar* bar) { return (UINT)bar->GetDlgCtrlID() == candidate; });
            if (found) id = candidate;
        }
    }
    if (!found) {
        CString format;
        // Size 0 when the range is unset.
        const int size = m_uiUserToolbarFirst == (UINT)-1 ? 0 : (int)(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1);
        // When the string resource is missing no message appears, but still no toolbar is made.
        if (format.LoadString(kIdsNoToolbarId)) {
            CString text;
            text.Format(format.GetString(), size);
            AfxMessageBox(text.GetString(), MB_OK | MB_ICONINFORMATION);
        }
        return nullptr;
    }
    auto* bar = new CKvoPToolBar;
    if (!bar->CreateEx(m_pFrame, TBSTYLE_FLAT, 0x50402808, CRect(1, 1, 1, 1), id)) {
        // A bar whose window failed is freed and never enters the owned list.
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(lpszName);
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // A new toolbar floats with its top-left corner in the middle of the screen.
    CRect window;
    bar->GetWindowRect(&window);
    // The centre of the primary screen.
    const CPoint middle(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
    bar->FloatControlBar(CRect(middle, window.Size()), KvoDockByMenu, true);
    m_pFrame->RecalcLayout(TRUE);
    m_listUserDefinedToolbars.push_back(bar);
    return bar;
}

BOOL CKvoPFrameImpl::LoadToolbarParameters() {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    if (!workspace) return FALSE;
    return CKvoPToolBar::LoadParameters(workspace->GetRegSectionPath(L""));
}

BOOL CKvoPFrameImpl::OnDeleteToolbar(CKvoPToolBar* pToolBar) {
    auto it = std::find(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(), pToolBar);
    // Only a user-defined toolbar of this frame is deleted; any other pointer returns FALSE with
    // nothing changed.
    if (it == m_listUserDefinedToolbars.end()) return FALSE;
    m_listUserDefinedToolbars.erase(it);
    // A deleted toolbar leaves no stored state behind.
    pToolBar->RemoveStateFromRegistry(m_strControlBarRegEntry.IsEmpty() ? nullptr : (LPCWSTR)m_strControlBarRegEntry);
    if (CKvoPMiniFrameWnd* floating = pToolBar->GetParentMiniFrame())
        floating->RemoveControlBar(pToolBar);
    else if (CKvoPDockBar* dockBar = pToolBar->GetParentDockBar())
        dockBar->RemoveControlBar(pToolBar);
    // Detached from its mini frame or dock bar first, so neither keeps a pointer to the destroyed
    // window.
    pToolBar->DestroyWindow();
    delete pToolBar;
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

// --- input

BOOL CKvoPFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel) {
    // Reset first so every return leaves a defined value.
    if (pbProcessAccel) *pbProcessAccel = TRUE;
    CKvoPPopupMenu* active = CKvoPPopupMenu::GetActiveMenu();
    if (IsLive(active)) {
        // A live open menu gets every key.
        active->SendMessage(WM_KEYDOWN, (WPARAM)nKey);
        return TRUE;
    }
    // A minimized frame swallows keys.
    if (m_pFrame && ::IsIconic(m_pFrame->GetSafeHwnd())) return TRUE;
    if (CKvoPToolBar::IsCustomizeMode()) return FALSE;

    BOOL controlHasFocus = FALSE;
    for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars()) {
        if (!::IsWindow(bar->GetSafeHwnd())) continue;
        // A focused button on any live toolbar GetAllToolbars returns counts, not only this
        // frame's.
        for (int i = 0; i < bar->GetCount() && !controlHasFocus; i++) controlHasFocus = bar->GetButton(i)->HasFocus();
        if (controlHasFocus) break;
    }
    // Modifiers are read from the key state at processing time.
    BYTE flags = FVIRTKEY;
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000) flags |= FCONTROL;
    if (::GetAsyncKeyState(VK_MENU) & 0x8000) flags |= FALT;
    if (::GetAsyncKeyState(VK_SHIFT) & 0x8000) flags |= FSHIFT;
    if (!controlHasFocus && m_pFrame) {
        // A key the keyboard manager reports handled for the frame, or for its active child frame,
        // returns FALSE and is left to the base translation.
        if (CKvoPKeyboardManager::IsKeyHandled((WORD)nKey, flags, m_pFrame, TRUE)) return FALSE;
        CFrameWnd* active = m_pFrame->GetActiveFrame();
        if (active && active != m_pFrame && CKvoPKeyboardManager::IsKeyHandled((WORD)nKey, flags, active, FALSE))
            return FALSE;
    }
    // Only Alt alone with the key tries mnemonics, e.g. Alt+F; Ctrl+Alt+F does not.
    if (flags == (FVIRTKEY | FALT) && ProcessMnemonic((TCHAR)nKey)) return TRUE;
    // A focused control keeps the key: the caller is told to skip accelerators.
    if (controlHasFocus && pbProcessAccel) *pbProcessAccel = FALSE;
    return FALSE;
}

BOOL CKvoPFrameImpl::ProcessMnemonic(TCHAR cChar) {
    // The visible menu bar is asked first, then the other visible toolbars of this frame.
    if (m_pMenuBar && ::IsWindow(m_pMenuBar->GetSafeHwnd()) && (m_pMenuBar->GetStyle() & WS_VISIBLE) &&
        m_pMenuBar->TranslateChar(cChar))
        return TRUE;
    for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars()) {
        if (bar == (CKvoPToolBar*)m_pMenuBar || !::IsWindow(bar->GetSafeHwnd()) || !(bar->GetStyle() & WS_VISIBLE))
            continue;
        if (AfxGetTopLevelFrame(bar) != m_pFrame) continue;
        if (bar->TranslateChar(cChar)) return TRUE;
    }
    return FALSE;
}

BOOL CKvoPFrameImpl::ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd) {
    (void)uiMsg;
    (void)hwnd;
    CKvoPPopupMenu* active = CKvoPPopupMenu::GetActiveMenu();
    // Clicks are filtered only while a live menu is open and not in customization.
    if (CKvoPToolBar::IsCustomizeMode() || !IsLive(active)) return FALSE;
    switch (active->HitTest(pt)) {
    case CKvoPPopupMenu::MENU_AREA:
    case CKvoPPopupMenu::LOGO:
    case CKvoPPopupMenu::TEAROFF_CAPTION: return FALSE;
    case CKvoPPopupMenu::SHADOW_RIGHT:
    case CKvoPPopupMenu::SHADOW_BOTTOM:
        // A click on the shadow closes the menu, returns the focus to the frame and is taken.
        active->SendMessage(WM_CLOSE);
        if (m_pFrame) m_pFrame->SetFocus();
        return TRUE;
    default: break;
    }
    // Outside the active level: the levels below it, then the button that opened the chain.
    for (CKvoPPopupMenu* popup = active->GetParentPopupMenu(); popup; popup = popup->GetParentPopupMenu()) {
        const int area = popup->HitTest(pt);
        if (area == CKvoPPopupMenu::MENU_AREA || area == CKvoPPopupMenu::LOGO ||
            area == CKvoPPopupMenu::TEAROFF_CAPTION)
            return FALSE;
        if (area != CKvoPPopupMenu::OUTSIDE) {
            popup->SendMessage(WM_CLOSE);
            if (m_pFrame) m_pFrame->SetFocus();
            return TRUE;
        }
    }
    CKvoPPopupMenu* outer = active;
    while (outer->GetParentPopupMenu()) outer = outer->GetParentPopupMenu();
    // A click on the button that opened the chain closes the whole chain and is taken, so the
    // button does not react to it.
    if (CKvoPToolbarMenuButton* button = outer->GetParentButton()) {
        if (CWnd* bar = button->m_pWndParentBar) {
            CRect rect = button->Rect();
            bar->ClientToScreen(&rect);
            if (rect.PtInRect(pt)) {
                outer->SendMessage(WM_CLOSE);
                return TRUE;
            }
        }
    }
    // Any other click is passed on; it closes the chain unless the menu stays open, and a toolbar
    // holding the focus hands it to the frame.
    if (!active->StaysOpenOnOutsideClick()) {
        outer->SendMessage(WM_CLOSE);
        HWND focus = ::GetFocus();
        if (focus && DYNAMIC_DOWNCAST(CKvoPToolBar, CWnd::FromHandlePermanent(focus)) && m_pFrame) m_pFrame->SetFocus();
    }
    return FALSE;
}

BOOL CKvoPFrameImpl::ProcessMouseMove(POINT pt) {
    CKvoPPopupMenu* active = CKvoPPopupMenu::GetActiveMenu();
    if (CKvoPToolBar::IsCustomizeMode() || !IsLive(active)) return FALSE;
    CRect window;
    active->GetWindowRect(&window);
    // Moves inside the active menu or over a menu bar pass through.
    if (window.PtInRect(pt)) return FALSE;
    if (active->GetMenuBar()->FindParentMenuBarAtPoint(pt)) return FALSE;
    CKvoPPopupMenu* outer = active;
    while (outer->GetParentPopupMenu()) outer = outer->GetParentPopupMenu();
    // A tear-off caption being dragged needs the moves that leave its menu: they tear it off.
    for (CKvoPPopupMenu* popup = active; popup; popup = popup->GetParentPopupMenu())
        if (popup->IsTearOffTracking()) return FALSE;
    if (CKvoPToolBar* bar = outer->GetParentToolBar()) {
        CRect client;
        bar->GetClientRect(&client);
        bar->ClientToScreen(&client);
        if (client.PtInRect(pt)) return FALSE;
    }
    // Every other move outside the chain is swallowed.
    return TRUE;
}

// --- popup menus

BOOL CKvoPFrameImpl::OnShowPopupMenu(CKvoPPopupMenu* pMenuPopup) {
    // Recorded even when null; a customize pane is filled before it shows.
    CKvoPPopupMenu::SetActiveMenu(pMenuPopup);
    if (pMenuPopup && IsCustomizePane(pMenuPopup)) FillCustomizePane(pMenuPopup);
    if (!pMenuPopup || CKvoPToolBar::IsCustomizeMode()) return TRUE;
    CKvoPPopupMenu* outer = pMenuPopup;
    while (outer->GetParentPopupMenu()) outer = outer->GetParentPopupMenu();
    CKvoPToolBar* bar = outer->GetParentToolBar();
    // Focus goes to the opener unless it is a popup menu bar, already has the focus, or its window
    // is gone.
    if (bar && s_bSetFocusToOpener && !DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, bar) && ::GetFocus() != bar->GetSafeHwnd() &&
        ::IsWindow(bar->GetSafeHwnd()))
        bar->SetFocus();
    return TRUE;
}

void CKvoPFrameImpl::OnClosePopupMenu() {
    // With no active menu, ProcessKeyboard and the mouse checks pass input through.
    CKvoPPopupMenu::SetActiveMenu(nullptr);
}

void CKvoPFrameImpl::OnDeactivate() {
    if (CKvoPToolBar::IsCustomizeMode()) return;
    // A frame losing activation with a menu open deactivates its menu bar.
    if (IsLive(CKvoPPopupMenu::GetActiveMenu()) && m_pMenuBar && ::IsWindow(m_pMenuBar->GetSafeHwnd()))
        m_pMenuBar->Deactivate();
}
