/*
 * Saves a dock layout that was arranged by hand and restores it into a second frame, whose panes
 * have the same control ids but start docked on other sides at other sizes. SaveLayout returns a
 * byte vector, LoadLayout parses it, and SetDockState applies it. The tests then compare pane
 * rectangles, group trees, slider ids, group frames and tab order with what was saved. A damaged
 * value is refused whole: LoadLayout returns false, loadFailed is set, and SetDockState keeps the
 * default placement. Registry round trips go through SaveState and LoadState with a numbered
 * index.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/Slider.h"

namespace {

// Two frames with the same three panes: one arranged by hand and saved, one to restore into.
struct LayoutFixture : FrameFixture {
    // The saved frame: A | (B over C) at the left edge, the inner slider moved by hand.
    std::vector<BYTE> ArrangeAndSave(CRect rects[3]) {
        // Builds its own frame, so a test that calls this must not call MakeFrame first.
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // The ids 0x2001 to 0x2003 are what link saved panes to restored ones: MakeSecond makes
        // panes with the same ids.
        CKvoPDockingControlBar* a = NewPane(frame, 300, 300, 0x2001);
        CKvoPDockingControlBar* b = NewPane(frame, 200, 300, 0x2002);
        CKvoPDockingControlBar* c = NewPane(frame, 200, 100, 0x2003);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        // B goes right of A, then C below B, which makes the A | (B over C) tree inside A's group.
        EXPECT_TRUE(b->DockToWindow(a, CBRS_ALIGN_RIGHT));
        EXPECT_TRUE(c->DockToWindow(b, CBRS_ALIGN_BOTTOM));
        // The first inner slider of the group is moved 30 pixels left. The saved sizes then differ
        // from the sizes docking alone produces, so a restore that skipped sizes would fail the
        // rectangle checks.
        CKvoPSlider* inner = a->GetDefaultSlider()->GetContainerManager()->Sliders().front();
        inner->Move(CPoint(-30, 0));
        // Rectangles are taken after the move, relative to each pane's parent, and form what the
        // restored panes must match.
        rects[0] = InParent(a);
        rects[1] = InParent(b);
        rects[2] = InParent(c);
        for (CKvoPSlider* slider : a->GetDefaultSlider()->GetContainerManager()->Sliders())
            savedSliderIds.push_back(slider->GetDlgCtrlID());
        // Sorted so the later comparison does not depend on the order in which the group lists its
        // sliders.
        std::sort(savedSliderIds.begin(), savedSliderIds.end());
        return Manager().SaveLayout();
    }
    std::vector<int> savedSliderIds;  // the inner sliders' ids, in order
    // The frame to restore into, with the panes docked their default way.
    CKvoPFrameWnd* second = nullptr;
    CKvoPDockingControlBar* restored[3] = {};
    // The second frame has the same 600 by 400 size. Its panes are 100 by 100 and docked right,
    // bottom and top, so any match with the saved rectangles must come from the loaded layout.
    void MakeSecond() {
        second = new CKvoPFrameWnd;
        ASSERT_TRUE(
            second->Create(nullptr, L"second", WS_POPUP | WS_VISIBLE, CRect(kLeft, kTop, kLeft + 600, kTop + 400)));
        second->EnableDocking(CBRS_ALIGN_ANY);
        restored[0] = NewPane(second, 100, 100, 0x2001);
        restored[1] = NewPane(second, 100, 100, 0x2002);
        restored[2] = NewPane(second, 100, 100, 0x2003);
        restored[0]->DockToFrameWindow(CBRS_ALIGN_RIGHT);
        restored[1]->DockToFrameWindow(CBRS_ALIGN_BOTTOM);
        restored[2]->DockToFrameWindow(CBRS_ALIGN_TOP);
    }
    void DestroySecond() {
        // Safe to call twice or before MakeSecond: a null frame or one whose window is already
        // gone is skipped.
        if (second && second->m_hWnd) second->DestroyWindow();
    }
    // Panes that may float together, docked at the left edge, with ids from 0x2001.
    void GroupablePanes(CKvoPDockingControlBar** panes, int count) {
        for (int i = 0; i < count; ++i) {
            panes[i] = NewPane(frame, 150, 250, 0x2001 + i);
            // CBRS_FLOAT_MULTI lets a pane share a floating group frame with other panes.
            panes[i]->SetBarStyle(panes[i]->GetBarStyle() | CBRS_FLOAT_MULTI);
            frame->DockControlBar(panes[i], AFX_IDW_DOCKBAR_LEFT);
        }
    }
    // A frame and A | (B over C) floating together in a group frame; null when that failed.
    CKvoPMultiMiniFrameWnd* FloatingGroupOfThree(CKvoPDockingControlBar* saved[3]) {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        GroupablePanes(saved, 3);
        CKvoPMultiMiniFrameWnd* group = FloatInGroup(saved[0]);
        if (!group || !group->DockPaneBeside(saved[1], saved[0], CBRS_ALIGN_RIGHT) ||
            !group->DockPaneBeside(saved[2], saved[1], CBRS_ALIGN_BOTTOM))
            return nullptr;
        return group;
    }
    // The pane floated alone in a group frame; null when it did not float in one.
    static CKvoPMultiMiniFrameWnd* FloatInGroup(CKvoPDockingControlBar* pane) {
        if (!pane->FloatControlBar(CRect(200, 150, 560, 450), KvoDockByMenu, true)) return nullptr;
        // DYNAMIC_DOWNCAST yields null when the pane's floating frame is not a group frame, which
        // the callers' assertions then catch.
        return DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, pane->GetParentMiniFrame());
    }
};

}  // namespace

TEST_F(LayoutFixture, ASavedArrangementComesBack) {
    CRect saved[3];
    std::vector<BYTE> bytes = ArrangeAndSave(saved);
    ASSERT_GE(bytes.size(), 16u);
    // The header is two INT32 words: the count of tabbed panes, then the count of entries. Here
    // that is 0 and 4 (three panes plus their default slider).
    INT32 head[2];
    std::memcpy(head, bytes.data(), 8);
    EXPECT_EQ(head[0], 0) << "no tabbed panes";
    EXPECT_EQ(head[1], 4) << "three panes and their default slider";
    MakeSecond();
    CKvoPDockManager& manager = *second->GetDockManager();
    // LoadLayout only takes the value in; the panes move when SetDockState applies it.
    ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
    manager.SetDockState();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(InParent(restored[i]), saved[i]) << i << " " << RectText(InParent(restored[i]));
    // Sharing a default slider shows that A and B are in one group again.
    EXPECT_EQ(restored[1]->GetDefaultSlider(), restored[0]->GetDefaultSlider());
    // The group is rebuilt as it was stored: its tree's shape and its inner sliders' ids.
    CKvoPBarContainerManager* group = restored[0]->GetDefaultSlider()->GetContainerManager();
    BOOL left = FALSE;
    // FindContainer returns the node that holds B and sets left when B is that node's left bar. C
    // is then the right bar, split by a horizontal slider.
    CKvoPBarContainer* node = group->FindContainer(restored[1], left);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(left);
    EXPECT_EQ(node->GetRightBar(), restored[2]) << "B over C in one node";
    ASSERT_NE(node->GetSlider(), nullptr);
    EXPECT_TRUE(node->GetSlider()->IsHorizontal());
    std::vector<int> ids;
    for (CKvoPSlider* slider : group->Sliders()) ids.push_back(slider->GetDlgCtrlID());
    std::sort(ids.begin(), ids.end());
    // The inner sliders get back the control ids they had when saved, not new ones.
    EXPECT_EQ(ids, savedSliderIds);
    DestroySecond();
}

TEST_F(LayoutFixture, DamagedLayoutsAreRefusedWholeAndTheDefaultKept) {
    CRect saved[3];
    std::vector<BYTE> good = ArrangeAndSave(saved);
    // Writes an INT32 at a word index, not a byte offset.
    auto setInt = [](std::vector<BYTE>& v, size_t index, INT32 value) { std::memcpy(v.data() + 4 * index, &value, 4); };
    // Each case damages a copy of the good value. Word 0 is the tabbed-pane count and word 1 the
    // entry count, and word 2 is read here as the first entry's kind. The last two words are
    // treated as the floating-frame and auto-hide counts, both zero in the good value, so a
    // nonzero count has no records behind it. Extra or missing bytes are refused as well.
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"truncated in the entries", [](std::vector<BYTE>& v) { v.resize(v.size() / 2); }},
        {"cut by one byte", [](std::vector<BYTE>& v) { v.pop_back(); }},
        {"a byte too many", [](std::vector<BYTE>& v) { v.push_back(0); }},
        {"a tabbed pane", [&](std::vector<BYTE>& v) { setInt(v, 0, 1); }},
        {"a huge entry count", [&](std::vector<BYTE>& v) { setInt(v, 1, 0x7FFFFFFF); }},
        {"a negative entry count", [&](std::vector<BYTE>& v) { setInt(v, 1, -3); }},
        {"an unknown entry kind", [&](std::vector<BYTE>& v) { setInt(v, 2, 7); }},
        {"a floating frame", [&](std::vector<BYTE>& v) { setInt(v, v.size() / 4 - 2, 1); }},
        {"an auto-hide count past the end", [&](std::vector<BYTE>& v) { setInt(v, v.size() / 4 - 1, 5); }},
        {"empty", [](std::vector<BYTE>& v) { v.clear(); }},
    };
    MakeSecond();
    // The default arrangement before any load; each refused load must leave exactly this.
    CRect before[3];
    for (int i = 0; i < 3; ++i) before[i] = InParent(restored[i]);
    CKvoPDockManager& manager = *second->GetDockManager();
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(manager.LoadLayout(bytes.data(), bytes.size())) << c.what;
        EXPECT_TRUE(manager.loadFailed) << c.what;
        // SetDockState after a refused load must not apply anything, which the rectangle checks
        // confirm for every case.
        manager.SetDockState();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(InParent(restored[i]), before[i]) << c.what;
    }
    // A slider style with foreign bits (a window style smuggled in) is refused too: find the
    // slider entry's style word (kind 0 is the last entry written, the default slider).
    std::vector<BYTE> bytes = good;
    // Scans the words after the two-word header and changes the first one equal to the default
    // slider's style, adding WS_POPUP to it.
    for (size_t i = 2; i + 12 < bytes.size() / 4; ++i) {
        INT32 word;
        std::memcpy(&word, bytes.data() + 4 * i, 4);
        if (word == (INT32)(WS_VISIBLE | KvoSliderVert)) {
            setInt(bytes, i, (INT32)(WS_VISIBLE | KvoSliderVert | WS_POPUP));
            break;
        }
    }
    EXPECT_FALSE(manager.LoadLayout(bytes.data(), bytes.size()));
    // The good value still loads after all that.
    EXPECT_TRUE(manager.LoadLayout(good.data(), good.size()));
    EXPECT_FALSE(manager.loadFailed);
    DestroySecond();
}

TEST_F(LayoutFixture, TheRegistryKeepsTheLayoutUnderItsIndex) {
    CRect saved[3];
    ArrangeAndSave(saved);
    const wchar_t profile[] = L"Software\\TavlixDockTests\\";
    // Index 3 selects the key KvoPDockManager-3, where the layout is stored in the value
    // DockingCBAndSliders.
    ASSERT_TRUE(Manager().SaveState(profile, 3));
    CKvoPRegistry reader(FALSE, TRUE);
    EXPECT_TRUE(reader.Open(L"Software\\TavlixDockTests\\KvoPDockManager-3"));
    EXPECT_TRUE(reader.ValueExists(L"DockingCBAndSliders"));
    MakeSecond();
    // The index is part of the key name, so index 4 finds nothing to load.
    EXPECT_FALSE(second->GetDockManager()->LoadState(profile, 4)) << "no such index";
    ASSERT_TRUE(second->GetDockManager()->LoadState(profile, 3));
    second->GetDockManager()->SetDockState();
    EXPECT_EQ(InParent(restored[0]), saved[0]);
    // Removes the whole test tree so later runs start without the saved layout.
    CKvoPRegistry cleaner(FALSE, FALSE);
    cleaner.DeleteKey(L"Software\\TavlixDockTests");
    DestroySecond();
}

TEST_F(LayoutFixture, AFloatingGroupComesBackWhole) {
    // A | (B over C) floating together, the inner sliders moved by hand.
    CKvoPDockingControlBar* saved[3];
    CKvoPMultiMiniFrameWnd* group = FloatingGroupOfThree(saved);
    ASSERT_NE(group, nullptr);
    // Horizontal sliders move 25 down and vertical ones 20 left, so each inner size differs from
    // its default.
    for (CKvoPSlider* inner : group->GetContainerManager().Sliders())
        inner->Move(inner->IsHorizontal() ? CPoint(0, 25) : CPoint(-20, 0));
    Pump();
    CRect rects[3], groupRect;
    for (int i = 0; i < 3; ++i) rects[i] = InParent(saved[i]);
    group->GetWindowRect(&groupRect);
    const std::vector<BYTE> bytes = Manager().SaveLayout();

    MakeSecond();
    CKvoPDockManager& manager = *second->GetDockManager();
    ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
    manager.SetDockState();
    Pump();
    auto* restoredGroup = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, restored[0]->GetParentMiniFrame());
    ASSERT_NE(restoredGroup, nullptr) << "the first pane floats in a group frame again";
    EXPECT_EQ(restoredGroup->GetBarCount(), 3);
    CRect window;
    restoredGroup->GetWindowRect(&window);
    // The group frame itself comes back at its saved screen rectangle, not only the panes inside
    // it.
    EXPECT_EQ(window, groupRect) << RectText(window);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(restored[i]->GetParentMiniFrame(), restoredGroup) << i;
        EXPECT_EQ(InParent(restored[i]), rects[i]) << i << " " << RectText(InParent(restored[i]));
    }
    // All three panes float, so none of them has a docked group's default slider.
    EXPECT_EQ(restored[0]->GetDefaultSlider(), nullptr) << "none of them stays docked";

    // A group frame's record cut inside its tree, or with a pane count past the end, refuses
    // the whole value.
    for (size_t cut : {(size_t)8, (size_t)16, (size_t)24}) {
        // Drops 8, 16 or 24 bytes from the end, then appends a zero word as the auto-hide count.
        // For a cut of 8 that leaves the value 4 bytes short, with the loss inside the group
        // frame's record.
        std::vector<BYTE> damaged(bytes.begin(), bytes.end() - cut);
        damaged.insert(damaged.end(), 4, 0);  // the auto-hide count
        EXPECT_FALSE(manager.LoadLayout(damaged.data(), damaged.size())) << cut;
    }
    DestroySecond();
}

TEST_F(LayoutFixture, EveryPaneOfAFloatingGroupKeepsItsOwnRecord) {
    CKvoPDockingControlBar* saved[3];
    CKvoPMultiMiniFrameWnd* group = FloatingGroupOfThree(saved);
    ASSERT_NE(group, nullptr);
    // Only C is hidden; it stays in the group frame.
    saved[2]->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    EXPECT_TRUE(group->IsWindowVisible()) << "the group frame stays while a pane of it is visible";
    for (CKvoPDockingControlBar* pane : saved) {
        // TRUE also searches floating frames and FALSE only docked places, so each pane is found
        // by the first call and not by the second.
        EXPECT_EQ(Manager().FindBarByID(pane->GetDlgCtrlID(), TRUE), pane) << "found in its group frame";
        EXPECT_EQ(Manager().FindBarByID(pane->GetDlgCtrlID(), FALSE), nullptr) << "not docked";
    }
    const wchar_t profile[] = L"Software\\TavlixDockTests\\";
    // SaveState writes the layout and a record for each pane, including the hidden one in the
    // group frame.
    ASSERT_TRUE(Manager().SaveState(profile, 5));

    MakeSecond();
    CKvoPDockManager& manager = *second->GetDockManager();
    ASSERT_TRUE(manager.LoadState(profile, 5));
    manager.SetDockState();
    Pump();
    auto* restoredGroup = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, restored[0]->GetParentMiniFrame());
    ASSERT_NE(restoredGroup, nullptr);
    for (int i = 0; i < 3; ++i) {
        // IsRestoredFromRegistry shows that each pane's own record was written and then read back.
        EXPECT_TRUE(restored[i]->IsRestoredFromRegistry()) << i << ": its own record was written and read";
        EXPECT_EQ(restored[i]->GetParentMiniFrame(), restoredGroup) << i;
    }
    EXPECT_TRUE(restored[1]->IsWindowVisible());
    // C's hidden state comes from its own record, since the group frame itself stays visible.
    EXPECT_FALSE(restored[2]->IsWindowVisible()) << "hidden in the group when saved, hidden again";
    CKvoPRegistry cleaner(FALSE, FALSE);
    cleaner.DeleteKey(L"Software\\TavlixDockTests");
    DestroySecond();
}

namespace {

// The control ids of a tabbed pane's tabs, in tab order.
std::vector<int> TabIds(CKvoPBaseTabbedBar* tabbed) {
    std::vector<int> ids;
    // Members are listed in tab order, so the ids show the current order of the tabs.
    for (CKvoPBaseControlBar* member : tabbed->Members()) ids.push_back(member->GetDlgCtrlID());
    return ids;
}

}  // namespace

TEST_F(LayoutFixture, ATabbedPaneInAGroupComesBackWithItsTabsInOrder) {
    struct Case {
        const char* what;
        bool floating;
        // When set, no pane with id 0x2004 exists in the second frame, so the layout names a tab
        // that cannot be restored.
        bool firstTabGone;  // the pane of the first tab no longer exists when the layout loads
    } cases[] = {
        {"a docked group", false, false},
        {"a floating group", true, false},
        {"a docked group, its first tab's pane gone", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool floating = c.floating;
        // A beside B, and C and D tabbed with B; the tabs reordered, one renamed, one active.
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        CKvoPDockingControlBar* saved[4];
        GroupablePanes(saved, 4);
        if (floating) {
            CKvoPMultiMiniFrameWnd* group = FloatInGroup(saved[0]);
            ASSERT_NE(group, nullptr);
            ASSERT_TRUE(group->DockPaneBeside(saved[1], saved[0], CBRS_ALIGN_RIGHT));
        } else {
            ASSERT_TRUE(saved[1]->DockToWindow(saved[0], CBRS_ALIGN_RIGHT));
        }
        CKvoPDockingControlBar* tabbedPane = nullptr;
        // Tabbing C onto B creates the tabbed pane, which is returned through the last argument;
        // the call returns the pane it attached.
        ASSERT_EQ(saved[2]->AttachToTabWnd(saved[1], KvoDockByMouse, TRUE, &tabbedPane), saved[2]);
        // D is attached to the tabbed pane itself, becoming its third tab.
        ASSERT_EQ(saved[3]->AttachToTabWnd(tabbedPane, KvoDockByMouse, TRUE), saved[3]);
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, tabbedPane);
        ASSERT_NE(tabbed, nullptr);
        // The tabs start as B, C, D (0x2002, 0x2003, 0x2004). Swapping positions 0 and 2 gives
        // 0x2004, 0x2003, 0x2002, and the tab at position 1, C, is renamed and made active.
        tabbed->GetTabControl()->SwapTabs(0, 2);
        tabbed->GetTabControl()->SetTabLabel(1, L"Renamed");
        tabbed->GetTabControl()->SetActiveTab(1);
        Pump();
        ASSERT_EQ(TabIds(tabbed), (std::vector<int>{0x2004, 0x2003, 0x2002}));
        const CRect tabbedRect = InParent(tabbed);
        const std::vector<BYTE> bytes = Manager().SaveLayout();

        MakeSecond();
        CKvoPDockingControlBar* fourth = nullptr;
        if (!c.firstTabGone) {
            // Made only when the saved first tab's pane should exist. It starts docked alone at
            // the left so the load has to move it into the tabbed pane.
            fourth = NewPane(second, 100, 100, 0x2004);
            fourth->SetBarStyle(fourth->GetBarStyle() | CBRS_FLOAT_MULTI);
            fourth->DockToFrameWindow(CBRS_ALIGN_LEFT);
        }
        CKvoPDockManager& manager = *second->GetDockManager();
        ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
        manager.SetDockState();
        Pump();
        CKvoPBaseTabbedBar* back = restored[1]->GetParentTabbedBar();
        ASSERT_NE(back, nullptr) << "the tabbed pane is made again";
        EXPECT_EQ(restored[2]->GetParentTabbedBar(), back);
        CString label;
        if (c.firstTabGone) {
            // Without 0x2004 the remaining tabs keep their saved order, so the renamed C moves to
            // position 0.
            EXPECT_EQ(TabIds(back), (std::vector<int>{0x2003, 0x2002})) << "the others, in the saved order";
            back->GetTabControl()->GetTabLabel(0, label);
        } else {
            EXPECT_EQ(fourth->GetParentTabbedBar(), back);
            EXPECT_EQ(TabIds(back), (std::vector<int>{0x2004, 0x2003, 0x2002})) << "in the saved order";
            // The saved active tab, position 1, is made active again.
            EXPECT_EQ(back->GetTabControl()->GetActiveTab(), 1);
            back->GetTabControl()->GetTabLabel(1, label);
        }
        EXPECT_STREQ(label.GetString(), L"Renamed");
        if (floating) {
            CKvoPMiniFrameWnd* mini = restored[0]->GetParentMiniFrame();
            ASSERT_NE(mini, nullptr);
            EXPECT_EQ(back->GetParentMiniFrame(), mini) << "in the same group frame as A";
        } else {
            ASSERT_NE(restored[0]->GetDefaultSlider(), nullptr);
            EXPECT_EQ(back->GetDefaultSlider(), restored[0]->GetDefaultSlider()) << "in A's group";
        }
        // The rebuilt tabbed pane takes the saved pane's rectangle within its parent.
        EXPECT_EQ(InParent(back), tabbedRect) << RectText(InParent(back));

        // A damaged tabbed pane's record refuses the whole value.
        const char name[] = "CKvoPTabbedControlBar";
        // Searches without the terminating zero, because sizeof includes it and the stored name
        // does not.
        const auto at = std::search(bytes.begin(), bytes.end(), name, name + sizeof name - 1);
        ASSERT_NE(at, bytes.end());
        const size_t pos = (size_t)(at - bytes.begin());
        // After the class name: the style, the tabbed pane's own record, then the length of
        // the tab window's record and that record.
        const size_t length = pos + sizeof name - 1 + 4 + KvoTabbedRecord::kOwnRecordBytes, record = length + 4;
        auto setInt = [](std::vector<BYTE>& v, size_t offset, INT32 value) {
            std::memcpy(v.data() + offset, &value, 4);
        };
        struct Damage {
            const char* what;
            std::function<void(std::vector<BYTE>&)> apply;
        } damages[] = {
            {"another class", [&](std::vector<BYTE>& v) { v[pos] = 'X'; }},
            {"a record length past the end", [&](std::vector<BYTE>& v) { setInt(v, length, 0x7FFFFFF); }},
            {"a huge tab count in the record", [&](std::vector<BYTE>& v) { setInt(v, record, 0x7FFFFFF); }},
            {"a tab count of zero", [&](std::vector<BYTE>& v) { setInt(v, pos - 6 - 4 * 4, 0); }},
        };
        for (const Damage& d : damages) {
            std::vector<BYTE> damaged = bytes;
            d.apply(damaged);
            // Every damage must be refused and must set loadFailed, just like the damaged headers
            // in the earlier test.
            EXPECT_FALSE(manager.LoadLayout(damaged.data(), damaged.size())) << d.what;
            EXPECT_TRUE(manager.loadFailed) << d.what;
        }
        DestroySecond();
        // The frame is destroyed and the pointer nulled so the next case's MakeFrame starts from
        // nothing, and Pump lets the destruction finish first.
        frame->DestroyWindow();
        frame = nullptr;
        Pump();
    }
}

TEST_F(LayoutFixture, ATabbedPaneKeepsItsOwnRecordAndAValueWrittenWithoutOneStillLoads) {
    // A beside B, C tabbed with B; the tabbed pane hidden when the layout is saved.
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* saved[3];
    GroupablePanes(saved, 3);
    ASSERT_TRUE(saved[1]->DockToWindow(saved[0], CBRS_ALIGN_RIGHT));
    CKvoPDockingControlBar* tabbedPane = nullptr;
    ASSERT_EQ(saved[2]->AttachToTabWnd(saved[1], KvoDockByMouse, TRUE, &tabbedPane), saved[2]);
    ASSERT_NE(tabbedPane, nullptr);
    // The tabbed pane is hidden before the save, so only its own record can carry that state.
    tabbedPane->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    const std::vector<BYTE> bytes = Manager().SaveLayout();

    // The value as it was written before the tabbed pane's own record was kept: schema 2 and
    // the tab window's record right after the style.
    const char name[] = "CKvoPTabbedControlBar";
    const auto at = std::search(bytes.begin(), bytes.end(), name, name + sizeof name - 1);
    ASSERT_NE(at, bytes.end());
    const size_t pos = (size_t)(at - bytes.begin());
    WORD schema = 0;
    // The two-byte schema sits 4 bytes before the class name; the current value writes 3.
    std::memcpy(&schema, bytes.data() + pos - 4, 2);
    EXPECT_EQ(schema, 3);
    std::vector<BYTE> older = bytes;
    const WORD oldSchema = 2;
    // The older form is made by writing schema 2 and cutting the own record that follows the name
    // and the 4-byte style.
    std::memcpy(older.data() + pos - 4, &oldSchema, 2);
    const size_t own = pos + sizeof name - 1 + 4;
    older.erase(older.begin() + (std::ptrdiff_t)own,
                older.begin() + (std::ptrdiff_t)(own + KvoTabbedRecord::kOwnRecordBytes));

    struct Case {
        const char* what;
        // Each case points at one of the two values, so neither vector is copied.
        const std::vector<BYTE>* value;
        bool tabbedVisible;
    } cases[] = {
        {"the current value: the tabbed pane stays hidden", &bytes, false},
        {"a value without the record: the tabbed pane shows", &older, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSecond();
        CKvoPDockManager& manager = *second->GetDockManager();
        ASSERT_TRUE(manager.LoadLayout(c.value->data(), c.value->size()));
        manager.SetDockState();
        Pump();
        CKvoPBaseTabbedBar* back = restored[1]->GetParentTabbedBar();
        ASSERT_NE(back, nullptr) << "the tabbed pane is made again";
        EXPECT_EQ(restored[2]->GetParentTabbedBar(), back);
        // The current value keeps the tabbed pane hidden. The older value has no own record, so
        // the pane comes back shown.
        EXPECT_EQ((back->GetStyle() & WS_VISIBLE) != 0, c.tabbedVisible);
        EXPECT_TRUE(restored[0]->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(back->GetDefaultSlider(), restored[0]->GetDefaultSlider());
        // Destroyed in each case so that the next MakeSecond builds a fresh frame with fresh
        // panes.
        DestroySecond();
        Pump();
    }
}
