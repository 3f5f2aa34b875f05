// CKvoPAppointmentNotifier: what an appointment edited in place tells the window its editor
// lives in. The planner control is one; an appointment edited in any other window tells no one
// and wraps its editor's text by the editor's own height alone.
#pragma once
#include "platform/OleDateTime.h"

class CKvoPAppointment;

class CKvoPAppointmentNotifier {
public:
    // The height of one row of the window's current view: an editor taller than that wraps
    // its text over several lines.
    virtual int GetEditRowHeight() const = 0;
    // The appointment's description was changed in its editor; oldDate is the start it had.
    virtual void OnAppointmentEdited(CKvoPAppointment* appointment, const COleDateTime& oldDate) = 0;

protected:
    ~CKvoPAppointmentNotifier() = default;
};
