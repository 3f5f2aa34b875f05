// How a picture reaches a device context through an off-screen bitmap, at a cost bounded
// by what can show:
//
// - VisibleWindow finds the part of a width x height rectangle at (x, y) in the DC's
//   logical coordinates that the DC's clip box can show, through any world transform.
// - CPictureRenders keeps the bitmaps a picture was rendered into for the sizes (and so
//   zooms) it was last drawn at, so that an unchanged picture is not rendered again on
//   every paint. A rendering covers the whole stretched picture when that is no larger
//   than the drawing surface, otherwise only the part that shows. Every picture's kept
//   bitmaps count against one budget for the process; the longest unused go first.
#pragma once
#include <functional>
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/Geometry.h"

class CDC;

// The part of the rectangle (x, y, x + width, y + height) that the clip box of the DC can
// show, in coordinates relative to (x, y); empty when none of it shows. Under a rotation
// it is the bounding box of the clip box turned back into the rectangle's frame.
CRect VisibleWindow(CDC* pDC, int x, int y, int width, int height);
// The bounding box, in the DC's logical coordinates, of what its clip box can show; empty
// when nothing shows. False when the clip box cannot be read.
bool ClipBoxInWorld(CDC* pDC, CRect& box);
// True when the DC maps logical to device coordinates by a whole-pixel shift alone, so
// that a part of a copy lands on exactly the pixels it would as part of the whole copy.
bool MapsByShiftOnly(CDC* pDC);
// Pixels of the surface the DC draws on: the bitmap selected into a memory DC, else the
// screen; what one rendering of a picture may take at most.
int64_t SurfacePixels(CDC* pDC);

// What a rendering was made for: the stretched size, its mirroring, whether the lowest
// bit of each channel was cleared, and the pixel format of the target it is copied to.
struct PictureRenderKey {
    int width = 0;
    int height = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    bool clearLowBits = false;
    int bitsPixel = 0;
    int planes = 0;
    bool operator==(const PictureRenderKey&) const = default;
};

// One rendering: window is the part of the stretched picture the bitmap holds (in the
// picture's frame). The mask (1 where the rendering is not white) is made on first use.
struct PictureRendering {
    PictureRenderKey key;
    CRect window;
    HBITMAP bitmap = nullptr;
    HBITMAP mask = nullptr;
    // For a target of 24 bits a pixel or more these are the rendering's pixels, 32 bits
    // a pixel, top row first: copied from memory, the rendering needs no context of its
    // own. Null otherwise.
    const uint32_t* pixels = nullptr;
    // Where the pixels are kept when no bitmap was made for them: ordinary memory, which a
    // new rendering takes far faster than a new bitmap's.
    std::vector<uint32_t> store;
    PictureRendering() = default;
    ~PictureRendering();
    PictureRendering(const PictureRendering&) = delete;
    PictureRendering& operator=(const PictureRendering&) = delete;
    // The bitmap of the rendering, made from the kept pixels on first use; null when the
    // system refuses it.
    HBITMAP Bitmap(HDC ref);
    int64_t Bytes() const;
};

class CPictureRenders {
public:
    // At most this many bytes of renderings, and this many renderings, in the process.
    static constexpr int64_t kBudgetBytes = 96ll * 1024 * 1024;
    static constexpr int kBudgetCount = 512;
    // Renderings kept for one picture. One file placed many times on a page (a stamp, a
    // symbol) is drawn at a size per object in every paint: its share must hold them all,
    // or each paint renders every one again.
    static constexpr size_t kPerPicture = 32;

    CPictureRenders() = default;
    ~CPictureRenders();
    CPictureRenders(const CPictureRenders&) = delete;
    CPictureRenders& operator=(const CPictureRenders&) = delete;

    // A rendering made for the key whose window covers the needed part; null when none.
    std::shared_ptr<PictureRendering> Find(const PictureRenderKey& key, const CRect& needed);
    // Keeps a new rendering (it then owns its bitmaps), giving up the oldest ones beyond
    // the picture's share and the process budget.
    void Keep(const std::shared_ptr<PictureRendering>& rendering);
    // Forgets every rendering: the picture changed.
    void Clear();

    // Bytes and renderings kept in the whole process, for tests.
    static int64_t KeptBytes();
    static int KeptCount();

private:
    struct Slot {
        std::shared_ptr<PictureRendering> rendering;
        uint64_t lastUse = 0;
    };
    std::vector<Slot> m_slots;
    bool m_registered = false;

    friend struct RenderBudget;
};

// Draws a picture over the block (left, top, right, bottom) in tiles of tileW x tileH from
// its top-left corner: drawTile(dc, x, y, tileW, tileH) draws one tile. Only tiles that
// can show are drawn. Where many show and the context only shifts, one tile is rendered
// into a pattern that fills them all (parts of the tile that leave the destination
// showing do so in the pattern too); otherwise each tile is drawn where it shows.
template <class DrawTile>
void DrawTileBlock(CDC* pDC, int left, int top, int right, int bottom, int tileW, int tileH, DrawTile drawTile);

// Fills the rectangle (x, y, w, h) with copies of the pattern bitmap (compatible with the
// DC), the pattern's top-left pixel at (x, y), by the raster operation (PATCOPY copies).
void PatternFill(HDC hdc, HBITMAP pattern, int x, int y, int w, int h, DWORD rop);

// The pattern form of DrawTileBlock: fills the tiles (columns c0..c1, rows r0..r1, not
// included) with what the drawing routine puts into one tile. False when that cannot be
// done, and then nothing was drawn.
bool FillTilesWithPattern(CDC* pDC, int left, int top, int tileW, int tileH, int c0, int r0, int c1, int r1,
                          const std::function<void(CDC* dc, int w, int h)>& drawTile);

template <class DrawTile>
void DrawTileBlock(CDC* pDC, int left, int top, int right, int bottom, int tileW, int tileH, DrawTile drawTile) {
    if (!pDC || tileW <= 0 || tileH <= 0 || right <= left || bottom <= top) return;
    CRect box;
    if (!ClipBoxInWorld(pDC, box)) box.SetRect(left, top, right, bottom);
    const int64_t vl = std::max<int64_t>(box.left, left), vt = std::max<int64_t>(box.top, top);
    const int64_t vr = std::min<int64_t>(box.right, right), vb = std::min<int64_t>(box.bottom, bottom);
    if (vl >= vr || vt >= vb) return;
    const int64_t c0 = (vl - left) / tileW, r0 = (vt - top) / tileH;
    const int64_t c1 = (vr - left + tileW - 1) / tileW, r1 = (vb - top + tileH - 1) / tileH;
    const int64_t count = (c1 - c0) * (r1 - r0);
    if (count > 2 && MapsByShiftOnly(pDC) && (int64_t)tileW * tileH <= SurfacePixels(pDC)) {
        auto once = [&drawTile](CDC* dc, int w, int h) { drawTile(dc, 0, 0, w, h); };
        if (FillTilesWithPattern(pDC, left, top, tileW, tileH, (int)c0, (int)r0, (int)c1, (int)r1, once)) return;
    }
    for (int64_t r = r0; r < r1; ++r)
        for (int64_t c = c0; c < c1; ++c) drawTile(pDC, (int)(left + c * tileW), (int)(top + r * tileH), tileW, tileH);
}
