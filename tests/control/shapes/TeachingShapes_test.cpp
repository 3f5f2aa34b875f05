// The teaching shapes of the gallery's Geometry, Algebra, Action Button, letter and
// flow-chart pages: the catalogue of ids and commands, the standard bodies, the plane
// figures' rules, and that every shape id opens and stores unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <winternl.h>

#include "control/base/ControlCodes.h"
#include "control/base/PlaneGeometry.h"
#include "control/drawing/BoardElementList.h"
#include "control/base/HitCodes.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/frame/KeptShape.h"
#include "control/shapes/frame/StandardBodies.h"
#include "control/shapes/algebra/Axes.h"
#include "control/shapes/algebra/FunctionCurves.h"
#include "control/shapes/geometry/PlaneFigures.h"
#include "control/shapes/geometry/Solids.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/shapes/glyph/WritingGrids.h"
#include "control/shapes/mechanics/MechanicsBodies.h"
#include "control/shapes/mechanics/MechanicsFigures.h"
#include "control/shapes/optics/LightPath.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/control/shapes/EmfRecording.h"
#include "tests/control/shapes/ShapeIds.h"
#include "tests/support/GdiCount.h"

namespace {

constexpr int kTwipsPerPixel = 15;  // 96 dpi, zoom 1
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kModes[] = {kRecordModeDocument, kRecordModeSnapshot, kRecordModeClipboard, kRecordModeSelfContained};

// The clicks of a creation rule: a drag gives its two corners, clicks their points. The
// frusta's last click stands near the first face, so the second face is of a like size.
CPointList* ScreenPoints(CPointList& list, int needed) {
    static const std::vector<POINT> clicks[] = {
        {{100, 60}, {240, 160}},
        {{160, 120}, {240, 150}, {200, 60}},
        {{100, 150}, {260, 150}, {240, 60}, {220, 40}},
        {{100, 150}, {260, 150}, {240, 60}, {120, 60}, {140, 40}},
    };
    list.RemoveAll();
    const size_t row = needed >= 3 && needed <= 5 ? (size_t)needed - 2 : 0;
    for (POINT p : clicks[row]) list.Add(p.x, p.y);
    return &list;
}

std::vector<POINT> PointsOf(const CShapeElement& s) {
    std::vector<POINT> pts;
    for (int i = 0; i < s.points.GetCount(); ++i) pts.push_back(s.points.GetPoint(i));
    return pts;
}

// What a drawing must give back: the selected pen and brush, the fill mode and arc
// direction, no open path.
struct DcState {
    HGDIOBJ pen, brush, font;
    int fillMode, arcDirection, graphicsMode;
    explicit DcState(HDC hdc)
        : pen(GetCurrentObject(hdc, OBJ_PEN)),
          brush(GetCurrentObject(hdc, OBJ_BRUSH)),
          font(GetCurrentObject(hdc, OBJ_FONT)),
          fillMode(GetPolyFillMode(hdc)),
          arcDirection(GetArcDirection(hdc)),
          graphicsMode(GetGraphicsMode(hdc)) {}
    bool operator==(const DcState& o) const {
        return pen == o.pen && brush == o.brush && font == o.font && fillMode == o.fillMode &&
               arcDirection == o.arcDirection && graphicsMode == o.graphicsMode;
    }
};

std::string DcDifference(const DcState& a, const DcState& b) {
    std::string d;
    if (a.pen != b.pen) d += "pen ";
    if (a.brush != b.brush) d += "brush ";
    if (a.font != b.font) d += "font ";
    if (a.fillMode != b.fillMode) d += "fill mode ";
    if (a.arcDirection != b.arcDirection) d += "arc direction ";
    if (a.graphicsMode != b.graphicsMode) d += "graphics mode ";
    return d;
}

bool NoOpenPath(HDC hdc) {
    return GetPath(hdc, nullptr, nullptr, 0) <= 0;
}

// The shape of the command, placed by its creation rule (as the creation tracker finishes).
std::unique_ptr<CShapeElement> Place(ShapeWorld& world, UINT command) {
    std::unique_ptr<CShapeElement> shape(CreateGalleryShape(command, world.document(), &world.list));
    if (!shape) return shape;
    CPointList screen;
    shape->SetBoundsFromPoints(ScreenPoints(screen, shape->GetPointsNeeded()));
    return shape;
}

// Every gallery command of the teaching pages.
std::vector<UINT> TeachingCommands() {
    std::vector<UINT> commands;
    for (UINT c = 50121; c <= 50125; ++c) commands.push_back(c);
    for (UINT c : {50161u, 50162u, 50165u, 50177u}) commands.push_back(c);  // no font, and one of each face
    for (UINT c = 50201; c <= 50218; ++c) commands.push_back(c);
    for (UINT c = 50221; c <= 50236; ++c) commands.push_back(c);
    for (UINT c = 50241; c <= 50248; ++c) commands.push_back(c);
    for (UINT c = 50251; c <= 50271; ++c) commands.push_back(c);
    for (UINT c = 50281; c <= 50294; ++c) commands.push_back(c);
    for (UINT c = 50301; c <= 50339; ++c) commands.push_back(c);
    for (UINT c = 50341; c <= 50349; ++c) commands.push_back(c);
    for (UINT c = 50401; c <= 50422; ++c) commands.push_back(c);
    for (UINT c = 50431; c <= 50488; ++c) commands.push_back(c);
    commands.push_back(50490);
    commands.push_back(50491);
    return commands;
}

// The stored record; a clipboard load gives the element a new id, so the id string that
// opens the record is left out of clipboard records.
Bytes Stored(CShapeElement& s, int mode) {
    Bytes bytes = StoredBytes([&](CArchive& ar) { s.Store(ar, mode); });
    if (mode == kRecordModeClipboard && bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0xFF)
        bytes.erase(bytes.begin(), bytes.begin() + std::min(bytes.size(), 4 + 2 * (size_t)bytes[3]));
    return bytes;
}

// The records of a drawing that depend only on what was drawn: font creation records carry
// the platform's padding bytes and are left out.
std::vector<std::vector<BYTE>> Drawn(const Recording& r) {
    std::vector<std::vector<BYTE>> out;
    for (const auto& record : r.records)
        if (reinterpret_cast<const EMR*>(record.data())->iType != EMR_EXTCREATEFONTINDIRECTW) out.push_back(record);
    return out;
}

}  // namespace

// Every id of the teaching pages comes from the load factory, as its class or, where the
// class is not built, as a kept shape; every command either makes its id or is greyed.
TEST(TeachingShapes, CatalogueCoversEveryIdAndCommand) {
    ShapeWorld world;
    EXPECT_EQ(TeachingShapeIds().size(), 5u + 6 + 2 + 18 + 16 + 8 + 22 + 10 + 48 + 14 + 21 + 9 + 39);
    EXPECT_EQ(CreatePresetShape(0x1908, &world.list), nullptr);
    EXPECT_FALSE(IsTeachingShapeId(0x1908));
    for (UINT16 id : TeachingShapeIds()) {
        std::unique_ptr<CBoardElement> made(CreatePresetShape(id, &world.list));
        ASSERT_NE(made, nullptr) << std::hex << id;
        EXPECT_EQ(made->GetShapeId(), id);
    }
    for (UINT command : TeachingCommands()) {
        const UINT16 id = TeachingCommandShapeId(command);
        std::unique_ptr<CShapeElement> shape(CreateGalleryShape(command, world.document(), &world.list));
        EXPECT_EQ(GalleryCommandAvailable(command), shape != nullptr) << command;
        if (shape) {
            EXPECT_EQ(shape->shapeId, id) << command;
            EXPECT_EQ(dynamic_cast<CKeptShape*>(shape.get()), nullptr) << command;
        }
    }
    for (UINT command = 50221; command <= 50236; ++command) EXPECT_TRUE(GalleryCommandAvailable(command)) << command;
    EXPECT_EQ(TeachingCommandShapeId(50228), 0x1909);
    EXPECT_EQ(TeachingCommandShapeId(50227), 0x1907);
    EXPECT_EQ(TeachingCommandShapeId(50170), 0x1702);
    EXPECT_EQ(TeachingCommandShapeId(50490), 0x1711);
    EXPECT_EQ(TeachingCommandShapeId(50492), 0);
    EXPECT_EQ(TeachingCommandShapeId(50339), 0x2027);
    EXPECT_EQ(TeachingCommandShapeId(50311), 0x200b);
}

