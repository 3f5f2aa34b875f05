// The framework's process-wide managers that the workspace creates and owns. Each is a
// single object reached through its global pointer, which its constructor records and its
// destructor clears. Only what the workspace needs of them is here so far; the shell,
// context-menu, keyboard, mouse and user-tools services join as those parts are built.
#pragma once
#include <windows.h>
#include "uiframework/ContextMenuManager.h"
#include "uiframework/KeyboardManager.h"

class CWnd;

class CKvoPShellManager {
public:
    CKvoPShellManager();
    virtual ~CKvoPShellManager();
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
