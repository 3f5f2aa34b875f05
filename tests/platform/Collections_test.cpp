/*
 * Tests the MFC-style collections and their archive form. The array, list and map tests check
 * contents and the exceptions thrown on bad input. The list and map tests compare against std
 * containers or traced expected values, including removal during a position-based walk. The
 * archive tests serialize a collection into a CMemFile with StoreObject. They then compare exact
 * bytes, or read the result back with LoadObject, which turns a CArchiveException into its cause
 * code. InvalidArgThrown and these two helpers delete any caught MFC exception through Delete,
 * since these exceptions are thrown as pointers.
 */
#include "platform/Collections.h"
#include "platform/File.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Returns 1 when f throws a CInvalidArgException and 0 when it returns normally; any other
// exception propagates to the test.
template <class F>
int InvalidArgThrown(F f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return 1;
    }
    return 0;
}

TEST(ArrayTest, InsertRemoveAndGrow) {
    CDWordArray a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    for (DWORD v : {10u, 20u, 30u}) a.Add(v);
    // Trace: after Add the array is 10,20,30; inserting at 0 gives 5,10,20,30; inserting two 15s
    // at 2 gives 5,10,15,15,20,30; inserting at GetSize appends 40.
    a.InsertAt(0, 5);
    a.InsertAt(2, 15, 2);
    a.InsertAt(a.GetSize(), 40);
    const DWORD want1[] = {5, 10, 15, 15, 20, 30, 40};
    ASSERT_EQ(a.GetCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a[i], want1[i]) << i;
    // RemoveAt(2, 2) drops both 15s and RemoveAt(0) drops 5, leaving 10,20,30,40. SetAt then makes
    // the first 11, and ElementAt returns a reference, so += turns 20 into 21.
    a.RemoveAt(2, 2);
    a.RemoveAt(0);
    a.SetAt(0, 11);
    a.ElementAt(1) += 1;
    const DWORD want2[] = {11, 21, 30, 40};
    ASSERT_EQ(a.GetSize(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.GetAt(i), want2[i]) << i;

    // Growing from 4 to 7 elements zero-fills the new slots 4 and 5 before 99 lands at 6.
    a.SetAtGrow(6, 99);
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[5], 0u);
    EXPECT_EQ(a[6], 99u);
    // Truncates to 11,21; the second argument is only the grow-by amount and does not change the
    // size.
    a.SetSize(2, 32);
    EXPECT_EQ(a.GetUpperBound(), 1);
    a.InsertAt(4, 7);  // past the end: the gap is filled with zeros
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[3], 0u);

    // Adding an element of the array itself survives the reallocation.
    CStringArray s;
    s.Add(L"first");
    // Each Add reads s[0] by reference while the array may reallocate, so the value must be copied
    // before the old storage goes; 101 elements result.
    for (int i = 0; i < 100; ++i) s.Add(s[0]);
    // Inserting three copies of s[50] at the front brings the count to 104, with "first" at both
    // ends.
    s.InsertAt(0, s[50], 3);
    EXPECT_EQ(s.GetSize(), 104);
    EXPECT_EQ(s[0], L"first");
    EXPECT_EQ(s[103], L"first");

    const struct {
        const char* name;
        std::function<void()> f;
    } bad[] = {
        {"GetAt -1", [&] { a.GetAt(-1); }},
        {"GetAt size", [&] { a.GetAt(a.GetSize()); }},
        {"operator[] size", [&] { a[a.GetSize()] = 1; }},
        {"SetAt size", [&] { a.SetAt(a.GetSize(), 1); }},
        {"RemoveAt past end", [&] { a.RemoveAt(a.GetSize() - 1, 2); }},
        {"RemoveAt -1", [&] { a.RemoveAt(-1); }},
        {"InsertAt -1", [&] { a.InsertAt(-1, 1); }},
        {"SetSize -1", [&] { a.SetSize(-1); }},
    };
    for (const auto& c : bad) EXPECT_EQ(InvalidArgThrown(c.f), 1) << c.name;
    // Every refused call must leave the array unchanged at the size 5 it had after the InsertAt
    // above.
    EXPECT_EQ(a.GetSize(), 5);
}

