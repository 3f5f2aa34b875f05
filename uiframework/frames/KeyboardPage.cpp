/*
 * Implements the keyboard page and its key-assign edit. The edit builds an ACCEL from key messages
 * and reports each change to the page as EN_UPDATE. The page keeps a working copy of the chosen
 * set's table in m_Accels and lists a command's keys by index into that copy. OnAssign and
 * OnRemove edit the copy and push it at once through InstallTable. Choosing another set rereads
 * its table and rebuilds the key list, so every selection handler ends in OnSelchangeCommandsList.
 */
#include "uiframework/frames/KeyboardPage.h"
#include <algorithm>
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/ToolbarCustomize.h"

namespace {

// Two entries hold the same key when their key codes match and these bits match, whatever else
// fVirt holds.
constexpr BYTE kKeyFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;

}  // namespace

// --- the key-assign edit

BEGIN_MESSAGE_MAP(CKvoPKeyAssignEdit, CEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKvoPKeyAssignEdit::CKvoPKeyAssignEdit() : m_Helper(&m_Accel) {}

void CKvoPKeyAssignEdit::ResetKey() {
    m_Accel = ACCEL{};
    m_bIsKeyComplete = FALSE;
    if (m_hWnd) SetWindowText(L"");
}

void CKvoPKeyAssignEdit::SetAccelFlag(BYTE bFlag, BOOL bOn) {
    if (bOn)
        m_Accel.fVirt |= bFlag;
    else
        m_Accel.fVirt &= (BYTE)~bFlag;
}

void CKvoPKeyAssignEdit::OnKillFocus(CWnd* pNewWnd) {
    m_bIsFocused = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}

// Returning TRUE stops the message here, so key messages never reach the edit as typing.
BOOL CKvoPKeyAssignEdit::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A click marks the edit as focused, so the next key pressed is taken. The click itself is
        // consumed.
        m_bIsFocused = TRUE;
        SetFocus();
        return TRUE;
    default: break;
    }
    const BOOL down = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const BOOL up = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
    if (!down && !up) return CEdit::PreTranslateMessage(pMsg);

    // Bit 30 of lParam is set on auto-repeat. A fresh press after a complete key starts a new
    // combination, while held-key repeats keep the shown one.
    if (down && !(pMsg->lParam & (1 << 30)) && m_bIsKeyComplete) ResetKey();
    const UINT key = (UINT)pMsg->wParam;
    // Before a key completes, modifier presses set their flag and releases clear it. For example,
    // Ctrl down sets FCONTROL and K down then completes Ctrl+K.
    if (!m_bIsKeyComplete) {
        switch (key) {
        case VK_SHIFT: SetAccelFlag(FSHIFT, down); break;
        case VK_CONTROL: SetAccelFlag(FCONTROL, down); break;
        case VK_MENU: SetAccelFlag(FALT, down); break;
        default:
            // The key that brought the focus here is not taken.
            if (!m_bIsFocused) {
                m_bIsFocused = TRUE;
                return TRUE;
            }
            // A key-up is stored too, but only a key-down completes the combination and marks it
            // FVIRTKEY.
            m_Accel.key = (WORD)key;
            if (down) {
                m_bIsKeyComplete = TRUE;
                SetAccelFlag(FVIRTKEY, TRUE);
            }
            break;
        }
    }
    // FVIRTKEY is only set once a key completed, so this applies to a bare Tab or Esc just
    // pressed. Tab goes to the base handling and Esc is swallowed, and neither stays assigned.
    if ((m_Accel.fVirt & (FSHIFT | FCONTROL | FALT)) == 0 && (m_Accel.fVirt & FVIRTKEY)) {
        if (m_Accel.key == VK_TAB) {
            ResetKey();
            return CEdit::PreTranslateMessage(pMsg);
        }
        if (m_Accel.key == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
    }
    CString text;
    m_Helper.Format(text);
    SetWindowText(text.GetString());
    // The page hears of every change, as of typing.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), EN_UPDATE), (LPARAM)m_hWnd);
    return TRUE;
}

// --- the page

