// The control's window buttons drawn through their owner-draw handling into a bitmap.
#include <gtest/gtest.h>
#include "control/widgets/DrawExtButton.h"
#include "tests/control/shell/TestCanvas.h"
#include "uiframework/looks/GlobalData.h"

namespace {

template <class Button>
class Testable : public Button {
public:
    // this-> is needed because m_bChecked belongs to the template's dependent base Button and
    // unqualified lookup would not find it.
    void Check(BOOL on) { this->m_bChecked = on; }
};

// Draws the button into a 40 x 30 bitmap first filled with red.
class Drawn : public CTestCanvas {
public:
    template <class Button>
    explicit Drawn(Button& button, UINT state = 0) : CTestCanvas(40, 30, RGB(255, 0, 0)) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_BUTTON;
        draw.hwndItem = button.GetSafeHwnd();
        draw.hDC = dc();
        draw.rcItem = RECT{0, 0, 40, 30};
        // With the default of 0 no ODS_ flags are set: not selected, not focused, not disabled.
        draw.itemState = state;
        draw.itemAction = ODA_DRAWENTIRE;
        button.DrawItem(&draw);
    }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh popup parent, and TearDown destroys it even after a failed
        // assertion.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
};

}  // namespace

// Only the corners are read: top-left (0, 0) and bottom-right (39, 29) of the 40 x 30 item, where
// a 3D border puts its light and its shadow.
TEST_F(ButtonTest, BordersByState) {
    Testable<CDrawExtButton> button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 40, 30), &m_parent, 10));
    const COLORREF shadow = kvoGlobalData.m_clrBtnDkShadow, light = kvoGlobalData.m_clrBtnHilite;
    {
        Drawn raised(button);
        EXPECT_EQ(raised.At(0, 0), light) << "raised: light at the top left";
        EXPECT_EQ(raised.At(39, 29), shadow);
    }
    button.Check(TRUE);
    {
        Drawn pressed(button);
        EXPECT_EQ(pressed.At(0, 0), shadow) << "checked: always pressed";
        EXPECT_EQ(pressed.At(39, 29), light);
    }
    button.Check(FALSE);
    // The check was cleared just before, so only the flat style decides the next two drawings.
    button.m_nFlatStyle = CKvoPButton::BORDER_FLAT;
    {
        Drawn flat(button);
        // The test only requires that the corner holds neither border colour, whatever fill the
        // flat button uses.
        EXPECT_NE(flat.At(0, 0), light) << "flat and not under the mouse: no border";
        EXPECT_NE(flat.At(0, 0), shadow);
    }
    {
        // The button is still flat here, so ODS_SELECTED alone must bring the pressed border back,
        // with the shadow at the top left.
        Drawn selected(button, ODS_SELECTED);
        EXPECT_EQ(selected.At(0, 0), shadow);
    }
    button.DestroyWindow();
}

TEST_F(ButtonTest, PenColourButtonShowsItsSwatchUnderThePicture) {
    CDrawExtButtonPenColor button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 40, 30), &m_parent, 11));
    button.SetColor(RGB(0, 128, 0));
    EXPECT_EQ(button.GetColor(), RGB(0, 128, 0));
    Drawn drawn(button);
    // Row 25 lies five rows above the bottom edge of the 30-row item, inside the swatch strip; row
    // 10 is in the picture above it.
    EXPECT_EQ(drawn.At(20, 25), RGB(0, 128, 0)) << "the strip above the bottom edge";
    EXPECT_NE(drawn.At(20, 10), RGB(0, 128, 0));
    button.DestroyWindow();
}
