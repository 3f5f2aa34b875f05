// The circuit symbols of the Electronics page: the snap of the segment, the ids the
// multi-id classes come back with, the letters of the meters, the fixed size of a symbol
// on a longer segment, the bends of the wires and the sliding current arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "control/base/ControlCodes.h"
#include "control/drawing/BoardFactory.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/circuit/CircuitSymbols.h"
#include "control/shapes/chemistry/Glassware.h"
#include "control/shapes/chemistry/OrganicRings.h"
#include "control/shapes/magnetism/FieldShapes.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/control/shapes/EmfRecording.h"

namespace {

std::unique_ptr<CShapeElement> Placed(ShapeWorld& world, UINT command, POINT a, POINT b) {
    std::unique_ptr<CShapeElement> shape(CreateGalleryShape(command, world.document(), &world.list));
    if (!shape) return shape;
    CPointList screen;
    screen.Add(a.x, a.y);
    screen.Add(b.x, b.y);
    shape->SetBoundsFromPoints(&screen);
    return shape;
}

POINT P(const CShapeElement& s, int i) {
    return s.points.GetPoint(i);
}

// The drawing of the shape with its segment given in device points, as recorded.
std::vector<std::vector<BYTE>> DrawnOn(CShapeElement& s, POINT a, POINT b) {
    Recording r([&](CDC* dc) {
        CPointList pts;
        pts.Add(a.x, a.y);
        pts.Add(b.x, b.y);
        s.DrawShape(dc, 1.0, &pts, 2, RGB(0, 0, 0), 1000, RGB(255, 255, 255));
    });
    return r.records;
}

}  // namespace

// Equal distances make a vertical segment, a slanted mostly level drag a horizontal one at
// the start's height; ground and antenna ignore the level part; the coil with leads keeps
// its points as dragged.
TEST(CircuitSymbols, SegmentsSnapHorizontalOrVertical) {
    ShapeWorld world;
    struct Case {
        UINT command;
        POINT to;
        bool vertical;
    };
    for (const Case& c : {Case{50321, {100, 100}, true}, Case{50321, {100, 99}, false}, Case{50301, {100, 100}, true},
                          Case{50305, {100, 99}, false}, Case{50338, {100, 20}, true}, Case{50337, {100, 20}, true}}) {
        SCOPED_TRACE(c.command);
        auto s = Placed(world, c.command, {0, 0}, c.to);
        ASSERT_NE(s, nullptr);
        if (c.vertical)
            EXPECT_EQ(P(*s, 0).x, P(*s, 1).x);
        else
            EXPECT_EQ(P(*s, 0).y, P(*s, 1).y);
    }
    auto coil = Placed(world, 50333, {0, 0}, {100, 60});
    EXPECT_EQ(P(*coil, 1).x - P(*coil, 0).x, 1500);
    EXPECT_EQ(P(*coil, 1).y - P(*coil, 0).y, 900);
}

// Every command makes its own id with the line-end kinds of its class; the multi-id classes
// and the meters come back from a load with their id and letter.
TEST(CircuitSymbols, IdsKindsAndLettersSurviveLoading) {
    ShapeWorld world;
    for (UINT command = teachingcommand::kCircuitFirst; command <= teachingcommand::kCircuitLast; ++command) {
        auto s = Placed(world, command, {10, 10}, {200, 10});
        ASSERT_NE(s, nullptr) << command;
        const UINT16 id = (UINT16)(0x2000 + (command - 50300));
        EXPECT_EQ(s->shapeId, id);
        const bool noTerminals = id >= 0x201f && id <= 0x2022;
        EXPECT_EQ(s->startEnd, (noTerminals || id == 0x2025) ? 0 : 1) << command;
        const bool noEnd = noTerminals || id == 0x2026 || id == 0x2012 || id == 0x2007 || id == 0x2008;
        EXPECT_EQ(s->endEnd, noEnd ? 0 : 1) << command;
        const Bytes stored = StoredBytes([&](CArchive& ar) { s->Store(ar, kRecordModeDocument); });
        std::unique_ptr<CBoardElement> read(CreatePresetShape(id, &world.list));
        LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, kRecordModeDocument); });
        EXPECT_EQ(read->GetShapeId(), id);
    }
    const wchar_t* letters[] = {L"A", L"mA", L"uA", L"V", L"M"};
    for (int i = 0; i < 5; ++i) {
        auto meter = Placed(world, 50311 + i, {10, 10}, {200, 10});
        EXPECT_EQ(meter->labels[0], CString(letters[i]));
    }
    EXPECT_EQ(Placed(world, 50316, {0, 0}, {100, 0})->labels[0], CString(L"90"));
    auto lamp = Placed(world, 50309, {0, 0}, {100, 0});
    EXPECT_EQ(lamp->labelCount, 2u);
    EXPECT_TRUE(lamp->labels[1].IsEmpty());
    EXPECT_TRUE(Placed(world, 50307, {0, 0}, {100, 0})->labels[0].IsEmpty());
}

