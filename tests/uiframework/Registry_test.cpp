/*
 * Exercises the registry wrapper against the real current-user hive under the fixture's test key.
 * Every supported kind is written by one object, checked against its raw stored type and bytes,
 * then read back by a separate read-only object. Other tests plant empty, mistyped or truncated
 * values directly and check three things: that reads fail without changing the caller's value,
 * that a read-only object never reaches the registry, and that keys open by relative path and
 * delete as whole trees. The last test covers how the default registry path is built and how the
 * owning wrapper hands out its single object.
 */
#include "uiframework/core/Registry.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/Archive.h"
#include "tests/uiframework/RegistryFixture.h"

namespace {

// Counts live CTestItem objects, so tests can see that reads delete the list objects they replace
// and that every created object is freed.
int g_itemsAlive = 0;

// A serializable item holding a number and a text, used to round-trip objects, object pointers and
// object lists through archives.
class CTestItem : public CObject {
    DECLARE_SERIAL(CTestItem)
public:
    CTestItem() { ++g_itemsAlive; }
    CTestItem(int n, const wchar_t* s) : number(n), text(s) { ++g_itemsAlive; }
    ~CTestItem() override { --g_itemsAlive; }
    // Both directions use the order number, then text; a read only works if it matches the order
    // of the write.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << number << text;
        else
            ar >> number >> text;
    }
    int number = 0;
    CString text;
};
// Registers the class with schema 1, so a stored class record naming it can be turned back into an
// object, including by name at the end of the file.
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

const wchar_t kKey[] = L"Software\\TavlixUiTests\\UiTests\\Values";

// Narrows each int to a byte, so the expected byte rows can be written as plain int literals.
std::vector<BYTE> BytesOf(std::initializer_list<int> list) {
    std::vector<BYTE> v;
    for (int b : list) v.push_back((BYTE)b);
    return v;
}

}  // namespace

