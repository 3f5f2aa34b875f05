/*
 * Implements the toolbars page of the customization sheet as a check list of the frame's toolbars.
 * Each item keeps its toolbar pointer as item data, and its check shows or hides that toolbar. The
 * check list keeps a per-item flag vector alongside its items, and it refuses click, space and
 * double-click changes on items whose flag is off. OnInitDialog fills the list. Every handler that
 * changes the list then calls OnSelchangeToolbarList, which sets m_pSelectedToolbar and the
 * buttons. Creating and deleting user toolbars is asked of the parent frame by message.
 */
#include "uiframework/frames/ToolbarsPage.h"
#include <windowsx.h>
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/frames/DropDownToolBar.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarCustomize.h"

namespace {

// A toolbar's name in the list: its window text, or the untitled name.
CString ListName(CKvoPToolBar* bar) {
    CString name;
    bar->GetWindowText(name);
    // An empty window text falls back to the untitled-toolbar string, which is used both for the
    // list text and for the reset question.
    return name.IsEmpty() ? KvoLoadFrameworkString(IDS_KVO_UNTITLED_TOOLBAR) : name;
}

}  // namespace

// --- the check list

void CKvoPToolbarCheckList::EnableCheck(int nIndex, BOOL bEnable) {
    // Out-of-range indexes are ignored. The flag is stored as 1 or 0 because IsCheckEnabled
    // compares it with 1.
    if (nIndex >= 0 && nIndex < (int)m_arCheckData.size()) m_arCheckData[nIndex] = bEnable ? 1 : 0;
}

BOOL CKvoPToolbarCheckList::IsCheckEnabled(int nIndex) const {
    // An index with no flag, including -1, counts as locked.
    return nIndex >= 0 && nIndex < (int)m_arCheckData.size() && m_arCheckData[nIndex] == 1;
}

LRESULT CKvoPToolbarCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT: {
        // The list applies the change first, so its result and new count are available to
        // FollowItems for bringing m_arCheckData in line with the items.
        const LRESULT result = CCheckListBox::WindowProc(message, wParam, lParam);
        FollowItems<DWORD>(m_arCheckData, message, wParam, result, GetCount(), 1);
        return result;
    }
    case WM_LBUTTONDOWN: {
        SetFocus();
        // A click on the check box of a locked item beeps and is swallowed, so CCheckListBox never
        // toggles it. Clicks elsewhere fall through.
        const int index = CheckFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (index >= 0 && !IsCheckEnabled(index)) {
            ::MessageBeep((UINT)-1);
            return 0;
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // Space toggles the check of the caret item, so it is blocked the same way for a
            // locked item.
            const int caret = (int)::SendMessageW(m_hWnd, LB_GETCARETINDEX, 0, 0);
            if (caret >= 0 && !IsCheckEnabled(caret)) {
                ::MessageBeep((UINT)-1);
                return 0;
            }
        }
        break;
    case WM_LBUTTONDBLCLK: {
        const int index = CheckFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // On a locked item the double click beeps without reaching the list. On any item the
        // parent still gets CLBN_CHKCHANGE, which the page's OnCommand uses to bring the toolbar
        // in line with the check.
        if (index >= 0 && !IsCheckEnabled(index)) {
            ::MessageBeep((UINT)-1);
        } else {
            CCheckListBox::WindowProc(message, wParam, lParam);
        }
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
        return 0;
    }
    default: break;
    }
    return CCheckListBox::WindowProc(message, wParam, lParam);
}

// --- the name dialog

BEGIN_MESSAGE_MAP(CKvoPToolbarNameDlg, CDialog)
ON_CONTROL(EN_UPDATE, IDC_KVO_TOOLBAR_NAME, OnUpdateName)
END_MESSAGE_MAP()

CKvoPToolbarNameDlg::CKvoPToolbarNameDlg(CWnd* pParent) : CDialog(IDD_KVO_TOOLBAR_NAME, pParent) {}

void CKvoPToolbarNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVO_TOOLBAR_NAME, m_strToolbarName);
}

BOOL CKvoPToolbarNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The dialog takes the right-to-left layout of the main window.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strToolbarName.IsEmpty());
    return TRUE;
}

void CKvoPToolbarNameDlg::OnUpdateName() {
    // UpdateData pulls the edit text into m_strToolbarName on each edit, so OK follows whether the
    // name is empty.
    UpdateData();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strToolbarName.IsEmpty());
}

// --- the page