TEST(ArrayTest, GrowthFailureThrowsMemoryException) {
    CByteArray a;
    bool thrown = false;
    try {
        // A count of 2^62 bytes cannot be allocated; the test expects CMemoryException and the
        // array still empty.
        a.SetSize((INT_PTR)1 << 62);
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(a.GetSize(), 0);
}

struct CNode2 {
    int id;
};

TEST(ArrayTest, TypedPointerArrayHandsOutTheType) {
    CNode2 n1{1}, n2{2};
    // Element access hands back CNode2* directly, so no casts from void* are needed.
    CTypedPtrArray<CPtrArray, CNode2*> nodes;
    nodes.Add(&n1);
    nodes.InsertAt(0, &n2);
    EXPECT_EQ(nodes.GetCount(), 2);
    EXPECT_EQ(nodes[0]->id, 2);
    EXPECT_EQ(nodes.GetAt(1)->id, 1);
    nodes[1] = &n2;
    EXPECT_EQ(nodes.GetAt(1), &n2);
}

TEST(ListTest, PositionIterationInsertRemoveFind) {
    CStringList list;
    POSITION b = list.AddTail(L"b");
    list.AddHead(L"a");
    POSITION d = list.AddTail(L"d");
    list.InsertBefore(d, L"c");
    list.InsertAfter(d, L"e");
    // A null position means the list end: InsertBefore(nullptr) puts "<" at the head and
    // InsertAfter(nullptr) puts ">" at the tail, giving <abcde>.
    list.InsertBefore(nullptr, L"<");
    list.InsertAfter(nullptr, L">");
    auto items = [&] {
        std::wstring s;
        // GetNext returns the element at p and moves p to the following node, leaving it null
        // after the tail, which ends the loop.
        for (POSITION p = list.GetHeadPosition(); p;) s += list.GetNext(p).GetString();
        return s;
    };
    auto backwards = [&] {
        std::wstring s;
        for (POSITION p = list.GetTailPosition(); p;) s += list.GetPrev(p).GetString();
        return s;
    };
    EXPECT_EQ(items(), L"<abcde>");
    EXPECT_EQ(backwards(), L">edcba<");
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(list.GetAt(b), L"b");
    EXPECT_EQ(list.Find(L"d"), d);
    EXPECT_EQ(list.Find(L"z"), nullptr);
    EXPECT_EQ(list.Find(L"b", b), nullptr);  // searches after b only
    // FindIndex is zero-based: index 0 is "<", 1 is "a", 2 is "b"; 7 and -1 are out of range and
    // give null.
    EXPECT_EQ(list.FindIndex(2), b);
    EXPECT_EQ(list.FindIndex(7), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(b);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(items(), L"acde");
    EXPECT_EQ(backwards(), L"edca");
    EXPECT_EQ(list.RemoveHead(), L"a");
    EXPECT_EQ(list.RemoveTail(), L"e");
    list.SetAt(list.GetHeadPosition(), L"C");
    EXPECT_EQ(list.GetHead(), L"C");
    EXPECT_EQ(list.GetTail(), L"d");

    // Removing the element just returned by GetNext keeps the walk going.
    for (POSITION p = list.GetHeadPosition(); p;) {
        // The current position is saved before GetNext advances p, so freeing that node does not
        // touch the node p now points to.
        POSITION here = p;
        list.GetNext(p);
        list.RemoveAt(here);
    }
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    // On an empty list, head and tail access and removal at a null position throw
    // CInvalidArgException rather than returning a value.
    EXPECT_EQ(InvalidArgThrown([&] { list.GetHead(); }), 1);
    EXPECT_EQ(InvalidArgThrown([&] { list.RemoveTail(); }), 1);
    EXPECT_EQ(InvalidArgThrown([&] { list.RemoveAt(nullptr); }), 1);
    list.AddTail(L"again");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ListTest, TypedListAndListAppend) {
    CNode2 n[3] = {{1}, {2}, {3}};
    CTypedPtrList<CPtrList, CNode2*> a, b;
    a.AddTail(&n[0]);
    b.AddTail(&n[1]);
    b.AddTail(&n[2]);
    // Passing a list appends or prepends all of its elements: [1] becomes [1,2,3] and then
    // [2,3,1,2,3]. The pointers are shared, not owned; the nodes live on the stack.
    a.AddTail(&b);
    a.AddHead(&b);
    std::vector<int> ids;
    for (POSITION p = a.GetHeadPosition(); p;) ids.push_back(a.GetNext(p)->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 2, 3}));
    EXPECT_EQ(a.RemoveHead()->id, 2);
    EXPECT_EQ(a.GetTail()->id, 3);
}

