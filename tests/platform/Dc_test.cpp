/*
 * Exercises the CDC wrapper and its GDI object wrappers against real GDI. Each test draws into
 * small DibCanvas bitmaps through a CDC and reads the pixels back with At, Is and CountOther, then
 * compares them with colours worked out by hand. Selection tests check which wrapper pointer
 * SelectObject hands back and which stock handle that wrapper holds. Handle-map tests follow
 * temporary and permanent wrappers across AfxDeleteTempMaps. Later tests open DCs on a pop-up
 * window and on the screen, and the last checks that device capabilities come from whichever HDC
 * the CDC holds at the time.
 */
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/HandleMap.h"
#include "tests/platform/DibCanvas.h"
#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
// Differs from white by one in each channel, so it shows whether a colour survived exactly rather
// than being rounded or left unpainted.
const COLORREF kNearWhite = RGB(254, 254, 254);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 128, 0);

TEST(DcTest, FillSolidRectPaintsExactlyTheRectangleAndLeavesTheBackgroundColour) {
    struct Case {
        RECT r;
        COLORREF fill, ground;
    };
    const Case cases[] = {
        {{2, 3, 7, 9}, kNearWhite, kWhite},  // 24 bits keep the two apart
        {{0, 0, 1, 1}, kWhite, kNearWhite},
        {{5, 5, 5, 9}, kRed, kWhite},  // empty: nothing painted
        {{-4, -4, 30, 30}, RGB(1, 2, 3), kWhite},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(12, 12, c.ground);
        // The fill is expected to stay as the DC's background colour, which the next check reads
        // back with GetBkColor.
        canvas.dc.FillSolidRect(&c.r, c.fill);
        EXPECT_TRUE(canvas.Is(c.r, c.fill, c.ground)) << c.r.left << "," << c.r.top;
        EXPECT_EQ(canvas.dc.GetBkColor(), c.fill);
    }
    DibCanvas canvas(12, 12);
    // The four-number form takes a width and height, not a right and bottom: x 1, y 2, cx 3, cy 4
    // covers RECT{1, 2, 4, 6}.
    canvas.dc.FillSolidRect(1, 2, 3, 4, kBlue);
    EXPECT_TRUE(canvas.Is(RECT{1, 2, 4, 6}, kBlue, kWhite));
}

TEST(DcTest, OnePixelPenLinesLeaveTheirEndPointUnpainted) {
    struct Case {
        POINT from, to;
        RECT painted;
    };
    // The expected rectangles include the start point and drop the end point, whichever way the
    // line runs: from (10, 7) back to (3, 7) paints x 10 down to 4, so RECT{4, 7, 11, 8}.
    const Case cases[] = {
        {{2, 5}, {10, 5}, {2, 5, 10, 6}},
        {{4, 1}, {4, 8}, {4, 1, 5, 8}},
        {{10, 7}, {3, 7}, {4, 7, 11, 8}},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(12, 12);
        CPen pen(PS_SOLID, 1, kRed);
        CPen* old = canvas.dc.SelectObject(&pen);
        // MoveTo answers the previous current position, which is (0, 0) on a fresh DC.
        CPoint before = canvas.dc.MoveTo(c.from);
        EXPECT_EQ(before, CPoint(0, 0));
        EXPECT_TRUE(canvas.dc.LineTo(c.to));
        // LineTo leaves the current position at the end point, even though that pixel is not
        // painted.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.to));
        canvas.dc.SelectObject(old);
        EXPECT_TRUE(canvas.Is(c.painted, kRed, kWhite)) << c.from.x << "," << c.from.y;
    }
}

TEST(DcTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    DibCanvas canvas(12, 12);
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kNearWhite);
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    EXPECT_TRUE(canvas.dc.Rectangle(2, 3, 8, 10));
    canvas.dc.SelectObject(oldBrush);
    canvas.dc.SelectObject(oldPen);
    // The one-pixel pen takes the outer ring of x 2..7 and y 3..9, so only x 3..6 and y 4..8 show
    // the brush.
    EXPECT_EQ(canvas.CountOther(RECT{3, 4, 7, 9}, kNearWhite), 0);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(canvas.At(x, 3), kBlue) << x;
        EXPECT_EQ(canvas.At(x, 9), kBlue) << x;
    }
    for (int y = 3; y < 10; ++y) {
        EXPECT_EQ(canvas.At(2, y), kBlue) << y;
        EXPECT_EQ(canvas.At(7, y), kBlue) << y;
        EXPECT_EQ(canvas.At(8, y), kWhite) << y;  // the right coordinate is outside
    }
    // The bottom coordinate is outside too, so row 10 below the shape stays white.
    EXPECT_EQ(canvas.At(5, 10), kWhite);

    // The hollow stock brush leaves the inside alone.
    canvas.Fill(kGreen);
    // SelectStockObject answers the wrapper that was selected before, which is the canvas brush
    // and not a stock object.
    CGdiObject* was = canvas.dc.SelectStockObject(NULL_BRUSH);
    ASSERT_NE(was, nullptr);
    canvas.dc.Rectangle(2, 3, 8, 10);
    canvas.dc.SelectObject(was);
    EXPECT_EQ(canvas.CountOther(RECT{3, 4, 7, 9}, kGreen), 0);
    // oldPen was put back above, so this outline comes from the DC's default black pen.
    EXPECT_EQ(canvas.At(2, 3), kBlack);

    // A wrapper of the stock hollow brush does the same, and deleting it leaves the
    // stock object usable.
    canvas.Fill(kGreen);
    {
        CBrush hollow;
        ASSERT_TRUE(hollow.CreateStockObject(HOLLOW_BRUSH));
        // CreateStockObject makes the wrapper hold the shared stock handle itself, not a copy of
        // it.
        EXPECT_EQ(hollow.GetSafeHandle(), ::GetStockObject(HOLLOW_BRUSH));
        CBrush* before = canvas.dc.SelectObject(&hollow);
        canvas.dc.Ellipse(1, 1, 11, 11);
        canvas.dc.SelectObject(before);
    }
    EXPECT_EQ(canvas.At(6, 6), kGreen);
    // The ellipse's left edge at x 1 gets the default black pen, while its centre keeps the green
    // fill because the brush is hollow.
    EXPECT_EQ(canvas.At(1, 6), kBlack);
    // A handle that no longer names an object gives 0 here, so OBJ_BRUSH shows the stock brush
    // outlived its wrapper.
    EXPECT_EQ(::GetObjectType(::GetStockObject(HOLLOW_BRUSH)), (DWORD)OBJ_BRUSH);
}

