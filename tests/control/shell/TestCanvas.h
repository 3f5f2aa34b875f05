// A 32-bit bitmap in a memory DC for tests that paint and read pixels back.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/Wnd.h"

class CTestCanvas {
public:
    CTestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // The negative height makes a top-down DIB, so row 0 is the top and At(x, y) reads with
        // the same y that painting code uses.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        // The previously selected bitmap is kept so the destructor can select it back in before
        // deleting m_bitmap.
        m_old = ::SelectObject(m_dc, m_bitmap);
        HBRUSH brush = ::CreateSolidBrush(fill);
        RECT all{0, 0, width, height};
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
    }
    // Tears down in reverse order: the DIB is swapped out of the DC first, then freed, then the DC
    // itself.
    ~CTestCanvas() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // The canvas owns its DC and bitmap, so a copy would free both twice.
    CTestCanvas(const CTestCanvas&) = delete;
    CTestCanvas& operator=(const CTestCanvas&) = delete;

    HDC dc() const { return m_dc; }
    CDC* Dc() const { return AfxDCFromHandle(m_dc); }
    // Reads through GDI on the memory DC, so it sees whatever has been painted into the DIB so
    // far.
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    CRect Rect() const { return CRect(0, 0, m_width, m_height); }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
