/*
 * Tests run the colour dialog modally through a dialog hook that runs a body and then posts a
 * cancel, so a run ends with IDCANCEL unless the body ended it first. The body reads and types
 * into the custom page's fields, sends keys and mouse messages, and reads the standard page's
 * hexagon picker, so it can check that both pages and GetColor agree. Field text is set with
 * SetDlgItemText, which makes an edit control send EN_CHANGE as if the user had typed. Ctrl is
 * faked through this thread's keyboard state.
 */
#include "uiframework/frames/ColorDialog.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include "platform/Dialog.h"
#include "tests/support/GdiCount.h"
#include "uiframework/frames/ColorBar.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/DrawManager.h"

namespace {

// Runs the dialog; body gets it once it is up; the dialog is then cancelled unless the body
// ended it.
INT_PTR RunColours(CKvoPColorDialog& dlg, const std::function<void(CKvoPColorDialog&)>& body) {
    AfxSetDialogHook([&](CDialog& d) {
        body(static_cast<CKvoPColorDialog&>(d));
        // Posted rather than EndDialog: the cancel waits in the queue, so an EndDialog or a
        // choosing double click in the body has already set the result.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    AfxSetDialogHook({});
    return result;
}

int Field(CWnd* page, UINT id) {
    // FALSE reads the text as unsigned, and text that is not a number reads as 0.
    return (int)::GetDlgItemInt(page->m_hWnd, id, nullptr, FALSE);
}

void Type(CWnd* page, UINT id, LPCWSTR text) {
    ::SetDlgItemTextW(page->m_hWnd, id, text);
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied into the string while the handle is locked, before GlobalUnlock
        // releases it.
        text = static_cast<const wchar_t*>(::GlobalLock(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return text;
}

// Holds Ctrl down in this thread's key state.
struct CtrlHeld {
    BYTE saved[256];
    CtrlHeld() {
        ::GetKeyboardState(saved);
        BYTE state[256];
        memcpy(state, saved, sizeof state);
        // The high bit marks a key as down, which GetKeyState in this thread then reports.
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    ~CtrlHeld() { ::SetKeyboardState(saved); }
};

}  // namespace

TEST(ColorDialog, FieldsAreClampedAndKeepBothModelsInStep) {
    CKvoPColorDialog dlg(RGB(10, 20, 30));
    RunColours(dlg, [&](CKvoPColorDialog& d) {
        ASSERT_NE(d.GetSheet(), nullptr);
        // Page index 1 is the page with the numeric fields.
        d.GetSheet()->SetActivePage(1);
        CColorPage2* page = d.GetPage2();
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_RED), 10);
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_BLUE), 30);

        struct Case {
            UINT field;
            LPCWSTR text;
            COLORREF color;
        };
        // The rows build on one another: each expected colour keeps the components set by the rows
        // before it.
        const Case cases[] = {
            {IDC_KVOP_COLOR_RED, L"300", RGB(255, 20, 30)},  // above 255: 255
            {IDC_KVOP_COLOR_GREEN, L"0", RGB(255, 0, 30)},
            {IDC_KVOP_COLOR_BLUE, L"", RGB(255, 0, 30)},  // an empty field changes nothing
            {IDC_KVOP_COLOR_BLUE, L"0", RGB(255, 0, 0)},
        };
        for (const Case& c : cases) {
            Type(page, c.field, c.text);
            EXPECT_EQ(d.GetColor(), c.color) << c.text;
        }
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_RED), 255) << "the field shows the clamped value";
        // Pure red in hue, luminance and saturation.
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_HUE), 0);
        // On a 0–255 scale pure red has luminance (255+0)/2 = 127.5, shown as 128, and full
        // saturation.
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_LUMINANCE), 128);
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_SATURATION), 255);
        // The standard page follows.
        EXPECT_EQ(d.GetPage1()->m_hexpicker.GetColor(), RGB(255, 0, 0));

        // A luminance of 300 counts as 255: white.
        Type(page, IDC_KVOP_COLOR_LUMINANCE, L"300");
        // Full luminance gives white whatever the hue and saturation.
        EXPECT_EQ(d.GetColor(), RGB(255, 255, 255));
        EXPECT_EQ(Field(page, IDC_KVOP_COLOR_LUMINANCE), 255);
        d.EndDialog(IDOK);
    });
    // The body ended with IDOK, so the colour typed last is what the dialog returns.
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
}

