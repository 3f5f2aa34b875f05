// CKvoPAppointmentDropSite: a window that takes the planner's appointments dragged over it (the
// planner control, and a month calendar linked to one), with its drag handlers in client points.
// CKvoPAppointmentDropTarget: the drop target of such a window. Only data the site takes
// reaches it; the rest is refused with no effect. It does not scroll while dragging.
#pragma once
#include <windows.h>
#include "platform/OleDragDrop.h"

class CKvoPAppointmentDropSite {
public:
    // The data holds appointments in the planner's private format.
    virtual BOOL TakesData(COleDataObject* data) const = 0;
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) = 0;
    virtual void OnDragLeave() = 0;
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) = 0;

protected:
    ~CKvoPAppointmentDropSite() = default;
};

class CKvoPAppointmentDropTarget : public COleDropTarget {
public:
    explicit CKvoPAppointmentDropTarget(CKvoPAppointmentDropSite* site) : m_pSite(site) {}

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override { return DROPEFFECT_NONE; }

private:
    CKvoPAppointmentDropSite* m_pSite;
};
