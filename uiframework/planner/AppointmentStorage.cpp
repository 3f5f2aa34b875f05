/*
 * Files appointments for the planner and answers range queries. A plain appointment goes into the
 * list of its start's calendar day, and a multi-day one is also kept in m_MultiDay. The day lists
 * are held in a map keyed by year and day of the year, so the keys sort by date. A recurring
 * appointment goes to the series methods first: they keep masters by id and turn occurrences into
 * exceptions of their master. Query merges the expanded occurrences, the day lists in the range
 * and the multi-day ones begun earlier, then sorts them. m_bAutoDelete decides whether Remove
 * deletes an object, but adding or removing an occurrence always deletes it.
 */
#include "uiframework/planner/AppointmentStorage.h"
#include <algorithm>
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/Recurrence.h"

IMPLEMENT_DYNAMIC(CKvoPAppointmentBaseStorage, CObject)
IMPLEMENT_DYNCREATE(CKvoPAppointmentStorage, CKvoPAppointmentBaseStorage)

namespace {

bool SameHourMinute(const COleDateTime& a, const COleDateTime& b) {
    return a.GetHour() == b.GetHour() && a.GetMinute() == b.GetMinute();
}

// Orders by time of day only, hour first: 10:20 starts later than 10:05 because the minutes
// decide, while 09:50 does not start later than 10:05 because 9 < 10.
bool StartsLater(const CKvoPAppointment& a, const CKvoPAppointment& b) {
    const COleDateTime &x = a.GetStart(), &y = b.GetStart();
    return x.GetHour() != y.GetHour() ? x.GetHour() > y.GetHour() : x.GetMinute() > y.GetMinute();
}

}  // namespace

BOOL CKvoPAppointmentStorage::Add(CKvoPAppointment* appointment) {
    if (!appointment) return FALSE;
    // AddSeries refuses an occurrence whose master is missing; such an occurrence falls through
    // and is filed below like a plain appointment.
    if (appointment->IsRecurrence() && AddSeries(appointment)) return TRUE;

    // operator[] creates the day's list on first use. Unlink erases lists that become empty, so a
    // key exists only while its day has entries.
    DayList& day = m_Days[KeyOf(appointment->GetStart())];
    // After the last one of the same start and finish time; else before the first that
    // starts later; else at the end.
    auto place = day.end();
    bool matched = false;
    // Example: the day holds 9:00-10:00, 9:00-10:00, 11:00-12:00 and a new 9:00-10:00 arrives. The
    // reverse scan meets the second 9:00-10:00 first, so the new one goes right after it. A new
    // 10:00-10:30 matches nothing, so find_if puts it before 11:00-12:00.
    for (auto it = day.rbegin(); it != day.rend() && !matched; ++it) {
        if (SameHourMinute((*it)->GetStart(), appointment->GetStart()) &&
            SameHourMinute((*it)->GetFinish(), appointment->GetFinish())) {
            // base() of a reverse iterator points one past its element in forward order, so
            // inserting there lands just after the match.
            place = it.base();
            matched = true;
        }
    }
    if (!matched)
        place = std::find_if(day.begin(), day.end(),
                             [&](const CKvoPAppointment* other) { return StartsLater(*other, *appointment); });
    day.insert(place, appointment);

    // m_MultiDay is re-sorted after each push; Query's loop over it stops at the first entry that
    // does not start before the range, so it depends on this order.
    if (!IsOneDay(appointment->GetStart(), appointment->GetFinish())) {
        m_MultiDay.push_back(appointment);
        SortPlannerAppointments(m_MultiDay);
    }
    return TRUE;
}

BOOL CKvoPAppointmentStorage::Update(CKvoPAppointment* appointment, const COleDateTime& oldDate, BOOL force) {
    if (!appointment) return FALSE;
    if (appointment->IsRecurrence() && UpdateSeries(appointment, oldDate)) return TRUE;

    // Auto delete is switched off so that Remove below only unlinks the object. The flag is
    // restored on both return paths.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    COleDateTime start = appointment->GetStart(), finish = appointment->GetFinish();
    // Remove finds the entry by the day of its start. Pointing the interval at oldDate makes it
    // search the day the appointment was filed under before its times changed. Example: an
    // appointment moved from Monday to Wednesday is found in Monday's list.
    if (!KvoIsNullDate(oldDate)) appointment->SetInterval(oldDate, oldDate);
    BOOL removed = Remove(appointment);
    appointment->SetInterval(start, finish);
    // With force, the appointment is filed even when it was not found under its old day.
    if (!removed && !force) {
        m_bAutoDelete = autoDelete;
        return FALSE;
    }
    Add(appointment);
    m_bAutoDelete = autoDelete;
    return TRUE;
}

