// The toolbar's mouse, keyboard, command and tooltip handling.
#include <algorithm>
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuSound.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/TopFrame.h"

// Routes the toolbar's window messages to handlers that track hot, highlighted and pressed
// buttons. They turn clicks, Enter and mnemonic keys into WM_COMMAND posts to the command target,
// and they supply the tooltip control and context help. Handlers share state through indexes into
// m_Buttons (m_iHot, m_iHighlighted, m_iButtonCapture, m_iSelected), where -1 means none, plus
// m_ptLastMouse and m_bTracked for leave tracking. OnLButtonDown presses a button and captures the
// mouse, OnMouseMove toggles the pressed look as the cursor leaves and returns, and OnLButtonUp
// sends the command only when released over the same button. While help mode is on, a thread mouse
// hook drives OnMouseMove on whichever toolbar lies under the cursor.
BEGIN_MESSAGE_MAP(CKvoPToolBar, CKvoPBaseToolBar)
ON_WM_PAINT()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(TB_BUTTONCOUNT, OnToolbarButtonCount)
ON_MESSAGE(TB_GETITEMRECT, OnToolbarGetItemRect)
ON_MESSAGE(TB_GETBUTTON, OnToolbarGetButton)
ON_MESSAGE(TB_GETBUTTONTEXTW, OnToolbarGetButtonText)
ON_REGISTERED_MESSAGE(KVO_TOOLBAR_RESETRPROMPT, OnPromptReset)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(ID_KVOP_BUTTON_RESET, ID_KVOP_BUTTON_NEW_MENU, OnButtonMenuCommand)
END_MESSAGE_MAP()

namespace {

const UINT kIdleMessage = 0xE001;  // AFX_IDS_IDLEMESSAGE
// Polling period in milliseconds for TrackMouseTimerProc, so WM_MOUSELEAVE can arrive up to about
// this long after the cursor leaves.
const UINT_PTR kTrackTimerInterval = 100;

// Emulates leave tracking by polling. On each tick it checks that the cursor is inside the client
// rectangle in screen coordinates and that this window is the one under it. Once either check
// fails, it kills its own timer and posts a single WM_MOUSELEAVE.
void CALLBACK TrackMouseTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD) {
    POINT pt;
    ::GetCursorPos(&pt);
    RECT client;
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, (LPPOINT)&client, 2);
    // Over a child or overlapping window, WindowFromPoint returns another handle, so that also
    // counts as leaving.
    if (::PtInRect(&client, pt) && ::WindowFromPoint(pt) == hwnd) return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

// Arms leave tracking in the manner of TrackMouseEvent, but only for TME_LEAVE. It returns FALSE
// on a short struct, a dead window, a missing flag or a failed SetTimer. The timer id is the
// dwFlags value, so a repeated call for the same window replaces the running timer rather than
// adding a second one.
BOOL KvoTrackMouse(LPTRACKMOUSEEVENT lpEventTrack) {
    if (!lpEventTrack || lpEventTrack->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    if (!::IsWindow(lpEventTrack->hwndTrack)) return FALSE;
    if (!(lpEventTrack->dwFlags & TME_LEAVE)) return FALSE;
    return ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, kTrackTimerInterval, TrackMouseTimerProc) != 0;
}

// --- prompts and commands

void CKvoPToolBar::ShowCommandPrompt(int nID) {
    // In help mode the status prompt is left alone.
    if (IsHelpMode()) return;
    UINT id = (UINT)nID;
    // Maps the id to a message-string id. -1 and -20 give the idle message. Ids 0xF000..0xF1EF
    // fold in groups of 16 from 0xEF00, e.g. 0xF020 gives 0xEF00 + 0x20/16 = 0xEF02. Anything
    // above 0xFEFF becomes 0xEF1F, and other ids pass unchanged.
    if (nID == -1 || nID == -20)
        id = kIdleMessage;
    else if (id >= 0xF000 && id <= 0xF1EF)
        id = 0xEF00 + (id - 0xF000) / 16;
    else if (id > 0xFEFF)
        id = 0xEF1F;
    // The prompt goes to the owner, or to the parent when there is no owner.
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (target) target->SendMessage(WM_SETMESSAGESTRING, id);
}

