/*
 * The shared handlers a framework frame calls from its own message handlers, passing its
 * CKvoPFrameImpl and dock manager, so every frame kind runs the same logic. Key, click and move
 * messages are first offered to the impl's ProcessKeyboard, ProcessMouseClick and
 * ProcessMouseMove, which decide by the active popup menu. Only KvoFrameFiltersMessage and
 * KvoFrameCommandEnds report through bAnswer: their return says whether the message was decided
 * here. CKvoPContextHelp keeps two flags across nested calls, so a help request made inside the
 * routine restarts it at most once.
 */
#include "uiframework/frames/FrameHandlers.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/TopFrame.h"
#include "uiframework/frames/UserTool.h"

namespace {

// An active-menu pointer whose window is gone does not count as an open menu.
BOOL IsPopupMenuOpen() {
    CKvoPPopupMenu* popup = CKvoPPopupMenu::GetActiveMenu();
    return popup && ::IsWindow(popup->GetSafeHwnd());
}

// The release of Alt, or of F10 without Ctrl and Shift, moves the focus to the menu bar and,
// the next time, back; TRUE when the message was taken (any key release while a menu is open
// is).
BOOL OnMenuKeyUp(CFrameWnd* pFrame, CKvoPFrameImpl& impl, const MSG* pMsg) {
    // Read before the focus moves, so the answer for a non-menu key reflects whether a menu was
    // open at the release.
    const BOOL popupOpen = IsPopupMenuOpen();
    CKvoPMenuBar* menuBar = impl.GetMenuBar();
    const BOOL menuKey = pMsg->wParam == VK_MENU ||
                         (pMsg->wParam == VK_F10 && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0);
    // Any other release, or the menu key without a live menu bar, is taken only while a menu is
    // open.
    if (!menuKey || !menuBar || !::IsWindow(menuBar->GetSafeHwnd())) return popupOpen;
    if (::GetFocus() == menuBar->GetSafeHwnd()) {
        // Back to where the focus was before the menu bar took it, else to the frame.
        menuBar->Deactivate();
        // If Deactivate left the focus on the menu bar, the frame takes it, so the next release
        // moves it to the bar again.
        if (::GetFocus() == menuBar->GetSafeHwnd()) pFrame->SetFocus();
    } else if (!(pMsg->lParam & (1 << 29))) {
        // The context bit is set when the key went up together with another one (Alt+key):
        // that release is not a press of the menu key on its own.
        menuBar->SetFocus();
    }
    // With a live menu bar a menu-key release is taken even when the context bit stopped the focus
    // move.
    return TRUE;
}

}  // namespace

