/*
 * Runs the menu page of the customize sheet: choosing a frame menu shows it in the menu bar for
 * editing, and choosing a context menu opens it as a popup for editing. Before the bar or popup
 * changes to another menu, its current items are saved into the menu hash under the menu it
 * showed, so edits survive switching. m_hmenuCurr is the menu the bar showed when the page opened
 * and m_hmenuSelected the one being edited; the reset handlers reload menus from resources and
 * move both to the new handles. On destroy the page saves the edits, returns the bar to
 * m_hmenuCurr and applies the animation and shadow settings.
 */
#include "uiframework/frames/MenuPage.h"
#include <algorithm>
#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/Mdi.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CKvoPMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKvoPMenuPage, CPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CKvoPMenuPage::s_iContextMenuLeft = 0;
int CKvoPMenuPage::s_iContextMenuTop = 0;

// The animation and shadow fields start from the popup menus' current settings; OnDestroy writes
// them back.
CKvoPMenuPage::CKvoPMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_KVO_MENU_PAGE),
      m_iMenuAnimationType((int)CKvoPPopupMenu::GetAnimationType()),
      m_bMenuShadows(CKvoPPopupMenu::AreMenuShadows()),
      m_bAutoSet(bAutoSet),
      m_pParentFrame(pParentFrame) {}

CKvoPMenuPage::~CKvoPMenuPage() = default;

void CKvoPMenuPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVO_MENU_DESCRIPTION, m_strMenuDescr);
    DDX_CBIndex(pDX, IDC_KVO_MENU_ANIMATION, m_iMenuAnimationType);
    DDX_Check(pDX, IDC_KVO_MENU_SHADOWS, m_bMenuShadows);
}

// Empty when nothing is selected.
CString CKvoPMenuPage::SelectedText(const CComboBox& combo) {
    CString text;
    const int selection = combo.GetCurSel();
    if (selection >= 0) combo.GetLBText(selection, text);
    return text;
}

