/*
 * Tests of the CArchive byte format, using the archivetest helpers Store, Load and LoadError to
 * write through a lambda, read bytes back and collect the cause of a thrown CArchiveException.
 * Strings use a length prefix that grows in steps: wide strings start with the mark FF FE FF.
 * Primitives are little-endian and pass through a buffer the archive fills and flushes itself, and
 * counts have their own word-or-dword form. Objects are written as class records and
 * back-references that share one index space, with a longer form once indexes outgrow a word.
 * g_liveItems counts live CArchiveTestItem objects, so reads that fail or finish can be checked
 * for leaks.
 */
#include "platform/Archive.h"
#include "platform/File.h"
#include <gtest/gtest.h>
#include "tests/support/ArchiveBytes.h"
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archivetest;

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies the UTF-16 units byte by byte, little-endian on Windows, giving the exact bytes expected
// after a wide header.
Bytes Units(const std::wstring& s) {
    Bytes out(s.size() * 2);
    memcpy(out.data(), s.data(), out.size());
    return out;
}

// Puts a non-ASCII character at every i % 7 == 3 among Latin letters, so a conversion that
// narrowed units would change the bytes.
std::wstring Text(size_t length) {
    std::wstring s(length, L'\0');
    for (size_t i = 0; i < length; ++i) s[i] = i % 7 == 3 ? L'板' : (wchar_t)(L'a' + i % 26);
    return s;
}