IMPLEMENT_DYNCREATE(CKvoPToolbarsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKvoPToolbarsPage, CPropertyPage)
ON_CONTROL(LBN_SELCHANGE, IDC_KVO_TOOLBAR_LIST, OnSelchangeToolbarList)
ON_CONTROL(LBN_DBLCLK, IDC_KVO_TOOLBAR_LIST, OnDblclkToolbarList)
ON_CONTROL(BN_CLICKED, IDC_KVO_TEXT_LABELS, OnTextLabels)
ON_CONTROL(BN_CLICKED, IDC_KVO_RESET, OnResetToolbar)
ON_CONTROL(BN_CLICKED, IDC_KVO_RESET_ALL, OnResetAllToolbars)
ON_CONTROL(BN_CLICKED, IDC_KVO_NEW_TOOLBAR, OnNewToolbar)
ON_CONTROL(BN_CLICKED, IDC_KVO_RENAME_TOOLBAR, OnRenameToolbar)
ON_CONTROL(BN_CLICKED, IDC_KVO_DELETE_TOOLBAR, OnDeleteToolbar)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CKvoPToolbarsPage::CKvoPToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(IDD_KVO_TOOLBARS_PAGE), m_pParentFrame(pParentFrame) {}

void CKvoPToolbarsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_KVO_TEXT_LABELS, m_bTextLabels);
}

BOOL CKvoPToolbarsPage::OnInitDialog() {
    m_wndTextLabels.SubclassDlgItem(IDC_KVO_TEXT_LABELS, this);
    m_bntRenameToolbar.SubclassDlgItem(IDC_KVO_RENAME_TOOLBAR, this);
    m_btnNewToolbar.SubclassDlgItem(IDC_KVO_NEW_TOOLBAR, this);
    m_btnDelete.SubclassDlgItem(IDC_KVO_DELETE_TOOLBAR, this);
    m_btnReset.SubclassDlgItem(IDC_KVO_RESET, this);
    m_wndToobarList.SubclassDlgItem(IDC_KVO_TOOLBAR_LIST, this);
    // The controls are subclassed before the base OnInitDialog runs its data exchange, so that
    // exchange and later messages reach the page's own control objects.
    CPropertyPage::OnInitDialog();

    // Without user toolbars, the new, delete and rename buttons are hidden. Otherwise delete and
    // rename are only enabled per selection.
    if (!m_bUserDefinedToolbars) {
        m_btnNewToolbar.EnableWindow(FALSE);
        m_btnNewToolbar.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
        m_bntRenameToolbar.ShowWindow(SW_HIDE);
    }
    const HWND ownTop = m_pParentFrame ? ::GetAncestor(m_pParentFrame->m_hWnd, GA_ROOT) : nullptr;
    for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars()) {
        // Menu bars, drop-down toolbars, destroyed windows and bars not listed in customization
        // are left out.
        if (!::IsWindow(bar->m_hWnd) || bar->IsMenuMode() || bar->IsKindOf(RUNTIME_CLASS(CKvoPDropDownToolBar)) ||
            !bar->IsListedInCustomize())
            continue;
        // A bar under another top-level window is skipped, unless it floats in a mini frame owned
        // by this frame's root window.
        if (ownTop && ::GetAncestor(bar->m_hWnd, GA_ROOT) != ownTop) {
            // A floating toolbar sits in a mini frame of the same frame.
            auto* mini = bar->GetParentMiniFrame();
            if (!mini || !mini->m_hWnd || ::GetWindow(mini->m_hWnd, GW_OWNER) != ownTop) continue;
        }
        const int index = m_wndToobarList.AddString(ListName(bar).GetString());
        // A failed add returns a negative index, and that bar is left out.
        if (index < 0) continue;
        m_wndToobarList.SetItemData(index, (DWORD_PTR)bar);
        m_wndToobarList.SetCheck(index, bar->IsVisible() ? 1 : 0);
        // A bar that cannot be closed gets a locked check, so the list refuses to untick it.
        m_wndToobarList.EnableCheck(index, bar->CanBeClosed());
    }
    auto* sheet = dynamic_cast<CKvoPToolbarCustomize*>(GetSheet());
    // The text-labels box is shown only when the sheet is a CKvoPToolbarCustomize with
    // KVO_CUSTOMIZE_TEXT_LABELS set.
    if (!sheet || !(sheet->GetFlags() & KVO_CUSTOMIZE_TEXT_LABELS)) m_wndTextLabels.ShowWindow(SW_HIDE);
    if (m_wndToobarList.GetCount() > 0) m_wndToobarList.SetCurSel(0);
    // This runs even for an empty list, so the buttons start disabled when nothing is selected.
    OnSelchangeToolbarList();
    return TRUE;
}

