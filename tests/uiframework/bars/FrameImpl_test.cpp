/*
 * Tests how the frame implementation restores and stores the main window's placement through a
 * workspace and the registry. It also checks how it creates and deletes user toolbars within a set
 * id range, and reads the workspace's toolbar settings when a frame loads. RegistryTest supplies
 * the registry helpers Plant and KeyExists and the application object m_app. Most steps only take
 * effect while a CKvoPWorkspace object exists.
 */
#include "uiframework/frames/FrameImpl.h"
#include <gtest/gtest.h>
#include "tests/uiframework/RegistryFixture.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/Workspace.h"

namespace {

class FrameImplTest : public RegistryTest {
protected:
    // The work area of the primary monitor, which the restored placements are checked against.
    static CRect WorkArea() {
        RECT work;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return CRect(work);
    }
    // Fixed creation values, so any change made by RestorePosition shows.
    static CREATESTRUCTW Creation() {
        CREATESTRUCTW cs{};
        cs.hInstance = ::GetModuleHandleW(nullptr);
        cs.x = 10;
        cs.y = 20;
        cs.cx = 300;
        cs.cy = 200;
        return cs;
    }
};

TEST_F(FrameImplTest, ASavedPlacementIsRestoredOnTheWorkArea) {
    CKvoPFrameWnd frame;  // never created: the object only gives the implementation its owner
    CKvoPFrameImpl& impl = frame.m_Impl;
    const CRect work = WorkArea();

    // Without a workspace nothing changes.
    CREATESTRUCTW cs = Creation();
    impl.RestorePosition(cs);
    EXPECT_EQ(cs.x, 10);

    CKvoPWorkspace workspace;
    cs = Creation();
    impl.RestorePosition(cs);
    EXPECT_EQ(cs.x, 10) << "nothing stored yet";

    // Maximized: the whole work area, and the program starts maximized...
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(100, 100, 500, 400), 0, SW_SHOWMAXIMIZED));
    // RestorePosition reads and changes the application's show command; it is reset before each
    // case.
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    cs = Creation();
    impl.RestorePosition(cs);
    // A maximized placement turns the creation rectangle into the whole work area.
    EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), work);
    EXPECT_EQ(m_app.m_nCmdShow, SW_SHOWMAXIMIZED);
    // ... unless it was started minimized.
    m_app.m_nCmdShow = SW_SHOWMINIMIZED;
    // A start-up show command of minimized is kept rather than replaced by maximized.
    impl.RestorePosition(cs);
    EXPECT_EQ(m_app.m_nCmdShow, SW_SHOWMINIMIZED);

    // Partly off the work area: the visible part's corner with the stored size.
    const CRect partly(work.left - 50, work.top + 10, work.left + 250, work.top + 210);
    // This rectangle starts 50 pixels left of the work area, 10 below its top, and is 300 by 200.
    ASSERT_TRUE(workspace.StoreWindowPlacement(partly, 0, SW_SHOWNORMAL));
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    cs = Creation();
    impl.RestorePosition(cs);
    // The left edge is pulled to work.left, the top stays at work.top + 10, and the size stays 300
    // by 200.
    EXPECT_EQ(cs.x, (int)work.left);
    EXPECT_EQ(cs.y, (int)work.top + 10);
    EXPECT_EQ(cs.cx, 300);
    EXPECT_EQ(cs.cy, 200);
}

