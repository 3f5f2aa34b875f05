/*
 * Tests for the owner-drawn push button and menu button. Each test builds real child windows under
 * a hidden popup parent. It then paints through `DrawItem` into a `DibCanvas` and reads single
 * pixels, or drives the buttons with synchronous mouse, key and timer messages. The parent records
 * every `WM_COMMAND` it gets, so the tests can count clicks. `ColourOverride` swaps the shared
 * button colours in `kvoGlobalData` for the length of a test so each painted edge has its own
 * colour. Menu tracking and the visual manager are swapped for test versions through the hook and
 * singleton that the library exposes.
 */
#include "uiframework/controls/Button.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// Every colour differs from the others, so a pixel read back names the single colour that painted
// it. `kKey` goes only into the top-left pixel of each `MakeImage` bitmap; the tests expect that
// pixel to be left out when the image is drawn.
const COLORREF kFace = RGB(100, 110, 120), kHilite = RGB(250, 240, 230), kDkShadow = RGB(10, 20, 30),
               kLight = RGB(200, 190, 180), kShadow = RGB(60, 70, 80), kText = RGB(0, 0, 200), kGray = RGB(130, 0, 130),
               kImg = RGB(0, 180, 0), kImgHot = RGB(180, 0, 0), kKey = RGB(192, 192, 192);
// Size of every test button and canvas. With the 3D border the content rectangle is (2,2)-(58,22),
// 56 by 20, which the image positions below are derived from.
const int W = 60, H = 24;

// Distinct system colours for the duration of a test, so every edge can be told apart.
struct ColourOverride {
    // Originals saved by the constructor and written back by the destructor.
    COLORREF face, hilite, dk, light, shadow, text, gray;
    // Saves each value before overwriting it. Swapping the two steps would leave the test colours
    // in place after the test.
    ColourOverride() {
        auto& g = kvoGlobalData;
        face = g.m_clrBtnFace;
        hilite = g.m_clrBtnHilite;
        dk = g.m_clrBtnDkShadow;
        light = g.m_clrBtnLight;
        shadow = g.m_clrBtnShadow;
        text = g.m_clrBtnText;
        gray = g.m_clrGrayedText;
        g.m_clrBtnFace = kFace;
        g.m_clrBtnHilite = kHilite;
        g.m_clrBtnDkShadow = kDkShadow;
        g.m_clrBtnLight = kLight;
        g.m_clrBtnShadow = kShadow;
        g.m_clrBtnText = kText;
        g.m_clrGrayedText = kGray;
    }
    // Runs even when an `ASSERT_*` returns early from the test, so later tests see the original
    // colours again.
    ~ColourOverride() {
        auto& g = kvoGlobalData;
        g.m_clrBtnFace = face;
        g.m_clrBtnHilite = hilite;
        g.m_clrBtnDkShadow = dk;
        g.m_clrBtnLight = light;
        g.m_clrBtnShadow = shadow;
        g.m_clrBtnText = text;
        g.m_clrGrayedText = gray;
    }
};

// A button that paints itself into a DC in the given owner-draw state.
template <class Button>
class CPaintedButton : public Button {
public:
    // Builds the same `DRAWITEMSTRUCT` that `WM_DRAWITEM` would carry and calls `DrawItem`
    // directly. Painting therefore needs no visible window. `rcItem` is always (0,0,W,H), whatever
    // the window's position, so pixel coordinates on the canvas are button-relative.
    void Paint(CDC& dc, UINT state) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = this->m_hWnd;
        dis.hDC = dc.m_hDC;
        dis.rcItem = CRect(0, 0, W, H);
        // `state` takes `ODS_*` flags such as `ODS_SELECTED`, `ODS_DISABLED` and `ODS_FOCUS`.
        dis.itemState = state;
        this->DrawItem(&dis);
    }
};

class CTestButton : public CPaintedButton<CKvoPButton> {
public:
    // Sets the hot state directly, so borders and images can be tested without real mouse
    // tracking.
    void SetHot(BOOL b) { m_bHighlighted = b; }
    void SetChecked(BOOL b) { m_bChecked = b; }
};

class CParent : public CWnd {
public:
    // Each `WM_COMMAND` the parent receives, stored as (`wParam`, sending window).
    std::vector<std::pair<WPARAM, HWND>> commands;
    // Returns `TRUE` so the command is treated as handled and goes no further.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(wParam, (HWND)lParam);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // `KvoDrawOwnerButton` sees every `WM_DRAWITEM` first; only the ones it does not handle
        // reach the default window procedure.
        if (message == WM_DRAWITEM && KvoDrawOwnerButton((LPDRAWITEMSTRUCT)lParam)) return TRUE;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Turns off the themed look before anything is created, so painting goes through the button's own
// border code. The parent is a 300 by 200 `WS_POPUP` without `WS_VISIBLE`, so it stays hidden
// unless a test shows it.
struct ButtonFixture {
    CParent parent;
    ButtonFixture() {
        CKvoPButton::EnableWinXPTheme(FALSE);
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    }
    BOOL Make(CTestButton& b, LPCWSTR text, DWORD style = BS_PUSHBUTTON, UINT id = 100, int x = 0) {
        // Places the button at (x,0) with size W by H in parent client coordinates. The default id
        // 100 is what the click tests expect in `wParam`.
        return b.Create(text, WS_CHILD | WS_VISIBLE | style, CRect(x, 0, x + W, H), &parent, id);
    }
};

// Returns an 8 by 6 bitmap compatible with the screen.
HBITMAP MakeImage(COLORREF colour) {
    // 8 x 6 in the given colour with its top-left pixel in the transparent key.
    CClientDC screen(nullptr);
    HBITMAP hbmp = ::CreateCompatibleBitmap(screen.m_hDC, 8, 6);
    HDC hdc = ::CreateCompatibleDC(screen.m_hDC);
    // The bitmap is selected back out before the memory DC is deleted, so it can be selected into
    // another DC later.
    HGDIOBJ old = ::SelectObject(hdc, hbmp);
    CDC* dc = CDC::FromHandle(hdc);
    dc->FillSolidRect(CRect(0, 0, 8, 6), colour);
    ::SetPixelV(hdc, 0, 0, kKey);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return hbmp;
}

int Count(const DibCanvas& canvas, const CRect& r, COLORREF c) {
    // Counts pixels of exactly colour `c` inside `r` as the area minus the pixels of any other
    // colour. For an 8 by 6 image whose key pixel is left out this gives 48 - 1 = 47.
    return r.Width() * r.Height() - canvas.CountOther(r, c);
}

void SendToButton(CWnd& w, UINT msg, int x, int y, WPARAM keys) {
    // Sent synchronously, so the button's state can be checked on the next line. A negative x such
    // as -20 is packed into the low word of `lParam` and stands for a point left of the button.
    w.SendMessage(msg, keys, MAKELPARAM(x, y));
}

}  // namespace

