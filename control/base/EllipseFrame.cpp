#include "control/base/EllipseFrame.h"

#include "control/base/ImagePixels.h"
#include "control/base/PaintPass.h"
#include "control/base/RegionFill.h"

#include <cstring>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace {

// Sizes and pen widths checked to give the pixels of ::Ellipse (narrower boxes are drawn
// another way by the system).
constexpr int kMinimumSide = 10;
constexpr int kWidestPen = 6;
// Shapes kept: what one paint pass drew, however many, up to the most (each holds two
// regions of the system's); outside passes, or beyond what a pass used, the usual number.
constexpr size_t kCachedShapes = 512;
constexpr size_t kMostCachedShapes = 1024;

struct Shape {
    int width = 0, height = 0, pen = 0;
    HRGN outline = nullptr;  // both with the box's top-left corner at (0, 0)
    HRGN inside = nullptr;
    uint64_t lastUse = 0;
};

// The rows of the mask equal to the value, as a region moved by (dx, dy).
HRGN RegionOf(const std::vector<BYTE>& mask, int width, int height, BYTE value, int dx, int dy) {
    std::vector<RECT> rects;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = &mask[(size_t)y * width];
        for (int x = 0; x < width;) {
            if (row[x] != value) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] == value) ++x;
            rects.push_back(RECT{start + dx, y + dy, x + dx, y + dy + 1});
        }
    }
    if (rects.empty()) return ::CreateRectRgn(0, 0, 0, 0);
    return RegionOfRects(rects, RECT{0, 0, 0, 0});
}

// The values the outline and the inside leave in the mask.
constexpr BYTE kOutlineMark = 1, kInsideMark = 2;

// Draws the ellipse once with the system into a mask (outline 1, inside 2) and keeps the
// pixels of each as a region. False when GDI refuses something.
bool MakeShape(Shape& shape) {
    const int margin = shape.pen + 2;
    const int w = shape.width + 2 * margin, h = shape.height + 2 * margin;
    BITMAPINFO info = TopDownInfo(w, h);
    DWORD* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HPEN pen = ::CreatePen(PS_SOLID, shape.pen, RGB(0, 0, kOutlineMark));
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, kInsideMark));
    bool made = false;
    if (bitmap && dc && pen && brush) {
        std::memset(bits, 0, (size_t)w * h * 4);
        HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        ::Ellipse(dc, margin, margin, margin + shape.width, margin + shape.height);
        ::GdiFlush();
        std::vector<BYTE> mask((size_t)w * h);
        for (size_t i = 0; i < mask.size(); ++i) mask[i] = (BYTE)(bits[i] & 0xFF);
        shape.outline = RegionOf(mask, w, h, kOutlineMark, -margin, -margin);
        shape.inside = RegionOf(mask, w, h, kInsideMark, -margin, -margin);
        made = shape.outline && shape.inside;
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBitmap);
    }
    if (brush) ::DeleteObject(brush);
    if (pen) ::DeleteObject(pen);
    if (dc) ::DeleteDC(dc);
    if (bitmap) ::DeleteObject(bitmap);
    return made;
}

void FreeShape(Shape& shape) {
    if (shape.outline) ::DeleteObject(shape.outline);
    if (shape.inside) ::DeleteObject(shape.inside);
    shape.outline = shape.inside = nullptr;
}

// The kept shapes, most recently used first, found by size and pen.
struct ShapeCache {
    std::list<Shape> shapes;
    std::unordered_map<uint64_t, std::list<Shape>::iterator> index;
    uint64_t tick = 0;
    CPaintPassUse pass;

    static uint64_t Key(int width, int height, int pen) {
        return ((uint64_t)(uint32_t)width << 32) ^ ((uint64_t)(uint32_t)height << 8) ^ (uint64_t)(uint32_t)pen;
    }
    void Clear() {
        for (Shape& shape : shapes) FreeShape(shape);
        shapes.clear();
        index.clear();
    }
};

ShapeCache& Cache() {
    static ShapeCache cache;
    return cache;
}

