/*
 * Tests CKvoPToolBarImages, which keeps a strip of equal-size cells in one image well. Bitmaps are
 * appended with AddImage or loaded from resources and files. Cells are drawn only between
 * BeginDraw and EndDraw, which keep their drawing state in a CKvoPDrawState and may stretch each
 * cell to a destination size. The tests draw into DibCanvas bitmaps and check single pixels for
 * transparency, stretching, disabled looks, alpha, mirroring and nested draw sequences. They then
 * check aliases, copies, file strips, greying, fading, the standard colour mapping, icons, regions
 * and the clipboard.
 */
#include "uiframework/looks/ToolBarImages.h"
#include <gtest/gtest.h>
#include <functional>
#include "control/res/MenuIds.h"
#include "platform/MsgBox.h"
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// A bitmap whose pixels come from a function of (x, y): a 24-bit DIB, or a 32-bit one whose
// alpha the function gives in the top byte.
HBITMAP MakeBitmap(int w, int h, int bpp, const std::function<DWORD(int, int)>& pixel) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so row y starts y strides after the bits pointer,
    // as the loop below assumes.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)bpp;
    void* bits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(hbmp, nullptr);
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes: a 5-pixel row needs 15 bytes and
    // takes 16, while 40 pixels need 120 and take exactly 120.
    const int stride = bpp == 32 ? w * 4 : (w * 3 + 3) & ~3;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // A COLORREF keeps red in its low byte, but DIB pixels store blue first, so the
            // channels are written in reverse order below.
            const DWORD v = pixel(x, y);  // 0xAABBGGRR as COLORREF plus alpha
            BYTE* px = static_cast<BYTE*>(bits) + y * stride + x * (bpp / 8);
            px[0] = GetBValue(v);
            px[1] = GetGValue(v);
            px[2] = GetRValue(v);
            if (bpp == 32) px[3] = (BYTE)(v >> 24);
        }
    return hbmp;
}

// A strip of 16 x 15 cells, each filled with one colour.
void AddCells(CKvoPToolBarImages& images, std::initializer_list<COLORREF> colours, int bpp = 24) {
    std::vector<COLORREF> c(colours);
    // Cell i covers columns 16i to 16i+15, so x / 16 picks its colour; the alpha byte is set to
    // full and matters only when bpp is 32.
    HBITMAP hbmp = MakeBitmap(16 * (int)c.size(), 15, bpp, [&](int x, int) { return (DWORD)c[x / 16] | 0xFF000000; });
    // AddImage answers with the index of the last cell now in the strip, so n cells added to an
    // empty strip give n - 1.
    ASSERT_EQ(images.AddImage(hbmp, TRUE), (int)c.size() - 1);
    ::DeleteObject(hbmp);
}

TEST(ToolBarImages, CountFollowsTheStripWidthAndBadIndexesDrawNothing) {
    CKvoPToolBarImages images;
    EXPECT_EQ(images.GetImageSize(), CSize(16, 15)) << "default cell";
    HBITMAP hbmp = MakeBitmap(40, 15, 24, [](int, int) { return kRed; });
    // 40 / 16 gives 2 whole cells; the 8 columns left over make no cell, so the last index is 1.
    EXPECT_EQ(images.AddImage(hbmp), 1) << "40 pixels of 16-pixel cells: 2 cells, the rest never drawn";
    ::DeleteObject(hbmp);
    EXPECT_EQ(images.GetCount(), 2);
    EXPECT_TRUE(images.IsModified());

    DibCanvas canvas(40, 20, kWhite);
    // Draw fails outside a BeginDraw/EndDraw sequence.
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, 0)) << "no draw outside a sequence";
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    // Valid indexes run from 0 to count - 1, so both 2 and -1 draw nothing.
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, 2)) << "index == count";
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, -1));
    EXPECT_TRUE(images.Draw(&canvas.dc, 2, 3, 1));
    images.EndDraw(ds);
    // A cell drawn at (2, 3) covers 16 by 15 pixels, up to (18, 18) exclusive.
    EXPECT_TRUE(canvas.Is(CRect(2, 3, 18, 18), kRed, kWhite));
    EXPECT_EQ(images.GetDestImageSize(), CSize(0, 0)) << "EndDraw resets the destination size";

    CKvoPToolBarImages empty;
    // BeginDraw fails on a strip that holds no bitmap.
    EXPECT_FALSE(empty.BeginDraw(ds)) << "no strip";
}

