/*
 * Builds the document frame's side pane: a header strip painted with a grip and holding a close
 * button, over a tab window whose tabs are mostly splitters. A derived OnCreate calls
 * CreateHeaderAndTabs first, which records the board-layout flag and makes the tab window. It then
 * adds its own tabs, and CreateCommonTabs appends the rest. CreateTabSplitter and every accessor
 * branch on that recorded flag. Accessors answer null when a splitter has no window yet. The
 * favourites test is kept in two file-level globals and runs at most once per process for all
 * panes.
 */
#include "control/sidepane/QivCat.h"

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/SidePaneIds.h"
#include "control/sidepane/WsBoardViews.h"
#include "control/sidepane/WsFileGrid.h"
#include "control/sidepane/WsFolderTree.h"
#include "control/sidepane/WsGraphTree.h"
#include "control/sidepane/WsPageBlockList.h"
#include "control/sidepane/WsPageList.h"
#include "control/sidepane/WsPaneViews.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNAMIC(CQivCat, CView)

BEGIN_MESSAGE_MAP(CQivCat, CView)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DRAWITEM()
ON_COMMAND(ID_VIEW_CLOSE_SIDE_PANE, OnClosePane)
END_MESSAGE_MAP()

namespace {

// The answer of the favourites test and whether it was asked.
int g_favoritesExist = 0;
int g_favoritesAsked = 0;

// A pane is asked for only once the splitter's window exists, so before creation, or after it
// failed, the accessors get null instead of calling GetPane on an uncreated splitter.
CWnd* PaneOf(const CWsSplitterWnd& splitter, int row, int col) {
    return splitter.GetSafeHwnd() ? splitter.GetPane(row, col) : nullptr;
}

}  // namespace

bool CQivCat::FavoritesFolderExists() {
    // The first call tests the program folder joined with the localised folder name and caches the
    // answer; nothing in this file resets the globals, so a folder made or removed later is not
    // noticed.
    if (!g_favoritesAsked) {
        g_favoritesAsked = 1;
        CString path;
        path.Format(L"%s\\%s", (LPCWSTR)GetProgramDir(), LoadLangString(IDS_FAVORITES_FOLDER));
        g_favoritesExist = FileExists(path) ? 1 : 0;
    }
    return g_favoritesExist != 0;
}

BOOL CQivCat::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CView::PreCreateWindow(cs)) return FALSE;
    // Children and overlapping siblings are clipped, so filling the header in OnDraw does not
    // paint over the close button or the tab window.
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return TRUE;
}

bool CQivCat::CreateHeaderAndTabs() {
    // Recorded before any splitter is made; the layout then stays fixed for the pane's life,
    // whatever board mode becomes later.
    m_bBoardLayout = IsBoardModeOf(this);
    if (!m_btnClose.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 24, 24), this,
                           ID_VIEW_CLOSE_SIDE_PANE))
        return false;
    m_btnClose.SetBitmap(IDB_PANE_CLOSE, CKvoPButton::BORDER_FLAT);
    m_btnClose.SetTooltip(LoadLangString(IDS_PANE_CLOSE));
    CRect button;
    m_btnClose.GetWindowRect(&button);
    // The button's real size decides the close slot's width and the header's height; a zero size
    // falls back to kHeaderHeight, so with the 24 by 24 rect both come out as 24.
    m_nCloseWidth = button.Width() > 0 ? button.Width() : kHeaderHeight;
    m_nHeaderHeight = button.Height() > 0 ? button.Height() : kHeaderHeight;
    // The tab window starts just below the header; OnSize gives it its real size.
    return m_wndTabs.Create(CKvoPTabWnd::STYLE_3D, CRect(0, m_nHeaderHeight, 100, 100), this, kPaneTabWndId,
                            CKvoPBaseTabWnd::LOCATION_TOP) != FALSE;
}

