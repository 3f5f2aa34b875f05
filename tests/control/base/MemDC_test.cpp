/*
 * Tests CMemDC, CMaskDC and MaskedBlt against DrawCanvas surfaces. A memory DC must be filled with
 * its colour when built and report that colour as its background. A detached bitmap must outlive
 * its DC, and deselecting must put back the DC's earlier bitmap. A mask must start as a one-bit,
 * all-black bitmap. MaskedBlt's output is compared, pixel by pixel, with ternary raster operations
 * worked out bit by bit on known source and destination patterns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawCanvas.h"
#include "control/base/MemDC.h"

namespace {

TEST(MemDC, FilledAtConstructionWithDistinctNearWhite) {
    DrawCanvas reference(4, 4);
    // Near-white 0xFEFEFE sits beside pure white, so a fill rounded to white would fail the exact
    // match on all 100 pixels.
    for (COLORREF fill : {RGB(0xFE, 0xFE, 0xFE), RGB(0xFF, 0xFF, 0xFF), RGB(1, 2, 3)}) {
        CMemDC mem(reference.dc(), 10, 10, fill);
        BITMAP bm{};
        ASSERT_TRUE(mem.GetBitmap()->GetBitmap(&bm));
        EXPECT_EQ(bm.bmWidth, 10);
        EXPECT_EQ(bm.bmHeight, 10);
        int matching = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) matching += mem.GetPixel(x, y) == fill ? 1 : 0;
        EXPECT_EQ(matching, 100) << std::hex << fill;
        EXPECT_EQ(mem.GetBkColor(), fill);
    }
}

// The desktop variant takes the screen's format; near-white stays near-white there too.
TEST(MemDC, DesktopVariantKeepsNearWhite) {
    CMemDC mem(6, 5, RGB(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(mem.GetPixel(5, 4), RGB(0xFE, 0xFE, 0xFE));
    mem.SetPixel(2, 2, RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(mem.GetPixel(2, 2), RGB(0xFF, 0xFF, 0xFF));
    mem.Release();
    mem.Release();  // a second release does nothing
}

TEST(MemDC, DetachedBitmapSurvivesTheDC) {
    DrawCanvas reference(4, 4);
    CBitmap* bitmap = nullptr;
    {
        CMemDC mem(reference.dc(), 8, 8, RGB(255, 255, 255));
        mem.FillSolidRect(2, 2, 3, 3, RGB(255, 0, 0));
        // DetachBitmap hands ownership out of mem: GetBitmap then returns null, and the test
        // itself deletes the bitmap at the end.
        bitmap = mem.DetachBitmap();
        EXPECT_EQ(mem.GetBitmap(), nullptr);
    }
    ASSERT_NE(bitmap, nullptr);
    CDC check;
    check.CreateCompatibleDC(reference.dc());
    HGDIOBJ previous = ::SelectObject(check.GetSafeHdc(), bitmap->m_hObject);
    // SelectObject returns null while the bitmap is still selected into another DC, so a non-null
    // result shows the destroyed CMemDC let go of it.
    ASSERT_NE(previous, nullptr) << "the bitmap is no longer selected anywhere";
    EXPECT_EQ(check.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(check.GetPixel(0, 0), RGB(255, 255, 255));
    ::SelectObject(check.GetSafeHdc(), previous);
    delete bitmap;
}

TEST(MemDC, DeselectBitmapPutsThePreviousOneBack) {
    DrawCanvas reference(4, 4);
    CMemDC mem(reference.dc(), 8, 8, RGB(0, 0, 0));
    HGDIOBJ own = mem.GetBitmap()->m_hObject;
    EXPECT_EQ(::GetCurrentObject(mem.GetSafeHdc(), OBJ_BITMAP), own);
    mem.DeselectBitmap();
    EXPECT_NE(::GetCurrentObject(mem.GetSafeHdc(), OBJ_BITMAP), own);
}

TEST(MemDC, MaskStartsAllBlack) {
    DrawCanvas reference(4, 4);
    CMaskDC mask(reference.dc(), 16, 8);
    BITMAP bm{};
    ASSERT_TRUE(mask.GetBitmap()->GetBitmap(&bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 8);
    int black = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) black += mask.GetPixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(black, 16 * 8);
}

// Masked copies checked against the ternary operations' truth tables, bit by bit.
class MaskedBltTest : public ::testing::Test {
protected:
    static constexpr int kSize = 16;

    // Every pixel gets its own channel values so that swapped coordinates show up; for example,
    // Source(3, 5) is RGB(48, 80, 64).
    static COLORREF Source(int x, int y) { return RGB(x * 16, y * 16, (x + y) * 8); }
    static COLORREF Dest(int x, int y) { return RGB(255 - y * 16, x * 8 + 7, 0x5A); }
    // A checkerboard of 4 x 4 blocks: (0, 0) is 1, (4, 0) is 0 and (4, 4) is 1.
    static bool MaskBit(int x, int y) { return ((x / 4) + (y / 4)) % 2 == 0; }

    // Each of the 24 colour bits is computed on its own from the operation byte, indexed by
    // pattern*4 + source*2 + destination. For 0xCC with source 1 and destination 0, the index is
    // 6, and bit 6 of 0xCC is 1, so the result is the source.
    static COLORREF Apply(BYTE rop, COLORREF s, COLORREF d) {
        COLORREF out = 0;
        for (int bit = 0; bit < 24; ++bit) {
            int sb = (s >> bit) & 1, db = (d >> bit) & 1;
            // The pattern bit is always 1 because SetUp selects a white brush into the
            // destination.
            int index = 4 /* white pattern */ + sb * 2 + db;
            out |= static_cast<COLORREF>((rop >> index) & 1) << bit;
        }
        return out;
    }

    void SetUp() override {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                ::SetPixel(source.dc()->GetSafeHdc(), x, y, Source(x, y));
                ::SetPixel(dest.dc()->GetSafeHdc(), x, y, Dest(x, y));
            }
        // 16 one-bit pixels make 2 bytes per row, which is already word-aligned. The leftmost
        // pixel is the high bit, so x = 9 sets 0x40 in byte 1.
        std::vector<BYTE> bits(2 * kSize, 0);  // rows of 16 bits
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (MaskBit(x, y)) bits[y * 2 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        mask.CreateBitmap(kSize, kSize, 1, 1, bits.data());
        // A white brush keeps the pattern bit at 1 everywhere, which matches the fixed offset of 4
        // in Apply.
        HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        ::SelectObject(dest.dc()->GetSafeHdc(), white);
    }

    DrawCanvas source{kSize, kSize};
    DrawCanvas dest{kSize, kSize};
    CBitmap mask;
};

