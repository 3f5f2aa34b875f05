// The frame's file, export, window and page commands. Creating, opening, closing and
// switching documents belong to the control, which owns the frames; saving and exporting
// to the document; pages to the show document or, in word documents, to the page's caret.
#include "control/shell/QivMain.h"

#include "control/base/LangBinding.h"
#include "control/document/QivPage.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/Tavlix50Ids.h"
#include "platform/Wnd.h"
#include "control/base/WaitCursor.h"

namespace {

// The chosen file name without its folder and its extension.
CString NameWithoutExtension(const CString& path) {
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

int FindMenuItem(HMENU menu, UINT id) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (::GetMenuItemID(menu, i) == id) return i;
    return -1;
}

CString MarkedTitle(CQivMain* frame) {
    CQivDoc* document = frame ? frame->GetDocument() : nullptr;
    if (!document) return CString();
    CString title = document->GetTitle();
    if (document->IsModified()) title += L"*";
    return title;
}

}  // namespace

// --- Forwarding to the control -----------------------------------------------------------

void CQivMain::ForwardToControl(UINT nID) {
    if (!m_pControl || !m_pControl->GetSafeHwnd()) return;
    if (nID >= ID_WINDOW_DESKTOP_CAPTURE && nID <= ID_WINDOW_SHOW_LAST) {
        // Choosing the entry of the frame already shown does nothing.
        CQivMain* frame = WindowMenuFrame(nID);
        if (frame && frame == m_pControl->GetCurrentFrame()) return;
    } else if (nID == ID_FILE_NEW_DOCUMENT || nID == ID_FILE_NEW_PRESENTATION || nID == ID_FILE_OPEN) {
        // The control hides this frame and shows another, which starts its own timer.
        StopRefreshTimer();
    }
    // Posted: this handler returns before the control closes or hides the frame.
    m_pControl->PostMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

// --- Saving and exporting ------------------------------------------------------------------

void CQivMain::OnFileSave() {
    RunSave(false);
}

void CQivMain::OnFileSaveAs() {
    RunSave(true);
}

void CQivMain::RunSave(bool saveAs) {
    if (!m_pDocument) return;
    if (m_pControl) m_pControl->NotifyDialogState(0);
    StopRefreshTimer();
    const CString titleBefore = m_pDocument->GetTitle();
    {
        CWaitCursorScope wait;
        if (saveAs)
            m_pDocument->SaveAs();
        else
            m_pDocument->Save();
    }
    if (m_pControl) m_pControl->NotifyDialogState(1);
    // Saved under a new name: the host titles its window after the current document.
    if (m_pControl && m_pControl->GetCurrentFrame() == this && m_pDocument->GetTitle() != titleBefore)
        m_pControl->FireEvent(DISPID_CurrentWindowChange);
    RestoreFocus();
    StartRefreshTimer();
}

void CQivMain::OnFileExport(UINT nID) {
    if (!m_pDocument) return;
    struct Export {
        UINT filter, title;
        const wchar_t *pattern, *extension;
    };
    static const Export exports[] = {{IDS_FILTER_DOC, IDS_EXPORT_DOC_TITLE, L"*.doc", L"doc"},
                                     {IDS_FILTER_PDF, IDS_EXPORT_PDF_TITLE, L"*.pdf", L"pdf"},
                                     {IDS_FILTER_HTML, IDS_EXPORT_HTML_TITLE, L"*.htm", L"htm"}};
    const Export& kind = exports[nID - ID_FILE_EXPORT_DOC];
    CString label = LoadLangString(kind.filter);
    CString title = LoadLangString(kind.title);

    if (m_pControl) m_pControl->NotifyDialogState(0);
    StopRefreshTimer();
    CString path;
    if (AskSavePath({label, kind.pattern, kind.extension, title}, m_pDocument->GetTitle(), path)) {
        CWaitCursorScope wait;
        if (nID == ID_FILE_EXPORT_DOC)
            m_pDocument->ExportDoc(path);
        else if (nID == ID_FILE_EXPORT_PDF)
            m_pDocument->ExportPdf(path, NameWithoutExtension(path));
        else
            m_pDocument->ExportHtml(path, NameWithoutExtension(path));
    }
    if (m_pControl) m_pControl->NotifyDialogState(1);
    RestoreFocus();
    StartRefreshTimer();
}

void CQivMain::OnUpdateFileExport(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pDocument && !m_pDocument->IsBlank());
}

