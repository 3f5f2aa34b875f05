/*
 * Entries of a toolbar's add-or-remove list. Each entry stands for a button index of the toolbar
 * in the static m_pWndToolBar, which all entries share, or else for a separator, the reset entry
 * or the sibling-rows entry. Its check box shows whether the button is visible. SetItem binds an
 * entry to an index and reads its check. A click toggles an existing button, puts back a copy of
 * an original one, posts a reset prompt or regroups sibling toolbars; UpdateToolbar then lays out
 * the toolbar and its frame again. m_pWndToolBar must be set before SetItem or any click.
 */
#include "uiframework/frames/CustomizeMenuButton.h"
#include "platform/App.h"
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarCustomize.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_SERIAL(CKvoPCustomizeMenuButton, CKvoPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKvoPToolBar* CKvoPCustomizeMenuButton::m_pWndToolBar = nullptr;

CKvoPCustomizeMenuButton::CKvoPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                                   BOOL bUserButton)
    : CKvoPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}

// dynamic_cast makes the entry fields copy only from another entry; any other source passes just
// the base fields.
void CKvoPCustomizeMenuButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarMenuButton::CopyFrom(src);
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

// The reset entry, separators and buttons missing from the toolbar are left unchecked. The reset
// entry is also disabled for a user-defined toolbar. m_bEnabled is never set back to TRUE here, so
// it keeps whatever it had.
void CKvoPCustomizeMenuButton::SetItem(int iIndex, BOOL bExist, BOOL bAddSpr) {
    m_iIndex = iIndex;
    m_bExist = bExist;
    m_bAddSpr = bAddSpr;
    if (iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY || m_bSeparator || !bExist) {
        m_bChecked = FALSE;
        if (iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY && m_pWndToolBar && m_pWndToolBar->IsUserDefined())
            m_bEnabled = FALSE;
        return;
    }
    CKvoPToolbarButton* button = m_pWndToolBar ? m_pWndToolBar->GetButton(iIndex) : nullptr;
    m_bChecked = button && button->IsVisible();
}

// m_pWndToolBar is used without a null check, so callers must have checked it first, as
// OnClickMenuItem does.
void CKvoPCustomizeMenuButton::UpdateToolbar() {
    CKvoPToolBar* bar = m_pWndToolBar;
    bar->AdjustLayout();
    if (CFrameWnd* frame = AfxGetParentFrame(bar)) frame->RecalcLayout();
    if (CCustomizeButton* chevron = bar->GetCustomizeButton(); chevron && chevron->m_sizeExtra != CSize(0, 0)) {
        CRect rect = chevron->GetInvalidateRect();
        // The chevron's area grows 10 pixels on each side and is invalidated, then grows by
        // m_sizeExtra on each side and is redrawn with the frame. A 20x20 chevron with extra (8,0)
        // gives 40x40, then 56x40.
        rect.InflateRect(10, 10);
        bar->InvalidateRect(&rect);
        rect.InflateRect(chevron->m_sizeExtra.cx, chevron->m_sizeExtra.cy);
        bar->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    if (CWnd* menuBar = GetParentWnd(); menuBar && menuBar->m_hWnd) menuBar->Invalidate();
}

BOOL CKvoPCustomizeMenuButton::OnClickMenuItem() {
    // Clicks on separators, disabled entries or a missing toolbar do nothing but return TRUE. Only
    // the sibling and reset entries return FALSE.
    if (m_bSeparator || !m_bEnabled || !m_pWndToolBar || !::IsWindow(m_pWndToolBar->m_hWnd)) return TRUE;
    CKvoPToolBar* bar = m_pWndToolBar;
    if (m_bBrothersBtn) {
        if (bar->CanHandleSiblings()) {
            if (bar->IsSiblingSameRow())
                bar->SplitSiblingRow();
            else
                bar->JoinSiblingRow();
        }
        return FALSE;
    }
    if (m_iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY) {
        bar->PostMessage(KVO_TOOLBAR_RESETRPROMPT);
        return FALSE;
    }
    if (m_bExist) {
        CKvoPToolbarButton* button = bar->GetButton(m_iIndex);
        if (!button) return TRUE;
        // The check follows the button's new visibility rather than simply flipping, so it stays
        // true to the toolbar.
        const BOOL show = !button->IsVisible();
        button->SetVisible(show);
        m_bChecked = show;
        // The separator that follows the button comes and goes with it.
        if (CKvoPToolbarButton* next = bar->GetButton(m_iIndex + 1); next && (next->m_nStyle & TBBS_SEPARATOR))
            next->SetVisible(show);
        // The chevron's menu stands over the toolbar that changes: it is hidden meanwhile and
        // placed again for the toolbar's new size.
        CKvoPPopupMenu* chain = nullptr;
        // The walk climbs from the menu bar's popup up to the root popup of the chain.
        if (auto* menuBar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, GetParentWnd())) chain = menuBar->GetPopupMenu();
        while (chain && chain->GetParentPopupMenu()) chain = chain->GetParentPopupMenu();
        const HWND chainWnd = chain ? chain->GetSafeHwnd() : nullptr;
        if (chainWnd) ::ShowWindow(chainWnd, SW_HIDE);
        UpdateToolbar();
        // The chain is shown again without activation, and laid out again, only if its window
        // survived the toolbar update.
        if (chainWnd && ::IsWindow(chainWnd)) {
            ::ShowWindow(chainWnd, SW_SHOWNOACTIVATE);
            chain->RecalcLayout();
        }
        return TRUE;
    }
    // Only in the original layout: a copy of the original button goes back in at its place.
    const std::vector<CKvoPToolbarButton*>& originals = bar->GetResetButtons();
    // An index outside the original buttons ignores the click.
    if (m_iIndex < 0 || m_iIndex >= (int)originals.size()) return TRUE;
    // The copy goes in at its original index; if that fails it is appended, and if both fail the
    // click does nothing.
    int at = bar->InsertButton(*originals[m_iIndex], m_iIndex);
    const BOOL inPlace = at >= 0;
    if (!inPlace) at = bar->InsertButton(*originals[m_iIndex], -1);
    if (at < 0) return TRUE;
    // Only an in-place insert shifts the other entries: each existing entry at or after the new
    // index moves up one, so it still names the same button. For example, an insert at 3 turns
    // entry 3 into 4. The reset entry keeps its index.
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
    if (m_bAddSpr) {
        CKvoPToolbarButton* next = bar->GetButton(at + 1);
        // A separator is appended at the toolbar's end unless the inserted button is already
        // followed by one.
        if (at == bar->GetCount() - 1 || !next || !(next->m_nStyle & TBBS_SEPARATOR)) bar->InsertSeparator(-1);
    }
    UpdateToolbar();
    m_bExist = m_bChecked = TRUE;
    return TRUE;
}

