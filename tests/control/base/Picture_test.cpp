#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/base/ImageFile.h"
#include "control/base/PcxCodec.h"
#include "control/base/Picture.h"
#include "control/base/TgaCodec.h"
#include "control/base/TiffImage.h"
#include "platform/File.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"

using namespace picfiles;

namespace {

// Names of the files in the temporary folder with the extension.
std::set<std::wstring> TempFiles(const wchar_t* pattern) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::set<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(temp) + pattern).c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do names.insert(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return names;
}

// True when the colour is within a tolerance of the wanted one (JPEG is lossy).
bool Near(COLORREF got, COLORREF want, int tolerance) {
    return abs(GetRValue(got) - GetRValue(want)) <= tolerance && abs(GetGValue(got) - GetGValue(want)) <= tolerance &&
           abs(GetBValue(got) - GetBValue(want)) <= tolerance;
}

std::string Hex(COLORREF c) {
    char buf[16];
    snprintf(buf, sizeof buf, "%06lx", (unsigned long)c);
    return buf;
}

ULONGLONG FileSize(const wchar_t* path) {
    CFileStatus status;
    return CFile::GetStatus(path, status) ? status.m_size : 0;
}

}  // namespace

TEST(ImageFile, FormatByTheLastFourCharactersInCapitals) {
    struct Case {
        const wchar_t* name;
        int format;
    } cases[] = {
        {L"a.bmp", 1},   {L"A.JPG", 2}, {L"x.png", 3}, {L"C:\\d\\i.Ico", 4}, {L"t.tga", 5},
        {L"p.PCX", 6},   {L"m.wmf", 7}, {L"m.EMF", 7}, {L"j.jpeg", 255},     {L"t.tif", 255},
        {L"g.gif", 255}, {L"png", 255}, {L"", 255},
    };
    for (const Case& c : cases) EXPECT_EQ(CImageFile::FormatFromName(c.name), c.format) << c.name;
}

// Every accepted picture kind, written for the test, loads with its pixel size and shows
// its four quadrants upright; the temporary BMPs of the converted kinds are gone after.
TEST(Picture, EveryKindLoadsWithItsPixelSizeUpright) {
    Folder dir;
    struct Case {
        const wchar_t* name;
        int w, h;
        bool quadrants;  // false: a metafile filled with one colour
        int tolerance;
    } cases[] = {
        {L"x.png", 20, 12, true, 0},  {L"y.TGA", 22, 14, true, 0},     {L"z.pcx", 24, 10, true, 0},
        {L"i.ico", 32, 32, true, 0},  {L"multi.tif", 30, 20, true, 0}, {L"a.bmp", 26, 18, true, 0},
        {L"a.jpg", 32, 32, true, 40}, {L"a.jpeg", 32, 16, true, 40},   {L"a.gif", 28, 16, true, 0},
        {L"a.wmf", 48, 24, false, 0}, {L"a.emf", 40, 30, false, 0},
    };
    ASSERT_TRUE(WriteFile(dir / L"x.png", Png(20, 12, false)));
    ASSERT_TRUE(WriteFile(dir / L"y.TGA", TgaRle(22, 14)));
    ASSERT_TRUE(WriteFile(dir / L"z.pcx", Pcx8(24, 10)));
    ASSERT_TRUE(WriteFile(dir / L"i.ico", Ico(32, 32)));
    ASSERT_TRUE(WriteFile(dir / L"multi.tif", Tiff({{30, 20, 0}, {50, 40, 0}})));
    ASSERT_TRUE(WriteFile(dir / L"a.bmp", Bmp24(26, 18)));
    ASSERT_TRUE(Jpeg(dir / L"a.jpg", 32, 32));
    ASSERT_TRUE(Jpeg(dir / L"a.jpeg", 32, 16));
    ASSERT_TRUE(WriteFile(dir / L"a.gif", Gif(28, 16)));
    ASSERT_TRUE(WriteFile(dir / L"a.wmf", Wmf(48, 24, RGB(0, 128, 255))));
    ASSERT_TRUE(Emf(dir / L"a.emf", 40, 30, RGB(255, 128, 0)));

    std::set<std::wstring> before = TempFiles(L"*.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "file " << std::string(c.name, c.name + wcslen(c.name)));
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / c.name).c_str()));
        EXPECT_EQ(picture.GetSize(), CSize(c.w, c.h));

        DrawCanvas canvas(c.w, c.h, RGB(200, 200, 200));
        picture.Draw(canvas.dc(), 0, 0, c.w, c.h);
        if (c.quadrants) {
            const int qx = c.w / 4, qy = c.h / 4;
            // The icon's transparent corner is not sampled: (qx, qy) lies inside.
            EXPECT_TRUE(Near(canvas.Pixel(qx, qy), kTopLeft, c.tolerance)) << Hex(canvas.Pixel(qx, qy));
            EXPECT_TRUE(Near(canvas.Pixel(c.w - 1 - qx, qy), kTopRight, c.tolerance));
            EXPECT_TRUE(Near(canvas.Pixel(qx, c.h - 1 - qy), kBottomLeft, c.tolerance));
            EXPECT_TRUE(Near(canvas.Pixel(c.w - 1 - qx, c.h - 1 - qy), kBottomRight, c.tolerance));
        } else {
            COLORREF fill = c.name[2] == L'w' ? RGB(0, 128, 255) : RGB(255, 128, 0);
            EXPECT_EQ(canvas.Pixel(c.w / 2, c.h / 2), fill) << Hex(canvas.Pixel(c.w / 2, c.h / 2));
        }
    }
    EXPECT_EQ(TempFiles(L"*.bmp"), before);
}

