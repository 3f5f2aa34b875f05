/*
 * Shows the shell namespace in a tree of folders and a list of one folder's contents. Each tree
 * item and list row carries a heap record that holds its parent folder and its lists, and the
 * delete notification frees it. The tree fills its root on first paint or on the first tree
 * message, and reads a folder's children when it first opens. A linked tree and list follow each
 * other's folder through window handles, with m_bSelectingPath and m_bNoNotify stopping the echo.
 * Shell context menus run one per kind at a time, and their owner-drawn messages go through a
 * static pointer while they are open.
 */
#include "uiframework/views/ShellControls.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include "uiframework/frames/Managers.h"

namespace {

// The desktop folder with a reference the caller releases; null on failure.
IShellFolder* Desktop() {
    IShellFolder* desktop = nullptr;
    return SUCCEEDED(::SHGetDesktopFolder(&desktop)) ? desktop : nullptr;
}

// Both a null list and a list whose first id has size 0 count as empty, and the empty list names
// the desktop.
bool IsEmptyPidl(LPCITEMIDLIST pidl) {
    return !pidl || pidl->mkid.cb == 0;
}

// Binds a folder by its full list: the desktop itself for the empty list.
HRESULT BindFromDesktop(LPCITEMIDLIST pidlFQ, IShellFolder** folder) {
    *folder = nullptr;
    // The caller owns the reference it gets back; on the empty list the desktop's own reference is
    // handed over as is.
    IShellFolder* desktop = Desktop();
    if (!desktop) return E_FAIL;
    if (IsEmptyPidl(pidlFQ)) {
        *folder = desktop;
        return S_OK;
    }
    const HRESULT hr = desktop->BindToObject(pidlFQ, nullptr, IID_IShellFolder, (void**)folder);
    // The bound folder holds its own reference, so the desktop can go here.
    desktop->Release();
    return hr;
}

// Binds the folder of a record: through its parent folder, else from the desktop.
HRESULT BindRecordFolder(const CKvoPShellItemInfo* info, IShellFolder** folder) {
    *folder = nullptr;
    if (!info) return E_FAIL;
    // A record without a parent folder holds a full list, which binds from the desktop; otherwise
    // pidlRel is relative to pParentFolder.
    if (!info->pParentFolder) return BindFromDesktop(info->pidlFQ, folder);
    return info->pParentFolder->BindToObject(info->pidlRel, nullptr, IID_IShellFolder, (void**)folder);
}

// A zero-filled record from the global heap; takes a reference on the folder and owns the lists.
CKvoPShellItemInfo* NewRecord(IShellFolder* parentFolder, LPITEMIDLIST pidlFQ, LPITEMIDLIST pidlRel) {
    // GPTR memory comes back zeroed. The lists are taken over, not copied; on a null result they
    // still belong to the caller.
    auto* info = (CKvoPShellItemInfo*)::GlobalAlloc(GPTR, sizeof(CKvoPShellItemInfo));
    if (!info) return nullptr;
    info->pParentFolder = parentFolder;
    if (parentFolder) parentFolder->AddRef();
    info->pidlFQ = pidlFQ;
    info->pidlRel = pidlRel;
    return info;
}

// Accepts null. Undoes NewRecord: it releases the folder reference and frees both lists with
// CoTaskMemFree, so they must come from the COM task allocator and must not be the same pointer.
void FreeRecord(CKvoPShellItemInfo* info) {
    if (!info) return;
    if (info->pParentFolder) info->pParentFolder->Release();
    ::CoTaskMemFree(info->pidlFQ);
    ::CoTaskMemFree(info->pidlRel);
    ::GlobalFree(info);
}

// The folder that holds a record's item and the item's list relative to it (the desktop
// for a record without a parent folder). False for the desktop itself.
bool ItemInFolder(const CKvoPShellItemInfo* info, IShellFolder** folder, LPCITEMIDLIST* child) {
    *folder = nullptr;
    // On true the caller releases *folder; *child is borrowed from the record and lives only as
    // long as it does.
    if (!info) return false;
    if (info->pParentFolder) {
        *folder = info->pParentFolder;
        (*folder)->AddRef();
        *child = info->pidlRel;
        return true;
    }
    // The desktop has no folder above it that holds it.
    if (IsEmptyPidl(info->pidlFQ)) return false;
    *folder = Desktop();
    *child = info->pidlFQ;
    return *folder != nullptr;
}

SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST child, SFGAOF wanted) {
    // GetAttributesOf treats the mask as in-out, so it starts as the wanted bits. A null folder or
    // a failed call reads as no attributes at all: asking a shared folder with subfolders for
    // SFGAO_HASSUBFOLDER|SFGAO_SHARE gives both bits, and a failed call gives 0.
    SFGAOF attributes = wanted;
    return folder && SUCCEEDED(folder->GetAttributesOf(1, &child, &attributes)) ? attributes : 0;
}

// lParamSort is the folder that SortChildren bound for the parent, and both records hold lists
// relative to it.
int CALLBACK CompareTreeItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    auto* a = (CKvoPShellItemInfo*)lParam1;
    auto* b = (CKvoPShellItemInfo*)lParam2;
    auto* folder = (IShellFolder*)lParamSort;
    if (!a || !b || !folder) return 0;
    // CompareIDs puts the order in the low 16 bits of the code; the short cast makes 0xFFFF into
    // -1, so the sign gives the order.
    return (short)HRESULT_CODE(folder->CompareIDs(0, a->pidlRel, b->pidlRel));
}

// The shell context menu open over a tree or over a list: its owner-drawn items are
// measured and drawn through it.
IContextMenu2* s_openTreeMenu = nullptr;
// Non-null only while a menu of that kind is being tracked; the OnContextMenu handlers refuse to
// open a second one meanwhile.
IContextMenu2* s_openListMenu = nullptr;

// The verb is an offset from the menu's first id, so callers pass command - 1: menu command 5
// becomes verb 4.
BOOL InvokeShellCommand(IContextMenu* menu, UINT verb, HWND owner) {
    CMINVOKECOMMANDINFO invoke{};
    invoke.cbSize = sizeof invoke;
    invoke.hwnd = owner;
    invoke.lpVerb = MAKEINTRESOURCEA(verb);
    invoke.nShow = SW_SHOWNORMAL;
    return SUCCEEDED(menu->InvokeCommand(&invoke));
}

