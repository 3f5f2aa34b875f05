// A 24-bit DIB section in a memory DC at the screen's resolution (96 dpi in the test
// prefix), for checking what ink draws pixel by pixel.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Dc.h"

class CInkTestCanvas {
public:
    CInkTestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        bi.bmiHeader.biCompression = BI_RGB;
        m_bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        dc.Attach(::CreateCompatibleDC(nullptr));
        m_old = ::SelectObject(dc, m_bitmap);
        Fill(fill);
    }
    ~CInkTestCanvas() {
        ::SelectObject(dc, m_old);
        ::DeleteObject(m_bitmap);
    }

    void Fill(COLORREF c) {
        ::GdiFlush();
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) Set(x, y, c);
    }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const BYTE* p = m_bits + y * Stride() + x * 3;
        return RGB(p[2], p[1], p[0]);
    }
    // The colours along a row from x0 to x1 (exclusive).
    std::vector<COLORREF> Row(int y, int x0, int x1) const {
        std::vector<COLORREF> out;
        for (int x = x0; x < x1; ++x) out.push_back(At(x, y));
        return out;
    }
    std::vector<COLORREF> Column(int x, int y0, int y1) const {
        std::vector<COLORREF> out;
        for (int y = y0; y < y1; ++y) out.push_back(At(x, y));
        return out;
    }
    int Count(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) n += At(x, y) == c;
        return n;
    }

    // The pixel rows, top first, Stride() bytes each (blue, green, red a pixel).
    const BYTE* Bits() const { return m_bits; }
    int Stride() const { return (m_width * 3 + 3) & ~3; }

    CDC dc;

private:
    void Set(int x, int y, COLORREF c) {
        BYTE* p = m_bits + y * Stride() + x * 3;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }

    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    BYTE* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Lengths of the runs of equal colours, as (colour, length) pairs.
inline std::vector<std::pair<COLORREF, int>> Runs(const std::vector<COLORREF>& pixels) {
    std::vector<std::pair<COLORREF, int>> runs;
    for (COLORREF c : pixels) {
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.push_back({c, 1});
    }
    return runs;
}