TEST(Picture, TransparentPartsOfPngAndIcoBecomeNearWhite) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"t.png", Png(8, 8, true)));
    ASSERT_TRUE(WriteFile(dir / L"t.ico", Ico(16, 16)));
    for (const wchar_t* name : {L"t.png", L"t.ico"}) {
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / name).c_str()));
        CSize size = picture.GetSize();
        DrawCanvas canvas(size.cx, size.cy, RGB(0, 0, 0));
        picture.Draw(canvas.dc(), 0, 0, size.cx, size.cy);
        EXPECT_EQ(canvas.Pixel(0, 0), RGB(0xFE, 0xFE, 0xFE)) << Hex(canvas.Pixel(0, 0));
        EXPECT_EQ(canvas.Pixel(1, 0), kTopLeft);
    }
}

TEST(Picture, MissingOrDamagedFilesLoadNothing) {
    Folder dir;
    Bytes junk(300, 0x5A);
    for (const wchar_t* name : {L"bad.png", L"bad.tga", L"bad.pcx", L"bad.ico", L"bad.tif", L"bad.bmp", L"bad.gif"})
        ASSERT_TRUE(WriteFile(dir / name, junk));
    for (const wchar_t* name :
         {L"missing.bmp", L"bad.png", L"bad.tga", L"bad.pcx", L"bad.ico", L"bad.tif", L"bad.bmp", L"bad.gif"}) {
        CPicture picture;
        EXPECT_FALSE(picture.Load((dir / name).c_str())) << std::string(name, name + wcslen(name));
        EXPECT_TRUE(picture.IsEmpty());
    }
}

