/*
 * Tests the planner's date helpers, recurrence rules, appointment property lists, appointment
 * texts and hit testing, series with exceptions, the appointment storage, and archive records.
 * Objects are written through a store archive and read back with LoadAs over an in-memory file,
 * and several tests store a loaded object again and compare the bytes to show the load kept every
 * field. Series queries hand back occurrence clones mixed with plain appointments, so
 * DeleteOccurrences frees only the clones before an array is refilled. Dates come from D and
 * series from DailySeries in the support header.
 */
#include "uiframework/planner/Appointment.h"
#include "uiframework/planner/AppointmentProperty.h"
#include "uiframework/planner/AppointmentStorage.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/Recurrence.h"
#include "uiframework/planner/RecurrenceRule.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include <gtest/gtest.h>
#include "tests/support/ArchiveBytes.h"
#include "tests/uiframework/planner/PlannerTestSupport.h"
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace archivetest;

// Reads one object of class `cls` from the bytes and hands it to a unique_ptr; on a damaged record
// ReadObject throws before anything is wrapped, which the last test relies on.
template <class T>
std::unique_ptr<T> LoadAs(Bytes bytes, const CRuntimeClass* cls) {
    // `bytes` is taken by value, so the buffer the memory file reads outlives both the file and
    // the archive declared after it.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(cls)));
}
// Names the class once, so the pointer type and the runtime class always come from the same T.
#define LoadObject(T, bytes) LoadAs<T>(bytes, RUNTIME_CLASS(T))

// The dates a rule gives from its start, at most `limit` of them.
std::vector<COleDateTime> Occurrences(const CKvoPRecurrenceBaseRule& rule, int limit = 10) {
    std::vector<COleDateTime> dates;
    COleDateTime date = rule.GetDateStart();
    // A rule signals the end of its series with a null date; `limit` stops rules that have no end,
    // such as the weekly one before it is given a count.
    while (!CKvoPRecurrenceBaseRule::IsNull(date) && (int)dates.size() < limit) {
        dates.push_back(date);
        date = rule.GetNextOccurrence(date);
    }
    return dates;
}

// Day of the month of each start, in array order, so a test checks both which occurrences came
// back and their order.
std::vector<int> Days(const CKvoPAppointmentArray& list) {
    std::vector<int> days;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) days.push_back(list[i]->GetStart().GetDay());
    return days;
}

// Only clones made for series occurrences are freed; plain appointments in a result are left
// alone. RemoveAll then empties the array for the next query.
void DeleteOccurrences(CKvoPAppointmentArray& list) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i]->IsRecurrenceClone()) delete list[i];
    list.RemoveAll();
}

TEST(PlannerUtils, StepsWeeksRoundingAndDays) {
    // Expected minutes for steps 0 through 7; the ninth check passes -1 instead of 8 and expects
    // 60.
    const int minutes[] = {60, 30, 20, 15, 10, 6, 5, 60, 60};
    for (int step = 0; step < 9; ++step) EXPECT_EQ(GetTimeDeltaInMinutes(step == 8 ? -1 : step), minutes[step]);
    // A Sunday with Monday first goes back six days; the time of day stays.
    EXPECT_EQ(GetFirstWeekDay(D(2009, 3, 15, 10, 30), 2), D(2009, 3, 9, 10, 30));
    // With first day 1 the same Sunday maps to itself.
    EXPECT_EQ(GetFirstWeekDay(D(2009, 3, 15), 1), D(2009, 3, 15));
    // Halves round up: 2.5 gives 3, while 2.4 gives 2.
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(2.4), 2);
    // Leap years: 2000 is divisible by 400 and has 29 days, 1900 only by 100 and has 28, 2008 by 4
    // and has 29; month 13 gives 0.
    EXPECT_EQ(KvoDaysInMonth(2, 2000), 29);
    EXPECT_EQ(KvoDaysInMonth(2, 1900), 28);
    EXPECT_EQ(KvoDaysInMonth(2, 2008), 29);
    EXPECT_EQ(KvoDaysInMonth(4, 2009), 30);
    EXPECT_EQ(KvoDaysInMonth(13, 2009), 0);
    // Two times on one calendar day count as one day; the same date a year later does not.
    EXPECT_TRUE(IsOneDay(D(2009, 3, 1, 0, 0), D(2009, 3, 1, 23, 59)));
    EXPECT_FALSE(IsOneDay(D(2009, 3, 1), D(2010, 3, 1)));

    // Each row is an interval, its all-day flag, a day and whether the appointment falls on that
    // day. A timed one ending at midnight does not reach the next day, a zero-length one counts
    // for its own day, and an all-day one includes its finish day but not the day after.
    struct Case {
        COleDateTime start, finish;
        bool allDay;
        COleDateTime date;
        bool in;
    } cases[] = {
        {D(2009, 3, 1, 9), D(2009, 3, 2), false, D(2009, 3, 1), true},
        {D(2009, 3, 1, 9), D(2009, 3, 2), false, D(2009, 3, 2), false},
        {D(2009, 3, 1), D(2009, 3, 1), false, D(2009, 3, 1), true},
        {D(2009, 3, 1, 10), D(2009, 3, 1, 10), false, D(2009, 3, 1), true},
        {D(2009, 3, 1), D(2009, 3, 3), true, D(2009, 3, 3), true},
        {D(2009, 3, 1), D(2009, 3, 3), true, D(2009, 3, 4), false},
    };
    for (const Case& c : cases) {
        CKvoPAppointment a(c.start, c.finish, L"");
        a.SetAllDay(c.allDay);
        // `!= FALSE` turns the BOOL into a bool; the start in the message tells which row failed.
        EXPECT_EQ(IsAppointmentInDate(a, c.date) != FALSE, c.in) << c.start.Format(L"%d %H:%M").GetString();
    }
}

