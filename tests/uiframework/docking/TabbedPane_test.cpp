// Tabbed panes on real windows: panes stacked by dropping one on another, members moving
// between tabbed panes, dragging tabs along and out of the strip, renaming in place, the
// close button, wrapped plain windows and the records a saved layout holds.
#include <gtest/gtest.h>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/TabbedControlBar.h"

namespace {

// Drives tabbed panes on a real frame and checks both what the user sees and what is written to
// archives and the registry. Tests build panes with Pane and mostly group three of them with
// ThreeTabs, then act either through the tabbed pane's methods or by sending mouse and key
// messages straight to the tab window with the cursor moved to match. CTabsFrame's static fields
// are the state every test shares: moves collects the tab-move messages the frame receives, and
// handleClose decides whether the frame swallows the close request. SetUp resets both and clears
// the registry tree the profile points into before the frame is made, and TearDown clears that
// tree again after the fixture's own teardown, so no saved records carry from one test to the
// next.
const wchar_t kProfile[] = L"Software\\TavlixTabbedPaneTests\\";

// A frame that records the tab messages its tabbed panes pass on, and may answer the close
// request of a pane.
struct CTabsFrame : CKvoPFrameWnd {
    // Filled only by WindowProc, one (wParam, lParam) pair per tab-move message; being static it
    // outlives any one frame, so SetUp must clear it.
    static std::vector<std::pair<int, int>> moves;
    // While TRUE, WindowProc answers the close-button message with 1 and does not pass it on,
    // which the close test reads as the frame having taken the request.
    static BOOL handleClose;
    // The move is recorded and then still forwarded, so the base frame handles it as usual; only
    // the close message is ever cut short, and only while handleClose is set.
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == KvoGetTabMessages().moveTab) moves.push_back({(int)w, (int)l});
        if (m == KvoGetPressCloseButtonMessage() && handleClose) return 1;
        return CKvoPFrameWnd::WindowProc(m, w, l);
    }
};
std::vector<std::pair<int, int>> CTabsFrame::moves;
BOOL CTabsFrame::handleClose = FALSE;

// Makes its frame a CTabsFrame through FrameFixture's makeFrame hook and adds helpers for panes,
// tab geometry, simulated mouse input and archive bytes.
struct TabbedFixture : FrameFixture {
    void SetUp() override {
        CTabsFrame::moves.clear();
        CTabsFrame::handleClose = FALSE;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixTabbedPaneTests");
        // Assigned before MakeFrame so the frame it builds is the recording CTabsFrame.
        makeFrame = [] { return (CKvoPFrameWnd*)new CTabsFrame; };
        MakeFrame(700, 500);
        // All edges accept docking; the tests dock panes at both the left and the right edge.
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override {
        FrameFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixTabbedPaneTests");
    }
    // Every pane has the same size; the caption set here is what becomes its tab label once
    // tabbed, as the label checks show.
    CKvoPDockingControlBar* Pane(UINT id, const wchar_t* caption) {
        CKvoPDockingControlBar* pane = NewPane(frame, 200, 300, id);
        pane->SetWindowText(caption);
        return pane;
    }
    // A pane docked at the left with two more tabbed onto it: members in the order given.
    CKvoPTabbedControlBar* ThreeTabs(CKvoPDockingControlBar*& a, CKvoPDockingControlBar*& b,
                                     CKvoPDockingControlBar*& c) {
        a = Pane(200, L"Alpha");
        b = Pane(201, L"Beta");
        c = Pane(202, L"Gamma");
        // Only a is docked; b and c are then tabbed onto it, so the group takes a's place at the
        // left edge, with c, the last one added, as the active tab.
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        CKvoPDockingControlBar* tabbed = nullptr;
        // AttachToTabWnd returns the pane that was attached on success. Only this first call asks
        // for the new tabbed pane, because c is attached to a, which is already a member, and
        // still lands in the same group.
        EXPECT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &tabbed), b);
        EXPECT_EQ(c->AttachToTabWnd(a, KvoDockByMouse, TRUE), c);
        Pump();
        // Yields null if the created pane is not a CKvoPTabbedControlBar; most callers dereference
        // the result without checking it.
        return DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, tabbed);
    }
    static std::vector<CString> Labels(CKvoPBaseTabWnd* tabs) { return TabLabels(tabs); }
    // The mouse at a point of the tab window (client coordinates), as the user moves it.
    static void Mouse(CKvoPBaseTabWnd* tabs, UINT message, CPoint client) {
        // The real cursor is moved as well as the message sent, because code reached from here
        // reads the cursor position; the drop with a zero lParam further down depends on this.
        CPoint screen = client;
        tabs->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // MK_LBUTTON is sent with every message except the release, as when the button is held
        // down.
        tabs->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    static CPoint TabCentre(CKvoPBaseTabWnd* tabs, int iTab) {
        CRect r;
        // If the index has no tab rectangle, the test fails here but the centre of an empty rect
        // is still returned.
        EXPECT_TRUE(tabs->GetTabRect(iTab, r));
        return r.CenterPoint();
    }
    static std::vector<BYTE> Bytes(CMemFile& file) {
        // Reads the whole file from its start and leaves the position at its end; the length is
        // cast to UINT, so files beyond that range are not handled.
        std::vector<BYTE> bytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }
};

