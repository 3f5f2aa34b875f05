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
        if (world.eM11 != 1.0f || world.eM22 != 1.0f || world.eM12 != 0.0f || world.eM21 != 0.0f || world.eDx != 0.0f ||
            world.eDy != 0.0f)
            return false;
    }
    return true;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(POINT)) == 0);
}

// A top-down DIB section of w x h pixels of the depth (24 or 32 bits), with its rows.
HBITMAP DepthBitmap(HDC hdc, int w, int h, int bitsPixel, uint8_t*& bits) {
    BITMAPINFO info = TopDownInfo(w, h);
    info.bmiHeader.biBitCount = (WORD)bitsPixel;
    void* p = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint8_t*>(p);
    return bits ? bitmap : (bitmap ? (::DeleteObject(bitmap), nullptr) : nullptr);
}

// The bytes of a row of such a bitmap.
size_t RowBytes(int w, int bitsPixel) {
    return (size_t)((w * bitsPixel + 31) / 32) * 4;
}

std::atomic<int> g_keptMasks{0};
std::atomic<int> g_outlinedMasks{0};

// The first-frame scopes alive on this thread, and how many strokes were painted by scaled
// masks on it.
thread_local int g_firstFrameScopes = 0;
thread_local int g_approximated = 0;

}  // namespace

CInkMask::KeptPlace& CInkMask::KeptPlace::operator=(KeptPlace&& other) noexcept {
    if (this != &other) {
        Release();
        m_held = other.m_held;
        other.m_held = false;
    }
    return *this;
}

bool CInkMask::KeptPlace::Take() {
    if (m_held) return true;
    if (g_keptMasks.fetch_add(1) >= kMaxKeptMasks) {
        g_keptMasks.fetch_sub(1);
        return false;
    }
    m_held = true;
    return true;
}

void CInkMask::KeptPlace::Release() {
    if (!m_held) return;
    m_held = false;
    g_keptMasks.fetch_sub(1);
}

CInkMask::OwnedRegion& CInkMask::OwnedRegion::operator=(OwnedRegion&& other) noexcept {
    if (this != &other) {
        Reset(other.m_region);
        other.m_region = nullptr;
    }
    return *this;
}

void CInkMask::OwnedRegion::Reset(HRGN region) {
    if (m_region) ::DeleteObject(m_region);
    m_region = region;
}

CInkMask::FirstFrameScope::FirstFrameScope() : m_before(g_approximated) {
    ++g_firstFrameScopes;
}

CInkMask::FirstFrameScope::~FirstFrameScope() {
    --g_firstFrameScopes;
}

bool CInkMask::FirstFrameScope::Approximated() const {
    return g_approximated != m_before;
}

int CInkMask::KeptMasks() {
    return g_keptMasks.load();
}

int CInkMask::OutlinedMasks() {
    return g_outlinedMasks.load();
}

bool CInkMask::TargetSurface(CDC* pDC, Surface& surface) {
    return pDC && MaskableTarget(pDC->GetSafeHdc(), surface);
}

CInkMask::Slot* CInkMask::Find(const std::vector<POINT>& points, double width, COLORREF colour,
                               const Surface& surface) {
    for (Slot& s : m_slots)
        if (s.width == width && s.colour == colour && s.surface == surface && SamePoints(s.points, points)) return &s;
    return nullptr;
}

bool CInkMask::Knows(const std::vector<POINT>& points, double width, COLORREF colour, const Surface& surface) const {
    return const_cast<CInkMask*>(this)->Find(points, width, colour, surface) != nullptr;
}

