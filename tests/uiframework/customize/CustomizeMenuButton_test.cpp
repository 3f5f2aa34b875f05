// Entries of a toolbar's add-or-remove-buttons menu, clicked as the menu bar clicks them,
// and that menu as the chevron opens it.
#include "uiframework/frames/CustomizeMenuButton.h"
#include <gtest/gtest.h>
#include "tests/uiframework/customize/CustomizeFixture.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"

namespace customize_test {
namespace {

// A toolbar the user made: its reset entry is disabled.
class CUserToolBar : public CKvoPToolBar {
public:
    BOOL IsUserDefined() const override { return TRUE; }
};

struct MenuEntries : ToolbarsFixture {
    void TearDown() override {
        CKvoPCustomizeMenuButton::m_pWndToolBar = nullptr;
        ToolbarsFixture::TearDown();
    }
    static std::vector<bool> Visible(const CKvoPToolBar* bar) {
        std::vector<bool> visible;
        for (int i = 0; i < bar->GetCount(); i++) visible.push_back(bar->GetButton(i)->IsVisible() != FALSE);
        return visible;
    }
};

TEST_F(MenuEntries, ACheckedEntryHidesItsButtonAndTheSeparatorAfterItAndShowsThemAgain) {
    CKvoPCustomizeMenuButton::m_pWndToolBar = top;  // Pen, Marker, separator, Eraser
    CKvoPCustomizeMenuButton marker(kMarker, nullptr, -1, L"Marker");
    marker.SetItem(1, TRUE, FALSE);
    EXPECT_TRUE(marker.IsChecked());
    EXPECT_TRUE(marker.OnClickMenuItem());  // the menu stays open
    EXPECT_FALSE(marker.IsChecked());
    EXPECT_EQ(Visible(top), (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(marker.OnClickMenuItem());
    EXPECT_TRUE(marker.IsChecked());
    EXPECT_EQ(Visible(top), (std::vector<bool>{true, true, true, true}));

    // Pen has no separator after it: only Pen goes.
    CKvoPCustomizeMenuButton pen(kPen, nullptr, -1, L"Pen");
    pen.SetItem(0, TRUE, FALSE);
    pen.OnClickMenuItem();
    EXPECT_EQ(Visible(top), (std::vector<bool>{false, true, true, true}));
}

TEST_F(MenuEntries, TheResetEntryOfAUserToolbarIsDisabledAndIgnoresClicks) {
    auto* own = new CUserToolBar;
    ASSERT_TRUE(own->CreateEx(frame));
    CKvoPCustomizeMenuButton::m_pWndToolBar = own;
    CKvoPCustomizeMenuButton reset(KVO_CUSTOMIZE_RESET_ENTRY, nullptr, -1, L"Reset Toolbar");
    reset.SetItem(KVO_CUSTOMIZE_RESET_ENTRY, TRUE, FALSE);
    EXPECT_FALSE(reset.IsEnabled());
    EXPECT_FALSE(reset.IsChecked());
    EXPECT_TRUE(reset.OnClickMenuItem());  // nothing happens; the menu stays
    own->DestroyWindow();
    delete own;

    // On a toolbar of the program the entry closes the menu and asks the toolbar to reset.
    CKvoPCustomizeMenuButton::m_pWndToolBar = top;
    CKvoPCustomizeMenuButton programs(KVO_CUSTOMIZE_RESET_ENTRY, nullptr, -1, L"Reset Toolbar");
    programs.SetItem(KVO_CUSTOMIZE_RESET_ENTRY, TRUE, FALSE);
    EXPECT_TRUE(programs.IsEnabled());
    EXPECT_FALSE(programs.OnClickMenuItem());
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, top->m_hWnd, KVO_TOOLBAR_RESETRPROMPT, KVO_TOOLBAR_RESETRPROMPT, PM_REMOVE));
}

// An entry drawn into a white bitmap: what it shows in its check column and its text column.
struct EntryPicture {
    int checkInk = 0, textDark = 0, textInk = 0;
    EntryPicture(CKvoPCustomizeMenuButton& entry, int width, int height) {
        CClientDC screen(nullptr);
        HDC dc = ::CreateCompatibleDC(screen.m_hDC);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen.m_hDC, width, height);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        CDC* cdc = CDC::FromHandle(dc);
        const CRect rect(0, 0, width, height);
        cdc->FillSolidRect(rect, RGB(255, 255, 255));
        entry.OnDraw(cdc, rect, nullptr, TRUE, FALSE, FALSE);
        const CRect check = CKvoPCustomizeMenuButton::CheckArea(rect);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const COLORREF c = ::GetPixel(dc, x, y);
                const bool dark = GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64;
                if (check.PtInRect(CPoint(x, y))) {
                    checkInk += c != RGB(255, 255, 255);
                } else if (x > check.right + 30) {
                    textDark += dark;
                    textInk += c != RGB(255, 255, 255);
                }
            }
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
    }
};

