/*
 * Runs the options page of the customization sheet. The constructor copies each process-wide
 * setting into a BOOL member. DoDataExchange binds the six check boxes to those members through
 * one table. OnInitDialog hides the controls that the application or the sheet's flags rule out.
 * Every click in the page's button range reads all boxes back and calls the setter for the box
 * that was clicked. The sheet's flags come from the sheet only when it implements
 * IKvoPCustomizePageHost.
 */
#include "uiframework/frames/OptionsPage.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPOptionsPage, CPropertyPage)

namespace {

// The sheet flags the page reads.
const UINT kFlagLookOption = 0x04;
const UINT kFlagNoLargeIcons = 0x200;

// DDX_Check works on an int check state, so any non-zero BOOL is mapped to 1. A value such as 2
// would otherwise be passed on as another check state.
int Check(BOOL b) {
    return b ? 1 : 0;
}

}  // namespace

// The look member is TRUE whenever the visual manager's look option is non-zero.
CKvoPOptionsPage::CKvoPOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(IDD_KVOP_OPTIONS_PAGE),
      m_bShowTooltips(CKvoPToolBar::IsShowTooltips()),
      m_bShowShortcutKeys(CKvoPToolBar::IsShowShortcutKeys()),
      m_bRecentlyUsedMenus(CKvoPMenuBar::IsRecentlyUsedMenus()),
      m_bShowAllMenusDelay(CKvoPMenuBar::IsShowAllCommandsDelay()),
      m_bLargeIcons(CKvoPToolBar::IsLargeIcons()),
      m_bLook2000(CKvoPVisualManager::GetInstance()->GetLookOption() != 0),
      m_bIsMenuBarExist(bIsMenuBarExist) {}

UINT CKvoPOptionsPage::SheetFlags() const {
    // A sheet that does not implement the host interface gives 0 flags. Then the look box is
    // hidden and the large-icons box stays.
    const auto* host = dynamic_cast<const IKvoPCustomizePageHost*>(GetSheet());
    return host ? host->GetCustomizeFlags() : 0;
}

void CKvoPOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    struct Binding {
        UINT id;
        BOOL* value;
    };
    const Binding bindings[] = {
        {IDC_KVOP_OPT_TOOLTIPS, &m_bShowTooltips},          {IDC_KVOP_OPT_SHORTCUTS, &m_bShowShortcutKeys},
        {IDC_KVOP_OPT_RECENT_MENUS, &m_bRecentlyUsedMenus}, {IDC_KVOP_OPT_FULL_MENUS_DELAY, &m_bShowAllMenusDelay},
        {IDC_KVOP_OPT_LARGE_ICONS, &m_bLargeIcons},         {IDC_KVOP_OPT_LOOK, &m_bLook2000}};
    // Each member is turned into an int, exchanged in whichever direction pDX runs, and stored
    // back as TRUE or FALSE. Any checked state read from a box becomes TRUE.
    for (const Binding& b : bindings) {
        int value = Check(*b.value);
        DDX_Check(pDX, b.id, value);
        *b.value = value != 0;
    }
}

void CKvoPOptionsPage::HideAndDisable(UINT id) {
    // An id with no control in the dialog is ignored.
    if (HWND hWnd = ::GetDlgItem(m_hWnd, id)) {
        ::ShowWindow(hWnd, SW_HIDE);
        ::EnableWindow(hWnd, FALSE);
    }
}

BOOL CKvoPOptionsPage::OnInitDialog() {
    // Each dependent box is enabled only while the option it depends on is on. OnClicked keeps
    // this in step.
    CPropertyPage::OnInitDialog();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_KVOP_OPT_SHORTCUTS), m_bShowTooltips);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_KVOP_OPT_FULL_MENUS_DELAY), m_bRecentlyUsedMenus);

    // Without basic commands or without a menu bar, every personalized-menu control is hidden and
    // disabled.
    if (!CKvoPToolBar::HasBasicCommands() || !m_bIsMenuBarExist)
        for (UINT id : {IDC_KVOP_OPT_RECENT_MENUS, IDC_KVOP_OPT_RESET_USAGE, IDC_KVOP_OPT_MENUS_GROUP,
                        IDC_KVOP_OPT_MENUS_LABEL, IDC_KVOP_OPT_FULL_MENUS_DELAY})
            HideAndDisable(id);

    const UINT flags = SheetFlags();
    if (!(flags & kFlagLookOption)) HideAndDisable(IDC_KVOP_OPT_LOOK);
    // Large icons are forced off only in the member, and UpdateData(FALSE) pushes that to the
    // boxes. The process-wide setting is not changed here.
    if (flags & kFlagNoLargeIcons) {
        HideAndDisable(IDC_KVOP_OPT_LARGE_ICONS);
        m_bLargeIcons = FALSE;
        UpdateData(FALSE);
    }
    // The hidden control is always hidden and disabled, whatever the flags say.
    HideAndDisable(IDC_KVOP_OPT_HIDDEN);
    return TRUE;
}

BOOL CKvoPOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Every BN_CLICKED id numerically between the tooltips box and the reset button goes to
    // OnClicked and is not passed to the base. An id there with no case only refreshes the
    // members.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_KVOP_OPT_TOOLTIPS && id <= IDC_KVOP_OPT_RESET_USAGE) {
        OnClicked(id);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKvoPOptionsPage::OnClicked(UINT id) {
    // Reading all boxes first puts the clicked box's new state in its member before the setter
    // reads it.
    UpdateData(TRUE);
    switch (id) {
    case IDC_KVOP_OPT_TOOLTIPS:
        CKvoPToolBar::SetShowTooltips(m_bShowTooltips);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_KVOP_OPT_SHORTCUTS), m_bShowTooltips);
        break;
    case IDC_KVOP_OPT_SHORTCUTS: CKvoPToolBar::SetShowShortcutKeys(m_bShowShortcutKeys); break;
    case IDC_KVOP_OPT_RECENT_MENUS:
        CKvoPMenuBar::SetRecentlyUsedMenus(m_bRecentlyUsedMenus);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_KVOP_OPT_FULL_MENUS_DELAY), m_bRecentlyUsedMenus);
        break;
    case IDC_KVOP_OPT_FULL_MENUS_DELAY: CKvoPMenuBar::SetShowAllCommandsDelay(m_bShowAllMenusDelay); break;
    case IDC_KVOP_OPT_LARGE_ICONS: CKvoPToolBar::SetLargeIcons(m_bLargeIcons); break;
    case IDC_KVOP_OPT_LOOK:
        CKvoPVisualManager::GetInstance()->SetLookOption(m_bLook2000);
        // The main window is invalidated and erased so the look change shows at once.
        if (CWnd* main = AfxGetMainWnd()) main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        break;
    case IDC_KVOP_OPT_RESET_USAGE:
        // The usage data is reset only after the user answers Yes.
        if (AfxMessageBox(IDS_KVOP_RESET_USAGE, MB_YESNO) == IDYES) CKvoPToolBar::GetUsageCounter().Reset();
        break;
    }
}