// bAnswer starts TRUE, so every early TRUE return below means the message was taken; only the
// accelerator branch and the final exit set it FALSE.
BOOL KvoFrameFiltersMessage(CFrameWnd* pFrame, CKvoPFrameImpl& impl, MSG* pMsg, KvoFrameKeyRules rules, BOOL& bAnswer) {
    bAnswer = TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CKvoPFullScreenState& fullScreen = impl.GetFullScreenState();
        // Leaving full screen does not end the Escape handling: a drag holding the capture is
        // still cancelled below.
        if (rules.bEscapeLeavesFullScreen && fullScreen.IsActive()) fullScreen.Restore(pFrame);
        // Escape cancels a slider drag, and the drag of a floating frame (which does not have
        // the keyboard focus while it moves).
        if (auto* mini = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, CWnd::FromHandlePermanent(::GetCapture()));
            mini && mini->IsMoving()) {
            // The mini frame holds the capture but not the focus, so Escape is sent to it directly
            // as a character; the key is taken.
            mini->SendMessage(WM_CHAR, VK_ESCAPE);
            return TRUE;
        }
        if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, CWnd::FromHandlePermanent(::GetCapture()))) {
            slider->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    // Open menus, toolbars and the menu bar see keys and clicks before the frame does.
    switch (pMsg->message) {
    case WM_SYSKEYUP:
        // A release OnMenuKeyUp does not take falls to the final exit and the base translates it.
        if (OnMenuKeyUp(pFrame, impl, pMsg)) return TRUE;
        break;
    case WM_SYSKEYDOWN:
        // Alt pressed while a menu is open closes it (its release then moves the focus).
        if (pMsg->wParam == VK_MENU && IsPopupMenuOpen()) {
            // Non-null here, since IsPopupMenuOpen has just found a live active menu.
            CKvoPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
            return TRUE;
        }
        // Other system keys (Alt+letter) go on as key presses, so menus, mnemonics and
        // accelerators see them.
        [[fallthrough]];
    case WM_KEYDOWN: {
        BOOL bProcessAccel = TRUE;
        // Only with the rule on can ProcessKeyboard report a focused toolbar control; given null
        // it leaves bProcessAccel TRUE.
        if (impl.ProcessKeyboard((int)pMsg->wParam, rules.bFocusedControlKeepsKeys ? &bProcessAccel : nullptr))
            return TRUE;
        // A focused toolbar control keeps the key: decided here but not taken, so the base's
        // accelerator translation is skipped and the control receives it.
        if (!bProcessAccel) {
            bAnswer = FALSE;
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
        // Mouse coordinates are signed 16-bit values; the short casts keep negative positions,
        // e.g. 0xFFF6 becomes -10 on a monitor left of the primary one.
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        // Client-area clicks carry client coordinates and are converted; the non-client range
        // WM_NCLBUTTONDOWN..WM_NCMBUTTONDOWN already carries screen coordinates.
        if (pMsg->message < WM_NCLBUTTONDOWN || pMsg->message > WM_NCMBUTTONDOWN) ::ClientToScreen(pMsg->hwnd, &pt);
        if (impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd)) return TRUE;
        break;
    }
    case WM_MOUSEMOVE: {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        // TRUE swallows a move outside an open menu chain so windows under it do not react.
        if (impl.ProcessMouseMove(pt)) return TRUE;
        break;
    }
    default: break;
    }
    bAnswer = FALSE;
    return FALSE;
}

BOOL KvoFrameNegotiateBorderSpace(CFrameWnd* pFrame, const CRect& clientRect, UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case CFrameWnd::borderGet:
        pFrame->CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        // The base fills in its rectangle first; it is then replaced by clientRect, the area the
        // docked bars leave.
        if (lpRectBorder) *lpRectBorder = clientRect;
        return TRUE;
    case CFrameWnd::borderSet: return pFrame->CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    // Any other request is granted without a check.
    default: return TRUE;
    }
}

void KvoFrameSetPreviewMode(CFrameWnd* pFrame, CKvoPDockManager& manager, BOOL bPreview, CPrintPreviewState* pState) {
    CFrameWnd* top = KvoGetTopFrame(pFrame);
    // Leaving preview passes null, so the top frame forgets the preview frame.
    CFrameWnd* previewFrame = bPreview ? pFrame : nullptr;
    if (auto* mdi = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, top))
        mdi->SetPreviewFrame(previewFrame);
    else if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, top))
        frame->SetPreviewFrame(previewFrame);
    manager.OnPrintPreviewChange(bPreview);
    // The base changes dwStates while switching; the saved value is written back afterwards so the
    // bar bits stay as they were.
    const DWORD saved = pState ? pState->dwStates : 0;
    pFrame->CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState) pState->dwStates = saved;
}

BOOL KvoFrameCommandEnds(CKvoPFrameImpl& impl, WPARAM wParam, BOOL& bAnswer) {
    // A high word of 1 marks a command that came from an accelerator.
    if (HIWORD(wParam) == 1) {
        CKvoPToolBar::AddCommandUsage(LOWORD(wParam));
        bAnswer = TRUE;
        // ProcessKeyboard with Escape is TRUE when a live popup menu took the key or the frame is
        // minimized; the command ends there.
        if (impl.ProcessKeyboard(VK_ESCAPE)) return TRUE;
        if (kvoUserToolsManager && kvoUserToolsManager->InvokeTool(LOWORD(wParam))) return TRUE;
    }
    bAnswer = FALSE;
    // bAnswer is FALSE on both remaining paths; customization mode ends the command, otherwise the
    // frame's base runs it.
    return CKvoPToolBar::IsCustomizeMode();
}