BOOL CKvoPMenuPage::OnInitDialog() {
    // The controls are subclassed before the base OnInitDialog runs its data exchange.
    m_wndContextHint.SubclassDlgItem(IDC_KVO_CONTEXT_MENU_HINT, this);
    m_wndContextMenus.SubclassDlgItem(IDC_KVO_CONTEXT_MENUS, this);
    m_wndIcon.SubclassDlgItem(IDC_KVO_MENU_ICON, this);
    m_wndFrameMenus.SubclassDlgItem(IDC_KVO_FRAME_MENUS, this);
    CPropertyPage::OnInitDialog();

    // The animations in the popup menus' numbering.
    for (UINT id : {IDS_KVO_ANIMATION_NONE, IDS_KVO_ANIMATION_UNFOLD, IDS_KVO_ANIMATION_SLIDE, IDS_KVO_ANIMATION_FADE})
        ::SendDlgItemMessageW(m_hWnd, IDC_KVO_MENU_ANIMATION, CB_ADDSTRING, 0,
                              (LPARAM)KvoLoadFrameworkString(id).GetString());

    // The frame's menu bar: the first live one.
    for (CKvoPToolBar* toolbar : CKvoPToolBar::GetAllToolbars()) {
        auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, toolbar);
        if (menuBar && ::IsWindow(menuBar->GetSafeHwnd())) {
            m_pMenuBar = menuBar;
            break;
        }
    }
    if (m_pMenuBar) {
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetMenu();
        // No button is left hot, and the current items are saved under the shown menu, before any
        // switching happens.
        m_pMenuBar->SetHot(-1);
        if (m_hmenuCurr) KvoGetMenuHash().SaveMenuBar(m_hmenuCurr, m_pMenuBar);
        // Index of the template entry whose shared menu the bar shows, or -1.
        int entry = AddTemplateMenus();
        const int defaultEntry = m_wndFrameMenus.AddString(KvoLoadFrameworkString(IDS_KVO_DEFAULT_MENU).GetString());
        // Item data 0 marks the default entry: SelectedTemplate returns null for it and
        // SelectMenu(nullptr) finds it.
        m_wndFrameMenus.SendMessage(CB_SETITEMDATA, defaultEntry, 0);
        // No template's menu was shown: the default menu stands for the menu shown.
        if (entry < 0) {
            m_bIsDefaultMDIMenu = TRUE;
            entry = defaultEntry;
        }
        // Set to the shown menu so that the first ShowFrameMenu saves the bar's items under it
        // before rebuilding.
        m_hmenuSelected = m_hmenuCurr;
        m_wndFrameMenus.SetCurSel(entry);
        UpdateData(FALSE);
        ShowFrameMenu();
    } else {
        // Without a menu bar, the frame-menu controls are disabled and only a notice is shown.
        m_wndFrameMenus.EnableWindow(FALSE);
        if (CWnd* reset = GetDlgItem(IDC_KVO_RESET_FRAME_MENU)) reset->EnableWindow(FALSE);
        m_strMenuDescr = KvoLoadFrameworkString(IDS_KVO_NO_MENU_BAR);
    }

    // Index 0 is the entry meaning none, and it starts selected.
    m_wndContextMenus.SetCurSel(
        m_wndContextMenus.AddString(KvoLoadFrameworkString(IDS_KVO_NO_CONTEXT_MENU).GetString()));
    if (kvoContextMenuManager) {
        std::vector<CString> names;
        kvoContextMenuManager->GetMenuNames(names);
        for (const CString& name : names) m_wndContextMenus.AddString(name.GetString());
        // The list is enabled only when the manager added at least one name beyond that entry.
        const BOOL several = m_wndContextMenus.GetCount() > 1;
        if (CWnd* label = GetDlgItem(IDC_KVO_CONTEXT_MENU_LABEL)) label->EnableWindow(several);
        m_wndContextMenus.EnableWindow(several);
    } else {
        for (UINT id : {IDC_KVO_CONTEXT_MENU_LABEL, IDC_KVO_CONTEXT_MENUS, IDC_KVO_CONTEXT_MENU_HINT,
                        IDC_KVO_CONTEXT_MENU_GROUP, IDC_KVO_RESET_CONTEXT_MENU})
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    }
    // Reset stays disabled until a context menu is opened.
    if (CWnd* reset = GetDlgItem(IDC_KVO_RESET_CONTEXT_MENU)) reset->EnableWindow(FALSE);

    auto* host = dynamic_cast<IKvoPCustomizePageHost*>(GetSheet());
    // Without a host that supplies flags, both the shadow and the animation controls are hidden.
    const UINT flags = host ? host->GetCustomizeFlags() : 0;
    if (!(flags & KVO_CUSTOMIZE_MENU_SHADOWS))
        if (CWnd* shadows = GetDlgItem(IDC_KVO_MENU_SHADOWS)) shadows->ShowWindow(SW_HIDE);
    if (!(flags & KVO_CUSTOMIZE_MENU_ANIMATIONS))
        for (UINT id : {IDC_KVO_MENU_ANIMATION, IDC_KVO_MENU_ANIMATION_LABEL})
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    return TRUE;
}

// Only selection changes of the two lists and clicks of the two reset buttons are handled here; by
// the short-circuit those never reach the base class, while every other notification does.
BOOL CKvoPMenuPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    const BOOL choice = code == CBN_SELCHANGE, click = code == BN_CLICKED;
    switch (LOWORD(wParam)) {
    case IDC_KVO_FRAME_MENUS:
        if (choice) ShowFrameMenu();
        return choice || CPropertyPage::OnCommand(wParam, lParam);
    case IDC_KVO_CONTEXT_MENUS:
        if (choice) OpenContextMenu();
        return choice || CPropertyPage::OnCommand(wParam, lParam);
    case IDC_KVO_RESET_CONTEXT_MENU:
        if (click) OnResetContextMenu();
        return click || CPropertyPage::OnCommand(wParam, lParam);
    case IDC_KVO_RESET_FRAME_MENU:
        if (click) OnResetFrameMenu();
        return click || CPropertyPage::OnCommand(wParam, lParam);
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}

// Selects the entry whose item data equals pTemplate (null for the default menu) and shows that
// menu. With bKeepShown FALSE the edited menu is forgotten, so the bar's items are not saved under
// a handle that may already be destroyed, as after RestoreOriginalState. FALSE when there is no
// such entry or no menu bar.
BOOL CKvoPMenuPage::SelectMenu(void* pTemplate, BOOL bKeepShown) {
    int entry = -1;
    for (int i = 0; i < m_wndFrameMenus.GetCount() && entry < 0; i++)
        if ((void*)m_wndFrameMenus.SendMessage(CB_GETITEMDATA, i) == pTemplate) entry = i;
    if (entry < 0 || !m_pMenuBar) return FALSE;
    if (!bKeepShown) m_hmenuSelected = nullptr;
    // Refreshed because the bar may now show a different handle.
    m_hmenuCurr = m_pMenuBar->GetMenu();
    m_wndFrameMenus.SetCurSel(entry);
    ShowFrameMenu();
    return TRUE;
}