// Builds the folder's context menu for the items and lets track choose from it (ids 1 to
// 0x7fff). A choice that takeDefault does not take is invoked for the owner; the answer is
// the command that ran through the shell (0 when none did).
UINT RunShellContextMenu(HWND wnd, HWND owner, IShellFolder* folder, const std::vector<LPCITEMIDLIST>& items,
                         IContextMenu2*& openRecord, const std::function<UINT(HMENU)>& track,
                         const std::function<bool(UINT command, bool isDefault)>& takeChoice) {
    // Nothing to show without a folder or items, and 0 tells the caller that no command ran.
    if (!folder || items.empty()) return 0;
    IContextMenu* menu = nullptr;
    // Every list in items must be relative to folder. The cast only fits the API's non-const array
    // parameter.
    if (FAILED(folder->GetUIObjectOf(wnd, (UINT)items.size(), const_cast<LPCITEMIDLIST*>(items.data()),
                                     IID_IContextMenu, nullptr, (void**)&menu)) ||
        !menu)
        return 0;
    UINT ran = 0;
    HMENU popup = ::CreatePopupMenu();
    // The first id is 1 so that 0 from TrackPopupMenu can mean that nothing was chosen.
    if (popup && SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 0x7fff, CMF_EXPLORE))) {
        // The pointer is published before tracking, because WindowProc must hand owner-drawn
        // messages to the menu during the modal loop. It is cleared as soon as tracking ends,
        // which lets the next menu open.
        menu->QueryInterface(IID_IContextMenu2, (void**)&openRecord);
        const UINT command = track(popup);
        if (openRecord) openRecord->Release();
        openRecord = nullptr;
        if (command) {
            // GetMenuDefaultItem gives (UINT)-1 when there is no default, which never equals a
            // chosen id from 1 to 0x7fff.
            const bool isDefault = ::GetMenuDefaultItem(popup, FALSE, 0) == command;
            // When takeChoice handles the choice, the shell is not asked and ran stays 0; ran is
            // set only when the invoke succeeded.
            if (!takeChoice(command, isDefault) && InvokeShellCommand(menu, command - 1, owner)) ran = command;
        }
    }
    // Once the menu object exists, the popup and the menu are released on every path.
    if (popup) ::DestroyMenu(popup);
    menu->Release();
    return ran;
}

// Offers a message of an open shell context menu to it; TRUE when it took it.
BOOL RouteMenuMessage(IContextMenu2* menu, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only these three messages are offered to the menu; everything else goes to the control.
    if (!menu || (message != WM_DRAWITEM && message != WM_MEASUREITEM && message != WM_INITMENUPOPUP)) return FALSE;
    if (FAILED(menu->HandleMenuMsg(message, wParam, lParam))) return FALSE;
    *result = message == WM_INITMENUPOPUP ? 0 : TRUE;
    return TRUE;
}

UINT TrackAt(HMENU menu, CPoint point, HWND owner) {
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and 0 when the menu is
    // dismissed.
    return (UINT)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
}

HWND ParentOf(HWND wnd) {
    return ::GetParent(wnd);
}

// Shows a stretch of work under the wait cursor with redrawing off.
class CBusyScope {
public:
    // The previous cursor is kept so the destructor can restore it.
    explicit CBusyScope(HWND wnd) : m_wnd(wnd), m_cursor(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {
        if (m_wnd) ::SendMessageW(m_wnd, WM_SETREDRAW, FALSE, 0);
    }
    // The destructor undoes the constructor in reverse order. Callers end the scope before
    // Invalidate so that the repaint happens with redrawing on.
    ~CBusyScope() {
        if (m_wnd) ::SendMessageW(m_wnd, WM_SETREDRAW, TRUE, 0);
        ::SetCursor(m_cursor);
    }

private:
    // May be null; then only the cursor changes.
    HWND m_wnd;
    HCURSOR m_cursor;
};

// The path and file data of an item; false when it has either not.
bool FileData(const CKvoPShellItemInfo* info, WIN32_FILE_ATTRIBUTE_DATA& data) {
    // An item the shell gives no file-system path for returns false, so its Size and Modified
    // cells stay empty.
    wchar_t path[MAX_PATH] = {};
    if (!info || !::SHGetPathFromIDListW(info->pidlFQ, path) || !path[0]) return false;
    return ::GetFileAttributesExW(path, GetFileExInfoStandard, &data) != 0;
}

CString TypeName(const CKvoPShellItemInfo* info) {
    SHFILEINFOW file{};
    // With SHGFI_PIDL the first argument is a list, cast to fit the path parameter.
    if (!info || !::SHGetFileInfoW((LPCWSTR)info->pidlFQ, 0, &file, sizeof file, SHGFI_PIDL | SHGFI_TYPENAME))
        return CString();
    return CString(file.szTypeName);
}

}  // namespace

CString KvoShellDisplayName(LPCITEMIDLIST pidlFQ) {
    SHFILEINFOW info{};
    if (!::SHGetFileInfoW((LPCWSTR)pidlFQ, 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME)) return CString();
    return CString(info.szDisplayName);
}

// --- the tree ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKvoPShellTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CKvoPShellTree, CTreeCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGW, OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_DELETEITEMW, OnDeleteItem)
ON_NOTIFY_REFLECT(TVN_DELETEITEMA, OnDeleteItem)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CKvoPShellTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // PreSubclassWindow also runs during Create. The flag makes it skip SetUp there, so SetUp runs
    // once, from OnCreate.
    m_bCreating = TRUE;
    const BOOL created = CTreeCtrl::Create(style, rect, parent, id);
    m_bCreating = FALSE;
    return created;
}

void CKvoPShellTree::SetUp() {
    // The shell is asked for the root's items and icons only when the tree is first painted
    // or asked about its items: a tree on a hidden page costs nothing until then.
    m_bRootPending = true;
}

int CKvoPShellTree::OnCreate(LPCREATESTRUCT) {
    // Default runs the control's own WM_CREATE, and creation fails without a shell manager.
    if (Default() == -1 || !kvoShellManager) return -1;
    SetUp();
    return 0;
}

