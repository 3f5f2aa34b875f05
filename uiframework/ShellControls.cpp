/*
 * Shows the shell namespace as a folder tree and a folder list that follow each other. The tree
 * fills lazily: the desktop root on first paint or first tree message, and each item's children on
 * its first expansion. Every item keeps a heap record in m_infos whose folder reference and ids
 * are freed at WM_NCDESTROY or destruction. Selecting a tree item makes the linked list display
 * that folder with the list's m_bNoNotify raised. A display started on the list selects the
 * matching existing tree item with m_bSelecting raised, so neither side calls back into the other.
 * The list rebinds and re-enumerates on each display, then tells its parent with a registered
 * message.
 */
#include "uiframework/ShellControls.h"

#include "uiframework/Managers.h"

namespace {

// The desktop folder with a reference the caller releases; null on failure.
IShellFolder* Desktop() {
    IShellFolder* desktop = nullptr;
    // The out pointer is handed back only on success, so callers test for null rather than an
    // HRESULT.
    return SUCCEEDED(::SHGetDesktopFolder(&desktop)) ? desktop : nullptr;
}

bool IsEmptyPidl(LPCITEMIDLIST pidl) {
    // A null pointer and an id holding only the terminator (first cb 0) both count as empty, which
    // is the desktop.
    return !pidl || pidl->mkid.cb == 0;
}

// Binds a folder by its full id: the desktop itself for the empty id.
HRESULT BindFromDesktop(LPCITEMIDLIST pidlFQ, IShellFolder** folder) {
    *folder = nullptr;
    IShellFolder* desktop = Desktop();
    if (!desktop) return E_FAIL;
    // For the empty id the desktop reference itself goes to the caller, so it is not released
    // here; otherwise it is released after the bind, whatever the bind returned.
    if (IsEmptyPidl(pidlFQ)) {
        *folder = desktop;
        return S_OK;
    }
    const HRESULT hr = desktop->BindToObject(pidlFQ, nullptr, IID_IShellFolder, (void**)folder);
    desktop->Release();
    return hr;
}

// lParamSort is the parent item's own folder, so both records' pidlRel are relative to it and
// CompareIDs can compare them.
int CALLBACK CompareTreeItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    auto* a = (CKvoPShellItemInfo*)lParam1;
    auto* b = (CKvoPShellItemInfo*)lParam2;
    auto* folder = (IShellFolder*)lParamSort;
    if (!a || !b || !folder) return 0;
    // CompareIDs puts the ordering in the low 16 bits of its result; the short cast makes it
    // signed, so a code of 0xFFFF becomes -1 and the first item sorts first.
    return (short)HRESULT_CODE(folder->CompareIDs(0, a->pidlRel, b->pidlRel));
}

}  // namespace

CString KvoShellDisplayName(LPCITEMIDLIST pidlFQ) {
    SHFILEINFOW info{};
    // With SHGFI_PIDL the id is passed through the string parameter; a zero return means the shell
    // gave nothing.
    if (!::SHGetFileInfoW((LPCWSTR)pidlFQ, 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME)) return CString();
    return CString(info.szDisplayName);
}

// --- the tree ------------------------------------------------------------------------------

CKvoPShellTree::~CKvoPShellTree() {
    // WM_NCDESTROY usually ran this already, and the second call then finds the vector empty.
    FreeInfos();
}

BOOL CKvoPShellTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CreateEx(0, WC_TREEVIEWW, nullptr, style, rect, parent, id)) return FALSE;
    // The shell is asked for the root's items and icons only when the tree is first painted
    // or asked about its items: a tree on a hidden page costs nothing until then.
    m_bRootPending = true;
    return TRUE;
}

void CKvoPShellTree::FillRootOnce() {
    if (!m_bRootPending || !m_hWnd) return;
    // The flag is cleared before filling because PopulateRoot sends tree messages that pass
    // through WindowProc and would otherwise re-enter here.
    m_bRootPending = false;
    SHFILEINFOW info{};
    // The path only serves to get the system small-icon image list; the icon indexes from later
    // SHGetFileInfoW calls index into it.
    auto images = (HIMAGELIST)::SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    if (images) TreeView_SetImageList(m_hWnd, images, TVSIL_NORMAL);
    PopulateRoot();
}

