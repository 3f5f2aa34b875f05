// The Insert Date dialog (template 717 of the language module): nine date styles, each shown
// with today's date in the bound module's format, and whether the inserted date refreshes
// itself. Radio IDC_DATE_FIRST_STYLE + k stands for style k + 1.
#pragma once
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"

class CInsertDateDlg : public CDrawExtDialog {
public:
    explicit CInsertDateDlg(CWnd* pParent = nullptr);

    static constexpr int kStyleCount = 9;

    int m_dateStyle = 1;    // 1-9
    int m_autoRefresh = 0;  // 1: a self-updating date field instead of text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnStyle(UINT nID);
    void OnAutoRefresh();

    DECLARE_MESSAGE_MAP()

private:
    void SelectStyle(int style);

    CDrawExtButton2 m_btnOK;
    CDrawExtButton2 m_btnCancel;
};
