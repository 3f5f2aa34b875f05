/*
 * Tests a tabbed toolbar docked at the top of a frame that holds other toolbars as tabs. Before
 * each test the shared toolbar and command images are cleared, then the frame, the docked tabbed
 * bar and two member toolbars with the standard bar loaded are built, titled Standard and Drawing.
 * The tests check that adding a tab reparents the member and sizes the tab window to its content
 * plus borders, and that a button dropped on a member makes the tab window fit it again.
 */
#include "uiframework/frames/TabbedToolbar.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "control/res/MenuIds.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/ToolbarDragDrop.h"

namespace {

class TabbedToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Images are static and would otherwise carry over from earlier tests.
        CKvoPToolBar::CleanUpImages();
        KvoGetCommandManager()->ClearAllCmdImages();
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"tabbed toolbar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 300)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(tabbed.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0x3201, KvoBarCanFloat));
        frame->DockControlBar(&tabbed, AFX_IDW_DOCKBAR_TOP);
        for (int i = 0; i < 2; ++i) {
            // The members get a gripper, which AddTab is expected to take away.
            ASSERT_TRUE(members[i].CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                                            CRect(1, 1, 1, 1), 0x3202 + i));
            ASSERT_TRUE(members[i].LoadToolBar(IDR_STANDARD_BAR));
        }
        members[0].SetWindowText(L"Standard");
        members[1].SetWindowText(L"Drawing");
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        frame->DestroyWindow();
        Pump();
    }
    CKvoPFrameWnd* frame = nullptr;  // deletes itself with its window
    CKvoPTabbedToolbar tabbed;
    CKvoPToolBar members[2];
};

TEST_F(TabbedToolbarTest, AButtonDroppedOnAMemberMakesTheTabbedToolbarFitItAgain) {
    ASSERT_TRUE(tabbed.AddTab(&members[0], TRUE, TRUE));
    CKvoPTabWnd* tabs = tabbed.GetTabWnd();
    CRect before;
    tabs->GetWindowRect(&before);
    // Customize mode is static state, so it is switched off again right after the drop.
    CKvoPToolBar::SetCustomizeMode(TRUE);
    COleDataSource source;
    COleDataObject data;
    CKvoPToolbarButton button(0x8123, -1, L"A button with a long text");
    ASSERT_TRUE(KvoPrepareButtonDrag(button, FALSE, source));
    // With FALSE the wrapper does not release the interface, which the source still owns.
    data.Attach(source.GetDataObject(), FALSE);
    const CPoint at = members[0].GetItemRect(0).CenterPoint();
    // MK_CONTROL asks for a copy, matching the DROPEFFECT_COPY of the drop.
    EXPECT_NE(members[0].OnDragOver(&data, MK_CONTROL, at), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(members[0].OnDrop(&data, DROPEFFECT_COPY, at));
    CKvoPToolBar::SetCustomizeMode(FALSE);
    CRect after;
    tabs->GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    // A content width of 300 and a border of 2 give a tab window 304 wide.
    EXPECT_EQ(after.Width(), members[0].CalcFixedLayout(FALSE, TRUE).cx + 2 * tabs->GetTabBorderSize());
}

TEST_F(TabbedToolbarTest, FirstTabShowsItsToolbarAndSizesTheBar) {
    ASSERT_NE(tabbed.GetTabWnd(), nullptr);
    EXPECT_TRUE(tabbed.GetBarStyle() & CBRS_GRIPPER);
    EXPECT_TRUE(tabbed.AddTab(&members[0], TRUE, TRUE));
    CKvoPTabWnd* tabs = tabbed.GetTabWnd();
    EXPECT_EQ(members[0].GetParent(), tabs);
    EXPECT_FALSE(members[0].GetBarStyle() & CBRS_GRIPPER);
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_EQ(label, CString(L"Standard"));
    EXPECT_EQ(tabs->GetActiveTab(), 0);

    const CSize content = members[0].CalcFixedLayout(FALSE, TRUE);
    const int border = tabs->GetTabBorderSize();
    CRect tabRect;
    tabs->GetWindowRect(&tabRect);
    // The width is the member's fixed layout plus a border on each side.
    EXPECT_EQ(tabRect.Width(), content.cx + 2 * border);
    // The height adds the tab strip, the content, two borders and 2 more pixels.
    EXPECT_EQ(tabRect.Height(), tabs->GetTabsHeight() + content.cy + 2 * border + 2);
    CRect inside(0, 0, 0, 0);
    // Shrinking an empty rectangle by the bar's insets gives negative sizes, so subtracting adds
    // them: insets of 4 on each side give a width of -8 and a layout 8 wider than the tab window.
    tabbed.CalcInsideRect(inside, TRUE);
    EXPECT_EQ(tabbed.CalcFixedLayout(FALSE, TRUE),
              CSize(tabRect.Width() - inside.Width(), tabRect.Height() - inside.Height()));

    // A second tab keeps the size of the larger one; the active-tab change is ignored.
    members[1].SetWindowText(L"Drawing");
    EXPECT_TRUE(tabbed.AddTab(&members[1], TRUE, FALSE));
    EXPECT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_EQ(tabbed.SendMessage(KvoGetTabMessages().changeActiveTab, 1), 0);
    // Setting the active tab directly shows its toolbar and hides the other.
    EXPECT_TRUE(tabs->SetActiveTab(1));
    EXPECT_TRUE(members[1].GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(members[0].GetStyle() & WS_VISIBLE);
}

// A bar with no window makes no tab window, and AddTab fails.
TEST(TabbedToolbarAloneTest, WithoutWindowItTakesNoTabs) {
    CKvoPTabbedToolbar bar;
    CKvoPToolBar member;
    EXPECT_FALSE(bar.AddTab(&member));
    EXPECT_EQ(bar.GetTabWnd(), nullptr);
}

}  // namespace