// The readers of the project's own formats never read past the data: a file cut at any
// length is refused, and the writers' output reads back pixel for pixel.
TEST(ImageCodecs, TgaAndPcxTruncatedAtEveryLengthAreRefusedAndRoundTrip) {
    struct Codec {
        const char* name;
        Bytes bytes;
        bool (*read)(const uint8_t*, size_t, ImagePixels&);
    } codecs[] = {
        {"tga rle", TgaRle(9, 7), ReadTga},
        {"pcx 8-bit", Pcx8(9, 7), ReadPcx},
    };
    for (Codec& c : codecs) {
        SCOPED_TRACE(c.name);
        ImagePixels full;
        ASSERT_TRUE(c.read(c.bytes.data(), c.bytes.size(), full));
        EXPECT_EQ(full.width, 9);
        EXPECT_EQ(full.height, 7);
        EXPECT_EQ(full.At(0, 0), MakePixel(255, 0, 0));
        EXPECT_EQ(full.At(8, 6), MakePixel(0, 0, 0));
        // The PCX palette sits at the end: cutting it leaves a grey ramp, not a failure,
        // so only cuts inside the pixel data must fail there.
        const size_t pixelEnd = c.read == ReadPcx ? c.bytes.size() - 769 : c.bytes.size();
        for (size_t n = 0; n < pixelEnd; ++n) {
            Bytes cut(c.bytes.begin(), c.bytes.begin() + n);
            ImagePixels image;
            EXPECT_FALSE(c.read(cut.data(), cut.size(), image)) << "length " << n;
        }
    }

    ImagePixels source;
    ASSERT_TRUE(source.Allocate(13, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
            source.At(x, y) = MakePixel((uint8_t)(x * 19), (uint8_t)(y * 50), 0xC0 | (uint8_t)x);
    struct RoundTrip {
        Bytes (*write)(const ImagePixels&);
        bool (*read)(const uint8_t*, size_t, ImagePixels&);
    } trips[] = {{WriteTga, ReadTga}, {WritePcx, ReadPcx}};
    for (const RoundTrip& t : trips) {
        Bytes bytes = t.write(source);
        ImagePixels back;
        ASSERT_TRUE(t.read(bytes.data(), bytes.size(), back));
        EXPECT_EQ(back.pixels, source.pixels);
    }

    // A header announcing a picture far beyond the data is refused before allocating.
    Bytes huge = TgaRle(2, 2);
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    ImagePixels image;
    EXPECT_FALSE(ReadTga(huge.data(), huge.size(), image));
}

namespace {

// A 2 x 2 TGA: the header fields that matter, an optional colour map, then the data.
Bytes Tga2x2(uint8_t type, uint8_t depth, uint8_t descriptor, const Bytes& data, const Bytes& colourMap = {},
             uint8_t mapEntryBits = 0) {
    Bytes b(18, 0);
    b[1] = colourMap.empty() ? 0 : 1;
    b[2] = type;
    const int entries = mapEntryBits ? (int)colourMap.size() / ((mapEntryBits + 7) / 8) : 0;
    b[5] = (uint8_t)entries;
    b[7] = mapEntryBits;
    b[12] = 2;
    b[14] = 2;
    b[16] = depth;
    b[17] = descriptor;
    b.insert(b.end(), colourMap.begin(), colourMap.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A 16 x 2 PCX, plain (not run-length encoded), with the header palette given.
Bytes Pcx16x2(uint8_t bits, uint8_t planes, const Bytes& headerPalette, const Bytes& lines) {
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 0;
    b[3] = bits;
    b[8] = 15;
    b[10] = 1;
    std::copy(headerPalette.begin(), headerPalette.end(), b.begin() + 16);
    b[65] = planes;
    const int lineBytes = (16 * bits + 7) / 8;
    b[66] = (uint8_t)lineBytes;
    b.insert(b.end(), lines.begin(), lines.end());
    return b;
}

}  // namespace

// The TGA kinds and origins: pixel (x, y) of each 2 x 2 picture as read, row 0 at the top.
TEST(ImageCodecs, TgaKindsOriginsAndAlpha) {
    const uint32_t red = MakePixel(255, 0, 0), green = MakePixel(0, 255, 0), blue = MakePixel(0, 0, 255),
                   white = MakePixel(255, 255, 255);
    struct Case {
        const char* name;
        Bytes file;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        // 24 bits, bottom row first (the format's default origin).
        {"true colour, bottom first", Tga2x2(2, 24, 0, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}), blue, white,
         red, green},
        // Bit 4: rows run right to left.
        {"true colour, right to left", Tga2x2(2, 24, 0x30, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}), green,
         red, white, blue},
        {"15-bit", Tga2x2(2, 16, 0x20, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}), red, green, blue, white},
        {"colour-mapped", Tga2x2(1, 8, 0x20, {1, 0, 2, 1}, {0, 0, 255, 0, 255, 0, 255, 0, 0}, 24), green, red, blue,
         green},
        {"run-length colour-mapped", Tga2x2(9, 8, 0x20, {0x81, 2, 0x01, 0, 1}, {0, 0, 255, 0, 255, 0, 255, 0, 0}, 24),
         blue, blue, red, green},
        {"grey", Tga2x2(3, 8, 0x20, {0, 255, 255, 0}), MakePixel(0, 0, 0), white, white, MakePixel(0, 0, 0)},
        {"32-bit with alpha", Tga2x2(2, 32, 0x28, {0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 128, 0, 0, 255, 255}), red,
         MakePixel(255, 0, 0, 0), MakePixel(255, 0, 0, 128), red},
        // Alpha bits announced but every alpha 0: opaque.
        {"32-bit, alpha all zero", Tga2x2(2, 32, 0x28, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}),
         red, green, blue, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        ASSERT_TRUE(ReadTga(c.file.data(), c.file.size(), image));
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 2);
        EXPECT_EQ(image.At(0, 0), c.topLeft) << std::hex << image.At(0, 0);
        EXPECT_EQ(image.At(1, 0), c.topRight) << std::hex << image.At(1, 0);
        EXPECT_EQ(image.At(0, 1), c.bottomLeft) << std::hex << image.At(0, 1);
        EXPECT_EQ(image.At(1, 1), c.bottomRight) << std::hex << image.At(1, 1);
    }

    // Refused: an index outside the colour map, a colour-mapped picture without a map, a
    // depth the kind does not have.
    Bytes refused[] = {
        Tga2x2(1, 8, 0x20, {0, 0, 0, 5}, {0, 0, 255, 0, 255, 0}, 24),
        Tga2x2(1, 8, 0x20, {0, 0, 0, 0}),
        Tga2x2(2, 12, 0x20, Bytes(8, 0)),
    };
    for (const Bytes& file : refused) {
        ImagePixels image;
        EXPECT_FALSE(ReadTga(file.data(), file.size(), image));
    }
}

