/*
 * Builds the toolbar customize sheet and the catalogue of commands its pages show, then drives the
 * frame's customize mode while the sheet is open. The constructor creates every standard page but
 * adds each one only when its manager is present and its dialog template is found, and it fills
 * the catalogue from menus, user tools and AddButton calls. The catalogue maps each category name
 * to a list of button copies. The all-commands list shares those same pointers with the other
 * lists, which is why the destructor frees them in two passes. CreateModeless turns customize mode
 * on, and PostNcDestroy turns it off and deletes the sheet.
 */
#include "uiframework/frames/ToolbarCustomize.h"
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include <algorithm>
#include "platform/Module.h"
#include "uiframework/frames/CustomizePage.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/KeyboardPage.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuPage.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MousePage.h"
#include "uiframework/frames/OptionsPage.h"
#include "uiframework/core/TearOffManager.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/ToolbarsPage.h"
#include "uiframework/frames/UserToolsPage.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPToolbarCustomize, CPropertySheet)

CKvoPToolbarCustomize* CKvoPToolbarCustomize::s_pOpenSheet = nullptr;

// Holds a CKvoPResourceSwitch for the whole load, as AddPageIfPresent does around its template
// lookup; an id that fails to load leaves the string empty.
CString KvoLoadFrameworkString(UINT id) {
    CKvoPResourceSwitch useFrameworkResources;
    CString text;
    text.LoadString(id);
    return text;
}

// Keeps the command's string resource up to its first line feed, so "Open a file\nOpen" gives
// "Open a file"; a missing resource gives an empty string.
CString KvoCommandPrompt(UINT uiCmd) {
    CString text;
    if (!text.LoadString(uiCmd)) return CString();
    const int lineFeed = text.Find(L'\n');
    return lineFeed >= 0 ? text.Left(lineFeed) : text;
}

