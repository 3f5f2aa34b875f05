// The tasks pane's collapse and expand animation: after a caption click the group's visible
// height moves towards its new size on timer 4, by a number of rows that grows with the time
// elapsed and, for large groups, with the group's size.
#include "uiframework/panes/TasksPane.h"

void CKvoPTasksPane::StartAnimation(CKvoPTaskGroup* pGroup) {
    m_pAnimatedGroup = pGroup;
    if (m_hWnd) SetTimer(kTimerAnimation, kAnimationMs, nullptr);
    m_nLastAnimTime = GetAnimationClock();
}

void CKvoPTasksPane::OnAnimationTimer() {
    if (!m_pAnimatedGroup) {
        KillTimer(kTimerAnimation);
        return;
    }
    if (m_nRowHeight <= 0) return;
    const DWORD now = GetAnimationClock();
    const int ticks = (int)((double)(now - m_nLastAnimTime) * 0.033333335 + 0.5);
    const int rows = (int)((double)(m_sizeAnim.cy + m_nAnimGroupExtraHeight) / m_nRowHeight + 0.5);
    const int step = rows < 10 ? ticks : ticks * rows / 9 + 1;
    CKvoPTaskGroup* group = m_pAnimatedGroup;
    const BOOL collapsing = group->m_bIsCollapsed;
    m_sizeAnim.cy += (collapsing ? -1 : 1) * step * m_nRowHeight;

    const CRect area(m_rectTasks.left, group->m_rectCaption.top - 1, m_rectTasks.right, m_rectTasks.bottom);
    RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    LayoutTasks(FALSE);
    InvalidateRect(&area, TRUE);

    if ((collapsing && m_sizeAnim.cy < 0) || (!collapsing && group->m_rect.Height() < m_sizeAnim.cy)) {
        m_pAnimatedGroup = nullptr;
        m_sizeAnim = CSize(0, 0);
    }
    m_nLastAnimTime = now;
}
