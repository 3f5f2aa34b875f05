// The main frame's Edit commands besides undo and redo: each goes to the current page, whose
// operations decide between the text being edited, the selected objects and the selected
// table cells, and take the undo snapshots. A command runs only when its update rule
// enables it, whichever way it arrives.
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/shell/QivMain.h"

void CQivMain::OnEditCut() {
    if (CQivPage* page = CurrentPage(); page && page->CanCut()) page->Cut();
}

void CQivMain::OnUpdateEditCut(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanCut());
}

void CQivMain::OnEditCopy() {
    if (CQivPage* page = CurrentPage(); page && page->CanCopy()) page->Copy();
}

void CQivMain::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanCopy());
}

void CQivMain::OnEditPaste() {
    if (CQivPage* page = CurrentPage(); page && page->CanPaste()) page->Paste();
}

void CQivMain::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanPaste());
}

void CQivMain::OnEditDelete() {
    if (CQivPage* page = CurrentPage(); page && page->CanDelete()) page->Delete();
}

void CQivMain::OnUpdateEditDelete(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanDelete());
}

void CQivMain::OnEditSelectAll() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanSelectAll()) return;
    page->SelectAll();
    // The one page command after which the frame itself repaints the canvas.
    Redraw();
}

void CQivMain::OnUpdateEditSelectAll(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanSelectAll());
}

void CQivMain::OnEditClone() {
    if (CQivPage* page = CurrentPage(); page && page->CanDuplicate()) page->Duplicate();
}

void CQivMain::OnUpdateEditClone(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanDuplicate());
}
