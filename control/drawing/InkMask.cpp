#include "control/drawing/InkMask.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "control/base/ImagePixels.h"
#include "control/base/RegionFill.h"
#include "platform/Dc.h"

namespace {

// The target's surface, when a mask may stand for drawing on it.
bool MaskableTarget(HDC hdc, CInkMask::Surface& surface) {
    if (::GetObjectType(hdc) != OBJ_MEMDC) return false;
    HGDIOBJ bitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
    DIBSECTION dib{};
    const int got = bitmap ? ::GetObjectW(bitmap, sizeof dib, &dib) : 0;
    if (got < (int)sizeof(BITMAP) || dib.dsBm.bmPlanes != 1) return false;
    if (dib.dsBm.bmBitsPixel != 24 && dib.dsBm.bmBitsPixel != 32) return false;
    if (dib.dsBm.bmWidth <= 0 || dib.dsBm.bmHeight <= 0) return false;
    surface = {dib.dsBm.bmWidth, dib.dsBm.bmHeight, dib.dsBm.bmBitsPixel, got == (int)sizeof(DIBSECTION)};
    if (::GetMapMode(hdc) != MM_TEXT || ::GetROP2(hdc) != R2_COPYPEN) return false;
    POINT viewport{}, window{};
    ::GetViewportOrgEx(hdc, &viewport);
    ::GetWindowOrgEx(hdc, &window);
    if (viewport.x || viewport.y || window.x || window.y) return false;
    if (::GetGraphicsMode(hdc) == GM_ADVANCED) {
        XFORM world{};
        if (!::GetWorldTransform(hdc, &world)) return false;
        if (world.eM11 != 1.0f || world.eM22 != 1.0f || world.eM12 != 0.0f || world.eM21 != 0.0f ||
            world.eDx != 0.0f || world.eDy != 0.0f)
            return false;
    }
    return true;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(POINT)) == 0);
}

// A top-down 32-bit DIB section of w x h pixels.
HBITMAP PixelBitmap(HDC hdc, int w, int h, uint32_t*& bits) {
    BITMAPINFO info = TopDownInfo(w, h);
    void* p = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    return bits ? bitmap : (bitmap ? (::DeleteObject(bitmap), nullptr) : nullptr);
}

std::atomic<int> g_keptRegions{0};

}  // namespace

CInkMask::KeptRegion& CInkMask::KeptRegion::operator=(KeptRegion&& other) noexcept {
    if (this != &other) {
        Reset();
        m_region = other.m_region;
        other.m_region = nullptr;
    }
    return *this;
}

bool CInkMask::KeptRegion::Take(HRGN region) {
    Reset();
    if (!region) return false;
    if (g_keptRegions.fetch_add(1) >= kMaxKeptRegions) {
        g_keptRegions.fetch_sub(1);
        ::DeleteObject(region);
        return false;
    }
    m_region = region;
    return true;
}

void CInkMask::KeptRegion::Reset() {
    if (!m_region) return;
    ::DeleteObject(m_region);
    m_region = nullptr;
    g_keptRegions.fetch_sub(1);
}

int CInkMask::KeptRegions() {
    return g_keptRegions.load();
}