// `m_nAlignStyle` per the cases: 0 for `BS_LEFT`, 1 for `BS_RIGHT` and 2 for centred. Push buttons
// get 2 even when created with `BS_LEFT`.
TEST(Button, CreatedAsOwnerDrawnWithStyleTakenFromTheWindow) {
    ButtonFixture f;
    struct Case {
        DWORD style;
        BOOL check, radio, autoCheck;
        int align;
    } cases[] = {
        {BS_PUSHBUTTON | BS_LEFT, FALSE, FALSE, FALSE, 2},  // push buttons keep centre alignment
        {BS_DEFPUSHBUTTON, FALSE, FALSE, FALSE, 2},        {BS_AUTOCHECKBOX | BS_LEFT, TRUE, FALSE, TRUE, 0},
        {BS_CHECKBOX | BS_RIGHT, TRUE, FALSE, FALSE, 1},   {BS_AUTORADIOBUTTON | BS_CENTER, FALSE, TRUE, TRUE, 2},
    };
    for (const auto& c : cases) {
        CTestButton b;
        ASSERT_TRUE(f.Make(b, L"x", c.style));
        EXPECT_EQ(b.IsCheckBox(), c.check) << c.style;
        EXPECT_EQ(b.IsRadioButton(), c.radio) << c.style;
        EXPECT_EQ(b.IsAutoCheck(), c.autoCheck) << c.style;
        EXPECT_EQ(b.m_nAlignStyle, c.align) << c.style;
        // The low four bits hold the button type. After creation they read `BS_OWNERDRAW`, while
        // the check, radio and auto flags above still reflect the style that was asked for.
        EXPECT_EQ(b.GetStyle() & 0x0F, (DWORD)BS_OWNERDRAW) << c.style;
    }
}

// Reads the outer frame at (0,0) and (W-1,H-1), the inner frame at (1,1) and (W-2,H-2), and the
// face at the centre. Per the case names, `m_nFlatStyle` 0 is 3D, 1 flat, 2 semi-flat and 3 no
// border. A checked button is framed like a pressed one.
TEST(Button, BorderFollowsStyleAndState) {
    ButtonFixture f;
    ColourOverride colours;
    struct Case {
        const char* name;
        int border;
        BOOL hot;
        UINT state;
        BOOL checked;
        COLORREF outerTL, outerBR, innerTL, innerBR;
    } cases[] = {
        {"3d normal", 0, FALSE, 0, FALSE, kHilite, kDkShadow, kLight, kShadow},
        {"3d pressed", 0, FALSE, ODS_SELECTED, FALSE, kDkShadow, kHilite, kShadow, kLight},
        {"flat normal", 1, FALSE, 0, FALSE, kFace, kFace, kFace, kFace},
        {"flat hot", 1, TRUE, 0, FALSE, kHilite, kDkShadow, kFace, kFace},
        {"flat pressed", 1, FALSE, ODS_SELECTED, FALSE, kDkShadow, kHilite, kFace, kFace},
        {"semi-flat normal", 2, FALSE, 0, FALSE, kHilite, kDkShadow, kFace, kFace},
        {"semi-flat hot", 2, TRUE, 0, FALSE, kHilite, kDkShadow, kLight, kShadow},
        {"none", 3, TRUE, ODS_SELECTED, FALSE, kFace, kFace, kFace, kFace},
        {"checked", 0, FALSE, 0, TRUE, kDkShadow, kHilite, kShadow, kLight},
    };
    for (const auto& c : cases) {
        CTestButton b;
        ASSERT_TRUE(f.Make(b, L""));
        // The face is given the same colour as the overridden system face, so a border that paints
        // nothing reads as `kFace`.
        b.SetFaceColor(kFace, FALSE);
        b.m_nFlatStyle = c.border;
        b.SetHot(c.hot);
        b.SetChecked(c.checked);
        // Keeps the checked face unlightened, so the centre pixel stays `kFace` in the "checked"
        // case.
        b.m_bHighlightChecked = FALSE;
        // A white background makes any pixel the button failed to paint show up as a mismatch.
        DibCanvas canvas(W, H, RGB(255, 255, 255));
        b.Paint(canvas.dc, c.state);
        EXPECT_EQ(canvas.At(0, 0), c.outerTL) << c.name;
        EXPECT_EQ(canvas.At(W - 1, H - 1), c.outerBR) << c.name;
        EXPECT_EQ(canvas.At(1, 1), c.innerTL) << c.name;
        EXPECT_EQ(canvas.At(W - 2, H - 2), c.innerBR) << c.name;
        EXPECT_EQ(canvas.At(W / 2, H / 2), kFace) << c.name << ": the face";
    }
}

// A checked button's face comes out lighter. Only red and green are compared against `kFace`'s 100
// and 110.
TEST(Button, CheckedFaceIsLightenedUnlessHeldDown) {
    ButtonFixture f;
    ColourOverride colours;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L""));
    b.SetFaceColor(kFace, FALSE);
    b.SetChecked(TRUE);
    DibCanvas canvas(W, H);
    b.Paint(canvas.dc, 0);
    const COLORREF lit = canvas.At(W / 2, H / 2);
    EXPECT_GT(GetRValue(lit), GetRValue(kFace));
    EXPECT_GT(GetGValue(lit), GetGValue(kFace));
    b.m_bHighlightChecked = FALSE;
    // Repaints on the same canvas; the new face must cover the lightened centre.
    b.Paint(canvas.dc, 0);
    EXPECT_EQ(canvas.At(W / 2, H / 2), kFace);
}

