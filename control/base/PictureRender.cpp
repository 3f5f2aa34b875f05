/*
 * Keeps rendered pictures within one budget for the whole process, and works out which part of a
 * drawing a DC's clip box can show. RenderBudget is a single object that holds the lock, the
 * registered CPictureRenders owners and the running byte and count totals. Every CPictureRenders
 * method takes that lock, stamps each use with a rising tick, and after adding a rendering calls
 * Trim to bring the totals back within the limits. ClipBoxInWorld feeds VisibleWindow and
 * DrawTileBlock. FillTilesWithPattern renders one tile over white and over black, then fills a
 * whole block with it as a brush pattern.
 */
#include "control/base/PictureRender.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "control/base/Colours.h"
#include "control/base/ImagePixels.h"
#include "control/base/PaintPass.h"
#include "platform/Dc.h"

// The renderings of every picture in the process, for the common budget. It is never
// destroyed, so pictures that go away at exit still find it.
//
// Inside a paint pass the counts bend: what the pass drew stays, however many renderings
// that is, up to kMostCount in the process; the bytes always hold.
struct RenderBudget {
    // Sparing the open pass's renderings stops once the count passes this. Above it, Trim evicts
    // them like any other rendering.
    static constexpr int kMostCount = 1024;

    // Guards owners, tick, bytes, count and pass, and also every owner's m_slots, which Trim walks
    // across all pictures.
    std::mutex lock;
    // Each CPictureRenders that has kept a rendering since its last Clear. Keep adds it and Clear
    // removes it, so Trim never meets a destroyed owner.
    std::vector<CPictureRenders*> owners;
    // A slot's lastUse is the tick of its latest Find or Keep, so a lower tick means longer
    // unused.
    uint64_t tick = 0;
    // Sum of Bytes() over every kept slot. Keep and Drop keep it in step with count.
    int64_t bytes = 0;
    int count = 0;
    // Touch is told the tick of every use, and InPass is asked whether a slot's tick belongs to
    // the open pass.
    CPaintPassUse pass;

    static RenderBudget& Get() {
        // A function-local static is initialised once, even under concurrent first calls.
        static RenderBudget* budget = new RenderBudget;
        return *budget;
    }

    // The next tick of a use. Called with the lock held.
    uint64_t Use() {
        // The pass is told the tick before it is returned, so the use about to be stamped counts
        // as drawn in the pass.
        pass.Touch(tick + 1);
        return ++tick;
    }

    // Gives up the longest unused renderings, never `keep`, until the budget holds; over
    // the count alone, not those the open pass drew (below the most). Called with the lock
    // held.
    void Trim(const PictureRendering* keep) {
        while (bytes > CPictureRenders::kBudgetBytes || count > CPictureRenders::kBudgetCount) {
            // The pass is spared only when the count alone is over and is still at or below
            // kMostCount. Example: 600 renderings within the byte limit spare the pass; 1100
            // renderings, or any excess of bytes, do not.
            const bool spareThePass = bytes <= CPictureRenders::kBudgetBytes && count <= kMostCount;
            CPictureRenders* oldestOwner = nullptr;
            size_t oldestIndex = 0;
            uint64_t oldest = UINT64_MAX;
            for (CPictureRenders* owner : owners)
                for (size_t i = 0; i < owner->m_slots.size(); ++i) {
                    const auto& slot = owner->m_slots[i];
                    if (slot.rendering.get() != keep && slot.lastUse < oldest &&
                        !(spareThePass && pass.InPass(slot.lastUse))) {
                        oldest = slot.lastUse;
                        oldestOwner = owner;
                        oldestIndex = i;
                    }
                }
            // No candidate is left: either only keep remains, or every other rendering is spared.
            // The budget then stays over.
            if (!oldestOwner) return;
            // Each eviction is followed by a fresh scan of every owner's slots.
            Drop(*oldestOwner, oldestIndex);
        }
    }

