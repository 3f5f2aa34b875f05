// Pictures drawn through kept, bounded renderings give the pixels of drawing through one
// buffer of the whole picture; tiling through a pattern gives the pixels of drawing every
// tile; huge objects and tiny tiles cost only what shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "control/base/MemDC.h"
#include "control/base/PaintPass.h"
#include "control/base/Picture.h"
#include "control/base/PictureRender.h"
#include "control/drawing/WorldRotation.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"

using namespace picfiles;

namespace {

std::string Narrow(const wchar_t* name) {
    std::string out;
    for (; *name; ++name) out.push_back((char)*name);
    return out;
}

std::vector<COLORREF> PixelsOf(const DrawCanvas& canvas, int w, int h) {
    std::vector<COLORREF> out;
    out.reserve((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(canvas.Pixel(x, y));
    return out;
}

// How the picture was drawn before renderings were kept: through one white buffer of the
// whole stretched picture.
void WholeBuffer(CPicture& picture, CDC* pDC, int x, int y, int cx, int cy, bool mirrorX, bool mirrorY,
                 bool transparent, bool clearLowBits) {
    CMemDC mem(pDC, cx, cy, 0xFFFFFF);
    picture.Draw(&mem, mirrorX ? cx : 0, mirrorY ? cy : 0, mirrorX ? -cx : cx, mirrorY ? -cy : cy);
    if (!transparent) {
        pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
        if (clearLowBits) {
            mem.FillSolidRect(0, 0, cx, cy, 0xFEFEFE);
            pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCAND);
        }
        return;
    }
    CMaskDC mask(pDC, (cx + 7) & ~7, cy);
    mask.BitBlt(0, 0, cx, cy, &mem, 0, 0, 0x00BB0226);
    mask.DeselectBitmap();
    if (!pDC->MaskBlt(x, y, cx, cy, &mem, 0, 0, *mask.GetBitmap(), 0, 0, 0xAACC0020))
        MaskedBlt(pDC, x, y, cx, cy, &mem, 0, 0, mask.GetBitmap(), 0, 0, 0xAACC0020);
}

// Every tile drawn on its own, as tiling was done before patterns.
void EveryTile(CPicture& picture, CDC* pDC, int left, int top, int right, int bottom) {
    const CSize size = picture.GetSize();
    for (int y = top; y < bottom; y += size.cy)
        for (int x = left; x < right; x += size.cx)
            picture.Draw(pDC, x, y, std::min((int)size.cx, right - x), std::min((int)size.cy, bottom - y));
}

// The kinds of picture files the comparisons run over.
struct PictureCase {
    const wchar_t* name;
};

class PictureRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFile(dir / L"q.bmp", Bmp24(10, 8)));
        ASSERT_TRUE(WriteFile(dir / L"w.bmp", Bmp1(12, 12, [](int x, int y) { return !(x >= 4 && x < 8 && y >= 3); })));
        ASSERT_TRUE(WriteFile(dir / L"c.png", Png(9, 7, true)));
        ASSERT_TRUE(WriteFile(dir / L"g.gif", Gif(8, 8)));
        ASSERT_TRUE(WriteFile(dir / L"m.wmf", Wmf(11, 9, RGB(10, 20, 200))));
        ASSERT_TRUE(Emf(dir / L"e.emf", 13, 6, RGB(200, 30, 40)));
    }
    Folder dir;
    const std::vector<const wchar_t*> names{L"q.bmp", L"w.bmp", L"c.png", L"g.gif", L"m.wmf", L"e.emf"};
};

}  // namespace

