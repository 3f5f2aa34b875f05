// Command targets, message maps and command-user-interface updates.
//
// A class that handles messages or commands declares DECLARE_MESSAGE_MAP() and lists its
// handlers in the .cpp:
//
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_PAINT()
//         ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
//         ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
//     END_MESSAGE_MAP()
//
// Each entry holds a small thunk that casts the target to the declaring class and calls the
// handler with the message's parameters cracked, so a handler with the wrong signature does
// not compile. Lookups search the class's own entries first and then its base classes', so
// an entry in a derived map replaces the base's entry for the same message or command.
//
// Command codes follow the framework's convention: OnCmdMsg gets CN_COMMAND (0) for menu,
// accelerator and button commands, the control's notification code for other WM_COMMAND
// notifications, CN_UPDATE_COMMAND_UI with a CCmdUI* as pExtra for update requests, and
// MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY* as pExtra for WM_NOTIFY.
#pragma once
#include <windows.h>
#include "platform/Object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// nCode of the entries for plain window messages; no command code can take this value.
#define AFX_CODE_MESSAGE ((UINT)(-2))

// The parameters a thunk works on. nID and pExtra are set for commands and notifications.
struct AFX_MSGCALL {
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    void* pExtra;
    LRESULT lResult;
};

// Calls the handler; FALSE when the handler asked for routing to go on.
using AFX_PMSG = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;             // window message, or WM_COMMAND / WM_NOTIFY for commands
    UINT nCode;                // notification code, CN_COMMAND, CN_UPDATE_COMMAND_UI or AFX_CODE_MESSAGE
    UINT nID;                  // first command or control id; 0 for window messages
    UINT nLastID;              // last id of the range
    const UINT* pnRegistered;  // a registered message's id, read when the map is searched
    AFX_PMSG pfn;              // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler, to ask whether one exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// pExtra of a WM_NOTIFY dispatch.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command, notification or update request to this target's message map.
    // TRUE when a handler took it (or, with pHandlerInfo, when one exists; it is then
    // described there and not called).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // The first entry in this class's maps (own entries first) for a window message.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The target of an update request: one menu item (m_hMenu and m_nIndex) or one window such
// as a control or a toolbar button's window (m_pOther). Bars derive from it to update their
// own buttons.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);

    // Asks pTarget's update handler for the state of m_nID. When no handler set the enabled
    // state and bDisableIfNoHndler is TRUE, the item is enabled exactly when pTarget has a
    // command handler for it. TRUE when an update handler took the request.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // position of the item in m_hMenu
    UINT m_nIndexMax = 0;        // item count of m_hMenu, for callers walking it
    HMENU m_hMenu = nullptr;     // the menu that holds the item, or null
    HMENU m_hSubMenu = nullptr;  // the item's popup, when it opens one
    CWnd* m_pOther = nullptr;    // the window to update when there is no menu

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;  // a handler sets it to let the next target answer
};

// --- Message-map declaration -------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY afxEntries[] = {
#define END_MESSAGE_MAP()                                                            \
    { 0, 0, 0, 0, nullptr, nullptr }                                                 \
    }                                                                                \
    ;                                                                                \
    static const AFX_MSGMAP afxMap = {&TheBaseClass::GetThisMessageMap, afxEntries}; \
    return &afxMap;                                                                  \
    }

// A thunk for a window message: `body` calls a member of afxThis (the declaring class's
// object) with wParam and lParam cracked and may set lResult.
#define AFX_MSG_THUNK(body)                                      \
    [](CCmdTarget* afxTarget, AFX_MSGCALL& afxCall) -> BOOL {    \
        ThisClass* afxThis = static_cast<ThisClass*>(afxTarget); \
        [[maybe_unused]] WPARAM wParam = afxCall.wParam;         \
        [[maybe_unused]] LPARAM lParam = afxCall.lParam;         \
        LRESULT lResult = 0;                                     \
        body;                                                    \
        afxCall.lResult = lResult;                               \
        return TRUE;                                             \
    }

#define AFX_MSG_ENTRY(message, body) {(UINT)(message), AFX_CODE_MESSAGE, 0, 0, nullptr, AFX_MSG_THUNK(body)},

// --- Commands, update requests and notifications ---------------------------------------

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                       \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* t, AFX_MSGCALL&) -> BOOL { \
         static_cast<ThisClass*>(t)->memberFxn();                                                       \
         return TRUE;                                                                                   \
     }},

// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                                                               \
    {WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr, [](CCmdTarget* t, AFX_MSGCALL& c) -> BOOL { \
         static_cast<ThisClass*>(t)->memberFxn(c.nID);                                                             \
         return TRUE;                                                                                              \
     }},

// void memberFxn() for a control's WM_COMMAND notification code
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* t, AFX_MSGCALL&) -> BOOL { \
         static_cast<ThisClass*>(t)->memberFxn();                                                                      \
         return TRUE;                                                                                                  \
     }},

// void memberFxn(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND,                                               \
     CN_UPDATE_COMMAND_UI,                                     \
     (UINT)(idFirst),                                          \
     (UINT)(idLast),                                           \
     nullptr,                                                  \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> BOOL {               \
         CCmdUI* ui = static_cast<CCmdUI*>(c.pExtra);          \
         ui->m_bContinueRouting = FALSE;                       \
         static_cast<ThisClass*>(t)->memberFxn(ui);            \
         BOOL handled = !ui->m_bContinueRouting;               \
         ui->m_bContinueRouting = FALSE;                       \
         return handled;                                       \
     }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)

// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                          \
    {WM_NOTIFY,                                                        \
     (UINT)(WORD)(wNotifyCode),                                        \
     (UINT)(id),                                                       \
     (UINT)(id),                                                       \
     nullptr,                                                          \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> BOOL {                       \
         AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);           \
         static_cast<ThisClass*>(t)->memberFxn(n->pNMHDR, n->pResult); \
         return TRUE;                                                  \
     }},

// --- Window messages with raw parameters -------------------------------------------------

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, lResult = afxThis->memberFxn(wParam, lParam))

// LRESULT memberFxn(WPARAM, LPARAM); nMessageVariable is a UINT holding the id that
// RegisterWindowMessage returned. It is read at dispatch time, so it may be set after start-up.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0, AFX_CODE_MESSAGE, 0, 0, &(nMessageVariable), AFX_MSG_THUNK(lResult = afxThis->memberFxn(wParam, lParam))},
