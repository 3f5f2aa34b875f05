#include <gtest/gtest.h>

#include <climits>
#include <vector>
#include "control/drawing/InkLineWalk.h"
#include "InkTestCanvas.h"
#include "control/drawing/InkEraser.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"

namespace {

std::unique_ptr<CPenStroke> MakeStroke(int kind, std::initializer_list<CPointItem> pts, int width = 3,
                                       COLORREF color = RGB(20, 40, 60)) {
    auto s = CreatePenStroke(kind, width, color, 2, 3, 7, CString(L"extra"));
    for (const CPointItem& p : pts) s->AddPoint(p);
    return s;
}

std::vector<CPointItem> Items(const CPenStroke& s) {
    std::vector<CPointItem> out(s.GetPoints().GetCount());
    for (int i = 0; i < (int)out.size(); ++i) s.GetPoints().GetItem(out[i], i);
    return out;
}

std::vector<CPoint> Coords(const CPenStroke& s) {
    std::vector<CPoint> out;
    for (const CPointItem& p : Items(s)) out.emplace_back(p.x, p.y);
    return out;
}

int EraseUntilDone(CStrokeList& list, int x, int y, int size) {
    int changes = 0;
    while (list.EraseInRect(x, y, size, size)) ++changes;
    return changes;
}

// Lines walked within an area give the points of the whole walk that lie in it, also for
// lines far longer than the area, without walking the rest.
TEST(InkLineWalk, WithinAnAreaGivesTheWalksPointsThere) {
    struct Case {
        int x1, y1, x2, y2;
        RECT area;
    } cases[] = {
        {0, 0, 100, 37, {10, 0, 60, 20}},
        {100, 80, -20, 3, {0, 0, 50, 50}},
        {5, 5, 5, 200, {0, 10, 10, 20}},
        {0, 0, 200000, 70001, {100000, 0, 100300, 100000}},
        {-150000, 40, 150000, -60, {-50, -100, 50, 100}},
        {0, 0, 100, 100, {200, 200, 300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        std::vector<CPoint> want, got;
        WalkLine(c.x1, c.y1, c.x2, c.y2, [&](int x, int y) {
            if (PtInRect(&c.area, POINT{x, y})) want.emplace_back(x, y);
        });
        WalkLineWithin(c.area, c.x1, c.y1, c.x2, c.y2, [&](int x, int y) { got.emplace_back(x, y); });
        EXPECT_EQ(got, want);
    }
    // A line to the end of the coordinate range costs only its part in the area.
    std::vector<CPoint> got;
    WalkLineWithin(RECT{0, 0, 100, 100}, 10, 50, INT_MAX, 50, [&](int x, int y) { got.emplace_back(x, y); });
    ASSERT_EQ(got.size(), 90u);
    EXPECT_EQ(got.front(), CPoint(10, 50));
    EXPECT_EQ(got.back(), CPoint(99, 50));
}

// A damaged stroke with a point at the end of the twip range is hit tested and erased
// as quickly as any other, with the same answers near its ordinary part.
TEST(StrokeErasing, StrokesReachingTheEndOfTheRangeAreTestedWhereTheyAre) {
    auto s = MakeStroke(1, {{0, 1000, 0}, {2000, 1000, 10}, {INT_MAX, 1000, 20}});
    EXPECT_TRUE(s->HitTest(1000, 1002, 5));
    EXPECT_FALSE(s->HitTest(1000, 1100, 5));
    EXPECT_TRUE(s->HitTest(1000000000, 1000, 5));
    EXPECT_FALSE(s->HitTest(1000000000, 1200, 5));
    EXPECT_FALSE(s->HitTest(INT_MAX - 10, 5000, 5));

    CStrokeList list;
    list.Add(std::move(s));
    EXPECT_EQ(EraseUntilDone(list, 1000000000, 1000, 400), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Coords(*list.GetAt(0)), (std::vector<CPoint>{{0, 1000}, {2000, 1000}, {999999800, 1000}}));
    EXPECT_EQ(Coords(*list.GetAt(1)), (std::vector<CPoint>{{1000000199, 1000}, {INT_MAX, 1000}}));
    EXPECT_TRUE(list.EraseAtPoint(2000000000, 1001, 5));
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(StrokeErasing, AreaEraserCutsALongStrokeInPlace) {
    CStrokeList list;
    list.Add(MakeStroke(3, {{0, 5000, 0}, {100, 5000, 5}}));
    list.Add(MakeStroke(1, {{0, 1000, 0}, {2000, 1000, 10}, {5000, 1000, 20}, {6000, 1000, 30}, {10000, 1000, 40}}));
    list.Add(MakeStroke(3, {{0, 9000, 0}, {100, 9000, 5}}));

    // The eraser square spans x 5300 .. 5699 and y 800 .. 1199.
    EXPECT_EQ(EraseUntilDone(list, 5500, 1000, 400), 1);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetAt(0)->GetPoints().GetPoint(0), CPoint(0, 5000));
    EXPECT_EQ(list.GetAt(3)->GetPoints().GetPoint(0), CPoint(0, 9000));

    const CPenStroke& front = *list.GetAt(1);
    const CPenStroke& back = *list.GetAt(2);
    EXPECT_EQ(Coords(front), (std::vector<CPoint>{{0, 1000}, {2000, 1000}, {5000, 1000}, {5300, 1000}}));
    EXPECT_EQ(Coords(back), (std::vector<CPoint>{{5699, 1000}, {6000, 1000}, {10000, 1000}}));
    for (const CPenStroke* piece : {&front, &back}) {
        EXPECT_EQ(piece->GetKind(), 1);
        EXPECT_EQ(piece->GetWidth(), 3);
        EXPECT_EQ(piece->GetColor(), RGB(20, 40, 60));
        EXPECT_EQ(piece->GetStartCap(), 2);
        EXPECT_EQ(piece->GetEndCap(), 3);
        EXPECT_EQ(piece->GetExtraValue(), 7);
        EXPECT_EQ(piece->GetExtraText(), CString(L"extra"));
    }
    // Points taken over keep their times; the points made at the cut have none.
    EXPECT_EQ(Items(front)[2].tag, 20);
    EXPECT_EQ(Items(front)[3].tag, 0);
    EXPECT_EQ(Items(back)[0].tag, 0);
    EXPECT_EQ(Items(back)[1].tag, 30);
}

TEST(StrokeErasing, CutsNearASegmentEndKeepNoStubThere) {
    struct Case {
        const char* name;
        std::vector<CPoint> stroke;
        int x, y, size;
        std::vector<std::vector<CPoint>> pieces;
    } cases[] = {
        // The eraser covers the stroke's start: only a back piece is left.
        {"start", {{0, 0}, {1000, 0}, {2000, 0}}, 0, 0, 400, {{{199, 0}, {1000, 0}, {2000, 0}}}},
        // The eraser reaches the segment's end point: the back piece starts after it.
        {"joint", {{0, 0}, {1000, 0}, {2000, 0}}, 900, 0, 200, {{{0, 0}, {800, 0}}, {{999, 0}, {2000, 0}}}},
        // The eraser covers the stroke's end: only a front piece is left.
        {"end", {{0, 0}, {1000, 0}}, 1000, 0, 400, {{{0, 0}, {800, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStrokeList list;
        auto s = CreatePenStroke(1, 2, 0, 1, 1, 0, CString());
        for (CPoint p : c.stroke) s->AddPoint(CPointItem(p.x, p.y, 0));
        list.Add(std::move(s));
        EraseUntilDone(list, c.x, c.y, c.size);
        ASSERT_EQ(list.GetCount(), (int)c.pieces.size());
        for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(Coords(*list.GetAt(i)), c.pieces[i]) << i;
    }
}

TEST(StrokeErasing, WholeStrokesGo) {
    struct Case {
        const char* name;
        int kind;
        std::vector<CPoint> stroke;
        int x, y, size;
        int left;  // strokes left
    } cases[] = {
        {"bounds inside the eraser", 1, {{100, 100}, {150, 180}, {120, 130}}, 120, 120, 200, 0},
        {"brush pen crossed", 7, {{0, 0}, {5000, 0}}, 2500, 0, 400, 0},
        {"speed pen crossed", 8, {{0, 0}, {5000, 0}, {5000, 3000}}, 2500, 0, 400, 0},
        {"one point inside", 1, {{50, 50}}, 60, 60, 40, 0},
        {"one point outside", 1, {{50, 50}}, 80, 80, 40, 1},
        // The segment (12, 6) -> (6, 12) has one walked point, (9, 9), inside [0, 10).
        {"a single walked point inside", 1, {{12, 6}, {6, 12}}, 5, 5, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStrokeList list;
        auto s = CreatePenStroke(c.kind, 2, 0, 1, 1, 0, CString());
        for (CPoint p : c.stroke) s->AddPoint(CPointItem(p.x, p.y, 0));
        list.Add(std::move(s));
        EraseUntilDone(list, c.x, c.y, c.size);
        ASSERT_EQ(list.GetCount(), c.left);
        if (c.left) {
            EXPECT_EQ(Coords(*list.GetAt(0)), c.stroke) << "left as it was";
        }
    }
}

TEST(StrokeErasing, EraseAtPointRemovesStrokesCloserThanTheTolerance) {
    for (int t : {1, 2, 5, 30}) {
        SCOPED_TRACE(t);
        CStrokeList list;
        list.Add(MakeStroke(1, {{0, 0, 0}, {100, 0, 0}}));
        EXPECT_FALSE(list.EraseAtPoint(50, t, t)) << "exactly the tolerance away";
        EXPECT_FALSE(list.EraseAtPoint(50, -t, t));
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_TRUE(list.EraseAtPoint(50, t - 1, t));
        EXPECT_EQ(list.GetCount(), 0);
    }

    // The first stroke in list order goes, one per call.
    CStrokeList list;
    list.Add(MakeStroke(1, {{0, 0, 0}, {100, 0, 0}}));
    list.Add(MakeStroke(3, {{0, 2, 0}, {100, 2, 0}}));
    list.Add(MakeStroke(1, {{50, 50, 0}}));
    EXPECT_TRUE(list.EraseAtPoint(50, 1, 5));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetKind(), 3);
    EXPECT_FALSE(list.EraseAtPoint(50, 50, 5)) << "a one-point stroke is never hit";
}

TEST(InkEraser, AreaDragCutsAlongThePathAndRepaintsOnlyWhenNoInputWaits) {
    CInkTestCanvas window(60, 60, RGB(0, 0, 0));
    CInkTestCanvas page(60, 60, RGB(255, 255, 255));
    CStrokeList list;
    list.Add(MakeStroke(1, {{0, 300, 0}, {3000, 300, 0}}));
    list.Add(MakeStroke(1, {{0, 900, 0}, {3000, 900, 0}}));

    bool waiting = true;
    CAreaEraser eraser(&window.dc, &page.dc, 60, 60, 1.0, &list, 200, 0, 0);
    eraser.SetPendingInputQuery([&] { return waiting; });

    // Straight down across both strokes at x = 1500: each is cut in two, also where a
    // stroke lies on the top edge of an eraser square (y 300 in the square at y 400).
    eraser.Move(1500, 600, 1500, 0);
    EXPECT_EQ(window.At(30, 30), RGB(0, 0, 0)) << "input is waiting: no repaint yet";
    eraser.Move(1500, 1200, 1500, 600);
    EXPECT_EQ(window.At(30, 30), RGB(0, 0, 0));
    ASSERT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CRect b;
        list.GetAt(i)->GetBounds(b);
        EXPECT_TRUE(b.right <= 1400 || b.left >= 1599) << i << ": " << b.left << ".." << b.right;
    }

    waiting = false;
    eraser.Finish(1500, 1200);
    EXPECT_EQ(window.At(30, 5), RGB(255, 255, 255)) << "repainted from the page image";
}

TEST(InkEraser, StrokeDragRemovesWhatItPassesAndAClickErasesWhereItIs) {
    CInkTestCanvas window(40, 40);
    CInkTestCanvas page(40, 40);
    CStrokeList list;
    list.Add(MakeStroke(3, {{0, 300, 0}, {3000, 300, 0}}));
    list.Add(MakeStroke(1, {{0, 600, 0}, {3000, 600, 0}}));
    list.Add(MakeStroke(1, {{0, 2000, 0}, {3000, 2000, 0}}));
    {
        CStrokeEraser eraser(&window.dc, &page.dc, 40, 40, 1.0, &list, 0, 0);
        eraser.SetPendingInputQuery([] { return false; });
        eraser.Move(1000, 700, 1000, 100);
        eraser.Finish(1000, 700);
    }
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetPoints().GetPoint(0), CPoint(0, 2000));

    // A press released without moving erases at the press, not along a line from nowhere.
    list.Add(MakeStroke(1, {{0, 0, 0}, {3000, 3000, 0}}));
    CStrokeEraser click(&window.dc, &page.dc, 40, 40, 1.0, &list, 0, 0);
    click.SetPendingInputQuery([] { return false; });
    click.Finish(1500, 2000);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetPoints().GetPoint(0), CPoint(0, 0));
}

}  // namespace