// After the mark, a length below 0xFF is one byte; otherwise a byte FF follows, then a word if the
// length is below 0xFFFE; otherwise the word FFFF follows, then a dword. For example, 0xFFFD
// becomes FF FD FF, while 0xFFFE already needs FF FF FF FE FF 00 00, since the word FE FF would
// read as the wide mark. 70000 is 0x11170, which is written 70 11 01 00.
TEST(ArchiveStringTest, WideFormByteForByte) {
    const struct {
        size_t length;
        Bytes header;
    } cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {1, {0xFF, 0xFE, 0xFF, 0x01}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::wstring text = Text(c.length);
        Bytes got = Store([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(got, Concat(c.header, Units(text))) << "length " << c.length;
        // back starts non-empty, so the read must replace the old text, not append to it.
        CString back = L"previous";
        Load(got, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back.str(), text) << "length " << c.length;
    }
    // A literal is written as a string, never as a pointer or a bool.
    EXPECT_EQ(Store([](CArchive& ar) { ar << L"ab"; }), (Bytes{0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0}));
}

// The narrow form has no mark: a byte length, FF plus a word (0x012C is 300), or FF FF FF plus a
// dword. The text is converted through the ANSI code page.
TEST(ArchiveStringTest, NarrowFormIsReadFromTheAnsiCodePage) {
    Bytes ansi(300);
    for (size_t i = 0; i < ansi.size(); ++i) ansi[i] = (BYTE)('A' + i % 26);
    ansi[5] = 0xE9;  // a non-ASCII byte, converted by the ANSI code page
    wchar_t converted = 0;
    // The expected character comes from the same code page, so the test holds whatever the
    // system's ANSI code page is.
    MultiByteToWideChar(CP_ACP, 0, (const char*)&ansi[5], 1, &converted, 1);
    auto expect = [&](size_t n) {
        std::wstring s;
        for (size_t i = 0; i < n; ++i) s += i == 5 ? converted : (wchar_t)ansi[i];
        return s;
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::wstring want;
    } cases[] = {
        {"empty", {0x00}, L""},
        {"short", Concat({0x06}, Bytes(ansi.begin(), ansi.begin() + 6)), expect(6)},
        {"word length", Concat({0xFF, 0x2C, 0x01}, ansi), expect(300)},
        {"dword length", Concat({0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0x00, 0x00}, ansi), expect(300)},
    };
    for (const auto& c : cases) {
        CString got;
        // The trailing 0x5A sentinel must be the next byte read, which proves the reader consumed
        // exactly its length prefix and text.
        Bytes bytes = Concat(c.bytes, {0x5A});
        BYTE after = 0;
        Load(bytes, [&](CArchive& ar) { ar >> got >> after; });
        EXPECT_EQ(got.str(), c.want) << c.name;
        EXPECT_EQ(after, 0x5A) << c.name << ": the reader consumed the wrong number of bytes";
    }
}

// Each input declares more than it holds, or stops inside the header, and must throw endOfFile
// rather than read past the data.
TEST(ArchiveStringTest, LengthBeyondTheDataFailsCleanly) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"wide byte length", {0xFF, 0xFE, 0xFF, 0x10, 'a', 0}},
        {"wide word length", {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x10, 'a', 0, 'b', 0}},
        {"wide dword length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"wide huge length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"narrow dword length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y'}},
        {"odd byte of a unit", {0xFF, 0xFE, 0xFF, 0x01, 'a'}},
        {"length cut short", {0xFF, 0xFE, 0xFF, 0xFF, 0x00}},
        {"mark only", {0xFF, 0xFE, 0xFF}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        CString s = L"kept";
        EXPECT_EQ(LoadError(c.bytes, [&](CArchive& ar) { ar >> s; }), CArchiveException::endOfFile) << c.name;
    }
    // The wide mark inside a wide length is no valid length.
    EXPECT_EQ(LoadError({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0},
                        [](CArchive& ar) {
                            CString s;
                            ar >> s;
                        }),
              CArchiveException::genericException);
}

// One primitive: how it is written, its bytes, and a reader that checks the value.
struct Primitive {
    const char* name;
    std::function<void(CArchive&)> write;
    Bytes bytes;
    std::function<void(CArchive&)> read;
};

// Builds a case whose writer and reader both capture the value; the reader starts from a
// value-initialised T, so a read that changes nothing fails unless the value is the default.
template <class T>
Primitive Case(const char* name, T value, Bytes bytes) {
    return {name, [value](CArchive& ar) { ar << value; }, std::move(bytes),
            [value, name](CArchive& ar) {
                T got{};
                ar >> got;
                EXPECT_EQ(got, value) << name;
            }};
}

// Values are chosen so every byte shows its position: -100000 is 0xFFFE7960, 1.5f is 0x3FC00000
// and -0.25 is 0xBFD0000000000000, each written lowest byte first. wchar_t takes 2 bytes and bool
// 1 byte.
std::vector<Primitive> Primitives() {
    return {
        Case<BYTE>("BYTE", 0xAB, {0xAB}),
        Case<char>("char", 'z', {'z'}),
        Case<WORD>("WORD", 0xBEEF, {0xEF, 0xBE}),
        Case<short>("short", -2, {0xFE, 0xFF}),
        Case<wchar_t>("wchar_t", L'板', {0x7F, 0x67}),
        Case<DWORD>("DWORD", 0x12345678, {0x78, 0x56, 0x34, 0x12}),
        Case<int>("int", -100000, {0x60, 0x79, 0xFE, 0xFF}),
        Case<LONG>("LONG", 0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}),
        Case<unsigned int>("unsigned int", 0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF}),
        Case<LONGLONG>("LONGLONG", -2LL, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Case<ULONGLONG>("ULONGLONG", 0x0102030405060708ULL, {8, 7, 6, 5, 4, 3, 2, 1}),
        Case<float>("float", 1.5f, {0x00, 0x00, 0xC0, 0x3F}),
        Case<double>("double", -0.25, {0, 0, 0, 0, 0, 0, 0xD0, 0xBF}),
        Case<bool>("bool", true, {0x01}),
        Case<CString>("CString", CString(L"Ab"), {0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'b', 0}),
    };
}

TEST(ArchivePrimitiveTest, RoundTripsLittleEndian) {
    for (const auto& p : Primitives()) {
        Bytes got = Store(p.write);
        EXPECT_EQ(got, p.bytes) << p.name;
        Load(got, p.read);
    }
    // All of them in a row, across buffer refills (a 4096-byte buffer, written 300 times).
    auto all = Primitives();
    Bytes row = Store([&](CArchive& ar) {
        for (int i = 0; i < 300; ++i)
            for (const auto& p : all) p.write(ar);
    });
    Load(row, [&](CArchive& ar) {
        for (int i = 0; i < 300; ++i)
            for (const auto& p : all) p.read(ar);
        BYTE extra;
        // A raw Read after the last value returns 0, so the 300 rounds left no extra bytes.
        EXPECT_EQ(ar.Read(&extra, 1), 0u);
    });
}