// The PCX depths and planes: the pixels of the first row of each 16 x 2 picture.
TEST(ImageCodecs, PcxDepthsAndPlanes) {
    Bytes ega(48, 0);
    auto setEga = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
        ega[3 * i] = r;
        ega[3 * i + 1] = g;
        ega[3 * i + 2] = b;
    };
    setEga(1, 255, 0, 0);
    setEga(5, 0, 0, 255);
    setEga(10, 0, 255, 0);
    const uint32_t black = MakePixel(0, 0, 0), white = MakePixel(255, 255, 255), red = MakePixel(255, 0, 0),
                   blue = MakePixel(0, 0, 255), green = MakePixel(0, 255, 0);
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::pair<int, uint32_t>> row0;  // (x, pixel)
    } cases[] = {
        // One bit, header palette left empty: black and white.
        {"1-bit", Pcx16x2(1, 1, {}, {0xF0, 0x0F, 0, 0}), {{0, white}, {3, white}, {4, black}, {12, white}}},
        // Four bits in one plane: index per nibble.
        {"4-bit",
         Pcx16x2(4, 1, ega, Bytes{0x15, 0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {{0, red}, {1, blue}, {2, green}, {3, black}}},
        // One bit in four planes (16 colours): plane p gives bit p of the index.
        {"1-bit x 4 planes",
         Pcx16x2(1, 4, ega, {0xC0, 0, 0x00, 0, 0x40, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {{0, red}, {1, blue}, {2, black}}},
        // Eight bits in three planes: red, green, blue lines.
        {"24-bit planes",
         Pcx16x2(8, 3, {},
                 [] {
                     Bytes lines(16 * 3 * 2, 0);
                     lines[0] = 255;       // x 0 red
                     lines[16 + 1] = 255;  // x 1 green
                     lines[32 + 2] = 255;  // x 2 blue
                     return lines;
                 }()),
         {{0, red}, {1, green}, {2, blue}, {3, black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        ASSERT_TRUE(ReadPcx(c.file.data(), c.file.size(), image));
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 2);
        for (const auto& [x, pixel] : c.row0)
            EXPECT_EQ(image.At(x, 0), pixel) << "x " << x << " " << std::hex << image.At(x, 0);
    }
}

TEST(ImageFile, SavesEveryWritableFormatAndReadsItBack) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"src.bmp", Bmp24(16, 12)));
    CImageFile source;
    ASSERT_TRUE(source.Load((dir / L"src.bmp").c_str()));
    struct Case {
        const wchar_t* name;
        bool exact;
    } cases[] = {
        {L"o.bmp", true}, {L"o.png", true}, {L"o.tga", true}, {L"o.pcx", true}, {L"o.ico", true}, {L"o.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        ASSERT_TRUE(source.SaveAs((dir / c.name).c_str()));
        CImageFile back;
        ASSERT_TRUE(back.Load((dir / c.name).c_str()));
        EXPECT_EQ(back.GetSize(), CSize(16, 12));
        if (c.exact) EXPECT_EQ(back.GetPixels()->pixels, source.GetPixels()->pixels);
    }
    EXPECT_FALSE(source.SaveAs((dir / L"o.wmf").c_str()));
    EXPECT_FALSE(source.SaveAs((dir / L"o.gif").c_str()));
    CImageFile empty;
    EXPECT_FALSE(empty.SaveAs((dir / L"e.bmp").c_str()));
    EXPECT_FALSE(empty.Draw(nullptr, 0, 0, 1, 1));
}

TEST(TiffImage, FirstPageAndDepthsByPixelFormat) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"two.tif", Tiff({{30, 20, 0}, {50, 40, 0}})));
    ASSERT_TRUE(WriteFile(dir / L"g16.tif", Tiff({{6, 4, 16, 0x8000}})));
    ASSERT_TRUE(WriteFile(dir / L"g8.tif", Tiff({{6, 4, 8, 0x40}})));

    CTiffImage first;
    ASSERT_TRUE(first.Load((dir / L"two.tif").c_str()));
    EXPECT_EQ(first.GetSize(), CSize(30, 20));
    EXPECT_EQ(first.GetBitCount(), 24);

    struct Case {
        const wchar_t* name;
        BYTE grey;
    } cases[] = {{L"g16.tif", 0x80}, {L"g8.tif", 0x40}};
    for (const Case& c : cases) {
        CTiffImage tiff;
        ASSERT_TRUE(tiff.Load((dir / c.name).c_str()));
        EXPECT_EQ(tiff.GetBitCount(), 8);
        const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(tiff.GetBlock().data() + sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(table[255].rgbRed, 255);
        EXPECT_EQ(table[1].rgbGreen, 1);
        DrawCanvas canvas(6, 4);
        ASSERT_TRUE(tiff.Draw(canvas.dc(), 0, 0, 6, 4));
        EXPECT_EQ(canvas.Pixel(3, 2), RGB(c.grey, c.grey, c.grey)) << Hex(canvas.Pixel(3, 2));
    }

    CTiffImage empty;
    DrawCanvas canvas(2, 2);
    EXPECT_FALSE(empty.Draw(canvas.dc(), 0, 0, 2, 2));
}

// A small damaged file claiming a huge page is refused before anything is allocated: a
// width whose row size wrapped round in 32 bits once asked for gigabytes.
TEST(TiffImage, HugeSizesReadFromTheFileAreRefused) {
    Bytes bytes = Tiff({{4, 1, 0}});
    struct Case {
        uint32_t width, height;
    } cases[] = {{100000000, 1}, {1, 100000000}, {70000, 70000}};
    Folder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Bytes damaged = bytes;
        // The first entries of the page hold its width and height (tags 256 and 257).
        const size_t ifd = damaged[4] | damaged[5] << 8 | damaged[6] << 16 | (size_t)damaged[7] << 24;
        for (int e = 0; e < 2; ++e) {
            const uint32_t v = e == 0 ? c.width : c.height;
            for (int b = 0; b < 4; ++b) damaged[ifd + 2 + 12 * e + 8 + b] = (BYTE)(v >> (8 * b));
        }
        ASSERT_TRUE(WriteFile(dir / L"huge.tif", damaged));
        CTiffImage tiff;
        EXPECT_FALSE(tiff.Load((dir / L"huge.tif").c_str()));
        EXPECT_TRUE(tiff.IsEmpty());
        EXPECT_FALSE(tiff.Create((int)c.width, (int)c.height, 24));
        CPicture picture;
        EXPECT_FALSE(picture.Load((dir / L"huge.tif").c_str()));
    }
    // The widest page allowed gets exactly its rows.
    CTiffImage wide;
    ASSERT_TRUE(wide.Create(1 << 20, 1, 24));
    EXPECT_EQ(wide.GetRowSize(), 3 << 20);
    EXPECT_EQ(wide.GetBlock().size(), sizeof(BITMAPINFOHEADER) + (3u << 20));
}

