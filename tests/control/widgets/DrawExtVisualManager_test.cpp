// The control's look on bars and tab strips, painted into a bitmap and read by pixels.
#include <gtest/gtest.h>
#include "control/widgets/DrawExtVisualManager.h"
#include "tests/control/shell/TestCanvas.h"
#include "platform/Dc.h"
#include "uiframework/frames/ControlBar.h"

namespace {

// Same dark colour as the dialog gradient's top.
constexpr COLORREF kManagerDark = RGB(187, 208, 238);
// Same light colour as the dialog gradient's bottom.
constexpr COLORREF kLight = RGB(234, 239, 245);

// The gradient reaches its finish colour only in its last of 64 bands, which a short strip
// may skip: a channel may lie two steps short.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected) {
    // In a COLORREF, red, green and blue sit at bits 0, 8 and 16, and each channel may differ by
    // at most 2.
    for (int shift : {0, 8, 16}) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (a - e > 2 || e - a > 2) return ::testing::AssertionFailure() << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default manager is set first, so GetInstance builds the control's manager; the
        // IsKindOf check stops the test if it got some other look.
        CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawExtVisualManager));
        m_look = CKvoPVisualManager::GetInstance();
        ASSERT_TRUE(m_look->IsKindOf(RUNTIME_CLASS(CDrawExtVisualManager)));
    }
    void TearDown() override {
        // The default is cleared and the instance destroyed, so the next test starts without this
        // look.
        CKvoPVisualManager::SetDefaultManager(nullptr);
        CKvoPVisualManager::DestroyInstance();
    }
    CKvoPVisualManager* m_look = nullptr;
};

}  // namespace

// A horizontal toolbar 40 rows high stays flat light through its first quarter (rows 0–9) and
// reaches dark only near its bottom; a vertical one, 40 columns wide, swaps the colours, so the
// flat quarter on the left is dark and the far column is light.
TEST_F(LookTest, ToolbarsAreLightInTheirFirstQuarterAndDarkAtTheFarEdge) {
    CTestCanvas horizontal(120, 40);
    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    toolbar.dwStyle = CBRS_ALIGN_TOP;
    // An empty update rectangle is passed as the last argument.
    m_look->OnFillBarBackground(horizontal.Dc(), toolbar, horizontal.Rect(), CRect());
    for (int y : {0, 5, 9}) EXPECT_EQ(horizontal.At(60, y), kLight) << "top quarter, row " << y;
    EXPECT_TRUE(Near(horizontal.At(60, 39), kManagerDark)) << "bottom row";

    CTestCanvas vertical(40, 120);
    toolbar.dwStyle = CBRS_ALIGN_LEFT;
    m_look->OnFillBarBackground(vertical.Dc(), toolbar, vertical.Rect(), CRect());
    for (int x : {0, 5, 9}) EXPECT_EQ(vertical.At(x, 60), kManagerDark) << "left quarter, column " << x;
    EXPECT_TRUE(Near(vertical.At(39, 60), kLight)) << "right column";
}

// The 200-pixel bar starts dark at its left edge, keeps one colour down each column and is still
// not light at x = 199, because its gradient spans a screen width.
TEST_F(LookTest, MenuBarsRunFromDarkOverAScreenWidth) {
    CTestCanvas menu(200, 20);
    KvoBarFacts bar;
    bar.kind = KvoBarFacts::MenuBar;
    bar.dwStyle = CBRS_ALIGN_TOP;
    m_look->OnFillBarBackground(menu.Dc(), bar, menu.Rect(), CRect());
    EXPECT_EQ(menu.At(0, 10), kManagerDark);
    EXPECT_EQ(menu.At(0, 0), menu.At(0, 19)) << "one colour down each column";
    EXPECT_NE(menu.At(199, 10), kLight) << "the light end lies a screen width away";
}

TEST_F(LookTest, TabStripsAreLightNextToThePages) {
    CTestCanvas strip(100, 30);
    KvoTabFacts tabs;
    tabs.bTabsOnTop = TRUE;
    // With tabs on top the pages lie below, so the bottom row (29) is light and row 0 dark; tabs
    // below swap the ends.
    m_look->OnEraseTabsAreaOf(strip.Dc(), strip.Rect(), tabs);
    EXPECT_TRUE(Near(strip.At(50, 0), kManagerDark));
    EXPECT_TRUE(Near(strip.At(50, 29), kLight));
    tabs.bTabsOnTop = FALSE;
    m_look->OnEraseTabsAreaOf(strip.Dc(), strip.Rect(), tabs);
    EXPECT_TRUE(Near(strip.At(50, 0), kLight));
    EXPECT_TRUE(Near(strip.At(50, 29), kManagerDark));
}
