/*
 * Keeps the tools page and the process-wide user-tools manager in step. The edit list's hooks turn
 * each add, delete, rename and move into the matching manager call, and each entry stores its
 * tool's pointer as item data. Selecting an entry hands that tool to the page, which copies its
 * command, arguments and folder into the edits. Each later edit change is written straight back
 * into the tool, with m_bUpdating keeping the page's own writes to the edits from being read back
 * as user edits.
 */
#include "uiframework/frames/UserToolsPage.h"
#include <commdlg.h>
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/UserTool.h"

IMPLEMENT_DYNAMIC(CKvoPUserToolsPage, CPropertyPage)

// ---------------------------------------------------------------------------------------
// The tools list

void CKvoPToolsEditList::OnEntryAdded(int iItem) {
    CKvoPUserToolsManager* manager = kvoUserToolsManager;
    // Without a manager there is nowhere to keep a tool, so the new entry is taken out again.
    if (!manager) {
        DeleteEntry(iItem);
        return;
    }
    // Ids run from first to last inclusive, so a range of 32800 to 32809 holds 10 tools, and the
    // eleventh add shows the message with 10 filled in.
    const int room = (int)(manager->GetLastCmdId() - manager->GetFirstCmdId()) + 1;
    if ((int)manager->GetUserTools().size() >= room) {
        CString format, text;
        format.LoadString(IDS_KVOP_TOOLS_FULL);
        text.Format(format, room);
        AfxMessageBox(text);
        DeleteEntry(iItem);
        return;
    }
    CKvoPUserTool* pTool = manager->CreateNewTool();
    // A null tool (no free id) also takes the entry out.
    if (!pTool) {
        DeleteEntry(iItem);
        return;
    }
    ReadEntryText(pTool->m_strLabel, iItem);
    // The tool pointer becomes the entry's data, and every other hook reads it back from there.
    WriteEntryData(iItem, (DWORD_PTR)pTool);
    OnEntrySelected();
}

BOOL CKvoPToolsEditList::CanDeleteEntry(int iItem) {
    // The manager deletes the tool, and the page's selection pointer is cleared so it no longer
    // refers to the deleted tool; deletion itself is always allowed.
    if (kvoUserToolsManager)
        if (auto* pTool = (CKvoPUserTool*)ReadEntryData(iItem)) kvoUserToolsManager->RemoveTool(pTool);
    m_pParent->m_pSelTool = nullptr;
    return TRUE;
}

void CKvoPToolsEditList::OnEntryRelabelled(int iItem) {
    // Keeps the tool's menu text equal to the entry's edited text.
    if (auto* pTool = (CKvoPUserTool*)ReadEntryData(iItem)) ReadEntryText(pTool->m_strLabel, iItem);
}

// Moves in the manager mirror the list, so the tools' order matches the order shown.
void CKvoPToolsEditList::OnEntryMovedUp(int iItem) {
    if (kvoUserToolsManager)
        if (auto* pTool = (CKvoPUserTool*)ReadEntryData(iItem)) kvoUserToolsManager->MoveToolUp(pTool);
}

void CKvoPToolsEditList::OnEntryMovedDown(int iItem) {
    if (kvoUserToolsManager)
        if (auto* pTool = (CKvoPUserTool*)ReadEntryData(iItem)) kvoUserToolsManager->MoveToolDown(pTool);
}

void CKvoPToolsEditList::OnEntrySelected() {
    const int sel = GetSelectedEntry();
    // No selection (-1) clears the page through a null tool.
    m_pParent->OnSelectTool(sel >= 0 ? (CKvoPUserTool*)ReadEntryData(sel) : nullptr);
}

// ---------------------------------------------------------------------------------------
// The page

CKvoPUserToolsPage::CKvoPUserToolsPage() : CPropertyPage(IDD_KVOP_USER_TOOLS_PAGE) {}

CKvoPUserToolsPage::~CKvoPUserToolsPage() {
    // The page owns the loaded menus; the buttons hold only their first sub-menus.
    if (m_hArgumentsMenu) ::DestroyMenu(m_hArgumentsMenu);
    if (m_hInitialDirMenu) ::DestroyMenu(m_hInitialDirMenu);
}

