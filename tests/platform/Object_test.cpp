/*
 * Checks the runtime class records made by the dynamic, dyncreate and serial macros: name, object
 * size, schema, base class, lookup by name and creation. It then runs kind tests and downcasts
 * along the base chain. A small hierarchy CShapeBase, CRoundShape, CStoredShape plus an unrelated
 * versionable class supplies the cases.
 */
#include "platform/Archive.h"
#include "platform/Object.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class CShapeBase : public CObject {
    DECLARE_DYNAMIC(CShapeBase)
};
class CRoundShape : public CShapeBase {
    DECLARE_DYNCREATE(CRoundShape)
public:
    int m_marker = 7;
};
class CStoredShape : public CRoundShape {
    DECLARE_SERIAL(CStoredShape)
};
class CVersionedShape : public CObject {
    DECLARE_SERIAL(CVersionedShape)
};

IMPLEMENT_DYNAMIC(CShapeBase, CObject)
IMPLEMENT_DYNCREATE(CRoundShape, CShapeBase)
IMPLEMENT_SERIAL(CStoredShape, CRoundShape, 3)
IMPLEMENT_SERIAL(CVersionedShape, CObject, VERSIONABLE_SCHEMA | 1)

TEST(RuntimeClassTest, RecordsCarryNameSizeSchemaAndBase) {
    // Classes without IMPLEMENT_SERIAL carry schema 0xFFFF, and VERSIONABLE_SCHEMA | 1 shows as
    // 0x80000001 with the flag in the top bit. In these cases only the classes from the dyncreate
    // or serial macros can be created.
    const struct {
        CRuntimeClass* cls;
        const char* name;
        int size;
        UINT schema;
        CRuntimeClass* base;
        bool creatable;
    } cases[] = {
        {RUNTIME_CLASS(CObject), "CObject", (int)sizeof(CObject), 0xFFFF, nullptr, false},
        {RUNTIME_CLASS(CShapeBase), "CShapeBase", (int)sizeof(CShapeBase), 0xFFFF, RUNTIME_CLASS(CObject), false},
        {RUNTIME_CLASS(CRoundShape), "CRoundShape", (int)sizeof(CRoundShape), 0xFFFF, RUNTIME_CLASS(CShapeBase), true},
        {RUNTIME_CLASS(CStoredShape), "CStoredShape", (int)sizeof(CStoredShape), 3, RUNTIME_CLASS(CRoundShape), true},
        {RUNTIME_CLASS(CVersionedShape), "CVersionedShape", (int)sizeof(CVersionedShape), 0x80000001u,
         RUNTIME_CLASS(CObject), true},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        EXPECT_EQ(c.cls->m_nObjectSize, c.size) << c.name;
        EXPECT_EQ(c.cls->m_wSchema, c.schema) << c.name;
        EXPECT_EQ(c.cls->m_pBaseClass, c.base) << c.name;
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.cls) << c.name;
        // CreateObject returns null for a class that cannot be created, and a made object reports
        // the record it was made from.
        std::unique_ptr<CObject> made(c.cls->CreateObject());
        EXPECT_EQ(made != nullptr, c.creatable) << c.name;
        if (made) {
            EXPECT_EQ(made->GetRuntimeClass(), c.cls) << c.name;
        }
    }
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // Lookup by name is case-sensitive, and a wide name finds the same record.
    EXPECT_EQ(CRuntimeClass::FromName("cobject"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(L"CStoredShape"), RUNTIME_CLASS(CStoredShape));
    // The static form by name also returns null for a class that is registered but cannot be
    // created.
    EXPECT_EQ(CRuntimeClass::CreateObject("CShapeBase"), nullptr);
}

TEST(RuntimeClassTest, KindTestsFollowTheBaseChain) {
    std::unique_ptr<CObject> stored(CRuntimeClass::CreateObject(L"CStoredShape"));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(stored->IsKindOf(RUNTIME_CLASS(CShapeBase)));
    EXPECT_TRUE(stored->IsKindOf(RUNTIME_CLASS(CRoundShape)));
    EXPECT_TRUE(stored->IsKindOf(RUNTIME_CLASS(CStoredShape)));
    EXPECT_FALSE(stored->IsKindOf(RUNTIME_CLASS(CVersionedShape)));
    EXPECT_TRUE(stored->IsSerializable());
    // The member initializer ran, so creation by name runs the normal constructor.
    EXPECT_EQ(static_cast<CRoundShape*>(stored.get())->m_marker, 7);

    CRoundShape round;
    // A base object is not a kind of its derived class, and without the serial macro it is not
    // serializable.
    EXPECT_FALSE(round.IsKindOf(RUNTIME_CLASS(CStoredShape)));
    EXPECT_FALSE(round.IsSerializable());
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRoundShape, stored.get()), stored.get());
    // DYNAMIC_DOWNCAST yields null on a class mismatch and on a null pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CStoredShape, &round), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CStoredShape, (CObject*)nullptr), nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CStoredShape)->IsDerivedFrom(RUNTIME_CLASS(CShapeBase)));
    EXPECT_FALSE(RUNTIME_CLASS(CShapeBase)->IsDerivedFrom(RUNTIME_CLASS(CStoredShape)));
}

}  // namespace
