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
    struct Case { const wchar_t* name; int format; } cases[] = {
        {L"a.bmp", 1}, {L"A.JPG", 2}, {L"x.png", 3}, {L"C:\\d\\i.Ico", 4}, {L"t.tga", 5}, {L"p.PCX", 6},
        {L"m.wmf", 7}, {L"m.EMF", 7}, {L"j.jpeg", 255}, {L"t.tif", 255}, {L"g.gif", 255}, {L"png", 255},
        {L"", 255},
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
        {L"x.png", 20, 12, true, 0},   {L"y.TGA", 22, 14, true, 0}, {L"z.pcx", 24, 10, true, 0},
        {L"i.ico", 32, 32, true, 0},   {L"multi.tif", 30, 20, true, 0}, {L"a.bmp", 26, 18, true, 0},
        {L"a.jpg", 32, 32, true, 40},  {L"a.jpeg", 32, 16, true, 40}, {L"a.gif", 28, 16, true, 0},
        {L"a.wmf", 48, 24, false, 0},  {L"a.emf", 40, 30, false, 0},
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
        for (int x = 0; x < 13; ++x) source.At(x, y) = MakePixel((uint8_t)(x * 19), (uint8_t)(y * 50), 0xC0 | (uint8_t)x);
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

TEST(ImageFile, SavesEveryWritableFormatAndReadsItBack) {
    Folder dir;
    ASSERT_TRUE(WriteFile(dir / L"src.bmp", Bmp24(16, 12)));
    CImageFile source;
    ASSERT_TRUE(source.Load((dir / L"src.bmp").c_str()));
    struct Case { const wchar_t* name; bool exact; } cases[] = {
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

    struct Case { const wchar_t* name; BYTE grey; } cases[] = {{L"g16.tif", 0x80}, {L"g8.tif", 0x40}};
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

TEST(Picture, TransparentDrawingKeepsTheDestinationUnderWhite) {
    Folder dir;
    // White everywhere but a black 4 x 4 square in the middle of 12 x 12.
    ASSERT_TRUE(WriteFile(dir / L"w.bmp", Bmp1(12, 12, [](int x, int y) { return !(x >= 4 && x < 8 && y >= 4 && y < 8); })));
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
    struct Case { int w, h, limit; CSize want; } cases[] = {
        {3000, 1000, 1024, {1024, 341}}, {1000, 3000, 1024, {341, 1024}}, {800, 600, 1024, {800, 600}},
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
