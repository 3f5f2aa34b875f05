/*
 * Keeps the module's single command manager and the tables behind it: standard and user image
 * indices per command id, held in two maps that a command never appears in both of, plus a list of
 * commands shown in menus without an image and a map of menu-only images. Every query looks up the
 * one instance from KvoGetCommandManager.
 */
#include "uiframework/looks/CommandManager.h"
#include <algorithm>
#include "uiframework/looks/GlobalData.h"

namespace {
// Ids 0 and (UINT)-1 never get an image, so GetCmdImage always returns -1 for them.
BOOL IsCommandId(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != (UINT)-1;
}
}  // namespace

CKvoPCommandManager* KvoGetCommandManager() {
    static CKvoPCommandManager manager;
    // The flag makes the clean-up handler register once, on the first call; the handler clears all
    // four tables of this same static instance.
    static bool registered = false;
    if (!registered) {
        registered = true;
        KvoAddCleanUpHandler([] { KvoGetCommandManager()->ClearAllCmdImages(); });
    }
    return &manager;
}

int KvoGetCmdImage(UINT uiCmd, BOOL bUserImage) {
    return KvoGetCommandManager()->GetCmdImage(uiCmd, bUserImage);
}

int CKvoPCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const {
    const auto& map = bUserImage ? m_CommandIndexUser : m_CommandIndex;
    auto it = map.find(uiCmd);
    return it == map.end() ? -1 : it->second;
}

void CKvoPCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage) {
    if (!IsCommandId(uiCmd)) return;
    if (bUserImage) {
        // A command keeps the kind of image it got first: a user image is ignored while a standard
        // one is registered, and the reverse below; the same kind is simply overwritten.
        if (m_CommandIndex.count(uiCmd)) return;
        m_CommandIndexUser[uiCmd] = iImage;
    } else {
        if (m_CommandIndexUser.count(uiCmd)) return;
        m_CommandIndex[uiCmd] = iImage;
    }
}

void CKvoPCommandManager::ClearUserImage(UINT uiCmd) {
    m_CommandIndexUser.erase(uiCmd);
}

void CKvoPCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable, int iUserImage) {
    auto listed = std::find(m_lstCommandsWithoutImages.begin(), m_lstCommandsWithoutImages.end(), uiCmd);
    if (!bEnable) {
        // Disabling also drops any menu image, and the list never gains a duplicate id.
        m_mapMenuUserImages.erase(uiCmd);
        if (listed == m_lstCommandsWithoutImages.end()) m_lstCommandsWithoutImages.push_back(uiCmd);
        return;
    }
    if (listed != m_lstCommandsWithoutImages.end()) m_lstCommandsWithoutImages.erase(listed);
    if (iUserImage >= 0)
        m_mapMenuUserImages[uiCmd] = iUserImage;
    else
        m_mapMenuUserImages.erase(uiCmd);
}

BOOL CKvoPCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const {
    return std::find(m_lstCommandsWithoutImages.begin(), m_lstCommandsWithoutImages.end(), uiCmd) !=
           m_lstCommandsWithoutImages.end();
}

int CKvoPCommandManager::GetMenuUserImage(UINT uiCmd) const {
    auto it = m_mapMenuUserImages.find(uiCmd);
    return it == m_mapMenuUserImages.end() ? -1 : it->second;
}

void CKvoPCommandManager::ClearAllCmdImages() {
    m_CommandIndex.clear();
    m_CommandIndexUser.clear();
    m_lstCommandsWithoutImages.clear();
    m_mapMenuUserImages.clear();
}
