/*
 * Exercises CShapeElement through PolygonShape: defaults, the stored record and damaged input,
 * clipboard picture transfer, hit testing, handle drags, fitting, fills, rotation, selection
 * handles, the properties dialog and rendering to a bitmap. Each test builds a ShapeWorld whose
 * document, media stores, edit state and board mode the shape reads, and many tests change those
 * between steps, so the order inside a test matters. Positions are in twips at 15 per pixel, so at
 * scale 1.0 a shape lands on the canvas at its twip position divided by 15. Record tests build the
 * expected bytes with RecordBuilder, compare them with Store output, and load them back with
 * LoadFromBytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/Picture.h"
#include "control/base/Selectors.h"
#include "control/base/PlaneGeometry.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ShapeElement.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/drawing/ShapeTestWorld.h"

namespace {

constexpr COLORREF kShapeWhite = RGB(255, 255, 255);
// 1440 twips per inch divided by 96 pixels per inch gives 15.
constexpr int kTwipsPerPixel = 15;  // at 96 pixels per inch

// The smallest rectangle (inclusive edges) holding every pixel that is not the background.
CRect ShapeInkBox(const DrawCanvas& canvas, int width, int height, COLORREF background = kShapeWhite) {
    CRect box(width, height, -1, -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.Pixel(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

// Returns an empty vector when the file cannot be opened; otherwise reads it one byte at a time in
// binary mode.
Bytes ReadAll(const CString& path) {
    Bytes bytes;
    FILE* f = _wfopen(path.GetString(), L"rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

// A shape with a value in every field of the record.
void FillEveryField(CShapeElement& s) {
    // Every field gets a distinct value, some negative and some with the high bit set, so a field
    // written in the wrong place or width changes the bytes.
    s.SetRect(1500, 3000, 4500, 5000);
    s.points.Add(105, 105);
    s.points.Add(2000, -40);
    s.points.Add(-7, 1800);
    s.startEnd = 4;
    s.endEnd = 2;
    s.lineStyle = 9;
    s.lineColour = 0x00123456;
    s.fillStyle = 1005;
    s.fillColour = 0x80000001u;
    s.fillColour2 = 0x00ABCDEF;
    s.fillPictureKey = L"abc";
    s.mirrorX = 1;
    s.mirrorY = 0;
    s.shadowColour = 0x80000004u;
    s.shadowOffset = CPoint(-300, 120);
    s.angle = 0.75;
    s.labelCount = 3;
    s.labels[0] = L"A";
    s.labels[1] = L"B";
    s.labels[2] = L"C";
    s.handleArm = CPoint(999, 9);  // never stored
}

}  // namespace

TEST(ShapeElement, DefaultsAndTheControlsDrawingStyle) {
    ShapeWorld world;
    PolygonShape s(world.document());
    // These are the values a shape gets from a world with no frame; the frame case below shows
    // which of them the control's style replaces.
    EXPECT_EQ(s.m_kind, kKindShape);
    EXPECT_EQ(s.layer, 8);
    EXPECT_EQ(s.attrCode1, 1);
    EXPECT_TRUE(s.IsShape());
    EXPECT_EQ(s.GetShapeId(), 0x7f01);
    EXPECT_EQ(s.GetPointsNeeded(), 2);
    EXPECT_EQ(s.lineStyle, 2);
    EXPECT_EQ(s.lineColour, 0x80000001u);
    EXPECT_EQ(s.fillStyle, 1001);
    EXPECT_EQ(s.fillColour, 0x80000002u);
    EXPECT_EQ(s.fillColour2, 0u);
    EXPECT_TRUE(s.fillPictureKey.IsEmpty());
    EXPECT_EQ(s.shadowColour, 0x80000003u);
    EXPECT_FALSE(s.HasShadow());
    EXPECT_EQ(s.shadowOffset, CPoint(80, 80));
    EXPECT_EQ(s.handleArm, CPoint(300, 0));
    EXPECT_EQ(s.angle, 0.0);
    EXPECT_EQ(s.labelCount, 0u);
    EXPECT_EQ(s.startEnd, 0);
    EXPECT_EQ(s.endEnd, 0);

    // With a frame the control's style replaces line, fill and picture fields, not the shadow.
    world.hasFrame = true;
    world.style.lineStyle = 7;
    world.style.lineColour = 0x112233;
    world.style.fillStyle = 1030;
    world.style.fillColour = 0x445566;
    world.style.fillColour2 = 0x778899;
    world.style.fillPictureKey = L"key";
    world.style.mirrorX = 1;
    world.style.mirrorY = 1;
    PolygonShape t(world.document());
    EXPECT_EQ(t.lineStyle, 7);
    EXPECT_EQ(t.lineColour, 0x112233u);
    EXPECT_EQ(t.fillStyle, 1030);
    EXPECT_EQ(t.fillColour, 0x445566u);
    EXPECT_EQ(t.fillColour2, 0x778899u);
    EXPECT_EQ(t.fillPictureKey, CString(L"key"));
    EXPECT_EQ(t.mirrorX, 1);
    EXPECT_EQ(t.mirrorY, 1);
    EXPECT_EQ(t.shadowColour, 0x80000003u);
}

TEST(ShapeElement, ShadowAndPlainDrawingDependOnFillAndId) {
    ShapeWorld world;
    struct ShadowCase {
        UINT16 id;
        bool fills;
        // The id alone can turn the shadow off: 0x1201 shadows only when it fills, while 0x1804,
        // 0x1805, 0x1909 and 0x1911 never do, even when filled.
        bool applies;
    } shadows[] = {
        {0x1201, true, true},  {0x1201, false, false}, {0x1804, true, false},
        {0x1805, true, false}, {0x1806, true, true},   {0x1908, true, true},
        {0x1909, true, false}, {0x1911, true, false},  {0x1912, true, true},
    };
    for (const ShadowCase& c : shadows) {
        PolygonShape s(world.document(), nullptr, c.id);
        s.fills = c.fills;
        EXPECT_EQ(s.ShadowApplies(), c.applies) << std::hex << c.id << " fills " << c.fills;
    }
    struct PlainCase {
        bool fills;
        UINT16 style;
        bool plain;
    } plains[] = {
        {true, 1002, false}, {false, 1002, true}, {true, 1003, false}, {true, 1020, false}, {true, 1021, true},
        {true, 1030, false}, {true, 1031, false}, {false, 1031, true}, {true, 1001, true},  {true, 1000, true},
    };
    for (const PlainCase& c : plains) {
        PolygonShape s(world.document());
        s.fills = c.fills;
        s.fillStyle = c.style;
        EXPECT_EQ(s.CanDrawPlain(), c.plain) << c.style << " fills " << c.fills;
    }
}

TEST(ShapeElement, RecordFollowsTheBaseRecordAndComesBackByteForByte) {
    ShapeWorld world;
    PolygonShape s(world.document());
    FillEveryField(s);
    const Bytes stored = StoredBytes([&](CArchive& ar) { s.Store(ar, kRecordModeDocument); });
    const Bytes base = StoredBytes([&](CArchive& ar) { s.CBoardElement::Store(ar, kRecordModeDocument); });
    // After the base record come the shape id, the point count and the points as x, y pairs, the
    // two end kinds as bytes, the line style and colour, the fill style, both fill colours, the
    // picture key, the mirror flags as 32-bit words, the shadow colour and offset, the angle as a
    // double, and the label count. Then four label strings follow even though the count is three.
    const Bytes expected = RecordBuilder()
                               .append(base)
                               .i16(0x7f01)
                               .u32(3)
                               .i32(105)
                               .i32(105)
                               .i32(2000)
                               .i32(-40)
                               .i32(-7)
                               .i32(1800)
                               .u8(4)
                               .u8(2)
                               .i16(9)
                               .u32(0x00123456)
                               .i16(1005)
                               .u32(0x80000001u)
                               .u32(0x00ABCDEF)
                               .str(L"abc")
                               .i32(1)
                               .i32(0)
                               .u32(0x80000004u)
                               .i32(-300)
                               .i32(120)
                               .f64(0.75)
                               .u32(3)
                               .str(L"A")
                               .str(L"B")
                               .str(L"C")
                               .str(L"")
                               .bytes;
    EXPECT_EQ(stored, expected);

    PolygonShape read(world.document());
    // The load must use exactly as many bytes as the store wrote, so nothing is left over or read
    // short.
    const size_t used = LoadFromBytes(stored, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); });
    EXPECT_EQ(used, stored.size());
    EXPECT_EQ(read.id, s.id);
    EXPECT_EQ(read.shadowOffset, CPoint(-300, 120));
    EXPECT_EQ(read.angle, 0.75);
    EXPECT_EQ(read.handleArm, CPoint(300, 0)) << "the handle arm is not stored";
    // Storing the reloaded shape must give the same bytes again, so load and store are exact
    // inverses.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { read.Store(ar, kRecordModeDocument); }), stored);

    // In a list the shape id also comes before the record, after the kind code.
    CBoardElementList list(world.document());
    list.Add(&s);
    const Bytes listBytes = StoredBytes([&](CArchive& ar) { list.Store(ar, kRecordModeDocument); });
    list.Remove(&s);
    // The list writes the element count 1, then the kind code and shape id, and then the shape's
    // own record.
    EXPECT_EQ(listBytes, RecordBuilder().u32(1).i16(kKindShape).i16(0x7f01).append(stored).bytes);
}

TEST(ShapeElement, DamagedRecordStopsTheLoadAndKeepsWhatWasRead) {
    ShapeWorld world;
    PolygonShape s(world.document());
    FillEveryField(s);
    const Bytes stored = StoredBytes([&](CArchive& ar) { s.Store(ar, kRecordModeDocument); });
    const Bytes base = StoredBytes([&](CArchive& ar) { s.CBoardElement::Store(ar, kRecordModeDocument); });

    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"ends inside the labels", Bytes(stored.begin(), stored.end() - 3)},
        {"point count beyond the data", RecordBuilder().append(base).i16(0x7f01).u32(0x10000000).i32(1).i32(2).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonShape read(world.document());
        // LoadFailureCause returns the cause of the archive exception the load ends with; both
        // cases must run out of data.
        EXPECT_EQ(LoadFailureCause(c.bytes, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(read.id, s.id) << "the base record was read";
    }
    PolygonShape read(world.document());
    try {
        // The truncated load throws a heap-allocated MFC exception, which is released with Delete.
        LoadFromBytes(cases[0].bytes, [&](CArchive& ar) { read.Load(ar, kRecordModeDocument); });
    } catch (CArchiveException* e) {
        e->Delete();
    }
    // Fields read before the data ran out keep their loaded values.
    EXPECT_EQ(read.angle, 0.75);
    EXPECT_EQ(read.labels[1], CString(L"B"));

    // A label count beyond the four labels and an angle that is no number.
    Bytes odd = stored;
    // labelsSize is the byte length of the four label strings as stored.
    const size_t labelsSize = RecordBuilder().str(L"A").str(L"B").str(L"C").str(L"").bytes.size();
    // The label count is the 4-byte word just before the labels, and the angle is the 8-byte
    // double just before the count.
    const size_t countAt = odd.size() - labelsSize - 4, angleAt = countAt - 8;
    // The count is little-endian and 3 has zero upper bytes, so changing the low byte makes it 7.
    odd[countAt] = 7;
    const double nan = std::nan("");
    memcpy(&odd[angleAt], &nan, 8);
    PolygonShape oddShape(world.document());
    LoadFromBytes(odd, [&](CArchive& ar) { oddShape.Load(ar, kRecordModeDocument); });
    // The count is capped at the four label slots, and a NaN angle loads as 0.
    EXPECT_EQ(oddShape.labelCount, 4u);
    EXPECT_EQ(oddShape.angle, 0.0);
    // All four label strings are still read despite the count of 7, so the fields after them stay
    // aligned.
    EXPECT_EQ(oddShape.labels[2], CString(L"C")) << "the record stays in step";
}

// A copy with a tiled-picture fill carries the picture's temporary file; pasting it into a
// document that lacks the key takes the file in and re-keys the shape. Only the store's own
// temporary files are taken: a block naming any other file leaves the picture missing, and
// a missing picture paints the fill colour.
TEST(ShapeElement, ClipboardCopyCarriesThePictureFile) {
    ShapeWorld world;
    picfiles::Folder dir;
    const std::wstring source = dir / L"quads.bmp";
    ASSERT_TRUE(picfiles::WriteFile(source, picfiles::Bmp24(8, 8)));
    // The picture is added to the document's media, which returns the key the fill will use;
    // tempPath is the store's file for that key.
    const CString key = world.media.Add(source.c_str(), true);
    ASSERT_FALSE(key.IsEmpty());
    const CString tempPath = world.media.GetFilePath(key);

    PolygonShape s(world.document());
    // Set takes the points, then x and y, then cx and cy, all in twips; 1710 twips is a 114-pixel
    // frame.
    s.Set({{105, 105}, {1605, 105}, {1605, 1605}, {105, 1605}}, 0, 0, 1710, 1710);
    s.fillStyle = kFillPictureTiled;
    s.fillPictureKey = key;
    const Bytes copy = StoredBytes([&](CArchive& ar) { s.Store(ar, kRecordModeClipboard); });
    const Bytes pathField = RecordBuilder().str(tempPath).bytes;
    ASSERT_GT(copy.size(), pathField.size());
    // The clipboard record ends with the picture's temporary path as a string.
    EXPECT_EQ(Bytes(copy.end() - pathField.size(), copy.end()), pathField);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { s.Store(ar, kRecordModeDocument); }).size(),
              copy.size() - pathField.size() + 4 * 4)
        << "documents write four zero words after the base record and no path";

    // MarkMediaUsed marks the fill picture as in use, which the store's used count shows.
    s.MarkMediaUsed(kRecordModeDocument);
    EXPECT_EQ(world.media.CountUsed(), 1);

    // Pasted into the same document: the key is known and stays.
    PolygonShape same(world.document());
    EXPECT_EQ(LoadFromBytes(copy, [&](CArchive& ar) { same.Load(ar, kRecordModeClipboard); }), copy.size());
    EXPECT_EQ(same.fillPictureKey, key);
    EXPECT_EQ(world.media.GetCount(), 1);
    // Loading into a document that already knows the key keeps the key and adds no second copy.
    EXPECT_NE(same.id, s.id) << "a pasted element gets a new id";

    // Pasted into another document: the file is added and the shape re-keyed.
    PolygonShape pasted(world.other());
    LoadFromBytes(copy, [&](CArchive& ar) { pasted.Load(ar, kRecordModeClipboard); });
    ASSERT_FALSE(pasted.fillPictureKey.IsEmpty());
    EXPECT_NE(pasted.fillPictureKey, key);
    ASSERT_EQ(world.otherMedia.GetCount(), 1);
    ASSERT_NE(world.otherMedia.Find(pasted.fillPictureKey), nullptr);
    // The re-keyed picture file must hold the same bytes as the copied temporary file.
    EXPECT_EQ(ReadAll(world.otherMedia.GetFilePath(pasted.fillPictureKey)), ReadAll(tempPath));

    // A block naming a file outside the store's temporary files takes nothing in.
    Bytes foreign(copy.begin(), copy.end() - pathField.size());
    // The path field is replaced by the original source path, which is not one of the store's
    // temporary files.
    foreign = RecordBuilder().append(foreign).str(CString(source.c_str())).bytes;
    PolygonShape stranger(world.other());
    LoadFromBytes(foreign, [&](CArchive& ar) { stranger.Load(ar, kRecordModeClipboard); });
    EXPECT_TRUE(stranger.fillPictureKey.IsEmpty());
    // The other store still holds only the file from the earlier paste.
    EXPECT_EQ(world.otherMedia.GetCount(), 1);

    // Drawn without its picture it shows the fill colour.
    stranger.fillColour = RGB(0, 200, 0);
    DrawCanvas canvas(140, 140);
    stranger.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    // Frame 1710 twips is 114 pixels, and (57, 57) is its centre, inside the square, so it shows
    // the fill colour.
    EXPECT_EQ(canvas.Pixel(57, 57), RGB(0, 200, 0));
}

TEST(ShapeElement, HitTestOrderOfHandles) {
    ShapeWorld world;
    PolygonShape s(world.document());
    // Vertex 0 lies on the shadow handle (shadow offset - arm), vertex 1 on the corner button.
    s.Set({{-220, 80}, {1500, 0}, {1500, 1230}}, 3000, 3000, 1500, 1200);
    struct Case {
        const char* name;
        int board;
        DWORD shadow;
        CPoint local;
        UINT32 code;
    } cases[] = {
        {"shadow handle before the vertices", 0, RGB(0, 0, 255), {-220, 80}, hit::kShapeShadow},
        {"no shadow, no shadow handle", 0, kShadowNone, {-220, 80}, hit::kShapeVertexBase + 0},
        {"no shadow handle in board mode", 1, RGB(0, 0, 255), {-220, 80}, hit::kShapeVertexBase + 0},
        {"corner button before any handle", 1, kShadowNone, {1500, 0}, hit::kShapeCorner},
        {"vertex outside board mode", 0, kShadowNone, {1500, 0}, hit::kShapeVertexBase + 1},
        {"rotation handle", 0, kShadowNone, {300, 0}, hit::kShapeRotate},
        {"size handle", 0, kShadowNone, {1550, 1145}, hit::kShapeSize},
        {"vertex before the size handle", 0, kShadowNone, {1500, 1200}, hit::kShapeVertexBase + 2},
        {"outside everything", 0, kShadowNone, {-1000, -1000}, hit::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BoardMode sets the board mode for this scope only.
        BoardMode mode(c.board);
        s.shadowColour = c.shadow;
        // 0x55 is a marker value: on a miss HitTest must return nullptr and leave the code
        // unchanged.
        UINT32 code = 0x55;
        // Page coordinates are the frame origin (3000, 3000) plus the local offset.
        CDocElement* answer = s.HitTest(3000 + c.local.x, 3000 + c.local.y, code);
        if (c.code == hit::kNone) {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(code, 0x55u) << "a miss leaves the code as it was";
        } else {
            EXPECT_EQ(answer, &s);
            EXPECT_EQ(code, c.code);
        }
    }
}

// A hollow frame: inside it, a point 3 pixels from the ink hits and 4 pixels misses;
// within 3 pixels of the frame's edge every point hits.
TEST(ShapeElement, BodyHitsThroughThePaintedPixels) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}, 1500, 1500, 3000, 3000);
    s.fillColour = kShapeWhite;
    // fillColour is white, so only the outline shows on the white canvas. The fit must place the
    // frame on whole pixels, or the twip-to-pixel conversions below would be off by one.
    s.FitBoundsToDrawing(200);
    ASSERT_EQ(s.x % kTwipsPerPixel, 0);
    ASSERT_EQ(s.y % kTwipsPerPixel, 0);

    // The inner edge of the left side, on the middle row.
    DrawCanvas canvas(400, 400);
    s.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    const int row = (s.y + s.cy / 2) / kTwipsPerPixel;
    // Scans right from the frame's left edge to the first ink pixel, then to the last ink pixel of
    // the left side, which is the side's inner edge.
    int inner = s.x / kTwipsPerPixel;
    while (canvas.Pixel(inner, row) == kShapeWhite) ++inner;
    while (canvas.Pixel(inner + 1, row) != kShapeWhite) ++inner;

    struct Case {
        const char* name;
        int px;
        int py;
        bool hits;
    } cases[] = {
        {"3 pixels from the ink", inner + 3, row, true},
        {"4 pixels from the ink", inner + 4, row, false},
        {"the blank middle", (s.x + s.cx / 2) / kTwipsPerPixel, row, false},
        {"1 pixel inside the frame's corner", s.x / kTwipsPerPixel + 1, s.y / kTwipsPerPixel + 1, true},
        {"outside the frame", s.x / kTwipsPerPixel - 2, row, false},
    };
    for (const Case& c : cases) {
        UINT32 code = 0;
        // Pixel positions are turned back into twips so HitTest sees the centre of the same pixel
        // that was drawn.
        CDocElement* answer = s.HitTest(c.px * kTwipsPerPixel, c.py * kTwipsPerPixel, code);
        EXPECT_EQ(answer != nullptr, c.hits) << c.name;
        if (c.hits) {
            EXPECT_EQ(code, hit::kShapeBody) << c.name;
        }
    }
}

TEST(ShapeElement, RotationHandleSnapsToFifteenDegreesWithShift) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1105, 705}}, 3000, 3000, 1210, 810);
    struct Case {
        double degrees;
        bool shift;
        double expected;
    } cases[] = {
        {37, true, 30}, {38, true, 45}, {52, true, 45}, {53, true, 60}, {37, false, 37},
    };
    for (const Case& c : cases) {
        const double r = c.degrees * kPi / 180;
        // Puts the mouse 2000 twips from the centre (3000, 3000) at the given angle; screen y
        // grows downward, so the sine is subtracted.
        const int px = 3000 + (int)(2000 * std::cos(r)), py = 3000 - (int)(2000 * std::sin(r));
        if (c.shift) {
            ShiftDown shift;
            s.OnMouseMove(px, py, hit::kShapeRotate);
            // With Shift, 37 and 38 fall on either side of 37.5, so they snap to 30 and 45; 52 and
            // 53 snap to 45 and 60. The expected angle is the snapped degrees times this factor,
            // compared to within a few units in the last place.
            EXPECT_DOUBLE_EQ(s.angle, c.expected * 0.017453292222222222) << c.degrees;
        } else {
            s.OnMouseMove(px, py, hit::kShapeRotate);
            EXPECT_NEAR(s.angle * 180 / kPi, c.expected, 0.1) << c.degrees;
        }
    }
}

TEST(ShapeElement, ShadowHandleKeepsTheOffsetWithinThreeHundredTwips) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1105, 705}}, 3000, 3000, 1210, 810);
    s.shadowColour = RGB(0, 0, 255);
    struct Case {
        CPoint page;
        CPoint offset;
    } cases[] = {
        {{3000 - 100, 3000 + 50}, {200, 50}},
        {{30000, 30000}, {300, 300}},
        {{-30000, -30000}, {-300, -300}},
        {{3000 - 800, 3000 + 900}, {-300, 300}},
    };
    for (const Case& c : cases) {
        // The offset is the local mouse position plus the arm (300, 0), with each axis kept within
        // ±300. For example, (2900, 3050) is local (-100, 50) and gives (200, 50), and (2200,
        // 3900) gives (-500, 900), which becomes (-300, 300).
        s.OnMouseMove(c.page.x, c.page.y, hit::kShapeShadow);
        EXPECT_EQ(s.shadowOffset, c.offset) << c.page.x << "," << c.page.y;
    }
}

// The size handle only records the pending size while it moves; the release scales the
// points (a negative height flips the shape) with at least 100 twips each way and refits.
TEST(ShapeElement, SizeHandleScalesOnReleaseAndFlips) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1105, 705}}, 3000, 3000, 1210, 810);
    s.vertexHit = 1;
    s.OnMouseMove(3000 + 50, 3000 - 20, hit::kShapeSize);
    // trackOffset holds the pending size change relative to where the handle starts.
    EXPECT_EQ(world.state.trackOffset, CPoint(50, -20));
    EXPECT_EQ(s.points.GetPoint(1), CPoint(1105, 705)) << "nothing changes before the release";
    EXPECT_EQ(s.cx, 1210);

    s.OnMouseUp(0, 0, hit::kShapeSize);
    const CPoint p0 = s.points.GetPoint(0), p1 = s.points.GetPoint(1);
    // x: 105 and 1105 times 100 / 1210; y: times -100 / 810 (truncated).
    EXPECT_EQ(p1.x - p0.x, 91 - 8);
    EXPECT_EQ(p1.y - p0.y, -87 - (-12));
    EXPECT_LT(s.y, 3000) << "the flipped shape lies above its old top";
    EXPECT_GE(std::min(p0.x, p1.x), 105);
    EXPECT_GE(std::min(p0.y, p1.y), 105);
    // The refit frame must hold the 83 by 75 twip span of the points plus a 105-twip margin on
    // each side.
    EXPECT_GE(s.cx, 83 + 210);
    EXPECT_GE(s.cy, 75 + 210);
    // The release clears the vertex-drag flag.
    EXPECT_EQ(s.vertexHit, 0);

    // Shift keeps the proportions of the frame: the relatively shorter side wins.
    s.Set({{0, 0}, {1000, 500}}, 3000, 3000, 1000, 500);
    {
        ShiftDown shift;
        s.OnMouseMove(3000 + 800, 3000 + 100, hit::kShapeSize);
        // A drag of 800 by 100 on a 1000 by 500 frame is 0.8 across and 0.2 down, so y wins and x
        // becomes 2 × 100. A drag of -300 by -400 is -0.3 and -0.8, so x wins and y becomes -150.
        EXPECT_EQ(world.state.trackOffset, CPoint(200, 100));
        s.OnMouseMove(3000 - 300, 3000 - 400, hit::kShapeSize);
        EXPECT_EQ(world.state.trackOffset, CPoint(-300, -150));
    }
}

TEST(ShapeElement, VertexDragWithShiftSnapsOrKeepsProportions) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{0, 0}, {1000, 0}}, 3000, 3000, 1000, 100);
    {
        ShiftDown shift;
        s.snaps = true;
        const double r = 50 * kPi / 180;
        // At 50 degrees and 1000 twips the mouse is near (642, -766); the snap moves the vertex to
        // 45 degrees at about (707, -707).
        s.OnMouseMove(3000 + (int)(1000 * std::cos(r)), 3000 - (int)(1000 * std::sin(r)), hit::kShapeVertexBase + 1);
        const CPoint p1 = s.points.GetPoint(1);
        EXPECT_EQ(p1.x, -p1.y) << "snapped to 45 degrees";
        EXPECT_NEAR(p1.x, 707, 2);

        s.snaps = false;
        s.keepsAspect = true;
        s.aspect = CSize(2, 1);
        struct Case {
            CPoint local;
            CPoint expected;
        } cases[] = {
            {{1000, 300}, {600, 300}},
            {{-1000, -900}, {-1000, -500}},
            {{400, -1000}, {400, -200}},
        };
        for (const Case& c : cases) {
            s.OnMouseMove(3000 + c.local.x, 3000 + c.local.y, hit::kShapeVertexBase + 1);
            EXPECT_EQ(s.points.GetPoint(1), c.expected) << c.local.x << "," << c.local.y;
        }
    }
    // Without Shift the vertex simply follows.
    s.OnMouseMove(3000 + 1234, 3000 + 567, hit::kShapeVertexBase + 1);
    EXPECT_EQ(s.points.GetPoint(1), CPoint(1234, 567));
}

// After the fit the outermost painted pixel lies 7 pixels (105 twips) inside the frame on
// every side, shadow included.
TEST(ShapeElement, FitLeavesOneHundredFiveTwipsAroundTheInk) {
    ShapeWorld world;
    struct Case {
        const char* name;
        DWORD shadow;
        UINT16 lineStyle;
        BYTE startEnd;
    } cases[] = {
        {"plain", kShadowNone, 2, 0},
        {"with shadow", RGB(0, 0, 255), 2, 0},
        {"line style 1 measured as 2", kShadowNone, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonShape s(world.document());
        s.Set({{0, 0}, {1500, 0}, {750, 900}}, 1500, 1500, 1500, 900);
        s.shadowColour = c.shadow;
        s.lineStyle = c.lineStyle;
        // vertexHit is set so the test can see that fitting clears it.
        s.vertexHit = 1;
        s.FitBoundsToDrawing(200);
        EXPECT_EQ(s.vertexHit, 0);
        EXPECT_EQ(s.lineStyle, c.lineStyle);
        ASSERT_EQ(s.x % kTwipsPerPixel, 0);
        ASSERT_EQ(s.y % kTwipsPerPixel, 0);
        ASSERT_EQ(s.cx % kTwipsPerPixel, 0);

        s.lineStyle = 2;  // draw the ink that was measured
        DrawCanvas canvas(400, 300);
        s.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
        const CRect ink = ShapeInkBox(canvas, 400, 300);
        // 7 pixels is the 105-twip margin divided by 15.
        EXPECT_EQ(ink.left, s.x / kTwipsPerPixel + 7);
        EXPECT_EQ(ink.top, s.y / kTwipsPerPixel + 7);
        EXPECT_EQ(ink.right, (s.x + s.cx) / kTwipsPerPixel - 7);
        EXPECT_EQ(ink.bottom, (s.y + s.cy) / kTwipsPerPixel - 7);
    }
}

TEST(ShapeElement, CreationPointsAndRecalcKeepThePointsInTheFrame) {
    ShapeWorld world;
    PolygonShape s(world.document());
    CPointList screen;
    // The two points are 100 pixels apart on one row, which is 1500 twips; the second point, at
    // 100 pixels, must land at page twip 1500.
    screen.Add(200, 100);
    screen.Add(100, 100);  // a flat box
    s.SetBoundsFromPoints(&screen);
    ASSERT_EQ(s.points.GetCount(), 2);
    const CPoint a = s.points.GetPoint(0), b = s.points.GetPoint(1);
    EXPECT_EQ(a.x - b.x, 1500);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(s.x + b.x, 1500) << "the second point lies at 100 pixels on the page";
    EXPECT_EQ(s.y + b.y, 1500);

    // Moving the first point 600 twips down, then recalculating, must grow the frame so that both
    // points keep 105 twips clear of every edge.
    s.points.GetPointRef(0)->y += 600;
    s.RecalcBounds();
    CRect frame(0, 0, s.cx, s.cy);
    for (int i = 0; i < 2; ++i) {
        const CPoint p = s.points.GetPoint(i);
        EXPECT_TRUE(p.x >= 105 && p.y >= 105 && p.x <= s.cx - 105 && p.y <= s.cy - 105) << i;
    }
    EXPECT_EQ(s.y + s.points.GetPoint(1).y, 1500) << "the points keep their place on the page";
}

// Fills are drawn in the shape's frame and clipped to its outline: a triangle over the
// four-quadrant picture shows it (mirrored as asked) inside and nothing outside.
TEST(ShapeElement, PictureAndGradientFillsAreClippedToTheOutline) {
    ShapeWorld world;
    picfiles::Folder dir;
    const std::wstring source = dir / L"quads.bmp";
    ASSERT_TRUE(picfiles::WriteFile(source, picfiles::Bmp24(8, 8)));
    const CString key = world.media.Add(source.c_str(), true);
    ASSERT_FALSE(key.IsEmpty());

    // Triangle (7, 7), (107, 7), (7, 107) in a 114-pixel frame; quadrants split at 57.
    auto triangle = [&](PolygonShape& s) {
        s.Set({{105, 105}, {1605, 105}, {105, 1605}}, 0, 0, 1710, 1710);
        s.fillPictureKey = key;
        s.fillStyle = kFillPicture;
    };
    struct Case {
        int mirrorX;
        int mirrorY;
        COLORREF at30_30;
        COLORREF at80_15;
        COLORREF at15_80;
    } cases[] = {
        {0, 0, picfiles::kTopLeft, picfiles::kTopRight, picfiles::kBottomLeft},
        {1, 0, picfiles::kTopRight, picfiles::kTopLeft, picfiles::kBottomRight},
        {0, 1, picfiles::kBottomLeft, picfiles::kBottomRight, picfiles::kTopLeft},
        {1, 1, picfiles::kBottomRight, picfiles::kBottomLeft, picfiles::kTopRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirror " << c.mirrorX << c.mirrorY);
        PolygonShape s(world.document());
        triangle(s);
        s.mirrorX = c.mirrorX;
        s.mirrorY = c.mirrorY;
        DrawCanvas canvas(130, 130);
        s.Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
        EXPECT_EQ(canvas.Pixel(30, 30), c.at30_30);
        EXPECT_EQ(canvas.Pixel(80, 15), c.at80_15);
        EXPECT_EQ(canvas.Pixel(15, 80), c.at15_80);
        EXPECT_EQ(canvas.Pixel(100, 100), kShapeWhite) << "outside the outline";
        // x = 7 is the triangle's left edge, where the black outline lies over the fill.
        EXPECT_EQ(canvas.Pixel(7, 50), RGB(0, 0, 0)) << "the outline is drawn over the fill";
    }

    // Gradient top to bottom from red to blue, and the texture tiled onto the fill colour.
    PolygonShape g(world.document());
    triangle(g);
    g.fillStyle = 1003;
    g.fillColour = RGB(255, 0, 0);
    g.fillColour2 = RGB(0, 0, 255);
    DrawCanvas gc(130, 130);
    g.Draw(gc.dc(), 1.0, 0, 0, 0, nullptr);
    // Near the top, red must exceed blue, and near the bottom, blue must exceed red.
    EXPECT_GT(GetRValue(gc.Pixel(30, 12)), GetBValue(gc.Pixel(30, 12)));
    EXPECT_GT(GetBValue(gc.Pixel(10, 95)), GetRValue(gc.Pixel(10, 95)));
    EXPECT_EQ(gc.Pixel(100, 100), kShapeWhite);

    PolygonShape t(world.document());
    triangle(t);
    t.fillStyle = kFillTexture;
    t.fillColour = RGB(0, 255, 0);
    DrawCanvas tc(130, 130);
    t.Draw(tc.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_GT(tc.Count(RGB(255, 255, 0), 8, 8, 60, 60), 0) << "red ORed onto green";
    EXPECT_GT(tc.Count(RGB(0, 255, 0), 8, 8, 60, 60), 0) << "black ORed onto green";
    EXPECT_EQ(tc.Count(RGB(0, 255, 0), 90, 90, 114, 114), 0) << "nothing outside the outline";
}

TEST(ShapeElement, RotatedShapeRotatesItsFillAndShadowUsesHalfLightness) {
    ShapeWorld world;
    picfiles::Folder dir;
    const std::wstring source = dir / L"quads.bmp";
    ASSERT_TRUE(picfiles::WriteFile(source, picfiles::Bmp24(8, 8)));
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1605, 105}, {105, 1605}}, 0, 0, 1710, 1710);
    s.fillPictureKey = world.media.Add(source.c_str(), true);
    s.fillStyle = kFillPicture;
    s.angle = kHalfPi;  // a quarter turn counter-clockwise: local (x, y) shows at (y, -x)
    DrawCanvas canvas(300, 300);
    // The shape is drawn at canvas origin (150, 150) so the turned triangle, which runs up and
    // right from there, stays on the canvas.
    s.Draw(canvas.dc(), 1.0, 150, 150, 0, nullptr);
    // Where a system copies a bitmap under a rotation its own way, the quadrants may come
    // out in another order; the picture still lies in the rotated triangle.
    EXPECT_EQ(canvas.Pixel(150 + 30, 150 - 30), picfiles::kTopLeft);
    for (COLORREF quadrant : {picfiles::kTopRight, picfiles::kBottomLeft})
        EXPECT_GT(canvas.Count(quadrant, 150, 150 - 114, 150 + 114, 150), 0) << std::hex << quadrant;
    // Local (100, 100) lies outside the triangle, so its turned place stays white.
    EXPECT_EQ(canvas.Pixel(150 + 100, 150 - 100), kShapeWhite);
    EXPECT_EQ(canvas.Count(picfiles::kTopLeft, 150, 150, 300, 300), 0) << "nothing where the unrotated shape lay";

    // The shadow in the line colour at half lightness, offset down and right.
    PolygonShape h(world.document());
    h.Set({{105, 105}, {1605, 105}, {105, 1605}}, 0, 0, 1710, 1710);
    h.fills = false;
    h.lineColour = RGB(255, 0, 0);
    h.fillColour = kShapeWhite;
    h.shadowColour = kShadowHalfLightness;
    DrawCanvas hc(130, 130);
    h.Draw(hc.dc(), 1.0, 0, 0, 0, nullptr);
    // 127 is half of 255, the red line colour at half lightness.
    EXPECT_GT(hc.Count(RGB(127, 0, 0)), 0);
    // Rows 0 to 7 lie above the shape's top at 7 pixels, and the shadow is offset downward, so it
    // must not reach them.
    EXPECT_EQ(hc.Count(RGB(127, 0, 0), 0, 0, 130, 8), 0) << "none above the shape";
}

// The frame turns around (x, y): page and shape coordinates map back and forth, and the
// bounds hold the turned frame.
TEST(ShapeElement, RotatedFrameMapsBothWaysAndBoundsHoldIt) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1105, 705}}, 3000, 3000, 1200, 600);
    const CPoint offsets[] = {{0, 0}, {1200, 0}, {1200, 600}, {-500, 300}};
    for (double a : {0.0, 0.3, kHalfPi, kPi, 5.0}) {
        s.angle = a;
        for (const CPoint& v : offsets) {
            CPoint page, back;
            s.LocalToPage(page, v.x, v.y);
            // Turning a local point onto the page and back truncates twice, so each axis may drift
            // by up to 2.
            s.ToLocal(back, s.x + page.x, s.y + page.y);
            EXPECT_NEAR(back.x, v.x, 2) << a;  // two truncations
            EXPECT_NEAR(back.y, v.y, 2) << a;
        }
    }
    s.angle = kHalfPi;  // the frame now runs up from (x, y)
    CRect bounds;
    s.GetBoundRect(bounds);
    // The 1200 by 600 frame, turned a quarter turn, spans x 3000 to 3600 and y 3000 − 1200 = 1800
    // to 3000.
    EXPECT_NEAR(bounds.left, 3000, 1);
    EXPECT_NEAR(bounds.right, 3600, 1);
    EXPECT_NEAR(bounds.top, 1800, 1);
    EXPECT_NEAR(bounds.bottom, 3000, 1);
}

TEST(ShapeElement, SelectionShowsTheHandlesThatApply) {
    ShapeWorld world;
    PolygonShape s(world.document());
    s.Set({{105, 105}, {1505, 1005}}, 0, 0, 1610, 1110);
    s.shadowColour = RGB(0, 0, 255);
    struct Case {
        const char* name;
        int board;
        bool sizing;
        bool shadowHandle;
        bool vertices;
    } cases[] = {
        {"editing", 0, false, true, true},
        {"size handle dragged", 0, true, true, false},
        {"board mode", 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardMode mode(c.board);
        // Tracking, with the size hit code targeting this shape, stands for a size-handle drag in
        // progress.
        world.state.tracking = c.sizing ? 1 : 0;
        world.state.hitCode = (int32_t)hit::kShapeSize;
        world.state.targetElement = &s;
        DrawCanvas canvas(200, 200);
        s.DrawSelection(canvas.dc(), 1.0, 50, 50);
        EXPECT_GT(canvas.Count(kHandleColor), 0) << "the rotation handle";
        EXPECT_EQ(canvas.Count(kHandleColor2) > 0, c.shadowHandle);
        EXPECT_EQ(canvas.Count(kSelectionColor) > 0, c.vertices);
        EXPECT_EQ(canvas.Count(kBlueHandleColor) > 0, c.vertices) << "the size handle goes with the vertices";
    }
    world.state.tracking = 0;
    world.state.targetElement = nullptr;
}

TEST(ShapeElement, PropertiesDialogTakesTheWrapByteAndGivesTheFocusBack) {
    ShapeWorld world;
    // The title is kept in a static so the captureless lambda can record it.
    static CString s_title;
    world.doc.editDrawingProperties = [](const CString& title, uint8_t& wrap) {
        s_title = title;
        wrap = 2;
        return true;
    };
    PolygonShape s(world.document());
    EXPECT_TRUE(s.EditProperties());
    EXPECT_EQ(s.wrap, 2);
    // The dialog's wrap value is written back to the shape, and focus is restored to the frame
    // once.
    EXPECT_EQ(world.doc.frame.focusRestores, 1);
    EXPECT_EQ(s_title, CString(LoadLangString(20623)));
}

// The picture of a shape is as wide as its frame rounded up to a multiple of 32 pixels.
TEST(ShapeElement, RenderedPictureWidthIsAMultipleOf32) {
    ShapeWorld world;
    picfiles::Folder dir;
    PolygonShape s(world.document());
    // The frame is 101 pixels wide and 60 pixels tall.
    s.Set({{105, 105}, {1400, 105}, {1400, 1400}}, 1500, 1500, 101 * kTwipsPerPixel, 60 * kTwipsPerPixel);
    s.lineColour = RGB(255, 0, 0);
    const std::wstring path = dir / L"shape.bmp";
    s.RenderToPicture(CString(path.c_str()));
    const Bytes file = ReadAll(CString(path.c_str()));
    // 54 bytes is the 14-byte file header plus the 40-byte info header, whose width and height sit
    // at offsets 18 and 22.
    ASSERT_GE(file.size(), 54u);
    int32_t width, height;
    memcpy(&width, &file[18], 4);
    memcpy(&height, &file[22], 4);
    // 101 rounded up to a multiple of 32 is 128.
    EXPECT_EQ(width, 128);
    // A negative height marks a top-down bitmap, so only the size is compared.
    EXPECT_EQ(std::abs(height), 60);
}
