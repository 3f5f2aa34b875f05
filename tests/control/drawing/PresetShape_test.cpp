/*
 * Checks the drawing helpers that polygon shapes use by drawing onto a white DrawCanvas from a
 * fresh ShapeWorld and reading pixels back. Separate tests cover arrow flags, line-end kinds,
 * polygon and triangle fills, vertex labels, the ruler strip and the measuring marks. Expectations
 * are exact colours, pixel counts or ink boxes, so they rely on each canvas starting all white and
 * on the 96 pixels per inch that the ruler test asserts. The last test changes world.rulerOn and
 * s.vertexHit between draws, and every draw reads them again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/drawing/PresetShape.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// COLORREF keeps red in the low byte, so this value equals kRed, and 0xFF0000 below is pure blue;
// the text tests tell the two labels apart by exact colour.
constexpr COLORREF kTextRed = 0x0000FF;
constexpr COLORREF kTextBlue = 0xFF0000;

// Inclusive box of the pixels that are not white; left > right when there are none.
CRect InkBox(const DrawCanvas& canvas, int width, int height) {
    // Starts inverted, with left = width and right = -1, so the first ink pixel sets all four
    // edges and an all-white canvas keeps left > right.
    CRect box(width, height, -1, -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.Pixel(x, y) != kWhite) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

bool Blank(const DrawCanvas& canvas, int width, int height) {
    // Blank means every pixel in the width × height area is white, for example all 10000 pixels of
    // a 100 × 100 canvas.
    return canvas.Count(kWhite, 0, 0, width, height) == width * height;
}

}  // namespace

TEST(PresetShape, ArrowsNeedAnArrowLineStyleAndAnArrowEnd) {
    ShapeWorld world;
    PolygonShape s(world.document());
    // Each row gives a line style, the start and end kinds, and whether each end shows an arrow.
    // Under styles 2, 3 and 6, kinds 2, 3 and 4 give arrows and kinds 1 and 5 do not; under styles
    // 0, 1 and 7 nothing does.
    struct Case {
        UINT16 lineStyle;
        BYTE start;
        BYTE end;
        bool startArrow;
        bool endArrow;
    } cases[] = {
        {2, 4, 0, true, false},  {6, 2, 3, true, true}, {7, 4, 4, false, false}, {1, 4, 4, false, false},
        {2, 1, 5, false, false}, {3, 3, 4, true, true}, {0, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        s.lineStyle = c.lineStyle;
        s.startEnd = c.start;
        s.endEnd = c.end;
        // The message prints the style and kind, because the same shape object is reused for every
        // row.
        EXPECT_EQ(s.HasStartArrow(), c.startArrow) << c.lineStyle << " " << (int)c.start;
        EXPECT_EQ(s.HasEndArrow(), c.endArrow) << c.lineStyle << " " << (int)c.end;
    }
}

// Each kind drawn at E = (50, 50) on a line coming from the left, size 3.
TEST(PresetShape, LineEndKinds) {
    ShapeWorld world;
    PolygonShape s(world.document());
    // plain and extended say whether DrawLineEnd and DrawLineEndEx leave any ink; box is the
    // inclusive ink box expected from the extended form.
    struct Case {
        int kind;
        bool plain;
        bool extended;
        CRect box;
    } cases[] = {
        {0, false, false, {}},
        {1, false, false, {}},
        {2, true, true, {44, 44, 55, 55}},  // circle of radius 6, outline 3 wide
        {3, true, true, {44, 44, 55, 55}},
        {4, true, true, {38, 44, 53, 56}},   // tip E + (3, 0), base E + (-12, +-6)
        {5, false, true, {31, 31, 51, 51}},  // square of side 18 above the line, behind E
        {6, false, true, {29, 46, 44, 54}},  // tip 6 before E, base 21 before, 4 to each side
        {7, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DrawCanvas plain(100, 100), extended(100, 100);
        // DrawLineEnd takes the end point first and the point the line comes from second, and
        // DrawLineEndEx takes them the other way round; both calls describe an end at (50, 50)
        // reached from (10, 50).
        s.DrawLineEnd(plain.dc(), 1.0, 50, 50, 10, 50, c.kind, kRed, 3);
        s.DrawLineEndEx(extended.dc(), 1.0, 10, 50, 50, 50, c.kind, kRed, 3);
        EXPECT_EQ(!Blank(plain, 100, 100), c.plain);
        EXPECT_EQ(!Blank(extended, 100, 100), c.extended);
        // Rows without extended ink are skipped, since InkBox would return its inverted empty box.
        if (!c.extended) continue;
        const CRect box = InkBox(extended, 100, 100);
        // Kinds 2, 3 and 5 are drawn with a pen, so each edge may land one pixel off; the
        // arrowheads must match exactly.
        if (c.kind == 2 || c.kind == 3 || c.kind == 5) {
            // Pen edges may round by a pixel.
            EXPECT_NEAR(box.left, c.box.left, 1);
            EXPECT_NEAR(box.top, c.box.top, 1);
            EXPECT_NEAR(box.right, c.box.right, 1);
            EXPECT_NEAR(box.bottom, c.box.bottom, 1);
        } else {
            EXPECT_EQ(box, c.box);
        }
        if (c.kind == 2) {
            EXPECT_EQ(extended.Pixel(50, 50), kWhite) << "hollow";
        }
        if (c.kind == 3) {
            EXPECT_EQ(extended.Pixel(50, 50), kRed) << "filled";
        }
        if (c.kind == 4) {
            // Only kind 4 is drawn by both forms, and it must give the same number of red pixels
            // in both.
            EXPECT_EQ(plain.Count(kRed), extended.Count(kRed)) << "both forms draw the same arrowhead";
        }
    }
}

TEST(PresetShape, PolygonsTakeTheStylesAndGiveTheDeviceContextBack) {
    ShapeWorld world;
    PolygonShape s(world.document());
    const POINT square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    DrawCanvas canvas(60, 60);
    HDC hdc = canvas.dc()->GetSafeHdc();
    // ALTERNATE is set in advance so the test can see whether the helpers put the fill mode back.
    SetPolyFillMode(hdc, ALTERNATE);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, green);
    // The current pen is recorded so the check below can show it was selected back.
    HGDIOBJ pen = GetCurrentObject(hdc, OBJ_PEN);

    // A fill style the brush selector does not know fills with the brush the context has.
    s.FillPolygon(canvas.dc(), 1.0, 2, kRed, 1500, kBlack, square, 4);
    EXPECT_EQ(canvas.Pixel(30, 30), RGB(0, 255, 0));
    // The left edge at x = 10 takes kRed, while the inside keeps the green brush.
    EXPECT_EQ(canvas.Pixel(10, 30), kRed);
    EXPECT_EQ(GetPolyFillMode(hdc), ALTERNATE);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), green);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), pen);

    s.FillTriangle(canvas.dc(), 1.0, RGB(0, 0, 255), square, 3);
    EXPECT_EQ(canvas.Pixel(40, 15), RGB(0, 0, 255));
    // (15, 40) lies below the diagonal from (10, 10) to (50, 50), outside the triangle made of the
    // first three corners, so it keeps the green of the square fill.
    EXPECT_EQ(canvas.Pixel(15, 40), RGB(0, 255, 0)) << "the third corner closes the triangle";

    // A closed path added inside an open path; the fill mode comes back.
    canvas.Fill(kWhite);
    CPointList list;
    for (const POINT& p : square) list.Add(p.x, p.y);
    // AddClosedPath goes inside a path the caller has opened, and the caller closes and fills it.
    BeginPath(hdc);
    s.AddClosedPath(canvas.dc(), 1.0, &list);
    EndPath(hdc);
    EXPECT_EQ(GetPolyFillMode(hdc), ALTERNATE);
    FillPath(hdc);
    EXPECT_EQ(canvas.Pixel(30, 30), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(55, 55), kWhite);

    canvas.Fill(kWhite);
    // A dot of size 4 around (30, 30) is expected to span about 26 to 34; the ±2 allows for
    // rounding at the pen edges.
    s.DrawDot(canvas.dc(), 30, 30, kRed, 4);
    const CRect dot = InkBox(canvas, 60, 60);
    EXPECT_NEAR(dot.left, 26, 2);
    EXPECT_NEAR(dot.right, 34, 2);
    EXPECT_EQ(canvas.Pixel(30, 30), kRed);

    // The brush is deselected before it is deleted so the context never holds a deleted object.
    SelectObject(hdc, oldBrush);
    DeleteObject(green);
}

// Every label lies outside the figure, nearest to its own vertex, whichever way round the
// vertices go.
TEST(PresetShape, VertexLabelsLieOutsideTheirVertex) {
    ShapeWorld world;
    PolygonShape s(world.document());
    struct Case {
        const char* name;
        std::vector<POINT> pts;
    } cases[] = {
        {"triangle counter-clockwise", {{100, 60}, {60, 160}, {170, 150}}},
        {"triangle clockwise", {{100, 60}, {170, 150}, {60, 160}}},
        {"quadrilateral clockwise", {{60, 60}, {170, 70}, {160, 160}, {70, 150}}},
        {"quadrilateral counter-clockwise", {{60, 60}, {70, 150}, {160, 160}, {170, 70}}},
    };
    for (const Case& c : cases) {
        // The figure region is built from the same vertices, so label pixels can be tested for
        // lying inside it.
        HRGN figure = CreatePolygonRgn(c.pts.data(), (int)c.pts.size(), WINDING);
        for (size_t i = 0; i < c.pts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.name << " label " << i);
            // All labels are cleared and only label i is set, so every ink pixel belongs to that
            // one label.
            for (CString& label : s.labels) label.Empty();
            s.labels[i] = L"W";
            DrawCanvas canvas(240, 240);
            const std::vector<POINT>& p = c.pts;
            if (p.size() == 3)
                s.DrawTriangleLabels(canvas.dc(), 1.0, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, kRed);
            else
                s.DrawQuadLabels(canvas.dc(), 1.0, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y,
                                 kRed);
            // sx, sy and n add up the ink pixels to give their centroid; inside counts those
            // within the figure.
            long sx = 0, sy = 0, n = 0, inside = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 240; ++x)
                    if (canvas.Pixel(x, y) != kWhite) {
                        sx += x;
                        sy += y;
                        ++n;
                        inside += PtInRegion(figure, x, y) ? 1 : 0;
                    }
            ASSERT_GT(n, 0);
            EXPECT_EQ(inside, 0);
            const POINT centre{sx / n, sy / n};
            size_t nearest = 0;
            // The vertex with the smallest squared distance to the centroid must be vertex i,
            // whichever way round the points go.
            for (size_t k = 1; k < p.size(); ++k)
                if (PointDistance2(centre, p[k]) < PointDistance2(centre, p[nearest])) nearest = k;
            EXPECT_EQ(nearest, i);
        }
        DeleteObject(figure);
    }
    // Empty texts draw nothing.
    for (CString& label : s.labels) label.Empty();
    DrawCanvas canvas(240, 240);
    s.DrawTriangleLabels(canvas.dc(), 1.0, 100, 60, 60, 160, 170, 150, kRed);
    s.DrawRayLabel(canvas.dc(), 10, 10, 50, 50, 1.0, CString(), kRed);
    EXPECT_TRUE(Blank(canvas, 240, 240));
}

// At 96 pixels per inch a 96-pixel segment is 25.4 mm: 26 ticks, long at 0, 10 and 20,
// medium at 5, 15 and 25, short between.
TEST(PresetShape, RulerStripShowsMillimetreTicksAndTheLength) {
    ShapeWorld world;
    world.rulerOn = true;
    PolygonShape s(world.document());
    DrawCanvas canvas(260, 200);
    // The millimetre arithmetic below holds only at 96 pixels per inch, so a different DPI ends
    // the test here.
    ASSERT_EQ(canvas.dc()->GetDeviceCaps(LOGPIXELSX), 96);
    s.DrawDimension(canvas.dc(), 1.0, 50, 100, 146, 100, 0);

    // Counts black pixels in columns 50 to 146 of one row, which covers the 96-pixel segment and
    // its end tick.
    auto blackInRow = [&](int y) { return canvas.Count(kBlack, 50, y, 147, y + 1); };
    EXPECT_EQ(blackInRow(102), 26) << "every tick is at least 3 long";
    EXPECT_EQ(blackInRow(104), 6) << "0, 5, 10, 15, 20, 25";
    EXPECT_EQ(blackInRow(106), 3) << "0, 10, 20";
    EXPECT_EQ(blackInRow(108), 1) << "only the strip's left edge";
    // At 96 / 25.4 ≈ 3.78 pixels per millimetre, the 5 mm ticks fall at 50 + 18.9, 37.8, 56.7,
    // 75.6 and 94.5, which truncate to 68, 87, 106, 125 and 144.
    for (int x : {50, 68, 87, 106, 125, 144}) EXPECT_EQ(canvas.Pixel(x, 104), kBlack) << x;
    EXPECT_EQ(canvas.Pixel(100, 115), (COLORREF)0xFFF1D6) << "the strip lies below the segment";
    EXPECT_EQ(canvas.Pixel(100, 95), kWhite);
    // The second argument is pixels per millimetre, 96 / 25.4; dividing 96 pixels by it gives
    // 25.4.
    EXPECT_EQ(CPresetShape::LengthText(96, 96 * 0.03937007874015748), CString(L"25.4"));
    EXPECT_GT(canvas.Count(kTextBlue, 186, 95, 260, 125), 0) << "the length after the strip's far end";
    EXPECT_EQ(canvas.Count(kTextRed), 0) << "no angles without the flag";

    DrawCanvas withAngles(260, 200);
    s.DrawDimension(withAngles.dc(), 1.0, 50, 100, 146, 100, 1);
    EXPECT_GT(withAngles.Count(kTextRed), 0);
    EXPECT_EQ(CPresetShape::DirectionText(50, 100, 146, 100), CString(L"0.0; 180.0"));
}

TEST(PresetShape, MeasuringMarksNeedTheRulerAndSizeMarksAVertexDrag) {
    // Each mark is drawn under three states and must appear only when the ruler is on and, for
    // marks that need one, a vertex is being dragged.
    ShapeWorld world;
    PolygonShape s(world.document());
    CPointList box;
    box.Add(60, 60);
    box.Add(160, 120);
    struct Mark {
        const char* name;
        bool needsVertex;
        std::function<void(CDC*)> draw;
    } marks[] = {
        {"dimension", false, [&](CDC* dc) { s.DrawDimension(dc, 1.0, 40, 100, 150, 100, 1); }},
        {"directions", false, [&](CDC* dc) { s.DrawDimension2(dc, 40, 100, 150, 100); }},
        {"angle", false, [&](CDC* dc) { s.DrawAngleMark(dc, 150, 150, 100, 100, 150, 50); }},
        {"size", true, [&](CDC* dc) { s.DrawSizeMarks(dc, 1.0, &box); }},
        {"triangle", true, [&](CDC* dc) { s.DrawTriangleMarks(dc, 1.0, 100, 60, 60, 160, 170, 150); }},
    };
    struct State {
        bool ruler;
        BYTE vertexHit;
    } states[] = {{false, 1}, {true, 0}, {true, 1}};
    for (const Mark& m : marks) {
        for (const State& st : states) {
            world.rulerOn = st.ruler;
            s.vertexHit = st.vertexHit;
            DrawCanvas canvas(260, 260);
            m.draw(canvas.dc());
            // With ruler off and vertexHit 1, nothing draws; with ruler on and vertexHit 0, only
            // the marks that do not need a vertex draw.
            const bool expected = st.ruler && (st.vertexHit || !m.needsVertex);
            EXPECT_EQ(!Blank(canvas, 260, 260), expected)
                << m.name << " ruler " << st.ruler << " vertex " << (int)st.vertexHit;
        }
    }
}