// Saves the bar's items under the menu edited until now, then rebuilds the bar from the newly
// chosen entry and updates the description and icon.
void CKvoPMenuPage::ShowFrameMenu() {
    UpdateData(TRUE);
    if (!m_pMenuBar) return;
    if (m_hmenuSelected) {
        m_pMenuBar->SetHot(-1);
        KvoGetMenuHash().SaveMenuBar(m_hmenuSelected, m_pMenuBar);
    }
    // With no selection, the description and icon are cleared and no menu counts as edited.
    if (m_wndFrameMenus.GetCurSel() < 0) {
        m_strMenuDescr.Empty();
        m_wndIcon.SetIcon(nullptr);
        UpdateData(FALSE);
        m_hmenuSelected = nullptr;
        return;
    }
    HICON icon = nullptr;
    HMENU menu = nullptr;
    if (CMultiDocTemplate* multi = SelectedTemplate()) {
        // A template's menu, with the template's file type and icon.
        multi->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(multi->GetResourceId()));
        // Falls back to the stock application icon when the template has none.
        if (!icon) icon = ::LoadIconW(nullptr, IDI_APPLICATION);
        menu = multi->m_hMenuShared;
    } else {
        // The default menu, shown with the main window's icon.
        m_strMenuDescr = KvoLoadFrameworkString(IDS_KVO_DEFAULT_MENU_DESCRIPTION);
        CWnd* main = AfxGetMainWnd();
        // Without a main window, the page's own frame supplies the icon.
        if (!main && m_pParentFrame) main = m_pParentFrame;
        icon = main ? (HICON)::GetClassLongPtrW(main->GetSafeHwnd(), GCLP_HICON) : nullptr;
        menu = m_pMenuBar->GetDefaultMenu();
    }
    m_pMenuBar->CreateFromMenu(menu, FALSE, FALSE);
    m_wndIcon.SetIcon(icon);
    m_hmenuSelected = menu;
    UpdateData(FALSE);
}

// Remembers where the popup stood, so the next one opens there, and stores its items under its
// menu handle.
void CKvoPMenuPage::SaveContextMenu() {
    if (!m_pContextMenu || !::IsWindow(m_pContextMenu->GetSafeHwnd())) return;
    CRect window;
    m_pContextMenu->GetWindowRect(&window);
    SetContextMenuPosition(window.TopLeft());
    KvoGetMenuHash().SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
}

// Saves only when the closing popup is the page's own; in every case the list goes back to none
// and reset is disabled.
void CKvoPMenuPage::OnContextMenuClosed(CKvoPPopupMenu* pContextMenu) {
    if (m_pContextMenu && m_pContextMenu == pContextMenu) {
        SaveContextMenu();
        m_pContextMenu = nullptr;
    }
    if (m_wndContextMenus.GetSafeHwnd()) m_wndContextMenus.SetCurSel(0);
    if (CWnd* reset = GetDlgItem(IDC_KVO_RESET_CONTEXT_MENU)) reset->EnableWindow(FALSE);
    m_uiContextMenuResId = 0;
}

void CKvoPMenuPage::OpenContextMenu() {
    if (CWnd* reset = GetDlgItem(IDC_KVO_RESET_CONTEXT_MENU)) reset->EnableWindow(FALSE);
    if (!kvoContextMenuManager) return;
    m_uiContextMenuResId = 0;
    if (CKvoPPopupMenu* open = m_pContextMenu) {
        SaveContextMenu();
        // The pointer is cleared before WM_CLOSE, so if OnContextMenuClosed runs for this popup it
        // does not save it a second time.
        m_pContextMenu = nullptr;
        open->SendMessage(WM_CLOSE);
    }
    // The first entry means none.
    const int selection = m_wndContextMenus.GetCurSel();
    // A selection below 1 is the entry meaning none, or no selection at all.
    if (selection < 1) return;
    m_wndContextMenus.SetCurSel(selection);
    const CString name = SelectedText(m_wndContextMenus);
    UpdateData(TRUE);
    UINT resId = 0;
    HMENU popupMenu = FindContextMenu(name, resId);
    if (!popupMenu) return;
    m_uiContextMenuResId = resId;
    auto* popup = new CKvoPPopupMenu(this, name.GetString());
    // The menu belongs to the context-menu manager.
    popup->m_bAutoDestroy = FALSE;
    m_pContextMenu = popup;
    const CPoint at = GetContextMenuPosition();
    // Parented to the top-level frame, or to the top-level parent when there is none.
    if (!popup->Create(AfxGetTopLevelFrame(this) ? (CWnd*)AfxGetTopLevelFrame(this) : GetTopLevelParent(), at.x, at.y,
                       popupMenu, FALSE)) {
        m_pContextMenu = nullptr;
        AfxMessageBox(L"Can't create context menu!");
        return;
    }
    // Reset is enabled only once a popup is open.
    if (CWnd* reset = GetDlgItem(IDC_KVO_RESET_CONTEXT_MENU)) reset->EnableWindow(TRUE);
}