const Shape* FindOrMake(int width, int height, int pen) {
    ShapeCache& cache = Cache();
    const uint64_t tick = ++cache.tick;
    cache.pass.Touch(tick);
    const uint64_t key = ShapeCache::Key(width, height, pen);
    auto found = cache.index.find(key);
    if (found != cache.index.end()) {
        Shape& shape = *found->second;
        if (shape.width == width && shape.height == height && shape.pen == pen) {
            shape.lastUse = tick;
            cache.shapes.splice(cache.shapes.begin(), cache.shapes, found->second);
            return &cache.shapes.front();
        }
    }
    Shape shape;
    shape.width = width;
    shape.height = height;
    shape.pen = pen;
    shape.lastUse = tick;
    if (!MakeShape(shape)) {
        FreeShape(shape);
        return nullptr;
    }
    if (found != cache.index.end()) {  // another size under the same key: the new one takes it
        FreeShape(*found->second);
        cache.shapes.erase(found->second);
        cache.index.erase(found);
    }
    cache.shapes.push_front(shape);
    cache.index[key] = cache.shapes.begin();
    // The least recently used go, but not what the open pass drew (all of the rest when the
    // last one was), unless the most are kept.
    while (cache.shapes.size() > kCachedShapes &&
           (!cache.pass.InPass(cache.shapes.back().lastUse) || cache.shapes.size() > kMostCachedShapes)) {
        Shape& old = cache.shapes.back();
        cache.index.erase(ShapeCache::Key(old.width, old.height, old.pen));
        FreeShape(old);
        cache.shapes.pop_back();
    }
    return &cache.shapes.front();
}

// Whether the DC has at least 16 bits a pixel, where a solid brush is never dithered and
// so fills the pen's exact colour. A memory DC answers by its bitmap, without asking the
// device.
bool TrueColour(HDC hdc) {
    if (::GetObjectType(hdc) == OBJ_MEMDC) {
        BITMAP bitmap{};
        return ::GetObjectW(::GetCurrentObject(hdc, OBJ_BITMAP), sizeof(bitmap), &bitmap) == sizeof(bitmap) &&
               bitmap.bmBitsPixel >= 16;
    }
    return ::GetDeviceCaps(hdc, BITSPIXEL) >= 16;
}

// Whether the DC maps logical units one to one, moved at most by whole pixels; the world
// transform's move is added to (dx, dy).
bool UnscaledDc(HDC hdc, int& dx, int& dy) {
    if (::GetMapMode(hdc) != MM_TEXT) return false;
    if (::GetGraphicsMode(hdc) != GM_ADVANCED) return true;
    XFORM x;
    if (!::GetWorldTransform(hdc, &x)) return false;
    if (x.eM11 != 1.0f || x.eM12 != 0.0f || x.eM21 != 0.0f || x.eM22 != 1.0f || x.eDx != (float)(int)x.eDx ||
        x.eDy != (float)(int)x.eDy)
        return false;
    dx += (int)x.eDx;
    dy += (int)x.eDy;
    return true;
}

// Regions are filled without a world transform: with one, even a mere move, the system
// takes a much slower way.
class IdentityTransform {
public:
    explicit IdentityTransform(HDC hdc) : m_hdc(hdc) {
        m_advanced = ::GetGraphicsMode(hdc) == GM_ADVANCED && ::GetWorldTransform(hdc, &m_saved);
        if (m_advanced) ::ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    }
    ~IdentityTransform() {
        if (m_advanced) ::SetWorldTransform(m_hdc, &m_saved);
    }
    IdentityTransform(const IdentityTransform&) = delete;
    IdentityTransform& operator=(const IdentityTransform&) = delete;

private:
    HDC m_hdc;
    XFORM m_saved{};
    bool m_advanced = false;
};

}  // namespace

BOOL DrawEllipseFrame(HDC hdc, int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    LOGPEN pen{};
    LOGBRUSH brush{};
    HGDIOBJ hPen = ::GetCurrentObject(hdc, OBJ_PEN), hBrush = ::GetCurrentObject(hdc, OBJ_BRUSH);
    int dx = left, dy = top;
    const bool plain = width >= kMinimumSide && height >= kMinimumSide &&
                       ::GetObjectW(hPen, sizeof(pen), &pen) == sizeof(pen) && pen.lopnStyle == PS_SOLID &&
                       pen.lopnWidth.x >= 2 && pen.lopnWidth.x <= kWidestPen &&
                       ::GetObjectW(hBrush, sizeof(brush), &brush) == sizeof(brush) &&
                       (brush.lbStyle == BS_SOLID || brush.lbStyle == BS_NULL) && ::GetROP2(hdc) == R2_COPYPEN &&
                       TrueColour(hdc) && UnscaledDc(hdc, dx, dy);
    const Shape* shape = plain ? FindOrMake(width, height, pen.lopnWidth.x) : nullptr;
    HBRUSH outline = shape ? ::CreateSolidBrush(pen.lopnColor) : nullptr;
    if (!outline) return ::Ellipse(hdc, left, top, right, bottom);
    {
        IdentityTransform identity(hdc);
        if (brush.lbStyle == BS_SOLID) FillRegionAt(hdc, shape->inside, (HBRUSH)hBrush, dx, dy);
        FillRegionAt(hdc, shape->outline, outline, dx, dy);
    }
    ::DeleteObject(outline);
    return TRUE;
}

void ClearEllipseFrameCache() {
    Cache().Clear();
}

int EllipseFrameCacheCount() {
    return (int)Cache().shapes.size();
}
