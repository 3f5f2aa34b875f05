// The creation tracker: points collected from press, drag and release, the Shift
// constraints, and the geometry each kind of element gets when the tracker finishes,
// with the tool shapes that are replaced by polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardTestWorld.h"
#include "control/base/MemDC.h"
#include "control/base/PlaneGeometry.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/PointList.h"
#include "control/drawing/PresetShape.h"
#include "control/drawing/SelectionElement.h"
#include "control/drawing/ShapeElement.h"

namespace {

// A shape that answers the tracker's questions as the test sets them and records the
// points and smooth flags it is given.
class SpyShape : public CShapeElement {
public:
    // needed is what GetPointsNeeded reports. The destructor increments deaths so a test can see
    // when the tracker deletes the shape.
    SpyShape(CDocContext* doc, CDocElement* parent, UINT16 id, int needed = 2, int* deaths = nullptr)
        : CShapeElement(doc, parent, id), pointsNeeded(needed), deleted(deaths) {}
    ~SpyShape() override {
        if (deleted) ++*deleted;
    }
    int GetPointsNeeded() override { return pointsNeeded; }
    bool ShiftSnapsAngle() override { return snaps; }
    bool ShiftKeepsAspect() override { return keepsAspect; }
    void AspectRef(CSize& size) override { size = aspect; }
    // Records the points the tracker finishes with and counts the calls, so a test can tell
    // whether Finish reached the shape and how often.
    int SetBoundsFromPoints(CPointList* list) override {
        given.clear();
        for (int i = 0; i < list->GetCount(); ++i) given.push_back(list->GetPoint(i));
        ++boundsCalls;
        return 1;
    }
    // Records the zoom and the points passed in, instead of drawing them.
    void DrawTracking(CDC*, double zoom, CPointList* list) override {
        trackedZoom = zoom;
        tracked.clear();
        for (int i = 0; i < list->GetCount(); ++i) tracked.push_back(list->GetPoint(i));
    }
    // Polylines are made as spy shapes; the star's corners are the test's.
    CShapeElement* MakePolyline(bool closed) override;
    void SetSmoothFlags(const std::vector<BYTE>& flags) override { smooth = flags; }
    int GetStarCorners() override;

    // closed is set only by MakePolyline, on the replacement shape it returns.
    int pointsNeeded;
    int* deleted;
    bool snaps = false;
    bool keepsAspect = false;
    CSize aspect{1, 1};
    std::vector<CPoint> given;
    int boundsCalls = 0;
    std::vector<BYTE> smooth;
    bool closed = false;
    std::vector<CPoint> tracked;
    double trackedZoom = 0;
};

// An element of one kind that is not a shape.
class KindBox : public CBoardElement {
public:
    // The chosen kind decides which one of IsPicture, IsTextBox and IsTable answers true. Media
    // answers false to all three.
    enum Kind { Picture, TextBox, Table, Media };
    KindBox(CDocContext* doc, Kind k) : CBoardElement(doc, nullptr), kind(k) {}
    bool IsPicture() const override { return kind == Picture; }
    bool IsTextBox() const override { return kind == TextBox; }
    bool IsTable() const override { return kind == Table; }
    int GetPointsNeeded() override { return 2; }
    void GetNaturalSize(CSize& size) override { size = natural; }
    void FinishCreation() override { ++finished; }
    void TakeDrawStyle(const DrawStyle&) override;
    bool MakeTableModel(int rows, int columns, CSize& size) override;
    bool FinishFromCorners(CPointList* list) override;

    Kind kind;
    CSize natural{1, 1};
    int finished = 0;
};

// What the test's shapes and boxes answer the tracker in one test: polylines made as spy
// shapes, the star's corners, a table model of 1000 x 300 twips a cell, and the text box's
// own finishing only when asked for.
struct TrackerAnswers {
    // These statics are shared between the test and the overrides because the tracker reaches them
    // only through virtual calls. Constructing a TrackerAnswers at the start of each test resets
    // every answer to its default.
    static inline int starCorners = 5;
    static inline bool makeNoPolyline = false;
    static inline bool noTableModel = false;
    static inline int tableRows = 0;
    static inline int tableColumns = 0;
    static inline int textBoxStyled = 0;
    static inline bool textBoxFinishes = false;
    static inline std::vector<CPoint> finishedCorners;
    static inline CBoardElement* finishedBox = nullptr;

