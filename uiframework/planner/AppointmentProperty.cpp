/*
 * Implements the planner's property objects and the list that owns them. A property holds one
 * variant value or an image-index array, and can clone itself through its runtime class, compare
 * itself and serialize. The list files each entry into one of 17 buckets chosen by id, newest
 * first, and every walk over it (GetEntries, IsEqual, storing) follows that order. CopyFrom and
 * loading add entries in the reverse of the order they read them, so the result iterates the way
 * its source did. The list owns its properties: Set, RemoveAll and loading delete the ones they
 * replace.
 */
#include "uiframework/planner/AppointmentProperty.h"
#include <algorithm>
#include <memory>
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CKvoPAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPAppointmentProperty, CKvoPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPAppointmentPropertyImages, CKvoPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

CKvoPAppointmentBaseProperty* CKvoPAppointmentBaseProperty::Clone() const {
    // CreateObject default-constructs an object of this property's actual class. The unique_ptr
    // deletes it if it turns out not to be a property, and release hands it to the caller only
    // after the downcast succeeds.
    std::unique_ptr<CObject> made(GetRuntimeClass()->CreateObject());
    auto* copy = DYNAMIC_DOWNCAST(CKvoPAppointmentBaseProperty, made.get());
    if (!copy) return nullptr;
    made.release();
    copy->CopyFrom(*this);
    return copy;
}

// ---------------------------------------------------------------------------------------
// One value

void CKvoPAppointmentProperty::CopyFrom(const CKvoPAppointmentBaseProperty& property) {
    // A property of an unrelated class leaves this value unchanged.
    if (auto* other = DYNAMIC_DOWNCAST(CKvoPAppointmentProperty, const_cast<CKvoPAppointmentBaseProperty*>(&property)))
        m_Value = other->m_Value;
}

BOOL CKvoPAppointmentProperty::IsEqual(const CKvoPAppointmentBaseProperty& property) const {
    if (this == &property) return TRUE;
    // The variant comparison compares the type as well as the value, so a long 5 and a double 5.0
    // are unequal.
    auto* other = DYNAMIC_DOWNCAST(CKvoPAppointmentProperty, const_cast<CKvoPAppointmentBaseProperty*>(&property));
    return other && m_Value == other->m_Value;
}

void CKvoPAppointmentProperty::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_Value;
    else
        ar >> m_Value;
}

// Converts a copy, so the stored value keeps its own type for the later reads and comparisons.
COleVariant CKvoPAppointmentProperty::Changed(VARTYPE type) const {
    COleVariant value(m_Value);
    value.ChangeType(type);
    return value;
}

COleDateTime CKvoPAppointmentProperty::GetDate() const {
    if (m_Value.vt == VT_DATE) return COleDateTime(m_Value.date);
    // Any other type is read through a double, so a number becomes an OLE date: whole days, with
    // the fraction as the time of day.
    return COleDateTime(Changed(VT_R8).dblVal);
}

double CKvoPAppointmentProperty::GetDouble() const {
    return m_Value.vt == VT_R8 ? m_Value.dblVal : Changed(VT_R8).dblVal;
}

BOOL CKvoPAppointmentProperty::GetBool() const {
    // Any nonzero boolVal counts as TRUE, not only VARIANT_TRUE.
    return (m_Value.vt == VT_BOOL ? m_Value.boolVal : Changed(VT_BOOL).boolVal) != VARIANT_FALSE;
}

CString CKvoPAppointmentProperty::GetString() const {
    // A null BSTR reads as the empty string.
    if (m_Value.vt == VT_BSTR) return CString(m_Value.bstrVal ? m_Value.bstrVal : L"");
    COleVariant text = Changed(VT_BSTR);
    return CString(text.bstrVal ? text.bstrVal : L"");
}

long CKvoPAppointmentProperty::GetLong() const {
    return m_Value.vt == VT_I4 ? m_Value.lVal : Changed(VT_I4).lVal;
}

// ---------------------------------------------------------------------------------------
// Image indices

void CKvoPAppointmentPropertyImages::CopyFrom(const CKvoPAppointmentBaseProperty& property) {
    if (auto* other =
            DYNAMIC_DOWNCAST(CKvoPAppointmentPropertyImages, const_cast<CKvoPAppointmentBaseProperty*>(&property)))
        m_Images.Copy(other->m_Images);
}

BOOL CKvoPAppointmentPropertyImages::IsEqual(const CKvoPAppointmentBaseProperty& property) const {
    if (this == &property) return TRUE;
    auto* other =
        DYNAMIC_DOWNCAST(CKvoPAppointmentPropertyImages, const_cast<CKvoPAppointmentBaseProperty*>(&property));
    // Equal only when both arrays hold the same indices in the same order.
    if (!other || other->m_Images.GetSize() != m_Images.GetSize()) return FALSE;
    for (INT_PTR i = 0; i < m_Images.GetSize(); ++i)
        if (m_Images[i] != other->m_Images[i]) return FALSE;
    return TRUE;
}

