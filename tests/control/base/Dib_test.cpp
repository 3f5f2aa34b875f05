/*
 * Tests CDib on packed DIBs built byte by byte in the test. LoadFromMemory checks each header and
 * expands RLE8 into rows padded to four bytes; a refused block leaves the old picture in place.
 * FromBitmap and FromDC build a DIB from GDI objects. The draw calls cover drawing at size,
 * stretched, tiled, transparent and ANDed. The static header helpers work on both the long and the
 * core header. LoadResource reads from the module that CResourceSwitch selects. Locked gives the
 * tests read access to the global memory block a CDib holds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DrawCanvas.h"
#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/res/BitmapIds.h"
#include "platform/Module.h"

namespace {

using Bytes = std::vector<BYTE>;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kDibWhite = RGB(255, 255, 255);
const COLORREF kDibBlack = RGB(0, 0, 0);

// Copies size raw bytes from data onto the end of out.
void Append(Bytes& out, const void* data, size_t size) {
    const BYTE* p = static_cast<const BYTE*>(data);
    out.insert(out.end(), p, p + size);
}

// A packed 8-bit DIB: header, the palette of the given colours, then the pixel bytes.
Bytes PackedDib8(int width, int height, DWORD compression, const std::vector<COLORREF>& palette, const Bytes& bits) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = compression;
    h.biSizeImage = static_cast<DWORD>(bits.size());
    h.biClrUsed = static_cast<DWORD>(palette.size());
    Bytes out;
    Append(out, &h, sizeof(h));
    for (COLORREF c : palette) {
        RGBQUAD q{GetBValue(c), GetGValue(c), GetRValue(c), 0};
        Append(out, &q, sizeof(q));
    }
    Append(out, bits.data(), bits.size());
    return out;
}

// A packed 24-bit DIB from rows given top row first.
Bytes PackedDib24(const std::vector<std::vector<COLORREF>>& rowsTopFirst) {
    const int height = static_cast<int>(rowsTopFirst.size());
    const int width = static_cast<int>(rowsTopFirst[0].size());
    // Each row is padded to a multiple of 4 bytes: width 2 gives 6 bytes, rounded up to 8, and
    // width 16 gives 48.
    const int stride = ((width * 3 + 3) / 4) * 4;
    Bytes bits(static_cast<size_t>(stride) * height, 0);
    for (int r = 0; r < height; ++r) {
        // A positive height means bottom-up storage, so top row r goes to stored row height - 1 -
        // r.
        BYTE* row = bits.data() + static_cast<size_t>(height - 1 - r) * stride;
        for (int x = 0; x < width; ++x) {
            COLORREF c = rowsTopFirst[r][x];
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    Bytes out;
    Append(out, &h, sizeof(h));
    Append(out, bits.data(), bits.size());
    return out;
}

// Locks the DIB's global block for as long as this object lives and unlocks it on destruction, so
// it must not outlive the CDib it reads.
struct Locked {
    explicit Locked(const CDib& dib) : mem(dib.GetMemory()), p(static_cast<const BYTE*>(::GlobalLock(mem))) {}
    ~Locked() { ::GlobalUnlock(mem); }
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(p); }
    // BitsOf skips the header and the colour table to reach the pixel bytes.
    const BYTE* bits() const { return CDib::BitsOf(header()); }
    HGLOBAL mem;
    const BYTE* p;
};

// Palette index 0 is black, 1 red, 2 green and 3 blue, as the RLE streams below use them.
const std::vector<COLORREF> kPalette = {kDibBlack, kRed, kGreen, kBlue};

// Width 5: the expansion keeps the true width and pads each row to 8 bytes.
TEST(Dib, Rle8ExpandsToTheTrueWidthWithPaddedRows) {
    const Bytes stream = {
        5, 1, 0, 0,              // bottom row: five pixels of 1; end of row
        0, 3, 2, 3, 1, 0, 2, 2,  // absolute 2 3 1 (padded), then two of 2
        0, 0,                    // end of row
        0, 2, 2, 0,              // delta: x + 2
        3, 3,                    // three of 3
        0, 1,                    // end of bitmap
    };
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(PackedDib8(5, 3, BI_RLE8, kPalette, stream).data(),
                                   PackedDib8(5, 3, BI_RLE8, kPalette, stream).size()));
    EXPECT_EQ(dib.GetWidth(), 5);
    EXPECT_EQ(dib.GetHeight(), 3);
    ASSERT_NE(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), 4);
    {
        Locked locked(dib);
        EXPECT_EQ(locked.header()->biSize, 40u);
        EXPECT_EQ(locked.header()->biWidth, 5);
        EXPECT_EQ(locked.header()->biCompression, static_cast<DWORD>(BI_RGB));
        // Expanded, 3 rows of 5 pixels padded to 8 bytes give 24 bytes; with the 40-byte header
        // and 4 colours of 4 bytes, the block is 80 bytes.
        EXPECT_EQ(locked.header()->biSizeImage, 24u);
        EXPECT_EQ(::GlobalSize(locked.mem), 40u + 16u + 24u);
        const BYTE want[24] = {1, 1, 1, 1, 1, 0, 0, 0, 2, 3, 1, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0};
        EXPECT_EQ(std::memcmp(locked.bits(), want, 24), 0);
    }
    DrawCanvas canvas(8, 4, kDibWhite);
    EXPECT_GT(dib.DrawAt(canvas.dc(), 0, 0), 0);
    // Stored row 2 holds 0,0,3,3,3 and is the top row on screen, so it shows black, black, blue,
    // blue, blue; x 5 lies past the width and keeps the canvas white.
    const COLORREF top[] = {kDibBlack, kDibBlack, kBlue, kBlue, kBlue, kDibWhite};
    const COLORREF middle[] = {kGreen, kBlue, kRed, kGreen, kGreen, kDibWhite};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(canvas.Pixel(x, 0), top[x]) << x;
        EXPECT_EQ(canvas.Pixel(x, 1), middle[x]) << x;
        // Stored row 0, five pixels of index 1, is the bottom row on screen and shows red.
        EXPECT_EQ(canvas.Pixel(x, 2), x < 5 ? kRed : kDibWhite) << x;
    }
}

// Runs past a row's end are cut off there, rows beyond the last fall into the last row,
// and a stream that ends inside a code stops the expansion.
TEST(Dib, MalformedRle8StaysInsideTheBitmap) {
    struct Case {
        const char* what;
        Bytes stream;
        BYTE want[24];
    } const cases[] = {
        {"run past the row", {200, 1, 0, 1}, {1, 1, 1, 1, 1, 0, 0, 0}},
        {"rows beyond the last", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                              0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0}},
        {"delta far away", {0, 2, 250, 250, 4, 2, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"absolute run past the data", {2, 1, 0, 9, 3, 3}, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"delta cut short", {1, 2, 0, 2, 1}, {2, 0, 0, 0, 0, 0, 0, 0}},
        {"odd byte at the end", {3, 1, 7}, {1, 1, 1, 0, 0, 0, 0, 0}},
        {"absolute run past the row", {0, 7, 1, 2, 3, 1, 2, 3, 1, 0}, {1, 2, 3, 1, 2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Bytes block = PackedDib8(5, 3, BI_RLE8, kPalette, c.stream);
        CDib dib;
        ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size())) << c.what;
        Locked locked(dib);
        // Every damaged stream still produces the same 80-byte block, so the output never grows
        // past the bitmap.
        ASSERT_EQ(::GlobalSize(locked.mem), 40u + 16u + 24u) << c.what;
        for (int i = 0; i < 24; ++i) EXPECT_EQ(locked.bits()[i], c.want[i]) << c.what << " byte " << i;
    }
}

TEST(Dib, DamagedBlocksAreRefusedAndTheOldPictureKept) {
    CDib dib;
    // A valid 2 by 2 24-bit DIB whose memory handle and width each refusal below must leave
    // unchanged.
    Bytes good = PackedDib24({{kRed, kGreen}, {kBlue, kDibWhite}});
    ASSERT_TRUE(dib.LoadFromMemory(good.data(), good.size()));
    HGLOBAL before = dib.GetMemory();

    // Copies the good block and edits its header in place.
    auto withHeader = [&](auto change) {
        Bytes b = good;
        change(*reinterpret_cast<BITMAPINFOHEADER*>(b.data()));
        return b;
    };
    struct Case {
        const char* what;
        Bytes block;
    } const cases[] = {
        {"empty", Bytes{}},
        {"shorter than its header", Bytes(good.begin(), good.begin() + 20)},
        {"pixels cut short", Bytes(good.begin(), good.end() - 1)},
        {"unknown header size", withHeader([](BITMAPINFOHEADER& h) { h.biSize = 7; })},
        {"zero width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = 0; })},
        {"negative width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = -2; })},
        {"zero height", withHeader([](BITMAPINFOHEADER& h) { h.biHeight = 0; })},
        {"huge", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; })},
        {"odd depth", withHeader([](BITMAPINFOHEADER& h) { h.biBitCount = 7; })},
        {"colour table past the end", withHeader([](BITMAPINFOHEADER& h) { h.biClrUsed = 4000; })},
        {"compressed beyond the block", withHeader([](BITMAPINFOHEADER& h) {
             // RLE4 on a 24-bit header, claiming 5000 bytes of image data that the block does not
             // hold.
             h.biCompression = BI_RLE4;
             h.biSizeImage = 5000;
         })},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(dib.LoadFromMemory(c.block.data(), c.block.size())) << c.what;
        EXPECT_EQ(dib.GetMemory(), before) << c.what;
        EXPECT_EQ(dib.GetWidth(), 2) << c.what;
    }
    Bytes topDown = withHeader([](BITMAPINFOHEADER& h) { h.biHeight = -2; });
    Bytes rle = topDown;
    reinterpret_cast<BITMAPINFOHEADER*>(rle.data())->biCompression = BI_RLE8;
    // A top-down header is refused once it also claims RLE8 compression.
    EXPECT_FALSE(dib.LoadFromMemory(rle.data(), rle.size())) << "top-down RLE";
}

TEST(Dib, FromBitmapStoresTheTopRowLast) {
    HDC screen = ::GetDC(nullptr);
    CBitmap bitmap;
    bitmap.m_hObject = nullptr;
    ASSERT_TRUE(bitmap.Attach(::CreateCompatibleBitmap(screen, 10, 2)));
    HDC mem = ::CreateCompatibleDC(screen);
    // The bitmap is filled red on top and blue below through a memory DC, which is then deleted
    // before FromBitmap runs.
    HGDIOBJ previous = ::SelectObject(mem, bitmap.m_hObject);
    RECT top{0, 0, 10, 1}, bottom{0, 1, 10, 2};
    HBRUSH red = ::CreateSolidBrush(kRed), blue = ::CreateSolidBrush(kBlue);
    ::FillRect(mem, &top, red);
    ::FillRect(mem, &bottom, blue);
    ::SelectObject(mem, previous);
    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);

    CDib dib;
    ASSERT_TRUE(dib.FromBitmap(&bitmap));
    EXPECT_EQ(dib.GetWidth(), 10);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    Locked locked(dib);
    const BITMAPINFOHEADER* h = locked.header();
    EXPECT_EQ(h->biSize, 40u);
    EXPECT_EQ(h->biCompression, static_cast<DWORD>(BI_RGB));
    // The depth follows the screen, so the byte offsets below are computed from it; the check
    // requires at least 3 bytes per pixel.
    const int bytesPerPixel = h->biBitCount / 8;
    ASSERT_GE(bytesPerPixel, 3);
    // Rows are padded to 32 bits: at 32 bits per pixel 10 pixels take 40 bytes, and at 24 bits
    // (240 + 31) / 32 * 4 gives 32.
    const int stride = ((10 * h->biBitCount + 31) / 32) * 4;
    EXPECT_EQ(h->biSizeImage, static_cast<DWORD>(stride * 2));
    const BYTE* firstRow = locked.bits();
    const BYTE* secondRow = firstRow + stride;
    // The first stored row is blue, so FromBitmap stores the bottom row first; pixel 9 checks the
    // whole row, not just its start.
    EXPECT_EQ(RGB(firstRow[2], firstRow[1], firstRow[0]), kBlue);
    EXPECT_EQ(RGB(firstRow[9 * bytesPerPixel + 2], firstRow[9 * bytesPerPixel + 1], firstRow[9 * bytesPerPixel]),
              kBlue);
    EXPECT_EQ(RGB(secondRow[2], secondRow[1], secondRow[0]), kRed);

    DrawCanvas canvas(10, 2, kDibWhite);
    dib.DrawAt(canvas.dc(), 0, 0);
    // Drawn back, the top row is red again.
    EXPECT_EQ(canvas.Pixel(4, 0), kRed);
    EXPECT_EQ(canvas.Pixel(4, 1), kBlue);
}

TEST(Dib, FromDCReadsTheSelectedBitmap) {
    DrawCanvas source(3, 2, kDibWhite);  // a 24-bit bitmap
    ::SetPixel(source.dc()->GetSafeHdc(), 0, 0, kRed);
    ::SetPixel(source.dc()->GetSafeHdc(), 2, 1, kBlue);
    CDib from24;
    // FromDC returns 1 both for a DIB-section canvas and for a device-compatible bitmap filled
    // from it by BitBlt.
    EXPECT_EQ(from24.FromDC(source.dc()), 1);
    ASSERT_EQ(from24.GetWidth(), 3);

    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP deviceBitmap = ::CreateCompatibleBitmap(screen, 3, 2);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(mem, deviceBitmap);
    ::BitBlt(mem, 0, 0, 3, 2, source.dc()->GetSafeHdc(), 0, 0, SRCCOPY);
    CDib fromDevice;
    EXPECT_EQ(fromDevice.FromDC(CDC::FromHandle(mem)), 1);
    ::SelectObject(mem, previous);
    ::DeleteDC(mem);
    ::DeleteObject(deviceBitmap);

    // Both DIBs must draw the same three sampled pixels as the source.
    for (CDib* dib : {&from24, &fromDevice}) {
        DrawCanvas canvas(3, 2, kGreen);
        dib->DrawAt(canvas.dc(), 0, 0);
        EXPECT_EQ(canvas.Pixel(0, 0), kRed);
        EXPECT_EQ(canvas.Pixel(1, 0), kDibWhite);
        EXPECT_EQ(canvas.Pixel(2, 1), kBlue);
    }
}

TEST(Dib, DrawAtItsOwnSizeOrStretched) {
    Bytes block = PackedDib24({{kRed, kBlue}, {kGreen, kDibBlack}});
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));
    DrawCanvas canvas(8, 8, kDibWhite);
    // At its own size Draw returns the 2 scan lines it copied.
    EXPECT_EQ(dib.Draw(canvas.dc(), 1, 1, 2, 2), 2);  // scan lines copied unstretched
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    EXPECT_EQ(canvas.Pixel(2, 2), kDibBlack);
    EXPECT_EQ(canvas.Pixel(3, 3), kDibWhite);
    canvas.Fill(kDibWhite);
    // DrawRect stretches 2 by 2 to 4 by 4, so each source pixel becomes a 2 by 2 block, and 4,4
    // lies outside it.
    EXPECT_NE(dib.DrawRect(canvas.dc(), 0, 0, 4, 4), 0);  // stretched to twice the size
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    EXPECT_EQ(canvas.Pixel(3, 0), kBlue);
    EXPECT_EQ(canvas.Pixel(0, 3), kGreen);
    EXPECT_EQ(canvas.Pixel(3, 3), kDibBlack);
    EXPECT_EQ(canvas.Pixel(4, 4), kDibWhite);
}

// A DIB with nothing loaded draws nothing: each call returns 0 or false, and all 16 pixels stay
// green.
TEST(Dib, EmptyDibDrawsNothing) {
    CDib dib;
    DrawCanvas canvas(4, 4, kGreen);
    EXPECT_EQ(dib.Draw(canvas.dc(), 0, 0, 4, 4), 0);
    EXPECT_EQ(dib.DrawAnd(canvas.dc(), 0, 0, 4, 4), 0);
    EXPECT_EQ(dib.DrawTiled(canvas.dc(), 0, 0, 4, 4), 0);
    EXPECT_EQ(dib.DrawTiledCopy(canvas.dc(), 0, 0, 4, 4), 0);
    EXPECT_EQ(dib.DrawAtOrigin(canvas.dc()), 0);
    EXPECT_FALSE(dib.DrawTransparent(canvas.dc(), 0, 0, 4, 4, kDibWhite));
    EXPECT_EQ(canvas.Count(kGreen), 16);
}

class TiledDib : public ::testing::Test {
protected:
    // 16 x 16: the top-left pixel red, the rest of the top row blue, all else white.
    void SetUp() override {
        // Rows are given top first, as PackedDib24 expects.
        std::vector<std::vector<COLORREF>> rows(16, std::vector<COLORREF>(16, kDibWhite));
        for (int x = 0; x < 16; ++x) rows[0][x] = kBlue;
        rows[0][0] = kRed;
        Bytes block = PackedDib24(rows);
        ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));
    }
    CDib dib;
};

// Over a 40 by 20 rectangle, 16 by 16 tiles start at x 0, 16 and 32 and at y 0 and 16, giving 6
// red corners. The last column is 40 - 32 = 8 wide and the last row 20 - 16 = 4 high.
TEST_F(TiledDib, TilesStartEveryWidthAndHeightAndAreClipped) {
    for (bool copy : {true, false}) {
        DrawCanvas canvas(48, 24, copy ? kGreen : kDibBlack);
        if (copy)
            EXPECT_EQ(dib.DrawTiledCopy(canvas.dc(), 0, 0, 40, 20), 1);
        else
            EXPECT_EQ(dib.DrawTiled(canvas.dc(), 0, 0, 40, 20), 1);  // ORed onto black: the same
        const COLORREF outside = copy ? kGreen : kDibBlack;
        for (int x : {0, 16, 32})
            for (int y : {0, 16}) EXPECT_EQ(canvas.Pixel(x, y), kRed) << x << "," << y;
        EXPECT_EQ(canvas.Pixel(39, 0), kBlue);       // the last column is 8 wide
        EXPECT_EQ(canvas.Pixel(39, 19), kDibWhite);  // the last row is 4 high
        EXPECT_EQ(canvas.Pixel(40, 0), outside);
        EXPECT_EQ(canvas.Pixel(40, 16), outside);
        EXPECT_EQ(canvas.Pixel(0, 20), outside);
        EXPECT_EQ(canvas.Pixel(35, 23), outside);
        EXPECT_EQ(canvas.Count(kRed), 6);
    }
}

// A rectangle lower than the picture shows the picture's top part.
TEST_F(TiledDib, AShortRectangleShowsTheTopOfThePicture) {
    DrawCanvas canvas(40, 8, kGreen);
    // The picture is stored bottom-up, yet a 4-high rectangle shows its top 4 rows.
    dib.DrawTiledCopy(canvas.dc(), 0, 0, 40, 4);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(20, 0), kBlue);
    EXPECT_EQ(canvas.Pixel(20, 3), kDibWhite);
    EXPECT_EQ(canvas.Pixel(20, 4), kGreen);
}

TEST(Dib, DrawTransparentLeavesKeyColourPixels) {
    // 4 x 4: the left half white, the right half blue.
    std::vector<std::vector<COLORREF>> rows(4, {kDibWhite, kDibWhite, kBlue, kBlue});
    Bytes block = PackedDib24(rows);
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));

    DrawCanvas canvas(20, 20, kRed);
    // The 4 by 4 picture is stretched to 8 by 8 at 2,2. Its white half is the key, so the red
    // shows through a 4 by 8 area, and the blue half covers 4 x 8 = 32 pixels.
    EXPECT_TRUE(dib.DrawTransparent(canvas.dc(), 2, 2, 8, 8, kDibWhite));
    EXPECT_EQ(canvas.Count(kRed, 2, 2, 6, 10), 4 * 8);    // white: the red shows through
    EXPECT_EQ(canvas.Count(kBlue, 6, 2, 10, 10), 4 * 8);  // stretched blue half
    EXPECT_EQ(canvas.Count(kBlue), 4 * 8);
    EXPECT_EQ(canvas.Count(kRed), 400 - 4 * 8);

    canvas.Fill(kRed);
    // At its own size with blue as the key, the white left half is drawn (2 x 4 = 8 pixels) and
    // the right half stays red.
    EXPECT_TRUE(dib.DrawTransparent(canvas.dc(), 0, 0, 4, 4, kBlue));
    EXPECT_EQ(canvas.Count(kDibWhite, 0, 0, 2, 4), 8);
    EXPECT_EQ(canvas.Count(kRed, 2, 0, 4, 4), 8);
}

TEST(Dib, DrawAndCombinesWithTheTarget) {
    Bytes block = PackedDib24({{kDibWhite, kDibBlack}, {RGB(0, 255, 255), kDibWhite}});
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));
    DrawCanvas canvas(2, 2, RGB(255, 255, 0));
    // Each channel is ANDed with the yellow target: white keeps yellow, black gives black, and
    // cyan gives green.
    EXPECT_EQ(dib.DrawAnd(canvas.dc(), 0, 0, 2, 2), 1);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 255, 0));
    EXPECT_EQ(canvas.Pixel(1, 0), kDibBlack);
    EXPECT_EQ(canvas.Pixel(0, 1), kGreen);
}

// The header operations on both header forms: the used-colour count of the long form
// wins over its depth, core colour tables take three bytes an entry, and the core form's
// sizes are 16-bit fields.
TEST(Dib, HeaderOperationsOnLongAndCoreHeaders) {
    // The table offset is the header size plus the colour table. Long 8-bit gives 40 + 256 x 4 =
    // 1064, and 5 used gives 40 + 20 = 60. The three masks of a bit-fields header give 40 + 12 =
    // 52. Core 8-bit gives 12 + 256 x 3 = 780.
    struct Case {
        const char* what;
        bool core;
        WORD bitCount;
        DWORD clrUsed;
        DWORD compression;
        int colours;
        int tableSize;
        size_t bitsOffset;
    } const cases[] = {
        {"long 1-bit", false, 1, 0, BI_RGB, 2, 8, 48},
        {"long 4-bit", false, 4, 0, BI_RGB, 16, 64, 104},
        {"long 8-bit", false, 8, 0, BI_RGB, 256, 1024, 1064},
        {"long 8-bit, 5 used", false, 8, 5, BI_RGB, 5, 20, 60},
        {"long 24-bit", false, 24, 0, BI_RGB, 0, 0, 40},
        {"long 24-bit, 3 used", false, 24, 3, BI_RGB, 3, 12, 52},
        {"long 16-bit bit fields", false, 16, 0, BI_BITFIELDS, 0, 0, 52},  // three masks first
        {"core 1-bit", true, 1, 0, BI_RGB, 2, 6, 18},
        {"core 4-bit", true, 4, 0, BI_RGB, 16, 48, 60},
        {"core 8-bit", true, 8, 0, BI_RGB, 256, 768, 780},
        {"core 24-bit", true, 24, 0, BI_RGB, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        union {
            BITMAPINFOHEADER info;
            BITMAPCOREHEADER core;
        } header{};
        if (c.core) {
            header.core.bcSize = sizeof(BITMAPCOREHEADER);
            header.core.bcWidth = 300;
            header.core.bcHeight = 200;
            header.core.bcPlanes = 1;
            header.core.bcBitCount = c.bitCount;
        } else {
            header.info.biSize = sizeof(BITMAPINFOHEADER);
            // A width of 70000 and a negative height fit only the long form, whose sizes are
            // 32-bit and signed.
            header.info.biWidth = 70000;
            header.info.biHeight = -3;
            header.info.biPlanes = 1;
            header.info.biBitCount = c.bitCount;
            header.info.biCompression = c.compression;
            header.info.biClrUsed = c.clrUsed;
        }
        const BITMAPINFOHEADER* h = &header.info;
        EXPECT_EQ(CDib::ColorCount(h), c.colours);
        EXPECT_EQ(CDib::ColorTableSize(h), c.tableSize);
        EXPECT_EQ(static_cast<size_t>(CDib::BitsOf(h) - reinterpret_cast<const BYTE*>(h)), c.bitsOffset);
        EXPECT_EQ(CDib::HeaderWidth(h), c.core ? 300 : 70000);
        EXPECT_EQ(CDib::HeaderHeight(h), c.core ? 200 : -3);
    }
}

// A DIB with the older 12-byte header: its palette comes from three-byte entries and its
// pixels draw in those colours.
TEST(Dib, CoreHeaderDibLoadsAndDraws) {
    BITMAPCOREHEADER h{};
    h.bcSize = sizeof(h);
    h.bcWidth = 3;
    h.bcHeight = 2;
    h.bcPlanes = 1;
    h.bcBitCount = 4;
    Bytes block;
    Append(block, &h, sizeof(h));
    // Entries 5 to 15 are zero, so the table has the 16 entries a 4-bit depth requires.
    const COLORREF colours[16] = {kDibBlack, kRed, kGreen, kBlue, kDibWhite};
    for (COLORREF c : colours) {
        RGBTRIPLE t{GetBValue(c), GetGValue(c), GetRValue(c)};
        Append(block, &t, sizeof(t));
    }
    // Rows of 3 pixels at 4 bits, padded to 4 bytes, bottom row first.
    const Bytes bits = {0x32, 0x10, 0, 0,   // bottom: blue green red
                        0x14, 0x00, 0, 0};  // top: red white black
    Append(block, bits.data(), bits.size());

    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);
    ASSERT_NE(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), 16);
    PALETTEENTRY entries[5] = {};
    ASSERT_EQ(dib.GetPalette()->GetPaletteEntries(0, 5, entries), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), colours[i]) << i;
        EXPECT_EQ(entries[i].peFlags, 0) << i;
    }

    DrawCanvas canvas(4, 2, kGreen);
    // DrawAt returns the 2 scan lines drawn; x 3 lies past the width and stays green.
    EXPECT_EQ(dib.DrawAt(canvas.dc(), 0, 0), 2);
    const COLORREF top[] = {kRed, kDibWhite, kDibBlack};
    const COLORREF bottom[] = {kBlue, kGreen, kRed};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(canvas.Pixel(x, 0), top[x]) << x;
        EXPECT_EQ(canvas.Pixel(x, 1), bottom[x]) << x;
    }
    EXPECT_EQ(canvas.Pixel(3, 0), kGreen);
}

// Bitmap resources of a module made for the test: each is taken as stored, an 8-bit one
// that lists no used colours gets no palette, an RLE8 one stays compressed, and a damaged
// one is refused with the DIB left as it was.
class DibResourceModule : public ::testing::Test {
protected:
    // Copies a language library from the langtest folder to a uniquely named temporary file. It
    // then adds three bitmap resources to the copy and loads it as data only. TearDown frees the
    // module before deleting the file.
    void SetUp() override {
        m_path = GetTempDir() + L"DibResources-" + NewGuidString() + L".dll";
        ASSERT_TRUE(::CopyFileW(GetProgramDir() + L"\\langtest\\full\\Tavlix51Eng.dll", m_path, FALSE));
        HANDLE update = ::BeginUpdateResourceW(m_path, FALSE);
        ASSERT_NE(update, nullptr);
        // 2 x 2, 8 bits, a full 256-entry table but no used-colour count.
        std::vector<COLORREF> table(256, kDibWhite);
        table[0] = kDibBlack;
        table[1] = kRed;
        table[2] = kBlue;
        // Rows of 2 pixels padded to 4 bytes, bottom first: 1,2 then 0,1. The top row draws black
        // and red, and the bottom row red and blue.
        m_plain = PackedDib8(2, 2, BI_RGB, table, {1, 2, 0, 0, 0, 1, 0, 0});
        // The used-colour count is cleared after building, so nothing in the header lists the
        // colours used.
        reinterpret_cast<BITMAPINFOHEADER*>(m_plain.data())->biClrUsed = 0;
        // Five pixels of index 1, end of row, two of index 2, end of bitmap.
        const Bytes stream = {5, 1, 0, 0, 2, 2, 0, 1};
        m_rle = PackedDib8(5, 2, BI_RLE8, kPalette, stream);
        Bytes damaged = PackedDib8(2, 2, BI_RGB, kPalette, {1, 2, 0, 0, 0, 1, 0, 0});
        // A width of 4000 against 8 bytes of pixels makes this block one that loading must refuse.
        reinterpret_cast<BITMAPINFOHEADER*>(damaged.data())->biWidth = 4000;
        for (auto [name, bytes] :
             {std::pair<const wchar_t*, Bytes*>{L"PLAIN8", &m_plain}, {L"RLE8", &m_rle}, {L"DAMAGED", &damaged}}) {
            ASSERT_TRUE(::UpdateResourceW(update, RT_BITMAP, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                          bytes->data(), static_cast<DWORD>(bytes->size())));
        }
        ASSERT_TRUE(::EndUpdateResourceW(update, FALSE));
        m_module = ::LoadLibraryExW(m_path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override {
        if (m_module) ::FreeLibrary(m_module);
        ::DeleteFileW(m_path);
    }

    CString m_path;
    HMODULE m_module = nullptr;
    Bytes m_plain;
    Bytes m_rle;
};

TEST_F(DibResourceModule, ResourcesAreTakenAsStored) {
    // Resources are read from the test module while this switch is in scope.
    CResourceSwitch fromTheModule(m_module);
    CDib dib;
    ASSERT_TRUE(dib.LoadResource(L"PLAIN8"));
    EXPECT_EQ(dib.GetName(), CString(L"PLAIN8"));
    EXPECT_EQ(dib.GetPalette(), nullptr);
    {
        Locked locked(dib);
        // The block is the resource byte for byte, with no expansion or rewriting.
        EXPECT_EQ(::GlobalSize(locked.mem), m_plain.size());
        EXPECT_EQ(std::memcmp(locked.p, m_plain.data(), m_plain.size()), 0);
    }
    DrawCanvas canvas(2, 2, kGreen);
    EXPECT_EQ(dib.Draw(canvas.dc(), 0, 0, 2, 2), 2);
    EXPECT_EQ(canvas.Pixel(0, 0), kDibBlack);
    EXPECT_EQ(canvas.Pixel(1, 0), kRed);
    EXPECT_EQ(canvas.Pixel(0, 1), kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), kBlue);

    CDib rle;
    ASSERT_TRUE(rle.LoadResource(L"RLE8"));
    EXPECT_EQ(rle.GetWidth(), 5);
    ASSERT_NE(rle.GetPalette(), nullptr);
    Locked locked(rle);
    // Loaded from a resource, RLE8 stays compressed, unlike the expansion LoadFromMemory gives.
    EXPECT_EQ(locked.header()->biCompression, static_cast<DWORD>(BI_RLE8));
    EXPECT_EQ(::GlobalSize(locked.mem), m_rle.size());

    // A refused resource leaves the memory, the name and the size of the picture before it.
    HGLOBAL before = dib.GetMemory();
    EXPECT_FALSE(dib.LoadResource(L"DAMAGED"));
    EXPECT_EQ(dib.GetMemory(), before);
    EXPECT_EQ(dib.GetName(), CString(L"PLAIN8"));
    EXPECT_EQ(dib.GetWidth(), 2);
}

TEST(Dib, BitmapResources) {
    CDib dib;
    // No bitmap with this id exists, so the load fails and the DIB stays empty.
    EXPECT_FALSE(dib.LoadResourceId(64999));
    EXPECT_TRUE(dib.IsEmpty());
    ASSERT_TRUE(dib.LoadResourceId(IDB_CORNER_BUTTON));
    EXPECT_EQ(dib.GetWidth(), 19);
    EXPECT_EQ(dib.GetHeight(), 19);
    // Loading by number leaves the name empty, while loading by name records it.
    EXPECT_TRUE(dib.GetName().IsEmpty());
    ASSERT_NE(dib.GetPalette(), nullptr);  // the resource lists the colours it uses
    HGLOBAL corner = dib.GetMemory();
    // A missing name leaves the corner bitmap in place.
    EXPECT_FALSE(dib.LoadResource(L"NO_SUCH_BITMAP"));
    EXPECT_EQ(dib.GetMemory(), corner);
    ASSERT_TRUE(dib.LoadResource(L"IDB_BKGD01"));
    EXPECT_EQ(dib.GetName(), CString(L"IDB_BKGD01"));
}

}  // namespace

// A page of tiny tiles is filled at once, every tile the picture's top-left part.
TEST(Dib, ManyTinyTilesFillThePageInOneGo) {
    // A 3 by 2 picture tiled over large rectangles, including an offset one of odd size and one 2
    // pixels wide, narrower than the picture.
    const COLORREF colours[2][3] = {{kRed, kGreen, kBlue}, {kDibWhite, kDibBlack, RGB(10, 20, 30)}};
    std::vector<std::vector<COLORREF>> rows(2, std::vector<COLORREF>(3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) rows[y][x] = colours[y][x];
    Bytes block = PackedDib24(rows);
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(block.data(), block.size()));
    struct Area {
        int left, top, right, bottom;
    };
    for (const Area& a : {Area{0, 0, 1920, 1080}, Area{50, 40, 1001, 777}, Area{0, 0, 2, 1000}}) {
        DrawCanvas canvas(1920, 1080, RGB(1, 1, 1));
        EXPECT_EQ(dib.DrawTiledCopy(canvas.dc(), a.left, a.top, a.right, a.bottom), 1);
        for (int y = a.top; y < a.bottom; y += 7)
            for (int x = a.left; x < a.right; x += 5) {
                // The colour is the picture pixel at the offset from the rectangle's corner, taken
                // modulo the tile size. At 50,40 the pixel 55,47 gives column 5 % 3 = 2 and row 7
                // % 2 = 1, which is RGB(10,20,30). A 2-wide rectangle never wraps its columns.
                const COLORREF want = a.right - a.left < 3 ? colours[(y - a.top) % 2][(x - a.left)]
                                                           : colours[(y - a.top) % 2][(x - a.left) % 3];
                ASSERT_EQ(canvas.Pixel(x, y), want) << x << "," << y << " in " << a.left << "," << a.top;
            }
        // The pixels just left and right of the rectangle keep the canvas colour, so the tiles are
        // clipped to it.
        if (a.left > 0) EXPECT_EQ(canvas.Pixel(a.left - 1, a.top + 1), RGB(1, 1, 1));
        if (a.right < 1920) EXPECT_EQ(canvas.Pixel(a.right, a.top + 1), RGB(1, 1, 1));
    }
}