bool CQivCat::CreateTabSplitter(CWsSplitterWnd& splitter, UINT id, CRuntimeClass* boardView, SIZE boardSize,
                                SIZE noneSize, CRuntimeClass* top, SIZE topSize, CRuntimeClass* bottom,
                                SIZE bottomSize) {
    if (m_bBoardLayout) {
        if (!splitter.CreateStatic(&m_wndTabs, 1, 2, WS_CHILD | WS_VISIBLE, id) ||
            !splitter.CreateView(0, 0, boardView, boardSize, nullptr) ||
            !splitter.CreateView(0, 1, RUNTIME_CLASS(CWsNone), noneSize, nullptr))
            return false;
        // Called right after creation, so the empty CWsNone column starts hidden and the combined
        // view fills the tab.
        splitter.TogglePane(1);
    } else {
        // Outside the board layout, the top class goes in row 0 and the bottom in row 1; boardView
        // and the two board sizes are ignored.
        if (!splitter.CreateStatic(&m_wndTabs, 2, 1, WS_CHILD | WS_VISIBLE, id) ||
            !splitter.CreateView(0, 0, top, topSize, nullptr) ||
            !splitter.CreateView(1, 0, bottom, bottomSize, nullptr))
            return false;
    }
    // SWP_FRAMECHANGED makes the added client edge take effect at once.
    splitter.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return true;
}

bool CQivCat::CreateCommonTabs() {
    if (!m_bBoardLayout) {
        if (!m_wndFormulaTool.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1),
                                       &m_wndTabs, kFormulaToolWndId))
            return false;
        m_wndTabs.AddTab(&m_wndFormulaTool, LoadLangString(IDS_PANE_MATH), (UINT)-1, TRUE);
    }
    if (!CreateTabSplitter(m_wndDrawing, kDrawingSplitterId, RUNTIME_CLASS(CWsGraphView), CSize(100, 100),
                           CSize(100, 100), RUNTIME_CLASS(CWsGraphTree), CSize(100, 400), RUNTIME_CLASS(CWsGraphList),
                           CSize(100, 400)))
        return false;
    m_wndTabs.AddTab(&m_wndDrawing, LoadLangString(IDS_PANE_DRAWING), (UINT)-1, TRUE);
    if (FavoritesFolderExists()) {
        if (!CreateTabSplitter(m_wndFavorites, kFavoritesSplitterId, RUNTIME_CLASS(CWsCollectView), CSize(100, 300),
                               CSize(100, 150), RUNTIME_CLASS(CWsCollectTree), CSize(100, 300),
                               RUNTIME_CLASS(CWsCollectList), CSize(100, 0)))
            return false;
        // In the board layout, CWsFileTabView::CreateFileParts links its own tree and grid, so the
        // link is made here only for the bare two-row splitter.
        if (!m_bBoardLayout) LinkFolderTreeToGrid(m_wndFavorites.GetPane(0, 0), m_wndFavorites.GetPane(1, 0));
        // Taken before AddTab, so it is the index the new tab gets; when the folder is missing it
        // stays -1, and TabIsActive answers false for it.
        m_nFavoritesTab = m_wndTabs.GetTabsNum();
        m_wndTabs.AddTab(&m_wndFavorites, LoadLangString(IDS_PANE_FAVORITES), (UINT)-1, TRUE);
    }
    if (!CreateTabSplitter(m_wndLocal, kLocalSplitterId, RUNTIME_CLASS(CWsLocalView), CSize(100, 300), CSize(100, 150),
                           RUNTIME_CLASS(CWsLocalTree), CSize(100, 400), RUNTIME_CLASS(CWsLocalList), CSize(100, 0)))
        return false;
    if (!m_bBoardLayout) LinkFolderTreeToGrid(m_wndLocal.GetPane(0, 0), m_wndLocal.GetPane(1, 0));
    m_nLocalTab = m_wndTabs.GetTabsNum();
    m_wndTabs.AddTab(&m_wndLocal, LoadLangString(IDS_PANE_LOCAL), (UINT)-1, TRUE);

    for (int i = 0; i < m_wndTabs.GetTabsNum(); ++i) m_wndTabs.SetTabBkColor(i, kLookLight);
    // Tabs are appended after those of the derived OnCreate, so tab 0 is Content in CShowCat, and
    // Math (or Drawing in the board layout) in CWordCat.
    m_wndTabs.SetActiveTab(0);
    return true;
}

