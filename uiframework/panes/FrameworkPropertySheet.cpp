/*
 * Builds a tree of categories and pages beside a property sheet and keeps the tree's selection and
 * the sheet's active page in step. Callers register categories with AddTreeCategory and pages with
 * AddPageToTree, then call CreateNavigationTree once the sheet has a window; it copies the
 * recorded hierarchy into tree items whose data points back at the category or page. Tree
 * notifications arrive through WindowProc: a selection change runs OnSelectTree, and image
 * requests run OnGetDispInfo. Activation from elsewhere reaches OnActivatePage through the page's
 * OnSetActive, and m_bIsInSelectTree keeps these two paths from re-entering each other.
 */
#include "uiframework/panes/FrameworkPropertySheet.h"
#include "uiframework/panes/PropertySheetNavigationPane.h"

IMPLEMENT_DYNAMIC(CKvoPPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CKvoPPropSheetCategory, CObject)
IMPLEMENT_DYNAMIC(CKvoPPropertySheet, CPropertySheet)

CKvoPPropSheetCategory::~CKvoPPropSheetCategory() {
    // A category owns its subcategories, so deleting one frees its whole subtree; its pages are
    // only referenced and are not deleted here.
    for (CKvoPPropSheetCategory* pSub : m_lstSubCategories) delete pSub;
}

CKvoPPropertySheet::~CKvoPPropertySheet() {
    // Only top-level categories are held here; each one deletes its own subcategories in turn.
    for (CKvoPPropSheetCategory* pCategory : m_lstTreeCategories) delete pCategory;
}

CKvoPPropSheetCategory* CKvoPPropertySheet::AddTreeCategory(LPCWSTR lpszLabel, int nIconNum, int nSelectedIconNum,
                                                            CKvoPPropSheetCategory* pParentCategory) {
    // The parent pointer lets ExpandChain walk upward later; the category goes into exactly one
    // list, and that list's owner deletes it.
    auto* pCategory = new CKvoPPropSheetCategory(lpszLabel, nIconNum, nSelectedIconNum, pParentCategory);
    if (pParentCategory)
        pParentCategory->m_lstSubCategories.push_back(pCategory);
    else
        m_lstTreeCategories.push_back(pCategory);
    return pCategory;
}

void CKvoPPropertySheet::AddPageToTree(CKvoPPropSheetCategory* pCategory, CKvoPPropertyPage* pPage, int nIconNum,
                                       int nSelIconNum) {
    // Only the model is filled here; tree items are made by CreateNavigationTree, so a page added
    // after that call keeps a null m_hTreeNode.
    pPage->m_pCategory = pCategory;
    pPage->m_nIcon = nIconNum;
    pPage->m_nSelIconNum = nSelIconNum;
    if (pCategory)
        pCategory->m_lstPages.push_back(pPage);
    else
        m_lstTopPages.push_back(pPage);
    // AddPage puts the page in the sheet's own page list, which GetPageIndex consults when
    // captions are numbered.
    AddPage(pPage);
}

// Inserts the category, then its subcategories recursively, then its pages, so under each category
// the subcategories come before the pages.
void CKvoPPropertySheet::InsertCategory(CKvoPPropSheetCategory* pCategory, HTREEITEM hParent) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>((LPCWSTR)pCategory->m_strName);
    // The item data is a CObject pointer so that OnSelectTree and OnGetDispInfo can tell a page
    // from a category with dynamic_cast.
    insert.item.lParam = (LPARAM) static_cast<CObject*>(pCategory);
    // I_IMAGECALLBACK makes the tree ask for the image through TVN_GETDISPINFO each time it draws,
    // so icons follow expansion and the active page without being reset.
    insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
    pCategory->m_hTreeItem = m_wndTree.InsertItem(&insert);
    // The recursive calls need this category's handle as their parent, so m_hTreeItem must be set
    // before this loop.
    for (CKvoPPropSheetCategory* pSub : pCategory->m_lstSubCategories) InsertCategory(pSub, pCategory->m_hTreeItem);
    for (CKvoPPropertyPage* pPage : pCategory->m_lstPages) {
        CString caption;
        const int index = GetPageIndex(pPage);
        // The insert struct is reused: mask, position and callback images carry over from the
        // category item, and only parent, text and data change.
        insert.hParent = pCategory->m_hTreeItem;
        // The page title is used only with PSP_USETITLE; otherwise, or when it is empty, the
        // caption is the 1-based sheet index, e.g. index 2 shows as 3.
        caption = pPage->m_psp.pszTitle && (pPage->m_psp.dwFlags & PSP_USETITLE) ? pPage->m_psp.pszTitle : L"";
        if (caption.IsEmpty()) caption.Format(L"%d", index + 1);
        insert.item.pszText = const_cast<LPWSTR>((LPCWSTR)caption);
        insert.item.lParam = (LPARAM) static_cast<CObject*>(pPage);
        pPage->m_hTreeNode = m_wndTree.InsertItem(&insert);
    }
}

