// Test helper: a memory device context over a 24-bit DIB section whose pixels the test
// reads directly, so drawing is checked pixel by pixel whatever the display depth is.
#pragma once
#include <windows.h>

#include "platform/Dc.h"

class DrawCanvas {
public:
    DrawCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap =
            ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        Fill(fill);
    }
    ~DrawCanvas() {
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
        ::DeleteObject(m_bitmap);
    }
    DrawCanvas(const DrawCanvas&) = delete;
    DrawCanvas& operator=(const DrawCanvas&) = delete;

    CDC* dc() { return &m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }

    void Fill(COLORREF colour) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        RECT r{0, 0, m_width, m_height};
        ::FillRect(m_dc.GetSafeHdc(), &r, brush);
        ::DeleteObject(brush);
    }

    COLORREF Pixel(int x, int y) const {
        ::GdiFlush();
        const int stride = ((m_width * 3 + 3) / 4) * 4;
        const BYTE* p = m_bits + y * stride + x * 3;
        return RGB(p[2], p[1], p[0]);
    }

    // How many pixels of the rectangle have the colour.
    int Count(COLORREF colour, int left = 0, int top = 0, int right = -1, int bottom = -1) const {
        if (right < 0) right = m_width;
        if (bottom < 0) bottom = m_height;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += Pixel(x, y) == colour ? 1 : 0;
        return n;
    }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    BYTE* m_bits = nullptr;
};
