// The customization sheet's menu page on a framework frame with a menu bar and a context-menu
// manager: the frame menu shown for editing and reset, the context menu opened beside the sheet
// where the last one was left, and the popup settings stored when the page goes.
#include "uiframework/frames/MenuPage.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "platform/MsgBox.h"
#include "platform/PropertySheet.h"
#include "tests/uiframework/bars/MenuTestSupport.h"
#include "tests/uiframework/customize/SheetRunner.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarCustomize.h"

namespace {

// Used both to create the frame and as the bar's default-menu id. A reset of the default menu
// therefore reloads this resource, and the frame is told this id.
const UINT kFrameMenu = 960;  // Customize_test.rc: File and View

using CResetFrame = TMenuResetFrame<CKvoPFrameWnd>;

// A manager holding one named context menu ("Board": one sub-menu of two commands).
class CNamedMenus : public CKvoPContextMenuManager {
public:
    // One top-level entry holding a popup of two commands. The page lists it after its no-menu
    // entry, which gives the two combo entries the context-menu test checks.
    CNamedMenus() {
        HMENU board = ::CreateMenu();
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, 33010, L"&Open");
        ::AppendMenuW(items, MF_STRING, 33011, L"&Save");
        ::AppendMenuW(board, MF_POPUP, (UINT_PTR)items, L"Board");
        // Both maps hold the same handle. Only the id map is used to destroy it, and destroying
        // the top menu also destroys its popup.
        m_Menus[970] = board;
        m_MenuNames[L"Board"] = board;
    }
    // The menu is destroyed only here, so it outlives the popup that showed it, as the
    // context-menu test expects.
    ~CNamedMenus() override { ::DestroyMenu(m_Menus[970]); }
};

// A sheet that also serves as the page host and reports fixed customize flags, so each test
// chooses which popup settings the page offers.
class CFlagsSheet : public CPropertySheet, public IKvoPCustomizePageHost {
public:
    explicit CFlagsSheet(UINT flags) : CPropertySheet(L"Customize"), m_flags(flags) {}
    UINT GetCustomizeFlags() const override { return m_flags; }

private:
    UINT m_flags;
};

// CB_SETCURSEL sent from code raises no CBN_SELCHANGE, so the notification the page reacts to is
// sent by hand afterwards.
void Choose(CWnd& page, UINT combo, int index) {
    HWND box = ::GetDlgItem(page.m_hWnd, combo);
    ::SendMessageW(box, CB_SETCURSEL, index, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), (LPARAM)box);
}

void ClickButton(CWnd& page, UINT button) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)::GetDlgItem(page.m_hWnd, button));
}

class MenuPage : public ::testing::Test {
protected:
    // Animation and shadows are process-wide and the page writes them when it goes, so they are
    // saved here and put back in TearDown.
    void SetUp() override {
        animation = CKvoPPopupMenu::GetAnimationType();
        shadows = CKvoPPopupMenu::AreMenuShadows();
        frame = new CResetFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"menu page", WS_OVERLAPPEDWINDOW, CRect(40, 40, 600, 400), nullptr,
                                  MAKEINTRESOURCEW(kFrameMenu)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = new CKvoPMenuBar;
        ASSERT_TRUE(bar->CreateEx(frame));
        // The bar reloads this resource when the default menu is reset.
        bar->SetDefaultMenuResId(kFrameMenu);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
    }
    void TearDown() override {
        // Cleared first, because a hook set by a test captures that test's locals by reference.
        AfxSetMessageBoxHook({});
        CKvoPPopupMenu::SetAnimationType(animation);
        CKvoPPopupMenu::SetMenuShadows(shadows);
        DestroyBarAndFrame(bar, frame);
    }
    // The page works on this fixture's frame inside a sheet carrying the given flags, and it is
    // gone when RunPage returns.
    void RunPage(UINT flags, const std::function<void(CKvoPMenuPage&)>& body) {
        CFlagsSheet sheet(flags);
        CKvoPMenuPage page(frame);
        sheet.AddPage(&page);
        RunHiddenSheet(sheet, [&] { body(page); });
        Pump();
    }

    CResetFrame* frame = nullptr;
    CKvoPMenuBar* bar = nullptr;
    // Overwritten in SetUp with the values found at that point.
    CKvoPPopupMenu::AnimationType animation = CKvoPPopupMenu::NO_ANIMATION;
    BOOL shadows = TRUE;
};

