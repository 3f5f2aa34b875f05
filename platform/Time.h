// CTime: a point in time as whole seconds since 1970-01-01 00:00 UTC (64-bit). The
// calendar getters and Format give local time as the system's time zone has it.
#pragma once
#include <windows.h>
#include "platform/String.h"

class CTime {
public:
    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // Local calendar time; fields out of range give an invalid time (GetTime() == -1).
    CTime(int year, int month, int day, int hour, int minute, int second);
    // A local SYSTEMTIME (as GetLocalTime gives it).
    explicit CTime(const SYSTEMTIME& localTime);
    // A FILETIME is UTC.
    explicit CTime(const FILETIME& fileTime);

    // The system clock, or the test clock when one is set.
    static CTime GetCurrentTime();
    using Clock = __time64_t (*)();
    // Replaces the clock GetCurrentTime reads, for tests; null puts back the system clock.
    static void SetClock(Clock clock);

    __time64_t GetTime() const { return m_time; }
    int GetYear() const { return Local().wYear; }
    int GetMonth() const { return Local().wMonth; }
    int GetDay() const { return Local().wDay; }
    int GetHour() const { return Local().wHour; }
    int GetMinute() const { return Local().wMinute; }
    int GetSecond() const { return Local().wSecond; }
    // 1 = Sunday ... 7 = Saturday.
    int GetDayOfWeek() const { return Local().wDayOfWeek + 1; }

    // FALSE for a time before 1601 or after the year 30827.
    BOOL GetAsSystemTime(SYSTEMTIME& localTime) const;
    BOOL GetAsFileTime(FILETIME& fileTime) const;
    // strftime-style format on the local time (%Y-%m-%d %H:%M:%S ...).
    CString Format(const wchar_t* format) const;

    friend bool operator==(CTime a, CTime b) { return a.m_time == b.m_time; }
    friend bool operator!=(CTime a, CTime b) { return a.m_time != b.m_time; }
    friend bool operator<(CTime a, CTime b) { return a.m_time < b.m_time; }
    friend bool operator>(CTime a, CTime b) { return a.m_time > b.m_time; }
    friend bool operator<=(CTime a, CTime b) { return a.m_time <= b.m_time; }
    friend bool operator>=(CTime a, CTime b) { return a.m_time >= b.m_time; }

private:
    SYSTEMTIME Local() const;
    __time64_t m_time = 0;
};

// The date and time written by wcsftime's format, at most capacity characters; yearDay is the
// day of the year counted from 0.
CString FormatSystemTime(const SYSTEMTIME& st, int yearDay, const wchar_t* format, size_t capacity);
