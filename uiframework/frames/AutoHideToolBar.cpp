/*
 * Owns the buttons of one auto-hide strip and drives the delay before a hovered pane slides out.
 * Buttons are created from s_pAutoHideButtonRTC, so another button class can be substituted, and
 * the destructor deletes them; the strip itself is deleted in PostNcDestroy. Hovering over a
 * button whose pane is hidden arms a single timer (kDelayTimer). When that timer fires, OnTimer
 * looks again at the button under the cursor and slides its pane out. Showing, hiding and removing
 * buttons report back to the parent dock bar, which shows, rearranges or drops the strip; removing
 * the last button destroys the window, and the object with it.
 */
#include "uiframework/frames/AutoHideToolBar.h"
#include <algorithm>
#include "platform/Dc.h"
#include "uiframework/frames/AutoHideButton.h"
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/core/MemDC.h"

IMPLEMENT_DYNCREATE(CKvoPAutoHideToolBar, CKvoPControlBar)

BEGIN_MESSAGE_MAP(CKvoPAutoHideToolBar, CKvoPControlBar)
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CKvoPAutoHideToolBar::s_nShowAutoHideWindowDelay = 400;
CRuntimeClass* CKvoPAutoHideToolBar::s_pAutoHideButtonRTC = RUNTIME_CLASS(CKvoPAutoHideButton);

namespace {
constexpr UINT_PTR kDelayTimer = 1;
}  // namespace

CKvoPAutoHideToolBar::~CKvoPAutoHideToolBar() {
    // The strip owns its button objects; the pane windows are not deleted here.
    for (auto* button : m_lstButtons) delete button;
}

void CKvoPAutoHideToolBar::PostNcDestroy() {
    // The object lives only as long as its window and deletes itself after the window's last
    // message, so a strip has to be created with new.
    delete this;
}

void CKvoPAutoHideToolBar::OnDestroy() {
    // The pending delay timer is killed while the window still exists.
    if (m_nDisplayAHWndTimerID) KillTimer(kDelayTimer);
    m_nDisplayAHWndTimerID = 0;
    CKvoPControlBar::OnDestroy();
}

CKvoPAutoHideButton* CKvoPAutoHideToolBar::AddAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd, DWORD dwAlignment) {
    if (!pAutoHideWnd) return nullptr;
    // A null class falls back to the base button class; an object of any unrelated class is
    // refused by the downcast.
    CRuntimeClass* rtc = s_pAutoHideButtonRTC ? s_pAutoHideButtonRTC : RUNTIME_CLASS(CKvoPAutoHideButton);
    auto* button = DYNAMIC_DOWNCAST(CKvoPAutoHideButton, rtc->CreateObject());
    if (!button) return nullptr;
    if (!button->Create(this, pAutoHideWnd, dwAlignment)) {
        delete button;
        return nullptr;
    }
    // Only the first button grows the window, adding the button's size to the current window size.
    // Later buttons leave the size unchanged, since CalcSizeHook sets it from the last button.
    if (m_lstButtons.empty() && m_hWnd) {
        CRect window;
        GetWindowRect(&window);
        const CSize size = button->GetSize();
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width() + size.cx, window.Height() + size.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_lstButtons.push_back(button);
    return button;
}

BOOL CKvoPAutoHideToolBar::RemoveAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd) {
    // A pending delay is cancelled first so that the timer cannot show a pane whose button is
    // gone.
    if (m_nDisplayAHWndTimerID) KillTimer(kDelayTimer);
    m_nDisplayAHWndTimerID = 0;
    m_bReadyToDisplayAHWnd = FALSE;
    auto it = std::find_if(m_lstButtons.begin(), m_lstButtons.end(),
                           [&](CKvoPAutoHideButton* b) { return b->GetAutoHideWindow() == pAutoHideWnd; });
    if (it == m_lstButtons.end()) return FALSE;
    CKvoPAutoHideButton* button = *it;
    // The highlight is cleared before the button is deleted, so it never points at a freed button.
    if (m_pHighlightedButton == button) m_pHighlightedButton = nullptr;
    m_lstButtons.erase(it);
    delete button;
    if (!m_lstButtons.empty()) return TRUE;
    if (CKvoPDockBar* dockBar = GetParentDockBar()) {
        // With no buttons left, the strip leaves its dock bar, the remaining strips close the gap
        // and the frame lays out again.
        dockBar->RemoveControlBar(this);
        if (auto* autoHide = DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, dockBar)) autoHide->ArrangeStrips();
        dockBar->RecalcParentLayout();
    }
    // Only the return may follow, because no member exists once the window is gone.
    DestroyWindow();  // deletes this object
    return TRUE;
}

BOOL CKvoPAutoHideToolBar::ShowAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay) {
    CKvoPAutoHideButton* button = FindButtonByBar(pAutoHideWnd);
    if (!button) return FALSE;
    button->ShowButton(bShow);
    // With bDelay, the strip's own visibility is left for a later UpdateVisibleState call.
    if (!bDelay) UpdateVisibleState();
    return TRUE;
}

void CKvoPAutoHideToolBar::UpdateVisibleState() {
    CKvoPDockBar* dockBar = GetParentDockBar();
    if (!dockBar) return;
    const BOOL any = GetVisibleButtonCount() > 0;
    // The dock bar is called only when visibility has to change: the strip is shown when at least
    // one button is visible and hidden when none is.
    if (any != ((GetStyle() & WS_VISIBLE) != 0)) dockBar->ShowControlBar(this, any, FALSE);
}

