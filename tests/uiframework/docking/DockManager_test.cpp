/*
 * Tests the dock manager of a framework frame through FrameFixture. Each test makes a borderless
 * frame with a client pane at a known screen place and enables docking. It then docks fixed-size
 * bars or docking panes and checks their rectangles in parent client coordinates. EnableDocking
 * must come first, because it creates the four edge dock bars that DockControlBar and DockBar look
 * up. TearDown destroys the frame window before deleting the bars and panes made by NewBar and
 * NewPane.
 */
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"

using DockManagerTest = FrameFixture;

TEST_F(DockManagerTest, EnableDockingMakesFourEdgeDockBarsInLayoutOrder) {
    MakeFrame(300, 400);
    // The bar exists before EnableDocking, so the frame has no dock bar to put it in.
    CFixedBar* early = NewBar(100, 20, 0xE800);
    frame->DockControlBar(early, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(early->GetParentDockBar(), nullptr) << "docking before EnableDocking does nothing";
    EXPECT_TRUE(Manager().Bars().empty());

    ASSERT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
    // The manager lists its dock bars in this order, and each dock bar's control id equals its
    // dock bar id.
    const UINT expected[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    ASSERT_EQ(Manager().Bars().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, Manager().Bars()[i]);
        ASSERT_NE(dockBar, nullptr);
        EXPECT_EQ(dockBar->GetDockBarID(), expected[i]);
        EXPECT_EQ((UINT)dockBar->GetDlgCtrlID(), expected[i]);
    }
    EXPECT_EQ(DockBar(CBRS_ALIGN_LEFT)->GetDockBarID(), (UINT)AFX_IDW_DOCKBAR_LEFT);
    // No bars: the pane fills the client area.
    frame->RecalcLayout();
    // With no bar docked, the pane covers the whole 300 by 400 client area.
    EXPECT_EQ(InParent(&pane), CRect(0, 0, 300, 400));
    EXPECT_EQ(Manager().clientRect, CRect(0, 0, 300, 400));
}

TEST_F(DockManagerTest, DockedBarsTakeTheirEdgesAndThePaneGetsTheRest) {
    MakeFrame(300, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // The top bar is 120 long and 24 thick; the left bar is 80 long and 30 thick.
    CFixedBar* top = NewBar(120, 24, 0xE800);
    CFixedBar* left = NewBar(80, 30, 0xE802);
    frame->DockControlBar(top, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(left, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    EXPECT_EQ(top->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
    // The top dock bar spans the frame's width and is as tall as its one row, which is 24.
    EXPECT_EQ(InParent(DockBar(CBRS_ALIGN_TOP)), CRect(0, 0, 300, 24));
    EXPECT_EQ(InParent(top), CRect(0, 0, 120, 24));
    // The left dock bar fits between the top and bottom ones; the vertical bar stands up.
    EXPECT_EQ(InParent(DockBar(CBRS_ALIGN_LEFT)), CRect(0, 24, 30, 400));
    // Docked on the left, CalcFixedLayout is asked for the vertical size, so the bar is thickness
    // by length: 30 wide and 80 tall.
    EXPECT_EQ(InParent(left), CRect(0, 0, 30, 80));
    // The pane starts at x 30, the left dock bar's width, and at y 24, the top dock bar's height.
    EXPECT_EQ(InParent(&pane), CRect(30, 24, 300, 400));
    EXPECT_EQ(frame->GetControlBar(0xE802), left);

    // The view menu command hides and shows a bar; its update shows the check mark.
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(top->GetStyle() & WS_VISIBLE);
    frame->RecalcLayout();
    EXPECT_EQ(InParent(&pane).top, 0) << "a hidden bar's row gives its space back";
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(top->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(InParent(&pane).top, 24);
}

TEST_F(DockManagerTest, RowsShrinkTheLastBarAndPlaceAfterTheLastOne) {
    MakeFrame(300, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // Both bars are 200 long. The second is asked for at x 150, inside the first, and still lands
    // after it at 200.
    auto [first, second] = DockTwoOnTop(200, 24, 150);
    CKvoPDockBar* dockBar = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(dockBar->Rows().size(), 1u) << "both share the row";
    EXPECT_EQ(InParent(first), CRect(0, 0, 200, 24));
    // The row is only 300 wide, so the last bar is shrunk from 200 to 100 to end at the row's
    // right edge.
    EXPECT_EQ(InParent(second), CRect(200, 0, 300, 24)) << RectText(InParent(second));
    // This is the 100 pixels the shrunk bar lost.
    EXPECT_EQ(second->GetAvailableExpandSize(), 100);

    // Removing the last bar of a row deletes the row; the dock bar shrinks by its height.
    CFixedBar* lone = NewBar(50, 30, 0xE803);
    // The rectangle starts 40 pixels below the frame top, below the first row's 24, so the bar
    // opens a second row.
    CRect below(kLeft, kTop + 40, kLeft + 50, kTop + 70);
    frame->DockControlBar(lone, AFX_IDW_DOCKBAR_TOP, &below);
    ASSERT_EQ(dockBar->Rows().size(), 2u);
    // Two rows: 24 + 30 = 54.
    EXPECT_EQ(InParent(dockBar).Height(), 54);
    lone->UndockControlBar();
    EXPECT_EQ(dockBar->Rows().size(), 1u);
    EXPECT_EQ(InParent(dockBar).Height(), 24);
    EXPECT_EQ(InParent(&pane).top, 24);

    // With "after last", a bar follows the last one 14 pixels on.
    CKvoPDockBar* bottom = DockBar(CBRS_ALIGN_BOTTOM);
    CFixedBar* a = NewBar(120, 20, 0xE804);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_BOTTOM);
    CFixedBar* b = NewBar(60, 20, 0xE805);
    // b is attached by rectangle and then added to the existing row directly, without
    // DockControlBar.
    b->AttachToDockBar(bottom, KvoDockByRect);
    // The last argument places b after the row's last bar: a's length 120 + 14 = 134.
    bottom->Rows().front()->AddControlBar(b, KvoDockByRect, nullptr, TRUE);
    EXPECT_EQ(InParent(b).left, 134);
}

TEST_F(DockManagerTest, LimitBarToClientAreaAndMinimizedLayout) {
    MakeFrame(300, 500);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->RecalcLayout();
    ASSERT_EQ(Manager().clientRect.Height(), 500);
    // Each case gives a bar rectangle, the edge it is limited against, the rectangle expected
    // afterwards and the expected return value.
    struct Case {
        CRect in;
        DWORD alignment;
        CRect out;
        BOOL cut;
    } cases[] = {
        {CRect(0, 0, 300, 300), CBRS_ALIGN_TOP, CRect(0, 0, 300, 250), TRUE},
        {CRect(0, 0, 300, 250), CBRS_ALIGN_TOP, CRect(0, 0, 300, 250), TRUE},
        {CRect(0, 0, 300, 100), CBRS_ALIGN_TOP, CRect(0, 0, 300, 100), FALSE},
        {CRect(0, 100, 300, 500), CBRS_ALIGN_BOTTOM, CRect(0, 250, 300, 500), TRUE},
        {CRect(0, 0, 200, 500), CBRS_ALIGN_LEFT, CRect(0, 0, 150, 500), TRUE},
        {CRect(100, 0, 300, 500), CBRS_ALIGN_RIGHT, CRect(150, 0, 300, 500), TRUE},
    };
    // Across its edge a bar may take at most half of the 300 by 500 client area: 250 tall at top
    // or bottom, 150 wide at left or right. A rectangle exactly 250 tall still returns TRUE; one
    // 100 tall is unchanged and returns FALSE.
    for (const Case& c : cases) {
        CRect r = c.in;
        EXPECT_EQ(Manager().LimitBarToClientArea(r, c.alignment), c.cut) << RectText(c.in);
        EXPECT_EQ(r, c.out) << RectText(c.in) << " gave " << RectText(r);
    }

    // Minimized: the bars keep their places, only clientRect follows the window.
    CFixedBar* bar = NewBar(100, 24, 0xE800);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    CRect before = InParent(DockBar(CBRS_ALIGN_TOP));
    frame->ShowWindow(SW_MINIMIZE);
    // The layout runs while the frame is minimized, and the dock bar must stay where it was.
    Manager().AdjustDockingLayout();
    EXPECT_EQ(InParent(DockBar(CBRS_ALIGN_TOP)), before);
    frame->ShowWindow(SW_RESTORE);
}

TEST(DockingUtilities, EdgeZonesAndRotation) {
    // The reference rectangle is 200 by 100 at (100,100), and the zone width passed below is 15.
    CRect rect(100, 100, 300, 200);
    struct Case {
        CPoint pt;
        BOOL outer;
        DWORD enabled;
        DWORD want;  // 0: no zone
    } cases[] = {
        {CPoint(90, 90), TRUE, CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP},
        {CPoint(90, 150), TRUE, CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT},
        {CPoint(150, 150), TRUE, CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT, 0},
        {CPoint(90, 90), TRUE, CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT},
        {CPoint(310, 150), TRUE, CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT},
        {CPoint(150, 205), TRUE, CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM},
        {CPoint(150, 110), FALSE, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP},
        {CPoint(150, 150), FALSE, CBRS_ALIGN_ANY, 0},
        {CPoint(290, 150), FALSE, CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT},
    };
    for (const Case& c : cases) {
        DWORD got = 0;
        // With outer TRUE the zones lie up to 15 pixels outside the edges; with FALSE they lie
        // just inside them. The corner point (90,90) is near both top and left: top is picked when
        // both are enabled, left when only left is.
        BOOL hit = kvoDockingUtilities.CheckDockAlignment(c.pt, nullptr, 15, nullptr, c.outer, got, c.enabled, &rect);
        EXPECT_EQ(hit, c.want != 0) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(got, c.want) << c.pt.x << "," << c.pt.y;
    }
    struct Rot {
        int angle;
        CRect want;
    } rotations[] = {
        {90, CRect(4, 1, 2, 3)}, {180, CRect(1, 4, 3, 2)}, {-90, CRect(2, 3, 4, 1)}, {45, CRect(1, 2, 3, 4)}};
    // Starting from (1,2,3,4) as left, top, right, bottom: 90 shifts the values one place right,
    // -90 one place left, 180 swaps only top and bottom, and 45 leaves the rectangle unchanged.
    for (const Rot& r : rotations) {
        CRect in(1, 2, 3, 4);
        CKvoPDockingUtilities::RotateRect(in, r.angle);
        EXPECT_EQ(in, r.want) << r.angle;
    }
}

TEST_F(DockManagerTest, GripperAndBorderMargins) {
    MakeFrame(300, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(100, 24, 0xE800, CBRS_GRIPPER);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(bar->GetBarStyle() & CBRS_BORDER_ANY) << "docking adds the borders";
    CRect r(0, 0, 100, 24);
    bar->CalcInsideRect(r, TRUE);
    // Horizontal with a gripper: along the length, 1 border pixel and 6 at each end, plus 7 for
    // the gripper at the start. Across, 1 border pixel and 2.
    EXPECT_EQ(r, CRect(1 + 6 + 7, 1 + 2, 100 - 1 - 6, 24 - 1 - 2)) << RectText(r);
    r = CRect(0, 0, 24, 100);
    bar->CalcInsideRect(r, FALSE);
    // Vertical uses the same margins with the axes swapped, so the gripper's 7 goes on top.
    EXPECT_EQ(r, CRect(1 + 2, 1 + 6 + 7, 24 - 1 - 2, 100 - 1 - 6)) << RectText(r);
    // Right to left: the gripper goes to the right.
    bar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    r = CRect(0, 0, 100, 24);
    bar->CalcInsideRect(r, TRUE);
    // With right-to-left layout, the gripper's 7 moves to the right end.
    EXPECT_EQ(r.right, 100 - 1 - 6 - 7);
    bar->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    // A floating bar has no gripper margin.
    bar->SetBarStyle((bar->GetBarStyle() | CBRS_FLOATING) & ~CBRS_BORDER_ANY);
    r = CRect(0, 0, 100, 24);
    bar->CalcInsideRect(r, TRUE);
    // Floating without borders leaves only the 6 and 2 margins.
    EXPECT_EQ(r, CRect(6, 2, 94, 22));
}

namespace {
// A bar whose floating frame cannot be made.
class CNoFrameBar : public CFixedBar {
public:
    CNoFrameBar() : CFixedBar(100, 24) {}
    // Returning null here makes every float of this bar go without a frame.
    CKvoPMiniFrameWnd* CreateFloatingFrame(CRect) override { return nullptr; }
};
}  // namespace

TEST_F(DockManagerTest, AFloatThatCannotMakeItsFrameFailsCleanlyAndChangesNothing) {
    MakeFrame(300, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    auto* bar = new CNoFrameBar;
    bars.push_back(bar);
    ASSERT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame, 0xE800));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    CRect before = InParent(bar);
    // The failed float must leave the bar in its dock bar with the same rectangle.
    EXPECT_FALSE(bar->FloatControlBar(CRect(10, 10, 110, 40), KvoDockByMenu, true));
    EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
    EXPECT_EQ(InParent(bar), before);
    // A double click on the bar also leaves it docked and adds no row.
    bar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
    EXPECT_EQ(DockBar(CBRS_ALIGN_TOP)->Rows().size(), 1u);
    EXPECT_EQ(Manager().PutBarInAutoHide(nullptr), nullptr);
}

TEST_F(DockManagerTest, ARestoredRowIndexIsCapped) {
    MakeFrame(300, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(100, 20, 0xE800);
    struct Case {
        int index;
        size_t rows;
    } cases[] = {{3, 4u}, {1000000, 1u + CKvoPDockBar::kMaxRestoredExtraRows}, {-5, 1u}};
    for (const Case& c : cases) {
        bar->UndockControlBar();
        ASSERT_TRUE(DockBar(CBRS_ALIGN_TOP)->Rows().empty());
        bar->RecentPlacement().recentRowIndex = c.index;
        // s_bRestoring is static: it is set only around the dock call, so the saved row index is
        // used, and cleared so later cases and tests don't see it.
        CKvoPDockManager::s_bRestoring = TRUE;
        bar->AttachToDockBar(DockBar(CBRS_ALIGN_TOP), KvoDockByRect);
        CRect rect(kLeft, kTop, kLeft + 100, kTop + 20);
        DockBar(CBRS_ALIGN_TOP)->DockControlBar(bar, KvoDockByRect, &rect);
        CKvoPDockManager::s_bRestoring = FALSE;
        EXPECT_LE(DockBar(CBRS_ALIGN_TOP)->Rows().size(), c.rows) << c.index;
        EXPECT_NE(DockBar(CBRS_ALIGN_TOP)->FindRowOfBar(bar), nullptr) << c.index;
        // The empty rows made on the way are left to the layout; remove them for the next case.
        while (!DockBar(CBRS_ALIGN_TOP)->Rows().empty()) {
            CKvoPDockBarRow* row = DockBar(CBRS_ALIGN_TOP)->Rows().back();
            if (row->HasBar(bar))
                bar->UndockControlBar();
            else
                DockBar(CBRS_ALIGN_TOP)->RemoveRow(row);
        }
    }
}

TEST_F(DockManagerTest, RowsFollowTheFrameWidthAndGiveLengthBack) {
    MakeFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // In the 500 wide frame, the second bar asked for at 200 lands at 200..400 with no shrinking.
    auto [a, b] = DockTwoOnTop(200, 24, 200);
    ASSERT_EQ(InParent(b), CRect(200, 0, 400, 24));
    // Narrowing the frame to 300 lays the dock bars out again, and the two bars must then share
    // 300.
    frame->SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(InParent(DockBar(CBRS_ALIGN_TOP)).Width(), 300);
    EXPECT_EQ(InParent(a).Width() + InParent(b).Width(), 300) << "squeezed into the row";
    EXPECT_LE(InParent(b).right, 300);
    // Widening back to 500 restores both bars' full length of 200.
    frame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(InParent(a).Width(), 200);
    EXPECT_EQ(InParent(b).Width(), 200) << "the length comes back";
}

TEST_F(DockManagerTest, TheExpectedDockedRectangleFollowsTheEdgeUnderTheCursor) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->RecalcLayout();
    CFixedBar* bar = NewBar(100, 24, 0xE800);
    CRect result;
    BOOL tab = FALSE;
    // A point 5 pixels inside the frame's left edge gives the left docked rectangle: as wide as
    // the bar's length, 100, and as tall as the frame, 300.
    Manager().CalcExpectedDockedRect(bar, CPoint(kLeft + 5, kTop + 150), result, tab, nullptr);
    EXPECT_EQ(result, CRect(kLeft, kTop, kLeft + 100, kTop + 300)) << RectText(result);
    Manager().CalcExpectedDockedRect(bar, CPoint(kLeft + 200, kTop + 150), result, tab, nullptr);
    EXPECT_TRUE(result.IsRectEmpty()) << "the middle of the client area is no edge";
    // Ctrl held: never a docked rectangle.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Manager().CalcExpectedDockedRect(bar, CPoint(kLeft + 5, kTop + 150), result, tab, nullptr);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(result.IsRectEmpty());
}

namespace {
// A bar that records its update requests.
class CUpdatingBar : public CFixedBar {
public:
    CUpdatingBar() : CFixedBar(100, 24) {}
    CFrameWnd* updatedFrom = nullptr;
    // Records the frame passed in, so the test sees whether an update came and from which frame.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override { updatedFrom = pTarget; }
};
// A frame that counts the commands reaching it.
struct CCommandFrame : CKvoPFrameWnd {
    // Static so the test can read and reset it, since the frame object is made through makeFrame.
    static int commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Only command 4242 is counted; every command still goes on to the base class.
        if (LOWORD(wParam) == 4242) ++commands;
        return CKvoPFrameWnd::OnCommand(wParam, lParam);
    }
};
int CCommandFrame::commands = 0;
}  // namespace

TEST_F(DockManagerTest, ABarPassesCommandsToItsOwnerAndIsUpdatedFromItsFrame) {
    makeFrame = [] { return (CKvoPFrameWnd*)new CCommandFrame; };
    MakeFrame(300, 200);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CUpdatingBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame, 0xE800));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(bar.GetOwner(), frame);
    CCommandFrame::commands = 0;
    // The low word carries the button id, and the bar passes the command on to its owner frame.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(4242, BN_CLICKED), 0);
    EXPECT_EQ(CCommandFrame::commands, 1) << "a button's command goes to the owner frame";
    // wParam TRUE is passed as the second argument of OnUpdateCmdUI.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.updatedFrom, frame);
    bar.ShowWindow(SW_HIDE);
    bar.updatedFrom = nullptr;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.updatedFrom, nullptr) << "hidden bars are not updated";
    // The frame is destroyed here while the stack bar still exists. It is then cleared so TearDown
    // does not destroy it again.
    frame->DestroyWindow();
    frame = nullptr;
}

TEST_F(DockManagerTest, FloatingFramesAreFoundAtAPointAndLaidOutWithTheBars) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* docked = NewPane(frame, 120, 200, 0x1001);
    CKvoPDockingControlBar* floating = NewPane(frame, 150, 120, 0x1002);
    frame->DockControlBar(docked, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(floating, AFX_IDW_DOCKBAR_LEFT);
    // The float rectangle starts 500 pixels right of the frame's left edge, outside the 400 wide
    // frame.
    ASSERT_TRUE(floating->FloatControlBar(CRect(kLeft + 500, kTop, kLeft + 650, kTop + 150), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = floating->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    CRect bar;
    floating->GetWindowRect(&bar);
    const CPoint on = bar.CenterPoint();
    const auto pane = RUNTIME_CLASS(CKvoPDockingControlBar);
    struct Case {
        CRuntimeClass* type;
        const CKvoPBaseControlBar* exclude;
        CKvoPBaseControlBar* want;
    } cases[] = {{pane, nullptr, floating},
                 {nullptr, nullptr, floating},
                 {pane, floating, nullptr},
                 {RUNTIME_CLASS(CKvoPDockBar), nullptr, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(Manager().FindBarAtPoint(on, 0, TRUE, c.type, TRUE, c.exclude), c.want);
    docked->GetWindowRect(&bar);
    EXPECT_EQ(Manager().FindBarAtPoint(bar.CenterPoint(), 0, TRUE, pane, TRUE, nullptr), docked);

    // A floating frame takes its bar's new size with the bars' layout.
    auto* fixed = new CFixedBar(100, 24);
    bars.push_back(fixed);
    ASSERT_TRUE(fixed->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame, 0xE800));
    fixed->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(fixed, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(fixed->FloatControlBar(CRect(kLeft + 500, kTop + 200, kLeft + 600, kTop + 224), KvoDockByMenu, true));
    ASSERT_NE(fixed->GetParentMiniFrame(), nullptr);
    CRect before;
    fixed->GetParentMiniFrame()->GetWindowRect(&before);
    // CalcFixedLayout reads m_length, so a bar 60 longer must make its mini frame 60 wider after
    // AdjustBarsLayout.
    fixed->m_length = 160;
    Manager().AdjustBarsLayout();
    CRect after;
    fixed->GetParentMiniFrame()->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width() + 60);
}
