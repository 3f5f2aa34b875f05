/*
 * Checks that the planner clock icons draw an 11 by 11 face with its hands taken from two resource
 * strips, combined by OR for afternoon times and by AND for morning ones, and that nothing is
 * drawn for hours outside 0 to 23, for a null DC, or when the bitmaps cannot be loaded.
 */
#include "uiframework/planner/PlannerClockIcons.h"
#include "platform/Module.h"
#include "tests/platform/DibCanvas.h"
#include <gtest/gtest.h>

namespace {

// The pixels of one cell of a strip bitmap of the test program.
struct Strip {
    DibCanvas canvas;
    // Loads the strip from the current resource module and copies all of it onto a canvas 11
    // pixels per cell wide; the memory DC and bitmap are released before the constructor returns.
    explicit Strip(UINT id, int cells) : canvas(11 * cells, 11) {
        HBITMAP bitmap = (HBITMAP)LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0);
        EXPECT_NE(bitmap, nullptr);
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(canvas.dc.GetSafeHdc(), 0, 0, 11 * cells, 11, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        DeleteObject(bitmap);
    }
    COLORREF At(int cell, int x, int y) const { return canvas.At(cell * 11 + x, y); }
};

TEST(PlannerClockIcons, PicturesAreFacesWithTheirHands) {
    CKvoPPlannerClockIcons icons;
    ASSERT_TRUE(icons.Initialize());
    EXPECT_EQ(icons.GetIconSize(), CSize(11, 11));
    EXPECT_EQ(icons.GetImageCount(), 288);

    Strip faces(IDB_KVOP_PLANNER_CLOCK_FACES, 48), hands(IDB_KVOP_PLANNER_CLOCK_HANDS, 24);
    const COLORREF ground = RGB(0, 128, 0);
    struct Case {
        int hour, minute, face, hand;
        bool paint;
    } cases[] = {
        {12, 0, 24, 12, true},   // noon: the afternoon's first face, its hand by OR
        {23, 59, 47, 23, true},  // 23:59 is 23:55
        {9, 30, 19, 6, false},   // a morning half hour: the second face, the hand by AND
    };
    for (const Case& c : cases) {
        DibCanvas canvas(11, 11, ground);
        icons.DrawIcon(&canvas.dc, CPoint(0, 0), c.hour, c.minute);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 11; ++x) {
                COLORREF f = faces.At(c.face, x, y), h = hands.At(c.hand, x, y);
                COLORREF want = c.paint ? (f | h) : (f & h);
                // Pure white in the combined picture is where the icon leaves the background
                // alone, so the green ground is expected there.
                if (want == RGB(255, 255, 255)) want = ground;
                ASSERT_EQ(canvas.At(x, y), want) << c.hour << ":" << c.minute << " at " << x << "," << y;
            }
        }
    }
    // Hours outside the day draw nothing.
    DibCanvas canvas(11, 11, ground);
    icons.DrawIcon(&canvas.dc, CPoint(0, 0), 24, 0);
    icons.DrawIcon(&canvas.dc, CPoint(0, 0), -1, 0);
    icons.DrawIcon(nullptr, CPoint(0, 0), COleDateTime(2009, 3, 1, 10, 0, 0));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(canvas.At(x, y), ground);
}

TEST(PlannerClockIcons, WithoutTheBitmapsNothingIsDrawn) {
    // While this object lives, resources are looked up in kernel32, where the two strips are not
    // found.
    CResourceSwitch noPictures(GetModuleHandleW(L"kernel32.dll"));
    CKvoPPlannerClockIcons icons;
    EXPECT_FALSE(icons.Initialize());
    EXPECT_EQ(icons.GetIconSize(), CSize(0, 0));
    DibCanvas canvas(11, 11, RGB(0, 128, 0));
    icons.DrawIcon(&canvas.dc, CPoint(0, 0), 12, 0);
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 128, 0));
}

}  // namespace