// GetBytesLeft counts what the buffer still holds plus what the file has not yet given; reading
// one byte leaves 9999, even though most of the data was pulled into the buffer. After Close, and
// in a storing archive, it is 0.
TEST(ArchivePrimitiveTest, BytesLeftCountsTheBufferedAndTheUnreadWithoutMoving) {
    Bytes data(10000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (BYTE)i;
    CMemFile file(data.data(), (UINT)data.size());
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.GetBytesLeft(), 10000u);
    BYTE b = 0;
    ar >> b;
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ar.GetBytesLeft(), 9999u);  // most of them buffered by now
    INT32 i = 0;
    ar >> i;
    EXPECT_EQ(ar.GetBytesLeft(), 9995u);
    ar >> b;
    EXPECT_EQ(b, 5) << "asking did not move the reading position";
    Bytes rest(9994);
    ar.Read(rest.data(), (UINT)rest.size());
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    ar.Close();
    EXPECT_EQ(ar.GetBytesLeft(), 0u);

    CMemFile out;
    CArchive store(&out, CArchive::store);
    store << (INT32)7;
    EXPECT_EQ(store.GetBytesLeft(), 0u);
    store.Close();
}

// Every cut from 0 bytes up to one short of the full encoding must throw endOfFile, including cuts
// inside the CString header and its text.
TEST(ArchivePrimitiveTest, ShortReadThrowsEndOfFile) {
    for (const auto& p : Primitives()) {
        for (size_t keep = 0; keep < p.bytes.size(); ++keep) {
            Bytes cut(p.bytes.begin(), p.bytes.begin() + keep);
            EXPECT_EQ(LoadError(cut, p.read), CArchiveException::endOfFile) << p.name << " cut to " << keep;
        }
    }
}

// A raw Write of 10000 bytes lands between the buffered values in order. A raw Read never throws:
// it returns 1, then the 10001 bytes left of 20000 asked for, then 0.
TEST(ArchiveTest, RawReadReturnsWhatIsThereAndLargeWritesKeepOrder) {
    Bytes big(10000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = (BYTE)(i * 7);
    Bytes got = Store([&](CArchive& ar) {
        ar << (BYTE)1 << (BYTE)2;
        ar.Write(big.data(), (UINT)big.size());
        ar << (BYTE)3;
    });
    ASSERT_EQ(got.size(), big.size() + 3);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), got.begin() + 2));
    EXPECT_EQ(got.back(), 3);
    Load(got, [&](CArchive& ar) {
        Bytes back(20000);
        EXPECT_EQ(ar.Read(back.data(), 1), 1u);
        EXPECT_EQ(ar.Read(back.data(), (UINT)back.size()), big.size() + 2);
        EXPECT_EQ(ar.Read(back.data(), 10), 0u);
    });
}

// A storing archive keeps values in its buffer until it is destroyed; Abort drops the buffered 4
// bytes, so the file stays at 12. A loading archive reads ahead, but Close moves the file back to
// the logical position, 4 after one DWORD.
TEST(ArchiveTest, ModeErrorsAndCloseAndAbort) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_FALSE(ar.IsLoading());
        EXPECT_EQ(ar.GetFile(), &file);
        int v;
        try {
            ar >> v;
            ADD_FAILURE() << "read from a storing archive";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
            e->Delete();
        }
        ar << (DWORD)1 << (DWORD)2 << (DWORD)3;
        EXPECT_EQ(file.GetLength(), 0u);  // still buffered
    }                                     // flushed by the destructor
    EXPECT_EQ(file.GetLength(), 12u);

    {
        CArchive ar(&file, CArchive::store);
        ar << (DWORD)4;
        ar.Abort();
    }
    EXPECT_EQ(file.GetLength(), 12u);

    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        DWORD v = 0;
        ar >> v;
        EXPECT_EQ(v, 1u);
        try {
            ar << v;
            ADD_FAILURE() << "write to a loading archive";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
            e->Delete();
        }
        ar.Close();
        EXPECT_EQ(ar.GetFile(), nullptr);
    }
    // The loading archive read ahead, but closing it put the file back after the first value.
    EXPECT_EQ(file.GetPosition(), 4u);
}

