/*
 * Checks MDI tab groups end to end: children opened in a CGroupFrame are gathered into tab windows
 * in the client area, and the tests drive them with commands, tab drags, edge drags, activation
 * and saved state, then read the result back through Groups() and the Layout() snapshot of
 * document names. CGroupFrame records each tab context menu request and each move-to-group
 * message, and CGroupChild keeps a live count that TearDown checks. Drags are sent as mouse
 * messages with SendMessage while SetCursorPos moves the real cursor, so each step runs at once,
 * and Pump() runs whatever was posted before the state is read.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/core/MDITabIds.h"

namespace {

constexpr UINT IDR_GROUPS_FRAME = 940;
constexpr LPCWSTR kProfile = L"Software\\TavlixTests\\MdiGroups\\";

// Number of live CGroupChild objects, kept by their constructor and destructor; TearDown expects
// 0, and the damaged-record test expects 2 after each failed load.
int g_groupChildren = 0;

class CGroupChild : public CKvoPMDIChildWnd {
public:
    CGroupChild() { ++g_groupChildren; }
    ~CGroupChild() override { --g_groupChildren; }
    CString docName;
    // Reports docName, which is the name CreateDocumentWindow gets back when saved state is
    // loaded, as the restore test shows by finding the same names in Layout().
    CString GetDocumentName(CObject**) override { return docName; }
};

// Re-opens saved documents as children named after them; records what the tab context menu
// was asked and the groups a moved tab went between.
class CGroupFrame : public CKvoPMDIFrameWnd {
public:
    // One record per OnShowMDITabContextMenu call: the allowed item bits passed in, and whether
    // the call came from a drop.
    struct MenuCall {
        DWORD items;
        BOOL drop;
    };
    std::vector<MenuCall> menus;
    // Answer given to drop-time menu requests: TRUE means the frame dealt with the drop and the
    // groups stay as they are; FALSE lets the area carry out its own drop.
    BOOL menuTakesDrop = FALSE;
    // The wParam and lParam windows of each move-to-group message, in arrival order; the command
    // test finds the source group first and the target group second.
    std::vector<std::pair<HWND, HWND>> moves;

    CGroupChild* Open(LPCWSTR name) {
        auto* child = new CGroupChild;
        child->docName = name;
        // On a failed Create the function returns nullptr, which OpenGrouped's ASSERT turns into a
        // test failure.
        if (!child->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), this))
            return nullptr;
        return child;
    }
    CMDIChildWnd* CreateDocumentWindow(LPCWSTR name, CObject*) override { return Open(name); }
    BOOL OnShowMDITabContextMenu(CPoint, DWORD items, BOOL drop) override {
        menus.push_back({items, drop});
        // A plain right-click always answers TRUE; for a drop the answer is menuTakesDrop.
        return drop ? menuTakesDrop : TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message id is only known at run time, so it is compared here instead of in a message
        // map; the base class still handles the message afterwards.
        if (message == KvoGetMoveToTabGroupMessage()) moves.emplace_back((HWND)wParam, (HWND)lParam);
        return CKvoPMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class MdiTabGroupsTest : public ::testing::Test {
protected:
    // The frame is laid out by the children's first activation, as a program's is.
    void SetUp() override {
        frame = new CGroupFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_GROUPS_FRAME, WS_OVERLAPPEDWINDOW));
        // A fixed position and size of 700 by 500 keep the geometry checks repeatable from run to
        // run.
        frame->SetWindowPos(nullptr, 20, 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        // Destroying the frame takes the children with it; Pump runs the messages left by that
        // before the child count is checked.
        if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        Pump();
        EXPECT_EQ(g_groupChildren, 0) << "every child object went with its window";
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixTests\\MdiGroups");
    }
    CKvoPMainClientAreaWnd& Area() { return frame->GetClientArea(); }
    // The groups in the area's order; index 0 is the left or top group, as the geometry checks
    // assume.
    const std::vector<CKvoPMDITabWnd*>& Groups() { return Area().GetTabGroups(); }
    // Opens the documents with tab groups on; the last one opened is active.
    void OpenGrouped(std::initializer_list<LPCWSTR> names) {
        // All children exist before groups are switched on, so enabling gathers them into one
        // group, and the last one opened stays active.
        for (LPCWSTR name : names) ASSERT_NE(frame->Open(name), nullptr);
        frame->EnableMDITabbedGroups(TRUE);
        Pump();
    }
    // The document names of each group's tabs, in order.
    std::vector<std::vector<std::wstring>> Layout() {
        std::vector<std::vector<std::wstring>> layout;
        for (CKvoPMDITabWnd* group : Groups()) {
            std::vector<std::wstring> names;
            for (int i = 0; i < group->GetTabsNum(); i++)
                names.push_back(static_cast<CGroupChild*>(group->GetTabWnd(i))->docName.GetString());
            layout.push_back(names);
        }
        return layout;
    }
    CString ActiveName() {
        auto* child = dynamic_cast<CGroupChild*>(frame->MDIGetActive());
        // An empty string when no child is active or the active one is not a CGroupChild.
        return child ? child->docName : CString();
    }
    CRect ScreenRect(CWnd* wnd) {
        CRect rect;
        wnd->GetWindowRect(&rect);
        return rect;
    }
    // 1 when the command's update handler enables it and 0 when it is greyed; the tests compare
    // against those two values.
    int Enabled(UINT id) { return CProbeCmdUI::EnabledOf(frame, id); }
    // Presses the active tab of a group, moves to a screen point and (unless stopped) lets go
    // there, with the mouse messages a user's drag sends.
    void DragActiveTab(CKvoPMDITabWnd* group, CPoint to, bool release = true) {
        CRect tab;
        // Tab rect in the group's client coordinates; the press lands on the centre of the active
        // tab.
        group->GetTabRect(group->GetActiveTab(), tab);
        CPoint from = tab.CenterPoint();
        CPoint screen = from;
        group->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The real cursor is moved to the same points, so the cursor position and the message
        // coordinates agree during the drag.
        group->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::SetCursorPos(to.x, to.y);
        CPoint inside = to;
        group->ScreenToClient(&inside);
        // The target is turned into the group's client coordinates even when it lies outside the
        // group, so a point above it gives a negative y packed into the high word.
        group->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
        // With release false the drag stays in progress, so a test can read the outline and cursor
        // and then end it with WM_CANCELMODE, Esc or its own button-up.
        if (!release) return;
        group->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
        Pump();
    }
    CPoint StripPoint(CKvoPMDITabWnd* group) {
        CRect strip;
        group->GetTabsRect(strip);
        // A point inside the tab strip, 4 pixels in from its right end at mid height, in screen
        // coordinates; the drag test drops tabs there to move them into that group.
        CPoint pt(strip.right - 4, strip.CenterPoint().y);
        group->ClientToScreen(&pt);
        return pt;
    }

    CGroupFrame* frame = nullptr;
};

TEST_F(MdiTabGroupsTest, ChildrenJoinOneGroupWithoutCaptionsAndGetThemBackWhenGroupsGoOff) {
    OpenGrouped({L"a", L"b"});
    ASSERT_EQ(Groups().size(), 1u);
    CKvoPMDITabWnd* group = Groups().front();
    EXPECT_EQ(Layout().front().size(), 2u);
    EXPECT_EQ(group->GetParent(), &Area()) << "a group lives in the MDI client";
    EXPECT_FALSE(Area().GetMDITabs().IsWindowVisible()) << "the single tab window stays hidden";
    EXPECT_EQ(Area().GetGroupOrientation(), 0);
    EXPECT_EQ(Area().GetActiveTabGroup(), group);
    // Equal window rects show the group fills the client area exactly.
    EXPECT_EQ(ScreenRect(group), ScreenRect(&Area())) << "no border and no scroll bars around the group";
    for (int i = 0; i < group->GetTabsNum(); i++) {
        CWnd* child = group->GetTabWnd(i);
        EXPECT_FALSE(child->GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
        EXPECT_EQ(static_cast<CKvoPMDIChildWnd*>(child)->GetRelatedTabGroup(), group);
    }
    // The active child fills the group's window area.
    CRect area;
    // The window area is the part of the group below its tabs; once in screen coordinates it must
    // match the active child's client rect, since the child has no caption or frame.
    group->GetWndArea(area);
    group->ClientToScreen(&area);
    CWnd* active = frame->MDIGetActive();
    CRect inside;
    active->GetClientRect(&inside);
    active->ClientToScreen(&inside);
    EXPECT_EQ(inside, area);
    // A child opened later joins the active group.
    frame->Open(L"c");
    Pump();
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a", L"b", L"c"}}));
    EXPECT_EQ(group->GetActiveWnd(), frame->MDIGetActive());

    // Switching groups off hides the group and gives the children their captions back.
    frame->EnableMDITabbedGroups(FALSE);
    EXPECT_FALSE(Area().IsMDITabbedGroup());
    EXPECT_FALSE(group->IsWindowVisible());
    EXPECT_TRUE(active->GetStyle() & WS_SYSMENU) << "the captions come back";
}

TEST_F(MdiTabGroupsTest, MDITabsTakeOverFromTheGroupsWhichComeBackAsTheyWere) {
    OpenGrouped({L"a", L"b"});
    // Moves the active child b into a new group beside, leaving a alone in the first.
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a"}, {L"b"}}));
    // MDI tabs take all children into the single tab window and hide the groups; with no group
    // holding the active child the allowed items drop to 0 and the new-group command is greyed.
    frame->EnableMDITabs(TRUE);
    Pump();
    EXPECT_FALSE(frame->IsMDITabbedGroup());
    EXPECT_TRUE(frame->AreMDITabs());
    EXPECT_EQ(Area().GetMDITabs().GetTabsNum(), 2);
    for (CKvoPMDITabWnd* group : Groups()) EXPECT_FALSE(group->IsWindowVisible());
    EXPECT_EQ(Area().GetMDITabsContextMenuAllowedItems(), 0u) << "no group holds the active child";
    EXPECT_EQ(Enabled(ID_KVOP_MDI_NEW_GROUP_BESIDE), 0);

    // Switching back restores the two groups with the same members as before.
    frame->EnableMDITabbedGroups(TRUE);
    Pump();
    EXPECT_FALSE(frame->AreMDITabs());
    EXPECT_EQ(Area().GetMDITabs().GetTabsNum(), 0);
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a"}, {L"b"}}));
    for (CKvoPMDITabWnd* group : Groups()) {
        EXPECT_TRUE(group->IsWindowVisible());
        EXPECT_FALSE(group->GetTabWnd(0)->GetStyle() & WS_CAPTION);
    }
}

TEST_F(MdiTabGroupsTest, CommandsMoveTheActiveTabAndAreGreyedAsTheGroupsAllow) {
    OpenGrouped({L"a", L"b", L"c"});
    struct Step {
        UINT command;  // 0: only read the state
        std::vector<std::vector<std::wstring>> layout;
        int orientation;
        // The expected context menu bits; the same bits decide which of the four commands below
        // must be enabled.
        DWORD allowed;
    } steps[] = {
        {0, {{L"a", L"b", L"c"}}, 0, KVO_MDI_NEW_GROUP_BESIDE | KVO_MDI_NEW_GROUP_BELOW},
        {ID_KVOP_MDI_NEW_GROUP_BESIDE, {{L"a", L"b"}, {L"c"}}, 1, KVO_MDI_MOVE_TO_PREV_GROUP},
        {ID_KVOP_MDI_NEW_GROUP_BELOW, {{L"a", L"b"}, {L"c"}}, 1, KVO_MDI_MOVE_TO_PREV_GROUP},  // greyed: nothing
        {ID_KVOP_MDI_MOVE_TO_PREV_GROUP, {{L"a", L"b", L"c"}}, 0, KVO_MDI_NEW_GROUP_BESIDE | KVO_MDI_NEW_GROUP_BELOW},
        {ID_KVOP_MDI_NEW_GROUP_BELOW, {{L"a", L"b"}, {L"c"}}, 2, KVO_MDI_MOVE_TO_PREV_GROUP},
    };
    // Parallel to bits[]: commands[c] must be enabled exactly when the step's allowed items
    // contain bits[c].
    const UINT commands[] = {ID_KVOP_MDI_NEW_GROUP_BESIDE, ID_KVOP_MDI_NEW_GROUP_BELOW, ID_KVOP_MDI_MOVE_TO_PREV_GROUP,
                             ID_KVOP_MDI_MOVE_TO_NEXT_GROUP};
    const DWORD bits[] = {KVO_MDI_NEW_GROUP_BESIDE, KVO_MDI_NEW_GROUP_BELOW, KVO_MDI_MOVE_TO_PREV_GROUP,
                          KVO_MDI_MOVE_TO_NEXT_GROUP};
    // Trace: BESIDE moves c into its own group (orientation 1), after which only move-to-previous
    // is allowed; BELOW is then greyed and sending it changes nothing; move-to-previous brings c
    // back into one group (orientation 0); BELOW then splits again, this time one above the other
    // (orientation 2).
    for (size_t s = 0; s < std::size(steps); s++) {
        const Step& step = steps[s];
        if (step.command) frame->SendMessage(WM_COMMAND, step.command);
        Pump();
        EXPECT_EQ(Layout(), step.layout) << "step " << s;
        EXPECT_EQ(Area().GetGroupOrientation(), step.orientation) << "step " << s;
        EXPECT_EQ(Area().GetMDITabsContextMenuAllowedItems(), step.allowed) << "step " << s;
        for (size_t c = 0; c < std::size(commands); c++)
            EXPECT_EQ(Enabled(commands[c]), (step.allowed & bits[c]) ? 1 : 0) << "step " << s << " command " << c;
        // Each move keeps the moved child c active.
        EXPECT_EQ(ActiveName(), CString(L"c")) << "the moved child stays active, step " << s;
    }
    // Side by side or one above the other, the two groups share the client area.
    ASSERT_EQ(Groups().size(), 2u);
    CRect client, first = ScreenRect(Groups()[0]), second = ScreenRect(Groups()[1]);
    ::GetClientRect(Area().m_hWnd, &client);
    // Orientation 2 stacks the groups: the first one's bottom meets the second one's top, and
    // their heights add up to the client height.
    EXPECT_EQ(first.bottom, second.top);
    EXPECT_EQ(first.Height() + second.Height(), client.Height());
    CRect whole;
    whole.UnionRect(first, second);
    EXPECT_EQ(whole, ScreenRect(&Area())) << "no border and no scroll bars around the groups";
    // Only the first group has an edge to drag (mode 2, its bottom); the last group has none (mode
    // 0).
    EXPECT_EQ(Groups()[0]->GetResizeMode(), 2) << "the first group's bottom edge is dragged";
    EXPECT_EQ(Groups()[1]->GetResizeMode(), 0);
    ASSERT_FALSE(frame->moves.empty());
    // The last move took c from the first group (wParam) to the second (lParam).
    EXPECT_EQ(frame->moves.back(), std::make_pair(Groups()[0]->m_hWnd, Groups()[1]->m_hWnd));
}

TEST_F(MdiTabGroupsTest, DraggedTabGoesToAnotherGroupOrANewOne) {
    OpenGrouped({L"a", L"b", L"c"});
    CKvoPMDITabWnd* first = Groups().front();
    // Onto the right edge zone of its own group: a new group over the right half.
    CRect rect = ScreenRect(first);
    // 5 pixels inside the group's right edge lies in the right edge zone; if the group spans x 100
    // to 700, the outline covers x 400 to 700.
    DragActiveTab(first, CPoint(rect.right - 5, rect.CenterPoint().y), false);
    CRect half = rect;
    half.left += rect.Width() / 2;
    EXPECT_EQ(Area().GetDropOutline(), half);
    EXPECT_TRUE(Area().IsNewGroupBeside());
    // A cancelled drag (the capture taken away) leaves the outline and the groups alone.
    first->SendMessage(WM_CANCELMODE);
    EXPECT_TRUE(Area().GetDropOutline().IsRectEmpty());
    EXPECT_EQ(Groups().size(), 1u);
    DragActiveTab(first, CPoint(rect.right - 5, rect.CenterPoint().y));
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"c"}}));
    EXPECT_TRUE(Area().GetDropOutline().IsRectEmpty());
    // Orientation 1 places the groups side by side.
    EXPECT_EQ(Area().GetGroupOrientation(), 1);

    // Onto the other group's strip: the tab joins that group.
    frame->MDIActivate(Groups()[0]->GetTabWnd(0));
    // a, now active in the first group, is dropped on the second group's strip and is appended
    // there; the moved child and its new group both become active.
    DragActiveTab(Groups()[0], StripPoint(Groups()[1]));
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"b"}, {L"c", L"a"}}));
    EXPECT_EQ(ActiveName(), CString(L"a"));
    EXPECT_EQ(Area().GetActiveTabGroup(), Groups()[1]);

    // Outside the client area: the no-drop cursor, no outline, and the release moves nothing.
    CRect client;
    ::GetWindowRect(Area().m_hWnd, &client);
    // 30 pixels above the client area's top edge is outside every group, and the no-drop cursor
    // comes from the program's own resources.
    const CPoint outside(client.left + 10, client.top - 30);
    DragActiveTab(Groups()[1], outside, false);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_KVOP_MDI_TAB_NODROP)));
    EXPECT_TRUE(Area().GetDropOutline().IsRectEmpty());
    CPoint release = outside;
    Groups()[1]->ScreenToClient(&release);
    // The release is sent in the group's client coordinates, which puts y below zero.
    Groups()[1]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"b"}, {L"c", L"a"}}));

    // The last tab of a group leaves it: the group goes and its neighbour takes its space.
    DragActiveTab(Groups()[0], StripPoint(Groups()[1]));
    // b was the first group's only tab, so that group is removed and the remaining one takes the
    // whole client area with orientation 0.
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"c", L"a", L"b"}}));
    EXPECT_EQ(Area().GetGroupOrientation(), 0);
    ::GetClientRect(Area().m_hWnd, &client);
    EXPECT_EQ(ScreenRect(Groups()[0]).Size(), client.Size());
}

TEST_F(MdiTabGroupsTest, OneGroupWithOneTabOffersNoDropAndEscapeCancelsADrag) {
    OpenGrouped({L"a"});
    CKvoPMDITabWnd* group = Groups().front();
    CRect rect = ScreenRect(group);
    // With one group holding one tab, even the right edge zone shows no outline.
    DragActiveTab(group, CPoint(rect.right - 5, rect.CenterPoint().y), false);
    EXPECT_TRUE(Area().GetDropOutline().IsRectEmpty()) << "a lone tab has nowhere to go";
    group->SendMessage(WM_CANCELMODE);

    frame->Open(L"b");
    Pump();
    // 5 pixels above the bottom edge at mid width falls in the bottom zone, so the new group would
    // go below.
    DragActiveTab(group, CPoint(rect.CenterPoint().x, rect.bottom - 5), false);
    EXPECT_FALSE(Area().GetDropOutline().IsRectEmpty());
    EXPECT_FALSE(Area().IsNewGroupBeside()) << "nearer the bottom edge: a group below";
    // Escape in the child ends the drag: the outline goes and nothing moves.
    MSG key{frame->MDIGetActive()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // Esc is handed to the active child's PreTranslateMessage as the program's loop would; the
    // drag ends and the group gives up the capture.
    frame->MDIGetActive()->PreTranslateMessage(&key);
    Pump();
    EXPECT_NE(::GetCapture(), group->m_hWnd);
    EXPECT_TRUE(Area().GetDropOutline().IsRectEmpty());
    EXPECT_EQ(Groups().size(), 1u);
}

TEST_F(MdiTabGroupsTest, DropWithoutOutlineAsksTheFrameFirst) {
    OpenGrouped({L"a", L"b"});
    CKvoPMDITabWnd* group = Groups().front();
    CRect area;
    group->GetWndArea(area);
    group->ClientToScreen(&area);
    // The middle of the window area lies in no edge zone, so no outline is shown and the drop goes
    // to the frame first.
    const CPoint middle = area.CenterPoint();
    // The frame shows its menu for the drop: nothing else happens.
    frame->menuTakesDrop = TRUE;
    DragActiveTab(group, middle);
    ASSERT_EQ(frame->menus.size(), 1u);
    EXPECT_TRUE(frame->menus[0].drop);
    // A lone group allows both new-group items and neither move item.
    EXPECT_EQ(frame->menus[0].items, KVO_MDI_NEW_GROUP_BESIDE | KVO_MDI_NEW_GROUP_BELOW);
    EXPECT_EQ(Groups().size(), 1u);
    // It declines: a drop on the tab's own group makes a new group beside it.
    frame->menuTakesDrop = FALSE;
    // Once the frame declines, dropping on the tab's own group splits it beside.
    DragActiveTab(group, middle);
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a"}, {L"b"}}));
    EXPECT_EQ(Area().GetGroupOrientation(), 1);
}

TEST_F(MdiTabGroupsTest, RightClickOnATabActivatesItAndAsksForTheMenu) {
    OpenGrouped({L"a", L"b"});
    CKvoPMDITabWnd* group = Groups().front();
    CRect tab;
    group->GetTabRect(0, tab);
    CPoint pt = tab.CenterPoint();
    group->ClientToScreen(&pt);
    // The message carries the group's window and a screen point on tab 0; a gets activated even
    // though b, opened last, was active before.
    frame->SendMessage(WM_CONTEXTMENU, (WPARAM)group->m_hWnd, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(ActiveName(), CString(L"a"));
    ASSERT_EQ(frame->menus.size(), 1u);
    EXPECT_FALSE(frame->menus[0].drop);
    EXPECT_EQ(frame->menus[0].items, KVO_MDI_NEW_GROUP_BESIDE | KVO_MDI_NEW_GROUP_BELOW);
}

TEST_F(MdiTabGroupsTest, GroupEdgeDragSharesTheSpaceWithinTheBounds) {
    OpenGrouped({L"a", L"b"});
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_EQ(Groups().size(), 2u);
    CKvoPMDITabWnd* left = Groups()[0];
    CKvoPMDITabWnd* right = Groups()[1];
    CRect both;
    both.UnionRect(ScreenRect(left), ScreenRect(right));
    // Strip in the left group's client coordinates; that group owns the shared edge.
    CRect strip = left->GetResizeStrip();
    ASSERT_FALSE(strip.IsRectEmpty());
    struct Case {
        int toX;       // screen x the edge is dragged to
        int expected;  // the left group's right edge after the release
    } cases[] = {
        {both.left + 150, both.left + 150 + strip.Width() / 2 + (strip.Width() % 2)},
        {both.left + 5, both.left + Area().GetMinGroupExtent() + strip.Width()},  // held by the bounds
        {both.right - 5, both.right - Area().GetMinGroupExtent()},
    };
    for (const Case& c : cases) {
        strip = left->GetResizeStrip();
        CPoint press = strip.CenterPoint();
        CPoint screen = press;
        left->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        left->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        ASSERT_TRUE(left->IsResizing());
        ::SetCursorPos(c.toX, screen.y);
        // lParam is 0, so the new position has to come from the cursor set just before.
        left->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
        left->SendMessage(WM_LBUTTONUP, 0, 0);
        Pump();
        EXPECT_NEAR(ScreenRect(left).right, c.expected, 1) << "to " << c.toX - both.left;
        // The right group's left edge follows the moved edge while its right edge stays put.
        EXPECT_EQ(ScreenRect(left).right, ScreenRect(right).left) << "the next group follows the edge";
        EXPECT_EQ(ScreenRect(right).right, both.right);
    }
}

TEST_F(MdiTabGroupsTest, ExtraSpaceIsSharedEquallyAndTheRestCarried) {
    OpenGrouped({L"a", L"b", L"c"});
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    frame->MDIActivate(Groups()[0]->GetTabWnd(0));
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_EQ(Groups().size(), 3u);
    // 100 + 100 + 101 = 301 pixels before the area is laid out again.
    const int widths[] = {100, 100, 101};
    int x = 0;
    for (int i = 0; i < 3; i++) {
        Groups()[i]->SetWindowPos(nullptr, x, 0, widths[i], 200, SWP_NOZORDER | SWP_NOACTIVATE);
        x += widths[i];
    }
    // 311 - 301 = 10 extra pixels: 3 for each group and 1 left over for the third, giving 103,
    // 103, 105. The rect is mapped into frame coordinates before the layout.
    CRect rect(0, 0, 311, 200);
    ::MapWindowPoints(Area().m_hWnd, frame->m_hWnd, (LPPOINT)&rect, 2);
    Area().CalcWindowRect(rect);
    std::vector<int> got;
    for (CKvoPMDITabWnd* group : Groups()) got.push_back(ScreenRect(group).Width());
    EXPECT_EQ(got, (std::vector<int>{103, 103, 105}));
    // The pixel left over is carried: two more layouts of one pixel each add one to every group.
    rect.right += 1;
    Area().CalcWindowRect(rect);
    rect.right += 1;
    Area().CalcWindowRect(rect);
    got.clear();
    for (CKvoPMDITabWnd* group : Groups()) got.push_back(ScreenRect(group).Width());
    // After two more single pixels the 313 pixels split as 104 + 104 + 105.
    EXPECT_EQ(got, (std::vector<int>{104, 104, 105}));
}

TEST_F(MdiTabGroupsTest, NextAndPreviousCrossGroupsAndWrap) {
    OpenGrouped({L"a", L"b", L"c"});
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"c"}}));
    frame->MDIActivate(Groups()[0]->GetTabWnd(0));
    // From a, Next goes b, c and wraps back to a; Prev from a goes c, b and back to a, crossing
    // from one group to the other.
    const wchar_t* forward[] = {L"b", L"c", L"a"};
    for (const wchar_t* name : forward) {
        frame->MDINext();
        EXPECT_EQ(ActiveName(), CString(name));
    }
    const wchar_t* backward[] = {L"c", L"b", L"a"};
    for (const wchar_t* name : backward) {
        frame->MDIPrev();
        EXPECT_EQ(ActiveName(), CString(name));
    }
}

TEST_F(MdiTabGroupsTest, ClosingTheOnlyTabOfTheActiveGroupActivatesTheNextGroup) {
    OpenGrouped({L"a", L"b", L"c"});
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_EQ(ActiveName(), CString(L"c"));
    // c is the only tab of the active group; closing it removes that group, and the remaining
    // group's active tab becomes the active child.
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a", L"b"}}));
    EXPECT_EQ(ActiveName(), CString(static_cast<CGroupChild*>(Groups()[0]->GetActiveWnd())->docName));
    EXPECT_EQ(Area().GetActiveTabGroup(), Groups()[0]);
}

TEST_F(MdiTabGroupsTest, GroupsComeBackWithTheirWindowsFromTheSavedState) {
    OpenGrouped({L"a", L"b", L"c"});
    // BELOW puts c in a group under a and b (orientation 2).
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BELOW);
    // A custom label on one tab checks that labels are saved as well.
    Groups()[0]->SetTabLabel(0, L"Label kept");
    const CRect firstBefore = ScreenRect(Groups()[0]);
    ASSERT_TRUE(frame->SaveMDIState(kProfile));
    frame->EnableMDITabbedGroups(FALSE);
    // All windows are closed before loading, so the load has to create them again itself.
    Area().CloseAllWindows();
    ASSERT_EQ(g_groupChildren, 0);
    // Loading recreates the children by name and restores the groups' order, orientation, sizes,
    // labels and active group.
    ASSERT_TRUE(frame->LoadMDIState(kProfile));
    Pump();
    EXPECT_TRUE(frame->IsMDITabbedGroup());
    EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"c"}}));
    EXPECT_EQ(Area().GetGroupOrientation(), 2);
    EXPECT_EQ(Groups()[0]->GetResizeMode(), 2);
    EXPECT_EQ(Groups()[1]->GetResizeMode(), 0);
    EXPECT_EQ(ScreenRect(Groups()[0]), firstBefore);
    CString label;
    Groups()[0]->GetTabLabel(0, label);
    EXPECT_EQ(label, CString(L"Label kept"));
    EXPECT_EQ(Area().GetActiveTabGroup(), Groups()[1]);
    EXPECT_EQ(ActiveName(), CString(L"c"));
    for (CKvoPMDITabWnd* group : Groups())
        for (int i = 0; i < group->GetTabsNum(); i++)
            EXPECT_EQ(static_cast<CKvoPMDIChildWnd*>(group->GetTabWnd(i))->GetRelatedTabGroup(), group);
}

TEST_F(MdiTabGroupsTest, DamagedGroupRecordLeavesTheOpenWindowsAlone) {
    OpenGrouped({L"a", L"b"});
    frame->SendMessage(WM_COMMAND, ID_KVOP_MDI_NEW_GROUP_BESIDE);
    ASSERT_TRUE(frame->SaveMDIState(kProfile));
    std::vector<BYTE> bytes;
    const CString key = CString(kProfile) + L"MDIClientArea-0";
    ASSERT_TRUE(KvoLoadValueBytes(key, L"MDITabsState", bytes));
    // Copies the record and overwrites four bytes at `at` with a native int.
    auto patched = [&](size_t at, int value) {
        std::vector<BYTE> copy = bytes;
        memcpy(copy.data() + at, &value, sizeof value);
        return copy;
    };
    // After the parameters (8 values) and the flags (6, the orientation fourth): the number of
    // groups, then the first group's tab count.
    const size_t groupsAt = 14 * 4;
    // Every value takes 4 bytes: the orientation is the fourth flag, after the 8 parameters, so it
    // sits at 11 * 4 = 44; the group count sits at 56 and the first tab count at 60.
    const size_t orientationAt = 11 * 4;
    const size_t tabsAt = groupsAt + 4;
    struct Case {
        const char* what;
        std::vector<BYTE> record;
    } cases[] = {
        {"cut short", std::vector<BYTE>(bytes.begin(), bytes.end() - 10)},
        {"too many groups", patched(groupsAt, 100000)},
        {"negative tab count", patched(tabsAt, -1)},
        {"unknown orientation", patched(orientationAt, 3)},
    };
    // Each damaged record overwrites the saved one; the load must fail and leave both open
    // children in their two groups.
    for (const Case& c : cases) {
        HKEY hKey = nullptr;
        // 0 is ERROR_SUCCESS.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr), 0);
        ::RegSetValueExW(hKey, L"MDITabsState", 0, REG_BINARY, c.record.data(), (DWORD)c.record.size());
        ::RegCloseKey(hKey);
        EXPECT_FALSE(frame->LoadMDIState(kProfile)) << c.what;
        EXPECT_EQ(g_groupChildren, 2) << c.what;
        EXPECT_EQ(Layout(), (std::vector<std::vector<std::wstring>>{{L"a"}, {L"b"}})) << c.what;
    }
}

}  // namespace
