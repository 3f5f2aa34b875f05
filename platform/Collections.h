// Collections: arrays, doubly linked lists with POSITION iteration, and hash maps.
//
// An index outside an array or a null POSITION where an element is needed throws
// CInvalidArgException; running out of memory throws CMemoryException. Pointer
// collections never delete what they point to. The object, string and number collections
// archive themselves in the archive's collection form: the count (a word, or 0xFFFF and
// a 32-bit count), then each element (objects with their class records). Reading grows
// the collection element by element, so a damaged count ends in CArchiveException
// endOfFile, not in a huge allocation.
#pragma once
#include <windows.h>
#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"

#ifndef BEFORE_START_POSITION
// POSITION is an opaque pointer type; lists and maps cast their node pointers to it, and
// BEFORE_START_POSITION (the value -1) is refused wherever a position must name an element.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)
#endif

// Runs f, turning std::bad_alloc into CMemoryException.
template <class F>
decltype(auto) AfxGuardAlloc(F&& f) {
    // decltype(auto) keeps f's own return type, so NewNode and operator[] get the new pointer back
    // through the guard.
    try {
        return f();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

// One element in the archive: through its archive operators when it has them, as raw
// bytes when it is a plain value; pointers other than CObject* cannot be archived.
template <class T>
void AfxStoreElement(CArchive& ar, const T& v) {
    // The requires-expression is checked at compile time: CString, the number types and CObject*
    // take the operator, so object elements get their class records. A void* element finds only
    // the deleted const void* operator, so the expression fails and it reaches the exception
    // branch; a plain struct is written as its sizeof bytes.
    if constexpr (requires(CArchive & a, const T& x) { a << x; })
        ar << v;
    else if constexpr (std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
        ar.Write(&v, sizeof v);
    else
        AfxThrowNotSupportedException();
}

template <class T>
void AfxLoadElement(CArchive& ar, T& v) {
    // The loading mirror of AfxStoreElement; for a CObject* element the operator reads the record
    // and creates the object.
    if constexpr (requires(CArchive & a, T & x) { a >> x; })
        ar >> v;
    else if constexpr (std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>) {
        // A short raw read becomes endOfFile so it fails like the typed reads.
        if (ar.Read(&v, sizeof v) != sizeof v) AfxThrowArchiveException(CArchiveException::endOfFile);
    } else
        AfxThrowNotSupportedException();
}

// ---------------------------------------------------------------------------------------
// Arrays

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    bool IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
    // growBy is accepted for compatibility; the vector grows geometrically.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        (void)growBy;
        // Refused before the cast, which would turn a negative size into a huge size_t.
        if (newSize < 0) AfxThrowInvalidArgException();
        // resize value-initialises new elements: zero for numbers, null for pointers.
        AfxGuardAlloc([&] { m_data.resize((size_t)newSize); });
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    // Every indexed accessor, operator[] included, goes through Check and throws instead of
    // reading outside.
    const TYPE& GetAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE v) { m_data[Check(i)] = v; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Check(i)]; }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Grows the array (with default elements) when i is past the end.
    void SetAtGrow(INT_PTR i, ARG_TYPE v) {
        if (i < 0) AfxThrowInvalidArgException();
        if ((size_t)i >= m_data.size()) {
            // Copied before SetSize because growing may reallocate and leave v dangling, as in
            // a.SetAtGrow(10, a[0]).
            TYPE copy = v;  // v may refer into the array
            SetSize(i + 1);
            m_data[(size_t)i] = std::move(copy);
        } else {
            m_data[(size_t)i] = v;
        }
    }
    // The index returned is the old size, i.e. that of the new last element.
    INT_PTR Add(ARG_TYPE v) {
        AfxGuardAlloc([&] { m_data.push_back(v); });
        return (INT_PTR)m_data.size() - 1;
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& other) {
        INT_PTR first = GetSize();
        // Appending to itself copies first, since inserting a vector's own range into it while it
        // grows is not allowed.
        if (&other == this) {
            std::vector<TYPE> copy = m_data;
            AfxGuardAlloc([&] { m_data.insert(m_data.end(), copy.begin(), copy.end()); });
        } else {
            AfxGuardAlloc([&] { m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end()); });
        }
        return first;
    }
    void Copy(const CArray& other) {
        // Copying onto itself changes nothing.
        if (&other != this) AfxGuardAlloc([&] { m_data = other.m_data; });
    }
    // index may be the size (append) or beyond it (the gap gets default elements).
    void InsertAt(INT_PTR index, ARG_TYPE v, INT_PTR count = 1) {
        if (index < 0 || count < 0) AfxThrowInvalidArgException();
        if (count == 0) return;
        TYPE copy = v;  // v may refer into the array
        // For a gap, e.g. index 5 on a size-3 array: SetSize(5) adds two default elements at 3 and
        // 4, then count copies go in at 5.
        if ((size_t)index > m_data.size()) SetSize(index);
        AfxGuardAlloc([&] { m_data.insert(m_data.begin() + index, (size_t)count, copy); });
    }
    void InsertAt(INT_PTR start, const CArray* other) {
        // Unlike the other InsertAt, a start past the size is refused here.
        if (!other || start < 0 || (size_t)start > m_data.size()) AfxThrowInvalidArgException();
        // Copied first so other may be this array.
        std::vector<TYPE> copy = other->m_data;
        AfxGuardAlloc([&] { m_data.insert(m_data.begin() + start, copy.begin(), copy.end()); });
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        // The check covers the whole range; count 0 at index == size passes and removes nothing.
        if (index < 0 || count < 0 || (size_t)index + (size_t)count > m_data.size()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)m_data.size());
            // Arithmetic elements go out as one raw block of sizeof(TYPE) bytes each; everything
            // else goes element by element.
            if constexpr (std::is_arithmetic_v<TYPE>) {
                if (!m_data.empty()) ar.Write(m_data.data(), (UINT)(m_data.size() * sizeof(TYPE)));
            } else {
                for (const TYPE& v : m_data) AfxStoreElement(ar, v);
            }
            return;
        }
        // Reading replaces the contents.
        m_data.clear();
        DWORD count = ar.ReadCount();
        if constexpr (std::is_arithmetic_v<TYPE>) {
            // Growing by chunks of 16384 elements keeps the allocation close to the data that
            // actually arrived: a count of 40000 reads 16384, 16384 and 7232 elements, and a
            // damaged count of 0xFFFFFFFF fails at the first short chunk having allocated 16384.
            const DWORD chunk = 16384;
            for (DWORD done = 0; done < count;) {
                DWORD n = std::min(count - done, chunk);
                AfxGuardAlloc([&] { m_data.resize(done + n); });
                UINT bytes = (UINT)(n * sizeof(TYPE));
                if (ar.Read(m_data.data() + done, bytes) != bytes) {
                    // Drops the partly filled chunk so the array holds only fully read elements.
                    m_data.resize(done);
                    AfxThrowArchiveException(CArchiveException::endOfFile);
                }
                done += n;
            }
        } else {
            for (DWORD i = 0; i < count; ++i) {
                // Value-initialised so a failed read leaves a defined value; the array grows only
                // after the element was read.
                TYPE v{};
                AfxLoadElement(ar, v);
                Add(v);
            }
        }
    }

