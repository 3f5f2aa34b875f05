/*
 * Checks the board element base class through its visible results: default fields and generated
 * ids, layer stepping between 0 and 14, rectangles kept with signed extents, the caption frame and
 * how it adds to the bounds, caption drawing on a white canvas, the archive record in each record
 * mode, and mouse tracking of handles and moves against the page. Drawing tests paint on a
 * DrawCanvas and count or probe pixels. Archive tests write with StoredBytes, compare against a
 * RecordBuilder layout and read back with LoadFromBytes. BoardWorld supplies the document, page
 * and edit state, and BoardMode and ShiftDown set global switches for one scope.
 */
#include <gtest/gtest.h>

#include <functional>

#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/PointList.h"
#include "control/base/TextContext.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/BoardTestWorld.h"

namespace {

// Accepts only the 36-character id form, with hyphens at 8, 13, 18 and 23 and a hex digit
// everywhere else, so tests can check generated ids without knowing their value.
bool IsIdText(const CString& s) {
    if (s.GetLength() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? s[i] != L'-' : !iswxdigit(s[i])) return false;
    }
    return true;
}

}  // namespace

TEST(BoardElement, DefaultsLayersAndRectangles) {
    // Two elements with no document or parent are enough to show that each construction generates
    // its own id.
    CBoardElement a(nullptr, nullptr), b(nullptr, nullptr);
    EXPECT_EQ(a.layer, 7);
    EXPECT_EQ(a.GetRect(), CRect(0, 0, 1, 1));
    EXPECT_EQ(a.wrap, 0);
    EXPECT_EQ(a.attrNumber1, 4);
    EXPECT_EQ(a.attrNumber2, 1000);
    EXPECT_TRUE(IsIdText(a.id));
    EXPECT_NE(a.id, b.id);

    // Each row gives a starting layer, a member operation and the layer expected afterwards, so
    // one loop drives Raise, Lower, ToTop and ToBottom. The rows show Raise stopping at 14, Lower
    // stopping at 0, and ToTop and ToBottom jumping straight to those ends.
    struct Case {
        BYTE layer;
        void (CBoardElement::*op)();
        BYTE after;
    } cases[] = {
        {14, &CBoardElement::Raise, 14}, {13, &CBoardElement::Raise, 14}, {0, &CBoardElement::Lower, 0},
        {1, &CBoardElement::Lower, 0},   {5, &CBoardElement::ToTop, 14},  {5, &CBoardElement::ToBottom, 0},
    };
    for (const Case& c : cases) {
        a.layer = c.layer;
        (a.*c.op)();
        EXPECT_EQ(a.layer, c.after) << (int)c.layer;
    }
    // At layer 14 neither CanRaise nor IsNotTop holds, and at layer 0 CanLower is false, which
    // matches the limits the table shows.
    a.layer = 14;
    EXPECT_FALSE(a.CanRaise());
    EXPECT_FALSE(a.IsNotTop());
    a.layer = 0;
    EXPECT_FALSE(a.CanLower());

    // SetRect takes corner coordinates, not a size, and keeps them unsorted: right 300 less than
    // left 500 gives cx = 300 - 500 = -200, and GetRect returns the same corners.
    a.SetRect(500, 100, 300, 400);
    EXPECT_EQ(a.cx, -200);
    EXPECT_EQ(a.GetRect(), CRect(500, 100, 300, 400));
}

