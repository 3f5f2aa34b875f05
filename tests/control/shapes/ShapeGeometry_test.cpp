#include <gtest/gtest.h>

#include <cstring>

#include "control/base/ColorPaint.h"
#include "control/base/EditState.h"
#include "control/base/PlaneGeometry.h"
#include "control/drawing/CreateTracker.h"
#include "control/base/HitCodes.h"
#include "control/shapes/ShapeBlockArrows.h"
#include "control/shapes/ShapeBoxes.h"
#include "control/shapes/ShapeCallouts.h"
#include "control/shapes/ShapeFlowChart.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/ShapeTriangles.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/shapes/ShapeBrackets.h"
#include "platform/Dc.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/control/shapes/EmfRecording.h"
#include "tests/control/shapes/ShapeIds.h"

namespace {

constexpr int kTwipsPerPixel = 15;  // at 96 pixels per inch
constexpr COLORREF kGeometryWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGeometryBlack = RGB(0, 0, 0);

CPointList* Points(CPointList& list, std::initializer_list<POINT> pts) {
    list.RemoveAll();
    for (POINT p : pts) list.Add(p.x, p.y);
    return &list;
}

std::vector<POINT> Vec(std::initializer_list<POINT> pts) {
    return std::vector<POINT>(pts);
}

bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

std::string PointsText(const std::vector<POINT>& p) {
    std::string s;
    for (POINT q : p) s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
    return s;
}

// Polygons of a polygon shape for the device points.
CPolygonShape::Polygons PolygonsOf(CShapeElement* shape, std::initializer_list<POINT> pts) {
    CPointList list;
    CPolygonShape::Polygons out;
    DrawCanvas canvas(8, 8);
    dynamic_cast<CPolygonShape&>(*shape).GetPolygons(canvas.dc(), 1.0, Points(list, pts), out);
    return out;
}

}  // namespace

TEST(ShapeGeometry, RoundedRectangleCornersAreASixthOfTheShorterSide) {
    ShapeWorld world;
    CShapeRoundedRectangle shape(world.document(), &world.list);
    CPointList pts;
    Recording rec([&](CDC* dc) { shape.DrawShape(dc, 1.0, Points(pts, {{700, 400}, {100, 100}}), 2, 0, 1001, 0xFF); });
    const auto* round = rec.Find<EMRROUNDRECT>(EMR_ROUNDRECT);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->szlCorner.cx, 50);
    EXPECT_EQ(round->szlCorner.cy, 50);
    EXPECT_EQ(round->rclBox.left, 100);
    EXPECT_EQ(round->rclBox.top, 100);
}

// The triangle of 50101 dragged right from its centre: its first corner right of the
// centre, the others at 120 and 240 degrees counter-clockwise on the screen.
TEST(ShapeGeometry, RegularPolygonCornersRunCounterClockwiseFromTheFirst) {
    EXPECT_TRUE(Same(RegularCorners({100, 100}, {160, 100}, 3), Vec({{160, 100}, {70, 49}, {70, 151}})))
        << PointsText(RegularCorners({100, 100}, {160, 100}, 3));
    const auto square = RegularCorners({0, 0}, {0, -100}, 4);
    // Products are truncated and pi is 3.1415926, so the bottom corner falls one unit short.
    EXPECT_TRUE(Same(square, Vec({{0, -100}, {-100, 0}, {0, 99}, {100, 0}}))) << PointsText(square);
    EXPECT_EQ(RegularCorners({0, 0}, {10, 0}, 0).size(), 3u) << "no figure without corners";
}

TEST(ShapeGeometry, AFivePointStarHasTenOutlinePointsWithInnerPointsOnTheChords) {
    const auto tips = RegularCorners({200, 200}, {200, 100}, 5);
    const auto outline = StarOutline(tips);
    ASSERT_EQ(outline.size(), 10u);
    for (size_t i = 0; i < 5; ++i) {
        const POINT a = tips[i], b = tips[(i + 2) % 5], x = outline[2 * i + 1];
        EXPECT_TRUE(outline[2 * i].x == a.x && outline[2 * i].y == a.y);
        const long long cross = (long long)(b.x - a.x) * (x.y - a.y) - (long long)(b.y - a.y) * (x.x - a.x);
        EXPECT_LE(std::llabs(cross), 2 * PointDistance(a.x, a.y, b.x, b.y)) << i;  // within 2 units of the chord
        EXPECT_LT(PointDistance(200, 200, x.x, x.y), 50) << i;
    }
    // A star whose tip lies on its centre draws nothing; a polygon there draws a point.
    ShapeWorld world;
    CShapeStar star(world.document(), &world.list, 5);
    CShapeRegularPolygon polygon(world.document(), &world.list, 5);
    CPointList pts;
    DrawCanvas canvas(40, 40);
    star.DrawShape(canvas.dc(), 1.0, Points(pts, {{20, 20}, {24, 25}}), 2, 0, 1001, 0xFF);
    EXPECT_EQ(canvas.Count(kGeometryWhite), 40 * 40);
    polygon.DrawShape(canvas.dc(), 1.0, Points(pts, {{20, 20}, {24, 25}}), 2, 0, 1001, 0xFF);
    EXPECT_LT(canvas.Count(kGeometryWhite), 40 * 40);
}

