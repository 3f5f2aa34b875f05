// Damaged and hostile picture files: each fault's small fixture is refused by the control's
// own checks before a system decoder sees it (or, for the pictures the control decodes
// itself, before anything is allocated), and a seeded run of damaged copies of every kind
// of picture file either loads and draws or is refused, without a crash or a hang.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/ImageFile.h"
#include "control/base/Picture.h"
#include "control/base/PictureCheck.h"
#include "control/base/PictureRender.h"
#include "control/base/TiffImage.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/support/Mutation.h"

using namespace picfiles;

namespace {

void Set16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Set32(Bytes& b, size_t at, uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}
void SetBE32(Bytes& b, size_t at, uint32_t v) {
    b[at] = v >> 24;
    b[at + 1] = (v >> 16) & 0xFF;
    b[at + 2] = (v >> 8) & 0xFF;
    b[at + 3] = v & 0xFF;
}

Bytes ReadBytes(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(path.c_str(), bytes, 1 << 24);
    return bytes;
}

// The peak memory of the process so far, in bytes: its peak working set (under Wine the
// private-bytes figure is the current use, not a peak).
uint64_t PeakBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

class PictureCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Emf(dir / L"e.emf", 13, 6, RGB(200, 30, 40)));
        ASSERT_TRUE(Jpeg(dir / L"j.jpg", 16, 16));
        kinds = {
            {L"q.bmp", Bmp24(10, 8)},
            {L"w.bmp", Bmp1(12, 12, [](int x, int) { return x < 6; })},
            {L"c.png", Png(9, 7, true)},
            {L"g.gif", Gif(8, 8)},
            {L"i.ico", Ico(16, 16)},
            {L"t.tif", Tiff({TiffPage{12, 10, 0}, TiffPage{4, 4, 8, 200}})},
            {L"m.wmf", Wmf(11, 9, RGB(10, 20, 200))},
            {L"e.emf", ReadBytes(dir / L"e.emf")},
            {L"j.jpg", ReadBytes(dir / L"j.jpg")},
            {L"r.tga", TgaRle(9, 9)},
            {L"p.pcx", Pcx8(9, 9)},
        };
    }
    struct Kind {
        const wchar_t* name;
        Bytes bytes;
    };
    Folder dir;
    std::vector<Kind> kinds;
};

}  // namespace

TEST_F(PictureCheckTest, SoundFilesOfEveryKindPassAndLoad) {
    for (const Kind& k : kinds) {
        ASSERT_FALSE(k.bytes.empty()) << (char)k.name[0];
        const std::wstring path = dir / k.name;
        ASSERT_TRUE(WriteFile(path, k.bytes));
        // TGA and PCX have no marks of their own and never reach a system decoder.
        const bool own = std::wstring(k.name).find(L".tga") != std::wstring::npos ||
                         std::wstring(k.name).find(L".pcx") != std::wstring::npos;
        if (!own) {
            EXPECT_TRUE(PictureBytesAcceptable(k.bytes.data(), k.bytes.size())) << (char)k.name[0];
        }
        CPicture picture;
        EXPECT_TRUE(picture.Load(path.c_str())) << (char)k.name[0];
    }
}