TEST_F(TabbedFixture, APaneDroppedOnACaptionMakesATabbedPaneInTheTargetsPlace) {
    CKvoPDockingControlBar* target = Pane(200, L"Target");
    frame->DockControlBar(target, AFX_IDW_DOCKBAR_LEFT);
    Pump();
    // Recorded before the drop, so the new tabbed pane can be compared with the target's old
    // position in its parent.
    const CRect place = InParent(target);
    CKvoPSlider* slider = target->GetDefaultSlider();
    ASSERT_NE(slider, nullptr);

    // The dragged pane floats; the user drops it on the target's caption.
    CKvoPDockingControlBar* dragged = Pane(201, L"Dragged");
    ASSERT_TRUE(dragged->FloatControlBar(CRect(400, 300, 600, 500), KvoDockByMenu, true));
    CRect window;
    target->GetWindowRect(&window);
    ::SetCursorPos(window.left + 30, window.top + target->GetCaptionHeight() / 2 + 1);
    BOOL docked = FALSE;
    // docked reports whether anything docked at all; the returned bar is the new tabbed pane, not
    // the dragged one.
    CKvoPBaseControlBar* result = dragged->DockAtDropPoint(docked);
    ASSERT_TRUE(docked);
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, result);
    ASSERT_NE(tabbed, nullptr);
    Pump();

    EXPECT_EQ(InParent(tabbed), place) << "the tabbed pane stands where the target stood";
    // The target's slider passes to the tabbed pane and the target is left without one.
    EXPECT_EQ(tabbed->GetDefaultSlider(), slider);
    EXPECT_EQ(target->GetDefaultSlider(), nullptr);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    ASSERT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_EQ(tabs->GetTabWnd(0), target);
    EXPECT_EQ(tabs->GetTabWnd(1), dragged);
    EXPECT_EQ(tabs->GetActiveTab(), 1) << "the dropped pane is the new tab";
    EXPECT_TRUE(target->IsTabbed());
    EXPECT_TRUE(dragged->IsTabbed());
    EXPECT_EQ(dragged->GetCaptionHeight(), 0) << "members lose their captions";
    CString caption;
    tabbed->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Dragged")) << "the caption follows the active tab";
    // The docking manager's list now holds the tabbed pane in place of the target.
    const auto& bars = Manager().Bars();
    EXPECT_NE(std::find(bars.begin(), bars.end(), tabbed), bars.end());
    EXPECT_EQ(std::find(bars.begin(), bars.end(), target), bars.end());
    // Docking through DockAtDropPoint must leave the static moving flag cleared.
    EXPECT_EQ(CKvoPMiniFrameWnd::s_bFloatingFrameMoving, FALSE);
}

