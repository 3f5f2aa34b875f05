// The Chinese BOPOMOFO Choice dialog (template 702 of the language module): one item
// "%c(%s)" per candidate reading of a character, in the candidates' order, the first
// preselected; after OK the caller takes the candidate at m_chosen.
#pragma once
#include "control/base/PinyinDict.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/Gdi.h"

class CBopomofoDlg : public CDrawExtDialog {
public:
    explicit CBopomofoDlg(CWnd* pParent = nullptr);

    // The item text of an entry: its character (from its code-page-936 code), then its
    // reading in parentheses.
    static CString ItemText(const CPinyinEntry& entry);

    const CPinyinEntryList* m_candidates = nullptr;  // the caller's; read only
    int m_chosen = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CFont m_listFont;
    CDrawExtButton2 m_btnOK;
    CDrawExtButton2 m_btnCancel;
};