// Each row: a sound file and the damage that a decoder would trust.
TEST_F(PictureCheckTest, DamagedHeadersAndRecordsAreRefusedBeforeTheDecoders) {
    const Bytes emf = ReadBytes(dir / L"e.emf");
    // The record after the header.
    ASSERT_GT(emf.size(), 100u);
    const size_t fill = emf[4] | (emf[5] << 8);
    struct Damage {
        const char* what;
        const wchar_t* name;
        Bytes base;
        std::function<void(Bytes&)> damage;
    };
    const Damage damages[] = {
        {"BMP width 100,000,000", L"a.bmp", Bmp24(10, 8), [](Bytes& b) { Set32(b, 18, 100000000); }},
        {"BMP height -2^31", L"a.bmp", Bmp24(10, 8), [](Bytes& b) { Set32(b, 22, 0x80000000); }},
        {"BMP header size 1000", L"a.bmp", Bmp24(10, 8), [](Bytes& b) { Set32(b, 14, 1000); }},
        {"BMP pixels past the end", L"a.bmp", Bmp24(10, 8), [](Bytes& b) { b.resize(b.size() - 30); }},
        {"BMP pixel offset past the end", L"a.bmp", Bmp24(10, 8), [](Bytes& b) { Set32(b, 10, 0x7FFFFFF0); }},
        {"8-bit BMP with 70,000 colours", L"a.bmp", Bmp1(12, 12, [](int, int) { return true; }),
         [](Bytes& b) {
             Set16(b, 28, 8);
             Set32(b, 46, 70000);
         }},
        {"RLE8 BMP of 60,000 x 60,000", L"a.bmp", Bmp1(12, 12, [](int, int) { return true; }),
         [](Bytes& b) {
             Set16(b, 28, 8);
             Set32(b, 30, BI_RLE8);
             Set32(b, 18, 60000);
             Set32(b, 22, 60000);
         }},
        {"ICO entry past the end", L"a.ico", Ico(16, 16), [](Bytes& b) { Set32(b, 6 + 12, 0x7FFFFF00); }},
        {"ICO of 1000 entries", L"a.ico", Ico(16, 16), [](Bytes& b) { Set16(b, 4, 1000); }},
        {"ICO image of height 2^30", L"a.ico", Ico(16, 16), [](Bytes& b) { Set32(b, 22 + 8, 1u << 30); }},
        {"TIFF width 100,000,000", L"a.tif", Tiff({TiffPage{12, 10, 0}}),
         [](Bytes& b) {
             // The first directory's width entry (tag 256, type LONG or SHORT).
             const size_t ifd = b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
             for (size_t e = ifd + 2; e + 12 <= b.size(); e += 12)
                 if (b[e] == 0 && b[e + 1] == 1) {
                     Set16(b, e + 2, 4);
                     Set32(b, e + 8, 100000000);
                     break;
                 }
         }},
        {"TIFF directory past the end", L"a.tif", Tiff({TiffPage{12, 10, 0}}),
         [](Bytes& b) { Set32(b, 4, 0x7FFFFFF0); }},
        {"TIFF directories in a loop", L"a.tif", Tiff({TiffPage{12, 10, 0}, TiffPage{4, 4, 8, 200}}),
         [](Bytes& b) {
             const size_t ifd = b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
             const size_t count = b[ifd] | (b[ifd + 1] << 8);
             Set32(b, ifd + 2 + 12 * count, (uint32_t)ifd);
         }},
        {"TIFF 65,535 entries", L"a.tif", Tiff({TiffPage{12, 10, 0}}),
         [](Bytes& b) {
             const size_t ifd = b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
             Set16(b, ifd, 0xFFFF);
         }},
        {"EMF record of size 0", L"a.emf", emf, [fill](Bytes& b) { Set32(b, fill + 4, 0); }},
        {"EMF record past the end", L"a.emf", emf, [fill](Bytes& b) { Set32(b, fill + 4, 0x7FFFFFF0); }},
        {"EMF record count wrong", L"a.emf", emf, [](Bytes& b) { Set32(b, 52, 100000); }},
        {"EMF frame of 2^31 units", L"a.emf", emf, [](Bytes& b) { Set32(b, 32, 0x7FFFFFFF); }},
        {"EMF without its end", L"a.emf", emf, [](Bytes& b) { b.resize(b.size() - 20); }},
        {"EMF device of 2^31 millimetres", L"a.emf", emf, [](Bytes& b) { Set32(b, 80, 0x7FFFFFFF); }},
        {"EMF device of no pixels", L"a.emf", emf, [](Bytes& b) { Set32(b, 76, 0); }},
        {"EMF device of 2^31 pixels", L"a.emf", emf, [](Bytes& b) { Set32(b, 72, 0x7FFFFFFF); }},
        {"WMF record of 2 words", L"a.wmf", Wmf(11, 9, RGB(10, 20, 200)), [](Bytes& b) { Set32(b, 22 + 18, 2); }},
        {"WMF size past the end", L"a.wmf", Wmf(11, 9, RGB(10, 20, 200)), [](Bytes& b) { Set32(b, 22 + 6, 1u << 28); }},
        {"WMF record past the end", L"a.wmf", Wmf(11, 9, RGB(10, 20, 200)),
         [](Bytes& b) { Set32(b, 22 + 18, 0x10000000); }},
        {"WMF of 32,767 inches", L"a.wmf", Wmf(11, 9, RGB(10, 20, 200)),
         [](Bytes& b) {
             Set16(b, 10, 32767);
             Set16(b, 12, 32767);
             Set16(b, 14, 1);
         }},
        {"PNG of 8192 x 8192", L"a.png", Png(9, 7, false),
         [](Bytes& b) {
             SetBE32(b, 16, 8192);
             SetBE32(b, 20, 8192);
         }},
        {"PNG chunk past the end", L"a.png", Png(9, 7, false), [](Bytes& b) { SetBE32(b, 33, 0x7FFFFFF0); }},
        {"GIF of 65,535 x 65,535", L"a.gif", Gif(8, 8),
         [](Bytes& b) {
             Set16(b, 6, 65535);
             Set16(b, 8, 65535);
         }},
        {"GIF cut in its image", L"a.gif", Gif(8, 8), [](Bytes& b) { b.resize(b.size() - 6); }},
        {"JPEG segment past the end", L"a.jpg", ReadBytes(dir / L"j.jpg"),
         [](Bytes& b) {
             b[4] = 0xFF;
             b[5] = 0xF0;
         }},
    };
    for (const Damage& d : damages) {
        Bytes bytes = d.base;
        ASSERT_TRUE(PictureBytesAcceptable(bytes.data(), bytes.size())) << d.what << ": the sound file";
        d.damage(bytes);
        EXPECT_FALSE(PictureBytesAcceptable(bytes.data(), bytes.size())) << d.what;
        const std::wstring path = dir / d.name;
        ASSERT_TRUE(WriteFile(path, bytes));
        CPicture picture;
        EXPECT_FALSE(picture.Load(path.c_str())) << d.what;
        EXPECT_TRUE(picture.IsEmpty()) << d.what;
        CImageFile image;
        EXPECT_FALSE(image.Load(path.c_str())) << d.what;
    }
}

