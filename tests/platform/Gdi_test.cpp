/*
 * Tests the GDI wrapper classes: ownership and handle mapping for pens, brushes, fonts, bitmaps,
 * regions and palettes, what each kind of object reports about itself, and how drawing with them
 * looks on a DibCanvas. FromHandle returns the permanent wrapper when one owns the handle and
 * otherwise a temporary one, which AfxDeleteTempMaps discards without deleting the handle; Attach
 * and Detach move ownership between wrappers. Table-driven cases run the same steps over each kind
 * of object and report that kind's name on failure.
 */
#include "platform/Gdi.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/HandleMap.h"
#include "platform/Module.h"
#include "tests/platform/DibCanvas.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The 2 x 2 bitmap resource of Gdi_test.rc: blue, 0xFEFEFE / red, green.
const UINT kTestBitmapId = 301;
// OBM_CHECK, a bitmap every system has (its name needs OEMRESOURCE before <windows.h>).
const UINT kSystemCheckBitmap = 32760;

bool IsGdiObject(HGDIOBJ h) {
    // GetObjectType returns 0 once a handle is no longer a GDI object, so this tells whether a
    // delete has happened.
    return ::GetObjectType(h) != 0;
}

TEST(GdiTest, WrappersDeleteOnlyWhatTheyOwn) {
    struct Case {
        const char* name;
        // Each make returns a new wrapper that owns a freshly created object.
        CGdiObject* (*make)();
    };
    const Case cases[] = {
        {"pen",
         [] {
             auto* p = new CPen;
             p->CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
             return (CGdiObject*)p;
         }},
        {"brush",
         [] {
             auto* p = new CBrush;
             p->CreateSolidBrush(RGB(1, 2, 3));
             return (CGdiObject*)p;
         }},
        {"font",
         [] {
             auto* p = new CFont;
             p->CreatePointFont(90, L"Tahoma");
             return (CGdiObject*)p;
         }},
        {"bitmap",
         [] {
             auto* p = new CBitmap;
             p->CreateBitmap(4, 4, 1, 1, nullptr);
             return (CGdiObject*)p;
         }},
        {"region",
         [] {
             auto* p = new CRgn;
             p->CreateRectRgn(0, 0, 3, 3);
             return (CGdiObject*)p;
         }},
        {"palette",
         [] {
             auto* p = new CPalette;
             p->CreateHalftonePalette(nullptr);
             return (CGdiObject*)p;
         }},
    };
    for (const Case& c : cases) {
        // Deleting the wrapper deletes the object it made.
        CGdiObject* owner = c.make();
        HGDIOBJ h = owner->GetSafeHandle();
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(CGdiObject::FromHandle(h), owner) << c.name;
        delete owner;
        EXPECT_FALSE(IsGdiObject(h)) << c.name;

        // A temporary from FromHandle survives AfxDeleteTempMaps without deleting.
        owner = c.make();
        // Detach leaves the object alive and unowned, so the next FromHandle can only give out a
        // temporary wrapper.
        h = owner->Detach();
        EXPECT_EQ(owner->GetSafeHandle(), nullptr) << c.name;
        CGdiObject* temp = CGdiObject::FromHandle(h);
        ASSERT_NE(temp, nullptr) << c.name;
        EXPECT_NE(temp, owner) << c.name;
        EXPECT_EQ(temp->GetSafeHandle(), h) << c.name;
        EXPECT_EQ(CGdiObject::FromHandle(h), temp) << c.name;
        delete owner;
        // Deleting the wrapper after Detach does not touch h, and AfxDeleteTempMaps drops the
        // temporary without deleting the object.
        AfxDeleteTempMaps();
        EXPECT_TRUE(IsGdiObject(h)) << c.name;

        // Attach hands ownership to a new wrapper.
        {
            // adopter lives only inside this block, so the object it takes must be gone once the
            // block ends.
            CGdiObject adopter;
            EXPECT_TRUE(adopter.Attach(h)) << c.name;
            EXPECT_EQ(CGdiObject::FromHandle(h), &adopter) << c.name;
        }
        EXPECT_FALSE(IsGdiObject(h)) << c.name;
    }
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    CGdiObject empty;
    EXPECT_FALSE(empty.Attach(nullptr));
    EXPECT_FALSE(empty.DeleteObject());
}