TEST_F(MenuPage, TheDefaultMenuIsEditedAndTheInitialMenuAndSettingsComeBackWhenThePageGoes) {
    HMENU defaultMenu = bar->GetDefaultMenu();
    // The bar first shows a different menu, so the page's switch to the default menu and its
    // switch back can both be seen.
    HMENU other = ::CreateMenu();
    ::AppendMenuW(other, MF_STRING, 33012, L"&Other");
    bar->CreateFromMenu(other);
    // Known starting values, so the changes made on the page can be seen after it goes.
    CKvoPPopupMenu::SetAnimationType(CKvoPPopupMenu::NO_ANIMATION);
    CKvoPPopupMenu::SetMenuShadows(TRUE);

    RunPage(KVO_CUSTOMIZE_MENU_SHADOWS | KVO_CUSTOMIZE_MENU_ANIMATIONS, [&](CKvoPMenuPage& page) {
        EXPECT_EQ(bar->GetMenuPage(), &page);
        EXPECT_EQ(page.GetInitialMenu(), other);
        // Without document templates the default menu is the one entry, chosen and shown.
        HWND frameMenus = ::GetDlgItem(page.m_hWnd, IDC_KVO_FRAME_MENUS);
        EXPECT_EQ(::SendMessageW(frameMenus, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(::SendMessageW(frameMenus, CB_GETCURSEL, 0, 0), 0);
        // While the page lives, the bar shows the chosen default menu with its two entries.
        EXPECT_EQ(bar->GetMenu(), defaultMenu);
        EXPECT_EQ(bar->GetCount(), 2);
        wchar_t text[128] = {};
        ::GetDlgItemTextW(page.m_hWnd, IDC_KVO_MENU_DESCRIPTION, text, 128);
        EXPECT_STREQ(text, KvoLoadFrameworkString(IDS_KVO_DEFAULT_MENU_DESCRIPTION).GetString());

        // The user's change to the shown menu, and new popup settings.
        ASSERT_TRUE(bar->RemoveButton(1));
        ::SendDlgItemMessageW(page.m_hWnd, IDC_KVO_MENU_ANIMATION, CB_SETCURSEL, CKvoPPopupMenu::FADE, 0);
        ::CheckDlgButton(page.m_hWnd, IDC_KVO_MENU_SHADOWS, BST_UNCHECKED);
        EXPECT_EQ(CKvoPPopupMenu::GetAnimationType(), CKvoPPopupMenu::NO_ANIMATION) << "not while the page lives";
        EXPECT_TRUE(CKvoPPopupMenu::AreMenuShadows());
    });
    // Read from the controls as the page went: FADE from the combo, and shadows off from the
    // unchecked box.
    EXPECT_EQ(CKvoPPopupMenu::GetAnimationType(), CKvoPPopupMenu::FADE);
    EXPECT_FALSE(CKvoPPopupMenu::AreMenuShadows());
    EXPECT_EQ(bar->GetMenuPage(), nullptr);
    EXPECT_EQ(bar->GetMenu(), other) << "the initial menu is shown again";
    // Showing the default menu again shows its edited layout: one button left of two.
    bar->CreateFromMenu(defaultMenu);
    EXPECT_EQ(bar->GetCount(), 1) << "the edit was kept for the default menu";
    ::DestroyMenu(other);
}

TEST_F(MenuPage, TheSheetsFlagsHideTheSettingsAndNoManagerHidesTheContextMenus) {
    const struct {
        UINT flags;
        BOOL shadows, animation;
    } cases[] = {
        {0, FALSE, FALSE}, {KVO_CUSTOMIZE_MENU_SHADOWS, TRUE, FALSE}, {KVO_CUSTOMIZE_MENU_ANIMATIONS, FALSE, TRUE}};
    // The checks on the context-menu controls rely on no manager existing.
    ASSERT_EQ(kvoContextMenuManager, nullptr);
    for (const auto& c : cases) {
        RunPage(c.flags, [&](CKvoPMenuPage& page) {
            // Reads the WS_VISIBLE style bit, because the sheet itself is not shown and
            // IsWindowVisible would report every control hidden.
            auto shown = [&](UINT id) {
                return (::GetWindowLongW(::GetDlgItem(page.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
            };
            EXPECT_EQ(shown(IDC_KVO_MENU_SHADOWS), c.shadows) << c.flags;
            EXPECT_EQ(shown(IDC_KVO_MENU_ANIMATION), c.animation) << c.flags;
            EXPECT_EQ(shown(IDC_KVO_MENU_ANIMATION_LABEL), c.animation) << c.flags;
            for (UINT id : {IDC_KVO_CONTEXT_MENUS, IDC_KVO_RESET_CONTEXT_MENU, IDC_KVO_CONTEXT_MENU_GROUP})
                EXPECT_FALSE(shown(id)) << id;
        });
    }
}

TEST_F(MenuPage, AContextMenuOpensWhereTheLastOneWasLeft) {
    CNamedMenus manager;
    // This position is static and shared by every page, so it is set back to the origin at the
    // end.
    CKvoPMenuPage::SetContextMenuPosition(CPoint(120, 130));
    RunPage(0, [&](CKvoPMenuPage& page) {
        HWND reset = ::GetDlgItem(page.m_hWnd, IDC_KVO_RESET_CONTEXT_MENU);
        EXPECT_EQ(::SendDlgItemMessageW(page.m_hWnd, IDC_KVO_CONTEXT_MENUS, CB_GETCOUNT, 0, 0), 2);
        // There is nothing to reset while no context menu is shown.
        EXPECT_FALSE(::IsWindowEnabled(reset));

        // Entry 1 is the manager's menu; its popup opens with its top-left corner at the stored
        // point.
        Choose(page, IDC_KVO_CONTEXT_MENUS, 1);
        CKvoPPopupMenu* popup = page.GetContextPopup();
        ASSERT_NE(popup, nullptr);
        CRect window;
        popup->GetWindowRect(&window);
        EXPECT_EQ(window.TopLeft(), CPoint(120, 130));
        EXPECT_EQ(popup->GetMenuItemCount(), 2);
        EXPECT_TRUE(::IsWindowEnabled(reset));
        HMENU shown = popup->GetHMenu();

        // The user moves it; choosing no context menu closes it and remembers the place.
        popup->SetWindowPos(nullptr, 200, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Entry 0 means no context menu: the popup closes, and its last top-left corner becomes
        // the stored point.
        Choose(page, IDC_KVO_CONTEXT_MENUS, 0);
        Pump();
        EXPECT_EQ(page.GetContextPopup(), nullptr);
        EXPECT_EQ(CKvoPMenuPage::GetContextMenuPosition(), CPoint(200, 210));
        EXPECT_FALSE(::IsWindowEnabled(reset));
        EXPECT_TRUE(::IsMenu(shown)) << "the menu stays the manager's";

        // Reopening uses the remembered point (200, 210), not the one set at the start.
        Choose(page, IDC_KVO_CONTEXT_MENUS, 1);
        ASSERT_NE(page.GetContextPopup(), nullptr);
        page.GetContextPopup()->GetWindowRect(&window);
        EXPECT_EQ(window.TopLeft(), CPoint(200, 210));
    });
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr) << "closing the page closes the popup";
    CKvoPMenuPage::SetContextMenuPosition(CPoint(0, 0));
}

TEST_F(MenuPage, ResettingTheDefaultMenuAsksAndReloadsItsResource) {
    std::vector<CString> questions;
    int answer = IDNO;
    // Records each question's text and answers with the current value of answer, which the test
    // switches from IDNO to IDYES.
    AfxSetMessageBoxHook([&](const CString& text, UINT) {
        questions.push_back(text);
        return answer;
    });
    HMENU old = bar->GetDefaultMenu();
    RunPage(0, [&](CKvoPMenuPage& page) {
        // One button is left, so a reset shows as the count going back to two.
        ASSERT_TRUE(bar->RemoveButton(1));
        ClickButton(page, IDC_KVO_RESET_FRAME_MENU);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_GE(questions[0].Find(KvoLoadFrameworkString(IDS_KVO_DEFAULT_MENU).GetString()), 0)
            << questions[0].GetString();
        // Answering no keeps the edit and reports no reset to the frame.
        EXPECT_EQ(bar->GetCount(), 1) << "no: nothing changes";
        EXPECT_TRUE(frame->menuResets.empty());

        answer = IDYES;
        // Answering yes reloads kFrameMenu into a new handle with both entries and destroys the
        // old one. The frame's default handle and the page's initial menu both move to the new
        // handle.
        ClickButton(page, IDC_KVO_RESET_FRAME_MENU);
        EXPECT_EQ(bar->GetCount(), 2);
        EXPECT_NE(bar->GetDefaultMenu(), old);
        EXPECT_EQ(bar->GetMenu(), bar->GetDefaultMenu());
        EXPECT_FALSE(::IsMenu(old)) << "the old menu is gone";
        EXPECT_EQ(frame->menuResets, std::vector<UINT>{kFrameMenu});
        EXPECT_EQ(frame->m_hMenuDefault, bar->GetDefaultMenu());
        EXPECT_EQ(page.GetInitialMenu(), bar->GetDefaultMenu()) << "the reset menu is the one to show again";
    });
    // Because the reloaded menu became the initial menu, it stays shown after the page goes.
    EXPECT_EQ(bar->GetMenu(), bar->GetDefaultMenu());
    EXPECT_EQ(bar->GetCount(), 2);
}

}  // namespace
