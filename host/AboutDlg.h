// CAboutDlg: the program's About box, on the language module's template 2100; its title
// line is the module's product title, and its two links open the maker's web site and a
// mail to the maker.
#pragma once
#include "host/KvoPURLLinkButton.h"
#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    CKvoPURLLinkButton m_web;
    CKvoPURLLinkButton m_mail;

protected:
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()
};
