/*
 * Fills the dialog's list with one item per candidate in m_candidates and preselects the first,
 * with index 0 as the default choice. OK records the list's selection in m_chosen. A missing
 * candidate list leaves the list empty.
 */
#include "control/shell/BopomofoDlg.h"

#include "control/base/Cp936.h"
#include "control/res/DialogIds.h"

CBopomofoDlg::CBopomofoDlg(CWnd* pParent) : CDrawExtDialog(IDD_BOPOMOFO_CHOICE, pParent) {}

CString CBopomofoDlg::ItemText(const CPinyinEntry& entry) {
    CString text;
    // Only the low 16 bits of the code are read as the double-byte character, so a code of
    // 0x12345678 gives 0x5678.
    text.Format(L"%c(%s)", DbcsToWideChar((WORD)(entry.code & 0xFFFF)), entry.reading.GetString());
    return text;
}

void CBopomofoDlg::DoDataExchange(CDataExchange* pDX) {
    if (!m_btnOK.GetSafeHwnd()) m_btnOK.SubclassWindow(pDX->PrepareCtrl(IDOK));
    if (!m_btnCancel.GetSafeHwnd()) m_btnCancel.SubclassWindow(pDX->PrepareCtrl(IDCANCEL));
}

BOOL CBopomofoDlg::OnInitDialog() {
    const BOOL result = CDrawExtDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_BOPOMOFO_LIST);
    if (m_listFont.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"SimSun"))
        ::SendMessageW(list, WM_SETFONT, (WPARAM)(HFONT)m_listFont, TRUE);
    for (int i = 0; m_candidates && i < m_candidates->GetCount(); ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)ItemText(*m_candidates->GetAt(i)).GetString());
    m_chosen = 0;
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    return result;
}

void CBopomofoDlg::OnOK() {
    const LRESULT selected = ::SendDlgItemMessageW(m_hWnd, IDC_BOPOMOFO_LIST, LB_GETCURSEL, 0, 0);
    // With no selection, LB_GETCURSEL gives LB_ERR, which is mapped to 0 so m_chosen always
    // indexes a candidate.
    m_chosen = selected == LB_ERR ? 0 : (int)selected;
    CDrawExtDialog::OnOK();
}
