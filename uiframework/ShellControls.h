// The framework's shell controls: a folder tree over the shell namespace and a folder list
// that shows the folder chosen in a linked tree.
//
// Every tree item carries a CKvoPShellItemInfo: the folder it lies in (null for a root
// that has none), its full item id and its id relative to that folder. The tree owns these
// records and frees them when it is destroyed or emptied.
//
// The tree's notifications go to its parent window; the window that hosts the tree passes
// them to HandleNotify (the platform does not reflect notifications back to controls).
//
// Both controls need the framework's shell manager: without it nothing is populated and
// showing a folder fails.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <vector>
#include "platform/Wnd.h"

class CKvoPShellList;

struct CKvoPShellItemInfo {
    IShellFolder* pParentFolder = nullptr;  // holds a reference; null for a root without one
    LPITEMIDLIST pidlFQ = nullptr;          // owned
    LPITEMIDLIST pidlRel = nullptr;         // owned (a root may share nothing with pidlFQ)
};

class CKvoPShellTree : public CWnd {
public:
    CKvoPShellTree() = default;
    ~CKvoPShellTree() override;

    // Creates the tree view; its root is filled when the tree is first painted or sent a
    // tree message (any question about its items).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Links the tree and the list both ways; null unlinks.
    void SetRelatedList(CKvoPShellList* list);
    CKvoPShellList* GetRelatedList() const { return m_pRelatedList; }

    // The record of an item, or null.
    CKvoPShellItemInfo* GetItemInfo(HTREEITEM item) const;
    // Selects the item of the folder among the items made so far, without showing it in
    // the related list again; false when the tree has no such item.
    BOOL SelectPath(LPCITEMIDLIST pidlFQ);
    // Selects the item whose folder has this file-system path (items made so far).
    BOOL SelectPath(LPCWSTR path);
    // Expands the item, filling it first when it was never filled.
    void ExpandItem(HTREEITEM item);
    // Item texts in tree order, children of the given item (root items for null).
    std::vector<CString> GetChildTexts(HTREEITEM parent) const;
    HTREEITEM FindChild(HTREEITEM parent, const CString& text) const;

    // Passes on a notification the tree sent its parent; TRUE when it was the tree's.
    BOOL HandleNotify(NMHDR* pNMHDR, LRESULT* pResult);

    // What child enumeration asks for: folders only, as a folder tree shows.
    SHCONTF m_dwFlags = SHCONTF_FOLDERS;

protected:
    // Fills the root: the desktop, expanded. FALSE when nothing was inserted.
    virtual BOOL PopulateRoot();
    // Fills an item being expanded with its children, sorted. FALSE when its folder
    // cannot be bound.
    virtual BOOL PopulateItem(HTREEITEM item);
    // Inserts an item for every child of the folder (under parent) that AcceptChild takes.
    virtual HRESULT EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST pidlParent);
    // Whether a child of the enumerated folder gets an item; the base takes every child.
    virtual bool AcceptChild(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) { return true; }

    // Inserts an item for a child with its text, icons and children mark; takes the ids.
    HTREEITEM InsertShellItem(HTREEITEM parent, IShellFolder* parentFolder, LPITEMIDLIST pidlFQ, LPITEMIDLIST pidlRel,
                              bool forceChildren);
    // Binds the folder of an item (through its parent folder, or the desktop for a root).
    HRESULT BindItemFolder(const CKvoPShellItemInfo* info, IShellFolder** folder) const;
    void SortChildren(HTREEITEM parent);
    void FreeInfos();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sets the system image list and fills the root, the first time only.
    void FillRootOnce();

    CKvoPShellList* m_pRelatedList = nullptr;
    bool m_bRootPending = false;
    std::vector<CKvoPShellItemInfo*> m_infos;
    bool m_bSelecting = false;
};

class CKvoPShellList : public CWnd {
public:
    CKvoPShellList() = default;
    ~CKvoPShellList() override;

    // Creates the list view (report style).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Shows the folder (the desktop for null): binds it, deletes every row, enumerates its
    // children, then selects it in the related tree unless notifications are suppressed
    // and sends the current-folder-changed message to the parent. E_FAIL without the shell
    // manager.
    virtual HRESULT DisplayFolder(LPCITEMIDLIST pidlFQ);
    HRESULT DisplayFolder(LPCWSTR path);

    IShellFolder* GetCurrentShellFolder() const { return m_psfCurFolder; }
    LPCITEMIDLIST GetCurrentFolderPidl() const { return m_pidlCurFQ; }
    void SetRelatedTree(CKvoPShellTree* tree) { m_pRelatedTree = tree; }
    CKvoPShellTree* GetRelatedTree() const { return m_pRelatedTree; }
    // The registered message sent to the parent after a folder change (wParam 0, lParam
    // the list).
    static UINT GetCurrentFolderChangedMessage();

    SHCONTF m_nTypes = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    BOOL m_bNoNotify = FALSE;

protected:
    // Makes the folder the current one; its result on failure (the current one stays).
    HRESULT BindFolder(LPCITEMIDLIST pidlFQ);
    // Adds a row per child; the base lists display names.
    virtual HRESULT EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent);
    // After a successful display: the related tree and the parent are told.
    void AfterDisplay();
    void ReleaseFolder();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    IShellFolder* m_psfCurFolder = nullptr;
    LPITEMIDLIST m_pidlCurFQ = nullptr;
    CKvoPShellTree* m_pRelatedTree = nullptr;
};

// The display name of an item (by its full id); empty when the shell cannot tell.
CString KvoShellDisplayName(LPCITEMIDLIST pidlFQ);
