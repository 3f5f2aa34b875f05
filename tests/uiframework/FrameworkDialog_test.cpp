/*
 * Runs a framework dialog modally through a dialog hook and checks, from inside its message loop,
 * how it handles framework resources, background painting, caption activation, an open popup menu,
 * owner-drawn buttons and user-tool accelerators. RunDialog installs the hook that runs each test
 * body once the controls exist and then cancels the dialog. CTestDialog exposes protected state
 * and counts OnOK calls. OpenMenu registers a CFakeMenu window as the dialog's active menu and
 * routes the popup-menu link to it through g_fake, so a test can read which messages the menu
 * received.
 */
#include "uiframework/frames/FrameworkDialog.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/controls/Button.h"
#include "uiframework/frames/Managers.h"

namespace {

const UINT IDD_FRAMEWORK = 930;

// Runs a framework dialog: body(dialog) runs once its controls exist, then it is cancelled.
INT_PTR RunDialog(CKvoPDialog& dlg, const std::function<void(CKvoPDialog&)>& body) {
    // The hook sees the dialog once its controls exist, and the EndDialog(IDCANCEL) after the body
    // makes each run end by itself, so DoModal returns IDCANCEL.
    AfxSetDialogHook([&](CDialog& d) {
        body(static_cast<CKvoPDialog&>(d));
        d.EndDialog(IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    // Cleared after DoModal so a later dialog does not run this body against a lambda whose
    // captures may be gone.
    AfxSetDialogHook({});
    return result;
}

// Test dialog on the IDD_FRAMEWORK template that publishes the protected resource members, notes
// at OnInitDialog whether m_pResSwitch still exists, and counts OnOK calls.
class CTestDialog : public CKvoPDialog {
public:
    CTestDialog() : CKvoPDialog(IDD_FRAMEWORK) {}
    using CKvoPDialog::m_bUseFrameworkResources;
    using CKvoPDialog::m_pResSwitch;
    // Starts TRUE, so a FALSE reading can only come from OnInitDialog having run and found the
    // switch already gone.
    BOOL switchAliveAtInit = TRUE;
    int oks = 0;
    void OnOK() override {
        ++oks;
        CKvoPDialog::OnOK();
    }
    BOOL OnInitDialog() override {
        // Read before the base OnInitDialog runs, so it reflects the state at the moment
        // initialisation begins, after the template has loaded.
        switchAliveAtInit = m_pResSwitch != nullptr;
        return CKvoPDialog::OnInitDialog();
    }
};

// A stand-in for an open framework popup menu: a window that records what it gets.
class CFakeMenu : public CWnd {
public:
    // Each WM_CLOSE or WM_KEYDOWN the window receives, with its wParam, in arrival order; those
    // two are swallowed instead of reaching the default procedure.
    std::vector<std::pair<UINT, WPARAM>> got;
    // Value the link's HitTest returns; the cases set it per message (by their names, 0 is on an
    // item, 1 and 2 in the shadow, 4 outside).
    int area = 4;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE || message == WM_KEYDOWN) {
            got.emplace_back(message, wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The link lambdas take no captures, so they reach the current menu window through this pointer;
// OpenMenu sets and clears it.
CFakeMenu* g_fake = nullptr;

// Scope guard that opens a menu on a dialog for one test body and closes it again on exit.
struct OpenMenu {
    CFakeMenu menu;
    CKvoPDialog& dlg;
    explicit OpenMenu(CKvoPDialog& d) : dlg(d) {
        EXPECT_TRUE(menu.CreateEx(0, nullptr, L"menu", WS_POPUP, 500, 500, 50, 50, nullptr, nullptr));
        g_fake = &menu;
        // Both link functions ignore the menu pointer they are handed and answer from g_fake
        // instead.
        kvoPopupMenuLink.GetHwnd = [](CKvoPPopupMenu*) { return g_fake->m_hWnd; };
        kvoPopupMenuLink.HitTest = [](CKvoPPopupMenu*, CPoint) { return g_fake->area; };
        // The dialog is handed the window's address as its menu; only the link functions above
        // turn it into a handle or a hit result.
        dlg.SetActiveMenu(reinterpret_cast<CKvoPPopupMenu*>(&menu));
    }
    ~OpenMenu() {
        // The active menu is cleared first, while the link and g_fake still point at the live
        // window, and only then are they reset.
        dlg.SetActiveMenu(nullptr);
        kvoPopupMenuLink = KvoPopupMenuLink{};
        g_fake = nullptr;
    }
};

}  // namespace

TEST(FrameworkDialog, FrameworkResourcesOnlyWhileTheTemplateLoads) {
    // Checked with framework resources both off and on: in both cases the switch is already gone
    // by OnInitDialog and is still null after the run.
    for (BOOL useFramework : {FALSE, TRUE}) {
        CTestDialog dlg;
        dlg.m_bUseFrameworkResources = useFramework;
        EXPECT_EQ(RunDialog(dlg, [](CKvoPDialog&) {}), IDCANCEL);
        EXPECT_FALSE(dlg.switchAliveAtInit) << "gone before the controls are set up";
        EXPECT_EQ(dlg.m_pResSwitch, nullptr);
    }
}

TEST(FrameworkDialog, BackgroundBrushAndTiledPicture) {
    CTestDialog dlg;
    RunDialog(dlg, [](CKvoPDialog& d) {
        CRect rc;
        d.GetClientRect(&rc);
        DibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
        // Neither brush nor picture: the system's erasing.
        d.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.dc.m_hDC);
        // With neither brush nor picture the dialog leaves erasing to the default, which
        // overwrites the fill colour at (5, 5).
        EXPECT_NE(canvas.At(5, 5), RGB(1, 2, 3));

        d.SetBackgroundColor(RGB(10, 200, 30));
        canvas.Fill(RGB(1, 2, 3));
        EXPECT_TRUE(d.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.dc.m_hDC));
        // CountOther gives the number of pixels in the rectangle that differ from the colour, so 0
        // means the brush covered the whole client area.
        EXPECT_EQ(canvas.CountOther(CRect(0, 0, rc.Width(), rc.Height()), RGB(10, 200, 30)), 0);

        // A 7 x 5 picture, tiled from the top-left corner: its top-left pixel marks every tile.
        CClientDC screen(nullptr);
        // Filled through a temporary memory DC and deselected from it before the dialog gets the
        // bitmap.
        HBITMAP pic = ::CreateCompatibleBitmap(screen.m_hDC, 7, 5);
        {
            HDC hdc = ::CreateCompatibleDC(screen.m_hDC);
            HGDIOBJ old = ::SelectObject(hdc, pic);
            CDC::FromHandle(hdc)->FillSolidRect(CRect(0, 0, 7, 5), RGB(0, 0, 250));
            ::SetPixelV(hdc, 0, 0, RGB(250, 0, 0));
            ::SelectObject(hdc, old);
            ::DeleteDC(hdc);
        }
        d.SetBackgroundImage(pic, CKvoPDialog::BACKGR_TILE, TRUE);
        canvas.Fill(RGB(1, 2, 3));
        EXPECT_TRUE(d.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.dc.m_hDC));
        // Tiles repeat every 7 pixels across and 5 down from (0, 0): (14, 10) is a tile corner and
        // red, while (15, 10) and (14, 11) are blue.
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                ASSERT_EQ(canvas.At(x, y), (x % 7 == 0 && y % 5 == 0) ? RGB(250, 0, 0) : RGB(0, 0, 250))
                    << x << "," << y;

        // Labels on a background are transparent; an edit is not.
        HDC hdc = canvas.dc.m_hDC;
        // Control 1001 is a label: the dialog answers with the hollow brush and switches the DC to
        // transparent mode. Control 1002 is the edit and gets some other brush.
        EXPECT_EQ(d.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)::GetDlgItem(d.m_hWnd, 1001)),
                  (LRESULT)::GetStockObject(HOLLOW_BRUSH));
        EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
        EXPECT_NE(d.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)::GetDlgItem(d.m_hWnd, 1002)),
                  (LRESULT)::GetStockObject(HOLLOW_BRUSH));
    });
}