// Posts WM_COMMAND with the button id in the low word and nCode in the high word. Unless the call
// came from Enter, the button's NotifyCommand must accept the code first; otherwise nothing is
// posted and FALSE is returned.
BOOL CKvoPToolBar::OnSendCommand(const CKvoPToolbarButton* pButton, BOOL bFromEnter, int nCode, WPARAM, LPARAM lParam) {
    if (!pButton) return FALSE;
    if (!bFromEnter && !const_cast<CKvoPToolbarButton*>(pButton)->NotifyCommand(nCode)) return FALSE;
    CWnd* target = GetCommandTarget();
    return target && target->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nCode), lParam);
}

// Runs a button's command as a click would. Ids 0 and -1 are rejected; otherwise it plays the
// sound, counts usage and posts. It returns TRUE even when no command target exists.
BOOL CKvoPToolBar::ProcessCommand(CKvoPToolbarButton* pButton) {
    if (!pButton || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) return FALSE;
    KvoPlayMenuSound(KvoMenuSoundCommand);
    AddCommandUsage(pButton->m_nID);
    CWnd* target = GetCommandTarget();
    if (target) target->PostMessage(WM_COMMAND, pButton->m_nID);
    return TRUE;
}

// In unlocked customize mode, commands go to the base window.
BOOL CKvoPToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsCustomizeMode() && !m_bLocked) return CWnd::OnCommand(wParam, lParam);
    HWND control = (HWND)lParam;
    int code = HIWORD(wParam);
    BOOL fromEnter = FALSE;
    // With no control, IDCANCEL returns focus, and IDOK is treated as Enter on the focused control
    // with code 0.
    if (!control) {
        if (LOWORD(wParam) == IDCANCEL) {
            RestoreFocus();
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK) return FALSE;
        control = ::GetFocus();
        code = 0;
        fromEnter = TRUE;
    }
    // The sender is matched to the button whose hosted window is that control or one of its
    // ancestors.
    for (CKvoPToolbarButton* button : m_Buttons) {
        HWND own = button->GetHwnd();
        if (own && (own == control || ::IsChild(own, control)))
            return OnSendCommand(button, fromEnter, code, wParam, lParam);
    }
    return FALSE;
}

// Clears the hot and highlighted button, repaints it at once and resets the prompt. Focus is
// restored even when nothing was highlighted.
void CKvoPToolBar::Deactivate() {
    if (m_iHighlighted >= 0) {
        const int old = m_iHighlighted;
        m_iHot = m_iHighlighted = -1;
        InvalidateButton(old);
        UpdateWindow();
        ShowCommandPrompt(-1);
    }
    RestoreFocus();
}

void CKvoPToolBar::RestoreFocus() {
    // The saved handle is cleared either way, so a second call does nothing.
    if (m_hwndLastFocus && ::IsWindow(m_hwndLastFocus)) ::SetFocus(m_hwndLastFocus);
    m_hwndLastFocus = nullptr;
}

void CKvoPToolBar::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // The origin of focus is saved only when m_bLeaveFocus is set, so that RestoreFocus can return
    // focus there later.
    if (!m_bLeaveFocus || !pOldWnd || !::IsWindow(pOldWnd->GetSafeHwnd())) return;
    HWND old = pOldWnd->GetSafeHwnd();
    // Focus coming from a toolbar, or from any window inside one, is not saved, so focus is never
    // handed back to a toolbar.
    for (HWND h = old; h; h = ::GetParent(h))
        if (DYNAMIC_DOWNCAST(CKvoPToolBar, CWnd::FromHandlePermanent(h))) return;
    m_hwndLastFocus = old;
}

void CKvoPToolBar::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    // During customization, losing focus keeps the highlight.
    if (IsCustomizeMode()) return;
    Deactivate();
}

// --- hot tracking and clicks

CKvoPToolbarMenuButton* CKvoPToolBar::GetDroppedDownMenu(int* pIndex) const {
    // Returns the first dropped-down menu button and its index through pIndex, or null with -1.
    for (int i = 0; i < GetCount(); i++) {
        auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, m_Buttons[i]);
        if (item && item->IsDroppedDown()) {
            if (pIndex) *pIndex = i;
            return item;
        }
    }
    if (pIndex) *pIndex = -1;
    return nullptr;
}

