/*
 * Tests point lists, pen strokes and stroke lists, mostly how they go through an archive and back.
 * Small helpers build raw little-endian byte streams by hand (U32, Str, PointRecord, PencilRecord)
 * in the stored layout, and Read loads such bytes through a memory-file archive, answering the
 * exception cause so a test can check both why loading stopped and what was kept. The stroke list
 * tests cover the current layout, the older layout read by mode 1 at version 3, damaged and
 * truncated streams, and records that load but get repaired.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include "control/drawing/GraphPenStroke.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/PointList.h"
#include "control/drawing/StrokeList.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

// Runs f(archive) on a loading archive over the bytes; answers the archive exception's
// cause, or -1 when nothing was thrown.
template <class F>
int Read(Bytes bytes, F&& f) {
    // An empty vector may give a null data pointer, so the file is pointed at a local byte with a
    // length of zero and nothing is ever read from it.
    BYTE dummy = 0;
    CMemFile file(bytes.empty() ? &dummy : bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        f(ar);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    // Any other exception type is not caught here and ends the test.
    return -1;
}

void AddPoints(CPenStroke& s, std::initializer_list<CPointItem> pts) {
    for (const CPointItem& p : pts) s.AddPoint(p);
}

// One stroke of every kind with distinct widths, colours, caps, extra fields and point
// times.
void FillAllKinds(CStrokeList& list) {
    // Kinds 1 to 12 are exactly the kinds CreatePenStroke accepts (see
    // KindsFixTheirCapsAndBehaviour), so the list holds one stroke of each.
    for (int kind = 1; kind <= 12; ++kind) {
        CString text;
        text.Format(L"stroke %d", kind);
        auto s = CreatePenStroke(kind, kind + 1, RGB(10 * kind, 255 - kind, 3 * kind), 2, 3, 1000 + kind, text);
        ASSERT_NE(s, nullptr) << kind;
        // The second and third points get nonzero times that differ per kind, so a round trip
        // shows which kinds keep their times.
        AddPoints(*s, {{100 * kind, 50, 0}, {100 * kind + 40, 90, 16 + kind}, {100 * kind + 80, 60, 47 + kind}});
        list.Add(std::move(s));
    }
}

Bytes U32(DWORD v) {
    // Lowest byte first: U32(0x01020304) gives 04 03 02 01.
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

Bytes operator+(Bytes a, const Bytes& b) {
    // The left operand is taken by value, so chains like U32(1) + U32(2) + Str(L"") build a new
    // buffer and leave their parts unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The archive's short string form: 0xFF, 0xFFFE, a length byte, UTF-16 units.
Bytes Str(const wchar_t* s) {
    // The length is cast to BYTE, so only strings shorter than 256 units fit; Str(L"") is the four
    // bytes FF FE FF 00.
    Bytes b{0xFF, 0xFE, 0xFF, BYTE(wcslen(s))};
    for (const wchar_t* p = s; *p; ++p) b.insert(b.end(), {BYTE(*p), BYTE(*p >> 8)});
    return b;
}

Bytes PointRecord(std::initializer_list<POINT> pts) {
    // A count followed by x, y pairs, with no point times, as PointList.Store writes them.
    Bytes b = U32((DWORD)pts.size());
    for (const POINT& p : pts) b = b + U32(p.x) + U32(p.y);
    return b;
}

// A current-layout stroke record of kind 1 with the given points.
Bytes PencilRecord(std::initializer_list<POINT> pts) {
    // Fields in order: kind 1, width 2, colour, start cap 1, end cap 1, points, extra value 0,
    // empty extra text; the same order appears in the hand-built records further down.
    return U32(1) + U32(2) + U32(RGB(1, 2, 3)) + U32(1) + U32(1) + PointRecord(pts) + U32(0) + Str(L"");
}

TEST(PointList, RecordKeepsCoordinatesNotTags) {
    CPointList list;
    list.AddItem(CPointItem(1, 2, 77));
    list.AddItem(CPointItem(-3, 4, 88));
    list.AddItem(CPointItem(50000, -60000, 99));
    Bytes bytes = StoredBytes([&](CArchive& ar) { list.Store(ar); });
    // Three points take 4 + 3 * 8 = 28 bytes; the tags 77, 88 and 99 are nowhere in them.
    EXPECT_EQ(bytes, U32(3) + U32(1) + U32(2) + U32(-3) + U32(4) + U32(50000) + U32(-60000));

    CPointList loaded;
    // Five points are put in first to show that loading replaces them rather than appending.
    for (int i = 0; i < 5; ++i) loaded.Add(i, i);
    EXPECT_EQ(Read(bytes, [&](CArchive& ar) { loaded.Load(ar); }), -1);
    ASSERT_EQ(loaded.GetCount(), 3) << "loading replaces the previous points";
    CPointItem item;
    for (int i = 0; i < 3; ++i) {
        loaded.GetItem(item, i);
        CPointItem want;
        list.GetItem(want, i);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        // Tags are not stored, so every loaded point comes back with tag 0.
        EXPECT_EQ(item.tag, 0);
    }
}

TEST(PointList, EditingKeepsOrderAndTags) {
    CPointList list;
    list.Add(1, 1);
    list.AddItem(CPointItem(3, 3, 30));
    // InsertAt puts the point before the given index; an index equal to the count appends.
    list.InsertAt(1, 2, 2);  // before the item at 1
    list.InsertAt(3, 4, 4);  // at the end
    list.InsertAt(0, 0, 0);  // at the front
    ASSERT_EQ(list.GetCount(), 5);
    std::vector<CPoint> pts;
    std::vector<int> tags;
    CPointItem item;
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(item, i);
        pts.emplace_back(item.x, item.y);
        tags.push_back(item.tag);
    }
    EXPECT_EQ(pts, (std::vector<CPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(tags, (std::vector<int>{0, 0, 0, 30, 0})) << "only AddItem keeps a tag";

    // GetPointRef gives a pointer into the list, so writing through it changes the stored point.
    list.GetPointRef(2)->y = 20;  // moves the point
    EXPECT_EQ(list.GetPoint(2), CPoint(2, 20));

    // RemoveAt copies the removed item, tag included, into item before shifting the later points
    // down.
    list.RemoveAt(item, 3);
    EXPECT_EQ(CPoint(item.x, item.y), CPoint(3, 3));
    EXPECT_EQ(item.tag, 30);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetPoint(3), CPoint(4, 4));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(PointList, DamagedCountsEndCleanly) {
    struct Case {
        Bytes bytes;
        int points;
    } cases[] = {
        {U32(2) + U32(1) + U32(2) + U32(3), 1},  // the second point ends early
        {U32(0xFFFFFFFF) + U32(5) + U32(6), 1},  // a count far beyond the data
        {U32(0x80000000), 0},
        {Bytes{1, 0}, 0},
    };
    // The first case stops after one full point; the second has only one point for a huge count;
    // 0x80000000 has no point data at all; two bytes cut the count itself short.
    for (const Case& c : cases) {
        CPointList list;
        // This earlier point is gone after every failed load, also when the count itself could not
        // be read.
        list.Add(9, 9);
        EXPECT_EQ(Read(c.bytes, [&](CArchive& ar) { list.Load(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(list.GetCount(), c.points);
    }
}

TEST(PenStroke, KindsFixTheirCapsAndBehaviour) {
    struct Case {
        int kind;
        int startCap, endCap;  // what the stroke reports when made with caps 2 and 3
        bool recognize, redraw;
    } cases[] = {
        {1, 2, 3, true, false},  {2, 2, 4, true, true},   {3, 2, 3, true, false},   {4, 0, 0, true, false},
        {5, 2, 3, false, false}, {6, 2, 3, false, false}, {7, 0, 0, false, false},  {8, 0, 0, false, false},
        {9, 0, 0, false, false}, {10, 0, 0, true, false}, {11, 0, 0, false, false}, {12, 0, 0, false, false},
    };
    // Kind 2 forces end cap 4; kinds 4 and 7 to 12 report caps 0 whatever caps they are made with;
    // only kind 2 needs a redraw.
    for (const Case& c : cases) {
        auto s = CreatePenStroke(c.kind, 3, RGB(1, 2, 3), 2, 3, 0, CString());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetKind(), c.kind);
        EXPECT_EQ(s->GetStartCap(), c.startCap) << c.kind;
        EXPECT_EQ(s->GetEndCap(), c.endCap) << c.kind;
        EXPECT_EQ(s->CanRecognize(), c.recognize) << c.kind;
        EXPECT_EQ(s->NeedsRedraw(), c.redraw) << c.kind;
    }
    // Any kind outside 1 to 12 gives no stroke.
    for (int kind : {0, -1, 13, 17, 1000}) EXPECT_EQ(CreatePenStroke(kind, 3, 0, 1, 1, 0, CString()), nullptr) << kind;
    EXPECT_EQ(CreatePenStroke(2, 3, 0, 1, 1, 0, CString())->GetEndCap(), 4);

    // The casts rely on the factory making a CGraphPenStroke for kinds 11 and 12, each with its
    // own face and character.
    auto graph = CreatePenStroke(11, 5, 0, 1, 1, 0, CString());
    EXPECT_EQ(static_cast<CGraphPenStroke&>(*graph).GetStampSize(), 39);
    EXPECT_EQ(static_cast<CGraphPenStroke&>(*graph).GetFace(), CString(L"wingdings"));
    EXPECT_EQ(static_cast<CGraphPenStroke&>(*graph).GetCharacter(), 171);
    auto graph2 = CreatePenStroke(12, 5, 0, 1, 1, 0, CString());
    EXPECT_EQ(static_cast<CGraphPenStroke&>(*graph2).GetFace(), CString(L"Lucida Sans Unicode"));
    EXPECT_EQ(static_cast<CGraphPenStroke&>(*graph2).GetCharacter(), 9787);
}

TEST(PenStroke, StraightLinesKeepTheFirstAndTheLatestPoint) {
    // Kinds 5 and 6 hold only two points: each new point replaces the second one, and its time is
    // dropped.
    for (int kind : {5, 6}) {
        auto s = CreatePenStroke(kind, 2, 0, 1, 1, 0, CString());
        AddPoints(*s, {{1, 1, 0}, {2, 2, 20}, {3, 3, 30}, {4, 4, 40}});
        ASSERT_EQ(s->GetPoints().GetCount(), 2);
        CPointItem a, d;
        s->GetPoints().GetItem(a, 0);
        s->GetPoints().GetItem(d, 1);
        EXPECT_EQ(CPoint(a.x, a.y), CPoint(1, 1));
        EXPECT_EQ(CPoint(d.x, d.y), CPoint(4, 4));
        EXPECT_EQ(d.tag, 0);
    }
    auto pencil = CreatePenStroke(1, 2, 0, 1, 1, 0, CString());
    AddPoints(*pencil, {{1, 1, 0}, {2, 2, 20}, {3, 3, 30}});
    EXPECT_EQ(pencil->GetPoints().GetCount(), 3);
    // IsNewPoint compares positions only: the same position at a later time is not new.
    EXPECT_TRUE(pencil->IsNewPoint(CPointItem(1, 1, 5), CPointItem(1, 2, 5)));
    EXPECT_FALSE(pencil->IsNewPoint(CPointItem(1, 1, 5), CPointItem(1, 1, 9)));
}

TEST(StrokeList, EveryKindStoresLoadsAndStoresToTheSameBytes) {
    CStrokeList list;
    FillAllKinds(list);
    // Mode 1 is the document mode; version 5 on load selects the current layout.
    Bytes first = StoredBytes([&](CArchive& ar) { list.Store(ar, 1); });

    CStrokeList loaded;
    ASSERT_EQ(Read(first, [&](CArchive& ar) { loaded.Load(ar, 1, 5); }), -1);
    ASSERT_EQ(loaded.GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const CPenStroke* a = list.GetAt(i);
        const CPenStroke* b = loaded.GetAt(i);
        EXPECT_EQ(b->GetKind(), a->GetKind());
        EXPECT_EQ(b->GetWidth(), a->GetWidth());
        EXPECT_EQ(b->GetColor(), a->GetColor());
        EXPECT_EQ(b->GetStartCap(), a->GetStartCap());
        EXPECT_EQ(b->GetEndCap(), a->GetEndCap());
        EXPECT_EQ(b->GetExtraValue(), a->GetExtraValue());
        EXPECT_EQ(b->GetExtraText(), a->GetExtraText());
        CPointItem pa, pb;
        a->GetPoints().GetItem(pa, 1);
        b->GetPoints().GetItem(pb, 1);
        const bool timed = a->GetKind() == 7 || a->GetKind() == 8;
        // The stored bytes still match below because the other kinds never write times, so the
        // times lost on load change nothing.
        EXPECT_EQ(pb.tag, timed ? pa.tag : 0) << "only kinds 7 and 8 keep their point times";
    }
    Bytes second = StoredBytes([&](CArchive& ar) { loaded.Store(ar, 1); });
    EXPECT_EQ(second, first);

    // An empty list stores only its zero count.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { CStrokeList().Store(ar, 1); }), U32(0));
    EXPECT_TRUE(StoredBytes([&](CArchive& ar) { list.Store(ar, 5); }).empty()) << "mode 5 writes nothing";
    CStrokeList untouched;
    // Read answers -1 over empty bytes, so Load at mode 5 tried to read nothing at all; any read
    // would end with endOfFile.
    EXPECT_EQ(Read(Bytes{}, [&](CArchive& ar) { untouched.Load(ar, 5, 5); }), -1) << "and reads nothing";
}

TEST(StrokeList, OlderLayoutLoadsIntoTheKindsOfItsCodes) {
    struct Want {
        int kind, width;
        COLORREF color;
        int startCap, endCap;
    } want[25] = {
        {1, 2, RGB(255, 0, 0), 1, 1},  {1, 2, RGB(255, 0, 255), 1, 1},  {1, 2, RGB(0, 0, 255), 1, 1},
        {1, 2, RGB(0, 0, 0), 1, 1},    {1, 4, RGB(255, 0, 0), 1, 1},    {1, 4, RGB(132, 0, 0), 1, 1},
        {1, 4, RGB(0, 0, 255), 1, 1},  {1, 4, RGB(0, 0, 0), 1, 1},      {4, 12, RGB(255, 255, 0), 0, 0},
        {4, 12, RGB(0, 255, 0), 0, 0}, {11, 6, RGB(255, 255, 0), 0, 0}, {12, 6, RGB(255, 0, 0), 0, 0},
        {5, 2, RGB(0, 0, 0), 1, 1},    {5, 2, RGB(255, 0, 0), 1, 1},    {5, 2, RGB(0, 0, 255), 1, 1},
        {5, 2, RGB(0, 100, 50), 1, 1}, {6, 2, RGB(255, 0, 0), 1, 1},    {6, 2, RGB(132, 0, 0), 1, 1},
        {6, 2, RGB(0, 0, 255), 1, 1},  {6, 2, RGB(0, 0, 0), 1, 1},      {10, 14, RGB(255, 0, 0), 0, 0},
        {2, 4, RGB(255, 0, 0), 1, 4},  {2, 4, RGB(0, 0, 255), 1, 4},    {3, 4, RGB(255, 0, 255), 1, 1},
        {3, 4, RGB(0, 0, 0), 1, 1},
    };
    Bytes old = U32(25);
    // Older records hold only a code, the extra value (code * 10 here), the extra text and the
    // points; kind, width, colour and caps all come from the code, as listed in want.
    for (DWORD code = 1; code <= 25; ++code)
        old = old + U32(code) + U32(code * 10) + Str(L"old") + PointRecord({{(LONG)code, 5}, {(LONG)code + 30, 9}});

    CStrokeList list;
    ASSERT_EQ(Read(old, [&](CArchive& ar) { list.Load(ar, 1, 3); }), -1);
    ASSERT_EQ(list.GetCount(), 25);
    for (int i = 0; i < 25; ++i) {
        const CPenStroke* s = list.GetAt(i);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s->GetKind(), want[i].kind);
        EXPECT_EQ(s->GetWidth(), want[i].width);
        EXPECT_EQ(s->GetColor(), want[i].color);
        EXPECT_EQ(s->GetStartCap(), want[i].startCap);
        EXPECT_EQ(s->GetEndCap(), want[i].endCap);
        EXPECT_EQ(s->GetExtraValue(), (i + 1) * 10);
        EXPECT_EQ(s->GetExtraText(), CString(L"old"));
        EXPECT_EQ(s->GetPoints().GetCount(), 2);
        // Stamp strokes made from old codes get a stamp size of 42.
        if (s->GetKind() >= 11) {
            EXPECT_EQ(static_cast<const CGraphPenStroke*>(s)->GetStampSize(), 42);
        }
    }

    // Written again in the current layout, which a later version reads back unchanged.
    Bytes current = StoredBytes([&](CArchive& ar) { list.Store(ar, 1); });
    // Bytes 4 to 7 are the first field of the first record, after the stroke count.
    EXPECT_EQ(Bytes(current.begin() + 4, current.begin() + 8), U32(1)) << "a kind, no longer an old code";
    CStrokeList again;
    ASSERT_EQ(Read(current, [&](CArchive& ar) { again.Load(ar, 1, 5); }), -1);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { again.Store(ar, 1); }), current);

    // Only documents (mode 1) of version 3 hold the older layout.
    CStrokeList snapshot;
    // Mode 2 reads the current layout even at version 3, so these bytes load all 25 strokes.
    ASSERT_EQ(Read(current, [&](CArchive& ar) { snapshot.Load(ar, 2, 3); }), -1);
    EXPECT_EQ(snapshot.GetCount(), 25);
}

TEST(StrokeList, DamagedStreamsStopAndKeepWhatWasRead) {
    const Bytes good = PencilRecord({{1, 1}, {5, 5}});
    struct Case {
        const char* name;
        Bytes bytes;
        int version;
        int cause;
        int kept;
    } cases[] = {
        {"unknown kind 13", U32(3) + good + U32(13) + good, 5, CArchiveException::genericException, 1},
        {"kind 0", U32(2) + U32(0) + good, 5, CArchiveException::genericException, 0},
        {"huge kind", U32(2) + good + U32(0xFFFFFFFF), 5, CArchiveException::genericException, 1},
        {"count beyond the records", U32(1000000) + good + good, 5, CArchiveException::endOfFile, 2},
        {"point count beyond the data", U32(1) + U32(1) + U32(2) + U32(0) + U32(1) + U32(1) + U32(0x7FFFFFFF), 5,
         CArchiveException::endOfFile, 0},
        {"old code 26", U32(2) + U32(1) + U32(0) + Str(L"") + PointRecord({{1, 1}}) + U32(26), 3,
         CArchiveException::genericException, 1},
        {"old code 0", U32(1) + U32(0), 3, CArchiveException::genericException, 0},
    };
    // Loading stops at the first bad record: an unknown kind or old code throws genericException,
    // data running out throws endOfFile, and the strokes already read stay in the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStrokeList list;
        EXPECT_EQ(Read(c.bytes, [&](CArchive& ar) { list.Load(ar, 1, c.version); }), c.cause);
        EXPECT_EQ(list.GetCount(), c.kept);
    }
}

TEST(StrokeList, UnusableRecordsAreRepaired) {
    // A stroke without points is dropped; the stream stays in step after it.
    const Bytes empty = U32(1) + U32(2) + U32(0) + U32(1) + U32(1) + PointRecord({}) + U32(0) + Str(L"");
    CStrokeList list;
    // Two records are read but only the pencil survives, and its point is read in step after the
    // dropped record.
    ASSERT_EQ(Read(U32(2) + empty + PencilRecord({{7, 8}}), [&](CArchive& ar) { list.Load(ar, 1, 5); }), -1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetPoints().GetPoint(0), CPoint(7, 8));

    // Point times of kind 8 are cut or padded (with the last time read) to the points.
    struct Case {
        std::vector<DWORD> times;
        std::vector<int> tags;
    } cases[] = {
        {{0, 10, 20}, {0, 10, 20}},
        {{0, 10, 20, 30, 40}, {0, 10, 20}},
        {{0, 15}, {0, 15, 15}},
        {{}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A kind 8 record with three points, followed by its own count of point times and the
        // times themselves.
        Bytes rec = U32(8) + U32(2) + U32(0) + U32(0) + U32(0) + PointRecord({{1, 1}, {2, 2}, {3, 3}}) + U32(0) +
                    Str(L"") + U32((DWORD)c.times.size());
        for (DWORD t : c.times) rec = rec + U32(t);
        CStrokeList timed;
        // The pencil record after it loads only if every listed time was read, including the ones
        // beyond the point count.
        ASSERT_EQ(Read(U32(2) + rec + PencilRecord({{9, 9}}), [&](CArchive& ar) { timed.Load(ar, 1, 5); }), -1);
        ASSERT_EQ(timed.GetCount(), 2) << "the next record is read in step";
        std::vector<int> tags;
        CPointItem item;
        for (int i = 0; i < 3; ++i) {
            timed.GetAt(0)->GetPoints().GetItem(item, i);
            tags.push_back(item.tag);
        }
        EXPECT_EQ(tags, c.tags);
    }
}

TEST(StrokeList, TruncatedStreamsAtEveryLengthFailCleanly) {
    CStrokeList list;
    FillAllKinds(list);
    const Bytes full = StoredBytes([&](CArchive& ar) { list.Store(ar, 1); });
    // Every shorter prefix, the empty one included, must fail with endOfFile.
    for (size_t len = 0; len < full.size(); ++len) {
        CStrokeList loaded;
        int cause = Read(Bytes(full.begin(), full.begin() + len), [&](CArchive& ar) { loaded.Load(ar, 1, 5); });
        ASSERT_EQ(cause, CArchiveException::endOfFile) << len;
        ASSERT_LT(loaded.GetCount(), 12) << len;
        // A stroke that was cut short is never added, so each kept stroke has all of its points.
        for (int i = 0; i < loaded.GetCount(); ++i)
            ASSERT_EQ(loaded.GetAt(i)->GetPoints().GetCount(), list.GetAt(i)->GetPoints().GetCount()) << len;
    }
}

}  // namespace
