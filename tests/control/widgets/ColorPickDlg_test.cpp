// The three colour pickers of the English language module, driven by the clicks and keys
// that their mouse capture brings them; cells rendered through the pickers' own drawing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "control/base/UserPort.h"
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/widgets/ColorPickDlg.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/support/TestDocument.h"
#include "tests/control/widgets/EnglishDialogTest.h"

using namespace dialogdriver;

namespace {

using ColorPickTest = EnglishDialogTest;

// The picker's drawing of one owner-drawn control into a bitmap of the control's size.
struct Rendered {
    // Pixels are stored row by row from the top as COLORREF values, so At(x, y) reads index y *
    // width + x.
    std::vector<COLORREF> pixels;
    int width = 0;
    int height = 0;
    COLORREF At(int x, int y) const { return pixels[(size_t)(y * width + x)]; }
};

// Fills a DRAWITEMSTRUCT for the control and sends WM_DRAWITEM to the dialog. The dialog's own
// owner-draw code then paints into a memory bitmap of the control's client size, which is read
// back as 32-bit pixels.
Rendered Render(HWND dialog, int id) {
    Rendered r;
    HWND item = ::GetDlgItem(dialog, id);
    RECT rect{};
    ::GetClientRect(item, &rect);
    r.width = rect.right;
    r.height = rect.bottom;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, r.width, r.height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = (UINT)id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = item;
    dis.hDC = dc;
    dis.rcItem = rect;
    ::SendMessageW(dialog, WM_DRAWITEM, (WPARAM)id, (LPARAM)&dis);
    ::SelectObject(dc, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = r.width;
    info.bmiHeader.biHeight = -r.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> bgr((size_t)(r.width * r.height));
    ::GetDIBits(dc, bitmap, 0, (UINT)r.height, bgr.data(), &info, DIB_RGB_COLORS);
    // A 32-bit DIB pixel holds blue in its low byte and red in its third byte, the reverse of
    // COLORREF, so each pixel is repacked through RGB.
    for (DWORD p : bgr) r.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return r;
}

// The cells whose drawing shows the selected look (a white outer ring).
std::vector<int> MarkedCells(HWND dialog) {
    std::vector<int> marked;
    // Every cell's centre must show its palette colour. A white top-left pixel marks the cell as
    // selected; otherwise that pixel must be the light grey edge, so any other look fails the
    // test.
    for (int i = 0; i < COLOR_CELL_COUNT; ++i) {
        Rendered r = Render(dialog, IDC_COLOR_CELL_FIRST + i);
        const COLORREF inside = r.At(r.width / 2, r.height / 2);
        EXPECT_EQ(inside, ColorPaletteEntry(i)) << "cell " << i << " shows its palette colour";
        if (r.At(0, 0) == RGB(255, 255, 255))
            marked.push_back(i);
        else
            EXPECT_EQ(r.At(0, 0), RGB(192, 192, 192)) << "cell " << i << ": the light grey edge";
    }
    return marked;
}

// A click as the capture brings it: at a point of the dialog's client area.
void ClickAt(HWND dialog, POINT point) {
    ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// Maps the control's screen rectangle into the dialog's client coordinates, the space that
// ClickAt's messages use.
POINT CentreOf(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A picker of each kind, as its callers make it.
struct PickerKind {
    const char* name;
    std::function<std::unique_ptr<CColorPickerBase>()> make;
};

// The names serve only as labels for SCOPED_TRACE. Every case gets a fresh picker from make.
const PickerKind kPickers[] = {
    {"780", [] { return std::unique_ptr<CColorPickerBase>(new CColorPickDlg); }},
    {"781", [] { return std::unique_ptr<CColorPickerBase>(new CHatchPickDlg); }},
    {"782", [] { return std::unique_ptr<CColorPickerBase>(new CAutoColorPickDlg); }},
};

}  // namespace

// The cases pin down a 4 by 4 by 4 palette with levels 0, 85, 170 and 255, where the index is 16
// times the red level plus 4 times the green plus the blue. Example: 39 = 16 * 2 + 4 * 1 + 3,
// giving red 170, green 85 and blue 255.
TEST(ColorPalette, RedChangesSlowestAndBlueFastest) {
    const struct {
        int index;
        COLORREF colour;
    } cases[] = {
        {0, RGB(0, 0, 0)},   {1, RGB(0, 0, 85)},      {4, RGB(0, 85, 0)},
        {16, RGB(85, 0, 0)}, {39, RGB(170, 85, 255)}, {63, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorPaletteEntry(c.index), c.colour) << c.index;
}

TEST_F(ColorPickTest, OnlyTheCellOfThePresetColourIsMarked) {
    // Only an exact palette colour marks a cell. RGB(170, 85, 255) is entry 39, grey 100 matches
    // no level, and kPickAutoColor is a code rather than a colour.
    const struct {
        DWORD preset;
        std::vector<int> marked;
    } presets[] = {
        {RGB(170, 85, 255), {39}},
        {RGB(100, 100, 100), {}},
        {kPickAutoColor, {}},
    };
    for (const auto& kind : kPickers) {
        for (const auto& p : presets) {
            SCOPED_TRACE(kind.name);
            SCOPED_TRACE(p.preset);
            auto picker = kind.make();
            picker->m_color = p.preset;
            std::vector<int> marked;
            RunDialog(*picker, [&](HWND d) {
                marked = MarkedCells(d);
                PostKey(d, VK_ESCAPE);
            });
            EXPECT_EQ(marked, p.marked);
        }
    }
}

TEST_F(ColorPickTest, ACellChoosesAndEverythingElseCancels) {
    enum Action { kCell39, kGap, kOutside, kEscape, kEnter, kArrow, kLetter, kCaptureLost };
    const struct {
        const char* name;
        Action action;
        INT_PTR result;
    } cases[] = {
        {"a cell", kCell39, IDOK},
        {"the gap between two cells", kGap, IDCANCEL},
        {"outside the picker", kOutside, IDCANCEL},
        {"Escape", kEscape, IDCANCEL},
        {"Enter", kEnter, IDCANCEL},
        {"an arrow key", kArrow, IDCANCEL},
        {"a letter", kLetter, IDCANCEL},
        {"another window takes the mouse", kCaptureLost, IDCANCEL},
    };
    for (const auto& kind : kPickers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(kind.name);
            SCOPED_TRACE(c.name);
            auto picker = kind.make();
            // RGB(1, 2, 3) is no palette entry, so m_color changes only if a cell is really
            // chosen, and then to entry 39's colour.
            picker->m_color = RGB(1, 2, 3);
            bool captured = false;
            HWND thief = nullptr;
            const INT_PTR result = RunDialog(*picker, [&](HWND d) {
                // Recorded before the action runs, to show that the picker took the mouse capture
                // as it opened.
                captured = ::GetCapture() == d;
                switch (c.action) {
                case kCell39: ClickAt(d, CentreOf(d, IDC_COLOR_CELL_FIRST + 39)); break;
                case kGap: {
                    RECT first{}, second{};
                    ::GetWindowRect(::GetDlgItem(d, IDC_COLOR_CELL_FIRST), &first);
                    ::GetWindowRect(::GetDlgItem(d, IDC_COLOR_CELL_FIRST + 1), &second);
                    ASSERT_LT(first.right, second.left) << "the cells have a gap";
                    // The midpoint between the first two cells, found in screen coordinates and
                    // then turned into dialog client coordinates like every other click.
                    POINT p{(first.right + second.left) / 2, (first.top + first.bottom) / 2};
                    ::ScreenToClient(d, &p);
                    ClickAt(d, p);
                    break;
                }
                // (-20, -20) lies left of and above the dialog's client area.
                case kOutside: ClickAt(d, {-20, -20}); break;
                case kEscape: PostKey(d, VK_ESCAPE); break;
                case kEnter: PostKey(d, VK_RETURN); break;
                case kArrow: PostKey(d, VK_RIGHT); break;
                case kLetter: PostKey(d, 'A'); break;
                // Another window taking the capture must end the picker as a cancel. That window
                // is destroyed only after RunDialog returns.
                case kCaptureLost:
                    thief = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                              nullptr);
                    ::SetCapture(thief);
                    break;
                }
            });
            if (thief) ::DestroyWindow(thief);
            EXPECT_TRUE(captured) << "the picker holds the mouse while it is open";
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(picker->m_color, c.result == IDOK ? (DWORD)RGB(170, 85, 255) : (DWORD)RGB(1, 2, 3));
            // Every outcome, chosen or cancelled, must leave no window holding the capture.
            EXPECT_EQ(::GetCapture(), nullptr) << "the picker let the mouse go";
        }
    }
}

TEST_F(ColorPickTest, TheFillStylePickerChoosesAStyleOrAColour) {
    const struct {
        int button;
        int style;
    } buttons[] = {
        {IDC_HATCH_FIRST, 1000},  {IDC_HATCH_FIRST + 1, 1001}, {IDC_HATCH_FIRST + 2, 0}, {IDC_HATCH_FIRST + 3, 1},
        {IDC_HATCH_FIRST + 4, 4}, {IDC_HATCH_FIRST + 5, 2},    {IDC_HATCH_FIRST + 6, 3}, {IDC_HATCH_FIRST + 7, 5},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        CHatchPickDlg picker;
        picker.m_color = RGB(0, 0, 255);
        picker.m_fillStyle = 1001;
        EXPECT_EQ(RunDialog(picker, [&](HWND d) { ClickAt(d, CentreOf(d, b.button)); }), IDOK);
        EXPECT_EQ(picker.m_fillStyle, b.style);
        EXPECT_EQ(picker.m_color, (DWORD)RGB(0, 0, 255)) << "the colour stays as preset";
    }
    CHatchPickDlg picker;
    picker.m_fillStyle = 4;
    EXPECT_EQ(RunDialog(picker, [&](HWND d) { ClickAt(d, CentreOf(d, IDC_COLOR_CELL_FIRST + 63)); }), IDOK);
    EXPECT_EQ(picker.m_color, (DWORD)RGB(255, 255, 255));
    EXPECT_EQ(picker.m_fillStyle, 4) << "the style stays as preset";
}

TEST_F(ColorPickTest, TheSelectedFillStyleIsDrawnPressedInTheChosenColour) {
    CHatchPickDlg picker;
    picker.m_color = RGB(255, 0, 0);
    picker.m_fillStyle = 1001;
    Rendered solid, none;
    RunDialog(picker, [&](HWND d) {
        solid = Render(d, IDC_HATCH_FIRST + 1);
        none = Render(d, IDC_HATCH_FIRST);
        PostKey(d, VK_ESCAPE);
    });
    // With preset style 1001, the second button is drawn selected and sunken, with black at its
    // top-left. The first button stays raised, with white there.
    EXPECT_EQ(solid.At(0, 0), RGB(0, 0, 0)) << "sunken: black at the top left";
    EXPECT_EQ(none.At(0, 0), RGB(255, 255, 255)) << "raised: white at the top left";
    EXPECT_EQ(solid.At(solid.width / 2, solid.height / 2), RGB(255, 0, 0)) << "filled in the colour";
    EXPECT_EQ(solid.At(4, solid.height / 2), RGB(0, 0, 0)) << "a black frame 4 pixels in";
    // The unselected button's middle must show the face colour that this test expects.
    EXPECT_EQ(none.At(none.width / 2, none.height / 2), RGB(187, 208, 238)) << "no fill: the face shows";
}

TEST_F(ColorPickTest, AnAutomaticColourShowsAsTheDocumentsColour) {
    CTestDocument document;
    // The picker must paint the second automatic colour given to the document for the automatic
    // fill code.
    document.SetAutoColours(RGB(0, 0, 0), RGB(0, 128, 255));
    CHatchPickDlg picker;
    picker.m_color = 0x80000002;  // the automatic fill colour
    picker.m_fillStyle = 1001;
    picker.m_pDocument = &document;
    Rendered solid;
    std::vector<int> marked;
    RunDialog(picker, [&](HWND d) {
        solid = Render(d, IDC_HATCH_FIRST + 1);
        marked = MarkedCells(d);
        PostKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(solid.At(solid.width / 2, solid.height / 2), RGB(0, 128, 255));
    EXPECT_TRUE(marked.empty()) << "a colour code marks no cell";
}

TEST_F(ColorPickTest, AutoAndNoneChooseTheirCodes) {
    // The auto picker's two buttons write their codes into m_color in place of the preset blue.
    const struct {
        int button;
        DWORD code;
    } cases[] = {{IDC_COLOR_AUTO, 0x80000004}, {IDC_COLOR_NONE, 0x80000003}};
    for (const auto& c : cases) {
        CAutoColorPickDlg picker;
        picker.m_color = RGB(0, 0, 255);
        EXPECT_EQ(RunDialog(picker, [&](HWND d) { ClickAt(d, CentreOf(d, c.button)); }), IDOK);
        EXPECT_EQ(picker.m_color, c.code);
    }
}

// Setting m_x and m_y to 120 and 70 puts the window's top-left corner there. Left at their
// defaults, they centre the window on the work area to within 2 pixels.
TEST_F(ColorPickTest, ThePickerOpensWhereTheCallerSaysOrCentred) {
    for (const auto& kind : kPickers) {
        SCOPED_TRACE(kind.name);
        auto picker = kind.make();
        picker->m_x = 120;
        picker->m_y = 70;
        RECT window{}, client{};
        RunDialog(*picker, [&](HWND d) {
            ::GetWindowRect(d, &window);
            ::GetClientRect(d, &client);
            PostKey(d, VK_ESCAPE);
        });
        EXPECT_EQ(window.left, 120);
        EXPECT_EQ(window.top, 70);
        EXPECT_GT(client.right, 300) << "the template's size";

        auto centred = kind.make();
        RECT work{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RunDialog(*centred, [&](HWND d) {
            ::GetWindowRect(d, &window);
            PostKey(d, VK_ESCAPE);
        });
        EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2) << "(0, 0) centres it";
        EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);
    }
}

// This test moves the real cursor and injects a press and release through SendInput, so the click
// arrives by way of the picker's capture. The off-cell case clicks at screen point (5, 5), well
// away from a picker opened at (300, 300).
TEST_F(ColorPickTest, APersonsClickOnACellOrBesideThePicker) {
    const struct {
        const char* name;
        bool onCell;
        INT_PTR result;
    } cases[] = {{"on cell 39", true, IDOK}, {"far beside the picker", false, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CColorPickDlg picker;
        picker.m_color = RGB(1, 2, 3);
        picker.m_x = 300;
        picker.m_y = 300;
        const INT_PTR result = RunDialog(picker, [&](HWND d) {
            POINT at{5, 5};
            if (c.onCell) {
                // The cell centre is turned into screen coordinates, since SetCursorPos takes
                // screen points.
                at = CentreOf(d, IDC_COLOR_CELL_FIRST + 39);
                ::ClientToScreen(d, &at);
            }
            ::SetCursorPos(at.x, at.y);
            INPUT clicks[2] = {};
            clicks[0].type = clicks[1].type = INPUT_MOUSE;
            clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            ::SendInput(2, clicks, sizeof(INPUT));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(picker.m_color, c.onCell ? (DWORD)RGB(170, 85, 255) : (DWORD)RGB(1, 2, 3));
    }
}

TEST_F(ColorPickTest, TheControlsDialogsOpenTheShellsPickers) {
    RECT at{};
    bool autoPicker = false;
    // The hook runs on each dialog as it opens, so it can record the dialog's place and type and
    // then click a cell.
    AfxSetDialogHook([&](CDialog& d) {
        ::GetWindowRect(d.GetSafeHwnd(), &at);
        autoPicker = dynamic_cast<CAutoColorPickDlg*>(&d) != nullptr;
        ClickAt(d.GetSafeHwnd(), CentreOf(d.GetSafeHwnd(), IDC_COLOR_CELL_FIRST + 39));
    });
    COLORREF pen = 0;
    // PickColourAt takes the point where the picker opens. The hook confirms the picker lands at
    // (210, 140) and is a plain picker without Auto or None.
    EXPECT_TRUE(GetUserPort().PickColourAt({210, 140}, RGB(0, 0, 0), pen));
    EXPECT_EQ(pen, RGB(170, 85, 255));
    EXPECT_FALSE(autoPicker);
    EXPECT_EQ(at.left, 210) << "the pen picker opens where the pen bar says";
    EXPECT_EQ(at.top, 140);

    AfxSetDialogHook([&](CDialog& d) {
        autoPicker = dynamic_cast<CAutoColorPickDlg*>(&d) != nullptr;
        ClickAt(d.GetSafeHwnd(), CentreOf(d.GetSafeHwnd(), IDC_COLOR_NONE));
    });
    DWORD shadow = 0;
    // The shadow command opens the auto picker, and clicking None returns 0x80000003 as the shadow
    // colour.
    EXPECT_TRUE(GetUserPort().PickColour(ID_OBJECT_SHADOW, RGB(1, 1, 1), shadow));
    EXPECT_TRUE(autoPicker) << "the shadow colour offers Auto and None";
    EXPECT_EQ(shadow, 0x80000003u);

    // An Escape from the hook cancels the picker, and PickColourAt then returns false.
    AfxSetDialogHook([&](CDialog& d) { PostKey(d.GetSafeHwnd(), VK_ESCAPE); });
    EXPECT_FALSE(GetUserPort().PickColourAt({210, 140}, RGB(0, 0, 0), pen)) << "cancelled";
}
