// While a drag outline is on the screen the dock site's window updates are locked (the
// system keeps one such lock, so another window cannot take it meanwhile); however the drag
// ends, the lock is released.
#include <gtest/gtest.h>
#include <functional>
#include "tests/uiframework/docking/OutlineDragFixture.h"

namespace {

struct OutlineLockFixture : TabPreviewFixture {
    // Whether some window holds the system's update lock: taking it for another window fails.
    BOOL LockTaken() {
        if (!::LockWindowUpdate(pane.m_hWnd)) return TRUE;
        ::LockWindowUpdate(nullptr);
        return FALSE;
    }
};

TEST_F(OutlineLockFixture, TheOutlineHoldsTheLockUntilTheDragEndsHoweverItEnds) {
    ASSERT_FALSE(LockTaken());
    struct Ending {
        const char* name;
        std::function<void(OutlineLockFixture&)> end;
    };
    // Escape and cancel leave the pane docked; the drop on the tabbed pane's caption comes
    // last, as it makes the pane a tab.
    const Ending endings[] = {
        {"Esc", [](OutlineLockFixture& f) { ::SendMessageW(::GetCapture(), WM_CHAR, VK_ESCAPE, 0); }},
        {"cancel", [](OutlineLockFixture& f) { ::SendMessageW(::GetCapture(), WM_CANCELMODE, 0, 0); }},
        {"drop", [](OutlineLockFixture& f) { f.Mouse(OnCaption(f.tabbed), WM_LBUTTONUP); }},
    };
    for (const Ending& ending : endings) {
        StartDrag();
        EXPECT_TRUE(Manager().updatesLocked) << ending.name;
        EXPECT_TRUE(LockTaken()) << ending.name;
        // A placeholder tab is added with the lock let go for it, and the lock taken again.
        Mouse(OnCaption(tabbed), WM_MOUSEMOVE);
        ASSERT_EQ(Tabs()->GetTabsNum(), 3) << ending.name;
        EXPECT_TRUE(Manager().updatesLocked) << ending.name;
        EXPECT_TRUE(LockTaken()) << ending.name;
        ending.end(*this);
        Pump();
        EXPECT_FALSE(dragged->IsDragging()) << ending.name;
        EXPECT_FALSE(Manager().updatesLocked) << ending.name;
        EXPECT_FALSE(LockTaken()) << ending.name;
    }
    EXPECT_TRUE(dragged->IsTabbed());
}

TEST_F(OutlineLockFixture, AFloatingFrameDestroyedWhileItsOutlineIsUpReleasesTheLock) {
    CKvoPMiniFrameWnd* mini = StartFrameDrag();
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(mini->DragOutline().IsDragging());
    EXPECT_TRUE(LockTaken());
    mini->DestroyWindow();
    Pump();
    EXPECT_FALSE(Manager().updatesLocked);
    EXPECT_FALSE(LockTaken()) << "the dock site paints again";
}

TEST_F(OutlineLockFixture, WithSmartDockingNoLockIsTaken) {
    // The markers show the target; no outline is drawn over the windows.
    ASSERT_NE(StartFrameDrag(KvoDockSmart | KvoDockStandard), nullptr);
    ASSERT_NE(Manager().smartDocking, nullptr);
    ASSERT_TRUE(Manager().smartDocking->IsStarted());
    EXPECT_FALSE(Manager().updatesLocked);
    EXPECT_FALSE(LockTaken());
    ::SendMessageW(::GetCapture(), WM_CANCELMODE, 0, 0);
    Pump();
    EXPECT_FALSE(LockTaken());
}

}  // namespace