void CKvoPShellTree::SetRelatedList(CKvoPShellList* list) {
    // The old list is unlinked first so it stops pointing at this tree; the link is kept both ways
    // and neither side owns the other.
    if (m_pRelatedList) m_pRelatedList->SetRelatedTree(nullptr);
    m_pRelatedList = list;
    if (list) list->SetRelatedTree(this);
}

CKvoPShellItemInfo* CKvoPShellTree::GetItemInfo(HTREEITEM item) const {
    if (!item || !m_hWnd) return nullptr;
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    if (!TreeView_GetItem(m_hWnd, &tv)) return nullptr;
    // lParam is the record InsertShellItem stored for the item.
    return (CKvoPShellItemInfo*)tv.lParam;
}

void CKvoPShellTree::FreeInfos() {
    for (CKvoPShellItemInfo* info : m_infos) {
        if (info->pParentFolder) info->pParentFolder->Release();
        ::CoTaskMemFree(info->pidlFQ);
        ::CoTaskMemFree(info->pidlRel);
        delete info;
    }
    m_infos.clear();
}

HTREEITEM CKvoPShellTree::InsertShellItem(HTREEITEM parent, IShellFolder* parentFolder, LPITEMIDLIST pidlFQ,
                                          LPITEMIDLIST pidlRel, bool forceChildren) {
    // The record takes both ids and joins m_infos before insertion, so FreeInfos frees it even if
    // the insert fails.
    auto* info = new CKvoPShellItemInfo;
    info->pParentFolder = parentFolder;
    if (parentFolder) parentFolder->AddRef();
    info->pidlFQ = pidlFQ;
    info->pidlRel = pidlRel;
    m_infos.push_back(info);

    // Two queries are needed: the first gives text and closed icon, the second the open icon used
    // as the selected image.
    SHFILEINFOW normal{}, open{};
    ::SHGetFileInfoW((LPCWSTR)pidlFQ, 0, &normal, sizeof normal,
                     SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    ::SHGetFileInfoW((LPCWSTR)pidlFQ, 0, &open, sizeof open,
                     SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    // The root has no parent folder, so only forceChildren decides for it; a failed attribute
    // query leaves the item without an expand button.
    bool children = forceChildren;
    if (!children && parentFolder) {
        SFGAOF attributes = SFGAO_HASSUBFOLDER | SFGAO_SHARE;
        LPCITEMIDLIST child = pidlRel;
        if (SUCCEEDED(parentFolder->GetAttributesOf(1, &child, &attributes)))
            children = (attributes & SFGAO_HASSUBFOLDER) != 0;
    }
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = normal.szDisplayName;
    insert.item.iImage = normal.iIcon;
    insert.item.iSelectedImage = open.iIcon;
    // A value of 1 shows the expand button before any child exists; children are made only when
    // the item is first expanded.
    insert.item.cChildren = children ? 1 : 0;
    insert.item.lParam = (LPARAM)info;
    return TreeView_InsertItem(m_hWnd, &insert);
}

BOOL CKvoPShellTree::PopulateRoot() {
    if (!kvoShellManager) return FALSE;
    LPITEMIDLIST desktop = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop)) || !desktop) return FALSE;
    // The desktop's id is the empty id, kept as the full id with a copy as the relative id and no
    // parent folder, so BindItemFolder binds it through BindFromDesktop.
    HTREEITEM root = InsertShellItem(nullptr, nullptr, desktop, kvoShellManager->CopyItem(desktop), true);
    if (!root) return FALSE;
    ExpandItem(root);
    return TRUE;
}

HRESULT CKvoPShellTree::BindItemFolder(const CKvoPShellItemInfo* info, IShellFolder** folder) const {
    *folder = nullptr;
    if (!info) return E_FAIL;
    // A root goes by its full id; other items bind through their parent folder with only the
    // relative id.
    if (!info->pParentFolder) return BindFromDesktop(info->pidlFQ, folder);
    return info->pParentFolder->BindToObject(info->pidlRel, nullptr, IID_IShellFolder, (void**)folder);
}

