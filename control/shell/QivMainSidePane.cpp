// The frame's client area and side pane: a splitter of one row and two columns with the
// side pane in column 0 and the document's view in column 1, and the document host's
// side-pane calls answered through the pane's lists.
#include "control/base/LangBinding.h"
#include "control/document/ShowDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/QivView.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/WsBoardViews.h"
#include "control/sidepane/WsPageBlockList.h"
#include "control/sidepane/WsPageList.h"
#include "control/sidepane/WsPaneViews.h"

BOOL CQivMain::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    // A frame without a document gets the base class's default client.
    if (!m_pDocument) return CKvoPFrameWnd::OnCreateClient(lpcs, pContext);
    CRuntimeClass* paneClass = nullptr;
    CRuntimeClass* viewClass = nullptr;
    if (!pContext || !pContext->m_pNewViewClass) return FALSE;
    // A word document gets the CWordCat pane and a show document the CShowCat pane; any other
    // document makes client creation fail.
    if (m_pDocument->IsWordDoc())
        paneClass = RUNTIME_CLASS(CWordCat);
    else if (m_pDocument->IsShowDoc())
        paneClass = RUNTIME_CLASS(CShowCat);
    else
        return FALSE;
    viewClass = pContext->m_pNewViewClass;
    // No border: with the pane hidden the view covers the whole client area.
    m_wndSplitter.m_cxBorder = m_wndSplitter.m_cyBorder = 0;
    // One row, two columns: the side pane in column 0, the document view in column 1.
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, paneClass, CSize(200, 100), pContext) ||
        !m_wndSplitter.CreateView(0, 1, viewClass, CSize(200, 100), pContext)) {
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    // DYNAMIC_DOWNCAST yields null when the pane is not of that class, and the side-pane calls
    // below all check these pointers.
    m_pCat = DYNAMIC_DOWNCAST(CQivCat, m_wndSplitter.GetPane(0, 0));
    m_pView = DYNAMIC_DOWNCAST(CQivView, m_wndSplitter.GetPane(0, 1));
    return TRUE;
}

CShowCat* CQivMain::GetShowCat() const {
    // Null when the pane is not a CShowCat, so the page-list calls below then do nothing.
    return DYNAMIC_DOWNCAST(CShowCat, m_pCat);
}

bool CQivMain::IsPanelShown() const {
    // Needs the pane, a live splitter window and a shown column 0.
    return m_pCat && m_wndSplitter.GetSafeHwnd() && m_wndSplitter.IsColumnShown(0);
}

void CQivMain::ShowPanel() {
    if (m_pCat && m_wndSplitter.GetSafeHwnd() && !IsPanelShown()) {
        m_wndSplitter.TogglePane(0);
        // The block and page lists are refreshed as the pane appears.
        RefreshSidePane();
    }
}

void CQivMain::HidePanel() {
    if (!IsPanelShown()) return;
    // The document view is made active before column 0 is hidden.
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
    // Without a pane the command is greyed, and its check follows column 0.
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

// Refreshes the block list, then the page list, each only when the show pane has one.
void CQivMain::RefreshSidePane() {
    CShowCat* cat = GetShowCat();
    if (!cat) return;
    if (CWsPageBlockList* blocks = cat->GetBlockList()) blocks->Refresh();
    if (CWsPageList* pages = cat->GetPageList()) pages->Refresh();
}

// The argument is not used; the list scrolls to its own current page.
void CQivMain::ScrollPageListTo(int) {
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) pages->ScrollToCurrentPage();
}

void CQivMain::RebuildPageList() {
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) {
            // The layout is rebuilt and the list refreshed, then RefreshSidePane refreshes the
            // block and page lists again.
            pages->UpdateLayout();
            pages->Refresh();
        }
    RefreshSidePane();
}

void CQivMain::UpdateSidePaneButtons() {
    // The page view's buttons belong to show documents only; the graph, local and collect views
    // are reached through any pane.
    if (CShowCat* cat = GetShowCat())
        if (CWsPageView* view = cat->GetPageView()) view->UpdateButtons();
    if (!m_pCat) return;
    if (auto* graph = DYNAMIC_DOWNCAST(CWsGraphView, m_pCat->GetGraphView())) graph->UpdateColorButtons();
    if (auto* local = DYNAMIC_DOWNCAST(CWsLocalView, m_pCat->GetLocalView())) local->UpdateButtons();
    // The collect view is updated only while the favourites folder exists.
    if (CQivCat::FavoritesFolderExists())
        if (auto* collect = DYNAMIC_DOWNCAST(CWsCollectView, m_pCat->GetCollectView())) collect->UpdateButtons();
}

bool CQivMain::KeepsPictureProportions() {
    return m_pControl && m_pControl->IsKeepPictureRatio();
}

bool CQivMain::UsesTransparentPictures() {
    return m_pControl && m_pControl->IsTransparentPicture();
}

void CQivMain::BeginPageRename() {
    if (CShowCat* cat = GetShowCat())
        if (CWsPageList* pages = cat->GetPageList()) pages->BeginRename();
}

// --- the symbol bar -----------------------------------------------------------------------------

namespace {

// Child, visible, left and right border; floatable, auto-hide, resizable, closable.
constexpr DWORD kSymbolBarStyle = 0x50001400;
constexpr DWORD kSymbolBarTabStyle = 32;
constexpr DWORD kSymbolBarKvoStyle = 15;

}  // namespace