TEST(Button, TextColourAndDisabledEmboss) {
    ButtonFixture f;
    ColourOverride colours;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"WWW"));
    b.SetFaceColor(kFace, FALSE);
    // No border, so `kHilite` can only come from the disabled text's emboss, which the last check
    // relies on.
    b.m_nFlatStyle = 3;
    const CRect all(0, 0, W, H);
    struct Case {
        const char* name;
        UINT state;
        BOOL hot;
        COLORREF present, absent;
    } cases[] = {
        {"normal", 0, FALSE, kText, kGray},
        {"hot colour", 0, TRUE, RGB(0, 150, 0), kText},
        {"disabled", ODS_DISABLED, FALSE, kGray, kText},
    };
    // Set once before the loop; it only shows in the case where the button is hot.
    b.SetTextHotColor(RGB(0, 150, 0));
    for (const auto& c : cases) {
        b.SetHot(c.hot);
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, c.state);
        EXPECT_GT(Count(canvas, all, c.present), 0) << c.name;
        EXPECT_EQ(Count(canvas, all, c.absent), 0) << c.name;
        // The emboss colour appears only in the disabled case and never for normal or hot text.
        EXPECT_EQ(Count(canvas, all, kHilite) > 0, c.state == ODS_DISABLED) << c.name << ": the emboss";
    }
}

// Worked positions inside (2,2)-(58,22). An image alone is centred at x = 2 + (56-8)/2 = 26 and y
// = 2 + (20-6)/2 = 9. Left of the text gives x = 7 = 2 + 5, and right of it x = 45 = 58 - 5 - 8.
// Pressing moves the left case by (2,1), to (9,10).
TEST(Button, ImagePlacement) {
    ButtonFixture f;
    ColourOverride colours;
    struct Case {
        const char* name;
        LPCWSTR text;
        BOOL right, top;
        UINT state;
        CPoint at;
    } cases[] = {
        // 3D border: content rectangle (2, 2)-(58, 22).
        {"left of the text", L"Ab", FALSE, FALSE, 0, CPoint(7, 9)},
        {"right of the text", L"Ab", TRUE, FALSE, 0, CPoint(45, 9)},
        {"above the text", L"Ab", FALSE, TRUE, 0, CPoint(26, 4)},
        {"alone, centred", L"", FALSE, FALSE, 0, CPoint(26, 9)},
        {"pressed moves by the push offset", L"Ab", FALSE, FALSE, ODS_SELECTED, CPoint(9, 10)},
    };
    for (const auto& c : cases) {
        CTestButton b;
        ASSERT_TRUE(f.Make(b, c.text));
        b.SetFaceColor(kFace, FALSE);
        b.SetImage(MakeImage(kImg), TRUE, nullptr, TRUE);
        EXPECT_EQ(b.GetImageSize(), CSize(8, 6));
        b.m_bRightImage = c.right;
        b.m_bTopImage = c.top;
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, c.state);
        // 47 image pixels inside the expected 8 by 6 rectangle, the same 47 over the whole button,
        // and the face at the key pixel. Together these prove that exactly one copy is drawn, in
        // that place.
        EXPECT_EQ(Count(canvas, CRect(c.at.x, c.at.y, c.at.x + 8, c.at.y + 6), kImg), 8 * 6 - 1) << c.name;
        EXPECT_EQ(canvas.At(c.at.x, c.at.y), kFace) << c.name << ": the key colour is left out";
        EXPECT_EQ(Count(canvas, CRect(0, 0, W, H), kImg), 8 * 6 - 1) << c.name << ": nowhere else";
    }
}

TEST(Button, ImageOfTheState) {
    ButtonFixture f;
    ColourOverride colours;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L""));
    b.SetFaceColor(kFace, FALSE);
    // The second bitmap is the hot image; no disabled image is given.
    b.SetImage(MakeImage(kImg), TRUE, MakeImage(kImgHot), TRUE);
    const CRect all(0, 0, W, H);
    struct Case {
        const char* name;
        BOOL hot;
        UINT state;
        COLORREF shown;
    } cases[] = {
        {"normal", FALSE, 0, kImg},
        {"hot", TRUE, 0, kImgHot},
        {"disabled without its own image", FALSE, ODS_DISABLED, 0},
    };
    for (const auto& c : cases) {
        b.SetHot(c.hot);
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, c.state);
        // 47 is the 8 by 6 image less its key pixel.
        EXPECT_EQ(Count(canvas, all, kImg), c.shown == kImg ? 47 : 0) << c.name;
        EXPECT_EQ(Count(canvas, all, kImgHot), c.shown == kImgHot ? 47 : 0) << c.name;
        if (!c.shown) {
            // A disabled button with no disabled image shows neither image colour, yet the image
            // area at (26,9) is not plain face, so something was drawn there.
            EXPECT_GT(canvas.CountOther(CRect(26, 9, 34, 15), kFace), 0) << c.name << ": drawn disabled";
        }
    }
}

TEST(Button, PressDragOutAndReleaseIsNoClick) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"go"));
    // The press captures the mouse and sets both pushed and highlighted.
    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_TRUE(b.IsPushed());
    EXPECT_TRUE(b.IsHighlighted());
    // Moving outside with the button held down clears pushed, so releasing there is not a click.
    SendToButton(b, WM_MOUSEMOVE, -20, 5, MK_LBUTTON);
    EXPECT_FALSE(b.IsPushed());
    SendToButton(b, WM_LBUTTONUP, -20, 5, 0);
    EXPECT_TRUE(f.parent.commands.empty());
    EXPECT_FALSE(b.IsPushed());
    EXPECT_FALSE(b.IsHighlighted());
    // Capture is given back after the release.
    EXPECT_NE(::GetCapture(), b.m_hWnd);

    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(b, WM_LBUTTONUP, 5, 5, 0);
    ASSERT_EQ(f.parent.commands.size(), 1u) << "a click inside";
    // `wParam` equals the bare id 100. Its high word, the notification code, is therefore zero,
    // which is `BN_CLICKED`.
    EXPECT_EQ(f.parent.commands[0].first, (WPARAM)100);
    EXPECT_EQ(f.parent.commands[0].second, b.m_hWnd);
}