// A count below 0xFFFF is one word; from 0xFFFF up it is the word FFFF plus a dword. Unlike a
// string length, 0xFFFE still fits a word.
TEST(ArchiveTest, CountForm) {
    const struct {
        DWORD count;
        Bytes bytes;
    } cases[] = {
        {0, {0, 0}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        Bytes got = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(got, c.bytes) << c.count;
        DWORD back = 0;
        Load(got, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(back, c.count);
    }
}

// WriteString adds no newline and writes the units as they are, so the byte-order mark comes out
// as FF FE. ReadString splits at \n and drops a \r before it. The mark stays part of the first
// line, \n\n gives an empty line, and the last line needs no newline; the next call then returns
// FALSE.
TEST(ArchiveTest, TextLines) {
    Bytes got = Store([](CArchive& ar) {
        ar.WriteString(L"\xFEFF<html>\n");
        ar.WriteString(L"line two\r\n\nlast");
    });
    EXPECT_EQ(got.size(), (wcslen(L"\xFEFF<html>\n") + wcslen(L"line two\r\n\nlast")) * 2);
    EXPECT_EQ(got[0], 0xFF);
    EXPECT_EQ(got[1], 0xFE);
    Load(got, [](CArchive& ar) {
        CString line;
        const wchar_t* want[] = {L"\xFEFF<html>", L"line two", L"", L"last"};
        for (const wchar_t* w : want) {
            EXPECT_TRUE(ar.ReadString(line));
            EXPECT_EQ(line, w);
        }
        EXPECT_FALSE(ar.ReadString(line));
    });
}

// Objects written with class records.

int g_liveItems = 0;

// The constructors and the destructor adjust g_liveItems, so any object created by a read and not
// deleted shows up as a changed count.
class CArchiveTestItem : public CObject {
    DECLARE_SERIAL(CArchiveTestItem)
public:
    CArchiveTestItem() { ++g_liveItems; }
    explicit CArchiveTestItem(int v) : m_value(v) { ++g_liveItems; }
    ~CArchiveTestItem() override { --g_liveItems; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    int m_value = 0;
};

class CArchiveTestOther : public CObject {
    DECLARE_SERIAL(CArchiveTestOther)
public:
    void Serialize(CArchive& ar) override {
        // Records the schema seen while loading, so a test can check which schema reached
        // Serialize.
        m_schemaSeen = ar.IsLoading() ? ar.GetObjectSchema() : 0;
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    CString m_text;
    UINT m_schemaSeen = 0;
};

class CArchiveTestPlain : public CObject {
    DECLARE_DYNCREATE(CArchiveTestPlain)
};

IMPLEMENT_SERIAL(CArchiveTestItem, CObject, 1)
IMPLEMENT_SERIAL(CArchiveTestOther, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CArchiveTestPlain, CObject)

const Bytes kItemRecord = {0xFF, 0xFF, 0x01, 0x00, 16,  0x00, 'C', 'A', 'r', 'c', 'h',
                           'i',  'v',  'e',  'T',  'e', 's',  't', 'I', 't', 'e', 'm'};

// The class record takes index 1, a takes 2 and b takes 3. b's class is then written as 0x8001,
// the class flag 0x8000 on index 1; the second a is the word 2, and null is 0. Reading back gives
// the same object for both references to a.
TEST(ArchiveObjectTest, ClassRecordsAndReferencesByteForByte) {
    CArchiveTestItem a(0x11), b(0x22);
    Bytes got = Store([&](CArchive& ar) {
        ar << &a << &b << &a;
        ar << (CObject*)nullptr;
    });
    Bytes want = kItemRecord;
    want = Concat(want, {0x11, 0, 0, 0});              // a: class index 1, object index 2
    want = Concat(want, {0x01, 0x80, 0x22, 0, 0, 0});  // b: class reference, object index 3
    want = Concat(want, {0x02, 0x00});                 // a again
    want = Concat(want, {0x00, 0x00});                 // null
    EXPECT_EQ(got, want);

    int before = g_liveItems;
    Load(got, [&](CArchive& ar) {
        CObject *ra, *rb, *ra2, *rn;
        ar >> ra >> rb >> ra2 >> rn;
        ASSERT_NE(ra, nullptr);
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(ra->GetRuntimeClass(), RUNTIME_CLASS(CArchiveTestItem));
        EXPECT_EQ(static_cast<CArchiveTestItem*>(ra)->m_value, 0x11);
        EXPECT_EQ(static_cast<CArchiveTestItem*>(rb)->m_value, 0x22);
        EXPECT_EQ(ra2, ra);
        EXPECT_EQ(rn, nullptr);
        delete ra;
        delete rb;
    });
    EXPECT_EQ(g_liveItems, before);

    // The typed reader of DECLARE_SERIAL.
    Load(got, [&](CArchive& ar) {
        CArchiveTestItem* typed = nullptr;
        ar >> typed;
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->m_value, 0x11);
        delete typed;
    });
}

// The versionable flag is not written: the schema word is 2. Changing it to 1 is accepted, and
// GetObjectSchema reports 1 inside Serialize.
TEST(ArchiveObjectTest, VersionableSchemaReachesSerialize) {
    CArchiveTestOther other;
    other.m_text = L"x";
    Bytes got = Store([&](CArchive& ar) { ar.WriteObject(&other); });
    Bytes record = {0xFF, 0xFF, 0x02, 0x00, 17, 0x00};
    for (char ch : std::string("CArchiveTestOther")) record.push_back((BYTE)ch);
    EXPECT_EQ(got, Concat(record, {0xFF, 0xFE, 0xFF, 0x01, 'x', 0}));

    // An older schema is accepted by a versionable class, which sees it.
    got[2] = 0x01;
    Load(got, [](CArchive& ar) {
        std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CArchiveTestOther)));
        auto* read = static_cast<CArchiveTestOther*>(o.get());
        EXPECT_EQ(read->m_schemaSeen, 1u);
        EXPECT_EQ(read->m_text, L"x");
    });
}