int CKvoPToolbarsPage::FindToolbarItem(CKvoPToolBar* pToolBar) const {
    for (int i = 0; i < m_wndToobarList.GetCount(); i++)
        if ((CKvoPToolBar*)m_wndToobarList.GetItemData(i) == pToolBar) return i;
    return -1;
}

void CKvoPToolbarsPage::SetToolbarCheck(CKvoPToolBar* pToolBar, BOOL bShow) {
    if (!m_wndToobarList.m_hWnd) return;
    const int index = FindToolbarItem(pToolBar);
    // A toolbar that is not in the list is ignored.
    if (index >= 0) m_wndToobarList.SetCheck(index, bShow ? 1 : 0);
}

void CKvoPToolbarsPage::OnSelchangeToolbarList() {
    const int index = m_wndToobarList.GetCurSel();
    if (index < 0) {
        m_pSelectedToolbar = nullptr;
        // With no selection, every per-toolbar button is disabled and the pointer is cleared, so
        // the handlers that test m_pSelectedToolbar do nothing.
        for (CButton* button : {&m_btnReset, &m_btnDelete, &m_bntRenameToolbar, &m_wndTextLabels})
            button->EnableWindow(FALSE);
        return;
    }
    m_pSelectedToolbar = (CKvoPToolBar*)m_wndToobarList.GetItemData(index);
    m_btnReset.EnableWindow(m_pSelectedToolbar->CanBeRestored());
    const BOOL userDefined = m_pSelectedToolbar->IsUserDefined();
    m_btnDelete.EnableWindow(userDefined);
    m_bntRenameToolbar.EnableWindow(userDefined);
    // Text labels can be changed only on an unlocked bar. UpdateData(FALSE) shows the bar's
    // current setting in the box.
    m_wndTextLabels.EnableWindow(!m_pSelectedToolbar->IsLocked());
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels() ? 1 : 0;
    UpdateData(FALSE);
}

void CKvoPToolbarsPage::OnDblclkToolbarList() {
    const int index = m_wndToobarList.GetCurSel();
    auto* bar = (CKvoPToolBar*)m_wndToobarList.GetItemData(index);
    // Only a valid item whose bar can be closed has its check flipped; anything else gets a beep.
    if (index >= 0 && bar && bar->CanBeClosed()) {
        m_wndToobarList.SetCheck(index, m_wndToobarList.GetCheck(index) ? 0 : 1);
    } else {
        ::MessageBeep((UINT)-1);
    }
    OnSelchangeToolbarList();
}