TEST(Button, RespondOnPressAndDoubleClick) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"go"));
    // Sends the command on the press itself and does not leave the button pushed.
    b.m_bResponseOnButtonDown = TRUE;
    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(f.parent.commands.size(), 1u) << "the command comes with the press";
    EXPECT_FALSE(b.IsPushed());
    // Only ends the press; no result is checked.
    SendToButton(b, WM_LBUTTONUP, 5, 5, 0);

    CTestButton d;
    // A second button with id 101 at x = 100, so it does not overlap the first.
    ASSERT_TRUE(f.Make(d, L"dbl", BS_PUSHBUTTON, 101, 100));
    SendToButton(d, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(d, WM_LBUTTONUP, 5, 5, 0);
    SendToButton(d, WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
    // Commands from the first click and the double-click are cleared, so only what the release
    // after the double-click sends is counted.
    f.parent.commands.clear();
    SendToButton(d, WM_LBUTTONUP, 5, 5, 0);
    ASSERT_FALSE(f.parent.commands.empty()) << "the second release sends a command of its own";
    EXPECT_EQ(f.parent.commands.front(), std::make_pair((WPARAM)101, d.m_hWnd));
    const size_t afterDouble = f.parent.commands.size();
    SendToButton(d, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(d, WM_LBUTTONUP, 5, 5, 0);
    // A plain click after the double-click adds exactly one command, so no double-click state
    // carries over.
    EXPECT_EQ(f.parent.commands.size(), afterDouble + 1) << "only once";
}

TEST(Button, AutoRepeatWhileHeldInside) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"+"));
    // The timer's ticks are sent by hand below, so the argument only arms the mode here.
    b.SetAutoRepeatMode(100);
    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    // The timer's ticks are delivered by hand: each one while held inside repeats the command.
    struct Step {
        int x;
        size_t expect;
    } steps[] = {{5, 1}, {5, 2}, {-30, 2}, {-30, 2}, {6, 3}};
    for (const auto& s : steps) {
        SendToButton(b, WM_MOUSEMOVE, s.x, 5, MK_LBUTTON);
        b.SendMessage(WM_TIMER, CKvoPButton::IdAutoRepeat);
        EXPECT_EQ(f.parent.commands.size(), s.expect) << s.x;
    }
    SendToButton(b, WM_LBUTTONUP, -30, 5, 0);
    b.SendMessage(WM_TIMER, CKvoPButton::IdAutoRepeat);
    // After a release outside, a late tick adds nothing, and the release itself sends no click.
    EXPECT_EQ(f.parent.commands.size(), 3u) << "released: no more";
}

