#include "uiframework/core/MemDC.h"
#include <gtest/gtest.h>
#include "platform/Wnd.h"
#include "tests/platform/DibCanvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(200, 10, 20);

struct Window {
    CWnd wnd;
    Window() { EXPECT_TRUE(wnd.CreateEx(0, nullptr, L"mem", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr)); }
};

// How the target's clip region decides what the memory DC copies back when it goes.
struct ClipCase {
    const char* name;
    int clip;         // 0 none, 1 a simple box, 2 an empty region, 3 two boxes
    CRect expectRed;  // painted area expected afterwards; empty: nothing
};

}  // namespace

TEST(MemDC, DrawsOffScreenAndCopiesOnDestruction) {
    Window w;
    const ClipCase cases[] = {
        {"no clip", 0, CRect(0, 0, 40, 30)},
        {"simple box", 1, CRect(5, 6, 15, 16)},
        {"empty region", 2, CRect()},
        {"two boxes", 3, CRect(0, 0, 40, 30)},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(40, 30, kWhite);
        CRgn rgn;
        if (c.clip == 1) {
            rgn.CreateRectRgn(5, 6, 15, 16);
        } else if (c.clip == 2) {
            rgn.CreateRectRgn(0, 0, 0, 0);
        } else if (c.clip == 3) {
            // Two separate boxes: a complex region; the memory DC copies its whole area and
            // the target's clipping keeps it to the boxes.
            rgn.CreateRectRgn(0, 0, 10, 10);
            CRgn second;
            second.CreateRectRgn(20, 20, 40, 30);
            rgn.CombineRgn(&rgn, &second, RGN_OR);
        }
        if (c.clip) canvas.dc.SelectClipRgn(&rgn);
        {
            CKvoPMemDC mem(canvas.dc, &w.wnd);
            ASSERT_TRUE(mem.IsMemDC()) << c.name;
            EXPECT_EQ(mem.GetRect(), CRect(0, 0, 40, 30));
            mem.GetDC().FillSolidRect(CRect(0, 0, 40, 30), kRed);
            EXPECT_EQ(canvas.CountOther(CRect(0, 0, 40, 30), kWhite), 0) << c.name << ": nothing before it goes";
        }
        canvas.dc.SelectClipRgn(nullptr);
        if (c.clip == 3) {
            EXPECT_EQ(canvas.At(2, 2), kRed);
            EXPECT_EQ(canvas.At(30, 25), kRed);
            EXPECT_EQ(canvas.At(15, 15), kWhite);
            continue;
        }
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.At(x, y), c.expectRed.PtInRect(CPoint(x, y)) ? kRed : kWhite)
                    << c.name << " " << x << "," << y;
    }
}

TEST(MemDC, SwitchedOffDrawsStraightToTheTarget) {
    Window w;
    DibCanvas canvas(40, 30, kWhite);
    CKvoPMemDC::m_bUseMemoryDC = FALSE;
    {
        CKvoPMemDC mem(canvas.dc, &w.wnd);
        EXPECT_FALSE(mem.IsMemDC());
        EXPECT_EQ(&mem.GetDC(), &canvas.dc);
        mem.GetDC().FillSolidRect(CRect(1, 1, 3, 3), kRed);
        EXPECT_EQ(canvas.At(2, 2), kRed);
    }
    CKvoPMemDC::m_bUseMemoryDC = TRUE;
}
