// The menu bar's buttons for a maximized MDI child: the child's system-menu icon at the left
// end and its minimize, restore and close buttons at the right end.
#include "uiframework/frames/MenuBar.h"
#include "platform/Mdi.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/ToolbarMenuButtonsButton.h"
#include "uiframework/frames/ToolbarSystemMenuButton.h"

namespace {

// Puts a maximized MDI child's window controls onto the menu bar and takes them off again.
// SetMaximizeMode inserts a system-menu button at index 0, only when the child has a usable system
// menu. It adds minimize, restore and close buttons before a trailing chevron or at the end, and
// records the child's handle, menu, icon, button size and count; leaving the mode removes both
// kinds of button and clears that state. DropMaximizeMode and RestoreMaximizeMode let a caller
// take the buttons off and later put them back. OnButtonClick sends a window button's command to
// the active child, and PlaceWindowButtons lays those buttons out from the bar's far end.
bool IsMaximizeModeButton(CKvoPToolbarButton* button) {
    return DYNAMIC_DOWNCAST(CKvoPToolbarMenuButtonsButton, button) ||
           DYNAMIC_DOWNCAST(CKvoPToolbarSystemMenuButton, button);
}

// The size of one window button: the menu-bar button metrics less the caption frame.
CSize SystemButtonSize() {
    // For example, a 19 by 19 menu-button metric with 2-pixel edges gives a 15 by 15 button, since
    // DeflateRect takes the edge off both sides.
    CRect rect(0, 0, ::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
    rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    return rect.Size();
}

}  // namespace

CKvoPToolbarSystemMenuButton* CKvoPMenuBar::GetSystemMenuButton() const {
    // Only the front button is checked because SetMaximizeMode inserts the system-menu button at
    // index 0; when the child had no system menu, the front is some other kind of button and the
    // downcast gives null.
    if (!m_bMaximizeMode || m_Buttons.empty()) return nullptr;
    return DYNAMIC_DOWNCAST(CKvoPToolbarSystemMenuButton, m_Buttons.front());
}

void CKvoPMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout) {
    // A request to maximize without a live window is turned into a request to leave maximize mode.
    if (bMax && !(pWnd && pWnd->m_hWnd)) bMax = FALSE;
    // No change also means no relayout, so repeated calls with the same mode do nothing.
    if (bMax == m_bMaximizeMode) return;
    if (!bMax) {
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        // Walking backwards keeps the indices still to be visited valid as buttons are removed.
        for (int i = GetCount() - 1; i >= 0; i--)
            if (IsMaximizeModeButton(GetButton(i))) RemoveButton(i);
        m_nSystemButtonsNum = 0;
        m_hSysMenu = nullptr;
        m_hSysIcon = nullptr;
        m_hWndMaximized = nullptr;
        m_bMaximizeMode = FALSE;
    } else {
        const DWORD style = pWnd->GetStyle();
        // The system menu is used only when the child has WS_SYSMENU and the handle is a real
        // menu; otherwise no system-menu button is added and the close button is disabled.
        HMENU systemMenu = (style & WS_SYSMENU) ? ::GetSystemMenu(pWnd->m_hWnd, FALSE) : nullptr;
        m_hSysMenu = systemMenu && ::IsMenu(systemMenu) ? systemMenu : nullptr;
        // Read again on every entry, so PlaceWindowButtons sizes the buttons from the current
        // system metrics.
        m_szSystemButton = SystemButtonSize();
        if (m_hSysMenu) {
            // The icon falls back from the window's small icon to the class small icon and then
            // the class large icon; it may stay null.
            HICON icon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
            if (!icon) icon = (HICON)::GetClassLongPtrW(pWnd->m_hWnd, GCLP_HICONSM);
            if (!icon) icon = (HICON)::GetClassLongPtrW(pWnd->m_hWnd, GCLP_HICON);
            m_hSysIcon = icon;
            auto* systemButton = new CKvoPToolbarSystemMenuButton(m_hSysMenu, icon);
            // A button the bar refused is deleted here, since nothing else holds it.
            if (InsertButtonObject(systemButton, 0) < 0) delete systemButton;
        }
        // Before the chevron, when the bar has one.
        CKvoPToolbarButton* chevron = GetCustomizeButton();
        // The chevron's index when it is the last button, else -1 to append; it is taken after the
        // system-menu button went in at 0, so it already counts that button.
        const int insertAt = chevron && !m_Buttons.empty() && m_Buttons.back() == chevron ? GetCount() - 1 : -1;
        const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
        m_nSystemButtonsNum = 0;
        for (UINT command : commands) {
            // Close is always attempted; minimize and restore only when the child's style has the
            // matching box, so between zero and three buttons end up counted.
            if (command == SC_MINIMIZE && !(style & WS_MINIMIZEBOX)) continue;
            if (command == SC_RESTORE && !(style & WS_MAXIMIZEBOX)) continue;
            auto* button = new CKvoPToolbarMenuButtonsButton(command);
            if (command == SC_CLOSE) {
                // GetMenuState returns -1 when SC_CLOSE is not in the menu; that, a missing system
                // menu, or a grayed or disabled item all disable the close button.
                const UINT state = m_hSysMenu ? ::GetMenuState(m_hSysMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
                if (state == (UINT)-1 || (state & (MF_GRAYED | MF_DISABLED))) button->m_nStyle |= TBBS_DISABLED;
            }
            // Each insert pushes the chevron right, so adding the count keeps the order: with the
            // chevron at 5, minimize goes to 5, restore to 6, close to 7, and the chevron ends at
            // 8.
            if (InsertButtonObject(button, insertAt < 0 ? -1 : insertAt + m_nSystemButtonsNum) < 0) {
                delete button;
                continue;
            }
            m_nSystemButtonsNum++;
        }
        m_hWndMaximized = pWnd->m_hWnd;
        m_bMaximizeMode = TRUE;
    }
    // Without a window, or when asked not to, only the bookkeeping changes.
    if (!bRecalcLayout || !m_hWnd) return;
    AdjustLayout();
    // The bar's size can change, so the parent frame recomputes its layout as well.
    if (m_pParentFrame && m_pParentFrame->m_hWnd) m_pParentFrame->RecalcLayout();
    Invalidate();
}

// Leaves maximize mode without relayout and hands back the child's handle for a later
// RestoreMaximizeMode; null when the bar was not in maximize mode.
HWND CKvoPMenuBar::DropMaximizeMode() {
    if (!m_bMaximizeMode) return nullptr;
    HWND child = m_hWndMaximized;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    return child;
}

void CKvoPMenuBar::RestoreMaximizeMode(HWND hWndChild) {
    // Nothing is restored unless the child still exists and is still maximized.
    if (!hWndChild || !::IsWindow(hWndChild) || !::IsZoomed(hWndChild)) return;
    SetMaximizeMode(TRUE, CWnd::FromHandle(hWndChild), TRUE);
}

BOOL CKvoPMenuBar::OnButtonClick(CKvoPToolbarButton* pButton) {
    auto* windowButton = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButtonsButton, pButton);
    if (!windowButton) return CKvoPToolBar::OnButtonClick(pButton);
    CMDIFrameWnd* frame = nullptr;
    // Walks up the parents to the nearest MDI frame, whose MDI client then names the active child.
    for (CWnd* w = GetParent(); w && !frame; w = w->GetParent()) frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, w);
    HWND child =
        frame && frame->m_hWndMDIClient ? (HWND)::SendMessageW(frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) : nullptr;
    // With no active child the click only beeps, but it is still reported as handled.
    if (!child) {
        ::MessageBeep((UINT)-1);
        return TRUE;
    }
    // Posted: the command takes this button off the bar, which is still handling the click.
    ::PostMessageW(child, WM_SYSCOMMAND, windowButton->m_uiSystemCommand, 0);
    return TRUE;
}

