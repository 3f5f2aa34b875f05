/*
 * Tests the workspace object. Constructing one makes it the module's workspace, and destroying it
 * clears that again. The tests cover how the saved version numbers combine into one data version,
 * and how manager globals are created only when none exist and freed only by their creator. They
 * also cover how window placement is written to and read from the registry and kept on screen, and
 * how view double-clicks and popup menus pass through the mouse, tools and context-menu managers.
 */
#include "uiframework/frames/Workspace.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/Wnd.h"
#include "tests/uiframework/RegistryFixture.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/core/Registry.h"

namespace {

// Full registry path of the placement values, read raw by RawValue. It is the same section
// GetRegSectionPath(L"WindowPlacement") reports, differing only in case and the trailing
// backslash.
const wchar_t kPlacement[] = L"Software\\TavlixUiTests\\UiTests\\KvoWorkspace\\WindowPlacement";

// Lets a test set the saved version fields directly, so GetDataVersion can be checked for any
// major and minor pair.
class CVersionedWorkspace : public CKvoPWorkspace {
public:
    void SetVersion(int major, int minor) {
        m_iSavedVersionMajor = major;
        m_iSavedVersionMinor = minor;
    }
};

// SPI_GETWORKAREA gives the primary monitor's work area. rcNormalPosition is relative to it, so
// its top-left turns that rectangle into screen coordinates.
CRect WorkArea() {
    CRect area;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

using WorkspaceTest = RegistryTest;

TEST_F(WorkspaceTest, IsTheModulesOneWorkspaceWithItsSection) {
    EXPECT_EQ(KvoGetWorkspace(), nullptr);
    {
        CKvoPWorkspace workspace;
        EXPECT_EQ(KvoGetWorkspace(), &workspace);
        EXPECT_FALSE(workspace.IsResourceSmartUpdate());
        EXPECT_EQ(workspace.GetRegSectionPath(), CString(L"SOFTWARE\\TavlixUiTests\\UiTests\\KvoWorkspace\\"));
        EXPECT_EQ(workspace.GetRegSectionPath(L"WindowPlacement"),
                  CString(L"SOFTWARE\\TavlixUiTests\\UiTests\\KvoWorkspace\\WindowPlacement\\"));
        EXPECT_TRUE(workspace.LoadState());
        EXPECT_TRUE(workspace.SaveState(L"Bars"));
        workspace.OnClosingMainFrame(nullptr);
        // Even after LoadState and SaveState succeed, the section key must not exist, so the
        // workspace never wrote anything here.
        EXPECT_FALSE(KeyExists(L"Software\\TavlixUiTests\\UiTests\\KvoWorkspace")) << "state goes nowhere";
    }
    EXPECT_EQ(KvoGetWorkspace(), nullptr);
}

TEST_F(WorkspaceTest, DataVersionIsUnknownUntilSet) {
    CVersionedWorkspace workspace;
    EXPECT_EQ(workspace.GetDataVersion(), -1);
    struct Case {
        int major, minor, want;
    } cases[] = {{6, 2, 0x60200}, {6, 31, 0x60310}, {7, 0, 0x70000}, {8, 10, 0x80100}, {-1, 5, -1}, {6, -1, -1}};
    for (const Case& c : cases) {
        workspace.SetVersion(c.major, c.minor);
        EXPECT_EQ(workspace.GetDataVersion(), c.want) << c.major << "." << c.minor;
    }
}

TEST_F(WorkspaceTest, ManagersAreMadeOnceAndOwnedByTheirMaker) {
    {
        CKvoPWorkspace workspace;
        EXPECT_TRUE(workspace.InitContextMenuManager());
        EXPECT_TRUE(workspace.InitKeyboardManager());
        EXPECT_TRUE(workspace.InitShellManager());
        CKvoPContextMenuManager* first = kvoContextMenuManager;
        ASSERT_NE(first, nullptr);
        // A second call returns FALSE and keeps the first manager, so a manager is never replaced
        // once it exists.
        EXPECT_FALSE(workspace.InitContextMenuManager());
        EXPECT_EQ(kvoContextMenuManager, first) << "the first manager stays";
        EXPECT_NE(kvoKeyboardManager, nullptr);
        EXPECT_NE(kvoShellManager, nullptr);
    }
    // Destroying the workspace frees the managers it made and clears all three globals.
    EXPECT_EQ(kvoContextMenuManager, nullptr);
    EXPECT_EQ(kvoKeyboardManager, nullptr);
    EXPECT_EQ(kvoShellManager, nullptr);

    CKvoPKeyboardManager own;  // made by someone else: the workspace leaves it alone
    {
        CKvoPWorkspace workspace;
        // Constructing `own` already set the global keyboard manager, so the workspace makes none
        // and reports FALSE.
        EXPECT_FALSE(workspace.InitKeyboardManager());
    }
    // The workspace frees only managers it created, so the outside one survives its destruction.
    EXPECT_EQ(kvoKeyboardManager, &own);
}

TEST_F(WorkspaceTest, WindowPlacementIsStoredAndReadBack) {
    CKvoPWorkspace workspace;
    CRect rect;
    int flags = 9, show = 9;
    // With no stored values the load fails and leaves every output unchanged, here flags still 9.
    EXPECT_FALSE(workspace.LoadWindowPlacement(rect, flags, show)) << "nothing stored yet";
    EXPECT_EQ(flags, 9);

    const CRect stored(40, 50, 640, 450);
    ASSERT_TRUE(workspace.StoreWindowPlacement(stored, WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(RawValue(kPlacement, L"MainWindowRect", &type, &data));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    // The rectangle is stored as four 32-bit integers: left, top, right, bottom.
    ASSERT_EQ(data.size(), 16u);
    INT32 v[4];
    std::memcpy(v, data.data(), 16);
    EXPECT_EQ(CRect(v[0], v[1], v[2], v[3]), stored);
    ASSERT_TRUE(RawValue(kPlacement, L"ShowCmd", &type, &data));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    // Only the low byte of the little-endian DWORD is checked; SW_SHOWMAXIMIZED is 3.
    EXPECT_EQ(data[0], 3);
    ASSERT_TRUE(RawValue(kPlacement, L"Flags", &type, &data));
    EXPECT_EQ(data[0], WPF_RESTORETOMAXIMIZED);

    EXPECT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(rect, stored);
    EXPECT_EQ(flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(show, SW_SHOWMAXIMIZED);

    // One value missing: nothing is taken.
    HKEY key;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kPlacement, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ::RegDeleteValueW(key, L"Flags");
    ::RegCloseKey(key);
    CRect untouched(1, 1, 2, 2);
    flags = 0;
    show = SW_SHOWNORMAL;
    EXPECT_FALSE(workspace.LoadWindowPlacement(untouched, flags, show));
    // The load is all or nothing. Losing only Flags still leaves the rectangle as it was.
    EXPECT_EQ(untouched, CRect(1, 1, 2, 2));
}

// The stored rectangle is moved onto kvoGlobalData.m_rectVirtual while keeping its size. A
// 300-wide box far to the right lands at right-300..right, and one far up and left lands at the
// area's top-left corner. An oversized box is cut to the area. A show command of 0 becomes 1, and
// a zero-width rectangle makes the load fail.
TEST_F(WorkspaceTest, StoredPlacementIsKeptOnTheScreen) {
    CKvoPWorkspace workspace;
    const CRect area = kvoGlobalData.m_rectVirtual;
    ASSERT_FALSE(area.IsRectEmpty());
    struct Case {
        const char* name;
        CRect stored;
        int show;
        bool ok;
        CRect want;
        int wantShow;
    } cases[] = {
        {"on screen", CRect(10, 10, 210, 110), 1, true, CRect(10, 10, 210, 110), 1},
        {"partly on screen stays", CRect(area.right - 50, 10, area.right + 150, 110), 1, true,
         CRect(area.right - 50, 10, area.right + 150, 110), 1},
        {"on a monitor that is gone", CRect(area.right + 2000, 100, area.right + 2300, 300), 3, true,
         CRect(area.right - 300, 100, area.right, 300), 3},
        {"above and left of everything", CRect(-5000, -5000, -4800, -4900), 1, true,
         CRect(area.left, area.top, area.left + 200, area.top + 100), 1},
        {"larger than the work area", CRect(area.right + 10, 0, area.right + 10 + area.Width() * 2, area.Height() * 2),
         1, true, area, 1},
        {"damaged show command", CRect(10, 10, 210, 110), 0, true, CRect(10, 10, 210, 110), 1},
        {"empty rectangle", CRect(100, 100, 100, 300), 1, false, CRect(), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(workspace.StoreWindowPlacement(c.stored, 0, c.show));
        CRect rect;
        int flags = 0, show = SW_SHOWNORMAL;
        EXPECT_EQ(workspace.LoadWindowPlacement(rect, flags, show), (BOOL)c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(rect, c.want) << c.name << ": " << rect.left << "," << rect.top << "," << rect.right << ","
                                << rect.bottom;
        EXPECT_EQ(show, c.wantShow) << c.name;
    }
}

TEST_F(WorkspaceTest, FramesStoreTheirPlacementAndGetItBack) {
    CKvoPWorkspace workspace;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_OVERLAPPEDWINDOW, 30, 40, 300, 200, nullptr, nullptr));
    const CPoint origin = WorkArea().TopLeft();
    struct Case {
        int cmd;
        int wantShow;
    } cases[] = {{SW_SHOWNORMAL, 1}, {SW_SHOWMAXIMIZED, 3}, {SW_SHOWMINIMIZED, 1}};
    for (const Case& c : cases) {
        frame.ShowWindow(c.cmd);
        ASSERT_TRUE(KvoStoreFramePlacement(&frame));
        CRect rect;
        int flags = 0, show = 0;
        ASSERT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
        EXPECT_EQ(show, c.wantShow) << "show command " << c.cmd;
        WINDOWPLACEMENT wp{sizeof wp};
        ::GetWindowPlacement(frame.m_hWnd, &wp);
        CRect normal(wp.rcNormalPosition);
        // rcNormalPosition is in work-area coordinates, while the stored rectangle is in screen
        // coordinates, so it is shifted by the work-area origin before comparing.
        normal.OffsetRect(origin);
        EXPECT_EQ(rect, normal) << "the normal rectangle in screen coordinates";
    }
    frame.ShowWindow(SW_SHOWNORMAL);

    // Reloading puts the stored rectangle back.
    ASSERT_TRUE(
        workspace.StoreWindowPlacement(CRect(origin.x + 60, origin.y + 70, origin.x + 460, origin.y + 370), 0, 1));
    // Reloading moves the frame to the stored rectangle exactly, as read back with GetWindowRect.
    EXPECT_TRUE(workspace.ReloadWindowPlacement(&frame));
    CRect now;
    frame.GetWindowRect(now);
    EXPECT_EQ(now, CRect(origin.x + 60, origin.y + 70, origin.x + 460, origin.y + 370));

    // Not when the program runs for automation.
    LPWSTR saved = m_app.m_lpCmdLine;
    wchar_t automation[] = L"/Automation";
    m_app.m_lpCmdLine = automation;
    EXPECT_FALSE(workspace.ReloadWindowPlacement(&frame));
    // Restores the real command line so later steps and tests are not seen as automation runs.
    m_app.m_lpCmdLine = saved;
    frame.DestroyWindow();
    // A destroyed frame has no window, so reloading fails.
    EXPECT_FALSE(workspace.ReloadWindowPlacement(&frame));
}

namespace {
// Counts WM_COMMAND messages that reach CCommandCounter and remembers the last command id.
int g_commands = 0;
UINT g_lastCommand = 0;
class CCommandCounter : public CWnd {
public:
    // Consumes WM_COMMAND instead of passing it on, so each routed command is counted exactly
    // once.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            ++g_commands;
            g_lastCommand = LOWORD(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
class CToolRunner : public CKvoPUserToolsManager {
public:
    UINT tool = 0;
    // Claims to run a tool only when cmd equals `tool`, which decides whether the workspace still
    // sends the command.
    BOOL InvokeTool(UINT cmd) override { return cmd == tool; }
};
class CRecordingMenus : public CKvoPContextMenuManager {
public:
    UINT menu = 0;
    CPoint at;
    // Records the menu id and point instead of showing a menu, so the test can check what the
    // workspace passed on.
    BOOL ShowPopupMenu(UINT id, int x, int y, CWnd*, BOOL, BOOL) override {
        menu = id;
        at = CPoint(x, y);
        return TRUE;
    }
};
}  // namespace

TEST_F(WorkspaceTest, DoubleClicksAndPopupsGoThroughTheManagers) {
    CKvoPWorkspace workspace;
    CCommandCounter top;
    CWnd view;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, top.m_hWnd, nullptr));
    g_commands = 0;

    // With no managers yet, both calls fail without doing anything.
    EXPECT_FALSE(workspace.OnViewDoubleClick(&view, 1)) << "no mouse manager";
    EXPECT_FALSE(workspace.ShowPopupMenu(600, CPoint(1, 2), &view)) << "no context-menu manager";
    {
        // The cases rely on these managers becoming current just by being constructed, as the
        // keyboard manager did above.
        CKvoPMouseManager mouse;
        CToolRunner tools;
        struct Case {
            UINT command, tool;
            BOOL result;
            int commandsSent;
        } cases[] = {{0, 0, FALSE, 0}, {(UINT)-1, 0, FALSE, 0}, {35020, 0, TRUE, 1}, {35021, 35021, TRUE, 0}};
        for (const Case& c : cases) {
            mouse.SetViewCommand(3, c.command);
            tools.tool = c.tool;
            g_commands = 0;
            EXPECT_EQ(workspace.OnViewDoubleClick(&view, 3), c.result) << c.command;
            EXPECT_EQ(g_commands, c.commandsSent) << c.command;
            if (c.commandsSent) EXPECT_EQ(g_lastCommand, c.command);
        }
    }
    {
        CRecordingMenus menus;
        // The id and point reach the context-menu manager unchanged.
        EXPECT_TRUE(workspace.ShowPopupMenu(602, CPoint(30, 40), &view));
        EXPECT_EQ(menus.menu, 602u);
        EXPECT_EQ(menus.at, CPoint(30, 40));
    }
    // The child view is destroyed before its parent window.
    view.DestroyWindow();
    top.DestroyWindow();
}
