// The framework's shell controls: CKvoPShellTree, a folder tree over the shell namespace
// rooted at the desktop, and CKvoPShellList, the contents of one folder in four columns
// (name, size, type, modified) on the framework's sortable list. A tree and a list can be
// linked: a folder chosen in the tree is shown in the list, and a folder the list opens is
// selected in the tree.
//
// Every tree and list item carries a CKvoPShellItemInfo as its item data: the folder it lies
// in (null for a root that has none), its full item list and its list relative to that
// folder. The record belongs to its item and is freed when the item is deleted; both
// controls take their own notifications back from their parent (reflection), so the parent
// must be a framework window.
//
// Both controls need the framework's shell manager: without it creation fails and showing a
// folder answers E_FAIL. Right-clicking an item shows the shell's own context menu for it;
// the list tells its parent when it changed folders ("KvoPM_CHANGE_CURRENT_FOLDER") and when
// a shell command ran ("KvoPM_ON_AFTER_SHELL_COMMAND", wParam the command id).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <vector>
#include "platform/Controls.h"
#include "uiframework/views/ListCtrl.h"

class CKvoPShellList;

struct CKvoPShellItemInfo {
    IShellFolder* pParentFolder;  // holds a reference; null for a root without one
    LPITEMIDLIST pidlFQ;          // owned
    LPITEMIDLIST pidlRel;         // owned
};

class CKvoPShellTree : public CTreeCtrl {
    DECLARE_DYNAMIC(CKvoPShellTree)
public:
    CKvoPShellTree() = default;
    ~CKvoPShellTree() override = default;

    // Creates the tree view; its root is filled when the tree is first painted or sent a
    // tree message (any question about its items).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Deletes every item and fills the root again.
    virtual void Refresh();
    // Links the tree and the list both ways; null unlinks.
    void SetRelatedList(CKvoPShellList* list);
    CKvoPShellList* GetRelatedList() const;
    void EnableShellContextMenu(BOOL bEnable = TRUE) { m_bContextMenu = bEnable; }

    // The record of an item, or null.
    CKvoPShellItemInfo* GetItemInfo(HTREEITEM item) const;
    // Selects the item of the folder, expanding the way to it from the root: each step is
    // the child whose display name is the step's. FALSE when the way breaks off.
    BOOL SelectPath(LPCITEMIDLIST pidlFQ);
    // The same for a file-system path.
    BOOL SelectPath(LPCWSTR path);
    // Expands the item, filling it first when it has no children yet.
    void ExpandItem(HTREEITEM item);
    // Item texts in tree order, children of the given item (root items for null).
    std::vector<CString> GetChildTexts(HTREEITEM parent) const;
    HTREEITEM FindChild(HTREEITEM parent, const CString& text) const;

    // The display name of an item, "???" when the shell cannot tell.
    virtual CString OnGetItemText(CKvoPShellItemInfo* info);
    // The system image index of its small icon (the open icon for the selected image).
    virtual int OnGetItemIcon(CKvoPShellItemInfo* info, BOOL bSelected);

    // What child enumeration asks for: folders only, as a folder tree shows.
    SHCONTF m_dwFlags = SHCONTF_FOLDERS;

protected:
    // Inserts the desktop as the only root item and expands it.
    virtual void FillRootItem();
    // Fills an item being expanded with its children, sorted by the folder's own order;
    // an item without children loses its expand button. FALSE when its folder cannot be bound.
    virtual BOOL GetChildItems(HTREEITEM item);
    // Inserts an item for every child of the folder (under parent) that AcceptChild takes.
    virtual HRESULT EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST pidlParent);
    // Whether a child of the enumerated folder gets an item; the base takes every child.
    virtual bool AcceptChild(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) { return true; }
    // Runs the menu of the shell context menu (TrackPopupMenu); the chosen id or 0.
    virtual UINT TrackShellMenu(HMENU menu, CPoint point);

    // Inserts an item for a child with its text, icons, children mark and share overlay;
    // takes the item lists.
    HTREEITEM InsertShellItem(HTREEITEM parent, IShellFolder* parentFolder, LPITEMIDLIST pidlFQ, LPITEMIDLIST pidlRel,
                              bool forceChildren);
    // Binds the folder of an item (through its parent folder, or the desktop for a root).
    HRESULT BindItemFolder(const CKvoPShellItemInfo* info, IShellFolder** folder) const;
    void SortChildren(HTREEITEM parent);
    // Sets the system image list and fills the root, the first time only.
    void FillRootOnce();
    void SetUp();

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();

    HWND m_hwndRelatedList = nullptr;
    BOOL m_bContextMenu = TRUE;
    BOOL m_bSelectingPath = FALSE;
    BOOL m_bCreating = FALSE;
    bool m_bRootPending = false;

    DECLARE_MESSAGE_MAP()
};

