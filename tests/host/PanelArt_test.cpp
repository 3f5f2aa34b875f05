// The panel's and page bars' button pictures as the program carries them: each shows a
// drawing, the buttons of different functions show different drawings (compared on a
// common grid, so a picture repeated at another size counts as the same), and the hot and
// disabled looks of a button show the same drawing as its normal look.
#include <gtest/gtest.h>
#include <windows.h>

#include <bitset>
#include <vector>

namespace {

constexpr int kGrid = 16;
using Mask = std::bitset<kGrid * kGrid>;

// The picture's drawing: the pixels that differ from its corner, sampled on a 16 x 16 grid.
// Empty when the bitmap is missing.
Mask DrawingOf(int id, int* drawn = nullptr) {
    Mask mask;
    HBITMAP bitmap = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!bitmap) return mask;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    const int w = info.bmWidth, h = info.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    std::vector<DWORD> pixels((size_t)w * h);
    HDC dc = ::GetDC(nullptr);
    ::GetDIBits(dc, bitmap, 0, h, pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(bitmap);
    const DWORD face = pixels[0] & 0xFFFFFF;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels[(size_t)y * w + x] & 0xFFFFFF) != face) {
                ++count;
                mask.set(y * kGrid / h * kGrid + x * kGrid / w);
            }
    if (drawn) *drawn = count;
    return mask;
}

// One button: its normal picture, then its other looks (0 where it has none).
struct Button {
    int normal, hot, disabled;
};

const Button kButtons[] = {
    // modes: board, new page, common pen, artistic pen, eraser, select, resources, tools
    {156, 0, 0},
    {157, 0, 0},
    {158, 0, 0},
    {159, 0, 0},
    {160, 0, 161},
    {162, 0, 163},
    {164, 0, 165},
    {166, 0, 0},
    // the twelve pens
    {167, 0, 0},
    {169, 0, 0},
    {168, 0, 0},
    {171, 0, 0},
    {172, 0, 0},
    {170, 0, 0},
    {177, 0, 0},
    {174, 0, 0},
    {173, 0, 0},
    {178, 0, 0},
    {175, 0, 0},
    {176, 0, 0},
    // erasers: small, big, object, rectangle, clear all
    {181, 0, 0},
    {183, 0, 0},
    {180, 0, 0},
    {179, 0, 0},
    {182, 0, 0},
    // tools, setup, help, exit
    {7007, 7005, 7006},
    {7010, 7008, 7009},
    {7011, 7013, 7012},
    {17004, 0, 17005},
    {7014, 7016, 7015},
    {7020, 7022, 7021},
    {7025, 7019, 7018},
    {7023, 7017, 7024},
    {7026, 0, 17006},
    {7027, 0, 0},
    {7028, 0, 17007},
    // page bars
    {321, 319, 320},
    {318, 316, 317},
    {334, 335, 17001},
    {332, 330, 331},
    {327, 324, 323},
    {325, 322, 326},
    {7083, 7085, 7084},
    {7086, 7088, 7087},
    {314, 328, 315},
    {312, 329, 313},
    // page background, menu, hide to tray
    {209, 0, 17002},
    {211, 0, 0},
    {210, 0, 0},
};

TEST(PanelArt, EveryButtonShowsItsOwnDrawingInEachLook) {
    std::vector<Mask> drawings;
    for (const Button& b : kButtons) {
        int drawn = 0;
        const Mask normal = DrawingOf(b.normal, &drawn);
        EXPECT_GE(drawn, 6) << "bitmap " << b.normal << " shows no drawing";
        for (int other : {b.hot, b.disabled})
            if (other) EXPECT_EQ(DrawingOf(other), normal) << "bitmap " << other << " against " << b.normal;
        drawings.push_back(normal);
    }
    for (size_t i = 0; i < drawings.size(); ++i)
        for (size_t j = i + 1; j < drawings.size(); ++j)
            EXPECT_GE((drawings[i] ^ drawings[j]).count(), 2u)
                << "bitmaps " << kButtons[i].normal << " and " << kButtons[j].normal << " look alike";
}

}  // namespace
