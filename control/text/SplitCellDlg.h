// The Split Cell dialog (template 744 of the language module): two drop-down lists offer
// the numbers of rows and of columns the current table cell can be split into.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/Dialog.h"

class CSplitCellDlg : public CDialog {
public:
    explicit CSplitCellDlg(CWnd* pParent = nullptr);

    // The counts offered, in the order shown, each list with its first entry preselected.
    // At most kMaxChoices each; the rest are dropped.
    static constexpr size_t kMaxChoices = 60;
    void SetChoices(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices);

    // The chosen counts after IDOK; a list without entries gives 1.
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::vector<uint16_t> m_rowChoices{1};
    std::vector<uint16_t> m_columnChoices{1};
    int m_rowIndex = 0;  // the selected entries
    int m_columnIndex = 0;
    int m_rows = 1;
    int m_columns = 1;
};
