// COleDateTime and COleDateTimeSpan: dates as floating days since 30 December 1899, spans as
// floating days, each with a status.
//
// A date's whole part counts days and its fraction is the time of day; before 1899-12-30 the
// whole part is negative while the time of day is still the (positive) fraction, so -1.25 is
// 29 December 1899 at 06:00. Calendar fields are read rounded to the nearest second.
// Archives hold a date or span as the 32-bit status followed by the 64-bit value.
#pragma once
#include <windows.h>
#include "platform/String.h"

class CArchive;
class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(double value) : m_dt(value) {}
    // Fields out of range (year 100-9999, month 1-12, day within the month, hour 0-23,
    // minute and second 0-59) give an invalid date of value 0.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const SYSTEMTIME& time);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    // Returns 0 when the fields make a valid date, else 1 (and the date becomes invalid).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    // Calendar fields of a valid date; -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday ... 7 = Saturday.
    int GetDayOfWeek() const;
    // 1 = 1 January.
    int GetDayOfYear() const;
    BOOL GetAsSystemTime(SYSTEMTIME& time) const;
    // The date at 00:00 (the status is kept).
    COleDateTime DatePart() const;
    // strftime-style text of the date (%a %A %b %B %d %H %I %m %M %p %S %y %Y ...), in the
    // C runtime's current locale; empty for a date that is not valid.
    CString Format(LPCWSTR format) const;

    // Equality compares status and value; the orderings compare values.
    bool operator==(const COleDateTime& other) const { return m_status == other.m_status && m_dt == other.m_dt; }
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const { return Linear() < other.Linear(); }
    bool operator>(const COleDateTime& other) const { return Linear() > other.Linear(); }
    bool operator<=(const COleDateTime& other) const { return Linear() <= other.Linear(); }
    bool operator>=(const COleDateTime& other) const { return Linear() >= other.Linear(); }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // The value on a straight day scale (the stored value maps negative dates' time of
    // day the other way); arithmetic and comparisons work on it.
    double Linear() const;
    static double FromLinear(double linear);

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }
    // Whole days (towards zero), then the hours, minutes and seconds of the rest, rounded to
    // the nearest second.
    LONG GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;

    bool operator==(const COleDateTimeSpan& other) const {
        return m_status == other.m_status && m_span == other.m_span;
    }
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const { return m_span + other.m_span; }
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const { return m_span - other.m_span; }
    COleDateTimeSpan operator-() const { return -m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span);
