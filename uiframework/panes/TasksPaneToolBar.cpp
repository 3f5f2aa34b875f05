/*
 * Implements the tasks pane's navigation toolbar and its button classes. The history and menu
 * buttons find their pane through OnChangeParentWnd, which the pane calls after inserting them.
 * UpdateHistory then rebuilds a history button's drop-down from the pane's back or forward list,
 * and the menu button builds its pages menu from the pane on demand. The toolbar stretches the
 * menu button up to the trailing close button, supplies tooltips, and sends idle command-UI
 * updates to its owner, the pane.
 */
#include "uiframework/panes/TasksPaneToolBar.h"
#include <algorithm>
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/core/TasksPaneIds.h"

// Serial registration lets the toolbar and button classes be created from their runtime classes
// and checked with DYNAMIC_DOWNCAST.
IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CKvoPToolbarButton, 1)
IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CKvoPToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CTasksPaneMenuButton, CKvoPToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CTasksPaneToolBar, CKvoPToolBar, 1)

// --- history button ---------------------------------------------------------------------------

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT uiID, int iImage, LPCWSTR lpszText)
    : CKvoPToolbarMenuButton(uiID, nullptr, iImage, lpszText, FALSE) {
    // A split button: its main part runs the command, its arrow drops the list.
    m_bDrawDownArrow = TRUE;
}

void CTasksPaneHistoryButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pParentTaskPane = DYNAMIC_DOWNCAST(CKvoPTasksPane, pWndParent);
}

// Does nothing without a linked pane. Each history entry becomes a sub-item with the button's own
// id, so every choice sends the same command and OnBack or OnForward reads the chosen position.
// The temporary HMENU is destroyed after CreateFromMenu.
void CTasksPaneHistoryButton::UpdateHistory() {
    if (!m_pParentTaskPane) return;
    if (m_nID == ID_KVO_TASKS_BACK)
        m_pParentTaskPane->GetBackHistory(m_lstHistory);
    else
        m_pParentTaskPane->GetForwardHistory(m_lstHistory);
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return;
    for (POSITION pos = m_lstHistory.GetHeadPosition(); pos;)
        ::AppendMenuW(menu, MF_STRING, m_nID, m_lstHistory.GetNext(pos).GetString());
    CreateFromMenu(menu);
    ::DestroyMenu(menu);
}

// --- pages menu button ------------------------------------------------------------------------

CTasksPaneMenuButton::CTasksPaneMenuButton(HMENU hMenu) : CKvoPToolbarMenuButton((UINT)-1, hMenu, -1, nullptr, FALSE) {
    m_bText = TRUE;
    m_bImage = FALSE;
    m_bLocked = TRUE;
}

void CTasksPaneMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pParentTaskPane = DYNAMIC_DOWNCAST(CKvoPTasksPane, pWndParent);
}

// Built fresh on each call from the pane's current pages; null until OnChangeParentWnd links a
// pane.
HMENU CTasksPaneMenuButton::CreateMenu() const {
    return m_pParentTaskPane ? m_pParentTaskPane->BuildPagesMenu() : nullptr;
}

CKvoPPopupMenu* CTasksPaneMenuButton::CreatePopupMenu() {
    CKvoPPopupMenu* popup = CKvoPToolbarMenuButton::CreatePopupMenu();
    if (popup) popup->m_bRightAlign = TRUE;
    return popup;
}

// --- toolbar ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTasksPaneToolBar, CKvoPToolBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIBar)
END_MESSAGE_MAP()

void CTasksPaneToolBar::AdjustLayout() {
    CKvoPToolBar::AdjustLayout();
    if (auto* pane = DYNAMIC_DOWNCAST(CKvoPTasksPane, GetParent())) pane->RecalcAndRedraw(TRUE);
}

// Returns the last CTasksPaneMenuButton on the toolbar, or null if there is none.
CTasksPaneMenuButton* CTasksPaneToolBar::GetMenuButton() const {
    CTasksPaneMenuButton* last = nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* button = DYNAMIC_DOWNCAST(CTasksPaneMenuButton, GetButton(i))) last = button;
    return last;
}

// Example: client right 200, a close button 20 wide, and a menu button at left 60, 20 high. Its
// right edge becomes max(179, 120) = 179, and close moves to 179..199. On a 100-wide row the
// minimum applies instead: the right edge is 120 and close lands at 120..140.
void CTasksPaneToolBar::AdjustLocations() {
    if (!m_hWnd) return;
    CKvoPToolBar::AdjustLocations();
    CTasksPaneMenuButton* menuButton = GetMenuButton();
    if (menuButton) {
        CRect client;
        GetClientRect(&client);
        // The buttons after the menu button (close) keep their widths at the right end.
        int index = 0;
        while (GetButton(index) != menuButton) ++index;
        int trailing = 0;
        for (int i = index + 1; i < GetCount(); ++i)
            if (!(GetButton(i)->m_nStyle & TBBS_SEPARATOR)) trailing += GetButton(i)->Rect().Width();
        CRect rect = menuButton->Rect();
        rect.right = std::max<LONG>(client.right - 1 - trailing, rect.left + 3 * rect.Height());
        if (rect != menuButton->Rect()) menuButton->SetRect(rect);
        int x = rect.right;
        for (int i = index + 1; i < GetCount(); ++i) {
            CKvoPToolbarButton* button = GetButton(i);
            if (button->m_nStyle & TBBS_SEPARATOR) continue;
            CRect place = button->Rect();
            // Each trailing button moves to the running x and to the menu button's top, keeping
            // its width; separators keep their place.
            place.OffsetRect(x - place.left, rect.top - place.top);
            button->SetRect(place);
            x = place.right;
            // The close button stays, even where the row has no room for it.
            if (auto* navigate = DYNAMIC_DOWNCAST(CTasksPaneNavigateButton, button);
                navigate && navigate->GetImage() == 3)
                navigate->SetVisible(TRUE);
        }
    }
    // Refreshes the tooltips after the buttons were moved.
    UpdateTooltips();
}

BOOL CTasksPaneToolBar::OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const {
    if (pButton && pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton))) {
        strTTText.LoadString(IDS_KVO_TASKS_OTHER);
        return TRUE;
    }
    if (pButton && (pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneNavigateButton)) ||
                    pButton->IsKindOf(RUNTIME_CLASS(CTasksPaneHistoryButton)))) {
        strTTText = pButton->m_strText;
        return TRUE;
    }
    return FALSE;
}

void CTasksPaneToolBar::UpdateHistoryButtons() {
    for (int i = 0; i < GetCount(); ++i)
        if (auto* button = DYNAMIC_DOWNCAST(CTasksPaneHistoryButton, GetButton(i))) button->UpdateHistory();
}

void CTasksPaneToolBar::SetMenuButtonsText(LPCWSTR lpszText) {
    for (int i = 0; i < GetCount(); ++i)
        if (auto* button = DYNAMIC_DOWNCAST(CTasksPaneMenuButton, GetButton(i))) button->m_strText = lpszText;
}

// Nothing is updated while the toolbar is hidden. The owner is preferred as the update target, and
// the parent is used when there is none.
LRESULT CTasksPaneToolBar::OnIdleUpdateCmdUIBar(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    // The pane answers the navigation commands' update handlers itself.
    if (target) OnUpdateCmdUI((CFrameWnd*)target, (BOOL)wParam);
    return 0;
}
