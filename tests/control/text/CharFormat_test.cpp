/*
 * Checks the character and paragraph format records and the format list by writing them with
 * StoredBytes, comparing the bytes with records built field by field in RecordBuilder, and reading
 * them back with LoadFromBytes, which answers how many bytes a load used. CCharFormat::Load picks
 * its layout from both the record version and the document's file version: version 1 with file
 * version 3 reads an older layout that carries a second face and trailing fields, while version 2
 * with file version 3 reads the current one. CCharFormatList keeps one entry per equal format,
 * compared without the second face, except when loading those older version-1 documents.
 */
#include <gtest/gtest.h>

#include "control/base/CharFormat.h"
#include "control/text/CharFormatList.h"
#include "control/base/ParaFormat.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

// Builds a format from the fields the tests vary; every other field keeps its default, so two
// calls with the same arguments compare equal.
CCharFormat Format(const wchar_t* face, int16_t size, uint8_t bold = 0, uint32_t colour = kAutoColour) {
    CCharFormat f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    f.colour = colour;
    return f;
}

TEST(CharFormat, DefaultsAndEqualityIgnoreTheSecondFace) {
    CCharFormat f;
    EXPECT_EQ(f.face, CString(L"Times New Roman"));
    EXPECT_TRUE(f.secondFace.IsEmpty());
    EXPECT_EQ(f.size, 210);
    EXPECT_EQ(f.letterItalic | f.bold | f.italic | f.underline, 0);
    EXPECT_EQ(f.colour, 0x80000001u);

    CCharFormat g = f;
    g.secondFace = L"Arial";
    // The second face is left out of equality, so a copy differing only there still equals the
    // original.
    EXPECT_TRUE(f == g);
    // Every other field takes part, the face case-sensitively.
    struct Change {
        const char* what;
        void (*apply)(CCharFormat&);
    } changes[] = {
        {"face case", [](CCharFormat& x) { x.face = L"times new roman"; }},
        {"size", [](CCharFormat& x) { x.size = 211; }},
        {"letter italic", [](CCharFormat& x) { x.letterItalic = 1; }},
        {"bold", [](CCharFormat& x) { x.bold = 1; }},
        {"italic", [](CCharFormat& x) { x.italic = 1; }},
        {"underline", [](CCharFormat& x) { x.underline = kUnderlineDots; }},
        {"colour", [](CCharFormat& x) { x.colour = 0x0000FF; }},
    };
    // Each change is applied to a fresh copy of the defaults, so a failure names the one field
    // that equality missed.
    for (const Change& c : changes) {
        CCharFormat h = f;
        c.apply(h);
        EXPECT_TRUE(f != h) << c.what;
        EXPECT_FALSE(f == h) << c.what;
    }
}

// Sets every field away from its default; the second face is set too, though the record checked
// below holds only one string, which is why it is compared separately after loading.
CCharFormat Sample() {
    CCharFormat f;
    f.face = L"SimSun";
    f.secondFace = L"Arial";
    f.size = 420;
    f.letterItalic = 1;
    f.bold = 1;
    f.italic = 0;
    f.underline = kUnderlineDouble;
    f.colour = 0x00123456;
    return f;
}

// Record: face, i16 size, four bytes, i32 colour; version 1 adds eight zero i32.
TEST(CharFormat, RecordByVersion) {
    RecordBuilder common;
    // The four bytes are letter italic, bold, italic and underline, so Sample's kUnderlineDouble
    // is written as 2.
    common.str(L"SimSun").i16(420).u8(1).u8(1).u8(0).u8(2).u32(0x00123456);
    for (int version : {1, 2, 3, 5}) {
        SCOPED_TRACE(version);
        RecordBuilder want = common;
        if (version == 1)
            for (int i = 0; i < 8; ++i) want.i32(0);
        Bytes got = StoredBytes([&](CArchive& ar) { Sample().Store(ar, version); });
        EXPECT_EQ(got, want.bytes);
        // A mode-1 record is the face string plus 42 bytes.
        size_t faceBytes = 4 + 2 * 6;
        // The face counts as four bytes plus two for each of the six characters of SimSun, 16 in
        // all; version 1 then adds 2 for size, 4 flag bytes, 4 for colour and 32 of zeros, 42,
        // while the other versions stop at 10.
        EXPECT_EQ(got.size(), faceBytes + (version == 1 ? 42u : 10u));

        CCharFormat back;
        // A second face set before loading survives, because the current layout has no second face
        // to read into it.
        back.secondFace = L"kept";
        // File version 4 selects the current layout for each of the record versions tried here.
        size_t used = LoadFromBytes(got, [&](CArchive& ar) { back.Load(ar, version, 4); });
        EXPECT_EQ(used, got.size());
        EXPECT_TRUE(back == Sample());
        EXPECT_EQ(back.secondFace, CString(L"kept"));
    }
}