TEST_F(MenuEntries, AnEntryIsSizedForItsLabelAndShowsItsCheckAndState) {
    CKvoPCustomizeMenuButton::m_pWndToolBar = top;
    // Without a text the entry takes the command's short name ("Open a file\nOpen").
    CKvoPCustomizeMenuButton open(33010, nullptr, -1, L"");
    open.SetItem(1, TRUE, FALSE);
    CClientDC screen(nullptr);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(screen.m_hDC, &tm);
    const CSize size = open.OnCalculateSize(&screen, CSize(23, 22), TRUE);
    EXPECT_EQ(open.m_strText, CString(L"Open"));
    const int margin = CKvoPVisualManager::GetInstance()->GetMenuImageMargin();
    EXPECT_EQ(size.cx, 4 * tm.tmAveCharWidth + 2 * CKvoPToolBar::GetMenuButtonSize().cx + 3 * margin + 50);

    // Marker is visible: its entry is checked and shows its box; hidden, the column is empty.
    CKvoPCustomizeMenuButton marker(kMarker, nullptr, -1, L"Marker");
    marker.SetItem(1, TRUE, FALSE);
    const EntryPicture checked(marker, 200, 22);
    EXPECT_GT(checked.checkInk, 0);
    EXPECT_GT(checked.textDark, 0);
    top->GetButton(1)->SetVisible(FALSE);
    marker.SetItem(1, TRUE, FALSE);
    const EntryPicture unchecked(marker, 200, 22);
    EXPECT_EQ(unchecked.checkInk, 0);
    EXPECT_GT(unchecked.textDark, 0);

    // The reset entry of a user toolbar is drawn disabled: ink, but no black text.
    auto* own = new CUserToolBar;
    ASSERT_TRUE(own->CreateEx(frame));
    CKvoPCustomizeMenuButton::m_pWndToolBar = own;
    CKvoPCustomizeMenuButton reset((UINT)-20, nullptr, -1, L"Reset Toolbar");
    reset.SetItem(KVO_CUSTOMIZE_RESET_ENTRY, TRUE, FALSE);
    const EntryPicture disabled(reset, 200, 22);
    EXPECT_GT(disabled.textInk, 0);
    EXPECT_EQ(disabled.textDark, 0);
    own->DestroyWindow();
    delete own;
}

// The chevron of each toolbar offers the customize command and, above it, the add-or-remove
// item: a sub-menu naming the frame's toolbars, each with its buttons as entries.
struct ChevronMenu : MenuEntries {
    static constexpr UINT kCustomize = 33104;
    void SetUp() override {
        MenuEntries::SetUp();
        top->SetWindowText(L"Drawing");
        bottom->SetWindowText(L"Shapes");
        for (CKvoPToolBar* bar : {top, bottom}) {
            bar->EnableCustomizeButton(TRUE, kCustomize, L"Customize...");
            bar->AdjustLayout();
        }
        frame->RecalcLayout();
    }
    void TearDown() override {
        if (CKvoPPopupMenu* open = CKvoPPopupMenu::GetActiveMenu()) open->SendMessage(WM_CLOSE);
        Pump(50);
        MenuEntries::TearDown();
    }
    static CKvoPPopupMenu* OpenItem(CKvoPPopupMenu* popup, int index) {
        auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, popup->GetMenuItem(index));
        if (!item || !item->OpenPopupMenu()) return nullptr;
        Pump(50);
        return item->GetPopupMenu();
    }
    static std::vector<CString> Texts(CKvoPPopupMenu* popup) {
        std::vector<CString> texts;
        for (int i = 0; i < popup->GetMenuItemCount(); i++) texts.push_back(popup->GetMenuItem(i)->m_strText);
        return texts;
    }
    static CKvoPCustomizeMenuButton* Entry(CKvoPPopupMenu* popup, int index) {
        return DYNAMIC_DOWNCAST(CKvoPCustomizeMenuButton, popup->GetMenuItem(index));
    }
};