namespace {

// The menu bar of a framework frame; null for other frames.
CKvoPMenuBar* MenuBarOf(CFrameWnd* frame) {
    auto* kvoFrame = dynamic_cast<CKvoPFrameWnd*>(frame);
    return kvoFrame ? kvoFrame->m_Impl.GetMenuBar() : nullptr;
}

// A menu item's text, read with its length first.
CString MenuItemText(HMENU menu, int position) {
    // The first call, with a null buffer, returns the length without the terminator, and the
    // second gets length + 1 so the terminator fits; separators and failures return 0 and give
    // empty text.
    const int length = ::GetMenuStringW(menu, position, nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return CString();
    std::vector<wchar_t> buffer((size_t)length + 1, 0);
    ::GetMenuStringW(menu, position, buffer.data(), length + 1, MF_BYPOSITION);
    return CString(buffer.data());
}

}  // namespace

// Pages are added in a fixed order, and each one only if its template resource exists; custom
// pages come after the menu page and before the options page and skip the template check.
CKvoPToolbarCustomize::CKvoPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             const std::vector<CRuntimeClass*>* pCustomPages)
    : CPropertySheet(L"", pWndParentFrame),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags),
      m_bSaveMenuAmps((uiFlags & KVO_CUSTOMIZE_MENUAMPERS) != 0) {
    if (pCustomPages) {
        for (CRuntimeClass* cls : *pCustomPages) {
            // A null class, or an object that is not a CPropertyPage, is deleted here, so
            // m_CustomPages holds only pages, each owned by its unique_ptr.
            CObject* object = cls ? cls->CreateObject() : nullptr;
            if (auto* page = dynamic_cast<CPropertyPage*>(object))
                m_CustomPages.emplace_back(page);
            else
                delete object;
        }
    }
    if (!CKvoPVisualManager::GetInstance()->IsMenuLookOptionsAllowed()) m_uiFlags &= ~KVO_CUSTOMIZE_LOOK_2000;
    m_uiFlags &= ~0x40u;

    // All standard pages are created whether or not they get added, so these members are never
    // null later; only m_pToolsPage stays null, and only when KVO_CUSTOMIZE_NOTOOLS is set.
    m_pCustomizePage = std::make_unique<CKvoPCustomizePage>();
    m_pToolbarsPage = std::make_unique<CKvoPToolbarsPage>(m_pParentFrame);
    m_pKeyboardPage = std::make_unique<CKvoPKeyboardPage>(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMenuPage = std::make_unique<CKvoPMenuPage>(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMousePage = std::make_unique<CKvoPMousePage>();
    AddPageIfPresent(m_pCustomizePage.get());
    AddPageIfPresent(m_pToolbarsPage.get());
    if (!(m_uiFlags & KVO_CUSTOMIZE_NOTOOLS)) {
        m_pToolsPage = std::make_unique<CKvoPUserToolsPage>();
        // The tools page can exist without being on the sheet, which is why WindowProc checks
        // GetPageIndex before validating tools.
        if (kvoUserToolsManager) AddPageIfPresent(m_pToolsPage.get());
    }
    // The keyboard page needs the frame's accelerator table as well as the keyboard manager.
    if (kvoKeyboardManager && m_pParentFrame && m_pParentFrame->m_hAccelTable) AddPageIfPresent(m_pKeyboardPage.get());
    CKvoPMenuBar* menuBar = MenuBarOf(m_pParentFrame);
    if (kvoContextMenuManager || menuBar) AddPageIfPresent(m_pMenuPage.get());
    if (kvoMouseManager) AddPageIfPresent(m_pMousePage.get());
    for (auto& page : m_CustomPages) AddPage(page.get());
    // The options page is told whether the frame has a framework menu bar.
    m_pOptionsPage = std::make_unique<CKvoPOptionsPage>(menuBar != nullptr);
    AddPageIfPresent(m_pOptionsPage.get());

    SetTitle(KvoLoadFrameworkString(IDS_KVO_CUSTOMIZE_CAPTION).GetString());
    // The all-commands name must be set before SetupFromMenus runs, because AddButton compares
    // every category against it.
    m_strAllCommands = KvoLoadFrameworkString(IDS_KVO_ALL_COMMANDS);
    m_pCustomizePage->SetAllCommandsCategory(m_strAllCommands.GetString());
    m_pKeyboardPage->SetAllCommandsCategory(m_strAllCommands.GetString());
    if (m_bAutoSetFromMenus) SetupFromMenus();

    // The new-menu entry: a menu button without a command.
    CKvoPToolbarMenuButton newMenu(0, nullptr, -1, KvoLoadFrameworkString(IDS_KVO_NEW_MENU).GetString());
    // The entry gets its own category named after its text. Its id of 0 makes HasRealCommand skip
    // that category when empty categories are left out.
    AddButton(KvoLoadFrameworkString(IDS_KVO_NEW_MENU).GetString(), newMenu);
}

// Buttons that appear only under all commands are found by pointer comparison after the other
// lists are freed; only the addresses are compared, and none are dereferenced.
CKvoPToolbarCustomize::~CKvoPToolbarCustomize() {
    // Clears the static pointer so it never outlives the sheet it names.
    if (s_pOpenSheet == this) s_pOpenSheet = nullptr;
    for (auto& entry : m_ButtonsByCategory) {
        // Under all commands sit the same buttons as in the other categories.
        if (entry.first == m_strAllCommands) continue;
        for (CKvoPToolbarButton* button : *entry.second) delete button;
    }
    auto all = m_ButtonsByCategory.find(m_strAllCommands);
    if (all != m_ButtonsByCategory.end()) {
        for (CKvoPToolbarButton* button : *all->second) {
            BOOL elsewhere = FALSE;
            for (auto& entry : m_ButtonsByCategory) {
                if (entry.first == m_strAllCommands) continue;
                if (std::find(entry.second->begin(), entry.second->end(), button) != entry.second->end()) {
                    elsewhere = TRUE;
                    break;
                }
            }
            if (!elsewhere) delete button;
        }
    }
}

void CKvoPToolbarCustomize::AddPageIfPresent(CPropertyPage* pPage) {
    CKvoPResourceSwitch useFrameworkResources;
    // A page whose dialog template is not among the framework resources is silently left off the
    // sheet but stays owned by its member.
    if (!pPage || !::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pPage->GetTemplateId()), RT_DIALOG)) return;
    AddPage(pPage);
}