// The catalogue: every built command's shape is placed by its creation rule, draws leaving
// the device context as found, stores and loads in every record mode to the same bytes,
// and is hit at its first point and missed far away.
TEST(TeachingShapes, EveryBuiltShapePlacesDrawsStoresAndHits) {
    ShapeWorld world;
    world.rulerOn = true;
    for (UINT command : TeachingCommands()) {
        std::unique_ptr<CShapeElement> shape = Place(world, command);
        if (!shape) continue;
        SCOPED_TRACE(::testing::Message() << "command " << command << " id " << std::hex << shape->shapeId);
        shape->lineColour = kBlack;
        shape->fillColour = RGB(255, 200, 0);
        ASSERT_GE(shape->points.GetCount(), shape->GetPointsNeeded() == 1 ? 1 : 2);
        EXPECT_GT(shape->cx, 0);
        EXPECT_GT(shape->cy, 0);

        DrawCanvas canvas(400, 300);
        HDC hdc = canvas.dc()->GetSafeHdc();
        const DcState before(hdc);
        shape->vertexHit = 1;  // measuring marks too
        shape->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
        shape->vertexHit = 0;

        EXPECT_EQ(DcDifference(DcState(hdc), before), "");
        EXPECT_TRUE(NoOpenPath(hdc));
        EXPECT_LT(canvas.Count(kWhite), 400 * 300) << "draws something";

        for (int mode : kModes) {
            const Bytes stored = StoredBytes([&](CArchive& ar) { shape->Store(ar, mode); });
            std::unique_ptr<CBoardElement> read(CreatePresetShape(shape->shapeId, &world.list));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, mode); }), stored.size()) << mode;
            EXPECT_EQ(Stored(*dynamic_cast<CShapeElement*>(read.get()), mode), Stored(*shape, mode)) << mode;
        }

        CPoint first;
        shape->LocalToPage(first, shape->points.GetPoint(0).x, shape->points.GetPoint(0).y);
        UINT32 code = 0;
        EXPECT_EQ(shape->HitTest(shape->x + first.x, shape->y + first.y, code), shape.get());
        EXPECT_EQ(shape->HitTest(shape->x + shape->cx + 3000, shape->y + shape->cy + 3000, code), nullptr);
    }
}

// A lesson holding one shape of every id (kept shapes among them) saves and reopens to the
// same bytes and draws the same.
TEST(TeachingShapes, ALessonWithOneOfEachReopensAndRendersTheSame) {
    ShapeWorld world;
    int column = 0;
    for (UINT16 id : TeachingShapeIds()) {
        CBoardElement* element = CreatePresetShape(id, &world.list);
        auto* shape = dynamic_cast<CShapeElement*>(element);
        ASSERT_NE(shape, nullptr);
        const int left = (column % 8) * 1500, top = (column / 8) * 1200;
        ++column;
        for (POINT p : {POINT{300, 300}, POINT{1100, 900}, POINT{500, 900}}) shape->points.Add(p.x, p.y);
        shape->SetRect(left, top, left + 1400, top + 1100);
        shape->lineColour = kBlack;
        shape->DefaultLabels();
        world.list.Add(shape);
    }
    const Bytes stored = StoredBytes([&](CArchive& ar) { world.list.Store(ar, kRecordModeDocument); });
    CBoardElementList copy(world.document());
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { copy.Load(ar, kRecordModeDocument); }), stored.size());
    ASSERT_EQ(copy.GetCount(), world.list.GetCount());
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy.Store(ar, kRecordModeDocument); }), stored);

    auto render = [](CBoardElementList& list) {
        Recording r([&](CDC* dc) {
            for (int i = 0; i < list.GetCount(); ++i) list.GetElement(i)->Draw(dc, 1.0, 0, 0, 0, nullptr);
        });
        return Drawn(r);
    };
    EXPECT_EQ(render(copy), render(world.list));
    copy.DeleteAll();
}

// A damaged glyph record (a count beyond the data) ends in the archive's error, and a
// short point list draws nothing instead of reading past it.
TEST(TeachingShapes, DamagedRecordsLoadSoundly) {
    ShapeWorld world;
    CKeptShape glyph(world.document(), &world.list, 0x1701);
    const Bytes base = StoredBytes([&](CArchive& ar) { glyph.CShapeElement::Store(ar, kRecordModeDocument); });
    const Bytes damaged = RecordBuilder().append(base).u32(0).u32(0x7fffffff).u8(6).bytes;
    CKeptShape read(world.document(), &world.list, 0x1701);
    EXPECT_EQ(LoadFailureCause(damaged, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); }),
              CArchiveException::endOfFile);
    EXPECT_LT(read.own.outline.types.size(), 8192u) << "no allocation for the claimed count";

    for (UINT16 id : {0x1901, 0x1905, 0x190b, 0x1911, 0x190c}) {
        std::unique_ptr<CShapeElement> s(CreatePlaneFigure(id, world.document(), &world.list));
        s->points.Add(100, 100);
        s->SetRect(0, 0, 400, 400);
        s->RecalcBounds();
        DrawCanvas canvas(40, 40);
        CPointList one;
        one.Add(5, 5);
        s->DrawShape(canvas.dc(), 1.0, &one, 2, kBlack, 1001, kBlack);
        EXPECT_TRUE(NoOpenPath(canvas.dc()->GetSafeHdc())) << std::hex << id;
    }
}

// The standard bodies on the vectors they are known by.
TEST(TeachingShapes, StandardBodies) {
    CPointList list;
    list.Add(-3, 0);
    list.Add(0, 1);
    ASSERT_TRUE(standardbody::AddMidpoint(list));
    EXPECT_EQ(list.GetPoint(2), CPoint(-1, 0)) << "halves truncate toward zero";

    list.RemoveAll();
    list.Add(100, 200);
    list.Add(103, 204);
    CRect box;
    ASSERT_TRUE(standardbody::CircleBox(list, box));
    EXPECT_EQ(box, CRect(95, 195, 105, 205)) << "r = 5, point 0 at (5, 5) of the box";
    list.RemoveAll();
    list.Add(7, 7);
    list.Add(7, 7);
    ASSERT_TRUE(standardbody::CircleBox(list, box));
    EXPECT_EQ(box, CRect(7, 7, 7, 7));

    list.RemoveAll();
    list.Add(100, 0);
    list.Add(0, 50);
    list.Add(200, 50);
    ASSERT_TRUE(standardbody::ParallelogramBox(list, box));
    EXPECT_EQ(box, CRect(0, 0, 300, 50));

    standardbody::MoveKeepingLevelEdge(list, 1, POINT{10, 80});
    EXPECT_EQ(list.GetPoint(2), CPoint(200, 80));
    standardbody::MoveKeepingLevelEdge(list, 2, POINT{220, 50});
    EXPECT_EQ(list.GetPoint(1), CPoint(10, 50));
    standardbody::MoveKeepingLevelEdge(list, 0, POINT{90, 5});
    EXPECT_EQ(list.GetPoint(1), CPoint(10, 50));
    EXPECT_EQ(list.GetPoint(2), CPoint(220, 50));
    standardbody::MoveKeepingLevelEdge(list, 7, POINT{1, 1});  // no such vertex: nothing moves

    // Too few points: no box, nothing appended.
    CPointList one;
    one.Add(1, 1);
    EXPECT_FALSE(standardbody::AddMidpoint(one));
    EXPECT_FALSE(standardbody::CircleBox(one, box));
    EXPECT_FALSE(standardbody::ParallelogramBox(one, box));
    EXPECT_EQ(one.GetCount(), 1);
}