TEST(DcTest, SelectObjectAnswersThePreviousWrapper) {
    DibCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen pen1(PS_SOLID, 1, kRed), pen2(PS_DASH, 1, kBlue);
    CBrush brush(kRed);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma"));

    // The DC's own defaults come back as temporaries holding the stock handles.
    CPen* defaultPen = dc.SelectObject(&pen1);
    ASSERT_NE(defaultPen, nullptr);
    // A fresh DC starts with the stock black pen, so the temporary wrapper answered here holds
    // that handle.
    EXPECT_EQ(defaultPen->GetSafeHandle(), ::GetStockObject(BLACK_PEN));
    // Objects made through the wrappers come back as the very same wrapper.
    EXPECT_EQ(dc.SelectObject(&pen2), &pen1);
    EXPECT_EQ(dc.GetCurrentPen(), &pen2);
    // Selecting the temporary again puts the stock pen back into the DC, which the raw
    // GetCurrentObject check confirms.
    EXPECT_EQ(dc.SelectObject(defaultPen), &pen2);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));

    CBrush* defaultBrush = dc.SelectObject(&brush);
    // The default brush of a fresh DC is the stock white brush.
    EXPECT_EQ(defaultBrush->GetSafeHandle(), ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(static_cast<CGdiObject*>(dc.SelectObject(defaultBrush)), static_cast<CGdiObject*>(&brush));

    CFont* defaultFont = dc.SelectObject(&font);
    ASSERT_NE(defaultFont, nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.SelectObject(defaultFont), &font);

    // The canvas selected its own bitmap wrapper, so the current bitmap is answered as that same
    // object.
    EXPECT_EQ(dc.GetCurrentBitmap(), &canvas.bitmap);

    // The untyped form and the stock form answer the same permanent wrappers.
    CGdiObject* before = dc.SelectObject(static_cast<CGdiObject*>(&pen1));
    EXPECT_EQ(before->GetSafeHandle(), ::GetStockObject(BLACK_PEN));
    // The untyped selection put pen1 in, so the stock selection hands pen1 back as the previous
    // object.
    EXPECT_EQ(dc.SelectStockObject(WHITE_PEN), static_cast<CGdiObject*>(&pen1));
    // Puts the stock black pen back, so pen1 is no longer selected when it is destroyed.
    dc.SelectObject(before);

    // A null pen pointer selects nothing and answers null.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
}

TEST(DcTest, RestoreDCPutsBackTheSavedState) {
    DibCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen pen(PS_SOLID, 1, kRed);
    // This colour is set before SaveDC, so it is the one RestoreDC must bring back.
    dc.SetTextColor(kBlue);
    int saved = dc.SaveDC();
    // SaveDC answers 0 on failure; any other value names the saved state for RestoreDC.
    ASSERT_NE(saved, 0);
    CPen* old = dc.SelectObject(&pen);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_XORPEN);
    dc.SetWindowOrg(5, 6);
    // The clip is cut to a single pixel here, and the clip box check below shows that RestoreDC
    // widens it back to the whole 4 by 4 canvas.
    dc.IntersectClipRect(0, 0, 1, 1);
    ASSERT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextColor(), kBlue);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    // The red pen chosen after the save is dropped and the earlier wrapper is current again.
    EXPECT_EQ(dc.GetCurrentPen(), old);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 4, 4));

    // Relative restore: -1 is the most recent state.
    dc.SaveDC();
    dc.SetTextColor(kGreen);
    // Restoring the most recent state also pops it, leaving the text colour from the first
    // restore.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), kBlue);
}

