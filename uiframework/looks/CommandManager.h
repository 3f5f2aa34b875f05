// CKvoPCommandManager: which image stands for each command id across the module's toolbars,
// menu bars and popup menus. A command has at most one of a standard image (an index into the
// toolbars' strip) and a user image (an index into the user strip): whichever is registered
// first holds until the images are cleared. Menus may also show a command without an image
// or with an image of its own.
#pragma once
#include <windows.h>
#include <map>
#include <vector>

class CKvoPCommandManager {
public:
    CKvoPCommandManager() = default;
    virtual ~CKvoPCommandManager() = default;

    // -1 when the command has no image of that kind (and always for ids 0 and 0xFFFFFFFF).
    int GetCmdImage(UINT uiCmd, BOOL bUserImage = FALSE) const;
    // Ignores ids 0 and 0xFFFFFFFF, and a kind the command does not have while it has the other.
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    void ClearUserImage(UINT uiCmd);
    // bEnable FALSE: menus show the command without an image. TRUE: with iImage (>= 0) as its
    // menu image, or with its toolbar image when iImage is negative.
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int iUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    // The command's own menu image, -1 when it has none.
    int GetMenuUserImage(UINT uiCmd) const;
    void ClearAllCmdImages();

protected:
    std::map<UINT, int> m_CommandIndex;
    std::map<UINT, int> m_CommandIndexUser;
    std::vector<UINT> m_lstCommandsWithoutImages;
    std::map<UINT, int> m_mapMenuUserImages;
};

// The module's command manager.
CKvoPCommandManager* KvoGetCommandManager();
// Its image for the command, for callers outside the framework.
int KvoGetCmdImage(UINT uiCmd, BOOL bUserImage = FALSE);