bool CQivCat::TabIsActive(int index) const {
    // Compares windows, not indexes: true only when the window at index is the active one. A tab
    // never added (-1) or a missing tab window gives false.
    if (index < 0 || !m_wndTabs.GetSafeHwnd()) return false;
    CWnd* tab = m_wndTabs.GetTabWnd(index);
    return tab && tab == m_wndTabs.GetActiveWnd();
}

// --- accessors: the combined views in the board layout, the bare windows otherwise -------

CWnd* CQivCat::GetGraphView() const {
    return m_bBoardLayout ? PaneOf(m_wndDrawing, 0, 0) : nullptr;
}

CWnd* CQivCat::GetGraphList() const {
    // Outside board mode, the list is row 1 of the drawing splitter; in board mode, it is the list
    // pane inside the combined view, or null if pane 0,0 is not a CWsBoardTabView.
    if (!m_bBoardLayout) return PaneOf(m_wndDrawing, 1, 0);
    auto* view = DYNAMIC_DOWNCAST(CWsBoardTabView, GetGraphView());
    return view ? view->GetListPane() : nullptr;
}

CWnd* CQivCat::GetCollectView() const {
    return m_bBoardLayout ? PaneOf(m_wndFavorites, 0, 0) : nullptr;
}

CWnd* CQivCat::GetCollectTree() const {
    // Outside board mode, the tree is the top row itself; the same pattern holds for the local
    // tree below.
    if (!m_bBoardLayout) return PaneOf(m_wndFavorites, 0, 0);
    auto* view = DYNAMIC_DOWNCAST(CWsBoardTabView, GetCollectView());
    return view ? view->GetTreePane() : nullptr;
}

CWnd* CQivCat::GetCollectList() const {
    if (!m_bBoardLayout) return PaneOf(m_wndFavorites, 1, 0);
    auto* view = DYNAMIC_DOWNCAST(CWsBoardTabView, GetCollectView());
    return view ? view->GetListPane() : nullptr;
}

CWnd* CQivCat::GetLocalView() const {
    return m_bBoardLayout ? PaneOf(m_wndLocal, 0, 0) : nullptr;
}

CWnd* CQivCat::GetLocalTree() const {
    if (!m_bBoardLayout) return PaneOf(m_wndLocal, 0, 0);
    auto* view = DYNAMIC_DOWNCAST(CWsBoardTabView, GetLocalView());
    return view ? view->GetTreePane() : nullptr;
}

CWnd* CQivCat::GetLocalList() const {
    if (!m_bBoardLayout) return PaneOf(m_wndLocal, 1, 0);
    auto* view = DYNAMIC_DOWNCAST(CWsBoardTabView, GetLocalView());
    return view ? view->GetListPane() : nullptr;
}

// --- header, layout, close ---------------------------------------------------------------

void CQivCat::OnDraw(CDC* pDC) {
    CRect header;
    GetClientRect(&header);
    // Only the header strip is painted; the tab window covers the rest, and erasing is suppressed.
    header.bottom = header.top + m_nHeaderHeight;
    pDC->FillSolidRect(&header, kLookDark);
    const int mid = (header.top + header.bottom) / 2;
    const int right = header.Width() - 2;
    CPen white(PS_SOLID, 1, kColourWhite), grey(PS_SOLID, 1, kColourGrey);
    CPen* old = pDC->SelectObject(&white);
    // With a 24-pixel header, mid is 12: white lines at rows 8, 11 and 14 and grey ones at 9, 12
    // and 15, each from x 2 to width minus 2.
    for (int dy : {-4, -1, 2}) {
        pDC->MoveTo(2, mid + dy);
        pDC->LineTo(right, mid + dy);
    }
    pDC->SelectObject(&grey);
    for (int dy : {-3, 0, 3}) {
        pDC->MoveTo(2, mid + dy);
        pDC->LineTo(right, mid + dy);
    }
    pDC->SelectObject(old);
}

