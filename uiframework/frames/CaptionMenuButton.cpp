/*
 * Draws a caption button through the current look and opens a popup menu beside it on request.
 * ShowMenu marks the button pushed and menu-active, repaints it, tracks the menu modally with
 * either the system call or the context-menu manager, stores the chosen command, then clears both
 * flags and repaints again.
 */
#include "uiframework/frames/CaptionMenuButton.h"
#include "platform/Wnd.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/looks/VisualManager.h"

void CKvoPCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) {
    if (m_bHidden) return;
    CKvoPVisualManager::GetInstance()->OnDrawCaptionButton(pDC, GetFacts(bHorz, bMaximized), bActive, bHorz, bMaximized,
                                                           bDisabled, -1);
}

void CKvoPCaptionMenuButton::RepaintIn(CWnd* pWndOwner) {
    if (!pWndOwner || !pWndOwner->m_hWnd) return;
    CRect rect = GetRect();
    pWndOwner->InvalidateRect(&rect);
    // The caption sits in the non-client area, so WM_NCPAINT is sent synchronously to redraw the
    // button in its new state.
    pWndOwner->SendMessage(WM_NCPAINT);
}

void CKvoPCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWndOwner) {
    // The glyph cell, the caption button's margins and the look's extra border.
    CKvoPMenuImages::Initialize();
    const CSize glyph = CKvoPMenuImages::Size();
    const CSize extra = CKvoPVisualManager::GetInstance()->GetButtonExtraBorder();
    // With a 9x9 glyph and no extra border this gives 15x17, so the menu opens 15 px right of and
    // 17 px below the button's origin.
    const CSize size(glyph.cx + 2 * 3 + extra.cx, glyph.cy + 2 * 4 + extra.cy);

    m_bMenuIsActive = TRUE;
    m_bPushed = TRUE;
    RepaintIn(pWndOwner);

    CRect window(0, 0, 0, 0);
    // Without a live owner window, the rectangle stays zero and the position is the origin plus
    // the size alone.
    if (pWndOwner && pWndOwner->m_hWnd) pWndOwner->GetWindowRect(&window);
    const int x = window.left + m_ptOrg.x + size.cx, y = window.top + m_ptOrg.y + size.cy;
    // TPM_RETURNCMD makes the call return the chosen command (0 on dismiss) instead of posting
    // WM_COMMAND.
    if (m_bOSMenu || !kvoContextMenuManager)
        m_nMenuResult = ::TrackPopupMenu(hMenu, TPM_NONOTIFY | TPM_RETURNCMD, x, y, 0,
                                         pWndOwner ? pWndOwner->m_hWnd : nullptr, nullptr);
    else
        m_nMenuResult = (int)kvoContextMenuManager->TrackPopupMenu(hMenu, x, y, pWndOwner, TRUE);

    // Tracking is modal, so these resets run only after the menu has closed.
    m_bMenuIsActive = FALSE;
    m_bPushed = FALSE;
    RepaintIn(pWndOwner);
}