IMPLEMENT_DYNCREATE(CKvoPKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKvoPKeyboardPage, CPropertyPage)
ON_CONTROL(CBN_SELCHANGE, IDC_KVO_CATEGORIES, OnSelchangeCategory)
ON_CONTROL(LBN_SELCHANGE, IDC_KVO_KEY_COMMANDS, OnSelchangeCommandsList)
ON_CONTROL(LBN_SELCHANGE, IDC_KVO_CURRENT_KEYS, OnSelchangeCurrentKeysList)
ON_CONTROL(CBN_SELCHANGE, IDC_KVO_ACCEL_SETS, OnSelchangeViewType)
ON_CONTROL(EN_UPDATE, IDC_KVO_NEW_KEY, OnUpdateNewShortcutKey)
ON_CONTROL(BN_CLICKED, IDC_KVO_ASSIGN, OnAssign)
ON_CONTROL(BN_CLICKED, IDC_KVO_REMOVE, OnRemove)
ON_CONTROL(BN_CLICKED, IDC_KVO_RESET_KEYS, OnResetAll)
END_MESSAGE_MAP()

CKvoPKeyboardPage::CKvoPKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_KVO_KEYBOARD_PAGE), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet) {}

CKvoPKeyboardPage::~CKvoPKeyboardPage() = default;

CKvoPToolbarCustomize* CKvoPKeyboardPage::GetCustomizeSheet() const {
    return dynamic_cast<CKvoPToolbarCustomize*>(GetSheet());
}

void CKvoPKeyboardPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVO_DESCRIPTION_KEYS, m_strDescription);
    DDX_Text(pDX, IDC_KVO_ASSIGNED_TO, m_strAssignedTo);
}

// The controls are subclassed before the base OnInitDialog, whose data exchange fills the
// description and assigned-to fields.
BOOL CKvoPKeyboardPage::OnInitDialog() {
    m_wndAssignedToTitle.SubclassDlgItem(IDC_KVO_ASSIGNED_TO_LABEL, this);
    m_wndNewKey.SubclassDlgItem(IDC_KVO_NEW_KEY, this);
    m_wndViewTypeList.SubclassDlgItem(IDC_KVO_ACCEL_SETS, this);
    m_wndViewIcon.SubclassDlgItem(IDC_KVO_ACCEL_ICON, this);
    m_wndRemoveButton.SubclassDlgItem(IDC_KVO_REMOVE, this);
    m_wndCurrentKeysList.SubclassDlgItem(IDC_KVO_CURRENT_KEYS, this);
    m_wndCommandsList.SubclassDlgItem(IDC_KVO_KEY_COMMANDS, this);
    m_wndCategoryList.SubclassDlgItem(IDC_KVO_CATEGORIES, this);
    m_wndAssignButton.SubclassDlgItem(IDC_KVO_ASSIGN, this);
    CPropertyPage::OnInitDialog();

    // Selecting the first category fills the command list, and through it the key list.
    if (CKvoPToolbarCustomize* sheet = GetCustomizeSheet()) sheet->FillCategoriesComboBox(m_wndCategoryList, FALSE);
    m_wndCategoryList.SetCurSel(0);
    OnSelchangeCategory();
    // The document templates' sets (once per resource id), when the sheet scans the menus.
    if (m_bAutoSet)
        KvoAddTemplateEntries(m_wndViewTypeList, [](const CMultiDocTemplate& t) { return t.m_hAccelTable != nullptr; });
    // The frame's own set.
    if (m_pParentFrame && m_pParentFrame->m_hAccelTable) {
        // The frame's set is marked with item data 0, which OnSelchangeViewType reads back as a
        // null template.
        const int index = m_wndViewTypeList.AddString(KvoLoadFrameworkString(IDS_KVO_DEFAULT_ACCELERATORS).GetString());
        m_wndViewTypeList.SetItemData(index, 0);
        m_wndViewTypeList.SetCurSel(index);
        OnSelchangeViewType();
    }
    // With no frame table, the first template set is chosen instead, if there is one.
    if (m_wndViewTypeList.GetCurSel() < 0 && m_wndViewTypeList.GetCount() > 0) {
        m_wndViewTypeList.SetCurSel(0);
        OnSelchangeViewType();
    }
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);
    return TRUE;
}

