// The decoded form every picture reader of the control produces and every writer takes:
// 32-bit pixels, blue-green-red-alpha in memory order (0xAARRGGBB as a uint32_t), rows
// top first with no padding.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

// Largest picture the readers accept: width x height x 4 bytes must stay below this, so
// no size read from a file can overflow an allocation or a stride computation, and a
// decoded picture (kept once while it is converted) stays well inside a process's memory.
constexpr uint64_t kMaxImageBytes = 128ull * 1024 * 1024;
// The longest side a picture read from a file may have, in pixels.
constexpr int64_t kMaxImageSide = 1 << 20;

// True when a width x height picture of 32-bit pixels is positive and within the limit.
inline bool ImageSizeAcceptable(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return false;
    if (width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF) return false;
    return (uint64_t)width * (uint64_t)height * 4 <= kMaxImageBytes;
}

// The header of a device-independent bitmap laid out as below: 32-bit pixels, rows top
// first (a negative height), no compression.
inline BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width x height, row 0 at the top

    // Sizes the buffer (all pixels 0); false, and nothing changed, for an unacceptable size.
    bool Allocate(int w, int h) {
        if (!ImageSizeAcceptable(w, h)) return false;
        pixels.assign((size_t)w * (size_t)h, 0);
        width = w;
        height = h;
        return true;
    }
    uint32_t& At(int x, int y) { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
    uint32_t At(int x, int y) const { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
    // True when some pixel is not fully opaque.
    bool HasTransparency() const {
        for (uint32_t p : pixels)
            if ((p >> 24) != 0xFF) return true;
        return false;
    }
};

// Builds a pixel from its components.
constexpr uint32_t MakePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0xFF) {
    return ((uint32_t)a << 24) | ((uint32_t)r << 16) | ((uint32_t)g << 8) | b;
}