TEST_F(FrameImplTest, ClosingStoresThePlacementAndUserToolbarsNeedARange) {
    CKvoPWorkspace workspace;
    auto* frame = new CKvoPFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"placement", WS_OVERLAPPEDWINDOW, CRect(40, 50, 440, 350)));
    frame->m_Impl.StoreWindowPlacement();
    CRect stored;
    int flags = 0, show = 0;
    ASSERT_TRUE(workspace.LoadWindowPlacement(stored, flags, show));
    CRect window;
    frame->GetWindowRect(&window);
    // Only the sizes are compared, since the stored position may differ from the window's screen
    // position.
    EXPECT_EQ(stored.Size(), window.Size());
    EXPECT_EQ(show, SW_SHOWNORMAL);

    // A full-screen frame leaves full-screen mode before its placement is stored.
    CKvoPFullScreenState& fullScreen = frame->FullScreenState();
    // Full-screen mode is faked by hand: the saved rectangle is the normal window, and the frame
    // is then grown to 700 by 500.
    fullScreen.m_rectSaved = window;
    fullScreen.m_nSetUpId = 0;
    fullScreen.m_bActive = TRUE;
    frame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->m_Impl.OnClosingMainFrame();
    EXPECT_FALSE(fullScreen.IsActive());
    ASSERT_TRUE(workspace.LoadWindowPlacement(stored, flags, show));
    // After leaving full-screen mode, the stored size is the saved window's size, not 700 by 500.
    EXPECT_EQ(stored.Size(), window.Size());

    // No user-toolbar range is set in this system: no toolbar is made.
    EXPECT_EQ(frame->m_Impl.OnCreateNewToolbar(L"Mine"), nullptr);
    CKvoPToolBar other;
    EXPECT_FALSE(frame->m_Impl.OnDeleteToolbar(&other)) << "not a user toolbar";
    // With the range 0xE880 to 0xE881, the first user toolbar takes the first id.
    frame->m_Impl.SetUserToolbarRange(0xE880, 0xE881);
    CKvoPToolBar* mine = frame->m_Impl.OnCreateNewToolbar(L"Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetDlgCtrlID(), 0xE880);
    CString name;
    mine->GetWindowText(name);
    EXPECT_STREQ(name.GetString(), L"Mine");
    // Deleting a user toolbar removes its stored state too.
    mine->InsertButton(CKvoPToolbarButton(0xE123, -1));
    ASSERT_TRUE(mine->SaveState());
    // The key ends in 59520, the decimal form of the toolbar's id 0xE880.
    const wchar_t key[] = L"Software\\TavlixUiTests\\UiTests\\KvoToolBars\\KvoToolBar-59520";
    EXPECT_TRUE(KeyExists(key));
    EXPECT_TRUE(frame->m_Impl.OnDeleteToolbar(mine));
    EXPECT_FALSE(KeyExists(key));
    frame->DestroyWindow();
}

TEST_F(FrameImplTest, LoadingAFrameReadsTheToolbarParametersOfTheWorkspace) {
    const DWORD on = 1;
    Plant(L"Software\\TavlixUiTests\\UiTests\\KvoWorkspace\\KvoToolbarParameters", L"LargeIcons", REG_DWORD, &on,
          sizeof(on));
    auto* frame = new CKvoPFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(910, WS_OVERLAPPEDWINDOW)) << "without a workspace";
    // The planted LargeIcons value is ignored while no workspace exists.
    EXPECT_FALSE(CKvoPToolBar::IsLargeIcons()) << "nothing is read without a workspace";
    EXPECT_EQ(frame->m_Impl.GetDefaultResId(), 910u);
    frame->DestroyWindow();
    {
        CKvoPWorkspace workspace;
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(910, WS_OVERLAPPEDWINDOW));
        EXPECT_TRUE(CKvoPToolBar::IsLargeIcons());
        frame->DestroyWindow();
    }
    // Large icons is a static toolbar setting, so it is reset for the tests that follow.
    CKvoPToolBar::SetLargeIcons(FALSE);
}

TEST_F(FrameImplTest, WorkspaceManagersComeOnceAndCleanUpTwiceSafely) {
    {
        CKvoPWorkspace workspace;
        EXPECT_TRUE(workspace.InitContextMenuManager());
        EXPECT_TRUE(workspace.InitKeyboardManager());
        // A second init of the same manager fails while the first still exists.
        EXPECT_FALSE(workspace.InitContextMenuManager());
        EXPECT_NE(kvoContextMenuManager, nullptr);
        EXPECT_NE(kvoKeyboardManager, nullptr);
    }
    // Destroying the workspace deletes both managers and clears the global pointers.
    EXPECT_EQ(kvoContextMenuManager, nullptr);
    EXPECT_EQ(kvoKeyboardManager, nullptr);
    KvoCleanUp();
    // A second clean-up right after the first must do no harm.
    KvoCleanUp();
    EXPECT_EQ(CKvoPToolBar::GetImages()->GetCount(), 0) << "the shared strips are cleared";
}

}  // namespace