// After placing, the figure lies 105 twips (7 pixels) inside its box on every side.
TEST(TeachingShapes, FiguresSit105TwipsInsideTheirBox) {
    ShapeWorld world;
    for (UINT command : {50221u, 50228u, 50230u, 50233u, 50235u}) {
        std::unique_ptr<CShapeElement> s = Place(world, command);
        ASSERT_NE(s, nullptr);
        s->DefaultLabels();
        s->labels[0] = s->labels[1] = s->labels[2] = s->labels[3] = L"";
        s->RecalcBounds();
        s->lineColour = kBlack;
        const int w = s->cx / kTwipsPerPixel, h = s->cy / kTwipsPerPixel;
        DrawCanvas canvas(w + 2, h + 2);
        s->Draw(canvas.dc(), 1.0, -s->x * 1 / kTwipsPerPixel, -s->y / kTwipsPerPixel, 0, nullptr);
        int minX = w, minY = h, maxX = -1, maxY = -1;
        for (int y = 0; y < h + 2; ++y)
            for (int x = 0; x < w + 2; ++x)
                if (canvas.Pixel(x, y) != kWhite) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        SCOPED_TRACE(::testing::Message() << "command " << command);
        EXPECT_NEAR(minX, 7, 1);
        EXPECT_NEAR(minY, 7, 1);
        EXPECT_NEAR(w - 1 - maxX, 7, 1);
        EXPECT_NEAR(h - 1 - maxY, 7, 1);
    }
}

// The right triangle's corner stays on the circle over the hypotenuse; the equilateral
// triangle keeps point 1 on its lower-right vertex and its base level.
TEST(TeachingShapes, TrianglesKeepTheirRules) {
    ShapeWorld world;
    CShapeGeometryRightTriangle right(world.document(), &world.list);
    for (POINT p : {POINT{0, 0}, POINT{1000, 600}, POINT{0, 600}}) right.points.Add(p.x, p.y);
    right.SetRect(0, 0, 1000, 600);
    for (POINT target : {POINT{900, -400}, POINT{-300, 200}, POINT{500, 300}, POINT{20, 20}}) {
        const CPoint p0 = right.points.GetPoint(0), p1 = right.points.GetPoint(1);
        const POINT m{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
        const POINT onM{right.x + m.x, right.y + m.y};
        const bool toMiddle = target.x == 500 && target.y == 300;
        right.OnMouseMove(toMiddle ? onM.x : right.x + target.x, toMiddle ? onM.y : right.y + target.y,
                          hit::kShapeVertexBase + 2);
        const CPoint dragged = right.points.GetPoint(2);
        const POINT c = CShapeGeometryRightTriangle::RightAngleVertex(p0, p1, dragged);
        EXPECT_NEAR(PointDistance2(m, c), PointDistance2(m, p0), 1);
        if (toMiddle) {
            EXPECT_EQ(c.x, m.x) << "straight below the midpoint";
            EXPECT_GT(c.y, m.y);
        }
        right.RecalcBounds();
    }

    CShapeEquilateralTriangle equilateral(world.document(), &world.list);
    equilateral.points.Add(600, 600);
    equilateral.points.Add(200, 100);
    equilateral.SetRect(0, 0, 1200, 1200);
    equilateral.RecalcBounds();
    for (POINT target : {POINT{0, 0}, POINT{1500, 200}, POINT{100, 1400}}) {
        equilateral.OnMouseMove(equilateral.x + target.x, equilateral.y + target.y, hit::kShapeVertexBase + 1);
        equilateral.RecalcBounds();
        const CPoint c = equilateral.points.GetPoint(0), p1 = equilateral.points.GetPoint(1);
        const auto v = CShapeEquilateralTriangle::Vertices(c, p1);
        EXPECT_GT(p1.x, c.x) << "point 1 is the lower-right vertex";
        EXPECT_GT(p1.y, c.y);
        EXPECT_EQ(v[1].y, v[2].y) << "level base";
        EXPECT_LT(v[0].y, v[1].y) << "apex up";
    }
}

// Default letters, and loading keeps edited ones.
TEST(TeachingShapes, DefaultLettersAndEditedLettersSurviveLoading) {
    ShapeWorld world;
    struct Case {
        UINT command;
        const wchar_t* letters;
    } cases[] = {{50221, L"O"},    {50222, L""},    {50226, L"a"},   {50227, L"a"},   {50228, L"ABCD"},
                 {50231, L"ABCD"}, {50233, L"ABC"}, {50234, L"ACB"}, {50235, L"ABC"}, {50236, L"ABC"}};
    for (const Case& c : cases) {
        std::unique_ptr<CShapeElement> s(CreateGalleryShape(c.command, world.document(), &world.list));
        ASSERT_NE(s, nullptr);
        std::wstring letters;
        for (uint32_t i = 0; i < s->labelCount; ++i) letters += (const wchar_t*)s->labels[i];
        EXPECT_EQ(letters, c.letters) << c.command;
    }
    // The rectangle's letters go A top left, B bottom left, C bottom right, D top right,
    // whichever way it was dragged.
    CShapeGeometryRectangle rectangle(world.document(), &world.list);
    for (auto corners : {std::pair<POINT, POINT>{{10, 10}, {90, 60}}, {{90, 60}, {10, 10}}}) {
        CPointList pts;
        pts.Add(corners.first.x, corners.first.y);
        pts.Add(corners.second.x, corners.second.y);
        CPolygonShape::Polygons polygons;
        DrawCanvas canvas(8, 8);
        rectangle.GetPolygons(canvas.dc(), 1.0, &pts, polygons);
        ASSERT_EQ(polygons.size(), 1u);
        const std::vector<POINT> want = {{10, 10}, {10, 60}, {90, 60}, {90, 10}};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CPoint(polygons[0][i]), CPoint(want[i]));
    }
    rectangle.DefaultLabels();
    rectangle.labels[0] = L"P";
    rectangle.points.Add(0, 0);
    rectangle.points.Add(500, 300);
    const Bytes stored = Stored(rectangle, kRecordModeDocument);
    std::unique_ptr<CBoardElement> read(CreatePresetShape(0x1909, &world.list));
    LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, kRecordModeDocument); });
    auto* loaded = dynamic_cast<CShapeElement*>(read.get());
    EXPECT_EQ(CString(loaded->labels[0]), CString(L"P"));
    EXPECT_EQ(CString(loaded->labels[3]), CString(L"D"));
}

// The rectangle, ellipses, rhombus and annulus record the same drawing whichever corner the
// drag starts from; the parallelogram, trapezoid and right triangle mirror with the drag.
TEST(TeachingShapes, MirrorRules) {
    ShapeWorld world;
    for (UINT16 id : {0x1909, 0x1903, 0x1904, 0x190d, 0x1902}) {
        std::unique_ptr<CShapeElement> s(CreatePlaneFigure(id, world.document(), &world.list));
        s->DefaultLabels();
        auto record = [&](POINT a, POINT b) {
            CPointList pts;
            pts.Add(a.x, a.y);
            pts.Add(b.x, b.y);
            return Drawn(Recording([&](CDC* dc) { s->DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); }));
        };
        EXPECT_EQ(record({20, 20}, {180, 120}), record({180, 120}, {20, 20})) << std::hex << id;
    }
    for (UINT16 id : {0x190a, 0x190b, 0x1911}) {
        std::unique_ptr<CShapeElement> s(CreatePlaneFigure(id, world.document(), &world.list));
        auto polygon = [&](POINT a, POINT b) {
            CPointList pts;
            pts.Add(a.x, a.y);
            pts.Add(b.x, b.y);
            CPolygonShape::Polygons out;
            DrawCanvas canvas(8, 8);
            dynamic_cast<CPolygonShape&>(*s).GetPolygons(canvas.dc(), 1.0, &pts, out);
            return out[0];
        };
        const auto forward = polygon({0, 0}, {200, 100}), back = polygon({200, 0}, {0, 100});
        ASSERT_EQ(forward.size(), back.size());
        for (size_t i = 0; i < forward.size(); ++i) {
            EXPECT_EQ(back[i].x, 200 - forward[i].x) << std::hex << id << " vertex " << i;
            EXPECT_EQ(back[i].y, forward[i].y) << std::hex << id << " vertex " << i;
        }
    }
}