BOOL CKvoPToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A check change shows or hides the selected item's bar to match. A bar that cannot be closed
    // and was unticked is ticked again, with a beep.
    if (LOWORD(wParam) == IDC_KVO_TOOLBAR_LIST && HIWORD(wParam) == CLBN_CHKCHANGE) {
        const int index = m_wndToobarList.GetCurSel();
        auto* bar = index >= 0 ? (CKvoPToolBar*)m_wndToobarList.GetItemData(index) : nullptr;
        if (bar) {
            const BOOL checked = m_wndToobarList.GetCheck(index) != 0;
            if (bar->CanBeClosed()) {
                bar->ShowControlBar(checked, FALSE, TRUE);
            } else if (!checked) {
                m_wndToobarList.SetCheck(index, 1);
                ::MessageBeep((UINT)-1);
            }
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKvoPToolbarsPage::OnTextLabels() {
    // UpdateData reads the box into m_bTextLabels before the value is applied to the selected bar.
    UpdateData();
    if (m_pSelectedToolbar) m_pSelectedToolbar->SetTextLabels(m_bTextLabels != 0);
}

BOOL CKvoPToolbarsPage::Ask(const CString& question) {
    return AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CKvoPToolbarsPage::OnResetToolbar() {
    OnReset();
}

void CKvoPToolbarsPage::OnReset() {
    if (!m_pSelectedToolbar) return;
    CString question;
    // IDS_KVO_RESET_TOOLBAR is a format string that takes the bar's list name.
    question.Format(KvoLoadFrameworkString(IDS_KVO_RESET_TOOLBAR).GetString(),
                    ListName(m_pSelectedToolbar).GetString());
    if (Ask(question)) m_pSelectedToolbar->RestoreOriginalState();
}

void CKvoPToolbarsPage::OnResetAllToolbars() {
    if (!Ask(KvoLoadFrameworkString(IDS_KVO_RESET_ALL_TOOLBARS))) return;
    // Command images first, so that the restored toolbars find them.
    KvoGetCommandManager()->ClearAllCmdImages();
    for (const auto& entry : CKvoPToolBar::GetDefaultImages())
        KvoGetCommandManager()->SetCmdImage(entry.first, entry.second, FALSE);
    // Only listed bars that can be restored are reset. Bars left out of the list are untouched.
    for (int i = 0; i < m_wndToobarList.GetCount(); i++) {
        auto* bar = (CKvoPToolBar*)m_wndToobarList.GetItemData(i);
        if (bar && bar->CanBeRestored()) bar->RestoreOriginalState();
    }
}

void CKvoPToolbarsPage::OnNewToolbar() {
    CKvoPToolbarNameDlg dialog(this);
    if (dialog.DoModal() != IDOK) return;
    // The name is asked for first. Without a parent frame nothing can create the bar, so only a
    // beep follows.
    if (!m_pParentFrame) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The frame creates the bar for KVO_TOOLBAR_CREATE, with the name as lParam, and returns it.
    // On null the list is unchanged.
    auto* bar =
        (CKvoPToolBar*)m_pParentFrame->SendMessage(KVO_TOOLBAR_CREATE, 0, (LPARAM)dialog.m_strToolbarName.GetString());
    if (!bar) return;
    const int index = m_wndToobarList.AddString(dialog.m_strToolbarName.GetString());
    m_wndToobarList.SetItemData(index, (DWORD_PTR)bar);
    // The new bar is listed as visible, selected and scrolled into view.
    m_wndToobarList.SetCheck(index, 1);
    m_wndToobarList.SetCurSel(index);
    m_wndToobarList.SetTopIndex(index);
    OnSelchangeToolbarList();
}

void CKvoPToolbarsPage::OnRenameToolbar() {
    if (!m_pSelectedToolbar) return;
    CKvoPToolbarNameDlg dialog(this);
    // The dialog opens with the current name, so OK starts enabled unless that name is empty.
    m_pSelectedToolbar->GetWindowText(dialog.m_strToolbarName);
    if (dialog.DoModal() != IDOK) return;
    m_pSelectedToolbar->SetWindowText(dialog.m_strToolbarName.GetString());
    // A floating bar's mini frame shows the name in its caption, so the caption is renamed too and
    // the frame redrawn.
    if (m_pSelectedToolbar->IsFloating()) {
        if (auto* mini = m_pSelectedToolbar->GetParentMiniFrame()) {
            mini->SetWindowText(dialog.m_strToolbarName.GetString());
            mini->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        }
    }
    const int old = m_wndToobarList.GetCurSel();
    // The item is deleted and added again to change its text. AddString may put it at another
    // index, so the returned index is used from here on, and the check is restored from the
    // window's visibility.
    m_wndToobarList.DeleteString((UINT)old);
    const int index = m_wndToobarList.AddString(dialog.m_strToolbarName.GetString());
    m_wndToobarList.SetItemData(index, (DWORD_PTR)m_pSelectedToolbar);
    if (m_pSelectedToolbar->IsWindowVisible()) m_wndToobarList.SetCheck(index, 1);
    m_wndToobarList.SetCurSel(index);
    m_wndToobarList.SetTopIndex(index);
    OnSelchangeToolbarList();
}

void CKvoPToolbarsPage::OnDeleteToolbar() {
    if (!m_pSelectedToolbar) return;
    if (!m_pParentFrame) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    CString question;
    CString name;
    m_pSelectedToolbar->GetWindowText(name);
    question.Format(KvoLoadFrameworkString(IDS_KVO_DELETE_TOOLBAR).GetString(), name.GetString());
    if (!Ask(question)) return;
    // A zero answer means the frame did not delete the bar, and the list keeps its item.
    if (!m_pParentFrame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)m_pSelectedToolbar)) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    m_wndToobarList.DeleteString((UINT)m_wndToobarList.GetCurSel());
    // The selection moves to the first item, and the buttons follow it.
    m_wndToobarList.SetCurSel(0);
    OnSelchangeToolbarList();
}

void CKvoPToolbarsPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
    // The check list draws its own items, and any other owner-drawn control goes to the base page.
    if (nIDCtl == IDC_KVO_TOOLBAR_LIST)
        m_wndToobarList.DrawItem(lpDIS);
    else
        CPropertyPage::OnDrawItem(nIDCtl, lpDIS);
}