// --- size and drawing

SIZE CKvoPCustomizeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // A separator entry is 4 pixels high with no width.
    if (m_bSeparator) return CSize(0, 4);
    if (m_bBrothersBtn) return CKvoPToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    CString label = m_strText;
    // Anything after a tab is cut before the keys are looked up again, so sizing more than once
    // never appends the keys twice.
    const int tab = label.Find(L'\t');
    if (tab >= 0) label = label.Left(tab);
    if (label.IsEmpty()) {
        label = CommandTooltipText(m_nID);
        m_strText = label;
    }
    auto* popupBar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, m_pWndParentBar);
    // Keys are looked up only inside popup menu bars, for non-zero ids outside 0xF000–0xF1EF and
    // other than (UINT)-20.
    if (kvoKeyboardManager && popupBar && !(m_nID >= 0xF000 && m_nID <= 0xF1EF) && m_nID != 0 && m_nID != (UINT)-20) {
        // The frame is taken from the open customize sheet, else from the top frame of the bar's
        // owner (or the bar), else from the main window. The frame is searched first, then its
        // active child frame when that differs.
        CFrameWnd* frame = nullptr;
        if (CKvoPToolbarCustomize* sheet = CKvoPToolbarCustomize::GetOpenSheet()) frame = sheet->GetFrame();
        if (!frame && m_pWndParentBar)
            frame = KvoGetTopFrame(m_pWndParentBar->GetOwner() ? m_pWndParentBar->GetOwner() : m_pWndParentBar);
        if (!frame && AfxGetApp()) frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetApp()->m_pMainWnd);
        CString keys;
        BOOL found = frame && CKvoPKeyboardManager::FindDefaultAccelerator(m_nID, keys, frame, TRUE);
        if (!found && frame && frame->GetActiveFrame() != frame)
            found = CKvoPKeyboardManager::FindDefaultAccelerator(m_nID, keys, frame->GetActiveFrame(), FALSE);
        if (found) {
            label += L"\t" + keys;
            m_strText = label;
        }
    }
    TEXTMETRICW tm{};
    if (pDC) ::GetTextMetricsW(*pDC, &tm);
    const CSize menuButton = CKvoPToolBar::GetMenuButtonSize();
    const int margin = CKvoPVisualManager::GetInstance()->GetMenuImageMargin();
    // The width is the label length times the average character width, plus two menu-button
    // widths, three margins and 50. For example, 10 characters at 7 px, 22-px buttons and margin 2
    // give 70+44+6+50 = 170. With no DC the metrics stay zero and only the fixed part counts.
    const int width = label.GetLength() * tm.tmAveCharWidth + 2 * menuButton.cx + 3 * margin + 50;
    return CSize(width, menuButton.cy + (popupBar ? 0 : margin));
}

