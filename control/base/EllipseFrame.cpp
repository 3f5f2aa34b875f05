#include "control/base/EllipseFrame.h"

#include "control/base/ImagePixels.h"
#include "control/base/RegionFill.h"

#include <cstring>
#include <list>
#include <vector>

namespace {

// Sizes and pen widths checked to give the pixels of ::Ellipse (narrower boxes are drawn
// another way by the system).
constexpr int kMinimumSide = 10;
constexpr int kWidestPen = 6;
constexpr size_t kCachedShapes = 512;

struct Shape {
    int width = 0, height = 0, pen = 0;
    HRGN outline = nullptr;  // both with the box's top-left corner at (0, 0)
    HRGN inside = nullptr;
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
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = (DWORD)rects.size();
    header->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
    header->rdh.rcBound = RECT{0, 0, 0, 0};
    if (!rects.empty()) std::memcpy(header->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ::ExtCreateRegion(nullptr, (DWORD)data.size(), header);
}

// Draws the ellipse once with the system into a mask (outline 1, inside 2) and keeps the
// pixels of each as a region. False when GDI refuses something.
bool MakeShape(Shape& shape) {
    const int margin = shape.pen + 2;
    const int w = shape.width + 2 * margin, h = shape.height + 2 * margin;
    BITMAPINFO info = TopDownInfo(w, h);
    DWORD* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HPEN pen = ::CreatePen(PS_SOLID, shape.pen, RGB(0, 0, 1));
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, 2));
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
        shape.outline = RegionOf(mask, w, h, 1, -margin, -margin);
        shape.inside = RegionOf(mask, w, h, 2, -margin, -margin);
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

// Most recently used first.
std::list<Shape>& Cache() {
    static std::list<Shape> cache;
    return cache;
}

const Shape* FindOrMake(int width, int height, int pen) {
    std::list<Shape>& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->width == width && it->height == height && it->pen == pen) {
            cache.splice(cache.begin(), cache, it);
            return &cache.front();
        }
    Shape shape;
    shape.width = width;
    shape.height = height;
    shape.pen = pen;
    if (!MakeShape(shape)) {
        FreeShape(shape);
        return nullptr;
    }
    cache.push_front(shape);
    while (cache.size() > kCachedShapes) {
        FreeShape(cache.back());
        cache.pop_back();
    }
    return &cache.front();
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
    for (Shape& shape : Cache()) FreeShape(shape);
    Cache().clear();
}