// The symbol keeps its size: lengthening a capacitor's segment moves its plates with the
// middle only; a segment shorter than the symbol still draws.
TEST(CircuitSymbols, SymbolsKeepTheirSizeOnLongerSegments) {
    ShapeWorld world;
    std::unique_ptr<CShapeElement> cap(CreateCircuitSymbol(circuitid::kCapacitor, world.document(), &world.list));
    cap->labels[0].Empty();
    // Segments of 200 and 400 pixels around the same middle draw the same plates.
    const auto shortOne = DrawnOn(*cap, {100, 50}, {300, 50});
    const auto longOne = DrawnOn(*cap, {0, 50}, {400, 50});
    ASSERT_EQ(shortOne.size(), longOne.size());
    int same = 0;
    for (size_t i = 1; i < shortOne.size(); ++i) same += shortOne[i] == longOne[i];  // after the header
    EXPECT_GE(same, (int)shortOne.size() - 5) << "only the two leads differ";
    EXPECT_FALSE(DrawnOn(*cap, {100, 50}, {104, 50}).empty());
}

// The bend of a two-bend wire keeps its share of the width when an end moves and stays
// between the ends when it is dragged, also on a wire narrower than its room.
TEST(CircuitSymbols, WireBendsKeepTheirShare) {
    struct Case {
        std::vector<POINT> p;
        int index;
        POINT to;
        POINT bend;
    };
    for (const Case& c : {
             Case{{{0, 0}, {1000, 500}, {500, 0}}, 1, {2000, 500}, {1000, 0}},
             Case{{{0, 0}, {1000, 500}, {250, 0}}, 0, {-1000, 0}, {-500, 0}},
             Case{{{0, 0}, {1000, 500}, {500, 0}}, 2, {990, 0}, {940, 0}},
             Case{{{0, 0}, {1000, 500}, {500, 0}}, 2, {5, 0}, {60, 0}},
             Case{{{0, 0}, {40, 0}, {20, 0}}, 2, {39, 0}, {0, 0}},
         }) {
        std::vector<POINT> p = c.p;
        CShapeWireBent::MoveBend(p, c.index, c.to, false);
        EXPECT_EQ(p[2].x, c.bend.x) << c.index << " " << c.to.x;
        EXPECT_EQ(p[2].y, c.bend.y);
    }
    // The vertical-horizontal-vertical wire works along y.
    std::vector<POINT> p = {{0, 0}, {500, 1000}, {0, 500}};
    CShapeWireBent::MoveBend(p, 1, {500, 2000}, true);
    EXPECT_EQ(p[2].y, 1000);
    EXPECT_EQ(p[2].x, 0);

    ShapeWorld world;
    auto wire = Placed(world, 50304, {0, 0}, {100, 60});
    ASSERT_EQ(wire->points.GetCount(), 3);
    EXPECT_EQ(P(*wire, 2).x, (P(*wire, 0).x + P(*wire, 1).x) / 2);
    EXPECT_EQ(P(*wire, 2).y, P(*wire, 0).y);
    auto step = Placed(world, 50303, {0, 0}, {100, 60});
    EXPECT_EQ(P(*step, 2).x, P(*step, 0).x);
    EXPECT_EQ(P(*step, 2).y, (P(*step, 0).y + P(*step, 1).y) / 2);
}