    // The size is subtracted before the erase releases the slot's pointer. Erasing shifts later
    // indices down, so a caller that drops inside a loop must not advance its index.
    void Drop(CPictureRenders& owner, size_t index) {
        bytes -= owner.m_slots[index].rendering->Bytes();
        --count;
        owner.m_slots.erase(owner.m_slots.begin() + (ptrdiff_t)index);
    }
};

namespace {

// 0 for a null bitmap or one whose description cannot be read.
int64_t BitmapPixels(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof bm, &bm)) return 0;
    return (int64_t)bm.bmWidth * bm.bmHeight;
}

}  // namespace

bool ClipBoxInWorld(CDC* pDC, CRect& box) {
    box.SetRectEmpty();
    if (!pDC) return false;
    HDC hdc = pDC->GetSafeHdc();
    // The clip box in page coordinates, without the world transform.
    XFORM world{1, 0, 0, 1, 0, 0};
    // GetClipBox answers through the world transform. The transform is set to identity for the
    // call and restored just after, and the inverse is then applied by hand.
    const bool advanced = ::GetGraphicsMode(hdc) == GM_ADVANCED;
    if (advanced) {
        ::GetWorldTransform(hdc, &world);
        ::ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    }
    RECT clip{};
    const int kind = ::GetClipBox(hdc, &clip);
    // Restored before any return, so the DC leaves as it came.
    if (advanced) ::SetWorldTransform(hdc, &world);
    // The box was emptied on entry, so a null region reports "nothing shows" with success.
    if (kind == NULLREGION) return true;
    if (kind == ERROR) return false;

    // Page to world: the inverse of the world transform, applied to the four corners.
    const double det = (double)world.eM11 * world.eM22 - (double)world.eM12 * world.eM21;
    // A singular transform leaves the box empty and reports success.
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return true;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double corners[4][2] = {{(double)clip.left, (double)clip.top},
                                  {(double)clip.right, (double)clip.top},
                                  {(double)clip.left, (double)clip.bottom},
                                  {(double)clip.right, (double)clip.bottom}};
    for (const auto& c : corners) {
        const double px = c[0] - world.eDx, py = c[1] - world.eDy;
        // Inverse of page = world·M + D. Example: with eM11 = eM22 = 2 and no shift, the clip
        // (0,0,100,50) gives the world box (0,0,50,25), since 100·2/4 = 50.
        const double wx = (px * world.eM22 - py * world.eM21) / det;
        const double wy = (py * world.eM11 - px * world.eM12) / det;
        minX = std::min(minX, wx);
        maxX = std::max(maxX, wx);
        minY = std::min(minY, wy);
        maxY = std::max(maxY, wy);
    }
    // A pixel of slack on each side for the rounding of a turned copy.
    const double slack = MapsByShiftOnly(pDC) ? 0.0 : 2.0;
    // Keeps the int casts in range when a strong scale-down makes the world box huge.
    auto clampCoord = [](double v) { return (int)std::clamp(v, -2.0e9, 2.0e9); };
    box.SetRect(clampCoord(std::floor(minX - slack)), clampCoord(std::floor(minY - slack)),
                clampCoord(std::ceil(maxX + slack)), clampCoord(std::ceil(maxY + slack)));
    return true;
}

// An unreadable clip box yields the whole rectangle. Sums are formed in 64 bits so that x + width
// cannot overflow. Example: clip (0,0,100,100) with a 200×200 rectangle at (50,50) gives
// (0,0,50,50).
CRect VisibleWindow(CDC* pDC, int x, int y, int width, int height) {
    if (!pDC || width <= 0 || height <= 0) return CRect();
    CRect box;
    if (!ClipBoxInWorld(pDC, box)) return CRect(0, 0, width, height);
    const int64_t left = std::max<int64_t>(box.left, x), top = std::max<int64_t>(box.top, y);
    const int64_t right = std::min<int64_t>(box.right, (int64_t)x + width);
    const int64_t bottom = std::min<int64_t>(box.bottom, (int64_t)y + height);
    if (left >= right || top >= bottom) return CRect();
    return CRect((int)(left - x), (int)(top - y), (int)(right - x), (int)(bottom - y));
}