TEST_F(PictureRenderTest, KeptRenderingsGiveThePixelsOfOneWholeBuffer) {
    struct Place {
        int x, y, cx, cy;
    };
    const Place places[] = {{5, 5, 10, 10}, {-7, -3, 37, 23}, {50, 40, 60, 50}, {3, 4, 7, 5}};
    struct Turn {
        bool on;
        double angle;
        int ox, oy;
    };
    const Turn turns[] = {{false, 0, 0, 0}, {true, 0.0, 3, 2}, {true, 0.5, 40, 30}};
    const COLORREF ground = RGB(0, 128, 0);
    for (const wchar_t* name : names) {
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / name).c_str())) << Narrow(name);
        for (const Place& p : places)
            for (const Turn& t : turns)
                for (int flags = 0; flags < 12; ++flags) {
                    const bool mirrorX = flags & 1, mirrorY = flags & 2;
                    const int kind = flags >> 2;  // 0 opaque, 1 opaque with low bits cleared, 2 transparent
                    DrawCanvas before(80, 60, ground), now(80, 60, ground), again(80, 60, ground);
                    auto draw = [&](DrawCanvas& canvas, bool old) {
                        CWorldRotation turn;
                        if (t.on) turn.Begin(canvas.dc(), t.angle, t.ox, t.oy);
                        if (old)
                            WholeBuffer(picture, canvas.dc(), p.x, p.y, p.cx, p.cy, mirrorX, mirrorY, kind == 2,
                                        kind == 1);
                        else if (kind == 1)
                            picture.DrawTransparentPart(canvas.dc(), p.x, p.y, p.cx, p.cy, mirrorX ? 1 : 0,
                                                        mirrorY ? 1 : 0, mirrorX ? 0 : 1, mirrorY ? 0 : 1, false);
                        else if (!mirrorX && !mirrorY)
                            picture.DrawTransparent(canvas.dc(), p.x, p.y, p.cx, p.cy, kind == 2);
                        else
                            picture.DrawTransparentPart(canvas.dc(), p.x, p.y, p.cx, p.cy, mirrorX ? 1 : 0,
                                                        mirrorY ? 1 : 0, mirrorX ? 0 : 1, mirrorY ? 0 : 1, kind == 2);
                        if (t.on) turn.End(canvas.dc());
                    };
                    // The opaque part form always clears the low bits; the plain form never does.
                    if (kind == 0 && (mirrorX || mirrorY)) continue;
                    draw(before, true);
                    draw(now, false);
                    draw(again, false);  // from the kept rendering
                    const auto want = PixelsOf(before, 80, 60);
                    EXPECT_EQ(PixelsOf(now, 80, 60), want)
                        << Narrow(name) << " at " << p.x << "," << p.y << " " << p.cx << "x" << p.cy << " turn "
                        << t.angle << (t.on ? "" : " (none)") << " flags " << flags;
                    EXPECT_EQ(PixelsOf(again, 80, 60), want) << Narrow(name) << " drawn again";
                }
    }
}

TEST_F(PictureRenderTest, RenderingsAreKeptPerSizeUntilThePictureChanges) {
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    DrawCanvas canvas(100, 100);
    const int start = CPictureRenders::KeptCount();
    picture.DrawTransparent(canvas.dc(), 0, 0, 40, 30, false);
    EXPECT_EQ(CPictureRenders::KeptCount(), start + 1);
    picture.DrawTransparent(canvas.dc(), 10, 20, 40, 30, true);  // the same size elsewhere, transparent
    EXPECT_EQ(CPictureRenders::KeptCount(), start + 1);
    picture.DrawTransparent(canvas.dc(), 0, 0, 41, 30, false);  // another zoom
    EXPECT_EQ(CPictureRenders::KeptCount(), start + 2);
    for (int w = 1; w <= (int)CPictureRenders::kPerPicture + 8; ++w)
        picture.DrawTransparent(canvas.dc(), 0, 0, w, 30, false);
    EXPECT_EQ(CPictureRenders::KeptCount(), start + (int)CPictureRenders::kPerPicture);
    // A new file in the same picture object draws the new pixels, not a kept rendering.
    ASSERT_TRUE(picture.Load((dir / L"m.wmf").c_str()));
    EXPECT_EQ(CPictureRenders::KeptCount(), start);
    picture.DrawTransparent(canvas.dc(), 0, 0, 20, 30, false);
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(10, 20, 200));

    // The process's budget holds however many pictures are drawn.
    std::vector<std::unique_ptr<CPicture>> many;
    for (int i = 0; i < CPictureRenders::kBudgetCount + 40; ++i) {
        many.push_back(std::make_unique<CPicture>());
        ASSERT_TRUE(many.back()->Load((dir / L"q.bmp").c_str()));
        many.back()->DrawTransparent(canvas.dc(), 0, 0, 50, 50, false);
    }
    EXPECT_LE(CPictureRenders::KeptCount(), CPictureRenders::kBudgetCount);
    EXPECT_LE(CPictureRenders::KeptBytes(), CPictureRenders::kBudgetBytes);
    many.clear();
    picture.Release();
    EXPECT_EQ(CPictureRenders::KeptCount(), start);
}