TEST(PlannerRules, PatternsAndLimits) {
    // Weekdays from Saturday 7 March 2009 start on Monday 9 March and skip the weekend.
    CKvoPRecurrenceRuleDaily weekdays;
    weekdays.SetType(CKvoPRecurrenceRuleDaily::DAILY_TYPE_WEEKDAYS);
    weekdays.SetDateStart(D(2009, 3, 7));
    // CorrectStart moves the start onto the first day the pattern allows.
    weekdays.CorrectStart();
    EXPECT_EQ(weekdays.GetDateStart(), D(2009, 3, 9));
    // Friday the 13th steps over the weekend to Monday the 16th.
    EXPECT_EQ(weekdays.GetNextOccurrence(D(2009, 3, 13)), D(2009, 3, 16));
    weekdays.SetLimitType(CKvoPRecurrenceBaseRule::RANGE_COUNT);
    weekdays.SetLimitCount(6);
    // Six weekdays from Monday the 9th are the 9th to the 13th and then the 16th, so the last one
    // is the 16th.
    EXPECT_EQ(Occurrences(weekdays).size(), 6u);
    EXPECT_EQ(Occurrences(weekdays).back(), D(2009, 3, 16));

    // Every second day, three times.
    CKvoPRecurrenceRuleDaily daily;
    daily.SetDateStart(D(2009, 3, 1));
    daily.SetSpan(2);
    daily.SetLimitType(CKvoPRecurrenceBaseRule::RANGE_COUNT);
    daily.SetLimitCount(3);
    // A span of 2 steps two days at a time; after the third date, the 5th, the count is spent and
    // the next occurrence is null.
    EXPECT_EQ(Occurrences(daily), (std::vector<COleDateTime>{D(2009, 3, 1), D(2009, 3, 3), D(2009, 3, 5)}));
    EXPECT_TRUE(CKvoPRecurrenceBaseRule::IsNull(daily.GetNextOccurrence(D(2009, 3, 5))));
    // From the 2nd, the first occurrence is the 3rd; from a date before the series start the
    // answer is null.
    EXPECT_EQ(daily.GetFirstOccurrence(D(2009, 3, 2)), D(2009, 3, 3));
    EXPECT_TRUE(CKvoPRecurrenceBaseRule::IsNull(daily.GetFirstOccurrence(D(2009, 2, 28))));

    // Monday and Wednesday every second week, and the count spread over the week.
    CKvoPRecurrenceRuleWeekly weekly;
    weekly.SetDateStart(D(2009, 3, 9));
    // Days are bit flags combined with OR.
    weekly.SetDays(CKvoPRecurrenceRuleWeekly::MONDAY | CKvoPRecurrenceRuleWeekly::WEDNESDAY);
    weekly.SetSpan(2);
    // A span of 2 skips the week of the 16th, so after Monday 9th and Wednesday 11th comes Monday
    // 23rd.
    EXPECT_EQ(Occurrences(weekly, 3), (std::vector<COleDateTime>{D(2009, 3, 9), D(2009, 3, 11), D(2009, 3, 23)}));
    weekly.SetLimitType(CKvoPRecurrenceBaseRule::RANGE_COUNT);
    weekly.SetLimitCount(3);
    // The count covers single dates spread across the chosen days, not whole weeks: three dates in
    // all.
    EXPECT_EQ(Occurrences(weekly).size(), 3u);
    // A start on Tuesday moves to the first chosen day.
    weekly.SetDateStart(D(2009, 3, 10));
    weekly.CorrectStart();
    // From Tuesday the 10th the expected start is Monday the 16th, not Wednesday the 11th.
    EXPECT_EQ(weekly.GetDateStart(), D(2009, 3, 16));

    // Day 31 falls on the last day of shorter months.
    CKvoPRecurrenceRuleMonthly monthly;
    monthly.SetDateStart(D(2009, 1, 5));
    monthly.SetDay(31);
    // A start on 5 January moves forward to the 31st of the same month.
    monthly.CorrectStart();
    // Day 31 is clamped to each month's length: 28 in February 2009, 30 in April.
    EXPECT_EQ(Occurrences(monthly, 4),
              (std::vector<COleDateTime>{D(2009, 1, 31), D(2009, 2, 28), D(2009, 3, 31), D(2009, 4, 30)}));
    monthly.SetDateStart(D(2008, 1, 31));
    // In leap 2008 the clamp gives 29 February.
    EXPECT_EQ(monthly.GetNextOccurrence(D(2008, 1, 31)), D(2008, 2, 29));
    monthly.SetLimitType(CKvoPRecurrenceBaseRule::RANGE_COUNT);
    monthly.SetLimitCount(2);
    monthly.SetSpan(3);
    // A span of 3 from 31 January lands in April, clamped to the 30th; the count of 2 ends the
    // series there.
    EXPECT_EQ(Occurrences(monthly), (std::vector<COleDateTime>{D(2008, 1, 31), D(2008, 4, 30)}));

    // 29 February in the other years is the 28th.
    CKvoPRecurrenceRuleYearly yearly;
    yearly.SetMonth(2);
    yearly.SetDay(29);
    yearly.SetDateStart(D(2008, 3, 1));
    // From 1 March 2008, February 2008 is already past, so the start moves to February 2009, which
    // has no 29th and gives the 28th.
    yearly.CorrectStart();
    EXPECT_EQ(yearly.GetDateStart(), D(2009, 2, 28));
    // 2012 is a leap year, so the 29th comes back.
    EXPECT_EQ(Occurrences(yearly, 4),
              (std::vector<COleDateTime>{D(2009, 2, 28), D(2010, 2, 28), D(2011, 2, 28), D(2012, 2, 29)}));
}

