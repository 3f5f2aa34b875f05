/*
 * Shows HMENU menus as the framework's popup menus and, in TrackPopupMenu, runs one modally with
 * its own message loop until it closes, answering the command its bar recorded through
 * SetLastCommand. The manager publishes itself in kvoContextMenuManager, which
 * KvoShowResourceContextMenu uses when set.
 */
#include "uiframework/frames/ContextMenuManager.h"
#include <vector>
#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "platform/Wnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/core/TearOffManager.h"

CKvoPContextMenuManager* kvoContextMenuManager = nullptr;

CKvoPContextMenuManager::CKvoPContextMenuManager() {
    // The last manager built replaces any earlier one in the global.
    kvoContextMenuManager = this;
}

CKvoPContextMenuManager::~CKvoPContextMenuManager() {
    // The manager destroys every menu in its id table.
    for (auto& entry : m_Menus) ::DestroyMenu(entry.second);
    // Cleared only while it still points here, so destroying a replaced manager leaves the newer
    // one published.
    if (kvoContextMenuManager == this) kvoContextMenuManager = nullptr;
}

CKvoPPopupMenu* CKvoPContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                       BOOL bOwnMessage, BOOL bKeepMenu, BOOL bRightAlign) {
    // A dialog owner that would not get the commands itself gets no popup.
    if (pWndOwner && pWndOwner->IsKindOf(RUNTIME_CLASS(CDialog)) && !bOwnMessage) return nullptr;
    // The tear-off manager prepares the menu before it is shown.
    if (kvoTearOffManager) kvoTearOffManager->Build(hmenuPopup);
    // In track mode commands stay with the popup so TrackPopupMenu can read them; otherwise they
    // go up the parent chain to the first window that is not a child.
    if (m_bTrackMode) {
        bOwnMessage = TRUE;
    } else if (!bOwnMessage) {
        while (pWndOwner && (pWndOwner->GetStyle() & WS_CHILD)) pWndOwner = pWndOwner->GetParent();
    }
    auto* popup = new CKvoPPopupMenu;
    // Only an NT 4 system lets the popup destroy a menu it was not asked to keep; callers here
    // keep or destroy their menus themselves.
    popup->m_bAutoDestroy = FALSE;
    (void)bKeepMenu;
    popup->m_bRightAlign = bRightAlign;
    popup->m_bTrackMode = m_bTrackMode;
    // Any popup already open is closed first, so one shows at a time.
    if (CKvoPPopupMenu* active = CKvoPPopupMenu::GetActiveMenu())
        if (::IsWindow(active->GetSafeHwnd())) active->SendMessage(WM_CLOSE);
    if (!popup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) return nullptr;
    return popup;
}

BOOL CKvoPContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign) {
    auto it = m_Menus.find(uiMenuResId);
    if (it == m_Menus.end()) return FALSE;
    // (-1, -1) means no point given: the menu opens 5 pixels inside the owner's client origin,
    // e.g. origin at screen (200, 100) gives (205, 105).
    if (x == -1 && y == -1 && pWndOwner) {
        CPoint pt(0, 0);
        pWndOwner->ClientToScreen(&pt);
        x = pt.x + 5;
        y = pt.y + 5;
    }
    // The first sub-menu is shown; bKeepMenu is TRUE because the table owns the menu.
    HMENU sub = ::GetSubMenu(it->second, 0);
    return sub && ShowPopupMenu(sub, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

UINT CKvoPContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) {
    // Clears the previous answer; track mode is on only while the popup is created, which copies
    // it into the popup.
    m_nLastCommandID = 0;
    m_bTrackMode = TRUE;
    CKvoPPopupMenu* popup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, FALSE, TRUE, bRightAlign);
    m_bTrackMode = FALSE;
    if (!popup) return 0;
    HWND hwnd = popup->GetSafeHwnd();
    CWinApp* app = AfxGetApp();
    // The loop ends when the popup window is gone; WaitMessage sleeps while the queue is empty.
    while (::IsWindow(hwnd)) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            return 0;
        }
        // A menu in use takes the keys that belong to its window chain.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // Key presses go to the active popup instead of the focused window and skip dispatch.
            if (CKvoPPopupMenu* active = CKvoPPopupMenu::GetActiveMenu()) {
                if (::IsWindow(active->GetSafeHwnd())) {
                    active->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
                    continue;
                }
            }
        }
        // Every other message passes through the application's pre-translation first.
        if (!(app && app->PreTranslateMessage(&msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return m_nLastCommandID;
}

BOOL CKvoPContextMenuManager::LoadState(LPCWSTR) {
    return TRUE;
}
BOOL CKvoPContextMenuManager::SaveState(LPCWSTR) {
    return TRUE;
}
BOOL CKvoPContextMenuManager::ResetState() {
    return TRUE;
}

void CKvoPContextMenuManager::GetMenuNames(std::vector<CString>& listOfNames) const {
    listOfNames.clear();
    for (const auto& entry : m_MenuNames) listOfNames.push_back(entry.first);
}

HMENU CKvoPContextMenuManager::GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID) const {
    // A null name is looked up as an empty string.
    auto it = m_MenuNames.find(CString(lpszName ? lpszName : L""));
    if (it == m_MenuNames.end()) return nullptr;
    // The id comes from a reverse search of m_Menus: 0 when no entry holds the same handle, the
    // last match when several do.
    if (puiOrigResID) {
        *puiOrigResID = 0;
        for (const auto& entry : m_Menus)
            if (entry.second == it->second) *puiOrigResID = entry.first;
    }
    return it->second;
}

void KvoShowResourceContextMenu(UINT uiMenuResId, CPoint point, CWnd* pWndOwner, HWND hwndTrack) {
    // Loaded from the current resource module, AfxGetResourceHandle().
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup) {
        // Without a manager the system menu is centred on the point and, lacking TPM_RETURNCMD,
        // sends its command to hwndTrack.
        if (kvoContextMenuManager)
            kvoContextMenuManager->ShowPopupMenu(popup, point.x, point.y, pWndOwner, FALSE, TRUE);
        else
            ::TrackPopupMenu(popup, TPM_CENTERALIGN, point.x, point.y, 0, hwndTrack, nullptr);
    }
    // The loaded menu is destroyed on both paths once showing returns.
    if (menu) ::DestroyMenu(menu);
}