// One file placed many times on a page at sizes of its own (a stamp, a symbol): every size
// keeps its rendering, so the next paint renders none of them again.
TEST_F(PictureRenderTest, OneFilePlacedManyTimesKeepsARenderingPerPlace) {
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    DrawCanvas canvas(100, 100);
    const int start = CPictureRenders::KeptCount();
    constexpr int kPlaces = 20;
    for (int paint = 0; paint < 2; ++paint)
        for (int i = 0; i < kPlaces; ++i)
            picture.DrawTransparentPart(canvas.dc(), i, i, 40 + i, 30 + i, 0, 0, 1, 1, false);
    EXPECT_EQ(CPictureRenders::KeptCount(), start + kPlaces);
}

// Within a paint pass one file keeps a rendering for every size the pass draws it at, beyond
// its usual share; the next pass gives up what it does not draw again when it needs room.
TEST_F(PictureRenderTest, APaintPassKeepsEverySizeItDraws) {
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    DrawCanvas canvas(100, 100);
    const int start = CPictureRenders::KeptCount();
    const int places = (int)CPictureRenders::kPerPicture + 8;
    {
        const CPaintPass pass;
        for (int i = 0; i < places; ++i) picture.DrawTransparent(canvas.dc(), 0, 0, 20 + i, 30, false);
    }
    EXPECT_EQ(CPictureRenders::KeptCount(), start + places);
    {
        const CPaintPass next;
        picture.DrawTransparent(canvas.dc(), 0, 0, 90, 30, false);
    }
    EXPECT_EQ(CPictureRenders::KeptCount(), start + (int)CPictureRenders::kPerPicture);
}

TEST_F(PictureRenderTest, HugeObjectsAreRenderedOnlyWhereTheyShow) {
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    const int start = CPictureRenders::KeptCount();
    // An object 300,000 twips high at 96 dpi is 20,000 pixels; far larger ones come from
    // damaged files. Each is drawn into a 200 x 150 view showing part of its top left.
    struct Huge {
        int x, y, cx, cy;
        double angle;
    };
    const Huge cases[] = {{0, -5000, 30000, 20000, 0.0},
                          {-100, -100, 1000000000, 2000000000, 0.0},
                          {0, 0, 0x7FFFFFF0, 0x7FFFFFF0, 0.0},
                          {0, -5000, 30000, 400000, 0.3}};
    for (const Huge& h : cases)
        for (int transparent = 0; transparent < 2; ++transparent) {
            DrawCanvas canvas(200, 150, RGB(0, 128, 0));
            CWorldRotation turn;
            turn.Begin(canvas.dc(), h.angle, 0, 0);
            picture.DrawTransparentPart(canvas.dc(), h.x, h.y, h.cx, h.cy, 0, 0, 1, 1, transparent != 0);
            turn.End(canvas.dc());
            // What is kept is no larger than the view (and a little slack under a turn).
            const double c = std::fabs(std::cos(h.angle)), s = std::fabs(std::sin(h.angle));
            const int64_t boxW = (int64_t)(200 * c + 150 * s) + 6, boxH = (int64_t)(200 * s + 150 * c) + 6;
            EXPECT_LE(CPictureRenders::KeptBytes(), 4 * boxW * boxH * (CPictureRenders::KeptCount() - start))
                << h.cx << " x " << h.cy;
            // The top-left quadrant where the system can stretch that far (the part form
            // clears the lowest bit of each channel when opaque).
            const COLORREF red = transparent ? RGB(255, 0, 0) : RGB(254, 0, 0);
            if (h.angle == 0.0 && h.cx <= 30000) {
                EXPECT_EQ(canvas.Count(red), 200 * 150) << h.cx << " x " << h.cy;
            }
            picture.Load((dir / L"q.bmp").c_str());
        }
}

TEST_F(PictureRenderTest, TilingThroughAPatternGivesThePixelsOfEveryTile) {
    struct Area {
        int left, top, right, bottom;
    };
    const Area areas[] = {{0, 0, 77, 53}, {-13, -9, 70, 61}, {5, 3, 9, 7}, {0, 0, 200, 9}};
    for (const wchar_t* name : names) {
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / name).c_str()));
        for (const Area& a : areas) {
            DrawCanvas before(80, 60, RGB(0, 128, 0)), now(80, 60, RGB(0, 128, 0));
            EveryTile(picture, before.dc(), a.left, a.top, a.right, a.bottom);
            picture.DrawTiled(now.dc(), a.left, a.top, a.right, a.bottom);
            EXPECT_EQ(PixelsOf(now, 80, 60), PixelsOf(before, 80, 60))
                << Narrow(name) << " over " << a.left << "," << a.top << "-" << a.right << "," << a.bottom;
        }
    }
}