void CKvoPToolBar::SetHot(int iHot) {
    // Passing the current hot index toggles hot state off.
    if (iHot == m_iHot) iHot = -1;
    m_iHot = iHot;
    CKvoPToolbarMenuButton* open = GetDroppedDownMenu();
    // Without an open menu and outside customization, m_iHot is the only state changed.
    if (!open && !IsCustomizeMode()) return;
    // An open menu that holds the hot state pins it.
    if (open && open->HoldsHotState()) return;
    // An out-of-range index clears hot state and, in customize mode outside Alt-customizing,
    // closes the open menu.
    if (iHot < 0 || iHot >= GetCount()) {
        m_iHot = -1;
        if (IsCustomizeMode() && !CKvoPToolbarButton::s_bAltCustomizeMode && open) open->OnCancelMode();
        return;
    }
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(iHot));
    if (item && item != open) {
        if (open) {
            // Outside customize mode, m_iHighlighted is cleared while the old menu closes, then
            // restored to its saved value.
            const int savedHot = m_iHighlighted;
            if (!IsCustomizeMode()) m_iHighlighted = -1;
            open->OnCancelMode();
            m_iHighlighted = savedHot;
        }
        item->OnClick(this, TRUE);
    } else if (item && item == open && IsCustomizeMode()) {
        open->OnCancelMode();
    }
    // Moves the highlight to the hot button and repaints both the old and the new button.
    if (m_iHot >= 0 && m_iHot != m_iHighlighted) {
        const int old = m_iHighlighted;
        m_iHighlighted = m_iHot;
        InvalidateButton(old);
        InvalidateButton(m_iHighlighted);
        UpdateWindow();
    }
}

namespace {
// The next (step 1) or previous (step -1) enabled menu button after index, wrapping around;
// -1 when there is none but the start.
int NextMenuButton(const CKvoPToolBar& bar, int index, int step) {
    const int count = bar.GetCount();
    for (int n = 1; n < count; n++) {
        // The double modulo keeps negative steps in range. With count 5, index 0 and step -1, n=1
        // gives (-1 % 5 + 5) % 5 = 4. Only count-1 other positions are visited, so the start is
        // never returned.
        const int i = ((index + step * n) % count + count) % count;
        auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar.GetButton(i));
        if (item && !(item->m_nStyle & TBBS_DISABLED)) return i;
    }
    return -1;
}
}  // namespace

// Moves an open dropdown to the next or previous enabled menu button. FALSE means no menu is open
// or it holds the hot state. TRUE is returned even when no other menu button exists.
BOOL CKvoPToolBar::SwitchMenu(int step) {
    int index = -1;
    CKvoPToolbarMenuButton* open = GetDroppedDownMenu(&index);
    if (!open || open->HoldsHotState()) return FALSE;
    const int other = NextMenuButton(*this, index, step);
    if (other < 0) return TRUE;
    // m_iHot is reset first because SetHot would turn a repeat of the current hot index into -1.
    m_iHot = -1;
    SetHot(other);
    if (auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(other)))
        if (item->GetPopupMenu()) item->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CKvoPToolBar::NextMenu() {
    return SwitchMenu(1);
}
BOOL CKvoPToolBar::PrevMenu() {
    return SwitchMenu(-1);
}

// Null clears only m_iHot; a button not on this bar returns FALSE.
BOOL CKvoPToolBar::SetHotButton(CKvoPToolbarButton* pButton) {
    if (!pButton) {
        m_iHot = -1;
        return TRUE;
    }
    const int index = ButtonToIndex(pButton);
    if (index < 0) return FALSE;
    // SetHot is skipped when the button is already hot, since the same index would clear it.
    if (m_iHot != index) SetHot(index);
    if (m_iHighlighted != index) {
        const int old = m_iHighlighted;
        m_iHighlighted = index;
        InvalidateButton(old);
        InvalidateButton(index);
        UpdateWindow();
    }
    return TRUE;
}

void CKvoPToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    // The keys go to the window with the focus while this bar holds the mouse: Esc is looked
    // at here too.
    if (m_bStretchButton && ::GetAsyncKeyState(VK_ESCAPE) < 0) {
        EndStretch(FALSE, CPoint(0, 0));
        return;
    }
    // While stretching, the track's right edge follows the cursor once the cursor is more than 4
    // pixels right of the selected button's left edge. The union of the old and new tracks is
    // invalidated, so both edges repaint.
    if (m_bStretchButton) {
        if (CKvoPToolbarButton* button = GetButton(m_iSelected); button && point.x - button->Rect().left > 4) {
            CRect old = m_rectTrack;
            m_rectTrack.right = point.x;
            old.UnionRect(old, m_rectTrack);
            InvalidateRect(&old);
        }
        return;
    }
    // A move to the same point is ignored. (-1,-1) forces the next move to be processed, as after
    // a leave or a button release.
    if (m_ptLastMouse != CPoint(-1, -1) && abs(point.x - m_ptLastMouse.x) < 1 && abs(point.y - m_ptLastMouse.y) < 1) {
        m_ptLastMouse = point;
        return;
    }
    const int oldHot = m_iHighlighted;
    m_ptLastMouse = point;
    int hot = HitTest(point);
    // With leave-focus on and the bar focused, moving off all buttons keeps the highlight, so
    // keyboard navigation is not lost.
    if (m_bLeaveFocus && hot < 0 && ::GetFocus() == m_hWnd) return;
    if (CKvoPToolbarButton* button = GetButton(hot)) {
        // Separators never highlight, and disabled buttons highlight only if
        // AllowHighlightDisabled allows it.
        if ((button->m_nStyle & TBBS_SEPARATOR) || ((button->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled()))
            hot = -1;
    }
    // Leave tracking is armed once per entry; OnMouseLeave clears m_bTracked.
    if (!m_bTracked) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        m_bTracked = KvoTrackMouse(&track);
    }
    // This is the raw hit, taken before separators and disabled buttons were filtered out.
    const int underMouse = HitTest(point);
    if (hot != oldHot) {
        // The prompt shows the new button's id unless there is no button, or, outside menu mode, a
        // different button is captured. It resets only when nothing is captured, or in menu mode
        // off every button.
        if (hot < 0 || (!m_bMenuMode && m_iButtonCapture >= 0 && hot != m_iButtonCapture)) {
            if (m_iButtonCapture < 0 || (m_bMenuMode && underMouse < 0)) ShowCommandPrompt(-1);
        } else {
            ShowCommandPrompt((int)GetButton(hot)->m_nID);
        }
        m_iHighlighted = hot;
        BOOL repainted = FALSE;
        // A captured button looks pressed only while the cursor is over it.
        if (CKvoPToolbarButton* pressed = GetButton(m_iButtonCapture)) {
            UINT style = pressed->m_nStyle;
            if (hot == m_iButtonCapture)
                style |= TBBS_PRESSED;
            else
                style &= ~TBBS_PRESSED;
            SetButtonStyle(m_iButtonCapture, style);
        }
        // While a button is captured outside menu mode, only that button repaints, so others do
        // not flash hot during the drag.
        if (oldHot >= 0 && (m_bMenuMode || m_iButtonCapture < 0 || oldHot == m_iButtonCapture)) {
            InvalidateButton(oldHot);
            repainted = TRUE;
        }
        if (hot >= 0 && (m_bMenuMode || m_iButtonCapture < 0 || hot == m_iButtonCapture)) {
            InvalidateButton(hot);
            repainted = TRUE;
        }
        SetHot(hot);
        if (repainted) UpdateWindow();
    }
    if (m_bCaptured) CKvoPBaseToolBar::OnMouseMove(nFlags, point);
}

void CKvoPToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    // In customize mode, a hit goes to customization; otherwise Alt-customize gets the first
    // chance.
    if (IsCustomizeMode() && IsCustomizable() && index >= 0) {
        OnCustomizeClick(index, nFlags, point);
        return;
    }
    if (OnAltCustomizeClick(index, nFlags, point)) return;
    if (index < 0) {
        m_iButtonCapture = -1;
        CKvoPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_iButtonCapture = index;
    UpdateButton(index);
    CKvoPToolbarButton* button = GetButton(index);
    // A disabled button is neither pressed nor captured.
    if (!button || (button->m_nStyle & TBBS_DISABLED)) {
        m_iButtonCapture = -1;
        return;
    }
    SetButtonStyle(index, button->m_nStyle | TBBS_PRESSED);
    InvalidateButton(index);
    UpdateWindow();
    ShowCommandPrompt((int)button->m_nID);
    // When OnClick handles the press itself, the pressed and hot state are cleared and no capture
    // is taken. The index is looked up again in case the click changed the button list.
    if (button->OnClick(this, FALSE)) {
        const int still = ButtonToIndex(button);
        if (still >= 0) SetButtonStyle(still, button->m_nStyle & ~TBBS_PRESSED);
        m_iButtonCapture = m_iHighlighted = -1;
        SetHot(-1);
        if (still >= 0) InvalidateButton(still);
        return;
    }
    // The earlier capture holder is saved so that OnLButtonUp can hand capture back.
    m_hwndLastCapture = ::GetCapture();
    SetCapture();
}

void CKvoPToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bStretchButton) {
        EndStretch(TRUE, point);
        return;
    }
    // With no pressed button, a release over empty space goes to the base class.
    if (m_iButtonCapture < 0) {
        if (HitTest(point) < 0) CKvoPBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    if (m_hwndLastCapture && ::IsWindow(m_hwndLastCapture)) ::SetCapture(m_hwndLastCapture);
    m_hwndLastCapture = nullptr;
    m_iHighlighted = HitTest(point);

    const int index = m_iButtonCapture;
    CKvoPToolbarButton* button = GetButton(index);
    UINT newStyle = button ? (button->m_nStyle & ~TBBS_PRESSED) : 0;
    UINT command = 0;
    // The command fires only when the mouse is released over the same button it pressed; releasing
    // elsewhere cancels.
    const BOOL overPressed = button && m_iHighlighted == index;
    if (overPressed) {
        UpdateButton(index);
        newStyle = button->m_nStyle & ~TBBS_PRESSED;
        if (!(button->m_nStyle & TBBS_DISABLED)) {
            command = button->m_nID;
            // A checkbox loses the indeterminate state and flips TBBS_CHECKED, so a checked button
            // becomes unchecked.
            if (button->m_nStyle & TBBS_CHECKBOX) {
                if (newStyle & TBBS_INDETERMINATE) newStyle &= ~TBBS_INDETERMINATE;
                newStyle ^= TBBS_CHECKED;
            }
        }
    }
    // State is reset before the command runs, since the handlers below may change the bar.
    ShowCommandPrompt(-1);
    m_iButtonCapture = m_iHighlighted = -1;
    RestoreFocus();

    // Handler order is OnButtonClick, then the button's OnClickUp, then the user tools manager.
    // WM_COMMAND is posted only if none of them takes the command.
    if (overPressed && !OnButtonClick(button) && command != 0 && command != (UINT)-1) {
        InvalidateButton(index);
        UpdateWindow();
        AddCommandUsage(command);
        if (!button->OnClickUp() && !(kvoUserToolsManager && kvoUserToolsManager->InvokeTool(command))) {
            CWnd* target = GetCommandTarget();
            if (target) target->PostMessage(WM_COMMAND, command);
        }
    }
    // The style is applied only if the window still exists and the same button is still at that
    // index.
    if (::IsWindow(m_hWnd) && GetButton(index) == button && button) {
        SetButtonStyle(index, newStyle);
        UpdateButton(index);
        InvalidateButton(index);
    }
    // Invalidating the cached point makes the follow-up move recompute hot state at the release
    // point.
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(nFlags, point);
}

void CKvoPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    if (index < 0) {
        CKvoPBaseToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The button is notified of the double-click, then the click is handled as a fresh press.
    GetButton(index)->OnDblClick(this);
    OnLButtonDown(nFlags, point);
}

// Ends any stretch or press, releases capture if held, clears all pressed, hot and highlighted
// state, cancels every button and redraws the frame too.
LRESULT CKvoPToolBar::OnCancelMode(WPARAM wParam, LPARAM lParam) {
    if (m_bStretchButton) EndStretch(FALSE, CPoint(0, 0));
    CKvoPBaseToolBar::OnCancelMode(wParam, lParam);
    if (CKvoPToolbarButton* pressed = GetButton(m_iButtonCapture)) {
        if (::GetCapture() == m_hWnd) ReleaseCapture();
        SetButtonStyle(m_iButtonCapture, pressed->m_nStyle & ~TBBS_PRESSED);
    }
    m_iButtonCapture = m_iHighlighted = -1;
    SetHot(-1);
    for (CKvoPToolbarButton* button : m_Buttons) button->OnCancelMode();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return 0;
}

LRESULT CKvoPToolBar::OnMouseLeave(WPARAM, LPARAM) {
    if (IsHelpMode()) return 0;  // the help hook tracks the mouse meanwhile
    // Resetting these values lets the next move re-arm tracking.
    m_ptLastMouse = CPoint(-1, -1);
    m_bTracked = FALSE;
    const BOOL focused = ::GetFocus() == m_hWnd;
    if (m_iHighlighted < 0) {
        ShowCommandPrompt(-1);
    } else if (!focused) {
        const int old = m_iHighlighted;
        m_iHighlighted = -1;
        SetHot(-1);
        InvalidateButton(old);
        UpdateWindow();
        CKvoPToolbarButton* button = GetButton(old);
        // The prompt stays while the left button's menu is dropped down.
        if (!button || !button->IsDroppedDown()) ShowCommandPrompt(-1);
    }
    return 0;
}

