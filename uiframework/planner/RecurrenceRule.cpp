/*
 * Computes occurrence dates for recurring appointments. The base rule holds the start date, the
 * start and finish times of day and a limit by date or by count; each kind steps from one
 * occurrence to the next in GetNextOccurrence, cuts the step with ApplyDateRange and then checks
 * its own count limit, while GetFirstOccurrence walks those steps from the start. Settings
 * round-trip through a property list, which Clone and IsEqual rely on, and Serialize writes base
 * fields before each kind appends its own. CorrectStart moves a start onto a day the rule
 * produces, and the registrator lists rule classes.
 */
#include "uiframework/planner/RecurrenceRule.h"
#include <memory>
#include "platform/Archive.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_SERIAL(CKvoPRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPRecurrenceRuleDaily, CKvoPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPRecurrenceRuleWeekly, CKvoPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPRecurrenceRuleMonthly, CKvoPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPRecurrenceRuleYearly, CKvoPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CKvoPRecurrenceRuleRegistrator, CObject)

namespace {

COleDateTime NullDate() {
    return COleDateTime();
}

COleDateTime AddDays(const COleDateTime& date, int days) {
    return date + COleDateTimeSpan((double)days);
}

// The day clamped to the month's length, as a date (invalid for an impossible month or day).
COleDateTime ClampedDate(int year, int month, int day) {
    // Day 31 in a 28-day February becomes 28, so a rule for the 31st still lands in every month.
    int length = KvoDaysInMonth(month, year);
    return COleDateTime(year, month, day > length ? length : day, 0, 0, 0);
}

void AddValue(CKvoPAppointmentPropertyList& props, DWORD id, CKvoPAppointmentProperty* property) {
    // A property the list refuses is freed here, so callers can pass new objects without checking.
    if (!props.Add(id, property)) delete property;
}

// Applies the property of the id when the list has one.
template <class Apply>
void ReadValue(const CKvoPAppointmentPropertyList& props, DWORD id, Apply apply) {
    if (CKvoPAppointmentProperty* p = props.GetValue(id)) apply(*p);
}

// Number (1 = Monday ... 7 = Sunday) of a one-bit day mask.
int BitNumber(DWORD bit) {
    // The lowest set bit wins: 0x14 gives 3 (Wednesday); an empty mask gives 1.
    for (int i = 0; i < 7; ++i)
        if (bit & (1u << i)) return i + 1;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The base rule

CKvoPRecurrenceBaseRule* CKvoPRecurrenceBaseRule::Clone() const {
    // Created from this rule's own runtime class, so a derived rule clones as its own kind; an
    // object that is not a rule is freed by the unique_ptr.
    std::unique_ptr<CObject> made(GetRuntimeClass()->CreateObject());
    auto* rule = DYNAMIC_DOWNCAST(CKvoPRecurrenceBaseRule, made.get());
    if (!rule) return nullptr;
    made.release();
    // Settings travel through the virtual property list, so each kind's own fields are copied
    // without a per-class copy.
    CKvoPAppointmentPropertyList props;
    GetProperties(props);
    rule->SetProperties(props);
    // The ID is not in the property list and is copied separately.
    rule->SetID(m_dwID);
    return rule;
}

void CKvoPRecurrenceBaseRule::GetProperties(CKvoPAppointmentPropertyList& props) const {
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_DATE_START, new CKvoPAppointmentProperty(m_dtStart));
    // Times of day are stored as fractions of a day, 09:00 as 0.375.
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_TIME_START, new CKvoPAppointmentProperty(m_spanStart.GetTotalDays()));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_TIME_FINISH,
             new CKvoPAppointmentProperty(m_spanFinish.GetTotalDays()));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE, new CKvoPAppointmentProperty(m_nLimitType));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT, new CKvoPAppointmentProperty(m_nLimitCount));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_DATE, new CKvoPAppointmentProperty(m_dtLimit));
}