// The arc family keeps its end on the circle and boxes the arc it draws; an arc of no
// more than a degree boxes its centre alone, while start and end on one ray draw (and box)
// the whole circle.
TEST(TeachingShapes, ArcEndStaysOnTheCircle) {
    // From the end (east) counter-clockwise up to the start (north): the upper right quarter.
    const CRect quarter = CArcFigure::ArcBox({100, 100}, {100, 0}, {200, 100});
    EXPECT_NEAR(quarter.left, 100, 1);
    EXPECT_NEAR(quarter.top, 0, 1);
    EXPECT_NEAR(quarter.right, 200, 1);
    EXPECT_NEAR(quarter.bottom, 100, 1);
    const CRect tiny = CArcFigure::ArcBox({100, 100}, {200, 100}, {200, 101});
    EXPECT_EQ(tiny, CRect(100, 100, 100, 100));
    for (POINT end : {POINT{200, 100}, POINT{200, 99}}) {
        const CRect whole = CArcFigure::ArcBox({100, 100}, {200, 100}, end);
        EXPECT_NEAR(whole.left, 0, 1) << end.y;
        EXPECT_NEAR(whole.top, 0, 1) << end.y;
        EXPECT_NEAR(whole.right, 200, 1) << end.y;
        EXPECT_NEAR(whole.bottom, 200, 1) << end.y;
    }

    ShapeWorld world;
    CShapeSector sector(world.document(), &world.list);
    for (POINT p : {POINT{1000, 1000}, POINT{1600, 1000}, POINT{1000, 200}}) sector.points.Add(p.x, p.y);
    sector.SetRect(0, 0, 2000, 2000);
    sector.RecalcBounds();
    const CPoint c = sector.points.GetPoint(0), s = sector.points.GetPoint(1), e = sector.points.GetPoint(2);
    EXPECT_NEAR(PointDistance2(c, e), PointDistance2(c, s), 1);
    EXPECT_EQ(e.x, c.x) << "straight up from the centre";
}

// Drawing every figure many times leaves no GDI object behind.
TEST(TeachingShapes, RepeatedDrawingLeaksNoGdiObjects) {
    ShapeWorld world;
    world.rulerOn = true;
    std::vector<std::unique_ptr<CShapeElement>> shapes;
    for (UINT command : TeachingCommands())
        if (auto s = Place(world, command)) shapes.push_back(std::move(s));
    DrawCanvas canvas(400, 300);
    auto drawAll = [&] {
        for (auto& s : shapes) {
            s->vertexHit = 1;
            s->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
            s->vertexHit = 0;
        }
    };
    drawAll();
    const int before = GdiObjects();
    // The count sees one brush more while it exists.
    HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_EQ(GdiObjects(), before + 1);
    DeleteObject(probe);
    ASSERT_EQ(GdiObjects(), before);
    for (int i = 0; i < 3; ++i) drawAll();
    EXPECT_LE(GdiObjects(), before);
}

namespace {

// The texts a drawing wrote, in order.
std::vector<std::wstring> TextsOf(const Recording& r) {
    std::vector<std::wstring> texts;
    for (const auto& record : r.records) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record.data());
        if (text->emr.iType != EMR_EXTTEXTOUTW) continue;
        const size_t at = text->emrtext.offString, n = text->emrtext.nChars;
        if (at + n * 2 > record.size()) continue;
        texts.emplace_back(reinterpret_cast<const wchar_t*>(record.data() + at), n);
    }
    return texts;
}

template <class T>
std::vector<T> RecordsOf(const Recording& r, DWORD type) {
    std::vector<T> out;
    for (const auto& record : r.records)
        if (reinterpret_cast<const EMR*>(record.data())->iType == type) {
            T value;
            std::memcpy(&value, record.data(), sizeof value);
            out.push_back(value);
        }
    return out;
}

}  // namespace

// The solids' acceptance vectors: the cone frustum's ellipses, the pyramid whose last click
// stands over the first face's centre, the cuboid's hidden vertex.
TEST(TeachingShapes, SolidsKeepTheirRules) {
    ShapeWorld world;
    std::unique_ptr<CShapeElement> frustum(CreateSolid(solidid::kConeFrustum, world.document(), &world.list));
    CPointList screen;
    screen.Add(100, 100);
    screen.Add(0, 0);
    frustum->SetBoundsFromPoints(&screen);
    const CPoint p0 = frustum->points.GetPoint(0), p1 = frustum->points.GetPoint(1), p2 = frustum->points.GetPoint(2);
    EXPECT_EQ(p2.y, p0.y);
    EXPECT_EQ(p2.x - p0.x, (p1.x - p0.x) * 3 / 4);
    CPointList device;
    for (POINT p : {POINT{0, 0}, POINT{100, 100}, POINT{75, 0}}) device.Add(p.x, p.y);
    const Recording drawn([&](CDC* dc) { frustum->DrawShape(dc, 1.0, &device, 2, kBlack, 1000, kBlack); });
    const auto ellipses = RecordsOf<EMRELLIPSE>(drawn, EMR_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].rclBox.left, 0);
    EXPECT_EQ(ellipses[0].rclBox.right, 75 - 1) << "the recording keeps the box inclusive";
    const auto arcs = RecordsOf<EMRARC>(drawn, EMR_ARCTO);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].rclBox.left, -26) << "the bottom ellipse spans x -26 to 100";
    EXPECT_EQ(arcs[0].rclBox.right, 100 - 1);

    // A last click at the x of the first face's centre makes every image the apex.
    const auto apex = SimilarFace({{0, 100}, {90, 120}, {60, 40}}, {50, 200});
    for (const POINT& p : apex) EXPECT_EQ(CPoint(p), CPoint(50, 200));
    // Equal x values and a click level with the last vertex never divide by zero.
    const auto flat = SimilarFace({{10, 10}, {10, 50}, {10, 90}}, {10, 90});
    EXPECT_EQ(flat.size(), 3u);

    struct CuboidCase {
        POINT second, third;
        int hidden;
    } cuboids[] = {
        {{150, 150}, {300, 100}, 1},  // second click up and right: B
        {{50, 150}, {300, 100}, 2},   // up and left: C
        {{150, 150}, {300, 250}, 5},  // third click below: the moved face's B'
    };
    for (const CuboidCase& c : cuboids)
        EXPECT_EQ(CShapeCuboid::HiddenVertex({{100, 200}, c.second, c.third}), c.hidden)
            << c.second.x << "," << c.third.y;
}

// The cube's hidden back-bottom corner carries its primed letter where it can be read: the
// letter and its prime mark keep clear of the three hidden edges that meet there.
TEST(TeachingShapes, TheCubesHiddenCornerShowsItsPrimedLetter) {
    ShapeWorld world;
    std::unique_ptr<CShapeElement> cube(CreateSolid(solidid::kCube, world.document(), &world.list));
    CPointList device;
    device.Add(150, 150);  // the centre of the front face is the hidden corner here
    device.Add(210, 210);
    const POINT hidden{150, 150};
    auto draw = [&](DrawCanvas& canvas) { cube->DrawShape(canvas.dc(), 1.0, &device, 2, kBlack, 1000, kBlack); };
    DrawCanvas edges(300, 300);
    draw(edges);
    cube->DefaultLabels();
    ASSERT_EQ(cube->labels[0], CString(L"A"));
    DrawCanvas lettered(300, 300);
    draw(lettered);
    int letterPixels = 0, touching = 0;
    for (int y = hidden.y - 30; y <= hidden.y + 30; ++y) {
        for (int x = hidden.x - 30; x <= hidden.x + 30; ++x) {
            if (lettered.Pixel(x, y) == kWhite || edges.Pixel(x, y) != kWhite) continue;
            ++letterPixels;
            bool nearEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearEdge = nearEdge || edges.Pixel(x + dx, y + dy) != kWhite;
            touching += nearEdge;
        }
    }
    EXPECT_GT(letterPixels, 20) << "A' stands by the hidden corner";
    EXPECT_EQ(touching, 0) << "no pixel of A' lies on or next to a hidden edge";
}