// --- keyboard

void CKvoPToolBar::RebuildMnemonics() {
    // Maps the uppercased character after the first & in each text button's label to that button,
    // e.g. "E&xit" maps X. A trailing & is skipped, and when two buttons share a key the later
    // button wins.
    m_AccelKeys.clear();
    for (CKvoPToolbarButton* button : m_Buttons) {
        if ((button->m_nStyle & TBBS_SEPARATOR) || !button->m_bText) continue;
        const int amp = button->m_strText.Find(L'&');
        if (amp < 0 || amp + 1 >= button->m_strText.GetLength()) continue;
        wchar_t ch[2] = {button->m_strText[amp + 1], 0};
        ::CharUpperW(ch);
        m_AccelKeys[ch[0]] = button;
    }
}

// Only printable characters are matched, case-folded. A menu button whose OnClick returns TRUE
// gets Home and becomes hot; every other match runs through ProcessCommand.
BOOL CKvoPToolBar::TranslateChar(UINT nChar) {
    if (!CKvoPKeyboardManager::IsKeyPrintable(nChar)) return FALSE;
    const UINT upper = CKvoPKeyboardManager::TranslateCharToUpper(nChar);
    auto it = m_AccelKeys.find(upper);
    if (it == m_AccelKeys.end()) return FALSE;
    if (auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, it->second)) {
        if (item->OnClick(this, FALSE)) {
            if (item->GetPopupMenu()) item->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
            SetHotButton(item);
            return TRUE;
        }
    }
    return ProcessCommand(it->second);
}