TEST(Button, AutomaticCheckBoxAndRadioGroup) {
    ButtonFixture f;
    CTestButton check;
    ASSERT_TRUE(f.Make(check, L"c", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 0));
    // An automatic check box flips its state on each full click: 1, then 0, then 1.
    for (int expected : {1, 0, 1}) {
        SendToButton(check, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        SendToButton(check, WM_LBUTTONUP, 5, 5, 0);
        EXPECT_EQ(check.SendMessage(BM_GETCHECK), expected);
    }
    CTestButton r[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(f.Make(r[i], L"r", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 20 + i, 70 * i));
    CTestButton after;
    // `WS_GROUP` starts a new group at `after`, so clicking in the first group must leave its
    // check alone.
    ASSERT_TRUE(f.Make(after, L"a", BS_AUTORADIOBUTTON | WS_GROUP, 30, 230));
    after.SendMessage(BM_SETCHECK, 1);

    r[0].SendMessage(BM_SETCHECK, 1);
    SendToButton(r[1], WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(r[1], WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(r[0].SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(r[1].SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(after.SendMessage(BM_GETCHECK), 1) << "another group keeps its check";

    // Arrow keys move the check to the next visible, enabled radio button of the group.
    f.parent.ShowWindow(SW_SHOWNOACTIVATE);
    // The parent was shown just above so its children count as visible. Disabling `r[2]` makes the
    // down arrow from `r[1]` skip it and wrap round to `r[0]`.
    r[2].EnableWindow(FALSE);
    f.parent.commands.clear();
    // Fields in order: target window, message, `wParam` (the key), `lParam`. `PreTranslateMessage`
    // is called directly and returns `TRUE` when it handles the key.
    MSG msg{r[1].m_hWnd, WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(r[1].PreTranslateMessage(&msg));
    EXPECT_EQ(r[0].SendMessage(BM_GETCHECK), 1) << "past the disabled one, round to the first";
    EXPECT_EQ(r[1].SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(r[2].SendMessage(BM_GETCHECK), 0);
    ASSERT_EQ(f.parent.commands.size(), 1u);
    // Only the low word is compared, since the high word of `wParam` carries the notification
    // code. The command comes from `r[0]`, which got the check.
    EXPECT_EQ(LOWORD(f.parent.commands[0].first), 20);
}

TEST(Button, ReturnSendsTheCommand) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"ok"));
    // Return goes through `PreTranslateMessage`, as a dialog's message loop would pass it.
    MSG msg{b.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(b.PreTranslateMessage(&msg));
    EXPECT_EQ(f.parent.commands.size(), 1u);
}

namespace {

struct MenuCall {
    HMENU menu;
    CPoint point;
};

// Answers `choice` for every menu shown while it lives and records the calls.
struct TrackChoice {
    std::vector<MenuCall> calls;
    // Puts a hook in place of real menu tracking, so no modal menu loop runs. The hook returns
    // `choice` as if the user had picked it.
    explicit TrackChoice(UINT choice) {
        KvoSetMenuButtonTrackHook([this, choice](HMENU menu, CPoint point, CWnd*) {
            calls.push_back({menu, point});
            return choice;
        });
    }
    // The hook's lambda holds `this`, so it must be removed before the object dies or the next
    // menu would write through a dangling pointer.
    ~TrackChoice() { KvoSetMenuButtonTrackHook({}); }
};

using CTestMenuButton = CPaintedButton<CKvoPMenuButton>;

}  // namespace

// One popup menu is shared by every case and destroyed at the end. `how` picks the trigger: 0 a
// click, 1 the down arrow, 2 space, 3 Return through `PreTranslateMessage`.
TEST(MenuButton, ShowsItsMenuAndReportsTheChoice) {
    ButtonFixture f;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 42, L"Item");
    struct Case {
        const char* name;
        BOOL right;
        UINT choice;
        int how;
    } cases[] = {
        {"click, below", FALSE, 42, 0},  {"click, to the right", TRUE, 42, 0},
        {"nothing chosen", FALSE, 0, 0}, {"down arrow", FALSE, 42, 1},
        {"space", FALSE, 42, 2},         {"return", FALSE, 42, 3},
    };
    for (const auto& c : cases) {
        CKvoPMenuButton b;
        // Placed at (10,20) in the parent, so its screen rectangle differs from its client
        // rectangle and the checked menu point must be in screen coordinates.
        ASSERT_TRUE(b.Create(L"menu", WS_CHILD | WS_VISIBLE, CRect(10, 20, 10 + W, 20 + H), &f.parent, 7));
        b.m_hMenu = menu;
        b.m_bRightArrow = c.right;
        f.parent.commands.clear();
        // Scoped to this loop pass; the hook is removed before the next button is made.
        TrackChoice track(c.choice);
        switch (c.how) {
        case 0:
            SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
            SendToButton(b, WM_LBUTTONUP, 5, 5, 0);
            break;
        case 1: b.SendMessage(WM_KEYDOWN, VK_DOWN); break;
        case 2: b.SendMessage(WM_KEYDOWN, VK_SPACE); break;
        default: {
            MSG msg{b.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
            EXPECT_TRUE(b.PreTranslateMessage(&msg)) << c.name;
        }
        }
        ASSERT_EQ(track.calls.size(), 1u) << c.name;
        EXPECT_EQ(track.calls[0].menu, menu);
        CRect rw;
        b.GetWindowRect(&rw);
        // The menu opens at the button's bottom-left corner, or at its top-right corner when
        // `m_bRightArrow` is set, both from `GetWindowRect`.
        EXPECT_EQ(track.calls[0].point, c.right ? CPoint(rw.right, rw.top) : CPoint(rw.left, rw.bottom)) << c.name;
        EXPECT_EQ(b.m_nMenuResult, c.choice) << c.name;
        // Choosing nothing (0) sends no command. A choice sends one command with the button's id
        // 7.
        EXPECT_EQ(f.parent.commands.size(), c.choice ? 1u : 0u) << c.name;
        if (c.choice) {
            EXPECT_EQ(f.parent.commands[0], std::make_pair((WPARAM)7, b.m_hWnd)) << c.name;
        }
        EXPECT_FALSE(b.IsMenuOpen());
        EXPECT_FALSE(b.IsPushed());
    }
    ::DestroyMenu(menu);
}

TEST(MenuButton, SplitButtonClicksTextPartAsAButton) {
    ButtonFixture f;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 42, L"Item");
    CKvoPMenuButton b;
    ASSERT_TRUE(b.Create(L"split", WS_CHILD | WS_VISIBLE, CRect(0, 0, W, H), &f.parent, 8));
    b.m_hMenu = menu;
    // Makes the button split: the text part clicks like a plain button and only the arrow part
    // opens the menu.
    b.m_bDefaultClick = TRUE;
    TrackChoice track(42);
    // A stale result, so the test can see the text-part click reset it to 0.
    b.m_nMenuResult = 5;
    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(b, WM_LBUTTONUP, 5, 5, 0);
    EXPECT_TRUE(track.calls.empty()) << "the text part";
    EXPECT_EQ(b.m_nMenuResult, 0u);
    ASSERT_EQ(f.parent.commands.size(), 1u);

    f.parent.commands.clear();
    // Two pixels inside the left edge of the arrow part, in client coordinates.
    const int arrowX = W - b.GetArrowPartWidth() + 2;
    SendToButton(b, WM_LBUTTONDOWN, arrowX, 5, MK_LBUTTON);
    SendToButton(b, WM_LBUTTONUP, arrowX, 5, 0);
    EXPECT_EQ(track.calls.size(), 1u) << "the arrow part";
    EXPECT_EQ(b.m_nMenuResult, 42u);
    // The arrow click sends just one command in total, the menu's, and no extra click command for
    // the press.
    EXPECT_EQ(f.parent.commands.size(), 1u) << "only the menu's command";
    ::DestroyMenu(menu);
}

TEST(MenuButton, ArrowPartAndSeparator) {
    ButtonFixture f;
    ColourOverride colours;
    // 60 - 2 - 19 = 39 is the x of the separator, so the arrow part is drawn from 41 to 58.
    const int left = W - 2 - (10 + 9);  // the arrow part of the 3D border's content rectangle
    struct Case {
        BOOL split;
        BOOL right;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {TRUE, TRUE}};
    for (const auto& c : cases) {
        CTestMenuButton b;
        // No `WS_VISIBLE`; `Paint` draws through `DrawItem` either way.
        ASSERT_TRUE(b.Create(L"", WS_CHILD, CRect(0, 0, W, H), &f.parent, 9));
        b.SetFaceColor(kFace, FALSE);
        b.m_bDefaultClick = c.split;
        b.m_bRightArrow = c.right;
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, 0);
        const CRect arrowPart(left + 2, 2, W - 2, H - 2);
        EXPECT_GT(Count(canvas, arrowPart, kText), 0) << "the arrow";
        EXPECT_EQ(Count(canvas, CRect(2, 2, left, H - 2), kText), 0) << "nothing left of it";
        // When split, a dark-shadow line at x = 39 and a highlight line at x = 40 form the
        // separator. Without a split both stay face-coloured.
        EXPECT_EQ(canvas.At(left, 4), c.split ? kDkShadow : kFace) << c.split;
        EXPECT_EQ(canvas.At(left + 1, H - 5), c.split ? kHilite : kFace) << c.split;
        // At y = 3 the separator has not started yet, although y = 4 already shows it.
        EXPECT_EQ(canvas.At(left, 3), kFace) << "shortened at the top";
        // Pointing down the arrow is wider than tall; pointing right, taller than wide.
        int minX = W, maxX = 0, minY = H, maxY = 0;
        // Bounding box of the arrow's text-coloured pixels within the arrow part's columns, over
        // every row.
        for (int y = 0; y < H; ++y)
            for (int x = left + 2; x < W - 2; ++x)
                if (canvas.At(x, y) == kText) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (c.right) {
            EXPECT_GT(maxY - minY, maxX - minX);
        } else {
            EXPECT_GT(maxX - minX, maxY - minY);
        }
    }
}

TEST(Button, SizeToContentFitsImageAndText) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"Text"));
    // The test measures with the default GUI font and expects the button to size its text with the
    // same font.
    HFONT font = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    CClientDC dc(&b);
    HGDIOBJ old = dc.SelectObject((HGDIOBJ)font);
    // With a 20 by 13 extent, for example, the image-left case expects 10 + 8 + 20 + 10 = 48 by
    // max(6,13) + 10 = 23.
    const CSize text = dc.GetTextExtent(CString(L"Text"));
    dc.SelectObject(old);
    b.SetImage(MakeImage(kImg), TRUE, nullptr, TRUE);
    struct Case {
        BOOL top;
        CSize expect;
    } cases[] = {
        {FALSE, CSize(10 + 8 + text.cx + 10, std::max<int>(6, text.cy) + 10)},
        {TRUE, CSize(std::max<int>(8, text.cx) + 20, 6 + 10 + text.cy + 5)},
    };
    for (const auto& c : cases) {
        b.m_bTopImage = c.top;
        // Passing `TRUE` only returns the size; the check below shows the window keeps W by H.
        EXPECT_EQ(b.SizeToContent(TRUE), c.expect) << c.top;
        CRect before;
        b.GetClientRect(&before);
        EXPECT_EQ(before.Size(), CSize(W, H)) << "calculate only";
    }
    b.SizeToContent();
    CRect after;
    b.GetWindowRect(&after);
    // `SizeToContent()` without the argument resizes the window. The loop left `m_bTopImage`
    // `TRUE`, so the size is that of the image-above case.
    EXPECT_EQ(after.Size(), cases[1].expect);
}

TEST(Button, FocusRectangleAndFont) {
    ButtonFixture f;
    ColourOverride colours;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L""));
    b.SetFaceColor(kFace, FALSE);
    DibCanvas canvas(W, H);
    b.Paint(canvas.dc, ODS_FOCUS);
    // 3D border leaves (2,2)-(58,22); the dotted focus frame sits two further in.
    EXPECT_GT(canvas.CountOther(CRect(4, 4, W - 4, 5), kFace), 10) << "the dotted frame";
    EXPECT_EQ(canvas.CountOther(CRect(3, 3, W - 3, 4), kFace), 0) << "nothing between it and the border";
    EXPECT_EQ(canvas.CountOther(CRect(5, 5, W - 5, H - 5), kFace), 0) << "nothing inside";
    b.m_bDrawFocus = FALSE;
    // Repaints over the same canvas, so the face must cover the earlier dotted frame for the next
    // check to pass.
    b.Paint(canvas.dc, ODS_FOCUS);
    EXPECT_EQ(canvas.CountOther(CRect(3, 3, W - 3, H - 3), kFace), 0);

    HFONT font = ::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    b.SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
    EXPECT_EQ((HFONT)b.SendMessage(WM_GETFONT), font);
    // Clears the font first so the button never holds the handle that is deleted next.
    b.SendMessage(WM_SETFONT, 0, FALSE);
    ::DeleteObject(font);
}