void CKvoPShellTree::PreSubclassWindow() {
    CTreeCtrl::PreSubclassWindow();
    if (!m_bCreating) SetUp();
}

void CKvoPShellTree::FillRootOnce() {
    // Runs at most once per pending fill; Refresh clears the same flag.
    if (!m_bRootPending || !m_hWnd) return;
    m_bRootPending = false;
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    SHFILEINFOW info{};
    // Asking about any existing path with SHGFI_SYSICONINDEX returns the system small-icon list,
    // and the indices from OnGetItemIcon point into it.
    auto images = (HIMAGELIST)::SHGetFileInfoW(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    if (images) SetImageList(images, TVSIL_NORMAL);
    Refresh();
}

void CKvoPShellTree::Refresh() {
    // The flag is cleared first so that the tree messages below do not start a second fill through
    // WindowProc.
    m_bRootPending = false;
    // Each deletion sends TVN_DELETEITEM, and OnDeleteItem frees the item's record.
    DeleteAllItems();
    FillRootItem();
    SendMessage(TVM_SETSCROLLTIME, 100);
}

void CKvoPShellTree::SetRelatedList(CKvoPShellList* list) {
    if (CKvoPShellList* old = GetRelatedList()) old->SetRelatedTree(nullptr);
    m_hwndRelatedList = list ? list->GetSafeHwnd() : nullptr;
    if (list) list->SetRelatedTree(this);
}

CKvoPShellList* CKvoPShellTree::GetRelatedList() const {
    return dynamic_cast<CKvoPShellList*>(FromHandlePermanent(m_hwndRelatedList));
}

CKvoPShellItemInfo* CKvoPShellTree::GetItemInfo(HTREEITEM item) const {
    if (!item || !m_hWnd) return nullptr;
    return (CKvoPShellItemInfo*)GetItemData(item);
}

CString CKvoPShellTree::OnGetItemText(CKvoPShellItemInfo* info) {
    const CString name = info ? KvoShellDisplayName(info->pidlFQ) : CString();
    return name.IsEmpty() ? CString(L"???") : name;
}

int CKvoPShellTree::OnGetItemIcon(CKvoPShellItemInfo* info, BOOL bSelected) {
    if (!info) return -1;
    SHFILEINFOW file{};
    // The selected image asks for the open icon; the normal image adds the shortcut overlay.
    const UINT flags =
        SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (bSelected ? SHGFI_OPENICON : SHGFI_LINKOVERLAY);
    if (!::SHGetFileInfoW((LPCWSTR)info->pidlFQ, 0, &file, sizeof file, flags)) return -1;
    return file.iIcon;
}

HTREEITEM CKvoPShellTree::InsertShellItem(HTREEITEM parent, IShellFolder* parentFolder, LPITEMIDLIST pidlFQ,
                                          LPITEMIDLIST pidlRel, bool forceChildren) {
    // When the record fails, ownership of the lists never passed, so they are freed here.
    CKvoPShellItemInfo* info = NewRecord(parentFolder, pidlFQ, pidlRel);
    if (!info) {
        ::CoTaskMemFree(pidlFQ);
        ::CoTaskMemFree(pidlRel);
        return nullptr;
    }
    // The root has no parent folder, so it gets no attributes and depends on forceChildren for its
    // button.
    const SFGAOF attributes = Attributes(parentFolder, pidlRel, SFGAO_HASSUBFOLDER | SFGAO_SHARE);
    const CString text = OnGetItemText(info);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    // The control copies the text during InsertItem, so text only has to outlive that call.
    insert.item.pszText = (LPWSTR)(LPCWSTR)text;
    insert.item.iImage = OnGetItemIcon(info, FALSE);
    insert.item.iSelectedImage = OnGetItemIcon(info, TRUE);
    // A 1 shows an expand button before any children are read; GetChildItems sets 0 later if the
    // folder turns out empty.
    insert.item.cChildren = forceChildren || (attributes & SFGAO_HASSUBFOLDER) ? 1 : 0;
    insert.item.lParam = (LPARAM)info;
    if (attributes & SFGAO_SHARE) {
        insert.item.mask |= TVIF_STATE;
        insert.item.state = INDEXTOOVERLAYMASK(1);
        insert.item.stateMask = TVIS_OVERLAYMASK;
    }
    HTREEITEM item = InsertItem(&insert);
    // An item that was never inserted gets no delete notification, so its record is freed here.
    if (!item) FreeRecord(info);
    return item;
}

void CKvoPShellTree::FillRootItem() {
    if (!kvoShellManager) return;
    LPITEMIDLIST desktop = nullptr;
    // The desktop's list is the empty list, so the root record is the desktop and binds as the
    // desktop itself.
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop)) || !desktop) return;
    // The record frees both lists separately, so pidlRel gets its own copy instead of a second
    // pointer to the same list.
    HTREEITEM root = InsertShellItem(nullptr, nullptr, desktop, kvoShellManager->CopyItem(desktop), true);
    if (root) ExpandItem(root);
}

HRESULT CKvoPShellTree::BindItemFolder(const CKvoPShellItemInfo* info, IShellFolder** folder) const {
    return BindRecordFolder(info, folder);
}

BOOL CKvoPShellTree::GetChildItems(HTREEITEM item) {
    CKvoPShellItemInfo* info = GetItemInfo(item);
    IShellFolder* folder = nullptr;
    // The desktop root binds to the desktop; any other item binds through its parent folder. A
    // null info fails here, so info is set below.
    if (FAILED(BindItemFolder(info, &folder)) || !folder) return FALSE;
    {
        CBusyScope busy(m_hWnd);
        EnumObjects(item, folder, info->pidlFQ);
        SortChildren(item);
    }
    folder->Release();
    // A folder that listed no children loses its expand button.
    if (!GetChildItem(item)) {
        TVITEMW tv{};
        tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
        tv.hItem = item;
        tv.cChildren = 0;
        SetItem(&tv);
    }
    Invalidate();
    return TRUE;
}

