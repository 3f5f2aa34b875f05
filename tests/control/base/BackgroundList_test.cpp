/*
 * Tests the background texture list against the texture bitmaps in the current resource module.
 * Entries 1 to 24 have 8-bit bitmaps, and the list holds 25 entries numbered by index. MarkUsed
 * takes effect only in mode 5 and only for numbers that have a texture. Store writes nothing
 * outside mode 5; in mode 5 it writes a count, then a flag per entry, with the length and resource
 * bytes after each used flag. The TextureDrawTest fixture gives the drawing tests a 32-bit
 * top-down DIB section selected into a memory DC, whose pixels the tests read directly.
 */
#include <gtest/gtest.h>

#include "control/base/BackgroundList.h"
#include "control/base/FileUtil.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

// The texture's resource bytes in the module that supplies resources (the test program,
// which carries the control's own resources).
Bytes TextureBytes(int number) {
    // The name is built from the number, so 3 gives IDB_BKGD03; 0 and 25 give names the tests
    // expect to find absent.
    wchar_t name[16];
    swprintf(name, 16, L"IDB_BKGD%02d", number);
    // The lookup goes to whichever module AfxGetResourceHandle names at the moment of the call, so
    // a CResourceSwitch in scope changes what this helper finds.
    HRSRC found = FindResourceW(AfxGetResourceHandle(), name, RT_BITMAP);
    if (!found) return {};
    // The resource memory belongs to the loaded module; copying it into a vector gives the caller
    // bytes that do not depend on the module staying loaded.
    const uint8_t* p = static_cast<const uint8_t*>(LockResource(LoadResource(AfxGetResourceHandle(), found)));
    return Bytes(p, p + SizeofResource(AfxGetResourceHandle(), found));
}

// An RT_BITMAP resource starts directly with its BITMAPINFOHEADER, with no file header before it,
// so the header can be read from the first byte of the resource data.
TEST(BackgroundList, TwentyFourEightBitTexturesOfTheStatedSizes) {
    for (int number = 1; number <= 24; ++number) {
        SCOPED_TRACE(number);
        Bytes bytes = TextureBytes(number);
        // Stops the cast below from reading past a missing or short resource; an empty result
        // fails here instead.
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
        auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
        EXPECT_EQ(header->biBitCount, 8);
        EXPECT_GE(header->biWidth, 96);
        EXPECT_LE(header->biWidth, 145);
        EXPECT_GE(header->biHeight, 95);
        EXPECT_LE(header->biHeight, 108);
    }
    // Numbers outside 1 to 24 find no resource, so the helper returns an empty vector rather than
    // failing.
    EXPECT_TRUE(TextureBytes(0).empty());
    EXPECT_TRUE(TextureBytes(25).empty());
}

TEST(BackgroundList, TwentyFiveEntriesNumberedByIndex) {
    // Both calls give the same object, which is one shared list; the test builds its own list so
    // that marks made here stay out of it.
    EXPECT_EQ(&GetBackgroundList(), &GetBackgroundList());
    CBackgroundList list;
    // Entry 0 counts too, though it has no bitmap, so there are 25 entries for 24 textures.
    ASSERT_EQ(list.GetCount(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(list.GetAt(i)->GetNumber(), i);
        EXPECT_EQ(list.GetAt(i)->used, 0);
    }
}

TEST(BackgroundList, RecordOnlyInModeFiveWithTheUsedBitmaps) {
    CBackgroundList list;
    // With nothing used: u32 25 and 25 zero flags, 104 bytes.
    RecordBuilder none;
    none.u32(25);
    for (int i = 0; i < 25; ++i) none.u32(0);
    // The whole record is compared byte for byte, so any extra header or padding written by Store
    // would fail here.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { list.Store(ar, 5); }), none.bytes);
    EXPECT_EQ(none.bytes.size(), 104u);

    struct Mark {
        int mode, number;
    } marks[] = {
        {5, 3}, {5, 24},                   // marked
        {5, 0}, {5, -1}, {5, 25},          // no such texture: nothing happens
        {1, 5}, {2, 6},  {3, 7},  {4, 8},  // other modes mark nothing
    };
    // Marks are applied in table order, and no pair repeats, so each used flag below comes from
    // exactly one mark.
    for (const Mark& m : marks) list.MarkUsed(m.mode, m.number);
    // Only the two mode-5 marks on real textures, 3 and 24, leave a flag set.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(list.GetAt(i)->used, (i == 3 || i == 24) ? 1 : 0) << i;

    // In the expected record each used entry carries flag 1, its byte length and then the raw
    // resource bytes, so the bytes Store writes are the ones TextureBytes finds in the same
    // module.
    RecordBuilder want;
    want.u32(25);
    for (int i = 0; i < 25; ++i) {
        if (i == 3 || i == 24) {
            Bytes bitmap = TextureBytes(i);
            // An empty bitmap here would build a misleading expected record with a zero length, so
            // the test stops instead.
            ASSERT_FALSE(bitmap.empty());
            want.u32(1).u32((uint32_t)bitmap.size()).append(bitmap);
        } else {
            want.u32(0);
        }
    }
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { list.Store(ar, 5); }), want.bytes);
    // Modes 1 to 4 write nothing at all, not even the count.
    for (int mode : {1, 2, 3, 4}) EXPECT_TRUE(StoredBytes([&](CArchive& ar) { list.Store(ar, mode); }).empty()) << mode;

    // After ClearUsed every flag is back to zero, so the record returns to the 104-byte form.
    list.ClearUsed();
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { list.Store(ar, 5); }), none.bytes);
}

