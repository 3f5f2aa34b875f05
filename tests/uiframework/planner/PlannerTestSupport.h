// Dates and repeating appointments for the planner tests.
#pragma once
#include "platform/OleDateTime.h"
#include "uiframework/planner/Appointment.h"
#include "uiframework/planner/Recurrence.h"
#include "uiframework/planner/RecurrenceRule.h"

// Builds a date with optional hour and minute and zero seconds, so D(2009, 3, 1) is midnight at
// the start of 1 March 2009 and D(2009, 3, 1, 9) is 9:00 that day.
inline COleDateTime D(int y, int mo, int d, int h = 0, int mi = 0) {
    return COleDateTime(y, mo, d, h, mi, 0);
}

// A master 9:00-10:00 repeating every day from `first` to `last`.
inline CKvoPAppointment* DailySeries(const COleDateTime& first, const COleDateTime& last, LPCWSTR text = L"series") {
    CKvoPRecurrenceRuleDaily rule;
    rule.SetDateStart(first);
    // Both times are spans from midnight, so every occurrence runs 9:00 to 10:00 on its day.
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    // With a date limit the tests find an occurrence on `last` itself, so the limit date is
    // included.
    rule.SetLimitType(CKvoPRecurrenceBaseRule::RANGE_DATE);
    rule.SetLimitDate(last);
    auto* recurrence = new CKvoPRecurrence;
    recurrence->SetRule(&rule);
    // The master starts as a zero-length interval at `first`, yet the tests read its start as 9:00
    // once the recurrence is set, so its times come from the rule.
    auto* master = new CKvoPAppointment(first, first, text);
    master->SetRecurrence(recurrence);
    // The caller owns the returned master; the tests give it to a unique_ptr or to a storage.
    return master;
}