TEST(MapTest, LookupSetRemoveAndIterate) {
    CMapStringToString map;
    // Sets 17 buckets while the map is still empty, so GetHashTableSize reports exactly that.
    map.InitHashTable(17);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    std::map<std::wstring, std::wstring> model;
    for (int i = 0; i < 200; ++i) {
        CString k, v;
        k.Format(L"key%d", i);
        v.Format(L"value%d", i * i);
        map.SetAt(k, v);
        model[k.str()] = v.str();
    }
    map[L"key7"] = L"changed";
    model[L"key7"] = L"changed";
    // Removes keys 0, 3, ..., 198, which is 67 of the 200, leaving 133; removing key0 again must
    // then fail.
    for (int i = 0; i < 200; i += 3) {
        CString k;
        k.Format(L"key%d", i);
        EXPECT_TRUE(map.RemoveKey(k));
        model.erase(k.str());
    }
    EXPECT_FALSE(map.RemoveKey(L"key0"));
    EXPECT_FALSE(map.RemoveKey(L"absent"));
    EXPECT_EQ(map.GetCount(), (INT_PTR)model.size());

    CString found;
    EXPECT_TRUE(map.Lookup(L"key7", found));
    EXPECT_EQ(found, L"changed");
    found = L"untouched";
    // A failed Lookup leaves the out value untouched, and keys compare case-sensitively, so KEY7
    // is not key7.
    EXPECT_FALSE(map.Lookup(L"key3", found));
    EXPECT_FALSE(map.Lookup(L"KEY7", found));
    EXPECT_EQ(found, L"untouched");

    // Iteration visits every entry once; the key is found by value, not by pointer.
    std::map<std::wstring, std::wstring> seen;
    for (POSITION p = map.GetStartPosition(); p;) {
        CString k, v;
        map.GetNextAssoc(p, k, v);
        // emplace reports false for a repeated key, catching an entry visited twice.
        EXPECT_TRUE(seen.emplace(k.str(), v.str()).second) << k.GetString();
    }
    EXPECT_EQ(seen, model);

    // Changing the bucket count keeps the entries.
    map.InitHashTable(3);
    EXPECT_EQ(map.GetCount(), (INT_PTR)model.size());
    EXPECT_TRUE(map.Lookup(L"key199", found));
    EXPECT_EQ(found, model[L"key199"]);

    // Removing the entry just returned keeps the walk going.
    INT_PTR visited = 0;
    for (POSITION p = map.GetStartPosition(); p;) {
        CString k, v;
        map.GetNextAssoc(p, k, v);
        map.RemoveKey(k);
        ++visited;
    }
    EXPECT_EQ(visited, (INT_PTR)model.size());
    EXPECT_TRUE(map.IsEmpty());
}

