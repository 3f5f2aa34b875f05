// CObject and run-time class records.
//
// A class that declares DECLARE_DYNAMIC has a CRuntimeClass record (name, size, schema,
// base class) so that IsKindOf can test it; DECLARE_DYNCREATE adds creation by record or
// by name; DECLARE_SERIAL adds the schema that archives write in class records and the
// `ar >> pObject` reader. A versionable schema (VERSIONABLE_SCHEMA | n) lets a class read
// older schemas itself through CArchive::GetObjectSchema.
#pragma once
#include <windows.h>

class CObject;
class CArchive;

#define VERSIONABLE_SCHEMA 0x80000000u

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for a class that cannot be archived
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // registration chain, filled at start-up

    // A new object of the class, or null when the class has no dynamic creation.
    // Throws CMemoryException when memory runs out.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered record with exactly this name, or null.
    static CRuntimeClass* FromName(LPCSTR className);
    static CRuntimeClass* FromName(LPCWSTR className);
    static CObject* CreateObject(LPCSTR className);
    static CObject* CreateObject(LPCWSTR className);
};

// Adds a record to the chain that FromName searches; IMPLEMENT_DYNAMIC makes one per class.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* cls);
};

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const;
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The object as a class_name*, or null when it is null or of another class.
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))

CObject* AfxDynamicDownCast(const CRuntimeClass* cls, CObject* object);
const CObject* AfxDynamicDownCast(const CRuntimeClass* cls, const CObject* object);

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& ar, class_name*& object);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                                 \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class_name),        (UINT)(schema), \
                                                   create,      RUNTIME_CLASS(base_class_name), nullptr};       \
    static AFX_CLASSINIT afxInit_##class_name(&class_name::class##class_name);                                  \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                        \
        return RUNTIME_CLASS(class_name);                                                                       \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() {                \
        return new class_name;                           \
    }                                                    \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Needs platform/Archive.h where it is used.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                 \
    CObject* class_name::CreateObject() {                                                     \
        return new class_name;                                                                \
    }                                                                                         \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject) \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& object) {                \
        object = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));          \
        return ar;                                                                            \
    }