protected:
    // Negative indexes are caught before the size_t cast.
    size_t Check(INT_PTR i) const {
        if (i < 0 || (size_t)i >= m_data.size()) AfxThrowInvalidArgException();
        return (size_t)i;
    }
    std::vector<TYPE> m_data;
};

class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CStringArray : public CArray<CString, const CString&> {};

// A pointer array that hands out TYPE (a pointer type) instead of void* or CObject*.
template <class BASE, class TYPE>
class CTypedPtrArray : public BASE {
public:
    // The casts do not check what the pointers point at; the TYPE& forms reuse the stored slot as
    // a TYPE slot.
    TYPE GetAt(INT_PTR i) const { return (TYPE)BASE::GetAt(i); }
    TYPE& ElementAt(INT_PTR i) { return (TYPE&)BASE::ElementAt(i); }
    TYPE operator[](INT_PTR i) const { return (TYPE)BASE::GetAt(i); }
    TYPE& operator[](INT_PTR i) { return (TYPE&)BASE::ElementAt(i); }
    TYPE* GetData() { return (TYPE*)BASE::GetData(); }
    const TYPE* GetData() const { return (const TYPE*)BASE::GetData(); }
    void SetAt(INT_PTR i, TYPE v) { BASE::SetAt(i, v); }
    void SetAtGrow(INT_PTR i, TYPE v) { BASE::SetAtGrow(i, v); }
    INT_PTR Add(TYPE v) { return BASE::Add(v); }
    void InsertAt(INT_PTR i, TYPE v, INT_PTR count = 1) { BASE::InsertAt(i, v, count); }
};