// Bilevel pages keep one bit with black and white the way the page says; grey pages whose
// white is zero show inverted; palette pages take their colour map, scaled to 0-255 when
// it holds 16-bit values and as it stands when every value fits in a byte.
TEST(TiffImage, ColoursOfBilevelGreyAndPalettePages) {
    auto map = [](int entries, int index, uint16_t r, uint16_t g, uint16_t b) {
        std::vector<uint16_t> m(3 * entries, 0);
        m[index] = r;
        m[entries + index] = g;
        m[2 * entries + index] = b;
        return m;
    };
    struct Case {
        const wchar_t* name;
        TiffPage page;
        int bits;
        COLORREF left, right;  // at the middle of the left and of the right half
    } cases[] = {
        {L"black-is-zero.tif", {8, 2, 1, 0, 1}, 1, RGB(0, 0, 0), RGB(255, 255, 255)},
        {L"white-is-zero.tif", {8, 2, 1, 0, 0}, 1, RGB(255, 255, 255), RGB(0, 0, 0)},
        {L"grey-white-zero.tif", {4, 2, 8, 0x40, 0}, 8, RGB(0xBF, 0xBF, 0xBF), RGB(0xBF, 0xBF, 0xBF)},
        {L"map16.tif", {4, 2, 8, 5, 3, map(256, 5, 0xFF00, 0x8000, 0x0000)}, 8, RGB(0xFF, 0x80, 0), RGB(0xFF, 0x80, 0)},
        {L"map4.tif",
         {4, 2, 4, 3, 3, map(16, 3, 0xC8C8, 0x6464, 0x3232)},
         4,
         RGB(0xC8, 0x64, 0x32),
         RGB(0xC8, 0x64, 0x32)},
        {L"map8values.tif", {4, 2, 4, 3, 3, map(16, 3, 200, 100, 50)}, 4, RGB(200, 100, 50), RGB(200, 100, 50)},
    };
    Folder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        ASSERT_TRUE(WriteFile(dir / c.name, Tiff({c.page})));
        CTiffImage tiff;
        ASSERT_TRUE(tiff.Load((dir / c.name).c_str()));
        EXPECT_EQ(tiff.GetBitCount(), c.bits);
        const int w = c.page.width, h = c.page.height;
        DrawCanvas canvas(w, h, RGB(1, 2, 3));
        ASSERT_TRUE(tiff.Draw(canvas.dc(), 0, 0, w, h));
        EXPECT_EQ(canvas.Pixel(w / 4, h / 2), c.left) << Hex(canvas.Pixel(w / 4, h / 2));
        EXPECT_EQ(canvas.Pixel(3 * w / 4, h / 2), c.right) << Hex(canvas.Pixel(3 * w / 4, h / 2));

        // The picture shows the same through its temporary bitmap.
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / c.name).c_str()));
        EXPECT_EQ(picture.GetSize(), CSize(w, h));
        DrawCanvas shown(w, h, RGB(1, 2, 3));
        picture.Draw(shown.dc(), 0, 0, w, h);
        EXPECT_EQ(shown.Pixel(w / 4, h / 2), c.left);
        EXPECT_EQ(shown.Pixel(3 * w / 4, h / 2), c.right);
    }
}

