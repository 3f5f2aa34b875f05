/*
 * Stores the prompt after the combo box button's own record, in that order for reading and
 * writing, and copies it only from a source that is itself a help combo box button.
 */
#include "uiframework/frames/HelpComboBoxButton.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CHelpComboBoxButton, CKvoPToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

void CHelpComboBoxButton::Serialize(CArchive& ar) {
    CKvoPToolbarComboBoxButton::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strPrompt;
    else
        ar >> m_strPrompt;
}

void CHelpComboBoxButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarComboBoxButton::CopyFrom(src);
    if (const auto* help = DYNAMIC_DOWNCAST(CHelpComboBoxButton, const_cast<CKvoPToolbarButton*>(&src)))
        m_strPrompt = help->m_strPrompt;
}