// The number line counts from its origin label by its step label toward the arrow and
// away from it, keeping the place next to the arrow free; the plane axes print upward
// numbers with a leading space.
TEST(TeachingShapes, AxesNumberTheirTicks) {
    ShapeWorld world;
    std::unique_ptr<CShapeElement> line(CreateAxisShape(axisid::kNumberLine, world.document(), &world.list));
    line->DefaultLabels();
    line->labels[0] = L"3";
    line->labels[1] = L"2";
    CPointList pts;
    for (POINT p : {POINT{0, 50}, POINT{100, 50}, POINT{40, 50}}) pts.Add(p.x, p.y);
    auto texts = TextsOf(Recording([&](CDC* dc) { line->DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); }));
    // 20-pixel steps: 60 pixels toward the arrow give ticks at 1 and 2 (3 stays free), 40
    // pixels the other way one tick.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"3", L"5", L"7", L"1"}));
    line->labels[1] = L"";
    texts = TextsOf(Recording([&](CDC* dc) { line->DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); }));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"3"})) << "no step, no ticks";

    std::unique_ptr<CShapeElement> axes(CreateAxisShape(axisid::kCoordinateAxes, world.document(), &world.list));
    axes->DefaultLabels();
    axes->labels[0] = L"";
    axes->labels[1] = L"";
    CPointList box;
    for (POINT p : {POINT{0, 0}, POINT{100, 100}, POINT{50, 50}}) box.Add(p.x, p.y);
    texts = TextsOf(Recording([&](CDC* dc) { axes->DrawShape(dc, 1.0, &box, 2, kBlack, 1001, kBlack); }));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"-1", L" 1", L"0"}));

    EXPECT_EQ(TickValue(0x7fffffff, 0x7fffffff, 3), 4LL * 0x7fffffff) << "no overflow";
    EXPECT_EQ(TickCount(60, 20), 2);
    EXPECT_EQ(TickCount(39, 20), 0);
}

// A new sine shows two periods; a period point dragged left of the box is held a
// twentieth of the width inside and put back on the centre line.
TEST(TeachingShapes, CurvesKeepTheirPeriodAndStayFinite) {
    ShapeWorld world;
    std::unique_ptr<CShapeElement> sine(CreateFunctionCurve(curveid::kSine, world.document(), &world.list));
    CPointList screen;
    screen.Add(10, 10);
    screen.Add(210, 110);
    sine->SetBoundsFromPoints(&screen);
    ASSERT_EQ(sine->points.GetCount(), 3);
    const CPoint a = sine->points.GetPoint(0), b = sine->points.GetPoint(1);
    EXPECT_EQ(sine->points.GetPoint(2), CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
    *sine->points.GetPointRef(2) = CPoint(a.x - 500, a.y);
    sine->RecalcBounds();
    const CPoint a2 = sine->points.GetPoint(0), b2 = sine->points.GetPoint(1), v = sine->points.GetPoint(2);
    EXPECT_EQ(v.x, std::min(a2.x, b2.x) + std::abs(b2.x - a2.x) / 20);
    EXPECT_EQ(v.y, (a2.y + b2.y) / 2);

    // Tiny boxes: every coordinate drawn is finite and near the box.
    for (UINT16 id = curveid::kParabola; id <= curveid::kVerticalHyperbola; ++id) {
        std::unique_ptr<CShapeElement> curve(CreateFunctionCurve(id, world.document(), &world.list));
        CPointList tiny;
        for (POINT p : {POINT{10, 10}, POINT{14, 13}, POINT{11, 11}}) tiny.Add(p.x, p.y);
        const Recording r([&](CDC* dc) { curve->DrawShape(dc, 1.0, &tiny, 2, kBlack, 1001, kBlack); });
        for (const EMRLINETO& to : RecordsOf<EMRLINETO>(r, EMR_LINETO)) {
            EXPECT_LT(std::abs(to.ptl.x), 1000) << std::hex << id;
            EXPECT_LT(std::abs(to.ptl.y), 1000) << std::hex << id;
        }
    }
}

// The character grid snaps to whole cells (a half rounding up) and is one cell high; the
// writing lines are three gaps high whatever the drag.
TEST(TeachingShapes, WritingGridsSnapToTheirSpacing) {
    EXPECT_EQ(CWritingGrid::CellCount(2160, 450), 2) << "2.4 cells";
    EXPECT_EQ(CWritingGrid::CellCount(2250, 450), 3) << "2.5 cells";
    EXPECT_EQ(CWritingGrid::CellCount(400, 450), 0);
    EXPECT_EQ(CWritingGrid::CellCount(400, 0), 0);
    ShapeWorld world;
    for (int right : {154, 160}) {
        std::unique_ptr<CShapeElement> grid(CreateWritingGrid(gridid::kCharacterGrid, world.document(), &world.list));
        CPointList screen;
        screen.Add(right, 300);
        screen.Add(10, 10);
        grid->SetBoundsFromPoints(&screen);
        const CPoint a = grid->points.GetPoint(0), b = grid->points.GetPoint(1);
        EXPECT_EQ(b.x - a.x, right == 154 ? 1800 : 2700) << right;
        EXPECT_EQ(b.y - a.y, 900) << "one cell high";
    }
    std::unique_ptr<CShapeElement> lines(CreateWritingGrid(gridid::kWritingLines, world.document(), &world.list));
    CPointList screen;
    screen.Add(10, 10);
    screen.Add(200, 400);
    lines->SetBoundsFromPoints(&screen);
    EXPECT_EQ(lines->points.GetPoint(1).y - lines->points.GetPoint(0).y, 3 * 450);
    EXPECT_EQ(lines->points.GetPoint(1).x - lines->points.GetPoint(0).x, 190 * kTwipsPerPixel);
}

// A glyph's outline is captured once; the record keeps it, the loaded shape draws the same
// without the font, a right-to-left drag mirrors it, and damaged outlines replay safely.
TEST(TeachingShapes, GlyphOutlinesRoundTripAndReplaySafely) {
    ShapeWorld world;
    CShapeTextGlyph glyph(world.document(), &world.list, L"Tahoma", L"A");
    ASSERT_GT(glyph.own.outline.points.GetCount(), 4) << "an outline font of the prefix";
    EXPECT_EQ((size_t)glyph.own.outline.points.GetCount(), glyph.own.outline.types.size());
    EXPECT_GT(glyph.own.outline.maxX, glyph.own.outline.minX);
    glyph.points.Add(0, 0);
    glyph.points.Add(1500, 1500);
    for (int mode : kModes) {
        const Bytes stored = StoredBytes([&](CArchive& ar) { glyph.Store(ar, mode); });
        std::unique_ptr<CBoardElement> read(CreatePresetShape(0x1701, &world.list));
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, mode); }), stored.size());
        auto* loaded = dynamic_cast<CShapeTextGlyph*>(read.get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Stored(*loaded, mode), Stored(glyph, mode));
        CPointList pts;
        pts.Add(0, 0);
        pts.Add(100, 100);
        EXPECT_EQ(Drawn(Recording([&](CDC* dc) { loaded->DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); })),
                  Drawn(Recording([&](CDC* dc) { glyph.DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); })));
    }
    auto firstMove = [&](POINT a, POINT b) {
        CPointList pts;
        pts.Add(a.x, a.y);
        pts.Add(b.x, b.y);
        const Recording r([&](CDC* dc) { glyph.DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); });
        const auto moves = RecordsOf<EMRMOVETOEX>(r, EMR_MOVETOEX);
        return moves.empty() ? POINTL{-1, -1} : moves[0].ptl;
    };
    const POINTL forward = firstMove({0, 0}, {100, 100}), mirrored = firstMove({100, 0}, {0, 100});
    EXPECT_NEAR(mirrored.x, 100 - forward.x, 1);
    EXPECT_EQ(mirrored.y, forward.y);

    // Types beyond the points, a Bezier cut short, a zero extent: nothing is read past the
    // lists and a flat outline adds nothing.
    GlyphOutline damaged;
    for (POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{10, 10}}) damaged.points.Add(p.x, p.y);
    damaged.types = {6, 4, 4, 4, 4, 3, 3};
    damaged.maxX = damaged.maxY = 10;
    DrawCanvas canvas(40, 40);
    HDC hdc = canvas.dc()->GetSafeHdc();
    BeginPath(hdc);
    damaged.AddToPath(hdc, 0, 0, 30, 30);
    EndPath(hdc);
    EXPECT_LE(GetPath(hdc, nullptr, nullptr, 0), 1) << "only the first move: the cut Bezier stops the replay";
    AbortPath(hdc);
    damaged.maxX = 0;
    BeginPath(hdc);
    damaged.AddToPath(hdc, 0, 0, 30, 30);
    EndPath(hdc);
    EXPECT_LE(GetPath(hdc, nullptr, nullptr, 0), 0);
    AbortPath(hdc);

    // A closing line goes to its own point before the figure closes.
    GlyphOutline open;
    for (POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{10, 10}}) open.points.Add(p.x, p.y);
    open.types = {6, 2, 3};
    open.maxX = open.maxY = 10;
    const Recording closed([&](CDC* dc) {
        BeginPath(dc->GetSafeHdc());
        open.AddToPath(dc->GetSafeHdc(), 0, 0, 10, 10);
        EndPath(dc->GetSafeHdc());
        StrokePath(dc->GetSafeHdc());
    });
    const auto lines = RecordsOf<EMRLINETO>(closed, EMR_LINETO);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].ptl.x, 10);
    EXPECT_EQ(lines[1].ptl.y, 10);

    // A spaced text path with cells but no width draws only its frame and centre line.
    CShapeSpacedTextPath spaced(world.document(), &world.list);
    spaced.own.cells = 5;
    CPointList pts;
    pts.Add(0, 0);
    pts.Add(100, 50);
    const Recording grid([&](CDC* dc) { spaced.DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); });
    EXPECT_EQ(grid.Count(EMR_LINETO), 5);

    // An action button without a font draws its bare face; one of a missing symbol font
    // draws the face and whatever the platform substituted, never failing.
    for (UINT command : {50161u, 50162u}) {
        std::unique_ptr<CShapeElement> button(CreateGalleryShape(command, world.document(), &world.list));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->shapeId, 0x1702);
        EXPECT_EQ(button->lineColour, 0xFF0000u);
        DrawCanvas face(100, 60);
        button->DrawShape(face.dc(), 1.0, &pts, 2, RGB(0, 0, 255), 1001, 0);
        EXPECT_LT(face.Count(kWhite), 100 * 60);
    }
}

