/*
 * Drives a colour picker child control, hosted in a popup parent, through each of its types and
 * checks what it draws, the hue, luminance, saturation and colour it takes from mouse and keys,
 * and the WM_COMMAND notices it sends. The fixture creates the parent in SetUp, and each test
 * calls Make, which sets the type and then creates the child. TearDown destroys the child before
 * its parent. Render calls DrawItem straight onto an in-memory DibCanvas, so pixels can be read
 * back without any painting cycle, while the snap test at the end calls static helpers with no
 * window at all.
 */
#include "uiframework/controls/ColorPickerCtrl.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/DrawManager.h"

namespace {

const UINT kPickerId = 77;

// Parent window that records each WM_COMMAND it gets and returns TRUE, so the tests can count and
// inspect the notices the picker sends.
class CPickerParent : public CWnd {
public:
    // Each entry holds the wParam (control id and notification code) and the sender's HWND, in the
    // order the notices arrived.
    std::vector<std::pair<WPARAM, HWND>> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(wParam, (HWND)lParam);
        return TRUE;
    }
};

class ColourPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override {
        picker.DestroyWindow();
        parent.DestroyWindow();
    }
    void Make(int type, int width, int height) {
        picker.SetType(type);
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, kPickerId));
    }
    // A full click at one point: the button-up message carries only the modifier keys, without
    // MK_LBUTTON.
    void Press(int x, int y, WPARAM keys = 0) {
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
        picker.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    }
    void Key(UINT vk) { picker.SendMessage(WM_KEYDOWN, vk, 0); }
    // The item rect covers the whole canvas, so the picker draws at the canvas's size whatever
    // size its window has.
    void Render(DibCanvas& canvas) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = picker.GetSafeHwnd();
        dis.hDC = canvas.dc.GetSafeHdc();
        dis.rcItem = CRect(0, 0, canvas.width, canvas.height);
        picker.DrawItem(&dis);
    }

    CPickerParent parent;
    CKvoPColorPickerCtrl picker;
};

// The 60-pixel-high preview splits at y = 30, with a one-pixel frame; both halves are checked
// inset by that pixel, and the frame corner must be the 3D dark-shadow system colour.
TEST_F(ColourPickerTest, ThePreviewShowsTheNewColourAboveTheStartingOneAndIgnoresInput) {
    Make(CKvoPColorPickerCtrl::PREVIEW, 40, 60);
    picker.SetColor(RGB(200, 10, 10));
    picker.SetStartingColor(RGB(10, 10, 200));
    DibCanvas canvas(40, 60);
    Render(canvas);
    EXPECT_EQ(canvas.CountOther(CRect(1, 1, 39, 30), RGB(200, 10, 10)), 0);
    EXPECT_EQ(canvas.CountOther(CRect(1, 30, 39, 59), RGB(10, 10, 200)), 0);
    EXPECT_EQ(canvas.At(0, 0), ::GetSysColor(COLOR_3DDKSHADOW));
    Press(20, 10);
    Key(VK_UP);
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(picker.GetColor(), RGB(200, 10, 10));
}