BOOL CKvoPPropertySheet::CreateNavigationTree(const CRect& rect) {
    // Needs the sheet window as the tree's parent and refuses a second tree; both cases return
    // FALSE.
    if (!m_hWnd || m_wndTree.m_hWnd) return FALSE;
    if (!m_wndTree.Create(
            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
            rect, this, IdTree))
        return FALSE;
    // Categories go in before uncategorized pages, so top-level pages follow all top-level
    // categories.
    for (CKvoPPropSheetCategory* pCategory : m_lstTreeCategories) InsertCategory(pCategory, TVI_ROOT);
    for (CKvoPPropertyPage* pPage : m_lstTopPages) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        CString caption;
        // Top-level pages are always captioned by their 1-based index, never by their title.
        caption.Format(L"%d", GetPageIndex(pPage) + 1);
        insert.item.pszText = const_cast<LPWSTR>((LPCWSTR)caption);
        insert.item.lParam = (LPARAM) static_cast<CObject*>(pPage);
        insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
        pPage->m_hTreeNode = m_wndTree.InsertItem(&insert);
    }
    return TRUE;
}

void CKvoPPropertySheet::ExpandChain(CTreeCtrl& tree, CKvoPPropSheetCategory* pCategory, UINT nCode) {
    // Walks from the category up to the root and expands or collapses each item that exists; a
    // null category does nothing.
    for (; pCategory; pCategory = pCategory->m_pParentCategory)
        if (pCategory->m_hTreeItem) tree.Expand(pCategory->m_hTreeItem, nCode);
}

void CKvoPPropertySheet::OnSelectTree() {
    HTREEITEM hItem = m_wndTree.GetSelectedItem();
    if (!hItem) return;
    // A page that is not a CKvoPPropertyPage casts to null, so the old category is then null too.
    auto* pOldPage = dynamic_cast<CKvoPPropertyPage*>(GetActivePage());
    CKvoPPropSheetCategory* pOldCategory = pOldPage ? pOldPage->m_pCategory : nullptr;
    CKvoPPropSheetCategory* pNewCategory = pOldCategory;
    m_bIsInSelectTree = TRUE;

    auto* pData = reinterpret_cast<CObject*>(m_wndTree.GetItemData(hItem));
    // Activates a page reached through a category and redraws its item so that its icon changes;
    // on failure pNewCategory stays as it was.
    auto activate = [&](CKvoPPropertyPage* pPage) {
        if (!SetActivePage(pPage)) return FALSE;
        if (pPage->m_hTreeNode) {
            CRect rect;
            if (m_wndTree.GetItemRect(pPage->m_hTreeNode, &rect, FALSE)) m_wndTree.InvalidateRect(&rect);
        }
        pNewCategory = pPage->m_pCategory;
        return TRUE;
    };

    if (auto* pPage = dynamic_cast<CKvoPPropertyPage*>(pData)) {
        if (pPage != pOldPage) {
            // When the sheet refuses the switch, the tree selection goes back to the old page's
            // item and nothing else changes.
            if (!SetActivePage(pPage)) {
                if (pOldPage && pOldPage->m_hTreeNode) m_wndTree.SelectItem(pOldPage->m_hTreeNode);
                m_bIsInSelectTree = FALSE;
                return;
            }
            // The category chain remembers the way to this page.
            if (CKvoPPropSheetCategory* pCategory = pPage->m_pCategory) {
                // E.g. choosing page P in category B under A sets B's last item to P's item and
                // A's last item to B's item, so choosing A later leads down to P.
                pCategory->m_hLastSelectedItem = hItem;
                for (CKvoPPropSheetCategory* pChild = pCategory; pChild->m_pParentCategory;
                     pChild = pChild->m_pParentCategory)
                    pChild->m_pParentCategory->m_hLastSelectedItem = pChild->m_hTreeItem;
            }
            // The old page's item is redrawn so that its icon returns to m_nIcon.
            if (pOldPage && pOldPage->m_hTreeNode) {
                CRect rect;
                if (m_wndTree.GetItemRect(pOldPage->m_hTreeNode, &rect, FALSE)) m_wndTree.InvalidateRect(&rect);
            }
            pNewCategory = pPage->m_pCategory;
        }
    } else if (auto* pCategory = dynamic_cast<CKvoPPropSheetCategory*>(pData)) {
        // Down the last selections to a page.
        CKvoPPropertyPage* pTarget = nullptr;
        // The walk stops when a remembered item is a page, when a category has nothing remembered,
        // or when the item is neither.
        for (CKvoPPropSheetCategory* pAt = pCategory; pAt && pAt->m_hLastSelectedItem && !pTarget;) {
            auto* pLast = reinterpret_cast<CObject*>(m_wndTree.GetItemData(pAt->m_hLastSelectedItem));
            pTarget = dynamic_cast<CKvoPPropertyPage*>(pLast);
            pAt = dynamic_cast<CKvoPPropSheetCategory*>(pLast);
        }
        // Without a remembered page, the first subcategory is followed down to a leaf and that
        // leaf's first page is used; if the leaf has no pages, nothing is activated.
        if (!pTarget) {
            CKvoPPropSheetCategory* pAt = pCategory;
            while (!pAt->m_lstSubCategories.empty()) pAt = pAt->m_lstSubCategories.front();
            if (!pAt->m_lstPages.empty()) pTarget = pAt->m_lstPages.front();
        }
        if (pTarget) activate(pTarget);
    }

    // The old chain is collapsed before the new one is expanded, so ancestors the two chains share
    // end up expanded.
    if (pNewCategory != pOldCategory) {
        ExpandChain(m_wndTree, pOldCategory, TVE_COLLAPSE);
        ExpandChain(m_wndTree, pNewCategory, TVE_EXPAND);
    }
    m_bIsInSelectTree = FALSE;
}