TEST(Button, CancelModeFocusLossAndDisablingDropThePress) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"go"));
    b.SetAutoRepeatMode(100);
    // Each message must drop a press that is under way. `WM_ENABLE` is sent with `wParam` 0, the
    // "now disabled" notice.
    for (UINT message : {(UINT)WM_CANCELMODE, (UINT)WM_KILLFOCUS, (UINT)WM_ENABLE}) {
        SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        ASSERT_TRUE(b.IsPushed());
        b.SendMessage(message, 0);
        EXPECT_FALSE(b.IsPushed()) << message;
        EXPECT_FALSE(b.IsHighlighted()) << message;
        EXPECT_NE(::GetCapture(), b.m_hWnd) << message;
        f.parent.commands.clear();
        // A tick after the cancel must not repeat, so the auto-repeat ended with the press.
        b.SendMessage(WM_TIMER, CKvoPButton::IdAutoRepeat);
        EXPECT_TRUE(f.parent.commands.empty()) << message << ": no repeats";
        // Ends each round cleanly before the next press.
        SendToButton(b, WM_LBUTTONUP, 5, 5, 0);
        b.EnableWindow(TRUE);
    }
}

namespace {
CString TipText(HWND tip, HWND tool) {
    // Zeroed, so a tool the tooltip does not know yields an empty string.
    wchar_t text[256] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = tool;
    // The tool is named by the button's own window handle, used as both `hwnd` and `uId`.
    ti.uId = (UINT_PTR)tool;
    ti.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 256, (LPARAM)&ti);
    return text;
}
}  // namespace

// The tooltip windows of the thread.
int TipWindows() {
    // Counts this thread's top-level windows whose class name matches the tooltip class, ignoring
    // case. `EnumThreadWindows` lists only non-child windows, and tooltip windows are top-level.
    struct Search {
        int count;
    } search{0};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t name[64] = {};
            ::GetClassNameW(hwnd, name, 64);
            if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0) ++s->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