TEST(PlannerRules, SettingsThatCannotAdvanceEndTheSeries) {
    // A span of 0 from the record is raised to 1; a kind without a pattern ends at once.
    CKvoPRecurrenceRuleDaily daily;
    daily.SetDateStart(D(2009, 3, 1));
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&daily); });
    // The span is the record's last four bytes.
    std::fill(bytes.end() - 4, bytes.end(), 0);
    auto loaded = LoadObject(CKvoPRecurrenceRuleDaily, bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSpan(), 1);
    EXPECT_EQ(loaded->GetNextOccurrence(D(2009, 3, 1)), D(2009, 3, 2));

    CKvoPRecurrenceRuleMonthly monthly;
    monthly.SetDateStart(D(2009, 3, 1));
    // With this type and no further pattern set, the series has no dates: both the next and the
    // first occurrence are null.
    monthly.SetType(1);
    EXPECT_TRUE(CKvoPRecurrenceBaseRule::IsNull(monthly.GetNextOccurrence(D(2009, 3, 1))));
    EXPECT_TRUE(CKvoPRecurrenceBaseRule::IsNull(monthly.GetFirstOccurrence(D(2009, 5, 1))));
    CKvoPRecurrenceRuleYearly yearly;
    yearly.SetDateStart(D(2009, 3, 1));
    // Month 14 does not exist, so the yearly rule gives no next date.
    yearly.SetMonth(14);
    EXPECT_TRUE(CKvoPRecurrenceBaseRule::IsNull(yearly.GetNextOccurrence(D(2009, 3, 1))));
}