// --- the catalogue

void CKvoPToolbarCustomize::AddButton(LPCWSTR lpszCategory, const CKvoPToolbarButton& button, int iInsertAt) {
    // Buttons that cannot be stored or edited never enter the catalogue.
    if (!button.CanBeStored() || !button.IsEditable()) return;
    const CString category = lpszCategory ? lpszCategory : L"";
    const BOOL isAll = category == m_strAllCommands;

    CString text = button.m_strText;
    text.Trim();
    BOOL userTool = FALSE;
    // A command in the user tools range takes the tool's label, and is dropped if no tool has that
    // id. A first id of 0 means there is no range.
    if (kvoUserToolsManager && button.m_nID >= kvoUserToolsManager->GetFirstCmdId() &&
        button.m_nID <= kvoUserToolsManager->GetLastCmdId() && kvoUserToolsManager->GetFirstCmdId() != 0) {
        CKvoPUserTool* tool = kvoUserToolsManager->FindTool(button.m_nID);
        if (!tool) return;
        text = tool->m_strLabel;
        userTool = TRUE;
    }
    // Example: "&Open...\tCtrl+O" becomes "Open..." when ampersands are not kept; the text after
    // the tab, a shortcut, is dropped.
    if (!text.IsEmpty()) {
        if (!m_bSaveMenuAmps) text.Remove(L'&');
        const int tab = text.Find(L'\t');
        if (tab >= 0) text = text.Left(tab);
    } else {
        text = CKvoPToolbarButton::CommandTooltipText(button.m_nID);
        // A button with no text and no tooltip is dropped only for the all-commands category;
        // other categories keep it with empty text.
        if (text.IsEmpty() && isAll) return;
    }

    ButtonList* list = nullptr;
    auto it = m_ButtonsByCategory.find(category);
    if (it != m_ButtonsByCategory.end()) {
        list = it->second.get();
        // Duplicates match by id, or by text for id -1. A duplicate only fills an empty text on
        // the known button; no copy is made and all commands is not touched.
        for (CKvoPToolbarButton* known : *list) {
            const BOOL same = button.m_nID != (UINT)-1 ? known->m_nID == button.m_nID
                                                       : known->m_nID == (UINT)-1 && known->m_strText == text;
            if (!same) continue;
            if (known->m_strText.IsEmpty()) known->m_strText = text;
            return;
        }
    } else {
        auto created = std::make_unique<ButtonList>();
        list = created.get();
        m_ButtonsByCategory[category] = std::move(created);
        // m_strCategoriesList keeps first-seen order and leaves out all commands, which
        // FillCategories always adds last.
        if (!isAll) m_strCategoriesList.push_back(category);
    }

    // The copy is made from the button's runtime class, so the class must support dynamic
    // creation. Its text is set after OnAddToCustomizePage, so the catalogue text wins over
    // anything that call copies in.
    auto* copy = static_cast<CKvoPToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    if (!copy) return;
    copy->CopyFrom(button);
    copy->OnAddToCustomizePage();
    copy->m_strText = text;
    if (userTool) copy->SetImage(0);
    // AddMenuCommands records the path under the temporary button's address; this moves it to the
    // copy, which is the pointer later lookups use.
    auto path = m_FullPathTexts.find(&button);
    if (path != m_FullPathTexts.end()) m_FullPathTexts[copy] = path->second;
    // An out-of-range or negative iInsertAt appends.
    if (iInsertAt < 0 || iInsertAt >= (int)list->size())
        list->push_back(copy);
    else
        list->insert(list->begin() + iInsertAt, copy);

    // The same pointer goes into the all-commands list unless a button with that id (or, for id
    // -1, that text) is already there. That list therefore keeps the order in which commands first
    // appear.
    if (!isAll) {
        auto allIt = m_ButtonsByCategory.find(m_strAllCommands);
        if (allIt == m_ButtonsByCategory.end()) {
            m_ButtonsByCategory[m_strAllCommands] = std::make_unique<ButtonList>();
            allIt = m_ButtonsByCategory.find(m_strAllCommands);
        }
        ButtonList& all = *allIt->second;
        // Under all commands a command stands once.
        const BOOL known = std::any_of(all.begin(), all.end(), [&](const CKvoPToolbarButton* b) {
            return copy->m_nID != (UINT)-1 ? b->m_nID == copy->m_nID : b->m_strText == copy->m_strText;
        });
        if (!known) all.push_back(copy);
    }
}