TEST_F(MaskedBltTest, ForegroundWhereTheMaskIsOneBackgroundElsewhere) {
    struct Case {
        BYTE fg, bg;
    } const cases[] = {
        {0xCC, 0xAA},  // the pictures' word 0xAACC0020: source where 1, destination kept where 0
        {0x66, 0x88},  // XOR / AND
        {0x33, 0xEE},  // NOT source / OR
        {0xCC, 0x44},  // background source AND NOT destination: roles must not swap
        {0x88, 0x22},  // background destination AND NOT source
        {0xBB, 0x11},
    };
    for (const auto& c : cases) {
        // Run again so that each case starts from the painted Dest pattern, not from the previous
        // case's output.
        SetUp();
        // The background operation goes in the top byte and the foreground in bits 16 to 23; bg
        // 0xAA with fg 0xCC gives 0xAACC0020. Mask 1 picks fg, 0 picks bg.
        DWORD rop = (static_cast<DWORD>(c.bg) << 24) | (static_cast<DWORD>(c.fg) << 16) | 0x20;
        EXPECT_TRUE(MaskedBlt(dest.dc(), 0, 0, kSize, kSize, source.dc(), 0, 0, &mask, 0, 0, rop));
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                COLORREF want = Apply(MaskBit(x, y) ? c.fg : c.bg, Source(x, y), Dest(x, y));
                wrong += dest.Pixel(x, y) == want ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << std::hex << "fg " << int(c.fg) << " bg " << int(c.bg);
    }
}

TEST_F(MaskedBltTest, WithoutAMaskAPlainCopyWithTheLowOperation) {
    // With no mask, only byte 0x66 applies. In Apply's table it is 1 exactly where source and
    // destination differ, which is XOR.
    EXPECT_TRUE(MaskedBlt(dest.dc(), 0, 0, kSize, kSize, source.dc(), 0, 0, nullptr, 0, 0, 0xAA660046));
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) wrong += dest.Pixel(x, y) == (Source(x, y) ^ Dest(x, y)) ? 0 : 1;
    EXPECT_EQ(wrong, 0);
}

TEST_F(MaskedBltTest, AllZeroAndAllOneMasks) {
    CBitmap zeros, ones;
    std::vector<BYTE> zero(2 * kSize, 0x00), one(2 * kSize, 0xFF);
    zeros.CreateBitmap(kSize, kSize, 1, 1, zero.data());
    ones.CreateBitmap(kSize, kSize, 1, 1, one.data());
    // An all-zero mask applies 0xAA everywhere and keeps the destination; the all-one mask that
    // follows applies 0xCC and copies the source.
    MaskedBlt(dest.dc(), 0, 0, kSize, kSize, source.dc(), 0, 0, &zeros, 0, 0, 0xAACC0020);
    EXPECT_EQ(dest.Pixel(5, 9), Dest(5, 9));
    EXPECT_EQ(dest.Pixel(15, 15), Dest(15, 15));
    MaskedBlt(dest.dc(), 0, 0, kSize, kSize, source.dc(), 0, 0, &ones, 0, 0, 0xAACC0020);
    EXPECT_EQ(dest.Pixel(5, 9), Source(5, 9));
    EXPECT_EQ(dest.Pixel(15, 15), Source(15, 15));
}

}  // namespace