void CInkMask::Paint(CDC* pDC, const std::vector<POINT>& points, double width, COLORREF colour,
                     const std::function<void(CDC*)>& draw) {
    if (!pDC) return;
    HDC hdc = pDC->GetSafeHdc();
    Surface surface;
    if (!MaskableTarget(hdc, surface)) {
        draw(pDC);
        return;
    }
    Slot* slot = nullptr;
    for (Slot& s : m_slots)
        if (s.width == width && s.colour == colour && s.surface == surface && SamePoints(s.points, points)) slot = &s;
    if (!slot) {
        // A key seen for the first time is drawn: a stroke being changed or a view being
        // scrolled costs no more than it did.
        draw(pDC);
        if (m_slots.size() >= kSlots) {
            auto oldest = std::min_element(m_slots.begin(), m_slots.end(),
                                           [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
            m_slots.erase(oldest);
        }
        Slot fresh;
        fresh.points = points;
        fresh.width = width;
        fresh.colour = colour;
        fresh.surface = surface;
        fresh.lastUse = ++m_tick;
        m_slots.push_back(std::move(fresh));
        return;
    }
    slot->lastUse = ++m_tick;
    if (!slot->tried) {
        slot->tried = true;
        slot->masked = MakeMask(hdc, surface, *slot, draw);
        if (!slot->masked) slot->region.Reset();
    }
    if (slot->masked)
        PaintMask(hdc, *slot);
    else
        draw(pDC);
}

bool CInkMask::MakeMask(HDC hdc, const Surface& surface, Slot& slot, const std::function<void(CDC*)>& draw) {
    // The box the stroke can reach: its points and a margin wider than the pen, inside the
    // surface. The sides the surface cuts may be reached; the others must stay untouched.
    const double margin = std::ceil(std::max(slot.width, 0.0)) + 4.0;
    if (slot.points.empty() || !(margin < 1e6)) return false;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const POINT& p : slot.points) {
        minX = std::min(minX, (double)p.x);
        minY = std::min(minY, (double)p.y);
        maxX = std::max(maxX, (double)p.x);
        maxY = std::max(maxY, (double)p.y);
    }
    const double left = minX - margin, top = minY - margin, right = maxX + margin + 1, bottom = maxY + margin + 1;
    const bool cutLeft = left < 0, cutTop = top < 0, cutRight = right > surface.width,
               cutBottom = bottom > surface.height;
    auto within = [](double v, int limit) { return (int)std::clamp(v, 0.0, (double)limit); };
    slot.box.SetRect(within(left, surface.width), within(top, surface.height), within(right, surface.width),
                     within(bottom, surface.height));
    slot.region.Reset();
    if (slot.box.IsRectEmpty()) return true;  // nothing of it can show
    const int w = slot.box.Width(), h = slot.box.Height();

    // The scratch is the target's kind of bitmap reaching from the target's origin to the
    // box, so the stroke is drawn at the very same device coordinates.
    bool ok = false;
    HDC scratch = ::CreateCompatibleDC(hdc);
    HDC copy = scratch ? ::CreateCompatibleDC(hdc) : nullptr;
    HBITMAP scratchBitmap = copy ? ::CreateCompatibleBitmap(hdc, slot.box.right, slot.box.bottom) : nullptr;
    uint32_t* over[2] = {nullptr, nullptr};
    HBITMAP pixels[2] = {nullptr, nullptr};
    if (scratchBitmap) {
        pixels[0] = PixelBitmap(hdc, w, h, over[0]);
        pixels[1] = pixels[0] ? PixelBitmap(hdc, w, h, over[1]) : nullptr;
    }
    Surface made;
    if (pixels[1]) {
        HGDIOBJ previous = ::SelectObject(scratch, scratchBitmap);
        // The state of the target that drawing reads.
        ::SetGraphicsMode(scratch, ::GetGraphicsMode(hdc));
        ::SetPolyFillMode(scratch, ::GetPolyFillMode(hdc));
        ::SetBkMode(scratch, ::GetBkMode(hdc));
        ::SetBkColor(scratch, ::GetBkColor(hdc));
        FLOAT miter = 10.0f;
        if (::GetMiterLimit(hdc, &miter)) ::SetMiterLimit(scratch, miter, nullptr);
        ok = MaskableTarget(scratch, made) && made.bitsPixel == surface.bitsPixel && made.dibSection == surface.dibSection;
        for (int pass = 0; ok && pass < 2; ++pass) {
            CDC* dc = CDC::FromHandle(scratch);
            dc->FillSolidRect(slot.box.left, slot.box.top, w, h, pass == 0 ? 0xFFFFFF : 0x000000);
            draw(dc);
            HGDIOBJ held = ::SelectObject(copy, pixels[pass]);
            ok = ::BitBlt(copy, 0, 0, w, h, scratch, slot.box.left, slot.box.top, SRCCOPY) != FALSE;
            ::SelectObject(copy, held);
        }
        ::GdiFlush();
        ::SelectObject(scratch, previous);
    }

    // Every pixel is the stroke's one colour over both, or untouched over both. The
    // stroke's pixels become runs along the rows, the rectangles of its region.
    std::vector<RECT> runs;
    bool haveOwn = false;
    uint32_t own = 0;
    for (int y = 0; ok && y < h; ++y) {
        int runStart = -1;
        for (int x = 0; ok && x <= w; ++x) {
            bool mine = false;
            if (x < w) {
                const uint32_t white = over[0][(size_t)y * w + x] & 0xFFFFFF;
                const uint32_t black = over[1][(size_t)y * w + x] & 0xFFFFFF;
                if (white != 0xFFFFFF || black != 0) {
                    const bool edge = (x == 0 && !cutLeft) || (y == 0 && !cutTop) || (x == w - 1 && !cutRight) ||
                                      (y == h - 1 && !cutBottom);
                    if (white != black || edge || (haveOwn && white != own)) {
                        ok = false;
                        break;
                    }
                    own = white;
                    haveOwn = true;
                    mine = true;
                }
            }
            if (mine && runStart < 0) runStart = x;
            if (!mine && runStart >= 0) {
                runs.push_back(RECT{slot.box.left + runStart, slot.box.top + y, slot.box.left + x, slot.box.top + y + 1});
                runStart = -1;
            }
        }
    }
    slot.own = RGB((own >> 16) & 0xFF, (own >> 8) & 0xFF, own & 0xFF);
    slot.region.Reset();
    if (ok && !runs.empty()) {
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
        RGNDATAHEADER header{};
        header.dwSize = sizeof header;
        header.iType = RDH_RECTANGLES;
        header.nCount = (DWORD)runs.size();
        header.nRgnSize = (DWORD)(runs.size() * sizeof(RECT));
        header.rcBound = slot.box;
        std::memcpy(data.data(), &header, sizeof header);
        std::memcpy(data.data() + sizeof header, runs.data(), runs.size() * sizeof(RECT));
        // Made once: building a region from many rectangles costs far more than filling it.
        ok = slot.region.Take(::ExtCreateRegion(nullptr, (DWORD)data.size(), reinterpret_cast<const RGNDATA*>(data.data())));
    }

    for (HBITMAP b : pixels)
        if (b) ::DeleteObject(b);
    if (scratchBitmap) ::DeleteObject(scratchBitmap);
    if (copy) ::DeleteDC(copy);
    if (scratch) ::DeleteDC(scratch);
    return ok;
}

void CInkMask::PaintMask(HDC hdc, const Slot& slot) {
    if (!slot.region.Get()) return;  // the stroke leaves no pixel on the surface
    HBRUSH brush = ::CreateSolidBrush(slot.own);
    if (!brush) return;
    FillRegionAt(hdc, slot.region.Get(), brush, 0, 0);
    ::DeleteObject(brush);
}