// Bursts of kinds 1, 2 and 3 have 24, 28 and 14 points inside the box; dragged from the
// bottom right to the top left they are mirrored both ways and stay inside it.
TEST(ShapeGeometry, ExplosionsFitTheirBoxAndMirrorWithTheDrag) {
    ShapeWorld world;
    struct Case {
        int kind;
        int count;
    } cases[] = {{1, 24}, {2, 28}, {3, 14}};
    for (const Case& c : cases) {
        CShapeExplosion burst(world.document(), &world.list, c.kind);
        CPointList forward, backward, upward;
        ASSERT_EQ(burst.BuildExplosionPoints(&forward, 100, 50, 400, 250), 1);
        ASSERT_EQ(burst.BuildExplosionPoints(&backward, 400, 250, 100, 50), 1);
        ASSERT_EQ(burst.BuildExplosionPoints(&upward, 100, 250, 400, 50), 1);
        ASSERT_EQ(forward.GetCount(), c.count);
        ASSERT_EQ(backward.GetCount(), c.count);
        int minX = 1000, maxX = 0, minY = 1000, maxY = 0;
        for (int i = 0; i < c.count; ++i) {
            const CPoint f = forward.GetPoint(i), b = backward.GetPoint(i), u = upward.GetPoint(i);
            EXPECT_NEAR(b.x, 500 - f.x, 1) << c.kind << " point " << i;
            EXPECT_NEAR(b.y, 300 - f.y, 1) << c.kind << " point " << i;
            EXPECT_EQ(u.x, f.x);
            EXPECT_NEAR(u.y, 300 - f.y, 1);
            minX = std::min(minX, (int)b.x), maxX = std::max(maxX, (int)b.x);
            minY = std::min(minY, (int)b.y), maxY = std::max(maxY, (int)b.y);
        }
        EXPECT_EQ(minX, 100);
        EXPECT_EQ(maxX, 400);
        EXPECT_EQ(minY, 50);
        EXPECT_EQ(maxY, 250);
    }
    CShapeExplosion none(world.document(), &world.list, 4);
    CPointList untouched;
    untouched.Add(1, 1);
    EXPECT_EQ(none.BuildExplosionPoints(&untouched, 0, 0, 10, 10), 0);
    EXPECT_EQ(untouched.GetCount(), 1);
}

// The tools become polylines when the drag ends: the arc an S-curve of four smooth points,
// the burst a closed polyline of sharp points, the radial star 2N sharp points.
TEST(ShapeGeometry, CreationToolsBecomePolylines) {
    ShapeWorld world;
    {
        CCreateTracker tracker(world.document(), new CShapeArc(world.document(), &world.list));
        tracker.Begin(100, 100);
        tracker.AddPoint(400, 100);
        tracker.Finish();
        std::unique_ptr<CBoardElement> made(tracker.DetachElement());
        auto* line = dynamic_cast<CShapePolyline*>(made.get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->shapeId, 0x1102);
        ASSERT_EQ(line->points.GetCount(), 4);
        EXPECT_EQ(line->smoothFlags, std::vector<BYTE>(4, 1));
        const CPoint p0 = line->points.GetPoint(0);
        EXPECT_EQ(line->points.GetPoint(1) - p0, CSize(100 * kTwipsPerPixel, 100 * kTwipsPerPixel))
            << "a third along, a third of the length below";
        EXPECT_EQ(line->points.GetPoint(2) - p0, CSize(200 * kTwipsPerPixel, -100 * kTwipsPerPixel))
            << "two thirds along, a third above";
        EXPECT_EQ(line->points.GetPoint(3) - p0, CSize(300 * kTwipsPerPixel, 0));
    }
    struct Case {
        CShapeElement* tool;
        int count;
    } cases[] = {{new CShapeExplosion(world.document(), &world.list, 1), 24},
                 {new CShapeExplosion(world.document(), &world.list, 3), 14},
                 {new CShapeRadialStar(world.document(), &world.list, 6), 12}};
    for (const Case& c : cases) {
        CCreateTracker tracker(world.document(), c.tool);
        tracker.Begin(100, 100);
        tracker.AddPoint(300, 200);
        tracker.Finish();
        std::unique_ptr<CBoardElement> made(tracker.DetachElement());
        auto* closed = dynamic_cast<CShapeClosedPolyline*>(made.get());
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->points.GetCount(), c.count);
        EXPECT_EQ(closed->smoothFlags, std::vector<BYTE>((size_t)c.count, 0));
    }
}