    explicit TrackerAnswers(bool = true) {
        starCorners = 5;
        makeNoPolyline = false;
        noTableModel = false;
        tableRows = tableColumns = 0;
        textBoxStyled = 0;
        textBoxFinishes = false;
        finishedCorners.clear();
        finishedBox = nullptr;
    }
};

// Returns null when told to, so the tracker's path without a replacement can be tested. Otherwise
// it makes a spy shape with the same document and parent, id 0x1103 if closed and 0x1102 if open,
// needing 0 points.
CShapeElement* SpyShape::MakePolyline(bool closed) {
    if (TrackerAnswers::makeNoPolyline) return nullptr;
    auto* shape = new SpyShape(GetDocument(), GetParent(), closed ? 0x1103 : 0x1102, 0);
    shape->closed = closed;
    return shape;
}

int SpyShape::GetStarCorners() {
    return TrackerAnswers::starCorners;
}

void KindBox::TakeDrawStyle(const DrawStyle&) {
    ++TrackerAnswers::textBoxStyled;
}

// Each column is 1000 twips wide and each row 300 high, so 3 columns and 5 rows give a model of
// 3000 x 1500.
bool KindBox::MakeTableModel(int rows, int columns, CSize& size) {
    if (TrackerAnswers::noTableModel) return false;
    TrackerAnswers::tableRows = rows;
    TrackerAnswers::tableColumns = columns;
    size = CSize(columns * 1000, rows * 300);
    return true;
}

// Takes over the finishing only when the test asks for it. It records the box and the corners it
// was handed and places nothing itself.
bool KindBox::FinishFromCorners(CPointList* list) {
    if (!TrackerAnswers::textBoxFinishes) return false;
    TrackerAnswers::finishedBox = this;
    for (int i = 0; i < list->GetCount(); ++i) TrackerAnswers::finishedCorners.push_back(list->GetPoint(i));
    return true;
}

// Returns the point r away from p0 in the given direction, with y subtracted because screen y
// grows downward. For example, (400, 400), 50 degrees and 200 give (400 + 129, 400 - 153) = (529,
// 247).
CPoint AtAngle(CPoint p0, double degrees, int r) {
    const double a = degrees * 3.141592653589793 / 180.0;
    return CPoint(p0.x + (int)std::lround(r * std::cos(a)), p0.y - (int)std::lround(r * std::sin(a)));
}

// Converts LineAngle's radians to degrees for comparison with the table below.
double DegreesOf(CPoint p0, CPoint p) {
    return LineAngle(p0.x, p0.y, p.x, p.y) * 57.295780490442965;
}

}  // namespace

TEST(CreateTracker, ShiftSnapsLineDirectionToFifteenDegrees) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        double dragged;
        int expected;
    } cases[] = {{50, 45}, {53, 60}, {7, 0}, {8, 15}, {185, 180}, {301, 300}, {356, 0}};
    for (const Case& c : cases) {
        auto* line = new SpyShape(world.document(), &world.list, 0x1101);
        line->snaps = true;
        CCreateTracker tracker(world.document(), line);
        const CPoint p0(400, 400);
        tracker.Begin(p0.x, p0.y);
        ShiftDown shift;
        const CPoint mouse = AtAngle(p0, c.dragged, 200);
        tracker.Move(mouse.x, mouse.y);
        const CPoint got = tracker.GetCurrent();
        double angle = DegreesOf(p0, got);
        // A snap to 0 can come back as an angle near 360, so it is moved into the range near zero
        // before comparing.
        if (c.expected == 0 && angle > 180) angle -= 360;
        EXPECT_NEAR(angle, c.expected, 0.6) << "dragged at " << c.dragged;
        // Only the direction snaps: the length stays about 200 pixels.
        EXPECT_NEAR(PointDistance(p0.x, p0.y, got.x, got.y), 200, 2) << "dragged at " << c.dragged;
    }
}

