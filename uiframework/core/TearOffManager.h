// CKvoPTearOffManager: hands out bar ids for sub-menus the user may tear off into floating
// toolbars, and marks such sub-menus in their item text: U+0001, the id in decimal, U+0001,
// then the visible text. It is optional: the process-wide kvoTearOffManager stays null unless
// a program creates one (the constructor records it, the destructor clears it), and every
// menu user skips tear-off handling while it is null.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"

class CKvoPTearOffManager {
public:
    CKvoPTearOffManager();
    virtual ~CKvoPTearOffManager();
    CKvoPTearOffManager(const CKvoPTearOffManager&) = delete;
    CKvoPTearOffManager& operator=(const CKvoPTearOffManager&) = delete;

    // The pool of ids, both ends included; FALSE (and no pool) when either end is 0 or the
    // range is empty.
    BOOL Initialize(UINT uiTearOffFirstID, UINT uiTearOffLastID);

    // Marks every sub-menu item with a menu bar break that is not marked yet with a free id,
    // depth first; stops marking a menu once the pool is used up.
    void Build(HMENU hMenu);
    // Null frees every id; otherwise the ids marked in the menu and its sub-menus.
    void Reset(HMENU hMenu);
    // The lowest free id, now counted as used; 0 when none is free or there is no pool.
    UINT GetFreeTearOffId();
    // Counts a bar using the id in or out; ids outside the pool are ignored, and a count
    // never goes below 0.
    void SetInUse(UINT uiCmdId, BOOL bUse = TRUE);
    BOOL IsInUse(UINT uiCmdId) const;

    // The id marked at the start of the text (the marker is removed), or 0 with the text
    // unchanged when it carries no marker.
    static UINT ParseTearOffId(CString& str);
    static void SetTearOffId(UINT uiCmdId, CString& str);

protected:
    BOOL InPool(UINT uiCmdId) const { return m_uiFirst != 0 && uiCmdId >= m_uiFirst && uiCmdId <= m_uiLast; }

    UINT m_uiFirst = 0;
    UINT m_uiLast = 0;
    std::vector<int> m_UseCount;
};

extern CKvoPTearOffManager* kvoTearOffManager;

// What the menu users do with an item text: without a manager the text stays as it is and no
// id is read or written.
// The id marked in a sub-menu's text, taken out of the text.
UINT KvoTakeTearOffId(CString& text);
// The text a sub-menu item shows in a menu handle: marked with the id when there is one.
CString KvoMarkTearOffText(UINT uiTearOffId, const CString& text);