TEST(GdiTest, TypedFromHandlePrefersThePermanentWrapper) {
    // The constructor creates the pen and becomes its permanent wrapper.
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    HPEN raw = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* temp = CPen::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ((HPEN)*temp, raw);
    LOGPEN lp{};
    EXPECT_EQ(temp->GetLogPen(&lp), (int)sizeof(LOGPEN));
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DOT);
    // The raw handle survives the temporary-map cleanup, so the test deletes it itself.
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsGdiObject(raw));
    ::DeleteObject(raw);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
}

TEST(GdiTest, CreatingAgainReplacesTheOwnedObject) {
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 1, 1)));
    HGDIOBJ first = brush.GetSafeHandle();
    ASSERT_TRUE(brush.CreateHatchBrush(HS_CROSS, RGB(2, 2, 2)));
    // Fails only if the first brush is still a live object other than the current one, so the
    // handle may either be reused or the old object deleted.
    EXPECT_FALSE(IsGdiObject(first) && first != brush.GetSafeHandle());
    EXPECT_EQ(CGdiObject::FromHandle(brush), &brush);

    // A failed creation leaves the wrapper empty.
    CBitmap none;
    // none holds no bitmap, so creation fails, and the hatch brush held before is gone as well.
    EXPECT_FALSE(brush.CreatePatternBrush(&none));
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_FALSE(brush.CreatePatternBrush(nullptr));
}

TEST(GdiTest, ThrowingConstructorsRaiseResourceExceptions) {
    struct Case {
        const char* name;
        void (*make)();
    };
    const Case cases[] = {
        {"pattern brush without bitmap",
         [] {
             CBitmap none;
             CBrush b(&none);
         }},
        {"extended pen with bad brush",
         [] {
             // BS_PATTERN with a zero bitmap handle gives the pen no usable pattern.
             LOGBRUSH lb{BS_PATTERN, 0, 0};
             CPen p(PS_GEOMETRIC | PS_SOLID, 3, &lb);
         }},
    };
    for (const Case& c : cases) {
        bool caught = false;
        try {
            c.make();
        } catch (CException* e) {
            caught = true;
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CResourceException))) << c.name;
            e->Delete();
        }
        EXPECT_TRUE(caught) << c.name;
    }
}

TEST(GdiTest, PensDescribeThemselves) {
    CPen plain;
    ASSERT_TRUE(plain.CreatePen(PS_DASH, 1, RGB(10, 20, 30)));
    LOGPEN lp{};
    plain.GetLogPen(&lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DASH);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));

    LOGPEN in{PS_SOLID, {4, 0}, RGB(200, 0, 0)};
    CPen indirect;
    ASSERT_TRUE(indirect.CreatePenIndirect(&in));
    indirect.GetLogPen(&lp);
    EXPECT_EQ(lp.lopnWidth.x, 4);

    // A geometric pen with a solid brush, square caps and mitred joins draws a wide line.
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 255), 0};
    // Width 5 centred on y = 10 covers rows 8 to 12 but not 14; the square cap extends half the
    // width past x = 5, so x = 3 is covered too.
    CPen wide(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 5, &lb);
    EXTLOGPEN ext{};
    ASSERT_GT(wide.GetExtLogPen(&ext), 0);
    EXPECT_EQ(ext.elpPenStyle & PS_TYPE_MASK, (DWORD)PS_GEOMETRIC);
    EXPECT_EQ(ext.elpPenStyle & PS_ENDCAP_MASK, (DWORD)PS_ENDCAP_SQUARE);
    EXPECT_EQ(ext.elpWidth, 5u);
    EXPECT_EQ(ext.elpColor, RGB(0, 0, 255));

    DibCanvas canvas(20, 20);
    CPen* old = canvas.dc.SelectObject(&wide);
    canvas.dc.MoveTo(5, 10);
    canvas.dc.LineTo(15, 10);
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.At(10, 8), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(10, 12), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(3, 10), RGB(0, 0, 255));  // the square cap reaches past the start
    EXPECT_EQ(canvas.At(10, 14), RGB(255, 255, 255));
}

