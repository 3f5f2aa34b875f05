// CKvoPContextMenuManager: shows Windows menus (HMENU) as the framework's popup menus, and
// runs one modally to answer the command the user picked. One instance per module (the
// workspace makes it); kvoContextMenuManager points at it.
//
// It also keeps tables of registered menus by resource id and by name; nothing in this system
// registers one, so those tables stay empty and the state operations have nothing to do.
#pragma once
#include <windows.h>
#include <map>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"

class CWnd;
class CKvoPPopupMenu;

class CKvoPContextMenuManager {
public:
    CKvoPContextMenuManager();
    virtual ~CKvoPContextMenuManager();
    CKvoPContextMenuManager(const CKvoPContextMenuManager&) = delete;
    CKvoPContextMenuManager& operator=(const CKvoPContextMenuManager&) = delete;

    // Shows the menu at a screen point. bOwnMessage: the owner itself gets the commands (else
    // its top-level window); bKeepMenu: the popup does not destroy the menu. Null when no popup
    // could be made.
    virtual CKvoPPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                          BOOL bKeepMenu = TRUE, BOOL bRightAlign = FALSE);
    // Shows the menu registered under the id; FALSE when there is none or it was not shown.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // Runs the menu until it closes: the chosen command id, 0 when it closed without one
    // (Escape, a click elsewhere, a WM_QUIT, which stays queued for the program's loop).
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr);
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr);
    virtual BOOL ResetState();

    // The registered menus (empty in this system).
    void GetMenuNames(std::vector<CString>& listOfNames) const;
    // The menu registered under the name, and (when asked) its id; null when absent.
    HMENU GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID = nullptr) const;

    // Set by the tracked popup's bar when an item is chosen.
    void SetLastCommand(UINT uiCmd) { m_nLastCommandID = uiCmd; }
    UINT GetLastCommand() const { return m_nLastCommandID; }
    BOOL IsTracking() const { return m_bTrackMode; }

protected:
    std::map<UINT, HMENU> m_Menus;
    std::map<CString, HMENU> m_MenuNames;
    UINT m_nLastCommandID = 0;
    BOOL m_bTrackMode = FALSE;
};

extern CKvoPContextMenuManager* kvoContextMenuManager;

// Shows the first sub-menu of a menu resource of the current resource module at a screen
// point: through the context-menu manager when there is one (pWndOwner gets the commands),
// else as the system's popup menu tracked for hwndTrack. Nothing for a resource without one.
void KvoShowResourceContextMenu(UINT uiMenuResId, CPoint point, CWnd* pWndOwner, HWND hwndTrack);
