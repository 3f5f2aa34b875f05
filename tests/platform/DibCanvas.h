// A memory DC drawing into a 24-bit top-down DIB section, read back byte by byte, so
// tests see exactly what GDI painted (0xFEFEFE stays distinct from 0xFFFFFF).
#pragma once
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include <gtest/gtest.h>
#include <string>

struct DibCanvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    BYTE* bits = nullptr;
    int width = 0, height = 0, stride = 0;

    DibCanvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h), stride((w * 3 + 3) & ~3) {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        void* p = nullptr;
        EXPECT_TRUE(bitmap.CreateDIBSection(w, h, 24, &p));
        bits = static_cast<BYTE*>(p);
        previous = dc.SelectObject(&bitmap);
        EXPECT_NE(previous, nullptr);
        Fill(fill);
    }
    ~DibCanvas() { dc.SelectObject(previous); }

    // Sets every pixel straight in the bits.
    void Fill(COLORREF c) {
        ::GdiFlush();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* px = bits + y * stride + x * 3;
                px[0] = GetBValue(c);
                px[1] = GetGValue(c);
                px[2] = GetRValue(c);
            }
    }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const BYTE* px = bits + y * stride + x * 3;
        return RGB(px[2], px[1], px[0]);
    }
    // The number of pixels inside r that differ from c.
    int CountOther(const RECT& r, COLORREF c) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != c) ++n;
        return n;
    }
    // Every pixel: inside r it must be `in`, outside `out`. Reports the first mismatch.
    ::testing::AssertionResult Is(const RECT& r, COLORREF in, COLORREF out) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                COLORREF want = inside ? in : out;
                if (At(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << "," << y << ") is 0x" << std::hex << At(x, y) << ", want 0x" << want;
            }
        return ::testing::AssertionSuccess();
    }
};