BOOL CKvoPAppointmentStorage::Unlink(CKvoPAppointment* appointment) {
    auto dayIt = m_Days.find(KeyOf(appointment->GetStart()));
    if (dayIt == m_Days.end()) return FALSE;
    DayList& day = dayIt->second;
    auto it = std::find(day.begin(), day.end(), appointment);
    if (it == day.end()) return FALSE;
    day.erase(it);
    // Empty day lists are erased so that m_Days.rbegin() in Query is always a day with entries.
    if (day.empty()) m_Days.erase(dayIt);
    auto multi = std::find(m_MultiDay.begin(), m_MultiDay.end(), appointment);
    if (multi != m_MultiDay.end()) m_MultiDay.erase(multi);
    return TRUE;
}

BOOL CKvoPAppointmentStorage::Remove(CKvoPAppointment* appointment) {
    if (!appointment) return FALSE;
    // RemoveSeries answers TRUE for any non-null argument, so Unlink below is reached only by
    // plain appointments.
    if (appointment->IsRecurrence() && RemoveSeries(appointment)) return TRUE;
    if (!Unlink(appointment)) return FALSE;
    if (m_bAutoDelete) delete appointment;
    return TRUE;
}

BOOL CKvoPAppointmentStorage::RemoveAll() {
    // Each multi-day appointment also sits in its start day's list. Deleting through m_Days alone
    // frees each one once, so m_MultiDay is only cleared.
    RemoveAllSeries();
    for (auto& [key, day] : m_Days) {
        if (m_bAutoDelete)
            for (CKvoPAppointment* appointment : day) delete appointment;
    }
    m_Days.clear();
    m_MultiDay.clear();
    return TRUE;
}

void CKvoPAppointmentStorage::Query(CKvoPAppointmentArray& appointments, const COleDateTime& from,
                                    const COleDateTime& to) {
    appointments.RemoveAll();
    std::vector<CKvoPAppointment*> found;

    for (const auto& [id, master] : m_Series) {
        CKvoPRecurrence* recurrence = master->GetRecurrence();
        if (!recurrence) continue;
        CKvoPAppointmentArray occurrences;
        recurrence->Query(occurrences, from, to);
        for (INT_PTR i = 0; i < occurrences.GetSize(); ++i) found.push_back(occurrences[i]);
    }

    // Example: from Monday 00:00 to Wednesday 23:59:59 gives a span of about 2.99 days, so days is
    // 2 and the loop visits Monday, Tuesday and Wednesday.
    double span = (to - from).GetTotalDays();
    // Days of the range beyond the stored ones add nothing: stop at the last stored day.
    if (span >= 0 && !m_Days.empty()) {
        COleDateTime first = from.DatePart();
        LONGLONG days = (LONGLONG)span;
        const DayKey last = m_Days.rbegin()->first;
        for (LONGLONG i = 0; i <= days; ++i) {
            DayKey key = KeyOf(first + COleDateTimeSpan((double)i));
            // std::map orders the pairs by year, then by day of the year. Once the key passes the
            // last stored key, no later day can match.
            if (last < key) break;
            auto it = m_Days.find(key);
            if (it != m_Days.end()) found.insert(found.end(), it->second.begin(), it->second.end());
        }
    }

    COleDateTime fromDay = from.DatePart();
    // Multi-day appointments starting at or after from were already taken from their day lists.
    // This loop adds those begun earlier that still reach into the range.
    for (CKvoPAppointment* appointment : m_MultiDay) {
        if (!(appointment->GetStart() < from)) break;
        if (appointment->GetFinish() < from) continue;
        // A timed appointment ending exactly at midnight of from's day does not reach into it.
        // Example: Sunday 20:00 to Monday 00:00, queried from Monday 00:00, is skipped.
        if (!appointment->IsAllDay() && appointment->GetFinish() == fromDay) continue;
        found.push_back(appointment);
    }

    if (!found.empty()) SortPlannerAppointments(found);
    for (CKvoPAppointment* appointment : found) appointments.Add(appointment);
}

