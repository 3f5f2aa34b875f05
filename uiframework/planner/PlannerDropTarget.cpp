/*
 * Scrolls the planner while a drag rests in the kScrollInset-wide strip inside the planner's
 * drag-scroll rectangle, and paces the steps with tick counts.
 */
#include "uiframework/planner/PlannerDropTarget.h"
#include "uiframework/planner/PlannerManagerCtrl.h"

CKvoPPlannerDropTarget::CKvoPPlannerDropTarget(CKvoPPlannerManagerCtrl* planner)
    : CKvoPAppointmentDropTarget(planner), m_pPlanner(planner) {}

DROPEFFECT CKvoPPlannerDropTarget::OnDragScroll(CWnd*, DWORD keyState, CPoint point) {
    const CRect zone = m_pPlanner->GetDragScrollRect();
    CRect inner = zone;
    inner.DeflateRect(kScrollInset, kScrollInset);
    auto part = [](int value, int low, int high) -> BYTE {
        return value < low ? SB_LINEUP : value >= high ? SB_LINEDOWN : 0xFF;
    };
    // The low byte is horizontal and the high byte vertical. Each is SB_LINEUP before the inner
    // rectangle, SB_LINEDOWN at or past it, and 0xFF inside. Example: x = 5 with inner.left 11 and
    // a centred y gives MAKEWORD(SB_LINEUP, 0xFF).
    const WORD code = MAKEWORD(part(point.x, inner.left, inner.right), part(point.y, inner.top, inner.bottom));
    if (!m_pPlanner->OnDragScroll(keyState, point) || !zone.PtInRect(point) || inner.PtInRect(point) ||
        !m_pPlanner->DragScrollStep(code, 0, FALSE)) {
        m_nScrollCode = 0xFFFF;
        return DROPEFFECT_NONE;
    }
    const DWORD now = ::GetTickCount();
    // A changed code restarts the wait, and 0xFFFF marks "no edge", so the next edge always counts
    // as new.
    if (code != m_nScrollCode) {
        m_nScrollCode = code;
        m_dwLastTick = now;
        m_dwDelay = kScrollDelay;
    } else if (now - m_dwLastTick >= m_dwDelay) {
        m_pPlanner->DragScrollStep(code, 0, TRUE);
        m_dwLastTick = now;
        m_dwDelay = kScrollInterval;
    }
    return DROPEFFECT_SCROLL | ((keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}