TEST(BoardElement, CaptionFrameFollowsTheCaptionAndCountsIntoTheBounds) {
    BoardWorld world;
    CBoardElement e(world.document(), nullptr);
    e.SetRect(1000, 2000, 4000, 3000);
    e.SetCaption(L"Label", 0);
    ASSERT_NE(e.GetCaptionFrame(), nullptr);
    EXPECT_GT(e.GetCaptionHeight(), 0);
    CRect bounds;
    e.GetBoundRect(bounds);
    // The caption frame lies below the element, so only the bottom grows: 3000 plus the caption
    // height, with left, top and right unchanged.
    EXPECT_EQ(bounds, CRect(1000, 2000, 4000, 3000 + e.GetCaptionHeight()));

    CLabelFrame* frame = e.GetCaptionFrame();
    e.SetCaption(L"Label", 0);
    EXPECT_EQ(e.GetCaptionFrame(), frame) << "the same text in mode 0 keeps the frame";
    // An empty caption drops the frame and its height, and the bounds shrink back to the element's
    // own bottom of 3000.
    e.SetCaption(L"", 0);
    EXPECT_EQ(e.GetCaptionFrame(), nullptr);
    EXPECT_EQ(e.GetCaptionHeight(), 0);
    e.GetBoundRect(bounds);
    EXPECT_EQ(bounds.bottom, 3000);
}

// The caption is drawn below the element, from its bottom edge, moved by the offsets.
TEST(BoardElement, CaptionIsDrawnBelowTheElement) {
    BoardWorld world;
    CBoardElement e(world.document(), nullptr);
    e.SetRect(1440, 1440, 4320, 2160);  // pixels (96, 96) - (288, 144) at 96 per inch
    DrawCanvas plain(400, 300);
    {
        CTextContext tc(world.document(), plain.dc());
        // Zoom 1.0 with offsets (10, 20) places the element's bottom edge at pixel row 144 + 20 =
        // 164.
        e.Draw(plain.dc(), 1.0, 10, 20, 0, &tc);
    }
    EXPECT_EQ(plain.Count(RGB(255, 255, 255)), 400 * 300) << "no caption, nothing drawn";

    e.SetCaption(L"WWWW", 0);
    DrawCanvas canvas(400, 300);
    {
        CTextContext tc(world.document(), canvas.dc());
        e.Draw(canvas.dc(), 1.0, 10, 20, 0, &tc);
    }
    // Rows 164 to 300 hold 400 * 136 pixels, and subtracting the white ones leaves the caption's
    // ink in that band.
    const int inkBelow = 400 * 136 - canvas.Count(RGB(255, 255, 255), 0, 164, 400, 300);
    const int inkAll = 400 * 300 - canvas.Count(RGB(255, 255, 255));
    EXPECT_GT(inkBelow, 0);
    // Equal totals mean every changed pixel lies at or below row 164, with none above the
    // element's bottom.
    EXPECT_EQ(inkAll, inkBelow) << "nothing above the element's bottom edge (144 + 20)";
    // Columns 0 to 106 lie left of the element's drawn left edge, 96 + 10, so finding no ink there
    // shows the text is not drawn from the page edge.
    const int inkLeft = 106 * 136 - canvas.Count(RGB(255, 255, 255), 0, 164, 106, 300);
    EXPECT_EQ(inkLeft, 0) << "centred under the element, which starts at 96 + 10";
}