TEST(PlannerRules, EqualityClonesAndRecords) {
    CKvoPRecurrenceRuleWeekly a;
    a.SetDateStart(D(2009, 3, 9));
    a.SetDays(5);
    a.SetID(4);
    // Clone returns a new rule of the same runtime class, owned here; IsEqual takes the ID into
    // account, so changing it to 5 breaks equality.
    std::unique_ptr<CKvoPRecurrenceBaseRule> clone(a.Clone());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CKvoPRecurrenceRuleWeekly)));
    EXPECT_TRUE(clone->IsEqual(a));
    clone->SetID(5);
    EXPECT_FALSE(clone->IsEqual(a));

    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&a); });
    // The loaded rule keeps the day mask 5; its ID is set to 4 before comparing, so the check
    // covers the other fields.
    auto loaded = LoadObject(CKvoPRecurrenceRuleWeekly, bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetDays(), 5u);
    loaded->SetID(4);
    EXPECT_TRUE(loaded->IsEqual(a));

    // The registrator is one shared registry, so the check is relative to its current count: the
    // three calls together raise it by exactly one.
    auto& registrator = CKvoPRecurrenceRuleRegistrator::Get();
    INT_PTR before = registrator.GetRuleCount();
    registrator.AddRule(RUNTIME_CLASS(CKvoPRecurrenceRuleDaily));
    registrator.AddRule(RUNTIME_CLASS(CKvoPAppointment));
    registrator.AddRule(nullptr);
    EXPECT_EQ(registrator.GetRuleCount(), before + 1);
}

TEST(PlannerProperties, ListsAddCompareAndStore) {
    CKvoPAppointmentPropertyList x, y, z;
    // Add refuses a key already in the list; the refused property stays with the test, which
    // deletes it itself.
    EXPECT_TRUE(x.Add(0, new CKvoPAppointmentProperty(D(2009, 3, 1))));
    EXPECT_TRUE(x.Add(2, new CKvoPAppointmentProperty(L"x")));
    auto* refused = new CKvoPAppointmentProperty(L"y");
    EXPECT_FALSE(x.Add(2, refused));
    delete refused;
    // y holds the same entries added in the other order and still equals x. z shares key 0 but has
    // key 1 where x has key 2, so it differs.
    EXPECT_TRUE(y.Add(2, new CKvoPAppointmentProperty(L"x")));
    EXPECT_TRUE(y.Add(0, new CKvoPAppointmentProperty(D(2009, 3, 1))));
    EXPECT_TRUE(x.IsEqual(y));
    z.Add(0, new CKvoPAppointmentProperty(D(2009, 3, 1)));
    z.Add(1, new CKvoPAppointmentProperty(D(2009, 3, 2)));
    EXPECT_FALSE(x.IsEqual(z));

    // A colour read as a date is that many days; a word read as a number is refused.
    CKvoPAppointmentProperty colour(40000L);
    EXPECT_DOUBLE_EQ(colour.GetDate().m_dt, 40000.0);
    CKvoPAppointmentProperty word(L"abc");
    // GetLong on text throws a COleException pointer, which is released with Delete as MFC
    // exceptions are.
    try {
        (void)word.GetLong();
        ADD_FAILURE() << "a word read as a number";
    } catch (COleException* e) {
        e->Delete();
    }

    CKvoPImageIndexArray images;
    images.Add(3);
    images.Add(1);
    // Adding an image index list mixes another property kind into x before the round trip.
    x.Add(6, new CKvoPAppointmentPropertyImages(images));
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&x); });
    auto loaded = LoadObject(CKvoPAppointmentPropertyList, bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->IsEqual(x));
    // Storing the loaded list gives the same bytes, so loading loses no field.
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteObject(loaded.get()); }), bytes);
}