TEST(ToolBarImages, AddingATallerBitmapIsCroppedToTheStripHeight) {
    CKvoPToolBarImages images;
    AddCells(images, {kRed});
    HBITMAP tall = MakeBitmap(16, 30, 24, [](int, int) { return kBlue; });
    // The 30-row bitmap still adds one cell, and the well grows to 32 columns while keeping the
    // strip's 15 rows.
    EXPECT_EQ(images.AddImage(tall), 1);
    ::DeleteObject(tall);
    BITMAP bmp{};
    ::GetObjectW(images.GetImageWell(), sizeof(bmp), &bmp);
    EXPECT_EQ(bmp.bmWidth, 32);
    EXPECT_EQ(bmp.bmHeight, 15);
}

TEST(ToolBarImages, TransparentColourIsLeftOutAndStretchingScalesTheCell) {
    CKvoPToolBarImages images;
    // A magenta cell with a black 4 x 4 square at (6, 5).
    HBITMAP hbmp = MakeBitmap(
        16, 15, 24, [](int x, int y) { return (x >= 6 && x < 10 && y >= 5 && y < 9) ? RGB(0, 0, 0) : kMagenta; });
    images.AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);
    // Pixels of the transparent colour are not drawn, so the canvas keeps its white around the
    // black square.
    images.SetTransparentColor(kMagenta);

    DibCanvas canvas(40, 40, kWhite);
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    EXPECT_FALSE(images.IsStretching());
    images.Draw(&canvas.dc, 1, 1, 0);
    images.EndDraw(ds);
    // Drawn at (1, 1), the square that covers 6..10 by 5..9 in the cell lands on 7..11 by 6..10.
    EXPECT_TRUE(canvas.Is(CRect(7, 6, 11, 10), RGB(0, 0, 0), kWhite));

    canvas.Fill(kWhite);
    // A destination of 32 by 30 doubles both sides of the 16 by 15 cell: the square moves to
    // 12..20 by 10..18.
    ASSERT_TRUE(images.BeginDraw(ds, CSize(32, 30)));
    EXPECT_TRUE(images.IsStretching());
    images.Draw(&canvas.dc, 0, 0, 0);
    images.EndDraw(ds);
    EXPECT_TRUE(canvas.Is(CRect(12, 10, 20, 18), RGB(0, 0, 0), kWhite)) << "twice the size, transparent around";
}

