/*
 * Tests the GDI selector helpers that build a pen, brush or font from a style code, select it into
 * a device context and later restore what was there. Each check reads back the object currently
 * selected, through GetCurrentObject and GetObjectW, or counts drawn pixels on a DrawCanvas. Every
 * case ends with a restore, so the next case starts from the same selection. Tests that pick their
 * own starting pen or brush compare against that known handle, then put the canvas's original
 * object back and delete their own.
 */
#include <gtest/gtest.h>

#include "DrawCanvas.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

LOGPEN CurrentPen(CDC* dc) {
    // Zero-initialised, so a failed GetObjectW reports zeros instead of garbage.
    LOGPEN pen{};
    ::GetObjectW(::GetCurrentObject(dc->GetSafeHdc(), OBJ_PEN), sizeof(pen), &pen);
    return pen;
}

LOGBRUSH CurrentBrush(CDC* dc) {
    LOGBRUSH brush{};
    ::GetObjectW(::GetCurrentObject(dc->GetSafeHdc(), OBJ_BRUSH), sizeof(brush), &brush);
    return brush;
}

TEST(Selectors, LineStyleCodesMakeTheirPens) {
    DrawCanvas canvas(8, 8);
    // Every width in the table assumes this resolution.
    ASSERT_EQ(canvas.dc()->GetDeviceCaps(LOGPIXELSY), 96) << "the test prefix runs at 96 dpi";
    struct Case {
        LineStyleCode code;
        double zoom;
        UINT style;
        int width;
    } const cases[] = {
        {0, 1.0, PS_NULL, 1},    {1, 2.0, PS_NULL, 2},    {14, 1.0, PS_NULL, 1},      {200, 1.0, PS_NULL, 1},
        {2, 1.0, PS_SOLID, 1},   {2, 0.3, PS_SOLID, 1},   {2, 3.0, PS_SOLID, 3},      {3, 4.0, PS_DASH, 1},
        {4, 4.0, PS_DOT, 1},     {5, 0.2, PS_DASHDOT, 1}, {6, 4.0, PS_DASHDOTDOT, 1}, {7, 1.0, PS_SOLID, 2},
        {8, 1.0, PS_SOLID, 4},   {9, 1.0, PS_SOLID, 6},   {10, 1.0, PS_SOLID, 8},     {11, 1.0, PS_SOLID, 10},
        {12, 1.0, PS_SOLID, 12}, {13, 1.0, PS_SOLID, 16}, {13, 0.5, PS_SOLID, 8},     {13, 0.01, PS_SOLID, 1},
    };
    // Codes 0, 1, 14 and 200 give a null pen whose reported width follows the zoom, with a floor
    // of 1. Codes 3 to 6 are dashed or dotted and stay 1 wide even at zoom 4. Codes 2 and 7 to 13
    // are solid and scale with zoom, never below 1: code 13 gives 16, then 8 at zoom 0.5 and 1 at
    // zoom 0.01.
    for (const auto& c : cases) {
        CPenSelector pen(canvas.dc(), c.zoom, c.code, RGB(1, 2, 3));
        LOGPEN selected = CurrentPen(canvas.dc());
        EXPECT_EQ(pen.GetWidth(), c.width) << "code " << c.code << " zoom " << c.zoom;
        EXPECT_EQ(selected.lopnStyle, c.style) << "code " << c.code;
        // For a null pen only GetWidth is checked, not the LOGPEN width or colour.
        if (c.style != PS_NULL) {
            EXPECT_EQ(selected.lopnWidth.x, c.width) << "code " << c.code;
            EXPECT_EQ(selected.lopnColor, RGB(1, 2, 3));
        }
        pen.RestoreSelection(canvas.dc());
    }
}

// A selector puts back exactly what it replaced, and drawing shows its pen.
TEST(Selectors, PenSelectorPutsThePreviousPenBack) {
    DrawCanvas canvas(40, 40);
    // A distinct green pen is selected first, so the restore can be checked against a known
    // handle.
    HPEN before = ::CreatePen(PS_SOLID, 3, RGB(0, 255, 0));
    HGDIOBJ original = ::SelectObject(canvas.dc()->GetSafeHdc(), before);
    {
        CPenSelector pen(canvas.dc(), 1.0, 13, RGB(255, 0, 0));
        canvas.dc()->MoveTo(0, 20);
        canvas.dc()->LineTo(40, 20);
        pen.RestoreSelection(canvas.dc());
        EXPECT_EQ(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_PEN), before);
        pen.RestoreSelection(canvas.dc());  // a second call changes nothing
        EXPECT_EQ(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_PEN), before);
    }
    // Code 13 at zoom 1 is 16 wide, so the red horizontal line fills 16 pixels of the one-column
    // strip it crosses.
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0), 10, 0, 11, 40), 16);  // a 16-pixel line
    {
        // Code 0 selects a null pen, so the vertical line leaves no blue pixels.
        CPenSelector none(canvas.dc(), 1.0, 0, RGB(0, 0, 255));
        canvas.dc()->MoveTo(20, 0);
        canvas.dc()->LineTo(20, 40);
        none.RestoreSelection(canvas.dc());
    }
    EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 0);
    ::SelectObject(canvas.dc()->GetSafeHdc(), original);
    ::DeleteObject(before);
}