TEST(PlannerAppointment, TextsAllDayAndDuration) {
    CKvoPAppointment a(D(2009, 3, 1, 9, 30), D(2009, 3, 1, 11), CString(L'x', 300));
    CString text = a.GetDisplayText();
    int cut = text.Find(L'\r');
    // The display text is the time range, a carriage return, then the description cut from 300 to
    // 256 characters.
    ASSERT_GT(cut, 0);
    EXPECT_EQ(text.Mid(cut + 1), CString(L'x', 256));
    EXPECT_EQ(text.Left(cut), a.GetStartText() + L"-" + a.GetFinishText());
    // The time texts are the locale's, lower case, with a day-period text only on a 12-hour clock.
    CString lower = a.GetStartText();
    lower.MakeLower();
    EXPECT_EQ(a.GetStartText(), lower);
    // The start minute, 30, appears in the start text whatever the locale's format.
    EXPECT_NE(a.GetStartText().Find(L"30"), -1);

    CKvoPAppointment point(D(2009, 3, 1, 9), D(2009, 3, 1, 9), L"");
    // With equal start and finish and an empty description, the display text is the start time
    // alone.
    EXPECT_EQ(point.GetDisplayText(), point.GetStartText());

    // Making it all-day moves start and finish to midnight of their days, and the duration counts
    // whole days inclusively: one day gives 1.
    a.SetAllDay(TRUE);
    EXPECT_EQ(a.GetStart(), D(2009, 3, 1));
    EXPECT_EQ(a.GetFinish(), D(2009, 3, 1));
    EXPECT_DOUBLE_EQ(a.GetDuration().GetTotalDays(), 1.0);
    // An all-day appointment shows only the cut description, without times.
    EXPECT_EQ(a.GetDisplayText(), CString(L'x', 256));
    // SetInterval on an all-day appointment also drops the times; the 3rd to the 4th is 2 days.
    a.SetInterval(D(2009, 3, 3, 8), D(2009, 3, 4, 17));
    EXPECT_EQ(a.GetFinish(), D(2009, 3, 4));
    EXPECT_DOUBLE_EQ(a.GetDuration().GetTotalDays(), 2.0);
}

TEST(PlannerAppointment, HitTestsAndDayParts) {
    CKvoPAppointment a(D(2009, 3, 1, 9), D(2009, 3, 1, 10), L"a");
    a.SetVisibleDraw(TRUE);
    a.SetRectDraw(CRect(10, 100, 110, 140));
    // The box spans x 10 to 110 but painting starts at x 20, leaving a 10-pixel strip on the left
    // where a hit means move. A hit at y 104 is on the top edge, y 105 is inside, and y 137 is on
    // the bottom edge.
    a.SetPaintResult(0, CRect(20, 100, 110, 140), CRect(20, 100, 110, 140));
    struct Case {
        int x, y, code;
    } cases[] = {
        {50, 104, KVOP_APPOINTMENT_HIT_TOP},     {50, 105, KVOP_APPOINTMENT_HIT_CLIENT},
        {12, 120, KVOP_APPOINTMENT_HIT_MOVE},    {50, 137, KVOP_APPOINTMENT_HIT_BOTTOM},
        {50, 150, KVOP_APPOINTMENT_HIT_NOWHERE},
    };
    for (const Case& c : cases) EXPECT_EQ(a.HitTest(CPoint(c.x, c.y)), c.code) << c.x << "," << c.y;
    a.SetVisibleDraw(FALSE);
    // An appointment that is not visible is never hit.
    EXPECT_EQ(a.HitTest(CPoint(50, 120)), KVOP_APPOINTMENT_HIT_NOWHERE);

    // 22:00 to midnight laid out on its first day: one part that begins and ends there.
    CKvoPAppointment late(D(2009, 3, 1, 22), D(2009, 3, 2), L"late");
    // The date picks the day of a multi-day layout that this rectangle is for.
    late.SetRectDraw(CRect(0, 200, 100, 240), D(2009, 3, 1));
    ASSERT_EQ(late.GetDrawParts().GetCount(), 1u);
    // It ends at midnight on the 2nd, so on the 1st its only part both begins and ends.
    EXPECT_EQ(late.GetDrawParts()[0].flags, (DWORD)(KVOP_PART_BEGINS | KVOP_PART_ENDS));
    late.SetVisibleDraw(TRUE, D(2009, 3, 1));
    // Visibility is set for the same day before hit testing; the part ends there, so its lower
    // edge is a bottom hit.
    EXPECT_EQ(late.HitTest(CPoint(50, 237)), KVOP_APPOINTMENT_HIT_BOTTOM);

    // A three-day bar in one row becomes one part; in another row a second part.
    CKvoPAppointment bar(D(2009, 3, 1, 8), D(2009, 3, 3, 17), L"bar");
    // Rectangles for consecutive days that meet in one row merge into a single part from x 0 to
    // 100, which begins but does not end.
    bar.SetRectDraw(CRect(0, 10, 50, 30), D(2009, 3, 1));
    bar.SetRectDraw(CRect(50, 10, 100, 30), D(2009, 3, 2));
    ASSERT_EQ(bar.GetDrawParts().GetCount(), 1u);
    EXPECT_EQ(bar.GetDrawParts()[0].rect, CRect(0, 10, 100, 30));
    EXPECT_EQ(bar.GetDrawParts()[0].flags, (DWORD)KVOP_PART_BEGINS);
    // The 3rd in a new row adds a second part, the one that ends.
    bar.SetRectDraw(CRect(0, 60, 50, 80), D(2009, 3, 3));
    ASSERT_EQ(bar.GetDrawParts().GetCount(), 2u);
    EXPECT_EQ(bar.GetDrawParts()[1].flags, (DWORD)KVOP_PART_ENDS);
    bar.SetVisibleDraw(TRUE, D(2009, 3, 2));
    bar.SetVisibleDraw(TRUE, D(2009, 3, 3));
    bar.SetPaintResult(0, CRect(0, 10, 100, 30), CRect(10, 10, 100, 30), D(2009, 3, 1));
    // Painting of the first part starts at x 10, and that part begins the bar, so x 2 is the left
    // edge. x 48 lies near the right of the second part, which ends the bar, so it is the right
    // edge.
    EXPECT_EQ(bar.HitTest(CPoint(2, 20)), KVOP_APPOINTMENT_HIT_LEFT);
    EXPECT_EQ(bar.HitTest(CPoint(48, 70)), KVOP_APPOINTMENT_HIT_RIGHT);
    EXPECT_TRUE(bar.PointInDraw(CPoint(60, 20)));
    // ClearDrawRects drops every part, so no point is inside any more.
    bar.ClearDrawRects();
    EXPECT_FALSE(bar.PointInDraw(CPoint(60, 20)));
}

