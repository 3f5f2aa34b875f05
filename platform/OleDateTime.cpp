/*
 * Converts between calendar fields and stored day counts through a straight day scale. Linear and
 * FromLinear translate the stored value, and Split breaks a linear value into days and rounded
 * seconds. The civil-day helpers map days to and from year, month and day. Every calendar read
 * passes through GetAsSystemTime, so it needs a valid status and a value within the kept range.
 */
#include "platform/OleDateTime.h"
#include <cmath>
#include <ctime>
#include <cwchar>
#include "platform/Archive.h"
#include "platform/Time.h"

namespace {

constexpr LONGLONG kSecondsPerDay = 86400;
// Days from 1970-01-01 to 1899-12-30.
constexpr LONGLONG kEpochShift = -25569;
// The range of dates the type keeps: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999;

// Days since 1970-01-01 of a proleptic Gregorian date.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (LONGLONG)doe - 719468;
}

// Inverse of DaysFromCivil; the last two months of the March-based count are January and February
// of the next year, which the final line adds back.
void CivilFromDays(LONGLONG z, int& year, int& month, int& day) {
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = (int)(doy - (153 * mp + 2) / 5 + 1);
    month = (int)(mp < 10 ? mp + 3 : mp - 9);
    year = (int)(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers must first check that month is 1-12, since it indexes the table.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

struct Parts {
    LONGLONG days = 0;  // since 1899-12-30
    int seconds = 0;    // of the day
};

// Rounds to whole seconds first, so 23:59:59.6 carries into the next day. Example: -0.75 gives
// -64800 seconds, corrected from 0 days to -1 day and 21600 seconds.
Parts Split(double linear) {
    LONGLONG total = llround(linear * (double)kSecondsPerDay);
    LONGLONG days = total / kSecondsPerDay;
    LONGLONG rest = total % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    return {days, (int)rest};
}

}  // namespace

// Mirrors a negative date's time of day about its whole part. Example: -1.25 has ceiling -1,
// giving -1 + 0.25 = -0.75.
double COleDateTime::Linear() const {
    if (m_dt >= 0) return m_dt;
    double whole = std::ceil(m_dt);
    return whole + (whole - m_dt);
}

double COleDateTime::FromLinear(double linear) {
    if (linear >= 0) return linear;
    // Whole negative days pass unchanged; otherwise -0.75 floors to -1 with fraction 0.25 and is
    // stored as -1.25.
    double whole = std::floor(linear);
    double fraction = linear - whole;
    if (fraction == 0) return whole;
    return whole - fraction;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) {
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // The month range is tested before MonthLength reads its table, by the short-circuit order of
    // ||.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthLength(month, year) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    // Subtracting the negative shift adds 25569 days, so 1900-01-01 becomes 2.
    LONGLONG days = DaysFromCivil(year, (unsigned)month, (unsigned)day) - kEpochShift;
    double linear = (double)days + (hour * 3600 + minute * 60 + second) / (double)kSecondsPerDay;
    m_dt = FromLinear(linear);
    m_status = valid;
    return 0;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
    if (m_status != valid || m_dt < kMinDate || m_dt > kMaxDate) return FALSE;
    Parts p = Split(Linear());
    int y, m, d;
    CivilFromDays(p.days + kEpochShift, y, m, d);
    time = {};
    time.wYear = (WORD)y;
    time.wMonth = (WORD)m;
    time.wDay = (WORD)d;
    // 1899-12-30 was a Saturday.
    time.wDayOfWeek = (WORD)(((p.days % 7) + 7 + 6) % 7);
    time.wHour = (WORD)(p.seconds / 3600);
    time.wMinute = (WORD)(p.seconds / 60 % 60);
    time.wSecond = (WORD)(p.seconds % 60);
    return TRUE;
}

// Each getter repeats the full conversion; -1 also covers valid dates outside the kept range.
int COleDateTime::GetYear() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wYear : -1;
}
int COleDateTime::GetMonth() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMonth : -1;
}
int COleDateTime::GetDay() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wDay : -1;
}
int COleDateTime::GetHour() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wHour : -1;
}
int COleDateTime::GetMinute() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMinute : -1;
}
int COleDateTime::GetSecond() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wSecond : -1;
}
int COleDateTime::GetDayOfWeek() const {
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wDayOfWeek + 1 : -1;
}
int COleDateTime::GetDayOfYear() const {
    SYSTEMTIME st;
    if (!GetAsSystemTime(st)) return -1;
    return (int)(DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(st.wYear, 1, 1)) + 1;
}

COleDateTime COleDateTime::DatePart() const {
    COleDateTime result = *this;
    // Uses the rounded split, so a time within half a second of midnight yields the next day.
    result.m_dt = FromLinear((double)Split(Linear()).days);
    return result;
}

CString COleDateTime::Format(LPCWSTR format) const {
    SYSTEMTIME st;
    if (!format || !GetAsSystemTime(st)) return CString();
    return FormatSystemTime(st, GetDayOfYear() - 1, format, 256);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime result;
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    // Works on the linear scale: -1.25 (29 December 06:00) plus 0.5 is linear -0.25, stored as
    // -1.75 (18:00). The result is not range-checked.
    result.m_dt = FromLinear(Linear() + span.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + (-span);
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) {
    return *this = *this + span;
}
COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) {
    return *this = *this - span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    // The value is computed even when a status is not valid. Example: 2.0 minus -1.25 (linear
    // -0.75) is 2.75 days.
    COleDateTimeSpan result(Linear() - other.Linear());
    if (m_status != valid || other.m_status != valid) result.SetStatus(COleDateTimeSpan::invalid);
    return result;
}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(days + (hours * 3600.0 + minutes * 60.0 + seconds) / (double)kSecondsPerDay) {}

LONG COleDateTimeSpan::GetDays() const {
    return (LONG)m_span;
}

namespace {
// Seconds of the part of a span beyond its whole days, rounded.
int RestSeconds(double span) {
    // Example: -1.25 leaves 0.25 of a day, 21600 seconds, which the getters sign as -6 hours.
    return (int)llround(std::fabs(span - (LONG)span) * (double)kSecondsPerDay);
}
int Signed(double span, int value) {
    return span < 0 ? -value : value;
}
}  // namespace

int COleDateTimeSpan::GetHours() const {
    return Signed(m_span, RestSeconds(m_span) / 3600 % 24);
}
int COleDateTimeSpan::GetMinutes() const {
    return Signed(m_span, RestSeconds(m_span) / 60 % 60);
}
int COleDateTimeSpan::GetSeconds() const {
    return Signed(m_span, RestSeconds(m_span) % 60);
}

CArchive& operator<<(CArchive& ar, const COleDateTime& date) {
    return ar << (LONG)date.m_status << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date) {
    LONG status;
    // The date status error (-1) lies outside the accepted range and also reads as invalid.
    ar >> status >> date.m_dt;
    // A status the type does not know, or a value that is no number, reads as invalid.
    date.m_status = status >= 0 && status <= 2 && std::isfinite(date.m_dt) ? (COleDateTime::DateTimeStatus)status
                                                                           : COleDateTime::invalid;
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span) {
    return ar << (LONG)span.m_status << span.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span) {
    LONG status;
    ar >> status >> span.m_span;
    span.m_status = status >= 0 && status <= 2 && std::isfinite(span.m_span)
                        ? (COleDateTimeSpan::DateTimeSpanStatus)status
                        : COleDateTimeSpan::invalid;
    return ar;
}
