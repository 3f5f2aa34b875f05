/*
 * Implements the entries of a toolbar's customize menu, which all share one toolbar through the
 * static m_pWndToolBar. That pointer must be set before SetItem or OnClickMenuItem runs. SetItem
 * gives an entry its button index and check state, and OnClickMenuItem does one of three things:
 * it toggles a button's visibility, puts a removed button back from the toolbar's reset list, or
 * posts a reset prompt. UpdateToolbar then lays out and repaints the toolbar and the menu.
 */
#include "uiframework/CustomizeMenuButton.h"
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "uiframework/CustomizeButton.h"
#include "uiframework/PopupMenu.h"
#include "uiframework/PopupMenuBar.h"
#include "uiframework/ToolBar.h"

IMPLEMENT_SERIAL(CKvoPCustomizeMenuButton, CKvoPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKvoPToolBar* CKvoPCustomizeMenuButton::m_pWndToolBar = nullptr;

CKvoPCustomizeMenuButton::CKvoPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                                   BOOL bUserButton)
    : CKvoPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}

void CKvoPCustomizeMenuButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarMenuButton::CopyFrom(src);
    // Menu-entry state is copied only when the source is itself a customize entry; from a plain
    // toolbar button, only the base part is taken.
    if (const auto* other = dynamic_cast<const CKvoPCustomizeMenuButton*>(&src)) {
        m_iIndex = other->m_iIndex;
        m_bChecked = other->m_bChecked;
        m_bSeparator = other->m_bSeparator;
        m_bExist = other->m_bExist;
        m_bAddSpr = other->m_bAddSpr;
        m_bEnabled = other->m_bEnabled;
        m_bBrothersBtn = other->m_bBrothersBtn;
    }
}

void CKvoPCustomizeMenuButton::SetItem(int iIndex, BOOL bExist, BOOL bAddSpr) {
    m_iIndex = iIndex;
    m_bExist = bExist;
    m_bAddSpr = bAddSpr;
    // The reset entry, separators and entries for buttons not on the toolbar are never checked;
    // the reset entry is also disabled while the toolbar is user-defined.
    if (iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY || m_bSeparator || !bExist) {
        m_bChecked = FALSE;
        if (iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY && m_pWndToolBar && m_pWndToolBar->IsUserDefined())
            m_bEnabled = FALSE;
        return;
    }
    // Otherwise the check mark follows whether toolbar button iIndex is visible; a missing toolbar
    // or button leaves it unchecked.
    CKvoPToolbarButton* button = m_pWndToolBar ? m_pWndToolBar->GetButton(iIndex) : nullptr;
    m_bChecked = button && button->IsVisible();
}

void CKvoPCustomizeMenuButton::UpdateToolbar() {
    CKvoPToolBar* bar = m_pWndToolBar;
    bar->AdjustLayout();
    if (CFrameWnd* frame = AfxGetParentFrame(bar)) frame->RecalcLayout();
    // The chevron is repainted only when it has extra size: first its invalidate rectangle grown
    // by 10 pixels, then that area grown again by the extra size, frame included.
    if (CCustomizeButton* chevron = bar->GetCustomizeButton(); chevron && chevron->m_sizeExtra != CSize(0, 0)) {
        CRect rect = chevron->GetInvalidateRect();
        rect.InflateRect(10, 10);
        bar->InvalidateRect(&rect);
        rect.InflateRect(chevron->m_sizeExtra.cx, chevron->m_sizeExtra.cy);
        bar->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    if (CWnd* menuBar = GetParentWnd(); menuBar && menuBar->m_hWnd) menuBar->Invalidate();
}

BOOL CKvoPCustomizeMenuButton::OnClickMenuItem() {
    // Separators, disabled entries and a missing or destroyed toolbar do nothing; every path
    // answers TRUE except the reset entry, which answers FALSE.
    if (m_bSeparator || !m_bEnabled || !m_pWndToolBar || !::IsWindow(m_pWndToolBar->m_hWnd)) return TRUE;
    CKvoPToolBar* bar = m_pWndToolBar;
    if (m_iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY) {
        // Posting defers the reset until this click has been handled.
        bar->PostMessage(KVO_TOOLBAR_RESETRPROMPT);
        return FALSE;
    }
    if (m_bExist) {
        CKvoPToolbarButton* button = bar->GetButton(m_iIndex);
        if (!button) return TRUE;
        const BOOL show = !button->IsVisible();
        button->SetVisible(show);
        m_bChecked = show;
        // The separator that follows the button comes and goes with it.
        if (CKvoPToolbarButton* next = bar->GetButton(m_iIndex + 1); next && (next->m_nStyle & TBBS_SEPARATOR))
            next->SetVisible(show);
        UpdateToolbar();
        return TRUE;
    }
    // Only in the original layout: a copy of the original button goes back in at its place.
    const std::vector<CKvoPToolbarButton*>& originals = bar->GetResetButtons();
    if (m_iIndex < 0 || m_iIndex >= (int)originals.size()) return TRUE;
    // The copy is first tried at its own index; if that fails (negative answer), it is inserted at
    // position -1 instead, and if that also fails nothing changes.
    int at = bar->InsertButton(*originals[m_iIndex], m_iIndex);
    const BOOL inPlace = at >= 0;
    if (!inPlace) at = bar->InsertButton(*originals[m_iIndex], -1);
    if (at < 0) return TRUE;
    // Only an in-place insert shifts the other entries: for example, inserting at 3 turns an entry
    // for button 5 into 6, while an entry for 2 stays.
    if (inPlace) {
        if (auto* menuBar = dynamic_cast<CKvoPToolBar*>(GetParentWnd())) {
            for (int i = 0; i < menuBar->GetCount(); i++) {
                auto* entry = dynamic_cast<CKvoPCustomizeMenuButton*>(menuBar->GetButton(i));
                if (!entry || entry == this || !entry->m_bExist) continue;
                if (entry->m_iIndex >= at && entry->m_iIndex != (int)KVO_CUSTOMIZE_RESET_ENTRY) entry->m_iIndex++;
            }
        }
    }
    m_iIndex = at;
    // A separator is added only when one does not already follow the inserted button.
    if (m_bAddSpr) {
        CKvoPToolbarButton* next = bar->GetButton(at + 1);
        if (at == bar->GetCount() - 1 || !next || !(next->m_nStyle & TBBS_SEPARATOR)) bar->InsertSeparator(-1);
    }
    UpdateToolbar();
    // The entry becomes present and checked only after a successful insert, so a failed one leaves
    // it unchecked and missing.
    m_bExist = m_bChecked = TRUE;
    return TRUE;
}