void CKvoPRecurrenceBaseRule::SetProperties(const CKvoPAppointmentPropertyList& props) {
    // An empty list changes nothing; an id missing from a non-empty list keeps its current value.
    if (props.GetCount() == 0) return;
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_DATE_START, [&](auto& p) { m_dtStart = p.GetDate(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_TIME_START, [&](auto& p) { m_spanStart = p.GetDouble(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_TIME_FINISH, [&](auto& p) { m_spanFinish = p.GetDouble(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE, [&](auto& p) { m_nLimitType = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT, [&](auto& p) { m_nLimitCount = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_DATE, [&](auto& p) { m_dtLimit = p.GetDate(); });
}

COleDateTime CKvoPRecurrenceBaseRule::GetFirstOccurrence(const COleDateTime& date) const {
    // A date before the start gives null, not the start, so callers pass a date at or after the
    // start.
    if (m_dtStart > date) return NullDate();
    COleDateTime current = m_dtStart;
    // Every occurrence from the start up to the date is visited, so the cost grows with their
    // number.
    while (current < date && !IsNull(current)) {
        COleDateTime next = GetNextOccurrence(current);
        // A rule of its own kind that does not move on ends the series.
        if (!IsNull(next) && !(next > current)) return NullDate();
        current = next;
    }
    // Null when the series ends before the date, otherwise the first occurrence at or after it.
    return current;
}

COleDateTime CKvoPRecurrenceBaseRule::GetNextOccurrence(const COleDateTime& date) const {
    (void)date;
    // A bare base rule has no next occurrence, so its only occurrence is the start date.
    return NullDate();
}

COleDateTime CKvoPRecurrenceBaseRule::ApplyDateRange(const COleDateTime& candidate) const {
    if (candidate.GetStatus() != COleDateTime::valid) return NullDate();
    // The candidate is compared with the full date and time of the limit.
    if (m_nLimitType == RANGE_DATE && candidate > m_dtLimit) return NullDate();
    return candidate;
}

COleDateTime CKvoPRecurrenceBaseRule::WeekMonday(const COleDateTime& date) {
    // MondayBased counts from 1 for Monday, so a Wednesday goes back two days, to midnight.
    return AddDays(date.DatePart(), -(MondayBased(date) - 1));
}

BOOL CKvoPRecurrenceBaseRule::IsEqual(const CKvoPRecurrenceBaseRule& rule) const {
    // Rules of different kinds or IDs differ even with equal settings; otherwise all their
    // properties are compared.
    if (m_dwID != rule.m_dwID || GetRuntimeClass() != rule.GetRuntimeClass()) return FALSE;
    CKvoPAppointmentPropertyList mine, theirs;
    GetProperties(mine);
    rule.GetProperties(theirs);
    return mine.IsEqual(theirs);
}

void CKvoPRecurrenceBaseRule::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Derived rules append their fields after these, so loading must read in this same order.
        ar << m_dtStart << m_spanStart << m_spanFinish << (LONG)m_nLimitType << m_dtLimit << (LONG)m_nLimitCount;
        return;
    }
    LONG type, count;
    ar >> m_dtStart >> m_spanStart >> m_spanFinish >> type >> m_dtLimit >> count;
    m_nLimitType = (int)type;
    m_nLimitCount = (int)count;
}

// ---------------------------------------------------------------------------------------
// Daily

void CKvoPRecurrenceRuleDaily::GetProperties(CKvoPAppointmentPropertyList& props) const {
    CKvoPRecurrenceBaseRule::GetProperties(props);
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, new CKvoPAppointmentProperty(m_Type));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, new CKvoPAppointmentProperty(m_nSpan));
}

void CKvoPRecurrenceRuleDaily::SetProperties(const CKvoPAppointmentPropertyList& props) {
    CKvoPRecurrenceBaseRule::SetProperties(props);
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, [&](auto& p) { SetType((int)p.GetLong()); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, [&](auto& p) { SetSpan((int)p.GetLong()); });
}

void CKvoPRecurrenceRuleDaily::CorrectStart() {
    // Only the weekday kind moves its start, off a weekend onto the following Monday.
    if (m_Type != DAILY_TYPE_WEEKDAYS) return;
    int day = GetDateStart().GetDayOfWeek();
    // GetDayOfWeek counts from 1 for Sunday: Sunday moves one day, Saturday two.
    if (day == 1) SetDateStart(AddDays(GetDateStart(), 1));
    if (day == 7) SetDateStart(AddDays(GetDateStart(), 2));
}

COleDateTime CKvoPRecurrenceRuleDaily::GetNextOccurrence(const COleDateTime& date) const {
    if (date < GetDateStart()) return NullDate();
    COleDateTime candidate;
    if (m_Type == DAILY_TYPE_WEEKDAYS) {
        // The day after a Friday is Saturday, pushed two more days to Monday.
        candidate = AddDays(date, 1);
        int day = candidate.GetDayOfWeek();
        if (day == 1) candidate = AddDays(candidate, 1);
        if (day == 7) candidate = AddDays(candidate, 2);
    } else {
        // Other kinds step by the span and keep the time of day: span 3 from the 1st gives the
        // 4th.
        candidate = AddDays(date, m_nSpan);
    }
    candidate = ApplyDateRange(candidate);
    if (IsNull(candidate) || GetLimitType() != RANGE_COUNT) return candidate;
    if (m_Type == DAILY_TYPE_WEEKDAYS) {
        // Weekdays from start to candidate, both included: whole days minus two per finished week
        // counted from the start's Monday. From Monday 3rd with limit 5, Friday 7th gives 4 - 0 +
        // 1 = 5 and is kept; Monday 10th gives 7 - 2 + 1 = 6 and ends the series.
        int d = WholeDays(candidate - GetDateStart());
        int w = WholeDays(candidate - WeekMonday(GetDateStart()));
        if (d - 2 * (w / 7) + 1 > GetLimitCount()) return NullDate();
    } else if (AddDays(GetDateStart(), m_nSpan * GetLimitCount()) <= candidate) {
        return NullDate();
    }
    return candidate;
}

void CKvoPRecurrenceRuleDaily::Serialize(CArchive& ar) {
    CKvoPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (LONG)m_Type << (LONG)m_nSpan;
        return;
    }
    LONG type, span;
    ar >> type >> span;
    m_Type = (int)type;
    SetSpan((int)span);
}

// ---------------------------------------------------------------------------------------
// Weekly

void CKvoPRecurrenceRuleWeekly::SetDays(DWORD days) {
    // Only the seven day bits are kept; an empty mask or the current one is ignored, so the
    // derived fields change only with the mask.
    days &= 0x7F;
    if (days == 0 || days == m_dwDays) return;
    m_dwDays = days;
    m_nDaysCount = 0;
    m_dwFirstDay = m_dwLastDay = 0;
    // Bit 0 is Monday: 0x15 (Monday, Wednesday, Friday) gives first day 0x1, last day 0x10 and a
    // count of 3.
    for (int i = 0; i < 7; ++i) {
        DWORD bit = 1u << i;
        if (!(days & bit)) continue;
        if (!m_dwFirstDay) m_dwFirstDay = bit;
        m_dwLastDay = bit;
        ++m_nDaysCount;
    }
}

void CKvoPRecurrenceRuleWeekly::GetProperties(CKvoPAppointmentPropertyList& props) const {
    CKvoPRecurrenceBaseRule::GetProperties(props);
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, new CKvoPAppointmentProperty(m_nSpan));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, new CKvoPAppointmentProperty(m_dwDays));
}