// Where the resource module holds no textures, a used texture is written as unused rather
// than as a length without its bytes.
TEST(BackgroundList, UsedTextureWithoutItsBitmapIsWrittenUnused) {
    // Loads a language library from the program's langtest folder as a data file only; the test
    // relies on it holding no textures.
    HMODULE noTextures =
        LoadLibraryExW(GetProgramDir() + L"\\langtest\\full\\Tavlix51Eng.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(noTextures, nullptr);
    CBackgroundList list;
    list.MarkUsed(5, 2);
    Bytes bytes;
    {
        // While this switch is in scope, Store looks up texture 2 in the library, finds nothing
        // and must write that entry as unused.
        CResourceSwitch module(noTextures);
        bytes = StoredBytes([&](CArchive& ar) { list.Store(ar, 5); });
    }
    // The block holding the switch has closed before the library is freed.
    FreeLibrary(noTextures);
    // The 104 bytes are the size of the all-unused record, so no length was written without bitmap
    // bytes.
    EXPECT_EQ(bytes.size(), 104u);
    // The count takes bytes 0 to 3, entry 0 bytes 4 to 7 and entry 1 bytes 8 to 11, so offset 4 +
    // 2 * 4 = 12 is the first byte of entry 2's flag.
    EXPECT_EQ(bytes[4 + 2 * 4], 0);
}

// Fixture: a 300 by 200, 32-bit DIB section. Its negative height makes it top-down, so pixels[y *
// kWidth + x] is row y counted from the top.
class TextureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        BITMAPINFO info{};
        // The header fields in order are size, width, height, planes, bit count and compression.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, (void**)&pixels, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_TRUE(dc.Attach(CreateCompatibleDC(nullptr)));
        // The first selected object is kept so TearDown can put it back before deleting the DC and
        // the bitmap.
        old = SelectObject(dc.m_hDC, bitmap);
    }
    void TearDown() override {
        SelectObject(dc.m_hDC, old);
        dc.DeleteDC();
        DeleteObject(bitmap);
    }
    // Masks off the top byte and keeps the 0x00RRGGBB value the DIB stores for each pixel.
    uint32_t At(int x, int y) const { return pixels[y * kWidth + x] & 0xFFFFFF; }
    void Fill(uint32_t value) {
        // Waits for any queued GDI drawing to finish, so it cannot land on top of the direct
        // writes that follow.
        GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = value;
    }

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* pixels = nullptr;
    CDC dc;
};

// Texture 0 has no bitmap, so drawing it must leave every sampled pixel (every seventh in each
// direction) at the fill value.
TEST_F(TextureDrawTest, TextureZeroLeavesTheRectangleUntouched) {
    Fill(0x123456);
    CBackground(0).Draw(&dc, 0, 0, kWidth, kHeight);
    // Queued GDI output is flushed before the pixels are read, or the reads could see the canvas
    // as it was before Draw.
    GdiFlush();
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(At(x, y), 0x123456u) << x << "," << y;
}

// Checks the tiling: every pixel of the first tile must repeat one tile right, one tile down and
// one tile diagonally.
TEST_F(TextureDrawTest, TextureIsTiledOverTheRectangle) {
    Bytes bytes = TextureBytes(1);
    auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    int w = header->biWidth, h = header->biHeight;
    // These two checks make sure at least two whole tiles fit each way, so the offset reads below
    // stay inside the canvas.
    ASSERT_LT(w * 2, kWidth);
    ASSERT_LT(h * 2, kHeight);
    Fill(0);
    CBackground(1).Draw(&dc, 0, 0, kWidth, kHeight);
    GdiFlush();
    int painted = 0;
    for (int y = 0; y < h; y += 3) {
        for (int x = 0; x < w; x += 3) {
            // The canvas started black, so counting non-black samples shows the texture was drawn
            // at all.
            painted += At(x, y) != 0;
            ASSERT_EQ(At(x + w, y), At(x, y)) << x << "," << y;
            ASSERT_EQ(At(x, y + h), At(x, y)) << x << "," << y;
            ASSERT_EQ(At(x + w, y + h), At(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(painted, 0);
    // A painted bottom-right pixel shows the tiling reaches the far edges, including the partial
    // tiles there.
    EXPECT_NE(At(kWidth - 1, kHeight - 1), 0u);
}

}  // namespace