TEST(CreateTracker, ShiftKeepsProportionsAndSquaresTextBoxes) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        const char* what;
        CPoint mouse;
        bool shift;
        CPoint expected;
    } cases[] = {
        // shape with reference size 2 x 1: the shorter side in those proportions decides
        {"aspect down-right", {100, 100}, true, {100, 50}},
        {"aspect up-left", {-100, -30}, true, {-60, -30}},
        {"aspect without shift", {100, 100}, false, {100, 100}},
    };
    for (const Case& c : cases) {
        auto* shape = new SpyShape(world.document(), &world.list, 0x300c);
        shape->keepsAspect = true;
        shape->aspect = CSize(2, 1);
        CCreateTracker tracker(world.document(), shape);
        tracker.Begin(0, 0);
        if (c.shift) {
            ShiftDown shift;
            tracker.Move(c.mouse.x, c.mouse.y);
        } else {
            tracker.Move(c.mouse.x, c.mouse.y);
        }
        EXPECT_EQ(tracker.GetCurrent(), c.expected) << c.what;
    }

    // With Shift, a text box becomes a square on the shorter side of the drag, keeping each axis's
    // sign: (80, -30) gives (30, -30), (-20, 70) gives (-20, 20), and a drag of zero width
    // collapses to the start point.
    struct BoxCase {
        CPoint mouse;
        CPoint expected;
    } boxes[] = {{{80, -30}, {30, -30}}, {{-20, 70}, {-20, 20}}, {{0, 50}, {0, 0}}};
    for (const BoxCase& c : boxes) {
        CCreateTracker tracker(world.document(), new KindBox(world.document(), KindBox::TextBox));
        tracker.Begin(0, 0);
        ShiftDown shift;
        tracker.Move(c.mouse.x, c.mouse.y);
        EXPECT_EQ(tracker.GetCurrent(), c.expected) << "text box to " << c.mouse.x << "," << c.mouse.y;
    }

    // A picture keeps its natural proportions with Shift or with the control's flag.
    for (int viaFlag = 0; viaFlag < 2; ++viaFlag) {
        auto* picture = new KindBox(world.document(), KindBox::Picture);
        picture->natural = CSize(400, 200);
        CCreateTracker tracker(world.document(), picture);
        tracker.Begin(10, 10);
        world.doc.frame.keepPictureProportions = viaFlag == 1;
        if (viaFlag) {
            tracker.Move(310, 310);
        } else {
            ShiftDown shift;
            tracker.Move(310, 310);
        }
        // The natural size is 400 x 200 and the drag runs 300 x 300 from (10, 10), so the 2:1 fit
        // is 300 x 150, ending at (310, 160).
        EXPECT_EQ(tracker.GetCurrent(), CPoint(310, 160)) << (viaFlag ? "flag" : "shift");
    }
}

TEST(CreateTracker, PointsEndPolylinesAndIgnoreClicksOnTheStart) {
    BoardWorld world;
    TrackerAnswers links;

    auto* polyline = new SpyShape(world.document(), &world.list, 0x1102, 0);
    CCreateTracker poly(world.document(), polyline);
    // Before Begin, Move refuses and returns 0.
    EXPECT_EQ(poly.Move(5, 5), 0) << "inactive trackers do not move";
    poly.Begin(0, 0);
    EXPECT_EQ(poly.Move(5, 5), 1);
    EXPECT_FALSE(poly.AddPoint(1, 2));  // within 2 pixels of the start: ignored
    EXPECT_EQ(poly.GetPoints().GetCount(), 1);
    EXPECT_FALSE(poly.AddPoint(50, 0));
    EXPECT_FALSE(poly.AddPoint(50, 50));
    EXPECT_EQ(poly.GetPoints().GetCount(), 3);
    EXPECT_FALSE(poly.AddPoint(60, 50)) << "10 pixels from the last point adds a point";
    EXPECT_EQ(poly.GetPoints().GetCount(), 4);
    // A second click within a couple of pixels of the last point returns true and adds nothing,
    // which ends the polyline.
    EXPECT_TRUE(poly.AddPoint(62, 52)) << "a second click on the last point ends the polyline";
    EXPECT_EQ(poly.GetPoints().GetCount(), 4);

    CCreateTracker two(world.document(), new SpyShape(world.document(), &world.list, 0x300c));
    two.Begin(10, 10);
    // For a two-point shape, a click close to the start is dropped. A real second point returns
    // true because the shape then has all the points it needs.
    EXPECT_FALSE(two.AddPoint(12, 11)) << "a click without a drag adds nothing";
    EXPECT_EQ(two.GetPoints().GetCount(), 1);
    EXPECT_TRUE(two.AddPoint(100, 50));
    EXPECT_EQ(two.GetCurrent(), CPoint(100, 50));

    CCreateTracker band(world.document(), new CSelectionElement(world.document(), &world.list));
    band.Begin(10, 10);
    // The rubber band takes a second point only one pixel away.
    EXPECT_TRUE(band.AddPoint(11, 11)) << "the rubber band takes even a click";
}