TEST(Picture, DrawTiledSqueezesTheLastColumnAndRow) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"q.bmp", Bmp24(10, 10)));
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    DrawCanvas canvas(25, 15, RGB(200, 200, 200));
    picture.DrawTiled(canvas.dc(), 0, 0, 25, 15);
    // Three columns: two whole ones and one of half the width; two rows, the second half height.
    EXPECT_EQ(canvas.Pixel(11, 1), kTopLeft);
    EXPECT_EQ(canvas.Pixel(18, 1), kTopRight);
    EXPECT_EQ(canvas.Pixel(20, 0), kTopLeft);
    EXPECT_EQ(canvas.Pixel(24, 0), kTopRight);
    EXPECT_EQ(canvas.Pixel(24, 14), kBottomRight);
    EXPECT_EQ(canvas.Pixel(20, 10), kTopLeft);
    EXPECT_EQ(canvas.Count(RGB(200, 200, 200)), 0);
}

namespace {

// A colour for every pixel that differs from its neighbours, so that any other choice of
// source pixel in a stretch shows.
COLORREF Varied(int x, int y, int, int) {
    return RGB((x ^ y) * 29 & 0xFF, (y * 53 + x * 7) & 0xFF, (x * 37 + y * 11) & 0xFF);
}

}  // namespace

