// The frame's client area and side pane: a splitter of one row and two columns with the
// side pane in column 0 and the document's view in column 1, and the document host's
// side-pane calls answered through the pane's lists.
#include "control/document/ShowDoc.h"
#include "control/shell/QivMain.h"
#include "control/shell/QivView.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/WsPageBlockList.h"
#include "control/sidepane/WsPageList.h"
#include "control/sidepane/WsPaneViews.h"

BOOL CQivMain::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (!m_pDocument) return CKvoPFrameWnd::OnCreateClient(lpcs, pContext);
    CRuntimeClass* paneClass = nullptr;
    CRuntimeClass* viewClass = nullptr;
    if (m_pDocument->IsWordDoc()) {
        // Word documents have no view of their own yet: an empty one stands in.
        paneClass = RUNTIME_CLASS(CWordCat);
        viewClass = RUNTIME_CLASS(CWsNone);
    } else if (m_pDocument->IsShowDoc() && pContext && pContext->m_pNewViewClass) {
        paneClass = RUNTIME_CLASS(CShowCat);
        viewClass = pContext->m_pNewViewClass;
    } else {
        return FALSE;
    }
    // No border: with the pane hidden the view covers the whole client area.
    m_wndSplitter.m_cxBorder = m_wndSplitter.m_cyBorder = 0;
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, paneClass, CSize(200, 100), pContext) ||
        !m_wndSplitter.CreateView(0, 1, viewClass, CSize(200, 100), pContext)) {
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    m_pCat = DYNAMIC_DOWNCAST(CQivCat, m_wndSplitter.GetPane(0, 0));
    m_pView = DYNAMIC_DOWNCAST(CQivView, m_wndSplitter.GetPane(0, 1));
    return TRUE;
}

CShowCat* CQivMain::GetShowCat() const {
    return DYNAMIC_DOWNCAST(CShowCat, m_pCat);
}

bool CQivMain::IsPanelShown() const {
    return m_pCat && m_wndSplitter.GetSafeHwnd() && m_wndSplitter.IsColumnShown(0);
}

void CQivMain::ShowPanel() {
    if (m_pCat && m_wndSplitter.GetSafeHwnd() && !IsPanelShown()) {
        m_wndSplitter.TogglePane(0);
        RefreshSidePane();
    }
}

void CQivMain::HidePanel() {
    if (!IsPanelShown()) return;
    if (m_pView) SetActiveView(m_pView, FALSE);
    m_wndSplitter.TogglePane(0);
}

void CQivMain::OnToggleSidePane() {
    if (IsPanelShown())
        HidePanel();
    else
        ShowPanel();
}

void CQivMain::OnUpdateSidePane(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pCat != nullptr);
    pCmdUI->SetCheck(IsPanelShown());
}

bool CQivMain::HasPageList() {
    CShowCat* cat = GetShowCat();
    return cat && cat->GetPageList();
}

bool CQivMain::IsPageListShown() {
    return HasPageList() && IsPanelShown();
}

void CQivMain::RefreshSidePane() {
    CShowCat* cat = GetShowCat();
    if (!cat) return;
    if (CWsPageBlockList* blocks = cat->GetBlockList()) blocks->Refresh();
    if (CWsPageList* pages = cat->GetPageList()) pages->Refresh();
}

void CQivMain::ScrollPageListTo(int) {
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) pages->ScrollToCurrentPage();
}

void CQivMain::RebuildPageList() {
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) {
            pages->UpdateLayout();
            pages->Refresh();
        }
    RefreshSidePane();
}

void CQivMain::OnPageInsert() {
    if (auto* show = dynamic_cast<CShowDoc*>(m_pDocument)) show->InsertPageAfterCurrent();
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
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) pages->BeginRename();
}