TEST(CreateTracker, FinishingAnInactiveTrackerChangesNothing) {
    BoardWorld world;
    TrackerAnswers links;
    auto* shape = new SpyShape(world.document(), &world.list, 0x300c);
    CCreateTracker tracker(world.document(), shape);
    // Finish before Begin leaves the shape untouched and the element still in the tracker.
    tracker.Finish();
    EXPECT_EQ(shape->boundsCalls, 0);
    EXPECT_EQ(tracker.GetElement(), shape);

    tracker.Begin(0, 0);
    tracker.AddPoint(100, 100);
    tracker.Finish();
    tracker.Finish();
    // Finish makes the tracker inactive, so calling it again does not repeat the work.
    EXPECT_EQ(shape->boundsCalls, 1) << "a second Finish does nothing";
    EXPECT_FALSE(tracker.IsActive());
}

TEST(CreateTracker, PictureDragShorterThanTenPixelsBecomesTenPixels) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        CPoint release;
        CRect expected;  // twips at 15 a pixel
    } cases[] = {
        {{103, 103}, {1500, 1500, 1650, 1650}},
        {{98, 97}, {1350, 1350, 1500, 1500}},
        {{100, 97}, {1350, 1350, 1500, 1500}},   // level with the start counts as up/left
        {{140, 103}, {1500, 1500, 2100, 1545}},  // long enough on one axis: kept
    };
    for (const Case& c : cases) {
        auto* picture = new KindBox(world.document(), KindBox::Picture);
        CCreateTracker tracker(world.document(), picture);
        tracker.Begin(100, 100);
        tracker.AddPoint(c.release.x, c.release.y);
        tracker.Finish();
        EXPECT_EQ(picture->GetRect(), c.expected) << c.release.x << "," << c.release.y;
        EXPECT_EQ(picture->finished, 1);
    }
}

TEST(CreateTracker, TableSizeGivesColumnsAndRows) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        const char* what;
        CPoint release;
        double zoom;
        bool fixedScale;
        int columns;
        int rows;
    } cases[] = {
        {"200 x 150 pixels, 3000 x 2250 twips", {300, 250}, 1.0, true, 3, 5},
        {"a small drag counts as 100 x 100 pixels", {130, 120}, 1.0, true, 1, 3},
        {"dragged up and left", {10, 40}, 1.0, true, 1, 3},
        {"below 1800 x 800 twips: 3 x 3", {150, 150}, 1.0, false, 3, 3},
        {"a huge drag stays inside the model's limits", {5100, 5100}, 1.0, true, 40, 60},
    };
    for (const Case& c : cases) {
        // A fresh TrackerAnswers for each row clears the table size recorded by the row before.
        TrackerAnswers scoped(c.fixedScale);
        // Without the fixed scale: zoom 4 makes 100 pixels far less than 1800 twips.
        world.state.zoom = c.fixedScale ? c.zoom : 4.0;
        auto* table = new KindBox(world.document(), KindBox::Table);
        CCreateTracker tracker(world.document(), table);
        tracker.Begin(100, 100);
        tracker.AddPoint(c.release.x, c.release.y);
        tracker.Finish();
        EXPECT_EQ(TrackerAnswers::tableColumns, c.columns) << c.what;
        EXPECT_EQ(TrackerAnswers::tableRows, c.rows) << c.what;
        // The object starts at the drag's top-left corner and takes the model's size.
        const CRect r = table->GetRect();
        // The size comes from MakeTableModel's answer: 1000 twips a column and 300 a row.
        EXPECT_EQ(r.Width(), c.columns * 1000) << c.what;
        EXPECT_EQ(r.Height(), c.rows * 300) << c.what;
        // Restores the zoom so the rows that follow start from 1.0.
        world.state.zoom = 1.0;
    }

    // No table model can be made: the object keeps the dragged extent.
    TrackerAnswers::noTableModel = true;
    auto* table = new KindBox(world.document(), KindBox::Table);
    CCreateTracker tracker(world.document(), table);
    tracker.Begin(300, 250);
    tracker.AddPoint(100, 100);
    tracker.Finish();
    // Without a model, the drag from (300, 250) back to (100, 100) is sorted to 100 - 300 by 100 -
    // 250 pixels. That is 1500 - 4500 by 1500 - 3750 twips.
    EXPECT_EQ(table->GetRect(), CRect(1500, 1500, 4500, 3750));
}