TEST(ShapeGeometry, BoxShapesFollowTheirHandles) {
    ShapeWorld world;
    // A hexagon's slant reaches half the width whatever the height: then it is a diamond.
    CShapeHexagon hexagon(world.document(), &world.list);
    auto hex = PolygonsOf(&hexagon, {{0, 0}, {100, 40}, {90, 40}});
    ASSERT_EQ(hex.size(), 1u);
    EXPECT_TRUE(Same(hex[0], Vec({{50, 0}, {0, 20}, {50, 40}, {50, 40}, {100, 20}, {50, 0}}))) << PointsText(hex[0]);
    // An octagon's cut is limited to half the height; the cross at the left edge has none.
    CShapeOctagon octagon(world.document(), &world.list);
    auto oct = PolygonsOf(&octagon, {{0, 0}, {100, 40}, {90, 40}});
    EXPECT_EQ(oct[0][0].x, 20);
    CShapeCross cross(world.document(), &world.list);
    auto plus = PolygonsOf(&cross, {{0, 0}, {100, 40}, {0, 40}});
    EXPECT_EQ(plus[0][0].x, 0);
    // Without a handle: a quarter of the shorter side.
    auto plain = PolygonsOf(&octagon, {{0, 0}, {100, 40}});
    EXPECT_EQ(plain[0][0].x, 10);
    // A cube's depth never exceeds H / sqrt(3), so its top face stays in the box.
    CShapeCube cube(world.document(), &world.list);
    CShapeCube::Geometry deep = cube.Measure({{0, 0}, {300, 100}, {300, 0}});
    EXPECT_EQ(deep.g, 57);
    EXPECT_LE(deep.v, 100);
}

// The notched arrows' notch is as deep as the head is long with no shaft inset, and 0 in a
// box thinner than 2 pixels.
TEST(ShapeGeometry, BlockArrowsFollowTheDragAndTheirHandle) {
    ShapeWorld world;
    auto right = MakeShape(0x1305, &world.list);
    auto arrow = PolygonsOf(right.get(), {{200, 0}, {0, 100}});  // dragged right to left
    EXPECT_TRUE(Same(arrow[0], Vec({{0, 50}, {50, 0}, {50, 25}, {200, 25}, {200, 75}, {50, 75}, {50, 100}})))
        << PointsText(arrow[0]);
    auto notched = MakeShape(0x130F, &world.list);
    auto deep = PolygonsOf(notched.get(), {{0, 0}, {200, 100}, {150, 0}});
    EXPECT_EQ(deep[0][4].x, 50) << "no shaft inset: as deep as the 50-pixel head";
    auto thin = PolygonsOf(notched.get(), {{0, 0}, {200, 1}, {150, 0}});
    EXPECT_EQ(thin[0][4].x, 0);
    // Stripes vanish below 30 pixels of length.
    auto striped = MakeShape(0x130D, &world.list);
    EXPECT_EQ(PolygonsOf(striped.get(), {{0, 0}, {300, 100}}).size(), 3u);
    auto shortStripes = PolygonsOf(striped.get(), {{0, 0}, {29, 100}});
    EXPECT_EQ(shortStripes[1][2].x, 0);
    // A quad arrow in a tiny box is drawn in 10 by 10.
    auto quad = MakeShape(0x1319, &world.list);
    auto tiny = PolygonsOf(quad.get(), {{5, 5}, {5, 5}});
    EXPECT_EQ(tiny[0][12].y, 15);
    EXPECT_EQ(tiny[0][18].x, 15);
    // A pentagon's handle on its tail edge turns it into a triangle.
    auto pentagon = MakeShape(0x1311, &world.list);
    auto flat = PolygonsOf(pentagon.get(), {{0, 0}, {100, 50}, {0, 50}});
    EXPECT_TRUE(Same(flat[0], Vec({{100, 25}, {0, 0}, {0, 0}, {0, 50}, {0, 50}}))) << PointsText(flat[0]);
    // Flow-chart symbols look the same from every corner.
    auto card = MakeShape(0x150A, &world.list);
    EXPECT_TRUE(Same(PolygonsOf(card.get(), {{0, 0}, {50, 50}})[0], PolygonsOf(card.get(), {{50, 50}, {0, 0}})[0]));
}

