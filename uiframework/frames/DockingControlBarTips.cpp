// Tooltips of a docking pane's caption buttons.
#include "uiframework/frames/DockingControlBar.h"
#include <commctrl.h>
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/DockingUtilities.h"

namespace {

// Resource ids of the caption button tips; GetButtonTipText falls back to built-in English text
// when loading fails.
const UINT kIdsCloseTip = 16032;
const UINT kIdsPinTip = 16033;
const UINT kIdsPinAllTip = 16036;
const UINT kIdsMenuTip = 17038;

// Tool ids 1 to 3 tie together this mapping, the add/delete loop in UpdateToolTips and the cases
// in GetButtonTipText. Buttons with other hit codes get 0 and no tip.
UINT ToolOf(UINT nHit) {
    switch (nHit) {
    case KvoHitClose: return 1;
    case KvoHitPin: return 2;
    case KvoHitMenu: return 3;
    default: return 0;
    }
}

}  // namespace

CString CKvoPDockingControlBar::GetButtonTipText(UINT nToolId) {
    switch (nToolId) {
    case 1: return KvoLoadFrameworkText(kIdsCloseTip, L"Close");
    case 2:
        // The text is chosen when the tooltip asks for it. Holding Ctrl (GetKeyState negative) at
        // that moment shows the "all" variant.
        return ::GetKeyState(VK_CONTROL) < 0 ? KvoLoadFrameworkText(kIdsPinAllTip, L"Auto Hide All")
                                             : KvoLoadFrameworkText(kIdsPinTip, L"Auto Hide");
    case 3: return KvoLoadFrameworkText(kIdsMenuTip, L"Options");
    default: return CString();
    }
}

void CKvoPDockingControlBar::UpdateToolTips(CPoint ptClientOrigin) {
    if (!m_hWnd) return;
    if (!m_hToolTip) {
        m_hToolTip = KvoCreateCaptionToolTip(m_hWnd);
        if (!m_hToolTip) return;
    }
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = m_hWnd;
    // All three tools are deleted before re-adding, so a button that is now hidden or gone loses
    // its tip.
    for (UINT tool = 1; tool <= 3; ++tool) {
        info.uId = tool;
        ::SendMessageW(m_hToolTip, TTM_DELTOOLW, 0, (LPARAM)&info);
    }
    for (const CKvoPCaptionButton* button : m_arrButtons) {
        const UINT tool = ToolOf(button->GetHit());
        if (!tool || button->m_bHidden) continue;
        CRect rect = button->GetRect();
        rect.OffsetRect(-ptClientOrigin.x, -ptClientOrigin.y);  // the caption lies above the client area
        info.uFlags = 0;
        info.uId = tool;
        info.rect = rect;
        // Text callback: the tooltip asks through TTN_GETDISPINFOW, which OnNotify answers.
        info.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(m_hToolTip, TTM_ADDTOOLW, 0, (LPARAM)&info);
    }
}

BOOL CKvoPDockingControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && m_hToolTip && header->hwndFrom == m_hToolTip && header->code == TTN_GETDISPINFOW) {
        // One text for all panes: the tooltip reads it after this returns.
        static CString text;
        text = GetButtonTipText((UINT)header->idFrom);
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(text.GetString());
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CKvoPControlBar::OnNotify(wParam, lParam, pResult);
}

BOOL CKvoPDockingControlBar::PreTranslateMessage(MSG* pMsg) {
    // Mouse and key messages for this pane are relayed so the tooltip can show and hide. Normal
    // processing continues either way.
    if (m_hToolTip && pMsg->hwnd == m_hWnd && KvoIsToolTipRelayMessage(pMsg->message))
        ::SendMessageW(m_hToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    return CKvoPControlBar::PreTranslateMessage(pMsg);
}