// Template menus come first, and for the default menu the fallbacks are m_hMenuDefault, then the
// window's menu, then the menu bar's default menu. Because AddButton keeps the first of any
// duplicates, texts from template menus win.
void CKvoPToolbarCustomize::SetupFromMenus() {
    // The document templates' menus first, then the frame's default menu.
    for (CMultiDocTemplate* multi : AfxGetMultiDocTemplates())
        if (multi->m_hMenuShared) AddMenuCommands(multi->m_hMenuShared, nullptr, nullptr);
    HMENU menu = m_pParentFrame ? m_pParentFrame->m_hMenuDefault : nullptr;
    if (!menu && m_pParentFrame) menu = ::GetMenu(m_pParentFrame->m_hWnd);
    if (!menu) {
        if (CKvoPMenuBar* menuBar = MenuBarOf(m_pParentFrame)) menu = menuBar->GetDefaultMenu();
    }
    if (menu) AddMenuCommands(menu, nullptr, nullptr);
}

// Top-level popups name the category. Deeper popups keep that category but extend the path, and
// items outside any popup go to all commands.
void CKvoPToolbarCustomize::AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory, LPCWSTR lpszMenuPath) {
    if (!hMenu) return;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; i++) {
        CString text = MenuItemText(hMenu, i);
        if (!m_bSaveMenuAmps) text.Remove(L'&');
        const UINT id = ::GetMenuItemID(hMenu, i);
        // Id 0 (separators) is skipped, and -1 marks a popup.
        if (id == 0) continue;
        if (id == (UINT)-1) {
            HMENU sub = ::GetSubMenu(hMenu, i);
            if (!sub) continue;
            if (kvoTearOffManager) CKvoPTearOffManager::ParseTearOffId(text);
            CString category = text;
            category.Remove(L'&');
            if (lpszCategory) category = lpszCategory;
            // Paths are joined without a separator, for example "File" then "FileRecent".
            const CString path = CString(lpszMenuPath ? lpszMenuPath : L"") + text;
            AddMenuCommands(sub, category.GetString(), path.GetString());
            continue;
        }
        // The first user-tool id standing in a menu with no tool behind it is expanded into every
        // user tool, in this category.
        if (lpszCategory && kvoUserToolsManager && id == kvoUserToolsManager->GetFirstCmdId() &&
            !kvoUserToolsManager->FindTool(id)) {
            AddToolCommands(lpszCategory);
            continue;
        }
        // A stack button keys m_FullPathTexts only while AddButton runs; erasing it afterwards
        // leaves no stale address as a key.
        CKvoPToolbarButton button(id, -1, text.GetString());
        if (lpszMenuPath) {
            // Example: path "File" and item "Save as\tCtrl+S" give "FileSave as\tCtrl+S", then
            // "FileSave As\tCtrl+S", with spaces removed "FileSaveAs\tCtrl+S", and finally
            // "FileSaveAs".
            CString full = CString(lpszMenuPath) + text;
            for (int c = 1; c < full.GetLength(); c++)
                if (full[c - 1] == L' ') full.SetAt(c, (wchar_t)towupper(full[c]));
            full.Remove(L' ');
            const int tab = full.Find(L'\t');
            if (tab >= 0) full = full.Left(tab);
            m_FullPathTexts[&button] = full;
        }
        AddButton(lpszCategory ? lpszCategory : m_strAllCommands.GetString(), button);
        m_FullPathTexts.erase(&button);
    }
}

