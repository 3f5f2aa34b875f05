// CKvoPCalendarPlanner: what a month calendar asks of the planner linked to it; the planner
// control implements it, and the calendar knows nothing else of the planner.
#pragma once
#include <windows.h>
#include "platform/OleDateTime.h"
#include "platform/OleDragDrop.h"

class CWnd;
class CKvoPCalendarWnd;

class CKvoPCalendarPlanner {
public:
    // The planner's window; the keys pressed in the calendar go to it.
    virtual CWnd* GetPlannerWnd() = 0;
    virtual BOOL IsReadOnly() const = 0;
    // The data holds appointments in the planner's private format.
    virtual BOOL IsPlannerData(COleDataObject* data) const = 0;
    // The dragged appointments dropped on a day of the calendar.
    virtual BOOL DropAtDate(COleDataObject* data, DROPEFFECT effect, const COleDateTime& date) = 0;
    // The calendar linked back (not owned); null unlinks.
    virtual CKvoPCalendarWnd* GetCalendar() const = 0;
    virtual void SetCalendar(CKvoPCalendarWnd* calendar) = 0;

protected:
    ~CKvoPCalendarPlanner() = default;
};