TEST(ToolBarImages, DisabledCellsAreGreyedOrEmbossedByDepth) {
    // 24 bits: the cell is greyed, every pixel a shade of grey.
    {
        CKvoPToolBarImages images;
        AddCells(images, {kRed});
        DibCanvas canvas(16, 15, kWhite);
        CKvoPDrawState ds;
        ASSERT_TRUE(images.BeginDraw(ds));
        // The last argument draws the cell disabled.
        images.Draw(&canvas.dc, 0, 0, 0, TRUE);
        images.EndDraw(ds);
        const COLORREF c = canvas.At(8, 7);
        EXPECT_NE(c, kRed);
        EXPECT_EQ(GetRValue(c), GetGValue(c));
        EXPECT_EQ(GetGValue(c), GetBValue(c));
    }
    // 4 bits (the menu glyphs): the glyph's shape in the shadow colour with a highlight copy one
    // pixel down and right; no black pixel is left.
    {
        CKvoPToolBarImages images;
        // This resource strip is cut into 9 by 9 cells.
        images.SetImageSize(CSize(9, 9));
        ASSERT_TRUE(images.LoadResourceBitmap(16129));
        EXPECT_EQ(images.GetBitsPerPixel(), 4);
        images.SetTransparentColor(kMagenta);
        const COLORREF bg = RGB(10, 200, 30);
        // Both canvases start in an unusual green, so any change the glyph makes stands out
        // against it.
        DibCanvas normal(11, 11, bg), disabled(11, 11, bg);
        CKvoPDrawState ds;
        ASSERT_TRUE(images.BeginDraw(ds));
        images.Draw(&normal.dc, 0, 0, 5);
        images.Draw(&disabled.dc, 0, 0, 5, TRUE);
        images.EndDraw(ds);
        int shape = 0, shadow = 0, black = 0;
        for (int y = 0; y < 11; y++)
            for (int x = 0; x < 11; x++) {
                if (normal.At(x, y) == RGB(0, 0, 0)) {
                    ++shape;
                    // A glyph pixel counts only if the disabled drawing turned it into the shadow
                    // colour.
                    if (disabled.At(x, y) == kvoGlobalData.m_clrBtnShadow) ++shadow;
                }
                if (disabled.At(x, y) == RGB(0, 0, 0)) ++black;
            }
        EXPECT_GT(shape, 10) << "the close cross";
        EXPECT_EQ(shadow, shape) << "every glyph pixel in the shadow colour";
        EXPECT_EQ(black, 0);
    }
}

TEST(ToolBarImages, AlphaStripIgnoresTheTransparentColourAndDrawsDisabledAtHalfAlpha) {
    // Without alpha blending this test cannot run, so it is skipped instead of failing.
    if (!CKvoPToolBarImages::IsAlphaAvailable()) GTEST_SKIP() << "no AlphaBlend on this system";
    CKvoPToolBarImages images;
    // Left half opaque red, right half fully transparent.
    HBITMAP hbmp = MakeBitmap(16, 15, 32, [](int x, int) { return x < 8 ? (DWORD)kRed | 0xFF000000 : 0u; });
    // Premultiplying leaves full-alpha red as it is and zero-alpha pixels at zero, so the strip's
    // pixel values do not change.
    CKvoPToolBarImages::PremultiplyAlpha(hbmp);
    images.AddImage(hbmp, TRUE);
    ::DeleteObject(hbmp);
    EXPECT_EQ(images.GetBitsPerPixel(), 32);
    // Once the cells have 32 bits, alpha decides what is drawn, so red pixels still appear.
    images.SetTransparentColor(kRed);  // ignored under alpha

    DibCanvas canvas(32, 15, kWhite);
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.dc, 0, 0, 0);
    images.Draw(&canvas.dc, 16, 0, 0, TRUE);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(12, 2), kWhite);
    const COLORREF half = canvas.At(18, 2);
    EXPECT_NEAR(GetRValue(half), 255, 2);
    // Disabled alpha cells are blended at constant alpha 127: green over white gives 255 * 128 /
    // 255 = 128, and red gives 127 + 128 = 255.
    EXPECT_NEAR(GetGValue(half), 128, 3) << "constant alpha 127 over white";
    EXPECT_EQ(canvas.At(28, 2), kWhite);
}

TEST(ToolBarImages, MirrorModeReversesEachCellNotTheStrip) {
    // Mirror mode is applied when a bitmap is added, so turning it off afterwards keeps the
    // flipped cells.
    CKvoPToolBarImages::SetMirrorMode(TRUE);
    CKvoPToolBarImages images;
    // Three cells, each with its first column red, the rest blue.
    HBITMAP hbmp = MakeBitmap(48, 15, 24, [](int x, int) { return x % 16 == 0 ? kRed : kBlue; });
    images.AddImage(hbmp);
    ::DeleteObject(hbmp);
    CKvoPToolBarImages::SetMirrorMode(FALSE);

    DibCanvas canvas(48, 15, kWhite);
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    for (int i = 0; i < 3; i++) images.Draw(&canvas.dc, i * 16, 0, i);
    images.EndDraw(ds);
    // Each cell is flipped on its own: its red column moves from x = 0 to x = 15 while the cells
    // keep their order.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(canvas.At(i * 16, 5), kBlue) << "cell " << i;
        EXPECT_EQ(canvas.At(i * 16 + 15, 5), kRed) << "cell " << i;
    }
}

