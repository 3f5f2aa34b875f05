/*
 * Command and help glue for the frame. KvoFrameCommandEnds decides whether a WM_COMMAND stops
 * before default routing, and with what answer. CKvoPContextHelp uses m_bRunning and m_bRerun to
 * handle nested help runs and WinHelp re-entry. The bar helpers check menu items against a bar's
 * visibility and toggle it.
 */
#include "uiframework/FrameHandlers.h"
#include "uiframework/UserTool.h"

BOOL KvoFrameCommandEnds(CKvoPFrameImpl& impl, WPARAM wParam, BOOL& bAnswer) {
    // A high word of 1 marks an accelerator command. Its usage is counted, then the Escape
    // handling or a user tool may end it. Otherwise the answer is FALSE, and routing ends only in
    // customize mode.
    if (HIWORD(wParam) == 1) {
        CKvoPToolBar::AddCommandUsage(LOWORD(wParam));
        bAnswer = TRUE;
        if (impl.ProcessKeyboard(VK_ESCAPE)) return TRUE;
        if (kvoUserToolsManager && kvoUserToolsManager->InvokeTool(LOWORD(wParam))) return TRUE;
    }
    bAnswer = FALSE;
    return CKvoPToolBar::IsCustomizeMode();
}

void CKvoPContextHelp::Run(CFrameWnd* pFrame) {
    // Only the outermost run clears m_bRunning, so a nested run does not end the help mode early.
    const BOOL outer = !m_bRunning;
    m_bRunning = TRUE;
    if (!pFrame->m_bHelpMode && pFrame->CanEnterHelpMode()) CKvoPToolBar::SetHelpMode(TRUE);
    pFrame->CFrameWnd::OnContextHelp();
    if (!pFrame->m_bHelpMode) CKvoPToolBar::SetHelpMode(FALSE);
    if (outer) m_bRunning = FALSE;
}

BOOL CKvoPContextHelp::TakeWinHelp(CFrameWnd* pFrame, DWORD_PTR dwData) {
    // Only dwData 0 during a help run is taken. m_bRerun lets the help mode restart once, without
    // recursing when this is reached again from inside that restart.
    if (dwData != 0 || !m_bRunning) return FALSE;
    if (!m_bRerun) {
        m_bRerun = TRUE;
        pFrame->OnContextHelp();
        m_bRerun = FALSE;
    }
    return TRUE;
}

void KvoUpdateBarMenuItem(CKvoPBaseControlBar* pBar, CCmdUI* pCmdUI) {
    if (!pBar) {
        // With no bar the item is left for a later handler.
        pCmdUI->m_bContinueRouting = TRUE;
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL KvoToggleBar(CKvoPBaseControlBar* pBar) {
    if (!pBar) return FALSE;
    pBar->ShowControlBar((pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}