TEST_F(TabbedFixture, TabbingATabbedPaneOntoAPaneMovesAllItsMembersWithTheirFlags) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* first = ThreeTabs(a, b, c);
    ASSERT_NE(first, nullptr);
    first->GetTabControl()->ShowTab(1, FALSE);          // Beta hidden
    first->GetTabControl()->EnableTabDetach(2, FALSE);  // Gamma stays
    HWND firstWnd = first->m_hWnd;

    CKvoPDockingControlBar* lone = Pane(203, L"Lone");
    frame->DockControlBar(lone, AFX_IDW_DOCKBAR_RIGHT);
    CKvoPDockingControlBar* second = nullptr;
    // a leaves the first group for a new one formed with lone. That leaves first with b and c at
    // indices 0 and 1, each with the flags set above.
    ASSERT_EQ(a->AttachToTabWnd(lone, KvoDockByMouse, TRUE, &second), a) << "a member joins another group";
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetTabsNum(), 2);

    // Now the whole first tabbed pane is tabbed onto the second one.
    auto* secondTabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, second);
    // AddTab returns FALSE because first is emptied into secondTabbed instead of being added as a
    // tab. b and c are appended after the two members already there, so they land at indices 2 and
    // 3.
    EXPECT_FALSE(secondTabbed->AddTab(first)) << "the members move; the pane itself is not a tab";
    Pump();
    EXPECT_FALSE(::IsWindow(firstWnd)) << "the emptied tabbed pane is destroyed";
    CKvoPBaseTabWnd* tabs = secondTabbed->GetTabControl();
    ASSERT_EQ(tabs->GetTabsNum(), 4);
    EXPECT_EQ(tabs->GetTabWnd(2), b);
    EXPECT_EQ(tabs->GetTabWnd(3), c);
    // The flags follow the tabs, not the indices: Beta was hidden at index 1 and is hidden at
    // index 2, and Gamma could not be detached at index 2 and still cannot at index 3.
    EXPECT_FALSE(tabs->IsTabVisible(2));
    EXPECT_TRUE(tabs->IsTabDetachable(2));
    EXPECT_TRUE(tabs->IsTabVisible(3));
    EXPECT_FALSE(tabs->IsTabDetachable(3));
}

TEST_F(TabbedFixture, DraggingATabAlongTheStripSwapsAndReportsTheMoveOnRelease) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    const CPoint start = TabCentre(tabs, 0);
    // Pressing on tab 0 makes it active and starts tracking, with the mouse captured.
    Mouse(tabs, WM_LBUTTONDOWN, start);
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_TRUE(tabs->IsTracking());
    // Moving onto the neighbour's centre swaps the two tabs at once, while the button is still
    // held.
    Mouse(tabs, WM_MOUSEMOVE, TabCentre(tabs, 1));
    EXPECT_EQ(tabs->GetTabWnd(1), a) << "the dragged tab took its neighbour's place";
    EXPECT_EQ(tabs->GetTabWnd(0), b);
    EXPECT_EQ(tabs->GetActiveTab(), 1) << "and stays active";
    EXPECT_TRUE(CTabsFrame::moves.empty()) << "nothing is reported before the release";
    // The release reports exactly one move as the pair (from, to) = (0, 1), the wParam and lParam
    // that WindowProc stored.
    Mouse(tabs, WM_LBUTTONUP, TabCentre(tabs, 1));
    ASSERT_EQ(CTabsFrame::moves.size(), 1u);
    EXPECT_EQ(CTabsFrame::moves[0], std::make_pair(0, 1));
    EXPECT_FALSE(tabs->IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabbedFixture, ATabDraggedOutFloatsOnlyBeyondTheDragDistance) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    const CPoint start = TabCentre(tabs, 2);
    Mouse(tabs, WM_LBUTTONDOWN, start);
    CRect strip;
    tabs->GetTabsRect(strip);
    // Just outside the strip but closer than the drag distance: nothing happens.
    const int cy = ::GetSystemMetrics(SM_CYDRAG);
    const int below = strip.bottom - start.y + 1;
    // Where the drag height is no larger than that step, this check is skipped.
    if (below < cy) {
        Mouse(tabs, WM_MOUSEMOVE, CPoint(start.x, start.y + below));
        EXPECT_EQ(tabs->GetTabsNum(), 3);
        EXPECT_TRUE(c->IsTabbed());
    }
    // Past the strip's bottom by the drag height plus 20 pixels, the tab is torn off and its pane
    // floats at once.
    Mouse(tabs, WM_MOUSEMOVE, CPoint(start.x, strip.bottom + cy + 20));
    EXPECT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_FALSE(c->IsTabbed());
    CKvoPMiniFrameWnd* floating = c->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr) << "the pane floats";
    EXPECT_TRUE(floating->IsMoving()) << "its frame follows the mouse from here (outline docking)";
    EXPECT_NE(c->GetCaptionHeight(), -1);
    EXPECT_FALSE(tabs->IsTracking()) << "with more than two tabs the strip stops following";
    // Dropped far from any edge it floats where it was let go.
    CPoint drop(kLeft + 350, kTop + 250);
    ::SetCursorPos(drop.x, drop.y);
    // The move carries a zero lParam, so the floating frame goes by the cursor set just before;
    // the release then ends the drag.
    floating->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    floating->SendMessage(WM_LBUTTONUP);
    Pump();
    EXPECT_EQ(c->GetParentMiniFrame(), floating);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_TRUE(CTabsFrame::moves.empty()) << "a tab that left is no move";
}