// Appends to the array without emptying it first.
void CKvoPAppointmentStorage::GetAll(CKvoPAppointmentArray& appointments) const {
    for (const auto& [key, day] : m_Days)
        for (CKvoPAppointment* appointment : day) appointments.Add(appointment);
    for (const auto& [id, master] : m_Series) appointments.Add(master);
}

CKvoPAppointment* CKvoPAppointmentStorage::GetSeries(DWORD recurrenceID) const {
    auto it = m_Series.find(recurrenceID);
    return it == m_Series.end() ? nullptr : it->second;
}

BOOL CKvoPAppointmentStorage::AddSeries(CKvoPAppointment* appointment) {
    if (!appointment) return FALSE;
    // The occurrence's properties become a kept exception (flag FALSE) on its master's recurrence.
    // The object is then deleted whatever m_bAutoDelete says, so the caller's pointer is dead
    // after TRUE.
    if (appointment->IsRecurrenceClone()) {
        CKvoPAppointment* master = GetSeries(appointment->GetRecurrenceID());
        if (!master || !master->GetRecurrence()) return FALSE;
        CKvoPAppointmentPropertyList props;
        appointment->GetProperties(props);
        master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, FALSE);
        delete appointment;
        return TRUE;
    }
    DWORD id = appointment->GetRecurrenceID();
    // Id 0 takes the next free id. A larger id raises the counter so generated ids never repeat
    // it. Example: the counter is 3 and id 7 arrives, so the counter becomes 7 and the next new
    // master gets 8.
    if (id == 0) {
        id = ++m_dwLastRecurrenceID;
        appointment->SetRecurrenceID(id);
    } else if (id > m_dwLastRecurrenceID) {
        m_dwLastRecurrenceID = id;
    }
    auto it = m_Series.find(id);
    // A different master already filed under the same id is replaced; it is deleted only when auto
    // delete is on.
    if (it != m_Series.end() && it->second != appointment && m_bAutoDelete) delete it->second;
    m_Series[id] = appointment;
    return TRUE;
}

BOOL CKvoPAppointmentStorage::UpdateSeries(CKvoPAppointment* appointment, const COleDateTime& date) {
    (void)date;
    if (!appointment) return FALSE;
    // A master needs no re-filing, and the date argument is not used.
    if (!appointment->IsRecurrenceClone()) return TRUE;
    CKvoPAppointment* master = GetSeries(appointment->GetRecurrenceID());
    if (master && master->GetRecurrence()) {
        CKvoPAppointmentPropertyList props;
        appointment->GetProperties(props);
        master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, FALSE);
    }
    return TRUE;
}

BOOL CKvoPAppointmentStorage::RemoveSeries(CKvoPAppointment* appointment) {
    if (!appointment) return FALSE;
    // The exception is recorded with flag TRUE; the occurrence is unlinked and deleted whether or
    // not a master was found.
    if (appointment->IsRecurrenceClone()) {
        CKvoPAppointment* master = GetSeries(appointment->GetRecurrenceID());
        if (master && master->GetRecurrence()) {
            CKvoPAppointmentPropertyList props;
            appointment->GetProperties(props);
            master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, TRUE);
        }
        // An occurrence filed as a plain appointment (its master was missing) leaves the day
        // index before it goes.
        Unlink(appointment);
        delete appointment;
        return TRUE;
    }
    // A master leaves the map only if the map holds this very object under its id. TRUE is
    // answered either way.
    auto it = m_Series.find(appointment->GetRecurrenceID());
    if (it != m_Series.end() && it->second == appointment) {
        if (m_bAutoDelete) delete appointment;
        m_Series.erase(it);
    }
    return TRUE;
}

BOOL CKvoPAppointmentStorage::RemoveAllSeries() {
    if (m_bAutoDelete)
        for (auto& [id, master] : m_Series) delete master;
    m_Series.clear();
    return TRUE;
}
