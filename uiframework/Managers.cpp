#include "uiframework/Managers.h"
#include "platform/Wnd.h"

CKvoPShellManager* kvoShellManager = nullptr;
CKvoPMouseManager* kvoMouseManager = nullptr;
CKvoPUserToolsManager* kvoUserToolsManager = nullptr;

CKvoPShellManager::CKvoPShellManager() {
    kvoShellManager = this;
}
CKvoPShellManager::~CKvoPShellManager() {
    if (kvoShellManager == this) kvoShellManager = nullptr;
}

CKvoPMouseManager::CKvoPMouseManager() {
    kvoMouseManager = this;
}
CKvoPMouseManager::~CKvoPMouseManager() {
    if (kvoMouseManager == this) kvoMouseManager = nullptr;
}
UINT CKvoPMouseManager::GetViewDblClickCommand(int) const {
    return 0;
}

CKvoPUserToolsManager::CKvoPUserToolsManager() {
    kvoUserToolsManager = this;
}
CKvoPUserToolsManager::~CKvoPUserToolsManager() {
    if (kvoUserToolsManager == this) kvoUserToolsManager = nullptr;
}
BOOL CKvoPUserToolsManager::InvokeTool(UINT) {
    return FALSE;
}