TEST_F(TabbedFixture, DoubleClickingATabFloatsItsPane) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    // A floating rectangle is set first, so the double click has a known place to float a to.
    a->RecentPlacement().recentFloatingRect = CRect(300, 200, 500, 400);
    tabs->SetActiveTab(0);
    const CPoint at = TabCentre(tabs, 0);
    // The double click goes to the active tab 0 and floats its pane, leaving the other two tabs.
    tabs->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump();
    ASSERT_NE(a->GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(a->GetParentMiniFrame()->IsWindowVisible());
    EXPECT_EQ(a->GetRecentTabbedBar(), tabbed->m_hWnd) << "it remembers the tabbed pane it left";
    EXPECT_EQ(a->GetRecentTabIndex(), 0);
    EXPECT_EQ(Labels(tabs), (std::vector<CString>{L"Beta", L"Gamma"}));

    // Docked back by a double click on its frame's caption, it is a tab there again.
    CKvoPMiniFrameWnd* floating = a->GetParentMiniFrame();
    // Uses the tabbed pane and index that a remembered to put it back; the count returns to three.
    floating->DockToRecentPos();
    Pump();
    EXPECT_TRUE(a->IsTabbed());
    EXPECT_EQ(a->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(tabs->GetTabsNum(), 3);
}

TEST_F(TabbedFixture, RenamingInPlaceCommitsOnlyANonEmptyAcceptedLabel) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    EXPECT_FALSE(tabs->StartRenameTab(2)) << "renaming is off by default";
    tabs->EnableInPlaceEdit(TRUE);
    const CPoint at = TabCentre(tabs, 2);
    // Tab 2 is already active, as the last one added, so this double click starts renaming instead
    // of floating the pane.
    tabs->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    HWND edit = tabs->GetRenameEdit();
    ASSERT_NE(edit, nullptr) << "a double click on the active tab starts renaming";
    EXPECT_EQ(tabs->GetTabUnderEdit(), 2);
    // Keys are fed through the tab window's PreTranslateMessage, which returns TRUE for each key
    // it handles while the edit is open.
    auto key = [&](WPARAM vk) {
        MSG msg{edit, WM_KEYDOWN, vk, 0};
        return tabs->PreTranslateMessage(&msg);
    };
    ::SetWindowTextW(edit, L"");
    // Return is still consumed even though the empty label is not accepted.
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(tabs->GetRenameEdit(), edit) << "an empty label is refused and the edit stays";
    ::SetWindowTextW(edit, L"Renamed");
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_EQ(tabs->GetRenameEdit(), nullptr);
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_EQ(Labels(tabs)[2], CString(L"Gamma")) << "Escape changes nothing";

    ASSERT_TRUE(tabs->StartRenameTab(2));
    edit = tabs->GetRenameEdit();
    ::SetWindowTextW(edit, L"Delta");
    // A click at client point (1, 1) of the tab window, with the cursor moved there, counts as
    // outside the edit and ends renaming without committing.
    MSG click{tabs->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)};
    CPoint outside(1, 1);
    tabs->ClientToScreen(&outside);
    ::SetCursorPos(outside.x, outside.y);
    EXPECT_TRUE(tabs->PreTranslateMessage(&click));
    EXPECT_EQ(tabs->GetRenameEdit(), nullptr) << "a click outside ends without a change";
    EXPECT_EQ(Labels(tabs)[2], CString(L"Gamma"));

    ASSERT_TRUE(tabs->StartRenameTab(2));
    edit = tabs->GetRenameEdit();
    ::SetWindowTextW(edit, L"Delta");
    // Return with a non-empty label commits it both to the tab and to the pane's window text.
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(tabs->GetRenameEdit(), nullptr);
    EXPECT_EQ(Labels(tabs)[2], CString(L"Delta"));
    CString caption;
    c->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Delta")) << "the pane takes the new label";
}

