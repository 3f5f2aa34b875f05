/*
 * Lets the user pick, for each kind of view the mouse manager knows, whether a double click runs
 * nothing or a chosen command. OnInitDialog fills a name-sorted view list, each row carrying its
 * view id as item data, and the sheet fills the command list. Selecting a view goes through
 * OnNotify to OnViewChanged, which loads that view's command into the radio buttons and the
 * command list. The radio buttons and the list selection write straight back to the manager for
 * the view in m_iCurrViewId, with 0 meaning no action.
 */
#include "uiframework/frames/MousePage.h"
#include "platform/Collections.h"
#include "platform/Module.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/core/MouseManager.h"

IMPLEMENT_DYNCREATE(CKvoPMousePage, CPropertyPage)

CKvoPMousePage::CKvoPMousePage() : CPropertyPage(IDD_KVOP_MOUSE_PAGE) {}

CKvoPMousePage::~CKvoPMousePage() {
    // The handle stays null when OnInitDialog never ran, hence the check.
    if (m_ViewsImages) ImageList_Destroy(m_ViewsImages);
}

void CKvoPMousePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVOP_MOUSE_DESCRIPTION, m_strCommandDescription);
}

BOOL CKvoPMousePage::OnInitDialog() {
    // The controls are subclassed before the base OnInitDialog, which runs UpdateData(FALSE) and
    // so DoDataExchange into the description control.
    m_wndListOfViews.SubclassDlgItem(IDC_KVOP_MOUSE_VIEWS, this);
    m_wndListOfCommands.SubclassDlgItem(IDC_KVOP_MOUSE_COMMANDS, this);
    m_wndCommandDescription.SubclassDlgItem(IDC_KVOP_MOUSE_DESCRIPTION, this);
    CPropertyPage::OnInitDialog();

    CStringList names;
    // Without a manager the name list stays empty, so the loop below never reaches
    // kvoMouseManager.
    if (kvoMouseManager) kvoMouseManager->GetViewNames(names);

    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    // The initial size is one slot per view name, growing by one if more icons come.
    m_ViewsImages = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, (int)names.GetCount(), 1);
    m_wndListOfViews.SetImageList(m_ViewsImages, LVSIL_SMALL);

    CRect rect;
    m_wndListOfViews.GetClientRect(&rect);
    m_wndListOfViews.InsertColumn(0, L"", LVCFMT_LEFT, rect.Width() - 1);

    int widest = 0;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        const CString name = names.GetNext(pos);
        const int viewId = kvoMouseManager->GetViewIdByName(name);
        int image = -1;
        // An icon id of 0, or an icon that fails to load, leaves the image at -1, so the row shows
        // no icon.
        if (const UINT iconId = kvoMouseManager->GetViewIconId((UINT)viewId))
            if (HICON icon =
                    (HICON)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, cx, cy, 0)) {
                // The image list keeps its own copy of the icon, so the loaded handle is destroyed
                // right after.
                image = ImageList_AddIcon(m_ViewsImages, icon);
                ::DestroyIcon(icon);
            }
        // Sorted by name, case-sensitively, whatever order the manager holds.
        int at = 0;
        const int count = m_wndListOfViews.GetItemCount();
        while (at < count && m_wndListOfViews.GetItemText(at, 0).Compare(name) <= 0) ++at;
        // InsertItem returns the index actually used, which is what SetItemData needs.
        at = m_wndListOfViews.InsertItem(at, name, image);
        m_wndListOfViews.SetItemData(at, (DWORD_PTR)viewId);
        widest = std::max(widest, (int)m_wndListOfViews.SendMessage(LVM_GETSTRINGWIDTHW, 0, (LPARAM)(LPCWSTR)name));
    }
    // The widest text plus the small icon width plus a 10-pixel margin.
    m_wndListOfViews.SetColumnWidth(0, widest + cx + 10);

    // SelectCommand and OnSelchangeCommands read each entry's item data as a command id.
    if (auto* host = dynamic_cast<IKvoPCustomizePageHost*>(GetSheet())) host->ListAllCommands(&m_wndListOfCommands);

    if (m_wndListOfViews.GetItemCount() > 0) {
        // This raises LVN_ITEMCHANGED, which already calls OnViewChanged.
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
    }
    // Called again so that an empty view list still sets m_iCurrViewId to -1 and the no-action
    // state.
    OnViewChanged();
    return TRUE;
}

