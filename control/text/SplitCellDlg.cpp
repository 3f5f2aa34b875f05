/*
 * The dialog keeps two capped lists of counts, fills its combo boxes from them when it opens, and
 * maps the selected indexes back to counts on OK. SetChoices must be called before the dialog is
 * shown, since the lists are only read in OnInitDialog.
 */
#include "control/text/SplitCellDlg.h"
#include "control/res/DialogIds.h"

namespace {

std::vector<uint16_t> Capped(const std::vector<uint16_t>& choices) {
    // Example: 75 choices keep only the first 60.
    if (choices.size() <= CSplitCellDlg::kMaxChoices) return choices;
    return std::vector<uint16_t>(choices.begin(), choices.begin() + CSplitCellDlg::kMaxChoices);
}

void Fill(CWnd* dialog, int id, const std::vector<uint16_t>& choices) {
    HWND list = ::GetDlgItem(dialog->GetSafeHwnd(), id);
    for (uint16_t n : choices) {
        CString text;
        text.Format(L"%d", (int)n);
        ::SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
    }
}

int ChoiceAt(const std::vector<uint16_t>& choices, int index) {
    // No selection (an index of -1) or an empty list gives a count of 1.
    if (index < 0 || (size_t)index >= choices.size()) return 1;
    return choices[(size_t)index];
}

}  // namespace

CSplitCellDlg::CSplitCellDlg(CWnd* pParent) : CDialog(IDD_SPLIT_CELL, pParent) {}

void CSplitCellDlg::SetChoices(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices) {
    m_rowChoices = Capped(rowChoices);
    m_columnChoices = Capped(columnChoices);
}

BOOL CSplitCellDlg::OnInitDialog() {
    Fill(this, IDC_SPLIT_ROWS, m_rowChoices);
    Fill(this, IDC_SPLIT_COLUMNS, m_columnChoices);
    // Set before the base OnInitDialog, whose data exchange then selects the first entry of each
    // list.
    m_rowIndex = 0;
    m_columnIndex = 0;
    return CDialog::OnInitDialog();
}

void CSplitCellDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_CBIndex(pDX, IDC_SPLIT_ROWS, m_rowIndex);
    DDX_CBIndex(pDX, IDC_SPLIT_COLUMNS, m_columnIndex);
}

void CSplitCellDlg::OnOK() {
    // Failed validation leaves the dialog open and the counts unchanged.
    if (!UpdateData(TRUE)) return;
    m_rows = ChoiceAt(m_rowChoices, m_rowIndex);
    m_columns = ChoiceAt(m_columnChoices, m_columnIndex);
    EndDialog(IDOK);
}