TEST(Selectors, BrushCodes) {
    DrawCanvas canvas(8, 8);
    // A known solid brush is selected first, so the cases that select nothing can be told apart.
    HBRUSH before = ::CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ original = ::SelectObject(canvas.dc()->GetSafeHdc(), before);
    struct Case {
        FillStyleCode code;
        bool selects;
        UINT style;
        LONG hatch;
    } const cases[] = {
        {0, true, BS_HATCHED, HS_HORIZONTAL},
        {1, true, BS_HATCHED, HS_VERTICAL},
        {2, true, BS_HATCHED, HS_FDIAGONAL},
        {3, true, BS_HATCHED, HS_BDIAGONAL},
        {4, true, BS_HATCHED, HS_CROSS},
        {5, true, BS_HATCHED, HS_DIAGCROSS},
        {1000, true, BS_HOLLOW, 0},
        {1001, true, BS_SOLID, 0},
        {6, false, 0, 0},
        {1002, false, 0, 0},
        {1003, false, 0, 0},
        {1020, false, 0, 0},
        {1030, false, 0, 0},
        {1031, false, 0, 0},
        {999, false, 0, 0},
    };
    // Codes 0 to 5 map in order to the six GDI hatch patterns, 1000 to hollow and 1001 to solid.
    // Every other code listed leaves the previous brush selected. Either way the restore must
    // bring back the starting brush.
    for (const auto& c : cases) {
        CBrushSelector brush(canvas.dc(), c.code, RGB(200, 100, 50));
        HGDIOBJ current = ::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_BRUSH);
        if (c.selects) {
            EXPECT_NE(current, before) << c.code;
            LOGBRUSH lb = CurrentBrush(canvas.dc());
            EXPECT_EQ(lb.lbStyle, c.style) << c.code;
            if (c.style == BS_HATCHED) {
                EXPECT_EQ(static_cast<LONG>(lb.lbHatch), c.hatch) << c.code;
            }
            // Hollow brushes carry no meaningful colour, so it is not compared.
            if (c.style != BS_HOLLOW) {
                EXPECT_EQ(lb.lbColor, RGB(200, 100, 50)) << c.code;
            }
        } else {
            EXPECT_EQ(current, before) << c.code;
        }
        brush.RestoreSelection(canvas.dc());
        EXPECT_EQ(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_BRUSH), before) << c.code;
    }
    {
        // The constructor that takes only a colour selects a solid brush of that colour.
        CBrushSelector solid(canvas.dc(), RGB(1, 2, 3));
        EXPECT_EQ(CurrentBrush(canvas.dc()).lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(CurrentBrush(canvas.dc()).lbColor, RGB(1, 2, 3));
        solid.RestoreSelection(canvas.dc());
    }
    EXPECT_EQ(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_BRUSH), before);
    ::SelectObject(canvas.dc()->GetSafeHdc(), original);
    ::DeleteObject(before);
}

TEST(Selectors, FontHeightZeroBecomesMinusOne) {
    DrawCanvas canvas(8, 8);
    HGDIOBJ before = ::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_FONT);
    // A requested height of 0 must come back as -1. Negative and positive heights pass through
    // unchanged, and the face name is kept.
    for (LONG height : {0L, -20L, 13L}) {
        LOGFONTW lf{};
        lf.lfHeight = height;
        lstrcpyW(lf.lfFaceName, L"Tahoma");
        CFontSelector font(canvas.dc(), lf);
        LOGFONTW selected{};
        ::GetObjectW(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_FONT), sizeof(selected), &selected);
        EXPECT_EQ(selected.lfHeight, height == 0 ? -1 : height);
        EXPECT_STREQ(selected.lfFaceName, L"Tahoma");
        font.Restore(canvas.dc());
        EXPECT_EQ(::GetCurrentObject(canvas.dc()->GetSafeHdc(), OBJ_FONT), before);
    }
}

}  // namespace
