// The frame's Insert commands for a picture from a file, a table, a text box and a Chinese
// stroke animation. The picture and the animation are placed at once; the table and the text
// box wait as the page's pending object for the next drag on the canvas, and their toolbar
// buttons stay pressed meanwhile.
#include "control/base/ControlCodes.h"
#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/Picture.h"
#include "control/base/PinyinDict.h"
#include "control/base/StrokeDict.h"
#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/shell/PictureFilter.h"
#include "control/shell/InsertDateDlg.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"

void CQivMain::OnInsertPicture() {
    if (m_pControl) m_pControl->NotifyDialogState(0);
    CString path;
    const bool chosen =
        AskPictureFilePath(LoadLangString(IDS_FILTER_PICTURES), LoadLangString(IDS_INSERT_PICTURE), path);
    if (chosen) {
        // A file that gives no picture is passed over without a word.
        CPicture probe;
        const bool readable = probe.Load(path);
        probe.Release();
        if (readable)
            if (CQivPage* page = CurrentPage()) page->InsertPicture(path, 0, 0);
    }
    if (m_pControl) m_pControl->NotifyDialogState(1);
    Redraw();
    RestoreFocus();
}

void CQivMain::OnInsertTable() {
    if (CQivPage* page = CurrentPage()) page->BeginInsertTable();
}

void CQivMain::OnInsertTextBox() {
    if (!m_pDocument) return;
    CEditState* state = m_pDocument->GetEditState();
    CQivPage* page = m_pDocument->GetCurrentPage();
    if (!state || !page) return;
    state->DropPendingObject();
    CBoardElementList* list = page->GetObjectList();
    if (list) list->ClearSelection();
    // In a word document the caret stays in the page's own text.
    state->SetActiveObject(nullptr);
    if (m_pDocument->IsWordDoc()) state->SetActiveObject(page);
    if (CWnd* canvas = m_pDocument->GetCanvas()) ::HideCaret(canvas->GetSafeHwnd());
    Redraw();
    if (!list) return;
    if (CBoardElement* box = CreateBoardElement(kKindTextBox, list))
        state->SetPendingObject(new CCreateTracker(m_pDocument, box));
}

void CQivMain::OnUpdateInsertPending(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    const uint16_t kind = pCmdUI->m_nID == ID_INSERT_TABLE ? kKindTable : kKindTextBox;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(page && page->GetEditState()->IsPendingKind(kind) ? 1 : 0);
}

void CQivMain::OnInsertStrokeAnimation() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    if (m_pControl) m_pControl->NotifyDialogState(0);
    page->InsertStrokeAnimation();
    if (m_pControl) m_pControl->NotifyDialogState(1);
}

void CQivMain::OnUpdateInsertStrokeAnimation(CCmdUI* pCmdUI) {
    CStrokeDict dictionary;
    pCmdUI->Enable(dictionary.IsOpen() && GetUserPort().OffersStrokeAnimation());
}

void CQivMain::OnInsertDate() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanEditText()) return;
    if (m_pControl) m_pControl->NotifyDialogState(0);
    CInsertDateDlg dialog(nullptr);
    if (dialog.DoModal() == IDOK) {
        if (dialog.m_autoRefresh) {
            page->InsertDateField(dialog.m_dateStyle);
        } else {
            const CEditState* state = page->GetEditState();
            page->InsertTypedText(LoadLangDate((UINT)dialog.m_dateStyle), state->cjkFace, state->latinFace,
                                  state->charFormat);
        }
    }
    if (m_pControl) m_pControl->NotifyDialogState(1);
}

void CQivMain::OnUpdateInsertDate(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanEditText());
}

CPinyinDict* CQivMain::PinyinReadings() {
    CPinyinDict* dictionary = m_pControl ? m_pControl->GetPinyinDict() : nullptr;
    return dictionary && dictionary->GetCount() > 0 ? dictionary : nullptr;
}
