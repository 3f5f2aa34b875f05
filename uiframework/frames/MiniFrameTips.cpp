// Tooltips of a floating frame's caption buttons.
#include "uiframework/frames/MiniFrameWnd.h"
#include <commctrl.h>
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/PopupMenu.h"

namespace {

const UINT kIdsPinTip = 16033;
const UINT kIdsCloseTip = 16105;
const UINT kIdsMenuTip = 17017;

}  // namespace

CString CKvoPMiniFrameWnd::GetButtonTipText(UINT nHit) {
    switch (nHit) {
    case KvoMiniHitButton8:
    case KvoMiniHitPin: return KvoLoadFrameworkText(kIdsPinTip, L"Auto Hide");
    case KvoMiniHitClose: return KvoLoadFrameworkText(kIdsCloseTip, L"Close");
    case KvoMiniHitMenu: return KvoLoadFrameworkText(kIdsMenuTip, L"Options");
    default: return CString();
    }
}

void CKvoPMiniFrameWnd::UpdateToolTips() {
    if (!m_hWnd) return;
    if (!m_hToolTip) {
        m_hToolTip = KvoCreateCaptionToolTip(m_hWnd);
        if (!m_hToolTip) return;
    }
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = m_hWnd;
    while (::SendMessageW(m_hToolTip, TTM_ENUMTOOLSW, 0, (LPARAM)&info))
        ::SendMessageW(m_hToolTip, TTM_DELTOOLW, 0, (LPARAM)&info);
    // Button rectangles are in window coordinates; tools are in the client's.
    CRect window;
    GetWindowRect(&window);
    CPoint client(0, 0);
    ClientToScreen(&client);
    const CPoint offset(client.x - window.left, client.y - window.top);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->m_bHidden) continue;
        info = TOOLINFOW{};
        info.cbSize = sizeof info;
        info.hwnd = m_hWnd;
        info.uId = i + 1;
        info.rect = m_buttons[i]->GetRect();
        ::OffsetRect(&info.rect, -offset.x, -offset.y);
        info.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(m_hToolTip, TTM_ADDTOOLW, 0, (LPARAM)&info);
    }
}

void CKvoPMiniFrameWnd::RelayToToolTip(UINT, CPoint ptScreen) {
    // The tooltip window is made when the mouse first comes over a caption button, not when
    // the frame is made: a new window appearing as a floated bar is taken by its caption
    // loses the drag's first mouse move under Wine.
    if (!m_hToolTip) {
        if (!ButtonFromPoint(ptScreen)) return;
        UpdateToolTips();
    }
    if (!m_hToolTip) return;
    CPoint client = ptScreen;
    ScreenToClient(&client);
    MSG msg{};
    msg.hwnd = m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.pt = ptScreen;
    ::SendMessageW(m_hToolTip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

BOOL CKvoPMiniFrameWnd::OnToolTipText(NMHDR* pHeader) {
    if (!pHeader || !m_hToolTip || pHeader->hwndFrom != m_hToolTip || pHeader->code != TTN_GETDISPINFOW) return FALSE;
    // One text for all frames: the tooltip reads it after this returns. None while a menu
    // is open.
    static CString text;
    text.Empty();
    const size_t tool = pHeader->idFrom;
    if (!CKvoPPopupMenu::GetActiveMenu() && tool >= 1 && tool <= m_buttons.size())
        text = GetButtonTipText(m_buttons[tool - 1]->GetHit());
    reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = const_cast<LPWSTR>(text.GetString());
    return TRUE;
}
