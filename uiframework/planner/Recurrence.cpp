/*
 * Expands a recurring master appointment into occurrence appointments and keeps the per-occurrence
 * exceptions, keyed by the exact date each occurrence was created for. Query first lists
 * exceptions whose own interval touches the range, then walks the rule with GetFirstOccurrence and
 * GetNextOccurrence, building each other occurrence through CreateOccurrence, which asks the owner
 * for the appointment and overlays stored changes. SetException keeps only what differs from the
 * owner, and SetRule drops all exceptions, so a rule must be set before exceptions are recorded.
 */
#include "uiframework/planner/Recurrence.h"
#include <algorithm>
#include <vector>
#include "platform/Archive.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/RecurrenceRule.h"

IMPLEMENT_SERIAL(CKvoPRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Smallest record of an exception: three dates and the deleted flag.
constexpr ULONGLONG kExceptionRecordBytes = 3 * 12 + 4;

// True when [start, finish] overlaps [from, to] at all: either end inside, or the interval
// covering the whole range, as 9:00 to 11:00 against 10:00 to 10:30.
bool Touches(const COleDateTime& start, const COleDateTime& finish, const COleDateTime& from, const COleDateTime& to) {
    return (from <= start && start <= to) || (from <= finish && finish <= to) || (start < from && finish > to);
}

}  // namespace

CKvoPRecurrence::~CKvoPRecurrence() {
    // The rule is owned here, since SetRule stores a clone and never the caller's object.
    delete m_pRule;
}

void CKvoPRecurrence::SetRule(const CKvoPRecurrenceBaseRule* rule) {
    if (!rule) return;
    // Cloning before anything is dropped means a null rule or a failed clone leaves the current
    // rule and exceptions as they were.
    CKvoPRecurrenceBaseRule* clone = rule->Clone();
    if (!clone) return;
    delete m_pRule;
    m_Exceptions.clear();
    m_pRule = clone;
}

const CKvoPRecurrence::Exception* CKvoPRecurrence::GetException(const COleDateTime& date) const {
    // The key matches m_dt and status exactly; a date one second off finds nothing.
    auto it = m_Exceptions.find(Key(date));
    return it == m_Exceptions.end() ? nullptr : it->second.get();
}

CKvoPAppointment* CKvoPRecurrence::CreateOccurrence(const COleDateTime& date) const {
    if (!m_pOwner) return nullptr;
    const Exception* exception = GetException(date);
    if (exception && exception->deleted) return nullptr;
    CKvoPAppointment* occurrence = m_pOwner->CreateOccurrence(date);
    // Only the stored changes are overlaid; properties absent from the exception keep the owner's
    // values.
    if (occurrence && exception) occurrence->SetProperties(exception->changes);
    return occurrence;
}

void CKvoPRecurrence::Query(CKvoPAppointmentArray& appointments, const COleDateTime& from,
                            const COleDateTime& to) const {
    appointments.RemoveAll();
    if (!m_pOwner || !m_pRule) return;

    // Occurrences moved or changed by an exception are found by their own interval.
    std::vector<DateKey> shown;
    for (const auto& [key, exception] : m_Exceptions) {
        if (exception->deleted || !Touches(exception->start, exception->finish, from, to)) continue;
        COleDateTime date(key.value);
        date.SetStatus((COleDateTime::DateTimeStatus)key.status);
        if (CKvoPAppointment* occurrence = CreateOccurrence(date)) {
            // Remembered so the rule walk below does not add the same occurrence twice.
            shown.push_back(key);
            appointments.Add(occurrence);
        }
    }

    const COleDateTime& ruleStart = m_pRule->GetDateStart();
    COleDateTime candidate;
    // Picks where the rule walk begins: a multi-day series begun before the range, a series
    // already running at from, or one starting after from.
    if (!IsOneDay(m_pOwner->GetStart(), m_pOwner->GetFinish()) && ruleStart < from) {
        // A series of several days may have begun before the range and still reach into it.
        int days = (int)(m_pOwner->GetDuration().GetTotalDays() + 0.5);
        // Backing off by the duration rounded to whole days catches an occurrence that began
        // earlier: from the 10th 09:00 with a 2.6-day duration gives 3 days and a walk from the
        // 7th at midnight.
        COleDateTime day = from.DatePart() - COleDateTimeSpan((double)days);
        candidate = day > ruleStart ? m_pRule->GetFirstOccurrence(day) : ruleStart;
    } else if (ruleStart <= to && ruleStart <= from) {
        // GetFirstOccurrence gives the first occurrence at or after from; it returns null for a
        // date before the rule start, which this branch never passes.
        candidate = m_pRule->GetFirstOccurrence(from);
    } else {
        // The series begins after from; if it also begins after to, the loop below ends at once.
        candidate = ruleStart;
    }

    while (!CKvoPRecurrenceBaseRule::IsNull(candidate) && candidate <= to) {
        DateKey key = Key(candidate);
        bool done = std::find_if(shown.begin(), shown.end(),
                                 [&](const DateKey& k) { return !(k < key) && !(key < k); }) != shown.end();
        // Any candidate with an exception is skipped: it was listed above, its moved interval lies
        // outside the range, or it is deleted.
        if (!done && !GetException(candidate)) {
            if (CKvoPAppointment* occurrence = CreateOccurrence(candidate)) {
                // An occurrence ending exactly at from only meets the range, so it is freed here
                // instead of being handed to the caller.
                if (occurrence->GetFinish() == from)
                    delete occurrence;
                else
                    appointments.Add(occurrence);
            }
        }
        COleDateTime next = m_pRule->GetNextOccurrence(candidate);
        // A rule must move on; one that does not ends the series here.
        if (!(next > candidate)) break;
        candidate = next;
    }
}