// Looks the menu up by name, with the manager filling uiResId, and returns its first submenu as
// the popup's contents; beeps and returns null when the manager has no menu by that name.
HMENU CKvoPMenuPage::FindContextMenu(const CString& strName, UINT& uiResId) const {
    HMENU menu = kvoContextMenuManager ? kvoContextMenuManager->GetMenuByName(strName.GetString(), &uiResId) : nullptr;
    if (!menu) {
        ::MessageBeep((UINT)-1);
        return nullptr;
    }
    return ::GetSubMenu(menu, 0);
}

BOOL CKvoPMenuPage::AskReset(const CString& strName) const {
    CString question;
    // The resource string is a format with one string argument, filled with the menu's name.
    question.Format(KvoLoadFrameworkString(IDS_KVO_RESET_MENU).GetString(), strName.GetString());
    return AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// After confirmation, re-imports the manager's menu into the open popup, tells the frame the
// resource id and the popup, and stores the reset items. Nothing changes unless a popup is open
// and the menu is found.
void CKvoPMenuPage::OnResetContextMenu() {
    if (!kvoContextMenuManager) return;
    const CString name = SelectedText(m_wndContextMenus);
    if (!AskReset(name)) return;
    UINT resId = 0;
    HMENU popupMenu = FindContextMenu(name, resId);
    if (m_pContextMenu && popupMenu) {
        m_pContextMenu->GetMenuBar()->ImportFromMenu(popupMenu, TRUE);
        CFrameWnd* frame = m_pParentFrame;
        if (frame && ::IsWindow(frame->GetSafeHwnd()))
            frame->SendMessage(KVO_TOOLBAR_RESETCONTEXTMENU, resId, (LPARAM)m_pContextMenu);
        // The reset items are the menu's layout from now on.
        KvoGetMenuHash().SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
        m_pContextMenu->RecalcLayout();
        m_pContextMenu->GetMenuBar()->Invalidate();
    }
}

// Asks first, then resets a template's menu through ResetTemplateMenu or reloads the default menu
// from its resource. When the default menu has no resource id or fails to load, only the redraw
// happens.
void CKvoPMenuPage::OnResetFrameMenu() {
    UpdateData(TRUE);
    if (!m_pMenuBar || m_wndFrameMenus.GetCurSel() < 0) return;
    if (!AskReset(SelectedText(m_wndFrameMenus))) return;
    if (CMultiDocTemplate* multi = SelectedTemplate()) {
        ResetTemplateMenu(multi);
        m_pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        return;
    }
    HMENU old = m_pMenuBar->GetDefaultMenu();
    HMENU fresh = nullptr;
    const UINT resId = m_pMenuBar->GetDefaultMenuResId();
    if (resId != 0 && (fresh = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resId))) != nullptr) {
        m_pMenuBar->CreateFromMenu(fresh, TRUE, FALSE);
        CFrameWnd* frame = m_pParentFrame;
        if (frame && ::IsWindow(frame->GetSafeHwnd())) {
            // The frame's reply decides whether the bar lays itself out again.
            if (frame->SendMessage(KVO_TOOLBAR_RESETMENU, resId)) m_pMenuBar->AdjustLayout();
            frame->m_hMenuDefault = fresh;
            if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame)) impl->SetDefaultMenu(fresh);
        }
        KvoGetMenuHash().SaveMenuBar(fresh, m_pMenuBar);
        // Moving m_hmenuCurr to the fresh menu keeps OnDestroy from rebuilding the bar from the
        // destroyed one.
        if (m_bIsDefaultMDIMenu || m_hmenuCurr == old) m_hmenuCurr = fresh;
        m_hmenuSelected = fresh;
        // The old menu leaves the hash and is destroyed only after everything has moved to the
        // fresh one.
        if (old) {
            KvoGetMenuHash().RemoveMenu(old);
            ::DestroyMenu(old);
        }
    }
    m_pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// Only when the page was created with bAutoSet, adds an entry for each template that has a shared