void CQivMain::OnUpdateFileClose(CCmdUI* pCmdUI) {
    if (m_pControl)
        m_pControl->OnUpdateFileClose(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// --- The Windows menu ----------------------------------------------------------------------

CQivMain* CQivMain::WindowMenuFrame(UINT nID) const {
    if (!m_pControl) return nullptr;
    if (nID == ID_WINDOW_DESKTOP_CAPTURE) return m_pControl->GetBoardFrame();
    if (nID >= ID_WINDOW_DOCUMENT_FIRST && nID <= ID_WINDOW_DOCUMENT_LAST)
        return m_pControl->GetWordFrame((int)(nID - ID_WINDOW_DOCUMENT_FIRST));
    if (nID >= ID_WINDOW_SHOW_FIRST && nID <= ID_WINDOW_SHOW_LAST)
        return m_pControl->GetShowFrame((int)(nID - ID_WINDOW_SHOW_FIRST));
    return nullptr;
}

void CQivMain::RewriteWindowMenu(HMENU menu) {
    // From scratch: whatever an earlier rewrite deleted is there again.
    while (::GetMenuItemCount(menu) > 0) ::DeleteMenu(menu, 0, MF_BYPOSITION);
    ::AppendMenuW(menu, MF_STRING, ID_WINDOW_DESKTOP_CAPTURE, L"");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (UINT id = ID_WINDOW_DOCUMENT_FIRST; id <= ID_WINDOW_DOCUMENT_LAST; ++id)
        ::AppendMenuW(menu, MF_STRING, id, L"");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (UINT id = ID_WINDOW_SHOW_FIRST; id <= ID_WINDOW_SHOW_LAST; ++id) ::AppendMenuW(menu, MF_STRING, id, L"");

    auto setText = [menu](UINT id, const CString& text) {
        ::ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, text);
    };
    int position = 0;
    if (CQivMain* board = WindowMenuFrame(ID_WINDOW_DESKTOP_CAPTURE)) {
        setText(ID_WINDOW_DESKTOP_CAPTURE, MarkedTitle(board));
        position = 2;
    } else {
        ::DeleteMenu(menu, ID_WINDOW_DESKTOP_CAPTURE, MF_BYCOMMAND);
        ::DeleteMenu(menu, 0, MF_BYPOSITION);  // the separator after it
    }
    for (UINT id = ID_WINDOW_DOCUMENT_FIRST; id <= ID_WINDOW_DOCUMENT_LAST; ++id) {
        if (CQivMain* frame = WindowMenuFrame(id)) {
            setText(id, MarkedTitle(frame));
            ++position;
        } else {
            ::DeleteMenu(menu, id, MF_BYCOMMAND);
        }
    }
    for (UINT id = ID_WINDOW_SHOW_FIRST; id <= ID_WINDOW_SHOW_LAST; ++id) {
        if (CQivMain* frame = WindowMenuFrame(id)) {
            setText(id, MarkedTitle(frame));
            continue;
        }
        // Without a presentation in the first slot the separator before them goes.
        if (id == ID_WINDOW_SHOW_FIRST) ::DeleteMenu(menu, position, MF_BYPOSITION);
        ::DeleteMenu(menu, id, MF_BYCOMMAND);
    }
    // Marks and enabled states of the entries that are left.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        CQivMain* frame = WindowMenuFrame(id);
        if (!frame) continue;
        ::EnableMenuItem(menu, i, MF_BYPOSITION | MF_ENABLED);
        const bool current = m_pControl && m_pControl->GetCurrentFrame() == frame;
        ::CheckMenuItem(menu, i, MF_BYPOSITION | (current ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CQivMain::OnUpdateWindowBoard(CCmdUI* pCmdUI) {
    if (pCmdUI->m_hMenu && !pCmdUI->m_hSubMenu) {
        // A real menu: the whole popup is written again, which sets the marks as well.
        RewriteWindowMenu(pCmdUI->m_hMenu);
        return;
    }
    CQivMain* board = WindowMenuFrame(ID_WINDOW_DESKTOP_CAPTURE);
    pCmdUI->Enable(board != nullptr);
    pCmdUI->SetCheck(board && m_pControl->GetCurrentFrame() == board);
}

void CQivMain::OnUpdateWindowSlot(CCmdUI* pCmdUI) {
    CQivMain* frame = WindowMenuFrame(pCmdUI->m_nID);
    pCmdUI->Enable(frame != nullptr);
    pCmdUI->SetCheck(frame && m_pControl->GetCurrentFrame() == frame);
}

LRESULT CQivMain::OnInitMenuPopup(WPARAM wParam, LPARAM) {
    HMENU menu = (HMENU)wParam;
    if (!::IsMenu(menu)) return 0;
    // The Windows popup is known by any of its entries, since a rewrite may have removed
    // the whiteboard's.
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id >= ID_WINDOW_DESKTOP_CAPTURE && id <= ID_WINDOW_SHOW_LAST) {
            CCmdUI state;
            state.m_nID = ID_WINDOW_DESKTOP_CAPTURE;
            state.m_hMenu = menu;
            state.DoUpdate(this, FALSE);
            return 0;
        }
    }
    // Any other popup: each item by its own update rule.
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == (UINT)-1) continue;  // separators and sub-menus
        CCmdUI state;
        state.m_nID = id;
        state.m_nIndex = (UINT)i;
        state.m_nIndexMax = (UINT)count;
        state.m_hMenu = menu;
        state.DoUpdate(this, FALSE);
    }
    return 0;
}

