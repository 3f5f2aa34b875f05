// Date and time helpers the planner's appointments, views and print layouts share; the month
// length comes from the calendar's helpers.
//
// Days of the week follow COleDateTime: 1 = Sunday ... 7 = Saturday.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Collections.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "uiframework/calendar/CalendarDates.h"

class CKvoPAppointment;

// The planner's null date (value 0, valid): no date, no occurrence.
inline bool KvoIsNullDate(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// Minutes of a time-scale step 0-6: 60, 30, 20, 15, 10, 6, 5; any other step 60.
int GetTimeDeltaInMinutes(int timeDelta);
// The date moved back to the given first day of its week (1-7); the time of day stays.
COleDateTime GetFirstWeekDay(const COleDateTime& date, int firstDayOfWeek);
// The user's locale shows a 24-hour clock.
BOOL Is24Hours();
// The locale's morning (or afternoon) designator, at most 10 characters.
CString GetTimeDesignator(BOOL morning);
// The nearest integer; half-way goes up.
int RoundToInt(double value);
// The appointment falls on the date's day (an all-day one on each day of its span).
BOOL IsAppointmentInDate(const CKvoPAppointment& appointment, const COleDateTime& date);
// Same year and day of the year.
BOOL IsOneDay(const COleDateTime& a, const COleDateTime& b);

// The planner's time text. With useLocaleFormat the locale formats the time; otherwise a
// format is built from the locale's clock, leading-zero, separator and designator settings,
// with the designator only for a 12-hour clock.
CString FormatPlannerTime(const COleDateTime& time, DWORD flags, BOOL useLocaleFormat);

// The planner's appointment order: on the same start day long ones (all-day, or 24 hours and
// more) before timed ones; then the earlier start, the longer duration, the description.
// Negative when a comes first.
int ComparePlannerAppointments(const CKvoPAppointment& a, const CKvoPAppointment& b);
void SortPlannerAppointments(CArray<CKvoPAppointment*, CKvoPAppointment*>& appointments);
void SortPlannerAppointments(std::vector<CKvoPAppointment*>& appointments);
