// The framework's process-wide managers that the workspace creates and owns. Each is a
// single object reached through its global pointer, which its constructor records and its
// destructor clears. The mouse and user-tools managers have files of their own.
#pragma once
#include <windows.h>
#include <shlobj.h>
#include "uiframework/ContextMenuManager.h"
#include "uiframework/KeyboardManager.h"
#include "uiframework/MouseManager.h"
#include "uiframework/UserTool.h"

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
    // Bytes of the list without its terminating zero.
    static UINT GetItemSize(LPCITEMIDLIST pidl);
};

extern CKvoPShellManager* kvoShellManager;
