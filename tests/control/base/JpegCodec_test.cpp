// The control's own JPEG writer, read back by the system's imaging component: the size,
// flat colours within a step of what was written and smooth ones close, at sizes that end
// in part units; a lower quality gives a smaller file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/JpegCodec.h"
#include "tests/control/base/PictureFiles.h"

using namespace picfiles;

namespace {

// The left half white (a page's background), the right half a smooth gradient.
ImagePixels Page(int width, int height) {
    ImagePixels image;
    image.Allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = x < width / 2 ? MakePixel(255, 255, 255)
                                           : MakePixel((uint8_t)(x * 255 / width), (uint8_t)(y * 255 / height), 160);
    return image;
}

int Channel(uint32_t p, int shift) {
    return (int)((p >> shift) & 0xFF);
}

TEST(JpegCodec, ReadsBackCloseToWhatWasWritten) {
    Folder dir;
    for (const SIZE size : {SIZE{1, 1}, SIZE{17, 9}, SIZE{64, 48}, SIZE{333, 75}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        const ImagePixels image = Page(size.cx, size.cy);
        const std::vector<uint8_t> bytes = WriteJpeg(image);
        ASSERT_GT(bytes.size(), 600u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        const std::wstring path = dir / L"p.jpg";
        ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes));
        ImagePixels back;
        ASSERT_TRUE(DecodeWithSystem(path.c_str(), back));
        ASSERT_EQ(back.width, size.cx);
        ASSERT_EQ(back.height, size.cy);
        long long total = 0;
        int worstFlat = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(Channel(back.At(x, y), shift) - Channel(image.At(x, y), shift));
                    total += d;
                    // White away from the gradient's edge.
                    if (x < size.cx / 2 - 16 || size.cx == 1) worstFlat = std::max(worstFlat, d);
                }
        EXPECT_LE(worstFlat, 1);
        // Halved colour spreads the edge between the white and the gradient a little.
        EXPECT_LT((double)total / (size.cx * size.cy * 3), 4.0);
    }
    EXPECT_LT(WriteJpeg(Page(333, 75), 30).size(), WriteJpeg(Page(333, 75), 90).size());
    EXPECT_TRUE(WriteJpeg(ImagePixels()).empty());
}

}  // namespace
