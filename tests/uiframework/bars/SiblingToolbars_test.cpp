// Two toolbars paired as siblings move onto one dock row or onto two, from either side and
// from the chevron menu's entry; a destroyed toolbar lets its sibling go.
#include <gtest/gtest.h>
#include <string>
#include "control/res/MenuIds.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/CustomizeMenuButton.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolBar.h"

namespace {

class SiblingToolbars : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"siblings", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 300)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(
                bars[i].CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0x3401 + i));
            ASSERT_TRUE(bars[i].LoadToolBar(IDR_STANDARD_BAR));
            bars[i].EnableDocking(CBRS_ALIGN_ANY);
            bars[i].EnableCustomizeButton(TRUE, 0x8100, L"Customize...");
            frame->DockControlBar(&bars[i], AFX_IDW_DOCKBAR_TOP);
        }
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        frame->DestroyWindow();
        Pump();
    }
    // The index of the bar's row in its dock bar.
    int RowOf(int bar) const {
        const CKvoPDockBarRow* row = bars[bar].GetDockBarRow();
        return row ? row->GetDockBar()->GetRowIndex(row) : -1;
    }
    // The text of the chevron menu's last item.
    std::wstring LastChevronItem(int bar) {
        HMENU menu = bars[bar].GetCustomizeButton()->CreateMenu();
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, ::GetMenuItemCount(menu) - 1, text, 128, MF_BYPOSITION);
        const UINT id = ::GetMenuItemID(menu, ::GetMenuItemCount(menu) - 1);
        ::DestroyMenu(menu);
        return id == ID_KVOP_CHEVRON_ENTRY ? text : L"";
    }

    CKvoPFrameWnd* frame = nullptr;  // deletes itself with its window
    CKvoPToolBar bars[2];
};

}  // namespace

TEST_F(SiblingToolbars, JoinAndSplitMoveTheToolbarTheOrderFlagNames) {
    ASSERT_NE(RowOf(0), RowOf(1)) << "each toolbar starts on a row of its own";
    // With the order flag the asked toolbar keeps its row when the two join and leaves it when
    // they split; without it the sibling does.
    const struct {
        int from;    // the toolbar asked
        BOOL order;  // its order flag
        int joiner;  // the toolbar that changes rows to join
    } cases[] = {{0, TRUE, 1}, {0, FALSE, 0}, {1, TRUE, 0}, {1, FALSE, 1}};
    for (const auto& c : cases) {
        CKvoPToolBar& asked = bars[c.from];
        asked.SetSiblingToolBar(&bars[1 - c.from], c.order);
        ASSERT_EQ(bars[1 - c.from].GetSiblingToolBar(), &asked);
        ASSERT_TRUE(asked.CanHandleSiblings());
        const CKvoPDockBarRow* kept = bars[1 - c.joiner].GetDockBarRow();

        asked.JoinSiblingRow();
        EXPECT_TRUE(asked.IsSiblingSameRow()) << c.from << " " << c.order;
        EXPECT_EQ(bars[1 - c.joiner].GetDockBarRow(), kept) << "the other toolbar keeps its row";
        CRect a, b;
        bars[0].GetWindowRect(&a);
        bars[1].GetWindowRect(&b);
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left) << "side by side on the row";

        asked.SplitSiblingRow();
        EXPECT_FALSE(asked.IsSiblingSameRow());
        const int leaver = 1 - c.joiner;
        EXPECT_EQ(RowOf(leaver), RowOf(c.joiner) + 1) << "the leaving toolbar takes the row after";
    }
}

TEST_F(SiblingToolbars, TheChevronMenuOffersTheOtherRowModeAndItsEntryMovesThem) {
    EXPECT_EQ(LastChevronItem(0), L"") << "no sibling, no entry";
    bars[0].SetSiblingToolBar(&bars[1], TRUE);
    EXPECT_EQ(LastChevronItem(0), std::wstring(KvoSiblingRowsText(FALSE)));
    CKvoPToolbarMenuButton entry(ID_KVOP_CHEVRON_ENTRY, nullptr, -1, KvoSiblingRowsText(FALSE));
    EXPECT_TRUE(bars[0].GetCustomizeButton()->InvokeHiddenButton(&bars[0], &entry));
    EXPECT_TRUE(bars[0].IsSiblingSameRow());
    EXPECT_EQ(LastChevronItem(0), std::wstring(KvoSiblingRowsText(TRUE)));

    // The entry of the add-or-remove lists does the same and closes its popup.
    CKvoPCustomizeMenuButton rows(ID_KVOP_CHEVRON_ENTRY, nullptr, -1, KvoSiblingRowsText(TRUE));
    rows.m_bBrothersBtn = TRUE;
    CKvoPCustomizeMenuButton::m_pWndToolBar = &bars[1];
    EXPECT_FALSE(rows.OnClickMenuItem());
    CKvoPCustomizeMenuButton::m_pWndToolBar = nullptr;
    EXPECT_FALSE(bars[0].IsSiblingSameRow());
}

TEST_F(SiblingToolbars, ADestroyedToolbarLetsItsSiblingGo) {
    auto* third = new CKvoPToolBar;
    ASSERT_TRUE(third->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0x3403));
    bars[0].SetSiblingToolBar(third);
    bars[1].SetSiblingToolBar(third);  // a toolbar has one sibling: the first pair is undone
    EXPECT_EQ(bars[0].GetSiblingToolBar(), nullptr);
    EXPECT_EQ(third->GetSiblingToolBar(), &bars[1]);
    third->DestroyWindow();
    delete third;
    EXPECT_EQ(bars[1].GetSiblingToolBar(), nullptr);
    EXPECT_FALSE(bars[1].CanHandleSiblings());
}