// Pages show their selected icon only while active; categories show theirs while expanded,
// whatever the selection. Items of neither kind get -1.
void CKvoPPropertySheet::OnGetDispInfo(NMTVDISPINFOW* pInfo) {
    auto* pData = reinterpret_cast<CObject*>(pInfo->item.lParam);
    int image = -1;
    if (auto* pPage = dynamic_cast<CKvoPPropertyPage*>(pData)) {
        image = pPage == GetActivePage() ? pPage->m_nSelIconNum : pPage->m_nIcon;
    } else if (auto* pCategory = dynamic_cast<CKvoPPropSheetCategory*>(pData)) {
        const UINT state = TreeView_GetItemState(m_wndTree.m_hWnd, pInfo->item.hItem, TVIS_EXPANDED);
        image = (state & TVIS_EXPANDED) ? pCategory->m_nSelectedIcon : pCategory->m_nIcon;
    }
    pInfo->item.iImage = pInfo->item.iSelectedImage = image;
}

LRESULT CKvoPPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KVO_MSG_SHOW_ACTIVE_PAGE_BUTTON)
        return KvoShowActivePageButton(m_pNavigationPane, m_nActivePageBtnIndex);
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        // Checking both the id and the window handle keeps any other child with id IdTree from
        // being taken for the tree.
        if (pHdr && pHdr->idFrom == IdTree && m_wndTree.m_hWnd && pHdr->hwndFrom == m_wndTree.m_hWnd) {
            switch (pHdr->code) {
            case TVN_SELCHANGEDW:
            case TVN_SELCHANGEDA:
                // While the flag is set, the change came from this class's own code, so it is not
                // treated as the user's choice.
                if (!m_bIsInSelectTree) OnSelectTree();
                return 0;
            case TVN_GETDISPINFOW:
            case TVN_GETDISPINFOA:
                // Only the image fields are answered, which both forms share.
                OnGetDispInfo(reinterpret_cast<NMTVDISPINFOW*>(lParam));
                return 0;
            }
        }
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

void CKvoPPropertySheet::OnActivatePage(CPropertyPage* pPage) {
    auto* page = dynamic_cast<CKvoPPropertyPage*>(pPage);
    // Returns early when OnSelectTree is already running, since that path has set the selection
    // itself.
    if (!page || !page->m_hTreeNode || !m_wndTree.m_hWnd || m_bIsInSelectTree) return;
    m_bIsInSelectTree = TRUE;
    // The flag keeps the resulting TVN_SELCHANGED from running OnSelectTree and activating the
    // page a second time.
    m_wndTree.SelectItem(page->m_hTreeNode);
    m_bIsInSelectTree = FALSE;
    // The whole tree is redrawn because both the old and the new page items change icon.
    m_wndTree.Invalidate();
}

// --- the page ------------------------------------------------------------------------------

BOOL CKvoPPropertyPage::OnSetActive() {
    // Pages placed in a sheet of another class skip the tree update.
    if (auto* sheet = dynamic_cast<CKvoPPropertySheet*>(GetParent())) sheet->OnActivatePage(this);
    return CPropertyPage::OnSetActive();
}

BOOL CKvoPPropertyPage::PreTranslateMessage(MSG* pMsg) {
    // The dialog helper gets the first chance; TRUE means the message was consumed.
    if (m_Impl.PreTranslateMessage(pMsg)) return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CKvoPPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_Impl.OnCommand(wParam, lParam)) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CKvoPPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // WM_ACTIVATE and WM_DESTROY reach the helper first and then the default handling below.
    case WM_ACTIVATE: m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam)); break;
    case WM_NCACTIVATE: {
        BOOL bActive = (BOOL)wParam;
        m_Impl.OnNcActivate(bActive);
        return CPropertyPage::WindowProc(message, bActive, lParam);
    }
    case WM_DESTROY: m_Impl.OnDestroy(); break;
    default: break;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