// The preview of a size drag scales the drawn figure of classes with a size handle.
TEST(ShapeGeometry, SizeDragPreviewScalesTheFigure) {
    ShapeWorld world;
    auto arrow = MakeShape(0x1305, &world.list);
    arrow->SetRect(0, 0, 2000, 1000);
    world.state.tracking = 1;
    world.state.hitCode = (int32_t)hit::kShapeSize;
    world.state.targetElement = arrow.get();
    world.state.trackOffset = CPoint(4000, 500);
    auto scaled = PolygonsOf(arrow.get(), {{0, 0}, {200, 100}});
    EXPECT_EQ(scaled[0][0].x, 400);
    EXPECT_EQ(scaled[0][0].y, 25);
    world.state.targetElement = nullptr;
    auto plain = PolygonsOf(arrow.get(), {{0, 0}, {200, 100}});
    EXPECT_EQ(plain[0][0].x, 200);
    world.state.tracking = 0;
}

// Drawn on a page: the ring has a hole, the cube's side face is shaded even without a fill,
// the rectangle is filled and the shadow comes first.
TEST(ShapeGeometry, ShapesPaintTheirFillsOnThePage) {
    ShapeWorld world;
    DrawCanvas canvas(400, 260);
    CShapeDonut ring(world.document(), &world.list);
    ring.points.Add(0, 0);
    ring.points.Add(200 * kTwipsPerPixel, 200 * kTwipsPerPixel);
    ring.SetRect(0, 0, 200 * kTwipsPerPixel, 200 * kTwipsPerPixel);
    ring.lineColour = 0;
    ring.fillStyle = 1001;
    ring.fillColour = kRed;
    ring.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(100, 100), kGeometryWhite) << "the hole";
    EXPECT_EQ(canvas.Pixel(100, 25), kRed) << "the ring";
    EXPECT_EQ(canvas.Pixel(3, 3), kGeometryWhite) << "outside";

    CShapeCube cube(world.document(), &world.list);
    cube.points.Add(0, 0);
    cube.points.Add(200 * kTwipsPerPixel, 100 * kTwipsPerPixel);
    cube.SetRect(3000, 0, 6000, 1500);
    cube.lineColour = 0;
    cube.fillStyle = 1000;
    cube.fillColour = kRed;
    cube.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(200 + 190, 45), ScaleLightness(kRed, 0.6)) << "the side face";
    EXPECT_EQ(canvas.Pixel(200 + 80, 70), kGeometryWhite) << "no fill in front";

    CShapeRectangle box(world.document(), &world.list);
    box.points.Add(0, 0);
    box.points.Add(100 * kTwipsPerPixel, 30 * kTwipsPerPixel);
    box.SetRect(200 * kTwipsPerPixel, 200 * kTwipsPerPixel, 300 * kTwipsPerPixel, 230 * kTwipsPerPixel);
    box.lineColour = 0;
    box.fillColour = RGB(0, 0, 255);
    box.shadowColour = RGB(0, 255, 0);
    box.shadowOffset = CPoint(10 * kTwipsPerPixel, 10 * kTwipsPerPixel);
    box.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(250, 215), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(305, 235), RGB(0, 255, 0)) << "the shadow beyond the corner";
}