TEST(Picture, DrawGivesThePixelsThePictureObjectRenders) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"v.bmp", Bmp24(13, 9, 0, Varied)));
    ASSERT_TRUE(WriteFile(dir / L"w.bmp", Bmp1(12, 12, [](int x, int y) { return ((x + y) % 3) != 0; })));
    struct Case {
        int x, y, cx, cy, stretchMode;
    };
    const Case cases[] = {
        {0, 0, 13, 9, BLACKONWHITE},   {2, 3, 29, 17, BLACKONWHITE},  {1, 1, 5, 4, BLACKONWHITE},
        {20, 0, -13, 9, BLACKONWHITE}, {0, 15, 13, -9, BLACKONWHITE}, {-3, -2, 31, 23, COLORONCOLOR},
        {1, 2, 7, 30, COLORONCOLOR},   {0, 0, 26, 5, HALFTONE},       {4, 4, 11, 7, HALFTONE},
    };
    for (const wchar_t* name : {L"v.bmp", L"w.bmp"}) {
        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / name).c_str()));
        IPicture* object = nullptr;
        std::wstring path = dir / name;
        ASSERT_TRUE(SUCCEEDED(OleLoadPicturePath(path.data(), nullptr, 0, 0, IID_IPicture, (void**)&object)));
        OLE_XSIZE_HIMETRIC hmWidth = 0;
        OLE_YSIZE_HIMETRIC hmHeight = 0;
        object->get_Width(&hmWidth);
        object->get_Height(&hmHeight);
        for (const Case& c : cases)
            for (int pass = 0; pass < 2; ++pass) {  // the second time from the kept context
                DrawCanvas want(40, 32, RGB(0, 128, 0)), got(40, 32, RGB(0, 128, 0));
                for (DrawCanvas* canvas : {&want, &got}) {
                    ::SetStretchBltMode(canvas->dc()->GetSafeHdc(), c.stretchMode);
                    ::SetTextColor(canvas->dc()->GetSafeHdc(), RGB(200, 0, 0));
                    ::SetBkColor(canvas->dc()->GetSafeHdc(), RGB(0, 0, 200));
                }
                object->Render(want.dc()->GetSafeHdc(), c.x, c.y, c.cx, c.cy, 0, hmHeight, hmWidth, -hmHeight, nullptr);
                picture.Draw(got.dc(), c.x, c.y, c.cx, c.cy);
                int differ = 0;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 40; ++x) differ += want.Pixel(x, y) != got.Pixel(x, y);
                EXPECT_EQ(differ, 0) << "file " << (name[0] == L'v' ? "v" : "w") << " at " << c.x << "," << c.y << " "
                                     << c.cx << "x" << c.cy << " mode " << c.stretchMode;
            }
        object->Release();
    }
}

TEST(Picture, TransparentDrawingKeepsTheDestinationUnderWhite) {
    Folder dir;
    // White everywhere but a black 4 x 4 square in the middle of 12 x 12.
    ASSERT_TRUE(
        WriteFile(dir / L"w.bmp", Bmp1(12, 12, [](int x, int y) { return !(x >= 4 && x < 8 && y >= 4 && y < 8); })));
    CPicture picture;
    ASSERT_TRUE(picture.Load((dir / L"w.bmp").c_str()));
    const COLORREF green = RGB(0, 160, 0);

    DrawCanvas see(12, 12, green);
    picture.DrawTransparent(see.dc(), 0, 0, 12, 12, true);
    EXPECT_EQ(see.Count(green), 128);
    EXPECT_EQ(see.Count(RGB(0, 0, 0)), 16);

    DrawCanvas opaque(12, 12, green);
    picture.DrawTransparent(opaque.dc(), 0, 0, 12, 12, false);
    EXPECT_EQ(opaque.Count(RGB(255, 255, 255)), 128);

    // The part form: opaque white comes out 0xFEFEFE; the direction mirrors.
    DrawCanvas part(12, 12, green);
    picture.DrawTransparentPart(part.dc(), 0, 0, 12, 12, 0, 0, 10, 10, false);
    EXPECT_EQ(part.Count(RGB(0xFE, 0xFE, 0xFE)), 128);
    EXPECT_EQ(part.Count(RGB(0, 0, 0)), 16);

    ASSERT_TRUE(WriteFile(dir / L"q.bmp", Bmp24(10, 10)));
    ASSERT_TRUE(picture.Load((dir / L"q.bmp").c_str()));
    DrawCanvas mirrored(10, 10, green);
    picture.DrawTransparentPart(mirrored.dc(), 0, 0, 10, 10, 10, 10, 0, 0, true);
    EXPECT_EQ(mirrored.Pixel(1, 1), kBottomRight);
    EXPECT_EQ(mirrored.Pixel(8, 8), kTopLeft);
    EXPECT_EQ(mirrored.Pixel(8, 1), kBottomLeft);
}

