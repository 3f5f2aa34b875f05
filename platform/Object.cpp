/*
 * Keeps the runtime class records in one singly linked list that each AFX_CLASSINIT prepends to
 * during static initialization. Name lookup, creation and kind-of checks are answered from it.
 * Lookup walks that list, so the most recently registered class with a matching name wins; kind-of
 * checks walk each record's base-class chain.
 */
#include "platform/Object.h"
#include "platform/Exceptions.h"
#include "platform/String.h"
#include <cstring>
#include <new>

namespace {
CRuntimeClass* g_firstClass = nullptr;
}

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT afxInit_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* cls) {
    cls->m_pNextClass = g_firstClass;
    g_firstClass = cls;
}

CObject* CRuntimeClass::CreateObject() const {
    if (!m_pfnCreateObject) return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        // A failed allocation in a class's factory becomes the framework's memory exception; other
        // exceptions pass through unchanged.
        AfxThrowMemoryException();
    }
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) return nullptr;
    for (CRuntimeClass* c = g_firstClass; c; c = c->m_pNextClass)
        if (strcmp(c->m_lpszClassName, className) == 0) return c;
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
    if (!className) return nullptr;
    // Wide names are converted to narrow and compared with strcmp, so matching is case-sensitive.
    return FromName(AfxToNarrow(className).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return &CObject::classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool CObject::IsSerializable() const {
    // Schema 0xFFFF, as in CObject's own record, marks a class as not serializable.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&) {}

CObject* AfxDynamicDownCast(const CRuntimeClass* cls, CObject* object) {
    return object && object->IsKindOf(cls) ? object : nullptr;
}

const CObject* AfxDynamicDownCast(const CRuntimeClass* cls, const CObject* object) {
    return object && object->IsKindOf(cls) ? object : nullptr;
}