TEST_F(TabbedFixture, TheCloseButtonHidesTheActiveTabOrTheWholeLastPane) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    // With the frame answering the request, nothing is hidden.
    CTabsFrame::handleClose = TRUE;
    tabbed->OnPressCloseButton();
    EXPECT_EQ(tabs->GetVisibleTabsNum(), 3) << "the frame took the request";
    CTabsFrame::handleClose = FALSE;
    // Once the frame declines, the close button acts on the active tab, which is the last one
    // added.
    ASSERT_EQ(tabs->GetActiveTab(), 2);
    tabbed->OnPressCloseButton();
    EXPECT_FALSE(tabs->IsTabVisible(2));
    EXPECT_EQ(tabs->GetVisibleTabsNum(), 2);
    EXPECT_TRUE(tabbed->IsWindowVisible());
    // Hiding tab 0 by hand leaves one visible tab, so the next press closes the whole pane.
    tabs->ShowTab(0, FALSE);
    ASSERT_EQ(tabs->GetVisibleTabsNum(), 1);
    tabbed->OnPressCloseButton();
    EXPECT_EQ(tabs->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(tabbed->IsWindowVisible()) << "the last visible tab closes the whole pane";
}

TEST_F(TabbedFixture, TheTabRecordIsReadWithoutTouchingTabsAndAppliedLater) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    // Three kinds of tab state are set so that each one can be checked after the saved record is
    // applied.
    tabs->SetTabTextColor(0, RGB(1, 2, 3));
    tabs->ShowTab(1, FALSE);
    tabs->SetActiveTab(2);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tabbed->SerializeTabWindow(ar);
        ar.Close();
    }
    // Each label: the wide-string mark (3 bytes), a length byte, two bytes a character.
    auto stringSize = [](const wchar_t* s) { return 4 + 2 * (UINT)wcslen(s); };
    const UINT expected =
        4 + (stringSize(L"Alpha") + 20) + (stringSize(L"Beta") + 20) + (stringSize(L"Gamma") + 20) + 8;
    ASSERT_EQ(file.GetLength(), expected);

    // Things change; loading the record changes no tab until it is applied.
    tabs->SwapTabs(0, 2);
    tabs->SetTabLabel(0, L"Other");
    tabs->ShowTab(1, TRUE);
    tabs->SetTabTextColor(2, (COLORREF)-1);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        tabbed->SerializeTabWindow(ar);
    }
    // Loading only stores the saved tabs; the live strip still shows the changed labels and order.
    EXPECT_EQ(Labels(tabs), (std::vector<CString>{L"Other", L"Beta", L"Alpha"}));
    ASSERT_EQ(tabs->GetSavedTabs().size(), 3u);
    EXPECT_EQ(tabs->GetSavedTabs()[1].m_nBarID, 201);
    EXPECT_EQ(tabs->GetSavedActiveTab(), 2);

    // Applying puts back the saved order, labels, hidden flag, colour and active tab.
    tabbed->ApplyRestoredTabInfo(TRUE);
    EXPECT_EQ(tabs->GetTabWnd(0), a);
    EXPECT_EQ(tabs->GetTabWnd(1), b);
    EXPECT_EQ(tabs->GetTabWnd(2), c);
    EXPECT_EQ(Labels(tabs), (std::vector<CString>{L"Alpha", L"Beta", L"Gamma"}));
    EXPECT_FALSE(tabs->IsTabVisible(1));
    EXPECT_EQ(tabs->GetTabTextColor(0), RGB(1, 2, 3));
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_TRUE(c->IsWindowVisible());

    // A record cut short leaves the records that were read before.
    std::vector<BYTE> bytes = Bytes(file);
    // Only the first 10 bytes are offered, so reading stops partway through the record; CArchive
    // then throws a CArchiveException pointer, which the catch must Delete.
    CMemFile cut(bytes.data(), 10);
    CArchive ar(&cut, CArchive::load);
    bool refused = false;
    try {
        tabbed->SerializeTabWindow(ar);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
    // The three saved tabs from the earlier load survive the failed read.
    EXPECT_EQ(tabs->GetSavedTabs().size(), 3u);
}