void CKvoPAppointmentPropertyImages::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << (LONG)m_Images.GetSize();
        for (INT_PTR i = 0; i < m_Images.GetSize(); ++i) ar << (LONG)m_Images[i];
        return;
    }
    // Cleared before reading, so the loaded indices replace the old ones instead of being
    // appended.
    m_Images.RemoveAll();
    LONG count;
    ar >> count;
    // Each index takes four bytes: a count the data cannot hold is damage, not a request.
    if (count < 0 || (ULONGLONG)count * 4 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    for (LONG i = 0; i < count; ++i) {
        LONG index;
        ar >> index;
        m_Images.Add(index);
    }
}

// ---------------------------------------------------------------------------------------
// The list

BOOL CKvoPAppointmentPropertyList::Add(DWORD id, CKvoPAppointmentBaseProperty* property) {
    // On a duplicate id the caller keeps ownership of the refused property.
    if (Get(id)) return FALSE;
    // The bucket is (id / 16) mod 17. For example, id 101 gives 6 mod 17 = 6, so all the rule ids
    // 100-108 share bucket 6 and the appointment ids 0-7 share bucket 0.
    auto& bucket = m_Buckets[Bucket(id)];
    // Inserting at the front is what makes the newest entry come first within its bucket.
    bucket.insert(bucket.begin(), Entry{id, property});
    return TRUE;
}

CKvoPAppointmentBaseProperty* CKvoPAppointmentPropertyList::Get(DWORD id) const {
    for (const Entry& e : m_Buckets[Bucket(id)])
        if (e.id == id) return e.property;
    return nullptr;
}

INT_PTR CKvoPAppointmentPropertyList::GetCount() const {
    INT_PTR count = 0;
    for (const auto& bucket : m_Buckets) count += (INT_PTR)bucket.size();
    return count;
}

void CKvoPAppointmentPropertyList::RemoveAll() {
    for (auto& bucket : m_Buckets) {
        for (Entry& e : bucket) delete e.property;
        bucket.clear();
    }
}

std::vector<CKvoPAppointmentPropertyList::Entry> CKvoPAppointmentPropertyList::GetEntries() const {
    std::vector<Entry> entries;
    for (const auto& bucket : m_Buckets) entries.insert(entries.end(), bucket.begin(), bucket.end());
    return entries;
}

void CKvoPAppointmentPropertyList::Set(DWORD id, CKvoPAppointmentBaseProperty* property) {
    for (Entry& e : m_Buckets[Bucket(id)]) {
        if (e.id == id) {
            // Storing the same pointer again keeps it alive; any other pointer deletes the old
            // property. The entry keeps its place in the bucket.
            if (e.property != property) delete e.property;
            e.property = property;
            return;
        }
    }
    // An id that is not present is placed at the front of its bucket.
    Add(id, property);
}

void CKvoPAppointmentPropertyList::CopyFrom(const CKvoPAppointmentPropertyList& list) {
    if (&list == this) return;
    RemoveAll();
    // Filed from the last to the first, so that the copy iterates in the same order.
    std::vector<Entry> entries = list.GetEntries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        // Null entries and properties that cannot be cloned are skipped, so the copy can hold
        // fewer entries than its source.
        if (!e.property) continue;
        CKvoPAppointmentBaseProperty* copy = e.property->Clone();
        if (!copy) continue;
        Set(e.id, copy);
    }
}

BOOL CKvoPAppointmentPropertyList::IsEqual(const CKvoPAppointmentPropertyList& list) const {
    // The counts include null entries, but the loop below skips this list's null entries.
    if (GetCount() != list.GetCount()) return FALSE;
    for (const Entry& e : GetEntries()) {
        if (!e.property) continue;
        CKvoPAppointmentBaseProperty* other = list.Get(e.id);
        if (!other || e.property->IsNotEqual(*other)) return FALSE;
    }
    return TRUE;
}

void CKvoPAppointmentPropertyList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        std::vector<Entry> entries = GetEntries();
        ar << (LONG)entries.size();
        for (const Entry& e : entries) {
            ar << e.id;
            ar.WriteObject(e.property);
        }
        return;
    }
    RemoveAll();
    LONG count;
    ar >> count;
    // An entry takes at least its id and an object tag.
    if (count < 0 || (ULONGLONG)count * 6 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    // Read in record order, then filed so that storing again writes the same order; a
    // repeated id replaces the property read before it.
    std::vector<Entry> read;
    try {
        for (LONG i = 0; i < count; ++i) {
            DWORD id;
            ar >> id;
            auto* property =
                static_cast<CKvoPAppointmentBaseProperty*>(ar.ReadObject(RUNTIME_CLASS(CKvoPAppointmentBaseProperty)));
            auto same = std::find_if(read.begin(), read.end(), [&](const Entry& e) { return e.id == id; });
            // A repeated id deletes the earlier property and moves the entry to the end, so the
            // last record for an id wins.
            if (same != read.end()) {
                delete same->property;
                read.erase(same);
            }
            read.push_back(Entry{id, property});
        }
    } catch (...) {
        // Frees everything read so far before rethrowing; RemoveAll already ran, so the list is
        // left empty.
        for (Entry& e : read) delete e.property;
        throw;
    }
    // Adding in reverse order puts the first record at the front of its bucket. For records A then
    // B in the same bucket, B is added first, then A, giving [A, B], the order they were read in.
    for (auto it = read.rbegin(); it != read.rend(); ++it) Add(it->id, it->property);
}