// Lines: the end kinds decorate both ends; a polyline without flags draws no ends; the
// labels sit beyond the ends.
TEST(ShapeGeometry, LinesDrawTheirEndsAndLabels) {
    ShapeWorld world;
    CShapeLine line(world.document(), &world.list);
    line.startEnd = 3;
    line.endEnd = 4;
    CPointList pts;
    DrawCanvas canvas(200, 100);
    line.DrawShape(canvas.dc(), 1.0, Points(pts, {{40, 50}, {160, 50}}), 2, kGeometryBlack, 1000, 0);
    EXPECT_EQ(canvas.Pixel(40, 47), kGeometryBlack) << "filled circle at the start";
    EXPECT_EQ(canvas.Pixel(156, 49), kGeometryBlack) << "arrowhead at the end";
    EXPECT_EQ(canvas.Pixel(100, 46), kGeometryWhite) << "a thin line between";

    CShapePolyline plain(world.document(), &world.list);
    plain.endEnd = 4;
    DrawCanvas bare(200, 100);
    plain.DrawShape(bare.dc(), 1.0, Points(pts, {{40, 50}, {160, 50}}), 2, kGeometryBlack, 1000, 0);
    EXPECT_EQ(bare.Pixel(156, 49), kGeometryWhite) << "no flags: no arrow ends";
    plain.smoothFlags = {0, 0};
    plain.DrawShape(bare.dc(), 1.0, Points(pts, {{40, 50}, {160, 50}}), 2, kGeometryBlack, 1000, 0);
    EXPECT_EQ(bare.Pixel(156, 49), kGeometryBlack);

    DrawCanvas labelled(200, 100);
    line.startEnd = line.endEnd = 1;
    line.DefaultLabels();
    line.DrawShape(labelled.dc(), 1.0, Points(pts, {{60, 50}, {140, 50}}), 2, kRed, 1000, 0);
    EXPECT_LT(labelled.Count(kGeometryWhite, 0, 0, 58, 100), 58 * 100) << "label A left of the start";
    EXPECT_LT(labelled.Count(kGeometryWhite, 142, 0, 200, 100), 58 * 100) << "label B right of the end";
}

// Every shape of the library drawn in its own cell of a sheet: each paints its fill or its
// line inside the cell and nothing outside it. The sheet is kept as a picture for a person.
TEST(ShapeGeometry, EveryShapePaintsInsideItsBox) {
    ShapeWorld world;
    constexpr int kCellW = 100, kCellH = 80, kColumns = 10;
    constexpr COLORREF kFill = RGB(255, 200, 0);
    std::vector<std::unique_ptr<CShapeElement>> shapes;
    for (UINT16 id : StoredShapeIds()) shapes.push_back(MakeShape(id, &world.list));
    shapes.emplace_back(new CShapeBracketPair(world.document(), &world.list, 0x3001));
    shapes.emplace_back(new CShapeBracketPair(world.document(), &world.list, 0x3005));
    shapes.emplace_back(new CShapeStar(world.document(), &world.list, 5));
    shapes.emplace_back(new CShapeRegularPolygon(world.document(), &world.list, 6));
    shapes.emplace_back(new CShapeRadialStar(world.document(), &world.list, 8));
    shapes.emplace_back(new CShapeExplosion(world.document(), &world.list, 1));
    shapes.emplace_back(new CShapeExplosion(world.document(), &world.list, 2));
    shapes.emplace_back(new CShapeExplosion(world.document(), &world.list, 3));
    const int rows = ((int)shapes.size() + kColumns - 1) / kColumns;
    CMemDC sheet(kCellW * kColumns, kCellH * rows, kGeometryWhite);
    for (size_t i = 0; i < shapes.size(); ++i) {
        CShapeElement& s = *shapes[i];
        if (auto* stored = dynamic_cast<CShapeRegularPolygon*>(&s); stored && stored->corners == 0) stored->corners = 5;
        if (auto* pair = dynamic_cast<CShapeBracketPair*>(&s); pair && pair->bracketKind == 0)
            pair->bracketKind = 0x3003;
        const int left = (int)(i % kColumns) * kCellW + 15, top = (int)(i / kColumns) * kCellH + 15;
        s.points.RemoveAll();
        if (s.shapeId == 0x3010 || s.shapeId == 0x3011 || s.shapeId == 0x3012) {
            s.points.Add(35 * kTwipsPerPixel, 25 * kTwipsPerPixel);
            s.points.Add(35 * kTwipsPerPixel, 0);
        } else if (s.GetPointsNeeded() == 0) {
            for (POINT p : {POINT{0, 50}, POINT{20, 0}, POINT{50, 45}, POINT{70, 5}})
                s.points.Add(p.x * kTwipsPerPixel, p.y * kTwipsPerPixel);
            if (auto* line = dynamic_cast<CShapePolyline*>(&s)) line->smoothFlags = {0, 1, 1, 0};
        } else {
            s.points.Add(0, 0);
            s.points.Add(70 * kTwipsPerPixel, 50 * kTwipsPerPixel);
        }
        s.SetRect(left * kTwipsPerPixel, top * kTwipsPerPixel, (left + 70) * kTwipsPerPixel,
                  (top + 50) * kTwipsPerPixel);
        s.lineColour = kGeometryBlack;
        s.lineStyle = 2;
        s.fillStyle = 1001;
        s.fillColour = kFill;
        s.Draw(&sheet, 1.0, 0, 0, 0, nullptr);
    }
    const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    CPictureWriter::SaveBitmap(sheet.GetBitmap(), (dir + L"\\shape_library.png").c_str());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const int cellLeft = (int)(i % kColumns) * kCellW, cellTop = (int)(i / kColumns) * kCellH;
        int inside = 0;
        for (int y = cellTop + 13; y < cellTop + 68; ++y)
            for (int x = cellLeft + 13; x < cellLeft + 88; ++x) inside += ::GetPixel(sheet, x, y) != kGeometryWhite;
        int outside = 0;
        for (int x = cellLeft; x < cellLeft + kCellW; ++x)
            outside += ::GetPixel(sheet, x, cellTop + 2) != kGeometryWhite;
        EXPECT_GT(inside, 60) << std::hex << shapes[i]->shapeId << " in cell " << std::dec << i;
        EXPECT_EQ(outside, 0) << std::hex << shapes[i]->shapeId << " in cell " << std::dec << i;
    }
}

