#include "uiframework/Managers.h"
#include "platform/Wnd.h"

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
UINT CKvoPContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) {
    const UINT align = bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    return (UINT)::TrackPopupMenu(hmenuPopup, align | TPM_NONOTIFY | TPM_RETURNCMD, x, y, 0,
                                  pWndOwner ? pWndOwner->m_hWnd : nullptr, nullptr);
}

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
