// The planner's appointment storage. CKvoPAppointmentBaseStorage is what the planner control
// asks of a storage; CKvoPAppointmentStorage keeps plain appointments by the calendar day of
// their start (each day's list ordered by start time), those spanning several days also in a
// sorted list, and recurring series by recurrence id, expanded into occurrences at query
// time.
#pragma once
#include <windows.h>
#include <list>
#include <map>
#include <vector>
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "uiframework/planner/Appointment.h"

class CKvoPAppointmentBaseStorage : public CObject {
    DECLARE_DYNAMIC(CKvoPAppointmentBaseStorage)
public:
    virtual BOOL Add(CKvoPAppointment* appointment) = 0;
    // Re-files an appointment that was changed; oldDate (when not null) is where it was found.
    virtual BOOL Update(CKvoPAppointment* appointment, const COleDateTime& oldDate, BOOL force) = 0;
    virtual BOOL Remove(CKvoPAppointment* appointment) = 0;
    virtual BOOL RemoveAll() = 0;
    // Empties the array, then fills it with what touches [from, to] in the planner's order.
    // Occurrences of series in it belong to the caller.
    virtual void Query(CKvoPAppointmentArray& appointments, const COleDateTime& from, const COleDateTime& to) = 0;
    // Appends every plain appointment and every master.
    virtual void GetAll(CKvoPAppointmentArray& appointments) const = 0;
    // No plain appointment (masters of series are not counted).
    virtual BOOL IsEmpty() const = 0;
    virtual CKvoPAppointment* GetSeries(DWORD recurrenceID) const = 0;
};

class CKvoPAppointmentStorage : public CKvoPAppointmentBaseStorage {
    DECLARE_DYNCREATE(CKvoPAppointmentStorage)
public:
    CKvoPAppointmentStorage() = default;
    ~CKvoPAppointmentStorage() override { RemoveAll(); }

    void SetAutoDelete(BOOL autoDelete) { m_bAutoDelete = autoDelete; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }

    BOOL Add(CKvoPAppointment* appointment) override;
    BOOL Update(CKvoPAppointment* appointment, const COleDateTime& oldDate, BOOL force) override;
    BOOL Remove(CKvoPAppointment* appointment) override;
    BOOL RemoveAll() override;
    void Query(CKvoPAppointmentArray& appointments, const COleDateTime& from, const COleDateTime& to) override;
    void GetAll(CKvoPAppointmentArray& appointments) const override;
    BOOL IsEmpty() const override { return m_Days.empty(); }
    CKvoPAppointment* GetSeries(DWORD recurrenceID) const override;

    // A master is filed by its id (0 gets the next free one); an occurrence becomes an
    // exception of its master and is deleted (FALSE without a master).
    virtual BOOL AddSeries(CKvoPAppointment* appointment);
    // An occurrence's properties become an exception of its master; the object stays the
    // caller's.
    virtual BOOL UpdateSeries(CKvoPAppointment* appointment, const COleDateTime& date);
    // An occurrence becomes a deleted exception and is deleted; a master leaves the map.
    virtual BOOL RemoveSeries(CKvoPAppointment* appointment);
    virtual BOOL RemoveAllSeries();

private:
    using DayList = std::list<CKvoPAppointment*>;
    using DayKey = std::pair<int, int>;  // year, day of the year
    static DayKey KeyOf(const COleDateTime& date) { return {date.GetYear(), date.GetDayOfYear()}; }
    // Takes the appointment out of the day index and the multi-day list; FALSE when it is not
    // filed under its start's day.
    BOOL Unlink(CKvoPAppointment* appointment);

    BOOL m_bAutoDelete = TRUE;
    std::map<DayKey, DayList> m_Days;
    std::vector<CKvoPAppointment*> m_MultiDay;
    DWORD m_dwLastRecurrenceID = 0;
    std::map<DWORD, CKvoPAppointment*> m_Series;
};
