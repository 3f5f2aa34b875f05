/*
 * Forwards OLE drag-and-drop events from the drop target to its calendar window, but only for data
 * that the calendar's planner recognises. Any other data, or a calendar with no planner, gets
 * DROPEFFECT_NONE, so the calendar never sees it.
 */
#include "uiframework/CalendarPlanner.h"
#include "uiframework/CalendarWnd.h"

BOOL CKvoPCalendarDropTarget::IsPlannerData(COleDataObject* data) const {
    const CKvoPCalendarPlanner* planner = m_pCalendar->GetPlanner();
    return planner && planner->IsPlannerData(data);
}

DROPEFFECT CKvoPCalendarDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    return IsPlannerData(data) ? m_pCalendar->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CKvoPCalendarDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    return IsPlannerData(data) ? m_pCalendar->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CKvoPCalendarDropTarget::OnDropEx(CWnd*, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT,
                                             CPoint point) {
    // A drop reports the default effect only when the calendar's OnDrop accepts it; otherwise it
    // reports DROPEFFECT_NONE, and the proposed effect argument is ignored.
    return IsPlannerData(data) && m_pCalendar->OnDrop(data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKvoPCalendarDropTarget::OnDragLeave(CWnd*) {
    m_pCalendar->OnDragLeave();
}