void CKvoPRecurrenceRuleWeekly::SetProperties(const CKvoPAppointmentPropertyList& props) {
    CKvoPRecurrenceBaseRule::SetProperties(props);
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, [&](auto& p) { SetSpan((int)p.GetLong()); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, [&](auto& p) { SetDays((DWORD)p.GetLong()); });
}

void CKvoPRecurrenceRuleWeekly::CorrectStart() {
    // Moves the start forward to the week's first chosen day, not the nearest one, wrapping past
    // Sunday: a Thursday (4) with Monday first (1) shifts -3 + 7 = 4 days.
    int a = MondayBased(GetDateStart());
    int b = BitNumber(m_dwFirstDay);
    if (a == b) return;
    int shift = b - a;
    if (shift < 0) shift += 7;
    SetDateStart(AddDays(GetDateStart(), shift));
}

COleDateTime CKvoPRecurrenceRuleWeekly::GetNextOccurrence(const COleDateTime& date) const {
    if (date < GetDateStart()) return NullDate();
    int own = MondayBased(date);
    COleDateTime candidate;
    // On the last chosen day the series jumps to the first chosen day span weeks on: span 2,
    // Monday and Friday, Friday 7th 09:00 gives Monday 3rd + 14 days, Monday 17th 09:00.
    if (own == BitNumber(m_dwLastDay)) {
        candidate = AddDays(WeekMonday(date), m_nSpan * 7 + BitNumber(m_dwFirstDay) - 1);
        // WeekMonday keeps no time of day; the candidate takes the date's own.
        candidate += date - date.DatePart();
    } else {
        int next = 1;
        // Otherwise the next chosen day later in the week; if none is found, next stays 1 and the
        // shift wraps to the following Monday.
        for (int n = own + 1; n <= 7; ++n) {
            if (m_dwDays & (1u << (n - 1))) {
                next = n;
                break;
            }
        }
        int shift = next - own;
        if (shift < 0) shift += 7;
        candidate = AddDays(date, shift);
    }
    candidate = ApplyDateRange(candidate);
    if (IsNull(candidate) || GetLimitType() != RANGE_COUNT) return candidate;
    // The count limit becomes an offset h in days from the start's Monday: q full rounds of chosen
    // days plus the day after the r-th chosen day; this assumes the start lies on the first chosen
    // day, as CorrectStart arranges.
    int q = GetLimitCount() / m_nDaysCount, r = GetLimitCount() % m_nDaysCount;
    int h = q * m_nSpan * 7;
    if (r > 0) {
        for (int i = 0, seen = 0; i < 7; ++i) {
            if ((m_dwDays & (1u << i)) && ++seen == r) {
                h += i + 1;
                break;
            }
        }
    }
    // Monday and Friday, span 1, limit 3: q 1, r 1, h 7 + 1 = 8; from Monday 3rd, Monday 10th at 7
    // days is kept and Friday 14th at 11 is refused.
    if ((candidate - WeekMonday(GetDateStart())).GetTotalDays() >= h) return NullDate();
    return candidate;
}