TEST(FrameworkDialog, CaptionStaysActiveForFrameworkFloatingWindows) {
    // A window that answers the floating-status query, as framework popups do, and one that does not.
    class CFloating : public CWnd {
    public:
        BOOL answer = TRUE;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == 0x036D) return answer && wParam == 0x40;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    CTestDialog dlg;
    RunDialog(dlg, [](CKvoPDialog& d) {
        CFloating floating;
        ASSERT_TRUE(floating.CreateEx(0, nullptr, L"f", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // Activation alone keeps the caption active; on deactivation it stays active only when a
        // window taking over is named and answers TRUE to the floating-status query.
        struct Case {
            UINT state;
            BOOL answer;
            BOOL otherWindow;
            BOOL stay;
        } cases[] = {
            {WA_ACTIVE, FALSE, FALSE, TRUE},
            {WA_INACTIVE, TRUE, TRUE, TRUE},
            {WA_INACTIVE, FALSE, TRUE, FALSE},
            {WA_INACTIVE, FALSE, FALSE, FALSE},
        };
        for (const auto& c : cases) {
            floating.answer = c.answer;
            d.SendMessage(WM_ACTIVATE, c.state, c.otherWindow ? (LPARAM)floating.m_hWnd : 0);
            // IsStayActive and OnNcActivate must agree: OnNcActivate writes the same stay decision
            // into its argument.
            EXPECT_EQ(d.GetHelper().IsStayActive(), c.stay) << c.state << c.answer << c.otherWindow;
            BOOL active = FALSE;
            d.GetHelper().OnNcActivate(active);
            EXPECT_EQ(active, c.stay);
        }
    });
}

TEST(FrameworkDialog, OpenMenuTakesKeysAndClicks) {
    CTestDialog dlg;
    RunDialog(dlg, [](CKvoPDialog& d) {
        OpenMenu open(d);
        // Opening a menu installs the mouse hook and points it at this dialog's helper.
        EXPECT_TRUE(CKvoPDialogHelper::IsMouseHookInstalled());
        EXPECT_EQ(CKvoPDialogHelper::GetHookedHelper(), &d.GetHelper());
        // Every message is aimed at the edit, a child of the dialog, so the filtering is seen on a
        // child window's messages and not only on the dialog's own.
        HWND edit = ::GetDlgItem(d.m_hWnd, 1002);
        struct Case {
            const char* name;
            UINT message;
            WPARAM wParam;
            int area;
            BOOL consumed;
            UINT sent;
            WPARAM sentParam;
        } cases[] = {
            {"key goes to the menu", WM_KEYDOWN, 'A', 4, TRUE, WM_KEYDOWN, 'A'},
            {"Alt closes it", WM_SYSKEYDOWN, VK_MENU, 4, TRUE, WM_CLOSE, 0},
            {"other system key", WM_SYSKEYDOWN, VK_F4, 4, FALSE, 0, 0},
            {"system key up swallowed", WM_SYSKEYUP, VK_MENU, 4, TRUE, 0, 0},
            {"click outside closes, passes on", WM_LBUTTONDOWN, MK_LBUTTON, 4, FALSE, WM_CLOSE, 0},
            {"click in the shadow closes, swallowed", WM_LBUTTONDOWN, MK_LBUTTON, 1, TRUE, WM_CLOSE, 0},
            {"bottom shadow", WM_RBUTTONDOWN, MK_RBUTTON, 2, TRUE, WM_CLOSE, 0},
            {"click on an item", WM_LBUTTONDOWN, MK_LBUTTON, 0, FALSE, 0, 0},
            {"left release not filtered", WM_LBUTTONUP, 0, 4, FALSE, 0, 0},
            {"move outside the menu swallowed", WM_MOUSEMOVE, 0, 4, TRUE, 0, 0},
            {"move over the menu passes", WM_MOUSEMOVE, 0, 0, FALSE, 0, 0},
        };
        // Per case, consumed is PreTranslateMessage's result, and sent, when nonzero, is the
        // single message the menu window must have received.
        for (const auto& c : cases) {
            open.menu.got.clear();
            open.menu.area = c.area;
            // The point (3, 3) never changes; where it counts as landing depends only on the area
            // the HitTest link returns.
            MSG msg{edit, c.message, c.wParam, MAKELPARAM(3, 3)};
            EXPECT_EQ(d.PreTranslateMessage(&msg), c.consumed) << c.name;
            if (c.sent) {
                ASSERT_EQ(open.menu.got.size(), 1u) << c.name;
                EXPECT_EQ(open.menu.got[0], std::make_pair(c.sent, c.sentParam)) << c.name;
            } else {
                EXPECT_TRUE(open.menu.got.empty()) << c.name;
            }
        }
        // An accelerator command closes the menu as Escape would; a plain one is routed as usual.
        open.menu.got.clear();
        // Notification code 0 is a plain command from control 1002; code 1 marks an accelerator,
        // and the dialog answers it by sending the menu an Escape key-down.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1002, 0), 0);
        EXPECT_TRUE(open.menu.got.empty());
        d.SendMessage(WM_COMMAND, MAKEWPARAM(5000, 1), 0);
        ASSERT_EQ(open.menu.got.size(), 1u);
        EXPECT_EQ(open.menu.got[0], std::make_pair((UINT)WM_KEYDOWN, (WPARAM)VK_ESCAPE));

        // A menu whose window is gone counts as closed.
        open.menu.DestroyWindow();
        // After DestroyWindow the link still returns the dead handle, and every one of these
        // messages passes through unfiltered.
        for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_MOUSEMOVE, (UINT)WM_LBUTTONDOWN, (UINT)WM_SYSKEYUP}) {
            MSG msg{edit, message, 'A', 0};
            EXPECT_FALSE(d.PreTranslateMessage(&msg)) << message;
        }
    });
    // OpenMenu's destructor ran inside the body, so by now the hook and its helper are both gone.
    EXPECT_FALSE(CKvoPDialogHelper::IsMouseHookInstalled());
    EXPECT_EQ(CKvoPDialogHelper::GetHookedHelper(), nullptr);
}

