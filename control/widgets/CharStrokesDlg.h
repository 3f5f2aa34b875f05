// CCharStrokesDlg: the "Chinese Character Strokes" dialog (template 735). The user picks
// one of the GB 2312 hanzi from the list (or types it) and sees its stroke outlines; after
// OK the caller reads the character index.
#pragma once
#include "control/base/StrokeDict.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/String.h"

class CCharStrokesDlg : public CDrawExtDialog {
public:
    explicit CCharStrokesDlg(CWnd* pParent = nullptr);

    int m_charIndex = 0;
    CString m_charText;  // at most 2 characters
    CStrokeChar m_strokes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnListChanged();
    void OnTextChanged();

    DECLARE_MESSAGE_MAP()

private:
    void LoadCharacter();

    CDrawExtButton2 m_btnOK;
    CDrawExtButton2 m_btnCancel;
    bool m_ready = false;
};