TEST(CreateTracker, RubberBandTextBoxAndMediaTakeTheDraggedRectangle) {
    BoardWorld world;
    TrackerAnswers links;

    auto* band = new CSelectionElement(world.document(), &world.list);
    CCreateTracker bandTracker(world.document(), band);
    bandTracker.Begin(40, 30);
    bandTracker.AddPoint(10, 20);
    bandTracker.Finish();
    // The drag from (40, 30) to (10, 20) is sorted to 10 - 40 by 20 - 30 pixels. That is 150 - 600
    // by 300 - 450 twips.
    EXPECT_EQ(band->GetRect(), CRect(150, 300, 600, 450));

    auto* media = new KindBox(world.document(), KindBox::Media);
    CCreateTracker mediaTracker(world.document(), media);
    mediaTracker.Begin(10, 10);
    mediaTracker.AddPoint(20, 40);
    mediaTracker.Finish();
    // 10 - 20 by 10 - 40 pixels become 150 - 300 by 150 - 600 twips.
    EXPECT_EQ(media->GetRect(), CRect(150, 150, 300, 600));

    // A text box without its class's own finishing: the corners' box, the current point
    // at least 10 pixels away.
    world.doc.frame.hasDrawStyle = true;  // the control's drawing style
    auto* box = new KindBox(world.document(), KindBox::TextBox);
    CCreateTracker boxTracker(world.document(), box);
    boxTracker.Begin(100, 100);
    EXPECT_EQ(TrackerAnswers::textBoxStyled, 1) << "the text box takes the drawing style at the press";
    boxTracker.AddPoint(104, 95);
    boxTracker.Finish();
    // The release at (104, 95) is only 4 and 5 pixels away, so each axis is pushed to 10 pixels in
    // its own direction. That gives x 100 - 110 and y 90 - 100 pixels, which is (1500, 1350, 1650,
    // 1500) twips.
    EXPECT_EQ(box->GetRect(), CRect(1500, 1350, 1650, 1500));
}

TEST(CreateTracker, StarBecomesClosedPolylineStartingAtTheDragEnd) {
    BoardWorld world;
    TrackerAnswers links;
    for (int corners : {5, 6, 8}) {
        TrackerAnswers::starCorners = corners;
        int deaths = 0;
        auto* star = new SpyShape(world.document(), &world.list, 0x3012, 2, &deaths);
        CCreateTracker tracker(world.document(), star);
        tracker.Begin(200, 200);
        EXPECT_TRUE(tracker.AddPoint(200, 100));
        tracker.Finish();
        // DetachElement hands the replacement to the test, which deletes it at the end of the
        // loop.
        auto* result = static_cast<SpyShape*>(tracker.DetachElement());
        ASSERT_NE(result, star);
        EXPECT_EQ(deaths, 1) << "the tool shape is deleted";
        EXPECT_EQ(result->shapeId, 0x1103);
        EXPECT_TRUE(result->closed);
        EXPECT_EQ(result->GetParent(), &world.list);
        // The star gives 2 * corners points, alternating outer and inner, starting from the drag
        // end (200, 100). Each outer point is about 100 from the centre and each inner point is
        // closer than 90.
        ASSERT_EQ((int)result->given.size(), 2 * corners);
        EXPECT_EQ(result->given[0], CPoint(200, 100));
        // All star points are sharp, so every smooth flag is 0.
        EXPECT_EQ(result->smooth, std::vector<BYTE>(2 * corners, 0));
        for (int k = 0; k < corners; ++k) {
            const CPoint outer = result->given[2 * k];
            const CPoint inner = result->given[2 * k + 1];
            EXPECT_NEAR(PointDistance(200, 200, outer.x, outer.y), 100, 2) << corners << " corners, point " << k;
            EXPECT_LT(PointDistance(200, 200, inner.x, inner.y), 90) << corners << " corners, point " << k;
        }
        EXPECT_EQ(result->vertexHit, 0);
        delete result;
    }
}

TEST(CreateTracker, ArcBecomesFourPointSmoothPolyline) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        CPoint end;
        CPoint expectedEnd;
    } cases[] = {{{400, 100}, {400, 100}}, {{103, 104}, {110, 104}}};  // a tiny arc is spread 10 pixels
    for (const Case& c : cases) {
        CCreateTracker tracker(world.document(), new SpyShape(world.document(), &world.list, 0x1105));
        tracker.Begin(100, 100);
        tracker.AddPoint(c.end.x, c.end.y);
        tracker.Finish();
        auto* result = static_cast<SpyShape*>(tracker.GetElement());
        EXPECT_EQ(result->shapeId, 0x1102);
        EXPECT_FALSE(result->closed);
        ASSERT_EQ(result->given.size(), 4u);
        EXPECT_EQ(result->given[0], CPoint(100, 100));
        EXPECT_EQ(result->given[3], c.expectedEnd);
        EXPECT_EQ(result->smooth, std::vector<BYTE>(4, 1));
    }
    // A 300-pixel chord to the right: the controls lie 200 and 100 pixels back along it,
    // on either side of it.
    CCreateTracker tracker(world.document(), new SpyShape(world.document(), &world.list, 0x1105));
    tracker.Begin(100, 100);
    tracker.AddPoint(400, 100);
    tracker.Finish();
    auto* result = static_cast<SpyShape*>(tracker.GetElement());
    // RotateOffset gives the expected control points, placed along and across the 300-pixel chord,
    // so the test does not repeat the rotation itself.
    const CPoint c1 = RotateOffset(100, 100, 400, 100, -200, 100);
    const CPoint c2 = RotateOffset(100, 100, 400, 100, -100, -100);
    EXPECT_EQ(result->given[1], c1);
    EXPECT_EQ(result->given[2], c2);
}