TEST(GdiTest, PointFontsConvertTenthsOfAPointToLogicalUnits) {
    struct Case {
        int tenths;
        int mapMode;
        LONG height;
    };
    // MM_TEXT heights are −tenths·96/720 rounded to the nearest pixel: 120 gives 16 exactly, 100
    // gives 13.3 → 13, and 80 gives 10.7 → 11.
    const Case cases[] = {
        {120, MM_TEXT, -16},  // 12 pt at 96 dpi
        {100, MM_TEXT, -13},
        {80, MM_TEXT, -11},
        {120, MM_LOMETRIC, -42},  // 16 pixels are 4.23 mm
    };
    for (const Case& c : cases) {
        DibCanvas canvas(2, 2);
        canvas.dc.SetMapMode(c.mapMode);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, L"Tahoma", &canvas.dc));
        LOGFONTW lf{};
        ASSERT_EQ(font.GetLogFont(&lf), (int)sizeof(LOGFONTW));
        EXPECT_EQ(lf.lfHeight, c.height) << c.tenths << " " << c.mapMode;
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    }
    // Without a DC the screen is used.
    CFont screen;
    ASSERT_TRUE(screen.CreatePointFont(120, L"Tahoma"));
    LOGFONTW lf{};
    screen.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16);

    LOGFONTW in{};
    in.lfHeight = -21;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    in.lfCharSet = GB2312_CHARSET;
    // The logical font keeps the requested face name, whatever face is actually used for drawing.
    lstrcpyW(in.lfFaceName, L"WenQuanYi Zen Hei");
    CFont indirect;
    ASSERT_TRUE(indirect.CreateFontIndirect(&in));
    indirect.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -21);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, L"WenQuanYi Zen Hei");
    EXPECT_FALSE(indirect.CreateFontIndirect(nullptr));
}

TEST(GdiTest, MonochromeBitmapBitsRoundTrip) {
    // Rows are padded to 16 bits.
    const BYTE rows[4] = {0xA5, 0x00, 0x3C, 0x00};
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 2, 1, 1, rows));
    BITMAP bm{};
    ASSERT_EQ(mono.GetBitmap(&bm), (int)sizeof(BITMAP));
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    BYTE back[4] = {};
    EXPECT_EQ(mono.GetBitmapBits(sizeof(back), back), 4u);
    EXPECT_EQ(back[0], 0xA5);
    EXPECT_EQ(back[2], 0x3C);

    const BYTE other[4] = {0xFF, 0x00, 0x01, 0x00};
    EXPECT_EQ(mono.SetBitmapBits(sizeof(other), other), 4u);
    mono.GetBitmapBits(sizeof(back), back);
    EXPECT_EQ(back[0], 0xFF);
    EXPECT_EQ(back[2], 0x01);

    // In a DC, 0 bits are black and 1 bits white.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&mono);
    // Trace after SetBitmapBits: row 0 is 0xFF, so (0,0) is a 1 bit and white; row 1 is 0x01, so
    // its leftmost pixel (the high bit) is black and its rightmost pixel, 7, is white.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 1), RGB(255, 255, 255));
    dc.SelectObject(old);

    // The dimension is stored metadata starting at 0×0; SetBitmapDimension returns the previous
    // value.
    EXPECT_EQ(mono.GetBitmapDimension(), CSize(0, 0));
    EXPECT_EQ(mono.SetBitmapDimension(254, 127), CSize(0, 0));
    EXPECT_EQ(mono.GetBitmapDimension(), CSize(254, 127));
}