// The check area starts 2 pixels in, is one margin plus a menu image wide, and stops 2 pixels
// above the bottom.
CRect CKvoPCustomizeMenuButton::CheckArea(const CRect& rect) {
    const int margin = CKvoPVisualManager::GetInstance()->GetMenuImageMargin();
    return CRect(rect.left + 2, rect.top, rect.left + 2 + margin + CKvoPToolBar::GetMenuImageSize().cx,
                 rect.bottom - 2);
}

void CKvoPCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons) {
    if (!pDC) return;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    if (m_bSeparator) {
        const int margin = look->GetMenuImageMargin();
        CRect line = rect;
        line.left += 2 * CKvoPToolBar::GetMenuImageSize().cx + margin;
        KvoBarFacts facts{};
        if (auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, m_pWndParentBar)) facts = bar->GetFacts();
        look->OnDrawSeparator(pDC, facts, line, FALSE);
        return;
    }
    if (m_bBrothersBtn) {
        CKvoPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    const CRect check = CheckArea(rect);
    if (m_bEnabled) {
        // The checked style is set only while the entry is both checked and highlighted. For looks
        // other than XP, the highlight of a checked entry starts after the check area.
        m_nStyle = (m_bChecked && bHighlight) ? TBBS_CHECKED : 0;
        if (bHighlight) {
            CRect area = rect;
            area.left = check.left;
            if (!DYNAMIC_DOWNCAST(CKvoPVisualManagerXP, look) && m_bChecked) area.left = check.right;
            const COLORREF text = kvoGlobalData.m_clrBtnText;
            // The highlight text is white when any channel of the button text colour is 128 or
            // below, and black otherwise.
            COLORREF clrText = (GetRValue(text) <= 128 || GetGValue(text) <= 128 || GetBValue(text) <= 128)
                                   ? RGB(255, 255, 255)
                                   : RGB(0, 0, 0);
            look->OnHighlightMenuItem(pDC, GetFacts(), area, clrText);
        }
    } else {
        m_nStyle = TBBS_DISABLED;
        bHighlight = FALSE;
    }
    DrawCheckBox(pDC, check, bHighlight);
    // The style is cleared again after the check box, so the item itself is not drawn checked.
    if (m_bEnabled && bHighlight) m_nStyle = 0;
    CRect item = rect;
    item.left = check.right;
    DrawMenuItem(pDC, item, pImages, bHighlight, bGrayDisabledButtons, bCustomizeMode);
}

void CKvoPCustomizeMenuButton::DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight) {
    // An unchecked entry draws no box. An enabled one fills its interior as checked by briefly
    // setting TBBS_CHECKED, then puts the mark 5 pixels up and left of the centre. A disabled one
    // fills as highlighted and puts a gray mark a quarter of the way in.
    if (!m_bChecked) return;
    CRect interior = rect;
    if (m_bEnabled) {
        interior.DeflateRect(1, 1);
        const UINT style = m_nStyle;
        m_nStyle |= TBBS_CHECKED;
        FillInterior(pDC, interior, FALSE);
        m_nStyle = style;
        const CPoint centre = rect.CenterPoint();
        CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::CheckMark, CPoint(centre.x - 5, centre.y - 5),
                              CKvoPMenuImages::Black);
    } else {
        interior.DeflateRect(0, 1);
        FillInterior(pDC, interior, TRUE);
        CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::CheckMark,
                              CPoint(rect.left + rect.Width() / 4, rect.top + rect.Height() / 4),
                              CKvoPMenuImages::Gray);
    }
    (void)bHighlight;
    CKvoPVisualManager::GetInstance()->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
}

void CKvoPCustomizeMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHighlight,
                                            BOOL bGrayDisabledButtons, BOOL bCustomizeMode) {
    // The reset entry never shows an image.
    CKvoPToolBarImages* images = m_iIndex == (int)KVO_CUSTOMIZE_RESET_ENTRY ? nullptr : pImages;
    // The checked bit is removed only for the base drawing and then restored.
    const UINT style = m_nStyle;
    m_nStyle &= ~TBBS_CHECKED;
    CKvoPToolbarMenuButton::DrawMenuItem(pDC, rect, images, bCustomizeMode, bHighlight, bGrayDisabledButtons);
    m_nStyle = style;
}
