// A pane that floats alone in a frame of its own and the panes dropped beside it make one
// group frame where the lone pane's frame stood.
#include "uiframework/DockingControlBar.h"
#include "uiframework/MultiMiniFrameWnd.h"

BOOL CKvoPMultiMiniFrameWnd::JoinLonePane(CKvoPDockingControlBar* pLone,
                                          const std::function<BOOL(CKvoPMultiMiniFrameWnd&)>& join) {
    CKvoPMiniFrameWnd* lone = pLone && pLone->m_hWnd ? pLone->GetParentMiniFrame() : nullptr;
    if (!lone || !lone->m_hWnd || DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, lone) || lone->GetFirstBar() != pLone)
        return FALSE;
    CRect window;
    lone->GetWindowRect(&window);
    // The group frame is made hidden over the lone frame, so its client area is the one the
    // pane fills now: the places shown while dragging are the places the join gives.
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd,
                                   pLone->CreateFloatingFrameOf(RUNTIME_CLASS(CKvoPMultiMiniFrameWnd), window));
    if (!group) return FALSE;
    ::SetWindowPos(group->m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    group->m_restorePlacement = lone->m_restorePlacement;
    lone->RemoveControlBar(pLone);
    pLone->SetParent(group);
    group->AddControlBar(pLone);
    group->ArrangeBars();
    if (!join(*group)) {
        // Refused: the pane goes back into its own frame, which stays as it was.
        group->m_barContainerManager.RemoveControlBarFromContainer(pLone);
        AddRemoveBarFromGlobalList(pLone, FALSE);
        group->m_hWndBar = nullptr;
        pLone->SetParent(lone);
        lone->AddControlBar(pLone);
        lone->RecalcLayout();
        group->DestroyWindow();
        return FALSE;
    }
    lone->ShowWindow(SW_HIDE);  // emptied, it goes on the next loop turn
    group->UpdatePaneCaptions();
    group->ArrangeBars();
    group->ShowWindow(SW_SHOWNA);
    group->SendMessage(WM_NCPAINT);
    group->StartRollUpTimer();
    return TRUE;
}