// ---------------------------------------------------------------------------------------
// Lists

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // The head's pPrev and the tail's pNext are null; each node is allocated on its own.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // blockSize is accepted for compatibility; nodes are allocated one by one.
    explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // On an empty list the null head reaches Node, which throws instead of dereferencing it.
    TYPE& GetHead() { return Node(m_pHead)->data; }
    const TYPE& GetHead() const { return Node(m_pHead)->data; }
    TYPE& GetTail() { return Node(m_pTail)->data; }
    const TYPE& GetTail() const { return Node(m_pTail)->data; }
    TYPE RemoveHead() {
        CNode* n = Node(m_pHead);
        // Moved out before Unlink deletes the node.
        TYPE v = std::move(n->data);
        Unlink(n);
        return v;
    }
    TYPE RemoveTail() {
        CNode* n = Node(m_pTail);
        TYPE v = std::move(n->data);
        Unlink(n);
        return v;
    }
    POSITION AddHead(ARG_TYPE v) { return Link(NewNode(v), nullptr, m_pHead); }
    POSITION AddTail(ARG_TYPE v) { return Link(NewNode(v), m_pTail, nullptr); }
    void AddHead(const CList* other) {
        if (!other) return;
        // The snapshot makes adding a list to itself finish; walking it backwards with AddHead
        // keeps other's order at the front: this [x], other [a, b] gives [a, b, x].
        std::vector<TYPE> items = other->Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) AddHead(*it);
    }
    void AddTail(const CList* other) {
        if (!other) return;
        // The same snapshot means appending a list to itself doubles it once.
        for (TYPE& v : other->Items()) AddTail(v);
    }
    void RemoveAll() {
        // next is saved before the node is deleted.
        for (CNode* n = m_pHead; n;) {
            CNode* next = n->pNext;
            delete n;
            n = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pTail; }
    // Return the element at pos and move pos on (null after the last).
    TYPE& GetNext(POSITION& pos) {
        // After the tail pos becomes null, which ends a while (pos) loop; passing that null back
        // in throws.
        CNode* n = Node(pos);
        pos = (POSITION)n->pNext;
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        CNode* n = Node(pos);
        pos = (POSITION)n->pNext;
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        CNode* n = Node(pos);
        // Before the head pos becomes null.
        pos = (POSITION)n->pPrev;
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        CNode* n = Node(pos);
        pos = (POSITION)n->pPrev;
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return Node(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return Node(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE v) { Node(pos)->data = v; }
    void RemoveAt(POSITION pos) { Unlink(Node(pos)); }
    // A null position inserts at the head / the tail.
    POSITION InsertBefore(POSITION pos, ARG_TYPE v) {
        // Tested before Node, which would throw on the null.
        if (!pos) return AddHead(v);
        CNode* at = Node(pos);
        return Link(NewNode(v), at->pPrev, at);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE v) {
        if (!pos) return AddTail(v);
        CNode* at = Node(pos);
        return Link(NewNode(v), at, at->pNext);
    }
    // Searches from the head, or from after startAfter; null when not found.
    POSITION Find(ARG_TYPE v, POSITION startAfter = nullptr) const {
        // The element at startAfter is itself skipped; elements are compared with ==.
        CNode* n = startAfter ? Node(startAfter)->pNext : m_pHead;
        for (; n; n = n->pNext)
            if (n->data == v) return (POSITION)n;
        return nullptr;
    }
    // Null when index is outside the list.
    POSITION FindIndex(INT_PTR index) const {
        // Walks from the head, taking index steps.
        if (index < 0 || index >= m_nCount) return nullptr;
        CNode* n = m_pHead;
        while (index--) n = n->pNext;
        return (POSITION)n;
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Written from head to tail, so reading back keeps the order.
            ar.WriteCount((DWORD)m_nCount);
            for (CNode* n = m_pHead; n; n = n->pNext) AfxStoreElement(ar, n->data);
            return;
        }
        // Loading appends to what the list already holds; it does not clear it first.
        DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            TYPE v{};
            AfxLoadElement(ar, v);
            AddTail(v);
        }
    }

private:
    // A copy of the elements, so callers can change the list while using it.
    std::vector<TYPE> Items() const {
        std::vector<TYPE> items;
        for (CNode* n = m_pHead; n; n = n->pNext) AfxGuardAlloc([&] { items.push_back(n->data); });
        return items;
    }
    static CNode* Node(POSITION pos) {
        // Null and BEFORE_START_POSITION are refused; any other value is taken as a node pointer.
        if (!pos || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        return (CNode*)pos;
    }
    // Lets m_pHead and m_pTail go through the same check, so head and tail access on an empty list
    // throws.
    static CNode* Node(CNode* n) { return Node((POSITION)n); }
    static CNode* NewNode(ARG_TYPE v) {
        return AfxGuardAlloc([&] { return new CNode{nullptr, nullptr, v}; });
    }
    // Splices n between prev and next, which must be adjacent; a null prev makes n the head and a
    // null next makes it the tail.
    POSITION Link(CNode* n, CNode* prev, CNode* next) {
        n->pPrev = prev;
        n->pNext = next;
        (prev ? prev->pNext : m_pHead) = n;
        (next ? next->pPrev : m_pTail) = n;
        ++m_nCount;
        return (POSITION)n;
    }
    // Joins n's neighbours, updating head or tail when n was at an end, then frees n and its
    // element.
    void Unlink(CNode* n) {
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n->pNext;
        (n->pNext ? n->pNext->pPrev : m_pTail) = n->pPrev;
        --m_nCount;
        delete n;
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// A pointer list that hands out TYPE (a pointer type) instead of void* or CObject*.
template <class BASE, class TYPE>
class CTypedPtrList : public BASE {
public:
    using BASE::AddHead;
    using BASE::AddTail;
    using BASE::BASE;
    TYPE& GetHead() { return (TYPE&)BASE::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE::RemoveTail(); }
    TYPE& GetNext(POSITION& pos) { return (TYPE&)BASE::GetNext(pos); }
    TYPE GetNext(POSITION& pos) const { return (TYPE)BASE::GetNext(pos); }
    TYPE& GetPrev(POSITION& pos) { return (TYPE&)BASE::GetPrev(pos); }
    TYPE GetPrev(POSITION& pos) const { return (TYPE)BASE::GetPrev(pos); }
    TYPE& GetAt(POSITION pos) { return (TYPE&)BASE::GetAt(pos); }
    TYPE GetAt(POSITION pos) const { return (TYPE)BASE::GetAt(pos); }
    void SetAt(POSITION pos, TYPE v) { BASE::SetAt(pos, v); }
    POSITION AddHead(TYPE v) { return BASE::AddHead(v); }
    POSITION AddTail(TYPE v) { return BASE::AddTail(v); }
    POSITION InsertBefore(POSITION pos, TYPE v) { return BASE::InsertBefore(pos, v); }
    POSITION InsertAfter(POSITION pos, TYPE v) { return BASE::InsertAfter(pos, v); }
};

// ---------------------------------------------------------------------------------------
// Maps

// Hash values of keys. Integers and pointers drop their low four bits, which are mostly
// alignment; strings mix every code unit.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key) {
    // Pointers pass through ULONG_PTR, other keys through ULONGLONG; the shift drops four bits, so
    // WORD keys 0 to 15 all hash to 0 and share one chain.
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return (UINT)((ULONG_PTR)key >> 4);
    else
        return (UINT)((ULONGLONG)key >> 4);
}
UINT HashKey(LPCWSTR key);
// A CString hashes as its text, so a CString stored and an LPCWSTR looked up land in the same
// bucket.
inline UINT HashKey(const CString& key) {
    return HashKey(key.GetString());
}

// A chained hash table. Iteration visits the buckets in order and each chain from its
// newest entry; removing the entry GetNextAssoc just returned is safe.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
    // nHashValue is kept so redistribution and iteration need no rehashing and comparisons skip
    // keys whose hash differs.
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    // blockSize is accepted for compatibility; entries are allocated one by one.
    explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets (default 17); existing entries are redistributed.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
        (void)allocNow;
        // Zero is refused because the size divides every hash.
        if (hashSize == 0) AfxThrowInvalidArgException();
        // All allocation happens before any link is changed, so a CMemoryException leaves the map
        // as it was.
        std::vector<CAssoc*> entries;
        for (CAssoc* head : m_table)
            for (CAssoc* a = head; a; a = a->pNext) AfxGuardAlloc([&] { entries.push_back(a); });
        std::vector<CAssoc*> table;
        AfxGuardAlloc([&] { table.assign(hashSize, nullptr); });
        // Visiting the entries backwards and pushing each onto its chain's head keeps their
        // relative order: a chain c, b, a whose entries share a new bucket is visited a, b, c and
        // ends up c, b, a again.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            CAssoc* a = *it;
            UINT b = a->nHashValue % hashSize;
            a->pNext = table[b];
            table[b] = a;
        }
        m_table.swap(table);
        m_nHashTableSize = hashSize;
    }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        CAssoc* a = Find(key);
        if (!a) return FALSE;
        // The value is assigned out; the caller gets no reference into the map.
        value = a->value;
        return TRUE;
    }
    // The value for key, added (default-constructed) when missing.
    VALUE& operator[](ARG_KEY key) {
        if (CAssoc* a = Find(key)) return a->value;
        // The buckets are created at the first insertion, with 17 or the size InitHashTable last
        // set.
        if (m_table.empty()) InitHashTable(m_nHashTableSize);
        UINT hash = HashKey(key);
        // KEY(key) builds the stored key from the argument, e.g. a CString from an LPCWSTR.
        CAssoc* a = AfxGuardAlloc([&] { return new CAssoc{nullptr, hash, KEY(key), VALUE()}; });
        // New entries go to the head of their chain, which is why iteration sees the newest first.
        UINT b = hash % m_nHashTableSize;
        a->pNext = m_table[b];
        m_table[b] = a;
        ++m_nCount;
        return a->value;
    }
    // Through operator[], so an existing key has its value overwritten and no second entry is
    // made.
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty()) return FALSE;
        UINT hash = HashKey(key);
        // Walking the link pointers lets a chain head and an inner entry be unlinked the same way.
        for (CAssoc** link = &m_table[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
            if ((*link)->nHashValue == hash && (*link)->key == key) {
                CAssoc* a = *link;
                *link = a->pNext;
                delete a;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        // Buckets are emptied but the table keeps its size, so later insertions reuse it.
        for (CAssoc*& head : m_table) {
            for (CAssoc* a = head; a;) {
                CAssoc* next = a->pNext;
                delete a;
                a = next;
            }
            head = nullptr;
        }
        m_nCount = 0;
    }

    // Null when the map is empty.
    POSITION GetStartPosition() const { return (POSITION)FirstFrom(0); }
    // Gives the entry at pos and moves pos on (null after the last).
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        // The same checks as the list's positions.
        if (!pos || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        CAssoc* a = (CAssoc*)pos;
        key = a->key;
        value = a->value;
        // The next position is fixed before returning, so removing the entry just returned frees a
        // node pos no longer names. At a chain's end the search resumes after this entry's bucket:
        // with 17 buckets, hash 40 sits in bucket 6 and the search starts at 7.
        pos = (POSITION)(a->pNext ? a->pNext : FirstFrom(a->nHashValue % m_nHashTableSize + 1));
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Pairs go out in bucket order, key before value.
            ar.WriteCount((DWORD)m_nCount);
            for (CAssoc* head : m_table)
                for (CAssoc* a = head; a; a = a->pNext) {
                    AfxStoreElement(ar, a->key);
                    AfxStoreElement(ar, a->value);
                }
            return;
        }
        // Loading merges into the existing entries; a key read twice keeps the later value.
        DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            KEY key{};
            VALUE value{};
            AfxLoadElement(ar, key);
            AfxLoadElement(ar, value);
            SetAt(key, value);
        }
    }