void CKvoPRecurrenceRuleWeekly::Serialize(CArchive& ar) {
    CKvoPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (LONG)m_nSpan << m_dwDays;
        return;
    }
    LONG span;
    DWORD days;
    ar >> span >> days;
    SetSpan((int)span);
    // Loading goes through the setters, so the first day, last day and count are rebuilt from the
    // mask.
    SetDays(days);
}

// ---------------------------------------------------------------------------------------
// Monthly

void CKvoPRecurrenceRuleMonthly::GetProperties(CKvoPAppointmentPropertyList& props) const {
    CKvoPRecurrenceBaseRule::GetProperties(props);
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, new CKvoPAppointmentProperty(m_Type));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, new CKvoPAppointmentProperty(m_nDay));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_3, new CKvoPAppointmentProperty(m_nSpan));
}

void CKvoPRecurrenceRuleMonthly::SetProperties(const CKvoPAppointmentPropertyList& props) {
    CKvoPRecurrenceBaseRule::SetProperties(props);
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, [&](auto& p) { m_Type = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, [&](auto& p) { m_nDay = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_3, [&](auto& p) { SetSpan((int)p.GetLong()); });
}

void CKvoPRecurrenceRuleMonthly::CorrectStart() {
    // Only kind 0 corrects its start; other kinds keep theirs.
    if (m_Type != 0) return;
    const COleDateTime& start = GetDateStart();
    // The start moves to m_nDay of its own month, clamped; a date that cannot be built leaves the
    // start as it was.
    COleDateTime corrected = ClampedDate(start.GetYear(), start.GetMonth(), m_nDay);
    if (corrected.GetStatus() == COleDateTime::valid) SetDateStart(corrected);
}

COleDateTime CKvoPRecurrenceRuleMonthly::GetNextOccurrence(const COleDateTime& date) const {
    // Only kind 0 steps here; every other kind yields no next occurrence.
    if (date < GetDateStart() || m_Type != 0) return NullDate();
    // Months counted from year 0: May of year 10 with span 3 gives 10 * 12 + 4 + 3 = 127, month
    // 127 % 12 + 1 = 8 of year 127 / 12 = 10.
    int months = date.GetYear() * 12 + (date.GetMonth() - 1) + m_nSpan;
    // Clamping starts from m_nDay each time, so a rule for the 31st falls on the 30th in a 30-day
    // month and back on the 31st after; the candidate is at midnight.
    COleDateTime candidate = ApplyDateRange(ClampedDate(months / 12, months % 12 + 1, m_nDay));
    if (IsNull(candidate) || GetLimitType() != RANGE_COUNT) return candidate;
    const COleDateTime& start = GetDateStart();
    // (m + span) / span is the candidate's 1-based number: span 3, a January start and an October
    // candidate give m 9 and (9 + 3) / 3 = 4.
    int m = (candidate.GetYear() * 12 + candidate.GetMonth()) - (start.GetYear() * 12 + start.GetMonth());
    if ((m + m_nSpan) / m_nSpan > GetLimitCount()) return NullDate();
    return candidate;
}

void CKvoPRecurrenceRuleMonthly::Serialize(CArchive& ar) {
    CKvoPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (LONG)m_Type << (LONG)m_nDay << (LONG)m_nSpan;
        return;
    }
    LONG type, day, span;
    ar >> type >> day >> span;
    m_Type = (int)type;
    m_nDay = (int)day;
    SetSpan((int)span);
}