TEST_F(TabbedFixture, SiblingIdsAreTheCountAndTheIdsInTabOrder) {
    CKvoPDockingControlBar* a = Pane(200, L"A");
    CKvoPDockingControlBar* b = Pane(201, L"B");
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
    CKvoPDockingControlBar* tabbed = nullptr;
    b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &tabbed);
    ASSERT_NE(tabbed, nullptr);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        static_cast<CKvoPBaseTabbedBar*>(tabbed)->SaveSiblingBarIDs(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes = Bytes(file);
    // Little-endian 32-bit values: the count 2, then the ids 200 and 201 in tab order.
    const std::vector<BYTE> want{2, 0, 0, 0, 200, 0, 0, 0, 201, 0, 0, 0};
    EXPECT_EQ(bytes, want);
    file.SeekToBegin();
    // Loading appends, so the 7 already in the vector stays first.
    std::vector<UINT> ids{7};
    {
        CArchive ar(&file, CArchive::load);
        CKvoPBaseTabbedBar::LoadSiblingBarIDs(ar, ids);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{7, 200, 201}));

    // A bar that was never created has no tabs and writes nothing, not even a zero count.
    CKvoPTabbedControlBar empty;
    CMemFile none;
    {
        CArchive ar(&none, CArchive::store);
        empty.SaveSiblingBarIDs(ar);
        ar.Close();
    }
    EXPECT_EQ(none.GetLength(), 0u) << "nothing without tabs";
}

TEST_F(TabbedFixture, APlainWindowIsWrappedAndTheWrapperKeepsItsCaption) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    CWnd list;
    // A plain static child with control id 300 stands in for any window that is not a pane.
    ASSERT_TRUE(list.Create(L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 300));
    list.SetWindowText(L"Notes");
    // Unlike a tabbed pane, a plain window is accepted as a tab, inside a new wrapper pane.
    ASSERT_TRUE(tabbed->AddTab(&list));
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    auto* wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, tabs->GetTabWnd(3));
    ASSERT_NE(wrapper, nullptr) << "the tab holds a wrapper pane";
    EXPECT_EQ(wrapper->GetWrappedWnd(), &list);
    // With TRUE, GetTabWnd looks through the wrapper to the wrapped window.
    EXPECT_EQ(tabbed->GetTabWnd(3, TRUE), &list);
    // The wrapper takes the wrapped window's control id, and that id is what its registry records
    // are keyed by.
    EXPECT_EQ(wrapper->GetDlgCtrlID(), 300);
    EXPECT_EQ(::GetParent(list.m_hWnd), wrapper->m_hWnd);
    EXPECT_TRUE(tabs->IsTabDetachable(3));
    tabs->SetActiveTab(3);
    CRect inner, client;
    list.GetWindowRect(&inner);
    wrapper->GetClientRect(&client);
    EXPECT_EQ(inner.Size(), client.Size()) << "the wrapped window fills the wrapper";

    wrapper->SetWindowText(L"Saved caption");
    ASSERT_TRUE(wrapper->SaveState(kProfile));
    wrapper->SetWindowText(L"Changed");
    ASSERT_TRUE(wrapper->LoadState(kProfile));
    CString caption;
    wrapper->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Saved caption"));
    // No records exist for id 301, so LoadState fails and leaves the caption as it was.
    EXPECT_FALSE(wrapper->LoadState(kProfile, 301)) << "no key, nothing loaded";
    wrapper->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Saved caption"));
    // The tab is removed before the local window is destroyed, so no tab still refers to it when
    // it goes.
    tabs->RemoveTab(3);
    list.DestroyWindow();
}

TEST_F(TabbedFixture, DoubleClickDocksAFloatingTabbedPanesMembersBackToTheirOwnPlaces) {
    CKvoPDockingControlBar* a = Pane(200, L"A");
    CKvoPDockingControlBar* b = Pane(201, L"B");
    CKvoPDockingControlBar* c = Pane(202, L"C");
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_RIGHT);
    // a and b float, each remembering its edge; a floating tabbed pane gathers them and c.
    ASSERT_TRUE(a->FloatControlBar(CRect(300, 200, 500, 400)));
    ASSERT_TRUE(b->FloatControlBar(CRect(320, 220, 520, 420)));
    CKvoPDockingControlBar* tabbedPane = nullptr;
    ASSERT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &tabbedPane), b);
    // c is attached to the tabbed pane itself rather than to a member.
    ASSERT_EQ(c->AttachToTabWnd(tabbedPane, KvoDockByMouse, TRUE), c);
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, tabbedPane);
    ASSERT_NE(tabbed->GetParentMiniFrame(), nullptr);
    tabbed->GetTabControl()->EnableTabDetach(2, FALSE);  // c has no place of its own
    // Dock with no target and KvoDockByDblClick sends each member that may leave back to its own
    // place. Those members go back one by one, while the rest docks as a whole.
    EXPECT_TRUE(tabbed->Dock(nullptr, nullptr, KvoDockByDblClick)) << "the rest docks as a whole";
    Pump();
    EXPECT_FALSE(a->IsFloating());
    EXPECT_FALSE(a->IsTabbed());
    // a returns to the left edge and b to the right, the edges each was docked at before floating.
    EXPECT_EQ(a->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_FALSE(b->IsTabbed());
    EXPECT_EQ(b->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(c->IsTabbed()) << "a member that may not leave stays";
}

}  // namespace

