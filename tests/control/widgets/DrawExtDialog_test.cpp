// The control's dialog look: the gradient behind a real dialog of the English language
// module, grabbed by pixels, and the backgrounds its controls are given.
#include <gtest/gtest.h>
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/ToolState.h"
#include "control/res/DialogIds.h"
#include "control/widgets/DrawExtDialog.h"
#include "tests/control/widgets/EnglishDialogTest.h"

namespace {

using DrawExtDialogTest = EnglishDialogTest;

// The top-most group box of a dialog.
HWND TopGroupBox(HWND dialog) {
    // Children are scanned in z-order, and only a Button-class child with the group-box type
    // counts; the strict < keeps the first box found when two share a top. No group box gives
    // null.
    HWND best = nullptr;
    LONG bestTop = LONG_MAX;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Sixteen characters hold "Button" with room to spare; a longer class name is cut short
        // and then cannot match.
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        // _wcsicmp is non-zero on a mismatch, and BS_TYPEMASK isolates the button type from the
        // other style bits.
        if (_wcsicmp(name, L"Button") || (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) continue;
        RECT r;
        ::GetWindowRect(child, &r);
        if (r.top < bestTop) {
            bestTop = r.top;
            best = child;
        }
    }
    return best;
}

}  // namespace

// ColorAt(y, height) blends each channel from top to bottom and truncates it: at 100 of 200 red is
// 187 + 47 * 100 / 200 = 210.5 → 210, green 208 + 31 / 2 → 223 and blue 238 + 7 / 2 → 241.
TEST(DrawExtDialogColors, TheGradientColourAtAHeight) {
    EXPECT_EQ(CDrawExtDialog::ColorAt(0, 200), RGB(187, 208, 238));
    EXPECT_EQ(CDrawExtDialog::ColorAt(200, 200), RGB(234, 239, 245));
    EXPECT_EQ(CDrawExtDialog::ColorAt(100, 200), RGB(210, 223, 241)) << "each channel truncated";
    // With a height of 0 the test expects the top colour for any y.
    EXPECT_EQ(CDrawExtDialog::ColorAt(5, 0), RGB(187, 208, 238)) << "no height: the top colour";
    for (UINT type : {BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_RADIOBUTTON, BS_3STATE, BS_AUTO3STATE, BS_GROUPBOX, BS_PUSHBOX})
        EXPECT_TRUE(CDrawExtDialog::IsColoredButtonType(type)) << type;
    for (UINT type : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_USERBUTTON, BS_AUTORADIOBUTTON, BS_OWNERDRAW})
        EXPECT_FALSE(CDrawExtDialog::IsColoredButtonType(type)) << type;
}

TEST_F(DrawExtDialogTest, TheDialogIsDarkAtTheTopAndLightAtTheBottom) {
    CDrawExtDialog dialog(IDD_FONT_SELECT);
    // The caret is already off after construction, before DoModal shows anything.
    EXPECT_FALSE(GetToolState().IsCaretEnabled()) << "no caret while the dialog exists";
    COLORREF top = 0, bottom = 0, groupBack = 0, checkBrushIsHollow = FALSE;
    int checkMode = 0, editBrush = 0;
    // The hook runs while DoModal has the dialog up; it writes into the locals captured by
    // reference and ends the dialog itself, so DoModal returns.
    AfxSetDialogHook([&](CDialog& d) {
        RECT client;
        ::GetClientRect(d, &client);
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::PrintWindow(d, dc, PW_CLIENTONLY);
        top = ::GetPixel(dc, 1, 0);
        bottom = ::GetPixel(dc, 1, client.bottom - 1);

        HWND group = TopGroupBox(d);
        ::SendMessageW(d, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)group);
        groupBack = ::GetBkColor(dc);
        RECT groupRect;
        ::GetWindowRect(group, &groupRect);
        ::MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&groupRect), 2);
        EXPECT_EQ(groupBack, CDrawExtDialog::ColorAt(groupRect.top, client.bottom));

        ::SetBkMode(dc, OPAQUE);
        HWND check = ::GetDlgItem(d, IDC_FONT_BOLD);
        LRESULT brush = ::SendMessageW(d, WM_CTLCOLORBTN, (WPARAM)dc, (LPARAM)check);
        checkBrushIsHollow = brush == (LRESULT)::GetStockObject(HOLLOW_BRUSH);
        checkMode = ::GetBkMode(dc);
        HWND combo = ::GetDlgItem(d, IDC_FONT_FACE);
        // It becomes 1 when the handler returns any brush other than the hollow one.
        editBrush =
            ::SendMessageW(d, WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)combo) != (LRESULT)::GetStockObject(HOLLOW_BRUSH);

        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        // IDCANCEL here is what the DoModal check below expects.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(top, RGB(187, 208, 238));
    EXPECT_EQ(bottom, RGB(234, 239, 245));
    // The box sits near the top but not at y = 0, so its colour lies slightly into the gradient; a
    // tolerance of 2 allows for that.
    EXPECT_NEAR(GetRValue(groupBack), 187, 2) << "a group box at the top: nearly the top colour";
    EXPECT_NEAR(GetBValue(groupBack), 238, 2);
    EXPECT_TRUE(checkBrushIsHollow);
    EXPECT_EQ(checkMode, TRANSPARENT) << "an auto check box stays transparent";
    EXPECT_TRUE(editBrush) << "text boxes keep the system's colours";
}