// WriteClass followed by Serialize gives the same bytes as writing the object. A second
// SerializeClass for the same class writes only the reference 0x8001. GetObjectSchema gives the
// schema once and then (UINT)-1.
TEST(ArchiveObjectTest, WriteClassThenSerializeLikeADragSource) {
    CArchiveTestItem item(5);
    Bytes got = Store([&](CArchive& ar) {
        ar.WriteClass(item.GetRuntimeClass());
        item.Serialize(ar);
    });
    EXPECT_EQ(got, Concat(kItemRecord, {5, 0, 0, 0}));
    Load(got, [](CArchive& ar) {
        UINT schema = 0;
        CRuntimeClass* cls = ar.ReadClass(RUNTIME_CLASS(CObject), &schema);
        ASSERT_EQ(cls, RUNTIME_CLASS(CArchiveTestItem));
        EXPECT_EQ(schema, 1u);
        std::unique_ptr<CObject> o(cls->CreateObject());
        o->Serialize(ar);
        EXPECT_EQ(static_cast<CArchiveTestItem*>(o.get())->m_value, 5);
    });
    Bytes stored = Store([&](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
    });
    EXPECT_EQ(stored, Concat(kItemRecord, {0x01, 0x80}));
    Load(stored, [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
        EXPECT_EQ(ar.GetObjectSchema(), 1u);
        EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestItem));
    });
}

