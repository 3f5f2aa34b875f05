/*
 * Tests the stroke dictionary reader and the stroke character record against dictionary files
 * written into temporary folders. Each dictionary test builds a file (byte by byte with
 * RecordBuilder, or from entries with BuildStrokeDict), opens it with CStrokeDict, then checks
 * Lookup's unmasked payload and LoadChar's filled CStrokeChar. A failure must clear the outputs
 * without writing past a guarded buffer, and must leave the dictionary usable. CStrokeChar is also
 * tested on its own: FillFromPayload parses the payload format, and Store and Load round-trip the
 * archived record and throw on damaged input.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "control/base/Cp936.h"
#include "control/base/FileUtil.h"
#include "control/base/StrokeDict.h"
#include "platform/Exceptions.h"
#include "tests/control/base/DictFixtures.h"

namespace {

constexpr wchar_t kZhong = L'\u4E2D';  // 中
// Four strokes in the StrokePoints form that StrokePayload encodes and StrokesOf reads back, so a
// round trip can be compared with ==.
const std::vector<StrokePoints> kZhongStrokes = {
    {{20, 30}, {20, 70}},
    {{20, 30}, {76, 30}, {76, 70}},
    {{20, 66}, {76, 66}},
    {{48, 4}, {48, 92}},
};

// A buffer of the payload size followed by guard bytes that no lookup may touch.
struct GuardedBuffer {
    static constexpr int kGuard = 64;
    // Every byte starts as 0xCC, so any byte a lookup touches, including a 0 it writes, shows up
    // in GuardIntact or the per-byte checks.
    std::vector<BYTE> bytes = std::vector<BYTE>(kStrokePayloadBufferSize + kGuard, 0xCC);
    BYTE* data() { return bytes.data(); }
    // Checks from the given offset to the end. Passing the payload length also checks the unused
    // part of the payload area, and passing 0 checks the whole buffer.
    bool GuardIntact(int from = kStrokePayloadBufferSize) const {
        for (size_t i = (size_t)from; i < bytes.size(); ++i)
            if (bytes[i] != 0xCC) return false;
        return true;
    }
};

// Copies the first strokes records into comparable vectors, widening the coordinates to int.
// Records beyond strokes are ignored, so callers pass the count they expect.
std::vector<StrokePoints> StrokesOf(const CStrokeChar& ch, int strokes) {
    std::vector<StrokePoints> out;
    for (int i = 0; i < strokes; ++i) {
        StrokePoints points;
        for (int j = 0; j < ch.strokes[i].pointCount; ++j)
            points.push_back({(int)ch.strokes[i].points[j].x, (int)ch.strokes[i].points[j].y});
        out.push_back(points);
    }
    return out;
}

bool IsEmpty(const CStrokeChar& ch) {
    // True only when the count and every record's point count are 0; coordinates and state are not
    // checked.
    if (ch.strokeCount != 0) return false;
    for (const CStroke& s : ch.strokes)
        if (s.pointCount != 0) return false;
    return true;
}

// A character whose records all hold something, to show what a failed fill clears.
CStrokeChar Scribbled() {
    CStrokeChar ch;
    // A stroke count of 7 and a point count of 3 in every record, so IsEmpty fails until a call
    // clears all of them.
    ch.strokeCount = 7;
    for (CStroke& s : ch.strokes) {
        s.state = 5;
        s.pointCount = 3;
        s.points[0] = {9, 9};
    }
    return ch;
}

TEST(StrokeDict, EntryIndexIsTheGb2312Ordinal) {
    struct Case {
        WORD code;
        int index;
    } cases[] = {
        {0xB0A1, 0},  {0xB0FE, 93}, {0xB1A1, 94}, {0xD6D0, 3619}, {0xF7FE, 6767}, {0xA1A1, -1},
        {0xAFFE, -1}, {0xB0A0, -1}, {0xB0FF, -1}, {0xF8A1, -1},   {0x4100, -1},   {0, -1},
    };
    // Indexes run row by row, 94 per row, from lead 0xB0 and trail 0xA1. For example, 0xD6D0 gives
    // (0xD6-0xB0)*94 + (0xD0-0xA1) = 38*94 + 47 = 3619. Any lead or trail outside those rows gives
    // -1, including 0 and the single-byte 0x4100.
    for (const Case& c : cases) EXPECT_EQ(CStrokeDict::GetEntryIndex(c.code), c.index) << std::hex << c.code;
    // Reaches the first index through WideCharToDbcs rather than through a literal code.
    EXPECT_EQ(CStrokeDict::GetEntryIndex(WideCharToDbcs(L'\u554A')), 0);  // 啊, the first ideograph
}

// A file written byte by byte: two entries with different masks, the payloads behind
// the index, each byte XOR its entry's low mask byte.
TEST(StrokeDict, LookupUnmasksTheIndexEntryAndThePayload) {
    // Each index entry is four u32 values: the mask, then the offset, length and stroke count,
    // each XORed with it. Entry 0's offset 32 is the end of the two 16-byte entries, and entry 1's
    // offset 38 follows entry 0's 6 payload bytes.
    const uint32_t m0 = 0x01020304, m1 = 0xA5C3F0FF;
    // A point count of 2, then signed byte pairs, so 0x9C reads as -100; the final 0 ends the
    // strokes.
    const Bytes plain0 = {2, 10, 20, 0x9C, 40, 0};  // one stroke (10, 20) (-100, 40)
    const Bytes plain1 = {1, 0x80, 0x7F, 0};
    RecordBuilder file;
    file.u32(m0).u32(32 ^ m0).u32(6 ^ m0).u32(1 ^ m0);
    file.u32(m1).u32(38 ^ m1).u32(4 ^ m1).u32(1 ^ m1);
    // Only the low mask byte masks the payload: 0x04 for m0 and 0xFF for m1, so m1's payload has
    // every bit flipped.
    for (BYTE b : plain0) file.u8((uint8_t)(b ^ 0x04));
    for (BYTE b : plain1) file.u8((uint8_t)(b ^ 0xFF));

    DictTempFolder folder;
    const std::wstring path = folder.Path(L"QivStroke.dic");
    ASSERT_TRUE(WriteDictFile(path, file.bytes));
    CStrokeDict dict(path.c_str());
    ASSERT_TRUE(dict.IsOpen());

    // Entry 1 is read both before and after entry 0, to show that one lookup leaves nothing that
    // changes the next.
    struct Case {
        int k;
        const Bytes& plain;
    } cases[] = {{1, plain1}, {0, plain0}, {1, plain1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        GuardedBuffer buffer;
        int length = -1, count = -1;
        EXPECT_EQ(dict.Lookup(c.k, length, count, buffer.data()), (int)c.plain.size());
        EXPECT_EQ(length, (int)c.plain.size());
        EXPECT_EQ(count, 1);
        EXPECT_EQ(Bytes(buffer.bytes.begin(), buffer.bytes.begin() + c.plain.size()), c.plain);
        // Lookup copies just length bytes; the rest of the buffer must stay 0xCC.
        EXPECT_TRUE(buffer.GuardIntact((int)c.plain.size()));
    }

    CStrokeChar ch;
    // LoadChar decodes the same payload into records, and the -100 shows that the x byte is read
    // as signed.
    ASSERT_TRUE(dict.LoadChar(0, ch));
    EXPECT_EQ(StrokesOf(ch, 1), (std::vector<StrokePoints>{{{10, 20}, {-100, 40}}}));
}

// Masks of every kind round-trip through a generated file, the largest allowed payload
// and stroke count included.
TEST(StrokeDict, MaskedFixturesRoundTrip) {
    // A payload exactly the buffer size, the largest Lookup accepts. The i*7+1 pattern makes any
    // shifted or truncated copy fail the comparison.
    Bytes big(kStrokePayloadBufferSize, 0);
    for (size_t i = 0; i < big.size(); ++i) big[i] = (BYTE)(i * 7 + 1);
    const Bytes zhong = StrokePayload(kZhongStrokes);
    // Zero, one-byte, high-bytes-only, all-ones and top-bit masks, so no mask value escapes the
    // round trip.
    for (uint32_t mask : {0u, 0x5Au, 0x12345600u, 0xFFFFFFFFu, 0x80000001u}) {
        SCOPED_TRACE(mask);
        DictTempFolder folder;
        const std::wstring path = folder.Path(L"QivStroke.dic");
        const int kZh = CStrokeDict::GetEntryIndex(WideCharToDbcs(kZhong));
        // Entry 7 gets mask ^ 0x33, so the two entries never share a mask. The last argument, here
        // kZh + 1 and 2 in the damaged cases, is one more than the highest index used.
        ASSERT_TRUE(WriteDictFile(path, BuildStrokeDict({{kZh, mask, 4, zhong}, {7, mask ^ 0x33, 30, big}}, kZh + 1)));
        CStrokeDict dict(path.c_str());
        ASSERT_TRUE(dict.IsOpen());

        GuardedBuffer buffer;
        int length = 0, count = 0;
        EXPECT_EQ(dict.Lookup(7, length, count, buffer.data()), kStrokePayloadBufferSize);
        EXPECT_EQ(length, kStrokePayloadBufferSize);
        // Thirty strokes, the largest count accepted, are paired here with the full-size payload.
        EXPECT_EQ(count, 30);
        EXPECT_EQ(Bytes(buffer.bytes.begin(), buffer.bytes.begin() + kStrokePayloadBufferSize), big);
        EXPECT_TRUE(buffer.GuardIntact());

        CStrokeChar ch;
        ASSERT_TRUE(dict.LoadChar(kZh, ch));
        EXPECT_EQ(ch.strokeCount, 4);
        EXPECT_EQ(StrokesOf(ch, 4), kZhongStrokes);
    }
}

// Damaged entries answer 0 with length and count 0, never write past the buffer, and
// leave the dictionary usable for the next lookup.
TEST(StrokeDict, DamagedEntriesFailCleanly) {
    const Bytes good = StrokePayload(kZhongStrokes);
    const Bytes small = StrokePayload({{{1, 2}}});
    // Entry fields are the index, mask, stroke count and payload, then optional length and offset
    // values written in place of the true ones. A length of -1 keeps the true length, as the
    // offset case shows.
    struct Case {
        const char* name;
        StrokeFixtureEntry entry;  // at index 1; index 0 is a good entry
        // k is the entry looked up and bufferSize the size passed to Lookup. The last three cases
        // ask for entries outside the two-entry index, including INT_MAX and -1.
        int k = 1;
        int bufferSize = kStrokePayloadBufferSize;
        size_t cutFile = 0;  // bytes cut from the end of the file
    } cases[] = {
        {"length above the buffer", {1, 0x77, 2, Bytes(kStrokePayloadBufferSize + 1, 1)}},
        {"length above a smaller buffer", {1, 0x77, 1, small}, 1, (int)small.size() - 1},
        {"huge length", {1, 0x77, 1, small, 0xFFFFFFF0}},
        {"stroke count above 30", {1, 0x10, 31, good}},
        {"negative stroke count", {1, 0x10, 0xFFFFFFFF, good}},
        {"offset past the end", {1, 0x20, 4, good, -1, 0x7FFFFFF0}},
        {"payload cut by the end of the file", {1, 0x30, 4, good}, 1, kStrokePayloadBufferSize, 3},
        {"length running past the end", {1, 0x40, 4, good, (int64_t)good.size() + 50}},
        {"entry outside the index", {1, 0x50, 4, good}, 1000},
        {"far entry", {1, 0x50, 4, good}, 0x7FFFFFFF},
        {"negative entry", {1, 0x50, 4, good}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictTempFolder folder;
        const std::wstring path = folder.Path(L"QivStroke.dic");
        // Entry 0 is always good, so after each damaged lookup the same dictionary object must
        // still answer it.
        Bytes file = BuildStrokeDict({{0, 0x99, 4, good}, c.entry}, 2);
        // Removes cutFile bytes from the end of the built file; 0 leaves it whole.
        file.resize(file.size() - c.cutFile);
        ASSERT_TRUE(WriteDictFile(path, file));
        CStrokeDict dict(path.c_str());
        ASSERT_TRUE(dict.IsOpen());

        GuardedBuffer buffer;
        int length = -1, count = -1;
        // With bufferSize given, a length over it must fail the same way as a length over the
        // default size.
        EXPECT_EQ(dict.Lookup(c.k, length, count, buffer.data(), c.bufferSize), 0);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(buffer.GuardIntact(c.bufferSize));
        // Inside the buffer a lookup may clear bytes to 0, but no payload byte may be left there.
        for (int i = 0; i < c.bufferSize; ++i)
            ASSERT_TRUE(buffer.bytes[i] == 0xCC || buffer.bytes[i] == 0) << "payload byte left at " << i;

        // LoadChar takes no buffer size, so only the cases that use the default size also check
        // it.
        if (c.bufferSize == kStrokePayloadBufferSize) {
            CStrokeChar ch = Scribbled();
            EXPECT_FALSE(dict.LoadChar(c.k, ch));
            EXPECT_TRUE(IsEmpty(ch));
        }

        // The good entry still reads after each failure, so no failure closes the dictionary.
        EXPECT_EQ(dict.Lookup(0, length, count, buffer.data()), (int)good.size());
        EXPECT_EQ(count, 4);
    }
}

// The file is opened for reading only and shares everything: another program may still
// open it denying writers, or open it for writing.
TEST(StrokeDict, FileIsOpenedReadOnlyAndShared) {
    DictTempFolder folder;
    const std::wstring path = folder.Path(L"QivStroke.dic");
    const Bytes file = BuildStrokeDict({{0, 0x5A5A5A5A, 4, StrokePayload(kZhongStrokes)}}, 1);
    ASSERT_TRUE(WriteDictFile(path, file));

    {
        CStrokeDict dict(path.c_str());
        ASSERT_TRUE(dict.IsOpen());
        // An open that shares only reading succeeds only while no other handle holds write access,
        // so its success shows that the dictionary opened for reading alone.
        HANDLE denyWriters =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(denyWriters, INVALID_HANDLE_VALUE) << "the dictionary holds write access";
        if (denyWriters != INVALID_HANDLE_VALUE) CloseHandle(denyWriters);
        // A write open succeeds only if the dictionary's own handle shares write access.
        HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "the dictionary locks others out";
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        CStrokeChar ch;
        EXPECT_TRUE(dict.LoadChar(0, ch));
    }

    // A dictionary marked read-only, or held by a program that denies writers, opens.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // This holder denies writers and the file is marked read-only, so any open that asks for write
    // access would fail.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    {
        CStrokeDict dict(path.c_str());
        EXPECT_TRUE(dict.IsOpen());
        CStrokeChar ch;
        EXPECT_TRUE(dict.LoadChar(0, ch));
        EXPECT_EQ(StrokesOf(ch, 4), kZhongStrokes);
    }
    CloseHandle(holder);
    // After all these opens the file's bytes are unchanged.
    EXPECT_EQ(ReadDictFile(path), file);
}

TEST(StrokeDict, ClosedDictionaryAnswersNothingAndLeavesTheOutputs) {
    DictTempFolder folder;
    CStrokeDict dict(folder.Path(L"QivStroke.dic").c_str());
    // No file exists in the fresh folder, so the dictionary stays closed.
    EXPECT_FALSE(dict.IsOpen());
    GuardedBuffer buffer;
    // The values 77 and 88 show that a closed dictionary neither sets nor clears the outputs,
    // unlike a failed lookup on an open one, which sets them to 0.
    int length = 77, count = 88;
    EXPECT_EQ(dict.Lookup(0, length, count, buffer.data()), 0);
    EXPECT_EQ(length, 77);
    EXPECT_EQ(count, 88);
    EXPECT_TRUE(buffer.GuardIntact(0));
    // LoadChar still empties the character when the dictionary is closed.
    CStrokeChar ch = Scribbled();
    EXPECT_FALSE(dict.LoadChar(0, ch));
    EXPECT_TRUE(IsEmpty(ch));
}

// The control's dictionary is the file beside the control's module, which the build ships
// there: the dictionary made without a path reads what that file holds.
TEST(StrokeDict, ControlDictionaryIsReadFromTheControlsFolder) {
    // GetPath joins the program folder with the file name; the second object opens that same path
    // explicitly.
    EXPECT_EQ(CStrokeDict::GetPath(), GetProgramDir() + L"\\QivStroke.dic");
    CStrokeDict control;
    CStrokeDict byPath(CStrokeDict::GetPath().GetString());
    ASSERT_TRUE(control.IsOpen());
    ASSERT_TRUE(byPath.IsOpen());
    // Both objects must read the same stroke count at each sampled index, and the shipped file
    // must have strokes there.
    for (int index : {0, 3, 1000}) {
        CStrokeChar a, b;
        EXPECT_EQ(control.LoadChar(index, a), byPath.LoadChar(index, b)) << index;
        EXPECT_EQ(a.strokeCount, b.strokeCount) << index;
        EXPECT_GT(a.strokeCount, 0) << index;
    }
}

// Filling from a payload: the count from the index, strokes until a 0 byte or the
// length, signed coordinates; anything beyond the limits or the length is refused whole.
TEST(StrokeChar, FillFromPayload) {
    // One stroke of 100 points, the largest allowed. Point i is (i, i + 1), so the last point is
    // (99, 100).
    Bytes hundred = {100};
    for (int i = 0; i < 100; ++i) hundred.insert(hundred.end(), {(BYTE)i, (BYTE)(i + 1)});
    // One point over the limit, which must be refused.
    Bytes hundredOne = {101};
    for (int i = 0; i < 101; ++i) hundredOne.insert(hundredOne.end(), {1, 1});
    Bytes thirty, thirtyOne;
    // Thirty one-point strokes, with stroke i at (i, 0). The next point count follows each 0 y
    // byte, and the last stroke ends at the length.
    for (int i = 0; i < 30; ++i) thirty.insert(thirty.end(), {1, (BYTE)i, 0});
    thirtyOne = thirty;
    // Adds a 31st stroke, one over the limit.
    thirtyOne.insert(thirtyOne.end(), {1, 5, 5});

    const std::vector<StrokePoints> two = {{{0, 0}, {-128, 127}}, {{-1, 16}}};
    // Stroke one has count 2 with points (0, 0) and (0x80 = -128, 0x7F = 127). Stroke two has
    // count 1 with point (0xFF = -1, 0x10 = 16). The final 0 ends the strokes.
    const Bytes twoBytes = {2, 0, 0, 0x80, 0x7F, 1, 0xFF, 0x10, 0};
    // count is the stroke count from the index and sets strokeCount as given, even when the
    // payload holds fewer strokes (the third record stays empty) or more (both strokes are still
    // filled).
    struct Case {
        const char* name;
        int count;
        Bytes payload;
        int length;  // -1: the payload's size
        bool ok;
        std::vector<StrokePoints> want;  // the strokes filled (records beyond stay empty)
    } cases[] = {
        {"two strokes, signed", 2, twoBytes, -1, true, two},
        {"count from the index wins", 3, twoBytes, -1, true, {two[0], two[1], {}}},
        {"more strokes than the count", 1, twoBytes, -1, true, two},
        {"first byte 0", 4, {0, 3, 1, 1}, -1, true, {{}, {}, {}, {}}},
        {"empty payload", 2, {}, -1, true, {{}, {}}},
        {"length ends the run", 2, {1, 5, 6, 1, 7, 8}, 3, true, {{{5, 6}}, {}}},
        {"100 points", 1, hundred, -1, true, {}},
        {"30 strokes", 30, thirty, -1, true, {}},
        {"101 points", 1, hundredOne, -1, false, {}},
        {"31 strokes", 30, thirtyOne, -1, false, {}},
        {"negative point count", 1, {0x80, 1, 1}, -1, false, {}},
        {"points past the length", 1, {3, 1, 2, 3, 4}, -1, false, {}},
        {"points past a shorter length", 1, {2, 1, 2, 3, 4}, 4, false, {}},
        {"stroke count 31", 31, {1, 1, 1, 0}, -1, false, {}},
        {"negative stroke count", -1, {1, 1, 1, 0}, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStrokeChar ch = Scribbled();
        const int length = c.length < 0 ? (int)c.payload.size() : c.length;
        // A refused payload must clear every record, not stop partway; starting from Scribbled,
        // IsEmpty shows this.
        EXPECT_EQ(ch.FillFromPayload(c.count, c.payload.data(), length), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(IsEmpty(ch));
            continue;
        }
        EXPECT_EQ(ch.strokeCount, c.count);
        // An empty want skips the stroke comparison; the large cases are checked after the loop.
        if (!c.want.empty()) {
            EXPECT_EQ(StrokesOf(ch, (int)c.want.size()), c.want);
        }
        // On success every record's state is reset to 0, including the records left empty.
        for (const CStroke& s : ch.strokes) EXPECT_EQ(s.state, 0);
    }

    CStrokeChar ch;
    // Checks the large payloads at their last point.
    ASSERT_TRUE(ch.FillFromPayload(1, hundred.data(), (int)hundred.size()));
    EXPECT_EQ(ch.strokes[0].pointCount, 100);
    EXPECT_EQ(ch.strokes[0].points[99].x, 99);
    EXPECT_EQ(ch.strokes[0].points[99].y, 100);
    ASSERT_TRUE(ch.FillFromPayload(30, thirty.data(), (int)thirty.size()));
    EXPECT_EQ(ch.strokes[29].pointCount, 1);
    EXPECT_EQ(ch.strokes[29].points[0].x, 29);
}

TEST(StrokeChar, RecordLayoutAndRoundTrip) {
    CStrokeChar ch;
    // Three strokes are given against a 9-byte payload holding two: count 2 with two points, then
    // count 1 with one point, then the terminator.
    ASSERT_TRUE(ch.FillFromPayload(3, StrokePayload({{{1, -2}, {3, 4}}, {{-5, 6}}}).data(), 9));
    ch.strokes[0].state = 9;  // not stored

    // The stored layout is a u32 stroke count, then for each stroke a u32 point count and an i32
    // x, y pair per point. The third stroke stores count 0 and no points.
    const Bytes want = RecordBuilder().u32(3).u32(2).i32(1).i32(-2).i32(3).i32(4).u32(1).i32(-5).i32(6).u32(0).bytes;
    const Bytes stored = StoredBytes([&](CArchive& ar) { ch.Store(ar); });
    EXPECT_EQ(stored, want);

    CStrokeChar back = Scribbled();
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { back.Load(ar); }), stored.size());
    EXPECT_EQ(back.strokeCount, 3);
    EXPECT_EQ(StrokesOf(back, 3), StrokesOf(ch, 3));
    EXPECT_EQ(back.strokes[3].pointCount, 0);  // earlier content is gone

    // Counts beyond the limits are cut when stored, so the record always loads.
    CStrokeChar wild;
    wild.strokeCount = 45;
    wild.strokes[0].pointCount = 250;
    wild.strokes[1].pointCount = -3;
    const Bytes cut = StoredBytes([&](CArchive& ar) { wild.Store(ar); });
    // This is 4 bytes of stroke count, 30 point counts of 4 bytes, and 100 points of 8 bytes.
    // Stroke 0 is cut to 100 points, and the -3 count adds no points.
    EXPECT_EQ(cut.size(), 4 + 30 * 4 + 100 * 8u);
    CStrokeChar reloaded;
    EXPECT_EQ(LoadFromBytes(cut, [&](CArchive& ar) { reloaded.Load(ar); }), cut.size());
    EXPECT_EQ(reloaded.strokeCount, 30);
    EXPECT_EQ(reloaded.strokes[0].pointCount, 100);
}

TEST(StrokeChar, DamagedRecordsThrowAndLeaveTheCharacterEmpty) {
    // The largest record Load accepts: 30 strokes of 100 points, with point j of stroke i at (i,
    // j).
    RecordBuilder full;
    full.u32(30);
    for (int i = 0; i < 30; ++i) {
        full.u32(100);
        for (int j = 0; j < 100; ++j) full.i32(i).i32(j);
    }
    CStrokeChar ch;
    LoadFromBytes(full.bytes, [&](CArchive& ar) { ch.Load(ar); });
    EXPECT_EQ(ch.strokeCount, 30);
    EXPECT_EQ(ch.strokes[29].points[99].y, 99);

    // The last two records end early, so the archive runs out in the middle of reading.
    struct Case {
        const char* name;
        Bytes record;
    } cases[] = {
        {"31 strokes", RecordBuilder().u32(31).bytes},
        {"negative stroke count", RecordBuilder().u32(0xFFFFFFFF).bytes},
        {"101 points", RecordBuilder().u32(1).u32(101).bytes},
        {"negative point count", RecordBuilder().u32(1).u32(0xFFFFFFFF).bytes},
        {"ends inside a stroke", RecordBuilder().u32(2).u32(1).i32(1).i32(1).u32(3).i32(1).bytes},
        {"ends before its strokes", RecordBuilder().u32(1).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStrokeChar target = Scribbled();
        bool threw = false;
        // Load reports damage by throwing a CArchiveException pointer, which the catcher frees
        // with Delete.
        try {
            LoadFromBytes(c.record, [&](CArchive& ar) { target.Load(ar); });
        } catch (CArchiveException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_TRUE(threw);
        // Even after a throw, the character is left empty.
        EXPECT_TRUE(IsEmpty(target));
    }
}

}  // namespace
