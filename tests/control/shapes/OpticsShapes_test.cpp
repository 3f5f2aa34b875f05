// The Optical page's rays, lenses, mirrors, lens symbols and sources: the rays' creation
// defaults and inner-point rules, the wave source's span, and the figures' thickness.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/base/PlaneGeometry.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/optics/OpticsShapes.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/control/shapes/EmfRecording.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The points as "x,y x,y ...", to compare and print.
std::string Text(const std::vector<POINT>& pts) {
    std::string out;
    for (POINT p : pts) out += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return out;
}

}  // namespace

// While only the drag's points exist a ray shows its arrows and dotted part at the creation
// defaults, and the drag's end appends them as points.
TEST(OpticsShapes, RaysTakeTheirCreationDefaults) {
    const POINT p0{0, 0}, p1{400, 200};
    struct {
        UINT16 id;
        std::vector<POINT> inner;
    } cases[] = {
        {opticsid::kLightRay, {{200, 100}}},                        // one arrow at the middle
        {opticsid::kLightRayTwoArrows, {{100, 50}, {300, 150}}},    // a quarter, three quarters
        {opticsid::kRayBackExtension, {{200, 100}, {300, 150}}},    // dotted to the middle
        {opticsid::kRayForwardExtension, {{100, 50}, {200, 100}}},  // dotted from the middle
    };
    ShapeWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        EXPECT_EQ(Text(CShapeLightRay::DefaultInnerPoints(c.id, p0, p1)), Text(c.inner));
        std::unique_ptr<CShapeElement> ray(CreateGalleryShape(50280 + (c.id - 0x1d00), world.document(), &world.list));
        ASSERT_NE(ray, nullptr);
        EXPECT_EQ(ray->labelCount, 2u);
        EXPECT_EQ(ray->labels[0], CString(L"A"));
        CPointList drag;
        drag.Add(100, 100);
        drag.Add(500, 300);
        ray->SetBoundsFromPoints(&drag);
        ASSERT_EQ(ray->points.GetCount(), 2 + (int)c.inner.size());
        // The two-point drawing and the placed one are the same drawing.
        CPointList two, all;
        for (POINT p : {p0, p1}) {
            two.Add(p.x, p.y);
            all.Add(p.x, p.y);
        }
        for (POINT p : c.inner) all.Add(p.x, p.y);
        // Font records carry the platform's padding bytes and are left out.
        auto drawn = [&](CPointList& pts) {
            std::vector<std::vector<BYTE>> out;
            const Recording r([&](CDC* dc) { ray->DrawShape(dc, 1.0, &pts, 2, kBlack, 1000, kWhite); });
            for (const auto& record : r.records)
                if (reinterpret_cast<const EMR*>(record.data())->iType != EMR_EXTCREATEFONTINDIRECTW)
                    out.push_back(record);
            return out;
        };
        EXPECT_TRUE(drawn(two) == drawn(all));
    }
}

// Dragging an inner point past either end stops it 10 twips inside; dragging an end keeps
// the inner points at their share of the ray.
TEST(OpticsShapes, RayInnerPointsStayOnTheRay) {
    struct {
        int vertex;
        POINT to;
        POINT inner;  // where the inner point (at 500 of 1000 before) ends
    } cases[] = {
        {2, {2000, 50}, {990, 0}},  // past the end
        {2, {-500, 30}, {10, 0}},   // past the start
        {2, {700, 300}, {761, 0}},  // beside the ray: onto it, as far from the start
        {1, {2000, 0}, {1000, 0}},  // the end moved: the middle stays the middle
        {0, {-1000, 0}, {0, 0}},    // the start moved back
        {1, {0, 1000}, {0, 500}},   // the ray turned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vertex " << c.vertex << " to " << c.to.x << "," << c.to.y);
        std::vector<POINT> p = {{0, 0}, {1000, 0}, {500, 0}};
        CShapeLightRay::MoveVertex(p, c.vertex, c.to);
        EXPECT_NEAR(p[2].x, c.inner.x, 1);
        EXPECT_NEAR(p[2].y, c.inner.y, 1);
    }
    // A ray shorter than 10 twips counts as 10 long.
    std::vector<POINT> tiny = {{0, 0}, {0, 0}, {0, 0}};
    CShapeLightRay::MoveVertex(tiny, 1, {100, 0});
    EXPECT_EQ(tiny[2].x, 0);
}

