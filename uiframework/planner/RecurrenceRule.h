// The planner's recurrence rules: when a series repeats. A rule starts on a date, runs at a
// time of day, ends never, after a number of occurrences or at an end date, and its class
// gives the pattern: daily, weekly, monthly or yearly.
//
// The null date (value 0, valid) means "no occurrence". Spans below 1 are raised to 1 where
// they are set or loaded, and monthly and yearly kinds other than 0 (which have no pattern)
// end the series, so that stepping through a series always advances and ends.
#pragma once
#include <windows.h>
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "uiframework/planner/AppointmentProperty.h"
#include "uiframework/planner/PlannerUtils.h"

class CKvoPRecurrenceBaseRule : public CObject {
    DECLARE_SERIAL(CKvoPRecurrenceBaseRule)
public:
    enum RangeType { RANGE_NO_END = 0, RANGE_COUNT = 1, RANGE_DATE = 2 };

    CKvoPRecurrenceBaseRule() = default;

    void SetDateStart(const COleDateTime& date) { m_dtStart = date.DatePart(); }
    const COleDateTime& GetDateStart() const { return m_dtStart; }
    void SetTimeInterval(const COleDateTimeSpan& start, const COleDateTimeSpan& finish) {
        m_spanStart = start;
        m_spanFinish = finish;
    }
    const COleDateTimeSpan& GetTimeStart() const { return m_spanStart; }
    const COleDateTimeSpan& GetTimeFinish() const { return m_spanFinish; }
    void SetLimitType(int type) { m_nLimitType = type; }
    int GetLimitType() const { return m_nLimitType; }
    void SetLimitCount(int count) { m_nLimitCount = count; }
    int GetLimitCount() const { return m_nLimitCount; }
    void SetLimitDate(const COleDateTime& date) { m_dtLimit = date; }
    const COleDateTime& GetLimitDate() const { return m_dtLimit; }
    void SetID(DWORD id) { m_dwID = id; }
    DWORD GetID() const { return m_dwID; }

    // A new rule of this rule's class with the same settings and identifier.
    CKvoPRecurrenceBaseRule* Clone() const;

    virtual void GetProperties(CKvoPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CKvoPAppointmentPropertyList& props);
    virtual void CorrectStart() {}
    // The first occurrence on or after the date; the null date when the series ends first.
    virtual COleDateTime GetFirstOccurrence(const COleDateTime& date) const;
    // The occurrence after the given one, or the null date.
    virtual COleDateTime GetNextOccurrence(const COleDateTime& date) const;
    virtual COleDateTime DateHook(const COleDateTime& date) const {
        (void)date;
        return COleDateTime();
    }
    virtual BOOL IsEqual(const CKvoPRecurrenceBaseRule& rule) const;
    BOOL IsNotEqual(const CKvoPRecurrenceBaseRule& rule) const { return !IsEqual(rule); }
    void Serialize(CArchive& ar) override;

    static bool IsNull(const COleDateTime& date) { return KvoIsNullDate(date); }

protected:
    // The null date before the start, or a candidate outside the date range; else the
    // candidate (the count test is the derived rule's).
    COleDateTime ApplyDateRange(const COleDateTime& candidate) const;
    // Monday-based number of the date's day: Monday 1 ... Sunday 7.
    static int MondayBased(const COleDateTime& date) { return (date.GetDayOfWeek() + 5) % 7 + 1; }
    // The Monday on or before the date, at 00:00.
    static COleDateTime WeekMonday(const COleDateTime& date);
    static int WholeDays(const COleDateTimeSpan& span) { return (int)span.GetTotalDays(); }

private:
    COleDateTime m_dtStart;
    COleDateTimeSpan m_spanStart;
    COleDateTimeSpan m_spanFinish;
    int m_nLimitType = RANGE_NO_END;
    COleDateTime m_dtLimit;
    int m_nLimitCount = 10;
    DWORD m_dwID = 0;
};

