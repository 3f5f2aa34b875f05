// The frame's Find and Replace commands: the dialogs run on the frame's document with the
// control's last texts, and the texts the dialogs hold at the end go back to the control,
// so that the next dialog, in this frame or another of the control, offers them again.
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/shell/FindDlg.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"

void CQivMain::OnEditFind() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanFind() || !m_pControl) return;
    m_pControl->NotifyDialogState(0);
    CFindDlg dialog(m_pControl->LastSearchText(), m_pDocument);
    dialog.DoModal();
    m_pControl->LastSearchText() = dialog.GetSearchText();
    FinishFindDialog();
}

void CQivMain::OnUpdateEditFind(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanFind());
}

void CQivMain::OnEditReplace() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanReplace() || !m_pControl) return;
    m_pControl->NotifyDialogState(0);
    CReplaceDlg dialog(m_pControl->LastSearchText(), m_pControl->LastReplaceText(), m_pDocument);
    dialog.DoModal();
    m_pControl->LastSearchText() = dialog.GetSearchText();
    m_pControl->LastReplaceText() = dialog.GetReplaceText();
    FinishFindDialog();
}

void CQivMain::OnUpdateEditReplace(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanReplace());
}

void CQivMain::FinishFindDialog() {
    m_pControl->NotifyDialogState(1);
    Redraw();
    RestoreFocus();
}
