// CKvoPMenuHash: what the bars showing a menu made of its items, kept while the program runs
// outside the menu handle: one temporary file per menu handle holding the bar's record
// (CKvoPToolBar::Serialize). The files are opened delete-on-close, so none outlives the
// process; the menu itself is never read or changed.
//
// One cache serves the process (KvoGetMenuHash); KvoCleanUp empties it. Every failure is a
// FALSE and the caller builds its items from the menu instead.
#pragma once
#include <windows.h>
#include <map>
#include "platform/String.h"

class CKvoPToolBar;

class CKvoPMenuHash {
public:
    CKvoPMenuHash() = default;
    ~CKvoPMenuHash();
    CKvoPMenuHash(const CKvoPMenuHash&) = delete;
    CKvoPMenuHash& operator=(const CKvoPMenuHash&) = delete;

    // Stores the bar's items for the menu. FALSE for a bar without buttons or when the file
    // cannot be written; an earlier entry of the menu then stays as it was.
    BOOL SaveMenuBar(HMENU hMenu, CKvoPToolBar* pBar);
    // Gives the bar the items stored for the menu; FALSE (the bar untouched) when there are none
    // or they cannot be read.
    BOOL LoadMenuBar(HMENU hMenu, CKvoPToolBar* pBar) const;
    BOOL RemoveMenu(HMENU hMenu);
    // Closes (and so deletes) every file.
    void CleanUp();
    BOOL HasMenu(HMENU hMenu) const { return m_StoredMenus.count(hMenu) != 0; }
    // The path of the file that holds the menu's items; empty when there is none.
    CString GetFilePath(HMENU hMenu) const;

    // TRUE while a bar is written or read: the buttons then store every field they have.
    static BOOL IsActive() { return s_bActive; }

private:
    std::map<HMENU, HANDLE> m_StoredMenus;
    static BOOL s_bActive;
};

CKvoPMenuHash& KvoGetMenuHash();