TEST(MapTest, PointerAndWordKeys) {
    int x, y;
    CMapPtrToPtr ptrs;
    ptrs[&x] = &y;
    ptrs.SetAt(&y, &x);
    void* got = nullptr;
    EXPECT_TRUE(ptrs.Lookup(&x, got));
    EXPECT_EQ(got, &y);
    EXPECT_FALSE(ptrs.Lookup(nullptr, got));

    CMapWordToPtr words;
    // w runs 0, 16, ..., 992, which is 63 keys; 993 was never added.
    for (WORD w = 0; w < 1000; w += 16) words[w] = &x;  // keys that differ only above bit 4
    EXPECT_EQ(words.GetCount(), 63);
    EXPECT_TRUE(words.Lookup(992, got));
    EXPECT_FALSE(words.Lookup(993, got));

    CMap<UINT, UINT, CString, LPCWSTR> ids;
    ids.SetAt(57616, L"recent");
    EXPECT_EQ(ids[57616], L"recent");
    // operator[] on a missing key inserts an empty CString, which is why the count becomes 2.
    EXPECT_TRUE(ids[1].IsEmpty());
    EXPECT_EQ(ids.GetCount(), 2);
    ids.RemoveAll();
    EXPECT_EQ(ids.GetCount(), 0);
    EXPECT_EQ(ids.GetStartPosition(), nullptr);
}

// Archived collections.

Bytes StoreObject(CObject& o) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    o.Serialize(ar);
    // Close flushes the archive's buffered bytes into the file; without it GetLength could fall
    // short.
    ar.Close();
    Bytes out((size_t)file.GetLength());
    file.SeekToBegin();
    // Read is skipped for an empty result, since out.data() may then be null.
    if (!out.empty()) file.Read(out.data(), (UINT)out.size());
    return out;
}

// Returns the archive exception cause, or -1 when the read succeeded.
int LoadObject(Bytes bytes, CObject& o) {
    // bytes is taken by value, so the memory file reads the helper's own copy.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        o.Serialize(ar);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

class CListTestItem : public CObject {
    // DECLARE_SERIAL and IMPLEMENT_SERIAL with schema 1 let CObList create these objects by class
    // on load; each item writes only its one-byte m_id.
    DECLARE_SERIAL(CListTestItem)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_id;
        else
            ar >> m_id;
    }
    BYTE m_id = 0;
};
IMPLEMENT_SERIAL(CListTestItem, CObject, 1)