TEST(CreateTracker, FreehandToolsBecomeSmoothPolylinesAndPolylinesKeepTheirClass) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        UINT16 id;
        bool replaced;
        UINT16 resultId;
        BYTE flag;
    } cases[] = {
        {0x1107, true, 0x1102, 1}, {0x1109, true, 0x1103, 1}, {0x1102, false, 0x1102, 0}, {0x1103, false, 0x1103, 0}};
    for (const Case& c : cases) {
        auto* tool = new SpyShape(world.document(), &world.list, c.id, 0);
        CCreateTracker tracker(world.document(), tool);
        tracker.Begin(0, 0);
        tracker.AddPoint(30, 0);
        tracker.AddPoint(30, 30);
        // (31, 31) is within a pixel of the previous point, so it ends the drawing without adding
        // a point, and three points remain.
        tracker.AddPoint(31, 31);
        tracker.Finish();
        auto* result = static_cast<SpyShape*>(tracker.GetElement());
        EXPECT_EQ(result != tool, c.replaced) << std::hex << c.id;
        EXPECT_EQ(result->shapeId, c.resultId) << std::hex << c.id;
        ASSERT_EQ(result->given.size(), 3u) << std::hex << c.id;
        EXPECT_EQ(result->given[2], CPoint(30, 30));
        // The replaced freehand tools come back as smooth polylines with every flag 1, while
        // shapes already of the polyline ids keep their class with every flag 0.
        EXPECT_EQ(result->smooth, std::vector<BYTE>(3, c.flag)) << std::hex << c.id;
    }

    // Fewer than two points: no geometry at all.
    auto* lone = new SpyShape(world.document(), &world.list, 0x1107, 0);
    CCreateTracker tracker(world.document(), lone);
    tracker.Begin(0, 0);
    tracker.Finish();
    EXPECT_EQ(tracker.GetElement(), lone);
    EXPECT_EQ(lone->boundsCalls, 0);
}

TEST(CreateTracker, ToolsWithoutAReplacementKeepTheirPointsAndNothingBreaks) {
    BoardWorld world;
    TrackerAnswers links;
    struct Case {
        UINT16 id;
        bool noPolyline;
        int corners;
    } cases[] = {{0x3012, true, 5}, {0x3012, false, 0}, {0x3012, false, 2}, {0x3013, false, 5}, {0x1105, true, 5}};
    // Each row leaves the tool in place: no polyline can be made, a star corner count of 0 or 2,
    // or id 0x3013. The tool simply keeps the two points it was given.
    for (const Case& c : cases) {
        TrackerAnswers::makeNoPolyline = c.noPolyline;
        TrackerAnswers::starCorners = c.corners;
        auto* tool = new SpyShape(world.document(), &world.list, c.id);
        CCreateTracker tracker(world.document(), tool);
        tracker.Begin(10, 10);
        tracker.AddPoint(60, 70);
        tracker.Finish();
        EXPECT_EQ(tracker.GetElement(), tool) << std::hex << c.id;
        ASSERT_EQ(tool->given.size(), 2u) << std::hex << c.id;
        EXPECT_EQ(tool->given[1], CPoint(60, 70));
    }
}