TEST(PlannerRecurrence, QueriesExceptionsAndRecords) {
    std::unique_ptr<CKvoPAppointment> master(DailySeries(D(2009, 3, 1), D(2009, 3, 10)));
    // No storage holds this master, so its recurrence ID is set by hand.
    master->SetRecurrenceID(1);
    EXPECT_EQ(master->GetStart(), D(2009, 3, 1, 9));
    CKvoPRecurrence* recurrence = master->GetRecurrence();

    CKvoPAppointmentArray found;
    // Each occurrence overlapping the range comes back as a clone that carries the series times.
    recurrence->Query(found, D(2009, 3, 5), D(2009, 3, 6, 23, 59));
    EXPECT_EQ(Days(found), (std::vector<int>{5, 6}));
    EXPECT_TRUE(found[0]->IsRecurrenceClone());
    // The recurrence date is the occurrence's day at midnight, which keys exceptions; the start
    // carries the 9:00 time.
    EXPECT_EQ(found[0]->GetRecurrenceDate(), D(2009, 3, 5));
    EXPECT_EQ(found[0]->GetStart(), D(2009, 3, 5, 9));

    // Storing an occurrence that equals the series records nothing.
    CKvoPAppointmentPropertyList props;
    found[0]->GetProperties(props);
    recurrence->SetException(D(2009, 3, 5), props, FALSE);
    EXPECT_EQ(recurrence->GetExceptionCount(), 0);

    // Deleting the 5th leaves the 6th.
    recurrence->SetException(D(2009, 3, 5), props, TRUE);
    DeleteOccurrences(found);
    recurrence->Query(found, D(2009, 3, 5), D(2009, 3, 6, 23, 59));
    EXPECT_EQ(Days(found), (std::vector<int>{6}));
    DeleteOccurrences(found);

    // An occurrence ending where the range starts is left out.
    recurrence->Query(found, D(2009, 3, 7, 10), D(2009, 3, 7, 23));
    EXPECT_TRUE(found.IsEmpty());

    // The 8th moved to the 12th: found on the 12th, not on the 8th; its text is kept.
    std::unique_ptr<CKvoPAppointment> moved(recurrence->CreateOccurrence(D(2009, 3, 8)));
    moved->SetInterval(D(2009, 3, 12, 14), D(2009, 3, 12, 15));
    moved->SetDescription(L"moved");
    moved->GetProperties(props);
    // The exception is filed under the occurrence's original date, the 8th, though its interval is
    // now on the 12th.
    recurrence->SetException(D(2009, 3, 8), props, FALSE);
    recurrence->Query(found, D(2009, 3, 8), D(2009, 3, 8, 23, 59));
    EXPECT_TRUE(found.IsEmpty());
    recurrence->Query(found, D(2009, 3, 12), D(2009, 3, 12, 23, 59));
    ASSERT_EQ(found.GetSize(), 1);
    EXPECT_EQ(found[0]->GetStart(), D(2009, 3, 12, 14));
    EXPECT_EQ(found[0]->GetDescription(), CString(L"moved"));
    EXPECT_TRUE(found[0]->IsException());
    DeleteOccurrences(found);

    // Saved and loaded, the master keeps rule and exceptions but not its id.
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(master.get()); });
    auto loaded = LoadObject(CKvoPAppointment, bytes);
    ASSERT_TRUE(loaded && loaded->GetRecurrence());
    EXPECT_EQ(loaded->GetRecurrenceID(), 0u);
    // Two exceptions: the deleted 5th and the moved 8th.
    EXPECT_EQ(loaded->GetRecurrence()->GetExceptionCount(), 2);
    EXPECT_TRUE(loaded->GetRecurrence()->GetRule()->IsEqual(*recurrence->GetRule()));
    loaded->SetRecurrenceID(1);
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteObject(loaded.get()); }), bytes);
    loaded->GetRecurrence()->Query(found, D(2009, 3, 1), D(2009, 3, 31));
    // The moved occurrence is listed ahead of the generated ones; the 5th and 8th are gone.
    EXPECT_EQ(Days(found), (std::vector<int>{12, 1, 2, 3, 4, 6, 7, 9, 10}));
    DeleteOccurrences(found);
}