BOOL CQivMain::CreateSymbolBar() {
    // Created at its default size, docked to the left and left hidden; OnToggleSymbolBar shows it.
    const CSize size = CDrawExtSymbolBar::GetDefaultSize();
    if (!m_wndSymbolBar.Create(LoadLangString(IDS_SYMBOL_TITLE), this, CRect(CPoint(0, 0), size), TRUE,
                               CDrawExtSymbolBar::kBarId, kSymbolBarStyle, kSymbolBarTabStyle, kSymbolBarKvoStyle))
        return FALSE;
    m_wndSymbolBar.EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBar(&m_wndSymbolBar);
    ShowControlBar(&m_wndSymbolBar, FALSE, FALSE, FALSE);
    return TRUE;
}

void CQivMain::OnToggleSymbolBar() {
    if (m_wndSymbolBar.IsVisible()) {
        ShowControlBar(&m_wndSymbolBar, FALSE, FALSE, FALSE);
    } else {
        // A bar not yet created is made on its first showing and placed once; later showings reuse
        // that position.
        if (!m_wndSymbolBar.IsCreated()) {
            m_wndSymbolBar.Create(this);
            // Floated near the frame's right edge where bars can float; docked otherwise.
            CRect client;
            GetClientRect(&client);
            ClientToScreen(&client);
            const CSize size = CDrawExtSymbolBar::GetDefaultSize();
            // In screen coordinates, 100 pixels in from the frame's right edge and at y 400.
            // Example: client right 1600 and default width 300 give a bar from x 1200 to 1500.
            const CRect floating(client.right - size.cx - 100, 400, client.right - 100, 400 + size.cy);
            if (!m_wndSymbolBar.FloatControlBar(floating)) {
                // Docked at its default width, which the frame could not give it while it
                // was being made.
                const CRect wanted(CPoint(0, 0), size);
                m_wndSymbolBar.DockToFrameWindow(CBRS_ALIGN_LEFT, &wanted);
            }
        }
        ShowControlBar(&m_wndSymbolBar, TRUE, FALSE, FALSE);
    }
    // Recomputes the layout after either branch, since a docked bar shown or hidden changes the
    // space left to the client.
    RecalcLayout();
    RestoreFocus();
}

void CQivMain::OnUpdateSymbolBar(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_wndSymbolBar.IsVisible());
}

// --- the side-pane host ----------------------------------------------------------------------

CQivPage* CQivMain::GetShownPage() const {
    // The page the document view shows, or null before the view exists.
    return m_pView ? m_pView->GetCurrentPage() : nullptr;
}

CWnd* CQivMain::GetControlWnd() const {
    return m_pControl;
}

CWnd* CQivMain::GetCatPaneWnd() const {
    return m_pCat;
}

// Null without a control, so callers must check.
DrawStyle* CQivMain::GetControlDrawStyle() {
    return m_pControl ? &m_pControl->GetDrawStyle() : nullptr;
}

bool CQivMain::IsTransparentPicture() const {
    return m_pControl && m_pControl->IsTransparentPicture();
}

void CQivMain::SetTransparentPicture(bool on) {
    if (m_pControl) m_pControl->SetTransparentPicture(on);
}

bool CQivMain::IsKeepPictureRatio() const {
    return m_pControl && m_pControl->IsKeepPictureRatio();
}

void CQivMain::SetKeepPictureRatio(bool on) {
    if (m_pControl) m_pControl->SetKeepPictureRatio(on);
}

void CQivMain::SetPenWidth(int width) {
    if (m_pControl) m_pControl->SetPenWidth(width);
}

void CQivMain::InsertPickedImage(const CString& path) {
    if (!m_pControl) return;
    m_pControl->SetImagePath(path);
    // The path is stored first, then the command is posted, so the control handles it after the
    // current message and reads the path from its own state.
    if (m_pControl->GetSafeHwnd()) m_pControl->PostMessage(WM_COMMAND, ID_WHITEBOARD_PICKED_IMAGE, 0);
}

std::vector<OpenFrameEntry> CQivMain::ListOpenFrames() {
    std::vector<OpenFrameEntry> entries;
    if (!m_pControl) return entries;
    // Marks the entry whose frame is the control's current frame.
    CQivMain* current = m_pControl->WaitCurrentFrame();
    auto add = [&](CQivMain* frame, UINT command, int group) {
        entries.push_back({frame->GetDocument(), command, group, frame == current});
    };
    // Group 0 is the board frame, group 1 the word frames and group 2 the show frames. Each ring
    // slot has its own command; for example, a word frame in slot 2 gets ID_WINDOW_DOCUMENT_FIRST
    // + 2. Empty slots add nothing.
    if (CQivMain* board = m_pControl->GetBoardFrame()) add(board, ID_WINDOW_DESKTOP_CAPTURE, 0);
    for (int slot = 0; slot < CTavlix50Ctrl::kRingSize; ++slot)
        if (CQivMain* word = m_pControl->GetWordFrame(slot)) add(word, ID_WINDOW_DOCUMENT_FIRST + slot, 1);
    for (int slot = 0; slot < CTavlix50Ctrl::kRingSize; ++slot)
        if (CQivMain* show = m_pControl->GetShowFrame(slot)) add(show, ID_WINDOW_SHOW_FIRST + slot, 2);
    return entries;
}
