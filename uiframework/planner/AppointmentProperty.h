// The planner's property lists: appointments and recurrence rules exchange their settings as
// maps from a property id to a property object holding one value. They copy an appointment
// into an occurrence, compare rules, and keep what one occurrence of a series changed.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/OleVariant.h"

// Property ids of appointments and recurrence rules.
enum : DWORD {
    KVOP_APPOINTMENT_PROPERTY_DATE_START = 0,
    KVOP_APPOINTMENT_PROPERTY_DATE_FINISH = 1,
    KVOP_APPOINTMENT_PROPERTY_DESCRIPTION = 2,
    KVOP_APPOINTMENT_PROPERTY_COLOR_BACK = 3,
    KVOP_APPOINTMENT_PROPERTY_COLOR_DURATION = 4,
    KVOP_APPOINTMENT_PROPERTY_COLOR_TEXT = 5,
    KVOP_APPOINTMENT_PROPERTY_IMAGES = 6,
    KVOP_APPOINTMENT_PROPERTY_ALLDAY = 7,
    KVOP_RECURRENCE_RULE_PROPERTY_DATE_START = 100,
    KVOP_RECURRENCE_RULE_PROPERTY_TIME_START = 101,
    KVOP_RECURRENCE_RULE_PROPERTY_TIME_FINISH = 102,
    KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE = 103,
    KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT = 104,
    KVOP_RECURRENCE_RULE_PROPERTY_LIMIT_DATE = 105,
    KVOP_RECURRENCE_RULE_PROPERTY_1 = 106,
    KVOP_RECURRENCE_RULE_PROPERTY_2 = 107,
    KVOP_RECURRENCE_RULE_PROPERTY_3 = 108,
};

class CKvoPAppointmentBaseProperty : public CObject {
    DECLARE_SERIAL(CKvoPAppointmentBaseProperty)
public:
    virtual BOOL IsValid() const { return FALSE; }
    virtual void CopyFrom(const CKvoPAppointmentBaseProperty& property) { (void)property; }
    virtual BOOL IsEqual(const CKvoPAppointmentBaseProperty& property) const { return this == &property; }
    BOOL IsNotEqual(const CKvoPAppointmentBaseProperty& property) const { return !IsEqual(property); }
    // A new property of this one's class holding a copy of its value; null when the class
    // cannot be made.
    CKvoPAppointmentBaseProperty* Clone() const;
};

// One value as a variant; the readers change it to the type asked for and throw
// COleException when the variant rules refuse.
class CKvoPAppointmentProperty : public CKvoPAppointmentBaseProperty {
    DECLARE_SERIAL(CKvoPAppointmentProperty)
public:
    CKvoPAppointmentProperty() = default;
    explicit CKvoPAppointmentProperty(const COleDateTime& value) : m_Value(value) {}
    explicit CKvoPAppointmentProperty(double value) : m_Value(value) {}
    explicit CKvoPAppointmentProperty(bool value) : m_Value((long)value, VT_BOOL) {}
    explicit CKvoPAppointmentProperty(LPCWSTR value) : m_Value(value) {}
    explicit CKvoPAppointmentProperty(long value) : m_Value(value) {}
    explicit CKvoPAppointmentProperty(int value) : m_Value((long)value) {}
    explicit CKvoPAppointmentProperty(DWORD value) : m_Value((long)value) {}

    BOOL IsValid() const override { return m_Value.vt != VT_EMPTY; }
    void CopyFrom(const CKvoPAppointmentBaseProperty& property) override;
    BOOL IsEqual(const CKvoPAppointmentBaseProperty& property) const override;
    void Serialize(CArchive& ar) override;

    COleDateTime GetDate() const;
    double GetDouble() const;
    BOOL GetBool() const;
    CString GetString() const;
    long GetLong() const;
    const COleVariant& GetVariant() const { return m_Value; }

private:
    COleVariant Changed(VARTYPE type) const;
    COleVariant m_Value;
};

using CKvoPImageIndexArray = CArray<int, int>;

class CKvoPAppointmentPropertyImages : public CKvoPAppointmentBaseProperty {
    DECLARE_SERIAL(CKvoPAppointmentPropertyImages)
public:
    CKvoPAppointmentPropertyImages() = default;
    explicit CKvoPAppointmentPropertyImages(const CKvoPImageIndexArray& images) { m_Images.Copy(images); }

    BOOL IsValid() const override { return TRUE; }
    void CopyFrom(const CKvoPAppointmentBaseProperty& property) override;
    BOOL IsEqual(const CKvoPAppointmentBaseProperty& property) const override;
    void Serialize(CArchive& ar) override;
    const CKvoPImageIndexArray& GetImages() const { return m_Images; }

private:
    CKvoPImageIndexArray m_Images;
};

// Owns its properties. Iterates bucket by bucket (bucket = (id / 16) mod 17), the most recently
// added first within a bucket; that order is also the order of the record.
class CKvoPAppointmentPropertyList : public CObject {
    DECLARE_SERIAL(CKvoPAppointmentPropertyList)
public:
    CKvoPAppointmentPropertyList() = default;
    ~CKvoPAppointmentPropertyList() override { RemoveAll(); }
    CKvoPAppointmentPropertyList(const CKvoPAppointmentPropertyList&) = delete;
    CKvoPAppointmentPropertyList& operator=(const CKvoPAppointmentPropertyList&) = delete;

    // FALSE (and the property is not taken) when the id is present.
    BOOL Add(DWORD id, CKvoPAppointmentBaseProperty* property);
    CKvoPAppointmentBaseProperty* Get(DWORD id) const;
    BOOL Has(DWORD id) const { return Get(id) != nullptr; }
    INT_PTR GetCount() const;
    void RemoveAll();
    // Replaces the content with copies of the other list's properties.
    void CopyFrom(const CKvoPAppointmentPropertyList& list);
    virtual BOOL IsEqual(const CKvoPAppointmentPropertyList& list) const;
    BOOL IsNotEqual(const CKvoPAppointmentPropertyList& list) const { return !IsEqual(list); }
    void Serialize(CArchive& ar) override;

    struct Entry {
        DWORD id;
        CKvoPAppointmentBaseProperty* property;
    };
    // The pairs in iteration order.
    std::vector<Entry> GetEntries() const;
    // Stores the property under the id, deleting what was stored there.
    void Set(DWORD id, CKvoPAppointmentBaseProperty* property);

    // Typed readers: the property of the id as a variant property, or null.
    CKvoPAppointmentProperty* GetValue(DWORD id) const { return DYNAMIC_DOWNCAST(CKvoPAppointmentProperty, Get(id)); }

private:
    static constexpr int kBuckets = 17;
    static int Bucket(DWORD id) { return (int)((id / 16) % kBuckets); }
    // Each bucket's entries, the most recent first.
    std::vector<Entry> m_Buckets[kBuckets];
};