private:
    CAssoc* Find(ARG_KEY key) const {
        // No table yet means nothing was ever inserted.
        if (m_table.empty()) return nullptr;
        UINT hash = HashKey(key);
        for (CAssoc* a = m_table[hash % m_nHashTableSize]; a; a = a->pNext)
            if (a->nHashValue == hash && a->key == key) return a;
        return nullptr;
    }
    // A start at or past the end, e.g. after the last bucket, yields null and ends iteration.
    CAssoc* FirstFrom(UINT bucket) const {
        for (UINT b = bucket; b < m_table.size(); ++b)
            if (m_table[b]) return m_table[b];
        return nullptr;
    }

    std::vector<CAssoc*> m_table;
    // Used as the divisor whenever the table exists, and as the size to create when it does not.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// Keys are stored as CString and passed in as LPCWSTR, which selects the string HashKey.
class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
public:
    using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};
class CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
public:
    using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};
// WORD keys use the integer HashKey.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};

// A pointer map that hands out VALUE (a pointer type) instead of void* or CObject*.
template <class BASE, class KEY, class VALUE>
class CTypedPtrMap : public BASE {
public:
    using BASE::BASE;
    BOOL Lookup(KEY key, VALUE& value) const {
        // raw has the base's value type (void* or CObject*), taken from what operator[] returns,
        // so the base Lookup gets exactly the VALUE& it expects.
        typename std::remove_reference_t<decltype(std::declval<BASE&>()[key])> raw{};
        if (!BASE::Lookup(key, raw)) return FALSE;
        value = (VALUE)raw;
        return TRUE;
    }
    // The stored slot is reused as a VALUE slot; the pointee is not checked.
    VALUE& operator[](KEY key) { return (VALUE&)BASE::operator[](key); }
    void SetAt(KEY key, VALUE value) { BASE::SetAt(key, value); }
    BOOL RemoveKey(KEY key) { return BASE::RemoveKey(key); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        // Same conversion as Lookup; pos moves on in the base map as usual.
        typename std::remove_reference_t<decltype(std::declval<BASE&>()[key])> raw{};
        BASE::GetNextAssoc(pos, key, raw);
        value = (VALUE)raw;
    }
};
