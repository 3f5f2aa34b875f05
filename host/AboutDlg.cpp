#include "host/AboutDlg.h"

#include "host/HostLanguage.h"
#include "host/res/HostResourceIds.h"
#include "host/res/HostTextIds.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_HOST_ABOUT, pParent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* title = GetDlgItem(IDC_ABOUT_TITLE)) title->SetWindowText(GetHostText(IDS_PRODUCT_TITLE));
    return TRUE;
}