TEST(CollectionArchiveTest, ObjectListForm) {
    // The two-byte count form holds up to 0xFFFE; a count of 0xFFFF uses the longer six-byte form
    // listed.
    const struct {
        int count;
        Bytes countBytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {3, {0x03, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CListTestItem>> items;
        CObList list;
        for (int i = 0; i < c.count; ++i) {
            items.push_back(std::make_unique<CListTestItem>());
            // ids wrap every 256 items; the read-back check compares against (BYTE)i for the same
            // reason.
            items.back()->m_id = (BYTE)i;
            list.AddTail(items.back().get());
        }
        Bytes got = StoreObject(list);
        ASSERT_GE(got.size(), c.countBytes.size());
        EXPECT_EQ(Bytes(got.begin(), got.begin() + c.countBytes.size()), c.countBytes) << c.count;
        if (c.count) {
            // The first object has the class record, the later ones the class reference.
            size_t first = c.countBytes.size();
            EXPECT_EQ(got[first], 0xFF);
            EXPECT_EQ(got[first + 1], 0xFF);
            // For count 3, first is 2, so second is 2 + 6 + 13 + 1 = 22: past the first object's
            // record with its class name and its one m_id byte.
            size_t second = first + 6 + strlen("CListTestItem") + 1;
            EXPECT_EQ(got[second], 0x01) << c.count;
            EXPECT_EQ(got[second + 1], 0x80) << c.count;
        }

        CObList back;
        EXPECT_EQ(LoadObject(got, back), -1) << c.count;
        ASSERT_EQ(back.GetCount(), c.count);
        int i = 0;
        for (POSITION p = back.GetHeadPosition(); p; ++i) {
            auto* item = static_cast<CListTestItem*>(back.GetNext(p));
            EXPECT_EQ(item->m_id, (BYTE)i);
            // Objects made during load belong to the caller, so each one is deleted here.
            delete item;
        }
    }

    // A count larger than the data: the objects that were there are kept, then the error.
    CObList partial;
    CListTestItem one;
    partial.AddTail(&one);
    Bytes got = StoreObject(partial);
    // Overwrites the low byte of the two-byte count, so the data claims 50 objects but holds only
    // one.
    got[0] = 50;
    CObList back;
    EXPECT_EQ(LoadObject(got, back), CArchiveException::endOfFile);
    EXPECT_EQ(back.GetCount(), 1);
    delete back.RemoveHead();
}

TEST(CollectionArchiveTest, ArraysListsAndMapsOfValues) {
    CDWordArray dwords;
    for (DWORD v : {5u, 6u, 0u, 0u, 0u}) dwords.Add(v);
    // Five DWORDs take a two-byte count plus four bytes each, low byte first: 2 + 20 = 22 bytes.
    EXPECT_EQ(StoreObject(dwords), (Bytes{5, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    CByteArray bytes;
    bytes.Add(1);
    bytes.Add(0xFE);
    EXPECT_EQ(StoreObject(bytes), (Bytes{2, 0, 1, 0xFE}));

    CStringArray strings;
    strings.Add(L"a");
    strings.Add(L"");
    Bytes stringBytes = StoreObject(strings);
    EXPECT_EQ(stringBytes, (Bytes{2, 0, 0xFF, 0xFE, 0xFF, 1, 'a', 0, 0xFF, 0xFE, 0xFF, 0}));
    CStringArray stringsBack;
    // The pre-filled "old" entry must not survive: the load replaces the contents, giving 2
    // elements, not 3.
    stringsBack.Add(L"old");
    EXPECT_EQ(LoadObject(stringBytes, stringsBack), -1);
    ASSERT_EQ(stringsBack.GetSize(), 2);
    EXPECT_EQ(stringsBack[0], L"a");

    CStringList names;
    names.AddTail(L"x");
    CStringList namesBack;
    EXPECT_EQ(LoadObject(StoreObject(names), namesBack), -1);
    EXPECT_EQ(namesBack.GetHead(), L"x");

    CMap<UINT, UINT, UINT, UINT> counts;
    counts[40001] = 3;
    // 40001 is 0x9C41, so the key appears low byte first as 0x41, 0x9C after the two-byte count of
    // 1, followed by the value 3 in four bytes.
    EXPECT_EQ(StoreObject(counts), (Bytes{1, 0, 0x41, 0x9C, 0, 0, 3, 0, 0, 0}));
    CMap<UINT, UINT, UINT, UINT> countsBack;
    EXPECT_EQ(LoadObject(StoreObject(counts), countsBack), -1);
    UINT c = 0;
    EXPECT_TRUE(countsBack.Lookup(40001, c));
    EXPECT_EQ(c, 3u);

    // A number array whose count claims far more than the data.
    CDWordArray damaged;
    EXPECT_EQ(LoadObject({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, damaged), CArchiveException::endOfFile);
    // Bounds how far the array may have grown before running out of data, so the claimed count is
    // not allocated in full up front.
    EXPECT_LE(damaged.GetSize(), 16384);

    // Pointer collections cannot be archived.
    CPtrArray ptrs;
    ptrs.Add(&c);
    bool unsupported = false;
    // Storing a CPtrArray must raise CNotSupportedException; StoreObject lets it pass through to
    // this handler.
    try {
        StoreObject(ptrs);
    } catch (CNotSupportedException* e) {
        unsupported = true;
        e->Delete();
    }
    EXPECT_TRUE(unsupported);
}

}  // namespace