TEST(Button, TheTooltipWindowWaitsForTheMouse) {
    ButtonFixture f;
    CTestButton b, off;
    ASSERT_TRUE(f.Make(b, L"go"));
    ASSERT_TRUE(f.Make(off, L"off", BS_PUSHBUTTON, 101, 100));
    const int before = TipWindows();
    b.SetTooltip(L"First");
    b.SetTooltip(L"Later");
    off.SetTooltip(L"Never");
    off.SetTooltip(nullptr);
    // Repeated and cleared `SetTooltip` calls create no window by themselves.
    EXPECT_EQ(TipWindows(), before) << "no window before the mouse comes";
    for (CTestButton* button : {&b, &off}) {
        MSG move{button->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
        // Feeding each button a mouse move is what lets the tooltip window appear. `off` was
        // cleared last, so only `b` gets one.
        button->PreTranslateMessage(&move);
    }
    EXPECT_EQ(TipWindows(), before + 1) << "one window, for the button whose tip is on";
    // The text is the last one set, `L"Later"`.
    EXPECT_EQ(TipText(b.GetToolTipCtrl(), b.m_hWnd), CString(L"Later"));
    EXPECT_EQ(off.GetToolTipCtrl(), nullptr);
}

TEST(Button, TooltipTextAndAutoTooltip) {
    ButtonFixture f;
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"go"));
    EXPECT_EQ(b.GetToolTipCtrl(), nullptr);
    b.SetTooltip(nullptr);
    // A null text creates no control.
    EXPECT_EQ(b.GetToolTipCtrl(), nullptr) << "no text, no control";
    b.SetTooltip(L"First");
    HWND tip = b.GetToolTipCtrl();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TipText(tip, b.m_hWnd), CString(L"First"));
    b.SetTooltip(L"Second");
    // Setting new text reuses the same control and keeps a single tool, with the new text.
    EXPECT_EQ(b.GetToolTipCtrl(), tip);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(TipText(tip, b.m_hWnd), CString(L"Second"));
    SendToButton(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendToButton(b, WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(TipText(tip, b.m_hWnd), CString(L"Second")) << "kept over a click";

    // The whole text as the tip when it does not fit; checked at the paint after a resize.
    CTestButton a;
    ASSERT_TRUE(f.Make(a, L"A text far too long for this button", BS_PUSHBUTTON, 101, 100));
    a.m_bAutoTooltip = TRUE;
    // `WM_SIZE` is sent by hand because the test's comment places the automatic-tooltip check at
    // the first paint after a resize.
    a.SendMessage(WM_SIZE, 0, MAKELPARAM(W, H));
    DibCanvas canvas(W, H);
    a.Paint(canvas.dc, 0);
    ASSERT_NE(a.GetToolTipCtrl(), nullptr);
    EXPECT_EQ(TipText(a.GetToolTipCtrl(), a.m_hWnd), CString(L"A text far too long for this button"));
}

TEST(Button, ImageFromIconAndThroughButtonMessages) {
    ButtonFixture f;
    ColourOverride colours;
    // A 16 x 16 icon, green with its top-left 4 x 4 corner masked out.
    BYTE andBits[16 * 2] = {}, xorBits[16 * 16 * 4] = {};
    // Each AND-mask row holds 16 bits padded to two bytes. 0xF0 in the first byte sets the four
    // leftmost bits, and set AND bits keep the background, so the 4 by 4 top-left corner is
    // transparent.
    for (int y = 0; y < 4; ++y) andBits[y * 2] = 0xF0;  // mask rows are two bytes wide
    for (int i = 0; i < 16 * 16; ++i) {
        // Colour pixels are stored as blue, green, red, alpha, so index `i*4+1` is green. 180
        // gives `RGB(0,180,0)`, the value of `kImg`. Corner pixels get 0 so that, under a set mask
        // bit, they leave the face untouched.
        xorBits[i * 4 + 1] = 180;
        const int x = i % 16, y = i / 16;
        if (x < 4 && y < 4) xorBits[i * 4 + 1] = 0;
    }
    HICON icon = ::CreateIcon(nullptr, 16, 16, 1, 32, andBits, xorBits);
    ASSERT_NE(icon, nullptr);
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L""));
    b.SetFaceColor(kFace, FALSE);
    b.SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
    EXPECT_EQ(b.GetImageSize(), CSize(16, 16));
    EXPECT_NE(b.SendMessage(BM_GETIMAGE, IMAGE_ICON), 0);
    DibCanvas canvas(W, H);
    b.Paint(canvas.dc, 0);
    // Centred in (2,2)-(58,22): at (22, 4).
    EXPECT_EQ(Count(canvas, CRect(22, 4, 38, 20), kImg), 16 * 16 - 16);
    EXPECT_EQ(Count(canvas, CRect(22, 4, 26, 8), kFace), 16) << "the masked corner shows the face";
    ::DestroyIcon(icon);

    HBITMAP bmp = MakeImage(kImg);
    b.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp);
    EXPECT_EQ(b.GetImageSize(), CSize(8, 6));
    EXPECT_NE(b.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
    EXPECT_EQ(b.SendMessage(BM_GETIMAGE, IMAGE_ICON), 0) << "the icon went with the new image";
    BITMAP bm{};
    // `GetObjectW` still works after the image is replaced, so the button did not delete the
    // bitmap it was handed.
    EXPECT_NE(::GetObjectW(bmp, sizeof bm, &bm), 0) << "the caller's bitmap is kept";
    ::DeleteObject(bmp);
}

TEST(Button, DedicatedDisabledImageAndGrayDisabledOff) {
    ButtonFixture f;
    ColourOverride colours;
    const COLORREF kImgOff = RGB(0, 0, 90);
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L""));
    b.SetFaceColor(kFace, FALSE);
    // The fifth argument is the dedicated disabled image.
    b.SetImage(MakeImage(kImg), TRUE, MakeImage(kImgHot), TRUE, MakeImage(kImgOff));
    const CRect all(0, 0, W, H);
    struct Case {
        const char* name;
        BOOL gray;
        BOOL hot;
        COLORREF shown;
    } cases[] = {
        {"its own disabled image", TRUE, FALSE, kImgOff},
        {"disabled before hot", TRUE, TRUE, kImgOff},
        {"gray-when-disabled off: the normal image", FALSE, FALSE, kImg},
        {"gray-when-disabled off, hot", FALSE, TRUE, kImgHot},
    };
    for (const auto& c : cases) {
        // With `m_bGrayDisabled` on, the disabled image wins even over the hot state. With it off,
        // a disabled button shows the normal or hot image unchanged.
        b.m_bGrayDisabled = c.gray;
        b.SetHot(c.hot);
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, ODS_DISABLED);
        for (COLORREF colour : {kImg, kImgHot, kImgOff})
            EXPECT_EQ(Count(canvas, all, colour), colour == c.shown ? 47 : 0) << c.name;
    }
    // Without a hot image the disabled one is not taken: the images stop at the first missing one.
    b.SetImage(MakeImage(kImg), TRUE, nullptr, TRUE, MakeImage(kImgOff));
    b.m_bGrayDisabled = TRUE;
    b.SetHot(FALSE);
    DibCanvas canvas(W, H);
    b.Paint(canvas.dc, ODS_DISABLED);
    EXPECT_EQ(Count(canvas, all, kImgOff), 0);
    // Neither exact image colour appears: the normal image is drawn in a disabled form rather than
    // copied.
    EXPECT_EQ(Count(canvas, all, kImg), 0) << "the normal image drawn disabled";
}

TEST(MenuButton, StaysPressedWhileItsMenuIsOpen) {
    ButtonFixture f;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 42, L"Item");
    for (BOOL stay : {FALSE, TRUE}) {
        CKvoPMenuButton b;
        ASSERT_TRUE(b.Create(L"menu", WS_CHILD | WS_VISIBLE, CRect(0, 0, W, H), &f.parent, 7));
        b.m_hMenu = menu;
        b.m_bStayPressed = stay;
        // `pushedWhileOpen` starts as the opposite of the expected value, so the check fails if
        // the hook never runs.
        BOOL pushedWhileOpen = !stay, openWhileShown = FALSE;
        int shown = 0;
        // Captures locals by reference. It is removed right after the key press, before they go
        // out of scope.
        KvoSetMenuButtonTrackHook([&](HMENU, CPoint, CWnd* pButton) {
            ++shown;
            auto* mb = static_cast<CKvoPMenuButton*>(pButton);
            pushedWhileOpen = mb->IsPushed();
            openWhileShown = mb->IsMenuOpen();
            // A second request while the menu is open shows nothing more.
            mb->OnShowMenu();
            return 0u;
        });
        b.SendMessage(WM_KEYDOWN, VK_DOWN);
        KvoSetMenuButtonTrackHook({});
        EXPECT_EQ(shown, 1);
        // The button reads as pushed during tracking only when `m_bStayPressed` is set.
        EXPECT_EQ(pushedWhileOpen, stay);
        EXPECT_TRUE(openWhileShown);
        EXPECT_FALSE(b.IsPushed()) << "released once the menu has gone";
        EXPECT_FALSE(b.IsMenuOpen());
    }
    ::DestroyMenu(menu);
}