namespace {

// The segments a recording draws with MoveTo followed by LineTo, in order.
std::vector<std::pair<POINTL, POINTL>> Segments(const Recording& r) {
    std::vector<std::pair<POINTL, POINTL>> out;
    POINTL from{0, 0};
    bool moved = false;
    for (const auto& record : r.records) {
        const auto* emr = reinterpret_cast<const EMR*>(record.data());
        if (emr->iType == EMR_MOVETOEX) {
            from = reinterpret_cast<const EMRMOVETOEX*>(emr)->ptl;
            moved = true;
        } else if (emr->iType == EMR_LINETO && moved) {
            out.push_back({from, reinterpret_cast<const EMRLINETO*>(emr)->ptl});
            moved = false;
        } else {
            moved = false;
        }
    }
    return out;
}

}  // namespace

// The text outlines the import makes: the whole text's outline with the text's extent as its
// bounds, and the spaced form's cells for the Chinese characters only.
TEST(TeachingShapes, TextPathsBuildTheirOutlinesAndCells) {
    ShapeWorld world;
    CShapeTextPath path(world.document(), &world.list, L"Tahoma", 1, 0x101, L"Ab");
    const GlyphOutline& o = path.own.outline;
    ASSERT_GT(o.points.GetCount(), 4) << "an outline font of the prefix";
    EXPECT_EQ((size_t)o.points.GetCount(), o.types.size());
    EXPECT_EQ(o.types[0], 6) << "no background rectangle: the text is written transparent";
    EXPECT_EQ(o.minX, 0);
    EXPECT_EQ(o.minY, 0);
    EXPECT_GT(o.maxX, 700) << "two letters of a 1440 cell";
    EXPECT_GT(o.maxY, 1000);
    EXPECT_EQ(std::wstring((LPCWSTR)path.own.face), L"Tahoma");
    EXPECT_EQ(path.own.bold, 1);
    EXPECT_EQ(path.own.italic, 0x101);
    EXPECT_EQ(path.fillColour, path.lineColour);
    CShapeTextPath empty(world.document(), &world.list, L"Tahoma", 0, 0, L"");
    EXPECT_EQ(empty.own.outline.points.GetCount(), 0);

    struct Case {
        const wchar_t* text;
        uint32_t cells;
    };
    const std::wstring many(130, L'\u4E2D');
    for (const Case& c : {Case{L"ab", 0}, Case{L"a\u4E2Db\u6587", 2}, Case{many.c_str(), 127}}) {
        SCOPED_TRACE(testing::Message() << "cells " << c.cells);
        CShapeSpacedTextPath spaced(world.document(), &world.list, L"SimSun", 0, c.text);
        EXPECT_EQ(spaced.own.cells, c.cells);
        EXPECT_EQ(spaced.own.outline.maxX, (int32_t)(3600 * c.cells)) << "the Latin letters take no room";
        EXPECT_EQ(spaced.own.outline.maxY, 3600);
        if (c.cells == 0) EXPECT_EQ(spaced.own.outline.points.GetCount(), 0);
        CPointList pts;
        pts.Add(0, 0);
        pts.Add(200, 50);
        const Recording grid([&](CDC* dc) { spaced.DrawShape(dc, 1.0, &pts, 2, kBlack, 1001, kBlack); });
        int cellLines = 0;
        for (const auto& seg : Segments(grid))
            cellLines += seg.first.x == seg.second.x && seg.first.y == 0 && seg.second.y == 50;
        EXPECT_EQ(cellLines, 1 + 2 * (int)c.cells) << "the frame's side and two lines a cell";
    }
}

// A document file of the older version holds one more string after a text path's face; the
// same record from the clipboard or an undo snapshot has none.
TEST(TeachingShapes, OlderDocumentsHoldAnExtraTextPathString) {
    ShapeWorld world;
    CShapeTextPath path(world.document(), &world.list, L"Tahoma", 0, 0, L"Ab");
    path.points.Add(0, 0);
    path.points.Add(1500, 900);
    const Bytes current = StoredBytes([&](CArchive& ar) { path.Store(ar, kRecordModeDocument); });
    const Bytes older = StoredBytes([&](CArchive& ar) {
        path.CShapeElement::Store(ar, kRecordModeDocument);
        path.own.outline.Store(ar);
        ar << path.own.face << CString(L"dropped") << path.own.bold << path.own.italic << path.own.text;
    });
    struct Case {
        int version, mode;
        bool older;
    };
    for (const Case& c : {Case{3, kRecordModeDocument, true}, Case{4, kRecordModeDocument, false},
                          Case{3, kRecordModeSnapshot, false}, Case{3, kRecordModeClipboard, false}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " mode " << c.mode);
        world.doc.SetFileVersion(c.version);
        const Bytes stored =
            c.older ? older : (c.mode == kRecordModeDocument ? current : StoredBytes([&](CArchive& ar) {
                path.Store(ar, c.mode);
            }));
        std::unique_ptr<CBoardElement> read(CreatePresetShape(0x1705, &world.list));
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, c.mode); }), stored.size());
        auto* loaded = dynamic_cast<CShapeTextPath*>(read.get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(std::wstring((LPCWSTR)loaded->own.text), L"Ab");
        EXPECT_EQ(std::wstring((LPCWSTR)loaded->own.face), L"Tahoma");
        world.doc.SetFileVersion(4);
        EXPECT_EQ(Stored(*loaded, c.mode), Stored(path, c.mode)) << "written back in the current form";
    }
}

