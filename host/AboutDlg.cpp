#include "host/AboutDlg.h"

#include "host/HostLanguage.h"
#include "host/res/HostResourceIds.h"
#include "host/res/HostTextIds.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_HOST_ABOUT, pParent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* title = GetDlgItem(IDC_ABOUT_TITLE)) title->SetWindowText(GetHostText(IDS_PRODUCT_TITLE));
    // Each line is set only when its control exists in the template and could be subclassed.
    if (m_web.SubclassDlgItem(IDC_ABOUT_WEB, this)) {
        m_web.SetWindowText(GetHostText(IDS_PRODUCT_WEB));
        m_web.SetURLPrefix(L"http://");
    }
    if (m_mail.SubclassDlgItem(IDC_ABOUT_MAIL, this)) {
        m_mail.SetWindowText(GetHostText(IDS_PRODUCT_MAIL));
        m_mail.SetURLPrefix(L"mailto:");
    }
    return TRUE;
}

void CAboutDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Buttons the shared drawer declines fall back to the default drawing.
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