TEST(CharFormat, OlderDocumentLayoutInVersionOneOnly) {
    RecordBuilder old;
    // Older layout: face, second face, size, the four format bytes (0, 1, 1, 3), then colour; the
    // three bytes and five integers after it are not checked, only that the whole record is
    // consumed.
    old.str(L"SimSun").str(L"Arial").i16(300).u8(0).u8(1).u8(1).u8(3).u32(0xFF);
    old.u8(9).u8(9).u8(9);
    for (int i = 0; i < 5; ++i) old.i32(77);
    CCharFormat f;
    size_t used = LoadFromBytes(old.bytes, [&](CArchive& ar) { f.Load(ar, 1, 3); });
    EXPECT_EQ(used, old.bytes.size());
    EXPECT_EQ(f.face, CString(L"SimSun"));
    EXPECT_EQ(f.secondFace, CString(L"Arial"));
    EXPECT_EQ(f.size, 300);
    EXPECT_EQ(f.bold, 1);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.underline, 3);
    EXPECT_EQ(f.colour, 0xFFu);

    // Undo snapshots of an old document are written by this system: current layout.
    Bytes current = StoredBytes([](CArchive& ar) { Sample().Store(ar, 2); });
    CCharFormat g;
    // Record version 2 with file version 3 reads the current layout, so the older one depends on
    // record version 1 as well as file version 3.
    EXPECT_EQ(LoadFromBytes(current, [&](CArchive& ar) { g.Load(ar, 2, 3); }), current.size());
    EXPECT_TRUE(g == Sample());
}