TEST_F(ChevronMenu, ToolbarEntriesFollowTheButtonsAndHideOneOnClick) {
    CCustomizeButton* chevron = top->GetCustomizeButton();
    const CPoint at = chevron->Rect().CenterPoint();
    top->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    top->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump(50);
    CKvoPPopupMenu* menu = chevron->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->m_bQuickCustomize);
    // Buttons that do not fit come first; then the add-or-remove item and the customize item.
    const int count = menu->GetMenuItemCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(menu->GetMenuItem(count - 2)->m_strText, KvoAddRemoveButtonsText());
    EXPECT_EQ(menu->GetMenuItem(count - 1)->m_nID, kCustomize);

    CKvoPPopupMenu* toolbars = OpenItem(menu, count - 2);
    ASSERT_NE(toolbars, nullptr);
    EXPECT_EQ(Texts(toolbars), (std::vector<CString>{L"Drawing", L"Shapes"}));

    // The other toolbar's list, opened from this toolbar's chevron, names that toolbar's
    // buttons, all checked, then the reset entry.
    CKvoPPopupMenu* shapes = OpenItem(toolbars, 1);
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(Texts(shapes), (std::vector<CString>{L"Circle", L"Line", L"", KvoResetToolbarEntryText()}));
    for (int i : {0, 1}) {
        ASSERT_NE(Entry(shapes, i), nullptr);
        EXPECT_TRUE(Entry(shapes, i)->IsChecked());
        EXPECT_EQ(Entry(shapes, i)->GetItemIndex(), i);
    }
    ASSERT_NE(Entry(shapes, 3), nullptr);
    EXPECT_EQ(Entry(shapes, 3)->GetItemIndex(), (int)KVO_CUSTOMIZE_RESET_ENTRY);

    // Choosing Line with the keys hides it; the list stays open.
    shapes->SendMessage(WM_KEYDOWN, VK_HOME);
    shapes->SendMessage(WM_KEYDOWN, VK_DOWN);
    shapes->SendMessage(WM_KEYDOWN, VK_RETURN);
    Pump(50);
    EXPECT_FALSE(bottom->GetButton(1)->IsVisible());
    EXPECT_TRUE(bottom->GetButton(0)->IsVisible());
    EXPECT_FALSE(Entry(shapes, 1)->IsChecked());
    EXPECT_TRUE(::IsWindow(shapes->GetSafeHwnd()));
}

TEST_F(ChevronMenu, AnOriginalButtonTheToolbarLacksIsOfferedUncheckedAndComesBack) {
    const UINT ids[] = {33201, 33202, 33203};
    bottom->SetButtons(ids, 3);
    bottom->RemoveButton(1);
    bottom->AdjustLayout();
    CCustomizeButton* chevron = bottom->GetCustomizeButton();
    ASSERT_TRUE(chevron->OpenPopupMenu());
    Pump(50);
    CKvoPPopupMenu* menu = chevron->GetPopupMenu();
    CKvoPPopupMenu* toolbars = OpenItem(menu, menu->GetMenuItemCount() - 2);
    ASSERT_NE(toolbars, nullptr);
    CKvoPPopupMenu* list = OpenItem(toolbars, 1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetMenuItemCount(), 5);
    std::vector<UINT> entryIds;
    for (int i = 0; i < 3; i++) entryIds.push_back(list->GetMenuItem(i)->m_nID);
    EXPECT_EQ(entryIds, (std::vector<UINT>{33201, 33202, 33203}));
    CKvoPCustomizeMenuButton* missing = Entry(list, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsChecked());
    EXPECT_TRUE(Entry(list, 2)->IsChecked());

    EXPECT_TRUE(missing->OnClickMenuItem());
    std::vector<UINT> buttons = Ids(bottom);
    buttons.pop_back();  // the chevron
    EXPECT_EQ(buttons, (std::vector<UINT>{33201, 33202, 33203}));
    EXPECT_TRUE(missing->IsChecked());
    EXPECT_EQ(Entry(list, 2)->GetItemIndex(), 2);  // the entry after it moved up
}

}  // namespace
}  // namespace customize_test