TEST(CreateTracker, BeginCopiesTheDrawingStyleExceptIntoGlyphTools) {
    BoardWorld world;
    TrackerAnswers links;
    DrawStyle& style = world.doc.frame.drawStyle;
    bool& styleOn = world.doc.frame.hasDrawStyle;
    style.lineStyle = 5;
    style.lineColour = 0x123456;
    style.fillStyle = 1003;
    style.fillColour = 0x0000FF;
    style.fillColour2 = 0x00FF00;
    style.fillPictureKey = L"key";
    style.mirrorX = 1;
    style.mirrorY = 1;
    struct Case {
        UINT16 id;
        bool copies;
    } cases[] = {{0x300c, true},  {0x1101, true},  {0x001b, false}, {0x1701, false},
                 {0x1702, false}, {0x1705, false}, {0x1706, false}, {0x3014, false}};
    for (const Case& c : cases) {
        styleOn = false;  // the shape is made with its defaults
        auto* shape = new SpyShape(world.document(), &world.list, c.id);
        CCreateTracker tracker(world.document(), shape);
        styleOn = true;  // the style changed before the press
        tracker.Begin(0, 0);
        EXPECT_EQ(shape->lineStyle == 5, c.copies) << std::hex << c.id;
        EXPECT_EQ(shape->lineColour == 0x123456u, c.copies) << std::hex << c.id;
        EXPECT_EQ(shape->fillStyle == 1003, c.copies) << std::hex << c.id;
        EXPECT_EQ(shape->fillColour2 == 0x00FF00u, c.copies) << std::hex << c.id;
        EXPECT_EQ(shape->fillPictureKey == L"key", c.copies) << std::hex << c.id;
        EXPECT_EQ(shape->mirrorX == 1 && shape->mirrorY == 1, c.copies) << std::hex << c.id;
    }
}

TEST(CreateTracker, DrawShowsThePointsAndTheCurrentPointMovedByTheOffsets) {
    BoardWorld world;
    TrackerAnswers links;
    world.state.zoom = 2.0;
    auto* polyline = new SpyShape(world.document(), &world.list, 0x1102, 0);
    CCreateTracker tracker(world.document(), polyline);
    tracker.Begin(10, 20);
    tracker.AddPoint(50, 20);
    tracker.Move(70, 90);
    // With a null device context, Draw does not reach the shape at all.
    tracker.Draw(nullptr, 5, 7);
    EXPECT_TRUE(polyline->tracked.empty()) << "no device context, nothing drawn";
    CMemDC dc(16, 16, 0xFFFFFF);
    tracker.Draw(&dc, 5, 7);
    // Each point is moved by the offsets (5, 7): the start (10, 20), the added (50, 20) and the
    // current (70, 90) all follow. The zoom comes from the edit state.
    EXPECT_EQ(polyline->tracked, (std::vector<CPoint>{{15, 27}, {55, 27}, {75, 97}}));
    EXPECT_EQ(polyline->trackedZoom, 2.0);
}

TEST(CreateTracker, OwnsTheElementUntilDetached) {
    BoardWorld world;
    TrackerAnswers links;
    int deaths = 0;
    {
        CCreateTracker tracker(world.document(), new SpyShape(world.document(), &world.list, 0x300c, 2, &deaths));
        tracker.Begin(0, 0);
    }
    EXPECT_EQ(deaths, 1) << "a cancelled creation leaves nothing behind";

    auto* shape = new SpyShape(world.document(), &world.list, 0x300c, 2, &deaths);
    {
        CCreateTracker tracker(world.document(), shape);
        EXPECT_EQ(tracker.DetachElement(), shape);
        EXPECT_EQ(tracker.GetElement(), nullptr);
        // After detaching, the tracker has no element, reports -1 points needed, and Begin,
        // AddPoint and Finish do nothing.
        EXPECT_EQ(tracker.GetPointsNeeded(), -1);
        tracker.Begin(0, 0);
        EXPECT_FALSE(tracker.AddPoint(50, 50));
        tracker.Finish();  // nothing to finish, nothing breaks
    }
    EXPECT_EQ(deaths, 1);
    // A detached shape belongs to the caller, so the tracker's destructor did not delete it and
    // the test must.
    delete shape;
}

TEST(CreateTracker, WithoutTheDocumentsConversionUsesTheZoomAndScreenResolution) {
    BoardWorld world;
    TrackerAnswers links(false);
    world.state.zoom = 2.0;
    HDC screen = GetDC(nullptr);
    // The screen's vertical pixels per inch feed PixelsToTwipsAt together with the edit state's
    // zoom of 2.0, which gives the expected rectangle.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    auto* media = new KindBox(world.document(), KindBox::Media);
    CCreateTracker tracker(world.document(), media);
    tracker.Begin(100, 100);
    tracker.AddPoint(196, 148);
    tracker.Finish();
    EXPECT_EQ(media->GetRect(), CRect(PixelsToTwipsAt(dpi, 2.0, 100), PixelsToTwipsAt(dpi, 2.0, 100),
                                      PixelsToTwipsAt(dpi, 2.0, 196), PixelsToTwipsAt(dpi, 2.0, 148)));
}

