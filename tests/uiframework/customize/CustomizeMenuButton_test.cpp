// Entries of a toolbar's add-or-remove-buttons menu, clicked as the menu bar clicks them.
#include "uiframework/CustomizeMenuButton.h"
#include <gtest/gtest.h>
#include "tests/uiframework/customize/CustomizeFixture.h"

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

}  // namespace
}  // namespace customize_test