void CKvoPToolbarCustomize::AddToolCommands(LPCWSTR lpszCategory) {
    if (!kvoUserToolsManager) return;
    for (CKvoPUserTool* tool : kvoUserToolsManager->GetUserTools()) {
        // Every tool button is given image 0, matching what AddButton sets for user tools.
        CKvoPToolbarButton button(tool->m_uiCmdId, 0, tool->m_strLabel.GetString());
        AddButton(lpszCategory, button);
    }
}

// A null name looks up the empty category; an unknown category returns null.
const CKvoPToolbarCustomize::ButtonList* CKvoPToolbarCustomize::GetCategoryButtons(LPCWSTR lpszCategory) const {
    auto it = m_ButtonsByCategory.find(CString(lpszCategory ? lpszCategory : L""));
    return it == m_ButtonsByCategory.end() ? nullptr : it->second.get();
}

CString CKvoPToolbarCustomize::GetFullPathText(const CKvoPToolbarButton* pButton) const {
    auto it = m_FullPathTexts.find(pButton);
    return it == m_FullPathTexts.end() ? CString() : it->second;
}

namespace {

// Ids 0 and -1 do not count, so the new-menu category and lists holding only popups or untitled
// entries are treated as empty.
bool HasRealCommand(const CKvoPToolbarCustomize::ButtonList* list) {
    return list && std::any_of(list->begin(), list->end(),
                               [](const CKvoPToolbarButton* b) { return b->m_nID != 0 && b->m_nID != (UINT)-1; });
}

// Works for both CComboBox and CListBox through AddString and SetItemData. The item data is the
// category's list pointer, which is only usable while the sheet lives. All commands is added last,
// even when empty categories are skipped.
template <class Control>
void FillCategories(const CKvoPToolbarCustomize& sheet, Control& control, BOOL bAddEmpty) {
    for (const CString& name : sheet.GetCategories()) {
        const auto* list = sheet.GetCategoryButtons(name.GetString());
        if (!bAddEmpty && !HasRealCommand(list)) continue;
        const int index = control.AddString(name.GetString());
        if (index >= 0) control.SetItemData(index, (DWORD_PTR)list);
    }
    const int index = control.AddString(sheet.GetAllCommandsCategory().GetString());
    if (index >= 0)
        control.SetItemData(index, (DWORD_PTR)sheet.GetCategoryButtons(sheet.GetAllCommandsCategory().GetString()));
}

}  // namespace

void CKvoPToolbarCustomize::FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty) const {
    FillCategories(*this, wndCategory, bAddEmpty);
}

void CKvoPToolbarCustomize::FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty) const {
    FillCategories(*this, wndCategory, bAddEmpty);
}

// The text comparison is exact and case-sensitive; a null list counts 0.
int CKvoPToolbarCustomize::CountCommandsNamed(const CString& strText, const ButtonList* pList) const {
    if (!pList) return 0;
    return (int)std::count_if(pList->begin(), pList->end(),
                              [&](const CKvoPToolbarButton* b) { return b->m_strText == strText; });
}

// Returns the first match's text buffer from the catalogue, which is valid only while the sheet
// and that button live; unknown ids give null.
LPCWSTR CKvoPToolbarCustomize::GetCommandName(UINT uiCmd) const {
    const ButtonList* all = GetCategoryButtons(m_strAllCommands.GetString());
    if (!all) return nullptr;
    for (const CKvoPToolbarButton* button : *all)
        if (button->m_nID == uiCmd) return button->m_strText.GetString();
    return nullptr;
}

// Shows the recorded menu path when there is one, such as "FileSaveAs", and otherwise the button
// text; each item's data is the command id.
void CKvoPToolbarCustomize::ListAllCommands(CListBox& wndListOfCommands) const {
    wndListOfCommands.ResetContent();
    const ButtonList* all = GetCategoryButtons(m_strAllCommands.GetString());
    if (!all) return;
    for (const CKvoPToolbarButton* button : *all) {
        const CString path = GetFullPathText(button);
        const int index = wndListOfCommands.AddString((path.IsEmpty() ? button->m_strText : path).GetString());
        if (index >= 0) wndListOfCommands.SetItemData(index, button->m_nID);
    }
}

// --- the window