TEST_F(ColourPickerTest, TheLuminanceBarFollowsTheMouseAndTheArrowKeysWithinItsRange) {
    Make(CKvoPColorPickerCtrl::LUMINANCE, 40, 110);
    picker.SetHLS(0.0, 1.0, 1.0, FALSE);
    // With the bar 110 high, the cursor centre sits at y = 5 for luminance 1 and at y = 105 for
    // luminance 0, so the bar spans 100 pixels starting 5 below the top.
    EXPECT_EQ(picker.GetCursorRect().CenterPoint().y, 5) << "luminance 1 is at the top of the bar";
    picker.SetHLS(-1, 0.0, -1, FALSE);
    EXPECT_EQ(picker.GetCursorRect().CenterPoint().y, 105);
    // The cursor's horizontal centre sits 6 pixels right of the control's centre, 20 in a 40-wide
    // control.
    EXPECT_EQ(picker.GetCursorRect().CenterPoint().x, 20 + 6);

    Press(10, 30);  // 25 of the bar's 100 pixels below its top
    EXPECT_NEAR(picker.GetLuminance(), 0.75, 1e-9);
    EXPECT_EQ(picker.GetColor(), CKvoPDrawManager::HlsToRgb(0.0, 0.75, 1.0));
    ASSERT_EQ(parent.commands.size(), 1u);
    // A change notice carries the control id with code 0 in wParam and the picker's own HWND in
    // lParam.
    EXPECT_EQ(parent.commands[0], std::make_pair(MAKEWPARAM(kPickerId, 0), picker.GetSafeHwnd()));

    Key(VK_UP);
    // One arrow press steps luminance by 0.05, here from 0.75 to 0.80.
    EXPECT_NEAR(picker.GetLuminance(), 0.80, 1e-9);
    Press(10, 0);  // above the bar: clamped to its top
    EXPECT_NEAR(picker.GetLuminance(), 1.0, 1e-9);
    const size_t told = parent.commands.size();
    Key(VK_UP);
    EXPECT_EQ(parent.commands.size(), told) << "an unchanged value tells nobody";
    Key(VK_LEFT);
    EXPECT_EQ(parent.commands.size(), told) << "left and right mean nothing to the bar";
}

// In a 200 x 100 spectrum the drawn hue is x / 200 and the saturation is 1 - y / 99, while a click
// maps y = 25 to saturation 1 - 25 / 100 = 0.75.
TEST_F(ColourPickerTest, TheSpectrumPicksHueAcrossAndSaturationUpwards) {
    Make(CKvoPColorPickerCtrl::PICKER, 200, 100);
    DibCanvas canvas(200, 100);
    picker.SetHLS(0.5, 0.5, 0.0, FALSE);  // the marker far from the corner looked at
    Render(canvas);
    for (CPoint pt : {CPoint(3, 3), CPoint(100, 50), CPoint(180, 90)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), CKvoPDrawManager::HlsToRgb(pt.x / 200.0, 0.5, 1.0 - pt.y / 99.0))
            << "hue across, saturation rising upwards";

    Press(50, 25);
    EXPECT_NEAR(picker.GetHue(), 0.25, 1e-9);
    EXPECT_NEAR(picker.GetSaturation(), 0.75, 1e-9);
    EXPECT_EQ(picker.GetCursorRect().CenterPoint(), CPoint(50, 25));
    // With Ctrl held, only the vertical position counts: y = 75 gives saturation 0.25 and the hue
    // stays 0.25.
    Press(150, 75, MK_CONTROL);
    EXPECT_NEAR(picker.GetHue(), 0.25, 1e-9) << "Ctrl keeps the hue";
    EXPECT_NEAR(picker.GetSaturation(), 0.25, 1e-9);
    // With Shift held, only the horizontal position counts: x = 150 gives hue 0.75, even though y
    // = 0 would mean full saturation.
    Press(150, 0, MK_SHIFT);
    EXPECT_NEAR(picker.GetHue(), 0.75, 1e-9);
    EXPECT_NEAR(picker.GetSaturation(), 0.25, 1e-9) << "Shift keeps the saturation";

    struct Case {
        UINT key;
        double hue, sat;
    } cases[] = {{VK_RIGHT, 0.80, 0.25}, {VK_LEFT, 0.75, 0.25}, {VK_UP, 0.75, 0.30}, {VK_DOWN, 0.75, 0.25}};
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_NEAR(picker.GetHue(), c.hue, 1e-9);
        EXPECT_NEAR(picker.GetSaturation(), c.sat, 1e-9);
    }
    EXPECT_EQ(picker.GetColor(), CKvoPDrawManager::HlsToRgb(0.75, 0.5, 0.25));
    parent.commands.clear();
    // A double-click sends BN_DOUBLECLICKED in the high word of wParam.
    picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_FALSE(parent.commands.empty());
    EXPECT_EQ(parent.commands.back().first, MAKEWPARAM(kPickerId, BN_DOUBLECLICKED));
}