TEST(PictureTiles, ManySmallTilesAreDrawnOnceAndOnlyWhereTheyShow) {
    // A page of 1 x 1 tiles: one tile drawn over white and one over black make the pattern.
    DrawCanvas canvas(1920, 1080, RGB(0, 128, 0));
    int drawn = 0;
    auto tile = [&](CDC* dc, int x, int y, int w, int h) {
        ++drawn;
        dc->FillSolidRect(x, y, w, h, RGB(1, 2, 3));
    };
    DrawTileBlock(canvas.dc(), 0, 0, 1920, 1080, 1, 1, tile);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3), 0, 0, 64, 64), 64 * 64);
    EXPECT_EQ(canvas.Pixel(1919, 1079), RGB(1, 2, 3));

    // Far larger areas cost what the surface shows: tiles that cannot show are not drawn.
    drawn = 0;
    DrawTileBlock(canvas.dc(), -2000000000, -2000000000, 2000000000, 2000000000, 500000000, 500000000, tile);
    EXPECT_EQ(drawn, 1);
    drawn = 0;
    CWorldRotation turn;
    turn.Begin(canvas.dc(), 0.4, 0, 0);
    DrawTileBlock(canvas.dc(), 0, 0, 1 << 30, 1 << 30, 300, 300, tile);
    turn.End(canvas.dc());
    EXPECT_LT(drawn, 100);
}

// A picture held as a plain bitmap is stretched from a copy of its pixels in memory: every
// size, mirroring and stretching mode gives the pixels of stretching the bitmap itself,
// on targets of 24 and 32 bits.
TEST_F(PictureRenderTest, APlainPictureStretchesToThePixelsOfItsBitmap) {
    auto busy = [](int x, int y, int, int) { return RGB(x * 37 % 256, y * 53 % 256, (x * y * 11) % 256); };
    ASSERT_TRUE(WriteFile(dir / L"busy.bmp", Bmp24(31, 23, 0, busy)));
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"busy.bmp").c_str()));
    HBITMAP own = (HBITMAP)::LoadImageW(nullptr, (dir / L"busy.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(own, nullptr);
    HDC source = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(source, own);

    struct Place {
        int x, y, cx, cy;
    };
    const Place places[] = {{0, 0, 31, 23}, {2, 3, 13, 9},      {1, 1, 7, 22},
                            {4, 2, 57, 41}, {60, 44, -29, -19}, {-5, -4, 67, 50}};
    const int modes[] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};
    for (int bits : {24, 32})
        for (const Place& p : places)
            for (int mode : modes) {
                BITMAPINFO info = {};
                info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -48, 1, (WORD)bits, BI_RGB};
                HDC dcs[2] = {::CreateCompatibleDC(nullptr), ::CreateCompatibleDC(nullptr)};
                void* pixels[2] = {};
                HBITMAP targets[2];
                HGDIOBJ kept[2];
                for (int i = 0; i < 2; ++i) {
                    targets[i] = ::CreateDIBSection(dcs[i], &info, DIB_RGB_COLORS, &pixels[i], nullptr, 0);
                    kept[i] = ::SelectObject(dcs[i], targets[i]);
                    ::PatBlt(dcs[i], 0, 0, 64, 48, WHITENESS);
                    ::SetStretchBltMode(dcs[i], mode);
                }
                picture.Draw(CDC::FromHandle(dcs[0]), p.x, p.y, p.cx, p.cy);
                ::StretchBlt(dcs[1], p.x, p.y, p.cx, p.cy, source, 0, 0, 31, 23, SRCCOPY);
                ::GdiFlush();
                const size_t bytes = (size_t)((64 * bits / 8 + 3) & ~3) * 48;
                EXPECT_EQ(std::memcmp(pixels[0], pixels[1], bytes), 0)
                    << bits << " bits, " << p.cx << "x" << p.cy << " at " << p.x << "," << p.y << ", mode " << mode;
                for (int i = 0; i < 2; ++i) {
                    ::SelectObject(dcs[i], kept[i]);
                    ::DeleteObject(targets[i]);
                    ::DeleteDC(dcs[i]);
                }
            }
    ::SelectObject(source, previous);
    ::DeleteDC(source);
    ::DeleteObject(own);
}
