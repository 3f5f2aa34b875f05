// CKvoPPlannerDropTarget: the drop target of a planner control. Only data in the planner's
// private format is taken; the rest is refused with no effect. It scrolls while dragging.
#pragma once
#include "platform/OleDragDrop.h"
#include "uiframework/calendar/AppointmentDropTarget.h"

class CKvoPPlannerManagerCtrl;

class CKvoPPlannerDropTarget : public CKvoPAppointmentDropTarget {
public:
    explicit CKvoPPlannerDropTarget(CKvoPPlannerManagerCtrl* planner);

    // Near the edges of a planner that allows it, a drag scrolls: a new edge waits the scroll
    // delay, then each interval scrolls one step.
    DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;

    // The width of the edge strip that scrolls, and the waits.
    static constexpr int kScrollInset = 11;
    static constexpr DWORD kScrollDelay = 50, kScrollInterval = 50;

private:
    CKvoPPlannerManagerCtrl* m_pPlanner;
    WORD m_nScrollCode = 0xFFFF;
    DWORD m_dwLastTick = 0;
    DWORD m_dwDelay = kScrollDelay;
};
