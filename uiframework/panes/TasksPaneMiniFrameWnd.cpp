/*
 * Floating frame for a tasks pane that puts the pane's back, forward and pages-menu buttons into
 * its own caption. SetCaptionButtons rebuilds the button list, and AddCaptionButton puts the
 * navigation buttons at its head. UpdateNavigationButtons hides and enables them from the pane's
 * page count, toolbar setting and history on each WM_NCPAINT and before caption tracking. Presses
 * on these buttons go to the held pane before the base handler runs. While the pages menu is open,
 * m_bIsMenuOpen makes the tracking calls return early.
 */
#include "uiframework/panes/TasksPaneMiniFrameWnd.h"
#include "uiframework/frames/CaptionMenuButton.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/core/TasksPaneIds.h"

// Registers the class so it can be created from its runtime class; VERSIONABLE_SCHEMA | 2 is the
// schema number it writes to MFC archives.
IMPLEMENT_SERIAL(CKvoPTaskPaneMiniFrameWnd, CKvoPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// Bits that SetCaptionButtons always ORs into the stored caption-button mask, whatever flags the
// caller passed.
constexpr DWORD kNavigationFlags = 0x70;

}  // namespace

CKvoPTasksPane* CKvoPTaskPaneMiniFrameWnd::GetTasksPane() const {
    return DYNAMIC_DOWNCAST(CKvoPTasksPane, GetFirstBar());
}

// An existing button with that hit code is returned as is, so no duplicates are made. Back and
// forward are plain caption buttons. Pages is a menu button with m_bOSMenu FALSE, so ShowPagesMenu
// reads the chosen item's index. Each new one goes to the front of m_buttons.
CKvoPCaptionButton* CKvoPTaskPaneMiniFrameWnd::AddCaptionButton(UINT nHit) {
    if (CKvoPCaptionButton* existing = FindButton(nHit)) return existing;
    CKvoPCaptionButton* button = nullptr;
    if (nHit == KVO_HIT_TASKS_BACK || nHit == KVO_HIT_TASKS_FORWARD) {
        button = new CKvoPCaptionButton(nHit, TRUE);
    } else if (nHit == KVO_HIT_TASKS_PAGES) {
        auto* menu = new CKvoPCaptionMenuButton(nHit, FALSE);
        menu->m_bOSMenu = FALSE;
        button = menu;
    } else {
        // Any other hit code goes to the base AddButton, which decides where the button goes; the
        // lookup returns what it made.
        AddButton(nHit);
        return FindButton(nHit);
    }
    m_buttons.insert(m_buttons.begin(), button);
    return button;
}

void CKvoPTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
    DeleteButtons();
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Close is added only when the held bar exists and allows closing. The three navigation
    // buttons are always added, and UpdateNavigationButtons settles their visibility afterwards.
    if ((dwButtons & KvoMiniFrameClose) && bar && bar->CanBeClosed()) AddCaptionButton(KvoMiniHitClose);
    if (dwButtons & KvoMiniFramePin) AddCaptionButton(KvoMiniHitPin);
    if (dwButtons & KvoMiniFrameButton8) AddCaptionButton(KvoMiniHitButton8);
    AddCaptionButton(KVO_HIT_TASKS_BACK);
    AddCaptionButton(KVO_HIT_TASKS_FORWARD);
    AddCaptionButton(KVO_HIT_TASKS_PAGES);
    m_dwCaptionButtons = dwButtons | kNavigationFlags;
    // The hidden flags are set before ArrangeCaptionButtons lays the buttons out. The caption is
    // repainted only once the window exists.
    UpdateNavigationButtons();
    ArrangeCaptionButtons();
    if (m_hWnd) SendMessage(WM_NCPAINT);
}

void CKvoPTaskPaneMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    rectBorderSize = CRect(3, 3, 3, 3);
}

void CKvoPTaskPaneMiniFrameWnd::UpdateNavigationButtons() {
    CKvoPTasksPane* pane = GetTasksPane();
    BOOL changed = FALSE;
    for (CKvoPCaptionButton* button : m_buttons) {
        const UINT hit = button->GetHit();
        if (hit != KVO_HIT_TASKS_BACK && hit != KVO_HIT_TASKS_FORWARD && hit != KVO_HIT_TASKS_PAGES) continue;
        // Recomputed on every paint: the buttons come back once a second page is there.
        const BOOL hidden = !pane || pane->GetPagesCount() <= 1 || pane->IsNavigationToolbarEnabled();
        // The states are compared as booleans, so TRUE and any other nonzero value count as equal;
        // a re-layout is needed only if one actually flipped.
        changed |= (hidden != FALSE) != (button->m_bHidden != FALSE);
        button->m_bHidden = hidden;
        if (pane && hit == KVO_HIT_TASKS_BACK) button->m_bEnabled = pane->IsBackButtonEnabled();
        if (pane && hit == KVO_HIT_TASKS_FORWARD) button->m_bEnabled = pane->IsForwardButtonEnabled();
    }
    if (changed) ArrangeCaptionButtons();
}

LRESULT CKvoPTaskPaneMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Refreshes the navigation buttons before the base class paints the non-client area.
    if (message == WM_NCPAINT) UpdateNavigationButtons();
    return CKvoPMiniFrameWnd::WindowProc(message, wParam, lParam);
}

void CKvoPTaskPaneMiniFrameWnd::OnPressButton(UINT nHit) {
    if (CKvoPTasksPane* pane = GetTasksPane()) {
        if (nHit == KVO_HIT_TASKS_BACK) {
            pane->GoBack();
        } else if (nHit == KVO_HIT_TASKS_FORWARD) {
            pane->GoForward();
        } else if (nHit == KVO_HIT_TASKS_PAGES) {
            if (auto* button = dynamic_cast<CKvoPCaptionMenuButton*>(FindButton(KVO_HIT_TASKS_PAGES))) {
                // Set around ShowPagesMenu so that tracking and stop-tracking calls are ignored
                // until it returns.
                m_bIsMenuOpen = TRUE;
                pane->ShowPagesMenu(button, this);
                m_bIsMenuOpen = FALSE;
            }
        }
    }
    // The base handler runs for every hit, including the navigation ones.
    CKvoPMiniFrameWnd::OnPressButton(nHit);
}

void CKvoPTaskPaneMiniFrameWnd::OnTrackCaptionButtons(CPoint ptScreen) {
    // The pages button keeps its pressed look while its menu is open.
    if (m_bIsMenuOpen) return;
    UpdateNavigationButtons();
    CKvoPMiniFrameWnd::OnTrackCaptionButtons(ptScreen);
}

void CKvoPTaskPaneMiniFrameWnd::StopCaptionButtonsTracking() {
    if (m_bIsMenuOpen) return;
    CKvoPMiniFrameWnd::StopCaptionButtonsTracking();
}