// The base record in every record mode: exact layout, and what each mode keeps.
TEST(BoardElement, BaseRecordByMode) {
    BoardWorld world;
    CBoardElement e(world.document(), nullptr);
    // A short id that is not in the generated form lets clipboard mode's newly generated id be
    // told apart from the stored one.
    e.id = L"0123";
    e.wrap = 2;
    e.layer = 9;
    e.SetRect(10, 20, 110, 220);
    e.attrCode1 = 1;
    e.attrText1 = L"t1";
    e.attrCode2 = 7;
    e.attrText2 = L"t2";
    e.attrNumber1 = 5;
    e.attrNumber2 = 900;
    e.selected = 1;
    e.snapshotValue = 77;
    e.SetCaption(L"cap", 0);

    // The record starts the same in every mode: the id string, wrap and layer as bytes, x and y,
    // then width and height (110 - 10 = 100, 220 - 20 = 200), the two code and text pairs, the two
    // numbers and the caption text.
    auto common = [] {
        RecordBuilder r;
        r.str(L"0123").u8(2).u8(9).i32(10).i32(20).i32(100).i32(200);
        r.i16(1).str(L"t1").i16(7).str(L"t2").i32(5).i32(900).str(L"cap");
        return r;
    };
    // Only the tail differs: document mode writes 16 zero bytes, snapshot mode writes the selected
    // flag and snapshotValue, and clipboard mode writes nothing more.
    struct Case {
        int mode;
        Bytes trailer;
    } cases[] = {
        {kRecordModeDocument, Bytes(16, 0)},
        {kRecordModeSnapshot, RecordBuilder().u8(1).i32(77).bytes},
        {kRecordModeClipboard, Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Bytes stored = StoredBytes([&](CArchive& ar) { e.Store(ar, c.mode); });
        EXPECT_EQ(stored, common().append(c.trailer).bytes);

        CBoardElement back(world.document(), nullptr);
        // LoadFromBytes returns the bytes consumed, so equality with the stored size shows the
        // reader takes exactly what the writer wrote.
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { back.Load(ar, c.mode); }), stored.size());
        EXPECT_EQ(back.GetRect(), e.GetRect());
        EXPECT_EQ(back.wrap, 2);
        EXPECT_EQ(back.layer, 9);
        EXPECT_EQ(back.attrText2, CString(L"t2"));
        EXPECT_EQ(back.GetCaption(), CString(L"cap"));
        EXPECT_NE(back.GetCaptionFrame(), nullptr);
        // The selected flag and snapshot value come back only in snapshot mode, and are zero after
        // the other modes.
        EXPECT_EQ(back.selected, c.mode == kRecordModeSnapshot ? 1 : 0);
        EXPECT_EQ(back.snapshotValue, c.mode == kRecordModeSnapshot ? 77 : 0);
        // Clipboard mode gives the copy a freshly generated id, while the other modes keep the
        // stored "0123".
        if (c.mode == kRecordModeClipboard)
            EXPECT_TRUE(IsIdText(back.id));
        else
            EXPECT_EQ(back.id, CString(L"0123"));
    }

    // A self-contained copy carries the caption frame's record, and the reader takes
    // exactly that record back into the frame.
    Bytes five = StoredBytes([&](CArchive& ar) { e.Store(ar, kRecordModeSelfContained); });
    // The self-contained record is longer than the shared part because the caption frame's own
    // record follows it.
    EXPECT_GT(five.size(), common().bytes.size());
    CBoardElement back(world.document(), nullptr);
    EXPECT_EQ(LoadFromBytes(five, [&](CArchive& ar) { back.Load(ar, kRecordModeSelfContained); }), five.size());
    ASSERT_NE(back.GetCaptionFrame(), nullptr);
    EXPECT_EQ(back.GetCaptionFrame()->GetCount(), e.GetCaptionFrame()->GetCount());
    // Storing the reloaded element again gives the same size, so the frame's record survives one
    // round trip.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { back.Store(ar, kRecordModeSelfContained); }).size(), five.size());
}

