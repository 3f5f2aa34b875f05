// The control's look on bars and tab strips, painted into a bitmap and read by pixels.
#include <gtest/gtest.h>
#include "control/shell/DrawExtVisualManager.h"
#include "platform/Dc.h"
#include "uiframework/ControlBar.h"

namespace {

// A 32-bit bitmap of the given size, painted by the look and read back.
class LookPicture {
public:
    LookPicture(int width, int height) : m_width(width), m_height(height) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so y 0 is the top row, as the tests below
        // read it.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        // The previous object is kept so the destructor can select it back before deleting the
        // bitmap.
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~LookPicture() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // The look paints through this CDC wrapper of the same memory DC that At reads with GetPixel,
    // so a pixel read reflects what was just painted.
    CDC* Dc() { return AfxDCFromHandle(m_dc); }
    COLORREF At(int x, int y) { return ::GetPixel(m_dc, x, y); }
    CRect Rect() const { return CRect(0, 0, m_width, m_height); }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

constexpr COLORREF kDark = RGB(187, 208, 238);
constexpr COLORREF kLight = RGB(234, 239, 245);

// The gradient reaches its finish colour only in its last of 64 bands, which a short strip
// may skip: a channel may lie two steps short.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected) {
    // The shifts pick the red, green and blue bytes of the COLORREF. For example, RGB(185, 208,
    // 238) is near kDark, since red is two steps off, but RGB(184, 208, 238) is not.
    for (int shift : {0, 8, 16}) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (a - e > 2 || e - a > 2)
            return ::testing::AssertionFailure() << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test installs this class as the default and has GetInstance build it; TearDown
        // clears the default and destroys the instance, so every test gets a fresh manager.
        CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawExtVisualManager));
        m_look = CKvoPVisualManager::GetInstance();
        ASSERT_TRUE(m_look->IsKindOf(RUNTIME_CLASS(CDrawExtVisualManager)));
    }
    void TearDown() override {
        CKvoPVisualManager::SetDefaultManager(nullptr);
        CKvoPVisualManager::DestroyInstance();
    }
    CKvoPVisualManager* m_look = nullptr;
};

}  // namespace

TEST_F(LookTest, ToolbarsAreLightInTheirFirstQuarterAndDarkAtTheFarEdge) {
    LookPicture horizontal(120, 40);
    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    toolbar.dwStyle = CBRS_ALIGN_TOP;
    m_look->OnFillBarBackground(horizontal.Dc(), toolbar, horizontal.Rect(), CRect());
    // In a bar 40 high, rows 0 to 9 form the top quarter, so they must be exactly light. The
    // bottom row is checked only as near dark.
    for (int y : {0, 5, 9}) EXPECT_EQ(horizontal.At(60, y), kLight) << "top quarter, row " << y;
    EXPECT_TRUE(Near(horizontal.At(60, 39), kDark)) << "bottom row";

    LookPicture vertical(40, 120);
    toolbar.dwStyle = CBRS_ALIGN_LEFT;
    m_look->OnFillBarBackground(vertical.Dc(), toolbar, vertical.Rect(), CRect());
    // A left-aligned bar runs the other way, from dark in its left quarter to near light at its
    // right column.
    for (int x : {0, 5, 9}) EXPECT_EQ(vertical.At(x, 60), kDark) << "left quarter, column " << x;
    EXPECT_TRUE(Near(vertical.At(39, 60), kLight)) << "right column";
}

TEST_F(LookTest, MenuBarsRunFromDarkOverAScreenWidth) {
    LookPicture menu(200, 20);
    KvoBarFacts bar;
    bar.kind = KvoBarFacts::MenuBar;
    bar.dwStyle = CBRS_ALIGN_TOP;
    m_look->OnFillBarBackground(menu.Dc(), bar, menu.Rect(), CRect());
    // The colour changes along x only. At x 199 it must not yet be light, because the full run
    // spans a screen width, not the 200-pixel bar.
    EXPECT_EQ(menu.At(0, 10), kDark);
    EXPECT_EQ(menu.At(0, 0), menu.At(0, 19)) << "one colour down each column";
    EXPECT_NE(menu.At(199, 10), kLight) << "the light end lies a screen width away";
}

TEST_F(LookTest, TabStripsAreLightNextToThePages) {
    LookPicture strip(100, 30);
    KvoTabFacts tabs;
    tabs.bTabsOnTop = TRUE;
    // With tabs on top, the pages lie below the strip, so the bottom row is light; with tabs
    // below, the colours swap.
    m_look->OnEraseTabsAreaOf(strip.Dc(), strip.Rect(), tabs);
    EXPECT_TRUE(Near(strip.At(50, 0), kDark));
    EXPECT_TRUE(Near(strip.At(50, 29), kLight));
    tabs.bTabsOnTop = FALSE;
    m_look->OnEraseTabsAreaOf(strip.Dc(), strip.Rect(), tabs);
    EXPECT_TRUE(Near(strip.At(50, 0), kLight));
    EXPECT_TRUE(Near(strip.At(50, 29), kDark));
}