TEST(CreateTracker, TextBoxFinishingGoesToItsOwnClassWithTheCorners) {
    BoardWorld world;
    TrackerAnswers links;
    TrackerAnswers::textBoxFinishes = true;
    std::vector<CPoint>& corners = TrackerAnswers::finishedCorners;
    CBoardElement*& finished = TrackerAnswers::finishedBox;
    auto* box = new KindBox(world.document(), KindBox::TextBox);
    CCreateTracker tracker(world.document(), box);
    tracker.Begin(100, 100);
    tracker.AddPoint(96, 104);
    tracker.Finish();
    EXPECT_EQ(finished, box);
    // The third corner is the release pushed to 10 pixels from the start on each axis: (96, 104)
    // becomes (90, 110).
    EXPECT_EQ(corners, (std::vector<CPoint>{{100, 100}, {96, 104}, {90, 110}}));
    // The rectangle stays at its default (0, 0, 1, 1) because this FinishFromCorners does not
    // place the box.
    EXPECT_EQ(box->GetRect(), CRect(0, 0, 1, 1)) << "the text box's own finishing places it";
}

TEST(CreateTracker, PendingInTheEditStateUntilDropped) {
    BoardWorld world;
    TrackerAnswers links;
    int deaths = 0;
    auto* tracker =
        new CCreateTracker(world.document(), new SpyShape(world.document(), &world.list, 0x300c, 2, &deaths));
    // The edit state takes over the tracker, and IsPendingKind answers from the kind of the
    // element being made.
    world.state.SetPendingObject(tracker);
    EXPECT_TRUE(world.state.IsPendingKind(kKindShape));
    EXPECT_FALSE(world.state.IsPendingKind(kKindPicture));
    // Dropping deletes the tracker and, with it, the element, which the death count shows.
    world.state.DropPendingObject();
    EXPECT_EQ(world.state.GetPendingObject(), nullptr);
    EXPECT_EQ(deaths, 1) << "dropping the pending tracker deletes the element it was making";
}

namespace {

// A straight line of the library: two points, Shift snaps its direction.
class PlainLine : public CPresetShape {
public:
    PlainLine(CDocContext* doc, CDocElement* parent) : CPresetShape(doc, parent, 0x1101) {}
    // A library shape from CPresetShape whose Shift drag snaps the line's direction.
    bool ShiftSnapsAngle() override { return true; }
    void DrawShape(CDC* pDC, double, CPointList* list, UINT16, COLORREF, UINT16, COLORREF) override {
        // Draws one segment between the first two points, and nothing when there are fewer.
        if (list->GetCount() < 2) return;
        const CPoint a = list->GetPoint(0), b = list->GetPoint(1);
        pDC->MoveTo(a.x, a.y);
        pDC->LineTo(b.x, b.y);
    }
};

}  // namespace

TEST(CreateTracker, ShiftDraggedLineEndsAsASnappedShapeInTwips) {
    BoardWorld world;
    TrackerAnswers links(false);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    auto* line = new PlainLine(world.document(), &world.list);
    CCreateTracker tracker(world.document(), line);
    const CPoint p0(100, 300);
    tracker.Begin(p0.x, p0.y);
    // A 50-degree drag of 200 pixels, which Shift snaps to 45 degrees.
    const CPoint end = AtAngle(p0, 50, 200);
    {
        ShiftDown shift;
        tracker.Move(end.x, end.y);
        EXPECT_TRUE(tracker.AddPoint(end.x, end.y));
    }
    tracker.Finish();
    ASSERT_EQ(tracker.GetElement(), line);
    // The line's points are relative to the element's x and y, so they are added to x and y below
    // to get page twips.
    ASSERT_EQ(line->points.GetCount(), 2);
    const CPoint a = line->points.GetPoint(0), b = line->points.GetPoint(1);
    EXPECT_NEAR(DegreesOf(a, b), 45.0, 0.5);
    // The frame lies around both ends in page twips, with the ink 105 twips inside it.
    const CPoint pa(line->x + a.x, line->y + a.y), pb(line->x + b.x, line->y + b.y);
    EXPECT_NEAR(pa.x, PixelsToTwipsAt(dpi, 1.0, p0.x), 30);
    EXPECT_NEAR(pa.y, PixelsToTwipsAt(dpi, 1.0, p0.y), 30);
    EXPECT_TRUE(line->GetRect().PtInRect(pa));
    // CRect::PtInRect excludes the right edge, so the far end is tested one twip to its left.
    EXPECT_TRUE(line->GetRect().PtInRect(CPoint(pb.x - 1, pb.y)));
    EXPECT_EQ(line->vertexHit, 0);
}