TEST(PlannerStorage, OrderIdsQueriesAndRemoval) {
    CKvoPAppointmentStorage storage;
    auto* a = new CKvoPAppointment(D(2009, 3, 2, 9), D(2009, 3, 2, 10), L"A");
    auto* b = new CKvoPAppointment(D(2009, 3, 2, 9), D(2009, 3, 2, 11), L"B");
    auto* c = new CKvoPAppointment(D(2009, 3, 2, 9), D(2009, 3, 2, 10), L"C");
    // All three start at 9:00. GetAll keeps a and c, which have equal intervals, in the order they
    // were added and puts the longer b last.
    for (auto* x : {a, b, c}) EXPECT_TRUE(storage.Add(x));
    CKvoPAppointmentArray all;
    storage.GetAll(all);
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(all[2], b);

    // Masters: 0 becomes 1; after 7 the next is 8; masters alone leave the storage empty.
    CKvoPAppointmentStorage series;
    CKvoPAppointment* first = DailySeries(D(2009, 3, 1), D(2009, 3, 10));
    CKvoPAppointment* seventh = DailySeries(D(2009, 3, 1), D(2009, 3, 10));
    CKvoPAppointment* next = DailySeries(D(2009, 3, 1), D(2009, 3, 10));
    series.Add(first);
    EXPECT_EQ(first->GetRecurrenceID(), 1u);
    seventh->SetRecurrenceID(7);
    series.Add(seventh);
    series.Add(next);
    EXPECT_EQ(next->GetRecurrenceID(), 8u);
    // Masters are kept apart from plain appointments, so this storage still counts as empty;
    // GetSeries finds a master by its ID.
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_EQ(series.GetSeries(7), seventh);

    // Multi-day appointments reach into later days; a timed one ending at midnight does not.
    auto* night = new CKvoPAppointment(D(2009, 3, 1, 22), D(2009, 3, 2, 8), L"night");
    auto* toMidnight = new CKvoPAppointment(D(2009, 3, 1, 10), D(2009, 3, 2), L"to midnight");
    storage.Add(night);
    storage.Add(toMidnight);
    CKvoPAppointmentArray found;
    // Four on the 2nd: night reaching over from the 1st, then a, b and c; toMidnight ends at 00:00
    // on the 2nd and is left out.
    storage.Query(found, D(2009, 3, 2), D(2009, 3, 2, 23, 59));
    ASSERT_EQ(found.GetSize(), 4);
    EXPECT_EQ(found[0], night);
    EXPECT_EQ(found[1], b);  // the longer one first at the same start
    toMidnight->SetAllDay(TRUE);
    // The appointment's old start is passed so the storage can refile it. As an all-day
    // appointment from the 1st to the 2nd it now covers the 2nd, and its start, midnight on the
    // 1st, puts it before night.
    storage.Update(toMidnight, D(2009, 3, 1, 10), FALSE);
    storage.Query(found, D(2009, 3, 2), D(2009, 3, 2, 23, 59));
    EXPECT_EQ(found.GetSize(), 5);
    EXPECT_EQ(found[0], toMidnight);

    // Updating what the storage does not hold fails and leaves the interval.
    CKvoPAppointment stranger(D(2009, 4, 1, 9), D(2009, 4, 1, 10), L"stranger");
    // Update fails for an appointment the storage does not hold, and that appointment's interval
    // is left as it was.
    EXPECT_FALSE(storage.Update(&stranger, D(2009, 3, 30), FALSE));
    EXPECT_EQ(stranger.GetStart(), D(2009, 4, 1, 9));

    // Series occurrences come back through the query, and removing one records it deleted.
    storage.Add(DailySeries(D(2009, 3, 1), D(2009, 3, 10), L"daily"));
    // On the 3rd only the daily series has an occurrence; every plain appointment falls on the 1st
    // or 2nd.
    storage.Query(found, D(2009, 3, 3), D(2009, 3, 3, 23, 59));
    ASSERT_EQ(found.GetSize(), 1);
    CKvoPAppointment* occurrence = found[0];
    // Removing an occurrence records its date as deleted on the master, so a repeat query for the
    // 3rd finds nothing.
    EXPECT_TRUE(storage.Remove(occurrence));
    storage.Query(found, D(2009, 3, 3), D(2009, 3, 3, 23, 59));
    EXPECT_TRUE(found.IsEmpty());

    EXPECT_TRUE(storage.Remove(a));
    EXPECT_FALSE(storage.Remove(&stranger));
    storage.GetAll(all);
}

