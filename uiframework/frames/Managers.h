// The framework's process-wide managers that the workspace creates and owns. Each is a
// single object reached through its global pointer, which its constructor records and its
// destructor clears. The mouse and user-tools managers have files of their own.
#pragma once
#include <windows.h>
#include <shlobj.h>
#include "platform/String.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/core/MouseManager.h"
#include "uiframework/frames/UserTool.h"

class CWnd;

// Item identifier lists made and freed with the shell allocator (CoTaskMem).
class CKvoPShellManager {
public:
    CKvoPShellManager();
    virtual ~CKvoPShellManager();

    // A new list: the first followed by the second (either may be null); null when out of
    // memory.
    LPITEMIDLIST ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
    LPITEMIDLIST CopyItem(LPCITEMIDLIST pidl);
    void FreeItem(LPITEMIDLIST pidl);
    // A zero-filled list of cbSize bytes; null when out of memory.
    LPITEMIDLIST CreateItem(UINT cbSize);
    // Bytes of the list including its terminating zero (0 for null).
    static UINT GetItemSize(LPCITEMIDLIST pidl);
    // The number of items in the list.
    static UINT GetItemCount(LPCITEMIDLIST pidl);
    // The items of the parent: -1 for an empty list; 0 with the desktop's empty list for a
    // one-item list; otherwise the count less one with a new list of all but the last item.
    int GetParentItem(LPCITEMIDLIST lpidl, LPITEMIDLIST& lpidlParent);
    // The list of a file-system path (at most MAX_PATH - 1 characters), parsed from the desktop.
    HRESULT ItemFromPath(LPCWSTR lpszPath, LPITEMIDLIST& pidl);
    // The system's folder picker: the chosen folder's file-system path, FALSE when cancelled
    // or when the choice has no such path. lpszInitialFolder is selected when the picker opens.
    BOOL BrowseForFolder(CString& strOutFolder, CWnd* pWndParent = nullptr, LPCWSTR lpszInitialFolder = nullptr,
                         LPCWSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS,
                         LPINT piFolderImage = nullptr);

private:
    static int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
    LPCWSTR m_lpszInitialPath = nullptr;  // the running picker's first folder
};

extern CKvoPShellManager* kvoShellManager;
