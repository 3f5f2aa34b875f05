// The pixels of a rectangle of a device context (a window's, the screen's or a memory DC),
// read through a 32-bit top-down DIB section: one 0x00RRGGBB value per pixel, row by row.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

inline std::vector<uint32_t> ReadPixels(HDC source, int x, int y, int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) return {};
    HDC dc = ::CreateCompatibleDC(source);
    HGDIOBJ old = ::SelectObject(dc, dib);
    ::BitBlt(dc, 0, 0, w, h, source, x, y, SRCCOPY);
    ::GdiFlush();
    std::vector<uint32_t> pixels((const uint32_t*)bits, (const uint32_t*)bits + (size_t)w * h);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(dib);
    return pixels;
}