HRESULT CKvoPShellTree::EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST pidlParent) {
    if (!kvoShellManager) return E_FAIL;
    IEnumIDList* items = nullptr;
    // m_dwFlags chooses which kinds of items the folder lists.
    const HRESULT hr = folder->EnumObjects(m_hWnd, m_dwFlags, &items);
    // A success code without an enumerator is turned into E_FAIL.
    if (FAILED(hr) || !items) return FAILED(hr) ? hr : E_FAIL;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    // Fetches one item per call and stops at the end of the list or on any failure.
    while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        // The full list is the parent's list plus the child. A child that AcceptChild refuses, or
        // whose join fails, is freed and skipped; otherwise InsertShellItem owns both lists.
        LPITEMIDLIST full =
            AcceptChild(pidlParent, child) ? kvoShellManager->ConcatenateItem(pidlParent, child) : nullptr;
        if (full)
            InsertShellItem(parent, folder, full, child, false);
        else
            ::CoTaskMemFree(child);
        child = nullptr;
    }
    items->Release();
    return S_OK;
}

void CKvoPShellTree::SortChildren(HTREEITEM parent) {
    IShellFolder* folder = nullptr;
    // CompareIDs has to be asked of the folder that holds the children, so the parent's folder is
    // bound again here.
    if (FAILED(BindItemFolder(GetItemInfo(parent), &folder)) || !folder) return;
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = CompareTreeItems;
    sort.lParam = (LPARAM)folder;
    // SortChildrenCB passes each child's item data, which is its record, to CompareTreeItems.
    SortChildrenCB(&sort);
    folder->Release();
}

void CKvoPShellTree::ExpandItem(HTREEITEM item) {
    if (!item) return;
    // Children are read only when none exist, that is, on the first open or after a collapse
    // reset.
    if (!GetChildItem(item)) GetChildItems(item);
    Expand(item, TVE_EXPAND);
}

std::vector<CString> CKvoPShellTree::GetChildTexts(HTREEITEM parent) const {
    std::vector<CString> texts;
    HTREEITEM item = parent ? GetChildItem(parent) : GetRootItem();
    for (; item; item = GetNextSiblingItem(item)) texts.push_back(GetItemText(item));
    return texts;
}

// Compares shown text with an exact, case-sensitive match, returns the first match, and searches
// the top level when parent is null.
HTREEITEM CKvoPShellTree::FindChild(HTREEITEM parent, const CString& text) const {
    HTREEITEM item = parent ? GetChildItem(parent) : GetRootItem();
    for (; item; item = GetNextSiblingItem(item))
        if (GetItemText(item) == text) return item;
    return nullptr;
}

void CKvoPShellTree::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* tree = (NMTREEVIEWW*)pNMHDR;
    HTREEITEM item = tree->itemNew.hItem;
    *pResult = 0;
    // On an open, the children are read if they are missing; a result of 0 lets the expansion go
    // ahead.
    if (tree->action & TVE_EXPAND) {
        if (!GetChildItem(item)) GetChildItems(item);
        return;
    }
    if ((tree->action & 0x0003) != TVE_COLLAPSE) return;  // the action bits, without flags
    // A selection inside the branch moves to the branch; the branch is read again when it
    // next opens.
    for (HTREEITEM at = GetSelectedItem(); at; at = GetParentItem(at)) {
        if (at == item) {
            SelectItem(item);
            break;
        }
    }
    // TVE_COLLAPSERESET deletes the children, which frees their records, so the next open
    // enumerates the folder again.
    Expand(item, TVE_COLLAPSE | TVE_COLLAPSERESET);
}

void CKvoPShellTree::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
    // The old item's data is its record; FreeRecord accepts null.
    FreeRecord((CKvoPShellItemInfo*)((NMTREEVIEWW*)pNMHDR)->itemOld.lParam);
    *pResult = 0;
}

void CKvoPShellTree::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // SelectPath sets the flag while it follows the list, so the list is not told to show the same
    // folder back.
    if (m_bSelectingPath) return;
    CKvoPShellList* list = GetRelatedList();
    CKvoPShellItemInfo* info = GetItemInfo(((NMTREEVIEWW*)pNMHDR)->itemNew.hItem);
    if (!list || !info) return;
    // m_bNoNotify keeps the list's AfterDisplay from calling SelectPath on this tree again; the
    // old value is put back afterwards.
    const BOOL old = list->m_bNoNotify;
    list->m_bNoNotify = TRUE;
    list->DisplayFolder(info);
    list->m_bNoNotify = old;
}

BOOL CKvoPShellTree::SelectPath(LPCITEMIDLIST pidlFQ) {
    if (!kvoShellManager || !pidlFQ || !m_hWnd) return FALSE;
    // A pending root is filled first, so there is something to walk.
    FillRootOnce();
    // The way from the outermost folder below the desktop down to the folder.
    std::vector<LPITEMIDLIST> chain;
    // chain[0] is a copy of the target, and each later entry is the parent of the one before it.
    // The loop stops at the first GetParentItem result of 0 or less, and any parent it gave then
    // is freed.
    chain.push_back(kvoShellManager->CopyItem(pidlFQ));
    for (;;) {
        LPITEMIDLIST parent = nullptr;
        if (kvoShellManager->GetParentItem(chain.back(), parent) <= 0) {
            kvoShellManager->FreeItem(parent);
            break;
        }
        chain.push_back(parent);
    }
    // An empty target is the desktop: the chain empties, step stays 0, and the root itself is
    // selected.
    if (IsEmptyPidl(chain.front())) {
        kvoShellManager->FreeItem(chain.front());
        chain.clear();
    }
    HTREEITEM item = GetRootItem();
    // step counts the chain entries still to match. The loop decrements it before use, so matching
    // runs from the back of the chain to chain[0].
    size_t step = chain.size();
    // A root that is not the desktop stands for the step of its own folder.
    if (CKvoPShellItemInfo* root = GetItemInfo(item); root && !IsEmptyPidl(root->pidlFQ)) {
        const CString rootName = KvoShellDisplayName(root->pidlFQ);
        const UINT depth = CKvoPShellManager::GetItemCount(root->pidlFQ);
        // For a root two items deep and a chain of 4 entries, step is 4 - 2 = 2, so chain[2] must
        // carry the root's name and the loop then matches chain[1] and chain[0]. A root deeper
        // than the chain gives step 5, which is past the chain, so nothing is selected.
        step = depth <= chain.size() ? chain.size() - depth : chain.size() + 1;
        if (step > chain.size() || KvoShellDisplayName(chain[step]) != rootName) item = nullptr;
    }
    BOOL selected = FALSE;
    {
        CBusyScope busy(m_hWnd);
        // Each level reads its children if needed and takes the first child whose display name
        // matches; a level with no match ends the walk with nothing selected.
        while (item && step-- > 0) {
            if (!GetChildItem(item)) GetChildItems(item);
            const CString name = KvoShellDisplayName(chain[step]);
            HTREEITEM next = nullptr;
            for (HTREEITEM child = GetChildItem(item); child && !next; child = GetNextSiblingItem(child)) {
                CKvoPShellItemInfo* info = GetItemInfo(child);
                if (info && KvoShellDisplayName(info->pidlFQ) == name) next = child;
            }
            item = next;
        }
        if (item) {
            // The flag keeps OnSelChanged from sending the list back to the folder it is already
            // showing. Reading the children fixes the item's expand button, and EnsureVisible
            // opens its ancestors and scrolls it into view.
            m_bSelectingPath = TRUE;
            SelectItem(item);
            if (!GetChildItem(item)) GetChildItems(item);
            TreeView_EnsureVisible(m_hWnd, item);
            m_bSelectingPath = FALSE;
            selected = TRUE;
        }
    }
    // Frees every list in the chain, including the copy at the front.
    for (LPITEMIDLIST pidl : chain) kvoShellManager->FreeItem(pidl);
    return selected;
}

