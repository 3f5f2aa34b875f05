/*
 * Forwards each drag event to the window's drop site, and refuses with DROPEFFECT_NONE any data
 * the site does not take.
 */
#include "uiframework/calendar/AppointmentDropTarget.h"

DROPEFFECT CKvoPAppointmentDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    return m_pSite->TakesData(data) ? m_pSite->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CKvoPAppointmentDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    return m_pSite->TakesData(data) ? m_pSite->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

// A drop reports the default effect only when the site takes the data and its OnDrop succeeds; the
// offered effect list is ignored.
DROPEFFECT CKvoPAppointmentDropTarget::OnDropEx(CWnd*, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT,
                                                CPoint point) {
    return m_pSite->TakesData(data) && m_pSite->OnDrop(data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKvoPAppointmentDropTarget::OnDragLeave(CWnd*) {
    m_pSite->OnDragLeave();
}