TEST(CharFormat, ShortRecordThrowsEndOfFile) {
    Bytes full = StoredBytes([](CArchive& ar) { Sample().Store(ar, 1); });
    // One byte short of a version-1 record, so the last zero integer is incomplete.
    Bytes cut(full.begin(), full.end() - 1);
    CCharFormat f;
    bool threw = false;
    try {
        LoadFromBytes(cut, [&](CArchive& ar) { f.Load(ar, 1, 4); });
    } catch (CException* e) {
        threw = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

// Load's document overload reads the file version from this type through GetFileVersion.
struct FormatFakeDoc {
    int version;
    int GetFileVersion() const { return version; }
};

TEST(CharFormat, LoadTakesTheOwnerDocumentsFileVersion) {
    RecordBuilder old;
    // Older layout with empty fields; reading the second face back as B shows that file version 3
    // was taken from the document.
    old.str(L"A").str(L"B").i16(1).u8(0).u8(0).u8(0).u8(0).i32(0).u8(0).u8(0).u8(0);
    for (int i = 0; i < 5; ++i) old.i32(0);
    FormatFakeDoc v3{3};
    CCharFormat f;
    EXPECT_EQ(LoadFromBytes(old.bytes, [&](CArchive& ar) { f.Load(ar, 1, &v3); }), old.bytes.size());
    EXPECT_EQ(f.secondFace, CString(L"B"));
}

TEST(ParaFormat, DefaultsAndFourteenByteRecordInEveryVersion) {
    CParaFormat zero;
    EXPECT_EQ(zero.alignment, kAlignInherit);
    EXPECT_EQ(zero.lineSpacing, 0);
    EXPECT_EQ(zero.firstIndent, 0);
    EXPECT_EQ(zero.leftIndent, 0);
    EXPECT_EQ(zero.rightIndent, 0);

    CParaFormat p;
    p.alignment = kAlignJustify;
    p.lineSpacing = 9;  // out of range values are kept as they are
    p.firstIndent = -420;
    p.leftIndent = 840;
    p.rightIndent = 70000;
    RecordBuilder want;
    // Alignment and line spacing as single bytes, then the three indents as 32-bit integers: 1 + 1
    // + 12 = 14 bytes, kAlignJustify written as 4, and no version changes the layout.
    want.u8(4).u8(9).i32(-420).i32(840).i32(70000);
    for (int version : {1, 2, 3, 5}) {
        Bytes got = StoredBytes([&](CArchive& ar) { p.Store(ar, version); });
        EXPECT_EQ(got, want.bytes) << version;
        CParaFormat back;
        EXPECT_EQ(LoadFromBytes(got, [&](CArchive& ar) { back.Load(ar, version); }), 14u);
        EXPECT_TRUE(back == p) << version;
    }
}

TEST(CharFormatList, AddKeepsOneOfEqualFormatsAndIndexOfRegistersOnDemand) {
    CCharFormatList list;
    CCharFormat a = Format(L"SimSun", 210);
    CCharFormat a2 = a;
    a2.secondFace = L"Arial";  // equal to a
    CCharFormat b = Format(L"Arial", 240, 1);
    list.Add(a);
    // a2 equals a, so Add keeps a and drops a2, leaving two entries.
    list.Add(a2);
    list.Add(b);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetAt(0)->secondFace.IsEmpty());  // the first of the equal ones stays
    // IndexOf finds a2 at a's index because equality ignores the second face.
    EXPECT_EQ(list.IndexOf(a2), 0);
    EXPECT_EQ(list.IndexOf(b), 1);

    // A format that was never registered gets its own index, not the first entry's.
    CCharFormat c = Format(L"Arial", 240, 0, 0xFF);
    EXPECT_EQ(list.Find(c), -1);
    // IndexOf appends an unregistered format and answers its new index, 2; the second call finds
    // it there without adding again.
    EXPECT_EQ(list.IndexOf(c), 2);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(*list.GetAt(2) == c);
    EXPECT_EQ(list.IndexOf(c), 2);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(CharFormatList, IndexesFromFilesFallBackToTheDefaultFormat) {
    CCharFormatList list;
    list.Add(Format(L"SimSun", 420));
    EXPECT_TRUE(list.GetFormatOrDefault(0) == Format(L"SimSun", 420));
    // Indexes below zero or at or past the count give a default format rather than failing.
    for (int bad : {-1, -100, 1, 5}) {
        EXPECT_TRUE(list.GetFormatOrDefault(bad) == CCharFormat()) << bad;
    }
    CCharFormatList empty;
    // An empty list has no valid index, so even 0 falls back.
    EXPECT_TRUE(empty.GetFormatOrDefault(0) == CCharFormat());
}

// Three formats of which the last equals the first.
Bytes ListRecordWithDuplicate(int version) {
    RecordBuilder r;
    r.i32(3);
    for (const CCharFormat& f : {Format(L"A", 200), Format(L"B", 300), Format(L"A", 200)})
        r.append(StoredBytes([&](CArchive& ar) { f.Store(ar, version); }));
    return r.bytes;
}

TEST(CharFormatList, LoadDropsDuplicatesExceptForOlderDocuments) {
    struct Case {
        int version;
        int fileVersion;
        int count;
    } cases[] = {{1, 4, 2}, {2, 3, 2}, {3, 4, 2}, {1, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " file " << c.fileVersion);
        Bytes bytes;
        if (c.fileVersion == 3) {
            // Older documents' list entries use the older layout.
            RecordBuilder r;
            r.i32(3);
            for (const wchar_t* face : {L"A", L"B", L"A"}) {
                r.str(face).str(L"").i16(200).u8(0).u8(0).u8(0).u8(0).u32(kAutoColour);
                r.u8(0).u8(0).u8(0);
                for (int i = 0; i < 5; ++i) r.i32(0);
            }
            bytes = c.version == 1 ? r.bytes : ListRecordWithDuplicate(c.version);
        } else {
            bytes = ListRecordWithDuplicate(c.version);
        }
        CCharFormatList list;
        list.Add(Format(L"B", 300));  // loading does not empty the list first
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { list.Load(ar, c.version, c.fileVersion); }), bytes.size());
        // With B already in the list, a kept load gives B, A, B, A (4); a deduplicating one
        // matches B to entry 0 and the second A to entry 1, leaving 2.
        int want = c.count == 3 ? 4 : 2;
        ASSERT_EQ(list.GetCount(), want);
        EXPECT_EQ(list.GetAt(0)->face, CString(L"B"));
        EXPECT_EQ(list.GetAt(1)->face, CString(L"A"));
        EXPECT_EQ(list.Find(Format(L"A", 200)), 1);  // the first of repeats kept by older documents
        EXPECT_EQ(list.Find(Format(L"B", 300)), 0);
    }
}