TEST(DcTest, ClippingLimitsFills) {
    struct Case {
        const char* name;
        // Each lambda sets up a clip on a fresh canvas; visible is the rectangle that both the
        // clip box and a full-canvas fill must match.
        void (*clip)(CDC&);
        RECT visible;
    };
    const Case cases[] = {
        {"region",
         [](CDC& dc) {
             // The region wrapper is destroyed when the lambda returns, while the DC's clip
             // remains, because GDI copies the region when it is selected.
             CRgn rgn;
             rgn.CreateRectRgn(2, 2, 6, 7);
             EXPECT_EQ(dc.SelectClipRgn(&rgn), SIMPLEREGION);
         },
         {2, 2, 6, 7}},
        {"region as object",
         [](CDC& dc) {
             CRgn rgn;
             rgn.CreateRectRgn(1, 0, 3, 9);
             // Selecting a region through SelectObject answers the region type as an int, not a
             // previous wrapper.
             EXPECT_EQ(dc.SelectObject(&rgn), SIMPLEREGION);
         },
         {1, 0, 3, 9}},
        {"intersect", [](CDC& dc) { dc.IntersectClipRect(3, 1, 8, 4); }, {3, 1, 8, 4}},
        {"and mode",
         [](CDC& dc) {
             dc.IntersectClipRect(0, 0, 5, 5);
             CRgn rgn;
             rgn.CreateRectRgn(3, 3, 9, 9);
             // RGN_AND intersects with the existing clip: (0,0,5,5) and (3,3,9,9) leave (3,3,5,5).
             dc.SelectClipRgn(&rgn, RGN_AND);
         },
         {3, 3, 5, 5}},
        {"removed",
         [](CDC& dc) {
             dc.IntersectClipRect(0, 0, 1, 1);
             // A null region removes clipping, so the whole 10 by 10 canvas is visible again.
             dc.SelectClipRgn(nullptr);
         },
         {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(10, 10);
        c.clip(canvas.dc);
        CRect box;
        canvas.dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(c.visible)) << c.name;
        canvas.dc.FillSolidRect(0, 0, 10, 10, kRed);
        EXPECT_TRUE(canvas.Is(c.visible, kRed, kWhite)) << c.name;
    }

    // An excluded rectangle makes a hole.
    DibCanvas canvas(10, 10);
    // A hole makes the clip a rectangle with a gap in it, which GDI reports as a complex region.
    EXPECT_EQ(canvas.dc.ExcludeClipRect(2, 2, 4, 4), COMPLEXREGION);
    canvas.dc.FillSolidRect(0, 0, 10, 10, kRed);
    // Is is called with the colours swapped: the excluded square stays white and everything around
    // it turns red.
    EXPECT_TRUE(canvas.Is(RECT{2, 2, 4, 4}, kWhite, kRed));
    EXPECT_FALSE(canvas.dc.PtVisible(3, 3));
    EXPECT_TRUE(canvas.dc.PtVisible(5, 3));

    // A clipping region made from an elliptic path.
    DibCanvas round(20, 20);
    round.dc.BeginPath();
    round.dc.Ellipse(0, 0, 20, 20);
    round.dc.EndPath();
    // SelectClipPath consumes the path built just above, which must be ended with EndPath first.
    EXPECT_TRUE(round.dc.SelectClipPath(RGN_COPY));
    round.dc.FillSolidRect(0, 0, 20, 20, kRed);
    EXPECT_EQ(round.At(10, 10), kRed);
    // The corners lie outside the ellipse, so they keep the canvas white while the centre is
    // painted.
    EXPECT_EQ(round.At(0, 0), kWhite);
    EXPECT_EQ(round.At(19, 19), kWhite);
}

TEST(DcTest, XorDrawingTwiceRestoresThePixels) {
    DibCanvas canvas(12, 12);
    canvas.dc.FillSolidRect(0, 0, 6, 12, kNearWhite);
    canvas.dc.FillSolidRect(6, 0, 6, 12, RGB(10, 200, 30));
    CPen pen(PS_SOLID, 1, RGB(0x0F, 0xF0, 0x55));
    CPen* old = canvas.dc.SelectObject(&pen);
    EXPECT_EQ(canvas.dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    canvas.dc.MoveTo(0, 4);
    canvas.dc.LineTo(12, 4);
    // The pen colour is XORed into each channel: 254 ^ 0x0F is 0xF1, 254 ^ 0xF0 is 0x0E and 254 ^
    // 0x55 is 0xAB.
    EXPECT_EQ(canvas.At(2, 4), RGB(254 ^ 0x0F, 254 ^ 0xF0, 254 ^ 0x55));
    EXPECT_EQ(canvas.At(8, 4), RGB(10 ^ 0x0F, 200 ^ 0xF0, 30 ^ 0x55));
    // The one-pixel line touches row 4 only, so row 5 keeps its fill.
    EXPECT_EQ(canvas.At(2, 5), kNearWhite);
    canvas.dc.MoveTo(0, 4);
    // The second pass XORs the same bits again and cancels the first, so the check below finds the
    // two halves as they were filled.
    canvas.dc.LineTo(12, 4);
    canvas.dc.SelectObject(old);
    EXPECT_TRUE(canvas.Is(RECT{0, 0, 6, 12}, kNearWhite, RGB(10, 200, 30)));

    // Focus rectangles are XOR drawings too.
    CRect r(1, 1, 9, 7);
    canvas.dc.DrawFocusRect(&r);
    // r crosses both halves; counting only the left half shows that the focus rectangle changed
    // some pixels.
    EXPECT_GT(canvas.CountOther(RECT{0, 0, 6, 12}, kNearWhite), 0);
    canvas.dc.DrawFocusRect(&r);
    EXPECT_TRUE(canvas.Is(RECT{0, 0, 6, 12}, kNearWhite, RGB(10, 200, 30)));

    canvas.dc.InvertRect(&r);
    // InvertRect flips every bit, so 254 in each channel becomes 1.
    EXPECT_EQ(canvas.At(1, 1), RGB(1, 1, 1));
    canvas.dc.InvertRect(&r);
    EXPECT_TRUE(canvas.Is(RECT{0, 0, 6, 12}, kNearWhite, RGB(10, 200, 30)));
}

TEST(DcTest, DragRectMovesWithoutLeavingTraces) {
    DibCanvas canvas(30, 30, kNearWhite);
    CRect a(2, 2, 20, 20), b(6, 5, 28, 26);
    CSize border(3, 2);
    // A null last rectangle only draws; border gives the frame 3 pixels at the left and right and
    // 2 at the top and bottom.
    canvas.dc.DrawDragRect(&a, border, nullptr, border);
    int painted = canvas.CountOther(RECT{0, 0, 30, 30}, kNearWhite);
    EXPECT_GT(painted, 0);
    // a spans 2..20, so its frame spans x 2..4 and 17..19 and y 2..3 and 18..19, and the inside
    // 5..16 by 4..17 stays clean.
    EXPECT_EQ(canvas.CountOther(RECT{5, 4, 17, 18}, kNearWhite), 0);  // inside the frame
    EXPECT_EQ(canvas.CountOther(RECT{20, 0, 30, 30}, kNearWhite), 0);

    // Moving erases a and draws b: the same as drawing b on a clean canvas.
    canvas.dc.DrawDragRect(&b, border, &a, border);
    DibCanvas fresh(30, 30, kNearWhite);
    fresh.dc.DrawDragRect(&b, border, nullptr, border);
    // ASSERT stops at the first differing pixel rather than reporting up to 900 failures.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(canvas.At(x, y), fresh.At(x, y)) << x << "," << y;

    // Erasing with an empty new rectangle leaves the canvas clean.
    CRect none(0, 0, 0, 0);
    // An empty rectangle with a zero border draws nothing new, so only the erase of b takes
    // effect.
    canvas.dc.DrawDragRect(&none, CSize(0, 0), &b, border);
    EXPECT_EQ(canvas.CountOther(RECT{0, 0, 30, 30}, kNearWhite), 0);
}

TEST(DcTest, Draw3dRectColoursTheEdgesAndCorners) {
    DibCanvas canvas(8, 8);
    // Width 5 and height 4 from (1, 1) put the right column at x 5 and the bottom row at y 4.
    canvas.dc.Draw3dRect(1, 1, 5, 4, kRed, kBlue);
    struct Case {
        int x, y;
        COLORREF want;
    };
    const Case cases[] = {
        {1, 1, kRed},   {4, 1, kRed},   {5, 1, kBlue},  // top row; the top-right corner is bottom-right's
        {1, 3, kRed},   {1, 4, kBlue},                  // left column; bottom-left is bottom-right's
        {5, 2, kBlue},  {5, 4, kBlue},  {3, 4, kBlue},  // right column and bottom row
        {3, 2, kWhite}, {0, 0, kWhite}, {6, 5, kWhite}, {3, 5, kWhite},
    };
    // (3, 2) is inside the frame and (6, 5) is beyond its corner; all four are untouched.
    for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(DcTest, BlitsCopyAndStretchBetweenMemoryDCs) {
    DibCanvas source(2, 2);
    source.dc.SetPixel(0, 0, kRed);
    source.dc.SetPixel(1, 0, kNearWhite);
    source.dc.SetPixel(0, 1, kBlue);
    source.dc.SetPixel(1, 1, kGreen);

    DibCanvas target(8, 8);
    // The 2 by 2 source lands at (3, 4), so each source pixel keeps its place relative to that
    // corner.
    EXPECT_TRUE(target.dc.BitBlt(3, 4, 2, 2, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(3, 4), kRed);
    EXPECT_EQ(target.At(4, 4), kNearWhite);
    EXPECT_EQ(target.At(3, 5), kBlue);
    EXPECT_EQ(target.At(4, 5), kGreen);
    // Everything above row 4 is outside the copy and stays white.
    EXPECT_EQ(target.CountOther(RECT{0, 0, 8, 4}, kWhite), 0);

    target.Fill(kWhite);
    // Stretching 2 by 2 to 8 by 8 scales by four, so each source pixel becomes a 4 by 4 block.
    EXPECT_TRUE(target.dc.StretchBlt(0, 0, 8, 8, &source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(target.CountOther(RECT{0, 0, 4, 4}, kRed), 0);
    EXPECT_EQ(target.CountOther(RECT{4, 0, 8, 4}, kNearWhite), 0);
    EXPECT_EQ(target.CountOther(RECT{0, 4, 4, 8}, kBlue), 0);
    EXPECT_EQ(target.CountOther(RECT{4, 4, 8, 8}, kGreen), 0);

    // Mirrored by a negative source width.
    target.dc.StretchBlt(0, 0, 2, 1, &source.dc, 1, 0, -2, 1, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), kNearWhite);
    EXPECT_EQ(target.At(1, 0), kRed);

    // Raster operations without a source take a null source DC.
    EXPECT_TRUE(target.dc.PatBlt(0, 0, 2, 2, BLACKNESS));
    EXPECT_EQ(target.At(1, 1), kBlack);
    // WHITENESS does not read the source, so a null source DC is accepted and the pixel turns
    // white.
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(target.At(0, 0), kWhite);
}

TEST(DcTest, MaskedAndTransparentCopies) {
    DibCanvas source(4, 1, kRed);
    source.dc.SetPixel(1, 0, kWhite);
    DibCanvas target(4, 1, kBlue);

    // Mask bit 1 copies the source, bit 0 keeps the destination.
    CBitmap mask;
    // A monochrome bitmap row is padded to 16 bits, so one WORD holds each row and on a
    // little-endian machine its low byte gives the first eight pixels.
    const WORD rows[1] = {0xA0};  // 1010 0000: pixels 0 and 2
    ASSERT_TRUE(mask.CreateBitmap(4, 1, 1, 1, rows));
    // MAKEROP4 takes the code used where the mask bit is 1 first and the code used where it is 0
    // second.
    EXPECT_TRUE(target.dc.MaskBlt(0, 0, 4, 1, &source.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(target.At(0, 0), kRed);
    EXPECT_EQ(target.At(1, 0), kBlue);
    EXPECT_EQ(target.At(2, 0), kRed);
    EXPECT_EQ(target.At(3, 0), kBlue);

    target.Fill(kBlue);
    // White is the transparent colour, so source pixel 1 is skipped and the blue destination shows
    // through there.
    EXPECT_TRUE(target.dc.TransparentBlt(0, 0, 4, 1, &source.dc, 0, 0, 4, 1, kWhite));
    EXPECT_EQ(target.At(0, 0), kRed);
    EXPECT_EQ(target.At(1, 0), kBlue);
    EXPECT_EQ(target.At(3, 0), kRed);
    // Without a source DC the call fails.
    EXPECT_FALSE(target.dc.TransparentBlt(0, 0, 4, 1, nullptr, 0, 0, 4, 1, kWhite));
}

TEST(DcTest, TextIsPaintedInsideItsMeasuredBox) {
    DibCanvas canvas(120, 50, kNearWhite);
    CFont font;
    ASSERT_TRUE(
        font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, L"Tahoma"));
    CFont* old = canvas.dc.SelectObject(&font);
    canvas.dc.SetTextColor(kBlack);
    canvas.dc.SetBkMode(TRANSPARENT);
    const CString text(L"HWH");
    CSize extent = canvas.dc.GetTextExtent(text);
    EXPECT_GT(extent.cx, 10);
    TEXTMETRICW tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    // The measured height is the font's full cell height from its metrics, not just the height of
    // the capitals.
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_EQ(canvas.dc.GetOutputTextExtent(text), extent);
    // A count of zero measures nothing and answers an empty size.
    EXPECT_EQ(canvas.dc.GetTextExtent(L"HWH", 0), CSize(0, 0));

    ASSERT_TRUE(canvas.dc.TextOut(10, 8, text));
    RECT box{10, 8, 10 + extent.cx, 8 + extent.cy};
    int area = extent.cx * extent.cy;
    int ink = canvas.CountOther(box, kNearWhite);
    // The ink must cover more than one twentieth of the measured box but not all of it: enough to
    // be text, with gaps between the strokes.
    EXPECT_GT(ink, area / 20);
    EXPECT_LT(ink, area);
    EXPECT_EQ(canvas.CountOther(RECT{0, 0, 120, 50}, kNearWhite), ink);  // nothing outside

    // Opaque background fills the whole box in the background colour or the text colour.
    canvas.Fill(kNearWhite);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(kRed);
    // Without ETO_OPAQUE the opaque background mode fills each glyph cell in the background
    // colour, so every pixel in the box is red or black.
    canvas.dc.ExtTextOut(10, 8, 0, nullptr, text, nullptr);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            COLORREF c = canvas.At(x, y);
            ASSERT_TRUE(c == kRed || c == kBlack) << x << "," << y;
        }

    // DrawText with centring answers the text height and paints inside the rectangle.
    canvas.Fill(kNearWhite);
    canvas.dc.SetBkMode(TRANSPARENT);
    CRect frame(0, 0, 120, 50);
    // With DT_VCENTER the answer is the offset of the text's bottom from the top; how the
    // odd pixel of the centring rounds depends on the font the machine substitutes.
    EXPECT_NEAR(canvas.dc.DrawText(text, &frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE),
                (50 - extent.cy) / 2 + extent.cy, 1);
    // With cx 41, left is 79 / 2 = 39 and right is 161 / 2 + 1 = 81; the +1 leaves room for either
    // rounding of the centring.
    RECT centred{(120 - extent.cx) / 2, (50 - extent.cy) / 2, (120 + extent.cx) / 2 + 1, (50 + extent.cy) / 2 + 1};
    // All the ink in the frame must fall inside the centred box, so the two counts are equal.
    EXPECT_EQ(canvas.CountOther(centred, kNearWhite), canvas.CountOther(frame, kNearWhite));
    EXPECT_GT(canvas.CountOther(centred, kNearWhite), 0);

    // The face is whatever the machine substitutes for the name asked for.
    CString face;
    EXPECT_GT(canvas.dc.GetTextFace(face), 0);
    EXPECT_FALSE(face.IsEmpty());
    wchar_t buffer[LF_FACESIZE] = {};
    EXPECT_GT(canvas.dc.GetTextFace(LF_FACESIZE, buffer), 0);
    // The CString form and the buffer form must report the same face.
    EXPECT_EQ(face, CString(buffer));
    INT widths[3] = {};
    ASSERT_TRUE(canvas.dc.GetCharWidth(L'H', L'J', widths));
    EXPECT_GT(widths[0], 0);
    canvas.dc.SelectObject(old);
}

TEST(DcTest, DrawStateDrawsABitmapAndText) {
    DibCanvas image(3, 2, kRed);
    image.dc.SetPixel(2, 1, kNearWhite);
    // Only a bitmap not selected into any DC can be drawn.
    image.dc.SelectObject(image.previous);

    DibCanvas canvas(10, 10);
    // A zero size takes the bitmap's own 3 by 2 size, covering x 4..6 and y 5..6.
    EXPECT_TRUE(canvas.dc.DrawState(CPoint(4, 5), CSize(0, 0), &image.bitmap, DSS_NORMAL));
    EXPECT_EQ(canvas.At(4, 5), kRed);
    // (6, 6) is source pixel (2, 1), the one set to near white.
    EXPECT_EQ(canvas.At(6, 6), kNearWhite);
    EXPECT_EQ(canvas.At(7, 5), kWhite);
    EXPECT_EQ(canvas.At(3, 5), kWhite);
    // Selects the bitmap back into image's DC, putting that canvas back as it was built.
    image.previous = image.dc.SelectObject(&image.bitmap);

    DibCanvas text(60, 30);
    text.dc.SetTextColor(kBlack);
    // The & is a prefix marker, so "Ab" is drawn with the A underlined.
    EXPECT_TRUE(text.dc.DrawState(CPoint(2, 2), CSize(0, 0), L"&Ab", DSS_NORMAL));
    EXPECT_GT(text.CountOther(RECT{0, 0, 60, 30}, kWhite), 0);
    EXPECT_FALSE(text.dc.DrawState(CPoint(2, 2), CSize(0, 0), static_cast<LPCWSTR>(nullptr), DSS_NORMAL));
}

TEST(DcTest, PathsFillStrokeAndConvertToRegions) {
    DibCanvas canvas(12, 12);
    CBrush brush(kRed);
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    // NULL_PEN keeps the fill from being outlined, so the fill alone decides the painted pixels.
    CGdiObject* oldPen = canvas.dc.SelectStockObject(NULL_PEN);
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    ASSERT_TRUE(canvas.dc.BeginPath());
    canvas.dc.MoveTo(square[0]);
    // MoveTo gives the first point and PolylineTo the other three, so the closed path holds four
    // points.
    canvas.dc.PolylineTo(square + 1, 3);
    canvas.dc.CloseFigure();
    ASSERT_TRUE(canvas.dc.EndPath());
    // With no buffers and a count of 0, GetPath answers how many points the path holds.
    EXPECT_EQ(canvas.dc.GetPath(nullptr, nullptr, 0), 4);
    POINT pts[4];
    BYTE types[4];
    EXPECT_EQ(canvas.dc.GetPath(pts, types, 4), 4);
    EXPECT_EQ(types[0], PT_MOVETO);
    EXPECT_EQ(types[3] & PT_CLOSEFIGURE, PT_CLOSEFIGURE);
    // A buffer too small for the path's four points gets -1.
    EXPECT_EQ(canvas.dc.GetPath(pts, types, 2), -1);
    EXPECT_TRUE(canvas.dc.FillPath());
    EXPECT_EQ(canvas.CountOther(RECT{2, 2, 8, 8}, kRed), 0);
    // Filling includes the left and top edges but not the right edge at x 8.
    EXPECT_EQ(canvas.At(8, 5), kWhite);
    // FillPath discards the path, so there is no longer one to read.
    EXPECT_EQ(canvas.dc.GetPath(nullptr, nullptr, 0), -1);  // consumed

    // A Bezier path flattened into lines and made into a region.
    canvas.dc.BeginPath();
    const POINT curve[] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}};
    canvas.dc.PolyBezier(curve, 4);
    canvas.dc.CloseFigure();
    canvas.dc.EndPath();
    // FlattenPath replaces the curve with line segments, so the point count rises above the four
    // Bezier points.
    canvas.dc.FlattenPath();
    int n = canvas.dc.GetPath(nullptr, nullptr, 0);
    EXPECT_GT(n, 4);
    CRgn rgn;
    // CreateFromPath also consumes the DC's path.
    ASSERT_TRUE(rgn.CreateFromPath(&canvas.dc));
    CRect box;
    EXPECT_NE(rgn.GetRgnBox(&box), ERROR);
    EXPECT_GE(box.left, 1);
    EXPECT_LE(box.right, 11);
    EXPECT_TRUE(rgn.PtInRegion(5, 5));
    // At its middle the curve reaches x = (1 + 3*10 + 3*10 + 1) / 8 = 7.75, well short of x 10.
    EXPECT_FALSE(rgn.PtInRegion(10, 5));  // the curve never reaches its control points

    // StrokeAndFillPath paints outline and inside.
    canvas.Fill(kWhite);
    CPen pen(PS_SOLID, 1, kBlue);
    canvas.dc.SelectObject(&pen);
    canvas.dc.BeginPath();
    canvas.dc.Rectangle(2, 2, 9, 9);
    canvas.dc.EndPath();
    // The current pen draws the outline and the red brush fills the inside.
    EXPECT_TRUE(canvas.dc.StrokeAndFillPath());
    EXPECT_EQ(canvas.At(2, 5), kBlue);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    // oldPen is the default pen that NULL_PEN replaced, so this puts the DC back to its starting
    // pen.
    canvas.dc.SelectObject(oldPen);
    canvas.dc.SelectObject(oldBrush);
}

TEST(DcTest, MappingOriginsAndConversions) {
    DibCanvas canvas(20, 20);
    CDC& dc = canvas.dc;
    // Each origin setter answers the previous origin.
    EXPECT_EQ(dc.SetWindowOrg(5, 3), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetWindowOrg(1, 1), CPoint(5, 3));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(6, 4));
    EXPECT_EQ(dc.SetViewportOrg(CPoint(2, 2)), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetViewportOrg(-1, 0), CPoint(2, 2));

    // Logical (6, 4) is device (1, 2).
    CPoint p(6, 4);
    dc.LPtoDP(&p);
    // Device equals logical minus window origin plus viewport origin: (6, 4) - (6, 4) + (1, 2)
    // gives (1, 2).
    EXPECT_EQ(p, CPoint(1, 2));
    CRect r(1, 2, 11, 12);
    dc.DPtoLP(&r);
    // DPtoLP goes the other way, adding 5 to x and 2 to y.
    EXPECT_EQ(r, CRect(6, 4, 16, 14));
    dc.FillSolidRect(6, 4, 2, 2, kRed);
    EXPECT_TRUE(canvas.Is(RECT{1, 2, 3, 4}, kRed, kWhite));

    // An anisotropic scale of two.
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // Extents count only in MM_ISOTROPIC or MM_ANISOTROPIC, so the mode must change before
    // SetWindowExt and SetViewportExt.
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    EXPECT_EQ(dc.GetViewportExt(), CSize(2, 2));
    CPoint q(3, 4);
    dc.LPtoDP(&q);
    // A window extent of 1 against a viewport extent of 2 doubles each coordinate: (3, 4) becomes
    // (6, 8).
    EXPECT_EQ(q, CPoint(6, 8));
    dc.SetMapMode(MM_TEXT);

    // A world transform moves drawing in advanced mode.
    canvas.Fill(kWhite);
    // A world transform can only be set in advanced graphics mode.
    EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    XFORM shift{1, 0, 0, 1, 10, 5};
    ASSERT_TRUE(dc.SetWorldTransform(&shift));
    XFORM twice{1, 0, 0, 1, 1, 1};
    // With only translations involved, right-multiplying adds the offsets: (10 + 1, 5 + 1) gives
    // (11, 6).
    ASSERT_TRUE(dc.ModifyWorldTransform(&twice, MWT_RIGHTMULTIPLY));
    XFORM now{};
    dc.GetWorldTransform(&now);
    EXPECT_EQ(now.eDx, 11.0f);
    EXPECT_EQ(now.eDy, 6.0f);
    CBrush brush(kBlue);
    CRect at(0, 0, 2, 2);
    dc.FillRect(&at, &brush);
    // The 2 by 2 fill at logical (0, 0) lands at device (11, 6).
    EXPECT_TRUE(canvas.Is(RECT{11, 6, 13, 8}, kBlue, kWhite));
    // GDI only lets the DC return to compatible mode once the world transform is the identity, so
    // the reset comes first.
    ASSERT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
    dc.SetGraphicsMode(GM_COMPATIBLE);
}

TEST(DcTest, PatternAndHatchBrushesPaintTheirPattern) {
    // A monochrome pattern paints 0 bits in the text colour and 1 bits in the background.
    CBitmap pattern;
    // The low byte 0xF0 sets bits for pixels 0..3 and clears them for 4..7, and the pattern
    // repeats every 8 pixels.
    const WORD rows[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, rows));
    CBrush brush(&pattern);
    DibCanvas canvas(16, 2);
    canvas.dc.SetTextColor(kRed);
    canvas.dc.SetBkColor(kBlue);
    CRect all(0, 0, 16, 2);
    canvas.dc.FillRect(&all, &brush);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 1), kBlue);
    EXPECT_EQ(canvas.At(4, 0), kRed);
    // x 8 begins the second repeat of the pattern, so it matches x 0.
    EXPECT_EQ(canvas.At(8, 0), kBlue);
    EXPECT_EQ(canvas.At(15, 1), kRed);

    // A hatch brush paints lines in its colour and the background between them.
    CBrush hatch(HS_HORIZONTAL, kGreen);
    LOGBRUSH lb{};
    // GetLogBrush answers the number of bytes it filled, which is the full LOGBRUSH size.
    ASSERT_EQ(hatch.GetLogBrush(&lb), (int)sizeof(LOGBRUSH));
    EXPECT_EQ(lb.lbStyle, (UINT)BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, (ULONG_PTR)HS_HORIZONTAL);
    DibCanvas lines(8, 8);
    lines.dc.SetBkColor(kNearWhite);
    CRect box(0, 0, 8, 8);
    lines.dc.FillRect(&box, &hatch);
    int greenRows = 0;
    // Each row must be either fully green (a hatch line) or fully the background colour; anything
    // else fails.
    for (int y = 0; y < 8; ++y) {
        if (lines.CountOther(RECT{0, y, 8, y + 1}, kGreen) == 0)
            ++greenRows;
        else
            EXPECT_EQ(lines.CountOther(RECT{0, y, 8, y + 1}, kNearWhite), 0) << y;
    }
    EXPECT_GE(greenRows, 1);
    // Some rows but not all: the hatch has lines with gaps between them.
    EXPECT_LT(greenRows, 8);
    lines.dc.FrameRect(&box, &brush);
}