void CKvoPRecurrence::SetException(const COleDateTime& date, const CKvoPAppointmentPropertyList& props, BOOL deleted) {
    auto found = m_Exceptions.find(Key(date));
    Exception* existing = found == m_Exceptions.end() ? nullptr : found->second.get();

    // Collects only properties that differ from what the occurrence showed, so storing an
    // unchanged occurrence records nothing.
    CKvoPAppointmentPropertyList changes;
    if (!deleted) {
        // What the occurrence showed before: the series overlaid with its earlier changes.
        CKvoPAppointmentPropertyList effective;
        if (m_pOwner) m_pOwner->GetProperties(effective);
        if (existing) {
            for (const auto& e : existing->changes.GetEntries()) {
                if (e.id == KVOP_APPOINTMENT_PROPERTY_DATE_START || e.id == KVOP_APPOINTMENT_PROPERTY_DATE_FINISH ||
                    !e.property)
                    continue;
                if (CKvoPAppointmentBaseProperty* copy = e.property->Clone()) effective.Set(e.id, copy);
            }
        }
        // Times count as changed when an earlier exception moved them or a given start or finish
        // is off the rule's time for that day, as a rule start of 0.375 (09:00) against a given
        // 10:00.
        bool timesChanged = existing && (existing->changes.Has(KVOP_APPOINTMENT_PROPERTY_DATE_START) ||
                                         existing->changes.Has(KVOP_APPOINTMENT_PROPERTY_DATE_FINISH));
        if (m_pRule) {
            COleDateTime day = date.DatePart();
            if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_START))
                timesChanged = timesChanged || p->GetDate() != day + m_pRule->GetTimeStart();
            if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_FINISH))
                timesChanged = timesChanged || p->GetDate() != day + m_pRule->GetTimeFinish();
        }
        // Only ids the effective list holds are compared, so a given property the owner does not
        // report is not recorded.
        for (const auto& e : effective.GetEntries()) {
            CKvoPAppointmentBaseProperty* given = props.Get(e.id);
            if (!given || !e.property) continue;
            bool isTime = e.id == KVOP_APPOINTMENT_PROPERTY_DATE_START || e.id == KVOP_APPOINTMENT_PROPERTY_DATE_FINISH;
            // Start and finish are taken together, so a moved occurrence keeps both times even
            // when one of them matches the rule.
            bool take = isTime ? timesChanged : e.property->IsNotEqual(*given) != FALSE;
            if (!take) continue;
            if (CKvoPAppointmentBaseProperty* copy = given->Clone()) changes.Set(e.id, copy);
        }
        // Returning here also leaves an existing exception as it was.
        if (changes.GetCount() == 0) return;
    }

    if (!existing) {
        auto made = std::make_unique<Exception>();
        existing = made.get();
        m_Exceptions[Key(date)] = std::move(made);
    }
    // A deletion keeps the key but drops any earlier changes.
    if (deleted) {
        existing->deleted = TRUE;
        existing->changes.RemoveAll();
        return;
    }
    // These are the interval Query tests for the exception, set from the given properties whether
    // or not they counted as changes.
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_START)) existing->start = p->GetDate();
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_FINISH)) existing->finish = p->GetDate();
    // Changes merge into earlier ones: existing ids are overwritten in place, new ids are cloned
    // in, and ids not mentioned now remain.
    for (const auto& e : changes.GetEntries()) {
        if (CKvoPAppointmentBaseProperty* old = existing->changes.Get(e.id)) {
            old->CopyFrom(*e.property);
        } else if (CKvoPAppointmentBaseProperty* copy = e.property->Clone()) {
            existing->changes.Add(e.id, copy);
        }
    }
}

void CKvoPRecurrence::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteObject(m_pRule);
        // Per exception: key date, start, finish, deleted flag, and the change list only for a
        // live exception; loading reads the same order.
        ar << (LONG)m_Exceptions.size();
        for (const auto& [key, exception] : m_Exceptions) {
            COleDateTime date(key.value);
            date.SetStatus((COleDateTime::DateTimeStatus)key.status);
            ar << date << exception->start << exception->finish << (LONG)exception->deleted;
            if (!exception->deleted) ar.WriteObject(&exception->changes);
        }
        return;
    }
    m_Exceptions.clear();
    // The archive's rule object is freed on return; SetRule keeps its own clone.
    std::unique_ptr<CObject> rule(ar.ReadObject(RUNTIME_CLASS(CKvoPRecurrenceBaseRule)));
    SetRule(static_cast<CKvoPRecurrenceBaseRule*>(rule.get()));
    LONG count;
    ar >> count;
    // Checked before any exception is built: a negative count, or one needing more bytes than
    // remain, raises badIndex.
    if (count < 0 || (ULONGLONG)count * kExceptionRecordBytes > ar.GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (LONG i = 0; i < count; ++i) {
        auto exception = std::make_unique<Exception>();
        COleDateTime date;
        LONG deleted;
        ar >> date >> exception->start >> exception->finish >> deleted;
        exception->deleted = deleted ? TRUE : FALSE;
        if (!exception->deleted) {
            std::unique_ptr<CObject> changes(ar.ReadObject(RUNTIME_CLASS(CKvoPAppointmentPropertyList)));
            // The read list is copied into the exception, then freed.
            if (changes) exception->changes.CopyFrom(*static_cast<CKvoPAppointmentPropertyList*>(changes.get()));
        }
        m_Exceptions[Key(date)] = std::move(exception);
    }
}