bool MapsByShiftOnly(CDC* pDC) {
    HDC hdc = pDC->GetSafeHdc();
    // Only MM_TEXT maps one logical unit to one device pixel.
    if (::GetMapMode(hdc) != MM_TEXT) return false;
    // Outside GM_ADVANCED the world transform is not consulted.
    if (::GetGraphicsMode(hdc) != GM_ADVANCED) return true;
    XFORM world{};
    if (!::GetWorldTransform(hdc, &world)) return false;
    // Besides a unit matrix, both offsets must be whole numbers.
    return world.eM11 == 1.0f && world.eM22 == 1.0f && world.eM12 == 0.0f && world.eM21 == 0.0f &&
           world.eDx == std::floor(world.eDx) && world.eDy == std::floor(world.eDy);
}

int64_t SurfacePixels(CDC* pDC) {
    HDC hdc = pDC->GetSafeHdc();
    if (::GetObjectType(hdc) == OBJ_MEMDC) {
        const int64_t pixels = BitmapPixels((HBITMAP)::GetCurrentObject(hdc, OBJ_BITMAP));
        // A memory DC with no bitmap of its own holds a 1×1 default, so a size of 1 falls back to
        // the screen.
        if (pixels > 1) return pixels;
    }
    return (int64_t)::GetSystemMetrics(SM_CXVIRTUALSCREEN) * ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

PictureRendering::~PictureRendering() {
    if (bitmap) ::DeleteObject(bitmap);
    if (mask) ::DeleteObject(mask);
}

// Built at most once. When store is empty and no bitmap exists, the answer is null. std::copy
// writes store.size() values, so the store must hold exactly Width()×Height() pixels.
HBITMAP PictureRendering::Bitmap(HDC ref) {
    if (bitmap || store.empty()) return bitmap;
    BITMAPINFO info = TopDownInfo(window.Width(), window.Height());
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(ref, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        if (dib) ::DeleteObject(dib);
        return nullptr;
    }
    std::copy(store.begin(), store.end(), static_cast<uint32_t*>(bits));
    bitmap = dib;
    return bitmap;
}

// Counts 4 bytes per window pixel, whichever of store and bitmap holds them. Example: 800×600
// gives 1,920,000.
int64_t PictureRendering::Bytes() const {
    return (int64_t)window.Width() * window.Height() * 4;
}

CPictureRenders::~CPictureRenders() {
    Clear();
}

std::shared_ptr<PictureRendering> CPictureRenders::Find(const PictureRenderKey& key, const CRect& needed) {
    RenderBudget& budget = RenderBudget::Get();
    std::lock_guard<std::mutex> hold(budget.lock);
    // The first slot for the key whose window contains needed wins. Its lastUse is refreshed; the
    // slot is not moved.
    for (Slot& slot : m_slots) {
        const CRect& w = slot.rendering->window;
        if (slot.rendering->key == key && w.left <= needed.left && w.top <= needed.top && w.right >= needed.right &&
            w.bottom >= needed.bottom) {
            slot.lastUse = budget.Use();
            return slot.rendering;
        }
    }
    return nullptr;
}

void CPictureRenders::Keep(const std::shared_ptr<PictureRendering>& rendering) {
    if (!rendering) return;
    RenderBudget& budget = RenderBudget::Get();
    std::lock_guard<std::mutex> hold(budget.lock);
    if (!m_registered) {
        budget.owners.push_back(this);
        m_registered = true;
    }
    // A picture's share: the renderings for other sizes and targets that it was drawn at
    // last; a new one for the same key replaces the old.
    for (size_t i = 0; i < m_slots.size();) {
        // The index is not advanced after a drop, because the erase shifted the next slot into
        // place.
        if (m_slots[i].rendering->key == rendering->key)
            budget.Drop(*this, i);
        else
            ++i;
    }
    // Beyond the share the oldest go, but not those the open pass drew.
    const uint64_t use = budget.Use();
    while (m_slots.size() >= kPerPicture) {
        size_t oldest = m_slots.size();
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (!budget.pass.InPass(m_slots[i].lastUse) &&
                (oldest == m_slots.size() || m_slots[i].lastUse < m_slots[oldest].lastUse))
                oldest = i;
        // Every slot belongs to the open pass. The picture then goes beyond kPerPicture instead of
        // dropping what this paint drew.
        if (oldest == m_slots.size()) break;
        budget.Drop(*this, oldest);
    }
    m_slots.push_back(Slot{rendering, use});
    budget.bytes += rendering->Bytes();
    ++budget.count;
    // Passing the new rendering as keep ensures Trim never evicts the rendering just added.
    budget.Trim(rendering.get());
}

void CPictureRenders::Clear() {
    RenderBudget& budget = RenderBudget::Get();
    std::lock_guard<std::mutex> hold(budget.lock);
    while (!m_slots.empty()) budget.Drop(*this, m_slots.size() - 1);
    if (m_registered) {
        budget.owners.erase(std::remove(budget.owners.begin(), budget.owners.end(), this), budget.owners.end());
        m_registered = false;
    }
}

int64_t CPictureRenders::KeptBytes() {
    RenderBudget& budget = RenderBudget::Get();
    std::lock_guard<std::mutex> hold(budget.lock);
    return budget.bytes;
}

int CPictureRenders::KeptCount() {
    RenderBudget& budget = RenderBudget::Get();
    std::lock_guard<std::mutex> hold(budget.lock);
    return budget.count;
}

namespace {

// The 32-bit pixels of a bitmap, rows top first.
bool ReadPixels(HDC ref, HBITMAP bitmap, int w, int h, std::vector<uint32_t>& pixels) {
    BITMAPINFO info = TopDownInfo(w, h);
    pixels.assign((size_t)w * h, 0);
    // GetDIBits returns the number of rows copied, so success needs all h rows.
    return ::GetDIBits(ref, bitmap, 0, (UINT)h, pixels.data(), &info, DIB_RGB_COLORS) == h;
}

HBITMAP BitmapOfPixels(HDC ref, int w, int h, const std::vector<uint32_t>& pixels) {
    BITMAPINFO info = TopDownInfo(w, h);
    HBITMAP bitmap = ::CreateCompatibleBitmap(ref, w, h);
    // SetDIBits converts the 32-bit pixels into the target-compatible format. A partial write
    // discards the bitmap.
    if (bitmap && ::SetDIBits(ref, bitmap, 0, (UINT)h, pixels.data(), &info, DIB_RGB_COLORS) != h) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// A tile drawn over one colour, in a bitmap compatible with the target.
HBITMAP TileOver(HDC hdc, int w, int h, COLORREF colour, const std::function<void(CDC*, int, int)>& drawTile) {
    HDC mem = ::CreateCompatibleDC(hdc);
    HBITMAP bitmap = mem ? ::CreateCompatibleBitmap(hdc, w, h) : nullptr;
    if (!bitmap) {
        if (mem) ::DeleteDC(mem);
        return nullptr;
    }
    // The previous selection is restored before the DC is deleted, so the bitmap is free to become
    // a brush.
    HGDIOBJ previous = ::SelectObject(mem, bitmap);
    CDC* dc = CDC::FromHandle(mem);
    dc->FillSolidRect(0, 0, w, h, colour);
    drawTile(dc, w, h);
    ::SelectObject(mem, previous);
    ::DeleteDC(mem);
    return bitmap;
}

}  // namespace

void PatternFill(HDC hdc, HBITMAP pattern, int x, int y, int w, int h, DWORD rop) {
    HBRUSH brush = ::CreatePatternBrush(pattern);
    if (!brush) return;
    POINT origin{x, y};
    ::LPtoDP(hdc, &origin, 1);
    POINT previousOrigin{};
    ::SetBrushOrgEx(hdc, origin.x, origin.y, &previousOrigin);
    HGDIOBJ previous = ::SelectObject(hdc, brush);
    ::PatBlt(hdc, x, y, w, h, rop);
    ::SelectObject(hdc, previous);
    ::SetBrushOrgEx(hdc, previousOrigin.x, previousOrigin.y, nullptr);
    ::DeleteObject(brush);
}

namespace {

// Destination AND pattern.
constexpr DWORD kPatternAnd = 0x00A000C9;  // DPa
// Destination OR pattern.
constexpr DWORD kPatternOr = 0x00FA0089;   // DPo

}  // namespace

bool FillTilesWithPattern(CDC* pDC, int left, int top, int tileW, int tileH, int c0, int r0, int c1, int r1,
                          const std::function<void(CDC* dc, int w, int h)>& drawTile) {
    HDC hdc = pDC->GetSafeHdc();
    const int64_t x = left + (int64_t)c0 * tileW, y = top + (int64_t)r0 * tileH;
    const int64_t w = (int64_t)(c1 - c0) * tileW, h = (int64_t)(r1 - r0) * tileH;
    // The filled block must fit in int coordinates; otherwise nothing is drawn.
    if (x < INT_MIN || y < INT_MIN || x + w > INT_MAX || y + h > INT_MAX) return false;

    // Drawn over white and over black, a pixel that comes out the same is the tile's own;
    // one that differs lets the destination show.
    HBITMAP overWhite = TileOver(hdc, tileW, tileH, kColourWhite, drawTile);
    HBITMAP overBlack = overWhite ? TileOver(hdc, tileW, tileH, kColourBlack, drawTile) : nullptr;
    std::vector<uint32_t> white, black;
    bool ok =
        overBlack && ReadPixels(hdc, overWhite, tileW, tileH, white) && ReadPixels(hdc, overBlack, tileW, tileH, black);
    if (ok) {
        // Equal renderings mean the tile covers every pixel, so a single copy fills the block.
        if (white == black) {
            PatternFill(hdc, overWhite, (int)x, (int)y, (int)w, (int)h, PATCOPY);
        } else {
            std::vector<uint32_t> keep(white.size()), own(white.size());
            for (size_t i = 0; i < white.size(); ++i) {
                // Only the colour bytes are compared; the top byte is ignored. Example: a pixel
                // white over white and black over black differs, so keep = 0xFFFFFF and own = 0,
                // and the destination stays. A red pixel in both gives keep = 0 and own = red.
                const bool same = (white[i] & 0xFFFFFF) == (black[i] & 0xFFFFFF);
                keep[i] = same ? 0 : 0xFFFFFF;
                own[i] = same ? white[i] : 0;
            }
            HBITMAP keepBitmap = BitmapOfPixels(hdc, tileW, tileH, keep);
            HBITMAP ownBitmap = keepBitmap ? BitmapOfPixels(hdc, tileW, tileH, own) : nullptr;
            ok = ownBitmap != nullptr;
            if (ok) {
                // The AND must come first: it clears the tile's own pixels so that the OR then
                // sets them exactly.
                PatternFill(hdc, keepBitmap, (int)x, (int)y, (int)w, (int)h, kPatternAnd);
                PatternFill(hdc, ownBitmap, (int)x, (int)y, (int)w, (int)h, kPatternOr);
            }
            if (keepBitmap) ::DeleteObject(keepBitmap);
            if (ownBitmap) ::DeleteObject(ownBitmap);
        }
    }
    // Deleted whether or not drawing succeeded.
    if (overWhite) ::DeleteObject(overWhite);
    if (overBlack) ::DeleteObject(overBlack);
    return ok;
}