BOOL CKvoPShellTree::SelectPath(LPCWSTR path) {
    if (!kvoShellManager || !path) return FALSE;
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(kvoShellManager->ItemFromPath(path, pidl)) || !pidl) return FALSE;
    const BOOL selected = SelectPath(pidl);
    kvoShellManager->FreeItem(pidl);
    return selected;
}

void CKvoPShellTree::OnRButtonDown(UINT, CPoint point) {
    // The item under the pointer becomes the one the context menu is about.
    SetFocus();
    // Selecting the item also makes a linked list show it, through OnSelChanged.
    if (HTREEITEM item = HitTest(point)) SelectItem(item);
}

UINT CKvoPShellTree::TrackShellMenu(HMENU menu, CPoint point) {
    return TrackAt(menu, point, m_hWnd);
}

void CKvoPShellTree::OnContextMenu(CWnd*, CPoint point) {
    // A set pointer means a tree menu is already being tracked.
    if (!m_bContextMenu || s_openTreeMenu) return;
    HTREEITEM item = nullptr;
    // (-1, -1) comes from the keyboard; the menu then opens at the bottom-left of the selected
    // item's text.
    if (point.x == -1 && point.y == -1) {
        item = GetSelectedItem();
        CRect rect;
        if (!item || !GetItemRect(item, &rect, TRUE)) return;
        point = CPoint(rect.left, rect.bottom);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        // HitTest works in client coordinates, while the message carries screen coordinates.
        item = HitTest(client);
    }
    IShellFolder* folder = nullptr;
    LPCITEMIDLIST child = nullptr;
    // The desktop root has no containing folder, so it gets no menu.
    if (!item || !ItemInFolder(GetItemInfo(item), &folder, &child)) return;
    // Shell commands run for the parent window, and that window gets the after-command message
    // with the command id in wParam.
    HWND owner = ParentOf(m_hWnd);
    const UINT ran = RunShellContextMenu(
        m_hWnd, owner, folder, {child}, s_openTreeMenu, [&](HMENU menu) { return TrackShellMenu(menu, point); },
        [&](UINT, bool isDefault) {
            // The default command of a folder opens it here.
            if (!isDefault || !(Attributes(folder, child, SFGAO_FOLDER) & SFGAO_FOLDER)) return false;
            SelectItem(item);
            return true;
        });
    // Releases the reference that ItemInFolder took.
    folder->Release();
    // The command may have destroyed the owner, so it is checked before the message is sent.
    if (ran && ::IsWindow(owner)) ::SendMessageW(owner, CKvoPShellList::GetAfterShellCommandMessage(), ran, 0);
    if (m_hWnd) SetFocus();
}

LRESULT CKvoPShellTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_PAINT and any tree-control message in the TV_FIRST range fill a pending root, so code
    // asking about items before the first paint still finds it.
    if (m_bRootPending && (message == WM_PAINT || (message >= TV_FIRST && message < TV_FIRST + 0x100))) FillRootOnce();
    LRESULT result = 0;
    // While a tree menu is open, its owner-drawn messages reach it before the control sees them.
    if (RouteMenuMessage(s_openTreeMenu, message, wParam, lParam, &result)) return result;
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

void CKvoPShellTree::OnDestroy() {
    // Both links are dropped so the list no longer reaches a destroyed tree.
    if (CKvoPShellList* list = GetRelatedList()) list->SetRelatedTree(nullptr);
    m_hwndRelatedList = nullptr;
    // The records go with their items while the parent can still hand their notifications back.
    m_bRootPending = false;
    DeleteAllItems();
    Default();
}

// --- the list ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKvoPShellList, CKvoPListCtrl)

BEGIN_MESSAGE_MAP(CKvoPShellList, CKvoPListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnDeleteItem)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
ON_NOTIFY_REFLECT(NM_RETURN, OnReturn)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvoPShellList::~CKvoPShellList() {
    // ReleaseFolder nulls what it frees, so running it again after OnDestroy does nothing.
    ReleaseFolder();
}

UINT CKvoPShellList::GetCurrentFolderChangedMessage() {
    // Registered once per process; every window that registers the same string gets the same id.
    // The parent receives it after each new folder is shown.
    static const UINT message = ::RegisterWindowMessageW(L"KvoPM_CHANGE_CURRENT_FOLDER");
    return message;
}

UINT CKvoPShellList::GetAfterShellCommandMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"KvoPM_ON_AFTER_SHELL_COMMAND");
    return message;
}

CKvoPShellTree* CKvoPShellList::GetRelatedTree() const {
    return dynamic_cast<CKvoPShellTree*>(FromHandlePermanent(m_hwndRelatedTree));
}