// The current arrow's point slides along its wire, 10 twips short of the ends, and follows
// a moved end at the same share of the length.
TEST(CircuitSymbols, CurrentArrowSlidesAlongItsWire) {
    std::vector<POINT> p = {{0, 0}, {1000, 0}, {500, 0}};
    CShapeCurrentArrow::MoveVertex(p, 2, {995, 50});
    EXPECT_EQ(p[2].x, 990);
    CShapeCurrentArrow::MoveVertex(p, 2, {-30, 40});
    EXPECT_EQ(p[2].x, 10);
    p = {{0, 0}, {1000, 0}, {500, 0}};
    CShapeCurrentArrow::MoveVertex(p, 1, {2000, 30});
    EXPECT_EQ(p[1].y, 0) << "snapped";
    EXPECT_EQ(p[2].x, 1000);
    CShapeCurrentArrow::MoveVertex(p, 7, {0, 0});  // no such vertex: nothing moves
    EXPECT_EQ(p[2].x, 1000);

    ShapeWorld world;
    auto arrow = Placed(world, 50305, {0, 0}, {100, 20});
    ASSERT_EQ(arrow->points.GetCount(), 3);
    EXPECT_EQ(P(*arrow, 1).y, P(*arrow, 0).y);
    EXPECT_EQ(P(*arrow, 2).x, (P(*arrow, 0).x + P(*arrow, 1).x) / 2);
}

// The Magnetic page: a click places a circle symbol in a box of 8 line units around it; a
// new curved arrow bends through a quarter turn and ends in an arrowhead; a curved arrow
// read with too few points draws the two-point curve or nothing.
TEST(FieldShapes, ChargesSitAroundTheirClickAndArrowsBend) {
    ShapeWorld world;
    for (UINT command : {50346u, 50347u, 50348u}) {
        std::unique_ptr<CShapeElement> s(CreateGalleryShape(command, world.document(), &world.list));
        CPointList click;
        click.Add(100, 80);
        s->SetBoundsFromPoints(&click);
        EXPECT_EQ(s->points.GetCount(), 1);
        // A square around the click: 8 units of 15 twips each side and the frame's margin.
        EXPECT_EQ(s->cx, s->cy) << command;
        EXPECT_GE(s->cx, 240);
        EXPECT_NEAR(P(*s, 0).x, s->cx / 2, 15);
        EXPECT_NEAR(P(*s, 0).y, s->cy / 2, 15);
        EXPECT_EQ(s->x + P(*s, 0).x, 100 * 15);
    }
    std::unique_ptr<CShapeElement> arrow(CreateGalleryShape(50349, world.document(), &world.list));
    EXPECT_EQ(arrow->startEnd, 1);
    EXPECT_EQ(arrow->endEnd, 4);
    const std::vector<POINT> q = CShapeCircularArrow::CurveOf({0, 0}, {90, 60});
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[1].x, 0);
    EXPECT_EQ(q[1].y, 30);
    EXPECT_EQ(q[2].x, 30);
    for (int n : {0, 1, 2, 3}) {
        Recording r([&](CDC* dc) {
            CPointList pts;
            for (int i = 0; i < n; ++i) pts.Add(10 * i, 5 * i + 3);
            arrow->DrawShape(dc, 1.0, &pts, 2, RGB(0, 0, 0), 1000, RGB(255, 255, 255));
        });
        bool bezier = false;
        for (const auto& rec : r.records)
            bezier |= reinterpret_cast<const EMR*>(rec.data())->iType == EMR_POLYBEZIER16 ||
                      reinterpret_cast<const EMR*>(rec.data())->iType == EMR_POLYBEZIER;
        EXPECT_EQ(bezier, n >= 2) << n;
    }
}

// The rings at zoom 1 on a 96-dpi screen: the vertical hexagon spans 21 either side and 36
// above and below; both five-membered rings reach h + s left of the centre; 0x1b02's double
// bond sits w left and 2w right of the axis.
TEST(OrganicRings, RingsKeepTheirProportions) {
    const RingLengths l(30, 5, 1);
    EXPECT_EQ(l.h, 15);
    EXPECT_EQ(l.e, 21);
    EXPECT_EQ(l.v, 3);
    auto box = [&](UINT16 id) {
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const auto& line : BuildRing(id, {100, 100}, l).lines)
            for (POINT p : line)
                r = RECT{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        return r;
    };
    const RECT hex = box(0x1b01);
    EXPECT_EQ(hex.left, 79);
    EXPECT_EQ(hex.right, 121);
    EXPECT_EQ(hex.top, 64);
    EXPECT_EQ(hex.bottom, 136);
    EXPECT_EQ(box(0x1b05).left, 100 - 20);
    EXPECT_EQ(box(0x1b06).left, 100 - 20);
    const RingFigure top = BuildRing(0x1b02, {100, 100}, l);
    ASSERT_EQ(top.lines.size(), 3u);
    EXPECT_EQ(top.lines[1][0].x, 99);
    EXPECT_EQ(top.lines[2][0].x, 102);
    EXPECT_TRUE(BuildRing(0x1b12, {0, 0}, l).innerCircle);
    EXPECT_EQ(BuildRing(0x1b16, {0, 0}, l).lines.size(), 7u);
    EXPECT_TRUE(BuildRing(0x1b17, {0, 0}, l).lines.empty());

    ShapeWorld world;
    std::unique_ptr<CShapeElement> ring(CreateGalleryShape(50401, world.document(), &world.list));
    CPointList click;
    click.Add(200, 200);
    ring->SetBoundsFromPoints(&click);
    ASSERT_EQ(ring->points.GetCount(), 1);
    EXPECT_EQ(ring->x + P(*ring, 0).x, 3000) << "the centre stays where it was clicked";
    EXPECT_GE(ring->cx, 2 * 315);
}

