/*
 * Implements message-map lookup and command routing for CCmdTarget, and the update target CCmdUI.
 * FindMessageEntry and OnCmdMsg walk the same chain: the map GetMessageMap returns, then each base
 * map through pfnGetBaseMap until it is null, scanning each table up to the entry with a null pfn,
 * so the first match in the most derived map wins. OnCmdMsg either calls the matching thunk or,
 * given pHandlerInfo, only reports it, and DoUpdate uses both forms to set an item's state.
 */
#include "platform/CmdTarget.h"
#include "platform/Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // CCmdTarget's map holds only the end marker and has no base, so every chain walk stops here.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {

const AFX_MSGMAP* BaseMap(const AFX_MSGMAP* map) {
    return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = BaseMap(map)) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nCode != AFX_CODE_MESSAGE) continue;
            UINT wanted = e->pnRegistered ? *e->pnRegistered : e->nMessage;
            // An unregistered variable (still 0) must not catch WM_NULL.
            if (e->pnRegistered && wanted == 0) continue;
            if (wanted == message) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    // Update requests keep the whole CN_UPDATE_COMMAND_UI code; any other code carries the message
    // in its high word, zero meaning WM_COMMAND, e.g. MAKELONG(5, WM_NOTIFY) searches WM_NOTIFY
    // entries with code 5. A low word can never equal AFX_CODE_MESSAGE, so plain window-message
    // entries are never matched here.
    UINT code = (UINT)nCode;
    if (code != CN_UPDATE_COMMAND_UI) {
        message = HIWORD(code) ? HIWORD(code) : WM_COMMAND;
        code = LOWORD(code);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = BaseMap(map)) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message || e->nCode != code) continue;
            if (nID < e->nID || nID > e->nLastID) continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = e;
                return TRUE;
            }
            AFX_MSGCALL call{0, 0, nID, pExtra, 0};
            // Update thunks return FALSE when the handler set m_bContinueRouting; the search stops
            // at this first matching entry either way.
            return e->pfn(this, call);
        }
    }
    return FALSE;
}

// --- CCmdUI ---------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn) {
    if (m_hMenu) {
        // A popup item has no command of its own; its state is left to the menu.
        if (!m_hSubMenu) ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther && m_pOther->m_hWnd) {
        ::EnableWindow(m_pOther->m_hWnd, bOn);
    }
    // Set even for popup items or a missing window, so DoUpdate counts the state as decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_hMenu) {
        if (!m_hSubMenu) ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && m_pOther->m_hWnd) {
        // Only buttons have a check state.
        if (::SendMessageW(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessageW(m_pOther->m_hWnd, BM_SETCHECK, (WPARAM)nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    // Only a plain menu item being turned on gets the radio mark, with first and last both
    // m_nIndex so no other item is cleared; everything else goes through SetCheck.
    if (m_hMenu && !m_hSubMenu && bOn) {
        ::CheckMenuRadioItem(m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText) {
    if (!lpszText) lpszText = L"";
    if (m_hMenu) {
        if (m_hSubMenu) return;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPWSTR>(lpszText);
        ::SetMenuItemInfoW(m_hMenu, m_nIndex, TRUE, &info);
    } else if (m_pOther && m_pOther->m_hWnd) {
        ::SetWindowTextW(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Separators (0) and the framework's "no command" id have nothing to update.
    if (!pTarget || m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return FALSE;
    // Cleared so that only Enable calls made by the update handler count.
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{};
        // With info, OnCmdMsg only reports whether a CN_COMMAND handler exists; that answer
        // enables or greys the item.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