BOOL CKvoPToolbarCustomize::CreateModeless() {
    // The style (DWORD)-1 asks CPropertySheet for its default modeless styles; the sheet mirrors
    // the frame's right-to-left layout before customize mode starts.
    if (!CPropertySheet::Create(m_pParentFrame, (DWORD)-1, 0)) return FALSE;
    if (m_pParentFrame && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL)) ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    SwitchFrameCustomizeMode(TRUE);
    return TRUE;
}

BOOL CKvoPToolbarCustomize::EditButtonImage(CWnd*, HBITMAP, int) {
    // The image editor is not part of this framework's build yet: nothing is edited.
    return FALSE;
}

void CKvoPToolbarCustomize::SyncToolbarCheck(CKvoPToolBar* pToolBar, BOOL bShow) {
    if (m_pToolbarsPage) m_pToolbarsPage->SetToolbarCheck(pToolBar, bShow);
}

// Cancel becomes Close. The window grows by the button's height plus 16 pixels (a 23-pixel button
// adds 39), and Close is moved 8 pixels from the right edge and 4 pixels below its old top.
BOOL CKvoPToolbarCustomize::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // Cancel becomes the sheet's Close button, at the bottom right below the pages.
    HWND close = ::GetDlgItem(m_hWnd, IDCANCEL);
    if (close) {
        ::ShowWindow(close, SW_SHOW);
        ::EnableWindow(close, TRUE);
        ::SetWindowTextW(close, KvoLoadFrameworkString(IDS_KVO_CLOSE).GetString());
        CRect button;
        ::GetWindowRect(close, &button);
        ScreenToClient(&button);
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + button.Height() + 16,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        GetClientRect(&client);
        ::SetWindowPos(close, nullptr, client.right - button.Width() - 8, button.top + 4, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Hiding OK and making Close the default push button lets Enter close the sheet.
        if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) {
            ::SendMessageW(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            ::ShowWindow(ok, SW_HIDE);
        }
        ::SendMessageW(close, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        ::SendMessageW(m_hWnd, DM_SETDEFID, IDCANCEL, 0);
    }
    // Help is hidden and disabled only when KVO_CUSTOMIZE_NOHELP is set.
    if (HWND help = ::GetDlgItem(m_hWnd, IDHELP); help && (m_uiFlags & KVO_CUSTOMIZE_NOHELP)) {
        ::ShowWindow(help, SW_HIDE);
        ::EnableWindow(help, FALSE);
    }
    if (HWND apply = ::GetDlgItem(m_hWnd, 0x3021)) ::ShowWindow(apply, SW_HIDE);
    return TRUE;
}

LRESULT CKvoPToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // Registered before the base class handles WM_INITDIALOG, so OnInitDialog and the pages
        // already find the open sheet.
        s_pOpenSheet = this;
        if (m_uiFlags & KVO_CUSTOMIZE_CONTEXT_HELP) ModifyStyleEx(0, WS_EX_CONTEXTHELP);
        break;
    }
    case WM_COMMAND:
        // Invalid user tools keep the sheet open and bring the tools page forward. Otherwise
        // DestroyWindow runs, which leads to PostNcDestroy deleting the sheet.
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            if (kvoUserToolsManager && m_pToolsPage && GetPageIndex(m_pToolsPage.get()) >= 0 &&
                !ValidateTools(kvoUserToolsManager->GetUserTools())) {
                if (GetActivePage() != m_pToolsPage.get()) SetActivePage(m_pToolsPage.get());
                return 0;
            }
            DestroyWindow();
            return 0;
        }
        if (LOWORD(wParam) == IDHELP && m_pParentFrame) {
            // The frame receives the active page index and the sheet pointer, both through the
            // Help button and through WM_HELP.
            m_pParentFrame->SendMessage(KVO_TOOLBAR_CUSTOMIZEHELP, (WPARAM)GetActiveIndex(), (LPARAM)this);
            return 0;
        }
        break;
    case WM_HELP:
        if (m_pParentFrame)
            m_pParentFrame->SendMessage(KVO_TOOLBAR_CUSTOMIZEHELP, (WPARAM)GetActiveIndex(), (LPARAM)this);
        // TRUE is returned even without a frame, so the base class never handles WM_HELP.
        return TRUE;
    default: break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