TEST(ToolBarImages, SequencesOfTwoStripsMayNestAndInterleave) {
    CKvoPToolBarImages outer, inner;
    AddCells(outer, {kRed, kBlue});
    AddCells(inner, {RGB(0, 255, 0)});
    DibCanvas canvas(64, 15, kWhite);
    CKvoPDrawState dsOuter, dsInner;
    // Each sequence keeps its state in its own CKvoPDrawState, so the outer strip can still draw
    // while the inner one is open.
    ASSERT_TRUE(outer.BeginDraw(dsOuter));
    outer.Draw(&canvas.dc, 0, 0, 0);
    ASSERT_TRUE(inner.BeginDraw(dsInner));
    outer.Draw(&canvas.dc, 16, 0, 1);  // the outer sequence draws while the inner one is open
    inner.Draw(&canvas.dc, 32, 0, 0);
    inner.EndDraw(dsInner);
    outer.Draw(&canvas.dc, 48, 0, 0);
    outer.EndDraw(dsOuter);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    EXPECT_EQ(canvas.At(21, 5), kBlue);
    EXPECT_EQ(canvas.At(37, 5), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(53, 5), kRed) << "the outer strip is still its own after the inner sequence";
}

TEST(ToolBarImages, ResourceStripsLoadReplaceAndAppendOnce) {
    CKvoPToolBarImages images;
    images.SetImageSize(CSize(18, 18));
    ASSERT_TRUE(images.LoadResourceBitmap(IDR_STANDARD_BAR));
    // 324 / 18 gives 18 cells, and this resource strip has 8 bits per pixel.
    EXPECT_EQ(images.GetCount(), 18) << "324 pixels of 18-pixel cells";
    EXPECT_EQ(images.GetBitsPerPixel(), 8);
    EXPECT_FALSE(images.LoadResourceBitmap(1)) << "no such bitmap";

    CKvoPToolBarImages added;
    added.SetImageSize(CSize(9, 9));
    // With TRUE as the third argument the strip is added and its starting offset remembered under
    // its id: 0, since it comes first.
    ASSERT_TRUE(added.LoadResourceBitmap(16129, nullptr, TRUE));
    EXPECT_EQ(added.GetCount(), 33);
    EXPECT_EQ(added.GetResourceOffset(16129), 0);
    // A second add of the same id finds the offset it already has and adds no cells.
    EXPECT_TRUE(added.LoadResourceBitmap(16129, nullptr, TRUE)) << "an id already added answers TRUE";
    EXPECT_EQ(added.GetCount(), 33);

    // An alias shows the strip and refuses every change.
    CKvoPToolBarImages alias;
    // MakeAlias lets the alias share this strip's well; the alias refuses loads, additions and
    // copies, and its Clear leaves the shared well in place.
    images.MakeAlias(alias);
    EXPECT_TRUE(alias.IsTemporary());
    EXPECT_EQ(alias.GetCount(), 18);
    EXPECT_FALSE(alias.LoadResourceBitmap(16129));
    EXPECT_EQ(alias.AddImage(images.GetImageWell()), -1);
    EXPECT_FALSE(added.CopyTo(alias));
    alias.Clear();
    EXPECT_EQ(alias.GetImageWell(), images.GetImageWell());

    CKvoPToolBarImages copy;
    // CopyTo gives the copy a well of its own, so the handles differ.
    ASSERT_TRUE(images.CopyTo(copy));
    EXPECT_EQ(copy.GetCount(), 18);
    EXPECT_NE(copy.GetImageWell(), images.GetImageWell());
    // Clear empties the copy, leaving both its count and its depth at 0.
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.GetBitsPerPixel(), 0);
}