// Dragging a vertex keeps each figure's defining property.
TEST(ShapeGeometry, DerivedCornersKeepTheirFigures) {
    ShapeWorld world;
    // The trapezoid's bottom edge stays level; its top-right corner mirrors the top-left one.
    CShapeTrapezoid trapezoid(world.document(), &world.list);
    trapezoid.points.Add(250, 0);
    trapezoid.points.Add(0, 600);
    trapezoid.points.Add(1000, 600);
    trapezoid.SetRect(0, 0, 1000, 600);
    trapezoid.OnMouseMove(0, 400, hit::kShapeVertexBase + 1);
    EXPECT_EQ(trapezoid.points.GetPoint(1), CPoint(0, 400));
    EXPECT_EQ(trapezoid.points.GetPoint(2), CPoint(1000, 400)) << "the bottom-right corner rises with it";
    auto corners = PolygonsOf(&trapezoid, {{25, 0}, {0, 60}, {100, 60}});
    EXPECT_EQ(corners[0][3].x, 75) << "top right mirrors the inset of the top left";
    // The right triangle's corner slides onto the circle over the hypotenuse.
    const POINT r = CShapeRightTriangle::ProjectRightAngle({0, 0}, {100, 0}, {50, 10});
    EXPECT_EQ(r.x, 50);
    EXPECT_EQ(r.y, 50);
    const POINT onLine = CShapeRightTriangle::ProjectRightAngle({0, 0}, {100, 0}, {120, 0});
    EXPECT_EQ(onLine.x, 100) << "dragged onto the line through A and B it lands on B";
    // The isosceles triangle's mirrored corner moves the opposite way to the apex.
    CShapeTriangle triangle(world.document(), &world.list);
    auto tri = PolygonsOf(&triangle, {{60, 0}, {100, 80}});
    EXPECT_TRUE(Same(tri[0], Vec({{60, 0}, {100, 80}, {20, 80}}))) << PointsText(tri[0]);
    // A parallelogram during creation: top edge from a quarter to the right edge, bottom
    // edge from the left edge to three quarters.
    CShapeParallelogram parallelogram(world.document(), &world.list);
    auto par = PolygonsOf(&parallelogram, {{0, 0}, {100, 50}});
    EXPECT_TRUE(Same(par[0], Vec({{25, 0}, {0, 50}, {75, 50}, {100, 0}}))) << PointsText(par[0]);
}

// With Shift a rectangle, ellipse, hexagon or ring is created in a square box; a cylinder
// or a cube is not.
TEST(ShapeGeometry, ShiftMakesSquareBoxesOnlyForTheSquareShapes) {
    ShapeWorld world;
    ShiftDown shift;
    struct Case {
        UINT16 id;
        bool square;
    } cases[] = {{0x300c, true}, {0x300a, true}, {0x1204, true}, {0x300e, true}, {0x1208, false}, {0x1209, false}};
    for (const Case& c : cases) {
        auto shape = MakeShape(c.id, &world.list);
        CCreateTracker tracker(world.document(), shape.release());
        tracker.Begin(100, 100);
        const CPoint at = tracker.Constrain(220, 160);
        EXPECT_EQ(at.x - 100 == at.y - 100, c.square) << std::hex << c.id << " " << at.x << "," << at.y;
    }
}
