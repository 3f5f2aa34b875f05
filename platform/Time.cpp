/*
 * Stores a moment as whole seconds since 1970-01-01 UTC in m_time and converts it to and from
 * Windows FILETIME values and local-time SYSTEMTIME values. Local conversions go through the
 * current time zone, and a time that fails the range checks or the conversion leaves m_time at -1.
 * GetCurrentTime reads an injectable clock when one is set. Format converts to local time, derives
 * the day of the year, and then hands the work to wcsftime.
 */
#include "platform/Time.h"
#include <ctime>
#include <cwchar>
#include <vector>

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr LONGLONG kEpochDifference = 116444736000000000LL;
constexpr LONGLONG kTicksPerSecond = 10000000LL;

// When SetClock has set this, GetCurrentTime builds its time from this function's result instead
// of the system clock. Setting it to null restores the system clock.
CTime::Clock g_clock = nullptr;

__time64_t FromFileTime(const FILETIME& ft) {
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    // The integer division drops the sub-second ticks.
    return ((LONGLONG)u.QuadPart - kEpochDifference) / kTicksPerSecond;
}

__time64_t FromLocal(const SYSTEMTIME& local) {
    SYSTEMTIME utc;
    FILETIME ft;
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &ft)) return -1;
    return FromFileTime(ft);
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    // -1 marks an invalid time, and fields outside their ranges return before any conversion is
    // attempted.
    m_time = -1;
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return;
    SYSTEMTIME st{};
    st.wYear = (WORD)year;
    st.wMonth = (WORD)month;
    st.wDay = (WORD)day;
    st.wHour = (WORD)hour;
    st.wMinute = (WORD)minute;
    st.wSecond = (WORD)second;
    m_time = FromLocal(st);
}

CTime::CTime(const SYSTEMTIME& localTime) {
    SYSTEMTIME st = localTime;
    st.wMilliseconds = 0;
    m_time = FromLocal(st);
}

CTime::CTime(const FILETIME& fileTime) : m_time(FromFileTime(fileTime)) {}

CTime CTime::GetCurrentTime() {
    if (g_clock) return CTime(g_clock());
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return CTime(ft);
}

void CTime::SetClock(Clock clock) {
    g_clock = clock;
}

BOOL CTime::GetAsFileTime(FILETIME& fileTime) const {
    // Outside these bounds the call returns FALSE and leaves fileTime untouched.
    if (m_time < -11644473600LL || m_time > 910692730085LL) return FALSE;
    ULARGE_INTEGER u;
    u.QuadPart = (ULONGLONG)(m_time * kTicksPerSecond + kEpochDifference);
    fileTime.dwLowDateTime = u.LowPart;
    fileTime.dwHighDateTime = u.HighPart;
    return TRUE;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& localTime) const {
    FILETIME ft;
    SYSTEMTIME utc;
    return GetAsFileTime(ft) && FileTimeToSystemTime(&ft, &utc) &&
           SystemTimeToTzSpecificLocalTime(nullptr, &utc, &localTime);
}

SYSTEMTIME CTime::Local() const {
    SYSTEMTIME st{};
    // A time that cannot be converted yields an all-zero SYSTEMTIME.
    if (!GetAsSystemTime(st)) st = SYSTEMTIME{};
    return st;
}

CString CTime::Format(const wchar_t* format) const {
    if (!format || !*format) return CString();
    SYSTEMTIME st = Local();
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
    // Example: 1 March of a leap year indexes kDaysBefore[2] = 59, adds 1 - 1 and then the leap
    // day, giving 60, the zero-based day of the year that tm expects.
    const int yearDay = kDaysBefore[(st.wMonth + 11) % 12] + st.wDay - 1 + (leap && st.wMonth > 2 ? 1 : 0);
    return FormatSystemTime(st, yearDay, format, 512);
}

CString FormatSystemTime(const SYSTEMTIME& st, int yearDay, const wchar_t* format, size_t capacity) {
    std::tm tm{};
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_wday = st.wDayOfWeek;
    tm.tm_yday = yearDay;
    // -1 leaves daylight saving unknown to wcsftime.
    tm.tm_isdst = -1;
    std::vector<wchar_t> buffer(capacity);
    // wcsftime returns 0 when the result and its terminator do not fit in capacity, which gives an
    // empty string.
    size_t n = wcsftime(buffer.data(), capacity, format, &tm);
    return CString(buffer.data(), (int)n);
}
