// The context menu of a control bar itself: float, dock, auto-hide and hide. A right-click on
// the bar shows it; a bar that shows none leaves the click to the frame's bars menu.
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"

namespace {

// A framework text of the current resources, else the given one.
CString MenuText(UINT id, LPCWSTR fallback) {
    CString text;
    if (!text.LoadString(id) || text.IsEmpty()) text = fallback;
    return text;
}

// Menu commands travel as 16-bit ids in places: the low word names the command.
bool Is(UINT chosen, UINT command) {
    return LOWORD(chosen) == LOWORD(command);
}

}  // namespace

void CKvoPControlBar::OnPressCloseButton() {
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame(); frame && frame->CanClose()) frame->CloseFrame();
}

HMENU CKvoPControlBar::BuildControlBarMenu() {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return nullptr;
    ::AppendMenuW(menu, MF_STRING, kMenuFloat, MenuText(kIdsMenuFloat, L"Floating"));
    ::AppendMenuW(menu, MF_STRING, kMenuDock, MenuText(kIdsMenuDock, L"Docking"));
    ::AppendMenuW(menu, MF_STRING, kMenuAutoHide, MenuText(kIdsMenuAutoHide, L"Auto Hide"));
    ::AppendMenuW(menu, MF_STRING, kMenuHide, MenuText(kIdsMenuHide, L"Hide"));
    const bool floating = GetParentMiniFrame() != nullptr;
    const bool autoHide = IsAutoHideMode() != FALSE;
    // Auto-hide needs a strip on the bar's side, which the frame may not have.
    CKvoPDockManager* manager = GetDockManager();
    const bool sideHasStrip =
        manager && (manager->GetAutoHideAlignments() & GetCurrentAlignment() & CBRS_ALIGN_ANY) != 0;
    auto enable = [menu](UINT id, bool on) {
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    auto check = [menu](UINT id) { ::CheckMenuItem(menu, id, MF_BYCOMMAND | MF_CHECKED); };
    enable(kMenuFloat, CanFloat() && !autoHide);
    enable(kMenuAutoHide, CanAutoHide() && !floating && sideHasStrip);
    enable(kMenuDock, (GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0 && !autoHide);
    enable(kMenuHide, CanBeClosed() && !autoHide);
    if (autoHide)
        check(kMenuAutoHide);
    else
        check(floating ? kMenuFloat : kMenuDock);
    return menu;
}

BOOL CKvoPControlBar::OnShowControlBarMenu(CPoint point) {
    if (!kvoContextMenuManager) return FALSE;
    if (!CanFloat() && !(GetEnabledAlignment() & CBRS_ALIGN_ANY)) return FALSE;
    HMENU menu = BuildControlBarMenu();
    if (!menu) return FALSE;
    if (!OnBeforeShowControlBarMenu(menu)) {
        ::DestroyMenu(menu);
        return TRUE;
    }
    const HWND self = m_hWnd;
    const UINT chosen = kvoContextMenuManager->TrackPopupMenu(menu, point.x, point.y, this);
    ::DestroyMenu(menu);
    // The bar may be gone once the menu closed.
    if (chosen && ::IsWindow(self) && OnControlBarMenuCommand(chosen)) RunControlBarMenuCommand(chosen);
    return TRUE;
}

void CKvoPControlBar::RunControlBarMenuCommand(UINT nID) {
    CKvoPMiniFrameWnd* frame = GetParentMiniFrame();
    if (Is(nID, kMenuHide)) {
        // A docked bar that is no pane has no close button of its own: it is hidden here.
        if (frame || IsKindOf(RUNTIME_CLASS(CKvoPDockingControlBar)))
            OnPressCloseButton();
        else
            ShowControlBar(FALSE, FALSE, FALSE);
    } else if (Is(nID, kMenuAutoHide)) {
        ToggleAutoHide();
    } else if (Is(nID, kMenuDock)) {
        if (frame) frame->DockToRecentPos();
    } else if (Is(nID, kMenuFloat)) {
        // A tabbed pane (or a pane in one) lets its active tab go (the tab window hides the
        // tabbed pane, or lets it go, when no tab of it is left to show).
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, this);
        if (!tabbed)
            if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, this)) tabbed = pane->GetParentTabbedBar();
        CKvoPBaseTabWnd* tabs = tabbed ? tabbed->GetTabControl() : nullptr;
        const int active = tabs ? tabs->GetActiveTab() : -1;
        if (tabs && active >= 0 && tabs->IsTabDetachable(active) && tabs->DetachTab(KvoDockByMenu, active)) return;
        if (!frame) FloatControlBar(m_recentDockInfo.recentFloatingRect, KvoDockByMenu, true);
    }
}

void CKvoPControlBar::OnContextMenu(CWnd*, CPoint point) {
    if (CKvoPPopupMenu::GetActiveMenu() || m_bCaptured) return;
    // From the keyboard the menu opens at the bar's top-left corner.
    if (point.x == -1 && point.y == -1) {
        CRect rect;
        GetWindowRect(&rect);
        point = rect.TopLeft() + CPoint(5, 5);
    }
    if (OnShowControlBarMenu(point)) return;
    CWnd* frame = GetDockSite();
    if (!frame) frame = AfxGetTopLevelFrame(this);
    OnBarContextMenu(frame, point);
}