class CKvoPShellList : public CKvoPListCtrl {
    DECLARE_DYNAMIC(CKvoPShellList)
public:
    CKvoPShellList() = default;
    ~CKvoPShellList() override;

    // Shows a folder. With a record: binds its folder (the desktop's for a record without a
    // parent folder and item list); null shows the current folder again. Then every row is
    // replaced by the folder's children, sorted by name in report view; after a record,
    // the related tree selects the folder (unless m_bNoNotify) and the parent receives
    // "KvoPM_CHANGE_CURRENT_FOLDER". E_FAIL without the shell manager.
    virtual HRESULT DisplayFolder(CKvoPShellItemInfo* info);
    // The folder of a file-system path.
    virtual HRESULT DisplayFolder(LPCWSTR path);
    // The folder above the current one; E_FAIL when nothing is shown or the desktop is.
    virtual HRESULT DisplayParentFolder();
    virtual void Refresh() { DisplayFolder((CKvoPShellItemInfo*)nullptr); }

    // The text of a cell: 0 name, 1 size (files only), 2 type, 3 modified.
    virtual CString OnGetItemText(int iItem, int iColumn, CKvoPShellItemInfo* info);
    virtual int OnGetItemIcon(int iItem, CKvoPShellItemInfo* info);
    // Sizes in whole kilobytes rounded up, in the locale's digit grouping, with " KB".
    virtual void OnFormatFileSize(ULONGLONG lFileSize, CString& str);
    virtual void OnFormatFileDate(const FILETIME& time, CString& str);
    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override;
    // The default action of a row: a folder is opened in the list, anything else gets its
    // shell default command.
    virtual void DoDefault(int iItem);

    IShellFolder* GetCurrentShellFolder() const { return m_psfCurFolder; }
    LPCITEMIDLIST GetCurrentFolderPidl() const { return m_pidlCurFQ; }
    BOOL IsDesktop() const { return m_bIsDesktop; }
    // The file-system path of the current folder; FALSE when it has none.
    BOOL GetCurrentFolder(CString& path) const;
    CKvoPShellItemInfo* GetItemInfo(int iItem) const { return (CKvoPShellItemInfo*)GetItemData(iItem); }
    void SetRelatedTree(CKvoPShellTree* tree) { m_hwndRelatedTree = tree ? tree->GetSafeHwnd() : nullptr; }
    CKvoPShellTree* GetRelatedTree() const;
    void EnableShellContextMenu(BOOL bEnable = TRUE) { m_bContextMenu = bEnable; }

    // "KvoPM_CHANGE_CURRENT_FOLDER": sent to the parent after another folder is shown.
    static UINT GetCurrentFolderChangedMessage();
    // "KvoPM_ON_AFTER_SHELL_COMMAND": sent to the parent after a shell command ran.
    static UINT GetAfterShellCommandMessage();

    SHCONTF m_nTypes = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    BOOL m_bNoNotify = FALSE;  // the related tree is not told (it asked itself)

protected:
    virtual void InitColumns();
    virtual HRESULT EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent);
    // Runs the menu of the shell context menu (TrackPopupMenu); the chosen id or 0.
    virtual UINT TrackShellMenu(HMENU menu, CPoint point);

    // Makes the record's folder the current one; its result on failure (the current one stays).
    HRESULT BindFolder(const CKvoPShellItemInfo* info);
    // After a successful display: the related tree and the parent are told.
    void AfterDisplay();
    void ReleaseFolder();
    void SetUp();

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnReturn(NMHDR* pNMHDR, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();

    IShellFolder* m_psfCurFolder = nullptr;
    LPITEMIDLIST m_pidlCurFQ = nullptr;
    BOOL m_bContextMenu = TRUE;
    HWND m_hwndRelatedTree = nullptr;
    BOOL m_bIsDesktop = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The display name of an item (by its full list); empty when the shell cannot tell.
CString KvoShellDisplayName(LPCITEMIDLIST pidlFQ);