TEST_F(ColourPickerTest, ColourHexagonsMakeSixRingsAroundWhiteAndAClickTakesACellsColour) {
    Make(CKvoPColorPickerCtrl::HEX, 260, 260);
    const auto& cells = picker.GetCells();
    // One centre cell plus six rings holding 6, 12, 18, 24, 30 and 36 cells, 127 cells in all.
    ASSERT_EQ(cells.size(), 1u + 6 * (1 + 2 + 3 + 4 + 5 + 6));
    EXPECT_EQ(cells[0]->m_color, RGB(255, 255, 255));
    EXPECT_EQ(cells[0]->m_width, 260 / 13 + 1);
    EXPECT_EQ(CPoint(cells[0]->m_x, cells[0]->m_y), CPoint(130, 130));
    // The first cell of the outer ring lies to the right of the centre: hue 0, the darkest ring.
    const auto& outer = cells[1 + 6 * (1 + 2 + 3 + 4 + 5)];
    // Cell width is 260 / 13 + 1 = 21, so the outer ring's first cell sits 6 x 21 = 126 pixels
    // right of the centre, at x = 256.
    EXPECT_EQ(outer->m_x, 130 + 6 * cells[0]->m_width);
    EXPECT_EQ(outer->m_color,
              CKvoPColorPickerCtrl::SnapColor(CKvoPDrawManager::HlsToRgbDegrees(0, 1.0 / 7 + 0.1, 1.0), 16));

    picker.SetColor(RGB(1, 2, 3));
    int selected = 0;
    // Counts the cells whose colour equals the picker's colour; RGB(1, 2, 3) matches none.
    for (const auto& cell : cells) selected += cell->m_color == picker.GetColor();
    EXPECT_EQ(selected, 0) << "a colour of no cell selects none";

    Press(outer->m_x, outer->m_y);
    EXPECT_EQ(picker.GetColor(), outer->m_color);
    ASSERT_EQ(parent.commands.size(), 1u);
    Key(VK_UP);
    Key(VK_LEFT);
    EXPECT_EQ(parent.commands.size(), 1u) << "keys do nothing on hexagons";
    Press(2, 2);  // a corner outside every cell
    EXPECT_EQ(parent.commands.size(), 1u);
}

TEST_F(ColourPickerTest, GreyHexagonsRunFromWhiteThroughFifteenGreysToBlack) {
    Make(CKvoPColorPickerCtrl::HEX_GREYSCALE, 260, 40);
    const auto& cells = picker.GetCells();
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells.front()->m_color, RGB(255, 255, 255));
    EXPECT_EQ(cells.back()->m_color, RGB(0, 0, 0));
    // The small width is the smaller of 40 / 2 - 2 and 260 / 13, made even; big cells are twice it.
    EXPECT_EQ(cells.front()->m_width, 2 * 18);
    EXPECT_EQ(cells[1]->m_width, 18);
    // Greys step down by 15 from white: 240, 225, 210, 195, 180 and so on, each passed through
    // snapping.
    EXPECT_EQ(cells[1]->m_color, RGB(240, 240, 240));
    EXPECT_EQ(cells[4]->m_color, RGB(192, 192, 192)) << "195 snaps to 192";
    EXPECT_EQ(cells[5]->m_color, RGB(180, 180, 180));
    Press(cells.back()->m_x, cells.back()->m_y);
    EXPECT_EQ(picker.GetColor(), RGB(0, 0, 0));
}

TEST(ColourPickerSnap, ChannelsSnapToTheirMarksWithinTheTolerance) {
    struct Case {
        // Values within the tolerance of a mark move onto it; the marks seen here include 0, 16,
        // 128, 192 and 255. So 15 drops to 0 and 240 rises to 255, while 100 stays because no mark
        // is within 16. A tolerance of 0 leaves 5 alone, and with tolerance 7, 195 moves 3 to 192
        // while 180 stays.
        int value, tolerance, snapped;
    } cases[] = {{5, 0, 5},      {15, 16, 0},    {16, 16, 16},  {240, 16, 255}, {120, 16, 128},
                 {200, 16, 192}, {100, 16, 100}, {195, 7, 192}, {180, 7, 180}};
    for (const Case& c : cases)
        EXPECT_EQ(CKvoPColorPickerCtrl::SnapChannel(c.value, c.tolerance), c.snapped) << c.value << "/" << c.tolerance;
}

}  // namespace