BOOL CKvoPToolBar::PreTranslateMessage(MSG* pMsg) {
    // Esc ends a button-width stretch without a change.
    if (m_bStretchButton && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        EndStretch(FALSE, CPoint(0, 0));
        return TRUE;
    }
    // Any other Esc keydown drops the highlight, returns focus and is consumed.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Deactivate();
        RestoreFocus();
        return TRUE;
    }
    if (pMsg->message == KVO_TOOLBAR_RESETRPROMPT && pMsg->hwnd == m_hWnd) {
        OnPromptReset(0, 0);
        return TRUE;
    }
    // Mouse and key messages are relayed so the tooltip control can time showing and hiding.
    if (m_hwndToolTip && ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                          (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK) ||
                          pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
        ::SendMessageW(m_hwndToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    return CKvoPBaseToolBar::PreTranslateMessage(pMsg);
}

// --- tooltips

INT_PTR CKvoPToolBar::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
    // Text comes from OnUserToolTip when it supplies some. Otherwise it is the command's tooltip
    // text, or, for user buttons and buttons without an id that have a label, the label without
    // mnemonics.
    if (!s_bShowTooltips) return -1;
    const int index = HitTest(point);
    CKvoPToolbarButton* button = GetButton(index);
    if (!button) return -1;
    CString text;
    if (!OnUserToolTip(button, text)) {
        if ((button->m_nID != 0 && button->m_nID != (UINT)-1 && !button->m_bUserButton) || button->m_strText.IsEmpty())
            text = CKvoPToolbarButton::CommandTooltipText(button->m_nID);
        else
            text = CKvoPToolbarButton::StripMnemonics(button->m_strText), text.Remove(L'&');
    }
    if (text.IsEmpty()) return -1;
    // The accelerator is looked up in the top frame, then in the active child frame, and appended
    // as " (keys)".
    if (s_bShowShortcutKeys && kvoKeyboardManager && button->m_nID != 0 && button->m_nID != (UINT)-1) {
        CFrameWnd* frame = KvoGetTopFrame(this);
        CString keys;
        BOOL found = frame && CKvoPKeyboardManager::FindDefaultAccelerator(button->m_nID, keys, frame, TRUE);
        if (!found && frame && frame->GetActiveFrame() != frame)
            found = CKvoPKeyboardManager::FindDefaultAccelerator(button->m_nID, keys, frame->GetActiveFrame(), FALSE);
        if (found) text += L" (" + keys + L")";
    }
    // A button id of -1 is reported as tool id 0.
    const UINT id = button->m_nID == (UINT)-1 ? 0 : button->m_nID;
    if (pTI) {
        // The text is copied into a malloc block owned by the caller; OnNotify releases it with
        // free.
        const size_t bytes = ((size_t)text.GetLength() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<wchar_t*>(malloc(bytes));
        memcpy(copy, text.GetString(), bytes);
        pTI->lpszText = copy;
        pTI->rect = button->Rect();
        pTI->uId = id;
        pTI->hwnd = m_hWnd;
    }
    return id;
}

// Deletes the tools registered earlier (ids 1..m_nTooltipsCount), then registers one tool per
// button with id index+1 and text fetched on demand. The count ends one past the last registered
// index, so the next call removes them all.
void CKvoPToolBar::UpdateTooltips() {
    if (!m_hwndToolTip) return;
    for (int i = 0; i < m_nTooltipsCount; i++) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_hWnd;
        ti.uId = (UINT_PTR)(i + 1);
        ::SendMessageW(m_hwndToolTip, TTM_DELTOOLW, 0, (LPARAM)&ti);
    }
    m_nTooltipsCount = 0;
    for (int i = 0; i < GetCount(); i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        // The comparison is ==, so only a style that is exactly TBBS_SEPARATOR is skipped.
        if (button->m_nStyle == TBBS_SEPARATOR) continue;
        // A button that adds its own tool still advances the count.
        if (button->OnAddToolTip(this, i, m_hwndToolTip, LPSTR_TEXTCALLBACKW)) {
            m_nTooltipsCount = i + 1;
            continue;
        }
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = m_hWnd;
        ti.uId = (UINT_PTR)(i + 1);
        ti.lpszText = LPSTR_TEXTCALLBACKW;
        ti.rect = button->Rect();
        ::SendMessageW(m_hwndToolTip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
        m_nTooltipsCount = i + 1;
    }
}

BOOL CKvoPToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Answers TTN_NEEDTEXTW by mapping tool id minus 1 back to a button and running OnToolHitTest
    // at its centre.
    if (hdr && hdr->hwndFrom == m_hwndToolTip && hdr->code == TTN_NEEDTEXTW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        static CString s_text;  // the control reads the text after this answer
        s_text.Empty();
        CKvoPToolbarButton* button = GetButton((int)hdr->idFrom - 1);
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        if (button && OnToolHitTest(button->Rect().CenterPoint(), &ti) != -1 && ti.lpszText) {
            s_text = ti.lpszText;
            free(ti.lpszText);
        }
        info->lpszText = const_cast<wchar_t*>(s_text.GetString());
        ::SendMessageW(m_hwndToolTip, WM_SETFONT, (WPARAM)kvoGlobalData.m_fontRegular.GetSafeHandle(), FALSE);
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// --- the common control's messages

LRESULT CKvoPToolBar::OnToolbarGetItemRect(WPARAM wParam, LPARAM lParam) {
    // Fills the rectangle of the button at index wParam and always returns TRUE.
    if (lParam) *reinterpret_cast<RECT*>(lParam) = GetItemRect((int)wParam);
    return TRUE;
}

LRESULT CKvoPToolBar::OnToolbarGetButton(WPARAM wParam, LPARAM lParam) {
    CKvoPToolbarButton* button = GetButton((int)wParam);
    auto* tb = reinterpret_cast<TBBUTTON*>(lParam);
    if (!button || !tb) return FALSE;
    *tb = TBBUTTON{};
    tb->iBitmap = 0;
    tb->idCommand = (int)button->m_nID;
    // The low byte of the upper style word becomes fsState and the lowest byte fsStyle, e.g.
    // 0x00040001 gives state 0x04 and style 0x01.
    tb->fsState = (BYTE)((button->m_nStyle >> 16) & 0xFF);
    tb->fsStyle = (BYTE)(button->m_nStyle & 0xFF);
    return TRUE;
}

LRESULT CKvoPToolBar::OnToolbarGetButtonText(WPARAM wParam, LPARAM lParam) {
    // wParam is a command id, not an index. The return value is the length without the terminator,
    // or -1 when no button has that id.
    const int index = CommandToIndex((UINT)wParam);
    if (index < 0) return -1;
    const CString text = GetButtonText(index);
    if (lParam) memcpy((void*)lParam, text.GetString(), ((size_t)text.GetLength() + 1) * sizeof(wchar_t));
    return text.GetLength();
}

// --- context help

HHOOK CKvoPToolBar::s_hookMouseHelp = nullptr;
// The toolbar that was under the cursor on the previous hooked move, kept so its highlight can be
// cleared once the cursor goes elsewhere.
CKvoPToolBar* CKvoPToolBar::s_pLastHookedToolbar = nullptr;

LRESULT CALLBACK CKvoPToolBar::ToolBarMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // Only WM_MOUSEMOVE actions are handled here; everything else goes down the chain.
    if (nCode != HC_ACTION || wParam != WM_MOUSEMOVE) return ::CallNextHookEx(s_hookMouseHelp, nCode, wParam, lParam);
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CKvoPToolBar* bar = nullptr;
    // Walks up from the window under the cursor to the first toolbar, stopping at a popup window.
    for (HWND h = ::WindowFromPoint(info->pt); h && !bar; h = ::GetParent(h)) {
        bar = DYNAMIC_DOWNCAST(CKvoPToolBar, CWnd::FromHandlePermanent(h));
        if (::GetWindowLongW(h, GWL_STYLE) & WS_POPUP) break;
    }
    if (bar) {
        CPoint point = info->pt;
        bar->ScreenToClient(&point);
        bar->OnMouseMove(0, point);
    }
    CKvoPToolBar* last = s_pLastHookedToolbar;
    // The last toolbar is touched only if it is still in s_AllToolbars and its window exists.
    if (last && last != bar && std::find(s_AllToolbars.begin(), s_AllToolbars.end(), last) != s_AllToolbars.end() &&
        ::IsWindow(last->GetSafeHwnd())) {
        // A popup menu opened from the last toolbar keeps that toolbar's hot button.
        BOOL fromLast = FALSE;
        if (bar && bar->IsMenuMode())
            if (CKvoPPopupMenu* popup = DYNAMIC_DOWNCAST(CKvoPPopupMenu, bar->GetParent()))
                fromLast = popup->GetParentToolBar() == last;
        if (!fromLast) {
            last->m_bTracked = FALSE;
            last->m_ptLastMouse = CPoint(-1, -1);
            if (last->m_iHighlighted >= 0) {
                const int old = last->m_iHighlighted;
                last->m_iHighlighted = -1;
                last->SetHot(-1);
                last->InvalidateButton(old);
                last->UpdateWindow();
            }
        }
    }
    s_pLastHookedToolbar = bar;
    // Returning 0 lets the move reach its window.
    return 0;
}

// Turning help on installs one thread mouse hook shared by all toolbars. Turning it off removes
// the hook and cancels every live toolbar.
void CKvoPToolBar::SetHelpMode(BOOL bOn) {
    if (bOn) {
        if (!s_hookMouseHelp)
            s_hookMouseHelp = ::SetWindowsHookExW(WH_MOUSE, ToolBarMouseHookProc, nullptr, ::GetCurrentThreadId());
        return;
    }
    if (s_hookMouseHelp) ::UnhookWindowsHookEx(s_hookMouseHelp);
    s_hookMouseHelp = nullptr;
    s_pLastHookedToolbar = nullptr;
    // A copy is iterated, so the loop is unaffected if cancel handling changes the list.
    const std::vector<CKvoPToolBar*> bars = s_AllToolbars;
    for (CKvoPToolBar* bar : bars)
        if (::IsWindow(bar->GetSafeHwnd())) bar->SendMessage(WM_CANCELMODE);
}

// Any pending press is cancelled first. lParam holds signed client coordinates. A miss beeps and
// returns -1, as does a button that handles its own help.
LRESULT CKvoPToolBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
    if (m_iButtonCapture >= 0) SendMessage(WM_CANCELMODE);
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    CKvoPToolbarButton* button = GetButton(HitTest(point));
    if (!button) {
        ::MessageBeep((UINT)-1);
        return -1;
    }
    if (button->OnContextHelp(this)) return -1;
    const UINT id = button->m_nID;
    // Ids 0xF000..0xF1EF map to 0x1EF00 + (id-0xF000)/16, e.g. 0xF010 gives 0x1EF01. Others map to
    // 0x10000 + id, with -1 counted as 0.
    const LRESULT help = (id >= 0xF000 && id <= 0xF1EF) ? 0x1EF00 + (LRESULT)(id - 0xF000) / 16
                                                        : 0x10000 + (LRESULT)(id == (UINT)-1 ? 0 : id);
    // help is at least 0x10000 here, so every successful hit ends help mode.
    if (help > 0) SetHelpMode(FALSE);
    return help;
}