void CKvoPShellList::SetUp() {
    // LVS_SHAREIMAGELISTS stops the control from destroying the system image lists along with
    // itself.
    ModifyStyle(0, LVS_SHAREIMAGELISTS);
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    SHFILEINFOW info{};
    if (auto large = (HIMAGELIST)::SHGetFileInfoW(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX))
        SetImageList(large, LVSIL_NORMAL);
    if (auto small = (HIMAGELIST)::SHGetFileInfoW(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        SetImageList(small, LVSIL_SMALL);
    InitColumns();
    // A zeroed record has no parent folder and a null list, which BindFolder treats as the
    // desktop. It copies what it needs, so a record on the stack is enough.
    if (!m_psfCurFolder) {
        CKvoPShellItemInfo desktop{};
        DisplayFolder(&desktop);
    }
}

int CKvoPShellList::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPListCtrl::OnCreate(lpcs) == -1 || !kvoShellManager) return -1;
    SetUp();
    return 0;
}

void CKvoPShellList::PreSubclassWindow() {
    // SetUp runs here only for a window subclassed after its creation; a window being created gets
    // SetUp from OnCreate.
    const BOOL creating = m_bCreating;
    CKvoPListCtrl::PreSubclassWindow();
    if (!creating && kvoShellManager) SetUp();
}

void CKvoPShellList::InitColumns() {
    struct Column {
        const wchar_t* name;
        int format;
    };
    static const Column columns[] = {
        {L"Name", LVCFMT_LEFT}, {L"Size", LVCFMT_RIGHT}, {L"Type", LVCFMT_LEFT}, {L"Modified", LVCFMT_LEFT}};
    // Each column is 100 wide with subitem i. OnGetItemText and OnCompareItems depend on this
    // order: 0 name, 1 size, 2 type, 3 modified.
    for (int i = 0; i < (int)std::size(columns); ++i) InsertColumn(i, columns[i].name, columns[i].format, 100, i);
}

void CKvoPShellList::ReleaseFolder() {
    if (m_psfCurFolder) m_psfCurFolder->Release();
    m_psfCurFolder = nullptr;
    ::CoTaskMemFree(m_pidlCurFQ);
    m_pidlCurFQ = nullptr;
}

HRESULT CKvoPShellList::BindFolder(const CKvoPShellItemInfo* info) {
    if (!kvoShellManager) return E_FAIL;
    IShellFolder* folder = nullptr;
    const HRESULT hr = BindRecordFolder(info, &folder);
    // The old folder is released only after the new one has bound, so a failure leaves the current
    // folder as it was.
    if (FAILED(hr) || !folder) return FAILED(hr) ? hr : E_FAIL;
    // The empty case builds its own list through ConcatenateItem instead of copying null.
    LPITEMIDLIST copy = IsEmptyPidl(info->pidlFQ) ? kvoShellManager->ConcatenateItem(nullptr, nullptr)
                                                  : kvoShellManager->CopyItem(info->pidlFQ);
    if (!copy) {
        folder->Release();
        return E_OUTOFMEMORY;
    }
    ReleaseFolder();
    m_psfCurFolder = folder;
    m_pidlCurFQ = copy;
    // Only a record with no parent and an empty list marks the desktop.
    m_bIsDesktop = !info->pParentFolder && IsEmptyPidl(info->pidlFQ);
    return S_OK;
}

// With a null info the current folder is listed again, without binding again and without
// AfterDisplay.
HRESULT CKvoPShellList::DisplayFolder(CKvoPShellItemInfo* info) {
    if (!kvoShellManager) return E_FAIL;
    HRESULT hr = S_OK;
    // The record may belong to a row of this list: it is read before the rows go.
    if (info && FAILED(hr = BindFolder(info))) return hr;
    // Deleting the rows frees their records, which may include the record passed in.
    if (m_hWnd) DeleteAllItems();
    if (m_psfCurFolder && m_hWnd) {
        {
            CBusyScope busy(m_hWnd);
            hr = EnumObjects(m_psfCurFolder, m_pidlCurFQ);
            // Rows are sorted by column 0 only in report view.
            if (SUCCEEDED(hr) && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT) Sort(0, TRUE);
        }
        Invalidate();
    }
    if (info && SUCCEEDED(hr)) AfterDisplay();
    return hr;
}

HRESULT CKvoPShellList::DisplayFolder(LPCWSTR path) {
    if (!kvoShellManager || !path) return E_FAIL;
    LPITEMIDLIST pidl = nullptr;
    HRESULT hr = kvoShellManager->ItemFromPath(path, pidl);
    if (FAILED(hr) || !pidl) return FAILED(hr) ? hr : E_FAIL;
    IShellFolder* desktop = Desktop();
    // The desktop is the parent and the same list serves as both lists. This is allowed because
    // BindFolder only reads the record and this record on the stack is never freed.
    CKvoPShellItemInfo info{desktop, pidl, pidl};
    hr = DisplayFolder(&info);
    if (desktop) desktop->Release();
    kvoShellManager->FreeItem(pidl);
    return hr;
}

HRESULT CKvoPShellList::DisplayParentFolder() {
    if (!kvoShellManager || !m_pidlCurFQ) return E_FAIL;
    LPITEMIDLIST parent = nullptr;
    // A negative result or no parent fails without changing the folder.
    if (kvoShellManager->GetParentItem(m_pidlCurFQ, parent) < 0 || !parent) return E_FAIL;
    // An empty parent is the desktop: a record with no parent folder binds the desktop itself and
    // sets m_bIsDesktop. Any other parent binds from the desktop.
    IShellFolder* desktop = IsEmptyPidl(parent) ? nullptr : Desktop();
    CKvoPShellItemInfo info{desktop, parent, parent};
    const HRESULT hr = DisplayFolder(&info);
    if (desktop) desktop->Release();
    kvoShellManager->FreeItem(parent);
    return hr;
}

BOOL CKvoPShellList::GetCurrentFolder(CString& path) const {
    wchar_t buffer[MAX_PATH] = {};
    // Only folders with a file-system path give one; other folders return FALSE.
    if (!m_pidlCurFQ || !::SHGetPathFromIDListW(m_pidlCurFQ, buffer) || !buffer[0]) return FALSE;
    path = buffer;
    return TRUE;
}