// Pictures the control decodes itself: a size whose decoded pixels exceed the limit is
// refused from the header, before anything is allocated.
TEST_F(PictureCheckTest, PicturesLargerThanTheLimitAreRefusedFromTheirHeaders) {
    const uint64_t before = PeakBytes();
    // An 8192 x 8192 TGA: run packets of 128 pixels, 2 MB of file.
    Bytes tga(18, 0);
    tga[2] = 10;
    Set16(tga, 12, 8192);
    Set16(tga, 14, 8192);
    tga[16] = 24;
    for (int i = 0; i < 8192 * 8192 / 128; ++i) tga.insert(tga.end(), {0xFF, 10, 20, 30});
    ASSERT_TRUE(WriteFile(dir / L"big.tga", tga));
    // A 56-byte RLE8 DIB that would expand to 60,000 x 8,000.
    Bytes dib(40, 0);
    Set32(dib, 0, 40);
    Set32(dib, 4, 60000);
    Set32(dib, 8, 8000);
    Set16(dib, 12, 1);
    Set16(dib, 14, 8);
    Set32(dib, 16, BI_RLE8);
    Set32(dib, 32, 2);
    dib.insert(dib.end(), {0, 0, 0, 0, 255, 255, 255, 0, 0xFF, 1, 0, 1, 0, 0, 0, 0});
    ASSERT_EQ(dib.size(), 56u);

    CPicture picture;
    EXPECT_FALSE(picture.Load((dir / L"big.tga").c_str()));
    CDib packed;
    EXPECT_FALSE(packed.LoadFromMemory(dib.data(), dib.size()));
    // Within the limit the same kind of file still opens.
    Set16(tga, 12, 4096);
    Set16(tga, 14, 4096);
    tga.resize(18 + 4096 * 4096 / 128 * 4);
    ASSERT_TRUE(WriteFile(dir / L"fits.tga", tga));
    EXPECT_TRUE(picture.Load((dir / L"fits.tga").c_str()));
    EXPECT_EQ(picture.GetSize(), CSize(4096, 4096));
    picture.Release();
    // The 4096 x 4096 picture is decoded once and drawn once: far below the 1.4 GB that
    // an 8192 x 8192 one took through a temporary BMP.
    EXPECT_LT(PeakBytes() - before, 200ull * 1024 * 1024);
}