// The stamps are placed by one click around it: the glyph at two thirds of its outline size
// (counted in twips) each way, the bar 609 twips by 90; a stored stamp glyph comes back as a
// text glyph with the same outline and colours, a stored bar as a rectangle.
TEST(TeachingShapes, StampsArePlacedByOneClick) {
    ShapeWorld world;
    CShapeStampGlyph stamp(world.document(), &world.list, L"Tahoma", L"A");
    EXPECT_EQ(stamp.GetPointsNeeded(), 1);
    EXPECT_EQ(stamp.shapeId, 0x1701);
    EXPECT_EQ(stamp.lineColour, 0x80000001u);
    EXPECT_EQ(stamp.fillColour, 0x80000001u);
    CSize size;
    stamp.AspectRef(size);
    ASSERT_GT(size.cx, 300);
    CPointList click;
    click.Add(200, 150);
    stamp.SetBoundsFromPoints(&click);
    // The corners (x -+ w / 3, y -+ h / 3) around the click at (200, 150) pixels; the frame
    // fits the box round the drawing, centred on the click.
    const int w = size.cx / kTwipsPerPixel / 3, h = size.cy / kTwipsPerPixel / 3;
    auto expectAround = [&](CShapeElement& s, int halfW, int halfH) {
        ASSERT_EQ(s.points.GetCount(), 2);
        EXPECT_EQ(s.points.GetPoint(1) - s.points.GetPoint(0),
                  CSize(2 * halfW * kTwipsPerPixel, 2 * halfH * kTwipsPerPixel));
        const CPoint first(s.x + s.points.GetPoint(0).x, s.y + s.points.GetPoint(0).y);
        EXPECT_EQ(first, CPoint((200 - halfW) * kTwipsPerPixel, (150 - halfH) * kTwipsPerPixel));
    };
    expectAround(stamp, w, h);
    for (int mode : kModes) {
        const Bytes stored = StoredBytes([&](CArchive& ar) { stamp.Store(ar, mode); });
        std::unique_ptr<CBoardElement> read(CreatePresetShape(0x1701, &world.list));
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, mode); }), stored.size());
        auto* loaded = dynamic_cast<CShapeTextGlyph*>(read.get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(dynamic_cast<CShapeStampGlyph*>(read.get()), nullptr);
        EXPECT_EQ(loaded->GetPointsNeeded(), 2) << "a drag from then on";
        EXPECT_EQ(Stored(*loaded, mode), Stored(stamp, mode));
    }

    CShapeStampRectangle bar(world.document(), &world.list);
    EXPECT_EQ(bar.GetPointsNeeded(), 1);
    bar.SetBoundsFromPoints(&click);
    expectAround(bar, 609 / kTwipsPerPixel / 3, 45 / kTwipsPerPixel);
    const Bytes stored = StoredBytes([&](CArchive& ar) { bar.Store(ar, kRecordModeDocument); });
    std::unique_ptr<CBoardElement> read(CreatePresetShape(0x300c, &world.list));
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, kRecordModeDocument); }), stored.size());
    EXPECT_NE(dynamic_cast<CShapeRectangle*>(read.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CShapeStampRectangle*>(read.get()), nullptr);
}

// The mechanics bodies keep their measures: the ruler's width and tick scale, the surface's
// hatching on its right-hand side, the ball's fixed size and letter, the bucket's opening,
// the block's point at the start of the drag.
TEST(TeachingShapes, MechanicsBodiesKeepTheirMeasures) {
    ShapeWorld world;
    auto drawn = [&](CShapeElement& s, std::initializer_list<POINT> at, UINT16 lineStyle = 2) {
        CPointList pts;
        for (POINT p : at) pts.Add(p.x, p.y);
        return Recording([&](CDC* dc) { s.DrawShape(dc, 1.0, &pts, lineStyle, kBlack, 1000, kWhite); });
    };

    // A ruler 300 pixels long: 30 wide, ticks 3 apart from 15 after the start, long ones
    // every ten, middle ones halfway.
    EXPECT_EQ(mechanicsbody::RulerWidth({0, 0}, {300, 0}, 30), 30);
    EXPECT_EQ(mechanicsbody::RulerWidth({0, 0}, {600, 0}, 30), 60) << "a tenth of a longer ruler";
    CShapeRuler ruler(world.document(), &world.list);
    std::vector<std::pair<POINTL, POINTL>> ticks;
    for (const auto& seg : Segments(drawn(ruler, {{0, 100}, {300, 100}})))
        if (seg.first.y == 100 && seg.first.x == seg.second.x && seg.first.x > 0) ticks.push_back(seg);
    ASSERT_EQ(ticks.size(), 90u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].first.x, 15 + 3 * (LONG)i);
        EXPECT_EQ(ticks[i].second.y - 100, i % 10 == 0 ? 12 : (i % 10 == 5 ? 8 : 5)) << i;
    }

    // The surface's strokes start at its end, 8 pixels apart, reaching 8 across to the
    // right-hand side: below a surface drawn to the right, above one drawn to the left.
    CShapeFixedSurface surface(world.document(), &world.list);
    struct Hatch {
        POINT p0, p1, firstFrom, firstTo;
    };
    for (const Hatch& h :
         {Hatch{{0, 100}, {100, 100}, {100, 100}, {92, 108}}, Hatch{{100, 100}, {0, 100}, {0, 100}, {8, 92}}}) {
        const auto segs = Segments(drawn(surface, {h.p0, h.p1}));
        ASSERT_EQ(segs.size(), 1u + 12) << "the line and 100 / 8 strokes";
        EXPECT_EQ(segs[1].first.x, h.firstFrom.x);
        EXPECT_EQ(segs[1].first.y, h.firstFrom.y);
        EXPECT_EQ(segs[1].second.x, h.firstTo.x);
        EXPECT_EQ(segs[1].second.y, h.firstTo.y);
    }

    // The ball: "M" from its command, about 225 twips whatever the zoom, the letter drawn
    // only when there is one.
    for (double zoom : {1.0, 2.0}) {
        world.state.zoom = zoom;
        std::unique_ptr<CShapeElement> ball = Place(world, 50266);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->labelCount, 1u);
        EXPECT_EQ(std::wstring((LPCWSTR)ball->labels[0]), L"M");
        ASSERT_EQ(ball->points.GetCount(), 1) << "only the click is kept";
        const CPoint centre = ball->points.GetPoint(0);
        for (int room : {(int)centre.x, (int)(ball->cx - centre.x), (int)centre.y, (int)(ball->cy - centre.y)}) {
            EXPECT_GE(room, 225 - 15) << zoom << ": a disc of 15 units whatever the zoom";
            EXPECT_LE(room, 225 + 150) << zoom;
        }
        EXPECT_EQ(TextsOf(drawn(*ball, {{50, 50}})), std::vector<std::wstring>{L"M"});
        ball->labels[0].Empty();
        EXPECT_TRUE(TextsOf(drawn(*ball, {{50, 50}})).empty());
    }
    world.state.zoom = 1.0;

    // The bucket's opening overhangs its base by a fifth to the right; its stored box takes
    // the rim above the top.
    CShapeBucket bucket(world.document(), &world.list);
    for (POINT p : {POINT{100, 100}, POINT{600, 400}}) bucket.points.Add(p.x, p.y);
    bucket.SetRect(0, 0, 500, 300);
    bucket.RecalcBounds();
    const CPoint corner = bucket.points.GetPoint(0);
    EXPECT_EQ(bucket.points.GetPoint(1) - corner, CSize(500, 300)) << "the drag's corners are kept";
    EXPECT_GE(corner.y, 300) << "the rim rises half the opening above the top";
    EXPECT_GE(bucket.cx - corner.x, 600) << "the opening from 100 to 700";
    EXPECT_LE(bucket.cx - corner.x, 600 + 150);

    // The block's point is at the start of the drag, whichever way it runs.
    const auto block = mechanicsbody::PointedBlock({100, 300}, {100, 0}, 10);
    EXPECT_EQ(block[0].y, 300);
    EXPECT_NEAR(block[1].y, 270, 1) << "the point runs 3g";
    EXPECT_LT(std::min(block[1].x, block[6].x), 100) << "the sides on either side of the drag";
    EXPECT_GT(std::max(block[1].x, block[6].x), 100);
}