namespace {

TEST_F(TabbedFixture, TheLastMemberTakesTheTabbedPanesPlaceWhenTheOtherIsDraggedOut) {
    CKvoPDockingControlBar* a = Pane(200, L"Alpha");
    CKvoPDockingControlBar* b = Pane(201, L"Beta");
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
    CKvoPDockingControlBar* tabbedPane = nullptr;
    ASSERT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &tabbedPane), b);
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, tabbedPane);
    Pump();
    // Place, slider and handle are recorded first so they can be checked on a after the tabbed
    // pane gives them up.
    const CRect place = InParent(tabbed);
    CKvoPSlider* slider = tabbed->GetDefaultSlider();
    HWND tabbedWnd = tabbed->m_hWnd;
    CKvoPBaseTabWnd* tabs = tabbed->GetTabControl();
    const CPoint start = TabCentre(tabs, 1);
    Mouse(tabs, WM_LBUTTONDOWN, start);
    CRect strip;
    tabs->GetTabsRect(strip);
    // Tearing off b leaves a single member, so a replaces the tabbed pane in place instead of
    // staying a one-tab group.
    Mouse(tabs, WM_MOUSEMOVE, CPoint(start.x, strip.bottom + ::GetSystemMetrics(SM_CYDRAG) + 30));
    CKvoPMiniFrameWnd* floating = b->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(a->IsTabbed()) << "the one member left stands alone";
    EXPECT_EQ(a->GetDefaultSlider(), slider);
    EXPECT_EQ(InParent(a), place);
    EXPECT_TRUE(a->IsWindowVisible());
    EXPECT_EQ(a->GetCaptionHeight() > 0, true) << "with its caption back";
    const auto& bars = Manager().Bars();
    EXPECT_NE(std::find(bars.begin(), bars.end(), a), bars.end());
    EXPECT_EQ(std::find(bars.begin(), bars.end(), tabbed), bars.end());
    // Hidden at this point but not yet destroyed: the drag still runs from the floating frame.
    EXPECT_FALSE(::IsWindowVisible(tabbedWnd));
    // The drag ends where the frame was made; the hidden tabbed pane goes with it.
    floating->SendMessage(WM_LBUTTONUP);
    Pump();
    // The tabbed pane is destroyed only after the drag ends.
    EXPECT_FALSE(::IsWindow(tabbedWnd));
    EXPECT_TRUE(floating->IsWindowVisible());
}

}  // namespace

namespace {

TEST_F(TabbedFixture, ATabbedPaneSavesAndLoadsEveryMembersRecords) {
    CKvoPDockingControlBar *a, *b, *c;
    CKvoPTabbedControlBar* tabbed = ThreeTabs(a, b, c);
    // SaveState writes one key per member under the profile, named by each member's id.
    ASSERT_TRUE(tabbed->SaveState(kProfile));
    for (const wchar_t* key : {L"Software\\TavlixTabbedPaneTests\\KvoPControlBar-200",
                               L"Software\\TavlixTabbedPaneTests\\KvoPControlBar-201",
                               L"Software\\TavlixTabbedPaneTests\\KvoPControlBar-202"}) {
        HKEY handle;
        EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle), ERROR_SUCCESS) << "missing " << key;
        ::RegCloseKey(handle);
    }
    // The flag is cleared first, so a TRUE afterwards can only have been set by LoadState.
    b->SetRestoredFromRegistry(FALSE);
    tabbed->LoadState(kProfile);
    EXPECT_TRUE(b->IsRestoredFromRegistry()) << "each member reads its own records";
}

}  // namespace