// The glassware's level point: it stays on the axis at least 60 twips short of the bottom
// and no nearer the mouth than the class's low bound; a moved end keeps its share of the
// axis; the depth is capped by the class.
TEST(Glassware, LevelPointKeepsItsLimits) {
    ShapeWorld world;
    struct Case {
        UINT16 id;
        POINT to;
        int y;
    };
    for (const Case& c : {Case{0x1c05, {0, 1000}, 940}, Case{0x1c05, {0, -200}, 200}, Case{0x1c01, {0, -200}, 60},
                          Case{0x1c09, {30, -100}, 312}, Case{0x1c03, {0, 0}, 333}, Case{0x1c1d, {40, 700}, 701}}) {
        std::unique_ptr<CShapeElement> s(CreateGlassware(c.id, world.document(), &world.list));
        auto* glass = dynamic_cast<CGlassware*>(s.get());
        ASSERT_NE(glass, nullptr) << std::hex << c.id;
        std::vector<POINT> p = {{0, 0}, {0, 1000}, {0, 500}};
        glass->MoveVertex(p, 2, c.to);
        EXPECT_EQ(p[2].x, 0) << std::hex << c.id;
        EXPECT_NEAR(p[2].y, c.y, 1) << std::hex << c.id;  // the axis offset rounds to the pixel
    }
    std::unique_ptr<CShapeElement> beaker(CreateGlassware(0x1c05, world.document(), &world.list));
    auto* glass = dynamic_cast<CGlassware*>(beaker.get());
    std::vector<POINT> p = {{0, 0}, {0, 1000}, {0, 500}};
    glass->MoveVertex(p, 1, {0, 2000});
    EXPECT_NEAR(p[2].y, 1000, 1) << "doubling the axis doubles the level's distance from the mouth";
    const POINT distant{0, -5000};
    EXPECT_EQ(glass->Depth(1000, &distant, {0, 1000}), 800);
    EXPECT_EQ(glass->Depth(1000, nullptr, {0, 1000}), 500);
    std::unique_ptr<CShapeElement> tube(CreateGlassware(0x1c01, world.document(), &world.list));
    EXPECT_EQ(dynamic_cast<CGlassware*>(tube.get())->Depth(1000, &distant, {0, 1000}), 1000);
    std::unique_ptr<CShapeElement> arm(CreateGlassware(0x1c03, world.document(), &world.list));
    EXPECT_EQ(dynamic_cast<CGlassware*>(arm.get())->Depth(900, nullptr, {0, 900}), 300);

    // Creation adds the level point: halfway, or two thirds down for the side-arm tubes.
    for (UINT command : {50435u, 50433u}) {
        std::unique_ptr<CShapeElement> placed(CreateGalleryShape(command, world.document(), &world.list));
        CPointList drag;
        drag.Add(100, 40);
        drag.Add(100, 160);
        placed->SetBoundsFromPoints(&drag);
        ASSERT_EQ(placed->points.GetCount(), 3);
        const int share = command == 50435 ? 2 : 3;
        EXPECT_NEAR(P(*placed, 2).y - P(*placed, 0).y, (P(*placed, 1).y - P(*placed, 0).y) * (share - 1) / share, 15);
    }
    EXPECT_TRUE(GalleryCommandAvailable(50432)) << "an apparatus picture";
}