CInkMask::Slot& CInkMask::AddSlot(std::vector<POINT> points, double width, COLORREF colour, const Surface& surface) {
    if (m_slots.size() >= kSlots) {
        auto oldest = std::min_element(m_slots.begin(), m_slots.end(),
                                       [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
        m_slots.erase(oldest);
    }
    Slot fresh;
    fresh.points = std::move(points);
    fresh.width = width;
    fresh.colour = colour;
    fresh.surface = surface;
    fresh.lastUse = ++m_tick;
    m_slots.push_back(std::move(fresh));
    return m_slots.back();
}

void CInkMask::Paint(CDC* pDC, const std::vector<POINT>& points, double width, COLORREF colour,
                     const std::function<void(CDC*)>& draw, const Outline& outline) {
    if (!pDC) return;
    HDC hdc = pDC->GetSafeHdc();
    Surface surface;
    if (!MaskableTarget(hdc, surface)) {
        draw(pDC);
        return;
    }
    Slot* slot = Find(points, width, colour, surface);
    if (!slot) {
        // A key seen for the first time is drawn: a stroke being changed or a view being
        // scrolled costs no more than it did. In a first frame, a mask of the stroke at
        // another zoom stands in for one frame.
        if (g_firstFrameScopes > 0 && PaintScaled(hdc, points, colour, surface))
            ++g_approximated;
        else
            draw(pDC);
        AddSlot(points, width, colour, surface);
        return;
    }
    slot->lastUse = ++m_tick;
    if (!slot->tried) {
        slot->tried = true;
        // Made from the outline or on the scratch, the mask is then painted as any kept mask is.
        slot->masked = MakeMask(hdc, surface, *slot, draw, outline) && KeepMask(*slot);
        if (!slot->masked) {
            slot->runs = {};
            slot->region.Reset();
            slot->place.Release();
        }
    }
    if (!slot->masked || !PaintMask(hdc, *slot)) draw(pDC);
}

void CInkMask::MakeMasks(CDC* pDC, const Surface& surface, std::vector<Request>& requests) {
    if (!pDC || requests.size() < kMadeTogetherAtLeast) return;
    // Every stroke drawn now has its mask made in the next paint, and making a mask by
    // drawing costs about a quarter more than drawing the stroke: made now for a quarter of
    // the strokes, the masks leave the first two paints about equal. In a first frame where
    // most of them can stand in by a scaled mask, which costs little, two in five are made
    // now and the rest next: the first paint also lays the scaled masks and draws the first
    // stroke of each new width to compare with its outline (and a page's other content may
    // cost more in it), and masks made from outlines cost about the same in both paints.
    // A stroke whose key is known has its mask made when it is painted.
    size_t scalable = 0;
    if (g_firstFrameScopes > 0)
        for (const Request& r : requests)
            if (Scaling scaling; r.mask && r.mask->ScalingTo(r.points, r.colour, surface, scaling)) ++scalable;
    const size_t share = scalable * 2 > requests.size() ? requests.size() * 2 / 5 : requests.size() / 4;
    size_t made = 0;
    for (Request& r : requests) {
        if (made == share) break;
        if (!r.mask || r.mask->Find(r.points, r.width, r.colour, surface)) continue;
        r.mask->AddSlot(std::move(r.points), r.width, r.colour, surface);
        ++made;
    }
}

namespace {

// The scratch surfaces masks are made on, kept from one mask to the next: a bitmap of the
// target's kind reaching from the target's origin (so that a stroke is drawn at the very
// same device coordinates) whose pixels are read. On a DIB section target it is a DIB
// section of the same depth, read where it lies; on any other target it is a compatible
// bitmap, and the part drawn is copied into a 32-bit DIB section to be read.
// New ones for each mask would cost more than the drawing, in fresh memory to fill.
class MaskScratch {
public:
    ~MaskScratch() { Release(); }

    // A scratch context holding a bitmap like the target's of at least w x h pixels, to be
    // read in the box of bw x bh pixels at (bx, by); false when the system refuses them.
    bool Prepare(HDC hdc, const CInkMask::Surface& surface, int w, int h, int bx, int by, int bw, int bh) {
        if (!(surface == m_surface) || w > m_width || h > m_height) {
            Release();
            m_dc = ::CreateCompatibleDC(hdc);
            if (!m_dc) return Release(), false;
            if (surface.dibSection) {
                m_bitmap = DepthBitmap(hdc, surface.width, surface.height, surface.bitsPixel, m_bits);
                m_stride = (int)RowBytes(surface.width, surface.bitsPixel);
                m_bytesPixel = surface.bitsPixel / 8;
            } else {
                m_copyDc = ::CreateCompatibleDC(hdc);
                m_bitmap = m_copyDc ? ::CreateCompatibleBitmap(hdc, surface.width, surface.height) : nullptr;
            }
            if (!m_bitmap) return Release(), false;
            m_previous = ::SelectObject(m_dc, m_bitmap);
            m_surface = surface;
            m_width = surface.width;
            m_height = surface.height;
        }
        m_boxLeft = bx;
        m_boxTop = by;
        m_boxWidth = bw;
        m_boxHeight = bh;
        if (m_bits) return true;
        if (bw > m_copyWidth || bh > m_copyHeight) {
            if (m_copy) ::SelectObject(m_copyDc, m_copyPrevious), ::DeleteObject(m_copy);
            uint8_t* pixels = nullptr;
            m_copy = DepthBitmap(hdc, std::max(bw, m_copyWidth), std::max(bh, m_copyHeight), 32, pixels);
            m_pixels = reinterpret_cast<uint32_t*>(pixels);
            if (!m_copy) return Release(), false;
            m_copyPrevious = ::SelectObject(m_copyDc, m_copy);
            m_copyWidth = std::max(bw, m_copyWidth);
            m_copyHeight = std::max(bh, m_copyHeight);
        }
        return true;
    }
    void Release() {
        if (m_copy) ::SelectObject(m_copyDc, m_copyPrevious), ::DeleteObject(m_copy);
        if (m_bitmap) ::SelectObject(m_dc, m_previous), ::DeleteObject(m_bitmap);
        if (m_copyDc) ::DeleteDC(m_copyDc);
        if (m_dc) ::DeleteDC(m_dc);
        m_surface = CInkMask::Surface();
        m_width = m_height = m_copyWidth = m_copyHeight = 0;
        m_dc = m_copyDc = nullptr;
        m_bitmap = m_copy = nullptr;
        m_previous = m_copyPrevious = nullptr;
        m_pixels = nullptr;
        m_bits = nullptr;
        m_stride = m_bytesPixel = 0;
    }
    HDC Dc() const { return m_dc; }
    // Makes what was drawn in the box readable; false when the system refuses the copy.
    bool Fetch() {
        const bool ok =
            m_bits || ::BitBlt(m_copyDc, 0, 0, m_boxWidth, m_boxHeight, m_dc, m_boxLeft, m_boxTop, SRCCOPY) != FALSE;
        ::GdiFlush();
        return ok;
    }
    // The row y of the box, its pixels of BytesPixel() bytes each in the order blue, green,
    // red.
    const uint8_t* Row(int y) const {
        if (!m_bits) return reinterpret_cast<const uint8_t*>(m_pixels + (size_t)y * m_copyWidth);
        return m_bits + (size_t)(m_boxTop + y) * m_stride + (size_t)m_boxLeft * m_bytesPixel;
    }
    int BytesPixel() const { return m_bits ? m_bytesPixel : 4; }

private:
    CInkMask::Surface m_surface;
    int m_width = 0, m_height = 0;
    HDC m_dc = nullptr, m_copyDc = nullptr;
    HBITMAP m_bitmap = nullptr, m_copy = nullptr;
    HGDIOBJ m_previous = nullptr, m_copyPrevious = nullptr;
    int m_copyWidth = 0, m_copyHeight = 0;
    uint32_t* m_pixels = nullptr;
    uint8_t* m_bits = nullptr;  // the DIB section's own rows, top first
    int m_stride = 0, m_bytesPixel = 0;
    int m_boxLeft = 0, m_boxTop = 0, m_boxWidth = 0, m_boxHeight = 0;
};

MaskScratch& Scratch() {
    static MaskScratch scratch;
    return scratch;
}

// Where a kept mask is laid onto its target: a DIB section of the target's depth, as large as
// the largest box laid so far. The target's box is copied in, the runs (rectangles inside the
// box) are set to the stroke's colour there and the box is copied back, inside the target's
// clip. Plain copies:
// mixing the box into the target through a mask costs as much as drawing the stroke.
class RunsStaging {
public:
    ~RunsStaging() { Release(); }

    bool Lay(HDC target, int bitsPixel, const CRect& box, const std::vector<RECT>& runs, COLORREF colour) {
        const int w = box.Width(), h = box.Height();
        if (runs.empty() || w <= 0 || h <= 0) return true;  // the stroke leaves no pixel there
        if (!Fit(target, bitsPixel, w, h)) return false;
        if (!::BitBlt(m_dc, 0, 0, w, h, target, box.left, box.top, SRCCOPY)) return false;
        ::GdiFlush();
        const size_t bytes = (size_t)bitsPixel / 8;
        const uint8_t own[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        for (const RECT& run : runs)
            for (int y = run.top; y < run.bottom; ++y) {
                uint8_t* row = m_bits + (size_t)(y - box.top) * m_stride;
                for (int x = run.left - box.left; x < run.right - box.left; ++x)
                    std::memcpy(row + x * bytes, own, bytes);
            }
        const bool ok = ::BitBlt(target, box.left, box.top, w, h, m_dc, 0, 0, SRCCOPY) != FALSE;
        ::GdiFlush();
        return ok;
    }

private:
    bool Fit(HDC target, int bitsPixel, int w, int h) {
        if (m_dc && w <= m_width && h <= m_height) return true;
        const int width = std::max(w, m_width), height = std::max(h, m_height);
        Release();
        m_dc = ::CreateCompatibleDC(target);
        m_bitmap = m_dc ? DepthBitmap(target, width, height, bitsPixel, m_bits) : nullptr;
        if (!m_bitmap) return Release(), false;
        m_previous = ::SelectObject(m_dc, m_bitmap);
        m_width = width;
        m_height = height;
        m_stride = RowBytes(width, bitsPixel);
        return true;
    }
    void Release() {
        if (m_bitmap) {
            if (m_previous) ::SelectObject(m_dc, m_previous);
            ::DeleteObject(m_bitmap);
        }
        if (m_dc) ::DeleteDC(m_dc);
        m_dc = nullptr;
        m_bitmap = nullptr;
        m_previous = nullptr;
        m_bits = nullptr;
        m_width = m_height = 0;
        m_stride = 0;
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    uint8_t* m_bits = nullptr;
    int m_width = 0, m_height = 0;
    size_t m_stride = 0;
};

// One for each depth, so that a canvas and a thumbnail of different depths do not take
// turns making it anew.
RunsStaging& Staging(int bitsPixel) {
    static RunsStaging deep, shallow;
    return bitsPixel == 32 ? deep : shallow;
}

// A background for the stroke's scratch as far from its colour as can be, channel by
// channel: a pixel the stroke leaves shows it, a pixel it covers shows the stroke's colour,
// and a pixel it only blends shows neither.
COLORREF FarFrom(COLORREF colour) {
    auto away = [](int c) { return c < 128 ? 255 : 0; };
    return RGB(away(GetRValue(colour)), away(GetGValue(colour)), away(GetBValue(colour)));
}

// Whether a mask of a pen width on a kind of surface may be made from the stroke's outline:
// known for a width once a mask of it drawn on the scratch was compared with its outline.
// The widths of the last few zooms are kept.
class OutlineVerdicts {
public:
    enum Verdict { kUnknown, kSame, kDiffers };
    Verdict Of(double width, const CInkMask::Surface& surface) const {
        for (const Entry& e : m_entries)
            if (e.width == width && e.bitsPixel == surface.bitsPixel && e.dibSection == surface.dibSection)
                return e.same ? kSame : kDiffers;
        return kUnknown;
    }
    void Set(double width, const CInkMask::Surface& surface, bool same) {
        if (m_entries.size() >= kKept) m_entries.erase(m_entries.begin());
        m_entries.push_back(Entry{width, surface.bitsPixel, surface.dibSection, same});
    }

private:
    static constexpr size_t kKept = 64;
    struct Entry {
        double width;
        int bitsPixel;
        bool dibSection;
        bool same;
    };
    std::vector<Entry> m_entries;  // the most recent last
};

OutlineVerdicts& Verdicts() {
    static OutlineVerdicts verdicts;
    return verdicts;
}

// The outline's rectangles inside the box: false when one reaches the box's edge on a side
// the surface does not cut (the drawing would have been refused there too).
bool OutlineInBox(std::vector<RECT>& rects, const CRect& box, bool cutLeft, bool cutTop, bool cutRight,
                  bool cutBottom) {
    size_t kept = 0;
    for (const RECT& r : rects) {
        if ((!cutLeft && r.left <= box.left) || (!cutTop && r.top <= box.top) || (!cutRight && r.right >= box.right) ||
            (!cutBottom && r.bottom >= box.bottom))
            return false;
        RECT in{std::max(r.left, box.left), std::max(r.top, box.top), std::min(r.right, box.right),
                std::min(r.bottom, box.bottom)};
        if (in.left < in.right && in.top < in.bottom) rects[kept++] = in;
    }
    rects.resize(kept);
    return true;
}

// A region's rectangles (in bands of one top and bottom, along them from the left) split
// into runs one row high in the order of the rows, rectangles that touch joined in one run.
std::vector<RECT> RowRuns(const std::vector<RECT>& rects) {
    std::vector<RECT> runs;
    for (size_t band = 0; band < rects.size();) {
        size_t end = band;
        while (end < rects.size() && rects[end].top == rects[band].top && rects[end].bottom == rects[band].bottom)
            ++end;
        for (LONG y = rects[band].top; y < rects[band].bottom; ++y)
            for (size_t i = band; i < end; ++i) {
                if (i > band && runs.back().right == rects[i].left)
                    runs.back().right = rects[i].right;
                else
                    runs.push_back(RECT{rects[i].left, y, rects[i].right, y + 1});
            }
        band = end;
    }
    return runs;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RECT)) == 0);
}

}  // namespace

bool CInkMask::MakeMask(HDC hdc, const Surface& surface, Slot& slot, const std::function<void(CDC*)>& draw,
                        const Outline& outline) {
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
    const bool cutLeft = left<0, cutTop = top<0, cutRight = right> surface.width, cutBottom = bottom> surface.height;
    auto within = [](double v, int limit) { return (int)std::clamp(v, 0.0, (double)limit); };
    slot.box.SetRect(within(left, surface.width), within(top, surface.height), within(right, surface.width),
                     within(bottom, surface.height));
    slot.region.Reset();
    if (slot.box.IsRectEmpty()) return true;  // nothing of it can show
    const int w = slot.box.Width(), h = slot.box.Height();

    // The outline's pixels stand for drawing where drawing was found to fill exactly them.
    const OutlineVerdicts::Verdict verdict = outline ? Verdicts().Of(slot.width, surface) : OutlineVerdicts::kDiffers;
    std::vector<RECT> outlined;
    const bool haveOutline = verdict != OutlineVerdicts::kDiffers && outline(outlined) &&
                             OutlineInBox(outlined, slot.box, cutLeft, cutTop, cutRight, cutBottom);
    if (verdict == OutlineVerdicts::kSame && haveOutline) {
        slot.region.Reset();
        slot.runs = std::move(outlined);
        slot.own = slot.colour & 0xFFFFFF;
        ++g_outlinedMasks;
        return true;
    }

    // The stroke is drawn once over a background far from its colour, in the target's kind
    // of bitmap, and the part drawn is read.
    MaskScratch& scratchSurface = Scratch();
    bool ok = scratchSurface.Prepare(hdc, surface, slot.box.right, slot.box.bottom, slot.box.left, slot.box.top, w, h);
    const COLORREF background = FarFrom(slot.colour);
    if (ok) {
        HDC scratch = scratchSurface.Dc();
        // The state of the target that drawing reads.
        ::SetGraphicsMode(scratch, ::GetGraphicsMode(hdc));
        ::SetPolyFillMode(scratch, ::GetPolyFillMode(hdc));
        ::SetBkMode(scratch, ::GetBkMode(hdc));
        ::SetBkColor(scratch, ::GetBkColor(hdc));
        FLOAT miter = 10.0f;
        if (::GetMiterLimit(hdc, &miter)) ::SetMiterLimit(scratch, miter, nullptr);
        Surface made;
        ok = MaskableTarget(scratch, made) && made.bitsPixel == surface.bitsPixel &&
             made.dibSection == surface.dibSection;
        if (ok) {
            CDC* dc = CDC::FromHandle(scratch);
            dc->FillSolidRect(slot.box.left, slot.box.top, w, h, background);
            draw(dc);
            ok = scratchSurface.Fetch();
        }
    }

    // Every pixel is the background still or the stroke's one colour. The stroke's pixels
    // become runs along the rows, the rectangles of its region.
    const uint32_t untouched =
        (uint32_t)GetRValue(background) << 16 | (uint32_t)GetGValue(background) << 8 | (uint32_t)GetBValue(background);
    std::vector<RECT> runs;
    bool haveOwn = false;
    uint32_t own = 0;
    const int bytes = scratchSurface.BytesPixel();
    for (int y = 0; ok && y < h; ++y) {
        const uint8_t* p = scratchSurface.Row(y);
        const bool edgeRow = (y == 0 && !cutTop) || (y == h - 1 && !cutBottom);
        int runStart = -1;
        for (int x = 0; x < w; ++x, p += bytes) {
            uint32_t pixel;
            if (bytes == 4) {
                // A 32-bit pixel is read whole: blue, green, red and a byte that is no colour.
                std::memcpy(&pixel, p, 4);
                pixel &= 0xFFFFFF;
            } else {
                pixel = (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
            }
            if (pixel == untouched) {
                if (runStart >= 0) {
                    runs.push_back(
                        RECT{slot.box.left + runStart, slot.box.top + y, slot.box.left + x, slot.box.top + y + 1});
                    runStart = -1;
                }
                continue;
            }
            const bool edge = edgeRow || (x == 0 && !cutLeft) || (x == w - 1 && !cutRight);
            if (edge || (haveOwn && pixel != own)) {
                ok = false;
                break;
            }
            own = pixel;
            haveOwn = true;
            if (runStart < 0) runStart = x;
        }
        if (ok && runStart >= 0)
            runs.push_back(RECT{slot.box.left + runStart, slot.box.top + y, slot.box.left + w, slot.box.top + y + 1});
    }
    // Drawn once, a stroke that blended every pixel to one colour would pass the test
    // above; an opaque stroke's pixels have the very colour it asked for.
    slot.own = RGB((own >> 16) & 0xFF, (own >> 8) & 0xFF, own & 0xFF);
    if (haveOwn && surface.bitsPixel >= 24 && slot.own != (slot.colour & 0xFFFFFF)) ok = false;
    // The first stroke of a width drawn here tells whether its outline stands for drawing: a
    // stroke with pixels on the surface whose drawing gave exactly the outline's.
    if (verdict == OutlineVerdicts::kUnknown && (!haveOutline || !ok || !runs.empty()))
        Verdicts().Set(slot.width, surface, haveOutline && ok && SameRects(RowRuns(outlined), runs));
    slot.region.Reset();
    slot.runs.clear();
    if (ok) slot.runs = std::move(runs);
    return ok;
}

bool CInkMask::KeepMask(Slot& slot) {
    if (!slot.place.Take()) return false;
    if (slot.surface.dibSection || slot.runs.empty()) return true;
    // On other bitmaps the runs become a region, made once: building a region from many
    // rectangles costs far more than filling it.
    slot.region.Reset(RegionOfRects(slot.runs, slot.box));
    slot.runs = {};
    return slot.region.Get() != nullptr;
}

bool CInkMask::PaintMask(HDC hdc, const Slot& slot) {
    if (slot.surface.dibSection)
        return Staging(slot.surface.bitsPixel).Lay(hdc, slot.surface.bitsPixel, slot.box, slot.runs, slot.own);
    if (!slot.region.Get()) return true;  // the stroke leaves no pixel on the surface
    HBRUSH brush = ::CreateSolidBrush(slot.own);
    if (!brush) return false;
    FillRegionAt(hdc, slot.region.Get(), brush, 0, 0);
    ::DeleteObject(brush);
    return true;
}

bool CInkMask::ScalingTo(const std::vector<POINT>& points, COLORREF colour, const Surface& surface,
                         Scaling& scaling) const {
    if (points.empty()) return false;
    auto bounds = [](const std::vector<POINT>& pts, double& x0, double& y0, double& x1, double& y1) {
        x0 = y0 = 1e300;
        x1 = y1 = -1e300;
        for (const POINT& p : pts) {
            x0 = std::min(x0, (double)p.x);
            y0 = std::min(y0, (double)p.y);
            x1 = std::max(x1, (double)p.x);
            y1 = std::max(y1, (double)p.y);
        }
    };
    Scaling best;
    for (const Slot& s : m_slots) {
        // The same stroke at another zoom: as many points, the mask on the same surface.
        if (!s.masked || !s.surface.dibSection || !(s.surface == surface) || s.colour != colour ||
            s.points.size() != points.size())
            continue;
        Scaling candidate;
        double ox1, oy1, nx1, ny1;
        bounds(s.points, candidate.fromX, candidate.fromY, ox1, oy1);
        bounds(points, candidate.toX, candidate.toY, nx1, ny1);
        // The pen's width scales with the zoom as the points do; a stroke of one column or
        // row keeps its scale along it.
        const double ox = ox1 - candidate.fromX, oy = oy1 - candidate.fromY;
        candidate.x = ox > 0 ? (nx1 - candidate.toX) / ox : (oy > 0 ? (ny1 - candidate.toY) / oy : 1.0);
        candidate.y = oy > 0 ? (ny1 - candidate.toY) / oy : candidate.x;
        // Moved only from where a mask was made, as by a scroll, the stroke is drawn as before.
        if (std::abs(candidate.x - 1.0) < 1e-9 && std::abs(candidate.y - 1.0) < 1e-9) return false;
        candidate.from = &s;
        if (!best.from || s.lastUse > best.from->lastUse) best = candidate;
    }
    scaling = best;
    return best.from != nullptr;
}

bool CInkMask::PaintScaled(HDC hdc, const std::vector<POINT>& points, COLORREF colour, const Surface& surface) {
    Scaling scaling;
    if (!ScalingTo(points, colour, surface, scaling)) return false;
    auto map = [](double v, double from, double to, double scale, int limit) {
        return (LONG)std::clamp(to + (v - from) * scale, 0.0, (double)limit);
    };
    std::vector<RECT> rects;
    rects.reserve(scaling.from->runs.size());
    CRect box;
    for (const RECT& r : scaling.from->runs) {
        RECT n{map(r.left, scaling.fromX, scaling.toX, scaling.x, surface.width),
               map(r.top, scaling.fromY, scaling.toY, scaling.y, surface.height),
               map(r.right, scaling.fromX, scaling.toX, scaling.x, surface.width),
               map(r.bottom, scaling.fromY, scaling.toY, scaling.y, surface.height)};
        // Every run covers a pixel still, where the surface has one.
        if (n.right == n.left && n.right < surface.width) ++n.right;
        if (n.bottom == n.top && n.bottom < surface.height) ++n.bottom;
        if (n.right <= n.left || n.bottom <= n.top) continue;
        rects.push_back(n);
        box.UnionRect(box, CRect(n));
    }
    return Staging(surface.bitsPixel).Lay(hdc, surface.bitsPixel, box, rects, scaling.from->own);
}