void CKvoPShellList::AfterDisplay() {
    // The tree follows the list unless the change came from the tree. The parent is told in both
    // cases.
    if (!m_bNoNotify)
        if (CKvoPShellTree* tree = GetRelatedTree()) tree->SelectPath(m_pidlCurFQ);
    if (CWnd* parent = GetParent()) parent->SendMessage(GetCurrentFolderChangedMessage(), 0, 0);
}

HRESULT CKvoPShellList::EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent) {
    if (!kvoShellManager) return E_FAIL;
    IEnumIDList* items = nullptr;
    // m_nTypes chooses which kinds of items the folder lists.
    const HRESULT hr = folder->EnumObjects(m_hWnd, m_nTypes, &items);
    if (FAILED(hr) || !items) return FAILED(hr) ? hr : E_FAIL;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        LPITEMIDLIST full = kvoShellManager->ConcatenateItem(pidlParent, child);
        // Each record takes its own reference on the folder and owns both lists.
        CKvoPShellItemInfo* info = full ? NewRecord(folder, full, child) : nullptr;
        if (!info) {
            ::CoTaskMemFree(full);
            ::CoTaskMemFree(child);
            // A row that cannot be built frees both lists; CoTaskMemFree accepts null.
            continue;
        }
        const SFGAOF attributes = Attributes(folder, child, SFGAO_SHARE | SFGAO_GHOSTED);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        // Rows are appended with empty text, and all texts are filled once enumeration has
        // finished.
        item.iItem = GetItemCount();
        item.pszText = (LPWSTR)L"";
        item.iImage = OnGetItemIcon(item.iItem, info);
        item.lParam = (LPARAM)info;
        // The mask names both bits, so a row without share or ghost attributes has them cleared.
        item.stateMask = LVIS_OVERLAYMASK | LVIS_CUT;
        if (attributes & SFGAO_SHARE) item.state |= INDEXTOOVERLAYMASK(1);
        if (attributes & SFGAO_GHOSTED) item.state |= LVIS_CUT;
        // A row that failed to insert gets no LVN_DELETEITEM, so its record is freed here.
        if (InsertItem(&item) < 0) FreeRecord(info);
        child = nullptr;
    }
    items->Release();
    // In report view every header column is filled, for example 4 texts per row with 4 headers;
    // other views fill only the name.
    const int columns = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT && GetHeaderCtrl().m_hWnd
                            ? std::max(1, Header_GetItemCount(GetHeaderCtrl().m_hWnd))
                            : 1;
    for (int row = 0; row < GetItemCount(); ++row)
        for (int column = 0; column < columns; ++column)
            SetItemText(row, column, OnGetItemText(row, column, GetItemInfo(row)));
    return S_OK;
}

CString CKvoPShellList::OnGetItemText(int, int iColumn, CKvoPShellItemInfo* info) {
    if (!info) return CString();
    switch (iColumn) {
    case 0: return KvoShellDisplayName(info->pidlFQ);
    case 2: return TypeName(info);
    case 1:
    case 3: {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        // Size and Modified both need file data, and folders get a date but no size.
        if (!FileData(info, data)) return CString();
        CString text;
        if (iColumn == 3)
            OnFormatFileDate(data.ftLastWriteTime, text);
        else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            OnFormatFileSize(((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow, text);
        return text;
    }
    default: return CString();
    }
}

int CKvoPShellList::OnGetItemIcon(int, CKvoPShellItemInfo* info) {
    if (!info) return -1;
    SHFILEINFOW file{};
    if (!::SHGetFileInfoW((LPCWSTR)info->pidlFQ, 0, &file, sizeof file,
                          SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY))
        return -1;
    return file.iIcon;
}

void CKvoPShellList::OnFormatFileSize(ULONGLONG lFileSize, CString& str) {
    // Whole kilobytes rounded up: 1 to 1024 bytes make 1 KB.
    const ULONGLONG kilobytes = lFileSize / 1024 + (lFileSize % 1024 ? 1 : 0);
    wchar_t number[32] = {};
    swprintf(number, 32, L"%llu", kilobytes);
    wchar_t formatted[64] = {};
    CString text = number;
    // The number gets the locale's grouping and decimals, with the user's overrides ignored. If
    // formatting fails, the plain digits stay.
    if (::GetNumberFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, number, nullptr, formatted, 64) > 0) {
        text = formatted;
        wchar_t decimal[8] = {};
        if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, decimal, 8) > 0 &&
            decimal[0]) {
            // Removes the decimal part at the last decimal separator, so "1,234.00" becomes
            // "1,234"; it does so only when the whole separator string matches at that spot.
            const int at = text.ReverseFind(decimal[0]);
            if (at >= 0 && text.Mid(at, (int)wcslen(decimal)) == decimal) text = text.Left(at);
        }
    }
    str = text + L" KB";
}

void CKvoPShellList::OnFormatFileDate(const FILETIME& time, CString& str) {
    FILETIME local{};
    SYSTEMTIME system{};
    str.Empty();
    // Converts UTC to local time and then to fields; if either step fails the text stays empty.
    if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToSystemTime(&local, &system)) return;
    wchar_t date[64] = {}, clock[64] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &system, nullptr, date, 64);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &system, nullptr, clock, 64);
    str.Format(L"%s %s", date, clock);
}

// Returns a negative value, 0 or a positive value when a sorts before, equal to or after b.
int CKvoPShellList::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) {
    auto* a = (CKvoPShellItemInfo*)lParam1;
    auto* b = (CKvoPShellItemInfo*)lParam2;
    if (!a || !b) return 0;
    switch (iColumn) {
    case 0: {
        // Rows of one list share a folder, so a's folder orders both names. A failed compare
        // counts as equal.
        if (!a->pParentFolder) return 0;
        const HRESULT hr = a->pParentFolder->CompareIDs(0, a->pidlRel, b->pidlRel);
        return FAILED(hr) ? 0 : (short)HRESULT_CODE(hr);
    }
    case 2: {
        const CString typeA = TypeName(a), typeB = TypeName(b);
        // An empty type name counts as equal to anything.
        if (typeA.IsEmpty() || typeB.IsEmpty()) return 0;
        return typeA.CompareNoCase(typeB);
    }
    case 1:
    case 3: {
        WIN32_FILE_ATTRIBUTE_DATA dataA{}, dataB{};
        // An item without file data sorts ahead of one that has it.
        if (!FileData(a, dataA)) return -1;
        if (!FileData(b, dataB)) return 1;
        if (iColumn == 1) {
            const ULONGLONG sizeA = ((ULONGLONG)dataA.nFileSizeHigh << 32) | dataA.nFileSizeLow;
            const ULONGLONG sizeB = ((ULONGLONG)dataB.nFileSizeHigh << 32) | dataB.nFileSizeLow;
            // The sizes are compared instead of subtracted, so a 64-bit difference is never cut to
            // int.
            return sizeA < sizeB ? -1 : sizeA > sizeB ? 1 : 0;
        }
        return ::CompareFileTime(&dataA.ftLastWriteTime, &dataB.ftLastWriteTime);
    }
    default: return 0;
    }
}