IKvoPCustomizePageHost* CKvoPUserToolsPage::GetHost() const {
    // Null when the sheet does not implement the host interface, so every caller checks for that.
    return dynamic_cast<IKvoPCustomizePageHost*>(GetSheet());
}

void CKvoPUserToolsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVOP_TOOLS_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_KVOP_TOOLS_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_KVOP_TOOLS_INITIAL_DIR, m_strInitialDirectory);
}

BOOL CKvoPUserToolsPage::OnInitDialog() {
    m_wndInitialDirBtn.SubclassDlgItem(IDC_KVOP_TOOLS_INITIAL_DIR_MENU, this);
    m_wndArgumentsBtn.SubclassDlgItem(IDC_KVOP_TOOLS_ARGUMENTS_MENU, this);
    m_wndArgumentsEdit.SubclassDlgItem(IDC_KVOP_TOOLS_ARGUMENTS, this);
    m_wndInitialDirEdit.SubclassDlgItem(IDC_KVOP_TOOLS_INITIAL_DIR, this);
    m_wndCommandEdit.SubclassDlgItem(IDC_KVOP_TOOLS_COMMAND, this);
    m_wndBrowseBtn.SubclassDlgItem(IDC_KVOP_TOOLS_BROWSE, this);
    m_wndToolsList.SubclassDlgItem(IDC_KVOP_TOOLS_LIST, this);
    CPropertyPage::OnInitDialog();

    m_wndToolsList.AddStandardButtons();
    if (IKvoPCustomizePageHost* host = GetHost()) host->OnToolsPageInit();

    CKvoPUserToolsManager* manager = kvoUserToolsManager;
    if (manager)
        for (CKvoPUserTool* pTool : manager->GetUserTools())
            m_wndToolsList.InsertEntry(pTool->m_strLabel, (DWORD_PTR)pTool);

    // The macro menus: the first sub-menu of each menu resource, opened to the button's right.
    auto setUpMenu = [](CKvoPMenuButton& button, UINT menuId, HMENU& menu) {
        // A button stays hidden when no menu id was set or its resource fails to load; a loaded
        // menu is kept so the destructor can destroy it.
        button.ShowWindow(SW_HIDE);
        if (!menuId) return;
        menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId));
        if (!menu) return;
        button.m_hMenu = ::GetSubMenu(menu, 0);
        button.m_bRightArrow = TRUE;
        button.ShowWindow(SW_SHOW);
    };
    setUpMenu(m_wndInitialDirBtn, manager ? manager->GetInitialDirMenuId() : 0, m_hInitialDirMenu);
    setUpMenu(m_wndArgumentsBtn, manager ? manager->GetArgumentsMenuId() : 0, m_hArgumentsMenu);

    EnableControls();
    return TRUE;
}

void CKvoPUserToolsPage::EnableControls() {
    const BOOL enable = m_pSelTool != nullptr;
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_wndCommandEdit, &m_wndArgumentsEdit, &m_wndInitialDirEdit,
                                                   &m_wndBrowseBtn, &m_wndArgumentsBtn, &m_wndInitialDirBtn})
        if (pWnd->m_hWnd) pWnd->EnableWindow(enable);
}