// Damaged copies of every kind of picture file, made from a fixed seed: each either loads
// and is then drawn, stretched, mirrored, transparent and tiled, or is refused.
TEST_F(PictureCheckTest, SeededDamageNeverCrashesLoadingOrDrawing) {
    std::mt19937 random(20261212);
    int loaded = 0, refused = 0;
    DrawCanvas canvas(120, 90, RGB(0, 128, 0));
    for (const Kind& k : kinds) {
        for (int round = 0; round < 150; ++round) {
            const Bytes bytes = Mutate(k.bytes, random);
            const std::wstring path = dir / k.name;
            ASSERT_TRUE(WriteFile(path, bytes));
            CPicture picture;
            if (!picture.Load(path.c_str())) {
                EXPECT_TRUE(picture.IsEmpty());
                ++refused;
                continue;
            }
            ++loaded;
            const CSize size = picture.GetSize();
            picture.Draw(canvas.dc(), 0, 0, 60, 40);
            picture.DrawTransparent(canvas.dc(), 5, 5, 70, 50, true);
            picture.DrawTransparentPart(canvas.dc(), -10, -10, 200, 150, 1, 1, 0, 0, false);
            picture.DrawTiled(canvas.dc(), 0, 0, 120, 90);
            EXPECT_GT(size.cx, 0);
        }
    }
    // Both sides of the run are exercised.
    EXPECT_GT(loaded, 50);
    EXPECT_GT(refused, 50);
}

namespace {

// The pixels of a colour when the file, accepted and loaded, is drawn into width x height;
// -1 when it is refused or does not load.
int PixelsDrawn(const std::wstring& path, int width, int height, COLORREF colour) {
    const Bytes bytes = ReadBytes(path);
    if (!PictureBytesAcceptable(bytes.data(), bytes.size())) return -1;
    CPicture picture;
    if (!picture.Load(path.c_str())) return -1;
    DrawCanvas canvas(width, height);
    picture.Draw(canvas.dc(), 0, 0, width, height);
    return canvas.Count(colour);
}

}  // namespace

// Metafiles whose frames at 600 dots an inch would take more pixels than a picture may
// have (a chart the size of a slide, 38 x 19.4 cm, or larger) pass and draw.
TEST_F(PictureCheckTest, MetafilesOfFramesBeyondTheLimitAt600DotsAnInchPassAndDraw) {
    const struct {
        const char* what;
        LONG width, height;  // the frame in 0.01 mm
    } cases[] = {{"a slide's chart", 37960, 19400}, {"a wide one", 60000, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = dir / L"large.emf";
        const RECT frame{0, 0, c.width, c.height};
        HDC mf = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
        ASSERT_NE(mf, nullptr);
        const int dotsX = GetDeviceCaps(mf, HORZRES) * 100 / GetDeviceCaps(mf, HORZSIZE);
        const int dotsY = GetDeviceCaps(mf, VERTRES) * 100 / GetDeviceCaps(mf, VERTSIZE);
        const RECT all{0, 0, MulDiv(c.width, dotsX, 10000), MulDiv(c.height, dotsY, 10000)};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(mf, &all, blue);
        DeleteObject(blue);
        DeleteEnhMetaFile(CloseEnhMetaFile(mf));

        EXPECT_GT(PixelsDrawn(path, 200, 100, RGB(0, 0, 255)), 200 * 100 * 9 / 10) << "accepted, the filled frame";
        DeleteFileW(path.c_str());
    }
}

// A metafile holding text: the text record's spacing array is found after the clip
// rectangle (offset 72), so a rectangle whose bottom edge lies past the record does not
// make the picture look damaged, and it draws its background and its text.
TEST_F(PictureCheckTest, MetafilesWithTextPassAndDraw) {
    const std::wstring path = dir / L"text.emf";
    RECT frame{0, 0, 200 * 2540 / 96, 300 * 2540 / 96};
    HDC mf = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(mf, nullptr);
    SetBkColor(mf, RGB(0, 0, 255));
    SetTextColor(mf, RGB(0, 0, 0));
    HFONT font = CreateFontW(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(mf, font);
    const RECT box{0, 0, 200, 300};
    ExtTextOutW(mf, 10, 10, ETO_OPAQUE, &box, L"Hello", 5, nullptr);
    SelectObject(mf, old);
    DeleteObject(font);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    ASSERT_NE(emf, nullptr);
    DeleteEnhMetaFile(emf);

    const Bytes bytes = ReadBytes(path);
    // The text record, and the fixture's point: its rectangle's bottom edge (offset 68)
    // lies beyond the record.
    size_t at = bytes.size() >= 8 ? (bytes[4] | (bytes[5] << 8)) : bytes.size();
    while (at + 8 <= bytes.size() && (bytes[at] | (bytes[at + 1] << 8)) != EMR_EXTTEXTOUTW) {
        const size_t step = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16);
        if (step < 8) break;
        at += step;
    }
    ASSERT_LT(at + 76, bytes.size()) << "no text record";
    const uint32_t size = bytes[at + 4] | (bytes[at + 5] << 8);
    ASSERT_GT(bytes[at + 68] | (bytes[at + 69] << 8), (int)size);

    EXPECT_TRUE(PictureBytesAcceptable(bytes.data(), bytes.size()));
    CPicture picture;
    ASSERT_TRUE(picture.Load(path.c_str()));
    DrawCanvas canvas(200, 300);
    picture.Draw(canvas.dc(), 0, 0, 200, 300);
    EXPECT_GT(canvas.Count(RGB(0, 0, 255)), 200 * 300 / 2) << "the opaque background";
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 50) << "the text";

    // The spacing array past the record's end is still damage.
    Bytes damaged = bytes;
    Set32(damaged, at + 72, size - 4);
    EXPECT_FALSE(PictureBytesAcceptable(damaged.data(), damaged.size()));
}

