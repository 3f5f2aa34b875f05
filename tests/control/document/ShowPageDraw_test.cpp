// What the background pass of a show page paints, including the kinds only a damaged file
// can bring; and the page-list thumbnail.
#include <gtest/gtest.h>
#include <vector>
#include "control/base/MemDC.h"
#include "control/document/ShowDoc.h"
#include "tests/support/TestFrame.h"

namespace {

// Paints a show page's background into a 40 x 30 memory DC first filled with kUnder and reads
// every pixel back, so a case counts as untouched when DrawBackground left the canvas as it was.
// Cases cover solid colours, textures, gradients and out-of-range kinds. The last test checks
// MakeThumbnail's kept picture and its size.
constexpr int kW = 40;
constexpr int kH = 30;
constexpr COLORREF kUnder = 0x010203;  // what the canvas held before

std::vector<COLORREF> Paint(CShowPage& page) {
    CMemDC dc(kW, kH, kUnder);
    // The rectangle covers the whole DC, so every pixel read back lay within reach of the pass.
    page.DrawBackground(&dc, CRect(0, 0, kW, kH), 0, 0, 1);
    // Pixels are stored row by row, so (x, y) sits at y * kW + x; the gradient test reads (kH - 1)
    // * kW, the first pixel of the bottom row.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

bool AllAre(const std::vector<COLORREF>& pixels, COLORREF c) {
    for (COLORREF p : pixels)
        if (p != c) return false;
    return true;
}

TEST(ShowPageDrawTest, BackgroundKindsPaintOrLeaveTheCanvas) {
    CShowDoc doc;
    CShowPage& page = *doc.GetCurrentShowPage();
    struct Case {
        const char* name;
        int kind;
        int gradientFlag;
        int gradientKind;
        bool untouched;  // else all colour 1
    } cases[] = {
        {"new page: colour", 0, 0, 0, false},
        {"whiteboard colour", -2, 0, 0, false},
        {"texture beyond the table (damaged file)", 25, 0, 0, true},
        {"huge texture number (damaged file)", 0x7FFFFFFF, 0, 0, true},
        {"unknown negative kind", -3, 0, 0, true},
        {"picture without a picture", -1, 0, 0, true},
        {"solid gradient", 9, 1, 0, false},
        {"picture gradient over a colour kind", 0, 1, 3, true},
        {"unknown gradient kind", 0, 1, 8, true},
        {"negative gradient kind", 0, 1, -1, true},
    };
    // The same page serves every case, and each row sets the kind, gradient flag and gradient kind
    // it depends on. With the gradient flag on, kind 9 with gradient kind 0 still fills colour 1,
    // while gradient kinds 3, 8 and -1 over colour kind 0 paint nothing.
    for (const auto& c : cases) {
        page.backgroundKind = c.kind;
        page.gradientFlag = c.gradientFlag;
        page.gradientKind = c.gradientKind;
        page.colour1 = 0x00C000;
        std::vector<COLORREF> pixels = Paint(page);
        EXPECT_TRUE(AllAre(pixels, c.untouched ? kUnder : 0x00C000)) << c.name;
    }
}

TEST(ShowPageDrawTest, TexturesTileAndShadesAreAlike) {
    CShowDoc doc;
    CShowPage& page = *doc.GetCurrentShowPage();
    page.backgroundKind = 5;
    std::vector<COLORREF> texture = Paint(page);
    EXPECT_FALSE(AllAre(texture, kUnder)) << "texture 5 from the language module";

    page.gradientFlag = 1;
    page.colour1 = 0x000000;
    page.colour2 = 0xFFFFFF;
    page.gradientKind = 4;
    std::vector<COLORREF> first = Paint(page);
    // Gradient kind 4 begins at colour 1 in the top-left pixel and moves toward colour 2 down the
    // page.
    EXPECT_EQ(first[0], 0x000000u);
    EXPECT_NE(first[(kH - 1) * kW], 0x000000u) << "toward colour 2 at the bottom";
    // Kinds 5 to 7 must paint exactly the pixels of kind 4.
    for (int kind = 5; kind <= 7; ++kind) {
        page.gradientKind = kind;
        EXPECT_EQ(Paint(page), first) << kind;
    }
}

TEST(ShowPageDrawTest, ThumbnailIsKeptUntilARefreshIsAskedFor) {
    CShowDoc doc;
    CShowPage& page = *doc.GetCurrentShowPage();
    page.colour1 = 0x0000FF;
    // MakeThumbnail hands back the same memory DC on each call: with 0 it keeps the old pixels,
    // and with 1 it repaints them from the page.
    CMemDC* thumbnail = page.MakeThumbnail(0);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetPixel(5, 5), 0x0000FFu);
    page.colour1 = 0x00FF00;
    EXPECT_EQ(page.MakeThumbnail(0), thumbnail);
    EXPECT_EQ(thumbnail->GetPixel(5, 5), 0x0000FFu) << "the same picture without a refresh";
    EXPECT_EQ(page.MakeThumbnail(1), thumbnail);
    EXPECT_EQ(thumbnail->GetPixel(5, 5), 0x00FF00u);
    // 112 wide, in the page's proportions (180 x 135 mm).
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW((HBITMAP)thumbnail->GetBitmap()->GetSafeHandle(), sizeof bm, &bm));
    // A width of 112 at 180 x 135 mm gives 112 * 135 / 180 = 84 high.
    EXPECT_EQ(bm.bmWidth, 112);
    EXPECT_EQ(bm.bmHeight, 84);
}

}  // namespace