TEST(ToolBarImages, FileStripsFromTheProgramFolderAloneTakeReplacements) {
    // A 32 x 15 strip written beside the program.
    HBITMAP hbmp = MakeBitmap(32, 15, 24, [](int x, int) { return x < 16 ? kRed : kBlue; });
    DIBSECTION dib{};
    ::GetObjectW(hbmp, sizeof(dib), &dib);
    // biSizeImage may be 0 for an uncompressed DIB, so the size is worked out from the padded
    // stride: 96 bytes times 15 rows is 1440.
    const DWORD size = dib.dsBmih.biSizeImage ? dib.dsBmih.biSizeImage : (DWORD)((32 * 3 + 3) & ~3) * 15;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // A 24-bit file has no colour table, so the pixels follow the two headers directly.
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + size;
    BITMAPINFOHEADER ih = dib.dsBmih;
    // A positive height marks rows as stored bottom-up, so the loop below writes rows 14 down to
    // 0.
    ih.biHeight = 15;  // bottom-up on disk
    wchar_t module[MAX_PATH];
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    CString path = module;
    // Everything up to and including the last backslash is kept, which gives the program's folder.
    path = path.Left(path.ReverseFind(L'\\') + 1) + L"toolbar_images_test.bmp";
    FILE* f = _wfopen(path.GetString(), L"wb");
    ASSERT_NE(f, nullptr);
    fwrite(&fh, sizeof(fh), 1, f);
    fwrite(&ih, sizeof(ih), 1, f);
    const int stride = (32 * 3 + 3) & ~3;
    for (int y = 14; y >= 0; y--) fwrite(static_cast<BYTE*>(dib.dsBm.bmBits) + y * stride, stride, 1, f);
    fclose(f);
    ::DeleteObject(hbmp);

    CKvoPToolBarImages images;
    // A bare name is looked for in the program's folder, while a full path is used as given, so
    // the missing folder fails.
    ASSERT_TRUE(images.LoadBitmapFile(L"toolbar_images_test.bmp")) << "a bare name is read beside the program";
    EXPECT_TRUE(images.IsUserImagesList());
    EXPECT_EQ(images.GetCount(), 2);
    EXPECT_FALSE(images.LoadBitmapFile(L"C:\\no\\such\\folder\\toolbar_images_test.bmp")) << "used unchanged";

    HBITMAP green = MakeBitmap(16, 15, 24, [](int, int) { return RGB(0, 255, 0); });
    ASSERT_TRUE(images.LoadBitmapFile(path.GetString()));
    // ReplaceImage accepts a cell index below the count (here 0 or 1) and refuses 2.
    EXPECT_TRUE(images.ReplaceImage(1, green));
    EXPECT_FALSE(images.ReplaceImage(2, green));
    CKvoPToolBarImages resourceStrip;
    AddCells(resourceStrip, {kRed});
    // A strip built with AddImage is not a user image list, so it takes no replacements.
    EXPECT_FALSE(resourceStrip.ReplaceImage(0, green)) << "only strips loaded from a file";
    ::DeleteObject(green);

    DibCanvas canvas(16, 15, kWhite);
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.dc, 0, 0, 1);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.At(8, 8), RGB(0, 255, 0));
    ::DeleteFileW(path.GetString());
}