// The wave source spans 120 degrees anticlockwise when made, keeps point 2 on the circle
// through point 1, and one of zero length still draws one arc.
TEST(OpticsShapes, WaveSourceSpanAndArcs) {
    ShapeWorld world;
    CShapeWaveSource wave(world.document(), &world.list);
    CPointList drag;
    drag.Add(100, 100);
    drag.Add(200, 100);
    wave.SetBoundsFromPoints(&drag);
    ASSERT_EQ(wave.points.GetCount(), 3);
    const POINT c = wave.points.GetPoint(0), p1 = wave.points.GetPoint(1), p2 = wave.points.GetPoint(2);
    EXPECT_NEAR(p1.x - c.x, 1500, 15);
    EXPECT_NEAR(p2.x - c.x, -750, 15) << "120 degrees round";
    EXPECT_NEAR(p2.y - c.y, -1299, 15) << "anticlockwise on the screen: upwards";

    *wave.points.GetPointRef(2) = POINT{c.x + 10, c.y + 4000};
    wave.RecalcBounds();
    const POINT q0 = wave.points.GetPoint(0), q2 = wave.points.GetPoint(2);
    EXPECT_NEAR(PointDistance(q0.x, q0.y, q2.x, q2.y), 1500, 2) << "back on the circle";
    EXPECT_GE(wave.cy, 1500 + 1400) << "the box covers the arcs down to point 2";

    auto arcs = [&](POINT a, POINT b) {
        CPointList pts;
        pts.Add(a.x, a.y);
        pts.Add(b.x, b.y);
        return Recording([&](CDC* dc) { wave.DrawShape(dc, 1.0, &pts, 2, kBlack, 1000, kWhite); }).Count(EMR_ARC);
    };
    EXPECT_EQ(arcs({50, 50}, {50, 50}), 1);
    EXPECT_EQ(arcs({50, 50}, {150, 50}), 10) << "10 units apart at 96 dpi";
}

// The lenses and mirrors keep their thickness at any length; the concave lens's grows with
// its length.
TEST(OpticsShapes, FiguresKeepTheirThickness) {
    ShapeWorld world;
    auto placed = [&](UINT16 id, int length) {
        std::unique_ptr<CShapeElement> s(CreateOpticsShape(id, world.document(), &world.list));
        s->points.Add(0, 0);
        s->points.Add(length, 0);
        s->SetRect(0, 0, length, 10);
        s->RecalcBounds();
        return CSize(s->cx, s->cy);
    };
    for (UINT16 id : {opticsid::kConvexLens, opticsid::kMeniscusLens, opticsid::kConvexSphericalMirror,
                      opticsid::kConcaveSphericalMirror, opticsid::kConvexLensSymbol, opticsid::kConcaveLensSymbol}) {
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        const CSize shorter = placed(id, 3000), longer = placed(id, 6000);
        EXPECT_NEAR(longer.cx - shorter.cx, 3000, 16);
        if (id == opticsid::kConvexLensSymbol || id == opticsid::kConcaveLensSymbol) {
            EXPECT_NEAR(longer.cy - shorter.cy, 2 * 600, 16) << "the middle mark is 2/5 of the length";
        } else {
            EXPECT_NEAR(longer.cy, shorter.cy, 16);
            EXPECT_LT(shorter.cy, 900);
        }
    }
    const CSize shorter = placed(opticsid::kConcaveLens, 3000), longer = placed(opticsid::kConcaveLens, 6000);
    EXPECT_NEAR(longer.cy - shorter.cy, 1200, 16) << "2/5 of the length thick at its ends";

    // The mirrors hatch their back in the line colour and have no outline of their own.
    std::unique_ptr<CShapeElement> mirror(CreateOpticsShape(opticsid::kConvexSphericalMirror, nullptr, nullptr));
    EXPECT_FALSE(mirror->FillApplies());
    CPointList pts;
    pts.Add(10, 40);
    pts.Add(190, 40);
    const Recording r([&](CDC* dc) { mirror->DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kWhite); });
    const auto* brush = r.Find<EMRCREATEBRUSHINDIRECT>(EMR_CREATEBRUSHINDIRECT);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->lb.lbStyle, (UINT)BS_HATCHED);
    EXPECT_EQ(brush->lb.lbHatch, (ULONG_PTR)HS_BDIAGONAL);
    EXPECT_EQ(brush->lb.lbColor, kBlack);
    EXPECT_EQ(r.Count(EMR_FILLPATH), 1);
}