TEST(GdiTest, CompatibleAndDibBitmaps) {
    CBitmap screen;
    // With no DC the bitmap matches the screen, so it has more than 1 bit per pixel.
    ASSERT_TRUE(screen.CreateCompatibleBitmap(nullptr, 5, 3));
    BITMAP bm{};
    screen.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_GT(bm.bmBitsPixel, 1);

    // A fresh memory DC holds a monochrome bitmap, so its compatible bitmaps are too.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap mono;
    ASSERT_TRUE(mono.CreateCompatibleBitmap(&memory, 5, 3));
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    struct Case {
        int w, h;
        WORD bits;
        bool ok;
        LONG stride;
    };
    // Stride is the row's bytes rounded up to a multiple of 4: 5×24 bits is 15 bytes → 16, 5×32 is
    // 20, 9×1 bit is 2 bytes → 4, 3×8 is 3 bytes → 4. The 12-bit, zero-width and negative-height
    // cases are expected to be refused.
    const Case cases[] = {
        {5, 3, 24, true, 16}, {5, 3, 32, true, 20}, {9, 2, 1, true, 4},    {3, 3, 8, true, 4},
        {5, 3, 12, false, 0}, {0, 3, 24, false, 0}, {5, -1, 24, false, 0},
    };
    for (const Case& c : cases) {
        CBitmap dib;
        // bits starts non-null so that a failed call is seen to clear it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(dib.CreateDIBSection(c.w, c.h, c.bits, &bits) != FALSE, c.ok) << c.w << "x" << c.h << "x" << c.bits;
        if (!c.ok) {
            EXPECT_EQ(bits, nullptr);
            continue;
        }
        ASSERT_NE(bits, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(dib.GetObject(sizeof(ds), &ds), (int)sizeof(ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
        EXPECT_EQ(ds.dsBm.bmHeight, c.h);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bits);
    }

    // Top-down: row 0 of the bits is the top row.
    DibCanvas canvas(3, 2);
    canvas.dc.SetPixel(1, 0, RGB(1, 2, 3));
    // Pixel 1 of the top row starts at byte 3 and is stored blue, green, red, hence 3, 2, 1.
    EXPECT_EQ(canvas.bits[3], 3);
    EXPECT_EQ(canvas.bits[4], 2);
    EXPECT_EQ(canvas.bits[5], 1);
}

TEST(GdiTest, LoadBitmapReadsTheCurrentResourceModule) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kTestBitmapId));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    DibCanvas canvas(2, 2);
    CDC source;
    source.CreateCompatibleDC(&canvas.dc);
    CBitmap* old = source.SelectObject(&bitmap);
    // Copying into the canvas lets its pixels be read back for comparison.
    canvas.dc.BitBlt(0, 0, 2, 2, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 0), RGB(254, 254, 254));
    EXPECT_EQ(canvas.At(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 255, 0));

    // Another resource module does not have it.
    {
        // Within this block, resources are looked up in kernel32, which lacks this bitmap id, so
        // loading fails and the wrapper stays empty.
        CResourceSwitch other(::GetModuleHandleW(L"kernel32.dll"));
        CBitmap missing;
        EXPECT_FALSE(missing.LoadBitmap(kTestBitmapId));
        EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    }
    CBitmap system;
    EXPECT_TRUE(system.LoadOEMBitmap(kSystemCheckBitmap));
}