class CKvoPRecurrenceRuleDaily : public CKvoPRecurrenceBaseRule {
    DECLARE_SERIAL(CKvoPRecurrenceRuleDaily)
public:
    enum DailyType { DAILY_TYPE_SPAN = 0, DAILY_TYPE_WEEKDAYS = 1 };

    void SetType(int type) { m_Type = type; }
    int GetType() const { return m_Type; }
    void SetSpan(int span) { m_nSpan = span < 1 ? 1 : span; }
    int GetSpan() const { return m_nSpan; }

    void GetProperties(CKvoPAppointmentPropertyList& props) const override;
    void SetProperties(const CKvoPAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

private:
    int m_Type = DAILY_TYPE_SPAN;
    int m_nSpan = 1;
};

class CKvoPRecurrenceRuleWeekly : public CKvoPRecurrenceBaseRule {
    DECLARE_SERIAL(CKvoPRecurrenceRuleWeekly)
public:
    // Day mask bits.
    enum { MONDAY = 1, TUESDAY = 2, WEDNESDAY = 4, THURSDAY = 8, FRIDAY = 16, SATURDAY = 32, SUNDAY = 64 };

    void SetSpan(int span) { m_nSpan = span < 1 ? 1 : span; }
    int GetSpan() const { return m_nSpan; }
    // Ignored for 0 or the current mask; recomputes the first and last day and the count.
    void SetDays(DWORD days);
    DWORD GetDays() const { return m_dwDays; }

    void GetProperties(CKvoPAppointmentPropertyList& props) const override;
    void SetProperties(const CKvoPAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

private:
    int m_nSpan = 1;
    DWORD m_dwDays = MONDAY;
    DWORD m_dwFirstDay = MONDAY;
    DWORD m_dwLastDay = MONDAY;
    int m_nDaysCount = 1;
};

class CKvoPRecurrenceRuleMonthly : public CKvoPRecurrenceBaseRule {
    DECLARE_SERIAL(CKvoPRecurrenceRuleMonthly)
public:
    void SetType(int type) { m_Type = type; }
    int GetType() const { return m_Type; }
    void SetDay(int day) { m_nDay = day; }
    int GetDay() const { return m_nDay; }
    void SetSpan(int span) { m_nSpan = span < 1 ? 1 : span; }
    int GetSpan() const { return m_nSpan; }

    void GetProperties(CKvoPAppointmentPropertyList& props) const override;
    void SetProperties(const CKvoPAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

private:
    int m_Type = 0;
    int m_nDay = 1;
    int m_nSpan = 1;
};

class CKvoPRecurrenceRuleYearly : public CKvoPRecurrenceBaseRule {
    DECLARE_SERIAL(CKvoPRecurrenceRuleYearly)
public:
    void SetType(int type) { m_Type = type; }
    int GetType() const { return m_Type; }
    void SetMonth(int month) { m_nMonth = month; }
    int GetMonth() const { return m_nMonth; }
    void SetDay(int day) { m_nDay = day; }
    int GetDay() const { return m_nDay; }

    void GetProperties(CKvoPAppointmentPropertyList& props) const override;
    void SetProperties(const CKvoPAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override;
    void Serialize(CArchive& ar) override;

private:
    int m_Type = 0;
    int m_nMonth = 1;
    int m_nDay = 1;
};

// The rule classes an application offers; the planner control registers the four standard
// ones each time one is constructed.
class CKvoPRecurrenceRuleRegistrator : public CObject {
    DECLARE_DYNCREATE(CKvoPRecurrenceRuleRegistrator)
public:
    // Ignores null and classes that are not rules.
    void AddRule(CRuntimeClass* ruleClass);
    INT_PTR GetRuleCount() const { return m_Rules.GetSize(); }
    CRuntimeClass* GetRule(INT_PTR index) const { return m_Rules[index]; }

    static CKvoPRecurrenceRuleRegistrator& Get();

private:
    CArray<CRuntimeClass*, CRuntimeClass*> m_Rules;
};
