/*
 * Passes drag and drop on a planner control to the planner; enter, over and drop each check first
 * that the data carries planner data, and a drop reports dropDefault only when the planner accepts
 * it.
 */
#include "uiframework/PlannerDropTarget.h"
#include "uiframework/PlannerManagerCtrl.h"

DROPEFFECT CKvoPPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    if (!CKvoPPlannerManagerCtrl::HasPlannerData(data)) return DROPEFFECT_NONE;
    return m_pPlanner->OnDragEnter(data, keyState, point);
}

DROPEFFECT CKvoPPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    if (!CKvoPPlannerManagerCtrl::HasPlannerData(data)) return DROPEFFECT_NONE;
    return m_pPlanner->OnDragOver(data, keyState, point);
}

DROPEFFECT CKvoPPlannerDropTarget::OnDropEx(CWnd*, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point) {
    if (!CKvoPPlannerManagerCtrl::HasPlannerData(data)) return DROPEFFECT_NONE;
    return m_pPlanner->OnDrop(data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKvoPPlannerDropTarget::OnDragLeave(CWnd*) {
    // Leaving is passed on with no format check.
    m_pPlanner->OnDragLeave();
}