BOOL CKvoPMousePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_KVOP_MOUSE_VIEWS && hdr->code == LVN_ITEMCHANGED) {
        const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // One click sends this for both the row losing and the row gaining selection.
        // OnViewChanged rereads the current selection each time, so the last call wins. Changes
        // without LVIF_STATE, such as text or image changes, are ignored.
        if (info->uChanged & LVIF_STATE) OnViewChanged();
        *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CKvoPMousePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_KVOP_MOUSE_NO_ACTION && code == BN_CLICKED) return OnNoAction(), TRUE;
    if (id == IDC_KVOP_MOUSE_RUN_COMMAND && code == BN_CLICKED) return OnRunCommand(), TRUE;
    if (id == IDC_KVOP_MOUSE_COMMANDS && code == LBN_SELCHANGE) return OnSelchangeCommands(), TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKvoPMousePage::OnViewChanged() {
    // Notifications can arrive before the list is subclassed; nothing is read then.
    if (!m_wndListOfViews.m_hWnd) return;
    const int sel = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    // With no selected row the page has no view, and the handlers below only beep or write
    // nothing.
    m_iCurrViewId = sel >= 0 ? (int)m_wndListOfViews.GetItemData(sel) : -1;
    const UINT command = (m_iCurrViewId >= 0 && kvoMouseManager) ? kvoMouseManager->GetViewCommand(m_iCurrViewId) : 0;
    // A stored command of 0 means no action, and is shown as the no-action button.
    if (command) {
        CheckDlgButton(IDC_KVOP_MOUSE_RUN_COMMAND, BST_CHECKED);
        CheckDlgButton(IDC_KVOP_MOUSE_NO_ACTION, BST_UNCHECKED);
        EnableDblClkControls(TRUE);
        SelectCommand(command);
    } else {
        CheckDlgButton(IDC_KVOP_MOUSE_NO_ACTION, BST_CHECKED);
        CheckDlgButton(IDC_KVOP_MOUSE_RUN_COMMAND, BST_UNCHECKED);
        EnableDblClkControls(FALSE);
    }
}

void CKvoPMousePage::OnNoAction() {
    // Disabling the controls below also clears the list selection and the description.
    if (m_iCurrViewId >= 0 && kvoMouseManager) kvoMouseManager->SetViewCommand(m_iCurrViewId, 0);
    EnableDblClkControls(FALSE);
}

void CKvoPMousePage::OnRunCommand() {
    EnableDblClkControls(TRUE);
    if (m_iCurrViewId < 0) {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (kvoMouseManager) kvoMouseManager->SetViewCommand(m_iCurrViewId, 0);
}

void CKvoPMousePage::OnSelchangeCommands() {
    if (m_iCurrViewId < 0) {
        ::MessageBeep((UINT)-1);
        return;
    }
    const int sel = m_wndListOfCommands.GetCurSel();
    // With no selection the command is 0, which also clears the view's command in the manager.
    const UINT command = sel >= 0 ? (UINT)m_wndListOfCommands.GetItemData(sel) : 0;
    m_strCommandDescription = KvoGetCommandPrompt(command);
    if (kvoMouseManager) kvoMouseManager->SetViewCommand(m_iCurrViewId, command);
    UpdateData(FALSE);
}

void CKvoPMousePage::EnableDblClkControls(BOOL bEnable) {
    m_wndListOfCommands.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    // Enabling keeps the current selection. Disabling clears it, and UpdateData(FALSE) pushes the
    // empty description into the control.
    if (!bEnable) {
        m_wndListOfCommands.SetCurSel(-1);
        m_strCommandDescription.Empty();
        UpdateData(FALSE);
    }
}

BOOL CKvoPMousePage::SelectCommand(UINT uiCmd) {
    // The description is shown even when the command is not found in the list.
    m_strCommandDescription = KvoGetCommandPrompt(uiCmd);
    UpdateData(FALSE);
    for (int i = 0; i < m_wndListOfCommands.GetCount(); ++i)
        if ((UINT)m_wndListOfCommands.GetItemData(i) == uiCmd) {
            m_wndListOfCommands.SetCurSel(i);
            // Scrolls the found entry to the top of the list so it is visible.
            m_wndListOfCommands.SetTopIndex(i);
            return TRUE;
        }
    m_wndListOfCommands.SetCurSel(-1);
    return FALSE;
}