BOOL CKvoPUserToolsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Each change to one of the three edits is written into the selected tool at once.
    if (code == EN_UPDATE &&
        (id == IDC_KVOP_TOOLS_COMMAND || id == IDC_KVOP_TOOLS_ARGUMENTS || id == IDC_KVOP_TOOLS_INITIAL_DIR)) {
        OnUpdateTool();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_KVOP_TOOLS_BROWSE: OnBrowseCommand(); return TRUE;
        case IDC_KVOP_TOOLS_ARGUMENTS_MENU: OnArgumentsOptions(); return TRUE;
        case IDC_KVOP_TOOLS_INITIAL_DIR_MENU: OnInitialDirectoryOptions(); return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKvoPUserToolsPage::OnUpdateTool() {
    // Writing the fields updates the edits again.
    if (m_bUpdating) return;
    m_bUpdating = TRUE;
    UpdateData(TRUE);
    if (m_pSelTool) {
        // SetCommand is used, not a plain assignment, so the tool's icon is reloaded for the new
        // program.
        m_pSelTool->SetCommand(m_strCommand);
        m_pSelTool->m_strArguments = m_strArguments;
        m_pSelTool->m_strInitialDirectory = m_strInitialDirectory;
    } else {
        // With no tool selected the edits are emptied again, so typing into them has no lasting
        // effect.
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        UpdateData(FALSE);
    }
    EnableControls();
    m_bUpdating = FALSE;
}

void CKvoPUserToolsPage::OnBrowseCommand() {
    CKvoPUserToolsManager* manager = kvoUserToolsManager;
    if (!manager) return;
    wchar_t path[MAX_PATH] = {};
    // The filter's parts are separated by '|' and end with "||".
    CString filter = manager->GetFilter();
    // Two extra zeros end the converted string: for "Programs|*.exe||" (16 characters) the
    // 18-element buffer holds Programs, *.exe and then the run of zeros that marks the list's end
    // for the dialog.
    std::vector<wchar_t> filterBuffer(filter.GetLength() + 2, 0);
    for (int i = 0; i < filter.GetLength(); ++i) filterBuffer[i] = filter[i] == L'|' ? L'\0' : filter[i];
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    // An empty filter passes null, so the dialog applies none.
    ofn.lpstrFilter = filter.IsEmpty() ? nullptr : filterBuffer.data();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = manager->GetDefExt().IsEmpty() ? nullptr : (LPCWSTR)manager->GetDefExt();
    if (!::GetOpenFileNameW(&ofn)) return;
    m_strCommand = path;
    UpdateData(FALSE);
    OnUpdateTool();
}

void CKvoPUserToolsPage::TypeMacro(CKvoPMenuButton& button, CEdit& edit) {
    // A zero result means no menu item was chosen; otherwise the item id names a string resource.
    if (!button.m_nMenuResult) return;
    CString macro;
    if (!macro.LoadString(button.m_nMenuResult)) return;
    // Sending each character as WM_CHAR types it at the caret, replacing any selection, and the
    // edit's resulting EN_UPDATE carries the change into the tool.
    for (int i = 0; i < macro.GetLength(); ++i) edit.SendMessage(WM_CHAR, (WPARAM)macro[i]);
}

void CKvoPUserToolsPage::OnArgumentsOptions() {
    TypeMacro(m_wndArgumentsBtn, m_wndArgumentsEdit);
}

void CKvoPUserToolsPage::OnInitialDirectoryOptions() {
    TypeMacro(m_wndInitialDirBtn, m_wndInitialDirEdit);
}

void CKvoPUserToolsPage::OnSelectTool(CKvoPUserTool* pSelTool) {
    if (pSelTool) {
        m_strCommand = pSelTool->GetCommand();
        m_strArguments = pSelTool->m_strArguments;
        m_strInitialDirectory = pSelTool->m_strInitialDirectory;
    } else {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
    }
    IKvoPCustomizePageHost* host = GetHost();
    // The host sees the old tool before the switch and the new one after it.
    if (host) host->OnToolSelectionChanging(m_pSelTool);
    // The pointer changes before the edits are refilled. Without the guard, each edit's EN_UPDATE
    // would read back all three edits while some still hold the old tool's text, and that mix
    // would be stored in the new tool.
    m_pSelTool = pSelTool;
    // Writing the fields is no edit of the tool.
    m_bUpdating = TRUE;
    UpdateData(FALSE);
    m_bUpdating = FALSE;
    EnableControls();
    if (host) host->OnToolSelectionChanged(pSelTool);
}

void CKvoPUserToolsPage::OnOK() {
    // Pending edit text reaches the tool before the page closes.
    OnUpdateTool();
    CPropertyPage::OnOK();
}

BOOL CKvoPUserToolsPage::OnKillActive() {
    IKvoPCustomizePageHost* host = GetHost();
    // A host that rejects the tools keeps the page active.
    if (host && kvoUserToolsManager && !host->ValidateTools(kvoUserToolsManager->GetUserTools())) return FALSE;
    return CPropertyPage::OnKillActive();
}