// The force figures, cart, springs and pulleys keep their rules: a spring too short for a
// turn draws none, a narrow cart gets smaller wheels, the hanging pulley's box holds its
// whole wheel, the force triangle's middle point stands on the start's row.
TEST(TeachingShapes, MechanicsFiguresKeepTheirRules) {
    ShapeWorld world;
    struct SpringCase {
        UINT16 id;
        int length, turns;
    };
    for (const SpringCase& c : {SpringCase{0x1e08, 100, 10}, SpringCase{0x1e08, 9, 0}, SpringCase{0x1e09, 100, 6},
                                SpringCase{0x1e0a, 14, 0}, SpringCase{0x1e0a, 15, 1}})
        EXPECT_EQ(CShapeSpring::Turns(c.id, c.length, 10), c.turns) << std::hex << c.id << std::dec << " " << c.length;
    for (UINT16 id : {0x1e08, 0x1e09, 0x1e0a}) {
        CShapeSpring spring(world.document(), &world.list, id);
        CPointList pts;
        pts.Add(50, 50);
        pts.Add(55, 50);
        const Recording r([&](CDC* dc) { spring.DrawShape(dc, 1.0, &pts, 2, kBlack, 1000, kWhite); });
        EXPECT_EQ(r.Count(EMR_POLYBEZIERTO16) + r.Count(EMR_POLYBEZIERTO), 0) << std::hex << id << " no turns";
        EXPECT_EQ(spring.startEnd, id == 0x1e08 ? 0 : 1);
    }
    EXPECT_EQ(CShapeCart::WheelRadius(200, 8), 8);
    EXPECT_EQ(CShapeCart::WheelRadius(50, 8), 5) << "a fifth of the width halved";
    EXPECT_EQ(CShapeCart::WheelRadius(0, 8), 0);

    CShapeHangingPulley pulley(world.document(), &world.list);
    for (POINT p : {POINT{1000, 1000}, POINT{1000, 1100}}) pulley.points.Add(p.x, p.y);
    pulley.RecalcBounds();
    // A rod shorter than the radius: the box still holds the wheel's 20 units (300 twips)
    // round its centre.
    const CPoint centre = pulley.points.GetPoint(1);
    for (int room : {(int)centre.x, (int)(pulley.cx - centre.x), (int)centre.y, (int)(pulley.cy - centre.y)})
        EXPECT_GE(room, 300 - 15);

    CShapeForceTriangle triangle(world.document(), &world.list);
    CPointList drag;
    drag.Add(100, 200);
    drag.Add(300, 100);
    triangle.SetBoundsFromPoints(&drag);
    ASSERT_EQ(triangle.points.GetCount(), 3);
    EXPECT_EQ(triangle.points.GetPoint(1).y, triangle.points.GetPoint(0).y);
    EXPECT_EQ(triangle.points.GetPoint(1).x, (triangle.points.GetPoint(0).x + triangle.points.GetPoint(2).x) / 2);
    // The parallelogram's middle point stands on the end's row, and a vertex drag keeps it
    // level with the end.
    CShapeForceParallelogram parallelogram(world.document(), &world.list);
    parallelogram.SetBoundsFromPoints(&drag);
    ASSERT_EQ(parallelogram.points.GetCount(), 3);
    EXPECT_EQ(parallelogram.points.GetPoint(1).y, parallelogram.points.GetPoint(2).y);
    EXPECT_NE(parallelogram.points.GetPoint(1).y, parallelogram.points.GetPoint(0).y);
    // The inclined plane's block keeps its share of the slope when an end moves, and a
    // dragged block stops an eighth of the slope from either end.
    struct PlaneCase {
        int vertex;
        POINT to, block;
    };
    for (const PlaneCase& c : {PlaneCase{2, {900, 0}, {700, 0}}, PlaneCase{2, {-300, 0}, {100, 0}},
                               PlaneCase{2, {300, 30}, {300, 0}}, PlaneCase{1, {0, 400}, {0, 100}}}) {
        std::vector<POINT> p = {{0, 0}, {800, 0}, {200, 0}};
        CShapeInclinedPlane::MoveVertex(p, c.vertex, c.to);
        EXPECT_NEAR(p[2].x, c.block.x, 1) << c.vertex << " to " << c.to.x << ", " << c.to.y;
        EXPECT_NEAR(p[2].y, c.block.y, 1) << c.vertex << " to " << c.to.x << ", " << c.to.y;
    }
    for (int higher : {0, 600}) {
        POINT U, L, corners[4];
        CShapeInclinedPlane::Figure({{600 - higher, 400}, {higher, 100}}, U, L, corners);
        EXPECT_EQ(U.x, higher) << "the higher end";
        EXPECT_LT(corners[0].y, corners[1].y) << "the block stands above the slope, whichever side is higher";
    }
    std::unique_ptr<CShapeElement> block(CreateGalleryShape(50256, world.document(), &world.list));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::wstring((LPCWSTR)block->labels[0]), L"M");
    std::unique_ptr<CShapeElement> forces(CreateGalleryShape(50251, world.document(), &world.list));
    ASSERT_NE(forces, nullptr);
    EXPECT_EQ(forces->labelCount, 4u);
}

// The light path's vertex commands: an inserted vertex comes 60 twips right of and below
// the one it goes before, a removal never leaves fewer than three, and every segment
// carries its arrow.
TEST(TeachingShapes, LightPathVerticesAreInsertedAndRemoved) {
    ShapeWorld world;
    CShapeLightPath path(world.document(), &world.list);
    EXPECT_EQ(path.GetPointsNeeded(), 0) << "clicked out until a double click";
    for (POINT p : {POINT{0, 0}, POINT{1500, 0}, POINT{1500, 1500}}) path.points.Add(p.x, p.y);
    path.SetRect(3000, 3000, 4500, 4500);
    path.RecalcBounds();
    EXPECT_FALSE(path.CanRemoveVertex());
    path.EditVertex(VertexEdit::Remove, 1);
    EXPECT_EQ(path.points.GetCount(), 3) << "three are the fewest";

    path.EditVertex(VertexEdit::Insert, 1);
    ASSERT_EQ(path.points.GetCount(), 4);
    EXPECT_EQ(path.points.GetPoint(1) - path.points.GetPoint(2), CSize(60, 60));
    EXPECT_EQ(path.points.GetPoint(2) - path.points.GetPoint(0), CSize(1500, 0)) << "the others keep their places";
    EXPECT_TRUE(path.CanRemoveVertex());
    path.EditVertex(VertexEdit::Insert, 7);
    EXPECT_EQ(path.points.GetCount(), 4) << "a vertex the path does not have inserts nothing";

    // Each further segment adds its line and its arrow: the same records every time, more
    // than the move and the line.
    auto records = [&](int count) {
        CPointList pts;
        const POINT corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 0; i < count; ++i) pts.Add(corners[i].x, corners[i].y);
        return (int)Recording([&](CDC* dc) { path.DrawShape(dc, 1.0, &pts, 2, kBlack, 1000, kWhite); }).records.size();
    };
    const int segment = records(3) - records(2);
    EXPECT_GT(segment, 2);
    EXPECT_EQ(records(4) - records(3), segment);

    path.EditVertex(VertexEdit::Remove, 2);
    ASSERT_EQ(path.points.GetCount(), 3);
    EXPECT_EQ(path.points.GetPoint(1) - path.points.GetPoint(0), CSize(1560, 60)) << "the inserted vertex stays";
}