BOOL CKvoPShellTree::PopulateItem(HTREEITEM item) {
    CKvoPShellItemInfo* info = GetItemInfo(item);
    if (!info) return FALSE;
    IShellFolder* folder = nullptr;
    if (FAILED(BindItemFolder(info, &folder)) || !folder) return FALSE;
    // Redraw stays off during the bulk insert and sort so the tree does not repaint per item;
    // Invalidate repaints once afterwards.
    SendMessage(WM_SETREDRAW, FALSE);
    EnumObjects(item, folder, info->pidlFQ);
    SortChildren(item);
    SendMessage(WM_SETREDRAW, TRUE);
    folder->Release();
    Invalidate();
    return TRUE;
}

HRESULT CKvoPShellTree::EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST pidlParent) {
    if (!kvoShellManager) return E_FAIL;
    IEnumIDList* items = nullptr;
    const HRESULT hr = folder->EnumObjects(m_hWnd, m_dwFlags, &items);
    if (FAILED(hr) || !items) return FAILED(hr) ? hr : E_FAIL;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    // Next returns S_FALSE at the end; the fetched check stops on a success that delivered no
    // item.
    while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        LPITEMIDLIST full =
            AcceptChild(pidlParent, child) ? kvoShellManager->ConcatenateItem(pidlParent, child) : nullptr;
        if (full)
            InsertShellItem(parent, folder, full, child, false);
        else
            ::CoTaskMemFree(child);
        child = nullptr;
    }
    items->Release();
    // S_OK also when the folder had no children.
    return S_OK;
}

void CKvoPShellTree::SortChildren(HTREEITEM parent) {
    CKvoPShellItemInfo* info = GetItemInfo(parent);
    IShellFolder* folder = nullptr;
    // Without the parent's folder the children keep their insertion order.
    if (FAILED(BindItemFolder(info, &folder)) || !folder) return;
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = CompareTreeItems;
    sort.lParam = (LPARAM)folder;
    TreeView_SortChildrenCB(m_hWnd, &sort, FALSE);
    folder->Release();
}

void CKvoPShellTree::ExpandItem(HTREEITEM item) {
    if (!item) return;
    // Filling only an item without children keeps a repeated call from adding duplicates; the
    // TVN_ITEMEXPANDING that TreeView_Expand sends then finds children and fills nothing more.
    if (!TreeView_GetChild(m_hWnd, item)) PopulateItem(item);
    TreeView_Expand(m_hWnd, item, TVE_EXPAND);
}

std::vector<CString> CKvoPShellTree::GetChildTexts(HTREEITEM parent) const {
    std::vector<CString> texts;
    HTREEITEM item = parent ? TreeView_GetChild(m_hWnd, parent) : TreeView_GetRoot(m_hWnd);
    for (; item; item = TreeView_GetNextSibling(m_hWnd, item)) {
        wchar_t text[MAX_PATH] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = MAX_PATH;
        // Texts longer than MAX_PATH-1 characters are cut; a failed read leaves the zeroed buffer,
        // so an empty string is added.
        TreeView_GetItem(m_hWnd, &tv);
        texts.emplace_back(text);
    }
    return texts;
}

HTREEITEM CKvoPShellTree::FindChild(HTREEITEM parent, const CString& text) const {
    HTREEITEM item = parent ? TreeView_GetChild(m_hWnd, parent) : TreeView_GetRoot(m_hWnd);
    for (; item; item = TreeView_GetNextSibling(m_hWnd, item)) {
        wchar_t buffer[MAX_PATH] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = MAX_PATH;
        // The match is exact and case-sensitive; the first matching sibling wins.
        if (TreeView_GetItem(m_hWnd, &tv) && text == buffer) return item;
    }
    return nullptr;
}

