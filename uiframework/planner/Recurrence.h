// CKvoPRecurrence: what a recurring appointment (the master) owns: its rule and the
// exceptions, the occurrences that were changed or deleted. It answers range queries with
// occurrence appointments and records an exception whenever one occurrence is stored or
// removed on its own.
#pragma once
#include <windows.h>
#include <map>
#include <memory>
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "uiframework/planner/Appointment.h"
#include "uiframework/planner/AppointmentProperty.h"

class CKvoPRecurrenceBaseRule;

class CKvoPRecurrence : public CObject {
    DECLARE_SERIAL(CKvoPRecurrence)
public:
    struct Exception {
        BOOL deleted = FALSE;
        COleDateTime start;
        COleDateTime finish;
        // What differs from the master; empty for a deleted occurrence.
        CKvoPAppointmentPropertyList changes;
    };

    CKvoPRecurrence() = default;
    ~CKvoPRecurrence() override;
    CKvoPRecurrence(const CKvoPRecurrence&) = delete;
    CKvoPRecurrence& operator=(const CKvoPRecurrence&) = delete;

    void SetOwner(CKvoPAppointment* owner) { m_pOwner = owner; }
    CKvoPAppointment* GetOwner() const { return m_pOwner; }
    // Keeps a clone of the rule and drops every exception; null is ignored.
    void SetRule(const CKvoPRecurrenceBaseRule* rule);
    CKvoPRecurrenceBaseRule* GetRule() const { return m_pRule; }

    BOOL HasException(const COleDateTime& date) const { return GetException(date) != nullptr; }
    const Exception* GetException(const COleDateTime& date) const;
    INT_PTR GetExceptionCount() const { return (INT_PTR)m_Exceptions.size(); }
    // Records what an occurrence changed (nothing when it equals the series), or that it was
    // deleted.
    void SetException(const COleDateTime& date, const CKvoPAppointmentPropertyList& props, BOOL deleted);
    void RemoveAllExceptions() { m_Exceptions.clear(); }

    // Empties the array and fills it with the occurrences touching [from, to], which then
    // belong to the caller.
    virtual void Query(CKvoPAppointmentArray& appointments, const COleDateTime& from, const COleDateTime& to) const;
    // The occurrence of the date with its exception applied; null without an owner or for a
    // deleted occurrence.
    virtual CKvoPAppointment* CreateOccurrence(const COleDateTime& date) const;

    void Serialize(CArchive& ar) override;

private:
    // Dates are keys by value and status.
    struct DateKey {
        double value;
        int status;
        bool operator<(const DateKey& other) const {
            return value != other.value ? value < other.value : status < other.status;
        }
    };
    static DateKey Key(const COleDateTime& date) { return {date.m_dt, (int)date.GetStatus()}; }

    CKvoPAppointment* m_pOwner = nullptr;
    CKvoPRecurrenceBaseRule* m_pRule = nullptr;
    std::map<DateKey, std::unique_ptr<Exception>> m_Exceptions;
};