TEST(Button, OwnCursorOnlyOverTheButton) {
    ButtonFixture f;
    // The parent is shown so the hit test at the real cursor position can find the button.
    f.parent.ShowWindow(SW_SHOWNOACTIVATE);
    CTestButton b;
    ASSERT_TRUE(f.Make(b, L"go", BS_PUSHBUTTON, 100, 20));
    // The existing comment names the system cursor loaded here; it is a shared cursor and needs no
    // freeing.
    HCURSOR hand = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // the hand
    CRect rw;
    b.GetWindowRect(&rw);
    struct Case {
        HCURSOR cursor;
        CPoint at;
        BOOL own;
    } cases[] = {
        {hand, rw.CenterPoint(), TRUE},
        {hand, CPoint(rw.left - 10, rw.top + 5), FALSE},
        {nullptr, rw.CenterPoint(), FALSE},
    };
    for (const auto& c : cases) {
        b.SetMouseCursor(c.cursor);
        // Moves the real pointer. `SetCursor(nullptr)` then clears the cursor, so `GetCursor`
        // returns the hand only if the button set it while handling `WM_SETCURSOR`.
        ASSERT_TRUE(::SetCursorPos(c.at.x, c.at.y));
        ::SetCursor(nullptr);
        const LRESULT answer = b.SendMessage(WM_SETCURSOR, (WPARAM)b.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor counts as the button's own only when the answer is nonzero and the hand is
        // current. The cases need the pointer over the button and a cursor set.
        EXPECT_EQ(answer != 0 && ::GetCursor() == hand, c.own) << c.at.x;
    }
}

TEST(Button, TransparentFaceShowsTheParentBackground) {
    // A parent whose background has a band at its left edge, 25 pixels wide.
    class CBandParent : public CParent {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // Handles both messages, so the background is drawn whichever way the button asks its
            // parent for it.
            if (message == WM_ERASEBKGND || message == WM_PRINTCLIENT) {
                CDC* dc = CDC::FromHandle((HDC)wParam);
                dc->FillSolidRect(CRect(0, 0, 300, 200), RGB(0, 90, 0));
                // The band covers parent x 0 to 24. The button starts at x = 20, so only its
                // columns 0 to 4 fall in the band.
                dc->FillSolidRect(CRect(0, 0, 25, 200), RGB(90, 0, 0));
                return TRUE;
            }
            return CParent::WindowProc(message, wParam, lParam);
        }
    };
    CKvoPButton::EnableWinXPTheme(FALSE);
    CBandParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"band", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    CTestButton b;
    ASSERT_TRUE(b.Create(L"", WS_CHILD | WS_VISIBLE, CRect(20, 10, 20 + W, 10 + H), &parent, 5));
    b.m_bTransparent = TRUE;
    // No border, so the pixels read below come from the parent background alone.
    b.m_nFlatStyle = 3;
    DibCanvas canvas(W, H);
    b.Paint(canvas.dc, 0);
    // Canvas x 2 is parent x 22, inside the band; canvas x 8 is parent x 28, outside it.
    EXPECT_EQ(canvas.At(2, 10), RGB(90, 0, 0)) << "the band, seen from the button's place";
    EXPECT_EQ(canvas.At(8, 10), RGB(0, 90, 0));
    EXPECT_EQ(canvas.At(W - 3, 10), RGB(0, 90, 0));
}

TEST(Button, ThemedFaceComesFromTheLook) {
    // A look that paints every push button face itself and records the state it was asked for.
    class CThemedLook : public CKvoPVisualManager {
    public:
        std::vector<KvoButtonState> states;
        // Fills the whole rectangle it is given. Its colour at (0,0) and (1,1) therefore shows
        // that the button drew no frame of its own over it.
        BOOL DrawPushButtonWinXP(CDC* pDC, CRect rect, HWND, KvoButtonState state) override {
            states.push_back(state);
            pDC->FillSolidRect(&rect, RGB(33, 66, 99));
            return TRUE;
        }
    };
    ButtonFixture f;
    // The existing singleton is destroyed first, and the `GetInstance` check expects the newly
    // built look to become the instance.
    CKvoPVisualManager::DestroyInstance();
    CThemedLook look;
    ASSERT_EQ(CKvoPVisualManager::GetInstance(), &look);
    ColourOverride colours;
    // The fixture turned the theme off; it is turned on only now that the test look is in place.
    CKvoPButton::EnableWinXPTheme(TRUE);
    struct Case {
        const char* name;
        BOOL hot;
        BOOL checked;
        UINT state;
        KvoButtonState asked;
    } cases[] = {
        {"normal", FALSE, FALSE, 0, KvoButtonNormal},
        {"hot", TRUE, FALSE, 0, KvoButtonHighlighted},
        {"pressed", TRUE, FALSE, ODS_SELECTED, KvoButtonPressed},
        {"checked", FALSE, TRUE, 0, KvoButtonPressed},
    };
    for (const auto& c : cases) {
        CTestButton b;
        ASSERT_TRUE(f.Make(b, L""));
        b.SetImage(MakeImage(kImg), TRUE, nullptr, TRUE);
        b.m_bHighlightChecked = FALSE;
        b.SetHot(c.hot);
        b.SetChecked(c.checked);
        look.states.clear();
        DibCanvas canvas(W, H);
        b.Paint(canvas.dc, c.state);
        ASSERT_EQ(look.states.size(), 1u) << c.name;
        EXPECT_EQ(look.states[0], c.asked) << c.name;
        EXPECT_EQ(canvas.At(0, 0), RGB(33, 66, 99)) << c.name << ": no frames of the button's own";
        EXPECT_EQ(canvas.At(1, 1), RGB(33, 66, 99)) << c.name;
        // Inside (2,2)-(58,22) the image is centred at (26, 9), pressed or not: no push offset.
        EXPECT_EQ(Count(canvas, CRect(26, 9, 34, 15), kImg), 47) << c.name;
    }
    // Theme turned off again so that later tests paint with the button's own borders.
    CKvoPButton::EnableWinXPTheme(FALSE);
    CKvoPButton noTheme;
    // `noTheme` is never created as a window; `IsThemed` must return false from this flag alone.
    noTheme.m_bDontUseWinXPTheme = TRUE;
    EXPECT_FALSE(noTheme.IsThemed());
}