BOOL CKvoPShellTree::SelectPath(LPCITEMIDLIST pidlFQ) {
    IShellFolder* desktop = Desktop();
    if (!desktop) return FALSE;
    // Depth first over the items made so far.
    std::vector<HTREEITEM> pending;
    // Only existing items are searched and nothing is filled, so a folder under a never-expanded
    // item is not found.
    for (HTREEITEM item = TreeView_GetRoot(m_hWnd); item; item = TreeView_GetNextSibling(m_hWnd, item))
        pending.push_back(item);
    HTREEITEM found = nullptr;
    while (!pending.empty() && !found) {
        // Taking the last pushed item first searches an item's children before its remaining
        // siblings.
        HTREEITEM item = pending.back();
        pending.pop_back();
        CKvoPShellItemInfo* info = GetItemInfo(item);
        // On the desktop CompareIDs compares two full ids; a result of 0 means the same item.
        if (info && desktop->CompareIDs(0, info->pidlFQ, pidlFQ) == 0) {
            found = item;
            break;
        }
        for (HTREEITEM child = TreeView_GetChild(m_hWnd, item); child; child = TreeView_GetNextSibling(m_hWnd, child))
            pending.push_back(child);
    }
    desktop->Release();
    if (!found) return FALSE;
    // HandleNotify skips TVN_SELCHANGED while this is set, so the list is not sent back to the
    // folder it came from.
    m_bSelecting = true;
    TreeView_SelectItem(m_hWnd, found);
    m_bSelecting = false;
    return TRUE;
}

BOOL CKvoPShellTree::SelectPath(LPCWSTR path) {
    IShellFolder* desktop = Desktop();
    if (!desktop) return FALSE;
    LPITEMIDLIST pidl = nullptr;
    // ParseDisplayName takes a non-const string, hence the cast; the returned id is freed after
    // the search.
    const HRESULT hr = desktop->ParseDisplayName(nullptr, nullptr, (LPWSTR)path, nullptr, &pidl, nullptr);
    desktop->Release();
    if (FAILED(hr) || !pidl) return FALSE;
    const BOOL selected = SelectPath(pidl);
    ::CoTaskMemFree(pidl);
    return selected;
}

BOOL CKvoPShellTree::HandleNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    if (!pNMHDR || pNMHDR->hwndFrom != m_hWnd) return FALSE;
    auto* tree = (NMTREEVIEWW*)pNMHDR;
    *pResult = 0;
    switch (pNMHDR->code) {
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA:
        // Children are made only when expanding an item that has none; *pResult 0 lets the
        // expansion proceed.
        if ((tree->action & TVE_EXPAND) && !TreeView_GetChild(m_hWnd, tree->itemNew.hItem))
            PopulateItem(tree->itemNew.hItem);
        return TRUE;
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        if (!m_bSelecting && m_pRelatedList) {
            if (CKvoPShellItemInfo* info = GetItemInfo(tree->itemNew.hItem)) {
                // Raising m_bNoNotify keeps the list's AfterDisplay from selecting back into this
                // tree; the old value is restored afterwards.
                const BOOL old = m_pRelatedList->m_bNoNotify;
                m_pRelatedList->m_bNoNotify = TRUE;
                m_pRelatedList->DisplayFolder(info->pidlFQ);
                m_pRelatedList->m_bNoNotify = old;
            }
        }
        return TRUE;
    default: return FALSE;
    }
}

LRESULT CKvoPShellTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Paint or any tree view message from TV_FIRST to TV_FIRST+0xFF triggers the deferred fill, so
    // item queries see the root even on a tree never painted.
    if (m_bRootPending && (message == WM_PAINT || (message >= TV_FIRST && message < TV_FIRST + 0x100))) FillRootOnce();
    if (message == WM_NCDESTROY) {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Records are freed only after the base has finished destroying the control, so no item's
        // lParam points at freed memory while the control exists.
        FreeInfos();
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- the list ------------------------------------------------------------------------------

CKvoPShellList::~CKvoPShellList() {
    ReleaseFolder();
    // Unlinks only if the tree still points at this list; SetRelatedList(nullptr) also clears this
    // list's tree pointer.
    if (m_pRelatedTree && m_pRelatedTree->GetRelatedList() == this) m_pRelatedTree->SetRelatedList(nullptr);
}

BOOL CKvoPShellList::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, WC_LISTVIEWW, nullptr, style | LVS_REPORT, rect, parent, id);
}

UINT CKvoPShellList::GetCurrentFolderChangedMessage() {
    // The static registers once per process; the same name yields the same id in every process.
    static const UINT message = ::RegisterWindowMessageW(L"KvoPShellListCurrentFolderChanged");
    return message;
}