// Rebuilds the working copy from the chosen set. A null item-data pointer means the frame's own
// table and icon, and the application icon stands in when neither has one.
void CKvoPKeyboardPage::OnSelchangeViewType() {
    m_Accels.clear();
    m_hAccelTable = nullptr;
    m_pSelTemplate = nullptr;
    if (m_wndViewTypeList.GetCurSel() < 0) {
        m_wndViewIcon.SendMessage(STM_SETICON, 0);
        return;
    }
    m_pSelTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemData(m_wndViewTypeList.GetCurSel()));
    HICON icon = nullptr;
    if (m_pSelTemplate) {
        icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_pSelTemplate->GetResourceId()));
        m_hAccelTable = m_pSelTemplate->m_hAccelTable;
    } else {
        icon = m_pParentFrame ? (HICON)::GetClassLongPtrW(m_pParentFrame->m_hWnd, GCLP_HICON) : nullptr;
        m_hAccelTable = m_pParentFrame ? m_pParentFrame->m_hAccelTable : nullptr;
    }
    if (!icon) icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    m_wndViewIcon.SendMessage(STM_SETICON, (WPARAM)icon);
    if (m_hAccelTable) {
        // The first call, with a null buffer, returns the number of entries. The second copies
        // them.
        const int count = ::CopyAcceleratorTableW(m_hAccelTable, nullptr, 0);
        if (count > 0) {
            m_Accels.resize((size_t)count);
            ::CopyAcceleratorTableW(m_hAccelTable, m_Accels.data(), count);
        }
    }
    // The key list of the current command is rebuilt against the new set.
    OnSelchangeCommandsList();
}

