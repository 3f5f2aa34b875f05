/*
 * Shared date and time helpers for the planner: time-scale steps, week starts, the user's clock
 * settings, whether an appointment falls on a day, and the order of appointments. LocaleText reads
 * one user-locale value. Is24Hours, GetTimeDesignator and FormatPlannerTime build on it.
 * FormatPlannerTime turns those settings into a picture for GetTimeFormatW.
 * ComparePlannerAppointments defines the order, and both SortPlannerAppointments apply it with a
 * stable sort. The CArray overload sorts a vector copy of the pointers and writes them back.
 */
#include "uiframework/planner/PlannerUtils.h"
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>
#include "uiframework/planner/Appointment.h"

int GetTimeDeltaInMinutes(int timeDelta) {
    // Indexed by step 0-6; the range check sends any other step to 60.
    static const int kMinutes[7] = {60, 30, 20, 15, 10, 6, 5};
    return timeDelta >= 0 && timeDelta < 7 ? kMinutes[timeDelta] : 60;
}

COleDateTime GetFirstWeekDay(const COleDateTime& date, int firstDayOfWeek) {
    // The +7 keeps the difference non-negative. A Sunday (1) with first day Monday (2) gives (1 -
    // 2 + 7) % 7 = 6 days back; a Wednesday (4) gives 2.
    int back = (date.GetDayOfWeek() - firstDayOfWeek + 7) % 7;
    // A span of whole days keeps the time of day.
    return date - COleDateTimeSpan((double)back);
}

namespace {
CString LocaleText(LCTYPE type) {
    wchar_t buffer[80] = {};
    int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 80);
    // GetLocaleInfoW returns 0 on failure, including when the value needs more than 80 characters,
    // and the result is then empty.
    return n > 0 ? CString(buffer) : CString();
}
}  // namespace

BOOL Is24Hours() {
    // LOCALE_ITIME holds "1" for a 24-hour clock and "0" for a 12-hour one.
    return LocaleText(LOCALE_ITIME).Left(1) == L"1";
}

CString GetTimeDesignator(BOOL morning) {
    return LocaleText(morning ? LOCALE_S1159 : LOCALE_S2359).Left(10);
}

int RoundToInt(double value) {
    // Half-way goes toward positive infinity: 2.5 gives 3, -2.5 gives -2.
    return (int)std::floor(value + 0.5);
}

BOOL IsAppointmentInDate(const CKvoPAppointment& appointment, const COleDateTime& date) {
    COleDateTime d = date.DatePart();
    COleDateTime s = appointment.GetStart().DatePart();
    const COleDateTime& f = appointment.GetFinish();
    // An all-day appointment counts on every day from its start day through its finish day, both
    // inclusive.
    if (appointment.IsAllDay()) return s <= d && d <= f.DatePart();
    // A timed appointment counts from its start day up to, but not on, the day its finish falls
    // exactly at midnight: 10:00 on day 1 to 00:00 on day 3 covers days 1 and 2. The second test
    // keeps a zero-length appointment at midnight on its own day.
    return (s <= d && d < f) || (s == d && d == f);
}

BOOL IsOneDay(const COleDateTime& a, const COleDateTime& b) {
    // Comparing year and day of year matches calendar days whatever the time.
    return a.GetYear() == b.GetYear() && a.GetDayOfYear() == b.GetDayOfYear();
}

CString FormatPlannerTime(const COleDateTime& time, DWORD flags, BOOL useLocaleFormat) {
    SYSTEMTIME st;
    // An invalid or out-of-range date gives an empty string.
    if (!time.GetAsSystemTime(st)) return CString();
    wchar_t buffer[260] = {};
    if (useLocaleFormat) {
        GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, 260);
        return CString(buffer);
    }
    CString hour = (flags & TIME_FORCE24HOURFORMAT) || Is24Hours() ? L"H" : L"h";
    bool twelveHour = hour == L"h";
    // LOCALE_ITLZERO "1" doubles the hour letter ("HH" or "hh") for a leading zero.
    if (LocaleText(LOCALE_ITLZERO) == L"1") hour += hour;
    CString format = hour;
    // The separator is quoted so GetTimeFormatW copies it literally.
    CString separator = L"'" + LocaleText(LOCALE_STIME) + L"'";
    if (!(flags & TIME_NOMINUTESORSECONDS)) {
        format += separator + L"mm";
        if (!(flags & TIME_NOSECONDS)) format += separator + L"ss";
    }
    // The day-period text belongs to a 12-hour clock and stays off when the caller asks for
    // no time marker.
    if (twelveHour && !(flags & TIME_NOTIMEMARKER)) {
        // The designator is chosen from the hour: before 12 it is the morning text.
        CString designator = LocaleText(st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
        if (!designator.IsEmpty()) {
            CString quoted = L"'" + designator + L"'";
            // LOCALE_ITIMEMARKPOSN "1" puts the designator before the time.
            if (LocaleText(LOCALE_ITIMEMARKPOSN) == L"1")
                format = quoted + L" " + format;
            else
                format += L" " + quoted;
        }
    }
    // The marker flag is cleared; whether a designator appears was already decided in the picture
    // built above.
    GetTimeFormatW(LOCALE_USER_DEFAULT, flags & ~(DWORD)TIME_NOTIMEMARKER, &st, format, buffer, 260);
    return CString(buffer);
}

int ComparePlannerAppointments(const CKvoPAppointment& a, const CKvoPAppointment& b) {
    bool longA = a.IsLong() != FALSE, longB = b.IsLong() != FALSE;
    // Long before timed applies only to appointments that start on the same day; otherwise the
    // start decides.
    if (longA != longB && IsOneDay(a.GetStart(), b.GetStart())) return longA ? -1 : 1;
    if (a.GetStart() < b.GetStart()) return -1;
    if (a.GetStart() > b.GetStart()) return 1;
    COleDateTimeSpan da = a.GetDuration(), db = b.GetDuration();
    // At equal starts the longer appointment comes first.
    if (da > db) return -1;
    if (da < db) return 1;
    CString x = a.GetDescription(), y = b.GetDescription();
    // An exact, case-sensitive compare is used only when both first letters match ignoring case.
    // "apple" against "Banana" falls to CompareNoCase.
    bool exact = !x.IsEmpty() && !y.IsEmpty() && towupper(x[0]) == towupper(y[0]);
    return exact ? x.Compare(y) : x.CompareNoCase(y);
}

void SortPlannerAppointments(std::vector<CKvoPAppointment*>& appointments) {
    // A merge sort stays in bounds whatever the description comparison answers.
    std::stable_sort(
        appointments.begin(), appointments.end(),
        [](const CKvoPAppointment* x, const CKvoPAppointment* y) { return ComparePlannerAppointments(*x, *y) < 0; });
}

void SortPlannerAppointments(CKvoPAppointmentArray& appointments) {
    // The pointers are copied out, sorted and written back in place, so the array keeps its size.
    std::vector<CKvoPAppointment*> list(appointments.GetData(), appointments.GetData() + appointments.GetSize());
    SortPlannerAppointments(list);
    for (size_t i = 0; i < list.size(); ++i) appointments[(INT_PTR)i] = list[i];
}