TEST(FrameworkDialog, DestroyedOwnerClearsTheHookedHelper) {
    CTestDialog dlg;
    // Sets a menu on the helper directly and leaves it set while the dialog is destroyed.
    RunDialog(dlg, [](CKvoPDialog& d) { d.GetHelper().SetActiveMenu(reinterpret_cast<CKvoPPopupMenu*>(&d)); });
    // Destroying the dialog clears the hooked helper, but the hook itself is removed only by
    // SetActiveMenu(nullptr) on the same dialog object.
    EXPECT_EQ(CKvoPDialogHelper::GetHookedHelper(), nullptr);
    EXPECT_TRUE(CKvoPDialogHelper::IsMouseHookInstalled()) << "the hook stays until the menu goes";
    dlg.SetActiveMenu(nullptr);
    EXPECT_FALSE(CKvoPDialogHelper::IsMouseHookInstalled());
}

TEST(FrameworkDialog, FrameworkButtonsOnTheDialogPaintThemselves) {
    class CCountingButton : public CKvoPButton {
    public:
        int painted = 0;
        void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
            ++painted;
            CKvoPButton::DrawItem(lpDIS);
        }
    };
    CTestDialog dlg;
    CCountingButton button;
    RunDialog(dlg, [&](CKvoPDialog& d) {
        ASSERT_TRUE(button.SubclassDlgItem(IDCANCEL, &d));
        // The low four bits of a button style hold its type.
        EXPECT_EQ(button.GetStyle() & 0x0F, (DWORD)BS_OWNERDRAW) << "a subclassed control turns owner-drawn";
        // Shown without activation so that RedrawWindow produces a real paint, which reaches
        // DrawItem.
        d.ShowWindow(SW_SHOWNOACTIVATE);
        button.RedrawWindow();
        EXPECT_GT(button.painted, 0);
        // The click still reaches the dialog's command routing: Cancel ends it.
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        // Press and release inside the button make a click, which reaches the dialog's Cancel
        // command.
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    });
}

