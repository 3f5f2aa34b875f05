/*
 * Runs the Graph Mark dialog. Data exchange binds the four letter edits to the letters array.
 * OnInitDialog enables only the first count edits before filling them, and Setup and Clear rewrite
 * the array and then push it to the edits.
 */
#include "control/shell/GraphMarkDlg.h"

#include "control/res/DialogIds.h"

namespace {

constexpr int kEdits[4] = {IDC_MARK1, IDC_MARK2, IDC_MARK3, IDC_MARK4};

}  // namespace

BEGIN_MESSAGE_MAP(CGraphMarkDlg, CDrawExtDialog)
ON_CONTROL(BN_CLICKED, IDC_MARK_SETUP, OnSetup)
ON_CONTROL(BN_CLICKED, IDC_MARK_CLEAR, OnClear)
END_MESSAGE_MAP()

CGraphMarkDlg::CGraphMarkDlg(CWnd* pParent) : CDrawExtDialog(IDD_GRAPH_MARK, pParent) {}

// All four edits are exchanged in both directions, including disabled ones, so letters past count
// still travel between the array and the edits.
void CGraphMarkDlg::DoDataExchange(CDataExchange* pDX) {
    for (int k = 0; k < 4; ++k) DDX_Text(pDX, kEdits[k], m_letters[k]);
}

BOOL CGraphMarkDlg::OnInitDialog() {
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnSetup.SubclassDlgItem(IDC_MARK_SETUP, this);
    m_btnClear.SubclassDlgItem(IDC_MARK_CLEAR, this);
    const BOOL result = CDrawExtDialog::OnInitDialog();
    for (int k = 0; k < 4; ++k)
        if (CWnd* edit = GetDlgItem(kEdits[k])) edit->EnableWindow(k < m_count ? TRUE : FALSE);
    UpdateData(FALSE);
    return result;
}

void CGraphMarkDlg::OnSetup() {
    // Setup copies every default, including those past count, and overwrites whatever was typed.
    for (int k = 0; k < 4; ++k) m_letters[k] = m_defaults[k];
    UpdateData(FALSE);
}

void CGraphMarkDlg::OnClear() {
    for (auto& letter : m_letters) letter.Empty();
    UpdateData(FALSE);
}
