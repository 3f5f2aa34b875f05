/*
 * Draws the icon it was given as a menu-bar button one menu-button wide, opens a popup built from
 * its menu with the check and enable states the system menu holds at that moment, and closes the
 * active MDI child on double click. CopyFrom carries both handles between buttons of this class,
 * and OnCancelMode closes a popup that is still open and clears the pressed style.
 */
#include "uiframework/frames/ToolbarSystemMenuButton.h"
#include "platform/Dc.h"
#include "platform/Mdi.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"

IMPLEMENT_DYNCREATE(CKvoPToolbarSystemMenuButton, CKvoPToolbarMenuButton)

CKvoPToolbarSystemMenuButton::CKvoPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CKvoPToolbarMenuButton(0, hSystemMenu, -1, nullptr), m_hSysMenuIcon(hSystemIcon), m_hSystemMenu(hSystemMenu) {}

void CKvoPToolbarSystemMenuButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarMenuButton::CopyFrom(src);
    if (auto* other = DYNAMIC_DOWNCAST(CKvoPToolbarSystemMenuButton, const_cast<CKvoPToolbarButton*>(&src))) {
        m_hSysMenuIcon = other->m_hSysMenuIcon;
        m_hSystemMenu = other->m_hSystemMenu;
    }
}

SIZE CKvoPToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) {
    // The width is the system menu-button width, and the height follows the bar's default row
    // height.
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CKvoPToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL, BOOL,
                                          BOOL) {
    if (!m_hSysMenuIcon) return;
    // The icon is drawn at menu-button size and centred vertically: an 18-pixel icon in a 24-pixel
    // rect starts 3 pixels down.
    const int cx = ::GetSystemMetrics(SM_CXMENUSIZE), cy = ::GetSystemMetrics(SM_CYMENUSIZE);
    ::DrawIconEx(pDC->m_hDC, rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon, cx, cy, 0, nullptr,
                 DI_NORMAL);
}

void CKvoPToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu) {
    m_hSystemMenu = hMenu;
}

HMENU CKvoPToolbarSystemMenuButton::CreateMenu() const {
    HMENU menu = CKvoPToolbarMenuButton::CreateMenu();
    if (!menu || !m_hSystemMenu || !::IsMenu(m_hSystemMenu)) return menu;
    const int count = ::GetMenuItemCount(m_hSystemMenu);
    for (int i = 0; i < count; i++) {
        const UINT id = ::GetMenuItemID(m_hSystemMenu, i);
        const UINT state = ::GetMenuState(m_hSystemMenu, i, MF_BYPOSITION);
        // Items with id 0 or -1, or whose state cannot be read, are skipped. The rest copy only
        // their check and disabled/greyed bits, matched by command id.
        if (id == 0 || id == (UINT)-1 || state == (UINT)-1) continue;
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (state & MF_CHECKED));
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (state & (MF_DISABLED | MF_GRAYED)));
    }
    return menu;
}

void CKvoPToolbarSystemMenuButton::OnDblClick(CWnd* pWnd) {
    if (CKvoPToolBar::IsCustomizeMode()) return;
    OnCancelMode();
    if (!pWnd || !pWnd->m_hWnd) return;
    // The frame above the bar (the owner of its floating frame when the bar floats).
    CWnd* above = pWnd->GetParent();
    // A floating bar's parent is its mini frame, so the search for the MDI frame starts from the
    // mini frame's owner.
    if (auto* mini = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, above)) above = mini->GetOwner();
    CMDIFrameWnd* frame = nullptr;
    for (CWnd* w = above; w && !frame; w = w->GetParent()) frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, w);
    if (!frame || !frame->m_hWndMDIClient) return;
    HWND child = (HWND)::SendMessageW(frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
    if (!child) return;
    MENUITEMINFOW info{sizeof(info), MIIM_STATE};
    HMENU systemMenu = ::GetSystemMenu(child, FALSE);
    // The child stays open when its system menu has no SC_CLOSE item or shows that item disabled
    // or greyed.
    if (!systemMenu || !::GetMenuItemInfoW(systemMenu, SC_CLOSE, FALSE, &info)) return;
    if (info.fState & (MFS_DISABLED | MFS_GRAYED)) return;
    ::SendMessageW(child, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CKvoPToolbarSystemMenuButton::OnCancelMode() {
    // A popup in the middle of a command is not closed, but the pointer and the pressed style are
    // cleared either way.
    if (m_pPopupMenu && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && !m_pPopupMenu->InCommand()) {
        m_pPopupMenu->m_bAutoDestroyParent = FALSE;
        m_pPopupMenu->CloseMenu(FALSE);
    }
    m_pPopupMenu = nullptr;
    m_nStyle &= ~TBBS_PRESSED;
}
