/*
 * Handles the Insert Date dialog: nine style radios and an auto-refresh check box. OnInitDialog
 * checks the stored style and labels each radio with the language module's date text for style k +
 * 1. Each click writes its member at once, so the members already hold the choice when the dialog
 * closes.
 */
#include "control/shell/InsertDateDlg.h"

#include "control/base/LangBinding.h"
#include "control/res/DialogIds.h"

BEGIN_MESSAGE_MAP(CInsertDateDlg, CDrawExtDialog)
ON_COMMAND_RANGE(IDC_DATE_FIRST_STYLE, IDC_DATE_FIRST_STYLE + CInsertDateDlg::kStyleCount - 1, OnStyle)
ON_CONTROL(BN_CLICKED, IDC_DATE_AUTO_REFRESH, OnAutoRefresh)
END_MESSAGE_MAP()

CInsertDateDlg::CInsertDateDlg(CWnd* pParent) : CDrawExtDialog(IDD_INSERT_DATE, pParent) {}

void CInsertDateDlg::DoDataExchange(CDataExchange* pDX) {
    // The guard subclasses each button only on the first exchange, since every later UpdateData
    // runs DoDataExchange again and would subclass an already-subclassed window.
    if (!m_btnOK.GetSafeHwnd()) m_btnOK.SubclassWindow(pDX->PrepareCtrl(IDOK));
    if (!m_btnCancel.GetSafeHwnd()) m_btnCancel.SubclassWindow(pDX->PrepareCtrl(IDCANCEL));
}

BOOL CInsertDateDlg::OnInitDialog() {
    const BOOL result = CDrawExtDialog::OnInitDialog();
    SelectStyle(m_dateStyle);
    CheckDlgButton(IDC_DATE_AUTO_REFRESH, m_autoRefresh ? BST_CHECKED : BST_UNCHECKED);
    for (int k = 0; k < kStyleCount; ++k)
        ::SetDlgItemTextW(m_hWnd, IDC_DATE_FIRST_STYLE + k, LoadLangDate((UINT)(k + 1)));
    return result;
}

void CInsertDateDlg::SelectStyle(int style) {
    m_dateStyle = style;
    for (int k = 0; k < kStyleCount; ++k)
        CheckDlgButton(IDC_DATE_FIRST_STYLE + k, k + 1 == style ? BST_CHECKED : BST_UNCHECKED);
}

void CInsertDateDlg::OnStyle(UINT nID) {
    // A click on the radio at offset 3 from the first gives style 4.
    SelectStyle((int)(nID - IDC_DATE_FIRST_STYLE) + 1);
}

void CInsertDateDlg::OnAutoRefresh() {
    m_autoRefresh = m_autoRefresh ? 0 : 1;
    CheckDlgButton(IDC_DATE_AUTO_REFRESH, m_autoRefresh ? BST_CHECKED : BST_UNCHECKED);
}