TEST(ArchiveObjectTest, DamagedRecordsThrowWithACause) {
    // Builds a class record with the given schema and name, with both words little-endian.
    auto withName = [](WORD schema, const std::string& name) {
        Bytes b = {0xFF, 0xFF, (BYTE)schema, (BYTE)(schema >> 8), (BYTE)name.size(), (BYTE)(name.size() >> 8)};
        for (char ch : name) b.push_back((BYTE)ch);
        return b;
    };
    auto readAny = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
    auto readOther = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArchiveTestOther)); };
    const struct {
        const char* name;
        Bytes bytes;
        std::function<void(CArchive&)> read;
        int cause;
    } cases[] = {
        {"unknown class", Concat(withName(1, "CNoSuchClass"), {0, 0, 0, 0}), readAny, CArchiveException::badClass},
        {"class without serialisation", withName(0xFFFF, "CArchiveTestPlain"), readAny, CArchiveException::badClass},
        {"wrong schema", Concat(withName(2, "CArchiveTestItem"), {0, 0, 0, 0}), readAny, CArchiveException::badSchema},
        {"unexpected class", Concat(kItemRecord, {0, 0, 0, 0}), readOther, CArchiveException::badClass},
        {"empty name", withName(1, ""), readAny, CArchiveException::badClass},
        {"name too long", Concat(withName(1, std::string(64, 'C')), {}), readAny, CArchiveException::badClass},
        {"name cut short", {0xFF, 0xFF, 1, 0, 16, 0, 'C', 'A'}, readAny, CArchiveException::endOfFile},
        {"object reference to nothing", {0x05, 0x00}, readAny, CArchiveException::badIndex},
        {"class reference to nothing", {0x01, 0x80}, readAny, CArchiveException::badIndex},
        {"class reference to an object", Concat(Concat(kItemRecord, {1, 0, 0, 0}), {0x02, 0x80}),
         [](CArchive& ar) {
             std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
             delete ar.ReadObject(nullptr);
         },
         CArchiveException::badIndex},
        {"object reference to a class", Concat(Concat(kItemRecord, {1, 0, 0, 0}), {0x01, 0x00}),
         [](CArchive& ar) {
             std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
             ar.ReadObject(nullptr);
         },
         CArchiveException::badIndex},
        {"big reference to nothing", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, readAny, CArchiveException::badIndex},
        {"object data cut short", Concat(kItemRecord, {1, 0}), readAny, CArchiveException::endOfFile},
        {"class expected, object found",
         {0x00, 0x00},
         [](CArchive& ar) { ar.ReadClass(); },
         CArchiveException::badIndex},
    };
    int before = g_liveItems;
    for (const auto& c : cases) EXPECT_EQ(LoadError(c.bytes, c.read), c.cause) << c.name;
    // An object whose Serialize failed was deleted, not leaked.
    EXPECT_EQ(g_liveItems, before);

    CArchiveTestPlain plain;
    int cause = -1;
    try {
        // A class declared only with DECLARE_DYNCREATE cannot be written, and storing it throws
        // badClass.
        Store([&](CArchive& ar) { ar << &plain; });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::badClass);
}

// The items take indexes 2 to 0x8001. o1 brings a new class record at 0x8002 and takes 0x8003, so
// o2's class reference is the escape FF 7F plus the dword 0x80008002, followed by its empty string
// FF FE FF 00, 10 bytes in all. Of the object references, index 0x7FFE is written FE 7F, while
// 0x7FFF and 0x8001 need the escape plus a dword, giving 2 + 6 + 6 = 14 bytes.
TEST(ArchiveObjectTest, IndexesPast0x7FFEUseTheLongForm) {
    // Class 1, items 2..0x8001, then a new class at 0x8002 and its second object.
    std::vector<std::unique_ptr<CArchiveTestItem>> items;
    for (int i = 0; i < 0x8000; ++i) items.push_back(std::make_unique<CArchiveTestItem>(i));
    CArchiveTestOther o1, o2;
    Bytes got = Store([&](CArchive& ar) {
        for (auto& item : items) ar << item.get();
        ar << &o1 << &o2;
        ar << items[0x7FFC].get() << items[0x7FFD].get() << items.back().get();
    });
    // o2 (before the 14 bytes of references): long class reference 0x80008002, empty string.
    size_t o2At = got.size() - 14 - 10;
    const Bytes o2Want = {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80, 0xFF, 0xFE, 0xFF, 0x00};
    EXPECT_EQ(Bytes(got.begin() + o2At, got.begin() + o2At + 10), o2Want);
    // Object references: index 0x7FFE still fits a word, 0x7FFF and above do not.
    const Bytes refsWant = {0xFE, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00, 0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00};
    EXPECT_EQ(Bytes(got.end() - 14, got.end()), refsWant);

    int before = g_liveItems;
    Load(got, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> read;
        for (int i = 0; i < 0x8000; ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
        std::unique_ptr<CObject> r1(ar.ReadObject(nullptr)), r2(ar.ReadObject(nullptr));
        EXPECT_TRUE(r2->IsKindOf(RUNTIME_CLASS(CArchiveTestOther)));
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFC].get());
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFD].get());
        EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
        // The last item was built with i = 0x7FFF, so its value shows the long reference reached
        // the right object.
        EXPECT_EQ(static_cast<CArchiveTestItem*>(read.back().get())->m_value, 0x7FFF);
    });
    EXPECT_EQ(g_liveItems, before);
}

}  // namespace
