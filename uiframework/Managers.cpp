#include "uiframework/Managers.h"

CKvoPShellManager* kvoShellManager = nullptr;
CKvoPContextMenuManager* kvoContextMenuManager = nullptr;
CKvoPMouseManager* kvoMouseManager = nullptr;
CKvoPUserToolsManager* kvoUserToolsManager = nullptr;

CKvoPShellManager::CKvoPShellManager() { kvoShellManager = this; }
CKvoPShellManager::~CKvoPShellManager() {
    if (kvoShellManager == this) kvoShellManager = nullptr;
}

CKvoPContextMenuManager::CKvoPContextMenuManager() { kvoContextMenuManager = this; }
CKvoPContextMenuManager::~CKvoPContextMenuManager() {
    if (kvoContextMenuManager == this) kvoContextMenuManager = nullptr;
}
BOOL CKvoPContextMenuManager::ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) { return FALSE; }

CKvoPMouseManager::CKvoPMouseManager() { kvoMouseManager = this; }
CKvoPMouseManager::~CKvoPMouseManager() {
    if (kvoMouseManager == this) kvoMouseManager = nullptr;
}
UINT CKvoPMouseManager::GetViewDblClickCommand(int) const { return 0; }

CKvoPUserToolsManager::CKvoPUserToolsManager() { kvoUserToolsManager = this; }
CKvoPUserToolsManager::~CKvoPUserToolsManager() {
    if (kvoUserToolsManager == this) kvoUserToolsManager = nullptr;
}
BOOL CKvoPUserToolsManager::InvokeTool(UINT) { return FALSE; }