TEST(FrameworkDialog, AcceleratorCommandsRunAsUserTools) {
    class CTools : public CKvoPUserToolsManager {
    public:
        std::vector<UINT> invoked;
        BOOL InvokeTool(UINT uiCmdId) override {
            invoked.push_back(uiCmdId);
            // TRUE only for IDOK, meaning the tool took that command.
            return uiCmdId == IDOK;
        }
    };
    struct Case {
        const char* name;
        BOOL tools;
        WORD code;
        int oks;
        size_t invoked;
    } cases[] = {
        {"accelerator taken by a user tool", TRUE, 1, 0, 1},
        {"a click is not looked at", TRUE, 0, 1, 0},
        {"no user tools", FALSE, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // The dialog is never handed the manager; the cases differ only in whether one exists
        // during the run.
        std::unique_ptr<CTools> tools(c.tools ? new CTools : nullptr);
        CTestDialog dlg;
        // Code 1 marks an accelerator and 0 a click. With code 1 and tools present, InvokeTool
        // returns TRUE for IDOK, so OnOK never runs (oks 0); in the other cases OnOK runs once.
        RunDialog(dlg, [&](CKvoPDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, c.code), 0); });
        EXPECT_EQ(dlg.oks, c.oks) << c.name;
        if (tools) {
            EXPECT_EQ(tools->invoked.size(), c.invoked) << c.name;
        }
    }
}

