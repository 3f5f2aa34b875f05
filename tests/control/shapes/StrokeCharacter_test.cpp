// The stroke character read from the shipped stroke dictionary, and the scaled polygons its
// strokes become.
#include <gtest/gtest.h>

#include <memory>

#include "control/base/Cp936.h"
#include "control/base/ControlCodes.h"
#include "control/drawing/BoardFactory.h"
#include "control/shapes/frame/StrokeCharacter.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"

namespace {

constexpr COLORREF kStrokeWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 128);
constexpr int kBox = 96 * 15;  // one pixel a grid unit at 96 dpi and zoom 1

int EntryOf(wchar_t ch) {
    return CStrokeDict::GetEntryIndex(WideCharToDbcs(ch));
}

std::unique_ptr<CShapeStrokeCharacter> Character(ShapeWorld& world, wchar_t ch, POINT a, POINT b) {
    auto character = std::make_unique<CShapeStrokeCharacter>(&world.doc, &world.list, EntryOf(ch));
    character->lineColour = character->fillColour = kInk;
    character->points.Add(a.x, a.y);
    character->points.Add(b.x, b.y);
    character->SetRect(0, 0, kBox, kBox);
    return character;
}

// The pixels as a string of '#' (ink) and '.' (white) for comparing whole drawings.
std::string Pixels(const DrawCanvas& canvas, int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out += canvas.Pixel(x, y) == kStrokeWhite ? '.' : '#';
    return out;
}

std::string DrawCharacter(CShapeStrokeCharacter& character) {
    DrawCanvas canvas(120, 120);
    character.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    return Pixels(canvas, 120, 120);
}

std::string DrawPolygons(const std::vector<std::unique_ptr<CShapeScaledPolygon>>& polygons) {
    DrawCanvas canvas(120, 120);
    for (const auto& p : polygons) p->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    return Pixels(canvas, 120, 120);
}

}  // namespace

TEST(StrokeCharacter, YongSplitsIntoFivePolygonsThatDrawTheCharacter) {
    ShapeWorld world;
    auto yong = Character(world, L'\u6C38', {0, 0}, {kBox, kBox});
    ASSERT_EQ(yong->GetStrokeCount(), 5);
    EXPECT_EQ(yong->shapeId, 27);
    EXPECT_EQ(yong->fillStyle, kFillSolid);
    const std::string whole = DrawCharacter(*yong);
    EXPECT_NE(whole.find('#'), std::string::npos);

    // Dragged the other way it draws the same.
    auto reversed = Character(world, L'\u6C38', {kBox, kBox}, {0, 0});
    EXPECT_EQ(DrawCharacter(*reversed), whole);

    std::vector<std::unique_ptr<CShapeScaledPolygon>> polygons;
    for (int i = 0; i < 5; ++i) {
        polygons.push_back(std::make_unique<CShapeScaledPolygon>(&world.doc, &world.list));
        yong->GetStrokePolygon(i, polygons.back().get());
        const CShapeScaledPolygon& p = *polygons.back();
        const CStroke& stroke = yong->GetStrokes().strokes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.shapeId, 0x3014);
        EXPECT_EQ(p.referencePoints.GetCount(), stroke.pointCount);
        EXPECT_GT(p.referenceWidth, 0);
        EXPECT_GT(p.referenceHeight, 0);
        // The polygon's box is the stroke's extent in the character's box.
        EXPECT_EQ(p.cx, p.referenceWidth * 15);
        EXPECT_EQ(p.cy, p.referenceHeight * 15);
        EXPECT_EQ(p.points.GetPoint(1), CPoint(p.cx, p.cy));
    }
    // The first stroke, the dot, stands above the others.
    for (int i = 1; i < 5; ++i) EXPECT_LT(polygons[0]->y, polygons[i]->y) << i;
    EXPECT_EQ(DrawPolygons(polygons), whole);

    // A polygon stored and read back through the load factory draws the same.
    for (int mode : {kRecordModeDocument, kRecordModeSnapshot, kRecordModeClipboard}) {
        std::vector<std::unique_ptr<CShapeScaledPolygon>> read;
        for (const auto& p : polygons) {
            const Bytes stored = StoredBytes([&](CArchive& ar) { p->Store(ar, mode); });
            std::unique_ptr<CBoardElement> made(CreatePresetShape(0x3014, &world.list));
            ASSERT_NE(dynamic_cast<CShapeScaledPolygon*>(made.get()), nullptr);
            EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { made->Load(ar, mode); }), stored.size());
            read.emplace_back(static_cast<CShapeScaledPolygon*>(made.release()));
        }
        EXPECT_EQ(DrawPolygons(read), whole) << mode;
    }
    // The stroke character itself is never stored: the load factory does not make it.
    EXPECT_EQ(CreatePresetShape(27, &world.list), nullptr);
}

TEST(StrokeCharacter, ResizedPolygonStretchesItsPointsToTheNewBox) {
    ShapeWorld world;
    CShapeScaledPolygon p(&world.doc, &world.list);
    p.lineColour = p.fillColour = kInk;
    for (POINT q : {POINT{0, 0}, POINT{10, 0}, POINT{10, 10}, POINT{0, 10}}) p.referencePoints.Add(q.x, q.y);
    p.referenceWidth = p.referenceHeight = 10;
    p.points.Add(0, 0);
    p.points.Add(40 * 15, 20 * 15);
    p.SetRect(0, 0, 40 * 15, 20 * 15);
    DrawCanvas canvas(80, 80);
    p.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(38, 18), kInk);
    EXPECT_EQ(canvas.Pixel(50, 10), kStrokeWhite);
    EXPECT_EQ(canvas.Pixel(10, 30), kStrokeWhite);

    // No reference extent, or no points: nothing drawn.
    for (int variant = 0; variant < 2; ++variant) {
        CShapeScaledPolygon empty(&world.doc, &world.list);
        empty.lineColour = empty.fillColour = kInk;
        if (variant == 1) {
            empty.referencePoints.Add(0, 0);
            empty.referencePoints.Add(5, 0);
            empty.referenceWidth = 5;  // a flat stroke: height 0
        }
        empty.points.Add(0, 0);
        empty.points.Add(600, 600);
        empty.SetRect(0, 0, 600, 600);
        DrawCanvas blank(60, 60);
        empty.Draw(blank.dc(), 1.0, 0, 0, 0, nullptr);
        EXPECT_EQ(blank.Count(kStrokeWhite), 60 * 60) << variant;
    }
}

TEST(StrokeCharacter, CodeWithoutStrokesGivesAnEmptyCharacter) {
    ShapeWorld world;
    // 0xD7FA lies in the GB 2312 ideograph rows but holds no character.
    CShapeStrokeCharacter none(&world.doc, &world.list, CStrokeDict::GetEntryIndex(0xD7FA));
    EXPECT_EQ(none.GetStrokeCount(), 0);
    none.points.Add(0, 0);
    none.points.Add(kBox, kBox);
    none.SetRect(0, 0, kBox, kBox);
    DrawCanvas canvas(100, 100);
    none.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Count(kStrokeWhite), 100 * 100);
    CShapeScaledPolygon untouched(&world.doc, &world.list);
    none.GetStrokePolygon(0, &untouched);
    EXPECT_EQ(untouched.referencePoints.GetCount(), 0);
}