void CKvoPShellList::ReleaseFolder() {
    if (m_psfCurFolder) m_psfCurFolder->Release();
    m_psfCurFolder = nullptr;
    ::CoTaskMemFree(m_pidlCurFQ);
    m_pidlCurFQ = nullptr;
}

HRESULT CKvoPShellList::BindFolder(LPCITEMIDLIST pidlFQ) {
    if (!kvoShellManager) return E_FAIL;
    IShellFolder* folder = nullptr;
    const HRESULT hr = BindFromDesktop(pidlFQ, &folder);
    if (FAILED(hr) || !folder) return FAILED(hr) ? hr : E_FAIL;
    // The copy is made before ReleaseFolder, so pidlFQ may be m_pidlCurFQ itself, and a failed
    // copy leaves the current folder as it was.
    LPITEMIDLIST copy =
        IsEmptyPidl(pidlFQ) ? kvoShellManager->ConcatenateItem(nullptr, nullptr) : kvoShellManager->CopyItem(pidlFQ);
    if (!copy) {
        folder->Release();
        return E_OUTOFMEMORY;
    }
    ReleaseFolder();
    m_psfCurFolder = folder;
    m_pidlCurFQ = copy;
    return S_OK;
}

HRESULT CKvoPShellList::DisplayFolder(LPCITEMIDLIST pidlFQ) {
    if (!kvoShellManager) return E_FAIL;
    HRESULT hr = BindFolder(pidlFQ);
    if (FAILED(hr)) return hr;
    // Rows go only after binding succeeds; a failed enumeration leaves the new folder current with
    // no rows and skips AfterDisplay.
    if (m_hWnd) ListView_DeleteAllItems(m_hWnd);
    SendMessage(WM_SETREDRAW, FALSE);
    hr = EnumObjects(m_psfCurFolder, m_pidlCurFQ);
    SendMessage(WM_SETREDRAW, TRUE);
    if (SUCCEEDED(hr)) AfterDisplay();
    return hr;
}

HRESULT CKvoPShellList::DisplayFolder(LPCWSTR path) {
    IShellFolder* desktop = Desktop();
    if (!desktop) return E_FAIL;
    LPITEMIDLIST pidl = nullptr;
    HRESULT hr = desktop->ParseDisplayName(nullptr, nullptr, (LPWSTR)path, nullptr, &pidl, nullptr);
    desktop->Release();
    if (FAILED(hr) || !pidl) return FAILED(hr) ? hr : E_FAIL;
    hr = DisplayFolder(pidl);
    ::CoTaskMemFree(pidl);
    return hr;
}

void CKvoPShellList::AfterDisplay() {
    // m_bNoNotify is TRUE when the tree drove this display, so the tree is not asked to reselect;
    // GetSafeHwnd skips a tree without a window.
    if (!m_bNoNotify && m_pRelatedTree && m_pRelatedTree->GetSafeHwnd()) m_pRelatedTree->SelectPath(m_pidlCurFQ);
    // SendMessage waits for the parent; lParam carries this list.
    if (CWnd* parent = GetParent()) parent->SendMessage(GetCurrentFolderChangedMessage(), 0, (LPARAM)this);
}

HRESULT CKvoPShellList::EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent) {
    IEnumIDList* items = nullptr;
    const HRESULT hr = folder->EnumObjects(m_hWnd, m_nTypes, &items);
    if (FAILED(hr) || !items) return FAILED(hr) ? hr : E_FAIL;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    // Rows are appended at indexes 0, 1, 2 in enumeration order.
    int row = 0;
    while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        LPITEMIDLIST full = kvoShellManager->ConcatenateItem(pidlParent, child);
        // A child whose full id cannot be built still gets a row, with empty text.
        CString name = full ? KvoShellDisplayName(full) : CString();
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row++;
        item.pszText = (LPWSTR)(LPCWSTR)name;
        // The list view copies the text, and both ids are freed each turn, so a row keeps nothing
        // from the shell.
        ListView_InsertItem(m_hWnd, &item);
        ::CoTaskMemFree(full);
        ::CoTaskMemFree(child);
        child = nullptr;
    }
    items->Release();
    return S_OK;
}

LRESULT CKvoPShellList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Runs after the base handles the message; the destructor's later call then finds nothing
        // to release.
        ReleaseFolder();
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