TEST(ColorDialog, CtrlCCopiesTheRgbText) {
    const struct {
        COLORREF color;
        WPARAM key;
        const wchar_t* text;
    } cases[] = {{RGB(255, 0, 0), 'C', L"RGB (255, 0, 0)"}, {RGB(1, 22, 133), VK_INSERT, L"RGB (1, 22, 133)"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
        CKvoPColorDialog dlg(c.color);
        RunColours(dlg, [&](CKvoPColorDialog& d) {
            MSG msg{d.m_hWnd, WM_KEYDOWN, c.key, 0};
            // The first call is made without Ctrl, so nothing may reach the clipboard.
            d.PreTranslateMessage(&msg);
            EXPECT_EQ(ClipboardText(), L"") << "not without Ctrl";
            // Ctrl stays down only for the second call; the destructor restores the saved state
            // when the body returns.
            CtrlHeld ctrl;
            d.PreTranslateMessage(&msg);
        });
        // Read after the dialog has closed, so the clipboard must still hold the text.
        EXPECT_EQ(ClipboardText(), c.text);
    }
}

TEST(ColorDialog, ScreenPickingEndsWithEnterEscapeOrAClick) {
    // A window of one colour under the pointer gives the screen's pixel.
    CWnd patch;
    // A topmost, non-activating popup painted in one colour puts a known patch under the pointer
    // at its centre (330,330).
    ASSERT_TRUE(patch.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                               AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(RGB(0, 200, 100))), L"patch",
                               WS_POPUP | WS_VISIBLE, 300, 300, 60, 60, nullptr, nullptr));
    patch.UpdateWindow();
    ::SetCursorPos(330, 330);
    struct Case {
        UINT end;  // WM_KEYDOWN with VK_RETURN or VK_ESCAPE, or WM_LBUTTONDOWN
        WPARAM key;
        bool picked;
    };
    const Case cases[] = {{WM_KEYDOWN, VK_RETURN, true}, {WM_KEYDOWN, VK_ESCAPE, false}, {WM_LBUTTONDOWN, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CKvoPColorDialog dlg(RGB(1, 2, 3));
        COLORREF onScreen = 0;
        RunColours(dlg, [&](CKvoPColorDialog& d) {
            HDC screen = ::GetDC(nullptr);
            // The expected colour is read from the screen the same way, so it matches what the
            // display actually shows there.
            onScreen = ::GetPixel(screen, 330, 330);
            ::ReleaseDC(nullptr, screen);
            // A colour distinct from the start colour and the patch, so the Escape case shows the
            // pick was undone.
            d.SetNewColor(RGB(9, 9, 9));
            // The moves and the end wait in the queue for the picking loop.
            d.PostMessage(WM_MOUSEMOVE, 0, 0);
            d.PostMessage(c.end, c.key, 0);
            // The send returns only once the picking loop has taken the queued move and the end
            // message, so the checks below see the loop finished.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVOP_COLOR_SELECT, BN_CLICKED));
            EXPECT_FALSE(d.IsPicking());
            EXPECT_EQ(::GetCapture(), nullptr);
            if (c.end == WM_LBUTTONDOWN) {
                EXPECT_EQ(d.GetPage1()->m_hexpicker.GetColor(), onScreen) << "a click sets both pages";
            }
        });
        // Enter and a click keep the screen colour; Escape returns to the colour set just before
        // picking.
        EXPECT_EQ(dlg.GetColor(), c.picked ? onScreen : RGB(9, 9, 9));
    }
    EXPECT_NE(::GetPixel(::GetDC(nullptr), 330, 330), CLR_INVALID);
    patch.DestroyWindow();
}

TEST(ColorDialog, HexagonClicksAndDoubleClicks) {
    CKvoPColorDialog dlg(RGB(0, 0, 0));
    const INT_PTR result = RunColours(dlg, [&](CKvoPColorDialog& d) {
        CColorPage1* page = d.GetPage1();
        CKvoPColorPickerCtrl& hex = page->m_hexpicker;
        const auto& cells = hex.GetCells();
        ASSERT_FALSE(cells.empty());
        // The middle cell is white.
        CRect client;
        hex.GetClientRect(&client);
        // The centre of the control's client area falls in the middle cell.
        const CPoint centre = client.CenterPoint();
        hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        hex.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(d.GetColor(), RGB(255, 255, 255));
        EXPECT_EQ(page->m_hexpicker_greyscale.GetColor(), RGB(255, 255, 255));
        // The page is switched so its fields exist and can be read.
        d.GetSheet()->SetActivePage(1);
        EXPECT_EQ(Field(d.GetPage2(), IDC_KVOP_COLOR_GREEN), 255) << "the custom page follows";
        d.GetSheet()->SetActivePage(0);
        // The double click ends the dialog with IDOK before the posted cancel is handled.
        hex.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    });
    EXPECT_EQ(result, IDOK) << "a double click chooses";
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
}

TEST(ColorDialog, OpensAndClosesWithoutLeaks) {
    {
        // A first run paints every child once, so objects made on first use are not counted as
        // leaks.
        CKvoPColorDialog warmup(RGB(1, 1, 1));
        RunColours(warmup, [](CKvoPColorDialog& d) {
            d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        });
    }
    const int before = GdiObjects();
    for (int i = 0; i < 3; ++i) {
        // A different start colour each round, with page 1 painted too.
        CKvoPColorDialog dlg(RGB(40 * i, 100, 200));
        RunColours(dlg, [](CKvoPColorDialog& d) {
            d.GetSheet()->SetActivePage(1);
            d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        });
    }
    EXPECT_LE(GdiObjects(), before + 2);
}

TEST(ColorDialog, FurtherColoursOfTheColourBarComeFromIt) {
    UINT shown = 0;
    // The hook also catches the dialog that KvoOpenColorDialog opens itself, which is how its
    // template id and result are checked.
    AfxSetDialogHook([&](CDialog& d) {
        shown = d.GetTemplateId();
        static_cast<CKvoPColorDialog&>(d).SetNewColor(RGB(7, 8, 9));
        d.EndDialog(IDOK);
    });
    COLORREF chosen = 0;
    EXPECT_TRUE(KvoOpenColorDialog(nullptr, FALSE, RGB(1, 2, 3), chosen));
    AfxSetDialogHook({});
    // The dialog shown must use the colour dialog's own template.
    EXPECT_EQ(shown, (UINT)IDD_KVOP_COLOR_DIALOG);
    EXPECT_EQ(chosen, RGB(7, 8, 9));
}
