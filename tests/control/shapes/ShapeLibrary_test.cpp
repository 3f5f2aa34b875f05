/*
 * Tests that the shape library builds, stores, loads, edits and draws each of its shapes soundly.
 * Shapes come from the load factory (MakeShape, CreatePresetShape) or from CreateGalleryShape, or
 * they are constructed directly, each inside a ShapeWorld that supplies the document, the parent
 * list and the edit state. Records go to bytes through StoredBytes and come back through
 * LoadFromBytes, which returns how many bytes the load read. Tests that switch on a size-drag
 * preview in world.state clear it again before they end. The three helpers move points between a
 * shape and plain vectors so that results can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "control/base/EditState.h"
#include "control/drawing/BoardElementList.h"
#include "control/base/HitCodes.h"
#include "control/shapes/ShapeBlockArrows.h"
#include "control/shapes/ShapeBoxes.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/control/shapes/ShapeIds.h"

namespace {

// Clears the shape's points before adding, so the given list becomes the whole point list, in its
// given order.
void SetPoints(CShapeElement& s, std::initializer_list<POINT> pts) {
    s.points.RemoveAll();
    for (POINT p : pts) s.points.Add(p.x, p.y);
}

// Copies the shape's points in index order, so two shapes' points can be compared with SamePoints.
std::vector<POINT> PointsOf(CShapeElement& s) {
    std::vector<POINT> pts;
    for (int i = 0; i < s.points.GetCount(); ++i) pts.push_back(s.points.GetPoint(i));
    return pts;
}

// True only for equal lengths and equal x and y at every index; two empty vectors count as the
// same.
bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

}  // namespace

TEST(ShapeLibrary, TheFactoryMakesEveryStoredIdAndNothingForTheTools) {
    ShapeWorld world;
    // Each listed id must give a shape that keeps that id, has the list as parent and the world's
    // document, and reports itself only as a shape.
    for (UINT16 id : StoredShapeIds()) {
        auto s = MakeShape(id, &world.list);
        ASSERT_NE(s, nullptr) << std::hex << id;
        EXPECT_EQ(s->shapeId, id);
        EXPECT_EQ(s->GetParent(), &world.list);
        EXPECT_EQ(s->GetDocument(), world.document());
        EXPECT_TRUE(s->IsShape());
        EXPECT_FALSE(s->IsTextBox() || s->IsPicture() || s->IsTable()) << std::hex << id;
    }
    // None of these ids is in StoredShapeIds, and the factory must return null for each; several
    // of them are still made by gallery commands in the last test.
    for (UINT16 id : {0x1107, 0x1109, 0x3012, 0x3013, 0x1202, 0x1203, 0x120a, 0x1321, 0x001b})
        EXPECT_EQ(CreatePresetShape(id, &world.list), nullptr) << std::hex << id;
    // The strokes of a placed stroke character are stored shapes; the character itself is not.
    std::unique_ptr<CBoardElement> stroke(CreatePresetShape(0x3014, &world.list));
    // 0x3014 is not in StoredShapeIds, yet the factory makes an element for it; the unique_ptr
    // deletes that element at the end of the test.
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->GetShapeId(), 0x3014);
}

// Every stored id: points, line ends, angle and the class's own value come back equal from
// an object the factory made with its placeholder value, and the record stores again to
// the same bytes.
TEST(ShapeLibrary, EveryStoredIdComesBackFromItsRecord) {
    ShapeWorld world;
    for (UINT16 id : StoredShapeIds()) {
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        auto s = MakeShape(id, &world.list);
        ASSERT_NE(s, nullptr);
        // Two box corners and a third handle point; the line ends, angle and colour set below are
        // non-default, so a load that skipped any field would show.
        SetPoints(*s, {{0, 0}, {1500, 900}, {300, 900}});
        s->SetRect(100, 200, 1600, 1100);
        s->startEnd = 2;
        s->endEnd = 5;
        s->angle = 0.5;
        s->lineColour = 0x123456;
        // Each class-specific value is set only where the dynamic_cast matches; other classes skip
        // these three lines.
        if (auto* pair = dynamic_cast<CShapeBracketPair*>(s.get())) pair->bracketKind = 0x3003;
        if (auto* polygon = dynamic_cast<CShapeRegularPolygon*>(s.get())) polygon->corners = 7;
        if (auto* polyline = dynamic_cast<CShapePolyline*>(s.get())) polyline->smoothFlags = {1, 0, 1};
        const Bytes stored = StoredBytes([&](CArchive& ar) { s->Store(ar, kRecordModeDocument); });

        // The reader also comes from the factory, so it starts with the factory's placeholder
        // value, and only the load can give it 0x3003, 7 or the flags.
        auto read = MakeShape(id, &world.list);
        ASSERT_NE(read, nullptr);
        // The consumed count must equal the record size, so a load that stops early or reads past
        // its record fails here.
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { read->Load(ar, kRecordModeDocument); }), stored.size());
        EXPECT_TRUE(SamePoints(PointsOf(*read), PointsOf(*s)));
        EXPECT_EQ(read->startEnd, 2);
        EXPECT_EQ(read->endEnd, 5);
        EXPECT_EQ(read->angle, 0.5);
        if (auto* pair = dynamic_cast<CShapeBracketPair*>(read.get())) {
            EXPECT_EQ(pair->bracketKind, 0x3003);
        }
        if (auto* polygon = dynamic_cast<CShapeRegularPolygon*>(read.get())) {
            EXPECT_EQ(polygon->corners, 7);
        }
        if (auto* polyline = dynamic_cast<CShapePolyline*>(read.get())) {
            EXPECT_EQ(polyline->smoothFlags, std::vector<BYTE>({1, 0, 1}));
        }
        // Storing the loaded copy must give byte-for-byte the first record, which makes the round
        // trip exact.
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { read->Store(ar, kRecordModeDocument); }), stored);
    }
}

// The own data follows the shape record with no tag: the bracket kind as u16, a corner count
// as i32, the flags as u32 count and bytes.
TEST(ShapeLibrary, OwnDataFollowsTheShapeRecord) {
    ShapeWorld world;
    // One shape per kind of own data: a bracket kind, a corner count, a flag list for two points,
    // and a rectangle that has none.
    CShapeBracketPair pair(world.document(), &world.list, 0x3005);
    CShapeStar star(world.document(), &world.list, 6);
    CShapePolyline line(world.document(), &world.list);
    SetPoints(line, {{0, 0}, {10, 10}});
    line.smoothFlags = {0, 1};
    CShapeRectangle rectangle(world.document(), &world.list);
    struct Case {
        CShapeElement* shape;
        Bytes own;
    } cases[] = {
        {&pair, RecordBuilder().i16(0x3005).bytes},
        {&star, RecordBuilder().i32(6).bytes},
        {&line, RecordBuilder().u32(2).u8(0).u8(1).bytes},
        {&rectangle, {}},
    };
    for (const Case& c : cases) {
        const Bytes all = StoredBytes([&](CArchive& ar) { c.shape->Store(ar, kRecordModeDocument); });
        // The qualified call skips the override and writes only the common shape record, so the
        // tail of the full record is the class's own data.
        const Bytes base = StoredBytes([&](CArchive& ar) { c.shape->CShapeElement::Store(ar, kRecordModeDocument); });
        // For the polyline: a 4-byte count plus two flag bytes, so the full record is 6 bytes
        // longer than the base one.
        ASSERT_EQ(all.size(), base.size() + c.own.size()) << std::hex << c.shape->shapeId;
        EXPECT_EQ(Bytes(all.begin() + (long)base.size(), all.end()), c.own);
    }
}

// Damaged own data: a corner count outside 3..1000 is brought into range; a flag count that
// does not match the points is read and then fitted to the points; a count beyond the data
// ends in the archive's end-of-file error without a huge allocation.
TEST(ShapeLibrary, DamagedOwnDataLoadsSoundly) {
    ShapeWorld world;
    CShapeRegularPolygon polygon(world.document(), &world.list, 5);
    SetPoints(polygon, {{500, 500}, {800, 500}});
    // A base record without own data, to which each case appends its own corner count.
    const Bytes base = StoredBytes([&](CArchive& ar) { polygon.CShapeElement::Store(ar, kRecordModeDocument); });
    struct CornerCase {
        int32_t stored;
        int32_t read;
    } corners[] = {{0, 3}, {-7, 3}, {2, 3}, {3, 3}, {12, 12}, {1000, 1000}, {0x7fffffff, 1000}};
    for (const CornerCase& c : corners) {
        // The reader starts with 0 corners, so every expected value has to come from the load.
        CShapeRegularPolygon read(world.document(), &world.list, 0);
        const Bytes bytes = RecordBuilder().append(base).i32(c.stored).bytes;
        LoadFromBytes(bytes, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); });
        EXPECT_EQ(read.corners, c.read) << c.stored;
        DrawCanvas canvas(100, 100);
        CPointList pts;
        pts.Add(50, 50);
        pts.Add(80, 50);
        // Drawing with the loaded count must also succeed, including at 1000 corners.
        read.DrawShape(canvas.dc(), 1.0, &pts, 2, 0, 1001, 0xFF);
    }

    CShapePolyline line(world.document(), &world.list);
    SetPoints(line, {{0, 0}, {600, 0}, {600, 600}});
    // Three points, so the flags read below are fitted to three entries.
    const Bytes lineBase = StoredBytes([&](CArchive& ar) { line.CShapeElement::Store(ar, kRecordModeDocument); });
    // A count of 0 leaves no flags; one flag is padded with zeros to three; five flags are cut to
    // their first three.
    struct FlagCase {
        Bytes flags;
        std::vector<BYTE> read;
    } flags[] = {
        {RecordBuilder().u32(0).bytes, {}},
        {RecordBuilder().u32(1).u8(1).bytes, {1, 0, 0}},
        {RecordBuilder().u32(5).u8(1).u8(1).u8(0).u8(1).u8(1).bytes, {1, 1, 0}},
    };
    for (const FlagCase& c : flags) {
        CShapePolyline read(world.document(), &world.list);
        const Bytes bytes = RecordBuilder().append(lineBase).append(c.flags).bytes;
        // Even when the record has more flags than points, every stored flag byte is read, so the
        // consumed count equals the whole record.
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); }), bytes.size());
        EXPECT_EQ(read.smoothFlags, c.read);
    }
    // The count says 0xFFFFFFF0 bytes follow but only one does, so the load must end in the
    // end-of-file cause, while the three points of the base record are already loaded.
    CShapePolyline huge(world.document(), &world.list);
    EXPECT_EQ(LoadFailureCause(RecordBuilder().append(lineBase).u32(0xFFFFFFF0u).u8(1).bytes,
                               [&](CArchive& ar) { huge.Load(ar, kRecordModeDocument); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(huge.points.GetCount(), 3);
}

// A whole object list with library shapes stores and loads through the factory.
TEST(ShapeLibrary, AnObjectListOfShapesComesBack) {
    ShapeWorld world;
    auto* star = new CShapeStar(world.document(), &world.list, 8);
    SetPoints(*star, {{400, 400}, {700, 400}});
    auto* pair = new CShapeBracketPair(world.document(), &world.list, 0x3001);
    SetPoints(*pair, {{0, 0}, {800, 800}, {100, 800}});
    world.list.Add(star);
    world.list.Add(pair);
    world.list.Add(MakeShape(0x1515, &world.list).release());
    // The list record holds all three elements; loading it into a fresh list of the same document
    // rebuilds each one through the factory.
    const Bytes stored = StoredBytes([&](CArchive& ar) { world.list.Store(ar, kRecordModeDocument); });
    CBoardElementList copy(world.document());
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { copy.Load(ar, kRecordModeDocument); }), stored.size());
    ASSERT_EQ(copy.GetCount(), 3);
    // The static_casts rely on the elements coming back in the order they were added.
    EXPECT_EQ(static_cast<CShapeStar*>(copy.GetElement(0))->corners, 8);
    EXPECT_EQ(static_cast<CShapeBracketPair*>(copy.GetElement(1))->bracketKind, 0x3001);
    EXPECT_EQ(copy.GetElement(2)->GetShapeId(), 0x1515);
    // Removes the loaded elements from the copy before it goes out of scope.
    copy.DeleteAll();
}

TEST(ShapeLibrary, CapabilitiesAndConstructorDefaults) {
    ShapeWorld world;
    struct Case {
        UINT16 id;
        // Expected answers of the capability queries, the number of points needed and the
        // constructor's start and end kinds for each id.
        bool fill, outline, rotate, size, snaps, aspect;
        int needed;
        BYTE start, end;
    } cases[] = {
        {0x1101, false, true, false, false, true, false, 2, 1, 1},
        {0x1102, false, true, true, true, false, false, 0, 1, 1},
        {0x1103, true, true, true, true, false, false, 0, 0, 0},
        {0x1105, false, false, false, false, false, false, 2, 1, 1},
        {0x300c, true, true, true, false, false, true, 2, 0, 0},
        {0x1208, true, true, true, true, false, false, 2, 0, 0},
        {0x1209, true, true, true, true, false, false, 2, 0, 0},
        {0x1204, true, true, true, true, false, true, 2, 0, 0},
        {0x3007, false, true, true, true, false, false, 2, 0, 0},
        {0x3001, false, true, true, false, false, false, 2, 0, 0},
        {0x3010, true, true, false, false, false, false, 2, 0, 0},
        {0x1303, true, true, false, false, true, false, 2, 0, 0},
        {0x131F, false, true, true, false, false, false, 2, 1, 4},
        {0x1305, true, true, true, true, false, false, 2, 0, 0},
        {0x1319, true, true, true, false, false, true, 2, 0, 0},
        {0x131A, true, true, true, false, false, true, 2, 0, 0},
        {0x150C, true, true, true, false, false, true, 2, 0, 0},
        {0x1512, true, true, true, false, false, false, 2, 0, 0},
    };
    // For example, 0x1102 needs 0 points and has a rotate handle, while 0x1105 reports neither
    // fill nor outline.
    for (const Case& c : cases) {
        auto s = MakeShape(c.id, &world.list);
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        EXPECT_EQ(s->FillApplies(), c.fill);
        EXPECT_EQ(s->LineStyleApplies(), c.outline);
        EXPECT_EQ(s->HasRotateHandle(), c.rotate);
        EXPECT_EQ(s->HasSizeHandle(), c.size);
        EXPECT_EQ(s->ShiftSnapsAngle(), c.snaps);
        EXPECT_EQ(s->ShiftKeepsAspect(), c.aspect);
        EXPECT_EQ(s->GetPointsNeeded(), c.needed);
        EXPECT_EQ(s->startEnd, c.start);
        EXPECT_EQ(s->endEnd, c.end);
    }
    auto line = MakeShape(0x1101, &world.list);
    // DefaultLabels on a 0x1101 line gives exactly two labels, A and B, in that order.
    line->DefaultLabels();
    EXPECT_EQ(line->labelCount, 2u);
    EXPECT_EQ(line->labels[0], L"A");
    EXPECT_EQ(line->labels[1], L"B");
}

// At the end of an edit each handle lands inside its range (twips of the first two points'
// box): 10 twips in from the edge, at most half way, on its edge or centre line.
TEST(ShapeLibrary, HandlePointsAreKeptInTheirRange) {
    ShapeWorld world;
    // The box is 2000 by 1000 twips. For the octagon, a handle dragged to x 1900 is held at 1000,
    // half the width, and a handle at y 300 moves to 1000, the bottom edge.
    struct Case {
        UINT16 id;
        POINT dragged;
        POINT kept;
    } cases[] = {
        {0x1205, {-500, 300}, {10, 1000}},    // octagon: dragged left of the box
        {0x1205, {1900, 300}, {1000, 1000}},  // past the middle: half the width
        {0x1206, {-5, 0}, {10, 1000}},
        {0x120b, {5000, 0}, {1000, 1000}},
        {0x1204, {-5, 0}, {10, 1000}},
        {0x1208, {300, -400}, {1000, 10}},   // cylinder: on the centre line, 10 below the top
        {0x1208, {300, 1800}, {1000, 500}},  // at most half way down
        {0x1209, {-40, 700}, {1, 0}},        // cube: inside the box, on the top
        {0x1209, {2600, 700}, {1999, 0}},
        {0x300e, {-40, 0}, {0, 500}},  // ring: from the left edge to the centre
        {0x300e, {1900, 0}, {1000, 500}},
        {0x1305, {-90, 900}, {10, 490}},  // right arrow: x in the box, y in the
                                          // upper half
        {0x1306, {1900, -9}, {990, 10}},  // down arrow: x in the left half, y in the box
        {0x1307, {1900, 900}, {990, 490}},
        {0x1311, {1995, 3}, {1990, 1000}},  // pentagon: on the bottom edge
        {0x1312, {3, 1999}, {2000, 990}},   // on the right edge
        {0x3007, {-50, 300}, {10, 1000}},   // bracket pair: on the bottom, 10 in
        {0x3007, {1800, 300}, {1000, 1000}},
    };
    for (const Case& c : cases) {
        auto s = MakeShape(c.id, &world.list);
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.id << std::dec << " (" << c.dragged.x << ", " << c.dragged.y << ")");
        // The first two points span the box and the third is the dragged handle.
        SetPoints(*s, {{0, 0}, {2000, 1000}, c.dragged});
        s->SetRect(0, 0, 2000, 1000);
        // RecalcBounds both brings the handle into its range and may shift all points, hence the
        // offsets from point 0 below.
        s->RecalcBounds();
        ASSERT_EQ(s->points.GetCount(), 3);
        // RecalcBounds moves all points alike: the handle is compared to the first point.
        const CPoint p0 = s->points.GetPoint(0), h = s->points.GetPoint(2);
        EXPECT_EQ(h.x - p0.x, c.kept.x);
        EXPECT_EQ(h.y - p0.y, c.kept.y);
    }
}

// Polygon and star corners: insert adds one whatever vertex was clicked; removal stops at a
// triangle (polygon) and at five tips (star).
TEST(ShapeLibrary, CornerCommandsHaveTheirFloors) {
    ShapeWorld world;
    CShapeRegularPolygon polygon(world.document(), &world.list, 4);
    SetPoints(polygon, {{600, 600}, {900, 600}});
    // Insert adds one corner whatever vertex it names: 4 becomes 5.
    polygon.EditVertex(VertexEdit::Insert, 1);
    EXPECT_EQ(polygon.corners, 5);
    // Five removals starting from 5 stop at 3; removals past the floor change nothing.
    for (int i = 0; i < 5; ++i) polygon.EditVertex(VertexEdit::Remove, 0);
    EXPECT_EQ(polygon.corners, 3);
    EXPECT_FALSE(polygon.CanRemoveCorner());
    CShapeStar star(world.document(), &world.list, 6);
    SetPoints(star, {{600, 600}, {900, 600}});
    EXPECT_TRUE(star.CanRemoveCorner());
    // From 6 tips, two removals reach 5, and the star refuses to go lower.
    star.RemoveCorner();
    star.RemoveCorner();
    EXPECT_EQ(star.corners, 5);
    EXPECT_FALSE(star.CanRemoveCorner());
    // ToggleSmooth is accepted on a star but leaves its corner count alone.
    star.EditVertex(VertexEdit::ToggleSmooth, 0);
    EXPECT_EQ(star.corners, 5);
}

TEST(ShapeLibrary, PolylineVerticesAreInsertedRemovedAndToggledSafely) {
    ShapeWorld world;
    CShapePolyline line(world.document(), &world.list);
    SetPoints(line, {{0, 0}, {600, 0}, {600, 600}});
    line.SetRect(1000, 1000, 1600, 1600);
    line.smoothFlags = {0, 1, 0};
    // The offset of the old vertex 1 from vertex 0 is saved, to check that it reappears unchanged
    // as vertex 2.
    const CSize before = line.points.GetPoint(1) - line.points.GetPoint(0);
    // A new point goes in at index 1 with flag 1, the same as the vertex it precedes, so the flags
    // {0,1,0} become {0,1,1,0}.
    line.InsertVertex(1);
    ASSERT_EQ(line.points.GetCount(), 4);
    EXPECT_EQ(line.smoothFlags, std::vector<BYTE>({0, 1, 1, 0}));
    EXPECT_EQ(line.points.GetPoint(1) - line.points.GetPoint(2), CSize(60, 60)) << "60 twips right and below";
    EXPECT_EQ(line.points.GetPoint(2) - line.points.GetPoint(0), before) << "the former vertex 1 is vertex 2";
    // Indexes -1, 4 (equal to the count) and 1000 must be ignored by the insert, remove and set
    // calls, and the getter returns 0 for them.
    for (int bad : {-1, 4, 1000}) {
        line.InsertVertex(bad);
        line.RemoveVertex(bad);
        line.SetVertexSmooth(bad, 1);
        EXPECT_EQ(line.GetVertexSmooth(bad), 0);
    }
    EXPECT_EQ(line.points.GetCount(), 4);
    // Three removals from four points stop at two, and the flags shrink with the points.
    line.RemoveVertex(0);
    line.RemoveVertex(0);
    line.RemoveVertex(0);
    EXPECT_EQ(line.points.GetCount(), 2) << "a polyline keeps two points";
    EXPECT_EQ(line.smoothFlags.size(), 2u);

    // Toggling a vertex of a polyline without flags gives it one flag a point.
    CShapeClosedPolyline closed(world.document(), &world.list);
    // The closed polyline starts without flags; toggling vertex 2 creates one flag per point with
    // only that vertex set, and a second toggle clears it again.
    SetPoints(closed, {{0, 0}, {600, 0}, {600, 600}});
    closed.EditVertex(VertexEdit::ToggleSmooth, 2);
    EXPECT_EQ(closed.smoothFlags, std::vector<BYTE>({0, 0, 1}));
    closed.EditVertex(VertexEdit::ToggleSmooth, 2);
    EXPECT_EQ(closed.GetVertexSmooth(2), 0);
}

// Degenerate geometry never fails: no points, one point, equal points, a zero box, a box
// drawn backwards, with and without a handle, in every stored class and the tools, also
// while a size drag is previewed and with the drawing ruler on.
TEST(ShapeLibrary, DegenerateGeometryDrawsWithoutFailing) {
    ShapeWorld world;
    // The drawing ruler is switched on so that its drawing paths run as well.
    world.rulerOn = true;
    std::vector<UINT16> ids = StoredShapeIds();
    std::vector<std::unique_ptr<CShapeElement>> shapes;
    for (UINT16 id : ids) shapes.push_back(MakeShape(id, &world.list));
    // Beyond the stored ids: a radial star with 0 points, a burst of kind 9 outside 1 to 3, and
    // the two freehand tools.
    shapes.emplace_back(new CShapeRadialStar(world.document(), &world.list, 0));
    shapes.emplace_back(new CShapeExplosion(world.document(), &world.list, 2));
    shapes.emplace_back(new CShapeExplosion(world.document(), &world.list, 9));
    shapes.emplace_back(new CShapeFreehandLine(world.document(), &world.list));
    shapes.emplace_back(new CShapeFreehandShape(world.document(), &world.list));
    // No points, one point, two and three equal points, points in reverse order, and a zero-height
    // pair.
    const std::vector<std::vector<POINT>> lists = {
        {}, {{5, 5}}, {{5, 5}, {5, 5}}, {{5, 5}, {5, 5}, {5, 5}}, {{9, 9}, {1, 1}, {30, 30}}, {{0, 0}, {3, 0}}};
    DrawCanvas canvas(64, 64);
    for (auto& s : shapes) {
        ASSERT_NE(s, nullptr);
        // A vertex hit and a 4-by-4 box are set, so the handle and box code runs during drawing.
        s->vertexHit = 1;
        s->SetRect(0, 0, 4, 4);
        // Each shape is drawn both without and with a size-drag preview aimed at itself, with zero
        // offset.
        for (bool preview : {false, true}) {
            world.state.tracking = preview;
            world.state.hitCode = (int32_t)hit::kShapeSize;
            world.state.targetElement = s.get();
            world.state.trackOffset = CPoint(0, 0);
            for (const auto& l : lists) {
                CPointList pts;
                for (POINT p : l) pts.Add(p.x, p.y);
                // The two calls pass different style arguments, (2, 1001) and (6, 3), so both
                // drawing paths are covered.
                s->DrawShape(canvas.dc(), 1.0, &pts, 2, 0, 1001, 0xFF);
                s->DrawShape(canvas.dc(), 1.0, &pts, 6, 0, 3, 0xFF);
                HDC hdc = canvas.dc()->GetSafeHdc();
                // AddOutlinePath runs inside an open path; AbortPath then discards that path, so
                // nothing is painted and the next shape starts with no open path.
                BeginPath(hdc);
                s->AddOutlinePath(canvas.dc(), 1.0, &pts);
                EndPath(hdc);
                AbortPath(hdc);
            }
        }
        // Clears the preview, so later shapes and later tests do not draw as if a drag were in
        // progress.
        world.state.tracking = 0;
        world.state.targetElement = nullptr;
        // Two equal points make a zero-size box, and RecalcBounds must still leave the width
        // non-negative.
        SetPoints(*s, {{0, 0}, {0, 0}});
        s->RecalcBounds();
        EXPECT_GE(s->cx, 0) << std::hex << s->shapeId;
    }
}

TEST(ShapeLibrary, GalleryCommandsMakeTheirShapesWithTheirPresets) {
    ShapeWorld world;
    struct Case {
        UINT command;
        UINT16 id;
        BYTE start, end;
        int value;  // corner count, bracket kind or burst kind; -1 when none
    } cases[] = {
        {50001, 0x1101, 1, 1, -1},     {50002, 0x1101, 1, 4, -1}, {50003, 0x1101, 4, 4, -1},
        {50004, 0x1102, 1, 1, -1},     {50005, 0x1103, 0, 0, -1}, {50006, 0x1104, 0, 0, -1},
        {50007, 0x1105, 1, 1, -1},     {50008, 0x1107, 0, 0, -1}, {50009, 0x1109, 0, 0, -1},
        {50021, 0x300C, 0, 0, -1},     {50022, 0x300B, 0, 0, -1}, {50028, 0x300F, 0, 0, -1},
        {50036, 0x120B, 0, 0, -1},     {50042, 0x3006, 0, 0, -1}, {50043, 0x3007, 0, 0, 0x3001},
        {50045, 0x3007, 0, 0, 0x3005}, {50061, 0x1301, 0, 0, -1}, {50090, 0x131E, 0, 0, -1},
        {50091, 0x131F, 1, 4, -1},     {50092, 0x1320, 1, 4, -1}, {50101, 0x3010, 0, 0, 3},
        {50106, 0x3010, 0, 0, 10},     {50107, 0x3011, 0, 0, 5},  {50110, 0x3011, 0, 0, 10},
        {50111, 0x3012, 0, 0, 5},      {50114, 0x3012, 0, 0, 10}, {50115, 0x3013, 0, 0, 1},
        {50117, 0x3013, 0, 0, 3},      {50126, 0x1506, 0, 0, -1}, {50142, 0x1516, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // CreateGalleryShape builds the shape for a gallery command; the unique_ptr owns it.
        std::unique_ptr<CShapeElement> s(CreateGalleryShape(c.command, world.document(), &world.list));
        ASSERT_NE(s, nullptr) << c.command;
        // Each command must give its id, its preset line ends and no labels, plus the class value
        // where the class matches.
        EXPECT_EQ(s->shapeId, c.id) << c.command;
        EXPECT_EQ(s->startEnd, c.start) << c.command;
        EXPECT_EQ(s->endEnd, c.end) << c.command;
        EXPECT_EQ(s->labelCount, 0u) << c.command;
        if (auto* polygon = dynamic_cast<CShapeRegularPolygon*>(s.get())) {
            EXPECT_EQ(polygon->corners, c.value) << c.command;
        } else if (auto* pair = dynamic_cast<CShapeBracketPair*>(s.get())) {
            EXPECT_EQ(pair->bracketKind, c.value) << c.command;
        } else if (auto* burst = dynamic_cast<CShapeExplosion*>(s.get())) {
            EXPECT_EQ(burst->kind, c.value) << c.command;
        }
    }
    // None of these command numbers makes a shape.
    for (UINT command : {50000u, 50010u, 50046u, 50093u, 50118u, 50492u})
        EXPECT_EQ(CreateGalleryShape(command, world.document(), &world.list), nullptr) << command;
}