TEST(FrameworkDialog, PictureOnceAtItsCornerOverTheBrush) {
    CTestDialog dlg;
    RunDialog(dlg, [](CKvoPDialog& d) {
        CRect rc;
        d.GetClientRect(&rc);
        const COLORREF brush = RGB(10, 200, 30), pic = RGB(0, 0, 250);
        d.SetBackgroundColor(brush);
        // The picture is 7 by 5, so the right and bottom corners sit at rc.right - 7 and rc.bottom
        // - 5. The unknown location 9 falls back to the top-left corner.
        struct Case {
            int location;
            CPoint at;
        } cases[] = {
            {CKvoPDialog::BACKGR_TOPLEFT, CPoint(0, 0)},
            {CKvoPDialog::BACKGR_TOPRIGHT, CPoint(rc.right - 7, 0)},
            {CKvoPDialog::BACKGR_BOTTOMLEFT, CPoint(0, rc.bottom - 5)},
            {CKvoPDialog::BACKGR_BOTTOMRIGHT, CPoint(rc.right - 7, rc.bottom - 5)},
            {9, CPoint(0, 0)},
        };
        for (const auto& c : cases) {
            CClientDC screen(nullptr);
            HBITMAP bmp = ::CreateCompatibleBitmap(screen.m_hDC, 7, 5);
            HDC hdc = ::CreateCompatibleDC(screen.m_hDC);
            HGDIOBJ old = ::SelectObject(hdc, bmp);
            CDC::FromHandle(hdc)->FillSolidRect(CRect(0, 0, 7, 5), pic);
            ::SelectObject(hdc, old);
            ::DeleteDC(hdc);
            // Each case builds a fresh bitmap, which replaces the previous picture.
            d.SetBackgroundImage(bmp, c.location, TRUE);
            DibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
            EXPECT_TRUE(d.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.dc.m_hDC));
            const CRect picRect(c.at.x, c.at.y, c.at.x + 7, c.at.y + 5);
            EXPECT_EQ(canvas.CountOther(picRect, pic), 0) << c.location;
            // Exactly 7 * 5 = 35 pixels differ from the brush, so the picture is drawn once and
            // the brush fills everything else.
            EXPECT_EQ(canvas.CountOther(CRect(0, 0, rc.Width(), rc.Height()), brush), 7 * 5) << c.location;
        }
    });
}