void CKvoPAutoHideToolBar::UnSetAutoHideMode(CKvoPDockingControlBar* pFirstBarInGroup) {
    // Each button's pane leaves; the last one takes this strip with it.
    const std::vector<CKvoPAutoHideButton*> buttons = m_lstButtons;
    for (auto* button : buttons) button->UnSetAutoHide(pFirstBarInGroup);
}

int CKvoPAutoHideToolBar::GetVisibleButtonCount() const {
    return (int)std::count_if(m_lstButtons.begin(), m_lstButtons.end(), [](auto* b) { return b->IsVisible(); });
}

CKvoPAutoHideButton* CKvoPAutoHideToolBar::FindButtonByBar(const CKvoPDockingControlBar* pBar) const {
    for (auto* button : m_lstButtons)
        if (button->GetAutoHideWindow() == pBar) return button;
    return nullptr;
}

CKvoPDockingControlBar* CKvoPAutoHideToolBar::GetFirstAutoHideWindow() const {
    return m_lstButtons.empty() ? nullptr : m_lstButtons.front()->GetAutoHideWindow();
}

CKvoPAutoHideButton* CKvoPAutoHideToolBar::ButtonFromPoint(CPoint ptClient) const {
    // The button flagged m_bTop is tested first because it is painted over its neighbours where
    // they overlap; hidden buttons are never hit.
    for (auto* button : m_lstButtons)
        if (button->m_bTop && button->IsVisible() && button->GetRect().PtInRect(ptClient)) return button;
    for (auto* button : m_lstButtons)
        if (button->IsVisible() && button->GetRect().PtInRect(ptClient)) return button;
    return nullptr;
}

CSize CKvoPAutoHideToolBar::CalcSizeHook(BOOL, BOOL) {
    // The strip takes the size of its last button; an empty strip is 0 by 0.
    if (m_lstButtons.empty()) return CSize(0, 0);
    const CSize size = m_lstButtons.back()->GetSize();
    if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

CSize CKvoPAutoHideToolBar::CalcFixedLayout(BOOL, BOOL) {
    CRect window;
    if (m_hWnd) GetWindowRect(&window);
    // Reports the current window size, which is 0 by 0 before the window exists.
    return window.Size();
}

void CKvoPAutoHideToolBar::DoPaint(CDC* pDC) {
    // Base painting comes first, then the buttons; the top button is held back and drawn last so
    // that it lies above the buttons it overlaps.
    CKvoPBaseControlBar::DoPaint(pDC);
    CKvoPAutoHideButton* top = nullptr;
    for (auto* button : m_lstButtons) {
        if (!button->IsVisible()) continue;
        if (button->m_bTop)
            top = button;
        else
            button->OnDraw(pDC);
    }
    if (top) top->OnDraw(pDC);
}

void CKvoPAutoHideToolBar::SetActiveInGroup(BOOL bActive) {
    CKvoPControlBar::SetActiveInGroup(bActive);
    // Deactivation changes only this strip; activation also clears the flag on every other strip
    // of the group.
    if (!bActive) return;
    auto* dockBar = DYNAMIC_DOWNCAST(CKvoPAutoHideDockBar, GetParentDockBar());
    if (!dockBar) return;
    for (CKvoPAutoHideToolBar* other : dockBar->GetBarGroup(this))
        if (other != this) {
            other->m_bActiveInGroup = FALSE;
            other->Invalidate();
        }
    // Only the active strip shows its text, so strip sizes change and the strips are laid out
    // again.
    dockBar->ArrangeStrips();
}

void CKvoPAutoHideToolBar::OnMouseMove(UINT, CPoint point) {
    CKvoPAutoHideButton* button = ButtonFromPoint(point);
    // A timer that is already armed is not restarted while the mouse keeps moving.
    if (!button || m_bReadyToDisplayAHWnd) return;
    CKvoPDockingControlBar* pane = button->GetAutoHideWindow();
    if (!pane || pane->IsWindowVisible()) return;  // already out: no timer
    m_bReadyToDisplayAHWnd = TRUE;
    if (m_nDisplayAHWndTimerID) KillTimer(kDelayTimer);
    // The delay is s_nShowAutoHideWindowDelay milliseconds, 400 by default.
    m_nDisplayAHWndTimerID = (UINT)SetTimer(kDelayTimer, (UINT)s_nShowAutoHideWindowDelay, nullptr);
}

void CKvoPAutoHideToolBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kDelayTimer) {
        // Other timer IDs go to default handling.
        Default();
        return;
    }
    // The timer runs once: it is killed on its first tick.
    KillTimer(kDelayTimer);
    m_nDisplayAHWndTimerID = 0;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The cursor is read again, so if it left the buttons during the delay nothing is found and
    // nothing shows. The pane that comes out belongs to the button under the cursor at this
    // moment.
    CKvoPAutoHideButton* button = ButtonFromPoint(pt);
    const BOOL waiting = m_bReadyToDisplayAHWnd;
    m_bReadyToDisplayAHWnd = FALSE;
    // A pane that came out some other way in the meantime is not shown again.
    if (button && waiting && button->GetAutoHideWindow() && !button->GetAutoHideWindow()->IsWindowVisible())
        button->ShowAttachedWindow(TRUE);
}

void CKvoPAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CKvoPAutoHideButton* button = ButtonFromPoint(point))
        if (CKvoPDockingControlBar* pane = button->GetAutoHideWindow(); pane && pane->m_hWnd) pane->SetFocus();
    CKvoPControlBar::OnLButtonDown(nFlags, point);
}
