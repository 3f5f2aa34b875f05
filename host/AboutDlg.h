// CAboutDlg: the program's About box, on the language module's template 2100; its title
// line is the module's product title.
#pragma once
#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
};