// Sets each window button's rectangle backwards from the far end of the client area with a
// one-pixel gap, and returns where the first of them begins, the extent left for the other
// buttons. For example, with client.right 500 and buttons 16 wide, close gets 483 to 499, restore
// 466 to 482, minimize 449 to 465, and 449 is returned.
int CKvoPMenuBar::PlaceWindowButtons() {
    CRect client;
    GetClientRect(&client);
    const BOOL bHorz = IsHorizontal();
    // Without window buttons the whole width or height is free.
    if (!m_bMaximizeMode || m_nSystemButtonsNum == 0) return bHorz ? client.right : client.bottom;
    const CSize size = m_szSystemButton;
    // Horizontally the buttons are centred on the first button's row, or on the client area when
    // the bar is empty.
    const CRect first = GetCount() > 0 ? GetButton(0)->Rect() : client;
    int end = bHorz ? client.right : client.bottom;
    for (int i = GetCount() - 1; i >= 0; i--) {
        CKvoPToolbarButton* button = GetButton(i);
        if (!DYNAMIC_DOWNCAST(CKvoPToolbarMenuButtonsButton, button)) continue;
        CRect rect;
        if (bHorz) {
            const int top = first.top + (first.Height() - size.cy) / 2;
            rect.SetRect(end - size.cx - 1, top, end - 1, top + size.cy);
        } else {
            const int left = client.left + (client.Width() - size.cx) / 2;
            rect.SetRect(left, end - size.cy - 1, left + size.cx, end - 1);
        }
        button->m_bIsHidden = FALSE;
        button->SetRect(rect);
        end -= (bHorz ? size.cx : size.cy) + 1;
    }
    return end;
}