TEST(GdiTest, PalettesHoldTheirEntries) {
    // Laid out like LOGPALETTE's header but with room for three entries, since LOGPALETTE itself
    // declares only one.
    struct {
        WORD version, count;
        PALETTEENTRY entries[3];
    } table{0x300, 3, {{255, 0, 0, 0}, {0, 254, 0, 0}, {1, 2, 3, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(&table)));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    PALETTEENTRY back[3] = {};
    EXPECT_EQ(palette.GetPaletteEntries(0, 3, back), 3u);
    EXPECT_EQ(back[1].peGreen, 254);
    EXPECT_EQ(back[2].peBlue, 3);
    // Starting at 1 with a count of 1 copies entry 1 into back[0].
    EXPECT_EQ(palette.GetPaletteEntries(1, 1, back), 1u);
    EXPECT_EQ(back[0].peGreen, 254);
    // RGB(2,2,2) is nearest to entry 2, (1,2,3).
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(2, 2, 2)), 2u);
    // A failed CreatePalette leaves the wrapper empty, so the count reads 0.
    EXPECT_FALSE(palette.CreatePalette(nullptr));
    EXPECT_EQ(palette.GetEntryCount(), 0);
}

TEST(GdiTest, RegionsCombineOffsetAndHitTest) {
    CRgn a, b, result;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
    struct Case {
        int mode;
        int type;
        RECT box;
        POINT in, out;
    };
    // AND keeps the overlap (5,5,10,10); OR is an L-shaped union boxed by (0,0,15,15); XOR drops
    // the overlap, so (7,7) falls outside; DIFF takes b away from a, removing (7,7) while the box
    // stays (0,0,10,10).
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.type) << c.mode;
        CRect box;
        EXPECT_EQ(result.GetRgnBox(&box), c.type) << c.mode;
        EXPECT_EQ(box, CRect(c.box)) << c.mode;
        EXPECT_TRUE(result.PtInRegion(c.in)) << c.mode;
        EXPECT_FALSE(result.PtInRegion(c.out)) << c.mode;
    }
    CRgn unmade;
    // unmade has no region handle, so combining into it fails with ERROR, as does a null source.
    EXPECT_EQ(unmade.CombineRgn(&a, &b, RGN_OR), ERROR);
    EXPECT_EQ(result.CombineRgn(nullptr, &b, RGN_OR), ERROR);

    EXPECT_EQ(result.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(result.EqualRgn(&a));
    // Offsetting by (3,−2) moves the box to (3,−2,13,8); right and bottom edges are exclusive, so
    // x = 13 is outside.
    EXPECT_EQ(result.OffsetRgn(CPoint(3, -2)), SIMPLEREGION);
    CRect box;
    result.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(3, -2, 13, 8));
    EXPECT_FALSE(result.PtInRegion(13, 0));  // right edge outside
    CRect probe(12, 7, 20, 20);
    // RectInRegion is true on any overlap; this probe shares only the pixel (12,7) with the
    // region.
    EXPECT_TRUE(result.RectInRegion(&probe));

    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 10));
    EXPECT_TRUE(ellipse.PtInRegion(10, 5));
    // The corner of the bounding box lies outside the ellipse.
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));

    const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    CRgn poly;
    ASSERT_TRUE(poly.CreatePolygonRgn(triangle, 3, ALTERNATE));
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    // (8,8) is beyond the hypotenuse, where x + y = 10.
    EXPECT_FALSE(poly.PtInRegion(8, 8));
    EXPECT_FALSE(poly.CreatePolygonRgn(nullptr, 3, ALTERNATE));

    // Region data round trip.
    int size = a.GetRegionData(nullptr, 0);
    ASSERT_GT(size, 0);
    std::vector<BYTE> data(size);
    ASSERT_EQ(a.GetRegionData(reinterpret_cast<RGNDATA*>(data.data()), size), size);
    CRgn copy;
    ASSERT_TRUE(copy.CreateFromData(nullptr, size, reinterpret_cast<RGNDATA*>(data.data())));
    EXPECT_TRUE(copy.EqualRgn(&a));
}

}  // namespace