TEST_F(RegistryTest, NumbersStringsBytesRectsAndPointsRoundTripInTheirStoredForms) {
    {
        // The arguments are admin then read-only, as the IsAdmin and IsReadOnly checks at the end
        // show; this object is a normal, writable one.
        CKvoPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kKey));
        EXPECT_TRUE(reg.Write(L"Signed", -5));
        EXPECT_TRUE(reg.Write(L"Unsigned", (DWORD)0xDEADBEEF));
        EXPECT_TRUE(reg.Write(L"Text", L"Tavlix 白板"));
        // After a write, the last size counts characters: nine plus the terminator gives 10. The
        // raw value below is 20 bytes, two per UTF-16 unit, and a read reports it in bytes.
        EXPECT_EQ(reg.GetLastSize(), 10u) << "characters with the terminator";
        EXPECT_TRUE(reg.Write(L"Empty", L""));
        const BYTE blob[] = {0, 1, 2, 0xFF};
        EXPECT_TRUE(reg.Write(L"Blob", blob, 4));
        EXPECT_TRUE(reg.Write(L"Rect", CRect(-10, 20, 300, 400)));
        EXPECT_TRUE(reg.Write(L"Point", CPoint(-7, 9)));
        CWordArray words;
        for (WORD w : {1, 0xFFFF, 7}) words.Add(w);
        EXPECT_TRUE(reg.Write(L"Words", words));
    }
    // Each entry gives the registry type and the exact bytes expected for a value. Text is checked
    // separately, by its length only.
    struct Stored {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> bytes;
    } stored[] = {
        {L"Signed", REG_DWORD, BytesOf({0xFB, 0xFF, 0xFF, 0xFF})},
        {L"Unsigned", REG_DWORD, BytesOf({0xEF, 0xBE, 0xAD, 0xDE})},
        {L"Empty", REG_SZ, BytesOf({0, 0})},
        {L"Blob", REG_BINARY, BytesOf({0, 1, 2, 0xFF})},
        {L"Rect", REG_BINARY, BytesOf({0xF6, 0xFF, 0xFF, 0xFF, 20, 0, 0, 0, 0x2C, 1, 0, 0, 0x90, 1, 0, 0})},
        {L"Point", REG_BINARY, BytesOf({5, 0, 0xF9, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {L"Words", REG_BINARY, BytesOf({3, 0, 0, 0, 1, 0, 0xFF, 0xFF, 7, 0})},
    };
    for (const Stored& s : stored) {
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(RawValue(kKey, s.name, &type, &data)) << s.name;
        EXPECT_EQ(type, s.type) << s.name;
        EXPECT_EQ(data, s.bytes) << s.name;
    }
    DWORD type = 0;
    std::vector<BYTE> text;
    ASSERT_TRUE(RawValue(kKey, L"Text", &type, &text));
    EXPECT_EQ(text.size(), 20u);

    // A second object, opened read-only, reads back what the writer stored.
    CKvoPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    int n = 0;
    DWORD u = 0;
    // Starts non-empty, so a successful read is seen to replace it.
    CString s = L"x";
    EXPECT_TRUE(reg.Read(L"Signed", n));
    EXPECT_EQ(n, -5);
    EXPECT_TRUE(reg.Read(L"Unsigned", u));
    EXPECT_EQ(u, 0xDEADBEEFu);
    // After a number read, GetLastType gives the registry's own type. After the Point read it
    // gives the wrapper's kindPoint, with a size of 8 rather than the 22 bytes stored.
    EXPECT_EQ(reg.GetLastType(), (DWORD)REG_DWORD) << "after a number read: the registry's type";
    EXPECT_TRUE(reg.Read(L"Text", s));
    EXPECT_STREQ(s, L"Tavlix 白板");
    EXPECT_EQ(reg.GetLastSize(), 20u) << "bytes of the value";
    EXPECT_TRUE(reg.Read(L"Empty", s));
    EXPECT_TRUE(s.IsEmpty());
    BYTE* data = nullptr;
    UINT length = 0;
    // The read allocates the buffer with new[], and the caller frees it with delete[].
    EXPECT_TRUE(reg.Read(L"Blob", &data, &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(std::memcmp(data, "\x00\x01\x02\xFF", 4), 0);
    delete[] data;
    CRect r;
    EXPECT_TRUE(reg.Read(L"Rect", r));
    EXPECT_EQ(r, CRect(-10, 20, 300, 400));
    CPoint p;
    EXPECT_TRUE(reg.Read(L"Point", p));
    EXPECT_EQ(p, CPoint(-7, 9));
    EXPECT_EQ(reg.GetLastType(), (DWORD)CKvoPRegistry::kindPoint);
    EXPECT_EQ(reg.GetLastSize(), 8u);
    CWordArray words;
    // Pre-filled, so the read must replace the contents rather than append; three elements result.
    words.Add(42);
    EXPECT_TRUE(reg.Read(L"Words", words));
    ASSERT_EQ(words.GetSize(), 3);
    EXPECT_EQ(words[1], 0xFFFF);
}

TEST_F(RegistryTest, ContainersAndObjectsRoundTripThroughArchives) {
    // Reset so the balance checks below start from zero, whatever ran before.
    g_itemsAlive = 0;
    {
        CKvoPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kKey));
        CByteArray bytes;
        bytes.Add(9);
        bytes.Add(0);
        CDWordArray dwords;
        dwords.Add(0x12345678);
        CStringArray strings;
        strings.Add(L"one");
        strings.Add(L"");
        strings.Add(L"三");
        CStringList list;
        list.AddTail(L"head");
        list.AddTail(L"tail");
        CTestItem item(7, L"seven");
        CObList objects;
        objects.AddTail(new CTestItem(1, L"a"));
        objects.AddTail(new CTestItem(2, L"b"));
        EXPECT_TRUE(reg.Write(L"BytesOf", bytes));
        EXPECT_TRUE(reg.Write(L"DWords", dwords));
        EXPECT_TRUE(reg.Write(L"Strings", strings));
        EXPECT_TRUE(reg.Write(L"List", list));
        // The item is stored both by reference and as a pointer. The pointer form begins with a
        // class record, so a read can make a new object.
        EXPECT_TRUE(reg.Write(L"Item", (CObject&)item));
        EXPECT_TRUE(reg.Write(L"Pointer", (CObject*)&item));
        EXPECT_TRUE(reg.Write(L"Objects", objects));
        while (!objects.IsEmpty()) delete objects.RemoveHead();
    }
    // All three items built in the scope above are gone, so every object counted from here on
    // comes from this test's reads.
    EXPECT_EQ(g_itemsAlive, 0);
    DWORD type = 0;
    std::vector<BYTE> raw;
    ASSERT_TRUE(RawValue(kKey, L"BytesOf", &type, &raw));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(raw, BytesOf({2, 0, 9, 0})) << "the archive's collection form";
    ASSERT_TRUE(RawValue(kKey, L"Pointer", &type, &raw));
    // The value must hold at least a 6-byte lead-in plus the 9-character class name, which must
    // appear at bytes 6 through 14.
    ASSERT_GE(raw.size(), 6u + 9u);
    EXPECT_EQ(raw[0], 0xFF);
    EXPECT_EQ(raw[1], 0xFF) << "a class record";
    EXPECT_EQ(std::string(raw.begin() + 6, raw.begin() + 15), "CTestItem");

    CKvoPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    CByteArray bytes;
    bytes.Add(1);
    // Every container read replaces what was there before, so the pre-added entries must
    // disappear.
    EXPECT_TRUE(reg.Read(L"BytesOf", bytes));
    ASSERT_EQ(bytes.GetSize(), 2);
    EXPECT_EQ(bytes[0], 9);
    CDWordArray dwords;
    EXPECT_TRUE(reg.Read(L"DWords", dwords));
    ASSERT_EQ(dwords.GetSize(), 1);
    EXPECT_EQ(dwords[0], 0x12345678u);
    CStringArray strings;
    strings.Add(L"stale");
    EXPECT_TRUE(reg.Read(L"Strings", strings));
    ASSERT_EQ(strings.GetSize(), 3);
    EXPECT_STREQ(strings[2], L"三");
    CStringList list;
    list.AddTail(L"stale");
    EXPECT_TRUE(reg.Read(L"List", list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetHead(), L"head");
    CTestItem item;
    EXPECT_TRUE(reg.Read(L"Item", (CObject&)item));
    EXPECT_EQ(item.number, 7);
    EXPECT_STREQ(item.text, L"seven");
    CObject* pointer = nullptr;
    // A pointer read makes a new object from the class record; the caller owns it and deletes it.
    EXPECT_TRUE(reg.Read(L"Pointer", pointer));
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_STREQ(static_cast<CTestItem*>(pointer)->text, L"seven");
    delete pointer;

    CObList objects;
    objects.AddTail(new CTestItem(99, L"old"));
    // The list's existing object is deleted before the stored ones are added. That leaves 3 alive:
    // the local item plus the two just read.
    EXPECT_TRUE(reg.Read(L"Objects", objects));
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(static_cast<CTestItem*>(objects.GetHead())->number, 1);
    EXPECT_EQ(static_cast<CTestItem*>(objects.GetTail())->text, CString(L"b"));
    EXPECT_EQ(g_itemsAlive, 3) << "the list's old object was deleted, not leaked";
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}

TEST_F(RegistryTest, EmptyAndMissingValues) {
    // Values with zero bytes of data, which a read must treat as empty rather than as an error.
    Plant(kKey, L"ZeroString", REG_SZ, nullptr, 0);
    Plant(kKey, L"ZeroBinary", REG_BINARY, nullptr, 0);
    CKvoPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    CString s = L"x";
    EXPECT_TRUE(reg.Read(L"ZeroString", s));
    EXPECT_TRUE(s.IsEmpty());
    s = L"x";
    // A missing string still clears the target and records ERROR_FILE_NOT_FOUND, unlike numbers
    // and rects, which keep the caller's value.
    EXPECT_FALSE(reg.Read(L"Missing", s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
    int n = 17;
    EXPECT_FALSE(reg.Read(L"Missing", n));
    EXPECT_EQ(n, 17) << "the caller's default stays";
    // A non-null starting pointer, so the test can see the read set it to null for an empty value.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT length = 5;
    EXPECT_TRUE(reg.Read(L"ZeroBinary", &data, &length));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(reg.Read(L"Missing", &data, &length));
    EXPECT_EQ(data, nullptr);
    CRect r(1, 2, 3, 4);
    EXPECT_FALSE(reg.Read(L"Missing", r));
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    EXPECT_TRUE(reg.ValueExists(L"ZeroString"));
    EXPECT_FALSE(reg.ValueExists(L"Missing"));
}

TEST_F(RegistryTest, DamagedValuesAreRefusedCleanly) {
    // Each planted value is wrong for the type it is read as: stored under another type, too
    // short, or with a count or length that does not match its content.
    const DWORD number = 5;
    const wchar_t text[] = L"12";
    const BYTE shortRect[12] = {};
    BYTE badPoint[22] = {4, 0};
    const BYTE hugeWords[] = {0x40, 0x42, 0x0F, 0x00, 1, 0, 2, 0};    // a million elements, two present
    const BYTE oddText[] = {'A', 0, 'B', 0, 'C'};                     // no terminator, odd length
    const BYTE shortArchive[] = {3, 0, 0xFF, 0xFE, 0xFF, 9, 'x', 0};  // three strings, one cut short
    const BYTE unknownClass[] = {0xFF, 0xFF, 1, 0, 7, 0, 'C', 'N', 'o', 'S', 'u', 'c', 'h'};
    // sizeof text includes the terminator, so this is a proper string value; it fails only because
    // a number is asked for.
    Plant(kKey, L"NumberAsText", REG_SZ, text, sizeof text);
    // Only 2 of the DWORD's 4 bytes are stored, so the number read must fail.
    Plant(kKey, L"ShortNumber", REG_BINARY, &number, 2);
    Plant(kKey, L"ShortRect", REG_BINARY, shortRect, sizeof shortRect);
    // The same 22-byte length as a stored point, but with a different first byte, so the point
    // read refuses it.
    Plant(kKey, L"BadPoint", REG_BINARY, badPoint, sizeof badPoint);
    Plant(kKey, L"PointAsNumber", REG_DWORD, &number, 4);
    Plant(kKey, L"TextAsNumber", REG_DWORD, &number, 4);
    Plant(kKey, L"HugeWords", REG_BINARY, hugeWords, sizeof hugeWords);
    Plant(kKey, L"OddText", REG_SZ, oddText, sizeof oddText);
    Plant(kKey, L"ShortArchive", REG_BINARY, shortArchive, sizeof shortArchive);
    Plant(kKey, L"UnknownClass", REG_BINARY, unknownClass, sizeof unknownClass);

    CKvoPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    int n = 17;
    EXPECT_FALSE(reg.Read(L"NumberAsText", n));
    EXPECT_FALSE(reg.Read(L"ShortNumber", n));
    EXPECT_EQ(n, 17);
    CRect r(1, 2, 3, 4);
    EXPECT_FALSE(reg.Read(L"ShortRect", r));
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    CPoint p(5, 6);
    EXPECT_FALSE(reg.Read(L"BadPoint", p));
    EXPECT_FALSE(reg.Read(L"PointAsNumber", p));
    EXPECT_EQ(p, CPoint(5, 6));
    CString s = L"x";
    // A number where text is asked for fails and, as with a missing value, clears the string.
    EXPECT_FALSE(reg.Read(L"TextAsNumber", s));
    EXPECT_TRUE(s.IsEmpty());
    // The odd trailing byte and the missing terminator are tolerated; the whole UTF-16 units read
    // as AB.
    EXPECT_TRUE(reg.Read(L"OddText", s));
    EXPECT_STREQ(s, L"AB");
    CWordArray words;
    // The read fails and leaves the array empty rather than sizing it to the stated count.
    EXPECT_FALSE(reg.Read(L"HugeWords", words));
    EXPECT_EQ(words.GetSize(), 0);
    CStringArray strings;
    EXPECT_FALSE(reg.Read(L"ShortArchive", strings));
    // The same kind of starting pointer. An unknown class name fails the read and nulls the
    // pointer, and a list read of the same value stays empty.
    CObject* object = reinterpret_cast<CObject*>(1);
    EXPECT_FALSE(reg.Read(L"UnknownClass", object));
    EXPECT_EQ(object, nullptr);
    CObList list;
    EXPECT_FALSE(reg.Read(L"UnknownClass", list));
    EXPECT_TRUE(list.IsEmpty());
}

// Every write, key creation and delete on a read-only object fails before any registry call, so
// the last result and type stay as the open left them.
TEST_F(RegistryTest, ReadOnlyObjectRefusesEveryChange) {
    {
        CKvoPRegistry writer(FALSE, FALSE);
        ASSERT_TRUE(writer.CreateKey(CString(kKey) + L"\\Child"));
        ASSERT_TRUE(writer.Write(L"Kept", 1));
    }
    CKvoPRegistry reg(FALSE, TRUE);
    EXPECT_FALSE(reg.CreateKey(kKey)) << "no key creation";
    ASSERT_TRUE(reg.Open(CString(kKey) + L"\\Child"));
    LONG before = reg.GetLastResult();
    DWORD typeBefore = reg.GetLastType();
    const BYTE blob[] = {1};
    CStringArray strings;
    EXPECT_FALSE(reg.Write(L"Kept", 2));
    EXPECT_FALSE(reg.Write(L"New", L"text"));
    EXPECT_FALSE(reg.Write(L"New", blob, 1));
    EXPECT_FALSE(reg.Write(L"New", CRect(0, 0, 1, 1)));
    EXPECT_FALSE(reg.Write(L"New", CPoint(1, 1)));
    EXPECT_FALSE(reg.Write(L"New", strings));
    EXPECT_FALSE(reg.DeleteKey(kKey));
    EXPECT_EQ(reg.GetLastResult(), before) << "nothing reached the registry";
    EXPECT_EQ(reg.GetLastType(), typeBefore);
    int kept = 0;
    EXPECT_TRUE(reg.Read(L"Kept", kept));
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(reg.ValueExists(L"New"));
    EXPECT_TRUE(KeyExists(kKey));
}

// Paths may end with a backslash. A failed Open keeps the current key, yet GetPath reports the
// path that was asked for. VerifyKey checks a relative path without moving the current key.
TEST_F(RegistryTest, KeysOpenByPathAndDeleteAsATree) {
    {
        CKvoPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(CString(kKey) + L"\\A\\B\\C\\"));
        ASSERT_TRUE(reg.Write(L"Deep", 1));
    }
    CKvoPRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.Open(CString(kKey) + L"\\"));
    HKEY opened = reg.GetCurrentKey();
    EXPECT_FALSE(reg.Open(L"NoSuchChild"));
    EXPECT_EQ(reg.GetCurrentKey(), opened) << "a failed open keeps the current key";
    EXPECT_EQ(reg.GetPath(), CString(L"NoSuchChild"));
    EXPECT_TRUE(reg.VerifyKey(L"A\\B"));
    EXPECT_TRUE(reg.VerifyKey(L"A\\B\\"));
    EXPECT_FALSE(reg.VerifyKey(L"A\\X"));
    EXPECT_EQ(reg.GetCurrentKey(), opened) << "verifying does not move";

    CStringArray names;
    EXPECT_TRUE(reg.GetKeyNames(names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], L"A");
    // GetKeyNames and GetValueNames return FALSE when there is nothing to list.
    EXPECT_FALSE(reg.GetValueNames(names)) << "no values here";
    ASSERT_TRUE(reg.Open(L"A\\B\\C"));
    names.RemoveAll();
    EXPECT_FALSE(reg.GetKeyNames(names)) << "no sub-keys";
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(reg.GetValueNames(names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], L"Deep");

    // Deletes A together with B, C and the value Deep, and leaves Values itself in place; the
    // trailing backslash is accepted.
    EXPECT_TRUE(reg.DeleteKey(CString(kKey) + L"\\A\\", FALSE));
    EXPECT_FALSE(KeyExists(L"Software\\TavlixUiTests\\UiTests\\Values\\A"));
    EXPECT_TRUE(KeyExists(kKey));
    EXPECT_FALSE(reg.DeleteKey(CString(kKey) + L"\\A", FALSE)) << "already gone";
    // An empty path is refused rather than deleting from the root of the hive.
    EXPECT_FALSE(reg.DeleteKey(L"", FALSE)) << "never the whole hive";

    // After Close the current key is null, and reads, writes and relative opens all fail.
    reg.Close();
    EXPECT_EQ(reg.GetCurrentKey(), nullptr);
    int n = 3;
    EXPECT_FALSE(reg.Read(L"Deep", n));
    EXPECT_FALSE(reg.Write(L"Deep", 4));
    EXPECT_FALSE(reg.Open(L"A"));
}

TEST_F(RegistryTest, PathRuleAndOwner) {
    // The default path is SOFTWARE, then the registry key set in SetUp, the profile name, the
    // section and a trailing backslash. An explicit path is returned exactly as given, while an
    // empty one falls back to the default.
    EXPECT_EQ(KvoGetRegistryPath(L"KvoWorkspace"), CString(L"SOFTWARE\\TavlixUiTests\\UiTests\\KvoWorkspace\\"));
    EXPECT_EQ(KvoGetRegistryPath(L"KvoWorkspace", L"Custom\\Path"), CString(L"Custom\\Path"));
    EXPECT_EQ(KvoGetRegistryPath(L"KvoWorkspace", L""), CString(L"SOFTWARE\\TavlixUiTests\\UiTests\\KvoWorkspace\\"));
    {
        CWinApp bare(L"Bare");  // no registry key: the key part is left out
        // The profile name is forced to Bare if the constructor left it null, so the expected path
        // is fixed.
        if (!bare.m_pszProfileName) bare.m_pszProfileName = _wcsdup(L"Bare");
        EXPECT_EQ(KvoGetRegistryPath(L"Sec"), CString(L"SOFTWARE\\Bare\\Sec\\"));
    }

    // The owner makes its registry object on the first Create and returns that same object on
    // every later call.
    CKvoPRegistrySP owner(42);
    CKvoPRegistry& first = owner.Create(TRUE, TRUE);
    CKvoPRegistry& again = owner.Create(FALSE, FALSE);
    EXPECT_EQ(&first, &again) << "later calls ignore their arguments";
    EXPECT_TRUE(first.IsAdmin());
    EXPECT_TRUE(first.IsReadOnly());
    // Admin selects the machine hive: SOFTWARE exists there, and because the object is read-only,
    // creating a key under it fails.
    EXPECT_TRUE(first.VerifyKey(L"SOFTWARE")) << "the machine hive, read-only";
    EXPECT_FALSE(first.CreateKey(L"SOFTWARE\\TavlixUiTests"));

    // Made by class name through the runtime class registration; an object built this way with the
    // defaults is not admin.
    CObject* made = CRuntimeClass::CreateObject("CKvoPRegistry");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(static_cast<CKvoPRegistry*>(made)->IsAdmin());
    delete made;
}