// --- Pages -----------------------------------------------------------------------------------

void CQivMain::OnPageInsert() {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    if (!show || !show->HasPageList()) return;
    if (auto* board = dynamic_cast<CScreenDoc*>(show))
        board->AppendBlankPage();
    else
        show->InsertPageAfterCurrent();
}

void CQivMain::OnUpdatePageInsert(CCmdUI* pCmdUI) {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    pCmdUI->Enable(show && show->HasPageList());
}

void CQivMain::OnPageDelete() {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    if (show && show->CanDeletePage()) show->DeleteCurrentPage();
}

void CQivMain::OnUpdatePageDelete(CCmdUI* pCmdUI) {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    pCmdUI->Enable(show && show->CanDeletePage());
}

void CQivMain::OnPageRename() {
    BeginPageRename();
}

void CQivMain::OnPageNavigate(UINT nID) {
    if (!m_pDocument) return;
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    if (!show) {
        // Word documents: the caret moves as the keys would move it.
        static const UINT keys[] = {VK_HOME, VK_PRIOR, VK_NEXT, VK_END};
        CQivPage* page = m_pDocument->GetCurrentPage();
        CTavlix50Ctrl::PressEditingKey(page, keys[nID - ID_PAGE_FIRST], ::GetKeyState(VK_SHIFT) < 0,
                                       ::GetKeyState(VK_CONTROL) < 0, m_pDocument->PixelsToTwips(200));
        return;
    }
    // Each step tests its own rule again: nothing happens at the first or last page.
    switch (nID) {
    case ID_PAGE_FIRST: show->GoToFirstPage(); break;
    case ID_PAGE_PREVIOUS: show->GoToPreviousPage(); break;
    case ID_PAGE_NEXT: show->GoToNextPage(); break;
    default: show->GoToLastPage(); break;
    }
}

void CQivMain::OnUpdatePageNavigate(CCmdUI* pCmdUI) {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    if (!show) {
        pCmdUI->Enable(m_pDocument != nullptr);
        return;
    }
    const bool forward = pCmdUI->m_nID == ID_PAGE_NEXT || pCmdUI->m_nID == ID_PAGE_LAST;
    pCmdUI->Enable(forward ? show->HasNextPage() : show->GetCurrentPageIndex() > 0);
}