// menu and returns the index of the one whose menu the bar shows, or -1.
int CKvoPMenuPage::AddTemplateMenus() {
    if (!m_bAutoSet) return -1;
    KvoAddTemplateEntries(m_wndFrameMenus, [](const CMultiDocTemplate& t) { return t.m_hMenuShared != nullptr; });
    for (int i = 0; i < m_wndFrameMenus.GetCount(); i++) {
        auto* multi = reinterpret_cast<CMultiDocTemplate*>(m_wndFrameMenus.SendMessage(CB_GETITEMDATA, i));
        if (multi && multi->m_hMenuShared == m_hmenuCurr) return i;
    }
    return -1;
}

CMultiDocTemplate* CKvoPMenuPage::SelectedTemplate() const {
    const int selection = m_wndFrameMenus.GetCurSel();
    if (selection < 0) return nullptr;
    return reinterpret_cast<CMultiDocTemplate*>(
        ::SendMessageW(m_wndFrameMenus.GetSafeHwnd(), CB_GETITEMDATA, selection, 0));
}

// Loads the template's menu again, and nothing happens when that fails. The bar is built from the
// fresh menu and its items are saved under it. The page's handles move off the old menu before
// that menu is destroyed.
void CKvoPMenuPage::ResetTemplateMenu(CMultiDocTemplate* pTemplate) {
    const UINT resId = pTemplate->GetResourceId();
    HMENU fresh = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resId));
    if (!fresh) return;
    // The template and the child frames of its documents take the new menu.
    HMENU old = pTemplate->ReplaceSharedMenu(fresh);
    m_pMenuBar->CreateFromMenu(fresh, FALSE, FALSE);
    CFrameWnd* frame = m_pParentFrame;
    if (frame && ::IsWindow(frame->GetSafeHwnd()) && frame->SendMessage(KVO_TOOLBAR_RESETMENU, resId))
        m_pMenuBar->AdjustLayout();
    KvoGetMenuHash().SaveMenuBar(fresh, m_pMenuBar);
    if (old == m_hmenuCurr) m_hmenuCurr = fresh;
    m_hmenuSelected = fresh;
    // An MDI frame showing the old menu (and its Window menu) shows the new one; the bar keeps
    // the menu being edited.
    if (auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, frame); mdi && mdi->m_hWndMDIClient) {
        mdi->OnUpdateFrameMenu(nullptr);
        m_pMenuBar->CreateFromMenu(fresh, FALSE, FALSE);
    }
    if (old) {
        KvoGetMenuHash().RemoveMenu(old);
        ::DestroyMenu(old);
    }
}

void CKvoPMenuPage::OnDestroy() {
    UpdateData(TRUE);
    // Clamped to the four entries of the animation list, so a value of -1 from no selection
    // becomes 0.
    CKvoPPopupMenu::SetAnimationType((CKvoPPopupMenu::AnimationType)std::max(0, std::min(m_iMenuAnimationType, 3)));
    if (m_pMenuBar && ::IsWindow(m_pMenuBar->GetSafeHwnd())) {
        m_pMenuBar->SetMenuPage(nullptr);
        // The edits are saved under the edited menu before the bar returns to the menu it showed
        // when the page opened.
        if (m_hmenuSelected) {
            m_pMenuBar->SetHot(-1);
            KvoGetMenuHash().SaveMenuBar(m_hmenuSelected, m_pMenuBar);
        }
        if (m_hmenuCurr) m_pMenuBar->CreateFromMenu(m_hmenuCurr, FALSE, FALSE);
    }
    if (CKvoPPopupMenu* open = m_pContextMenu) {
        SaveContextMenu();
        m_pContextMenu = nullptr;
        open->SendMessage(WM_CLOSE);
    }
    // Applied from the value read at the start of OnDestroy.
    CKvoPPopupMenu::SetMenuShadows(m_bMenuShadows);
    CPropertyPage::OnDestroy();
}