TEST(PlannerStorage, AnOrphanOccurrenceIsFiledAndRemovedSafely) {
    std::unique_ptr<CKvoPAppointment> master(DailySeries(D(2009, 3, 1), D(2009, 3, 10)));
    master->SetRecurrenceID(5);
    CKvoPAppointmentStorage storage;
    // Its master is in no storage: the occurrence sits in the day index as a plain one.
    CKvoPAppointment* orphan = master->CreateOccurrence(D(2009, 3, 4));
    ASSERT_TRUE(orphan);
    EXPECT_TRUE(storage.Add(orphan));
    EXPECT_FALSE(storage.IsEmpty());
    EXPECT_TRUE(storage.Remove(orphan));
    EXPECT_TRUE(storage.IsEmpty());
    CKvoPAppointmentArray found;
    storage.Query(found, D(2009, 3, 4), D(2009, 3, 4, 23, 59));
    EXPECT_TRUE(found.IsEmpty());
}

TEST(PlannerRecords, DamagedRecordsThrowAndLeakNothing) {
    std::unique_ptr<CKvoPAppointment> master(DailySeries(D(2009, 3, 1), D(2009, 3, 10)));
    CKvoPAppointmentPropertyList props;
    master->GetProperties(props);
    // The changed description makes this exception differ from the generated occurrence, so it is
    // kept and written to the record.
    props.Set(KVOP_APPOINTMENT_PROPERTY_DESCRIPTION, new CKvoPAppointmentProperty(L"changed"));
    master->GetRecurrence()->SetException(D(2009, 3, 2), props, FALSE);
    // An image index adds one more list to the record.
    master->GetImages().Add(2);
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(master.get()); });
    // Every cut of the record is refused with an archive error.
    for (size_t size = 0; size < bytes.size(); ++size) {
        // Every prefix shorter than the full record, from empty to one byte short.
        Bytes cut(bytes.begin(), bytes.begin() + (LONG)size);
        bool refused = false;
        try {
            // Any object returned is discarded at once; a load that does not throw leaves
            // `refused` false, and the check reports that cut size.
            LoadObject(CKvoPAppointment, cut);
        } catch (CArchiveException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_TRUE(refused) << size;
    }
}

}  // namespace