// ---------------------------------------------------------------------------------------
// Yearly

void CKvoPRecurrenceRuleYearly::GetProperties(CKvoPAppointmentPropertyList& props) const {
    CKvoPRecurrenceBaseRule::GetProperties(props);
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, new CKvoPAppointmentProperty(m_Type));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, new CKvoPAppointmentProperty(m_nMonth));
    AddValue(props, KVOP_RECURRENCE_RULE_PROPERTY_3, new CKvoPAppointmentProperty(m_nDay));
}

void CKvoPRecurrenceRuleYearly::SetProperties(const CKvoPAppointmentPropertyList& props) {
    CKvoPRecurrenceBaseRule::SetProperties(props);
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_1, [&](auto& p) { m_Type = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_2, [&](auto& p) { m_nMonth = (int)p.GetLong(); });
    ReadValue(props, KVOP_RECURRENCE_RULE_PROPERTY_3, [&](auto& p) { m_nDay = (int)p.GetLong(); });
}

void CKvoPRecurrenceRuleYearly::CorrectStart() {
    // Kind 0 places the start on m_nMonth and m_nDay of its year, or of the next year when that
    // day is already past.
    if (m_Type != 0) return;
    const COleDateTime& start = GetDateStart();
    COleDateTime corrected = ClampedDate(start.GetYear(), m_nMonth, m_nDay);
    if (corrected.GetStatus() == COleDateTime::valid && corrected < start)
        corrected = ClampedDate(start.GetYear() + 1, m_nMonth, m_nDay);
    if (corrected.GetStatus() == COleDateTime::valid) SetDateStart(corrected);
}

COleDateTime CKvoPRecurrenceRuleYearly::GetNextOccurrence(const COleDateTime& date) const {
    if (date < GetDateStart() || m_Type != 0) return NullDate();
    // The same month and day a year on, clamped, so a rule for 29 February falls on the 28th in
    // years without one.
    COleDateTime candidate = ApplyDateRange(ClampedDate(date.GetYear() + 1, m_nMonth, m_nDay));
    if (IsNull(candidate) || GetLimitType() != RANGE_COUNT) return candidate;
    // Year difference plus one is the candidate's number: a limit of 3 keeps the start year and
    // the two after it.
    if (candidate.GetYear() - GetDateStart().GetYear() + 1 > GetLimitCount()) return NullDate();
    return candidate;
}

void CKvoPRecurrenceRuleYearly::Serialize(CArchive& ar) {
    CKvoPRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (LONG)m_Type << (LONG)m_nMonth << (LONG)m_nDay;
        return;
    }
    LONG type, month, day;
    ar >> type >> month >> day;
    m_Type = (int)type;
    m_nMonth = (int)month;
    m_nDay = (int)day;
}

// ---------------------------------------------------------------------------------------
// The registrator

void CKvoPRecurrenceRuleRegistrator::AddRule(CRuntimeClass* ruleClass) {
    // Only classes derived from the base rule are kept; a class added twice is listed twice.
    if (!ruleClass || !ruleClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPRecurrenceBaseRule))) return;
    m_Rules.Add(ruleClass);
}

CKvoPRecurrenceRuleRegistrator& CKvoPRecurrenceRuleRegistrator::Get() {
    // One shared instance, created on the first call.
    static CKvoPRecurrenceRuleRegistrator registrator;
    return registrator;
}