TEST(DcTest, FromHandleTemporariesNeverDeleteTheHandle) {
    HDC raw = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(raw, nullptr);
    // A handle no wrapper owns gets a temporary wrapper from the handle map.
    CDC* temp = CDC::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetSafeHdc(), raw);
    EXPECT_EQ(CDC::FromHandle(raw), temp);  // the same temporary until the maps are emptied
    // Emptying the map destroys the temporary wrapper without deleting the DC, so the handle is
    // still a memory DC afterwards.
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(raw), (DWORD)OBJ_MEMDC);

    // An attached DC is permanent and owned: FromHandle finds it, destruction deletes it.
    {
        CDC owner;
        ASSERT_TRUE(owner.Attach(raw));
        // Attaching puts the permanent wrapper in the map, so lookups find it instead of making a
        // temporary.
        EXPECT_EQ(CDC::FromHandle(raw), &owner);
        AfxDeleteTempMaps();
        // Permanent entries survive AfxDeleteTempMaps.
        EXPECT_EQ(CDC::FromHandle(raw), &owner);
    }
    // The owning wrapper deleted the DC when it went out of scope, so the handle no longer names
    // an object.
    EXPECT_EQ(::GetObjectType(raw), 0u);

    // Detach gives the DC up.
    CDC made;
    ASSERT_TRUE(made.CreateCompatibleDC(nullptr));
    HDC kept = made.Detach();
    EXPECT_EQ(made.GetSafeHdc(), nullptr);
    // After Detach the map no longer ties kept to made, so the lookup makes a new temporary.
    EXPECT_NE(CDC::FromHandle(kept), &made);
    // With no DC held there is nothing to delete, and DeleteDC answers false.
    EXPECT_FALSE(made.DeleteDC());
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(kept), (DWORD)OBJ_MEMDC);
    ::DeleteDC(kept);
}