void CKvoPKeyboardPage::OnSelchangeCategory() {
    // Saves the edit fields into the strings before the lists are cleared.
    UpdateData();
    const int category = m_wndCategoryList.GetCurSel();
    CKvoPToolbarCustomize* sheet = GetCustomizeSheet();
    if (category < 0 || !sheet) return;
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    CString name;
    ::SendMessageW(m_wndCategoryList.m_hWnd, CB_GETLBTEXT, (WPARAM)category, 0);
    const int length = (int)::SendMessageW(m_wndCategoryList.m_hWnd, CB_GETLBTEXTLEN, (WPARAM)category, 0);
    if (length > 0) {
        std::vector<wchar_t> buffer((size_t)length + 1, 0);
        ::SendMessageW(m_wndCategoryList.m_hWnd, CB_GETLBTEXT, (WPARAM)category, (LPARAM)buffer.data());
        name = buffer.data();
    }
    // The all-commands category is recognised by its displayed text, compared with the name given
    // through SetAllCommandsCategory.
    const BOOL isAll = name == m_strAllCommands;
    const auto* list =
        reinterpret_cast<const CKvoPToolbarCustomize::ButtonList*>(m_wndCategoryList.GetItemData(category));
    if (list) {
        for (CKvoPToolbarButton* button : *list) {
            // Buttons with ID 0 or -1 are left out of the command list.
            if (button->m_nID == 0 || button->m_nID == (UINT)-1) continue;
            CString text = button->m_strText;
            const CString path = sheet->GetFullPathText(button);
            // A command shows its full path in the all-commands category, or when more than one
            // command in the list has the same text. For example, two commands named Open in
            // different menus can then be told apart.
            if (!path.IsEmpty() && (isAll || sheet->CountCommandsNamed(text, list) > 1)) text = path;
            const int index = m_wndCommandsList.AddString(text.GetString());
            if (index >= 0) m_wndCommandsList.SetItemData(index, (DWORD_PTR)button);
        }
    }
    m_wndNewKey.EnableWindow(FALSE);
    // On an empty list this selects nothing, so OnSelchangeCommandsList clears the selected button
    // and keeps the new-key edit disabled.
    m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

void CKvoPKeyboardPage::AddKeyEntry(int nEntry) {
    CString text;
    CKvoPKeyHelper(&m_Accels[(size_t)nEntry]).Format(text);
    const int index = m_wndCurrentKeysList.AddString(text.GetString());
    // The item data is the entry's index in m_Accels, so the list has to be rebuilt whenever
    // entries move.
    if (index >= 0) m_wndCurrentKeysList.SetItemData(index, (DWORD_PTR)nEntry);
}

void CKvoPKeyboardPage::OnSelchangeCommandsList() {
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // With the key list emptied, this clears the selected entry and disables Remove.
    OnSelchangeCurrentKeysList();
    const int index = m_wndCommandsList.GetCurSel();
    if (index < 0) {
        m_pSelButton = nullptr;
        m_wndNewKey.EnableWindow(FALSE);
        UpdateData(FALSE);
        return;
    }
    m_pSelButton = reinterpret_cast<CKvoPToolbarButton*>(m_wndCommandsList.GetItemData(index));
    m_strDescription = KvoCommandPrompt(m_pSelButton->m_nID);
    for (int i = 0; i < (int)m_Accels.size(); i++)
        if (m_Accels[(size_t)i].cmd == (WORD)m_pSelButton->m_nID) AddKeyEntry(i);
    m_wndNewKey.EnableWindow(TRUE);
    UpdateData(FALSE);
}

void CKvoPKeyboardPage::OnSelchangeCurrentKeysList() {
    const int index = m_wndCurrentKeysList.GetCurSel();
    m_iSelEntry = index < 0 ? -1 : (int)m_wndCurrentKeysList.GetItemData(index);
    m_wndRemoveButton.EnableWindow(m_iSelEntry >= 0);
}

// Runs on each change in the key-assign edit. A complete key is looked up in the working copy, and
// the first entry with the same key and flags is its owner.
void CKvoPKeyboardPage::OnUpdateNewShortcutKey() {
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);
    if (m_wndNewKey.IsKeyComplete()) {
        const ACCEL& key = m_wndNewKey.GetAccel();
        const ACCEL* owner = nullptr;
        for (const ACCEL& entry : m_Accels) {
            if (entry.key == key.key && (entry.fVirt & kKeyFlags) == (key.fVirt & kKeyFlags)) {
                owner = &entry;
                break;
            }
        }
        if (owner) {
            CKvoPToolbarCustomize* sheet = GetCustomizeSheet();
            LPCWSTR name = sheet ? sheet->GetCommandName(owner->cmd) : nullptr;
            m_strAssignedTo = name ? name : L"????";
        } else {
            m_strAssignedTo = KvoLoadFrameworkString(IDS_KVO_ASSIGN_UNASSIGNED);
            // A free key can be assigned only while a command is selected.
            m_wndAssignButton.EnableWindow(m_pSelButton != nullptr);
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
}

// When the copy is empty, the set's table is removed instead of replaced.
void CKvoPKeyboardPage::InstallTable() {
    // The last key removed leaves the set without a table.
    if (m_Accels.empty())
        CKvoPKeyboardManager::SetAcceleratorTable(m_pSelTemplate, nullptr, m_pParentFrame);
    else
        CKvoPKeyboardManager::UpdateAcceleratorTable(m_pSelTemplate, m_Accels.data(), (int)m_Accels.size(),
                                                     m_pParentFrame);
    // The handle is read back from the template or frame, so m_hAccelTable follows the table now
    // installed.
    if (m_pSelTemplate)
        m_hAccelTable = m_pSelTemplate->m_hAccelTable;
    else
        m_hAccelTable = m_pParentFrame ? m_pParentFrame->m_hAccelTable : nullptr;
}

void CKvoPKeyboardPage::OnAssign() {
    if (!m_pSelButton || !m_wndNewKey.IsKeyComplete()) return;
    ACCEL accel = m_wndNewKey.GetAccel();
    accel.cmd = (WORD)m_pSelButton->m_nID;
    CKvoPToolbarCustomize* sheet = GetCustomizeSheet();
    // The sheet may refuse the key, in which case nothing changes.
    if (sheet && !sheet->ApproveKeyAssignment(&accel)) return;
    m_Accels.push_back(accel);
    InstallTable();
    // The new entry was appended, so its index is the last one.
    AddKeyEntry((int)m_Accels.size() - 1);
    // Clearing the edit and rerunning the update hides the assigned-to text and disables Assign
    // until another key is complete.
    m_wndNewKey.ResetKey();
    OnUpdateNewShortcutKey();
    m_wndCommandsList.SetFocus();
}

void CKvoPKeyboardPage::OnRemove() {
    if (m_iSelEntry < 0 || m_iSelEntry >= (int)m_Accels.size()) return;
    // Erasing shifts the indices of later entries, so the key list is rebuilt from the copy
    // afterwards.
    m_Accels.erase(m_Accels.begin() + m_iSelEntry);
    m_iSelEntry = -1;
    InstallTable();
    OnSelchangeCommandsList();
    m_wndCommandsList.SetFocus();
}

void CKvoPKeyboardPage::OnResetAll() {
    if (AfxMessageBox(KvoLoadFrameworkString(IDS_KVO_RESET_KEYBOARD).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Once every table is reset, the frame is told and the chosen set is read again from its
    // restored table.
    CKvoPKeyboardManager::ResetAll();
    if (m_pParentFrame) m_pParentFrame->SendMessage(KVO_TOOLBAR_RESETKEYBAORD);
    OnSelchangeViewType();
    OnSelchangeCommandsList();
}