// Leaves customize mode and then deletes itself, so a sheet that gets a window must be allocated
// with new, and nothing may touch it after DestroyWindow.
void CKvoPToolbarCustomize::PostNcDestroy() {
    if (s_pOpenSheet == this) s_pOpenSheet = nullptr;
    SwitchFrameCustomizeMode(FALSE);
    CPropertySheet::PostNcDestroy();
    delete this;
}

void CKvoPToolbarCustomize::SwitchFrameCustomizeMode(BOOL bCustomize) {
    // With no live frame, only the toolbars' customize mode changes.
    if (!m_pParentFrame || !::IsWindow(m_pParentFrame->m_hWnd)) {
        CKvoPToolBar::SetCustomizeMode(bCustomize);
        return;
    }
    HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const HWND frame = m_pParentFrame->m_hWnd;
    // GetClassNameW truncates to 64 characters, and both prefixes checked below are 11 characters
    // long.
    wchar_t className[64];
    for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        // Every direct child of the frame is disabled during customizing except toolbars and dock
        // bars, which are recognised by C++ type or by window class name.
        if (wnd && (dynamic_cast<CKvoPToolBar*>(wnd) || dynamic_cast<CKvoPDockBar*>(wnd))) continue;
        ::GetClassNameW(child, className, 64);
        if (wcsncmp(className, L"KvoPDockBar", 11) == 0 || wcsncmp(className, L"KvoPToolBar", 11) == 0) continue;
        ::EnableWindow(child, !bCustomize);
    }
    if (auto* kvoFrame = dynamic_cast<CKvoPFrameWnd*>(m_pParentFrame)) {
        for (CWnd* wnd : kvoFrame->GetDockManager()->MiniFrames()) {
            auto* mini = dynamic_cast<CKvoPMiniFrameWnd*>(wnd);
            if (!mini) continue;
            CKvoPBaseControlBar* bar = mini->GetFirstBar();
            // A mini frame whose first bar is a toolbar stays enabled so its buttons can still be
            // dragged.
            if (bar && dynamic_cast<CKvoPBaseToolBar*>(bar)) continue;
            if (::IsWindow(mini->m_hWnd)) ::EnableWindow(mini->m_hWnd, !bCustomize);
        }
    }
    // Redraw is off while the mode changes, and one full repaint of frame, children and nonclient
    // area follows.
    m_pParentFrame->SendMessage(WM_SETREDRAW, FALSE);
    CKvoPToolBar::SetCustomizeMode(bCustomize);
    m_pParentFrame->SendMessage(KVO_TOOLBAR_CUSTOMIZE, (WPARAM)bCustomize);
    m_pParentFrame->SendMessage(WM_SETREDRAW, TRUE);
    m_pParentFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // On leaving, focus is posted to the active child frame, if it is not the main frame itself.
    if (!bCustomize) {
        if (CFrameWnd* active = m_pParentFrame->GetActiveFrame(); active && active != m_pParentFrame)
            active->PostMessage(WM_SETFOCUS);
    }
    ::SetCursor(wait);
}

// Adds each template's file-new name that passes the test, once per resource id, with the template
// pointer as item data.
void KvoAddTemplateEntries(CComboBox& combo, const std::function<bool(const CMultiDocTemplate&)>& test) {
    std::vector<UINT> listed;
    for (CMultiDocTemplate* multi : AfxGetMultiDocTemplates()) {
        if (!test(*multi)) continue;
        if (std::find(listed.begin(), listed.end(), multi->GetResourceId()) != listed.end()) continue;
        listed.push_back(multi->GetResourceId());
        CString name;
        multi->GetDocString(name, CDocTemplate::fileNewName);
        const int entry = (int)combo.SendMessage(CB_ADDSTRING, 0, (LPARAM)name.GetString());
        if (entry >= 0) combo.SendMessage(CB_SETITEMDATA, entry, (LPARAM)multi);
    }
}
