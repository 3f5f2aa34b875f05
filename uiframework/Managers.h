// The framework's process-wide managers that the workspace creates and owns. Each is a
// single object reached through its global pointer, which its constructor records and its
// destructor clears. Only what the workspace needs of them is here so far; the shell,
// context-menu, keyboard, mouse and user-tools services join as those parts are built.
#pragma once
#include <windows.h>
#include <shlobj.h>
#include "uiframework/ContextMenuManager.h"
#include "uiframework/KeyboardManager.h"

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

// Double-click commands per view; never created in this system.
class CKvoPMouseManager {
public:
    CKvoPMouseManager();
    virtual ~CKvoPMouseManager();
    // The command bound to a double-click in the view, 0 or -1 for none.
    virtual UINT GetViewDblClickCommand(int iViewId) const;
};

// Commands the user bound to outside programs; never created in this system.
class CKvoPUserToolsManager {
public:
    CKvoPUserToolsManager();
    virtual ~CKvoPUserToolsManager();
    // TRUE when the command is a user tool and was run.
    virtual BOOL InvokeTool(UINT uiCmdId);
};

extern CKvoPShellManager* kvoShellManager;
extern CKvoPMouseManager* kvoMouseManager;
extern CKvoPUserToolsManager* kvoUserToolsManager;