// Media handles keep 200 twips; Shift keeps the natural proportions at the bottom-right.
TEST(BoardElementTracking, MediaHandlesAndProportions) {
    // A 20000-twip page keeps the page edge out of the way of these handle drags.
    BoardWorld world(CRect(0, 0, 20000, 20000));
    TestBox video(world.document(), &world.list, CRect(1000, 1000, 2000, 2000), 7);
    const UINT32 bottomRight = hit::kVideoGroup | hit::kMediaBottomRight;

    // The rows run on the same box one after another. A point 150 twips from the opposite edge is
    // under 200, so that side keeps its size. At 201 twips the drag is taken. The third row starts
    // from (1000, 1000, 1201, 2500): x 3000 is taken, but y 1100 is only 100 below the top, so the
    // bottom stays at 2500.
    struct Case {
        int px, py;
        CRect want;
    } cases[] = {
        {1150, 2500, CRect(1000, 1000, 2000, 2500)},  // 150 right of the left edge: width kept
        {1201, 2500, CRect(1000, 1000, 1201, 2500)},  // 201: taken
        {3000, 1100, CRect(1000, 1000, 3000, 2500)},  // 100 below the top: height kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(video.Track(c.px, c.py, bottomRight), 1);
        EXPECT_EQ(video.GetRect(), c.want) << c.px << "," << c.py;
    }

    // The top-left handle of a chart: each axis on its own.
    TestBox chart(world.document(), &world.list, CRect(1000, 1000, 2000, 2000), 8, hit::kChartGroup | 1);
    // For the chart's top-left handle, each axis is checked alone. At (1900, 500), x is 100 from
    // the right edge 2000, so left stays at 1000 while top moves to 500. At (700, 1900), y is 100
    // from the bottom, so top stays at 500 while left moves to 700.
    chart.Track(1900, 500, hit::kChartGroup | hit::kMediaTopLeft);
    EXPECT_EQ(chart.GetRect(), CRect(1000, 500, 2000, 2000));
    chart.Track(700, 1900, hit::kChartGroup | hit::kMediaTopLeft);
    EXPECT_EQ(chart.GetRect(), CRect(700, 500, 2000, 2000));

    TestBox picture(world.document(), &world.list, CRect(0, 0, 400, 200), 7);
    picture.natural = CSize(400, 200);
    ShiftDown shift;
    // The natural size is 400 x 200, a 2:1 ratio, and with Shift the smaller size in that ratio
    // wins. Dragging to 1000 x 1000 gives 1000 x 500, and dragging to 1000 x 300 gives 600 x 300.
    struct Proportion {
        int w, h;
        CSize want;
    } proportions[] = {
        {1000, 1000, CSize(1000, 500)},
        {1000, 300, CSize(600, 300)},
    };
    for (const Proportion& p : proportions) {
        // The picture is reset before each row because Track changes it in place.
        picture.SetRect(0, 0, 400, 200);
        picture.Track(p.w, p.h, bottomRight);
        CSize size;
        picture.GetSize(size);
        EXPECT_EQ(size, p.want) << p.w << "x" << p.h;
    }
    // The top-left handle ignores Shift.
    picture.SetRect(1000, 1000, 1400, 1200);
    picture.Track(0, 900, hit::kVideoGroup | hit::kMediaTopLeft);
    EXPECT_EQ(picture.GetRect(), CRect(0, 900, 1400, 1200));
}

TEST(BoardElementTracking, MovesStayInsideThePage) {
    BoardWorld world(CRect(0, 0, 10000, 8000));
    TestBox box(world.document(), &world.list, CRect(1000, 1000, 3000, 2000), 7);
    const UINT32 body = hit::kVideoGroup | hit::kMediaBody;

    // A body move shifts the box by the mouse's change since dragPoint. From (1500, 1500) to
    // (-2000, 1600) that change is (-3500, +100). Left would be -2500, so it is held at 0 and the
    // 2000 width kept, while y simply moves by 100. dragPoint takes the raw mouse point, not the
    // held one.
    world.state.dragPoint = CPoint(1500, 1500);
    box.Track(-2000, 1600, body);  // would pass the left edge
    EXPECT_EQ(box.GetRect(), CRect(0, 1100, 2000, 2100));
    EXPECT_EQ(world.state.dragPoint, CPoint(-2000, 1600));

    // Wider than the page: aligned with its left edge.
    TestBox wide(world.document(), &world.list, CRect(500, 0, 12500, 1000), 7);
    world.state.dragPoint = CPoint(0, 0);
    wide.Track(300, 0, body);
    EXPECT_EQ(wide.GetRect().left, 0);

    // ClampPoint holds each coordinate to the page on its own, 0 to 10000 across and 0 to 8000
    // down, and leaves points inside unchanged.
    struct Case {
        int px, py;
        CPoint want;
    } clamps[] = {
        {-5, 20, {0, 20}},
        {10500, -3, {10000, 0}},
        {500, 9000, {500, 8000}},
        {700, 700, {700, 700}},
    };
    for (const Case& c : clamps) {
        CPoint p;
        box.ClampPoint(p, c.px, c.py);
        EXPECT_EQ(p, c.want);
    }

    // Pictures, shapes and text boxes move through TrackMove with their own bounds.
    world.state.dragPoint = CPoint(0, 0);
    box.SetRect(1000, 1000, 3000, 2000);
    // TrackMove keeps the given bounds, not the box, inside the page. The bounds are 1500 tall, so
    // their top stops at 8000 - 1500 = 6500. The box's top starts level with the bounds' top, so
    // it also lands at 6500 and ends at 7500.
    box.TrackMove(0, 99999, hit::kShapeBody, CRect(1000, 1000, 3000, 2500));
    EXPECT_EQ(box.GetRect(), CRect(1000, 6500, 3000, 7500));
    box.TrackMove(100, 100, hit::kTableGrip, box.GetRect());
    EXPECT_EQ(box.GetRect(), CRect(1000, 6500, 3000, 7500)) << "other codes do nothing";
}