namespace {

// The offset of the first record of the type, or 0.
size_t EmfRecordAt(const Bytes& bytes, uint32_t type) {
    size_t at = bytes.size() >= 8 ? (bytes[4] | (bytes[5] << 8)) : bytes.size();
    while (at + 8 <= bytes.size()) {
        const uint32_t here =
            bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | ((uint32_t)bytes[at + 3] << 24);
        if (here == type) return at;
        const size_t step = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16);
        if (step < 8) break;
        at += step;
    }
    return 0;
}

}  // namespace

// Values a player trusts when it draws: a reference device whose millimetres make it scale
// the records a million times, pens and shapes of millions of units, a stretch of 2^31
// pixels, a colour use or raster operation it does not know, a world transform of 10^30.
// Each took seconds, a gigabyte or the process; each is refused, and the sound file draws.
TEST_F(PictureCheckTest, MetafileValuesThatWouldMakeThePlayerDrawForeverAreRefused) {
    const std::wstring path = dir / L"drawing.emf";
    ASSERT_TRUE(DrawingMetafile(path));
    const Bytes sound = ReadBytes(path);
    ASSERT_TRUE(PictureBytesAcceptable(sound.data(), sound.size()));
    EXPECT_GT(PixelsDrawn(path, 100, 80, RGB(255, 0, 0)), 300) << "pen, shapes and bitmap";
    const struct {
        const char* what;
        uint32_t record;  // 0: the header
        size_t field;
        uint32_t value;
    } damages[] = {
        {"device of 2^31 millimetres", 0, 80, 0x7FFFFFFF},
        {"device of no pixels", 0, 76, 0},
        {"pen 2^20 units wide", EMR_CREATEPEN, 16, 1u << 20},
        {"line to 2^28", EMR_LINETO, 8, 0x0FFFFFFF},
        {"ellipse from 2^28", EMR_ELLIPSE, 8, 0x0FFFFFFF},
        {"rectangle to -2^31", EMR_RECTANGLE, 20, 0x80000000},
        {"bitmap colours of use 2^31", EMR_STRETCHDIBITS, 64, 0x7FFFFFFF},
        {"raster operation 2^31", EMR_STRETCHDIBITS, 68, 0x7FFFFFFF},
        {"stretched to 2^31 pixels", EMR_STRETCHDIBITS, 72, 0x7FFFFFFF},
        {"transform scale 10^30", EMR_SETWORLDTRANSFORM, 8, 0x7149F2CA},
        {"transform of no number", EMR_SETWORLDTRANSFORM, 20, 0x7FC00000},
    };
    for (const auto& d : damages) {
        Bytes bytes = sound;
        const size_t record = d.record ? EmfRecordAt(bytes, d.record) : 0;
        ASSERT_TRUE(d.record == 0 || record > 0) << d.what << ": no such record";
        Set32(bytes, record + d.field, d.value);
        EXPECT_FALSE(PictureBytesAcceptable(bytes.data(), bytes.size())) << d.what;
        const std::wstring damaged = dir / L"damaged.emf";
        ASSERT_TRUE(WriteFile(damaged, bytes));
        CImageFile image;
        EXPECT_FALSE(image.Load(damaged.c_str())) << d.what;
    }
}
