// The Graph Mark dialog (template 700): the up to four vertex letters of a shape. The caller
// sets the letters, the shape's default letters and how many letters the shape uses, runs
// the dialog and reads the letters back after IDOK. Only the first `count` edits can be
// typed in; Setup and Clear fill all four, the disabled ones too, and OK reads all four.
#pragma once
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/String.h"

class CGraphMarkDlg : public CDrawExtDialog {
public:
    explicit CGraphMarkDlg(CWnd* pParent = nullptr);

    CString m_letters[4];
    CString m_defaults[4];
    int m_count = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSetup();
    void OnClear();

    DECLARE_MESSAGE_MAP()

private:
    CDrawExtButton2 m_btnOK, m_btnCancel, m_btnSetup, m_btnClear;
};