// Handle squares are 180 twips in board mode and 120 otherwise: 12 and 8 pixels at 96
// pixels per inch. The corner button exists only in board mode.
TEST(BoardElementHandles, HandleSizeAndCornerButtonFollowBoardMode) {
    BoardWorld world;
    CComponentElement group(world.document(), &world.list);
    group.SetRect(1500, 1500, 3000, 3000);
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        int board;
        int side;
    } cases[] = {{1, 12}, {0, 8}};
    for (const Case& c : cases) {
        BoardMode mode(c.board);
        DrawCanvas canvas(100, 100);
        // Only columns left of 65 are counted so that one handle square is measured alone: 4 * 11
        // = 44 pixels in board mode and 4 * 7 = 28 otherwise.
        group.DrawCornerHandles(canvas.dc(), 1.0, 0, 0, 750, 750, 1200, 750);
        // A hollow square: its outline of side s holds 4 (s - 1) pixels.
        EXPECT_EQ(canvas.Count(red, 0, 0, 65, 100), 4 * (c.side - 1)) << c.board;

        DrawCanvas button(300, 300);
        group.DrawCornerButton(button.dc(), 1.0, 0, 0);
        // Any non-white pixel counts as a drawn button, and there should be one only in board
        // mode.
        EXPECT_EQ(button.Count(RGB(255, 255, 255)) < 300 * 300, c.board == 1);

        UINT32 code = 0;
        // The corner hit code and the group come back only while board mode is on. Otherwise the
        // same point finds nothing.
        CDocElement* found = group.HitTest(3000, 1500, code);  // the top-right corner
        EXPECT_EQ(code, c.board ? hit::kShapeCorner : hit::kNone);
        EXPECT_EQ(found, c.board ? &group : nullptr);
    }
}

// The rubber band's tracker: a solid outline on the bounding box of the points, a hatched
// band with the eight resize handles outside it, nothing inside and nothing farther out.
TEST(BoardElement, TrackingRectangleAroundThePoints) {
    CBoardElement band(nullptr, nullptr);
    CPointList points;
    points.Add(50, 40);
    points.Add(20, 10);
    points.Add(35, 25);
    DrawCanvas canvas(80, 60);
    // The outline is placed from the points' bounding box, (20, 10) - (50, 40), whatever order the
    // points were added in.
    band.DrawTracking(canvas.dc(), 1.0, &points);
    const COLORREF black = RGB(0, 0, 0);
    // The outline runs on (20, 10) - (50, 40).
    for (CPoint p : {CPoint(20, 10), CPoint(50, 10), CPoint(20, 40), CPoint(50, 40), CPoint(35, 10), CPoint(20, 25)})
        EXPECT_EQ(canvas.Pixel(p.x, p.y), black) << p.x << "," << p.y;
    EXPECT_EQ(canvas.Count(black, 21, 11, 50, 40), 0) << "inside stays untouched";
    // Corner and side handles are solid.
    for (CPoint p : {CPoint(17, 7), CPoint(53, 7), CPoint(17, 43), CPoint(53, 43), CPoint(35, 7), CPoint(17, 25),
                     CPoint(53, 25), CPoint(35, 43)})
        EXPECT_EQ(canvas.Pixel(p.x, p.y), black) << p.x << "," << p.y;
    // The band between the handles is hatched: some pixels drawn, not all.
    int band1 = canvas.Count(black, 22, 6, 32, 10);
    EXPECT_GT(band1, 0);
    EXPECT_LT(band1, 40);
    const int drawn = canvas.Count(black);
    // Every black pixel lies within (16, 6) - (55, 45), the outline plus the handles that stick
    // out 3 pixels beyond it.
    EXPECT_EQ(canvas.Count(black, 16, 6, 55, 45), drawn) << "nothing beyond the band";

    DrawCanvas untouched(10, 10);
    CPointList none;
    // An empty point list draws nothing, and all 100 pixels stay white.
    band.DrawTracking(untouched.dc(), 1.0, &none);
    EXPECT_EQ(untouched.Count(RGB(255, 255, 255)), 100);
}