// A long list of distinct formats with a few repeats loads into the same indexes and writes
// back the same bytes; older documents' repeats stay and are found at their first index.
TEST(CharFormatList, LongListsKeepTheirIndexesAndBytes) {
    constexpr int kCount = 100000;
    // Every i gives a distinct format, since i % 300, (i / 300) % 2 and i / 600 together fix i;
    // for 4242: SimSun (divisible by 7), size 142, not bold, colour 7.
    auto nth = [](int i) {
        return Format(i % 7 ? L"Arial" : L"SimSun", (int16_t)(100 + i % 300), (uint8_t)(i / 300 % 2),
                      (uint32_t)(i / 600));
    };
    RecordBuilder r;
    // The count announces both repeats; loading with file version 4 drops them, so the list holds
    // kCount.
    r.i32(kCount + 2);
    for (int i = 0; i < kCount; ++i) r.append(StoredBytes([&](CArchive& ar) { nth(i).Store(ar, 1); }));
    // End of the distinct records, before the repeats of entries 5 and kCount - 1.
    const size_t distinctEnd = r.bytes.size();
    for (int repeat : {5, kCount - 1}) r.append(StoredBytes([&](CArchive& ar) { nth(repeat).Store(ar, 1); }));

    CCharFormatList list;
    EXPECT_EQ(LoadFromBytes(r.bytes, [&](CArchive& ar) { list.Load(ar, 1, 4); }), r.bytes.size());
    ASSERT_EQ(list.GetCount(), kCount);
    for (int i : {0, 1, 5, 6, 7, 299, 300, 4242, kCount - 1}) {
        EXPECT_TRUE(*list.GetAt(i) == nth(i)) << i;
        EXPECT_EQ(list.Find(nth(i)), i);
        EXPECT_EQ(list.IndexOf(nth(i)), i);
    }
    // Stored again: the distinct formats in their order.
    RecordBuilder want;
    want.i32(kCount);
    // Skips the 4-byte count of the loaded record, which counted the repeats.
    want.append(Bytes(r.bytes.begin() + 4, r.bytes.begin() + distinctEnd));
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { list.Store(ar, 1); }), want.bytes);

    EXPECT_EQ(list.Find(Format(L"Arial", 99)), -1);
    // An unregistered format is appended at the end, index kCount.
    EXPECT_EQ(list.IndexOf(Format(L"Arial", 99)), kCount);
    list.DeleteAll();
    // After DeleteAll a lookup of the former first entry fails.
    EXPECT_EQ(list.Find(nth(0)), -1);
}

TEST(CharFormatList, RecordRoundTripsAndEmptyCountsReadNothingMore) {
    CCharFormatList list;
    list.Add(Format(L"SimSun", 420));
    list.Add(Format(L"Arial", 210, 1, 0xFF));
    Bytes bytes = StoredBytes([&](CArchive& ar) { list.Store(ar, 1); });
    RecordBuilder want;
    want.i32(2);
    want.append(StoredBytes([&](CArchive& ar) { list.GetAt(0)->Store(ar, 1); }));
    want.append(StoredBytes([&](CArchive& ar) { list.GetAt(1)->Store(ar, 1); }));
    EXPECT_EQ(bytes, want.bytes);

    CCharFormatList back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Load(ar, 1, 4); });
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_TRUE(*back.GetAt(1) == *list.GetAt(1));

    for (int32_t count : {0, -5}) {
        RecordBuilder r;
        // A zero or negative count reads nothing more: the integer after it stays unread, so only
        // 4 bytes are used.
        r.i32(count).i32(0x12345678);
        CCharFormatList none;
        EXPECT_EQ(LoadFromBytes(r.bytes, [&](CArchive& ar) { none.Load(ar, 1, 4); }), 4u);
        EXPECT_EQ(none.GetCount(), 0);
    }
}

}  // namespace
