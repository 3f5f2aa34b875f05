// The control's own PNG writer, read back by the system's imaging component: every kind it
// chooses (indexed colour of 1, 2, 4 and 8 bits, RGB, RGBA) gives back exactly the pixels
// written, at widths that end rows in the middle of a byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/PngCodec.h"
#include "tests/control/base/PictureFiles.h"

using namespace picfiles;

namespace {

// A picture of `colours` different opaque colours (fewer when it has fewer than twice as
// many pixels), or with alpha varying when `alpha`, each colour on two pixels in turn.
ImagePixels Pattern(int width, int height, int colours, bool alpha) {
    ImagePixels image;
    image.Allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = ((x + y * width) / 2) % colours;
            const uint8_t a = alpha ? (uint8_t)((x * 11 + y * 7) & 0xFF) : 0xFF;
            image.At(x, y) = MakePixel((uint8_t)(i * 53), (uint8_t)(i >> 8), (uint8_t)(255 - i), a);
        }
    return image;
}

TEST(PngCodec, EveryKindReadsBackAsTheSamePixels) {
    Folder dir;
    const struct {
        int colours;
        bool alpha;
        int bits;        // of a sample or an index, as the header gives it
        int colourType;  // 3 indexed, 2 RGB, 6 RGBA
    } cases[] = {
        {1, false, 1, 3},   {2, false, 1, 3},   {3, false, 2, 3},  {4, false, 2, 3},
        {5, false, 4, 3},   {16, false, 4, 3},  {17, false, 8, 3}, {256, false, 8, 3},
        {257, false, 8, 2}, {900, false, 8, 2}, {5, true, 8, 6},
    };
    for (const auto& c : cases) {
        for (int width : {1, 37, 64}) {
            SCOPED_TRACE(std::to_string(c.colours) + " colours, width " + std::to_string(width) +
                         (c.alpha ? ", alpha" : ""));
            const ImagePixels image = Pattern(width, 23, c.colours, c.alpha);
            const std::vector<uint8_t> bytes = WritePng(image);
            ASSERT_GT(bytes.size(), 33u);
            if (width > 1) {
                EXPECT_EQ(bytes[24], c.bits);
                EXPECT_EQ(bytes[25], c.colourType);
            }
            const std::wstring path = dir / L"p.png";
            ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes));
            ImagePixels back;
            ASSERT_TRUE(DecodeWithSystem(path.c_str(), back));
            ASSERT_EQ(back.width, width);
            ASSERT_EQ(back.height, 23);
            EXPECT_TRUE(back.pixels == image.pixels);
        }
    }
}

// A large true-colour picture spans several data chunks of 1 MB.
TEST(PngCodec, LargePicturesSpanSeveralDataChunks) {
    Folder dir;
    ImagePixels image;
    ASSERT_TRUE(image.Allocate(1500, 1000));
    uint32_t seed = 12345;
    for (uint32_t& p : image.pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | (seed >> 8);
    }
    const std::vector<uint8_t> bytes = WritePng(image);
    ASSERT_GT(bytes.size(), 3u << 20);  // noise does not compress
    const std::wstring path = dir / L"noise.png";
    ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes));
    ImagePixels back;
    ASSERT_TRUE(DecodeWithSystem(path.c_str(), back));
    EXPECT_TRUE(back.pixels == image.pixels);

    EXPECT_TRUE(WritePng(ImagePixels()).empty());
}

}  // namespace