void CKvoPShellList::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
    // Runs for each deleted row, including those from DeleteAllItems, and frees that row's record.
    FreeRecord((CKvoPShellItemInfo*)((NMLISTVIEW*)pNMHDR)->lParam);
    *pResult = 0;
}

void CKvoPShellList::OnDblClk(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // Acts on the focused row, which need not be selected.
    const int item = GetNextItem(-1, LVNI_FOCUSED);
    if (item >= 0) DoDefault(item);
}

void CKvoPShellList::OnReturn(NMHDR* pNMHDR, LRESULT* pResult) {
    // Enter does the same as a double-click.
    OnDblClk(pNMHDR, pResult);
}

void CKvoPShellList::DoDefault(int iItem) {
    CKvoPShellItemInfo* info = GetItemInfo(iItem);
    if (!info || !info->pParentFolder) return;
    // A folder opens in the list. DisplayFolder binds from the record before the rows go, so
    // passing a row's own record works.
    if (Attributes(info->pParentFolder, info->pidlRel, SFGAO_FOLDER) & SFGAO_FOLDER) {
        DisplayFolder(info);
        return;
    }
    IContextMenu* menu = nullptr;
    LPCITEMIDLIST child = info->pidlRel;
    if (FAILED(info->pParentFolder->GetUIObjectOf(m_hWnd, 1, &child, IID_IContextMenu, nullptr, (void**)&menu)) ||
        !menu)
        return;
    HMENU popup = ::CreatePopupMenu();
    // CMF_DEFAULTONLY asks only for the default command. Id 0 is never used, because the first id
    // is 1, so the verb is command - 1.
    if (popup && SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 0x7fff, CMF_DEFAULTONLY | CMF_EXPLORE))) {
        const UINT command = ::GetMenuDefaultItem(popup, FALSE, 0);
        HWND owner = ParentOf(m_hWnd);
        if (command != (UINT)-1 && command && InvokeShellCommand(menu, command - 1, owner) && ::IsWindow(owner))
            ::SendMessageW(owner, GetAfterShellCommandMessage(), command, 0);
    }
    if (popup) ::DestroyMenu(popup);
    menu->Release();
}

UINT CKvoPShellList::TrackShellMenu(HMENU menu, CPoint point) {
    return TrackAt(menu, point, m_hWnd);
}

void CKvoPShellList::OnContextMenu(CWnd*, CPoint point) {
    // Needs a shown folder and no list menu already open.
    if (!m_bContextMenu || !m_psfCurFolder || s_openListMenu) return;
    int clicked = -1;
    // From the keyboard the menu opens at the last selected row, and clicked stays -1, so the
    // items come from the selection.
    if (point.x == -1 && point.y == -1) {
        int last = -1;
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) last = i;
        CRect rect;
        if (last < 0 || !GetItemRect(last, &rect, LVIR_BOUNDS)) return;
        point = CPoint(rect.left, rect.bottom);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        clicked = HitTest(client);
        // A click on empty space shows no menu.
        if (clicked < 0) return;
    }
    // The clicked item first, then every other selected one in list order.
    std::vector<LPCITEMIDLIST> items;
    // The clicked row leads even when it is not selected.
    if (CKvoPShellItemInfo* info = GetItemInfo(clicked)) items.push_back(info->pidlRel);
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (CKvoPShellItemInfo* info = GetItemInfo(i); info && i != clicked) items.push_back(info->pidlRel);
    if (items.empty()) return;
    IShellFolder* folder = m_psfCurFolder;
    // Its own reference keeps the folder alive through the menu, because DisplayFolder in
    // takeChoice releases m_psfCurFolder.
    folder->AddRef();
    HWND owner = ParentOf(m_hWnd);
    const UINT ran = RunShellContextMenu(
        m_hWnd, owner, folder, items, s_openListMenu, [&](HMENU menu) { return TrackShellMenu(menu, point); },
        [&](UINT, bool isDefault) {
            // The default command of a single folder opens it in the list.
            if (!isDefault || GetSelectedCount() != 1 || items.size() != 1) return false;
            // A single folder opens in the list only when it is the one item and the one selected
            // row.
            const int row = clicked >= 0 ? clicked : GetNextItem(-1, LVNI_SELECTED);
            CKvoPShellItemInfo* info = GetItemInfo(row);
            if (!info || !(Attributes(folder, info->pidlRel, SFGAO_FOLDER) & SFGAO_FOLDER)) return false;
            DisplayFolder(info);
            return true;
        });
    folder->Release();
    // Sent only when the shell ran a command and the owner still exists.
    if (ran && ::IsWindow(owner)) ::SendMessageW(owner, GetAfterShellCommandMessage(), ran, 0);
}

LRESULT CKvoPShellList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // While a list menu is open, its owner-drawn messages reach it before the control sees them.
    if (RouteMenuMessage(s_openListMenu, message, wParam, lParam, &result)) return result;
    return CKvoPListCtrl::WindowProc(message, wParam, lParam);
}

void CKvoPShellList::OnDestroy() {
    // Unlinks only when the tree still points at this list; SetRelatedList then clears this side
    // of the link as well.
    if (CKvoPShellTree* tree = GetRelatedTree(); tree && tree->GetRelatedList() == this) tree->SetRelatedList(nullptr);
    m_hwndRelatedTree = nullptr;
    // The records go with their rows while the parent can still hand their notifications back.
    DeleteAllItems();
    // Releases the folder after the rows, whose records hold their own references.
    ReleaseFolder();
    Default();
}