void CKvoPContextHelp::Run(CFrameWnd* pFrame) {
    // Only the call that found no routine running clears m_bRunning, so a Run nested through
    // TakeWinHelp leaves it set for the outer call.
    const BOOL outer = !m_bRunning;
    m_bRunning = TRUE;
    if (!pFrame->m_bHelpMode && pFrame->CanEnterHelpMode()) CKvoPToolBar::SetHelpMode(TRUE);
    pFrame->CFrameWnd::OnContextHelp();
    // If the base routine returned with the frame out of help mode, the toolbars leave it too.
    if (!pFrame->m_bHelpMode) CKvoPToolBar::SetHelpMode(FALSE);
    if (outer) m_bRunning = FALSE;
}

BOOL CKvoPContextHelp::TakeWinHelp(CFrameWnd* pFrame, DWORD_PTR dwData) {
    // Only data-less requests made while the routine runs are taken; all others go to the base
    // WinHelp.
    if (dwData != 0 || !m_bRunning) return FALSE;
    // m_bRerun keeps a request made by the rerun from starting another one: that request is taken
    // and does nothing.
    if (!m_bRerun) {
        m_bRerun = TRUE;
        pFrame->OnContextHelp();
        m_bRerun = FALSE;
    }
    return TRUE;
}

void KvoFrameActivateApp(CKvoPDockManager& manager, WPARAM wParam, LPARAM lParam) {
    // wParam nonzero (activation) shows the floating frames; zero with a thread id hides them;
    // both zero leaves them alone.
    if (wParam || lParam) manager.HideFloatingFrames((BOOL)wParam);
}

void KvoUpdateBarMenuItem(CKvoPBaseControlBar* pBar, CCmdUI* pCmdUI) {
    if (!pBar) {
        // No bar for this id: the update goes on to other handlers.
        pCmdUI->m_bContinueRouting = TRUE;
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL KvoToggleBar(CKvoPBaseControlBar* pBar) {
    if (!pBar) return FALSE;
    // Shows the bar when WS_VISIBLE is clear, hides it otherwise.
    pBar->ShowControlBar((pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void KvoFrameSize(CFrameWnd* pFrame, CKvoPDockManager& manager, KvoFrameSizeFlags flags, UINT nType, int cx,
                  const std::function<void()>& baseSize, const std::function<void()>& adjustDockingLayout) {
    // The flags fields are references, so these writes reach the frame's own members.
    flags.bIsMinimized = nType == SIZE_MINIMIZED;
    manager.HideFloatingFrames(nType != SIZE_MINIMIZED);
    if (!flags.bIsMinimized && nType != SIZE_MAXIMIZED && !flags.bWasMaximized) {
        // layoutDisabled is cleared again before AdjustBarsLayout, which must lay the bars out.
        manager.layoutDisabled = TRUE;
        baseSize();
        adjustDockingLayout();
        manager.layoutDisabled = FALSE;
        // Example: width 800 then 1000 stores 1000 and lays the bars out again; a later
        // height-only change with cx 1000 skips it.
        if (cx != flags.nLastLayoutWidth) {
            flags.nLastLayoutWidth = cx;
            manager.AdjustBarsLayout();
        }
        return;
    }
    baseSize();
    // A restore from minimized (bWasMaximized FALSE) only runs baseSize here.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && flags.bWasMaximized)) pFrame->RecalcLayout(TRUE);
    // Minimizing sets it FALSE, so a later restore takes the ordinary path.
    flags.bWasMaximized = nType == SIZE_MAXIMIZED;
}
