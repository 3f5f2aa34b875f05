/*
 * Checks CTime: building it from local calendar fields and reading them back, converting to and
 * from FILETIME, building it from a SYSTEMTIME, and the replaceable clock behind GetCurrentTime.
 */
#include "platform/Time.h"
#include <gtest/gtest.h>

namespace {

TEST(TimeTest, LocalCalendarFieldsRoundTrip) {
    const struct {
        int y, mo, d, h, mi, s, dow;
    } cases[] = {
        {2024, 2, 29, 13, 45, 30, 5},  // a leap day, Thursday
        {1999, 12, 31, 23, 59, 59, 6},
        {2038, 1, 19, 3, 14, 8, 3},  // past 32-bit seconds
        {2100, 7, 4, 0, 0, 0, 1},
    };
    // Each date is checked field by field. Adding 60 seconds must move the minute on by one, with
    // 59 wrapping to 0.
    for (const auto& c : cases) {
        CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_NE(t.GetTime(), -1) << c.y;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        // Days of the week count from 1 for Sunday, so Thursday is 5.
        EXPECT_EQ(t.GetDayOfWeek(), c.dow) << c.y;
        EXPECT_EQ(CTime(t.GetTime() + 60).GetMinute(), (c.mi + 1) % 60);
    }
    EXPECT_EQ(CTime(2024, 2, 29, 8, 5, 0).Format(L"%Y-%m-%d %H:%M"), L"2024-02-29 08:05");
    // Out-of-range fields, month 13 or hour 24, give the time -1.
    EXPECT_EQ(CTime(2023, 13, 1, 0, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(2023, 1, 1, 24, 0, 0).GetTime(), -1);
}

TEST(TimeTest, FileTimesAreUtcSecondsSince1970) {
    FILETIME ft;
    ULARGE_INTEGER u;
    // FILETIME counts 100-nanosecond ticks from 1601, and the first constant is 1970 in those
    // ticks. The extra 9999999 ticks are just under a second and are dropped rather than rounded,
    // giving 10.
    u.QuadPart = 116444736000000000ULL + 10 * 10000000ULL + 9999999ULL;  // 1970-01-01 00:00:10.9999999
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    EXPECT_EQ(CTime(ft).GetTime(), 10);
    FILETIME back;
    ASSERT_TRUE(CTime(10).GetAsFileTime(back));
    // Ten seconds after the 1970 offset is 100000000 ticks; only the low DWORD is compared.
    EXPECT_EQ(back.dwLowDateTime, (DWORD)(116444736100000000ULL & 0xFFFFFFFF));

    SYSTEMTIME local;
    GetLocalTime(&local);
    CTime now = CTime::GetCurrentTime();
    CTime fromLocal(local);
    // Read at nearly the same moment, the local time taken through SYSTEMTIME and the clock must
    // agree within 2 seconds.
    EXPECT_LE(std::abs((long long)(now.GetTime() - fromLocal.GetTime())), 2);
}

TEST(TimeTest, ClockCanBeReplaced) {
    CTime::SetClock([]() -> __time64_t { return 1700000000; });
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000000);
    // nullptr restores the system clock, which reads later than the fixed value.
    CTime::SetClock(nullptr);
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1700000000);
}

}  // namespace