TEST(ToolBarImages, GrayingFadingAndColourMapping) {
    CKvoPToolBarImages images;
    AddCells(images, {kRed});
    // MakeGray(0) uses its default of 130 percent; every drawn pixel then has equal red, green and
    // blue.
    EXPECT_TRUE(images.MakeGray(0)) << "0 means 130 percent";
    EXPECT_TRUE(images.IsGray());
    DibCanvas canvas(16, 15, kWhite);
    CKvoPDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.dc, 0, 0, 0);
    images.EndDraw(ds);
    const COLORREF c = canvas.At(4, 4);
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;

    // Faded copies are made only for strips of 4 bits or fewer unless always-fade is set.
    EXPECT_FALSE(images.UpdateFadedImage());
    images.SetAlwaysLight();
    EXPECT_TRUE(images.UpdateFadedImage());
    EXPECT_NE(images.GetFadedImageWell(), nullptr);

    struct Case {
        COLORREF in;
        BOOL blueFirst;
        COLORREF want;
    } cases[] = {
        {RGB(0xC0, 0xC0, 0xC0), FALSE, kvoGlobalData.m_clrBtnFace},
        {RGB(0x80, 0x80, 0x80), FALSE, kvoGlobalData.m_clrBtnShadow},
        {RGB(0xFF, 0xFF, 0xFF), FALSE, kvoGlobalData.m_clrBtnHilite},
        {RGB(0, 0, 0), FALSE, kvoGlobalData.m_clrBtnText},
        {RGB(0xC0, 0xC0, 0xC0), TRUE,
         RGB(GetBValue(kvoGlobalData.m_clrBtnFace), GetGValue(kvoGlobalData.m_clrBtnFace),
             GetRValue(kvoGlobalData.m_clrBtnFace))},
        {RGB(0x48, 0x48, 0x48), FALSE, RGB(0x48, 0x48, 0x48)},
    };
    // MapStandardColor turns the four standard button colours into the current system ones, with
    // red and blue swapped when blueFirst is set; other colours pass through, and UnmapSystemColor
    // reverses each mapping.
    for (const auto& t : cases) {
        EXPECT_EQ(CKvoPToolBarImages::MapStandardColor(t.in, t.blueFirst), t.want) << std::hex << t.in;
        // 0x484848 is not a standard colour, so there is no mapping to undo.
        if (t.in != RGB(0x48, 0x48, 0x48))
            EXPECT_EQ(CKvoPToolBarImages::UnmapSystemColor(t.want, t.blueFirst), t.in) << std::hex << t.in;
    }
    HBITMAP none = nullptr;
    EXPECT_FALSE(CKvoPToolBarImages::MapBitmapColors(none, FALSE));
    HBITMAP some = MakeBitmap(2, 2, 24, [](int, int) { return kRed; });
    // A from colour without a to colour, given as -1, is refused.
    EXPECT_FALSE(CKvoPToolBarImages::MapBitmapColors(some, FALSE, kRed, (COLORREF)-1)) << "from without to";
    ::DeleteObject(some);
}

TEST(ToolBarImages, IconsRegionsAndTheClipboard) {
    CKvoPToolBarImages images;
    AddCells(images, {kRed, kBlue});
    // GetImageIcon makes a new icon that the caller destroys; an index equal to the count gives
    // null.
    HICON icon = images.GetImageIcon(1);
    EXPECT_NE(icon, nullptr);
    if (icon) ::DestroyIcon(icon);
    EXPECT_EQ(images.GetImageIcon(2), nullptr);
    // AddIcon appends the icon as one more cell, index 2 after the two cells already there.
    EXPECT_EQ(images.AddIcon(::LoadIconW(nullptr, IDI_APPLICATION)), 2);

    HBITMAP dots = MakeBitmap(4, 4, 24, [](int x, int y) { return (x == y) ? kMagenta : kWhite; });
    // The region covers pixels that are not the given colour: the magenta diagonal point (2, 2) is
    // outside and (1, 2) is inside.
    HRGN region = KvoCreateRegionFromBitmap(dots, kMagenta);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(::PtInRegion(region, 2, 2));
    EXPECT_TRUE(::PtInRegion(region, 1, 2));
    ::DeleteObject(region);
    ::DeleteObject(dots);
    EXPECT_EQ(KvoCreateRegionFromBitmap(nullptr, kMagenta), nullptr);

    int boxes = 0;
    // The hook counts message boxes instead of showing them, so a successful copy must show none.
    AfxSetMessageBoxHook([&](const CString&, UINT) {
        ++boxes;
        return IDOK;
    });
    EXPECT_TRUE(images.CopyImageToClipboard(1));
    EXPECT_EQ(boxes, 0);
    AfxSetMessageBoxHook(nullptr);
    // The clipboard must now offer a bitmap.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    ::CloseClipboard();
}

}  // namespace
