// The add-or-remove-buttons menu of a toolbar's chevron: the chevron's menu holds an item
// whose sub-menu names the frame's toolbars; the sub-menu of each toolbar is filled here, when
// it shows, with one entry per button of that toolbar (checked while the button is visible),
// the toolbar's original buttons it lacks, and the reset entry.
#include <set>
#include "platform/Frame.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/CustomizeMenuButton.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarCustomize.h"

namespace {

// The commands the open toolbar list shows already.
std::set<UINT>& ListedCommands() {
    static std::set<UINT> listed;
    return listed;
}

// An entry's command: a button without one stands as -20.
UINT EntryCommand(UINT id) {
    return id == 0 || id == (UINT)-1 ? (UINT)-20 : id;
}

CString TextOr(UINT id, LPCWSTR fallback) {
    CString text = KvoLoadFrameworkString(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

// The name a command has in the customization catalogue, else in its string resource.
CString CommandName(const CKvoPToolbarCustomize& names, UINT id) {
    if (LPCWSTR name = names.GetCommandName(id)) return name;
    return CKvoPToolbarButton::CommandTooltipText(id);
}

// The toolbar a toolbar list stands for: the one whose control id its first item names when
// that toolbar offers quick customization, else the toolbar of the chevron that opened the
// chevron menu. A menu that no button opened is a floating frame's: its toolbar is the bar
// the frame holds.
CKvoPToolBar* ListedToolbar(const CKvoPPopupMenu* pane, const CKvoPPopupMenu* chevronMenu) {
    if (!chevronMenu->GetParentButton()) {
        auto* floating = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, chevronMenu->GetOwner());
        return floating ? DYNAMIC_DOWNCAST(CKvoPToolBar, floating->GetFirstBar()) : nullptr;
    }
    auto* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, chevronMenu->GetParentButton());
    if (!chevron) return nullptr;
    if (const CKvoPToolbarButton* first = pane->GetMenuItem(0)) {
        const int id = _wtoi(first->m_strText);
        for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars())
            if (id != 0 && ::IsWindow(bar->GetSafeHwnd()) && bar->IsQuickCustomize() && bar->GetDlgCtrlID() == id)
                return bar;
    }
    return chevron->GetParentToolbar();
}

}  // namespace

CString KvoAddRemoveButtonsText() {
    return TextOr(IDS_KVOP_ADD_REMOVE_BUTTONS, L"&Add or Remove Buttons");
}

CString KvoSiblingRowsText(BOOL bSameRow) {
    return bSameRow ? TextOr(IDS_KVOP_SIBLINGS_TWO_ROWS, L"Show Buttons on &Two Rows")
                    : TextOr(IDS_KVOP_SIBLINGS_ONE_ROW, L"Show Buttons on &One Row");
}

CString KvoResetToolbarEntryText() {
    return TextOr(IDS_KVOP_RESET_TOOLBAR_ENTRY, L"&Reset Toolbar");
}

BOOL CKvoPFrameImpl::IsCustomizePane(const CKvoPPopupMenu* pMenuPopup) const {
    const CKvoPPopupMenu* list = pMenuPopup ? pMenuPopup->GetParentPopupMenu() : nullptr;
    if (!list) return FALSE;
    if (const CKvoPToolbarMenuButton* opener = list->GetParentButton()) {
        if (opener->m_strText.Find(KvoAddRemoveButtonsText()) < 0) return FALSE;
    }
    const CKvoPPopupMenu* chevronMenu = list->GetParentPopupMenu();
    return chevronMenu && chevronMenu->m_bQuickCustomize;
}

void CKvoPFrameImpl::FillCustomizePane(CKvoPPopupMenu* pMenuPopup) {
    const CKvoPPopupMenu* list = pMenuPopup->GetParentPopupMenu();
    const CKvoPPopupMenu* chevronMenu = list ? list->GetParentPopupMenu() : nullptr;
    CKvoPToolBar* bar = chevronMenu ? ListedToolbar(pMenuPopup, chevronMenu) : nullptr;
    if (!bar) return;

    pMenuPopup->RemoveAllItems();
    const CKvoPToolbarCustomize names(m_pFrame, TRUE);
    CKvoPCustomizeMenuButton::m_pWndToolBar = bar;
    ListedCommands().clear();
    BOOL added = FALSE;
    for (int i = 0; i < bar->GetCount(); i++) {
        const CKvoPToolbarButton* button = bar->GetButton(i);
        if ((button->m_nStyle & TBBS_SEPARATOR) || button == (CKvoPToolbarButton*)bar->GetCustomizeButton()) continue;
        ListedCommands().insert(button->m_nID);
        const CString text = button->m_strText.IsEmpty() ? CommandName(names, button->m_nID) : button->m_strText;
        CKvoPCustomizeMenuButton entry(EntryCommand(button->m_nID), nullptr,
                                       button->m_bUserButton ? button->m_iUserImage : button->m_iImage, text,
                                       button->m_bUserButton);
        entry.SetItem(i, TRUE, FALSE);
        if (pMenuPopup->InsertItem(entry) >= 0) added = TRUE;
    }
    pMenuPopup->m_bQuickCustomize = FALSE;
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, m_pFrame))
        frame->OnShowCustomizePane(pMenuPopup, bar->GetResourceID());
    else
        OnShowCustomizePane(pMenuPopup, bar->GetResourceID());

    if (added) pMenuPopup->InsertSeparator();
    CKvoPCustomizeMenuButton reset((UINT)-20, nullptr, -1, KvoResetToolbarEntryText());
    reset.SetItem((int)KVO_CUSTOMIZE_RESET_ENTRY, TRUE, FALSE);
    pMenuPopup->InsertItem(reset);
}

BOOL CKvoPFrameImpl::OnShowCustomizePane(CKvoPPopupMenu* pMenuPopup, UINT) {
    CKvoPToolBar* bar = CKvoPCustomizeMenuButton::m_pWndToolBar;
    if (!pMenuPopup || !bar || !::IsWindow(bar->GetSafeHwnd())) return TRUE;
    const CKvoPToolbarCustomize names(m_pFrame, TRUE);
    const std::vector<CKvoPToolbarButton*>& originals = bar->GetResetButtons();
    for (int i = 0; i < (int)originals.size(); i++) {
        const CKvoPToolbarButton* button = originals[i];
        if ((button->m_nStyle & TBBS_SEPARATOR) ||
            DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CKvoPToolbarButton*>(button)))
            continue;
        if (ListedCommands().count(button->m_nID)) continue;
        CKvoPCustomizeMenuButton entry(EntryCommand(button->m_nID), nullptr,
                                       button->m_bUserButton ? button->m_iUserImage : button->m_iImage,
                                       CommandName(names, button->m_nID), button->m_bUserButton);
        entry.SetItem(i, FALSE, FALSE);
        if (pMenuPopup->InsertItem(entry, i) < 0) pMenuPopup->InsertItem(entry);
    }
    return TRUE;
}

BOOL CKvoPFrameWnd::OnShowCustomizePane(CWnd* pMenuPopup, UINT uiToolbarID) {
    return m_Impl.OnShowCustomizePane(DYNAMIC_DOWNCAST(CKvoPPopupMenu, pMenuPopup), uiToolbarID);
}