TEST(JpegConverter, LimitSizeKeepsProportions) {
    struct Case {
        int w, h, limit;
        CSize want;
    } cases[] = {
        {3000, 1000, 1024, {1024, 341}},  {1000, 3000, 1024, {341, 1024}}, {800, 600, 1024, {800, 600}},
        {2048, 2048, 1024, {1024, 1024}}, {1025, 10, 1024, {1024, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(CJpegConverter::LimitSize(c.w, c.h, c.limit), c.want) << c.w << "x" << c.h;
}

TEST(JpegConverter, SmallFilesStayLargeOnesBecomeSmallerJpegs) {
    Folder dir;
    // 40 x 67 at 24 bits is 8094 bytes; trailing bytes bring the files to the sizes wanted.
    ASSERT_TRUE(WriteFile(dir / L"k.bmp", Bmp24(40, 67, 8192 - 8094)));
    ASSERT_TRUE(WriteFile(dir / L"c.bmp", Bmp24(40, 67, 8193 - 8094)));
    ASSERT_EQ(FileSize((dir / L"k.bmp").c_str()), 8192u);
    ASSERT_EQ(FileSize((dir / L"c.bmp").c_str()), 8193u);

    CJpegConverter converter;
    std::wstring kept = dir / L"k.bmp";
    EXPECT_EQ(converter.ConvertPictureToJpeg(kept.c_str()), CString(kept.c_str()));

    std::wstring given = dir / L"c.bmp";
    CString jpeg = converter.ConvertPictureToJpeg(given.c_str());
    ASSERT_NE(jpeg, CString(given.c_str()));
    EXPECT_EQ(jpeg.Right(4), CString(L".jpg"));
    EXPECT_LT(FileSize(jpeg), 8193u);
    CPicture picture;
    ASSERT_TRUE(picture.Load(jpeg));
    EXPECT_EQ(picture.GetSize(), CSize(40, 67));
    picture.Release();
    DeleteFileW(jpeg);

    // A wide picture is limited to the larger screen side.
    std::wstring wide = dir / L"wide.bmp";
    ASSERT_TRUE(WriteFile(wide, Bmp1(3000, 1000, [](int x, int) { return x < 1500; })));
    jpeg = converter.ConvertPictureToJpeg(wide.c_str(), 1024);
    ASSERT_NE(jpeg, CString(wide.c_str()));
    ASSERT_TRUE(picture.Load(jpeg));
    EXPECT_EQ(picture.GetSize(), CSize(1024, 341));
    picture.Release();
    DeleteFileW(jpeg);
}

TEST(JpegConverter, AnswersTheGivenPathWhenNothingBetterComesOut) {
    Folder dir;
    std::set<std::wstring> before = TempFiles(L"*.jpg");
    // Noise at one bit per pixel: its JPEG is far larger than the file, so it is dropped.
    std::wstring noise = dir / L"noise.bmp";
    unsigned seed = 12345;
    ASSERT_TRUE(WriteFile(noise, Bmp1(300, 300, [&](int, int) {
                              seed = seed * 1103515245 + 12345;
                              return (seed >> 16) & 1;
                          })));
    CJpegConverter converter;
    EXPECT_EQ(converter.ConvertPictureToJpeg(noise.c_str(), 1024), CString(noise.c_str()));

    std::wstring junk = dir / L"junk.bmp";
    ASSERT_TRUE(WriteFile(junk, Bytes(9000, 0x33)));
    EXPECT_EQ(converter.ConvertPictureToJpeg(junk.c_str(), 1024), CString(junk.c_str()));
    std::wstring missing = dir / L"missing.bmp";
    EXPECT_EQ(converter.ConvertPictureToJpeg(missing.c_str()), CString(missing.c_str()));
    EXPECT_EQ(TempFiles(L"*.jpg"), before);
}
