#include "control/widgets/DrawExtBars.h"

#include <commctrl.h>
#include "control/res/CommandIds.h"
#include "control/widgets/DrawExtVisualManager.h"
#include "control/widgets/PaneColours.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CDrawExtToolBar, CKvoPToolBar)
IMPLEMENT_DYNCREATE(CDrawExtMenuBar, CKvoPMenuBar)
IMPLEMENT_DYNCREATE(CDrawExtPenBar, CKvoPToolBar)
IMPLEMENT_DYNCREATE(CDrawExtTabWnd, CKvoPTabWnd)

namespace {

// Whether a menu of the program is open: one of the framework's popup menus, or a menu of
// the system's that this thread tracks.
bool IsMenuOpen() {
    if (CKvoPPopupMenu::GetActiveMenu()) return true;
    GUITHREADINFO info{sizeof(info)};
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE));
}

}  // namespace

void TrackBarTooltip(CKvoPToolBar& bar, int& hotIndex) {
    HWND tooltip = bar.GetToolTip();
    if (!tooltip || !bar.GetSafeHwnd()) return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    // No tooltip over an open menu or another window in front of the bar: the one shown
    // goes, and the button under the cursor is taken up again once the bar is uncovered.
    HWND under = ::WindowFromPoint(cursor);
    if (IsMenuOpen() || (under != bar.GetSafeHwnd() && !::IsChild(bar.GetSafeHwnd(), under) && under != tooltip)) {
        ::SendMessageW(tooltip, TTM_POP, 0, 0);
        hotIndex = -1;
        return;
    }
    ::ScreenToClient(bar.GetSafeHwnd(), &cursor);
    int index = bar.HitTest(CPoint(cursor));
    if (index == hotIndex) return;
    hotIndex = index;
    if (index < 0) return;
    CRect button = bar.GetItemRect(index);
    MSG move{};
    move.hwnd = bar.GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y);
    ::SendMessageW(tooltip, TTM_RELAYEVENT, 0, (LPARAM)&move);
    ::SendMessageW(tooltip, TTM_UPDATE, 0, 0);
}

bool SilenceTooltipOverMenu(const CKvoPToolBar& bar, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || header->hwndFrom != bar.GetToolTip() || header->code != TTN_NEEDTEXTW || !IsMenuOpen()) return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    info->szText[0] = L'\0';
    info->lpszText = info->szText;
    if (pResult) *pResult = 0;
    return true;
}

BOOL CDrawExtToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return SilenceTooltipOverMenu(*this, lParam, pResult) || CKvoPToolBar::OnNotify(wParam, lParam, pResult);
}

BOOL CDrawExtPenBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return SilenceTooltipOverMenu(*this, lParam, pResult) || CKvoPToolBar::OnNotify(wParam, lParam, pResult);
}

void CDrawExtMenuBar::CloseOpenMenu() {
    int index = GetHotIndex();
    CKvoPToolbarMenuButton* button = index >= 0 ? dynamic_cast<CKvoPToolbarMenuButton*>(GetButton(index)) : nullptr;
    if (!button) button = GetDroppedDownMenu();
    if (button && button->GetPopupMenu()) button->GetPopupMenu()->CloseMenu();
    // The bar shows no highlighted or hot button any more, and is painted plain again at
    // once: a menu chain that closed while the command ran (inside its dialog) may have
    // highlighted a title on its way out, and a later layout pass drops a highlight without
    // painting.
    m_iHighlighted = -1;
    SetHotButton(nullptr);
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CDrawExtPenBar::DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) {
    if (m_pOwnerFrame && m_pOwnerFrame->GetSafeHwnd()) {
        m_pOwnerFrame->PostMessage(WM_COMMAND, ID_PEN_MODE, 0);
        return TRUE;
    }
    return CKvoPToolBar::DockToBar(pDockBar, lpRect, nMethod);
}

BOOL CDrawExtTabWnd::SetActiveTab(int iTab) {
    int active = GetActiveTab();
    if (active >= 0) SetTabBkColor(active, kLookLight);
    SetTabBkColor(iTab, kLookDark);
    return CKvoPTabWnd::SetActiveTab(iTab);
}