TEST(DcTest, DeviceCapsAndPaletteSelection) {
    DibCanvas canvas(2, 2);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSY), 96);

    CPalette palette;
    ASSERT_TRUE(palette.CreateHalftonePalette(&canvas.dc));
    // The first selection hands back a wrapper holding the stock default palette.
    CPalette* old = canvas.dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetSafeHandle(), ::GetStockObject(DEFAULT_PALETTE));
    canvas.dc.RealizePalette();
    // Selecting the old palette again answers the wrapper that was passed in.
    EXPECT_EQ(canvas.dc.SelectPalette(old, FALSE), &palette);
}

}  // namespace

#include "platform/Exceptions.h"
#include "platform/Wnd.h"

namespace {

// A plain visible pop-up window of a known client size.
struct TestWindow {
    // WS_POPUP without a border or caption makes the client area the full 50 by 40 window, which
    // the clip box checks below rely on.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ~TestWindow() { ::DestroyWindow(hwnd); }
};

TEST(DcTest, WindowDCsComeFromTheWindowAndGoBackToIt) {
    TestWindow window;
    ASSERT_NE(window.hwnd, nullptr);
    CWnd* pWnd = CWnd::FromHandle(window.hwnd);

    HDC used = nullptr;
    {
        CClientDC dc(pWnd);
        used = dc.GetSafeHdc();
        ASSERT_NE(used, nullptr);
        // While the client DC is alive, the map answers the wrapper itself for its handle.
        EXPECT_EQ(CDC::FromHandle(used), &dc);
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 50, 40));
    }
    // Given back, not deleted through the wrapper: the map no longer knows the object.
    CDC* after = CDC::FromHandle(used);
    EXPECT_NE(after, nullptr);
    AfxDeleteTempMaps();
    pWnd = CWnd::FromHandle(window.hwnd);  // the temporary window wrapper went too

    {
        CWindowDC dc(pWnd);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        CRect box;
        dc.GetClipBox(&box);
        // The window has no frame, so the whole-window DC has the same 50 by 40 size.
        EXPECT_EQ(box.Size(), CSize(50, 40));
    }

    // No window: the screen.
    {
        CClientDC screen(nullptr);
        ASSERT_NE(screen.GetSafeHdc(), nullptr);
        // With a null window both DC kinds cover the screen, so their resolutions match the system
        // metrics.
        EXPECT_EQ(screen.GetDeviceCaps(HORZRES), ::GetSystemMetrics(SM_CXSCREEN));
        CWindowDC whole(nullptr);
        EXPECT_EQ(whole.GetDeviceCaps(VERTRES), ::GetSystemMetrics(SM_CYSCREEN));
    }

    // A paint DC validates what it painted.
    ::InvalidateRect(window.hwnd, nullptr, FALSE);
    // The window must have an update region, or CPaintDC would have nothing to validate.
    EXPECT_TRUE(::GetUpdateRect(window.hwnd, nullptr, FALSE));
    {
        CPaintDC dc(pWnd);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), CRect(0, 0, 50, 40));
    }
    // Leaving the scope ends the paint and validates the window, so no update region is left.
    EXPECT_FALSE(::GetUpdateRect(window.hwnd, nullptr, FALSE));

    bool caught = false;
    try {
        // With no window the constructor throws a CResourceException pointer.
        CPaintDC nowhere(nullptr);
    } catch (CException* e) {
        caught = e->IsKindOf(RUNTIME_CLASS(CResourceException));
        // Exceptions are thrown as heap pointers, so the handler frees each one with Delete.
        e->Delete();
    }
    EXPECT_TRUE(caught);
}

}  // namespace

// The resolution a CDC keeps is the one of the HDC it holds now: the system's answer for
// each DC it is given, also after it let one go and took another.
TEST(DcTest, ResolutionFollowsTheHeldDc) {
    HDC screen = ::GetDC(nullptr);
    // A DC compatible with the screen is expected to report the screen's resolution.
    const int x = ::GetDeviceCaps(screen, LOGPIXELSX), y = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), y);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), x);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), ::GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY));
    // Let go and given a metafile DC, it answers for the metafile DC.
    HDC metafile = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(metafile, nullptr);
    const int metaY = ::GetDeviceCaps(metafile, LOGPIXELSY);
    // The detached DC is no longer owned by the wrapper, so it is deleted here by hand.
    HDC previous = dc.Detach();
    ::DeleteDC(previous);
    ASSERT_TRUE(dc.Attach(metafile));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), metaY);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), ::GetDeviceCaps(metafile, BITSPIXEL));
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc.Detach()));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
}