BOOL CQivCat::OnEraseBkgnd(CDC*) {
    // Nothing is erased; OnDraw fills the header, and the tab window placed in OnSize covers the
    // rest.
    return TRUE;
}

void CQivCat::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // Pinned to the top-right corner: with cx 200 and a close width of 24, the button sits at x
    // 176.
    if (m_btnClose.GetSafeHwnd())
        m_btnClose.SetWindowPos(nullptr, cx - m_nCloseWidth, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // std::max keeps the height from going negative when the pane is shorter than its header.
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetWindowPos(nullptr, 0, m_nHeaderHeight, cx, std::max(0, cy - m_nHeaderHeight),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQivCat::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // The owner-drawn close button paints itself.
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CQivCat::OnClosePane() {
    // Hiding goes through the hosting frame; without one, the command does nothing.
    if (CSidePaneHost* frame = FindSidePaneHost(this)) frame->HidePanel();
}

// --- the show pane ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CShowCat, CQivCat)

BEGIN_MESSAGE_MAP(CShowCat, CQivCat)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CShowCat::OnCreate(LPCREATESTRUCT lpcs) {
    // The header and tab window must exist before any splitter is parented to m_wndTabs; returning
    // -1 cancels the window's creation.
    if (CQivCat::OnCreate(lpcs) == -1 || !CreateHeaderAndTabs()) return -1;
    // Content is added before the common tabs, so it is tab 0 of the show pane.
    if (!CreateTabSplitter(m_wndContent, kContentSplitterId, RUNTIME_CLASS(CWsPageView), CSize(100, 100),
                           CSize(100, 100), RUNTIME_CLASS(CWsPageList), CSize(100, 400),
                           RUNTIME_CLASS(CWsPageBlockList), CSize(100, 400)))
        return -1;
    m_wndTabs.AddTab(&m_wndContent, LoadLangString(IDS_PANE_CONTENT), (UINT)-1, TRUE);
    return CreateCommonTabs() ? 0 : -1;
}

CWsPageView* CShowCat::GetPageView() const {
    // Outside board mode, pane 0,0 is the bare CWsPageList, so the downcast would not match; null
    // is returned directly.
    return m_bBoardLayout ? DYNAMIC_DOWNCAST(CWsPageView, PaneOf(m_wndContent, 0, 0)) : nullptr;
}

CWsPageList* CShowCat::GetPageList() const {
    if (m_bBoardLayout) {
        CWsPageView* view = GetPageView();
        return view ? view->GetPageList() : nullptr;
    }
    return DYNAMIC_DOWNCAST(CWsPageList, PaneOf(m_wndContent, 0, 0));
}

CWsPageBlockList* CShowCat::GetBlockList() const {
    // The block list lives only in the bottom row of the two-row layout; the board layout has
    // none.
    return m_bBoardLayout ? nullptr : DYNAMIC_DOWNCAST(CWsPageBlockList, PaneOf(m_wndContent, 1, 0));
}

// --- the word pane ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWordCat, CQivCat)

BEGIN_MESSAGE_MAP(CWordCat, CQivCat)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CWordCat::OnCreate(LPCREATESTRUCT lpcs) {
    // The word pane has no Content tab, so the common tabs start at index 0.
    if (CQivCat::OnCreate(lpcs) == -1 || !CreateHeaderAndTabs()) return -1;
    return CreateCommonTabs() ? 0 : -1;
}