// The handle routines draw in the element's own frame: the device origin is the element's
// origin (placed at pixel (50, 50) here); 720 twips are 48 pixels, handles +-4 pixels.
TEST(BoardElementHandles, RotationShadowBlueAndVertexHandles) {
    // Board mode is turned off so the handle sizes are the non-board ones.
    BoardMode mode(0);
    CBoardElement e(nullptr, nullptr);
    const COLORREF handle = RGB(0x0F, 0xCF, 0xFF), handle2 = RGB(0x40, 0x80, 0x80), blue = RGB(0, 0, 255),
                   red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    struct Case {
        const char* name;
        std::function<void(CDC*)> draw;
        std::vector<std::pair<CPoint, COLORREF>> pixels;
    } cases[] = {
        {"rotation handle: a line from the origin and a filled circle",
         [&](CDC* dc) { e.DrawHandle(dc, 1.0, 0, 0, 720, 0); },
         {{{74, 50}, handle}, {{98, 50}, handle}, {{101, 50}, handle}, {{98, 47}, handle}, {{74, 60}, white}}},
        {"second handle: to (-dx, -dy), then on to the point moved back",
         [&](CDC* dc) { e.DrawHandle2(dc, 1.0, 0, 0, 720, 720, -720, 0); },
         {{{74, 50}, handle2}, {{122, 74}, handle2}, {{146, 98}, handle2}, {{149, 98}, handle2}, {{74, 74}, white}}},
        {"blue handle",
         [&](CDC* dc) { e.DrawBlueHandle(dc, 1.0, 720, 720); },
         {{{98, 98}, blue}, {{101, 98}, blue}, {{50, 50}, white}}},
        {"vertex handles from the first index",
         [&](CDC* dc) {
             CPointList points;
             points.Add(0, 0);
             points.Add(720, 720);
             points.Add(1440, 0);
             // Starting at index 1 skips the first point at the origin, so (46, 50) and (50, 46)
             // stay white. The second point, at 720 twips, lands on pixel 98, and its hollow
             // square shows edges at 94 while its centre stays white. The third point, at 1440
             // twips, lands on x 146, and its left edge is at 142.
             e.DrawVertexHandles(dc, 1.0, 0, 0, &points, 1);
         },
         {{{94, 98}, red}, {{98, 94}, red}, {{98, 98}, white}, {{142, 50}, red}, {{46, 50}, white}, {{50, 46}, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(200, 200);
        // Moving the viewport origin to (50, 50) makes the element's origin pixel (50, 50). It is
        // reset before the pixels are read.
        SetViewportOrgEx(canvas.dc()->GetSafeHdc(), 50, 50, nullptr);
        c.draw(canvas.dc());
        SetViewportOrgEx(canvas.dc()->GetSafeHdc(), 0, 0, nullptr);
        for (const auto& [p, colour] : c.pixels)
            EXPECT_EQ(canvas.Pixel(p.x, p.y), colour) << p.x << "," << p.y << " " << std::hex << canvas.Pixel(p.x, p.y);
    }
}
