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

void TrackBarTooltip(CKvoPToolBar& bar, int& hotIndex) {
    HWND tooltip = bar.GetToolTip();
    if (!tooltip || !bar.GetSafeHwnd()) return;
    POINT cursor;
    ::GetCursorPos(&cursor);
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

void CDrawExtMenuBar::CloseOpenMenu() {
    int index = GetHotIndex();
    CKvoPToolbarMenuButton* button = index >= 0 ? dynamic_cast<CKvoPToolbarMenuButton*>(GetButton(index)) : nullptr;
    if (!button) button = GetDroppedDownMenu();
    if (button && button->GetPopupMenu()) button->GetPopupMenu()->CloseMenu();
    // The bar shows no highlighted or hot button any more: the button that was is painted
    // plain again at once.
    const int highlighted = m_iHighlighted;
    m_iHighlighted = -1;
    SetHotButton(nullptr);
    if (highlighted >= 0) InvalidateButton(highlighted);
    if (button) InvalidateButton(ButtonToIndex(button));
    if (GetSafeHwnd()) UpdateWindow();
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
