// CHelpComboBoxButton: the search box a menu bar may show at its right end: a drop-down combo
// box with a prompt shown while it is empty. Its record is the combo box button's followed by
// the prompt.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolbarComboBoxButton.h"

class CHelpComboBoxButton : public CKvoPToolbarComboBoxButton {
    DECLARE_SERIAL(CHelpComboBoxButton)
public:
    CHelpComboBoxButton() = default;
    CHelpComboBoxButton(UINT uiID, int iWidth, LPCWSTR lpszPrompt)
        : CKvoPToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth), m_strPrompt(lpszPrompt ? lpszPrompt : L"") {}

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    CString GetPrompt() const override { return m_strPrompt; }

protected:
    CString m_strPrompt;
};
